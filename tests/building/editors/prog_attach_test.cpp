/*
 * Calls the functions that add, delete, edit and show mudprogs directly on one room's list, then
 * compares the return value, the text the builder receives and the list that results. Since no
 * command is typed, the fixture itself puts the builder into the room editor state with the room
 * as the edited record. Replies are read through flush, which runs a pulse first. An add of
 * ordinary code or an edit of a body leaves the descriptor pointing at the program's text, and
 * end_editing clears that pointer before the next step.
 */
#include "building/editors/prog_attach.h"

#include <string>
#include <vector>

#include "building/editors/builder_fixture.h"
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

// The event types offered for a room here; a refusal lists them in this order, and PROG_DEATH is
// left out so that it can be refused.
constexpr ProgType room_types[] = {PROG_ACT, PROG_SPEECH, PROG_RAND};

class ProgAttach : public Building {
  protected:
    // The area, the lab and the builder are declared further down but have initialisers of their
    // own, so they exist by the time this body runs.
    ProgAttach() {
        // The refusal test lowers this to 5, which is no longer enough.
        builder.ch.pcdata->security = 6;
        builder.descriptor().connected = get_con_state("REdit");
        builder.descriptor().edit_record = &lab;
    }
    // Appends a program straight to the lab's list without going through olc_mpadd, so no text is
    // opened and numbers follow the order of the calls.
    MudProg& prog(ProgType type, std::string_view args, std::string_view text = "say hi") {
        MudProg& made = *new_mprog();
        made.type = type;
        made.args = args;
        made.comlist = text;
        lab.mudprogs.push_back(made);
        return made;
    }
    // Registers a global program in the edited area. The flags say which kinds of record may use
    // it; the fixed argument "hello" is what the listing test looks for.
    GProg& global(int vnum, Flags<MorFlag> allowed, ProgType type) {
        GProg& made = *new_mprog_global();
        made.vnum = vnum;
        made.area = &area;
        made.allowed = allowed;
        made.type = type;
        made.args = "hello";
        link_mprog_global(made);
        return made;
    }
    // Checks the return value, which is the event type on success and -1 on refusal, and hands
    // back the reply for the caller to match.
    std::string add(std::string_view argument, int expected) {
        EXPECT_EQ(olc_mpadd(builder.ch, lab.mudprogs, argument, room_types), expected) << argument;
        return flush();
    }
    std::string flush() {
        pulse();
        return builder.received();
    }
    // Names each program by its arguments, so that one comparison covers both which programs are
    // left and their order.
    std::vector<std::string> args_in_order() const {
        std::vector<std::string> all;
        for (const MudProg& p : lab.mudprogs) all.emplace_back(p.args);
        return all;
    }
    // Stands in for finishing the text by hand: the pointer is dropped and the text itself stays
    // as it is.
    void end_editing() { builder.descriptor().edit_text = nullptr; }

    // The order of these three matters, because members are initialised as declared: the lab needs
    // the area and the builder needs the lab.
    Area& area = Building::area("The Laboratory", 6000, 6099);
    Room& lab = room_in(area, 6000, "The Lab");
    Player& builder = player("Bria", lab);
};

TEST_F(ProgAttach, AddInsertsAtItsNumberAndOpensTheText) {
    (void)add("0 speech_prog hello there", PROG_SPEECH);
    MudProg* first = lab.mudprogs.front();
    // The descriptor points at the string inside the list entry itself, so what is typed goes
    // straight into the program.
    EXPECT_EQ(builder.descriptor().edit_text, &first->comlist);
    EXPECT_EQ(first->type, PROG_SPEECH);
    end_editing();
    (void)add("0 act_prog waves", PROG_ACT);
    end_editing();
    (void)add("1 rand_prog 20", PROG_RAND);
    end_editing();
    (void)add("5 speech_prog bye", PROG_SPEECH);
    end_editing();
    // Number 0 puts "waves" before "hello there", number 1 puts "20" between them, and 5 lies past
    // the three entries, so "bye" goes to the end.
    EXPECT_EQ(args_in_order(), (std::vector<std::string>{"waves", "20", "hello there", "bye"}));
}

