// Doors and lids: opening, closing, locking and their other sides, keys that
// are eaten, picking, bashing, and the traps that fire.
#include <string>

#include "commands/command_test.h"
#include "commands/movement/doors.h"
#include "world/rules/events.h"

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// The vnum that locks and keys share in these tests: a carried key fits when its vnum is the one
// the door or the chest holds.
constexpr int key_vnum = 150;

// Two rooms joined by a gate: north from the hall is exit 0, and the way back from the yard is
// exit 2. Each side keeps flags of its own, so the tests look at both. The gate starts closed but
// not locked.
class Doors : public CommandTest {
  protected:
    void SetUp() override {
        CommandTest::SetUp();
        hall = &place(101, "The Long Hall");
        yard = &place(102, "The Yard");
        door(*hall, 0, *yard, "gate");
    }
    Exit& gate() { return *hall->exits[0]; }
    Exit& gate_back() { return *yard->exits[2]; }
    // A container keeps its lid's flags in value[1] and the vnum of its key in value[2].
    Obj& chest(int bits) {
        Obj& made = object_in(*hall, 151, ITEM_CONTAINER, "chest");
        made.value[1] = bits;
        made.value[2] = key_vnum;
        return made;
    }
    // The CONT_ names are bit numbers and have to be shifted before they are put into a value. The
    // EX_ names are handed to set and has as they are.
    static constexpr int closed_lid = (1 << CONT_CLOSEABLE) | (1 << CONT_CLOSED);

    Room* hall = nullptr;
    Room* yard = nullptr;
};

TEST_F(Doors, OpeningAndClosingWorkBothSides) {
    Player& ada = walker("Ada", *hall);
    Player& bea = walker("Bea", *yard);
    EXPECT_THAT(run(ada, do_open), HasSubstr("Open what?"));
    EXPECT_THAT(run(ada, do_open, "gate"), HasSubstr("Ok."));
    // One command changes two exits, and the player in the other room hears of it. If one side
    // were left behind, the gate would be open from the hall and closed from the yard.
    EXPECT_FALSE(gate().exit_info.has(EX_CLOSED));
    EXPECT_FALSE(gate_back().exit_info.has(EX_CLOSED));
    EXPECT_THAT(bea.received(), HasSubstr("The gate opens."));
    // The direction and the door's name lead to the same exit.
    EXPECT_THAT(run(ada, do_open, "north"), HasSubstr("It's already open."));

    EXPECT_THAT(run(ada, do_close, "n"), HasSubstr("Ok."));
    EXPECT_TRUE(gate_back().exit_info.has(EX_CLOSED));
    EXPECT_THAT(bea.received(), HasSubstr("The gate closes."));
    EXPECT_THAT(run(ada, do_close, "gate"), HasSubstr("It's already closed."));
}

TEST_F(Doors, AOneWayDoorChangesOnlyItsOwnSide) {
    Room& cellar = place(103, "A Cellar");
    // The gate still leads to the yard, but the way back now goes to the cellar. The two are no
    // longer sides of one door, so opening the gate must leave the yard's exit closed.
    set_exit_destination(*yard->exits[2], &cellar);
    Player& ada = walker("Ada", *hall);
    run(ada, do_open, "gate");
    EXPECT_FALSE(gate().exit_info.has(EX_CLOSED));
    EXPECT_TRUE(gate_back().exit_info.has(EX_CLOSED));
}

TEST_F(Doors, ADirectionWithoutADoorNamesAnObject) {
    Room& road = place(104, "A Road");
    // This exit has no door, so "south" isn't taken as one and is looked up among the objects
    // instead.
    exit(*hall, 2, road);
    Player& ada = walker("Ada", *hall);
    EXPECT_THAT(run(ada, do_open, "south"), HasSubstr("I see no south here."));
    EXPECT_THAT(run(ada, do_disable, "south"), HasSubstr("You see no south here."));
}

