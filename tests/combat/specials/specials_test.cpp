/*
 * Each test puts players and mobiles in the fixture's hall, gives a mobile a special function by
 * the row number that spec_lookup returns, triggers it, and checks the text heard and the state
 * left behind. Triggers come in several forms: a typed command, a killing blow through damage, or
 * a direct call with a flag such as spec_timer or spec_fight. call_spec_fun is used where the
 * returned bool matters, and run_spec_fun where only the effect does. Specials that act by chance
 * are repeated up to a bound, and the outcome is then asserted.
 */
#include "combat/specials/specials.h"

#include <algorithm>
#include <limits>
#include <string>

#include "../fight/fight_fixture.h"
#include "combat/fight/rounds.h"
#include "combat/specials/spec_table.h"
#include "world/records/area.h"
#include "world/records/plane.h"
#include "world/records/religion.h"
#include "world/storage/mapping.h"
#include "world/upcalls.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

class Specials : public FightTest {
  protected:
    // Runs the mobile's function until `done` holds, at most `tries` times.
    template <typename Done>
    void run_until(Char& mob, Done done, int tries = 200) {
        // The condition is tested before each call, so one that already holds runs nothing.
        // Running out of tries is silent, so the caller has to assert the outcome itself. The
        // flags are looked up afresh each time because a special may change spec_fun, as the
        // changeling does when it sets it to 0.
        for (int i = 0; i < tries && !done(); ++i) run_spec_fun(mob, nullptr, spec_flags(mob.spec_fun), "");
    }
};

// Row 0 is spec_null and doubles as the answer for an unknown name, so a caller cannot tell the
// two apart and must treat 0 as having no special.
TEST_F(Specials, TheTableIsLookedUpByNameAndRow) {
    struct Row {
        const char* name;
        int flags;
        const char* look;
        int xp;
    };
    const Row rows[] = {
        {"spec_breath_any", spec_fight, "$N has REALLY bad breath.", 25},
        {"spec_cast_adept", spec_timer, "$N looks kind and benevolent.", -40},
        {"spec_deaf", spec_speech, "$N cleans $S ears and says 'WHATCHA SAY?'", 0},
        {"spec_safe", spec_attacked, "$N behaves as though $E has complete impunity.", 0},
        {"death_ghost", spec_death, "$N is slightly see through.", 0},
    };
    for (const Row& r : rows) {
        const int spec = spec_lookup(r.name);
        // This has to stop the test, since every later check on row 0 would only repeat the same
        // failure.
        ASSERT_GT(spec, 0) << r.name;
        EXPECT_EQ(spec_name(spec), r.name);
        EXPECT_EQ(spec_flags(spec), r.flags) << r.name;
        EXPECT_STREQ(spec_look_line(spec), r.look);
        EXPECT_EQ(spec_exp_percent(spec), r.xp) << r.name;
    }
    // Lookup ignores case, and the row numbers 15 and 31 are pinned so that reordering the table
    // shows up here.
    EXPECT_EQ(spec_lookup("SPEC_Fido"), 15);
    EXPECT_EQ(spec_lookup("death_explode"), 31);
    EXPECT_EQ(spec_lookup("spec_null"), 0);
    EXPECT_EQ(spec_lookup("spec_nothing"), 0);
    EXPECT_EQ(spec_lookup(""), 0);
    EXPECT_EQ(spec_name(0), "spec_null");
    // Numbers outside the table, whether negative or too large, give an empty name, no flags and a
    // null look line instead of a read past either end.
    EXPECT_EQ(spec_name(33), "");
    EXPECT_EQ(spec_name(-1), "");
    EXPECT_EQ(spec_flags(0), 0);
    EXPECT_EQ(spec_look_line(0), nullptr);
    EXPECT_EQ(spec_flags(500), 0);
    EXPECT_EQ(spec_look_line(-3), nullptr);
}

TEST_F(Specials, AProtectedMobileRefusesEveryAttack) {
    Player& ada = fighter("Ada", *hall, 40);
    Char& monk = mob("monk", *hall);
    monk.spec_fun = spec_lookup("spec_safe");

    // The reply to the command and the text sent to the player are joined, so the checks hold
    // whichever of the two carries the lines.
    const std::string seen = ada.types("kill monk") + heard(ada);
    EXPECT_THAT(seen, HasSubstr("You cannot hurt me weakling!"));
    EXPECT_THAT(seen, HasSubstr("I am protected from your puny attacks."));
    // The refusal must come before combat starts: neither a fight pointer nor a lost hit point may
    // remain.
    EXPECT_EQ(ada.ch.fighting, nullptr);
    EXPECT_EQ(monk.hp, monk.maxhp);
}

