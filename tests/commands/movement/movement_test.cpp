// Movement: what a step costs, the terrain and doors that stop it, holds,
// followers, arrival and departure texts, and portals.
#include <pthread.h>

#include <string>
#include <vector>

#include "commands/command_test.h"
#include "commands/movement/movement.h"
#include "world/records/plane.h"
#include "world/rules/affects.h"
#include "world/tables/races.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// Runs the work on a thread with a stack of a quarter mebibyte: work that goes down
// the stack a frame for each of thousands of characters does not fit in it.
template <typename F>
void on_small_stack(F& work) {
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, std::size_t{1} << 18);
    pthread_t thread;
    // A lambda without captures turns into the plain function pointer that pthread_create() takes,
    // so the work has to travel through the void pointer and be cast back to F here.
    auto body = [](void* held) -> void* {
        (*static_cast<F*>(held))();
        return nullptr;
    };
    // A failed ASSERT leaves this function at once, so pthread_join() is never handed a thread
    // that was not started.
    ASSERT_EQ(pthread_create(&thread, &attr, body, &work), 0);
    // The caller's work is passed by address and not copied. Waiting here keeps it alive for as
    // long as the thread uses it, and lets the caller check the results straight after the call.
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attr);
}

// Fixture with two rooms made on demand. Tests compare in_room with &road() after a step, so
// place() has to hand back the same room for the same number.
class Movement : public CommandTest {
  protected:
    Room& hall() { return place(101, "The Long Hall"); }
    Room& road() { return place(102, "A Road"); }
};

// Each row starts Ada at 100 points and checks what is left. From city to mountain a walker ends
// at 92, while the flying bit or a pair of wings, either one alone, leaves 98.
TEST_F(Movement, AStepCostsBothSectorsUnlessOneFlies) {
    struct Case {
        Sector from;
        Sector to;
        bool flying;
        bool wings;
        int cost;
    };
    const Case cases[] = {
        {SECT_CITY, SECT_MOUNTAIN, false, false, 8}, {SECT_CITY, SECT_MOUNTAIN, true, false, 2},
        {SECT_CITY, SECT_MOUNTAIN, false, true, 2},  {SECT_INSIDE, SECT_SWAMP, false, false, 11},
        {SECT_FOREST, SECT_FIELD, false, false, 5},
    };
    for (const Case& c : cases) {
        Room& from = place(110, "From", c.from);
        Room& to = place(111, "To", c.to);
        exit(from, 0, to);
        Player& ada = walker("Ada", from);
        // The second argument carries the row's value, so a false leaves the bit off and one line
        // serves the walking and the flying rows.
        ada.ch.affected_by.set(AFF_FLYING, c.flying);
        ada.ch.parts.set(LIMB_WINGS, c.wings);
        ada.ch.move = 100;
        // The handler is called directly here, not through run(), which lets a pulse pass. The
        // wait checked below is therefore the whole of what the step set.
        do_north(ada.ch, "");
        EXPECT_EQ(ada.ch.in_room, &to);
        EXPECT_EQ(ada.ch.move, 100 - c.cost) << c.from << " to " << c.to;
        EXPECT_GE(ada.ch.wait, 4);
        char_from_room(ada.ch);
        char_to_room(ada.ch, from);
    }
}

// Market to Peak costs 8, as in the table of the test before, and Ada has exactly 8. That is still
// enough: she arrives with 0, and the step back is refused.
TEST_F(Movement, TheLastPointsAreSpentAndThenTheBodyTires) {
    Room& city = place(110, "Market", SECT_CITY);
    Room& peak = place(111, "Peak", SECT_MOUNTAIN);
    exit(city, 0, peak);
    exit(peak, 2, city);
    Player& ada = walker("Ada", city);
    ada.ch.move = 8;
    run(ada, do_north);
    EXPECT_EQ(ada.ch.in_room, &peak);
    EXPECT_EQ(ada.ch.move, 0);
    ada.ch.wait = 0;
    // With the stamina skill at zero it can play no part, so the refusal below follows from the
    // empty movement points alone.
    ada.ch.pcdata->skill[gsn_stamina] = 0;
    EXPECT_THAT(run(ada, do_south), HasSubstr("You are too exhausted."));
    EXPECT_EQ(ada.ch.in_room, &peak);
}

