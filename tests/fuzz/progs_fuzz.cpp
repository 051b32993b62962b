// Any bytes as a mobile program in the shipped world, run as a trigger would
// run it with a player as the actor, and its first line also as a regular
// expression matched against the rest and substituted. Waits and delays get
// the pulses they ask for; then the mobile leaves, so each input starts alike.
#include <algorithm>

#include "base/regex.h"
#include "fuzz/fuzz_rig.h"
#include "progs/runner.h"
#include "world/records/char.h"
#include "world/records/world.h"
#include "world/rules/instances.h"
#include "world/rules/placement.h"
#include "world/vnums.h"

namespace {

FuzzWorld<GameTest>* world = nullptr;
Player* actor = nullptr;

constexpr int pulses_after = 8;
constexpr std::size_t substitution_room = 4096;

Mobile& some_prototype() {
    if (Mobile* proto = get_mob_index(vnum::temple)) return *proto;
    for (Area& area : area_list)
        for (Mobile& proto : area.mob_protos) return proto;
    __builtin_trap();
}

void match_first_line(std::string_view text) {
    const auto end = text.find('\n');
    if (end == std::string_view::npos) return;
    const std::string_view pattern = text.substr(0, end);
    const std::string_view subject = text.substr(end + 1);
    for (int flag : {0, 1}) {
        RegexpPtr prog = regexp_compile(pattern, flag);
        if (prog && regexp_exec(*prog, subject)) {
            for (int group = 0; group < regexp_groups; ++group) (void)regexp_group(*prog, group);
            (void)regsub(*prog, subject, "<&|\\1|\\9|\\\\>", substitution_room);
        }
        (void)take_regexp_error();
    }
}

// A record that may have been freed is looked up by its id, never touched.
bool still_here(int id) {
    const Char* ch = char_by_id(id);
    return ch && !ch->deleted;
}

Player& the_actor(Room& where) {
    static int id = 0;
    if (!actor || actor->closed() || !still_here(id)) {
        actor = &world->player("Ada", where);
        id = actor->ch.id;
    }
    if (actor->ch.in_room != &where) {
        if (actor->ch.in_room) char_from_room(actor->ch);
        char_to_room(actor->ch, where);
    }
    return *actor;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    world = &make_shipped_world();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = as_text(data, size);
    match_first_line(text);

    Room& room = *get_room_index(vnum::temple);
    Player& ada = the_actor(room);
    Char& mob = create_mobile(&some_prototype());
    char_to_room(mob, room);
    const int mob_id = mob.id;
    run_mprog(text, mob, &ada.ch, nullptr, nullptr, nullptr, "hello there");
    for (int i = 0; i < pulses_after; ++i) {
        world->pulse();
        (void)ada.received();
    }
    if (still_here(mob_id)) extract_char(*char_by_id(mob_id), true);
    world->pulse();
    forget_reports();
    return 0;
}
