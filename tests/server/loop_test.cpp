// The pace of the loop: lines per pulse, command lag, and what happens to a
// connection that closes or fails.
#include <sys/socket.h>
#include <unistd.h>
#include <algorithm>

#include <string>
#include <vector>

#include "base/log.h"
#include "platform/net.h"
#include "server/alias.h"
#include "server/connection.h"
#include "support/game_test.h"
#include "world/output/send.h"
#include "world/records/char.h"
#include "world/records/descriptor.h"

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

struct LineRun {
    const Descriptor* from;
    std::string line;
};
std::vector<LineRun> runs;

void record_line(Descriptor& d, std::string_view line) { runs.push_back({&d, std::string(line)}); }
void quit_on_quit(Descriptor& d, std::string_view line) {
    record_line(d, line);
    if (line == "quit") close_socket(d);
}

void log_line(Descriptor&, std::string_view line) { log_string("Ran %s.", line); }

const ConState playing{"", record_line, nullptr, {}};
const ConState logging_lines{"", log_line, nullptr, {}};
const ConState quitting{"", quit_on_quit, nullptr, {}};
const ConState logging_in{"login", record_line, nullptr, {CON_LOGIN_STEP, CON_NO_ALIAS, CON_NOT_PLAYING}};

class Loop : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        runs.clear();
    }
    Player& playing_player(std::string_view name, const ConState& state = playing) {
        Player& p = player(name, room(3001));
        p.descriptor().connected = &state;
        return p;
    }
    std::size_t lines_of(const Client& who) const {
        std::size_t count = 0;
        for (const LineRun& run : runs) count += !who.closed() && run.from == &who.descriptor();
        return count;
    }
};

TEST_F(Loop, ACharacterWithLagWaitsThenRunsOneLineAPulse) {
    Player& ada = playing_player("Ada");
    ada.ch.wait = 3;
    ada.sends("look\nsmile\n");
    pulse(3);
    EXPECT_TRUE(runs.empty());
    EXPECT_EQ(ada.ch.wait, 0);
    pulse();
    EXPECT_EQ(runs.size(), 1u);
    pulse();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[1].line, "smile");
}

TEST_F(Loop, NolagRunsAPasteAtOnceAndClearsTheLag) {
    Player& ada = playing_player("Ada");
    ada.ch.act.set(PLR_NOLAG);
    ada.ch.wait = 8;
    ada.sends("a1\na2\na3\na4\na5\n");
    pulse();
    EXPECT_EQ(runs.size(), 5u);
    EXPECT_EQ(ada.ch.wait, 0);
}

// A turn that finds nothing new on the socket runs what an earlier pulse left
// (lines read while the lag held, the rest of a paste past the pulse's
// limit, a half line that the next bytes end) and, once nothing is left,
// runs nothing until the client sends again.
TEST_F(Loop, LinesLeftByEarlierPulsesRunWithoutNewInput) {
    Player& ada = playing_player("Ada");
    pulse(3);  // idle: nothing waits
    ada.ch.wait = 2;
    ada.sends("one\ntwo\n");
    pulse(2);
    EXPECT_TRUE(runs.empty());
    pulse();
    ASSERT_EQ(runs.size(), 1u);
    pulse(2);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[1].line, "two");
    pulse(2);
    EXPECT_EQ(runs.size(), 2u);

    ada.ch.act.set(PLR_NOLAG);
    std::string paste;
    for (int i = 0; i < 13; ++i) paste += "p" + std::to_string(i) + "\n";
    ada.sends(paste + "half");
    pulse();
    EXPECT_EQ(runs.size(), 12u);
    pulse(2);
    EXPECT_EQ(runs.size(), 15u);
    ada.sends(" done\n");
    pulse();
    ASSERT_EQ(runs.size(), 16u);
    EXPECT_EQ(runs.back().line, "half done");
}

TEST_F(Loop, ALoginRunsTenLinesAPulse) {
    Client& guest = connect();
    guest.descriptor().connected = &logging_in;
    std::string twelve;
    for (int i = 0; i < 12; ++i) twelve += "name" + std::to_string(i) + "\n";
    guest.sends(twelve);
    pulse();
    EXPECT_EQ(lines_of(guest), 10u);
    pulse();
    EXPECT_EQ(lines_of(guest), 12u);
}

TEST_F(Loop, ACommandThatClosesItsConnectionEndsItsLines) {
    Player& bo = playing_player("Bo");
    Player& ada = playing_player("Ada", quitting);
    ada.ch.act.set(PLR_NOLAG);
    ada.sends("quit\nlook\n");
    bo.sends("look\n");
    pulse(2);
    EXPECT_TRUE(ada.closed());
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].line, "quit");
    EXPECT_EQ(runs[1].from, &bo.descriptor());
}

TEST_F(Loop, APlayerWhoseClientGoesAwayStaysLinkDead) {
    Player& ada = playing_player("Ada");
    ada.hang_up();
    pulse();
    EXPECT_TRUE(ada.closed());
    EXPECT_EQ(ada.ch.desc, nullptr);
    EXPECT_EQ(ada.ch.in_room, &room(3001));
}

