/*
 * Moves timed events through their life: `add_event` puts a record on its actor's list and in the
 * wheel, `event_update` takes it off both, runs the type's callback and frees it, and the strip
 * functions drop it unfired. Events read from a file sit on the actor's list alone, marked
 * EVX_LOADING, until `activate` makes their relative `when` absolute. An event must be out of the
 * wheel before its `when` changes and off both lists before it is freed.
 */
#include "world/rules/events.h"

#include "base/arith.h"
#include "base/log.h"
#include "base/pool.h"
#include "base/random.h"
#include "base/text.h"
#include "base/text_buffer.h"
#include "world/records/area.h"
#include "world/records/char.h"
#include "world/records/object.h"
#include "world/records/plane.h"
#include "world/records/room.h"
#include "world/records/sysinfo.h"
#include "world/rules/event_wheel.h"
#include "world/tables/flag_lookup.h"
#include "world/upcalls.h"

// -1 is a type that `row` rejects, so until `assign_event_types` has run an event made with one of
// these has no name, no default flags and no callback.
int evt_pick_lock = -1, evt_pick_trap = -1, evt_mercenary = -1, evt_gate_demon = -1, evt_raised_undead = -1,
    evt_swan_song = -1, evt_char_fall = -1, evt_char_sink = -1, evt_char_drown = -1, evt_char_suffocate = -1,
    evt_web_struggle = -1, evt_stand_up = -1, evt_regeneration = -1, evt_plant_grow = -1, evt_plant_die = -1,
    evt_explode = -1, evt_obj_decay = -1, evt_imp_grab = -1, evt_obj_fall = -1, evt_special_function = -1,
    evt_class_action = -1, evt_hunt_fleer = -1, evt_scavenge = -1, evt_wander = -1,
    evt_remove_cone_of_silence = -1, evt_room_violence = -1, evt_mud_program = -1, evt_prog_wait = -1,
    evt_area_reset = -1;

EventList world_events;
int top_event = 0;

namespace {

Pool<Event> event_pool;
EventWheel wheel;

int now() { return sysinfo.pulse; }

// Null for a negative type and for the end row, whose index equals `event_type_count`; callers
// treat null as a type without flags or callback.
const EventType* row(int type) { return type >= 0 && type < event_type_count ? &event_table[type] : nullptr; }

bool stackable(int type) {
    const EventType* found = row(type);
    return found && found->flags.has(EVX_STACKABLE);
}

// First in list order, not in time: `add_event` pushes to the front, so of several stackable
// events the one added last is found.
Event* first_of(const EventList& list, int type) {
    for (Event& event : list)
        if (event.type == type) return &event;
    return nullptr;
}

// One overload per actor kind: `std::visit` does not compile if the variant gains a kind that has
// no list here.
EventList* list_of(const EventActor& actor) {
    struct {
        EventList* operator()(std::monostate) const { return &world_events; }
        EventList* operator()(Char* ch) const { return &ch->events; }
        EventList* operator()(Obj* obj) const { return &obj->events; }
        EventList* operator()(Room* room) const { return &room->events; }
        EventList* operator()(Area* area) const { return &area->events; }
        EventList* operator()(Plane* plane) const { return &plane->events; }
    } visit;
    return std::visit(visit, actor);
}

// A wait record belongs to its event: once the event is gone nothing resumes it.
void free_stripped(Event* event) {
    if (event->wait) free_mprog_wait(*event->wait);
    free_event(event);
}

// Unlinks without freeing, so the record can be scheduled again. An event still loading is not in
// the wheel; `wheel.remove` then just returns false.
void take_off(EventList& list, Event& event) {
    wheel.remove(event);
    list.remove(event);
}

}  // namespace

void assign_event_types() {
    // The row's index becomes the type number, so `event_table[type]` leads back to the row. A row
    // with a null `type_cell` is skipped.
    for (int type = 0; type < event_type_count; ++type)
        if (event_table[type].type_cell) *event_table[type].type_cell = type;
}

std::string_view event_type_name(int type) {
    const EventType* found = row(type);
    return found ? found->name : "(none)";
}

// XOR lets an instance switch a default off as well as on: type bits 0110 with instance bits 0010
// give 0100. EVX_LOADING is the exception, tested on `event.flags` directly because it marks the
// state of one record.
Flags<EvExtraFlag> effective_flags(const Event& event) {
    const EventType* found = row(event.type);
    return Flags<EvExtraFlag>::from_bits(event.flags.bits() ^ (found ? found->flags.bits() : 0));
}

