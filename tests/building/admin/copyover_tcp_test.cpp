// A restart in place over real TCP: the player's connection survives it and
// plays on in the new process.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>

#include "support/server_process.h"

namespace {

// One folder serves two server runs: the first creates and saves the player, the test edits the
// saved record, and the second run loads it and restarts in place.
class CopyoverTcp : public ::testing::Test {
  protected:
    std::filesystem::path folder() const {
        // The process id keeps test runs that overlap in separate folders. The path is the same on
        // every call, so it need not be stored.
        return std::filesystem::temp_directory_path() / ("verdane-copyover-" + std::to_string(::getpid()));
    }
    void TearDown() override {
        // With an error code the removal does not throw, so a failed clean-up cannot hide the
        // result of the test.
        std::error_code ignored;
        std::filesystem::remove_all(folder(), ignored);
    }
    // Waits for the answer before returning, so lines never run ahead of the server's questions. A
    // missing answer is reported with the text that came instead, and the test goes on.
    void say(int client, std::string_view line, std::string_view answer) {
        tcp_send(client, std::string(line) + "\r\n");
        std::string seen;
        EXPECT_TRUE(tcp_read_until(client, answer, seen)) << "after \"" << line << "\" came: " << seen;
    }
    // A new player, made through the login and saved by a stop.
    void create_player(int port) {
        ServerProcess server(folder(), {std::to_string(port)});
        // A failed ASSERT leaves only this helper, not the test that called it. The caller notices
        // through its own check that the player file exists.
        ASSERT_TRUE(server.wait_for_output("standby on port"));
        const int client = tcp_connect(port);
        ASSERT_GE(client, 0);
        std::string seen;
        ASSERT_TRUE(tcp_read_until(client, "\n\r", seen));
        // Each answer is part of the next prompt, so a changed login order shows up at the exact
        // line where it went wrong.
        for (const auto& [line, answer] : {std::pair{"Zed", "Did I get that right"},
                                           {"y", "password"},
                                           {"sesame", "retype"},
                                           {"sesame", "What sex"},
                                           {"m", "continue"},
                                           {"", "Select a class"},
                                           {"war", "Are you sure"},
                                           {"y", "continue"},
                                           {"", "Select a race"},
                                           {"human", "Are you sure"},
                                           {"y", "happy with these stats"},
                                           {"y", "\n\r"},
                                           {"", "Welcome to"}})
            say(client, line, answer);
        // The server must have ended before this returns, because the caller reads the saved file
        // straight away and starts a second server on the same port.
        server.signal(SIGTERM);
        EXPECT_EQ(server.wait_for_exit(), 0);
        tcp_close(client);
    }
};

TEST_F(CopyoverTcp, ThePlayerStaysConnectedThroughTheRestart) {
    const int port = free_port();
    create_player(port);
    const auto file = folder() / "player" / "z" / "Zed";
    ASSERT_TRUE(std::filesystem::exists(file));
    std::stringstream text;
    text << std::ifstream(file).rdbuf();
    // An immortal granted the command, as an administrator makes one by hand.
    std::string record =
        std::regex_replace(text.str(), std::regex("\nLevel\t1;"), "\nLevel\t1000;\nTrust\t1000;",
                           std::regex_constants::format_first_only);
    // Puts the grant just inside the opening brace of the PcData section. Only the first match is
    // replaced, so later text stays as it was saved.
    record =
        std::regex_replace(record, std::regex("\nPcData\t\\{\n"), "\nPcData\t{\nImmskill\t\"copyover\";\n",
                           std::regex_constants::format_first_only);
    // The temporary stream closes at the end of this statement, so the whole record is written
    // before the server starts.
    std::ofstream(file) << record;

    ServerProcess server(folder(), {std::to_string(port)});
    ASSERT_TRUE(server.wait_for_output("standby on port"));
    int client = -1;
    // Up to 50 tries with 100 ms between them, about five seconds, before the test gives up.
    for (int tries = 0; client < 0 && tries < 50; ++tries) {
        client = tcp_connect(port);
        if (client < 0) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ASSERT_GE(client, 0);
    std::string seen;
    ASSERT_TRUE(tcp_read_until(client, "\n\r", seen));
    say(client, "Zed", "magic word");
    say(client, "sesame", "\n\r");
    say(client, "", "");
    // The bare command only explains itself; the restart needs the word "force".
    say(client, "copyover", "If you want to copyover anyway type: copyover force");
    say(client, "copyover force", "COPYOVER by Zed - please remain seated!");
    // Read from the same socket that was opened before the restart. There is no second connect, so
    // this text can arrive only if the connection was carried over.
    EXPECT_TRUE(tcp_read_until(client, "Copyover recovery complete.", seen)) << seen << server.output();
    say(client, "say still here", "still here");
    // The hand-over file must be gone once recovery is complete.
    EXPECT_FALSE(std::filesystem::exists(folder() / "copyover.txt"));
    server.signal(SIGTERM);
    EXPECT_EQ(server.wait_for_exit(), 0) << server.output();
    tcp_close(client);
}

}  // namespace
