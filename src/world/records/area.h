// An area: a range of vnums read from one file, with its rooms and
// prototypes, its reset timing, its economy and the plane it lies on.
#pragma once

#include "base/flags.h"
#include "base/list.h"
#include "base/shared_string.h"
#include "world/records/event.h"
#include "world/records/mobile.h"
#include "world/records/object.h"
#include "world/records/room.h"
#include "world/tables/flags.h"
#include "world/vnums.h"

struct Plane;
struct Clan;

struct Area {
    ListLink<Area> link;  // the area list, in load order
    // What the area's file holds, each in ascending vnum order.
    List<Room, &Room::area_link> rooms;
    List<Mobile, &Mobile::area_link> mob_protos;
    List<Object, &Object::area_link> obj_protos;

    SharedString name = "New area";
    int recall = vnum::temple;
    int age = 15;  // resets every age*160 .. age*320 pulses
    int players = 0;
    int mobiles = 0;
    SharedString file_name;
    SharedString builders = "None";
    int security = 1;
    int lvnum = 0;
    int uvnum = 0;
    int vnum = 0;
    Flags<AreaFlag> flags{AREA_ADDED};
    int temp = 0;
    int low_level = 0;
    int ave_level = 0;
    int high_level = 0;
    SharedString repop;
    Plane* plane = nullptr;
    Clan* order = nullptr;  // the religious order holding it
    EventList events;
    SharedString description;
    int tokenroom = 0;
    int economy = 0;
};

// A new area lies on the plane "unfinished" and takes the first file name
// "area<n>.are" from the area count on that no area and no file under
// `area_folder` has. It is not on the area list.
[[nodiscard]] Area* new_area(std::string_view area_folder = "area");
void free_area(Area* area);

// The plane a room lies on, through its area; none for no room or no area.
[[nodiscard]] inline Plane* room_plane(const Room* room) {
    return room && room->area ? room->area->plane : nullptr;
}
