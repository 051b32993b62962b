// Taking rooms and prototypes out of the world with all that depends on them.
#pragma once

#include <cstddef>
#include <span>

struct Mobile;
struct Object;
struct Reset;
struct Room;

// Takes the reset out of the room's list without freeing it.
void unlink_reset(Room& room, Reset& reset);
void delete_room(Room& room);
void delete_mob_index(Mobile& mobile);
void delete_obj_index(Object& object);

// Every connection whose string editor writes into one of the record's texts
// stops editing and is told that the record is gone: called before the
// record, or a part of it such as a program, is freed.
void close_text_editors_within(std::span<const std::byte> record);
template <typename Record>
void close_text_editors(const Record& record) {
    close_text_editors_within(std::as_bytes(std::span{&record, 1}));
}
