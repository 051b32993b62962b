// The influence and affect spells.
#include "combat/spells/influence.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "base/arith.h"
#include "base/format.h"
#include "base/log.h"
#include "base/random.h"
#include "base/text.h"
#include "combat/fight/rounds.h"
#include "combat/fight/safety.h"
#include "combat/magic/casting.h"
#include "combat/magic/spell_call.h"
#include "combat/spells/protective.h"
#include "world/output/act.h"
#include "world/output/send.h"
#include "world/records/char.h"
#include "world/records/room.h"
#include "world/rules/affects.h"
#include "world/rules/lookups.h"
#include "world/rules/placement.h"
#include "world/rules/stats.h"
#include "world/rules/trust.h"
#include "world/rules/visibility.h"
#include "world/tables/races.h"
#include "world/upcalls.h"

namespace {

// A duration below zero would make the affect permanent.
Affect timed_affect(int sn, int level, int duration, int location, int modifier) {
    // The dispels in this file skip affects with a duration of -1, so a negative value slipping
    // through would also put the affect beyond their reach.
    return make_affect(sn, level, std::max(duration, 0), location, modifier);
}

// Rolls a change away from what the character is now; never none.
int new_value_offset(int from, int to, int current) {
    // Rolls until the value differs from the current one. With a range of 0 to 2 and a current
    // value of 1, a roll of 1 gives 0 and is repeated, while 0 gives -1 and 2 gives 1. The range
    // must hold at least one other value, or the loop never ends.
    int offset = 0;
    while (offset == 0) offset = number_range(from, to) - current;
    return offset;
}

int affect_total(const Char& ch, int location) {
    // Summed in a wider type and clamped at the end, so many large modifiers cannot overflow.
    // Entries marked deleted no longer count.
    long long total = 0;
    for (const Affect& af : ch.affected)
        if (!af.deleted && af.location == location) total += af.modifier;
    return static_cast<int>(std::clamp<long long>(total, -1000, 1000));
}

std::string_view skill_name_of(int sn) {
    // Numbers outside the table give an empty name instead of reading past its end.
    return sn > 0 && sn < MAX_SKILL ? skill_table[static_cast<std::size_t>(sn)].name : std::string_view{};
}

// Fatigues, the vampire's curse and changes of shape are beyond a dispel.
bool dispellable(const Affect& af) {
    // Entries marked deleted are refused too, because stripping a group during a walk of the list
    // can affect entries still to come.
    return !af.deleted && af.duration != -1 && af.type != gsn_racial_fatigue &&
           af.type != gsn_religious_fatigue && af.type != gsn_vampiric_bite && !af.bits.has(AFF_POLYMORPH);
}

void calm_one(Char& ch, int sn, int level, Char& caster) {
    send_to_char("A wave of calm passes over you.\n\r", ch);
    // The fight ends before the save is rolled, so resisting spares a character the penalty but
    // not the interruption.
    if (ch.fighting || ch.position == POS_FIGHTING) stop_fighting(ch, false);
    // Someone already calm is left alone, which keeps repeated casts from piling up penalties.
    if (ch.affected_by.has(AFF_CALM) || saves_spell(level, ch, &caster, sn)) return;
    // Players lose more than monsters: at level 60 it is -12 against -5.
    const int modifier = ch.is_npc() ? -level / 12 : -level / 5;
    // Two affects under one spell number, one for each location. Both carry the flag, so it does
    // not hang on just one of them.
    for (int location : {APPLY_HITROLL, APPLY_DAMROLL}) {
        Affect af = timed_affect(sn, level, level / 4, location, modifier);
        af.bits.set(AFF_CALM);
        affect_to_char(ch, af, &caster);
    }
}

// The full purge of a friend's magic; false when the roll or the bond fails.
bool purge_all(Char& caster, Char& victim) {
    // Both must be players, and the roll succeeds once in 32. On false the caller goes on with the
    // ordinary dispel.
    if (caster.is_npc() || victim.is_npc() || number_bits(5) != 0) return false;
    const bool mighty = get_trust(caster) >= immortal_trust;
    // Strangers are purged only by an immortal; everyone else must share a group with the target.
    if (!in_same_group(caster, victim) && !mighty) return false;
    for (Affect& af : victim.affected) {
        // Permanent effects and the two fatigues stay even when an immortal casts.
        if (af.deleted || af.duration == -1 || af.type == gsn_racial_fatigue ||
            af.type == gsn_religious_fatigue)
            continue;
        // Immortals may undo a change of shape and the vampire's curse. For others each such
        // affect is reported and kept while the rest of the purge goes on.
        if (!mighty && af.bits.has(AFF_POLYMORPH)) {
            send_to_char("You were unable to remove the Polymorph affect.\n\r", caster);
            continue;
        }
        if (!mighty && af.type == gsn_vampiric_bite) {
            send_to_char("You were unable to remove the Vampire curse.\n\r", caster);
            continue;
        }
        affect_remove(victim, af);
    }
    if (&victim != &caster) {
        act("$n has removed all magic effects from $N.", caster, {}, victim, TO_ALL);
    } else {
        send_to_char("You have removed all magic effects from yourself.\n\r", caster);
        act("$n has removed all magic effects from $mself.", caster, {}, {}, TO_ROOM);
    }
    return true;
}

// The named spell of a stored effect, or 0. A second word is the spell when
// the first names the victim.
int stored_spell(Char& caster, Char& victim) {
    // Reads up to two words of what was typed. For "guard fireball orc" cast on the guard, the
    // spell is "fireball" and "orc" is left over; for "fireball" alone the first word is the
    // spell.
    auto [first, rest] = one_argument(target_name);
    auto [second, after] = one_argument(rest);
    std::string word = first;
    std::string_view left = rest;
    if (!second.empty() && is_name(first, victim.name)) {
        word = second;
        left = after;
    }
    const int sn = word.empty() ? -1 : skill_lookup(word);
    // The leftover text replaces the typed target even when the spell turns out to be unusable. It
    // is copied into a new string first because it is a view into the old text.
    target_name = std::string(left);
    if (sn <= 0 || !skill_table[static_cast<std::size_t>(sn)].spell_fun) return 0;
    const Skill& row = skill_table[static_cast<std::size_t>(sn)];
    // The stored spell will be bound to a character, so one that works only on objects is refused.
    if (row.target == TARGET_OBJECT) return 0;
    // The class number is clamped to the columns of the table, so an odd value still reads a valid
    // entry.
    const int need =
        row.skill_level[static_cast<std::size_t>(std::clamp(caster.class_index, 0, SKILL_LEVEL_COLUMNS - 1))];
    if (need > SKILL_LEVEL_NEVER && !can_use_skill(caster, sn)) return 0;
    return sn;
}

std::string raise_first(std::string text) {
    // The detour through unsigned char is needed because toupper is undefined for negative
    // character values.
    if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return text;
}

}  // namespace

