// Quests.
#pragma once

#include <string_view>

struct Char;

// Does nothing for mobiles or a character outside a room.
void do_quest(Char& ch, std::string_view argument);
