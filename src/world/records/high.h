// The top-ten tables: one over all mortals, one per class and per race.
#pragma once

#include <array>

#include "base/list.h"
#include "base/shared_string.h"

struct HighEnt {
    SharedString name;
    int level = 0;
    int sublevel = 0;
    int class_index = 0;
    int race = 0;
};

inline constexpr int high_places = 10;

struct High {
    ListLink<High> link;                          // highest_list, in file order
    SharedString type;                            // "TopTen", a class name or a race name
    std::array<HighEnt*, high_places> highent{};  // best first; none after the last
};

[[nodiscard]] HighEnt* new_high_entry();
void free_high_entry(HighEnt* entry);
[[nodiscard]] High* new_high();
// Tables live as long as the server; only clearing the world frees them.
void free_high(High* high);
