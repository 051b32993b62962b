/*
 * Checks the spells that shield or strengthen a target: wards, resistances, group blessings,
 * bundles and shared statistics. A spell may lay several affects under one skill number, so the
 * tests find the one they want by skill and location together, then compare its modifier and
 * duration. Messages matter as much as affects, because caster and target hear different lines and
 * some refusals are silent. Group and alignment tests set the leader or alignment by hand before
 * casting.
 */
#include "combat/spells/protective.h"

#include "spell_fixture.h"
#include "world/rules/affects.h"

namespace {

using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

class Protective : public SpellTest {
  protected:
    // Returns the first affect that matches both skill and location, or null when the spell laid
    // nothing there, which is how refusals are recognised.
    static const Affect* affect_at(const Char& ch, int sn, int location) {
        for (const Affect& af : ch.affected)
            if (af.type == sn && af.location == location) return &af;
        return nullptr;
    }
};

// One row of the ward table; the location picks which of the spell's affects is compared.
struct WardCase {
    std::string_view spell;
    int level;
    int location;
    int modifier;
    int duration;
};

// The formulas of the plain wards, at the levels where they turn.
TEST_F(Protective, AWardLaysItsAffectWithItsFormula) {
    // Most durations grow by 24 for each full 50 levels. Armour starts from 24: level 49 gives 24,
    // level 50 gives 48, and level 250 gives 24 x 6 = 144. Concentration starts from nothing, so
    // it has 0 at 49 and 24 at 50. Enhanced strength lasts as long as its level.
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
        // A new monk for each row, so no ward from an earlier row can block or add to this one.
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

    // Holy aura is the exception: its caster hears Ok even when casting on oneself.
    cast("holy aura", 20, ada.ch, ada.ch);
    EXPECT_THAT(heard(ada), HasSubstr("Ok."));
}

TEST_F(Protective, ARefusedAffectSaysNothingAndLaysNoSecond) {
    Player& ada = fighter("Ada", *hall);
    const int bless = skill_lookup("bless");
    Affect permanent;
    permanent.type = bless;
    permanent.duration = -1;
    // The location differs from the magic resistance the spell would lay, so a second bless
    // slipping in would show up below.
    permanent.location = APPLY_HITROLL;
    affect_to_char(ada.ch, permanent, nullptr);
    // Drops whatever laying the affect may have said, since the next check wants complete silence.
    heard(ada);

    cast("bless", 40, ada.ch, ada.ch);
    EXPECT_THAT(heard(ada), IsEmpty());
    EXPECT_EQ(affect_at(ada.ch, bless, APPLY_MAGIC_RESIST), nullptr);
}

TEST_F(Protective, BurningAndChillingHandsExcludeEachOther) {
    Player& ada = fighter("Ada", *hall);
    Player& bob = fighter("Bob", *hall);
    cast("chill touch", 40, ada.ch, bob.ch);
    // Without the first spell in place the refusal below would prove nothing, so the test stops
    // here if it failed.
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

TEST_F(Protective, FaithShieldSharesItsModifierByTheGroupsSize) {
    Player& ada = fighter("Ada", *hall, 100);
    Player& bob = fighter("Bob", *hall);
    Player& cid = fighter("Cid", *hall);
    cast("faith shield", 100, ada.ch, ada.ch);
    EXPECT_EQ(affect_at(ada.ch, skill_lookup("faith shield"), APPLY_AC)->modifier, -10) << "alone";
    // Standing in the same room is not enough; Bob follows no one yet.
    EXPECT_EQ(affect_at(bob.ch, skill_lookup("faith shield"), APPLY_AC), nullptr) << "not in the group";
    EXPECT_THAT(heard(ada), HasSubstr("faith in"));

    // Setting the leader is all it takes to form the group.
    for (Player* p : {&bob, &cid}) p->ch.leader = &ada.ch;
    // Cid is in the group but too far from the caster in alignment, so he gets nothing and Ada is
    // told why.
    cid.ch.align = -500;
    const int sn = skill_lookup("warcry");
    // Aimed at Ada herself, the cry still reaches the others in her group.
    cast("warcry", 100, ada.ch, ada.ch);
    EXPECT_NE(affect_at(bob.ch, sn, APPLY_DAMROLL), nullptr);
    EXPECT_EQ(affect_at(cid.ch, sn, APPLY_HITROLL), nullptr) << "outside the caster's band";
    EXPECT_THAT(heard(ada), HasSubstr("Your God doesn't like that person."));
}

TEST_F(Protective, AResistSpellTakesItsElementFromTheRow) {
    Player& ada = fighter("Ada", *hall, 50);
    Player& bob = fighter("Bob", *hall);
    cast("resist cold", 50, ada.ch, ada.ch);
    cast("resist fire", 50, ada.ch, bob.ch);
    // Each cast checks a different part of its row: the modifier for cold, the duration for fire.
    EXPECT_EQ(affect_at(ada.ch, skill_lookup("resist cold"), APPLY_BODY_TEMP)->modifier, -35);
    EXPECT_EQ(affect_at(bob.ch, skill_lookup("resist fire"), APPLY_BODY_TEMP)->duration, 30);
    EXPECT_THAT(heard(ada), HasSubstr("You create a barrier of ice around yourself."));
    EXPECT_THAT(bob.received(), HasSubstr("You now find that the room is way too cold."));
}

TEST_F(Protective, ABundleCastsEveryMemberAndMarksTheTarget) {
    Player& ada = fighter("Ada", *hall, 60);
    Player& bob = fighter("Bob", *hall);
    cast("foci", 60, ada.ch, bob.ch);
    for (std::string_view member : {"giant strength", "phase shift", "shield", "fly", "stone skin", "haste"})
        EXPECT_TRUE(is_affected(bob.ch, skill_lookup(member))) << member;
    // Besides its members the bundle leaves an affect of its own on the target.
    EXPECT_TRUE(is_affected(bob.ch, gsn_foci));

    // An alignment of 900 puts Bob out of reach of awen, and the refused bundle must not leave its
    // mark either.
    bob.ch.align = 900;
    cast("awen", 60, ada.ch, bob.ch);
    EXPECT_FALSE(is_affected(bob.ch, gsn_awen));
    EXPECT_THAT(heard(ada), HasSubstr("Your God doesn't like that person."));
}

TEST_F(Protective, SharingMovesAStatisticFromCasterToTarget) {
    Player& ada = fighter("Ada", *hall, 30);
    Player& bob = fighter("Bob", *hall);
    const int sn = skill_lookup("share strength");
    cast("share strength", 30, ada.ch, bob.ch);
    EXPECT_EQ(affect_at(bob.ch, sn, APPLY_STRENGTH)->modifier, 3);
    // What the target gains the caster loses: 3 points each way at level 30.
    EXPECT_EQ(affect_at(ada.ch, sn, APPLY_STRENGTH)->modifier, -3);
    cast("share strength", 30, ada.ch, ada.ch);
    EXPECT_THAT(heard(ada), HasSubstr("You can't share strength with yourself."));
}

TEST_F(Protective, BiofeedbackCostsTwentyFiveHitPointsForSanctuary) {
    Player& ada = fighter("Ada", *hall, 40);
    // Enough for one casting only: 30 - 25 leaves 5, which cannot pay a second time. The refused
    // cast takes nothing.
    ada.ch.hp = 30;
    cast("biofeedback", 40, ada.ch, ada.ch);
    EXPECT_EQ(ada.ch.hp, 5);
    EXPECT_TRUE(ada.ch.affected_by.has(AFF_SANCTUARY));
    cast("biofeedback", 40, ada.ch, ada.ch);
    EXPECT_THAT(heard(ada), HasSubstr("Your body couldn't handle that strain."));
    EXPECT_EQ(ada.ch.hp, 5);
}

TEST_F(Protective, ChaosShieldRefusesATargetThatIsNotEvil) {
    Player& ada = fighter("Ada", *hall);
    Player& bob = fighter("Bob", *hall);
    cast("chaos shield", 20, ada.ch, bob.ch);
    EXPECT_THAT(heard(ada), HasSubstr("Bob is too good for that!"));
    EXPECT_FALSE(is_affected(bob.ch, skill_lookup("chaos shield")));
    // One point below zero is already evil enough.
    bob.ch.align = -1;
    cast("chaos shield", 20, ada.ch, bob.ch);
    EXPECT_TRUE(is_affected(bob.ch, skill_lookup("chaos shield")));
}

}  // namespace
