/*
 * Moves characters in and out of rooms, and takes characters and objects out of the world. Arrival
 * notes on the character what it added to the room and its area, in counted, light_given,
 * counted_commands and counted_hostile; departure subtracts those notes instead of asking the
 * flags again. Extraction detaches the record from its place first, then marks it deleted and
 * leaves it to await_purge.
 */
#include "world/rules/placement.h"

#include <algorithm>

#include "base/arith.h"
#include "base/log.h"
#include "base/random.h"
#include "world/output/act.h"
#include "world/output/send.h"
#include "world/records/descriptor.h"
#include "world/records/world.h"
#include "world/rules/carrying.h"
#include "world/rules/equipment.h"
#include "world/rules/events.h"
#include "world/rules/stats.h"
#include "world/rules/trust.h"
#include "world/tables/races.h"
#include "world/tables/skills.h"
#include "world/upcalls.h"
#include "world/vnums.h"

namespace {

constexpr int darkness_light = -50;

bool can_fly(const Char& ch) { return ch.affected_by.has(AFF_FLYING) || ch.parts.has(LIMB_WINGS); }

bool is_watery(const Room& room) {
    return room.sector == SECT_WATER || room.sector == SECT_NOSWIM || room.sector == SECT_UNDERWATER ||
           room.flags.has(ROOM_FLOODED);
}

bool passes_doors(const Char& ch) {
    return race_info(ch.race).race_flags.has(RACE_PASSDOOR) || ch.affected_by.has(AFF_PASS_DOOR);
}

// An exit the character could go through on its own: open, or closed but
// passable to one who passes doors, and leading somewhere.
bool passable_exit(const Char& ch, const Exit* exit) {
    if (!exit || !exit->to_room) return false;
    if (!exit->exit_info.has(EX_CLOSED)) return true;
    return passes_doors(ch) && !exit->exit_info.has(EX_PASSPROOF);
}

void start_sinking(Char& ch, const Room& room, bool has_boat) {
    const Exit* exit = room.exits[has_boat ? DIR_UP : DIR_DOWN];
    if (passable_exit(ch, exit)) add_event_char(ch, evt_char_sink, number_fuzzy_percent(60, 10));
}

void start_breathing_checks(Char& ch, const Room& room) {
    if (ch.affected_by.has(AFF_BREATHING) || room.sector == SECT_WATER) return;
    const bool under = room.sector == SECT_UNDERWATER || room.flags.has(ROOM_FLOODED);
    // Under water the lack of gills drowns, elsewhere the lack of lungs does, so a creature with
    // gills alone drowns on land too. Space therefore suffocates only those that have lungs.
    const bool drowns = under ? !ch.parts.has(LIMB_GILLS) : !ch.parts.has(LIMB_LUNGS);
    if (drowns)
        add_event_char(ch, evt_char_drown, number_fuzzy(16));
    else if (room.sector == SECT_SPACE)
        add_event_char(ch, evt_char_suffocate, number_fuzzy(12));
}

void leave_supermob_in_place(Char& ch) {
    prog_bug(ch, "Extracting a supermob, putting it back where it should be.");
    char_from_room(ch);
    char_to_room(ch, get_room_index(vnum::limbo));
    reset_char_stats(ch);
    ch.hp = ch.maxhp;
}

// Wielded weapons go first, then everything else.
void extract_possessions(Char& ch) {
    Obj* right = get_eq_char(ch, LOC_RWIELDED);
    if (!right) right = get_eq_char(ch, LOC_TWO_HANDED);
    if (right) extract_obj(*right);
    if (Obj* left = get_eq_char(ch, LOC_LWIELDED)) extract_obj(*left);
    // extract_obj unlinks the very object the loop stands on, so the list's iteration has to
    // survive that removal.
    for (Obj& obj : ch.carrying) extract_obj(obj);
}

bool answers_commands(const Char& ch) {
    if (!ch.is_npc() || !ch.mob_index) return false;
    note_command_programs(*ch.mob_index);
    return ch.mob_index->command_programs;
}

bool picks_fights(const Char& ch) {
    return ch.is_npc() && (ch.act.has(ACT_AGGRESSIVE) || ch.act.has(ACT_RACIST));
}

void count_mobile(Char& ch, Room& room) {
    ch.counted_commands = answers_commands(ch);
    ch.counted_hostile = picks_fights(ch);
    room.command_mobiles += ch.counted_commands ? 1 : 0;
    room.hostile_mobiles += ch.counted_hostile ? 1 : 0;
}

void uncount_mobile(Char& ch, Room& room) {
    room.command_mobiles -= ch.counted_commands ? 1 : 0;
    // The stored answer counts, not the present flags: a mobile that turned aggressive after it
    // arrived added nothing, so nothing is taken away.
    room.hostile_mobiles -= ch.counted_hostile ? 1 : 0;
    ch.counted_commands = ch.counted_hostile = false;
}

}  // namespace

