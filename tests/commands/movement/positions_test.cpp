// Standing, sitting, resting and sleeping, on furniture and off it, waking
// others and meditating.
#include <string>

#include "commands/command_test.h"
#include "commands/movement/positions.h"
#include "commands/movement/skilled.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// The enumerators are bit positions, while a piece of furniture stores a mask, so they are shifted
// before being combined.
constexpr int bit(FurnitureFlag flag) { return 1 << flag; }

// Fixture with one room, where furniture() leaves its objects on the floor for the commands to
// find by name.
class Positions : public CommandTest {
  protected:
    void SetUp() override {
        // The base sets up the world first, because place() needs it.
        CommandTest::SetUp();
        inn = &place(101, "The Inn");
    }
    Obj& furniture(int vnum, std::string_view name, int bits, int capacity) {
        Obj& made = object_in(*inn, vnum, ITEM_FURNITURE, name);
        // value[0] is the mask of allowed uses, with 0 allowing none, and value[1] is how many can
        // use the piece at once.
        made.value[0] = bits;
        made.value[1] = capacity;
        return made;
    }
    Room* inn = nullptr;
};

TEST_F(Positions, AStanderMovesOntoABedAndOffAgain) {
    Obj& bed = furniture(150, "bed", bit(FURN_STAND_ON) | bit(FURN_SLEEP_IN), 2);
    Player& ada = walker("Ada", *inn);
    EXPECT_THAT(run(ada, do_stand), HasSubstr("You are already standing."));
    EXPECT_THAT(run(ada, do_stand, "on bed"), HasSubstr("You stand on a bed."));
    EXPECT_EQ(ada.ch.on.get(), &bed);
    // A lone "on" is taken as the name of a thing to look for, not as a preposition, so nothing is
    // found.
    EXPECT_THAT(run(ada, do_stand, "on"), HasSubstr("You don't see that here."));
    // Without an argument the command uses the furniture she is already on, which is why the reply
    // names the bed.
    EXPECT_THAT(run(ada, do_sleep), HasSubstr("You go to sleep in a bed."));
    EXPECT_EQ(ada.ch.position, POS_SLEEPING);
    EXPECT_THAT(run(ada, do_sleep), HasSubstr("You are already sleeping."));
    EXPECT_THAT(run(ada, do_stand), HasSubstr("You wake and stand up."));
    // Standing up without an argument also takes her off the bed; a pointer left here would keep
    // counting her as its user.
    EXPECT_EQ(ada.ch.on.get(), nullptr);
    EXPECT_EQ(ada.ch.position, POS_STANDING);
}

TEST_F(Positions, FurnitureRefusalsAndWhatTheyLeaveBehind) {
    Obj& chair = furniture(151, "chair", bit(FURN_REST_AT), 1);
    // The table has room for four but no allowed use, so the mask refuses her before capacity
    // could matter.
    furniture(152, "table", 0, 4);
    Player& ada = walker("Ada", *inn);
    Player& bea = walker("Bea", *inn);
    EXPECT_THAT(run(ada, do_sit, "table"), HasSubstr("You can't rest on that."));
    EXPECT_THAT(run(ada, do_sit, "stool"), HasSubstr("You don't see that here."));
    // The word "at" follows from FURN_REST_AT; the bench further down, with FURN_REST_ON, gives
    // "on".
    EXPECT_THAT(run(ada, do_sit, "chair"), HasSubstr("You sit at a chair."));
    EXPECT_THAT(bea.received(), HasSubstr("Ada sits at a chair."));
    EXPECT_THAT(run(ada, do_sit, "chair"), HasSubstr("You are already sitting."));
    // The one already on the full chair may rest there; a newcomer may not.
    EXPECT_THAT(run(ada, do_rest), HasSubstr("You recline back at a chair."));
    EXPECT_THAT(run(bea, do_rest, "at chair"), HasSubstr("There's no more room on a chair."));
    // A refused newcomer must not be left attached to the chair.
    EXPECT_EQ(bea.ch.on.get(), nullptr);
    // The chair does not allow sleeping. The refusal leaves her resting on it as before, so the
    // use has to be checked before position or furniture change.
    EXPECT_THAT(run(ada, do_sleep), HasSubstr("You can't sleep on that!"));
    EXPECT_EQ(ada.ch.position, POS_RESTING);
    EXPECT_EQ(ada.ch.on.get(), &chair);
}

