/*
 * Lets players poison, carve, engrave, resize, lighten and sharpen objects. The commands open with
 * refusals, then roll against the worker's skill and edit the object's flags, value slots, weight,
 * cost or level in place, or destroy it. Small helpers find the materials, read the worker's
 * learned percentage and charge mana. EXTRA_FRAGILE links three of the crafts: modify, lighten and
 * sharpen can each set it and each refuse an object that has it. Calls that deal damage or cast a
 * spell may delete the object or the worker, so the code tests the deleted flag before it goes on.
 */
#include "commands/objects/crafts.h"

#include <algorithm>
#include <climits>
#include <string>

#include "base/arith.h"
#include "base/format.h"
#include "base/log.h"
#include "base/random.h"
#include "base/text.h"
#include "combat/magic/casting.h"
#include "world/output/act.h"
#include "world/output/send.h"
#include "world/records/char.h"
#include "world/records/object.h"
#include "world/records/room.h"
#include "world/records/world.h"
#include "world/rules/affects.h"
#include "world/rules/carrying.h"
#include "world/rules/equipment.h"
#include "world/rules/events.h"
#include "world/rules/finders.h"
#include "world/rules/instances.h"
#include "world/rules/placement.h"
#include "world/rules/stats.h"
#include "world/rules/trust.h"
#include "world/tables/classes.h"
#include "world/tables/liquids.h"
#include "world/tables/races.h"
#include "world/tables/skills.h"
#include "world/upcalls.h"
#include "world/vnums.h"

