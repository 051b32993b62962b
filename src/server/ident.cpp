/*
 * Asks a client's ident service who owns a connection and puts the answer in front of the
 * descriptor's host. A query starts with a connect that is not waited for, sends its port pair
 * once the socket is writable, then gathers the reply until a line end or a full buffer. Each pass
 * of the loop must call poll_idents before the poll and ident_pass after it, since the slots
 * stored by the first are read by the second. Query and descriptor point at each other, and
 * end_ident breaks that tie on success, failure and timeout alike.
 */
#include "server/ident.h"

#include <cctype>

#include "base/log.h"
#include "base/pool.h"
#include "world/records/descriptor.h"

namespace {
// The pool is made before the list and so outlives it when the program ends.
Pool<IdentQuery> ident_pool;
}  // namespace

IdentList ident_list;

namespace {

constexpr std::uint16_t ident_port = 113;
// Allowed once for connecting and once more for the reply, because sending the request sets the
// deadline anew.
constexpr int patience_seconds = 120;
// Bounds the whole reply, not one read.
constexpr std::size_t reply_size = 256;
// The user goes into the host, which the restart file holds as one word.
constexpr std::size_t user_limit = 32;

std::string_view trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// A decimal number with blanks around it, as the whole of the field.
std::optional<int> port_field(std::string_view field) {
    field = trim(field);
    // Five digits are enough for the highest port, 65535, and keep the sum below far from
    // overflowing an int.
    if (field.empty() || field.size() > 5) return std::nullopt;
    int value = 0;
    for (char c : field) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

// One character outside the letters and these signs rejects the whole text.
bool error_text_allowed(std::string_view text) {
    constexpr std::string_view signs = " -,.!@#$%^&*()_=+<>/?'~{}[];\"`";
    for (char c : text)
        if (!std::isalpha(static_cast<unsigned char>(c)) && signs.find(c) == std::string_view::npos)
            return false;
    return true;
}

// The fixed tokens must match exactly, case included. A leading X is dropped, so "Xbusy" gives
// "busy".
std::string user_from_error(std::string_view token) {
    if (token == "NO-USER") return "<nobody>";
    if (token == "HIDDEN-USER") return "<hidden>";
    if (!token.empty() && token.front() == 'X') return std::string(token.substr(1));
    return "<error>";
}

// Blanks and ampersands would split the host or colour it; a user is one plain word.
std::string plain_user(std::string_view user) {
    // Cut first, then cleaned: "a b&c" becomes "a?b?c", of the same length.
    std::string plain(user.substr(0, user_limit));
    for (char& c : plain)
        if (!std::isgraph(static_cast<unsigned char>(c)) || c == '&') c = '?';
    return plain;
}

// May end the query, so the caller must not touch it afterwards.
void send_ident_query(IdentQuery& query) {
    const int socket = query.stream->handle();
    // A socket that turned ready but has no peer failed to connect. A stream without a socket
    // skips this test.
    if (socket >= 0 && !platform::peer_address(socket)) return end_ident(query);
    const std::string request = format("%d,%d\r\n", query.remote_port, query.local_port);
    // A partly written request is not resumed; it ends the query.
    if (query.stream->write(request) != static_cast<long>(request.size())) return end_ident(query);
    query.sent = true;
    query.deadline = current_time + patience_seconds;
}

void parse_ident_reply(IdentQuery& query) {
    const auto user = ident_user(query.reply, query.remote_port, query.local_port);
    if (!user || !query.descriptor) return;
    Descriptor& d = *query.descriptor;
    // User "bob" and host "example" give "bob@example"; an empty host gives "bob@NULL".
    d.host = d.host.empty() ? format("%s@NULL", *user) : format("%s@%s", *user, d.host);
}

// False once the query is over.
bool read_ident_reply(IdentQuery& query) {
    char chunk[reply_size];
    // Never zero: a reply that reaches reply_size ends the query below, so one still being read
    // has room left.
    const std::size_t room = reply_size - query.reply.size();
    const auto result = query.stream->read(chunk, room);
    switch (result.status) {
        case platform::ReadStatus::would_block: return true;
        case platform::ReadStatus::end:
        // A stream that closes before a line end loses what was gathered so far.
        case platform::ReadStatus::error: end_ident(query); return false;
        case platform::ReadStatus::data: break;
    }
    query.reply.append(chunk, result.bytes);
    if (query.reply.size() >= reply_size) {
        // A full reply is taken as complete: 254 characters stay and the line end brings it back
        // to 256.
        query.reply.resize(reply_size - 2);
        query.reply += "\r\n";
    } else if (query.reply.find("\r\n") == std::string::npos) {
        return true;
    }
    parse_ident_reply(query);
    end_ident(query);
    return false;
}

}  // namespace

IdentQuery* start_ident(Descriptor& d) {
    const auto local = platform::local_address(d.socket());
    const auto peer = platform::peer_address(d.socket());
    // Both ports go into the question, so without either address there is nothing to ask.
    if (!local || !peer) return nullptr;
    std::string error;
    const int socket = platform::start_connect({peer->ipv4, ident_port}, error);
    if (socket < 0) {
        if (!error.empty()) bug("%s: Ident socket: socket", error);
        return nullptr;
    }
    // The stream takes over the socket here, and the query owns the stream.
    return &open_ident(d, platform::socket_stream(socket), local->port, peer->port);
}

IdentQuery& open_ident(Descriptor& d, std::unique_ptr<platform::Stream> stream, std::uint16_t local_port,
                       std::uint16_t remote_port) {
    IdentQuery& query = *ident_pool.make();
    query.descriptor = &d;
    query.stream = std::move(stream);
    query.local_port = local_port;
    query.remote_port = remote_port;
    query.deadline = current_time + patience_seconds;
    ident_list.push_front(query);
    d.ident = &query;
    return query;
}

// The descriptor's pointer is cleared first and the release comes last, as both earlier steps
// still read the query. No reference to it may be used after this call.
void end_ident(IdentQuery& query) {
    if (query.descriptor) query.descriptor->ident = nullptr;
    ident_list.remove(query);
    ident_pool.release(&query);
}

void poll_idents(platform::Poller& poller) {
    for (IdentQuery& query : ident_list) {
        const int socket = query.stream->handle();
        // Until the request is sent the query waits to write, afterwards to read. A stream without
        // a socket stays out of the poll and is asked directly in ident_pass.
        query.poll_slot = socket >= 0 ? poller.add(socket, query.sent, !query.sent) : IdentQuery::unpolled;
    }
}

void ident_pass(const platform::Poller& poller) {
    // Queries can end inside this walk, so it relies on the list allowing removal of the current
    // element.
    for (IdentQuery& query : ident_list) {
        const bool polled = query.poll_slot != IdentQuery::unpolled;
        if (polled || query.stream->handle() < 0) {
            const platform::Ready ready = polled ? poller.ready(query.poll_slot) : query.stream->ready();
            // A slot is good for one poll only; left in place, it could be read against a later
            // one.
            query.poll_slot = IdentQuery::unpolled;
            // A failed connect takes this path too, so that the sending step finds the fault and
            // ends the query.
            if (!query.sent && (ready.writable || ready.failed)) {
                send_ident_query(query);
                // The query may be released by now, so the deadline test below must be skipped.
                continue;
            }
            if (query.sent && (ready.readable || ready.failed) && !read_ident_reply(query)) continue;
        }
        // However the socket stands, a query past its time is given up.
        if (current_time > query.deadline) end_ident(query);
    }
}

// For ports 40001 and 4000, "40001, 4000 : USERID : UNIX : bob" yields "bob": the comma and first
// colon bound the ports, the second colon closes the type, and the third closes the system field.
std::optional<std::string> ident_user(std::string_view reply, int remote_port, int local_port) {
    reply = reply.substr(0, reply.find("\r\n"));
    const std::size_t comma = reply.find(',');
    const std::size_t first_colon = reply.find(':');
    if (comma == std::string_view::npos || first_colon == std::string_view::npos || comma > first_colon)
        return std::nullopt;
    const auto remote = port_field(reply.substr(0, comma));
    const auto local = port_field(reply.substr(comma + 1, first_colon - comma - 1));
    // The echoed ports must be the pair that was asked about, or the answer belongs to another
    // connection.
    if (!remote || !local || *remote != remote_port || *local != local_port) return std::nullopt;

    std::string_view rest = reply.substr(first_colon + 1);
    const std::size_t second_colon = rest.find(':');
    if (second_colon == std::string_view::npos) return std::nullopt;
    const std::string_view type = trim(rest.substr(0, second_colon));
    if (type.empty() || type.size() > 39) return std::nullopt;
    const std::string_view info = trim(rest.substr(second_colon + 1));
    if (info.empty()) return std::nullopt;

    if (type == "ERROR") {
        if (!error_text_allowed(info)) return std::nullopt;
        return user_from_error(info);
    }
    if (type == "USERID") {
        // The system field ends at the next colon; without one there is no user.
        const std::size_t system_end = info.find(':');
        if (system_end == std::string_view::npos) return std::nullopt;
        // Later colons stay in the user: "UNIX : a:b" gives "a:b".
        std::string_view user = info.substr(system_end + 1);
        while (!user.empty() && (user.front() == ' ' || user.front() == '\t')) user.remove_prefix(1);
        if (user.empty()) return std::nullopt;
        return plain_user(user);
    }
    // Types other than these two, compared with case, name no user.
    return std::nullopt;
}