// The sectors are the pair that costs a walking player 8. The guard has 0 points, which stops a
// player, yet he passes, stays at 0 rather than going below it, and gets no wait.
TEST_F(Movement, MobilesNeitherPayNorWait) {
    Room& city = place(110, "Market", SECT_CITY);
    Room& peak = place(111, "Peak", SECT_MOUNTAIN);
    exit(city, 0, peak);
    Char& guard = mobile(120, city);
    guard.move = 0;
    do_move(guard, 0);
    EXPECT_EQ(guard.in_room, &peak);
    EXPECT_EQ(guard.move, 0);
    EXPECT_EQ(guard.wait, 0);
}

// Ada has neither boat, wings nor any affect, so the sectors alone decide the refusal. The last
// two rows both lead to space but differ in the sector left, and the text differs with it.
TEST_F(Movement, TerrainTurnsPlayersBack) {
    struct Case {
        Sector from;
        Sector to;
        int door;
        const char* refusal;
    };
    const Case cases[] = {
        {SECT_FIELD, SECT_NOSWIM, 0, "You need a boat to go there."},
        {SECT_WATER, SECT_UNDERWATER, 5, "You need to be able to swim to go there."},
        {SECT_AIR, SECT_SPACE, 4, "You can't fly."},
        {SECT_FIELD, SECT_SPACE, 0, "You can't fly there."},
    };
    for (const Case& c : cases) {
        Room& from = place(110, "From", c.from);
        Room& to = place(111, "To", c.to);
        exit(from, c.door, to);
        Player& ada = walker("Ada", from);
        // The door number picks the handler: 0 is north, 4 is up, and the one other value in the
        // table, 5, is down. A row with a new door needs a branch here.
        EXPECT_THAT(run(ada, c.door == 0 ? do_north : c.door == 4 ? do_up : do_down), HasSubstr(c.refusal));
        EXPECT_EQ(ada.ch.in_room, &from) << c.refusal;
        // The rows share rooms 110 and 111, and the first and last both use door 0. The exit is
        // released so that the slot is empty before a later row fills it.
        free_exit(from.exits[c.door]);
    }
    // This test gives the hall no exits, so any direction would do to get the plain refusal.
    Player& bea = walker("Bea", hall());
    EXPECT_THAT(run(bea, do_west), HasSubstr("Alas, you cannot go that way."));
}

// Breath is taken from a mortal only under water and in the void; a vampire
// thrashes in deep water, breathing or not.
TEST_F(Movement, OnlyDeepWaterAndTheVoidTakeBreath) {
    struct Case {
        Sector to;
        bool vampire;
        // The second row differs from the first in this value alone: with trust 300 the void says
        // nothing to her, with 0 it does.
        int trust;
        const char* told;  // nothing when null
    };
    const Case cases[] = {
        {SECT_SPACE, false, 0, "You can't breathe!"},
        {SECT_SPACE, false, 300, nullptr},
        {SECT_UNDERWATER, true, 0, "Arrgh!  Large body of water!"},
        {SECT_UNDERWATER, false, 0, nullptr},  // breathing
        {SECT_WATER, true, 0, nullptr},
        {SECT_FIELD, true, 0, nullptr},
        {SECT_FIELD, false, 0, nullptr},
    };
    for (const Case& c : cases) {
        Room& from = place(110, "From", SECT_FIELD);
        Room& to = place(111, "To", c.to);
        exit(from, 0, to);
        Player& ada = walker("Ada", from);
        // Plenty of hit points, so that harm taken on arrival cannot kill Ada before the checks.
        ada.ch.hp = ada.ch.maxhp = 1000;
        ada.ch.trust = c.trust;
        // Flying gets her into space, which turns a walker back, and breathing gets her under
        // water. Without them the refusal would come first and the rule on breath would not be
        // reached.
        ada.ch.affected_by.set(AFF_FLYING);
        if (c.to == SECT_UNDERWATER) ada.ch.affected_by.set(AFF_BREATHING);
        if (c.vampire) ada.ch.race = race_lookup_exact("Vampire");
        const std::string told = run(ada, do_north);
        // This has to stop the test. Had the step been refused, the rows that expect silence would
        // pass without having tested anything.
        ASSERT_EQ(ada.ch.in_room, &to) << told;
        if (c.told) {
            EXPECT_THAT(told, HasSubstr(c.told)) << c.to;
        } else {
            // Silence means that neither message appears. The room's own description may still be
            // in the text, so it is not compared with an empty string.
            EXPECT_THAT(told, Not(HasSubstr("breathe"))) << c.to << " " << c.vampire;
            EXPECT_THAT(told, Not(HasSubstr("Arrgh"))) << c.to << " " << c.vampire;
        }
        free_exit(from.exits[0]);
    }
}

