// Practice and skill lists.
#pragma once

#include <string_view>

struct Char;

void do_slist(Char& ch, std::string_view argument);
void do_spells(Char& ch, std::string_view argument);
void do_practice(Char& ch, std::string_view argument);
