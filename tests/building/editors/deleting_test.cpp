/*
 * Checks what happens to the rest of the world when a builder deletes the record open in an
 * editor. Each test sets up records in a small area, points a connection at one of them and gives
 * the delete command. It then looks at whatever could still refer to the record, such as index
 * entries, resets, live instances, exits, quests, other editors and a character waiting at the
 * login. Instances are only marked as deleted at first, so some tests end with extra pulses that
 * let the purge run once the record is gone.
 */
#include "building/editors/deleting.h"

#include <string>
#include <vector>

#include "building/editors/builder_fixture.h"
#include "building/editors/editor_frame.h"
#include "world/records/area.h"
#include "world/records/char.h"
#include "world/records/descriptor.h"
#include "world/records/mobile.h"
#include "world/records/object.h"
#include "world/records/quest.h"
#include "world/records/religion.h"
#include "world/records/room.h"
#include "world/records/world.h"
#include "world/rules/carrying.h"
#include "world/rules/instances.h"
#include "world/rules/placement.h"
#include "world/storage/password.h"
#include "world/storage/player_files.h"
#include "world/vnums.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// Members are built in the order they are declared, so the area exists before the rooms placed in
// it, and the workshop before the builder who stands there. The member `area` hides the inherited
// function of that name, which is why its initialiser spells out Building::area.
class Deleting : public Building {
  protected:
    Deleting() {
        area.security = 1;
        builder.ch.level = builder.ch.trust = 1000;
        builder.ch.pcdata->security = 9;
    }

    // Sets state and record directly instead of opening an editor, so no display is sent first.
    // The two must agree: "OEdit" goes with an object, "REdit" with a room.
    void edit(Player& who, const char* state, EditRecord record) {
        who.descriptor().connected = get_con_state(state);
        who.descriptor().edit_record = record;
    }
    std::string run(Player& who, std::string_view argument) {
        (void)olc_delete(who.ch, argument);
        pulse();
        return who.received();
    }
    Mobile& mobile(int vnum) {
        Mobile& proto = *new_mob_index();
        proto.vnum = vnum;
        proto.area = &area;
        link_mob_index(proto);
        return proto;
    }
    Object& object(int vnum) {
        Object& proto = *new_obj_index();
        proto.vnum = vnum;
        proto.area = &area;
        link_obj_index(proto);
        return proto;
    }
    // Flattens a reset list, in order, into letters and first arguments: an 'O' for 5042 and then
    // a 'P' for 5043 give "O5042 P5043 ", trailing space included. Second arguments are left out.
    static std::string commands(const Room& where) {
        std::string text;
        for (const Reset& r : where.resets)
            text += std::string(1, r.command) + std::to_string(r.first_arg) + " ";
        return text;
    }

    Area& area = Building::area("The Works", 5000, 5099);
    Room& refuge = room(vnum::immortal_room, "The Refuge");
    Room& workshop = room_in(area, 5000, "The Workshop");
    Room& doomed = room_in(area, 5001, "The Doomed Hall");
    Player& builder = player("Bria", workshop);
};

// Three near misses leave the object in place: the shortened command, even with "confirm"; no
// argument; and "confirmed", which merely begins with the right word. "CONFIRM" passes, so the
// word must be whole but its case is ignored. Success also closes the editor.
TEST_F(Deleting, OnlyTheWholeWordWithConfirmDeletes) {
    Object& proto = object(5010);
    edit(builder, "OEdit", &proto);
    EXPECT_FALSE(olc_delet(builder.ch, "confirm"));
    pulse();
    EXPECT_THAT(builder.received(), HasSubstr("Are you really sure you want to do this?\n\r"));
    EXPECT_THAT(run(builder, ""), HasSubstr("Please type 'delete confirm' to delete this.\n\r"));
    EXPECT_THAT(run(builder, "confirmed"), HasSubstr("Please type 'delete confirm' to delete this.\n\r"));
    EXPECT_EQ(get_obj_index(5010), &proto);

    EXPECT_THAT(run(builder, "CONFIRM"), HasSubstr("Ok.\n\r"));
    EXPECT_EQ(get_obj_index(5010), nullptr);
    EXPECT_TRUE(builder.descriptor().playing());
}

TEST_F(Deleting, RecordsThatCannotGoAreRefused) {
    Religion& religion = *new_religion();
    edit(builder, "RelEdit", &religion);
    EXPECT_THAT(run(builder, "confirm"), HasSubstr("You can't delete that.\n\r"));
    EXPECT_STREQ(builder.descriptor().connected->name, "RelEdit");

    Object& coin = object(vnum::money_one);
    edit(builder, "OEdit", &coin);
    EXPECT_THAT(run(builder, "confirm"), HasSubstr("You can't delete that.\n\r"));
    EXPECT_EQ(get_obj_index(vnum::money_one), &coin);

    // Ida stands in the refuge herself, so the room she edits is also the one she is in. It has to
    // stay, because players from deleted rooms are sent there.
    Player& ida = player("Ida", refuge);
    ida.ch.pcdata->security = 9;
    edit(ida, "REdit", &refuge);
    EXPECT_THAT(run(ida, "confirm"), HasSubstr("You can't delete that.\n\r"));
    EXPECT_EQ(get_room_index(vnum::immortal_room), &refuge);
}

