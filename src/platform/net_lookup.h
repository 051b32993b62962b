// Reverse name lookup on a thread of its own, so that a client with a slow
// name server never holds up the game loop. The loop asks, goes on, and
// collects the names that have arrived once a pulse.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct FoundName {
    std::uint64_t ticket = 0;  // what the asker gave with the request
    std::string name;          // empty when the address has no name
};

// Queues a lookup of the address (host order); the answer carries the ticket.
void request_host_name(std::uint64_t ticket, std::uint32_t ipv4);
// The answers that arrived since the last call.
[[nodiscard]] std::vector<FoundName> take_found_names();

// Replaces the system's resolver (a test's; null restores it).
using NameResolver = std::string (*)(std::uint32_t ipv4);
void set_name_resolver(NameResolver resolver);

}  // namespace platform
