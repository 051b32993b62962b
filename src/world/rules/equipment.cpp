/*
 * Puts objects on characters and takes them off, keeping slots, armour, affects and light in step.
 * A worn object stays in the wearer's `carrying` list; `wear_loc` and, for single slots,
 * `equipment` say where it is worn. `equip_char` refuses unsuitable objects before changing
 * anything, then gives armour, affects and light, and `unequip_char` takes them back using the
 * amounts stored on the object. Loaded characters go through `settle_possessions` instead, which
 * rebuilds the carrying totals and restores worn objects without messages or spells.
 */
#include "world/rules/equipment.h"

#include <algorithm>

#include "base/arith.h"
#include "base/log.h"
#include "world/output/act.h"
#include "world/output/send.h"
#include "world/records/descriptor.h"
#include "world/records/world.h"
#include "world/rules/affects.h"
#include "world/rules/carrying.h"
#include "world/tables/skills.h"
#include "world/upcalls.h"
#include "world/vnums.h"

namespace {

// Tells whether the location indexes `ch.equipment`. Juggled objects share one location and are
// found by searching `carrying`.
bool has_slot(int location) { return location > LOC_NONE && location < single_wear_slots; }

// The three bands meet without overlapping: -350 counts as evil, -349 to 349 as neutral, and 350
// as good.
bool alignment_rejects(const Char& ch, const Obj& obj) {
    return (obj.extra_flags.has(EXTRA_ANTI_EVIL) && ch.align <= -350) ||
           (obj.extra_flags.has(EXTRA_ANTI_GOOD) && ch.align >= 350) ||
           (obj.extra_flags.has(EXTRA_ANTI_NEUTRAL) && ch.align > -350 && ch.align < 350);
}

bool owner_rejects(const Char& ch, const Obj& obj) {
    return !ch.is_npc() && obj.extra_flags.has(EXTRA_OWNER) && !obj_is_owner_marked(ch, obj);
}

// Used before the object is worn, so there is no armour, affect or light to give back. A character
// without a room drops it in the temple.
void drop_to_floor(Char& ch, Obj& obj) {
    obj_from_char(obj);
    obj_to_room(obj, ch.in_room ? ch.in_room : get_room_index(vnum::temple));
}

bool valid_skill(int sn) { return sn >= 0 && sn < MAX_SKILL; }

// Applied straight to the wearer and kept on the object: no skill, or an enchantment.
bool applied_directly(const Affect& affect) {
    return affect.type < 1 || (valid_skill(affect.type) && skill_table[affect.type].flags.has(SKF_ENCHANT));
}

void cast_permanent_spell(Char& ch, const Obj& obj, const Affect& affect, bool own) {
    // For a permanent spell the location field holds a skill number, not a place to apply a
    // modifier.
    const int sn = affect.location;
    if (!valid_skill(sn)) {
        if (own)
            bug("Unknown perm spell location %d on obj [%d].", sn, obj.unique_key);
        else
            bug("Unknown perm spell location %d on vnum %d.", sn, obj.obj_index ? obj.obj_index->vnum : 0);
        return;
    }
    // A spell that already holds is left alone, with its duration unchanged.
    if (is_affected(ch, sn)) return;
    if (SpellFunction spell = skill_table[sn].spell_fun) spell(sn, spell_level(obj.level), ch, &ch);
    // The spell function adds the affects itself, so they are found by type afterwards and their
    // duration is set to -1.
    for (Affect& held : ch.affected)
        if (held.type == sn) held.duration = -1;
}

bool is_permanent_spell(const Affect& affect) {
    // While the skill number is not above 0 nothing matches; otherwise affects of type 0, which
    // belong to no skill, could be taken for permanent spells.
    return gsn_permanent_spell > 0 && affect.type == gsn_permanent_spell;
}

// The permanent spell is tested first because its location must not reach `affect_modify` as a
// modifier's location. An ordinary skill affect replaces a like one on the wearer instead of
// stacking with it.
void put_on_affect(Char& ch, const Obj& obj, const Affect& affect, bool own) {
    if (is_permanent_spell(affect)) return cast_permanent_spell(ch, obj, affect, own);
    if (applied_directly(affect)) return affect_modify(ch, affect, true);
    affect_strip_match(ch, affect);
    affect_to_char(ch, affect, nullptr);
}

// Makes the same choice in the same order as `put_on_affect`, so each kind of affect is undone by
// the counterpart of what applied it.
void take_off_affect(Char& ch, const Affect& affect) {
    if (is_permanent_spell(affect)) return strip_spell_group(ch, affect.location);
    if (applied_directly(affect)) return affect_modify(ch, affect, false);
    affect_strip_match(ch, affect);
}

// Visits the prototype's affects, then the object's own; the flag passed to `f` is true for the
// latter. Putting on, restoring and taking off share this walk, so they cover the same two lists.
template <typename F>
void for_each_object_affect(const Obj& obj, F f) {
    if (obj.obj_index)
        for (const Affect& affect : obj.obj_index->affected) f(affect, false);
    for (const Affect& affect : obj.affected) f(affect, true);
}

// The object keeps what it really changed, so that taking it off gives back
// exactly that, even where the armour met an end of an int.
void give_armour(Char& ch, Obj& obj, int location) {
    const int before = ch.armour;
    // Protection lowers `armour`: from 100, a piece worth 15 leaves 85 and stores 15.
    ch.armour = add_sat(before, -static_cast<long long>(apply_ac(ch, obj, location)));
    obj.ac_given = before - ch.armour;
}

void occupy(Char& ch, Obj& obj, int location) {
    give_armour(ch, obj, location);
    obj.wear_loc = static_cast<WearLoc>(location);
    if (has_slot(location)) ch.equipment[location] = &obj;
}

void give_light(Char& ch, Obj& obj) {
    // Without a room, or while the character is not counted in it, no light is handed out.
    if (!ch.in_room || !ch.counted) return;
    obj.light_given = worn_light(obj);
    ch.light_given += obj.light_given;
    ch.in_room->light += obj.light_given;
}

void take_light(Char& ch, Obj& obj) {
    // Light is subtracted only where it was counted; the object's own record is cleared either
    // way.
    if (ch.in_room && ch.counted) {
        ch.light_given -= obj.light_given;
        ch.in_room->light -= obj.light_given;
    }
    obj.light_given = 0;
}

// Action descriptions go to a player at the keyboard, not to one being loaded.
bool playing(const Char& ch) { return ch.desc && !ch.desc->in_state(CON_NOT_PLAYING); }

}  // namespace

