// Crowds on the real program: a channel busier than one pass of output
// used to carry, and a door that a whole game knocks at together.
#include <gmock/gmock.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "platform/net.h"
#include "support/server_process.h"
#include "support/tcp_client.h"

namespace {

using namespace std::chrono_literals;
using Crowds = ServerTest;
using Clock = std::chrono::steady_clock;

// Takes all that arrived without waiting, as a client that reads everything does.
void drain(const TcpClient& client) {
    char chunk[65536];
    while (::recv(client.socket(), chunk, sizeof chunk, MSG_DONTWAIT) > 0) {}
}

// A client that does not wait for the server to take it in, so that a door
// that lets too few in makes the test fail rather than hang.
TcpClient knock(int port) {
    std::string error;
    const int socket = platform::start_connect({0x7f000001, static_cast<std::uint16_t>(port)}, error);
    EXPECT_GE(socket, 0) << error;
    return TcpClient::adopt(socket);
}

// Connects and hangs up as soon as the connection stands.
void come_and_go(int port) {
    TcpClient client = knock(port);
    pollfd wait{client.socket(), POLLOUT, 0};
    ::poll(&wait, 1, 100);
}

TEST_F(Crowds, AListenerKeepsPaceWithAFloodOfChat) {
    const int port = free_port();
    ServerProcess server(folder(), {std::to_string(port)});
    ASSERT_TRUE(server.wait_for_output("standby on port"));
    std::vector<TcpClient> talkers;
    for (int i = 0; i < 24; ++i) talkers.emplace_back(port);
    ASSERT_TRUE(TcpClient::create_players(talkers, "Zorbtalk"));
    TcpClient listener(port);
    ASSERT_TRUE(listener.create_player("Earful", "sesame1", "f"));

    // Each talker a different line of 230 characters every pulse: more than
    // 6,000 bytes a pulse for everyone who listens.
    for (int round = 0; round < 40; ++round) {
        const auto next = Clock::now() + 250ms;
        for (std::size_t i = 0; i < talkers.size(); ++i) {
            const std::string mark = "r" + std::to_string(round) + "t" + std::to_string(i) + " ";
            talkers[i].send("chat " + mark + std::string(230 - mark.size(), 'a' + static_cast<char>(i)));
        }
        while (Clock::now() < next) {
            for (const TcpClient& client : talkers) drain(client);
            drain(listener);
        }
    }
    EXPECT_TRUE(listener.says("say still with you", "still with you", 1500ms));
    for (TcpClient& talker : talkers) EXPECT_TRUE(talker.says("say heard it all", "heard it all", 3s));
    EXPECT_THAT(server.output(), ::testing::Not(::testing::HasSubstr("output overflow")));
}

TEST_F(Crowds, EveryoneAtTheDoorIsGreetedAtOnce) {
    const int port = free_port();
    ServerProcess server(folder(), {std::to_string(port)});
    ASSERT_TRUE(server.wait_for_output("standby on port"));
    TcpClient first(port);
    ASSERT_FALSE(first.wait_for("known?").empty());

    // Clients that come and go before a word is said must not hold the others up.
    for (int i = 0; i < 300; ++i) come_and_go(port);
    std::vector<TcpClient> crowd;
    for (int i = 0; i < 300; ++i) crowd.push_back(knock(port));
    TcpClient newcomer = knock(port);
    const auto deadline = Clock::now() + 4s;
    const auto left = [&] {
        return std::max(1ms, std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()));
    };
    EXPECT_FALSE(newcomer.wait_for("known?", left()).empty());
    int greeted = 0;
    for (TcpClient& client : crowd) greeted += client.wait_for("known?", left()).empty() ? 0 : 1;
    EXPECT_EQ(greeted, 300);
    EXPECT_TRUE(first.says("Zorbfirst", "Did I get that right", 2s));
}

}  // namespace
