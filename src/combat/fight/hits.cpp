/*
 * Carries a blow from choice of weapon to damage. one_hit rolls to hit, builds the damage through
 * base_damage and skill_damage, passes it to damage, and may then call itself for an off-hand or
 * flashing-blades blow. The other entry points add weapon spells, bare-handed extras, dirty tricks
 * and mobiles' use of items, while magic_damage scales a spell's damage by caster and target. A
 * call to damage or to a spell can kill or move either side, so the room is remembered beforehand
 * and gone is asked before the fight is touched again.
 */
#include "combat/fight/hits.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/arith.h"
#include "base/log.h"
#include "base/random.h"
#include "combat/fight/defences.h"
#include "combat/fight/rounds.h"
#include "combat/fight/safety.h"
#include "combat/fight/wounds.h"
#include "combat/magic/item_magic.h"
#include "combat/skills/combat_skills.h"
#include "combat/skills/holds.h"
#include "world/output/act.h"
#include "world/output/send.h"
#include "world/records/char.h"
#include "world/records/room.h"
#include "world/rules/affects.h"
#include "world/rules/carrying.h"
#include "world/rules/equipment.h"
#include "world/rules/stats.h"
#include "world/rules/visibility.h"
#include "world/tables/classes.h"
#include "world/tables/races.h"
#include "world/upcalls.h"

