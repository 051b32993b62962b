/*
 * Implements the staff commands that change a character, an object or a player's learned skills in
 * place, and one that prints a row of the skill table. Each command checks the authorization of
 * the original character behind the caller and then splits its argument into words; the setters
 * next look the target up in the world. mset packs its input into one record and offers it to the
 * number fields, then to the text fields. Those two return false for "not my field", and the
 * syntax text goes out when both decline. oset tries text, flag, value and number fields in turn.
 */
#include "building/admin/set_commands.h"

#include <climits>
#include <optional>
#include <string>

#include "base/arith.h"
#include "base/format.h"
#include "base/text.h"
#include "building/editors/extra_descriptions.h"
#include "commands/society/clans.h"
#include "progs/field_setters.h"
#include "world/output/act.h"
#include "world/output/send.h"
#include "world/output/string_editor.h"
#include "world/records/char.h"
#include "world/records/clan.h"
#include "world/records/descriptor.h"
#include "world/records/object.h"
#include "world/records/quest.h"
#include "world/records/room.h"
#include "world/rules/carrying.h"
#include "world/rules/equipment.h"
#include "world/rules/events.h"
#include "world/rules/finders.h"
#include "world/rules/lookups.h"
#include "world/rules/stats.h"
#include "world/rules/trust.h"
#include "world/tables/classes.h"
#include "world/tables/flag_lookup.h"
#include "world/tables/races.h"
#include "world/tables/skills.h"
#include "world/upcalls.h"

