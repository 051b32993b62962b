/*
 * Types room editor commands as Ada and checks the replies against the rooms, exits, resets and
 * area flags they change. The fixture gives her one area she may build in and one she may not, and
 * opens the editor on the gate before a test body starts. Many tests turn on that border: her own
 * side of an exit may change while the far side stays untouched. Tests that need the outer redit
 * command leave the editor with "done" first, and the last ones follow texts written line by line
 * until "@" ends them.
 */
#include <string>

#include "base/format.h"
#include "building/editors/builder_fixture.h"
#include "platform/files.h"
#include "world/records/descriptor.h"
#include "world/rules/equipment.h"
#include "world/storage/storage_commands.h"

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

class RoomEditor : public Building {
  protected:
    // Both areas get the same security and only Mistwood names Ada, so the list of builders is
    // what tells them apart. It must be filled before redit is typed, since entering the editor
    // needs the right to build.
    RoomEditor() {
        home.builders = "Ada";
        home.security = 9;
        closed.security = 9;
        (void)ada.types("redit");
    }
    Area& home = area("Mistwood", 100, 199);
    Area& closed = area("Eastmarch", 300, 349);
    Room& gate = room_in(home, 100, "The mossy gate");
    Room& glade = room_in(home, 101, "A sunlit glade");
    Room& keep = room_in(closed, 300, "The grey keep");
    Player& ada = builder("Ada", gate, 5);

    // Follows the pointer without a check, so the exit must exist; where it may be missing, the
    // tests compare the entry in exits itself.
    static Exit& exit_of(Room& room, int door) { return *room.exits[door]; }
};

// "link" makes the way back too and so needs rights on both sides, whereas "room" touches only the
// near side and may lead into a foreign area.
TEST_F(RoomEditor, LinksBothWaysOnlyIntoAreasTheBuilderBuilds) {
    EXPECT_EQ(ada.descriptor().connected, get_con_state("REdit"));
    EXPECT_THAT(ada.types("north link 300"), HasSubstr("REdit:  Cannot link to that area.\n\r"));
    EXPECT_EQ(gate.exits[0], nullptr);
    EXPECT_THAT(ada.types("north room 300"), HasSubstr("One-way link established.\n\r"));
    EXPECT_EQ(exit_of(gate, 0).to_room, &keep);
    EXPECT_EQ(keep.exits[2], nullptr);
    // The exit already leads to the keep; the command points it elsewhere, and a room may even
    // lead to itself.
    EXPECT_THAT(ada.types("north room 100"), HasSubstr("One-way link established.\n\r"));
    EXPECT_EQ(exit_of(gate, 0).to_vnum, 100);

    EXPECT_THAT(ada.types("east link 101"), HasSubstr("Two-way link established.\n\r"));
    // East is door 1 and its opposite, west, is door 3, where the way back must appear.
    EXPECT_EQ(exit_of(glade, 3).to_room, &gate);
    EXPECT_EQ(exit_of(glade, 3).from_room, &glade);
    EXPECT_THAT(ada.types("east link 4711"), HasSubstr("REdit:  Non-existant room.\n\r"));
    // The way back made by the first link now occupies the glade's west side, so the same command
    // fails the second time.
    EXPECT_THAT(ada.types("east link 101"), HasSubstr("REdit:  Remote side's exit exists.\n\r"));
    EXPECT_THAT(ada.types("south link"), HasSubstr("Syntax:  <direction> link <vnum>\n\r"));
}

TEST_F(RoomEditor, DigMakesTheRoomOrOnlyLinks) {
    EXPECT_THAT(ada.types("up dig 150"),
                AllOf(HasSubstr("Room created.\n\r"), HasSubstr("Two-way link established.\n\r")));
    Room* dug = get_room_index(150);
    ASSERT_NE(dug, nullptr);
    EXPECT_EQ(dug->area, &home);
    EXPECT_EQ(dug->name, "A Room");
    // Up is door 4, so the way back from the new room is door 5.
    EXPECT_EQ(exit_of(*dug, 5).to_room, &gate);
    // Digging builds the room next door but leaves the builder where she stands.
    EXPECT_EQ(ada.ch.in_room, &gate);

    const std::string again = ada.types("down dig 101");
    // When the room exists already, the complaint does not end the command: the link is still
    // made.
    EXPECT_THAT(again, AllOf(HasSubstr("REdit:  Room vnum already exists.\n\r"),
                             HasSubstr("Two-way link established.\n\r")));
    EXPECT_EQ(exit_of(glade, 4).to_room, &gate);
    // Vnum 310 lies in Eastmarch, 300 to 349, while 999 falls in no area; the two get different
    // refusals.
    EXPECT_THAT(ada.types("down dig 310"), HasSubstr("REdit:  Vnum in an area you cannot build in.\n\r"));
    EXPECT_THAT(ada.types("down dig 999"), HasSubstr("REdit:  That vnum is not assigned an area.\n\r"));
}

