/*
 * Turns a format and its type-erased arguments into text appended to a string, by one of two
 * walks: one parses the format as it goes, the other follows pieces parsed beforehand. Both
 * resolve '*' values first, write text, characters and plain signed decimals by hand, and leave
 * the remaining conversions to snprintf. The first walk uses string appends; the second writes
 * through a Writer that has lengthened the string and must close it before anything else appends.
 * The decimal code therefore exists in appending, in-place and bare-pointer forms, which must
 * agree on the bytes for the same request.
 */
#include "base/format.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "base/scan.h"
#include "base/short_copy.h"

namespace format_detail {
// Must stay non-constexpr, since that is what stops a consteval caller. Reached at run time it
// does nothing, and `describe` reports through its false result.
void format_error(const char* why) { (void)why; }
}  // namespace format_detail

namespace {

std::size_t plain_bytes(const char* at) { return bytes_before_mark(at, '%'); }

void pad_text(std::string& out, std::string_view text, int width, int precision, bool left) {
    // A precision cuts text by bytes, so "%.3s" of "hello" gives "hel"; a negative one means no
    // limit.
    if (precision >= 0 && static_cast<std::size_t>(precision) < text.size()) text = text.substr(0, precision);
    // The comparison comes before the subtraction because the result is unsigned and would wrap
    // for text longer than the width.
    const std::size_t fill =
        width > 0 && static_cast<std::size_t>(width) > text.size() ? width - text.size() : 0;
    // Most conversions have no padding: no call for an empty fill.
    if (fill != 0 && !left) out.append(fill, ' ');
    out.append(text);
    if (fill != 0 && left) out.append(fill, ' ');
}

// A signed decimal as printf writes it with only the flags '-' and '0',
// without a trip through printf.
void pad_number(std::string& out, long long value, int width, int precision, bool left, bool zero) {
    // Negating in unsigned arithmetic gives the right magnitude even for the lowest long long,
    // whose negation does not fit the signed type.
    const unsigned long long magnitude =
        value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    // A 64-bit magnitude has at most 20 digits, so to_chars cannot run out of room and its error
    // code needs no check.
    char buffer[24];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, magnitude);
    std::string_view digits(buffer, static_cast<std::size_t>(written.ptr - buffer));
    // An explicit precision of 0 prints the value 0 as no digits at all, though a width still
    // pads.
    if (precision == 0 && magnitude == 0) digits = {};
    const std::size_t least = precision > 0 ? static_cast<std::size_t>(precision) : 0;
    const std::size_t leading = least > digits.size() ? least - digits.size() : 0;
    // The sign counts towards the width but not the precision: -42 with width 6 and precision 4
    // has 2 leading zeros, length 5 and one space, giving " -0042".
    const std::size_t length = (value < 0) + leading + digits.size();
    const std::size_t fill = width > 0 && static_cast<std::size_t>(width) > length ? width - length : 0;
    // '-' or a precision cancels the '0' flag. When it holds, the fill becomes zeros after the
    // sign: -42 with width 6 gives "-00042".
    const bool zero_fill = zero && !left && precision < 0;
    if (fill != 0 && !left && !zero_fill) out.append(fill, ' ');
    if (value < 0) out.push_back('-');
    if (const std::size_t zeros = leading + (zero_fill ? fill : 0); zeros != 0) out.append(zeros, '0');
    out.append(digits);
    if (fill != 0 && left) out.append(fill, ' ');
}

