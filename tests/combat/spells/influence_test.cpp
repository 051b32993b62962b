/*
 * Checks spells that read, bend or store influence over others: alignment reading, stored spells,
 * charms against magic, calming and thrown voices. Casts go through the fixture with an optional
 * target and the words typed after the spell, and much of the checking concerns how those words
 * are read. A stored spell lives in an affect on its victim, which the tests look up there or
 * build by hand. Where the outcome depends on chance, a test repeats the cast or accepts either
 * result.
 */
#include "combat/spells/influence.h"

#include "combat/magic/casting.h"
#include "spell_fixture.h"
#include "world/rules/affects.h"

namespace {

using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

class Influence : public SpellTest {};

TEST_F(Influence, KnowAlignmentReadsTheBands) {
    struct Case {
        int align;
        const char* reading;
    };
    Player& ada = fighter("Ada", *hall);
    Player& bob = fighter("Bob", *hall);
    // The values sit on band edges: 701 and 700 read differently, as do -99 and -100. At -350 the
    // answer is a blow from Bob instead of a description.
    for (const Case c : {Case{701, "Bob has an aura as white as the driven snow."},
                         Case{700, "Bob is of excellent moral character."},
                         Case{101, "Bob is often kind and thoughtful."}, Case{-99, "Bob doesn't have a firm"},
                         Case{-100, "Bob lies to his friends."}, Case{-350, "Bob's slash DISEMBOWELS you!"},
                         Case{-700, "I'd rather just not say anything at all about Bob."}}) {
        bob.ch.align = c.align;
        // The line for -100 speaks of "his friends", so Bob's sex has to be fixed.
        bob.ch.sex = SEX_MALE;
        cast("know alignment", 20, ada.ch, &bob.ch);
        EXPECT_THAT(heard(ada), HasSubstr(c.reading)) << c.align;
    }
}

TEST_F(Influence, StoredSpellsTakeTheSecondWordAfterTheVictimsName) {
    Player& ada = fighter("Ada", *hall, 100);
    Char& orc = mob("orc", *hall);
    cast("delayed effect", 100, ada.ch, &orc, "orc fireball");
    const Affect* dread = affect_of(orc, gsn_delayed_effect);
    ASSERT_NE(dread, nullptr);
    // The affect's location holds the stored spell's skill number here, not a statistic to change.
    EXPECT_EQ(dread->location, skill_lookup("fireball"));
    EXPECT_EQ(dread->modifier, 100);
    EXPECT_EQ(dread->duration, 24);

    Char& elf = mob("elf", *hall);
    // Real spells that may not be stored, an unknown name and an empty word all get the same
    // question, and none leaves an affect behind.
    for (std::string_view refused : {"identify", "hog", "nosuchspell", ""}) {
        cast("continuous effect", 100, ada.ch, &elf, refused);
        EXPECT_THAT(heard(ada), HasSubstr("Which spell was that?")) << refused;
        EXPECT_EQ(affect_of(elf, gsn_continuous_effect), nullptr) << refused;
    }
}

TEST_F(Influence, AStoredAttackOnAProtectedVictimIsRefused) {
    Player& ada = fighter("Ada", *hall, 100);
    Char& orc = mob("orc", *hall);
    hall->flags.set(ROOM_SAFE);
    cast("delayed effect", 100, ada.ch, &orc, "fireball");
    EXPECT_EQ(affect_of(orc, gsn_delayed_effect), nullptr);
    // The room still protects the orc, so it is the kind of spell that decides. The victim's name
    // may be left out of the argument.
    cast("delayed effect", 100, ada.ch, &orc, "armour");
    EXPECT_NE(affect_of(orc, gsn_delayed_effect), nullptr) << "a friendly spell may be stored";
}

TEST_F(Influence, ChangeSexStartsFromTheBaseSex) {
    Player& ada = fighter("Ada", *hall, 100);
    ada.ch.sex = SEX_FEMALE;
    // Twenty casts in a row: a spell that only moved away from the current sex would sooner or
    // later come back to female.
    for (int i = 0; i < 20; ++i) {
        cast("change sex", 100, ada.ch, &ada.ch);
        EXPECT_GE(ada.ch.sex, 0);
        EXPECT_LE(ada.ch.sex, 2);
        EXPECT_NE(ada.ch.sex, SEX_FEMALE);
    }
}

TEST_F(Influence, DestroyLifeSparesPlayersAndTheCaster) {
    Player& ada = fighter("Ada", *hall, 100);
    Char& god = mob("god", *hall, 900);
    Char& orc = mob("orc", *hall);
    Char& elf = mob("elf", *hall);
    // There is no target; the spell sweeps the room. The victims are only marked as deleted, so
    // the references can still be read.
    cast("destroy life", 900, god, {});
    EXPECT_TRUE(orc.deleted);
    EXPECT_TRUE(elf.deleted);
    EXPECT_FALSE(god.deleted);
    EXPECT_FALSE(ada.ch.deleted);
}

TEST_F(Influence, DispelMagicOnOneselfAsksAboutAStrangeWord) {
    Player& ada = fighter("Ada", *hall, 100);
    cast("dispel magic", 100, ada.ch, &ada.ch, "adam");
    EXPECT_THAT(heard(ada), HasSubstr("Are you absolutely certain about this?"));
    // An empty word, "self" and a beginning of the caster's name all count as meaning oneself.
    // "adam" goes on past "ada", so it is questioned.
    for (std::string_view word : {"", "self", "ad"}) {
        cast("dispel magic", 100, ada.ch, &ada.ch, word);
        EXPECT_THAT(heard(ada), Not(HasSubstr("Are you absolutely certain"))) << word;
    }
}

TEST_F(Influence, VentriloquismSpeaksAsAnotherAndItsSpeakerHearsNothing) {
    Player& ada = fighter("Ada", *hall, 100);
    Player& bob = fighter("Bob", *hall);
    Player& cid = fighter("Cid", *hall);
    cast("ventriloquism", 1, ada.ch, {}, "bob I am a $n");
    EXPECT_THAT(heard(bob), IsEmpty());
    const std::string seen = heard(cid);
    // A listener may be fooled or may notice the trick, so either line passes. In both, the typed
    // $n must come out as it stands and not be replaced by a name.
    EXPECT_TRUE(seen.find("Bob says 'I am a $n") != std::string::npos ||
                seen.find("Someone makes bob say 'I am a $n") != std::string::npos)
        << seen;
}

TEST_F(Influence, CalmByAnImmortalAlwaysWorks) {
    Player& ada = fighter("Ada", *hall, 20);
    Char& orc = mob("orc", *hall, 50);
    Char& elf = mob("elf", *hall, 50);
    orc.fighting = &elf;
    orc.position = elf.position = POS_FIGHTING;
    elf.fighting = &orc;
    // Trust, not level, makes Ada an immortal here: at level 20 she faces two fighters of level
    // 50.
    ada.ch.trust = 300;
    cast("calm", 20, ada.ch, {});
    EXPECT_EQ(orc.fighting.get(), nullptr);
    EXPECT_EQ(elf.fighting.get(), nullptr);
}

// The stored spell goes off once, when its affect ends: a stored dispel
// finds the affect that held it already gone.
TEST_F(Influence, AStoredDispelGoesOffOnceWhenItsAffectEnds) {
    Player& ada = fighter("Ada", *hall);
    for (int i = 0; i < 20; ++i) {
        Char& orc = mob("orc", *hall);
        affect_to_char(orc, make_affect(gsn_delayed_effect, 500, 5, skill_lookup("dispel magic"), 1),
                       nullptr);
        // Throws away earlier output, so the check below sees only what the ending affect causes.
        heard(ada);
        // Removing the affect sets off the stored spell at once, without waiting for its 5 ticks
        // to run out.
        for (Affect& af : orc.affected)
            if (af.type == gsn_delayed_effect) affect_remove(orc, af);
        EXPECT_EQ(affect_of(orc, gsn_delayed_effect), nullptr);
        EXPECT_THAT(heard(ada), Not(HasSubstr("no longer affected by 'delayed effect'")));
    }
}

}  // namespace
