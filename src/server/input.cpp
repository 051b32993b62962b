#include "server/input.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>

#include "base/log.h"
#include "base/scan.h"
#include "base/text.h"
#include "platform/crypt.h"
#include "world/output/act.h"
#include "world/output/send.h"
#include "world/records/char.h"
#include "world/records/descriptor.h"
#include "world/records/room.h"
#include "world/rules/placement.h"
#include "world/rules/trust.h"
#include "world/vnums.h"

namespace {

constexpr unsigned char telnet_iac = 255;
constexpr unsigned char telnet_se = 240;
constexpr unsigned char telnet_sb = 250;
constexpr unsigned char telnet_will = 251;
constexpr unsigned char telnet_dont = 254;

enum TelnetState : std::uint8_t { plain, after_iac, option, subnegotiation, subnegotiation_iac };

constexpr int spam_limit = 20;
constexpr int max_repeat = 50;
// Input with lines put in front of it keeps at most this many characters.
constexpr std::size_t expanded_limit = 1023;

bool is_line_end(char c) { return c == '\n' || c == '\r'; }

// The quotes that may hold a word, as `peek_word` takes them.
bool opens_quote(char c) {
    switch (c) {
        case '\'':
        case '"':
        case '%':
        case '(':
        case '[':
        case '{':
        case '<': return true;
        default: return false;
    }
}

// A line that holds the keylock password: never remembered for "!".
bool holds_keylock_password(std::string_view line) {
    // The word begins after the blanks and an opening quote; most lines are
    // told apart by that first letter alone.
    std::size_t i = line.find_first_not_of(' ');
    if (i == std::string_view::npos) return false;
    if (opens_quote(line[i])) ++i;
    if (i == line.size() || (line[i] != 'k' && line[i] != 'K')) return false;
    const std::string_view word = peek_word(line).first;
    return word.size() >= 3 && !str_prefix(word, "keylock");
}

// The blanks of the C locale's isspace that can stand before a line's end.
bool is_leading_blank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }

bool is_kept(unsigned char c) { return c >= ' ' && c <= '~'; }  // printable ASCII: the C locale's isprint

// One bit for each of the eight bytes of `word` that a line does not keep,
// from the lowest.
unsigned unkept_in_word(std::uint64_t word) {
    static_assert(std::endian::native == std::endian::little);
    constexpr std::uint64_t tops = ~std::uint64_t{0} / 255 * 0x80;
    const std::uint64_t below_space = ~bytes_at_least(word, ' ') & tops;
    const std::uint64_t unkept = (word & tops) | below_space | bytes_at_least(word, 0x7f);
    return static_cast<unsigned>(((unkept >> 7) * 0x0102040810204080u) >> 56);
}

// How many bytes at the front of `text` a line keeps as they stand, eight at
// a time: the search that finds the end of nearly every line typed.
std::size_t kept_run(std::string_view text) {
    auto word_at = [&text](std::size_t from, std::size_t width) {
        std::uint64_t word = 0;
        std::memcpy(&word, text.data() + from, width);
        return word;
    };
    std::size_t at = 0;
    for (; at + 8 <= text.size(); at += 8)
        if (const unsigned unkept = unkept_in_word(word_at(at, 8))) return at + std::countr_zero(unkept);
    const std::size_t left = text.size() - at;
    unsigned unkept = 0;
    // The bytes left in words that end with the text: the last eight where
    // the text is as long, two of four that overlap, or one at a time.
    if (at >= 8) {
        unkept = left == 0 ? 0 : unkept_in_word(word_at(text.size() - 8, 8)) >> (8 - left);
    } else if (left >= 4) {
        unkept = (unkept_in_word(word_at(0, 4)) & 0xf) | (unkept_in_word(word_at(left - 4, 4)) & 0xf)
                                                             << (left - 4);
    } else {
        for (std::size_t i = 0; i < left; ++i)
            unkept |= static_cast<unsigned>(!is_kept(static_cast<unsigned char>(text[i]))) << i;
    }
    return unkept ? at + std::countr_zero(unkept) : text.size();
}

