/*
 * Carries out the melee commands: strikes, trips, throws, disarms, rescues, flight and the tending
 * of wounds. A typical attack checks that the character has the skill, asks get_combat_victim for
 * a target, charges lag, rolls get_success and then strikes through one_hit, multi_hit or damage.
 * A blow can remove or move either side, so several commands save the room beforehand and ask
 * gone() before they touch the victim again. The commands meet through state on the characters:
 * position, lag, the fighting link, and flags such as AFF_BERSERK and AFF_BLEEDING that one
 * command sets and another tests or clears.
 */
#include "combat/skills/combat_skills.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/arith.h"
#include "base/log.h"
#include "base/random.h"
#include "base/text.h"
#include "combat/fight/damage.h"
#include "combat/fight/hits.h"
#include "combat/fight/rounds.h"
#include "combat/fight/safety.h"
#include "combat/skills/skill_use.h"
#include "world/output/act.h"
#include "world/output/send.h"
#include "world/records/char.h"
#include "world/records/room.h"
#include "world/rules/affects.h"
#include "world/rules/carrying.h"
#include "world/rules/equipment.h"
#include "world/rules/events.h"
#include "world/rules/experience.h"
#include "world/rules/finders.h"
#include "world/rules/placement.h"
#include "world/rules/stats.h"
#include "world/rules/trust.h"
#include "world/upcalls.h"

namespace {

// An NPC whose class_index is -1 has no class to be judged by. class_lacks lets it through, and
// backstab, circle, ram and throw also spare it the skill roll.
bool classless(const Char& ch) { return ch.is_npc() && ch.class_index == -1; }
bool charmed_npc(const Char& ch) { return ch.is_npc() && ch.affected_by.has(AFF_CHARM); }
// An NPC never lacks a skill by this test; only players are checked. Commands that must hold NPCs
// with a class to that class use class_lacks instead.
bool lacks(const Char& ch, int sn) { return !ch.is_npc() && !has_skill(ch, sn); }
// A character of a class that does not get the skill.
bool class_lacks(const Char& ch, int sn) { return !classless(ch) && !can_use_skill(ch, sn); }
// The range test comes before the lookup, so an unknown or out-of-range skill number costs no lag
// instead of reading outside skill_table.
int beats(int sn) { return sn > 0 && sn < MAX_SKILL ? skill_table[sn].beats : 0; }

// Keeps the victim down for `pulses`. An NPC also gets an event that stands it up when the time
// has passed, while a player has to get up by command. The position is left alone here, so the
// caller sets it.
void knock_down(Char& victim, int pulses) {
    lag(victim, pulses);
    if (victim.is_npc()) add_event_char(victim, evt_stand_up, pulses);
}

// A miss still goes through damage(), with zero points, so it takes the same path as a hit and
// names the same skill and location.
void miss(Char& ch, Char& victim, int sn, int location = 0) { damage(ch, victim, 0, sn, location); }

// Accepts null, so callers can pass the result of get_eq_char directly. The weapon type is read
// from value[3], which is looked at only once the object is known to be a weapon.
bool is_weapon_type(const Obj* obj, std::initializer_list<int> types) {
    if (!obj || obj->item_type != ITEM_WEAPON) return false;
    return std::find(types.begin(), types.end(), obj->value[3]) != types.end();
}

// A piercing weapon in the right hand, or else in both.
Obj* piercing_weapon(const Char& ch) {
    // Whatever is in the right hand settles the answer: a right-hand item that does not pierce
    // gives null without a look at the two-handed slot. A piercing weapon in the left hand does
    // not count.
    if (Obj* right = get_eq_char(ch, LOC_RWIELDED))
        return is_weapon_type(right, {WPN_PIERCE}) ? right : nullptr;
    Obj* both = get_eq_char(ch, LOC_TWO_HANDED);
    return is_weapon_type(both, {WPN_PIERCE}) ? both : nullptr;
}

// The rolls of impale and stomp: strength, level and skill against the victim's.
bool overpowers(Char& ch, Char& victim, int sn) {
    // The comparison is strict, so a tie goes to the victim. With a roll of 40 against a level 50
    // victim of strength 20, the left side is 110; an attacker of level 45 and strength 20 needs a
    // success of 46, since 45 only ties. The sums are made in long long so that extreme levels
    // cannot overflow.
    return static_cast<long long>(number_percent()) + victim.level + get_curr_str(victim) <
           static_cast<long long>(get_success(ch, sn, 500)) + ch.level + get_curr_str(ch);
}

// The common end of a successful trip or throw. The position is written last, so it holds whatever
// the calls before it did to the victim's position.
void lay_down(Char& victim, int pulses) {
    stop_fighting(victim, false);
    knock_down(victim, pulses);
    stop_juggling(victim);
    victim.position = POS_SLEEPING;
}

}  // namespace

// Finds the target for nearly every attack here. A character already fighting gets its opponent
// back and the argument is ignored, along with all the checks below. Otherwise the first word must
// name someone in the room who may be attacked; null means the command has to stop. `verb` only
// fills in the question asked when no name was given.
Char* get_combat_victim(Char& ch, std::string_view argument, std::string_view verb) {
    if (ch.fighting) return ch.fighting;
    const std::string name = Args(argument).word();
    if (name.empty()) {
        ch_printf(ch, "%s whom?\n\r", verb);
        return nullptr;
    }
    if (!check_blind(ch)) return nullptr;
    Char* victim = get_char_room(ch, name);
    if (!victim) {
        send_to_char("They aren't here.\n\r", ch);
        return nullptr;
    }
    // A charmed NPC is refused only while it still has a master; one with the flag but no master
    // can be attacked like any other.
    if (victim->is_npc() && victim->affected_by.has(AFF_CHARM) && victim->master) {
        send_to_char("You must MURDER a charmed creature.\n\r", ch);
        return nullptr;
    }
    // A player can be attacked this way only when marked PLR_OUTLAW or PLR_BATTLE, standing in an
    // arena, or at war with the attacker's clan. Naming oneself also passes, which is why do_kill,
    // do_slit and do_backstab test for the attacker as victim. Whether the attacker is an NPC
    // makes no difference.
    if (!victim->is_npc() && victim != &ch && !victim->act.has(PLR_OUTLAW) && !victim->act.has(PLR_BATTLE) &&
        !(victim->in_room && victim->in_room->flags.has(ROOM_ARENA)) && !clan_at_war(*victim, ch)) {
        send_to_char("You must MURDER a player.\n\r", ch);
        return nullptr;
    }
    if (is_safe(ch, *victim)) return nullptr;
    // A charmed attacker may turn on NPCs, but not on players or its own master.
    if (ch.affected_by.has(AFF_CHARM) && (!victim->is_npc() || victim == ch.master.get())) {
        send_to_char("You lack the self control to attack someone!\n\r", ch);
        return nullptr;
    }
    // Comes last, once the attack is known to be allowed. The victim is tested for deletion
    // afterwards so that callers get either a live target or null.
    check_killer(ch, *victim);
    return victim->deleted ? nullptr : victim;
}