// The lake is of the sector that refused a player without a boat above; the canoe Ada carries
// makes the difference. Bea has neither wings nor the flying affect, and ROOM_FALL on the sky lets
// her go up all the same.
TEST_F(Movement, ABoatCarriesAndAFallingRoomNeedsNoWings) {
    Room& shore = place(110, "Shore", SECT_FIELD);
    Room& lake = place(111, "Lake", SECT_NOSWIM);
    Room& sky = place(112, "Sky", SECT_AIR);
    exit(shore, 0, lake);
    exit(shore, 4, sky);
    sky.flags.set(ROOM_FALL);
    Player& ada = walker("Ada", shore);
    object_on(ada.ch, 130, ITEM_BOAT, "canoe");
    run(ada, do_north);
    EXPECT_EQ(ada.ch.in_room, &lake);
    Player& bea = walker("Bea", shore);
    run(bea, do_up);
    // The check asks whether she left the shore, not whether she is still in the sky, since a room
    // that drops people may not keep her.
    EXPECT_NE(bea.ch.in_room, &shore);
}

// The snare lasts for two tries. The first reports that she is stuck, the second uses up the hold
// but still leaves her in the hall, and the third takes her to the road.
TEST_F(Movement, AHoldWearsOffOneStruggleAtATime) {
    // The local name hides the method from its own initializer on, so the call needs this->.
    Room& hall = this->hall();
    exit(hall, 0, road());
    Player& ada = walker("Ada", hall);
    ada.ch.pcdata->strength = -100;  // no struggle can tear the snare: it has to wear off
    Affect snare;
    snare.type = gsn_snare;
    snare.duration = 2;
    snare.bits.set(AFF_HOLD);
    affect_to_char(ada.ch, snare, nullptr);
    EXPECT_THAT(run(ada, do_north), HasSubstr("You are stuck in a snare!  You can't move!"));
    EXPECT_GE(ada.ch.wait, 5);  // six, less the pulse that ran the command
    EXPECT_THAT(run(ada, do_north), HasSubstr("You are no longer held back by 'snare'."));
    EXPECT_EQ(ada.ch.in_room, &hall);
    // The bit has to go together with the affect that brought it, or the next step would be
    // refused with nothing left to wear off.
    EXPECT_FALSE(ada.ch.affected_by.has(AFF_HOLD));
    run(ada, do_north);
    EXPECT_EQ(ada.ch.in_room, &road());
}

TEST_F(Movement, NobodyLeavesWhileAttacked) {
    Room& hall = this->hall();
    exit(hall, 0, road());
    Player& ada = walker("Ada", hall);
    Char& guard = mobile(120, hall);
    // Ada's own fighting stays unset: being someone's target is enough to hold her.
    guard.fighting = &ada.ch;
    EXPECT_THAT(run(ada, do_north), HasSubstr("Not while someone here want's to kill you."));
    EXPECT_EQ(ada.ch.in_room, &hall);
    // One who fights her from another room holds nobody here.
    Player& bea = walker("Bea", hall);
    // The first guard is still in Bea's room but fights Ada, so he does not count against Bea
    // either. Attacker and victim must match, and so must the room.
    Char& archer = mobile(120, road());
    archer.fighting = &bea.ch;
    EXPECT_THAT(run(bea, do_north), Not(HasSubstr("want's to kill you")));
    EXPECT_EQ(bea.ch.in_room, &road());
}

