/*
 * Types the commands for healing, hiring, bounties, a second class, a display name and changing
 * character as Ada, and checks each reply against the gold, records and connection it should have
 * changed. Most cases first walk through the refusals, each with just one more condition met than
 * the last, and end with the success. Where a typed line would be stopped by the player's level,
 * the handler is called directly instead.
 */
#include "commands/society/services.h"

#include "commands/play_fixture.h"
#include "world/records/char.h"
#include "world/records/descriptor.h"
#include "world/rules/events.h"

namespace {

using testing::HasSubstr;
using testing::Not;

class Services : public Play {
  protected:
    Room& hall = room(3001, "The Hall");
    Player& ada = player("Ada", hall);

    // Past the command's level, which the refusal itself is about.
    std::string told(void (*command)(Char&, std::string_view), std::string_view argument) {
        // Three steps in a fixed order: run the handler, let a pulse pass, then collect what the
        // player was sent.
        command(ada.ch, argument);
        pulse();
        return ada.received();
    }
};

TEST_F(Services, TheHealerListsAndChargesTheSamePrices) {
    EXPECT_THAT(ada.types("heal"), HasSubstr("You can't do that here."));
    Char& healer = mobile("healer", hall, ACT_HEALER, 20);
    const std::string list = ada.types("heal");
    EXPECT_THAT(list, HasSubstr("Healer says 'I offer the following spells:'"));
    EXPECT_THAT(list, HasSubstr("  cure:      cure wounds           2500 gold\n\r"));
    EXPECT_THAT(list, HasSubstr("  heal:      healing spell         5000 gold\n\r"));
    EXPECT_THAT(list, HasSubstr("  mana:      mana balm            10000 gold\n\r"));
    EXPECT_THAT(ada.types("heal x"), HasSubstr("Healer says 'Type 'heal' for a list of spells.'"));
    // One coin below the listed 2500 is refused, and exactly 2500 is accepted and leaves nothing.
    ada.ch.gold = 2499;
    EXPECT_THAT(ada.types("heal cure"), HasSubstr("You do not have enough gold for my services."));
    ada.ch.gold = 2500;
    EXPECT_THAT(ada.types("heal cure"), HasSubstr("Healer utters the words 'judicandus'."));
    EXPECT_EQ(ada.ch.gold, 0);
    // Ada has no gold left, yet the answer is about level, so that check comes before the one on
    // money.
    healer.level = 1;
    ada.ch.level = 12;
    EXPECT_THAT(ada.types("heal cure"), HasSubstr("I can't help you, sorry"));
}

TEST_F(Services, HiringAMercenary) {
    ada.ch.level = 10;
    ada.ch.gold = 100000;
    EXPECT_THAT(ada.types("hire"), HasSubstr("Syntax: hire <who> <bid amount>"));
    // A bid that is not a number is treated like a missing one.
    EXPECT_THAT(ada.types("hire bob lots"), HasSubstr("Syntax: hire <who> <bid amount>"));
    EXPECT_THAT(ada.types("hire bob 10"), HasSubstr("They aren't here."));
    // This mobile lacks the mercenary flag, so no sum would hire it.
    mobile("guard", hall, ACT_SENTINEL, 10);
    EXPECT_THAT(ada.types("hire guard 10"), HasSubstr("They would probably be insulted by your suggestion."));
    Char& merc = mobile("sellsword", hall, ACT_MERCENARY, 10);
    // A tiny bid: the level is right, so the answer is a deal or the refusal of a small sum.
    EXPECT_THAT(ada.types("hire sellsword 1"), HasSubstr("Sorry that amount is too small for my liking."));
    EXPECT_THAT(ada.types("hire sellsword 9t"), HasSubstr("Hey Tightwad!"));
    ada.types("hire sellsword 50000");
    EXPECT_EQ(merc.master.get(), &ada.ch);
    EXPECT_TRUE(merc.affected_by.has(AFF_CHARM));
    // The check asks only that something was paid, and leaves the exact sum open.
    EXPECT_LT(ada.ch.gold, 100000);
    // The mercenary now has a master, which rules out a second contract, even with the same
    // player.
    EXPECT_THAT(ada.types("hire sellsword 50000"),
                HasSubstr("That person is otherwise employed at the moment."));
    // Events still waiting on the mobile are removed, so that none fires during the steps below.
    strip_all_events(merc.events);

    // Thirty levels above Ada there is no deal, and the mobile must stay without a master.
    Char& boss = mobile("veteran", hall, ACT_MERCENARY, 40);
    EXPECT_THAT(ada.types("hire veteran 100"), HasSubstr("Sorry no deal here."));
    EXPECT_EQ(boss.master.get(), nullptr);

    // A mercenary of no level still asks a coin, and the terms divide by it.
    Char& lad = mobile("stableboy", hall, ACT_MERCENARY, 0);
    ada.ch.level = 1;
    ada.types("hire stableboy 10");
    EXPECT_EQ(lad.master.get(), &ada.ch);
    strip_all_events(lad.events);
}

TEST_F(Services, BountiesNeedAnEnemyAndTheMoney) {
    Player& bo = player("Bo", hall);
    ada.ch.level = bo.ch.level = 20;
    EXPECT_THAT(ada.types("bounty"), HasSubstr("Usage: bounty <char> [addgold]"));
    EXPECT_THAT(ada.types("bounty zed 5"), HasSubstr("You can't find that person."));
    EXPECT_THAT(ada.types("bounty bo 5000"), HasSubstr("That person is no enemy of yours."));
    // A trust of 300 lifts the rule that the target must be an enemy, so the money checks can be
    // reached.
    ada.ch.trust = 300;
    EXPECT_THAT(ada.types("bounty bo 5"), HasSubstr("Please put up a price of at least 2000 gold!"));
    EXPECT_THAT(ada.types("bounty bo 5000"), HasSubstr("You have insufficient funds at your disposal."));
    // The price is drawn from the purse first and then from the bank: 1000 in hand and 2000 of the
    // 9000 saved make 3000, which leaves 0 and 7000.
    ada.ch.gold = 1000;
    ada.ch.pcdata->bank = 9000;
    ada.types("bounty bo 3000");
    EXPECT_EQ(ada.ch.gold, 0);
    EXPECT_EQ(ada.ch.pcdata->bank, 7000);
    EXPECT_EQ(bo.ch.pcdata->bounty, 3000);
    EXPECT_THAT(bo.received(), HasSubstr("INFO: Ada has put a price of 3000 gold on the head of Bo!!!"));
    // Without an amount the command only reports and charges nothing.
    EXPECT_THAT(ada.types("bounty bo"), HasSubstr("Bo has a bounty of 3000 gold on their head."));
    // Ada could pay 5000 from the 7000 in her bank; it is the total on Bo's head, 2147488000, that
    // would pass 2147483647.
    bo.ch.pcdata->bounty = 2147483000;
    EXPECT_THAT(ada.types("bounty bo 5000"), HasSubstr("That is more gold than can be held."));
}

TEST_F(Services, Multiclassing) {
    ada.ch.class_index = 5;
    EXPECT_THAT(told(do_multiclass, "mage"), HasSubstr("You aren't allowed to multi-class."));
    ada.ch.class_index = 3;
    ada.ch.level = 60;
    // The shortened command is refused, since the choice must be typed in full.
    EXPECT_THAT(ada.types("multiclas"), HasSubstr("Why don't you type it in properly?"));
    EXPECT_THAT(ada.types("multiclass bard"), HasSubstr("There are 5 classes available:"));
    // From here on this string hides the helper of the same name, so the lines below go through
    // the player.
    const std::string told = ada.types("multiclass mage");
    EXPECT_THAT(told, HasSubstr("You have chosen to add the Mage class to your character's skills."));
    EXPECT_THAT(told, HasSubstr("Very soon you will also have a new class,"));
    // A 1 marks a class that has been chosen but not yet begun, and it blocks any other choice
    // until it has moved on.
    EXPECT_EQ(ada.ch.pcdata->multiclass[0], 1);
    EXPECT_THAT(ada.types("multiclass thief"), HasSubstr("One at a time please."));
    // Raising the mark to 2 by hand stands for the class having begun, so the answers change for
    // both classes.
    ada.ch.pcdata->multiclass[0] = 2;
    EXPECT_THAT(ada.types("multiclass mage"), HasSubstr("You allready have that one."));
    EXPECT_THAT(ada.types("multiclass thief"), HasSubstr("Sorry you can't multi-class in that class."));
}

TEST_F(Services, SetnameMustHoldTheName) {
    EXPECT_THAT(ada.types("setname"), HasSubstr("Your name is now set to:\n\r   Ada.\n\r"));
    EXPECT_THAT(ada.types("setname The Bold"), HasSubstr("You need to include your own name in that."));
    // The name is found whatever its case and with colour codes around it, and the codes do not
    // show in the reply.
    EXPECT_THAT(ada.types("setname &rlady ADA &bthe bold"), HasSubstr("   lady ADA the bold."));
    // The stored text keeps its codes and gains a closing one, so the colour does not run on into
    // what follows.
    EXPECT_EQ(ada.ch.short_descr, "&rlady ADA &bthe bold&n");
    // Eighty letters push the name to the far end of a long line; the name shown afterwards must
    // not end in it.
    ada.types("setname " + std::string(80, 'x') + " Ada");
    EXPECT_THAT(ada.types("setname"), Not(HasSubstr("Ada.")));
    EXPECT_THAT(ada.types("setname none"), HasSubstr("Setname cleared."));
    EXPECT_TRUE(ada.ch.short_descr.empty());
}

TEST_F(Services, BecomeNeedsAConnectionAndALevel) {
    EXPECT_THAT(told(do_become, "Bo"), HasSubstr("You aren't high enough level."));
    ada.ch.level = 10;
    EXPECT_THAT(ada.types("become Ada"), HasSubstr("Tada, you suddenly turn into Ada!"));
    EXPECT_THAT(ada.types("become Bo"), HasSubstr("You slowly transform into Bo!"));
    // The connection stays open but is back in the login, no longer playing. This is asserted
    // first because the next line reads its descriptor.
    ASSERT_FALSE(ada.closed());
    EXPECT_FALSE(ada.descriptor().playing());
}

// Without a name the login's first question gets none, which ends the connection as quit would.
TEST_F(Services, BecomeWithoutANameLeavesTheGame) {
    ada.ch.level = 10;
    EXPECT_THAT(ada.types("become"), HasSubstr("You slowly transform into !"));
    EXPECT_TRUE(ada.closed());
}

}  // namespace
