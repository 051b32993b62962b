// The healing and restoring spells.
#include "combat/spells/healing.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "base/arith.h"
#include "base/random.h"
#include "base/text.h"
#include "combat/fight/damage.h"
#include "combat/magic/casting.h"
#include "combat/magic/spell_call.h"
#include "combat/skills/combat_skills.h"
#include "combat/spells/protective.h"
#include "world/output/act.h"
#include "world/output/send.h"
#include "world/records/area.h"
#include "world/records/char.h"
#include "world/records/clan.h"
#include "world/records/room.h"
#include "world/rules/affects.h"
#include "world/rules/equipment.h"
#include "world/rules/events.h"
#include "world/rules/placement.h"
#include "world/rules/stats.h"
#include "world/rules/visibility.h"
#include "world/tables/flag_lookup.h"
#include "world/tables/races.h"
#include "world/upcalls.h"

namespace {

// Clamping the index means a race number outside the table still yields a row: -1 reads row 0, and
// anything past the end reads the last row.
const RaceInfo& race_of(const Char& ch) { return race_table[std::clamp(ch.race, 0, race_count - 1)]; }

// Stays silent when the caster is the target, because the spell's message to the target already
// tells them.
void ok(Char& caster, const Char& target) {
    if (&caster != &target) send_to_char("Ok.\n\r", caster);
}

// Burns up to `limit` of the caster's spare mana; each point spent heals
// itself and `per_point` more.
int spare_mana(Char& caster, int limit, int per_point_times, int per_point_divisor) {
    // The spheres are pooled: the sum of all five decides what can be spent, capped by the limit.
    // An empty pool or a limit of zero heals nothing and charges nothing.
    const int spent = std::min(total_of_five(caster.mana), limit);
    if (spent <= 0) return 0;
    spend_generic_mana(caster, spent);
    // The product is taken before the division so small rates are not rounded away. With 30 points
    // spent at 30/10 the result is 30 + 900 / 10 = 120.
    return spent + spent * per_point_times / per_point_divisor;
}

// One part the target's race has and the target lacks may grow back.
void regrow_limb(Char& caster, Char& target, int sn) {
    // One of 31 bits is picked blindly, so most calls end at the next tests. The roll may name a
    // part the race never had or one that is still in place.
    const auto part = Flags<LimbFlag>::from_bits(1ULL << number_range(0, 30));
    // The odds below come from the caster's learned skill, which lives in the player data. A
    // caster without it cannot regrow anything.
    if (!caster.pcdata) return;
    if ((race_of(target).body_parts.bits() & part.bits()) == 0 || (target.parts.bits() & part.bits()) != 0)
        return;
    // The better the skill, the shorter the range: at skill 100 the roll is 0 to 150 and succeeds
    // once in 151, at skill 0 once in 251. This comes on top of the one in 31 chance of having
    // picked the missing part.
    if (number_range(0, 250 - caster.pcdata->skill[sn]) != 0) return;
    const std::string name = flag_string(limbs_flags, part);
    act("$n regrows $t.", target, name, {}, TO_ROOM);
    act("You regrow $t.", target, name, {}, TO_CHAR);
    target.parts.set(part);
}

// Strips the skill's affects when there are any; true when it did.
bool strip(Char& target, int sn) {
    // The guard on the number lets callers pass the result of a skill lookup straight in; a name
    // that is not found simply counts as nothing to strip. The return value decides which messages
    // the caller sends.
    if (sn <= 0 || !is_affected(target, sn)) return false;
    strip_spell_group(target, sn);
    return true;
}

void looks_better(Char& caster, Char& target) {
    send_to_char("A warm feeling runs through your body.\n\r", target);
    act("$N looks better.", caster, {}, target, TO_NOTVICT);
}

}  // namespace

void heal_by(Char& ch, long long amount) {
    // Exactly full hit points take the second branch and stay as they are. With a maximum of 100,
    // 130 points and an amount of 20 leave 110, and an amount of 50 stops at 100. The amount must
    // not be negative, or both branches would turn round.
    if (ch.hp < ch.maxhp)
        ch.hp = std::min(add_sat(ch.hp, amount), ch.maxhp);
    else
        ch.hp = std::max(ch.maxhp, saturate(ch.hp - amount));
    // Position depends on the hit points, so it has to be worked out again after the change and
    // not before.
    update_pos(ch);
}