// Bea is standing and follows, Dov is sitting and gets up to follow, and Cai is resting and stays
// behind.
TEST_F(Movement, FollowersWhoAreUpFollowOnce) {
    Room& hall = this->hall();
    exit(hall, 0, road());
    Player& ada = walker("Ada", hall);
    Player& bea = walker("Bea", hall);
    Player& cai = walker("Cai", hall);
    Player& dov = walker("Dov", hall);
    bea.ch.master = &ada.ch;
    ada.ch.master = &bea.ch;  // a circle: nobody moves twice
    cai.ch.master = &ada.ch;
    cai.ch.position = POS_RESTING;
    dov.ch.master = &ada.ch;
    dov.ch.position = POS_SITTING;
    run(ada, do_north);
    EXPECT_EQ(ada.ch.in_room, &road());
    EXPECT_EQ(bea.ch.in_room, &road());
    EXPECT_EQ(cai.ch.in_room, &hall);
    EXPECT_EQ(dov.ch.in_room, &road());
    EXPECT_EQ(dov.ch.position, POS_STANDING);
    // The mark must be off once the step is over. It is checked again below, after a step on which
    // nobody came along.
    EXPECT_FALSE(ada.ch.act.has(PLR_MOVED));

    // Back, with nobody up behind her: Bea rests, and Dov now follows Bea.
    exit(road(), 2, hall);
    bea.ch.position = POS_RESTING;
    // Dov is on his feet, but his leader is now Bea, who rests. He stays because a follower moves
    // on account of his own leader's step, not of Ada's.
    dov.ch.master = &bea.ch;
    run(ada, do_south);
    EXPECT_EQ(ada.ch.in_room, &hall);
    EXPECT_EQ(bea.ch.in_room, &road());
    EXPECT_EQ(dov.ch.in_room, &road());
    EXPECT_FALSE(ada.ch.act.has(PLR_MOVED));
}

// A follower's own followers come along before his leader's next one.
TEST_F(Movement, AFollowersFollowersComeBeforeTheNextFollower) {
    Room& hall = this->hall();
    exit(hall, 0, road());
    Player& ada = walker("Ada", hall);
    // Cai is placed before Bea on purpose. A room lists its newest arrival first, so the hall
    // reads Dov, Bea, Cai, Ada, and Bea is met before Cai.
    Player& cai = walker("Cai", hall);
    Player& bea = walker("Bea", hall);
    Player& dov = walker("Dov", hall);
    bea.ch.master = &ada.ch;
    cai.ch.master = &ada.ch;
    dov.ch.master = &bea.ch;
    run(ada, do_north);
    std::vector<std::string> arrivals;
    // The newest arrival stands at the front of the list, so inserting at the beginning turns it
    // round into the order of arrival.
    for (const Char& ch : road().people) arrivals.insert(arrivals.begin(), std::string(ch.name.view()));
    EXPECT_THAT(arrivals, testing::ElementsAre("Ada", "Bea", "Dov", "Cai"));
}

// A line of followers as long as a room holds moves whole, the last of the
// line last, without a frame of the stack for each.
TEST_F(Movement, ALongLineOfFollowersMovesWhole) {
    Room& hall = this->hall();
    exit(hall, 0, road());
    Player& ada = walker("Ada", hall);
    std::vector<Char*> line{&ada.ch};
    // Every mobile follows the one made just before it, which gives a chain 3000 deep. A quarter
    // of a mebibyte is 262144 bytes, about 87 for each of them, too little for a call frame per
    // follower.
    for (int n = 0; n < 3000; ++n) {
        Char& mob = mobile(120, hall);
        mob.master = line.back();
        line.push_back(&mob);
    }
    // The lambda needs a name because on_small_stack() takes its work by non-const reference,
    // which does not bind to a temporary.
    auto step = [&] { run(ada, do_north); };
    on_small_stack(step);
    // ASSERT ends the test at the first one left behind instead of printing up to 3001 failures.
    for (const Char* ch : line) ASSERT_EQ(ch->in_room, &road());
    // The front of the list is the newest arrival, so the end of the chain came in last and Ada,
    // at the back, came first.
    EXPECT_EQ(road().people.front(), line.back());
    EXPECT_EQ(road().people.back(), &ada.ch);
}

