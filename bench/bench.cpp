// The server under load, measured and printed as a table: the CPU time of a
// pulse against the floor that its system calls alone cost, the slowest pulse
// with the periodic jobs in the run, a command and a kill as the world grows,
// one player's bulk work on thousands of objects, the boot, and the memory. A benchmark, not a test: it
// judges nothing.
//
// Every player is on a real loopback socket, put into the game as a restart
// in place puts them, and types one line every pulse, which runs in that
// pulse: the players are exempt from the lag that a step leaves. Each measure runs in a
// child process of its own, so that each starts from a freshly booted world.
// In a load run the game has a process to itself and the floor is a separate
// program (bench/floor/); both are measured from outside, whole.
//
//   verdane_bench [--quick | --long] [--players=N] [load] [pairs] [deeds] [bulk] [boot]
//
// With no measure named, all five run; `pairs` is the load with the players
// two to a room, in colour and with a prompt. --long runs the load of 9000 players for
// twice as many pulses, a little over two million commands; a second table
// shows its memory at several moments. --players=N runs the load with N
// players alone, for profiling. BENCH_LOG=1 keeps the server's log.
#include <fcntl.h>
#include <malloc.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "base/format.h"
#include "base/log.h"
#include "base/random.h"
#include "bench_world.h"
#include "combat/fight/damage.h"
#include "pacing.h"
#include "platform/net.h"
#include "progs/runner.h"
#include "server/connection.h"
#include "server/loop.h"
#include "server/updates.h"
#include "world/records/char.h"
#include "world/records/descriptor.h"
#include "world/records/object.h"
#include "world/records/room.h"
#include "world/records/world.h"
#include "world/rules/carrying.h"
#include "world/rules/instances.h"
#include "world/rules/placement.h"
#include "world/storage/boot.h"
#include "world/tables/races.h"
#include "world/upcalls.h"

namespace {

namespace fs = std::filesystem;

double clock_ms(clockid_t clock) {
    timespec now{};
    ::clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}
double cpu_ms() { return clock_ms(CLOCK_THREAD_CPUTIME_ID); }
double wall_ms() { return clock_ms(CLOCK_MONOTONIC); }

double rss_mib() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Bytes the allocator has handed out and not had back, in MiB.
double in_use_mib() {
    const struct mallinfo2 info = ::mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

// The heap bytes a text holds; none while it fits in the string itself.
std::size_t heap_bytes(const std::string& text) {
    static const std::size_t inside = std::string().capacity();
    return text.capacity() > inside ? text.capacity() + 1 : 0;
}

// The memory at one moment of a load run: the connections' buffers apart from
// the rest, and the lines typed that still wait behind a mover's lag.
struct MemorySample {
    double pulse, typed, waiting, resident, in_use, output, input;
};
constexpr std::size_t sample_fields = sizeof(MemorySample) / sizeof(double);
static_assert(sample_fields * sizeof(double) == sizeof(MemorySample) && std::is_trivial_v<MemorySample>);

MemorySample sample_memory(int pulse, long typed) {
    constexpr double mib = 1024.0 * 1024.0;
    std::size_t output = 0, input = 0;
    long waiting = 0;
    for (const Descriptor& d : descriptor_list) {
        output += heap_bytes(d.output);
        input += heap_bytes(d.input_buffer) + heap_bytes(d.command_line) + heap_bytes(d.last_line);
        waiting += std::count(d.input_buffer.begin(), d.input_buffer.end(), '\n') + !d.command_line.empty();
    }
    return {.pulse = static_cast<double>(pulse),
            .typed = static_cast<double>(typed),
            .waiting = static_cast<double>(waiting),
            .resident = rss_mib(),
            .in_use = in_use_mib(),
            .output = static_cast<double>(output) / mib,
            .input = static_cast<double>(input) / mib};
}

// Runs the measure in a child; the figures it reports.
std::vector<double> in_child(const std::function<std::vector<double>()>& measure) {
    int pipe_ends[2];
    if (::pipe(pipe_ends) != 0) return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe_ends[0]);
        const std::vector<double> figures = measure();
        [[maybe_unused]] auto written =
            ::write(pipe_ends[1], figures.data(), figures.size() * sizeof(double));
        ::_exit(0);
    }
    ::close(pipe_ends[1]);
    std::vector<double> figures;
    double value = 0;
    while (::read(pipe_ends[0], &value, sizeof value) == sizeof value) figures.push_back(value);
    ::close(pipe_ends[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return figures;
}

// A folder of its own with the world of that many generated rooms, booted.
void boot_bench_world(int rooms) {
    const std::string folder =
        (fs::temp_directory_path() / ("verdane-bench-" + std::to_string(::getpid()))).string();
    write_bench_world(folder, rooms);
    fs::current_path(folder);
    refresh_clock();
    boot_world();
}

void remove_bench_folder() {
    const fs::path folder = fs::current_path();
    fs::current_path(fs::temp_directory_path());
    fs::remove_all(folder);
}

void set_nonblocking(int fd) { ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK); }

// A player's name of letters alone.
std::string name_of(int index) {
    std::string name = "Pl";
    for (int rest = index; rest > 0 || name.size() < 5; rest /= 26)
        name += static_cast<char>('a' + rest % 26);
    return name;
}

// The two ends of one player's loopback connection.
struct Link {
    int client, server;
};

std::vector<Link> make_links(int count) {
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listener, 128);
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    std::vector<Link> links;
    for (int i = 0; i < count; ++i) {
        const int client = ::socket(AF_INET, SOCK_STREAM, 0);
        if (::connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) break;
        const int server = ::accept(listener, nullptr, nullptr);
        set_nonblocking(client);
        set_nonblocking(server);
        links.push_back({client, server});
    }
    ::close(listener);
    return links;
}

