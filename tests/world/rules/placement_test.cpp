/*
 * Moves characters and objects in and out of hand-made rooms and checks that the books stay
 * balanced: room light, the area's head counts, and the events that make things fall, sink or
 * drown. What a room takes on when somebody enters must be undone by the same amount when they
 * leave, so most tests enter, change something, leave, and compare with zero. The Surroundings
 * tests prepare the rooms first, because the events asked about are queued on entry. The last
 * tests extract characters and objects and look for what still points at them. Errors are read
 * back from the fixture's log through bugs().
 */
#include "world/rules/placement.h"

#include "world/rules/equipment.h"
#include "world/rules/world_fixture.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class Placement : public WorldFixture {};

TEST_F(Placement, ARoomCountsItsPeopleAndTheirLight) {
    Room& hall = room(100);
    Char& ada = player(hall);
    Obj& torch = object(101, ITEM_LIGHT);
    // A negative value[2] still burns: holding the torch takes the hall from 0 to 10.
    torch.value[2] = -1;
    obj_to_char(torch, ada);
    equip_char(ada, torch, LOC_LHOLD);
    EXPECT_EQ(hall.light, 10);
    EXPECT_EQ(area->players, 1);

    Char& gloom = player(hall, "Gloom");
    // The flag is set after Gloom was placed, so the hall knows nothing of it yet. Leaving and
    // entering again charges the darkness: 10 - 50 = -40.
    gloom.affected_by.set(AFF_DARKNESS);
    char_from_room(gloom);
    char_to_room(gloom, hall);
    EXPECT_EQ(hall.light, 10 - 50);
    EXPECT_EQ(area->players, 2);
    // Arrivals go to the front of the list, so the last one in is found first.
    EXPECT_EQ(hall.people.front(), &gloom);

    // Ada takes her torch's 10 away and Gloom gives back 50: -40 - 10 + 50 = 0.
    char_from_room(ada);
    char_from_room(gloom);
    EXPECT_EQ(hall.light, 0);
    EXPECT_EQ(area->players, 0);
    EXPECT_EQ(ada.in_room, nullptr);
    EXPECT_TRUE(hall.people.empty());
}

TEST_F(Placement, AWizinvisImmortalIsNeitherCountedNorLit) {
    Room& hall = room(100);
    Char& imm = player(hall, "Imm");
    // The helper put Imm in as an ordinary player. Trust and bits count at the moment of entry, so
    // Imm has to leave and come back in with them set.
    char_from_room(imm);
    imm.trust = 400;
    imm.act.set(PLR_WIZINVIS);
    imm.affected_by.set(AFF_DARKNESS);
    char_to_room(imm, hall);
    EXPECT_EQ(hall.light, 0);
    EXPECT_EQ(area->players, 0);
    Obj& torch = object(101, ITEM_LIGHT);
    torch.value[2] = 5;
    obj_to_char(torch, imm);
    equip_char(imm, torch, LOC_LHOLD);
    EXPECT_EQ(hall.light, 0);
    // Becoming visible inside the room does not unbalance the books.
    imm.act.clear(PLR_WIZINVIS);
    // Leaving must follow how the entry was counted, not the flags of the moment. Going by the
    // flags would take off the torch's 10, give back 50 for the darkness and leave the hall at 40
    // with -1 players.
    char_from_room(imm);
    EXPECT_EQ(hall.light, 0);
    EXPECT_EQ(area->players, 0);
}

TEST_F(Placement, AnNpcIsCountedWhateverItsActBitsAndTrust) {
    // The act bit an NPC keeps where a player keeps wizinvis (buried) hides
    // nothing, even in a body trusted as an immortal.
    Room& hall = room(100);
    Char& ghoul = create_mobile(&mob_proto(100));
    ghoul.trust = 400;
    ghoul.act.set(ACT_BURIED);
    ghoul.affected_by.set(AFF_DARKNESS);
    char_to_room(ghoul, hall);
    // Mobiles have their own counter, apart from area->players.
    EXPECT_EQ(area->mobiles, 1);
    EXPECT_EQ(hall.light, -50);
    char_from_room(ghoul);
    EXPECT_EQ(area->mobiles, 0);
    EXPECT_EQ(hall.light, 0);
}

TEST_F(Placement, LeavingTakesBackTheLightThatEnteringGave) {
    Room& hall = room(100);
    Char& ada = player(hall);
    ada.affected_by.set(AFF_DARKNESS);  // came on while standing here
    // The entry charged nothing for the darkness. Giving back 50 here would leave an empty hall
    // with a light of 50.
    char_from_room(ada);
    EXPECT_EQ(hall.light, 0);
}

