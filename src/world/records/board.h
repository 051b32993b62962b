// The note boards and the notes posted on them.
#pragma once

#include <ctime>

#include "base/list.h"
#include "base/shared_string.h"

struct Note {
    ListLink<Note> link;  // the board's notes, oldest first
    SharedString sender;
    SharedString date;  // empty while being written
    SharedString to;
    SharedString subject;
    SharedString text;
    std::time_t stamp = 0;   // 0 while being written
    std::time_t expire = 0;  // 0 not set yet
};

struct Board {
    const char* name = "";
    const char* long_name = "";
    int read_level = 0;
    int write_level = 0;
    const char* force_to = "";
    const char* forbid_to = "";
    int purge_days = 0;
    bool changed = false;
    List<Note, &Note::link> notes;
};

[[nodiscard]] Note* new_note();
void free_note(Note* note);
