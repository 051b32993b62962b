// The pager: a long text is shown a screen at a time, and every line the
// player types answers the pager until the text is done or left.
#pragma once

#include <string_view>

struct Descriptor;

// Takes the text over and shows its first page.
void start_pager(Descriptor& d, std::string_view text);
// One answer to the pager: continue, back, refresh, up or down a number of lines, help, or leave.
void show_string(Descriptor& d, std::string_view input);
// The share of the text already shown, in percent.
[[nodiscard]] int pager_percent(const Descriptor& d);
