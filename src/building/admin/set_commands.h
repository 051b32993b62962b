// The set commands.
#pragma once

#include <string_view>

struct Char;

void do_mset(Char& ch, std::string_view argument);
void do_slookup(Char& ch, std::string_view argument);
void do_sset(Char& ch, std::string_view argument);
void do_oset(Char& ch, std::string_view argument);
