/*
 * Tests following, grouping, ordering, splitting gold, group tells and beeps through typed lines,
 * checking the reply to the typist and what the others receive. Most of it rests on two steps that
 * must come in order: a player follows someone, and that leader then adds him with the group
 * command. The fixture's players share the hall, while the yard serves for those who have to be
 * out of the leader's room.
 */
#include "commands/society/groups.h"

#include "commands/play_fixture.h"
#include "world/records/char.h"
#include "world/records/room.h"
#include "world/rules/placement.h"

namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

// Nobody follows anyone at the start, so each test builds the ties it needs.
class Groups : public Play {
  protected:
    Room& hall = room(3001, "The Hall");
    Room& yard = room(3002, "The Yard");
    Player& ada = player("Ada", hall);
    Player& bo = player("Bo", hall);
    Player& cy = player("Cy", hall);
};

TEST_F(Groups, FollowingIsNotGroupingUntilTheLeaderAddsYou) {
    EXPECT_THAT(bo.types("follow"), HasSubstr("Follow whom?"));
    EXPECT_THAT(bo.types("follow nobody"), HasSubstr("They aren't here."));
    EXPECT_THAT(bo.types("follow self"), HasSubstr("You already follow yourself."));
    EXPECT_THAT(bo.types("follow ada"), HasSubstr("You now follow Ada."));
    EXPECT_THAT(ada.received(), HasSubstr("Bo now follows you."));
    // Following alone makes no group; the answer changes only after the leader's own command
    // below.
    EXPECT_FALSE(in_same_group(ada.ch, bo.ch));

    EXPECT_THAT(ada.types("group cy"), HasSubstr("Cy isn't following you."));
    EXPECT_THAT(ada.types("group bo"), HasSubstr("Bo joins your group."));
    EXPECT_THAT(bo.received(), HasSubstr("You join Ada's group."));
    EXPECT_THAT(cy.received(), HasSubstr("Bo joins Ada's group."));
    EXPECT_TRUE(in_same_group(ada.ch, bo.ch));
    EXPECT_THAT(bo.types("group ada"), HasSubstr("But you are following someone else!"));

    const std::string shown = ada.types("group");
    EXPECT_THAT(shown, HasSubstr("Ada's group:\n\r"));
    // The whole row is compared, padding included, so the widths of the columns are part of what
    // is tested.
    EXPECT_THAT(shown, HasSubstr("[ 1 Mag] Bo                   20/  20 hp  500/ 100 mana  100/ 100 mv\n\r"));
    EXPECT_THAT(shown, HasSubstr("\t\t\t[0 xptnl]  Position: Standing.\n\r"));

    // The same command adds and removes. Being removed ends the grouping but not the following, so
    // Bo still has Ada to stop following in the last line, where naming himself has that effect.
    EXPECT_THAT(ada.types("group bo"), HasSubstr("You remove Bo from your group."));
    EXPECT_FALSE(in_same_group(ada.ch, bo.ch));
    EXPECT_THAT(bo.types("follow bo"), HasSubstr("You stop following Ada."));
}

TEST_F(Groups, CharmedFollowersObeyAndCannotBreakFree) {
    bo.types("follow ada");
    // The charm is set by hand, after following, because a master must already be there for it to
    // hold him to.
    bo.ch.affected_by.set(AFF_CHARM);
    EXPECT_THAT(bo.types("follow bo"), HasSubstr("But you'd rather follow Ada!"));
    EXPECT_THAT(ada.types("order cy smile"), HasSubstr("Do it yourself!"));
    EXPECT_THAT(ada.types("order ada smile"), HasSubstr("Aye aye, right away!"));
    EXPECT_THAT(bo.types("order ada smile"), HasSubstr("You feel like taking, not giving, orders."));
    // The order is carried out by the follower himself, so Bo receives both the order and the
    // answer to the command he was made to type.
    EXPECT_THAT(ada.types("order all deaf"), HasSubstr("Ok."));
    EXPECT_THAT(bo.received(),
                AllOf(HasSubstr("Ada orders you to 'deaf'."), HasSubstr("You now ignore all")));
    bo.types("follow bo");  // still charmed
    // Bo cannot free himself, so the release comes from Ada's two group lines. Master and charm
    // have to go together, and after that she has nobody left to order.
    ada.types("group bo");
    ada.types("group ada");
    EXPECT_EQ(bo.ch.master.get(), nullptr);
    EXPECT_FALSE(bo.ch.affected_by.has(AFF_CHARM));
    EXPECT_THAT(ada.types("order all smile"), HasSubstr("You have no followers here."));
}

