/*
 * Resolves hostile spells against one character, or a roomful for the mass plague. A spell with a
 * single target takes the character from the target, gives up without one, tests for an existing
 * affect or immunity where it has such a test, and then rolls the saving throw, so the roll is
 * made only when it can matter. What gets through becomes an affect built by make_affect, and the
 * messages follow. Spells that also wound lay the affect before calling damage, because damage can
 * kill the victim or move it elsewhere. Charm and domination share one routine, and so do the two
 * sleep spells for lying down.
 */
#include "combat/spells/offensive.h"

#include <algorithm>

#include "base/arith.h"
#include "base/log.h"
#include "base/random.h"
#include "base/text.h"
#include "combat/fight/safety.h"
#include "combat/magic/casting.h"
#include "combat/magic/spell_call.h"
#include "combat/spells/attack.h"
#include "world/output/act.h"
#include "world/output/send.h"
#include "world/records/char.h"
#include "world/records/object.h"
#include "world/records/room.h"
#include "world/rules/affects.h"
#include "world/rules/equipment.h"
#include "world/rules/stats.h"
#include "world/rules/trust.h"
#include "world/tables/races.h"
#include "world/upcalls.h"

namespace {

bool race_has(const Char& ch, RacePerm flag) { return race_info(ch.race).race_flags.has(flag); }

// The victim gets its own line from the spell, so a caster who is also the victim is spared a
// second one.
void tell_ok_unless_self(Char& caster, Char& victim) {
    if (&caster != &victim) send_to_char("Ok.\n\r", caster);
}

// Charm and domination share everything but their words.
void enslave(bool charm, int sn, int level, Char& caster, Char& victim) {
    // Casting on oneself is only a joke, caught before the trust test and before anything is
    // logged.
    if (&victim == &caster) {
        send_to_char(charm ? "You like yourself even better!\n\r" : "Dominate yourself?  You're weird.\n\r",
                     caster);
        return;
    }
    // Domination skips this test. For charm, trusts 251 to 799 are turned away and the attempt is
    // logged, while 250 and 800 both pass.
    if (charm && get_trust(caster) > 250 && get_trust(caster) < 800) {
        send_to_char("There is no need for you to have a charmed mobile\n\r", caster);
        log_string("%s charming", caster.name.view());
        return;
    }
    // Neither side may be charmed already, so chains of charmed masters cannot form here. The
    // target may equal the spell's level but not exceed it. Failure is silent for both spells.
    if (victim.affected_by.has(AFF_CHARM) || caster.affected_by.has(AFF_CHARM) || level < victim.level ||
        saves_spell(level, victim, &caster, sn))
        return;
    // The old master has to be left before add_follower gives the victim a new one.
    if (victim.master) stop_follower(victim);
    add_follower(victim, caster);
    // The charm wears off by itself after about a quarter of the level: level 40 gives roughly 10.
    // The affect carries only the charm bit and changes no statistic.
    const bool added = affect_to_char(
        victim, make_affect(sn, level, number_fuzzy(level / 4), APPLY_NONE, 0, {AFF_CHARM}), nullptr);
    if (charm) {
        if (!added) return;
        send_to_char("Ok.\n\r", caster);
        act("Isn't $n just so nice?", caster, {}, &victim, TO_VICT);
    } else {
        act("Your will dominates $N!", caster, {}, &victim, TO_CHAR);
        act("Your will is dominated by $n!", caster, {}, &victim, TO_VICT);
    }
}

// A sleeper still up lies down at once, leaving any fight.
void fall_asleep(Char& victim) {
    // Positions are ordered, so this also leaves alone anyone lower than sleeping, such as the
    // dead.
    if (victim.position <= POS_SLEEPING) return;
    send_to_char("You feel very sleepy ..... zzzzzz.\n\r", victim);
    // The fight ends first, so that the sleep command is given to a character who is no longer
    // fighting.
    if (victim.fighting) stop_fighting(victim, true);
    do_sleep(victim, "");
}

// A victim already under a sleep bit is refused, and so is the race whose table name is Vampire;
// the match is by name, so renaming that race would lift its immunity.
bool sleep_refused(const Char& victim) {
    return victim.affected_by.has(AFF_SLEEP) || !str_cmp(race_info(victim.race).name, "Vampire");
}

}  // namespace

