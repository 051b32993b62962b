/*
 * Serves TCP over non-blocking sockets: init_socket opens the listener, accept_connection takes
 * clients from it, and SocketStream or send_some moves their bytes. A socket that would block is
 * reported apart from one that failed, so a caller can try again later instead of dropping it.
 * accept_connection relies on a shared spare descriptor, given up for a moment when the process
 * has no other left. Poller checks many sockets without waiting, while nap_until_connection sleeps
 * until a client or a stop signal comes.
 */
#include "platform/net.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>

#include "platform/signals.h"

namespace platform {
namespace {

// Reads the flags first so that the others on the socket are kept.
void set_nonblocking(int socket) { ::fcntl(socket, F_SETFL, ::fcntl(socket, F_GETFL) | O_NONBLOCK); }

}  // namespace

// May take only part of the bytes, and the caller keeps the rest. MSG_NOSIGNAL turns a write to a
// closed peer into an EPIPE error instead of a SIGPIPE, whose default action ends the process.
// `error` is written only when -1 is returned.
long send_some(int socket, std::string_view bytes, int& error) {
    for (;;) {
        const ssize_t sent = ::send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent >= 0) return static_cast<long>(sent);
        if (errno == EINTR) continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) return 0;
        error = errno;
        return -1;
    }
}

namespace {

// Owns the socket, so it cannot be copied: two owners would close the same number twice. error_
// keeps the last failure, and a later success does not clear it.
class SocketStream final : public Stream {
  public:
    explicit SocketStream(int socket) : socket_(socket) {}
    ~SocketStream() override { close_socket_handle(socket_); }
    SocketStream(const SocketStream&) = delete;
    SocketStream& operator=(const SocketStream&) = delete;

    [[nodiscard]] int handle() const override { return socket_; }

    ReadResult read(char* into, std::size_t room) override {
        for (;;) {
            const ssize_t got = ::recv(socket_, into, room, 0);
            if (got > 0) return {ReadStatus::data, static_cast<std::size_t>(got)};
            // Zero means the peer has closed its side. A read with no room would also return zero,
            // so `room` must be above 0.
            if (got == 0) return {ReadStatus::end, 0};
            if (errno == EINTR) continue;
            if (errno == EAGAIN || errno == EWOULDBLOCK) return {ReadStatus::would_block, 0};
            error_ = errno;
            return {ReadStatus::error, 0};
        }
    }

    long write(std::string_view bytes) override { return send_some(socket_, bytes, error_); }

    [[nodiscard]] std::string error_text() const override { return std::strerror(error_); }

  private:
    int socket_;
    int error_ = 0;
};

// A descriptor held back for the moment the process has none left: closing
// it lets one waiting client be accepted and turned away.
int spare_descriptor = -1;

// Does nothing while the spare is held, so it can be called before every accept, and it tries
// again if an earlier open failed.
void hold_spare() {
    if (spare_descriptor < 0) spare_descriptor = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
}

// A client whose end of stream or reset is all that waits: it connected and
// left at once, so there is nobody to greet. One that sent a line first is
// taken in and reads its lines.
bool hung_up(int socket) {
    char byte;
    // MSG_PEEK leaves the byte in place for the first real read. MSG_DONTWAIT is needed because
    // the accepted socket is made non-blocking only after this test.
    const ssize_t got = ::recv(socket, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
    return got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR);
}

std::optional<Address> to_address(const sockaddr_storage& storage) {
    if (storage.ss_family != AF_INET) return std::nullopt;
    const auto& in = reinterpret_cast<const sockaddr_in&>(storage);
    return Address{ntohl(in.sin_addr.s_addr), ntohs(in.sin_port)};
}

}  // namespace

std::unique_ptr<Stream> socket_stream(int socket) { return std::make_unique<SocketStream>(socket); }

void close_socket_handle(int socket) {
    if (socket >= 0) ::close(socket);
}

int init_socket(std::uint16_t port) {
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    if (listener < 0) {
        print_system_error("Init_socket: socket");
        return -1;
    }
    // Prints before closing, since close could change the errno being reported.
    auto fail = [listener](const char* step) {
        print_system_error(step);
        ::close(listener);
        return -1;
    };
    // Lets bind succeed after a restart while old connections on the port are still in TIME_WAIT.
    const int on = 1;
    if (::setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) < 0)
        return fail("Init_socket: SO_REUSEADDR");
    // Closing must never wait for unsent data.
    const linger off{0, 0};
    if (::setsockopt(listener, SOL_SOCKET, SO_LINGER, &off, sizeof off) < 0)
        return fail("Init_socket: SO_DONTLINGER");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    address.sin_port = htons(port);
    if (::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) < 0)
        return fail("Init_socket: bind");
    // The longest queue the system allows: after a reboot every player knocks at once.
    if (::listen(listener, listen_backlog()) < 0) return fail("Init_socket: listen");
    prepare_listener(listener);
    hold_spare();
    return listener;
}

std::string Address::dotted() const {
    // Four times 255 with three dots makes 15 characters, and the closing null fills the 16th.
    char text[16];
    std::snprintf(text, sizeof text, "%u.%u.%u.%u", (ipv4 >> 24) & 255, (ipv4 >> 16) & 255, (ipv4 >> 8) & 255,
                  ipv4 & 255);
    return text;
}

int listen_backlog() { return SOMAXCONN; }

void prepare_listener(int listener) {
    if (listener >= 0) set_nonblocking(listener);
}

