/*
 * Gives rooms lists of reset commands, runs them, and checks what gets loaded, where it lands and
 * when nothing is made. A typical test makes prototypes, adds commands through the reset helper
 * and calls reset_room several times, since limits depend on what earlier passes left in the
 * world. Commands run in list order, and E, G and P build on what came before them. Later tests
 * cover the neighbouring work on an area: the gold it pays its mobiles, the linking of exits at
 * boot and the reset of all its rooms.
 */
#include "world/rules/resets.h"

#include "world/rules/equipment.h"
#include "world/rules/world_fixture.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class Resets : public WorldFixture {
  protected:
    // Adds to the end of the room's list, so commands run in the order a test writes them. What
    // the arguments mean depends on the letter: M takes a vnum and a limit, E a vnum and a wear
    // location, P the object and then its container.
    Reset& reset(Room& where, char command, int first, int second = 0) {
        Reset* made = new_reset();
        made->command = command;
        made->first_arg = first;
        made->second_arg = second;
        where.resets.push_back(*made);
        return *made;
    }

    // Counts one room by prototype, where Mobile::count covers the whole world.
    int mobs_in(const Room& where, const Mobile& proto) {
        int count = 0;
        for (const Char& ch : where.people)
            if (ch.mob_index == &proto) ++count;
        return count;
    }
};

TEST_F(Resets, AMobileIsLoadedUpToItsLimitAndEquipped) {
    Room& hall = room(100);
    Mobile& guard = mob_proto(100, 10);
    obj_proto(101, ITEM_WEAPON);
    obj_proto(102);
    // The limit is 2, so of three passes the first two load a guard each and the third loads none.
    reset(hall, 'M', 100, 2);
    reset(hall, 'E', 101, LOC_RWIELDED);
    reset(hall, 'G', 102);
    reset_room(&hall);
    reset_room(&hall);
    reset_room(&hall);
    EXPECT_EQ(guard.count, 2);
    EXPECT_EQ(mobs_in(hall, guard), 2);
    Char& first = *hall.people.front();
    // A loaded mobile recalls to the room it was loaded in.
    EXPECT_EQ(first.recall, 100);
    ASSERT_NE(get_eq_char(first, LOC_RWIELDED), nullptr);
    EXPECT_EQ(get_eq_char(first, LOC_RWIELDED)->obj_index->vnum, 101);
    // The worn weapon counts as carried too: one wielded and one given make 2.
    EXPECT_EQ(first.carry_number, 2);
    // The third pass found the limit reached: its E and G gave nothing.
    EXPECT_EQ(get_obj_index(101)->count, 2);
}

TEST_F(Resets, ANegativeLimitOnASentinelCountsThisRoomOnly) {
    Room& hall = room(100);
    Room& yard = room(101);
    Mobile& guard = mob_proto(100);
    guard.act.set(ACT_SENTINEL);
    reset(yard, 'M', 100, 5);
    // The yard already holds three guards, so a limit of 2 for the whole world would load none
    // here. Counting this room alone, the hall gets its two.
    reset(hall, 'M', 100, -2);
    for (int i = 0; i < 3; ++i) reset_room(&yard);
    for (int i = 0; i < 3; ++i) reset_room(&hall);
    EXPECT_EQ(mobs_in(yard, guard), 3);
    EXPECT_EQ(mobs_in(hall, guard), 2);
}

TEST_F(Resets, AfterTheFirstLoginRareThingsLoadByChance) {
    Room& hall = room(100);
    Mobile& rare = mob_proto(100);
    rare.repop = 0;
    reset(hall, 'M', 100, 50);
    reset_room(&hall);
    EXPECT_EQ(rare.count, 1);  // the boot fills the world
    // From the first login on, a repop of 0 leaves no chance of loading. The limit of 50 is far
    // off, so it cannot be what stops the ten passes.
    sysinfo.logins = 1;
    for (int i = 0; i < 10; ++i) reset_room(&hall);
    EXPECT_EQ(rare.count, 1);
}

TEST_F(Resets, FloorObjectsWaitForAnEmptyAreaAndAnEmptySpot) {
    Room& hall = room(100);
    Room& yard = room(101);
    Object& crate = obj_proto(101);
    reset(hall, 'O', 101);
    // Ada stands in the yard and not in the hall: a player anywhere in the area holds floor
    // objects back.
    Char& ada = player(yard);
    reset_room(&hall);
    EXPECT_EQ(crate.count, 0);
    char_from_room(ada);
    reset_room(&hall);
    // The second pass finds the crate still lying there and adds none.
    reset_room(&hall);
    EXPECT_EQ(crate.count, 1);
    EXPECT_EQ(hall.contents.front()->cost, 0);
}

