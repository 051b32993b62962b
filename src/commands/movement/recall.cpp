/*
 * Takes characters to their recall room or to the arena, and sells training for practice sessions.
 * Recall settles on a target room, refuses what is not allowed, charges for leaving a fight and
 * only then moves the character. Training prices a choice, tests it with can_pay, raises the value
 * and lets pay_and_tell take the cost and announce the gain. The stat, hp and mana prices come
 * from the same functions in the list and in the sale, so the two agree.
 */
#include "commands/movement/recall.h"

#include <algorithm>
#include <array>
#include <string>

#include "base/arith.h"
#include "base/format.h"
#include "base/random.h"
#include "base/text.h"
#include "commands/society/clans.h"
#include "world/output/act.h"
#include "world/output/send.h"
#include "world/records/area.h"
#include "world/records/char.h"
#include "world/records/clan.h"
#include "world/records/room.h"
#include "world/records/world.h"
#include "world/rules/affects.h"
#include "world/rules/experience.h"
#include "world/rules/placement.h"
#include "world/rules/stats.h"
#include "world/tables/classes.h"
#include "world/tables/races.h"
#include "world/tables/skills.h"
#include "world/upcalls.h"
#include "world/vnums.h"

namespace {

// show_training prints this price and the next as literal 250 and 10, so a change here needs the
// same change there.
constexpr int sphere_cost = 250;
constexpr int move_cost = 10;

// A character without a room is cursed only by the hex; the callers test in_room themselves.
bool cursed_ground(const Char& ch) {
    return (ch.in_room && ch.in_room->flags.has(ROOM_NO_RECALL)) || is_affected(ch, gsn_hex);
}

// Does the move alone. Both callers send the arrival text and then call do_look themselves.
void move_and_look(Char& ch, Room& to) {
    char_from_room(ch);
    char_to_room(ch, to);
}

// The trainable statistics in the order of the table.
struct StatRow {
    // The member pointers let one loop in do_train raise any of the five values, and let stat_cost
    // find the matching racial modifier.
    const char* prefix;
    const char* label;
    int PcData::*value;
    int StatMods::*race_mod;
    Attribute attribute;
};

// show_training addresses these rows by fixed index, so a new order here would print prices beside
// the wrong names.
constexpr std::array<StatRow, 5> stat_rows = {{
    {"str", "strength", &PcData::strength, &StatMods::strength, ATTR_STR},
    {"int", "intelligence", &PcData::intelligence, &StatMods::intelligence, ATTR_INT},
    {"wis", "wisdom", &PcData::wisdom, &StatMods::wisdom, ATTR_WIS},
    {"dex", "dexterity", &PcData::dexterity, &StatMods::dexterity, ATTR_DEX},
    {"con", "constitution", &PcData::constitution, &StatMods::constitution, ATTR_CON},
}};

struct SphereRow {
    const char* word;
    const char* magic_label;
    const char* mana_label;
};

// The row number is also the index into magic[] and maxmana[]: air is 0 and water is 4.
// show_training prints the same order.
constexpr std::array<SphereRow, sphere_count> sphere_rows = {{
    {"air", "air magic", "air mana"},
    {"earth", "earth magic", "earth mana"},
    {"fire", "fire magic", "fire mana"},
    {"spirit", "spirit magic", "spirit mana"},
    {"water", "water magic", "water mana"},
}};

int stat_cost(const Char& ch, const StatRow& row) {
    // Counts the points above 15 once the racial modifier is taken off. A strength of 18 with a
    // modifier of 1 gives 18 - 1 - 15 = 2, and 1 if strength is the class's prime attribute. The
    // wide type keeps the subtraction from overflowing.
    long long b =
        static_cast<long long>(ch.pcdata->*row.value) - race_info(ch.race).stat_mod.*row.race_mod - 15;
    if (class_info(ch.class_index).attr_prime == row.attribute) --b;
    return compound_scale(300, 50, b);
}

// The two prices move against each other and add up to 40: a mana_factor of 10 makes hp cost 25
// and mana 15.
int hp_cost(const Char& ch) { return class_info(ch.class_index).mana_factor + 15; }
int mana_cost(const Char& ch) { return 25 - class_info(ch.class_index).mana_factor; }

// The trainer may be null; then only the opening line is left out and the prices are still listed.
void show_training(Char& ch, Char* trainer) {
    if (trainer) act("&c$N looks you over thoughtfully, judging your worth.", ch, nullptr, trainer, TO_CHAR);
    std::string text = format("&gYou have &c%d&g practice sessions.\n\r", ch.practice);
    text += "&bStat ( current )   Cost to train\n\r";
    // Formats are literals, so each line names its own.
    const PcData& pc = *ch.pcdata;
    text += format("&bStrength    ( &c%3d&b )  &r%d\n\r", pc.strength, stat_cost(ch, stat_rows[0]));
    text += format("&bIntelligence( &c%3d&b )  &r%d\n\r", pc.intelligence, stat_cost(ch, stat_rows[1]));
    text += format("&bWisdom      ( &c%3d&b )  &r%d\n\r", pc.wisdom, stat_cost(ch, stat_rows[2]));
    text += format("&bDexterity   ( &c%3d&b )  &r%d\n\r", pc.dexterity, stat_cost(ch, stat_rows[3]));
    text += format("&bConstitution( &c%3d&b )  &r%d\n\r", pc.constitution, stat_cost(ch, stat_rows[4]));
    text += "&gMagic:\n\r";
    text += format("  &cAir       &b( &c%3d&b )  &r250\n\r", pc.magic[0]);
    text += format("  &yEarth     &b( &c%3d&b )  &r250\n\r", pc.magic[1]);
    text += format("  &rFire      &b( &c%3d&b )  &r250\n\r", pc.magic[2]);
    text += format("  &wSpirit    &b( &c%3d&b )  &r250\n\r", pc.magic[3]);
    text += format("  &bWater     &b( &c%3d&b )  &r250\n\r", pc.magic[4]);
    text += format("&yhp: &r%2d&y\t   mana: &r%2d&y   move: &r10&n\n\r", hp_cost(ch), mana_cost(ch));
    send_to_char(text, ch);
}

// The sphere a word names by its beginning, or -1.
int sphere_named(std::string_view word) {
    // An empty word begins every name and would otherwise pick air. For other words the first
    // match wins, so "e" gives earth, 1.
    if (word.empty()) return -1;
    for (std::size_t i = 0; i < sphere_rows.size(); ++i)
        if (!str_prefix(sphere_rows[i].word, word)) return static_cast<int>(i);
    return -1;
}

Char* find_trainer(const Char& ch) {
    if (!ch.in_room) return nullptr;
    for (Char& mob : ch.in_room->people)
        if (mob.is_npc() && mob.act.has(ACT_TRAIN)) return &mob;
    return nullptr;
}

// Takes the cost without testing it, so can_pay must have passed first or the sessions would fall
// below zero.
void pay_and_tell(Char& ch, int cost, const char* label, bool plural) {
    ch.practice -= cost;
    act(plural ? "&gYour &y$T&g increase!&n" : "&gYour &y$T&g increases!&n", ch, nullptr, label, TO_CHAR);
    act(plural ? "&g$n's &y$T&g increase!&n" : "&g$n's &y$T&g increases!&n", ch, nullptr, label, TO_ROOM);
}

// Sends the refusal itself, so callers just return.
bool can_pay(Char& ch, int cost) {
    if (ch.practice >= cost) return true;
    send_to_char("&rYou don't have enough practices.&n\n\r", ch);
    return false;
}

}  // namespace

