/*
 * Plays a room's fights in timed rounds and keeps track of who fights whom. room_violence_update
 * lets violence_check drop, redirect or start fights, ranks the fighters by initiative, then calls
 * attack for each slot as it falls due on a tick clock. attack applies the slot's odds and hands a
 * successful blow to one_hit; multi_hit runs the same slots at once, outside the clock. The shared
 * state is each character's fighting pointer: set_fighting fills it and sees that the room has a
 * round event pending, and the stop functions clear it.
 */
#include "combat/fight/rounds.h"

#include <algorithm>
#include <array>
#include <vector>

#include "base/arith.h"
#include "base/log.h"
#include "base/random.h"
#include "combat/fight/damage.h"
#include "combat/fight/hits.h"
#include "combat/skills/combat_skills.h"
#include "combat/skills/holds.h"
#include "world/output/act.h"
#include "world/output/send.h"
#include "world/records/area.h"
#include "world/records/char.h"
#include "world/records/mobile.h"
#include "world/records/room.h"
#include "world/records/world.h"
#include "world/rules/affects.h"
#include "world/rules/carrying.h"
#include "world/rules/equipment.h"
#include "world/rules/events.h"
#include "world/rules/stats.h"
#include "world/rules/visibility.h"
#include "world/upcalls.h"

