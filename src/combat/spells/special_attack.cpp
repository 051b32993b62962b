// The special attack spells.
#include "combat/spells/special_attack.h"

#include <algorithm>
#include <string>

#include "base/arith.h"
#include "base/random.h"
#include "base/text.h"
#include "combat/fight/damage.h"
#include "combat/fight/rounds.h"
#include "combat/fight/safety.h"
#include "combat/magic/casting.h"
#include "combat/magic/spell_call.h"
#include "combat/skills/combat_skills.h"
#include "combat/spells/attack.h"
#include "combat/spells/healing.h"
#include "combat/spells/protective.h"
#include "combat/spells/room_walk.h"
#include "world/output/act.h"
#include "world/output/send.h"
#include "world/records/char.h"
#include "world/records/object.h"
#include "world/records/room.h"
#include "world/rules/affects.h"
#include "world/rules/carrying.h"
#include "world/rules/equipment.h"
#include "world/rules/events.h"
#include "world/rules/experience.h"
#include "world/rules/placement.h"
#include "world/rules/stats.h"
#include "world/tables/directions.h"
#include "world/tables/races.h"
#include "world/upcalls.h"

namespace {

// Both bounds are inclusive: 350 counts as good and -350 as evil, while -349 to 349 fails both
// tests.
bool is_good(const Char& ch) { return ch.align >= 350; }
bool is_evil(const Char& ch) { return ch.align <= -350; }

// Either source is enough, the affect or the race's own flag, so losing the affect changes nothing
// for a race that has the flag.
bool can_pass_doors(const Char& ch) {
    return ch.affected_by.has(AFF_PASS_DOOR) || race_info(ch.race).race_flags.has(RACE_PASSDOOR);
}

// An exit the wind can carry the character through; an exit to nowhere is a wall.
bool open_to_wind(const Exit* exit, const Char& ch) {
    // After a true result the caller may dereference to_room, as spell_gale does on each step.
    if (!exit || !exit->to_room) return false;
    // An exit that is not closed needs no further test; only a closed one asks whether the
    // character can pass doors and whether the exit forbids it.
    if (!exit->exit_info.has(EX_CLOSED)) return true;
    return can_pass_doors(ch) && !exit->exit_info.has(EX_PASSPROOF);
}

// The direction is the first letter of the second word, so "bear north" looks up 'n'. Without a
// second word the result is -1, which exit_of turns into a null exit.
int gale_direction(std::string_view text) {
    const std::string rest = trim_blanks(one_argument(text).second);
    if (rest.empty()) return -1;
    return direction_by_letter(rest[0]);
}

// The sign is tested before the cast because a negative door would become a huge index. There is
// no upper check, so door must otherwise be a valid direction.
const Exit* exit_of(const Room* room, int door) {
    return room && door >= 0 ? room->exits[static_cast<std::size_t>(door)] : nullptr;
}

// A slammed or landed target goes down, if it still stands in the room to fall.
void knock_down(Char& victim, const Room* room, bool may_smash) {
    // The room is only compared, so callers note it before they strike. Somebody already at
    // POS_STUNNED or below is left alone, since the assignment below would raise their position.
    if (victim.deleted || victim.in_room != room || victim.position <= POS_STUNNED) return;
    victim.position = may_smash && number_bits(2) == 0 ? POS_SMASHED : POS_GETTING_UP;
}

// Size adds to the blow: amount 60, times 2 and size 180 give 120 + 90 = 210. The products are
// formed in long long so that they cannot overflow before saturate narrows them.
int slam_amount(const Char& victim, int amount, int times) {
    return saturate(static_cast<long long>(amount) * times +
                    static_cast<long long>(get_size(victim)) * amount / 120);
}

void tell_slam(Char& victim) {
    act("$n is slammed violently into a wall.", victim, {}, {}, TO_ROOM);
    send_to_char("You are crushed into a wall by the rush of air!\n\r", victim);
}

// A person's closeness to the caster's alignment, in thousandths.
long long affinity(int person, int centre, int low, int high) {
    // The scale runs from 0 at the edge of the band to 1000 at the centre, and goes negative
    // beyond the edge. With centre 0 and low -250, a person at -125 gets 500 and one at -500 gets
    // -1000. The equality test avoids dividing by zero when the centre sits on the edge.
    if (person < centre)
        return centre == low ? 0 : (static_cast<long long>(person) - low) * 1000 / (centre - low);
    if (person > centre)
        return high == centre ? 0 : (static_cast<long long>(high) - person) * 1000 / (high - centre);
    return 1000;
}

// The right hand is asked first, then the left, then the two-handed slot; the first weapon found
// wins, and null means none is wielded.
Obj* wielded(const Char& ch) {
    for (int location : {LOC_RWIELDED, LOC_LWIELDED, LOC_TWO_HANDED})
        if (Obj* weapon = get_eq_char(ch, location)) return weapon;
    return nullptr;
}

// Only the evil are condemned; the caster's own alignment is not asked here.
void condemn(int sn, Char& caster, Char& victim) {
    // Good and neutral targets both escape without a strike; only the good get the extra message
    // to the room.
    if (is_good(victim)) {
        act("God protects $N.", caster, {}, victim, TO_ROOM);
        return act("$N does not seem to be affected.", caster, {}, victim, TO_CHAR);
    }
    if (!is_evil(victim)) return act("$N does not seem to be affected.", caster, {}, victim, TO_CHAR);
    // Damage follows the victim's current hit points, about 5 to 6 percent: 800 hp gives 40 to 50.
    strike(caster, victim, number_range(victim.hp / 20, victim.hp / 16), sn);
}

}  // namespace

