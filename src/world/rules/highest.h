// The top-ten tables of the strongest players: one over all mortals
// ("TopTen"), one per class and one per race, kept in `highest_list`.
#pragma once

struct Char;

// Places the player in every table that concerns him, tells him of a rise,
// refreshes an entry that keeps its place, and makes missing tables.
void update_top_ten(Char& ch);
