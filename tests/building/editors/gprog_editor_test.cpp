/*
 * Types lines at the global mud program editor as a player would and checks both the reply and the
 * program record behind it. The fixture gives Ida the gmpedit grant, one area she may build in and
 * one she may not. Tests either make a program through the editor or plant one with global() and
 * open it by vnum. What is open is read from Ida's descriptor: playing() means no editor, and
 * edited<GProg> gives the program being worked on.
 */
#include <string>

#include "building/editors/builder_fixture.h"
#include "building/editors/editor_frame.h"
#include "progs/runner.h"
#include "world/records/area.h"
#include "world/records/char.h"
#include "world/records/descriptor.h"
#include "world/records/prog.h"
#include "world/records/room.h"
#include "world/records/world.h"

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

class GlobalProgEditor : public Building {
  protected:
    // The members below are initialised before this body runs, so the areas and Ida already exist.
    // Both areas are made alike apart from vnum and security, and it is the 10 on closed that gets
    // vnum 8150 and "area 5" refused.
    GlobalProgEditor() {
        area.vnum = 4;
        area.security = 5;
        closed.vnum = 5;
        closed.security = 10;
        ida.ch.pcdata->immskill = "gmpedit";
    }
    // Plants a program without going through the editor. Its vnum and area are filled in before
    // the link, so it is complete once get_mprog_global can find it.
    GProg& global(int vnum) {
        GProg& made = *new_mprog_global();
        made.vnum = vnum;
        made.area = &area;
        link_mprog_global(made);
        return made;
    }

    // Declaration order matters here: hut is built from area, and ida from hut. The member named
    // area hides the fixture function of the same name, hence the Building:: in front of the call.
    Area& area = Building::area("Mire", 8000, 8099);
    Area& closed = Building::area("The Closed Fen", 8100, 8199);
    Room& hut = room_in(area, 8001, "A Hut");
    Player& ida = builder("Ida", hut, 9);
};

TEST_F(GlobalProgEditor, CreateMakesAnEmptyProgramAndOpensIt) {
    // 9000 lies outside both ranges (8000-8099 and 8100-8199), so no area owns it, while 8150 lies
    // inside the closed one.
    EXPECT_THAT(ida.types("gmpedit create 9000"),
                HasSubstr("GMPEdit:  That vnum is not assigned an area.\n\r"));
    EXPECT_THAT(ida.types("gmpedit create 0"), HasSubstr("Syntax:  create <0 < #vnum < 2147483647>\n\r"));
    EXPECT_THAT(ida.types("gmpedit create 8150"),
                HasSubstr("GMPEdit:  Vnum in an area you cannot build in.\n\r"));
    // None of the three refusals may leave an editor open.
    EXPECT_TRUE(ida.descriptor().playing());

    EXPECT_THAT(ida.types("gmpedit create 8010"), HasSubstr("Mud Program Created.\n\r"));
    GProg* made = get_mprog_global(8010);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(edited<GProg>(ida.ch), made);
    EXPECT_STREQ(ida.descriptor().connected->name, "GMPEdit");
    EXPECT_TRUE(area.flags.has(AREA_CHANGED));
    EXPECT_EQ(ida.types(""),
              "[ 8010] Type: [global_prog]\n\rArea:         [   4] Mire\n\rAllowed:      [none]\n\r"
              "Arguments(s): 0\n\rScript:\n\r\n\r");
    EXPECT_THAT(ida.types("create 8010"), HasSubstr("GMPEdit:  MudProg vnum already exists.\n\r"));
}

TEST_F(GlobalProgEditor, FlagWordsSetTheTypeAndToggleTheOwners) {
    GProg& prog = global(8020);
    (void)ida.types("gmpedit 8020");
    // Owner words toggle. "mob" sets its bit, "room object" adds two more, and "mobile" takes the
    // first away again, which leaves 2 + 4 = 6.
    EXPECT_THAT(ida.types("mob"), HasSubstr("Allowed types set.\n\r"));
    EXPECT_TRUE(prog.allowed.has(MOR_MOB));
    (void)ida.types("room object");
    (void)ida.types("mobile");
    EXPECT_EQ(prog.allowed.bits(), 6u);
    EXPECT_THAT(ida.types("speech_prog"), HasSubstr("Type set.\n\r"));
    EXPECT_EQ(prog.type, PROG_SPEECH);
    (void)ida.types("say the room is a rand_prog");
    // The line holds both an owner word and a type word but starts with neither, so type and
    // owners stay as they were.
    EXPECT_EQ(prog.type, PROG_SPEECH);
    EXPECT_EQ(prog.allowed.bits(), 6u);
}