// The existing bit is tested rather than the skill number, so blindness from another source also
// makes the spell fail.
void spell_blindness(int sn, int level, Char& caster, SpellTarget target) {
    Char* victim = victim_of(target);
    if (!victim) return;
    if (victim->affected_by.has(AFF_BLIND) || saves_spell(level, *victim, &caster, sn)) {
        send_to_char("You have failed.\n\r", caster);
        return;
    }
    // Both numbers grow with level: level 50 lasts 51 and costs 6 points of hitroll, which is 2
    // from the division and 4 fixed.
    affect_to_char(*victim, make_affect(sn, level, level + 1, APPLY_HITROLL, -(level / 25) - 4, {AFF_BLIND}),
                   nullptr);
    send_to_char("You are blinded!\n\r", *victim);
    act("$n is blinded!", *victim, {}, {}, TO_ROOM);
}

// There is no saving throw here, which is why the caster goes unnamed. The affect can still be
// refused by affect_to_char, and then the room sees nothing. Level 100 costs 7 hitroll.
void spell_confusion(int sn, int level, Char&, SpellTarget target) {
    Char* victim = victim_of(target);
    if (!victim) return;
    if (affect_to_char(*victim,
                       make_affect(sn, level, level, APPLY_HITROLL, -(level / 50) - 5, {AFF_CONFUSION}),
                       nullptr))
        act("$n suddenly forget$% what $e was doing and $e look$% totally bewildered.", *victim, {}, {},
            TO_ROOM);
}

void spell_hex(int sn, int level, Char& caster, SpellTarget target) {
    Char* victim = victim_of(target);
    if (!victim) return;
    // The save is rolled at five levels above the spell's own, while the affects below keep the
    // true level.
    if (is_affected(*victim, sn) || saves_spell(level + 5, *victim, &caster, sn)) {
        send_to_char("You have failed.\n\r", caster);
        return;
    }
    // One modifier serves both affects: level 60 gives -5 to hitroll and -5 to magic resistance.
    // Both are filed under the same number, so the test above covers the pair.
    const int modifier = -(level / 20) - 2;
    affect_to_char(*victim, make_affect(sn, level, level, APPLY_HITROLL, modifier), nullptr);
    affect_to_char(*victim, make_affect(sn, level, level, APPLY_MAGIC_RESIST, modifier), nullptr);
    tell_ok_unless_self(caster, *victim);
    send_to_char("You feel unclean.\n\r", *victim);
}

// A victim already whipped, or one that resists, ends the spell without a word to anyone.
void spell_ego_whip(int sn, int level, Char& caster, SpellTarget target) {
    Char* victim = victim_of(target);
    if (!victim || is_affected(*victim, sn) || saves_spell(level, *victim, &caster, sn)) return;
    // At level 40 the three affects are -6 hitroll, -4 magic resistance and +20 armour class. A
    // higher armour class is the penalty, as the protective spells lower it.
    affect_to_char(*victim, make_affect(sn, level, level, APPLY_HITROLL, -(level / 10) - 2), nullptr);
    affect_to_char(*victim, make_affect(sn, level, level, APPLY_MAGIC_RESIST, -(level / 20) - 2), nullptr);
    affect_to_char(*victim, make_affect(sn, level, level, APPLY_AC, level / 2), nullptr);
    act("You ridicule $N about $S childhood.", caster, {}, victim, TO_CHAR);
    send_to_char("Your ego takes a beating.\n\r", *victim);
    act("$N's ego is crushed by $n!", caster, {}, victim, TO_NOTVICT);
}

