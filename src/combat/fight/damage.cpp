/*
 * Carries one blow from the question whether it may be struck at all to the looting of the corpse.
 * damage() drives it: is_safe may refuse the attack, check_killer may outlaw the striker, then the
 * amount is scaled, offered to the defences, taken from the victim's hp and reported, and either
 * handle_death or follow_up ends the work. Many of these steps run spells, commands or programs
 * that can kill, move or delete either character, so the rooms are noted early and compared again
 * afterwards. The type dt is either a skill number or a hit type, and it decides which modifiers,
 * messages and side effects apply. Between calls the code remembers the last outlaw made and the
 * last player death counted.
 */
#include "combat/fight/damage.h"

#include <algorithm>

#include "base/arith.h"
#include "base/format.h"
#include "base/log.h"
#include "base/random.h"
#include "combat/fight/death.h"
#include "combat/fight/defences.h"
#include "combat/fight/hits.h"
#include "combat/fight/rounds.h"
#include "combat/fight/safety.h"
#include "combat/fight/wounds.h"
#include "combat/skills/combat_skills.h"
#include "combat/specials/specials.h"
#include "world/output/act.h"
#include "world/output/send.h"
#include "world/records/char.h"
#include "world/records/clan.h"
#include "world/records/descriptor.h"
#include "world/records/mobile.h"
#include "world/records/room.h"
#include "world/records/sysinfo.h"
#include "world/rules/affects.h"
#include "world/rules/carrying.h"
#include "world/rules/equipment.h"
#include "world/rules/events.h"
#include "world/rules/experience.h"
#include "world/rules/placement.h"
#include "world/rules/stats.h"
#include "world/rules/trust.h"
#include "world/tables/races.h"
#include "world/upcalls.h"