namespace {

constexpr std::string_view mset_syntax =
    "Syntax: mset <victim> <field>  <value>\n\r"
    "or:     mset <victim> <string> <value>\n\r"
    "\n\r"
    "Field being one of:\n\r"
    "   str int wis dex con class sex race gold hp\n\r"
    "   move practice align thirst drunk full\n\r"
    "   level sublevel security qscore qtime multi\n\r"
    "   religion clan clanrank\n\r"
    "   magic<sphere> mana<sphere>\n\r"
    "String being one of:\n\r"
    "   name short long title spec\n\r";

constexpr std::string_view oset_syntax =
    "Syntax: oset <object> <field>  <value>\n\r"
    "or:     oset <object> <string> <value>\n\r"
    "\n\r"
    "Field being one of:\n\r"
    "   value0 value1 value2 value3 required\n\r"
    "   extra wear level weight cost timer\n\r"
    "   imptimer condition\n\r"
    "\n\r"
    "String being one of:\n\r"
    "   name short long ed action\n\r";

constexpr std::string_view not_numeric = "Value must be numeric.\n\r";

// Who a field of mset applies to.
enum class Victims { all, players, mobiles };

// With `players` the left side is true, so the victim must not be an NPC. With `mobiles` it is
// false, so `!is_npc()` must be false too, which means an NPC.
bool applies(Victims who, const Char& victim) {
    return who == Victims::all || (who == Victims::players) == !victim.is_npc();
}

// One mset line: the caller, the victim, the field word, the value as typed
// and as a number (none when it is no number).
struct Mset {
    Char& ch;
    Char& victim;
    // This is a view into a string local to do_mset, so an Mset must not be kept after that call
    // returns.
    std::string_view field;
    std::string_view text;
    // The number handlers dereference this without a test. They may do so because set_number_field
    // refuses an empty value before it calls them; set_class and set_sex are reached without that
    // check and must cope with none.
    std::optional<int> value;
};

// A number field of a character set silently within its range.
struct RangedField {
    std::string_view word;
    Victims who;
    // Each row fills exactly one of the two member pointers. A null `field` sends the write to
    // `pcdata`, so such a row needs a victim that has one.
    int Char::*field;
    int PcData::*pc_field;
    // Both bounds are inclusive and are in the units the caller types, before `scale` is applied.
    int low, high;
    std::string_view refusal;
    int scale = 1;
};

// The gold row spans the whole of int, so its empty refusal is never sent. The move row writes the
// maximum, not the current points. A player's "level" matches no row, and mset then answers with
// its syntax text.
constexpr RangedField ranged_fields[] = {
    {"gold", Victims::all, &Char::gold, nullptr, INT_MIN, INT_MAX, ""},
    {"move", Victims::all, &Char::maxmove, nullptr, 0, 1000000,
     "Move range is 0 to 1 million move points.\n\r"},
    {"practice", Victims::all, &Char::practice, nullptr, 0, 10000,
     "Practice range is 0 to 10,000 sessions.\n\r"},
    {"align", Victims::all, &Char::align, nullptr, -1000, 1000, "Alignment range is -1000 to 1000.\n\r"},
    {"drunk", Victims::players, nullptr, &PcData::drunk, 0, 100, "Drunk range is 0 to 100.\n\r", 10},
    {"level", Victims::mobiles, &Char::level, nullptr, 0, 1000, "Level range is 0 to hero.\n\r"},
};

// Sends the refusal itself, so a caller has nothing to report when this returns false and just
// leaves the field alone.
bool in_range(Char& ch, int value, int low, int high, std::string_view refusal) {
    if (value >= low && value <= high) return true;
    send_to_char(refusal, ch);
    return false;
}

// Needs `m.value` to be present. The range check comes before the scaling: a drunk value of 100
// passes the limit of 100 and is stored as 1000.
void set_ranged(const Mset& m, const RangedField& row) {
    if (!in_range(m.ch, *m.value, row.low, row.high, row.refusal)) return;
    const int stored = mul_sat(*m.value, row.scale);
    if (row.field)
        m.victim.*row.field = stored;
    else
        m.victim.pcdata->*row.pc_field = stored;
}

// Thirst and fullness: only immortals may be set to need nothing (-1).
void set_condition(const Mset& m, int PcData::*field, std::string_view name) {
    const int v = *m.value;
    // The trust that counts here is the victim's, not the caller's: it decides whether -1 is open
    // to this character.
    if (get_trust(m.victim) < immortal_trust) {
        if (v < 0 || v > 250) return ch_printf(m.ch, "%s range is 0 to 250.\n\r", name);
    } else if (v < -1 || v > 250) {
        return ch_printf(m.ch, "%s range is -1 to 250.\n\r", name);
    }
    // Stored in tenths of the typed unit: 250 becomes 2500, and the immortal's -1 becomes -10.
    m.victim.pcdata->*field = v * 10;
}

// Accepts a class number, -1 or a class word, in that order. The victim's class stays as it was on
// each refusal.
void set_class(const Mset& m) {
    if (m.value && *m.value >= 0 && *m.value < class_count) {
        m.victim.class_index = *m.value;
        return;
    }
    // -1 is a mobile's "no class"; typed as a plain number it means that.
    if (is_number(m.text) && m.value == -1) {
        if (!m.victim.is_npc()) return send_to_char("-1 only on mobiles.\n\r", m.ch);
        m.victim.class_index = -1;
        return;
    }
    // A number that got this far is outside the class table, so it is turned into "not found" here
    // and not tried as a class word.
    const int found = is_number(m.text) ? -1 : class_by_word(m.text);
    if (found < 0) return send_to_char("That isn't a class.\n\r", m.ch);
    m.victim.class_index = found;
}

// Returns true when the change is refused, with both messages already sent, so the caller must
// stop at once. Sex and race ask this before they look at the value.
bool refuse_polymorphed(const Mset& m, std::string_view why) {
    if (!m.victim.affected_by.has(AFF_POLYMORPH)) return false;
    send_to_char(why, m.ch);
    send_to_char("Try again later.\n\r", m.ch);
    return true;
}

void set_sex(const Mset& m) {
    if (refuse_polymorphed(m, "This person is affect by polymorph.n\r")) return;
    // The number and the raw text are both passed, so either form can name the sex; a negative
    // result means that neither did.
    const int sex = sex_by_word(m.value, m.text);
    if (sex < 0) return send_to_char("Sex range is 0 to 2.\n\r", m.ch);
    m.victim.sex = static_cast<Sex>(sex);
}

void set_race(const Mset& m) {
    if (refuse_polymorphed(m, "This person is affected by polymorph other.\n\r")) return;
    const int race = race_lookup(m.text);
    if (race < 0) return send_to_char("Invalid race.\n\r", m.ch);
    const RaceInfo& row = race_info(race);
    // Here it is the caller's trust that is tested, so staff below 1000 cannot give an NPC-only
    // race to a mobile either.
    if (row.race_flags.has(RACE_NPC_ONLY) && get_trust(m.ch) < 1000)
        return send_to_char("You may not set a race not available to PC's.\n\r", m.ch);
    m.victim.race = race;
    // The new race is already stored at this point. What follows only enforces its ban on wielded
    // weapons, and it does not touch other equipment.
    if (!row.race_flags.has(RACE_NO_WIELD_WEAPON)) return;
    for (const int slot : {LOC_RWIELDED, LOC_LWIELDED}) {
        Obj* weapon = get_eq_char(m.victim, slot);
        if (!weapon) continue;
        // Both messages go out while the weapon is still in the victim's hand. After them the
        // order matters: the weapon is unequipped, taken from the character, and only then placed
        // in the room, so it is not in two places at once.
        act("You drop $p.", m.victim, weapon, {}, TO_CHAR);
        act("$n drops $p.", m.victim, weapon, {}, TO_ROOM);
        unequip_char(m.victim, *weapon);
        obj_from_char(*weapon);
        obj_to_room(*weapon, m.victim.in_room);
    }
}

// Changes the maximum and leaves current hit points alone. Values from -10 to -1 pass the range
// check but are refused during a fight; 0 is accepted even then.
void set_hp(const Mset& m) {
    if (!in_range(m.ch, *m.value, -10, 1000000, "Hp range is -10 to 1 million hit points.\n\r")) return;
    if (m.victim.fighting && *m.value < 0)
        return send_to_char("You cannot set a fighting person's hp below 0.\n\r", m.ch);
    m.victim.maxhp = *m.value;
}

void set_sphere(const Mset& m, std::string_view prefix, std::array<int, sphere_count>& slots, int high,
                std::string_view refusal) {
    if (!in_range(m.ch, *m.value, 0, high, refusal)) return;
    // The sphere is part of the field word, not of the value, so `mana` and `magic` share this
    // code and differ in prefix, array and upper bound.
    const int sphere = field_sphere(m.field, prefix);
    // This test must stay ahead of the cast below: a negative index turned into size_t would point
    // far outside the array.
    if (sphere < 0) return send_to_char("Please specify which sphere, ie 'mana air'.\n\r", m.ch);
    slots[static_cast<std::size_t>(sphere)] = *m.value;
}

void set_attribute(const Mset& m, const AttributeField& row) {
    // The ceiling depends on the victim's present class: 45 is accepted for that class's prime
    // attribute and refused for the others. Setting the class first can therefore change which
    // attribute values are allowed.
    const int high = class_info(m.victim.class_index).attr_prime == row.attribute ? 50 : 40;
    if (*m.value < 3 || *m.value > high) return ch_printf(m.ch, "%s range is 3 to %d.\n\r", row.label, high);
    m.victim.pcdata->*row.field = *m.value;
}

// change_multiclass parses the text and makes the change; this function only turns its outcome
// into a message for the caller.
void set_multi(const Mset& m) {
    switch (change_multiclass(m.victim, m.text)) {
        case MulticlassChange::all_cleared: return send_to_char("All multiclassing cleared.\n\r", m.ch);
        case MulticlassChange::bad_class:
            send_to_char("You can't set multiclass for that class.\n\r", m.ch);
            return send_to_char(
                "mset multi all clear - clear all multiclassing.\n\r"
                "mset multi [class] [level] - set class multiclass level.\n\r"
                "[level] can be 'clear', 'aspire' or 'adept'.\n\r",
                m.ch);
        case MulticlassChange::cleared: return send_to_char("Multi-class cleared.\n\r", m.ch);
        case MulticlassChange::not_clearable:
            return send_to_char("You can't clear first or second classes\n\r use 'all clear' instead.\n\r",
                                m.ch);
        case MulticlassChange::aspiring: return send_to_char("Aspiring set.\n\r", m.ch);
        case MulticlassChange::cannot_aspire: return send_to_char("You can't set that now.\n\r", m.ch);
        case MulticlassChange::adept: return send_to_char("Adept set.\n\r", m.ch);
        case MulticlassChange::beyond_adept:
            return send_to_char("They are more than adept at that now.\n\r", m.ch);
        case MulticlassChange::bad_action:
            send_to_char("You can only set clear, aspire or adept.\n\r", m.ch);
            return send_to_char("'all clear' clears all classes.\n\r", m.ch);
    }
}

void set_clan(const Mset& m) {
    switch (change_clan(m.victim, m.text)) {
        case ClanChange::left: return send_to_char("Victim removed from clan, Ok.\n\r", m.ch);
        case ClanChange::no_such_clan: return send_to_char("That clan doesn't exist.\n\r", m.ch);
        case ClanChange::joined: return send_to_char("Clan set.\n\r", m.ch);
        // The one outcome that gives the caller no reply.
        case ClanChange::unchanged: return;
    }
}

void set_clanrank(const Mset& m) {
    // The clan type is read before the change because one outcome is that the victim leaves the
    // clan, after which it could no longer be looked up. It selects the rank names in the messages
    // below; a victim without a clan gets type 0.
    const Clan* clan = m.victim.pcdata->clan;
    const int type = clan ? static_cast<int>(clan->type) : 0;
    switch (change_clanrank(m.victim, *m.value)) {
        case RankChange::set: return send_to_char("Clan rank set.\n\r", m.ch);
        case RankChange::left: return send_to_char("Ok.\n\r", m.ch);
        case RankChange::not_in_clan: return send_to_char("They don't belong to a clan.\n\r", m.ch);
        case RankChange::out_of_range: return ch_printf(m.ch, "Range is from %d to %d.\n\r", 0, 5);
        case RankChange::unchanged: return send_to_char("You can't change that person's rank.\n\r", m.ch);
        case RankChange::too_many_heroes:
            return ch_printf(m.ch, "You may have only 1 %s per 3 %s.\n\r", clan_rank_name(3, type),
                             clan_rank_name(2, type));
        case RankChange::too_few_members:
            return ch_printf(m.ch, "You need to have 9 %ss before you can have a %s.\n\r",
                             clan_rank_name(3, type), clan_rank_name(4, type));
        case RankChange::has_leader: return send_to_char("The clan already has a leader.\n\r", m.ch);
    }
}

// Fields whose value is a number: none typed gives one refusal for all.
bool set_number_field(const Mset& m) {
    // Guards each use of `pcdata` in this function and in the handlers it calls. A field that
    // lives there is not recognised for a victim without one.
    const bool player = !m.victim.is_npc() && m.victim.pcdata;
    const RangedField* ranged = nullptr;
    // The kind of victim is part of the match, so a row for players is passed over for a mobile
    // and the word counts as unknown here.
    for (const RangedField& row : ranged_fields)
        if (m.field == row.word && applies(row.who, m.victim) && (!row.pc_field || player)) ranged = &row;
    const AttributeField* attribute = player ? attribute_field(m.field) : nullptr;
    // The field is recognised before the value is checked. Otherwise "class" followed by a class
    // word would be refused as not numeric and would not reach set_text_field. A new number field
    // needs both an entry here and a branch below.
    const bool known =
        ranged || attribute || m.field == "sublevel" || m.field == "hp" || m.field.starts_with("mana") ||
        (player && (m.field.starts_with("magic") || m.field == "security" || m.field == "qscore" ||
                    m.field == "qtime" || m.field == "thirst" || m.field == "full" || m.field == "clanrank"));
    if (!known) return false;
    // Returns true because the field was recognised: "hp abc" gets this message and not the syntax
    // text as well.
    if (!m.value) return send_to_char(not_numeric, m.ch), true;

    const int v = *m.value;
    // Can be null, so the two quest fields test it before they write.
    Quest* quest = player ? m.victim.pcdata->quest : nullptr;
    if (ranged) {
        set_ranged(m, *ranged);
    } else if (attribute) {
        set_attribute(m, *attribute);
    } else if (m.field == "sublevel") {
        // The limit is the victim's level at this moment, so when both are to be raised the level
        // has to go first.
        if (in_range(m.ch, v, 0, m.victim.level, "Sublevel range is 0 to victim's level.\n\r"))
            m.victim.sublevel = v;
    } else if (m.field == "hp") {
        set_hp(m);
    } else if (m.field.starts_with("mana")) {
        set_sphere(m, "mana", m.victim.maxmana, 1000000, "Mana range is 0 to 1 million mana points.\n\r");
    } else if (m.field.starts_with("magic")) {
        set_sphere(m, "magic", m.victim.pcdata->magic, 100, "Magic range is 0 to 100 points.\n\r");
    } else if (m.field == "security") {
        // The ceiling follows the caller's trust: 1000 / 20 - 40 allows up to 10, and 800 allows
        // just 0. Below 800 it is negative and no value passes.
        if (in_range(m.ch, v, 0, get_trust(m.ch) / 20 - 40, "That is too high a trust for you to set.\n\r"))
            m.victim.pcdata->security = v;
    } else if (m.field == "qscore") {
        if (in_range(m.ch, v, 0, 10000, "Quest points between 0 and 10000 only.\n\r") && quest)
            quest->score = v;
    } else if (m.field == "qtime") {
        if (in_range(m.ch, v, 0, 60, "Time only from 0 to 60 minutes.\n\r") && quest) quest->time = v;
    } else if (m.field == "thirst") {
        set_condition(m, &PcData::thirst, "Thirst");
    } else if (m.field == "full") {
        set_condition(m, &PcData::full, "Full");
    } else {
        // Reached by "clanrank" alone, as the last word left from the `known` test. A word added
        // there without a branch of its own above would end up changing clan ranks.
        set_clanrank(m);
    }
    return true;
}

// Runs after set_number_field has declined the field. True means that the field was recognised,
// even if its value was refused; false makes do_mset send the syntax text.
bool set_text_field(const Mset& m) {
    const bool player = !m.victim.is_npc() && m.victim.pcdata;
    if (m.field == "class") {
        set_class(m);
    } else if (m.field == "sex") {
        set_sex(m);
    } else if (m.field == "race") {
        set_race(m);
    } else if (player && m.field == "multi") {
        set_multi(m);
    } else if (player && m.field == "clan") {
        set_clan(m);
    } else if (player && m.field == "religion") {
        Religion* religion = religion_lookup(m.text);
        if (!religion) return send_to_char("That religion doesn't exist.\n\r", m.ch), true;
        m.victim.pcdata->religion = religion;
        send_to_char("Religion set.\n\r", m.ch);
    } else if (player && m.field == "title") {
        set_title(m.victim, m.text);
    } else if (m.victim.is_npc() && m.field == "name") {
        // check_field_length returns true when the text must not be used, hence the negation.
        // "name" is for mobiles: for a player it falls through to false.
        if (!check_field_length(m.ch, m.text)) m.victim.name = m.text;
    } else if (m.victim.is_npc() && m.field == "spec") {
        // The result is stored before it is tested, so a word that matches nothing leaves the
        // mobile with no special function.
        m.victim.spec_fun = spec_lookup(m.text);
        if (m.victim.spec_fun == 0) send_to_char("No such spec fun.\n\r", m.ch);
    } else if (m.field == "short") {
        if (!check_field_length(m.ch, m.text)) m.victim.short_descr = m.text;
    } else if (m.field == "long") {
        if (check_field_length(m.ch, m.text)) return true;
        // str_cmp returns false on a match. "clear" stores a truly empty string, while other text
        // gets the line end that the caller could not type.
        m.victim.long_descr = !str_cmp(m.text, "clear") ? std::string() : std::string(m.text) + "\n\r";
    } else {
        return false;
    }
    return true;
}

// A new flag set typed as words toggles those flags; a number replaces them all.
template <typename E>
void set_object_flags(Char& ch, Flags<E>& flags, FlagTable table, std::string_view text,
                      std::optional<int> value, std::string_view what) {
    // The order is "clear", then flag names, then a plain number, so a missing number is an error
    // only after both word forms have failed.
    if (!str_cmp(text, "clear")) {
        flags = Flags<E>{};
        return ch_printf(ch, "Object %s flags cleared.\n\r", what);
    }
    if (const int named = flag_value(table, text); named != NO_FLAG) {
        // Exclusive or flips just the named bits: 0101 with 0100 gives 0001, and the same command
        // again restores 0101.
        flags = Flags<E>::from_bits(flags.bits() ^ static_cast<std::uint32_t>(named));
        return ch_printf(ch, "Object %s flag toggled.\n\r", what);
    }
    if (!value) return send_to_char(not_numeric, ch);
    // The number is the complete new bit pattern, not a flag to add: 5 sets the two bits worth 1
    // and 4 and clears the others.
    flags = Flags<E>::from_bits(static_cast<std::uint32_t>(*value));
    ch_printf(ch, "Object %s flags set.\n\r", what);
}

void edit_extra_description(Char& ch, Obj& obj, std::string_view keywords) {
    // The string editor works on a connection: a link-dead caller has none.
    if (!ch.desc) return;
    // An entry that already answers to the keywords is edited in place, which avoids a second one
    // for the same words. A new entry joins the object's list before the editor opens, so the text
    // being edited already belongs to the object.
    ExDesc* found = find_extra_descr(obj.extra_descr, keywords);
    if (!found) {
        found = new_extra_descr();
        found->keyword = keywords;
        found->description = "";
        obj.extra_descr.push_front(*found);
    }
    string_edit(ch, found->description);
}

// A text field of an object: at most 60 characters, some with a line end.
struct ObjText {
    std::string_view word;
    // A pointer to member lets one loop in do_oset write whichever text the row names.
    SharedString Obj::*field;
    bool line_end;
    std::string_view reply;
};

constexpr ObjText obj_texts[] = {
    {"name", &Obj::name, false, "Object name set.\n\r"},
    {"short", &Obj::short_descr, false, "Object short set.\n\r"},
    {"long", &Obj::long_descr, true, "Object long description set.\n\r"},
    {"action", &Obj::action_desc, true, "Object action description set.\n\r"},
};

// Expects one of the words in do_oset's `numbers` list. `v` is 0 when no number was typed, which
// do_oset lets through for "required" alone.
void set_object_number(Char& ch, Obj& obj, std::string_view field, std::string_view text, int v) {
    if (field == "level") {
        obj.level = v;
    } else if (field == "weight") {
        // Passes the difference, not the new weight: going from 10 to 25 passes 15. The
        // subtraction is done in long long because the gap between two ints may not fit in an int.
        obj_adjust_weight(obj, static_cast<long long>(v) - obj.weight);
    } else if (field == "cost") {
        obj.cost = v;
        send_to_char("Cost set.\n\r", ch);
    } else if (field == "timer") {
        // Zero or less cancels the decay event. A positive value is multiplied by four, so 30
        // becomes 120, and mul_sat keeps a huge one from overflowing.
        if (v < 1)
            strip_events(obj.events, evt_obj_decay);
        else
            set_timer(obj, mul_sat(v, 4));
        send_to_char("Timer set.\n\r", ch);
    } else if (field == "imptimer") {
        if (v < 1)
            strip_events(obj.events, evt_imp_grab);
        else
            (void)add_event_obj(obj, evt_imp_grab, mul_sat(v, 4));
        send_to_char("Imp timer set.\n\r", ch);
    } else if (field == "required") {
        // A number inside the skill table is used as it stands; otherwise the text is looked up as
        // a name. The test below refuses a failed lookup and also skill 0, so this command cannot
        // put 0 in the field.
        const int sn = v >= 1 && v < MAX_SKILL ? v : skill_lookup(text);
        if (sn < 1) return send_to_char("Invalid skill no.\n\r", ch);
        obj.required = sn;
        send_to_char("Required skill set.\n\r", ch);
    } else if (field == "condition") {
        if (v < 1 || v > 200) return send_to_char("Invalid condition.\n\r", ch);
        // Kept in tenths, like thirst and fullness: 200 is stored as 2000.
        obj.condition = v * 10;
        send_to_char("Item condition set.\n\r", ch);
    }
}

}  // namespace