void spell_faerie_fire(int sn, int level, Char& caster, SpellTarget target) {
    Char* victim = victim_of(target);
    if (!victim || victim->affected_by.has(AFF_FAERIE_FIRE)) return;
    // The penalty stops growing at level 250, where twice the level reaches 500.
    int modifier = std::min(2 * level, 500);
    // A save halves the outline instead of preventing it: level 60 gives 120 armour class, or 60
    // to a victim that saved.
    if (saves_spell(level, *victim, &caster, sn)) modifier /= 2;
    if (affect_to_char(*victim, make_affect(sn, level, level, APPLY_AC, modifier, {AFF_FAERIE_FIRE}),
                       nullptr)) {
        send_to_char("You are surrounded by a pink outline.\n\r", *victim);
        act("$n is surrounded by a pink outline.", *victim, {}, {}, TO_ROOM);
    }
}

void spell_fear(int sn, int level, Char& caster, SpellTarget target) {
    Char* victim = victim_of(target);
    if (!victim) return;
    if (victim->affected_by.has(AFF_BLEEDING) || saves_spell(level, *victim, &caster, sn)) {
        act("They are allready afraid of their own shadow.", caster, {}, victim, TO_CHAR);
        return;
    }
    // The floor of 25 holds up to level 183; level 184 is the first to go beyond it, with 23 + 3 =
    // 26.
    const int duration = std::max(25, level / 8 + 3);
    // With negative numbers std::min picks the stronger penalty, so the loss is at least 10. Level
    // 160 still gives -10 and level 180 gives -11.
    const int modifier = std::min(-10, -2 - level / 20);
    affect_to_char(*victim, make_affect(sn, level, duration, APPLY_HITROLL, modifier), nullptr);
    affect_to_char(*victim, make_affect(sn, level, duration, APPLY_MAGIC_RESIST, -modifier), nullptr);
    act("$n show$% $N $S darkest fears.", caster, {}, victim, TO_ALL);
}

void spell_mind_mist(int sn, int level, Char& caster, SpellTarget target) {
    Char* victim = victim_of(target);
    // Even a victim that fails its save escapes one time in four, when both random bits come up
    // zero. That roll stands last, so it is made only after the other tests pass.
    if (!victim || victim->affected_by.has(AFF_MIND_MIST) || saves_spell(level, *victim, &caster, sn) ||
        number_bits(2) == 0)
        return;
    // The loss is five experience for each level, so level 60 takes 300 through the affect.
    affect_to_char(*victim, make_affect(sn, level, level, APPLY_EXPERIENCE, -5 * level, {AFF_MIND_MIST}),
                   nullptr);
    act("You magically block $N from $S memories and $E forgets.", caster, {}, victim, TO_CHAR);
    act("$n has forced you to forget... but you forget what.", caster, {}, victim, TO_VICT);
    act("$n blocks $N's memories, making $M forget.", caster, {}, victim, TO_NOTVICT);
}

// The affect changes no statistic; the mute bit alone does the work, and it is also what stops a
// second casting. A failed attempt is silent.
void spell_mute(int sn, int level, Char& caster, SpellTarget target) {
    Char* victim = victim_of(target);
    if (!victim || victim->affected_by.has(AFF_MUTE) || saves_spell(level, *victim, &caster, sn)) return;
    affect_to_char(*victim, make_affect(sn, level, level, APPLY_NONE, 0, {AFF_MUTE}), nullptr);
    act("You have silenced $N!", caster, {}, victim, TO_CHAR);
    act("$n has silenced $N!", caster, {}, victim, TO_ROOM);
}

