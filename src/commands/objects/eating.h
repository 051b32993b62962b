// Eating, drinking and filling.
#pragma once

#include <string_view>

// Declares the object commands defined elsewhere, each taking the acting character and argument
// text.
struct Char;

void do_drink(Char& ch, std::string_view argument);
void do_eat(Char& ch, std::string_view argument);
void do_fill(Char& ch, std::string_view argument);
