// Programs on mobiles, objects and rooms answering what players do, played
// through the rig's connections.
#include "progs/triggers.h"

#include "building/editors/deleting.h"
#include "prog_test.h"
#include "world/output/act.h"
#include "world/records/plane.h"
#include "world/records/sysinfo.h"
#include "world/rules/events.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// Attaches small programs to a guard, to objects and to rooms, has players type lines, and judges
// the programs by the text that reaches the players and by where people and things end up. Each
// test starts from two rooms of one area, joined north and south, with the guard in the hall.
// Programs given to a mobile belong to its prototype, so others of its number share them. Tests
// that wait or queue move the game on with pulse() before they look, and several call received()
// first to throw away older text. Some call a trigger or run_text directly instead of typing a
// command.
class Triggers : public ProgTest {
  protected:
    // The rooms stand before the guard because members are built in the order they are declared,
    // and the guard is put into the hall.
    Room& hall = place(3001, "A hall");
    Room& yard = place(3002, "A yard");
    Char& guard = mobile(1200, hall);

    // Runs after the members above are built, so the rooms already exist here and only need their
    // area and exits. Exit 0 is the way typed as north, exit 2 the way back south.
    void SetUp() override {
        ProgTest::SetUp();
        hall.area = yard.area = area;
        exit(hall, 0, yard);
        exit(yard, 2, hall);
    }
};

// Both matching programs answer one line, in the order they were given; the third shares no word
// with it and stays silent.
TEST_F(Triggers, SpeechRunsEveryMatchingProgramInOrder) {
    Player& ada = walker("Ada", hall);
    give_prog(guard, PROG_SPEECH, "hello there", "say one");
    give_prog(guard, PROG_SPEECH, "p good day", "say two");
    give_prog(guard, PROG_SPEECH, "nothing", "say three");
    // Case does not matter: "Hello there," satisfies "hello there". The leading p of the second
    // pattern is not part of the text sought; "good day" is.
    const std::string heard = ada.types("say Hello there, a good day to you");
    EXPECT_THAT(heard, HasSubstr("'one'"));
    EXPECT_THAT(heard, HasSubstr("'two'"));
    EXPECT_THAT(heard, Not(HasSubstr("'three'")));
    // A missing text would give npos, the largest value, and could pass this comparison, so the
    // checks for presence above are needed too.
    EXPECT_LT(heard.find("'one'"), heard.find("'two'"));

    // "there" sits inside "othere" and "good day" inside "good days", but a match must begin and
    // end at the edge of a word, so neither program runs.
    const std::string again = ada.types("say othere a good days");
    EXPECT_THAT(again, Not(HasSubstr("'one'")));
    EXPECT_THAT(again, Not(HasSubstr("'two'")));
}

TEST_F(Triggers, ARegularExpressionThatFailsEndsTheSearch) {
    Player& ada = walker("Ada", hall);
    // The literal leaves two backslashes before each parenthesis in the stored pattern. The group
    // they mark comes back as ${r1}: "give sword" yields "sword".
    give_prog(guard, PROG_SPEECH, "r ^give \\\\(.*\\\\)", "say you want ${r1}");
    give_prog(guard, PROG_SPEECH, "sword", "say later");
    EXPECT_THAT(ada.types("say give sword"), HasSubstr("'you want sword'"));
    // "a sword" fails ^give, and that failure ends the search, so the second program is not
    // reached although its word is in the line.
    EXPECT_THAT(ada.types("say a sword"), Not(HasSubstr("'later'")));
}

TEST_F(Triggers, AFaultyProgramIsReportedWithItsOwnerAndTheGameGoesOn) {
    Player& ada = walker("Ada", hall);
    give_prog(guard, PROG_SPEECH, "hi", "if (1\nsay fine\nendif\nendif\nsay never");
    mark_log();
    EXPECT_THAT(ada.types("say hi"), HasSubstr("'fine'"));
    EXPECT_EQ(reports("[*Mob 1200*] parse: endif found without if, line 4."), 1);
    EXPECT_THAT(ada.types("look"), HasSubstr("A hall"));
}

