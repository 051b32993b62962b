// The verbs of programs, and the refusals that keep builders' code and
// players' words from doing harm.
#include "progs/mob_commands.h"

#include "combat/fight/rounds.h"
#include "prog_test.h"
#include "progs/prog_stat.h"
#include "progs/variables.h"
#include "world/rules/carrying.h"
#include "world/rules/events.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// The guard gives the orders, and the tests look at rooms, fields, reports and what players hear.
// The hall and the yard start with no way between them; a test that needs one makes it with
// exit(), door() or passageopen.
class MobCommands : public ProgTest {
  protected:
    Room& hall = place(3001, "A hall");
    Room& yard = place(3002, "A yard");
    Char& guard = mobile(1200, hall);
};

TEST_F(MobCommands, AbbreviationsFollowTableOrderAndShadowCommands) {
    Player& ada = walker("Ada", hall);
    // "echoa" fits both echoat and echoaround, and the first in the table wins. Ada hears "Three"
    // because that is echoat; echoaround would have left her out.
    run_text(guard, "ech one\necho two\nechoa ada three");
    const std::string seen = heard(ada);
    EXPECT_THAT(seen, HasSubstr("One"));
    EXPECT_THAT(seen, HasSubstr("Three"));
    // 'cmd' is never a mob command: it reaches the ordinary commands.
    EXPECT_FALSE(mpcommand_interpret(guard, "cmd echo x"));
    run_text(guard, "cmd say plain");
    EXPECT_THAT(heard(ada), HasSubstr("The guard says 'plain'"));
    EXPECT_TRUE(mpcommand_interpret(guard, "echo  last  word"));
    // The gap after the verb shrinks to one space in the record, while the double space inside the
    // argument is kept.
    EXPECT_EQ(last_command, "MP[ 1200] the guard in [ 3001] A hall: echo last  word (Finished)");
}

TEST_F(MobCommands, APlayersDollarsAreShownAsTyped) {
    Player& ada = walker("Ada", hall);
    run_text(guard, "echo You said: $*\nechoat $n $*\nechoaround $n $*", &ada.ch, "$p $P $T $d $n 100%n");
    // Bob arrives only now, so what he hears comes from the second program. Its typed $$ must stay
    // two dollars, although a builder's own $$ is shown as one.
    Player& bob = walker("Bob", hall);
    run_text(guard, "echoaround $n [$*]", &ada.ch, "$t$$");
    EXPECT_THAT(heard(ada), HasSubstr("You said: $p $P $T $d $n 100%n"));
    EXPECT_THAT(heard(bob), HasSubstr("[$t$$]"));
}

TEST_F(MobCommands, EchoesReadTheBuildersActCodes) {
    Player& ada = walker("Ada", hall);
    Player& bob = walker("Bob", hall);
    Player& cat = walker("Cat", yard);
    exit(hall, DIR_NORTH, yard);
    exit(yard, DIR_SOUTH, hall);
    mark_log();
    // An escaped \$n survives the program's expansion and is read by the echo as the mobile
    // acting, the guard. A bare $n is expanded first, to Ada, and names the target. Codes with
    // nothing to stand for, such as \$p, print nothing and are not reported.
    run_text(guard,
             "echo \\$n nods [\\$p\\$P\\$t\\$T\\$d].\nechoat $n \\$N, \\$n bows.\n"
             "echoaround $n \\$n eyes \\$N.\nasound \\$n howls, $$n.",
             &ada.ch);
    const std::string to_ada = heard(ada), to_bob = heard(bob);
    EXPECT_THAT(to_ada, HasSubstr("The guard nods []."));
    EXPECT_THAT(to_ada, HasSubstr("Ada, the guard bows."));
    EXPECT_THAT(to_bob, HasSubstr("The guard eyes Ada."));
    EXPECT_THAT(to_bob, Not(HasSubstr("bows")));
    // The rooms next door hear it as if the guard stood there; the guard's own room does not.
    EXPECT_THAT(heard(cat), HasSubstr("The guard howls, $n."));
    EXPECT_THAT(to_bob, Not(HasSubstr("howls")));
    EXPECT_EQ(reports("Act:"), 0);
}