void spell_condemn(int sn, int, Char& caster, SpellTarget target) {
    // The alignment test binds players only; a mobile of any alignment goes straight on to
    // condemn.
    if (!caster.is_npc() && is_evil(caster))
        return send_to_char("You are too EVIL to cast this.\n\r", caster);
    condemn(sn, caster, spell_victim(caster, target));
}

// The target stands in as its own caster, so the strike and the messages name it on both sides.
void condemn_without_caster(int sn, int, Char& target) { condemn(sn, target, target); }

void spell_death_field(int sn, int level, Char& caster, SpellTarget) {
    if (!is_evil(caster)) return send_to_char("You are not evil enough to do that!\n\r", caster);
    act("A black haze emanates from $n!", caster, {}, {}, TO_ALL);
    strike_room(caster, [&](Char& person) {
        // Read afresh for each person, so a change in the caster's hp during the walk alters the
        // later strikes. The floor of 10 keeps the range below in order: at 7 hp it would run from
        // 1 down to 0. At 999 it is 63 to 124.
        const int h = std::clamp(caster.hp, 10, 999);
        // The crushing effect needs a failed save and a target within five levels: a level 50
        // spell reaches levels 45 to 55. Everybody else takes the ordinary damage.
        if (!saves_spell(level, person, &caster, sn) && level >= person.level - 5 &&
            level <= person.level + 5) {
            person.hp = 1;
            update_pos(person);
            act("The haze envelops $N!", caster, {}, person, TO_ALL);
            // This return leaves only the lambda; strike_room goes on to the next person.
            return strike(caster, person, 7, sn);
        }
        strike(caster, person, number_range(h / 16 + 1, h / 8), sn);
    });
}

void spell_detonate(int sn, int level, Char& caster, SpellTarget target) {
    Char* victim = victim_of(target);
    Room* room = caster.in_room;
    if (!victim || !room) return;
    int amount = spell_damage(level, 9);
    Obj* chosen = nullptr;
    // A save halves the damage and also leaves chosen null, so nothing explodes and the spell
    // cannot go wild.
    if (saves_spell(level, *victim, &caster, sn)) {
        amount /= 2;
    } else {
        int n = 0;
        // One pass picks evenly without counting first: item k replaces the choice with chance 1
        // in k + 1. With three objects each ends up chosen one time in four, and one time in four
        // none is, which halves the damage below.
        for (Obj& obj : victim->carrying)
            if (!obj.deleted && number_range(0, ++n) == 0) chosen = &obj;
        if (!chosen) amount /= 2;
    }
    bool wild = false;
    if (chosen) {
        if (number_bits(3) == 0) {
            wild = true;
            act("&r$n loses control of the detonation!&n", caster, {}, {}, TO_ROOM);
            send_to_char("&rYou lost control of the detonation!&n\n\r", caster);
            // A wild blast raises the damage by half before it is shared out: 100 becomes 150 for
            // the victim, and two thirds of that, 100, for each other person.
            amount += amount / 2;
        }
        act("$p detonates in a blinding flash!", *victim, chosen, {}, TO_ALL);
        // The message above needs the object, so it is extracted only afterwards, and chosen is
        // not used again.
        extract_obj(*chosen);
    }
    // Unlike strike_room this walk spares nobody when the blast is wild, the caster included. The
    // caster is therefore checked again before each person, since an earlier strike may have
    // killed or moved them.
    for (Char& person : room->people) {
        if (caster.deleted || caster.in_room != room) return;
        if (person.deleted) continue;
        if (&person == victim)
            strike(caster, person, amount, sn);
        else if (wild)
            strike(caster, person, amount * 2 / 3, sn);
    }
}

