/*
 * Puts affects on characters, takes them off and describes them in text. An affect enters through
 * affect_to_char, which settles its duration against a matching one already held, links it and has
 * affect_modify apply its numbers and bits; affect_remove marks it deleted, queues the holder for
 * the purge and has affect_modify undo them. For players the bits are then rebuilt from the
 * affects held and the objects worn, so a bit that two sources give survives the loss of one. A
 * change can have consequences at once: a weapon dropped, a fall, a struggle in a web or a delayed
 * spell going off.
 */
#include "world/rules/affects.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "base/arith.h"
#include "base/format.h"
#include "base/log.h"
#include "world/output/act.h"
#include "world/records/char.h"
#include "world/records/room.h"
#include "world/records/world.h"
#include "world/rules/carrying.h"
#include "world/rules/placement.h"
#include "world/rules/stats.h"
#include "world/tables/flag_lookup.h"
#include "world/tables/races.h"
#include "world/tables/skills.h"
#include "world/upcalls.h"

namespace {

// In hours. Durations are cut to this when an affect is added, except -1, which marks a permanent
// one.
constexpr int longest_duration = 250;
constexpr int darkness_light = 50;
// The affect bits that stay as they are when a player's bits are rebuilt.
constexpr int kept_low_bits = 5;

bool valid_skill(int sn) { return sn >= 0 && sn < MAX_SKILL; }

std::string_view skill_name(int sn) { return valid_skill(sn) ? skill_table[sn].name : std::string_view{}; }

// Fatigues, timed and permanent spells carry a skill number where others have
// a location.
bool has_no_effect_of_its_own(int type) {
    // The permanent spell is matched only for types above 0, so that an affect of type 0 or less
    // is never taken for one, whatever number that skill has.
    return type == gsn_continuous_effect || type == gsn_racial_fatigue || type == gsn_religious_fatigue ||
           type == gsn_delayed_effect || (type > 0 && type == gsn_permanent_spell);
}

// Duration and modifier are left out, so a stronger or longer casting of the same spell still
// counts as the same affect.
bool alike(const Affect& held, int type, int location, Flags<AffectFlag> bits) {
    return held.type == type && held.location == location && held.bits == bits;
}

// No caster, a mobile or a character without player data counts as lore 0, which leaves durations
// unstretched and unstacked.
int lore_of(const Char* caster) {
    if (!caster || caster->is_npc() || !caster->pcdata || !valid_skill(gsn_magic_lore)) return 0;
    return caster->pcdata->skill[gsn_magic_lore];
}

// The affect's location holds the skill to cast and its modifier the level, held within 1 to 500.
// The holder is both caster and target.
void cast_delayed_spell(Char& ch, const Affect& af) {
    if (!valid_skill(af.location)) return;
    if (SpellFunction spell = skill_table[af.location].spell_fun)
        spell(af.location, std::clamp(af.modifier, 1, 500), ch, &ch);
}

void change_location(Char& ch, const Affect& af, bool add) {
    // Widened before the sign is turned, since the negative of the lowest int does not fit an int.
    const long long m = add ? af.modifier : -static_cast<long long>(af.modifier);
    // Null for a mobile, so the attribute and magic bonus cases below pass it by while hit points,
    // armour and the like still change.
    PcData* pc = ch.is_npc() ? nullptr : ch.pcdata;
    const int location = af.location;
    // The locations in this first group are known but change nothing; returning here keeps them
    // from being reported as unknown at the end.
    switch (location) {
        case APPLY_NONE:
        case APPLY_CLASS:
        case APPLY_LEVEL:
        case APPLY_AGE:
        case APPLY_HEIGHT:
        case APPLY_WEIGHT:
        case APPLY_GOLD:
        case APPLY_EXPERIENCE:
        case APPLY_APPEARANCE: return;
        case APPLY_STRENGTH:
            if (pc) pc->mod_strength = add_sat(pc->mod_strength, m);
            return;
        case APPLY_DEXTERITY:
            if (pc) pc->mod_dexterity = add_sat(pc->mod_dexterity, m);
            return;
        case APPLY_INTELLIGENCE:
            if (pc) pc->mod_intelligence = add_sat(pc->mod_intelligence, m);
            return;
        case APPLY_WISDOM:
            if (pc) pc->mod_wisdom = add_sat(pc->mod_wisdom, m);
            return;
        case APPLY_CONSTITUTION:
            if (pc) pc->mod_constitution = add_sat(pc->mod_constitution, m);
            return;
        case APPLY_SEX: ch.sex = static_cast<Sex>(add_sat(ch.sex, m)); return;
        case APPLY_HP: ch.maxhp = add_sat(ch.maxhp, m); return;
        case APPLY_MOVE: ch.maxmove = add_sat(ch.maxmove, m); return;
        case APPLY_AC: ch.armour = add_sat(ch.armour, m); return;
        case APPLY_HITROLL: ch.hitroll = add_sat(ch.hitroll, m); return;
        case APPLY_DAMROLL: ch.damroll = add_sat(ch.damroll, m); return;
        case APPLY_RACE: ch.race = add_sat(ch.race, m); return;
        case APPLY_RESILIENCE: ch.resilience = add_sat(ch.resilience, m); return;
        case APPLY_BODY_TEMP: ch.body_temp = add_sat(ch.body_temp, m); return;
        case APPLY_BODY_PART: {
            // The modifier is a set of limb bits here, not an amount, so it is set or cleared
            // instead of added.
            const auto parts = Flags<LimbFlag>::from_bits(static_cast<std::uint32_t>(af.modifier));
            add ? ch.parts.set(parts) : ch.parts.clear(parts);
            return;
        }
        case APPLY_SPEED: ch.speed = add_sat(ch.speed, m); return;
        case APPLY_SIZE: ch.size = add_sat(ch.size, m); return;
        case APPLY_MAGIC_RESIST: ch.magic_resist = add_sat(ch.magic_resist, m); return;
        default: break;
    }
    // The element locations are consecutive, and the distance from the first is the index into the
    // array; the mana locations below work the same way.
    if (location >= APPLY_AIR && location <= APPLY_WATER) {
        if (pc) pc->magic_bonus[location - APPLY_AIR] = add_sat(pc->magic_bonus[location - APPLY_AIR], m);
        return;
    }
    if (location >= APPLY_MANA_AIR && location <= APPLY_MANA_WATER) {
        int& max = ch.maxmana[location - APPLY_MANA_AIR];
        max = add_sat(max, m);
        return;
    }
    bug("Affect_modify: unknown location %d on %s.", location, ch.name);
}

// Darkness dims the room its holder is counted in, as entering and leaving
// reckon it: by whether the bit is set, whatever carries it.
template <typename Change>
void change_bits(Char& ch, Change change) {
    // The bit is compared before and after the change, so a second source of darkness does not dim
    // the room twice. Gaining it takes 50 from the room's light and losing it gives 50 back. The
    // same delta goes into the holder's own share, which keeps the two in step. A holder not yet
    // counted in the room alters neither.
    const bool was_dark = ch.affected_by.has(AFF_DARKNESS);
    change();
    const bool dark = ch.affected_by.has(AFF_DARKNESS);
    if (dark == was_dark || !ch.in_room || !ch.counted) return;
    const int delta = dark ? -darkness_light : darkness_light;
    ch.in_room->light += delta;
    ch.light_given += delta;
}

// A player's bits are what its affects and worn objects give, but for the
// lowest few, which may have been set by other means.
void rebuild_bits(Char& ch, const Affect* leaving) {
    // The mask is 31, which keeps the five lowest bits as they stand.
    Flags<AffectFlag> bits =
        Flags<AffectFlag>::from_bits(ch.affected_by.bits() & ((1u << kept_low_bits) - 1));
    // The affect being taken away is passed over by address, because affect_remove leaves it
    // linked while this runs.
    for (const Affect& af : ch.affected)
        if (&af != leaving) bits.set(af.bits);
    for (const Obj& obj : ch.carrying) {
        // Carried objects that are not worn give nothing. A worn one gives the bits of its
        // prototype's affects as well as its own.
        if (!obj.worn()) continue;
        if (obj.obj_index)
            for (const Affect& af : obj.obj_index->affected) bits.set(af.bits);
        for (const Affect& af : obj.affected) bits.set(af.bits);
    }
    // Assigned in one step, so the room's light follows the final set and not the passing states
    // of the rebuild.
    change_bits(ch, [&] { ch.affected_by = bits; });
}

Obj* worn_at(const Char& ch, WearLoc location) { return ch.equipment[location]; }

// Each case of dropping has its own guard: the drop takes affects back,
// which must not start the same case again while it runs.
bool drop_weapon(Char& ch, Obj& weapon, bool& busy) {
    // Taking the weapon from its holder can lead back through affect_modify to the weight check;
    // the flag stops that inner check from dropping the same weapon again.
    if (busy || !ch.in_room) return false;
    busy = true;
    act("You drop $p.", ch, &weapon, nullptr, TO_CHAR);
    act("$n drops $p.", ch, &weapon, nullptr, TO_ROOM);
    obj_from_char(weapon);
    obj_to_room(weapon, ch.in_room);
    busy = false;
    return true;
}

}  // namespace

