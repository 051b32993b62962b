/*
 * Handles filling a container, drinking and eating. Each command finds its object, refuses
 * unsuitable cases with a message, then changes the character's thirst, fullness and drunkenness
 * and the object's own values. do_drink splits into fountain and container paths, and do_eat into
 * plain food and pills, whose spells may remove the eater or the pill. Players alone have these
 * conditions in pcdata, so the helpers test is_player before reading them. Vampires follow their
 * own rules and gain only from blood.
 */
#include "commands/objects/eating.h"

#include <algorithm>
#include <string>

#include "base/arith.h"
#include "base/random.h"
#include "base/text.h"
#include "commands/info/look.h"
#include "world/output/act.h"
#include "world/output/send.h"
#include "world/records/char.h"
#include "world/records/object.h"
#include "world/records/room.h"
#include "world/rules/affects.h"
#include "world/rules/carrying.h"
#include "world/rules/finders.h"
#include "world/rules/placement.h"
#include "world/rules/stats.h"
#include "world/rules/trust.h"
#include "world/tables/liquids.h"
#include "world/tables/races.h"
#include "world/tables/skills.h"
#include "world/upcalls.h"

namespace {

// Goes by the race's name in the table, so renaming that race would switch off the special rules
// below.
bool is_vampire(const Char& ch) { return !str_cmp(race_info(ch.race).name, "vampire"); }

// The race an NPC corpse was, the first race for a number outside the table.
const RaceInfo& corpse_race(const Obj& corpse) {
    return race_info(corpse.value[0] >= 0 && corpse.value[0] < race_count ? corpse.value[0] : 0);
}

// Fullness is kept on a scale where 8 times the race's max_full is the limit: a race with 40 is
// full above 320. Mobiles are never full.
bool is_full(const Char& ch) { return is_player(ch) && ch.pcdata->full > 8 * race_info(ch.race).max_full; }
bool not_thirsty(const Char& ch) {
    return is_player(ch) && ch.pcdata->thirst > 8 * race_info(ch.race).max_thirst;
}

// Immune races are passed over here, after choke has already shown its messages, so they still
// gag.
void poison(Char& ch, const Obj& source, int duration) {
    if (race_info(ch.race).race_flags.has(RACE_NO_POISON)) return;
    affect_join(ch, {.type = gsn_poison,
                     .level = source.level,
                     .duration = duration,
                     .location = APPLY_STRENGTH,
                     .modifier = -2,
                     .bits = {AFF_POISON}});
}

void choke(Char& ch) {
    act("$n chokes and gags.", ch, nullptr, nullptr, TO_ROOM);
    send_to_char("You choke and gag.\n\r", ch);
}

void show_action(Char& ch, const Obj& obj) {
    if (!obj.action_desc.empty()) send_to_char(obj.action_desc, ch);
}

void drink_fountain(Char& ch, Obj& fountain) {
    const int liquid = fountain.value[2];
    const LiquidType& drink = liquid_info(liquid);
    if (is_vampire(ch) && liquid != liquid_blood) return send_to_char("You can't drink from that.\n\r", ch);
    if (is_player(ch)) {
        // A fountain fills thirst to 10 times max_thirst, past the limit of 8 times used by
        // not_thirsty, so a drink that quenches ends with the success message.
        const long long capacity = 10LL * race_info(ch.race).max_thirst;
        long long amount = 100;
        if (drink.thirst > 0) {
            // Works out how much liquid the missing thirst calls for, and must do so before thirst
            // is overwritten. With a capacity of 400, thirst at 100 and a drink worth 10, the
            // amount is 30, which then scales fullness and drunkenness too. Drinks worth 0 or less
            // skip the division and use a flat 100.
            amount = (capacity - ch.pcdata->thirst) / drink.thirst;
            ch.pcdata->thirst = saturate(capacity);
        } else {
            gain_condition(ch, COND_THIRST, drink.thirst * 100);
        }
        gain_condition(ch, COND_FULL, mul_sat(amount, drink.full));
        gain_condition(ch, COND_DRUNK, mul_sat(amount, drink.proof));
    }
    act("You drink $T from $p.", ch, &fountain, drink.name, TO_CHAR);
    act("$n drinks $T from $p.", ch, &fountain, drink.name, TO_ROOM);
    show_action(ch, fountain);
    send_to_char(ch.is_npc() || not_thirsty(ch) ? "You have quenched your thirst completely.\n\r"
                                                : "The drink fails to refresh your thirst.\n\r",
                 ch);
}

void drink_container(Char& ch, Obj& obj) {
    if (obj.value[1] <= 0) return send_to_char("It is already empty.\n\r", ch);
    const int liquid = obj.value[2];
    const LiquidType& drink = liquid_info(liquid);
    act("You drink $T from $p.", ch, &obj, drink.name, TO_CHAR);
    act("$n drinks $T from $p.", ch, &obj, drink.name, TO_ROOM);
    show_action(ch, obj);
    // The draw is limited by what is left, so value[1] can reach 0 but not go below it.
    const int amount = std::min(number_range(3, 10), obj.value[1]);
    const int taken = amount * 10;
    obj_adjust_weight(obj, -(std::min(taken, obj.weight) / 10));
    // Drunkenness comes before the vampire test because it applies to everyone; food and thirst do
    // not.
    gain_condition(ch, COND_DRUNK, taken * drink.proof);
    if (!is_vampire(ch)) {
        gain_condition(ch, COND_FULL, taken * drink.full);
        gain_condition(ch, COND_THIRST, taken * drink.thirst);
    } else if (liquid == liquid_blood) {
        // Blood feeds a vampire at fixed rates in place of the liquid table's: 5 units count as 50
        // and give 1000 fullness and 600 thirst, before gain_condition applies them. Other liquids
        // are drunk but nourish him not at all.
        gain_condition(ch, COND_FULL, taken * 20);
        gain_condition(ch, COND_THIRST, taken * 12);
    }
    if (is_player(ch)) {
        if (ch.pcdata->drunk > 300) send_to_char("You feel drunk.\n\r", ch);
        if (is_full(ch)) send_to_char("You are full.\n\r", ch);
        if (not_thirsty(ch)) send_to_char("You do not feel thirsty.\n\r", ch);
    }
    // A nonzero value[3] marks the drink as poisoned, and a longer swallow poisons for longer: 5
    // units give a duration of 150.
    if (obj.value[3] != 0) {
        choke(ch);
        poison(ch, obj, taken * 3);
    }
    obj.value[1] -= amount;
    // The poison leaves with the last of the liquid, so a later refill starts unpoisoned. do_fill
    // does not touch this mark, so topping up a poisoned container leaves it poisoned.
    if (obj.value[1] <= 0) obj.value[3] = 0;
}

bool edible(const Char& ch, const Obj& obj) {
    switch (obj.item_type) {
        case ITEM_FOOD:
        case ITEM_PILL:
        case ITEM_LIMB: return true;
        // A corpse is food only if its race is at least 40 smaller than the eater: someone of size
        // 70 can eat a corpse of size 30 but not 31.
        case ITEM_NPC_CORPSE: return corpse_race(obj).size <= get_size(ch) - 40;
        default: return false;
    }
}

void eat_food(Char& ch, Obj& obj) {
    show_action(ch, obj);
    // The old fullness is saved so that "no longer hungry" appears only when the meal lifts it
    // from exactly 0.
    const int before = is_player(ch) ? ch.pcdata->full : 0;
    if (is_player(ch) && !is_vampire(ch)) {
        // Food gives ten times its value[0], so 12 gives 120; a limb gives 150 and a corpse 750.
        const int gain = obj.item_type == ITEM_FOOD   ? mul_sat(obj.value[0], 10)
                         : obj.item_type == ITEM_LIMB ? 150
                                                      : 750;
        gain_condition(ch, COND_FULL, gain);
    }
    if (is_player(ch)) {
        if (is_full(ch))
            send_to_char("You are full.\n\r", ch);
        else if (before == 0 && ch.pcdata->full > 0)
            send_to_char("You are no longer hungry.\n\r", ch);
    }
    // Corpses are left out because their value[0] is a race number, which would otherwise be used
    // as the length of the poisoning.
    if (obj.item_type != ITEM_NPC_CORPSE && obj.value[3] != 0) {
        choke(ch);
        poison(ch, obj, mul_sat(obj.value[0], 2));
    }
}

// False when the pill's magic took the eater or the pill away.
bool swallow_pill(Char& ch, Obj& obj) {
    show_action(ch, obj);
    // A pill more than 3 levels above the eater casts nothing, yet the true result lets do_eat use
    // it up: at level 10 a level 13 pill works and a level 14 one is wasted.
    if (add_sat(ch.level, 3) < obj.level) {
        act("$p is too high level for you.", ch, &obj, nullptr, TO_CHAR);
        return true;
    }
    for (int slot = 1; slot <= 3; ++slot) {
        obj_cast_spell(obj.value[static_cast<std::size_t>(slot)], obj.value[0], ch, &ch, &obj);
        // Checked after every spell, because any one of them may delete the eater or the pill or
        // move the pill to other hands; the later slots are then not cast.
        if (ch.deleted || obj.deleted || obj.carried_by != &ch) return false;
    }
    return true;
}

}  // namespace

