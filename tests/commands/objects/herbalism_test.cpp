// Planting prepared seeds and harvesting their pills, foraging, and
// embalming corpses.
#include <algorithm>
#include <string>

#include "commands/command_test.h"
#include "commands/objects/herbalism.h"
#include "world/records/world.h"
#include "world/rules/equipment.h"
#include "world/rules/events.h"
#include "world/rules/stats.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// Each test gets its own field room and pill prototype from SetUp. The helpers return references,
// so a test can go on adjusting what they made and check it again after a command has run.
class Herbalism : public CommandTest {
  protected:
    void SetUp() override {
        CommandTest::SetUp();
        garden = &place(101, "A garden", SECT_FIELD);
        // Harvested pills need this prototype. The Harvesting test later unlinks it to see what a
        // harvest does without one.
        obj_proto(vnum::pill, ITEM_PILL, "pill");
    }
    // Makes a level 20 player who is adept in every multiclass slot and has 100 in herbalism,
    // armour and bless only. Tests rely on what is left out: poison and embalm are not taught
    // here, so commands needing them are refused until a test sets the skill.
    Player& herbalist(std::string_view name) {
        Player& made = walker(name, *garden);
        made.ch.level = 20;
        made.ch.pcdata->multiclass.fill(MULTI_ADEPT);
        for (int sn : {gsn_herbalism, skill_lookup("armour"), skill_lookup("bless")})
            made.ch.pcdata->skill[static_cast<std::size_t>(sn)] = 100;
        return made;
    }
    // The seeds are equipped in the left hand, not merely carried. WEAR_TAKE is set so that a test
    // can see planting remove it.
    Obj& seeds_in_hand(Char& ch) {
        Obj& seeds = object_on(ch, vnum::seed, ITEM_TRASH, "seeds");
        seeds.wear_flags = {WEAR_TAKE, WEAR_HOLD};
        seeds.level = 10;
        equip_char(ch, seeds, LOC_LHOLD);
        return seeds;
    }
    Room* garden = nullptr;
};

// The same seeds go through each refusal and are then planted, so a refused attempt must leave
// them unchanged and still with the player.
TEST_F(Herbalism, PreparingSeeds) {
    Player& ada = herbalist("Ada");
    EXPECT_THAT(run(ada, do_prepare, "armour"), HasSubstr("Usage: prepare <spell-name> [spell-name]"));
    EXPECT_THAT(run(ada, do_prepare, "armour bless"),
                HasSubstr("Sorry you aren't holding any seeds to plant."));
    Obj& seeds = seeds_in_hand(ada.ch);
    EXPECT_THAT(run(ada, do_prepare, "armour nonsense"),
                HasSubstr("You have chosen a spell that doesn't exist."));
    // Armour is a valid first name, yet slot 1 must still be -1: a bad second name may not leave
    // the seeds half prepared.
    EXPECT_EQ(seeds.value[1], -1);
    // Poison exists but herbalist() does not teach it, so the refusal differs from the one for an
    // unknown word.
    EXPECT_THAT(run(ada, do_prepare, "armour poison"),
                HasSubstr("You cannot prepare a spell that you dont know."));
    EXPECT_EQ(seeds.carried_by, &ada.ch);

    EXPECT_THAT(run(ada, do_prepare, "armour bless"), HasSubstr("You prepare the seeds and plant them."));
    // Planting moves the object itself from the hand to the room and removes its take flag. The
    // spells go into slots 1 and 2 in the order typed.
    EXPECT_EQ(seeds.in_room, garden);
    EXPECT_FALSE(seeds.wear_flags.has(WEAR_TAKE));
    EXPECT_EQ(seeds.value[1], skill_lookup("armour"));
    EXPECT_EQ(seeds.value[2], skill_lookup("bless"));
    EXPECT_EQ(seeds.short_descr.view(), "a plant grown from a seeds");
    // The event time is -1 when no such event is queued, so zero or more means that growth has
    // been scheduled.
    EXPECT_GE(get_event_time(seeds.events, evt_plant_grow), 0);
}

TEST_F(Herbalism, FailedRollsLoseTheFirstSpellAndPoison) {
    Player& ada = herbalist("Ada");
    Obj& seeds = seeds_in_hand(ada.ch);
    // One in a hundred rolls succeeds with a learned percent of 1.
    ada.ch.pcdata->skill[gsn_herbalism] = 1;
    run(ada, do_prepare, "armour bless");
    // The player typed armour, then bless. After failed rolls armour is gone, bless sits in slot 1
    // and poison fills slot 2.
    EXPECT_EQ(seeds.value[1], skill_lookup("bless"));
    EXPECT_EQ(seeds.value[2], gsn_poison);
}