TEST_F(Specials, AGhostLeavesNoCorpseAndItsBelongingsFall) {
    corpse_protos();
    // The corpse prototypes exist here, so a missing corpse is the doing of the special and not of
    // an absent prototype.
    Player& ada = fighter("Ada", *hall, 40);
    Char& ghost = mob("ghost", *hall);
    ghost.spec_fun = spec_lookup("death_ghost");
    Object& chain = item_proto(4000, "chain", "a rusty chain", ITEM_TRASH);
    give(ghost, chain);

    damage(ada.ch, ghost, 500, TYPE_UNDEFINED, 0);
    ASSERT_TRUE(ghost.deleted);
    EXPECT_THAT(heard(ada), HasSubstr("screams then swiftly dissipates."));
    EXPECT_FALSE(in_room(*hall, vnum::npc_corpse));
    // With no corpse to hold it, the chain must land on the floor and not vanish with its owner.
    EXPECT_TRUE(in_room(*hall, 4000));
}

TEST_F(Specials, TwoExplodingMobilesEachDieOnceAndLeaveCorpses) {
    corpse_protos();
    Player& ada = fighter("Ada", *hall, 40);
    Char& first = mob("bomber", *hall);
    Char& second = mob("sapper", *hall);
    // Both carry the same special, so the blast of the first can reach a mobile that would explode
    // in turn.
    first.spec_fun = second.spec_fun = spec_lookup("death_explode");

    damage(ada.ch, first, 500, TYPE_UNDEFINED, 0);
    ASSERT_TRUE(first.deleted);
    const std::string seen = heard(ada);
    EXPECT_THAT(seen, HasSubstr("presses a button."));
    EXPECT_THAT(seen, HasSubstr("HAH! You wont take me alive!"));
    EXPECT_THAT(seen, HasSubstr("explodes violently!"));
    EXPECT_TRUE(in_room(*hall, vnum::npc_corpse));
    // The first blast may already have killed the second mobile. Striking it again would kill it
    // twice, so the blow is dealt only if it still lives.
    if (!second.deleted) damage(ada.ch, second, 500, TYPE_UNDEFINED, 0);
    EXPECT_TRUE(second.deleted);
}

// Two deaf mobiles answer the player and then each other, but one say stirs
// at most a hundred answers.
TEST_F(Specials, DeafMobilesAnswerEveryoneUpToTheBoundOfOneSay) {
    Player& ada = fighter("Ada", *hall);
    ada.ch.sex = SEX_FEMALE;
    Char& old = mob("codger", *hall);
    Char& other = mob("geezer", *hall);
    old.spec_fun = other.spec_fun = spec_lookup("spec_deaf");

    const std::string seen = ada.types("say hello there") + heard(ada);
    EXPECT_THAT(seen, HasSubstr(", LASS?"));
    int answers = 0;
    // The search resumes one character after the last hit, so each answer is counted once. The
    // total must be exactly 100: fewer would mean the two stopped answering each other, more that
    // the bound failed.
    for (std::size_t at = seen.find(" asks '"); at != std::string::npos; at = seen.find(" asks '", at + 1))
        ++answers;
    EXPECT_EQ(answers, 100);
    // Called directly with no speaker, the special returns false even though the speech flag and a
    // text are given.
    EXPECT_FALSE(call_spec_fun(old.spec_fun, old, nullptr, spec_speech, "hello"));
}