void spell_plague(int sn, int level, Char& caster, SpellTarget target) {
    Char* victim = victim_of(target);
    if (!victim) return;
    // Undead victims are immune whatever their save. The bit is tested, so a plague caught from
    // another source counts too.
    if (victim->affected_by.has(AFF_PLAGUE) || race_has(*victim, RACE_UNDEAD) ||
        saves_spell(level, *victim, &caster, sn)) {
        send_to_char("You failed.\n\r", caster);
        return;
    }
    // Level 60 costs 5 strength, by the same formula that the mass plague uses.
    affect_to_char(*victim, make_affect(sn, level, level, APPLY_STRENGTH, -(level / 20) - 2, {AFF_PLAGUE}),
                   nullptr);
    act("Sores break out all over $n's body.", *victim, {}, {}, TO_ROOM);
    send_to_char("You feel very sick.\n\r", *victim);
}

void spell_psychic_drain(int sn, int level, Char& caster, SpellTarget target) {
    Char* victim = victim_of(target);
    if (!victim || is_affected(*victim, sn) || saves_spell(level, *victim, &caster, sn)) return;
    // The drain rises in steps: up to level 14 it is 1, from 15 it is 2, from 30 it is 3, and from
    // 50 it stays at 4.
    const int modifier = level < 15 ? -1 : level < 30 ? -2 : level < 50 ? -3 : -4;
    affect_to_char(*victim, make_affect(sn, level, level / 2, APPLY_STRENGTH, modifier), nullptr);
    send_to_char("You feel drained.\n\r", *victim);
    act("$n appears drained of strength.", *victim, {}, {}, TO_ROOM);
}

void spell_warp_flesh(int sn, int level, Char& caster, SpellTarget target) {
    Char* victim = victim_of(target);
    if (!victim) return;
    if (is_affected(*victim, sn) || saves_spell(level, *victim, &caster, sn)) {
        send_to_char("You failed.\n\r", caster);
        return;
    }
    // Only the duration depends on level, with level 50 lasting 10; the loss of constitution is a
    // flat 2.
    affect_to_char(*victim, make_affect(sn, level, level / 5, APPLY_CONSTITUTION, -2, {AFF_WARP_FLESH}),
                   nullptr);
    act("$n's flesh &gsickens&n and turns horribly!", *victim, {}, {}, TO_ROOM);
    send_to_char("You feel sick.\n\r", *victim);
}

// The loss of strength is fixed at 2, and only the duration follows the level: level 40 lasts 20.
void spell_weaken(int sn, int level, Char& caster, SpellTarget target) {
    Char* victim = victim_of(target);
    if (!victim) return;
    if (is_affected(*victim, sn) || saves_spell(level, *victim, &caster, sn)) {
        send_to_char("They shrug off your attack.\n\r", caster);
        return;
    }
    affect_to_char(*victim, make_affect(sn, level, level / 2, APPLY_STRENGTH, -2), nullptr);
    tell_ok_unless_self(caster, *victim);
    send_to_char("You feel weaker.\n\r", *victim);
}

void spell_drain_heat(int sn, int level, Char& caster, SpellTarget target) {
    Char* victim = victim_of(target);
    if (!victim) return;
    // The save wards off the chill alone; the damage below is dealt either way.
    if (!saves_spell(level, *victim, &caster, sn)) {
        // Level 50 lowers body temperature by 35 for a duration of 20.
        affect_to_char(*victim, make_affect(sn, level, level / 5 + 10, APPLY_BODY_TEMP, -(level / 5) - 25),
                       nullptr);
        send_to_char("You feel a chill reach over your entire body.\n\r", *victim);
    }
    damage(caster, *victim, spell_damage(level, 5), sn, 0);
}

// Fired from a weapon, the chill is filed under the spell's own row so that
// it joins with a cast one.
void spell_freeze(int sn, int level, Char& caster, SpellTarget target) {
    Char* victim = victim_of(target);
    if (!victim) return;
    if (!saves_spell(level, *victim, &caster, sn)) {
        // The lookup runs once, on the first victim that fails its save, and the result is kept,
        // so the skill table must be loaded before then.
        static const int freeze = skill_lookup("freeze");
        const int type = sn == gsn_weapon_spell ? freeze : sn;
        affect_join(*victim, make_affect(type, level, 6, APPLY_STRENGTH, -1));
    }
    // The damage keeps the number the spell was called with, even when the chill was filed under
    // another.
    damage(caster, *victim, spell_damage(level, 3), sn, 0);
}

