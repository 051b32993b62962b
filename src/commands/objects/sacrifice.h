// Sacrifice, study, steal and juggle.
#pragma once

#include <string_view>

struct Char;

void do_juggle(Char& ch, std::string_view argument);
void do_sacrifice(Char& ch, std::string_view argument);
void do_steal(Char& ch, std::string_view argument);
void do_study(Char& ch, std::string_view argument);
