// Whether a character can make itself heard: mute by an affect or its race,
// or in a silenced room.
#pragma once

struct Char;
struct Room;

// Nobody in such a room can speak or hear a channel.
[[nodiscard]] bool is_silenced_room(const Room& room);
// Mute by an affect or by race.
[[nodiscard]] bool is_mute(const Char& ch);
// Either of the two: "Your lips move but no sound comes out."
[[nodiscard]] bool cannot_speak(const Char& ch);
