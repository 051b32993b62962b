// Objects moving between inventories, rooms and containers: the least of it,
// until carrying is built.
#pragma once

struct Char;
struct Obj;
struct Room;

void obj_from_char(Obj& obj);
void obj_to_room(Obj& obj, Room* room);
