// Looking at rooms, characters and objects.
#pragma once

#include <string_view>

struct Char;

void do_exits(Char& ch, std::string_view argument);
void do_look(Char& ch, std::string_view argument);
void do_examine(Char& ch, std::string_view argument);
void do_read(Char& ch, std::string_view argument);
