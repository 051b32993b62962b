// The rows of the event types, each naming its callback.
#include "world/rules/events.h"

namespace {
constexpr Flags<EvExtraFlag> none;
constexpr Flags<EvExtraFlag> temp{EVX_TEMP};
constexpr Flags<EvExtraFlag> dies{EVX_DEATH_REMOVE};
constexpr Flags<EvExtraFlag> temp_dies{EVX_TEMP, EVX_DEATH_REMOVE};
constexpr Flags<EvExtraFlag> no_quit{EVX_NO_QUIT};
constexpr Flags<EvExtraFlag> stacks_dies{EVX_DEATH_REMOVE, EVX_STACKABLE};
constexpr Flags<EvExtraFlag> stacks_temp_dies{EVX_TEMP, EVX_DEATH_REMOVE, EVX_STACKABLE};
}  // namespace

// Both plant rows bear one name, so a lookup by name gives the growing one;
// neither is ever written to a file.
const EventType event_table[event_type_count + 1] = {
    {"pick lock", &evt_pick_lock, nullptr, temp},
    {"pick trap", &evt_pick_trap, nullptr, temp},
    {"mercenary", &evt_mercenary, nullptr, none},
    {"gate demon", &evt_gate_demon, nullptr, none},
    {"raised undead", &evt_raised_undead, nullptr, none},
    {"swan song", &evt_swan_song, nullptr, dies},
    {"char fall", &evt_char_fall, nullptr, dies},
    {"char sink", &evt_char_sink, nullptr, dies},
    {"char drown", &evt_char_drown, nullptr, dies},
    {"char suffocate", &evt_char_suffocate, nullptr, dies},
    {"web struggle", &evt_web_struggle, nullptr, dies},
    {"stand up", &evt_stand_up, nullptr, temp_dies},
    {"regeneration", &evt_regeneration, nullptr, stacks_dies},
    {"plant die", &evt_plant_grow, nullptr, no_quit},
    {"plant die", &evt_plant_die, nullptr, no_quit},
    {"explode", &evt_explode, nullptr, temp},
    {"object decay", &evt_obj_decay, nullptr, none},
    {"imp grab", &evt_imp_grab, nullptr, temp},
    {"object fall", &evt_obj_fall, nullptr, temp},
    {"special function", &evt_special_function, nullptr, temp_dies},
    {"class action", &evt_class_action, nullptr, temp_dies},
    {"hunt fleer", &evt_hunt_fleer, nullptr, temp_dies},
    {"scavenge", &evt_scavenge, nullptr, temp_dies},
    {"wander", &evt_wander, nullptr, temp_dies},
    {"remove cone of silence", &evt_remove_cone_of_silence, nullptr, none},
    {"room violence", &evt_room_violence, nullptr, none},
    {"mud program", &evt_mud_program, nullptr, stacks_temp_dies},
    {"mud prog wait", &evt_prog_wait, nullptr, stacks_temp_dies},
    {"area reset", &evt_area_reset, nullptr, temp},
    {"", nullptr, nullptr, none},
};

namespace {
// The numbers are fixed with the table, before anything can schedule an event.
[[maybe_unused]] const bool types_assigned = (assign_event_types(), true);
}  // namespace
