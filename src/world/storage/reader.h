// The token readers of the structured database files: characters, words,
// numbers, times, strings and the passing over of unknown values.
//
// A file is read whole into memory and walked with one character of
// look-ahead; the reader counts lines as it goes and tells `bug` where it is.
#pragma once

#include <ctime>
#include <string>
#include <string_view>

#include "base/log.h"

// What `letter`, `get` and `peek` give at the end of the text.
inline constexpr int end_of_file = -1;
// The value a number reader gives when it finds no number.
inline constexpr int bad_number = -99;

class Reader {
  public:
    // `name` is the file name that `bug` reports.
    Reader(std::string name, std::string text);
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;
    ~Reader();

    [[nodiscard]] const std::string& name() const { return name_; }
    [[nodiscard]] int line() const { return position_.line; }
    [[nodiscard]] bool at_end() const { return pos_ >= text_.size(); }

    int get();
    int peek() const { return at_end() ? end_of_file : static_cast<unsigned char>(text_[pos_]); }
    void unget();

    // The next character that is not white space, or end_of_file.
    int letter();
    // Skips to the end of the line and past any further line ends.
    void to_eol();
    // Skips white space and comment lines ('#' to the end of the line).
    void skip_comments();

    // One word: quoted by ' or " up to the same quote, else up to white space.
    std::string word(bool& error);
    // A signed decimal or hexadecimal number; numbers joined by '|' are added.
    int number(bool& error);
    std::time_t time(bool& error);
    // A quoted string with its escapes resolved.
    std::string string(bool& error);

    // Passes over the value of an unknown key and its ';'.
    bool skip_value();

    // The "-Version" and "-Date" of the file's header.
    int version = 1;
    std::time_t date = 0;

  private:
    int number_part(bool& error);
    bool skip_array();
    bool skip_semicolon();
    bool skip_to_next_key(int& open_blocks);
    bool skip_scalar(int first);

    std::string text_;
    std::size_t pos_ = 0;
    std::string name_;
    ReadingPosition position_;
    Reader* outer_;
};

[[nodiscard]] bool is_blank_space(int c);

// The file being read now, innermost first; none between files.
[[nodiscard]] const Reader* reading_now();

// While the world boots a file that ends where a value begins ends the server.
void end_of_file_while_booting();
