// The mob commands that set one field of a character or of an object.
#pragma once

#include <string_view>

struct Char;

void do_mpmset(Char& mob, std::string_view argument);
void do_mposet(Char& mob, std::string_view argument);