// Called after each change to a player in a room, because strength or race may have changed and
// with them what the hands can hold. A race that may not wield weapons finds any weapon too heavy.
void check_weapon_weight(Char& ch) {
    static bool dropping_left = false, dropping_right = false, dropping_lone_left = false;
    if (ch.is_npc()) return;
    const int limit = compound_scale(15, 10, get_curr_str(ch) - 15LL);
    const bool no_weapons = race_info(ch.race).race_flags.has(RACE_NO_WIELD_WEAPON);
    auto too_heavy = [&](long long weight) { return no_weapons || weight > limit; };

    Obj* right = worn_at(ch, LOC_RWIELDED);
    // A two-handed weapon stands in for the right-hand one when that place is empty.
    if (!right) right = worn_at(ch, LOC_TWO_HANDED);
    Obj* left = worn_at(ch, LOC_LWIELDED);
    if (right && left) {
        // Two weapons are weighed together and the left one goes. With a limit of 15, weights of
        // 10 and 8 make 18, so the left is dropped though each alone would pass.
        if (too_heavy(static_cast<long long>(left->weight) + right->weight))
            drop_weapon(ch, *left, dropping_left);
    } else if (right) {
        if (too_heavy(right->weight)) drop_weapon(ch, *right, dropping_right);
    } else if (left) {
        if (too_heavy(left->weight)) drop_weapon(ch, *left, dropping_lone_left);
    }
}

