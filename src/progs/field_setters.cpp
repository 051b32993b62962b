/*
 * Changes fields of characters and objects from the text arguments of a program's commands.
 * do_mpmset and do_mposet split the argument into target, field and value, find the target, and
 * let parse_lookup_value read the value as a number, a lookup such as slookup(...), or a big
 * number. Multiclass, clan and clan rank go through change_ functions that log nothing and return
 * an outcome, which set_player_text turns into a message for the program. Those functions and the
 * word parsers are also usable by other callers.
 */
#include "progs/field_setters.h"

#include <algorithm>
#include <cstdint>

#include "base/arith.h"
#include "base/log.h"
#include "base/text.h"
#include "progs/triggers.h"
#include "world/records/char.h"
#include "world/records/clan.h"
#include "world/records/object.h"
#include "world/records/quest.h"
#include "world/rules/carrying.h"
#include "world/rules/events.h"
#include "world/rules/finders.h"
#include "world/rules/lookups.h"
#include "world/rules/planes.h"
#include "world/rules/stats.h"
#include "world/tables/classes.h"
#include "world/tables/flag_lookup.h"
#include "world/tables/races.h"
#include "world/tables/skills.h"
#include "world/upcalls.h"

namespace {

// Positions count from 0, so the first day or month name gives 0; no match gives an empty result.
template <typename Names>
std::optional<int> index_of_name(const Names& names, std::string_view name) {
    for (std::size_t i = 0; i < names.size(); ++i)
        if (!str_cmp(names[i], name)) return static_cast<int>(i);
    return std::nullopt;
}

// Lookups signal failure in different ways: 0 for spec_lookup, -1 for skill_lookup and
// race_lookup, NO_FLAG for flag_value. The caller names the code, and it becomes an empty optional
// that cannot be mistaken for a number.
std::optional<int> known(int value, int failure) {
    return value == failure ? std::nullopt : std::optional<int>(value);
}

// Resolves the name(argument) form. The fixed names are tried before the flag tables, so a table
// whose keyword equals one of them would not be reached. An unknown name and a failed lookup both
// come back empty.
std::optional<int> named_lookup(std::string_view name, std::string_view argument) {
    if (!str_cmp(name, "strlen")) return static_cast<int>(std::min<std::size_t>(argument.size(), INT32_MAX));
    if (!str_cmp(name, "speclookup")) return known(spec_lookup(argument), 0);
    if (!str_cmp(name, "slookup")) return known(skill_lookup(argument), -1);
    if (!str_cmp(name, "race")) return known(race_lookup(argument), -1);
    if (!str_cmp(name, "day")) return index_of_name(day_names, argument);
    if (!str_cmp(name, "month")) return index_of_name(month_names, argument);
    for (const FlagTableInfo& info : flag_table_list)
        if (!info.table.empty() && !str_cmp(name, info.keyword))
            return known(flag_value(info.table, argument), NO_FLAG);
    return std::nullopt;
}

// A number field of a character, set by a program without checks.
struct CharNumber {
    std::string_view word;
    // Each row fills just one of the two pointers: `field` for a number on the character itself,
    // `pc_field` for one in the player data, which a target may lack.
    int Char::*field;
    int PcData::*pc_field;
    // The program's number is multiplied by `scale` before it is raised to `low`, so `low` is in
    // stored units.
    int scale;
    int low = INT32_MIN;
};

// Thirst, full and drunk are stored in tenths: a program that sets thirst to 5 stores 50. Gold and
// maxmove stop at 0 and maxhp at 1, while hp and move may go negative.
constexpr CharNumber char_numbers[] = {
    {"gold", &Char::gold, nullptr, 1, 0},       {"hp", &Char::hp, nullptr, 1},
    {"maxhp", &Char::maxhp, nullptr, 1, 1},     {"move", &Char::move, nullptr, 1},
    {"maxmove", &Char::maxmove, nullptr, 1, 0}, {"practice", &Char::practice, nullptr, 1},
    {"str", nullptr, &PcData::strength, 1},     {"int", nullptr, &PcData::intelligence, 1},
    {"wis", nullptr, &PcData::wisdom, 1},       {"dex", nullptr, &PcData::dexterity, 1},
    {"con", nullptr, &PcData::constitution, 1}, {"thirst", nullptr, &PcData::thirst, 10},
    {"full", nullptr, &PcData::full, 10},       {"drunk", nullptr, &PcData::drunk, 10},
};

// What the program's mset reports for each refusal of the shared setters.
std::string_view multiclass_refusal(MulticlassChange change) {
    switch (change) {
        case MulticlassChange::not_clearable: return "mset multi clear: bad args";
        case MulticlassChange::cannot_aspire: return "mset multi aspire: bad args";
        case MulticlassChange::beyond_adept: return "mset multi adept: bad args";
        case MulticlassChange::bad_action: return "mset multi: bad args";
        default: return {};
    }
}

// Tells whether the clan has room for a rank; `set` means no objection. The hero limit uses whole
// division: with 10 members 10/3 is 3, so a third hero is let in and a fourth refused, and with
// fewer than 3 members the limit is 0. Ranks 1 and 2 are not limited here.
RankChange rank_refusal(const Clan& clan, int rank) {
    if (rank == 3 && clan.heroes >= clan.members / 3) return RankChange::too_many_heroes;
    if (rank == 4 && clan.members < 10) return RankChange::too_few_members;
    if (rank == 5 && !clan.overlord.empty()) return RankChange::has_leader;
    return RankChange::set;
}

// An empty text means there is nothing to report, which covers the successful outcomes.
// out_of_range is also empty here, because its message needs the number and set_player_text writes
// it.
std::string_view clanrank_refusal(RankChange change) {
    switch (change) {
        case RankChange::not_in_clan: return "mset clanrank: vict not in clan.";
        case RankChange::too_many_heroes: return "mset clanrank: too many heroes.";
        case RankChange::too_few_members: return "mset clanrank: too many cheiftans.";
        case RankChange::has_leader: return "mest clanrank: already an overlord.";
        default: return {};
    }
}

// The player fields of the program's mset that need more than a number.
bool set_player_text(Char& mob, Char& victim, std::string_view field, std::string_view value,
                     std::optional<int> number) {
    // Without a quest the number is dropped silently; only an unreadable number is reported.
    if (field == "qscore" || field == "qtime") {
        if (!number) return prog_bug(mob, format("mset: bad number %s.", value)), true;
        if (Quest* quest = victim.pcdata->quest) (field == "qscore" ? quest->score : quest->time) = *number;
    } else if (field == "multi") {
        // A bad class is reported apart from the other refusals because its message quotes the
        // word given.
        const MulticlassChange change = change_multiclass(victim, value);
        if (change == MulticlassChange::bad_class)
            prog_bug(mob, format("mset multi: bad class name %s", Args{value}.word()));
        else if (const std::string_view refusal = multiclass_refusal(change); !refusal.empty())
            prog_bug(mob, refusal);
    } else if (field == "clan") {
        if (change_clan(victim, value) == ClanChange::no_such_clan)
            prog_bug(mob, "mset clan: non-existant clan.");
    } else if (field == "religion") {
        Religion* religion = religion_lookup(value);
        if (!religion) return prog_bug(mob, "mset religion: invalid religion."), true;
        victim.pcdata->religion = religion;
    } else if (field == "clanrank") {
        if (!number) return prog_bug(mob, format("mset: bad number %s.", value)), true;
        // Setting the rank already held returns `unchanged` before any limit is tested, so the
        // limits are tested again here. An overlord set to rank 5 again is thus reported as
        // has_leader. The clan pointer is valid at that point, as `unchanged` is only returned for
        // a clan member.
        RankChange change = change_clanrank(victim, *number);
        // A program's refusals of a full rank come before its test of the rank already held.
        if (change == RankChange::unchanged) change = rank_refusal(*victim.pcdata->clan, *number);
        if (change == RankChange::out_of_range)
            prog_bug(mob, format("mset clanrank: bad clan rank %d.", *number));
        else if (const std::string_view refusal = clanrank_refusal(change); !refusal.empty())
            prog_bug(mob, refusal);
    } else {
        // False means the field is not one of these and do_mpmset should go on looking. True means
        // it was dealt with, even if the value was refused and reported.
        return false;
    }
    return true;
}

}  // namespace