void spell_disintegrate(int sn, int level, Char& caster, SpellTarget target) {
    Char* victim = victim_of(target);
    if (!victim) return;
    act("&KA beam of iridescant black light lances from $o finger at $N!", caster, {}, *victim, TO_ALL);
    // The chance to reach the belongings grows with level: at 30 the roll must be below 60, and
    // the victim must also fail a save. Each object is then rolled for separately.
    if (number_percent() < 2 * level && !saves_spell(level, *victim, &caster, sn)) {
        for (Obj& obj : victim->carrying) {
            if (obj.deleted || number_bits(3) != 0) continue;
            act("$p disintegrates!", *victim, &obj, {}, TO_CHAR);
            act("$p disintegrates!", *victim, &obj, {}, TO_VISIBLE);
            extract_obj(obj);
        }
    }
    int amount = spell_damage(level, 10);
    // This is a new save, independent of the one guarding the belongings. Practice raises the odds
    // of fourfold damage: 1 in 201 at a learned percent of 0, 1 in 101 at 100.
    if (!caster.is_npc() && !saves_spell(level, *victim, &caster, sn) &&
        number_range(0, 200 - learned_percent(caster, sn)) == 0)
        amount = saturate(static_cast<long long>(amount) * 4);
    strike(caster, *victim, amount, sn);
}

void spell_energy_drain(int sn, int level, Char& caster, SpellTarget target) {
    Char* victim = victim_of(target);
    if (!victim) return;
    if (saves_spell(level, *victim, &caster, sn)) return send_to_char("Nothing seems to happen.\n\r", caster);
    // The alignment cost falls only on a drain that gets past the save, and stops at -1000: a
    // caster at -900 loses 100.
    caster.align = std::max(-1000, caster.align - 200);
    int amount;
    if (victim->level > 2) {
        // The experience is passed as a negative gain; a level 20 spell takes 10 to 30.
        gain_exp(*victim, -number_range(level / 2, level * 3 / 2));
        for (int& pool : victim->mana) pool /= 2;
        victim->move /= 2;
        amount = dice(1, level);
        // The caster gains the same amount that the victim is struck for.
        caster.hp = add_sat(caster.hp, amount);
    } else {
        // Targets of level 1 or 2 lose no experience, mana or movement; they are struck for the
        // caster's hp plus one, and the caster is not healed.
        amount = add_sat(caster.hp, 1);
    }
    strike(caster, *victim, amount, sn);
}

void spell_soul_blast(int sn, int, Char& caster, SpellTarget target) {
    Char* victim = victim_of(target);
    if (!victim) return;
    // The sum must be taken before the pools are reset below. With 200 hp, 100 move and mana pools
    // of 50 and 30 it is 300 + 50 + 49 + 29 = 428. Each mana pool counts less the one point it
    // keeps.
    long long amount = static_cast<long long>(caster.hp) * 3 / 2 + caster.move / 2;
    for (int pool : caster.mana) amount += pool - 1LL;
    caster.hp = 1;
    caster.mana.fill(1);
    caster.move = 1;
    // The caster is already spent and down when the blow lands, whatever it does to the victim; no
    // save is asked.
    caster.position = POS_SMASHED;
    strike(caster, *victim, saturate(amount), sn);
}

