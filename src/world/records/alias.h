// A player's alias: a typed word and the commands it expands to.
#pragma once

#include "base/list.h"
#include "base/shared_string.h"

struct Alias {
    ListLink<Alias> link;  // the player's aliases, newest first
    SharedString name;
    SharedString command;
    int type = 0;  // 0 replaces the line, 1 several commands, 2 with argument codes
};

[[nodiscard]] Alias* new_alias();
void free_alias(Alias* alias);
