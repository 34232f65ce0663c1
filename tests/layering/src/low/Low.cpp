#include "low/Low.h"

// The planted fault: a lower layer reaching up.
#include "high/High.h"

int low()
{
    return 1;
}