// Tries a plain number, then a lookup, then a big number. In "slookup(fireball)" the name is
// "slookup" and the argument "fireball".
std::optional<int> parse_lookup_value(std::string_view text) {
    if (is_number(text)) return atoi_sat(text);
    if (const std::size_t open = text.find('('); open != std::string_view::npos) {
        std::string_view name = text.substr(0, open);
        while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
        // The argument ends at the first ')', so lookups do not nest, and what follows the bracket
        // is ignored. Without a ')' there is no value.
        const std::size_t close = text.find(')', open);
        if (close == std::string_view::npos) return std::nullopt;
        return named_lookup(name, text.substr(open + 1, close - open - 1));
    }
    // A result of -1 from parse_big_number counts as failure.
    return known(parse_big_number(text), -1);
}

// Splits a field word into prefix and sphere: "manafire" with prefix "mana" leaves "fire", which
// is 2. The bare prefix gives -1. The order of `words` sets the slot numbers in the mana, maxmana
// and magic arrays, and there must be a word for each sphere up to sphere_count.
int field_sphere(std::string_view field, std::string_view prefix) {
    static constexpr std::string_view words[] = {"air", "earth", "fire", "spirit", "water"};
    if (!field.starts_with(prefix)) return -1;
    const std::string rest = trim_blanks(field.substr(prefix.size()));
    for (int i = 0; i < sphere_count; ++i)
        if (!str_cmp(rest, words[i])) return i;
    return -1;
}

