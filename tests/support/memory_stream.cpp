/*
 * Carries bytes between test and server through a shared Wire, with the partial writes and
 * hang-ups of a real socket.
 */
#include "support/memory_stream.h"

#include <algorithm>

platform::ReadResult MemoryStream::read(char* into, std::size_t room) {
    // Typed bytes are delivered before the hang-up is reported.
    if (wire_->to_server.empty())
        return {wire_->hung_up ? platform::ReadStatus::end : platform::ReadStatus::would_block, 0};
    const std::size_t count = std::min(room, wire_->to_server.size());
    std::copy_n(wire_->to_server.begin(), count, into);
    wire_->to_server.erase(0, count);
    return {platform::ReadStatus::data, count};
}

long MemoryStream::write(std::string_view bytes) {
    if (wire_->hung_up) return -1;
    // With a buffer of 10 and 7 bytes unread, a write of 5 takes 3.
    const std::size_t count = std::min(bytes.size(), wire_->room());
    wire_->from_server.append(bytes.substr(0, count));
    return static_cast<long>(count);
}

platform::Ready MemoryStream::ready() const {
    return {!wire_->to_server.empty() || wire_->hung_up, wire_->room() > 0, false};
}