TEST_F(Resets, APutGoesIntoTheLastObjectOrTheOutermostContainer) {
    Room& hall = room(100);
    mob_proto(100);
    obj_proto(101, ITEM_CONTAINER);
    obj_proto(102, ITEM_CONTAINER);
    obj_proto(103);
    reset(hall, 'M', 100, 1);
    reset(hall, 'G', 101);
    reset(hall, 'P', 102, 101);  // a pouch into the chest just given
    reset(hall, 'P', 103, 101);  // a gem: the pouch is no chest, so up to the chest
    // Set on the prototype before the pass, so the chest is made closed. Two things go into it,
    // and it must still be closed afterwards.
    get_obj_index(101)->value[1] = 1 << CONT_CLOSED;
    reset_room(&hall);
    Obj& chest = *get_obj_type(*get_obj_index(101));
    Obj& pouch = *get_obj_type(*get_obj_index(102));
    Obj& gem = *get_obj_type(*get_obj_index(103));
    EXPECT_EQ(pouch.in_obj, &chest);
    EXPECT_EQ(gem.in_obj, &chest);
    EXPECT_EQ(chest.value[1], 1 << CONT_CLOSED);
}

TEST_F(Resets, APutWithoutALastObjectFindsTheNewestContainerInTheWorld) {
    Room& hall = room(100);
    Room& yard = room(101);
    obj_proto(101, ITEM_CONTAINER);
    obj_proto(102);
    reset(hall, 'O', 101);
    // This list opens with a P, so no object was loaded before it in this pass and the chest must
    // be searched for in the world.
    reset(yard, 'P', 102, 101);
    reset_room(&hall);
    reset_room(&yard);
    reset_room(&yard);  // it holds one already
    Obj& chest = *get_obj_type(*get_obj_index(101));
    EXPECT_EQ(chest.contains.size(), 1u);
}

TEST_F(Resets, APutWithoutALastObjectPassesOverWhatAPlayerHolds) {
    Room& hall = room(100);
    Room& yard = room(101);
    Area& town = *new_area();
    area_list.push_back(town);
    Room& inn = *new_room_index();  // the player is elsewhere, so the area may reset
    inn.vnum = 300;
    inn.area = &town;
    link_room_index(inn);
    Char& ada = player(inn);
    obj_proto(101, ITEM_CONTAINER);
    obj_proto(102);
    // Made first, so both of Ada's chests are newer. A search that took the newest without asking
    // who holds it would fill one of hers.
    Obj& floor_chest = object(101, ITEM_CONTAINER);
    obj_to_room(floor_chest, &hall);
    Obj& bag = object(103, ITEM_CONTAINER);
    obj_to_char(bag, ada);
    Obj& her_chest = object(101, ITEM_CONTAINER);  // the newest, deep in her bag
    obj_to_obj(her_chest, bag);
    Obj& held_chest = object(101, ITEM_CONTAINER);  // the newest, in her hands
    obj_to_char(held_chest, ada);
    reset(yard, 'P', 102, 101);

    reset_room(&yard);
    EXPECT_EQ(floor_chest.contains.size(), 1u);
    EXPECT_TRUE(her_chest.contains.empty());
    EXPECT_TRUE(held_chest.contains.empty());

    // What the first pass put in goes with the chest, and the copies left are Ada's.
    extract_obj(floor_chest);
    reset_room(&yard);  // none is free: nothing is made
    EXPECT_TRUE(her_chest.contains.empty());
    EXPECT_TRUE(held_chest.contains.empty());
}

TEST_F(Resets, DoorsCloseAgainUnlessBashed) {
    Room& hall = room(100);
    Room& yard = room(101);
    Exit& out = exit(hall, DIR_NORTH, yard);
    Exit& back = exit(yard, DIR_SOUTH, hall);
    // flags holds the state a door is reset to, exit_info the state it is in now.
    out.flags = back.flags = {EX_DOOR, EX_CLOSED};
    back.exit_info = {EX_DOOR, EX_BASHED};
    reset_room(&hall);
    EXPECT_EQ(out.exit_info, out.flags);
    EXPECT_EQ(back.exit_info, back.flags);  // restored from this side, bashed or not

    // The side being reset decides for both. With this side bashed, the far side is left open as
    // well, although it is not bashed itself.
    out.exit_info = {EX_DOOR, EX_BASHED};
    back.exit_info = {EX_DOOR};
    reset_room(&hall);
    EXPECT_TRUE(out.exit_info.has(EX_BASHED));
    EXPECT_FALSE(back.exit_info.has(EX_CLOSED));
}

TEST_F(Resets, ShufflingExitsKeepsTheSetAndSparesTemporaryOnes) {
    Room& hub = room(100);
    Exit* exits[4];
    for (int dir = 0; dir < 4; ++dir) exits[dir] = &exit(hub, dir, room(101 + dir));
    Exit& up = exit(hub, DIR_UP, room(110));
    Exit& down = exit(hub, DIR_DOWN, room(111));
    down.flags.set(EX_TEMPORARY);  // a passage a program opened
    reset(hub, 'R', 4);
    // 0x30 sets bits 4 and 5, beyond the four directions the first command shuffles. Down is
    // temporary and stays where it is, so up has nothing to trade places with.
    reset(hub, 'R', 0, 0x30);
    for (int i = 0; i < 10; ++i) {
        reset_room(&hub);
        // The order is random, so the test asks for one of the four exits made above and not for a
        // particular one.
        for (int dir = 0; dir < 4; ++dir) EXPECT_THAT(exits, testing::Contains(hub.exits[dir]));
        EXPECT_EQ(hub.exits[DIR_UP], &up);
        EXPECT_EQ(hub.exits[DIR_DOWN], &down);
    }
}

