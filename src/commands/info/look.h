// Looking at rooms, characters and objects.
#pragma once

#include <string_view>

#include "world/records/char.h"

// A list of objects as the viewer sees it, sent as one text.
void show_obj_list(const ObjContents& list, Char& viewer, bool short_form, bool say_nothing);
// The lines of everyone in the room's list but the viewer.
void show_room_chars(const List<Char, &Char::room_link>& people, Char& viewer);

void do_exits(Char& ch, std::string_view argument);
void do_look(Char& ch, std::string_view argument);
void do_examine(Char& ch, std::string_view argument);
void do_read(Char& ch, std::string_view argument);