TEST_F(MobCommands, ForceSparesImmortalsAndCharmedMobilesCommuneWithNothing) {
    Player& ada = walker("Ada", hall);
    ada.ch.trust = 300;
    mark_log();
    run_text(guard, "force ada alias x quit\nqforce ada alias x quit");
    // One report comes from each of the two verbs. The empty alias list shows that neither command
    // was carried out.
    EXPECT_EQ(reports("Mp[q]force - Victim is an immortal."), 2);
    EXPECT_TRUE(ada.ch.pcdata->alias.empty());

    Char& pet = mobile(1201, hall, "dog");
    pet.affected_by.set(AFF_CHARM);
    // The verb is called directly on the pet. Had it been obeyed, Ada would hold 1000000 gold.
    do_mpcomm(pet, "mset ada gold 1000000");
    EXPECT_EQ(ada.ch.gold, 0);
}

TEST_F(MobCommands, QuietForceShowsTheVictimNothing) {
    Player& ada = walker("Ada", hall);
    // Text sent to Ada earlier may name the hall and would fail the next check, so it is dropped.
    ada.received();
    run_text(guard, "qforce ada look");
    EXPECT_THAT(heard(ada), Not(HasSubstr("A hall")));
    // The same order given loudly shows that the silence before came from qforce and not from a
    // failed look.
    run_text(guard, "force ada look");
    EXPECT_THAT(heard(ada), HasSubstr("A hall"));
}

TEST_F(MobCommands, AQuietlyForcedQuitClosesTheConnection) {
    Player& ada = walker("Ada", hall);
    run_text(guard, "qforce ada quit");
    // The quit needs some pulses before the connection is closed. The guard, whose program caused
    // it, must still stand in the hall.
    pulse(2);
    EXPECT_TRUE(ada.closed());
    EXPECT_TRUE(hall.people.contains(guard));
}

TEST_F(MobCommands, AnAbsentRoleFindsNobody) {
    Player& ada = walker("Ada", hall);
    mark_log();
    run_text(guard, "mset $t gold 50\ntransfer $t 3002");
    EXPECT_EQ(ada.ch.gold, 0);
    EXPECT_EQ(ada.ch.in_room, &hall);
    // The report names an empty character, so the missing role keeps its place among the
    // arguments. Had the words moved up, "gold" would have been looked up as the name.
    EXPECT_EQ(reports("mset: non-existant character ."), 1);
}

TEST_F(MobCommands, FieldSettersRefuseWhatWouldDoHarm) {
    Player& ada = walker("Ada", hall);
    ada.ch.gold = 70;
    mark_log();
    run_text(
        guard,
        "mset ada gold lots\nmset ada name Bob\nmset ada maxhp 0\nmset ada thirst 4\nmset ada manafire 50");
    EXPECT_EQ(ada.ch.gold, 70);
    EXPECT_EQ(reports("mset: bad number lots."), 1);
    EXPECT_EQ(ada.ch.name.view(), "Ada");
    // A maximum of 0 is raised to 1 instead of being refused. Thirst is stored at ten times the
    // number given, so 4 becomes 40.
    EXPECT_EQ(ada.ch.maxhp, 1);
    EXPECT_EQ(ada.ch.pcdata->thirst, 40);
    EXPECT_EQ(ada.ch.mana[2], 50);
    run_text(guard, "mset ada mana 50\nmset self level 99999");
    EXPECT_EQ(reports("mset: bad magic sphere."), 1);
    // A level above the range is held at 1000, whereas a mana field without its sphere is refused.
    EXPECT_EQ(guard.level, 1000);

    Obj& sack = object_on(guard, 150, ITEM_CONTAINER, "sack");
    // This is the guard's load without the sack. Setting the weight has to correct the carrier's
    // total too, so afterwards it must be this number plus 25.
    const int before = guard.carry_weight - sack.weight;
    run_text(guard, "oset sack weight 25\noset sack v1 5\noset sack condition 50");
    EXPECT_EQ(guard.carry_weight, before + 25);
    EXPECT_EQ(sack.weight, 25);
    EXPECT_EQ(get_obj_weight(sack), 25);
    EXPECT_EQ(sack.value[1], 5);
    // Condition is stored at ten times the number given: 50 becomes 500.
    EXPECT_EQ(sack.condition, 500);
}