void spell_awe(int sn, int level, Char& caster, SpellTarget target) {
    Char& victim = spell_victim(caster, target);
    // Works only on someone whose current opponent is the caster; a target fighting anyone else,
    // or nobody, is unaffected and no save is rolled.
    if (victim.fighting.get() != &caster || saves_spell(level, victim, &caster, sn)) return;
    stop_fighting(victim, true);
    act("$N is in AWE of you!", caster, {}, victim, TO_CHAR);
    act("You are in AWE of $n!", caster, {}, victim, TO_VICT);
    act("$N is in AWE of $n!", caster, {}, victim, TO_NOTVICT);
}

void spell_calm(int sn, int level, Char& caster, SpellTarget) {
    Room* room = caster.in_room;
    if (!room) return;
    long long count = 0, sum = 0;
    int highest = 0;
    // Measures the brawl: only those in fighting position count. Monsters add their full level to
    // the resistance and players half of theirs.
    for (const Char& ch : room->people) {
        if (ch.deleted || ch.position != POS_FIGHTING) continue;
        ++count;
        sum += ch.is_npc() ? ch.level : ch.level / 2;
        highest = std::max(highest, ch.level);
    }
    // With no resistance left, any roll from zero up is enough for a high trust.
    if (get_trust(caster) > 299) sum = 0;
    // With a spell level of 50 against a level 60 monster and a level 50 player, the resistance is
    // 60 + 25 = 85 and the range is 200 + 4 - 60 = 144. The roll from 0 to 144 must reach 85,
    // about two chances in five.
    const long long chance = static_cast<long long>(level) * 4 + count * 2 - highest;
    if (number_range_wide(0, chance) < sum) return;
    // Once the roll is won the calm reaches everyone in the room, the caster and bystanders
    // included; only berserkers are passed over.
    for (Char& ch : room->people) {
        if (ch.deleted || ch.affected_by.has(AFF_BERSERK)) continue;
        calm_one(ch, sn, level, caster);
    }
}

