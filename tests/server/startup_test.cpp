// The real program over TCP: what it refuses at start, and how it stops.
#include <signal.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/net.h"
#include "support/server_process.h"
#include "support/tcp_client.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

using Startup = ServerTest;

// Text that is no number, has letters after the digits, is negative or exceeds 65535 gets the
// usage line. A number in range can still be refused: 1024 itself fails, since the port must lie
// above it.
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
        // Waiting for the exit first means that the output is complete when it is searched.
        EXPECT_EQ(server.wait_for_exit(), 1) << c.port;
        EXPECT_THAT(server.output(), HasSubstr(c.says)) << c.port;
    }
}

// The sanitizer build's tests leave leaks unreported; a server started while
// this lives reports them, so that its way out is checked whole.
class LeaksReported {
  public:
    LeaksReported() {
        // The text is copied because setenv may invalidate the pointer that getenv returned.
        if (const char* options = std::getenv("ASAN_OPTIONS")) before_ = options;
        ::setenv("ASAN_OPTIONS", "halt_on_error=1:detect_leaks=1", 1);
    }
    ~LeaksReported() {
        // Tells a variable that was unset from one that was set but empty: the first is removed
        // again, the second gets its empty value back.
        if (before_)
            ::setenv("ASAN_OPTIONS", before_->c_str(), 1);
        else
            ::unsetenv("ASAN_OPTIONS");
    }
    // A copy would put the environment back a second time, and too early.
    LeaksReported(const LeaksReported&) = delete;
    LeaksReported& operator=(const LeaksReported&) = delete;

  private:
    std::optional<std::string> before_;
};

// The exit handlers of a boot that stops half way run on a world half read:
// under the sanitizers they must find nothing freed out of order.
TEST_F(Startup, ADamagedAreaFileEndsTheBootWithCodeOneAndNothingElse) {
    // Declared before the servers, so it is destroyed after them and the setting holds whenever
    // one is started.
    const LeaksReported leaks;
    {
        ServerProcess copy_only(folder(), {"abc"});  // lays out the world and stops
        // The files must be fully laid out before one of them is cut short, hence the wait.
        ASSERT_EQ(copy_only.wait_for_exit(), 1);
    }
    const auto limbo = folder() / "area" / "limbo.are";
    std::filesystem::resize_file(limbo, 80);
    ServerProcess server(folder(), {std::to_string(free_port())});
    EXPECT_EQ(server.wait_for_exit(), 1);
    EXPECT_THAT(server.output(), HasSubstr("[*****] BUG: "));
    // A sanitizer's report also ends a program with a nonzero code, so the exit code alone could
    // not tell it from a refused boot.
    EXPECT_THAT(server.output(), Not(HasSubstr("Sanitizer")));
}

TEST_F(Startup, APortInUseEndsTheStart) {
    const int port = free_port();
    // Each server has its own folder, so the port is the only thing they compete for.
    ServerProcess first(folder() / "first", {std::to_string(port)});
    // The first must hold the port before the second starts, or either of them could lose the
    // race.
    ASSERT_TRUE(first.wait_for_output("standby on port"));
    ServerProcess second(folder() / "second", {std::to_string(port)});
    EXPECT_EQ(second.wait_for_exit(), 1);
    EXPECT_THAT(second.output(), HasSubstr("Init_socket: bind: Address already in use"));
    first.signal(SIGTERM);
    EXPECT_EQ(first.wait_for_exit(), 0);
}

TEST_F(Startup, SigtermStopsTheServerCleanlyAlsoDuringTheNap) {
    const LeaksReported leaks;
    const int port = free_port();
    // A plus sign before the number is accepted, unlike the minus of "-4000" above.
    ServerProcess server(folder(), {"+" + std::to_string(port)});
    ASSERT_TRUE(server.wait_for_output("No connections.  Having a nap."));
    server.signal(SIGTERM);
    ASSERT_EQ(server.wait_for_exit(), 0);
    const std::string log = server.output();
    const auto end = log.find("Normal termination of game.");
    ASSERT_NE(end, std::string::npos);
    // Searching from the termination line onwards checks the order too: the byte counts must come
    // after it.
    EXPECT_NE(log.find("Bytes sent: ", end), std::string::npos);
    EXPECT_THAT(log, Not(HasSubstr("Sanitizer")));
}

