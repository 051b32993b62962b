/*
 * Reads affect, race and room flags and changes nothing; a character outside a room is judged by
 * its own muteness alone.
 */
#include "world/rules/speech.h"

#include "world/records/char.h"
#include "world/records/room.h"
#include "world/tables/races.h"

bool is_silenced_room(const Room& room) {
    return room.flags.has(ROOM_CONE_OF_SILENCE) || room.flags.has(ROOM_TEMP_SILENCE);
}

bool is_mute(const Char& ch) {
    return ch.affected_by.has(AFF_MUTE) || race_info(ch.race).race_flags.has(RACE_MUTE);
}

bool cannot_speak(const Char& ch) { return is_mute(ch) || (ch.in_room && is_silenced_room(*ch.in_room)); }