// Writes one conversion, its stars already taken; `conversion_text` is the
// text after its '%', whose flag letters printf reads again.
void put_conversion(std::string& out, char conv, const char* conversion_text, bool left, bool zero,
                    bool other_flags, int width, int precision, const FormatArg& a) {
    // '+', ' ' and '#' are not handled by pad_number, so a decimal with one of them goes on to
    // printf below.
    if ((conv == 'd' || conv == 'i') && !other_flags)
        return pad_number(out, a.integer, width, precision, left, zero);
    switch (conv) {
        case 's': return pad_text(out, a.text, width, precision, left);
        // The character is passed as a view of length one, so a zero byte is appended like any
        // other.
        case 'c': {
            const char ch = static_cast<char>(a.integer);
            return pad_text(out, std::string_view(&ch, 1), width, -1, left);
        }
        default: break;
    }
    // The letter that ends a conversion is never a flag, so the flags end before it.
    std::size_t flags = 0;
    while (std::string_view("-+ #0").find(conversion_text[flags]) != std::string_view::npos) ++flags;
    std::string printf_format = "%";
    printf_format.append(conversion_text, flags);
    // A negative '*' width arrives here as a positive width with `left` set, and the copied flags
    // may hold no '-'. For "%*x" with -6 this builds "%-6llx".
    if (left && printf_format.find('-') == std::string::npos) printf_format.push_back('-');
    // Width and precision are spelled out as digits, so printf takes one argument: "%+*.*f" with 8
    // and 2 becomes "%+8.2f".
    if (width >= 0) printf_format += std::to_string(width);
    if (precision >= 0) printf_format += "." + std::to_string(precision);
    char buffer[512];
    switch (conv) {
        case 'd':
        case 'i':
            printf_format += "lld";
            std::snprintf(buffer, sizeof buffer, printf_format.c_str(), a.integer);
            break;
        case 'u':
        case 'x':
        case 'X':
        case 'o':
            printf_format += "ll";
            printf_format.push_back(conv);
            // The argument was widened to long long with its sign, so it is cut back to its own
            // size: a one-byte -1 is masked with 0xff and prints as 255. Eight bytes are a
            // separate case because shifting by 64 is undefined.
            std::snprintf(buffer, sizeof buffer, printf_format.c_str(),
                          static_cast<unsigned long long>(a.integer) &
                              (a.bytes >= 8 ? ~0ULL : (1ULL << (8 * a.bytes)) - 1));
            break;
        default:
            printf_format.push_back(conv);
            std::snprintf(buffer, sizeof buffer, printf_format.c_str(), a.floating);
            break;
    }
    out += buffer;
}

// Room for the whole text at once, rather than a regrowth or two on the way.
void reserve_for(std::string& out, std::string_view fmt, const FormatArg* args, std::size_t count) {
    using format_detail::Kind;
    std::size_t estimate = out.size() + fmt.size();
    for (std::size_t i = 0; i < count; ++i) estimate += args[i].kind == Kind::text ? args[i].text.size() : 8;
    if (estimate > out.capacity()) out.reserve(estimate);
}

// The integer a '*' takes, or 0 when the next argument is none.
long long star_value(const FormatArg* args, std::size_t count, std::size_t& arg) {
    // `arg` moves on only when an integer is taken, so a mismatched argument stays for the
    // conversion itself, and a missing one is not read.
    return arg < count && args[arg].kind == format_detail::Kind::integer ? args[arg++].integer : 0;
}

}  // namespace

// Text arguments must not view `out`, as reserving or appending can move its storage.
void vformat_to(std::string& out, std::string_view fmt, const FormatArg* args, std::size_t count) {
    reserve_for(out, fmt, args, count);
    std::size_t arg = 0;
    for (std::size_t i = 0; i < fmt.size(); ++i) {
        if (fmt[i] != '%') {
            // The next conversion is looked for eight bytes at a time, then
            // byte by byte over the last few: no search call for short runs.
            std::size_t end = i + 1;
            // Runs only while eight bytes remain; a count below 8 means `end` now stands on a '%'.
            while (end + 8 <= fmt.size()) {
                const std::size_t plain = plain_bytes(fmt.data() + end);
                end += plain;
                if (plain < 8) break;
            }
            while (end < fmt.size() && fmt[end] != '%') ++end;
            out.append(fmt.data() + i, end - i);
            // `i` is left on the last byte consumed, here and after a conversion, because the loop
            // adds one.
            i = end - 1;
            continue;
        }
        if (i + 1 < fmt.size() && fmt[i + 1] == '%') {
            out.push_back('%');
            ++i;
            continue;
        }
        const format_detail::Conversion conversion = format_detail::read_conversion(fmt, i);
        bool left = (conversion.marks & format_detail::mark_left) != 0;
        int width = conversion.width, precision = conversion.precision;
        if (conversion.marks & format_detail::mark_star_width) {
            // Stars take their arguments before the conversion takes its own: "%*d" reads the
            // width, then the value.
            width = static_cast<int>(star_value(args, count, arg));
            if (width < 0) left = true, width = -width;
        }
        if (conversion.marks & format_detail::mark_star_precision)
            precision = static_cast<int>(star_value(args, count, arg));
        // Stops at an unfinished conversion or when arguments run out, keeping what was written:
        // "a%db" with no arguments gives "a".
        if (conversion.letter == 0 || arg >= count) break;
        put_conversion(out, conversion.letter, fmt.data() + i + 1, left,
                       (conversion.marks & format_detail::mark_zero) != 0,
                       (conversion.marks & format_detail::mark_other_flags) != 0, width, precision,
                       args[arg++]);
        i += conversion.length - 1;
    }
}