TEST_F(GlobalProgEditor, SubCommandsChangeTheProgram) {
    GProg& prog = global(8030);
    (void)ida.types("gmpedit 8030");
    EXPECT_THAT(ida.types("arglist"), HasSubstr("Syntax:  arglist <$name>\n\r"));
    EXPECT_THAT(ida.types("arguments hello there"), HasSubstr("Arguments to program set.\n\r"));
    EXPECT_EQ(std::string_view(prog.args), "hello there");

    EXPECT_THAT(ida.types("script now"), HasSubstr("Syntax:  script    - line edit\n\r"));
    EXPECT_EQ(ida.descriptor().edit_text, nullptr);
    (void)ida.types("comlist");
    EXPECT_EQ(ida.descriptor().edit_text, &prog.comlist);
    // Closes the text entry by hand, so that the next lines reach the program editor instead of
    // being taken as script text.
    ida.descriptor().edit_text = nullptr;

    EXPECT_THAT(ida.types("area x"), HasSubstr("Syntax:  area <#areavnum>\n\r"));
    EXPECT_THAT(ida.types("area 77"), HasSubstr("No area there.\n\r"));
    EXPECT_THAT(ida.types("area 5"), HasSubstr("You are not a builder for this area.\n\r"));
    EXPECT_EQ(prog.area, &area);
    // Earlier commands may have marked the area, so the flag is cleared to show that "area 4" sets
    // it.
    area.flags.clear(AREA_CHANGED);
    EXPECT_THAT(ida.types("area 4"), HasSubstr("GMPEdit:  Mud Program area set.\n\r"));
    EXPECT_TRUE(area.flags.has(AREA_CHANGED));
}

TEST_F(GlobalProgEditor, NavigationFindsTheNextProgramByVnum) {
    global(8040);
    GProg& next = global(8043);
    (void)ida.types("gmpedit 8040");
    // A bare + means one vnum up, here the vacant 8041. It does not search onward, so reaching
    // 8043 from 8040 takes +3.
    EXPECT_THAT(ida.types("+"), HasSubstr("There is no mudprog there.\n\r"));
    EXPECT_THAT(ida.types("+3"), HasSubstr("[ 8043]"));
    EXPECT_EQ(edited<GProg>(ida.ch), &next);
    EXPECT_THAT(ida.types("gmpedit 12"), HasSubstr("GMPEdit: There is no mudprog to edit.\n\r"));
    EXPECT_EQ(edited<GProg>(ida.ch), &next);
}

TEST_F(GlobalProgEditor, EveryChangeNeedsProgramSecurity) {
    GProg& prog = global(8050);
    ida.ch.pcdata->security = 5;
    EXPECT_THAT(ida.types("gmpedit create 8051"), HasSubstr("You aren't authorised to use mudprogs.\n\r"));
    EXPECT_EQ(get_mprog_global(8051), nullptr);
    (void)ida.types("gmpedit 8050");
    // The program can still be opened at security 5; it is the changes that are refused, and the
    // checks below find its owners, its default argument "0" and its place in the lookup
    // untouched.
    for (const char* line : {"arglist hi", "mob", "script", "area 4", "delete confirm"})
        EXPECT_THAT(ida.types(line), HasSubstr("You aren't authorised to use mudprogs.\n\r")) << line;
    EXPECT_FALSE(prog.allowed.has(MOR_MOB));
    EXPECT_EQ(std::string_view(prog.args), "0");
    EXPECT_EQ(get_mprog_global(8050), &prog);
}

TEST_F(GlobalProgEditor, DeleteWarnsAndRemovesTheProgram) {
    global(8060);
    (void)ida.types("gmpedit 8060");
    // Without the word confirm, the command asks first and removes nothing.
    EXPECT_THAT(ida.types("del"), HasSubstr("Are you really sure you want to do this?\n\r"));
    EXPECT_THAT(
        ida.types("delete confirm"),
        AllOf(HasSubstr("Warning, this can cause some programs not to work.\n\r"), HasSubstr("Ok.\n\r")));
    EXPECT_EQ(get_mprog_global(8060), nullptr);
    EXPECT_TRUE(ida.descriptor().playing());
}

TEST_F(GlobalProgEditor, TheEntryNeedsTheGrant) {
    global(8070);
    ida.ch.pcdata->immskill = "goto";
    EXPECT_THAT(ida.types("gmpedit 8070"), HasSubstr("Sorry, you are not authorized to use gmpedit.\n\r"));
    EXPECT_TRUE(ida.descriptor().playing());
}

}  // namespace
