/*
 * Gives and takes experience and checks the levels, sublevels, classes and maxima that result.
 * Most tests start from climber, set the character's fields by hand, and call gain_exp with enough
 * to use up `tnl`, the experience still needed. Level gains have random parts, so amounts are
 * checked against bounds, while levels and classes are checked exactly. The text the player
 * receives is read through heard, which runs a pulse first.
 */
#include "world/rules/experience.h"

#include <climits>

#include "base/format.h"
#include "support/game_test.h"
#include "world/records/char.h"
#include "world/records/help.h"
#include "world/records/sysinfo.h"
#include "world/rules/stats.h"
#include "world/tables/classes.h"
#include "world/tables/flags.h"

namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

class Experience : public GameTest {
  protected:
    // A player at `level` with a full level still to go.
    Player& climber(int level, int sublevel = 0) {
        Player& ada = player("Ada", room(3001));
        ada.ch.level = level;
        ada.ch.sublevel = sublevel;
        // Comes after level and sublevel, since the amount is worked out from the character as it
        // stands.
        ada.ch.tnl = exp_per_level(ada.ch);
        return ada;
    }
    std::string heard(Player& who) {
        // The pulse has to run before the text is read, so that output waiting for the player is
        // delivered.
        pulse();
        return who.received();
    }
};

TEST_F(Experience, AGainRaisesLevelsUpToTwiceTheLevelsWorth) {
    Player& ada = climber(3);
    Char& ch = ada.ch;
    ch.act.set(PLR_BOUGHT_PET);
    ch.hp = 1;
    // The counter is shared by the whole program, so only its growth is compared.
    const int before = sysinfo.levels_gained;
    // However large the gain, it counts for at most twice a level's worth: from 3 to 5, with some
    // distance still left to the next level.
    gain_exp(ch, INT_MAX);
    EXPECT_EQ(ch.level, 5);
    EXPECT_EQ(sysinfo.levels_gained, before + 2);
    EXPECT_EQ(ch.hp, ch.maxhp);
    EXPECT_EQ(ch.mana, ch.maxmana);
    EXPECT_EQ(ch.move, ch.maxmove);
    EXPECT_FALSE(ch.act.has(PLR_BOUGHT_PET));
    EXPECT_GT(ch.tnl, 0);
    const std::string text = heard(ada);
    const auto first = text.find("You raise a level!!! Your gain is: ");
    // Searching again from just past the first match proves that the message came twice, once per
    // level.
    EXPECT_NE(text.find("You raise a level!!! Your gain is: ", first + 1), std::string::npos);
    EXPECT_THAT(text, AllOf(HasSubstr(format("/%d hp, ", ch.maxhp)), HasSubstr("\n\rMana: "),
                            HasSubstr(" earth, "), HasSubstr(" water.\n\r")));
}

TEST_F(Experience, TheFiftiethLevelBringsTheNewHeroHelp) {
    Help& help = *new_help();
    help.name = "'NEW HERO'";
    help.text = "Welcome among the heroes.\n\r";
    Player& ada = climber(49);
    // Exactly the distance left, so one level is gained. The help entry made above is found by its
    // name, and its text must come before the level message.
    gain_exp(ada.ch, ada.ch.tnl);
    EXPECT_EQ(ada.ch.level, 50);
    const std::string text = heard(ada);
    EXPECT_THAT(text, AllOf(HasSubstr("Welcome among the heroes."), HasSubstr("You raise a level!!!")));
    EXPECT_LT(text.find("Welcome among"), text.find("You raise a level"));
}

TEST_F(Experience, NegativeAmountsOnlyRaiseTheDistanceAndNeverOverflow) {
    Player& ada = climber(10);
    // Adding 1000 here would pass INT_MAX. The distance stops at that limit instead of wrapping
    // round to a negative number.
    ada.ch.tnl = INT_MAX - 5;
    gain_exp(ada.ch, -1000);
    EXPECT_EQ(ada.ch.tnl, INT_MAX);
    EXPECT_EQ(ada.ch.level, 10);

    // With the NPC flag set, a gain is ignored, even one far above the 1 still needed.
    ada.ch.act.set(ACT_NPC);
    ada.ch.tnl = 1;
    gain_exp(ada.ch, 1000);
    EXPECT_EQ(ada.ch.tnl, 1);
}

TEST_F(Experience, GainsFollowTheClassAndAreHalvedWhileClimbingSublevels) {
    struct Case {
        int class_index;
        int sublevel;
    };
    for (const Case c : {Case{CLASS_WARRIOR, 0}, Case{CLASS_MAGE, 0}, Case{CLASS_WARRIOR, 5}}) {
        // A bare record outside the world, so its player data is attached here and must be freed
        // by hand at the end of the pass.
        Char probe;
        probe.class_index = c.class_index;
        probe.sublevel = c.sublevel;
        probe.pcdata = new_pcdata();
        PcData& pc = *probe.pcdata;
        pc.strength = pc.intelligence = pc.wisdom = pc.dexterity = pc.constitution = 15;
        const ClassInfo& cls = class_info(c.class_index);
        // The gain is random, so it is drawn fifty times and tested against the class's range.
        for (int i = 0; i < 50; ++i) {
            const int hp = probe.maxhp;
            advance_level(probe, true);
            const int gain = probe.maxhp - hp;
            const int low = compound_scale(cls.hp_min, 5, -1);
            // Both bounds are at least 1 before halving, and the halving drops fractions: on a
            // sublevel a bound of 1 becomes 0, so a gain of nothing is allowed there.
            EXPECT_GE(gain, c.sublevel ? std::max(low, 1) / 2 : std::max(low, 1));
            EXPECT_LE(gain, c.sublevel ? std::max(cls.hp_max, 1) / 2 : std::max(cls.hp_max, 1));
        }
        free_pcdata(probe.pcdata);
        probe.pcdata = nullptr;
    }
}