TEST_F(ProgAttach, AddRefusals) {
    struct Case {
        const char* argument;
        const char* reply;
    };
    // The cases go from missing or malformed words to an unknown event, a global without a usable
    // vnum, and a real event that room_types does not hold.
    for (
        const Case& c : {
            Case{"", "Syntax:\tmpadd <#num> <event> <args>.\n\r"},
            Case{"x speech_prog hi", "Syntax:\tmpadd <#num> <event> <args>.\n\r"},
            Case{"0 speech_prog", "Syntax:\tmpadd <#num> <event> <args>.\n\r"},
            Case{"0 talk_prog hi", "Edit: invalid mudprog event '? MPROG'\n\r"},
            Case{"0 global_prog abc", "For a global prog, please specify a vnum.\n\r"},
            Case{"0 global_prog 77", "That global prog doesn't exist.\n\r"},
            Case{
                "0 death_prog 100",
                "Edit: that MudProg is used in a different context.\n\rYou can use: act_prog speech_prog rand_prog.\n\r"},
        })
        EXPECT_THAT(add(c.argument, -1), HasSubstr(c.reply)) << c.argument;
    // None of the refusals may leave a half-made program behind.
    EXPECT_TRUE(lab.mudprogs.empty());

    builder.ch.pcdata->security = 5;
    EXPECT_THAT(add("0 speech_prog hi", -1), HasSubstr("You aren't authorised to use mudprogs.\n\r"));
    EXPECT_FALSE(olc_mpdelete(builder.ch, lab.mudprogs, "0"));
    EXPECT_FALSE(olc_mpedit(builder.ch, lab.mudprogs, "0"));
}

// Global 10 is meant for mobiles, 12 is allowed in rooms but has an event type outside room_types,
// and 11 passes both tests.
TEST_F(ProgAttach, AGlobalEntryMustSuitTheRecordAndAddsTheGlobalType) {
    global(10, {MOR_MOB}, PROG_SPEECH);
    global(11, {MOR_ROOM}, PROG_RAND);
    global(12, {MOR_ROOM}, PROG_DEATH);
    EXPECT_THAT(add("0 global_prog 10", -1), HasSubstr("That prog isn't designed for rooms.\n\r"));
    EXPECT_THAT(add("0 global_prog 12", -1), HasSubstr("used in a different context"));
    // The return value is the event type of the global program, whereas the new entry gets
    // PROG_GLOBAL and keeps the vnum as text in its arguments.
    EXPECT_THAT(add("0 global_prog 11", PROG_RAND), HasSubstr("Global programs don't require any code"));
    // The next lines call front(), which needs an entry to be there, so the test stops here if the
    // list is empty.
    ASSERT_FALSE(lab.mudprogs.empty());
    EXPECT_EQ(lab.mudprogs.front()->type, PROG_GLOBAL);
    EXPECT_EQ(std::string_view(lab.mudprogs.front()->args), "11");
}

TEST_F(ProgAttach, DeleteTakesOneProgramByNumber) {
    prog(PROG_ACT, "a");
    prog(PROG_ACT, "b");
    prog(PROG_ACT, "c");
    EXPECT_TRUE(olc_mpdelete(builder.ch, lab.mudprogs, "1"));
    EXPECT_THAT(flush(), HasSubstr("Edit: MudProg removed.\n\r"));
    // Numbers start at 0, so deleting 1 takes "b", the middle one.
    EXPECT_EQ(args_in_order(), (std::vector<std::string>{"a", "c"}));

    struct Case {
        const char* argument;
        const char* reply;
    };
    // Two programs are left, numbered 0 and 1, which makes 2 the first number past the end.
    for (const Case& c :
         {Case{"", "Syntax:\tmpdelete [#number]\n\r"}, Case{"one", "Syntax:\tmpdelete [#number]\n\r"},
          Case{"-1", "Edit: Only non-negative MudProg-numbers allowed.\n\r"},
          Case{"2", "Edit: No such MudProg.\n\r"}}) {
        EXPECT_FALSE(olc_mpdelete(builder.ch, lab.mudprogs, c.argument));
        EXPECT_THAT(flush(), HasSubstr(c.reply)) << c.argument;
    }
    // An empty list has a reply of its own, given even for number 0.
    free_mprog_list(lab.mudprogs);
    EXPECT_FALSE(olc_mpdelete(builder.ch, lab.mudprogs, "0"));
    EXPECT_THAT(flush(), HasSubstr("Edit:  Non-existant MudProg.\n\r"));
}

// The writer's descriptor holds a pointer into the program. It has to be cleared on deletion, or
// the next line typed would go through a pointer to a program that is gone.
TEST_F(ProgAttach, DeletingAProgramStopsWhoeverWritesItsText) {
    MudProg& doomed = prog(PROG_ACT, "a");
    Player& scribe = player("Scribe", lab);
    scribe.descriptor().edit_text = &doomed.comlist;
    EXPECT_TRUE(olc_mpdelete(builder.ch, lab.mudprogs, "0"));
    pulse();
    EXPECT_EQ(scribe.descriptor().edit_text, nullptr);
    EXPECT_THAT(scribe.received(), HasSubstr("The record you were editing has been deleted.\n\r"));
}

