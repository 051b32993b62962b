/*
 * Plays the auction through typed commands with three players, one seller and two bidders, and
 * checks both what they read and where the gold and the lot end up. The auction's state is global:
 * auction_going is -1 when nothing is for sale, and auction_bid and auction_bidder hold the
 * standing offer. Time does not run by itself here, so a test moves the sale on by calling
 * steps(). Four steps after a lot goes up or a bid is taken, the lot is sold, halved in price or
 * given back. The later tests end a sale in other ways: a player leaves or deletes, the prototype
 * goes, or the server stops.
 */
#include "commands/talk/auction.h"

#include <fstream>
#include <iterator>

#include "building/editors/deleting.h"
#include "commands/play_fixture.h"
#include "world/records/char.h"
#include "world/rules/placement.h"
#include "world/rules/save_all.h"
#include "world/storage/password.h"
#include "world/storage/player_files.h"

namespace {

using testing::HasSubstr;
using testing::Not;

class Auction : public Play {
  protected:
    Auction() {
        // The players are member initialisers, so they exist before this body runs.
        for (Player* p : {&ada, &bo, &cy}) p->ch.level = 20;
    }
    // The auction outlives a fixture because its state is global. Without the reset, a lot left
    // over from one test would still be up in the next, pointing at a seller who is gone.
    ~Auction() override { auction_reset(); }
    // The auctioneer's steps, each followed by the output it made.
    void steps(int count) {
        // The updates run back to back and the single pulse after them sends what they wrote, so
        // one received() can hold the lines of several steps.
        for (int i = 0; i < count; ++i) auction_update();
        pulse();
    }
    Room& hall = room(3001, "The Hall");
    Player& ada = player("Ada", hall);
    Player& bo = player("Bo", hall);
    Player& cy = player("Cy", hall);
};

TEST_F(Auction, RefusedLots) {
    // The coins are carried, so their refusal comes from the item type and not from the search
    // that fails for the sword.
    give(ada.ch, "coins", "some coins", ITEM_MONEY);
    EXPECT_THAT(ada.types("auction"), HasSubstr("There is currently no item for auction."));
    EXPECT_THAT(ada.types("auction sword"), HasSubstr("You can't auction something you don't have."));
    EXPECT_THAT(ada.types("auction coins"), HasSubstr("You can't auction moneys."));
}

TEST_F(Auction, BiddingSellsTheLotToTheHighestBidder) {
    Obj& sword = give(ada.ch, "sword", "a long sword");
    bo.ch.gold = 1000;
    cy.ch.gold = 5000;
    EXPECT_THAT(ada.types("auction sword 500"),
                HasSubstr("AUCTION: Ada puts a long sword up for sale, with a reserve of 500."));
    EXPECT_THAT(bo.received(),
                HasSubstr("AUCTION: Ada puts a long sword up for sale, with a reserve of 500."));
    // While it is up for sale the lot is carried by nobody, so the seller cannot drop, wear or
    // sell it meanwhile.
    EXPECT_EQ(sword.carried_by, nullptr);

    struct Case {
        Player* who;
        std::string line;
        std::string told;
    };
    // The order matters, since each bid is judged against the state the earlier ones left. The
    // reserve of 500 makes 600 the lowest bid, so 599 fails and 600 passes. Bo has 1000 gold, so
    // 2000 is beyond him; 3b is read as a number, unlike "lots", and is beyond him too. After his
    // 600 he may not raise himself, and Cy's 1.2k counts as 1200.
    const Case bids[] = {
        {&bo, "auction bid lots", "Try bidding a number next time, eh?"},
        {&bo, "auction bid 599", "You must bid at least 100 over the current bid."},
        {&bo, "auction bid 2000", "You don't have enough gold for that bid."},
        {&bo, "auction bid 3b", "You don't have enough gold for that bid."},
        {&ada, "auction bid 0", "You must bid at least 100 over the current bid."},
        {&bo, "auction bid 600", "AUCTION: Bo bids 600 on a long sword."},
        {&bo, "auction bid 1k", "Don't worry, you allready have the bid."},
        {&cy, "auction sword", "Sorry, you can't auction yet."},
        {&cy, "auction bid 1.2k", "AUCTION: Cy bids 1200 on a long sword."},
    };
    for (const Case& c : bids) EXPECT_THAT(c.who->types(c.line), HasSubstr(c.told)) << c.line;
    const std::string shown = bo.types("auction");
    EXPECT_THAT(shown, HasSubstr("Name: a long sword \n\rLevel:   1\n\rItem put up by Ada.\n\r"));
    EXPECT_THAT(shown, HasSubstr("The current bid is 1200 gold from Cy.\n\r"));

    // Three steps bring the second call and the fourth sells. Gold moves at the sale: Cy goes from
    // 5000 to 3800 and Ada receives the whole 1200.
    steps(3);
    EXPECT_THAT(bo.received(), HasSubstr("AUCTION: a long sword going twice."));
    steps(1);
    EXPECT_THAT(bo.received(), HasSubstr("AUCTION: a long sword sold to Cy for 1200 gold."));
    EXPECT_THAT(cy.received(), HasSubstr("The auctioneer appears before you and hands you a long sword."));
    EXPECT_EQ(sword.carried_by, &cy.ch);
    EXPECT_EQ(cy.ch.gold, 3800);
    EXPECT_EQ(ada.ch.gold, 1200);
    EXPECT_EQ(auction_going, -1);
}

// A reserve near the largest sum still asks a hundred more, never a wrapped
// sum that any bid (a negative one too) would beat.
TEST_F(Auction, TheHundredMoreIsCountedWide) {
    give(ada.ch, "crown", "a crown");
    bo.ch.gold = 1000;
    // 2147483600 + 100 is 2147483700, which is 53 more than a 32-bit int can hold. Wrapped, it
    // would be -2147483596, and even -5 would beat that. Bo can afford 900, so his refusal comes
    // from the minimum and not from his purse.
    ada.types("auction crown 2147483600");
    for (const char* bid : {"auction bid -5", "auction bid 900"})
        EXPECT_THAT(bo.types(bid), HasSubstr("You must bid at least 100 over the current bid.")) << bid;
    EXPECT_EQ(auction_bidder.get(), nullptr);
    EXPECT_EQ(auction_bid, 2147483600);
}

TEST_F(Auction, ABidThatCannotBeMetIsHalvedAndUnsoldLotsGoBack) {
    Obj& ring = give(ada.ch, "ring", "a ring");
    bo.ch.gold = 300;
    ada.types("auction ring");
    bo.types("auction bid 200");
    // The gold is not set aside when the bid is made, so a bidder can be poor by the time of the
    // sale.
    bo.ch.gold = 0;
    // On the fourth step the sale fails: the price drops from 200 to 100, the bidder is cleared
    // and the count starts again at 0. That is a live lot without a bid, unlike -1. Four more
    // steps without a new bid send the ring home.
    steps(4);
    EXPECT_THAT(cy.received(), HasSubstr("The bid is now halved to 100."));
    EXPECT_EQ(auction_bidder.get(), nullptr);
    EXPECT_EQ(auction_going, 0);
    steps(4);
    EXPECT_THAT(cy.received(), HasSubstr("No bids for a ring, item will be returned to owner."));
    EXPECT_EQ(ring.carried_by, &ada.ch);
}

TEST_F(Auction, ASellerOrBidderWhoLeavesTheWorld) {
    Obj& ring = give(ada.ch, "ring", "a ring");
    bo.ch.gold = 300;
    ada.types("auction ring");
    bo.types("auction bid 200");
    EXPECT_TRUE(in_auction(bo.ch));
    // Extracting the bidder must clear auction_bidder at once, before another step could sell to
    // someone who is gone. The lot itself stays up until auction_return_lot() hands it back, which
    // lets Ada offer the same ring again below.
    extract_char(bo.ch, true);
    EXPECT_EQ(auction_bidder.get(), nullptr);
    auction_return_lot();
    EXPECT_EQ(ring.carried_by, &ada.ch);

    ada.types("auction ring");
    // With the seller gone there is nobody to return the ring to, so the next step ends the
    // auction and destroys it.
    extract_char(ada.ch, true);
    steps(1);
    EXPECT_EQ(auction_going, -1);
    EXPECT_TRUE(ring.deleted);
    EXPECT_THAT(cy.types("auction"), HasSubstr("There is currently no item for auction."));
}

// A builder who deletes the lot's prototype destroys the lot, and the auction is over.
TEST_F(Auction, ALotWhosePrototypeIsDeletedEnds) {
    Obj& ring = give(ada.ch, "ring", "a ring");
    ada.types("auction ring");
    delete_obj_index(*ring.obj_index);
    EXPECT_TRUE(ring.deleted);
    // The ring is already marked deleted here, and the step is what notices it and closes the
    // sale.
    steps(1);
    EXPECT_EQ(auction_going, -1);
    EXPECT_THAT(cy.types("auction"), HasSubstr("There is currently no item for auction."));
}

// Deleting is not quitting: the auction holds nobody, and lets go of those who leave.
TEST_F(Auction, ASellerOrBidderMayDelete) {
    Obj& ring = give(ada.ch, "ring", "a ring");
    bo.ch.gold = 300;
    // The delete command asks for the password, so both players need a stored hash. It is made
    // from the password together with the character's name, hence one hash for each.
    for (Player* p : {&ada, &bo}) p->ch.pcdata->password = password_hash("tulip", p->ch.name);
    ada.types("auction ring");
    bo.types("auction bid 200");
    EXPECT_THAT(bo.types("delete tulip"), HasSubstr("PISS OFF!!!"));
    EXPECT_TRUE(bo.ch.deleted);
    // Bo's bid of 200 went with him, so the fourth step finds no bids and returns the ring instead
    // of halving the price.
    steps(4);
    EXPECT_THAT(cy.received(), HasSubstr("No bids for a ring, item will be returned to owner."));
    EXPECT_EQ(ring.carried_by, &ada.ch);

    ada.types("auction ring");
    EXPECT_THAT(ada.types("delete tulip"), HasSubstr("PISS OFF!!!"));
    steps(1);
    EXPECT_EQ(auction_going, -1);
    EXPECT_TRUE(ring.deleted);
}

// However the server stops, the lot goes home before its seller is saved.
TEST_F(Auction, AStopReturnsTheLotToItsSeller) {
    Obj& ring = give(ada.ch, "ring", "a ring");
    ada.types("auction ring");
    // This makes sure the ring is off Ada before the stop. Finding it in her file afterwards then
    // proves that it came back before she was written.
    ASSERT_EQ(ring.carried_by, nullptr);
    save_all_and_quit();
    EXPECT_EQ(auction_going, -1);
    std::ifstream file(player_file_path("Ada"));
    const std::string saved{std::istreambuf_iterator<char>(file), {}};
    EXPECT_THAT(saved, HasSubstr("a ring"));
}

}  // namespace
