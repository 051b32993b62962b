// A small world for the player commands: an area, rooms joined by exits,
// objects and mobiles made from prototypes on demand, and players with a
// body that sees and walks. Commands are called as the interpreter would.
#pragma once

#include <string>
#include <string_view>

#include "support/game_test.h"
#include "world/records/area.h"
#include "world/records/char.h"
#include "world/records/world.h"
#include "world/rules/carrying.h"
#include "world/rules/instances.h"
#include "world/rules/placement.h"
#include "world/tables/races.h"
#include "world/tables/skills.h"

// Prototypes are made at the first use of a vnum and found again after that, so a test names what
// it needs in one call.
class CommandTest : public GameTest {
  protected:
    using Handler = void (*)(Char&, std::string_view);

    // The base class sets up the game first. The area takes vnums 100 to 199 and is listed before
    // any room is made.
    void SetUp() override {
        GameTest::SetUp();
        assign_gsns();
        area = new_area();
        area->lvnum = 100;
        area->uvnum = 199;
        area_list.push_back(*area);
    }

    Room& place(int vnum, std::string_view name = "A quiet room", Sector sector = SECT_INSIDE) {
        Room& made = room(vnum, name);
        // A room that already belongs to an area keeps it, but the sector is set anew on every
        // call.
        if (!made.area) made.area = area;
        made.sector = sector;
        return made;
    }

    // A door both ways, closed.
    void door(Room& from, int way, Room& to, std::string_view keyword = "door") {
        // Gives the opposite of each direction: 0 and 2, 1 and 3, 4 and 5. A door with way 1 gets
        // its other side at 3.
        static constexpr int back[] = {2, 3, 0, 1, 5, 4};
        for (Exit* side : {&exit(from, way, to), &exit(to, back[way], from)}) {
            side->exit_info = {EX_DOOR, EX_CLOSED};
            side->keyword = keyword;
        }
    }

    // When the vnum is known, the type and name passed in are ignored and the first prototype
    // comes back as it was.
    Object& obj_proto(int vnum, ItemType type, std::string_view name) {
        if (Object* found = get_obj_index(vnum)) return *found;
        Object* made = new_obj_index();
        made->vnum = vnum;
        made->area = area;
        made->item_type = type;
        made->name = name;
        made->short_descr = "a " + std::string(name);
        made->long_descr = "A " + std::string(name) + " lies here.";
        // Linking makes the prototype known to get_obj_index; without it the next call would build
        // a second one.
        link_obj_index(*made);
        return *made;
    }

    Obj& object(int vnum, ItemType type, std::string_view name) {
        return create_object(&obj_proto(vnum, type, name), 1);
    }
    Obj& object_in(Room& where, int vnum, ItemType type, std::string_view name) {
        Obj& obj = object(vnum, type, name);
        obj_to_room(obj, &where);
        return obj;
    }
    Obj& object_on(Char& ch, int vnum, ItemType type, std::string_view name) {
        Obj& obj = object(vnum, type, name);
        obj_to_char(obj, ch);
        return obj;
    }

    // Every call makes a new mobile, but name and level count just for the first one of a vnum. A
    // later call with level 20 still gives the level 5 of the prototype.
    Char& mobile(int vnum, Room& where, std::string_view name = "guard", int level = 5) {
        Mobile* proto = get_mob_index(vnum);
        if (!proto) {
            proto = new_mob_index();
            proto->vnum = vnum;
            proto->area = area;
            proto->level = level;
            proto->class_index = -1;
            proto->name = name;
            proto->short_descr = "the " + std::string(name);
            proto->long_descr = "The " + std::string(name) + " stands here.\n\r";
            proto->parts = humanoid_parts;
            link_mob_index(*proto);
        }
        Char& mob = create_mobile(proto);
        char_to_room(mob, where);
        return mob;
    }

    // The body parts and the level are set after the player has been placed in the room.
    Player& walker(std::string_view name, Room& where) {
        Player& made = player(name, where);
        made.ch.parts = humanoid_parts;
        made.ch.level = 10;
        return made;
    }

    // Runs a command for the player and gives what it was told.
    std::string run(Player& who, Handler handler, std::string_view argument = {}) {
        // Throws away what was sent earlier, so the result holds nothing from before the command.
        who.received();
        handler(who.ch, argument);
        // Output reaches the player with the pulse, so reading it before this would miss the
        // answer.
        pulse();
        return who.received();
    }
    // For text caused by someone else's command or by the game itself; it may hold anything sent
    // since the last read.
    std::string heard(Player& who) {
        pulse();
        return who.received();
    }

    // Set in SetUp, and given to the rooms and prototypes made here.
    Area* area = nullptr;
};
