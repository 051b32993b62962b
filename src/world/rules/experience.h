// Experience and levels.
#pragma once

struct Char;

// The gains of a new level; `hide` keeps its messages back.
void advance_level(Char& ch, bool hide);
