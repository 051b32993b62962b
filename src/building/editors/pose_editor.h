// The pose and plane editors: each class's poses, and the planes' names and
// the lowest trust that may enter them.
#pragma once

#include <string_view>

struct Char;
struct EditorKind;

extern const EditorKind pose_editor;
extern const EditorKind plane_editor;

void do_poseset(Char& ch, std::string_view argument);