void do_mset(Char& ch, std::string_view argument) {
    // Authorization is asked for the original character, while messages and later trust checks use
    // `ch`.
    if (!authorized(get_original_char(ch), "mset")) return;
    Args args{argument};
    const std::string who = args.word();
    const std::string field = args.word();
    const std::string_view text = args.rest();
    if (who.empty() || field.empty() || text.empty()) return send_to_char(mset_syntax, ch);
    Char* victim = get_char_world(ch, who);
    if (!victim) return send_to_char("They aren't here.\n\r", ch);
    const Mset m{ch, *victim, field, text, parse_lookup_value(text)};
    // The order and the short circuit matter: the text fields are tried only if the number fields
    // did not recognise the word, so a field is handled at most once.
    if (!set_number_field(m) && !set_text_field(m)) send_to_char(mset_syntax, ch);
}

void do_oset(Char& ch, std::string_view argument) {
    if (!authorized(get_original_char(ch), "oset")) return;
    Args args{argument};
    const std::string what = args.word();
    const std::string field = args.word();
    const std::string_view text = args.rest();
    if (what.empty() || field.empty() || text.empty()) return send_to_char(oset_syntax, ch);
    Obj* obj = get_obj_world(ch, what);
    if (!obj) return send_to_char("Nothing like that in hell, earth, or heaven.\n\r", ch);
    // May be empty without being an error yet, since texts, flag names and skill names need no
    // number. Each branch below that does need one checks for itself.
    const std::optional<int> value = parse_lookup_value(text);

    for (const ObjText& row : obj_texts) {
        if (field != row.word) continue;
        // Ends the command before anything is written, so an overlong text leaves the old one in
        // place.
        if (check_field_length(ch, text)) return;
        obj->*row.field = row.line_end ? std::string(text) + "\n\r" : std::string(text);
        return send_to_char(row.reply, ch);
    }
    if (field == "ed") return edit_extra_description(ch, *obj, text);
    if (field == "extra") return set_object_flags(ch, obj->extra_flags, extra_flags, text, value, "extra");
    if (field == "wear") return set_object_flags(ch, obj->wear_flags, wear_flags, text, value, "wear");
    for (int slot = 0; slot < 4; ++slot) {
        // Both "value2" and "v2" select slot 2. The number is stored without a range check or a
        // reply.
        if (field != format("value%d", slot) && field != format("v%d", slot)) continue;
        if (!value) return send_to_char(not_numeric, ch);
        obj->value[static_cast<std::size_t>(slot)] = *value;
        return;
    }
    // Must agree with the branches of set_object_number: a word listed here without a branch there
    // would be accepted and do nothing.
    static constexpr std::string_view numbers[] = {"level",    "weight",   "cost",     "timer",
                                                   "imptimer", "required", "condition"};
    for (std::string_view number : numbers) {
        if (field != number) continue;
        // A skill may be named by its words as well as by its number.
        if (!value && field != "required") return send_to_char(not_numeric, ch);
        // The 0 stands for "no number typed". It is below the first valid skill number, so
        // "required" then looks the text up as a name.
        return set_object_number(ch, *obj, field, text, value.value_or(0));
    }
    send_to_char(oset_syntax, ch);
}

