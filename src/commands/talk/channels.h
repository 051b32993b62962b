// The public channels and their commands.
#pragma once

#include <string_view>

struct Char;

void do_immtalk(Char& ch, std::string_view argument);
void do_seniortalk(Char& ch, std::string_view argument);
void do_answer(Char& ch, std::string_view argument);
void do_chat(Char& ch, std::string_view argument);
void do_congratulate(Char& ch, std::string_view argument);
void do_deaf(Char& ch, std::string_view argument);
void do_grtz(Char& ch, std::string_view argument);
void do_music(Char& ch, std::string_view argument);
void do_question(Char& ch, std::string_view argument);
void do_shout(Char& ch, std::string_view argument);
void do_yell(Char& ch, std::string_view argument);
void do_clantalk(Char& ch, std::string_view argument);
