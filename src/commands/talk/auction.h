// The auction.
#pragma once

#include <string_view>

struct Char;

void do_auction(Char& ch, std::string_view argument);
