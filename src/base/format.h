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

}  // namespace format_detail

template <typename... Args>
class FormatString {
  public:
    template <std::size_t N>
    consteval FormatString(const char (&text)[N]) : text_(text, N - 1) {  // NOLINT: implicit by design
        constexpr format_detail::Kind kinds[sizeof...(Args) + 1] = {format_detail::kind_of<Args>()...,
                                                                    format_detail::Kind::other};
        format_detail::check(text_, kinds, sizeof...(Args));
    }
    [[nodiscard]] constexpr std::string_view text() const { return text_; }

  private:
    std::string_view text_;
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

// Appends the formatted text to `out`.
void vformat_to(std::string& out, std::string_view fmt, const FormatArg* args, std::size_t count);

template <typename... Args>
void format_to(std::string& out, FormatString<std::type_identity_t<Args>...> fmt, const Args&... args) {
    const FormatArg erased[sizeof...(Args) + 1] = {make_format_arg(args)..., FormatArg(0LL)};
    vformat_to(out, fmt.text(), erased, sizeof...(Args));
}

template <typename... Args>
[[nodiscard]] std::string format(FormatString<std::type_identity_t<Args>...> fmt, const Args&... args) {
    std::string out;
    format_to<Args...>(out, fmt, args...);
    return out;
}