TEST_F(Groups, SplitGivesTheRestToTheSplitter) {
    for (Player* p : {&bo, &cy}) {
        p->types("follow ada");
        ada.types(std::string("group ") + p->ch.name.str());
    }
    ada.ch.gold = 10;
    struct Case {
        std::string line;
        std::string told;
    };
    // All of these leave the purse at 10, since the split that follows needs every coin. The
    // eleven-digit amount is too big for an int and must be refused as too much, not wrapped into
    // a small number. Two coins among three people give a share of 0, hence the last refusal.
    const Case refusals[] = {
        {"split", "Split how much?"},
        {"split -5", "Your group wouldn't like that."},
        {"split 0", "You hand out zero coins, but no one notices."},
        {"split 11", "You don't have that much gold."},
        {"split 99999999999", "You don't have that much gold."},
        {"split 2", "Don't even bother, cheapskate."},
    };
    for (const Case& c : refusals) EXPECT_THAT(ada.types(c.line), HasSubstr(c.told)) << c.line;
    // Three people share 10: each gets 10 / 3 = 3, and the 1 left over goes to Ada, who ends with
    // 4.
    EXPECT_THAT(ada.types("split 10"), HasSubstr("You split 10 gold coins.\t Your share is 4 gold coins."));
    EXPECT_THAT(bo.received(), HasSubstr("Ada splits 10 gold coins.  Your share is 3 gold coins."));
    EXPECT_EQ(ada.ch.gold, 4);
    EXPECT_EQ(bo.ch.gold, 3);
    EXPECT_EQ(cy.ch.gold, 3);
    // A share stops at what a purse holds.
    bo.ch.gold = 2147483646;
    ada.ch.gold = 10;
    ada.types("split 10");
    EXPECT_EQ(bo.ch.gold, 2147483647);

    Player& di = player("Di", yard);
    di.ch.gold = 50;
    EXPECT_THAT(di.types("split 5"), HasSubstr("Just keep it all."));
    do_split(di.ch, "5 |illi|");  // the automatic split after picking up gold
    // The command was called directly and not typed, so the game is run on once before looking at
    // what Di was told.
    pulse();
    EXPECT_THAT(di.received(), Not(HasSubstr("keep")));
}

TEST_F(Groups, GroupTellsReachMembersAnywhereButInSilence) {
    Player& di = player("Di", yard);
    Player& ed = player("Ed", yard);
    // A follower has to find the leader in his own room. Each one is brought to the hall to follow
    // and be grouped, then sent to the yard, leaving Ada apart from all her members.
    for (Player* p : {&bo, &di, &ed}) {
        char_from_room(p->ch);
        char_to_room(p->ch, hall);
        p->types("follow ada");
        ada.types(std::string("group ") + p->ch.name.str());
        char_from_room(p->ch);
        char_to_room(p->ch, yard);
    }
    // Ed is in the group but in silence, and Cy hears nothing because he was never added, though
    // he shares the hall with Ada.
    ed.ch.affected_by.set(AFF_MUTE);
    EXPECT_THAT(ada.types("gtell onward"), HasSubstr("You tell the group 'onward'."));
    EXPECT_THAT(di.received(), HasSubstr("Ada tells the group 'onward'."));
    EXPECT_THAT(ed.received(), Not(HasSubstr("onward")));
    EXPECT_THAT(cy.received(), Not(HasSubstr("onward")));
    ada.ch.act.set(PLR_NO_TELL);
    EXPECT_THAT(ada.types("gtell x"), HasSubstr("Your message didn't get through!"));
}

TEST_F(Groups, ALeaderLeavingReleasesFollowersAndHunters) {
    bo.types("follow ada");
    ada.types("group bo");
    // Hunting is a tie of its own: Cy neither follows Ada nor belongs to her group, yet his
    // pointer to her has to be dealt with too when she goes.
    cy.ch.hunting = &ada.ch;
    extract_char(ada.ch, true);
    pulse();
    // Both links must be cleared, master from following and leader from grouping. Ada herself is
    // not touched again after she has been extracted.
    EXPECT_EQ(bo.ch.master.get(), nullptr);
    EXPECT_EQ(bo.ch.leader.get(), nullptr);
    EXPECT_THAT(bo.received(), HasSubstr("You stop following Ada."));
    EXPECT_THAT(cy.received(), HasSubstr("The trail goes cold and you lose track of your quarry."));
}

TEST_F(Groups, Beeps) {
    ada.ch.level = bo.ch.level = 20;
    EXPECT_THAT(ada.types("beep"), HasSubstr("Beep who?"));
    EXPECT_THAT(ada.types("beep zed"), HasSubstr("They are not here."));
    EXPECT_THAT(ada.types("beep bo"), HasSubstr("You beep Bo."));
    // Each \a is a bell character, so the terminal sounds twice before the text.
    EXPECT_THAT(bo.received(), HasSubstr("\a\aAda has BEEPed you."));
    bo.ch.act.set(PLR_NOBEEP);
    EXPECT_THAT(ada.types("beep bo"), HasSubstr("They are not beepable."));
    // The refusal stops the bells but not the news: Bo still learns who tried.
    EXPECT_THAT(bo.received(), HasSubstr("Ada has just tried to beep you."));
}

}  // namespace
