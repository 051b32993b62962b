// Eating, drinking and filling: fountains and flasks, what each liquid does,
// poison, pills, and who uses up what he eats.
#include <string>

#include "commands/command_test.h"
#include "commands/objects/eating.h"
#include "world/rules/affects.h"
#include "world/tables/liquids.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// A single room holds drinkers, fountains and flasks. The helpers fill in an object's values, and
// the tests then compare the player's thirst, fullness and drunkenness, and the object's own
// values, before and after a command.
class Eating : public CommandTest {
  protected:
    void SetUp() override {
        CommandTest::SetUp();
        inn = &place(101, "The Inn");
    }
    // A fountain needs just its liquid, the third value. The object is returned so that a test can
    // change the liquid without making a second fountain.
    Obj& fountain(int liquid) {
        Obj& made = object_in(*inn, 120, ITEM_FOUNTAIN, "fountain");
        made.value[2] = liquid;
        return made;
    }
    // The four values are capacity, amount left, liquid and poison, in that order; the checks on
    // bottle.value below rely on it.
    Obj& flask(Char& ch, int capacity, int left, int liquid, int poisoned = 0) {
        Obj& made = object_on(ch, 121, ITEM_DRINK_CONTAINER, "flask");
        made.value = {capacity, left, liquid, poisoned};
        return made;
    }
    // Thirst is full at ten times the race's figure, so a race with 20 stops at 200.
    static int capacity(const Char& ch) { return 10 * race_info(ch.race).max_thirst; }
    Room* inn = nullptr;
};

// With no argument the drinker turns to a fountain in the room, and is asked what to drink when
// there is none.
TEST_F(Eating, FountainsQuenchOrIntoxicateByTheirLiquid) {
    Player& ada = walker("Ada", *inn);
    EXPECT_THAT(run(ada, do_drink), HasSubstr("Drink what?"));
    Obj& well = fountain(0);
    ada.ch.pcdata->thirst = 10;
    ada.ch.pcdata->full = 10;
    ada.ch.pcdata->drunk = 0;
    const std::string told = run(ada, do_drink);
    EXPECT_THAT(told, HasSubstr("You drink water from a fountain."));
    EXPECT_THAT(told, HasSubstr("You have quenched your thirst completely."));
    EXPECT_EQ(ada.ch.pcdata->thirst, capacity(ada.ch));
    EXPECT_EQ(ada.ch.pcdata->full, 10);
    EXPECT_EQ(ada.ch.pcdata->drunk, 0);

    // Strong drink fills drunkenness to 1000 and leaves thirst at 10. The next try then fails for
    // that reason, so drunkenness is set back to 0 before the following case.
    well.value[2] = 7;  // firebreather
    ada.ch.pcdata->thirst = 10;
    run(ada, do_drink, "fountain");
    EXPECT_EQ(ada.ch.pcdata->drunk, 1000);
    EXPECT_EQ(ada.ch.pcdata->thirst, 10);
    EXPECT_THAT(run(ada, do_drink), HasSubstr("You fail to reach your mouth.  *Hic*"));

    // A liquid number outside the table is water.
    well.value[2] = 99;
    ada.ch.pcdata->drunk = 0;
    EXPECT_THAT(run(ada, do_drink), HasSubstr("You drink water from a fountain."));

    Player& vlad = walker("Vlad", *inn);
    vlad.ch.race = race_lookup("vampire");
    // The race is looked up by name and has to exist before it is used further.
    ASSERT_GE(vlad.ch.race, 0);
    // Water is refused and blood accepted from the same fountain, so it is the liquid that decides
    // for a vampire.
    well.value[2] = 0;
    EXPECT_THAT(run(vlad, do_drink), HasSubstr("You can't drink from that."));
    well.value[2] = liquid_blood;
    EXPECT_THAT(run(vlad, do_drink), HasSubstr("You drink blood from a fountain."));
}

