/*
 * Plays the part of a player's client over a loopback TCP connection. `receive` appends what
 * arrives to `pending_`, and `wait_for` cuts text off its front up to an expected piece; the
 * dialogue methods are chains of sending and waiting. Text that no wait has consumed stays for the
 * next one, so the order of waits matters.
 */
#include "support/tcp_client.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <regex>
#include <utility>

namespace {

int connect_loopback(int port) {
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    if (::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) < 0) {
        ::close(socket);
        // The client then holds -1, which `close` skips and poll ignores, so waits on it simply
        // run out of time.
        return -1;
    }
    return socket;
}

// Rounds towards zero, so less than a millisecond left counts as none; past the deadline the
// result is negative.
std::chrono::milliseconds left_until(std::chrono::steady_clock::time_point until) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
}

}  // namespace

TcpClient::TcpClient(int port) : socket_(connect_loopback(port)) {}

// Takes over an open socket: the returned client closes it. The tag keeps this constructor apart
// from the one that takes a port.
TcpClient TcpClient::adopt(int socket) { return TcpClient(Adopted{}, socket); }

TcpClient::~TcpClient() { close(); }

// The source is left with -1, so its destructor doesn't close the socket that has moved here.
TcpClient::TcpClient(TcpClient&& other) noexcept
    : socket_(std::exchange(other.socket_, -1)),
      pending_(std::move(other.pending_)),
      last_failure_(std::move(other.last_failure_)) {}

void TcpClient::close() {
    if (socket_ >= 0) ::close(socket_);
    socket_ = -1;
}

void TcpClient::reset() {
    // Lingering for zero seconds makes close drop unsent data and reset the connection instead of
    // ending it in order. It must be set before the close.
    const linger abort{1, 0};
    ::setsockopt(socket_, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
    close();
}

// MSG_NOSIGNAL keeps a connection closed by the server from killing the test with SIGPIPE. The
// result is dropped; a failed send shows in the wait that follows.
void TcpClient::send_raw(std::string_view bytes) {
    (void)::send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
}

void TcpClient::send(std::string_view line) { send_raw(std::string(line) + "\r\n"); }

// Returns everything up to and including the match that ends first, whatever the order of `texts`:
// with "one two" pending and {"two", "one"} wanted, the ends are 7 and 3, so "one" is returned and
// " two" stays. An empty result means failure.
std::string TcpClient::wait_for(const std::vector<std::string_view>& texts, std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    for (;;) {
        std::size_t end = std::string::npos;
        for (std::string_view text : texts)
            if (auto at = pending_.find(text); at != std::string::npos) end = std::min(end, at + text.size());
        if (end != std::string::npos) {
            std::string seen = pending_.substr(0, end);
            pending_.erase(0, end);
            return seen;
        }
        const auto left = left_until(until);
        // The buffer was searched before the time is checked, so text already here is found even
        // with a limit of zero. On failure `pending_` is kept and copied for the message in
        // `says`.
        if (left.count() <= 0 || !receive(left)) {
            last_failure_ = pending_;
            return {};
        }
    }
}

std::string TcpClient::wait_for(std::string_view text, std::chrono::milliseconds limit) {
    return wait_for(std::vector<std::string_view>{text}, limit);
}

// Unread text from before isn't dropped, so an `answer` already pending would match at once. A
// miss is recorded as a test failure, but the test goes on.
bool TcpClient::says(std::string_view line, std::string_view answer, std::chrono::milliseconds limit) {
    send(line);
    const bool found = !wait_for(answer, limit).empty();
    EXPECT_TRUE(found) << "after \"" << line << "\" came: " << last_failure_;
    return found;
}

std::string TcpClient::shown(std::string_view command) {
    send(command);
    std::string text = wait_for(prompt_end);
    // Colour sequences go first, then all from the last '<', where the prompt is taken to begin:
    // "A hall<20hp" gives "A hall". After a timeout the text is empty and stays so.
    text = std::regex_replace(text, std::regex("\x1b\\[[0-9;]*m"), "");
    return text.substr(0, text.rfind('<'));
}

// Collects until the time is up or the connection ends, without stopping at a quiet moment, so it
// takes the full limit on an open connection. Text pending from before is returned too.
std::string TcpClient::read_for(std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    for (auto left = limit; left.count() > 0 && receive(left); left = left_until(until)) {}
    return std::exchange(pending_, {});
}

bool TcpClient::wait_for_close(std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
        pollfd wait{socket_, POLLIN, 0};
        // Waits in slices of 100 ms, so the limit can be overrun by about that much.
        if (::poll(&wait, 1, 100) <= 0) continue;
        char chunk[4096];
        // Zero is an orderly close and a negative result an error such as a reset; both count as
        // closed. Bytes that arrive before it are thrown away, not added to `pending_`.
        if (::recv(socket_, chunk, sizeof chunk, 0) <= 0) return true;
    }
    return false;
}

