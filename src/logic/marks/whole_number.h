// Turning a real into a 16-bit or 32-bit whole number without undefined behaviour: a value
// beyond the type's range gives the nearest limit, and not-a-number gives 0.
#pragma once

#include <cmath>
#include <limits>

namespace svnx {

// `value` must already be whole (floor, round); the part after the point is dropped.
template <class Int>
constexpr Int saturatingWhole(double value) {
    constexpr double low = static_cast<double>(std::numeric_limits<Int>::min());
    constexpr double high = static_cast<double>(std::numeric_limits<Int>::max());
    if (std::isnan(value)) return 0;
    if (value <= low) return std::numeric_limits<Int>::min();
    if (value >= high) return std::numeric_limits<Int>::max();
    return static_cast<Int>(value);
}

}  // namespace svnx
