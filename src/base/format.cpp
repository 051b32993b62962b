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

}  // namespace

void vformat_to(std::string& out, std::string_view fmt, const FormatArg* args, std::size_t count) {
    using format_detail::Kind;
    // Room for the whole text at once, rather than a regrowth or two on the way.
    std::size_t estimate = out.size() + fmt.size();
    for (std::size_t i = 0; i < count; ++i) estimate += args[i].kind == Kind::text ? args[i].text.size() : 8;
    if (estimate > out.capacity()) out.reserve(estimate);
    std::size_t arg = 0;
    auto next_int = [&]() -> long long {
        return arg < count && args[arg].kind == Kind::integer ? args[arg++].integer : 0;
    };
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
        bool left = false, zero = false, other_flags = false;
        const std::size_t flags_at = ++i;
        for (; i < fmt.size(); ++i) {
            if (fmt[i] == '-')
                left = true;
            else if (fmt[i] == '0')
                zero = true;
            else if (fmt[i] == '+' || fmt[i] == ' ' || fmt[i] == '#')
                other_flags = true;
            else
                break;
        }
        const std::string_view flags = fmt.substr(flags_at, i - flags_at);
        int width = -1, precision = -1;
        if (i < fmt.size() && fmt[i] == '*') {
            width = static_cast<int>(next_int());
            if (width < 0) left = true, width = -width;
            ++i;
        } else {
            while (i < fmt.size() && fmt[i] >= '0' && fmt[i] <= '9')
                width = std::max(width, 0) * 10 + (fmt[i++] - '0');
        }
        if (i < fmt.size() && fmt[i] == '.') {
            ++i;
            precision = 0;
            if (i < fmt.size() && fmt[i] == '*') {
                precision = static_cast<int>(next_int());
                ++i;
            } else {
                while (i < fmt.size() && fmt[i] >= '0' && fmt[i] <= '9')
                    precision = precision * 10 + (fmt[i++] - '0');
            }
        }
        while (i < fmt.size() &&
               (fmt[i] == 'h' || fmt[i] == 'l' || fmt[i] == 'z' || fmt[i] == 'j' || fmt[i] == 't'))
            ++i;
        if (i >= fmt.size()) break;
        const char conv = fmt[i];
        if (arg >= count) break;
        const FormatArg& a = args[arg++];
        if ((conv == 'd' || conv == 'i') && !other_flags) {
            pad_number(out, a.integer, width, precision, left, zero);
            continue;
        }
        switch (conv) {
            case 's': pad_text(out, a.text, width, precision, left); continue;
            case 'c': {
                const char ch = static_cast<char>(a.integer);
                pad_text(out, std::string_view(&ch, 1), width, -1, left);
                continue;
            }
            default: break;
        }
        std::string spec = "%";
        spec += flags;
        if (left && spec.find('-') == std::string::npos) spec.push_back('-');
        if (width >= 0) spec += std::to_string(width);
        if (precision >= 0) spec += "." + std::to_string(precision);
        char buffer[512];
        switch (conv) {
            case 'd':
            case 'i':
                spec += "lld";
                std::snprintf(buffer, sizeof buffer, spec.c_str(), a.integer);
                break;
            case 'u':
            case 'x':
            case 'X':
            case 'o':
                spec += "ll";
                spec.push_back(conv);
                std::snprintf(buffer, sizeof buffer, spec.c_str(),
                              static_cast<unsigned long long>(a.integer) &
                                  (a.bytes >= 8 ? ~0ULL : (1ULL << (8 * a.bytes)) - 1));
                break;
            default:
                spec.push_back(conv);
                std::snprintf(buffer, sizeof buffer, spec.c_str(), a.floating);
                break;
        }
        out += buffer;
    }
}