namespace {

bool valid_skill(int dt) { return dt >= 0 && dt < MAX_SKILL; }
// The range test comes first because dt may be a hit type beyond the end of skill_table; such a
// type simply has no flags.
bool skill_has(int dt, SkillFlag flag) { return valid_skill(dt) && skill_table[dt].flags.has(flag); }

// Hit types above 701 count as weapon blows except TYPE_SILENT, and so do skills flagged
// SKF_WEAPON. Skill 0 is left out.
bool weapon_blow(int dt) {
    return (dt > 701 && dt != TYPE_SILENT) ||
           (dt >= 1 && dt < MAX_SKILL && skill_table[dt].flags.has(SKF_WEAPON));
}

bool in_arena(const Char& ch) { return ch.in_room && ch.in_room->flags.has(ROOM_ARENA); }
// Both sides must be at least 350 from zero, in opposite directions: -400 against 350 is opposed,
// -400 against 300 is not.
bool opposed(int a, int b) { return (a <= -350 && b >= 350) || (a >= 350 && b <= -350); }

// A command that makes an outlaw of its user does so once, however many
// blows it strikes on the way.
int last_outlaw_id = 0;
int last_outlaw_pulse = -1;

// A number outside the table, such as a failed lookup, or a skill with no spell function does
// nothing, so callers need not test for either.
void spell_at(int sn, int level, Char& caster, Char& victim) {
    if (sn < 1 || sn >= MAX_SKILL) return;
    if (SpellFunction spell = skill_table[sn].spell_fun) spell(sn, spell_level(level), caster, &victim);
}

// Finds which spell stands behind a gsn_weapon_spell blow. A right-hand or two-handed weapon wins
// if its value[0] is at least 1; otherwise the left-hand weapon's value is returned as it stands,
// even 0. With no such weapon the generic number comes back, and the oddity is logged only if the
// main hand is empty too.
int weapon_spell_of(const Char& ch) {
    for (int location : {LOC_RWIELDED, LOC_TWO_HANDED}) {
        const Obj* weapon = get_eq_char(ch, location);
        if (weapon && weapon->value[0] >= 1) return weapon->value[0];
    }
    if (const Obj* weapon = get_eq_char(ch, LOC_LWIELDED)) return weapon->value[0];
    if (!get_eq_char(ch, LOC_RWIELDED) && !get_eq_char(ch, LOC_TWO_HANDED))
        bug("Weird weapon spell bug [%s].", ch.name);
    return gsn_weapon_spell;
}

// Attacking gives away a buried mobile or an invisible character, unless the blow is TYPE_SILENT.
void reveal(Char& ch, int dt) {
    if (dt == TYPE_SILENT) return;
    if (ch.is_npc() && ch.act.has(ACT_BURIED)) {
        act("$n tears $mself up from the earth.", ch, {}, {}, TO_ROOM);
        ch.act.clear(ACT_BURIED);
    }
    if (!ch.affected_by.has(AFF_INVISIBLE)) return;
    if (is_affected(ch, gsn_invis)) strip_spell_group(ch, gsn_invis);
    if (is_affected(ch, gsn_mass_invis)) strip_spell_group(ch, gsn_mass_invis);
    // The vanish affect outlasts an attack: the flag stays set and the room sees nothing. Without
    // it the flag is cleared directly, which also covers invisibility that came from neither of
    // the spells stripped above.
    if (is_affected(ch, gsn_vanish)) return;
    ch.affected_by.clear(AFF_INVISIBLE);
    act("$n fades into existence.", ch, {}, {}, TO_ROOM);
}

// Applies the modifiers in turn, each to the result of the one before, with integer division. For
// a non-magic blow of 100 at resilience 800 on a smashed victim with sanctuary and protection from
// an opposed striker: 80, then 120, then 60, then 45. The result is never below zero.
long long scale_damage(Char& ch, Char& victim, long long dam, int& dt) {
    if (skill_has(dt, SKF_MAGIC) && !ch.is_npc() && ch.pcdata && (ch.pcdata->state_flags & 0x1)) dam *= 2;
    // dt is a reference, so the real spell number replaces the generic one for the caller as well,
    // and the flag tests from here on look at that spell.
    if (dt == gsn_weapon_spell) dt = weapon_spell_of(ch);
    if (!skill_has(dt, SKF_NO_RESIL)) dam = dam * get_resilience(victim) / 1000;
    // magic_damage is given an int, so the wide amount is clamped rather than cut off.
    if (skill_has(dt, SKF_MAGIC)) dam = magic_damage(saturate(dam), dt, ch, victim);
    if (victim.affected_by.has(AFF_WARP_FLESH) && weapon_blow(dt)) dam *= 2;
    switch (victim.position) {
        case POS_RESTING: dam += dam / 5; break;
        case POS_SITTING: dam += dam / 10; break;
        case POS_SMASHED: dam += dam / 2; break;
        default: break;
    }
    const RaceInfo& race = race_info(victim.race);
    if (victim.affected_by.has(AFF_SANCTUARY) || (!victim.is_npc() && race.race_flags.has(RACE_SANCTUARY)))
        dam /= 2;
    if ((victim.affected_by.has(AFF_PROTECT) || race.race_flags.has(RACE_PROTECTION)) &&
        opposed(ch.align, victim.align))
        dam -= dam / 4;
    return std::max(dam, 0LL);
}

// A mobile's blow may disarm, trip or bring out a magic item; then the
// defences have their chance. True when the blow is stopped.
bool tricks_and_defences(Char& ch, Char& victim, int dam, int dt) {
    // Other skills and spells pass straight through: nobody parries or dodges them here.
    if (dt <= 701 && dt != gsn_kick && dt != gsn_race_tail) return false;
    Room* room = ch.in_room;
    const int d = ch.level - victim.level - 10;
    // The roll is doubled, which halves the chance. With levels 60 against 10, d is 40 and a roll
    // under 20 disarms; with 20 against 40, d is -30, so half the mobile's level gives 10 and a
    // roll under 5 does it. Only a blow that does no damage leads to this.
    if (ch.is_npc() && dam == 0 && number_percent() * 2 < (d < -5 ? ch.level / 2 : std::max(d, 10))) {
        disarm(ch, victim);
        if (gone(ch, victim, room)) return true;
    }
    // A mobile must be more than ten levels above its victim to trip it, since a d of zero or less
    // can never exceed the roll. The limit of 30 means a roll under 15 at best.
    if (ch.is_npc() && dam == 0 && number_percent() * 2 < std::min(d, 30)) {
        trip(ch, victim);
        if (gone(ch, victim, room)) return true;
    }
    if (ch.is_npc() && !race_info(ch.race).race_flags.has(RACE_NO_WIELD_WEAPON) &&
        number_percent() < std::clamp(ch.level, 10, 25) && !victim.is_npc()) {
        mob_use_item(ch);
        if (gone(ch, victim, room)) return true;
    }
    // A blow without damage has nothing left to stop. For the rest the checks run in order and the
    // first success ends them, so later defences are not even tried.
    if (dam <= 0 || ch.affected_by.has(AFF_NEVER_MISS)) return false;
    return check_drunk_stumble(ch, victim) || check_parry(ch, victim) || check_dodge(ch, victim) ||
           check_shield_block(ch, victim) || check_blink(ch, victim) || check_familiar(ch, victim, dam);
}

void rip_heart(Char& ch, Char& victim) {
    act("&yYou lift $N's still beating heart from $S chest in triumph.", ch, {}, &victim, TO_CHAR);
    Obj* heart = create_piece(vnum::heart, victim.level);
    if (!heart) return;
    heart->short_descr = fill_name(heart->short_descr.view(), body_name(victim));
    heart->long_descr = fill_name(heart->long_descr.view(), body_name(victim));
    heart->cost /= 20;
    obj_to_char(*heart, ch);
    // True when none of the listed places is in use. A two-handed weapon blocks both hands; if
    // neither hand is free the heart just stays among the things carried.
    auto free_at = [&](std::initializer_list<int> locations) {
        return std::none_of(locations.begin(), locations.end(), [&](int l) { return get_eq_char(ch, l); });
    };
    if (free_at({LOC_LHOLD, LOC_SHIELD, LOC_LWIELDED, LOC_TWO_HANDED}))
        equip_char(ch, *heart, LOC_LHOLD);
    else if (free_at({LOC_RHOLD, LOC_RWIELDED, LOC_TWO_HANDED}))
        equip_char(ch, *heart, LOC_RHOLD);
}

// The clan, order or guild that counts a kill or a death: a clan counts
// fights between players, the others fights with mobiles.
bool clan_counts(const Char& member, const Char& other) {
    if (member.is_npc() || !member.pcdata || !member.pcdata->clan) return false;
    return (other.is_npc() && member.pcdata->clan->type != CLANTYPE_CLAN) ||
           (!other.is_npc() && member.pcdata->clan->type == CLANTYPE_CLAN);
}

// Does the bookkeeping of a death while the victim still stands in the room where it died, since
// the room's name and number go into the messages. For a mobile victim only the killer's side is
// counted.
void count_death(Char& ch, Char& victim) {
    if (!ch.is_npc() && ch.pcdata) {
        ch.pcdata->killed = add_sat(ch.pcdata->killed, 1);
        if (clan_counts(ch, victim)) ++ch.pcdata->clan->kills;
    }
    if (victim.is_npc() || !victim.pcdata) return;
    ++sysinfo.char_deaths;
    if (clan_counts(victim, ch)) ++victim.pcdata->clan->deaths;
    victim.pcdata->died = add_sat(victim.pcdata->died, 1);
    counted_death = &victim;
    const std::string killer =
        &ch == &victim ? std::string("their own stupidity") : std::string(body_name(ch));
    const std::string line = format("%s killed by %s at %s", victim.name, killer, victim.in_room->name);
    send_on_channel(nullptr, line, CHAN_INFO, "INFO");
    log_string("%s (%d)", line, victim.in_room->vnum);
    wiznet_send(nullptr, CHAN_DEATHS, get_trust(victim), format("%s (%d)", line, victim.in_room->vnum));
    holy_war_check(victim);
    if (ch.is_npc() && !victim.act.has(PLR_BATTLE)) {
        const int per = exp_per_level(victim);
        // The loss is a third of the gap between per and tnl: with per 1000 and tnl 400 it is 200.
        // When the gap is 4 or less the loss is a flat 4. Deaths at a player's hand, or of a
        // PLR_BATTLE victim, cost nothing here.
        gain_exp(victim, victim.tnl < per - 4 ? (victim.tnl - per) / 3 : -4);
    }
}

void collect_bounty(Char& ch, Char& victim) {
    if (victim.is_npc() || !victim.pcdata || &ch == &victim) return;
    if (victim.pcdata->bounty <= 0 || victim.act.has(PLR_BATTLE) || in_arena(victim)) return;
    act("&g$n collect$% the bounty on $O head.", ch, {}, &victim, TO_ALL);
    ch.gold = add_sat(ch.gold, victim.pcdata->bounty);
    // Clearing the bounty means that it is paid only once.
    victim.pcdata->bounty = 0;
}

// On success the victim is flagged AFF_DEAD and an event is set for 16 to 384 time units later, in
// place of the kill at once. True tells handle_death to leave the corpse and loot alone. The flag
// also stops a second song, and makes damage() return before it counts the same death again.
bool swan_song(Char& victim) {
    if (victim.is_npc() || victim.affected_by.has(AFF_DEAD) || !get_success(victim, gsn_swan_song, 60))
        return false;
    victim.affected_by.set(AFF_DEAD);
    update_pos(victim);
    add_event_char(victim, evt_swan_song, dice(4, 24) * 4);
    return true;
}

void after_kill(Char& ch, Char& victim) {
    const bool npc_victim = victim.is_npc();
    // Noted before raw_kill, which may take the victim out of the room.
    Room* where = victim.in_room;
    raw_kill(ch, victim);
    // A player's record is still used after the death, so the mark is cleared whatever raw_kill
    // left in it. For players who killed themselves this also decides the test on the next line.
    if (!npc_victim) victim.deleted = false;
    if (ch.deleted) return;
    // A killer in another room (a thrown blade, a striker the flaming shield
    // killed) would loot whatever corpse lies where he stands.
    const bool beside = ch.in_room == where;
    if (!ch.is_npc() && ch.pcdata && npc_victim) {
        release_hold(ch.pcdata->state_flags);
        if (!beside) return;
        if (ch.act.has(PLR_AUTOGOLD)) do_get(ch, "coins corpse");
        if (ch.act.has(PLR_AUTOLOOT))
            do_get(ch, "all corpse");
        else
            do_look(ch, "in corpse");
        // Looting runs whole commands, so the killer is checked again before the next one.
        if (!ch.deleted && ch.act.has(PLR_AUTOSAC)) do_sacrifice(ch, "corpse");
    } else if (ch.is_npc() && ch.act.has(ACT_MERCENARY) && npc_victim && beside) {
        do_get(ch, "all corpse");
        if (!ch.deleted) mob_swap_gear(ch);
    }
    if (!npc_victim && !victim.deleted && victim.act.has(PLR_DENIED)) do_quit(victim, "");
}

// The order matters: experience, counts and bounty are settled while the victim is still whole,
// and before the swan song, so that they are given once however the death then proceeds.
void handle_death(Char& ch, Char& victim) {
    group_gain(ch, victim);
    count_death(ch, victim);
    collect_bounty(ch, victim);
    if (swan_song(victim)) return;
    after_kill(ch, victim);
}

void tell_killed(Char& victim) {
    send_to_char("&RYou have been &fKILLED!!&n\n\r\n\r", victim);
    act("&r$n is DEAD!!", victim, {}, {}, TO_ROOM);
}

// Tells victim and room how the victim fares after update_pos, and for one still above stunned
// goes on to wounds and bleeding. With maxhp 500, a blow of 101 or more hurts audibly and hp below
// 100 starts the bleeding.
void report_position(Char& ch, Char& victim, int dam, int dt, int location) {
    switch (victim.position) {
        case POS_DEAD:
            tell_killed(victim);
            if (dt == gsn_hand_of_zeth) rip_heart(ch, victim);
            return;
        case POS_MORTALLY_WOUNDED:
            send_to_char("You are mortally wounded, and will die soon, if not aided.\n\r", victim);
            act("$n is mortally wounded, and will die soon, if not aided.", victim, {}, {}, TO_ROOM);
            return;
        case POS_INCAPACITATED:
            send_to_char("You are incapacitated and will slowly die, if not aided.\n\r", victim);
            act("$n is incapacitated and will slowly die, if not aided.", victim, {}, {}, TO_ROOM);
            return;
        case POS_STUNNED:
            send_to_char("You are stunned, but will probably recover.\n\r", victim);
            act("$n is stunned, but will probably recover.", victim, {}, {}, TO_ROOM);
            return;
        default: break;
    }
    if (dam > victim.maxhp / 5) send_to_char("&rThat really did &RHURT!&n\n\r", victim);
    Room* room = victim.in_room;
    wound_check(ch, victim, dam, location, dt);
    // A wound may itself kill or move the victim. Nothing more is said then, and damage() looks at
    // the position again once this returns.
    if (victim.deleted || victim.in_room != room || victim.position == POS_DEAD) return;
    if (victim.hp < victim.maxhp / 5) {
        victim.affected_by.set(AFF_BLEEDING);
        send_to_char("You sure are &rBLEEDING!&n\n\r", victim);
    }
}

// What comes after a blow that left both parties in place: extra unarmed attacks, weapon poison
// and weapon spells, then the victim's chance to flee. Each effect can end the fight, so gone() is
// asked after each.
void follow_up(Char& ch, Char& victim, int dam, int dt, int location) {
    Room* room = ch.in_room;
    if (dt == TYPE_HIT && dam > 0 && !get_eq_char(ch, LOC_RHOLD) && !get_eq_char(ch, LOC_LHOLD) &&
        !get_eq_char(ch, LOC_SHIELD)) {
        unarmed_followup(ch, victim);
        if (gone(ch, victim, room)) return;
    } else if (weapon_blow(dt) && dam > 0 && location) {
        if (Obj* weapon = get_eq_char(ch, location)) {
            if (weapon->extra_flags.has(EXTRA_POISONED)) {
                spell_at(gsn_poison, weapon->level / 2, ch, victim);
                if (gone(ch, victim, room)) return;
            }
            // Fetched again because the poison spell may have changed what the striker is
            // wielding.
            weapon = get_eq_char(ch, location);
            if (weapon && weapon->item_type == ITEM_WEAPON && weapon->value[0] > 0) {
                weapon_spell_proc(ch, victim, *weapon);
                if (gone(ch, victim, room)) return;
            }
        }
    }
    if (&ch == &victim) return;
    if (victim.is_npc()) {
        if (dam <= 0) return;
        // A wimpy mobile runs half the time once below a third of its hp. A charmed one runs
        // whenever it is hurt with its master absent.
        const bool wimpy = victim.act.has(ACT_WIMPY) && number_bits(1) == 0 && victim.hp < victim.maxhp / 3;
        const bool lost =
            victim.affected_by.has(AFF_CHARM) && (!victim.master || victim.master->in_room != victim.in_room);
        // Players flee by their own wimpy setting, and only while still above 0 hp and not held by
        // a wait.
        if (wimpy || lost) do_flee(victim, "");
    } else if (victim.hp > 0 && victim.hp <= victim.wimpy && victim.wait == 0) {
        do_flee(victim, "");
    }
}

}  // namespace