// Three rooms joined by exits: sky opens down onto ground, and sea opens both down to room 103 and
// up to sky. Tests alter exits and flags before the entry they want to examine.
class Surroundings : public Placement {
  protected:
    void SetUp() override {
        Placement::SetUp();
        sky = &room(100);
        ground = &room(101);
        sea = &room(102);
        sky->sector = SECT_AIR;
        sky->flags.set(ROOM_FALL);
        exit(*sky, DIR_DOWN, *ground);
        exit(*sea, DIR_DOWN, room(103));
        exit(*sea, DIR_UP, *sky);
        sea->sector = SECT_WATER;
    }
    Room* sky = nullptr;
    Room* ground = nullptr;
    Room* sea = nullptr;
};

TEST_F(Surroundings, OnFootAPlayerFallsFromAnAirRoom) {
    Char& ada = player(*sky);
    // get_event_time gives the time left on the first event of that kind, or -1 when none is
    // queued.
    EXPECT_EQ(get_event_time(ada.events, evt_char_fall), 5);
    EXPECT_EQ(ada.events.front()->data[0], 1);
    char_from_room(ada);
    // The first entry queued a fall. It has to be gone before the second entry, or it would be
    // taken for a new one.
    strip_events(ada.events, evt_char_fall);
    ada.affected_by.set(AFF_FLYING);
    char_to_room(ada, *sky);
    EXPECT_EQ(get_event_time(ada.events, evt_char_fall), -1);
}

TEST_F(Surroundings, AClosedTrapdoorHoldsAllButThoseWhoPassDoors) {
    // The door is shut before anybody enters, since the entry is what looks at the exit.
    sky->exits[DIR_DOWN]->exit_info = {EX_DOOR, EX_CLOSED};
    Char& ada = player(*sky);
    EXPECT_EQ(get_event_time(ada.events, evt_char_fall), -1);
    char_from_room(ada);
    ada.affected_by.set(AFF_PASS_DOOR);
    char_to_room(ada, *sky);
    EXPECT_EQ(get_event_time(ada.events, evt_char_fall), 5);
}

TEST_F(Surroundings, MobilesDoNotFallButMayDrown) {
    Char& bird = create_mobile(&mob_proto(100));
    bird.parts = Flags<LimbFlag>::from_bits(0x1D1FFF);
    char_to_room(bird, *sky);
    EXPECT_EQ(get_event_time(bird.events, evt_char_fall), -1);
    EXPECT_EQ(get_event_time(bird.events, evt_char_drown), -1);

    Char& fish = create_mobile(&mob_proto(101));
    fish.parts.set(LIMB_GILLS);
    char_to_room(fish, *ground);  // no lungs
    EXPECT_GE(get_event_time(fish.events, evt_char_drown), 15);
    Char& diver = create_mobile(&mob_proto(102));
    diver.parts.set(LIMB_LUNGS);
    // Set between the two entries on purpose: the fish came into a dry room, the diver comes into
    // the same room under water.
    ground->flags.set(ROOM_FLOODED);
    char_to_room(diver, *ground);  // lungs but no gills
    EXPECT_GE(get_event_time(diver.events, evt_char_drown), 15);
}

TEST_F(Surroundings, ABoatLooksUpAndASwimmerDown) {
    Char& ada = player(*sea);
    EXPECT_GT(get_event_time(ada.events, evt_char_sink), 0);
    char_from_room(ada);
    strip_events(ada.events, evt_char_sink);
    // With the way down gone a swimmer has nowhere to sink to, although the exit up is still
    // there.
    free_exit(sea->exits[DIR_DOWN]);
    char_to_room(ada, *sea);
    EXPECT_EQ(get_event_time(ada.events, evt_char_sink), -1);
    char_from_room(ada);
    // The boat must be in hand before the entry. The same room, still without a way down, now
    // queues the event.
    obj_to_char(object(110, ITEM_BOAT), ada);
    char_to_room(ada, *sea);
    EXPECT_GT(get_event_time(ada.events, evt_char_sink), 0);  // the exit up
}

TEST_F(Surroundings, ObjectsThatCanBeTakenFallToo) {
    Obj& rock = object(110);
    rock.wear_flags.set(WEAR_TAKE);
    obj_to_room(rock, sky);
    EXPECT_EQ(get_event_time(rock.events, evt_obj_fall), 5);
    Obj& statue = object(111);
    obj_to_room(statue, sky);
    EXPECT_EQ(get_event_time(statue.events, evt_obj_fall), -1);
}