TEST_F(Resets, BadResetsAreLoggedAndDeletedForGood) {
    Room& hall = room(100);
    mob_proto(100);
    obj_proto(101);
    reset(hall, 'M', 999);
    reset(hall, 'O', 998);
    // The one good command among the bad. It must survive the pass, and it gives the E below a
    // mobile, so that the wear location is what gets refused.
    reset(hall, 'M', 100, 1);
    reset(hall, 'E', 101, -99);
    reset(hall, 'R', 7);
    reset(hall, 'Q', 1, 2);
    reset_room(&hall);
    EXPECT_TRUE(hall.resets.size() == 1 && hall.resets.front()->command == 'M');
    EXPECT_THAT(
        bugs(),
        ElementsAre(HasSubstr("Bad reset in room 100: M 999 0."), HasSubstr("Mobile vnum non-existant."),
                    HasSubstr("Bad reset in room 100: O 998 0."), HasSubstr("Object vnum non-existant."),
                    HasSubstr("Bad reset in room 100: E 101 -99."), HasSubstr("Wear location"),
                    HasSubstr("Bad reset in room 100: R 7 0."), HasSubstr("Too many exits"),
                    HasSubstr("Bad reset in room 100: Q 1 2.")));
    // The location is checked before anything is made, so the refused E leaves no stray object.
    EXPECT_EQ(get_obj_index(101)->count, 0);
}

TEST_F(Resets, TheEconomyPaysTheGoldOfNewMobiles) {
    Room& hall = room(100);
    Char& poor = create_mobile(&mob_proto(100, 1));
    char_to_room(poor, hall);
    area->economy = 0;
    poor.gold = 1;
    cap_mobile_gold(poor);
    EXPECT_EQ(poor.gold, 2);
    // The area pays the full 2 and not just the 1 that was added: 0 - 2 = -2.
    EXPECT_EQ(area->economy, -2);
    poor.gold = 500;
    cap_mobile_gold(poor);
    EXPECT_EQ(poor.gold, 0);  // never below nothing
    EXPECT_EQ(area->economy, -2);
    area->economy = 1000;
    poor.gold = 5000;
    cap_mobile_gold(poor);
    EXPECT_EQ(poor.gold, 100);
    // The 5000 is cut to 100, and that is what the area pays: 1000 - 100 = 900.
    EXPECT_EQ(area->economy, 900);
}

TEST_F(Resets, BootLinksExitsAndClosesDeadEndsToMobiles) {
    Room& hall = room(100);
    Room& yard = room(101);
    Room& cell = room(102);
    Exit* out = new_exit();
    out->to_vnum = 101;
    hall.exits[DIR_NORTH] = out;
    Exit* nowhere = new_exit();
    // A vnum of 0 leads nowhere, but it is still an exit: it is listed, and it spares the yard the
    // flag that the cell gets for having no exits at all.
    nowhere->to_vnum = 0;
    yard.exits[DIR_SOUTH] = nowhere;
    fix_exits();
    EXPECT_EQ(out->to_room, &yard);
    EXPECT_EQ(out->from_room, &hall);
    EXPECT_EQ(nowhere->to_room, nullptr);
    EXPECT_TRUE(cell.flags.has(ROOM_NO_MOB));
    EXPECT_FALSE(yard.flags.has(ROOM_NO_MOB));
    EXPECT_EQ(exit_list.size(), 2u);
}

TEST_F(Resets, TheEconomyStartsFromTheAreasPrototypes) {
    area->ave_level = 2;
    mob_proto(100, 10);
    mob_proto(150, 20);
    mob_proto(199, 30);  // the top of the range is left out
    init_area_economy();
    // The area gives 160, the level 10 mobile 50 and the level 20 one 80, so 290 in all.
    EXPECT_EQ(area->economy, 2 * 2 * 40 + (10 * 3 + 20) + (20 * 3 + 20));
    area->economy = 20000;
    // A second call leaves the larger sum alone and does not put it back to 290.
    init_area_economy();
    EXPECT_EQ(area->economy, 20000);
}

TEST_F(Resets, AnAreaResetsEveryRoomItOwns) {
    Room& hall = room(100);
    Room& far = room(500);  // outside the range, still the area's
    mob_proto(100);
    reset(hall, 'M', 100, 5);
    reset(far, 'M', 100, 5);
    reset_area(*area);
    // One from each room, as the shared limit of 5 is not reached.
    EXPECT_EQ(get_mob_index(100)->count, 2);
    area->age = 0;
    EXPECT_GE(area_reset_delay(*area), 160);
}

}  // namespace
