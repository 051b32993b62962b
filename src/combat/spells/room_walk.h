// How a spell that strikes a whole room walks it, for the attack spells and
// the special attacks alike.
#pragma once

#include "world/records/char.h"
#include "world/records/room.h"

// Whom a room spell may not strike: the caster, anybody the law protects,
// and a mobile's own kind when a mobile casts it.
[[nodiscard]] bool room_spell_spares(Char& caster, Char& person);

// The caster's room, person by person, skipping whom the spell spares; the
// walk ends as soon as the caster dies or leaves, since nobody is left to
// aim the spell.
template <typename Hit>
void strike_room(Char& caster, Hit hit) {
    Room* room = caster.in_room;
    if (!room) return;
    for (Char& person : room->people) {
        if (caster.deleted || caster.in_room != room) return;
        if (room_spell_spares(caster, person)) continue;
        hit(person);
    }
}
