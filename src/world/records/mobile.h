// Mobile prototypes, from which NPCs are made, and the shops of keepers.
#pragma once

#include <array>

#include "base/flags.h"
#include "base/list.h"
#include "base/shared_string.h"
#include "world/records/char.h"
#include "world/records/prog.h"
#include "world/tables/flags.h"

struct Area;

struct Shop {
    ListLink<Shop> link;         // the shop list
    std::array<int, 5> trade{};  // item types the keeper buys; 0 an empty slot
    int markup = 100;
    int markdown = 100;
    int open = 0;
    int close = 23;
};

struct Mobile {
    ListLink<Mobile> hash_link;               // its bucket of the vnum hash
    ListLink<Mobile> area_link;               // the area's prototypes, in vnum order
    List<Char, &Char::proto_link> instances;  // newest first

    Area* area = nullptr;
    int spec_fun = 0;
    Shop* shop = nullptr;
    MudProgList mudprogs;
    Flags<ProgType> progtypes;
    // Set once it has had a command program, and never cleared: a running
    // command program clears its type's bit for a while, and an instance that
    // enters a room meanwhile must still be counted by it.
    bool command_programs = false;
    SharedString name = "no name";
    SharedString short_descr = "(no short description)";
    SharedString long_descr = "(no long description)\n\r";
    SharedString description;
    int vnum = 0;
    int count = 0;  // instances now in the world
    int killed = 0;
    Sex sex = SEX_NEUTRAL;
    int level = 0;
    Flags<ActFlag> act{ACT_NPC};
    Flags<AffectFlag> affected_by;
    int align = 0;
    int race = 0;
    Flags<LimbFlag> parts;
    int class_index = 0;
    int repop = 1000;  // per mille
};

[[nodiscard]] Shop* new_shop();
void free_shop(Shop* shop);

[[nodiscard]] Mobile* new_mob_index();
// Also unlinks it from the vnum hash and its area.
void free_mob_index(Mobile* proto);
