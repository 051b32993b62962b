// The who list: its filters, sections, frame and footer; whois.
#include <string>

#include "commands/command_test.h"
#include "commands/info/who.h"
#include "world/rules/stats.h"

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

namespace {

// A whole answer, as it arrives between the line end of the command and the prompt.
::testing::Matcher<std::string> Said(const std::string& text) {
    // Compares the whole answer, so any extra text fails the test. The text passed in brings its
    // own line end, and one more is expected after it.
    return ::testing::Eq("\n\r" + text + "\n\r");
}

class Who : public CommandTest {
  protected:
    Room& hall() { return place(101, "The Long Hall"); }
    // Sets the level and nothing else. Class, race and trust stay as walker made them, so a test
    // that filters by these sets them itself.
    Player& at_level(std::string_view name, int level) {
        Player& made = walker(name, hall());
        made.ch.level = level;
        return made;
    }
};

TEST_F(Who, LevelNumbersBoundTheList) {
    Player& ada = at_level("Ada", 15);
    at_level("Bob", 9);
    at_level("Cy", 20);
    at_level("Dee", 21);
    // Both bounds count: Cy at 20 is in, while Dee at 21 and Bob at 9 are out. Ada is listed in
    // her own answer, which makes two.
    const std::string list = run(ada, do_who, "10 20");
    EXPECT_THAT(list, AllOf(HasSubstr("Ada"), HasSubstr("Cy"), Not(HasSubstr("Bob")), Not(HasSubstr("Dee"))));
    EXPECT_THAT(list, HasSubstr("[  2 players found]"));
    EXPECT_THAT(run(ada, do_who, "10 20 30"), Said("Only two level numbers allowed.\n\r"));
}

TEST_F(Who, ClassAndRaceWordsFilterByTheirFirstThreeLetters) {
    Player& ada = at_level("Ada", 5);
    ada.ch.class_index = 0;  // Mage
    Player& bob = at_level("Bob", 5);
    bob.ch.class_index = 3;  // Warrior
    // Two letters are too few to tell a class by. The next word is long enough but fits neither a
    // class nor a race, and so gets another answer.
    EXPECT_THAT(run(ada, do_who, "ma"), Said("Classes must be longer than that.\n\r"));
    EXPECT_THAT(run(ada, do_who, "zzzz"), Said("Invalid who parameter.\n\r"));
    const std::string mages = run(ada, do_who, "mage");
    EXPECT_THAT(mages, AllOf(HasSubstr("Ada"), Not(HasSubstr("Bob"))));
    // Words of different kinds must both hold: Ada is human too, but no warrior.
    const std::string human_warriors = run(ada, do_who, "warrior human");
    EXPECT_THAT(human_warriors, AllOf(HasSubstr("Bob"), Not(HasSubstr("Ada"))));
    // With another race Bob drops out of the same query, and an empty list still gets its footer.
    bob.ch.race = 1;
    EXPECT_THAT(run(ada, do_who, "warrior human"), HasSubstr("[  0 players found]"));
}

TEST_F(Who, SectionsAndFrameEdges) {
    Player& ada = at_level("Ada", 5);
    Player& zed = at_level("Zed", 700);
    const std::string list = run(ada, do_who);
    // The banner, then the immortals' header with the first edge, Zed with the second.
    std::string top = "\n\r";
    top.append(78, '_');
    top += "\n\r )()( -------------------------->>>IMMORTALS<<<------------------------- )()( \n\r";
    top += " `][' [Acolyte      ";
    EXPECT_THAT(list, StartsWith(top));
    EXPECT_THAT(list, HasSubstr("  ||  ---------------------------"
                                ">>>MORTALS<<<--------------------------  ||  \n\r"));
    // The edges differ by section: a mortal's line has plain bars where the immortals have the
    // ornate pair.
    EXPECT_THAT(list, HasSubstr("  ||  [  5 Mag Human "));
    // A name of one's own takes the place of the rank, here Acolyte, in the brackets. The word
    // "imm" keeps the mortals out.
    zed.ch.pcdata->immname = "Keeper";
    EXPECT_THAT(run(ada, do_who, "imm"), AllOf(HasSubstr("[Keeper       Human]"), Not(HasSubstr("Ada"))));
}

TEST_F(Who, EachLineIsPaddedBetweenItsEdges) {
    Player& ada = at_level("Ada", 5);
    ada.ch.act.set(PLR_AFK);
    const std::string list = run(ada, do_who);
    // Finds Ada's line by its level, goes back to the line end before it and steps over those two
    // characters. The line then runs up to the next line end.
    const std::size_t start = list.rfind("\n\r", list.find("[  5")) + 2;
    const std::string line = list.substr(start, list.find("\n\r", start) - start);
    // The edges take 6 characters each and the text is filled up to 66, which makes 78, as wide as
    // the banner. The AFK mark must be part of the 66 and not push the right edge out.
    EXPECT_EQ(line.size(), 6u + 66u + 6u);
    EXPECT_THAT(line, HasSubstr("] <AFK> Ada"));
}

TEST_F(Who, OrderLordsByMasteredClassesAndHeroesByTheirAim) {
    Player& ada = at_level("Ada", 50);
    // The places in this list are class numbers. Ada has her first class and one mastered class,
    // which makes her a lord of the 2nd order.
    ada.ch.pcdata->multiclass = {MULTI_FIRST, MULTI_ADEPT, MULTI_NONE, MULTI_NONE, MULTI_NONE};
    Player& bob = at_level("Bob", 40);
    bob.ch.class_index = 3;
    bob.ch.sublevel = 7;
    // Bob's first class is number 3, the same as his class_index, and shows his level 40. He
    // aspires to number 1, which shows his sublevel 7 as a Cleric.
    bob.ch.pcdata->multiclass = {MULTI_NONE, MULTI_ASPIRING, MULTI_NONE, MULTI_FIRST, MULTI_NONE};
    at_level("Cy", 5);
    const std::string lords = run(ada, do_who, "lord");
    EXPECT_THAT(lords, AllOf(HasSubstr(">>>2nd Order Lords<<<"), HasSubstr("Ada"), Not(HasSubstr("Bob")),
                             Not(HasSubstr("Cy")), HasSubstr("[  1 players found]")));
    const std::string heroes = run(ada, do_who, "multi");
    EXPECT_THAT(heroes, AllOf(HasSubstr(">>>HEROES<<<"), HasSubstr("[(  40 War )(   7 Cle ) Human "),
                              Not(HasSubstr("Ada")), Not(HasSubstr("Cy"))));
    // Without a filter each of the three players falls in a section of their own.
    EXPECT_THAT(run(ada, do_who), AllOf(HasSubstr("Order Lords"), HasSubstr("HEROES"), HasSubstr("MORTALS"),
                                        HasSubstr("[  3 players found]")));
}

TEST_F(Who, WhoisHasNoEdges) {
    Player& ada = at_level("Ada", 5);
    at_level("Adam", 6);
    at_level("Bob", 6);
    EXPECT_THAT(run(ada, do_whois), Said("Usage:  whois <name>\n\r"));
    EXPECT_THAT(run(ada, do_whois, "xy"), Said("No one matches the given criteria.\n\r"));
    // The name is matched by its start and without regard to capitals, so "ada" finds Adam as
    // well.
    const std::string found = run(ada, do_whois, "ada");
    EXPECT_THAT(found,
                AllOf(StartsWith("\n\r["), HasSubstr("Adam"), Not(HasSubstr("Bob")), Not(HasSubstr("||"))));
}

}  // namespace
