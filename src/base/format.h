// printf-style formatting, checked against its arguments at compile time.
//
// A format is always a string literal: `FormatString` has only a consteval
// constructor, so a run-time text can never be a format. Supported: flags
// "-+ #0", a width and a precision (digits or '*', which take an int), the
// length letters h, l, ll, z (accepted and ignored), and the conversions
// d i u x X o c s f e g %. "%s" takes anything that converts to a
// std::string_view; the integer conversions take integers and `char`.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace format_detail {

enum class Kind : unsigned char { integer, floating, text, other };

template <typename T>
consteval Kind kind_of() {
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<U, bool>)
        return Kind::other;
    else if constexpr (std::is_integral_v<U>)
        return Kind::integer;
    else if constexpr (std::is_floating_point_v<U>)
        return Kind::floating;
    else if constexpr (std::is_convertible_v<const U&, std::string_view>)
        return Kind::text;
    else
        return Kind::other;
}

// Calling this from a consteval context is what makes a bad format fail to compile.
void format_error(const char* why);

template <std::size_t N>
consteval void check(std::string_view fmt, const Kind (&kinds)[N], std::size_t count) {
    std::size_t arg = 0;
    auto take = [&](Kind wanted, const char* why) {
        if (arg >= count) format_error("too few arguments for the format");
        if (kinds[arg] != wanted) format_error(why);
        ++arg;
    };
    for (std::size_t i = 0; i < fmt.size(); ++i) {
        if (fmt[i] != '%') continue;
        if (++i >= fmt.size()) format_error("format ends inside a conversion");
        if (fmt[i] == '%') continue;
        while (i < fmt.size() && std::string_view("-+ #0").find(fmt[i]) != std::string_view::npos) ++i;
        if (i < fmt.size() && fmt[i] == '*') {
            take(Kind::integer, "'*' width needs an integer");
            ++i;
        }
        while (i < fmt.size() && fmt[i] >= '0' && fmt[i] <= '9') ++i;
        if (i < fmt.size() && fmt[i] == '.') {
            ++i;
            if (i < fmt.size() && fmt[i] == '*') {
                take(Kind::integer, "'*' precision needs an integer");
                ++i;
            }
            while (i < fmt.size() && fmt[i] >= '0' && fmt[i] <= '9') ++i;
        }
        while (i < fmt.size() && std::string_view("hlzjt").find(fmt[i]) != std::string_view::npos) ++i;
        if (i >= fmt.size()) format_error("format ends inside a conversion");
        switch (fmt[i]) {
            case 'd':
            case 'i':
            case 'u':
            case 'x':
            case 'X':
            case 'o':
            case 'c': take(Kind::integer, "an integer conversion needs an integer argument"); break;
            case 'f':
            case 'e':
            case 'g':
            case 'E':
            case 'G': take(Kind::floating, "a floating conversion needs a floating argument"); break;
            case 's': take(Kind::text, "%s needs a text argument"); break;
            default: format_error("unknown conversion in format");
        }
    }
    if (arg != count) format_error("more arguments than the format uses");
}

// A conversion as the formatter reads it: the bytes from its '%' through its
// letter, and what they ask for. Read from the text at run time, or once, as
// the text is checked, for a literal format.
enum Mark : unsigned char {
    mark_left = 1,
    mark_zero = 2,
    mark_other_flags = 4,  // '+', ' ' or '#': printf writes the number
    mark_star_width = 8,
    mark_star_precision = 16,
    mark_escapes = 32,  // the plain text before the conversion holds "%%" pairs
};

struct Conversion {
    std::size_t length = 0;        // from the '%' through the letter
    std::size_t flags_length = 0;  // the flag letters after the '%'
    unsigned char marks = 0;
    char letter = 0;  // 0 when the text ends inside the conversion
    int width = -1, precision = -1;
};

