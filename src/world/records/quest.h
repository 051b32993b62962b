// A player's quest: points to spend, the clock, and the running task.
#pragma once

#include <variant>

#include "world/records/ref.h"

struct Obj;
struct Mobile;

// The goal of a limb, corpse or material quest.
struct QuestGoal {
    int value = 0;    // limb bits, a race or a material
    int minimum = 0;  // a level, or a weight in kg
};

// What a running quest is after: an object to fetch, the prototype whose
// instance must die, or a goal.
using QuestTarget = std::variant<std::monostate, Ref<Obj>, Mobile*, QuestGoal>;

struct Quest {
    int score = 0;
    int time = 15;       // minutes left, or to wait before the next one
    int reward = 0;      // not saved
    int type = 0;        // 0 none, 1 object, 2 mobile, 3 limb, 4 corpse, 5 material, -1 mobile killed
    QuestTarget target;  // not saved
};

[[nodiscard]] Quest* new_quest();
void free_quest(Quest* quest);
