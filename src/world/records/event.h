// A timed event: it belongs to one actor, names a row of the event table and
// fires at an absolute pulse. The queue itself lives in world/rules/events.h.
#pragma once

#include <array>
#include <cstdint>
#include <variant>

#include "base/flags.h"
#include "base/list.h"
#include "base/shared_string.h"
#include "world/records/ref.h"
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
    EventActor actor;
    int when = 0;              // the firing pulse; a delay while loading
    Flags<EvExtraFlag> flags;  // held as a difference from the type's defaults
    int type = -1;
    SharedString text;
    std::array<int, 4> data{};
    // What the callback needs beside its actor. A container that leaves the
    // world is forgotten here; a wait belongs to its event and goes with it.
    Ref<Obj> container;         // the container of a "pick lock" event
    MprogWait* wait = nullptr;  // the program waiting in a "mud prog wait" event

    [[nodiscard]] ActorKind actor_kind() const { return static_cast<ActorKind>(actor.index()); }
    template <typename T>
    [[nodiscard]] T* actor_as() const {
        auto* held = std::get_if<T*>(&actor);
        return held ? *held : nullptr;
    }
};

using EventList = List<Event, &Event::actor_link>;