// The two loads: every player alone in rooms of his own, as the game's work
// was first measured, or two to a room as players meet, in colour and with a
// prompt of codes and colours, so that each says, leaves and arrives in
// front of the other.
enum class Seating { alone, paired };

// The group of players who share rooms: one, or two who keep together.
int group_of(int player, Seating seating) { return seating == Seating::paired ? player / 2 : player; }

// The prompt of the paired players: the usual figures, each in a colour.
constexpr const char* paired_prompt = "&g<&R%h&g/&r%Hhp &C%m&g/&c%Mm &Y%v&g/&y%Vmv &w%xtnl&g> ";

// A player on each link's server end, standing in the first of his five
// rooms, which in pairs he shares with the other of the pair. The game walks
// its connections newest first, so they are attached last link first: the
// game then answers the lines in the order they were typed, as the floor
// does. Seated the other way, it answered first the line typed last, and a
// line typed early waited so long for its reply that its acknowledgement
// went alone, a segment the floor never sends.
std::vector<Char*> seat_players(const std::vector<Link>& links, Seating seating = Seating::alone) {
    std::vector<Char*> players(links.size());
    for (std::size_t i = links.size(); i-- > 0;) {
        Descriptor& d = attach_descriptor(platform::socket_stream(links[i].server), "127.0.0.1");
        Char& ch = *new_char(true);
        ch.name = name_of(static_cast<int>(i));
        ch.level = 5;
        ch.parts = race_info(ch.race).body_parts;
        ch.hp = ch.maxhp = 100;
        // A step lags the mover some pulses; without this his next lines
        // would wait in his input buffer and the load would be lighter than
        // one command a player a pulse.
        ch.act.set(PLR_NOLAG);
        PcData& pc = *ch.pcdata;
        pc.strength = pc.intelligence = pc.wisdom = pc.dexterity = pc.constitution = 15;
        pc.full = pc.thirst = 1000;
        pc.page = -1;
        if (seating == Seating::paired) {
            ch.act.set(PLR_COLOUR);
            ch.act.set(PLR_PROMPT);
            ch.act.set(PLR_BLANK);
            ch.act.set(PLR_AUTOEXIT);
            pc.prompt = paired_prompt;
        }
        add_to_char_list(ch);
        char_to_room(ch, *get_room_index(bench_first_vnum + 5 * group_of(static_cast<int>(i), seating)));
        d.character = &ch;
        d.connected = get_con_state("");
        ch.desc = &d;
        players[i] = &ch;
    }
    return players;
}

struct Client {
    int socket;
    Char* ch;
};

// Players on loopback sockets with both ends in this process.
std::vector<Client> connect_players(int count) {
    const std::vector<Link> links = make_links(count);
    const std::vector<Char*> players = seat_players(links);
    std::vector<Client> clients;
    for (std::size_t i = 0; i < links.size(); ++i) clients.push_back({links[i].client, players[i]});
    return clients;
}

constexpr std::array<const char*, 7> lines = {"look", "", "say hello", "inventory", "score", "exits", "time"};

