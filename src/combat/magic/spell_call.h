// What a spell function is handed, read for it: the row of its family's
// table that its skill names, and the character or object it was cast at.
#pragma once

#include <span>
#include <variant>

#include "world/tables/skills.h"

// The row of a family's table whose `spell` is the name of skill `sn`; none
// for a skill the table does not hold.
template <typename Row>
[[nodiscard]] const Row* row_of_skill(std::span<const Row> rows, int sn) {
    if (sn <= 0 || sn >= MAX_SKILL) return nullptr;
    for (const Row& row : rows)
        if (row.spell == skill_table[static_cast<std::size_t>(sn)].name) return &row;
    return nullptr;
}

// The character the spell was cast at, or none.
[[nodiscard]] inline Char* victim_of(SpellTarget target) {
    Char* const* victim = std::get_if<Char*>(&target);
    return victim ? *victim : nullptr;
}

// The object the spell was cast at, or none.
[[nodiscard]] inline Obj* object_of(SpellTarget target) {
    Obj* const* obj = std::get_if<Obj*>(&target);
    return obj ? *obj : nullptr;
}

// The character a spell was cast on; the caster when it names nobody.
[[nodiscard]] inline Char& spell_victim(Char& caster, SpellTarget target) {
    Char* victim = victim_of(target);
    return victim ? *victim : caster;
}