TEST_F(Specials, AThiefKeepsThreeQuartersOfWhatItTakes) {
    Player& ada = fighter("Ada", *hall, 1);
    ada.ch.gold = 1000;
    Char& thief = mob("cutpurse", *hall);
    thief.spec_fun = spec_lookup("spec_thief");

    run_until(thief, [&] { return ada.ch.gold != 1000; });
    // The theft is random, so the checks are relative to it: at most a fifth of 1000, which is
    // 200, and a share in whole coins. A loss of 10 gives the thief 10 * 3 / 4 = 7, rounded down.
    const int lost = 1000 - ada.ch.gold;
    ASSERT_GT(lost, 0);
    EXPECT_LE(lost, 200);
    EXPECT_EQ(thief.gold, lost * 3 / 4);

    // The largest purses neither wrap the share nor the thief's own gold.
    constexpr int most = std::numeric_limits<int>::max();
    int largest = 0;
    for (int theft = 0; theft < 20; ++theft) {
        ada.ch.gold = most;
        // One coin below the largest int, any share above one coin would wrap to a negative purse.
        // The thief must stop at the maximum instead.
        thief.gold = most - 1;
        run_until(thief, [&] { return ada.ch.gold != most; });
        ASSERT_LT(ada.ch.gold, most);
        EXPECT_GE(ada.ch.gold, most - most / 5);
        EXPECT_EQ(thief.gold, most);
        largest = std::max(largest, most - ada.ch.gold);
    }
    // Twenty thefts are sampled and the biggest must pass two percent of the purse. A share that
    // was cut down to avoid overflow would meet the upper limit above but fail here.
    EXPECT_GT(largest, most / 50) << "up to a fifth of the purse is taken";
}

TEST_F(Specials, AWeevilStaysPutWhenNoRoomWillHaveIt) {
    // Each neighbouring choice is closed by a different flag, so both have to be honoured for the
    // weevil to stay during all fifty runs.
    hall->flags.set(ROOM_NO_MOB);
    yard->flags.set(ROOM_SOLITARY);
    Char& weevil = mob("weevil", *hall);
    weevil.spec_fun = spec_lookup("spec_weevil");
    for (int i = 0; i < 50; ++i) run_spec_fun(weevil, nullptr, spec_timer, "");
    EXPECT_EQ(weevil.in_room, hall);

    // Only the yard opens again, which proves that the flag was what held the weevil back and not
    // a lack of exits.
    yard->flags.clear(ROOM_SOLITARY);
    run_until(weevil, [&] { return weevil.in_room != hall; });
    EXPECT_EQ(weevil.in_room, yard);
}

TEST_F(Specials, AChangelingCopiesOnePlayerOnce) {
    Player& ada = fighter("Ada", *hall);
    ada.ch.sex = SEX_FEMALE;
    ada.ch.hitroll = 7;
    Char& shifter = mob("shifter", *hall);
    shifter.spec_fun = spec_lookup("spec_changeling");

    // The special clears its own spec_fun once it has copied someone, and that is both the end of
    // the loop and the reason it cannot copy a second time.
    run_until(shifter, [&] { return shifter.spec_fun == 0; });
    ASSERT_EQ(shifter.spec_fun, 0);
    EXPECT_EQ(shifter.name.view(), "shifter Ada");
    // A player without a short description is copied under the plain name, so the expected text
    // depends on what the fixture gave Ada.
    EXPECT_EQ(shifter.short_descr.view(),
              ada.ch.short_descr.view().empty() ? "Ada" : ada.ch.short_descr.view());
    EXPECT_EQ(shifter.sex, SEX_FEMALE);
    EXPECT_EQ(shifter.hitroll, 7);
    EXPECT_THAT(heard(ada), HasSubstr("slowly morphs into a perfect semblance of you."));
}

TEST_F(Specials, AFidoDevoursNpcCorpsesAndSpillsThem) {
    Player& ada = fighter("Ada", *hall);
    Char& dog = mob("dog", *hall);
    dog.spec_fun = spec_lookup("spec_fido");
    Object& body = item_proto(4001, "corpse", "a corpse", ITEM_NPC_CORPSE);
    Object& ring = item_proto(4002, "ring", "a ring", ITEM_TREASURE);
    Obj& corpse = create_object(&body, 1);
    obj_to_room(corpse, hall);
    // The ring goes inside the corpse, so it can reach the floor only if the contents are emptied
    // out before the corpse is destroyed.
    obj_to_obj(create_object(&ring, 1), corpse);

    EXPECT_TRUE(call_spec_fun(dog.spec_fun, dog, nullptr, spec_timer, ""));
    EXPECT_FALSE(in_room(*hall, 4001));
    EXPECT_TRUE(in_room(*hall, 4002));
    EXPECT_THAT(heard(ada), HasSubstr("savagely devours a corpse."));
    // The corpse is gone and the ring is no corpse, so the second call finds nothing to eat and
    // returns false.
    EXPECT_FALSE(call_spec_fun(dog.spec_fun, dog, nullptr, spec_timer, ""));
}