namespace {

constexpr int slicing = 1;

// Takes the larger of the two waits, so a quick craft never cuts short a longer wait already
// running: with 12 pending and 8 beats it stays 12. A skill number outside the table leaves the
// wait alone.
void raise_wait(Char& ch, int sn) {
    if (sn > 0 && sn < MAX_SKILL) ch.wait = std::max(ch.wait, skill_table[sn].beats);
}

// A character without pcdata counts as knowing nothing, and the bounds test keeps a bad skill
// number from indexing the array.
int learned(const Char& ch, int sn) {
    if (!ch.pcdata || sn <= 0 || sn >= MAX_SKILL) return 0;
    return ch.pcdata->skill[static_cast<std::size_t>(sn)];
}

// The class index is clamped, so one outside the table is read as the nearest real class. The
// skill number is not checked here and must already be in range.
int level_for_class(int sn, int class_index) {
    return skill_table[sn].skill_level[static_cast<std::size_t>(std::clamp(class_index, 0, class_count - 1))];
}

// Carried, worn or not; the caller refuses worn ones with its own words.
Obj* carried(Char& ch, std::string_view name) {
    // An empty name finds nothing, which gives a command typed bare its "which?" message. The
    // inventory is searched before the equipment, so a loose item wins over a worn one of the same
    // name.
    if (name.empty()) return nullptr;
    if (Obj* obj = get_obj_carry(ch, name)) return obj;
    return get_obj_wear(ch, name);
}

Obj* first_of_vnum(Char& ch, int vnum) {
    // Passes over worn items and those marked deleted but still linked in the list, so the result
    // can be used up as an ingredient.
    for (Obj& obj : ch.carrying)
        if (!obj.deleted && !obj.worn() && obj.obj_index && obj.obj_index->vnum == vnum) return &obj;
    return nullptr;
}

Obj* held_of_vnum(const Char& ch, int vnum) {
    for (int location : {LOC_LHOLD, LOC_RHOLD}) {
        Obj* obj = get_eq_char(ch, location);
        if (obj && obj->obj_index && obj->obj_index->vnum == vnum) return obj;
    }
    return nullptr;
}

bool holds_water(const Obj& obj) {
    // value[1] is the amount left and value[2] the liquid number, so an empty flask fails whatever
    // it last held.
    if (obj.item_type != ITEM_DRINK_CONTAINER || obj.value[1] <= 0) return false;
    // A liquid out of the table counts as water.
    return obj.value[2] == 0 || obj.value[2] < 0 || obj.value[2] >= liquid_count;
}

Obj* water_carried(Char& ch) {
    for (Obj& obj : ch.carrying)
        if (!obj.deleted && !obj.worn() && holds_water(obj)) return &obj;
    return nullptr;
}

// Accepts null and objects already extracted, because damage done between finding an ingredient
// and using it up may have removed it first.
void destroy(Obj* obj) {
    if (obj && !obj->deleted) extract_obj(*obj);
}

// Modify, lighten and sharpen all turn away an object with this flag, so the work that sets it is
// the last of its kind the object gets.
void turns_fragile(Char& ch, Obj& obj) {
    act("&r$p has become more fragile!", ch, &obj, nullptr, TO_CHAR);
    obj.extra_flags.set(EXTRA_FRAGILE);
}

// A refusal of lighten, modify and sharpen for an object being worn or brittle.
bool refuse_worn_or_brittle(Char& ch, const Obj& obj, const char* brittle) {
    // A true result means the refusal has been sent and the caller must stop. Being worn is tested
    // first, so a worn, brittle item is reported only as worn.
    if (obj.worn()) {
        send_to_char("Take it off first please.\n\r", ch);
        return true;
    }
    if (obj.extra_flags.has(EXTRA_FRAGILE)) {
        send_to_char(brittle, ch);
        return true;
    }
    return false;
}

void make_steaks(Char& ch, const Obj& corpse) {
    // The prototype is checked before anything is built. Without it there is a log line and no
    // steaks, but do_carve carries on and the corpse still rots.
    Object* proto = get_obj_index(vnum::made_food);
    if (!proto) {
        bug("Do_carve: no object prototype %d.", vnum::made_food);
        return;
    }
    // value[0] of a corpse is its race number; one outside the table falls back to race 0 instead
    // of reading past the end.
    const int race = corpse.value[0] >= 0 && corpse.value[0] < race_count ? corpse.value[0] : 0;
    const char* race_name = race_info(race).name;
    Obj& steaks = create_object(proto, corpse.level);
    steaks.name = format("steaks %s", race_name);
    steaks.short_descr = capitalize(format("some %s steaks", race_name));
    steaks.long_descr = capitalize(format("A pile of %s steaks look very tasty.", race_name));
    // The food value lies between one and two times the corpse's level, so level 10 gives 10 to
    // 20. Doubling in 64 bits and then saturating keeps a huge level from overflowing.
    steaks.value[0] = number_range(corpse.level, saturate(2LL * corpse.level));
    set_timer_ticks(steaks, dice(5, 6));
    obj_to_room(steaks, ch.in_room);
}

// The corpse is changed in place, not replaced. Its new type fails the corpse test in do_carve, so
// it can't be carved twice, and without WEAR_TAKE it is no longer marked as something to pick up.
void rot(Obj& corpse) {
    corpse.name = "mess rotten";
    corpse.short_descr = "a rotten mess";
    corpse.long_descr = "A mangled heap sits here smelling slightly.";
    corpse.item_type = ITEM_TRASH;
    corpse.wear_flags.clear(WEAR_TAKE);
    corpse.extra_flags = {};
    set_timer_ticks(corpse, dice(5, 6));
}

bool is_refused_spell(std::string_view name) {
    // The search runs the opposite way from what one might expect: the whole spell name must occur
    // somewhere in this text. So "remove hex" is refused, and so would be "curse", which is found
    // inside "cursed".
    return std::string_view("destroy cursed remove hex").find(name) != std::string_view::npos;
}

// The lowest level at which the worker can engrave the spell: his class's,
// or that of any class he has taken up.
int engraving_level(const Char& ch, int sn) {
    // If his own class already allows the spell, the other classes are not searched. Otherwise the
    // lowest level wins: a level 40 worker whose class needs 60, but who has taken up one that
    // needs 35, gets 35. An entry of 1 or less in multiclass does not count as taken up.
    int level = level_for_class(sn, ch.class_index);
    if (level <= ch.level || !ch.pcdata) return level;
    for (int i = 0; i < base_class_count; ++i)
        if (ch.pcdata->multiclass[static_cast<std::size_t>(i)] > 1)
            level = std::min(level, level_for_class(sn, i));
    return level;
}

bool pay_engraving(Char& ch, int sn) {
    // Works in two passes so that a refusal takes no mana: every cost is tested first and only
    // then subtracted. Engraving costs three times what skill_cost gives.
    long long total = 0;
    long long spheres = 0;
    for (int s = 0; s < sphere_count; ++s) {
        const long long cost = 3LL * skill_cost(ch, sn, s);
        if (cost > ch.mana[static_cast<std::size_t>(s)]) return false;
        total += ch.mana[static_cast<std::size_t>(s)];
        spheres += cost;
    }
    // The generic share is measured against what the sphere costs leave over. With 100 mana in all
    // and 30 owed to spheres, a generic cost of 70 passes and 71 fails.
    const long long generic = 3LL * skill_cost(ch, sn, MANA_SLOTS - 1);
    if (generic > total - spheres) return false;
    // The sphere shares come off before the generic one, so that spend_generic_mana can't use up
    // mana a sphere still owes.
    for (int s = 0; s < sphere_count; ++s) ch.mana[static_cast<std::size_t>(s)] -= 3 * skill_cost(ch, sn, s);
    spend_generic_mana(ch, saturate(generic));
    return true;
}

// The spell's affects, cast on the worker, become the item's for good.
void copy_spell_affects(Char& ch, Obj& item, int sn) {
    // Affects of this spell already on the worker go first, or they would be copied to the item
    // along with the fresh ones. They are not given back afterwards.
    strip_spell_group(ch, sn);
    skill_table[sn].spell_fun(sn, spell_level(ch.level), ch, &ch);
    // The spell may take the worker away; his affects are then left unread and the item gains
    // none.
    if (ch.deleted) return;
    for (const Affect& af : ch.affected) {
        if (af.deleted || af.type != sn) continue;
        // The item needs records of its own, since the worker's are stripped as soon as the loop
        // ends.
        Affect* copy = new_affect();
        copy->type = sn;
        copy->level = af.level;
        copy->duration = -1;
        copy->location = af.location;
        copy->modifier = af.modifier;
        copy->bits = af.bits;
        item.affected.push_front(*copy);
    }
    strip_spell_group(ch, sn);
}

}  // namespace

