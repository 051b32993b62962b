// The frame of the online editors and their entry commands.
#pragma once

#include <string_view>

struct Char;
struct Descriptor;

// The input handlers of the editor states: one line typed in the editor.
void aedit(Descriptor& d, std::string_view line);
void redit(Descriptor& d, std::string_view line);
void medit(Descriptor& d, std::string_view line);
void oedit(Descriptor& d, std::string_view line);
void hedit(Descriptor& d, std::string_view line);
void sedit(Descriptor& d, std::string_view line);
void reledit(Descriptor& d, std::string_view line);
void cedit(Descriptor& d, std::string_view line);
void poseedit(Descriptor& d, std::string_view line);
void pledit(Descriptor& d, std::string_view line);
void gmpedit(Descriptor& d, std::string_view line);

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
