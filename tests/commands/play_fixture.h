// A rig whose world is ready before the test's own members are made, so a
// fixture can hold its rooms and players as members, and a maker of objects.
#pragma once

#include <string_view>

#include "support/game_test.h"
#include "world/records/char.h"
#include "world/records/mobile.h"
#include "world/records/object.h"
#include "world/rules/carrying.h"
#include "world/rules/instances.h"
#include "world/rules/placement.h"

class Play : public GameTest {
  protected:
    Play() { GameTest::SetUp(); }
    void SetUp() override {}

    // An object of a prototype of its own, carried by the holder.
    Obj& give(Char& holder, std::string_view names, std::string_view short_descr,
              ItemType type = ITEM_WEAPON) {
        Object* proto = new_obj_index();
        proto->name = names;
        proto->short_descr = short_descr;
        proto->item_type = type;
        proto->weight = 1;
        Obj& obj = create_object(proto, 1);
        obj_to_char(obj, holder);
        return obj;
    }

    // A mobile of a prototype of its own, of exactly that level.
    Char& mobile(std::string_view names, Room& where, ActFlag kind, int level) {
        Mobile* proto = new_mob_index();
        proto->name = names;
        proto->short_descr = names;
        proto->act.set(kind);
        proto->level = level;
        Char& mob = create_mobile(proto);
        mob.level = level;
        char_to_room(mob, where);
        return mob;
    }
};
