/*
 * Types the reset and area listing commands as one builder and checks the replies, the room's
 * reset list and the printed tables. Most tests work on the gate, whose resets are kept in a plain
 * ordered list; listed() turns that list into a short string so that position and content are
 * compared together. The last two tests leave resets aside and check the list of exits between
 * areas and the list of areas.
 */
#include <string>

#include "base/format.h"
#include "building/editors/builder_fixture.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

class ResetEditing : public Building {
  protected:
    // Her name in this list gives Ada the right to edit; the security test takes it out again to
    // see her refused.
    ResetEditing() { home.builders = "Ada"; }
    Area& home = area("Mistwood", 100, 199);
    Room& gate = room_in(home, 100, "The mossy gate");
    Player& ada = builder("Ada", gate, 0);

    // Writes a reset as its letter, first argument, dot and second argument: a mobile 3001 with
    // limit 1 becomes "M3001.1 ".
    std::string listed() const {
        std::string out;
        for (const Reset& reset : gate.resets)
            out += format("%c%d.%d ", reset.command, reset.first_arg, reset.second_arg);
        return out;
    }
};

TEST_F(ResetEditing, AddedAtTheirPosition) {
    EXPECT_THAT(ada.types("resets 1 mob 3001"), HasSubstr("Reset added.\n\r"));
    EXPECT_EQ(listed(), "M3001.1 ");
    for (const char* line : {"resets 9 mob 2 5", "resets 0 mob 3", "resets 1 mob 4", "resets 9 mob 5"})
        (void)ada.types(line);
    // Position 9 is past the end and appends 2, position 0 also appends 3, position 1 puts 4 in
    // front, and 9 appends 5. A mobile without a number gets 1.
    EXPECT_EQ(listed(), "M4.1 M3001.1 M2.5 M3.1 M5.1 ");
    (void)ada.types("resets 3 obj 1234");
    // Position 3 makes the object the third entry; with no place named it becomes a P reset with 1
    // as second argument.
    EXPECT_EQ(listed(), "M4.1 M3001.1 P1234.1 M2.5 M3.1 M5.1 ");
    EXPECT_TRUE(home.flags.has(AREA_CHANGED));

    // For deleting, 0 means the first entry, unlike adding, where it appends. M4 goes, and entry 5
    // of the remaining five is then M5.
    EXPECT_THAT(ada.types("resets 0 delete"), HasSubstr("Reset deleted.\n\r"));
    EXPECT_THAT(ada.types("resets 5 delete"), HasSubstr("Reset deleted.\n\r"));
    EXPECT_EQ(listed(), "M3001.1 P1234.1 M2.5 M3.1 ");
    // A number past the end appends when adding but is an error when deleting.
    EXPECT_THAT(ada.types("resets 9 delete"), HasSubstr("Reset not found.\n\r"));
}

TEST_F(ResetEditing, TheWordsOfEachKind) {
    struct Case {
        const char* line;
        const char* reply;
        const char* added;  // the new reset, or empty
    };
    // Without a number, rand stores 6. With 0 it stores the named directions as bits: north is
    // door 0 and east door 1, so 1 + 2 gives 3.
    const Case cases[] = {
        {"resets 1 obj 7 in 12", "Reset added.\n\r", "P7.12 "},
        {"resets 1 obj 7 room", "Reset added.\n\r", "O7.0 "},
        {"resets 1 obj 7 head", "Reset added.\n\r", "E7.1 "},
        {"resets 1 obj 7 none", "Reset added.\n\r", "G7.0 "},
        {"resets 1 obj 7 elbow", "Resets: '? wear-loc'\n\r", ""},
        {"resets 1 rand", "Reset added.\n\r", "R6.0 "},
        {"resets 1 randomize 0 north east", "Reset added.\n\r", "R0.3 "},
        {"resets 1 rand 0 sideways", "Usage reset <num> rand 0 <directions>\n\r", ""},
        {"resets 1 rand 0", "Usage reset <num> rand 0 <directions>\n\r", ""},
        {"resets 1 rand 1000", "Syntax: RESET <number> OBJ <vnum> <wear_loc>\n\r", ""},
        {"resets 1 rand -1", "Syntax: RESET <number> OBJ <vnum> <wear_loc>\n\r", ""},
        {"resets 1 mob x", "        RESET <number> DELETE\n\r", ""},
        {"resets 1 dance 3", "        RESET <number> DELETE\n\r", ""},
    };
    for (const Case& c : cases) {
        const std::string before = listed();
        EXPECT_THAT(ada.types(c.line), HasSubstr(c.reply)) << c.line;
        // Each line asks for position 1, so a new reset must stand before the old list; a refused
        // line has an empty text here and the list must be unchanged.
        EXPECT_EQ(listed(), c.added + before) << c.line;
    }
    const std::string before = listed();
    // With no number in first place the line is not taken as an attempt to add a reset, so neither
    // a success nor a usage text may appear.
    EXPECT_THAT(ada.types("resets x mob 3"), Not(HasSubstr("Reset")));
    EXPECT_EQ(listed(), before);
}

