// Two players made over TCP talk on a channel, follow, group and tell their
// group, as real clients would.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <string>

#include "support/server_process.h"
#include "support/tcp_client.h"

namespace {

using TcpTalk = ServerTest;

// Starts a real server process on a free port and drives two clients against it in turn. Each
// exchange is checked from the other player's connection too where it should be heard there, and
// the steps build on each other: follow, then group, then group tell.
TEST_F(TcpTalk, TwoPlayersChatAndTalkAsAGroup) {
    const int port = free_port();
    ServerProcess server(folder(), {std::to_string(port)});
    // Connecting before the server reports its port could fail for want of a listener.
    ASSERT_TRUE(server.wait_for_output("standby on port"));
    TcpClient ada(port);
    ASSERT_TRUE(ada.create_player("Adalind", "sesame", "f"));
    TcpClient bea(port);
    ASSERT_TRUE(bea.create_player("Beatrix", "sesame", "f"));

    ada.says("chat hello moor", "hello moor");
    EXPECT_FALSE(bea.wait_for("chats").empty()) << bea.unread();
    bea.says("follow adalind", "now follow");
    EXPECT_FALSE(ada.wait_for("now follows you").empty()) << ada.unread();
    ada.says("group beatrix", "joins your group");
    bea.says("gtell onward now", "tell the group 'onward now");
    EXPECT_FALSE(ada.wait_for("onward now").empty()) << ada.unread();
    bea.says("speak elven", "You can't speak that yet.");

    ada.close();
    bea.close();
    server.signal(SIGTERM);
    // Exit code 0 shows that SIGTERM led to an orderly shutdown.
    EXPECT_EQ(server.wait_for_exit(), 0);
}

}  // namespace
