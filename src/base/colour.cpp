#include "base/colour.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <utility>

#include "base/scan.h"

namespace {

struct Colour {
    char code;
    std::string_view sequence;
};

// Index 0 also serves every code that is not listed.
constexpr std::array<Colour, 34> colour_table{{
    {'n', "\033[0;0m"},  {'r', "\033[0;31m"}, {'g', "\033[0;32m"}, {'y', "\033[0;33m"}, {'b', "\033[0;34m"},
    {'m', "\033[0;35m"}, {'c', "\033[0;36m"}, {'w', "\033[0;37m"}, {'k', "\033[0;30m"}, {'R', "\033[1;31m"},
    {'G', "\033[1;32m"}, {'Y', "\033[1;33m"}, {'B', "\033[1;34m"}, {'M', "\033[1;35m"}, {'C', "\033[1;36m"},
    {'W', "\033[1;37m"}, {'K', "\033[1;30m"}, {'1', "\033[41m"},   {'2', "\033[42m"},   {'3', "\033[43m"},
    {'4', "\033[44m"},   {'5', "\033[45m"},   {'6', "\033[46m"},   {'7', "\033[47m"},   {'0', "\033[40m"},
    {'f', "\033[5m"},    {'v', "\033[7m"},    {'u', "\033[4m"},    {'&', "&"},          {'\\', "\\"},
    {'-', "~"},          {'/', "\n"},         {'*', "\a"},         {'!', "|"},
}};

constexpr int first_single = 28;
constexpr std::size_t overflow_at = 16380;

bool printable_single(int index) { return index == 28 || index == 29 || index == 30 || index == 33; }

// The visible width of the code or character at text[i], and its length in bytes.
std::pair<int, std::size_t> unit_at(std::string_view text, std::size_t i) {
    if (text[i] != '&') return {1, 1};
    if (i + 1 >= text.size()) return {0, 1};
    return {printable_single(colour_code_index(text[i + 1])) ? 1 : 0, 2};
}

// The bytes of the start of the text up to `width` visible characters, codes
// kept, with the width it shows.
std::pair<std::size_t, int> leading_width(std::string_view text, int width) {
    int seen = 0;
    std::size_t i = 0;
    while (i < text.size() && seen < width) {
        // A last lone ampersand is only a reset, which the caller's "&n" gives;
        // kept, the two would read as a literal ampersand and an "n".
        if (text[i] == '&' && i + 1 == text.size()) break;
        auto [w, n] = unit_at(text, i);
        seen += w;
        i += n;
    }
    return {i, seen};
}

std::size_t plain_bytes(const char* at) { return bytes_before_mark(at, '&'); }
std::size_t plain_bytes_16(const char* at) { return bytes_before_mark_16(at, '&'); }

// The plain bytes at the start of the `left` bytes at `at`, which do not
// begin with an ampersand, as far as one search of eight or sixteen goes;
// one byte when fewer than eight are left.
std::size_t plain_run(const char* at, std::size_t left) {
    if (left >= 16) return plain_bytes_16(at);
    return left >= 8 ? plain_bytes(at) : 1;
}

}  // namespace

// The row of every byte that may follow an ampersand, looked up once.
constexpr std::array<unsigned char, 256> code_rows = [] {
    std::array<unsigned char, 256> rows{};
    for (std::size_t i = colour_table.size(); i-- > 0;)
        rows[static_cast<unsigned char>(colour_table[i].code)] = static_cast<unsigned char>(i);
    rows['x'] = 0;
    return rows;
}();

int colour_code_index(char code) { return code_rows[static_cast<unsigned char>(code)]; }

std::string_view colour_sequence(int index) {
    return index >= 0 && index < static_cast<int>(colour_table.size()) ? colour_table[index].sequence
                                                                       : colour_table[0].sequence;
}

namespace {

// Each sequence in eight bytes, so that one fixed move copies it into an
// output with room to spare.
struct PackedSequence {
    std::array<char, 8> bytes;
    std::size_t size;
};
constexpr std::array<PackedSequence, colour_table.size()> packed_sequences = [] {
    std::array<PackedSequence, colour_table.size()> packed{};
    for (std::size_t i = 0; i < colour_table.size(); ++i) {
        for (std::size_t j = 0; j < colour_table[i].sequence.size(); ++j)
            packed[i].bytes[j] = colour_table[i].sequence[j];
        packed[i].size = colour_table[i].sequence.size();
    }
    return packed;
}();
constexpr std::size_t longest_growth = 5;
// A code of two bytes becomes at most seven.
static_assert(std::all_of(colour_table.begin(), colour_table.end(),
                          [](const Colour& c) { return c.sequence.size() <= 2 + longest_growth; }));

// The conversion of a text whose output cannot reach the overflow limit even
// if every code took its longest sequence: the limit's checks would never
// fire, so the output is written straight into the string. It keeps room for
// the rest of the text and one sequence more, topped up before a code when a
// longer sequence has eaten into it, so that the room grows as appending
// would have grown it.
void convert_below_limit(std::string& out, std::string_view text, bool ansi) {
    std::size_t at = out.size();
    out.resize(at + text.size() + packed_sequences[0].bytes.size());
    const char* in = text.data();
    const char* const end = in + text.size();
    auto put = [&out, &at](const PackedSequence& sequence) {
        std::memcpy(out.data() + at, sequence.bytes.data(), sequence.bytes.size());
        at += sequence.size;
    };
    // Copies a whole block and moves on over its plain bytes.
    auto copy_plain = [&out, &at, &in](std::size_t width, std::size_t (*plain_of)(const char*)) {
        std::memcpy(out.data() + at, in, width);
        const std::size_t plain = plain_of(in);
        at += plain;
        in += plain;
    };
    while (in < end) {
        if (*in != '&') {
            // Sixteen or eight bytes at a time while as many are left: all
            // are stored, the room allows it, and the output moves on to the
            // first ampersand.
            if (end - in >= 16) {
                copy_plain(16, plain_bytes_16);
                continue;
            }
            if (end - in >= 8) {
                copy_plain(8, plain_bytes);
                continue;
            }
            const void* amp = std::memchr(in, '&', static_cast<std::size_t>(end - in));
            const char* stop = amp ? static_cast<const char*>(amp) : end;
            std::memcpy(out.data() + at, in, static_cast<std::size_t>(stop - in));
            at += static_cast<std::size_t>(stop - in);
            in = stop;
            continue;
        }
        const auto left = static_cast<std::size_t>(end - in);
        if (out.size() - at < left + packed_sequences[0].bytes.size())
            out.resize(at + 2 * (left + packed_sequences[0].bytes.size()));
        if (left == 1) {  // a lone ampersand at the end resets
            if (ansi) put(packed_sequences[0]);
            break;
        }
        const int index = colour_code_index(in[1]);
        in += 2;
        if (ansi || index >= first_single) put(packed_sequences[static_cast<std::size_t>(index)]);
    }
    out.resize(at);
}

}  // namespace