void spell_gale(int sn, int level, Char& caster, SpellTarget target) {
    Char* victim = victim_of(target);
    if (!victim || !victim->in_room) return;
    // The direction comes from target_name, not from the SpellTarget argument.
    const int door = gale_direction(target_name);
    const Exit* exit = exit_of(victim->in_room, door);
    int amount = dice(level, 3);
    act("$n project$% a strong wind onto $N.", caster, {}, *victim, TO_ALL);
    // Bulk helps the victim: a size of 160 lowers the spell's level by 20 for this save.
    if (saves_spell(level - get_size(*victim) / 8, *victim, &caster, sn)) {
        act("$n stands firm.", *victim, {}, {}, TO_ROOM);
        return strike(caster, *victim, amount, sn);
    }
    // A missing direction gives a null exit, so it ends here as a slam just like a wall or a shut
    // door.
    if (!open_to_wind(exit, *victim)) {
        // Taken before the strike, so that knock_down can tell whether the victim is still where
        // it was hit.
        Room* room = victim->in_room;
        tell_slam(*victim);
        // The multiplier grows by one every 30 levels: level 60 gives 3, and the cap of 5 is
        // reached at 120.
        strike(caster, *victim, slam_amount(*victim, amount, std::min(level / 30 + 1, 5)), sn);
        knock_down(*victim, room, true);
        if (!victim->deleted) victim->wait = std::max(victim->wait, 24);
        return;
    }
    strike(caster, *victim, amount, sn);
    // The first strike may kill, move or part the two. The victim is blown away only if both still
    // live, share a room and the caster is fighting the victim.
    if (caster.deleted || victim->deleted || caster.fighting.get() != victim ||
        caster.in_room != victim->in_room)
        return;

    // The fight ends before the victim is carried out of the room. The new roll for amount matters
    // only if the flight ends against a wall.
    stop_fighting(*victim, true);
    amount = dice(level, 3);
    int steps = number_fuzzy(level / 30 + 1);
    const std::string_view way = dir_name[static_cast<std::size_t>(door)];
    const std::string_view from = dir_name[static_cast<std::size_t>(rev_dir[static_cast<std::size_t>(door)])];
    // The exit was found open above, so the first step is allowed; each later one is tested at the
    // end of the previous pass. A blocked way sets exit to null and leaves the unused steps in the
    // count.
    while (exit && steps > 0) {
        act("&rYou are blown $t!", *victim, way, {}, TO_CHAR);
        act("&r$n is thrown $t!", *victim, way, {}, TO_ROOM);
        Room& to = *exit->to_room;
        char_from_room(*victim);
        char_to_room(*victim, to);
        act("$n is blown in from the $t.", *victim, from, {}, TO_ROOM);
        exit = exit_of(&to, door);
        if (!open_to_wind(exit, *victim)) exit = nullptr;
        --steps;
    }
    Room* room = victim->in_room;
    // Steps left over mean that something stopped the flight, and they set the force: blocked
    // after one of three steps, the victim is slammed with a multiplier of 2. The victim is its
    // own attacker here, since the caster may be rooms away.
    if (steps > 0) {
        tell_slam(*victim);
        strike(*victim, *victim, slam_amount(*victim, amount, std::min(steps, 5)), sn);
        knock_down(*victim, room, true);
    } else {
        // The wind ran out in the open, so the fall does no damage and cannot leave the victim
        // smashed.
        knock_down(*victim, room, false);
    }
    // The delay is raised to at least 24; a longer one already running is kept.
    if (!victim->deleted) victim->wait = std::max(victim->wait, 24);
}

