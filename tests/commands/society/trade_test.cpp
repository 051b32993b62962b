/*
 * Runs trades between two players while a third watches, from the offer through joining, adding,
 * locking and agreeing to the exchange. Each side has its own trade record, and the two point at
 * each other as partners. Objects on offer stay with their owner until the deal closes, while gold
 * is set aside and must come back if it fails. Both sides have to lock before either can agree,
 * and the second agreement settles everything at once. The later tests break a trade at different
 * points and check that both records and purses end up right.
 */
#include "commands/society/trade.h"

#include "commands/play_fixture.h"
#include "world/records/char.h"
#include "world/records/trade.h"
#include "world/rules/equipment.h"
#include "world/rules/placement.h"

namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

class Trading : public Play {
  protected:
    Room& hall = room(3001, "The Hall");
    Player& ada = player("Ada", hall);
    Player& bo = player("Bo", hall);
    // Cy is the bystander who hears the announcements and tries to join where he is not wanted.
    Player& cy = player("Cy", hall);

    // Both joined, each with something on offer.
    void open_between_ada_and_bo() {
        ada.types("trade offer bo");
        bo.types("trade join ada");
    }
};

TEST_F(Trading, AReservedOfferIsJoinedOnlyByItsPlayer) {
    EXPECT_THAT(ada.types("trade"), HasSubstr("Type HELP TRADE"));
    EXPECT_THAT(bo.types("trade join ada"), HasSubstr("They have not offered to trade."));
    EXPECT_THAT(ada.types("trade offer bo"), HasSubstr("You open an offer for a trade session with Bo."));
    EXPECT_THAT(cy.received(), HasSubstr("Ada opens an offer for a trade session with Bo."));
    EXPECT_THAT(cy.types("trade join ada"), HasSubstr("Ada has restricted the trade so you can't join."));
    EXPECT_THAT(bo.types("trade join nobody"), HasSubstr("That person is not here."));
    EXPECT_THAT(bo.types("trade join ada"), HasSubstr("You join a trade session with Ada."));
    // Joining makes the link run both ways: Ada's partner is Bo's own record.
    EXPECT_EQ(bo.ch.pcdata->trade, ada.ch.pcdata->trade->partner);
    // The cost of opening is checked on the five pools together, so it does not matter which of
    // them paid.
    EXPECT_EQ(ada.ch.mana[0] + ada.ch.mana[1] + ada.ch.mana[2] + ada.ch.mana[3] + ada.ch.mana[4], 398);

    // Five pools of 10 are too little for a new offer, yet withdrawing still works.
    ada.ch.mana = {10, 10, 10, 10, 10};
    EXPECT_THAT(ada.types("trade withdraw"), HasSubstr("You withdraw from the trade."));
    EXPECT_THAT(bo.received(), HasSubstr("Ada withdraws from the trade."));
    // One side withdrawing removes the other side's record as well.
    EXPECT_EQ(bo.ch.pcdata->trade, nullptr);
    EXPECT_THAT(ada.types("trade offer"), HasSubstr("You need some more mana in order to initiate a trade."));
}

// No name reserves the offer for nobody: whoever is first in the room is not meant.
TEST_F(Trading, AnOfferWithoutANameIsOpenToAll) {
    EXPECT_THAT(ada.types("trade offer"),
                AllOf(HasSubstr("You open an offer for a trade session."), Not(HasSubstr(" with "))));
    ASSERT_NE(ada.ch.pcdata->trade, nullptr);
    // An offer open to all is one whose partner is null.
    EXPECT_EQ(ada.ch.pcdata->trade->partner, nullptr);
}

