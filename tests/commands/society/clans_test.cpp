/*
 * Drives the clan commands by typed lines and checks three things after them: what the typist
 * reads, what the others in the hall receive, and what the clan records hold. Starting ranks are
 * set with set_clan_rank, which keeps the member count and the list of chiefs in step, while some
 * tests overwrite counts or lists by hand to reach a limit. Ranks run from 1 for an exile and 2
 * for a recruit up to 5 for the leader. Since the state carries on from line to line, the order
 * within a test matters.
 */
#include "commands/society/clans.h"

#include "commands/play_fixture.h"
#include "commands/society/groups.h"
#include "world/records/char.h"
#include "world/records/clan.h"
#include "world/records/religion.h"
#include "world/records/room.h"

namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

// The world is ready once the Play base is built, so room, players and clans can be references
// made in the order they are declared: the hall must come before the players who stand in it. Each
// test begins with Ada leading Blades, and Bo and Cy in no clan.
class Clans : public Play {
  protected:
    Clans() {
        blades.name = "Blades";
        blades.motto = "Sharp and silent.";
        fallen.name = "Fallen";
        for (Player* p : {&ada, &bo, &cy}) p->ch.level = 20;
        // This also counts Ada as the first member, which is why one initiation brings the count
        // to 2.
        set_clan_rank(ada.ch, blades, 5);
    }
    Room& hall = room(3001, "The Hall");
    Player& ada = player("Ada", hall);
    Player& bo = player("Bo", hall);
    Player& cy = player("Cy", hall);
    Clan& blades = *new_clan();
    Clan& fallen = *new_clan();
};

TEST_F(Clans, InitiatingNeedsRankAndLeavesFellowsAndLeadersAlone) {
    EXPECT_THAT(bo.types("clan info"), HasSubstr("You don't belong to clan, guild or order."));
    EXPECT_THAT(ada.types("clan initiate"), HasSubstr("Initiate whom?"));
    EXPECT_THAT(ada.types("clan initiate zed"), HasSubstr("They aren't here."));
    const std::string done = ada.types("clan initiate bo");
    EXPECT_THAT(done, HasSubstr("You have initiated Bo to Blades!"));
    EXPECT_THAT(bo.received(),
                HasSubstr("Ada has initiated you into the clan of Blades!\n\r"
                          "Welcome and remember to follow Blades's motto:\n\rSharp and silent.\n\r"));
    // Cy is only a bystander, so this is the notice to the room and not the one to the new member.
    EXPECT_THAT(cy.received(), HasSubstr("Bo has been initiated to Blades!"));
    EXPECT_EQ(bo.ch.pcdata->clanrank, 2);
    EXPECT_EQ(blades.members, 2);

    EXPECT_THAT(bo.types("clan initiate cy"), HasSubstr("You don't have the power to do this."));
    // Rank 4 makes Bo a chief and writes his name in the list. From here on his refusals come from
    // whom he picks.
    set_clan_rank(bo.ch, blades, 4);
    EXPECT_EQ(blades.chiefs.str(), "Bo");
    // A chief can neither re-initiate his leader nor take another organisation's leader.
    EXPECT_THAT(bo.types("clan initiate ada"), HasSubstr("You don't have the power to do this."));
    set_clan_rank(cy.ch, fallen, 5);
    EXPECT_THAT(bo.types("clan initiate cy"), HasSubstr("You don't have the power to do this."));
    // The refusals share one text, so the records are checked as well: Ada keeps her rank and Cy
    // his own clan.
    EXPECT_EQ(ada.ch.pcdata->clanrank, 5);
    EXPECT_EQ(cy.ch.pcdata->clan, &fallen);
}

