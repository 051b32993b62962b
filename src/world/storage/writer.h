// The text that the structured database writers produce, and the safe
// replacement of a file by it.
#pragma once

#include <ctime>
#include <string>
#include <string_view>

#include "base/format.h"

class Writer {
  public:
    Writer() = default;
    // Starts the text with the three header lines.
    explicit Writer(bool header);

    void text(std::string_view text) { out_ += text; }
    template <typename... Args>
    void printf(FormatString<std::type_identity_t<Args>...> fmt, const Args&... args) {
        format_to<Args...>(out_, fmt, args...);
    }
    void number(long long value);
    void time(std::time_t value);
    // A string in double quotes with its escapes.
    void string(std::string_view text);

    [[nodiscard]] const std::string& contents() const { return out_; }

  private:
    std::string out_;
};

// The format version written in headers: SysInfo's, 1 until it is read.
extern int file_format_version;

// Replaces the file by the writer's text (a temporary file, checked writes,
// a rename), creating its folder; on failure the old file stays and
// "Could not write %s." is logged.
[[nodiscard]] bool save_file(std::string_view path, const Writer& writer);