void do_fill(Char& ch, std::string_view argument) {
    if (!check_blind(ch)) return;
    if (argument.empty()) return send_to_char("Fill what?\n\r", ch);
    Obj* obj = get_obj_carry(ch, argument);
    if (!obj) return send_to_char("You do not have that item.\n\r", ch);
    Obj* fountain = nullptr;
    if (ch.in_room)
        for (Obj& here : ch.in_room->contents)
            if (here.item_type == ITEM_FOUNTAIN) {
                fountain = &here;
                break;
            }
    if (!fountain) return send_to_char("There is no fountain here!\n\r", ch);
    if (obj->item_type != ITEM_DRINK_CONTAINER) return send_to_char("You can't fill that.\n\r", ch);
    // An empty container takes any liquid, whatever number it still has from before.
    if (obj->value[1] != 0 && obj->value[2] != fountain->value[2])
        return send_to_char("There is a different liquid in it.\n\r", ch);
    if (obj->value[1] >= obj->value[0]) return send_to_char("Your container is full.\n\r", ch);
    act("You fill $p from $P.", ch, obj, fountain, TO_CHAR);
    // The added weight depends on how much was missing, so it must be worked out before value[1]
    // is set to full.
    obj_adjust_weight(*obj, std::max(0LL, (static_cast<long long>(obj->value[0]) - obj->value[1]) / 10));
    obj->value[2] = fountain->value[2];
    obj->value[1] = obj->value[0];
}

