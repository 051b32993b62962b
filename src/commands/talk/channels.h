// The public channels and their commands, and the tests of who may speak.
#pragma once

#include <string>
#include <string_view>

#include "world/rules/speech.h"
#include "world/tables/flags.h"

struct Char;
struct Room;

// Speaks on one channel; a speaker of none is the system, on INFO only.
void send_on_channel(Char* ch, std::string_view text, ChannelFlag channel, std::string_view verb);

// The name the viewer reads for a character: its displayed name, or
// "someone" (an immortal: "an immortal") when it cannot be seen.
[[nodiscard]] std::string shown_name(const Char& viewer, const Char& ch);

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
