// A growable text for long listings, in the fixed size classes of the old
// allocator: it grows to at most 32704 bytes and then ignores further text.
#pragma once

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

#include "base/format.h"

[[nodiscard]] int get_buf_size(int bytes);  // the smallest class of at least `bytes`, or -1

// A line of fixed texts with numbers between them, written as a literal
// format of "%d" conversions (widths and precisions, no flags) writes it, and
// measured once: a display built often writes it without the formatter and
// centres it without measuring what it wrote.
class NumberLine {
  public:
    static constexpr std::size_t most_numbers = 4;
    // One text more than numbers: the text before each number, then the text after the last.
    NumberLine(std::initializer_list<std::string_view> texts, std::initializer_list<DecimalField> fields);

  private:
    friend class TextBuffer;
    // The numbers a call shows, 0 for any it leaves out, and their lengths.
    struct Numbers {
        long long values[most_numbers]{};
        std::size_t lengths[most_numbers]{};  // of each number, without its field's padding
        std::size_t bytes = 0;                // of the numbers in their fields
    };
    [[nodiscard]] Numbers numbers(std::initializer_list<long long> values) const;
    std::array<std::string_view, most_numbers + 1> texts_{};
    std::array<DecimalField, most_numbers> fields_{};
    std::size_t numbers_ = 0;
    std::size_t bytes_ = 0;  // of the texts
    int width_ = 0;          // the texts' visible width
    // Whether the line's width is the texts' and the numbers' bytes: false
    // when a text ends in an ampersand that a number's first byte would
    // make a code of.
    bool measured_ = true;
};

class TextBuffer {
  public:
    explicit TextBuffer(int size = 1024);

    void add(std::string_view text) {
        // Most texts fit the room the buffer has: no call for the checks.
        if (!overflowed_ && text_.size() + text.size() < static_cast<std::size_t>(size_))
            text_.append(text);
        else
            add_checked(text);
    }
    // colour_center and colour_pad of the text, added without a text of their own.
    void add_centered(std::string_view text, int width);
    void add_padded(std::string_view text, int width);
    // The same of a formatted piece: formatted onto the end of the text and
    // centred or padded there, as adding the centred or padded copy would.
    template <typename... Args>
    void format_centered(int width, FormatString<std::type_identity_t<Args>...> fmt, const Args&... args) {
        const std::size_t before = text_.size();
        format_to<Args...>(text_, fmt, args...);
        center_added(before, width);
    }
    template <typename... Args>
    void format_padded(int width, FormatString<std::type_identity_t<Args>...> fmt, const Args&... args) {
        const std::size_t before = text_.size();
        format_to<Args...>(text_, fmt, args...);
        pad_added(before, width);
    }
    template <typename... Args>
    int printf(FormatString<std::type_identity_t<Args>...> fmt, const Args&... args) {
        // Formatted onto the end of the text and taken back if the line may
        // not stand, so that a line costs neither an allocation nor a copy.
        const std::size_t before = text_.size();
        format_to<Args...>(text_, fmt, args...);
        const std::size_t length = text_.size() - before;
        if (length != 0 && length < longest_line && !overflowed_ &&
            text_.size() < static_cast<std::size_t>(size_))
            return static_cast<int>(length);
        return keep_formatted(fmt.text(), before);
    }
    // The line with these numbers, as `printf` and `format_centered` of its
    // format would add it; a number the call leaves out is 0.
    void add_numbers(const NumberLine& line, std::initializer_list<long long> values);
    void center_numbers(int width, const NumberLine& line, std::initializer_list<long long> values);
    void clear();
    // Empty again, and as a buffer made with `size` would grow and close,
    // keeping the room it has: a display built often keeps one buffer.
    void restart(int size);

    [[nodiscard]] const std::string& text() const { return text_; }
    [[nodiscard]] int size() const { return size_; }
    [[nodiscard]] bool overflowed() const { return overflowed_; }

  private:
    // A formatted line this long or longer is refused.
    static constexpr std::size_t longest_line = 4095;
    void add_checked(std::string_view text);
    // Whether `length` more bytes after the first `at` may stand; false, and
    // the buffer closed, when they would pass the largest size.
    bool room_for(std::size_t at, std::size_t length);
    // The rules of `add` for what was written after the first `before` bytes:
    // taken back unless it may stand.
    void keep_added(std::size_t before) {
        if (text_.size() > before && !overflowed_ && text_.size() < static_cast<std::size_t>(size_)) return;
        keep_added_checked(before);
    }
    void keep_added_checked(std::size_t before);
    void center_added(std::size_t before, int width);
    void pad_added(std::size_t before, int width);
    int keep_formatted(std::string_view fmt, std::size_t before);
    // Writes the line between `before` and `after` blanks.
    void put_numbers(const NumberLine& line, const NumberLine::Numbers& numbers, std::size_t before,
                     std::size_t after);
    std::string text_;
    int size_;
    bool overflowed_ = false;
};