void do_recall(Char& ch, std::string_view argument) {
    if (!str_cmp(argument, "reset")) {
        // Any value not above 0 makes the choice of target below fall back to the area's recall
        // room. This is done before the curse test, so it works on cursed ground too.
        ch.recall = -1;
        send_to_char("&gRecall is set to default location.&n\n\r", ch);
        return;
    }
    if (!ch.in_room) return;
    if (cursed_ground(ch)) {
        send_to_char("&rYou stand on cursed ground, you can't recall.&n\n\r", ch);
        return;
    }
    // Comes after the curse test, so a room that forbids recall cannot be recorded.
    if (!str_cmp(argument, "set")) {
        ch.recall = ch.in_room->vnum;
        send_to_char("&gRecall set to this room.&n\n\r", ch);
        return;
    }
    act("&g$n recalls.&n", ch, nullptr, nullptr, TO_ROOM);
    int target = 0;
    if (argument == "|clan|") {
        // Guards the clan pointer that is followed just below.
        if (!is_clan_member(ch)) {
            send_to_char("You don't belong to any clan, guild or order!\n\r", ch);
            return;
        }
        target = ch.pcdata->clan->recall;
    } else {
        // A recall of 5000 is used as it is; -1 or 0 gives the area's room, and a room without an
        // area gives 0.
        target = ch.recall > 0 ? ch.recall : ch.in_room->area ? ch.in_room->area->recall : 0;
    }
    Room* to = get_room_index(target);
    if (!to || room_plane(to) != room_plane(ch.in_room)) {
        send_to_char("You are completely lost.\n\r", ch);
        return;
    }
    // Leaves before the fight penalty and the halving of move points, so recalling on the spot
    // costs nothing.
    if (to == ch.in_room) return;
    if (ch.fighting) {
        const bool linked = ch.desc != nullptr;
        // One random bit, so about half the tries fail. Failure costs 25 exps, or 50 without a
        // connection, plus a wait of at least 4; success costs twice as much. gain_exp takes the
        // shown number times 100, so 25 is passed as -2500.
        if (number_bits(1) == 0) {
            ch.wait = std::max(ch.wait, 4);
            const int lost = linked ? 25 : 50;
            gain_exp(ch, -lost * 100);
            ch_printf(ch, "&yYou failed!  &rYou lose &y%d&r exps.&n\n\r", lost);
            return;
        }
        const int lost = linked ? 50 : 100;
        gain_exp(ch, -lost * 100);
        ch_printf(ch, "&yYou recall from combat!  &rYou lose &y%d&r exps.&n\n\r", lost);
        stop_fighting(ch, true);
    }
    ch.move /= 2;
    // Sent before the move so that the old room sees it; the arrival text follows the move and
    // goes to the new room.
    act("&g$n disappears.&n", ch, nullptr, nullptr, TO_ROOM);
    move_and_look(ch, *to);
    act("&g$n appears in the room.&n", ch, nullptr, nullptr, TO_ROOM);
    do_look(ch, "|illi|");
}

