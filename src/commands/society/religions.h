// Religions: their gods, tokens and the areas their orders hold, prayer and
// the skills a god grants.
#pragma once

#include <string_view>

struct Char;
struct Religion;

// The first religion whose name matches; none for an empty name.
[[nodiscard]] Religion* religion_lookup(std::string_view name);
[[nodiscard]] bool has_religion(const Char& ch);

void do_holypower(Char& ch, std::string_view argument);
void do_religion(Char& ch, std::string_view argument);
void do_pray(Char& ch, std::string_view argument);