void spell_cure(int, int level, Char& caster, SpellTarget target) {
    Char& victim = spell_victim(caster, target);
    // This one number is both the most mana the spell may burn and the rate at which it pays. At
    // level 60 it is 30, so 30 mana adds 120 points; at level 100 and above it is 50, so 50 mana
    // adds 50 + 50 * 50 / 10 = 300.
    const int k = std::min(level / 2, 50);
    long long amount = static_cast<long long>(level) + get_curr_wis(caster) / 3 + number_range(1, 6);
    amount += spare_mana(caster, k, k, 10);
    heal_by(victim, amount);
    act("$n looks better.", victim, {}, {}, TO_ROOM);
    send_to_char("You feel better!\n\r", victim);
}

void spell_heal(int sn, int level, Char& caster, SpellTarget target) {
    Char& victim = spell_victim(caster, target);
    // The 2LL widens the sum to long long, so a very high level cannot overflow it before heal_by
    // saturates the result.
    long long amount = get_curr_wis(caster) + 2LL * level + dice(3, 8);
    // The burn is limited by the level alone, while the rate stops growing at level 200, where
    // each point heals itself and four more. At level 100 a full burn gives 100 + 100 * 100 / 50 =
    // 300.
    amount += spare_mana(caster, level, std::min(level, 200), 50);
    heal_by(victim, amount);
    // The spell's own number is passed on because the chance of a limb depends on how well the
    // caster knows this very spell.
    regrow_limb(caster, victim, sn);
    act("$n looks much better.", victim, {}, {}, TO_ROOM);
    send_to_char("A warm feeling fills your body.\n\r", victim);
}

void spell_divinity(int, int level, Char& caster, SpellTarget target) {
    Char& victim = spell_victim(caster, target);
    // At level 50 with wisdom 20 this is 250 + 60 plus a roll of 5 to 100, so 315 to 410. No mana
    // beyond the casting itself is drawn here.
    heal_by(victim, dice(5, 20) + 5LL * level + 3LL * get_curr_wis(caster));
    send_to_char("You have been touched by the gods!\n\r", victim);
    act("$n looks like he has been touched by the gods.", victim, {}, {}, TO_ROOM);
}

void spell_golden_touch(int, int level, Char& caster, SpellTarget target) {
    Char& victim = spell_victim(caster, target);
    // Returning before the rolls keeps the caster's own hit points untouched.
    if (&victim == &caster)
        return send_to_char("You find it impossible to heal yourself this way.\n\r", caster);
    long long amount =
        static_cast<long long>(get_curr_dex(caster)) + level / 2 + get_curr_wis(caster) + dice(2, 6);
    // Two separate rolls, each one in eight, and their effects multiply: usually the plain amount,
    // sometimes three times as much, and once in 64 casts nine times as much.
    if (number_bits(3) == 0) amount *= 3;
    if (number_bits(3) == 0) amount *= 3;
    heal_by(victim, amount);
    send_to_char("Your golden touch alleviates their wounds.\n\r", caster);
    act("$n's golden touch heals you.", caster, {}, victim, TO_VICT);
    act("$N is healed by $n's touch.", caster, {}, victim, TO_NOTVICT);
}

void spell_medicine(int, int level, Char& caster, SpellTarget target) {
    Char& victim = spell_victim(caster, target);
    // Taking 2 off the dice makes them start at zero, so a caster below level 10 may heal nothing
    // at all. At level 50 with wisdom 18 the result is 5 to 11. Multiplying by wisdom before
    // dividing by 18 keeps the fraction.
    heal_by(victim, (dice(2, 4) + level / 10 - 2LL) * get_curr_wis(caster) / 18);
    // Bleeding is left to the tend command, which is given its patient by name as if the caster
    // had typed it.
    if (victim.affected_by.has(AFF_BLEEDING)) do_tend(caster, victim.name.view());
    act("$N looks better.", caster, {}, victim, TO_NOTVICT);
    ok(caster, victim);
    send_to_char("You feel better!\n\r", victim);
}