namespace {

bool classless(const Char& ch) { return ch.is_npc() && ch.class_index == -1; }

// Mobiles and skill numbers outside the table read as 0, so callers may pass any number.
int learned(const Char& ch, int sn) {
    return !ch.is_npc() && ch.pcdata && sn > 0 && sn < MAX_SKILL ? ch.pcdata->skill[sn] : 0;
}

bool gone(const Char& ch, const Char& victim, const Room* room) {
    return ch.deleted || victim.deleted || victim.position == POS_DEAD || ch.in_room != room ||
           victim.in_room != room;
}

// The bare-handed strikes that may follow a hit, rarer down the list.
struct Followup {
    // A pointer, because the skill numbers are variables: a constexpr table can hold their
    // addresses but not their run-time values.
    int* sn;
    int factor;
};
constexpr Followup followups[] = {{&gsn_backhand, 10}, {&gsn_jab, 20},       {&gsn_knee, 40},
                                  {&gsn_elbow, 80},    {&gsn_uppercut, 160}, {&gsn_roundhouse_kick, 320},
                                  {&gsn_headbutt, 500}};

// A number out of range or a spell without a function is quietly skipped; spell_number returns 0
// for an unknown name and relies on this.
void cast_at(int sn, int level, Char& caster, Char& victim) {
    if (sn < 1 || sn >= MAX_SKILL) return;
    if (SpellFunction spell = skill_table[sn].spell_fun) spell(sn, spell_level(level), caster, &victim);
}

int spell_number(const char* name) {
    const int sn = skill_lookup(name);
    return sn > 0 ? sn : 0;
}

// Nothing is taken unless the whole price is there, so the sphere cannot go below zero.
bool pay(Char& ch, int sphere, int price) {
    if (ch.mana[sphere] < price) return false;
    ch.mana[sphere] -= price;
    return true;
}

// The head is put in the room before the damage, since a death would take the victim out of it.
// Three times the maximum hit points, after halving the current ones, is meant to kill, but damage
// has the last word.
void behead(Char& ch, Char& victim, int dt, int location) {
    act("$n tear$% $N's head clean off!", ch, {}, &victim, TO_ALL);
    if (Obj* head = create_piece(vnum::severed_head, victim.level)) {
        head->value[0] = 1 << LIMB_HEAD;
        head->short_descr = fill_name(head->short_descr.view(), body_name(victim));
        if (victim.affected_by.has(AFF_POISON)) head->value[3] = 1;
        obj_to_room(*head, victim.in_room);
    }
    victim.hp /= 2;
    damage(ch, victim, saturate(3LL * victim.maxhp), dt, location);
}

// Gives the blow's damage before the bonuses. dt and roll are references because a bare-handed hit
// can turn into a golden touch, which changes both for the caller.
long long base_damage(Char& ch, int& dt, long long& roll, Obj* weapon, int location) {
    const int level = ch.level;
    if (ch.is_npc()) {
        // Mobiles hit by level, and the weapon's own dice are not used. At level 30 the range is
        // 11 to 31; a draw of 21 becomes 35 with a weapon and 63 with a two-handed one.
        long long base = number_range(level / 3, level) + 1LL;
        if (weapon) base = location == LOC_TWO_HANDED ? base * 3 : base + base * 2 / 3;
        return base;
    }
    if (weapon && dt != gsn_race_tail) {
        long long base = number_range(weapon->value[1], weapon->value[2]);
        if (weapon->value[2] - static_cast<long long>(weapon->value[1]) > 100000)
            bug("One_hit basic_dam range > 100000 from %d to %d", weapon->value[1], weapon->value[2]);
        if (weapon->extra_flags.has(EXTRA_HORNED) && number_bits(5) == 0) base *= 2;
        // With base 10 and a success of 90, a two-handed weapon deals 10 + 30 = 40, or 10 + 18 =
        // 28 on a backstab or atemi. The products use 128 bits because a large base would overflow
        // before the division.
        if (location == LOC_TWO_HANDED)
            base = hold_wide(base + static_cast<__int128>(get_success(ch, gsn_two_handed_weapons, 200)) *
                                        base / (dt == gsn_backstab || dt == gsn_atemi ? 50 : 30));
        // Weapon skill guarantees half of the base. With base 40 and no success in the required
        // skill the result is 20, against 0 without weapon skill; at a success of 90 both give 40.
        if (weapon->required > 0 && weapon->required < MAX_SKILL) {
            if (get_success(ch, gsn_weapon_skill, 100))
                base = hold_wide(base / 2 +
                                 static_cast<__int128>(get_success(ch, weapon->required, 200)) * base / 180);
            else
                base = hold_wide(static_cast<__int128>(get_success(ch, weapon->required, 200)) * base / 90);
        }
        if (learned(ch, gsn_weapon_skill) > 0)
            base =
                hold_wide(base + static_cast<__int128>(get_success(ch, gsn_weapon_skill, 250)) * base / 150);
        return base;
    }
    // A size of 170 gives 18, so a tail deals 9 to 18.
    const int l = get_size(ch) / 10 + 1;
    if (dt == gsn_race_tail) return number_range(l / 2, l);
    long long base = l / 2;
    // A success of 80 at level 50 with dexterity 20 adds 4000 / 340 = 11. The divisor is held at 1
    // or more because dexterity of 134 would otherwise bring it below zero.
    if (const int s = get_success(ch, gsn_barehanded_fighting, 100))
        base += static_cast<long long>(s) * level / std::max(1LL, 400 - 3LL * get_curr_dex(ch));
    long long dam = number_range(saturate(base), saturate(2 * base));
    if (dt == gsn_smash) {
        dam += static_cast<long long>(get_curr_str(ch)) * level / 30;
    } else if (dt == TYPE_HIT && number_bits(5) == 0 && get_success(ch, gsn_golden_touch, 60)) {
        // skill_damage sees the new kind and multiplies by 5/2 itself; here only the roll grows.
        dt = gsn_golden_touch;
        roll = roll * 5 / 2;
    }
    return dam;
}

// The blow's own weight by its kind; false when the blow ended in a beheading.
bool skill_damage(Char& ch, Char& victim, int dt, int location, long long& dam) {
    const int str = get_curr_str(ch);
    const int dex = get_curr_dex(ch);
    // The damage on entry, widened once. Branches that change dam in steps must widen the new
    // value again.
    const __int128 wide = dam;
    if (dt == gsn_whirlwind) {
        dam = hold_wide(wide + wide / 2);
    } else if (dt == gsn_headbutt) {
        // Someone butting himself does not get the doubling. Horns add half, but a helmet covers
        // natural ones, so then only a horned helmet counts.
        if (&ch != &victim) dam = hold_wide(wide * 2);
        Obj* helmet = get_eq_char(ch, LOC_HEAD);
        if (helmet ? helmet->extra_flags.has(EXTRA_HORNED) : ch.parts.has(LIMB_HORNS)) dam += dam / 2;
    } else if (dt == gsn_stomp) {
        dam += static_cast<long long>(get_damroll(ch)) + get_size(ch) / 2 - get_size(victim) / 3;
        // Strength 20 and dexterity 10 make the factor 120 / 120, which leaves the damage as it
        // was.
        dam = hold_wide(static_cast<__int128>(dam) * (5LL * str + 2LL * dex) / 120);
    } else if (dt == gsn_impale) {
        dam = hold_wide(wide * str / 6);
        // One chance in 101 with 100 learned. The upper bound never falls under 70, so the odds
        // stop at 1 in 71. A vital strike multiplies by 4.
        if (number_range(0, saturate(std::max(200LL - learned(ch, gsn_impale), 70LL))) == 0) {
            send_to_char("You have struck a vital organ!\n\r", ch);
            act("$n has struck a vital organ!", ch, {}, {}, TO_ROOM);
            dam = hold_wide(static_cast<__int128>(dam) * 4);
        }
    } else if (dt == gsn_backstab || dt == gsn_atemi) {
        // Level 35 multiplies by 3 + 2 = 5, and from level 40 on the factor stays at 6.
        dam = compound_scale(hold_wide((std::min(ch.level / 10, 4) + 2) * wide), 3, dex - 18LL);
        if (number_range(0, compound_scale(1000, 1, 20LL - dex)) == 1) dam *= 4;
    } else if (dt == gsn_slit_throat) {
        dam = compound_scale(hold_wide((std::min(ch.level / 8, 8) + 2) * wide), 6, dex - 20LL);
        if (number_range(0, compound_scale(250, 2, 20LL - dex)) == 0) {
            behead(ch, victim, dt, location);
            // behead has already dealt the damage, so the caller must stop and not strike again.
            return false;
        }
    } else if (dt == gsn_circle) {
        dam = hold_wide(wide * ch.level / 100 + wide + wide / 2);
    } else if (dt == gsn_retaliate || dt == gsn_smash) {
        dam = hold_wide(wide * 2);
    } else if (dt == gsn_roundhouse_kick) {
        dam = hold_wide(wide + get_success(ch, dt, 100) * wide / 50);
    } else if (dt == gsn_uppercut) {
        dam = hold_wide(wide + get_success(ch, dt, 100) * wide / 100);
    } else if (dt == gsn_elbow) {
        dam = hold_wide(wide + wide * 3 * get_success(ch, dt, 100) / 400);
    } else if (dt == gsn_knee) {
        dam = hold_wide(wide + get_success(ch, dt, 100) * wide / 200);
    } else if (dt == gsn_backhand) {
        dam = hold_wide(wide + get_success(ch, dt, 100) * wide / 400);
    } else if (dt == gsn_golden_touch) {
        dam = hold_wide(wide * 5 / 2);
    }
    return true;
}

// Wears the weapon when strength far exceeds its weight. A surplus of 32 gives 8, so draws of 0 to
// 7 out of 128 go on to the skill test; from a surplus of 48 the power reaches 128 and every draw
// does.
void struck_too_hard(Char& ch, Obj& weapon) {
    const int str = get_curr_str(ch);
    if (std::pow(8.0, static_cast<double>(static_cast<long long>(str) - weapon.weight - 20) / 12.0) <=
        number_bits(7))
        return;
    if (get_success(ch, gsn_weapon_skill, 30)) return;
    act("&rYou struck out too powerfully that stroke ...", ch, {}, {}, TO_CHAR);
    long long n = (static_cast<long long>(str) + number_bits(3) - weapon.weight) / 27;
    n = n < 1 ? 1 : (static_cast<long long>(str) + number_bits(3) - weapon.weight) / 27;
    damage_obj(&ch, weapon, saturate(n));
}

// Classless mobiles use their level, capped at 40. A dual-wielding race gets that same test 40
// percent of the time or so and the dual skill otherwise.
bool off_hand_blow(Char& ch) {
    if (classless(ch) || (race_info(ch.race).race_flags.has(RACE_DUAL_WIELD) && number_percent() < 40))
        return number_percent() < std::min(ch.level, 40);
    return get_success(ch, gsn_dual, 50) != 0;
}

void flashing_blades_hit(Char& ch, Char& victim, int dt, int location) {
    if (classless(ch) || ch.fighting != &victim || dt <= 701) return;
    // Only the leading weapon flashes: the right hand, or the left when the right is empty.
    if (location != LOC_RWIELDED && !(location == LOC_LWIELDED && !get_eq_char(ch, LOC_RWIELDED))) return;
    if (!has_skill(ch, gsn_flashing_blades) || !get_eq_char(ch, location)) return;
    const int chance =
        compound_scale(get_success(ch, gsn_flashing_blades, 100), -2, saturate(ch.carry_weight - 10));
    // The chance is out of 512. The repeat carries a definite dt, so it skips the juggle check and
    // brings no off-hand blow, though it may flash again.
    if (number_bits(9) < chance) one_hit(ch, victim, dt, location);
}

}  // namespace

