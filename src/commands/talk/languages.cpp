/*
 * Changes spoken text before it is shown. translate_speech works on one listener's copy: it either
 * rewrites phrases into a dialect, which every listener gets, or swaps letters by a key made from
 * the language's name, unless the listener knows that language. drunk_speech garbles letters and
 * digits at random without regard to who listens. Both change the text in place and leave a
 * non-player's words alone. do_speak stores the language in pcdata that translate_speech later
 * reads.
 */
#include "commands/talk/languages.h"

#include <array>
#include <cctype>
#include <span>

#include "base/format.h"
#include "base/random.h"
#include "base/text.h"
#include "world/output/send.h"
#include "world/records/char.h"
#include "world/rules/lookups.h"
#include "world/rules/stats.h"
#include "world/tables/flags.h"
#include "world/tables/races.h"

namespace {

// Replacements go in with their own case, whatever the case of the spoken letter, and an entry
// that is repeated is drawn more often. count is the number of filled slots; those after it are
// empty and must not be drawn.
struct DrunkLetter {
    int level;  // slurred only above this
    std::array<std::string_view, 11> replacements;
    int count;
};

// One row a letter, A to Z.
constexpr DrunkLetter drunk_table[] = {
    {3, {"a", "a", "a", "A", "aa", "ah", "Ah", "ao", "aw", "oa", "ahhhh"}, 11},
    {8, {"b", "b", "b", "B", "B", "vb"}, 6},
    {3, {"c", "c", "C", "ch", "sj", "zj"}, 6},
    {5, {"d", "d", "D"}, 3},
    {3, {"e", "e", "eh", "E"}, 4},
    {4, {"f", "f", "ff", "fff", "fFf", "F"}, 6},
    {8, {"g", "g", "G", "jeh"}, 4},
    {9, {"h", "h", "hh", "hhh", "Hhh", "HhH", "H"}, 7},
    {7, {"i", "i", "Iii", "ii", "iI", "Ii", "I"}, 7},
    {9, {"j", "j", "jj", "Jj", "jJ", "J"}, 6},
    {7, {"k", "k", "K", "kah"}, 4},
    {3, {"l", "l", "L"}, 3},
    {5, {"m", "m", "mm", "mmm", "mmmm", "mmmmm", "MmM", "mM", "M"}, 9},
    {6, {"n", "n", "nn", "Nn", "nnn", "nNn", "N"}, 7},
    {3, {"o", "o", "ooo", "ao", "aOoo", "Ooo", "ooOo"}, 7},
    {3, {"p", "p", "P"}, 3},
    {5, {"q", "q", "Q", "ku", "ququ", "kukeleku"}, 6},
    {4, {"r", "r", "R"}, 3},
    {2, {"s", "ss", "zzZzssZ", "ZSssS", "sSzzsss", "sSss"}, 6},
    {5, {"t", "t", "T"}, 3},
    {3, {"u", "u", "uh", "Uh", "Uhuhhuh", "uhU", "uhhu"}, 7},
    {4, {"v", "v", "V"}, 3},
    {4, {"w", "w", "W"}, 3},
    {5, {"x", "x", "X", "ks", "iks", "kz", "xz"}, 7},
    {3, {"y", "y", "Y"}, 3},
    {2, {"z", "z", "ZzzZz", "Zzz", "Zsszzsz", "szz", "sZZz", "ZSz", "zZ"}, 9},
};
// drunk_speech indexes the table by the letter's distance from 'a', so each letter needs its row,
// in order.
static_assert(std::size(drunk_table) == 26);

struct Dialect {
    std::string_view from;
    std::string_view to;
};

// The first matching row wins, so a longer phrase must stand before a shorter one that begins it:
// 'my name is' before 'my', 'childe' before 'child'.
constexpr Dialect bad_dialect[] = {
    {" ", " "},
    {"yes ", "yep "},
    {"no ", "naaho "},
    {"my name is", "i calls meself"},
    {"dont you", "doncha"},
    {"are not", "aint"},
    {"have", "'av"},
    {"my", "me"},
    {"hello", "oy"},
    {"hi ", "oy "},
    {"i am", "im"},
    {"it is", "tis"},
    {"the ", "da "},
    {" the", " da"},
    {"thank", "fank"},
    {"that", "dat"},
    {"with", "wiv"},
    {"they", "day"},
    {"this", "dis"},
    {"then", "den"},
    {"there", "ver"},
    {"their", "ver"},
    {"thing", "fing"},
    {"think", "fink"},
    {"was", "woz"},
    {"would", "wud"},
    {"what", "wot"},
    {"where", "weer"},
    {"when", "wen"},
    {"are", "is"},
    {"you", "ya"},
    {"your", "yer"},
    {"dead", "ded"},
    {"kill", "smack"},
    {"food", "nosh"},
    {"blood", "blud"},
    {"vampire", "sucker"},
    {"kindred", "suckers"},
    {"fire", "hot"},
    {"dwarf", "stunty"},
    {"dwarves", "stunties"},
    {"goblin", "gobbo"},
    {"death", "def"},
    {"immune", "mune"},
    {"immunit", "munit"},
    {"children", "nippers"},
    {"childe", "nipper"},
    {"child", "nipper"},
    {"tradition", "wassname"},
    {"generation", "batch"},
    {"founded", "made"},
    {"sired", "nipped"},
    {"sire", "dad"},
    {"lineage", "istory"},
    {"recognize", "dats"},
    {"recognise", "dats"},
    {"decapitate", "headchop"},
    {"decap", "chop"},
    {"recites", "sez"},
    {"recite", "sez"},
};
static_assert(std::size(bad_dialect) == 60);

constexpr Dialect archaic_dialect[] = {
    {" ", " "},
    {"yes", "verily"},
    {" no", " nay"},
    {"no ", "nay "},
    {" have", " hath"},
    {"hello", "hail"},
    {"hi ", "hail "},
    {" hi", " hail"},
    {"my ", "mine "},
    {" my", " mine"},
    {"are", "art"},
    {"yours", "thine"},
    {"your", "thy"},
    {"you", "thou"},
    {"evil", "base"},
    {"clothing", "garb"},
    {"clothes", "garb"},
    {"wear", "don"},
    {"tricked", "beguiled"},
    {"trick", "beguile"},
    {"i think", "methinks"},
    {"do ", "doth "},
    {" do", " doth"},
    {"it was", "'twas"},
    {"before", "ere"},
    {"will", "wilt"},
    {"perhaps", "perchance"},
    {"cool", "fantastic"},
    {"lucky", "fortuitous"},
};
static_assert(std::size(archaic_dialect) == 29);

// A replacement can be longer than what it replaces, so rewritten speech may outgrow the limit.
void cut_to_limit(std::string& text) {
    if (text.size() > speech_limit) text.resize(speech_limit);
}

// Tries the rows at each position, inside words too, and goes on behind the matched part without
// rereading the replacement: with bad_dialect 'nothing' becomes 'nofing'. A row's from must not be
// empty, or pos would stand still.
std::string rewrite_dialect(std::string_view text, std::span<const Dialect> table) {
    std::string out;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::string_view here = text.substr(pos);
        const Dialect* match = nullptr;
        for (const Dialect& row : table)
            if (!str_prefix(row.from, here)) {
                match = &row;
                break;
            }
        if (match) {
            out += match->to;
            pos += match->from.size();
        } else {
            out += text[pos++];
        }
    }
    return out;
}

