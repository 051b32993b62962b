// The poll kept from pass to pass against one built afresh from a walk of the
// connections, as connections come and go between passes and during them.
#include "server/poll_set.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/net.h"
#include "server/connection.h"
#include "support/game_test.h"
#include "world/records/descriptor.h"

namespace {

// Closing another connection from inside the input pass leaves its slot
// while the pass still reads the poll's results of the others.
void close_the_next(Descriptor& d, std::string_view line) {
    if (line == "quit") return close_socket(d);
    if (line != "close") return;
    for (Descriptor& other : descriptor_list)
        if (&other != &d) return close_socket(other);
}
const ConState closing{"closing", close_the_next, nullptr, {CON_NO_ALIAS}};

// A stream that is no socket and says it failed, as a poll would.
class FailedStream final : public platform::Stream {
  public:
    [[nodiscard]] int handle() const override { return -1; }
    platform::ReadResult read(char*, std::size_t) override { return {}; }
    long write(std::string_view bytes) override { return static_cast<long>(bytes.size()); }
    [[nodiscard]] platform::Ready ready() const override { return {false, true, true}; }
};

class KeptPoll : public GameTest {
  protected:
    void TearDown() override {
        for (const auto& [server, client] : clients) ::close(client);
        GameTest::TearDown();
    }

    // A connection over a pair of sockets; the test keeps the client's end.
    Descriptor& open_connection() {
        int ends[2];
        EXPECT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0, ends), 0);
        Descriptor& d = attach_descriptor(platform::socket_stream(ends[0]), "127.0.0.1");
        d.connected = &closing;
        // The server's end of a pair closed earlier may come back as this one.
        if (auto old = clients.find(ends[0]); old != clients.end()) ::close(old->second);
        clients[ends[0]] = ends[1];
        return d;
    }

    std::vector<Descriptor*> connections() const {
        std::vector<Descriptor*> all;
        for (Descriptor& d : descriptor_list) all.push_back(&d);
        return all;
    }

    // Every connection's socket in its slot and nothing else polled, and
    // the poll's results for each the same as a poll built afresh gives.
    void expect_as_built_afresh(int listener) {
        poll_set.prepare(listener);
        platform::Poller& kept = poll_set.poller();
        platform::Poller fresh;
        if (listener >= 0) fresh.add(listener, true, false);
        std::map<int, std::size_t> fresh_slot;
        std::vector<int> sockets;
        for (const Descriptor& d : descriptor_list) {
            fresh_slot[d.socket()] = fresh.add(d.socket(), true, true);
            sockets.push_back(d.socket());
        }
        ASSERT_EQ(poll_set.first(), listener >= 0 ? 1u : 0u);
        ASSERT_EQ(kept.size(), fresh.size());
        std::vector<int> polled;
        for (std::size_t slot = poll_set.first(); slot < poll_set.end(); ++slot)
            polled.push_back(kept.socket(slot));
        std::ranges::sort(sockets);
        std::ranges::sort(polled);
        ASSERT_EQ(polled, sockets);

        ASSERT_TRUE(kept.poll_now());
        ASSERT_TRUE(fresh.poll_now());
        if (listener >= 0) {
            EXPECT_EQ(kept.socket(0), listener);
        }
        for (const Descriptor& d : descriptor_list) {
            ASSERT_LT(d.poll_slot, kept.size());
            ASSERT_EQ(kept.socket(d.poll_slot), d.socket());
            const platform::Ready want = fresh.ready(fresh_slot[d.socket()]);
            const platform::Ready got = kept.ready(d.poll_slot);
            EXPECT_EQ(got.readable, want.readable);
            EXPECT_EQ(got.writable, want.writable);
            EXPECT_EQ(got.failed, want.failed);
        }
    }

    void sends(const Descriptor& d, std::string_view text) {
        ASSERT_EQ(::send(clients.at(d.socket()), text.data(), text.size(), MSG_NOSIGNAL),
                  static_cast<long>(text.size()));
    }

    std::map<int, int> clients;  // the server's end of each pair, to the client's
};

TEST_F(KeptPoll, HoldsWhatAPollBuiltAfreshHolds) {
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    std::mt19937 random(7);
    auto pick = [&](std::size_t count) {
        return std::uniform_int_distribution<std::size_t>(0, count - 1)(random);
    };
    for (int i = 0; i < 30; ++i) open_connection();
    for (int round = 0; round < 120; ++round) {
        // Between passes: some come, some go, some type, some hang up.
        for (auto i = pick(4); i > 0; --i) open_connection();
        auto all = connections();
        for (auto i = pick(3); i > 0 && all.size() > 4; --i) {
            const std::size_t victim = pick(all.size());
            close_socket(*all[victim]);
            all.erase(all.begin() + static_cast<long>(victim));
        }
        for (Descriptor* d : all) {
            const std::size_t roll = pick(20);
            if (roll < 6) sends(*d, "look\n");
            if (roll == 6) sends(*d, "close\n");
            if (roll == 7) sends(*d, "quit\n");
            if (roll == 8) ::shutdown(clients.at(d->socket()), SHUT_WR);
        }
        // A pass opened before the poll is brought up to date, and one that
        // closes connections during its passes.
        if (round % 3 == 0) open_connection();
        expect_as_built_afresh(round % 10 == 5 ? listener : -1);
        if (HasFatalFailure()) break;
        pulse();
        if (round % 7 == 0) release_closed_descriptors();
    }
    ::close(listener);
}

// The exception pass looks at nobody when the poll found no failure: a
// failure it found, or one that a stream without a socket reports, still
// closes that connection and no other.
TEST_F(KeptPoll, AFailedStreamIsClosedAndNoOther) {
    Descriptor& healthy = open_connection();
    int pipe_ends[2];
    ASSERT_EQ(::pipe(pipe_ends), 0);
    ::close(pipe_ends[0]);  // a write end nobody reads from polls as failed
    Descriptor& broken = attach_descriptor(platform::socket_stream(pipe_ends[1]), "127.0.0.1");
    broken.connected = &closing;
    const std::uint64_t healthy_serial = healthy.serial;
    pulse();
    ASSERT_EQ(descriptor_list.size(), 1u);
    EXPECT_EQ(descriptor_list.begin()->serial, healthy_serial);

    Descriptor& socketless = attach_descriptor(std::make_unique<FailedStream>(), "127.0.0.1");
    socketless.connected = &closing;
    pulse();
    ASSERT_EQ(descriptor_list.size(), 1u);
    EXPECT_EQ(descriptor_list.begin()->serial, healthy_serial);
}

}  // namespace
