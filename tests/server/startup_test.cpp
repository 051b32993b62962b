// The real program over TCP: what it refuses at start, and how it stops.
#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/net.h"
#include "support/server_process.h"

using ::testing::HasSubstr;

namespace {

class Startup : public ::testing::Test {
  protected:
    std::filesystem::path folder() const {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        return std::filesystem::temp_directory_path() /
               ("verdane-" + std::string(test->name()) + "-" + std::to_string(::getpid()));
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(folder(), ignored);
    }
};

TEST_F(Startup, ABadPortIsRefusedWithCodeOne) {
    struct Case {
        const char* port;
        const char* says;
    } cases[] = {
        {"abc", "Usage: "},
        {"12a", "Usage: "},
        {"70000", "Usage: "},
        {"-4000", "Usage: "},
        {"1024", "Port number must be above 1024 or 23.\n"},
        {"80", "Port number must be above 1024 or 23.\n"},
    };
    for (const auto& c : cases) {
        ServerProcess server(folder(), {c.port});
        EXPECT_EQ(server.wait_for_exit(), 1) << c.port;
        EXPECT_THAT(server.output(), HasSubstr(c.says)) << c.port;
    }
}

TEST_F(Startup, APortInUseEndsTheStart) {
    const int port = free_port();
    ServerProcess first(folder() / "first", {std::to_string(port)});
    ASSERT_TRUE(first.wait_for_output("standby on port"));
    ServerProcess second(folder() / "second", {std::to_string(port)});
    EXPECT_EQ(second.wait_for_exit(), 1);
    EXPECT_THAT(second.output(), HasSubstr("Init_socket: bind: Address already in use"));
    first.signal(SIGTERM);
    EXPECT_EQ(first.wait_for_exit(), 0);
}

TEST_F(Startup, SigtermStopsTheServerCleanlyAlsoDuringTheNap) {
    const int port = free_port();
    ServerProcess server(folder(), {"+" + std::to_string(port)});
    ASSERT_TRUE(server.wait_for_output("No connections.  Having a nap."));
    server.signal(SIGTERM);
    ASSERT_EQ(server.wait_for_exit(), 0);
    const std::string log = server.output();
    const auto end = log.find("Normal termination of game.");
    ASSERT_NE(end, std::string::npos);
    EXPECT_NE(log.find("Bytes sent: ", end), std::string::npos);
}

TEST_F(Startup, AClientWakesTheServerAndAGoneClientIsNoHarm) {
    const int port = free_port();
    ServerProcess server(folder(), {std::to_string(port)});
    ASSERT_TRUE(server.wait_for_output("Having a nap."));
    const int client = tcp_connect(port);
    ASSERT_GE(client, 0);
    EXPECT_TRUE(server.wait_for_output("New connection, waking up."));
    EXPECT_TRUE(server.wait_for_output("Sock.sinaddr: 127.0.0.1"));
    tcp_send(client, "hello\r\n");
    (void)tcp_read(client);
    tcp_close(client);
    EXPECT_TRUE(server.wait_for_output("EOF encountered on read."));
    server.signal(SIGINT);
    EXPECT_EQ(server.wait_for_exit(), 0);
}

TEST_F(Startup, WhenDescriptorsRunOutNewClientsAreTurnedAwayAndTheGameGoesOn) {
    const int port = free_port();
    ServerProcess server(folder(), {std::to_string(port)}, 16);
    ASSERT_TRUE(server.wait_for_output("standby on port"));
    std::vector<int> clients;
    for (int i = 0; i < 14; ++i) {
        const int client = tcp_connect(port);
        ASSERT_GE(client, 0);
        clients.push_back(client);
        (void)tcp_read(client, std::chrono::milliseconds(300));
    }
    EXPECT_TRUE(server.wait_for_output("New_descriptor: accept: Too many open files"));
    for (int client : clients) tcp_close(client);
    // Once all are gone the server naps again, and a newcomer is served as usual.
    ASSERT_TRUE(server.wait_for_output("Having a nap.", std::chrono::seconds(10), 2));
    const int late = tcp_connect(port);
    ASSERT_GE(late, 0);
    EXPECT_FALSE(tcp_read(late, std::chrono::milliseconds(1000)).empty()) << server.output();
    tcp_close(late);
    server.signal(SIGTERM);
    EXPECT_EQ(server.wait_for_exit(), 0);
}

TEST_F(Startup, AfterARestartInPlaceTheInheritedListenerServes) {
    const int port = free_port();
    const int listener = platform::init_socket(static_cast<std::uint16_t>(port));
    ASSERT_GE(listener, 0);
    std::filesystem::create_directories(folder());
    std::ofstream(folder() / "copyover.txt") << "-1\n";  // nobody to bring back
    ServerProcess server(folder(), {std::to_string(port), "copyover", std::to_string(listener)});
    platform::close_socket_handle(listener);  // only the server holds it now
    ASSERT_TRUE(server.wait_for_output("Copyover recovery initiated"));
    const int client = tcp_connect(port);
    ASSERT_GE(client, 0);
    EXPECT_TRUE(server.wait_for_output("Sock.sinaddr: 127.0.0.1"));
    tcp_close(client);
    server.signal(SIGTERM);
    EXPECT_EQ(server.wait_for_exit(), 0);
}

}  // namespace
