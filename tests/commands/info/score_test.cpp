// Score and the other displays of a character's own state.
#include <algorithm>
#include <string>

#include "base/format.h"
#include "commands/command_test.h"
#include "commands/info/score.h"
#include "world/records/descriptor.h"
#include "world/rules/affects.h"
#include "world/rules/stats.h"

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

class Score : public CommandTest {
  protected:
    Room& hall() { return place(101, "The Long Hall"); }
};

TEST_F(Score, FightingRowsComeWithLevel) {
    Player& ada = walker("Ada", hall());
    struct Case {
        int level;
        bool attack;
        bool speed;
    };
    for (const Case& c :
         {Case{14, false, false}, Case{15, true, false}, Case{49, true, false}, Case{50, true, true}}) {
        ada.ch.level = c.level;
        const std::string sheet = run(ada, do_score);
        EXPECT_EQ(sheet.find("Attack Rating") != std::string::npos, c.attack) << c.level;
        EXPECT_EQ(sheet.find("Damage Bonus") != std::string::npos, c.attack) << c.level;
        EXPECT_EQ(sheet.find("Magic Resistance") != std::string::npos, c.attack) << c.level;
        EXPECT_EQ(sheet.find("Speed ") != std::string::npos, c.speed) << c.level;
    }
}

TEST_F(Score, AdeptClassesGoTwoToARow) {
    Player& ada = walker("Ada", hall());
    ada.ch.class_index = 0;
    ada.ch.pcdata->multiclass = {MULTI_FIRST, MULTI_ADEPT, MULTI_ADEPT, MULTI_ADEPT, MULTI_NONE};
    const std::string sheet = run(ada, do_score);
    EXPECT_THAT(sheet, HasSubstr("Original Class: Mage"));
    const std::size_t cleric = sheet.find("Adept: Cleric");
    const std::size_t thief = sheet.find("Adept: Thief");
    const std::size_t warrior = sheet.find("Adept: Warrior");
    ASSERT_NE(warrior, std::string::npos);
    EXPECT_EQ(std::count(sheet.begin() + cleric, sheet.begin() + thief, '\n'), 0);
    EXPECT_EQ(std::count(sheet.begin() + thief, sheet.begin() + warrior, '\n'), 1);
}

TEST_F(Score, AlignmentAndArmourPhrasesMeetAtTheirEdges) {
    Player& ada = walker("Ada", hall());
    ada.ch.level = 5;
    struct Case {
        int align;
        const char* phrase;
    };
    for (const Case& c :
         {Case{-900, "You are satanic."}, Case{-899, "You are demonic."}, Case{901, "You are angelic."},
          Case{100, "You are neutral."}, Case{-100, "You are base."}}) {
        ada.ch.align = c.align;
        EXPECT_THAT(run(ada, do_score), HasSubstr(c.phrase)) << c.align;
    }
    ada.ch.level = 20;
    ada.ch.align = 0;
    EXPECT_THAT(run(ada, do_score), HasSubstr("You are neutral [0]."));
    const int ac = get_ac(ada.ch);
    EXPECT_THAT(run(ada, do_score), HasSubstr(format(" [%d].", ac)));
}

TEST_F(Score, ExperienceIsShownInWholePointsAndHundredths) {
    Player& ada = walker("Ada", hall());
    const int per_level = exp_per_level(ada.ch);
    ada.ch.tnl = per_level - 770;
    EXPECT_THAT(run(ada, do_score), HasSubstr(format("Experience     7.70/%4d", per_level / 100)));
}

TEST_F(Score, ConditionListsMissingPartsApartFromDamagedOnes) {
    Player& ada = walker("Ada", hall());
    ada.ch.pcdata->full = 1000;
    ada.ch.pcdata->thirst = 0;
    ada.ch.pcdata->drunk = 300;
    ada.ch.parts.clear(LIMB_EYES);
    ada.ch.damaged = {LIMB_EYES, LIMB_LEFT_ARM};
    const std::string told = run(ada, do_condition);
    EXPECT_THAT(told, AllOf(HasSubstr("You are stuffed full of food."),
                            HasSubstr("You feel totally dehydrated."), HasSubstr("You are merry as a lord."),
                            HasSubstr("You are missing the following parts:\n\r\teyes\n\r"),
                            HasSubstr("The following body parts have been damaged:\n\r\tleft-arm\n\r")));
}

TEST_F(Score, EnchantmentsAreNoAffects) {
    Player& ada = walker("Ada", hall());
    Affect enchant;
    enchant.type = skill_lookup("enchant armour");
    enchant.duration = 5;
    affect_to_char(ada.ch, enchant, nullptr);
    EXPECT_THAT(run(ada, do_affects), HasSubstr("You have no magical affects."));
    Affect haste;
    haste.type = skill_lookup("haste");
    haste.duration = 5;
    haste.bits.set(AFF_HASTE);
    affect_to_char(ada.ch, haste, nullptr);
    EXPECT_THAT(run(ada, do_affects), AllOf(HasSubstr("You are affected by:"), Not(HasSubstr("no magical"))));
}

TEST_F(Score, AnImmortalSeesHisBamfsAndABodyWithoutThemShowsNotSet) {
    Room& hall = this->hall();
    Player& ida = walker("Ida", hall);
    ida.ch.trust = 300;
    ida.ch.act.set(PLR_INFO);
    ida.ch.pcdata->bamfin = "Ida steps out of the air.";
    EXPECT_THAT(run(ida, do_score),
                AllOf(HasSubstr("Bamfin:  Ida steps out of the air."), HasSubstr("Bamfout: Not set.")));

    // Switched into a mobile, she reads that body's sheet, which has no bamfs to show.
    Char& rat = mobile(150, hall, "rat");
    ida.descriptor().character = &rat;
    ida.descriptor().original = &ida.ch;
    rat.desc = &ida.descriptor();
    ida.ch.desc = nullptr;
    ida.received();
    do_score(rat, "");
    pulse();
    EXPECT_THAT(ida.received(), AllOf(HasSubstr("Bamfin:  Not set."), HasSubstr("Bamfout: Not set.")));
    ida.descriptor().character = &ida.ch;
    ida.descriptor().original = nullptr;
    ida.ch.desc = &ida.descriptor();
    rat.desc = nullptr;
}

TEST_F(Score, WorthAndReport) {
    Player& ada = walker("Ada", hall());
    Player& bea = walker("Bea", hall());
    ada.ch.gold = 42;
    ada.ch.pcdata->bank = 7;
    EXPECT_THAT(run(ada, do_worth),
                HasSubstr("Level: 10(0)  Practices: 300  Quest points:   0\tGold:  42(7)."));
    ada.ch.hp = 15;
    ada.ch.tnl = 1234;
    EXPECT_THAT(run(ada, do_report), HasSubstr("You report: 15/20 hp 500/100 mana 100/100 mv 12 tnl."));
    EXPECT_THAT(bea.received(), HasSubstr("Ada reports: 15/20 hp 500/100 mana 100/100 mv 12 tnl."));
}

}  // namespace
