// A character's numbers as the game reads them: current attributes, combat
// values, limits, magic, experience per level, and the skill roll.
#pragma once

#include <array>

#include "world/tables/classes.h"

struct Char;

// a * ((b + 100) / 100) ^ c, cut toward zero and clamped to int: the growth
// curve of statistics, carrying limits, learning and costs.
// Wide arguments, so that a statistic at an end of an int may be offset freely.
[[nodiscard]] int compound_scale(long long a, long long b, long long c);
[[nodiscard]] int exp_curve_15(long long n);

[[nodiscard]] int get_curr_stat(const Char& ch, Attribute attribute);
[[nodiscard]] int get_curr_str(const Char& ch);
[[nodiscard]] int get_curr_int(const Char& ch);
[[nodiscard]] int get_curr_wis(const Char& ch);
[[nodiscard]] int get_curr_dex(const Char& ch);
[[nodiscard]] int get_curr_con(const Char& ch);

[[nodiscard]] int get_hitroll(const Char& ch);
[[nodiscard]] int get_damroll(const Char& ch);
[[nodiscard]] int get_speed(const Char& ch);
[[nodiscard]] int get_ac(const Char& ch);  // lower is better
[[nodiscard]] int get_magic_resistance(const Char& ch);
[[nodiscard]] int get_resilience(const Char& ch);
[[nodiscard]] int get_body_temperature(const Char& ch);
[[nodiscard]] int get_size(const Char& ch);
[[nodiscard]] int get_age(const Char& ch);
[[nodiscard]] int get_magic(const Char& ch, int sphere);
[[nodiscard]] int total_of_five(const std::array<int, 5>& values);

// The maxima without what affects and worn objects add.
[[nodiscard]] int get_perm_max_hit(const Char& ch);
[[nodiscard]] int get_perm_max_move(const Char& ch);
[[nodiscard]] int get_perm_max_mana(const Char& ch, int sphere);
// Minus what the character's affects and worn objects apply at a location.
[[nodiscard]] int affect_location_total(const Char& ch, int location);

[[nodiscard]] int can_carry_n(const Char& ch);
[[nodiscard]] int can_carry_w(const Char& ch);
// Clears what affects add, before they are applied again.
void reset_char_stats(Char& ch);

// The base class (0..4) in a multiclass state, -1 for none or an NPC.
[[nodiscard]] int get_first_class(const Char& ch);
[[nodiscard]] int get_second_class(const Char& ch);
[[nodiscard]] int get_aspire_class(const Char& ch);
[[nodiscard]] int count_adept_classes(const Char& ch);

[[nodiscard]] bool can_use_skill(const Char& ch, int sn);
[[nodiscard]] bool has_skill(const Char& ch, int sn);
// The one skill roll: the learned percent on success, 0 on failure; a player
// may learn a little from either. `percent` scales the chance (100 keeps it).
[[nodiscard]] int get_success(Char& ch, int sn, int percent);
// A player's learned percent in a skill; `otherwise` for a mobile or for no skill.
[[nodiscard]] int learned_percent(const Char& ch, int sn, int otherwise = 0);
// The mana a skill costs in one slot (five spheres, then generic), and in all.
[[nodiscard]] int skill_cost(const Char& ch, int sn, int slot);
[[nodiscard]] int skill_cost_total(const Char& ch, int sn);

// What a level costs a race (in whole points, kept once computed) and a
// character (in hundredths).
[[nodiscard]] int race_exp_base(int race);
[[nodiscard]] int exp_per_level(const Char& ch);

// Multiclass states of the five base classes.
inline constexpr int MULTI_NONE = 0;
inline constexpr int MULTI_ASPIRING = 1;
inline constexpr int MULTI_ADEPT = 2;
inline constexpr int MULTI_SECOND = 3;
inline constexpr int MULTI_FIRST = 4;
// The player state bit that lets granted skills be used unlearned.
inline constexpr int STATE_GRANTED_USE = 0x4;
// A player's hold on another: a heart rip marks it, and the state counts
// the rounds of a strangle or a rip in steps of STATE_HOLD_ROUND, so a state
// at least that large is a hold.
inline constexpr int STATE_HEART_RIP = 0x1000;
inline constexpr int STATE_HOLD_ROUND = 0x2000;
// Ends a hold: its rounds and a heart rip's mark go, the lower state bits stay.
inline void release_hold(int& state_flags) {
    state_flags = state_flags % STATE_HOLD_ROUND & ~STATE_HEART_RIP;
}
