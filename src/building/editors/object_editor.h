// The editor of object prototypes: its sub-commands, its flag words and the
// entry command that opens it.
#pragma once

#include <string>
#include <string_view>

#include "building/editors/editor_frame.h"

struct Char;
struct Object;

extern const EditorKind object_editor;

// The whole display of a prototype, as the editor shows it.
void show_object_proto(Char& ch, const Object& proto);
// The editor's "show": the display of the prototype open in the editor.
bool oedit_show(Char& ch, std::string_view argument);

// The ways of this editor that the mobile editor shares.
// A typed text with its first letter upper-cased, and nothing else changed.
[[nodiscard]] std::string upper_first(std::string_view text);
// A display with every "&x" made "&w", so that no text of a prototype hides the rest.
[[nodiscard]] std::string unhide_colour(std::string text);
