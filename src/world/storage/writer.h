// The text that the structured database writers produce, and the safe
// replacement of a file by it.
#pragma once

#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "base/format.h"
#include "platform/files.h"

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
// "Could not write %s." is logged. While a SaveBatch is open the file joins
// it, and true means only that its temporary file is written.
[[nodiscard]] bool save_file(std::string_view path, const Writer& writer);

// Files saved together: the disk is waited for once for all of them, at the
// end of the batch, rather than once a file. The innermost open batch takes
// what save_file writes; each file is still replaced whole, old or new.
class SaveBatch {
  public:
    SaveBatch();
    SaveBatch(const SaveBatch&) = delete;
    SaveBatch& operator=(const SaveBatch&) = delete;
    ~SaveBatch();  // ends the batch if nobody did

    // Replaces the files, logging "Could not write %s." for each that failed.
    void end();
    // After the end: whether that file, written in this batch, was left as it was.
    [[nodiscard]] bool failed(std::string_view path) const;
    // After the end: every file of this batch and of the batches inside it
    // that was left as it was, in the order they failed.
    [[nodiscard]] const std::vector<std::string>& failures() const { return failed_; }

  private:
    friend bool save_file(std::string_view path, const Writer& writer);
    platform::FileBatch files_;
    SaveBatch* outer_;
    std::vector<std::string> failed_;
    bool open_ = true;
};