// TYPE_UNDEFINED asks for an ordinary attack whose kind comes from the weapon; any other dt is a
// skill or a repeat and is kept. Both sides must be in the same room and the victim not dead.
void one_hit(Char& ch, Char& victim, int dt, int location) {
    if (victim.position == POS_DEAD || victim.in_room != ch.in_room || !ch.in_room)
        return bug("one_hit: ch %s not with victim %s, or victim POS_DEAD", ch.name, victim.name);
    Room* room = ch.in_room;
    // A victim who is holding the attacker in this way turns the blow into a struggle.
    if (!victim.is_npc() && victim.pcdata && victim.pcdata->state_flags >= STATE_HOLD_ROUND &&
        victim.fighting == &ch)
        return strangle_struggle(ch);
    if (dt == TYPE_UNDEFINED) {
        juggle_check(ch);
        if (ch.deleted || !ch.fighting || ch.position <= POS_STUNNED || gone(ch, victim, room)) return;
    }

    Obj* weapon = location ? get_eq_char(ch, location) : nullptr;
    bool ordinary_right = false;
    if (dt == TYPE_UNDEFINED) {
        ordinary_right = location == LOC_RWIELDED;
        const int type = weapon && weapon->item_type == ITEM_WEAPON ? weapon->value[3] : 0;
        // A weapon type outside 0 to 17, or no weapon, counts as a plain hit.
        dt = TYPE_HIT + (type >= 0 && type <= 17 ? type : 0);
    }

    long long roll = static_cast<long long>(get_ac(victim)) - 100 +
                     (static_cast<long long>(get_size(ch)) - get_size(victim)) / 2;
    if (!can_see(victim, ch)) roll += 50;
    const long long factor = classless(ch) ? ch.level / 5 + 400 : class_info(ch.class_index).hit_factor + 375;
    // Capped at -1, so that before the random part no attacker is sure to hit. A roll of -400 at
    // level 50 with factor 400 becomes (-40000 + 20000) / 100 = -200.
    roll = std::min((roll * 100 + ch.level * factor) / 100, -1LL);
    const int hitroll = get_hitroll(ch);
    // Hitroll 20 at level 50 adds 0 to 125 and 0 to 198, so a start of -200 can reach 123.
    roll += static_cast<long long>(number_range(0, saturate(hitroll * 6LL + 5))) +
            number_range(0, saturate(ch.level * 4LL - 2));
    if (roll > ch.level) roll = std::min(roll, (ch.level + static_cast<long long>(hitroll)) * 12);

    // A failed roll still lands once in 32, and a good roll misses about as rarely. A miss goes
    // through damage with 0 rather than being dropped here.
    if ((roll <= 0 || number_bits(5) == 0) && !ch.affected_by.has(AFF_NEVER_MISS) && number_bits(5) != 0)
        return static_cast<void>(damage(ch, victim, 0, dt, location));
    if (roll < 0) roll = 1;

    long long dam = base_damage(ch, dt, roll, weapon, location);
    // Kept apart from the call above because base_damage may raise roll, and this sum must read
    // the new value. A roll of 120, a base of 30 and a damroll of 15 give 57.
    dam = roll / 10 + dam + get_damroll(ch);

    if (weapon && weapon->extra_flags.has(EXTRA_CHARGED)) {
        // Below level 800 the charge is used up by this blow. Its bonus is intelligence over 12,
        // so 24 triples the damage.
        if (ch.level < 800) weapon->extra_flags.clear(EXTRA_CHARGED);
        dam = hold_wide(dam + static_cast<__int128>(get_curr_int(ch)) * dam / 12);
    }
    if (location == LOC_LWIELDED && get_eq_char(ch, LOC_RWIELDED)) dam /= 2;
    if (learned(ch, gsn_enhanced_damage) > 0)
        dam = hold_wide(dam + static_cast<__int128>(get_success(ch, gsn_enhanced_damage, 250)) * dam / 150);
    if (!weapon && is_vampire(ch)) dam += dam / 2;
    if (ch.affected_by.has(AFF_BLEEDING)) dam -= dam / 3;
    if (!skill_damage(ch, victim, dt, location, dam)) return;
    const int amount = std::max(saturate(dam), 1);

    // Armour wears only if the victim really lost hit points, so the value before the blow is
    // kept.
    const int hp0 = victim.hp;
    damage(ch, victim, amount, dt, location);
    if (gone(ch, victim, room)) return;
    if (ch.fighting && victim.hp < hp0) damage_armor(ch, victim);
    // The blow may have destroyed the weapon or taken it from the attacker, so both are tested
    // before it is worn down.
    if (weapon && !weapon->deleted && weapon->carried_by == &ch) struck_too_hard(ch, *weapon);
    if (gone(ch, victim, room)) return;
    // Only an undefined right-hand blow sets ordinary_right, so the left-hand call cannot start
    // another off-hand blow.
    if (ch.fighting && ordinary_right && dt > 701 && get_eq_char(ch, LOC_LWIELDED) && off_hand_blow(ch)) {
        one_hit(ch, victim, TYPE_UNDEFINED, LOC_LWIELDED);
        if (gone(ch, victim, room)) return;
    }
    flashing_blades_hit(ch, victim, dt, location);
}