TEST_F(RoomEditor, FarSidesChangeOnlyWhereTheBuilderMayBuild) {
    (void)ada.types("east link 101");
    EXPECT_THAT(ada.types("east door closed"), HasSubstr("Exit flag toggled.\n\r"));
    EXPECT_TRUE(exit_of(gate, 1).flags.has(EX_DOOR) && exit_of(gate, 1).flags.has(EX_CLOSED));
    // The far side is Ada's as well, so the toggle reaches its live bits in exit_info too.
    EXPECT_TRUE(exit_of(glade, 3).exit_info.has(EX_CLOSED));
    (void)ada.types("east namerev oak door");
    EXPECT_EQ(exit_of(glade, 3).keyword, "oak door");

    // A hand-made pair into another builder's area.
    Exit& into = *new_exit();
    // The pair is put together by hand because the link command refuses to make one across this
    // border.
    into.from_room = &gate;
    gate.exits[2] = &into;
    set_exit_destination(into, &keep);
    Exit& back = *new_exit();
    back.from_room = &keep;
    keep.exits[0] = &back;
    set_exit_destination(back, &gate);
    (void)ada.types("south locked");
    EXPECT_TRUE(into.flags.has(EX_LOCKED));
    // The near exit is locked although the far one, in an area that is not hers, has to stay open.
    EXPECT_FALSE(back.flags.has(EX_LOCKED));
    (void)ada.types("south namerev grate");
    EXPECT_EQ(back.keyword, "");
    EXPECT_THAT(ada.types("south delete"), HasSubstr("Exit unlinked.\n\r"));
    EXPECT_EQ(gate.exits[2], nullptr);
    // Deleting removes the gate's exit and leaves the way back standing, again because the keep is
    // not Ada's to change.
    EXPECT_EQ(keep.exits[0], &back);
    // An area flagged as changed would be saved again, so the untouched one must stay unmarked.
    EXPECT_FALSE(closed.flags.has(AREA_CHANGED));
    EXPECT_TRUE(home.flags.has(AREA_CHANGED));
}

// The glade has a west exit opposite the deleted one, but it leads to the pool and not back to the
// gate. Taking it along would cut a passage that has nothing to do with this link.
TEST_F(RoomEditor, DeleteLeavesAFarExitThatLeadsElsewhere) {
    Room& pool = room_in(home, 102);
    (void)ada.types("east room 101");
    Exit& elsewhere = *new_exit();
    elsewhere.from_room = &glade;
    glade.exits[3] = &elsewhere;
    set_exit_destination(elsewhere, &pool);
    EXPECT_THAT(ada.types("east delete"), HasSubstr("Exit unlinked.\n\r"));
    EXPECT_EQ(gate.exits[1], nullptr);
    EXPECT_EQ(glade.exits[3], &elsewhere);
    EXPECT_THAT(ada.types("east delete"), HasSubstr("REdit:  Exit does not exist.\n\r"));
}

TEST_F(RoomEditor, ExitWordsAndTheirRefusals) {
    obj_proto(home, 120, "brass key", ITEM_KEY);
    obj_proto(home, 121, "apple");
    struct Case {
        const char* line;
        const char* reply;
    };
    // The order counts: the first line needs the west exit to be missing, and "key 120" leaves one
    // behind that the later removals work on.
    const Case cases[] = {
        {"west remove key", "REdit:  Exit does not exist.\n\r"},
        {"west key 121", "REdit:  Item is not a key.\n\r"},
        {"west key 999", "REdit:  Item does not exist.\n\r"},
        {"west key 120", "Exit key set.\n\r"},
        {"west remove dog", "Syntax:  <direction> remove <key/name/desc>\n\r"},
        {"west remove de", "Exit description removed.\n\r"},
        {"west remove key", "Exit key removed.\n\r"},
        {"west name", "Syntax:  <direction> name <string>\n\r"},
        {"west desc now", "Syntax:  <direction> desc\n\r"},
        {"n", "Syntax:  name <$name>\n\r"},
    };
    for (const Case& c : cases) EXPECT_THAT(ada.types(c.line), HasSubstr(c.reply)) << c.line;
    // After the removal the key reads -1, the value for no key, which the room display prints as
    // well.
    EXPECT_EQ(exit_of(gate, 3).key, -1);
    // The shortened word must not be taken for the name of an exit flag.
    EXPECT_THAT(ada.types("west del"), Not(HasSubstr("toggled")));
}

