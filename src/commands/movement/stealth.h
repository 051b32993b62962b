// Stealth and senses.
#pragma once

#include <string_view>

// Declares the hiding, sneaking, sense and visibility commands, which share one signature though
// their definitions ignore the argument.
struct Char;

void do_chameleon_power(Char& ch, std::string_view argument);
void do_heighten_senses(Char& ch, std::string_view argument);
void do_hide(Char& ch, std::string_view argument);
void do_movehidden(Char& ch, std::string_view argument);
void do_sneak(Char& ch, std::string_view argument);
void do_visible(Char& ch, std::string_view argument);