void note_command_programs(Mobile& proto) {
    if (proto.command_programs || !proto.progtypes.has(PROG_COMMAND)) return;
    proto.command_programs = true;
    for (Char& mob : proto.instances) {
        // An instance in no room is passed over here, since char_to_room counts it on arrival.
        if (!mob.in_room || mob.counted_commands) continue;
        mob.counted_commands = true;
        ++mob.in_room->command_mobiles;
    }
}

bool counted_in_room(const Char& ch) {
    // The flag first: the trust is asked of the few who hold it.
    return ch.is_npc() || !(ch.act.has(PLR_WIZINVIS) && get_trust(ch) >= immortal_trust);
}

void char_from_room(Char& ch) {
    Room* room = ch.in_room;
    if (!room) return bug("Char_from_room: NULL.");
    // A player who went wizinvis while standing here was still counted on arrival, so the head
    // count and light must be given back.
    if (ch.counted) {
        if (room->area) --(ch.is_npc() ? room->area->mobiles : room->area->players);
        room->light -= ch.light_given;
        for (Obj& obj : ch.carrying) obj.light_given = 0;
        ch.light_given = 0;
        ch.counted = false;
    }
    if (room->people.contains(ch))
        room->people.remove(ch);
    else
        bug("Char_from_room: ch not found.");
    room->mobiles.remove(ch);
    uncount_mobile(ch, *room);
    room->fighters.remove(ch);
    ch.on = nullptr;
    ch.in_room = nullptr;
}

void char_to_room(Char& ch, Room* room) {
    if (!room) return bug("Char_to_room: NULL.");
    char_to_room(ch, *room);
}

void char_to_room(Char& ch, Room& to) {
    // A character stands in one room at most; without this departure the old room would keep it in
    // its lists and totals.
    if (ch.in_room) {
        bug("Char_to_room: %s is already in room %d.", ch.name, ch.in_room->vnum);
        char_from_room(ch);
    }
    Room* room = &to;
    ch.in_room = room;
    room->people.push_front(ch);
    if (ch.is_npc()) room->mobiles.push_front(ch);
    count_mobile(ch, *room);
    if (!counted_in_room(ch)) return;

    ch.counted = true;
    if (room->area) ++(ch.is_npc() ? room->area->mobiles : room->area->players);
    // The room gets one sum: darkness at -50 and a worn light of 3 change it by -47. It adds to
    // what light_given held, which a counted departure leaves at 0.
    if (ch.affected_by.has(AFF_DARKNESS)) ch.light_given += darkness_light;
    bool has_boat = false;
    for (Obj& obj : ch.carrying) {
        // A boat helps even when merely carried, so it is looked for before the unworn objects are
        // skipped.
        if (obj.item_type == ITEM_BOAT) has_boat = true;
        if (!obj.worn()) continue;
        obj.light_given = worn_light(obj);
        ch.light_given += obj.light_given;
    }
    room->light += ch.light_given;

    // A player who cannot fly gets the sinking or the falling check and is done; mobiles and
    // fliers go on to the breathing checks.
    if (!ch.is_npc() && !can_fly(ch)) {
        if (is_watery(*room))
            start_sinking(ch, *room, has_boat);
        else
            fall_damage(ch, 0);
        return;
    }
    start_breathing_checks(ch, *room);
}

