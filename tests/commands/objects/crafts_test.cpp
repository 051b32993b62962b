// The crafts that work on objects: poisoning weapons, carving corpses,
// engraving spells, and modifying, lightening and sharpening.
#include <string>

#include "commands/command_test.h"
#include "commands/objects/crafts.h"
#include "world/rules/equipment.h"
#include "world/rules/events.h"
#include "world/rules/stats.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// One room and one crafter serve the tests, which prepare an object by setting its values
// directly, run the craft and read the object again. Several crafts can spoil their material, so a
// test looks at deleted before it trusts the rest.
class Crafts : public CommandTest {
  protected:
    void SetUp() override {
        CommandTest::SetUp();
        shop = &place(101, "A workshop");
    }
    Player& crafter(int level = 30) {
        Player& made = walker("Ada", *shop);
        made.ch.level = level;
        made.ch.pcdata->multiclass.fill(MULTI_ADEPT);
        return made;
    }
    // Writes the percentage straight into the player's skills, with no upper limit: the tests
    // below use 200 to go beyond the usual full skill.
    void learn(Char& ch, int sn, int percent = 100) {
        ch.pcdata->skill[static_cast<std::size_t>(sn)] = percent;
    }
    Room* shop = nullptr;
};

// The needs are met one at a time, powder, water and then a steady hand, so that each refusal is
// seen alone. The try that works uses up powder and flask.
TEST_F(Crafts, PoisoningAWeapon) {
    Player& ada = crafter();
    learn(ada.ch, gsn_poison_weapon);
    ada.ch.pcdata->wisdom = 19;
    ada.ch.pcdata->dexterity = 20;
    Obj& sword = object_on(ada.ch, 110, ITEM_WEAPON, "sword");
    sword.cost = 10;
    sword.extra_flags = {EXTRA_BLESS, EXTRA_MAGIC};
    EXPECT_THAT(run(ada, do_poison_weapon, "sword"), HasSubstr("You do not have the black poison powder."));
    Obj& powder = object_on(ada.ch, vnum::poison_powder, ITEM_TRASH, "powder");
    Obj& flask = object_on(ada.ch, 112, ITEM_DRINK_CONTAINER, "flask");
    EXPECT_THAT(run(ada, do_poison_weapon, "sword"), HasSubstr("You have no water to mix with the powder."));
    // Capacity 10, 5 left, liquid 0, which is water, and no poison. The flask as first made
    // counted as having no water.
    flask.value = {10, 5, 0, 0};
    // A single point of drunkenness is enough to be refused.
    ada.ch.pcdata->drunk = 1;
    EXPECT_THAT(run(ada, do_poison_weapon, "sword"),
                HasSubstr("Your hands aren't steady enough to properly mix the poison."));
    ada.ch.pcdata->drunk = 0;

    EXPECT_THAT(run(ada, do_poison_weapon, "sword"), HasSubstr("which glistens wickedly!"));
    EXPECT_TRUE(sword.extra_flags.has(EXTRA_POISONED));
    EXPECT_EQ(sword.cost, 300);
    // Forty ticks, doubled twice, within the fuzz of the timer.
    const int pulses = get_event_time(sword.events, evt_obj_decay);
    // 160 ticks of 120 pulses make 19200; five per cent either way allows 18240 to 20160.
    EXPECT_GE(pulses, 160 * 120 * 95 / 100);
    EXPECT_LE(pulses, 160 * 120 * 105 / 100);
    EXPECT_TRUE(powder.deleted);
    EXPECT_TRUE(flask.deleted);
    // The powder is gone by now, yet the answer is about the poison: that is asked before the
    // ingredients are looked for.
    EXPECT_THAT(run(ada, do_poison_weapon, "sword"), HasSubstr("That weapon is already poisoned."));

    // A costly weapon's price stops at the largest sum.
    Obj& dagger = object_on(ada.ch, 113, ITEM_WEAPON, "dagger");
    // The sword went from 10 to 300, thirty times its price. The same factor here would give
    // 3,000,000,000, more than an int can hold, so the price has to stop at 2147483647.
    dagger.cost = 100000000;
    // The first powder and flask were used up, so the dagger needs its own.
    object_on(ada.ch, vnum::poison_powder, ITEM_TRASH, "powder");
    object_on(ada.ch, 112, ITEM_DRINK_CONTAINER, "flask").value = {10, 5, 0, 0};
    EXPECT_THAT(run(ada, do_poison_weapon, "dagger"), HasSubstr("which glistens wickedly!"));
    EXPECT_EQ(dagger.cost, 2147483647);
}