void do_sset(Char& ch, std::string_view argument) {
    if (!authorized(get_original_char(ch), "sset")) return;
    Args args{argument};
    const std::string who = args.word();
    const std::string skill = args.word();
    const std::string value_text = args.word();
    if (who.empty() || skill.empty() || value_text.empty())
        return send_to_char(
            "Syntax: sset <victim> <skill> <value>\n\r"
            "or:     sset <victim> all     <value>\n\r"
            "Skill being any skill or spell.\n\r",
            ch);
    Char* victim = get_char_world(ch, who);
    if (!victim) return send_to_char("They aren't here.\n\r", ch);
    if (victim->is_npc() || !victim->pcdata) return send_to_char("Not on NPC's.\n\r", ch);
    // A caller may change their own skills; any other player must be of strictly lower level.
    if (victim->level >= ch.level && victim != &ch)
        return send_to_char("You may not sset your peer nor your superior.\n\r", ch);
    const bool all = skill == "all";
    // -1 is a placeholder for "all", which is why the failure test below has to exclude that case
    // before it judges `sn`.
    const int sn = all ? -1 : skill_lookup(skill);
    if (!all && sn < 0) return send_to_char("No such skill or spell.\n\r", ch);
    if (!is_number(value_text)) return send_to_char(not_numeric, ch);
    // Saturates, so an oversized number stays large and fails the range test. The upper bound
    // grows with the caller's trust: 850 allows 100 and 1000 allows 250.
    const int value = atoi_sat(value_text);
    // The message names the bound of the lowest rank that may use the command.
    if (value < 0 || value > get_trust(ch) - 750) return send_to_char("Value range is 0 to 100.\n\r", ch);

    auto& learned = victim->pcdata->skill;
    if (!all) {
        // A single skill is set without asking can_use_skill, unlike the loop for "all" below.
        learned[static_cast<std::size_t>(sn)] = value;
        return;
    }
    if (get_trust(ch) < 900) return send_to_char("Only Masters may sset all.\n\r", ch);
    // Nameless rows are skipped and the scan goes on to the end of the table. Skills the victim
    // cannot use are set to 1, so whatever was learned in them before is overwritten.
    for (int i = 0; i < MAX_SKILL; ++i)
        if (!skill_table[static_cast<std::size_t>(i)].name.empty())
            learned[static_cast<std::size_t>(i)] = can_use_skill(*victim, i) ? value : 1;
}

