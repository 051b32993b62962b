// Objects moving between floors, inventories and containers, with the
// weights, counts and room light kept right, objects falling through air
// rooms, personal objects, and wear and tear.
#pragma once

#include "world/records/object.h"

struct Char;
struct Room;

void obj_to_char(Obj& obj, Char& ch);
void obj_from_char(Obj& obj);
void obj_to_room(Obj& obj, Room* room);
void obj_from_room(Obj& obj);
// After the prototype gained programs: the rooms where its instances lie
// list them among their programmed objects once it has floor programs.
void note_floor_programs(Object& proto);
// The fall check of an object that has just arrived on a floor after
// falling `distance` rooms.
void obj_fall(Obj& obj, int distance);
void obj_to_obj(Obj& obj, Obj& container);
void obj_from_obj(Obj& obj);
// Changes an object's own weight, and every total that holds it.
void obj_adjust_weight(Obj& obj, long long delta);

// The room the object lies in, or in which its outermost container or its
// carrier stands; none for an object held by nobody in the game (an
// auction's lot, the belongings of a player read from his file).
[[nodiscard]] Room* obj_room(const Obj& obj);

// Its weight and, unless it is a weightless container, what lies inside:
// summed wide, since every stored weight may be as large as an int.
[[nodiscard]] long long get_obj_weight(const Obj& obj);
// 1 for an object; the objects inside for a container (0 when empty).
[[nodiscard]] int get_obj_number(const Obj& obj);
// The characters on a piece of furniture.
[[nodiscard]] int count_users(const Obj& obj);
[[nodiscard]] int count_obj_in_list(const Object& proto, const ObjContents& list);
[[nodiscard]] bool obj_is_owner_marked(const Char& ch, const Obj& obj);
[[nodiscard]] bool can_drop_obj(const Char& ch, const Obj& obj);
[[nodiscard]] bool is_weightless(const Obj& container);

// Wears an object down by `amount` times a draw from its material; the one
// who sees the messages may be none.
void damage_obj(Char* ch, Obj& obj, int amount);