void do_poison_weapon(Char& ch, std::string_view argument) {
    if (ch.is_npc() || !has_skill(ch, gsn_poison_weapon))
        return send_to_char("What do you think you are, a thief?\n\r", ch);
    const std::string name = one_argument(argument).first;
    if (name.empty()) return send_to_char("What are you trying to poison?\n\r", ch);
    if (ch.fighting) return send_to_char("While you're fighting?  Nice try.\n\r", ch);
    Obj* weapon = get_obj_carry(ch, name);
    if (!weapon) return send_to_char("You do not have that weapon.\n\r", ch);
    if (weapon->item_type != ITEM_WEAPON) return send_to_char("That item is not a weapon.\n\r", ch);
    if (weapon->extra_flags.has(EXTRA_POISONED))
        return send_to_char("That weapon is already poisoned.\n\r", ch);
    // Both ingredients are found before the wisdom and dexterity tests, and a refusal at any of
    // these points uses up neither.
    Obj* powder = first_of_vnum(ch, vnum::poison_powder);
    if (!powder) return send_to_char("You do not have the black poison powder.\n\r", ch);
    Obj* water = water_carried(ch);
    if (!water) return send_to_char("You have no water to mix with the powder.\n\r", ch);
    // Wisdom must be at least 19 and dexterity at least 20, and any drunkenness at all spoils the
    // work. pcdata is read without a null test, which relies on mobiles having been turned away at
    // the top.
    if (get_curr_wis(ch) <= 18) return send_to_char("You can't quite remember what to do...\n\r", ch);
    if (get_curr_dex(ch) < 20 || ch.pcdata->drunk > 0)
        return send_to_char("Your hands aren't steady enough to properly mix the poison.\n\r", ch);

    raise_wait(ch, gsn_poison_weapon);
    if (number_percent() > learned(ch, gsn_poison_weapon)) {
        send_to_char("You failed and spill some on yourself.  Ouch!\n\r", ch);
        // The damage falls on the worker himself and may remove him, so the room message waits for
        // a check that he is still there. The ingredients are lost whether or not he survives.
        damage(ch, ch, ch.level, gsn_poison_weapon, 0);
        if (!ch.deleted && ch.in_room) act("$n spills the poison all over!", ch, nullptr, nullptr, TO_ROOM);
        destroy(powder);
        destroy(water);
        return;
    }
    act("You mix $p in $P, creating a deadly poison!", ch, powder, water, TO_CHAR);
    act("$n mixes $p in $P, creating a deadly poison!", ch, powder, water, TO_ROOM);
    act("You pour the poison over $p, which glistens wickedly!", ch, weapon, nullptr, TO_CHAR);
    act("$n pours the poison over $p, which glistens wickedly!", ch, weapon, nullptr, TO_ROOM);
    weapon->extra_flags.set(EXTRA_POISONED);
    // The price is multiplied by the worker's level, saturating instead of wrapping round, and is
    // never left below 0.
    weapon->cost = std::max(mul_sat(weapon->cost, ch.level), 0);
    // A level 30 worker gives the weapon a timer of 40 ticks, 80 if it is blessed or magic and 160
    // if it is both.
    int ticks = ch.level + 10;
    if (weapon->extra_flags.has(EXTRA_BLESS)) ticks = mul_sat(ticks, 2);
    if (weapon->extra_flags.has(EXTRA_MAGIC)) ticks = mul_sat(ticks, 2);
    set_timer_ticks(*weapon, ticks);
    act("The remainder of the poison eats through $p.", ch, water, nullptr, TO_CHAR);
    act("The remainder of the poison eats through $p.", ch, water, nullptr, TO_ROOM);
    destroy(powder);
    destroy(water);
}

