// The path search, a player's tracking and its hints after each step, and
// mobiles that hunt.
#include <string>

#include "commands/command_test.h"
#include "commands/movement/movement.h"
#include "commands/movement/skilled.h"
#include "commands/movement/tracking.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// A square of four rooms with a tail; a room of another area lies beyond
// the square's north-east corner, and one more room is reachable only
// through it.
//
//   nw - ne - [other] - cut-off
//   |    |
//   sw - se - far
class Tracking : public CommandTest {
  protected:
    // Doors count 0 north, 1 east, 2 south, 3 west. The rooms get the same area except the one
    // given a new area here. The room called cut-off therefore shares the searchers' area but
    // cannot be reached without leaving it.
    void SetUp() override {
        CommandTest::SetUp();
        sw = &place(101, "South-west");
        se = &place(102, "South-east");
        nw = &place(103, "North-west");
        ne = &place(104, "North-east");
        far = &place(105, "Far East");
        cut_off = &place(106, "Cut Off");
        other = &place(201, "Another Land");
        other->area = new_area();
        link(*sw, 1, *se);
        link(*sw, 0, *nw);
        link(*nw, 1, *ne);
        link(*se, 0, *ne);
        link(*se, 1, *far);
        link(*ne, 1, *other);
        link(*other, 1, *cut_off);
    }
    // Makes the way in both directions, the second through the reverse door: linking sw to se by
    // door 1 also gives se a door 3 back to sw.
    void link(Room& a, int door, Room& b) {
        exit(a, door, b);
        exit(b, rev_dir[static_cast<std::size_t>(door)], a);
    }
    Room *sw = nullptr, *se = nullptr, *nw = nullptr, *ne = nullptr, *far = nullptr, *cut_off = nullptr,
         *other = nullptr;
};

// The search returns the door to take first, -2 when start and goal are the same room, and -1 when
// there is no way within the area or no starting room.
TEST_F(Tracking, TheSearchTakesTheFirstOfTheShortestWaysWithinTheArea) {
    struct Case {
        Room* from;
        Room* to;
        int door;
    };
    // Ties go to the lowest door number. From nw to far, east by way of ne and south by way of sw
    // both take three steps, so the answer is 1 rather than 2.
    const Case cases[] = {
        {sw, sw, -2}, {sw, se, 1},  {sw, ne, 0},  // north and east are equally short: north first
        {nw, far, 1}, {far, nw, 3}, {sw, other, -1}, {sw, cut_off, -1}, {other, sw, -1}, {nullptr, sw, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(find_first_step(c.from, c.to), c.door) << (c.to ? c.to->vnum : 0);
    // A closed door is a way like any other.
    door(*sw, 0, *nw);
    EXPECT_EQ(find_first_step(sw, nw), 0);
}

// Tracking stores the quarry in hunting, and each step Ada takes afterwards searches again from
// the new room. From sw the way is east twice; on arrival the hunt is cleared, so a fresh track is
// merely told that the quarry is here.
TEST_F(Tracking, ATrackerGetsAHintAndFollowsItToTheQuarry) {
    Player& ada = walker("Ada", *sw);
    Player& bea = walker("Bea", *far);
    learn(ada.ch, gsn_track);
    EXPECT_THAT(run(ada, do_track), HasSubstr("Track whom?"));
    EXPECT_THAT(run(ada, do_track, "bea"), HasSubstr("You sense your quarry's trail to the east."));
    EXPECT_EQ(ada.ch.hunting.get(), &bea.ch);
    EXPECT_THAT(run(ada, do_east), HasSubstr("You sense your quarry's trail to the east."));
    EXPECT_THAT(run(ada, do_east), HasSubstr("You have found your quarry!"));
    EXPECT_EQ(ada.ch.hunting.get(), nullptr);
    EXPECT_THAT(run(ada, do_track, "bea"), HasSubstr("They are right in this room, don't strain yourself."));
}

// A quarry can be out of reach when the tracking starts or become so during it. The second case
// also has to clear hunting.
TEST_F(Tracking, NoTrailOutOfTheAreaOrWhenTheQuarryLeavesIt) {
    Player& ada = walker("Ada", *sw);
    Player& bea = walker("Bea", *other);
    learn(ada.ch, gsn_track);
    EXPECT_THAT(run(ada, do_track, "bea"), HasSubstr("You can't seem to find a trail from here."));
    char_from_room(bea.ch);
    char_to_room(bea.ch, *ne);
    EXPECT_THAT(run(ada, do_track, "bea"), HasSubstr("trail to the north."));
    // Bea is moved by hand while Ada's hunt is still on. The loss shows after Ada's next step,
    // when the search from nw finds no way.
    char_from_room(bea.ch);
    char_to_room(bea.ch, *cut_off);
    EXPECT_THAT(run(ada, do_north), HasSubstr("The trail goes cold and you lose track of your quarry."));
    EXPECT_EQ(ada.ch.hunting.get(), nullptr);
    // A name that matches nobody gets the same answer as a quarry without a trail.
    EXPECT_THAT(run(ada, do_track, "nobody"), HasSubstr("You can't seem to find a trail from here."));
}

TEST_F(Tracking, AHuntingMobileOpensDoorsAndStopsAtLockedOnes) {
    Player& ada = walker("Ada", *nw);
    Char& wolf = mobile(150, *sw, "wolf", 1);
    wolf.act.set(ACT_HUNTER);
    ada.ch.level = 1;
    door(*sw, 0, *nw);
    // The door is locked and this test gives the wolf no key, so it has to stay in sw until it
    // gives up or twenty tries have passed.
    sw->exits[0]->exit_info.set(EX_LOCKED);
    sw->exits[0]->key = 999;
    wolf.hunting = &ada.ch;
    int tries = 0;
    while (wolf.hunting && tries++ < 20) EXPECT_TRUE(!hunt_victim(wolf) || wolf.in_room == sw);
    EXPECT_EQ(wolf.in_room, sw);
    EXPECT_TRUE(sw->exits[0]->exit_info.has(EX_CLOSED));

    // Now the door is closed but no longer locked. The quarry is set again because the first half
    // may have ended with the wolf giving up.
    sw->exits[0]->exit_info.clear(EX_LOCKED);
    wolf.hunting = &ada.ch;
    // The loop also stops once the wolf has left the room. What counts is that the door was
    // opened.
    for (tries = 0; wolf.hunting && wolf.in_room == sw && tries < 20; ++tries) hunt_victim(wolf);
    EXPECT_FALSE(sw->exits[0]->exit_info.has(EX_CLOSED));
}

// Two mobiles that must not hunt: one without the hunter flag, and a hunter that is also a
// sentinel. Being refused also clears the quarry, which is why it is set again for the second
// case.
TEST_F(Tracking, OnlyHuntersThatSeeTheirPreyHunt) {
    Player& ada = walker("Ada", *nw);
    Char& wolf = mobile(150, *sw, "wolf");
    wolf.hunting = &ada.ch;
    EXPECT_FALSE(hunt_victim(wolf));
    EXPECT_EQ(wolf.hunting.get(), nullptr);
    wolf.act.set(ACT_HUNTER);
    wolf.act.set(ACT_SENTINEL);
    wolf.hunting = &ada.ch;
    EXPECT_FALSE(hunt_victim(wolf));
    EXPECT_EQ(wolf.hunting.get(), nullptr);
}

}  // namespace
