/*
 * Runs the periodic update of characters and the gain functions on players in a small test world,
 * and checks what they leave behind. Most tests set a few fields directly, run one update or gain,
 * and compare the fields after it. Messages are read through told(), which lets a pulse pass
 * first, because output waits for it. Affects are put on with no time left, so that the very next
 * update ends them.
 */
#include "server/char_update.h"

#include <vector>

#include "support/game_test.h"
#include "world/records/char.h"
#include "world/records/object.h"
#include "world/records/world.h"
#include "world/rules/affects.h"
#include "world/rules/carrying.h"
#include "world/rules/equipment.h"
#include "world/tables/races.h"
#include "world/tables/skills.h"

namespace {

using testing::HasSubstr;
using testing::Not;

class CharUpdate : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        // Gives the gsn_ numbers their values; the bite tests compare affects by them.
        assign_gsns();
    }
    // What the player was told by the pulse that sends it.
    std::string told(Player& who) {
        pulse();
        return who.received();
    }
};

TEST_F(CharUpdate, ConditionsClampAndTellOnlyWhatChanged) {
    Player& ada = player("Ada", room(3001));
    ada.ch.level = 10;
    PcData& pc = *ada.ch.pcdata;

    pc.drunk = 100;
    // 100 less 140 would be -40 and is held at 0. The second call finds it at 0 already, so
    // nothing changes and nothing is told.
    gain_condition(ada.ch, COND_DRUNK, -140);
    EXPECT_EQ(pc.drunk, 0);
    EXPECT_THAT(told(ada), HasSubstr("You are sober."));
    gain_condition(ada.ch, COND_DRUNK, -140);
    EXPECT_THAT(told(ada), Not(HasSubstr("sober")));

    pc.full = 30;
    gain_condition(ada.ch, COND_FULL, -50);
    EXPECT_EQ(pc.full, 0);
    EXPECT_THAT(told(ada), HasSubstr("You are hungry."));
    // The upper end is held as well, at ten times the race's own figure.
    gain_condition(ada.ch, COND_THIRST, 1000000);
    EXPECT_EQ(pc.thirst, race_info(ada.ch.race).max_thirst * 10);

    // A hero never hungers, but still sobers up.
    ada.ch.level = 250;
    // At this level the loss of 50 leaves fullness at 40, while drunkenness still falls from 10 to
    // 0.
    pc.full = 40;
    pc.drunk = 10;
    gain_condition(ada.ch, COND_FULL, -50);
    gain_condition(ada.ch, COND_DRUNK, -50);
    EXPECT_EQ(pc.full, 40);
    EXPECT_EQ(pc.drunk, 0);
}

TEST_F(CharUpdate, AHungryThirstySleeperRegainsAQuarter) {
    Player& fed = player("Ada", room(3001));
    Player& starved = player("Bo", room(3001));
    for (Player* p : {&fed, &starved}) {
        p->ch.position = POS_SLEEPING;
        // The maximum lies far above the starting 10, so neither gain is cut short and the two can
        // be compared.
        p->ch.maxhp = 8000;
        p->ch.hp = 10;
        p->ch.pcdata->constitution = 20;
    }
    fed.ch.pcdata->full = fed.ch.pcdata->thirst = 100;
    starved.ch.pcdata->full = starved.ch.pcdata->thirst = 0;
    hit_gain(fed.ch);
    hit_gain(starved.ch);
    const int fed_gain = fed.ch.hp - 10;
    const int starved_gain = starved.ch.hp - 10;
    // Keeps the next check meaningful, as a tiny gain would round to 0 for both. Halving twice
    // gives the same as dividing by four: 211 becomes 105 and then 52.
    EXPECT_GT(fed_gain, 100);
    EXPECT_EQ(starved_gain, fed_gain / 4);
}

TEST_F(CharUpdate, HitPointsAboveTheMaximumSinkBack) {
    Player& ada = player("Ada", room(3001));
    ada.ch.maxhp = 100;
    ada.ch.hp = 120;
    ada.ch.affected_by.set(AFF_BLEEDING);  // no gain at all: the value stays
    hit_gain(ada.ch);
    EXPECT_EQ(ada.ch.hp, 120);
    ada.ch.affected_by.clear(AFF_BLEEDING);
    ada.ch.position = POS_SLEEPING;  // a small gain: all the way down to the maximum
    // The lowest constitution keeps the gain small, yet all 20 points above the maximum go in one
    // call.
    ada.ch.pcdata->constitution = 1;
    hit_gain(ada.ch);
    EXPECT_EQ(ada.ch.hp, 100);
}

