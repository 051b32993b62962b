// The server under load, measured and printed as a table: the CPU time of a
// pulse against the floor that its system calls alone cost, the slowest pulse
// with the periodic jobs in the run, a command and a kill as the world grows,
// the boot, and the memory. A benchmark, not a test: it judges nothing.
//
// Every player is on a real loopback socket, put into the game as a restart
// in place puts them, and types one line every pulse, which runs in that
// pulse: the players are exempt from the lag that a step leaves. Each measure runs in a
// child process of its own, so that each starts from a freshly booted world.
//
//   verdane_bench [--quick | --long] [load] [deeds] [boot]
//
// With no measure named, all three run. --long runs the load of 9000 players for
// twice as many pulses, a little over two million commands; a second table
// shows its memory at several moments. BENCH_LOG=1 keeps the server's log.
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
#include <string>
#include <type_traits>
#include <vector>

#include "base/format.h"
#include "base/log.h"
#include "base/random.h"
#include "bench_world.h"
#include "combat/fight/damage.h"
#include "platform/net.h"
#include "server/connection.h"
#include "server/loop.h"
#include "server/updates.h"
#include "world/records/char.h"
#include "world/records/descriptor.h"
#include "world/records/world.h"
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

struct Client {
    int socket;
    Char* ch;
};

// Players on loopback sockets, each standing in the first of his five rooms.
std::vector<Client> connect_players(int count) {
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listener, 128);
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    std::vector<Client> clients;
    for (int i = 0; i < count; ++i) {
        const int client = ::socket(AF_INET, SOCK_STREAM, 0);
        if (::connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) break;
        const int server = ::accept(listener, nullptr, nullptr);
        set_nonblocking(client);
        set_nonblocking(server);
        Descriptor& d = attach_descriptor(platform::socket_stream(server), "127.0.0.1");
        Char& ch = *new_char(true);
        ch.name = name_of(i);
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
        add_to_char_list(ch);
        char_to_room(ch, *get_room_index(bench_first_vnum + 5 * i));
        d.character = &ch;
        d.connected = get_con_state("");
        ch.desc = &d;
        clients.push_back({client, &ch});
    }
    ::close(listener);
    return clients;
}

constexpr std::array<const char*, 7> lines = {"look", "", "say hello", "inventory", "score", "exits", "time"};

// The line a player types in a pulse: the seven in turn, the move going east
// and back west on alternate rounds, so that he keeps to his own rooms.
std::string line_for(int player, int pulse) {
    const int step = player + pulse;
    if (step % 7 == 1) return step / 7 % 2 == 0 ? "east\n" : "west\n";
    return std::string(lines[static_cast<std::size_t>(step % 7)]) + "\n";
}

std::size_t drain(const std::vector<Client>& clients) {
    static std::vector<char> buffer(1 << 16);
    std::size_t total = 0;
    for (const Client& c : clients)
        for (;;) {
            const ssize_t n = ::read(c.socket, buffer.data(), buffer.size());
            if (n <= 0) break;
            total += static_cast<std::size_t>(n);
        }
    return total;
}

struct LoadFigures {
    double cpu_per_pulse = 0, slowest_pulse = 0, bytes_out_per_player = 0, rss_start = 0, rss_end = 0;
    long commands = 0;
    std::vector<MemorySample> samples;
};

// Every player types a line a pulse for that many pulses; with `jobs` the
// tick, the duplicate scan and the automatic save fall inside the run.
LoadFigures run_load(const std::vector<Client>& clients, int pulses, bool jobs) {
    LoadFigures figures;
    pulse_point = jobs ? pulses / 4 : 1'000'000;
    pulse_area_save = jobs ? std::max(pulses / 2, 12) : 1'000'000;  // the scan comes 10 pulses before
    double cpu = 0;
    std::size_t bytes = 0;
    for (int pulse = 0; pulse < pulses; ++pulse) {
        if (pulse == 1) figures.rss_start = rss_mib();
        if (pulse % std::max(pulses / 8, 1) == 0)
            figures.samples.push_back(sample_memory(pulse, figures.commands));
        for (std::size_t i = 0; i < clients.size(); ++i) {
            const std::string line = line_for(static_cast<int>(i), pulse);
            [[maybe_unused]] auto sent = ::write(clients[i].socket, line.data(), line.size());
        }
        figures.commands += static_cast<long>(clients.size());
        const double cpu_before = cpu_ms();
        const double wall_before = wall_ms();
        run_pulse(-1);
        const double took = wall_ms() - wall_before;
        if (took > 100) log_string("Pulse %d took %.0f ms.", pulse, took);
        figures.slowest_pulse = std::max(figures.slowest_pulse, took);
        cpu += cpu_ms() - cpu_before;
        refresh_clock();
        bytes += drain(clients);
    }
    figures.rss_end = rss_mib();
    figures.samples.push_back(sample_memory(pulses, figures.commands));
    figures.cpu_per_pulse = cpu / pulses;
    figures.bytes_out_per_player = static_cast<double>(bytes) / pulses / static_cast<double>(clients.size());
    return figures;
}

