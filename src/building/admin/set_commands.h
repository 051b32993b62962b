// The set commands: single fields of a live character or object and a
// player's learned skills, changed in memory, and one row of the skill table.
#pragma once

#include <string_view>

struct Char;

void do_mset(Char& ch, std::string_view argument);
void do_slookup(Char& ch, std::string_view argument);
void do_sset(Char& ch, std::string_view argument);
void do_oset(Char& ch, std::string_view argument);
