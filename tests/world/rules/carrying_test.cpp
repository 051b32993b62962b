/*
 * Moves objects between rooms, characters and containers and checks that the totals derived from
 * their place stay in step: carried weight and number, room light, and the room's list of
 * programmed objects. The tests build a small world through the fixture's room, player and object
 * helpers, call the obj_to_ and obj_from_ functions, and read the totals after the moves. Several
 * tests undo what they did, so an amount given but not taken back shows up as a total that fails
 * to return to its start. Moves that make no sense are expected to be reported, which the tests
 * read through bugs().
 */
#include "world/rules/carrying.h"

#include <tuple>
#include <utility>
#include <vector>

#include "world/records/room.h"
#include "world/rules/placement.h"
#include "world/rules/world_fixture.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class Carrying : public WorldFixture {
  protected:
    // The bag itself weighs 2, a figure the sums below rely on. Bit 0x40 in value[1] keeps the
    // weight of the contents from reaching whoever carries the bag.
    Obj& bag(int vnum, bool weightless = false) {
        Obj& made = object(vnum, ITEM_CONTAINER, 2);
        if (weightless) made.value[1] = 0x40;
        return made;
    }
};

TEST_F(Carrying, WeightsReachTheCarrierThroughNestedContainers) {
    Char& ada = player(room(100));
    Obj& sack = bag(101);
    Obj& pouch = bag(102);
    Obj& stone = object(103, ITEM_TRASH, 10);
    obj_to_char(sack, ada);
    obj_to_obj(pouch, sack);
    obj_to_obj(stone, pouch);
    // 2 for the sack, 2 for the pouch and 10 for the stone. The number is 1 because containers
    // count only what they hold, which leaves the stone.
    EXPECT_EQ(ada.carry_weight, 14);
    EXPECT_EQ(ada.carry_number, 1);
    EXPECT_EQ(get_obj_weight(sack), 14);

    // The change has to climb from the stone through both containers to the carrier: 14 + 5 = 19.
    // Taking the pouch out then removes 2 + 15 = 17 and leaves the sack's own 2.
    obj_adjust_weight(stone, 5);
    EXPECT_EQ(ada.carry_weight, 19);
    obj_from_obj(pouch);
    EXPECT_EQ(ada.carry_weight, 2);
    obj_from_char(sack);
    EXPECT_EQ(ada.carry_weight, 0);
    EXPECT_EQ(ada.carry_number, 0);
}

// A room keeps apart the objects whose prototype has programs that its floor
// is searched for, in the order of its contents, however they come and go,
// whenever the prototype gains its programs and while a running program has
// cleared its own type for a while.
TEST_F(Carrying, ARoomListsItsProgrammedObjectsInTheOrderOfItsContents) {
    Room& hall = room(100);
    obj_proto(110).progtypes.set(PROG_COMMAND);
    obj_proto(112).progtypes.set(PROG_RAND);
    // Builds the expected list by filtering the contents afresh and sets it beside the one the
    // room keeps. Comparing vectors of pointers checks the order as well as the membership.
    auto both_lists = [&hall] {
        std::vector<Obj*> filtered, kept;
        for (Obj& obj : hall.contents)
            if (obj.obj_index->progtypes.any(floor_program_types)) filtered.push_back(&obj);
        for (Obj& obj : hall.programmed) kept.push_back(&obj);
        return std::pair{filtered, kept};
    };
    std::vector<Obj*> made;
    // Four objects of each prototype 110, 111 and 112 in turn. Only the four of 110 are counted:
    // PROG_RAND on 112 is not among floor_program_types.
    for (int i = 0; i < 12; ++i) {
        made.push_back(&object(110 + i % 3));
        obj_to_room(*made.back(), &hall);
    }
    auto [filtered, kept] = both_lists();
    EXPECT_EQ(filtered.size(), 4u);
    EXPECT_EQ(kept, filtered);

    // Both made[3] and made[6] belong to prototype 110. One is extracted, while the other returns
    // and must be placed where the contents now have it, so three remain.
    obj_from_room(*made[3]);
    extract_obj(*made[6]);
    obj_to_room(*made[3], &hall);
    std::tie(filtered, kept) = both_lists();
    EXPECT_EQ(filtered.size(), 3u);
    EXPECT_EQ(kept, filtered);

    // The object is dropped while its prototype lacks the type, so looking at progtypes only at
    // that moment would miss it. Once the type is back it must be listed, which makes 3 + 1 = 4.
    obj_proto(110).progtypes.clear(PROG_COMMAND);
    Obj& dropped_meanwhile = object(110);
    obj_to_room(dropped_meanwhile, &hall);
    obj_proto(110).progtypes.set(PROG_COMMAND);
    std::tie(filtered, kept) = both_lists();
    EXPECT_EQ(filtered.size(), 4u);
    EXPECT_EQ(kept, filtered);

    // The four objects of 111 already lie in the room when their prototype gains a program.
    // note_floor_programs brings them into the kept list, giving 4 + 4 = 8.
    obj_proto(111).progtypes.set(PROG_GREET);
    note_floor_programs(obj_proto(111));
    std::tie(filtered, kept) = both_lists();
    EXPECT_EQ(filtered.size(), 8u);
    EXPECT_EQ(kept, filtered);
}