// Darkness wins over glow, so a light source with both flags gives -30. A source whose `value[2]`
// is 0 gives nothing, whatever its flags.
int worn_light(const Obj& obj) {
    if (obj.item_type == ITEM_LIGHT) {
        if (obj.value[2] == 0) return 0;
        if (obj.extra_flags.has(EXTRA_DARK)) return -30;
        return obj.extra_flags.has(EXTRA_GLOW) ? 20 : 10;
    }
    if (obj.extra_flags.has(EXTRA_DARK)) return -3;
    return obj.extra_flags.has(EXTRA_GLOW) ? 2 : 0;
}

int floor_light(const Obj& obj) {
    // On a floor only light sources count: a glowing sword gives 2 when worn and 0 here.
    if (obj.item_type != ITEM_LIGHT || obj.value[2] == 0) return 0;
    if (obj.extra_flags.has(EXTRA_DARK)) return -14;
    return obj.extra_flags.has(EXTRA_GLOW) ? 10 : 6;
}

void update_worn_armour(Char& ch, Obj& obj) {
    if (!obj.worn()) return;
    // The old share is returned before the new one is worked out. If a body piece's value goes
    // from 10 to 12, 30 is added back and 36 taken off.
    ch.armour = add_sat(ch.armour, obj.ac_given);
    give_armour(ch, obj, obj.wear_loc);
}

void update_worn_light(Char& ch, Obj& obj) {
    if (!obj.worn() || !ch.in_room || !ch.counted) return;
    // Only the difference moves, and it goes to object, wearer and room alike so that their sums
    // still agree. A plain lamp that goes out changes all three by -10.
    const int change = worn_light(obj) - obj.light_given;
    obj.light_given += change;
    ch.light_given += change;
    ch.in_room->light += change;
}

Obj* get_eq_char(const Char& ch, int location) {
    if (has_slot(location)) return ch.equipment[location];
    if (location != LOC_JUGGLED) return nullptr;
    for (Obj& obj : ch.carrying)
        if (obj.wear_loc == LOC_JUGGLED) return &obj;
    return nullptr;
}

Obj* get_eq_by_type(const Char& ch, ItemType type, bool also_right) {
    Obj* obj = get_eq_char(ch, LOC_LHOLD);
    // The right hand is tried only when asked for, and only if the left holds nothing of this
    // type.
    if ((!obj || obj->item_type != type) && also_right) obj = get_eq_char(ch, LOC_RHOLD);
    return obj && obj->item_type == type ? obj : nullptr;
}