void spell_psychic_healing(int, int level, Char& caster, SpellTarget target) {
    Char& victim = spell_victim(caster, target);
    // Unlike heal_by, this caps straight at the maximum, so a target above it comes down to it at
    // once. At level 30 the gain is 20 plus a roll of 3 to 18.
    victim.hp = std::min(victim.maxhp, add_sat(victim.hp, dice(3, 6) + 2LL * level / 3));
    update_pos(victim);
    send_to_char("You feel better!\n\r", victim);
}

void spell_complete_healing(int, int, Char& caster, SpellTarget target) {
    Char& victim = spell_victim(caster, target);
    // The hit points are set and not added to, so neither the level nor the damage taken matters,
    // and a surplus above the maximum is lost.
    victim.hp = victim.maxhp;
    update_pos(victim);
    ok(caster, victim);
    send_to_char("Ahhhhhh...You are completely healed!\n\r", victim);
}

void spell_mass_heal(int, int level, Char& caster, SpellTarget) {
    if (!caster.in_room) return;
    for (Char& member : caster.in_room->people) {
        // Members the caster cannot see are passed over, even if they belong to the group.
        if (!in_same_group(member, caster) || !can_see(caster, member)) continue;
        // Rolled anew for each member, so the amounts differ within one cast. At level 50 with
        // wisdom 20 each gets 95 plus a roll of 2 to 16.
        heal_by(member, dice(2, 8) + level * 3LL / 2 + get_curr_wis(caster));
        send_to_char("You feel better!\n\r", member);
    }
    send_to_char("OK.\n\r", caster);
}

void spell_endurance(int, int level, Char& caster, SpellTarget target) {
    Char& victim = spell_victim(caster, target);
    // The level is the whole gain, and the sum saturates before it is capped at the maximum.
    victim.move = std::min(victim.maxmove, add_sat(victim.move, level));
    ok(caster, victim);
    send_to_char("You feel less tired.\n\r", victim);
}

void spell_mana_balm(int, int level, Char& caster, SpellTarget target) {
    Char& victim = spell_victim(caster, target);
    // The starting share for every sphere, at most 99. At level 150 with intelligence 20 it is 15
    // + 20 + 30 = 65; below level 50 the first term turns negative, so level 30 gives -3 + 20 + 30
    // = 47.
    const int start = saturate(std::min((level - 50LL) * 3 / 20 + get_curr_int(caster) + 30, 99LL));
    std::array<long long, sphere_count> share;
    share.fill(start);
    long long sum = 0;
    for (long long& s : share) {
        // Each share moves by up to a third of itself, up or down, and the sum keeps what was
        // taken away in total so that it can be handed back below.
        const int shift = number_range(saturate(-(s / 3)), saturate(s / 3));
        s -= shift;
        sum += shift;
    }
    // A fifth of the collected shifts goes back to each sphere, which keeps the total near the
    // start except for rounding. Shares of 60 with shifts 20, -10, 0, 5 and 0 become 40, 70, 60,
    // 55 and 60; the sum of 15 returns 3 to each, and the total is 300 again. Every sphere is then
    // capped at its own maximum.
    for (std::size_t i = 0; i < share.size(); ++i)
        victim.mana[i] = std::min(victim.maxmana[i], add_sat(victim.mana[i], share[i] + sum / 5LL));
    act("$n bursts with renewed energy!", victim, {}, {}, TO_ROOM);
    send_to_char("You feel a strong burst of energy!\n\r", victim);
}