// The conversion whose '%' is at fmt[at] (not the first of a "%%").
constexpr Conversion read_conversion(std::string_view fmt, std::size_t at) {
    Conversion conversion;
    std::size_t i = at + 1;
    for (; i < fmt.size(); ++i) {
        if (fmt[i] == '-')
            conversion.marks |= mark_left;
        else if (fmt[i] == '0')
            conversion.marks |= mark_zero;
        else if (fmt[i] == '+' || fmt[i] == ' ' || fmt[i] == '#')
            conversion.marks |= mark_other_flags;
        else
            break;
    }
    conversion.flags_length = i - at - 1;
    if (i < fmt.size() && fmt[i] == '*') {
        conversion.marks |= mark_star_width;
        ++i;
    } else {
        while (i < fmt.size() && fmt[i] >= '0' && fmt[i] <= '9')
            conversion.width = (conversion.width < 0 ? 0 : conversion.width) * 10 + (fmt[i++] - '0');
    }
    if (i < fmt.size() && fmt[i] == '.') {
        ++i;
        conversion.precision = 0;
        if (i < fmt.size() && fmt[i] == '*') {
            conversion.marks |= mark_star_precision;
            ++i;
        } else {
            while (i < fmt.size() && fmt[i] >= '0' && fmt[i] <= '9')
                conversion.precision = conversion.precision * 10 + (fmt[i++] - '0');
        }
    }
    while (i < fmt.size() &&
           (fmt[i] == 'h' || fmt[i] == 'l' || fmt[i] == 'z' || fmt[i] == 'j' || fmt[i] == 't'))
        ++i;
    if (i < fmt.size()) conversion.letter = fmt[i++];
    conversion.length = i - at;
    return conversion;
}

// A literal format read once: each conversion with the plain text before it,
// the last piece the plain text after the last conversion (its letter 0).
// The formatter walks these instead of the text. Every call carries its
// format's pieces, so they are kept small; `describe` fails (a compile error
// for a literal) for a format whose numbers they cannot hold.
struct Piece {
    std::uint16_t plain = 0;  // bytes of the text before the conversion
    std::int16_t width = -1, precision = -1;
    unsigned char length = 0;  // of the conversion
    unsigned char marks = 0;
    char letter = 0;
};

template <std::size_t N>
constexpr bool describe(std::string_view fmt, Piece (&pieces)[N]) {
    std::size_t count = 0, plain_from = 0;
    unsigned char escapes = 0;
    auto add = [&](std::size_t plain_to, const Conversion& conversion) {
        if (count >= N) {
            format_error("more conversions than the format can describe");
            return false;
        }
        if (plain_to - plain_from > 0xffff || conversion.length > 0xff || conversion.width > 0x7fff ||
            conversion.precision > 0x7fff) {
            format_error("format too long to describe");
            return false;
        }
        Piece& piece = pieces[count++];
        piece.plain = static_cast<std::uint16_t>(plain_to - plain_from);
        piece.length = static_cast<unsigned char>(conversion.length);
        piece.marks = static_cast<unsigned char>(conversion.marks | escapes);
        piece.letter = conversion.letter;
        piece.width = static_cast<std::int16_t>(conversion.width);
        piece.precision = static_cast<std::int16_t>(conversion.precision);
        return true;
    };
    std::size_t i = 0;
    while (i < fmt.size()) {
        if (fmt[i] != '%') {
            ++i;
            continue;
        }
        if (i + 1 < fmt.size() && fmt[i + 1] == '%') {
            escapes = mark_escapes;
            i += 2;
            continue;
        }
        const Conversion conversion = read_conversion(fmt, i);
        if (!add(i, conversion)) return false;
        if (conversion.letter == 0) return true;
        i += conversion.length;
        plain_from = i;
        escapes = 0;
    }
    return add(fmt.size(), Conversion{});
}

}  // namespace format_detail

