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

// Replaces several files as replace_file does each, waiting for the disk once
// for all of them rather than once a file. `add` writes a file's temporary
// file and starts it on its way to the disk; `commit` waits until every one
// is there, renames them all and then flushes each folder once. A kill at any
// moment leaves each file whole, old or new; a file that fails at any step
// keeps its old contents. A batch dropped without a commit changes nothing.
class FileBatch {
  public:
    FileBatch() = default;
    FileBatch(const FileBatch&) = delete;
    FileBatch& operator=(const FileBatch&) = delete;
    ~FileBatch();

    // False when the temporary file could not be written; the file is then
    // left out. A path added again replaces its earlier text.
    [[nodiscard]] bool add(std::string_view path, std::string_view contents);
    // The paths that could not be replaced.
    [[nodiscard]] std::vector<std::string> commit();

  private:
    struct Pending {
        std::string path;
        int fd;
    };
    void drop(Pending& file);
    std::vector<Pending> pending_;
};

// Adds the text at the end of the file (made when missing): all of it, or,
// when a write fails, nothing, the file cut back to its old length.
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
