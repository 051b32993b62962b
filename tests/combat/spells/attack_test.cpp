/*
 * Casts the attack spells directly at chosen levels, with an empty target for those that strike
 * the whole room, and checks damage, messages and side effects. Victims come from the fixture with
 * 100 hit points, or are given far more where they must survive repeated or strong casts. Since
 * damage is random, most checks compare against the starting health and do not expect an exact
 * loss. Where a spell reads the weather, the test first builds a room, area and plane for it.
 */
#include "combat/spells/attack.h"

#include <algorithm>
#include <climits>

#include "../fight/fight_fixture.h"
#include "world/records/area.h"
#include "world/records/plane.h"
#include "world/records/prog.h"
#include "world/rules/affects.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

class AttackSpells : public FightTest {};

struct DamageCase {
    int level;
    int power;
    int base;  // before the rare doubling
};

TEST_F(AttackSpells, TheDamageFormulaDrawsBetweenHalfItsBaseAndTwiceIt) {
    // For level 60 and power 5 the base is 199, so the lowest draw must be 99 and the highest at
    // most 398.
    const DamageCase cases[] = {
        {0, 0, 2},     {10, 2, 20},    {60, 5, 199},    {100, 8, 492},
        {100, 9, 510}, {250, 9, 1060}, {250, 11, 1971}, {1000, 3, 1045},
    };
    for (const DamageCase& c : cases) {
        int low = INT_MAX;
        int high = 0;
        int above_base = 0;
        // The lowest value is expected exactly, so the sample has to be large enough to hit it.
        for (int i = 0; i < 4000; ++i) {
            const int amount = spell_damage(c.level, c.power);
            low = std::min(low, amount);
            high = std::max(high, amount);
            if (amount > c.base) ++above_base;
        }
        EXPECT_EQ(low, c.base >> 1) << c.level << "/" << c.power;
        EXPECT_LE(high, 2 * c.base) << c.level << "/" << c.power;
        // Only the one-in-64 doubling passes the base.
        EXPECT_LT(above_base, 4000 / 32) << c.level << "/" << c.power;
    }
}

TEST_F(AttackSpells, ControlFlamesNeedsAFloatingLight) {
    auto& ada = fighter("Ada", *hall, 50);
    Char& orc = mob("orc", *hall);
    spell_control_flames(skill_lookup("control flames"), 50, ada.ch, &orc);
    EXPECT_THAT(heard(ada), HasSubstr("You must be carrying a floating light source."));
    // The refusal comes before any damage, so the orc is still at full health.
    EXPECT_EQ(orc.hp, 100);

    Object& orb = item_proto(6000, "orb", "a glowing orb", ITEM_LIGHT);
    orb.wear_flags.set(WEAR_FLOAT);
    // The light must be worn in a floating position, not just carried, before the second cast can
    // work.
    give(ada.ch, orb, LOC_LFLOAT);
    spell_control_flames(skill_lookup("control flames"), 50, ada.ch, &orc);
    EXPECT_LT(orc.hp, 100);
}

