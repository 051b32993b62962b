// Practising at a master, the adept limit, the practice table and the
// class lists of skills.
#include <climits>
#include <string>

#include "commands/command_test.h"
#include "commands/info/practice.h"
#include "world/rules/stats.h"

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// Plays a Mage, Ada, through the practice, slist and spells commands and holds the reply text and
// the stored numbers to fixed expectations. SetUp gives her 100 sessions and picks two skills out
// of the live table, one that takes mana and one that does not. The tests then type commands
// through practise() or run() and change Ada's fields between calls. Each call starts from what
// the last one left behind, so the order of steps inside a test matters. No teacher is present
// until a test calls master().
class Practice : public CommandTest {
  protected:
    void SetUp() override {
        CommandTest::SetUp();
        ada = &walker("Ada", hall());
        ada->ch.class_index = 0;  // a Mage: adept at 90
        ada->ch.practice = 100;
        ada->ch.pcdata->magic.fill(100);
        // Counting starts at 1, which leaves 0 free to mean that nothing was found. The scan ends
        // at the first unnamed entry and keeps the first match of each kind.
        for (int n = 1; n < MAX_SKILL && !skill_table[n].name.empty(); ++n) {
            // Column 0 belongs to class_index 0. Skills that come later than level 10 are passed
            // over, because the refusals test practises at level 10.
            if (skill_table[n].skill_level[0] > 10) continue;
            bool costs_air = skill_table[n].mana[0] > 0;
            if (costs_air && !air_spell) air_spell = n;
            if (!costs_air && !plain) plain = n;
        }
        ASSERT_NE(plain, 0);
        ASSERT_NE(air_spell, 0);
    }
    // Ada and the teacher are both placed through this call, so the tests rely on 101 giving the
    // same room each time.
    Room& hall() { return place(101, "The Long Hall"); }
    Char& master() {
        Char& made = mobile(160, hall(), "teacher", 50);
        made.act.set(ACT_PRACTICE);
        return made;
    }
    std::string name_of(int sn) { return std::string(skill_table[sn].name); }
    std::string practise(int sn, int amount) {
        // The quotes hold a name of several words together as one argument, with the amount as the
        // second.
        return run(*ada, do_practice, format("'%s' %d", name_of(sn), amount));
    }

    Player* ada = nullptr;
    int plain = 0;
    int air_spell = 0;
};

TEST_F(Practice, RefusalsComeInTheirOrder) {
    // Neither a word nor zero counts as a percentage. There is no teacher yet, so these two
    // replies also show that the syntax is checked before the place.
    EXPECT_THAT(run(*ada, do_practice, "dodge x"), HasSubstr("Syntax: practice <skill> <percentage>"));
    EXPECT_THAT(run(*ada, do_practice, "dodge 0"), HasSubstr("Syntax: practice <skill> <percentage>"));
    EXPECT_THAT(practise(plain, 10), HasSubstr("You can't do that here."));
    master();
    ada->ch.position = POS_SLEEPING;
    EXPECT_THAT(practise(plain, 10), HasSubstr("In your dreams, or what?"));
    ada->ch.position = POS_STANDING;
    EXPECT_THAT(run(*ada, do_practice, "nosuchskillatall 10"), HasSubstr("You can't practice that."));
    ada->ch.level = 1;
    EXPECT_THAT(practise(plain, 10), HasSubstr("You must be second level to practice."));
    // With the level put right, the lack of sessions is the only obstacle left.
    ada->ch.level = 10;
    ada->ch.practice = 0;
    EXPECT_THAT(practise(plain, 10), HasSubstr("You have no practice sessions left."));
}

TEST_F(Practice, TheGainStopsAtTheAdeptPercentage) {
    master();
    ada->ch.pcdata->skill[plain] = 50;
    EXPECT_EQ(skill_adept_percent(ada->ch, plain), 90);
    EXPECT_THAT(practise(plain, 10), HasSubstr("You practice " + name_of(plain) + "."));
    EXPECT_EQ(ada->ch.pcdata->skill[plain], 60);
    EXPECT_EQ(ada->ch.practice, 90);
    // From 60, another 40 would make 100. The gain is cut to the 30 that reach 90, and only those
    // are charged: 90 - 30 = 60 sessions.
    EXPECT_THAT(practise(plain, 40), HasSubstr("You are now an adept of " + name_of(plain) + "."));
    EXPECT_EQ(ada->ch.pcdata->skill[plain], 90);
    EXPECT_EQ(ada->ch.practice, 60);
    EXPECT_THAT(practise(plain, 5), HasSubstr("You are already an adept of " + name_of(plain) + "."));
    // A huge amount is priced at the most an int holds, not wrapped into a bargain.
    ada->ch.pcdata->skill[plain] = 0;
    ada->ch.pcdata->intelligence = 5;
    EXPECT_THAT(practise(plain, 2147483647), HasSubstr("You need a few more practices to do that."));
    EXPECT_EQ(ada->ch.pcdata->skill[plain], 0);
    // A stored percent at the bottom of an int rises by what is paid for.
    ada->ch.pcdata->intelligence = 15;
    // The room left up to the adept limit, 90 - INT_MIN, is 2147483738 and does not fit an int, so
    // a plain subtraction would overflow here.
    ada->ch.pcdata->skill[plain] = INT_MIN;
    EXPECT_THAT(practise(plain, 10), HasSubstr("You practice " + name_of(plain) + "."));
    EXPECT_EQ(ada->ch.pcdata->skill[plain], INT_MIN + 10);
}