// Accepts a number from 0 to count - 1 or either of a class's two names, and gives -1 for anything
// else. `count` limits the search to the leading rows of class_table and must not exceed its size.
int class_by_word(std::string_view text, int count) {
    if (is_number(text)) {
        const int n = atoi_sat(text);
        return n >= 0 && n < count ? n : -1;
    }
    for (int i = 0; i < count; ++i) {
        const ClassInfo& row = class_table[static_cast<std::size_t>(i)];
        if (!str_cmp(text, row.who_name) || !str_cmp(text, row.name)) return i;
    }
    return -1;
}

// A number from 0 to 2 wins; any other number falls through to the words and normally ends as -1.
int sex_by_word(std::optional<int> value, std::string_view text) {
    if (value && *value >= 0 && *value <= 2) return *value;
    if (!str_cmp(text, "male")) return SEX_MALE;
    if (!str_cmp(text, "female")) return SEX_FEMALE;
    if (!str_cmp(text, "neuter")) return SEX_NEUTRAL;
    return -1;
}

const std::array<AttributeField, 5> attribute_fields = {{
    {"str", &PcData::strength, ATTR_STR, "Strength"},
    {"int", &PcData::intelligence, ATTR_INT, "Intelligence"},
    {"wis", &PcData::wisdom, ATTR_WIS, "Wisdom"},
    {"dex", &PcData::dexterity, ATTR_DEX, "Dexterity"},
    {"con", &PcData::constitution, ATTR_CON, "Constitution"},
}};

// The pointer leads into the static table, so it stays valid and the caller must not free it. No
// match gives nullptr.
const AttributeField* attribute_field(std::string_view word) {
    for (const AttributeField& row : attribute_fields)
        if (!str_cmp(word, row.word)) return &row;
    return nullptr;
}

// Expects a player with pcdata. The text is either "all clear" or a class name followed by clear,
// aspire or adept. Every refusal returns before anything is written.
MulticlassChange change_multiclass(Char& player, std::string_view text) {
    PcData& pc = *player.pcdata;
    // Tested on the whole text first, or "all" would be taken for a class name and refused.
    if (!str_cmp(trim_blanks(text), "all clear")) {
        // The first class is looked up before the slots are wiped; a negative result leaves
        // class_index alone.
        if (const int first = get_first_class(player); first >= 0) player.class_index = first;
        pc.multiclass.fill(MULTI_NONE);
        return MulticlassChange::all_cleared;
    }
    Args args{text};
    const std::string word = args.word();
    // Numbers are turned away here although class_by_word takes them, so a class must be given by
    // name, and only a base class will do.
    const int base = is_number(word) ? -1 : class_by_word(word, base_class_count);
    if (base < 0) return MulticlassChange::bad_class;
    int& state = pc.multiclass[static_cast<std::size_t>(base)];
    const std::string action = trim_blanks(args.rest());
    if (!str_cmp(action, "clear")) {
        // Relies on the numeric order of the MULTI_ states: from MULTI_SECOND upwards a slot can
        // be neither cleared nor set to adept by name, only wiped by "all clear".
        if (state >= MULTI_SECOND) return MulticlassChange::not_clearable;
        state = MULTI_NONE;
        player.sublevel = 0;
        return MulticlassChange::cleared;
    }
    if (!str_cmp(action, "aspire")) {
        // Refused while get_aspire_class finds a class already aspired to, whichever class is
        // named now.
        if (get_aspire_class(player) >= 0) return MulticlassChange::cannot_aspire;
        state = MULTI_ASPIRING;
        return MulticlassChange::aspiring;
    }
    if (!str_cmp(action, "adept")) {
        if (state >= MULTI_SECOND) return MulticlassChange::beyond_adept;
        state = MULTI_ADEPT;
        return MulticlassChange::adept;
    }
    return MulticlassChange::bad_action;
}

