/*
 * Checks spells cast on objects: enchanting, recharging, claiming and giving, transmuting,
 * locating and identifying. A test builds a prototype, makes an object from it in someone's hands
 * or on a floor, casts, and then reads the object's values, flags, affects or name. Several spells
 * can destroy their object on a bad roll, so those loops look at the deleted mark before anything
 * else. The enchantment curves are also checked directly as plain functions.
 */
#include "combat/spells/objects.h"

#include "combat/magic/casting.h"
#include "spell_fixture.h"

namespace {

using testing::HasSubstr;
using testing::Not;

class ObjectSpells : public SpellTest {
  protected:
    // Makes a prototype and one object from it, given to the character. The name becomes the
    // keyword and also the short description, so "cap" shows as "a cap".
    Obj& item(Char& ch, std::string_view name, ItemType type) {
        return give(ch, item_proto(next_vnum++, name, format("a %s", name), type));
    }
    // Goes up with each item made and starts again for each test. The vnums written out below
    // begin at 6100, so a test that uses both has room for 100 items.
    int next_vnum = 6000;
};

TEST_F(ObjectSpells, EnchantmentCurvesAtTheirEdges) {
    EXPECT_EQ(enchant_failure_curve(100, 111), 501);
    EXPECT_EQ(enchant_failure_curve(100, 110), 500);
    EXPECT_EQ(enchant_failure_curve(100, 5), 0);
    EXPECT_EQ(enchant_failure_curve(100, 10), 174);
    // The success curve is exact at 110 and only bounded at the far ends, under 15 at -1000 and
    // over 105 at 1000.
    EXPECT_EQ(enchant_success_curve(0, 110), 60);
    EXPECT_LT(enchant_success_curve(0, -1000), 15);
    EXPECT_GT(enchant_success_curve(0, 1000), 105);
}

TEST_F(ObjectSpells, EnchantingGivesPermanentModifiersOrRefuses) {
    Player& ada = fighter("Ada", *hall, 100);
    Obj& cap = item(ada.ch, "cap", ITEM_ARMOUR);
    Obj& rock = item(ada.ch, "rock", ITEM_TRASH);
    cast("enchant armour", 100, ada.ch, &rock);
    EXPECT_THAT(heard(ada), HasSubstr("That item cannot be enchanted."));
    // The cap is one Ada could enchant, so the refusal comes from the caster being a mobile.
    Char& mage = mob("mage", *hall, 100);
    cast("enchant armour", 100, mage, &cap);
    EXPECT_TRUE(cap.affected.empty()) << "a mobile cannot enchant";

    // Every outcome either leaves the cap alone, ruins it or gives one
    // ac affect of the spell; the modifier only ever grows more negative.
    int ac = 0;
    for (int i = 0; i < 20 && !cap.deleted; ++i) {
        cast("enchant armour", 100, ada.ch, &cap);
        // A ruined cap ends the run before its affects are read.
        if (cap.deleted) break;
        int now = 0, count = 0;
        for (const Affect& af : cap.affected) {
            EXPECT_EQ(af.location, APPLY_AC);
            EXPECT_EQ(af.duration, -1);
            now += af.modifier;
            ++count;
        }
        // Repeated successes must build up one affect and not stack new ones.
        EXPECT_LE(count, 1);
        // An outcome may strip the cap bare. The bound then goes back to 0; otherwise a cap going
        // from -5 to 0 would fail the comparison below.
        if (count == 0) ac = 0;
        EXPECT_LE(now, ac);
        ac = now;
    }
}

TEST_F(ObjectSpells, AWornItemThatCannotComeOffIsNotEnchanted) {
    Player& ada = fighter("Ada", *hall, 100);
    Object& proto = item_proto(6100, "sword", "a sword", ITEM_WEAPON);
    proto.wear_flags.set(WEAR_WIELD);
    Obj& sword = give(ada.ch, proto, LOC_RWIELDED);
    sword.extra_flags.set(EXTRA_NOREMOVE);
    // Full skill, so that a poor skill cannot be the reason why nothing happens.
    ada.ch.pcdata->skill[skill_lookup("enchant weapon")] = 100;
    cast("enchant weapon", 100, ada.ch, &sword);
    EXPECT_TRUE(sword.affected.empty());
    // The refusal must also leave the sword in hand, not taken off halfway through the spell.
    EXPECT_TRUE(sword.worn());
    cast("charge weapon", 100, ada.ch, &sword);
    EXPECT_FALSE(sword.extra_flags.has(EXTRA_CHARGED));
}

TEST_F(ObjectSpells, HolyWeaponKeepsOnlyHolyRunedAndOwner) {
    Player& ada = fighter("Ada", *hall, 100);
    Obj& sword = item(ada.ch, "sword", ITEM_WEAPON);
    // Of these four flags only the runed one survives; the spell clears the rest and adds holy.
    sword.extra_flags = {EXTRA_MAGIC, EXTRA_GLOW, EXTRA_ANTI_EVIL, EXTRA_RUNED};
    cast("holy weapon", 100, ada.ch, &sword);
    EXPECT_EQ(sword.extra_flags, (Flags<ExtraFlag>{EXTRA_HOLY, EXTRA_RUNED}));
    sword.level = 110;
    cast("holy weapon", 100, ada.ch, &sword);
    EXPECT_THAT(heard(ada), HasSubstr("Alas, you can do nothing for this item."));
}

TEST_F(ObjectSpells, RechargeFillsAtMostTheGapAndShrinksTheCapacity) {
    Player& ada = fighter("Ada", *hall, 100);
    ada.ch.pcdata->skill[skill_lookup("recharge item")] = 100;
    for (int i = 0; i < 10; ++i) {
        Obj& wand = item(ada.ch, "wand", ITEM_WAND);
        // The second value is the capacity and the third the charges, leaving a gap of 6. A wand
        // that survives ends with 5 to 10 charges, and its capacity drops to that number: 7
        // charges would mean a capacity of 7.
        wand.value = {1, 10, 4, 0};
        cast("recharge item", 100, ada.ch, &wand);
        if (wand.deleted) continue;
        EXPECT_LE(wand.value[2], 10);
        EXPECT_GT(wand.value[2], 4);
        EXPECT_EQ(wand.value[1], wand.value[2]);
    }
    // The gem has plenty of room, 0 of 100, so it is its type that gets it refused, and the
    // refusal does not destroy it.
    Obj& gem = item(ada.ch, "gem", ITEM_GEM);
    gem.value = {5, 100, 0, 0};
    cast("recharge item", 100, ada.ch, &gem);
    EXPECT_THAT(heard(ada), HasSubstr("That item cannot be recharged."));
    EXPECT_FALSE(gem.deleted);
}

TEST_F(ObjectSpells, GiftMovesTheOwnersMarkOnly) {
    Player& ada = fighter("Ada", *hall, 100);
    // Bob stands in another room, which shows that the gift reaches its new owner at a distance.
    Player& bob = fighter("Bob", *yard);
    Obj& ring = item(ada.ch, "ring", ITEM_TREASURE);
    // Nobody has claimed the ring yet, so there is no mark to pass on.
    cast("gift item", 100, ada.ch, &ring, "ring bob");
    EXPECT_THAT(heard(ada), HasSubstr("Hence you cannot make a gift of it."));
    cast("claim item", 100, ada.ch, &ring);
    EXPECT_EQ(ring.name.view(), "ring {Ada}");
    cast("claim item", 100, ada.ch, &ring);
    EXPECT_THAT(heard(ada), HasSubstr("You can't claim an item allready claimed."));
    cast("gift item", 100, ada.ch, &ring, "ring bob");
    EXPECT_EQ(ring.name.view(), "ring {Bob}");
    // Only the name in braces changes; the ring itself stays with Ada.
    EXPECT_EQ(ring.carried_by, &ada.ch);
    EXPECT_THAT(heard(bob), HasSubstr("Ada has gifted you with a ring."));
}

TEST_F(ObjectSpells, TransmuteLeavesAFloorItemWhereItLies) {
    Player& ada = fighter("Ada", *hall, 100);
    Object& proto = item_proto(6200, "anvil", "an anvil", ITEM_TRASH);
    proto.material = 3000;
    Obj& anvil = create_object(&proto, 1);
    // A weight of 1 lets a single lightening reach 0.
    anvil.weight = 1;
    obj_to_room(anvil, hall);
    // An unknown direction is only questioned and does not use up the change, since the next cast
    // still works.
    cast("transmute", 100, ada.ch, &anvil, "anvil sideways");
    EXPECT_THAT(heard(ada), HasSubstr("Please specify 'heavier' or 'lighter'."));
    cast("transmute", 100, ada.ch, &anvil, "anvil lighter");
    EXPECT_EQ(anvil.weight, 0);
    EXPECT_EQ(anvil.in_room, hall);
    // The anvil lies on the floor, so its change of weight must not reach the caster's load.
    EXPECT_EQ(ada.ch.carry_weight, 0);
    cast("transmute", 100, ada.ch, &anvil, "anvil heavier");
    EXPECT_THAT(heard(ada), HasSubstr("The molecules are bound tightly by a strong force."));
}

TEST_F(ObjectSpells, LocateObjectCountsFromTheNthMatch) {
    Player& ada = fighter("Ada", *hall, 100);
    // The lines are counted from a single reading, so the listing has to arrive whole and not page
    // by page.
    ada.ch.pcdata->page = -1;
    Object& proto = item_proto(6300, "sword", "a sword", ITEM_WEAPON);
    // Counting from the third of 80 leaves 78 matches, just enough to run into the limit of 75.
    for (int i = 0; i < 80; ++i) obj_to_room(create_object(&proto, 1), yard);
    cast("locate object", 100, ada.ch, {}, "3.sword");
    const std::string seen = heard(ada);
    EXPECT_THAT(seen, HasSubstr("A sword in The Yard."));
    EXPECT_THAT(seen, HasSubstr("--Limit of 75 objects reached--"));
    std::size_t lines = 0;
    for (std::size_t at = seen.find("A sword in"); at != std::string::npos;
         at = seen.find("A sword in", at + 1))
        ++lines;
    EXPECT_EQ(lines, 75u);
    // There are swords, but fewer than 99, and that gets a different answer from a name that
    // matches nothing.
    cast("locate object", 100, ada.ch, {}, "99.sword");
    EXPECT_THAT(heard(ada), HasSubstr("No objects found in that range."));
    cast("locate object", 100, ada.ch, {}, "shield");
    EXPECT_THAT(heard(ada), HasSubstr("Nothing like that in hell, earth, or heaven."));
}

TEST_F(ObjectSpells, IdentifyClampsTheCorpseRace) {
    Player& ada = fighter("Ada", *hall, 100);
    ada.ch.pcdata->intelligence = 40;
    Obj& corpse = item(ada.ch, "corpse", ITEM_NPC_CORPSE);
    // No race has the number 999, so using it as it stands would read outside the race table. The
    // name shown must be that of race 40.
    corpse.value[0] = 999;
    cast("identify", 100, ada.ch, &corpse);
    const std::string seen = heard(ada);
    EXPECT_THAT(seen, HasSubstr("Object 'corpse' is type"));
    EXPECT_THAT(seen, HasSubstr(format("Corpse is of the %s race.", race_table[40].name)));
    corpse.extra_flags.set(EXTRA_NO_ID);
    cast("identify", 100, ada.ch, &corpse);
    EXPECT_THAT(heard(ada), Not(HasSubstr("Object 'corpse'")));
}

}  // namespace
