/*
 * Works out how far a character can learn a skill, sells practice sessions up to that limit, and
 * prints the skill and spell lists. do_practice checks the words, level, position and sessions and
 * finds a teacher in the room before practice_skill changes the character; without a skill name it
 * hands over to show_practice_list. Both go by skill_adept_percent, which must be asked again
 * whenever class, level or trust may have changed, since it is computed and not stored. The lists
 * walk skill_table upwards and stop at the first entry without a name, so a nameless entry in the
 * middle would hide what follows it.
 */
#include "commands/info/practice.h"

#include <algorithm>
#include <array>
#include <string>

#include "base/arith.h"
#include "base/text.h"
#include "base/text_buffer.h"
#include "world/output/act.h"
#include "world/output/send.h"
#include "world/records/char.h"
#include "world/records/room.h"
#include "world/rules/stats.h"
#include "world/rules/trust.h"
#include "world/tables/classes.h"
#include "world/tables/skills.h"

namespace {

// Highest skill number the practice and spell lists reach; do_slist runs to MAX_SKILL instead.
constexpr int last_skill = 350;

// An index outside the table's columns gives SKILL_LEVEL_NEVER, so callers may pass the -1 that
// stands for no class without testing it first.
int class_level(const Skill& skill, int class_index) {
    if (class_index < 0 || class_index >= SKILL_LEVEL_COLUMNS) return SKILL_LEVEL_NEVER;
    return skill.skill_level[class_index];
}

// A character without pcdata has no stored percentages and counts as having learned nothing.
int learned(const Char& ch, int sn) { return ch.pcdata ? ch.pcdata->skill[sn] : 0; }

// The first mobile in the room that carries ACT_PRACTICE and is not marked deleted. With several
// teachers present the order of the people list decides, and with it which spheres can be taught.
Char* practice_master(const Char& ch) {
    if (!ch.in_room) return nullptr;
    for (Char& v : ch.in_room->people)
        if (!v.deleted && v.is_npc() && v.act.has(ACT_PRACTICE)) return &v;
    return nullptr;
}

// What a gain costs in sessions: a clever student pays less, never more than the gain.
int practice_price(const Char& ch, int amount) {
    // The intelligence term is widened to long long before the subtraction, and the min keeps the
    // price from exceeding the amount when a low intelligence would scale it up.
    return std::min(amount, compound_scale(amount, 5, 15LL - get_curr_int(ch)));
}

// Pairs the flag a mobile needs to teach a sphere with the act() line it speaks when it lacks that
// flag.
struct SphereTeacher {
    ActFlag bit;
    const char* refusal;
};

// Indexed by sphere number in practice_skill, so the rows must stay in the order the spheres are
// numbered.
constexpr std::array<SphereTeacher, sphere_count> sphere_teachers = {{
    {ACT_PRAC_AIR, "&B$n tells you 'I know too little about air magic'."},
    {ACT_PRAC_EARTH, "&B$n tells you 'I know too little about earth magic'."},
    {ACT_PRAC_FIRE, "&B$n tells you 'I know too little about fire magic'."},
    {ACT_PRAC_SPIRIT, "&B$n tells you 'I know too little about spirit magic'."},
    {ACT_PRAC_WATER, "&B$n tells you 'I know too little about water magic'."},
}};

// Expects a player with pcdata, at least one session and a positive amount; do_practice has
// checked all three. Every refusal returns before a session is spent or the percentage moves.
void practice_skill(Char& ch, Char& master, std::string_view name, int amount) {
    const int sn = skill_lookup(name);
    if (sn <= 0 || !can_use_skill(ch, sn)) return send_to_char("You can't practice that.\n\r", ch);
    const Skill& skill = skill_table[sn];
    for (int sphere = 0; sphere < sphere_count; ++sphere) {
        const SphereTeacher& teacher = sphere_teachers[sphere];
        // A student strong enough in a sphere needs no specialist: a skill with 20 mana in the
        // sphere asks for a magic of 4, as 4 * 5 is not below 20, while at 3 the master must carry
        // the sphere's flag.
        if (static_cast<long long>(get_magic(ch, sphere)) * 5 < skill.mana[sphere] &&
            !master.act.has(teacher.bit)) {
            act(teacher.refusal, master, nullptr, ch, TO_VICT);
            // The refusal is worded as a tell, so the master also becomes the one ch.reply points
            // at.
            ch.reply = &master;
            return;
        }
    }
    const int adept = skill_adept_percent(ch, sn);
    // A reference into the stored percentages, so the assignments below change the character
    // directly.
    int& percent = ch.pcdata->skill[sn];
    if (percent >= adept) return ch_printf(ch, "You are already an adept of %s.\n\r", skill.name);
    // A stored percent may be any int: the gap to the adept is reckoned wide.
    const int gain = saturate(std::min<long long>(amount, static_cast<long long>(adept) - percent));
    // Priced again from the gain, which may be smaller than the amount asked for: at 70 percent
    // with an adept of 85, asking for 50 gains 15, and those 15 are what is paid for.
    const int price = compound_scale(gain, 5, 15LL - get_curr_int(ch));
    int cost = std::min({gain, ch.practice, price});
    // A very low price is lifted to one session, so no gain is free.
    if (price <= 0) cost = 1;
    ch.practice = add_sat(ch.practice, -static_cast<long long>(cost));
    percent = add_sat(percent, gain);
    if (percent >= adept) {
        // Brings the percentage to exactly the adept, which the test above then recognises on the
        // next attempt.
        percent = adept;
        act("You are now an adept of $T.", ch, nullptr, skill.name, TO_CHAR);
        act("$n is now an adept of $T.", ch, nullptr, skill.name, TO_ROOM);
    } else {
        act("You practice $T.", ch, nullptr, skill.name, TO_CHAR);
        act("$n practices $T.", ch, nullptr, skill.name, TO_ROOM);
    }
}

// Each slot adds "&g/", its colour and its cost, so the text starts with a separator; do_spells
// cuts those first three bytes.
std::string spell_costs(const Char& ch, int sn) {
    std::string costs;
    for (int slot = 0; slot < MANA_SLOTS; ++slot)
        costs += format("&g/%s%d", sphere_colours[slot], skill_cost(ch, sn, slot));
    return costs;
}

}  // namespace

