// Movement through exits.
#pragma once

#include <string_view>

struct Char;

// One step through exit `door` (0..5) of the character's room, or why not.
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
