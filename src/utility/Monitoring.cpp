/*
 * The shared instance is built on the first call and then reused.
 */
#include "utility/Monitoring.h"

Monitoring &Monitoring::getInstance()
{
    static Monitoring instance;
    return instance;
}
