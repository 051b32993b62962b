/*
 * Pins the numbers that the rules derive from a character: attributes, carrying limits, skill
 * rolls and costs, experience, armour, speed and permanent maxima. The tests build characters
 * through the shared fixture, write their record fields directly and compare the computed result.
 * Often one field changes between two checks, so that the difference shows a single rule. State
 * therefore carries over from line to line within a test, and the order of the checks matters.
 */
#include "world/rules/stats.h"

#include "world/rules/lookups.h"

#include "rules_fixture.h"

namespace {

using Stats = RulesTest;

// The second argument is a percentage, applied as many times as the third says: 5 at -20 three
// times is 2.56, cut to 2, and -30 at 10 twice is -36.3, cut to -36. Zero rounds leave the value
// alone, and growth past either end of an int stops there instead of wrapping.
TEST(CompoundScale, CutTowardZeroAndClamped) {
    EXPECT_EQ(compound_scale(5, -20, 3), 2);
    EXPECT_EQ(compound_scale(-30, 10, 2), -36);
    EXPECT_EQ(compound_scale(100, 8, 0), 100);
    EXPECT_EQ(compound_scale(900, 7, 400), 2147483647);
    EXPECT_EQ(compound_scale(-900, 7, 400), -2147483647 - 1);
    EXPECT_EQ(exp_curve_15(15), 15);
}

TEST_F(Stats, AttributesOfMobilesAndPlayers) {
    Room& hall = room();
    Char& brute = mobile("brute", hall, 1);
    brute.class_index = CLASS_WARRIOR;
    brute.race = race_lookup("Troll");
    EXPECT_EQ(get_curr_str(brute), 15 + 3);  // ln 1 is 0
    brute.level = 0;                         // no logarithm of nothing
    EXPECT_EQ(get_curr_str(brute), 18);
    brute.level = 30;  // ln 30 = 3, and half again for the prime attribute
    EXPECT_EQ(get_curr_str(brute), 15 + 3 + 4);
    // The Troll's -3 and the same logarithm of 3, without the extra half that strength gets as the
    // warrior's prime attribute.
    EXPECT_EQ(get_curr_int(brute), 15 - 3 + 3);

    Char& mage = player("Mage", hall);
    mage.class_index = CLASS_MAGE;
    mage.pcdata->strength = 14;
    mage.pcdata->mod_strength = 9;
    // 14 + 9 is 23, but the class caps the sum: 19 for a mage, 21 for a warrior, and 22 once the
    // warrior class is also held as a multiclass.
    EXPECT_EQ(get_curr_str(mage), 19);
    mage.class_index = CLASS_WARRIOR;
    EXPECT_EQ(get_curr_str(mage), 21);
    mage.pcdata->multiclass[CLASS_WARRIOR] = MULTI_FIRST;
    EXPECT_EQ(get_curr_str(mage), 22);
    mage.pcdata->mod_strength = -20;
    // There is a cap but no floor: 14 - 20 stays -6.
    EXPECT_EQ(get_curr_str(mage), -6);
}

TEST_F(Stats, CarryingLimits) {
    Room& hall = room();
    Char& pet = mobile("dog", hall);
    pet.act.set(ACT_PET);
    EXPECT_EQ(can_carry_n(pet), 0);
    EXPECT_EQ(can_carry_w(pet), 0);
    Char& god = player("God", hall, 500);
    EXPECT_EQ(can_carry_n(god), 1000);
    EXPECT_EQ(can_carry_w(god), 1000000);
    Char& ada = player("Ada", hall);
    ada.pcdata->strength = 20;
    ada.pcdata->dexterity = 16;
    EXPECT_EQ(can_carry_n(ada), 8 + 20 + 32);
    EXPECT_EQ(can_carry_w(ada), 500);
    ada.pcdata->strength = 60;
    EXPECT_EQ(can_carry_w(ada), 999);
}

TEST_F(Stats, SkillRollsAndLearning) {
    Room& hall = room();
    Char& ada = player("Ada", hall);
    const int sn = gsn_kick;
    ada.pcdata->intelligence = 40;  // learning becomes likely whenever allowed
    ada.pcdata->skill[sn] = 24;
    for (int i = 0; i < 200; ++i) (void)get_success(ada, sn, 100);
    EXPECT_EQ(ada.pcdata->skill[sn], 24);  // below 25 nothing is learned by use

    ada.pcdata->skill[sn] = 100;
    ada.pcdata->intelligence = 15;
    int successes = 0;
    // At a chance of 50 about 200 of the 400 rolls succeed, with a standard deviation of 10, so
    // the bounds below lie five deviations away and chance alone hardly ever crosses them.
    for (int i = 0; i < 400; ++i) successes += get_success(ada, sn, 50) > 0;
    EXPECT_GT(successes, 150);
    EXPECT_LT(successes, 250);

    // A mind that learns at every use: success and failure each teach one point.
    ada.pcdata->intelligence = 400;
    ada.pcdata->skill[sn] = 25;
    const int learned = get_success(ada, sn, 100);
    EXPECT_EQ(ada.pcdata->skill[sn], 26);
    // The lesson is counted before the result is made: a success returns the new skill of 26, not
    // the 25 it started from.
    EXPECT_TRUE(learned == 0 || learned == 26);
    EXPECT_EQ(get_success(ada, sn, 0), 0);  // no chance at all, but a lesson
    EXPECT_EQ(ada.pcdata->skill[sn], 27);

    ada.affected_by.set(AFF_MIND_MIST);
    Char& guard = mobile("guard", hall);
    guard.affected_by.set(AFF_MIND_MIST);
    // Repeated because the roll is random: the mist has to beat a chance of 100 at every try.
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(get_success(ada, sn, 100), 0);
        EXPECT_EQ(get_success(guard, sn, 100), 0);
    }
    ada.affected_by.clear(AFF_MIND_MIST);
    ada.pcdata->state_flags = STATE_GRANTED_USE;
    // The grant yields 80 whatever the learned skill and in spite of a chance of 1. The mist is
    // cleared first so that it cannot decide the result.
    EXPECT_EQ(get_success(ada, sn, 1), 80);
}

