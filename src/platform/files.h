// Files: whole-file reads, crash-safe replacement, appends and folders.
// Paths use "/" and the letter case given.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The whole file, or none when it cannot be read. `missing` tells a file that
// does not exist from one that exists but cannot be read.
[[nodiscard]] std::optional<std::string> read_file(std::string_view path, bool* missing = nullptr);

// Replaces the file whole: writes a temporary file beside it, checks every
// write, flushes it to disk and renames it over the old one. On any failure
// the old file stays as it was and false is returned.
[[nodiscard]] bool replace_file(std::string_view path, std::string_view contents);

bool append_to_file(std::string_view path, std::string_view text);
bool make_directories(std::string_view path);  // like mkdir -p
[[nodiscard]] bool file_exists(std::string_view path);
bool remove_file(std::string_view path);
bool copy_file(std::string_view from, std::string_view to);
[[nodiscard]] std::vector<std::string> list_directory(std::string_view path);

// Failure injection for tests: every write fails after this many more bytes
// (negative: never).
void set_write_budget(long bytes);

}  // namespace platform