void do_kill(Char& ch, std::string_view argument) {
    // Remembered before the lookup, because get_combat_victim returns a current opponent and a
    // newly named one in the same way. Without it, typing the command in mid-fight would buy an
    // extra round of blows.
    const bool fighting = ch.fighting;
    Char* victim = get_combat_victim(ch, argument, "Kill");
    if (!victim) return;
    if (fighting) return send_to_char("You do the best you can!\n\r", ch);
    if (victim == &ch) {
        send_to_char("You hit yourself.  Ouch!\n\r", ch);
        return multi_hit(ch, ch, TYPE_UNDEFINED);
    }
    lag(ch, 4);
    multi_hit(ch, *victim, TYPE_UNDEFINED);
}

void do_kick(Char& ch, std::string_view argument) {
    if (charmed_npc(ch) || lacks(ch, gsn_kick))
        return send_to_char("You'd better leave the martial arts to fighters.\n\r", ch);
    Char* victim = get_combat_victim(ch, argument, "Kick");
    if (!victim) return;
    // Lag is charged before the roll, so a miss costs as much time as a hit.
    lag(ch, beats(gsn_kick));
    if (get_success(ch, gsn_kick, 100))
        damage(ch, *victim, number_range(1, ch.level), gsn_kick, 0);
    else
        miss(ch, *victim, gsn_kick);
}

void do_smash(Char& ch, std::string_view argument) {
    if (!has_skill(ch, gsn_smash))
        return send_to_char("You should learn how to use the skill first.\n\r", ch);
    Char* victim = get_combat_victim(ch, argument, "Smash");
    if (!victim) return;
    lag(ch, beats(gsn_smash));
    if (get_success(ch, gsn_smash, 90))
        one_hit(ch, *victim, gsn_smash, 0);
    else
        miss(ch, *victim, gsn_smash);
}

// Checks run from skill to target to weapon, and lag is charged only when all three pass, so a
// refused attempt costs nothing. The contest is overpowers() rather than a plain skill roll, so
// the victim's level and strength count against it.
void do_impale(Char& ch, std::string_view argument) {
    if (!has_skill(ch, gsn_impale)) return send_to_char("Learn how to do this first please.\n\r", ch);
    Char* victim = get_combat_victim(ch, argument, "Impale");
    if (!victim) return;
    Obj* weapon = piercing_weapon(ch);
    if (!weapon) return send_to_char("You need to wield a piercing weapon.\n\r", ch);
    // The slot is noted once and used for both outcomes, so the hit and the miss are laid to the
    // weapon that piercing_weapon found, whether it is in the right hand or in both.
    const int location = weapon->wear_loc;
    lag(ch, beats(gsn_impale));
    if (!overpowers(ch, *victim, gsn_impale)) {
        act("You try to impale $N but $E manages to avoid you.", ch, {}, victim, TO_CHAR);
        act("$n tries to impale you but you manage to avoid $m.", ch, {}, victim, TO_VICT);
        act("$n barely misses impaling $N.", ch, {}, victim, TO_NOTVICT);
        return miss(ch, *victim, gsn_impale, location);
    }
    act("You pull back then shove your weapon into $N's chest!", ch, {}, victim, TO_CHAR);
    act("$n drives $s weapon straight into you!.", ch, {}, victim, TO_VICT);
    act("$n impales $N on $s weapon!", ch, {}, victim, TO_NOTVICT);
    // Taken before the blow, which may move or remove either side; gone() needs the room where
    // they stood. Only a victim who is still there is held down for 24 pulses.
    Room* room = ch.in_room;
    one_hit(ch, *victim, gsn_impale, location);
    if (!gone(ch, *victim, room)) knock_down(*victim, 24);
}

void do_stomp(Char& ch, std::string_view argument) {
    if (!has_skill(ch, gsn_stomp)) return unknown_command(ch);
    Char* victim = get_combat_victim(ch, argument, "Stomp on");
    if (!victim) return;
    // Stomp needs a victim below POS_FIGHTING, the opposite of ram and trip, which ask for one who
    // is up. Another skill therefore has to bring the victim down first.
    if (victim->position >= POS_FIGHTING)
        return send_to_char("They must be on the ground before you can stomp on them.\n\r", ch);
    lag(ch, 36);
    if (!overpowers(ch, *victim, gsn_stomp)) {
        act("You try to stomp on $N but $E rolls out of the way.", ch, {}, victim, TO_CHAR);
        act("$n tries to stomp on you but you manage to avoid $m.", ch, {}, victim, TO_VICT);
        act("$n barely misses stomping on $N.", ch, {}, victim, TO_NOTVICT);
        return miss(ch, *victim, gsn_stomp);
    }
    act("$n stomp$% down on $N's head with a sickening crunching sound!", ch, {}, victim, TO_ALL);
    Room* room = ch.in_room;
    one_hit(ch, *victim, gsn_stomp, LOC_LWIELDED);
    if (!gone(ch, *victim, room)) knock_down(*victim, 12);
}

void do_slit(Char& ch, std::string_view argument) {
    if (class_lacks(ch, gsn_slit_throat))
        return send_to_char("You better leave the assassin trade to thieves.\n\r", ch);
    Char* victim = get_combat_victim(ch, argument, "Slit the throat of");
    if (!victim) return;
    if (victim == &ch) return send_to_char("How can you sneak up on yourself?\n\r", ch);
    // Only the right hand is looked at; a slicing or slashing weapon held elsewhere does not
    // serve.
    if (!is_weapon_type(get_eq_char(ch, LOC_RWIELDED), {WPN_SLICE, WPN_SLASH}))
        return send_to_char("You need to wield a slicing or slashing weapon.\n\r", ch);
    lag(ch, beats(gsn_slit_throat));
    act("You slit $N a nice new smile.", ch, {}, victim, TO_CHAR);
    act("$n sneaks up on $N and slashes $S throat!", ch, {}, victim, TO_NOTVICT);
    // A victim at POS_SLEEPING or below is cut without a roll, because the position test
    // short-circuits get_success.
    if (victim->position > POS_SLEEPING && !get_success(ch, gsn_slit_throat, 100))
        return miss(ch, *victim, gsn_slit_throat, LOC_RWIELDED);
    Room* room = ch.in_room;
    multi_hit(ch, *victim, gsn_slit_throat);
    // The bleeding is a bare flag with no affect and no duration behind it, so no affect will run
    // out and take it away. do_tend is the command here that clears it.
    if (!gone(ch, *victim, room)) victim->affected_by.set(AFF_BLEEDING);
}

