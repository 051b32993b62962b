// Over real TCP: what a player carries, wears, feels and calls his aliases
// survives quitting, a restart in place and a reboot, and a restart in place
// keeps every connection open, each counted once.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/server_process.h"
#include "support/tcp_client.h"

namespace {

using namespace std::chrono_literals;

class SavingTcp : public ServerTest {
  protected:
    void SetUp() override {
        ServerTest::SetUp();
        port_ = free_port();
    }
    // Stops the server as an operator would, and expects a clean end.
    static void stop(ServerProcess& server) {
        server.signal(SIGTERM);
        EXPECT_EQ(server.wait_for_exit(), 0);
    }
    std::unique_ptr<ServerProcess> start() {
        // The output of a run before would already say the server listens.
        std::filesystem::remove(folder() / "server.out");
        auto server =
            std::make_unique<ServerProcess>(folder(), std::vector<std::string>{std::to_string(port_)});
        EXPECT_TRUE(server->wait_for_output("standby on port", 60s)) << server->output();
        return server;
    }
    std::unique_ptr<TcpClient> create(std::string_view name) {
        auto client = std::make_unique<TcpClient>(port_);
        EXPECT_TRUE(client->create_player(name));
        return client;
    }
    std::unique_ptr<TcpClient> login(std::string_view name) {
        auto client = std::make_unique<TcpClient>(port_);
        EXPECT_TRUE(client->log_in(name));
        return client;
    }
    std::filesystem::path player_file(std::string_view name) const {
        return folder() / "player" / std::string(1, static_cast<char>(std::tolower(name[0]))) / name;
    }
    std::string read_player(std::string_view name) const {
        std::stringstream text;
        text << std::ifstream(player_file(name)).rdbuf();
        return text.str();
    }
    // The player file with what changes by itself (the date, time played, durations, the quest clock) taken
    // out.
    std::string lasting_part(std::string_view name) const {
        return std::regex_replace(read_player(name), std::regex("(-Date|Played|Duration|Time)[^\n]*\n"), "");
    }
    // A player created and saved by a server that then stops, made an immortal with these commands.
    void create_immortal(std::string_view name, std::string_view commands) {
        {
            auto server = start();
            auto player = create(name);
            player->send("quit");
            ASSERT_TRUE(player->wait_for_close());
            stop(*server);
        }
        make_immortal(name, commands);
    }
    // An administrator's edit of a stopped server's player file: an immortal with these commands.
    void make_immortal(std::string_view name, std::string_view commands) {
        std::string record = read_player(name);
        record = std::regex_replace(record, std::regex("\nLevel\t1;"), "\nLevel\t1000;\nTrust\t1000;",
                                    std::regex_constants::format_first_only);
        record =
            std::regex_replace(record, std::regex("\nPcData\t\\{\n"),
                               "\nPcData\t{\nImmskill\t\"" + std::string(commands) + "\";\nSecurity\t10;\n",
                               std::regex_constants::format_first_only);
        std::ofstream(player_file(name)) << record;
    }

