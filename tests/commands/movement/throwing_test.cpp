// Snares and untangling, charging, throwing objects through exits, and
// pushing and dragging things and people.
#include <string>

#include "commands/command_test.h"
#include "commands/movement/movement.h"
#include "commands/movement/skilled.h"
#include "commands/movement/throwing.h"
#include "world/rules/affects.h"

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// The fixture behind these tests is two rooms joined both ways. A test sends a command through
// run, which returns what the actor was told, and then checks the state left behind: move, wait,
// in_room, carried_by. Results that hang on chance are retried in bounded loops, so a test ends
// even if the skill keeps failing.
class Throwing : public CommandTest {
  protected:
    // Exit 0 leads north and exit 2 south. Each call makes one side of the way, so the lane needs
    // its own exit back; without it nothing could be thrown back or dragged south into the yard.
    void SetUp() override {
        CommandTest::SetUp();
        yard = &place(101, "The Yard");
        lane = &place(102, "The Lane");
        exit(*yard, 0, *lane);
        exit(*lane, 2, *yard);
    }
    // Gives the time left on the first live snare. Affects marked deleted are passed over, since
    // they can still stand in the list. With no snare the result is -100, below zero, which keeps
    // the retry loops going.
    static int snare_duration(const Char& ch) {
        for (const Affect& af : ch.affected)
            if (!af.deleted && af.type == gsn_snare) return af.duration;
        return -100;
    }
    Room* yard = nullptr;
    Room* lane = nullptr;
};

// How long a snare holds depends on whether the target is the snarer's own opponent: level / 8 + 3
// for a bystander, level / 8 + 1 for the one being fought.
TEST_F(Throwing, ASnareLastsLongerOnABystander) {
    Player& ada = walker("Ada", *yard);
    Player& bea = walker("Bea", *yard);
    learn(ada.ch, gsn_snare, 100);
    // At level 16 the integer division gives 2, so the two durations expected below are 5 and 3.
    ada.ch.level = std::max(ada.ch.level, 16);
    Char& rat = mobile(150, *yard, "rat");
    Char& bat = mobile(151, *yard, "bat");
    EXPECT_THAT(run(ada, do_snare, "bea"), HasSubstr("You can't ensnare another player."));
    EXPECT_THAT(run(ada, do_snare, "cid"), HasSubstr("They aren't here."));
    EXPECT_THAT(run(ada, do_snare), HasSubstr("Ensnare whom?"));
    // The three tries so far were all refused, yet the wait is there: a refusal costs time too.
    // One beat less than the skill's own figure is accepted.
    EXPECT_GE(ada.ch.wait, skill_table[gsn_snare].beats - 1);

    // A try may fail, so up to ten are made, stopping at the first snare that holds. If none does,
    // the next check reports -100.
    for (int i = 0; i < 10 && snare_duration(rat) < 0; ++i) run(ada, do_snare, "rat");
    EXPECT_EQ(snare_duration(rat), ada.ch.level / 8 + 3);
    EXPECT_TRUE(rat.affected_by.has(AFF_HOLD));
    EXPECT_THAT(bea.received(), HasSubstr("Ada has ensnared the rat."));

    // Just Ada's side of the fight is set, which is enough: the rat is now refused as a target,
    // while the bat can be snared for the shorter time.
    ada.ch.fighting = &bat;
    EXPECT_THAT(run(ada, do_snare, "rat"), HasSubstr("Take care of the person you are fighting first!"));
    for (int i = 0; i < 10 && snare_duration(bat) < 0; ++i) run(ada, do_snare, "bat");
    EXPECT_EQ(snare_duration(bat), ada.ch.level / 8 + 1);
}

// Without an argument the untangler works on herself, which is why Ada's own web comes off with a
// bare command below.
TEST_F(Throwing, UntanglingFreesTheHeld) {
    Player& ada = walker("Ada", *yard);
    Player& bea = walker("Bea", *yard);
    EXPECT_THAT(run(ada, do_untangle), HasSubstr("You aren't nimble enough."));
    learn(ada.ch, gsn_untangle, 100);
    EXPECT_THAT(run(ada, do_untangle), HasSubstr("They don't seem to be stuck at all."));
    EXPECT_THAT(run(ada, do_untangle, "cid"), HasSubstr("They aren't here."));
    // The web carries the hold bit itself, so freeing Ada has to lift both. The bit and the affect
    // are checked apart, as one could be cleared and the other left.
    Affect af;
    af.type = gsn_web;
    af.duration = 5;
    af.bits.set(AFF_HOLD);
    affect_to_char(ada.ch, af, nullptr);
    for (int i = 0; i < 10 && ada.ch.affected_by.has(AFF_HOLD); ++i) run(ada, do_untangle);
    EXPECT_FALSE(ada.ch.affected_by.has(AFF_HOLD));
    EXPECT_THAT(heard(bea), HasSubstr("Ada untangles "));
    EXPECT_FALSE(is_affected(ada.ch, gsn_web));
}

