// Recall and its price in combat, the arena, and training in front of a
// trainer.
#include <string>

#include "commands/command_test.h"
#include "commands/movement/recall.h"
#include "world/records/plane.h"
#include "world/rules/affects.h"
#include "world/rules/stats.h"
#include "world/tables/classes.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// Fixture with a home and a place away from it, in an area whose recall points at home.
class Recall : public CommandTest {
  protected:
    void SetUp() override {
        CommandTest::SetUp();
        temple = &place(101, "The Temple");
        field = &place(102, "A Field");
        // This is the default that a character with recall -1 falls back on, so the tests below
        // set -1 to be sent to the temple.
        area->recall = 101;
    }
    Room* temple = nullptr;
    Room* field = nullptr;
};

TEST_F(Recall, SettingAndResettingTheRecallRoom) {
    Player& ada = walker("Ada", *field);
    EXPECT_THAT(run(ada, do_recall, "set"), HasSubstr("Recall set to this room."));
    EXPECT_EQ(ada.ch.recall, 102);
    EXPECT_THAT(run(ada, do_recall, "reset"), HasSubstr("Recall is set to default location."));
    // A reset stores -1, not the number of the default room, so the default is worked out at the
    // time of the recall.
    EXPECT_EQ(ada.ch.recall, -1);
}

TEST_F(Recall, ARecallTakesHomeAtHalfTheMovement) {
    Player& ada = walker("Ada", *field);
    Player& bea = walker("Bea", *field);
    Player& cid = walker("Cid", *temple);
    ada.ch.recall = -1;
    // An odd number shows the rounding: half of 81 is kept as 40.
    ada.ch.move = 81;
    run(ada, do_recall);
    EXPECT_EQ(ada.ch.in_room, temple);
    EXPECT_EQ(ada.ch.move, 40);
    // Kept in a variable because received() hands text over once, and two lines of it are checked.
    const std::string seen = bea.received();
    EXPECT_THAT(seen, HasSubstr("Ada recalls."));
    EXPECT_THAT(seen, HasSubstr("Ada disappears."));
    EXPECT_THAT(cid.received(), HasSubstr("Ada appears in the room."));

    // Standing at home already: only the room hears the word.
    ada.ch.move = 80;
    EXPECT_EQ(run(ada, do_recall), "");
    EXPECT_THAT(cid.received(), HasSubstr("Ada recalls."));
    // No journey, no price: the 80 points are not halved.
    EXPECT_EQ(ada.ch.move, 80);
}

TEST_F(Recall, CursedGroundAnotherPlaneAndNoClan) {
    Player& ada = walker("Ada", *field);
    field->flags.set(ROOM_NO_RECALL);
    EXPECT_THAT(run(ada, do_recall), HasSubstr("You stand on cursed ground, you can't recall."));
    EXPECT_THAT(run(ada, do_arena), HasSubstr("You are cursed, you cannot seek the arena."));
    // Lifted again so that the next refusal can come only from the other plane.
    field->flags.clear(ROOM_NO_RECALL);

    Area* elsewhere = new_area();
    // The tower's area gets a plane of its own. The room exists and Ada's recall names it, but it
    // lies on another plane than the field, and she stays where she is.
    elsewhere->plane = new_plane();
    Room& tower = place(201, "A Far Tower");
    tower.area = elsewhere;
    ada.ch.recall = 201;
    EXPECT_THAT(run(ada, do_recall), HasSubstr("You are completely lost."));
    EXPECT_EQ(ada.ch.in_room, field);

    EXPECT_THAT(run(ada, do_recall, "|clan|"), HasSubstr("You don't belong to any clan, guild or order!"));
}

// The outcome is random, so the test tries twelve times and checks the price of whichever way it
// went: 25 for a failure, 50 for an escape. At the end both must have turned up at least once.
TEST_F(Recall, RecallingFromCombatCostsExperienceWinOrLose) {
    Player& ada = walker("Ada", *field);
    Char& wolf = mobile(150, *field, "wolf");
    ada.ch.recall = -1;
    int failures = 0;
    int escapes = 0;
    for (int i = 0; i < 12; ++i) {
        // After an escape she stands in the temple, which is also where recall leads, so she is
        // taken back to the field first.
        if (ada.ch.in_room != field) {
            char_from_room(ada.ch);
            char_to_room(ada.ch, *field);
        }
        // An escape clears this, so the fight is set up anew on each round. Otherwise the next
        // recall would be an ordinary one.
        ada.ch.fighting = &wolf;
        ada.ch.tnl = 10000;
        const std::string reply = run(ada, do_recall);
        if (ada.ch.in_room == field) {
            ++failures;
            EXPECT_THAT(reply, HasSubstr("You failed!  You lose 25 exps."));
            // A failed try leaves the fight going, while a successful one, below, ends it on her
            // side.
            EXPECT_EQ(ada.ch.fighting.get(), &wolf);
            EXPECT_GE(ada.ch.wait, 3);  // one pulse has passed
        } else {
            ++escapes;
            EXPECT_EQ(ada.ch.in_room, temple);
            EXPECT_THAT(reply, HasSubstr("You recall from combat!  You lose 50 exps."));
            EXPECT_EQ(ada.ch.fighting.get(), nullptr);
        }
    }
    EXPECT_GT(escapes, 0);
    EXPECT_GT(failures, 0);
}