TEST_F(Trading, OffersLocksAndTheClosedDeal) {
    Obj& sword = give(ada.ch, "sword", "a sword");
    Obj& ring = give(bo.ch, "ring", "a ring");
    ada.ch.gold = 100;
    open_between_ada_and_bo();
    struct Case {
        Player* who;
        std::string line;
        std::string told;
    };
    // The steps run in order, each on what the one before left. Of Ada's 100 gold, 60 go on offer
    // and 10 come back, which leaves 50 on each side; 500 is more than she has, and 61 more than
    // she offered. Bo's lock alone already stops Ada from removing her sword, so one lock freezes
    // both sides.
    const Case steps[] = {
        {&ada, "trade add", "You can't find that item."},
        {&ada, "trade add sword", "You add a sword to the trade."},
        {&ada, "trade add sword", "That item is already in the trade."},
        {&ada, "trade remove", "You can't find that item."},
        {&ada, "trade add 500", "You have insufficient funds for that."},
        {&ada, "trade add 60", "You add 60 gold to your trade."},
        {&ada, "trade remove 61", "You cannot remove that amount!"},
        {&ada, "trade remove 10", "You remove 10 gold from your trade."},
        {&bo, "trade a ring", "You add a ring to the trade."},
        {&bo, "trade agree", "Both parties must lock the trade first."},
        {&bo, "trade lock", "You lock the trade."},
        {&ada, "trade remove sword", "You cannot make a change to a locked trade."},
        {&ada, "trade lock", "You lock the trade."},
        {&ada, "trade accept", "You signify your agreement for this trade."},
    };
    // The typed line is added to a failure message, as the loop would otherwise not show which
    // step went wrong.
    for (const Case& c : steps) EXPECT_THAT(c.who->types(c.line), HasSubstr(c.told)) << c.line;

    // The bare command shows both halves from the reader's point of view, with his own first.
    const std::string shown = bo.types("trade");
    EXPECT_THAT(shown, HasSubstr("Your offer is as follows:\n\rGold: 0 coins.\n\rObject: a ring\n\r"));
    EXPECT_THAT(shown, HasSubstr("You have set a lock on the trade."));
    EXPECT_THAT(shown, HasSubstr("Ada's offer is as follows:\n\rGold: 50 coins.\n\rObject: a sword\n\r"));
    EXPECT_THAT(shown, HasSubstr("Ada has agreed to the trade."));

    // Ada has already agreed, so this second agreement carries out the exchange.
    EXPECT_THAT(bo.types("trade agree"), HasSubstr("You shake Ada's hand and seal the deal."));
    EXPECT_THAT(cy.received(), HasSubstr("Bo has just closed the deal with Ada."));
    EXPECT_EQ(sword.carried_by, &bo.ch);
    EXPECT_EQ(ring.carried_by, &ada.ch);
    // Her 50 on offer went to Bo, who began with none, and the 50 she kept is untouched.
    EXPECT_EQ(ada.ch.gold, 50);
    EXPECT_EQ(bo.ch.gold, 50);
    EXPECT_EQ(ada.ch.pcdata->trade, nullptr);
    EXPECT_EQ(bo.ch.pcdata->trade, nullptr);
}

TEST_F(Trading, APartnersObjectCanBeExamined) {
    Obj& sword = give(bo.ch, "sword", "a notched sword");
    open_between_ada_and_bo();
    bo.types("trade add sword");
    const std::string look = ada.types("trade examine sword");
    EXPECT_THAT(look, HasSubstr("You examine the object to determine its worth..."));
    EXPECT_THAT(look, HasSubstr("This item mainly consists of"));
    // Examining gives a look at the object, not possession of it.
    EXPECT_EQ(sword.carried_by, &bo.ch);
}

// Looking at a partner's object leaves it as it was: still wielded, still charged, his alone.
TEST_F(Trading, ExaminingAPartnersObjectLeavesItWhereItIs) {
    Obj& dagger = give(bo.ch, "dagger", "a gleaming dagger");
    Obj& sword = give(bo.ch, "sword", "a notched sword");
    open_between_ada_and_bo();
    bo.types("trade add dagger");
    // The dagger is wielded only after it was added to the trade, so it is on offer and worn at
    // the same time.
    equip_char(bo.ch, dagger, WEAR_WIELD);
    // The charge is set by hand to make its loss visible if the dagger were unequipped on the way.
    dagger.extra_flags.set(EXTRA_CHARGED);
    const std::string look = ada.types("trade examine dagger");
    EXPECT_THAT(look, HasSubstr("This item mainly consists of"));
    // Both screens are searched, since the message could reach either player.
    EXPECT_THAT(look + bo.received(), Not(HasSubstr("loses it's shine")));
    EXPECT_EQ(dagger.carried_by, &bo.ch);
    EXPECT_TRUE(dagger.worn());
    EXPECT_TRUE(dagger.extra_flags.has(EXTRA_CHARGED));
    // New objects go to the front, so the sword leads. Taking the dagger out and putting it back
    // would have placed it first.
    EXPECT_EQ(&*bo.ch.carrying.begin(), &sword) << "the partner's inventory keeps its order";
}