namespace {

// When each attack slot falls due, in ticks after the fighter's own start.
constexpr std::array<int, 10> attack_delay_table = {0, 2, 12, 18, 25, 32, 43, 55, 75, 100};
// Ticks run from 0 to 124, so a slot due later is lost for that round. A fighter 100 ticks behind
// the quickest still gets slot 3 at tick 118, but slot 4 would need tick 125.
constexpr int round_ticks = 125;
constexpr int min_initiative_spread = 50;
constexpr int second_chance_offset = 50;

bool classless(const Char& ch) { return ch.is_npc() && ch.class_index == -1; }

// The whole value is compared by size, so anything at or above STATE_HOLD_ROUND counts as a hold;
// new states must be numbered with that in mind.
bool holds_strangle(const Char& ch) {
    return !ch.is_npc() && ch.pcdata && ch.pcdata->state_flags >= STATE_HOLD_ROUND;
}

const char* fight_name(const Char& ch) { return ch.is_npc() ? ch.short_descr.c_str() : ch.name.c_str(); }

// A blow at a location: two hands on one weapon, else the right hand, else the left.
int blow_location(const Char& ch) {
    if (get_eq_char(ch, LOC_TWO_HANDED)) return LOC_TWO_HANDED;
    if (!get_eq_char(ch, LOC_RWIELDED) && get_eq_char(ch, LOC_LWIELDED)) return LOC_LWIELDED;
    return LOC_RWIELDED;
}

// Blows that strike once, in the first slot only.
bool single_strike(int dt) {
    return dt == gsn_backstab || dt == gsn_circle || dt == gsn_slit_throat || dt == gsn_impale ||
           dt == gsn_atemi || dt == gsn_charge;
}

// A charmed opponent's master, standing by, draws the attack.
void turn_on_master(Char& ch, Char& victim) {
    if (!victim.is_npc() || !victim.affected_by.has(AFF_CHARM) || victim.act.has(ACT_MERCENARY)) return;
    Char* master = victim.master;
    if (!master || master->deleted || master->in_room != ch.in_room) return;
    // Half of the eight possible rolls, 4 to 7, redirect the attack. The old fight has to be
    // stopped first because set_fighting refuses a character who already has an opponent.
    if (number_bits(3) > 3) {
        stop_fighting(ch, false);
        set_fighting(ch, *master);
    }
}

// Players and charmed mercenaries help a group mate, who must be a player or charmed, and only
// against a mobile. Fights against players never draw group members in through here.
bool joins_group(const Char& ch, const Char& person, const Char& victim) {
    const bool ch_may = !ch.is_npc() || (ch.affected_by.has(AFF_CHARM) && ch.act.has(ACT_MERCENARY));
    const bool person_may = !person.is_npc() || person.affected_by.has(AFF_CHARM);
    return ch_may && person_may && in_same_group(ch, person) && victim.is_npc();
}

// A mobile picks a member of the player's group it can see, a taunter first.
Char* kin_target(Char& ch, Char& victim) {
    Char* target = nullptr;
    int n = 0;
    for (Char& p : ch.in_room->people) {
        if (!can_see(ch, p) || !in_same_group(p, victim)) continue;
        // The first visible member is taken for certain, since the range is then 0 to 0. n counts
        // the picks made so far, so each pick makes a later replacement less likely, except by a
        // taunter.
        if (number_range(0, n) == 0 || p.affected_by.has(AFF_TAUNT)) {
            target = &p;
            ++n;
        }
    }
    return target;
}

// ACT_ASSIST skips every test below. Other mobiles help only their own kind, never when both they
// and the target have alignment 350 or more, and one time in four when neither is below -349. The
// level gap may be at most 4: a level 20 mobile joins against level 24 but not 25.
void kin_assist(Char& ch, Char& person, Char& victim) {
    Char* target = kin_target(ch, victim);
    if (!target) return;
    if (!ch.act.has(ACT_ASSIST)) {
        if (ch.mob_index != person.mob_index) return;
        if (ch.align >= 350 && target->align >= 350) return;
        if (ch.align >= -349 && target->align >= -349 && number_bits(2) != 0) return;
        if (std::abs(ch.level - target->level) > 4) return;
    }
    set_fighting(ch, *target);
}

// The first fight that fits settles the matter: the loop ends there even if kin_assist declines,
// so a character starts at most one fight per call.
void join_fights(Char& ch) {
    for (Char& person : ch.in_room->people) {
        if (person.position <= POS_SLEEPING || !person.fighting) continue;
        Char& victim = *person.fighting;
        if (joins_group(ch, person, victim)) return set_fighting(ch, victim);
        if (ch.is_npc() && person.is_npc() && !victim.is_npc()) return kin_assist(ch, person, victim);
    }
}

// A two-handed weapon leaves only slots -1, 0, 2 and 9. A strangler keeps just slot -1, where
// attack carries on the hold instead of striking.
bool slot_allowed(const Char& ch, int dt, int slot) {
    if (slot >= 1 && single_strike(dt)) return false;
    if (get_eq_char(ch, LOC_TWO_HANDED) && slot != -1 && slot != 0 && slot != 2 && slot != 9) return false;
    if (holds_strangle(ch) && slot != -1) return false;
    return true;
}

// Rolls whether a slot yields a blow. Slot 3 is missing because attack deals with the tail before
// it gets here.
bool slot_strikes(Char& ch, int slot) {
    const int level = ch.level;
    switch (slot) {
        case 0: return true;
        case 1: return ch.affected_by.has(AFF_HASTE) && number_bits(5) < 25;
        case 2: return classless(ch) ? number_percent() < level : get_success(ch, gsn_second_attack, 70) != 0;
        case 4: return classless(ch) ? number_bits(5) < level : get_success(ch, gsn_third_attack, 50) != 0;
        case 5:
            // The || binds tighter than the ?:, so a juggler rolls against level just as a
            // classless mobile does, and the skill is tried only for the rest. At level 32 the
            // roll succeeds for 32 of 64 values.
            return is_juggling(ch, 1) || classless(ch) ? number_bits(6) < level
                                                       : get_success(ch, gsn_fourth_attack, 30) != 0;
        case 6:
            return is_juggling(ch, 2) || classless(ch) ? number_bits(7) < level - 25
                                                       : get_success(ch, gsn_fifth_attack, 25) != 0;
        // Three objects in the air grant this blow without a level roll. Classless mobiles first
        // get a chance at level 102, where (102 - 100) / 2 gives 1 value in 256.
        case 7: return is_juggling(ch, 3) || (classless(ch) && number_bits(8) < (level - 100) / 2);
        case 8: return ch.is_npc() && number_bits(10) < level;
        case 9: return ch.is_npc();
        default: return false;
    }
}

bool passed_over(const Char& ch) { return ch.deleted || !ch.fighting; }

// Takes the fighter's place in the round: after everyone at least as quick.
void insert_by_initiative(std::vector<Char*>& round, Char& ch) {
    auto at = std::find_if(round.begin(), round.end(),
                           [&](const Char* o) { return o->initiative < ch.initiative; });
    round.insert(at, &ch);
}

}  // namespace

