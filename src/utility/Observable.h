#pragma once

#include <cmath>
#include <type_traits>

// Assigns and reports whether the value really changed, so observable fields
// notify only on a change. Two NaNs are the same "no value".
template <class T>
bool assignIfChanged(T &field, const T &value)
{
    if constexpr (std::is_floating_point_v<T>) {
        if (field == value || (std::isnan(field) && std::isnan(value)))
            return false;
    } else {
        if (field == value)
            return false;
    }
    field = value;
    return true;
}