// The rules run from weakest to strongest: the class's figure, then one drawn from trust, then a
// full 100 for a player who has grown into the skill. A skill the character cannot use gives 0,
// which makes practice_skill's callers and the lists treat it as having no room to grow.
int skill_adept_percent(const Char& ch, int sn) {
    if (!can_use_skill(ch, sn)) return 0;
    int adept = ch.is_npc() ? 100 : class_info(ch.class_index).skill_adept;
    // Replaces the class's figure altogether: a trust of 850 gives 100 and one of 1000 gives 250.
    if (get_trust(ch) > 800) adept = get_trust(ch) - 750;
    if (ch.is_npc() || !ch.pcdata) return adept;
    const Skill& skill = skill_table[sn];
    // While a base class is being aspired to, the sublevel and not the level is measured against
    // the skill's level for that class.
    if (ch.class_index >= 0 && ch.class_index < base_class_count &&
        ch.pcdata->multiclass[ch.class_index] == MULTI_ASPIRING &&
        ch.sublevel >= class_level(skill, ch.class_index))
        return 100;
    const int first = get_first_class(ch);
    // Only a player with a first class and no second one reaches 100 by level alone.
    if (first != -1 && get_second_class(ch) == -1 && ch.level >= class_level(skill, first)) return 100;
    return adept;
}

void show_practice_list(Char& ch, bool only_unfinished) {
    const bool master = practice_master(ch) != nullptr;
    TextBuffer out(8192);
    out.add("&cSkill/Spell Name              Cost   %   | ...\n\r");
    constexpr std::string_view rule =
        "&B-------------------------------------------------------------------------------&n\n\r";
    out.add(rule);
    int shown = 0;
    for (int sn = 1; sn <= last_skill && !skill_table[sn].name.empty(); ++sn) {
        const int percent = learned(ch, sn);
        if (!can_use_skill(ch, sn) && percent < 1) continue;
        // Trust can lift the adept above 100, and the cap keeps a skill at 100 out of the
        // unfinished list all the same. An unusable skill has an adept of 0 and drops out here
        // too.
        if (only_unfinished && percent >= std::min(skill_adept_percent(ch, sn), 100)) continue;
        // Unlearned skills appear when a teacher is present or the unfinished list was asked for.
        if (percent <= 0 && !master && !only_unfinished) continue;
        out.printf("&g%-28.28s &y%4d %3d%%", skill_table[sn].name, skill_cost_total(ch, sn), percent);
        // Two entries share a row: the odd one ends in a divider, the even one in a line end. A
        // row left half full is closed after the loop.
        out.add(++shown % 2 ? " &n| " : "&n\n\r");
    }
    if (shown % 2) out.add("&n\n\r");
    out.add(rule);
    out.printf("&gYou have &c%d&g practice sessions left.&n\n\r", ch.practice);
    send_to_char(out.text(), ch);
}

