/*
 * Expands the $ codes in a line of program text and evaluates the string functions such text can
 * call. expand_mprog_vars walks the line, sending single letters to expand_code and bracketed
 * forms to bracket_value, which may reach strfunc; that in turn splits the call and expands its
 * arguments, so the two recurse. MarkedText keeps one flag per character that tells inserted text
 * from the builder's own, and the parsers here do not treat inserted characters as codes, brackets
 * or separators. Roles and variables come from the MprogContext, whose mob must be set before a
 * call.
 */
#include <algorithm>

#include "base/log.h"
#include "base/text.h"
#include "progs/context.h"
#include "progs/language.h"
#include "progs/runner.h"
#include "progs/triggers.h"
#include "progs/variables.h"
#include "world/rules/finders.h"
#include "world/rules/trust.h"
#include "world/rules/visibility.h"
#include "world/storage/mapping.h"
#include "world/tables/classes.h"
#include "world/tables/flag_lookup.h"
#include "world/tables/races.h"
#include "world/tables/skills.h"
#include "world/upcalls.h"

namespace {

constexpr const char* subject_pronouns[] = {"it", "he", "she"};
constexpr const char* object_pronouns[] = {"it", "him", "her"};
constexpr const char* possessive_pronouns[] = {"its", "his", "her"};

const char* pronoun(const Char& ch, const char* const* table) {
    // A value outside 0 to 2 falls to the nearest end, so 5 reads as 2 and gives "she" from the
    // subject table.
    const int sex = std::clamp(static_cast<int>(ch.sex), 0, 2);
    return table[sex];
}

std::string first_word_lower(std::string_view names) {
    auto [word, rest] = one_argument(names, true);
    (void)rest;
    return word;
}

// Names a character for the running mobile. An absent role gives empty text, and the number form
// comes before the sight check, so an unseen character still yields its id. The full form is the
// short description of a mobile or the name and title of a player; the other is the first keyword,
// capitalised for players.
std::string char_name(Char& mob, Char* ch, bool number, bool full) {
    if (!ch) return {};
    if (number) return std::to_string(ch->id);
    if (!can_see(mob, *ch)) return "someone";
    if (full) {
        if (ch->is_npc()) return std::string(ch->short_descr.view());
        std::string out(ch->name.view());
        const std::string_view title = ch->pcdata ? ch->pcdata->title.view() : std::string_view();
        if (!title.empty()) {
            if (title.front() != ' ') out += ' ';
            out += title;
        }
        return out;
    }
    std::string word = first_word_lower(ch->name.view());
    if (!ch->is_npc() && !word.empty())
        word[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(word[0])));
    return word;
}

std::string obj_name(Char& mob, Obj* obj, bool number, bool full) {
    if (!obj) return {};
    if (number) return std::to_string(obj->unique_key);
    if (!can_see_obj(mob, *obj)) return "something";
    return full ? std::string(obj->short_descr.view()) : first_word_lower(obj->name.view());
}

std::string article(Obj* obj) {
    if (!obj) return {};
    const std::string_view name = obj->name.view();
    if (!name.empty() && std::string_view("aeiou").find(name.front()) != std::string_view::npos) return "an";
    return "a";
}

std::string char_pronoun(Char& mob, Char* ch, const char* const* table, const char* unseen) {
    if (!ch) return {};
    return can_see(mob, *ch) ? pronoun(*ch, table) : unseen;
}

