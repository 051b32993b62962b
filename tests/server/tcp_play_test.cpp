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

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "support/server_process.h"
#include "support/tcp_client.h"

namespace {

constexpr std::string_view will_echo = "\xff\xfb\x01";
constexpr std::string_view do_echo = "\xff\xfd\x01";  // the client agrees to stop echoing
// The window size, 80 by 24: the width is a printable byte.
constexpr std::string_view window_size{"\xff\xfa\x1f\x00\x50\x00\x18\xff\xf0", 9};

using TcpPlay = ServerTest;

TEST_F(TcpPlay, ANewPlayerLogsInAndComesBackToTheBodyLeftBehind) {
    const int port = free_port();
    ServerProcess server(folder(), {std::to_string(port)});
    ASSERT_TRUE(server.wait_for_output("standby on port"));

    TcpClient client(port);
    ASSERT_TRUE(client.connected());
    ASSERT_FALSE(client.wait_for("\n\r").empty());
    client.says("Zed", "Did I get that right, Zed");
    client.says("y", will_echo);
    // Real clients answer the echo request in the same packet as the password.
    client.says(std::string(do_echo) + "sesame", "retype");
    client.says("ses" + std::string(window_size) + "ame", "What sex");
    client.says("m", "continue");
    client.says("", "Select a class");
    client.says("war", "Are you sure");
    client.says("y", "continue");
    client.says("", "Select a race");
    client.says("human", "Are you sure");
    client.says("y", "happy with these stats");
    client.says("y", "\n\r");
    client.says("", "Welcome to");
    client.close();
    ASSERT_TRUE(server.wait_for_output("Closing link to Zed."));

    TcpClient again(port);
    ASSERT_TRUE(again.connected());
    ASSERT_FALSE(again.wait_for("\n\r").empty());
    again.says("Zed", "What's the magic word?");
    again.says(std::string(do_echo) + "sesame", "Reconnecting.");

    // A stop signal ends the game as the shutdown timer does: the player is told and saved.
    server.signal(SIGTERM);
    EXPECT_FALSE(again.wait_for("Shutdown by system.").empty()) << again.unread();
    EXPECT_EQ(server.wait_for_exit(), 0);
    again.close();
    EXPECT_TRUE(std::filesystem::exists(folder() / "player" / "z" / "Zed")) << server.output();
}

// A name typed while its body was link-dead waits at the password prompt;
// its owner comes back to the body meanwhile. The right password then finds
// the body played and takes nothing over.
TEST_F(TcpPlay, ANameWaitingAtThePasswordTakesNoLivePlayerOver) {
    const int port = free_port();
    ServerProcess server(folder(), {std::to_string(port)});
    ASSERT_TRUE(server.wait_for_output("standby on port"));
    {
        TcpClient first(port);
        ASSERT_TRUE(first.create_player("Zed"));
        first.close();
    }
    ASSERT_TRUE(server.wait_for_output("Closing link to Zed."));

    TcpClient waiting(port);
    ASSERT_FALSE(waiting.wait_for("\n\r").empty());
    waiting.says("Zed", "What's the magic word?");
    TcpClient owner(port);
    ASSERT_FALSE(owner.wait_for("\n\r").empty());
    owner.says("Zed", "What's the magic word?");
    owner.says("sesame", "Reconnecting.");

    waiting.says("sesame", "They are allready playing.\n\rName: ");
    EXPECT_TRUE(owner.says("look", TcpClient::prompt_end));
    waiting.says("Zed", "They are allready playing.\n\rName: ");

    server.signal(SIGTERM);
    EXPECT_EQ(server.wait_for_exit(), 0);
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
    TcpClient client(port);
    ASSERT_TRUE(client.connected());

    sockaddr_in mine{};
    socklen_t size = sizeof mine;
    ::getsockname(client.socket(), reinterpret_cast<sockaddr*>(&mine), &size);
    const std::string expected = std::to_string(ntohs(mine.sin_port)) + "," + std::to_string(port) + "\r\n";
    // Servers of other tests may ask too; only this server's question is answered.
    bool answered = false;
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!answered && std::chrono::steady_clock::now() < give_up) {
        pollfd wait{identd, POLLIN, 0};
        if (::poll(&wait, 1, 5000) != 1) break;
        TcpClient query = TcpClient::adopt(::accept(identd, nullptr, nullptr));
        if (!query.connected()) continue;
        if (const std::string asked = query.wait_for("\r\n", std::chrono::seconds(20)); asked == expected) {
            query.send_raw(asked.substr(0, asked.size() - 2) + " : USERID : UNIX : tester\r\n");
            answered = true;
        }
    }
    ::close(identd);
    ASSERT_TRUE(answered);

    // A flood names the host in the log.
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    client.send_raw(std::string(1100, 'x'));
    EXPECT_TRUE(server.wait_for_output("tester@")) << server.output();
    client.close();
    server.signal(SIGTERM);
    EXPECT_EQ(server.wait_for_exit(), 0);
}

}  // namespace
