/*
 * Cross-checks the static game tables against one another and against their lookup functions, so
 * that a row added, moved or renamed in one place fails here. Many tables are tied together by
 * index alone: class rows to class words, class pairs to combined rows, directions to their flag
 * values. The tests walk whole tables for such rules and then pin single rows with literal values.
 * They also fix what each lookup returns on a miss, which differs from function to function.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "base/text.h"
#include "world/tables/classes.h"
#include "world/tables/directions.h"
#include "world/tables/flag_lookup.h"
#include "world/tables/liquids.h"
#include "world/tables/races.h"
#include "world/tables/skills.h"
#include "world/tables/wear_info.h"

namespace {

TEST(ClassTable, RowsAgreeWithTheClassWordsAndThePairs) {
    std::set<std::string> who;
    for (int c = 0; c < class_count; ++c) {
        const ClassInfo& row = class_table[c];
        // The word table is offset by one, so class row 0 pairs with word entry 1 and row 21 with
        // entry 22.
        if (c < 22) {
            EXPECT_STREQ(row.name, class_name_table[c + 1].name) << c;
        }
        EXPECT_LT(row.mana_factor, 25) << row.name;
        EXPECT_LE(row.hp_min, row.hp_max) << row.name;
        std::string file = row.who_name;
        EXPECT_EQ(file.size(), 3u);
        // The cast matters because std::isalnum is undefined for negative char values.
        for (char ch : file) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(ch))) << file;
        // insert() reports false for a repeat, so two names differing only in case count as a
        // clash.
        EXPECT_TRUE(who.insert(lower_case(file)).second) << file;
    }
    EXPECT_STREQ(class_table[22].name, "Dummy");
    EXPECT_EQ(class_table[0].hp_max, 10);
    EXPECT_EQ(class_table[3].hp_max, 18);
    EXPECT_EQ(class_table[3].attr_prime, ATTR_STR);
    const int points[] = {10, 8, 1, 0, 5};
    for (int c = 0; c < base_class_count; ++c) EXPECT_EQ(class_table[c].mana_factor, points[c]);

    // Starting b at a visits each unordered pair once, a class with itself included. Five base
    // classes give 5 + 4 + 3 + 2 + 1 = 15 pairs, which fill rows 5 to 19.
    for (int a = 0; a < base_class_count; ++a)
        for (int b = a; b < base_class_count; ++b) {
            // The larger index is passed first although parents are stored smaller first, so
            // argument order must not matter. The ASSERTs stop the test before a bad result is
            // used as an index.
            const int combined = combined_class(b, a);
            ASSERT_GE(combined, 5);
            ASSERT_LE(combined, 19);
            EXPECT_EQ(class_table[combined].parents[0], a);
            EXPECT_EQ(class_table[combined].parents[1], b);
        }
    EXPECT_EQ(combined_class(0, 1), 6);
    EXPECT_EQ(combined_class(3, 1), 12);
    EXPECT_EQ(combined_class(3, 4), 18);
    EXPECT_STREQ(class_table[combined_class(2, 3)].name, "Crusader");
    // Row 5 is already a combined class, so it cannot be paired again and yields -1. class_info
    // instead falls back to row 0 when out of range.
    EXPECT_EQ(combined_class(3, 5), -1);
    EXPECT_EQ(&class_info(99), &class_table[0]);
}

TEST(RaceTable, HumanIsThePlainBaseline) {
    const RaceInfo& human = race_table[0];
    EXPECT_STREQ(human.name, "Human");
    EXPECT_TRUE(human.race_flags.empty());
    EXPECT_EQ(human.size, 30);
    EXPECT_EQ(human.resilience, 1000);
    EXPECT_EQ(human.max_thirst, 100);
    EXPECT_EQ(human.max_full, 100);
    EXPECT_EQ(human.body_parts.mask32(), 0x1D1FFF);
    EXPECT_EQ(human.languages, 0);
    EXPECT_STREQ(human.hated_races, "");
    EXPECT_EQ(human.hp_gain + human.move_gain + human.magic_resistance + human.body_temp, 0);
    for (int v : human.mana_gain) EXPECT_EQ(v, 0);
    const StatMods& m = human.stat_mod;
    // OR-ing the modifiers gives 0 only if every one of them is 0, so a plus and a minus cannot
    // cancel out.
    EXPECT_EQ(m.strength | m.intelligence | m.wisdom | m.dexterity | m.constitution, 0);
}

// A mobile whose race has neither lungs nor gills drowns in any room it stands in.
TEST(RaceTable, EveryRaceBreathesSomewhere) {
    for (const RaceInfo& race : race_table)
        EXPECT_TRUE(race.body_parts.has(LIMB_LUNGS) || race.body_parts.has(LIMB_GILLS)) << race.name;
}

TEST(RaceTable, NamesLookUpAsThemselvesAndTheRightRacesAreChoosable) {
    int choosable = 0;
    for (int r = 0; r < race_count; ++r) {
        // Each name must find its own row, so an earlier row that also matched the name would fail
        // here.
        EXPECT_EQ(race_lookup(race_table[r].name), r) << race_table[r].name;
        EXPECT_EQ(race_lookup_exact(lower_case(race_table[r].name)), r);
        if (race_is_choosable(r)) {
            ++choosable;
            // Together with the total of 22 below, this means the choosable races fill rows 0 to
            // 21 with no gap. A new choosable race has to go in among them, and both numbers have
            // to change.
            EXPECT_LT(r, 22) << "choosable races come first";
        }
        // word() takes one name off the list per pass, and an empty list skips the loop. Every
        // hated race must be a full race name, since the exact lookup reports a miss as -99, not
        // -1.
        for (Args hated{race_table[r].hated_races}; !hated.empty();) {
            EXPECT_NE(race_lookup_exact(hated.word()), -99) << race_table[r].name;
        }
    }
    EXPECT_EQ(choosable, 22);
    EXPECT_EQ(race_lookup("elf"), 1);
    EXPECT_EQ(race_lookup("Drow"), 2);
    EXPECT_NE(race_lookup_exact("Troll"), -99);
    EXPECT_NE(race_lookup_exact("vampire"), -99);
    EXPECT_EQ(race_lookup("zz"), -1);
    EXPECT_EQ(race_lookup_exact("Hum"), -99);
    EXPECT_EQ(&race_info(-3), &race_table[0]);

    int with_skills = 0;
    for (const RaceInfo& race : race_table) {
        // The string "0" marks a race without racial skills and must not be looked up as a skill
        // name.
        if (std::string_view(race.racial_skills) == "0") continue;
        ++with_skills;
        for (Args skills{race.racial_skills}; !skills.empty();) {
            const std::string name = skills.word();
            const int sn = skill_lookup(name);
            // Zero is refused as well as negative results, and the ASSERT keeps a miss from
            // indexing skill_table.
            ASSERT_GT(sn, 0) << race.name << ": " << name;
            // Comparing the full name catches a lookup that settled on some other skill.
            EXPECT_EQ(skill_table[sn].name, name) << race.name;
        }
    }
    EXPECT_GT(with_skills, 20);

    EXPECT_EQ(race_table[1].mana_gain, (SphereValues{10, 2, 5, 12, 9}));
    EXPECT_EQ(race_table[race_lookup("Troll")].mana_gain, (SphereValues{-20, -10, -15, -10, -20}));
}

TEST(GameTables, LiquidsDirectionsAndWearLocations) {
    EXPECT_EQ(liquid_lookup("ROOT BEER"), 29);
    EXPECT_EQ(liquid_lookup("root"), 0);
    EXPECT_EQ(liquid_lookup("tequila"), 31);
    // The array holds one row beyond liquid_count, whose null name marks the end.
    EXPECT_EQ(liquid_table[liquid_count].name, nullptr);
    EXPECT_STREQ(liquid_info(liquid_blood).name, "blood");
    EXPECT_STREQ(liquid_info(500).name, "water");

    for (int d = 0; d < direction_count; ++d) {
        // Reversing twice must return to the start, so opposite directions have to name each
        // other.
        EXPECT_EQ(rev_dir[rev_dir[d]], d);
        EXPECT_EQ(flag_lookup(dir_name[d], dir_table), d);
    }
    EXPECT_EQ(sector_move_cost(SECT_MOUNTAIN), 6);
    EXPECT_EQ(sector_move_cost(40), 10);

    // Labels are padded to line up: 23 visible characters plus 7 spaces match the 30 of the next
    // label.
    EXPECT_EQ(wear_info(LOC_RWIELDED).eq_label.text(), "&b<wielded in right hand>       &n");
    EXPECT_EQ(wear_info(LOC_RFLOAT).eq_label.text(), "&b<floating over right shoulder>&n");
    EXPECT_TRUE(wear_info(LOC_NONE).wear_bit.empty());
    EXPECT_TRUE(wear_info(LOC_JUGGLED).wear_bit.empty());
    EXPECT_EQ(wear_info(LOC_TWO_HANDED).limbs_needed.mask32(), 0x1E0);
    EXPECT_TRUE(wear_info(LOC_LEAR).wear_bit.has(WEAR_EAR));
    EXPECT_STREQ(wear_info(LOC_LFLOAT).no_limb_msg, "You stupid, stupid monkey!");
}

}  // namespace