void spell_holylight(int sn, int level, Char& caster, SpellTarget) {
    act("You call the power of $g.", caster, {}, {}, TO_CHAR);
    act("$n calls forth a beam of heavenly light!", caster, {}, {}, TO_ROOM);
    Room* room = caster.in_room;
    if (!room) return;
    const int centre = caster.align;
    // The band is 500 wide and slides with the caster, but is pinned at the extremes: centre 0
    // gives -250 to 250, while centre 800 gives 500 to 1000.
    const int low = centre > 750 ? 500 : centre < -750 ? -1000 : centre - 250;
    const int high = centre > 750 ? 1000 : centre < -750 ? -500 : centre + 250;
    for (Char& person : room->people) {
        if (caster.deleted || caster.in_room != room) return;
        if (person.deleted) continue;
        const long long f = affinity(person.align, centre, low, high);
        // Group membership alone does not protect: a member whose affinity is 20 or less falls
        // through to the tests for harm below.
        if (in_same_group(person, caster) && f > 20) {
            const long long base = level + get_curr_wis(caster) / 10 + number_range(1, 3);
            // Healing scales with closeness: a base of 57 at affinity 500 heals 28, and at least 1
            // is given.
            heal_by(person, std::max(1, saturate(base * f / 1000)));
            act("$n looks better.", person, {}, {}, TO_ROOM);
            send_to_char("You feel better!\n\r", person);
            continue;
        }
        if (&person == &caster || is_safe(caster, person) || (caster.is_npc() && person.is_npc())) continue;
        // Between -100 and the healing range nothing happens. Beyond that, f is negative and the
        // negative divisor makes the damage positive. With the caster at 0 and a person at -1000,
        // f is -3000 and the whole roll is dealt; at -1000 only a third.
        if (f < -100)
            strike(caster, person, saturate(number_range(person.hp / 20, person.hp / 16) * f / -3000), sn);
    }
}

void spell_dancing_weapon(int sn, int, Char& caster, SpellTarget) {
    if (caster.is_npc()) return;
    Char* foe = caster.fighting.get();
    if (!foe) return send_to_char("You must be fighting to cast this spell.\n\r", caster);
    Obj* weapon = wielded(caster);
    if (!weapon) return send_to_char("You must be wielding a weapon.\n\r", caster);
    if (!can_drop_obj(caster, *weapon)) return send_to_char("You can't let go of it.\n\r", caster);

    // Remembered so that a caster who already had the flag keeps it after the attack.
    const bool had = caster.affected_by.has(AFF_NEVER_MISS);
    caster.affected_by.set(AFF_NEVER_MISS);
    act("$n send$% $p out to attack $N.", caster, weapon, *foe, TO_ALL);
    // The round of attacks may destroy the foe or the weapon, so both are held through Ref and
    // asked for again afterwards instead of using the raw pointers.
    Ref<Char> opponent = foe;
    Ref<Obj> blade = weapon;
    multi_hit(caster, *foe, sn);
    if (caster.deleted) return;
    // Cleared before the weapon is examined, because the return below would otherwise leave the
    // flag set.
    if (!had) caster.affected_by.clear(AFF_NEVER_MISS);
    Obj* still = blade.get();
    // A weapon that was destroyed, taken or removed during the round needs no ending.
    if (!still || still->deleted || still->carried_by != &caster || !still->worn()) return;
    // If the fight with the same foe goes on, the weapon falls to the floor and the caster is left
    // without it. Otherwise it simply stays worn, as it never left its slot.
    if (opponent.get() && caster.fighting.get() == opponent.get() && caster.in_room) {
        act("$p drops to the ground lifeless.", caster, still, {}, TO_ALL);
        unequip_char(caster, *still);
        obj_from_char(*still);
        obj_to_room(*still, caster.in_room);
    } else {
        act("$p returns to $o hand.", caster, still, {}, TO_ALL);
    }
}

void spell_gotterdammerung(int sn, int level, Char& caster, SpellTarget target) {
    Char& victim = spell_victim(caster, target);
    // There is no damage roll: one failed save kills outright. Casting it on oneself always fails.
    if (&victim == &caster || saves_spell(level, victim, &caster, sn))
        return send_to_char("You failed.\n\r", caster);
    act("$n dies.", victim, {}, {}, TO_ROOM);
    send_to_char("You die!\n\r", victim);
    raw_kill(caster, victim);
}