// The extra blow that may come before a backstab. It returns true when the strike took effect, and
// do_backstab then makes its hits as gsn_atemi instead of gsn_backstab. Some outcomes only change
// position or lag, but one deals a real hit, so the caller must check gone() afterwards.
bool atemi_strike(Char& ch, Char& victim) {
    if (!get_success(ch, gsn_atemi, 100) || number_bits(3) != 0) return false;
    // Sixteen equal outcomes, of which 12 to 15 do nothing. A roll of 6, for example, forces the
    // victim to its knees for 12 pulses. Since the line above lets through one try in eight, a
    // successful skill roll leads to an effect at most 1/8 times 12/16 of the time, about 9
    // percent.
    switch (number_bits(4)) {
        case 0:
            act("$n crumple$% to the ground.", victim, {}, &ch, TO_ALL);
            victim.position = POS_SLEEPING;
            knock_down(victim, 24);
            return true;
        case 1:
        case 2:
        case 3:
            send_to_char("You are stuck from behind and find yourself reeling.\n\r", victim);
            act("$n reels backwards from $O savage blow.", victim, {}, &ch, TO_ROOM);
            victim.position = POS_SMASHED;
            knock_down(victim, 36);
            return true;
        case 4:
        case 5:
        case 6:
        case 7:
            act("$n is forced to $s knees by $O strike!", victim, {}, &ch, TO_ALL);
            victim.position = POS_GETTING_UP;
            knock_down(victim, 12);
            return true;
        // Needs something in the right hand and a piercing weapon in the left. Without them the
        // result is false and the backstab goes on as usual.
        case 8:
            if (!get_eq_char(ch, LOC_RWIELDED) ||
                !is_weapon_type(get_eq_char(ch, LOC_LWIELDED), {WPN_PIERCE}))
                return false;
            act("$n strike$% $N with each hand, ONE-TWO!", ch, {}, &victim, TO_ALL);
            one_hit(ch, victim, gsn_atemi, LOC_LWIELDED);
            return true;
        case 9: {
            // Takes the first thing found in this order: right hand, left hand, both hands,
            // shield. Empty hands on the victim's side turn the outcome into no effect.
            Obj* obj = nullptr;
            for (int location : {LOC_RWIELDED, LOC_LWIELDED, LOC_TWO_HANDED, LOC_SHIELD})
                if (!obj) obj = get_eq_char(victim, location);
            if (!obj) return false;
            act("$O strike paralyses $n and forces $m to drop $p.", victim, obj, &ch, TO_ROOM);
            act("Your arm goes numb and you drop $p.", victim, obj, {}, TO_CHAR);
            // The order matters: the object is first taken off, then out of the victim's
            // belongings, and only then put in the room, so that it is never held in two places.
            unequip_char(victim, *obj);
            obj_from_char(*obj);
            obj_to_room(*obj, victim.in_room);
            return true;
        }
        case 10:
        case 11:
            act("$O strike momentarily stuns $n.", victim, {}, &ch, TO_ALL);
            act("You're stunned by $n's blow.", ch, {}, &victim, TO_VICT);
            // Sets the low seven bits of defences_used in one go and keeps any higher bits already
            // set.
            victim.defences_used |= 0x7f;
            return true;
        default: return false;
    }
}

void do_backstab(Char& ch, std::string_view argument) {
    if (lacks(ch, gsn_backstab))
        return send_to_char("You better leave the assassin trade to thieves.\n\r", ch);
    Char* victim = get_combat_victim(ch, argument, "Backstab");
    if (!victim) return;
    if (victim == &ch) return send_to_char("How can you sneak up on yourself?\n\r", ch);
    Obj* weapon = piercing_weapon(ch);
    if (!weapon) return send_to_char("You need to wield a piercing weapon.\n\r", ch);
    if (victim->fighting) return send_to_char("You can't backstab a fighting person.\n\r", ch);
    // Being hurt puts only an awake victim on guard; a sleeping one can be backstabbed at any hp.
    if (victim->position > POS_SLEEPING && victim->hp < victim->maxhp)
        return act("$N is hurt and suspicious ... you can't sneak up.", ch, {}, victim, TO_CHAR);
    lag(ch, beats(gsn_backstab));
    // A sleeping victim needs no skill roll, nor does a classless attacker. For the others a
    // failed roll becomes a miss with the piercing weapon's own slot.
    const bool asleep = victim->position <= POS_SLEEPING;
    if (!asleep && !classless(ch) && !get_success(ch, gsn_backstab, 100))
        return miss(ch, *victim, gsn_backstab, weapon->wear_loc);
    // A sleeper is put on its feet before the strike, so atemi_strike and multi_hit start from a
    // standing victim. The position atemi_strike may then set is kept, because this comes before
    // it.
    if (asleep) victim->position = POS_STANDING;
    Room* room = ch.in_room;
    const bool atemi = atemi_strike(ch, *victim);
    // One atemi outcome strikes with one_hit, so the victim may be dead or elsewhere before the
    // backstab itself begins.
    if (gone(ch, *victim, room)) return;
    multi_hit(ch, *victim, atemi ? gsn_atemi : gsn_backstab);
}

void do_circle(Char& ch, std::string_view argument) {
    if (lacks(ch, gsn_circle) || charmed_npc(ch))
        return send_to_char("You'd better leave the assassin trade to thieves.\n\r", ch);
    // Since the character must already be fighting, get_combat_victim always hands back the
    // current opponent here, whatever name was typed.
    if (!ch.fighting) return send_to_char("You must be fighting in order to do that.\n\r", ch);
    Char* victim = get_combat_victim(ch, argument, "Circle around");
    if (!victim) return;
    if (!victim->fighting) return act("Why?  $E isn't bothering anyone.", ch, {}, victim, TO_CHAR);
    // The opponent has to be busy with someone in the character's own group, and nobody in the
    // room may be fighting the character. In short, a friend must be holding the foe's attention.
    if (!in_same_group(*victim->fighting, ch)) return send_to_char("Why call attention to yourself?\n\r", ch);
    for (Char& p : ch.in_room->people)
        if (p.fighting == &ch) return send_to_char("You're too busy being hit right now.\n\r", ch);
    if (!piercing_weapon(ch)) return send_to_char("You need to wield a piercing weapon.\n\r", ch);
    act("$n circle$% around behind $N...", ch, {}, victim, TO_ALL);
    lag(ch, beats(gsn_circle));
    if (!classless(ch) && !get_success(ch, gsn_circle, 50))
        return act("You failed to get around $M", ch, {}, victim, TO_CHAR);
    // The victim's own fight is ended before the blows land, so it no longer has the group member
    // as its opponent when they do. A failed circle returns above this and leaves the fight as it
    // was.
    stop_fighting(*victim, false);
    multi_hit(ch, *victim, gsn_circle);
}