int apply_ac(const Char& ch, const Obj& obj, int location) {
    if (obj.item_type != ITEM_ARMOUR) return 0;
    int ac = 0;
    switch (location) {
        case LOC_HEAD:
        case LOC_SHOULDERS:
        case LOC_LEGS: ac = mul_sat(obj.value[0], 2); break;
        case LOC_BODY: ac = mul_sat(obj.value[0], 3); break;
        case LOC_RWIELDED:
        case LOC_LWIELDED:
        case LOC_TWO_HANDED:
        case LOC_LANKLE:
        case LOC_RANKLE: ac = 0; break;
        default: ac = location >= 1 && location <= LOC_JUGGLED ? obj.value[0] : 0;
    }
    // A player's skill scales the protection, up to 100 percent: a body piece of 10 is worth 30,
    // and at skill 60 it gives 18. Others, and objects requiring no skill, keep the full value.
    if (!ch.is_npc() && ch.pcdata && valid_skill(obj.required) && obj.required > 0)
        ac = percent_of(ac, std::min(ch.pcdata->skill[obj.required], 100));
    return ac;
}

void equip_char(Char& ch, Obj& obj, int location) {
    // Several objects may be juggled at once; other locations hold one.
    if (location != LOC_JUGGLED && get_eq_char(ch, location))
        return bug("Equip_char: %s already equipped at %d.", ch.name, location);
    if (alignment_rejects(ch, obj)) {
        act("You are zapped by $p and drop it.", ch, &obj, {}, TO_CHAR);
        act("$n is zapped by $p and drops it.", ch, &obj, {}, TO_ROOM);
        return drop_to_floor(ch, obj);
    }
    if (owner_rejects(ch, obj)) {
        act("$p is torn from your body with extreme force.", ch, &obj, {}, TO_CHAR);
        act("$p is forcefully torn from $n's body.", ch, &obj, {}, TO_ROOM);
        return drop_to_floor(ch, obj);
    }
    occupy(ch, obj, location);
    for_each_object_affect(obj, [&](const Affect& affect, bool own) { put_on_affect(ch, obj, affect, own); });
    give_light(ch, obj);
    if (playing(ch) && obj.item_type != ITEM_FOOD && obj.item_type != ITEM_LIMB && !obj.action_desc.empty())
        send_to_char(obj.action_desc, ch);
}

void restore_equipment(Char& ch, Obj& obj) {
    const int location = obj.wear_loc;
    // Cleared first, so that an object refused below is simply carried.
    obj.wear_loc = LOC_NONE;
    if (location == LOC_NONE) return;
    // When two objects claim one slot, the one earlier in `carrying` keeps it.
    if (location != LOC_JUGGLED && get_eq_char(ch, location)) return;
    if (alignment_rejects(ch, obj) || owner_rejects(ch, obj)) return;
    occupy(ch, obj, location);
    // The wearer's copies of skill affects and permanent spells are stored
    // with the wearer; only what the object applies directly comes back here.
    for_each_object_affect(obj, [&](const Affect& affect, bool) {
        if (!is_permanent_spell(affect) && applied_directly(affect)) affect_modify(ch, affect, true);
    });
    give_light(ch, obj);
}

// Expects empty equipment slots. An object already in its slot would find the place taken by
// itself and lose its `wear_loc`.
void settle_possessions(Char& ch) {
    ch.carry_number = 0;
    ch.carry_weight = 0;
    for (Obj& obj : ch.carrying) {
        ++ch.carry_number;
        ch.carry_weight += get_obj_weight(obj);
        restore_equipment(ch, obj);
    }
}

void unequip_char(Char& ch, Obj& obj) {
    if (!obj.worn())
        return bug("Unequip_char: %s already unequipped with %d.", obj.name,
                   obj.obj_index ? obj.obj_index->vnum : 0);
    const int location = obj.wear_loc;
    if (location == LOC_RWIELDED || location == LOC_LWIELDED) {
        // A juggled object moves into the freed hand. Only its location changes; its armour,
        // affects and light were given when it was put on and stay in force.
        if (Obj* juggled = get_eq_char(ch, LOC_JUGGLED)) {
            juggled->wear_loc = static_cast<WearLoc>(location);
            ch.equipment[location] = juggled;
        } else {
            ch.equipment[location] = nullptr;
        }
    } else if (has_slot(location)) {
        ch.equipment[location] = nullptr;
    }
    ch.armour = add_sat(ch.armour, obj.ac_given);
    obj.ac_given = 0;
    obj.wear_loc = LOC_NONE;
    for_each_object_affect(obj, [&](const Affect& affect, bool) { take_off_affect(ch, affect); });
    take_light(ch, obj);
}