// Each answer holds the word the other mobile listens for, so the two would call each other
// without end but for a limit on nesting. How often the limit is reported is left open, hence at
// least once; the look afterwards shows that the game still serves the player.
TEST_F(Triggers, SpeechProgramsAnsweringEachOtherStop) {
    Player& ada = walker("Ada", hall);
    Char& echo = mobile(1201, hall, "parrot");
    give_prog(guard, PROG_SPEECH, "ping", "say ping");
    give_prog(echo, PROG_SPEECH, "ping", "say ping");
    mark_log();
    ada.types("say ping");
    EXPECT_GE(reports("parse: nested too deep."), 1);
    EXPECT_THAT(ada.types("look"), HasSubstr("A hall"));
}

// A crowd answers one line, but no more than a hundred of it; the rest still hear it.
TEST_F(Triggers, OneSayStirsAtMostAHundredListeners) {
    Player& ada = walker("Ada", hall);
    Char& first = mobile(1202, hall, "parrot");
    give_prog(first, PROG_SPEECH, "ping", "echoat $n pong");
    // Counting from 1 adds 149 parrots to the first, 150 in all. They share the prototype that got
    // the program, so 50 more could answer than the limit lets through.
    for (int i = 1; i < 150; ++i) mobile(1202, hall, "parrot");
    const std::string told = ada.types("say ping");
    int pongs = 0;
    // The program writes "pong", but the line arrives with a capital, so "Pong" is sought. Each
    // search starts one past the last find, or it would find the same place for ever.
    for (std::size_t at = told.find("Pong"); at != std::string::npos; at = told.find("Pong", at + 1)) ++pongs;
    EXPECT_EQ(pongs, 100);
    EXPECT_THAT(ada.types("look"), HasSubstr("A hall"));
}

// A container's loot program answers before anything leaves it, in every form of get.
TEST_F(Triggers, ALootProgramForbidsTakingAllBeforeAnythingMoves) {
    Player& ada = walker("Ada", hall);
    Obj& chest = object_in(hall, 1300, ITEM_CONTAINER, "chest");
    // The 100 is a chance in percent, so the program runs at each attempt; its return 0 is what
    // refuses the taking.
    give_prog(chest, PROG_LOOT, "100", "echoat $n Hands off!\nreturn 0");
    Obj& gem = object(1301, ITEM_TREASURE, "gem");
    // The gem must be takeable, or the get would fail for that reason and the test would prove
    // nothing about the program.
    gem.wear_flags = {WEAR_TAKE};
    obj_to_obj(gem, chest);
    for (const char* line : {"get gem chest", "get all chest", "get all.gem chest"}) {
        EXPECT_THAT(ada.types(line), HasSubstr("Hands off!")) << line;
        EXPECT_EQ(gem.in_obj, &chest) << line;
    }
}

TEST_F(Triggers, WaitResumesLaterWithItsLocalsAndAnActorWhoLeftIsAbsent) {
    Player& ada = walker("Ada", hall);
    // ${2} is the second word spoken: "wait patience" stores "patience" in word, which must still
    // be there when the run resumes.
    give_prog(guard, PROG_SPEECH, "wait", "local word ${2}\nwait 3\nsay ${word} for [$n]");
    ada.types("say wait patience");
    EXPECT_THAT(ada.received(), Not(HasSubstr("for [")));
    // After 14 pulses the wait of 3 has run out.
    pulse(14);
    EXPECT_THAT(ada.received(), HasSubstr("'patience for [Ada]'"));

    Player& bob = walker("Bob", hall);
    bob.types("say wait again");
    // Bob is gone before the run resumes, so $n must come out empty instead of reaching for a
    // character who has left: "[Bob]" becomes "[]".
    bob.types("quit");
    ada.received();
    pulse(14);
    EXPECT_THAT(ada.received(), HasSubstr("'again for []'"));
}

