// Wearing and removing.
#pragma once

#include <string_view>

struct Char;

void do_wear(Char& ch, std::string_view argument);
void do_wield(Char& ch, std::string_view argument);
void do_hold(Char& ch, std::string_view argument);
void do_remove(Char& ch, std::string_view argument);
