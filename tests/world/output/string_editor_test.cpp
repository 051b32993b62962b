/*
 * Drives the line editor the way a player does: a text is put into a room's description,
 * string_edit() ties it to Ada's connection, and what she types is judged by the reply on screen
 * and by the text left behind. The connection's edit_text tells whether the editing goes on, being
 * null once it has ended. The tests go from plain lines and end marks through the dot commands to
 * the freeing of an edited record and the experience builders are paid. The last test calls
 * format_string() directly and needs no world.
 */
#include "world/output/string_editor.h"

#include <string>

#include "support/game_test.h"
#include "world/records/char.h"
#include "world/records/descriptor.h"
#include "world/records/extra_descr.h"
#include "world/records/room.h"
#include "world/tables/classes.h"
#include "world/upcalls.h"

namespace {

using testing::AllOf;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;

class StringEditor : public GameTest {
  protected:
    // Ada edits the description of the room she stands in, which starts as `text`.
    Player& writer(std::string_view text) {
        Player& ada = player("Ada", room(3001));
        field().description = text;
        string_edit(ada.ch, field().description);
        // Sends the editor's opening screen, which is then read off so that it does not mix with
        // the reply to the first typed line.
        pulse();
        (void)ada.received();
        return ada;
    }
    Room& field() { return room(3001); }
    std::string text() { return field().description.str(); }
};

TEST_F(StringEditor, LinesAreAddedUntilALineBeginsWithAnEndMark) {
    Player& ada = player("Ada", room(3001));
    field().description = "Old line.\n\r";
    string_edit(ada.ch, field().description);
    // No pulse has run since string_edit(), so the opening screen arrives together with the answer
    // to this first line.
    EXPECT_THAT(ada.types("look"), AllOf(HasSubstr("String Editor"), HasSubstr("Old line.\n\r")));
    EXPECT_EQ(text(), "Old line.\n\rlook\n\r");
    // The words behind the end mark are dropped with it.
    ada.types("~ and more words");
    EXPECT_EQ(text(), "Old line.\n\rlook\n\r");
    EXPECT_EQ(ada.descriptor().edit_text, nullptr);

    // A text that does not end its last line gets a line end on screen only.
    field().description = "no end";
    string_edit(ada.ch, field().description);
    EXPECT_THAT(ada.types("@"), HasSubstr("no end\n\r"));
}

TEST_F(StringEditor, AnOverlongLineEndsTheEditing) {
    // 4001 characters, 91 more and a line end of two would make 4094, which is refused. The
    // insertion test below is refused at the same sum: 4087 + 5 + 2.
    Player& ada = writer(std::string(4001, 'x'));
    EXPECT_THAT(ada.types(std::string(91, 'y')), HasSubstr("String too long, last line skipped.\n\r"));
    EXPECT_EQ(text().size(), 4001u);
    EXPECT_EQ(ada.descriptor().edit_text, nullptr);
}

TEST_F(StringEditor, DeletingLines) {
    struct Case {
        const char* command;
        const char* reply;
        const char* result;
    };
    const Case cases[] = {
        {".D2", "Line deleted.\n\r", "one\n\rthree\n\r"},
        {".d0", "Line deleted.\n\r", "two\n\rthree\n\r"},
        {".d1", "Line deleted.\n\r", "two\n\rthree\n\r"},
        {".d4", "Line deleted.\n\r", "one\n\rtwo\n\rthree\n\r"},
        {".d5", "The string isn't that long.\n\r", "one\n\rtwo\n\rthree\n\r"},
        {".d", "Usage: .d<xnumber>\n\r", "one\n\rtwo\n\rthree\n\r"},
        {".dx", "Usage: .d<xnumber>\n\r", "one\n\rtwo\n\rthree\n\r"},
        {".d-2", ".d<xnumber> : Try using a positive number.\n\r", "one\n\rtwo\n\rthree\n\r"},
    };
    for (const Case& c : cases) {
        Player& ada = writer("one\n\rtwo\n\rthree\n\r");
        EXPECT_THAT(ada.types(c.command), HasSubstr(c.reply)) << c.command;
        EXPECT_EQ(text(), c.result) << c.command;
        // Closes the editor, so that the next case opens it anew on the full text.
        ada.types("@");
    }
}

TEST_F(StringEditor, InsertingLines) {
    Player& ada = writer("one\n\r");
    EXPECT_THAT(ada.types(".i3 three"), HasSubstr("The string isn't that long.\n\r"));
    EXPECT_THAT(ada.types(".i2 two"), HasSubstr("Line Inserted.\n\r"));
    EXPECT_THAT(ada.types(".i1 zero"), HasSubstr("Line Inserted.\n\r"));
    EXPECT_EQ(text(), "zero\n\rone\n\rtwo\n\r");
    EXPECT_THAT(ada.types(".ix y"), HasSubstr("Usage: .i<linenum> <string>\n\r"));

    // An insertion may not bring the text to the limit.
    field().description = std::string(4085, 'x') + "\n\r";
    EXPECT_THAT(ada.types(".i1 abcde"), HasSubstr("The string became too long.\n\r"));
    EXPECT_EQ(text().size(), 4087u);
}

// Formatting widens every sentence's end; past the work area nothing changes.
TEST_F(StringEditor, AFormattedTextPastTheWorkAreaStaysAsItWas) {
    Player& ada = writer("one\n\r");
    // 4000 sentences of three characters each. One more space at each end would make about 16000
    // of the 12000.
    std::string sentences;
    while (sentences.size() < 12000) sentences += "a. ";
    field().description = sentences;
    EXPECT_THAT(ada.types(".f"), HasSubstr("The string became too long.\n\r"));
    // A plain comparison, so that a failure does not print two texts of 12000 characters.
    EXPECT_TRUE(text() == sentences);
    field().description = "a. b.";
    EXPECT_THAT(ada.types(".f"), HasSubstr("String formatted.\n\r"));
}

TEST_F(StringEditor, PlainReplacement) {
    Player& ada = writer("aaa\n\r");
    // Without the "a" option one match is replaced; with it, the two that are left.
    EXPECT_THAT(ada.types(".r a b"), HasSubstr("Replaced 1 lot of 'a' with 'b'.\n\r"));
    EXPECT_EQ(text(), "baa\n\r");
    EXPECT_THAT(ada.types(".RA a b"), HasSubstr("Replaced 2 lots of 'a' with 'b'.\n\r"));
    EXPECT_EQ(text(), "bbb\n\r");
    EXPECT_THAT(ada.types(".r zz y"), HasSubstr("No pattern matching that was found.\n\r"));
    EXPECT_THAT(ada.types(".r"), HasSubstr("usage:  .r[a][r] \"old string\" \"new string\"\n\r"));
    // The quotes keep a string together, and "$^" in it turns into a line end, so one line becomes
    // two.
    ada.types(".r 'bbb' 'x$^y'");
    EXPECT_EQ(text(), "x\n\ry\n\r");

    // The text has 6 characters; losing the "x" and gaining 12283 would make 12288. The result is
    // -1 rather than a count, and nothing is changed.
    EXPECT_EQ(string_replace(field().description, "x", std::string(12283, 'z'), false), -1);
    EXPECT_EQ(text(), "x\n\ry\n\r");
}

TEST_F(StringEditor, RegularExpressionsReplaceLineByLine) {
    Player& ada = writer("cat cat\n\rdog cat\n\rcat tail");
    // One match is replaced in each ended line, hence 2 for three lines that all contain "cat".
    EXPECT_THAT(ada.types(".rr 'c.t' 'cow'"), HasSubstr("Replaced 2 lots of 'c.t' with 'cow'.\n\r"));
    EXPECT_EQ(text(), "cow cat\n\rdog cow\n\rcat tail");
    // Matching goes on after each match with "a"; the unended last line is left alone.
    EXPECT_THAT(ada.types(".rar 'c' '<&>'"), HasSubstr("Replaced 3 lots"));
    EXPECT_EQ(text(), "<c>ow <c>at\n\rdog <c>ow\n\rcat tail");
    EXPECT_THAT(ada.types(".rr '*x' 'y'"), HasSubstr("REGEX error: * follows nothing.\n\r"));

    // Backtracking without end is cut off, and the text stays as it was.
    const std::string hard = std::string(40, 'a') + "c b\n\r";
    field().description = hard;
    // The lone "b" would match, but the search begins at the first "a", where the "c" blocks every
    // way of sharing out the 40 letters among the stars. Trying them all would take far too long.
    EXPECT_THAT(ada.types(".rr 'a*a*a*a*a*a*a*a*a*a*a*a*b' 'x'"),
                HasSubstr("REGEX error: pattern too complex.\n\r"));
    EXPECT_EQ(text(), hard);
}

TEST_F(StringEditor, ListingAndShowing) {
    Player& ada = writer("one &&\n\rtwo\n\r");
    // "&&" is shown as a single "&" unless the command ends in "n", which shows the text as
    // stored. The last line end does not give a third number.
    EXPECT_THAT(ada.types(".l"),
                AllOf(HasSubstr("String so far:\n\r1  : one &\n\r2  : two\n\r"), Not(HasSubstr("3"))));
    EXPECT_THAT(ada.types(".ln"), HasSubstr("1  : one &&\n\r"));
    EXPECT_THAT(ada.types(".s"), HasSubstr("String so far:\n\rone &\n\rtwo\n\r"));
    EXPECT_THAT(ada.types(".sn"), AllOf(HasSubstr("one &&\n\r"), Not(HasSubstr("so far"))));
    EXPECT_THAT(ada.types(".h"), HasSubstr(".rr 'pat' 'str' - replace using regular expressions\n\r"));
    EXPECT_THAT(ada.types(".p"), HasSubstr("ISpell has been disabled on this server.\n\r"));
    EXPECT_THAT(ada.types(".c"), HasSubstr("String cleared.\n\r"));
    EXPECT_EQ(text(), "");

    // An unknown command adds the words after it.
    ada.types(".x word more");
    EXPECT_EQ(text(), "word more\n\r");
    EXPECT_THAT(ada.types(".e ispell"),
                HasSubstr("External Command:\n\rISpell has been disabled on this system.\n\r"));
    EXPECT_NE(ada.descriptor().edit_text, nullptr);
}

TEST_F(StringEditor, FreeingTheRecordEndsTheEditing) {
    Player& ada = writer("one\n\r");
    // Freeing some other room must leave this editor open; the match is by the record that holds
    // the text.
    end_editing_of(room(3002));
    EXPECT_NE(ada.descriptor().edit_text, nullptr);
    end_editing_of(field());
    EXPECT_EQ(ada.descriptor().edit_text, nullptr);
}

TEST_F(StringEditor, AFreedRecordTakesItsEditorWithIt) {
    Player& ada = player("Ada", room(3001));
    ExDesc* ed = new_extra_descr();
    string_edit(ada.ch, ed->description);
    free_extra_descr(ed);
    EXPECT_EQ(ada.descriptor().edit_text, nullptr);
    // The description is gone by now, so this line must not be written to it.
    ada.types("a line for nobody");
}

TEST_F(StringEditor, BuildersArePaidForWhatTheyWrite) {
    Player& ada = player("Ada", room(3001));
    ada.ch.class_index = class_builder;
    ada.ch.tnl = 100000;
    field().description = std::string(98, 'x') + "\n\r";
    string_edit(ada.ch, field().description);
    // A larger tnl is a loss, and 17.00 is held as 1700, so the field counts hundredths. The text
    // is left unchanged, so what is taken here comes back at the end mark.
    EXPECT_THAT(ada.types(".s"), HasSubstr("You lose 17.00 experience points.\n\r"));
    EXPECT_EQ(ada.ch.tnl, 100000 + 1700);
    EXPECT_THAT(ada.types("@"), HasSubstr("You receive 17.00 experience points.\n\r"));
    EXPECT_EQ(ada.ch.tnl, 100000);

    string_edit(ada.ch, ada.ch.description);
    ada.types("my own words");
    EXPECT_THAT(ada.types("@"), Not(HasSubstr("experience")));
    EXPECT_EQ(ada.ch.tnl, 100000);
}

TEST(FormatString, SentencesAreCapitalisedAndLinesWrapped) {
    EXPECT_EQ(format_string("one thing. another thing."), "One thing.  Another thing.\n\r");
    // A single line end becomes a space, which stays at the end of the paragraph; an empty line
    // keeps the paragraphs apart.
    EXPECT_EQ(format_string("first\n\rline\n\r\n\rnext one"), "First line \n\r\n\rNext one\n\r");

    std::string words;
    for (int i = 0; i < 30; ++i) words += "word ";
    const std::string wrapped = format_string(words);
    const std::size_t first_end = wrapped.find("\n\r");
    EXPECT_EQ(wrapped.substr(0, first_end).find(' '), 4u);
    EXPECT_EQ(wrapped.rfind("word", first_end), first_end - 4);  // no word is broken
    EXPECT_THAT(wrapped, EndsWith("word\n\r"));

    // A word carried to the next line keeps the capital a sentence gave it.
    const std::string carried = format_string(std::string(74, 'x') + ". next word");
    EXPECT_THAT(carried, HasSubstr(".\n\rNext word\n\r"));

    const std::string long_word(100, 'q');
    // 75 letters and a hyphen fill the first line, and the other 25 follow.
    EXPECT_EQ(format_string(long_word), "Q" + std::string(74, 'q') + "-\n\r" + std::string(25, 'q') + "\n\r");
}

}  // namespace
