/*
 * Drives the editor frame with a toy editor over rooms, whose callbacks write what they receive
 * into one shared log. A typed line may be an empty line, a navigation sign, a flag word, a
 * command row or something for the ordinary interpreter, and the log shows which path it took.
 * Other tests check when an area is marked as changed, who counts as a builder, how areas are
 * found by number and vnum range, and what the prompt says of the open record. The log outlives a
 * single test, so the fixture empties it before each one.
 */
#include "building/editors/editor_frame.h"

#include <string>
#include <vector>

#include "building/editors/builder_fixture.h"
#include "world/output/send.h"
#include "world/output/string_editor.h"
#include "world/records/area.h"
#include "world/records/char.h"
#include "world/records/descriptor.h"
#include "world/records/help.h"
#include "world/records/room.h"
#include "world/records/world.h"
#include "world/rules/placement.h"

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// A small editor over rooms, standing in for a real one: it records what the
// frame handed to its rows, shows, navigates and flag words.
std::vector<std::string> calls;

// Returning true tells the frame that the record changed, and the area is then marked; row_ask
// returns false to stand for a command that only looks.
bool row_apply(Char&, std::string_view argument) {
    calls.push_back("apply:" + std::string(argument));
    return true;
}
// Opens the room's description in the string editor.
bool row_write(Char& ch, std::string_view) {
    // The string editor works on the description in place: the descriptor's edit_text points at
    // this very string until the text ends.
    string_edit(ch, ch.in_room->description);
    return true;
}
// Puts the builder, and so the edited room, in the other room.
Room* elsewhere = nullptr;
// The area before the command and the area after it differ, so the frame has two to mark.
// `elsewhere` must be set before this row runs.
bool row_move(Char& ch, std::string_view) {
    char_from_room(ch);
    char_to_room(ch, *elsewhere);
    return true;
}
bool row_ask(Char&, std::string_view argument) {
    calls.push_back("ask:" + std::string(argument));
    return false;
}
void show(Char& ch, std::string_view argument) {
    calls.push_back("show:" + std::string(argument));
    send_to_char("Shown.\n\r", ch);
}
// Follows the room the builder stands in, not the record that was opened, so the answer changes
// once row_move has run.
Area* room_area(Char& ch) { return ch.in_room ? ch.in_room->area : nullptr; }
// Offsets of 10 and more lead nowhere, while negative ones always succeed: -12 moves and 20 does
// not.
Navigation navigate(Char&, int offset) {
    calls.push_back("nav:" + std::to_string(offset));
    return offset < 10 ? Navigation::moved : Navigation::nowhere;
}
// Returning false passes the line on, so "say it is dark" still reaches the interpreter.
bool flag_words(Char& ch, std::string_view line) {
    if (!names_flag_word(room_flags, line)) return false;
    calls.push_back("flags:" + std::string(line));
    send_to_char("Room flag toggled.\n\r", ch);
    return true;
}

// Order matters, since the first row that the typed word begins is the one taken. "a" finds
// "apply" before "ask", and "del" finds "delet" before "delete", so a shortened word cannot
// delete. The row with the empty name ends the table.
constexpr EditorRow rows[] = {
    {"apply", row_apply},        {"delet", row_ask},   {"delete", row_apply}, {"ask", row_ask},
    {"commands", show_commands}, {"write", row_write}, {"move", row_move},    {"", nullptr},
};

// With unsecured_interpret set, a line refused for lack of security is still handed to the
// ordinary interpreter.
const EditorKind toy{
    .state = "REdit",
    .commands = rows,
    .show = show,
    .area = room_area,
    .refusal = "Toy:  Insufficient security.\n\r",
    .navigate = navigate,
    .nowhere = "Nothing there.\n\r",
    .unsecured_interpret = true,
    .flag_words = flag_words,
};

// The same toy, navigating as the area editor does and without flag words.
const EditorKind toy_by_area = [] {
    // `toy` is defined earlier in the same file, so it is already initialised when this copy is
    // taken.
    EditorKind kind = toy;
    kind.state = "AEdit";
    kind.navigate_by_area = true;
    kind.flag_words = nullptr;
    return kind;
}();

// The builder starts each test inside the toy editor, with the hall open and a security equal to
// the area's 5, which is just enough; 4 is refused.
class EditorFrame : public Building {
  protected:
    EditorFrame() {
        calls.clear();
        area.vnum = 7;
        area.security = 5;
        builder.ch.pcdata->security = 5;
        // Opening shows the record, which adds to the log and sends text. Both are thrown away
        // below, so a test sees only what its own lines cause.
        open_editor(builder.ch, &hall, toy);
        pulse();
        (void)builder.received();
        calls.clear();
    }
    // Hands the text straight to the frame with the kind the caller picked, whereas types() sends
    // it through the connection, as the string editor needs.
    std::string line(Player& who, std::string_view text, const EditorKind& kind = toy) {
        run_editor(who.descriptor(), text, kind);
        pulse();
        return who.received();
    }