// The floor: one poll over every player's socket, then one read and one write
// of the same size as the game's for each, and nothing else.
double floor_per_pulse(const std::vector<Client>& clients, std::size_t out_bytes, int rounds) {
    std::vector<pollfd> fds;
    for (const Client& c : clients) fds.push_back({c.ch->desc->socket(), POLLIN | POLLOUT, 0});
    const std::string out(out_bytes, 'x');
    std::vector<char> in(4096);
    double cpu = 0;
    for (int round = 0; round < rounds; ++round) {
        for (std::size_t i = 0; i < clients.size(); ++i) {
            const std::string line = line_for(static_cast<int>(i), round);
            [[maybe_unused]] auto sent = ::write(clients[i].socket, line.data(), line.size());
        }
        const double before = cpu_ms();
        ::poll(fds.data(), fds.size(), 0);
        for (const pollfd& p : fds) {
            [[maybe_unused]] auto got = ::read(p.fd, in.data(), in.size());
            [[maybe_unused]] auto put = ::write(p.fd, out.data(), out.size());
        }
        cpu += cpu_ms() - before;
        drain(clients);
    }
    return cpu / rounds;
}

std::vector<double> measure_load(int players, int pulses, bool jobs) {
    boot_bench_world(5 * players);
    pulse_point = pulse_area_save = 1'000'000;
    const auto clients = connect_players(players);
    run_pulse(-1);  // the first looks and prompts
    drain(clients);
    const LoadFigures load = run_load(clients, pulses, jobs);
    const double floor = floor_per_pulse(clients, static_cast<std::size_t>(load.bytes_out_per_player), 20);
    remove_bench_folder();
    std::vector<double> result = {load.cpu_per_pulse, floor,        load.slowest_pulse,
                                  load.rss_start,     load.rss_end, static_cast<double>(load.commands)};
    for (const MemorySample& sample : load.samples) {
        std::array<double, sample_fields> fields{};
        std::memcpy(fields.data(), &sample, sizeof sample);
        result.insert(result.end(), fields.begin(), fields.end());
    }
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
    std::vector<std::string_view> chosen;
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i];
        if (word == "--quick")
            quick = true;
        else if (word == "--long")
            longer = true;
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
    for (const int players : {2000, 9000}) {
        if (!wanted("load")) break;
        const int pulses = quick ? 20 : players == 9000 ? (longer ? 224 : 112) : 60;
        const auto f = in_child([=] { return measure_load(players, pulses, players == 9000); });
        if (f.size() < 6) return print("the load run failed\n"), 1;
        row(format("CPU a pulse at %d players (the floor)", players),
            format("%.1f ms (%.1f ms): %.2f x", f[0], f[1], f[0] / f[1]), "at most 2 x, aim 1.5");
        if (players == 9000) {
            row("slowest pulse at 9000, with tick, duplicate scan and save", format("%.0f ms", f[2]),
                "under 250 ms");
            row(format("memory at 9000 players, 45000 rooms (%.0f commands)", f[5]),
                format("%.0f MiB, then %.0f MiB", f[3], f[4]), "under 300 MiB, flat");
            for (std::size_t i = 6; i + sample_fields <= f.size(); i += sample_fields) {
                MemorySample m;
                std::memcpy(&m, &f[i], sizeof m);
                memory_rows += format("| %5.0f | %9.0f | %7.0f | %8.1f | %6.1f | %6.1f | %5.1f | %5.1f |\n",
                                      m.pulse, m.typed, m.waiting, m.resident, m.in_use, m.output, m.input,
                                      m.in_use - m.output - m.input);
            }
        }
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
