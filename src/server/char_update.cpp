/*
 * Runs one tick for every character in char_list. update_one first handles fast talk, the
 * familiar, bleeding, plague and poison resistance, then regains points, then burns lights, counts
 * idling and feeds hunger for some players, and last wears down the affects and deals the harm.
 * The affects, the juggling and the harm may kill, so the steps after them go on only if the
 * character is still there. The walk also picks at most one character to save and one to quit,
 * carried from call to call in saver and quitter, and char_update acts on both when the walk is
 * over.
 */
#include "server/char_update.h"

#include <algorithm>
#include <cmath>

#include "base/arith.h"
#include "base/log.h"
#include "base/random.h"
#include "combat/fight/damage.h"
#include "combat/fight/death.h"
#include "combat/fight/rounds.h"
#include "combat/skills/combat_skills.h"
#include "commands/info/reports.h"
#include "world/output/act.h"
#include "world/output/send.h"
#include "world/records/descriptor.h"
#include "world/records/plane.h"
#include "world/records/world.h"
#include "world/rules/affects.h"
#include "world/rules/carrying.h"
#include "world/rules/events.h"
#include "world/rules/finders.h"
#include "world/rules/instances.h"
#include "world/rules/placement.h"
#include "world/rules/stats.h"
#include "world/rules/trust.h"
#include "world/rules/visibility.h"
#include "world/storage/player_files.h"
#include "world/tables/races.h"
#include "world/tables/skills.h"
#include "world/upcalls.h"
#include "world/vnums.h"