TEST_F(Herbalism, Harvesting) {
    Player& ada = herbalist("Ada");
    EXPECT_THAT(run(ada, do_harvest), HasSubstr("Usage: harvest <plant>"));
    // The sprout is ITEM_TRASH, the type the seeds have as well, and not ITEM_PLANT, so the
    // harvest turns it down and must not destroy it.
    Obj& sprout = object_in(*garden, 130, ITEM_TRASH, "sprout");
    EXPECT_THAT(run(ada, do_harvest, "sprout"), HasSubstr("It isn't yet ready for harvest."));
    EXPECT_FALSE(sprout.deleted);

    Obj& plant = object_in(*garden, 131, ITEM_PLANT, "plant");
    plant.level = 15;
    // Slot 1 holds the only spell and -1 marks the slots without one. The pills below must carry
    // the same spell in their own slot 1.
    plant.value = {12, skill_lookup("bless"), -1, -1};
    // Above a hundred the harvest never fails: at least one pill.
    ada.ch.pcdata->skill[gsn_herbalism] = 200;
    EXPECT_THAT(run(ada, do_harvest, "plant"), HasSubstr("You harvest a plant and gain some pills."));
    EXPECT_TRUE(plant.deleted);
    int pills = 0;
    for (Obj& obj : ada.ch.carrying) {
        if (obj.obj_index->vnum != vnum::pill) continue;
        ++pills;
        EXPECT_EQ(obj.value[1], skill_lookup("bless"));
        EXPECT_TRUE(obj.extra_flags.has(EXTRA_GLOW));
    }
    EXPECT_GE(pills, 1);
    EXPECT_LE(pills, 7);

    // Far above the harvester's level the divisor vanishes: a ruined harvest.
    Obj& giant = object_in(*garden, 132, ITEM_PLANT, "giant");
    giant.level = 500;
    EXPECT_THAT(run(ada, do_harvest, "giant"), HasSubstr("You totally ruin the harvest and gain nothing."));
    EXPECT_TRUE(giant.deleted);

    // A world without the pill prototype: the harvest is ruined, and the log says why.
    Object& pill = *get_obj_index(vnum::pill);
    // An assertion that stops the test: with the prototype still linked, the checks after it would
    // mean nothing.
    ASSERT_TRUE(unlink_obj_index(pill));
    Obj& bush = object_in(*garden, 133, ITEM_PLANT, "bush");
    bush.level = 15;
    EXPECT_THAT(run(ada, do_harvest, "bush"), HasSubstr("You totally ruin the harvest and gain nothing."));
    // The number in the message is the vnum of the unlinked pill prototype, so this line also ties
    // vnum::pill to 39.
    EXPECT_THAT(logged(), testing::Contains(HasSubstr("Do_harvest: no object prototype 39.")));
    link_obj_index(pill);
}

TEST_F(Herbalism, ForagingByTheSector) {
    Player& ada = herbalist("Ada");
    ada.ch.pcdata->skill[gsn_forage] = 100;
    // The garden does not have ROOM_FORAGE yet, so even a skill of 100 finds nothing.
    EXPECT_THAT(run(ada, do_forage), HasSubstr("You look around, but you see nothing edible."));
    garden->flags.set(ROOM_FORAGE);
    garden->sector = SECT_DESERT;
    // The player reads the same answer as before, but for another reason: the room now allows
    // foraging and object 36 has no prototype. Only the log tells the two cases apart.
    EXPECT_THAT(run(ada, do_forage), HasSubstr("You look around, but you see nothing edible."));
    EXPECT_TRUE(std::any_of(logged().begin(), logged().end(),
                            [](const std::string& line) { return line.find("36") != std::string::npos; }));
    obj_proto(36, ITEM_FOOD, "cactus");
    EXPECT_THAT(run(ada, do_forage), HasSubstr("You forage for a while and come up with a cactus."));
    EXPECT_GT(ada.ch.wait, 30);
}

TEST_F(Herbalism, Embalming) {
    Player& ada = herbalist("Ada");
    ada.ch.level = 25;
    const int sn = skill_lookup("embalm");
    // No corpse is in the room yet, so the missing skill is reported before the corpse is looked
    // for.
    EXPECT_THAT(run(ada, do_embalm, "corpse"), HasSubstr("Learn how to do this first."));
    // A skill above a hundred still takes no more than the corpse weighs.
    ada.ch.pcdata->skill[static_cast<std::size_t>(sn)] = 200;
    Obj& corpse = object_in(*garden, 140, ITEM_NPC_CORPSE, "corpse");
    corpse.weight = 100;
    set_timer_ticks(corpse, 5);
    EXPECT_THAT(run(ada, do_embalm), HasSubstr("Embalm which?"));
    EXPECT_THAT(run(ada, do_embalm, "corpse"), HasSubstr("You must have some bandages first."));
    Obj& bandage = object_on(ada.ch, vnum::bandage, ITEM_TRASH, "bandage");
    EXPECT_THAT(run(ada, do_embalm, "corpse"), HasSubstr("You embalm a corpse."));
    EXPECT_TRUE(bandage.deleted);
    EXPECT_EQ(corpse.weight, 0);
    // The 5 ticks set above come to 5 * 180 = 900 in event time. A larger value shows that
    // embalming put the decay off.
    EXPECT_GT(get_event_time(corpse.events, evt_obj_decay), 5 * 180);
    // The first bandage was used up, so without this one the refusal would be about bandages. The
    // refused attempt must not consume it, since the player's corpse below is embalmed with it.
    object_on(ada.ch, vnum::bandage, ITEM_TRASH, "bandage");
    EXPECT_THAT(run(ada, do_embalm, "corpse"), HasSubstr("This corpse cannot be embalmed."));

    // A player's corpse, once embalmed, no longer decays.
    Obj& hers = object_in(*garden, 141, ITEM_PC_CORPSE, "remains");
    hers.weight = 100;
    set_timer_ticks(hers, 5);
    run(ada, do_embalm, "remains");
    // -1 means that no decay event is left, whereas the mobile's corpse above kept one with a
    // later time.
    EXPECT_EQ(get_event_time(hers.events, evt_obj_decay), -1);
}

}  // namespace
