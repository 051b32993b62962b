/*
 * Checks the hostile spells: what they lay on a target, for how long, and whom they refuse. The
 * tests call the spell functions directly with a skill number and level instead of casting by
 * name, then inspect the victim's affects, bits and hit points. Since a target may resist, casts
 * are often repeated until one takes hold. Victims who must outlast such a run get a very large
 * number of hit points.
 */
#include "combat/spells/offensive.h"

#include "../fight/fight_fixture.h"
#include "world/output/send.h"
#include "world/rules/affects.h"

using ::testing::HasSubstr;

namespace {

class OffensiveSpells : public FightTest {
  protected:
    // Casts until the target carries the skill's affect; a resisting roll
    // may refuse any single cast.
    template <typename Spell>
    bool cast_until_affected(Spell spell, int sn, int level, Char& caster, Char& victim,
                             int filed_under = -1) {
        // Some spells file their affect under another skill's number; -1 means it is filed under
        // the spell's own.
        const int type = filed_under < 0 ? sn : filed_under;
        // The affect is looked for before each cast, so casting stops at the first success and a
        // target that already has it gets none. The limit of 40 turns endless resisting into a
        // false result instead of a hang.
        for (int i = 0; i < 40 && !is_affected(victim, type); ++i) spell(sn, level, caster, &victim);
        return is_affected(victim, type);
    }

    // The pointers lead into the character's own list and hold only as long as those affects stay
    // on it.
    static std::vector<const Affect*> affects_of(const Char& ch, int sn) {
        std::vector<const Affect*> found;
        for (const Affect& af : ch.affected)
            if (af.type == sn) found.push_back(&af);
        return found;
    }

