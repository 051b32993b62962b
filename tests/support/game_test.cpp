/*
 * Runs the game's loop inside the test process, on hand-fed time and in-memory connections. The
 * constructor points the process-wide clock, resolver, log hooks and working folder at the test's
 * own, and TearDown puts them back, so one fixture at a time can be live. A typed line goes into a
 * Wire, `pulse` lets the server read it and answer, and the answer is taken from the same Wire.
 */
#include "support/game_test.h"

#include <cstdlib>
#include <stdexcept>

#include "base/log.h"
#include "base/random.h"
#include "platform/clock.h"
#include "platform/net_lookup.h"
#include "server/connection.h"
#include "server/loop.h"
#include "server/updates.h"
#include "world/records/descriptor.h"
#include "world/records/world.h"
#include "world/rules/placement.h"
#include "world/tables/races.h"

namespace {

// Milliseconds of test time, the single source for the three clock functions below, so they can't
// disagree. At 1250 the calendar reads start_time + 1 and the microseconds 250000.
std::int64_t clock_ms = 0;

std::int64_t test_monotonic() { return clock_ms; }
std::time_t test_calendar() { return GameTest::start_time + clock_ms / 1000; }
long test_microseconds() { return static_cast<long>(clock_ms % 1000) * 1000; }
std::string no_host_name(std::uint32_t) { return {}; }

std::vector<std::string> log_lines;
void keep_log_line(std::string_view line) { log_lines.emplace_back(line); }

platform::Address parse_address(std::string_view dotted) {
    std::uint32_t ipv4 = 0;
    unsigned part = 0;
    for (char c : std::string(dotted) + ".") {
        if (c == '.') {
            ipv4 = ipv4 << 8 | (part & 255);
            part = 0;
        } else {
            part = part * 10 + static_cast<unsigned>(c - '0');
        }
    }
    return {ipv4, 4000};
}

// Every connection goes without a word: the world it points into is cleared next.
void drop_all_connections() {
    for (Descriptor& d : descriptor_list) {
        // Links and pending output are cleared before close_socket, so it finds no character to
        // act on and no text to send.
        d.character = d.original = nullptr;
        d.snoop_by = nullptr;
        d.output.clear();
        close_socket(d);
    }
    release_closed_descriptors();
}

}  // namespace

// At least one pulse runs on an open connection, and each moves the clock by 250 ms, so a slow
// command also ages the world. After 200 pulses (50 seconds of test time) it gives up and returns
// what has come so far.
std::string Client::types(std::string_view line) {
    wire_->to_server.append(line);
    wire_->to_server.push_back('\n');
    constexpr int patience = 200;  // pulses
    for (int i = 0; i < patience && !closed(); ++i) {
        game_.pulse();
        // The pulse may have closed the connection, and `d_` must not be followed after that.
        if (closed()) break;
        const Descriptor& d = *d_;
        // Done means the line has left the wire and both input stages, and no output waits. With a
        // client that stopped reading, output can't drain, so a full wire counts as done too.
        if (wire_->to_server.empty() && d.input_buffer.empty() && d.command_line.empty() &&
            (d.output.empty() || wire_->full))
            break;
    }
    return received();
}

std::string Client::received() {
    std::string text;
    // The swap leaves the wire empty, which also makes room again under a `socket_buffer` limit.
    text.swap(wire_->from_server);
    return text;
}

Descriptor& Client::descriptor() const {
    EXPECT_FALSE(closed()) << "the connection was closed";
    if (!closed()) return *d_;
    static Descriptor gone;  // so that a failed test goes on without touching a freed record
    return gone;
}