void spell_lend_health(int, int, Char& caster, SpellTarget target) {
    Char& victim = spell_victim(caster, target);
    if (&victim == &caster) return send_to_char("Lend health to yourself?\t What a weirdo.\n\r", caster);
    // What the target lacks, but no more than 50 in one cast. A target at or above the maximum
    // gives zero or less and is turned away on the next line.
    const int need = std::min(add_sat(victim.maxhp, -static_cast<long long>(victim.hp)), 50);
    if (need <= 0) return act("Nice thought, but $N doesn't need healing.", caster, {}, victim, TO_CHAR);
    // The caster must keep at least 50, and the loan is all or nothing. With 90 hit points a need
    // of 40 goes through, while a need of 45 is refused and not cut down.
    if (static_cast<long long>(caster.hp) - need < 50)
        return send_to_char("You aren't healthy enough yourself!\n\r", caster);
    // Points move one for one and nothing is created. Both positions are refreshed because both
    // totals have changed.
    victim.hp += need;
    caster.hp -= need;
    update_pos(victim);
    update_pos(caster);
    act("You lend some of your health to $N.", caster, {}, victim, TO_CHAR);
    act("$n lends you some of $s health.", caster, {}, victim, TO_VICT);
}

void spell_regeneration(int, int level, Char& caster, SpellTarget target) {
    Char& victim = spell_victim(caster, target);
    // The spell changes no hit points itself; it only hangs an event on the target. If no event
    // comes back, it ends without a message.
    Event* event = add_event_char(victim, evt_regeneration, 4);
    if (!event) return;
    // Both slots start from the same total, which the event function finds there when it runs. At
    // level 50 with wisdom 20 that is 240 plus a roll of 4 to 48.
    event->data[0] = event->data[1] = saturate(2LL * get_curr_wis(caster) + 4LL * level + dice(4, 12));
    act("$n takes a deep sigh as $s wounds begin to disappear.", victim, {}, {}, TO_ROOM);
    send_to_char("You can feel the accelerated healing begin.\n\r", victim);
}

void spell_feast(int, int, Char& caster, SpellTarget) {
    act("$n call$% on $g to provide a filling feast.", caster, {}, {}, TO_ALL);
    if (!caster.in_room) return;
    for (Char& ch : caster.in_room->people) {
        // Only players carry the hunger and thirst values, and only those the caster can see are
        // fed.
        if (!ch.pcdata || ch.is_npc() || !can_see(caster, ch)) continue;
        // The values are set from the race's limits, so how hungry someone was before makes no
        // difference.
        ch.pcdata->full = 10 * race_of(ch).max_full;
        ch.pcdata->thirst = 10 * race_of(ch).max_thirst;
        send_to_char("You are completely nourished!\n\r", ch);
    }
}

void spell_lay_hands(int, int level, Char& caster, SpellTarget target) {
    Char& victim = spell_victim(caster, target);
    for (int sn : {gsn_plague, gsn_poison, gsn_blindness, gsn_hex}) strip(victim, sn);
    // The flags are cleared apart from the affects because a flag may be set with no matching
    // spell to strip. Bleeding is in this list alone, so this is the step that ends it here.
    for (AffectFlag bit : {AFF_BLEEDING, AFF_PLAGUE, AFF_POISON, AFF_BLIND}) victim.affected_by.clear(bit);
    victim.hp = add_sat(victim.hp, number_fuzzy(level / 7));
    // A surplus is trimmed by a fourteenth of the level but never below the maximum, so the touch
    // can leave the target slightly above it. At level 70, with 98 of 100 hit points and a roll of
    // 10, the total goes to 108 and then to 103.
    if (victim.hp > victim.maxhp) victim.hp = std::max(victim.maxhp, add_sat(victim.hp, -(level / 14)));
    act("You lay your hands on $N and $E is cured of all ills.", caster, {}, victim, TO_CHAR);
    act("$n lays $s hands on $N and $E is cured of all ills.", caster, {}, victim, TO_NOTVICT);
    act("$n lays $s hands on you, you feel much better.", caster, {}, victim, TO_VICT);
}