// The wielder pays a third of the spell's usual cost. All spheres are tested before any is
// charged, so a spell he cannot afford costs nothing.
void weapon_spell_proc(Char& ch, Char& victim, Obj& weapon) {
    const int sn = weapon.value[0];
    if (sn < 1 || sn >= MAX_SKILL || skill_table[sn].target != TARGET_OFFENSIVE || !skill_table[sn].spell_fun)
        return;
    std::array<int, sphere_count> price{};
    for (int sphere = 0; sphere < sphere_count; ++sphere) {
        price[sphere] = skill_cost(ch, sn, sphere) / 3;
        if (ch.mana[sphere] < price[sphere]) return;
    }
    for (int sphere = 0; sphere < sphere_count; ++sphere) ch.mana[sphere] -= price[sphere];
    // The function is the chosen spell's, but it is given gsn_weapon_spell as its number, at half
    // the weapon's level.
    skill_table[sn].spell_fun(gsn_weapon_spell, spell_level(weapon.level / 2), ch, &victim);
}

void unarmed_followup(Char& ch, Char& victim) {
    static const int freeze = spell_number("freeze");
    static const int shock = spell_number("shock");
    static const int poison = spell_number("poison");
    Room* room = ch.in_room;
    const int price = !ch.is_npc() && ch.pcdata && (ch.pcdata->state_flags & 0x1) ? 60 : 20;
    const bool magic_hands = ch.affected_by.has(AFF_MAGIC_HANDS);
    // Each spell can kill, move or end the fight, so this is asked before the next one.
    auto still_on = [&] { return !gone(ch, victim, room) && ch.fighting == &victim; };

    if (magic_hands) {
        if (is_affected(ch, gsn_burning_hands) && pay(ch, SPHERE_FIRE, price))
            cast_at(gsn_burn, ch.level, ch, victim);
        else if (is_affected(ch, gsn_chill_touch) && pay(ch, SPHERE_WATER, price))
            cast_at(freeze, ch.level, ch, victim);
    }
    if (!still_on()) return;
    if (magic_hands && is_affected(ch, gsn_shocking_grasp) && pay(ch, SPHERE_AIR, price)) {
        cast_at(shock, ch.level, ch, victim);
        if (!still_on()) return;
    }
    if (magic_hands && is_affected(ch, gsn_dark_claws)) {
        cast_at(poison, saturate(ch.level * 2LL / 3), ch, victim);
        if (!still_on()) return;
    }
    if (ch.is_npc()) return;
    for (const Followup& strike : followups) {
        if (!has_skill(ch, *strike.sn)) continue;
        const long long skills = static_cast<long long>(learned(ch, gsn_barehanded_fighting)) +
                                 2LL * learned(ch, *strike.sn) + 2LL * get_curr_dex(ch);
        // With 300 points of skill a backhand has n = 10, one chance in 11, and a headbutt n =
        // 500, one in 501. The first strike that comes up ends the walk, so at most one is thrown.
        const int n = static_cast<int>(strike.factor * 300 / std::max(1LL, skills));
        if (number_range(0, n) == 0) return one_hit(ch, victim, *strike.sn, LOC_RWIELDED);
    }
}

