/*
 * Writes messages as time-stamped lines to stderr, adds bug reports to files, and passes the text
 * on to the installed hooks. bug_text goes through log_text, so a bug reaches on_log as well as
 * on_bug. Both share one in_hook flag: a hook that logs or reports something still gets it
 * written, but sets off no further hook.
 */
#include "base/log.h"

#include <array>
#include <cstdio>

#include "platform/files.h"

bool booting = false;
std::time_t current_time = 0;

namespace {
LogHooks hooks;
// Borrowed, not owned: the object must stay alive until another position or null is set. It is
// read afresh at each bug, so its owner may advance the line in place.
const ReadingPosition* reading = nullptr;
bool in_hook = false;
}  // namespace

void set_log_hooks(LogHooks new_hooks) { hooks = new_hooks; }
void set_reading_position(const ReadingPosition* position) { reading = position; }

void log_text(std::string_view text) {
    const std::string line = time_string(current_time) + " :: " + std::string(text) + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
    if (hooks.on_log && !in_hook) {
        in_hook = true;
        hooks.on_log(text);
        in_hook = false;
    }
}

void bug_text(std::string_view text) {
    if (reading) {
        const std::string where = format("[*****] FILE: %s LINE: %d", reading->file_name, reading->line);
        log_text(where);
        if (booting) append_line("SHUTDOWN.TXT", format("[*****] %s", where));
    }
    const std::string line = "[*****] BUG: " + std::string(text);
    log_text(line);
    if (hooks.on_bug && !in_hook) {
        in_hook = true;
        hooks.on_bug(line);
        in_hook = false;
    }
    // Appended after the hook has run, so a bug raised inside on_bug lands in the file before this
    // one.
    append_line("BUGS.TXT", line);
}

namespace {

std::string compose_time_string(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char zone[64] = "";
    std::strftime(zone, sizeof zone, "%Z", &local);
    static constexpr const char* days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // Hours 0 and 12 both show as 12, and 13 becomes 1.
    const int hour = local.tm_hour % 12 == 0 ? 12 : local.tm_hour % 12;
    return format("%s %d/%s/%d %d:%02d%s %s", days[local.tm_wday % 7], local.tm_mday,
                  months[local.tm_mon % 12], local.tm_year + 1900, hour, local.tm_min,
                  local.tm_hour < 12 ? "AM" : "PM", zone);
}

}  // namespace

std::string time_string(std::time_t when) {
    // The same few moments are asked for again and again (the boot, this
    // second), and the calendar lookup behind each is dear.
    struct Remembered {
        std::time_t when = -1;
        std::string text;
    };
    thread_local std::array<Remembered, 2> remembered;
    thread_local std::size_t oldest = 0;
    // The empty-text test keeps an unfilled slot from answering for the time -1.
    for (const Remembered& entry : remembered)
        if (entry.when == when && !entry.text.empty()) return entry.text;
    Remembered& entry = remembered[oldest];
    oldest = (oldest + 1) % remembered.size();
    entry.when = when;
    entry.text = compose_time_string(when);
    return entry.text;
}

bool append_line(std::string_view file_name, std::string_view line) {
    return platform::append_to_file(file_name, std::string(line) + "\n");
}