// A waiting run goes on from its own copy of the text: the builder may rewrite
// or delete the program meanwhile.
TEST_F(Triggers, AWaitingRunOutlivesItsProgram) {
    Player& ada = walker("Ada", hall);
    give_prog(guard, PROG_SPEECH, "wait", "wait 3\nsay still here");
    ada.types("say wait");
    MudProg* prog = guard.mob_index->mudprogs.front();
    // Overwriting the text first means that a run still reading the program itself would meet only
    // x's and could not say its line.
    prog->comlist = std::string(200, 'x');
    // The program is taken off the prototype's list before it is freed, so that the list does not
    // go on holding it.
    guard.mob_index->mudprogs.remove(*prog);
    free_mprog(prog);
    pulse(14);
    EXPECT_THAT(ada.received(), HasSubstr("'still here'"));
}

TEST_F(Triggers, WaitsPerOwnerAreBounded) {
    give_prog(guard, PROG_SUB, "many", "wait 5\nsay done");
    mark_log();
    // Three starts more than the limit: with a limit of 10, 13 calls would leave 10 waits on the
    // guard and 3 reports.
    for (int i = 0; i < max_waiting_programs + 3; ++i) run_text(guard, "sub many");
    EXPECT_EQ(count_waits(guard.events), max_waiting_programs);
    EXPECT_EQ(reports("Too many waiting programs."), 3);
}

TEST_F(Triggers, AllGreetVetoSendsTheWalkerBack) {
    Player& ada = walker("Ada", hall);
    // The argument is a chance followed by the directions a newcomer may come from. Ada walks
    // north and so arrives from the south, which is listed; return 0 then puts her back in the
    // hall.
    give_prog(yard, PROG_ALL_GREET, "100 south", "echoat $n Keep out!\nreturn 0");
    const std::string seen = ada.types("north");
    EXPECT_THAT(seen, HasSubstr("Keep out!"));
    EXPECT_EQ(ada.ch.in_room, &hall);

    // Coming from elsewhere, the list of directions does not match.
    yard.mudprogs.front()->args = "100 east";
    ada.types("north");
    EXPECT_EQ(ada.ch.in_room, &yard);
}

// A mobile sees off a leaver and greets a newcomer only while awake and out
// of a fight; a greeting of each kind, and the leaving, each in its turn.
TEST_F(Triggers, OnlyAnAwakeMobileOutOfAFightGreetsOrSeesOff) {
    Char& porter = mobile(1201, yard);
    Char& rival = mobile(1202, yard);
    porter.parts = humanoid_parts;
    give_prog(guard, PROG_LEAVE, "100", "echoat $n Farewell.");
    give_prog(porter, PROG_ALL_GREET, "100", "echoat $n Hail.");
    give_prog(porter, PROG_GREET, "100", "echoat $n Welcome.");
    struct Case {
        const char* what;
        Position position;
        bool fighting;
        bool heard;
    };
    const Case cases[] = {
        {"awake", POS_STANDING, false, true},
        {"asleep", POS_SLEEPING, false, false},
        {"fighting", POS_STANDING, true, false},
    };
    Player& ada = walker("Ada", hall);
    for (const Case& c : cases) {
        for (Char* mob : {&guard, &porter}) {
            mob->position = c.position;
            // The pointer is set directly and no fight is started. It is cleared again for cases
            // without one, so nothing carries over from the case before.
            mob->fighting = c.fighting ? &rival : nullptr;
        }
        const std::string went = ada.types("north");
        // A stop, not a mere failure: if she had not arrived, the walk back south and the cases
        // after it would start from the wrong room.
        ASSERT_EQ(ada.ch.in_room, &yard) << c.what;
        for (const char* line : {"Farewell.", "Hail.", "Welcome."})
            EXPECT_EQ(went.find(line) != std::string::npos, c.heard) << c.what << ": " << line;
        // The order is compared only where the lines are expected. In the silent cases each find
        // gives npos, and npos is not less than itself.
        if (c.heard) {
            EXPECT_LT(went.find("Farewell."), went.find("Hail."));
            EXPECT_LT(went.find("Hail."), went.find("Welcome."));
        }
        (void)ada.types("south");
    }
}