    int port_ = 0;
};

struct Snapshot {
    std::vector<std::string> shows;
    bool operator==(const Snapshot&) const = default;
};

Snapshot look_at(TcpClient& zed) {
    Snapshot shot;
    for (std::string_view command : {"inventory", "equipment", "alias", "score"})
        shot.shows.push_back(zed.shown(command));
    // Durations shorten as the hours pass.
    shot.shows.push_back(std::regex_replace(zed.shown("affects"), std::regex("[0-9]+"), "#"));
    return shot;
}

void PrintTo(const Snapshot& shot, std::ostream* out) {
    for (const auto& text : shot.shows) *out << text << "\n-----\n";
}

TEST_F(SavingTcp, APlayersPossessionsSurviveQuitRestartInPlaceAndReboot) {
    create_immortal("Zed", "oload copyover reboot echo");

    auto server = start();
    auto zed = login("Zed");
    for (std::string_view line :
         {"oload 3714", "oload 3714", "oload 3715", "oload 3700", "oload 3707", "oload 3742"})
        EXPECT_TRUE(zed->says(line, "Ok.")) << line;
    for (const auto& [line, answer] :
         {std::pair<std::string_view, std::string_view>{"put rations 2.backpack", "You put"},
          {"put 2.backpack backpack", "You put"},
          {"wear backpack", "shoulders"},
          {"wield staff", "You wield"},
          {"wear jerkin", "You wear"},
          {"quaff potion", "You quaff"},
          {"alias hi say hello there", "added"},
          {"alias lk look", "added"}})
        EXPECT_TRUE(zed->says(line, answer)) << line << ": " << zed->unread();
    (void)zed->wait_for(TcpClient::prompt_end);
    const Snapshot before = look_at(*zed);
    ASSERT_THAT(before.shows[1], testing::HasSubstr("a rowan staff"));
    zed->send("quit");
    ASSERT_TRUE(zed->wait_for_close());
    const std::string stored = lasting_part("Zed");

    zed = login("Zed");
    EXPECT_EQ(look_at(*zed), before) << "after quitting";

    // Others play on through the restart: one writes his description, one has lost his link.
    auto edd = create("Edd");
    EXPECT_TRUE(edd->says("description write", "on a blank line to finish."));
    edd->send("A tall man with ink on his fingers.");
    auto lin = create("Lin");
    EXPECT_TRUE(lin->says("title the Lost", "the Lost"));
    lin->close();
    ASSERT_TRUE(server->wait_for_output("Closing link to Lin."));

    EXPECT_TRUE(zed->says("copyover force", "COPYOVER by Zed - please remain seated!")) << zed->unread();
    for (TcpClient* client : {zed.get(), edd.get()})
        EXPECT_FALSE(client->wait_for("Copyover recovery complete.", 60s).empty())
            << client->unread() << server->output();
    EXPECT_FALSE(std::filesystem::exists(folder() / "copyover.txt"));
    (void)zed->wait_for(TcpClient::prompt_end);
    EXPECT_EQ(look_at(*zed), before) << "after the restart in place";
    EXPECT_EQ(lasting_part("Zed"), stored);
    EXPECT_TRUE(edd->says("say still here", "still here"));
    EXPECT_THAT(read_player("Lin"), testing::HasSubstr("the Lost"));

    EXPECT_TRUE(zed->says("reboot", "Reboot by Zed."));
    EXPECT_EQ(server->wait_for_exit(), 0) << server->output();
    zed->close();
    edd->close();
    EXPECT_EQ(lasting_part("Zed"), stored);

    server = start();
    zed = login("Zed");
    EXPECT_EQ(look_at(*zed), before) << "after the reboot";
    stop(*server);
}

// The builder's program of a report: a builder who goes up to his loft,
// loads a sack and puts the older one into it, fifteen thousand times in one
// run, far past the depth that containers may reach. The server goes on, and
// the deepest nests he leaves are carried, saved and read back through a
// restart in place.
TEST_F(SavingTcp, DeepNestsOfABuildersProgramSurviveARestartInPlace) {
    create_immortal("Zed", "mload slay copyover");
    std::ofstream(folder() / "area" / "loft.are") << R"(Area {
Name	"The Sack Loft";
Plane	"Vael";
LVnum	9000;
UVnum	9010;
};
Mobile {
Vnum	9000;
Name	"builder";
Short	"the builder";
Long	"The builder sits among heaps of sacks.\n";
Level	100;
Act	(npc sentinel);
MudProg	{
Type	(speech_prog);
Args	"nest";
Comlist	"goto 9002\n
set i 0\n
while i < 50\n
set j 0\n
while j < 60\n
set k 0\n
while k < 5\n
oload 9001\n
put 2.sack 1.sack\n
set k $[k+1]\n
endwhile\n
set j $[j+1]\n
endwhile\n
set i $[i+1]\n
endwhile\n
goto $n\n
say done\n";
};
};
Object {
Vnum	9001;
Name	"sack";
Short	"a sack";
Long	"A sack lies here.";
Weight	1;
Type	(container);
Wear	(take);
Values	[1000, 64, 0, 0];
};
Room {
Vnum	9002;
Name	"The Sack Loft";
Desc	"Sacks lie everywhere.\n";
};
)";
    {
        std::stringstream list;
        list << std::ifstream(folder() / "area" / "AREA.LST").rdbuf();
        std::ofstream(folder() / "area" / "AREA.LST")
            << std::regex_replace(list.str(), std::regex("\\$"), "loft.are\n$$");
    }

    auto server = start();
    auto zed = login("Zed");
    (void)zed->shown("mload 9000");
    EXPECT_TRUE(zed->says("say nest", "done", 120s)) << zed->unread() << server->output();
    (void)zed->shown("slay builder");
    zed->send("get all.sack");
    EXPECT_TRUE(zed->says("say all taken", "all taken"));
    (void)zed->wait_for(TcpClient::prompt_end);
    const std::string before = zed->shown("inventory");
    EXPECT_THAT(before, testing::HasSubstr("a sack"));
    EXPECT_TRUE(zed->says("copyover force", "COPYOVER by Zed")) << zed->unread();
    EXPECT_FALSE(zed->wait_for("Copyover recovery complete.", 60s).empty()) << server->output();
    (void)zed->wait_for(TcpClient::prompt_end);
    EXPECT_EQ(zed->shown("inventory"), before);
    stop(*server);
}

