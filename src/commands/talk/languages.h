// Spoken languages and drunk speech: how a listener hears a speaker.
#pragma once

#include <optional>
#include <string>
#include <string_view>

struct Char;

// A spoken text never grows past this in the rewrites below.
inline constexpr std::size_t speech_limit = 4096;

// By race or high level; else a roll on the language's skill, which may teach it.
[[nodiscard]] bool knows_language(Char& ch, int language);
// Rewrites `text` as the listener hears the speaker's language; gives the
// language's name, or none for the common tongue and for mobiles.
std::optional<std::string_view> translate_speech(Char& speaker, Char& listener, std::string& text);
// Slurs the text by the speaker's drunkenness.
void drunk_speech(std::string& text, const Char& ch);

void do_speak(Char& ch, std::string_view argument);
