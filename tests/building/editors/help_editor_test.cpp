/*
 * Exercises the help editor from the player's side: opening helps by keyword, creating, changing,
 * listing and deleting them, and the greeting shown to a new connection. Helps are either planted
 * by help() or made with hedit create, then checked through the reply, the open record and
 * help_list. Two permissions run through the tests, the right to build in the area of the player's
 * own room and the right to build in the area that holds the help. A help's level set against the
 * reader's trust decides whether it is seen at all.
 */
#include "building/editors/help_editor.h"

#include <fstream>

#include "building/editors/builder_fixture.h"
#include "world/records/help.h"
#include "world/storage/record_schema.h"
#include "world/storage/schema.h"

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

class HelpEditor : public EditorTest {
  protected:
    // A null where makes a help that belongs to no area, which the editor reports as area -1, No
    // Area.
    Help& help(std::string_view keywords, int level, Area* where, std::string_view text = "") {
        Help& made = *new_help();
        made.name = keywords;
        made.level = level;
        made.area = where;
        made.text = text;
        return made;
    }
    // std::get throws when the record held is of another type, so call this while a help is open.
    Help* open_help() { return std::get<Help*>(ida.descriptor().edit_record); }
};

TEST_F(HelpEditor, CreateMakesAnUpperCaseHelpInTheRoomsAreaAndShowsIt) {
    // The first word is the level and the whole rest becomes the keywords, stored in upper case.
    const std::string reply = ida.types("hedit create 5 sea lore");
    EXPECT_THAT(reply, AllOf(HasSubstr("HEdit:  New help created.\n\r"), HasSubstr("Keyword(s): [SEA LORE]"),
                             HasSubstr("Area:       [   1] Test Vale"), HasSubstr("Level:      [   5]")));
    EXPECT_EQ(state(), "HEdit");
    ASSERT_NE(open_help(), nullptr);
    EXPECT_EQ(open_help()->area, &area);
    // A new help goes to the front of the list, ahead of those already there.
    EXPECT_EQ(&*help_list.begin(), open_help());
    EXPECT_TRUE(area.flags.has(AREA_CHANGED));

    for (const char* bad : {"create", "create five lore", "create 5"})
        EXPECT_THAT(ida.types(bad), HasSubstr("Syntax:  create <#level> <keyword(s)>\n\r")) << bad;

    Area& far = make_area(7, "Far Isles", 700, 799);
    help("ISLES", 0, &far);
    (void)ida.types("done");
    (void)ida.types("hedit isles");
    // The open help belongs to Far Isles while Ida stands in Test Vale. Clearing the flags first
    // shows that the new help, and the change mark, go to the area of her room and not to that of
    // the help she was editing.
    area.flags.clear_all();
    (void)ida.types("create 1 tide");
    EXPECT_EQ(open_help()->area, &area);
    EXPECT_TRUE(area.flags.has(AREA_CHANGED)) << "the area that holds the new help";
}

TEST_F(HelpEditor, TheCountPicksAmongTheMatchesTheTrustMayRead) {
    help("FOO", 0, &area, "first");
    help("FOO", 1001, &area, "hidden");
    help("FOO BAR", -5, &area, "second");
    // The level 1001 help is above the reader's trust and is passed over in the count, so FOO is 1
    // and FOO BAR is 2. That leaves nothing for 3.foo.
    EXPECT_THAT(ida.types("hedit 2.foo"), HasSubstr("second"));
    (void)ida.types("done");
    EXPECT_THAT(ida.types("hedit 3.foo"), HasSubstr("HEdit: There is no help to edit.\n\r"));
    EXPECT_EQ(state(), "");
}

TEST_F(HelpEditor, AHelpOfAnotherAreaIsRefusedWithThatAreasName) {
    Area& far = make_area(7, "Far Isles", 700, 799);
    far.builders = "None";
    help("ISLES", 0, &far);
    help("LOST", 0, nullptr);
    EXPECT_THAT(ida.types("hedit isles"),
                AllOf(HasSubstr("That help is in an area you can't edit.\n\r"),
                      HasSubstr("You need to be able to edit the area: [   7] Far Isles")));
    EXPECT_THAT(ida.types("hedit lost"), HasSubstr("You need to be able to edit the area: [  -1] No Area"));
    EXPECT_EQ(state(), "");

    area.builders = "None";
    // With her own area closed to her as well, the refusal is about where she stands and no longer
    // names the area of the help.
    EXPECT_THAT(ida.types("hedit isles"), HasSubstr("You can't edit helps here.\n\r"));
}

