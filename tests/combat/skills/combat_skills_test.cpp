/*
 * Plays out combat commands as a player would type them and checks the replies, fight pointers,
 * hit points and flags that follow. Each test builds its cast in the hall through the fight
 * fixture, then sends lines through types() or calls the fight functions directly. Outcomes that
 * may take several tries are repeated in a bounded loop, with the attacker's wait cleared before
 * each one. Refusals are mostly kept as tables pairing a typed line with a piece of the expected
 * reply.
 */
#include "combat/skills/combat_skills.h"

#include "combat/fight/damage.h"
#include "combat/fight/fight_fixture.h"
#include "combat/fight/hits.h"
#include "combat/fight/rounds.h"
#include "combat/skills/holds.h"
#include "world/rules/affects.h"
#include "world/rules/events.h"
#include "world/upcalls.h"

namespace {

using testing::HasSubstr;
using testing::Not;

class CombatSkills : public FightTest {
  protected:
    // A player who may use every skill, with these learned.
    Player& trained(std::string_view name, Room& where, std::initializer_list<int*> skills,
                    int percent = 100) {
        Player& p = fighter(name, where, 50);
        p.ch.trust = 800;
        p.ch.class_index = CLASS_WARRIOR;
        // The skills come as pointers to their global row numbers and are read only here, so those
        // numbers must already be assigned when a test calls the helper. A skill that is not
        // passed keeps whatever fighter() gave it.
        for (int* sn : skills) p.ch.pcdata->skill[*sn] = percent;
        return p;
    }
};

TEST_F(CombatSkills, AttacksNeedAVictimHereThatMayBeAttacked) {
    Player& ada = trained("Ada", *hall, {&gsn_kick});
    Player& bob = fighter("Bob", *hall);
    Char& pet = mob("dog", *hall);
    pet.affected_by.set(AFF_CHARM);
    pet.master = &bob.ch;
    struct Case {
        const char* line;
        const char* told;
    };
    // "kick bob" and "strangle bob" name the same victim but get different replies: strangle was
    // not learned, and that is reported ahead of the rule about players.
    const Case cases[] = {
        {"kick", "Kick whom?"},
        {"kick nobody", "They aren't here."},
        {"kick bob", "You must MURDER a player."},
        {"kick dog", "You must MURDER a charmed creature."},
        {"strangle bob", "You don't know how to strangle yet."},
        {"rescue", "Rescue whom?"},
        {"taunt ada", "You can't taunt yourself."},
        {"taunt bob", "You must MURDER a player."},
        {"flee", "You aren't fighting anyone."},
        {"combo eagle", "You should be fighting first."},
    };
    // Taunt and rescue are learned before the loop so that their lines reach the checks on the
    // victim instead of stopping at a missing skill.
    ada.ch.pcdata->skill[gsn_taunt] = 100;
    ada.ch.pcdata->skill[gsn_rescue] = 100;
    for (const Case& c : cases) EXPECT_THAT(ada.types(c.line), HasSubstr(c.told)) << c.line;
    EXPECT_EQ(ada.ch.fighting, nullptr);
    EXPECT_EQ(bob.ch.fighting, nullptr);

    // Kim is made without trained(). Her "kick dog" meets the refusal about training and not the
    // one about charmed creatures, so the skill is checked before the victim's standing.
    Player& kim = fighter("Kim", *hall);
    EXPECT_THAT(kim.types("kick dog"), HasSubstr("You'd better leave the martial arts to fighters."));
    EXPECT_THAT(kim.types("backstab dog"), HasSubstr("You better leave the assassin trade to thieves."));
}

TEST_F(CombatSkills, KillingOneselfStrikesOneselfAndAFighterKeepsItsOpponent) {
    Player& ada = trained("Ada", *hall, {});
    EXPECT_THAT(ada.types("kill self"), HasSubstr("You hit yourself.  Ouch!"));
    // Any fight left over from the blow against herself is ended here, so that the rat is the only
    // opponent in what follows.
    stop_fighting(ada.ch, true);
    Char& rat = mob("rat", *hall);
    Char& cat = mob("cat", *hall);
    set_fighting(ada.ch, rat);
    // The current opponent wins over the typed name: with the rat already fought, asking for "cat"
    // still returns the rat.
    EXPECT_EQ(get_combat_victim(ada.ch, "cat", "Kick"), &rat);
    EXPECT_THAT(ada.types("kill cat"), HasSubstr("You do the best you can!"));
    EXPECT_EQ(cat.fighting, nullptr);
}

TEST_F(CombatSkills, AKickStartsTheFightAndHurts) {
    Player& ada = trained("Ada", *hall, {&gsn_kick});
    Char& rat = mob("rat", *hall, 40);
    // Ten thousand hit points keep the rat alive through the kick, so both fight pointers can
    // still be read afterwards.
    rat.hp = rat.maxhp = 10000;
    ada.types("kick rat");
    EXPECT_EQ(rat.fighting, &ada.ch);
    EXPECT_EQ(ada.ch.fighting, &rat);
    // A lower bound, since the wait may fall up to 20 short of the beats in the table.
    EXPECT_GE(ada.ch.wait, skill_table[gsn_kick].beats - 20);
}

TEST_F(CombatSkills, TheBladeIsAskedForOnlyOnceTheVictimIsKnown) {
    Player& ada = trained("Ada", *hall, {&gsn_backstab, &gsn_slit_throat, &gsn_impale});
    mob("rat", *hall);
    struct Case {
        const char* line;
        const char* told;
    };
    // Ada is handed no weapon. Lines with no name, an unknown name or her own must be refused on
    // account of the victim, and only those naming the rat get as far as the blade.
    const Case cases[] = {
        {"backstab", "Backstab whom?"},
        {"slit", "Slit the throat of whom?"},
        {"impale", "Impale whom?"},
        {"backstab nobody", "They aren't here."},
        {"backstab self", "How can you sneak up on yourself?"},
        {"slit self", "How can you sneak up on yourself?"},
        {"backstab rat", "You need to wield a piercing weapon."},
        {"slit rat", "You need to wield a slicing or slashing weapon."},
    };
    for (const Case& c : cases) EXPECT_THAT(ada.types(c.line), HasSubstr(c.told)) << c.line;
}

TEST_F(CombatSkills, ABackstabOnASleeperAlwaysLandsAndWakesIt) {
    // At a skill of 1 a landed stab cannot be credited to training. The victim's sleep has to
    // carry it, while AFF_NEVER_MISS takes chance out of the blow.
    Player& ada = trained("Ada", *hall, {&gsn_backstab}, 1);
    weapon(ada.ch, WPN_PIERCE, 5, 10);
    ada.ch.affected_by.set(AFF_NEVER_MISS);
    Char& rat = mob("rat", *hall);
    rat.hp = rat.maxhp = 10000;
    rat.position = POS_SLEEPING;
    ada.types("backstab rat");
    EXPECT_LT(rat.hp, 10000);
    EXPECT_GE(rat.position, POS_GETTING_UP);

    Char& cat = mob("cat", *hall);
    // Fifty hit points leave the cat below its maximum, which is enough for the approach to be
    // refused.
    cat.hp = 50;
    stop_fighting(ada.ch, true);
    ada.ch.wait = 0;
    EXPECT_THAT(ada.types("backstab cat"), HasSubstr("is hurt and suspicious ... you can't sneak up."));
}

TEST_F(CombatSkills, ATrippedMobileLiesDownFightsNobodyAndGetsUpLater) {
    Player& ada = trained("Ada", *hall, {&gsn_trip});
    Char& rat = mob("rat", *hall, 1);
    set_fighting(rat, ada.ch);
    set_fighting(ada.ch, rat);
    affect_to_char(rat, make_affect(gsn_berserk, 10, -1, APPLY_NONE, 0, {AFF_BERSERK}), nullptr);
    ada.ch.pcdata->dexterity = 25;
    // A trip can fail, so up to ten are tried. Each round puts the rat back in POS_FIGHTING, and
    // POS_SLEEPING both ends the loop and marks the fall that the assertion below requires.
    for (int i = 0; i < 10 && rat.position != POS_SLEEPING; ++i) {
        ada.ch.wait = 0;
        rat.position = POS_FIGHTING;
        do_trip(ada.ch, "rat");
    }
    ASSERT_EQ(rat.position, POS_SLEEPING);
    EXPECT_EQ(rat.fighting, nullptr);
    EXPECT_GE(rat.wait, 36);
    // A time of zero or more shows that the stand-up event is queued; without it nothing here
    // would bring the rat back to its feet.
    EXPECT_GE(get_event_time(rat.events, evt_stand_up), 0);
    EXPECT_FALSE(rat.affected_by.has(AFF_BERSERK)) << "the rage ends with the fight";
}

TEST_F(CombatSkills, TheBlinkRateIsKeptWhileOffAndCapped) {
    Player& ada = trained("Ada", *hall, {&gsn_blink});
    struct Case {
        const char* line;
        const char* told;
        int rate;
    };
    // The sign of blink_rate carries the switch and its size the remembered rate. "blink 70" is
    // capped to 50, "off" stores -50, a second "off" must leave -50 alone instead of flipping it,
    // and "on" brings back 50. With 0 there is nothing to restore, so "on" asks for a rate. The
    // lines share one player and depend on this order.
    const Case cases[] = {
        {"blink", "You aren't blinking incoming attacks.", 0},
        {"blink on", "Please specify the rate of blinking.", 0},
        {"blink 70", "You will attempt to blink incoming attacks 50% of the time.", 50},
        {"blink", "You are blinking at 50%.", 50},
        {"blink off", "You wont attempt to blink incoming attacks.", -50},
        {"blink", "If you were blinking you would be at 50%.", -50},
        {"blink off", "You weren't blinking attacks.", -50},
        {"blink on", "You will attempt to blink at a rate of 50.", 50},
        {"blink 99999999999", "50% of the time.", 50},
        {"blink sideways", "Please specify a rate of blinking, 'on' or 'off'.", 50},
    };
    for (const Case& c : cases) {
        EXPECT_THAT(ada.types(c.line), HasSubstr(c.told)) << c.line;
        EXPECT_EQ(ada.ch.pcdata->blink_rate, c.rate) << c.line;
    }
}

TEST_F(CombatSkills, ARescueNeedsAMobileAttackingTheFriend) {
    Player& ada = trained("Ada", *hall, {&gsn_rescue});
    Player& bob = fighter("Bob", *hall);
    Player& cy = fighter("Cy", *hall);
    bob.ch.leader = &ada.ch;
    cy.ch.act.set(PLR_OUTLAW);
    set_fighting(cy.ch, bob.ch);
    set_fighting(bob.ch, cy.ch);
    // Bob's attacker is a player here, so the rescue fails even at full skill.
    EXPECT_THAT(ada.types("rescue bob"), HasSubstr("You fail the rescue."));

    Char& wolf = mob("wolf", *hall);
    // Cy leaves the fight before the wolf attacks, so the second rescue meets a mobile and not the
    // player who stood in the way of the first.
    stop_fighting(cy.ch, false);
    set_fighting(wolf, bob.ch);
    ada.ch.wait = 0;
    EXPECT_THAT(ada.types("rescue bob"), HasSubstr("You rescue Bob!"));
    EXPECT_EQ(wolf.fighting, &ada.ch);
}

TEST_F(CombatSkills, FleeingIsRefusedToTheHeldAndTheRaging) {
    Player& ada = trained("Ada", *hall, {});
    Player& bob = fighter("Bob", *hall);
    set_fighting(ada.ch, bob.ch);
    // The grip is recorded on the strangler, so it is Bob's flags that stop Ada. Each hindrance is
    // lifted before the next is set, which ties every reply to a single cause.
    bob.ch.pcdata->state_flags = 0x2000;
    EXPECT_THAT(ada.types("flee"), HasSubstr("Bob has its hands around your throat, free yourself first!"));
    bob.ch.pcdata->state_flags = 0;
    ada.ch.affected_by.set(AFF_BERSERK);
    EXPECT_THAT(ada.types("flee"), HasSubstr("You can't flee, you're BERSERK!"));
    ada.ch.affected_by.clear(AFF_BERSERK);
    ada.ch.affected_by.set(AFF_HOLD);
    EXPECT_THAT(ada.types("flee"), HasSubstr("You are stuck in a snare!  You can't move!"));
    ada.ch.affected_by.clear(AFF_HOLD);
    EXPECT_THAT(ada.types("flee"), HasSubstr("You failed!\tYou lose 10 exps.")) << "no way out";
}

TEST_F(CombatSkills, AFleeingPlayerLeavesThroughAnOpenExit) {
    Player& ada = trained("Ada", *hall, {});
    Char& ogre = mob("ogre", *hall);
    ogre.act.set(ACT_HUNTER);
    Exit& out = *new_exit();
    out.from_room = hall;
    set_exit_destination(out, yard);
    // The exit needs its destination and its slot in the hall; without the slot, flee would find
    // no way north.
    hall->exits[DIR_NORTH] = &out;
    set_fighting(ada.ch, ogre);
    set_fighting(ogre, ada.ch);
    std::string told;
    // Flee may fail, so it is tried up to ten times, with the opponent set again before each try.
    // The replies are added together, so the success message is found whichever round produced it.
    for (int i = 0; i < 10 && ada.ch.in_room == hall; ++i) {
        set_fighting(ada.ch, ogre);
        ada.ch.wait = 0;
        told += ada.types("flee");
    }
    ASSERT_EQ(ada.ch.in_room, yard);
    EXPECT_THAT(told, HasSubstr("You flee from combat!  You lose 25 exps."));
    // The ogre has stopped fighting but keeps Ada as its quarry, the result expected for a mobile
    // flagged ACT_HUNTER.
    EXPECT_EQ(ogre.hunting, &ada.ch);
    EXPECT_EQ(ogre.fighting, nullptr);
}

TEST_F(CombatSkills, TheStrangledStruggleInsteadOfStriking) {
    Player& ada = trained("Ada", *hall, {&gsn_strangle});
    Char& rat = mob("rat", *hall, 1);
    set_fighting(ada.ch, rat);
    set_fighting(rat, ada.ch);
    // state_flags counts the hold in steps of 0x2000, so this value is a hold in its first step.
    ada.ch.pcdata->state_flags = 0x2000;
    const int hp = ada.ch.hp;
    one_hit(rat, ada.ch, TYPE_UNDEFINED, LOC_RWIELDED);
    EXPECT_EQ(ada.ch.hp, hp);
    EXPECT_THAT(heard(ada), HasSubstr("The rat is struggling but you hold firm."));

    // The hold is set afresh because the rat's struggle may have altered it, and the rat's hit
    // points are raised so that the squeeze cannot kill it.
    ada.ch.pcdata->state_flags = 0x2000;
    rat.hp = rat.maxhp = 100000;
    multi_hit(ada.ch, rat, TYPE_UNDEFINED);
    EXPECT_EQ(rat.hp, 100000) << "a strangler strikes no blows";
    strangle_update(ada.ch);
    EXPECT_LT(rat.hp, 100000);
    // strangle_update moves the hold on by one step: 0x2000 becomes 0x4000, and dividing by 0x2000
    // gives 2. Lower bits drop out of the division.
    EXPECT_EQ(ada.ch.pcdata->state_flags / 0x2000, 2);
}

TEST_F(CombatSkills, AHoldLastsTheStranglersLevelWhateverHisMagicLore) {
    // Both skills stand at 200 so that any bonus from magic lore would show up as a duration other
    // than Ada's level.
    Player& ada = trained("Ada", *hall, {&gsn_strangle, &gsn_magic_lore}, 200);
    Char& rat = mob("rat", *hall, 1);
    rat.hp = rat.maxhp = 100000;
    for (int i = 0; i < 30 && !is_affected(rat, gsn_strangle); ++i) {
        ada.ch.wait = 0;
        ada.types("strangle rat");
    }
    // Without this assertion the loop below could find no strangle affect and pass without
    // checking anything.
    ASSERT_TRUE(is_affected(rat, gsn_strangle));
    for (const Affect& af : rat.affected) {
        if (af.type != gsn_strangle) continue;
        EXPECT_EQ(af.duration, ada.ch.level);
    }
}

TEST_F(CombatSkills, SlayPicksItsMessageByPrefix) {
    Player& ida = fighter("Ida", *hall, 900);
    ida.ch.trust = 900;
    ida.ch.pcdata->immskill = "slay";
    EXPECT_THAT(ida.types("slay"), HasSubstr("Usage: slay <character> [type]"));
    EXPECT_THAT(ida.types("slay ida"), HasSubstr("Suicide is a mortal sin."));
    Char& rat = mob("rat", *hall);
    EXPECT_THAT(ida.types("slay rat de"), HasSubstr("You rip through the rat's chest"));
    // The mobile is only marked deleted at this point and its object can still be read, so the
    // reference stays usable for this check.
    EXPECT_TRUE(rat.deleted);
    Char& cat = mob("cat", *hall);
    // "dem" begins the word demon, yet no message about a demon may appear.
    EXPECT_THAT(ida.types("slay cat dem"), Not(HasSubstr("demon")));
    EXPECT_TRUE(cat.deleted);

    Player& mo = fighter("Mo", *hall);
    EXPECT_THAT(mo.types("sla"), Not(HasSubstr("spell it out")));
}

TEST_F(CombatSkills, TendingWoundsNeedsABandageWithoutFieldDressing) {
    Player& ada = trained("Ada", *hall, {});
    Player& bob = fighter("Bob", *hall);
    EXPECT_THAT(ada.types("tend bob"), HasSubstr("They have no need of your assistance."));
    // The damaged limb and the bleeding are separate state, and one bandage has to clear both. It
    // is used up in doing so, hence the empty inventory at the end.
    bob.ch.damaged.set(LIMB_LEFT_ARM);
    bob.ch.affected_by.set(AFF_BLEEDING);
    EXPECT_THAT(ada.types("tend bob"), HasSubstr("You can't repair their wounds without bandages."));
    Object& bandage = item_proto(vnum::bandage, "bandage", "a bandage", ITEM_TRASH);
    give(ada.ch, bandage);
    const std::string told = ada.types("tend bob");
    EXPECT_THAT(told, HasSubstr("You wraps Bob's wounds with a bandage."));
    EXPECT_TRUE(bob.ch.damaged.empty());
    EXPECT_FALSE(bob.ch.affected_by.has(AFF_BLEEDING));
    EXPECT_TRUE(ada.ch.carrying.empty());
}

TEST_F(CombatSkills, AMissedStrangleStillStartsTheFight) {
    Player& ada = trained("Ada", *hall, {&gsn_strangle}, 1);
    Char& rat = mob("rat", *hall, 1);
    std::string told;
    // The miss is what is wanted here, so a skill of 1 is tried until the failure text appears.
    // Ending the fight before every try proves that the pointers checked below were set by the
    // missed attempt itself.
    for (int i = 0; i < 20 && told.find("You fail to get a good grip.") == std::string::npos; ++i) {
        stop_fighting(ada.ch, true);
        ada.ch.wait = 0;
        told = ada.types("strangle rat");
    }
    ASSERT_THAT(told, HasSubstr("You fail to get a good grip."));
    EXPECT_EQ(ada.ch.fighting, &rat);
    EXPECT_EQ(rat.fighting, &ada.ch);
    EXPECT_GE(get_event_time(hall->events, evt_room_violence), 0) << "the rounds go on";
}

TEST_F(CombatSkills, ATauntedFighterTurnsInARageThatLasts) {
    Player& ada = trained("Ada", *hall, {&gsn_taunt});
    Player& bob = fighter("Bob", *hall);
    Char& rat = mob("rat", *hall, 1);
    set_fighting(rat, bob.ch);
    std::string told;
    // told keeps only the latest reply, which belongs to the try that turned the rat.
    for (int i = 0; i < 20 && rat.fighting != &ada.ch; ++i) {
        ada.ch.wait = 0;
        told = ada.types("taunt rat");
    }
    EXPECT_THAT(told, HasSubstr("You taunt the rat mercilessly"));
    EXPECT_EQ(rat.fighting, &ada.ch);
    // Ending a fight strips the rage, as the trip test shows, so the flag must still be there once
    // the rat has changed opponents.
    EXPECT_TRUE(rat.affected_by.has(AFF_BERSERK));
}

TEST_F(CombatSkills, APlayersWhirlwindSparesTheCharmed) {
    Player& ada = trained("Ada", *hall, {&gsn_whirlwind});
    ada.ch.affected_by.set(AFF_NEVER_MISS);
    weapon(ada.ch, WPN_SLASH, 5, 10);
    Player& bob = fighter("Bob", *hall);
    Char& dog = mob("dog", *hall, 1);
    dog.affected_by.set(AFF_CHARM);
    dog.master = &bob.ch;
    Char& rat = mob("rat", *hall, 1);
    for (Char* c : {&dog, &rat}) c->hp = c->maxhp = 100000;
    for (int i = 0; i < 20 && rat.hp == 100000; ++i) {
        ada.ch.wait = 0;
        // Movement is refilled on every try so that repeated whirlwinds do not run out of it.
        ada.ch.move = ada.ch.maxmove = 1000;
        (void)ada.types("whirlwind");
    }
    // Proves that the whirlwind struck someone; otherwise the dog's untouched hit points would
    // mean nothing.
    ASSERT_LT(rat.hp, 100000);
    EXPECT_EQ(dog.hp, 100000);
}

}  // namespace