TEST_F(Positions, SittingOnFurnitureWhileSittingStillChangesIt) {
    Obj& bench = furniture(153, "bench", bit(FURN_REST_ON), 3);
    Player& ada = walker("Ada", *inn);
    run(ada, do_sit);
    EXPECT_EQ(ada.ch.position, POS_SITTING);
    // The reply sounds like a refusal, yet the bench is taken: her position stays the same and
    // only what she sits on changes. The rest that follows, with no argument, then finds the
    // bench.
    EXPECT_THAT(run(ada, do_sit, "bench"), HasSubstr("You are already sitting."));
    EXPECT_EQ(ada.ch.on.get(), &bench);
    EXPECT_THAT(run(ada, do_rest), HasSubstr("You recline back on a bench."));
}

TEST_F(Positions, AMagicSleepHoldsThroughEveryCommand) {
    Player& ada = walker("Ada", *inn);
    run(ada, do_sleep);
    // She falls asleep in the ordinary way first, so this bit alone makes the difference between
    // waking and not.
    ada.ch.affected_by.set(AFF_SLEEP);
    for (auto handler : {do_stand, do_sit, do_rest})
        EXPECT_THAT(run(ada, handler), HasSubstr("You can't wake up!"));
    // The furniture is looked up before the magic sleep is considered. There is no bed in this
    // room, so the missing bed is what she hears about.
    EXPECT_THAT(run(ada, do_stand, "bed"), HasSubstr("You don't see that here."));
    EXPECT_EQ(ada.ch.position, POS_SLEEPING);
}

TEST_F(Positions, WakingAnother) {
    Player& ada = walker("Ada", *inn);
    Player& bea = walker("Bea", *inn);
    EXPECT_THAT(run(ada, do_wake, "cid"), HasSubstr("They aren't here."));
    EXPECT_THAT(run(ada, do_wake, "bea"), HasSubstr("Bea is already awake."));
    run(bea, do_sleep);
    // The sleep is ordinary until the bit is set. Once it is cleared below, the same command
    // succeeds.
    bea.ch.affected_by.set(AFF_SLEEP);
    EXPECT_THAT(run(ada, do_wake, "bea"), HasSubstr("You can't wake it!"));
    bea.ch.affected_by.clear(AFF_SLEEP);
    EXPECT_THAT(run(ada, do_wake, "bea"), HasSubstr("You wake it."));
    EXPECT_THAT(bea.received(), HasSubstr("Ada wakes you."));
    // Being woken by another puts the sleeper on her feet, not just into a sitting position.
    EXPECT_EQ(bea.ch.position, POS_STANDING);
    run(ada, do_sleep);
    // Bea is awake by now, but the state of the one giving the command is checked first.
    EXPECT_THAT(run(ada, do_wake, "bea"), HasSubstr("You are asleep yourself!"));
}

TEST_F(Positions, RefusalsOfTheDeadAndTheFighting) {
    Player& ada = walker("Ada", *inn);
    ada.ch.affected_by.set(AFF_DEAD);
    EXPECT_THAT(run(ada, do_rest), HasSubstr("You can't rest until you die."));
    EXPECT_THAT(run(ada, do_sleep), HasSubstr("You can't rest until you die."));
    // Cleared before the fighting cases, so that the refusal of the dead cannot answer in their
    // place.
    ada.ch.affected_by.clear(AFF_DEAD);
    ada.ch.position = POS_FIGHTING;
    EXPECT_THAT(run(ada, do_sit), HasSubstr("Not while you're fighting!"));
    // While fighting, standing with an argument and standing without one take different branches,
    // and each has its own text.
    EXPECT_THAT(run(ada, do_stand, "bed"), HasSubstr("Maybe you should finish fighting first?"));
    EXPECT_THAT(run(ada, do_stand), HasSubstr("You are already fighting!"));
}

// Goes through the command words instead of calling the handlers. A "wake" without a name applies
// to the sleeper herself and ends in the same reply as standing up.
TEST_F(Positions, PlayedOverTheConnection) {
    Player& ada = walker("Ada", *inn);
    EXPECT_THAT(ada.types("sit"), HasSubstr("You sit down."));
    EXPECT_THAT(ada.types("sleep"), HasSubstr("You fall fast sleep."));
    EXPECT_THAT(ada.types("wake"), HasSubstr("You wake and stand up."));
}

// The checks come in order: first the skill, then the position. Ada is still standing when she has
// learned meditation, so the second refusal shows up before she rests.
TEST_F(Positions, FocusNeedsTheSkillAndRest) {
    Player& ada = walker("Ada", *inn);
    EXPECT_THAT(run(ada, do_focus), HasSubstr("You lack the ability to meditate."));
    learn(ada.ch, gsn_meditation);
    EXPECT_THAT(run(ada, do_focus), HasSubstr("You must be resting first."));
    run(ada, do_rest);
    EXPECT_THAT(run(ada, do_focus), HasSubstr("You try to concentrate on nothing..."));
    EXPECT_GE(ada.ch.wait, skill_table[gsn_meditation].beats);
}

}  // namespace