void do_carve(Char& ch, std::string_view argument) {
    const std::string name = one_argument(argument).first;
    Obj* corpse = name.empty() ? nullptr : get_obj_here(ch, name);
    if (ch.is_npc() || !has_skill(ch, gsn_carve))
        return act("Maybe you should learn how first.", ch, nullptr, nullptr, TO_CHAR);
    if (!corpse || corpse->item_type != ITEM_NPC_CORPSE) return send_to_char("You can't carve that.\n\r", ch);
    // The right hand is tried first and a two-handed grip only if that is empty, so an unsuitable
    // weapon in the right hand ends the search.
    Obj* knife = get_eq_char(ch, LOC_RWIELDED);
    if (!knife) knife = get_eq_char(ch, LOC_TWO_HANDED);
    if (!knife || knife->item_type != ITEM_WEAPON || knife->value[3] != slicing)
        return send_to_char("You need to wield a slicing weapon.\n\r", ch);

    raise_wait(ch, gsn_carve);
    // The contents go to the floor before the roll, so they survive a botched carving too. The
    // loop takes the front item afresh each time because obj_from_obj removes it from the list
    // being walked.
    while (!corpse->contains.empty()) {
        Obj& inside = *corpse->contains.front();
        obj_from_obj(inside);
        obj_to_room(inside, ch.in_room);
    }
    if (get_success(ch, gsn_carve, 85) > 0) {
        // Only the wording hangs on this roll; both kinds of success yield the same steaks.
        if (number_bits(2) != 0) {
            act("$n carves $p into nice steaks.", ch, corpse, nullptr, TO_ROOM);
            send_to_char("You carve it up neatly into good meat.\n\r", ch);
        } else {
            act("$n wildy savages $p, sending chunks flying!", ch, corpse, nullptr, TO_ROOM);
            send_to_char("You attack the corpse and large meaty chunks fly about the room!\n\r", ch);
        }
        make_steaks(ch, *corpse);
    } else {
        act("$n carves $P into a horrible mess.", ch, nullptr, corpse, TO_ROOM);
        send_to_char("You try to carve it but mess up.\n\r", ch);
    }
    // Comes last, after success and failure alike, because the messages above must still show the
    // corpse under its old description.
    rot(*corpse);
}