// The line a player types in a pulse: the seven in turn, the move going east
// and back west on alternate rounds, so that he keeps to his own rooms. The
// two of a pair type the same line in the same pulse, and so walk together.
std::string line_for(int player, int pulse, Seating seating = Seating::alone) {
    const int step = group_of(player, seating) + pulse;
    if (step % 7 == 1) return step / 7 % 2 == 0 ? "east\n" : "west\n";
    return std::string(lines[static_cast<std::size_t>(step % 7)]) + "\n";
}

std::size_t drain(const std::vector<int>& sockets) {
    static std::vector<char> buffer(1 << 16);
    std::size_t total = 0;
    for (const int socket : sockets)
        for (;;) {
            const ssize_t n = ::read(socket, buffer.data(), buffer.size());
            if (n <= 0) break;
            total += static_cast<std::size_t>(n);
        }
    return total;
}

void type_lines(const std::vector<int>& sockets, int pulse, Seating seating) {
    for (std::size_t i = 0; i < sockets.size(); ++i) {
        const std::string line = line_for(static_cast<int>(i), pulse, seating);
        [[maybe_unused]] auto sent = ::write(sockets[i], line.data(), line.size());
    }
}

// The bench paces the game and the floor a pulse at a time: it sends a word,
// the reply size for a floor, and the other side answers with a byte once
// its pulse is done.
void send_word(int fd, std::int32_t word) { [[maybe_unused]] auto sent = ::write(fd, &word, sizeof word); }

std::int32_t await_word(int fd) {
    std::int32_t word = 0;
    if (!read_whole(fd, &word, sizeof word)) ::_exit(1);
    return word;
}

void answer(int fd) { [[maybe_unused]] auto sent = ::write(fd, "", 1); }

void await_answer(int fd) {
    char byte = 0;
    if (!read_whole(fd, &byte, 1)) ::_exit(1);
}

// One pulse of the other side, its lines typed first unless `typing` is off;
// the bytes it wrote to the players.
std::size_t pace_pulse(const std::vector<int>& sockets, int pulse, bool typing, int go, int done,
                       std::int32_t reply = 0, Seating seating = Seating::alone) {
    if (typing) type_lines(sockets, pulse, seating);
    send_word(go, reply);
    await_answer(done);
    return drain(sockets);
}

// The game's own view of the load, measured inside it as before: the
// server thread's time in `run_pulse`, and a floor loop in the same thread.
struct GameFigures {
    double cpu_in_pulse, floor_in_thread, slowest_pulse, rss_start, rss_end;
};
constexpr std::size_t game_fields = sizeof(GameFigures) / sizeof(double);
static_assert(std::is_trivial_v<GameFigures>);

constexpr int idle_pulses = 100;
constexpr int thread_floor_rounds = 20;

// The game's side of a load run, in a process of its own: it boots, seats
// the players on the server ends and runs a pulse whenever the bench says,
// first the load, then idle pulses, then the floor loop in its own thread.
[[noreturn]] void serve_load(const std::vector<Link>& links, int pulses, bool jobs, Seating seating, int go,
                             int done, int report) {
    boot_bench_world(5 * static_cast<int>(links.size()));
    pulse_point = pulse_area_save = 1'000'000;
    seat_players(links, seating);
    run_pulse(-1);  // the first looks and prompts
    answer(done);

    GameFigures figures{};
    std::vector<MemorySample> samples;
    const long players = static_cast<long>(links.size());
    pulse_point = jobs ? pulses / 4 : 1'000'000;
    pulse_area_save = jobs ? std::max(pulses / 2, 12) : 1'000'000;  // the scan comes 10 pulses before
    for (int pulse = 0; pulse < pulses; ++pulse) {
        if (pulse == 1) figures.rss_start = rss_mib();
        if (pulse % std::max(pulses / 8, 1) == 0) samples.push_back(sample_memory(pulse, players * pulse));
        await_word(go);
        const double cpu_before = cpu_ms();
        const double wall_before = wall_ms();
        run_pulse(-1);
        const double took = wall_ms() - wall_before;
        if (took > 100) log_string("Pulse %d took %.0f ms.", pulse, took);
        figures.slowest_pulse = std::max(figures.slowest_pulse, took);
        figures.cpu_in_pulse += cpu_ms() - cpu_before;
        refresh_clock();
        answer(done);
    }
    figures.cpu_in_pulse /= pulses;
    figures.rss_end = rss_mib();
    samples.push_back(sample_memory(pulses, players * pulses));

    pulse_point = pulse_area_save = 1'000'000;
    for (int pulse = 0; pulse < idle_pulses; ++pulse) {
        await_word(go);
        run_pulse(-1);
        refresh_clock();
        answer(done);
    }

    // The floor as it was first measured: one poll, then one read and one
    // write of the game's reply size for each player, timed in this thread.
    std::vector<pollfd> fds;
    for (const Link& link : links) fds.push_back({link.server, POLLIN | POLLOUT, 0});
    std::vector<char> in(4096);
    for (int round = 0; round < thread_floor_rounds; ++round) {
        const std::string out(static_cast<std::size_t>(await_word(go)), 'x');
        const double before = cpu_ms();
        ::poll(fds.data(), fds.size(), 0);
        for (const pollfd& p : fds) {
            [[maybe_unused]] auto got = ::read(p.fd, in.data(), in.size());
            [[maybe_unused]] auto put = ::write(p.fd, out.data(), out.size());
        }
        figures.floor_in_thread += cpu_ms() - before;
        answer(done);
    }
    figures.floor_in_thread /= thread_floor_rounds;
    remove_bench_folder();

    std::vector<double> result(game_fields);
    std::memcpy(result.data(), &figures, sizeof figures);
    for (const MemorySample& sample : samples) {
        std::array<double, sample_fields> fields{};
        std::memcpy(fields.data(), &sample, sizeof sample);
        result.insert(result.end(), fields.begin(), fields.end());
    }
    [[maybe_unused]] auto written = ::write(report, result.data(), result.size() * sizeof(double));
    ::_exit(0);
}

