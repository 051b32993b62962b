// Reports to the immortals, quitting and saving.
#pragma once

#include <string_view>

struct Char;

void do_bug(Char& ch, std::string_view argument);
void do_idea(Char& ch, std::string_view argument);
void do_typo(Char& ch, std::string_view argument);
void do_qui(Char& ch, std::string_view argument);
void do_quit(Char& ch, std::string_view argument);
void do_save(Char& ch, std::string_view argument);