void do_snapkick(Char& ch, std::string_view argument) {
    if (charmed_npc(ch) || lacks(ch, gsn_snapkick))
        return send_to_char("You'd better leave the martial arts to martial artists.\n\r", ch);
    Char* victim = get_combat_victim(ch, argument, "Kick");
    if (!victim) return;
    // How hard the victim is to knock over: three points for each level it stands above the
    // kicker, plus a third of the difference in size. A level 40 victim, 30 larger than a level 30
    // kicker, gives 30 + 10 = 40.
    long long g = 3 * (static_cast<long long>(victim->level) - ch.level) +
                  (static_cast<long long>(get_size(*victim)) - get_size(ch)) / 3;
    if (g + number_percent() < 5)
        g = 5;
    else if (g + number_percent() < 101)
        g += number_percent();
    else
        g = 100;
    // Half the skill result serves twice: it is taken off the difficulty, and when it is zero the
    // kick does no damage. Results of 0 and 1 both halve to zero.
    const int s = get_success(ch, gsn_snapkick, 100) / 2;
    g -= s;
    // A slam needs the difficulty beaten outright, then a one in eight chance, and a victim who is
    // standing or fighting. It comes on top of the damage below and does not replace it.
    if (g < 0 && number_bits(3) == 0 &&
        (victim->position == POS_FIGHTING || victim->position == POS_STANDING)) {
        act("$o snapkick slams $N into the ground!", ch, {}, victim, TO_ALL);
        victim->position = POS_SMASHED;
        if (victim->is_npc()) add_event_char(*victim, evt_stand_up, 1);
    }
    // A roll from half to one and a half times the level, scaled by strength plus dexterity over
    // 30. At level 30 the roll lies between 15 and 45; a 30 with strength 20 and dexterity 25
    // gives 30 * 45 / 30 = 45. The product is made in 128 bits and then brought back into int
    // range, so a huge level cannot wrap it.
    const int dam =
        s == 0
            ? 0
            : saturate_wide(static_cast<__int128>(number_range(ch.level / 2, saturate(ch.level * 3LL / 2))) *
                            (static_cast<long long>(get_curr_str(ch)) + get_curr_dex(ch)) / 30);
    lag(ch, beats(gsn_snapkick));
    damage(ch, *victim, dam, gsn_snapkick, 0);
}

void do_headbutt(Char& ch, std::string_view argument) {
    if (!has_skill(ch, gsn_headbutt))
        return send_to_char("You'd better leave the power fighting to fighters.\n\r", ch);
    Char* victim = get_combat_victim(ch, argument, "Headbutt");
    // The victim test stands first so that stamina is paid only when there is someone to hit.
    if (!victim || !pay_stamina(ch, 25)) return;
    // Kept so that the stun below can require that the blow really cost the victim hp.
    const int hp0 = victim->hp;
    lag(ch, beats(gsn_headbutt));
    const int s = get_success(ch, gsn_headbutt, 100);
    Room* room = ch.in_room;
    if (s) {
        one_hit(ch, *victim, gsn_headbutt, LOC_RWIELDED);
    } else {
        // A failed headbutt rebounds: the miss is dealt first, and if both are still there the
        // attacker then takes a hit from itself.
        miss(ch, *victim, gsn_headbutt);
        if (gone(ch, *victim, room)) return;
        one_hit(ch, ch, gsn_headbutt, 0);
    }
    // The stun needs a victim who is still here, still the opponent and worse off than before,
    // then a roll below a seventh of the skill result. A result of 70 gives 10, so only rolls
    // under 10 pass; a failed headbutt has 0 and can never pass.
    if (gone(ch, *victim, room) || ch.fighting != victim || victim->hp >= hp0 || number_percent() >= s / 7)
        return;
    act("$o eyes glaze over and $e crumple$% to the ground.", *victim, {}, &ch, TO_ALL);
    // Looked up by name on the first stun and kept for the later ones.
    static const int sleep = skill_lookup("sleep");
    affect_to_char(*victim, make_affect(sleep, ch.level, number_range(0, 2), APPLY_NONE, 0, {AFF_SLEEP}),
                   nullptr);
    if (victim->deleted) return;
    // Combat is ended on both counts before do_sleep runs, so that the command meets a victim who
    // is no longer fighting.
    stop_fighting(*victim, true);
    do_sleep(*victim, "");
}

void do_ram(Char& ch, std::string_view argument) {
    if (!has_skill(ch, gsn_ram)) return send_to_char("You should learn how to use the skill first.\n\r", ch);
    if (!get_eq_char(ch, LOC_SHIELD)) return send_to_char("I would advise wearing a shield first.\n\r", ch);
    Char* victim = get_combat_victim(ch, argument, "Ram");
    if (!victim) return;
    const int b = beats(gsn_ram);
    // Ram's score: three points per level of advantage, a third of the size advantage, the skill
    // result, and strength above 30. Level 50 against 40 at equal size, with success 60 and
    // strength 25, gives 30 + 0 + 60 - 5 = 85. A classless NPC uses its level, up to 90, in place
    // of the skill result.
    long long d = 3 * (static_cast<long long>(ch.level) - victim->level) +
                  (static_cast<long long>(get_size(ch)) - get_size(*victim)) / 3;
    d += classless(ch) ? std::min(ch.level, 90) : get_success(ch, gsn_ram, 500);
    d += get_curr_str(ch) - 30LL;
    const bool down = victim->position <= POS_SMASHED;
    // The margin left after the roll, halved beforehand for a victim already down. With the score
    // of 85, a roll of 35 leaves 50. The margin decides success and also how long the victim stays
    // down.
    const int h = saturate((down ? d / 2 : d) - number_percent());
    // On a failure the attacker is the one who falls. A victim with no fight of its own strikes
    // back at once, and the lag is double that of a success.
    if (h <= 0) {
        act("You try to ram into $N but you fall over.", ch, {}, victim, TO_CHAR);
        act("$n trie$% to ram into $N but $e fall$% over.", ch, {}, victim, TO_ROOM);
        ch.position = POS_SMASHED;
        if (!victim->fighting) multi_hit(*victim, ch, TYPE_UNDEFINED);
        return lag(ch, 2 * b);
    }
    if (down) return send_to_char("Let them get up first.\n\r", ch);
    act("$n ram$% into $N sending $M sprawling.", ch, {}, victim, TO_ALL);
    stop_juggling(*victim);
    victim->position = POS_SMASHED;
    Room* room = ch.in_room;
    damage(ch, *victim, number_range(ch.level / 2, saturate(ch.level * 3LL / 2)), gsn_ram, 0);
    // The margin adds to the time on the ground, but by no more than four times the skill's beats.
    // With beats of 12 and a margin of 50 that is min(50, 48) + 12 = 60 pulses.
    if (!gone(ch, *victim, room)) knock_down(*victim, std::min(h, 4 * b) + b);
    lag(ch, b);
}