void spell_poison(int sn, int level, Char& caster, SpellTarget target) {
    Char* victim = victim_of(target);
    if (!victim) return;
    int amount = spell_damage(level, 5);
    // A save and a race immune to poison count alike: half the damage and no poison. A roll of 41
    // then deals 20.
    if (saves_spell(level, *victim, &caster, sn) || race_has(*victim, RACE_NO_POISON)) {
        amount /= 2;
    } else {
        // Poison is joined to any already present instead of being refused, so no test for the bit
        // is made first. At level 60 it costs 5 strength.
        affect_join(*victim, make_affect(sn, level, level, APPLY_STRENGTH, -(level / 20) - 2, {AFF_POISON}));
        send_to_char("You feel very sick.\n\r", *victim);
    }
    damage(caster, *victim, amount, sn, 0);
}

void spell_charm_person(int sn, int level, Char& caster, SpellTarget target) {
    if (Char* victim = victim_of(target)) enslave(true, sn, level, caster, *victim);
}

void spell_domination(int sn, int level, Char& caster, SpellTarget target) {
    if (Char* victim = victim_of(target)) enslave(false, sn, level, caster, *victim);
}

void spell_sleep(int sn, int level, Char& caster, SpellTarget target) {
    Char* victim = victim_of(target);
    if (!victim) return;
    // The cheap refusals come first, and a victim above the spell's level cannot be put to sleep
    // at all.
    if (sleep_refused(*victim) || level < victim->level || saves_spell(level, *victim, &caster, sn)) {
        send_to_char("You failed.\n\r", caster);
        return;
    }
    // The sleep bit goes on before the victim lies down.
    affect_join(*victim, make_affect(sn, level, level + 4, APPLY_NONE, 0, {AFF_SLEEP}));
    fall_asleep(*victim);
}

void spell_lullaby(int sn, int level, Char& caster, SpellTarget target) {
    Char* victim = victim_of(target);
    if (!victim) return;
    // The level test is looser than for plain sleep: it blurs the victim's level and takes off 3,
    // so a level 20 victim needs a caster of about 17. The save is rolled five levels higher.
    if (sleep_refused(*victim) || level < number_fuzzy(victim->level) - 3 ||
        saves_spell(level + 5, *victim, &caster, sn)) {
        send_to_char("You failed.\n\r", caster);
        return;
    }
    // Filed under the sleep spell's number, not the lullaby's, so code that looks for that number
    // finds either.
    affect_to_char(*victim, make_affect(gsn_sleep, level, level + 4, APPLY_NONE, 0, {AFF_SLEEP}), &caster);
    act("$N sings $n a lullaby and he falls asleep.", *victim, {}, &caster, TO_ROOM);
    fall_asleep(*victim);
}

// The contagion spares nobody in the room, its carrier included.
void spell_mass_plague(int, int level, Char& caster, SpellTarget) {
    Room* room = caster.in_room;
    if (!room) return;
    for (Char& person : room->people) {
        // Those already infected are passed over, so repeated castings do not stack strength loss.
        // The save is rolled against the plague's number, as this spell's own is not used.
        if (person.deleted || person.affected_by.has(AFF_PLAGUE) ||
            saves_spell(level, person, &caster, gsn_plague))
            continue;
        act("Angry red sores erupt from $n's skin.", person, {}, {}, TO_ROOM);
        send_to_char("You feel very sick.\n\r", person);
        // Level 50 gives a duration of 25 and costs 4 strength. The entry is indistinguishable
        // from one laid by the single plague.
        affect_to_char(
            person,
            make_affect(gsn_plague, level, level / 10 + 20, APPLY_STRENGTH, -(level / 20) - 2, {AFF_PLAGUE}),
            nullptr);
    }
}

