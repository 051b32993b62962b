/*
 * Turns held seeds into a planted object carrying two spells, harvests grown plants into pills,
 * finds food in rooms that allow it, and treats corpses to change how long they last. Planting
 * writes spell numbers into the value array of the seeds, and harvesting copies that same array
 * into each pill, so the array is the link between the two commands. Growth itself runs on object
 * events queued at planting. Skill rolls come from get_success, where zero means failure and
 * larger results give better outcomes.
 */
#include "commands/objects/herbalism.h"

#include <algorithm>
#include <string>

#include "base/arith.h"
#include "base/format.h"
#include "base/log.h"
#include "base/random.h"
#include "base/text.h"
#include "commands/movement/doors.h"
#include "world/output/act.h"
#include "world/output/send.h"
#include "world/records/char.h"
#include "world/records/object.h"
#include "world/records/room.h"
#include "world/records/world.h"
#include "world/rules/carrying.h"
#include "world/rules/equipment.h"
#include "world/rules/events.h"
#include "world/rules/finders.h"
#include "world/rules/instances.h"
#include "world/rules/lookups.h"
#include "world/rules/placement.h"
#include "world/rules/stats.h"
#include "world/tables/skills.h"
#include "world/vnums.h"

namespace {

// Pulses charged before the search, so a fruitless look costs time too.
constexpr int forage_wait = 24;
constexpr int foraged_wait = 36;
constexpr int embalmable_weight = 100;

// Checks the left hand first, so with seeds in both hands the left ones are used. Seeds are known
// by prototype number, and an object without a prototype is passed over.
Obj* held_seeds(const Char& ch) {
    for (int location : {LOC_LHOLD, LOC_RHOLD}) {
        Obj* obj = get_eq_char(ch, location);
        if (obj && obj->obj_index && obj->obj_index->vnum == vnum::seed) return obj;
    }
    return nullptr;
}

// Keeps the longer of the two delays instead of adding them, so a command can't shorten a wait
// already running.
void raise_wait(Char& ch, int pulses) { ch.wait = std::max(ch.wait, pulses); }

void raise_wait_for(Char& ch, int sn) {
    if (sn > 0 && sn < MAX_SKILL) raise_wait(ch, skill_table[sn].beats);
}

// Each failed roll costs the seeds a spell; the last one poisons them.
void roll_spells(Char& ch, Obj& seeds) {
    // Losing the first spell moves the second down into its slot. Spells 12 and 30 become 30 and
    // -1, after which a failed second roll changes nothing more.
    if (get_success(ch, gsn_herbalism, 100) == 0) {
        seeds.value[1] = seeds.value[2];
        seeds.value[2] = -1;
    }
    if (get_success(ch, gsn_herbalism, 100) == 0) seeds.value[2] = -1;
    // Poison goes into the first slot holding zero or less. After 30 and -1 it lands in slot 2; if
    // all three slots hold spells, nothing is poisoned.
    if (get_success(ch, gsn_herbalism, 100) == 0)
        for (int slot = 1; slot <= 3; ++slot)
            if (seeds.value[static_cast<std::size_t>(slot)] <= 0) {
                seeds.value[static_cast<std::size_t>(slot)] = gsn_poison;
                break;
            }
}

void queue_growth(Char& ch, Obj& seeds) {
    // A very skilled planter must still give the plant some time.
    const int t = std::max(200 - get_success(ch, gsn_herbalism, 250), 5);
    // Both rolls must go against the plant, so even a poor planter loses at most about one in
    // eight.
    if (number_bits(8) > t && number_bits(3) == 0)
        add_event_obj(seeds, evt_plant_die, number_range(10, 2 * t));
    else
        add_event_obj(seeds, evt_plant_grow, number_range(2 * t, 3 * t));
}

void ruin_harvest(Char& ch, Obj& plant) {
    send_to_char("You totally ruin the harvest and gain nothing.\n\r", ch);
    extract_obj(plant);
}

}  // namespace