// The expansion of one code letter; false for a letter that is no code.
bool expand_code(char code, bool number, MprogContext& ctx, std::string& out) {
    Char& mob = *ctx.mob;
    switch (code) {
        case '$': out = "$"; return true;
        case '*': out = get_mpvar(ctx, "trigger"); return true;
        case 'i': out = number ? std::to_string(mob.id) : first_word_lower(mob.name.view()); return true;
        case 'I': out = mob.short_descr.view(); return true;
        case 'n': out = char_name(mob, ctx.actor, number, false); return true;
        case 't': out = char_name(mob, ctx.vo_char, number, false); return true;
        case 'r': out = char_name(mob, ctx.rndm, number, false); return true;
        case 'N': out = char_name(mob, ctx.actor, false, true); return true;
        case 'T': out = char_name(mob, ctx.vo_char, false, true); return true;
        case 'R': out = char_name(mob, ctx.rndm, false, true); return true;
        case 'e': out = char_pronoun(mob, ctx.actor, subject_pronouns, "someone"); return true;
        case 'E': out = char_pronoun(mob, ctx.vo_char, subject_pronouns, "someone"); return true;
        case 'J': out = char_pronoun(mob, ctx.rndm, subject_pronouns, "someone"); return true;
        case 'm': out = char_pronoun(mob, ctx.actor, object_pronouns, "someone"); return true;
        case 'M': out = char_pronoun(mob, ctx.vo_char, object_pronouns, "someone"); return true;
        case 'K': out = char_pronoun(mob, ctx.rndm, object_pronouns, "someone"); return true;
        case 's': out = char_pronoun(mob, ctx.actor, possessive_pronouns, "someone's"); return true;
        case 'S': out = char_pronoun(mob, ctx.vo_char, possessive_pronouns, "someone's"); return true;
        case 'L': out = char_pronoun(mob, ctx.rndm, possessive_pronouns, "someone's"); return true;
        case 'j': out = pronoun(mob, subject_pronouns); return true;
        case 'k': out = pronoun(mob, object_pronouns); return true;
        case 'l': out = pronoun(mob, possessive_pronouns); return true;
        case 'o': out = obj_name(mob, ctx.obj, number, false); return true;
        case 'p': out = obj_name(mob, ctx.vo_obj, number, false); return true;
        case 'O': out = obj_name(mob, ctx.obj, false, true); return true;
        case 'P': out = obj_name(mob, ctx.vo_obj, false, true); return true;
        case 'a': out = article(ctx.obj); return true;
        case 'A': out = article(ctx.vo_obj); return true;
        default: return false;
    }
}

char closer_of(char c) { return c == '(' ? ')' : c == '[' ? ']' : c == '{' ? '}' : 0; }

// Evaluates what stood between the brackets of a $ code. In braces, a leading digit picks words of
// the trigger text and other content names a variable; square brackets hold an expression and
// parentheses a function call.
std::string bracket_value(char open, const MarkedText& content, MprogContext& ctx) {
    switch (open) {
        case '{':
            if (!content.text.empty() && std::isdigit(static_cast<unsigned char>(content.text.front())))
                return get_num_args(get_mpvar(ctx, "trigger"), content.text);
            return get_mpvar(ctx, content.text);
        case '[': return std::to_string(eval_expr(content, ctx));
        default: return strfunc(content, ctx);
    }
}

// The word `n` (from 1) of the text as one_argument reads it, and where it starts.
struct Word {
    std::size_t start = 0;
    std::string text;
};
// Splits the text and records each word's offset, worked out from how much is left: in "give sword
// bob", 14 characters, 9 remain at "sword", so it starts at 5. get_num_args needs the offsets to
// cut spans with their original spacing.
std::vector<Word> words_of(std::string_view text) {
    std::vector<Word> words;
    std::string_view rest = text;
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    while (!rest.empty()) {
        const std::size_t start = text.size() - rest.size();
        auto [word, after] = one_argument(rest, false);
        words.push_back({start, word});
        if (after.size() >= rest.size()) break;
        rest = after;
    }
    return words;
}

}  // namespace

const FlagTableInfo* find_flag_table(std::string_view keyword) {
    for (const FlagTableInfo& info : flag_table_list) {
        if (!*info.keyword) break;
        if (!str_cmp(info.keyword, keyword) && !info.table.empty()) return &info;
    }
    return nullptr;
}

bool MarkedText::any_marked(std::size_t from, std::size_t count) const {
    for (std::size_t i = from; i < from + count && i < inserted.size(); ++i)
        if (inserted[i]) return true;
    return false;
}

MarkedWord marked_argument(const MarkedText& line, bool lower) {
    auto [word, rest] = one_argument(line.text, lower);
    return {std::move(word), line.tail(rest)};
}

MarkedText MarkedText::substr(std::size_t from, std::size_t count) const {
    MarkedText out;
    if (from >= text.size()) return out;
    out.text = text.substr(from, count);
    // The count may run past the end; the marks are cut by the length of the resulting text, which
    // keeps the two equally long.
    out.inserted.assign(inserted.begin() + static_cast<long>(from),
                        inserted.begin() + static_cast<long>(from + out.text.size()));
    return out;
}