TEST_F(Clans, PromotionsFollowTheCounts) {
    set_clan_rank(bo.ch, blades, 2);
    EXPECT_THAT(ada.types("clan promote"), HasSubstr("Promote whom?"));
    EXPECT_THAT(ada.types("clan promote cy"), HasSubstr("Cy isn't even from Blades."));
    // The counts are written by hand because the rules read them from the record and do not look
    // for real players. Two soldiers exist, a third would call for 9 recruits, and the clan has 7
    // members. With no soldiers the first is granted.
    blades.members = 7;
    blades.heroes = 2;
    EXPECT_THAT(ada.types("clan promote bo"), HasSubstr("You may have only 1 Soldier per 3 Recruit."));
    blades.heroes = 0;
    EXPECT_THAT(ada.types("clan promote bo"), HasSubstr("You have promoted Bo to Soldier."));
    EXPECT_THAT(bo.received(), HasSubstr("Ada finds you worthy and has promoted you!"
                                         "You are now a Soldier of the Blades clan!"));
    EXPECT_EQ(blades.heroes, 1);
    // One member decides this: at 9 Bo is held back and at 10 he rises, with heroes the same both
    // times.
    blades.members = 9;
    EXPECT_THAT(ada.types("clan promote bo"),
                HasSubstr("You need to have 9 Soldiers before you can have a Captain."));
    blades.members = 10;
    EXPECT_THAT(ada.types("clan promote bo"), HasSubstr("You have promoted Bo to Captain."));
    // Captain is as high as promotion goes; the leader's rank is not given this way.
    EXPECT_THAT(ada.types("clan promote bo"), HasSubstr("You may not promote any further that person."));
    blades.chiefs = "Bob Bo";  // only the whole name comes off the list
    EXPECT_THAT(ada.types("clan demote bo"), HasSubstr("You have demoted Bo to Soldier."));
    EXPECT_EQ(blades.chiefs.str(), "Bob");
    // A demotion moves someone within the clan, so the number of members stays put.
    EXPECT_EQ(blades.members, 10);
}

TEST_F(Clans, AnExileIsCountedOnceAndCannotBePromotedBack) {
    set_clan_rank(bo.ch, blades, 2);
    EXPECT_THAT(ada.types("clan exile bo"), HasSubstr("You have exiled Bo from Blades!"));
    EXPECT_THAT(bo.received(), HasSubstr("All will shun you until you seek forgiveness from your god."));
    EXPECT_EQ(bo.ch.pcdata->clanrank, 1);
    // An exile keeps his link to the clan and is still counted, so the total stays at 2 although
    // the clan commands now treat him as an outsider.
    EXPECT_EQ(blades.members, 2);
    EXPECT_THAT(ada.types("clan promote bo"), HasSubstr("Bo isn't even from Blades."));
    ada.types("clan initiate bo");
    ada.types("clan exile bo");
    ada.types("clan initiate bo");
    // Each return of an exile must not count him again. If it did, the two initiations here would
    // bring the total to 4.
    EXPECT_EQ(blades.members, 2);
}

TEST_F(Clans, WarAndPeaceMatchWholeNames) {
    set_clan_rank(bo.ch, fallen, 2);
    Clan& all_stars = *new_clan();
    all_stars.name = "Allstars";
    EXPECT_THAT(ada.types("clan war"), HasSubstr("War against which clan?"));
    // Asking without a name must leave the list empty and not add a blank enemy.
    EXPECT_EQ(blades.enemies.str(), "");
    EXPECT_THAT(ada.types("clan war fallen"), HasSubstr("We are now at war with Fallen!"));
    EXPECT_EQ(blades.enemies.str(), "Fallen");
    EXPECT_THAT(ada.types("clan war fallen"), HasSubstr("You are already at war with them."));
    // The order of the arguments matters: the list read is that of the second one's clan. Blades
    // names Fallen, so the answer is yes for Bo against Ada, and no the other way round while
    // Fallen has named nobody.
    EXPECT_TRUE(clan_at_war(bo.ch, ada.ch));
    EXPECT_FALSE(clan_at_war(ada.ch, bo.ch));
    // "Fallen" holds the letters of "All" but is no war with everyone.
    fallen.enemies = "Fallen";
    set_clan_rank(cy.ch, all_stars, 2);
    EXPECT_FALSE(clan_at_war(ada.ch, cy.ch));

    EXPECT_THAT(ada.types("clan peace"), HasSubstr("To make peace you must have someone of that clan"));
    EXPECT_THAT(ada.types("clan peace nowhere"), HasSubstr("That clan doesn't exist."));
    // Standing in the same hall is not enough. Bo has to follow Ada and be added to her group
    // before he can speak for his clan.
    ada.types("clan peace group");
    EXPECT_EQ(blades.enemies.str(), "Fallen");  // Bo is not in her group
    bo.types("follow ada");
    ada.types("group bo");
    EXPECT_THAT(ada.types("clan peace group"), HasSubstr("We have just made peace with Fallen."));
    // Once the last enemy is gone the list reads "None", unlike the empty string of a clan that
    // has never declared war.
    EXPECT_EQ(blades.enemies.str(), "None");
    // "All" stands for every clan, so there is no single name to take out and peace with one clan
    // is refused.
    blades.enemies = "All";
    EXPECT_THAT(ada.types("clan peace fallen"), HasSubstr("Your clan is at war with all clans."));
}