TEST_F(RoomEditor, ShowMarksLiveExitBitsThatDifferFromTheStoredOnes) {
    (void)ada.types("east link 101");
    (void)ada.types("east door");
    // Sets the live bit alone, as happens when a door is shut in play, so that it differs from the
    // stored flags.
    exit_of(gate, 1).exit_info.set(EX_CLOSED);
    const std::string shown = ada.types("show");
    EXPECT_THAT(shown, HasSubstr("[  100] Name: [The mossy gate]"));
    // "door" is in both sets and stays in small letters; CLOSED is only in the live set and is
    // shown in capitals.
    EXPECT_THAT(shown, HasSubstr("-East  to [  101] Key: [   -1] Exit flags: [door CLOSED]\n\r"));
    EXPECT_THAT(shown, HasSubstr("Characters:   [ada]"));
    EXPECT_THAT(shown, HasSubstr("Objects:      [none]"));
}

TEST_F(RoomEditor, FlagWordsOnlyFromTheirFirstWord) {
    EXPECT_THAT(ada.types("dark indoors"), HasSubstr("Room flag toggled.\n\r"));
    // One line may name several flags, and each of them is toggled.
    EXPECT_TRUE(gate.flags.has(ROOM_DARK) && gate.flags.has(ROOM_INDOORS));
    (void)ada.types("say the hall is dark");
    // Were flag words looked for anywhere in the line, "dark" at the end would have switched the
    // flag off again.
    EXPECT_TRUE(gate.flags.has(ROOM_DARK));
    EXPECT_THAT(ada.types("forest"), HasSubstr("Sector type set.\n\r"));
    EXPECT_EQ(gate.sector, SECT_FOREST);
}

TEST_F(RoomEditor, ResetsLoadOnTheSpot) {
    Mobile& smith = mob_proto(home, 110, "smith");
    // With a shop the smith is a shopkeeper; the hammer put into his inventory is checked below
    // for EXTRA_INVENTORY.
    smith.shop = new_shop();
    mob_proto(closed, 310, "warden");
    Object& hammer = obj_proto(home, 111, "hammer");
    Object& helm = obj_proto(home, 112, "helm");
    // The helm can go on the head and the hammer cannot, which gives one object for the success
    // and one for the refusal.
    helm.wear_flags.set(WEAR_HEAD);
    Player& bob = player("Bob", gate);

    // The warden exists, but in the other area, and the command takes mobiles from the room's own
    // area only.
    EXPECT_THAT(ada.types("mreset 310"), HasSubstr("REdit:  No such mobile in this area.\n\r"));
    EXPECT_THAT(ada.types("mreset 110 2"), HasSubstr("There will be a maximum of 2 loaded to this room."));
    EXPECT_THAT(bob.received(), HasSubstr("Ada has created the smith!"));
    // Bob is in the room but is a player, and resets can only load onto mobiles.
    EXPECT_THAT(ada.types("oreset 111 bob"), HasSubstr("REdit:  That mobile isn't here.\n\r"));
    EXPECT_THAT(ada.types("oreset 111 smith none"),
                HasSubstr("has been loaded in the inventory of the smith"));
    // The refusal names the wear flags the hammer does have, to show why the head is not possible.
    EXPECT_THAT(ada.types("oreset 111 smith head"), HasSubstr("has wear flags: [take]"));
    EXPECT_THAT(ada.types("oreset 112 smith head"), HasSubstr("has been loaded on the head of the smith"));
    EXPECT_THAT(ada.types("oreset 112 smith head"), HasSubstr("REdit:  Object already equipped.\n\r"));
    EXPECT_THAT(ada.types("oreset 112 smith elbow"),
                HasSubstr("REdit:  Invalid wear_loc.  '? wear-loc'\n\r"));

    std::string letters;
    for (const Reset& reset : gate.resets)
        letters += format("%c%d.%d ", reset.command, reset.first_arg, reset.second_arg);
    // Just the three accepted commands leave a reset: the smith with limit 2, the hammer given to
    // him, and the helm on his head. The refused ones leave no trace.
    EXPECT_EQ(letters, "M110.2 G111.0 E112.1 ");
    // The mobile was created by the command, so it has to be found by its prototype among the
    // people in the room.
    Char* mob = nullptr;
    for (Char& who : gate.people)
        if (who.mob_index == &smith) mob = &who;
    ASSERT_NE(mob, nullptr);
    EXPECT_NE(get_eq_char(*mob, LOC_HEAD), nullptr);
    for (Obj& obj : mob->carrying) {
        // The helm has been dealt with above; the flag is expected on the hammer, which is carried
        // and not worn.
        if (obj.obj_index == &hammer) {
            EXPECT_TRUE(obj.extra_flags.has(EXTRA_INVENTORY));
        }
    }
}

