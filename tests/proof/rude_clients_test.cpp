// Clients that never read, flood, reset their connection or stand at the
// password prompt: the real program goes on serving a player who plays fair.
#include <gmock/gmock.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/server_process.h"

namespace {

class RudeClients : public ::testing::Test {
  protected:
    std::filesystem::path folder() const {
        return std::filesystem::temp_directory_path() /
               ("verdane-rude-clients-" + std::to_string(::getpid()));
    }
    void TearDown() override {
        for (int socket : sockets_) tcp_close(socket);
        std::error_code ignored;
        std::filesystem::remove_all(folder(), ignored);
    }
    int connect_to(int port) {
        const int socket = tcp_connect(port);
        EXPECT_GE(socket, 0);
        sockets_.push_back(socket);
        return socket;
    }
    static bool answers(int client, std::string_view line, std::string_view answer) {
        tcp_send(client, std::string(line) + "\r\n");
        std::string seen;
        const bool found = tcp_read_until(client, answer, seen, std::chrono::seconds(5));
        EXPECT_TRUE(found) << "after \"" << line << "\" came: " << seen;
        return found;
    }
    // A new character, through creation into the game.
    static void create(int client, std::string_view name) {
        std::string seen;
        ASSERT_TRUE(tcp_read_until(client, "known?", seen));
        for (const auto& [line, answer] :
             std::vector<std::pair<std::string, std::string>>{{std::string(name), "right"},
                                                              {"y", "password"},
                                                              {"sesame1", "retype"},
                                                              {"sesame1", "What sex"},
                                                              {"f", "continue"},
                                                              {"", "class"},
                                                              {"war", "sure"},
                                                              {"y", "continue"},
                                                              {"", "race"},
                                                              {"human", "sure"},
                                                              {"y", "happy"},
                                                              {"y", "\n\r"},
                                                              {"", "Welcome"}})
            if (!answers(client, line, answer)) return;
    }
    // Resets the connection rather than closing it.
    static void reset(int socket) {
        const linger abort{1, 0};
        ::setsockopt(socket, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
    }

    std::vector<int> sockets_;
};

TEST_F(RudeClients, HarmNobodyElse) {
    const int port = free_port();
    ServerProcess server(folder(), {std::to_string(port)});
    ASSERT_TRUE(server.wait_for_output("standby on port"));

    const int fair = connect_to(port);
    create(fair, "Fairplay");
    const int deaf = connect_to(port);
    create(deaf, "Deafear");
    ASSERT_TRUE(answers(fair, "quit", "has quit")) << server.output();

    // At the password prompt, and never a word more.
    const int idler = connect_to(port);
    std::string seen;
    ASSERT_TRUE(tcp_read_until(idler, "known?", seen));
    tcp_send(idler, "Fairplay\r\n");

    // The deaf one asks for pages of text and reads none of it.
    const std::string many_looks = [] {
        std::string lines;
        for (int i = 0; i < 2000; ++i) lines += "help\r\nlook\r\nscore\r\n";
        return lines;
    }();
    tcp_send(deaf, many_looks);

    // A flood of lines and one line without an end.
    const int flooder = connect_to(port);
    tcp_send(flooder, std::string(200'000, 'x'));
    tcp_send(flooder, many_looks);

    // Gone at once, mid-login and mid-play.
    for (int i = 0; i < 5; ++i) {
        const int rude = tcp_connect(port);
        ASSERT_GE(rude, 0);
        tcp_send(rude, "Stranger\r\ny\r\n");
        reset(rude);
        tcp_close(rude);
    }

    const int back = connect_to(port);
    ASSERT_TRUE(tcp_read_until(back, "known?", seen));
    ASSERT_TRUE(answers(back, "Fairplay", "word"));
    ASSERT_TRUE(answers(back, "sesame1", "Press return"));
    ASSERT_TRUE(answers(back, "", "tnl>"));
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(answers(back, "say still here " + std::to_string(i), "still here"));
    EXPECT_FALSE(server.wait_for_exit(std::chrono::milliseconds(10))) << server.output();
}

}  // namespace
