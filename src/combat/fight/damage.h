// Damage.
#pragma once

#include <string_view>

struct Char;

void do_flee(Char& ch, std::string_view argument);
