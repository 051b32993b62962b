// Playing the real program over TCP as a telnet client does: its answers to
// the echo requests travel with the password and must never become part of it.
#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <thread>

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

// The client's own ident service on port 113 names the user, who then
// stands before the host in the log. Needs the right to listen on that port.
TEST_F(TcpPlay, TheIdentServiceOfTheClientNamesTheUser) {
    const int identd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(113);
    const int on = 1;
    ::setsockopt(identd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    if (::bind(identd, reinterpret_cast<sockaddr*>(&address), sizeof address) < 0 ||
        ::listen(identd, 4) < 0) {
        ::close(identd);
        GTEST_SKIP() << "port 113 is not ours to listen on";
    }
    const int port = free_port();
    ServerProcess server(folder(), {std::to_string(port)});
    ASSERT_TRUE(server.wait_for_output("standby on port"));
    const int client = tcp_connect(port);
    ASSERT_GE(client, 0);

    sockaddr_in mine{};
    socklen_t size = sizeof mine;
    ::getsockname(client, reinterpret_cast<sockaddr*>(&mine), &size);
    const std::string expected = std::to_string(ntohs(mine.sin_port)) + "," + std::to_string(port) + "\r\n";
    // Servers of other tests may ask too; only this server's question is answered.
    bool answered = false;
    for (int tries = 0; tries < 10 && !answered; ++tries) {
        pollfd wait{identd, POLLIN, 0};
        if (::poll(&wait, 1, 5000) != 1) break;
        const int query = ::accept(identd, nullptr, nullptr);
        std::string asked;
        if (query >= 0 && tcp_read_until(query, "\r\n", asked) && asked == expected) {
            tcp_send(query, asked.substr(0, asked.size() - 2) + " : USERID : UNIX : tester\r\n");
            answered = true;
        }
        if (query >= 0) tcp_close(query);
    }
    ::close(identd);
    ASSERT_TRUE(answered);

    // A flood names the host in the log.
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    tcp_send(client, std::string(1100, 'x'));
    EXPECT_TRUE(server.wait_for_output("tester@")) << server.output();
    tcp_close(client);
    server.signal(SIGTERM);
    EXPECT_EQ(server.wait_for_exit(), 0);
}

}  // namespace
