// Smiths, appraisal and repair.
#pragma once

#include <string_view>

// Declares the commands that repair damaged objects or price their repair.
struct Char;

void do_repair(Char& ch, std::string_view argument);
void do_appraise(Char& ch, std::string_view argument);
void do_smith(Char& ch, std::string_view argument);