// The attempt itself starts the fight, even when it cannot work against a winged or flying victim.
// An NPC that tries needs no roll. For a player, twice the sum of dexterity and level advantage is
// added to the skill result and 45 taken off: success 60, dexterity 20 and equal levels give 60 +
// 40 - 45 = 55, so rolls up to 55 succeed.
void do_trip(Char& ch, std::string_view argument) {
    if (class_lacks(ch, gsn_trip)) return send_to_char("You can't use that yet.\n\r", ch);
    Char* victim = get_combat_victim(ch, argument, "Trip");
    if (!victim) return;
    if (!ch.fighting) set_fighting(ch, *victim);
    if (victim->parts.has(LIMB_WINGS) || victim->affected_by.has(AFF_FLYING)) {
        act("You watch as your leg sweeps underneath $N.", ch, {}, victim, TO_CHAR);
        act("$n try to trip you but $s leg passes under you.", ch, {}, victim, TO_VICT);
        act("$n tries to trip $N but $s leg passes under $E.", ch, {}, victim, TO_NOTVICT);
        lag(ch, 24);
    } else if (ch.is_npc() ||
               get_success(ch, gsn_trip, 200) +
                       2 * (get_curr_dex(ch) + static_cast<long long>(ch.level) - victim->level) - 45 >=
                   number_percent()) {
        lag(ch, 12);
        if (victim->position < POS_FIGHTING) return send_to_char("Let them get up first, eh?\n\r", ch);
        // An NPC gives up silently on a victim that still has lag, so it cannot keep someone on
        // the ground by tripping again and again. The 12 pulses are spent all the same.
        if (ch.is_npc() && victim->wait > 0) return;
        act("You trip $N and $N goes down!", ch, {}, victim, TO_CHAR);
        act("$n trips you and you go down!", ch, {}, victim, TO_VICT);
        act("$n trips $N and $N goes down!", ch, {}, victim, TO_NOTVICT);
        // Returns before the end of the function, so a victim who was brought down is not set
        // fighting back. Only the attempts that fail, or pass under a flyer, reach the last line.
        return lay_down(*victim, number_range(36, 60));
    } else {
        act("You try to trip $N and you stumble.", ch, {}, victim, TO_CHAR);
        act("$n trie$% to trip $N and $e stumble$%.", ch, {}, victim, TO_ROOM);
        lag(ch, 24);
    }
    if (!victim->deleted && !victim->fighting) set_fighting(*victim, ch);
}

// Makes no skill roll and starts no fight: whoever calls it has already decided that the trip
// should be tried. Both sides get the same lag, and no stand-up event is queued for the victim.
void trip(Char& ch, Char& victim) {
    if (victim.parts.has(LIMB_WINGS) || ch.affected_by.has(AFF_FLYING) || victim.wait > 0) return;
    act("$n trips $N and $N goes down!", ch, {}, &victim, TO_ALL);
    lag(ch, 24);
    lag(victim, 24);
    victim.position = POS_RESTING;
}

// False means only that no target was found; every other ending gives true, including a lack of
// skill and a failed throw. The caller can thus tell whether the argument was taken as a person to
// throw.
bool throw_person(Char& ch, std::string_view argument) {
    Char* victim = get_combat_victim(ch, argument, "Throw");
    if (!victim) return false;
    if (class_lacks(ch, gsn_throw)) {
        send_to_char("Maybe you should learn the proper technique before trying to throw people.\n\r", ch);
        return true;
    }
    if (!ch.fighting) set_fighting(ch, *victim);
    // A tie with the roll succeeds. With success 50, strength and dexterity 20 each, and a victim
    // ten levels higher, the score is 50 + 40 - 20 - 45 = 25, so a roll of 25 throws and 26 does
    // not. A classless NPC skips the roll.
    if (!classless(ch) && static_cast<long long>(get_success(ch, gsn_throw, 200)) + get_curr_str(ch) +
                                  get_curr_dex(ch) + 2 * (static_cast<long long>(ch.level) - victim->level) -
                                  45 <
                              number_percent()) {
        act("You try to throw $N but $E slips from your grasp.", ch, {}, victim, TO_CHAR);
        act("$n tries to throw you but you manage to slip $s grasp.", ch, {}, victim, TO_VICT);
        act("$n tries to throw $N but $E slips out of $s grasp.", ch, {}, victim, TO_NOTVICT);
        lag(ch, 36);
        return true;
    }
    // The classless NPC escapes the roll, but it may not throw a victim who still has lag; it then
    // does nothing and reports the attempt as handled.
    if (classless(ch) && victim->wait > 0) return true;
    act("$n grab$% $N throw$% $M to the ground!", ch, {}, victim, TO_ALL);
    lag(ch, 12);
    lay_down(*victim, number_range(36, 60));
    return true;
}

void do_disarm(Char& ch, std::string_view argument) {
    if (charmed_npc(ch) || lacks(ch, gsn_disarm))
        return send_to_char("You don't know how to disarm opponents.\n\r", ch);
    // Empty hands are accepted only from a player who has learned some barehanded fighting; an NPC
    // has to hold a weapon.
    if (!get_eq_char(ch, LOC_RWIELDED) && !get_eq_char(ch, LOC_LWIELDED) &&
        (ch.is_npc() || learned_percent(ch, gsn_barehanded_fighting) == 0))
        return send_to_char("You must wield a weapon to disarm.\n\r", ch);
    if (!ch.fighting) return send_to_char("You aren't fighting anyone.\n\r", ch);
    Char* victim = get_combat_victim(ch, argument, "Disarm");
    if (!victim) return;
    if (!get_eq_char(*victim, LOC_RWIELDED) && !get_eq_char(*victim, LOC_LWIELDED) &&
        !get_eq_char(*victim, LOC_TWO_HANDED))
        return send_to_char("Your opponent is not wielding a weapon.\n\r", ch);
    lag(ch, beats(gsn_disarm));
    // disarm() runs only after the skill roll succeeds. Its own refusals, such as size or an item
    // that cannot be removed, end in the same message as a failed roll.
    if (!get_success(ch, gsn_disarm, (victim->level - ch.level + 100) * 2 / 3) || !disarm(ch, *victim))
        send_to_char("You failed to disarm.\n\r", ch);
}

