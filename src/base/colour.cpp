#include "base/colour.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <utility>

#include "base/scan.h"
#include "base/short_copy.h"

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

constexpr bool printable_single(int index) {
    return index == 28 || index == 29 || index == 30 || index == 33;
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

// The visible width of a code, by the byte after its ampersand.
constexpr std::array<unsigned char, 256> code_widths = [] {
    std::array<unsigned char, 256> widths{};
    for (std::size_t byte = 0; byte < widths.size(); ++byte) widths[byte] = printable_single(code_rows[byte]);
    return widths;
}();

int code_width(char code) { return code_widths[static_cast<unsigned char>(code)]; }

// The plain bytes at `at`, which does not hold an ampersand, up to the next
// one, as far as one search of sixteen or eight goes; one byte when fewer
// than eight are left.
std::size_t plain_run(const char* at, std::size_t left) {
    if (left >= 16) return bytes_before_mark_16(at, '&');
    return left >= 8 ? bytes_before_mark(at, '&') : 1;
}

// The bytes of the start of the text up to `width` visible characters, codes
// kept, with the width it shows.
std::pair<std::size_t, int> leading_width(std::string_view text, int width) {
    int seen = 0;
    std::size_t i = 0;
    while (i < text.size() && seen < width) {
        if (text[i] != '&') {
            const std::size_t plain =
                std::min(plain_run(text.data() + i, text.size() - i), static_cast<std::size_t>(width - seen));
            seen += static_cast<int>(plain);
            i += plain;
            continue;
        }
        // A last lone ampersand is only a reset, which the caller's "&n" gives;
        // kept, the two would read as a literal ampersand and an "n".
        if (i + 1 == text.size()) break;
        seen += code_width(text[i + 1]);
        i += 2;
    }
    return {i, seen};
}

}  // namespace

namespace {

// What the byte after an ampersand becomes, for each byte, packed in one word:
// the sequence in its first seven bytes and its length in the eighth, so that
// one read finds both and one eight-byte move copies it into an output with
// room to spare.
using PackedSequences = std::array<std::uint64_t, 256>;
constexpr std::size_t packed_size = sizeof(std::uint64_t);

constexpr PackedSequences pack_sequences(bool ansi) {
    static_assert(std::endian::native == std::endian::little);
    PackedSequences packed{};
    for (std::size_t byte = 0; byte < packed.size(); ++byte) {
        const int index = code_rows[byte];
        if (!ansi && index < first_single) continue;  // a colour, dropped
        const std::string_view sequence = colour_table[static_cast<std::size_t>(index)].sequence;
        std::uint64_t word = std::uint64_t{sequence.size()} << 56;
        for (std::size_t j = 0; j < sequence.size(); ++j)
            word |= std::uint64_t{static_cast<unsigned char>(sequence[j])} << (8 * j);
        packed[byte] = word;
    }
    return packed;
}
constexpr PackedSequences ansi_sequences = pack_sequences(true);
constexpr PackedSequences plain_sequences = pack_sequences(false);
// A lone ampersand at the end reads as the reset, the sequence of a byte
// that follows no code.
constexpr unsigned char no_code = 0;
static_assert(code_rows[no_code] == 0);

constexpr std::size_t longest_growth = 5;
// A code of two bytes becomes at most seven.
static_assert(std::all_of(colour_table.begin(), colour_table.end(),
                          [](const Colour& c) { return c.sequence.size() <= 2 + longest_growth; }));

// A text whose output cannot reach the overflow limit, even if every code
// took its longest sequence, is converted without the limit's checks into a
// piece on the stack, and the output grows by each full piece and the last:
// it takes the converted bytes once, where making room in it first would fill
// the room with zeros only to overwrite them, and would have to guess how far
// the codes lengthen the text.
constexpr std::size_t piece_room = 1024;
// From where the output stands, what one block of sixteen bytes may write:
// eight codes at their longest and a plain byte (the last code's letter may
// lie beyond the block), then the sixteen bytes stored after the last code.
constexpr std::size_t block_reach = 8 * (2 + longest_growth) + 1 + 16;
// And the last 32 bytes at most: sixteen codes, the last sequence stored in
// a word of eight.
constexpr std::size_t tail_reach = 16 * (2 + longest_growth) + 1;

void put_sequence(char*& at, const PackedSequences& sequences, unsigned char letter) {
    const std::uint64_t sequence = sequences[letter];
    std::memcpy(at, &sequence, packed_size);
    at += sequence >> 56;
}

void convert_codes(std::string& out, std::string_view text, const PackedSequences& sequences) {
    // An output without room for the text grows once, before the first piece,
    // by the rule that appending the text would follow, so that it is not
    // moved again for each piece.
    if (out.capacity() - out.size() < text.size()) out.reserve(out.size() + text.size());
    char piece[piece_room];
    char* at = piece;
    auto flush = [&] {
        out.append(piece, static_cast<std::size_t>(at - piece));
        at = piece;
    };
    const char* in = text.data();
    const char* const end = in + text.size();
    // Sixteen bytes at a time, all stored, the output moving on to the first
    // ampersand. While sixteen more lie behind the block, its ampersands are
    // found at once, and after each code the rest of the block is stored again
    // at the output's new end: a text dense with codes reads and compares each
    // block once, and the next code's place never waits for a read. The marks
    // are shifted down as the codes are taken, the lowest the next code's
    // distance from the last one's end.
    if (text.size() >= 33) {
        const char* const last_block = end - 33;
        char* const full = piece + piece_room - block_reach;
        while (in <= last_block) {
            if (at > full) flush();
            const char* const block = in;
            std::uint64_t marks = copy_16_and_mark(at, block, '&');
            if (!marks) {
                in += 16;
                at += 16;
                continue;
            }
            do {
                const std::size_t plain = static_cast<std::uint32_t>(std::countr_zero(marks));
                const char* const code = in + plain;
                at += plain;
                put_sequence(at, sequences, static_cast<unsigned char>(code[1]));
                in = code + 2;
                std::memcpy(at, in, 16);
                marks >>= plain;
                marks >>= 2;  // the code's letter may be an ampersand
            } while (marks);
            if (in < block + 16) {
                at += block + 16 - in;
                in = block + 16;
            }
        }
    }
    // The last 32 bytes at most (the bound on the copies tells the compiler
    // so), copied whole and then moved along after each code, read no further
    // than the text.
    if (piece + piece_room - at < static_cast<std::ptrdiff_t>(tail_reach)) flush();
    auto rest = [&] { return std::min<std::size_t>(static_cast<std::size_t>(end - in), 32); };
    const std::size_t left = rest();
    copy_short(at, in, left);
    // Held in 64 bits, so that the shift past a code in the last two of 32
    // bytes is still defined.
    std::uint64_t marks = left >= 16 ? marks_16(in, '&') | marks_16(end - 16, '&') << (left - 16)
                                     : marks_before_16(in, left, '&');
    while (marks) {
        const auto plain = static_cast<unsigned>(std::countr_zero(marks));
        at += plain;
        in += plain;
        if (in + 1 == end) {  // a lone ampersand at the end resets
            put_sequence(at, sequences, no_code);
            in = end;
            break;
        }
        put_sequence(at, sequences, static_cast<unsigned char>(in[1]));
        in += 2;
        copy_short(at, in, rest());
        marks >>= plain + 2;
    }
    at += end - in;
    flush();
}

// Whether the text holds an ampersand. Its first sixteen bytes are looked
// at in place, where a coloured text nearly always has its first code and
// where a short one ends, and only the rest is searched.
bool holds_ampersand(std::string_view text) {
    if (text.size() < 16) return marks_before_16(text.data(), text.size(), '&') != 0;
    return marks_16(text.data(), '&') != 0 || std::memchr(text.data() + 16, '&', text.size() - 16);
}

}  // namespace