// Finds the closer of the bracket at pos. A character that opens nothing gives pos itself; npos
// means no closer, a pos past the end or too deep a nesting. What counts is the closer of the
// innermost open bracket: in "(a[)]b)" the parenthesis at 3 is passed over, the square bracket at
// 4 closes, and the result is 6.
std::size_t match_bracket(const MarkedText& marked, std::size_t pos) {
    const std::string& text = marked.text;
    if (pos >= text.size()) return std::string_view::npos;
    const char first = closer_of(text[pos]);
    if (!first) return pos;
    std::vector<char> expected{first};
    for (std::size_t i = pos + 1; i < text.size(); ++i) {
        const char c = text[i];
        if (marked.marked(i)) continue;
        if (c == '\\') {
            ++i;
            continue;
        }
        if (const char closer = closer_of(c)) {
            if (expected.size() >= 32) return std::string_view::npos;
            expected.push_back(closer);
        } else if (c == expected.back()) {
            expected.pop_back();
            if (expected.empty()) return i;
        }
    }
    return std::string_view::npos;
}

// Expands one line, ending at a newline or once the output reaches max_line_length. A bad code is
// reported and ends the expansion there, and the text built so far is returned.
MarkedText expand_mprog_vars(const MarkedText& in, MprogContext& ctx) {
    MarkedText out;
    const std::string& text = in.text;
    for (std::size_t i = 0; i < text.size() && text[i] != '\n' && out.text.size() < max_line_length; ++i) {
        const char c = text[i];
        // Text inserted by an earlier expansion is copied with its mark and not expanded a second
        // time.
        if (in.marked(i)) {
            out.append(std::string_view(&text[i], 1), true);
            continue;
        }
        if (c == '\\') {
            if (++i >= text.size()) break;
            out.append(std::string_view(&text[i], 1), false);
            continue;
        }
        if (c != '$') {
            out.append(std::string_view(&text[i], 1), false);
            continue;
        }
        if (i + 1 >= text.size() || in.marked(i + 1)) {
            prog_bug(*ctx.mob, "bad $var");
            break;
        }
        const char next = text[i + 1];
        if (closer_of(next)) {
            const std::size_t close = match_bracket(in, i + 1);
            // Without a closer, the dollar sign and the bracket are dropped and the rest is read
            // on: "$(abc" gives "abc".
            if (close == std::string::npos) {
                ++i;
                continue;
            }
            out.append(bracket_value(next, in.substr(i + 2, close - i - 2), ctx), true);
            i = close;
            continue;
        }
        bool number = false;
        char code = next;
        std::size_t used = 1;
        // In "$#n" the code is the letter after the sign and two characters are used; "$#" with no
        // letter after it goes to expand_code as # and is reported as bad.
        if (next == '#' && i + 2 < text.size() && std::isalpha(static_cast<unsigned char>(text[i + 2]))) {
            number = true;
            code = text[i + 2];
            used = 2;
        }
        std::string value;
        if (!expand_code(code, number, ctx, value)) {
            prog_bug(*ctx.mob, "bad $var");
            break;
        }
        out.append(value, true);
        i += used;
    }
    // The loop checks the length before it appends, so the last value can overshoot. Text and
    // marks are cut together to stay in step.
    if (out.text.size() > max_line_length) {
        out.text.resize(max_line_length);
        out.inserted.resize(max_line_length);
    }
    return out;
}

// Picks words of the text by a spec, counting from 1. For "give sword bob", 2 gives "sword", 2+
// gives "sword bob" and * the whole text. A word number past the end gives empty text; a malformed
// spec is also reported.
std::string get_num_args(std::string_view text, std::string_view spec) {
    if (text.empty()) return {};
    if (spec == "*") return std::string(text);
    if (spec.empty() || !std::isdigit(static_cast<unsigned char>(spec.front()))) {
        if (!spec.empty() && spec.front() == '-') {
            bug("get_num_args: bad variable (-ve number)");
            return {};
        }
        bug("get_num_args: bad variable (integer start of name)");
        return {};
    }
    const int first = atoi_sat(spec);
    std::size_t digits = 0;
    while (digits < spec.size() && std::isdigit(static_cast<unsigned char>(spec[digits]))) ++digits;
    const std::string_view tail = spec.substr(digits);
    if (first <= 0) {
        bug("get_num_args: bad variable (-ve number)");
        return {};
    }
    const std::vector<Word> words = words_of(text);
    const auto n = static_cast<std::size_t>(first);
    auto start_of = [&](std::size_t k) { return k <= words.size() ? words[k - 1].start : text.size(); };
    auto from_word = [&](std::size_t k) {
        return k <= words.size() ? std::string(text.substr(words[k - 1].start)) : std::string();
    };
    if (tail.empty()) return n <= words.size() ? words[n - 1].text : std::string();
    if (tail == "+") return from_word(n);
    if (tail.front() == '-' && tail.size() > 1 && is_number(tail.substr(1))) {
        const int last = atoi_sat(tail.substr(1));
        // In a range the last word is not included: 1-3 gives "give sword " with its trailing
        // space, 1-2 gives "give" and 2-2 nothing. A last number below the first counts as
        // open-ended, so 2-1 gives "sword bob".
        if (last < first) return from_word(n);
        if (last == first) return {};
        if (last == first + 1) return n <= words.size() ? words[n - 1].text : std::string();
        if (n > words.size()) return {};
        const std::size_t end = start_of(static_cast<std::size_t>(last));
        return std::string(text.substr(words[n - 1].start, end - words[n - 1].start));
    }
    bug("get_num_args: bad variable (integer start of name)");
    return {};
}