// The new clan is looked up before the old one is left, so an unknown name costs the player
// nothing. Naming the present clan keeps the rank; joining another always starts at rank 2.
ClanChange change_clan(Char& player, std::string_view name) {
    if (!str_cmp(trim_blanks(name), "none")) {
        remove_from_clan(player);
        return ClanChange::left;
    }
    Clan* clan = clan_lookup(name);
    if (!clan) return ClanChange::no_such_clan;
    if (clan == player.pcdata->clan) return ClanChange::unchanged;
    remove_from_clan(player);
    set_clan_rank(player, *clan, 2);
    return ClanChange::joined;
}

// A rank below 1 takes the player out of the clan, and 1 to 5 are the ranks that can be held. The
// tests run in a fixed order, and set_player_text depends on `unchanged` coming before the limits.
RankChange change_clanrank(Char& player, int rank) {
    PcData& pc = *player.pcdata;
    if (!pc.clan) return RankChange::not_in_clan;
    if (rank < 1) {
        remove_from_clan(player);
        return RankChange::left;
    }
    if (rank > 5) return RankChange::out_of_range;
    if (rank == pc.clanrank) return RankChange::unchanged;
    // Held by reference before the player is removed, because the clan is still needed afterwards
    // to set the new rank.
    Clan& clan = *pc.clan;
    // The limits are checked while the player still belongs to the clan, so a refusal leaves
    // membership and rank untouched.
    if (const RankChange refusal = rank_refusal(clan, rank); refusal != RankChange::set) return refusal;
    remove_from_clan(player);
    set_clan_rank(player, clan, rank);
    return RankChange::set;
}

// Tries the field against the number table, then the sphere prefixes, then the player-only fields,
// and last the fields open to any character. The first match settles it, and a field that matches
// nowhere is reported as unknown.
void do_mpmset(Char& mob, std::string_view argument) {
    Args args(argument);
    const std::string who = args.word();
    const std::string field = args.word();
    const std::string value = trim_blanks(args.rest());
    Char* victim = who.empty() ? nullptr : get_char_world(mob, who);
    if (!victim) return prog_bug(mob, format("mset: non-existant character %s.", who));
    // Parsed once for all fields, text fields included, so a failure is not reported yet; each
    // field that needs a number checks it itself.
    const std::optional<int> number = parse_lookup_value(value);
    auto bad_number = [&] { prog_bug(mob, format("mset: bad number %s.", value)); };

    for (const CharNumber& row : char_numbers) {
        if (field != row.word) continue;
        // A player number on a target without player data is reported as an unknown field,
        // whatever the value.
        if (row.pc_field && !victim->pcdata) return prog_bug(mob, format("mset: unknown field %s.", field));
        if (!number) return bad_number();
        const int stored = std::max(mul_sat(*number, row.scale), row.low);
        if (row.field)
            victim->*row.field = stored;
        else
            victim->pcdata->*row.pc_field = stored;
        return;
    }
    auto sphere_field = [&](std::string_view prefix, std::array<int, sphere_count>& slots,
                            std::string_view refusal) {
        // The sphere is checked before the number, so when both are bad only the sphere is
        // reported.
        const int sphere = field_sphere(field, prefix);
        if (sphere < 0) return prog_bug(mob, refusal);
        if (!number) return bad_number();
        slots[static_cast<std::size_t>(sphere)] = *number;
    };
    if (field.starts_with("maxmana"))
        return sphere_field("maxmana", victim->maxmana, "mset: bad magic sphere.");
    if (field.starts_with("mana")) return sphere_field("mana", victim->mana, "mset: bad magic sphere.");
    if (field.starts_with("magic") && victim->pcdata)
        return sphere_field("magic", victim->pcdata->magic, "mset magic: bad magic sphere.");
    if (victim->pcdata && !victim->is_npc() && set_player_text(mob, *victim, field, value, number)) return;

    // A polymorphed body keeps its sex and race until the spell ends.
    const bool polymorphed = victim->affected_by.has(AFF_POLYMORPH);
    if (field == "title") {
        set_title(*victim, value);
    } else if (field == "short") {
        victim->short_descr = value;
    } else if (field == "long") {
        victim->long_descr = value + "\n\r";
    } else if (field == "class") {
        const int c = class_by_word(value);
        if (c < 0) return prog_bug(mob, "mset: invalid class.");
        // Only class_index changes; the multiclass slots keep their states.
        victim->class_index = c;
    } else if (field == "sex") {
        const int sex = sex_by_word(number, value);
        if (sex < 0) return prog_bug(mob, "mset: invalid sex.");
        // A bad sex or race is reported even for a polymorphed body; a good one is then dropped
        // without a message.
        if (!polymorphed) victim->sex = static_cast<Sex>(sex);
    } else if (field == "race") {
        // An empty value is refused here and never reaches race_lookup.
        const int race = value.empty() ? -1 : race_lookup(value);
        if (race < 0) return prog_bug(mob, "mset: invalid race.");
        if (!polymorphed) victim->race = race;
    } else if (field == "sublevel") {
        if (!number) return bad_number();
        if (*number < 0 || *number > victim->level) return prog_bug(mob, "mset: sublevel out of range.");
        victim->sublevel = *number;
    } else if (field == "align") {
        if (!number) return bad_number();
        // A number outside -1000..1000 is ignored without a report, whereas level is clamped and
        // sublevel reports an error.
        if (*number >= -1000 && *number <= 1000) victim->align = *number;
    } else if (field == "name" && victim->is_npc()) {
        // A player's name is the name of his file: no program renames one.
        victim->name = value;
    } else if (field == "level" && victim->is_npc()) {
        if (!number) return bad_number();
        victim->level = std::clamp(*number, 0, 1000);
    } else if (field == "spec" && victim->is_npc()) {
        const int spec = spec_lookup(value);
        if (spec <= 0) return prog_bug(mob, "mset spec: invalid spec_fun name");
        victim->spec_fun = spec;
    } else {
        prog_bug(mob, format("mset: unknown field %s.", field));
    }
}

