// The spelling checker command of the string editor.
#pragma once

#include <string_view>

struct Char;

void do_ispell(Char& ch, std::string_view argument);
