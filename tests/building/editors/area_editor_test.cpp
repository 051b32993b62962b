/*
 * Drives the area editor through a builder's typed lines and compares the replies with the fields
 * of the area being edited. Once "aedit" has opened an area, the descriptor remembers which record
 * is open, and later lines go to the editor until it steps to another area. The tests cover who
 * may edit, which vnum ranges and file names are accepted, and how plain fields are stored.
 * Refusals are mostly followed by a check that the old value is still there.
 */
#include <filesystem>
#include <string>

#include "base/format.h"
#include "building/editors/builder_fixture.h"
#include "platform/files.h"
#include "world/records/clan.h"
#include "world/records/descriptor.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// Members are built in the order they are declared, and the gate needs the area while Ada needs
// the gate, so keep that order. The constructor body runs last and gives the area security 9,
// above Ada's 5, which leaves her right to build resting on the builders list.
class AreaEditor : public Building {
  protected:
    AreaEditor() {
        home.security = 9;
        home.builders = "Ada";
    }
    Area& home = area("Mistwood", 100, 199);
    Room& gate = room_in(home, 100, "The mossy gate");
    Player& ada = builder("Ada", gate, 5);
    // Opens the editor on the area Ada stands in and returns her, ready for editor lines.
    Player& opened() {
        (void)ada.types("aedit");
        return ada;
    }
};

TEST_F(AreaEditor, OpensTheBuildersAreaAndShowsIt) {
    const std::string shown = ada.types("aedit");
    EXPECT_EQ(ada.descriptor().connected, get_con_state("AEdit"));
    EXPECT_THAT(shown, HasSubstr("] Name: [Mistwood]"));
    EXPECT_THAT(shown, HasSubstr("Vnums:        [100-199]"));
    EXPECT_THAT(shown, HasSubstr("Recall:       [ 3001] none"));
    EXPECT_THAT(shown, HasSubstr("Builders:     [Ada]"));
    // 4711 is not the number of an area here, so the lookup fails with its own message.
    EXPECT_THAT(ada.types("aedit 4711"), HasSubstr("No such area vnum exists.\n\r"));
}

TEST_F(AreaEditor, PlusAndMinusStepThroughTheAreaNumbers) {
    Area& east = area("Eastmarch", 300, 349);
    east.security = 9;
    opened();
    // Mistwood comes first, so there is nothing before it. Stepping forward is allowed, but Ada
    // isn't among Eastmarch's builders, so from there the same "-" is refused and the open record
    // stays put until her name is added.
    EXPECT_THAT(ada.types("-"), HasSubstr("There is no area there.\n\r"));
    EXPECT_THAT(ada.types("+"), HasSubstr("Name: [Eastmarch]"));
    EXPECT_EQ(std::get<Area*>(ada.descriptor().edit_record), &east);
    // Without the right to build here a line does no more than the plain command would.
    EXPECT_THAT(ada.types("-"), HasSubstr("AEdit:  Insufficient security to modify area.\n\r"));
    EXPECT_EQ(std::get<Area*>(ada.descriptor().edit_record), &east);
    east.builders = "Ada";
    (void)ada.types("-");
    EXPECT_EQ(std::get<Area*>(ada.descriptor().edit_record), &home);
    (void)ada.types("+1");
    // "+1" is not the step command: the open area stays Mistwood, although Eastmarch comes next.
    EXPECT_EQ(std::get<Area*>(ada.descriptor().edit_record), &home);
}

TEST_F(AreaEditor, ResetByTheEntryCommandNeedsTheRightToBuild) {
    // With her name off the list Ada has no right left here, since 5 is below the area's 9. The
    // abbreviation "res" works once her name is back.
    home.builders = "None";
    EXPECT_THAT(ada.types("aedit reset"), HasSubstr("AEdit:  Insufficient security to modify area.\n\r"));
    home.builders = "Ada";
    EXPECT_THAT(ada.types("aedit res"), HasSubstr("Area reset.\n\r"));
}