// The CPU time a process has used so far, every thread of it, user and
// system, read from outside as the system accounts it.
double process_cpu_ms(pid_t process) {
    clockid_t clock{};
    if (::clock_getcpuclockid(process, &clock) != 0) return 0;
    return clock_ms(clock);
}

// The system's share of a process's CPU time so far, every thread, in ms:
// the kernel's accounting in clock ticks, coarse but summed over a run.
double system_ms(pid_t process) {
    std::ifstream stat("/proc/" + std::to_string(process) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const std::size_t after_name = text.rfind(')');
    if (after_name == std::string::npos) return 0;
    std::istringstream fields(text.substr(after_name + 2));
    std::string field;
    for (int i = 3; i < 15; ++i) fields >> field;  // up to utime, the 14th
    double stime = 0;
    fields >> stime;
    return stime * 1000.0 / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

// The TCP segments the machine has sent so far, both ends of every socket:
// a line typed and its reply are one each, and a reply that leaves later
// than the acknowledgement's timer adds a third.
double tcp_segments_sent() {
    std::ifstream snmp("/proc/net/snmp");
    std::string names, values;
    while (std::getline(snmp, names) && std::getline(snmp, values)) {
        if (!names.starts_with("Tcp:")) continue;
        std::istringstream name_words(names), value_words(values);
        std::string name, value;
        while (name_words >> name && value_words >> value)
            if (name == "OutSegs") return std::atof(value.c_str());
    }
    return 0;
}

// The floor program beside this one, reading `go` and answering on `done`,
// told the server ends through `header`; its pid.
pid_t start_floor(const std::vector<Link>& links, int go, int done, int header) {
    const pid_t floor = ::fork();
    if (floor == 0) {
        const std::string program =
            (fs::read_symlink("/proc/self/exe").parent_path() / "verdane_floor").string();
        const std::string go_text = std::to_string(go), done_text = std::to_string(done);
        ::fcntl(go, F_SETFD, 0);
        ::fcntl(done, F_SETFD, 0);
        ::execl(program.c_str(), program.c_str(), go_text.c_str(), done_text.c_str(), nullptr);
        ::_exit(1);
    }
    send_word(header, static_cast<std::int32_t>(links.size()));
    for (const Link& link : links) send_word(header, link.server);
    return floor;
}

struct Pipe {
    int read_end = -1, write_end = -1;
    Pipe() {
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC) == 0) read_end = ends[0], write_end = ends[1];
    }
};