// A spoken or builder's number is multiplied into hundredths or pulses: a large
// one is held at the end of the range, never wrapped round to its opposite.
TEST_F(MobCommands, LargeAmountsAreHeldNotWrapped) {
    Player& ada = walker("Ada", hall);
    const int tnl = ada.ch.tnl;
    // In hundredths this is 3,000,000,000, above the int maximum of 2,147,483,647. Wrapped round
    // it would be -1,294,967,296 and would take experience away.
    run_text(guard, "grant ada 30000000");
    // Gaining a level may set tnl afresh, so either sign of progress is accepted.
    EXPECT_TRUE(ada.ch.level > 10 || ada.ch.tnl < tnl) << "the grant took experience away";

    heard(ada);
    // A wait that wrapped to a negative number could end at once; the words must still be unsaid
    // after 40 pulses.
    run_text(guard, "wait ticks 20000000\nsay at last");
    pulse(40);
    EXPECT_THAT(heard(ada), Not(HasSubstr("at last")));
}

TEST_F(MobCommands, OtransferRefusesToPutAnObjectInsideItself) {
    Obj& bag = object_on(guard, 150, ITEM_CONTAINER, "bag");
    Obj& box = object_on(guard, 151, ITEM_CONTAINER, "box");
    // object_on() gave the box to the guard, so it is taken from him before it goes into the bag.
    obj_from_char(box);
    obj_to_obj(box, bag);
    mark_log();
    run_text(guard, "otransfer bag object bag");
    EXPECT_EQ(reports("Otransfer - Object inside itself."), 1);
    EXPECT_EQ(bag.carried_by, &guard);
}

TEST_F(MobCommands, OtransferTakesAnyOtherKindWordAsThePlace) {
    Obj& bag = object_on(guard, 150, ITEM_CONTAINER, "bag");
    run_text(guard, "otransfer bag 3002");
    // Where the kind word would stand there is a room number, and it is used as the destination.
    EXPECT_EQ(bag.in_room, &yard);
}

TEST_F(MobCommands, DoorsChangeOnBothSides) {
    door(hall, 0, yard, "gate");
    mark_log();
    // The order matters: the first lock is refused because the gate is open, and "close" without a
    // name finds nothing. Only the last two commands leave the gate closed and locked.
    run_text(guard, "open gate\nlock north\nclose\nclose north\nlock gate");
    EXPECT_EQ(reports("Trying to lock an open door."), 1);
    EXPECT_EQ(reports("Trying to close nothingness."), 1);
    // Direction 0 from the hall is answered by 2 from the yard, so both exits of the one door are
    // checked.
    for (Exit* side : {hall.exits[0], yard.exits[2]}) {
        EXPECT_TRUE(side->exit_info.has(EX_CLOSED));
        EXPECT_TRUE(side->exit_info.has(EX_LOCKED));
    }
    run_text(guard, "unlock gate\nopen n");
    EXPECT_FALSE(yard.exits[2]->exit_info.has(EX_CLOSED));
    EXPECT_FALSE(yard.exits[2]->exit_info.has(EX_LOCKED));
}

TEST_F(MobCommands, MovingLoadingAndVariables) {
    Player& ada = walker("Ada", hall);
    run_text(guard, "at 3002 mload 1200\ntransfer ada 3002\nset Mood calm\ngoto 3002");
    EXPECT_EQ(ada.ch.in_room, &yard);
    EXPECT_EQ(guard.in_room, &yard);
    int guards = 0;
    // Players have no mob_index, so it is tested before the vnum is read. The two guards are the
    // one loaded by "at" and the one that came by goto.
    for (Char& ch : yard.people) guards += ch.mob_index && ch.mob_index->vnum == 1200;
    EXPECT_EQ(guards, 2);
    // The text "calm" is no number and compares equal to 0. The second unset finds nothing to
    // remove, and the result stays 4.
    EXPECT_EQ(run_text(guard, "if variable($i, mood) == 0\nretval 4\nendif\nunset mood\nunset mood"), 4);
}

// "transfer all" takes everyone past the login: a builder at work in an editor too.
TEST_F(MobCommands, TransferAllTakesBuildersInEditors) {
    Player& ada = walker("Ada", hall);
    Player& bea = walker("Bea", hall);
    set_con_state(*bea.ch.desc, "REdit");
    run_text(guard, "transfer all 3002");
    EXPECT_EQ(ada.ch.in_room, &yard);
    EXPECT_EQ(bea.ch.in_room, &yard);
    // "all" does not include the mobile giving the order.
    EXPECT_EQ(guard.in_room, &hall);
}