TEST_F(AreaEditor, VnumRanges) {
    Area& east = area("Eastmarch", 300, 349);
    Area& far = area("Far isles", 400, 449);
    // Together with the gate at 100, the heron at 150 fixes the span that a new range must still
    // cover.
    mob_proto(home, 150, "heron");
    struct Case {
        const char* line;
        const char* reply;
        int lvnum, uvnum;
    };
    // The rows build on each other, so each expected pair is also the starting point of the next
    // row. 100-149 would cut off the heron, and after 100-150 a lower end of 150 would cut off the
    // gate. 100-500 has neither end inside another area yet swallows two, so testing the ends
    // alone wouldn't catch it. The last row stops at 299, one short of Eastmarch.
    const Case cases[] = {
        {"vnum 120 110", "AEdit:  Upper must be larger then lower.\n\r", 100, 199},
        {"vnum 0 199", "AEdit:  vnum must be between 0 and 2147483647.\n\r", 100, 199},
        {"vnum 100 2147483647", "AEdit:  vnum must be between 0 and 2147483647.\n\r", 100, 199},
        {"vnum 100 149", "AEdit:  Range must cover this area's rooms, mobiles and objects.\n\r", 100, 199},
        {"vnum 100 360", "AEdit:  Range must include only this area.\n\r", 100, 199},  // one end of another
        {"vnum 100 500", "AEdit:  Range must include only this area.\n\r", 100, 199},  // two whole areas
        {"vnum 90 2000000", "AEdit:  Range must include only this area.\n\r", 100, 199},
        {"uvnum 310", "AEdit:  Range must include only this area.\n\r", 100, 199},
        {"lvnum 200", "AEdit:  Value must be less than the uvnum.\n\r", 100, 199},
        {"vnum x 3", "Syntax:  vnum <#lower> <#upper>\n\r", 100, 199},
        {"uvnum", "Syntax:  uvnum <#upper>\n\r", 100, 199},
        {"vnum 100 150", "Upper vnum set.\n\r", 100, 150},
        {"lvnum 150", "AEdit:  Range must cover this area's rooms, mobiles and objects.\n\r", 100, 150},
        {"lvnum 99", "Lower vnum set.\n\r", 99, 150},
        {"uvnum 299", "Upper vnum set.\n\r", 99, 299},
    };
    opened();
    for (const Case& c : cases) {
        EXPECT_THAT(ada.types(c.line), HasSubstr(c.reply)) << c.line;
        EXPECT_EQ(home.lvnum, c.lvnum) << c.line;
        EXPECT_EQ(home.uvnum, c.uvnum) << c.line;
    }
    EXPECT_EQ(east.lvnum, 300);

    (void)ada.types(format("aedit %d", far.vnum));
    // Lower and upper may be equal. This area has no rooms, mobiles or objects, so it can shrink
    // to the single vnum 420.
    EXPECT_THAT(ada.types("vnum 420 420"), HasSubstr("Upper vnum set.\n\r"));
    EXPECT_EQ(far.lvnum, 420);
    EXPECT_EQ(far.uvnum, 420);
}

TEST_F(AreaEditor, BuildersAreWholeWords) {
    ada.ch.pcdata->security = 9;  // builds here whoever the builders are
    opened();
    // "al" begins "Alice" but is not the same word, so it is added instead of removing her. Typing
    // a listed name again, in whatever case, takes it off.
    home.builders = "Alice";
    EXPECT_THAT(ada.types("builders al"), HasSubstr("Builder added.\n\r"));
    EXPECT_EQ(home.builders, "Alice Al");
    EXPECT_THAT(ada.types("builders alice"), HasSubstr("Builder removed.\n\r"));
    EXPECT_EQ(home.builders, "Al");
    (void)ada.types("builders al");
    // An empty list is written as "None", and the next name replaces that word instead of
    // following it.
    EXPECT_EQ(home.builders, "None");
    (void)ada.types("builders sall");
    EXPECT_EQ(home.builders, "Sall");
    (void)ada.types("builders s");
    // The same rule at the other end of a name: "s" starts "Sall" and still counts as a new
    // builder.
    EXPECT_EQ(home.builders, "Sall S");
    (void)ada.types("builders sall");
    (void)ada.types("builders s");
    EXPECT_EQ(home.builders, "None");
    EXPECT_THAT(ada.types("builders"), HasSubstr("Syntax:  builder All       -allows everyone\n\r"));
}

