// The help editor: keywords, level, text and the area whose file holds a help.
#pragma once

struct EditorKind;

extern const EditorKind help_editor;