// The round keeps plain pointers while blows land, so a character who dies midway must stay
// readable with deleted set; passed_over is tested before each attack for that reason.
void room_violence_update(Room& room) {
    std::vector<Char*> round;
    int lowest = 0;
    int highest = 0;
    for (Char& ch : room.people) {
        violence_check(ch);
        if (ch.deleted || !ch.fighting) continue;
        ch.initiative = saturate(static_cast<long long>(get_speed(ch)) + number_range(1, 10));
        if (round.empty() || ch.initiative < lowest) lowest = ch.initiative;
        if (round.empty() || ch.initiative > highest) highest = ch.initiative;
        insert_by_initiative(round, ch);
    }
    // With nobody fighting, no new event is added and the rounds lapse until set_fighting
    // schedules one.
    if (round.empty()) return;

    // Initiative is rescaled to 0 to 100 over a spread of at least 50, which prevents a division
    // by zero and keeps small differences small. Values 80 and 60 give a top of 110, so they
    // become 40 and 0, and the slower fighter starts 40 ticks later.
    const long long top =
        std::max<long long>(highest, static_cast<long long>(lowest) + min_initiative_spread);
    for (Char* ch : round) {
        ch->initiative =
            static_cast<int>((static_cast<long long>(ch->initiative) - lowest) * 100 / (top - lowest));
        if (!passed_over(*ch)) attack(*ch, TYPE_UNDEFINED, -1);
    }
    // Read only after the loop, when the front fighter's value is on the new scale.
    const int lead = round.front()->initiative;

    // Each slot has a cursor into the round that survives from tick to tick, so a fighter gets
    // each slot at most once. Anyone passed over loses that slot for good, even if he finds a new
    // opponent later in the round.
    std::array<std::size_t, 10> main{};
    std::array<std::size_t, 10> second{};
    for (int t = 0; t < round_ticks; ++t) {
        for (int s = 0; s < 10; ++s) {
            for (std::size_t& at = main[s]; at < round.size(); ++at) {
                Char& ch = *round[at];
                if (passed_over(ch)) continue;
                // Breaking is right because the round is sorted quickest first: if this fighter is
                // not due, nobody behind him is. The cursor stays put and he is tried again next
                // tick.
                if (lead - ch.initiative + attack_delay_table[s] > t) break;
                attack(ch, TYPE_UNDEFINED, s);
            }
            for (std::size_t& at = second[s]; at < round.size(); ++at) {
                Char& ch = *round[at];
                if (passed_over(ch)) continue;
                // The second chance doubles the slot delay and adds 50, so the quickest fighter
                // has slot 2 at tick 12 and again at 74. Slot 6 would come at 136, past the end,
                // so only slots 0 to 5 can repeat.
                if (lead - ch.initiative + second_chance_offset + 2 * attack_delay_table[s] > t) break;
                if (number_bits(1) != 0) attack(ch, TYPE_UNDEFINED, s);
            }
        }
    }

    // Clears the low seven bits for the next round and leaves higher bits alone.
    for (Char* ch : round)
        if (!ch->deleted) ch->defences_used &= ~0x7f;
    add_event_room(room, evt_room_violence, round_interval);
}

// A stale opponent is dropped before the early returns, so blind characters and shopkeepers are
// also freed from a fight that has left the room. Those returns only block changing or joining a
// fight.
void violence_check(Char& ch) {
    if (ch.deleted || !ch.in_room) return;
    if (Char* victim = ch.fighting; ch.fighting && (victim->deleted || victim->in_room != ch.in_room))
        stop_fighting(ch, false);
    if (ch.affected_by.has(AFF_BLIND)) return;
    if (ch.is_npc() && ch.mob_index && ch.mob_index->shop) return;
    if (ch.position <= POS_SLEEPING) return;
    if (ch.fighting)
        turn_on_master(ch, *ch.fighting);
    else
        join_fights(ch);
}

// The blow goes to whoever ch is fighting now, read afresh on each call, so a change of opponent
// between slots takes effect at once. Slot -1 is the players' opening move, slot 3 the tail, the
// others weapon blows.
void attack(Char& ch, int dt, int slot) {
    Char* victim = ch.fighting;
    if (ch.deleted || !victim || victim->deleted) return;
    if (slot < -1 || slot > 9) return bug("attack: Unknown attack action %d from %s.", slot, ch.name);
    const int location = blow_location(ch);
    if (!slot_allowed(ch, dt, slot)) return;

    if (slot == -1) {
        if (ch.is_npc()) return;
        if (holds_strangle(ch)) return strangle_update(ch);
        if (get_success(ch, gsn_dirty_fighting, 50)) dirty_fighting(ch);
        return;
    }
    if (slot == 3) {
        if (dt == TYPE_UNDEFINED && ch.parts.has(LIMB_TAIL) && number_bits(2) == 0)
            one_hit(ch, *victim, gsn_race_tail, LOC_RWIELDED);
        return;
    }
    if (slot_strikes(ch, slot)) one_hit(ch, *victim, dt, location);
}