TEST_F(CharUpdate, AWornLightBurnsDownAndGoesOut) {
    Player& ada = player("Ada", room(3001));
    Obj& lamp = *new_obj();
    lamp.name = lamp.short_descr = "a lamp";
    lamp.item_type = ITEM_LIGHT;
    // One unit of light is left, so a single update burns it out.
    lamp.value[2] = 1;
    add_to_obj_list(lamp);
    obj_to_char(lamp, ada.ch);
    Obj& spare = *new_obj();
    spare.name = spare.short_descr = "a spare candle";
    spare.item_type = ITEM_LIGHT;
    spare.value[2] = 5;
    add_to_obj_list(spare);
    obj_to_char(spare, ada.ch);
    // Measured before the lamp is held, as this is the level the room must return to. A lamp
    // counted out twice would leave it lower.
    const int dark = ada.ch.in_room->light;
    equip_char(ada.ch, lamp, LOC_LHOLD);
    ASSERT_GT(ada.ch.in_room->light, dark);

    char_update();
    // The lamp is marked as deleted but still there to be read after the update.
    EXPECT_TRUE(lamp.deleted);
    // The spare is carried but not held, so it does not burn.
    EXPECT_EQ(spare.value[2], 5);
    EXPECT_THAT(told(ada), HasSubstr("goes out."));
    // The room loses the light the lamp gave, once.
    EXPECT_EQ(ada.ch.in_room->light, dark);
}

TEST_F(CharUpdate, AnIdlePlayerGoesToTheVoid) {
    // The idle player is moved to room 2, so it has to exist before the update.
    Room& void_room = room(2, "The void");
    Room& hall = room(3001);
    Player& ada = player("Ada", hall);
    // From 9, a single update is enough to send her away.
    ada.ch.pcdata->idle_timer = 9;
    char_update();
    EXPECT_EQ(ada.ch.in_room, &void_room);
    // The room she left is remembered.
    EXPECT_EQ(ada.ch.was_in_room, &hall);
}

TEST_F(CharUpdate, AVampiricBiteThatEndsMakesAVampire) {
    Player& ada = player("Ada", room(3001));
    Affect bite;
    bite.type = gsn_vampiric_bite;
    // No time left, so the update below ends the bite and brings on the change of race.
    bite.duration = 0;
    bite.location = APPLY_NONE;
    ASSERT_TRUE(affect_to_char(ada.ch, bite, nullptr));
    char_update();
    EXPECT_EQ(ada.ch.race, race_lookup_exact("Vampire"));
    EXPECT_TRUE(ada.ch.affected_by.has(AFF_VAMP_BITE));

    // The race-changing affect is the one that was added; when it ends, no other follows.
    for (Affect& affect : ada.ch.affected) affect.duration = 0;
    // Ends the vampire state in the same way: she returns to race 0, the one she began with.
    char_update();
    for (const Affect& affect : ada.ch.affected) EXPECT_NE(affect.type, gsn_vampiric_bite);
    EXPECT_EQ(ada.ch.race, 0);
}

TEST_F(CharUpdate, ABiteThatEndsOnARisenVampireKeepsHimOneForAThousandTicks) {
    Player& ada = player("Ada", room(3001));
    const int vampire = race_lookup_exact("Vampire");
    // A failed ASSERT inside the lambda leaves only the lambda, not the test.
    auto bite_ends = [&] {
        ASSERT_TRUE(affect_to_char(
            ada.ch, make_affect(gsn_vampiric_bite, 10, 0, APPLY_NONE, 0, {AFF_VAMP_BITE}), nullptr));
        char_update();
    };
    bite_ends();
    // The second bite ends while the first change is still in force, and must replace it, not add
    // to it.
    bite_ends();  // bitten again after rising
    EXPECT_EQ(ada.ch.race, vampire);
    std::vector<const Affect*> changes;
    for (const Affect& af : ada.ch.affected)
        if (af.type == gsn_vampiric_bite) changes.push_back(&af);
    ASSERT_EQ(changes.size(), 1u);
    // Her first race is 0, so the difference is the vampire's own number. Counted from her present
    // race it would be 0, and she would not be kept a vampire.
    EXPECT_EQ(changes[0]->modifier, vampire);  // counted from the race she was born to
    EXPECT_EQ(changes[0]->duration, 1000);
}

}  // namespace