// The walk of a literal's pieces writes straight into the string, which it
// first lengthens by what the text will most likely take and shortens to what
// it took at the end: a conversion costs no call of its own. What printf
// writes (other flags, unsigned, floating) is appended as the text reader
// appends it, the string shortened to what was written before.
namespace {

// While it is open, the string's size runs past the real text and `at_` and `end_` point into its
// storage, so the string must not be used directly. Writes go left to right and do not check for
// space: call `room` first.
class Writer {
  public:
    Writer(std::string& out, std::size_t room) : out_(out) { open(room); }
    // At least `n` more bytes may be written at `at()`, and a fill's sixteen
    // beyond them.
    void room(std::size_t n) {
        // The slack is asked for on top of `n`, so a short fill starting anywhere within those `n`
        // bytes still ends inside the string.
        if (static_cast<std::size_t>(end_ - at_) < n + slack) grow(n + slack);
    }
    [[nodiscard]] char* at() const { return at_; }
    void advance(std::size_t n) { at_ += n; }
    void put(char c) { *at_++ = c; }
    void fill(std::size_t n, char c) {
        if (n <= slack) {
            // Sixteen written, `n` kept.
            const std::uint64_t bytes = 0x0101010101010101ULL * static_cast<unsigned char>(c);
            std::memcpy(at_, &bytes, 8);
            std::memcpy(at_ + 8, &bytes, 8);
        } else {
            std::memset(at_, c, n);
        }
        at_ += n;
    }
    void copy(const char* from, std::size_t n) {
        copy_short(at_, from, n);
        at_ += n;
    }
    // The string as written so far, for an append of its own; `reopen` after.
    std::string& close() {
        out_.resize(static_cast<std::size_t>(at_ - out_.data()));
        return out_;
    }
    void reopen(std::size_t room) { open(room); }
    // Trims the unused tail on every way out of the walk, so its early returns need no step of
    // their own.
    ~Writer() { close(); }

  private:
    static constexpr std::size_t slack = 16;
    void open(std::size_t room) {
        const std::size_t used = out_.size();
        out_.resize(used + room + slack);
        at_ = out_.data() + used;
        end_ = out_.data() + out_.size();
    }
    void grow(std::size_t n) {
        // The offset is taken before the resize, which may move the storage and leave both
        // pointers stale. At least doubling keeps repeated growth cheap.
        const auto used = static_cast<std::size_t>(at_ - out_.data());
        out_.resize(std::max(used + n, 2 * out_.size()));
        at_ = out_.data() + used;
        end_ = out_.data() + out_.size();
    }
    std::string& out_;
    char* at_ = nullptr;
    char* end_ = nullptr;
};

// What the rest of a format is likely to take: its own bytes, every text
// argument and a number's worth for each other one.
std::size_t likely_length(std::size_t format_left, const FormatArg* args, std::size_t count) {
    // Only an estimate: a wide field or long precision can exceed it, and `room` then grows the
    // string.
    std::size_t length = format_left;
    for (std::size_t i = 0; i < count; ++i)
        length += args[i].kind == format_detail::Kind::text ? args[i].text.size() : 24;
    return length;
}

using format_detail::digit_count;
using format_detail::write_digits;

// pad_number, written in place.
void write_number(Writer& w, long long value, int width, int precision, bool left, bool zero) {
    const unsigned long long magnitude =
        value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    const std::size_t digits = precision == 0 && magnitude == 0 ? 0 : digit_count(magnitude);
    const std::size_t least = precision > 0 ? static_cast<std::size_t>(precision) : 0;
    const std::size_t leading = least > digits ? least - digits : 0;
    const std::size_t length = (value < 0) + leading + digits;
    const std::size_t fill = width > 0 && static_cast<std::size_t>(width) > length ? width - length : 0;
    // One request covers sign, zeros, digits and padding, as none of the writes below checks.
    w.room(length + fill);
    const bool zero_fill = zero && !left && precision < 0;
    if (fill != 0 && !left && !zero_fill) w.fill(fill, ' ');
    if (value < 0) w.put('-');
    if (const std::size_t zeros = leading + (zero_fill ? fill : 0); zeros != 0) w.fill(zeros, '0');
    // Digits are written backwards from their end, so the count must be exact. With no digits the
    // call must be skipped: write_digits would still put a '0', over the byte before `at()`.
    if (digits != 0) {
        write_digits(w.at() + digits, magnitude);
        w.advance(digits);
    }
    if (fill != 0 && left) w.fill(fill, ' ');
}

// pad_text, written in place.
void write_text(Writer& w, std::string_view text, int width, int precision, bool left) {
    if (precision >= 0 && static_cast<std::size_t>(precision) < text.size()) text = text.substr(0, precision);
    const std::size_t fill =
        width > 0 && static_cast<std::size_t>(width) > text.size() ? width - text.size() : 0;
    w.room(text.size() + fill);
    if (fill != 0 && !left) w.fill(fill, ' ');
    w.copy(text.data(), text.size());
    if (fill != 0 && left) w.fill(fill, ' ');
}

}  // namespace

