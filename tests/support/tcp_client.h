// A telnet client of the real program on the loopback. It keeps what arrived
// after the text it waited for, so a message that comes in the same packet as
// the one before is never lost to the next wait.
#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

class TcpClient {
  public:
    // Connects to the port; `connected()` is false when refused.
    explicit TcpClient(int port);
    // Takes over a socket accepted elsewhere.
    [[nodiscard]] static TcpClient adopt(int socket);
    ~TcpClient();
    TcpClient(TcpClient&& other) noexcept;
    TcpClient& operator=(TcpClient&&) = delete;
    TcpClient(const TcpClient&) = delete;
    TcpClient& operator=(const TcpClient&) = delete;

    [[nodiscard]] bool connected() const { return socket_ >= 0; }
    [[nodiscard]] int socket() const { return socket_; }
    void close();
    // Closes with a reset rather than an orderly end.
    void reset();

    // Sends the bytes as they are.
    void send_raw(std::string_view bytes);
    // Sends a line with the end a telnet client gives it.
    void send(std::string_view line);

    // Everything up to and including the first of the texts to arrive; empty after the time limit,
    // when `unread()` holds what came instead.
    std::string wait_for(const std::vector<std::string_view>& texts,
                         std::chrono::milliseconds limit = std::chrono::seconds(30));
    std::string wait_for(std::string_view text, std::chrono::milliseconds limit = std::chrono::seconds(30));
    // Sends a line and waits for the answer to hold the text; a miss fails the test and tells what came.
    bool says(std::string_view line, std::string_view answer,
              std::chrono::milliseconds limit = std::chrono::seconds(30));
    // What a command shows, without colours and the prompt after it.
    std::string shown(std::string_view command);
    // Everything that arrives within the time limit.
    std::string read_for(std::chrono::milliseconds limit = std::chrono::milliseconds(500));
    [[nodiscard]] const std::string& unread() const { return last_failure_; }
    // True when the server closes the connection within the time limit.
    bool wait_for_close(std::chrono::milliseconds limit = std::chrono::seconds(30));

    // From the greeting through creation into the game, as a human warrior.
    bool create_player(std::string_view name, std::string_view password = "sesame",
                       std::string_view sex = "m");
    // The same for many clients at once, a step for all of them before the next, as human warriors
    // named after the prefix by their place: prefix + "a", "b" and on.
    static bool create_players(std::vector<TcpClient>& clients, std::string_view name_prefix);
    // From the greeting into the game with an existing player, past the screens before it.
    bool log_in(std::string_view name, std::string_view password = "sesame");

    static constexpr std::string_view prompt_end = "tnl> ";

  private:
    struct Adopted {};
    TcpClient(Adopted, int socket) : socket_(socket) {}
    bool receive(std::chrono::milliseconds limit);

    int socket_ = -1;
    std::string pending_;
    std::string last_failure_;
};
