// Throwing, charging, pushing, dragging and snares.
#pragma once

#include <string_view>

struct Char;

void do_charge(Char& ch, std::string_view argument);
void do_throw(Char& ch, std::string_view argument);
void do_drag(Char& ch, std::string_view argument);
void do_push(Char& ch, std::string_view argument);
void do_snare(Char& ch, std::string_view argument);
void do_untangle(Char& ch, std::string_view argument);
