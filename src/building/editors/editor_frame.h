// The frame of the online editors and their entry commands.
#pragma once

#include <string_view>

struct Char;

void do_cedit(Char& ch, std::string_view argument);
void do_pledit(Char& ch, std::string_view argument);
void do_reledit(Char& ch, std::string_view argument);
void do_hedit(Char& ch, std::string_view argument);
void do_sedit(Char& ch, std::string_view argument);
void do_aedit(Char& ch, std::string_view argument);
void do_gmpedit(Char& ch, std::string_view argument);
void do_medit(Char& ch, std::string_view argument);
void do_oedit(Char& ch, std::string_view argument);
void do_redit(Char& ch, std::string_view argument);