void do_engrave(Char& ch, std::string_view argument) {
    if (ch.is_npc() || !has_skill(ch, gsn_engrave))
        return send_to_char("You lack the skills and initiative.\n\r", ch);
    auto [what, rest] = one_argument(argument);
    const std::string spell = trim_blanks(rest);
    if (what.empty() || spell.empty()) return send_to_char("Engrave what item with which spell?\n\r", ch);
    Obj* item = get_obj_carry(ch, what);
    if (!item) return send_to_char("You aren't carrying that item.\n\r", ch);
    // Runes mark an item that has been engraved before, so each piece of armour or weapon gets a
    // single attempt.
    if (item->extra_flags.has(EXTRA_RUNED) ||
        (item->item_type != ITEM_ARMOUR && item->item_type != ITEM_WEAPON))
        return send_to_char("You can't engrave on that item.\n\r", ch);

    const int sn = skill_lookup(spell);
    // The range test stands first so that has_skill and the table are not reached with a bad
    // number. An unusable spell gets TARGET_IGNORE, which the refusal below also covers.
    const bool usable = sn >= 1 && sn < MAX_SKILL && has_skill(ch, sn);
    const TargetKind target = usable ? skill_table[sn].target : TARGET_IGNORE;
    if (!usable || (target != TARGET_OFFENSIVE && target != TARGET_DEFENSIVE && target != TARGET_SELF) ||
        is_refused_spell(skill_table[sn].name))
        return send_to_char("You can't engrave that spell.\n\r", ch);
    // Dispelling is stored like an attack, so it belongs on weapons only.
    const bool stored = target == TARGET_OFFENSIVE || sn == skill_lookup("dispel magic");
    if ((stored && item->item_type != ITEM_WEAPON) || !skill_table[sn].spell_fun)
        return send_to_char("Such a thing is not possible.\n\r", ch);
    // Counts the levels the worker has beyond the one needed, plus one: level 40 for a spell
    // engraved at 31 gives 10, and exactly 31 gives 1. Below the needed level the result is 0 or
    // less and the attempt is refused.
    const int chance = saturate(static_cast<long long>(ch.level) - engraving_level(ch, sn) + 1);
    if (chance <= 0) return send_to_char("You have no chance of doing that.\n\r", ch);
    // The last refusal and also the first lasting change: past this line the mana is gone even if
    // the engraving fails.
    if (!pay_engraving(ch, sn)) return send_to_char("You don't have enough mana.\n\r", ch);

    // Must be worked out before the item's level is changed below. The sum is kept in 64 bits, and
    // a negative total is clamped to 0 when the range is drawn.
    const long long skill = static_cast<long long>(get_success(ch, gsn_engrave, 250)) +
                            get_success(ch, sn, 250) + ch.level - static_cast<long long>(item->level);
    // A low roll is good. With a skill total of 250 and a draw of 190 the roll is 5, which beats a
    // chance of about 10; a draw of 100 gives 95 and fails. A total far below 195 therefore leaves
    // little hope unless the chance is large.
    const int roll =
        std::max(195 - number_range(0, std::clamp(skill, 0LL, static_cast<long long>(INT_MAX))), 1);
    // The runes and the new level are applied whatever the roll says, so a failure also spends the
    // item's one attempt. A level 30 worker moves a level 12 item to 13, but pulls a level 35 item
    // down to 30.
    item->extra_flags.set(EXTRA_RUNED);
    item->level = ch.level > item->level ? item->level + 1 : ch.level;
    if (roll < number_fuzzy(chance) || get_trust(ch) >= immortal_trust) {
        // Success costs the worker part of his knowledge of the spell: 95 known with a class adept
        // of 75 leaves 20, and the result stops at 0. Immortals succeed whatever they roll, but
        // pay this too.
        int& known = ch.pcdata->skill[static_cast<std::size_t>(sn)];
        known = std::max(known - class_info(ch.class_index).skill_adept, 0);
        if (stored)
            item->value[0] = sn;
        else
            copy_spell_affects(ch, *item, sn);
    }
    // Copying the affects cast the spell on the worker, who may be gone by now; the messages and
    // the wait need him.
    if (ch.deleted) return;
    act("$n begins to engrave a spell on $p.", ch, item, nullptr, TO_ROOM);
    act("You begin to engrave a spell on $p.", ch, item, nullptr, TO_CHAR);
    raise_wait(ch, gsn_engrave);
}

