// Defences in a fight.
#pragma once

#include <string_view>

struct Char;

void do_quaff(Char& ch, std::string_view argument);
void do_brandish(Char& ch, std::string_view argument);
void do_recite(Char& ch, std::string_view argument);
void do_zap(Char& ch, std::string_view argument);