// Knocks the victim's weapon loose without looking at skill or lag, which are the caller's
// business. True means the weapon left the victim's hand, even if the victim picked it straight up
// again.
bool disarm(Char& ch, Char& victim) {
    // The limit falls between -60 and 20. A character at least 20 larger than the victim always
    // passes, one more than 60 smaller never does, and at equal size the 20 highest of the 81
    // rolls fail, about one in four.
    if (get_size(ch) - get_size(victim) < number_range(-40, 40) - 20) return false;
    Obj* weapon = nullptr;
    for (int location : {LOC_RWIELDED, LOC_LWIELDED, LOC_TWO_HANDED})
        if (!weapon) weapon = get_eq_char(victim, location);
    // The first weapon found is the only one tried: if it cannot be removed or dropped, the disarm
    // fails even when another hand holds a loose one.
    if (!weapon || weapon->extra_flags.has(EXTRA_NOREMOVE) || weapon->extra_flags.has(EXTRA_NODROP))
        return false;
    const bool armed =
        get_eq_char(ch, LOC_RWIELDED) || get_eq_char(ch, LOC_LWIELDED) || get_eq_char(ch, LOC_TWO_HANDED);
    const bool martial = ch.class_index == CLASS_MARTIAL_ARTIST ||
                         get_first_class(ch) == CLASS_MARTIAL_ARTIST ||
                         get_second_class(ch) == CLASS_MARTIAL_ARTIST;
    // Without a weapon of one's own the chance is one in eight, unless martial artist is the
    // character's class or its first or second one.
    if (!armed && !martial && number_bits(3) != 0) return false;

    act("You disarm $N!", ch, {}, &victim, TO_CHAR);
    act("$n DISARMS you!", ch, {}, &victim, TO_VICT);
    act("$n DISARMS $N!", ch, {}, &victim, TO_NOTVICT);
    unequip_char(victim, *weapon);
    obj_from_char(*weapon);
    // A player's weapon always lands on the ground. An NPC's does so one time in four; otherwise
    // the NPC takes it back, and on a roll of 3 it also wears it again at once.
    if (!victim.is_npc()) {
        obj_to_room(*weapon, victim.in_room);
        return true;
    }
    const int roll = number_bits(2);
    if (roll == 0) {
        obj_to_room(*weapon, ch.in_room);
        return true;
    }
    act("$n retrieves the weapon.", victim, {}, {}, TO_ROOM);
    obj_to_char(*weapon, victim);
    if (roll == 3) {
        // A copy of its own, because do_wear takes a view and the text must stay valid while the
        // command works on that very object.
        const std::string name = weapon->name.str();
        do_wear(victim, name);
    }
    return true;
}

namespace {
// A way out needs an exit that leads somewhere and is not closed. That is enough for a player; an
// NPC must also respect rooms barred to mobs and, with ACT_STAY_AREA, its own area. The character
// has to be in a room, which do_flee makes sure of.
bool may_flee_to(const Char& ch, const Exit* exit) {
    if (!exit || !exit->to_room || exit->exit_info.has(EX_CLOSED)) return false;
    if (!ch.is_npc()) return true;
    if (exit->to_room->flags.has(ROOM_NO_MOB)) return false;
    return !ch.act.has(ACT_STAY_AREA) || exit->to_room->area == ch.in_room->area;
}

void after_flight(Char& ch, Room& left, Char* opponent) {
    // The runner has already left, so the people of the old room are told one at a time instead of
    // through a message to the runner's current room. Sleepers hear nothing.
    for (Char& p : left.people)
        if (p.position > POS_SLEEPING) act("$n has fled!", ch, {}, &p, TO_VICT);
    // A fleeing NPC drops its own hunt along with the queued event for it, and fears the one it
    // ran from. It returns here, before the loss of experience that only players suffer.
    if (ch.is_npc()) {
        ch.hunting = nullptr;
        strip_events(ch.events, evt_hunt_fleer);
        ch.fearing = opponent;
        return;
    }
    send_to_char("&rYou flee from combat!  You lose 25 exps.&n\n\r", ch);
    gain_exp(ch, -2500);
    // Running does not shake off a hunter: an ACT_HUNTER opponent that still exists is set on the
    // player's trail and starts after 14 to 42 pulses.
    if (opponent && !opponent->deleted && opponent->is_npc() && opponent->act.has(ACT_HUNTER)) {
        opponent->hunting = &ch;
        add_event_char(*opponent, evt_hunt_fleer, number_range(14, 42));
    }
}
}  // namespace

void do_flee(Char& ch, std::string_view) {
    if (!ch.fighting) {
        // Tidies up a character left in the fighting position with no opponent.
        if (ch.position == POS_FIGHTING) ch.position = POS_STANDING;
        return send_to_char("You aren't fighting anyone.\n\r", ch);
    }
    if (ch.position < POS_FIGHTING) return send_to_char("Get up first.\n\r", ch);
    // Kept now, because the fight is ended before the move and after_flight still has to know who
    // was fled from.
    Char* opponent = ch.fighting;
    if (!opponent->is_npc() && opponent->pcdata && opponent->pcdata->state_flags >= STATE_HOLD_ROUND)
        return act("$N has $S hands around your throat, free yourself first!", ch, {}, opponent, TO_CHAR);
    if (ch.affected_by.has(AFF_BERSERK)) return send_to_char("You can't flee, you're BERSERK!\n\r", ch);
    if (ch.affected_by.has(AFF_HOLD)) {
        send_to_char("You are stuck in a snare!  You can't move!\n\r", ch);
        return act("$n wants to flee, but is caught in a snare!", ch, {}, {}, TO_ROOM);
    }
    // Six draws, each a random door. A closed, missing or forbidden exit uses up its draw, and the
    // same door can come up twice, so a room with few exits is harder to leave.
    for (int attempt = 0; attempt < 6; ++attempt) {
        Room* was = ch.in_room;
        const int door = number_door();
        if (!was || !may_flee_to(ch, was->exits[door])) continue;
        // The fight is ended before the move, so the character is out of combat when do_move runs.
        stop_fighting(ch, true);
        do_move(ch, door);
        // The move can destroy the character, so this is tested before the room is read. Still
        // being in the old room means the move was refused, and another door is drawn.
        if (ch.deleted) return;
        if (ch.in_room == was) continue;
        return after_flight(ch, *was, opponent);
    }
    send_to_char("You failed!\tYou lose 10 exps.\n\r", ch);
    gain_exp(ch, -10);
}

// The AFF_BERSERK flag set here reaches into other commands: its bearer can neither flee nor
// rescue, cannot be drawn off by a rescuer, and ignores taunts.
void do_berserk(Char& ch, std::string_view) {
    if (charmed_npc(ch) || class_lacks(ch, gsn_berserk))
        return send_to_char("You're not enough of a warrior to go Berserk.\n\r", ch);
    if (ch.affected_by.has(AFF_CALM)) return send_to_char("You are feeling too mellow to berserk.\n\r", ch);
    if (!ch.fighting) return send_to_char("You aren't fighting anyone.\n\r", ch);
    if (ch.affected_by.has(AFF_BERSERK)) return;
    send_to_char("Your weapon hits your foe and blood splatters all over!\n\r", ch);
    send_to_char("The taste of blood begins to drive you crazy!\n\r", ch);
    if (!get_success(ch, gsn_berserk, 100)) return send_to_char("You shake off the madness.\n\r", ch);
    // At level 50 this gives 50 / 6 = 8, so hitroll and damroll each gain 8 and the AC affect
    // carries 56. All three affects bear the same skill and flag.
    const int bonus = ch.level / 6;
    affect_to_char(ch, make_affect(gsn_berserk, 250, -1, APPLY_HITROLL, bonus, {AFF_BERSERK}), nullptr);
    affect_to_char(ch, make_affect(gsn_berserk, 250, -1, APPLY_DAMROLL, bonus, {AFF_BERSERK}), nullptr);
    affect_to_char(ch, make_affect(gsn_berserk, 250, -1, APPLY_AC, saturate(7LL * bonus), {AFF_BERSERK}),
                   nullptr);
    send_to_char("You have gone BERSERK!\n\r", ch);
    act("$n has gone BERSERK!", ch, {}, {}, TO_ROOM);
}