// The price is taken before the direction is understood: from 150 a charge towards "xyzzy" leaves
// 50, though Ada stays where she is.
TEST_F(Throwing, ABadDirectionStillCostsTheCharge) {
    Player& ada = walker("Ada", *yard);
    EXPECT_THAT(run(ada, do_charge, "n"), HasSubstr("Maybe you should learn how first."));
    learn(ada.ch, gsn_charge);
    EXPECT_THAT(run(ada, do_charge), HasSubstr("Which way to go?"));
    ada.ch.move = 150;
    EXPECT_THAT(run(ada, do_charge, "xyzzy"), HasSubstr("Please specify a direction."));
    EXPECT_EQ(ada.ch.move, 50);
    // Refilled because the 50 left over is less than the 100 a charge costs.
    ada.ch.move = 150;
    EXPECT_THAT(run(ada, do_charge, "north"), HasSubstr("You charge north"));
    EXPECT_EQ(ada.ch.in_room, lane);
}

// A charge into a safe room still carries the charger through the exit, but must neither smash the
// guard nor start a fight with him.
TEST_F(Throwing, AChargeSparesWhomTheRoomProtects) {
    Player& ada = walker("Ada", *yard);
    learn(ada.ch, gsn_charge);
    lane->flags.set(ROOM_SAFE);
    Char& guard = mobile(152, *lane, "guard");
    guard.act.set(ACT_SENTINEL);
    bool charged = false;
    // Losing one's nerve is a matter of chance, so the charge is tried up to twenty times. Each
    // round first puts Ada back in the yard with fresh move and no wait, so what an earlier try
    // spent cannot spoil the next.
    for (int i = 0; i < 20 && !charged; ++i) {
        char_from_room(ada.ch);
        char_to_room(ada.ch, *yard);
        ada.ch.move = 150;
        ada.ch.wait = 0;
        const std::string told = run(ada, do_charge, "north");
        charged = told.find("You lose your nerve.") == std::string::npos;
    }
    // Without a charge the guard would be unharmed anyway and the checks on him would prove
    // nothing.
    ASSERT_TRUE(charged);
    EXPECT_EQ(ada.ch.in_room, lane);
    EXPECT_NE(guard.position, POS_SMASHED);
    EXPECT_EQ(guard.fighting, nullptr);
}

// Three ends of a throw: a wall or a closed door drops the rock in the thrower's room, an open
// exit carries it into the next one.
TEST_F(Throwing, AThrownObjectLandsWhereTheWayEnds) {
    Player& ada = walker("Ada", *yard);
    Player& bea = walker("Bea", *lane);
    EXPECT_THAT(run(ada, do_throw), AllOf(HasSubstr("Throw what or who?"), Not(HasSubstr("Throw whom?"))));
    EXPECT_THAT(run(ada, do_throw, "rock n"), HasSubstr("You do not have that item."));
    EXPECT_THAT(run(ada, do_throw, "all n"), HasSubstr("You can't throw everything at once."));
    Obj& rock = object_on(ada.ch, 150, ITEM_TRASH, "rock");
    rock.weight = 0;  // no weight, no division by it
    // A word that names no direction is refused before the rock leaves the hand.
    EXPECT_THAT(run(ada, do_throw, "rock x"), HasSubstr("Which way was that?"));
    EXPECT_EQ(rock.carried_by, &ada.ch);

    // An object's throw hears nothing of people to throw.
    EXPECT_THAT(run(ada, do_throw, "rock east"),
                AllOf(HasSubstr("A rock thuds into the wall."), Not(HasSubstr("They aren't here."))));
    EXPECT_EQ(rock.in_room, yard);
    // The rock is taken out of the room before it goes back to Ada, so that it is in one place at
    // a time and can be thrown again.
    obj_from_room(rock);
    obj_to_char(rock, ada.ch);

    bea.ch.level = 1;
    run(ada, do_throw, "rock north");
    EXPECT_EQ(rock.in_room, lane);
    // Bea hears the side it came from, the reverse of the throw: thrown north, it arrives from the
    // south.
    EXPECT_THAT(bea.received(), HasSubstr("A rock flys in from the south and lands at your feet."));
    obj_from_room(rock);
    obj_to_char(rock, ada.ch);

    // This puts a closed door in place of the open exit, on the yard's side.
    door(*yard, 0, *lane);
    EXPECT_THAT(run(ada, do_throw, "rock n"), HasSubstr("A rock thuds into a door."));
    EXPECT_EQ(rock.in_room, yard);
}

