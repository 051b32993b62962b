// Notes and boards.
#pragma once

#include <string_view>

struct Char;

void do_board(Char& ch, std::string_view argument);
void do_note(Char& ch, std::string_view argument);
