// What a character carries and wears, comparing objects, where others are,
// how a foe measures up, and the rooms next door.
#include <string>

#include "commands/command_test.h"
#include "commands/info/inventory.h"
#include "world/rules/equipment.h"

using ::testing::AllOf;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// Several tests call hall() more than once and rely on getting the same room for the same number,
// so that Ada and Bob meet there.
class Inventory : public CommandTest {
  protected:
    Room& hall() { return place(101, "The Long Hall"); }
    // Values 1 and 2 are the low and high damage that the comparison reads. The wield flag marks
    // the weapon as something that can be worn in the hand.
    Obj& weapon(Char& ch, int vnum, std::string_view name, int low, int high) {
        Obj& obj = object_on(ch, vnum, ITEM_WEAPON, name);
        obj.wear_flags = {WEAR_TAKE, WEAR_WIELD};
        obj.value[1] = low;
        obj.value[2] = high;
        return obj;
    }
};

TEST_F(Inventory, AnUnseenWornObjectIsSomething) {
    Player& ada = walker("Ada", hall());
    EXPECT_THAT(run(ada, do_equipment), EndsWith("You are using:\n\rNothing.\n\r\n\r"));
    Obj& ring = object_on(ada.ch, 120, ITEM_TRASH, "ring");
    ring.wear_flags = {WEAR_TAKE, WEAR_FINGER};
    equip_char(ada.ch, ring, LOC_LFINGER);
    EXPECT_THAT(run(ada, do_equipment), HasSubstr("a ring\n\r"));
    // The ring stays worn and keeps its line, but Ada cannot see it, so its name must give way to
    // "something".
    ring.extra_flags.set(EXTRA_INVIS);
    const std::string list = run(ada, do_equipment);
    EXPECT_THAT(list, AllOf(HasSubstr("something.\n\r"), Not(HasSubstr("a ring"))));
    EXPECT_THAT(run(ada, do_inventory), HasSubstr("You are carrying:\n\r"));
}

TEST_F(Inventory, CompareWeighsDamageAndNamesTheWornOne) {
    Player& ada = walker("Ada", hall());
    EXPECT_THAT(run(ada, do_compare), HasSubstr("Compare what to what?"));
    EXPECT_THAT(run(ada, do_compare, "sword"), HasSubstr("You do not have that item."));
    weapon(ada.ch, 121, "sword", 2, 8);
    // With one argument the sword is set against what Ada wears, and she wears nothing yet.
    EXPECT_THAT(run(ada, do_compare, "sword"), HasSubstr("You aren't wearing anything comparable."));
    Obj& dagger = weapon(ada.ch, 122, "dagger", 4, 6);
    // The two ends of the damage are weighed together: 2 + 8 and 4 + 6 both make 10, so the
    // weapons tie although their ranges differ. With the dagger cut to 4 and 5 the sum is 9 and
    // the sword wins.
    EXPECT_THAT(run(ada, do_compare, "sword dagger"), HasSubstr("A sword and a dagger look about the same."));
    dagger.value[2] = 5;
    EXPECT_THAT(run(ada, do_compare, "sword dagger"), HasSubstr("A sword looks better than a dagger."));
    // Now the same one-word question finds the dagger, and the answer marks it as equipped.
    equip_char(ada.ch, dagger, LOC_RWIELDED);
    EXPECT_THAT(run(ada, do_compare, "sword"), HasSubstr("A sword looks better than a dagger (equipped)."));
    EXPECT_THAT(run(ada, do_compare, "sword sword"), HasSubstr("You compare a sword to itself."));
    object_on(ada.ch, 123, ITEM_TRASH, "rock");
    // A thing that is not for wearing gets this answer, while a hat against a sword, in the test
    // below, gets the one for unlike kinds.
    EXPECT_THAT(run(ada, do_compare, "rock sword"), HasSubstr("You can't compare a rock and a sword."));
}

TEST_F(Inventory, ComparingTwoOfANameReachesTheWornOne) {
    Player& ada = walker("Ada", hall());
    weapon(ada.ch, 121, "sword", 2, 8);
    // Both objects have one number and one name, so the count in "2.sword" is the sole way to tell
    // them apart. It must go on from the carried objects to the worn ones to reach this one, with
    // 1 + 1 against 2 + 8.
    Obj& worn = weapon(ada.ch, 121, "sword", 1, 1);
    equip_char(ada.ch, worn, LOC_RWIELDED);
    EXPECT_THAT(run(ada, do_compare, "sword 2.sword"), HasSubstr("looks better than a sword (equipped)."));
    Obj& hat = object_on(ada.ch, 124, ITEM_ARMOUR, "hat");
    hat.wear_flags = {WEAR_TAKE, WEAR_HEAD};
    EXPECT_THAT(run(ada, do_compare, "hat 2.sword"), HasSubstr("They are not comparable items."));
}