TEST_F(Trading, UnlockingWithdrawsBothAgreements) {
    open_between_ada_and_bo();
    ada.types("trade lock");
    bo.types("trade lock");
    bo.types("trade agree");
    // A second lock command from the same player releases the lock.
    EXPECT_THAT(ada.types("trade lock"), HasSubstr("You unlock the trade."));
    // Bo keeps his lock, the 1, but has lost his agreement and must give it again.
    EXPECT_EQ(bo.ch.pcdata->trade->flags, 1);
}

TEST_F(Trading, AMissingOrDestroyedItemCancelsTheDealAndGoldGoesBack) {
    Obj& sword = give(ada.ch, "sword", "a sword");
    give(ada.ch, "dagger", "a dagger");
    bo.ch.gold = 30;
    open_between_ada_and_bo();
    ada.types("trade add sword");
    ada.types("trade add dagger");
    bo.types("trade add 30");
    // The sword is destroyed while on offer. It vanishes from the list at once, but the trade must
    // still remember that something is missing when the deal is closed.
    extract_obj(sword);
    EXPECT_THAT(ada.types("trade"), Not(HasSubstr("a sword")));
    EXPECT_THAT(ada.types("trade examine sword"), HasSubstr("You can't find that object."));
    ada.types("trade lock");
    bo.types("trade lock");
    ada.types("trade agree");
    // The dagger is still there, yet the whole deal falls: a trade is carried out completely or
    // not at all.
    EXPECT_THAT(bo.types("trade agree"), HasSubstr("An item is missing, the trade must be cancelled."));
    EXPECT_EQ(bo.ch.gold, 30);
    EXPECT_EQ(bo.ch.pcdata->trade, nullptr);
}

// Gold that would pass what a purse holds cancels the deal, and each gets his own back.
TEST_F(Trading, GoldBeyondAPurseCancelsTheDeal) {
    ada.ch.gold = 100;
    // Another 100 would make 2147483700, which is 53 more than a purse can hold.
    bo.ch.gold = 2147483600;
    open_between_ada_and_bo();
    ada.types("trade add 100");
    ada.types("trade lock");
    bo.types("trade lock");
    ada.types("trade agree");
    EXPECT_THAT(bo.types("trade agree"), HasSubstr("That is more gold than can be held."));
    // Ada agreed earlier and is only waiting, so she must be told of the failure as well.
    EXPECT_THAT(ada.received(), HasSubstr("That is more gold than can be held."));
    EXPECT_EQ(ada.ch.gold, 100);
    EXPECT_EQ(bo.ch.gold, 2147483600);
    EXPECT_EQ(ada.ch.pcdata->trade, nullptr);
    EXPECT_EQ(bo.ch.pcdata->trade, nullptr);
}

TEST_F(Trading, LeavingTheWorldEndsTradesAndReservations) {
    bo.ch.gold = 40;
    open_between_ada_and_bo();
    bo.types("trade add 40");
    // Ada leaves in the middle of an open trade; Bo's record must go with hers and his 40 gold
    // return to him.
    extract_char(ada.ch, true);
    EXPECT_EQ(bo.ch.pcdata->trade, nullptr);
    EXPECT_EQ(bo.ch.gold, 40);

    // This offer is reserved for Bo but not yet joined, so when he leaves, the offer itself
    // survives.
    cy.types("trade offer bo");
    extract_char(bo.ch, true);
    ASSERT_NE(cy.ch.pcdata->trade, nullptr);
    // The reservation is cleared, so that the record does not go on pointing at a player who is
    // gone.
    EXPECT_EQ(cy.ch.pcdata->trade->partner, nullptr);
}

}  // namespace
