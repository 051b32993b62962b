/*
 * Checks who and what a character can see, and the room rules beneath that: light, darkness,
 * privacy and temperature. Each test starts from one fresh room and then switches flags, sectors
 * and affects on it or on the characters, so that every check differs from the one before by a few
 * fields. Where a rule rolls dice, the call is repeated and the result is held to a range or to an
 * outcome that no roll can change.
 */
#include "world/rules/visibility.h"

#include <climits>

#include "rules_fixture.h"

namespace {

// Gives each test an empty hall. The room is made only after the base SetUp has run, and the tests
// reshape it freely.
class Visibility : public RulesTest {
  protected:
    void SetUp() override {
        RulesTest::SetUp();
        hall = &room();
    }
    Room* hall = nullptr;
};

TEST_F(Visibility, WizinvisComesBeforeHolylight) {
    Char& low = player("Low", *hall, 300);
    Char& high = player("High", *hall, 400);
    high.act.set(PLR_WIZINVIS);
    low.act.set(PLR_HOLYLIGHT);
    EXPECT_FALSE(can_see(low, high));
    EXPECT_TRUE(can_see(high, low));
    EXPECT_TRUE(can_see(high, high));
    Char& guard = mobile("guard", *hall, 500);
    // Level 500 does not carry a mobile past a wizinvis player of level 400.
    EXPECT_FALSE(can_see(guard, high));
    high.deleted = true;
    // Deletion comes before even the rule that one sees oneself.
    EXPECT_FALSE(can_see(high, high));
}

TEST_F(Visibility, InvisibilityNeedsDetectionAndNearLevel) {
    Char& ghost = mobile("ghost", *hall, 20);
    ghost.affected_by.set(AFF_INVISIBLE);
    Char& seer = player("Seer", *hall, 17);
    EXPECT_FALSE(can_see(seer, ghost));
    seer.affected_by.set(AFF_DETECT_INVIS);
    // With detection the seer may be up to three levels below: 17 against 20 still sees, 16 does
    // not.
    EXPECT_TRUE(can_see(seer, ghost));
    seer.level = 16;
    EXPECT_FALSE(can_see(seer, ghost));
    ghost.position = POS_DEAD;
    EXPECT_TRUE(can_see(seer, ghost));  // the dead are seen before invisibility counts
}

TEST_F(Visibility, DarknessBlindnessAndEyes) {
    Char& thief = mobile("thief", *hall);
    Char& ada = player("Ada", *hall);
    Obj& torch = on_floor("torch", *hall);
    torch.item_type = ITEM_LIGHT;
    torch.value[2] = 5;
    Obj& coin = on_floor("coin", *hall);

    hall->flags.clear(ROOM_INDOORS);
    // The dark flag counts only out of doors here: once ROOM_INDOORS is set again further down,
    // the room is no longer dark although ROOM_DARK stays.
    hall->flags.set(ROOM_DARK);
    hall->sector = SECT_FIELD;
    EXPECT_TRUE(room_is_dark(*hall));
    EXPECT_FALSE(can_see(ada, thief));
    // A burning light shows itself in the dark, while the coin beside it needs infravision.
    EXPECT_TRUE(can_see_obj(ada, torch));
    EXPECT_FALSE(can_see_obj(ada, coin));
    ada.race = race_lookup("Dwarf");  // infravision
    EXPECT_TRUE(can_see(ada, thief));
    EXPECT_TRUE(can_see_obj(ada, coin));

    hall->flags.set(ROOM_INDOORS);
    EXPECT_FALSE(room_is_dark(*hall));
    ada.parts.clear(LIMB_EYES);
    EXPECT_FALSE(can_see(ada, thief));
    // Without eyes even the burning torch is unseen, in a room that is not dark.
    EXPECT_FALSE(can_see_obj(ada, torch));
    ada.parts.set(LIMB_EYES);
    coin.extra_flags.set(EXTRA_BURIED);
    EXPECT_FALSE(can_see_obj(ada, coin));
    ada.act.set(PLR_HOLYLIGHT);
    // Holylight also shows what is buried.
    EXPECT_TRUE(can_see_obj(ada, coin));
}

TEST_F(Visibility, HidingIsFoundWithDetectHidden) {
    Char& rogue = mobile("rogue", *hall);
    rogue.affected_by.set(AFF_HIDE);
    Char& ada = player("Ada", *hall);
    hall->light = -15;  // room light 0 with the bonus of an inside sector
    ASSERT_EQ(room_light(*hall), 0);
    ada.affected_by.set(AFF_DETECT_HIDDEN);
    // Detection settles the matter without a roll, so all 50 tries must succeed; without it the
    // sight depends on dice against the room's light.
    for (int i = 0; i < 50; ++i) ASSERT_TRUE(can_see(ada, rogue));
    ada.affected_by.clear(AFF_DETECT_HIDDEN);
    int seen = 0;
    for (int i = 0; i < 50; ++i) seen += can_see(ada, rogue);
    EXPECT_EQ(seen, 0);  // light 0 never reaches three dice
    rogue.fighting = &ada;
    // Someone who is fighting cannot hide, whatever the light.
    EXPECT_TRUE(can_see(ada, rogue));
}

TEST_F(Visibility, LightBySunMoonAndRoom) {
    Plane* plane = new_plane();
    Area* area = new_area();
    area->plane = plane;
    hall->area = area;
    hall->light = 0;
    hall->sector = SECT_FIELD;
    // Rows give sunlight, sky, day and the expected light. With sunlight 0 the base is -36, and
    // the moon adds to it by the day: 15 on day 0, which makes -21, and nothing on day 19 or under
    // sky 1.
    const struct {
        int sunlight, sky, day, light;
    } cases[] = {
        {3, 0, 0, -10}, {1, 0, 0, 8}, {2, 0, 0, 32}, {0, 1, 0, -36}, {0, 0, 0, 15 - 36}, {0, 0, 19, 0 - 36},
    };
    for (const auto& c : cases) {
        plane->sunlight = c.sunlight;
        plane->sky = c.sky;
        plane->day = c.day;
        EXPECT_EQ(room_light(*hall), c.light) << c.sunlight << " " << c.day;
    }
    hall->flags.set(ROOM_UNDERGROUND);
    hall->flags.set(ROOM_DARK);
    // Underground and dark give a fixed -55, where the last row of the table had -36.
    EXPECT_EQ(room_light(*hall), -55);
    free_area(area);
}

TEST_F(Visibility, PrivateAndSolitaryRooms) {
    hall->flags.set(ROOM_PRIVATE);
    Char& ada = player("Ada", *hall);
    // A private room is full with two, so one visitor leaves it open; a solitary one is full with
    // one. A deleted character does not count.
    EXPECT_FALSE(room_is_private(*hall));
    Char& bob = player("Bob", *hall);
    EXPECT_TRUE(room_is_private(*hall));
    bob.deleted = true;
    EXPECT_FALSE(room_is_private(*hall));
    hall->flags.set(ROOM_SOLITARY);
    EXPECT_TRUE(room_is_private(*hall));
    bob.deleted = false;
    (void)player("Cai", *hall);
    EXPECT_TRUE(room_is_private(*hall));
    hall->flags.clear(ROOM_PRIVATE);
    EXPECT_TRUE(room_is_private(*hall));
    hall->flags.clear(ROOM_SOLITARY);
    EXPECT_FALSE(room_is_private(*hall));
    (void)ada;
}

TEST_F(Visibility, TemperatureBySectorAndFlags) {
    Area* area = new_area();
    area->temp = 20;
    // Without a plane, the result comes from the area, the sector and the flags alone.
    area->plane = nullptr;
    hall->area = area;
    hall->sector = SECT_DESERT;
    hall->flags.set(ROOM_HOT);
    for (int i = 0; i < 20; ++i) {
        // Two dice of three give 2 to 6, less four is -2 to 2, hence 73 to 77.
        const int t = room_temperature(*hall);  // 75 and two dice of three, less four
        ASSERT_GE(t, 73);
        ASSERT_LE(t, 77);
    }
    hall->flags.clear(ROOM_HOT);
    hall->sector = SECT_AIR;
    hall->flags.set(ROOM_FLOODED);
    for (int i = 0; i < 20; ++i) {
        // The base is 15, and the same dice spread it from 13 to 17.
        const int t = room_temperature(*hall);  // 20 * 3 / 2, halved
        ASSERT_GE(t, 13);
        ASSERT_LE(t, 17);
    }
    // A file's extreme temperature is reckoned wide: what an int holds stands,
    // and only what lies beyond it is cut, never wrapped.
    hall->flags.clear(ROOM_FLOODED);
    area->temp = 2000000;
    for (int i = 0; i < 20; ++i) {
        // 2000000 * 3 / 2 is 3000000, give or take the 2 of the dice.
        const int t = room_temperature(*hall);
        ASSERT_GE(t, 2999998);
        ASSERT_LE(t, 3000002);
    }
    area->temp = INT_MAX;
    hall->flags.clear(ROOM_FLOODED);
    hall->flags.set(ROOM_HOT);
    // The true value lies so far beyond an int that the dice vanish in the cut, and one exact
    // comparison is enough.
    EXPECT_EQ(room_temperature(*hall), INT_MAX);
    area->temp = INT_MIN;
    hall->flags.clear(ROOM_HOT);
    hall->flags.set(ROOM_COLD);
    hall->sector = SECT_SPACE;
    EXPECT_EQ(room_temperature(*hall), INT_MIN);
    free_area(area);
}

}  // namespace
