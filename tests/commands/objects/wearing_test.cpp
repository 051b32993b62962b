// Putting objects on and taking them off: pairs of places, hands, body
// parts, levels, sizes and the weight a wielder can manage.
#include <string>

#include "base/format.h"
#include "commands/command_test.h"
#include "commands/objects/sacrifice.h"
#include "commands/objects/wearing.h"
#include "world/rules/equipment.h"
#include "world/rules/stats.h"
#include "world/tables/classes.h"
#include "world/vnums.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// Gear is put straight into the inventory, so no test depends on getting it first. For armour
// value[1] is the size compared with the wearer's; the tests set it to -1 on pieces whose size
// should not matter.
class Wearing : public CommandTest {
  protected:
    void SetUp() override {
        CommandTest::SetUp();
        hall = &place(101, "The Long Hall");
    }
    // The weight defaults to 1 so that it does not get in the way; tests about wielding pass their
    // own.
    Obj& gear(Char& ch, int vnum, ItemType type, std::string_view name, Flags<WearFlag> where,
              int weight = 1) {
        Obj& made = object_on(ch, vnum, type, name);
        made.wear_flags = where;
        made.weight = weight;
        return made;
    }
    // A thief of level 50, who may learn to fight with two weapons and to juggle.
    static void make_thief(Char& ch) {
        // Class and level only open the way to these skills. A test must still set the skill
        // numbers it needs in pcdata.
        ch.class_index = 2;
        ch.level = 50;
    }
    Room* hall = nullptr;
};

TEST_F(Wearing, RingsFillTheLeftFingerFirstAndReplaceOnlyOnAsking) {
    Player& ada = walker("Ada", *hall);
    Obj& first = gear(ada.ch, 120, ITEM_TREASURE, "ring gold", {WEAR_FINGER});
    Obj& second = gear(ada.ch, 121, ITEM_TREASURE, "ring silver", {WEAR_FINGER});
    Obj& third = gear(ada.ch, 122, ITEM_TREASURE, "band", {WEAR_FINGER});
    EXPECT_THAT(run(ada, do_wear, "gold"),
                HasSubstr("You slip a ring gold into a finger on your left hand."));
    EXPECT_THAT(run(ada, do_wear, "silver"), HasSubstr("onto a finger on your right hand."));
    EXPECT_EQ(first.wear_loc, LOC_LFINGER);
    EXPECT_EQ(second.wear_loc, LOC_RFINGER);
    // With both fingers taken, the all form fills no place and says nothing: it never swaps out
    // what is worn. Asking for the band by name does, and the left finger is the one that gives
    // way.
    EXPECT_EQ(run(ada, do_wear, "all"), "");
    EXPECT_FALSE(third.worn());
    EXPECT_THAT(run(ada, do_wear, "band"), HasSubstr("You stop using a ring gold."));
    EXPECT_EQ(third.wear_loc, LOC_LFINGER);
    EXPECT_FALSE(first.worn());

    EXPECT_THAT(run(ada, do_remove, "band"), HasSubstr("You stop using a band."));
    // The band is still carried after the first removal, but remove looks only among things worn
    // and so does not find it.
    EXPECT_THAT(run(ada, do_remove, "band"), HasSubstr("You do not have that item."));
    EXPECT_THAT(run(ada, do_remove), HasSubstr("Remove what?"));
    EXPECT_THAT(run(ada, do_wear), HasSubstr("Wear, wield, or hold what?"));
}

TEST_F(Wearing, MissingFingersMoveTheRingOrRefuseIt) {
    Player& ada = walker("Ada", *hall);
    ada.ch.parts.clear(LIMB_LEFT_FINGERS);
    Obj& ring = gear(ada.ch, 120, ITEM_TREASURE, "ring", {WEAR_FINGER});
    // One missing hand is no reason to complain as long as the other can take the ring.
    EXPECT_THAT(run(ada, do_wear, "ring"), Not(HasSubstr("don't have")));
    EXPECT_EQ(ring.wear_loc, LOC_RFINGER);
    // The ring has to come off before the right fingers go, or the next wear would find it already
    // worn.
    run(ada, do_remove, "ring");
    ada.ch.parts.clear(LIMB_RIGHT_FINGERS);
    const std::string told = run(ada, do_wear, "ring");
    EXPECT_THAT(told, HasSubstr("You don't have any right hand fingers."));
    EXPECT_THAT(told, HasSubstr("You can't wear, wield, or hold that."));
    // The first and last place of the words are the same, so the complaint is told exactly once
    // even though both hands were tried.
    EXPECT_EQ(told.find("right hand fingers"), told.rfind("right hand fingers"));
    EXPECT_FALSE(ring.worn());
}

