// The auction.
#pragma once

#include <string_view>

struct Char;

// Whether the character sells or bids in the running auction.
[[nodiscard]] bool in_auction(const Char& ch);
// One step of the running lot: going once, going twice, sold.
void auction_update();

void do_auction(Char& ch, std::string_view argument);