void colour_convert(std::string& out, std::string_view text, bool ansi) {
    if (text.empty()) return;
    // A text without codes, as most lines of speech and movement are, goes
    // in whole: the conversion would copy it byte for byte, and below the
    // limit's first cut.
    if (text.size() <= overflow_at + 1 && !std::memchr(text.data(), '&', text.size())) {
        out.append(text);
        return;
    }
    // Every second byte at most begins a code, a lone ampersand at the end included.
    if (text.size() + longest_growth * ((text.size() + 1) / 2) <= overflow_at)
        return convert_below_limit(out, text, ansi);
    const std::size_t start = out.size();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (out.size() - start > overflow_at) {
            out.resize(out.size() - 30);
            out += "\n\r\n\r***Output Overflow***\n\r";
            return;
        }
        if (text[i] != '&') {
            // Plain bytes up to the next code, or as many as the limit lets
            // pass before the next byte would find the output overflowed.
            const std::size_t stop = std::min(text.size(), i + overflow_at + 1 - (out.size() - start));
            const void* amp = i + 1 < stop ? std::memchr(text.data() + i + 1, '&', stop - i - 1) : nullptr;
            const std::size_t end =
                amp ? static_cast<std::size_t>(static_cast<const char*>(amp) - text.data()) : stop;
            out.append(text.data() + i, end - i);
            i = end - 1;
            continue;
        }
        if (i + 1 >= text.size()) {  // a lone ampersand at the end resets
            if (ansi) out += colour_table[0].sequence;
            return;
        }
        const int index = colour_code_index(text[++i]);
        if (ansi || index >= first_single) out += colour_table[index].sequence;
    }
}

int colour_strlen(std::string_view text) {
    // Every score and listing measures its pieces: plain bytes are counted
    // sixteen or eight at a time up to the next ampersand.
    int width = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '&') {
            const std::size_t plain = plain_run(text.data() + i, text.size() - i);
            width += static_cast<int>(plain);
            i += plain;
            continue;
        }
        auto [w, n] = unit_at(text, i);
        width += w;
        i += n;
    }
    return width;
}

void colour_pad_to(std::string& out, std::string_view text, int width) {
    auto [bytes, seen] = leading_width(text, width);
    out.append(text.substr(0, bytes));
    out += "&n";
    if (seen < width) out.append(static_cast<std::size_t>(width - seen), ' ');
}

std::string colour_pad(std::string_view text, int width) {
    std::string out;
    colour_pad_to(out, text, width);
    return out;
}

void colour_center_to(std::string& out, std::string_view text, int width) {
    const int length = colour_strlen(text);
    if (length >= width) return colour_pad_to(out, text, width);
    const int before = (width - length) / 2;
    const auto after = static_cast<std::size_t>(width - length - before);
    out.reserve(out.size() + static_cast<std::size_t>(before) + text.size() +
                after);  // one allocation at most
    out.append(static_cast<std::size_t>(before), ' ');
    out.append(text);
    out.append(after, ' ');
}

void colour_pad_tail(std::string& out, std::size_t from, int width) {
    const auto [bytes, seen] = leading_width(std::string_view(out).substr(from), width);
    out.resize(from + bytes);
    out += "&n";
    if (seen < width) out.append(static_cast<std::size_t>(width - seen), ' ');
}

void colour_center_tail(std::string& out, std::size_t from, int width) {
    const int length = colour_strlen(std::string_view(out).substr(from));
    if (length >= width) return colour_pad_tail(out, from, width);
    // One lengthening, then the piece moved over its leading blanks.
    const auto piece = out.size() - from;
    const auto before = static_cast<std::size_t>((width - length) / 2);
    const auto after = static_cast<std::size_t>(width - length) - before;
    out.resize(out.size() + before + after);
    char* at = out.data() + from;
    std::memmove(at + before, at, piece);
    std::memset(at, ' ', before);
    std::memset(at + before + piece, ' ', after);
}

std::string colour_center(std::string_view text, int width) {
    std::string out;
    colour_center_to(out, text, width);
    return out;
}

std::string colour_truncate(std::string_view text, int width) {
    std::string out(text.substr(0, leading_width(text, width).first));
    out += "&n";
    return out;
}

std::string strip_colour(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&') {
            out.push_back(text[i]);
            continue;
        }
        if (i + 1 >= text.size()) break;
        const int index = colour_code_index(text[++i]);
        if (printable_single(index)) out += colour_table[index].sequence;
    }
    return out;
}
