// Opening and closing connections, and reading what their clients send.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/net.h"

struct Descriptor;
enum class ReadEnd : std::uint8_t;

// Accepts one waiting client on the listening socket and takes it in.
platform::Arrival new_descriptor(int listener);
// Takes in a client already connected: the ban check, the ident query, the
// count of players online and the greeting. None when the site is banned.
Descriptor* admit_connection(std::unique_ptr<platform::Stream> stream, platform::Address peer);
// A fresh record in the state "getName" on the list of connections, without
// a greeting: for connections restored after a restart.
Descriptor& attach_descriptor(std::unique_ptr<platform::Stream> stream, std::string_view host);

// Ends a connection. The record itself is kept until the pass is over.
void close_socket(Descriptor& d);
void release_closed_descriptors();
// Reads what has arrived, and tells whether the read ended the connection.
[[nodiscard]] ReadEnd read_from_descriptor(Descriptor& d);
// What a read that ended the connection has to say: the log's line, and a
// flooding client's answer.
void report_read_end(const Descriptor& d, ReadEnd end);

// Puts in the host names found since the last pass, turning away a site
// that its name shows to be banned.
void collect_host_names();