// The reply previews the line with a literal <direction> where the step will put the real one.
TEST_F(Movement, ArrivalAndDepartureTexts) {
    Player& ada = walker("Ada", hall());
    EXPECT_THAT(run(ada, do_setmin, "strides in from the"),
                HasSubstr(" Ada strides in from the <direction>."));
    EXPECT_EQ(ada.ch.pcdata->setmin, "strides in from the");
    EXPECT_THAT(run(ada, do_setmout, "marches"), HasSubstr("   Ada marches <direction>."));
    // The keyword clears the text, here typed in capitals, while an empty argument below leaves
    // the stored text as it was.
    run(ada, do_setmin, "RESET");
    EXPECT_TRUE(ada.ch.pcdata->setmin.empty());
    run(ada, do_setmout, "");
    EXPECT_EQ(ada.ch.pcdata->setmout, "marches");
}

// The numbering runs on from the floor to what Ada carries: the mirror on the floor, to the vault,
// is 1 and the one in her hands, to the garden, is 2. Numbers 0 and 3 match nothing.
TEST_F(Movement, PortalsAreCountedOnTheFloorThenInHand) {
    Room& hall = this->hall();
    Room& garden = place(103, "A Walled Garden");
    Room& vault = place(104, "A Vault");
    Player& ada = walker("Ada", hall);
    // For a portal, value[0] is the number of the room it leads to. The two mirrors lead to
    // different rooms, so the room Ada ends in tells which one was chosen.
    object_on(ada.ch, 141, ITEM_PORTAL, "mirror").value[0] = garden.vnum;
    object_in(hall, 140, ITEM_PORTAL, "mirror").value[0] = vault.vnum;
    EXPECT_THAT(run(ada, do_enter, "0.mirror"), HasSubstr("Sorry that isn't here."));
    EXPECT_THAT(run(ada, do_enter, "3.mirror"), HasSubstr("Sorry that isn't here."));
    run(ada, do_enter, "2.mirror");
    EXPECT_EQ(ada.ch.in_room, &garden);

    // No room has this number, so the portal is found by name and then refused for its missing
    // destination.
    object_in(garden, 142, ITEM_PORTAL, "arch").value[0] = 99999;
    EXPECT_THAT(run(ada, do_enter, "arch"), HasSubstr("Sorry that isn't a real portal."));
    Area& hidden = *new_area();
    area_list.push_back(hidden);
    hidden.flags.set(AREA_HIDDEN);
    Room& secret = place(201, "Secret");
    // The room is first made by place() and then moved to the hidden area. The flag sits on the
    // area and not on the room, so the refusal has to come from a look at the destination's area.
    secret.area = &hidden;
    object_in(garden, 143, ITEM_PORTAL, "door").value[0] = secret.vnum;
    EXPECT_THAT(run(ada, do_enter, "door"), HasSubstr("You would be ripped to shreds if you entered that!"));
    EXPECT_EQ(ada.ch.in_room, &garden);
}

}  // namespace