TEST_F(Specials, AMercenaryTradesUpItsArmourAndDropsWhatItCannotUse) {
    Player& ada = fighter("Ada", *hall);
    Char& merc = mob("mercenary", *hall, 20);
    // Makes a head armour with the given armour value in value[0] and hands it to the mercenary.
    // It is worn only if a location is passed, otherwise it stays in the inventory.
    auto helmet = [&](int vnum, const char* short_descr, int ac, int location = LOC_NONE) -> Obj& {
        Object& o = item_proto(vnum, "helmet", short_descr, ITEM_ARMOUR);
        o.wear_flags.set(WEAR_HEAD);
        Obj& obj = give(merc, o);
        obj.value = {ac, -1, 0, 0};
        if (location != LOC_NONE) equip_char(merc, obj, location);
        return obj;
    };
    Obj& old = helmet(4004, "a dented helmet", 2, LOC_HEAD);
    Obj& better = helmet(4005, "a shining helmet", 8);
    helmet(4006, "a paper helmet", 1);
    Object& junk = item_proto(4003, "bone", "a bone", ITEM_TRASH);
    give(merc, junk);

    // The worn helmet has value 2 and the carried ones 8 and 1. The 8 replaces the 2, which is
    // dropped, while the 1 is neither worn nor dropped. The bone cannot be worn at all and is
    // thrown away.
    mob_swap_gear(merc);
    EXPECT_EQ(get_eq_char(merc, LOC_HEAD), &better);
    EXPECT_EQ(old.carried_by, nullptr);
    EXPECT_TRUE(in_room(*hall, 4004));
    EXPECT_FALSE(in_room(*hall, 4006)) << "worse armour is kept";
    EXPECT_TRUE(in_room(*hall, 4003));
    const std::string seen = heard(ada);
    EXPECT_THAT(seen, HasSubstr("drops a bone in distaste."));
    EXPECT_THAT(seen, HasSubstr("takes a dented helmet off and swaps it for a shining helmet."));
}

TEST_F(Specials, AGhostCasterInDaylightIsDestroyed) {
    Player& ada = fighter("Ada", *hall, 40);
    Area& area = *new_area();
    area.plane = new_plane();
    // Sunlight is read from the plane of the area the room lies in, so this whole chain must be
    // set before the special runs.
    hall->area = &area;
    Char& ghost = mob("spectre", *hall);
    ghost.spec_fun = spec_lookup("spec_cast_ghost");
    ghost.fighting = &ada.ch;
    ghost.position = POS_FIGHTING;

    area.plane->sunlight = 0;
    EXPECT_FALSE(call_spec_fun(ghost.spec_fun, ghost, nullptr, spec_fight, "")) << "no spell of its own yet";
    EXPECT_FALSE(ghost.deleted);
    // The same call that was harmless at sunlight 0 now destroys the caster, and it returns true
    // because the special did act.
    area.plane->sunlight = 2;
    EXPECT_TRUE(call_spec_fun(ghost.spec_fun, ghost, nullptr, spec_fight, ""));
    EXPECT_TRUE(ghost.deleted);
    EXPECT_THAT(heard(ada), HasSubstr("A beam of sunlight strikes the spectre, destroying it."));
}

TEST_F(Specials, AnUndeadCasterWhoseRaceLeftTheTableStillCasts) {
    Player& ada = fighter("Ada", *hall, 40);
    // The player needs far more health than normal to outlast up to 200 rounds of a level 30
    // caster.
    ada.ch.hp = ada.ch.maxhp = 100000;
    Char& lich = mob("lich", *hall, 30);
    lich.spec_fun = spec_lookup("spec_cast_undead");
    lich.fighting = &ada.ch;
    ada.ch.fighting = &lich;
    lich.position = POS_FIGHTING;
    // This number lies past the end of the race table, so using it as an index unchecked would
    // read beyond the table.
    lich.race = race_count + 40;  // as a worn race apply can leave it
    bool cast = false;
    for (int i = 0; i < 200 && !cast && !lich.deleted; ++i)
        cast = call_spec_fun(lich.spec_fun, lich, nullptr, spec_fight, "");
    EXPECT_TRUE(cast);
}

