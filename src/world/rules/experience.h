// Experience and levels: experience is kept as the distance to the next
// level, in hundredths; levels bring hit points, mana, movement and
// practices, and a second class is climbed again as sublevels.
#pragma once

struct Char;

inline constexpr int hero_level = 250;
inline constexpr int max_sublevel = 1000;

// Adds experience (negative amounts take it away), raising levels and
// sublevels as the distance to the next level runs out.
void gain_exp(Char& ch, int amount);
// The gains of a new level; `hide` keeps back its messages, announcements
// and counters (more levels follow at once).
void advance_level(Char& ch, bool hide);
// Takes one level away, with freshly rolled amounts.
void lose_level(Char& ch);

// The random gains of one level for a class and a race's percent bonus.
[[nodiscard]] int level_hit_gain(int constitution, int class_index, int bonus);
[[nodiscard]] int level_mana_gain(int intelligence, int wisdom, int sphere, int class_index, int bonus);

// The character completes the aspired base class and becomes the class that
// the two make together; only the five base classes combine.
void set_multiclass(Char& ch, int class_index);