void spell_change_sex(int sn, int level, Char& caster, SpellTarget target) {
    Char& victim = spell_victim(caster, target);
    // The sex without what affects add to it. If the current value is 2 and an affect contributes
    // 1, the new value is rolled away from 1.
    const int base = victim.sex - affect_total(victim, APPLY_SEX);
    Affect af = timed_affect(sn, level, level * 10, APPLY_SEX, new_value_offset(0, 2, base));
    af.bits.set(AFF_POLYMORPH);
    // When the affect is refused, nobody is told that anything changed.
    if (!affect_to_char(victim, af, &caster)) return;
    if (&caster != &victim) send_to_char("Ok.\n\r", caster);
    send_to_char("You feel different.\n\r", victim);
}

void spell_polymorph_other(int sn, int level, Char& caster, SpellTarget target) {
    Char& victim = spell_victim(caster, target);
    // A second change is refused because its modifier would be measured from a borrowed race and
    // not from the real one.
    if (victim.affected_by.has(AFF_POLYMORPH))
        return act("$E is already changed.", caster, {}, victim, TO_CHAR);
    // The modifier is the distance to the new race, so going from race 4 to race 9 stores 5. The
    // duration runs from 10 up to ten times the level.
    Affect af = timed_affect(sn, level, dice(10, level), APPLY_RACE,
                             new_value_offset(0, race_count - 1, victim.race));
    af.bits.set(AFF_POLYMORPH);
    affect_to_char(victim, af, &caster);
    if (&caster != &victim) send_to_char("Ok.\n\r", caster);
    send_to_char("You feel different.\n\r", victim);
    // Every cast is logged except those by monsters with a trust of 250 or less.
    if (!(caster.is_npc() && get_trust(caster) <= 250))
        log_string("Log %s: casting Polymorph other", caster.name);
}

void spell_know_alignment(int, int, Char& caster, SpellTarget target) {
    Char& victim = spell_victim(caster, target);
    const int align = victim.align;
    // The first matching line wins and the borders are strict: 700 still reads as excellent
    // character, and -700 already falls to the last answer.
    const char* reading = align > 700    ? "$N has an aura as white as the driven snow."
                          : align > 350  ? "$N is of excellent moral character."
                          : align > 100  ? "$N is often kind and thoughtful."
                          : align > -100 ? "$N doesn't have a firm moral commitment."
                          : align > -350 ? "$N lies to $S friends."
                          : align > -700 ? "$N's slash DISEMBOWELS you!"
                                         : "I'd rather just not say anything at all about $N.";
    act(reading, caster, {}, victim, TO_CHAR);
}

void spell_destroy_life(int, int, Char& caster, SpellTarget) {
    Room* room = caster.in_room;
    if (!room) return;
    act("$n gestures and you feel the life drain from the room.", caster, {}, {}, TO_ROOM);
    for (Char& mob : room->people) {
        // Players and the caster are spared, even a caster who is a monster. There is no save.
        if (mob.deleted || !mob.is_npc() || &mob == &caster) continue;
        // Shown before the removal, while the mob still stands in the room to be named and seen by
        // others.
        act("$n's body crumples to the ground then turns to dust.", mob, {}, {}, TO_ROOM);
        extract_char(mob, true);
    }
}

void spell_glitterdust(int sn, int level, Char& caster, SpellTarget) {
    Room* room = caster.in_room;
    if (!room) return;
    send_to_char("You conjure a cloud of sparkling particles.\n\r", caster);
    act("$n conjures a cloud of sparkling particles.", caster, {}, {}, TO_ROOM);
    for (Char& ch : room->people) {
        if (ch.deleted || &ch == &caster) continue;
        // Wizard-invisible players are skipped before the save, so nothing gives away their
        // presence.
        if (!ch.is_npc() && ch.act.has(PLR_WIZINVIS)) continue;
        if (saves_spell(level, ch, &caster, sn)) continue;
        // Skills that have no number are skipped. The flags are cleared afterwards as well,
        // because hiding and sneaking may rest on a flag with no affect behind it.
        for (int group : {gsn_invis, gsn_mass_invis, gsn_vanish, gsn_sneak, gsn_movehidden})
            if (group > 0) strip_spell_group(ch, group);
        ch.affected_by.clear(AFF_HIDE);
        ch.affected_by.clear(AFF_INVISIBLE);
        ch.affected_by.clear(AFF_SNEAK);
        act("$n is covered in sparkles!", ch, {}, {}, TO_ROOM);
        send_to_char("You are revealed!\n\r", ch);
    }
}

