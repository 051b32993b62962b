#include "world/output/prompt.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "base/arith.h"
#include "base/colour.h"
#include "world/output/buffer.h"
#include "world/output/pager.h"
#include "world/output/send.h"
#include "world/records/area.h"
#include "world/records/char.h"
#include "world/records/descriptor.h"
#include "world/records/plane.h"
#include "world/records/quest.h"
#include "world/records/room.h"
#include "world/rules/lookups.h"
#include "world/rules/trust.h"
#include "world/rules/visibility.h"
#include "world/upcalls.h"

namespace {

constexpr std::size_t prompt_limit = 4096;

int sum(const std::array<int, sphere_count>& spheres) {
    static_assert(sphere_count == 5);
    return saturate(static_cast<long long>(spheres[0]) + spheres[1] + spheres[2] + spheres[3] + spheres[4]);
}

// The sphere letters after %m and %M, in the order of the mana arrays.
constexpr std::string_view sphere_letters = "aefsw";

// The most bytes a code whose value is a whole number writes: an int as
// "%d" writes it, or the experience to level with its hundredths.
constexpr std::size_t number_width = 16;
// The most bytes a prompt of number codes writes through a buffer of its own;
// a longer one is written as the others are.
constexpr std::size_t numbers_room = 1024;
// A prompt of numbers copies its runs in blocks of this many bytes, which may
// reach this far past a run's end.
constexpr std::size_t copy_block = 16;

// The two digits of every number below 100, for the numbers of a prompt.
constexpr std::array<char, 200> digit_pairs = [] {
    std::array<char, 200> pairs{};
    for (std::size_t i = 0; i < 100; ++i) {
        pairs[2 * i] = static_cast<char>('0' + i / 10);
        pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

// A whole number as "%d" writes it, at `at`; returns the end. The values of
// a prompt are mostly below 10000, which are written two digits at a time.
// It is inlined into the prompt's loop, where most codes are one number.
[[gnu::always_inline]] inline char* put_number(char* at, int value) {
    if (value < 0 || value >= 10000) return std::to_chars(at, at + number_width, value).ptr;
    const auto magnitude = static_cast<unsigned>(value);
    if (magnitude < 100) {
        if (magnitude < 10) {
            *at = static_cast<char>('0' + magnitude);
            return at + 1;
        }
        std::memcpy(at, digit_pairs.data() + 2 * magnitude, 2);
        return at + 2;
    }
    const unsigned high = magnitude / 100;
    const char* const low = digit_pairs.data() + 2 * (magnitude - 100 * high);
    if (high < 10) {
        *at = static_cast<char>('0' + high);
        std::memcpy(at + 1, low, 2);
        return at + 3;
    }
    std::memcpy(at, digit_pairs.data() + 2 * high, 2);
    std::memcpy(at + 2, low, 2);
    return at + 4;
}

void add_number(std::string& out, int value) {
    char digits[number_width];
    out.append(digits, static_cast<std::size_t>(put_number(digits, value) - digits));
}

// One sphere's mana after %m or %M, in the sphere's colour.
void add_sphere_value(std::string& out, int value, int sphere) {
    constexpr std::string_view colours[] = {"&c", "&y", "&r", "&w", "&b"};
    out += colours[std::min(sphere, 4)];
    add_number(out, value);
    out += "&x";
}

int sphere_of(char letter) {
    const char lower = static_cast<char>(letter | 0x20);
    const std::size_t at = sphere_letters.find(lower);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

// The opponent's hit points in percent of its maximum, below 0 for an
// opponent past 0 hit points; `fallback` without an opponent or when its
// maximum is 0 or less.
int opponent_percent(const Char& ch, int fallback) {
    const Char* opponent = ch.fighting;
    if (!opponent || opponent->maxhp <= 0) return fallback;
    return saturate(100LL * opponent->hp / opponent->maxhp);
}

// The quest whose minutes %q shows: the time of a player without a running
// one is his wait before the next, which is no value of this code.
const Quest* running_quest(const Char& ch) {
    const Quest* quest = ch.pcdata ? ch.pcdata->quest : nullptr;
    return quest && quest->type != 0 ? quest : nullptr;
}

struct BarStep {
    int from;
    const char* bar;
};
constexpr BarStep health_bar[] = {
    {100, "&r+++&Y+++&g++++"}, {90, "&r+++&Y+++&g+++ "}, {80, "&r+++&Y+++&g++  "}, {70, "&r+++&Y+++&g+   "},
    {58, "&r+++&Y+++\t  &g"},  {45, "&r+++&Y++\t  &g"},  {30, "&r+++&Y+\t  &g"},   {28, "&r+++\t&g"},
    {15, "&r++\t&g"},          {8, "&r+\t\t&g"},
};

std::string bar_for(int percent) {
    for (const auto& step : health_bar)
        if (percent >= step.from) return step.bar;
    return "\t      &g";
}

std::string time_of_day(const Char& ch) {
    if (!ch.in_room || !ch.in_room->area || !ch.in_room->area->plane) return {};
    const int hour = ch.in_room->area->plane->hour;
    if (hour < 5) return "night";
    if (hour == 5) return "dawn";
    if (hour <= 18) return "day";
    if (hour <= 20) return "dusk";
    return "night";
}

// Below 10000 the hundredths follow as "%d.%2.2d" writes them: two digits at
// least, a sign before them when negative.
char* put_experience_to_level(char* at, const Char& ch) {
    const int tnl = ch.tnl;
    at = put_number(at, tnl / 100);
    if (tnl >= 10000) return at;
    const int hundredths = tnl % 100;
    *at++ = '.';
    if (hundredths < 0) *at++ = '-';
    std::memcpy(at, digit_pairs.data() + 2 * (hundredths < 0 ? -hundredths : hundredths), 2);
    return at + 2;
}

// The codes whose values are whole numbers or nothing, %m and %M without a
// sphere letter: the prompts that hold no others are written straight into
// the output, room made once for the whole.
bool is_number_code(char code) {
    return std::string_view("hHmMvVxwRtTqfX").find(code) != std::string_view::npos;
}

// Writes the value of a number code at `at`, at most `number_width` bytes;
// returns the end, which is `at` when the code has no value.
[[gnu::always_inline]] inline char* put_number_value(char* at, const Char& ch, char code) {
    switch (code) {
        case 'h': return put_number(at, ch.hp);
        case 'H': return put_number(at, ch.maxhp);
        case 'm': return put_number(at, sum(ch.mana));
        case 'M': return put_number(at, sum(ch.maxmana));
        case 'v': return put_number(at, ch.move);
        case 'V': return put_number(at, ch.maxmove);
        case 'x': return put_experience_to_level(at, ch);
        case 'w': return put_number(at, ch.wait);
        case 'R':
            return ch.in_room && get_trust(ch) >= immortal_trust ? put_number(at, ch.in_room->vnum) : at;
        // The leader lies further on in the record, read only for these.
        case 't': return ch.leader ? put_number(at, ch.leader->hp) : at;
        case 'T': return ch.leader ? put_number(at, ch.leader->maxhp) : at;
        case 'q': {
            const Quest* quest = running_quest(ch);
            return quest ? put_number(at, quest->time) : at;
        }
        case 'f': return ch.pcdata && ch.pcdata->familiar ? put_number(at, ch.pcdata->familiar) : at;
        case 'X': return put_number(at, opponent_percent(ch, 0));
        default: return at;
    }
}

std::string alignment(const Char& ch) {
    if (ch.level > 10) return format("%d", ch.align);
    if (ch.align >= 350) return "good";
    if (ch.align <= -350) return "evil";
    return "neutral";
}

std::string seen_opponent(const Char& ch) {
    const Char* opponent = ch.fighting;
    if (!opponent) return {};
    if (!can_see(ch, *opponent)) return get_trust(*opponent) >= immortal_trust ? "an immortal" : "someone";
    return opponent->short_descr.empty() ? opponent->name.str() : opponent->short_descr.str();
}

// Appends the value of one prompt code, or a blank when the code has none.
// `text` is the rest of the prompt after the code letter: %m and %M may take
// a sphere letter from it. The number codes are written as a prompt of
// numbers alone writes them.
void add_code_value(std::string& out, Descriptor& d, Char& ch, char code, std::string_view& text) {
    const std::size_t before = out.size();
    auto immortal = [&ch] { return get_trust(ch) >= immortal_trust; };
    if ((code == 'm' || code == 'M') && !text.empty() && sphere_of(text.front()) >= 0) {
        const int sphere = sphere_of(text.front());
        text.remove_prefix(1);
        add_sphere_value(out, (code == 'm' ? ch.mana : ch.maxmana)[static_cast<std::size_t>(sphere)], sphere);
        return;
    }
    if (is_number_code(code)) {
        char digits[number_width];
        out.append(digits, static_cast<std::size_t>(put_number_value(digits, ch, code) - digits));
    }
    switch (code) {
        case '%': out += '%'; break;
        case 'g': out += format_big_number(ch.gold); break;
        case 'a': out += alignment(ch); break;
        case 'r':
            if (ch.in_room) out += ch.in_room->name.view();
            break;
        case 'z':
            if (ch.in_room && ch.in_room->area && immortal()) out += ch.in_room->area->name.view();
            break;
        case 'B': {
            if (!ch.fighting) break;
            const int percent = opponent_percent(ch, 0);
            const char* colour = percent >= 65 ? "&g" : percent >= 25 ? "&Y" : "&r";
            format_to(out, "%s%d&g%%", colour, percent);
            break;
        }
        case 'b':
            if (ch.fighting) out += bar_for(opponent_percent(ch, -1));
            break;
        case 'F': out += seen_opponent(ch); break;
        case 'Y': out += time_of_day(ch); break;
        case 'C': out += olc_ed_vnum(ch); break;
        case 'c': out += olc_ed_name(ch); break;
        case 'i':
            if (d.connected) out += d.connected->name;
            break;
        default: break;
    }
    if (out.size() == before) out += ' ';
}

void add_prompt_tags(std::string& tags, const Char& ch) {
    if (ch.act.has(PLR_AFK)) tags += "&w<AFK> ";
    if (ch.act.has(PLR_BUSY))
        tags += "&g[BUSY] ";
    else if (ch.deaf.has(CHAN_MASTER))
        tags += "&m[[MUTED]] ";
    if (ch.pcdata && ch.pcdata->trade) tags += "&y(TRADE) ";
    if (ch.act.has(PLR_WIZINVIS) && get_trust(ch) >= immortal_trust) tags += "&B^";
    if (ch.affected_by.has(AFF_SANCTUARY)) tags += "&W%";
    if (ch.affected_by.has(AFF_INVISIBLE)) tags += "&C!";
    if (ch.affected_by.has(AFF_SNEAK)) tags += "&y#";
    if (ch.affected_by.has(AFF_HIDE)) tags += "&m@";
    tags += "&g";
}

// Walks a prompt as typed: `plain` takes each run of text, `code` each code
// letter with the rest of the prompt after it, from which %m and %M may take
// a sphere letter.
template <typename Plain, typename Code>
void walk_prompt(std::string_view text, Plain&& plain, Code&& code) {
    while (!text.empty()) {
        const std::size_t run = std::min(text.find('%'), text.size());
        plain(text.substr(0, run));
        text.remove_prefix(run);
        if (text.empty()) break;
        text.remove_prefix(1);
        // A "%" that ends the prompt as typed gives a blank: the reset that
        // the prompt command puts after the text is not its code.
        if (text.empty() || text == "&n") {
            plain(" ");
            plain(text);
            break;
        }
        const char letter = text.front();
        text.remove_prefix(1);
        code(letter, text);
    }
}

// Whether the text ends in an ampersand that would take the next byte as its code.
bool ends_in_open_code(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) i += text[i] == '&' ? 2 : 1;
    return i == text.size() + 1;
}

// A prompt as typed, read once into its runs of text, each already converted
// for one colour setting and followed by a code or by the prompt's end. Every
// player's prompt is built after each of his commands, mostly from the same
// few prompts, so the runs need converting only when a prompt is first seen.
// The runs may be converted apart only when none but the last ends in an open
// ampersand; the last takes the closing reset with it. Codes whose values are
// colour codes themselves (the opponent's bars, a sphere's mana) are left to
// the prompt built whole, and so is a name that turns out to hold an
// ampersand; the values of the other codes are numbers and words without one.
struct PromptForm {
    struct Piece {
        std::size_t converted_end;  // where its run's conversion ends in `converted`
        char code;                  // none: the run ends the prompt
        bool named;                 // its value is a name, which may hold an ampersand
    };
    std::string source;
    bool ansi = false;
    bool usable = true;
    std::string converted;
    std::vector<Piece> pieces;
    std::size_t typed_runs = 0;  // the runs' bytes as typed, the closing reset included
    // The conversion of the "&g" that ends the tags, in a block.
    std::array<char, copy_block> tags_end{};
    std::size_t tags_size = 0;
    // Whether every code is a number code, and then the most bytes the runs
    // and the values take together.
    bool numbers_only = true;
    std::size_t widest = 0;
    // The runs again, with room behind them to be copied in whole blocks.
    std::string blocks;
    std::uint32_t stamp = 0;  // which reading this is: each reading gets the next stamp
};

// The codes whose values are names that players and builders write.
bool names_a_name(char code) { return std::string_view("rzFCci").find(code) != std::string_view::npos; }

PromptForm read_prompt_form(std::string_view text, bool ansi) {
    PromptForm form;
    form.source = text;
    form.ansi = ansi;
    std::string run;
    auto close_run = [&form, &run](char code) {
        colour_convert(form.converted, run, form.ansi);
        form.typed_runs += run.size();
        form.pieces.push_back({form.converted.size(), code, names_a_name(code)});
        if (code && !is_number_code(code)) form.numbers_only = false;
        run.clear();
    };
    walk_prompt(
        text, [&run](std::string_view plain) { run += plain; },
        [&](char code, std::string_view rest) {
            if (code == '%') {
                run += '%';
                return;
            }
            const bool sphere = (code == 'm' || code == 'M') && !rest.empty() && sphere_of(rest.front()) >= 0;
            if (sphere || code == 'B' || code == 'b' || ends_in_open_code(run)) form.usable = false;
            close_run(code);
        });
    run += "&n";
    close_run('\0');
    std::string tags_end;
    colour_convert(tags_end, "&g", ansi);
    form.tags_size = std::min(tags_end.size(), copy_block);
    std::copy_n(tags_end.begin(), form.tags_size, form.tags_end.begin());
    form.widest = form.converted.size() + (form.pieces.size() - 1) * number_width;
    if (form.widest > numbers_room) form.numbers_only = false;
    form.blocks = form.converted;
    form.blocks.append(copy_block, '\0');
    return form;
}

// The forms of the prompts seen last; a prompt is found by its text and the
// colour setting, so a changed prompt never meets a stale form.
class PromptForms {
  public:
    const PromptForm& find(std::string_view text, bool ansi) {
        if (matches(last_, text, ansi)) return forms_[last_];
        for (std::size_t i = 0; i < kept; ++i) {
            if (!matches(i, text, ansi)) continue;
            last_ = i;
            return forms_[i];
        }
        last_ = next_;
        next_ = (next_ + 1) % kept;
        forms_[last_] = read_prompt_form(text, ansi);
        forms_[last_].stamp = ++stamps_;
        filled_[last_] = true;
        return forms_[last_];
    }

    // The form of the connection's prompt. The connection holds a reference
    // to the text it last found a form for: while held, no other text can
    // lie at that address, so the same address is the same text and the
    // form is found again without reading it, in the slot where the stamp
    // says it went (the forms are read into the slots in turn).
    const PromptForm& find(Descriptor& d, const SharedString& text, bool ansi) {
        if (d.prompt_form != 0 && text.c_str() == d.prompt_seen.c_str()) {
            const PromptForm& form = forms_[(d.prompt_form - 1) % kept];
            if (form.stamp == d.prompt_form && form.ansi == ansi) return form;
        }
        const PromptForm& form = find(text.view(), ansi);
        // A text outside the string space would be copied, not shared, and
        // the empty text is never held, so that a held text is never empty.
        if (in_string_space(text.c_str())) {
            if (d.prompt_seen.c_str() != text.c_str()) d.prompt_seen = text;
            d.prompt_form = form.stamp;
        } else if (d.prompt_form != 0) {
            d.prompt_form = 0;
            d.prompt_seen = SharedString();
        }
        return form;
    }

  private:
    static constexpr std::size_t kept = 32;
    static_assert(kept > 0 && (std::uint64_t{1} << 32) % kept == 0,
                  "the stamps wrap onto the slot they were read into");
    [[nodiscard]] bool matches(std::size_t i, std::string_view text, bool ansi) const {
        return filled_[i] && forms_[i].ansi == ansi && forms_[i].source == text;
    }
    std::array<PromptForm, kept> forms_;
    std::array<bool, kept> filled_{};
    std::size_t last_ = 0;
    std::size_t next_ = 0;
    std::uint32_t stamps_ = 0;
};

// The tags in front of the prompt, in a text kept for the purpose.
const std::string& prompt_tags(const Char& ch) {
    static std::string tags;
    tags.clear();
    add_prompt_tags(tags, ch);
    return tags;
}

// Whether the tags may hold more than their closing code: false for most
// players, who then need no text built for them. The bits beside the act
// bits and the player data's first line, which the prompt reads anyway, come
// before the channel bits, which lie beside the numbers a prompt shows.
bool may_have_tags(const Char& ch) {
    constexpr std::uint64_t acts = Flags<PcActFlag>{PLR_AFK, PLR_BUSY, PLR_WIZINVIS}.bits();
    constexpr Flags<AffectFlag> affects{AFF_SANCTUARY, AFF_INVISIBLE, AFF_SNEAK, AFF_HIDE};
    return (ch.act.bits() & acts) || ch.affected_by.any(affects) || (ch.pcdata && ch.pcdata->trade) ||
           ch.deaf.has(CHAN_MASTER);
}

// Copies a run of a form's blocks in whole blocks, which may write up to a
// block past the run's end; returns the run's end.
char* put_run(char* at, const char* from, std::size_t length) {
    for (std::size_t i = 0; i < length; i += copy_block) std::memcpy(at + i, from + i, copy_block);
    return at + length;
}

// Writes the runs and the values of a prompt of number codes alone at `at`,
// which has room for the form's widest and a block more; returns the end.
char* put_numbers(char* at, const PromptForm& form, const Char& ch) {
    const char* runs = form.blocks.data();
    std::size_t from = 0;
    for (const PromptForm::Piece& piece : form.pieces) {
        at = put_run(at, runs + from, piece.converted_end - from);
        from = piece.converted_end;
        if (!piece.code) break;
        char* const value = at;
        at = put_number_value(at, ch, piece.code);
        if (at == value) *at++ = ' ';
    }
    return at;
}

// The room on the stack for a prompt of numbers: the lines and the tags'
// closing code in front of it, and a block behind.
constexpr std::size_t numbers_stack = 4 + copy_block + numbers_room + copy_block;

// Writes a prompt of numbers alone after its tags, in a buffer on the stack
// that is appended whole; returns the bytes its values took.
std::size_t put_numbers_by_form(std::string& out, const PromptForm& form, const Char& ch) {
    char room[numbers_stack];
    const auto written = static_cast<std::size_t>(put_numbers(room, form, ch) - room);
    out.append(room, written);
    return written - form.converted.size();
}

// A prompt of numbers for a player without tags, with the lines in front of
// it, is built on the stack whole and appended at once: the output is
// written once, and not at all where the prompt would be cut.
bool put_numbers_prompt(Descriptor& d, const PromptForm& form, const Char& ch, bool blank) {
    std::string& out = d.output;
    char room[numbers_stack];
    char* end = room;
    if (out.empty() && !d.command_done) end = std::copy_n("\n\r", 2, end);
    if (blank) {
        end = std::copy_n("\n\r", 2, end);
        const auto lines = static_cast<std::size_t>(end - room);
        if (out.size() + lines > output_limit) {  // the prompt would be dropped
            out.append(room, lines);
            return true;
        }
    }
    const char* const prompt = end;
    std::memcpy(end, form.tags_end.data(), copy_block);
    end = put_numbers(end + form.tags_size, form, ch);
    const auto values = static_cast<std::size_t>(end - prompt) - form.tags_size - form.converted.size();
    if (form.typed_runs + 2 + values > prompt_limit) return false;  // the whole prompt would be cut
    out.append(room, static_cast<std::size_t>(end - room));
    return true;
}

// Writes the prompt straight into the output, after a blank line if `blank`,
// as the two written there in turn would read; false, with the output as it
// was, where its form does not serve.
bool put_prompt_by_form(Descriptor& d, Char& ch, const SharedString& text, bool blank) {
    static PromptForms forms;
    // The colour setting of write_to_buffer, whose controller is `ch`.
    const bool ansi = ch.act.has(PLR_COLOUR);
    const PromptForm& form = forms.find(d, text, ansi);
    if (!form.usable) return false;
    std::string& out = d.output;
    if (out.size() > output_limit) return true;  // what write_to_buffer would drop
    const bool tagged = may_have_tags(ch);
    if (form.numbers_only && !tagged) return put_numbers_prompt(d, form, ch, blank);
    const std::size_t start = out.size();
    if (out.empty() && !d.command_done) out += "\n\r";
    if (blank) {
        out += "\n\r";
        if (out.size() > output_limit) return true;
    }
    // The tags always end in the same code, and mostly are nothing else.
    std::size_t typed = form.typed_runs + 2;
    const std::string* tags = tagged ? &prompt_tags(ch) : nullptr;
    if (tags && tags->size() > 2) {
        colour_convert(out, *tags, ansi);
        typed += tags->size() - 2;
    } else {
        out.append(form.tags_end.data(), form.tags_size);
    }
    if (form.numbers_only) {
        typed += put_numbers_by_form(out, form, ch);
    } else {
        const char* runs = form.converted.data();
        std::size_t from = 0;
        for (const PromptForm::Piece& piece : form.pieces) {
            out.append(runs + from, piece.converted_end - from);
            from = piece.converted_end;
            if (!piece.code) break;
            const std::size_t before = out.size();
            std::string_view rest;  // no sphere letter follows a usable %m or %M
            add_code_value(out, d, ch, piece.code, rest);
            typed += out.size() - before;
            if (piece.named && std::memchr(out.data() + before, '&', out.size() - before)) {
                out.resize(start);
                return false;
            }
        }
    }
    if (typed > prompt_limit) {  // the whole prompt would be cut
        out.resize(start);
        return false;
    }
    return true;
}

}  // namespace

const std::string& prompt_text(Descriptor& d, Char& ch) {
    // Built in a text kept for the purpose.
    static std::string prompt;
    prompt = prompt_tags(ch);
    std::string_view text = ch.pcdata ? ch.pcdata->prompt.view() : std::string_view();
    walk_prompt(
        text, [](std::string_view plain) { prompt.append(plain); },
        [&d, &ch](char code, std::string_view& rest) { add_code_value(prompt, d, ch, code, rest); });
    prompt += "&n";
    if (prompt.size() > prompt_limit) prompt.resize(prompt_limit);
    return prompt;
}

void build_prompt(Descriptor& d) {
    Char* ch = d.controller();
    if (!ch) return;
    const bool blank = ch->act.has(PLR_BLANK) && !ch->act.has(PLR_VT100);
    static const SharedString no_prompt;
    const SharedString& text = ch->pcdata ? ch->pcdata->prompt : no_prompt;
    if (put_prompt_by_form(d, *ch, text, blank)) return;
    if (blank) write_to_buffer(d, "\n\r");
    write_to_buffer(d, prompt_text(d, *ch));
}

void show_prompt(Descriptor& d) {
    Char* ch = d.controller();
    if (shutdown_flag || !ch || !d.prompt_ready) return;
    // The empty text is known by its address. A text the connection holds
    // for its form is never empty, and its bytes are not read to learn so.
    const char* const text = ch->pcdata ? ch->pcdata->prompt.c_str() : str_empty;
    if (text == str_empty || ((d.prompt_form == 0 || text != d.prompt_seen.c_str()) && *text == '\0')) {
        write_to_buffer(d, "\n\r");
        return;
    }
    if (d.paging()) {
        write_to_buffer(
            d, format("&b[%d%%]&g Please type &c(c)&gontinue, &c(r)&gefresh, &c(h)&gelp, &c(q)&guit, or "
                      "&cRETURN&g:&n ",
                      pager_percent(d)));
    } else if (d.edit_text) {
        write_to_buffer(d, "&n>");
    } else if (ch->act.has(PLR_PROMPT) && d.connected && d.connected->prompt) {
        d.connected->prompt(d);
    }
    if (ch->act.has(PLR_TELNETGA)) write_to_buffer(d, go_ahead_str);
}

bool vt100_init(Descriptor& d) {
    const Char* ch = d.controller();
    if (!ch || !ch->act.has(PLR_VT100) || !ch->pcdata || ch->pcdata->page < 19) return true;
    if (!process_output(d)) return false;
    const int page = ch->pcdata->page;
    write_to_buffer(d, format("\033[%d;1H", page + 2));
    write_to_buffer(d, "\33[2K\0337");
    write_to_buffer(d, "\33[1;1H\33[r\33[2J");
    write_to_buffer(d, format("\33[1;%dr", page));
    write_to_buffer(d, format("\033[%d;1H", page + 2));
    return true;
}

void process_output_vt100(Descriptor& d) {
    Char* ch = d.controller();
    if (!ch || !ch->act.has(PLR_VT100)) return;
    const int page = ch->pcdata ? ch->pcdata->page : 0;
    std::string taken;
    taken.swap(d.output);
    // The saved cursor, the last scrolling row cleared, then the output; the
    // text goes out as it is, its colours already converted.
    d.output = format("\0337\33[%d;1H\33[2K", page);
    d.output += taken;
    if (ch->act.has(PLR_BLANK) && !d.edit_text && !d.paging()) d.output += "\n\r";
    write_to_buffer(
        d, format("\33[0;36m--------------========(\33[35m VerdaneMUD - %s \33[36m)========--------------",
                  ch->name));
    write_to_buffer(d, format("\33[%d;1H\33[2K", page + 1));
    show_prompt(d);
    write_to_buffer(d, format("\33[%d;1H\338", page + 2));
    if (d.command_done) write_to_buffer(d, "\033[2K");
}
