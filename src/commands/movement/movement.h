// Movement through exits: the one way any character steps from a room into
// its neighbour, the direction commands, arrival and departure texts, and
// stepping through portals.
#pragma once

#include <string_view>

struct Char;

// One step through exit `door` (0..5) of the character's room, or the reason
// it cannot go. Programs fired on the way may move, kill or extract the
// mover: a caller compares `in_room` and tests `deleted` afterwards.
void do_move(Char& ch, int door);

void do_north(Char& ch, std::string_view argument);
void do_east(Char& ch, std::string_view argument);
void do_south(Char& ch, std::string_view argument);
void do_west(Char& ch, std::string_view argument);
void do_up(Char& ch, std::string_view argument);
void do_down(Char& ch, std::string_view argument);
void do_setmin(Char& ch, std::string_view argument);
void do_setmout(Char& ch, std::string_view argument);
void do_enter(Char& ch, std::string_view argument);