TEST_F(ResetEditing, TheTableShowsEveryKindAndItsBadData) {
    EXPECT_THAT(ada.types("resets"), HasSubstr("No resets in this room.\n\r"));
    // The pet shop has the vnum just below the gate's, which is why the badger's row is marked P
    // and not M.
    room_in(home, 99, "The pet shop").flags.set(ROOM_PET_SHOP);
    mob_proto(home, 110, "badger");
    obj_proto(home, 111, "lantern");
    // Position 9 is beyond the end for all six lines, so the rows keep this order. The lantern to
    // be given comes before the badger on purpose, to have no mobile to go to.
    for (const char* line : {"resets 9 obj 111 none", "resets 9 mob 110 2", "resets 9 obj 111 head",
                             "resets 9 obj 999 room", "resets 9 obj 111 in 998", "resets 9 rand 0 up down"})
        (void)ada.types(line);
    const std::string table = ada.types("resets");
    EXPECT_THAT(table, HasSubstr("Resets: M = mobile, R = room, O = object, P = pet, S = shopkeeper\n\r"));
    EXPECT_THAT(table, HasSubstr("[ 1] Give/Equip Object - No Previous Mobile\n\r"));
    EXPECT_THAT(
        table,
        HasSubstr("[ 2] P[  110] the badger    in room             R[  100] [  2] The mossy gate \n\r"));
    // The same lantern is fine here, because the badger in row 2 comes before it.
    EXPECT_THAT(
        table,
        HasSubstr("[ 3] O[  111] a lantern     on the head         M[  110]       the badger     \n\r"));
    EXPECT_THAT(table, HasSubstr("[ 4] Load Object - Bad Object 999\n\r"));
    EXPECT_THAT(table, HasSubstr("[ 5] Put Object - Bad To Object 998\n\r"));
    EXPECT_THAT(table, HasSubstr("[ 6] R[  100] Exits up down are randomized in The mossy gate\n\r"));
}

TEST_F(ResetEditing, OnlyForBuildersOfTheRoom) {
    home.builders = "None";
    home.security = 3;
    EXPECT_THAT(ada.types("resets 1 mob 3"),
                HasSubstr("Resets: Invalid security for editing this area.\n\r"));
    EXPECT_TRUE(gate.resets.empty());
}

TEST_F(ResetEditing, ExlistShowsTheBorderCrossings) {
    Area& east = area("Eastmarch", 300, 349);
    Room& glade = room_in(home, 101, "A sunlit glade");
    Room& keep = room_in(east, 300, "The grey keep");
    Room& tower = room_in(east, 301, "The tall tower");
    // Makes one direction of a passage only; a pair takes two calls. The destination's vnum is
    // filled in beside the room itself.
    const auto link = [](Room& from, int door, Room& to) {
        Exit& exit = *new_exit();
        exit.from_room = &from;
        from.exits[door] = &exit;
        set_exit_destination(exit, &to);
        exit.to_vnum = to.vnum;
    };
    // Doors 0 and 2 are opposite, so these two exits form one passage and share a "<>" line.
    link(gate, 0, keep);
    link(keep, 2, gate);
    // Both exits use door 1, so neither is the way back of the other and each must get its own
    // line.
    link(glade, 1, tower);
    link(tower, 1, glade);
    link(gate, 1, glade);  // inside the area: not listed
    const std::string listed = ada.types("exlist");
    EXPECT_THAT(
        listed,
        HasSubstr("  100 The mossy gate           <>   300 The grey keep           (Eastmarch   )\n\r"));
    EXPECT_THAT(
        listed,
        HasSubstr("  101 A sunlit glade            >   301 The tall tower          (Eastmarch   )\n\r"));
    EXPECT_THAT(
        listed,
        HasSubstr("  101 A sunlit glade           <    301 The tall tower          (Eastmarch   )\n\r"));
    EXPECT_THAT(listed, Not(HasSubstr("The mossy gate           <    300")));  // the pair shows once
    EXPECT_THAT(listed, Not(HasSubstr("A sunlit glade           <>")));
    // The area is named by its vnum here, and Ada is not among Eastmarch's builders.
    EXPECT_THAT(ada.types(format("exlist %d", east.vnum)),
                HasSubstr("You are not a builder for this area.\n\r"));
}

TEST_F(ResetEditing, AlistShowsEveryArea) {
    area("Eastmarch", 300, 349).file_name = "east.are";
    const std::string listed = ada.types("alist");
    EXPECT_THAT(
        listed,
        HasSubstr("[Num] [Area Name                  ] (lvnum-uvnum) [Filename  ] Sec[Builders   ]\n\r"));
    // The security of 1 and the builders "None" are what the area has without the test setting
    // them.
    EXPECT_THAT(listed,
                HasSubstr(" Eastmarch                     (300  -  349) east.are     [1][None       ]\n\r"));
}

}  // namespace
