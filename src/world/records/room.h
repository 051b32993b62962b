// Rooms, the exits between them and the reset commands that fill them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <unordered_set>

#include "base/flags.h"
#include "base/list.h"
#include "base/shared_string.h"
#include "world/records/char.h"
#include "world/records/event.h"
#include "world/records/extra_descr.h"
#include "world/records/object.h"
#include "world/records/prog.h"
#include "world/tables/directions.h"
#include "world/tables/flags.h"

struct Area;
struct Room;

// An exit. `to_room` changes only through `set_exit_destination`, which
// keeps the destination's list of entrances.
struct Exit {
    ListLink<Exit> link;           // exit_list
    ListLink<Exit> entrance_link;  // the entrances of its destination
    Room* to_room = nullptr;
    int to_vnum = 0;
    Flags<ExitFlag> exit_info;  // what it is now
    int key = -1;
    SharedString keyword;
    SharedString description;
    Flags<ExitFlag> flags;  // what it is after a reset
    Room* from_room = nullptr;
};

struct Reset {
    ListLink<Reset> link;  // the room's resets, in file order
    char command = 'X';
    int first_arg = 0;
    int second_arg = 0;
};

// A room's count of the aggressive and racist mobiles among its people. The
// counts above nothing are also filed together, so that the aggression pass,
// which asks about every player's room each pulse, can leave unread the rooms
// of the many who stand among none. It reads and changes as an int.
class HostileCount {
  public:
    HostileCount() = default;
    HostileCount(const HostileCount&) = delete;
    HostileCount& operator=(const HostileCount&) = delete;
    ~HostileCount() { set(0); }

    HostileCount& operator+=(int n) { return set(count_ + n); }
    HostileCount& operator-=(int n) { return set(count_ - n); }
    operator int() const { return count_; }  // NOLINT: reads as the count

    // Whether the count is above nothing, as a read of it would say, from the
    // file: a small table of how many filed counts share each slot of their
    // address answers nearly every count that is not filed at once.
    [[nodiscard]] bool above_nothing() const { return sharing[slot(this)] != 0 && filed().contains(this); }
    // How many counts stand above nothing.
    [[nodiscard]] static std::size_t filed_count() { return filed().size(); }

  private:
    static constexpr int slot_bits = 8;
    static inline constinit std::array<std::uint32_t, std::size_t{1} << slot_bits> sharing{};

    static std::size_t slot(const HostileCount* count) {
        const auto address = reinterpret_cast<std::uintptr_t>(count) >> 6;
        return static_cast<std::size_t>((address * 0x9E3779B97F4A7C15ULL) >> (64 - slot_bits));
    }
    HostileCount& set(int count) {
        if (count > 0 && count_ <= 0) {
            filed().insert(this);
            ++sharing[slot(this)];
        }
        if (count <= 0 && count_ > 0) {
            filed().erase(this);
            --sharing[slot(this)];
        }
        count_ = count;
        return *this;
    }
    // Never destroyed, so that a room freed as the program ends finds it.
    static std::unordered_set<const HostileCount*>& filed() {
        static auto* counts = new std::unordered_set<const HostileCount*>;
        return *counts;
    }

    int count_ = 0;
};

// Its first line holds what a command asks of the room before its handler
// runs (the programs there) and what the record of the last command and most
// rules read next; the people and the contents share the second line, the
// area, the exits and the name the third.
struct alignas(64) Room {
    Flags<ProgType> progtypes;
    // Of the people, the mobiles whose prototype has had command programs,
    // and the aggressive and racist mobiles: a room with none answers no
    // command from its people and picks no fight with a plain visitor, and
    // is not walked for it. Kept by char_to_room and char_from_room; a
    // mobile that loses its flag still counts until it leaves.
    int command_mobiles = 0;
    HostileCount hostile_mobiles;
    // The contents whose prototype has floor programs, in their order.
    List<Obj, &Obj::programmed_link> programmed;
    Flags<RoomFlag> flags;
    int vnum = 0;
    Sector sector = SECT_INSIDE;

    List<Char, &Char::room_link> people;  // newest first
    ObjContents contents;                 // newest first

    Area* area = nullptr;
    std::array<Exit*, direction_count> exits{};
    SharedString name;

    SharedString description;
    int light = 0;
    ListLink<Room> hash_link;                    // its bucket of the vnum hash
    ListLink<Room> area_link;                    // the area's rooms, in vnum order
    List<Char, &Char::fight_link> fighters;      // this round's, highest initiative first
    List<Exit, &Exit::entrance_link> entrances;  // exits leading here
    ExDescList extra_descr;
    MudProgList mudprogs;
    MpVarList variables;
    EventList events;
    List<Reset, &Reset::link> resets;  // the last is the append point
    // The mobiles among the people, in the people's order (newest first), so
    // that what only a mobile does in a crowded room costs a step a mobile,
    // not a step a person.
    List<Char, &Char::mobile_link> mobiles;
};

[[nodiscard]] Reset* new_reset();
void free_reset(Reset* reset);

// A new exit is at the head of exit_list.
[[nodiscard]] Exit* new_exit();
// Unlinks it from exit_list, from its destination and from the room that holds it.
void free_exit(Exit* exit);
// Points an exit at a room (or none).
void set_exit_destination(Exit& exit, Room* room);

[[nodiscard]] Room* new_room_index();
// Frees its exits and every exit leading into it, and unlinks it from the
// vnum hash and its area. Nobody may stand in it and nothing may lie there.
void free_room_index(Room* room);
