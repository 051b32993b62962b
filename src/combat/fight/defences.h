// Defences in a fight.
#pragma once

#include <string_view>

struct Char;

// Each is asked in turn while a blow lands; true when the victim avoids it.
[[nodiscard]] bool check_drunk_stumble(Char& ch, Char& victim);
[[nodiscard]] bool check_parry(Char& ch, Char& victim);
[[nodiscard]] bool check_dodge(Char& ch, Char& victim);
[[nodiscard]] bool check_shield_block(Char& ch, Char& victim);
[[nodiscard]] bool check_blink(Char& ch, Char& victim);
// The victim's familiar spoils the blow or takes it.
[[nodiscard]] bool check_familiar(Char& ch, Char& victim, int dam);
