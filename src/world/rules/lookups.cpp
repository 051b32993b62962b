/*
 * Turns typed words and numbers into table indexes, flag values, planes and amounts, and writes
 * amounts and mob programs out as text. Failure is reported in different ways, as NO_FLAG, -1,
 * null or an empty optional, so a caller must test for the right one. named_flag_value serves
 * tables known by name: special_lookup answers for a few, the flag tables for the rest.
 * create_money builds its coins through create_object and then overrides their value and, for a
 * pile, the descriptions.
 */
#include "world/rules/lookups.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "base/format.h"
#include "base/log.h"
#include "base/text.h"
#include "world/records/event.h"
#include "world/records/world.h"
#include "world/rules/events.h"
#include "world/rules/instances.h"
#include "world/tables/flag_lookup.h"
#include "world/tables/liquids.h"
#include "world/tables/races.h"
#include "world/tables/skills.h"
#include "world/vnums.h"

namespace {

bool is_digits(std::string_view text) {
    // An empty text fails, which is why parse_big_amount refuses ".5k" and "1.k".
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// Digits as a wide number, or -1 when they do not fit comfortably.
long long digits_value(std::string_view digits) {
    long long value = 0;
    for (char c : digits) {
        // Checked before multiplying, so the value never overflows; up to eighteen digits always
        // fit.
        if (value > (LLONG_MAX - 9) / 10) return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

long long suffix_multiplier(char suffix) {
    switch (suffix) {
        case 'k':
        case 'K': return 1000LL;
        case 'm':
        case 'M': return 1000000LL;
        case 'b':
        case 'B': return 1000000000LL;
        case 't':
        case 'T': return 1000000000000LL;
        // Zero means there is no suffix, so the caller must not multiply by it.
        default: return 0;
    }
}

// How a pile of coins is spoken of, by the most it holds.
struct PileWord {
    int most;
    const char* words;
};
// Rows must stay in rising order, because the first one that holds the amount wins: 10 is "few",
// 11 a "small pile of".
constexpr PileWord pile_words[] = {
    {10, "few"},         {50, "small pile of"},        {100, "pile of"},          {1000, "large pile of"},
    {10000, "bunch of"}, {50000, "whopping mound of"}, {10000000, "mountain of"},
};

const char* pile_word(int amount) {
    for (const PileWord& row : pile_words)
        if (amount <= row.most) return row.words;
    return "pitiful few million";
}

// The tables that have lookups of their own rather than word rows.
bool special_lookup(std::string_view table_name, std::string_view text, int& value) {
    // The result says only whether the table is one of these; a word that is not found still
    // returns true, with the lookup's own answer in value.
    if (!str_cmp(table_name, "skill")) {
        value = skill_lookup(text);
    } else if (!str_cmp(table_name, "race")) {
        value = race_lookup(text);
    } else if (!str_cmp(table_name, "liquid")) {
        value = liquid_lookup(text);
    } else if (!str_cmp(table_name, "event")) {
        const EventType* type = event_type_entry(text);
        value = type ? static_cast<int>(type - event_table) : NO_FLAG;
    } else {
        return false;
    }
    return true;
}

}  // namespace

int named_flag_value(std::string_view table_name, std::string_view text) {
    std::uint64_t bits = 0;
    return named_flag_value(table_name, text, bits);
}

int named_flag_value(std::string_view table_name, std::string_view text, std::uint64_t& bits) {
    if (int value = 0; special_lookup(table_name, text, value)) return value;
    const FlagTableInfo* info = flag_table_info(table_name);
    if (!info || info->table.empty()) return NO_FLAG;
    return flag_value(info->table, text, bits);
}

int event_lookup(std::string_view name) {
    const EventType* type = event_type_entry(name);
    return type ? static_cast<int>(type - event_table) : -1;
}

const EventType* event_type_entry(std::string_view name) {
    // The walk knows no length: a row with an empty name ends the table and must stay last.
    for (const EventType* type = event_table; *type->name; ++type)
        if (!str_cmp(name, type->name)) return type;
    return nullptr;
}

Obj& create_money(int amount) {
    if (amount <= 0) {
        bug("Create_money: zero or negative money %d.", amount);
        // A bad amount still yields a coin, since the caller gets a reference and cannot be given
        // null.
        amount = 1;
    }
    if (amount == 1) {
        Obj& coin = create_object(get_obj_index(vnum::money_one), 0);
        coin.value[0] = amount;
        return coin;
    }
    Obj& pile = create_object(get_obj_index(vnum::money_some), 0);
    const std::string short_descr = format("a %s gold coins", pile_word(amount));
    pile.short_descr = short_descr;
    pile.long_descr = "A" + short_descr.substr(1) + " sits gleaming on the ground.";
    // Set after create_object, whose adjustments may have changed the value.
    pile.value[0] = amount;
    return pile;
}

// Each word of the text must begin some word of the list, in any order: "gua cit" fits "city
// guard", "gua dog" does not. A text without words matches everything.
bool is_name(std::string_view text, std::string_view names) {
    for (Args words{text}; !words.empty();) {
        const std::string word = words.word();
        if (word.empty()) continue;
        bool found = false;
        for (Args candidates{names}; !candidates.empty() && !found;)
            found = !str_prefix(word, candidates.word());
        if (!found) return false;
    }
    return true;
}

int skill_lookup_exact(std::string_view name) {
    for (int sn = 0; sn < MAX_SKILL; ++sn)
        if (!str_cmp(name, skill_table[sn].name)) return sn;
    return -1;
}

Plane* plane_lookup(std::string_view name) {
    Plane* by_prefix = nullptr;
    for (Plane& plane : plane_list) {
        // A full match wins even when an earlier plane matched by prefix, so the walk does not
        // stop at by_prefix.
        if (!str_cmp(name, plane.name)) return &plane;
        if (!by_prefix && !str_prefix(name, plane.name)) by_prefix = &plane;
    }
    return by_prefix;
}

// 4999 stays "4999", as the remaining 4 earns no period; 5000 becomes "5.000" and then "5.00K";
// 1234567 becomes "1234.567" and then "1234K".
std::string format_big_number(int n) {
    const bool negative = n < 0;
    // Negating in the unsigned type keeps the lowest int from overflowing.
    unsigned long long rest =
        negative ? 0ull - static_cast<unsigned long long>(n) : static_cast<unsigned long long>(n);
    // Written from the right: digits, with a period before every group of
    // three whose remaining value is still 5 or more.
    std::string reversed;
    int groups = 0;
    int digits = 0;
    do {
        reversed += static_cast<char>('0' + rest % 10);
        rest /= 10;
        if (++digits % 3 == 0 && rest >= 5) {
            reversed += '.';
            ++groups;
        }
    } while (rest);
    std::string text(reversed.rbegin(), reversed.rend());
    while (text.size() > 1 && (text.front() == '0' || text.front() == '.')) text.erase(0, 1);
    if (groups > 0) {
        text.resize(std::min<std::size_t>(text.size(), 4));
        // The cut to four characters may end on the period: "999.999" becomes "999." and is shown
        // as "999K".
        if (text.back() == '.') text.pop_back();
        text += "KMBT"[std::min(groups, 4) - 1];
    }
    return negative ? "-" + text : text;
}

std::optional<long long> parse_big_amount(std::string_view text) {
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    const bool negative = !text.empty() && text.front() == '-';
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
    const long long multiplier = text.size() >= 2 ? suffix_multiplier(text.back()) : 0;
    if (multiplier) text.remove_suffix(1);

    const std::size_t period = text.find('.');
    const std::string_view whole_text = text.substr(0, period);
    const std::string_view fraction_text = period == std::string_view::npos ? "" : text.substr(period + 1);
    if (!is_digits(whole_text)) return std::nullopt;
    // A fraction is accepted only with a suffix, so "1.5" alone is refused.
    if (period != std::string_view::npos && (!multiplier || !is_digits(fraction_text))) return std::nullopt;

    // Far beyond any purse, and far from the edge of the wide type.
    constexpr __int128 cap = 1000000000000000000LL;
    __int128 whole = 0;
    // Capping at each digit lets a text of any length through without overflow; even the cap times
    // a trillion fits in 128 bits.
    for (char c : whole_text) whole = std::min(cap, whole * 10 + (c - '0'));
    // Digits beyond the eighteenth are worth less than a unit of any multiplier.
    const std::string_view fraction_digits = fraction_text.substr(0, 18);
    __int128 power = 1;
    for (std::size_t i = 0; i < fraction_digits.size(); ++i) power *= 10;
    // For "1.5k" this is 5 * 1000 / 10 = 500, which joins 1 * 1000 for 1500; anything below a
    // whole unit is cut off.
    const __int128 fraction = fraction_digits.empty()
                                  ? 0
                                  : digits_value(fraction_digits) * static_cast<__int128>(multiplier) / power;
    const __int128 total = std::min(cap, whole * std::max(multiplier, 1LL) + fraction);
    return static_cast<long long>(negative ? -total : total);
}

// -1 marks both bad text and amounts beyond an int, and a typed "-1" gives it too;
// parse_big_amount keeps them apart.
int parse_big_number(std::string_view text) {
    const std::optional<long long> amount = parse_big_amount(text);
    if (!amount || *amount > INT_MAX || *amount < -INT_MAX) return -1;
    return static_cast<int>(*amount);
}

void show_mpvars(std::string& out, const MudProgList& programs, std::string_view selector,
                 const MpVarList& variables) {
    // An empty selector shows the programs with their bodies and the variables, a number shows
    // that one program with its body, counted from 0, and any other text lists the headings and
    // the variables.
    const bool all = selector.empty();
    const bool one = !all && is_number(selector);
    const int wanted = one ? atoi_sat(selector) : -1;
    bool found = false;
    int index = 0;
    for (const MudProg& prog : programs) {
        if (!one || index == wanted) {
            found = true;
            format_to(out, "[%3d] %-20s", index, flag_string(mudprogs_table, prog.type));
            format_to(out, "arg-[%s]\n\r", prog.args);
            if (all || one) format_to(out, "%s\n\r", prog.comlist);
        }
        ++index;
    }
    if (one && !found) {
        // Replaces whatever out held before instead of adding to it.
        out = "No such Program found.\n\r";
        return;
    }
    if (!one && !variables.empty()) {
        out += "Variables:\n\r";
        for (const MpVar& var : variables) format_to(out, "%s = %s\n\r", var.name, var.value);
    }
}