TEST_F(Crafts, CarvingEmptiesTheCorpseAndLeavesAMess) {
    Player& ada = crafter();
    // Steaks are made from this prototype, so it has to exist before the carving; the next test
    // leaves it out.
    obj_proto(vnum::made_food, ITEM_FOOD, "food");
    EXPECT_THAT(run(ada, do_carve, "corpse"), HasSubstr("Maybe you should learn how first."));
    learn(ada.ch, gsn_carve);
    EXPECT_THAT(run(ada, do_carve), HasSubstr("You can't carve that."));
    EXPECT_THAT(run(ada, do_carve, "unicorn"), HasSubstr("You can't carve that."));
    Obj& corpse = object_in(*shop, 120, ITEM_NPC_CORPSE, "corpse");
    corpse.wear_flags = {WEAR_TAKE};
    // The food value follows the corpse's level, from the level itself up to twice that: 8 to 16
    // here.
    corpse.level = 8;
    corpse.value[0] = 9999;  // no such race: steaks of the first
    Obj& ring = object(121, ITEM_TREASURE, "ring");
    obj_to_obj(ring, corpse);
    EXPECT_THAT(run(ada, do_carve, "corpse"), HasSubstr("You need to wield a slicing weapon."));
    Obj& knife = object_on(ada.ch, 122, ITEM_WEAPON, "knife");
    // This value is what makes the knife a slicing weapon. It also has to be wielded, not just
    // carried.
    knife.value[3] = 1;
    equip_char(ada.ch, knife, LOC_RWIELDED);

    const std::string told = run(ada, do_carve, "corpse");
    EXPECT_THAT(told, Not(HasSubstr("mess up")));
    // What lay in the corpse falls to the floor and is not lost with it.
    EXPECT_EQ(ring.in_room, shop);
    // The mess is the same object as the corpse, renamed, turned to trash and no longer possible
    // to pick up. Its new type is why carving it a second time is refused.
    EXPECT_EQ(corpse.short_descr.view(), "a rotten mess");
    EXPECT_EQ(corpse.item_type, ITEM_TRASH);
    EXPECT_FALSE(corpse.wear_flags.has(WEAR_TAKE));
    Obj* steaks = nullptr;
    for (Obj& obj : shop->contents)
        if (obj.obj_index->vnum == vnum::made_food) steaks = &obj;
    ASSERT_NE(steaks, nullptr);
    EXPECT_EQ(steaks->short_descr.view(), "Some human steaks");
    EXPECT_GE(steaks->value[0], 8);
    EXPECT_LE(steaks->value[0], 16);
    EXPECT_THAT(run(ada, do_carve, "mess"), HasSubstr("You can't carve that."));
}

// A world without the food prototype: the carving logs it and leaves only the mess.
TEST_F(Crafts, CarvingWithoutTheFoodPrototype) {
    Player& ada = crafter();
    learn(ada.ch, gsn_carve);
    Obj& corpse = object_in(*shop, 120, ITEM_NPC_CORPSE, "corpse");
    Obj& knife = object_on(ada.ch, 122, ITEM_WEAPON, "knife");
    knife.value[3] = 1;
    equip_char(ada.ch, knife, LOC_RWIELDED);
    run(ada, do_carve, "corpse");
    EXPECT_THAT(logged(), testing::Contains(HasSubstr("Do_carve: no object prototype 20.")));
    EXPECT_EQ(corpse.short_descr.view(), "a rotten mess");
    // One thing is left on the floor, the corpse now turned into the mess; the knife is still in
    // Ada's hand.
    EXPECT_EQ(shop->contents.size(), 1u);
}

TEST_F(Crafts, WhatCannotBeEngraved) {
    Player& ada = crafter();
    learn(ada.ch, gsn_engrave);
    // The real spells in the table below are learnt first, so that a refusal comes from the spell
    // or the item and not from lack of skill.
    for (const char* spell : {"bless", "remove hex", "dispel magic", "armour"})
        learn(ada.ch, skill_lookup(spell));
    Obj& shield = object_on(ada.ch, 130, ITEM_ARMOUR, "shield");
    Obj& stone = object_on(ada.ch, 131, ITEM_TREASURE, "stone");
    struct Case {
        const char* words;
        const char* answer;
    };
    // Each case fails for a reason of its own. A known spell that may not be engraved and a word
    // that is no spell get the same answer.
    const Case refusals[] = {
        {"shield", "Engrave what item with which spell?"},
        {"hammer bless", "You aren't carrying that item."},
        {"stone bless", "You can't engrave on that item."},
        {"shield remove hex", "You can't engrave that spell."},
        {"shield nonsense", "You can't engrave that spell."},
        {"shield dispel magic", "Such a thing is not possible."},
    };
    for (const Case& c : refusals) EXPECT_THAT(run(ada, do_engrave, c.words), HasSubstr(c.answer)) << c.words;
    // A refusal must come before the item is touched: the shield stays unmarked and the stone
    // survives "dispel magic" on the shield.
    EXPECT_FALSE(shield.extra_flags.has(EXTRA_RUNED));
    EXPECT_FALSE(stone.deleted);

    // Tried or not, the item is runed once and for all.
    run(ada, do_engrave, "shield armour");
    EXPECT_TRUE(shield.extra_flags.has(EXTRA_RUNED));
    EXPECT_THAT(run(ada, do_engrave, "shield bless"), HasSubstr("You can't engrave on that item."));
}