TEST_F(AttackSpells, AcidBlastSparesATargetWithoutHealthAndDoesNotOverflow) {
    auto& ada = fighter("Ada", *hall, 200);
    Char& husk = mob("husk", *hall);
    // With a full health of zero there is nothing to take a share of, and the spell must cope
    // without dividing by it.
    husk.maxhp = 0;
    husk.hp = 50;
    spell_acid_blast(skill_lookup("acid blast"), 200, ada.ch, &husk);
    EXPECT_GE(husk.hp, 49);  // the spell offers nothing; a magic blow's own floor is one point

    Char& titan = mob("titan", *hall);
    titan.hp = titan.maxhp = 2'000'000'000;
    spell_acid_blast(skill_lookup("acid blast"), 200, ada.ch, &titan);
    EXPECT_LT(titan.hp, 2'000'000'000);
    // A titan at full health loses something but less than half. An int that wrapped on the way
    // would heal it or take far too much.
    EXPECT_GT(titan.hp, 1'000'000'000);

    // Only the end of an int bounds the blow: past full health, at the highest
    // spell level, it runs to millions.
    titan.hp = 2'000'000'000;
    // Current health is now twice the full value, which raises the blow beyond what the earlier
    // cast could reach.
    titan.maxhp = 1'000'000'000;
    spell_acid_blast(skill_lookup("acid blast"), 1'000'000, ada.ch, &titan);
    EXPECT_LT(titan.hp, 2'000'000'000 - 1'500'000);
}

TEST_F(AttackSpells, AMobilesRoomSpellSparesMobilesWhileAPlayersStrikesEveryone) {
    auto& ada = fighter("Ada", *hall, 50);
    Char& mage = mob("mage", *hall, 50);
    Char& orc = mob("orc", *hall);
    spell_hellfire(skill_lookup("hellfire"), 50, mage, {});
    EXPECT_EQ(orc.hp, 100);
    EXPECT_EQ(mage.hp, 100);
    EXPECT_LT(ada.ch.hp, 100);

    // Health is put back to 100 so that the second half measures the cyclone alone.
    orc.hp = mage.hp = 100;
    ada.ch.hp = 100;
    spell_cyclone(skill_lookup("cyclone"), 50, ada.ch, {});
    EXPECT_LT(orc.hp, 100);
    EXPECT_LT(mage.hp, 100);
    EXPECT_EQ(ada.ch.hp, 100);
}

// The spell skips the other player and goes on with the orc. Bea is still in the room and hears
// the casting line, so being spared does not mean being left out of the messages.
TEST_F(AttackSpells, ARoomSpellPassesOverThoseTheLawProtects) {
    auto& ada = fighter("Ada", *hall, 50);
    auto& bea = fighter("Bea", *hall, 50);
    Char& orc = mob("orc", *hall);
    spell_blizzard(skill_lookup("blizzard"), 50, ada.ch, {});
    EXPECT_EQ(bea.ch.hp, 100);
    EXPECT_LT(orc.hp, 100);
    EXPECT_THAT(heard(bea), HasSubstr("Ada calls churning ice from the sky!"));
}

// Air tells the bystanders its line from the victim's side, the others from the caster's.
TEST_F(AttackSpells, AnElementPowerSpeaksToEachSideBeforeItStrikes) {
    struct Case {
        const char* spell;
        const char* to_caster;
        const char* to_bystander;
    };
    const Case cases[] = {
        {"air power", "You summon the swift powers of air to pummel the orc!",
         "Ada summons the swift powers of air to pummel the orc!"},
        {"earth power", "You call upon the weighty earth powers to shatter the orc!",
         "Ada calls on earth powers and the orc is crushed by its own weight!"},
    };
    auto& ada = fighter("Ada", *hall, 80);
    auto& bea = fighter("Bea", *hall, 50);
    for (const Case& c : cases) {
        Char& orc = mob("orc", *hall);
        orc.hp = orc.maxhp = 100000;
        const int sn = skill_lookup(c.spell);
        // The function is taken from the skill table, so the test also checks that each named row
        // leads to the right spell.
        skill_table[sn].spell_fun(sn, 80, ada.ch, &orc);
        EXPECT_THAT(heard(ada), HasSubstr(c.to_caster)) << c.spell;
        EXPECT_THAT(heard(bea), HasSubstr(c.to_bystander)) << c.spell;
        EXPECT_LT(orc.hp, 100000) << c.spell;
        // The orc is removed before the next case, leaving a single orc in the hall for each
        // spell.
        extract_char(orc, true);
    }
}

TEST_F(AttackSpells, ColourSprayBlindsThoseInTheRoomForFiveTicks) {
    auto& ada = fighter("Ada", *hall, 50);
    Char& orc = mob("orc", *hall);
    orc.hp = orc.maxhp = 100000;
    const int sn = skill_lookup("colour spray");
    // Blinding is a matter of chance, so the spell is repeated, but it stops at the first success
    // so that the affect read below is the one from a single cast.
    for (int i = 0; i < 30 && !orc.affected_by.has(AFF_BLIND); ++i) spell_colour_spray(sn, 50, ada.ch, {});
    ASSERT_TRUE(orc.affected_by.has(AFF_BLIND));
    const Affect& blind = *orc.affected.front();
    // The affect carries the number of the spell that caused it, which is how it can be told from
    // other kinds of blindness.
    EXPECT_EQ(blind.type, sn);
    EXPECT_EQ(blind.duration, 5);
    EXPECT_EQ(blind.modifier, -4);
    EXPECT_FALSE(ada.ch.affected_by.has(AFF_BLIND));
}

TEST_F(AttackSpells, CallLightningNeedsTheOpenSkyAndBadWeather) {
    auto& ada = fighter("Ada", *hall, 50);
    const int sn = skill_lookup("call lightning");
    spell_call_lightning(sn, 50, ada.ch, {});
    EXPECT_THAT(heard(ada), HasSubstr("You must be out of doors."));

    Area& area = *new_area();
    Plane* sky = new_plane();
    area.plane = sky;
    Room& field = lit(3200, "A field");
    // The open sky is a matter of the room: the indoors flag must be off before the spell goes on
    // to look at the weather.
    field.flags.clear(ROOM_INDOORS);
    field.sector = SECT_FIELD;
    field.area = &area;
    char_from_room(ada.ch);
    char_to_room(ada.ch, field);
    Char& orc = mob("orc", field);
    // Sky 0 is refused and sky 2 accepted. The refused cast must leave the orc unharmed.
    sky->sky = 0;
    spell_call_lightning(sn, 50, ada.ch, {});
    EXPECT_THAT(heard(ada), HasSubstr("You need bad weather."));
    EXPECT_EQ(orc.hp, 100);

    sky->sky = 2;
    spell_call_lightning(sn, 50, ada.ch, {});
    EXPECT_THAT(heard(ada), HasSubstr("God's lightning strikes your foes!"));
    EXPECT_LT(orc.hp, 100);
}

TEST_F(AttackSpells, FireBreathBurnsScrollsAndLeavesWeaponsAlone) {
    Char& dragon = mob("dragon", *hall, 100);
    auto& ada = fighter("Ada", *hall, 50);
    ada.ch.hp = ada.ch.maxhp = 100000;
    Object& scroll = item_proto(6001, "scroll", "a dry scroll", ITEM_SCROLL);
    for (int i = 0; i < 8; ++i) give(ada.ch, scroll);
    weapon(ada.ch, 1, 1, 2, LOC_NONE);
    const int sn = skill_lookup("fire breath");
    // Burning an item is random, so twenty breaths at eight scrolls make it all but certain that
    // one catches fire. Ada's large health keeps her alive through them.
    for (int i = 0; i < 20; ++i) spell_fire_breath(sn, 100, dragon, &ada.ch);
    const std::string told = heard(ada);
    EXPECT_THAT(told, HasSubstr("A dry scroll crackles and burns!"));
    EXPECT_THAT(told, Not(HasSubstr("blade")));
}

// A protected victim's attack program that sends the caster away ends the
// walk: nobody is left to aim the spell at the rest of the room.
TEST_F(AttackSpells, ARoomSpellEndsWhenItsCasterIsSentAway) {
    // The orc stays unhurt only if the walk reaches the warden first, so the order in which these
    // two are placed matters.
    Char& orc = mob("orc", *hall);
    Char& warden = mob("warden", *hall);
    MudProg* prog = new_mprog();
    prog->type = PROG_ATTACK;
    prog->args = "100";
    prog->comlist = "transfer $n 3100";
    warden.mob_index->mudprogs.push_back(*prog);
    // A program is stored in the list and its type is marked separately in progtypes, so both are
    // filled in.
    warden.mob_index->progtypes.set(PROG_ATTACK);
    auto& ada = fighter("Ada", *hall, 50);
    spell_blizzard(skill_lookup("blizzard"), 50, ada.ch, {});
    // This must hold before the orc is checked, because an unhurt orc proves nothing if the caster
    // never left.
    ASSERT_EQ(ada.ch.in_room, yard);
    EXPECT_EQ(orc.hp, 100);
}

}  // namespace
