// What one run of a mobile program works on: its roles and local
// variables, and what a waiting run leaves on its event.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "world/records/char.h"
#include "world/records/object.h"
#include "world/records/ref.h"

// The roles hold references, so that one whose record leaves the world
// while the run waits reads as absent.
struct MprogContext {
    std::vector<std::pair<std::string, std::string>> locals;
    Char* mob = nullptr;  // $i
    Ref<Char> actor;      // $n
    Ref<Obj> obj;         // $o
    Ref<Char> vo_char;    // $t
    Ref<Obj> vo_obj;      // $p
    Ref<Char> rndm;       // $r
};

// What a role letter of a function's first argument ($i, $n, $t, $r, $o, $p)
// stands for in a run; `known` is false for any other letter.
struct Role {
    bool known = false;
    Char* ch = nullptr;
    Obj* obj = nullptr;
};
[[nodiscard]] inline Role role_of(char letter, Char& mob, const MprogContext& ctx) {
    switch (letter) {
        case 'i': return {.known = true, .ch = &mob};
        case 'n': return {.known = true, .ch = ctx.actor.get()};
        case 't': return {.known = true, .ch = ctx.vo_char.get()};
        case 'r': return {.known = true, .ch = ctx.rndm.get()};
        case 'o': return {.known = true, .obj = ctx.obj.get()};
        case 'p': return {.known = true, .obj = ctx.vo_obj.get()};
        default: return {};
    }
}

// A condition frame: executing, an earlier branch taken, a while's pass count
// (0 for an if) and the index of the line that opened it.
struct CondFrame {
    bool executing = true;
    bool taken = false;
    int passes = 0;
    int line = 0;
};

struct MprogWait {
    std::string text;  // the run's own copy: edits after the wait do not reach it
    MprogContext context;
    std::vector<CondFrame> cond_stack;
    int line = 0;
};