void do_prepare(Char& ch, std::string_view argument) {
    if (!has_skill(ch, gsn_herbalism)) return send_to_char("You can't do that.\n\r", ch);
    auto [first, rest] = one_argument(argument);
    const std::string second = trim_blanks(rest);
    if (first.empty() || second.empty())
        return send_to_char("Usage: prepare <spell-name> [spell-name]\n\r", ch);
    Obj* seeds = held_seeds(ch);
    if (!ch.in_room) return;
    if (!seeds) return send_to_char("Sorry you aren't holding any seeds to plant.\n\r", ch);

    // The numbers are stored before they are checked, so each refusal must pass through the reset
    // below or the seeds would keep a spell the player may not use.
    seeds->value[1] = skill_lookup(first);
    seeds->value[2] = skill_lookup(second);
    const char* refusal = nullptr;
    if (seeds->value[1] < 1 || seeds->value[2] < 0)
        refusal = "You have chosen a spell that doesn't exist.\n\r";
    else if (!has_skill(ch, seeds->value[1]) || !has_skill(ch, seeds->value[2]))
        refusal = "You cannot prepare a spell that you dont know.\n\r";
    if (refusal) {
        seeds->value[1] = -1;
        seeds->value[2] = -1;
        return send_to_char(refusal, ch);
    }

    roll_spells(ch, *seeds);
    // Without the take flag the plant stays where it is put, and do_sacrifice refuses it as well.
    // The item type is left alone here, while do_harvest accepts only ITEM_PLANT.
    seeds->wear_flags.clear(WEAR_TAKE);
    // The midpoint of seed and planter level, slightly randomised: level 20 seeds and a level 41
    // planter give 30 before the fuzz. The sum is made in long long so that it can't overflow.
    seeds->value[0] = number_fuzzy(saturate((static_cast<long long>(seeds->level) + ch.level) / 2));
    queue_growth(ch, *seeds);
    seeds->name = format("plant %s", seeds->name);
    seeds->short_descr = format("a plant grown from %s", seeds->short_descr);
    seeds->long_descr = "A plant is here, growing rapidly.";
    // The seeds were found in a hand, so they must come off the body before they leave the
    // inventory and enter the room.
    if (seeds->worn()) unequip_char(ch, *seeds);
    obj_from_char(*seeds);
    obj_to_room(*seeds, ch.in_room);
    strip_events(seeds->events, evt_imp_grab);
    act("$n plants some seeds.", ch, nullptr, nullptr, TO_ROOM);
    send_to_char("You prepare the seeds and plant them.\n\r", ch);
}

void do_harvest(Char& ch, std::string_view argument) {
    if (!has_skill(ch, gsn_herbalism)) return send_to_char("You have little knowledge of herbalism.\n\r", ch);
    const std::string name = one_argument(argument).first;
    if (name.empty()) return send_to_char("Usage: harvest <plant>\n\r", ch);
    Obj* plant = get_obj_here(ch, name);
    if (!plant) return send_to_char("You can't find it.\n\r", ch);
    if (plant->item_type != ITEM_PLANT) return send_to_char("It isn't yet ready for harvest.\n\r", ch);

    // With percent rolls of 1 to 100, a runs from 26 to 100, and b is the level difference capped
    // at 10. A success of 120 with a = 50 and b = 10 gives 120 / 60 = 2 pills. A sum below 1 gives
    // none, which also keeps the division from meeting zero.
    const int a = std::min(number_percent() + 25, 100);
    const int b = std::min(add_sat(ch.level, -static_cast<long long>(plant->level)), 10);
    const int hr = get_success(ch, gsn_herbalism, 150);
    // A plant far above the harvester's level is beyond him.
    const int count = a + b < 1 ? 0 : hr / (a + b);
    // Ruin destroys the plant, so a failed harvest can't be tried again on it.
    if (count == 0) return ruin_harvest(ch, *plant);
    Object* proto = get_obj_index(vnum::pill);
    if (!proto) {
        bug("Do_harvest: no object prototype %d.", vnum::pill);
        return ruin_harvest(ch, *plant);
    }
    for (int i = 0; i < count; ++i) {
        Obj& pill = create_object(proto, std::max(ch.level - 5, 0));
        pill.value = plant->value;
        if (pill.value[0] > 0) pill.extra_flags.set(EXTRA_GLOW);
        // The chance of a pill that can't be dropped falls as the harvest roll rises: 60 leaves 40
        // in 100, and 100 or more leaves none.
        if (number_percent() > hr) pill.extra_flags.set(EXTRA_NODROP);
        obj_to_char(pill, ch);
    }
    act("$n harvests $p for magical pills.", ch, plant, nullptr, TO_ROOM);
    act("You harvest $p and gain some pills.", ch, plant, nullptr, TO_CHAR);
    // The plant goes last because the loop reads its values and the messages name it.
    extract_obj(*plant);
}

