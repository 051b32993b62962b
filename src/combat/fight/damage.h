// Damage.
#pragma once

#include <string_view>

struct Char;

void do_flee(Char& ch, std::string_view argument);

// One round of attacks on the victim, starting or going on with the fight;
// `dt` is an attack type, -1 for the ordinary attack.
void multi_hit(Char& ch, Char& victim, int dt);
