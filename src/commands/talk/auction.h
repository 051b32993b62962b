// The auction.
#pragma once

#include <string_view>

struct Char;

// One step of the running lot: going once, going twice, sold.
void auction_update();

void do_auction(Char& ch, std::string_view argument);