void do_practice(Char& ch, std::string_view argument) {
    if (ch.is_npc() || !ch.pcdata) return;
    // A lone "0" asks for the unfinished list; it must be caught before the words are split, or it
    // would be taken for a skill name.
    const bool unfinished = trim_blanks(argument) == "0";
    auto [name, rest] = unfinished ? std::pair<std::string, std::string_view>{} : one_argument(argument);
    const std::string amount_word = one_argument(rest).first;
    int amount = 0;
    if (!name.empty()) {
        if (!is_number(amount_word) || (amount = atoi_sat(amount_word)) < 1)
            return send_to_char("Syntax: practice <skill> <percentage>\n\r", ch);
    }
    if (ch.level < 2) return send_to_char("You must be second level to practice.  Go train instead!\n\r", ch);
    // The list comes before the position test, so it can be read while asleep.
    if (name.empty()) return show_practice_list(ch, unfinished);
    if (ch.position < POS_MEDITATING) return send_to_char("In your dreams, or what?\n\r", ch);
    Char* master = practice_master(ch);
    if (!master) return send_to_char("You can't do that here.\n\r", ch);
    if (ch.practice <= 0) return send_to_char("You have no practice sessions left.\n\r", ch);
    // Tested against the whole amount asked for, although practice_skill may cut the gain and
    // charge less.
    if (ch.practice < practice_price(ch, amount))
        return send_to_char("You need a few more practices to do that.\n\r", ch);
    practice_skill(ch, *master, name, amount);
}

void do_spells(Char& ch, std::string_view argument) {
    if (ch.is_npc() || class_info(ch.class_index).mana_factor == 0)
        return send_to_char("You don't need no stinking spells!\n\r", ch);
    const std::string word = one_argument(argument).first;
    TextBuffer out(8192);
    out.add("&gThe spells you can cast are:\n\r");
    int shown = 0;
    for (int sn = 0; sn <= last_skill && !skill_table[sn].name.empty(); ++sn) {
        const Skill& skill = skill_table[sn];
        if (!can_use_skill(ch, sn) || !skill.spell_fun) continue;
        if (!word.empty() && str_prefix(word, skill.name)) continue;
        const std::string costs = spell_costs(ch, sn);
        // Name and costs together fill 100 bytes, or 62 when two spells share a row: costs of 40
        // bytes leave the name 22. The width serves as precision too, so a longer name is cut and
        // the columns hold.
        int width = 100 - static_cast<int>(costs.size());
        if (word.empty()) width -= 38;
        width = std::max(width, 0);
        out.printf("&g%-*.*s%s&gma", width, width, skill.name, std::string_view(costs).substr(3));
        ++shown;
        out.add(word.empty() && shown % 2 ? " " : "&n\n\r");
    }
    if (shown == 0)
        return send_to_char(word.empty() ? "&gYou dont know any spells.&n\n\r"
                                         : "&gYou don't know any spells like that.&n\n\r",
                            ch);
    if (word.empty() && shown % 2) out.add("&n\n\r");
    send_to_char(out.text(), ch);
}

void do_slist(Char& ch, std::string_view argument) {
    if (ch.is_npc()) return send_to_char("You do not need any stinking skills!\n\r", ch);
    const std::string word = one_argument(argument).first;
    int first = -1;
    int second = -1;
    if (!word.empty()) {
        // str_prefix is false on a match, and here who_name is the prefix: the typed word may run
        // on past it but cannot be shorter.
        for (int c = 0; c < class_count && first < 0; ++c)
            if (!str_prefix(class_table[c].who_name, word)) first = c;
        if (first < 0) return send_to_char("That class doesn't exist.\n\r", ch);
    } else {
        first = ch.class_index;
        second = get_aspire_class(ch);
    }
    TextBuffer out(32704);
    if (second >= 0 && second != first)
        out.printf("&bALL abilities available for &y%s&b ( and &y%s&b ) classes.\n\r", class_info(first).name,
                   class_info(second).name);
    else
        out.printf("&bALL Abilities available for the &y%s&b class.\n\r\n\r", class_info(first).name);
    out.add("&bLv          Abilities&n\n\r\n\r");
    // The whole table is scanned once per level, which sorts the output by level without a sorted
    // copy.
    for (int level = 1; level <= 250; ++level) {
        int entries = 0;
        for (int sn = 0; sn < MAX_SKILL && !skill_table[sn].name.empty(); ++sn) {
            const Skill& skill = skill_table[sn];
            const bool own = class_level(skill, first) == level;
            // A skill both classes learn at the same level is printed once, as the first class's.
            // At different levels it appears twice, with the star at the second class's level.
            const bool through_second = !own && second >= 0 && class_level(skill, second) == level;
            if (!own && !through_second) continue;
            if (entries == 0)
                out.printf("&b%3d:&g", level);
            else if (entries % 3 == 0)
                out.add("    &g");
            if (own)
                out.printf("%23s", skill.name);
            else
                out.printf("%22s&m*&g", skill.name);
            if (++entries % 3 == 0) out.add("\n\r");
        }
        if (entries % 3) out.add("\n\r");
    }
    out.add("&n");
    send_to_char(out.text(), ch);
}
