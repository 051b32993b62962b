// A help entry: keywords, the lowest trust that may read it, and its text.
#pragma once

#include "base/list.h"
#include "base/shared_string.h"

struct Area;

struct Help {
    ListLink<Help> link;  // the help list, in file order
    int level = 0;
    SharedString name;  // keywords
    SharedString text;
    Area* area = nullptr;  // whose file holds it
};

// A new help is appended to the help list; freeing one unlinks it.
[[nodiscard]] Help* new_help();
void free_help(Help* help);