namespace {
void dirt_in_eyes(Char& ch, Char& victim) {
    act("$n fling$% a handful of dirt in $O face, blinding $M!", ch, {}, &victim, TO_ALL);
    Affect af;
    af.type = gsn_dirty_fighting;
    af.level = ch.level;
    af.duration = 0;
    af.location = APPLY_HITROLL;
    // A blinded victim of level 50's dirt loses 4 + 2 = 6 hitroll.
    af.modifier = -4 - ch.level / 25;
    af.bits.set(AFF_BLIND);
    affect_to_char(victim, af, nullptr);
}

// Against anyone but a male the knee does the lesser damage and causes no stagger.
void knee_in_groin(Char& ch, Char& victim) {
    act("$n knee$% $N in the groin.", ch, {}, &victim, TO_ALL);
    if (victim.sex != SEX_MALE) {
        act("$n shrugs off the effect of the blow.", victim, {}, {}, TO_ROOM);
        send_to_char("That didn't hurt too much.\n\r", victim);
        damage(ch, victim, number_range(ch.level / 2, ch.level), gsn_dirty_fighting, 0);
        return;
    }
    act("$n groans in agony and doubles over, clutching at $s groin.", victim, {}, {}, TO_ROOM);
    send_to_char("OOOMMPH... you double over in agony!\n\r", victim);
    Room* room = ch.in_room;
    damage(ch, victim, number_range(ch.level, 3 * ch.level), gsn_dirty_fighting, 0);
    // Without this a victim who has just died would be set to getting up below.
    if (gone(ch, victim, room)) return;
    victim.position = POS_GETTING_UP;
    victim.wait = std::max(victim.wait, 12);
}

// Equal dexterity succeeds on 11 of the 21 draws; a victim 10 points quicker leaves just one.
bool quicker(Char& ch, Char& victim) {
    return static_cast<long long>(get_curr_dex(ch)) - get_curr_dex(victim) + number_range(-10, 10) >= 0;
}

void head_butt(Char& ch, Char& victim) {
    if (!quicker(ch, victim)) return;
    act("$n grabs $O ears and crushes $S face to a pulp with $s forehead.", ch, {}, &victim, TO_ROOM);
    act("You grab $N and headbutt him, square between the eyes.", ch, {}, &victim, TO_CHAR);
    Room* room = ch.in_room;
    // An uncovered nose takes the heavier blow and is lost for good measure, so the next butt
    // falls to the lesser damage.
    if (!get_eq_char(victim, LOC_FACE) && victim.parts.has(LIMB_NOSE)) {
        act("$O nose is splattered across $S face.", ch, {}, &victim, TO_ALL);
        damage(ch, victim, number_range(ch.level, 3 * ch.level), gsn_dirty_fighting, 0);
        if (gone(ch, victim, room)) return;
        victim.parts.clear(LIMB_NOSE);
        victim.affected_by.set(AFF_BLEEDING);
        return;
    }
    damage(ch, victim, number_range(ch.level / 2, ch.level), gsn_dirty_fighting, 0);
}

void gouge_eyes(Char& ch, Char& victim) {
    act("$n leap$% for $O eyes, fingers clawed.", ch, {}, &victim, TO_ALL);
    // One attempt in eight gets this far, and it still needs an uncovered face, eyes to take and
    // enough speed.
    if (number_bits(3) != 0 || get_eq_char(victim, LOC_FACE) || !victim.parts.has(LIMB_EYES) ||
        !quicker(ch, victim))
        return;
    // The row must hold the eyes alone, since the comparison is for equality and not for a shared
    // bit.
    const int eyes = 1 << LIMB_EYES;
    const BodyPart* row = std::find_if(std::begin(body_part_table), std::end(body_part_table),
                                       [&](const BodyPart& r) { return r.parts == eyes; });
    if (row == std::end(body_part_table)) return;
    if (Obj* piece = create_piece(row->vnum, victim.level)) {
        piece->short_descr = fill_name(piece->short_descr.view(), body_name(victim));
        piece->value[0] = eyes;
        if (victim.affected_by.has(AFF_POISON)) piece->value[3] = 1;
        piece->cost /= 20;
        obj_to_char(*piece, ch);
    }
    act(row->to_victim, victim, {}, &ch, TO_CHAR);
    act(row->to_room, victim, {}, &ch, TO_ROOM);
    // The eyes are gone even when no object could be made for them.
    victim.parts.clear(LIMB_EYES);
}
}  // namespace