TEST_F(Triggers, CommandProgramsTakeTheLineFirst) {
    Player& ada = walker("Ada", hall);
    // Two patterns in one argument: the whole word, and l with the rest optional. "look" fits
    // both, so the program runs twice. Unlike in the greeting and loot programs, return 0 here
    // lets the line go on, and the room is still shown.
    give_prog(guard, PROG_COMMAND, "look l|ook", "echoat $n [$*]\nreturn 0");
    // Without a return 0 the program keeps the line for itself: "nor" fits n|orth, and Ada does
    // not move.
    give_prog(guard, PROG_COMMAND, "n|orth", "echoat $n You shall not pass.");
    const std::string looked = ada.types("look");
    const std::size_t first = looked.find("[(look) ]");
    ASSERT_NE(first, std::string::npos);
    EXPECT_NE(looked.find("[(look) ]", first + 1), std::string::npos);
    EXPECT_THAT(looked, HasSubstr("A hall"));
    EXPECT_THAT(ada.types("nor"), HasSubstr("You shall not pass."));
    EXPECT_EQ(ada.ch.in_room, &hall);

    // A line that holds a password never reaches a program.
    ada.ch.level = 5;  // "delete" is a row of level 2
    // Each argument holds the full word and a shortened form, either of which fits what is typed,
    // so silence cannot come from a pattern that misses. The search below is for "verheard"
    // because the first letter may arrive as a capital.
    give_prog(guard, PROG_COMMAND, "password p|assword", "echoat $n overheard [$*]");
    give_prog(guard, PROG_COMMAND, "delete d|elete", "echoat $n overheard [$*]");
    for (const char* line : {"password old secret", "delete secret"})
        EXPECT_THAT(ada.types(line), Not(HasSubstr("verheard"))) << line;
}

// A room counts the mobiles whose prototype has had command programs, and a
// command looks at its people only when it counts one. Every such mobile
// answers wherever it stands: one that stood there before its prototype had a
// program, one that came while a program of its kind ran (the run clears the
// type), one that moved; one that left answers no more.
TEST_F(Triggers, AMobileWithACommandProgramHearsItWhereverItStands) {
    // Counts by hand the mobiles in both rooms whose prototype has command programs and compares
    // that with the number each room keeps. It is called after each change, so a failure names the
    // step that lost count.
    auto expect_counted = [&](const char* step) {
        for (Room* room : {&hall, &yard}) {
            int walked = 0;
            for (const Char& ch : room->people)
                if (ch.is_npc() && ch.mob_index && ch.mob_index->command_programs) ++walked;
            EXPECT_EQ(room->command_mobiles, walked) << step << " in " << room->vnum;
        }
    };
    Player& ada = walker("Ada", hall);
    EXPECT_THAT(ada.types("dance"), Not(HasSubstr("nods")));
    expect_counted("no program yet");

    // The guard already stands in the hall, so giving its prototype a program must also raise the
    // count of a room it entered earlier.
    give_prog(guard, PROG_COMMAND, "dance", "echoat $n The guard nods.");
    // The new guard is loaded while a command program of its own prototype is running, the moment
    // at which the type is cleared; it must be counted all the same.
    give_prog(guard, PROG_COMMAND, "summon", "mload 1200");
    expect_counted("a program added");
    EXPECT_THAT(ada.types("dance"), HasSubstr("The guard nods."));

    (void)ada.types("summon");
    expect_counted("a guard loaded by a running program");
    ASSERT_EQ(guard.mob_index->count, 2);
    // With the first guard gone, an answer to the next dance can come only from the one loaded
    // during the run.
    extract_char(guard, true);
    expect_counted("the first guard gone");
    EXPECT_THAT(ada.types("dance"), HasSubstr("The guard nods.")) << "the guard that came during the run";

    Char* other = nullptr;
    for (Char& ch : hall.people)
        if (ch.is_npc()) other = &ch;
    ASSERT_NE(other, nullptr);
    // Leaving and entering are separate calls, and the counts of both rooms must follow them: the
    // hall loses one, the yard gains one.
    char_from_room(*other);
    char_to_room(*other, yard);
    expect_counted("the guard moved");
    EXPECT_THAT(ada.types("dance"), Not(HasSubstr("nods")));
    (void)ada.types("north");
    EXPECT_THAT(ada.types("dance"), HasSubstr("The guard nods."));
}