TEST_F(Wearing, HandsShieldsAndTheSecondWeapon) {
    Player& ada = walker("Ada", *hall);
    Obj& shield = gear(ada.ch, 130, ITEM_ARMOUR, "shield", {WEAR_SHIELD});
    shield.value[1] = -1;
    Obj& torch = gear(ada.ch, 131, ITEM_LIGHT, "torch", {WEAR_HOLD});
    run(ada, do_wear, "shield");
    // The shield leaves the right hand free, so the torch is held there.
    EXPECT_THAT(run(ada, do_hold, "torch"), HasSubstr("You hold a torch in your right hand."));
    EXPECT_EQ(torch.wear_loc, LOC_RHOLD);
    // Both hands are emptied so that the weapons below meet nothing already held.
    run(ada, do_remove, "all");
    EXPECT_FALSE(shield.worn());

    Obj& sword = gear(ada.ch, 132, ITEM_WEAPON, "sword", {WEAR_WIELD}, 5);
    Obj& dagger = gear(ada.ch, 133, ITEM_WEAPON, "dagger", {WEAR_WIELD}, 5);
    run(ada, do_wield, "sword");
    EXPECT_EQ(sword.wear_loc, LOC_RWIELDED);
    // Without the skill a second weapon replaces the first.
    run(ada, do_wield, "dagger");
    EXPECT_EQ(dagger.wear_loc, LOC_RWIELDED);
    EXPECT_FALSE(sword.worn());
    make_thief(ada.ch);
    // With the skill, the new weapon goes to the left hand and the dagger stays in the right.
    // Before, the same command had swapped one for the other.
    ada.ch.pcdata->skill[gsn_dual] = 50;
    run(ada, do_wield, "sword");
    EXPECT_EQ(sword.wear_loc, LOC_LWIELDED);
    EXPECT_EQ(dagger.wear_loc, LOC_RWIELDED);

    // At 5000 against the 5 of the other weapons, the weight is far beyond any wielder's strength,
    // so the exact limit does not matter here.
    Obj& anvil = gear(ada.ch, 134, ITEM_WEAPON, "anvil", {WEAR_WIELD}, 5000);
    EXPECT_THAT(run(ada, do_wield, "anvil"), HasSubstr("It is too heavy for you to wield."));
    EXPECT_FALSE(anvil.worn());
}

TEST_F(Wearing, APlaceStillFilledIsPassedOver) {
    // Other code may have put a shield and a left-hand weapon on together.
    Player& ada = walker("Ada", *hall);
    Obj& old_shield = gear(ada.ch, 160, ITEM_ARMOUR, "buckler", {WEAR_SHIELD});
    Obj& knife = gear(ada.ch, 161, ITEM_WEAPON, "knife", {WEAR_WIELD});
    // equip_char fills the places directly, which sets up a pair that the test does not try to
    // reach through do_wear.
    equip_char(ada.ch, old_shield, LOC_SHIELD);
    equip_char(ada.ch, knife, LOC_LWIELDED);
    Obj& shield = gear(ada.ch, 162, ITEM_ARMOUR, "shield", {WEAR_SHIELD});
    shield.value[1] = -1;
    // Whatever is taken off to make room, a place that is still filled must not get a second
    // object. The command falls through to the general refusal and the buckler keeps its place.
    const std::string told = run(ada, do_wear, "shield");
    EXPECT_THAT(told, HasSubstr("You can't wear, wield, or hold that."));
    EXPECT_FALSE(shield.worn());
    EXPECT_EQ(old_shield.wear_loc, LOC_SHIELD);
}

TEST_F(Wearing, TwoHandsForATwoHandedWeapon) {
    Player& ada = walker("Ada", *hall);
    Obj& pike = gear(ada.ch, 170, ITEM_WEAPON, "pike", {WEAR_DOUBLE}, 5);
    // This refusal has to be checked first, while Ada has neither the class, the level nor the
    // skill that the following lines give her.
    EXPECT_THAT(run(ada, do_wield, "pike"), HasSubstr("You can't use a pike yet."));
    ada.ch.class_index = 3;  // a warrior, who may learn to use them
    ada.ch.level = 50;
    ada.ch.pcdata->skill[gsn_two_handed_weapons] = 50;
    Obj& sword = gear(ada.ch, 171, ITEM_WEAPON, "sword", {WEAR_WIELD}, 5);
    Obj& shield = gear(ada.ch, 172, ITEM_ARMOUR, "shield", {WEAR_SHIELD});
    shield.value[1] = -1;
    // Sword and shield go on first so that one command has to clear both hands. Each removal is
    // told, and neither may remain worn beside the pike.
    run(ada, do_wield, "sword");
    run(ada, do_wear, "shield");
    const std::string told = run(ada, do_wield, "pike");
    EXPECT_THAT(told, HasSubstr("You stop using a shield."));
    EXPECT_THAT(told, HasSubstr("You stop using a sword."));
    EXPECT_THAT(told, HasSubstr("You wield a pike in both hands, ururur."));
    EXPECT_EQ(pike.wear_loc, LOC_TWO_HANDED);
    EXPECT_FALSE(sword.worn() || shield.worn());
}