void spell_cure_blindness(int, int, Char& caster, SpellTarget target) {
    Char& victim = spell_victim(caster, target);
    // Colour spray has no global number here and is looked up by name, hence the test for a
    // positive result before it is used.
    const int colour_spray = skill_lookup("colour spray");
    // Without one of these two affects the spell ends silently, even if the blind flag itself is
    // set.
    if (!is_affected(victim, gsn_blindness) && !(colour_spray > 0 && is_affected(victim, colour_spray)))
        return;
    strip(victim, gsn_blindness);
    strip(victim, colour_spray);
    // Clearing the flag after both strips makes sure no blindness is left from either spell or
    // from another source.
    victim.affected_by.clear(AFF_BLIND);
    ok(caster, victim);
    send_to_char("Your vision returns!\n\r", victim);
}

void spell_cure_poison(int, int, Char& caster, SpellTarget target) {
    Char& victim = spell_victim(caster, target);
    // Works only on a poison affect; when there is none, neither caster nor target is told
    // anything.
    if (!strip(victim, gsn_poison)) return;
    send_to_char("Ok.\n\r", caster);
    looks_better(caster, victim);
}

void spell_exorcise(int sn, int level, Char& caster, SpellTarget target) {
    Char& victim = spell_victim(caster, target);
    if (!is_affected(victim, gsn_vampiric_bite) || !saves_spell(level, victim, &caster, sn)) return;
    strip(victim, gsn_vampiric_bite);
    send_to_char("Ok.\n\r", caster);
    looks_better(caster, victim);
}

void spell_cell_adjustment(int, int, Char& caster, SpellTarget target) {
    Char& victim = spell_victim(caster, target);
    // Each ailment is handled and announced separately, so a target with both poison and plague
    // feels the warmth twice.
    if (strip(victim, gsn_poison)) looks_better(caster, victim);
    if (strip(victim, gsn_plague)) looks_better(caster, victim);
    if (strip(victim, gsn_hex)) send_to_char("You feel better.\n\r", victim);
    // If the name is not in the skill table, strip treats it as nothing to remove.
    if (strip(victim, skill_lookup("warp flesh")))
        send_to_char("Your flesh regains colour and looks healthier.\n\r", victim);
    // Runs whether or not a strip succeeded, so flags without an affect behind them go too.
    for (AffectFlag bit : {AFF_POISON, AFF_PLAGUE, AFF_WARP_FLESH}) victim.affected_by.clear(bit);
    send_to_char("Ok.\n\r", caster);
}

void spell_reparation(int, int, Char& caster, SpellTarget target) {
    Char& victim = spell_victim(caster, target);
    // The side is whatever follows the first word of the typed target, so "guard good" yields
    // "good". A missing or unknown side ends in the last branch and leaves the alignment alone.
    const std::string_view side = one_argument(target_name, true).second;
    if (!str_cmp(side, "good")) {
        victim.align = std::min(victim.align + 50, 1000);
        send_to_char("You feel touched by god.\n\r", victim);
        act("$n looks a little more angelic.", victim, {}, {}, TO_ROOM);
    } else if (!str_cmp(side, "neutral")) {
        // Moves toward zero by at most 50 and never across it: 30 becomes 0, -80 becomes -30, and
        // 0 stays 0.
        victim.align = victim.align > 0 ? std::max(victim.align - 50, 0) : std::min(victim.align + 50, 0);
        send_to_char("You no longer feel any need for alignment.\n\r", victim);
        act("$n is like switzerland, $e isn't taking sides.", victim, {}, {}, TO_ROOM);
    } else if (!str_cmp(side, "evil")) {
        victim.align = std::max(victim.align - 50, -1000);
        send_to_char("You lose all sense of remorse.\n\r", victim);
        act("$n looks a lot more evil.", victim, {}, {}, TO_ROOM);
    } else {
        send_to_char("You must choose 'good', 'neutral' or 'evil'.\n\r", caster);
    }
}