void do_modify(Char& ch, std::string_view argument) {
    if (ch.is_npc() || !has_skill(ch, gsn_modify_armour))
        return send_to_char("Learn how to do this first.\n\r", ch);
    Obj* armour = carried(ch, one_argument(argument).first);
    if (!armour) return send_to_char("Modify which?\n\r", ch);
    // value[1] is the size the armour fits, and -1 marks armour that can't be resized.
    if (armour->item_type != ITEM_ARMOUR || armour->value[1] == -1)
        return send_to_char("You can't modify that.\n\r", ch);
    if (refuse_worn_or_brittle(ch, *armour, "That item is far to brittle to modify.\n\r")) return;

    raise_wait(ch, gsn_modify_armour);
    // The better the success, the wider the range and the rarer a 0 or 1. A success of 100 draws
    // from 0 to 200, so 2 results in 201 ruin the armour; a success of 0 always does.
    if (number_range(0, mul_sat(2, get_success(ch, gsn_modify_armour, 250))) <= 1) {
        send_to_char("You try as hard as you can but you stuff up.\n\r", ch);
        return extract_obj(*armour);
    }
    // The armour is compared with the worker's present size, but altered towards the standard size
    // of his race, by 20 at most when it is outside the margin of 10. For a wearer of 70 whose
    // race is 65, size 40 becomes 60, size 100 becomes 80, and size 75 becomes 65.
    const int size = armour->value[1];
    const int wearer = get_size(ch);
    const int race = race_info(ch.race).size;
    if (size < wearer - 10) {
        act("You work $p larger so it fits you better.", ch, armour, nullptr, TO_CHAR);
        act("$n works $p larger so it fits $m better.", ch, armour, nullptr, TO_ROOM);
        armour->value[1] = std::min(size + 20, race);
    } else if (size > wearer + 10) {
        act("You work $p smaller so it fits you better.", ch, armour, nullptr, TO_CHAR);
        act("$n works $p smaller so it fits $m better.", ch, armour, nullptr, TO_ROOM);
        armour->value[1] = std::max(size - 20, race);
    } else {
        send_to_char("No modifications were really necessary.\n\r", ch);
        armour->value[1] = race;
    }
    if (number_bits(4) == 0 && get_success(ch, gsn_modify_armour, 30) == 0 &&
        !armour->extra_flags.has(EXTRA_FRAGILE))
        turns_fragile(ch, *armour);
    if (number_bits(2) == 0) {
        // Wear may destroy the armour, so its price must not be touched until deleted has been
        // checked.
        damage_obj(&ch, *armour, 1);
        if (armour->deleted) return;
    }
    const int percent = learned(ch, gsn_modify_armour);
    if (percent < 110) {
        // Work by anyone below 110 percent changes the price. At 80 percent a price of 1000 falls
        // to 700 if the armour is below the worker's level, and to 583 if it is 20 levels above
        // him. Under 10 percent the product is negative and is clamped to 0.
        const long long divisor = armour->level < ch.level ? 100 : 100LL + armour->level - ch.level;
        const long long cost = static_cast<long long>(armour->cost) * (percent - 10) / std::max(divisor, 1LL);
        armour->cost = static_cast<int>(std::clamp(cost, 0LL, static_cast<long long>(INT_MAX)));
    }
}