void spell_hand_of_zeth(int, int, Char& caster, SpellTarget target) {
    Char* victim = victim_of(target);
    // The hold is kept in pcdata, so only a player can cast this.
    if (!victim || caster.is_npc() || !caster.pcdata) return;
    if (victim == &caster) return send_to_char("Not on yourself.\n\r", caster);
    // Both sides must be fighting. A victim already engaged keeps its opponent, while a caster in
    // another fight is turned onto this victim.
    if (!victim->fighting) set_fighting(*victim, caster);
    if (!caster.fighting)
        set_fighting(caster, *victim);
    else
        caster.fighting = victim;
    caster.pcdata->state_flags |= STATE_HEART_RIP | STATE_HOLD_ROUND;
    send_to_char("You reach into their chest and grasp their heart.\n\r", caster);
    act("$n suddenly reaches into your chest and begins to squeeze your heart!", caster, {}, *victim,
        TO_VICT);
    act("$n reaches through $N's chest to sieze $S heart!", caster, {}, *victim, TO_NOTVICT);
    // A negative time means that no such event is pending; the test avoids queuing a second one
    // for a room already in combat.
    if (caster.in_room && get_event_time(caster.in_room->events, evt_room_violence) < 0)
        add_event_room(*caster.in_room, evt_room_violence, 12);
}

void spell_cream_pie(int sn, int level, Char& caster, SpellTarget target) {
    Char* victim = victim_of(target);
    if (!victim) return;
    act("You hurl a cream pie at $N.", caster, {}, *victim, TO_CHAR);
    act("$n produces a cream pie from somewhere and flings it at $N.", caster, {}, *victim, TO_ROOM);
    // Five random bits give 0 to 31. Against an equal level only 31 misses; against a target ten
    // levels higher everything but 0 does.
    if (number_bits(5) > 3LL * level - 3LL * victim->level + 30) {
        send_to_char("Your pie flies wide of its mark.\n\r", caster);
        return act("The pie flies wide of its mark.", caster, {}, {}, TO_ROOM);
    }
    int amount = spell_damage(level, 7);
    // Dexterity and a higher level help the victim keep its sight: dexterity 20 at equal level
    // means a roll above 20 out of 63 blinds. Otherwise the damage is halved.
    if (number_bits(6) > static_cast<long long>(get_curr_dex(*victim)) + victim->level - level) {
        // The blindness also carries a damroll penalty that grows with level: -7 at level 40.
        affect_to_char(*victim,
                       make_affect(sn, level, number_fuzzy(2), APPLY_DAMROLL, -(level / 20) - 5, {AFF_BLIND}),
                       nullptr);
        act("The pie lands squarely on $O dial, blinding $M.", caster, {}, *victim, TO_ALL);
    } else {
        amount /= 2;
    }
    strike(caster, *victim, amount, sn);
}

void spell_earth_bind(int sn, int level, Char& caster, SpellTarget target) {
    Char* victim = victim_of(target);
    if (!victim) return;
    if (!victim->parts.has(LIMB_WINGS) && !victim->affected_by.has(AFF_FLYING))
        return send_to_char("They are not flying.\n\r", caster);
    if (saves_spell(level, *victim, &caster, sn)) return send_to_char("You failed.\n\r", caster);
    // Looked up once, on the first cast that gets this far, and kept for later ones. The test for
    // a positive number below skips a name that was not found.
    static const int fly = skill_lookup("fly");
    static const int levitation = skill_lookup("levitation");
    for (int group : {fly, levitation})
        if (group > 0) strip_spell_group(*victim, group);
    // Stripping the two spells does not cover natural wings or flight from another source, so both
    // marks are cleared directly as well.
    victim->parts.clear(LIMB_WINGS);
    victim->affected_by.clear(AFF_FLYING);
    act("$n suddenly crashes to the ground.", *victim, {}, {}, TO_ROOM);
    send_to_char("You no longer fly.\n\r", *victim);
    strike(caster, *victim, spell_damage(level, 3), sn);
}

void spell_turn_undead(int sn, int level, Char& caster, SpellTarget target) {
    Char* victim = victim_of(target);
    if (!victim) return;
    // A victim of the spell's own level or higher resists without a save being rolled.
    if (victim->level >= level || saves_spell(level, *victim, &caster, sn))
        return send_to_char("You have failed.\n\r", caster);
    // A living target that fails its save is simply unaffected, and no message is sent.
    if (race_info(victim->race).race_flags.has(RACE_UNDEAD)) do_flee(*victim, "");
}
