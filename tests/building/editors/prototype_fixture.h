// A builder in an area of his own, for the tests of the prototype editors.
#pragma once

#include <string>
#include <string_view>

#include "support/game_test.h"
#include "world/records/area.h"
#include "world/records/char.h"
#include "world/records/descriptor.h"
#include "world/records/room.h"
#include "world/records/world.h"

class PrototypeEditing : public GameTest {
  protected:
    PrototypeEditing() {
        hills.name = "The Copper Hills";
        hills.lvnum = 100;
        hills.uvnum = 199;
        hills.security = 5;
        area_list.push_back(hills);
        hall = &room_in(hills, 100, "A copper hall");
    }

    Room& room_in(Area& area, int vnum, std::string_view name) {
        Room& made = *new_room_index();
        made.vnum = vnum;
        made.name = name;
        made.area = &area;
        link_room_index(made);
        return made;
    }

    // A builder of the hills; unpaged, so that a whole display arrives at once.
    Player& builder(std::string_view name = "Bea") {
        Player& p = player(name, *hall);
        p.ch.level = p.ch.trust = 900;
        p.ch.pcdata->immskill = "oedit medit";
        p.ch.pcdata->security = 5;
        p.ch.pcdata->page = -1;
        return p;
    }

    // What the command sent, called directly.
    std::string told(Player& who, bool (*command)(Char&, std::string_view), std::string_view argument) {
        (void)command(who.ch, argument);
        pulse();
        return who.received();
    }

    Area& hills = *new_area();
    Room* hall = nullptr;
};