// Cuts the line that ends at `end` out of the input, with its editing, into `line`.
void copy_line(const Descriptor& d, std::size_t start, std::size_t end, std::string& line, bool& too_long) {
    line.clear();
    line.reserve(std::min(end - start, line_limit));
    too_long = false;
    for (std::size_t i = start; i < end; ++i) {
        const unsigned char c = static_cast<unsigned char>(d.input_buffer[i]);
        if (line.size() >= line_limit) {
            too_long = true;
            break;
        }
        if (c == '\b') {
            if (!line.empty()) line.pop_back();
        } else if (is_kept(c)) {
            line.push_back(static_cast<char>(c));
        }
    }
}

// "!" and the spam count; a spammer's line becomes "quit".
void check_repeat(Descriptor& d, std::string& line) {
    if (line.size() < 2 && line.front() != '!') return;
    if (line.front() != '!' && line != d.last_line) {
        if (d.repeat_count != 0) d.repeat_count = 0;
        return;
    }
    if (++d.repeat_count <= spam_limit || !d.character || get_trust(*d.character) >= immortal_trust) return;
    log_string("%s@%s input spamming!", d.character->name, d.host);
    write_to_buffer(d, "\n\r*** PUT A LID ON IT!!! ***\n\r");
    line = "quit";
}

// "#3 look" runs look three times: the rest of the count goes back in front of the input.
std::string expand_count(Descriptor& d, std::string& line) {
    auto [word, rest] = one_argument(std::string_view(line).substr(1));
    if (word.empty() || !is_number(word) || (!rest.empty() && rest.front() == '#')) {
        write_to_buffer(d, "Remember to use the '#' properly.\n\r");
        return {};
    }
    const int count = std::clamp(atoi_sat(word), 1, max_repeat);
    std::string text(rest);
    line = text;
    return count >= 2 ? format("#%d %s\n", count - 1, text) : std::string();
}

// Where the first telnet escape in `bytes` from `from` on lies, or their
// end: sixteen bytes at a time, and the few of a typed line in two words.
std::size_t next_escape(std::string_view bytes, std::size_t from) {
    const char escape = static_cast<char>(telnet_iac);
    std::size_t at = from;
    for (; at + 16 <= bytes.size(); at += 16)
        if (const unsigned found = marks_16(bytes.data() + at, escape)) return at + std::countr_zero(found);
    const unsigned found = marks_before_16(bytes.data() + at, bytes.size() - at, escape);
    return found ? at + std::countr_zero(found) : bytes.size();
}

}  // namespace

void take_input(Descriptor& d, std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        if (d.telnet_state == plain) {
            // Plain bytes up to the next telnet escape go in as one run, as
            // far as the input limit lets them; the rest of the run is lost.
            const std::size_t run_end = next_escape(bytes, i);
            const std::size_t typed = d.typed_input();
            const std::size_t room = typed < input_limit ? input_limit - typed : 0;
            d.input_buffer.append(bytes.data() + i, std::min(run_end - i, room));
            i = run_end;
            if (i == bytes.size()) break;
        }
        const auto c = static_cast<unsigned char>(bytes[i++]);
        switch (d.telnet_state) {
            case plain: d.telnet_state = after_iac; break;  // the escape that ended the run
            case after_iac:
                d.telnet_state = c == telnet_sb                         ? subnegotiation
                                 : c >= telnet_will && c <= telnet_dont ? option
                                                                        : plain;
                break;
            case option: d.telnet_state = plain; break;
            case subnegotiation:
                if (c == telnet_iac) d.telnet_state = subnegotiation_iac;
                break;
            case subnegotiation_iac: d.telnet_state = c == telnet_se ? plain : subnegotiation; break;
            default: d.telnet_state = plain;
        }
    }
}

