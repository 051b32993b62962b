// Magic items: potions, scrolls, staves and wands.
#pragma once

#include <string_view>

struct Char;

void do_brew(Char& ch, std::string_view argument);
void do_scribe(Char& ch, std::string_view argument);