    Area& area = Building::area("The Test Vale", 3000, 3099);
    Room& hall = room_in(area, 3001, "The Great Hall");
    Player& builder = player("Bria", hall);
};

// The open record is looked up by type: asking for an Area while a Room is open gives null, and so
// does asking for the Room once the editor is done.
TEST_F(EditorFrame, OpeningEntersTheStateAndShowsTheRecord) {
    Player& ona = player("Ona", hall);
    open_editor(ona.ch, &hall, toy);
    EXPECT_EQ(calls, std::vector<std::string>{"show:"});
    EXPECT_STREQ(ona.descriptor().connected->name, "REdit");
    EXPECT_EQ(edited<Room>(ona.ch), &hall);
    EXPECT_EQ(edited<Area>(ona.ch), nullptr);

    EXPECT_FALSE(edit_done(ona.ch));
    EXPECT_TRUE(ona.descriptor().playing());
    EXPECT_EQ(edited<Room>(ona.ch), nullptr);
}

// "DEL now" begins "delet" with case ignored, so row_ask gets "now". "delete" is too long for that
// row and goes to the next. Only the first word is cut off, leaving "x y" whole.
TEST_F(EditorFrame, AWordGoesToTheFirstRowItBegins) {
    (void)line(builder, "DEL now");
    (void)line(builder, "delete confirm");
    (void)line(builder, "a x y");
    EXPECT_EQ(calls, (std::vector<std::string>{"ask:now", "apply:confirm", "apply:x y"}));
    EXPECT_TRUE(area.flags.has(AREA_CHANGED));
}

TEST_F(EditorFrame, ChangesMarkEveryAreaTheyTouch) {
    Area& far = *new_area();
    area_list.push_back(far);
    Room& annex = room(3500, "The Annex");
    annex.area = &far;
    elsewhere = &annex;
    (void)line(builder, "move");
    EXPECT_TRUE(area.flags.has(AREA_CHANGED));
    EXPECT_TRUE(far.flags.has(AREA_CHANGED));

    // A text written after the area was saved is marked again as its editor ends.
    (void)line(builder, "write");
    EXPECT_EQ(builder.descriptor().edit_text, &annex.description);
    // Clearing the flag stands for a save made while the text is still open. A typed line does not
    // set it again; the closing "@" does.
    far.flags.clear(AREA_CHANGED);
    (void)builder.types("A long low room.");
    EXPECT_FALSE(far.flags.has(AREA_CHANGED));
    (void)builder.types("@");
    EXPECT_EQ(builder.descriptor().edit_text, nullptr);
    EXPECT_TRUE(far.flags.has(AREA_CHANGED));
    // The mark owed to the finished text is given once: a later command that changes nothing must
    // not repeat it.
    far.flags.clear(AREA_CHANGED);
    (void)line(builder, "ask");
    EXPECT_FALSE(far.flags.has(AREA_CHANGED));

    // A connection lost in the middle of a text keeps what was written, and saves it.
    (void)line(builder, "write");
    far.flags.clear(AREA_CHANGED);
    (void)builder.types("Half a line.");
    builder.hang_up();
    pulse();
    EXPECT_TRUE(far.flags.has(AREA_CHANGED));
}

TEST_F(EditorFrame, OnlyAChangingRowMarksTheArea) {
    (void)line(builder, "ask");
    EXPECT_FALSE(area.flags.has(AREA_CHANGED));
}

// "done" is in no row of the table; the frame handles it itself, ignoring case, and leaves without
// another display.
TEST_F(EditorFrame, EmptyLineShowsAndDoneLeaves) {
    EXPECT_THAT(line(builder, ""), HasSubstr("Shown.\n\r"));
    (void)line(builder, "DONE");
    EXPECT_TRUE(builder.descriptor().playing());
    EXPECT_EQ(calls, std::vector<std::string>{"show:"});
}

TEST_F(EditorFrame, FlagWordsNeedTheirWordFirst) {
    EXPECT_THAT(line(builder, "dark indoors"), HasSubstr("Room flag toggled.\n\r"));
    EXPECT_TRUE(area.flags.has(AREA_CHANGED));
    Player& ear = player("Ear", hall);
    (void)line(builder, "say it is dark");
    EXPECT_EQ(calls, std::vector<std::string>{"flags:dark indoors"});
    EXPECT_THAT(ear.received(), HasSubstr("it is dark"));
}

