// The public channels and their commands.
#pragma once

#include <string_view>

#include "world/tables/flags.h"

struct Char;

// Speaks on one channel; a speaker of none is the system, on INFO only.
void send_on_channel(Char* ch, std::string_view text, ChannelFlag channel, std::string_view verb);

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