void affect_modify(Char& ch, const Affect& af, bool add) {
    // Removal is the moment a delayed spell goes off; adding one falls through to the next line
    // and changes nothing.
    if (!add && af.type == gsn_delayed_effect) return cast_delayed_spell(ch, af);
    if (has_no_effect_of_its_own(af.type)) return;

    // For a mobile this is the whole change of bits. For a player the rebuild below restores what
    // other sources still give, but it keeps the lowest bits as it finds them, so this step is
    // what clears one of those.
    change_bits(ch, [&] { add ? ch.affected_by.set(af.bits) : ch.affected_by.clear(af.bits); });

    change_location(ch, af, add);

    if (ch.is_npc()) return;
    // Done before the rebuild, so that a weapon dropped here no longer counts among the worn
    // objects.
    if (ch.in_room) check_weapon_weight(ch);
    rebuild_bits(ch, add ? nullptr : &af);
    // Asked afresh, after the steps that may drop things. The fall and the web come last, when the
    // bits are already settled.
    if (!ch.in_room) return;
    if (!add && af.bits.has(AFF_FLYING)) fall_damage(ch, 0);
    if (add && af.bits.has(AFF_HOLD)) web_struggle(ch);
}

// Returns false, changing nothing, when a matching permanent affect is already held. Otherwise a
// new record is made and the caller keeps its own.
bool affect_to_char(Char& ch, const Affect& af, Char* caster) {
    Affect copy = af;  // a copy is on no list
    const int lore = lore_of(caster);
    // Great lore stretches a timed affect before any stacking: 20 hours at lore 120 become 24.
    if (lore > 105 && copy.duration > 0)
        copy.duration = saturate(static_cast<long long>(copy.duration) * lore / 100);

    for (Affect& old : ch.affected) {
        if (!alike(old, copy.type, copy.location, copy.bits)) continue;
        if (old.duration == -1) return false;
        // A permanent affect does not replace a matching timed one; the loop ends here and both
        // are held.
        if (copy.duration == -1) break;
        // Full stacking simply adds: 24 new hours on 10 old ones make 34. At lore 5 or less
        // neither branch applies, and the new duration replaces the old.
        if (lore >= 105) {
            copy.duration = add_sat(old.duration, copy.duration);
        } else if (lore > 5) {
            // A spell of no length stacked over an old one leaves the old length.
            if (copy.duration == 0) {
                copy.duration = old.duration;
            } else {
                // The new hours shrink the more time is already held. At lore 55, 20 hours over 40
                // old ones give 20 times 0.5 squared, or 5, for 45 in all. The exponent is a
                // whole-number division, so an old duration shorter than the new one gives power 0
                // and the full new hours are added.
                const double kept =
                    copy.duration * std::pow((lore - 5) / 100.0, old.duration / copy.duration);
                // Stored durations may be any int, which can take the power past a long long.
                const long long whole =
                    std::isnan(kept) ? 0 : static_cast<long long>(std::clamp(kept, -1e18, 1e18));
                copy.duration = add_sat(old.duration, whole);
            }
        }
        // The old effect is undone before the new one is applied, so their modifiers do not add
        // up. The loop then stops, as the walk need not go on.
        affect_remove(ch, old);
        break;
    }
    if (copy.duration != -1) copy.duration = std::min(copy.duration, longest_duration);

    Affect* added = new_affect();
    *added = copy;  // assigning leaves the list links alone
    // The caller's affect may itself have been marked as removed; the new one must start live.
    added->deleted = false;
    // Linked before it is applied, because the rebuild of a player's bits reads this list and
    // would otherwise lose the new bits.
    ch.affected.push_front(*added);
    affect_modify(ch, *added, true);
    return true;
}

