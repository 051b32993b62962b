/*
 * Types the server-control commands as an immortal player and checks both the reply and what the
 * command leaves behind. That state is shared and global: shutdown_flag, the sysinfo record, and
 * files written to the working directory. Tests begin with the fixture's immortal player, then
 * either send single lines or run a table of lines in order, where a later row depends on the
 * setting left by an earlier one. The restart tests also look at how other connections fare,
 * whether linked, link-dead or not yet logged in.
 */
#include <fstream>
#include <sstream>
#include <string>

#include "support/game_test.h"
#include "world/records/char.h"
#include "world/records/descriptor.h"
#include "world/records/sysinfo.h"
#include "world/storage/copyover.h"

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// Reads the whole file through the stream buffer, keeping line ends. A file that can't be opened
// gives an empty string, so a missing file shows up as a failed comparison rather than an
// exception.
std::string file_text(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class ServerControl : public GameTest {
  protected:
    // Level and trust are raised together, and immskill names the commands this player may use.
    // Tests overwrite immskill afterwards to narrow that permission.
    Player& immortal(std::string_view name = "Ida") {
        Player& p = player(name, room(3001));
        p.ch.level = p.ch.trust = 1000;
        p.ch.pcdata->immskill = "reboot shutdown copyover numlock newlock sstime nofight wizlock nolag info";
        return p;
    }
};

TEST_F(ServerControl, AbbreviationsReachOnlyTheGuards) {
    Player& ida = immortal();
    const struct {
        const char* typed;
        const char* reply;
    } guards[] = {{"reb", "If you want to REBOOT, spell it out.\n\r"},
                  {"shut", "If you want to SHUTDOWN, spell it out.\n\r"},
                  {"copyove", "If you want to COPYOVER, spell it out.\n\r"}};
    for (const auto& guard : guards) {
        EXPECT_THAT(ida.types(guard.typed), HasSubstr(guard.reply)) << guard.typed;
        EXPECT_FALSE(shutdown_flag) << guard.typed;
    }
    // Permission is checked before the spelling: once immskill no longer grants reboot, the same
    // "reb" gets the refusal, and the Not matcher proves the hint isn't sent along with it.
    ida.ch.pcdata->immskill = "";
    EXPECT_THAT(ida.types("reb"), AllOf(HasSubstr("Sorry, you are not authorized to use reboot.\n\r"),
                                        Not(HasSubstr("spell it out"))));
}

TEST_F(ServerControl, RebootStopsTheGameEvenWithoutEcho) {
    Player& ida = immortal();
    Player& bob = player("Bob", room(3001));
    bob.ch.level = 5;
    bob.hang_up();
    // The pulse lets the game process the hang-up, so Bob is link-dead rather than connected when
    // the reboot saves players.
    pulse();
    // Reboot is now the sole command granted, so it can't lean on permission for another one.
    ida.ch.pcdata->immskill = "reboot";
    (void)ida.types("reboot");
    EXPECT_TRUE(shutdown_flag);
    EXPECT_TRUE(std::filesystem::exists("player/b/Bob")) << "the link-dead are saved too";
    // This file belongs to shutdown; a reboot must not leave it behind.
    EXPECT_FALSE(std::filesystem::exists("SHUTDOWN.TXT"));
}

TEST_F(ServerControl, ShutdownAppendsItsLineToTheShutdownFile) {
    { std::ofstream("SHUTDOWN.TXT") << "Shutdown by System\n"; }
    // The stream that seeded the file was a temporary and is already destroyed, so its line is on
    // disk before the command appends to it.
    Player& ida = immortal();
    (void)ida.types("shutdown");
    EXPECT_TRUE(shutdown_flag);
    EXPECT_EQ(file_text("SHUTDOWN.TXT"), "Shutdown by System\nShutdown by Ida.\n");
}

TEST_F(ServerControl, CopyoverWithoutForceOnlyWarns) {
    Player& ida = immortal();
    // A bare command and a wrong argument take the same path: a warning, no file and no dropped
    // connection.
    for (const char* typed : {"copyover", "copyover now"}) {
        EXPECT_THAT(ida.types(typed),
                    AllOf(HasSubstr("Under windoze, copyover doesn't really work.\n\r"),
                          HasSubstr("If you want to copyover anyway type: copyover force\n\r")));
        EXPECT_FALSE(std::filesystem::exists(copyover_file));
    }
    EXPECT_FALSE(ida.closed());
}

// The rig has no listening socket to hand over, so the restart itself fails
// after the file is written: the players play on.
TEST_F(ServerControl, CopyoverListsEachPlayerOnOneLineAndRaisesLevelOne) {
    Player& ida = immortal();
    Player& bob = player("Bob", room(3001));
    // The blanks matter: the file separates its fields with blanks, so those inside a host are
    // written as '?', giving "bob?smith@far?away".
    bob.descriptor().host = "bob smith@far away";
    // Connected but with no character in play, so there is nothing to list; this connection is
    // closed while Bob's stays open.
    Client& newcomer = connect();
    (void)newcomer;

    const std::string reply = ida.types("copyover force");
    EXPECT_THAT(reply, HasSubstr("Copyover FAILED!\n\r"));
    EXPECT_THAT(bob.received(), AllOf(HasSubstr("You gain a free level!\n\r"),
                                      HasSubstr("COPYOVER by Ida - please remain seated!")));
    // Bob gains one level, from 1 to 2, whereas Ida at 1000 gets none.
    EXPECT_EQ(bob.ch.level, 2);
    EXPECT_EQ(ida.ch.level, 1000);
    EXPECT_TRUE(newcomer.closed());
    EXPECT_FALSE(bob.closed());

    const std::string lines = file_text(copyover_file);
    EXPECT_THAT(lines, HasSubstr(" Bob bob?smith@far?away\n"));
    EXPECT_THAT(lines, HasSubstr(" Ida "));
    // A line holding just -1 ends the list.
    EXPECT_TRUE(lines.ends_with("\n-1\n"));
}

// Minutes are typed and seconds stored, so 10 becomes 600. The warnings fall 225 and 150 seconds
// before the end: 600 gives 375 and 450, shown as 6 and 7 minutes because the division drops the
// remainder. With 180 seconds the first would be negative and is shown as 0, and the second is 30.
TEST_F(ServerControl, SstimeShowsWarningsInWholeMinutes) {
    Player& ida = immortal();
    EXPECT_THAT(ida.types("sstime"), HasSubstr("Automatic reboot/shutdown:  off.\n\r"));
    EXPECT_THAT(ida.types("sstime 10"), HasSubstr("1st warning:  6 minutes (375 seconds).\n\r"
                                                  "2nd warning:  7 minutes (450 seconds).\n\r"
                                                  "Shutdown:\t10 minutes (600 seconds).\n\r"));
    EXPECT_EQ(sysinfo.reboot_time, current_time + 600);
    EXPECT_THAT(ida.types("sstime reboot"), HasSubstr("Reboot is on.\n\r"));
    EXPECT_THAT(ida.types("sstime 3"), HasSubstr("1st warning:  0 minutes (0 seconds).\n\r"
                                                 "2nd warning:  0 minutes (30 seconds).\n\r"
                                                 "Reboot:\t     3 minutes (180 seconds).\n\r"));
    // A second has passed; asking shows the warnings too, under its own label.
    EXPECT_THAT(ida.types("sstime"), HasSubstr("1st warning:  0 minutes (0 seconds).\n\r"
                                               "2nd warning:  0 minutes (29 seconds).\n\r"
                                               "Reboot:\t 2 minutes (179 seconds).\n\r"));
    EXPECT_THAT(ida.types("sstime 0"), HasSubstr("Autoreboot is now off.\n\r"));
    EXPECT_EQ(sysinfo.reboot_time, 0);
}

// The rows share one setting and must stay in order. The refused 251 leaves 5 in place, newlock
// replaces it with 1, and "abc" counts as 0, which opens the game.
TEST_F(ServerControl, NumlockAndNewlock) {
    Player& ida = immortal();
    const struct {
        const char* typed;
        const char* reply;
        int numlock;
    } cases[] = {
        {"numlock 5", "Game numlocked to levels 5 and below.\n\r", 5},
        {"numlock", "Current numlock setting is:  5.\n\r", 5},
        {"numlock 251", "Level must be between 0 and 250.\n\r", 5},
        {"newlock",
         "Game numlocked to levels 5 and below.\n\rChanging to: Game locked to new characters.\n\r", 1},
        {"numlock abc", "Game now open to all levels.\n\r", 0},
        {"newlock", "Game locked to new characters.\n\r", 1},
    };
    for (const auto& c : cases) {
        EXPECT_THAT(ida.types(c.typed), HasSubstr(c.reply)) << c.typed;
        EXPECT_EQ(sysinfo.numlock, c.numlock) << c.typed;
    }
}

TEST_F(ServerControl, TogglesOfTheGameAndOfPlayers) {
    Player& ida = immortal();
    Player& bob = player("Bob", room(3001));
    EXPECT_THAT(ida.types("wizlock"), HasSubstr("Game wizlocked.\n\r"));
    EXPECT_THAT(ida.types("wizlock"), HasSubstr("Game un-wizlocked.\n\r"));
    EXPECT_THAT(ida.types("nofight"), HasSubstr("Game no_fighted.\n\r"));
    EXPECT_TRUE(sysinfo.flags.has(SYS_NOFIGHT));

    // Without arguments nolag acts on the typist; with on or off and a name it acts on that
    // player.
    EXPECT_THAT(ida.types("nolag"), HasSubstr("You no longer get lagged.\n\r"));
    EXPECT_THAT(ida.types("nolag on bob"), HasSubstr("They no longer get lagged.\n\r"));
    EXPECT_TRUE(bob.ch.act.has(PLR_NOLAG));
    EXPECT_THAT(ida.types("nolag off bob"), HasSubstr("They now lag normally.\n\r"));
    EXPECT_FALSE(bob.ch.act.has(PLR_NOLAG));
    EXPECT_THAT(ida.types("nolag on nobody"), HasSubstr("Usage: nolag <on/off> <victim>\n\r"));

    EXPECT_THAT(ida.types("info on"), HasSubstr("You will now see additional game info.\n\r"));
    // Repeating "info on" must not switch it off again; the bare word is what flips the setting.
    EXPECT_THAT(ida.types("info on"), HasSubstr("You will now see additional game info.\n\r"));
    EXPECT_THAT(ida.types("info"), HasSubstr("You now wont see additional info.\n\r"));
}

}  // namespace