TEST_F(Carrying, AWeightlessContainerAddsOnlyItsOwnWeight) {
    Char& ada = player(room(100));
    Obj& holding = bag(101, true);
    obj_to_char(holding, ada);
    obj_to_obj(object(102, ITEM_TRASH, 50), holding);
    Obj& inner = bag(103);
    // The inner bag still weighs 2 + 7 = 9 when asked directly, but neither that nor the 50 passes
    // the weightless container around it.
    obj_to_obj(inner, holding);
    obj_to_obj(object(104, ITEM_TRASH, 7), inner);
    EXPECT_EQ(ada.carry_weight, 2);
    EXPECT_EQ(get_obj_weight(holding), 2);
    EXPECT_EQ(get_obj_weight(inner), 9);
}

TEST_F(Carrying, ContainersCountWhatTheyHold) {
    Obj& empty = bag(101);
    EXPECT_EQ(get_obj_number(empty), 0);
    obj_to_obj(object(102), empty);
    obj_to_obj(object(103), empty);
    EXPECT_EQ(get_obj_number(empty), 2);
    EXPECT_EQ(get_obj_number(object(104)), 1);
}

TEST_F(Carrying, AnImmortalMarksWhatHeTouchesOnce) {
    Char& imm = player(room(100), "Zed");
    imm.trust = 400;
    Obj& ring = object(101);
    obj_to_char(ring, imm);
    EXPECT_EQ(ring.name, "thing {Zed}");
    EXPECT_TRUE(ring.extra_flags.has(EXTRA_OWNER));
    EXPECT_TRUE(obj_is_owner_marked(imm, ring));
    // Picking the ring up again must not append the owner's name a second time.
    obj_from_char(ring);
    obj_to_char(ring, imm);
    EXPECT_EQ(ring.name, "thing {Zed}");

    Char& ada = player(room(100));
    EXPECT_FALSE(obj_is_owner_marked(ada, ring));
    obj_to_char(object(102), ada);
    EXPECT_EQ(ada.carrying.front()->name, "thing");
}

TEST_F(Carrying, NodropBindsAllButHighImmortals) {
    Char& ada = player(room(100));
    Obj& curse = object(101);
    curse.extra_flags.set(EXTRA_NODROP);
    EXPECT_FALSE(can_drop_obj(ada, curse));
    ada.level = 500;
    EXPECT_TRUE(can_drop_obj(ada, curse));
    EXPECT_TRUE(can_drop_obj(ada, object(102)));
}

