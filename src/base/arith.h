// Wide arithmetic clamped to int, for gold, prices, damage and experience.
#pragma once

#include <climits>
#include <cstdint>

[[nodiscard]] constexpr int saturate(long long value) {
    return value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : static_cast<int>(value);
}

// value * percent / 100, computed wide and clamped.
[[nodiscard]] constexpr int percent_of(long long value, long long percent) {
    const __int128 product = static_cast<__int128>(value) * percent / 100;
    return product > INT_MAX ? INT_MAX : product < INT_MIN ? INT_MIN : static_cast<int>(product);
}

// a + b and a * b, clamped.
[[nodiscard]] constexpr int add_sat(long long a, long long b) { return saturate(a + b); }
[[nodiscard]] constexpr int mul_sat(long long a, long long b) {
    const __int128 product = static_cast<__int128>(a) * b;
    return product > INT_MAX ? INT_MAX : product < INT_MIN ? INT_MIN : static_cast<int>(product);
}
