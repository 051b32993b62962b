// Diagnostics: the time-stamped log, bug reports, and appended report files.
//
// The game hangs its own listeners on the hooks (wiznet notices for
// immortals); the file reader tells `bug` which file and line it is at.
#pragma once

#include <ctime>
#include <string>
#include <string_view>

#include "base/format.h"

struct LogHooks {
    void (*on_log)(std::string_view text) = nullptr;  // after a line is logged
    void (*on_bug)(std::string_view line) = nullptr;  // the "[*****] BUG: " line
};
void set_log_hooks(LogHooks hooks);

// The data file being read, for the position that `bug` reports.
struct ReadingPosition {
    std::string_view file_name;
    int line = 0;
};
void set_reading_position(const ReadingPosition* position);  // none when null

// True while the world is built; `bug` then copies file positions to SHUTDOWN.TXT.
extern bool booting;
// The calendar time in seconds, refreshed once a pulse.
extern std::time_t current_time;

void log_text(std::string_view text);
void bug_text(std::string_view text);

template <typename... Args>
void log_string(FormatString<std::type_identity_t<Args>...> fmt, const Args&... args) {
    log_text(format<Args...>(fmt, args...));
}

template <typename... Args>
void bug(FormatString<std::type_identity_t<Args>...> fmt, const Args&... args) {
    bug_text(format<Args...>(fmt, args...));
}

// "Sat 3/Jan/2026 1:30PM UTC": the day and the 12-hour clock without leading zeros.
[[nodiscard]] std::string time_string(std::time_t when);

// Appends one line to a report file; false when it cannot be opened.
bool append_line(std::string_view file_name, std::string_view line);