TEST_F(Triggers, AWornObjectSeesCommandsAndACarriedOneDoesNot) {
    Player& ada = walker("Ada", hall);
    Obj& ring = object_on(ada.ch, 150, ITEM_TRASH, "ring");
    give_prog(ring, PROG_COMMAND, "dance", "echoat $n The $I glows.");
    EXPECT_THAT(ada.types("dance"), Not(HasSubstr("glows")));
    // Only the place of wear changes; the ring stays with Ada. That alone makes its program hear
    // commands.
    ring.wear_loc = LOC_RFINGER;
    EXPECT_THAT(ada.types("dance"), HasSubstr("The a ring glows."));
}

// Among many objects on the floor, the first in the floor's order whose
// command program takes the line answers it, also after the pebbles' own
// prototype gains a program.
TEST_F(Triggers, TheFirstObjectOnTheFloorToTakeACommandAnswersIt) {
    Player& ada = walker("Ada", hall);
    Obj& older = object_in(hall, 160, ITEM_TRASH, "charm");
    for (int i = 0; i < 20; ++i) (void)object_in(hall, 161, ITEM_TRASH, "pebble");
    Obj& newer = object_in(hall, 162, ITEM_TRASH, "amulet");
    // Of the same prototype as the twenty pebbles but put down last, which places it at the front
    // of the floor, ahead of the amulet.
    Obj& pebble = object_in(hall, 161, ITEM_TRASH, "pebble");
    give_prog(older, PROG_COMMAND, "dance", "echoat $n The $I hums.");
    give_prog(newer, PROG_COMMAND, "dance", "echoat $n The $I hums.");
    std::string seen = ada.types("dance");
    // The amulet lies ahead of the older charm, so it answers first although the charm was given
    // its program earlier; the charm then stays silent.
    EXPECT_THAT(seen, HasSubstr("The a amulet hums."));
    EXPECT_THAT(seen, Not(HasSubstr("charm")));
    // The program goes to the pebbles' prototype while they already lie there. The front pebble
    // now comes before the amulet and must take the command from it.
    give_prog(pebble, PROG_COMMAND, "dance", "echoat $n The $I hums.");
    seen = ada.types("dance");
    EXPECT_THAT(seen, HasSubstr("The a pebble hums."));
    EXPECT_THAT(seen, Not(HasSubstr("amulet")));
}

TEST_F(Triggers, ActProgramsRunFromTheQueueAndDoNotAnswerEachOther) {
    Player& ada = walker("Ada", hall);
    Char& cat = mobile(1202, hall, "cat");
    // The echo itself contains "smiles.", the very phrase both programs wait for, so if echoes
    // were matched the two would set each other off.
    give_prog(guard, PROG_ACT, "p smiles.", "echo $I smiles.");
    give_prog(cat, PROG_ACT, "p smiles.", "echo $I smiles.");
    sysinfo.flags.set(SYS_MOBTRIGGER);
    mark_log();
    ada.received();
    act("$n smiles.", ada.ch, {}, {}, TO_ROOM);
    // act() only queues the programs; this pulse runs them, and both answers come from the one
    // act.
    pulse();
    const std::string seen = ada.received();
    EXPECT_THAT(seen, HasSubstr("The guard smiles."));
    EXPECT_THAT(seen, HasSubstr("The cat smiles."));
    // Further pulses would bring out any answer to an answer; neither text nor a nesting report
    // may follow.
    pulse(5);
    const std::string later = ada.received();
    EXPECT_EQ(later.find("smiles"), std::string::npos);
    EXPECT_EQ(reports("nested too deep"), 0);
}