TEST_F(Inventory, ConsiderMeasuresOnlyFairGame) {
    Player& ada = walker("Ada", hall());
    Player& bob = walker("Bob", hall());
    EXPECT_THAT(run(ada, do_consider), HasSubstr("Consider killing whom?"));
    EXPECT_THAT(run(ada, do_consider, "cy"), HasSubstr("They're not here."));
    // Bob is an ordinary player here and may not be attacked, so he is not measured either. The
    // outlaw flag below is what makes him fair game.
    EXPECT_THAT(run(ada, do_consider, "bob"), HasSubstr("The gods do not accept this type of sacrifice."));
    bob.ch.act.set(PLR_OUTLAW);
    // Both are fresh from walker and thus equal, so all four comparisons land on their middle
    // answer.
    EXPECT_THAT(run(ada, do_consider, "bob"),
                AllOf(HasSubstr("Bob is vaguely of the same caliber as yourself."),
                      HasSubstr("Bob has about the same hit points as you."),
                      HasSubstr("You are armoured to about the same degree as Bob."),
                      HasSubstr("You and Bob hit with the same strength.")));
    bob.ch.level = 40;
    // Four times Ada's hit points, enough for the strongest wording; the raised level does the
    // same for the first line.
    bob.ch.hp = ada.ch.hp * 4;
    EXPECT_THAT(run(ada, do_consider, "bob"),
                AllOf(HasSubstr("The look in Bob's eyes translates to instant death."),
                      HasSubstr("Bob could die and have more hit points than you!")));
    // No hit points and no level of one's own divide nothing by zero.
    ada.ch.hp = 0;
    ada.ch.level = 0;
    EXPECT_THAT(run(ada, do_consider, "bob"), HasSubstr("Bob could die"));
}

TEST_F(Inventory, WhereFindsTheNthVisibleOneInTheArea) {
    Room& hall = this->hall();
    Room& yard = place(102, "The Yard");
    Player& ada = walker("Ada", hall);
    mobile(150, hall, "guard");
    Char& second = mobile(150, yard, "guard");
    // The guards share their keyword, so a name of its own shows which of them was found.
    second.short_descr = "the yard guard";
    Char& sneaky = mobile(150, yard, "guard");
    sneaky.affected_by.set(AFF_SNEAK);
    // The list is newest first: the sneaking guard is passed over.
    EXPECT_THAT(run(ada, do_where, "guard"), HasSubstr("The yard guard"));
    // The number counts the guards Ada can find, newest first: the yard guard is 1 and the one in
    // the hall, made first, is 2.
    EXPECT_THAT(run(ada, do_where, "2.guard"), HasSubstr("The guard"));
    // The sneaking guard is not counted, so there is no third. The answer names the word without
    // its number.
    EXPECT_THAT(run(ada, do_where, "3.guard"), HasSubstr("You didn't find any guard."));
    walker("Bob", yard);
    const std::string near = run(ada, do_where);
    EXPECT_THAT(near, AllOf(HasSubstr("Players near you:\n\r"), HasSubstr("Bob"), HasSubstr("The Yard")));
}

TEST_F(Inventory, ScanLooksThroughOpenExitsOnly) {
    Room& hall = this->hall();
    Room& yard = place(102, "The Yard");
    Room& cellar = place(103, "The Cellar");
    Player& ada = walker("Ada", hall);
    Exit& hidden = exit(hall, 5, cellar);
    // A hidden exit must not be given away, so the hall passes for a room without exits.
    hidden.exit_info = {EX_HIDDEN};
    ada.ch.wait = 2;
    do_scan(ada.ch, "");
    // Scanning lifts the wait to 4 if it is lower. The second call, starting from 9, shows that a
    // longer wait is not cut short.
    EXPECT_EQ(ada.ch.wait, 4);
    EXPECT_THAT(heard(ada), HasSubstr("This room has no exits!\n\r"));
    ada.ch.wait = 9;
    do_scan(ada.ch, "");
    EXPECT_EQ(ada.ch.wait, 9);
    ada.ch.wait = 0;
    exit(hall, 0, yard);
    walker("Bob", yard);
    // A closed door is named in place of what lies behind it, so the shed's contents stay unknown.
    door(hall, 1, place(104, "A Shed"), "gate");
    const std::string seen = run(ada, do_scan);
    EXPECT_THAT(seen, AllOf(HasSubstr("North you see:\n\r"), HasSubstr("    -Bob.\n\r"),
                            HasSubstr("East you see:\n\r    -gate [closed]\n\r"), Not(HasSubstr("Down"))));
    // The hidden way down shows up once Ada can detect hidden things, and a room without people is
    // told as empty.
    ada.ch.affected_by.set(AFF_DETECT_HIDDEN);
    EXPECT_THAT(run(ada, do_scan), HasSubstr("Down you see:\n\r    -[empty].\n\r"));
}

}  // namespace
