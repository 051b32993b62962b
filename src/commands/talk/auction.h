// The auction: one lot at a time for the whole game, moved on by the
// auctioneer every few seconds until it is sold or returned.
#pragma once

#include <string_view>

#include "world/records/ref.h"

struct Char;
struct Obj;

// The lot is held by the auction, in nobody's hands and in no room.
extern Ref<Obj> auction_item;
extern Ref<Char> auction_seller;
extern Ref<Char> auction_bidder;  // none before the first bid
extern int auction_bid;           // the current bid, or the reserve
extern int auction_going;         // -1 idle, else the steps since the last lot or bid

void auction_reset();
// One step of the running lot: going once, going twice, sold.
void auction_update();
// Before the world is saved for a stop or a restart: the lot goes back to its seller.
void auction_return_lot();
// A seller or bidder may not leave the game while his lot runs.
[[nodiscard]] bool in_auction(const Char& ch);
[[nodiscard]] bool is_auction_lot(const Obj& obj);

void do_auction(Char& ch, std::string_view argument);