TEST_F(Placement, MissingRoomsAreReported) {
    // Made by hand, in no room and on no list, so the test has to release it itself.
    Char& ch = *new_char(false);
    char_from_room(ch);
    char_to_room(ch, static_cast<Room*>(nullptr));
    // Pulling is asked for, yet a character without a room is just reported and stays undeleted.
    extract_char(ch, true);
    EXPECT_THAT(bugs(), ElementsAre(HasSubstr("Char_from_room: NULL."), HasSubstr("Char_to_room: NULL."),
                                    HasSubstr("Extract_char: NULL.")));
    EXPECT_FALSE(ch.deleted);
    release_char(&ch);
}

TEST_F(Placement, ExtractingWithoutPullSendsToTheTempleWithEverything) {
    Room& temple = room(3001);
    Room& field = room(100);
    Char& ada = player(field);
    Obj& coin = object(101);
    obj_to_char(coin, ada);
    extract_char(ada, false);
    EXPECT_EQ(ada.in_room, &temple);
    EXPECT_FALSE(ada.deleted);
    EXPECT_EQ(coin.carried_by, &ada);
}

TEST_F(Placement, WithoutATempleTheExtractedGoToTheVoid) {
    // No room 3001 is made here, so the missing temple is logged and room 2 takes its place.
    Room& limbo = room(2);
    Char& ada = player(room(100));
    extract_char(ada, false);
    EXPECT_EQ(ada.in_room, &limbo);
    EXPECT_THAT(bugs(), ElementsAre(HasSubstr("Temple does not exist!")));
}

TEST_F(Placement, APulledCharacterLeavesNoReferenceBehind) {
    Room& hall = room(100);
    Mobile& proto = mob_proto(100);
    Char& orc = create_mobile(&proto);
    char_to_room(orc, hall);
    Char& ada = player(hall);
    Char& bob = player(hall, "Bob");
    // Three pointers held by others. Any left set would dangle once the orc's record is freed.
    ada.reply = &orc;
    bob.hunting = &orc;
    bob.fearing = &orc;
    Obj& sword = object(101, ITEM_WEAPON);
    obj_to_char(sword, orc);
    equip_char(orc, sword, LOC_RWIELDED);
    EXPECT_EQ(proto.count, 1);

    extract_char(orc, true);
    EXPECT_TRUE(orc.deleted);
    EXPECT_TRUE(char_extracted);
    EXPECT_EQ(orc.in_room, nullptr);
    EXPECT_FALSE(hall.people.contains(orc));
    EXPECT_EQ(ada.reply, nullptr);
    EXPECT_EQ(bob.hunting, nullptr);
    EXPECT_EQ(bob.fearing, nullptr);
    EXPECT_TRUE(sword.deleted);
    // The prototype's count drops at extraction and does not wait for the purge, so a reset can
    // replace the orc at once.
    EXPECT_EQ(proto.count, 0);
    // Still listed until the purge, but no walker sees it.
    EXPECT_TRUE(char_list.contains(orc));
    for (Char& ch : char_list) EXPECT_NE(&ch, &orc);
}

TEST_F(Placement, TheSupermobIsPutBackInsteadOfExtracted) {
    Room& limbo = room(2);
    Char& supermob = create_mobile(&mob_proto(3));
    char_to_room(supermob, room(100));
    // Hurt first, so that the healing can be seen.
    supermob.hp = 1;
    extract_char(supermob, true);
    EXPECT_FALSE(supermob.deleted);
    EXPECT_EQ(supermob.in_room, &limbo);
    EXPECT_EQ(supermob.hp, supermob.maxhp);
}

TEST_F(Placement, AnExtractedContainerTakesItsContentsAlong) {
    Room& hall = room(100);
    Obj& bag = object(101, ITEM_CONTAINER);
    Obj& gem = object(102, ITEM_GEM);
    obj_to_room(bag, &hall);
    obj_to_obj(gem, bag);
    extract_obj(bag);
    EXPECT_TRUE(bag.deleted);
    EXPECT_TRUE(gem.deleted);
    EXPECT_FALSE(hall.contents.contains(bag));
    EXPECT_TRUE(bag.contains.contains(gem));  // still inside, for the purge
    // A second extraction is logged and goes no further, as the deleted mark is already there.
    extract_obj(bag);
    EXPECT_THAT(bugs(), ElementsAre(HasSubstr("Extract_obj:  Obj already deleted")));
}

}  // namespace