Event* new_event() {
    // Equal counts mean that no released record is left to reuse, so the next one is new. The test
    // has to come before `make`, which changes the counts.
    if (event_pool.in_use() == event_pool.fresh()) ++top_event;
    return event_pool.make();
}

// Gives back the record and nothing else: the caller has unlinked it already, and `free_stripped`
// deals with a wait record first.
void free_event(Event* event) { event_pool.release(event); }

Event* add_event(EventList& list, EventActor actor, int type, int delay) {
    Event* event = stackable(type) ? nullptr : first_of(list, type);
    if (event) {
        // This must come before `when` is overwritten below, because the wheel looks up the slot
        // by the old value.
        take_off(list, *event);
        // The new `when` is absolute; with the flag left on, `activate` would add the current
        // pulse to it a second time.
        event->flags.clear(EVX_LOADING);
    } else {
        event = new_event();
    }
    event->type = type;
    // A delay of 0 means this pulse, or the next one if this pulse has already fired, as it has
    // while callbacks run.
    event->when = add_sat(now(), delay);
    event->actor = actor;
    list.push_front(*event);
    insert_global_event(*event);
    return event;
}

Event* add_event_char(Char& ch, int type, int delay) {
    return ch.deleted ? nullptr : add_event(ch.events, &ch, type, delay);
}
Event* add_event_obj(Obj& obj, int type, int delay) {
    return obj.deleted ? nullptr : add_event(obj.events, &obj, type, delay);
}
Event* add_event_room(Room& room, int type, int delay) { return add_event(room.events, &room, type, delay); }
Event* add_event_area(Area& area, int type, int delay) { return add_event(area.events, &area, type, delay); }
Event* add_event_plane(Plane& plane, int type, int delay) {
    return add_event(plane.events, &plane, type, delay);
}
Event* add_event_world(int type, int delay) { return add_event(world_events, std::monostate{}, type, delay); }

Event* duplicate_event(const Event& event, int delay) {
    // Callbacks may copy the event they are handed: it is off its list by then, so `add_event`
    // cannot pick it as the record to move.
    if (event.actor_kind() == ActorKind::world) {
        bug("duplicate_event: wrong actor type.");
        return nullptr;
    }
    // A stackable copy is always a new record; another would move a pending twin.
    Event* copy = add_event(*list_of(event.actor), event.actor, event.type, delay);
    copy->data = event.data;
    copy->text = event.text;
    // A program's wait is resumed once: the copy does not share it.
    copy->container = event.container.get();
    return copy;
}

void strip_events(EventList& list, int type) {
    for (Event& event : list) {
        if (event.type != type) continue;
        take_off(list, event);
        free_stripped(&event);
    }
}

int get_event_time(const EventList& list, int type) {
    const Event* event = first_of(list, type);
    return event ? event->when - now() : -1;
}

namespace {

// An object's one event of the type, moved (or made) to fire `pulses` from now.
void retime(Obj& obj, int type, int pulses) {
    Event* event = first_of(obj.events, type);
    if (event) {
        // Only the wheel link is undone; the event keeps its place on the object's list. As in
        // `add_event`, this precedes the change of `when`.
        wheel.remove(*event);
        event->flags.clear(EVX_LOADING);
    } else {
        event = new_event();
        event->type = type;
        event->actor = &obj;
        obj.events.push_front(*event);
    }
    event->when = add_sat(now(), pulses);
    insert_global_event(*event);
}

}  // namespace

void set_timer(Obj& obj, int pulses) {
    // A zero or negative count is logged and replaced by 4 pulses, one second, so the object still
    // decays.
    if (pulses <= 0) {
        bug("set_timer called with pulses=%d; [%5d] %s", pulses, obj.obj_index ? obj.obj_index->vnum : 0,
            obj.short_descr);
        pulses = 4;
    }
    if (!obj.deleted) retime(obj, evt_obj_decay, pulses);
}

// A tick is 120 pulses, or 30 seconds, so 10 ticks come to about 1200 pulses before the random
// spread.
void set_timer_ticks(Obj& obj, int ticks) { set_timer(obj, number_fuzzy_percent(mul_sat(ticks, 120), 5)); }

void set_imp_timer(Obj& obj) {
    // Between 5 minutes and 6 minutes 40 seconds, at 4 pulses a second.
    if (!obj.deleted) retime(obj, evt_imp_grab, number_range(1200, 1600));
}

