// What a character can see, and the conditions of a room that decide it:
// light, darkness, privacy and temperature.
#pragma once

struct Char;
struct Obj;
struct Room;

[[nodiscard]] bool can_see(const Char& ch, const Char& victim);
[[nodiscard]] bool can_see_obj(const Char& ch, const Obj& obj);

[[nodiscard]] int room_light(const Room& room);
[[nodiscard]] bool room_is_dark(const Room& room);
[[nodiscard]] bool room_is_private(const Room& room);
// Rolls a little: two rooms of one kind are rarely exactly as warm.
[[nodiscard]] int room_temperature(const Room& room);
