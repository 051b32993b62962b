// The special functions of mobiles: what a row of their table says and how
// one is run.
#pragma once

#include <string_view>

struct Char;

// The trigger flags of a row: run on a timer, run while fighting.
inline constexpr int spec_timer = 1;
inline constexpr int spec_fight = 2;
// Run at the mobile's death, and when a player attacks it.
inline constexpr int spec_death = 4;
inline constexpr int spec_attacked = 128;

// The flags of the row of that number, 0 for none.
[[nodiscard]] int spec_flags(int spec);
// Runs the mobile's special function; `actor` is who set it off, if anybody.
void run_spec_fun(Char& mob, Char* actor, int trigger, std::string_view argument);
// As run_spec_fun, for the triggers whose answer counts: true when the
// function took the matter over (the body at a death, refusing an attack).
[[nodiscard]] bool ask_spec_fun(Char& mob, Char* actor, int trigger);
// The experience percent a row adds to a kill, 0 for none.
[[nodiscard]] int spec_exp_percent(int spec);
// A mercenary wears the best of what it carries.
void mob_swap_gear(Char& mob);