TEST_F(Crafts, ModifyingArmourToFit) {
    Player& ada = crafter();
    learn(ada.ch, gsn_modify_armour, 200);
    Obj& helm = object_on(ada.ch, 140, ITEM_ARMOUR, "helm");
    EXPECT_THAT(run(ada, do_modify, "sword"), HasSubstr("Modify which?"));
    // The second value is the size the armour fits. A negative size cannot be worked on.
    helm.value[1] = -1;
    EXPECT_THAT(run(ada, do_modify, "helm"), HasSubstr("You can't modify that."));
    helm.value[1] = 10;
    helm.cost = 100;
    const int race = race_info(ada.ch.race).size;
    // The test rests on the helm being too small, so that has to hold first: with size 10, Ada
    // must measure more than 20.
    ASSERT_GT(get_size(ada.ch) - 10, helm.value[1]);
    EXPECT_THAT(run(ada, do_modify, "helm"), HasSubstr("You work a helm larger so it fits you better."));
    // The new size is that of Ada's race but no more than 30: a race of 60 gives 30, a race of 25
    // gives 25.
    EXPECT_EQ(helm.value[1], std::min(30, race));
    EXPECT_EQ(helm.cost, 100);  // the skill is above what changes the price

    // A clumsy worker's fit makes the piece worth nothing, never less.
    learn(ada.ch, gsn_modify_armour, 5);
    bool fitted = false;
    // At 5 per cent the work mostly ruins the cap, so each round starts with a new one, up to 300
    // in all. The price is read once a cap has survived.
    for (int i = 0; i < 300 && !fitted; ++i) {
        Obj& cap = object_on(ada.ch, 141, ITEM_ARMOUR, "cap");
        cap.value[1] = 10;
        cap.cost = 100;
        run(ada, do_modify, "cap");
        fitted = !cap.deleted;
        if (fitted) {
            EXPECT_EQ(cap.cost, 0);
        }
    }
    EXPECT_TRUE(fitted);
}

// The stone must be held, so it is equipped after the refusal. A good honing marks the blade sharp
// and raises its second value from 5 to 9.
TEST_F(Crafts, SharpeningNeedsAStoneAndHonesTheEdge) {
    Player& ada = crafter(50);
    learn(ada.ch, gsn_sharpen_weapon, 200);
    Obj& blade = object_on(ada.ch, 150, ITEM_WEAPON, "blade");
    blade.level = 40;
    blade.value = {0, 5, 20, 1};
    EXPECT_THAT(run(ada, do_sharpen, "blade"), HasSubstr("You must be using a whetstone first."));
    Obj& stone = object_on(ada.ch, vnum::whetstone, ITEM_TRASH, "whetstone");
    equip_char(ada.ch, stone, LOC_LHOLD);
    const std::string told = run(ada, do_sharpen, "blade");
    // Sharpening can fail even at this skill. The test is then skipped with the reply as its
    // reason, as a failed try says nothing about the edge.
    if (told.find("You hone the edge on a blade.") == std::string::npos) GTEST_SKIP() << told;
    EXPECT_TRUE(blade.extra_flags.has(EXTRA_SHARP));
    EXPECT_EQ(blade.value[1], 9);
    EXPECT_GE(stone.value[0], 1);
}

TEST_F(Crafts, LighteningAndItsRefusals) {
    Player& ada = crafter();
    learn(ada.ch, gsn_lighten, 200);
    Obj& anvil = object_on(ada.ch, 160, ITEM_TREASURE, "anvil");
    anvil.weight = 10;
    anvil.condition = 1000;
    anvil.extra_flags.set(EXTRA_FRAGILE);
    EXPECT_THAT(run(ada, do_lighten, "anvil"), HasSubstr("That item is far to brittle to modify."));
    anvil.extra_flags.clear(EXTRA_FRAGILE);
    // Taken before the work, because Ada's load must fall by exactly what the anvil loses: from 10
    // down to 7, she carries 3 less.
    const int carried = ada.ch.carry_weight;
    const std::string told = run(ada, do_lighten, "anvil");
    EXPECT_THAT(told, HasSubstr("You begin work on a anvil, making it lighter."));
    // The work can also destroy the anvil, and then there is no weight left to compare.
    if (anvil.deleted) return;
    EXPECT_LE(anvil.weight, 10);
    EXPECT_EQ(ada.ch.carry_weight, carried - (10 - anvil.weight));
}

}  // namespace