void spell_web(int sn, int level, Char& caster, SpellTarget target) {
    Char* victim = victim_of(target);
    if (!victim) return;
    const bool web = sn == gsn_web;
    // The weeds rise before the outcome is known; webs are described only once it is, by one of
    // the two texts below.
    if (!web)
        act("$n gesture$% and a weeds spring from the ground, grabbing at $N.", caster, {}, victim, TO_ALL);
    if (is_affected(*victim, sn) || saves_spell(level, *victim, &caster, sn)) {
        act(web ? "Webs shoot from $o fingers just missing $N."
                : "The mass of writhing weeds fail to entangle $m.",
            caster, {}, victim, TO_ALL);
        return;
    }
    // Earlier bindings filed under the web's group come off first, so that the new one replaces
    // them.
    strip_spell_group(*victim, gsn_web);
    act(web ? "Webs shoot from $o fingers covering $N in sticky strands."
            : "The weeds grab $N, quickly binding him hand and foot.",
        caster, {}, victim, TO_ALL);
    // The duration is 24 up to level 191, then grows: level 192 gives 25 and level 200 gives 26.
    const int duration = level / 8 < 24 ? 24 : level / 8 + 1;
    affect_to_char(*victim,
                   make_affect(gsn_web, level, duration, APPLY_STRENGTH, -(level / 50) - 5, {AFF_HOLD}),
                   nullptr);
}

// The bite feeds the vampire; the curse goes only to a grown victim that
// lives, bears no holy guard and fails to resist.
void spell_vampiric_bite(int sn, int level, Char& caster, SpellTarget target) {
    Char* victim = victim_of(target);
    // Safety is tested before the dice, so a protected victim is neither hurt nor drunk from.
    if (!victim || is_safe(caster, *victim)) return;
    const int amount = dice(5, level);
    // The room is noted before the damage, because death can move the victim, and the comparison
    // below depends on where it stood.
    Room* room = victim->in_room;
    damage(caster, *victim, amount, sn, 0);
    // The blow may cost the caster its own life, and a deleted character must not be healed.
    if (caster.deleted) return;
    // The gain is the amount rolled, capped at the maximum: 90 of 100 with a roll of 30 becomes
    // 100. The outer maximum keeps hit points already above the cap, so 120 of 100 stays 120, and
    // add_sat stops the sum from overflowing.
    caster.hp = std::max(caster.hp, std::min(add_sat(caster.hp, amount), caster.maxhp));
    // A player killed by the bite already rests at the temple: the dead take no curse.
    if (victim->deleted || victim->position == POS_DEAD || victim->in_room != room) return;
    // Beyond the save, a coin toss must also go the caster's way. A polymorphed victim cannot
    // catch the curse.
    if (victim->level < 11 || get_age(*victim) < 21 || victim->affected_by.has(AFF_POLYMORPH) ||
        saves_spell(level, *victim, &caster, sn) || number_bits(1) != 1)
        return;
    // Only the left hand is looked at. A vampire bane stops casters up to level 20; a holy item
    // stops those up to 31, and above that any caster below the victim's level.
    if (const Obj* held = get_eq_char(*victim, LOC_LHOLD)) {
        if (held->extra_flags.has(EXTRA_VAMPIRE_BANE) && caster.level < 21) return;
        if (held->extra_flags.has(EXTRA_HOLY) && (caster.level < 32 || caster.level < victim->level)) return;
    }
    // The curse is shorter from stronger casters: level 11 gives 19, and from level 25 on it stays
    // at 5.
    affect_join(*victim, make_affect(sn, level, std::max(5, 30 - level), APPLY_NONE, 0, {AFF_VAMP_BITE}));
    if (&caster != victim) send_to_char("Ahh!  Taste the power!\n\r", caster);
    send_to_char("Your blood begins to burn!\n\r", *victim);
}