void spell_remove_hex(int, int, Char& caster, SpellTarget target) {
    Char& victim = spell_victim(caster, target);
    bool done = false;
    // Walks the worn places in order and stops at the first object that comes free, so one cast
    // loosens one object at most.
    for (int location = 1; location <= 31 && !done; ++location) {
        Obj* obj = get_eq_char(victim, location);
        if (!obj || !obj->extra_flags.has(EXTRA_NOREMOVE)) continue;
        // Two hurdles for each object. With caster level 50, wisdom 20 and object level 60 the
        // limit is 50, so 50 of 128 rolls pass, and then one in four, about one in ten overall. A
        // limit of zero or less never passes. A failure moves on to the next worn place, which
        // gets its own rolls.
        if (number_bits(7) >= static_cast<long long>(caster.level) + get_curr_wis(caster) - obj->level + 40 ||
            number_bits(2) != 0)
            continue;
        obj->extra_flags.clear(EXTRA_NOREMOVE);
        act("&gA &Kblack mist&g escapes from $p.", victim, obj, {}, TO_CHAR);
        act("&gA &Kblack mist&g escapes from $p.", victim, obj, {}, TO_ROOM);
        done = true;
    }
    // The hex on the character is lifted without a roll, whatever happened to the objects.
    if (strip(victim, gsn_hex)) {
        send_to_char("You feel better.\n\r", victim);
        done = true;
    }
    // The caster hears nothing when neither an object nor a hex gave way.
    if (done) ok(caster, victim);
}

void spell_remove_silence(int, int, Char& caster, SpellTarget target) {
    Char& victim = spell_victim(caster, target);
    if (&victim != &caster) {
        // On someone else only the personal mute counts; a silenced room is left as it is.
        if (!victim.affected_by.has(AFF_MUTE)) return act("$N is not silenced.", caster, {}, victim, TO_CHAR);
        strip_spell_group(victim, gsn_mute);
        act("You lift the veil of silence from $N.", caster, {}, victim, TO_CHAR);
        act("$n lifts the veil of silence from you.", caster, {}, victim, TO_VICT);
        act("$n lifts the veil of silence from $N.", caster, {}, victim, TO_NOTVICT);
        return;
    }
    // On oneself the room's cone and the caster's own mute are separate, and one cast may lift
    // both. This records whether either was there, so that the fizzle shows only when nothing
    // happened.
    bool lifted = false;
    if (caster.in_room && caster.in_room->flags.has(ROOM_TEMP_SILENCE)) {
        caster.in_room->flags.clear(ROOM_TEMP_SILENCE);
        send_to_char("You have lifted the cone of silence!\n\r", caster);
        act("$n has lifted the cone of silence!", caster, {}, {}, TO_ROOM);
        lifted = true;
    }
    if (caster.affected_by.has(AFF_MUTE)) {
        strip_spell_group(caster, gsn_mute);
        send_to_char("You lift the veil of silence from yourself.\n\r", caster);
        act("$n lifts the veil of silence from $mself.", caster, {}, {}, TO_ROOM);
        lifted = true;
    }
    if (!lifted) send_to_char("Fzzzzzzzzz...\n\r", caster);
}

namespace {

// What sets the two limb spells apart: whether parts foreign to the target's race are dropped, and
// the act texts, in which $p is the limb.
struct Mending {
    bool only_racial_parts;
    std::string_view to_target, to_others;
};

// Puts the parts of a held severed limb back on the target; the limb is used up.
void bind_limb(const Mending& how, int level, Char& caster, Char& victim) {
    // The limb is taken from the caster's equipment, not the target's. Without one the spell ends
    // here and nothing is used up.
    Obj* limb = get_eq_by_type(caster, ITEM_LIMB, true);
    if (!limb) return send_to_char("You aren't holding a limb to bind.\n\r", caster);
    // The first value holds the parts as a bit mask. Going through 32 unsigned bits keeps a
    // negative value from filling the upper half of the wider set.
    auto parts = Flags<LimbFlag>::from_bits(static_cast<std::uint32_t>(limb->value[0]));
    if (how.only_racial_parts)
        parts = Flags<LimbFlag>::from_bits(parts.bits() & race_of(victim).body_parts.bits());
    // Pointless only if every offered part is already there; one missing part is enough to go on.
    // A limb left with no parts after the race filter also lands here, since an empty set is
    // always contained.
    if ((victim.parts.bits() & parts.bits()) == parts.bits()) {
        send_to_char("That was pointless, they have the parts.\n\r", caster);
    } else {
        victim.parts.set(parts);
        act(how.to_target, caster, limb, victim, TO_VICT);
        act(how.to_others, caster, limb, victim, TO_NOTVICT);
        // A non-zero fourth value marks the limb as one that sickens its handler. The poison falls
        // on the caster, not on the target, and is reached only when a part was really attached.
        if (limb->value[3] && !race_of(caster).race_flags.has(RACE_NO_POISON)) {
            act("$n turns a pale &ggreen&n.", caster, {}, {}, TO_ROOM);
            send_to_char("You suddenly feel sick.\n\r", caster);
            Affect poison;
            poison.type = gsn_poison;
            poison.level = level;
            poison.duration = 10;
            poison.location = APPLY_STRENGTH;
            poison.modifier = -2;
            poison.bits.set(AFF_POISON);
            affect_join(caster, poison);
        }
        send_to_char("Ok.\n\r", caster);
    }
    // Used up in both branches, even when binding was pointless. It comes last because the
    // messages above still name the limb.
    extract_obj(*limb);
}

}  // namespace

