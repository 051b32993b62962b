// Clients that never read, flood, reset their connection or stand at the
// password prompt: the real program goes on serving a player who plays fair.
#include <gmock/gmock.h>

#include <string>

#include "support/server_process.h"
#include "support/tcp_client.h"

namespace {

using namespace std::chrono_literals;
using RudeClients = ServerTest;

TEST_F(RudeClients, HarmNobodyElse) {
    const int port = free_port();
    ServerProcess server(folder(), {std::to_string(port)});
    ASSERT_TRUE(server.wait_for_output("standby on port"));

    TcpClient fair(port);
    ASSERT_TRUE(fair.create_player("Fairplay", "sesame1", "f"));
    TcpClient deaf(port);
    ASSERT_TRUE(deaf.create_player("Deafear", "sesame1", "f"));
    ASSERT_TRUE(fair.says("quit", "has quit", 5s)) << server.output();

    // At the password prompt, and never a word more.
    TcpClient idler(port);
    ASSERT_FALSE(idler.wait_for("known?").empty());
    idler.send("Fairplay");

    // The deaf one asks for pages of text and reads none of it.
    const std::string many_looks = [] {
        std::string lines;
        for (int i = 0; i < 2000; ++i) lines += "help\r\nlook\r\nscore\r\n";
        return lines;
    }();
    deaf.send_raw(many_looks);

    // A flood of lines and one line without an end.
    TcpClient flooder(port);
    ASSERT_TRUE(flooder.connected());
    flooder.send_raw(std::string(200'000, 'x'));
    flooder.send_raw(many_looks);

    // Gone at once, mid-login and mid-play.
    for (int i = 0; i < 5; ++i) {
        TcpClient rude(port);
        ASSERT_TRUE(rude.connected());
        rude.send_raw("Stranger\r\ny\r\n");
        rude.reset();
    }

    TcpClient back(port);
    ASSERT_FALSE(back.wait_for("known?").empty());
    ASSERT_TRUE(back.says("Fairplay", "word", 5s));
    ASSERT_TRUE(back.says("sesame1", "Press return", 5s));
    ASSERT_TRUE(back.says("", "tnl>", 5s));
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(back.says("say still here " + std::to_string(i), "still here", 5s));
    EXPECT_FALSE(server.wait_for_exit(std::chrono::milliseconds(10))) << server.output();
}

}  // namespace