void dirty_fighting(Char& ch) {
    if (!ch.fighting || ch.fighting->deleted) return;
    // Bound once, because a blow may clear ch.fighting while the trick is still being played.
    Char& victim = *ch.fighting;
    // Of eight draws, two throw dirt, four pick the other tricks and two do nothing.
    switch (number_bits(3)) {
        case 0:
        case 1: return dirt_in_eyes(ch, victim);
        case 2: return knee_in_groin(ch, victim);
        case 3: return head_butt(ch, victim);
        case 4: return gouge_eyes(ch, victim);
        case 5:
            act("$n deliver$% a swift kick to $O shins.", ch, {}, &victim, TO_ALL);
            damage(ch, victim, number_range(ch.level / 2, ch.level), gsn_dirty_fighting, 0);
            return;
        default: return;
    }
}

void mob_use_item(Char& mob) {
    Obj* chosen = nullptr;
    int n = 0;
    for (Obj& obj : mob.carrying) {
        const ItemType type = obj.item_type;
        if (type != ITEM_SCROLL && type != ITEM_WAND && type != ITEM_STAFF && type != ITEM_POTION &&
            type != ITEM_PILL)
            continue;
        if (number_range(0, n) == 0) {
            chosen = &obj;
            ++n;
        }
    }
    if (!chosen) return;
    // A wand or staff is used only from a hand; scrolls, potions and pills work from the
    // inventory.
    const bool held = chosen->wear_loc == LOC_LHOLD || chosen->wear_loc == LOC_RHOLD;
    switch (chosen->item_type) {
        case ITEM_SCROLL: return do_recite(mob, "scroll");
        case ITEM_WAND: return held ? do_zap(mob, "") : void();
        case ITEM_STAFF: return held ? do_brandish(mob, "") : void();
        case ITEM_POTION: return do_quaff(mob, "potion");
        case ITEM_PILL: {
            // Copied first, so the command's argument stays valid even if eating destroys the
            // pill.
            const std::string name = chosen->name.str();
            return do_eat(mob, name);
        }
        default: return;
    }
}