// `pieces` must come from this same `fmt`, since their lengths alone move `at` through it. Text
// arguments must not view `out`, which is resized here.
void vformat_to(std::string& out, std::string_view fmt, const format_detail::Piece* pieces,
                const FormatArg* args, std::size_t count) {
    using namespace format_detail;
    Writer w(out, likely_length(fmt.size(), args, count));
    const char* at = fmt.data();
    std::size_t arg = 0;
    // Has no bound of its own: it relies on the closing piece with letter 0, or on the arguments
    // running out.
    for (const Piece* piece = pieces;; ++piece) {
        if (piece->plain != 0) {
            w.room(piece->plain);
            if (piece->marks & mark_escapes) {
                // Each '%' in the plain text is the first of a pair.
                for (const char* c = at; c < at + piece->plain; ++c) {
                    // `plain` counts both bytes of a pair, so "100%%" is 5 bytes of format and 4
                    // of output, within the room asked for.
                    w.put(*c);
                    if (*c == '%') ++c;
                }
            } else {
                w.copy(at, piece->plain);
            }
            // `at` now stands on the conversion's '%', which the `at + 1` passed to put_conversion
            // depends on.
            at += piece->plain;
        }
        bool left = (piece->marks & mark_left) != 0;
        int width = piece->width, precision = piece->precision;
        if (piece->marks & mark_star_width) {
            width = static_cast<int>(star_value(args, count, arg));
            if (width < 0) left = true, width = -width;
        }
        if (piece->marks & mark_star_precision) precision = static_cast<int>(star_value(args, count, arg));
        if (piece->letter == 0 || arg >= count) return;
        const FormatArg& a = args[arg++];
        const char letter = piece->letter;
        if ((letter == 'd' || letter == 'i') && !(piece->marks & mark_other_flags)) {
            write_number(w, a.integer, width, precision, left, (piece->marks & mark_zero) != 0);
        } else if (letter == 's') {
            write_text(w, a.text, width, precision, left);
        } else if (letter == 'c') {
            const char ch = static_cast<char>(a.integer);
            write_text(w, std::string_view(&ch, 1), width, -1, left);
        } else {
            // Closing cuts the string to the real text so the append lands right after it. The
            // Writer's pointers may be stale afterwards, so it must be reopened before the next
            // write.
            put_conversion(w.close(), letter, at + 1, left, (piece->marks & mark_zero) != 0,
                           (piece->marks & mark_other_flags) != 0, width, precision, a);
            w.reopen(likely_length(static_cast<std::size_t>(fmt.data() + fmt.size() - at), args + arg,
                                   count - arg));
        }
        at += piece->length;
    }
}

// Must compute the same length as write_decimal, whose callers size their space by it: -7 with
// width 5 and precision 3 is 4 bytes, widened to 5, written as " -007".
std::size_t decimal_length(long long value, DecimalField field) {
    const unsigned long long magnitude =
        value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    const std::size_t digits = field.precision == 0 && magnitude == 0 ? 0 : digit_count(magnitude);
    const std::size_t least = field.precision > 0 ? static_cast<std::size_t>(field.precision) : 0;
    const std::size_t length = (value < 0) + std::max(least, digits);
    return field.width > 0 ? std::max(length, static_cast<std::size_t>(field.width)) : length;
}

// Returns the position just past the last digit and writes no terminating zero.
char* write_decimal(char* at, long long value, DecimalField field) {
    const unsigned long long magnitude =
        value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    const std::size_t digits = field.precision == 0 && magnitude == 0 ? 0 : digit_count(magnitude);
    const std::size_t least = field.precision > 0 ? static_cast<std::size_t>(field.precision) : 0;
    const std::size_t leading = least > digits ? least - digits : 0;
    const std::size_t length = (value < 0) + leading + digits;
    // A negative width is raised to 0 before the cast, which would otherwise turn it into a huge
    // count.
    for (std::size_t i = length; i < static_cast<std::size_t>(std::max(field.width, 0)); ++i) *at++ = ' ';
    if (value < 0) *at++ = '-';
    for (std::size_t i = 0; i < leading; ++i) *at++ = '0';
    if (digits != 0) write_digits(at + digits, magnitude);
    return at + digits;
}
