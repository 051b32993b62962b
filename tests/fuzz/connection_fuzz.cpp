// Any bytes on a fresh connection to the shipped world, from the greeting on:
// names, passwords, the questions of creation and then play, with the pulses
// the lines need. Afterwards the client hangs up and whoever it left behind
// leaves the world, so each input starts at the greeting again.
#include <algorithm>

#include "fuzz/fuzz_rig.h"
#include "world/records/char.h"
#include "world/records/world.h"
#include "world/rules/placement.h"

namespace {

FuzzWorld<GameTest>* world = nullptr;

constexpr int pulses_per_line = 4;
constexpr int most_pulses = 400;

void remove_the_link_dead() {
    for (Char& ch : char_list)
        if (!ch.is_npc() && !ch.desc) extract_char(ch, true);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    world = &make_shipped_world();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = as_text(data, size);
    Client& client = world->connect();
    client.sends(bytes);
    const auto lines = std::count(bytes.begin(), bytes.end(), '\n') + 1;
    const int pulses = static_cast<int>(std::min<long>(most_pulses, lines * pulses_per_line));
    for (int i = 0; i < pulses && !client.closed(); ++i) {
        world->pulse();
        (void)client.received();
    }
    client.hang_up();
    for (int i = 0; i < 4 && !client.closed(); ++i) world->pulse();
    remove_the_link_dead();
    world->pulse();
    forget_reports();
    return 0;
}
