// Services bought from mobiles and changes of a character.
#pragma once

#include <string_view>

struct Char;

void do_setname(Char& ch, std::string_view argument);
void do_become(Char& ch, std::string_view argument);
void do_bounty(Char& ch, std::string_view argument);
void do_heal(Char& ch, std::string_view argument);
void do_hire(Char& ch, std::string_view argument);
void do_multiclas(Char& ch, std::string_view argument);
void do_multiclass(Char& ch, std::string_view argument);