char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// The word's own letters first, then the rest of the alphabet backwards.
std::string substitution_key(std::string_view word) {
    // For the word 'Elf' the key begins 'elfzyx' and ends 'gdcba', so a becomes e, b becomes l and
    // c becomes f. Letters repeated in the word stay repeated; the key can thus be longer than 26
    // but not shorter, which keeps the lookups in scramble in range.
    std::string key;
    for (char c : word) key += word.find(lower(c)) != std::string_view::npos ? c : lower(c);
    for (char c = 'z'; c >= 'a'; --c)
        if (key.find(c) == std::string::npos) key += c;
    return key;
}

void scramble(std::string& text, std::string_view word) {
    const std::string key = substitution_key(word);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '&') {
            // The character after '&' belongs to a colour code and is skipped, since swapping it
            // would change the code.
            ++i;
        } else if (c >= 'a' && c <= 'z') {
            text[i] = key[c - 'a'];
        } else if (c >= 'A' && c <= 'Z') {
            // 32 is the ASCII distance from a small letter to its capital: with the key of 'Elf',
            // 'Cab' becomes 'Fel'.
            text[i] = static_cast<char>(key[c - 'A'] - 32);
        }
    }
}

std::string_view language_word(int language) {
    for (const FlagEntry& row : language_table)
        if (*row.name && row.value == language) return row.name;
    return {};
}

