// Ident queries: for each new connection the client's host is asked which
// user owns it. The query runs beside the connection and never holds the
// loop up; a good answer puts the user in front of the connection's host.
#pragma once

#include <cstdint>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/list.h"
#include "platform/net.h"

struct Descriptor;

struct IdentQuery {
    ListLink<IdentQuery> link;  // ident_list
    Descriptor* descriptor = nullptr;
    std::unique_ptr<platform::Stream> stream;
    std::time_t deadline = 0;
    std::uint16_t local_port = 0;
    std::uint16_t remote_port = 0;
    std::string reply;
    bool sent = false;
    std::size_t poll_slot = unpolled;  // its place in this pass's poll

    static constexpr std::size_t unpolled = static_cast<std::size_t>(-1);
};

using IdentList = List<IdentQuery, &IdentQuery::link>;
extern IdentList ident_list;

// Opens a query for the connection, or none when it cannot be asked.
IdentQuery* start_ident(Descriptor& d);
// A query over a stream already connecting to the client's ident service.
IdentQuery& open_ident(Descriptor& d, std::unique_ptr<platform::Stream> stream, std::uint16_t local_port,
                       std::uint16_t remote_port);
void end_ident(IdentQuery& query);

// Adds every pending query's socket to this pass's poll.
void poll_idents(platform::Poller& poller);
// Sends, reads or gives up each query by what the poll found.
void ident_pass(const platform::Poller& poller);

// The user named in a complete reply for these ports, or none.
[[nodiscard]] std::optional<std::string> ident_user(std::string_view reply, int remote_port, int local_port);
