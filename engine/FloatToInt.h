// Truncation toward zero of a floating-point value to a 32-bit integer, with
// every value that does not fit (not a number, too large either way) giving
// INT32_MIN, as the processor's own truncating conversion does. Callers drop
// negative results, so such values are dropped instead of being undefined.
#pragma once

#include <cstdint>
#include <limits>

inline int32_t TruncToInt32(double v)
{
    if (v > -2147483649.0 && v < 2147483648.0)
        return static_cast<int32_t>(v);
    return std::numeric_limits<int32_t>::min();
}

inline int32_t TruncToInt32(float v) { return TruncToInt32(static_cast<double>(v)); }
