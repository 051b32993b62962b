// Who and whois.
#pragma once

#include <string_view>

struct Char;

// Takes level numbers, class or race words, or a section word.
void do_who(Char& ch, std::string_view argument);
void do_whois(Char& ch, std::string_view argument);