// An object's act program is matched with the act's own object as $O, and
// runs as the object itself.
// A room deleted while its act program waits in the queue runs nothing.
TEST_F(Triggers, AQueuedActOfADeletedRoomIsDropped) {
    Player& ada = walker("Ada", hall);
    Room& cellar = place(3003, "A cellar");
    cellar.area = area;
    // The program echoes in the hall, where Ada will be standing, so that she would hear it if it
    // ran; an echo in the cellar would be missed either way.
    give_prog(cellar, PROG_ACT, "p smiles.", "at 3001 echo The cellar answers.");
    sysinfo.flags.set(SYS_MOBTRIGGER);
    // Ada enters the cellar so that her act is seen and queued there, and is back in the hall
    // before the room is deleted.
    char_from_room(ada.ch);
    char_to_room(ada.ch, cellar);
    act("$n smiles.", ada.ch, {}, {}, TO_ROOM);
    char_from_room(ada.ch);
    char_to_room(ada.ch, hall);
    delete_room(cellar);
    ada.received();
    pulse(3);
    EXPECT_THAT(ada.received(), Not(HasSubstr("The cellar answers.")));
}

TEST_F(Triggers, AnObjectsActProgramMatchesTheActsObjectAndRunsAsItself) {
    Player& ada = walker("Ada", hall);
    Obj& sword = object_on(ada.ch, 152, ITEM_TRASH, "sword");
    Obj& orb = object_in(hall, 151, ITEM_TRASH, "orb");
    // $O means two things here. In the pattern it is the object of the act, so "drops $O." fits
    // Ada dropping the sword; in the echo it is the orb that runs the program.
    give_prog(orb, PROG_ACT, "p drops $O.", "echo $O hums at $n.");
    sysinfo.flags.set(SYS_MOBTRIGGER);
    ada.received();
    act("$n drops $p.", ada.ch, &sword, {}, TO_ROOM);
    pulse();
    EXPECT_THAT(ada.received(), HasSubstr("orb hums at Ada."));
}

// A room that leaves the world takes its queued act programs with it: none of
// them runs in a room built afterwards under the same number.
TEST_F(Triggers, ARoomsQueuedActProgramsLeaveWithIt) {
    Room& chapel = place(3003, "A chapel");
    Player& ada = walker("Ada", chapel);
    give_prog(chapel, PROG_ACT, "p smiles.", "echo The chapel answers.");
    sysinfo.flags.set(SYS_MOBTRIGGER);
    act("$n smiles.", ada.ch, {}, {}, TO_ROOM);
    delete_room(chapel);
    // The new room takes the same number before the queue is run. A queued program that found its
    // room again by number would echo here.
    Room& rebuilt = place(3003, "A new chapel");
    // Ada must stand in the rebuilt room, or she would not hear a wrong echo and the check would
    // pass for nothing.
    char_from_room(ada.ch);
    char_to_room(ada.ch, rebuilt);
    ada.received();
    pulse();
    EXPECT_THAT(ada.received(), Not(HasSubstr("answers")));
}

TEST_F(Triggers, ObjectAndRoomProgramsRunThroughASupermob) {
    Player& ada = walker("Ada", hall);
    Obj& orb = object_in(hall, 151, ITEM_TRASH, "orb");
    give_prog(orb, PROG_SPEECH, "shine", "set shone yes\necho The orb in $I shines for $n.");
    give_prog(hall, PROG_SPEECH, "shine", "echo The hall hums.");
    const std::string seen = ada.types("say shine");
    EXPECT_THAT(seen, HasSubstr("shines for Ada."));
    EXPECT_THAT(seen, HasSubstr("The hall hums."));
    // The set in the orb's program must leave its variable on the orb itself, not on the mobile
    // that acted for it.
    ASSERT_FALSE(orb.variables.empty());
    Room* limbo = get_room_index(vnum::limbo);
    ASSERT_TRUE(limbo);
    // The test puts nobody in limbo, so whoever is there is the mobile that acted for the orb and
    // the hall.
    EXPECT_FALSE(limbo->people.empty());
}