void spell_bind_flesh(int, int level, Char& caster, SpellTarget target) {
    bind_limb({false, "$n binds $p onto your body.", "$n binds $p onto $N's body."}, level, caster,
              spell_victim(caster, target));
}

void spell_mend_flesh(int, int level, Char& caster, SpellTarget target) {
    bind_limb({true, "$n uses $p to repair your limbs.", "$n uses $p to repair $N."}, level, caster,
              spell_victim(caster, target));
}

namespace {

// The carried objects are mended one after another while the god's favour
// lasts (one in eight to go on) and both stay together.
void mend_belongings(Char& victim, Char& caster) {
    for (Obj& obj : victim.carrying) {
        // Fragile objects keep their wear, and objects already at 1000 or above are not lowered.
        if (obj.condition < 1000 && !obj.extra_flags.has(EXTRA_FRAGILE)) obj.condition = 1000;
        // The trigger runs for any object with a repair program, even if its condition did not
        // need mending.
        if (obj.obj_index && obj.obj_index->progtypes.has(PROG_REPAIR))
            obj_percent_trigger(&victim, obj, &caster, PROG_REPAIR);
        // The trigger may have removed or moved either character, so this is checked before the
        // list is walked further. The first object is always handled, the second with a chance of
        // one in eight, the third one in 64.
        if (victim.deleted || caster.deleted || victim.in_room != caster.in_room || number_bits(3) != 0)
            return;
    }
}

// True when the order owning the area shares the character's religion. Any missing link, such as
// no religion, no room or no order, counts as not at home.
bool prays_at_home(const Char& ch) {
    if (!ch.pcdata || !ch.pcdata->religion || !ch.in_room || !ch.in_room->area) return false;
    const Clan* order = ch.in_room->area->order;
    return order && order->religion == ch.pcdata->religion;
}

void cast_by_name(SpellFunction spell, std::string_view name, int level, Char& caster, Char& victim) {
    // The called spell must run under its own number, not the prayer's, because it may read the
    // caster's skill by it, as spell_heal does for limbs. An unknown name does nothing.
    const int sn = skill_lookup(name);
    if (sn > 0) spell(sn, level, caster, &victim);
}

}  // namespace

