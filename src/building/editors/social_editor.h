// The social editor: the seven act messages of a social and its name.
#pragma once

#include <string_view>

#include "base/shared_string.h"

struct Char;
struct EditorKind;

extern const EditorKind social_editor;

// Replaces one act message after checking its "$" codes: the form with a
// victim allows the codes of a second character too. True when set.
bool sedit_set_message(Char& ch, std::string_view text, SharedString& field, bool with_victim);