void do_slookup(Char& ch, std::string_view argument) {
    if (!authorized(get_original_char(ch), "slookup")) return;
    const std::string word = Args{argument}.word();
    if (word.empty()) return send_to_char("Slookup what?\n\r", ch);
    if (word == "all") {
        std::string listing;
        // Unlike the loop in do_sset, this listing stops at the first nameless row.
        for (int sn = 0; sn < MAX_SKILL && !skill_table[static_cast<std::size_t>(sn)].name.empty(); ++sn)
            listing +=
                format("Sn: %4d Skill/spell: '%s'\n\r", sn, skill_table[static_cast<std::size_t>(sn)].name);
        return send_to_char(listing, ch);
    }
    int sn = -1;
    if (is_number(word)) {
        sn = atoi_sat(word);
        // The bounds are tested first, because the name test indexes the table with the typed
        // number.
        if (sn < 0 || sn >= MAX_SKILL || skill_table[static_cast<std::size_t>(sn)].name.empty())
            return send_to_char("I can't find that skill.\n\r", ch);
    } else {
        sn = skill_lookup(word);
        if (sn < 0) return send_to_char("No such skill or spell.\n\r", ch);
    }
    const Skill& row = skill_table[static_cast<std::size_t>(sn)];
    static constexpr std::string_view targets[] = {"generic", "offensive", "defensive", "self only",
                                                   "object"};
    const int target = static_cast<int>(row.target);
    std::string out = format("&gSn: &b[&r%5d&b] &gSkill/spell: &c'%s'&n\n\r", sn, row.name);
    // Targets 1 to 4 have their own words; other values, 0 included, are shown as "generic", which
    // keeps the index inside the array.
    out +=
        format("&gTarget type:  &b[&c%-10s&b]  ", target >= 1 && target <= 4 ? targets[target] : targets[0]);
    out += format("&gPosition: &b[&c%s&b]&n\n\r", flag_string(position_table, row.minimum_position));
    out += format("&gSpell Func.:  &b[&c%-3s&b]         ", row.spell_fun ? "yes" : "no");
    out += format("&gGSN:      &b[&c%-3s&b]&n\n\r", row.pgsn ? "yes" : "no");
    // Integer division drops the remainder: 10 beats are shown as 2.
    out += format("&gDelay:        &b[&c%5ds&b]      ", row.beats / 4);
    out += "&gMana:     ";
    for (int sphere = 0; sphere < sphere_count; ++sphere)
        out += format("%s%d&g/", sphere_colours[static_cast<std::size_t>(sphere)],
                      row.mana[static_cast<std::size_t>(sphere)]);
    // The mana array has one more entry than there are spheres; this last one closes the
    // slash-separated list.
    out += format("%d&n\n\r", row.mana[sphere_count]);
    out += format("&gType:         &b[&c%s&b]&n\n\r", flag_string(skill_flags, row.flags));
    if (!row.noun_damage.empty()) out += format("&gDamage Verb:  &w%s&n\n\r", row.noun_damage);
    // The pointer is tested before the text it points to, so a skill without a wear-off message
    // simply has no such line.
    if (row.msg_off && !row.msg_off->empty()) out += format("&gWear Off Msg: &w%s&n\n\r", *row.msg_off);

    // The class levels in a staggered block: how many blank cells open each
    // line, and the classes that follow them.
    static constexpr struct {
        // The ranges are inclusive and together cover classes 0 to 22 once each. A class added to
        // the table is not shown until a range here includes it.
        int blanks, first, last;
    } lines[] = {{0, 0, 4}, {0, 5, 9}, {1, 10, 13}, {2, 14, 16}, {3, 17, 18}, {4, 19, 19}, {2, 20, 22}};
    for (const auto& line : lines) {
        // One blank cell is ten spaces, the visible width of an entry whose `who_name` has three
        // letters: name, colon, space, three digits, mark and space.
        for (int i = 0; i < line.blanks; ++i) out += "          ";
        for (int c = line.first; c <= line.last; ++c) {
            // Levels up to 250 are marked with a star; from 251 on the mark is a space, which
            // keeps the columns in line.
            const int level = row.skill_level[static_cast<std::size_t>(c)];
            out += format("&g%s: &c%3d&r%c ", class_table[static_cast<std::size_t>(c)].who_name, level,
                          level < 251 ? '*' : ' ');
        }
        out += "&n\n\r";
    }
    send_to_char(out, ch);
}
