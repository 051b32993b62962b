/*
 * Looks up characters and objects by keyword, by a count such as "2.guard" and by a unique number
 * after "#", in the room, in the world and on the searcher. The tests place things in one or both
 * fixture rooms and compare results by address, so the order of creation decides which of several
 * namesakes is expected. Invisibility is switched on partway through, so later checks depend on
 * the steps before them.
 */
#include "world/rules/finders.h"

#include "base/format.h"
#include "rules_fixture.h"

namespace {

class Finders : public RulesTest {
  protected:
    void SetUp() override {
        RulesTest::SetUp();
        hall = &room();
        yard = &room();
    }
    Room* hall = nullptr;
    Room* yard = nullptr;
};

TEST_F(Finders, CountsOnlyWhatTheSearcherSees) {
    // People lists are newest first: the last made stands first.
    Char& third = mobile("guard tall", *hall);
    Char& second = mobile("guard", *hall);
    Char& first = mobile("guard", *hall);
    // Ada cannot see the newest guard, so the count passes over it: "guard" is the second,
    // "2.guard" the third, and "3.guard" finds nobody.
    first.affected_by.set(AFF_INVISIBLE);
    Char& ada = player("Ada", *hall);
    EXPECT_EQ(get_char_room(ada, "guard"), &second);
    EXPECT_EQ(get_char_room(ada, "2.guard"), &third);
    EXPECT_EQ(get_char_room(ada, "3.guard"), nullptr);
    EXPECT_EQ(get_char_room(ada, "0.guard"), &ada);
    EXPECT_EQ(get_char_room(ada, "self"), &ada);
    EXPECT_EQ(get_char_room(ada, "gu ta"), &third);
}

TEST_F(Finders, UniqueNumbers) {
    Char& guard = mobile("guard", *hall);
    guard.id = 12;
    Char& ada = player("Ada", *hall);
    for (const char* arg : {"#12", "#c12", "#C12"}) EXPECT_EQ(get_char_room(ada, arg), &guard) << arg;
    // Zero, a negative number, the letter for objects and a missing number all find no character.
    for (const char* arg : {"#0", "#-12", "#o12", "#", "#c"})
        EXPECT_EQ(get_char_room(ada, arg), nullptr) << arg;
    EXPECT_TRUE(char_match_name(guard, "#c12"));
    EXPECT_TRUE(char_match_name(guard, "#12"));
    EXPECT_FALSE(char_match_name(guard, "#13"));
    EXPECT_TRUE(char_match_name(guard, "gua"));
    // A unique number does not get round sight: the same "#12" that worked above now fails.
    guard.affected_by.set(AFF_INVISIBLE);
    EXPECT_EQ(get_char_room(ada, "#12"), nullptr);
}

TEST_F(Finders, TheWorldAfterTheRoomCountingAfresh) {
    Char& far = mobile("guard", *yard);
    Char& near = mobile("guard", *hall);
    Char& ada = player("Ada", *hall);
    EXPECT_EQ(get_char_world(ada, "guard"), &near);
    // char_list is newest first: near, then far.
    EXPECT_EQ(get_char_world(ada, "2.guard"), &far);
    EXPECT_EQ(get_char_world(ada, "nobody"), nullptr);
    EXPECT_EQ(get_char_world(ada, format("#%d", far.id)), &far);
    far.affected_by.set(AFF_INVISIBLE);
    EXPECT_EQ(get_char_world(ada, format("#c%d", far.id)), nullptr);
}

TEST_F(Finders, ObjectsCarriedWornHereAndAnywhere) {
    Char& ada = player("Ada", *hall);
    Obj& worn = carried("sword steel", ada, LOC_RWIELDED);
    Obj& spare = carried("sword wooden", ada);
    Obj& floor = on_floor("sword rusty", *hall);
    Obj& away = on_floor("sword old", *yard);
    // The key changes while the object is off the list, so that add_to_obj_list meets it with the
    // new number.
    drop_from_obj_list(away);
    away.unique_key = 345;
    add_to_obj_list(away);

    EXPECT_EQ(get_obj_carry(ada, "sword"), &spare);
    // The wielded sword does not count as carried, which leaves only one match.
    EXPECT_EQ(get_obj_carry(ada, "2.sword"), nullptr);
    EXPECT_EQ(get_obj_carry(ada, "0.sword"), nullptr);
    EXPECT_EQ(get_obj_wear(ada, "sword"), &worn);
    // The floor comes before worn things here, so "sword" gives the rusty one; "steel" fits only
    // the wielded one.
    EXPECT_EQ(get_obj_here(ada, "sword"), &floor);
    EXPECT_EQ(get_obj_here(ada, "steel"), &worn);
    EXPECT_EQ(get_obj_list(ada, "rusty", hall->contents), &floor);
    EXPECT_EQ(get_obj_world(ada, "old"), &away);
    EXPECT_EQ(get_obj_world(ada, "#o345"), &away);
    EXPECT_EQ(get_obj_world(ada, "#345"), &away);
    EXPECT_EQ(get_obj_world(ada, "#346"), nullptr);
    EXPECT_TRUE(obj_match_name(away, "#O345"));
    EXPECT_FALSE(obj_match_name(away, "#c345"));

    spare.extra_flags.set(EXTRA_INVIS);
    EXPECT_EQ(get_obj_carry(ada, "sword"), nullptr);
}

}  // namespace
