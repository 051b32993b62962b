// Trade between players.
#pragma once

#include <string_view>

struct Char;

void do_trade(Char& ch, std::string_view argument);
