// Characters and objects made from their prototypes, and freed again.
#pragma once

#include <string>
#include <string_view>

#include "world/records/extra_descr.h"

struct Char;
struct Obj;
struct Mobile;
struct Object;

// The newest live instance of a prototype.
[[nodiscard]] Obj* get_obj_type(const Object& proto);
// The text of the first extra description whose keywords match the name,
// without a leading period; none when nothing matches.
[[nodiscard]] const char* get_extra_descr(std::string_view name, const ExDescList& list);

// An NPC filled from its prototype, at the head of char_list, with its
// timed events started. It is in no room yet.
[[nodiscard]] Char& create_mobile(Mobile* proto);
// An object made from its prototype at `level` (0: the prototype's), at
// the head of obj_list. It lies nowhere yet.
[[nodiscard]] Obj& create_object(Object* proto, int level);
// Frees a character that has left char_list: its objects, affects, events
// and texts. Nothing of it touches the world.
void free_char(Char* ch);

// "%z"/"%Z" become a colour code, "%a"/"%A" a colour code and its word;
// "%" before anything else gives that character alone.
[[nodiscard]] std::string colour_substitute(std::string_view text, int colour);