// A load run: the game in one child process and the floor program in
// another, over the same server ends of the same sockets, while this process
// types the players' lines and reads what comes back between their pulses. The
// whole-process figures are each process's CPU time, all threads, user and
// system, over the same pulses.
std::vector<double> measure_load(int players, int pulses, bool jobs, Seating seating) {
    const std::vector<Link> links = make_links(players);
    std::vector<int> sockets;
    for (const Link& link : links) {
        sockets.push_back(link.client);
        ::fcntl(link.client, F_SETFD, FD_CLOEXEC);
    }
    const Pipe to_game, from_game, report;
    const pid_t game = ::fork();
    if (game == 0) {
        for (const int socket : sockets) ::close(socket);
        serve_load(links, pulses, jobs, seating, to_game.read_end, from_game.write_end, report.write_end);
    }
    ::close(report.write_end);
    await_answer(from_game.read_end);
    drain(sockets);

    // The game and the floor take turns, ten pulses each, so that both meet
    // the same machine; the floor's first round after the game is not
    // counted, for it finds its sockets out of the cache where the floor
    // alone would find them warm. Its reply is the game's average so far,
    // which hardly moves, for every pulse sees each line typed by a seventh
    // of the players.
    const Pipe to_floor, from_floor;
    const pid_t floor = start_floor(links, to_floor.read_end, from_floor.write_end, to_floor.write_end);
    pace_pulse(sockets, 0, false, to_floor.write_end, from_floor.read_end, 1);  // started and seated
    constexpr int turn = 10;
    std::size_t bytes = 0;
    double game_cpu = 0, floor_cpu = 0, game_system = 0, floor_system = 0, game_segments = 0,
           floor_segments = 0;
    for (int first = 0; first < pulses; first += turn) {
        const int last = std::min(first + turn, pulses);
        const double game_before = process_cpu_ms(game), game_system_before = system_ms(game);
        const double game_segments_before = tcp_segments_sent();
        for (int pulse = first; pulse < last; ++pulse)
            bytes += pace_pulse(sockets, pulse, true, to_game.write_end, from_game.read_end, 0, seating);
        game_cpu += process_cpu_ms(game) - game_before;
        game_system += system_ms(game) - game_system_before;
        game_segments += tcp_segments_sent() - game_segments_before;
        const auto reply = static_cast<std::int32_t>(bytes / static_cast<std::size_t>(last) / links.size());
        pace_pulse(sockets, first, true, to_floor.write_end, from_floor.read_end, reply, seating);
        const double floor_before = process_cpu_ms(floor), floor_system_before = system_ms(floor);
        const double floor_segments_before = tcp_segments_sent();
        for (int round = first; round < last; ++round)
            pace_pulse(sockets, round, true, to_floor.write_end, from_floor.read_end, reply, seating);
        floor_cpu += process_cpu_ms(floor) - floor_before;
        floor_system += system_ms(floor) - floor_system_before;
        floor_segments += tcp_segments_sent() - floor_segments_before;
    }
    const double player_pulses = static_cast<double>(players) * pulses;
    game_segments /= player_pulses;
    floor_segments /= player_pulses;
    game_cpu /= pulses;
    floor_cpu /= pulses;
    game_system /= pulses;
    floor_system /= pulses;
    ::close(to_floor.write_end);
    int status = 0;
    ::waitpid(floor, &status, 0);
    const auto reply = static_cast<std::int32_t>(bytes / static_cast<std::size_t>(pulses) / links.size());

    const double idle_before = process_cpu_ms(game), idle_system_before = system_ms(game);
    for (int pulse = 0; pulse < idle_pulses; ++pulse)
        pace_pulse(sockets, pulse, false, to_game.write_end, from_game.read_end);
    const double idle_cpu = (process_cpu_ms(game) - idle_before) / idle_pulses;
    const double idle_system = (system_ms(game) - idle_system_before) / idle_pulses;

    for (int round = 0; round < thread_floor_rounds; ++round)
        pace_pulse(sockets, round, true, to_game.write_end, from_game.read_end, reply, seating);
    std::vector<double> game_figures;
    double value = 0;
    while (read_whole(report.read_end, &value, sizeof value)) game_figures.push_back(value);
    ::waitpid(game, &status, 0);
    if (game_figures.size() < game_fields) return {};
    GameFigures inside{};
    std::memcpy(&inside, game_figures.data(), sizeof inside);

    std::vector<double> result = {game_cpu,
                                  floor_cpu,
                                  inside.cpu_in_pulse,
                                  inside.floor_in_thread,
                                  inside.slowest_pulse,
                                  inside.rss_start,
                                  inside.rss_end,
                                  static_cast<double>(players) * pulses,
                                  idle_cpu,
                                  game_system,
                                  floor_system,
                                  idle_system,
                                  game_segments,
                                  floor_segments};
    result.insert(result.end(), game_figures.begin() + game_fields, game_figures.end());
    return result;
}

