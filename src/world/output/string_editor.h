// The string editor: a connection's lines go into a text field until the
// writer ends the text.
#pragma once

#include <string_view>

struct Char;

// One line typed into the text being edited; "@" ends the editing.
void string_add(Char& ch, std::string_view line);