TEST_F(Specials, AnAdeptHelpsOnlyPlayersFarBelowIt) {
    Player& ada = fighter("Ada", *hall, 5);
    Char& adept = mob("adept", *hall, 20);
    adept.spec_fun = spec_lookup("spec_cast_adept");
    mob("rat", *hall, 1);
    // Fifteen levels between adept and player are not enough for help, and the level 1 rat,
    // nineteen below, gets none either. At level 30 the gap to Ada is 25 and the adept casts.
    for (int i = 0; i < 40; ++i) EXPECT_FALSE(call_spec_fun(adept.spec_fun, adept, nullptr, spec_timer, ""));
    EXPECT_THAT(heard(ada), Not(HasSubstr("utters")));

    adept.level = 30;
    std::string seen;
    for (int i = 0; i < 40 && seen.find("utters") == std::string::npos; ++i) {
        run_spec_fun(adept, nullptr, spec_timer, "");
        // Reading the text also empties it, so each piece is appended to keep the search over
        // everything heard so far.
        seen += heard(ada);
    }
    EXPECT_THAT(seen, HasSubstr("The adept utters the word"));

    adept.affected_by.set(AFF_MUTE);
    for (int i = 0; i < 40; ++i) EXPECT_FALSE(call_spec_fun(adept.spec_fun, adept, nullptr, spec_timer, ""));
    // The mute is lifted before the room is silenced, so that each of the two is shown to stop the
    // adept alone.
    adept.affected_by.clear(AFF_MUTE);
    hall->flags.set(ROOM_CONE_OF_SILENCE);
    for (int i = 0; i < 40; ++i) EXPECT_FALSE(call_spec_fun(adept.spec_fun, adept, nullptr, spec_timer, ""));
    EXPECT_THAT(heard(ada), Not(HasSubstr("utters")));
}

TEST_F(Specials, AnExecutionerShoutsAndAttacksAnOutlaw) {
    Player& ada = fighter("Ada", *hall, 10);
    Player& bob = fighter("Bob", *hall, 10);
    bob.ch.act.set(PLR_OUTLAW);
    Char& headsman = mob("headsman", *hall, 50);
    headsman.spec_fun = spec_lookup("spec_executioner");

    EXPECT_TRUE(call_spec_fun(headsman.spec_fun, headsman, nullptr, spec_timer, ""));
    EXPECT_THAT(heard(ada), HasSubstr("Bob is an OUTLAW!  PROTECT THE INNOCENT!  MORE BLOOOOD!!!"));
    // The attack may already have been resolved when the call returns, so either an open fight or
    // a wound on Bob counts as proof.
    EXPECT_TRUE(headsman.fighting == &bob.ch || bob.ch.hp < bob.ch.maxhp) << bob.ch.hp;
}

TEST_F(Specials, ARecruiterEnrolsASuitablePlayerOnce) {
    Religion& faith = *new_religion();
    // The mobile is tied to a religion through its name, which contains this word. Ada's alignment
    // of 200 lies within -100 to 500 and Cy's -900 does not.
    faith.name = "sunward";
    faith.alignmin = -100;
    faith.alignmaxn = 500;
    Player& ada = fighter("Ada", *hall);
    ada.ch.align = 200;
    Player& cy = fighter("Cy", *hall);
    cy.ch.align = -900;
    Char& priest = mob("sunward priest", *hall);
    priest.spec_fun = spec_lookup("spec_religion_recruit");

    EXPECT_THAT(ada.types("say nice weather"), Not(HasSubstr("religion")));
    EXPECT_THAT(ada.types("say I would like to join") + heard(ada),
                HasSubstr("So you want to join the sunward religion, Ada?"));
    EXPECT_EQ(ada.ch.pcdata->religion, &faith);
    // The trigger words match in any case, and a player who already has a religion is turned away.
    EXPECT_THAT(ada.types("say RECRUIT ME") + heard(ada), HasSubstr("You cannot worship two masters."));
    EXPECT_THAT(cy.types("say recruit me") + heard(cy), HasSubstr("You are unsuitable for this religion."));
    EXPECT_EQ(cy.ch.pcdata->religion, nullptr);

    // No religion matches the new name, so the request ends as a log entry.
    priest.name = "stranger";
    (void)cy.types("say recruit me");
    EXPECT_THAT(logged().back(), HasSubstr("Invalid name for mob"));
}

}  // namespace
