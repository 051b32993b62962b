// The callbacks that give mobiles a life of their own between commands, run
// the periodic and waiting programs, end a cone of silence, run a room's
// combat round and reset areas.
#pragma once

#include <string>

struct Char;
struct Event;
struct Skill;

void ecb_special_function(Event& event);
void ecb_class_action(Event& event);
void ecb_hunt_fleer(Event& event);
void ecb_scavenge(Event& event);
void ecb_wander(Event& event);
void ecb_remove_cone_of_silence(Event& event);
void ecb_room_violence(Event& event);
void ecb_mud_program(Event& event);
void ecb_prog_wait(Event& event);
void ecb_area_reset(Event& event);

// What a classed mobile's fighting spell is cast with: the spell's name, and
// for "dispel magic" the opponent it is aimed at.
[[nodiscard]] std::string class_action_cast(const Char& mob, const Skill& skill);