// Every socket is read before the turns, but a read that ended its connection
// is told at that connection's turn: after the turns before it (the newest
// connection first), as when each was read at its turn.
TEST_F(Loop, AHangUpIsToldAtItsConnectionsTurn) {
    Player& ada = playing_player("Ada", logging_lines);
    Player& bo = playing_player("Bo", logging_lines);
    // The one whose turn comes first types; the other hangs up.
    const bool ada_first = &*descriptor_list.begin() == &ada.descriptor();
    Player& typist = ada_first ? ada : bo;
    Player& leaver = ada_first ? bo : ada;
    typist.sends("look\n");
    leaver.hang_up();
    pulse();
    ASSERT_TRUE(leaver.closed());
    const auto& lines = logged();
    const auto look = std::find(lines.begin(), lines.end(), "Ran look.");
    const auto eof = std::find(lines.begin(), lines.end(), "EOF encountered on read.");
    ASSERT_NE(look, lines.end());
    ASSERT_NE(eof, lines.end());
    EXPECT_LT(look, eof);
}

TEST_F(Loop, AClientThatNeverReadsIsClosedPastAMegabyte) {
    Player& ada = playing_player("Ada");
    Player& bo = playing_player("Bo");
    ada.stop_reading();
    const std::string screen(4000, 'x');
    for (int i = 0; i < 300 && !ada.closed(); ++i) {
        write_to_buffer(ada.descriptor(), screen);
        pulse();
    }
    EXPECT_TRUE(ada.closed());
    EXPECT_FALSE(bo.closed());
    EXPECT_THAT(logged(), Contains("127.0.0.1 output overflow!"));
}

// A plain alias replaces the line itself, which no count, "!" or spam rule reads again; typed
// twenty times in a row it is spam.
TEST_F(Loop, APlainAliasReplacesTheLineInPlace) {
    Player& ada = playing_player("Ada");
    do_aliases(ada.ch, "d #50 d");
    do_aliases(ada.ch, "k kill goblin");
    ada.sends("d\nlook\n");
    pulse(3);
    std::vector<std::string> lines;
    for (const LineRun& run : runs) lines.push_back(run.line);
    EXPECT_THAT(lines, ElementsAre("#50 d", "look"));
    runs.clear();
    for (int i = 0; i < 20; ++i) {
        ada.sends("k\n");
        pulse();
    }
    ASSERT_EQ(runs.size(), 20u);
    EXPECT_EQ(runs[18].line, "kill goblin");
    EXPECT_EQ(runs[19].line, "quit");
}

// What the server puts in front of the input itself never counts against the client's limit: an
// alias whose count brings it back without end, or a long expansion ahead of a paste, closes
// nothing.
TEST_F(Loop, ExpandedInputNeverOverflowsTheClientsLimit) {
    Player& ada = playing_player("Ada");
    do_aliases(ada.ch, "dd #50 dd=look");
    ada.sends("dd\n");
    pulse(40);
    for (int i = 0; i < 10; ++i) {
        ada.sends("look\n");
        pulse();
    }
    EXPECT_FALSE(ada.closed());
    EXPECT_LE(ada.descriptor().input_buffer.size(), 1023u + 1014u);

    Player& bo = playing_player("Bo");
    do_aliases(bo.ch, "many " + std::string(150, '='));
    std::string paste = "many\n";
    while (paste.size() < 1000) paste += "say hello\n";
    bo.sends(paste);
    pulse();
    bo.sends("say more\n");
    pulse(3);
    EXPECT_FALSE(bo.closed());
    EXPECT_THAT(logged(), Not(Contains(HasSubstr("input overflow"))));
}

TEST_F(Loop, AFloodOfInputWithoutALineEndIsCut) {
    Player& ada = playing_player("Ada");
    ada.sends(std::string(1100, 'x'));
    pulse(2);
    EXPECT_TRUE(ada.closed());
    EXPECT_THAT(ada.received(), HasSubstr("*** PUT A LID ON IT!!! ***"));
}

}  // namespace

namespace {

// Every socket is polled in every pass, however many there are.
TEST_F(Loop, ThousandsOfSocketsAreAllServedInOnePass) {
    const long limit = platform::raise_open_file_limit();
    const int count = limit < 0 ? 3000 : static_cast<int>(std::min(3000L, (limit - 200) / 2));
    ASSERT_GT(count, 64);
    std::vector<int> clients;
    for (int i = 0; i < count; ++i) {
        int ends[2];
        ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0, ends), 0);
        Descriptor& d = attach_descriptor(platform::socket_stream(ends[0]), "127.0.0.1");
        d.connected = &logging_in;
        clients.push_back(ends[1]);
    }
    for (int client : clients) ASSERT_EQ(::write(client, "hello\n", 6), 6);
    pulse();
    EXPECT_EQ(runs.size(), static_cast<std::size_t>(count));
    for (int client : clients) ::close(client);
    pulse();
    EXPECT_TRUE(descriptor_list.empty());
}

}  // namespace
