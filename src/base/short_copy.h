// Copies of the short runs that formatting writes, a few bytes each and
// written many times a line: two overlapping fixed moves cost less than a
// call of the library's copy.
#pragma once

#include <cstddef>
#include <cstring>

inline void copy_short(char* to, const char* from, std::size_t n) {
    if (n < 4) {
        // The first, middle and last bytes cover every length below four; a
        // loop of bytes would be compiled into a call of the library's copy.
        if (n == 0) return;
        to[0] = from[0];
        to[n / 2] = from[n / 2];
        to[n - 1] = from[n - 1];
    } else if (n < 8) {
        std::memcpy(to, from, 4);
        std::memcpy(to + n - 4, from + n - 4, 4);
    } else if (n <= 16) {
        std::memcpy(to, from, 8);
        std::memcpy(to + n - 8, from + n - 8, 8);
    } else if (n <= 32) {
        std::memcpy(to, from, 16);
        std::memcpy(to + n - 16, from + n - 16, 16);
    } else {
        std::memcpy(to, from, n);
    }
}
