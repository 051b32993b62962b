// Special functions: built-in behaviour a mobile has besides its programs,
// named by the row number in its `spec_fun`.
#pragma once

#include <string_view>

struct Char;

// The occasions a special function's row asks to be called on.
inline constexpr int SPEC_TIMER = 1;
inline constexpr int SPEC_FIGHT = 2;
inline constexpr int SPEC_SPEECH = 8;
inline constexpr int SPEC_GIVE_OBJECT = 16;
inline constexpr int SPEC_GIVE_GOLD = 32;
inline constexpr int SPEC_ENTRY = 64;

// Whether the row of the function carries the occasion.
[[nodiscard]] bool spec_has_trigger(int spec, int trigger);
// Calls the function; true when it dealt with the occasion.
bool call_spec_fun(int spec, Char& mob, Char* actor, int trigger, std::string_view argument);
// The act line the mob-lore look shows for the function, or none.
[[nodiscard]] const char* spec_look_line(int spec);