// The room is the one noted before the step that may have changed things; both characters must
// still be in it, alive and not deleted.
bool gone(const Char& ch, const Char& victim, const Room* room) {
    return ch.deleted || victim.deleted || victim.position == POS_DEAD || ch.in_room != room ||
           victim.in_room != room;
}

// Set by count_death for player victims only, and null until the first of them.
Char* counted_death = nullptr;

// The race is looked up once, on the first call. If the table has no such race, nobody is a
// vampire.
bool is_vampire(const Char& ch) {
    static const int vampire = race_lookup_exact("Vampire");
    return vampire >= 0 && ch.race == vampire;
}

// True when the blow was refused, redirected or stopped, or when the victim is dead, deleted or
// out of its room. False otherwise, even if the striker is the one who has gone; a victim who
// flees in follow_up also gives false, so callers must still check where everyone is.
bool damage(Char& ch, Char& victim, int dam, int dt, int location) {
    if (is_safe(ch, victim)) {
        if (ch.fighting) stop_fighting(ch, true);
        return true;
    }
    if (victim.position == POS_DEAD || victim.deleted || ch.deleted) return true;
    if (ch.affected_by.has(AFF_FAST_TALK)) {
        static const int fast_talk = skill_lookup("fast talk");
        if (fast_talk > 0) strip_spell_group(ch, fast_talk);
    }
    // This only logs: the damage goes through unreduced. If the mobile is being played through a
    // descriptor with an original character, that name is logged too.
    if (dam > 100000 && ch.level <= 250) {
        if (ch.is_npc() && ch.desc && ch.desc->original)
            bug("Damage: %d from %s by %s: > 100000 points with %d dt!", dam, ch.name,
                ch.desc->original->name, dt);
        else
            bug("Damage: %d from %s: > 100000 points with %d dt!", dam, ch.name, dt);
    }

    // A thrown object strikes from the next room, so whether the victim was moved
    // away is asked of the victim's own room, not of the striker's.
    Room* room = ch.in_room;
    Room* victim_room = victim.in_room;
    // Kept wide so that the doublings and bonuses cannot overflow an int; it is clamped back once
    // they are all applied.
    long long amount = dam;
    if (&ch != &victim) {
        check_killer(ch, victim);
        if (victim.position >= POS_SLEEPING && dt != TYPE_SILENT) {
            if (!victim.fighting) set_fighting(victim, ch);
            // These positions are kept because they still count below: smashed adds half to the
            // damage, and sleeping doubles it.
            if (victim.position != POS_SMASHED && victim.position != POS_SLEEPING &&
                victim.position != POS_GETTING_UP)
                victim.position = POS_FIGHTING;
            if (!ch.fighting) set_fighting(ch, victim);
            Char* master = victim.master;
            // One time in four, a mobile striking another mobile turns on the master standing by
            // instead. The blow itself is lost, and the old fight is stopped before the new one is
            // set.
            if (ch.is_npc() && victim.is_npc() && master && master->in_room == ch.in_room &&
                number_bits(2) == 0) {
                stop_fighting(ch, false);
                set_fighting(ch, *master);
                return true;
            }
        }
        if (victim.master == &ch) stop_follower(victim);
        reveal(ch, dt);
        amount = scale_damage(ch, victim, amount, dt);
        if (ch.attack_count < 0 && ch.fighting == &victim) {
            ch.attack_count = 0;
            note_attack_lines(ch);
        }
        if (tricks_and_defences(ch, victim, saturate(amount), dt)) return true;
    }

    // A sleeper takes double damage plus twice the striker's level: 30 from level 20 becomes 100.
    // The change of position limits this to the first blow that hurts.
    if (victim.position == POS_SLEEPING && amount > 0) {
        amount = 2 * amount + 2LL * ch.level;
        victim.position = POS_GETTING_UP;
    }
    dam = saturate(amount);
    if (dt != TYPE_UNDEFINED && dt != TYPE_SILENT) dam_message(ch, victim, dam, dt, location);

    victim.hp = add_sat(victim.hp, -static_cast<long long>(dam));
    // Players of immortal trust level never fall below 1 hp, and this must come before update_pos
    // judges the position.
    if (!victim.is_npc() && victim.level >= immortal_trust && victim.hp < 1) victim.hp = 1;

    // A flaming victim strikes back at a quarter of its level, with the roles swapped. Its hp is
    // already reduced but its position not yet updated, so either side may be gone when the spell
    // returns.
    if (weapon_blow(dt) && dam > 1 && &ch != &victim && victim.affected_by.has(AFF_FLAMING)) {
        static const int flamestrike = skill_lookup("flamestrike");
        spell_at(flamestrike, victim.level / 4, victim, ch);
        if (victim.deleted || victim.in_room != victim_room) return true;
        if (ch.deleted || ch.in_room != room) {
            // The shield killed or drove off the striker: nothing of the blow
            // follows, but a victim that it killed still dies.
            update_pos(victim);
            if (victim.position != POS_DEAD || victim.affected_by.has(AFF_DEAD))
                return victim.position == POS_DEAD;
            tell_killed(victim);
            handle_death(ch, victim);
            return true;
        }
    }
    if (victim.position <= POS_STUNNED && victim.affected_by.has(AFF_BERSERK))
        strip_spell_group(victim, gsn_berserk);
    update_pos(victim);
    if (victim.position <= POS_SLEEPING && victim.fighting) stop_fighting(victim, false);

    // A victim in its swan song has already been counted and paid for; going on would do it all
    // again.
    if (victim.position == POS_DEAD && victim.affected_by.has(AFF_DEAD)) return true;
    report_position(ch, victim, dam, dt, location);
    if (victim.deleted || victim.in_room != victim_room) return true;

    if (victim.position == POS_DEAD) {
        handle_death(ch, victim);
        return true;
    }
    if (ch.deleted || ch.in_room != room) return false;
    follow_up(ch, victim, dam, dt, location);
    return false;
}

