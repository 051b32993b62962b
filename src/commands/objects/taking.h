// Taking, dropping, putting and giving.
#pragma once

#include <string_view>

// Declared only, since the prototypes take it by reference and need no definition.
struct Char;

void do_get(Char& ch, std::string_view argument);
void do_drop(Char& ch, std::string_view argument);
void do_give(Char& ch, std::string_view argument);
void do_put(Char& ch, std::string_view argument);