// Two mobiles of one name: "all" must reach each of them, not the first twice.
TEST_F(MobCommands, DamageAllAndPurgeMobReachEachOneInTheRoom) {
    Player& ada = walker("Ada", hall);
    Char& rex = mobile(1201, hall, "dog");
    Char& fido = mobile(1201, hall, "dog");
    for (Char* ch : {&ada.ch, &rex, &fido}) ch->hp = ch->maxhp = 100;
    run_text(guard, "damage all 5");
    EXPECT_EQ(ada.ch.hp, 95);
    EXPECT_EQ(rex.hp, 95);
    EXPECT_EQ(fido.hp, 95);
    // The damage starts no fight between the guard and those he hurts.
    EXPECT_FALSE(guard.fighting);

    // A blow refused for its amount; one dealt mid-fight ends the fight.
    mark_log();
    run_text(guard, "damage ada -50");
    EXPECT_EQ(ada.ch.hp, 95);
    EXPECT_EQ(reports("Mpdamage: invalid (nonexistent?) argument: -50"), 1);
    set_fighting(guard, rex);
    set_fighting(rex, guard);
    // The blow falls on Ada, yet it ends the fight with rex, and on both sides.
    run_text(guard, "damage ada 5");
    EXPECT_EQ(ada.ch.hp, 90);
    EXPECT_FALSE(guard.fighting);
    EXPECT_FALSE(rex.fighting);

    run_text(guard, "purge mob");
    int left = 0;
    // Each of the two who should remain adds 1 and anyone else adds 100, so 2 means exactly these
    // two. Addresses are compared because the purged dogs must not be read any more.
    for (Char& ch : hall.people) left += &ch == &guard || &ch == &ada.ch ? 1 : 100;
    EXPECT_EQ(left, 2);
}

TEST_F(MobCommands, PassagesAreTemporaryExits) {
    mark_log();
    run_text(guard, "passageopen 3001 3002 north\npassageopen 3001 3002 n");
    ASSERT_TRUE(hall.exits[0]);
    EXPECT_EQ(hall.exits[0]->to_room, &yard);
    // Opening the same passage a second time is accepted quietly. Only an exit that is not a
    // temporary passage, like the east one below, is reported as existing.
    EXPECT_EQ(reports("Exit exists"), 0);
    run_text(guard, "passageclose 3001 n\npassageclose 3001 n");
    EXPECT_FALSE(hall.exits[0]);
    // The second close finds no temporary exit left, and it alone is reported.
    EXPECT_EQ(reports("mpclosepassage: exit 0 from 3001 isn't temporary."), 1);
    exit(hall, 1, yard);
    run_text(guard, "passageopen 3001 3002 east\npassageopen 3001 3002 x");
    EXPECT_EQ(reports("MpOpenPassage - Exit exists"), 1);
    EXPECT_EQ(reports("mpopenpassage: Bad direction."), 1);
}

TEST_F(MobCommands, DelaysComeAfterAtLeastOnePulse) {
    Player& ada = walker("Ada", hall);
    give_prog(guard, PROG_DELAY, "100", "echo Time is up.");
    run_text(guard, "delay $i 0");
    EXPECT_EQ(get_event_time(guard.events, evt_mud_program), 1);
    // No pulse() is called here, so reading what Ada heard also moves the game on far enough for
    // the delay to run out.
    EXPECT_THAT(heard(ada), HasSubstr("Time is up."));
}

TEST_F(MobCommands, StatCommandsListProgramsAndVariables) {
    Player& ada = walker("Ada", hall);
    ada.ch.level = ada.ch.trust = 1000;
    give_prog(guard, PROG_SPEECH, "hello", "say hi");
    give_prog(guard, PROG_RAND, "10", "say random");
    set_mpvar(guard, "mood", "calm");
    ada.received();
    do_mpstat(ada.ch, "guard");
    const std::string all = heard(ada);
    EXPECT_THAT(all, HasSubstr("Name: guard.  Vnum: 1200."));
    EXPECT_THAT(all, HasSubstr("speech_prog"));
    EXPECT_THAT(all, HasSubstr("mood = calm"));
    do_mpstat(ada.ch, "ada");
    EXPECT_THAT(heard(ada), HasSubstr("Only Mobiles can have Programs!"));
    // With no argument the command describes the room Ada stands in.
    do_rpstat(ada.ch, "");
    EXPECT_THAT(heard(ada), HasSubstr("This room has no Programs set."));
}

}  // namespace