void insert_global_event(Event& event) {
    // Needed when the clock was set back: with 5000 as the last pulse fired and the clock now at
    // 100, an event for pulse 110 would otherwise be pushed to 5001.
    wheel.follow_clock(now());
    // An event for pulse 480 arriving at pulse 500 is logged and moved to 501; one due exactly now
    // passes unchanged.
    if (event.when < now()) {
        log_string("Adding event after time: %s\n", event_time_string(event));
        event.when = add_sat(now(), 1);
    }
    wheel.insert(event);
}

// Leaves the event on its actor's list; `remove_actor_event` does the other half.
void remove_global_event(Event& event) {
    if (!wheel.remove(event)) log_string("Event not on global list: %s", event_time_string(event));
}

void remove_actor_event(EventList& list, Event& event) { list.remove(event); }

void event_update() {
    wheel.follow_clock(now());
    wheel.fire_due(now(), [](Event& event) {
        // The wheel has let go of the event already. Taking it off the actor's list before the
        // callback lets the callback add the same type again, or strip the actor's events, without
        // touching the record freed below.
        list_of(event.actor)->remove(event);
        const EventType* type = row(event.type);
        if (type && type->callback) type->callback(event);
        free_event(&event);
    });
}

namespace {

void activate(EventList& list, EventActor actor) {
    for (Event& event : list) {
        // Events already running are skipped, so a second call does not delay them. A loaded event
        // with `when` 40, started at pulse 1000, fires at 1040.
        if (!event.flags.has(EVX_LOADING)) continue;
        event.actor = actor;
        event.when = add_sat(now(), event.when);
        insert_global_event(event);
        event.flags.clear(EVX_LOADING);
    }
}

}  // namespace

void activate_obj_events(Obj& obj) {
    // Loaded events are running before `start_obj_events` is called; the contents follow, to any
    // depth.
    activate(obj.events, &obj);
    start_obj_events(obj);
    for (Obj& inside : obj.contains) activate_obj_events(inside);
}

void activate_char_events(Char& ch) {
    activate(ch.events, &ch);
    for (Obj& obj : ch.carrying) activate_obj_events(obj);
}

void strip_all_events(EventList& list) {
    while (Event* event = list.front()) {
        take_off(list, *event);
        free_stripped(event);
    }
}

void strip_death_events(EventList& list) {
    for (Event& event : list) {
        // The effective flags decide, so an instance that carries the flag of a type that also has
        // it survives the death.
        if (!effective_flags(event).has(EVX_DEATH_REMOVE)) continue;
        take_off(list, event);
        free_stripped(&event);
    }
}

bool event_is_saved(const Event& event) {
    if (event.type < 0) return false;
    if (effective_flags(event).any({EVX_TEMP, EVX_NO_QUIT})) return false;
    // A loading event counts as pending whatever its `when`, which is relative and cannot be
    // compared with the clock.
    return event.flags.has(EVX_LOADING) || event.when >= now();
}

int event_saved_when(const Event& event) {
    // The inverse of `activate`: at pulse 1000 an event due at 1040 is written as 40, and one not
    // yet started keeps the number it was read with.
    return event.flags.has(EVX_LOADING) ? event.when : event.when - now();
}

std::string event_time_string(const Event& event) {
    const int left = event.when - now();
    // Minutes and seconds at 4 pulses a second: 1000 pulses show as 4:10.
    return format("%-20.20s %3d:%02d", event_type_name(event.type), left / 240, left / 4 % 60);
}

void show_events(TextBuffer& buffer, const EventList& list) {
    if (list.empty()) return buffer.add("&gNo events here.&n\n\r");
    for (const Event& event : list) {
        const int seconds = (event.when - now()) / 4;
        buffer.printf("&w{ &gEvent Type: &b[&c%s&b]&n\n\r", event_type_name(event.type));
        buffer.printf("  &gTime:       &b[&c%3d&b:&c%02d&b]&n\n\r", seconds / 60, seconds % 60);
        buffer.printf("  &gFlags:      &b[&c%s&b]&n\n\r",
                      flag_string(evextra_flags, effective_flags(event).mask32()));
        buffer.printf("  &gData:       &b[&c%d, %d, %d, %d&b]&n\n\r", event.data[0], event.data[1],
                      event.data[2], event.data[3]);
        if (!event.text.empty())
            buffer.printf("  &gText:\n\r    &w%s&n&w }&n\n\r", event.text);
        else
            buffer.add("&w}&n\n\r");
    }
}

void reset_event_queue() {
    // With the wheel emptied first, the strip below has only list links left to undo. It frees the
    // world's own events; those of other actors stay on their lists, out of the wheel.
    wheel.clear();
    strip_all_events(world_events);
}