TEST_F(EditorFrame, NavigationTakesSignsAndSignedNumbers) {
    struct Case {
        const char* typed;
        const char* call;
    };
    for (const Case& c :
         {Case{"+", "nav:1"}, Case{"-", "nav:-1"}, Case{"+5", "nav:5"}, Case{"-12", "nav:-12"}}) {
        calls.clear();
        (void)line(builder, c.typed);
        // front() and back() need at least one entry, so an empty log stops the test here.
        ASSERT_FALSE(calls.empty()) << c.typed;
        EXPECT_EQ(calls.front(), c.call) << c.typed;
        EXPECT_EQ(calls.back(), "show:") << c.typed;
    }
    calls.clear();
    // A move that leads nowhere sends the editor's own message and skips the display, so the log
    // holds just the one call.
    EXPECT_THAT(line(builder, "+20"), HasSubstr("Nothing there.\n\r"));
    EXPECT_EQ(calls, std::vector<std::string>{"nav:20"});
    calls.clear();
    (void)line(builder, "+x");
    EXPECT_TRUE(calls.empty());
}

// "+5" adds nothing to the log here: an editor that navigates by area accepts the sign alone.
TEST_F(EditorFrame, AreaNavigationTakesBareSignsOnly) {
    open_editor(builder.ch, &area, toy_by_area);
    calls.clear();
    (void)line(builder, "+", toy_by_area);
    (void)line(builder, "+5", toy_by_area);
    EXPECT_EQ(calls, (std::vector<std::string>{"nav:1", "show:"}));
}

// Lack of security blocks rows and flag words, but not the display or, for this toy, navigation:
// "+2" logs a move and a show, the empty line a second show. "say apply now" is both refused and
// spoken aloud. An editor that navigates by area does not even move.
TEST_F(EditorFrame, WithoutSecurityEveryLineIsRefusedAndInterpreted) {
    builder.ch.pcdata->security = 4;
    Player& ear = player("Ear", hall);
    const std::string reply = line(builder, "apply now");
    EXPECT_THAT(reply, HasSubstr("Toy:  Insufficient security.\n\r"));
    EXPECT_THAT(line(builder, "say apply now"), HasSubstr("Toy:  Insufficient security.\n\r"));
    EXPECT_THAT(ear.received(), HasSubstr("apply now"));
    (void)line(builder, "dark");
    (void)line(builder, "+2");
    EXPECT_THAT(line(builder, ""), AllOf(HasSubstr("Toy:  Insufficient security.\n\r"), HasSubstr("Shown.")));
    EXPECT_EQ(calls, (std::vector<std::string>{"nav:2", "show:", "show:"}));
    EXPECT_FALSE(area.flags.has(AREA_CHANGED));

    open_editor(builder.ch, &area, toy_by_area);
    calls.clear();
    (void)line(builder, "+", toy_by_area);
    EXPECT_TRUE(calls.empty());
}

// Even "done" is refused, so a frozen builder stays in the editor.
TEST_F(EditorFrame, AFrozenBuilderGetsNothingDone) {
    builder.ch.act.set(PLR_FROZEN);
    EXPECT_THAT(line(builder, "apply now"),
                AllOf(HasSubstr("You're totally frozen!\n\r"), Not(HasSubstr("Huh"))));
    (void)line(builder, "done");
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(builder.descriptor().playing());
}

// Names are padded to 15 characters, five to a row. Once the editor is left there is no running
// table, and nothing of it is listed.
TEST_F(EditorFrame, CommandsListsTheRunningTableInColumns) {
    EXPECT_THAT(line(builder, "commands"),
                HasSubstr("apply          delet          delete         ask            commands       \n\r"));
    edit_done(builder.ch);
    EXPECT_FALSE(show_commands(builder.ch, ""));
    pulse();
    EXPECT_THAT(builder.received(), Not(HasSubstr("apply")));
}