namespace {

// A text long enough that its output might reach the limit, the limit looked
// at before each run of plain bytes and each code. Kept out of line: the few
// pages of listing that come here should not make every short text's call
// save the registers this loop needs.
[[gnu::noinline]] void convert_with_limit(std::string& out, std::string_view text, bool ansi) {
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

}  // namespace

void colour_convert(std::string& out, std::string_view text, bool ansi) {
    if (text.empty()) return;
    // A text without codes, as most lines of speech and movement are, goes
    // in whole: the conversion would copy it byte for byte, and below the
    // limit's first cut.
    if (text.size() <= overflow_at + 1 && !holds_ampersand(text)) {
        out.append(text);
        return;
    }
    // Every second byte at most begins a code, a lone ampersand at the end included.
    if (text.size() + longest_growth * ((text.size() + 1) / 2) <= overflow_at)
        return convert_codes(out, text, ansi ? ansi_sequences : plain_sequences);
    convert_with_limit(out, text, ansi);
}

int colour_strlen(std::string_view text) {
    // Every score and listing measures its pieces: plain bytes are counted
    // sixteen at a time up to the next ampersand, and the last fewer than
    // sixteen together, as the conversion copies them.
    std::size_t width = 0;
    const char* at = text.data();
    const char* const end = at + text.size();
    while (at < end) {
        const auto left = static_cast<std::size_t>(end - at);
        const std::size_t block = std::min<std::size_t>(left, 16);
        const unsigned marks = left >= 16 ? marks_16(at, '&') : marks_before_16(at, left, '&');
        if (!marks) {
            width += block;
            at += block;
            continue;
        }
        const auto plain = static_cast<std::size_t>(std::countr_zero(marks));
        width += plain;
        at += plain;
        if (end - at == 1) break;  // a lone ampersand at the end shows nothing
        width += static_cast<std::size_t>(code_width(at[1]));
        at += 2;
    }
    return static_cast<int>(width);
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
    // One allocation at most, one fill of blanks and one copy of the text
    // between them.
    const std::size_t start = out.size() + static_cast<std::size_t>(before);
    out.resize(start + text.size() + after, ' ');
    text.copy(out.data() + start, text.size());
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

bool colour_ends_open(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == '&' && i++ + 1 == text.size()) return true;
    return false;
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
