// The rows of the event types, each naming its callback.
#include "server/char_events.h"
#include "server/mob_events.h"
#include "server/obj_events.h"
#include "world/rules/events.h"

namespace {
// These sets are constexpr, so they are ready before anything that is initialised at run time, the
// numbering at the end included. This one serves the rows without extra flags and the closing row.
constexpr Flags<EvExtraFlag> none;
// Used by the two pick rows, explode, imp grab, object fall and area reset.
constexpr Flags<EvExtraFlag> temp{EVX_TEMP};
// For swan song, web struggle and the four char rows, which lack EVX_TEMP.
constexpr Flags<EvExtraFlag> dies{EVX_DEATH_REMOVE};
// For stand up and the five rows from special function to wander; a row that needs just one of the
// two flags must take another set.
constexpr Flags<EvExtraFlag> temp_dies{EVX_TEMP, EVX_DEATH_REMOVE};
// Both plant rows share this set and no other row has it.
constexpr Flags<EvExtraFlag> no_quit{EVX_NO_QUIT};
// Regeneration alone uses this: it may stack like the mud program rows, but does not carry
// EVX_TEMP.
constexpr Flags<EvExtraFlag> stacks_dies{EVX_DEATH_REMOVE, EVX_STACKABLE};
// For mud program and mud prog wait, the only rows with three flags.
constexpr Flags<EvExtraFlag> stacks_temp_dies{EVX_TEMP, EVX_DEATH_REMOVE, EVX_STACKABLE};
}  // namespace

// Both plant rows bear one name, so a lookup by name gives the growing one;
// neither is ever written to a file.
const EventType event_table[event_type_count + 1] = {
    {"pick lock", &evt_pick_lock, ecb_pick_lock, temp},
    {"pick trap", &evt_pick_trap, ecb_pick_trap, temp},
    {"mercenary", &evt_mercenary, ecb_mercenary, none},
    {"gate demon", &evt_gate_demon, ecb_gate_demon, none},
    {"raised undead", &evt_raised_undead, ecb_raised_undead, none},
    {"swan song", &evt_swan_song, ecb_swan_song, dies},
    {"char fall", &evt_char_fall, ecb_char_fall, dies},
    {"char sink", &evt_char_sink, ecb_char_sink, dies},
    {"char drown", &evt_char_drown, ecb_char_drown, dies},
    {"char suffocate", &evt_char_suffocate, ecb_char_suffocate, dies},
    {"web struggle", &evt_web_struggle, ecb_web_struggle, dies},
    {"stand up", &evt_stand_up, ecb_stand_up, temp_dies},
    {"regeneration", &evt_regeneration, ecb_regeneration, stacks_dies},
    {"plant die", &evt_plant_grow, ecb_plant_grow, no_quit},
    {"plant die", &evt_plant_die, ecb_plant_die, no_quit},
    {"explode", &evt_explode, ecb_explode, temp},
    {"object decay", &evt_obj_decay, ecb_obj_decay, none},
    {"imp grab", &evt_imp_grab, ecb_imp_grab, temp},
    {"object fall", &evt_obj_fall, ecb_obj_fall, temp},
    {"special function", &evt_special_function, ecb_special_function, temp_dies},
    {"class action", &evt_class_action, ecb_class_action, temp_dies},
    {"hunt fleer", &evt_hunt_fleer, ecb_hunt_fleer, temp_dies},
    {"scavenge", &evt_scavenge, ecb_scavenge, temp_dies},
    {"wander", &evt_wander, ecb_wander, temp_dies},
    {"remove cone of silence", &evt_remove_cone_of_silence, ecb_remove_cone_of_silence, none},
    {"room violence", &evt_room_violence, ecb_room_violence, none},
    {"mud program", &evt_mud_program, ecb_mud_program, stacks_temp_dies},
    {"mud prog wait", &evt_prog_wait, ecb_prog_wait, stacks_temp_dies},
    {"area reset", &evt_area_reset, ecb_area_reset, temp},
    {"", nullptr, nullptr, none},
};

namespace {
// The numbers are fixed with the table, before anything can schedule an event.
[[maybe_unused]] const bool types_assigned = (assign_event_types(), true);
}  // namespace
