// TCP sockets for the game loop: the listening socket, accepted connections
// as byte streams, one poll over all of them, and the nap that waits for the
// next client. Every socket here is non-blocking, the listener too, so that
// the loop can take in all the clients waiting without ever being held up.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class ReadStatus : std::uint8_t { data, would_block, end, error };

struct ReadResult {
    ReadStatus status = ReadStatus::would_block;
    std::size_t bytes = 0;
};

// Readiness of one stream in one pass.
struct Ready {
    bool readable = false;
    bool writable = false;
    bool failed = false;  // an exception or hang-up reported by the poll
};

// A connection's bytes. The server sees only this, so a test can connect a
// player without any socket.
class Stream {
  public:
    virtual ~Stream() = default;
    // The socket number, or -1 for a stream that is not a socket.
    [[nodiscard]] virtual int handle() const = 0;
    virtual ReadResult read(char* into, std::size_t room) = 0;
    // Bytes accepted (0 when the socket would block), or -1 on an error.
    virtual long write(std::string_view bytes) = 0;
    // For a stream without a socket: what a poll would have said.
    [[nodiscard]] virtual Ready ready() const { return {}; }
    // The system's text for the last failed read or write.
    [[nodiscard]] virtual std::string error_text() const { return {}; }
};

// Sends what the socket takes without blocking, as a socket stream's write
// does: the bytes accepted (0 when it would block), or -1 on an error, whose
// number is left in `error`. A caller that knows the socket needs no stream.
long send_some(int socket, std::string_view bytes, int& error);

// A socket as a stream; the socket is closed with it, never lingering.
[[nodiscard]] std::unique_ptr<Stream> socket_stream(int socket);

// Opens the listening socket on every local address. On failure the
// system error is printed for the step that failed and -1 returned.
[[nodiscard]] int init_socket(std::uint16_t port);
void close_socket_handle(int socket);

struct Address {
    std::uint32_t ipv4 = 0;  // host order
    std::uint16_t port = 0;
    [[nodiscard]] std::string dotted() const;  // "%d.%d.%d.%d"
};

// What one accept found at the door.
enum class Arrival : std::uint8_t {
    client,  // a connection to serve
    gone,    // a client that hung up before it was taken in: closed, nothing to serve
    none,    // nobody waiting, or the accept failed
};

struct Accepted {
    Arrival arrival = Arrival::none;
    int socket = -1;
    Address peer{};
};

// The longest queue of waiting clients the system keeps for a listener.
[[nodiscard]] int listen_backlog();

// Switches the listener to non-blocking, also one inherited from a restart.
void prepare_listener(int listener);

// Accepts one waiting connection and makes it non-blocking. When the
// process has no descriptor left the client is turned away at once, so it
// does not stay in the backlog and keep the listener readable.
[[nodiscard]] Accepted accept_connection(int listener);

// The two ends of a connected socket; none when it is not an IPv4 socket.
[[nodiscard]] std::optional<Address> local_address(int socket);
[[nodiscard]] std::optional<Address> peer_address(int socket);

// Starts a non-blocking connection to the given address. -1 when it failed
// at once: `error` then holds the system's text when no socket could be
// made, and stays empty when the peer refused at once.
[[nodiscard]] int start_connect(Address to, std::string& error);

// One poll of many sockets, without a limit on their number. Slots are kept
// from poll to poll, so a caller may keep most of them and change a few.
class Poller {
  public:
    void clear() { entries_.clear(); }
    // Returns the slot of this socket in the pass.
    std::size_t add(int socket, bool read, bool write);
    // Puts a socket in a slot that is already there.
    void put(std::size_t slot, int socket, bool read, bool write) {
        entries_[slot] = entry(socket, read, write);
    }
    // Leaves the slot in place but out of the poll: it reads as ready for nothing.
    void vacate(std::size_t slot) { entries_[slot] = {-1, 0, 0}; }
    // Keeps the first `count` slots and drops the rest.
    void keep(std::size_t count) { entries_.resize(count); }
    [[nodiscard]] std::size_t size() const { return entries_.size(); }
    [[nodiscard]] int socket(std::size_t slot) const { return entries_[slot].socket; }
    // Polls without waiting; an interrupted poll is repeated. False on failure.
    [[nodiscard]] bool poll_now();
    [[nodiscard]] Ready ready(std::size_t slot) const {
        const short got = entries_[slot].got;
        // A hang-up with data still waiting is read first; the read then sees the end.
        return {(got & (in | hang_up)) != 0, (got & out) != 0, (got & (error | invalid)) != 0};
    }
    // Whether the poll found any slot in [first, last) `failed`.
    [[nodiscard]] bool any_failed(std::size_t first, std::size_t last) const;

    // The system's poll bits, checked against its header where the poll is made.
    static constexpr short in = 0x001, out = 0x004, error = 0x008, hang_up = 0x010, invalid = 0x020;

  private:
    // Laid out as the system's poll record, so the vector is polled as it is.
    struct Entry {
        int socket;
        short wanted;
        short got;
    };
    static Entry entry(int socket, bool read, bool write) {
        return {socket, static_cast<short>((read ? in : 0) | (write ? out : 0)), 0};
    }
    std::vector<Entry> entries_;
};

enum class NapEnd : std::uint8_t { connection, signal, failed };
// Waits without a time limit until the listener is readable or a stop
// signal arrives.
[[nodiscard]] NapEnd nap_until_connection(int listener);

// Raises the soft limit on open descriptors to the hard one; returns the limit now in force.
long raise_open_file_limit();

// The system's text for the last error.
[[nodiscard]] std::string last_error_text();
// Prints "what: <the system's error text>" on standard error.
void print_system_error(std::string_view what);

}  // namespace platform