    // Finds the first race with the flag, or -1 if there is none, so callers check the result
    // before using it.
    static int race_with(RacePerm flag) {
        for (int r = 0; r < race_count; ++r)
            if (race_table[r].race_flags.has(flag)) return r;
        return -1;
    }
};

struct FearCase {
    int level;
    int duration;
    int modifier;
};

TEST_F(OffensiveSpells, FearLastsAtLeastTwentyFiveTicksAndShakesAim) {
    auto& ada = fighter("Ada", *hall, 200);
    const int sn = skill_lookup("fear");
    // Level 40 shows the floor of 25 ticks, and level 200 rises above it.
    for (const FearCase& c : {FearCase{40, 25, -10}, FearCase{200, 28, -12}}) {
        Char& orc = mob("orc", *hall);
        ASSERT_TRUE(cast_until_affected(spell_fear, sn, c.level, ada.ch, orc));
        const auto found = affects_of(orc, sn);
        ASSERT_EQ(found.size(), 2U);
        for (const Affect* af : found) {
            EXPECT_EQ(af->duration, c.duration) << c.level;
            // The two affects mirror each other: at level 200, hitroll gets -12 and the other
            // location +12.
            EXPECT_EQ(af->modifier, af->location == APPLY_HITROLL ? c.modifier : -c.modifier) << c.level;
        }
    }
}

TEST_F(OffensiveSpells, FearRefusedByABleedingTargetEndsItsLine) {
    auto& ada = fighter("Ada", *hall, 200);
    Char& orc = mob("orc", *hall);
    // Bleeding alone brings on the refusal; no fear affect is needed first.
    orc.affected_by.set(AFF_BLEEDING);
    heard(ada);
    spell_fear(skill_lookup("fear"), 200, ada.ch, &orc);
    // Sent straight after the refusal, this line would run on from it if the refusal lacked its
    // line end.
    send_to_char("The orc glares.\n\r", ada.ch);
    EXPECT_THAT(heard(ada), HasSubstr("They are allready afraid of their own shadow.\n\rThe orc glares."));
    EXPECT_TRUE(affects_of(orc, skill_lookup("fear")).empty());
}

TEST_F(OffensiveSpells, PsychicDrainTakesMoreStrengthAtHigherLevels) {
    auto& ada = fighter("Ada", *hall, 100);
    const int sn = skill_lookup("psychic drain");
    // The pairs 14 and 15, then 49 and 50, stand on either side of a step, while 30 and 49 share
    // one.
    const std::pair<int, int> cases[] = {{14, -1}, {15, -2}, {30, -3}, {49, -3}, {50, -4}};
    for (auto [level, modifier] : cases) {
        Char& orc = mob("orc", *hall);
        ASSERT_TRUE(cast_until_affected(spell_psychic_drain, sn, level, ada.ch, orc));
        EXPECT_EQ(affects_of(orc, sn).front()->modifier, modifier) << level;
        // The division drops the remainder, so level 15 lasts 7 ticks.
        EXPECT_EQ(affects_of(orc, sn).front()->duration, level / 2) << level;
    }
}

TEST_F(OffensiveSpells, FaerieFireIsCappedAndHalvedByAResistingTarget) {
    auto& ada = fighter("Ada", *hall, 300);
    const int sn = skill_lookup("faerie fire");
    // Level 100 gives 200. Twice the level would be 600 at 300, so the 500 there shows the cap.
    for (auto [level, full] : {std::pair{300, 500}, std::pair{100, 200}}) {
        Char& orc = mob("orc", *hall);
        ASSERT_TRUE(cast_until_affected(spell_faerie_fire, sn, level, ada.ch, orc));
        const int modifier = affects_of(orc, sn).front()->modifier;
        // Whether the target resists is up to the roll, so half is accepted too: 250 or 100.
        EXPECT_TRUE(modifier == full || modifier == full / 2) << level << ": " << modifier;
    }
}

TEST_F(OffensiveSpells, WebsBindLongerOnlyPastTheirFloorAndTangleweedReplacesThem) {
    auto& ada = fighter("Ada", *hall, 200);
    Char& orc = mob("orc", *hall);
    // Levels 191 and 192 lie on either side of a step in duration, 24 ticks against 25.
    ASSERT_TRUE(cast_until_affected(spell_web, gsn_web, 191, ada.ch, orc));
    EXPECT_EQ(affects_of(orc, gsn_web).front()->duration, 24);
    EXPECT_TRUE(orc.affected_by.has(AFF_HOLD));

    const int tangleweed = skill_lookup("tangleweed");
    // The orc is webbed already, so looking for the affect would prove nothing. The level tells
    // the new web from the old one.
    for (int i = 0; i < 40 && affects_of(orc, gsn_web).front()->level != 192; ++i)
        spell_web(tangleweed, 192, ada.ch, &orc);
    const auto webs = affects_of(orc, gsn_web);
    ASSERT_EQ(webs.size(), 1U);
    EXPECT_EQ(webs.front()->level, 192);
    EXPECT_EQ(webs.front()->duration, 25);
    // Tangleweed files its web under gsn_web, never under its own number, which is how it replaces
    // the earlier one.
    EXPECT_TRUE(affects_of(orc, tangleweed).empty());
}

TEST_F(OffensiveSpells, PoisonHalvesItsHurtAndLeavesNoAffectOnARaceThatCannotBePoisoned) {
    auto& ada = fighter("Ada", *hall, 100);
    const int immune = race_with(RACE_NO_POISON);
    ASSERT_GE(immune, 0);
    Char& golem = mob("golem", *hall);
    golem.race = immune;
    // Enough hit points to live through ten full castings, so that the loss can be read
    // afterwards.
    golem.hp = golem.maxhp = 100000;
    for (int i = 0; i < 10; ++i) spell_poison(gsn_poison, 100, ada.ch, &golem);
    EXPECT_FALSE(golem.affected_by.has(AFF_POISON));
    EXPECT_LT(golem.hp, 100000);

    Char& orc = mob("orc", *hall);
    orc.hp = orc.maxhp = 100000;
    EXPECT_TRUE(cast_until_affected(spell_poison, gsn_poison, 100, ada.ch, orc));
    EXPECT_TRUE(orc.affected_by.has(AFF_POISON));
}

TEST_F(OffensiveSpells, CharmRefusesMidTrustPlayersAndOtherwiseBindsTheTarget) {
    auto& ada = fighter("Ada", *hall, 100);
    Char& orc = mob("orc", *hall, 5);
    spell_charm_person(gsn_charm_person, 100, ada.ch, &ada.ch);
    EXPECT_THAT(heard(ada), HasSubstr("You like yourself even better!"));

    // Trust of 300 brings a refusal and a line in the log, even against a level 5 orc.
    ada.ch.trust = 300;
    spell_charm_person(gsn_charm_person, 100, ada.ch, &orc);
    EXPECT_THAT(heard(ada), HasSubstr("There is no need for you to have a charmed mobile"));
    EXPECT_THAT(logged(), testing::Contains(HasSubstr("Ada charming")));
    EXPECT_FALSE(orc.affected_by.has(AFF_CHARM));

    // Trust has to go back to 0, or every cast in the loop below would be refused.
    ada.ch.trust = 0;
    ASSERT_TRUE(cast_until_affected(spell_charm_person, gsn_charm_person, 100, ada.ch, orc));
    EXPECT_EQ(orc.master.get(), &ada.ch);
    EXPECT_TRUE(orc.affected_by.has(AFF_CHARM));
}

TEST_F(OffensiveSpells, SleepLaysTheTargetDownButNeverAVampire) {
    auto& ada = fighter("Ada", *hall, 100);
    Char& orc = mob("orc", *hall, 5);
    ASSERT_TRUE(cast_until_affected(spell_sleep, gsn_sleep, 100, ada.ch, orc));
    EXPECT_EQ(orc.position, POS_SLEEPING);

    Char& bat = mob("bat", *hall, 5);
    bat.race = race_lookup("Vampire");
    // A race name that was not found would give -1, and the check below would then say nothing
    // about vampires.
    ASSERT_GE(bat.race, 0);
    heard(ada);
    spell_sleep(gsn_sleep, 100, ada.ch, &bat);
    EXPECT_THAT(heard(ada), HasSubstr("You failed."));
    EXPECT_FALSE(bat.affected_by.has(AFF_SLEEP));
}

TEST_F(OffensiveSpells, MassPlagueMaySickenItsOwnCaster) {
    Char& carrier = mob("carrier", *hall, 50);
    // No target is passed and the caster is the only one the test looks at, so the plague has to
    // come back to its source.
    for (int i = 0; i < 40 && !carrier.affected_by.has(AFF_PLAGUE); ++i)
        spell_mass_plague(gsn_mass_plague, 50, carrier, {});
    ASSERT_TRUE(carrier.affected_by.has(AFF_PLAGUE));
    // The affect is filed under the ordinary plague, not the mass spell that laid it.
    const Affect& sores = *affects_of(carrier, gsn_plague).front();
    EXPECT_EQ(sores.duration, 50 / 10 + 20);
    // Whole-number division: 50 / 20 is 2, so the modifier is -4.
    EXPECT_EQ(sores.modifier, -(50 / 20) - 2);
}

TEST_F(OffensiveSpells, AVampiresBiteFeedsOnlyToItsMaximumAndNeverWhereTheLawForbids) {
    auto& ada = fighter("Ada", *hall, 50);
    Char& orc = mob("orc", *hall);
    orc.hp = orc.maxhp = 100000;
    // Just 10 below the maximum, so that feeding from five bites would overshoot if it were not
    // capped.
    ada.ch.hp = 90;
    for (int i = 0; i < 5; ++i) spell_vampiric_bite(gsn_vampiric_bite, 50, ada.ch, &orc);
    EXPECT_EQ(ada.ch.hp, ada.ch.maxhp);
    EXPECT_LT(orc.hp, 100000);

    Room& chapel = lit(3300, "A chapel");
    chapel.flags.set(ROOM_SAFE);
    Char& monk = mob("monk", chapel);
    char_from_room(ada.ch);
    char_to_room(ada.ch, chapel);
    ada.ch.hp = 50;
    // In a protected room the bite does nothing at all: the monk loses no hit points and Ada gains
    // none.
    spell_vampiric_bite(gsn_vampiric_bite, 50, ada.ch, &monk);
    EXPECT_EQ(monk.hp, 100);
    EXPECT_EQ(ada.ch.hp, 50);
}

TEST_F(OffensiveSpells, APlayerKilledByTheBiteRisesWithoutItsCurse) {
    yard->flags.set(ROOM_ARENA);
    auto& ada = fighter("Ada", *yard, 100);
    auto& bob = fighter("Bob", *yard, 20);
    bob.ch.played = 428400 * 20;  // old enough to be bitten
    for (int i = 0; i < 20; ++i) {
        // A killed Bob turns up in the hall, so each round first brings him back to the yard.
        // Being in the hall afterwards is then proof that this bite killed him.
        char_from_room(bob.ch);
        char_to_room(bob.ch, *yard);
        // With 1 hit point left, the bite's damage is enough to kill.
        bob.ch.hp = 1;
        spell_vampiric_bite(gsn_vampiric_bite, 100, ada.ch, &bob.ch);
        ASSERT_EQ(bob.ch.in_room, hall) << "the bite killed Bob";
        // The curse must not be laid on a victim who has just died and risen.
        EXPECT_FALSE(bob.ch.affected_by.has(AFF_VAMP_BITE)) << i;
    }
}

TEST_F(OffensiveSpells, ConfusionNeedsNoRollAndHexRefusesATargetAlreadyCursed) {
    auto& ada = fighter("Ada", *hall, 100);
    Char& orc = mob("orc", *hall);
    // One cast with no retry, since confusion must take hold without a roll.
    spell_confusion(skill_lookup("confusion"), 100, ada.ch, &orc);
    EXPECT_TRUE(orc.affected_by.has(AFF_CONFUSION));

    ASSERT_TRUE(cast_until_affected(spell_hex, gsn_hex, 100, ada.ch, orc));
    EXPECT_EQ(affects_of(orc, gsn_hex).size(), 2U);
    heard(ada);
    spell_hex(gsn_hex, 100, ada.ch, &orc);
    EXPECT_THAT(heard(ada), HasSubstr("You have failed."));
    // Still the two affects of the first hex; a second one let through would add to them.
    EXPECT_EQ(affects_of(orc, gsn_hex).size(), 2U);
}

}  // namespace