namespace {

// Kept out of line: most calls of read_from_buffer find no line waiting and
// should cost no more than the test.
[[gnu::noinline]] void cut_line(Descriptor& d) {
    const std::string_view input = d.input_buffer;
    // Most lines are typed without a slip: the first byte not kept ends the
    // line, which is then the bytes before it as they stand, cut at the limit.
    std::size_t end = kept_run(input);
    const bool unedited = end < input.size() && is_line_end(input[end]);
    if (!unedited) {
        while (end < input.size() && !is_line_end(input[end])) ++end;
        if (end == input.size()) return;
    }

    std::size_t start = 0;
    if (!d.in_state(CON_RAW_INPUT))
        while (start < end && is_leading_blank(input[start])) ++start;
    // The line is made in the command line itself, which is empty here and
    // read by nobody until the line is whole.
    std::string& line = d.command_line;
    bool too_long = false;
    if (unedited) {
        too_long = end - start > line_limit;
        line.append(input.data() + start, std::min(end - start, line_limit));
    } else {
        copy_line(d, start, end, line, too_long);
    }
    if (too_long) {
        write_to_buffer(d, "Line too long.\n\r");
        d.input_buffer.resize(end);  // whatever came after the long line is lost
    }
    if (line.empty()) line = " ";

    std::string refill;
    if (!d.in_state(CON_SECRET)) {
        check_repeat(d, line);
        if (line.front() == '!')
            line = d.last_line;
        else if (!holds_keylock_password(line))
            d.last_line = line;
        if (!line.empty() && line.front() == '#') refill = expand_count(d, line);
    }

    std::size_t rest = end;
    while (rest < d.input_buffer.size() && is_line_end(d.input_buffer[rest])) ++rest;
    std::size_t expanded = d.expanded_input > rest ? d.expanded_input - rest : 0;
    // A pulse's input is mostly the one line, which leaves nothing to move up.
    if (rest == d.input_buffer.size())
        d.input_buffer.clear();
    else
        d.input_buffer.erase(0, rest);
    expanded = std::min(expanded, d.input_buffer.size());
    if (d.expanded_input != expanded) d.expanded_input = static_cast<std::uint32_t>(expanded);
    if (!refill.empty()) put_in_front(d, refill);
}

}  // namespace

void read_from_buffer(Descriptor& d) {
    // The input first: an idle connection's command line is never read.
    if (!d.input_buffer.empty() && d.command_line.empty()) cut_line(d);
}

void put_in_front(Descriptor& d, std::string_view lines) {
    std::string input(lines);
    input += d.input_buffer;
    std::size_t expanded = std::min<std::size_t>(d.expanded_input, d.input_buffer.size()) + lines.size();
    if (input.size() > expanded_limit) {
        input.resize(expanded_limit);
        input.back() = '\n';
        expanded = std::min(expanded, input.size());
    }
    d.input_buffer = std::move(input);
    d.expanded_input = static_cast<std::uint32_t>(expanded);  // at most the limit
}

void check_keylock(Descriptor& d) {
    Char* controller = d.controller();
    // A character read at the login is not yet in the game: its password
    // prompt takes the password, and the lock holds once it has entered.
    if (d.character && controller && controller->act.has(PLR_KEYLOCK) && !d.in_state(CON_LOGIN_STEP)) {
        constexpr std::string_view unlock = "keylock ";
        Char& ch = *d.character;
        if (!d.command_line.starts_with(unlock)) {
            send_to_char("You are keylocked, type keylock <password> to unlock input.\n\r", ch);
        } else {
            const std::string_view typed = std::string_view(d.command_line).substr(unlock.size());
            const std::string_view hash = controller->pcdata ? controller->pcdata->password.view() : "";
            const std::string made = platform::des_crypt(typed, hash);
            if (!made.empty() && made == hash) {
                log_string("Log %s: removing keylock.", controller->name);
                send_to_char("Keylock removed.\n\r", ch);
                controller->act.clear(PLR_KEYLOCK);
            } else {
                log_string("Log %s: incorrect password, remaining keylocked.", controller->name);
                send_to_char("Incorrect password, character will remain keylocked.\n\r", ch);
            }
        }
        std::fill(d.command_line.begin(), d.command_line.end(), '#');
        d.command_line.clear();
    }

    Char* ch = d.character;
    // The room first: the line about to run reads it anyway, while
    // `was_in_room` lies on a line of the character that nothing else in the
    // pass reads.
    if (!ch || !ch->in_room || ch->in_room->vnum != vnum::limbo || !ch->was_in_room || !d.playing()) return;
    if (ch->pcdata) ch->pcdata->idle_timer = 0;
    Room& back = *ch->was_in_room;
    char_from_room(*ch);
    char_to_room(*ch, back);
    ch->was_in_room = nullptr;
    act("&b$n has returned from the void.", *ch, {}, {}, TO_ROOM);
}
