// A fight scene in which a spell's own function is called directly, with
// the free text of the cast line.
#pragma once

#include <string_view>

#include "../fight/fight_fixture.h"
#include "combat/magic/casting.h"
#include "world/tables/skills.h"

// The first live affect of a skill on a character, or none.
inline const Affect* affect_of(const Char& ch, int sn) {
    for (const Affect& af : ch.affected)
        if (!af.deleted && af.type == sn) return &af;
    return nullptr;
}

class SpellTest : public FightTest {
  protected:
    void cast(std::string_view spell, int level, Char& caster, SpellTarget target,
              std::string_view text = {}) {
        const int sn = skill_lookup(spell);
        ASSERT_GT(sn, 0) << spell;
        ASSERT_NE(skill_table[sn].spell_fun, nullptr) << spell;
        target_name = text;
        skill_table[sn].spell_fun(sn, level, caster, target);
        target_name.clear();
    }
    void cast(std::string_view spell, int level, Char& caster, Char& target) {
        cast(spell, level, caster, SpellTarget{&target});
    }
};