// The affect stays on the list, marked, until the purge; its effects are undone at once.
void affect_remove(Char& ch, Affect& af) {
    if (ch.affected.empty()) {
        bug("Affect_remove: no affect.");
        return;
    }
    // Marked first: a delayed spell cast by the removal may kill the holder,
    // and death must not find the affect and cast it again.
    af.deleted = true;
    await_purge(ch);
    affect_modify(ch, af, false);
}

// Adds durations and modifiers where affect_to_char would replace: 10 hours of +2 joined to 5
// hours of +1 give 15 hours of +3. It passes no caster, so lore plays no part. The affect comes by
// value because the sums are made in it.
void affect_join(Char& ch, Affect af) {
    for (Affect& old : ch.affected) {
        if (!alike(old, af.type, af.location, af.bits)) continue;
        af.duration = add_sat(af.duration, old.duration);
        af.modifier = add_sat(af.modifier, old.modifier);
        affect_remove(ch, old);
        break;
    }
    affect_to_char(ch, af, nullptr);
}

void affect_strip_match(Char& ch, const Affect& af) {
    // Copied out first, as the affect passed in may be one of those removed below. Bits are not
    // compared here, so this matches more widely than stacking does.
    const int type = af.type;
    const int location = af.location;
    for (Affect& held : ch.affected)
        if (held.type == type && held.location == location) affect_remove(ch, held);
}