void do_rescue(Char& ch, std::string_view argument) {
    if (charmed_npc(ch) || lacks(ch, gsn_rescue))
        return send_to_char("You'd better leave the heroic acts to warriors.\n\r", ch);
    if (ch.affected_by.has(AFF_BERSERK))
        return send_to_char("You can't rescue anyone, you're BERSERK!\n\r", ch);
    const std::string name = Args(argument).word();
    if (name.empty()) return send_to_char("Rescue whom?\n\r", ch);
    if (!check_blind(ch)) return;
    Char* person = get_char_room(ch, name);
    if (!person) return send_to_char("They aren't here.\n\r", ch);
    if (person == &ch) return send_to_char("What about fleeing instead?\n\r", ch);
    // Players cannot rescue NPCs, but an NPC may rescue either kind.
    if (!ch.is_npc() && person->is_npc()) return send_to_char("They don't need your help!\n\r", ch);
    if (ch.fighting == person) return send_to_char("Too late.\n\r", ch);
    if (!person->fighting) return send_to_char("That person is not fighting right now.\n\r", ch);
    if (!in_same_group(ch, *person)) return send_to_char("Why would you want to?\n\r", ch);

    lag(ch, beats(gsn_rescue));
    bool attacked = false;
    // At least one NPC must be attacking the person; if only players are, the rescue fails. Lag
    // has been charged by then, so a hopeless try still costs time.
    for (const Char& p : person->in_room->people)
        if (p.is_npc() && p.fighting == person) attacked = true;
    if (!attacked || (!ch.is_npc() && !get_success(ch, gsn_rescue, 100)))
        return send_to_char("You fail the rescue.\n\r", ch);
    act("&c$n rescue$% $N!", ch, {}, person, TO_ALL);
    // The attackers are listed first, since changing who fights whom while walking the room could
    // disturb the list being walked. Players among them are taken over as well, not just NPCs.
    std::vector<Char*> attackers;
    for (Char& p : ch.in_room->people)
        if (p.fighting == person) attackers.push_back(&p);
    for (Char* p : attackers) {
        // Each turn can have consequences for the others, so everyone is checked again before
        // being redirected.
        if (p->deleted || p->in_room != ch.in_room || ch.deleted) continue;
        if (p->affected_by.has(AFF_BERSERK)) {
            act("$N's blind rage prevents you from distracting him.", ch, {}, p, TO_CHAR);
            continue;
        }
        stop_fighting(*p, false);
        set_fighting(*p, ch);
    }
}

// Two commands in one. Without a name the character takes on a taunting manner that changes its
// own speed; with a name it provokes one target into attacking. NPCs can use neither.
void do_taunt(Char& ch, std::string_view argument) {
    if (ch.is_npc() || !has_skill(ch, gsn_taunt))
        return send_to_char("You can laugh, but you still don't get the joke.\n\r", ch);
    const std::string name = Args(argument).word();
    if (name.empty()) {
        lag(ch, beats(gsn_taunt));
        if (is_affected(ch, gsn_taunt)) strip_spell_group(ch, gsn_taunt);
        if (!get_success(ch, gsn_taunt, 100)) return;
        if (ch.affected_by.has(AFF_TAUNT))
            return send_to_char("You try to behave with more decorum.\n\r", ch);
        act("$n begins to laugh at everyone viciously.", ch, {}, {}, TO_ROOM);
        send_to_char("You now invite trouble.\n\r", ch);
        // The speed bonus is 2 plus one for every 50 full levels: 4 at level 120.
        affect_to_char(ch, make_affect(gsn_taunt, 0, -1, APPLY_SPEED, ch.level / 50 + 2, {AFF_TAUNT}),
                       nullptr);
        return;
    }
    Char* target = get_char_room(ch, name);
    if (!target) return send_to_char("You can't taunt someone who isn't here.\n\r", ch);
    if (target == &ch) return send_to_char("You can't taunt yourself.\n\r", ch);
    // The same limits on targets as in get_combat_victim, repeated here because that function
    // would return the current opponent and ignore the name. Taunting a second enemy in mid-fight
    // depends on this.
    if (target->is_npc() && target->affected_by.has(AFF_CHARM) && target->master)
        return send_to_char("You must MURDER a charmed creature.\n\r", ch);
    if (!target->is_npc() && !target->act.has(PLR_OUTLAW) && !target->act.has(PLR_BATTLE) &&
        !(target->in_room && target->in_room->flags.has(ROOM_ARENA)) && !clan_at_war(*target, ch))
        return send_to_char("You must MURDER a player.\n\r", ch);
    if (is_safe(ch, *target)) return;
    lag(ch, beats(gsn_taunt));
    if (target->affected_by.has(AFF_BERSERK)) {
        act("You taunt $N but $E is raging too much to notice.", ch, {}, target, TO_CHAR);
        act("$n is trying to attract your attention, unsuccessfully.", ch, {}, target, TO_VICT);
        act("$n taunts $N but $E is raging too much to notice.", ch, {}, target, TO_NOTVICT);
        return;
    }
    act("You taunt $N mercilessly and $E turns on you in a rage!", ch, {}, target, TO_CHAR);
    act("$n says something derogatory about your mother, ARRGGGHHHH!", ch, {}, target, TO_VICT);
    act("$n taunts $N and $E turns to attack!", ch, {}, target, TO_NOTVICT);
    // The target lets go of its old opponent, is given the berserk flag and then turns on the
    // taunter. The flag also keeps it from fleeing, and makes further taunts useless while it
    // lasts. There is no skill roll on this path.
    if (target->fighting) stop_fighting(*target, false);
    affect_to_char(
        *target, make_affect(gsn_berserk, 250, -1, APPLY_HITROLL, target->level / 6, {AFF_BERSERK}), nullptr);
    // Putting the affect on may have consequences of its own, so both are checked before they are
    // joined in a fight.
    if (!target->deleted && !ch.deleted) set_fighting(*target, ch);
}

