// Objects: the prototypes (`Object`), the instances in the world (`Obj`) and
// the affects (`Affect`) that characters, objects and prototypes carry.
#pragma once

#include <array>
#include <cstdint>

#include "base/flags.h"
#include "base/list.h"
#include "base/shared_string.h"
#include "world/records/event.h"
#include "world/records/extra_descr.h"
#include "world/records/prog.h"
#include "world/records/ref.h"
#include "world/tables/flags.h"

struct Area;
struct Char;
struct Room;
struct Object;

// For the types permanent spell, delayed and continuous effect, racial and
// religious fatigue, `location` holds a skill number, not an apply location.
// Built with designated initializers; a field left out keeps its default.
struct Affect {
    ListLink<Affect> link{};
    int type = 0;  // skill number, -1 none
    int level = 0;
    int duration = 0;  // ticks left, -1 permanent
    int location = APPLY_NONE;
    int modifier = 0;  // a limbs mask at the body-part location
    Flags<AffectFlag> bits{};
    bool deleted = false;
};
using AffectList = List<Affect, &Affect::link>;

// An object in the world. Exactly one of `in_room`, `carried_by` and
// `in_obj` is set, or none while it is being made or extracted.
struct Obj {
    ListLink<Obj> link;             // obj_list, newest first
    ListLink<Obj> content_link;     // a room's floor, an inventory or a container
    ListLink<Obj> proto_link;       // the prototype's instances, newest first
    ListLink<Obj> programmed_link;  // its room's objects with programs that floors are searched for
    ListLink<Obj> purge_link;       // the records waiting for the purge
    // Rises with every entry into obj_list, as `Char::listed` does.
    std::uint64_t listed = 0;
    Referrers<Obj> referrers;

    List<Obj, &Obj::content_link> contains;
    Obj* in_obj = nullptr;
    Char* carried_by = nullptr;
    ExDescList extra_descr;
    AffectList affected;  // its own, besides its prototype's
    Object* obj_index = nullptr;
    Room* in_room = nullptr;
    MpVarList variables;
    EventList events;
    SharedString name;
    SharedString short_descr;
    SharedString long_descr;
    SharedString action_desc;
    ItemType item_type = ItemType{};
    Flags<ExtraFlag> extra_flags;
    Flags<WearFlag> wear_flags;
    WearLoc wear_loc = LOC_NONE;
    int weight = 0;
    int cost = 0;
    int level = 0;
    int required = 0;
    int condition = 0;
    std::array<int, 4> value{};
    int unique_key = 0;
    bool deleted = false;
    // What it gives now: light to the room it lights, armour to its wearer.
    int light_given = 0;
    int ac_given = 0;

    [[nodiscard]] bool worn() const { return wear_loc != LOC_NONE; }
};
using ObjContents = List<Obj, &Obj::content_link>;

// The prototype that object instances are made from.
struct Object {
    ListLink<Object> hash_link;             // its bucket of the vnum hash
    ListLink<Object> area_link;             // the area's prototypes, in vnum order
    List<Obj, &Obj::proto_link> instances;  // newest first

    Area* area = nullptr;
    ExDescList extra_descr;
    AffectList affected;  // given to every wearer of an instance
    MudProgList mudprogs;
    Flags<ProgType> progtypes;
    // Set once it has had a program that floors are searched for, and never
    // cleared: a running program clears its own type's bit for a while, and
    // an instance put down meanwhile must still be listed by its room.
    bool floor_programs = false;
    SharedString name = "no name";
    SharedString short_descr = "(no short description)";
    SharedString long_descr = "(no description)";
    SharedString action_desc;
    int vnum = 0;
    ItemType item_type = ITEM_TRASH;
    Flags<ExtraFlag> extra_flags;
    Flags<WearFlag> wear_flags;
    int count = 0;  // instances now in the world
    int weight = 0;
    int cost = 0;      // 0: computed when an instance is made
    int required = 0;  // skill the wearer needs, -1 none
    int material = 0;
    int condition = 1000;
    std::array<int, 4> value{};
    int level = 0;
    int repop = 1000;  // per mille
};

// The container that holds the object, however deep, or the object itself.
[[nodiscard]] inline Obj& outermost(Obj& obj) {
    Obj* outer = &obj;
    while (outer->in_obj) outer = outer->in_obj;
    return *outer;
}

// A container keeps its lid's bits in its second value.
[[nodiscard]] inline Flags<ContainerFlag> lid(const Obj& obj) {
    return Flags<ContainerFlag>::from_bits(static_cast<std::uint32_t>(obj.value[1]));
}
inline void set_lid(Obj& obj, ContainerFlag bit, bool on) {
    Flags<ContainerFlag> bits = lid(obj);
    bits.set(bit, on);
    obj.value[1] = static_cast<int>(bits.mask32());
}

// The program types for which a room's floor is searched: its acts, the
// commands, speech, arrivals and departures in it.
inline constexpr Flags<ProgType> floor_program_types{PROG_ACT,   PROG_COMMAND,   PROG_SPEECH,
                                                     PROG_GREET, PROG_ALL_GREET, PROG_LEAVE};

// Whether the object's prototype holds a program of the type.
[[nodiscard]] inline bool has_program(const Obj& obj, ProgType type) {
    return obj.obj_index && obj.obj_index->progtypes.has(type);
}

[[nodiscard]] Affect* new_affect();
void free_affect(Affect* affect);
void free_affect_list(AffectList& list);

[[nodiscard]] Object* new_obj_index();
// Also unlinks it from the vnum hash and its area.
void free_obj_index(Object* proto);

// A blank instance, on no list. The purge hands an extracted one to
// `free_obj`, which also takes it off `obj_list` and lowers its prototype's
// count when it was there.
[[nodiscard]] Obj* new_obj();
void free_obj(Obj* obj);
