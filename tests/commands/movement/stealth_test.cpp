// Sneaking, hiding, moving in the shadows, heightened senses and becoming
// visible again.
#include <string>

#include "commands/command_test.h"
#include "commands/movement/skilled.h"
#include "commands/movement/stealth.h"
#include "world/rules/affects.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

class Stealth : public CommandTest {
  protected:
    void SetUp() override {
        CommandTest::SetUp();
        hall = &place(101, "The Hall");
    }
    // Counts the affects of one type. Entries marked deleted can still be in the list, so they are
    // skipped; counting them would make a removed affect look present.
    static int count(const Char& ch, int sn) {
        int n = 0;
        for (const Affect& af : ch.affected)
            if (!af.deleted && af.type == sn) ++n;
        return n;
    }
    Room* hall = nullptr;
};

TEST_F(Stealth, WithoutTheSkillTheCommandDoesNotExist) {
    Player& ada = walker("Ada", *hall);
    // The same text is not demanded of the five handlers: a reply must come, and it must not give
    // away what the command would have done.
    for (auto handler : {do_sneak, do_hide, do_movehidden, do_chameleon_power, do_heighten_senses}) {
        const std::string reply = run(ada, handler);
        EXPECT_THAT(reply, Not(HasSubstr("You attempt")));
        EXPECT_THAT(reply, Not(HasSubstr("senses")));
        EXPECT_FALSE(reply.empty());
    }
    Char& pet = mobile(150, *hall, "cat");
    // Mobiles hide without having learned anything, but a charmed one is refused. Clearing the bit
    // is the single change between the two calls.
    pet.affected_by.set(AFF_CHARM);
    do_hide(pet, {});
    EXPECT_FALSE(pet.affected_by.has(AFF_HIDE));
    pet.affected_by.clear(AFF_CHARM);
    do_hide(pet, {});
    EXPECT_TRUE(pet.affected_by.has(AFF_HIDE));
}

TEST_F(Stealth, SneakingReplacesTheOldAffectAndAFailureStillRemovesIt) {
    Player& ada = walker("Ada", *hall);
    // A learned value of 101 lies above a percentile roll, so the attempt cannot fail by chance.
    learn(ada.ch, gsn_sneak, 101);
    EXPECT_THAT(run(ada, do_sneak), HasSubstr("You attempt to move silently."));
    run(ada, do_sneak);
    // Two successes leave one affect, since the old one is taken off before the new one is put on.
    EXPECT_EQ(count(ada.ch, gsn_sneak), 1);
    EXPECT_TRUE(ada.ch.affected_by.has(AFF_SNEAK));
    // Makes failure all but certain. The old affect is removed before the outcome is known, so a
    // failed try leaves her with no sneaking at all.
    ada.ch.pcdata->skill[gsn_sneak] = 1;
    run(ada, do_sneak);
    EXPECT_EQ(count(ada.ch, gsn_sneak), 0);
    EXPECT_FALSE(ada.ch.affected_by.has(AFF_SNEAK));
}

TEST_F(Stealth, HidingSetsTheBitAndMovingHiddenSneaksToo) {
    Player& ada = walker("Ada", *hall);
    learn(ada.ch, gsn_hide, 101);
    EXPECT_THAT(run(ada, do_hide), HasSubstr("You attempt to hide."));
    EXPECT_TRUE(ada.ch.affected_by.has(AFF_HIDE));
    // Plain hiding sets the bit and adds no affect, so there is nothing that could run out. Moving
    // in the shadows, below, does add one.
    EXPECT_EQ(count(ada.ch, gsn_hide), 0);

    Player& bea = walker("Bea", *hall);
    learn(bea.ch, gsn_movehidden, 101);
    // learn() chooses the class again on each call but never lowers the level, so Bea ends with
    // the class picked for sneaking and a level high enough for both skills.
    learn(bea.ch, gsn_sneak, 101);
    const std::string reply = run(bea, do_movehidden);
    EXPECT_THAT(reply, HasSubstr("You attempt to move silently."));
    EXPECT_THAT(reply, HasSubstr("You attempt to move in the shadows."));
    EXPECT_EQ(count(bea.ch, gsn_movehidden), 1);
    EXPECT_TRUE(bea.ch.affected_by.has(AFF_HIDE));
    EXPECT_TRUE(bea.ch.affected_by.has(AFF_SNEAK));
}

TEST_F(Stealth, HeightenedSensesDoNotStack) {
    Player& ada = walker("Ada", *hall);
    learn(ada.ch, gsn_heighten_senses);
    ada.ch.pcdata->state_flags = 0;
    std::string reply;
    // The skill is at 100 here, not 101, so a try may fail. The loop ends at the first success, or
    // after twenty tries, and reply then holds the last answer.
    for (int i = 0; i < 20 && !ada.ch.affected_by.has(AFF_INFRARED); ++i)
        reply = run(ada, do_heighten_senses);
    EXPECT_THAT(reply, HasSubstr("Your senses are heightened."));
    EXPECT_TRUE(ada.ch.affected_by.has(AFF_DETECT_INVIS));
    EXPECT_TRUE(ada.ch.affected_by.has(AFF_DETECT_HIDDEN));
    EXPECT_THAT(run(ada, do_heighten_senses), HasSubstr("Your senses are allready heightened."));
    // The second use is refused, so it adds no further affect.
    EXPECT_EQ(count(ada.ch, gsn_heighten_senses), 1);
}

TEST_F(Stealth, VisibleKeepsPermanentInvisibilityAndTheHideBitButNotTheShadows) {
    Player& ada = walker("Ada", *hall);
    Player& bea = walker("Bea", *hall);
    Affect lasting;
    lasting.type = gsn_invis;
    lasting.duration = 5;
    lasting.bits.set(AFF_INVISIBLE);
    affect_to_char(ada.ch, lasting, nullptr);
    // The two affects carry the same invisibility bit and differ in type and duration. A duration
    // of -1 is permanent, so one goes and the other stays.
    Affect forever = lasting;
    forever.type = gsn_vanish;
    forever.duration = -1;
    affect_to_char(ada.ch, forever, nullptr);
    ada.ch.affected_by.set(AFF_HIDE);
    ada.ch.act.set(PLR_WIZINVIS);
    bea.received();
    EXPECT_THAT(run(ada, do_visible), HasSubstr("Ok."));
    EXPECT_EQ(count(ada.ch, gsn_invis), 0);
    EXPECT_EQ(count(ada.ch, gsn_vanish), 1);
    // This hide bit was set by hand and belongs to no affect, so removing affects does not touch
    // it. Bea's, below, came with gsn_movehidden and goes with it.
    EXPECT_TRUE(ada.ch.affected_by.has(AFF_HIDE));
    EXPECT_FALSE(ada.ch.act.has(PLR_WIZINVIS));
    EXPECT_EQ(ada.ch.in_room, hall);

    learn(bea.ch, gsn_movehidden, 101);
    learn(bea.ch, gsn_sneak, 101);
    run(bea, do_movehidden);
    // Without this stop, a failed attempt would let the last check pass with nothing having been
    // removed.
    ASSERT_TRUE(bea.ch.affected_by.has(AFF_HIDE));
    run(bea, do_visible);
    EXPECT_EQ(count(bea.ch, gsn_movehidden), 0);
    EXPECT_FALSE(bea.ch.affected_by.has(AFF_HIDE));
}

}  // namespace
