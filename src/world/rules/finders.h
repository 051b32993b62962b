// Turning a typed argument into a character or an object, as the searcher
// sees it: "guard", "2.guard" (the second one seen), or "#12" (a unique number).
#pragma once

#include <string_view>

#include "world/records/object.h"

struct Char;

// In the searcher's room; "self" and "0.name" give the searcher.
[[nodiscard]] Char* get_char_room(Char& ch, std::string_view argument);
// The room first, then the whole world, counting afresh.
[[nodiscard]] Char* get_char_world(Char& ch, std::string_view argument);

[[nodiscard]] Obj* get_obj_list(Char& ch, std::string_view argument, const ObjContents& list);
[[nodiscard]] Obj* get_obj_carry(Char& ch, std::string_view argument);  // carried, not worn
[[nodiscard]] Obj* get_obj_wear(Char& ch, std::string_view argument);   // worn only
// The room's floor, then what the searcher carries, then what it wears.
[[nodiscard]] Obj* get_obj_here(Char& ch, std::string_view argument);
[[nodiscard]] Obj* get_obj_world(Char& ch, std::string_view argument);

// A name, or "#12" ("#c12") for a character's id and "#o345" for an object's key.
[[nodiscard]] bool char_match_name(const Char& ch, std::string_view argument);
[[nodiscard]] bool obj_match_name(const Obj& obj, std::string_view argument);