// The CPU time of one command and of one kill, averaged.
std::vector<double> measure_deeds(int rooms, int players) {
    boot_bench_world(rooms);
    const auto clients = connect_players(players);
    Char& ch = *clients.front().ch;
    constexpr int commands = 4000;
    double before = cpu_ms();
    for (int i = 0; i < commands; ++i) {
        std::string line = line_for(0, i);
        line.pop_back();
        interpret(ch, line);
        ch.desc->output.clear();
    }
    const double command = (cpu_ms() - before) / commands;

    constexpr int kills = 1000;
    Mobile* moth = get_mob_index(bench_mobile_vnum);
    double killing = 0;
    for (int i = 0; i < kills; ++i) {
        Char& victim = create_mobile(moth);
        char_to_room(victim, *ch.in_room);
        ch.fighting = &victim;  // a kill ends a fight
        victim.fighting = &ch;
        before = cpu_ms();
        raw_kill(ch, victim);
        killing += cpu_ms() - before;
        ch.desc->output.clear();
        if (i % 100 == 99) run_pulse(-1);
    }
    remove_bench_folder();
    return {command, killing / kills};
}

// One player's bulk work at that many objects, with a bystander in the room:
// the wall time of the pulse in which each runs, for that is how long
// everybody waits. A program loads the objects (an oload loop in one run)
// and they are handed to the player, who puts them all in his bag; taken out
// again, he drops them all; the bystander looks at the room; the player gets
// them all (as many as he can carry) and the bystander purges the room. The
// short names keep each one's lines under the output limit, all but the
// refusals of the player's own get all. Then how many of the two were closed
// meanwhile, and a command typed and a purge of one extracted object in the
// room of all the objects.
std::vector<double> measure_bulk(int objects) {
    boot_bench_world(10);
    pulse_point = pulse_area_save = 1'000'000;
    const auto clients = connect_players(2);
    Char& ada = *clients[0].ch;
    Char& bo = *clients[1].ch;
    char_from_room(bo);
    char_to_room(bo, *ada.in_room);
    ada.level = bo.level = 1000;  // an immortal carries the most
    bo.pcdata->immskill = "purge";
    bo.act.set(PLR_COMBINE);
    Char& moth = create_mobile(get_mob_index(bench_mobile_vnum));
    char_to_room(moth, *ada.in_room);
    Obj& bag = create_object(get_obj_index(bench_bag_vnum), 1);
    obj_to_char(bag, ada);
    const std::vector<int> sockets = {clients[0].socket, clients[1].socket};

    // Pulses until every byte is out, so that each measure starts clean.
    auto settle = [&sockets] {
        for (int i = 0; i < 200; ++i) {
            run_pulse(-1);
            refresh_clock();
            drain(sockets);
            bool pending = false;
            for (const Descriptor& d : descriptor_list) pending = pending || !d.output.empty();
            if (!pending) return;
        }
    };
    auto timed_pulse = [&](int socket, std::string_view line) {
        // A player closed meanwhile has no server end to write to.
        [[maybe_unused]] auto sent = ::send(socket, line.data(), line.size(), MSG_NOSIGNAL);
        const double before = wall_ms();
        run_pulse(-1);
        const double took = wall_ms() - before;
        refresh_clock();
        drain(sockets);
        settle();
        return took;
    };
    settle();

    // Rounds of fifty of sixteen loads, forty at most: the loops stay within
    // their 63 passes and the run within its statements.
    std::string program = format(
        "set a 0\nwhile a < %d\nset a $[a + 1]\nset b 0\nwhile b < 50\nset b $[b + 1]\n", objects / 800);
    for (int i = 0; i < 16; ++i) program += format("oload %d\n", bench_object_vnum);
    program += "endwhile\nendwhile\n";
    const double before = wall_ms();
    run_mprog(program, moth, nullptr, nullptr, nullptr, nullptr, {});
    const double oload = wall_ms() - before;
    settle();
    for (Obj& obj : moth.carrying) {
        obj_from_char(obj);
        obj_to_char(obj, ada);
    }

    const double put = timed_pulse(clients[0].socket, "put all bag\n");
    for (Obj& obj : bag.contains) {
        obj_from_obj(obj);
        obj_to_char(obj, ada);
    }
    const double drop = timed_pulse(clients[0].socket, "drop all\n");
    // Beside them, a command typed and the purge after one extraction, each
    // a thousand times: neither has anything to do with the objects.
    constexpr int repeats = 1000;
    double start = wall_ms();
    for (int i = 0; i < repeats; ++i) interpret(bo, "time");
    const double command = (wall_ms() - start) / repeats;
    bo.desc->output.clear();
    start = wall_ms();
    for (int i = 0; i < repeats; ++i) {
        Obj& gone = create_object(get_obj_index(bench_object_vnum), 1);
        obj_to_room(gone, bo.in_room);
        extract_obj(gone);
        purge_extracted();
    }
    const double purged = (wall_ms() - start) / repeats;
    const double look = timed_pulse(clients[1].socket, "look\n");
    const double get = timed_pulse(clients[0].socket, "get all\n");
    const double purge = timed_pulse(clients[1].socket, "purge\n");
    double closed = 2;
    for (const Descriptor& d : descriptor_list)
        if (d.character == &ada || d.character == &bo) --closed;
    remove_bench_folder();
    return {oload, put, drop, look, get, purge, closed, command, purged};
}