TEST_F(Stats, SkillCostFallsWithLevelsAboveTheSkill) {
    Room& hall = room();
    Char& mage = player("Mage", hall);
    mage.class_index = CLASS_MAGE;
    const int sn = skill_lookup("acid blast");
    // sn indexes skill_table next, so a failed lookup has to end the test here.
    ASSERT_GT(sn, 0);
    const int at = skill_table[sn].skill_level[CLASS_MAGE];
    const int base = skill_table[sn].mana[SPHERE_FIRE];
    ASSERT_GT(base, 0);
    mage.level = at;
    EXPECT_EQ(skill_cost(mage, sn, SPHERE_FIRE), base * 3);
    mage.level = at + 10;
    EXPECT_EQ(skill_cost(mage, sn, SPHERE_FIRE), base);
    mage.level = 300;
    EXPECT_EQ(skill_cost_total(mage, sn), 0);
}

TEST_F(Stats, WhoMayUseASkill) {
    Room& hall = room();
    const int sn = skill_lookup("acid blast");
    const int at = skill_table[sn].skill_level[CLASS_MAGE];
    Char& thief = player("Thief", hall, at);
    thief.class_index = CLASS_THIEF;
    EXPECT_FALSE(can_use_skill(thief, sn));
    thief.pcdata->multiclass[CLASS_MAGE] = MULTI_ADEPT;
    EXPECT_TRUE(can_use_skill(thief, sn));
    thief.pcdata->multiclass[CLASS_MAGE] = MULTI_ASPIRING;
    thief.sublevel = at - 1;
    // An aspiring class is measured by sublevel, so the level that was enough for the adept no
    // longer counts: at - 1 fails and at passes.
    EXPECT_FALSE(can_use_skill(thief, sn));
    thief.sublevel = at;
    EXPECT_TRUE(can_use_skill(thief, sn));
    EXPECT_FALSE(has_skill(thief, sn));  // usable, but never learned

    Char& beast = mobile("beast", hall, 1);
    beast.class_index = -1;
    EXPECT_TRUE(can_use_skill(beast, sn));
    EXPECT_TRUE(has_skill(beast, sn));
}