// Either schedules a drop of one more room or settles the landing. The event keeps the new
// distance in data[0]: from distance 0 it waits 5 and stores 1, from distance 3 it waits 2 and
// stores 4. The wait never goes below 1, nor the stored distance above 25.
void fall_damage(Char& ch, int distance) {
    Room* room = ch.in_room;
    if (!room || can_fly(ch)) return;
    if (room->flags.has(ROOM_FALL) && passable_exit(ch, room->exits[DIR_DOWN])) {
        if (Event* event = add_event_char(ch, evt_char_fall, std::max(5 - distance, 1)))
            event->data[0] = std::min(distance + 1, 25);
        return;
    }
    if (distance <= 0) return;

    // Size 70 and a carry weight of 100 give 10 + 10 + 10 = 30 for each room, so 90 after three.
    // Water makes that 90 / 2 - 25 = 20, and turns a drop of one room into -10, which does no
    // damage.
    int dam = mul_sat(get_size(ch) / 7 + 10 + ch.carry_weight / 10, distance);
    if (is_watery(*room)) {
        act("$n land$% in the water with a big splash!", ch, {}, {}, TO_ALL);
        dam = dam / 2 - 25;
    } else if (const int c = get_success(ch, gsn_catfall, 100); c != 0) {
        // With 90 damage, dexterity 20 and a success of 80 this is 70 * 50 / 80 = 43. A success
        // below 50 divides by 50, so a poor roll never multiplies the damage.
        dam = saturate((static_cast<long long>(dam) - get_curr_dex(ch)) * 50 / std::max(c, 50));
        send_to_char("You land lightly, rolling to absorb the impact.\n\r", ch);
        act("$n hits the ground and rolls over softening the landing.", ch, {}, {}, TO_ROOM);
    } else {
        send_to_char("You crash to the ground.\n\r", ch);
        act("$n crashes into the ground with a huge THUMP!", ch, {}, {}, TO_ROOM);
    }
    if (dam > 0) damage(ch, ch, dam, skill_lookup("earth bind"), 0);
}

void extract_char(Char& ch, bool pull) {
    // A pulled character has no room any more, so a second extraction ends here and the
    // prototype's count drops only once.
    if (!ch.in_room) return bug("Extract_char: NULL.");
    if (ch.is_npc() && ch.mob_index && ch.mob_index->vnum == vnum::supermob)
        return leave_supermob_in_place(ch);

    stop_fighting(ch, true);
    if (pull) {
        release_followers(ch);
        extract_possessions(ch);
        strip_all_events(ch.events);
    }
    char_from_room(ch);

    if (!pull) {
        Room* temple = get_room_index(vnum::temple);
        if (!temple) {
            bug("Temple does not exist!");
            temple = get_room_index(vnum::limbo);
        }
        // The pointer overload is used because limbo may be missing as well; that is logged, and
        // the character is left in no room.
        char_to_room(ch, temple);
        return;
    }

    // The mobile resets compare this count with their limit, so lowering it makes room for a
    // replacement.
    if (ch.is_npc() && ch.mob_index) --ch.mob_index->count;
    if (ch.desc && ch.desc->original) do_return(ch, "");
    if (ch.desc && ch.desc->character == &ch) ch.desc->character = nullptr;
    forget_char(ch);
    // The record waits for the purge, so code that still holds a reference can test this flag, as
    // load_mobile does after its repop trigger.
    ch.deleted = true;
    await_purge(ch);
    char_extracted = true;
}

namespace {
// What is inside stays linked inside, marked like its container.
void mark_extracted(Obj& obj) {
    for (Obj& inside : obj.contains) mark_extracted(inside);
    strip_all_events(obj.events);
    forget_obj(obj);
    obj.deleted = true;
    await_purge(obj);
}
}  // namespace

void extract_obj(Obj& obj) {
    // Objects inside an extracted container carry the mark too, so a later call for one of them
    // also stops here.
    if (obj.deleted) return bug("Extract_obj:  Obj already deleted");
    if (obj.in_room)
        obj_from_room(obj);
    else if (obj.carried_by)
        obj_from_char(obj);
    else if (obj.in_obj)
        obj_from_obj(obj);
    mark_extracted(obj);
    obj_extracted = true;
}
