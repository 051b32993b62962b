// The editor of mobile prototypes and their shops: its sub-commands, its flag
// words and the entry command that opens it.
#pragma once

#include "building/editors/editor_frame.h"

struct Char;
struct Mobile;

extern const EditorKind mobile_editor;

// The whole display of a prototype, as the editor shows it.
void show_mobile_proto(Char& ch, const Mobile& proto);
