// A small world for the rules: rooms, people and objects made by hand,
// a fixed seed, and everything freed after each test.
#pragma once

#include <gtest/gtest.h>

#include <string_view>

#include "base/random.h"
#include "world/records/area.h"
#include "world/records/char.h"
#include "world/records/object.h"
#include "world/records/plane.h"
#include "world/records/room.h"
#include "world/records/world.h"
#include "world/tables/races.h"
#include "world/tables/skills.h"

// Test base that links records directly, without the placement rules, so that a test gets exactly
// the state it sets up.
class RulesTest : public testing::Test {
  protected:
    void SetUp() override {
        init_mm(1234);
        assign_gsns();
    }
    void TearDown() override { clear_world(); }

    // A lit room indoors, on no plane, unless the test changes it.
    Room& room() {
        Room* room = new_room_index();
        room->flags.set(ROOM_INDOORS);
        room->light = 10;
        // Numbers start at 100 again in each test, because the test library builds a new fixture
        // for every one.
        room->vnum = next_vnum_++;
        link_room_index(*room);
        return *room;
    }

    // Does not go through char_to_room: no light is added, nobody is counted and no fall is
    // queued. The newest person stands first in the room.
    Char& person(std::string_view name, Room& where, bool player, int level = 10) {
        Char* ch = new_char(player);
        ch->name = name;
        ch->level = level;
        ch->parts = humanoid_parts;
        add_to_char_list(*ch);
        ch->in_room = &where;
        where.people.push_front(*ch);
        return *ch;
    }
    Char& player(std::string_view name, Room& where, int level = 10) {
        return person(name, where, true, level);
    }
    Char& mobile(std::string_view name, Room& where, int level = 10) {
        return person(name, where, false, level);
    }

    // Listed in the world but placed nowhere; carried and on_floor give it a place.
    Obj& object(std::string_view name) {
        Obj* obj = new_obj();
        obj->name = name;
        obj->item_type = ITEM_TRASH;
        add_to_obj_list(*obj);
        return *obj;
    }
    Obj& carried(std::string_view name, Char& ch, WearLoc worn = LOC_NONE) {
        Obj& obj = object(name);
        obj.carried_by = &ch;
        ch.carrying.push_front(obj);
        obj.wear_loc = worn;
        // Locations from LOC_JUGGLED up get no entry in the equipment table and are known by
        // wear_loc alone. The slot is filled without equip_char, so wearing has no other effect.
        if (worn != LOC_NONE && worn < LOC_JUGGLED) ch.equipment[worn] = &obj;
        return obj;
    }
    Obj& on_floor(std::string_view name, Room& where) {
        Obj& obj = object(name);
        obj.in_room = &where;
        where.contents.push_front(obj);
        return obj;
    }

  private:
    int next_vnum_ = 100;
};
