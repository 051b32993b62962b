// The programs that mobiles, objects and rooms run, and their variables.
#pragma once

#include "base/flags.h"
#include "base/list.h"
#include "base/shared_string.h"
#include "world/tables/flags.h"

struct Area;

struct MudProg {
    ListLink<MudProg> link;
    ProgType type = PROG_GLOBAL;
    SharedString args = "0";
    SharedString comlist;
};
using MudProgList = List<MudProg, &MudProg::link>;

// A program shared by every record that the `allowed` kinds permit.
struct GProg {
    ListLink<GProg> link;  // its bucket of the global program hash
    Area* area = nullptr;
    int vnum = 0;
    Flags<MorFlag> allowed;
    ProgType type = PROG_GLOBAL;
    SharedString args = "0";
    SharedString comlist;
};

// A persistent program variable of a character, an object or a room.
struct MpVar {
    ListLink<MpVar> link;
    SharedString name;
    SharedString value;
};
using MpVarList = List<MpVar, &MpVar::link>;

[[nodiscard]] MudProg* new_mprog();
void free_mprog(MudProg* prog);
// Frees every program of a list.
void free_mprog_list(MudProgList& progs);
[[nodiscard]] GProg* new_mprog_global();
void free_mprog_global(GProg* prog);
[[nodiscard]] MpVar* new_mpvar();
void free_mpvar(MpVar* var);
void free_mpvar_list(MpVarList& vars);