// A leader's members are stripped first by calling this same function for each, then affects of
// the leader's own number. Any other skill goes straight to the last loop.
void strip_spell_group(Char& ch, int sn) {
    struct Group {
        int* leader;
        // A shorter group is filled up with null, which the loop skips.
        std::array<const char*, 6> members;
    };
    const Group groups[] = {
        {&gsn_awen, {"bless", "armour", "holy armour", "holy aura", "protection", nullptr}},
        {&gsn_foci, {"giant strength", "phase shift", "shield", "fly", "stone skin", "haste"}},
        {&gsn_fortitudes,
         {"thought shield", "mental barrier", "combat mind", "displacement", "flesh armour",
          "energy containment"}},
    };
    for (const Group& group : groups) {
        if (sn != *group.leader) continue;
        for (const char* member : group.members)
            if (member) strip_spell_group(ch, skill_lookup(member));
    }

    // One spell may have left several affects, and its wearing-off message is shown for the first
    // one only. Numbers of 0 or less are stripped without a message.
    bool told = false;
    for (Affect& af : ch.affected) {
        if (af.type != sn) continue;
        affect_remove(ch, af);
        if (told || sn <= 0 || !valid_skill(sn)) continue;
        told = true;
        const auto& message = skill_table[sn].msg_off;
        if (message && !message->empty()) act(*message, ch, nullptr, nullptr, TO_CHAR);
    }
}

bool is_affected(const Char& ch, int sn) {
    for (const Affect& af : ch.affected)
        if (af.type == sn) return true;
    return false;
}

// Builds the line in up to four parts: heading, change, duration and bits. The heading depends on
// the type, and the kinds that keep a skill number in the location show its name there.
std::string affect_describe(const Affect& af, bool with_details, bool with_bits) {
    const int type = af.type;
    const bool permanent_spell = type == gsn_permanent_spell;
    const bool fatigue = type == gsn_racial_fatigue || type == gsn_religious_fatigue;
    const bool delayed = type == gsn_delayed_effect;
    const bool continuous = type == gsn_continuous_effect;
    const std::string_view held = skill_name(af.location);

    std::string out;
    if (permanent_spell) {
        format_to(out, "&gPermanent spell affect '&y%s&g'", held);
    } else if (type == gsn_racial_fatigue) {
        format_to(out, "&gRacial &y%s&g fatigue", held);
    } else if (type == gsn_religious_fatigue) {
        format_to(out, "&gReligious &y%s&g disfavour", held);
    } else if (type == gsn_clan_power) {
        format_to(out, "&gClan &y%s&g power fatigue", held);
    } else if (type <= 0) {
        out += "&gAffect:";
    } else {
        out += "&gSpell:";
        if (delayed)
            format_to(out, " '&y%s %s&g'", skill_name(type), held);
        else if (continuous)
            format_to(out, " '&y%s&g' on the hour every hour", held);
        else
            format_to(out, " '&y%s&g'", skill_name(type));
    }

    // Fatigues skip this part, as their location is no attribute, but still get a duration below;
    // a permanent spell gets neither.
    if (with_details && !permanent_spell && !fatigue) {
        if (delayed || continuous)
            format_to(out, " at level &y%d&g", af.modifier);
        else if (af.location == APPLY_BODY_PART)
            format_to(out, " modifies &cbody parts&g by &c%s&g", flag_string(limbs_flags, af.modifier));
        else if (af.location != APPLY_NONE && af.modifier != 0)
            format_to(out, " modifies &c%s&g by &c%d&g", flag_string(apply_name_table, af.location),
                      af.modifier);
    }
    // A negative duration is worded as lasting, or as an unknown wait for a delayed spell, and is
    // not printed as a number.
    if (with_details && !permanent_spell) {
        if (delayed && af.duration < 0)
            out += ", indeterminate time until effect";
        else if (delayed)
            format_to(out, " goes off in &c%d&g hours", af.duration);
        else if (af.duration < 0)
            out += " in permanence";
        else
            format_to(out, " for &c%d&g hours", af.duration);
    }
    if (with_bits && !af.bits.empty()) format_to(out, " with bits %s", flag_string(affect_flags, af.bits));
    out += ".&n\n\r";
    return out;
}
