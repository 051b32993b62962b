// The special functions of mobiles: what a row of their table says and how
// one is run.
#pragma once

#include <string_view>

struct Char;

// The trigger flags of a row: run on a timer, run while fighting.
inline constexpr int spec_timer = 1;
inline constexpr int spec_fight = 2;

// The flags of the row of that number, 0 for none.
[[nodiscard]] int spec_flags(int spec);
// Runs the mobile's special function; `actor` is who set it off, if anybody.
void run_spec_fun(Char& mob, Char* actor, int trigger, std::string_view argument);