TEST_F(ProgAttach, EditOpensTheBodyOrChangesTheArguments) {
    prog(PROG_ACT, "a");
    MudProg& second = prog(PROG_ACT, "b");
    // A number alone opens the body; the same number with words after it replaces the arguments,
    // and the event type is not asked for.
    EXPECT_TRUE(olc_mpedit(builder.ch, lab.mudprogs, "1"));
    EXPECT_EQ(builder.descriptor().edit_text, &second.comlist);
    end_editing();
    EXPECT_TRUE(olc_mpedit(builder.ch, lab.mudprogs, "1 waves hello"));
    EXPECT_THAT(flush(), HasSubstr("Argument to MudProg changed.\n\r"));
    EXPECT_EQ(std::string_view(second.args), "waves hello");

    EXPECT_FALSE(olc_mpedit(builder.ch, lab.mudprogs, "-1"));
    EXPECT_THAT(flush(), HasSubstr("That one doesn't exist.\n\r"));
    EXPECT_FALSE(olc_mpedit(builder.ch, lab.mudprogs, "x"));
    EXPECT_THAT(
        flush(),
        HasSubstr(
            "Syntax:\tmprog <number>\t\t- edit body\n\rSyntax:\tmprog <number> [arguments]   - args\n\r"));
}

TEST_F(ProgAttach, ShowListsWholeOneOrShort) {
    olc_mpshow(builder.ch, lab.mudprogs, "");
    EXPECT_THAT(flush(), HasSubstr("Edit: There are no MudProgs here.\n\r"));
    prog(PROG_SPEECH, "hello", "say hi");
    prog(PROG_RAND, "20", "dance");
    olc_mpshow(builder.ch, lab.mudprogs, "");
    // Each program shows as a numbered header followed by its body, in list order.
    EXPECT_THAT(flush(), HasSubstr("<  0> speech_prog         arg-[hello]\n\rsay hi\n\r"
                                   "<  1> rand_prog           arg-[20]\n\rdance\n\r"));
    olc_mpshow(builder.ch, lab.mudprogs, "1");
    EXPECT_THAT(flush(), AllOf(HasSubstr("<  1> rand_prog           arg-[20]\n\rdance\n\r"),
                               Not(HasSubstr("say hi"))));
    olc_mpshow(builder.ch, lab.mudprogs, "SHORT");
    // In the short form the second header follows directly on the first, with no body between
    // them.
    EXPECT_THAT(flush(), AllOf(HasSubstr("arg-[hello]\n\r<  1>"), Not(HasSubstr("dance"))));
    olc_mpshow(builder.ch, lab.mudprogs, "2");
    EXPECT_THAT(flush(), HasSubstr("Edit: MudProg not found.\n\r"));
    olc_mpshow(builder.ch, lab.mudprogs, "long");
    EXPECT_THAT(flush(), HasSubstr("Syntax:  mpshow [number/'short']\n\r"));
}

TEST_F(ProgAttach, GlobalListingOfTheEditedAreaByOwner) {
    // The higher vnum is made first, yet the listing must show 17 before 33.
    global(33, {MOR_MOB}, PROG_SPEECH);
    global(17, {MOR_ROOM, MOR_OBJECT}, PROG_RAND);
    Area& elsewhere = *new_area();
    area_list.push_back(elsewhere);
    // This one belongs to another area. The expected text runs from 17 straight to 33, so an entry
    // for 18 between them would fail the test.
    global(18, {MOR_MOB}, PROG_ACT).area = &elsewhere;

    // The function returns false even when it has listed something.
    EXPECT_FALSE(olc_gmplist(builder.ch, ""));
    EXPECT_THAT(flush(), HasSubstr("[   17] rand_prog: hello\n\r[   33] speech_prog: hello\n\r"));
    (void)olc_gmplist(builder.ch, "mobile");
    // Global 17 allows rooms and objects but not mobiles, so the filter has to drop it.
    EXPECT_THAT(flush(), AllOf(HasSubstr("[   33] speech_prog: hello\n\r"), Not(HasSubstr("17"))));
    (void)olc_gmplist(builder.ch, "castle");
    EXPECT_THAT(flush(), Not(HasSubstr("hello")));
}

}  // namespace