// Text fields and `required` are stored and return at once; the remaining fields share one number
// parsed further down. Errors are reported before the object is touched.
void do_mposet(Char& mob, std::string_view argument) {
    Args args(argument);
    const std::string what = args.word(), field = args.word();
    const std::string value = trim_blanks(args.rest());
    Obj* obj = what.empty() ? nullptr : get_obj_here(mob, what);
    if (!obj) return prog_bug(mob, format("oset: non-existant object %s.", what));
    if (field == "name") return void(obj->name = value);
    if (field == "short") return void(obj->short_descr = value);
    if (field == "long") return void(obj->long_descr = value + "\n\r");
    if (field == "action") return void(obj->action_desc = value + "\n\r");
    // A word that names no skill leaves the object needing none.
    if (field == "required") return void(obj->required = skill_lookup(value));
    static constexpr std::string_view known_fields[] = {
        "value0", "v0",   "value1", "v1",     "value2", "v2",    "value3",   "v3",
        "extra",  "wear", "level",  "weight", "cost",   "timer", "imptimer", "condition"};
    // Checked before the value is parsed, so an unknown field is named as such even if its number
    // is bad too. It also rules out an empty field, which makes field[0] below valid.
    if (std::find(std::begin(known_fields), std::end(known_fields), field) == std::end(known_fields))
        return prog_bug(mob, format("oset: unknown field %s.", field));
    const std::optional<int> number = parse_lookup_value(value);
    if (!number) return prog_bug(mob, format("oset: bad number %s.", value));
    // Weight is passed on as a difference taken in long long, so two distant ints cannot overflow
    // it. The imptimer number is held to 0..1,000,000 before the factor 120, which caps it at
    // 120,000,000.
    const int n = *number;
    // Matches both spellings, "v2" and "value2", whose last digit is the slot. known_fields lets
    // only the digits 0 to 3 through, and that list is what keeps the index in range.
    if (field.size() <= 6 && field[0] == 'v' && std::isdigit(static_cast<unsigned char>(field.back()))) {
        obj->value[static_cast<std::size_t>(field.back() - '0')] = n;
    } else if (field == "extra") {
        // The number replaces the whole set of flags; bits it lacks are cleared.
        obj->extra_flags = Flags<ExtraFlag>::from_bits(static_cast<std::uint32_t>(n));
    } else if (field == "wear") {
        obj->wear_flags = Flags<WearFlag>::from_bits(static_cast<std::uint32_t>(n));
    } else if (field == "level") {
        obj->level = n;
    } else if (field == "weight") {
        // The holders' totals follow the change.
        obj_adjust_weight(*obj, static_cast<long long>(n) - obj->weight);
    } else if (field == "cost") {
        obj->cost = n;
    } else if (field == "timer") {
        set_timer_ticks(*obj, n);
    } else if (field == "imptimer") {
        (void)add_event_obj(*obj, evt_imp_grab, mul_sat(std::clamp(n, 0, 1'000'000), 120));
    } else if (field == "condition") {
        // Stored in tenths, so a program's 100 becomes 1000.
        obj->condition = mul_sat(n, 10);
    }
}
