// A small world built by hand for the rules of placement, carrying and
// resets: one area, rooms and prototypes made on demand, `bug` lines kept.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/log.h"
#include "base/random.h"
#include "support/game_test.h"
#include "world/records/sysinfo.h"
#include "world/records/world.h"
#include "world/rules/carrying.h"
#include "world/rules/events.h"
#include "world/rules/instances.h"
#include "world/rules/placement.h"
#include "world/tables/skills.h"

// On the test rig's folder, clock and empty world, with a seed and a record of `bug` of its own.
class WorldFixture : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        reset_event_queue();
        assign_event_types();
        assign_gsns();
        init_mm(4711);
        bugs().clear();
        set_log_hooks({.on_bug = [](std::string_view line) { bugs().emplace_back(line); }});
        area = new_area();
        area->lvnum = 100;
        area->uvnum = 199;
        area_list.push_back(*area);
    }
    void TearDown() override {
        GameTest::TearDown();
        reset_event_queue();
    }

    static std::vector<std::string>& bugs() {
        static std::vector<std::string> lines;
        return lines;
    }

    Room& room(int vnum) {
        if (Room* found = get_room_index(vnum)) return *found;
        Room* made = new_room_index();
        made->vnum = vnum;
        made->area = area;
        link_room_index(*made);
        return *made;
    }

    Object& obj_proto(int vnum, ItemType type = ITEM_TRASH, int weight = 1) {
        if (Object* found = get_obj_index(vnum)) return *found;
        Object* made = new_obj_index();
        made->vnum = vnum;
        made->area = area;
        made->item_type = type;
        made->weight = weight;
        made->name = "thing";
        link_obj_index(*made);
        return *made;
    }

    Mobile& mob_proto(int vnum, int level = 5) {
        if (Mobile* found = get_mob_index(vnum)) return *found;
        Mobile* made = new_mob_index();
        made->vnum = vnum;
        made->area = area;
        made->level = level;
        made->class_index = -1;
        link_mob_index(*made);
        return *made;
    }

    Obj& object(int vnum, ItemType type = ITEM_TRASH, int weight = 1) {
        Obj& obj = create_object(&obj_proto(vnum, type, weight), 1);
        obj.weight = weight;
        return obj;
    }

    // A player standing in a room, in the character list like one who entered the game.
    Char& player(Room& where, std::string_view name = "Ada") {
        Char& ch = *new_char(true);
        ch.name = name;
        ch.level = 10;
        ch.parts = Flags<LimbFlag>::from_bits(0x1D1FFF);
        add_to_char_list(ch);
        char_to_room(ch, where);
        return ch;
    }

    Area* area = nullptr;
};