TEST_F(Doors, LocksNeedTheirKey) {
    Player& ada = walker("Ada", *hall);
    Player& bea = walker("Bea", *yard);
    // A key of -1 means that there is no lock at all, which is answered before any key is looked
    // for.
    gate().key = -1;
    EXPECT_THAT(run(ada, do_lock, "gate"), HasSubstr("It can't be locked."));
    gate().key = key_vnum;
    EXPECT_THAT(run(ada, do_lock, "gate"), HasSubstr("You lack the key."));
    // The key has to be carried; nothing else about the gate changes between the refusal and the
    // click.
    object_on(ada.ch, key_vnum, ITEM_KEY, "key");
    EXPECT_THAT(run(ada, do_lock, "gate"), HasSubstr("*Click*"));
    EXPECT_TRUE(gate_back().exit_info.has(EX_LOCKED));
    // The far side is locked along with the near one, but unlike an opening door this isn't told
    // to the room behind it.
    EXPECT_THAT(bea.received(), Not(HasSubstr("lock")));
    EXPECT_THAT(run(ada, do_lock, "gate"), HasSubstr("It's already locked."));
    EXPECT_THAT(run(ada, do_open, "gate"), HasSubstr("It's locked."));
    EXPECT_THAT(run(ada, do_unlock, "gate"), HasSubstr("*Click*"));
    EXPECT_FALSE(gate_back().exit_info.has(EX_LOCKED));
    EXPECT_THAT(run(ada, do_unlock, "gate"), HasSubstr("It's already unlocked."));
    // A door must be closed before it can be locked, so the gate is opened once more to see the
    // refusal.
    run(ada, do_open, "gate");
    EXPECT_THAT(run(ada, do_lock, "gate"), HasSubstr("It's not closed."));
}

TEST_F(Doors, EatenKeysGoAfterADoorAndBeforeALid) {
    Player& ada = walker("Ada", *hall);
    gate().key = key_vnum;
    gate().exit_info.set(EX_LOCKED);
    // The flag belongs to the lock and not to the key: a matching key works once and is then gone.
    gate().exit_info.set(EX_EAT_KEY);
    Obj& key = object_on(ada.ch, key_vnum, ITEM_KEY, "key");
    EXPECT_THAT(
        run(ada, do_unlock, "gate"),
        AllOf(HasSubstr("*Click*"), HasSubstr("The gate makes a grinding noise and a key turns to powder!")));
    // The key is marked as deleted and can still be read through the reference after the command.
    EXPECT_TRUE(key.deleted);

    Obj& box = chest(closed_lid | (1 << CONT_LOCKED) | (1 << CONT_EAT_KEY));
    // The first key is used up, so the chest needs another.
    Obj& second = object_on(ada.ch, key_vnum, ITEM_KEY, "key");
    const std::string told = run(ada, do_unlock, "chest");
    // Compares places in the text: for a lid the key is eaten before the click is told.
    EXPECT_LT(told.find("A chest eats the key!"), told.find("*Click*"));
    EXPECT_TRUE(second.deleted);
    EXPECT_FALSE(box.value[1] & (1 << CONT_LOCKED));
}

TEST_F(Doors, LidsOpenCloseAndRefuse) {
    Player& ada = walker("Ada", *hall);
    object_in(*hall, 152, ITEM_TRASH, "rock");
    EXPECT_THAT(run(ada, do_open, "rock"), HasSubstr("That's not a container."));
    EXPECT_THAT(run(ada, do_open, "barrel"), HasSubstr("I see no barrel here."));
    // Closed but not closeable: such a lid can't be worked at all, so opening it is refused.
    Obj& box = chest(1 << CONT_CLOSED);
    EXPECT_THAT(run(ada, do_open, "chest"), HasSubstr("You can't do that."));
    box.value[1] = closed_lid;
    EXPECT_THAT(run(ada, do_open, "chest"), HasSubstr("Ok."));
    EXPECT_FALSE(box.value[1] & (1 << CONT_CLOSED));
    EXPECT_THAT(run(ada, do_close, "chest"), HasSubstr("Ok."));
    EXPECT_TRUE(box.value[1] & (1 << CONT_CLOSED));
}

TEST_F(Doors, TrapsFireOnEveryOpeningUntilDisabled) {
    Player& ada = walker("Ada", *hall);
    Obj& box = chest(closed_lid | (1 << CONT_TRAPPED));
    // Two rounds show that firing doesn't use the trap up. The lid is closed again after each,
    // since an open one would not be opened. The dart must come before the "Ok.".
    for (int i = 0; i < 2; ++i) {
        const std::string told = run(ada, do_open, "chest");
        EXPECT_THAT(told, AllOf(HasSubstr("That was trapped!"), HasSubstr("A small dart shoots out and")));
        EXPECT_LT(told.find("dart"), told.find("Ok."));
        run(ada, do_close, "chest");
    }
    ada.ch.pcdata->skill[gsn_disable_traps] = 100;
    ada.ch.trust = 300;
    std::string told;
    // Even a skill of 100 may fail, so there are up to twenty tries. The loop ends as soon as the
    // trap's bit is gone, and told then holds the answer of the try that worked. That answer has
    // the dart in it too: the trap goes off even as it is removed.
    for (int tries = 0; tries < 20 && (box.value[1] & (1 << CONT_TRAPPED)); ++tries)
        told = run(ada, do_disable, "chest");
    EXPECT_THAT(told, AllOf(HasSubstr("You remove the trap."), HasSubstr("A small dart shoots out and")));
    EXPECT_THAT(run(ada, do_disable, "chest"), HasSubstr("It's not even trapped."));
    // An ordered pet has learned no dodge: it reads none, and the trap goes off at it.
    Char& hound = mobile(121, *hall, "hound", 20);
    // The trap was removed above and has to be set again for the hound.
    box.value[1] |= 1 << CONT_TRAPPED;
    do_disable(hound, "chest");
    EXPECT_THAT(heard(ada), HasSubstr(" shoots out and "));

    // A door's trap is tested with the same message. Once the gate is open its trap can't be
    // worked on, so the last answer speaks of the open door.
    gate().exit_info.set(EX_TRAPPED);
    EXPECT_THAT(run(ada, do_open, "gate"), AllOf(HasSubstr("Ok."), HasSubstr(" shoots out and ")));
    EXPECT_THAT(run(ada, do_disable, "gate"), HasSubstr("It's already open."));
}

