// Texts that long listings and often-built displays are written in: a
// growable text in the fixed size classes of the old allocator, which grows
// to at most 32704 bytes and then ignores further text; the lines of numbers
// and the fixed texts a display repeats; and a display written either into
// such a text or straight into a connection's output, already converted.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "base/format.h"

[[nodiscard]] int get_buf_size(int bytes);  // the smallest class of at least `bytes`, or -1

// A line of fixed texts with numbers between them, written as a literal
// format of "%d" conversions (widths and precisions, no flags) writes it, and
// measured once: a display built often writes it without the formatter and
// centres it without measuring what it wrote. Its texts are kept as they
// stand and converted for each colour setting, so that a display written
// straight into a connection's output copies them.
class NumberLine {
  public:
    static constexpr std::size_t most_numbers = 4;
    // One text more than numbers: the text before each number, then the text after the last.
    NumberLine(std::initializer_list<std::string_view> texts, std::initializer_list<DecimalField> fields);

  private:
    friend class TextBuffer;
    friend class DisplayText;
    // The numbers a call shows, 0 for any it leaves out, and their lengths.
    struct Numbers {
        long long values[most_numbers]{};
        std::size_t lengths[most_numbers]{};  // of each number, without its field's padding
        std::size_t bytes = 0;                // of the numbers in their fields
    };
    // The texts in one form, one after another in that form's store of
    // fixed texts: where they start, and where each ends counted from there.
    struct Form {
        std::uint32_t start = 0;
        std::array<std::uint16_t, most_numbers + 1> ends{};
    };
    enum FormIndex : unsigned char { codes_form, ansi_form, plain_form };
    [[nodiscard]] Numbers numbers(std::initializer_list<long long> values) const;
    // Writes the line in the form at `at`, which holds blanks where the
    // numbers' fields are wider than their digits.
    void lay(char* at, FormIndex form, const Numbers& numbers) const;
    [[nodiscard]] std::size_t bytes(FormIndex form) const { return forms_[form].ends[numbers_]; }
    std::array<Form, 3> forms_{};
    std::array<DecimalField, most_numbers> fields_{};
    std::size_t numbers_ = 0;
    int width_ = 0;  // the texts' visible width
    // Whether the line's width is the texts' and the numbers' bytes: false
    // when a text ends in an ampersand that a number's first byte would
    // make a code of.
    bool measured_ = true;
    // Whether each text converts alone as it would in the line: false when
    // one ends in an open ampersand, the last text included.
    bool convertible_ = true;
};

// A text with colour codes that a display shows often, converted once for
// each colour setting.
class FixedText {
  public:
    explicit FixedText(std::string_view text);
    [[nodiscard]] std::string_view codes() const;
    [[nodiscard]] std::string_view converted(bool ansi) const;
    // Each form may be read in blocks of this many bytes past its end.
    static constexpr std::size_t copy_block = 32;
    // Whether it ends in an ampersand that would make a code of what follows,
    // so that it converts alone otherwise than where it stands.
    [[nodiscard]] bool open() const { return open_; }

  private:
    // Where each form starts in its store of fixed texts, and its length.
    std::array<std::uint32_t, 3> starts_{};
    std::array<std::uint32_t, 3> lengths_{};
    bool open_ = false;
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

// A display built often, written either as a text of codes into a
// TextBuffer (for the pager, or a display that might run long) or straight
// into a connection's output, converted for one colour setting as it is
// written: fixed texts and the texts of number lines are copied as they were
// converted once, numbers need no conversion, and only the pieces that vary
// are converted, each where it stands. A piece converts alone as it would in
// the whole text unless the piece before it ended in an open ampersand, so a
// converted display that met such a piece, or grew too long to be sure of
// staying below the conversion's limit, is not kept (`finish`).
class DisplayText {
  public:
    explicit DisplayText(TextBuffer& codes) : codes_(&codes) {}
    DisplayText(std::string& out, bool ansi);
    DisplayText(const DisplayText&) = delete;
    DisplayText& operator=(const DisplayText&) = delete;

    void add(const FixedText& text);
    void add(std::string_view text);  // a piece that varies
    void add_centered(std::string_view text, int width);
    template <typename... Args>
    void format_centered(int width, FormatString<std::type_identity_t<Args>...> fmt, const Args&... args) {
        if (codes_) return codes_->format_centered<Args...>(width, fmt, args...);
        format_to<Args...>(begin_piece(), fmt, args...);
        add_piece_centered(width);
    }
    template <typename... Args>
    void format_padded(int width, FormatString<std::type_identity_t<Args>...> fmt, const Args&... args) {
        if (codes_) return codes_->format_padded<Args...>(width, fmt, args...);
        format_to<Args...>(begin_piece(), fmt, args...);
        add_piece_padded(width);
    }
    void add_numbers(const NumberLine& line, std::initializer_list<long long> values);
    void center_numbers(int width, const NumberLine& line, std::initializer_list<long long> values);
    // Written into a connection's output: true, the output ending where the
    // display does, when it reads as converting its text of codes at once
    // would; false when it must be written as a text of codes instead.
    [[nodiscard]] bool finish();

    // A text of codes no longer than this converts below the conversion's
    // limit (no code becomes more than seven bytes), so converting it in
    // pieces cuts nothing that converting it whole would.
    static constexpr std::size_t longest_converted = 4096;

  private:
    // Room for `bytes` more at `at_`.
    char* room(std::size_t bytes) {
        if (static_cast<std::size_t>(end_ - at_) < bytes) grow(bytes);
        return at_;
    }
    void grow(std::size_t bytes);
    static constexpr std::size_t room_step = 1024;
    void copy(std::string_view text);
    std::string& begin_piece();
    // The piece begun, centred or padded, converted where it stands.
    void add_piece_centered(int width);
    void add_piece_padded(int width);
    void add_piece(std::string_view piece);
    void lay_numbers(const NumberLine& line, const NumberLine::Numbers& numbers, std::size_t before,
                     std::size_t after);

    TextBuffer* codes_ = nullptr;
    std::string* out_ = nullptr;
    bool ansi_ = false;
    bool spoiled_ = false;         // a piece followed an open ampersand
    std::size_t start_ = 0;        // of the display in the output
    std::size_t codes_bytes_ = 0;  // of the display's text of codes
    char* at_ = nullptr;           // the end of what is written; the output's room runs to `end_`
    char* end_ = nullptr;
};