TEST_F(Experience, TheLastSublevelCompletesTheAspiredClassWithoutGains) {
    // Sublevel 30 at level 30 is the last step of the climb. Finishing it gives level 31 with
    // sublevel 0 and joins the mage and the aspired cleric into a Warlock, leaving maxhp as it
    // was.
    Player& ada = climber(30, 30);
    Char& ch = ada.ch;
    ch.class_index = CLASS_MAGE;
    ch.pcdata->multiclass[CLASS_CLERIC] = MULTI_ASPIRING;
    const int maxhp = ch.maxhp;
    gain_exp(ch, ch.tnl);
    EXPECT_EQ(ch.level, 31);
    EXPECT_EQ(ch.sublevel, 0);
    EXPECT_EQ(ch.class_index, CLASS_WARLOCK);
    EXPECT_EQ(ch.pcdata->multiclass[CLASS_MAGE], MULTI_FIRST);
    EXPECT_EQ(ch.pcdata->multiclass[CLASS_CLERIC], MULTI_SECOND);
    EXPECT_EQ(ch.maxhp, maxhp);
    EXPECT_THAT(heard(ada), HasSubstr("You are now fully a Warlock, congratulations!"));

    // With a first class already, the next class aspired to becomes an adept one.
    ch.sublevel = 31;
    // The sublevel again equals the level, 31, so one point completes the climb. The class stays
    // Warlock because the first and second places are already filled.
    ch.pcdata->multiclass[CLASS_THIEF] = MULTI_ASPIRING;
    ch.tnl = 1;
    gain_exp(ch, 1);
    EXPECT_EQ(ch.level, 32);
    EXPECT_EQ(ch.class_index, CLASS_WARLOCK);
    EXPECT_EQ(ch.pcdata->multiclass[CLASS_THIEF], MULTI_ADEPT);
    EXPECT_THAT(heard(ada), HasSubstr("You are now adept at the disciplines of the Thief class."));
}

TEST_F(Experience, HeroesRiseInSublevelsUpToTheLast) {
    Player& ada = climber(hero_level, 249);
    Char& ch = ada.ch;
    gain_exp(ch, ch.tnl);
    // Heroes stay at hero_level and count sublevels instead. Reaching 250 makes the four classes 0
    // to 3 aspired to, while class 4 remains untouched.
    EXPECT_EQ(ch.sublevel, 250);
    for (int c = 0; c < 4; ++c) EXPECT_EQ(ch.pcdata->multiclass[c], MULTI_ASPIRING);
    EXPECT_EQ(ch.pcdata->multiclass[4], MULTI_NONE);
    EXPECT_THAT(heard(ada), HasSubstr("You raise a level!!!"));

    ch.sublevel = max_sublevel;
    ch.tnl = 1;
    const int maxhp = ch.maxhp;
    // At the last sublevel neither number can rise, but the gain to the maxima is still given.
    gain_exp(ch, 1);
    EXPECT_EQ(ch.sublevel, max_sublevel);
    EXPECT_GT(ch.maxhp, maxhp);
    EXPECT_EQ(ch.level, hero_level);
}

TEST_F(Experience, OnlyBaseClassesCombine) {
    struct Case {
        int own, other, result;
    };
    const Case cases[] = {
        {CLASS_MAGE, CLASS_CLERIC, CLASS_WARLOCK},
        {CLASS_WARRIOR, CLASS_CLERIC, CLASS_PALADIN},
        {CLASS_WARRIOR, CLASS_MARTIAL_ARTIST, CLASS_SAMURAI},
        {CLASS_MAGE, CLASS_SORCEROR, CLASS_MAGE},
        {CLASS_SORCEROR, CLASS_MAGE, CLASS_SORCEROR},
    };
    Player& ada = climber(20);
    for (const Case& c : cases) {
        ada.ch.class_index = c.own;
        // Clears the roles left by the case before, as classes already held change what a new one
        // becomes.
        ada.ch.pcdata->multiclass = {};
        set_multiclass(ada.ch, c.other);
        EXPECT_EQ(ada.ch.class_index, c.result) << c.own << " with " << c.other;
    }
}

TEST_F(Experience, ALostLevelTakesFreshAmountsButLeavesUsableMaxima) {
    Player& ada = climber(1);
    Char& ch = ada.ch;
    const int maxhp = ch.maxhp;
    // Level 1 is the floor: nothing is taken and nothing is said.
    lose_level(ch);
    EXPECT_EQ(ch.level, 1);
    EXPECT_EQ(ch.maxhp, maxhp);
    EXPECT_THAT(heard(ada), IsEmpty());

    ch.level = 10;
    // Starts from the lowest usable maxima, so whatever amount is drawn, the loss must stop at 1
    // for hp and move and at 0 for mana.
    ch.maxhp = ch.maxmove = 1;
    ch.maxmana = {0, 0, 0, 0, 0};
    ch.act.set(PLR_BOUGHT_PET);
    lose_level(ch);
    EXPECT_EQ(ch.level, 9);
    EXPECT_EQ(ch.maxhp, 1);
    EXPECT_EQ(ch.hp, 1);
    EXPECT_EQ(ch.maxmove, 1);
    for (int mana : ch.maxmana) EXPECT_EQ(mana, 0);
    EXPECT_FALSE(ch.act.has(PLR_BOUGHT_PET));
    EXPECT_THAT(heard(ada),
                AllOf(HasSubstr("Your loss is: "), HasSubstr(" water mana.\n\r"), Not(HasSubstr("raise"))));
}

}  // namespace
