// Holds, vampires, combos and slaying.
#pragma once

#include <string_view>

struct Char;

void do_combo(Char& ch, std::string_view argument);
void do_feed(Char& ch, std::string_view argument);
void do_stake(Char& ch, std::string_view argument);
void do_strangle(Char& ch, std::string_view argument);
void do_slay(Char& ch, std::string_view argument);
