/*
 * Covers the life of an affect on a character: being laid on, merged with an older one, changing
 * numbers and bits, being described, and being taken off with all it did undone. The helpers build
 * an affect as a plain value, which affect_to_char() or affect_join() turns into an entry of the
 * character's own list; affect_remove() takes such an entry. Players and mobiles are tested apart,
 * because a player's bits are worked out again from what still gives them and a mobile's are not.
 * The last tests follow the effects further, to wielded weapons and the light of a room.
 */
#include "world/rules/affects.h"

#include "rules_fixture.h"
#include "world/rules/placement.h"

namespace {

class Affects : public RulesTest {
  protected:
    void SetUp() override {
        // The base's set-up must come first, since the hall is made in the world it prepares.
        RulesTest::SetUp();
        hall = &room();
    }
    static Affect spell(int type, int duration, int location = APPLY_NONE, int modifier = 0) {
        Affect af;
        af.type = type;
        af.duration = duration;
        af.location = location;
        af.modifier = modifier;
        return af;
    }
    // Gives null when the character has no affect of that type.
    static const Affect* first_of(const Char& ch, int type) {
        for (const Affect& af : ch.affected)
            if (af.type == type) return &af;
        return nullptr;
    }
    Char& caster_with_lore(int lore) {
        Char& mage = player("Mage", *hall);
        mage.pcdata->skill[gsn_magic_lore] = lore;
        return mage;
    }
    Room* hall = nullptr;
};

TEST_F(Affects, StackingByMagicLore) {
    const int sn = skill_lookup("shield");
    // Zero lore stands for no caster, and zero old hours for no earlier spell. Over 10 old hours,
    // lore 55 adds 5 of the new 10 and lore 105 adds all of them. At 120 a first spell of 100
    // hours lasts 120, while one of 300 is held at 250.
    const struct {
        int lore, old_hours, new_hours, result;
    } cases[] = {
        {0, 10, 10, 10},    {55, 10, 10, 15}, {105, 10, 10, 20}, {120, 0, 100, 120},
        {120, 0, 300, 250}, {55, 10, 0, 10},  // no length over an old spell keeps the old length
    };
    for (const auto& c : cases) {
        Char& target = mobile("target", *hall);
        Char* caster = c.lore ? &caster_with_lore(c.lore) : nullptr;
        if (c.old_hours) {
            ASSERT_TRUE(affect_to_char(target, spell(sn, c.old_hours), nullptr));
        }
        ASSERT_TRUE(affect_to_char(target, spell(sn, c.new_hours), caster));
        ASSERT_NE(first_of(target, sn), nullptr);
        EXPECT_EQ(first_of(target, sn)->duration, c.result) << c.lore << " " << c.new_hours;
        int count = 0;
        for ([[maybe_unused]] const Affect& af : target.affected) ++count;
        // The second casting lengthens the first one's entry and does not add another beside it.
        EXPECT_EQ(count, 1);
    }
}

TEST_F(Affects, APermanentAffectHoldsItsPlace) {
    const int sn = skill_lookup("shield");
    Char& target = mobile("target", *hall);
    // A duration of -1 means permanent. Once such an affect is there, neither a timed nor a second
    // permanent one of its type is accepted, and the result is false.
    ASSERT_TRUE(affect_to_char(target, spell(sn, -1), nullptr));
    EXPECT_FALSE(affect_to_char(target, spell(sn, 10), nullptr));
    EXPECT_FALSE(affect_to_char(target, spell(sn, -1), nullptr));
    EXPECT_TRUE(is_affected(target, sn));

    Char& other = mobile("other", *hall);
    ASSERT_TRUE(affect_to_char(other, spell(sn, 10), nullptr));
    EXPECT_TRUE(affect_to_char(other, spell(sn, -1), nullptr));  // beside the timed one
    int count = 0;
    for ([[maybe_unused]] const Affect& af : other.affected) ++count;
    EXPECT_EQ(count, 2);
}

TEST_F(Affects, ModifiersAndBitsOfPlayersAndMobiles) {
    Char& guard = mobile("guard", *hall);
    Affect strong = spell(skill_lookup("giant strength"), 5, APPLY_STRENGTH, 3);
    ASSERT_TRUE(affect_to_char(guard, strong, nullptr));
    // The entry in the guard's list, not the local value, is what affect_remove() needs.
    Affect* held = guard.affected.front();
    // Set on both the affect and the guard, because the affect was laid on before it had the bit.
    held->bits.set(AFF_SANCTUARY);
    guard.affected_by.set(AFF_SANCTUARY);
    affect_remove(guard, *held);
    // The removed entry is marked and can still be read at this point.
    EXPECT_TRUE(held->deleted);
    EXPECT_FALSE(guard.affected_by.has(AFF_SANCTUARY));

    Char& ada = player("Ada", *hall);
    Affect blind = spell(skill_lookup("blindness"), 5);
    blind.bits.set(AFF_BLIND);
    ASSERT_TRUE(affect_to_char(ada, blind, nullptr));
    // A second source of blindness: a worn object whose own affect carries the bit.
    Obj& hood = carried("hood", ada, LOC_HEAD);
    Affect* dark = new_affect();
    dark->bits.set(AFF_BLIND);
    hood.affected.push_back(*dark);
    ada.affected_by.set(AFF_CONFUSION);  // carried by nothing: rebuilding drops it

    // Laying on any affect rebuilds a player's bits, even one that carries none itself.
    ASSERT_TRUE(affect_to_char(ada, spell(skill_lookup("giant strength"), 5, APPLY_STRENGTH, 2), nullptr));
    EXPECT_EQ(ada.pcdata->mod_strength, 2);
    EXPECT_FALSE(ada.affected_by.has(AFF_CONFUSION));
    // The spell goes, and the rebuilding finds the bit again on the worn hood. Removing inside the
    // walk relies on the removed entry staying readable.
    for (Affect& af : ada.affected)
        if (af.bits.has(AFF_BLIND)) affect_remove(ada, af);
    EXPECT_TRUE(ada.affected_by.has(AFF_BLIND));  // the hood still blinds
    for (Affect& af : ada.affected) affect_remove(ada, af);
    EXPECT_TRUE(ada.affected_by.has(AFF_BLIND));  // an unrelated removal keeps the low bits
    EXPECT_EQ(ada.pcdata->mod_strength, 0);

    // Once it is no longer worn, the hood does not count, so the bit goes with the spell.
    hood.wear_loc = LOC_NONE;
    ASSERT_TRUE(affect_to_char(ada, blind, nullptr));
    affect_remove(ada, *ada.affected.front());
    EXPECT_FALSE(ada.affected_by.has(AFF_BLIND));
}

TEST_F(Affects, NpcBitsAreNotRebuilt) {
    Char& guard = mobile("guard", *hall);
    Affect a = spell(skill_lookup("sanctuary"), 5);
    a.bits.set(AFF_SANCTUARY);
    Affect b = spell(skill_lookup("shield"), 5);
    b.bits.set(AFF_SANCTUARY);
    ASSERT_TRUE(affect_to_char(guard, a, nullptr));
    ASSERT_TRUE(affect_to_char(guard, b, nullptr));
    // Two spells give the same bit, and removing one clears it although the other is still there.
    // A player would keep it.
    affect_remove(guard, *guard.affected.front());
    EXPECT_FALSE(guard.affected_by.has(AFF_SANCTUARY));
}

TEST_F(Affects, LocationsAndBodyParts) {
    Char& ada = player("Ada", *hall);
    // Each case names the field its location changes. Applying adds the modifier and undoing takes
    // it off, so armour falls by 10 and returns to where it was.
    const struct {
        int location, modifier;
        int Char::*field;
    } cases[] = {
        {APPLY_HP, 20, &Char::maxhp},       {APPLY_AC, -10, &Char::armour},
        {APPLY_HITROLL, 4, &Char::hitroll}, {APPLY_RESILIENCE, 50, &Char::resilience},
        {APPLY_SPEED, 3, &Char::speed},     {APPLY_MAGIC_RESIST, 7, &Char::magic_resist},
    };
    for (const auto& c : cases) {
        const int before = ada.*c.field;
        Affect af = spell(0, 5, c.location, c.modifier);
        affect_modify(ada, af, true);
        EXPECT_EQ(ada.*c.field, before + c.modifier) << c.location;
        affect_modify(ada, af, false);
        EXPECT_EQ(ada.*c.field, before) << c.location;
    }
    Affect mana = spell(0, 5, APPLY_MANA_FIRE, 30);
    affect_modify(ada, mana, true);
    // The maximum starts at 20, and the affect adds 30.
    EXPECT_EQ(ada.maxmana[SPHERE_FIRE], 50);
    // For body parts the modifier is a set of bits, not an amount. Undoing clears the tail's bit
    // and must leave the torso's alone.
    Affect tail = spell(0, 5, APPLY_BODY_PART, 0x2000);
    affect_modify(ada, tail, true);
    EXPECT_TRUE(ada.parts.has(LIMB_TAIL));
    affect_modify(ada, tail, false);
    EXPECT_FALSE(ada.parts.has(LIMB_TAIL));
    EXPECT_TRUE(ada.parts.has(LIMB_TORSO));
}

TEST_F(Affects, SkillNumberLocationsChangeNoStatistic) {
    Char& ada = player("Ada", *hall);
    const int skill_number_types[] = {gsn_permanent_spell, gsn_continuous_effect, gsn_racial_fatigue,
                                      gsn_religious_fatigue, gsn_delayed_effect};
    for (const int type : skill_number_types) {
        // For these types the location field holds a skill's number. Read as a location it would
        // add 20 to maxhp here, so neither the modifier nor the bits may be applied.
        Affect af = spell(type, 5, APPLY_HP, 20);  // a skill number that is also a location
        af.bits.set(AFF_FLYING);
        affect_modify(ada, af, true);
        EXPECT_EQ(ada.maxhp, 20) << type;
        EXPECT_FALSE(ada.affected_by.has(AFF_FLYING)) << type;
    }
}

TEST_F(Affects, JoiningAndStrippingGroups) {
    Char& ada = player("Ada", *hall);
    const int haste = skill_lookup("haste");
    const int fly = skill_lookup("fly");
    const int bless = skill_lookup("bless");
    Affect quick = spell(haste, 4, APPLY_SPEED, 2);
    affect_join(ada, quick);
    // The second joining adds up hours and modifier, 4 + 4 and 2 + 2. The speed must be 4 and not
    // 6, so the first 2 is taken back before the sum is applied.
    affect_join(ada, quick);
    ASSERT_NE(first_of(ada, haste), nullptr);
    EXPECT_EQ(first_of(ada, haste)->duration, 8);
    EXPECT_EQ(first_of(ada, haste)->modifier, 4);
    EXPECT_EQ(ada.speed, 4);

    ASSERT_TRUE(affect_to_char(ada, spell(fly, 5), nullptr));
    ASSERT_TRUE(affect_to_char(ada, spell(bless, 5), nullptr));
    ASSERT_TRUE(affect_to_char(ada, spell(gsn_foci, 5), nullptr));
    // The group takes in haste, fly and the gsn_foci affect itself, but not bless. Stripping also
    // undoes the modifiers, which brings the speed back to 0.
    strip_spell_group(ada, gsn_foci);
    EXPECT_FALSE(is_affected(ada, haste));
    EXPECT_FALSE(is_affected(ada, fly));
    EXPECT_FALSE(is_affected(ada, gsn_foci));
    EXPECT_TRUE(is_affected(ada, bless));
    EXPECT_EQ(ada.speed, 0);
}

TEST_F(Affects, Descriptions) {
    const int shield = skill_lookup("shield");
    // Type 0 is introduced as "Affect" instead of by a spell's name, and -1 hours reads as
    // permanence. The "&" pairs in the texts are colour codes and part of what is compared.
    Affect plain = spell(0, -1, APPLY_STRENGTH, 2);
    EXPECT_EQ(affect_describe(plain, true, false),
              "&gAffect: modifies &cstrength&g by &c2&g in permanence.&n\n\r");
    Affect timed = spell(shield, 6, APPLY_AC, -20);
    timed.bits.set(AFF_PROTECT);
    EXPECT_EQ(
        affect_describe(timed, true, true),
        "&gSpell: '&yshield&g' modifies &carmour class&g by &c-20&g for &c6&g hours with bits protect.&n\n\r");
    // With both flags off, nothing but the name is left.
    EXPECT_EQ(affect_describe(timed, false, false), "&gSpell: '&yshield&g'.&n\n\r");
    // Here the location is the skill still to come and the modifier its level. A duration of -1
    // means an unknown wait, not permanence.
    Affect later = spell(gsn_delayed_effect, -1, shield, 30);
    EXPECT_EQ(affect_describe(later, true, false),
              "&gSpell: '&ydelayed effect shield&g' at level &y30&g, indeterminate time until effect.&n\n\r");
    Affect tired = spell(gsn_racial_fatigue, 3, shield, 0);
    EXPECT_EQ(affect_describe(tired, true, false), "&gRacial &yshield&g fatigue for &c3&g hours.&n\n\r");
    Affect body = spell(0, 2, APPLY_BODY_PART, 0x2000);
    EXPECT_EQ(affect_describe(body, true, false),
              "&gAffect: modifies &cbody parts&g by &ctail&g for &c2&g hours.&n\n\r");
}

TEST_F(Affects, WeaponsTooHeavyFallFromTheLeftHandFirst) {
    Char& ada = player("Ada", *hall);
    // 15 and the spell's 5 make the strength of 20 under which both weapons can be held.
    ada.pcdata->strength = 15;
    Affect strong = spell(skill_lookup("giant strength"), 5, APPLY_STRENGTH, 5);
    ASSERT_TRUE(affect_to_char(ada, strong, nullptr));
    Obj& right = carried("axe", ada, LOC_RWIELDED);
    Obj& left = carried("hammer", ada, LOC_LWIELDED);
    right.weight = left.weight = 10;  // together within the 24 that strength 20 wields
    // Set by hand to match the two weapons, whose weights were changed after they were handed to
    // her.
    ada.carry_weight = 20;
    ada.carry_number = 2;
    // Back at strength 15 the two together are too heavy, but one alone is not: the left one falls
    // to the floor of the room and the right one stays wielded.
    affect_remove(ada, *ada.affected.front());
    EXPECT_EQ(left.in_room, hall);
    EXPECT_EQ(right.carried_by, &ada);
    EXPECT_EQ(ada.equipment[LOC_RWIELDED], &right);
}

TEST_F(Affects, DarknessDimsTheRoomUntilItsHolderLeaves) {
    Room& cellar = room();
    // Read before she enters, as the level that each later step is measured against.
    const int light = cellar.light;
    Char& ada = player("Ada", *hall);
    char_from_room(ada);
    char_to_room(ada, &cellar);
    Affect dark = spell(skill_lookup("darkness"), 5);
    dark.bits.set(AFF_DARKNESS);
    ASSERT_TRUE(affect_to_char(ada, dark, nullptr));
    EXPECT_EQ(cellar.light, light - 50);
    // The 50 goes with the holder: given back when she leaves and taken again when she returns.
    char_from_room(ada);
    EXPECT_EQ(cellar.light, light);
    char_to_room(ada, &cellar);
    EXPECT_EQ(cellar.light, light - 50);
    affect_remove(ada, *ada.affected.front());
    EXPECT_EQ(cellar.light, light);
    // The light was given back when the affect ended, so her leaving now must not add another 50.
    char_from_room(ada);
    EXPECT_EQ(cellar.light, light);
}

}  // namespace