TEST_F(HelpEditor, TheGreetingIsTheFirstHelpAsTheBootReadIt) {
    std::ofstream("greet.are")
        << "Help { Level -1; Name \"GREETING\"; Text \".Welcome to the willows. Name? \"; };\n"
           "Help { Name \"WILLOW\"; Text \"A tree.\"; };\neof\n";
    // The helps in the text name no area, and hedit must later find GREETING in one that Ida may
    // edit. area_last is pointed at hers before the load.
    area_last = &area;
    ASSERT_EQ(open_file_reading("greet.are", stored_types()), FileLoad::loaded);
    EXPECT_THAT(connect().received(), HasSubstr("Welcome to the willows. Name? "));

    (void)ida.types("hedit greeting");
    EXPECT_THAT(ida.types("delete confirm"), HasSubstr("Ok."));
    ASSERT_EQ(help_list.front()->name, "WILLOW");
    // WILLOW now heads the list, yet a new connection still gets the welcome. The greeting is
    // therefore kept from the load and not taken from the front of the list at each connection.
    const std::string greeted = connect().received();
    EXPECT_THAT(greeted, HasSubstr("Welcome to the willows. Name? "));
    EXPECT_THAT(greeted, Not(HasSubstr(".Welcome")));
}

TEST_F(HelpEditor, ShowLeavesOutALeadingDot) {
    help("MOTTO", 0, &area, ".  Welcome, traveller.\n\r");
    // Just the dot is dropped; the two blanks after it stay.
    EXPECT_THAT(ida.types("hedit motto"),
                AllOf(HasSubstr("Text:\n\r  Welcome, traveller."), Not(HasSubstr(".  W"))));
}

TEST_F(HelpEditor, FieldsChangeAndRefuseMalformedLines) {
    Area& far = make_area(7, "Far Isles", 700, 799);
    Area& closed = make_area(8, "Closed Keep", 800, 899);
    closed.builders = "None";
    (void)ida.types("hedit create 0 draft");
    Help& h = *open_help();
    const struct {
        const char* line;
        const char* reply;
    } cases[] = {
        {"keywords old road", "Keyword(s) set.\n\r"},
        {"name", "Syntax:  keyword <$keywords>\n\r"},
        {"tr 300", "Trust level set.\n\r"},
        {"level high", "Syntax:  trust <#level>\n\r"},
        {"harea x", "Syntax:  harea <#areavnum>\n\r"},
        {"harea 99", "No area there.\n\r"},
        {"harea 8", "You are not a builder for this area.\n\r"},
        {"harea 7", "HEdit:  Help area set.\n\r"},
        {"text now", "Syntax:  text    - line edit\n\r"},
    };
    // The rows run in order on one help, so a refusal must leave the earlier value standing:
    // "level high" keeps the 300, and "harea 8" does not stop "harea 7" from working.
    for (const auto& c : cases) EXPECT_THAT(ida.types(c.line), HasSubstr(c.reply)) << c.line;
    EXPECT_EQ(h.name.view(), "OLD ROAD");
    EXPECT_EQ(h.level, 300);
    EXPECT_EQ(h.area, &far);
    EXPECT_TRUE(far.flags.has(AREA_CHANGED));

    (void)ida.types("text");
    (void)ida.types("A long road.");
    (void)ida.types("@");
    // The lone @ ended the text entry and is not part of the text; the typed line was given its
    // line end.
    EXPECT_EQ(h.text.view(), "A long road.\n\r");
}

TEST_F(HelpEditor, HlistShowsTheEditedHelpsAreaWithinTrustOrAll) {
    Area& far = make_area(7, "Far Isles", 700, 799);
    help("HERE", 0, &area);
    help("SECRET", 1001, &area);
    help("THERE", 0, &far);
    (void)ida.types("hedit here");
    EXPECT_THAT(ida.types("hlist"),
                AllOf(HasSubstr(">HERE\n\r"), Not(HasSubstr("SECRET")), Not(HasSubstr("THERE"))));
    EXPECT_THAT(ida.types("hlist ALL"), AllOf(HasSubstr(">HERE\n\r"), HasSubstr(">THERE\n\r")));
    // ALL has to be the whole argument. With more words after it, the list stays with the area of
    // the open help.
    EXPECT_THAT(ida.types("hlist all of them"), Not(HasSubstr("THERE")));
}

}  // namespace