TEST_F(Doors, PickingTakesTimeUnlessAGuardStandsClose) {
    Player& ada = walker("Ada", *hall);
    gate().exit_info.set(EX_LOCKED);
    EXPECT_THAT(run(ada, do_pick), HasSubstr("Pick what?"));
    Char& guard = mobile(120, *hall, "guard", 20);
    EXPECT_THAT(run(ada, do_pick, "gate"), HasSubstr("The guard is standing too close to the lock."));
    // A sleeping guard no longer watches the lock, and the same command goes through.
    guard.position = POS_SLEEPING;
    EXPECT_THAT(run(ada, do_pick, "gate"), HasSubstr("You begin to pick the gate."));
    // Picking only starts here: the work is left to a timed event on the character, and a time of
    // zero or more shows that it is waiting.
    EXPECT_GE(get_event_time(ada.ch.events, evt_pick_lock), 0);

    Obj& box = chest(closed_lid);
    EXPECT_THAT(run(ada, do_pick, "chest"), HasSubstr("It's already unlocked."));
    // Closeable but open: the lid has to be closed before its lock is even looked at.
    box.value[1] = 1 << CONT_CLOSEABLE;
    EXPECT_THAT(run(ada, do_pick, "chest"), HasSubstr("It's not closed."));
}

TEST_F(Doors, OnlyTheStrongBashDoorsOpen) {
    Player& ada = walker("Ada", *hall);
    EXPECT_THAT(run(ada, do_bashdoor, "gate"), HasSubstr("You're not enough of a warrior to bash doors!"));
    ada.ch.class_index = 3;  // a warrior
    ada.ch.pcdata->skill[gsn_bash_door] = 100;
    // So little strength that the bash must fail on each of the ten tries, even with the skill at
    // 100.
    ada.ch.pcdata->strength = 3;
    for (int i = 0; i < 10; ++i)
        EXPECT_THAT(run(ada, do_bashdoor, "gate"),
                    HasSubstr("OW!  You bash against the gate, but it doesn't budge."));
    EXPECT_TRUE(gate().exit_info.has(EX_CLOSED));
    // A name that fits no door must not be answered with a bash.
    EXPECT_THAT(run(ada, do_bashdoor, "nothing"), Not(HasSubstr("bash")));
    // A bashproof door gives a message of its own, so the two kinds of failure can be told apart.
    gate().exit_info.set(EX_BASHPROOF);
    EXPECT_THAT(run(ada, do_bashdoor, "gate"),
                HasSubstr("WHAAAAM!!!  You bash against the gate, but it doesn't budge."));
}

TEST_F(Doors, ABashedDoorStaysOpen) {
    Player& ada = walker("Ada", *hall);
    // Both sides are put by hand into the state of a bashed door, open and marked, so the test
    // doesn't hang on a bash that may fail.
    for (Exit* side : {&gate(), &gate_back()}) {
        side->exit_info.clear(EX_CLOSED);
        side->exit_info.set(EX_BASHED);
    }
    // The mark outlasts the bash: while it is set the door can't be closed, and another bash finds
    // it open.
    EXPECT_THAT(run(ada, do_close, "gate"), HasSubstr("The gate has been bashed open and cannot be closed."));
    ada.ch.class_index = 3;
    ada.ch.pcdata->skill[gsn_bash_door] = 100;
    EXPECT_THAT(run(ada, do_bashdoor, "gate"), HasSubstr("Calm down.  It is already open."));
}

}  // namespace