void do_lighten(Char& ch, std::string_view argument) {
    if (ch.is_npc() || !has_skill(ch, gsn_lighten))
        return send_to_char("Learn how to do this first.\n\r", ch);
    Obj* obj = carried(ch, one_argument(argument).first);
    if (!obj) return send_to_char("Modify which?\n\r", ch);
    if (refuse_worn_or_brittle(ch, *obj, "That item is far to brittle to modify.\n\r")) return;

    act("$n begin$% work on $p, making it lighter.", ch, obj, nullptr, TO_ALL);
    raise_wait(ch, gsn_lighten);
    // The range is four times the success here, twice as wide as for modifying, so ruin is rarer
    // at the same success.
    if (number_range(0, mul_sat(4, get_success(ch, gsn_lighten, 250))) <= 1) {
        act("$n remove$% too much material and $p crumbles.", ch, obj, nullptr, TO_ALL);
        return extract_obj(*obj);
    }
    // Skill, weight, condition and level advantage all widen the dice, so heavy things are easier
    // to improve. 90 learned, weight 20, condition 100 and a worker 10 levels above the object
    // give 90 + 40 + 10 + 10 = 150. The clamp keeps the dice size at 1 or more.
    const long long size = learned(ch, gsn_lighten) + 2LL * obj->weight + obj->condition / 10 + ch.level -
                           static_cast<long long>(obj->level);
    const int d = dice(2, static_cast<int>(std::clamp(size, 1LL, 10000LL))) / 2;
    if (number_bits(3) == 0 && d < 250 && !obj->extra_flags.has(EXTRA_FRAGILE)) turns_fragile(ch, *obj);
    // Results up to 180 also wear the object, even where the weight then stays as it is, and that
    // wear may destroy it.
    if (d <= 180) {
        damage_obj(&ch, *obj, 1);
        if (obj->deleted) return;
    }
    if (d <= 100 || obj->weight <= 1)
        return send_to_char("You find it impossible to lighten the item without ruining it further.\n\r", ch);
    // Each cut leaves four fifths of the weight, and five is the limit. A result of 260 gives 3
    // cuts; weight 20 runs as tenths through 200, 160, 128 and 102, and ends at 10. Counting in
    // tenths keeps small weights from losing too much to rounding between cuts.
    const int cuts = d <= 349 ? (d - 100) / 50 : 5;
    long long tenths = obj->weight * 10LL;
    for (int i = 0; i < cuts; ++i) tenths = tenths * 4 / 5;
    // obj_adjust_weight is given the difference, not the new weight: going from 20 to 10 passes
    // -10.
    obj_adjust_weight(*obj, static_cast<int>((tenths + 4) / 10) - obj->weight);
    act("You work $p so it becomes lighter.", ch, obj, nullptr, TO_CHAR);
    act("$n works $p so it becomes lighter.", ch, obj, nullptr, TO_ROOM);
}

