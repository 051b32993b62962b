// A timed event: it belongs to one actor, names a row of the event table and
// fires at an absolute pulse. The queue itself lives in world/rules/events.h.
#pragma once

#include <array>
#include <cstdint>
#include <variant>

#include "base/flags.h"
#include "base/list.h"
#include "base/shared_string.h"
#include "world/tables/flags.h"

struct Char;
struct Obj;
struct Room;
struct Area;
struct Plane;
struct MprogWait;
struct Event;

enum class ActorKind : std::uint8_t { world = 0, character = 1, object = 2, room = 3, area = 4, plane = 5 };

// Who holds an event: none (the world), or one record of the five kinds.
using EventActor = std::variant<std::monostate, Char*, Obj*, Room*, Area*, Plane*>;
// The record an event carries for its callback: a picked container or a program's wait.
// Set it through `set_event_extra`, which lets the queue forget a container that leaves the world.
using EventExtra = std::variant<std::monostate, Obj*, MprogWait*>;

using EventCallback = void (*)(Event& event);

struct EventType {
    const char* name = "";
    int* type_cell = nullptr;  // receives the row's index at boot
    EventCallback callback = nullptr;
    Flags<EvExtraFlag> flags;  // the type's default flags
};

struct Event {
    ListLink<Event> actor_link;  // the actor's list, newest first
    ListLink<Event> wheel_link;  // the list of events due at the same pulse
    ListLink<Event> extra_link;  // the events that hold an object in `extra`
    EventActor actor;
    int when = 0;              // the firing pulse; a delay while loading
    Flags<EvExtraFlag> flags;  // held as a difference from the type's defaults
    int type = -1;
    SharedString text;
    std::array<int, 4> data{};
    EventExtra extra;

    [[nodiscard]] ActorKind actor_kind() const { return static_cast<ActorKind>(actor.index()); }
    template <typename T>
    [[nodiscard]] T* actor_as() const {
        auto* held = std::get_if<T*>(&actor);
        return held ? *held : nullptr;
    }
    template <typename T>
    [[nodiscard]] T* extra_as() const {
        auto* held = std::get_if<T*>(&extra);
        return held ? *held : nullptr;
    }
};

using EventList = List<Event, &Event::actor_link>;