TEST_F(Deleting, ARoomSendsPlayersToTheRefugeAndTakesMobilesAndObjects) {
    Player& guest = player("Gus", doomed);
    Player& far = player("Far", workshop);
    Player& other_builder = player("Obi", doomed);
    edit(other_builder, "REdit", &doomed);
    Mobile& rat = mobile(5020);
    Char& mob = create_mobile(&rat);
    char_to_room(mob, doomed);
    Obj& rock = create_object(&object(5021), 0);
    obj_to_room(rock, &doomed);
    // Far is elsewhere but remembers the hall; this pointer would dangle if only the hall's
    // occupants were dealt with.
    far.ch.was_in_room = &doomed;

    Area& neighbours = *new_area();
    area_list.push_back(neighbours);
    Room& porch = room(5100, "A Porch");
    porch.area = &neighbours;
    Exit& door = *new_exit();
    // The door leads one way, from another area into the hall, so the hall's own exits give no
    // hint of it. Removing it changes the porch, hence the mark expected on the porch's area.
    door.from_room = &porch;
    porch.exits[0] = &door;
    set_exit_destination(door, &doomed);

    char_from_room(builder.ch);
    char_to_room(builder.ch, doomed);
    edit(builder, "REdit", &doomed);
    EXPECT_THAT(run(builder, "confirm"), HasSubstr("Ok.\n\r"));

    EXPECT_EQ(get_room_index(5001), nullptr);
    EXPECT_EQ(builder.ch.in_room, &refuge);
    EXPECT_EQ(guest.ch.in_room, &refuge);
    EXPECT_EQ(far.ch.in_room, &workshop);
    EXPECT_EQ(far.ch.was_in_room, &refuge);
    EXPECT_TRUE(mob.deleted);
    EXPECT_TRUE(rock.deleted);
    EXPECT_EQ(porch.exits[0], nullptr);
    EXPECT_TRUE(neighbours.flags.has(AREA_CHANGED));
    EXPECT_THAT(other_builder.received(), HasSubstr("The record you were editing has been deleted.\n\r"));
    EXPECT_TRUE(other_builder.descriptor().playing());
    EXPECT_THAT(builder.received(), Not(HasSubstr("has been deleted")));
    pulse(5);
}

// A 'G' or 'E' belongs to the 'M' before it, and a 'P' fills the object whose vnum is its second
// argument. Deleting 5030 therefore takes its first 'M', the 'G' of 5040 and the 'P' of 5041 into
// 5040, then its second 'M' and the 'E' of 5045. The cook 5031 keeps 5044.
TEST_F(Deleting, AMobileTakesItsResetsAndWhatItWasGiven) {
    Mobile& guard = mobile(5030);
    Mobile& cook = mobile(5031);
    reset(workshop, 'M', 5030, 1);
    reset(workshop, 'G', 5040);
    reset(workshop, 'P', 5041, 5040);
    reset(workshop, 'O', 5042);  // a chest on the floor: not the guard's
    reset(workshop, 'P', 5043, 5042);
    reset(workshop, 'M', 5031, 1);
    reset(workshop, 'E', 5044, 16);
    reset(workshop, 'M', 5030, 1);
    reset(workshop, 'E', 5045, 16);
    Char& one = create_mobile(&guard);
    char_to_room(one, workshop);
    Char& two = create_mobile(&guard);
    char_to_room(two, doomed);

    // The quest holds a pointer to the prototype itself, so it must be called off; its type is
    // expected to drop to 0.
    builder.ch.pcdata->quest = new_quest();
    builder.ch.pcdata->quest->type = 2;
    builder.ch.pcdata->quest->target = &guard;

    Player& peer = player("Pia", workshop);
    edit(peer, "MEdit", &guard);
    edit(builder, "MEdit", &guard);
    const std::string reply = run(builder, "confirm");
    EXPECT_THAT(reply, HasSubstr("Ok.\n\r"));
    EXPECT_EQ(commands(workshop), "O5042 P5043 M5031 E5044 ");
    // The old tail was one of the resets removed, so the end of the list must now be the cook's
    // 5044.
    EXPECT_EQ(workshop.resets.back()->first_arg, 5044);
    EXPECT_TRUE(one.deleted);
    EXPECT_TRUE(two.deleted);
    EXPECT_EQ(get_mob_index(5030), nullptr);
    EXPECT_EQ(get_mob_index(5031), &cook);
    EXPECT_EQ(builder.ch.pcdata->quest->type, 0);
    EXPECT_THAT(peer.received(), HasSubstr("The record you were editing has been deleted.\n\r"));
    EXPECT_TRUE(peer.descriptor().playing());
    pulse(5);  // the purge frees the extracted guards without their prototype
}