TEST_F(AreaEditor, SecurityReachesOneAboveTheBuilders) {
    opened();
    // Ada's own security is 5, so 6 is the most she can set, and 7 is refused even though the area
    // began at 9.
    EXPECT_THAT(ada.types("security 6"), HasSubstr("Security set.\n\r"));
    EXPECT_EQ(home.security, 6);
    EXPECT_THAT(ada.types("security 7"), HasSubstr("Security is 0-6.\n\r"));
    EXPECT_THAT(ada.types("security -1"), HasSubstr("Security is 0-6.\n\r"));
    EXPECT_THAT(ada.types("security x"), HasSubstr("Syntax:  security <#level>\n\r"));
    EXPECT_EQ(home.security, 6);
}

TEST_F(AreaEditor, PlainFields) {
    opened();
    (void)ada.types("temp 300");
    // Temperature is pulled back to the nearest limit, 250 or -250, whereas an age under 3 is
    // refused.
    EXPECT_EQ(home.temp, 250);
    (void)ada.types("temp -300");
    EXPECT_EQ(home.temp, -250);
    EXPECT_THAT(ada.types("age 2"), HasSubstr("Note: age must be at least 3 minutes.\n\r"));
    (void)ada.types("age 3");
    EXPECT_EQ(home.age, 3);
    EXPECT_THAT(ada.types("repop the birds wake"), HasSubstr("AEdit:  Area Repop message set.\n\r"));
    // The first letter is raised, and a colour reset and line end are added.
    EXPECT_EQ(home.repop, "The birds wake&n\n\r");
    EXPECT_THAT(ada.types("recall 4711"), HasSubstr("AEdit:  Room vnum does not exist.\n\r"));
    (void)ada.types("recall 100");
    // Recall must name a room that exists; 100 is the gate.
    EXPECT_EQ(home.recall, 100);
    // Editing also marks the area as changed.
    EXPECT_TRUE(home.flags.has(AREA_CHANGED));
}

TEST_F(AreaEditor, FlagWordsNeedTheirOwnLine) {
    opened();
    (void)ada.types("say it is hidden now");
    // A flag word in the middle of another command's text must not toggle anything.
    EXPECT_FALSE(home.flags.has(AREA_HIDDEN));
    EXPECT_THAT(ada.types("hidden"), HasSubstr("Flag toggled.\n\r"));
    EXPECT_TRUE(home.flags.has(AREA_HIDDEN));
    EXPECT_TRUE(home.flags.has(AREA_CHANGED));
}