// The whole exchange happens inside one command: the hit, the guard's words and the return throw
// all stand in the same reply, and the rock ends where it started.
TEST_F(Throwing, AMobileHitInTheNextRoomAnswersTheThrower) {
    Player& ada = walker("Ada", *yard);
    Char& guard = mobile(152, *lane, "guard");
    guard.act.set(ACT_SENTINEL);
    // Plenty of hit points, so that the guard outlives the hit and can answer it.
    guard.hp = guard.maxhp = 5000;
    Obj& rock = object_on(ada.ch, 150, ITEM_TRASH, "rock");
    rock.weight = 1;
    const std::string told = run(ada, do_throw, "rock north");
    EXPECT_THAT(told, HasSubstr("I saw you throw that, Ada!"));
    // The sentinel throws it straight back.
    EXPECT_THAT(told, HasSubstr("A rock flys in from the north and lands at your feet."));
    EXPECT_EQ(rock.in_room, yard);
}

// Pushing sends the boulder on and leaves Ada behind; dragging takes her along. A push costs 25
// move (100 becomes 75), yet having exactly 25 is still too little.
TEST_F(Throwing, PushingMovesTheBoulderDraggingMovesBoth) {
    Player& ada = walker("Ada", *yard);
    ada.ch.trust = 300;
    Obj& boulder = object_in(*yard, 150, ITEM_TRASH, "boulder");
    boulder.wear_flags.set(WEAR_TAKE);
    EXPECT_THAT(run(ada, do_push), HasSubstr("Push whom or what where?"));
    // A thing without a direction gets the same question as no words at all. A word that is no
    // direction and a side without an exit also share one answer.
    EXPECT_THAT(run(ada, do_push, "boulder"), HasSubstr("Push whom or what where?"));
    EXPECT_THAT(run(ada, do_push, "boulder sideways"), HasSubstr("Alas, you cannot push in that direction."));
    EXPECT_THAT(run(ada, do_push, "boulder east"), HasSubstr("Alas, you cannot push in that direction."));
    ada.ch.move = 25;
    EXPECT_THAT(run(ada, do_push, "boulder n"), HasSubstr("You are too tired to push anything around!"));
    ada.ch.move = 100;
    EXPECT_THAT(run(ada, do_push, "boulder n"), HasSubstr("You succeed!"));
    EXPECT_EQ(boulder.in_room, lane);
    EXPECT_EQ(ada.ch.in_room, yard);
    EXPECT_EQ(ada.ch.move, 75);

    // The push left Ada in the yard, so she walks after the boulder; dragging needs her beside it.
    run(ada, do_north);
    ada.ch.move = 100;
    const std::string reply = run(ada, do_drag, "boulder s");
    EXPECT_THAT(reply, HasSubstr("You succeed!"));
    EXPECT_EQ(ada.ch.in_room, yard);
    EXPECT_EQ(boulder.in_room, yard);
}

// Ada has no raised trust here, unlike in the test above. The refusal comes after the attempt is
// announced, so Bea hears of a push that fails.
TEST_F(Throwing, AMortalNeverShovesACharacter) {
    Player& ada = walker("Ada", *yard);
    Player& bea = walker("Bea", *yard);
    mobile(150, *yard, "goat");
    EXPECT_THAT(run(ada, do_push, "ada n"),
                HasSubstr("You push yourself about the room and look very silly."));
    // There is no exit east, and that is answered before the shove is tried.
    EXPECT_THAT(run(ada, do_push, "bea e"), HasSubstr("Alas, you cannot push them that way."));
    for (const char* who : {"bea n", "goat n"}) {
        const std::string reply = run(ada, do_push, who);
        EXPECT_THAT(reply, HasSubstr("out of the room."));
        EXPECT_THAT(reply, HasSubstr("They won't budge."));
    }
    EXPECT_THAT(bea.received(), HasSubstr("Ada is attempting to push you out of the room!"));
    EXPECT_EQ(bea.ch.in_room, yard);
}

}  // namespace