void spell_prayer(int sn, int level, Char& caster, SpellTarget target) {
    Char& victim = spell_victim(caster, target);
    // The affect placed at the end of an earlier prayer is what blocks this one, so it also serves
    // as the waiting time.
    if (is_affected(victim, sn)) return act("&g$g doesn't answer $o prayer.", caster, {}, {}, TO_ROOM);

    // Two dice of 25 less 26 give -24 to 24 with the middle most likely: 0 comes up 25 times in
    // 625, 16 only 9 times. The temple bonus shifts every outcome up by one.
    int r = dice(2, 25) - 26;
    if (prays_at_home(victim)) ++r;
    // The duration grows in steps of 50 levels: 12 below level 50, 36 at level 120. The affect is
    // filled in by the switch and placed once after it.
    Affect af = make_affect(sn, level, (level / 50 + 1) * 12);
    const int s = r < 0 ? -1 : 1;
    const auto set = [&af](Apply location, int modifier) {
        af.location = location;
        af.modifier = modifier;
    };
    const auto polymorph = [&](std::string_view race) {
        const int into = race_lookup(race);
        // A changed form is not changed again: the modifier would count from it.
        if (into < 0 || victim.affected_by.has(AFF_POLYMORPH)) return false;
        set(APPLY_RACE, into - victim.race);
        // The race is stored as a difference, so turning race 3 into race 10 needs a modifier of
        // 7.
        af.bits.set(AFF_POLYMORPH);
        return true;
    };
    switch (r) {
        case -16: set(APPLY_MAGIC_RESIST, -(level / 20) - 2); break;
        // When the form is refused, r falls back to 0 and the prayer counts as unanswered.
        case -15: r = polymorph("ooze") ? r : 0; break;
        case -14: r = polymorph("vampire") ? r : 0; break;
        case -13: char_to_random_room(victim); break;
        case -12:
        // Picks one of five neighbouring values starting at APPLY_AIR, so those five must stay
        // consecutive in the enum. The mana cases below rely on the same layout, and s makes one
        // line serve both the good and the bad outcome.
        case 12: set(static_cast<Apply>(APPLY_AIR + number_range(0, 4)), s * number_range(1, 3)); break;
        case -11: set(APPLY_HITROLL, -1 - level / 5); break;
        case -10:
        case 10:
            set(static_cast<Apply>(APPLY_MANA_AIR + number_range(0, 4)),
                s * number_range(3 * level, 4 * level));
            break;
        case -9:
        case 9: set(APPLY_HP, s * number_range(3 * level, 4 * level)); break;
        case -8:
        case 8: set(APPLY_MOVE, s * number_range(3 * level, 4 * level)); break;
        case -7:
        case 7: set(APPLY_INTELLIGENCE, s * number_range(1, 3)); break;
        case -6:
        case 6: set(APPLY_WISDOM, s * number_range(1, 3)); break;
        case -5:
        case 5: set(APPLY_CONSTITUTION, s * number_range(1, 3)); break;
        case -4:
        case 4: set(APPLY_DEXTERITY, s * dice(2, 3)); break;
        case -3:
        case 3: set(APPLY_STRENGTH, s * dice(2, 4)); break;
        case -2: set(APPLY_SPEED, -1 - level / 10); break;
        // Here the sign runs the other way: a lower armour class is better, so the punishment adds
        // and the blessing subtracts. At level 60 that is +25 against -17.
        case -1: set(APPLY_AC, level / 3 + 5); break;
        case 1: set(APPLY_AC, -5 - level / 5); break;
        case 2: set(APPLY_DAMROLL, level / 10 + 2); break;
        case 11: set(APPLY_RESILIENCE, -5 - level / 20); break;
        // This and the next three outcomes cast another spell and leave the affect without a
        // location or modifier of their own; it is still placed below and holds off the next
        // prayer.
        case 13: cast_by_name(spell_endurance, "endurance", level, caster, victim); break;
        case 14: cast_by_name(spell_heal, "heal", level, caster, victim); break;
        case 15: cast_by_name(spell_mana_balm, "mana balm", level, caster, victim); break;
        case 16: cast_by_name(spell_feast, "feast", level, caster, victim); break;
        case 20: mend_belongings(victim, caster); break;
        // Covers 0, the gap from 17 to 19 and both far ends, all of them unanswered.
        default: r = 0; break;
    }
    // Mending can run object programs that remove either character, so this must come before the
    // affect is placed.
    if (victim.deleted || caster.deleted) return;
    // A refused affect turns any outcome into an unanswered prayer, though a spell cast by the
    // switch has already done its work.
    if (!affect_to_char(victim, af, &caster)) r = 0;

    if (r == 0)
        send_to_char("Your prayer goes unanswered.\n\r", victim);
    else if (r < 0)
        act("&gYou feel the disapproval of $g.", caster, {}, {}, TO_CHAR);
    else
        act("&gYou feel that $g is pleased.", caster, {}, {}, TO_CHAR);
}
