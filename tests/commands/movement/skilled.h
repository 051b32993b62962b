// Gives a player a skill: the class and level that first reach it, and a
// learned percentage.
#pragma once

#include <algorithm>

#include "world/records/char.h"
#include "world/rules/stats.h"
#include "world/tables/classes.h"
#include "world/tables/skills.h"

inline void learn(Char& ch, int sn, int percent = 100) {
    int best = 0;
    for (int c = 1; c < base_class_count; ++c)
        if (skill_table[sn].skill_level[c] < skill_table[sn].skill_level[best]) best = c;
    ch.class_index = best;
    ch.level = std::max(ch.level, skill_table[sn].skill_level[best]);
    ch.pcdata->skill[sn] = percent;
}