TEST_F(Startup, AClientWakesTheServerAndAGoneClientIsNoHarm) {
    const int port = free_port();
    ServerProcess server(folder(), {std::to_string(port)});
    ASSERT_TRUE(server.wait_for_output("Having a nap."));
    TcpClient client(port);
    ASSERT_TRUE(client.connected());
    EXPECT_TRUE(server.wait_for_output("New connection, waking up."));
    EXPECT_TRUE(server.wait_for_output("Sock.sinaddr: 127.0.0.1"));
    client.send("hello");
    (void)client.read_for();
    client.close();
    EXPECT_TRUE(server.wait_for_output("EOF encountered on read."));
    // SIGINT is expected to end the game with code 0, just as SIGTERM does in the other tests.
    server.signal(SIGINT);
    EXPECT_EQ(server.wait_for_exit(), 0);
}

TEST_F(Startup, WhenDescriptorsRunOutNewClientsAreTurnedAwayAndTheGameGoesOn) {
    const int port = free_port();
    // The limit of 16 has to cover the listening socket and the standard streams as well, so 14
    // clients cannot all fit.
    ServerProcess server(folder(), {std::to_string(port)}, 16);
    ASSERT_TRUE(server.wait_for_output("standby on port"));
    std::vector<TcpClient> clients;
    for (int i = 0; i < 14; ++i) {
        TcpClient& client = clients.emplace_back(port);
        // Holds even for clients the server cannot accept: the kernel completes the TCP handshake
        // on behalf of a listening socket.
        ASSERT_TRUE(client.connected());
        (void)client.read_for(std::chrono::milliseconds(300));
    }
    EXPECT_TRUE(server.wait_for_output("New_descriptor: accept: Too many open files"));
    clients.clear();
    // Once all are gone the server naps again, and a newcomer is served as usual.
    ASSERT_TRUE(server.wait_for_output("Having a nap.", std::chrono::seconds(10), 2));
    TcpClient late(port);
    ASSERT_TRUE(late.connected());
    // A connection alone would prove little, for the same reason; text from the server shows that
    // it was really accepted.
    EXPECT_FALSE(late.read_for(std::chrono::milliseconds(1000)).empty()) << server.output();
    late.close();
    server.signal(SIGTERM);
    EXPECT_EQ(server.wait_for_exit(), 0);
}

TEST_F(Startup, AfterARestartInPlaceTheInheritedListenerServes) {
    const int port = free_port();
    // Opened before the server starts, so that the child process inherits it; the server learns
    // its number from the last argument.
    const int listener = platform::init_socket(static_cast<std::uint16_t>(port));
    ASSERT_GE(listener, 0);
    // No server has laid out the folder yet, and the recovery file must be there when this one
    // starts.
    std::filesystem::create_directories(folder());
    std::ofstream(folder() / "copyover.txt") << "-1\n";  // nobody to bring back
    ServerProcess server(folder(), {std::to_string(port), "copyover", std::to_string(listener)});
    // Closing this copy does not end the listening, because the socket lives on while the server's
    // inherited descriptor is open.
    platform::close_socket_handle(listener);  // only the server holds it now
    ASSERT_TRUE(server.wait_for_output("Copyover recovery initiated"));
    TcpClient client(port);
    ASSERT_TRUE(client.connected());
    EXPECT_TRUE(server.wait_for_output("Sock.sinaddr: 127.0.0.1"));
    client.close();
    server.signal(SIGTERM);
    EXPECT_EQ(server.wait_for_exit(), 0);
}

}  // namespace
