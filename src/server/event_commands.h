// Immortal commands that list the pending events of a record.
#pragma once

#include <string_view>

struct Char;

void do_aestat(Char& ch, std::string_view argument);
void do_mestat(Char& ch, std::string_view argument);
void do_oestat(Char& ch, std::string_view argument);
void do_pestat(Char& ch, std::string_view argument);
void do_restat(Char& ch, std::string_view argument);
