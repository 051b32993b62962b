// Reports to the staff, saving, and leaving the game.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "commands/command_test.h"
#include "commands/info/reports.h"
#include "world/records/quest.h"
#include "world/records/sysinfo.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// Runs the commands by which a player reports to the staff, saves and quits, and checks the reply
// along with what is left behind: text in a file, a closed connection, a dropped object, a quest
// reset. The report tests read the real files back from the test's folder. The quitting test
// depends on order, since quitting only closes the player and a later pulse() does the freeing.
class Reports : public CommandTest {
  protected:
    Room& hall() { return place(101, "The Long Hall"); }
    std::string file(std::string_view name) {
        // A file that is missing or cannot be opened comes back as an empty string, so the
        // caller's text match fails instead of the read.
        std::ifstream in(folder() / name);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(Reports, EachReportGoesToItsFile) {
    Player& ada = walker("Ada", hall());
    struct Case {
        Handler handler;
        const char* file;
    };
    const Case cases[] = {{do_bug, "BUGS.TXT"}, {do_idea, "ideas.txt"}, {do_typo, "typos.txt"}};
    for (const Case& c : cases) {
        EXPECT_THAT(run(ada, c.handler), HasSubstr("The Implementors look at you quizzically."));
        EXPECT_THAT(run(ada, c.handler, "the moon is square"), HasSubstr("Ok.\tThanks."));
        // The line carries the room number padded to five places, then the name and the text.
        EXPECT_THAT(file(c.file), HasSubstr("[  101] Ada: the moon is square\n")) << c.file;
    }
}

TEST_F(Reports, AFileThatCannotBeOpenedIsNoSuccess) {
    Player& ada = walker("Ada", hall());
    // A directory already holding the file's name makes opening it for writing fail.
    std::filesystem::create_directory(folder() / "ideas.txt");
    const std::string told = run(ada, do_idea, "more dragons");
    EXPECT_THAT(told, HasSubstr("Could not open the file!"));
    EXPECT_THAT(told, Not(HasSubstr("Thanks")));
}

TEST_F(Reports, SavingWaitsForTheSaveLevel) {
    Player& ada = walker("Ada", hall());
    ada.ch.level = 1;
    sysinfo.saveat = 2;
    EXPECT_THAT(run(ada, do_save), HasSubstr("You must get to level 2 to be able to save."));
    // The save level itself is enough: 1 is refused at a limit of 2, and 2 is accepted.
    ada.ch.level = 2;
    EXPECT_THAT(run(ada, do_save), HasSubstr("Ok."));
}

TEST_F(Reports, SomeMomentsAreNoTimeToQuit) {
    Player& ada = walker("Ada", hall());
    EXPECT_THAT(run(ada, do_qui), HasSubstr("If you want to QUIT, you have to spell it out."));
    struct Case {
        Position position;
        const char* refusal;
    };
    const Case cases[] = {{POS_FIGHTING, "No way! You are fighting."},
                          {POS_INCAPACITATED, "You're not DEAD yet."},
                          {POS_MORTALLY_WOUNDED, "You're not DEAD yet."}};
    for (const Case& c : cases) {
        ada.ch.position = c.position;
        EXPECT_THAT(run(ada, do_quit), HasSubstr(c.refusal));
        EXPECT_FALSE(ada.closed());
    }
    ada.ch.position = POS_STANDING;
    ada.ch.act.set(PLR_BATTLE);
    EXPECT_THAT(run(ada, do_quit), HasSubstr("Not right in the middle of a battle!"));
    // Cleared so that position alone decides in the loop below.
    ada.ch.act.clear(PLR_BATTLE);
    for (Position up_enough : {POS_STUNNED, POS_SLEEPING, POS_RESTING}) {
        ada.ch.position = up_enough;
        // Asks can_quit instead of quitting, so that Ada is still there for the next position.
        EXPECT_TRUE(can_quit(ada.ch)) << up_enough;
    }
}

TEST_F(Reports, QuittingEndsTheQuestAndLeavesWhatIsTooHigh) {
    // The new reference hides the method of the same name even in its own initialiser, hence
    // this->.
    Room& hall = this->hall();
    Player& ada = walker("Ada", hall);
    Player& bea = walker("Bea", hall);
    // Trust 14 and 15 lie on either side of the limit for a level 20 axe: Ada's stays behind in
    // the hall and Bea's goes with her.
    ada.ch.trust = 14;
    bea.ch.trust = 15;
    Obj& heavy = object_on(ada.ch, 130, ITEM_WEAPON, "axe");
    Obj& kept = object_on(bea.ch, 130, ITEM_WEAPON, "axe");
    heavy.level = kept.level = 20;
    Quest& quest = *new_quest();
    quest.type = 1;
    quest.time = 5;
    ada.ch.pcdata->quest = &quest;

    do_quit(ada.ch, "");
    EXPECT_EQ(quest.type, 0);  // before the purge frees him and his quest
    EXPECT_EQ(quest.time, 30);
    EXPECT_EQ(heavy.in_room, &hall);
    EXPECT_TRUE(ada.closed());
    EXPECT_THAT(heard(bea), HasSubstr("Ada has left the game."));

    do_quit(bea.ch, "");
    EXPECT_EQ(kept.in_room, nullptr);
    // The references to the players and the quest must not be used after this, so whatever is read
    // through them is read above.
    pulse();
    // Ada's axe has outlived its owner, and Bea's never reached the floor.
    EXPECT_EQ(hall.contents.size(), 1u);
}

}  // namespace