void spell_incite_brawl(int sn, int level, Char& caster, SpellTarget) {
    Room* room = caster.in_room;
    if (caster.is_npc() || !room) return;
    send_to_char("You encourage the tension in the room to grow.\n\r", caster);
    act("$n encourages the tension in the room with subtle words.", caster, {}, {}, TO_ROOM);
    for (Char& mob : room->people) {
        // Each attack below can remove the caster or move them elsewhere, so this is checked again
        // before every mob.
        if (caster.deleted || caster.in_room != room) return;
        // Leaves mobs that already fight, are charmed, are asleep or worse, or have left the room
        // during an earlier attack.
        if (mob.deleted || !mob.is_npc() || mob.fighting || mob.affected_by.has(AFF_CHARM) ||
            mob.position <= POS_SLEEPING || mob.in_room != room)
            continue;
        // A mob turns on the caster only if it makes its save and then a one in four roll. All
        // others, including most that saved, look for another victim below.
        if (saves_spell(level, mob, &caster, sn) && number_bits(2) == 0) {
            act("$n recognises $N's deceit.", mob, {}, caster, TO_ROOM);
            act("$n screams and attacks $N.", mob, {}, caster, TO_NOTVICT);
            act("$n screams and attacks you.", mob, {}, caster, TO_VICT);
            multi_hit(mob, caster, -1);
            continue;
        }
        Char* pick = nullptr;
        int seen = 0;
        for (Char& other : room->people) {
            // Both players and monsters may be picked, but never the mob itself, the caster,
            // anyone at immortal level or anyone the mob cannot see.
            if (other.deleted || &other == &mob || &other == &caster || other.level >= immortal_trust ||
                !can_see(mob, other))
                continue;
            // Picks evenly in one pass without counting first: the nth candidate replaces the
            // choice with a chance of one in n. Of three, the last is taken with 1/3, and the
            // first survives with 1/2 * 2/3 = 1/3 as well.
            if (number_range(0, seen++) == 0) pick = &other;
        }
        if (!pick) continue;
        act("$n screams and attacks $N.", mob, {}, *pick, TO_NOTVICT);
        act("$n screams and attacks you.", mob, {}, *pick, TO_VICT);
        multi_hit(mob, *pick, -1);
    }
}

void spell_story(int sn, int level, Char& caster, SpellTarget) {
    Room* room = caster.in_room;
    if (caster.is_npc() || !room) return;
    act("$n spins a yarn and you all sit down to listen.", caster, {}, {}, TO_ROOM);
    send_to_char("You tell a story.\n\r", caster);
    for (Char& listener : room->people) {
        // The caster and the listener are both checked again on each turn, since what happens to
        // one listener may change who is still here.
        if (caster.deleted || caster.in_room != room) return;
        if (listener.deleted || listener.in_room != room) continue;
        if (listener.fighting) stop_fighting(listener, true);
        // Monsters were turned away as casters above, so this passes over every player: their
        // fights stop, but they are neither weakened nor put to sleep.
        if (!caster.is_npc() && !listener.is_npc()) continue;
        if (saves_spell(level, listener, &caster, sn)) continue;
        act("$N has been lulled by $n's story.", caster, {}, listener, TO_NOTVICT);
        act("$N has been lulled by your story.", caster, {}, listener, TO_CHAR);
        act("You have been lulled by $n's story.", caster, {}, listener, TO_VICT);
        // At level 100 each of the two is lowered by 9 for a duration of 10. The fixed 7 makes
        // even a low-level story felt.
        for (int location : {APPLY_HITROLL, APPLY_DAMROLL})
            affect_to_char(listener, timed_affect(sn, level, level / 10, location, -(level / 50) - 7),
                           &caster);
        // Sleep is cast through the skill table at five levels less, and only if the table has a
        // function for it.
        if (gsn_sleep > 0 && skill_table[gsn_sleep].spell_fun)
            skill_table[gsn_sleep].spell_fun(gsn_sleep, level - 5, caster, &listener);
    }
}

void spell_ventriloquism(int sn, int level, Char& caster, SpellTarget) {
    Room* room = caster.in_room;
    if (!room) return;
    // The first word typed is the supposed speaker and the rest is the speech.
    auto [speaker, speech] = one_argument(target_name, false);
    // Both versions are built once before the loop. Only this one needs the capital, because it
    // begins with the speaker's name.
    const std::string said = format("&c%s says '%s&n&c'.&n\n\r", raise_first(speaker), speech);
    const std::string made = format("&cSomeone makes %s say '%s&n&c'.&n\n\r", speaker, speech);
    for (Char& listener : room->people) {
        // The one whose voice is borrowed hears neither version.
        if (listener.deleted || is_name(speaker, listener.name)) continue;
        // Those who make their save learn that it was a trick, but not who played it.
        send_to_char(saves_spell(level, listener, &caster, sn) ? made : said, listener);
    }
}