void do_sharpen(Char& ch, std::string_view argument) {
    if (ch.is_npc() || !has_skill(ch, gsn_sharpen_weapon))
        return send_to_char("Learn how to do this first.\n\r", ch);
    Obj* weapon = carried(ch, one_argument(argument).first);
    if (!weapon) return send_to_char("Sharpen which?\n\r", ch);
    Obj* stone = held_of_vnum(ch, vnum::whetstone);
    if (!stone) return send_to_char("You must be using a whetstone first.\n\r", ch);
    if (weapon->item_type != ITEM_WEAPON) return send_to_char("You can't sharpen that.\n\r", ch);
    if (weapon->worn()) return send_to_char("Take it off first please.\n\r", ch);
    // value[1] and value[2] are the low and high ends of the weapon's damage, and sharpening
    // raises the low one. For a level 40 weapon the gap must stay above 7: 10 to 18 can be
    // sharpened, 10 to 17 can't.
    if (static_cast<long long>(weapon->value[1]) + weapon->level / 40 + 6 >= weapon->value[2])
        return send_to_char("That no longer needs any more sharpening.\n\r", ch);
    if (weapon->extra_flags.has(EXTRA_FRAGILE))
        return send_to_char("That weapon is far too brittle to sharpen.\n\r", ch);

    act("$n begins to sharpen $p.", ch, weapon, nullptr, TO_ROOM);
    // The stone keeps its total wear in value[0], adding 1 to 6 for each attempt, successful or
    // not. Starting from 0 it lasts at least eight uses, and the use that takes it past 50 still
    // counts for this weapon.
    stone->value[0] = add_sat(stone->value[0], dice(1, 6));
    if (stone->value[0] > 50) {
        act("$P has worn down to a useless sliver.", ch, nullptr, stone, TO_CHAR);
        act("$P has worn down to a useless sliver.", ch, nullptr, stone, TO_ROOM);
        extract_obj(*stone);
    }
    raise_wait(ch, gsn_sharpen_weapon);
    // Being above the weapon's level adds at most 25, while being below it has no such limit. A
    // worker 10 levels too low gets -10, so draws from 0 to 10 shatter the weapon.
    const int d = number_range(0, get_success(ch, gsn_sharpen_weapon, 250)) +
                  std::min(add_sat(ch.level, -static_cast<long long>(weapon->level)), 25);
    if (d <= 0) {
        send_to_char("You fumble and the weapon shatters.\n\r", ch);
        act("$p is destroyed!", ch, weapon, nullptr, TO_ROOM);
        return extract_obj(*weapon);
    }
    if (number_bits(4) == 0) {
        damage_obj(&ch, *weapon, 1);
        if (weapon->deleted) return;
    }
    if (number_bits(5) == 0 && d < 60 && !weapon->extra_flags.has(EXTRA_FRAGILE)) turns_fragile(ch, *weapon);
    // Placed after the wear and brittleness rolls, so an attempt that achieves nothing can still
    // harm the weapon.
    if (d < 20) return send_to_char("Nothing much happens.\n\r", ch);
    weapon->extra_flags.set(EXTRA_SHARP);
    // On this rare result the high end rises first, which also makes room for the low end to climb
    // below.
    if (number_percent() == 99) {
        act("You give $p a deadly sharp edge!", ch, weapon, nullptr, TO_CHAR);
        act("$n gives $p a deadly sharp edge!", ch, weapon, nullptr, TO_ROOM);
        weapon->value[2] = add_sat(weapon->value[2], number_fuzzy(1) + ch.level / 50);
    } else {
        act("You hone the edge on $p.", ch, weapon, nullptr, TO_CHAR);
        act("$n hones the edge on $p.", ch, weapon, nullptr, TO_ROOM);
    }
    const int low = weapon->value[1];
    const int high = weapon->value[2];
    // A weapon of 10 to 40 at level 40 with a level 50 worker goes to 10 + 1 + 3 + 2 = 16, under
    // the limit of 40 - 1 - 6 = 33. The limit matches the test at the top, so a weapon that
    // reaches it is refused next time.
    weapon->value[1] = std::min(high - weapon->level / 40 - 6, low + ch.level / 50 + (high - low) / 10 + 2);
}