// Works through slots 0 to 9 without delays; slot -1 is left out, so no dirty tricks or strangling
// happen here. Both sides are set fighting first because attack does nothing without an opponent.
void multi_hit(Char& ch, Char& victim, int dt) {
    auto together = [&] {
        return !ch.deleted && !victim.deleted && ch.in_room && ch.in_room == victim.in_room;
    };
    if (together() && victim.position >= POS_SLEEPING) {
        if (!victim.fighting) set_fighting(victim, ch);
        if (victim.position != POS_SMASHED && victim.position != POS_SLEEPING &&
            victim.position != POS_GETTING_UP)
            victim.position = POS_FIGHTING;
        if (!ch.fighting) set_fighting(ch, victim);
    }
    for (int slot = 0; slot < 10 && !ch.deleted; ++slot) attack(ch, dt, slot);
    // The dt test stops a retaliation from provoking another, which would otherwise recurse back
    // and forth.
    if (together() && !victim.is_npc() && dt != gsn_retaliate && get_success(victim, gsn_retaliate, 40))
        multi_hit(victim, ch, gsn_retaliate);
}

// Sets one side only; a mutual fight needs a second call with the arguments swapped. Smashed,
// sleeping or rising characters keep their position.
void set_fighting(Char& ch, Char& victim) {
    if (ch.deleted || victim.deleted) return;
    if (ch.fighting) {
        bug("Set_fighting: already fighting");
        return bug("...%s attacking %s at %d", fight_name(ch), fight_name(victim),
                   victim.in_room ? victim.in_room->vnum : 0);
    }
    if (ch.affected_by.has(AFF_SLEEP)) strip_spell_group(ch, gsn_sleep);
    ch.fighting = &victim;
    if (ch.position != POS_SMASHED && ch.position != POS_SLEEPING && ch.position != POS_GETTING_UP)
        ch.position = POS_FIGHTING;
    if (ch.is_npc()) start_fight_events(ch);
    // A negative time means no round event is pending, so a room never gets a second one from
    // here.
    if (ch.in_room && get_event_time(ch.in_room->events, evt_room_violence) < 0)
        add_event_room(*ch.in_room, evt_room_violence, round_interval);
}

namespace {
void stop_one(Char& fighter) {
    fighter.fighting = nullptr;
    if (fighter.position != POS_SMASHED) fighter.position = POS_STANDING;
    if (fighter.affected_by.has(AFF_BERSERK) || is_affected(fighter, gsn_berserk))
        strip_spell_group(fighter, gsn_berserk);
    // The hold ends with the fight, a death grip with it.
    if (!fighter.is_npc() && fighter.pcdata) release_hold(fighter.pcdata->state_flags);
    // Must come last: the fighter was just set standing, and this lowers him again if his hit
    // points call for it.
    update_pos(fighter);
}

// He and those who fight him, as a walk of the character list would meet
// them: live records on the list, newest entry first.
std::vector<Char*> fight_party(Char& ch) {
    std::vector<Char*> party;
    auto take = [&](Char& c) {
        if (!c.deleted && char_list.contains(c)) party.push_back(&c);
    };
    take(ch);
    for (Char& attacker : ch.attackers)
        if (&attacker != &ch) take(attacker);
    std::sort(party.begin(), party.end(), [](const Char* a, const Char* b) { return a->listed > b->listed; });
    return party;
}
}  // namespace

void stop_fighting(Char& ch, bool both) {
    if (ch.in_room) flush_attack_messages(*ch.in_room);
    // Whoever fights him holds him by reference: with none held, he alone stops.
    if (!both || ch.referrers.empty()) return stop_one(ch);
    // The party is collected before anyone is stopped, so the walk does not depend on links that
    // stop_one changes. Each fighter's opponent is checked again in case an earlier stop altered
    // it.
    for (Char* fighter : fight_party(ch))
        if (fighter == &ch || fighter->fighting == &ch) stop_one(*fighter);
}

// Unlike stop_fighting, this reaches only people in the same room; an attacker elsewhere keeps his
// target.
void stop_fighting_room(Char& ch, bool both) {
    if (!ch.in_room) return stop_one(ch);
    if (ch.in_room->area && ch.in_room->area->players > 0) flush_attack_messages(*ch.in_room);
    for (Char& fighter : ch.in_room->people)
        if (&fighter == &ch || (both && fighter.fighting == &ch)) stop_one(fighter);
}

