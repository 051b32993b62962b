/*
 * Links the exits at boot, estimates each area's economy, and refills rooms by running their
 * resets in list order. One ResetRun serves one room and carries state between its resets: a
 * loaded mobile becomes the bearer for the give and equip resets after it, and the latest object
 * is where a put begins to look for its container. The order of a room's list is therefore part of
 * its meaning. Mobiles draw their gold from the area's economy, so init_area_economy belongs
 * before the first reset.
 */
#include "world/rules/resets.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "base/arith.h"
#include "base/log.h"
#include "base/random.h"
#include "world/output/send.h"
#include "world/records/area.h"
#include "world/records/sysinfo.h"
#include "world/records/world.h"
#include "world/rules/carrying.h"
#include "world/rules/equipment.h"
#include "world/rules/events.h"
#include "world/rules/instances.h"
#include "world/rules/nesting.h"
#include "world/rules/placement.h"
#include "world/rules/stats.h"
#include "world/rules/visibility.h"
#include "world/upcalls.h"

namespace {

// Indexed by direction, so it depends on the constants running north, east, south, west, up, down.
constexpr int reverse_dir[direction_count] = {DIR_SOUTH, DIR_WEST, DIR_NORTH, DIR_EAST, DIR_DOWN, DIR_UP};
constexpr int max_reset_level = 250;

// Before the first login every reset loads, so the boot fills the world.
bool passes_load_chance(int repop) {
    // The chance is in thousandths: a repop of 250 loads about one time in four, and 0 never loads
    // once somebody has logged in.
    return sysinfo.logins == 0 || repop >= 1000 || number_range(1, 1000) <= repop;
}

bool is_temporary(const Exit* exit) { return exit && exit->exit_info.has(EX_TEMPORARY); }

void swap_exits(Room& room, int a, int b) {
    if (is_temporary(room.exits[a]) || is_temporary(room.exits[b])) return;
    std::swap(room.exits[a], room.exits[b]);
}

void restore_doors(Room& room) {
    for (int dir = 0; dir < direction_count; ++dir) {
        Exit* exit = room.exits[dir];
        if (!exit || exit->exit_info.has(EX_BASHED)) continue;
        exit->exit_info = exit->flags;
        if (!exit->to_room) continue;
        // The far side is restored as well, because its room may belong to an area that resets at
        // another time and the two sides would disagree until then.
        if (Exit* back = exit->to_room->exits[reverse_dir[dir]]) back->exit_info = back->flags;
    }
}

int live_in_room(const Room& room, const Mobile& proto) {
    int count = 0;
    for (const Char& ch : room.people)
        if (ch.mob_index == &proto) ++count;
    return count;
}

bool ghost_waits_for_dark(const Mobile& proto, const Room& room) {
    static const int ghost = spec_lookup("spec_cast_ghost");
    if (ghost == 0 || proto.spec_fun != ghost) return false;
    const Plane* plane = room_plane(&room);
    // Sunrise and sunset keep the ghost away as daylight does; only SUN_DARK lets it load. A room
    // without a plane never makes it wait.
    return plane && plane->sunlight != 0;
}

// A put without a last object fills the first container of its kind that no
// player holds, however deep; the auction's lot counts as its seller's.
Obj* unheld_instance(const Object& proto) {
    for (Obj& obj : proto.instances) {
        Obj& outer = outermost(obj);
        if (is_auction_lot(outer)) continue;
        if (outer.carried_by && is_player(*outer.carried_by)) continue;
        return &obj;
    }
    return nullptr;
}

// The state that links the resets of one room.
struct ResetRun {
    Room& room;
    Char* mob = nullptr;
    Obj* last = nullptr;
    // Level of the mobile loaded latest, held within 0 to 250; objects whose prototype has level 0
    // are made at this level.
    int level = 0;

    [[nodiscard]] bool players_here() const { return room.area && room.area->players > 0; }
    [[nodiscard]] int level_for(const Object& proto) const { return proto.level == 0 ? level : proto.level; }

    void repop_object(Obj& obj) {
        if (obj.obj_index->progtypes.has(PROG_REPOP)) obj_percent_trigger(nullptr, obj, nullptr, PROG_REPOP);
    }

    void mobile(Reset& reset) {
        last = nullptr;
        Mobile* proto = get_mob_index(reset.first_arg);
        if (!proto) return bad_reset(room, reset);
        if (!passes_load_chance(proto->repop)) return;
        const long long limit = reset.second_arg;  // wide, so that the lowest int has a negation
        if (ghost_waits_for_dark(*proto, room)) {
            mob = nullptr;
        } else if (limit < 0 && proto->act.has(ACT_SENTINEL)) {
            // A negative limit on a sentinel counts only this room: -2 keeps up to two here,
            // however many live elsewhere. Other mobiles compare the limit's absolute value with
            // the prototype's whole count.
            if (live_in_room(room, *proto) >= -limit)
                mob = nullptr;
            else
                load_mobile(*proto);
        } else if (proto->count >= std::llabs(limit)) {
            mob = nullptr;
        } else {
            load_mobile(*proto);
        }
    }