template <typename... Args>
class FormatString {
  public:
    template <std::size_t N>
    consteval FormatString(const char (&text)[N]) : text_(text, N - 1) {  // NOLINT: implicit by design
        constexpr format_detail::Kind kinds[sizeof...(Args) + 1] = {format_detail::kind_of<Args>()...,
                                                                    format_detail::Kind::other};
        format_detail::check(text_, kinds, sizeof...(Args));
        format_detail::describe(text_, pieces_);
    }
    [[nodiscard]] constexpr std::string_view text() const { return text_; }
    [[nodiscard]] constexpr const format_detail::Piece* pieces() const { return pieces_; }

  private:
    std::string_view text_;
    // A checked format converts no more than it has arguments.
    format_detail::Piece pieces_[sizeof...(Args) + 1]{};
};

// A type-erased argument, as the run-time formatter sees it.
struct FormatArg {
    format_detail::Kind kind;
    unsigned char bytes = 8;  // the width of an integer argument, for %u and %x
    union {
        long long integer;
        double floating;
        std::string_view text;
    };
    FormatArg(long long v) : kind(format_detail::Kind::integer), integer(v) {}
    FormatArg(double v) : kind(format_detail::Kind::floating), floating(v) {}
    FormatArg(std::string_view v) : kind(format_detail::Kind::text), text(v) {}
};

template <typename T>
FormatArg make_format_arg(const T& value) {
    constexpr auto kind = format_detail::kind_of<T>();
    if constexpr (kind == format_detail::Kind::integer) {
        FormatArg arg(static_cast<long long>(value));
        arg.bytes = sizeof(T);
        return arg;
    } else if constexpr (kind == format_detail::Kind::floating) {
        return FormatArg(static_cast<double>(value));
    } else {
        return FormatArg(std::string_view(value));
    }
}

namespace format_detail {

// Numbers are written two digits at a time from a table of pairs, by the
// formatter and by displays that write their numbers in place.
inline constexpr char digit_pairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

[[nodiscard]] constexpr std::size_t digit_count(unsigned long long value) {
    std::size_t count = 1;
    for (;;) {
        if (value < 10) return count;
        if (value < 100) return count + 1;
        if (value < 1000) return count + 2;
        if (value < 10000) return count + 3;
        value /= 10000;
        count += 4;
    }
}

// The digits of `value`, ending just before `end`.
inline void write_digits(char* end, unsigned long long value) {
    while (value >= 100) {
        const auto pair = static_cast<std::size_t>(value % 100) * 2;
        value /= 100;
        *--end = digit_pairs[pair + 1];
        *--end = digit_pairs[pair];
    }
    if (value >= 10) {
        const auto pair = static_cast<std::size_t>(value) * 2;
        *--end = digit_pairs[pair + 1];
        *--end = digit_pairs[pair];
    } else {
        *--end = static_cast<char>('0' + value);
    }
}

}  // namespace format_detail

// Appends the formatted text to `out`: the format read as it goes, or walked
// by the pieces it was read into when it was checked. Both write the same.
void vformat_to(std::string& out, std::string_view fmt, const FormatArg* args, std::size_t count);
void vformat_to(std::string& out, std::string_view fmt, const format_detail::Piece* pieces,
                const FormatArg* args, std::size_t count);

// A signed decimal as "%*.*d" writes it with no flags, a width or precision
// below 0 being none: the bytes it takes, and those bytes written at `at`,
// which has room for them. For displays that write their numbers in place.
struct DecimalField {
    int width = -1, precision = -1;
};
[[nodiscard]] std::size_t decimal_length(long long value, DecimalField field);
char* write_decimal(char* at, long long value, DecimalField field);

template <typename... Args>
void format_to(std::string& out, FormatString<std::type_identity_t<Args>...> fmt, const Args&... args) {
    const FormatArg erased[sizeof...(Args) + 1] = {make_format_arg(args)..., FormatArg(0LL)};
    vformat_to(out, fmt.text(), fmt.pieces(), erased, sizeof...(Args));
}

template <typename... Args>
[[nodiscard]] std::string format(FormatString<std::type_identity_t<Args>...> fmt, const Args&... args) {
    std::string out;
    format_to<Args...>(out, fmt, args...);
    return out;
}
