#include "base/format.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "base/scan.h"

namespace format_detail {
void format_error(const char* why) { (void)why; }
}  // namespace format_detail

namespace {

std::size_t plain_bytes(const char* at) { return bytes_before_mark(at, '%'); }

void pad_text(std::string& out, std::string_view text, int width, int precision, bool left) {
    if (precision >= 0 && static_cast<std::size_t>(precision) < text.size()) text = text.substr(0, precision);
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
    const unsigned long long magnitude =
        value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    char buffer[24];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, magnitude);
    std::string_view digits(buffer, static_cast<std::size_t>(written.ptr - buffer));
    if (precision == 0 && magnitude == 0) digits = {};
    const std::size_t least = precision > 0 ? static_cast<std::size_t>(precision) : 0;
    const std::size_t leading = least > digits.size() ? least - digits.size() : 0;
    const std::size_t length = (value < 0) + leading + digits.size();
    const std::size_t fill = width > 0 && static_cast<std::size_t>(width) > length ? width - length : 0;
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
    if ((conv == 'd' || conv == 'i') && !other_flags)
        return pad_number(out, a.integer, width, precision, left, zero);
    switch (conv) {
        case 's': return pad_text(out, a.text, width, precision, left);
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
    if (left && printf_format.find('-') == std::string::npos) printf_format.push_back('-');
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
    return arg < count && args[arg].kind == format_detail::Kind::integer ? args[arg++].integer : 0;
}

}  // namespace

void vformat_to(std::string& out, std::string_view fmt, const FormatArg* args, std::size_t count) {
    reserve_for(out, fmt, args, count);
    std::size_t arg = 0;
    for (std::size_t i = 0; i < fmt.size(); ++i) {
        if (fmt[i] != '%') {
            // The next conversion is looked for eight bytes at a time, then
            // byte by byte over the last few: no search call for short runs.
            std::size_t end = i + 1;
            while (end + 8 <= fmt.size()) {
                const std::size_t plain = plain_bytes(fmt.data() + end);
                end += plain;
                if (plain < 8) break;
            }
            while (end < fmt.size() && fmt[end] != '%') ++end;
            out.append(fmt.data() + i, end - i);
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
            width = static_cast<int>(star_value(args, count, arg));
            if (width < 0) left = true, width = -width;
        }
        if (conversion.marks & format_detail::mark_star_precision)
            precision = static_cast<int>(star_value(args, count, arg));
        if (conversion.letter == 0 || arg >= count) break;
        put_conversion(out, conversion.letter, fmt.data() + i + 1, left,
                       (conversion.marks & format_detail::mark_zero) != 0,
                       (conversion.marks & format_detail::mark_other_flags) != 0, width, precision,
                       args[arg++]);
        i += conversion.length - 1;
    }
}

void vformat_to(std::string& out, std::string_view fmt, const format_detail::Piece* pieces,
                const FormatArg* args, std::size_t count) {
    using namespace format_detail;
    reserve_for(out, fmt, args, count);
    const char* at = fmt.data();
    std::size_t arg = 0;
    for (const Piece* piece = pieces;; ++piece) {
        if (piece->plain != 0) {
            if (piece->marks & mark_escapes) {
                // Each '%' in the plain text is the first of a pair.
                for (const char* c = at; c < at + piece->plain; ++c) {
                    out.push_back(*c);
                    if (*c == '%') ++c;
                }
            } else {
                out.append(at, piece->plain);
            }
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
        put_conversion(out, piece->letter, at + 1, left, (piece->marks & mark_zero) != 0,
                       (piece->marks & mark_other_flags) != 0, width, precision, args[arg++]);
        at += piece->length;
    }
}