void do_whirlwind(Char& ch, std::string_view) {
    if (!has_skill(ch, gsn_whirlwind)) return send_to_char("Maybe you should learn how first.\n\r", ch);
    Obj* weapon = nullptr;
    // Right hand first, then both hands, then left. The first weapon found does all the striking.
    for (int location : {LOC_RWIELDED, LOC_TWO_HANDED, LOC_LWIELDED})
        if (!weapon) weapon = get_eq_char(ch, location);
    if (!weapon) return send_to_char("You should be wearing a weapon.\n\r", ch);
    // Stamina is paid before the roll, so a failed sweep costs it too.
    if (!pay_stamina(ch, 100)) return;
    send_to_char("You sweep your weapon around viciously.\n\r", ch);
    act("$n sweeps $s weapon around the room!", ch, {}, {}, TO_ROOM);
    if (!get_success(ch, gsn_whirlwind, 100)) return;
    lag(ch, beats(gsn_whirlwind));
    // Room, weapon slot and people are noted before the first blow. The hits can move or remove
    // characters, and walking the live list would then be unsound; the slot number stays usable
    // even if the weapon leaves the hand.
    Room* room = ch.in_room;
    const int location = weapon->wear_loc;
    std::vector<Char*> people;
    for (Char& p : room->people) people.push_back(&p);
    const bool arena = room->flags.has(ROOM_ARENA);
    for (Char* p : people) {
        // The sweep stops for good when the one making it is gone, but merely passes over a target
        // who has left or died.
        if (ch.deleted || ch.in_room != room) return;
        if (p->deleted || p->in_room != room || p->position == POS_DEAD) continue;
        if (ch.is_npc() && p->is_npc()) continue;
        // Between a player and an NPC the sweep always strikes. Between two players it does so
        // only in an arena or when either of them carries PLR_BATTLE.
        const bool open =
            ch.is_npc() || p->is_npc() || ch.act.has(PLR_BATTLE) || p->act.has(PLR_BATTLE) || arena;
        if (!open) continue;
        // A player's sweep spares the charmed, whose masters may be friends.
        if (!ch.is_npc() && p->affected_by.has(AFF_CHARM)) continue;
        one_hit(ch, *p, gsn_whirlwind, location);
    }
}

void do_tend(Char& ch, std::string_view argument) {
    const std::string name = Args(argument).word();
    Char* patient = name.empty() ? &ch : get_char_room(ch, name);
    if (!patient) return send_to_char("Tend whom?\n\r", ch);
    if (!patient->affected_by.has(AFF_BLEEDING) && patient->damaged.empty())
        return send_to_char("They have no need of your assistance.\n\r", ch);

    // Damage counts as a wound only on parts the patient actually has. A patient who is merely
    // bleeding skips the dressing and needs neither skill nor bandage.
    const bool wounded = !(patient->damaged & patient->parts).empty();
    // An NPC tending itself is excused from dressings and bandages.
    if (wounded && (!patient->is_npc() || patient != &ch)) {
        static const int field_dressing = skill_lookup("field dressing");
        if (field_dressing > 0 && has_skill(ch, field_dressing)) {
            lag(ch, beats(field_dressing));
            // A failed dressing ends the command here, so the bleeding goes on as well.
            if (!get_success(ch, field_dressing, 100)) {
                act("$n tries to use $s field dressing techniques on $N, but fails.", ch, {}, patient,
                    TO_ROOM);
                return send_to_char("You fail to properly use your field dressing techniques.\n\r", ch);
            }
            act("$n use$% field dressing techniques to repair $O wounds.", ch, {}, patient, TO_ALL);
        } else {
            Obj* bandage = nullptr;
            // The first bandage that is carried and not worn, known by its vnum and not by its
            // name.
            for (Obj& obj : ch.carrying)
                if (!bandage && !obj.worn() && obj.obj_index && obj.obj_index->vnum == vnum::bandage)
                    bandage = &obj;
            if (!bandage) return send_to_char("You can't repair their wounds without bandages.\n\r", ch);
            // The message names the bandage, so it has to go out before the bandage is used up.
            act(patient == &ch ? "$n wrap$% $s wounds with $p." : "$n wraps $O wounds with $p.", ch, bandage,
                patient, TO_ALL);
            extract_obj(*bandage);
            lag(ch, 24);
        }
        patient->damaged = {};
    }
    patient->affected_by.clear(AFF_BLEEDING);
    act(patient == &ch ? "$n tend$% $s own wounds." : "$n tend$% $O wounds.", ch, {}, patient, TO_ALL);
    lag(ch, 12);
}

void do_blink(Char& ch, std::string_view argument) {
    if (ch.is_npc() || !ch.pcdata || !can_use_skill(ch, gsn_blink))
        return send_to_char("You can't use this skill.\n\r", ch);
    // One signed number holds both the rate and the switch: above zero is active, below zero is
    // switched off but remembered, zero is unset. `blink 30` stores 30, `blink off` makes it -30,
    // and `blink on` brings back 30. Being a reference, each assignment goes straight to the
    // player's data.
    int& rate = ch.pcdata->blink_rate;
    const std::string word = Args(argument).word();
    if (word.empty()) {
        if (rate > 0) return ch_printf(ch, "You are blinking at %d%%.\n\r", rate);
        if (rate == 0) return send_to_char("You aren't blinking incoming attacks.\n\r", ch);
        return ch_printf(ch, "If you were blinking you would be at %d%%.\n\r", -rate);
    }
    if (word == "on") {
        if (rate >= 0) return send_to_char("Please specify the rate of blinking.\n\r", ch);
        rate = std::clamp(-rate, 0, 50);
        return ch_printf(ch, "You will attempt to blink at a rate of %d.\n\r", rate);
    }
    if (word == "off") {
        if (rate <= 0) return send_to_char("You weren't blinking attacks.\n\r", ch);
        rate = -rate;
        return send_to_char("You wont attempt to blink incoming attacks.\n\r", ch);
    }
    if (is_number(word)) {
        // Rates are held between 0 and 50, so `blink 80` stores 50. `blink 0` also wipes the
        // remembered rate, and `blink on` will then ask for a new one.
        rate = std::clamp(atoi_sat(word), 0, 50);
        return ch_printf(ch, "You will attempt to blink incoming attacks %d%% of the time.\n\r", rate);
    }
    send_to_char("Please specify a rate of blinking, 'on' or 'off'.\n\r", ch);
}

// Does nothing but ask for the whole word, so a shortened command does not set off the real one.
void do_fee(Char& ch, std::string_view) {
    send_to_char("IF you wish to feed on someone or something, type FEED!\n\r", ch);
}

void do_sla(Char& ch, std::string_view) {
    // A character without the right to slay gets no answer at all. The right is looked up on the
    // original character, not on the body in use.
    if (authorized(get_original_char(ch), "slay")) send_to_char("If you want to SLAY, spell it out.\n\r", ch);
}

// Takes the cost from movement, or from hp when movement runs short. False means nothing was
// charged and the caller must stop, as do_headbutt and do_whirlwind do. Going beyond one's
// movement takes a stamina roll and at least a third of full hp.
bool pay_stamina(Char& ch, int cost) {
    if (ch.move >= cost) {
        ch.move -= cost;
        return true;
    }
    if (!get_success(ch, gsn_stamina, 100)) {
        send_to_char("You are too exhausted.\n\r", ch);
        return false;
    }
    if (ch.hp < ch.maxhp / 3) {
        send_to_char("Your body is too exhausted, your tired muscles will move no more.\n\r", ch);
        return false;
    }
    send_to_char("You push your tired body past it's limits.\n\r", ch);
    // Only the part that movement cannot cover is taken from hp. With 10 movement, a cost of 25
    // and 85 hp, the character is left with 70 hp and no movement. This has to come before
    // movement is set to zero.
    ch.hp = add_sat(ch.hp, static_cast<long long>(ch.move) - cost);
    ch.move = 0;
    lag(ch, beats(gsn_stamina));
    return true;
}
