// Object crafts.
#pragma once

#include <string_view>

// Declares six object craft commands; each takes the acting character and the typed argument and
// reports by messages to players.
struct Char;

void do_carve(Char& ch, std::string_view argument);
void do_modify(Char& ch, std::string_view argument);
void do_sharpen(Char& ch, std::string_view argument);
void do_engrave(Char& ch, std::string_view argument);
void do_lighten(Char& ch, std::string_view argument);
void do_poison_weapon(Char& ch, std::string_view argument);
