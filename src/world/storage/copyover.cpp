/*
 * Puts players back into the game on sockets that stayed open across a restart.
 * recover_connections reads the whole list, wraps each socket in a stream and attaches a
 * descriptor, and bring_back then loads the character and places him in a room. The list ends at
 * socket -1, at the end of the text or at the first entry that cannot be read.
 */
#include "world/storage/copyover.h"

#include <cstdio>
#include <cstdlib>

#include "base/log.h"
#include "platform/files.h"
#include "platform/net.h"
#include "world/output/act.h"
#include "world/output/buffer.h"
#include "world/output/send.h"
#include "world/records/char.h"
#include "world/records/descriptor.h"
#include "world/records/room.h"
#include "world/records/sysinfo.h"
#include "world/records/world.h"
#include "world/rules/placement.h"
#include "world/storage/player_files.h"
#include "world/storage/reader.h"
#include "world/upcalls.h"
#include "world/vnums.h"

namespace {

// Names and hosts longer than this are no names the server gave out.
constexpr std::size_t longest_entry = 80;

void bring_back(Descriptor& d, std::string_view name) {
    const bool found = load_char_obj(d, name);
    Char* ch = d.character;
    // ch is looked at only when the load succeeded; a denied character is turned away like a lost
    // one.
    if (!found || ch->act.has(PLR_DENIED)) {
        write_to_buffer(d, "\n\rSomehow, your character was lost in the copyover. Sorry.\n\r ");
        return close_socket(d);
    }
    // The connection was counted online when it was attached; a login is counted here.
    ++sysinfo.logins;
    write_to_buffer(d, "\n\rCopyover recovery complete.\n\r");
    // enter_game comes first because it yields the room to return to; with none, the temple is
    // used. The look and the message to the room need him placed already.
    Room* saved = enter_game(*ch);
    char_to_room(*ch, saved ? saved : get_room_index(vnum::temple));
    do_look(*ch, "|illi|");
    act("$n materializes!", *ch, {}, {}, TO_ROOM);
    d.connected = get_con_state("");
}

}  // namespace

void recover_connections() {
    log_string("Copyover recovery initiated");
    auto text = platform::read_file(copyover_file);
    if (!text) {
        std::perror("copyover_recover: open_file");
        log_string("Copyover file not found. Exitting.\n\r");
        std::exit(1);
    }
    // Removed before any player is restored, so a later start cannot take up socket numbers that
    // no longer hold.
    platform::remove_file(copyover_file);
    Reader in(copyover_file, std::move(*text) + "\n");
    for (;;) {
        bool error = false;
        in.skip_comments();
        if (in.at_end()) return;
        // An entry "7 Mira localhost" gives socket 7, the name Mira and the host localhost.
        const int socket = in.number(error);
        if (error || socket == -1) return;
        const std::string name = in.word(error);
        const std::string host = in.word(error);
        if (error) return;
        auto stream = platform::socket_stream(socket);
        // The greeting also tests the connection: if it cannot be written, no descriptor is made.
        if (name.size() > longest_entry || host.size() > longest_entry ||
            !write_to_descriptor(*stream, "\n\rRestoring from copyover...\n\r")) {
            continue;  // the stream closes its socket
        }
        Descriptor& d = attach_descriptor(std::move(stream), host);
        d.connected = get_con_state("disconnect");
        bring_back(d, name);
    }
}
