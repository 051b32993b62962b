// Holds, vampires, combos and slaying.
#pragma once

#include <string_view>

struct Char;

// A player's special slot while it holds a strangle: the hold tightens.
void strangle_update(Char& ch);
// The one held by a strangling player struggles instead of striking.
void strangle_struggle(Char& ch);

void do_combo(Char& ch, std::string_view argument);
void do_feed(Char& ch, std::string_view argument);
void do_stake(Char& ch, std::string_view argument);
void do_strangle(Char& ch, std::string_view argument);
void do_slay(Char& ch, std::string_view argument);
