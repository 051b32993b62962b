// A connection without a socket: the test types into one end and reads
// what the server sent from the other.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "platform/net.h"

// The two ends share this; it outlives the server's side of the connection.
struct Wire {
    std::string to_server;    // typed, not yet read by the server
    std::string from_server;  // sent by the server, not yet taken by the test
    bool hung_up = false;     // the client went away
    bool closed = false;      // the server closed the connection
    bool full = false;        // the client reads nothing: every write would block
    // What the socket holds unread: sent bytes the test has not taken count against it.
    std::size_t socket_buffer = static_cast<std::size_t>(-1);
    [[nodiscard]] std::size_t room() const {
        return full || from_server.size() >= socket_buffer ? 0 : socket_buffer - from_server.size();
    }
};

class MemoryStream final : public platform::Stream {
  public:
    explicit MemoryStream(std::shared_ptr<Wire> wire) : wire_(std::move(wire)) {}
    ~MemoryStream() override { wire_->closed = true; }
    MemoryStream(const MemoryStream&) = delete;
    MemoryStream& operator=(const MemoryStream&) = delete;

    [[nodiscard]] int handle() const override { return -1; }
    platform::ReadResult read(char* into, std::size_t room) override;
    long write(std::string_view bytes) override;
    [[nodiscard]] platform::Ready ready() const override;

  private:
    std::shared_ptr<Wire> wire_;
};