namespace {

// Each line of the creation dialogue, with a piece of the answer that follows it.
std::vector<std::pair<std::string, std::string_view>> creation_dialogue(std::string_view name,
                                                                        std::string_view password,
                                                                        std::string_view sex) {
    // The lines are copies, so the caller's name may go away; the answers are views of literals.
    // An empty line is a bare return.
    return {{std::string(name), "Did I get that right"},
            {"y", "password"},
            {std::string(password), "retype"},
            {std::string(password), "What sex"},
            {std::string(sex), "continue"},
            {"", "Select a class"},
            {"war", "Are you sure"},
            {"y", "continue"},
            {"", "Select a race"},
            {"human", "Are you sure"},
            {"y", "happy with these stats"},
            {"y", "\n\r"},
            {"", "Welcome to"}};
}

}  // namespace

bool TcpClient::create_player(std::string_view name, std::string_view password, std::string_view sex) {
    EXPECT_TRUE(connected());
    // The greeting is awaited before the name is sent, which keeps its line end from matching a
    // later step.
    if (wait_for("\n\r").empty()) return false;
    for (const auto& [line, answer] : creation_dialogue(name, password, sex))
        if (!says(line, answer)) return false;
    return !wait_for(prompt_end).empty();
}

// Takes all clients through the dialogue in step, so their logins are under way at the same time.
// There must be at least one client.
bool TcpClient::create_players(std::vector<TcpClient>& clients, std::string_view name_prefix) {
    std::vector<std::vector<std::pair<std::string, std::string_view>>> dialogues;
    for (std::size_t i = 0; i < clients.size(); ++i) {
        EXPECT_TRUE(clients[i].connected());
        if (clients[i].wait_for("\n\r").empty()) return false;
        std::string name(name_prefix);
        // Writes the index in base 26, lowest digit first, so that each name differs: 1 gives "b",
        // 26 gives "ab" and 27 gives "bb".
        for (std::size_t n = i;; n /= 26) {
            name += static_cast<char>('a' + n % 26);
            if (n < 26) break;
        }
        dialogues.push_back(creation_dialogue(name, "sesame1", "f"));
    }
    for (std::size_t step = 0; step < dialogues.front().size(); ++step) {
        // Each step is sent on every connection before any answer is awaited; one loop for both
        // would make the clients take turns.
        for (std::size_t i = 0; i < clients.size(); ++i) clients[i].send(dialogues[i][step].first);
        for (std::size_t i = 0; i < clients.size(); ++i) {
            const bool found = !clients[i].wait_for(dialogues[i][step].second).empty();
            EXPECT_TRUE(found) << "after \"" << dialogues[i][step].first
                               << "\" came: " << clients[i].unread();
            if (!found) return false;
        }
    }
    for (TcpClient& client : clients)
        if (client.wait_for(prompt_end).empty()) return false;
    return true;
}

bool TcpClient::log_in(std::string_view name, std::string_view password) {
    if (wait_for("\n\r").empty() || !says(name, "magic word")) return false;
    send(password);
    // Four waits allow at most three "Press return" screens before the prompt; a fourth such
    // screen makes the login fail.
    for (int screens = 0; screens < 4; ++screens) {
        const std::string seen = wait_for({"Press return", prompt_end});
        if (seen.empty()) return false;
        // The text ends at whichever piece came first, so without "Press return" it was the prompt
        // that matched.
        if (seen.find("Press return") == std::string::npos) return true;
        send("");
    }
    return false;
}

// One poll and one read of up to 4096 bytes; callers loop for more. False covers a timeout, a
// closed connection and an error alike.
bool TcpClient::receive(std::chrono::milliseconds limit) {
    pollfd wait{socket_, POLLIN, 0};
    if (::poll(&wait, 1, static_cast<int>(limit.count())) <= 0) return false;
    char chunk[4096];
    const ssize_t got = ::recv(socket_, chunk, sizeof chunk, 0);
    if (got <= 0) return false;
    pending_.append(chunk, static_cast<std::size_t>(got));
    return true;
}
