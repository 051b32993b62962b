// The callbacks of the events that characters hold: picking locks and their
// traps, the end of hired and summoned company, falling, sinking, drowning,
// suffocating, webs, standing up and regeneration.
#pragma once

struct Event;

void ecb_pick_lock(Event& event);
void ecb_pick_trap(Event& event);
void ecb_mercenary(Event& event);
void ecb_gate_demon(Event& event);
void ecb_raised_undead(Event& event);
void ecb_swan_song(Event& event);
void ecb_char_fall(Event& event);
void ecb_char_sink(Event& event);
void ecb_char_drown(Event& event);
void ecb_char_suffocate(Event& event);
void ecb_web_struggle(Event& event);
void ecb_stand_up(Event& event);
void ecb_regeneration(Event& event);
