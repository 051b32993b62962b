// Wide arithmetic clamped to int, for gold, prices, damage and experience.
#pragma once

#include <climits>
#include <cstdint>

[[nodiscard]] constexpr int saturate(long long value) {
    return value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : static_cast<int>(value);
}

// For products of two or more ints, which a long long may not hold.
[[nodiscard]] constexpr int saturate_wide(__int128 value) {
    return value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : static_cast<int>(value);
}

// Far beyond an int and far inside a long long. A long chain of products (a
// blow's damage) is held here after each step, so that the next step, reckoned
// in 128 bits, cannot overflow, and a result an int can hold comes out as the
// formula gives it.
inline constexpr long long wide_bound = 1LL << 62;
[[nodiscard]] constexpr long long hold_wide(__int128 value) {
    return value > wide_bound    ? wide_bound
           : value < -wide_bound ? -wide_bound
                                 : static_cast<long long>(value);
}

// value * percent / 100, computed wide and clamped.
[[nodiscard]] constexpr int percent_of(long long value, long long percent) {
    return saturate_wide(static_cast<__int128>(value) * percent / 100);
}

// a + b and a * b, clamped.
[[nodiscard]] constexpr int add_sat(long long a, long long b) { return saturate(a + b); }
[[nodiscard]] constexpr int mul_sat(long long a, long long b) {
    return saturate_wide(static_cast<__int128>(a) * b);
}