std::vector<double> measure_boot(int rooms) {
    const std::string folder =
        (fs::temp_directory_path() / ("verdane-bench-" + std::to_string(::getpid()))).string();
    write_bench_world(folder, rooms);
    fs::current_path(folder);
    refresh_clock();
    const double before = wall_ms();
    boot_world();
    const double took = wall_ms() - before;
    remove_bench_folder();
    return {took};
}

void quiet_log() {
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 2);
}

}  // namespace

int main(int argc, char** argv) {
    bool quick = false, longer = false;
    std::vector<int> loads = {2000, 9000};
    std::vector<std::string_view> chosen;
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i];
        if (word == "--quick")
            quick = true;
        else if (word == "--long")
            longer = true;
        else if (word.starts_with("--players="))
            loads = {std::atoi(argv[i] + word.find('=') + 1)};
        else
            chosen.push_back(word);
    }
    auto wanted = [&chosen](std::string_view measure) {
        return chosen.empty() || std::find(chosen.begin(), chosen.end(), measure) != chosen.end();
    };
    platform::raise_open_file_limit();
    const int saved_err = ::dup(2);
    if (!std::getenv("BENCH_LOG")) quiet_log();
    auto print = [saved_err](std::string_view text) {
        [[maybe_unused]] auto written = ::write(saved_err, text.data(), text.size());
    };
    auto row = [&print](std::string_view measure, std::string_view figure, std::string_view goal) {
        print(format("| %-58s | %-34s | %-28s |\n", measure, figure, goal));
    };

    std::string memory_rows;
    print("| measure | measured | must reach |\n|---|---|---|\n");
    for (const int players : loads) {
        if (!wanted("load")) break;
        const int pulses = quick ? 20 : players == 9000 ? (longer ? 224 : 112) : 120;
        const auto f =
            in_child([=] { return measure_load(players, pulses, players == 9000, Seating::alone); });
        if (f.size() < 14) return print("the load run failed\n"), 1;
        row(format("CPU a pulse at %d players, whole process (floor program)", players),
            format("%.1f ms (%.1f ms): %.2f x", f[0], f[1], f[0] / f[1]), "at most 1.5 x");
        row(format("  of which system time, at %d players (floor program)", players),
            format("%.1f ms (%.1f ms): %.2f x", f[9], f[10], f[9] / f[10]), "");
        row(format("  TCP segments a player a pulse, at %d players (floor)", players),
            format("%.2f (%.2f)", f[12], f[13]), "");
        row(format("CPU a pulse at %d players, in run_pulse (floor loop)", players),
            format("%.1f ms (%.1f ms): %.2f x", f[2], f[3], f[2] / f[3]), "at most 2 x, aim 1.5");
        if (players == 9000) {
            row("CPU a pulse at 9000 players connected and idle",
                format("%.2f ms, system %.2f ms", f[8], f[11]), "close to nothing");
            row("slowest pulse at 9000, with tick, duplicate scan and save", format("%.0f ms", f[4]),
                "under 250 ms");
            row(format("memory at 9000 players, 45000 rooms (%.0f commands)", f[7]),
                format("%.0f MiB, then %.0f MiB", f[5], f[6]), "under 300 MiB, flat");
            for (std::size_t i = 14; i + sample_fields <= f.size(); i += sample_fields) {
                MemorySample m;
                std::memcpy(&m, &f[i], sizeof m);
                memory_rows += format("| %5.0f | %9.0f | %7.0f | %8.1f | %6.1f | %6.1f | %5.1f | %5.1f |\n",
                                      m.pulse, m.typed, m.waiting, m.resident, m.in_use, m.output, m.input,
                                      m.in_use - m.output - m.input);
            }
        }
    }
    // The players two to a room, in colour and with a prompt; the periodic
    // jobs are the first load's to show.
    for (const int players : loads) {
        if (!wanted("pairs")) break;
        const int pulses = quick ? 20 : players == 9000 ? 112 : 120;
        const auto f = in_child([=] { return measure_load(players, pulses, false, Seating::paired); });
        if (f.size() < 14) return print("the load run in pairs failed\n"), 1;
        row(format("CPU a pulse at %d paired, whole process (floor program)", players),
            format("%.1f ms (%.1f ms): %.2f x", f[0], f[1], f[0] / f[1]), "at most 1.5 x");
        row(format("  of which system time, at %d paired (floor program)", players),
            format("%.1f ms (%.1f ms): %.2f x", f[9], f[10], f[9] / f[10]), "");
        row(format("  TCP segments a player a pulse, at %d paired (floor)", players),
            format("%.2f (%.2f)", f[12], f[13]), "");
    }
    if (wanted("deeds")) {
        const int small = quick ? 500 : 1000;
        const auto a = in_child([=] { return measure_deeds(small, small / 5); });
        // The larger world has as many players as sockets allow.
        const auto b = in_child([=] { return measure_deeds(100 * small, 4000); });
        if (a.size() < 2 || b.size() < 2) return print("the command run failed\n"), 1;
        row(format("one command, %d rooms against 100 times as many", small),
            format("%.1f us, %.1f us: %.2f x", a[0] * 1e3, b[0] * 1e3, b[0] / a[0]), "at most 1.5 x");
        row(format("one kill, %d rooms against 100 times as many", small),
            format("%.1f us, %.1f us: %.2f x", a[1] * 1e3, b[1] * 1e3, b[1] / a[1]), "at most 1.5 x");
    }
    if (wanted("bulk")) {
        constexpr int small = 8000, large = 32000;
        const auto a = in_child([] { return measure_bulk(small); });
        const auto b = in_child([] { return measure_bulk(large); });
        if (a.size() < 9 || b.size() < 9) return print("the bulk run failed\n"), 1;
        constexpr std::array<const char*, 6> deeds = {"oload loop, one program run", "put all bag, its pulse",
                                                      "drop all, its pulse",         "look, its pulse",
                                                      "get all, its pulse",          "purge, its pulse"};
        for (std::size_t i = 0; i < deeds.size(); ++i)
            row(format("%s: %d objects against %d", deeds[i], large, small),
                format("%.0f ms, %.0f ms: %.1f x", b[i], a[i], b[i] / a[i]),
                i == 2 || i == 4 || i == 5 ? "under 1 s; linear, 4 x" : "linear, 4 x");
        row(format("players closed by the output of %d objects", large), format("%.0f of 2", b[6]),
            "the getter, by his refusals");
        row(format("a command beside them: %d objects against %d", large, small),
            format("%.1f us, %.1f us: %.2f x", b[7] * 1e3, a[7] * 1e3, b[7] / a[7]), "the same");
        row(format("the purge of one extracted: %d objects against %d", large, small),
            format("%.1f us, %.1f us: %.2f x", b[8] * 1e3, a[8] * 1e3, b[8] / a[8]), "the same");
    }
    if (wanted("boot")) {
        const auto boot_small = in_child([] { return measure_boot(5000); });
        const auto boot_large = in_child([] { return measure_boot(50000); });
        if (boot_small.empty() || boot_large.empty()) return print("the boot run failed\n"), 1;
        row("boot of 50000 rooms with resets, against 5000",
            format("%.0f ms, %.0f ms: %.1f x", boot_large[0], boot_small[0], boot_large[0] / boot_small[0]),
            "at most 12 x, about 1 s");
    }
    // The memory over the run at 9000 players, in MiB: the resident size, the
    // bytes allocated, and of those the connections' output and input buffers.
    if (!memory_rows.empty())
        print(
            "\n| pulse | typed | waiting | resident | in use | output | input | other |\n"
            "|---|---|---|---|---|---|---|---|\n" +
            memory_rows);
    return 0;
}