TEST_F(Eating, AFlaskEmptiesLosesItsPoisonAndWeighsLess) {
    Player& ada = walker("Ada", *inn);
    // Two units of poisoned beer in a flask for 100: one drink empties it, and the poison goes
    // with the last of it.
    Obj& bottle = flask(ada.ch, 100, 2, 1, 1);
    bottle.weight = 30;
    const std::string told = run(ada, do_drink, "flask");
    EXPECT_THAT(told, HasSubstr("You drink beer from a flask."));
    EXPECT_THAT(told, HasSubstr("You choke and gag."));
    EXPECT_TRUE(is_affected(ada.ch, gsn_poison));
    EXPECT_EQ(bottle.value[1], 0);
    EXPECT_EQ(bottle.value[3], 0);
    // Drinking the two units takes 2 off the weight of 30. Filling the empty flask later adds 10,
    // which makes 38.
    EXPECT_EQ(bottle.weight, 28);
    EXPECT_THAT(run(ada, do_drink, "flask"), HasSubstr("It is already empty."));

    EXPECT_THAT(run(ada, do_fill, "flask"), HasSubstr("There is no fountain here!"));
    fountain(0);
    EXPECT_THAT(run(ada, do_fill, "flask"), HasSubstr("You fill a flask from a fountain."));
    EXPECT_EQ(bottle.weight, 38);
    EXPECT_EQ(bottle.value[1], 100);
    EXPECT_EQ(bottle.value[2], 0);
    EXPECT_THAT(run(ada, do_fill, "flask"), HasSubstr("Your container is full."));
    // The flask has room again, but its liquid 3 is not the fountain's 0, and the two may not be
    // mixed.
    bottle.value[1] = 50;
    bottle.value[2] = 3;
    EXPECT_THAT(run(ada, do_fill, "flask"), HasSubstr("There is a different liquid in it."));
    object_on(ada.ch, 122, ITEM_FOOD, "bun");
    EXPECT_THAT(run(ada, do_fill, "bun"), HasSubstr("You can't fill that."));
}

TEST_F(Eating, WhatMayBeEatenAndWhatItDoes) {
    Player& ada = walker("Ada", *inn);
    EXPECT_THAT(run(ada, do_eat), HasSubstr("Eat what?"));
    EXPECT_THAT(run(ada, do_eat, "bun"), HasSubstr("You do not have that item."));
    Obj& sword = object_on(ada.ch, 130, ITEM_WEAPON, "sword");
    EXPECT_THAT(run(ada, do_eat, "sword"), HasSubstr("That's not edible."));
    ada.ch.pcdata->full = 0;
    Obj& bun = object_on(ada.ch, 131, ITEM_FOOD, "bun");
    // The first value feeds ten times its number, so 5 brings fullness from 0 to 50. The last
    // value marks the bun as poisoned.
    bun.value = {5, 0, 0, 1};
    const std::string told = run(ada, do_eat, "bun");
    EXPECT_THAT(told, HasSubstr("You eat a bun."));
    EXPECT_THAT(told, HasSubstr("You are no longer hungry."));
    EXPECT_THAT(told, HasSubstr("You choke and gag."));
    EXPECT_EQ(ada.ch.pcdata->full, 50);
    EXPECT_TRUE(bun.deleted);

    // At nine times the race's figure a meal is already refused, before fullness reaches ten times
    // that figure.
    ada.ch.pcdata->full = 9 * race_info(ada.ch.race).max_full;
    object_on(ada.ch, 131, ITEM_FOOD, "bun");
    EXPECT_THAT(run(ada, do_eat, "bun"), HasSubstr("You are too full to eat more."));

    ada.ch.pcdata->full = 0;
    Obj& pill = object_on(ada.ch, 132, ITEM_PILL, "pill");
    // A pill above the eater's level is used up all the same, although it is refused as too high.
    pill.level = 14;
    EXPECT_THAT(run(ada, do_eat, "pill"), HasSubstr("A pill is too high level for you."));
    EXPECT_TRUE(pill.deleted);

    // With this much trust the sword refused earlier can be eaten, and is used up like food.
    ada.ch.trust = 300;
    EXPECT_THAT(run(ada, do_eat, "sword"), HasSubstr("You eat a sword."));
    EXPECT_TRUE(sword.deleted);
}

// The same bone is eaten twice. A free mobile leaves it whole, while a charmed one uses it up as a
// player would.
TEST_F(Eating, OnlyAFreeMobileKeepsWhatItEats) {
    Char& mob = mobile(140, *inn, "hound");
    Obj& bone = object_on(mob, 141, ITEM_FOOD, "bone");
    do_eat(mob, "bone");
    EXPECT_FALSE(bone.deleted);
    mob.affected_by.set(AFF_CHARM);
    do_eat(mob, "bone");
    EXPECT_TRUE(bone.deleted);
}

}  // namespace
