// A builder standing in a small area of his own, with every editor command
// granted.
#pragma once

#include <string>
#include <string_view>

#include "support/game_test.h"
#include "world/records/area.h"
#include "world/records/char.h"
#include "world/records/descriptor.h"
#include "world/records/room.h"
#include "world/records/world.h"

class EditorTest : public GameTest {
  protected:
    EditorTest()
        : area(make_area(1, "Test Vale", 100, 199)),
          hall(room_in(area, 100, "A quiet hall")),
          ida(builder()) {}

    Area& make_area(int number, std::string_view name, int lower, int upper) {
        Area& made = *new_area();
        made.vnum = number;
        made.name = name;
        made.lvnum = lower;
        made.uvnum = upper;
        made.file_name = std::string(name.substr(0, 4)) + ".are";
        made.builders = "Ida";
        made.security = 9;
        made.flags.clear_all();
        area_list.push_back(made);
        return made;
    }

    Room& room_in(Area& where, int vnum, std::string_view name) {
        Room& made = *new_room_index();
        made.vnum = vnum;
        made.name = name;
        made.area = &where;
        link_room_index(made);
        return made;
    }

    Player& builder() {
        Player& p = player("Ida", hall);
        p.ch.level = p.ch.trust = 1000;
        p.ch.pcdata->immskill = "sedit hedit poseset pledit scriptsave oedit medit";
        return p;
    }

    [[nodiscard]] std::string state() const { return ida.descriptor().connected->name; }

    Area& area;
    Room& hall;
    Player& ida;
};
