// The callbacks that give mobiles a life of their own between commands, run
// the periodic and waiting programs, end a cone of silence, run a room's
// combat round and reset areas.
#pragma once

struct Event;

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
