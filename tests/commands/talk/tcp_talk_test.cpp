// Two players made over TCP talk on a channel, follow, group and tell their
// group, as real clients would.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/server_process.h"

namespace {

class TcpTalk : public ::testing::Test {
  protected:
    std::filesystem::path folder() const {
        return std::filesystem::temp_directory_path() / ("verdane-tcp-talk-" + std::to_string(::getpid()));
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(folder(), ignored);
    }
    void say(int client, std::string_view line, std::string_view answer) {
        tcp_send(client, std::string(line) + "\r\n");
        std::string seen;
        EXPECT_TRUE(tcp_read_until(client, answer, seen)) << "after \"" << line << "\" came: " << seen;
    }
    void expect(int client, std::string_view text) {
        std::string seen;
        EXPECT_TRUE(tcp_read_until(client, text, seen)) << "waiting for \"" << text << "\" came: " << seen;
    }
    int create(int port, std::string_view name) {
        const int client = tcp_connect(port);
        std::string seen;
        EXPECT_TRUE(tcp_read_until(client, "\n\r", seen));
        say(client, name, "Did I get that right");
        say(client, "y", "password");
        say(client, "sesame", "retype");
        say(client, "sesame", "What sex");
        say(client, "f", "continue");
        say(client, "", "Select a class");
        say(client, "war", "Are you sure");
        say(client, "y", "continue");
        say(client, "", "Select a race");
        say(client, "human", "Are you sure");
        say(client, "y", "happy with these stats");
        say(client, "y", "\n\r");
        say(client, "", "Welcome to");
        return client;
    }
};

TEST_F(TcpTalk, TwoPlayersChatAndTalkAsAGroup) {
    const int port = free_port();
    ServerProcess server(folder(), {std::to_string(port)});
    ASSERT_TRUE(server.wait_for_output("standby on port"));
    const int ada = create(port, "Adalind");
    const int bea = create(port, "Beatrix");

    say(ada, "chat hello moor", "hello moor");
    expect(bea, "chats");
    say(bea, "follow adalind", "now follow");
    expect(ada, "now follows you");
    say(ada, "group beatrix", "joins your group");
    say(bea, "gtell onward now", "tell the group 'onward now");
    expect(ada, "onward now");
    say(bea, "speak elven", "You can't speak that yet.");

    tcp_close(ada);
    tcp_close(bea);
    server.signal(SIGTERM);
    EXPECT_EQ(server.wait_for_exit(), 0);
}

}  // namespace
