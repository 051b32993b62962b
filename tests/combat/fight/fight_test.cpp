/*
 * Checks the combat rules against a small world of two rooms: blows and their limits, deaths and
 * corpses, experience, lawful targets, and how fights start, spread and end. A test builds its
 * fighters through the fixture, often with one hit point or AFF_NEVER_MISS so that the outcome
 * does not hang on the dice. It then calls one rule directly, such as damage or violence_check, or
 * drives whole rounds through room_violence_update and pulse. Results are read from the
 * characters, the rooms' contents, the log and the text a player received. Prototypes for corpses
 * and money must be made before a death that should leave them.
 */
#include "combat/fight/damage.h"

#include <limits>

#include "combat/fight/death.h"
#include "combat/fight/defences.h"
#include "combat/fight/fight_fixture.h"
#include "combat/fight/hits.h"
#include "combat/fight/rounds.h"
#include "combat/fight/safety.h"
#include "combat/fight/wounds.h"
#include "combat/skills/combat_skills.h"
#include "world/records/religion.h"
#include "world/records/sysinfo.h"
#include "world/rules/affects.h"
#include "world/rules/events.h"
#include "world/rules/stats.h"
#include "world/upcalls.h"

namespace {

using testing::HasSubstr;
using testing::Not;

class Fight : public FightTest {
  protected:
    // Goes through affect_to_char instead of setting the bare bit, so that a test can see the end
    // of the affect take AFF_BERSERK away with it.
    static void enrage(Char& ch) {
        Affect rage;
        rage.type = gsn_berserk;
        rage.duration = -1;
        rage.bits.set(AFF_BERSERK);
        affect_to_char(ch, rage, nullptr);
    }
};

// Follows one kill through the typed command, the rounds, the corpse and the counters, so a break
// in any link between those rules shows up here.
TEST_F(Fight, AFightRunsFromTheFirstBlowToTheCorpse) {
    corpse_protos();
    Player& ada = fighter("Ada", *hall, 40);
    ada.ch.affected_by.set(AFF_NEVER_MISS);
    Mobile& rat_proto = proto("rat", 1);
    Char& rat = spawn(rat_proto, *hall);
    rat.hp = rat.maxhp = 30;
    rat.gold = 17;
    Object& tail = item_proto(4000, "tail", "a rat's tail", ITEM_TRASH);
    give(rat, tail);

    const std::string seen = ada.types("kill rat");
    EXPECT_THAT(seen, HasSubstr("rat"));
    // Runs the rounds directly, without waiting for pulses. The limit of 20 keeps a fight that
    // never ends from hanging the test, and the ASSERT on rat.deleted below then reports it.
    for (int round = 0; round < 20 && !rat.deleted; ++round) room_violence_update(*hall);
    // The kill may come during the command itself or in a later round, so the two stretches of
    // text are joined before the messages are looked for.
    const std::string after = seen + heard(ada);

    ASSERT_TRUE(rat.deleted);
    EXPECT_THAT(after, HasSubstr("The rat is DEAD!!"));
    EXPECT_THAT(after, HasSubstr("You receive"));
    EXPECT_EQ(ada.ch.fighting, nullptr);
    EXPECT_EQ(ada.ch.position, POS_STANDING);
    const Obj* corpse = find_in(*hall, vnum::npc_corpse);
    ASSERT_NE(corpse, nullptr);
    EXPECT_EQ(corpse->short_descr.view(), "the corpse of the rat");
    EXPECT_EQ(corpse->level, 1);
    EXPECT_EQ(corpse->contains.size(), 2U) << "the tail and the rat's gold";
    // One death is counted in three places: on the mobile's prototype, in the entry for its level,
    // which is 1 here, and on the killer.
    EXPECT_EQ(rat_proto.killed, 1);
    EXPECT_EQ(kill_entry(1).killed, 1);
    EXPECT_EQ(ada.ch.pcdata->killed, 1);
}

TEST_F(Fight, APlayerKilledByAMobileWakesAtTheTempleWithoutItsBelongings) {
    corpse_protos();
    Player& bob = fighter("Bob", *yard, 5);
    // The head is taken off first so that the restored body differs from the one he died with;
    // otherwise the check on parts could pass with nothing restored.
    bob.ch.parts.clear(LIMB_HEAD);
    Object& cap = item_proto(4001, "cap", "a cap", ITEM_ARMOUR);
    cap.wear_flags.set(WEAR_HEAD);
    give(bob.ch, cap, LOC_HEAD);
    Char& ogre = mob("ogre", *yard, 30);
    bob.ch.hp = 1;

    damage(ogre, bob.ch, 50, TYPE_HIT, 0);

    EXPECT_EQ(bob.ch.in_room, hall);
    EXPECT_EQ(bob.ch.position, POS_RESTING);
    EXPECT_FALSE(bob.ch.deleted);
    EXPECT_EQ(bob.ch.pcdata->died, 1);
    EXPECT_EQ(bob.ch.parts, race_info(bob.ch.race).body_parts) << "death restores the body";
    EXPECT_TRUE(bob.ch.carrying.empty());
    // Bob is in the hall by now, but his corpse stays where he fell, so the search is in the yard.
    const Obj* corpse = find_in(*yard, vnum::pc_corpse);
    ASSERT_NE(corpse, nullptr);
    EXPECT_EQ(corpse->short_descr.view(), "the corpse of Bob");
    EXPECT_FALSE(corpse->contains.empty());
    EXPECT_EQ(ogre.fighting, nullptr);
    EXPECT_THAT(heard(bob), HasSubstr("You have been KILLED!!"));
}

TEST_F(Fight, AnArenaDeathLeavesNoCorpseAndIsNotCounted) {
    corpse_protos();
    // Set before the blow: the same flag that spares the loser his corpse also makes one player a
    // lawful target for another, as the is_safe test shows.
    yard->flags.set(ROOM_ARENA);
    Player& bob = fighter("Bob", *yard, 5);
    Player& cy = fighter("Cy", *yard, 5);
    Object& cap = item_proto(4001, "cap", "a cap", ITEM_ARMOUR);
    cap.wear_flags.set(WEAR_HEAD);
    Obj& worn = give(bob.ch, cap, LOC_HEAD);
    bob.ch.hp = 1;
    // Lowered so that the check against maxmove proves a refill and not merely an untouched
    // figure.
    bob.ch.move = 3;

    damage(cy.ch, bob.ch, 50, TYPE_HIT, 0);

    EXPECT_EQ(bob.ch.in_room, hall);
    EXPECT_FALSE(in_room(*yard, vnum::pc_corpse));
    EXPECT_EQ(bob.ch.hp, bob.ch.maxhp);
    EXPECT_EQ(bob.ch.move, bob.ch.maxmove);
    EXPECT_EQ(bob.ch.pcdata->died, 0);
    // The cap is still Bob's but no longer on his head: an arena death undresses the loser without
    // taking anything from him.
    EXPECT_EQ(worn.carried_by, &bob.ch);
    EXPECT_FALSE(worn.worn());
}

// A thrown object strikes from the next room: the blow that kills there still
// ends in a death and a corpse, not a body left lying dead.
TEST_F(Fight, AKillingBlowFromTheNextRoomLeavesACorpse) {
    corpse_protos();
    Player& ada = fighter("Ada", *hall, 40);
    Char& rat = spawn(proto("rat", 1), *yard);
    rat.hp = 1;
    // The skill type matters here, since striker and victim stand in different rooms. An ordinary
    // multi_hit across rooms starts no fight, as a later test checks.
    damage(ada.ch, rat, 50, gsn_throw_weapon, 0);
    EXPECT_TRUE(rat.deleted);
    EXPECT_NE(find_in(*yard, vnum::npc_corpse), nullptr);
}

// Calls money_protos alone, so the corpse cannot be made while the gold still can. The death must
// go through all the same, with the tail and the coins left in the room and the lookup failure in
// the log.
TEST_F(Fight, AMissingCorpsePrototypeIsLoggedAndTheBelongingsFallToTheFloor) {
    money_protos();
    Player& ada = fighter("Ada", *hall, 40);
    Char& rat = mob("rat", *hall, 1);
    rat.gold = 5;
    Object& tail = item_proto(4000, "tail", "a rat's tail", ITEM_TRASH);
    give(rat, tail);
    rat.hp = 1;

    damage(ada.ch, rat, 50, TYPE_UNDEFINED, 0);

    EXPECT_TRUE(rat.deleted);
    EXPECT_TRUE(in_room(*hall, 4000));
    bool money = false;
    // Looks for the item type, not a vnum, so the check holds whichever money prototype the amount
    // of gold selects.
    for (const Obj& obj : hall->contents) money = money || obj.item_type == ITEM_MONEY;
    EXPECT_TRUE(money);
    bool found = false;
    for (const std::string& line : logged())
        found = found || line.find("no object prototype 10") != line.npos;
    EXPECT_TRUE(found);
}

TEST_F(Fight, ABuildersFormatCodesInACorpseAreKeptAsText) {
    corpse_protos();
    // Changed after corpse_protos has made it and before the death reads it. The first %s alone is
    // filled, with "the rat", hence the doubled "the the"; the rest stays as typed. Passed to
    // printf, %n would write through a pointer that was never given.
    get_obj_index(vnum::npc_corpse)->short_descr = "%n the %s of %s%d";
    Player& ada = fighter("Ada", *hall, 40);
    Char& rat = mob("rat", *hall, 1);
    rat.hp = 1;
    damage(ada.ch, rat, 50, TYPE_UNDEFINED, 0);
    const Obj* corpse = find_in(*hall, vnum::npc_corpse);
    ASSERT_NE(corpse, nullptr);
    EXPECT_EQ(corpse->short_descr.view(), "%n the the rat of %s%d");
}

TEST_F(Fight, ADeathCryIsHeardOnceInARoomThatTwoExitsReach) {
    corpse_protos();
    exit(*hall, DIR_SOUTH, *yard);
    exit(*hall, DIR_EAST, *yard);
    // An exit that leads back into the same room, beside the two that share the yard, so the cry
    // meets both a repeated neighbour and its own room.
    exit(*hall, DIR_UP, *hall);
    Player& bob = fighter("Bob", *yard);
    Char& rat = mob("rat", *hall, 1);
    death_cry(rat);
    const std::string told = heard(bob);
    const std::string cry = "You hear something's death cry.";
    // The cry must be there before it is counted: with no match at all, find and rfind would both
    // give npos and the comparison below would pass. Equal positions then mean exactly one cry.
    ASSERT_THAT(told, HasSubstr(cry));
    EXPECT_EQ(told.find(cry), told.rfind(cry)) << told;
}

TEST_F(Fight, ASleepingVictimTakesDoubleAndWakesGettingUp) {
    Player& ada = fighter("Ada", *hall, 20);
    Char& rat = mob("rat", *hall, 5);
    rat.position = POS_SLEEPING;
    damage(ada.ch, rat, 10, TYPE_UNDEFINED, 0);
    // The 10 passed in costs 60, so the doubling for sleep is not the whole of it: other factors
    // inside damage make up the remaining three. A change to any of them moves this figure.
    EXPECT_EQ(rat.hp, 100 - 60);
    EXPECT_EQ(rat.position, POS_GETTING_UP);
}

TEST_F(Fight, AnImmortalKeepsOneHitPoint) {
    Player& ida = fighter("Ida", *hall, 300);
    Char& ogre = mob("ogre", *hall, 30);
    // The blow is fifty times her hit points, so the 1 that remains comes from a floor and not
    // from a blow that happened to be small.
    damage(ogre, ida.ch, 5000, TYPE_UNDEFINED, 0);
    EXPECT_EQ(ida.ch.hp, 1);
    EXPECT_EQ(ida.ch.in_room, hall);
}

TEST_F(Fight, NoFightAnywhereWhileTheWorldForbidsIt) {
    sysinfo.flags.set(SYS_NOFIGHT);
    Player& ada = fighter("Ada", *hall);
    Char& rat = mob("rat", *hall);
    // Set by hand, without set_fighting, to stand for a fight already under way when the ban
    // comes. The refused blow must also end it.
    ada.ch.fighting = &rat;
    damage(ada.ch, rat, 10, TYPE_HIT, 0);
    EXPECT_EQ(rat.hp, 100);
    EXPECT_EQ(ada.ch.fighting, nullptr);
    EXPECT_THAT(heard(ada), HasSubstr("You can't fight!"));
    // The flag sits in sysinfo, outside the fixture, so it is cleared here. EXPECT does not leave
    // the test, so this line is reached even when a check above fails.
    sysinfo.flags.clear(SYS_NOFIGHT);
}

TEST_F(Fight, PlayersMayNotAttackPlayersOutsideTheLawsExceptions) {
    Player& ada = fighter("Ada", *hall);
    Player& bob = fighter("Bob", *hall);
    EXPECT_TRUE(is_safe(ada.ch, bob.ch));
    // Bob was safe already, so the result alone would not show this rule at work; the HERO message
    // does. His level goes back to 10 before the outlaw case.
    bob.ch.level = 260;
    EXPECT_TRUE(is_safe(ada.ch, bob.ch));
    EXPECT_THAT(heard(ada), HasSubstr("Bob is a HERO and is automatically safe."));
    bob.ch.level = 10;
    bob.ch.act.set(PLR_OUTLAW);
    EXPECT_FALSE(is_safe(ada.ch, bob.ch));
    bob.ch.act.clear(PLR_OUTLAW);
    hall->flags.set(ROOM_ARENA);
    EXPECT_FALSE(is_safe(ada.ch, bob.ch));
    // Each exception is removed before the next is tried, so that every answer has one cause.
    hall->flags.clear(ROOM_ARENA);
    hall->flags.set(ROOM_SAFE);
    // A mobile is used because another player would be safe here anyway. With the rat as target,
    // the answer can be put down to the room.
    Char& rat = mob("rat", *hall);
    EXPECT_TRUE(is_safe(ada.ch, rat));
    EXPECT_THAT(heard(ada), HasSubstr("is in a safe room."));
}

TEST_F(Fight, AttackingAVampireMakesAnOutlawOncePerCommand) {
    Player& ada = fighter("Ada", *hall, 20);
    Player& vlad = fighter("Vlad", *hall, 20);
    // Set before the first blow, since the penalty depends on the victim's race. The blows are of
    // 1 so that Vlad lives through both, and nothing runs between them, so they count as one
    // command.
    vlad.ch.race = race_lookup("Vampire");
    damage(ada.ch, vlad.ch, 1, TYPE_UNDEFINED, 0);
    damage(ada.ch, vlad.ch, 1, TYPE_UNDEFINED, 0);
    const std::string told = heard(ada);
    EXPECT_TRUE(ada.ch.act.has(PLR_OUTLAW));
    EXPECT_EQ(told.find("OUTLAW"), told.rfind("OUTLAW")) << told;
}

// Pins the borders by sample. A player is stunned at -2 and incapacitated at -3, while a mobile
// has no such stages and is dead at 0.
TEST_F(Fight, ThePositionFollowsTheHitPoints) {
    struct Case {
        bool npc;
        int hp;
        Position expected;
    };
    const Case cases[] = {
        {false, 5, POS_STANDING},
        {false, 0, POS_STUNNED},
        {false, -2, POS_STUNNED},
        {false, -3, POS_INCAPACITATED},
        {false, -6, POS_MORTALLY_WOUNDED},
        {false, -11, POS_DEAD},
        {true, 0, POS_DEAD},
    };
    Player& ada = fighter("Ada", *hall);
    Char& rat = mob("rat", *hall);
    for (const Case& c : cases) {
        Char& ch = c.npc ? rat : ada.ch;
        // Each case starts from the same position, because ada.ch is reused and would otherwise
        // carry over the last result. Starting stunned also means that 5 hit points must actively
        // bring her back to standing.
        ch.position = POS_STUNNED;
        ch.hp = c.hp;
        update_pos(ch);
        EXPECT_EQ(ch.position, c.expected) << c.hp;
    }
}

TEST_F(Fight, StoppingAFightEndsTheHoldAndTheRage) {
    Player& ada = fighter("Ada", *hall);
    Char& rat = mob("rat", *hall);
    set_fighting(ada.ch, rat);
    set_fighting(rat, ada.ch);
    // The value comes to 0x7001 and 0x1 is what remains, so stop_fighting clears the bits in
    // 0x7000 and must leave the others as they were.
    ada.ch.pcdata->state_flags = 0x2000 * 3 | 0x1000 | 0x1;
    enrage(ada.ch);

    // With true, the opponent's side ends as well, which is why the rat's pointer is checked along
    // with Ada's.
    stop_fighting(ada.ch, true);

    EXPECT_EQ(ada.ch.fighting, nullptr);
    EXPECT_EQ(rat.fighting, nullptr);
    EXPECT_EQ(ada.ch.pcdata->state_flags, 0x1);
    EXPECT_FALSE(ada.ch.affected_by.has(AFF_BERSERK));
    EXPECT_EQ(ada.ch.position, POS_STANDING);
}

// Sets up the ways a character can be tied to the troll: in a mutual fight, attacking it
// unanswered, formerly attacking it, and pointing at it from another room. The death must release
// all but the former attacker, whose new fight goes on.
TEST_F(Fight, ADeathStopsEveryoneFightingTheDeadAndNobodyElse) {
    corpse_protos();
    Player& ada = fighter("Ada", *hall);
    Player& bob = fighter("Bob", *hall);
    Char& troll = mob("troll", *hall);
    Char& wolf = mob("wolf", *hall);
    Char& boar = mob("boar", *hall);
    Char& hawk = mob("hawk", *yard);
    enrage(ada.ch);
    set_fighting(ada.ch, troll);
    set_fighting(wolf, troll);
    set_fighting(troll, ada.ch);
    set_fighting(boar, troll);
    // With false, the boar alone lets go; the troll's own fight with Ada is not touched.
    stop_fighting(boar, false);  // the boar turns on Bob instead
    set_fighting(boar, bob.ch);
    // Since set_fighting was not called, whatever it records about attackers may lack the hawk. A
    // death that consulted such a record alone, or the troll's room alone, could leave this
    // pointer aimed at the dead.
    hawk.fighting = &troll;  // set by hand, from another room
    hawk.position = POS_FIGHTING;
    ada.received();

    raw_kill(ada.ch, troll);

    for (const Char* c : {&ada.ch, &wolf, &hawk}) {
        EXPECT_EQ(c->fighting, nullptr) << c->name.view();
        EXPECT_EQ(c->position, POS_STANDING) << c->name.view();
    }
    EXPECT_THAT(heard(ada), HasSubstr("You feel your pulse slow down."));
    EXPECT_EQ(boar.fighting, &bob.ch);
    EXPECT_EQ(boar.position, POS_FIGHTING);
    EXPECT_TRUE(bob.ch.attackers.contains(boar));

    // The test never made Bob fight back, so it is through his attackers that the boar must be
    // found and stopped.
    stop_fighting(bob.ch, true);
    EXPECT_EQ(boar.fighting, nullptr);
    EXPECT_TRUE(bob.ch.attackers.empty());
}

TEST_F(Fight, SetFightingStartsTheRoundsAndKeepsASleeperAsleep) {
    Player& ada = fighter("Ada", *hall);
    Char& rat = mob("rat", *hall);
    rat.position = POS_SLEEPING;
    Affect nap;
    nap.type = gsn_sleep;
    nap.duration = 3;
    nap.bits.set(AFF_SLEEP);
    affect_to_char(rat, nap, nullptr);

    set_fighting(rat, ada.ch);
    // The affect goes but the position stays: the rat no longer sleeps by magic, yet set_fighting
    // alone does not put it on its feet.
    EXPECT_EQ(rat.position, POS_SLEEPING);
    EXPECT_FALSE(rat.affected_by.has(AFF_SLEEP));
    // An event time of zero or more means that a round is scheduled; a negative one means that
    // none is.
    EXPECT_GE(get_event_time(hall->events, evt_room_violence), 0);

    set_fighting(rat, ada.ch);
    bool found = false;
    for (const std::string& line : logged()) found = found || line.find("already fighting") != line.npos;
    EXPECT_TRUE(found);
}

TEST_F(Fight, MultiHitOnAStunnedVictimBySomeoneNotFightingDoesNothing) {
    Player& ada = fighter("Ada", *hall);
    Char& rat = mob("rat", *hall);
    rat.position = POS_STUNNED;
    // Set by hand to go with the stun, for update_pos would call a mobile at 0 hit points dead.
    // Unchanged figures afterwards show that multi_hit returned before touching either side.
    rat.hp = 0;
    multi_hit(ada.ch, rat, TYPE_UNDEFINED);
    EXPECT_EQ(ada.ch.fighting, nullptr);
    EXPECT_EQ(rat.hp, 0);
}

TEST_F(Fight, AVanishedOpponentIsDroppedEvenByTheBlind) {
    Player& ada = fighter("Ada", *hall);
    Char& rat = mob("rat", *hall);
    set_fighting(ada.ch, rat);
    // Blindness rules out any answer based on whether Ada sees the rat leave. The opponent must be
    // dropped because it is in another room.
    ada.ch.affected_by.set(AFF_BLIND);
    char_from_room(rat);
    char_to_room(rat, *yard);
    violence_check(ada.ch);
    EXPECT_EQ(ada.ch.fighting, nullptr);

    set_fighting(ada.ch, rat);
    extract_char(rat, true);
    EXPECT_EQ(ada.ch.fighting, nullptr) << "an extracted opponent is forgotten at once";
}

TEST_F(Fight, GroupsJoinTheirFightsAndShopkeepersNever) {
    Player& ada = fighter("Ada", *hall);
    Player& bob = fighter("Bob", *hall);
    bob.ch.leader = &ada.ch;
    Char& rat = mob("rat", *hall);
    set_fighting(ada.ch, rat);
    violence_check(bob.ch);
    EXPECT_EQ(bob.ch.fighting, &rat);

    Mobile& keeper_proto = proto("keeper", 10);
    Shop shop;
    keeper_proto.shop = &shop;
    Char& keeper = spawn(keeper_proto, *hall);
    // Keeper and guard both have ACT_ASSIST and face the same fight, so the shop on the prototype
    // is what keeps the keeper out.
    keeper.act.set(ACT_ASSIST);
    Char& guard = mob("guard", *hall);
    guard.act.set(ACT_ASSIST);
    set_fighting(rat, ada.ch);
    violence_check(keeper);
    violence_check(guard);
    EXPECT_EQ(keeper.fighting, nullptr);
    EXPECT_NE(guard.fighting, nullptr);
    // The shop is a local of this test while the prototype lives on in the world, so the pointer
    // is removed before it can dangle.
    keeper_proto.shop = nullptr;
}

TEST_F(Fight, ARoundGivesEveryFighterItsBlows) {
    Player& ada = fighter("Ada", *hall, 50);
    ada.ch.affected_by.set(AFF_NEVER_MISS);
    Char& ogre = mob("ogre", *hall, 1);
    ogre.class_index = -1;
    // Far more than one round can take off, so the ogre survives and the fight is still there to
    // schedule the next round.
    ogre.hp = ogre.maxhp = 100000;
    set_fighting(ada.ch, ogre);
    set_fighting(ogre, ada.ch);
    room_violence_update(*hall);
    EXPECT_LT(ogre.hp, 100000);
    // The round must end with these low seven bits clear, so that defences spent in one round are
    // free again in the next.
    EXPECT_EQ(ada.ch.defences_used & 0x7f, 0);
    EXPECT_GE(get_event_time(hall->events, evt_room_violence), 0);
}

TEST_F(Fight, AGroupMemberFarBelowTheLeaderGetsNothingFromAKill) {
    corpse_protos();
    Player& ada = fighter("Ada", *hall, 40);
    Player& kit = fighter("Kit", *hall, 20);
    kit.ch.leader = &ada.ch;
    Char& rat = mob("rat", *hall, 40);
    // Calls the sharing rule alone, with no blow struck. Kit is 20 levels below the leader and
    // must be told of a gain of nothing, while Ada's own gain must not come out as zero.
    group_gain(ada.ch, rat);
    EXPECT_THAT(heard(kit), HasSubstr("You receive 0.00 experience points."));
    EXPECT_THAT(heard(ada), Not(HasSubstr("You receive 0.00 experience points.")));
}

TEST_F(Fight, KillingAPlayerOutsideABattlePaysNothing) {
    Player& ada = fighter("Ada", *hall, 10);
    Player& bob = fighter("Bob", *hall, 10);
    // Equal levels keep a gap between the two from being the reason for the zero, and neither
    // player carries PLR_BATTLE.
    EXPECT_EQ(xp_compute(ada.ch, bob.ch, -1), 0);
}

TEST_F(Fight, OnlyAMobileWithAClassPaysTheClassBonus) {
    Player& ada = fighter("Ada", *hall, 10);
    Char& ogre = mob("ogre", *hall, 10);
    ogre.hp = ogre.maxhp = 1;
    // The result varies from call to call, so the classes are compared by the mean of 400 draws.
    // The division is done in double, which keeps the fraction.
    auto average = [&](int class_index) {
        ogre.class_index = class_index;
        long long total = 0;
        for (int i = 0; i < 400; ++i) total += xp_compute(ada.ch, ogre, 1);
        return static_cast<double>(total) / 400;
    };
    const double classless = average(-1);
    const double mage = average(0);
    const double higher = average(10);
    // Asks for a clear margin and not just a smaller mean: if the mage averaged 1000, the
    // classless ogre would have to stay below 850.
    EXPECT_LT(classless, mage * 0.85);  // no class, no bonus
    EXPECT_GT(higher, mage);
}

TEST_F(Fight, AKillOutsideTheFaithIsCriedOnceOnTheInfoChannel) {
    Player& ada = fighter("Ada", *hall, 10);
    Player& bob = fighter("Bob", *yard, 10);
    Religion& faith = *new_religion();
    faith.god = "lamplighter";
    faith.alignmin = 500;
    faith.alignmaxn = 1000;
    ada.ch.pcdata->religion = &faith;
    Char& rat = mob("rat", *hall, 10);
    (void)xp_compute(ada.ch, rat, -1);
    // The experience figure is thrown away above: the call is made for its side effects. Working
    // out the reward is also what brands the killer an outlaw and tells the other players, so
    // calling xp_compute merely to look up a number is not harmless.
    EXPECT_TRUE(ada.ch.act.has(PLR_OUTLAW));
    const std::string told = heard(bob);
    EXPECT_THAT(told, HasSubstr("INFO: Ada has angered Lamplighter and is now an outlaw"));
    EXPECT_THAT(told, Not(HasSubstr("INFO: INFO:")));
}

TEST_F(Fight, ABountyIsNotPaidToTheOneWhoDiesByItsOwnHand) {
    corpse_protos();
    Player& bob = fighter("Bob", *hall, 10);
    bob.ch.pcdata->bounty = 500;
    bob.ch.hp = 1;
    // Bob is both striker and victim. Were the bounty paid as usual, it would drop to 0 and the
    // 500 would turn up in his gold.
    damage(bob.ch, bob.ch, 50, TYPE_UNDEFINED, 0);
    EXPECT_EQ(bob.ch.pcdata->bounty, 500);
    EXPECT_EQ(bob.ch.gold, 0);
}

TEST_F(Fight, ABittenPlayerRisesAVampire) {
    corpse_protos();
    Player& bob = fighter("Bob", *hall, 10);
    const int born = bob.ch.race;
    // The bite is an affect like any other, and death takes the others away.
    affect_to_char(bob.ch, make_affect(gsn_vampiric_bite, 10, 20, APPLY_NONE, 0, {AFF_VAMP_BITE}), nullptr);
    raw_kill(bob.ch, bob.ch);
    EXPECT_EQ(bob.ch.race, race_lookup("Vampire"));
    EXPECT_TRUE(bob.ch.affected_by.has(AFF_POLYMORPH));

    raw_kill(bob.ch, bob.ch);  // a vampire who dies rises a vampire again
    EXPECT_EQ(bob.ch.race, race_lookup("Vampire"));
    std::vector<const Affect*> left;
    for (const Affect& af : bob.ch.affected) left.push_back(&af);
    ASSERT_EQ(left.size(), 1u);
    // The affect stores the distance from the race he was born with. If that race were 2 and
    // Vampire 9, it would hold 7; a second death must give 7 again, not the 0 that measuring from
    // his present race would yield, nor a second affect on top.
    EXPECT_EQ(left[0]->modifier, race_lookup("Vampire") - born);
    EXPECT_EQ(left[0]->duration, 1000);
}

TEST_F(Fight, TheRoundsGoOnByThemselvesEveryThreeSeconds) {
    corpse_protos();
    Player& ada = fighter("Ada", *hall, 40);
    ada.ch.affected_by.set(AFF_NEVER_MISS);
    Char& rat = mob("rat", *hall, 1);
    rat.hp = rat.maxhp = 400;
    ada.types("kill rat");
    // Nothing but pulse drives the fight here, so this also proves that each round schedules the
    // next. The limit stops the loop should the rounds ever dry up.
    for (int i = 0; i < 400 && !rat.deleted; ++i) pulse();
    EXPECT_TRUE(rat.deleted);
    EXPECT_EQ(ada.ch.fighting, nullptr);
    // Waits two full intervals so that a round still pending at the death can run out; with nobody
    // left to fight, it must not schedule another.
    pulse(round_interval * 2);
    EXPECT_LT(get_event_time(hall->events, evt_room_violence), 0) << "the rounds end with the fight";
}

TEST_F(Fight, AFumbledJuggleOfThreeDropsWhatIsInTheAirAndHurtsNobody) {
    Player& ada = fighter("Ada", *hall, 20);
    Char& rat = mob("rat", *hall);
    set_fighting(ada.ch, rat);
    // Three blades of level 50 are too much for a level 20 juggler who was given no skill. The
    // hands catch two, so one is left to fall, and that is the single object expected on the
    // floor.
    for (int i = 0; i < 3; ++i) weapon(ada.ch, WPN_STAB, 1, 2, LOC_JUGGLED).level = 50;
    juggle_check(ada.ch);
    EXPECT_EQ(ada.ch.hp, 100);
    EXPECT_NE(get_eq_char(ada.ch, LOC_RWIELDED), nullptr);
    EXPECT_NE(get_eq_char(ada.ch, LOC_LWIELDED), nullptr);
    EXPECT_EQ(get_eq_char(ada.ch, LOC_JUGGLED), nullptr);
    EXPECT_EQ(hall->contents.size(), 1U);
    EXPECT_THAT(heard(ada), HasSubstr("You stuff up your juggling routine."));
}

TEST_F(Fight, ABlinkIsPaidForOrNotMade) {
    Player& ada = fighter("Ada", *hall, 50);
    ada.ch.trust = 800;
    ada.ch.pcdata->skill[gsn_blink] = 100;
    ada.ch.pcdata->blink_rate = 50;
    Char& rat = mob("rat", *hall, 1);
    ada.ch.mana = {100, 100, 0, 0, 0};
    bool blinked = false;
    // The call stands before the || so that all 50 tries are made; the other way round, one
    // success would skip the rest. Ada holds 200 mana in all, 50 short of the price.
    for (int i = 0; i < 50; ++i) blinked = check_blink(rat, ada.ch) || blinked;
    EXPECT_FALSE(blinked) << "250 mana is needed for a rate of 50";
    EXPECT_EQ(ada.ch.mana[0], 100);

    ada.ch.mana = {1000, 1000, 0, 0, 0};
    for (int i = 0; i < 50 && !blinked; ++i) {
        // Cleared between tries, as a round would do, so that one attempt does not use up the
        // next.
        ada.ch.defences_used = 0;
        blinked = check_blink(rat, ada.ch);
    }
    EXPECT_TRUE(blinked);
    // The loop stops at the first blink, so one price has been paid. The sum is checked because
    // the cost may be drawn from either pool.
    EXPECT_EQ(ada.ch.mana[0] + ada.ch.mana[1], 2000 - 250);
}

TEST_F(Fight, KinJoinOnlyAgainstSomeoneTheyCanSee) {
    Player& ada = fighter("Ada", *hall);
    Mobile& guards = proto("guard", 10);
    Char& first = spawn(guards, *hall);
    Char& second = spawn(guards, *hall);
    second.act.set(ACT_ASSIST);
    set_fighting(first, ada.ch);
    ada.ch.affected_by.set(AFF_INVISIBLE);
    violence_check(second);
    EXPECT_EQ(second.fighting, nullptr);
    // Visibility is the one thing changed between the two checks, so the guard joining now shows
    // that it was also what held him back before.
    ada.ch.affected_by.clear(AFF_INVISIBLE);
    violence_check(second);
    EXPECT_EQ(second.fighting, &ada.ch);
}

TEST_F(Fight, NoFightStartsWithSomeoneGoneOrInAnotherRoom) {
    Player& ada = fighter("Ada", *hall);
    // The skill is set high so that a counterattack would be likely if the blow across rooms got
    // as far as starting a fight.
    ada.ch.pcdata->skill[gsn_retaliate] = 100;
    Char& rat = mob("rat", *yard);
    multi_hit(ada.ch, rat, TYPE_UNDEFINED);
    EXPECT_EQ(ada.ch.fighting, nullptr);
    EXPECT_EQ(rat.fighting, nullptr);

    Char& ghost = mob("ghost", *hall);
    extract_char(ghost, true);
    set_fighting(ada.ch, ghost);
    EXPECT_EQ(ada.ch.fighting, nullptr);
    set_fighting(ghost, ada.ch);
    EXPECT_EQ(ghost.fighting, nullptr);
}

// Figures a builder or an affect can push to their ends: a blow that a wide
// resilience makes larger than an int still kills, and no divisor is zero.
TEST_F(Fight, HugeOrZeroFiguresNeitherWrapNorDivideByZero) {
    corpse_protos();
    Player& ada = fighter("Ada", *hall, 10);
    Char& ogre = mob("ogre", *hall, 30);
    ogre.affected_by.set(AFF_NEVER_MISS);
    Char& rat = mob("rat", *hall, 10);
    rat.resilience = 1000;  // twice the norm
    // Twice this figure is 4294967294, which wraps to -2 in a 32-bit int, so a product kept in int
    // could leave the rat unhurt.
    damage(ogre, rat, std::numeric_limits<int>::max(), TYPE_HIT, 0);
    EXPECT_TRUE(rat.deleted) << "the blow did not wrap round to nothing";

    Char& jelly = mob("jelly", *hall, 10);
    // get_resilience adds the race's share to the character's own, so the negated share brings the
    // total to 0. The ASSERT confirms that before the divisions are tried.
    jelly.resilience = -race_info(jelly.race).resilience;  // no resilience at all
    ASSERT_EQ(get_resilience(jelly), 0);
    EXPECT_GE(xp_compute(ada.ch, jelly, -1), 0);
    jelly.maxhp = 0;
    EXPECT_GE(xp_compute(ada.ch, jelly, 50), 0);

    Player& bob = fighter("Bob", *hall, 10);
    bob.ch.act.set(PLR_OUTLAW);
    bob.ch.pcdata->bounty = 1000;
    bob.ch.hp = 1;
    // There is room for 5 more coins and the bounty is 1000. The purse must stop at the largest
    // int and not wrap to a negative sum, and the bounty is spent in full all the same.
    ada.ch.gold = std::numeric_limits<int>::max() - 5;
    damage(ada.ch, bob.ch, 500, TYPE_UNDEFINED, 0);
    EXPECT_EQ(bob.ch.pcdata->bounty, 0);
    EXPECT_EQ(ada.ch.gold, std::numeric_limits<int>::max()) << "the bounty fills the purse, no further";
}

TEST_F(Fight, ALuckyBlowOnABodyWithoutPartsMarksNone) {
    corpse_protos();
    Player& ada = fighter("Ada", *hall, 50);
    Char& ooze = mob("ooze", *hall, 20);
    ooze.parts = {};
    // Enough to outlast 400 calls. The drop in hit points checked below proves that lucky blows
    // did occur, without which an empty list of wounds would mean nothing.
    ooze.hp = ooze.maxhp = 1'000'000;
    for (int i = 0; i < 400; ++i) wound_check(ada.ch, ooze, 5000, 0, TYPE_HIT);
    EXPECT_TRUE(ooze.damaged.empty());
    EXPECT_LT(ooze.hp, 1'000'000) << "the lucky blow still lands";
}

TEST_F(Fight, AnArenaDeathWithoutABlowLeavesTheDeathCountAlone) {
    corpse_protos();
    yard->flags.set(ROOM_ARENA);
    Player& bob = fighter("Bob", *yard, 5);
    Player& cy = fighter("Cy", *yard, 5);
    raw_kill(cy.ch, bob.ch);  // a slaying: no blow counted the death
    EXPECT_EQ(bob.ch.in_room, hall);
    // If the arena rule took back a count that no blow had made, this would be -1.
    EXPECT_EQ(bob.ch.pcdata->died, 0);
}

TEST_F(Fight, AWeaponCastsOnlyAnOffensiveSpellOfTheTable) {
    Player& ada = fighter("Ada", *hall, 50);
    Char& rat = mob("rat", *hall);
    Obj& blade = weapon(ada.ch, WPN_SLASH, 1, 2);
    // Every pool is full, so a cast that fails to happen cannot be put down to a lack of mana.
    ada.ch.mana = {1000, 1000, 1000, 1000, 1000};
    // Covers a spell that is not offensive, a skill that is no spell, zero, a negative number, the
    // first index past the end of the table and one far beyond it. The number must be checked
    // before it is used as an index.
    for (const int sn : {skill_lookup("armour"), gsn_kick, 0, -3, MAX_SKILL, 99999}) {
        blade.value[0] = sn;
        weapon_spell_proc(ada.ch, rat, blade);
        EXPECT_TRUE(rat.affected.empty()) << sn;
        EXPECT_EQ(ada.ch.mana, (std::array<int, 5>{1000, 1000, 1000, 1000, 1000})) << sn;
    }
}

// The death that ends a holy war is still a battle death: the last loser keeps
// what he carries and the bounty on his head.
TEST_F(Fight, TheLastLoserOfAHolyWarKeepsHisBelongings) {
    corpse_protos();
    Player& ada = fighter("Ada", *hall, 10);
    Player& bob = fighter("Bob", *hall, 10);
    Religion& light = *new_religion();
    light.display = "the Light";
    light.god = "lamplighter";
    Religion& dusk = *new_religion();
    dusk.display = "the Dusk";
    dusk.god = "gloaming";
    ada.ch.pcdata->religion = &light;
    bob.ch.pcdata->religion = &dusk;
    for (Player* p : {&ada, &bob}) p->ch.act.set(PLR_BATTLE);
    sysinfo.flags.set(SYS_HOLYWAR);
    Object& cap = item_proto(4001, "cap", "a cap", ITEM_ARMOUR);
    cap.wear_flags.set(WEAR_HEAD);
    Obj& worn = give(bob.ch, cap, LOC_HEAD);
    bob.ch.pcdata->bounty = 300;
    bob.ch.hp = 1;

    // Bob is the last of his side, so this death also ends the war. Whether he died in battle has
    // to be settled before the war's flags are cleared; decided afterwards, it would look like an
    // ordinary death and cost him his cap and the bounty.
    damage(ada.ch, bob.ch, 50, TYPE_HIT, 0);

    EXPECT_FALSE(sysinfo.flags.has(SYS_HOLYWAR));
    EXPECT_FALSE(in_room(*hall, vnum::pc_corpse));
    EXPECT_EQ(worn.carried_by, &bob.ch);
    EXPECT_EQ(bob.ch.pcdata->bounty, 300);
    EXPECT_EQ(bob.ch.hp, bob.ch.maxhp);
    EXPECT_FALSE(bob.ch.act.has(PLR_BATTLE));
    EXPECT_FALSE(ada.ch.act.has(PLR_BATTLE));
}

// A blow and the flaming shield's answer may kill both: the striker's blow
// goes no further, but the victim it killed still dies and leaves a corpse.
TEST_F(Fight, AStrikerKilledByAFlamingShieldStillKillsItsVictim) {
    // Needed before the setup as well as for the kill, because the old corpse below is made from a
    // prototype looked up by vnum.
    corpse_protos();
    Player& ada = fighter("Ada", *yard, 10);
    ada.ch.affected_by.set(AFF_NEVER_MISS);
    // Both sides have one hit point, so the blow and the shield's answer are each enough to kill,
    // and damage has to finish two deaths in one call.
    ada.ch.hp = 1;
    Char& salamander = mob("salamander", *yard, 400);
    salamander.affected_by.set(AFF_FLAMING);
    salamander.hp = 1;
    // An old corpse at the temple, where the striker wakes: not his to loot.
    Obj& old = create_object(get_obj_index(vnum::npc_corpse), 1);
    obj_to_room(old, hall);
    Obj& ring = create_object(&item_proto(4002, "ring", "a ring", ITEM_TREASURE), 1);
    obj_to_obj(ring, old);
    ada.ch.act.set(PLR_AUTOLOOT);

    damage(ada.ch, salamander, 50, TYPE_HIT, 0);
    // An ASSERT, because the checks that follow mean something only if the striker really died and
    // was moved away from his victim.
    ASSERT_EQ(ada.ch.in_room, hall) << "the shield killed the striker";
    EXPECT_TRUE(salamander.deleted);
    EXPECT_TRUE(in_room(*yard, vnum::npc_corpse));
    EXPECT_EQ(ring.in_obj, &old) << "nothing is looted far from the kill";
}

}  // namespace