TEST_F(Wearing, LevelSizeAndTheAngelsWings) {
    Player& ada = walker("Ada", *hall);
    Obj& helm = gear(ada.ch, 140, ITEM_ARMOUR, "helm", {WEAR_HEAD});
    // An object may be used from three levels below its own: level 14 asks for 11, which Ada has
    // not reached, and level 13 asks for 10, which she has.
    helm.level = 14;
    helm.value[1] = -1;
    EXPECT_THAT(run(ada, do_wear, "helm"), HasSubstr("You must be level 11 to use this object."));
    helm.level = 13;
    EXPECT_THAT(run(ada, do_wear, "helm"), HasSubstr("You wear a helm on your head."));

    Obj& cloak = gear(ada.ch, 141, ITEM_ARMOUR, "cloak", {WEAR_SHOULDERS});
    // A size may differ from the wearer's by up to 10. The cloak is tried at 11 over, 11 under and
    // then exactly 10 over, the last of which fits. Sizes are taken from get_size so the test
    // holds for any build.
    cloak.value[1] = get_size(ada.ch) + 11;
    EXPECT_THAT(run(ada, do_wear, "cloak"), HasSubstr("You find that it is a little too large for you."));
    cloak.value[1] = get_size(ada.ch) - 11;
    EXPECT_THAT(run(ada, do_wear, "cloak"), HasSubstr("You find that it is a little too small for you."));
    cloak.value[1] = get_size(ada.ch) + 10;
    EXPECT_THAT(run(ada, do_wear, "cloak"), HasSubstr("around your shoulders"));

    Obj& wings = gear(ada.ch, vnum::angel_bound, ITEM_ARMOUR, "wings", {WEAR_WINGS});
    wings.value[1] = -1;
    // The wings need the body part to be worn at all. The class is changed only afterwards, so
    // that the refusal comes from removing them and not from putting them on.
    ada.ch.parts.set(LIMB_WINGS);
    run(ada, do_wear, "wings");
    ada.ch.class_index = class_angel;
    EXPECT_THAT(run(ada, do_remove, "wings"), HasSubstr("Angels cannot remove their wings."));
    EXPECT_EQ(wings.wear_loc, LOC_WINGS);
}

TEST_F(Wearing, JugglingNeedsTwoWeaponsAndACarriedThird) {
    Player& ada = walker("Ada", *hall);
    make_thief(ada.ch);
    ada.ch.pcdata->skill[gsn_juggle] = 60;
    ada.ch.pcdata->skill[gsn_dual] = 60;
    // Juggling starts from the inventory. A knife on the floor is not found and must stay where it
    // lies.
    Obj& floor_knife = object_in(*hall, 150, ITEM_WEAPON, "knife");
    EXPECT_THAT(run(ada, do_juggle, "knife"), HasSubstr("You can't find it."));
    EXPECT_EQ(floor_knife.in_room, hall);
    Obj& a = gear(ada.ch, 151, ITEM_WEAPON, "axe", {WEAR_WIELD});
    Obj& b = gear(ada.ch, 152, ITEM_WEAPON, "mace", {WEAR_WIELD});
    Obj& c = gear(ada.ch, 153, ITEM_WEAPON, "club", {WEAR_WIELD});
    EXPECT_THAT(run(ada, do_juggle, "club"), HasSubstr("You have to have a weapon in each hand to start."));
    run(ada, do_wield, "axe");
    run(ada, do_wield, "mace");
    // The rest of the test needs a weapon in each hand, so it stops here if either is missing. An
    // axe in the hand is worn, and so cannot be the third weapon either.
    ASSERT_TRUE(a.worn() && b.worn());
    EXPECT_THAT(run(ada, do_juggle, "axe"), HasSubstr("You can't find it."));
    // What may not be worn may not be juggled either.
    c.level = ada.ch.level + 10;
    EXPECT_THAT(run(ada, do_juggle, "club"),
                HasSubstr(format("You must be level %d to use this object.", c.level - 3)));
    c.level = 1;
    // A skill number in required bars those who lack that skill, and 0 asks for none. It is set
    // back so that only the juggling itself is left to decide.
    c.required = skill_lookup("lightning bolt");
    EXPECT_THAT(run(ada, do_juggle, "club"), HasSubstr("You need a skill to use this item."));
    c.required = 0;
    // None of the refusals may have left the club half put on.
    EXPECT_FALSE(c.worn());
    EXPECT_THAT(run(ada, do_juggle, "club"),
                HasSubstr("You toss a club up and begin to juggle it nervously."));
    EXPECT_EQ(c.wear_loc, LOC_JUGGLED);
    // A juggled weapon comes down with words of its own but ends as any removed object does,
    // carried and not worn.
    EXPECT_THAT(run(ada, do_remove, "club"), HasSubstr("You grab a club carefully."));
    EXPECT_FALSE(c.worn());
    EXPECT_EQ(c.carried_by, &ada.ch);
}

}  // namespace
