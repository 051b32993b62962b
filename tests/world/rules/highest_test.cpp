/*
 * Ranks players by level in the tables of highest_list: one overall, one for a class and one for a
 * race. The tests set a level straight on the character, run update_top_ten, and then compare both
 * the text the player received and the order of the entries. Tables built by hand stand in the
 * list before the update; those not found there are made by it once the player qualifies.
 */
#include "world/rules/highest.h"

#include <string>
#include <vector>

#include "support/game_test.h"
#include "world/records/char.h"
#include "world/records/high.h"
#include "world/records/world.h"
#include "world/tables/classes.h"
#include "world/tables/flags.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class TopTen : public GameTest {
  protected:
    // Entries go into the slots in the order given, with no sorting, so callers list them from the
    // highest level down and give no more than highent has slots.
    High& table(std::string_view type, std::vector<std::pair<std::string, int>> entries) {
        High& high = *new_high();
        high.type = type;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            HighEnt* entry = new_high_entry();
            entry->name = entries[i].first;
            entry->level = entries[i].second;
            high.highent[i] = entry;
        }
        highest_list.push_back(high);
        return high;
    }
    // Empty slots are skipped, so the result shows the order and number of entries but not a gap
    // between them.
    static std::vector<std::string> names(const High& high) {
        std::vector<std::string> out;
        for (const HighEnt* entry : high.highent)
            if (entry) out.push_back(format("%s %d", entry->name, entry->level));
        return out;
    }
    // The pulse runs between the update and the read, so what is returned includes the text the
    // update sent.
    std::string update(Player& who) {
        update_top_ten(who.ch);
        pulse();
        return who.received();
    }
};

TEST_F(TopTen, TheFirstQualifyingPlayerMakesTheTables) {
    Player& ada = player("Ada", room(3001));
    ada.ch.level = 4;
    EXPECT_THAT(update(ada), IsEmpty());
    // Level 4 makes no table at all, not even an empty one; level 5 is the first to qualify.
    EXPECT_TRUE(highest_list.empty());

    ada.ch.level = 5;
    // Being first in a table just made brings no congratulation.
    EXPECT_THAT(update(ada), IsEmpty());
    std::vector<std::string> types;
    for (const High& high : highest_list) {
        types.emplace_back(high.type);
        EXPECT_THAT(names(high), ElementsAre("Ada 5"));
    }
    EXPECT_THAT(types, ElementsAre("TopTen", "Mage", "Human"));
}

TEST_F(TopTen, ARiseIsCongratulatedOnceWithARankLinePerTable) {
    High& overall = table("TopTen", {{"Bob", 30}, {"Cy", 20}, {"Di", 10}});
    // The type is in lower case, yet the update finds this table for Ada's race and makes no
    // second one.
    High& race = table("human", {{"Bob", 30}, {"Di", 10}});
    High& mages = table("Mage", {{"Bob", 30}, {"Cy", 20}, {"Di", 10}, {"Ed", 9}});
    Player& ada = player("Ada", room(3001));
    ada.ch.level = 25;
    // The rank lines come in the order the tables were added above: overall, race, class.
    EXPECT_THAT(
        update(ada),
        HasSubstr(
            "Congratulations Ada!\n\rYou are now the 2nd highest character overall.\n\r"
            "You are now the 2nd highest human overall.\n\rYou are now the 2nd highest Mage overall.\n\r"));
    EXPECT_THAT(names(overall), ElementsAre("Bob 30", "Ada 25", "Cy 20", "Di 10"));
    EXPECT_THAT(names(race), ElementsAre("Bob 30", "Ada 25", "Di 10"));
    EXPECT_THAT(names(mages), ElementsAre("Bob 30", "Ada 25", "Cy 20", "Di 10", "Ed 9"));

    // Passing the leader moves the own entry up; others keep their order.
    ada.ch.level = 31;
    // First place is worded without an ordinal, "the highest" and not "the 1st highest".
    EXPECT_THAT(update(ada), HasSubstr("You are now the highest character overall.\n\r"));
    EXPECT_THAT(names(overall), ElementsAre("Ada 31", "Bob 30", "Cy 20", "Di 10"));
}

TEST_F(TopTen, AnEntryThatKeepsItsPlaceIsRefreshedQuietly) {
    High& overall = table("TopTen", {{"Ada", 30}, {"Bob", 20}});
    Player& ada = player("Ada", room(3001));
    ada.ch.level = 32;
    ada.ch.sublevel = 3;
    // Going from 30 to 32 leaves Ada first, so nothing is sent, but the level and sublevel in her
    // entry are still brought up to date.
    EXPECT_THAT(update(ada), IsEmpty());
    EXPECT_THAT(names(overall), ElementsAre("Ada 32", "Bob 20"));
    EXPECT_EQ(overall.highent[0]->sublevel, 3);
}

TEST_F(TopTen, ALostLevelMovesTheEntryDownWithoutADoubleOrALoss) {
    std::vector<std::pair<std::string, int>> full = {{"Ada", 40}};
    // P0 to P8 get levels 35 down to 27, which with Ada makes ten entries.
    for (int i = 0; i < 9; ++i) full.emplace_back(format("P%d", i), 35 - i);
    High& overall = table("TopTen", full);
    Player& ada = player("Ada", room(3001));
    ada.ch.level = 30;
    EXPECT_THAT(update(ada), IsEmpty());
    // Ada at 30 ties with P5 and is placed above it, behind the five entries from 35 to 31.
    EXPECT_THAT(names(overall), ElementsAre("P0 35", "P1 34", "P2 33", "P3 32", "P4 31", "Ada 30", "P5 30",
                                            "P6 29", "P7 28", "P8 27"));

    // Below all ten now, Ada still keeps the last place, being in the table.
    ada.ch.level = 6;
    EXPECT_THAT(update(ada), IsEmpty());
    EXPECT_EQ(names(overall).back(), "Ada 6");
    EXPECT_EQ(names(overall).size(), 10u);
}

TEST_F(TopTen, AFullTableOfBetterPlayersStaysAsItIs) {
    std::vector<std::pair<std::string, int>> full;
    // The levels run from 50 down to 41. Ada at 20 has no entry yet, so unlike in the test before
    // she cannot hold the last place.
    for (int i = 0; i < 10; ++i) full.emplace_back(format("P%d", i), 50 - i);
    High& overall = table("TopTen", full);
    Player& ada = player("Ada", room(3001));
    ada.ch.level = 20;
    EXPECT_THAT(update(ada), IsEmpty());
    EXPECT_EQ(names(overall).back(), "P9 41");
}

TEST_F(TopTen, ImmortalsStayOutOfTheOverallTable) {
    High& overall = table("TopTen", {{"Bob", 30}});
    Player& ada = player("Ada", room(3001));
    ada.ch.level = 300;
    ada.ch.trust = 300;
    EXPECT_EQ(update(ada), "");
    EXPECT_THAT(names(overall), ElementsAre("Bob 30"));
    ASSERT_EQ(highest_list.size(), 3u);  // yet her class and race tables are made

    ada.ch.trust = 500;
    ada.ch.level = 500;
    update_top_ten(ada.ch);
    // The entry made at level 300 keeps that level: at 500 the update no longer touches even the
    // class and race tables.
    EXPECT_EQ(highest_list.back()->highent[0]->level, 300);
}

}  // namespace
