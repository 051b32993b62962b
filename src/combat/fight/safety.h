// Who may attack whom, and the outlaw law for attacking players.
#pragma once

struct Char;

// True when the victim may not be attacked; tells the attacker why.
[[nodiscard]] bool is_safe(Char& ch, Char& victim);
// An attacking player becomes an outlaw where the law says so.
void check_killer(Char& ch, Char& victim);
// Vampires stand apart from the law and feed on blood.
[[nodiscard]] bool is_vampire(const Char& ch);