// The world is made fresh before anything of the test's own fixture, whose
// members may already build rooms.
GameTest::GameTest() {
    previous_folder_ = std::filesystem::current_path();
    std::string pattern = (std::filesystem::temp_directory_path() / "verdane-test-XXXXXX").string();
    // mkdtemp replaces the X's in `pattern` itself, so the string holds the real folder name only
    // after this call.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("no folder for the test: " + pattern);
    folder_ = pattern;
    std::filesystem::current_path(folder_);

    // The time is set to zero before the clock source is installed, and refresh_clock runs before
    // boot_time is copied from current_time; otherwise a test could start with the time of the one
    // before.
    clock_ms = 0;
    platform::set_clock_source({test_monotonic, test_calendar, test_microseconds});
    platform::set_name_resolver(no_host_name);
    log_lines.clear();
    set_log_hooks({keep_log_line, nullptr});
    init_mm(random_seed);
    clear_world();
    shutdown_flag = false;
    // The periodic jobs (tick, saves, quest clock) wait; a test of them sets their counters.
    pulse_point = pulse_auction = pulse_area_save = pulse_quest = 1'000'000;
    refresh_clock();
    boot_time = current_time;
}

void GameTest::SetUp() {}

void GameTest::TearDown() {
    // Connections go first, while the characters they point to still exist; then the clients, then
    // the world. Any Room, Player or Client reference a test kept ends here.
    drop_all_connections();
    clients_.clear();
    clear_world();
    platform::set_clock_source({});
    platform::set_name_resolver(nullptr);
    set_log_hooks({});
    // The process leaves the folder before it is deleted. A failed removal is ignored and doesn't
    // fail the test.
    std::filesystem::current_path(previous_folder_);
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

const std::vector<std::string>& GameTest::logged() { return log_lines; }

void GameTest::pulse(int count) {
    for (int i = 0; i < count; ++i) {
        // The pass runs before the clock moves, so the first pulse of a test still sees time zero.
        run_pulse(-1);
        advance_ms(250);
    }
}

void GameTest::advance_ms(std::int64_t ms) {
    clock_ms += ms;
    refresh_clock();
}

Room& GameTest::room(int vnum, std::string_view name) {
    // A room that exists is returned as it is and `name` is ignored, so later calls can give the
    // number alone.
    if (Room* existing = get_room_index(vnum)) return *existing;
    Room& made = *new_room_index();
    made.vnum = vnum;
    made.name = name;
    link_room_index(made);
    return made;
}

Exit& GameTest::exit(Room& from, int dir, Room& to) {
    // A reference returned earlier for this direction must not be used after the replacement. Only
    // this side is made; a way back needs a second call.
    if (from.exits[dir]) free_exit(from.exits[dir]);
    Exit& made = *new_exit();
    made.from_room = &from;
    made.to_vnum = to.vnum;
    set_exit_destination(made, &to);
    from.exits[dir] = &made;
    return made;
}

Player& GameTest::player(std::string_view name, Room& where) {
    Char& ch = *new_char(true);
    ch.name = name;
    ch.level = 1;
    ch.parts = race_info(ch.race).body_parts;  // eyes to see with, among others
    PcData& pc = *ch.pcdata;
    pc.strength = pc.intelligence = pc.wisdom = pc.dexterity = pc.constitution = 15;
    pc.full = pc.thirst = 1000;
    pc.page = 20;
    // The character is listed and placed before its connection is made. No pulse runs here, so the
    // player's first output comes with a later one.
    add_to_char_list(ch);
    char_to_room(ch, where);

    auto wire = std::make_shared<Wire>();
    Descriptor& d = attach_descriptor(std::make_unique<MemoryStream>(wire), "127.0.0.1");
    d.character = &ch;
    d.connected = get_con_state("");
    // Both directions are linked by hand, since this path skips the login that `connect` starts.
    ch.desc = &d;
    // The stream took a copy of the pointer and the client takes the last one by move, so both
    // ends hold the same Wire.
    auto made = std::make_unique<Player>(*this, d, std::move(wire), ch);
    Player& result = *made;
    clients_.push_back(std::move(made));
    return result;
}

Client& GameTest::connect(std::string_view address) {
    auto wire = std::make_shared<Wire>();
    // A refused connection gives a null `d`; the client is still made, reports closed(), and can
    // hand over any text sent before the refusal.
    Descriptor* d = admit_connection(std::make_unique<MemoryStream>(wire), parse_address(address));
    clients_.push_back(std::make_unique<Client>(*this, d, std::move(wire)));
    if (d) pulse();  // the greeting goes out
    return *clients_.back();
}