TEST_F(Stats, ExperiencePerLevel) {
    EXPECT_EQ(race_exp_base(0), 1000);  // a human: lungs and no gills
    EXPECT_GT(race_exp_base(race_lookup("Troll")), race_exp_base(0));
    Room& hall = room();
    Char& guard = mobile("guard", hall);
    EXPECT_EQ(exp_per_level(guard), 100000);
    Char& ada = player("Ada", hall);
    EXPECT_EQ(exp_per_level(ada), 100000);
    ada.pcdata->multiclass[CLASS_MAGE] = MULTI_FIRST;
    // Each extra class adds a third of the race's 1000, cut to a whole number before the factor of
    // 100: 4000 / 3 gives 1333 and 5000 / 3 gives 1666.
    EXPECT_EQ(exp_per_level(ada), 1333 * 100);
    ada.pcdata->multiclass[CLASS_CLERIC] = MULTI_SECOND;
    EXPECT_EQ(exp_per_level(ada), 1666 * 100);
    ada.class_index = class_builder;
    // A builder is back at the plain price, although both extra classes are still set.
    EXPECT_EQ(exp_per_level(ada), 100000);
}

TEST_F(Stats, ArmourAndSpeed) {
    Room& hall = room();
    Char& ada = player("Ada", hall);
    ada.pcdata->dexterity = 4;
    EXPECT_EQ(get_ac(ada), 100 + 10);
    ada.pcdata->dexterity = 8;
    EXPECT_EQ(get_ac(ada), 100);
    ada.pcdata->dexterity = 22;
    // Dexterity 22 earns -36 and 11 is given back: 100 - 36 + 11 = 75.
    EXPECT_EQ(get_ac(ada), 100 + compound_scale(-30, 10, 2) + 11);
    ada.class_index = 4;
    // Class 4 compounds by 12 percent over four rounds and has no 11 added.
    EXPECT_EQ(get_ac(ada), 100 + compound_scale(-30, 12, 4));
    ada.position = POS_SLEEPING;
    // Asleep, the dexterity of 22 earns nothing.
    EXPECT_EQ(get_ac(ada), 100);

    ada.position = POS_STANDING;
    ada.pcdata->dexterity = 15;
    ada.pcdata->strength = 20;
    EXPECT_EQ(get_speed(ada), 0);
    ada.carry_weight = 400;  // 800 per mille of what can be carried
    EXPECT_EQ(get_speed(ada), -10);
}

TEST_F(Stats, PermanentMaximaCountAWornSkillAffectOnce) {
    Room& hall = room();
    Char& ada = player("Ada", hall);
    ada.maxhp = 100;
    Obj& amulet = carried("amulet", ada, LOC_NECK1);
    auto give = [](AffectList& list, int type, int modifier) {
        Affect* af = new_affect();
        af->type = type;
        af->location = APPLY_HP;
        af->modifier = modifier;
        af->duration = -1;
        list.push_back(*af);
    };
    give(amulet.affected, 0, 10);                       // a plain modifier of the object
    give(amulet.affected, skill_lookup("shield"), 20);  // reaches the wearer as his own copy...
    give(ada.affected, skill_lookup("shield"), 20);     // ...which is the one that counts
    give(ada.affected, gsn_continuous_effect, 1000);    // holds a skill number, not hit points
    ada.maxhp = 130;
    // The total comes back negated, so that adding it to the current maximum takes the affects
    // off: -(10 + 20), then 130 - 30 = 100.
    EXPECT_EQ(affect_location_total(ada, APPLY_HP), -30);
    EXPECT_EQ(get_perm_max_hit(ada), 100);
    amulet.wear_loc = LOC_NONE;
    // Out of its slot the amulet no longer lends its plain 10, while the 20 on the character
    // himself still counts.
    EXPECT_EQ(affect_location_total(ada, APPLY_HP), -20);
    EXPECT_EQ(get_perm_max_mana(ada, 7), 0);
}

TEST_F(Stats, NamedLookupsOfSkillsAndPlanes) {
    EXPECT_EQ(skill_lookup_exact("KICK"), gsn_kick);
    EXPECT_EQ(skill_lookup_exact("kic"), -1);
    Plane* red = new_plane();
    red->name = "red dragons";
    Plane* blue = new_plane();
    blue->name = "blue";
    // Planes are found by the beginning of their name in either case, whereas skill_lookup_exact
    // ignores case but wants the whole name.
    EXPECT_EQ(plane_lookup("red"), red);
    EXPECT_EQ(plane_lookup("BL"), blue);
    EXPECT_EQ(plane_lookup("green"), nullptr);
}

}  // namespace
