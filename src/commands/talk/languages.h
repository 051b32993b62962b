// Spoken languages and drunk speech.
#pragma once

#include <string>
#include <string_view>

struct Char;

void do_speak(Char& ch, std::string_view argument);

// Slurs the text as the character's drunkenness makes it sound.
void drunk_speech(std::string& text, Char& ch);
// Renders the text in the speaker's language as the listener understands it;
// gives the name of that language for the line, or none.
const char* translate_speech(Char& speaker, Char& listener, std::string& text);