TEST_F(AreaEditor, FileNamesBelongToOneAreaOnly) {
    area("Eastmarch", 300, 349).file_name = "east.are";
    ASSERT_TRUE(platform::make_directories("area"));
    ASSERT_TRUE(platform::replace_file("area/Old.are", "#AREA\n"));
    opened();
    // Clashes ignore case and come from two places: the file name of another area, and a file
    // already on disk, here Old.are.
    EXPECT_THAT(ada.types("filename EAST"), HasSubstr("Sorry, that file cannot exist.\n\r"));
    EXPECT_THAT(ada.types("filename old"), HasSubstr("Sorry, that file cannot exist.\n\r"));
    // Nine characters with the blank, so the length is what gets reported, not the invalid
    // character.
    EXPECT_THAT(ada.types("filename mist wood"), HasSubstr("No more than eight characters allowed.\n\r"));
    EXPECT_THAT(ada.types("filename mist-1"), HasSubstr("Only letters and numbers are valid.\n\r"));
    const SharedString before = home.file_name;

    // A budget of 0 makes writing fail. The area must then keep its old file name, or it would
    // point at a file that was never made. The limit has to be lifted again before the successful
    // attempt below.
    platform::set_write_budget(0);
    EXPECT_THAT(ada.types("filename mist"), HasSubstr("Sorry, that file cannot exist.\n\r"));
    platform::set_write_budget(-1);
    EXPECT_EQ(home.file_name, before);

    EXPECT_THAT(ada.types("filename mist"), HasSubstr("Filename set.\n\r"));
    EXPECT_EQ(home.file_name, "mist.are");
    EXPECT_TRUE(std::filesystem::exists("area/mist.are"));
    EXPECT_FALSE(std::filesystem::exists("mist.are"));
}

TEST_F(AreaEditor, CountListsRunsOfVnums) {
    // With the gate at 100 the used rooms are 100, 101, 102 and 105, printed as 100-102 and 105.
    // The unused list is the exact complement within 100-199.
    for (int vnum : {101, 102, 105}) room_in(home, vnum);
    opened();
    const std::string used = ada.types("count");
    EXPECT_THAT(used, HasSubstr("Vnums used so far in this area from [100-199]"));
    EXPECT_THAT(used, HasSubstr("Rooms:\n\r    100-102, 105\n\rMobiles:"));
    const std::string unused = ada.types("count unused");
    EXPECT_THAT(unused, HasSubstr("Rooms:\n\r    103-104, 106-199\n\rMobiles:\n\r    100-199\n\r"));

    // A range up to the top of the vnums is listed by its records, not walked.
    home.uvnum = 2147483646;
    EXPECT_THAT(ada.types("count u"), HasSubstr("106-2147483646"));
}

TEST_F(AreaEditor, CreateNeedsSecurityFive) {
    // One below the limit; the next step tries 5 itself.
    ada.ch.pcdata->security = 4;
    EXPECT_THAT(ada.types("aedit create"), HasSubstr("You aren't authorised to create areas.\n\r"));
    ada.ch.pcdata->security = 5;
    // The size is kept so that exactly one new area can be asserted before back() is trusted to be
    // it.
    const std::size_t before = area_list.size();
    const std::string reply = ada.types("aedit create");
    EXPECT_THAT(reply, HasSubstr("Area Created.\n\r"));
    ASSERT_EQ(area_list.size(), before + 1);
    Area& made = *area_list.back();
    EXPECT_EQ(std::get<Area*>(ada.descriptor().edit_record), &made);
    EXPECT_TRUE(made.flags.has(AREA_ADDED));
    EXPECT_TRUE(made.flags.has(AREA_CHANGED));
    EXPECT_EQ(made.tokenroom, -1);
    // The new area gets a higher number than the existing one and a file name of its own, so
    // saving it can't overwrite Mistwood.
    EXPECT_GT(made.vnum, home.vnum);
    EXPECT_NE(made.file_name, home.file_name);
}

TEST_F(AreaEditor, OrderNoneAlwaysFreesTheArea) {
    Clan& order = *new_clan();
    order.type = CLANTYPE_ORDER;
    home.order = &order;
    home.tokenroom = 4711;
    ada.ch.trust = 900;
    opened();
    EXPECT_THAT(ada.types("order none"), HasSubstr("Ok.\n\r"));
    EXPECT_EQ(home.order, nullptr);
    // Freeing the area drops its token room along with the order; -1 means there is none.
    EXPECT_EQ(home.tokenroom, -1);
    // 899 is one below the trust that just worked, so the refusal rests on trust alone.
    ada.ch.trust = 899;
    EXPECT_THAT(ada.types("order none"), HasSubstr("You aren't allowed to do this.\n\r"));
}

}  // namespace
