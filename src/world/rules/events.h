// The event queue: everything timed in the world (picking a lock, falling,
// decay, wandering, program waits, resets) is an event that one actor holds
// and that fires at an absolute pulse of `SysInfo::pulse`.
//
// Every pending event is on its actor's list and in the time wheel. Once a
// pulse `event_update` fires what is due; the callback gets an event that is
// already off both lists and freed after it returns.
#pragma once

#include <string>
#include <string_view>

#include "world/records/event.h"

class TextBuffer;

// The event types. Code names a type only through these numbers, which
// `assign_event_types` fills from the rows of `event_table` at boot.
extern int evt_pick_lock, evt_pick_trap, evt_mercenary, evt_gate_demon, evt_raised_undead, evt_swan_song,
    evt_char_fall, evt_char_sink, evt_char_drown, evt_char_suffocate, evt_web_struggle, evt_stand_up,
    evt_regeneration, evt_plant_grow, evt_plant_die, evt_explode, evt_obj_decay, evt_imp_grab, evt_obj_fall,
    evt_special_function, evt_class_action, evt_hunt_fleer, evt_scavenge, evt_wander,
    evt_remove_cone_of_silence, evt_room_violence, evt_mud_program, evt_prog_wait, evt_area_reset;

inline constexpr int event_type_count = 29;
// The rows, and an end row with an empty name; defined beside the callbacks.
extern const EventType event_table[event_type_count + 1];

void assign_event_types();
[[nodiscard]] std::string_view event_type_name(int type);
// What decides behaviour: the instance's flags toggle the type's defaults.
[[nodiscard]] Flags<EvExtraFlag> effective_flags(const Event& event);

extern EventList world_events;
extern int top_event;  // records ever made

[[nodiscard]] Event* new_event();
void free_event(Event* event);

// Schedules an event `delay` pulses from now. A type that is not stackable
// has one event per actor: adding it again moves that event, which keeps its
// data. The wrappers for characters and objects do nothing for an extracted
// record and give none; the caller fills data, text and extra afterwards.
Event* add_event(EventList& list, EventActor actor, int type, int delay);
Event* add_event_char(Char& ch, int type, int delay);
Event* add_event_obj(Obj& obj, int type, int delay);
Event* add_event_room(Room& room, int type, int delay);
Event* add_event_area(Area& area, int type, int delay);
Event* add_event_plane(Plane& plane, int type, int delay);
Event* add_event_world(int type, int delay);
// A copy of the event on the same actor; callbacks repeat themselves with it.
Event* duplicate_event(const Event& event, int delay);

void strip_events(EventList& list, int type);
// Pulses until the first event of the type fires, -1 for none.
[[nodiscard]] int get_event_time(const EventList& list, int type);

// An object's decay and imp timers: one event each, moved when set again.
void set_timer(Obj& obj, int pulses);
void set_timer_ticks(Obj& obj, int ticks);
void set_imp_timer(Obj& obj);

void insert_global_event(Event& event);
void remove_global_event(Event& event);
void remove_actor_event(EventList& list, Event& event);

// Fires every event due at the current pulse or before.
void event_update();

// Events read from a file wait with a relative `when` until these start them;
// an object's periodic programs start with them.
void activate_char_events(Char& ch);
void activate_obj_events(Obj& obj);

// Takes every event of the list off the wheel and frees it: the actor
// leaves the world (the record floor calls it through world/upcalls.h).
void strip_all_events(EventList& list);
// The events that end with their character's death.
void strip_death_events(EventList& list);

// Whether a player's or object's event goes to its file, and the `When` written.
[[nodiscard]] bool event_is_saved(const Event& event);
[[nodiscard]] int event_saved_when(const Event& event);

// The type name in 20 columns and the time left, as the queue's log lines show it.
[[nodiscard]] std::string event_time_string(const Event& event);
void show_events(TextBuffer& buffer, const EventList& list);

// Forgets every pending event and the pulses fired; for a fresh world.
void reset_event_queue();
