#include "server/connection.h"

#include <cstdio>
#include <vector>

#include "base/log.h"
#include "base/pool.h"
#include "building/admin/authority.h"
#include "platform/net_lookup.h"
#include "server/ident.h"
#include "server/input.h"
#include "server/poll_set.h"
#include "world/output/act.h"
#include "world/output/buffer.h"
#include "world/output/send.h"
#include "world/records/char.h"
#include "world/records/descriptor.h"
#include "world/records/sysinfo.h"
#include "world/records/world.h"
#include "world/rules/instances.h"
#include "world/storage/system_files.h"
#include "world/upcalls.h"

namespace {
// The pool is made before the list and so outlives it when the program ends.
Pool<Descriptor> descriptor_pool;
}  // namespace

DescriptorList descriptor_list;

namespace {

// Closed records wait here until the pass is over, so that the loop may
// still ask whether the connection it is serving has been closed.
std::vector<Descriptor*> closed_descriptors;
std::uint64_t last_serial = 0;

Descriptor& init_descriptor(std::unique_ptr<platform::Stream> stream) {
    Descriptor& d = *descriptor_pool.make();
    d.stream = std::move(stream);
    d.socket_handle = d.stream ? d.stream->handle() : -1;
    d.connected = get_con_state("getName");
    d.serial = ++last_serial;
    return d;
}

void count_online(int change) {
    sysinfo.online += change;
    if (sysinfo.online > sysinfo.max_online) sysinfo.max_online = sysinfo.online;
}

bool banned(const Descriptor& d) { return is_banned_site(d.host) || is_banned_site(d.address); }

void turn_away(platform::Stream& stream) {
    write_to_descriptor(stream, "Your site has been banned from this Mud.\n\r");
}

void send_greeting(Descriptor& d) {
    std::string_view greeting = greeting_text.view();
    if (!greeting.empty() && greeting.front() == '.') greeting.remove_prefix(1);
    write_to_buffer(d, greeting);
}

// A switched player who loses the link goes back to the own body first, so
// that the body, not the mobile, is the one left behind.
void leave_link_dead(Descriptor& d) {
    if (d.original) do_return(*d.character, "");
    Char& ch = *d.character;
    act("$n has lost $s link.", ch, {}, {}, TO_ROOM);
    ch.desc = nullptr;
    d.character = nullptr;
}

}  // namespace

platform::Arrival new_descriptor(int listener) {
    const auto accepted = platform::accept_connection(listener);
    if (accepted.arrival == platform::Arrival::client)
        admit_connection(platform::socket_stream(accepted.socket), accepted.peer);
    return accepted.arrival;
}

Descriptor& attach_descriptor(std::unique_ptr<platform::Stream> stream, std::string_view host) {
    Descriptor& d = init_descriptor(std::move(stream));
    d.host = host;
    d.address = host;
    descriptor_list.push_front(d);
    poll_set.join(d);
    count_online(1);
    return d;
}

Descriptor* admit_connection(std::unique_ptr<platform::Stream> stream, platform::Address peer) {
    Descriptor& d = init_descriptor(std::move(stream));
    d.address = peer.dotted();
    log_string("Sock.sinaddr: %s", d.address);
    d.host = d.address;
    if (banned(d)) {
        turn_away(*d.stream);
        descriptor_pool.release(&d);
        return nullptr;
    }
    platform::request_host_name(d.serial, peer.ipv4);
    if (d.socket() >= 0) d.ident = start_ident(d);
    descriptor_list.push_front(d);
    poll_set.join(d);
    count_online(1);
    send_greeting(d);
    return &d;
}

void close_socket(Descriptor& d) {
    if (!descriptor_list.contains(d)) {
        bug("Close_socket: dclose not found.");
        return;
    }
    if (!d.output.empty()) (void)process_output(d);
    if (d.snoop_by) write_to_buffer(*d.snoop_by, "Your victim has left the game.\n\r");
    for (Descriptor& other : descriptor_list)
        if (other.snoop_by == &d) other.snoop_by = nullptr;
    // What was written so far stays in its record, and is saved as such.
    if (d.edit_text) string_editing_ended(d);
    if (d.character) {
        log_string("Closing link to %s.", d.character->name);
        if (d.in_state(CON_LOGIN_STEP)) {
            d.connected = get_con_state("disconnect");
            Char* ch = d.character;
            d.character = nullptr;
            ch->desc = nullptr;
            free_char(ch);
        } else {
            leave_link_dead(d);
        }
    }
    count_online(-1);
    descriptor_list.remove(d);
    if (d.ident) end_ident(*d.ident);
    poll_set.leave(d);
    d.stream.reset();
    d.socket_handle = -1;
    closed_descriptors.push_back(&d);
}

void release_closed_descriptors() {
    for (Descriptor* d : closed_descriptors) descriptor_pool.release(d);
    closed_descriptors.clear();
}

ReadEnd read_from_descriptor(Descriptor& d) {
    if (!d.command_line.empty()) return ReadEnd::open;
    if (d.typed_input() >= input_limit) return ReadEnd::flooded;
    if (!d.stream) return ReadEnd::no_stream;
    // The pass's share is counted in bytes read, not in bytes kept: telnet
    // commands are dropped as they come, and a client sending nothing else
    // would otherwise be read for as long as it keeps sending. What it sent
    // beyond its share waits in the socket for the next pass.
    char chunk[input_limit];
    for (std::size_t share = input_limit - d.typed_input(); share > 0;) {
        const auto result = d.stream->read(chunk, share);
        switch (result.status) {
            case platform::ReadStatus::data: {
                share -= result.bytes;
                bytes_received += result.bytes;
                take_input(d, std::string_view(chunk, result.bytes));
                const char last = chunk[result.bytes - 1];
                if (last == '\n' || last == '\r') return ReadEnd::open;
                break;
            }
            case platform::ReadStatus::would_block: return ReadEnd::open;
            case platform::ReadStatus::end: return ReadEnd::hung_up;
            case platform::ReadStatus::error: return ReadEnd::failed;
        }
    }
    return ReadEnd::open;
}

void report_read_end(const Descriptor& d, ReadEnd end) {
    switch (end) {
        case ReadEnd::flooded:
            log_string("%s input overflow!", d.host);
            if (d.stream) write_to_descriptor(*d.stream, "\n\r*** PUT A LID ON IT!!! ***\n\r");
            break;
        case ReadEnd::hung_up: log_string("EOF encountered on read."); break;
        case ReadEnd::failed:
            std::fprintf(stderr, "Read_from_descriptor: %s\n", d.stream->error_text().c_str());
            break;
        case ReadEnd::open:
        case ReadEnd::no_stream: break;
    }
}

void collect_host_names() {
    for (const auto& found : platform::take_found_names()) {
        if (found.name.empty()) continue;
        for (Descriptor& d : descriptor_list) {
            if (d.serial != found.ticket) continue;
            // An ident answer may already stand in front of the address.
            const std::string_view host = d.host;
            if (host.size() > d.address.size() && host.ends_with("@" + d.address))
                d.host = std::string(host.substr(0, host.size() - d.address.size())) + found.name;
            else
                d.host = found.name;
            if (banned(d)) {
                turn_away(*d.stream);
                d.output.clear();
                close_socket(d);
            }
            break;
        }
    }
}
