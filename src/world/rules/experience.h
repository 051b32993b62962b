// Experience and levels.
#pragma once

struct Char;

// The gains of a new level; `hide` keeps its messages back.
void advance_level(Char& ch, bool hide);
// Experience in hundredths, for players below level 250: a gain counts down
// the experience to the next level, a loss raises it.
void gain_exp(Char& ch, int amount);
// Takes one level away from a player, with its messages.
void lose_level(Char& ch);