// Answers whether the attack must be refused, but is no mere query: it sends messages and may run
// a special function or an attack program. The first rule that applies decides, so two players in
// an arena, or an outlawed victim, never reach the ghoul and safe room rules.
bool is_safe(Char& ch, Char& victim) {
    if (sysinfo.flags.has(SYS_NOFIGHT)) {
        send_to_char("You can't fight!\n\r", ch);
        return true;
    }
    const bool players = !ch.is_npc() && !victim.is_npc();
    if (players && victim.in_room && victim.in_room->flags.has(ROOM_ARENA)) return false;
    if (players && ch.act.has(PLR_BATTLE) && victim.act.has(PLR_BATTLE)) {
        const bool holy_war = sysinfo.flags.has(SYS_HOLYWAR);
        // During a holy war two battlers of the same religion get no leave to fight here, and fall
        // through to the ordinary rules.
        if (!holy_war || !ch.pcdata || !victim.pcdata || ch.pcdata->religion != victim.pcdata->religion)
            return false;
    }
    if (!victim.is_npc() && victim.act.has(PLR_OUTLAW)) return false;
    if (!ch.is_npc() && ch.affected_by.has(AFF_GHOUL)) {
        send_to_char("You may not participate in combat while in ghoul form.\n\r", ch);
        return true;
    }
    if (!victim.is_npc() && victim.affected_by.has(AFF_GHOUL)) {
        act("&g$o attack passes through $N.", ch, {}, &victim, TO_ALL);
        return true;
    }
    if (victim.in_room && victim.in_room->flags.has(ROOM_SAFE)) {
        act("&g$N is in a safe room.", ch, {}, &victim, TO_CHAR);
        return true;
    }
    if (clan_at_war(victim, ch)) return false;
    // A mobile whose special function handles attacks decides for itself; no later rule is asked.
    if (!ch.is_npc() && victim.is_npc() && victim.spec_fun && (spec_flags(victim.spec_fun) & spec_attacked))
        return call_spec_fun(victim.spec_fun, victim, &ch, spec_attacked, "");
    if (ch.is_npc()) return false;
    if (victim.is_npc()) {
        // A mobile in another room (a thrown object's target) is fair game; only
        // an attack program that moved one of the two makes the blow miss.
        if (victim.fighting || !victim.mob_index || !victim.mob_index->progtypes.has(PROG_ATTACK))
            return false;
        if (mob_percent_trigger(victim, &ch, nullptr, nullptr, PROG_ATTACK) == -99) return false;
        return victim.deleted || ch.in_room != victim.in_room;
    }
    // Only a player attacking a player gets this far. Oneself and vampires may be struck, everyone
    // else is refused; a level above 250 changes only the message.
    if (&ch == &victim || is_vampire(victim)) return false;
    if (victim.level > 250) act("$N is a &uHERO&n and is automatically safe.", ch, {}, &victim, TO_CHAR);
    return true;
}

