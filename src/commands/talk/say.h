// Say, tell, reply and emote.
#pragma once

#include <string_view>

// Declares four talk commands, each taking a character and the text given to it.
struct Char;

void do_tell(Char& ch, std::string_view argument);
void do_emote(Char& ch, std::string_view argument);
void do_reply(Char& ch, std::string_view argument);
void do_say(Char& ch, std::string_view argument);
