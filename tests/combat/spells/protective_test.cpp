#include "combat/spells/protective.h"

#include "combat/fight/fight_fixture.h"
#include "world/rules/affects.h"

namespace {

using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

class Protective : public FightTest {
  protected:
    void cast(std::string_view spell, int level, Char& caster, Char& target) {
        const int sn = skill_lookup(spell);
        ASSERT_GT(sn, 0) << spell;
        ASSERT_NE(skill_table[sn].spell_fun, nullptr) << spell;
        skill_table[sn].spell_fun(sn, level, caster, &target);
    }

    static const Affect* affect_at(const Char& ch, int sn, int location) {
        for (const Affect& af : ch.affected)
            if (af.type == sn && af.location == location) return &af;
        return nullptr;
    }
};

struct WardCase {
    std::string_view spell;
    int level;
    int location;
    int modifier;
    int duration;
};

// The formulas of the plain wards, at the levels where they turn.
TEST_F(Protective, AWardLaysItsAffectWithItsFormula) {
    const WardCase cases[] = {
        {"armour", 49, APPLY_AC, -20, 24},
        {"armour", 50, APPLY_AC, -20, 48},
        {"armour", 250, APPLY_AC, -20, 144},
        {"displacement", 40, APPLY_AC, -36, 24},
        {"bless", 80, APPLY_MAGIC_RESIST, 10, 48},
        {"combat mind", 60, APPLY_AC, -35, 48},
        {"concentration", 49, APPLY_HITROLL, -10, 0},
        {"concentration", 50, APPLY_HITROLL, -11, 24},
        {"enlarge", 100, APPLY_SIZE, 61, 72},
        {"shrink", 50, APPLY_SIZE, -15, 48},
        {"adrenaline control", 3, APPLY_CONSTITUTION, 2, 0},
        {"enhanced strength", 120, APPLY_STRENGTH, 4, 120},
    };
    for (const WardCase& c : cases) {
        Char& monk = mob("monk", *hall);
        cast(c.spell, c.level, monk, monk);
        const Affect* af = affect_at(monk, skill_lookup(c.spell), c.location);
        ASSERT_NE(af, nullptr) << c.spell << " " << c.level;
        EXPECT_EQ(af->modifier, c.modifier) << c.spell << " " << c.level;
        EXPECT_EQ(af->duration, c.duration) << c.spell << " " << c.level;
    }
}

TEST_F(Protective, TheCasterHearsOkOnlyWhenTheTargetIsAnother) {
    Player& ada = fighter("Ada", *hall);
    Player& bob = fighter("Bob", *hall);
    cast("armour", 20, ada.ch, bob.ch);
    EXPECT_THAT(heard(ada), HasSubstr("Ok."));
    EXPECT_THAT(bob.received(), HasSubstr("You feel someone protecting you."));
    cast("armour", 20, ada.ch, ada.ch);
    EXPECT_THAT(heard(ada), AllOf(HasSubstr("You feel someone protecting you."), Not(HasSubstr("Ok."))));

    cast("holy aura", 20, ada.ch, ada.ch);
    EXPECT_THAT(heard(ada), HasSubstr("Ok."));
}

TEST_F(Protective, ARefusedAffectSaysNothingAndLaysNoSecond) {
    Player& ada = fighter("Ada", *hall);
    const int bless = skill_lookup("bless");
    Affect permanent;
    permanent.type = bless;
    permanent.duration = -1;
    permanent.location = APPLY_HITROLL;
    affect_to_char(ada.ch, permanent, nullptr);
    heard(ada);

    cast("bless", 40, ada.ch, ada.ch);
    EXPECT_THAT(heard(ada), IsEmpty());
    EXPECT_EQ(affect_at(ada.ch, bless, APPLY_MAGIC_RESIST), nullptr);
}

TEST_F(Protective, BurningAndChillingHandsExcludeEachOther) {
    Player& ada = fighter("Ada", *hall);
    Player& bob = fighter("Bob", *hall);
    cast("chill touch", 40, ada.ch, bob.ch);
    ASSERT_TRUE(bob.ch.affected_by.has(AFF_MAGIC_HANDS));
    cast("burning hands", 40, ada.ch, bob.ch);
    EXPECT_THAT(heard(ada), HasSubstr("Bob's hands are too cold for you to set them on fire."));
    EXPECT_FALSE(is_affected(bob.ch, gsn_burning_hands));
}

TEST_F(Protective, ResistPoisonCarriesThePoisonResistBit) {
    Player& ada = fighter("Ada", *hall);
    cast("resist poison", 20, ada.ch, ada.ch);
    EXPECT_TRUE(ada.ch.affected_by.has(AFF_POISON_RESIST));
    EXPECT_THAT(heard(ada), HasSubstr("You suddenly feel your metabolism increase in strength."));
}

}  // namespace
