// A small world for the editors' tests: areas with vnum ranges, rooms and
// prototypes inside them, and immortal builders with the editors granted.
#pragma once

#include <string>
#include <string_view>

#include "support/game_test.h"
#include "world/records/area.h"
#include "world/records/char.h"
#include "world/records/mobile.h"
#include "world/records/object.h"
#include "world/records/room.h"
#include "world/records/world.h"

class Building : public GameTest {
  protected:
    Area& area(std::string_view name, int lvnum, int uvnum) {
        Area* made = new_area();
        made->vnum = static_cast<int>(area_list.size()) + 1;
        made->name = name;
        made->lvnum = lvnum;
        made->uvnum = uvnum;
        made->flags.clear_all();
        area_list.push_back(*made);
        return *made;
    }

    Room& room_in(Area& where, int vnum, std::string_view name = "A bare cell") {
        Room& made = *new_room_index();
        made.vnum = vnum;
        made.name = name;
        made.area = &where;
        link_room_index(made);
        return made;
    }

    Mobile& mob_proto(Area& where, int vnum, std::string_view name) {
        Mobile& made = *new_mob_index();
        made.vnum = vnum;
        made.name = name;
        made.short_descr = std::string("the ") + std::string(name);
        made.level = 10;
        made.area = &where;
        link_mob_index(made);
        return made;
    }

    Object& obj_proto(Area& where, int vnum, std::string_view name, ItemType type = ITEM_TRASH) {
        Object& made = *new_obj_index();
        made.vnum = vnum;
        made.name = name;
        made.short_descr = std::string("a ") + std::string(name);
        made.item_type = type;
        made.wear_flags.set(WEAR_TAKE);
        made.area = &where;
        link_obj_index(made);
        return made;
    }

    // An immortal whose security passes areas of security up to `security`.
    Player& builder(std::string_view name, Room& where, int security = 5, int trust = 1000) {
        Player& p = player(name, where);
        p.ch.level = p.ch.trust = trust;
        p.ch.pcdata->immskill = "aedit redit resets alist exlist goto";
        p.ch.pcdata->security = security;
        return p;
    }
};