TEST_F(Practice, CleverStudentsPayLess) {
    master();
    // One session short: ten percent costs more than 9 at the intelligence Ada starts with.
    ada->ch.practice = 9;
    EXPECT_THAT(practise(plain, 10), HasSubstr("You need a few more practices to do that."));
    ada->ch.pcdata->intelligence = 25;
    // At intelligence 25 the same ten percent costs exactly 6, which leaves nothing over.
    ada->ch.practice = 6;
    EXPECT_THAT(practise(plain, 10), HasSubstr("You practice"));
    EXPECT_EQ(ada->ch.practice, 0);
}

TEST_F(Practice, AMasterTeachesOnlyTheSpheresHeKnowsBeyondTheStudents) {
    Char& teacher = master();
    // Undoes the 100 from SetUp for this one sphere, so that the teacher's own knowledge decides.
    ada->ch.pcdata->magic[0] = 0;
    EXPECT_THAT(practise(air_spell, 5),
                HasSubstr("The teacher tells you 'I know too little about air magic'."));
    // The refusal is a tell, so it also makes the teacher the one Ada would reply to.
    EXPECT_EQ(ada->ch.reply, &teacher);
    teacher.act.set(ACT_PRAC_AIR);
    EXPECT_THAT(practise(air_spell, 5), HasSubstr("You practice"));
}

TEST_F(Practice, TheTableShowsWhatAMasterCouldTeach) {
    ada->ch.pcdata->skill[plain] = 30;
    const std::string alone = run(*ada, do_practice);
    EXPECT_THAT(alone, AllOf(HasSubstr(name_of(plain)), Not(HasSubstr(name_of(air_spell))),
                             HasSubstr("You have 100 practice sessions left.")));
    // With the argument 0 the table also lists the spell she has not learned, which the bare
    // command left out.
    EXPECT_THAT(run(*ada, do_practice, "0"), HasSubstr(name_of(air_spell)));
    // At 90, the Mage's adept limit, the spell drops out of the 0 table beside a master, while the
    // bare table still lists it.
    ada->ch.pcdata->skill[air_spell] = 90;
    master();
    const std::string taught = run(*ada, do_practice, "0");
    EXPECT_THAT(taught, Not(HasSubstr(name_of(air_spell))));
    EXPECT_THAT(run(*ada, do_practice), HasSubstr(name_of(air_spell)));
}

// The Cost column is the mana a cast takes; the price of a practice is in sessions, about one a
// percent, and a skill that takes no mana costs 0 in the table and sessions at the master.
TEST_F(Practice, TheTableCostsManaWhilePractisingCostsSessions) {
    master();
    int no_mana = 0;
    for (int n = 1; n < MAX_SKILL && !skill_table[n].name.empty() && !no_mana; ++n)
        if (can_use_skill(ada->ch, n) && skill_cost_total(ada->ch, n) == 0) no_mana = n;
    ASSERT_NE(no_mana, 0);
    ada->ch.pcdata->skill[air_spell] = 10;
    const std::string table = run(*ada, do_practice);
    // The untouched skill shows cost 0 and 0 percent, so the name is followed by "   0   0%".
    EXPECT_THAT(table, HasSubstr(format("%-28.28s %4d %3d%%", name_of(no_mana), 0, 0)));
    EXPECT_THAT(table, HasSubstr(format("%-28.28s %4d %3d%%", name_of(air_spell),
                                        skill_cost_total(ada->ch, air_spell), 10)));
    EXPECT_GT(skill_cost_total(ada->ch, air_spell), 0);
    // Fifty percent takes 50 of the 100 sessions, although the table gave the cost as 0.
    practise(no_mana, 50);
    EXPECT_EQ(ada->ch.practice, 50);
}

TEST_F(Practice, ClassListsNameTheClassByItsWhoName) {
    EXPECT_THAT(run(*ada, do_slist, "warrior"), HasSubstr("ALL Abilities available for the Warrior class."));
    // Two letters of the name are not enough to find the class.
    EXPECT_THAT(run(*ada, do_slist, "wa"), HasSubstr("That class doesn't exist."));
    const std::string own = run(*ada, do_slist);
    EXPECT_THAT(own, AllOf(HasSubstr("ALL Abilities available for the Mage class."),
                           HasSubstr(format("%23s", name_of(plain)))));
    EXPECT_THAT(run(*ada, do_spells, "zzz"), HasSubstr("You don't know any spells like that."));
    // The refusal goes by class: as a Mage she got an answer about her spells, as class 3 she is
    // turned away outright.
    ada->ch.class_index = 3;
    EXPECT_THAT(run(*ada, do_spells), HasSubstr("You don't need no stinking spells!"));
}

}  // namespace