TEST_F(Triggers, GlobalProgramsStandInForTheirEntries) {
    Player& ada = walker("Ada", hall);
    GProg* global = new_mprog_global();
    global->vnum = 1234;
    global->type = PROG_SUB;
    global->args = "greet";
    global->comlist = "say welcome, ${1}";
    link_mprog_global(*global);
    // The guard's entry holds only the number of the global program and no text of its own; what
    // is said comes from the global's text.
    give_prog(guard, PROG_GLOBAL, "1234", "");
    // The number picks the program, and the words after it become its arguments: ${1} is "friend",
    // not "1234".
    run_text(guard, "sub 1234 friend", &ada.ch);
    EXPECT_THAT(heard(ada), HasSubstr("'welcome, friend'"));
}

TEST_F(Triggers, ABribeBecomesMoneyAndRunsTheProgramItReaches) {
    Player& ada = walker("Ada", hall);
    Object& coins = obj_proto(vnum::money_some, ITEM_MONEY, "coins gold");
    // Only %d is filled in, with the amount. The %s and %n must come through as plain text, which
    // shows that the description is not used as a format.
    coins.short_descr = "%d gold coins, %s %n";
    give_prog(guard, PROG_BRIBE, "20", "say twenty");
    give_prog(guard, PROG_BRIBE, "5", "say five for $O");
    // The bribe is already in the guard's purse when the trigger is called. The trigger moves it
    // into a coin object: gold goes from 10 to 0, and value[0] of the coins is 10.
    guard.gold = 10;
    // Ten does not reach the 20 of the first program, so the one that asks for 5 answers.
    bribe_trigger(guard, ada.ch, 10);
    EXPECT_THAT(heard(ada), HasSubstr("'five for 10 gold coins, %s %n'"));
    EXPECT_EQ(guard.gold, 0);
    ASSERT_FALSE(guard.carrying.empty());
    EXPECT_EQ(guard.carrying.front()->value[0], 10);
}

TEST_F(Triggers, TimeAndHitPercentPrograms) {
    Player& ada = walker("Ada", hall);
    Plane& plane = *new_plane();
    plane.hour = 18;
    ASSERT_TRUE(hall.area);
    // The hour is read through the guard's room, its area and that area's plane, so the plane must
    // be attached before the trigger is called.
    hall.area->plane = &plane;
    give_prog(guard, PROG_TIME, "6 18", "say evening");
    // Hours are separated by spaces. The comma makes this argument invalid, so it is reported once
    // and not run, although 18 is in it.
    give_prog(guard, PROG_TIME, "6,18", "say never");
    mark_log();
    mob_time_trigger(guard);
    const std::string said = heard(ada);
    EXPECT_THAT(said, HasSubstr("'evening'"));
    EXPECT_THAT(said, Not(HasSubstr("'never'")));
    EXPECT_EQ(reports("Invalid argument to time_prog."), 1);

    give_prog(guard, PROG_HITPRCNT, "50", "say hurt");
    // With no maximum there is no percentage to work out, so the trigger must do nothing. With a
    // maximum of 100, 10 points are 10 percent, under the 50 asked for, and the program runs.
    guard.maxhp = 0;
    guard.hp = 10;
    hitprcnt_trigger(guard);
    EXPECT_THAT(heard(ada), Not(HasSubstr("'hurt'")));
    guard.maxhp = 100;
    hitprcnt_trigger(guard);
    EXPECT_THAT(heard(ada), HasSubstr("'hurt'"));
}