TEST_F(RoomEditor, ObjectResetsIntoTheRoomAndIntoContainers) {
    Object& chest = obj_proto(home, 130, "chest", ITEM_CONTAINER);
    obj_proto(home, 131, "coin");
    EXPECT_THAT(ada.types("oreset 130"), HasSubstr("A chest [130] has been loaded and added to resets."));
    // The chest loaded by the line before is what the name finds, so the two commands cannot
    // change places.
    EXPECT_THAT(ada.types("oreset 131 chest"), HasSubstr("A coin [131] has been loaded into a chest [130]"));
    ASSERT_EQ(gate.resets.size(), 2u);
    EXPECT_EQ(gate.resets.back()->command, 'P');
    // A P reset keeps the vnum of its container as second argument, here 130.
    EXPECT_EQ(gate.resets.back()->second_arg, chest.vnum);
    EXPECT_THAT(ada.types("oreset x"), HasSubstr("Syntax:  oreset <#vnum> <args>\n\r"));
}

TEST_F(RoomEditor, ListsTheAreasPrototypesThreeToALine) {
    // Four mobiles fill one line of three and leave one for the next, which shows where the line
    // is broken.
    for (int vnum : {110, 111, 112, 113}) mob_proto(home, vnum, format("deer%d", vnum));
    mob_proto(closed, 310, "warden");
    const std::string listed = ada.types("mlist all");
    EXPECT_THAT(listed,
                HasSubstr("[  110] The deer110      [  111] The deer111      [  112] The deer112      \n\r"
                          "[  113] The deer113      \n\r"));
    EXPECT_THAT(listed, Not(HasSubstr("warden")));
    EXPECT_THAT(ada.types("mlist warden"), HasSubstr("Mobile(s) not found in this area.\n\r"));
    obj_proto(home, 120, "iron opener", ITEM_KEY);
    // The word "key" is not in the object's name, so it can only have matched the item type.
    EXPECT_THAT(ada.types("olist key"), HasSubstr("[  120] A iron opener"));
    EXPECT_THAT(ada.types("olist"), HasSubstr("Syntax:\tolist <[all]/name/item_type>\n\r"));
}

TEST_F(RoomEditor, CreateMovesTheBuilderAndMarksTheNewRoomsArea) {
    // Makes Eastmarch hers too, so that she can create a room outside the area she stands in.
    closed.builders = "Ada";
    (void)ada.types("done");
    EXPECT_THAT(ada.types("redit create 320"), HasSubstr("Room created.\n\r"));
    Room* made = get_room_index(320);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(ada.ch.in_room, made);
    // The mark belongs on the area that holds vnum 320, not on the one the command was typed in.
    EXPECT_TRUE(closed.flags.has(AREA_CHANGED));
    EXPECT_EQ(std::get<Room*>(ada.descriptor().edit_record), made);

    // Changed directly on the record, so that the clone has something to copy that a fresh room
    // lacks.
    made->name = "The copied hall";
    made->flags.set(ROOM_SAFE);
    EXPECT_THAT(ada.types("clone 321"), HasSubstr("Room created.\n\r"));
    EXPECT_EQ(get_room_index(321)->name, "The copied hall");
    EXPECT_TRUE(get_room_index(321)->flags.has(ROOM_SAFE));
    // Unlike create, clone leaves the builder in the room that was copied.
    EXPECT_EQ(ada.ch.in_room, made);
}