namespace {

constexpr int void_after_ticks = 9;
constexpr int quit_after_ticks = 20;

bool gone(const Char& ch) { return ch.deleted || ch.position == POS_DEAD; }

void try_fast_talk(Char& ch) {
    Char* opponent = ch.fighting.get();
    if (!opponent || !ch.affected_by.has(AFF_FAST_TALK)) return;
    // Equal levels give d = 12, so a roll above 12 ends the fight. An opponent six or more levels
    // higher is held at 18, which leaves the rolls from 19 to 25; one thirteen levels lower gives
    // -1, and then no roll can fail.
    const int d = std::min(opponent->level - ch.level + 12, 18);
    if (d >= number_range(0, 25)) return;
    act("$n is convinced by $N not to attack $M.", *opponent, {}, &ch, TO_NOTVICT);
    act("$n is convinced of your harmlessness.", *opponent, {}, &ch, TO_VICT);
    stop_fighting(ch, true);
}

void fade_familiar(Char& ch) {
    if (!ch.pcdata || ch.pcdata->familiar <= 0) return;
    ch.pcdata->familiar = saturate(ch.pcdata->familiar - static_cast<long long>(compound_scale(
                                                             ch.level + 60LL, 5, 20LL - get_curr_int(ch))));
    if (ch.pcdata->familiar > 0) return;
    // A value below zero is brought back to zero, and the test at the top then returns on later
    // ticks, so the farewell is sent once.
    ch.pcdata->familiar = 0;
    send_to_char("Your familiar sighs and disappears in a puff of smoke.\n\r", ch);
}

void bleed(Char& ch) {
    if (!ch.affected_by.has(AFF_BLEEDING) || !ch.in_room) return;
    // Blood found in the room is used again with a new timer, so a long wound does not add a pool
    // each tick.
    Obj* blood = get_obj_list(ch, "blood", ch.in_room->contents);
    if (!blood) {
        if (Object* proto = get_obj_index(vnum::blood)) {
            blood = &create_object(proto, 0);
            obj_to_room(*blood, ch.in_room);
        } else {
            bug("Char_update: no blood prototype %d.", vnum::blood);
        }
    }
    if (blood) set_timer_ticks(*blood, number_range(3, 5));
    act("$n is bleeding profusely.", ch, {}, {}, TO_ROOM);
    send_to_char("You are bleeding quite badly.\n\r", ch);
    if (ch.is_npc() && !ch.fighting && ch.position == POS_STANDING && number_bits(5) < 9) do_tend(ch, "");
}

// The spell number comes from an affect's location, so it is held to the table's bounds before it
// is used as an index; a skill without a spell function does nothing.
void cast_on_self(int sn, int level, Char& ch) {
    if (sn <= 0 || sn >= MAX_SKILL) return;
    if (SpellFunction spell = skill_table[sn].spell_fun) spell(sn, level, ch, &ch);
}

void spread_plague(Char& ch) {
    if (!ch.affected_by.has(AFF_PLAGUE) || !ch.in_room || !ch.in_room->area) return;
    // The plague spreads from its carrier to the room; the spell has no target.
    if (ch.in_room->area->players == 0 || gsn_mass_plague <= 0 || gsn_mass_plague >= MAX_SKILL) return;
    if (SpellFunction spell = skill_table[gsn_mass_plague].spell_fun)
        spell(gsn_mass_plague, ch.level, ch, {});
}

void resist_poison(Char& ch) {
    if (!ch.affected_by.has(AFF_POISON) || !ch.affected_by.has(AFF_POISON_RESIST)) return;
    if (number_bits(1) != 0) return;
    act("$n fights off the effects of the poison.", ch, {}, {}, TO_ALL);
    strip_spell_group(ch, gsn_poison);
    // The flag is cleared by itself as well, so the poison ends even where stripping the affects
    // leaves the flag set.
    ch.affected_by.clear(AFF_POISON);
}

struct Flicker {
    const char* to_room;
    const char* to_char;
};
constexpr Flicker flickers[] = {
    {"$p carried by $n flickers and sputters.", "$p flickers and sputters."},
    {"$p carried by $n flickers.", "$p flickers."},
    {"$p carried by $n flickers slightly.", "$p flickers slightly."},
};

void burn_lights(Char& ch) {
    for (Obj& light : ch.carrying) {
        if (light.item_type != ITEM_LIGHT) continue;
        // A light burns down only while worn and with a positive value[2]. One that is not worn,
        // or whose value[2] is zero or less, loses nothing and can only flicker, by value[0]: 1
        // picks the strongest message and 3 the slightest.
        if (light.worn() && light.value[2] > 0) {
            if (--light.value[2] > 0 || !ch.in_room) continue;
            // Taking it off gives back what it lit when worn: nothing more is owed.
            act("$p goes out.", ch, &light, {}, TO_ROOM);
            act("$p goes out.", ch, &light, {}, TO_CHAR);
            // The messages come first because they name the light. It is extracted while the loop
            // still walks ch.carrying, so that list has to bear the loss of the current object.
            extract_obj(light);
        } else if (light.value[0] >= 1 && light.value[0] <= 3) {
            const Flicker& flicker = flickers[light.value[0] - 1];
            act(flicker.to_room, ch, &light, {}, TO_ROOM);
            act(flicker.to_char, ch, &light, {}, TO_CHAR);
        }
    }
}

// Gives the character who idled longest, if it is the one to quit.
void idle(Char& ch, Char*& quitter) {
    const int idle_ticks = ++ch.pcdata->idle_timer;
    if (get_trust(ch) >= immortal_trust) return;
    if (idle_ticks > void_after_ticks && !ch.was_in_room && ch.in_room) {
        // The tenth idle tick gets here. was_in_room keeps the way back and also stops a second
        // move on later ticks. The message and the save must come before char_from_room, while the
        // character still stands in the real room.
        ch.was_in_room = ch.in_room;
        if (ch.fighting) stop_fighting(ch, true);
        act("$n disappear$% into the void.", ch, {}, {}, TO_ALL);
        (void)save_char_obj(ch);
        char_from_room(ch);
        if (Room* limbo = get_room_index(vnum::limbo)) char_to_room(ch, *limbo);
    }
    if (idle_ticks > quit_after_ticks) quitter = &ch;
}

int hunger_of(int maximum) {
    if (maximum <= 0) return -50;
    // A maximum of 100 gives -50, 200 gives -74 and 50 gives -25, so a larger stomach empties
    // faster. The logarithm has no value at zero or below, hence the fixed -50 above.
    return static_cast<int>(-35 * std::log(maximum / 100.0) - 50);
}

void hunger(Char& ch) {
    gain_condition(ch, COND_DRUNK, saturate(-2LL * get_curr_con(ch) - 100));
    // Ghouls sober up like the rest but lose neither food nor drink.
    if (ch.affected_by.has(AFF_GHOUL)) return;
    const RaceInfo& race = race_info(ch.race);
    gain_condition(ch, COND_FULL, hunger_of(race.max_full));
    gain_condition(ch, COND_THIRST, hunger_of(race.max_thirst));
}

// Decides which of several neighbouring affects of one type sends the wear-off message. With three
// in a row at duration 0, the first two see a successor that is not above 0 and stay silent, and
// the third speaks for all.
bool ends_its_run(const Affect& affect) {
    const Affect* next = AffectList::next_of(affect);
    while (next && next->deleted) next = AffectList::next_of(*next);
    return !next || next->type != affect.type || next->duration > 0;
}

// Counts down the affects; false when the character did not live through it.
bool wear_affects(Char& ch) {
    for (Affect& affect : ch.affected) {
        // This comes before the duration is looked at, so the spell is cast on every tick, even
        // for an affect with a negative duration. The location holds the spell and the modifier
        // its level.
        if (affect.type == gsn_continuous_effect) {
            cast_on_self(affect.location, std::clamp(affect.modifier, 1, 500), ch);
            if (gone(ch)) return false;
        }
        if (affect.duration > 0) {
            // An affect at 2 goes to 1, then to 0, and is removed on the third tick. A negative
            // duration is never counted down.
            --affect.duration;
            continue;
        }
        if (affect.duration < 0) continue;
        if (affect.type > 0 && affect.type < MAX_SKILL && ends_its_run(affect))
            if (const auto& message = skill_table[affect.type].msg_off)
                send_to_char(format("%s\n\r", *message), ch);
        // An affect that changes the race is the one this adds; it must not add another.
        if (affect.type == gsn_vampiric_bite && affect.location != APPLY_RACE) rise_as_vampire(ch);
        affect_remove(ch, affect);
        if (gone(ch)) return false;
    }
    return true;
}

bool in_sunlight(const Char& ch) {
    const Room* room = ch.in_room;
    // suffer reads the room, its area and its plane without a test of its own, and relies on this
    // line for it.
    if (!room || !room->area || !room->area->plane) return false;
    const int hour = room->area->plane->hour;
    if (hour < 6 || hour > 20 || !race_info(ch.race).race_flags.has(RACE_NO_SUN)) return false;
    if (room->sector == SECT_INSIDE || room->flags.has(ROOM_INDOORS) || room->flags.has(ROOM_UNDERGROUND))
        return false;
    return !room_is_dark(*room);
}

// The branches exclude each other, so a tick deals one kind of harm at most, and sunlight hides
// poison and plague.
void suffer(Char& ch) {
    if (in_sunlight(ch)) {
        int percent = ch.is_npc() ? 2 : ch.in_room->sector == SECT_FOREST ? 8 : 15;
        const int sky = ch.in_room->area->plane->sky;
        // The division drops fractions: 15 percent becomes 7 here, or 11 under a sky of 2.
        if (sky == 1) percent /= 2;
        if (sky == 2) percent = percent * 3 / 4;
        damage(ch, ch, percent_of(ch.hp, percent), gsn_plague, 0);
    } else if (ch.affected_by.has(AFF_POISON)) {
        act("$n shiver$% and suffer$%.", ch, {}, {}, TO_ALL);
        // With 600 hit points this rolls between 20 and 30; below 20 hit points both bounds are 0.
        damage(ch, ch, number_range(ch.hp / 30, ch.hp / 20), gsn_poison, 0);
    } else if (ch.affected_by.has(AFF_PLAGUE)) {
        int amount = number_range(ch.hp / 30, ch.hp / 20);
        if (ch.is_npc()) amount /= 20;
        send_to_char("You feel your blood turning to molten lead.\n\r", ch);
        act("$n shiver$% and suffer$%.", ch, {}, {}, TO_ROOM);
        damage(ch, ch, amount, gsn_plague, 0);
    } else if (ch.position == POS_INCAPACITATED) {
        damage(ch, ch, 1, -1, 0);
    } else if (ch.position <= POS_MORTALLY_WOUNDED) {
        damage(ch, ch, 2, -1, 0);
    }
}

bool in_login(const Char& ch) { return ch.desc && ch.desc->in_state(CON_LOGIN_STEP); }

void update_one(Char& ch, Char*& saver, Char*& quitter) {
    if (!ch.is_npc() && ch.level > 1 && !in_login(ch) && ch.save_time < current_time &&
        (!saver || ch.save_time < saver->save_time))
        saver = &ch;

    try_fast_talk(ch);
    fade_familiar(ch);
    bleed(ch);
    spread_plague(ch);
    resist_poison(ch);

    if (ch.position > POS_INCAPACITATED) {
        hit_gain(ch);
        mana_gain(ch);
        move_gain(ch);
        // The points just regained may be enough to end the stun.
        if (ch.position == POS_STUNNED) update_pos(ch);
    }

    const bool mortal = !ch.is_npc() && ch.level < immortal_trust;
    // An immortal who is connected, or switched into another body, is spared lights, idling and
    // hunger.
    const bool absent_immortal = !ch.is_npc() && !ch.desc && !ch.pcdata->switched;
    if (ch.pcdata && (mortal || absent_immortal)) {
        burn_lights(ch);
        idle(ch, quitter);
        hunger(ch);
    }

    if (!wear_affects(ch)) return;
    if (!ch.is_npc() && !ch.deleted) juggle_check(ch);
    if (gone(ch)) return;
    suffer(ch);
}

}  // namespace

void char_update() {
    Char* saver = nullptr;
    Char* quitter = nullptr;
    for (Char& ch : char_list) update_one(ch, saver, quitter);
    // Either character may have been deleted by a later step of the walk, or the second by the
    // save, so the flag is read just before each use.
    if (saver && !saver->deleted) (void)save_char_obj(*saver);
    if (quitter && !quitter->deleted) do_quit(*quitter, "");
}
