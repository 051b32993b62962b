// Playing the real program over TCP as a telnet client does: its answers to
// the echo requests travel with the password and must never become part of it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/server_process.h"

namespace {

constexpr std::string_view will_echo = "\xff\xfb\x01";
constexpr std::string_view do_echo = "\xff\xfd\x01";  // the client agrees to stop echoing
// The window size, 80 by 24: the width is a printable byte.
constexpr std::string_view window_size{"\xff\xfa\x1f\x00\x50\x00\x18\xff\xf0", 9};

class TcpPlay : public ::testing::Test {
  protected:
    std::filesystem::path folder() const {
        return std::filesystem::temp_directory_path() / ("verdane-tcp-play-" + std::to_string(::getpid()));
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(folder(), ignored);
    }
    // Sends a line and expects the answer to hold the text.
    void say(int client, std::string_view line, std::string_view answer) {
        tcp_send(client, std::string(line) + "\r\n");
        std::string seen;
        EXPECT_TRUE(tcp_read_until(client, answer, seen)) << "after \"" << line << "\" came: " << seen;
    }
};

TEST_F(TcpPlay, ANewPlayerLogsInAndComesBackToTheBodyLeftBehind) {
    const int port = free_port();
    ServerProcess server(folder(), {std::to_string(port)});
    ASSERT_TRUE(server.wait_for_output("standby on port"));

    const int client = tcp_connect(port);
    ASSERT_GE(client, 0);
    std::string seen;
    ASSERT_TRUE(tcp_read_until(client, "\n\r", seen));
    say(client, "Zed", "Did I get that right, Zed");
    say(client, "y", will_echo);
    // Real clients answer the echo request in the same packet as the password.
    say(client, std::string(do_echo) + "sesame", "retype");
    say(client, "ses" + std::string(window_size) + "ame", "What sex");
    say(client, "m", "continue");
    say(client, "", "Select a class");
    say(client, "war", "Are you sure");
    say(client, "y", "continue");
    say(client, "", "Select a race");
    say(client, "human", "Are you sure");
    say(client, "y", "happy with these stats");
    say(client, "y", "\n\r");
    say(client, "", "Welcome to");
    tcp_close(client);
    ASSERT_TRUE(server.wait_for_output("Closing link to Zed."));

    const int again = tcp_connect(port);
    ASSERT_GE(again, 0);
    ASSERT_TRUE(tcp_read_until(again, "\n\r", seen));
    say(again, "Zed", "What's the magic word?");
    say(again, std::string(do_echo) + "sesame", "Reconnecting.");

    // A stop signal ends the game as the shutdown timer does: the player is told and saved.
    server.signal(SIGTERM);
    EXPECT_TRUE(tcp_read_until(again, "Shutdown by system.", seen)) << seen;
    EXPECT_EQ(server.wait_for_exit(), 0);
    tcp_close(again);
    EXPECT_TRUE(std::filesystem::exists(folder() / "player" / "z" / "Zed")) << server.output();
}

}  // namespace
