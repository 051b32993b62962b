// A small world for the editors' tests: areas with vnum ranges, rooms and
// prototypes inside them, and immortal builders with the editors granted;
// then the two standing scenes most editor tests start from.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "support/game_test.h"
#include "world/records/area.h"
#include "world/records/char.h"
#include "world/records/descriptor.h"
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

    // A reset at the end of the room's list, as an area file would give it.
    Reset& reset(Room& where, char command, int first, int second = 0) {
        Reset& made = *new_reset();
        made.command = command;
        made.first_arg = first;
        made.second_arg = second;
        where.resets.push_back(made);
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

    // What the command sent, called directly.
    std::string told(Player& who, bool (*command)(Char&, std::string_view), std::string_view argument) {
        (void)command(who.ch, argument);
        pulse();
        return who.received();
    }
};

// A builder standing in a small area of his own, with the editors of texts
// granted.
class EditorTest : public Building {
  protected:
    EditorTest()
        : area(make_area(1, "Test Vale", 100, 199)),
          hall(room_in(area, 100, "A quiet hall")),
          ida(builder()) {}

    // An area whose only named builder is Ida.
    Area& make_area(int number, std::string_view name, int lower, int upper) {
        Area& made = Building::area(name, lower, upper);
        made.vnum = number;
        made.file_name = std::string(name.substr(0, 4)) + ".are";
        made.builders = "Ida";
        made.security = 9;
        return made;
    }

    Player& builder() {
        Player& p = Building::builder("Ida", hall, 0);
        p.ch.pcdata->immskill = "sedit hedit poseset pledit scriptsave oedit medit";
        return p;
    }

    [[nodiscard]] std::string state() const { return ida.descriptor().connected->name; }

    Area& area;
    Room& hall;
    Player& ida;
};

// The hills and their first room, for the tests of the prototype editors.
class PrototypeEditing : public Building {
  protected:
    PrototypeEditing()
        : hills(area("The Copper Hills", 100, 199)), hall(&room_in(hills, 100, "A copper hall")) {
        hills.security = 5;
    }

    // A builder of the hills; unpaged, so that a whole display arrives at once.
    Player& builder(std::string_view name = "Bea") {
        Player& p = Building::builder(name, *hall, 5, 900);
        p.ch.pcdata->immskill = "oedit medit";
        p.ch.pcdata->page = -1;
        return p;
    }

    // A line typed for a number field: what the builder is told, and what
    // the field holds afterwards.
    template <typename Proto>
    struct TypedNumber {
        const char* line;
        const char* told;
        int Proto::*member;
        int stored;
    };

    // Types the lines in turn, checking each answer and field.
    template <typename Proto, std::size_t N>
    static void expect_numbers(Player& who, const Proto& proto, const TypedNumber<Proto> (&lines)[N]) {
        for (const TypedNumber<Proto>& typed : lines) {
            EXPECT_THAT(who.types(typed.line), ::testing::HasSubstr(typed.told)) << typed.line;
            EXPECT_EQ(proto.*typed.member, typed.stored) << typed.line;
        }
    }

    Area& hills;
    Room* hall = nullptr;
};
