// A rig whose world is ready before the test's own members are made, so a
// fixture can hold its rooms and players as members, and a maker of objects.
#pragma once

#include <string_view>

#include "support/game_test.h"
#include "world/records/object.h"
#include "world/rules/carrying.h"
#include "world/rules/instances.h"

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
};
