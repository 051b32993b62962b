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
