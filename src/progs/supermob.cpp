/*
 * Lends pooled mobiles to objects and rooms, so that their programs have a character to act
 * through. all_slots owns the slots, and used_slots is a stack of pointers to those on loan. A
 * take finds or makes a free slot and pushes it; release_supermob pops whichever was pushed last,
 * without being told which. So a take that returned a mobile needs one release, in reverse order,
 * and one that returned null needs none.
 */
#include "progs/supermob.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "base/format.h"
#include "base/log.h"
#include "progs/triggers.h"
#include "world/records/area.h"
#include "world/records/char.h"
#include "world/records/mobile.h"
#include "world/records/object.h"
#include "world/records/room.h"
#include "world/records/world.h"
#include "world/rules/carrying.h"
#include "world/rules/instances.h"
#include "world/rules/placement.h"
#include "world/upcalls.h"
#include "world/vnums.h"

namespace {

// Slots are never freed; `used` holds the ones in use, the latest taken last.
std::vector<SupermobSlot*> used_slots;
std::vector<std::unique_ptr<SupermobSlot>> all_slots;

Char* make_supermob() {
    Mobile* proto = get_mob_index(vnum::supermob);
    if (!proto) {
        bug("Supermob: no mobile prototype %d.", vnum::supermob);
        return nullptr;
    }
    return &create_mobile(proto);
}

void park(Char& mob) {
    if (mob.in_room) char_from_room(mob);
    if (Room* limbo = get_room_index(vnum::limbo)) char_to_room(mob, *limbo);
}

// Slots whose supermob went with its world are of no more use.
void prune_slots() {
    // This list goes first: it holds plain pointers to slots that the next line destroys, and in
    // the other order the test would read freed memory.
    std::erase_if(used_slots, [](SupermobSlot* slot) { return !slot->mob; });
    std::erase_if(all_slots, [](const std::unique_ptr<SupermobSlot>& slot) { return !slot->mob; });
}

SupermobSlot* take_slot() {
    prune_slots();
    SupermobSlot* slot = nullptr;
    // The search of used_slots is needed for slots taken by get_supermob, which are on loan with
    // neither an object nor a room set.
    for (auto& candidate : all_slots)
        if (!candidate->obj && !candidate->room && candidate->mob &&
            std::find(used_slots.begin(), used_slots.end(), candidate.get()) == used_slots.end()) {
            slot = candidate.get();
            break;
        }
    if (!slot) {
        Char* mob = make_supermob();
        if (!mob) return nullptr;
        all_slots.push_back(std::make_unique<SupermobSlot>());
        slot = all_slots.back().get();
        slot->mob = mob;
    }
    used_slots.push_back(slot);
    if (slot->mob->in_room) char_from_room(*slot->mob);
    return slot;
}

}  // namespace

void init_supermob() {
    prune_slots();
    // One live slot in the pool is enough, so repeated calls add nothing.
    if (!all_slots.empty()) return;
    Char* mob = make_supermob();
    if (!mob) return;
    all_slots.push_back(std::make_unique<SupermobSlot>());
    all_slots.back()->mob = mob;
    park(*mob);
}

Char* get_supermob() {
    SupermobSlot* slot = take_slot();
    return slot ? slot->mob : nullptr;
}

SupermobSlot* find_supermob(const Char& ch) {
    for (SupermobSlot* slot : used_slots)
        if (slot->mob == &ch) return slot;
    return nullptr;
}

// Goes by the prototype, so it also holds for a parked supermob, which find_supermob does not
// find.
bool is_supermob(const Char& ch) {
    return ch.is_npc() && ch.mob_index && ch.mob_index->vnum == vnum::supermob;
}

Char* supermob_for_obj(Obj& obj) {
    Room* room = obj_room(obj);
    // This test comes before the take, so that a null return leaves no slot on the stack.
    if (!room) return nullptr;
    SupermobSlot* slot = take_slot();
    if (!slot) return nullptr;
    slot->obj = &obj;
    slot->room = nullptr;
    Char& mob = *slot->mob;
    mob.level = obj.level;
    mob.short_descr = obj.short_descr;
    mob.description =
        format("Object #%d (%s)", obj.obj_index ? obj.obj_index->vnum : 0, obj.short_descr.view());
    char_to_room(mob, *room);
    return &mob;
}

Char* supermob_for_room(Room& room) {
    SupermobSlot* slot = take_slot();
    if (!slot) return nullptr;
    slot->room = &room;
    slot->obj = nullptr;
    Char& mob = *slot->mob;
    mob.level = room.area ? room.area->ave_level : 0;
    mob.short_descr = room.name;
    mob.name = room.name;
    mob.description = format("Room #%d (%s)", room.vnum, room.name.view());
    char_to_room(mob, room);
    return &mob;
}

void release_supermob() {
    if (used_slots.empty()) return;
    SupermobSlot* slot = used_slots.back();
    used_slots.pop_back();
    // The mobile went with its world; the next prune_slots drops the slot.
    if (!slot->mob) return;
    // take_slot passes over a slot with either pointer set, so both are cleared.
    slot->obj = nullptr;
    slot->room = nullptr;
    Char& mob = *slot->mob;
    mob.description = "";
    stop_fighting(mob, true);
    for (Obj& obj : mob.carrying) extract_obj(obj);
    park(mob);
}
