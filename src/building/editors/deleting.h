// Taking rooms and prototypes out of the world with all that depends on them.
#pragma once

struct Mobile;
struct Object;
struct Reset;
struct Room;

// Takes the reset out of the room's list without freeing it.
void unlink_reset(Room& room, Reset& reset);
void delete_room(Room& room);
void delete_mob_index(Mobile& mobile);
void delete_obj_index(Object& object);
