/*
 * Reads the system clocks unless a replacement function is installed, which is decided separately
 * for each of the three readings. Sleeping does not consult the replacement.
 */
#include "platform/clock.h"

#include <sys/time.h>
#include <time.h>

#include <cerrno>

namespace platform {
namespace {
ClockSource source;
}

void set_clock_source(ClockSource replacement) { source = replacement; }

std::int64_t monotonic_ms() {
    if (source.monotonic_ms) return source.monotonic_ms();
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return std::int64_t{ts.tv_sec} * 1000 + ts.tv_nsec / 1000000;
}

std::time_t calendar_seconds() {
    if (source.calendar_seconds) return source.calendar_seconds();
    return ::time(nullptr);
}

long calendar_microseconds() {
    if (source.calendar_microseconds) return source.calendar_microseconds();
    timeval tv{};
    gettimeofday(&tv, nullptr);
    return tv.tv_usec;
}

void sleep_ms(std::int64_t ms) {
    if (ms <= 0) return;
    // 1500 ms becomes 1 s and 500000000 ns.
    timespec ts{static_cast<time_t>(ms / 1000), static_cast<long>((ms % 1000) * 1000000)};
    // nanosleep writes the unslept time back into ts, so an interrupted sleep resumes with the
    // remainder.
    while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {}
}

}  // namespace platform
