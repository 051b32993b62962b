// Rooms, the exits between them and the reset commands that fill them.
#pragma once

#include <array>

#include "base/flags.h"
#include "base/list.h"
#include "base/shared_string.h"
#include "world/records/char.h"
#include "world/records/event.h"
#include "world/records/extra_descr.h"
#include "world/records/object.h"
#include "world/records/prog.h"
#include "world/tables/directions.h"
#include "world/tables/flags.h"

struct Area;
struct Room;

// An exit. `to_room` changes only through `set_exit_destination`, which
// keeps the destination's list of entrances.
struct Exit {
    ListLink<Exit> link;           // exit_list
    ListLink<Exit> entrance_link;  // the entrances of its destination
    Room* to_room = nullptr;
    int to_vnum = 0;
    Flags<ExitFlag> exit_info;  // what it is now
    int key = -1;
    SharedString keyword;
    SharedString description;
    Flags<ExitFlag> flags;  // what it is after a reset
    Room* from_room = nullptr;
};

struct Reset {
    ListLink<Reset> link;  // the room's resets, in file order
    char command = 'X';
    int first_arg = 0;
    int second_arg = 0;
};

struct Room {
    ListLink<Room> hash_link;             // its bucket of the vnum hash
    ListLink<Room> area_link;             // the area's rooms, in vnum order
    List<Char, &Char::room_link> people;  // newest first
    ObjContents contents;                 // newest first
    Flags<ProgType> progtypes;            // read with the people by every command
    // Of the people, the mobiles whose prototype has had command programs,
    // and the aggressive and racist mobiles: a room with none answers no
    // command from its people and picks no fight with a plain visitor, and
    // is not walked for it. Kept by char_to_room and char_from_room; a
    // mobile that loses its flag still counts until it leaves.
    int command_mobiles = 0;
    int hostile_mobiles = 0;
    List<Char, &Char::fight_link> fighters;      // this round's, highest initiative first
    List<Exit, &Exit::entrance_link> entrances;  // exits leading here
    // The contents whose prototype has floor programs, in their order.
    List<Obj, &Obj::programmed_link> programmed;

    ExDescList extra_descr;
    Area* area = nullptr;
    std::array<Exit*, direction_count> exits{};
    MudProgList mudprogs;
    MpVarList variables;
    EventList events;
    SharedString name;
    SharedString description;
    int vnum = 0;
    Flags<RoomFlag> flags;
    int light = 0;
    Sector sector = SECT_INSIDE;
    List<Reset, &Reset::link> resets;  // the last is the append point
};

[[nodiscard]] Reset* new_reset();
void free_reset(Reset* reset);

// A new exit is at the head of exit_list.
[[nodiscard]] Exit* new_exit();
// Unlinks it from exit_list, from its destination and from the room that holds it.
void free_exit(Exit* exit);
// Points an exit at a room (or none).
void set_exit_destination(Exit& exit, Room* room);

[[nodiscard]] Room* new_room_index();
// Frees its exits and every exit leading into it, and unlinks it from the
// vnum hash and its area. Nobody may stand in it and nothing may lie there.
void free_room_index(Room* room);