// Security must reach the area's 5, or the name must stand in the list as a whole word in any
// case: "cato" matches Cato, "Catoni" does not. "all" admits everyone.
TEST_F(EditorFrame, IsBuilderBySecurityOrByName) {
    Player& cato = player("Cato", hall);
    struct Case {
        const char* builders;
        int security;
        bool expected;
    };
    for (const Case& c : {
             Case{"None", 5, true},
             Case{"None", 4, false},
             Case{"Ada cato", 0, true},
             Case{"Ada Catoni", 0, false},
             Case{"all", 0, true},
             Case{"Ada ALL", 0, true},
         }) {
        area.builders = c.builders;
        cato.ch.pcdata->security = c.security;
        EXPECT_EQ(is_builder(cato.ch, &area), c.expected) << c.builders << " " << c.security;
    }
    EXPECT_FALSE(is_builder(cato.ch, nullptr));

    // "None" marks an empty list, so a player of that name must gain nothing from it, however it
    // is spelt.
    Player& none = player("None", hall);
    area.builders = "None";
    EXPECT_FALSE(is_builder(none.ch, &area));
    area.builders = "none";
    EXPECT_FALSE(is_builder(none.ch, &area));

    cato.ch.pcdata->security = 9;
    Descriptor* d = cato.ch.desc;
    // Without a connection even a security of 9 is not enough. The link is put back afterwards.
    cato.ch.desc = nullptr;
    EXPECT_FALSE(is_builder(cato.ch, &area));
    cato.ch.desc = d;
}

TEST_F(EditorFrame, AreaLookupsByNumberAndVnum) {
    Area& second = *new_area();
    second.vnum = 8;
    second.lvnum = 3100;
    second.uvnum = 3199;
    area_list.push_back(second);
    EXPECT_EQ(get_area_data(8), &second);
    EXPECT_EQ(get_area_data(9), nullptr);
    EXPECT_EQ(get_vnum_area(3099), &area);
    EXPECT_EQ(get_vnum_area(3100), &second);
    EXPECT_EQ(get_vnum_area(3200), nullptr);

    // The cases below fit one rule: a range may meet at most one existing area. 3250 to 3400 meets
    // only 3300 to 3310 and is free; 3050 to 3150 meets two and is not.
    Area& inner = *new_area();
    inner.lvnum = 3300;
    inner.uvnum = 3310;
    area_list.push_back(inner);
    EXPECT_TRUE(area_range_free(3000, 3050));   // this area only
    EXPECT_TRUE(area_range_free(3200, 3299));   // nobody's
    EXPECT_FALSE(area_range_free(3050, 3150));  // reaches into the next
    EXPECT_FALSE(area_range_free(3000, 3199));  // both ends of the next
    EXPECT_FALSE(area_range_free(3090, 3400));  // swallows two whole besides this one
    EXPECT_TRUE(area_range_free(3250, 3400));   // swallows one, and meets nothing else
    EXPECT_FALSE(area_range_free(3050, 3305));  // this one, the next, and into the third
}

TEST_F(EditorFrame, EditingAreaFollowsTheOpenRecord) {
    Area& other = *new_area();
    area_list.push_back(other);
    Help& help = *new_help();
    help.area = &other;
    builder.descriptor().edit_record = &help;
    EXPECT_EQ(get_editing_area(builder.ch), &other);
    builder.descriptor().edit_record = &other;
    EXPECT_EQ(get_editing_area(builder.ch), &other);
    builder.descriptor().edit_record = &hall;
    EXPECT_EQ(get_editing_area(builder.ch), &area);
    // With no record open, the area is that of the room the builder stands in.
    builder.descriptor().edit_record = std::monostate{};
    EXPECT_EQ(get_editing_area(builder.ch), &area);
    free_help(&help);
}

// A room's name is cut to its first word, while an area's is given whole. The typed null pointers
// still say which kind of record is open, so a missing help and a missing pose give different
// texts. Outside an editor both texts are a single space.
TEST_F(EditorFrame, PromptTextsOfTheOpenRecord) {
    EXPECT_EQ(olc_ed_vnum(builder.ch), "3001");
    EXPECT_EQ(olc_ed_name(builder.ch), "The");
    builder.descriptor().edit_record = &area;
    EXPECT_EQ(olc_ed_vnum(builder.ch), "7");
    EXPECT_EQ(olc_ed_name(builder.ch), "The Test Vale");
    builder.descriptor().edit_record = static_cast<Help*>(nullptr);
    EXPECT_EQ(olc_ed_vnum(builder.ch), "<none>");
    EXPECT_EQ(olc_ed_name(builder.ch), "");
    builder.descriptor().edit_record = static_cast<Pose*>(nullptr);
    EXPECT_EQ(olc_ed_vnum(builder.ch), "--");
    EXPECT_EQ(olc_ed_name(builder.ch), "<some pose>");
    edit_done(builder.ch);
    EXPECT_EQ(olc_ed_vnum(builder.ch), " ");
    EXPECT_EQ(olc_ed_name(builder.ch), " ");
}

}  // namespace
