// The help command: keyword matching, numbered matches, trust and the log of
// topics nobody wrote.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "commands/info/help.h"
#include "support/game_test.h"
#include "world/records/char.h"
#include "world/records/sysinfo.h"
#include "world/records/world.h"

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// The tests count on the order in which these entries are added: "sword" fits two of them, and the
// first one added is expected as match 1. A new entry whose keywords begin with a tested word
// would shift those numbers.
class HelpTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        add_help(0, "SUMMARY", "The short list of what there is.\n\r");
        // The text opens with a period, which the display must drop. This entry and the next both
        // answer to "sword", one by a bare keyword and one by a quoted one.
        add_help(0, "SWORD BLADE", ".Swords cut.\n\r");
        add_help(0, "'SWORD DANCE'", "A dance among blades.\n\r");
        // Level -1 keeps the keyword line out of the answer while the text itself can still be
        // read.
        add_help(-1, "HIDDENHEAD", "No header above me.\n\r");
        add_help(300, "IMMORTALS", "For the staff.\n\r");
        add_help(0, "IMOTD", "Today's news for immortals.\n\r");
    }
    static void add_help(int level, const char* keywords, const char* text) {
        Help& help = *new_help();
        help.level = level;
        help.name = keywords;
        help.text = text;
    }
    // The first received() throws away text left from before, so the checks for absent words judge
    // this one answer. The pulse comes before the second read, so what it delivers is part of the
    // result.
    std::string help(Player& who, std::string_view topic) {
        who.received();
        do_help(who.ch, topic);
        pulse();
        return who.received();
    }
};

// A missing topic, a number past the last match and an entry above the reader's trust are all
// expected to give this one sentence, so the answer does not tell a mortal that a barred topic
// exists.
constexpr const char* no_help = "No help on that word, try 'help contents'.";
constexpr const char* dashes =
    "-------------------------------------------------------------------------------\n\r";

TEST(HelpKeywords, EachWordBeginsAWordOfOneKeyword) {
    struct Case {
        const char* word;
        const char* keywords;
        bool matches;
    };
    // Case does not matter, and a typed word may be shorter than the keyword's word but not
    // longer: "mag" fits MAGIC, "swordx" does not fit SWORD. "mis" shows that the match may start
    // at a later word of a quoted keyword.
    const Case cases[] = {
        {"mag", "MAGIC", true},
        {"magic mis", "'MAGIC MISSILE' ARMOUR", true},
        {"mis", "'MAGIC MISSILE'", true},
        {"magic arm", "'MAGIC MISSILE' ARMOUR", false},  // the words must meet in one keyword
        {"armour", "'MAGIC MISSILE' ARMOUR", true},
        {"swordx", "SWORD", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(help_keyword_match(c.word, c.keywords), c.matches) << c.word << " in " << c.keywords;
}

TEST_F(HelpTest, MatchesAreCountedAndChosenByNumber) {
    Player& ada = player("Ada", room(3001));
    const std::string first = help(ada, "sword");
    EXPECT_THAT(first, AllOf(HasSubstr("SWORD BLADE\n\r"), HasSubstr(dashes), HasSubstr("Swords cut.")));
    EXPECT_THAT(first, Not(HasSubstr(".Swords")));  // a leading period is not shown
    EXPECT_THAT(help(ada, "2.sword"), AllOf(HasSubstr("'SWORD DANCE'"), HasSubstr("A dance among blades.")));
    // Two entries fit "sword", so 3 runs past the end and is answered like an unknown word.
    EXPECT_THAT(help(ada, "3.sword"), HasSubstr(no_help));
    // Number 0 asks for the numbered list of matches in place of a text.
    const std::string all = help(ada, "0.sword");
    EXPECT_THAT(all, AllOf(HasSubstr("  1: SWORD BLADE"), HasSubstr("  2: 'SWORD DANCE'")));
    EXPECT_THAT(all, Not(HasSubstr("Swords cut.")));
}

TEST_F(HelpTest, HeadersLevelsAndTheEmptyTopic) {
    Player& ada = player("Ada", room(3001));
    // One below the level of IMMORTALS; the same topic is asked again at exactly 300, where it
    // opens.
    ada.ch.trust = 299;
    EXPECT_THAT(help(ada, ""), HasSubstr("The short list of what there is."));
    const std::string hidden = help(ada, "hiddenhead");
    EXPECT_THAT(hidden, HasSubstr("No header above me."));
    EXPECT_THAT(hidden, Not(HasSubstr("HIDDENHEAD")));
    EXPECT_THAT(help(ada, "immortals"), HasSubstr(no_help));
    ada.ch.trust = 300;
    EXPECT_THAT(help(ada, "immortals"), HasSubstr("For the staff."));
    const std::string imotd = help(ada, "imotd");
    EXPECT_THAT(imotd, HasSubstr("Today's news"));
    // IMOTD has level 0 like SWORD BLADE, yet it is shown without the line of dashes that the
    // other one gets.
    EXPECT_THAT(imotd, Not(HasSubstr(dashes)));
}

TEST_F(HelpTest, OnlyWordsOfLettersAreLoggedAsMissing) {
    Player& ada = player("Ada", room(3001));
    // The flag sits in the shared sysinfo, so it is cleared again at the end. The checks between
    // are EXPECTs, which go on after a failure, so the clearing is still reached.
    sysinfo.flags.set(SYS_LOGNOHELP);
    EXPECT_THAT(help(ada, "unicorns"), HasSubstr(no_help));
    EXPECT_THAT(help(ada, "2.griffins"), HasSubstr(no_help));
    EXPECT_THAT(help(ada, "route66"), HasSubstr(no_help));
    EXPECT_THAT(help(ada, "two words"), HasSubstr(no_help));
    std::ifstream file(folder() / "nohelp.txt");
    std::stringstream logged;
    logged << file.rdbuf();
    // The whole file is compared, which also proves that "route66", with its digits, and "two
    // words", with its space, left no line. "2.griffins" is logged without its number.
    EXPECT_EQ(logged.str(), "[ 3001] Ada: unicorns\n[ 3001] Ada: griffins\n");
    sysinfo.flags.clear(SYS_LOGNOHELP);
}

}  // namespace