Accepted accept_connection(int listener) {
    hold_spare();  // also after a restart in place, which opens no listener
    sockaddr_storage peer{};
    socklen_t size = sizeof peer;
    int socket;
    do {
        socket = ::accept(listener, reinterpret_cast<sockaddr*>(&peer), &size);
    } while (socket < 0 && errno == EINTR);
    if (socket < 0) {
        // Saved at once, because printing may change errno before the later tests.
        const int error = errno;
        if (error == EAGAIN || error == EWOULDBLOCK) return {};
        // Reset while it waited in the queue: the next one may be fine.
        if (error == ECONNABORTED) return {.arrival = Arrival::gone};
        print_system_error("New_descriptor: accept");
        // With the table full, accept fails while the client stays queued. Closing the spare frees
        // one number, the second accept uses it for that client, and closing the client frees it
        // again for a new spare. The listener is non-blocking, so this accept cannot hang if the
        // client has gone.
        if ((error == EMFILE || error == ENFILE) && spare_descriptor >= 0) {
            ::close(spare_descriptor);
            spare_descriptor = -1;
            const int refused = ::accept(listener, nullptr, nullptr);
            if (refused >= 0) ::close(refused);
            hold_spare();
        }
        return {};
    }
    if (hung_up(socket)) {
        ::close(socket);
        return {.arrival = Arrival::gone};
    }
    set_nonblocking(socket);
    Accepted accepted{.arrival = Arrival::client, .socket = socket};
    // A peer that is not IPv4 is still served, with its address left at zero.
    if (auto address = to_address(peer)) accepted.peer = *address;
    return accepted;
}

std::optional<Address> local_address(int socket) {
    sockaddr_storage storage{};
    socklen_t size = sizeof storage;
    if (::getsockname(socket, reinterpret_cast<sockaddr*>(&storage), &size) < 0) return std::nullopt;
    return to_address(storage);
}

std::optional<Address> peer_address(int socket) {
    sockaddr_storage storage{};
    socklen_t size = sizeof storage;
    if (::getpeername(socket, reinterpret_cast<sockaddr*>(&storage), &size) < 0) return std::nullopt;
    return to_address(storage);
}

int start_connect(Address to, std::string& error) {
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (socket < 0) {
        error = last_error_text();
        return -1;
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(to.ipv4);
    address.sin_port = htons(to.port);
    // EINPROGRESS is the usual outcome here: the socket is returned before the connection stands,
    // and the result shows later, when it polls as writable.
    if (::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) < 0 &&
        errno != EINPROGRESS) {
        ::close(socket);
        return -1;
    }
    return socket;
}

// Entry is an int and two shorts, 4 + 2 + 2 = 8 bytes; these checks on pollfd's layout are what
// the cast in poll_now rests on.
static_assert(sizeof(pollfd) == 8 && offsetof(pollfd, events) == 4 && offsetof(pollfd, revents) == 6);

static_assert(Poller::in == POLLIN && Poller::out == POLLOUT && Poller::error == POLLERR &&
              Poller::hang_up == POLLHUP && Poller::invalid == POLLNVAL);

// The slot is an index, valid until clear or keep drops it.
std::size_t Poller::add(int socket, bool read, bool write) {
    entries_.push_back(entry(socket, read, write));
    return entries_.size() - 1;
}

bool Poller::poll_now() {
    static_assert(sizeof(Entry) == sizeof(pollfd));
    for (;;) {
        // The zero timeout returns at once, and a result of 0, nothing ready, still counts as
        // success. Vacated slots hold socket -1, which poll skips, setting their result to 0.
        if (::poll(reinterpret_cast<pollfd*>(entries_.data()), entries_.size(), 0) >= 0) return true;
        if (errno != EINTR) return false;
    }
}

// A hang-up alone does not count, in line with ready, which reports it as readable.
bool Poller::any_failed(std::size_t first, std::size_t last) const {
    for (std::size_t slot = first; slot < last; ++slot)
        if (entries_[slot].got & (error | invalid)) return true;
    return false;
}

NapEnd nap_until_connection(int listener) {
    pollfd waits[2] = {{listener, POLLIN, 0}, {stop_signal_handle(), POLLIN, 0}};
    // Without a stop handle only the listener is polled, and a signal then shows itself as EINTR.
    const nfds_t count = waits[1].fd >= 0 ? 2 : 1;
    if (stop_signal_pending()) return NapEnd::signal;
    if (::poll(waits, count, -1) < 0) return errno == EINTR ? NapEnd::signal : NapEnd::failed;
    // The signal wins when both are ready; the waiting client stays queued and keeps the listener
    // readable.
    if (count == 2 && (waits[1].revents & POLLIN)) {
        drain_stop_signal_handle();
        return NapEnd::signal;
    }
    return NapEnd::connection;
}

// The limit is read back after the change, so a refused raise reports the old value. -1 stands
// both for a failed query and for no limit at all.
long raise_open_file_limit() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) < 0) return -1;
    if (limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &limit);
        ::getrlimit(RLIMIT_NOFILE, &limit);
    }
    return limit.rlim_cur == RLIM_INFINITY ? -1 : static_cast<long>(limit.rlim_cur);
}

std::string last_error_text() { return std::strerror(errno); }

void print_system_error(std::string_view what) {
    const std::string text = std::strerror(errno);
    // The precision bounds the print, as a string_view need not end in a null.
    std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(what.size()), what.data(), text.c_str());
}

}  // namespace platform