// A clan's name may be several words; the enemies list holds it as that run of words.
TEST_F(Clans, ANameOfSeveralWordsIsOneEnemy) {
    Clan& red_hand = *new_clan();
    red_hand.name = "red hand";
    set_clan_rank(bo.ch, red_hand, 2);
    EXPECT_THAT(ada.types("clan war red"), HasSubstr("We are now at war with red hand!"));
    // One word was enough to find the clan, but its full name goes into the list, with capitals.
    // Later matches must therefore ignore case, since the clan itself is called "red hand".
    EXPECT_EQ(blades.enemies.str(), "Red Hand");
    EXPECT_THAT(ada.types("clan war red"), HasSubstr("You are already at war with them."));
    // The second declaration must not add the name again.
    EXPECT_EQ(blades.enemies.str(), "Red Hand");
    EXPECT_TRUE(clan_at_war(bo.ch, ada.ch));

    bo.types("follow ada");
    ada.types("group bo");
    EXPECT_THAT(ada.types("clan peace group"), HasSubstr("We have just made peace with red hand."));
    EXPECT_EQ(blades.enemies.str(), "None");
    blades.enemies = "Hand Red";  // the words, but not the name
    EXPECT_FALSE(clan_at_war(bo.ch, ada.ch));
}

TEST_F(Clans, LeavingAndTheLists) {
    set_clan_rank(bo.ch, blades, 4);
    EXPECT_THAT(ada.types("leave clan"), HasSubstr("Huh? A General shouldn't leave his clan!"));
    // Any of the words for an organisation will do: Blades is listed as a clan, yet "leave order"
    // takes Bo out of it.
    EXPECT_THAT(bo.types("leave order"), HasSubstr("You have left the clan Blades for exile."));
    // Leaving cuts the link altogether, where an exile by the leader keeps it at rank 1. His name
    // also goes from the chiefs.
    EXPECT_EQ(bo.ch.pcdata->clan, nullptr);
    EXPECT_EQ(blades.chiefs.str(), "");
    EXPECT_THAT(bo.types("leave clan"), HasSubstr("You don't belong to a clan guild or order."));
    EXPECT_THAT(bo.types("leave religion"), HasSubstr("You don't need to leave nothing."));
    EXPECT_THAT(bo.types("leave"), HasSubstr("Choose to leave clan, guild, order or religion?"));

    blades.kills = 3;
    const std::string list = ada.types("clans");
    // The row is compared with its padding, so a changed column width fails here. Members are back
    // to 1 now that Bo has gone, followed by the 3 kills.
    EXPECT_THAT(list, HasSubstr("Blades               Ada                 1       3     0\n\r"));
    EXPECT_THAT(list, HasSubstr("There are 2 clans on Verdane."));
    EXPECT_THAT(ada.types("guilds"), HasSubstr("There are no guilds on Verdane at the moment."));
    // The type alone decides which list a clan is shown in, so Fallen moves from the clans to the
    // orders. It has no leader or religion, which shows how empty columns are filled.
    fallen.type = CLANTYPE_ORDER;
    fallen.karma = 42;
    EXPECT_THAT(ada.types("orders"),
                AllOf(HasSubstr("Order                High Priest  Religion     Members Karma\n\r"),
                      HasSubstr("Fallen                            NONE!            0    42\n\r"),
                      HasSubstr("There are 1 religious orders on Verdane.")));

    const std::string info = ada.types("clan");
    EXPECT_THAT(info, HasSubstr("Clan           [Blades] \n\r"));
    EXPECT_THAT(info, HasSubstr("General        [Ada]\n\r"));
    EXPECT_THAT(info, HasSubstr("Recruits       [1]\n\r"));
    EXPECT_THAT(info, HasSubstr("Members online:\n\r                      Ada\n\rFound 1 member online."));
    // Bo belongs to no clan by now, so consider has to be given a name, and it shows the same page
    // to an outsider.
    EXPECT_THAT(bo.types("clan consider blades"), HasSubstr("Found 1 member online."));
    EXPECT_THAT(bo.types("clan consider"), HasSubstr("Consider joining/annihilating which clan?"));
}

}  // namespace