// Finds the parenthesis that opens a call. If it, or a character before it, was inserted by a
// code, there is no call, so a player's words cannot name a function to run.
std::size_t call_open(const MarkedText& call) {
    const std::size_t open = call.text.find('(');
    if (open == std::string::npos || call.any_marked(0, open + 1)) return std::string::npos;
    return open;
}

// Splits name(a, b) into the name, without its blanks, and four arguments, the unused ones empty.
// Arguments past the fourth are dropped, as is text after the closing parenthesis. Returns false
// when the call lacks its opening or closing parenthesis.
bool split_call(const MarkedText& call, FunctionCall& out) {
    out.name.clear();
    out.args.assign(4, {});
    const std::size_t open = call_open(call);
    if (open == std::string::npos) return false;
    for (char c : std::string_view(call.text).substr(0, open))
        if (c != ' ' && c != '\t') out.name += c;
    std::size_t i = open + 1;
    int depth = 0;
    std::size_t arg = 0;
    bool skipping = true;
    for (; i < call.text.size(); ++i) {
        const char c = call.text[i];
        if (skipping && (c == ' ' || c == '\t')) continue;
        skipping = false;
        if (!call.marked(i)) {
            if (c == '(' || c == '[' || c == '{') ++depth;
            // Brackets of the three kinds share one depth count. A comma or closing parenthesis
            // belongs to this call at depth 0 alone, so f(a[1,2], b) has two arguments, a[1,2] and
            // b.
            if ((c == ')' || c == ']' || c == '}') && depth > 0) {
                --depth;
            } else if (c == ')' && depth == 0) {
                break;
            } else if (c == ',' && depth == 0) {
                ++arg;
                skipping = true;
                continue;
            }
        }
        if (arg < 4 && out.args[arg].text.size() < max_line_length) out.args[arg].append(call.substr(i, 1));
    }
    if (i >= call.text.size()) return false;
    for (MarkedText& a : out.args)
        while (!a.text.empty() && (a.text.back() == ' ' || a.text.back() == '\t')) {
            a.text.pop_back();
            a.inserted.pop_back();
        }
    return true;
}

// Turns an argument into text by its form, tested in this order: quoted text loses its first and
// last characters, a call goes to strfunc, * is the whole trigger text, a leading digit picks
// trigger words, and the rest names a variable.
std::string string_arg(const MarkedText& given, MprogContext& ctx) {
    MarkedText arg = given;
    while (!arg.text.empty() && std::isspace(static_cast<unsigned char>(arg.text.back()))) {
        arg.text.pop_back();
        arg.inserted.pop_back();
    }
    const std::string& text = arg.text;
    // A name or a player's words that a code inserted are read as the
    // builder's own would be (unquoted, a variable's name), only never as a call.
    if (!text.empty() && text.front() == '"')
        return text.size() >= 2 ? text.substr(1, text.size() - 2) : std::string();
    const std::size_t open = text.find('('), close = text.find(')');
    if (open != std::string::npos && close != std::string::npos && !arg.marked(open) && !arg.marked(close))
        return strfunc(arg, ctx);
    if (text == "*") return get_mpvar(ctx, "trigger");
    if (!text.empty() && std::isdigit(static_cast<unsigned char>(text.front())))
        return get_num_args(get_mpvar(ctx, "trigger"), text);
    return get_mpvar(ctx, text);
}