void do_drink(Char& ch, std::string_view argument) {
    if (!check_blind(ch)) return;
    Obj* obj = nullptr;
    // With no argument the first fountain in the room is used; a named object may be anything in
    // reach and is sorted by type further down.
    if (argument.empty()) {
        if (ch.in_room)
            for (Obj& here : ch.in_room->contents)
                if (here.item_type == ITEM_FOUNTAIN) {
                    obj = &here;
                    break;
                }
        if (!obj) return send_to_char("Drink what?\n\r", ch);
    } else if (!(obj = get_obj_here(ch, argument))) {
        return send_to_char("You can't find it.\n\r", ch);
    }
    if (is_player(ch) && ch.pcdata->drunk > 500)
        return send_to_char("You fail to reach your mouth.  *Hic*\n\r", ch);
    if (obj->item_type == ITEM_FOUNTAIN) return drink_fountain(ch, *obj);
    if (obj->item_type == ITEM_DRINK_CONTAINER) return drink_container(ch, *obj);
    send_to_char("You can't drink from that.\n\r", ch);
}

void do_eat(Char& ch, std::string_view argument) {
    if (!check_blind(ch)) return;
    if (argument.empty()) return send_to_char("Eat what?\n\r", ch);
    Obj* obj = get_obj_carry(ch, argument);
    if (!obj) return send_to_char("You do not have that item.\n\r", ch);
    // Immortals skip both tests and can eat anything they carry. Objects of other types have no
    // effect on them but are still used up.
    if (get_trust(ch) < immortal_trust) {
        if (!edible(ch, *obj)) return send_to_char("That's not edible.\n\r", ch);
        if (is_full(ch)) return send_to_char("You are too full to eat more.\n\r", ch);
    }
    act("You eat $p.", ch, obj, nullptr, TO_CHAR);
    act("$n eats $p.", ch, obj, nullptr, TO_ROOM);
    switch (obj->item_type) {
        case ITEM_FOOD:
        case ITEM_NPC_CORPSE:
        case ITEM_LIMB: eat_food(ch, *obj); break;
        case ITEM_PILL:
            // Nothing may be done to the pill after a false result, as it may be deleted or belong
            // to someone else, so the command ends without extracting it.
            if (!swallow_pill(ch, *obj)) return;
            break;
        default: break;
    }
    const bool nourishing = obj->item_type == ITEM_FOOD || obj->item_type == ITEM_NPC_CORPSE ||
                            obj->item_type == ITEM_LIMB || obj->item_type == ITEM_PILL;
    if (nourishing && has_program(*obj, PROG_USE)) {
        obj_percent_trigger(&ch, *obj, nullptr, PROG_USE);
        // The program can do the same as a pill's spells, so the eater and the object are checked
        // again before the object is extracted.
        if (ch.deleted || obj->deleted || obj->carried_by != &ch) return;
    }
    // A free mobile keeps its meal; whoever eats on another's order uses it up.
    if (ch.is_npc() && !ch.affected_by.has(AFF_CHARM)) return;
    extract_obj(*obj);
}