// Mobiles die at 0 hit points or below. Players are stunned from 0 to -2, incapacitated from -3 to
// -5, mortally wounded from -6 to -10 and dead from -11. Above 0, only positions at or below
// stunned are raised.
void update_pos(Char& victim) {
    if (victim.hp > 0 || victim.affected_by.has(AFF_DEAD)) {
        if (victim.position <= POS_STUNNED) victim.position = POS_STANDING;
        return;
    }
    if (victim.is_npc() || victim.hp <= -11) {
        victim.position = POS_DEAD;
    } else if (victim.hp < -5) {
        victim.position = POS_MORTALLY_WOUNDED;
    } else if (victim.hp < -2) {
        victim.position = POS_INCAPACITATED;
    } else {
        victim.position = POS_STUNNED;
    }
}

bool is_juggling(Char& ch, int count) {
    if (ch.deleted || !ch.fighting || ch.position < POS_FIGHTING) return false;
    // Only objects in the air count. juggle_check keeps two in the hands, so a count of 3 takes
    // five juggled objects in all.
    int juggled = 0;
    for (Obj& obj : ch.carrying)
        if (obj.wear_loc == LOC_JUGGLED) ++juggled;
    if (juggled < count) return false;
    const int a = compound_scale(20, 5, 22LL - get_curr_dex(ch));
    return number_bits(7) >= count * 5LL + a;
}

namespace {
// Juggled objects move between the hands and the air without being taken off.
void move_to_slot(Char& ch, Obj& obj, WearLoc location) {
    // The hand is cleared only if it still points to this object, so another weapon already placed
    // there is kept. Airborne objects have no equipment entry.
    if ((obj.wear_loc == LOC_RWIELDED || obj.wear_loc == LOC_LWIELDED) && ch.equipment[obj.wear_loc] == &obj)
        ch.equipment[obj.wear_loc] = nullptr;
    obj.wear_loc = location;
    if (location != LOC_JUGGLED) ch.equipment[location] = &obj;
}

bool still_there(const Char& ch, Room* room) {
    return !ch.deleted && ch.in_room == room && ch.position > POS_DEAD;
}
}  // namespace

// Lifts up to five weapons, deals two at random back to the hands, then tests the skill. The first
// test passes 100 for three objects and 80 for five; a failure leaves a dexterity test to recover
// at the cost of a delay.
void juggle_check(Char& ch) {
    if (!get_eq_char(ch, LOC_JUGGLED)) return;
    std::vector<Obj*> gathered;
    for (Obj& obj : ch.carrying) {
        if (gathered.size() == 5) break;
        if (obj.wear_loc != LOC_JUGGLED && obj.wear_loc != LOC_LWIELDED && obj.wear_loc != LOC_RWIELDED)
            continue;
        move_to_slot(ch, obj, LOC_JUGGLED);
        gathered.push_back(&obj);
    }
    const int count = static_cast<int>(gathered.size());
    if (count < 3) return bug("%s is juggling but not enough.\n\r", ch.name);

    const int right = number_range(0, count - 1);
    move_to_slot(ch, *gathered[right], LOC_RWIELDED);
    int left = right;
    while (left == right) left = number_range(0, count - 1);
    move_to_slot(ch, *gathered[left], LOC_LWIELDED);

    if (get_success(ch, gsn_juggle, 130 - 10 * count)) return;
    if (get_success(ch, gsn_juggle, saturate(get_curr_dex(ch) + 30LL))) {
        act("$n stuff$% up but make$% a hasty recovery.", ch, {}, {}, TO_ALL);
        ch.wait = std::max(ch.wait, skill_table[gsn_juggle].beats);
        return;
    }
    act("$n stuffs up $s juggling and drops weapons all over...", ch, {}, {}, TO_ROOM);
    send_to_char("You stuff up your juggling routine.\n\r", ch);
    // Saved now because damage below may kill or move the juggler, after which neither he nor his
    // objects may be handled.
    Room* room = ch.in_room;
    for (Obj* obj : gathered) {
        if (obj->deleted || obj->carried_by != &ch || obj->wear_loc != LOC_JUGGLED) continue;
        // Three random bits reach only 7, so three objects never hurt the juggler. With four, 5
        // rolls in 16 do, and a level 40 object then deals 40 to 60.
        if (number_bits(count) > 10) {
            const int e = (count - 3) * obj->level;
            damage(ch, ch, number_range(e, e * 3 / 2), gsn_juggle, 0);
            if (!still_there(ch, room)) return;
            if (obj->deleted || obj->carried_by != &ch) continue;
        }
        act("$p falls to the ground.", ch, obj, {}, TO_ALL);
        unequip_char(ch, *obj);
        obj_from_char(*obj);
        obj_to_room(*obj, room);
    }
}