void spell_delayed_effect(int sn, int level, Char& caster, SpellTarget target) {
    Char& victim = spell_victim(caster, target);
    // This also cuts the typed target down to what follows the spell's name, so it has to run once
    // and before anything else reads that text.
    const int stored = stored_spell(caster, victim);
    if (stored <= 0) return send_to_char("Which spell was that?\n\r", caster);
    // Storing a harmful spell on someone else counts as an attack and obeys the same protection.
    // Storing it on oneself does not.
    if (&victim != &caster && skill_table[static_cast<std::size_t>(stored)].target == TARGET_OFFENSIVE &&
        is_safe(caster, victim))
        return;
    // The location field holds the number of the stored spell here and the modifier its level, so
    // neither should be read as an ordinary change to a statistic.
    affect_to_char(victim, timed_affect(sn, level, 24, stored, level), &caster);
    // Two skills share this function, and the number it was called with chooses the message.
    act(sn == gsn_continuous_effect ? "$n now has continuity." : "$n now has a dread over $s head.", victim,
        {}, {}, TO_ROOM);
    send_to_char("Ok.\n\r", caster);
}

void spell_dispel_magic(int sn, int level, Char& caster, SpellTarget target) {
    Char& victim = spell_victim(caster, target);
    if (&victim == &caster) {
        const std::string word = one_argument(target_name).first;
        // The target may have fallen back on the caster after a mistyped name. Only no word,
        // "self" or the beginning of the caster's own name is taken as meant; any other word stops
        // the spell before anything is lost.
        if (!word.empty() && str_cmp(word, "self") && str_prefix(word, caster.name))
            return send_to_char("Are you absolutely certain about this?\n\r", caster);
    }
    // Tried before the safety check, so a friend's magic can be purged where an attack would not
    // be allowed. It also returns before the retaliation at the end.
    if (purge_all(caster, victim)) return;
    // Dispelling oneself is no attack.
    if (&victim != &caster && is_safe(caster, victim)) return;

    bool removed = false;
    for (Affect& af : victim.affected) {
        if (!dispellable(af)) continue;
        // A true result means the affect holds. It still loses a level, so repeated casts wear it
        // down.
        if (check_dispel(level, af, victim, &caster)) {
            --af.level;
            continue;
        }
        act("$n is no longer affected by '$t'.", victim, skill_name_of(af.type), {}, TO_ROOM);
        // Takes every affect of that spell at once, not just this entry. The message comes first,
        // while the entry can still be read for its name.
        strip_spell_group(victim, af.type);
        removed = true;
        // After each success a coin toss decides whether to go on, so one cast may take off
        // several spells but often stops at the first.
        if (number_bits(1) != 0) break;
    }
    // Sanctuary can rest on the flag alone, without an affect in the list, so it gets a check and
    // a save of its own.
    if (victim.affected_by.has(AFF_SANCTUARY) && !saves_spell(level, victim, &caster, sn)) {
        victim.affected_by.clear(AFF_SANCTUARY);
        send_to_char("The protective aura around your body fades.\n\r", victim);
        act("The protective aura around $n's body fades.", victim, {}, {}, TO_ROOM);
        removed = true;
    }
    // A cast that removed nothing may still shorten and weaken what it could have dispelled. Only
    // durations above zero are reduced, so 1 becomes 0 and none slips to -1, which would make it
    // permanent.
    if (!removed) {
        if (!saves_spell(level, victim, &caster, sn)) {
            for (Affect& af : victim.affected) {
                if (!dispellable(af) || af.duration <= 0) continue;
                --af.duration;
                af.level = add_sat(af.level, -1);
            }
            send_to_char("You feel a brief tingling sensation.\n\r", victim);
        }
        send_to_char("You failed to dispel.\n\r", caster);
    }
    // Dispelling someone else provokes them whether it worked or not. Nothing follows if it was
    // oneself, if either is gone, or if they no longer share a room.
    if (&victim == &caster || victim.deleted || caster.deleted || victim.in_room != caster.in_room) return;
    // A target already fighting one of the caster's group gets no extra round against the caster.
    if (Char* foe = victim.fighting.get(); foe && in_same_group(*foe, caster)) return;
    multi_hit(victim, caster, -1);
}