TEST_F(Triggers, PercentProgramsOfTheMobileAndRoom) {
    give_prog(guard, PROG_LOOK, "0", "retval 5");
    // A chance of 0 does not run, and -99 tells the caller that no program did. With 101 the
    // program runs and its own retval, 5, comes back.
    EXPECT_EQ(mob_percent_trigger(guard, nullptr, nullptr, nullptr, PROG_LOOK), -99);
    give_prog(guard, PROG_LOOK, "101", "retval 5");
    EXPECT_EQ(mob_percent_trigger(guard, nullptr, nullptr, nullptr, PROG_LOOK), 5);
    give_prog(hall, PROG_REST, "100", "retval 0");
    EXPECT_EQ(room_percent_trigger(hall, nullptr, nullptr, nullptr, PROG_REST), 0);
    // The yard has no program, and for rooms that gives 1, not the -99 of mobiles; the hall's
    // retval 0 above stays distinct from it.
    EXPECT_EQ(room_percent_trigger(yard, nullptr, nullptr, nullptr, PROG_REST), 1);
}

TEST_F(Triggers, ANewObjectStartsItsRandomPrograms) {
    Object& proto = obj_proto(152, ITEM_TRASH, "bell");
    // The program must be on the prototype before the bell is created, since creation is what
    // starts the timer.
    add_prog(proto.mudprogs, proto.progtypes, PROG_RAND, "100", "echo The bell tolls.");
    Obj& bell = create_object(&proto, 1);
    const int left = get_event_time(bell.events, evt_mud_program);
    // The delay is drawn at random, so a range is checked: 120, give or take 6.
    EXPECT_GE(left, 114);
    EXPECT_LE(left, 126);
}

TEST_F(Triggers, AGivenObjectsProgramSeesTheGiverAndNoSecondParty) {
    Player& ada = walker("Ada", hall);
    Obj& ring = object_on(ada.ch, 153, ITEM_TRASH, "ring");
    // $n is the giver. $t stays empty although the guard receives the ring, and the gift still
    // goes through.
    give_prog(ring, PROG_GIVE, "100", "echo [$n] [$t]");
    EXPECT_THAT(ada.types("give ring guard"), HasSubstr("[Ada] []"));
    EXPECT_EQ(ring.carried_by, &guard);
}

// A program that takes its own mobile, or the caller, out of the way ends what
// was under way: the run stops, and the command it answered gives up.
TEST_F(Triggers, ARunAndItsCallerStopWhenTheProgramRemovesThem) {
    Player& ada = walker("Ada", hall);
    give_prog(guard, PROG_SPEECH, "bye", "say one\npurge self\nsay two\ngoto 3002\nsay three");
    const std::string said = ada.types("say bye");
    EXPECT_THAT(said, HasSubstr("'one'"));
    EXPECT_THAT(said, Not(HasSubstr("'two'")));
    EXPECT_TRUE(guard.deleted);
    // The goto after the purge would have brought the guard here, so an empty yard shows that the
    // rest of the program did not run.
    EXPECT_TRUE(yard.people.empty());

    Obj& gem = object_in(hall, 160, ITEM_TREASURE, "gem");
    gem.wear_flags.set(WEAR_TAKE);
    // Ada is sent away while her get is under way. The command must notice this and give up: the
    // gem stays on the hall floor and she is told of no gain.
    give_prog(gem, PROG_GET, "100", "transfer $n 3002");
    const std::string got = ada.types("get gem");
    EXPECT_EQ(ada.ch.in_room, &yard);
    EXPECT_EQ(gem.in_room, &hall);
    EXPECT_THAT(got, Not(HasSubstr("You get")));

    Obj& pebble = object_on(ada.ch, 161, ITEM_TREASURE, "pebble");
    // Ada is in the yard since the get, and this program sends her back to the hall in the middle
    // of the drop.
    give_prog(pebble, PROG_DROP, "100", "transfer $n 3001");
    (void)ada.types("drop pebble");
    EXPECT_EQ(ada.ch.in_room, &hall);
    EXPECT_EQ(pebble.carried_by, &ada.ch) << "a dropper sent away keeps what he held";
}

}  // namespace