TEST_F(Carrying, LightsOnTheFloorLightTheRoom) {
    Room& hall = room(100);
    Obj& torch = object(101, ITEM_LIGHT);
    torch.value[2] = 10;
    obj_to_room(torch, &hall);
    EXPECT_EQ(hall.light, 6);
    obj_from_room(torch);
    torch.extra_flags.set(EXTRA_GLOW);
    obj_to_room(torch, &hall);
    EXPECT_EQ(hall.light, 10);
    // Burnt out while lying there: picking it up takes back what it gave.
    torch.value[2] = 0;
    // The room must get back the 10 that was given, not what a torch with value[2] at 0 would give
    // now, or the light would not return to 0.
    obj_from_room(torch);
    EXPECT_EQ(hall.light, 0);
    Obj& spent = object(102, ITEM_LIGHT);
    obj_to_room(spent, &hall);
    EXPECT_EQ(hall.light, 0);
}

TEST_F(Carrying, GettingOffTheFurnitureWhenItIsTaken) {
    Room& hall = room(100);
    Obj& bench = object(101, ITEM_FURNITURE);
    obj_to_room(bench, &hall);
    Char& ada = player(hall);
    Char& bob = player(hall, "Bob");
    ada.on = &bench;
    bob.on = &bench;
    EXPECT_EQ(count_users(bench), 2);
    // Both users must be cleared along with the move, or their `on` pointers would still name a
    // bench that has left the room.
    obj_from_room(bench);
    EXPECT_EQ(ada.on, nullptr);
    EXPECT_EQ(count_users(bench), 0);
}

TEST_F(Carrying, WearAndTearByMaterial) {
    Obj& blade = object(101);
    blade.obj_index->material = MAT_ETERNIUM;
    blade.condition = 1000;
    damage_obj(nullptr, blade, 7);
    EXPECT_EQ(blade.condition, 993);  // number_range(1, 0) gives 1
    // With only 3 left, a loss of 7 uses up the condition, and the object is marked deleted.
    blade.condition = 3;
    damage_obj(nullptr, blade, 7);
    EXPECT_TRUE(blade.deleted);
}

TEST_F(Carrying, AnObjectIsInOnePlaceAtATime) {
    Room& hall = room(100);
    Char& ada = player(hall);
    Obj& rock = object(101, ITEM_TRASH, 4);
    obj_to_room(rock, &hall);
    // The object is still on the floor. The move reports that, takes it out of the room and then
    // completes, so it ends up in one list only.
    obj_to_char(rock, ada);
    EXPECT_FALSE(hall.contents.contains(rock));
    EXPECT_EQ(rock.carried_by, &ada);
    EXPECT_EQ(ada.carry_weight, 4);
    EXPECT_THAT(bugs(), ElementsAre(HasSubstr("Obj_to_char: object already placed.")));
}

TEST_F(Carrying, MovesOfObjectsThatAreNowhereAreReported) {
    Obj& lost = object(101);
    // None of these calls has a place to take the object from. They report and return, and the
    // weight stays 1 instead of rising to 4.
    obj_from_char(lost);
    obj_from_room(lost);
    obj_from_obj(lost);
    obj_adjust_weight(lost, 3);
    EXPECT_EQ(lost.weight, 1);
    Obj& box = bag(102);
    // An extracted container may not receive anything, so `lost` must remain without an in_obj.
    extract_obj(box);
    obj_to_obj(lost, box);
    EXPECT_EQ(lost.in_obj, nullptr);
    EXPECT_THAT(bugs(), ElementsAre(HasSubstr("Obj_from_char: null ch."), HasSubstr("obj_from_room: NULL."),
                                    HasSubstr("Obj_from_obj: null obj_from."),
                                    HasSubstr("Unknown attempt to subtract weight from an object."),
                                    HasSubstr("Obj_to_obj:  Obj_to already deleted")));
}

}  // namespace
