// Crowds on the real program: a channel busier than one pass of output
// used to carry.
#include <gmock/gmock.h>
#include <sys/socket.h>

#include <chrono>
#include <string>
#include <vector>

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

}  // namespace