void do_arena(Char& ch, std::string_view) {
    // The same curse test as for recall, but the trip takes neither move points nor experience.
    if (cursed_ground(ch)) {
        send_to_char("You are cursed, you cannot seek the arena.\n\r", ch);
        return;
    }
    Room* arena = get_room_index(vnum::arena);
    if (!arena || !ch.in_room) return;
    act("$n leaves for battle!", ch, nullptr, nullptr, TO_ROOM);
    move_and_look(ch, *arena);
    act("$n arrives ready for a fight!", ch, nullptr, nullptr, TO_ROOM);
    do_look(ch, "|illi|");
}

void do_train(Char& ch, std::string_view argument) {
    if (ch.is_npc() || !ch.pcdata) return;
    Char* trainer = find_trainer(ch);
    if (!trainer || argument.empty()) return show_training(ch, trainer);
    auto [word, rest] = one_argument(argument);
    for (const StatRow& row : stat_rows) {
        // True when the argument does not begin with the three letters: "str" and "strength" both
        // match, while "st" does not.
        if (str_prefix(row.prefix, argument)) continue;
        const int cost = stat_cost(ch, row);
        if (!can_pay(ch, cost)) return;
        ch.pcdata->*row.value = add_sat(ch.pcdata->*row.value, 1);
        return pay_and_tell(ch, cost, row.label, false);
    }
    if (word == "magic" || word == "mana") {
        const bool magic = word == "magic";
        const int sphere = sphere_named(one_argument(rest).first);
        if (sphere < 0) {
            send_to_char(magic ? "Syntax: train magic <element>\n\rAir, Earth, Fire, Spirit and Water.\n\r"
                               : "Syntax: train mana <element>\n\rAir, Earth, Fire, Spirit and Water.\n\r",
                         ch);
            return;
        }
        const auto index = static_cast<std::size_t>(sphere);
        // A sphere has one fixed price for everybody, while mana is priced by class.
        const int cost = magic ? sphere_cost : mana_cost(ch);
        if (!can_pay(ch, cost)) return;
        if (magic) {
            ch.pcdata->magic[index] = add_sat(ch.pcdata->magic[index], 1);
            // Training a sphere also adds mana to it: 2d6 + 18, or 20 to 30 points. Training mana
            // alone adds 2d6 + 8, or 10 to 20.
            ch.maxmana[index] = add_sat(ch.maxmana[index], dice(2, 6) + 18);
            return pay_and_tell(ch, cost, sphere_rows[index].magic_label, false);
        }
        ch.maxmana[index] = add_sat(ch.maxmana[index], dice(2, 6) + 8);
        return pay_and_tell(ch, cost, sphere_rows[index].mana_label, true);
    }
    if (!str_cmp(argument, "hp")) {
        const int cost = hp_cost(ch);
        if (!can_pay(ch, cost)) return;
        ch.maxhp = add_sat(ch.maxhp, number_fuzzy(2));
        return pay_and_tell(ch, cost, "hit points", true);
    }
    if (!str_cmp(argument, "move")) {
        if (!can_pay(ch, move_cost)) return;
        ch.maxmove = add_sat(ch.maxmove, number_fuzzy(2));
        return pay_and_tell(ch, move_cost, "move points", true);
    }
    // Anything not recognised gets the price list.
    show_training(ch, trainer);
}
