/*
 * Runs one auction lot at a time through five shared globals, with auction_going telling whether a
 * lot is open and how far its countdown has come. do_auction is the player's way in and shows the
 * lot, takes a bid or puts up something new; auction_update is the clock that ends in a sale or a
 * return. Both first drop a lot whose object or seller is gone, since the helpers dereference the
 * references unchecked. Ending a lot means copying out what is still needed, resetting the state
 * and then handing over the object.
 */
#include "commands/talk/auction.h"

#include <climits>
#include <string>

#include "base/arith.h"
#include "base/format.h"
#include "base/text.h"
#include "commands/talk/channels.h"
#include "commands/talk/wiznet.h"
#include "world/output/act.h"
#include "world/output/send.h"
#include "world/records/char.h"
#include "world/records/object.h"
#include "world/rules/carrying.h"
#include "world/rules/finders.h"
#include "world/rules/lookups.h"
#include "world/rules/placement.h"
#include "world/tables/flag_lookup.h"

Ref<Obj> auction_item;
Ref<Char> auction_seller;
Ref<Char> auction_bidder;
int auction_bid = 0;
int auction_going = -1;

namespace {

// The text must not be empty, because send_on_channel takes an empty text from a character as a
// request to toggle the channel.
void announce(Char& speaker, std::string_view text) {
    send_on_channel(&speaker, text, CHAN_AUCTION, "auction");
}

// A lot whose object was destroyed, or whose seller left the world (the
// object goes with him), is over.
bool lot_is_gone() {
    if (auction_going < 0) return false;
    if (auction_item && auction_seller) return false;
    // With only the seller gone the object still exists but lies in no inventory or room, so it is
    // destroyed before the last reference here is dropped.
    if (auction_item) extract_obj(*auction_item);
    auction_reset();
    return true;
}

bool unsellable(const Obj& obj) {
    switch (obj.item_type) {
        case ITEM_TREASURE:
        case ITEM_TRASH:
        case ITEM_KEY:
        case ITEM_FOOD:
        case ITEM_MONEY:
        case ITEM_NPC_CORPSE:
        case ITEM_PC_CORPSE: return true;
        default: return false;
    }
}

void show_lot(Char& ch) {
    const Obj& obj = *auction_item;
    std::string shown = "The item currently up for auction is:\n\r";
    shown += format("Name: %s \n\rLevel: %3d\n\r", obj.short_descr, obj.level);
    shown += format("Item put up by %s.\n\r", shown_name(ch, *auction_seller));
    if (auction_bidder)
        shown += format("The current bid is %d gold from %s.\n\r", auction_bid, auction_bidder->name);
    else
        shown += format("The reserve is %d gold.\n\r", auction_bid);
    send_to_char(shown, ch);
}

void place_bid(Char& ch, std::string_view rest) {
    const std::string word = Args{rest}.word();
    if (!is_number_suffixed(word)) return send_to_char("Try bidding a number next time, eh?\n\r", ch);
    const long long amount = parse_big_amount(word).value_or(-1);
    if (amount > ch.gold) return send_to_char("You don't have enough gold for that bid.\n\r", ch);
    // The first bid also has to beat the reserve by 100: with a reserve of 500, 599 is refused and
    // 600 accepted. The sum is made in long long so that it cannot overflow, and a number that
    // failed to parse is -1 and ends here too.
    if (amount < static_cast<long long>(auction_bid) + 100)
        return send_to_char("You must bid at least 100 over the current bid.\n\r", ch);
    if (&ch == auction_seller.get()) return send_to_char("You can't bid on your own item.\n\r", ch);
    if (&ch == auction_bidder.get()) return send_to_char("Don't worry, you allready have the bid.\n\r", ch);
    // No gold is taken yet; sell_lot checks the purse again at the end. Putting the countdown back
    // to 0 gives a full run of steps after each bid.
    auction_bidder = &ch;
    auction_bid = static_cast<int>(amount);
    auction_going = 0;
    announce(ch, format("%s bids %d on %s.", ch.name, auction_bid, auction_item->short_descr));
}

void put_up(Char& ch, std::string_view argument) {
    Args args{argument};
    const std::string name = args.word();
    Obj* obj = get_obj_carry(ch, name);
    if (!obj) return send_to_char("You can't auction something you don't have.\n\r", ch);
    if (obj->worn()) return send_to_char("I would suggest removing it first.\n\r", ch);
    if (!can_drop_obj(ch, *obj)) return send_to_char("You can't let go of it!\n\r", ch);
    if (unsellable(*obj))
        return ch_printf(ch, "You can't auction %ss.\n\r", flag_string(item_type_table, obj->item_type));

    // A missing number means no reserve, and so does one that fails to parse; saturate brings a
    // large one into the range of int.
    const std::string word = Args{args.rest()}.word();
    const long long typed = is_number_suffixed(word) ? parse_big_amount(word).value_or(-1) : 0;
    const int reserve = typed < 0 ? 0 : saturate(typed);
    // From here until the lot ends the object is in no inventory, so each way of ending it has to
    // place the object or extract it.
    obj_from_char(*obj);
    auction_item = obj;
    auction_seller = &ch;
    auction_bidder = nullptr;
    auction_going = 0;
    auction_bid = reserve;
    if (reserve > 0)
        announce(ch,
                 format("%s puts %s up for sale, with a reserve of %d.", ch.name, obj->short_descr, reserve));
    else
        announce(ch, format("%s puts %s up for sale.", ch.name, obj->short_descr));
}

void sell_lot() {
    Char& seller = *auction_seller;
    Char& bidder = *auction_bidder;
    Obj& obj = *auction_item;
    // The bidder may have spent the gold since bidding. The lot then goes on without a bidder at
    // half the price: 501 becomes 250, and the next bid must be at least 350.
    if (bidder.gold < auction_bid) {
        announce(seller, "Current bid can't be met, the auction will continue.");
        auction_bid /= 2;
        auction_bidder = nullptr;
        auction_going = 0;
        announce(seller, format("The bid is now halved to %d.", auction_bid));
        return;
    }
    announce(seller, format("%s sold to %s for %d gold.", obj.short_descr, bidder.name, auction_bid));
    if (bidder.in_room) {
        act("The auctioneer appears before you and hands you $p.", bidder, &obj, {}, TO_CHAR);
        act("The auctioner appears before $n and hands $m $p.", bidder, &obj, {}, TO_ROOM);
    }
    bidder.gold -= auction_bid;
    seller.gold = add_sat(seller.gold, auction_bid);
    // The local references outlast the reset, which comes first so that is_auction_lot no longer
    // holds for the object when the bidder receives it.
    auction_reset();
    obj_to_char(obj, bidder);
}

}  // namespace

