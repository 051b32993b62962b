// The pose and plane editors.
#pragma once

#include <string_view>

struct Char;

void do_poseset(Char& ch, std::string_view argument);