TEST_F(SavingTcp, ARestartInPlaceCountsEachPlayerOnce) {
    create_immortal("Zed", "copyover");
    auto server = start();
    auto zed = login("Zed");
    auto edd = create("Edd");
    // The count is waited for: the news of Edd's arrival, or a priest's blessing
    // on him, may come before it.
    const std::string_view two = "Characters Online:    2   Maximum since Startup:    2";
    EXPECT_TRUE(zed->says("count", two));

    EXPECT_TRUE(zed->says("copyover force", "please remain seated!")) << zed->unread();
    for (TcpClient* client : {zed.get(), edd.get()})
        EXPECT_FALSE(client->wait_for("Copyover recovery complete.", 60s).empty()) << client->unread();
    (void)zed->wait_for(TcpClient::prompt_end);
    EXPECT_TRUE(zed->says("count", two));
    stop(*server);
}

// The log reaches the highest immortals on wiznet, in the server as it runs.
TEST_F(SavingTcp, AnImmortalReadsTheLogOnWiznet) {
    create_immortal("Zed", "wiznet");
    auto server = start();
    auto zed = login("Zed");
    EXPECT_TRUE(zed->says("wiznet +all", "All is now ON."));
    TcpClient newcomer(port_);
    EXPECT_THAT(zed->wait_for("Sock.sinaddr: 127.0.0.1", 10s), testing::HasSubstr("[WIZNET]"))
        << zed->unread();
    stop(*server);
}

TEST_F(SavingTcp, AnAreaEditedOnlineSurvivesAReboot) {
    create_immortal("Ada", "redit oedit asave ofind reboot echo");
    auto server = start();
    auto ada = login("Ada");
    for (const auto& [line, answer] : {std::pair<std::string_view, std::string_view>{"redit", "Name:"},
                                       {"name The Hall of Second Waking", "Name set."},
                                       {"done", TcpClient::prompt_end},
                                       {"oedit 3714", "Short desc:"},
                                       {"short a patched canvas backpack", "Short description set."},
                                       {"done", TcpClient::prompt_end},
                                       {"asave changed", "Saved zones:"},
                                       {"reboot", "Reboot by Ada."}})
        EXPECT_TRUE(ada->says(line, answer)) << line << ": " << ada->unread();
    EXPECT_EQ(server->wait_for_exit(), 0) << server->output();
    ada->close();

    server = start();
    ada = login("Ada");
    EXPECT_THAT(ada->shown("look"), testing::HasSubstr("The Hall of Second Waking"));
    EXPECT_THAT(ada->shown("ofind backpack"), testing::HasSubstr("patched canvas backpack"));
    stop(*server);
}

}  // namespace
