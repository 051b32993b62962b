// The editor of object prototypes: its sub-commands, its flag words and the
// entry command that opens it.
#pragma once

#include "building/editors/editor_frame.h"

struct Char;
struct Object;

extern const EditorKind object_editor;

// The whole display of a prototype, as the editor shows it.
void show_object_proto(Char& ch, const Object& proto);
