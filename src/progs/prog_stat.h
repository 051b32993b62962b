// Commands that show the programs of a record.
#pragma once

#include <string_view>

struct Char;

void do_mpstat(Char& ch, std::string_view argument);
void do_opstat(Char& ch, std::string_view argument);
void do_rpstat(Char& ch, std::string_view argument);
