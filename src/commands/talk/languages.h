// Spoken languages and drunk speech.
#pragma once

#include <string_view>

struct Char;

void do_speak(Char& ch, std::string_view argument);
