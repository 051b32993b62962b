// Clients that never read, flood, reset their connection or stand at the
// password prompt: the real program goes on serving a player who plays fair.
#include <gmock/gmock.h>
#include <poll.h>
#include <sys/socket.h>

#include <atomic>
#include <string>
#include <thread>

#include "support/server_process.h"
#include "support/tcp_client.h"

namespace {

using namespace std::chrono_literals;
using RudeClients = ServerTest;

// Sends the bytes over and over, as fast as the socket takes them, until stopped.
class Flood {
  public:
    Flood(int socket, std::string bytes)
        : thread_([this, socket, bytes = std::move(bytes)] {
              std::string burst;
              while (burst.size() < 64 * 1024) burst += bytes;
              // Sent whole, so that no command is cut in two and read as typed text.
              for (std::size_t sent = 0; !stop_;) {
                  const auto took =
                      ::send(socket, burst.data() + sent, burst.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
                  if (took > 0) {
                      sent = (sent + static_cast<std::size_t>(took)) % burst.size();
                      continue;
                  }
                  pollfd ready{socket, POLLOUT, 0};
                  if (::poll(&ready, 1, 10) < 0 || (ready.revents & (POLLERR | POLLHUP))) return;
              }
          }) {}
    ~Flood() { stop(); }
    Flood(const Flood&) = delete;
    Flood& operator=(const Flood&) = delete;
    void stop() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
    }

  private:
    std::atomic<bool> stop_ = false;
    std::thread thread_;
};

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

// Telnet commands are dropped as they come, so a client that sends nothing
// else fills no input; still it gets no more than its share of each pass.
TEST_F(RudeClients, TelnetFloodsTakeTheirShareOnly) {
    const int port = free_port();
    ServerProcess server(folder(), {std::to_string(port)});
    ASSERT_TRUE(server.wait_for_output("standby on port"));
    TcpClient fair(port);
    ASSERT_TRUE(fair.create_player("Fairplay", "sesame1", "f"));

    // One opens a subnegotiation that never ends, one offers to echo without end.
    TcpClient endless(port);
    ASSERT_FALSE(endless.wait_for("known?").empty());
    endless.send_raw("\xff\xfa\x18");
    Flood subnegotiation(endless.socket(), "terminal type, and more of it ");
    TcpClient offering(port);
    ASSERT_FALSE(offering.wait_for("known?").empty());
    Flood offers(offering.socket(), "\xff\xfb\x01");

    // A pass takes a few pulses at worst on a busy machine; an unbounded read
    // holds the line until the flood ends.
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(fair.says("say still here " + std::to_string(i), "still here", 3s)) << server.output();
    TcpClient newcomer(port);
    EXPECT_FALSE(newcomer.wait_for("known?", 3s).empty());
    EXPECT_TRUE(newcomer.says("Newcomer", "Did I get that right", 3s));

    // The flooders are only slowed, never shut out.
    EXPECT_FALSE(offering.wait_for_close(1s));
    EXPECT_FALSE(endless.wait_for_close(1s));
    EXPECT_FALSE(server.wait_for_exit(std::chrono::milliseconds(10))) << server.output();
}

}  // namespace
