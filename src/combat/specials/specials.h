// The special functions of mobiles: what a row of their table says and how
// one is run. A mobile's `spec_fun` is its row number.
#pragma once

#include <string_view>

struct Char;

// The trigger flags of a row: run on a timer, run while fighting, hear
// speech, be given an object or gold, see someone enter.
inline constexpr int spec_timer = 1;
inline constexpr int spec_fight = 2;
inline constexpr int spec_speech = 8;
inline constexpr int spec_give_object = 16;
inline constexpr int spec_give_gold = 32;
inline constexpr int spec_entry = 64;
// Run at the mobile's death, and when a player attacks it.
inline constexpr int spec_death = 4;
inline constexpr int spec_attacked = 128;

// The flags of the row of that number, 0 for none.
[[nodiscard]] int spec_flags(int spec);
// Runs the mobile's special function; `actor` is who set it off, if anybody.
void run_spec_fun(Char& mob, Char* actor, int trigger, std::string_view argument);
// As `run_spec_fun`, for the occasions that ask whether the function dealt
// with them (speech, someone entering): true when it did.
bool call_spec_fun(int spec, Char& mob, Char* actor, int trigger, std::string_view argument);
// The act line the mob-lore look shows for the function, or none.
[[nodiscard]] const char* spec_look_line(int spec);
// The experience percent a row adds to a kill, 0 for none.
[[nodiscard]] int spec_exp_percent(int spec);
// A mercenary wears the best of what it carries.
void mob_swap_gear(Char& mob);
