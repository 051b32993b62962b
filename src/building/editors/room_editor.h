// The room editor: the room a builder stands in, its exits both ways, its
// extra descriptions and programs, and the resets that load mobiles and
// objects on the spot.
#pragma once

#include <string_view>

struct Char;
struct EditorKind;
struct Room;

extern const EditorKind room_editor;

// The builder's own room, shown whole.
void redit_show(Char& ch, std::string_view argument);
// The same display of any room (the room stat command shows it).
void redit_show_room(Char& ch, Room& room);
// Makes a room at the vnum typed, in an area the builder may build; true
// when it was made.
bool redit_create(Char& ch, std::string_view argument);