TEST_F(RoomEditor, ResetByTheEntryCommandNeedsTheRightToBuild) {
    (void)ada.types("done");
    // Her name is taken out only after she has entered and left the editor, so the outer command
    // has to check the right for itself.
    home.builders = "None";
    EXPECT_THAT(ada.types("redit reset"), HasSubstr("REdit:  Insufficient security to modify room.\n\r"));
    home.builders = "Ada";
    EXPECT_THAT(ada.types("redit reset"), HasSubstr("Room reset.\n\r"));
}

TEST_F(RoomEditor, NavigationKeepsToTheLimitsOfGoto) {
    Room& far = room_in(home, 105, "A far glade");
    // From 100, five up is 105; the builder moves and the record being edited moves with her.
    EXPECT_THAT(ada.types("+5"), HasSubstr("Name: [A far glade]"));
    EXPECT_EQ(ada.ch.in_room, &far);
    EXPECT_EQ(std::get<Room*>(ada.descriptor().edit_record), &far);
    EXPECT_THAT(ada.types("+"), HasSubstr("There is no room there.\n\r"));
    // The largest 32-bit number added to 105 does not fit an int, so the step has to be refused
    // without the sum wrapping round to some other vnum.
    EXPECT_THAT(ada.types("+2147483647"), HasSubstr("There is no room there.\n\r"));
    (void)ada.types("-4");
    EXPECT_EQ(ada.ch.in_room, &glade);

    // Ada is in the glade when it becomes solitary; she steps out to 100 and Bob takes her place,
    // so her way back is closed.
    glade.flags.set(ROOM_SOLITARY);
    (void)ada.types("-");
    player("Bob", glade);
    EXPECT_EQ(ada.ch.in_room, &gate);
    // A refused move is answered with the refusal alone, not with the room he stays in.
    EXPECT_THAT(ada.types("+1"),
                AllOf(HasSubstr("That room is private right now.\n\r"), Not(HasSubstr("Name: ["))));
    // From 100, +200 leads to the keep in 300. The same step is refused with a trust of 400 and
    // allowed with 500, with no right to build there in either case.
    ada.ch.trust = 400;
    EXPECT_THAT(ada.types("+200"),
                AllOf(HasSubstr("You can't go to that area.\n\r"), Not(HasSubstr("Name: ["))));
    EXPECT_EQ(ada.ch.in_room, &gate);
    ada.ch.trust = 500;
    (void)ada.types("+200");
    EXPECT_EQ(ada.ch.in_room, &keep);
}

// An area save that runs while a text is being written finds the area saved
// already; the text still reaches the next one, from every row that writes.
TEST_F(RoomEditor, ATextWrittenAfterAnAreaSaveReachesTheNext) {
    home.file_name = "mistwood.are";
    // The save writes into this directory, so it has to be there first.
    ASSERT_TRUE(platform::make_directories("area"));
    ada.ch.pcdata->immskill = "redit asave";
    const struct {
        const char* row;
        const char* text;
    } rows[] = {
        {"desc", "A wide hub."},
        {"ed add signpost", "The signpost points east."},
        {"east desc", "A draught from the glade."},
    };
    (void)ada.types("east room 101");
    // Each round opens a text, saves while it is open, then finishes it and saves again. The first
    // save clears the changed flag, so the second writes the file only if the finished text has
    // set it anew.
    for (const auto& row : rows) {
        (void)ada.types(row.row);
        ASSERT_NE(ada.descriptor().edit_text, nullptr) << row.row;
        do_asave(ada.ch, "changed");
        EXPECT_FALSE(home.flags.has(AREA_CHANGED)) << row.row;
        (void)ada.types(row.text);
        (void)ada.types("@");
        do_asave(ada.ch, "changed");
        // value_or turns a file that cannot be read into an empty text, so a missing save shows up
        // as a failed match.
        EXPECT_THAT(platform::read_file("area/mistwood.are").value_or(""), HasSubstr(row.text)) << row.row;
    }
}

TEST_F(RoomEditor, ExtraDescriptions) {
    EXPECT_THAT(ada.types("ed add"), HasSubstr("         ed format <keyword>\n\r"));
    (void)ada.types("ed add moss stones");
    ASSERT_FALSE(gate.extra_descr.empty());
    (void)ada.types("@");
    EXPECT_THAT(ada.types("ed format ivy"), HasSubstr("REdit:  Extra description keyword not found.\n\r"));
    // The description was added under two keywords, and the second alone is enough to find it.
    EXPECT_THAT(ada.types("ed delete stones"), HasSubstr("Extra description deleted.\n\r"));
    EXPECT_TRUE(gate.extra_descr.empty());
}

}  // namespace