// Outlaws a player for attacking another player, unless one of the exceptions holds. Someone
// already an outlaw is spared while fighting, but can be punished again for opening a new fight.
void check_killer(Char& ch, Char& victim) {
    if (ch.is_npc() || victim.is_npc() || &ch == &victim || victim.level > 250) return;
    if (victim.act.has(PLR_OUTLAW)) return;
    if (ch.act.has(PLR_OUTLAW) && ch.fighting) return;
    if (in_arena(ch)) return;
    if (ch.act.has(PLR_BATTLE) && victim.act.has(PLR_BATTLE)) return;
    if (is_vampire(victim) && victim.affected_by.has(AFF_VAMP_BITE)) return;
    if (ch.id == last_outlaw_id && sysinfo.pulse == last_outlaw_pulse) return;
    // Recorded before the shout and the losses, so that a further call for the same character in
    // this pulse stops at the test above.
    last_outlaw_id = ch.id;
    last_outlaw_pulse = sysinfo.pulse;

    send_to_char("You are a &ROUTLAW!&n  You lose 1000 exps.\n\r", ch);
    do_shout(victim, format("Help!  I'm being attacked by %s!", ch.name));
    if (ch.deleted) return;
    ch.act.set(PLR_OUTLAW);
    gain_exp(ch, -100000);
    lose_level(ch);
    // Objects flagged EXTRA_INVENTORY are extracted whether worn or not; other worn ones are only
    // taken off. The save comes last so that it holds the new state.
    for (Obj& obj : ch.carrying) {
        if (obj.extra_flags.has(EXTRA_INVENTORY))
            extract_obj(obj);
        else if (obj.worn())
            unequip_char(ch, obj);
    }
    (void)save_char_obj(ch);
}