    void load_mobile(Mobile& proto) {
        Char& made = create_mobile(&proto);
        // Asked before the mobile enters, so that its own light or darkness has no part in the
        // answer.
        if (room_is_dark(room)) made.affected_by.set(AFF_INFRARED);
        if (const Room* before = room_beside(room, -1); before && before->flags.has(ROOM_PET_SHOP))
            made.act.set(ACT_PET);
        char_to_room(made, &room);
        made.recall = room.vnum;
        // Must follow char_to_room, since the area whose economy pays is found through in_room.
        cap_mobile_gold(made);
        mob = &made;
        level = std::clamp(made.level, 0, max_reset_level);
        if (proto.progtypes.has(PROG_REPOP)) mob_percent_trigger(made, nullptr, nullptr, nullptr, PROG_REPOP);
        // The repop program may have extracted the mobile; the give and equip resets that follow
        // must not load onto a deleted one.
        if (made.deleted) mob = nullptr;
    }

    void give(Reset& reset, bool wear) {
        Object* proto = get_obj_index(reset.first_arg);
        if (!proto) {
            last = nullptr;
            return bad_reset(room, reset);
        }
        if (wear && (reset.second_arg <= LOC_NONE || reset.second_arg > LOC_JUGGLED)) {
            last = nullptr;
            return bad_reset(room, reset, "Wear location out of range.");
        }
        // A missing mobile is no error: its limit or the daylight may have kept it away. Calling
        // bad_reset here would delete a good reset for good.
        if (!mob) {
            last = nullptr;
            return;
        }
        if (!passes_load_chance(proto->repop)) return;
        const bool shop = mob->mob_index && mob->mob_index->shop;
        Obj& obj = create_object(proto, shop ? 0 : level_for(*proto));
        if (shop && !wear) obj.extra_flags.set(EXTRA_INVENTORY);
        obj_to_char(obj, *mob);
        if (wear) equip_char(*mob, obj, reset.second_arg);
        last = &obj;
        repop_object(obj);
    }

    void floor(Reset& reset) {
        last = nullptr;
        Object* proto = get_obj_index(reset.first_arg);
        if (!proto) return bad_reset(room, reset);
        if (players_here() || !passes_load_chance(proto->repop)) return;
        if (count_obj_in_list(*proto, room.contents) > 0) return;
        Obj& obj = create_object(proto, level_for(*proto));
        if (!obj.extra_flags.has(EXTRA_BURIED)) obj.cost = 0;
        obj_to_room(obj, &room);
        // Done after obj_to_room, so that decay and grab events started while the object was made
        // or placed are removed too.
        strip_events(obj.events, evt_obj_decay);
        strip_events(obj.events, evt_imp_grab);
        last = &obj;
        repop_object(obj);
    }

    void put(Reset& reset) {
        Object* proto = get_obj_index(reset.first_arg);
        Object* container_proto = get_obj_index(reset.second_arg);
        if (!proto || !container_proto) return bad_reset(room, reset);
        if (!passes_load_chance(proto->repop)) return;
        Obj* container = last;
        if (container) {
            // Climbs outward from the latest object to the nearest container of the wanted kind.
            // After a pouch went into a chest and a gem into the pouch, a put for the chest passes
            // gem and pouch and stops at the chest. Without a match it stops at the outermost
            // object.
            while (container->obj_index != container_proto && container->in_obj)
                container = container->in_obj;
        } else {
            if (players_here()) return;
            container = unheld_instance(*container_proto);
            if (!container || count_obj_in_list(*proto, container->contains) > 0) return;
        }
        // The new object lies one deeper than its container: with 99 around the container it
        // reaches exactly 100, with 100 it is not made.
        if (containers_around(*container) >= max_nesting) return;
        Obj& obj = create_object(proto, level_for(*proto));
        obj_to_obj(obj, *container);
        if (container->item_type == ITEM_CONTAINER && container->obj_index)
            container->value[1] = container->obj_index->value[1];
        last = &obj;
        repop_object(obj);
    }

    void shuffle(Reset& reset) {
        last = nullptr;
        const int count = reset.first_arg;
        if (count < 0 || count > direction_count) return bad_reset(room, reset, "Too many exits to shuffle.");
        if (room.area && room.area->flags.has(AREA_CHANGED)) return;
        if (count != 0) {
            // Each position swaps with itself or a later one below count: for 4, positions 0, 1
            // and 2 draw from 0-3, 1-3 and 2-3. Directions from count upward stay put.
            for (int j = 0; j < count - 1; ++j) swap_exits(room, j, number_range(j, count - 1));
            return;
        }
        const int mask = reset.second_arg;
        for (int i = 0; i < direction_count - 1; ++i) {
            if (!(mask & (1 << i))) continue;
            int k;
            // Redraws until a direction in the mask comes up, which ends because i itself is in
            // it. Mask 13 selects directions 0, 2 and 3: i = 0 may draw any of them, i = 2 only 2
            // or 3.
            do k = number_range(i, direction_count - 1);
            while (!(mask & (1 << k)));
            swap_exits(room, i, k);
        }
    }

