// The four value slots of objects and prototypes: what they mean for each
// item type, how they are shown and how a builder sets them.
#pragma once

#include <array>
#include <string_view>

#include "world/tables/flags.h"

class TextBuffer;
struct Char;
struct Object;

// Appends the display of the values of the item type; nothing for a type
// whose slots mean nothing.
void show_obj_values(ItemType type, const std::array<int, 4>& value, TextBuffer& out);
// Sets slot 0..3 of the prototype from the argument as its type prescribes and
// shows the new values: true when the prototype took it. Slot -1, or a slot the
// type does not use, shows the type's help topic instead.
bool set_obj_values(Char& ch, Object& proto, int slot, std::string_view argument);
// The editor's v0..v3 on the prototype: an empty argument shows the help topic.
bool oedit_values(Char& ch, Object& proto, std::string_view argument, int slot);
