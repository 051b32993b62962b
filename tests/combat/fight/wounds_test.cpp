/*
 * Checks what a blow shows and does: the damage verb and the message built round it, the
 * experience suffix, the condition line, and the cutting off of body parts. Tests call the
 * functions directly on characters placed in the hall, then compare the text each player hears,
 * colour codes already gone, or the victim's state. Text gathers until heard() takes it, so a test
 * that calls for several messages reads between them to know which call wrote what.
 */
#include "combat/fight/wounds.h"

#include "combat/fight/damage.h"
#include "combat/fight/fight_fixture.h"
#include "combat/fight/rounds.h"
#include "world/upcalls.h"

namespace {

using testing::HasSubstr;
using testing::Not;

class Wounds : public FightTest {};

TEST_F(Wounds, TheVerbFollowsTheDamageAndTheSkillsElement) {
    EXPECT_EQ(damage_verb(0), "misses");
    EXPECT_EQ(damage_verb(11), "&ywhacks&n");
    EXPECT_EQ(damage_verb(40), "&rhurts&n");
    // The borders are pinned on both sides: 650 ends one band and 651 starts the next with a wider
    // arrow, and 9999 is the last value before the verb becomes plain "scathes".
    EXPECT_EQ(damage_verb(650), "&r<| &YCRIPPLES&r |>&n");
    EXPECT_EQ(damage_verb(651), "&r<<| &YCRIPPLES&r |>>&n");
    EXPECT_EQ(damage_verb(880), "&r<<<| &YCRIPPLES&r |>>>&n");
    EXPECT_EQ(damage_verb(9999), "&m... &Mpops&m ...&n");
    EXPECT_EQ(damage_verb(10000), "scathes");

    Player& ada = fighter("Ada", *hall, 10);
    Char& rat = mob("rat", *hall);
    // The closing mark follows the damage too: 11 points end in a full stop, 40 in an exclamation
    // mark.
    dam_message(ada.ch, rat, 11, TYPE_HIT, 0);
    EXPECT_THAT(heard(ada), HasSubstr("Your punch whacks the rat."));
    dam_message(ada.ch, rat, 40, TYPE_HIT, 0);
    EXPECT_THAT(heard(ada), HasSubstr("Your punch hurts the rat!"));
    const int fireball = skill_lookup("fireball");
    // A failed lookup stops the test here, so that no bad skill number reaches dam_message().
    ASSERT_GT(fireball, 0);
    dam_message(ada.ch, rat, 7, fireball, 0);
    EXPECT_THAT(heard(ada), HasSubstr("toasts the rat."));
    dam_message(ada.ch, rat, 700, fireball, 0);
    EXPECT_THAT(heard(ada), HasSubstr("<<| COMBUSTS |>> the rat!"));
}

TEST_F(Wounds, EachReaderSeesTheNamesItCanSee) {
    Player& ada = fighter("Ada", *hall, 10);
    Player& bob = fighter("Bob", *hall, 10);
    Char& rat = mob("rat", *hall);
    weapon(ada.ch, WPN_SLASH, 1, 2);
    dam_message(ada.ch, rat, 3, TYPE_HIT + WPN_SLASH, LOC_RWIELDED);
    EXPECT_THAT(heard(bob), HasSubstr("Ada's slash annoys the rat."));

    ada.ch.affected_by.set(AFF_INVISIBLE);
    dam_message(ada.ch, rat, 3, TYPE_HIT + WPN_SLASH, LOC_RWIELDED);
    EXPECT_THAT(heard(bob), HasSubstr("Someone's slash annoys the rat."));
    // Ada is still invisible at this point; her trust alone turns "Someone" into "An immortal" for
    // the same reader.
    ada.ch.trust = 300;
    dam_message(ada.ch, rat, 3, TYPE_HIT + WPN_SLASH, LOC_RWIELDED);
    EXPECT_THAT(heard(bob), HasSubstr("An immortal's slash annoys the rat."));

    // With one character as both attacker and victim, the reader is addressed on both sides of the
    // verb.
    dam_message(bob.ch, bob.ch, 3, TYPE_HIT, 0);
    EXPECT_THAT(heard(bob), HasSubstr("Your punch annoys you."));
}

// A builder's text is no format: only its first "%s" takes the name.
TEST_F(Wounds, ABuildersTextTakesTheNameInItsFirstPlaceOnly) {
    EXPECT_EQ(fill_name("the %s zombie, 100%d %s%n", "elf"), "the elf zombie, 100%d %s%n");
    // Text without a place for the name comes back unchanged and the name is dropped.
    EXPECT_EQ(fill_name("a ghoul", "elf"), "a ghoul");
}

// The gain is counted in hundredths of a point: 1234 reads as 12.34, while from 2500 on the
// fraction goes and 25 is shown. A negative gain yields no suffix at all.
TEST_F(Wounds, ExperienceSuffixesShowHundredthsBelowTwentyFivePoints) {
    EXPECT_EQ(format_xp_gain(-1), "");
    EXPECT_EQ(format_xp_gain(1234), " &g(&c12.34&gxp)&n");
    EXPECT_EQ(format_xp_gain(2499), " &g(&c24.99&gxp)&n");
    EXPECT_EQ(format_xp_gain(2500), " &g(&c25&gxp)&n");
}

TEST_F(Wounds, TheConditionLineFollowsThePercentLeft) {
    struct Case {
        int hp;
        const char* line;
    };
    // Each row names the line for one hp value; 89 and 90 sit on either side of the border to the
    // healthiest line.
    const Case cases[] = {
        {11, "is really buggered"},  {24, "is wounded badly"},
        {37, "is bleeding freely"},  {50, "sways in the breeze"},
        {63, "is bruised and sore"}, {76, "a few minor scratches"},
        {89, "is slightly hurt"},    {90, "has no obvious health problems"},
    };
    Player& ada = fighter("Ada", *hall);
    Char& rat = mob("rat", *hall);
    set_fighting(ada.ch, rat);
    for (const Case& c : cases) {
        rat.hp = c.hp;
        // Drops the text of the round before, so a match can come from this call alone.
        heard(ada);
        show_condition(ada.ch);
        EXPECT_THAT(heard(ada), HasSubstr(c.line)) << c.hp;
    }
    // The rat still has the 90 hp of the last row, so dividing by 1 in place of 0 lands it in the
    // top band.
    rat.maxhp = 0;
    show_condition(ada.ch);
    EXPECT_THAT(heard(ada), HasSubstr("The rat has no obvious health problems."))
        << "a maximum of 0 divides by 1";

    // Once the opponent stands in another room, the call must leave neither side pointing at the
    // other.
    char_from_room(rat);
    char_to_room(rat, *yard);
    show_condition(ada.ch);
    EXPECT_EQ(ada.ch.fighting, nullptr);
    EXPECT_EQ(rat.fighting, nullptr);
}

TEST_F(Wounds, ASeveredArmTakesWhatIsWornOnItAndASeveredHeadKills) {
    // The pieces need their prototypes loaded before the cut; the next test leaves this call out
    // and finds nothing on the floor.
    corpse_protos();
    Player& ada = fighter("Ada", *hall);
    Char& rat = mob("rat", *hall);
    Object& ring = item_proto(4002, "ring", "a ring", ITEM_TREASURE);
    ring.wear_flags.set(WEAR_FINGER);
    Obj& worn = give(rat, ring, LOC_LFINGER);
    // Cutting this part clears the arm and the fingers together, which is why a ring worn on the
    // left finger falls to the room.
    const BodyPart& left_arm = body_part_table[2];

    sever_part(ada.ch, rat, left_arm);
    EXPECT_FALSE(rat.parts.has(LIMB_LEFT_ARM));
    EXPECT_FALSE(rat.parts.has(LIMB_LEFT_FINGERS));
    EXPECT_EQ(worn.in_room, hall);
    EXPECT_TRUE(in_room(*hall, 52));
    EXPECT_THAT(heard(ada), HasSubstr("The rat's left arm goes flying!"));

    sever_part(ada.ch, rat, body_part_table[0]);
    EXPECT_EQ(rat.position, POS_DEAD);
    EXPECT_EQ(rat.hp, -10);
    EXPECT_THAT(heard(ada), HasSubstr("The rat dies."));
}

// Without corpse_protos() there is no piece to drop, yet the victim must lose the part all the
// same.
TEST_F(Wounds, AMissingPieceIsLoggedAndTheCutStillHappens) {
    Player& ada = fighter("Ada", *hall);
    Char& rat = mob("rat", *hall);
    sever_part(ada.ch, rat, body_part_table[12]);
    EXPECT_FALSE(rat.parts.has(LIMB_TAIL));
    EXPECT_TRUE(hall->contents.empty());
}

// Each victim meets one of the two conditions alone: the pup is level 9 but takes 500 damage, the
// rat is level 20 but takes 20. Wounds depend on chance, so 200 rounds make a missing check show
// up.
TEST_F(Wounds, YoungVictimsAndLightBlowsNeverWound) {
    Player& ada = fighter("Ada", *hall, 50);
    Char& pup = mob("pup", *hall, 9);
    Char& rat = mob("rat", *hall, 20);
    for (int i = 0; i < 200; ++i) {
        wound_check(ada.ch, pup, 500, 0, TYPE_HIT);
        wound_check(ada.ch, rat, 20, 0, TYPE_HIT);
    }
    EXPECT_TRUE(pup.damaged.empty());
    EXPECT_EQ(pup.hp, 100);
    EXPECT_TRUE(rat.damaged.empty());
    EXPECT_EQ(rat.hp, 100);
}

}  // namespace