// Tests for poison only, whatever the location; an empty slot is false.
bool wear_loc_has_flag(const Char& ch, int location) {
    const Obj* obj = get_eq_char(ch, location);
    return obj && obj->extra_flags.has(EXTRA_POISONED);
}

// Scales by sphere, then by wits, then by temperature. A spell that costs no mana in any sphere
// returns dam unchanged, which also avoids dividing by a zero total.
int magic_damage(int dam, int sn, Char& ch, Char& victim) {
    if (sn < 0 || sn >= MAX_SKILL) return std::max(dam, 1);
    const Skill& skill = skill_table[sn];
    int total = 0;
    for (int sphere = 0; sphere < sphere_count; ++sphere) total += std::max(skill.mana[sphere], 0);
    if (total == 0) return dam;
    // Worked in thousandths, so that small amounts survive the repeated rounding.
    long long amount = dam * 1000LL;
    for (int sphere = 0; sphere < sphere_count; ++sphere) {
        const int cost = skill.mana[sphere] < 1 ? 0 : skill.mana[sphere];
        // The sphere's share of the cost in thousandths: 30 fire and 10 water give 750 and 250.
        const long long w = cost * 1000LL / total;
        if (w <= 0) continue;
        const int resisted = get_magic_resistance(victim) / 40;
        const double x = std::pow(1.4, static_cast<double>(ch.level) - victim.level) / 3 +
                         get_magic(ch, sphere) - get_magic(victim, sphere) - resisted;
        // The arctangent stays under 1.571, so a spell of one sphere ends between almost nothing
        // and about double, however far apart the two are.
        amount = static_cast<long long>(static_cast<double>(amount) * (1 + std::atan(x / 10) * w / 1570));
    }
    const long long wit = (2LL * get_curr_int(ch) - get_curr_wis(victim)) / 20;
    // Intelligence 20 against wisdom 20 gives y = 0 and no change; intelligence 30 gives y = 1 and
    // half as much again.
    const double y = wit - 1;
    amount = static_cast<long long>(static_cast<double>(amount) * (1 + 2 * std::atan(y) / 3.14));
    if (skill.flags.has(SKF_FIRE)) amount -= amount * get_body_temperature(ch) / 250;
    if (skill.flags.has(SKF_ICE)) amount += amount * get_body_temperature(ch) / 250;
    return std::max(saturate(amount / 1000), 1);
}
