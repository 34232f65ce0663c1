/*
 * Adds one to what the lower layer returns, giving 2.
 */
#pragma once

#include "low/Low.h"

inline int high()
{
    return low() + 1;
}