namespace {

// Commands here go in through types(), as typed by the player, and what bystanders see is read
// with received().
class Walking : public CommandTest {};

TEST_F(Walking, BothRoomsSeeTheStep) {
    Room& hall = place(101, "The Long Hall");
    Room& road = place(102, "A Road");
    exit(hall, 0, road);
    exit(road, 2, hall);
    Player& ada = walker("Ada", hall);
    Player& bea = walker("Bea", hall);
    Player& cai = walker("Cai", road);

    EXPECT_THAT(ada.types("north"), HasSubstr("A Road"));
    EXPECT_THAT(bea.received(), HasSubstr("Ada leaves north."));
    // Arrival names the side she came from, the opposite of the way she went: a step north is an
    // arrival from the south.
    EXPECT_THAT(cai.received(), HasSubstr("Ada has arrived from the south."));

    ada.ch.pcdata->setmout = "marches";
    // The text ends in "the" because the step adds the direction after it, giving "strides in from
    // the north."
    ada.ch.pcdata->setmin = "strides in from the";
    // Lets the wait from the last step run out before the next command is typed.
    pulse(8);
    ada.types("south");
    EXPECT_THAT(cai.received(), HasSubstr("Ada marches south."));
    EXPECT_THAT(bea.received(), HasSubstr("Ada strides in from the north."));

    ada.ch.affected_by.set(AFF_SNEAK);
    pulse(8);
    ada.types("north");
    EXPECT_EQ(ada.ch.in_room, &road);
    // received() hands over the text that is new since the last call. Both players were read after
    // the previous step, so her name could come only from this one.
    EXPECT_THAT(bea.received(), Not(HasSubstr("Ada")));
    EXPECT_THAT(cai.received(), Not(HasSubstr("Ada")));
}

TEST_F(Walking, SwimmersAndClosedDoors) {
    Room& pool = place(101, "A Pool", SECT_WATER);
    Room& deep = place(102, "Deep Water", SECT_WATER);
    Room& shed = place(103, "A Shed");
    exit(pool, 0, deep);
    door(pool, 1, shed, "hatch");
    Player& ada = walker("Ada", pool);
    Player& bea = walker("Bea", pool);
    EXPECT_THAT(ada.types("east"), HasSubstr("The hatch is closed."));
    // Passing doors would get her through a plain closed hatch, so the exit is also marked
    // EX_PASSPROOF, and the refusal changes from the closed door to the failed passage.
    ada.ch.affected_by.set(AFF_PASS_DOOR);
    pool.exits[1]->exit_info.set(EX_PASSPROOF);
    pulse(8);
    EXPECT_THAT(ada.types("east"), HasSubstr("You are unable to pass through the hatch.  Ouch!"));
    pulse(8);
    ada.types("north");
    // Both rooms are water, and the usual "leaves" becomes "swims".
    EXPECT_THAT(bea.received(), HasSubstr("Ada swims north."));
}

}  // namespace

namespace {

// Confusion changes the way at random, so the test here repeats a step until it happens.
class Stumbling : public CommandTest {};

TEST_F(Stumbling, AStaggeringLeaderIsFollowedTheWayHeWent) {
    Room& hub = place(101, "The Hub");
    Player& ada = walker("Ada", hub);
    Player& bea = walker("Bea", hub);
    bea.ch.master = &ada.ch;
    ada.ch.affected_by.set(AFF_CONFUSION);
    // Enough for forty steps, so neither of them tires before a stagger turns up.
    ada.ch.move = bea.ch.move = 10000;
    // All six doors lead somewhere, so whichever way the stagger goes there is a room to arrive in
    // and to compare.
    for (int door = 0; door < 6; ++door) {
        Room& spoke = place(110 + door, "A Spoke");
        exit(hub, door, spoke);
        // Gives the door back to the hub. The four compass doors pair up two apart, so 1 becomes 1
        // ^ 2 = 3, and up and down are neighbours, so 4 becomes 4 ^ 1 = 5.
        exit(spoke, door ^ (door < 4 ? 2 : 1), hub);
    }
    bool staggered = false;
    std::string seen;
    for (int i = 0; i < 40 && !staggered; ++i) {
        // The last try left both of them in a spoke, so they go back to the hub before the next
        // one.
        for (Char* ch : {&ada.ch, &bea.ch}) {
            char_from_room(*ch);
            char_to_room(*ch, hub);
        }
        pulse(8);
        // Throws away what Bea has been sent so far, so that seen holds the text of this one step.
        bea.received();
        staggered = run(ada, do_north).find("You trip over your own fool feet.") != std::string::npos;
        // Checked on every try, staggered or not: Bea has to end where Ada really went, not where
        // the command pointed.
        EXPECT_EQ(bea.ch.in_room, ada.ch.in_room);
        seen = bea.received();
    }
    ASSERT_TRUE(staggered);
    EXPECT_THAT(seen, HasSubstr("Ada stumbles and staggers wildly about."));
    EXPECT_THAT(seen, HasSubstr("Ada staggers "));  // then the usual line
    EXPECT_THAT(seen, HasSubstr("Ada leaves "));
}

}  // namespace
