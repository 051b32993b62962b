// The borrowed mobiles that run the programs of objects and rooms. Takes and
// releases nest strictly; between uses a supermob waits in its parking room.
#pragma once

#include "world/records/char.h"
#include "world/records/ref.h"

struct Obj;
struct Room;

struct SupermobSlot {
    Ref<Char> mob;       // forgotten when a fresh world is made
    Obj* obj = nullptr;  // what it stands for while in use
    Room* room = nullptr;
};

[[nodiscard]] Char* get_supermob();
// The slot in use whose supermob this is; none for anyone else.
[[nodiscard]] SupermobSlot* find_supermob(const Char& ch);
[[nodiscard]] bool is_supermob(const Char& ch);