void do_forage(Char& ch, std::string_view) {
    raise_wait(ch, forage_wait);
    if (!ch.in_room) return;
    if (!ch.in_room->flags.has(ROOM_FORAGE) || get_success(ch, gsn_forage, 75) == 0)
        return send_to_char("You look around, but you see nothing edible.\n\r", ch);
    // Each sector has its own food, numbered upward from forage_first. Sector 2 gives forage_first
    // + 2, sectors past the end share forage_last, and a negative one falls back to the first.
    const int sector = static_cast<int>(ch.in_room->sector);
    const int which =
        sector < 0 ? vnum::forage_first : std::min(vnum::forage_first + sector, vnum::forage_last);
    Object* proto = get_obj_index(which);
    if (!proto) {
        bug("Do_forage: no object prototype %d.", which);
        return send_to_char("You look around, but you see nothing edible.\n\r", ch);
    }
    Obj& food = create_object(proto, ch.level);
    food.cost = 0;
    obj_to_char(food, ch);
    act("You forage for a while and come up with $P.", ch, nullptr, &food, TO_CHAR);
    // Success raises the wait to 36 pulses in total, not 24 plus 36.
    raise_wait(ch, foraged_wait);
}

void do_embalm(Char& ch, std::string_view argument) {
    const int sn = skill_lookup("embalm");
    if (ch.is_npc() || sn < 1 || !has_skill(ch, sn))
        return send_to_char("Learn how to do this first.\n\r", ch);
    const std::string name = one_argument(argument).first;
    Obj* corpse = name.empty() ? nullptr : get_obj_here(ch, name);
    if (!corpse) return send_to_char("Embalm which?\n\r", ch);
    if (corpse->item_type != ITEM_NPC_CORPSE && corpse->item_type != ITEM_PC_CORPSE)
        return send_to_char("You can only embalm corpses.\n\r", ch);
    // Only a corpse of exactly this weight qualifies. Since a successful roll below takes weight
    // off, it also bars a second embalming.
    if (corpse->weight != embalmable_weight) return send_to_char("This corpse cannot be embalmed.\n\r", ch);
    Obj* bandages = has_key(ch, vnum::bandage);
    if (!bandages) return send_to_char("You must have some bandages first.\n\r", ch);

    raise_wait_for(ch, sn);
    // The bandages are spent before the roll, whatever it brings.
    extract_obj(*bandages);
    act("$n embalm$% $p.", ch, corpse, nullptr, TO_ALL);
    // The cap equals the weight required above, so the corpse can't drop below zero. A roll of 40
    // leaves it at 60.
    const int loss = std::min(get_success(ch, sn, 100), embalmable_weight);
    if (loss > 0) obj_adjust_weight(*corpse, -loss);
    // A negative time means no decay is pending, so there is nothing to postpone.
    if (get_event_time(corpse->events, evt_obj_decay) < 0) return;
    if (corpse->item_type == ITEM_PC_CORPSE) return strip_events(corpse->events, evt_obj_decay);
    // A player's corpse has lost its decay event by now; another corpse gets a new timer. A level
    // 35 embalmer gives 20 plus 4d20, so 24 to 100 ticks.
    set_timer_ticks(*corpse, std::min(ch.level, 20) + dice(4, 20));
}