TEST_F(Recall, TheArena) {
    Player& ada = walker("Ada", *field);
    // Room 3 does not exist yet, and then the command does nothing and says nothing. The room is
    // made afterwards and the same command takes her there.
    EXPECT_EQ(run(ada, do_arena), "");
    Room& arena = place(3, "The Arena");
    Player& bea = walker("Bea", arena);
    run(ada, do_arena);
    EXPECT_EQ(ada.ch.in_room, &arena);
    EXPECT_THAT(bea.received(), HasSubstr("Ada arrives ready for a fight!"));
}

// Builds on the recall fixture for its temple and fixes the values that prices depend on: class 0,
// the five statistics at 15 and the magics at 0.
class Training : public Recall {
  protected:
    void SetUp() override {
        Recall::SetUp();
        ada = &walker("Ada", *temple);
        ada->ch.class_index = 0;
        PcData& pc = *ada->ch.pcdata;
        pc.strength = pc.intelligence = pc.wisdom = pc.dexterity = pc.constitution = 15;
        for (int& m : pc.magic) m = 0;
    }
    Player* ada = nullptr;
};

// A valid statistic and plenty of sessions are not enough. With no trainer in the room the
// argument is ignored, the price table is printed, and nothing is raised or paid.
TEST_F(Training, WithoutATrainerOnlyTheTableIsShown) {
    ada->ch.practice = 1000;
    const std::string table = run(*ada, do_train, "str");
    EXPECT_THAT(table, HasSubstr("You have 1000 practice sessions."));
    EXPECT_THAT(table, HasSubstr("Stat ( current )   Cost to train"));
    EXPECT_THAT(table, HasSubstr("Spirit    (   0 )  250"));
    EXPECT_THAT(table, Not(HasSubstr("increase")));
    EXPECT_EQ(ada->ch.pcdata->strength, 15);
    EXPECT_EQ(ada->ch.practice, 1000);
}

TEST_F(Training, StatisticsCostMoreAsTheyRise) {
    Char& trainer = mobile(150, *temple, "trainer");
    // The flag makes the trainer; the name of the mobile does not matter.
    trainer.act.set(ACT_TRAIN);
    const Attribute prime = class_info(0).attr_prime;
    // Picks a statistic that is not the prime one of class 0, wisdom unless that is the prime, so
    // that the prime statistic's price stays out of the figures below.
    const char* plain = prime == ATTR_WIS ? "int" : "wis";
    // A pointer to a member, chosen by the same condition as the word, so that the field set up is
    // the one that gets trained.
    int PcData::*plain_stat = prime == ATTR_WIS ? &PcData::intelligence : &PcData::wisdom;
    const int modifier = race_info(ada->ch.race).stat_mod.wisdom;
    // The race's modifier is added to 15, which makes the prices below come out the same whatever
    // the race. They are 300 for the first rise and 450 for the next.
    ada->ch.pcdata->*plain_stat =
        15 + (prime == ATTR_WIS ? race_info(ada->ch.race).stat_mod.intelligence : modifier);

    // One below the price is refused, and the exact price is accepted and leaves 0.
    ada->ch.practice = 299;
    EXPECT_THAT(run(*ada, do_train, plain), HasSubstr("You don't have enough practices."));
    ada->ch.practice = 300;
    EXPECT_THAT(run(*ada, do_train, plain), HasSubstr("increases!"));
    EXPECT_EQ(ada->ch.practice, 0);
    ada->ch.practice = 1000;
    run(*ada, do_train, plain);
    EXPECT_EQ(ada->ch.practice, 1000 - 450);

    ada->ch.practice = 1000;
    const int maxhp = ada->ch.maxhp;
    EXPECT_THAT(run(*ada, do_train, "hp"), HasSubstr("Your hit points increase!"));
    // Hit points cost the class's mana factor plus 15, read from the table so that the test
    // follows a change of the class.
    EXPECT_EQ(ada->ch.practice, 1000 - class_info(0).mana_factor - 15);
    // The gain may vary, so the test asks for at least one point.
    EXPECT_GE(ada->ch.maxhp, maxhp + 1);
    // A missing element and an unknown one both get the syntax line, which names the word that was
    // typed, magic or mana.
    EXPECT_THAT(run(*ada, do_train, "magic"), HasSubstr("Syntax: train magic <element>"));
    EXPECT_THAT(run(*ada, do_train, "mana sand"), HasSubstr("Syntax: train mana <element>"));
    EXPECT_THAT(run(*ada, do_train, "magic fire"), HasSubstr("Your fire magic increases!"));
    // Fire sits at index 2 of the magic array.
    EXPECT_EQ(ada->ch.pcdata->magic[2], 1);
    EXPECT_THAT(run(*ada, do_train, "juggling"), HasSubstr("looks you over thoughtfully"));
}

}  // namespace
