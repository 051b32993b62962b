// Reports to the immortals, quitting and saving.
#pragma once

#include <string_view>

struct Char;
struct Descriptor;

void do_bug(Char& ch, std::string_view argument);
void do_idea(Char& ch, std::string_view argument);
void do_typo(Char& ch, std::string_view argument);
void do_qui(Char& ch, std::string_view argument);
void do_quit(Char& ch, std::string_view argument);
void do_save(Char& ch, std::string_view argument);

// Appends "[room] name: text" to a report file; false, after telling the
// character, when the file cannot be opened. Nothing for a mobile or an empty text.
bool append_report(Char& ch, std::string_view file_name, std::string_view text);

// Whether the character may leave the game now; it is told why not.
[[nodiscard]] bool can_quit(Char& ch);
// Settles everything the player is part of, saves him and takes him out of
// the world for good. The connection he played on is returned, or none.
Descriptor* quit_character(Char& ch);
