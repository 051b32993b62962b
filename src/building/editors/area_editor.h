// The area editor: an area's name, file, plane, vnum range, resets, economy,
// builders and the religious order that holds it.
#pragma once

#include <string_view>

struct Char;
struct EditorKind;

extern const EditorKind area_editor;

// The open area, shown whole.
void aedit_show(Char& ch, std::string_view argument);
