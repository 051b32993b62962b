/*
 * Checks webs, feeding, staking and combos, whose results depend on a character's state or gear as
 * much as on skill. Each test sets that state by hand on characters from the fight fixture, issues
 * the command or calls the struggle directly, and then reads the reply and what changed.
 */
#include "combat/skills/holds.h"

#include "combat/fight/fight_fixture.h"
#include "combat/fight/rounds.h"
#include "world/rules/affects.h"
#include "world/upcalls.h"

namespace {

using testing::HasSubstr;

class Holds : public FightTest {
  protected:
    Player& trained(std::string_view name, Room& where, std::initializer_list<int*> skills) {
        Player& p = fighter(name, where, 50);
        p.ch.trust = 800;
        // Every skill passed is set to 100, and the class is left as fighter() made it.
        for (int* sn : skills) p.ch.pcdata->skill[*sn] = 100;
        return p;
    }
};

TEST_F(Holds, TheGhostlySlipOutOfAWebAtTheirNextStruggle) {
    Player& ada = fighter("Ada", *hall);
    Affect web;
    web.type = gsn_web;
    web.duration = 10;
    web.bits.set(AFF_HOLD);
    ada.ch.pcdata->strength = -100;  // caught fast by its own strength
    affect_to_char(ada.ch, web, nullptr);
    ASSERT_TRUE(ada.ch.affected_by.has(AFF_HOLD));
    // The text heard so far is thrown away, so the last check sees only what the struggle printed.
    heard(ada);
    ada.ch.affected_by.set(AFF_PASS_DOOR);
    web_struggle(ada.ch);
    EXPECT_FALSE(ada.ch.affected_by.has(AFF_HOLD));
    EXPECT_FALSE(is_affected(ada.ch, gsn_web));
    EXPECT_THAT(heard(ada), HasSubstr("bonds pass straight through you as you move."));
}

TEST_F(Holds, ANonVampireFeedingMissesButStartsTheFight) {
    Player& ada = fighter("Ada", *hall);
    Char& rat = mob("rat", *hall);
    const std::string told = ada.types("feed rat");
    EXPECT_THAT(told, HasSubstr("You must have blooood!"));
    EXPECT_THAT(told, HasSubstr("You missed!"));
    EXPECT_EQ(ada.ch.fighting, &rat);
    EXPECT_EQ(rat.fighting, &ada.ch);
    EXPECT_EQ(rat.hp, 100);
    EXPECT_THAT(ada.types("feed ada"), HasSubstr("You missed!")) << "a fighter feeds on its opponent";
}

TEST_F(Holds, AStakeOfWoodLeavesAVampireAtOneHitPointBeforeItsBlow) {
    Player& ada = trained("Ada", *hall, {&gsn_stake});
    Player& vlad = fighter("Vlad", *hall, 1);
    vlad.ch.race = race_lookup("Vampire");
    vlad.ch.act.set(PLR_OUTLAW);
    vlad.ch.hp = vlad.ch.maxhp = 500;
    vlad.ch.position = POS_SLEEPING;
    EXPECT_THAT(ada.types("stake vlad"), HasSubstr("You lack a wielded stake to stake."));

    // The refused attempt may have disturbed Vlad, so his fight, hit points and sleep are all put
    // back before the real one.
    stop_fighting(vlad.ch, true);
    vlad.ch.hp = 500;
    vlad.ch.position = POS_SLEEPING;
    ada.ch.wait = 0;
    Obj& stake = weapon(ada.ch, WPN_PIERCE, 1, 2);
    stake.obj_index->material = MAT_WOOD;
    ada.types("stake vlad");
    // Four points off 500 would leave 496, so a result of 1 or less shows that the wooden stake
    // first cut him down to 1.
    EXPECT_LE(vlad.ch.hp, 1) << "at 1 before the four points of the stake";
}

TEST_F(Holds, ACombosRefusalsAndItsChain) {
    Player& ada = trained("Ada", *hall, {});
    Char& rat = mob("rat", *hall);
    set_fighting(ada.ch, rat);
    EXPECT_THAT(ada.types("combo"), HasSubstr("Which combo?"));
    EXPECT_THAT(ada.types("combo tiger"), HasSubstr("That combination is not possible."));
    EXPECT_THAT(ada.types("combo bull"), HasSubstr("making an idiot of yourself"));
    Obj& sword = weapon(ada.ch, WPN_SLASH, 1, 2);
    // Bull is still unlearned here, yet the reply has changed from the one above, so gear is
    // checked before skill.
    EXPECT_THAT(ada.types("combo bull"), HasSubstr("Your gear gets in the way!"));
    unequip_char(ada.ch, sword);

    const int bull = skill_lookup("bull combo");
    ada.ch.pcdata->skill[bull] = 100;
    // The combo chains other moves, so those are learned along with the combo's own row.
    for (int* sn : {&gsn_backhand, &gsn_knee, &gsn_uppercut}) ada.ch.pcdata->skill[*sn] = 100;
    ada.ch.affected_by.set(AFF_NEVER_MISS);
    rat.hp = rat.maxhp = 100000;
    ada.ch.wait = 0;
    ada.types("combo bull");
    EXPECT_LT(rat.hp, 100000);
}

}  // namespace