// The chest 5050 is loaded by an 'O' and a 'G', filled by two 'P's, and put inside 5053 by a 'P'
// in another room. All five go, while the 'M' of 5060 and the 'O' of 5053 stay.
TEST_F(Deleting, AnObjectTakesEveryResetThatLoadsItOrFillsIt) {
    Object& chest = object(5050);
    reset(workshop, 'O', 5050);
    reset(workshop, 'P', 5051, 5050);
    reset(workshop, 'P', 5052, 5050);
    reset(workshop, 'M', 5060, 1);
    reset(workshop, 'G', 5050);
    reset(workshop, 'O', 5053);
    reset(doomed, 'P', 5050, 5053);
    Obj& here = create_object(&chest, 0);
    obj_to_room(here, &workshop);
    Obj& carried = create_object(&chest, 0);
    obj_to_char(carried, builder.ch);
    Obj& other = create_object(&object(5053), 0);
    obj_to_room(other, &workshop);

    edit(builder, "OEdit", &chest);
    EXPECT_THAT(run(builder, "confirm"), HasSubstr("Ok.\n\r"));
    EXPECT_EQ(commands(workshop), "M5060 O5053 ");
    EXPECT_EQ(commands(doomed), "");
    EXPECT_TRUE(here.deleted);
    EXPECT_TRUE(carried.deleted);
    EXPECT_FALSE(other.deleted);
    EXPECT_TRUE(area.flags.has(AREA_CHANGED));
    pulse(5);
    EXPECT_EQ(builder.ch.carrying.front(), nullptr);
}

// A file read at the login is outside the world, so the walks of the world
// miss it: its room and its objects' prototype must still not be left dangling.
TEST_F(Deleting, AFileWaitingAtTheLoginLosesTheRoomAndPrototypeToo) {
    Object& chest = object(5050);
    {
        // Cal is saved in the doomed hall with a chest in hand, so the file refers to both records
        // about to go. The password makes the next login stop and ask for it.
        Player& cal = player("Cal", doomed);
        cal.ch.level = 5;
        cal.ch.pcdata->password = password_hash("secret", "Cal");
        obj_to_char(create_object(&chest, 0), cal.ch);
        ASSERT_TRUE(save_char_obj(cal.ch));
        (void)cal.types("quit");
        pulse();
    }
    Client& returning = connect();
    (void)returning.types("cal");
    // At this prompt the file has been read into a character who is not yet in play. The checks
    // below read through that character, so the test cannot go on without it.
    ASSERT_EQ(returning.descriptor().connected, get_con_state("getOldPasswd"));

    edit(builder, "OEdit", &chest);
    EXPECT_THAT(run(builder, "confirm"), HasSubstr("Ok.\n\r"));
    char_from_room(builder.ch);
    char_to_room(builder.ch, doomed);
    edit(builder, "REdit", &doomed);
    EXPECT_THAT(run(builder, "confirm"), HasSubstr("Ok.\n\r"));
    const Char& read = *returning.descriptor().character;
    ASSERT_NE(read.carrying.front(), nullptr);
    // The chest is kept but now points to the prototype under vnum::lost_object. The saved room is
    // a vnum rather than a pointer, and becomes the refuge's.
    EXPECT_EQ(read.carrying.front()->obj_index, get_obj_index(vnum::lost_object));
    EXPECT_EQ(read.saved_room, refuge.vnum);
}

// Takes away the tail, then the head, then the sole reset left, checking the ends of the list on
// the way. A reset that was never in the list must change nothing.
TEST_F(Deleting, UnlinkingKeepsTheListWhole) {
    Reset& first = reset(workshop, 'O', 1);
    Reset& middle = reset(workshop, 'O', 2);
    Reset& last = reset(workshop, 'O', 3);
    Reset& stranger = *new_reset();
    unlink_reset(workshop, stranger);
    unlink_reset(workshop, last);
    EXPECT_EQ(workshop.resets.back(), &middle);
    unlink_reset(workshop, first);
    EXPECT_EQ(workshop.resets.front(), &middle);
    unlink_reset(workshop, middle);
    EXPECT_TRUE(workshop.resets.empty());
    // Unlinking does not free a reset, so all four are freed by hand.
    for (Reset* r : {&first, &middle, &last, &stranger}) free_reset(r);
}

}  // namespace
