// Time: a monotonic clock that paces the pulses, and the calendar clock.
// Tests replace both with a clock of their own.
#pragma once

#include <cstdint>
#include <ctime>

namespace platform {

struct ClockSource {
    std::int64_t (*monotonic_ms)() = nullptr;
    std::time_t (*calendar_seconds)() = nullptr;
    long (*calendar_microseconds)() = nullptr;
};

[[nodiscard]] std::int64_t monotonic_ms();
[[nodiscard]] std::time_t calendar_seconds();
[[nodiscard]] long calendar_microseconds();  // of the current second
void sleep_ms(std::int64_t ms);

// Installs another clock (a test's); a default-constructed source restores the system's.
void set_clock_source(ClockSource source);

}  // namespace platform