// Only forgets the lot: the object is neither moved nor destroyed, so a caller must take hold of
// it first.
void auction_reset() {
    auction_item = nullptr;
    auction_seller = nullptr;
    auction_bidder = nullptr;
    auction_going = -1;
    auction_bid = 0;
}

bool in_auction(const Char& ch) {
    return auction_going >= 0 && (&ch == auction_seller.get() || &ch == auction_bidder.get());
}

bool is_auction_lot(const Obj& obj) { return auction_going >= 0 && &obj == auction_item.get(); }

void auction_return_lot() {
    if (auction_going < 0 || lot_is_gone()) return;
    Obj& obj = *auction_item;
    Char& seller = *auction_seller;
    auction_reset();
    obj_to_char(obj, seller);
}

void auction_update() {
    if (auction_going < 0 || lot_is_gone()) return;
    // The raised value is stored before the step runs, so that sell_lot can put it back to 0 for
    // another round. Without bids a lot takes four updates: steps 0, 1 and 2 only send messages,
    // and step 3 ends it.
    const int step = auction_going++;
    Obj& obj = *auction_item;
    Char& seller = *auction_seller;
    switch (step) {
        case 0: return wiznet_send(&seller, CHAN_TICKS, 0, "Auction tick (going zero).");
        case 1: return announce(seller, format("%s going once.", obj.short_descr));
        case 2: return announce(seller, format("%s going twice.", obj.short_descr));
        default:
            if (auction_bidder) return sell_lot();
            announce(seller, format("No bids for %s, item will be returned to owner.", obj.short_descr));
            auction_reset();
            obj_to_char(obj, seller);
    }
}

void do_auction(Char& ch, std::string_view argument) {
    if (ch.is_npc()) return send_to_char("No way!\n\r", ch);
    // Has to run before the state is read below, or a dead lot would count as running and be
    // dereferenced.
    lot_is_gone();
    Args args{argument};
    const std::string word = args.word();
    const bool running = auction_going >= 0;
    if (word.empty()) {
        if (running) return show_lot(ch);
        send_to_char("There is currently no item for auction.\n\r", ch);
        return send_to_char("You can auction your own item now.\n\r", ch);
    }
    if (running) {
        if (word == "bid" || word == "bet") return place_bid(ch, args.rest());
        return send_to_char("Sorry, you can't auction yet.\n\r", ch);
    }
    // Gets the whole argument, since the word already read is the object's name. Being reached
    // only when idle keeps a running lot from being overwritten.
    put_up(ch, argument);
}
