#include "server/loop.h"

#include <cstdlib>
#include <string>

#include "base/log.h"
#include "platform/clock.h"
#include "platform/net.h"
#include "platform/signals.h"
#include "server/alias.h"
#include "server/connection.h"
#include "server/ident.h"
#include "server/input.h"
#include "server/poll_set.h"
#include "server/updates.h"
#include "world/output/buffer.h"
#include "world/output/pager.h"
#include "world/output/string_editor.h"
#include "world/records/char.h"
#include "world/records/descriptor.h"
#include "world/records/sysinfo.h"
#include "world/storage/player_files.h"

namespace {

constexpr std::int64_t pulse_ms = 250;
constexpr int lines_per_pulse = 10;
constexpr int alias_rounds = 10;
// Clients taken in a pass: enough that a whole game reconnecting after a
// reboot is in within seconds, few enough that greeting them stays a small
// part of the pulse.
constexpr int admissions_per_pulse = 64;

platform::Poller& poller() { return poll_set.poller(); }

// Only a socket has a slot; a socket without one joined during this pass.
platform::Ready readiness(const Descriptor& d) {
    if (d.poll_slot != Descriptor::no_slot) return poller().ready(d.poll_slot);
    if (d.socket() < 0 && d.stream) return d.stream->ready();
    return {};
}

bool closed(const Descriptor& d) { return !descriptor_list.contains(d); }

// A pass meets each connection's record after the sockets' work has pushed
// it out of the cache, and the walk learns where the next record lies only
// from the one before it: each turn asks for the next record's first line,
// which is there when the walk steps on. (Asking for more of it, or for its
// character's lines through it, measured no better or worse.)
void fetch_next(const Descriptor& d) {
    if (const Descriptor* next = DescriptorList::next_of(d)) __builtin_prefetch(next);
}

// A connection that failed: its player is saved (never one still logging
// in, whose loaded copy may be older than the file) and it is closed.
void drop_connection(Descriptor& d) {
    if (d.character && !d.in_state(CON_LOGIN_STEP)) (void)save_char_obj(*d.character);
    d.output.clear();
    close_socket(d);
}

// A stop signal ends the game as the shutdown timer does, in this very pass.
void check_stop_signal() {
    const int signal = platform::take_stop_signal();
    if (signal == 0) return;
    log_string("Signal %d received: shutting down.", signal);
    sysinfo.flags.clear(SYS_REBOOT);
    sysinfo.reboot_time = current_time - 1;
}

void build_poll(int listener) {
    poll_set.prepare(listener);
    poll_idents(poller());
}

// Clients that hung up before they were taken in cost an accept and a close
// each and do not count against the admissions. Accepting no more than the
// queue holds still sees everyone who waited when the pass began, and ends
// the pass even while such clients keep coming.
void accept_waiting(int listener) {
    const int accepts = platform::listen_backlog();
    int admitted = 0;
    for (int tries = 0; tries < accepts && admitted < admissions_per_pulse; ++tries) {
        switch (new_descriptor(listener)) {
            case platform::Arrival::client: ++admitted; break;
            case platform::Arrival::gone: break;
            case platform::Arrival::none: return;
        }
    }
}

void exception_pass() {
    // Nobody fails here unless the poll said so, or a stream without a socket says so itself.
    if (poll_set.socketless() == 0 && !poller().any_failed(poll_set.first(), poll_set.end())) return;
    for (Descriptor& d : descriptor_list)
        if (readiness(d).failed) drop_connection(d);
}

bool is_lagless(const Char* ch) { return ch && ch->act.has(PLR_NOLAG); }

void dispatch(Descriptor& d, const std::string& line) {
    if (d.paging())
        show_string(d, line);
    else if (d.edit_text && d.character)
        string_add(*d.character, line);
    else if (d.connected && d.connected->handler)
        d.connected->handler(d, line);
}

void expand_aliases(Descriptor& d) {
    for (int round = 0; round < alias_rounds; ++round) {
        if (d.command_line.empty() || d.in_state(CON_NO_ALIAS) || d.edit_text) return;
        if (!substitute_alias(d, d.command_line)) return;
        read_from_buffer(d);  // nothing while the line was replaced in place
    }
}

void run_lines(Descriptor& d) {
    read_from_buffer(d);
    for (int count = 0; count < lines_per_pulse && !d.command_line.empty(); ++count) {
        d.command_done = true;
        check_keylock(d);
        expand_aliases(d);
        const std::string line = std::move(d.command_line);
        d.command_line.clear();
        if (!line.empty()) dispatch(d, line);
        if (closed(d)) return;
        const Char* controller = d.controller();
        if (controller && !is_lagless(controller)) return;
        read_from_buffer(d);
    }
}

// Only the connection's own read and its own turn put lines or input in front
// of it, so what its turn leaves, and a read since, tell whether the next
// turn has anything to cut or run without a look at the input itself.
void take_turn(Descriptor& d) {
    if (!d.lines_waiting) return;
    if (!d.command_line.empty() || !d.input_buffer.empty()) run_lines(d);
    if (closed(d)) return;
    const bool waiting = !d.command_line.empty() || !d.input_buffer.empty();
    if (d.lines_waiting != waiting) d.lines_waiting = waiting;
}

// Every socket is read before anyone's turn, so that the reads run together
// and so do the turns, each finding the code and the records that all share
// where the turn before left them rather than where the sockets' work did. A
// read that ended its connection is told and acted on at the connection's
// turn, where the read used to be, so that the order of everything is kept.
void read_pass() {
    for (Descriptor& d : descriptor_list) {
        fetch_next(d);
        if (!readiness(d).readable) {
            if (d.read_end != ReadEnd::open) d.read_end = ReadEnd::open;
            continue;
        }
        d.read_end = read_from_descriptor(d);
        if (!d.lines_waiting) d.lines_waiting = true;
    }
}

void input_pass() {
    read_pass();
    for (Descriptor& d : descriptor_list) {
        fetch_next(d);
        // Nothing is written that stands as it should: a line written dirties
        // it, and every pass meets a record after the sockets' work.
        if (d.command_done) d.command_done = false;
        if (readiness(d).readable) {
            // Stored without a test: the timer shares its line with the
            // aliases, which his line's turn reads next, and a store waits
            // for no line where a test of the timer would.
            if (d.character && d.character->pcdata) d.character->pcdata->idle_timer = 0;
            if (d.read_end != ReadEnd::open) {
                report_read_end(d, d.read_end);
                drop_connection(d);
                continue;
            }
        }
        if (d.character && d.character->wait > 0) {
            if (is_lagless(d.controller())) {
                d.character->wait = 0;
            } else {
                --d.character->wait;
                continue;
            }
        }
        take_turn(d);
    }
}

void output_pass() {
    for (Descriptor& d : descriptor_list) {
        fetch_next(d);
        if (d.output.size() > output_limit) {
            log_string("%s output overflow!", d.host);
            drop_connection(d);
            continue;
        }
        if ((d.command_done || !d.output.empty()) && readiness(d).writable && !process_output(d))
            drop_connection(d);
    }
}

void nap(int listener) {
    log_string("No connections.  Having a nap.");
    switch (platform::nap_until_connection(listener)) {
        case platform::NapEnd::connection: log_string("New connection, waking up."); break;
        case platform::NapEnd::signal: log_string("ZZZZ...wha?...Oh nothing, just a signal."); break;
        case platform::NapEnd::failed: platform::print_system_error("sleep select:"); break;
    }
}

}  // namespace

void refresh_clock() { current_time = platform::calendar_seconds(); }

void run_pulse(int listener) {
    ++sysinfo.pulse;
    check_stop_signal();
    build_poll(listener);
    if (!poller().poll_now()) {
        platform::print_system_error("Game_loop: select: poll");
        std::exit(1);
    }
    if (listener >= 0 && poller().ready(0).readable) accept_waiting(listener);
    exception_pass();
    ident_pass(poller());
    collect_host_names();
    input_pass();
    update_handler();
    output_pass();
    release_closed_descriptors();
}

void game_loop(int listener) {
    platform::prepare_listener(listener);
    refresh_clock();
    std::int64_t last = platform::monotonic_ms();
    sysinfo.pulse = 0;
    while (!shutdown_flag) {
        if (descriptor_list.empty() && sysinfo.pulse > 0) {
            nap(listener);
            refresh_clock();
            last = platform::monotonic_ms();
        }
        run_pulse(listener);
        platform::sleep_ms(last + pulse_ms - platform::monotonic_ms());
        last = platform::monotonic_ms();
        refresh_clock();
    }
}
