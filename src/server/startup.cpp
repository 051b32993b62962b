/*
 * Carries the server process from its command line to its exit code. The listening socket is
 * opened or inherited before the world is loaded, so a port that cannot be had ends the run with
 * code 1 without waiting for the boot. After that game_loop holds control until it returns, and
 * the socket is closed and the byte totals are logged.
 */
#include "server/startup.h"

#include <cstdio>
#include <string_view>

#include "base/log.h"
#include "base/text.h"
#include "commands/talk/wiznet.h"
#include "platform/clock.h"
#include "platform/net.h"
#include "platform/signals.h"
#include "server/loop.h"
#include "world/records/descriptor.h"
#include "world/storage/boot.h"
#include "world/storage/copyover.h"

int control_socket = -1;
int server_port = 0;
std::time_t boot_time = 0;
bool shutdown_flag = false;
std::uint64_t bytes_sent = 0;
std::uint64_t bytes_received = 0;

namespace {

constexpr int default_port = 12345;

struct Start {
    int port = default_port;
    int inherited_listener = -1;  // after a restart in place
};

// The command line: [port [copyover socket]]. Exits with code 1 on a bad one.
bool read_command_line(int argc, char** argv, Start& start) {
    if (argc < 2) return true;
    const std::string_view port = argv[1];
    // Text that is not a number becomes -1 and fails the range check below.
    const int value = is_number(port) ? atoi_sat(port) : -1;
    if (value < 0 || value > 65535) {
        std::fprintf(stderr, "Usage: %s [port #]\n", argv[0]);
        return false;
    }
    // Port 0 passes the first check and is refused here, which leaves 23 and 1025 to 65535.
    if (value <= 1024 && value != 23) {
        std::fprintf(stderr, "Port number must be above 1024 or 23.\n");
        return false;
    }
    start.port = value;
    if (argc >= 4 && std::string_view(argv[2]) == "copyover") start.inherited_listener = atoi_sat(argv[3]);
    return true;
}

}  // namespace

int run_server(int argc, char** argv) {
    // The clock comes first because boot_time is copied from it.
    refresh_clock();
    boot_time = current_time;
    Start start;
    if (!read_command_line(argc, argv, start)) return 1;
    platform::install_signal_handlers();
    platform::raise_open_file_limit();
    send_log_to_wiznet();

    // A handle of 0 or more marks a restart; -1 means a fresh start.
    const bool restarted = start.inherited_listener >= 0;
    server_port = start.port;
    control_socket = restarted ? start.inherited_listener : platform::init_socket(start.port);
    if (control_socket < 0) return 1;

    boot_world();
    log_string("VerdaneMUD systems are on standby on port %d.", start.port);
    if (restarted) recover_connections();
    game_loop(control_socket);

    platform::close_socket_handle(control_socket);
    log_string("Normal termination of game.");
    log_string("Bytes sent: %.0f; bytes received: %lu.", static_cast<double>(bytes_sent), bytes_received);
    return 0;
}
