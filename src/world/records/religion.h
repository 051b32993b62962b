// Religions: a god, the alignments it accepts, its rewards for sacrifices,
// its token and the skills it grants. Clans grant skills the same way.
#pragma once

#include "base/flags.h"
#include "base/list.h"
#include "base/shared_string.h"
#include "world/tables/flags.h"

struct RelSkill {
    ListLink<RelSkill> link;
    int name = -1;  // skill number
    int level = 5;  // the clan rank from which it is granted
};
using RelSkillList = List<RelSkill, &RelSkill::link>;

struct Religion {
    ListLink<Religion> link;  // the religion list
    SharedString name = "new religion";
    SharedString display;
    SharedString god = "GOD";
    int alignmin = 0;
    int alignmaxn = 0;
    Flags<SacrificeFlag> sacrifice;
    int token = 0;  // prototype vnum of the token, -1 none
    RelSkillList relskill;
};

// A new religion is appended to the religion list; freeing one unlinks it.
[[nodiscard]] Religion* new_religion();
void free_religion_data(Religion* religion);
[[nodiscard]] RelSkill* new_religion_skill();
void free_religion_skill(RelSkill* skill);