// Expansion stops at the first empty argument, so in f(a,,c) the c is not expanded and its entry
// stays empty. The result has four entries, which lets callers index 0 to 3 unchecked.
std::vector<MarkedText> expand_call_args(const FunctionCall& call, MprogContext& ctx) {
    std::vector<MarkedText> args(4);
    for (std::size_t k = 0; k < 4 && !call.args[k].text.empty(); ++k)
        args[k] = expand_mprog_vars(call.args[k], ctx);
    return args;
}

std::string strfunc(const MarkedText& call, MprogContext& ctx) {
    Char& mob = *ctx.mob;
    if (call.text.empty()) {
        prog_bug(mob, "string func null function");
        return {};
    }
    FunctionCall fc;
    if (!split_call(call, fc)) {
        prog_bug(mob, "string func syntax error");
        return {};
    }
    // Arguments can hold further calls that come back here. When the nesting is refused, the
    // result is empty text.
    NestedCall nested;
    if (!nested.ok()) return {};
    Char* ch = nullptr;
    Obj* obj = nullptr;
    bool chosen = false;
    const MarkedText& first = fc.args[0];
    // A role code written by the builder picks the record itself, before expansion. Expanding $n
    // first would give a name, and the search below could then find someone else of that name.
    if (first.text.size() == 2 && first.text[0] == '$' && !first.any_marked(0, 2)) {
        const Role role = role_of(first.text[1], mob, ctx);
        if (!role.known) {
            prog_bug(mob, format("bad argument to '%s'", fc.name));
            return {};
        }
        chosen = true;
        ch = role.ch;
        obj = role.obj;
    }
    const std::vector<MarkedText> args = expand_call_args(fc, ctx);
    // A name may find both a character and an object. The character answers first, so name, short
    // and long come from it, while action, which the character branch lacks, comes from the
    // object.
    if (!chosen && !args[0].text.empty()) {
        ch = get_char_world(mob, args[0].text);
        obj = get_obj_here(mob, args[0].text);
    }
    const std::string name = lower_case(fc.name);
    if (ch) {
        if (name == "name") return std::string(ch->name.view());
        if (name == "short") return std::string(ch->short_descr.view());
        if (name == "long") return std::string(ch->long_descr.view());
        // Describes ch as a viewer sees it: the running mobile, unless a second argument names
        // another.
        if (name == "pers") {
            Char* viewer = &mob;
            if (!args[1].text.empty()) {
                viewer = get_char_world(mob, args[1].text);
                if (!viewer) {
                    prog_bug(mob, format("strfunc: 2nd argument to pers '%s' isn't right.", args[1].text));
                    return {};
                }
            }
            if (can_see(*viewer, *ch))
                return std::string(ch->short_descr.empty() ? ch->name.view() : ch->short_descr.view());
            return get_trust(*ch) >= immortal_trust ? "an immortal" : "someone";
        }
    }
    if (obj) {
        if (name == "name") return std::string(obj->name.view());
        if (name == "short") return std::string(obj->short_descr.view());
        if (name == "long") return std::string(obj->long_descr.view());
        if (name == "action") return std::string(obj->action_desc.view());
    }
    if (name == "table") {
        // A result of -99 from numfunc is taken as failure, so -99 cannot serve as a value here.
        const int value = numfunc(args[1], ctx);
        if (value == -99) {
            prog_bug(mob, format("strfunc: 2nd argument to table '%s' isn't a number.", args[1].text));
            return {};
        }
        const std::string table = lower_case(args[0].text);
        // Values are clamped to the table: a negative one reads the first entry and one too large
        // the last.
        if (table == "class") return std::string(class_table[std::clamp(value, 0, class_count - 1)].name);
        if (table == "race") return std::string(race_table[std::clamp(value, 0, race_count - 1)].name);
        if (table == "skill") {
            const int sn = std::clamp(value, 0, MAX_SKILL - 1);
            return std::string(skill_table[sn].name);
        }
        if (table == "spec") return std::string(spec_name(value));
        if (const FlagTableInfo* info = find_flag_table(table)) return flag_string(info->table, value);
        prog_bug(mob, format("strfunc: unknown table '%s'", args[0].text));
        return {};
    }
    // Also reached when the first argument found no record, or when the record has no such
    // property.
    prog_bug(mob, "strfunc: unknown function");
    return {};
}