int language_skill(int language) {
    const std::string_view word = language_word(language);
    // Callers take 0 or less as no skill, so -1 must be tested for before it is used as an index.
    if (word.empty() || language == LANG_COMMON) return -1;
    return skill_lookup_exact(lower_case(word) + " language");
}

}  // namespace

bool knows_language(Char& ch, int language) {
    if ((race_info(ch.race).languages & language) != 0 || ch.level >= 250) return true;
    if (ch.is_npc()) return false;
    const int sn = language_skill(language);
    if (sn <= 0) return false;
    // Nothing is remembered between calls: get_success is asked again for each line heard.
    return get_success(ch, sn, 100) != 0;
}

std::optional<std::string_view> translate_speech(Char& speaker, Char& listener, std::string& text) {
    // An empty result tells the caller that the text is untouched and that there is no language to
    // name.
    if (speaker.is_npc() || !speaker.pcdata) return std::nullopt;
    const int language = speaker.pcdata->language;
    if (language == LANG_COMMON) return std::nullopt;  // most speech: no walk of the languages
    const std::string_view word = language_word(language);
    if (word.empty()) return std::nullopt;
    if (language == LANG_BAD || language == LANG_ARCHAIC) {
        text = rewrite_dialect(text, language == LANG_BAD ? std::span<const Dialect>(bad_dialect)
                                                          : std::span<const Dialect>(archaic_dialect));
        cut_to_limit(text);
    } else if (!knows_language(listener, language)) {
        scramble(text, word);
    }
    // Returned even when the listener understood, so the caller can still name the language. An
    // unknown language was scrambled without changing the length, so only the dialects need the
    // cut.
    return word;
}

void drunk_speech(std::string& text, const Char& ch) {
    if (ch.is_npc() || !ch.pcdata) return;
    // The division drops the remainder: 2 gives level 0 and leaves the text alone, while 3 gives
    // level 1, where only digits change. The first letters to slur are s and z, at level 3, so
    // from 9 on.
    const int level = ch.pcdata->drunk / 3;
    if (level <= 0) return;
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (std::isalpha(static_cast<unsigned char>(c))) {
            const DrunkLetter& row = drunk_table[lower(c) - 'a'];
            if (row.level < level)
                out += row.replacements[static_cast<std::size_t>(number_range(0, row.count - 1))];
            else
                out += c;
        } else if (c >= '0' && c <= '9') {
            out += static_cast<char>('0' + number_range(0, 9));
        } else {
            out += c;
            // Copies the character after '&' as it is, so that colour codes survive the slurring.
            if (c == '&' && i + 1 < text.size()) out += text[++i];
        }
    }
    text = std::move(out);
    cut_to_limit(text);
}

void do_speak(Char& ch, std::string_view argument) {
    if (ch.is_npc() || !ch.pcdata) return;
    const std::string word = Args{argument}.word();
    const int race_languages = race_info(ch.race).languages;
    if (word.empty()) {
        std::string shown = "&gYour race can speak the following languages:\n\r    &yCommon";
        // Counts visible columns: four spaces and the six letters of Common, without the colour
        // codes. A wrapped line starts with three spaces, hence the 3 below.
        int column = 10;
        for (const FlagEntry& row : language_table) {
            if (!*row.name || row.value == LANG_COMMON) continue;
            const int sn = language_skill(row.value);
            // The test of sn comes first so that the skill array is not read at -1. A learned
            // skill above 0 is enough to be listed, whereas choosing the language goes through
            // knows_language.
            if ((race_languages & row.value) == 0 && (sn <= 0 || ch.pcdata->skill[sn] <= 0)) continue;
            shown += format(" %s", row.name);
            column += static_cast<int>(std::string_view(row.name).size()) + 1;
            if (column > 75) {
                shown += "&n\n\r   &y";
                column = 3;
            }
        }
        shown += "&n\n\r";
        return send_to_char(shown, ch);
    }
    const FlagEntry* chosen = nullptr;
    for (const FlagEntry& row : language_table)
        if (*row.name && !str_cmp(word, row.name)) {
            chosen = &row;
            break;
        }
    if (!chosen) return send_to_char("That isn't a language.\n\r", ch);
    // Common is allowed by name, because language_skill gives it no skill and knows_language would
    // refuse it to a low-level character whose race lacks the flag.
    if (ch.level > 249 || chosen->value == LANG_COMMON || knows_language(ch, chosen->value)) {
        ch.pcdata->language = chosen->value;
        return ch_printf(ch, "You will now speak %s.\n\r", chosen->name);
    }
    send_to_char("You can't speak that yet.\n\r", ch);
}