    void apply(Reset& reset) {
        switch (reset.command) {
            case 'M': return mobile(reset);
            case 'E': return give(reset, true);
            case 'G': return give(reset, false);
            case 'O': return floor(reset);
            case 'P': return put(reset);
            case 'R': return shuffle(reset);
            // restore_doors has already set the doors before the run, so all that is left is to
            // end the chain of puts.
            case 'D': last = nullptr; return;
            default: return bad_reset(room, reset);
        }
    }
};

}  // namespace

void fix_exits() {
    for_each_room_index([](Room& room) {
        bool any = false;
        for (Exit* exit : room.exits) {
            if (!exit) continue;
            any = true;
            set_exit_destination(*exit, exit->to_vnum > 0 ? get_room_index(exit->to_vnum) : nullptr);
            // Taking the exit out before pushing it keeps it on the list once, even when the exits
            // are linked again.
            exit_list.remove(*exit);
            exit_list.push_front(*exit);
            exit->from_room = &room;
        }
        if (!any) room.flags.set(ROOM_NO_MOB);
        start_room_events(room);
    });
}

void init_area_economy() {
    for (Area& area : area_list) {
        // An economy above 10000 is kept. Otherwise it is estimated: an average level of 20 gives
        // 20 * 20 * 40 = 16000, and each level 20 prototype in the range adds 80.
        if (area.economy > 10000) continue;
        long long economy = static_cast<long long>(area.ave_level) * area.ave_level * 40;
        for (const Mobile& proto : area.mob_protos)
            if (proto.vnum >= area.lvnum && proto.vnum < area.uvnum) economy += proto.level * 3LL + 20;
        area.economy = saturate(economy);
    }
}

int area_reset_delay(const Area& area) {
    const long long age = std::max(area.age, 1);
    // Age 15 gives a delay between 2400 and 4800 pulses; an age below 1 counts as 1, giving 160 to
    // 320.
    return std::max(1, saturate(number_range_wide(age * 480 / 3, age * 960 / 3)));
}

void boot_area_resets() {
    for (Area& area : area_list) {
        reset_area(area);
        add_event_area(area, evt_area_reset, area_reset_delay(area));
    }
}

void reset_area(Area& area) {
    if (area.order && area.players > 0) change_karma(*area.order, 5 - compound_scale(5, -20, area.players));
    for (Room& room : area.rooms) reset_room(&room);
}

void reset_room(Room* room) {
    if (!room) return;
    // The flood ends before the resets run, or char_to_room would start drowning checks on mobiles
    // without gills loaded below.
    if (room->flags.has(ROOM_FLOODED)) {
        for (Char& ch : room->people) send_to_char("The water slowly flows away.\n\r", ch);
        room->flags.clear(ROOM_FLOODED);
    }
    restore_doors(*room);
    ResetRun run{*room};
    // bad_reset may unlink and free the reset in hand, so the iteration must survive that, and
    // nothing may touch the reset after such a call.
    for (Reset& reset : room->resets) run.apply(reset);
}

void bad_reset(Room& room, Reset& reset, const char* reason) {
    bug("Bad reset in room %d: %c %d %d.", room.vnum, reset.command, reset.first_arg, reset.second_arg);
    if (reason)
        bug("%s", reason);
    else if (std::string_view("EGOP").find(reset.command) != std::string_view::npos)
        bug("Object vnum non-existant.");
    else if (reset.command == 'M')
        bug("Mobile vnum non-existant.");
    if (!room.resets.contains(reset)) return bug("Can't free reset, not on list.");
    room.resets.remove(reset);
    free_reset(&reset);
}

void cap_mobile_gold(Char& mob) {
    // Past a hundred thousand levels the cap is far beyond an int of gold.
    const long long level = std::min(std::llabs(mob.level), 100000LL);
    // Level 10 allows at most 400 * 10 * 10 = 40000 gold.
    long long gold = std::min<long long>(mob.gold, 400 * level * level);
    Area* area = mob.in_room ? mob.in_room->area : nullptr;
    if (!area) {
        mob.gold = saturate(gold);
        return;
    }
    if (area->ave_level != 0 && area->mobiles > 5) {
        // The richer the area is for each mobile, the likelier a bonus of up to four times the
        // gold. An economy of 30000, average level 20 and 10 mobiles give 30000 / 20 / 20 / 10 / 3
        // + 1 = 3. The tests above also keep the divisors from being zero.
        const long long c = std::min<long long>(
            static_cast<long long>(area->economy) / area->ave_level / area->ave_level / area->mobiles / 3 + 1,
            5);
        if (number_bits(5) < c) gold = number_range_wide(gold, gold * 4);
    }
    if (gold < 2)
        gold = 2;
    else
        gold = std::max(0LL, std::min<long long>(gold, area->economy / 10));
    mob.gold = saturate(gold);
    // What is paid leaves the economy, so later mobiles find less: from 5000, a mobile with 900
    // gold keeps 500 and leaves 4500.
    if (mob.gold != 0) area->economy = saturate(static_cast<long long>(area->economy) - mob.gold);
}
