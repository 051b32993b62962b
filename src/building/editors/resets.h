// Editing the resets of a room, and the area lists.
#pragma once

#include <string_view>

struct Char;
struct Reset;
struct Room;

void do_alist(Char& ch, std::string_view argument);
void do_exlist(Char& ch, std::string_view argument);
void do_resets(Char& ch, std::string_view argument);

// Puts the reset into the room's list so that it becomes number `position`
// (counted from 1); a position of 0 or less, or past the end, appends it.
void add_reset(Room& room, Reset& reset, int position);
