/*
 * Casts single special attacks and checks hit points, positions, rooms and the messages the caster
 * hears. The spells run through SpellTest::cast, which sets the free text for one call and clears
 * it afterwards. Victims often get 100000 hit points so that they outlive the damage, while a
 * character meant to die is put at 1. Where the outcome depends on luck, the cast is repeated up
 * to a fixed limit and the wanted result is checked after the loop.
 */
#include "combat/spells/special_attack.h"

#include "combat/fight/rounds.h"
#include "combat/magic/casting.h"
#include "spell_fixture.h"
#include "world/upcalls.h"

namespace {

using testing::HasSubstr;
using testing::Not;

// Adds exits to the spell scene, for the gale that blows its victim out of the room.
class SpecialAttack : public SpellTest {
  protected:
    // Makes a one-way exit: nothing leads back from the far room unless link is called again the
    // other way round.
    static void link(Room& from, int door, Room& to) {
        Exit& exit = *new_exit();
        set_exit_destination(exit, &to);
        exit.from_room = &from;
        from.exits[static_cast<std::size_t>(door)] = &exit;
    }
};

// Pins the limit of alignment on the victim's side, -349 spared and -350 struck, then the refusal
// of an evil caster.
TEST_F(SpecialAttack, CondemnStrikesOnlyTheEvil) {
    Player& ada = fighter("Ada", *hall, 50);
    Char& orc = mob("orc", *hall, 10);
    orc.hp = orc.maxhp = 1000;
    orc.align = -349;
    cast("condemn", 50, ada.ch, &orc);
    EXPECT_EQ(orc.hp, 1000);
    EXPECT_THAT(heard(ada), HasSubstr("The orc does not seem to be affected."));
    orc.align = -350;
    cast("condemn", 50, ada.ch, &orc);
    EXPECT_LT(orc.hp, 1000);

    // With Ada at -500 the refusal must come before the target is looked at, so it is the same for
    // the orc and for herself, and her hit points stay at exactly 1000.
    ada.ch.align = -500;
    ada.ch.hp = ada.ch.maxhp = 1000;
    for (Char* target : {&orc, &ada.ch}) {
        cast("condemn", 50, ada.ch, target);
        EXPECT_THAT(heard(ada), HasSubstr("You are too EVIL to cast this."));
    }
    EXPECT_EQ(ada.ch.hp, 1000);
    // A god's punishment has no caster: the evil sacrificer stands in for one.
    condemn_without_caster(skill_lookup("condemn"), 25, ada.ch);
    EXPECT_LT(ada.ch.hp, 1000);
}

// The lich is level 50, so 44 and 56 are six levels away and must be spared, while 45 and 55 lie
// just on the edge of five.
TEST_F(SpecialAttack, DeathFieldEnvelopsOnlyLevelsWithinFive) {
    Char& lich = mob("lich", *hall, 50);
    lich.align = -1000;
    lich.hp = 500;
    Player& ada = fighter("Ada", *hall, 50);
    // Eight rounds give a wrong hit more than one chance to show. Every round adds four more
    // players, and those of one level share a name, so the check covers them together.
    for (int i = 0; i < 8; ++i) {
        for (int level : {44, 45, 55, 56}) {
            Player& p = fighter(format("P%d", level), *hall, level);
            p.ch.hp = p.ch.maxhp = 1000;
        }
        cast("death field", 50, lich, {});
        // Kept in a string because heard() empties the output, and two checks need the same text.
        const std::string seen = heard(ada);
        EXPECT_THAT(seen, Not(HasSubstr("The haze envelops P44!")));
        EXPECT_THAT(seen, Not(HasSubstr("The haze envelops P56!")));
    }
}

// The caster pays with everything: 100 hit points, 21 in every mana pool and 40 moves must all
// come down to exactly 1.
TEST_F(SpecialAttack, SoulBlastSpendsTheCaster) {
    Player& ada = fighter("Ada", *hall, 50);
    Char& orc = mob("orc", *hall, 10);
    orc.hp = orc.maxhp = 100000;
    ada.ch.hp = 100;
    ada.ch.mana.fill(21);
    ada.ch.move = 40;
    cast("soul blast", 50, ada.ch, &orc);
    EXPECT_EQ(ada.ch.hp, 1);
    EXPECT_EQ(ada.ch.move, 1);
    for (int pool : ada.ch.mana) EXPECT_EQ(pool, 1);
    // She is alive with 1 hit point but left lying smashed.
    EXPECT_EQ(ada.ch.position, POS_SMASHED);
    EXPECT_LT(orc.hp, 100000);
}

TEST_F(SpecialAttack, GaleBlowsAlongTheNamedDirectionOrIntoAWall) {
    Room& above = lit(3010, "Above");
    // Door 4 is up, the direction the cast text names below.
    link(*hall, 4, above);
    Player& ada = fighter("Ada", *hall, 200);
    bool blown = false;
    for (int i = 0; i < 10 && !blown; ++i) {
        Char& orc = mob("orc", *hall, 1);
        orc.hp = orc.maxhp = 100000;
        // set_fighting is called just for someone who has no opponent yet; after that Ada's
        // pointer is aimed at this round's orc.
        if (!ada.ch.fighting) set_fighting(ada.ch, orc);
        ada.ch.fighting = &orc;
        if (!orc.fighting) set_fighting(orc, ada.ch);
        cast("gale", 200, ada.ch, &orc, "orc up");
        if (orc.in_room != hall) {
            EXPECT_EQ(orc.in_room, &above);
            blown = true;
        }
        // Ends the fight on both sides before the next round brings a fresh orc.
        stop_fighting(ada.ch, true);
    }
    EXPECT_TRUE(blown);

    Char& elf = mob("elf", *hall, 1);
    elf.hp = elf.maxhp = 100000;
    hall->exits[DIR_NORTH] = new_exit();  // an exit that leads nowhere is a wall
    // The first two texts name no direction, and they must not send the elf through the open exit
    // above. North is tried four times, as one cast may not blow at all.
    for (std::string_view word : {"elf xyzzy", "elf", "elf north", "elf north", "elf north", "elf north"}) {
        cast("gale", 200, ada.ch, &elf, word);
        EXPECT_EQ(elf.in_room, hall) << word;
    }
}

// The caster is also the target here, and must not be destroyed by the spell.
TEST_F(SpecialAttack, GotterdammerungOnOneselfFails) {
    Char& god = mob("god", *hall, 900);
    cast("gotterdammerung", 900, god, &god);
    EXPECT_FALSE(god.deleted);
}

// The fight is checked before the weapon: with neither, Ada hears about the fight first.
TEST_F(SpecialAttack, DancingWeaponNeedsAFightAndAWeapon) {
    Player& ada = fighter("Ada", *hall, 50);
    cast("dancing weapon", 50, ada.ch, {});
    EXPECT_THAT(heard(ada), HasSubstr("You must be fighting to cast this spell."));
    Char& orc = mob("orc", *hall, 1);
    orc.hp = orc.maxhp = 100000;
    set_fighting(ada.ch, orc);
    cast("dancing weapon", 50, ada.ch, {});
    EXPECT_THAT(heard(ada), HasSubstr("You must be wielding a weapon."));
    Obj& blade = weapon(ada.ch, 3, 1, 2);
    cast("dancing weapon", 50, ada.ch, {});
    EXPECT_EQ(blade.in_room, hall) << "the fight goes on: the blade lies on the floor";
    // The flag must not stay on the caster once the spell is over.
    EXPECT_FALSE(ada.ch.affected_by.has(AFF_NEVER_MISS));
}

// Set in the yard because a slain player wakes in the hall, so finding Ada there proves that she
// died during her own attack.
TEST_F(SpecialAttack, ADancingWeaponGoesWithACasterItsAttackKilled) {
    corpse_protos();
    Player& ada = fighter("Ada", *yard, 50);
    Char& salamander = mob("salamander", *yard, 400);
    // The flaming shield hurts whoever strikes its bearer, and with 1 hit point Ada does not
    // survive that.
    salamander.affected_by.set(AFF_FLAMING);
    salamander.hp = salamander.maxhp = 100000;
    set_fighting(ada.ch, salamander);
    Obj& blade = weapon(ada.ch, 3, 1, 2);
    ada.ch.hp = 1;
    cast("dancing weapon", 50, ada.ch, {});
    ASSERT_EQ(ada.ch.in_room, hall) << "the shield killed Ada";
    EXPECT_EQ(blade.in_room, nullptr) << "the blade lies in her corpse, not on the floor";
    ASSERT_NE(blade.in_obj, nullptr);
    EXPECT_EQ(blade.in_obj->item_type, ITEM_PC_CORPSE);
    EXPECT_THAT(heard(ada), Not(HasSubstr("returns to")));
}

// Without wings or the flying flag the bat is refused as a target. Given both, it must lose both.
TEST_F(SpecialAttack, EarthBindGroundsFlyers) {
    Player& ada = fighter("Ada", *hall, 200);
    Char& bat = mob("bat", *hall, 1);
    bat.hp = bat.maxhp = 100000;
    bat.parts.clear(LIMB_WINGS);
    cast("earth bind", 200, ada.ch, &bat);
    EXPECT_THAT(heard(ada), HasSubstr("They are not flying."));
    bat.parts.set(LIMB_WINGS);
    bat.affected_by.set(AFF_FLYING);
    // Stops at the first cast that takes the wings, and gives up after ten.
    for (int i = 0; i < 10 && bat.parts.has(LIMB_WINGS); ++i) cast("earth bind", 200, ada.ch, &bat);
    EXPECT_FALSE(bat.parts.has(LIMB_WINGS));
    EXPECT_FALSE(bat.affected_by.has(AFF_FLYING));
}

// A gale that slams its victim to death lays nobody down: a player killed in an
// arena wakes in the temple resting, not smashed.
TEST_F(SpecialAttack, AGaleThatKillsLaysNobodyDown) {
    yard->flags.set(ROOM_ARENA);
    Player& ada = fighter("Ada", *yard, 200);
    Player& bob = fighter("Bob", *yard, 10);
    for (int i = 0; i < 20 && bob.ch.in_room == yard; ++i) {
        // Set again before every cast, so that the first slam is enough to kill him.
        bob.ch.hp = 1;
        cast("gale", 200, ada.ch, &bob.ch, "bob north");
    }
    // If Bob were still in the yard, his position would say nothing about waking up, so the test
    // stops here.
    ASSERT_EQ(bob.ch.in_room, hall) << "no gale killed Bob";
    EXPECT_EQ(bob.ch.position, POS_RESTING);
}

}  // namespace
