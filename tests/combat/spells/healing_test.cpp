/*
 * Casts the healing spells and checks hit points, alignment, affects, flags and the lines players
 * receive. Most tests put characters in the shared hall, cast by spell name through the fixture,
 * then read the result straight from the character. Reading with heard between casts keeps one
 * cast's lines from being taken for the next one's. The prayer tests that need a certain answer
 * pick the random seed beforehand, and strip the prayer's affect between rounds because it blocks
 * a second answer.
 */
#include "combat/spells/healing.h"

#include "base/random.h"
#include "combat/magic/casting.h"
#include "spell_fixture.h"
#include "world/rules/affects.h"

namespace {

using testing::HasSubstr;
using testing::IsEmpty;

class Healing : public SpellTest {
  protected:
    // Spare mana can buy extra healing, as the cure test shows, so tests that expect exact totals
    // empty every pool first.
    static void no_mana(Char& ch) { ch.mana.fill(0); }
};

TEST_F(Healing, HealingRaisesToTheMaximumAndLowersAnExcessOnlyToIt) {
    struct Case {
        int hp;
        int expected;
    };
    // The spell sets hit points to the maximum of 100 from either side: 50 is not left at some
    // partial gain, and 130 comes down.
    for (const Case c : {Case{50, 100}, Case{95, 100}, Case{130, 100}}) {
        Char& monk = mob("monk", *hall);
        no_mana(monk);
        monk.hp = c.hp;
        cast("complete healing", 10, monk, monk);
        EXPECT_EQ(monk.hp, c.expected) << c.hp;
    }
    Char& monk = mob("monk", *hall);
    no_mana(monk);
    monk.hp = 104;
    // Above the maximum the amount is taken off instead of added: 104 - 3 = 101. The next 30 stops
    // at 100 and does not go on to 71.
    heal_by(monk, 3);
    EXPECT_EQ(monk.hp, 101);
    heal_by(monk, 30);
    EXPECT_EQ(monk.hp, 100);
    monk.hp = 10;
    heal_by(monk, 30);
    EXPECT_EQ(monk.hp, 40);
}

TEST_F(Healing, CureBurnsSpareManaForMore) {
    Char& monk = mob("monk", *hall);
    Char& base = mob("monk", *hall);
    no_mana(base);
    // Only the first pool holds anything, so the whole bonus comes from these 5 points: 5 + 5 x 20
    // / 10 = 15.
    monk.mana = {5, 0, 0, 0, 0};
    // Both start at 1, far from the maximum, because a cap reached by either roll would cut into
    // the difference being measured.
    monk.hp = base.hp = 1;
    // Same seed for both rolls: the difference is the mana's share.
    const unsigned seed = random_seed;
    init_mm(seed);
    cast("cure", 40, base, base);
    init_mm(seed);
    cast("cure", 40, monk, monk);
    EXPECT_EQ(monk.hp - base.hp, 15) << "5 spent and 5 x 20 / 10";
    EXPECT_EQ(monk.mana[0], 0);
}

TEST_F(Healing, LendHealthMovesAtMostFiftyAndNeedsAHealthyLender) {
    Player& ada = fighter("Ada", *hall);
    Player& bob = fighter("Bob", *hall);
    // Bob lacks 80 but gets only 50, which comes straight off Ada's 100.
    bob.ch.hp = 20;
    cast("lend health", 20, ada.ch, bob.ch);
    EXPECT_EQ(bob.ch.hp, 70);
    EXPECT_EQ(ada.ch.hp, 50);
    EXPECT_THAT(heard(ada), HasSubstr("You lend some of your health to Bob."));

    cast("lend health", 20, ada.ch, bob.ch);
    EXPECT_THAT(heard(ada), HasSubstr("You aren't healthy enough yourself!"));
    // A full target gets its own refusal even though Ada is still at 50 and too weak to lend.
    bob.ch.hp = 100;
    cast("lend health", 20, ada.ch, bob.ch);
    EXPECT_THAT(heard(ada), HasSubstr("Nice thought, but Bob doesn't need healing."));
}

TEST_F(Healing, ReparationShiftsTowardTheNamedSide) {
    struct Case {
        std::string_view side;
        int align;
        int expected;
    };
    Player& ada = fighter("Ada", *hall);
    Player& bob = fighter("Bob", *hall);
    // A shift moves by 50 (400 to 350) but stops at its goal: 30 and -20 both land on 0 without
    // crossing it, and 980 ends at 1000, not 1030. Case does not matter, and an unknown side
    // changes nothing.
    for (const Case c : {Case{"neutral", 30, 0}, Case{"neutral", -20, 0}, Case{"NEUTRAL", 400, 350},
                         Case{"good", 980, 1000}, Case{"evil", -990, -1000}, Case{"sideways", 10, 10}}) {
        bob.ch.align = c.align;
        // The victim's name comes first in the argument, so the side is read from the second word.
        cast("reparation", 20, ada.ch, &bob.ch, "bob " + std::string(c.side));
        EXPECT_EQ(bob.ch.align, c.expected) << c.side << " " << c.align;
    }
    EXPECT_THAT(heard(ada), HasSubstr("You must choose 'good', 'neutral' or 'evil'."));
}

TEST_F(Healing, ACureWithNothingToCureIsSilent) {
    Player& ada = fighter("Ada", *hall);
    Player& bob = fighter("Bob", *hall);
    cast("cure poison", 20, ada.ch, bob.ch);
    EXPECT_THAT(heard(ada), IsEmpty());

    // The affect is laid directly, so the cure has something to find without depending on a poison
    // spell's roll.
    Affect poison;
    poison.type = gsn_poison;
    poison.duration = 5;
    poison.bits.set(AFF_POISON);
    affect_to_char(bob.ch, poison, nullptr);
    cast("cure poison", 20, ada.ch, bob.ch);
    EXPECT_FALSE(is_affected(bob.ch, gsn_poison));
    EXPECT_THAT(heard(ada), HasSubstr("Ok."));
    EXPECT_THAT(bob.received(), HasSubstr("A warm feeling runs through your body."));
}

TEST_F(Healing, RemoveSilenceOnOneselfLiftsTheRoomsCone) {
    Player& ada = fighter("Ada", *hall);
    hall->flags.set(ROOM_TEMP_SILENCE);
    // Aimed at oneself, the spell works on the room's flag. The second cast finds the flag already
    // gone and fizzles.
    cast("remove silence", 20, ada.ch, ada.ch);
    EXPECT_FALSE(hall->flags.has(ROOM_TEMP_SILENCE));
    EXPECT_THAT(heard(ada), HasSubstr("You have lifted the cone of silence!"));
    cast("remove silence", 20, ada.ch, ada.ch);
    EXPECT_THAT(heard(ada), HasSubstr("Fzzzzzzzzz..."));
}

TEST_F(Healing, BindFleshPutsAHeldLimbBackAndUsesItUp) {
    Player& ada = fighter("Ada", *hall);
    Player& bob = fighter("Bob", *hall);
    bob.ch.parts.clear(LIMB_HEAD);
    Object& proto = item_proto(4100, "head", "a severed head", ITEM_LIMB);
    proto.wear_flags.set(WEAR_HOLD);
    // The first value holds the limb as flag bits and must match the part cleared from Bob above.
    proto.value = {Flags<LimbFlag>{LIMB_HEAD}.bits(), 0, 0, 1};
    Obj& head = give(ada.ch, proto, LOC_LHOLD);
    cast("bind flesh", 20, ada.ch, bob.ch);
    EXPECT_TRUE(bob.ch.parts.has(LIMB_HEAD));
    // Extraction marks the object as deleted, and the mark can still be read through the reference
    // here.
    EXPECT_TRUE(head.deleted);
    EXPECT_TRUE(is_affected(ada.ch, gsn_poison)) << "the limb was poisoned";
    EXPECT_THAT(heard(bob), HasSubstr("Ada binds a severed head onto your body."));

    cast("bind flesh", 20, ada.ch, bob.ch);
    EXPECT_THAT(heard(ada), HasSubstr("You aren't holding a limb to bind."));
}

// The god's mending answer (the highest roll) mends a worn-down object, and
// leaves alone one that breaks at a touch or is better than new.
TEST_F(Healing, APrayerMendsOnlyWhatIsWornDown) {
    Player& ada = fighter("Ada", *hall, 50);
    const int sn = skill_lookup("prayer");
    struct Case {
        bool fragile;
        int condition;
        int after;
    };
    // Each case takes a new vnum, so no cup shares a prototype with an earlier one.
    int vnum = 9300;
    for (const Case c : {Case{false, 500, 1000}, Case{true, 500, 500}, Case{false, 1500, 1500}}) {
        Obj& cup = give(ada.ch, item_proto(vnum++, "cup", "a cup", ITEM_TREASURE));
        cup.condition = c.condition;
        if (c.fragile) cup.extra_flags.set(EXTRA_FRAGILE);
        std::time_t seed = 1;
        // Tries seeds from 1 upward until the first 2d25 roll is 46, then seeds again with the
        // same number so that the spell repeats that roll. This holds only while the prayer's dice
        // are the first draw after seeding.
        for (init_mm(seed); dice(2, 25) != 46; init_mm(++seed)) {}
        init_mm(seed);
        cast("prayer", 50, ada.ch, ada.ch);
        EXPECT_EQ(cup.condition, c.after) << c.fragile << " " << c.condition;
        // Without the strip the lasting affect would block the next prayer, and a cup left behind
        // could be mended in place of the next one.
        strip_spell_group(ada.ch, sn);
        extract_obj(cup);
    }
}

// The answers that change a form leave a changed form alone: their modifier
// would count from the changed race.
TEST_F(Healing, APrayerChangesNoFormAlreadyChanged) {
    Player& ada = fighter("Ada", *hall, 50);
    const int sn = skill_lookup("prayer");
    // The modifier of 0 adds nothing to the race number, so the polymorph bit alone marks the form
    // as changed.
    affect_to_char(ada.ch, make_affect(gsn_vampiric_bite, 10, 20, APPLY_RACE, 0, {AFF_POLYMORPH}), nullptr);
    const int race = ada.ch.race;
    for (const int roll : {11, 12}) {  // the ooze and the vampire
        std::time_t seed = 1;
        for (init_mm(seed); dice(2, 25) != roll; init_mm(++seed)) {}
        init_mm(seed);
        cast("prayer", 50, ada.ch, ada.ch);
        EXPECT_EQ(ada.ch.race, race) << roll;
        EXPECT_THAT(heard(ada), HasSubstr("Your prayer goes unanswered.")) << roll;
        strip_spell_group(ada.ch, sn);
    }
}

TEST_F(Healing, APrayerIsAnsweredOnceWhileItsAffectLasts) {
    Player& ada = fighter("Ada", *hall, 50);
    Player& bob = fighter("Bob", *hall);
    const int sn = skill_lookup("prayer");
    cast("prayer", 50, ada.ch, ada.ch);
    ASSERT_TRUE(is_affected(ada.ch, sn)) << "added whatever the answer";
    // No seed is chosen here, so any of the three kinds of answer is accepted.
    EXPECT_THAT(heard(ada), AnyOf(HasSubstr("Your prayer goes unanswered."),
                                  HasSubstr("You feel the disapproval of"), HasSubstr("You feel that")));
    cast("prayer", 50, ada.ch, ada.ch);
    EXPECT_THAT(heard(bob), HasSubstr("doesn't answer Ada's prayer."));
}

}  // namespace
