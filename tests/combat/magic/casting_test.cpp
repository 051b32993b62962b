// Casting: prices in the spheres, gems and channelling, targets, lag and the
// shared rolls and payments of all spells.
#include "combat/magic/casting.h"

#include "base/random.h"
#include "combat/fight/fight_fixture.h"
#include "world/rules/stats.h"
#include "world/upcalls.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// Shared helpers for the casting tests. They work on the five mana pools, where index 1 is earth,
// 2 is fire and 4 is water, as the costs of "acid blast" show below.
class Casting : public FightTest {
  protected:
    // A level 100 mage who knows the spell at full strength pays the row's base costs.
    Player& mage(std::string_view name, int spell_sn) {
        Player& p = fighter(name, *hall, 100);
        p.ch.class_index = CLASS_MAGE;
        p.ch.pcdata->skill[spell_sn] = 100;
        // The pools add up to 2500, the figure from which the tests below subtract a cast's price.
        p.ch.mana = {500, 500, 500, 500, 500};
        return p;
    }
    // Makes a gem that holds mana for one sphere: value[0] is the index of the pool it serves and
    // value[2] the mana left in it. Each gem gets its own prototype number, so a second gem never
    // rewrites the first one's prototype.
    Obj& gem(Char& ch, int sphere, int stored, int location) {
        Object& o = item_proto(next_gem_++, "gem", "a glowing gem", ITEM_GEM);
        o.wear_flags.set(WEAR_HOLD);
        o.value = {sphere, 0, stored, 0};
        return give(ch, o, location);
    }
    // A target that outlasts any blast, so that a kill's level gain does not refill the pools.
    Char& dummy(std::string_view name = "orc") {
        Char& m = mob(name, *hall, 1);
        m.hp = m.maxhp = 1000000;
        return m;
    }
    int next_gem_ = 9000;
};

int sn_of(std::string_view name) { return skill_lookup(name); }

// Generic mana is taken a point at a time from each pool that has some. With 3 and 5 points, three
// rounds take 6 and leave 0 and 2; the seventh point then comes from the last pool, which keeps 1.
TEST_F(Casting, GenericManaGoesRoundThePoolsWithMana) {
    Player& ada = player("Ada", *hall);
    ada.ch.mana = {3, 0, 0, 0, 5};
    spend_generic_mana(ada.ch, 7);
    EXPECT_EQ(ada.ch.mana, (std::array<int, 5>{0, 0, 0, 0, 1}));

    ada.ch.mana = {2, 1, 0, 0, 0};
    spend_generic_mana(ada.ch, 2);
    EXPECT_EQ(ada.ch.mana, (std::array<int, 5>{1, 0, 0, 0, 0}));

    // One point is left of the 5 asked for. The pools stop at 0 instead of going negative, and the
    // shortfall is logged.
    spend_generic_mana(ada.ch, 5);
    EXPECT_EQ(ada.ch.mana, (std::array<int, 5>{0, 0, 0, 0, 0}));
    EXPECT_THAT(logged().back(), HasSubstr("Taking mana that doesn't exist from Ada [0]."));

    // A negative amount must not work as a refill, which empty pools make easy to see.
    spend_generic_mana(ada.ch, -4);
    EXPECT_EQ(ada.ch.mana, (std::array<int, 5>{0, 0, 0, 0, 0}));
}

TEST_F(Casting, SpellNamesAreGarbledBySyllables) {
    EXPECT_EQ(garble_spell_name("acid blast"), "aque bragh");
    EXPECT_EQ(garble_spell_name("cure blindness"), "judicandus noselacri");
    EXPECT_EQ(garble_spell_name("word of recall"), "xafe ay candusqarr");
    // Capitals are lowered and a character that is no letter, here the hyphen, is dropped.
    EXPECT_EQ(garble_spell_name("A-b"), "ab");
}

TEST_F(Casting, ASpellOfNoSphereCostResistsByTheMindsAlone) {
    Player& ada = player("Ada", *hall);
    Char& orc = mob("orc", *hall, 50);
    const int reserved = 0;
    // Wisdom 15 against intelligence 15 and no resistance: a chance of 132 in 256.
    int resisted = 0;
    for (int i = 0; i < 2000; ++i) resisted += saves_spell(1, orc, &ada.ch, reserved);
    // The expected count is 2000 * 132 / 256 = 1031. The spread of such a count is about 22, so a
    // margin of 80 leaves room for chance.
    EXPECT_NEAR(resisted, 2000 * 132 / 256, 80);
    // Overwhelming magic resistance is capped at 246 in 256.
    orc.magic_resist = 100000;
    resisted = 0;
    for (int i = 0; i < 2000; ++i) resisted += saves_spell(1, orc, &ada.ch, reserved);
    // A chance of 246 in 256 gives about 1922. The upper bound shows that even huge resistance
    // lets a spell through now and then.
    EXPECT_GT(resisted, 1850);
    EXPECT_LT(resisted, 2000);
}

// The names do not follow the levels: the affect that holds all 500 times has level 5 and a
// duration of -1, while the one with level 100 and a duration of 200 holds about 39 times, from
// 500 * 10 / 128.
TEST_F(Casting, AStrongAffectAlwaysHoldsAgainstADispel) {
    Player& ada = player("Ada", *hall);
    Affect strong;
    strong.level = 5;
    strong.duration = -1;
    Affect weak = strong;
    weak.level = 100;
    weak.duration = 200;
    int strong_held = 0, weak_held = 0;
    for (int i = 0; i < 500; ++i) {
        strong_held += check_dispel(20, strong, ada.ch, &ada.ch);
        weak_held += check_dispel(20, weak, ada.ch, &ada.ch);
    }
    EXPECT_EQ(strong_held, 500);
    EXPECT_NEAR(weak_held, 500 * 10 / 128, 20);
}

TEST_F(Casting, TheCommandRefusesWhatCannotBeCast) {
    Player& ada = player("Ada", *hall);
    EXPECT_THAT(ada.types("cast"), HasSubstr("Cast which what where?"));
    EXPECT_THAT(ada.types("cast 'acid blast' orc"),
                HasSubstr("You haven't learnt how to cast acid blast yet!"));
    // An unknown word gets the same reply as a spell not yet learnt, with the typed word in place
    // of the name.
    EXPECT_THAT(ada.types("cast zzz"), HasSubstr("You haven't learnt how to cast zzz yet!"));
    // target_name is shared by all casts, so a refused command must leave it empty or its text
    // would reach the next one.
    EXPECT_TRUE(target_name.empty());
}

// Each block puts up one obstacle, casts, and takes it away again, so that every reply belongs to
// its own obstacle. The checks at the end cover all four attempts at once.
TEST_F(Casting, SpeechAndArmourStopACastBeforeAnythingIsSpent) {
    const int sn = sn_of("acid blast");
    Player& ada = mage("Ada", sn);
    Char& orc = dummy();
    const auto full = ada.ch.mana;

    hall->flags.set(ROOM_CONE_OF_SILENCE);
    do_cast(ada.ch, sn, "orc");
    EXPECT_THAT(heard(ada), HasSubstr("A heavy silence fills the room as you open your mouth."));
    hall->flags.clear(ROOM_CONE_OF_SILENCE);

    // This bit must silence the room too. It is added and masked out by value so that the hall's
    // other flags stay as they were.
    hall->flags = Flags<RoomFlag>::from_bits(hall->flags.bits() | 0x400);
    do_cast(ada.ch, sn, "orc");
    EXPECT_THAT(heard(ada), HasSubstr("A heavy silence fills the room"));
    hall->flags = Flags<RoomFlag>::from_bits(hall->flags.bits() & ~0x400LL);

    ada.ch.affected_by.set(AFF_MUTE);
    do_cast(ada.ch, sn, "orc");
    EXPECT_THAT(heard(ada), HasSubstr("Your lips move but no sound comes out."));
    ada.ch.affected_by.clear(AFF_MUTE);

    Object& plate = item_proto(8000, "plate", "a leaden plate", ITEM_ARMOUR);
    // The flag is set on the prototype before the plate is given, and the plate is put on the
    // body, since it is worn armour that hinders the caster.
    plate.extra_flags.set(EXTRA_NO_CAST);
    plate.wear_flags.set(WEAR_BODY);
    Obj& worn = give(ada.ch, plate, LOC_BODY);
    do_cast(ada.ch, sn, "orc");
    EXPECT_THAT(heard(ada), HasSubstr("Your armour restricts you from casting any spells."));
    extract_obj(worn);

    EXPECT_EQ(ada.ch.mana, full);
    EXPECT_EQ(ada.ch.wait, 0);
    EXPECT_EQ(orc.fighting.get(), nullptr);
}

TEST_F(Casting, ACastPaysTheSpheresAndLags) {
    const int sn = sn_of("acid blast");
    Player& ada = mage("Ada", sn);
    Player& bo = fighter("Bo", *hall);
    // Class decides what a listener makes of the words: the warrior hears the garbled form and the
    // fellow mage the real name.
    bo.ch.class_index = CLASS_WARRIOR;
    Player& cy = fighter("Cy", *hall);
    cy.ch.class_index = CLASS_MAGE;
    dummy();
    do_cast(ada.ch, sn, "orc");
    // Earth 20, fire 40, water 60 and 20 generic, taken round the pools.
    EXPECT_EQ(ada.ch.mana, (std::array<int, 5>{496, 476, 456, 496, 436}));
    EXPECT_EQ(ada.ch.wait, 12);
    pulse();
    EXPECT_THAT(bo.received(), HasSubstr("Ada utters the words, 'aque bragh'."));
    EXPECT_THAT(cy.received(), HasSubstr("Ada utters the words, 'acid blast'."));
    EXPECT_TRUE(target_name.empty());
}

TEST_F(Casting, SurgeTriplesAMagicRowAndQuickenHalvesTheLag) {
    const int sn = sn_of("acid blast");
    Player& ada = mage("Ada", sn);
    ada.ch.pcdata->skill[gsn_surge] = 100;
    ada.ch.pcdata->skill[gsn_quicken] = 100;
    dummy();
    EXPECT_THAT(ada.types("surge"), HasSubstr("You will now attempt to surge your spells."));
    // Filled again right before the cast, so that the sum counts this cast alone. One cast costs
    // 140, and surging makes it 420.
    ada.ch.mana = {500, 500, 500, 500, 500};
    do_cast(ada.ch, sn, "orc");
    EXPECT_EQ(total_of_five(ada.ch.mana), 2500 - 3 * 140);
    // The bare command is a toggle. Surging has to be off again here, or its tripled price would
    // enter the quickened cast below.
    EXPECT_THAT(ada.types("surge"), HasSubstr("You now aren't surging your spells."));

    EXPECT_THAT(ada.types("quicken on"), HasSubstr("You will now attempt to quicken your spells."));
    // With "on" the command sets the state instead of toggling it, so repeating it changes
    // nothing.
    EXPECT_THAT(ada.types("quicken on"), HasSubstr("You will now attempt to quicken your spells."));
    ada.ch.mana = {500, 500, 500, 500, 500};
    // Clears the lag of the surged cast; the 6 below is then half of the usual 12 and nothing
    // else.
    ada.ch.wait = 0;
    dummy("gnoll");
    do_cast(ada.ch, sn, "gnoll");
    // Quickening costs two and a half times the price: 140 * 5 / 2 = 350, which leaves 2150.
    EXPECT_EQ(total_of_five(ada.ch.mana), 2500 - 140 * 5 / 2);
    EXPECT_EQ(ada.ch.wait, 6);

    Player& bo = player("Bo", *hall);
    EXPECT_THAT(bo.types("quicken"), HasSubstr("You know nothing of quickening."));
}

// Each row fails a different check for a spell costing 20 earth, 40 fire, 60 water and 20 generic.
// In order: the total is below 140; water is short and the skill is missing; two spheres are
// short; the channel limit is 0; and the total is too small for channelling. The last has 150
// points but needs 190: 60 for earth and fire, 10 of water, twice the missing 50, and 20 generic.
TEST_F(Casting, ManaShortfalls) {
    const int sn = sn_of("acid blast");
    struct Case {
        std::array<int, 5> mana;
        int channel;
        // One number fills all five entries of the caster's magic array.
        int spirit_magic;
        const char* told;
    } cases[] = {
        {{0, 0, 0, 0, 100}, 100, 5, "You have insufficient mana."},
        {{500, 500, 500, 500, 10}, 0, 5, "You don't have enough water mana."},
        {{500, 10, 500, 500, 10}, 100, 5, "You don't have enough earth or water mana."},
        {{500, 500, 500, 500, 10}, 100, 0, "You can only channel 0 water mana."},
        {{60, 20, 40, 20, 10}, 100, 20, "You have insufficient mana to channel."},
    };
    for (const Case& c : cases) {
        Player& ada = mage("Ada", sn);
        dummy();
        ada.ch.mana = c.mana;
        ada.ch.pcdata->skill[gsn_channel] = c.channel;
        ada.ch.pcdata->magic = {c.spirit_magic, c.spirit_magic, c.spirit_magic, c.spirit_magic,
                                c.spirit_magic};
        do_cast(ada.ch, sn, "orc");
        EXPECT_THAT(heard(ada), HasSubstr(c.told)) << c.told;
        // A refusal for want of mana leaves every pool as it was.
        EXPECT_EQ(ada.ch.mana, c.mana) << c.told;
        // The next row makes a new Ada with the same name, so this one leaves first.
        extract_char(ada.ch, true);
    }
}

TEST_F(Casting, ChannellingCostsTwiceTheDeficitFromOtherSpheres) {
    const int sn = sn_of("acid blast");
    Player& ada = mage("Ada", sn);
    dummy();
    ada.ch.pcdata->skill[gsn_channel] = 100;
    ada.ch.pcdata->magic = {10, 10, 10, 10, 10};
    // Water holds 50 of the 60 needed, so 10 points are missing and cost 20 from the other pools.
    ada.ch.mana = {500, 500, 500, 500, 50};
    do_cast(ada.ch, sn, "orc");
    EXPECT_THAT(heard(ada), HasSubstr("You channel mana into the water sphere."));
    // Water is drained before the generic part is shared out, so that part falls on the other
    // pools.
    EXPECT_EQ(ada.ch.mana[4], 0);
    // 2000 + 50 less 20, 40, 50 of water, 20 missing points and 20 generic.
    EXPECT_EQ(total_of_five(ada.ch.mana), 2050 - 20 - 40 - 50 - 20 - 20);
}

TEST_F(Casting, HeldGemsBridgeAShortSphere) {
    const int sn = sn_of("acid blast");
    Player& ada = mage("Ada", sn);
    dummy();
    ada.ch.mana = {500, 500, 500, 500, 0};
    Obj& left = gem(ada.ch, 4, 100, LOC_LHOLD);
    // The gem pays the whole 60 water for the empty pool and keeps 40 of its 100.
    do_cast(ada.ch, sn, "orc");
    EXPECT_EQ(left.value[2], 40);
    EXPECT_EQ(ada.ch.mana[4], 0);

    // Two gems: the left one shatters and the right one pays the rest.
    extract_obj(left);
    Obj& first = gem(ada.ch, 4, 30, LOC_LHOLD);
    Obj& second = gem(ada.ch, 4, 50, LOC_RHOLD);
    ada.ch.wait = 0;
    // The left gem gives its 30 and shatters, then the right one gives the other 30 of the 60 and
    // keeps 20.
    do_cast(ada.ch, sn, "orc");
    EXPECT_THAT(heard(ada), HasSubstr("All the energy drains from a glowing gem and it shatters."));
    // A shattered gem is marked as deleted and can still be read here through its reference.
    EXPECT_TRUE(first.deleted);
    EXPECT_FALSE(second.deleted);
    EXPECT_EQ(second.value[2], 20);
    EXPECT_EQ(ada.ch.mana[4], 0);
}

TEST_F(Casting, TargetsByKind) {
    Player& ada = mage("Ada", sn_of("armour"));
    fighter("Bo", *hall);
    // A beneficial spell with an unknown target name is refused; it does not fall back on the
    // caster.
    do_cast(ada.ch, sn_of("armour"), "nobody");
    EXPECT_THAT(heard(ada), HasSubstr("They aren't here."));
    // Passing a skill number gets past the check for a learnt spell, since Ada knows armour alone
    // yet receives the reply about the target.
    do_cast(ada.ch, sn_of("change sex"), "bo");
    EXPECT_THAT(heard(ada), HasSubstr("The focus of this spell is directed inwards."));
    do_cast(ada.ch, sn_of("acid blast"), "nobody");
    EXPECT_THAT(heard(ada), Not(HasSubstr("utters")));
    // None of the three failed aims costs a point.
    EXPECT_EQ(total_of_five(ada.ch.mana), 2500);
}

TEST_F(Casting, AnOffensiveCastMakesTheVictimStrikeBack) {
    const int sn = sn_of("acid blast");
    Player& ada = mage("Ada", sn);
    Char& orc = dummy();
    do_cast(ada.ch, sn, "orc");
    EXPECT_EQ(orc.fighting.get(), &ada.ch);
}

TEST_F(Casting, ADrunkenSlipToNoRowCastsNothingAndProvokesNobody) {
    const int sn = sn_of("acid blast");
    Player& ada = mage("Ada", sn);
    // Drink makes the slip a matter of chance, hence the 60 tries and the check that more than ten
    // of them slipped to no spell.
    ada.ch.pcdata->drunk = 1050;
    Char& orc = dummy();
    int slips = 0;
    for (int i = 0; i < 60; ++i) {
        // An earlier try that did go off leaves the orc fighting, which would spoil the check that
        // a slip provokes nobody.
        stop_fighting(orc, true);
        ada.ch.wait = 0;
        ada.ch.mana = {500, 500, 500, 500, 500};
        heard(ada);
        do_cast(ada.ch, sn, "orc");
        const std::string told = heard(ada);
        // Tries without this reply are passed over, as they say nothing about the empty row.
        if (told.find("That's not a spell!") == std::string::npos) continue;
        ++slips;
        EXPECT_THAT(told, HasSubstr("You drunkenly slur something"));
        EXPECT_EQ(orc.fighting.get(), nullptr);
    }
    EXPECT_GT(slips, 10);
}

TEST_F(Casting, AFailedRollCostsHalfAndIsStillSpoken) {
    const int sn = sn_of("acid blast");
    Player& ada = mage("Ada", sn);
    // Has to follow mage(), which sets the skill to 100.
    ada.ch.pcdata->skill[sn] = 1;
    dummy();
    do_cast(ada.ch, sn, "orc");
    EXPECT_EQ(ada.ch.wait, 12);
    const std::string told = heard(ada);
    EXPECT_THAT(told, HasSubstr("Your concentration slips at the last moment."));
    EXPECT_THAT(told, HasSubstr("Your mana is drained by the incomplete acid blast spell."));
    // Half of the 140 is lost. The lag of 12 above is not halved: it equals that of a cast that
    // succeeds.
    EXPECT_EQ(total_of_five(ada.ch.mana), 2500 - 70);
}

TEST_F(Casting, TheCommandCastsALearnedSpellOnAnother) {
    const int sn = sn_of("armour");
    Player& ada = mage("Ada", sn);
    Player& bo = fighter("Bo", *hall);
    // The spell name needs no quotes when it is a single word.
    ada.types("cast armour bo");
    bool warded = false;
    for (const Affect& af : bo.ch.affected) warded = warded || af.type == sn;
    EXPECT_TRUE(warded);
    EXPECT_TRUE(target_name.empty());

    // The same spell is refused in the middle of a fight. The lag of the first cast is cleared so
    // that it cannot be the reason.
    ada.ch.position = POS_FIGHTING;
    ada.ch.wait = 0;
    do_cast(ada.ch, "armour");
    EXPECT_THAT(heard(ada), HasSubstr("You can't concentrate enough."));
}

TEST_F(Casting, AMobileCastsWhatItCanUse) {
    Char& orc = mob("orc", *hall, 50);
    Player& ada = fighter("Ada", *hall);
    do_mpcast(orc, "'armour' ada");
    bool warded = false;
    for (const Affect& af : ada.ch.affected) warded = warded || af.type == sn_of("armour");
    EXPECT_TRUE(warded);
    // A friendly spell must not start a fight between the mobile and its target.
    EXPECT_EQ(orc.fighting.get(), nullptr);
    EXPECT_THAT(heard(ada), HasSubstr("The orc utters the words"));
    // A player typing the mob command meets the interpreter's reply instead.
    ada.ch.pcdata->skill[sn_of("armour")] = 100;
    const auto mana = ada.ch.mana;
    do_mpcast(ada.ch, "'armour'");
    EXPECT_EQ(ada.ch.mana, mana);
}

TEST_F(Casting, ARaceWithoutRacialSkillsKnowsNone) {
    Player& ada = player("Ada", *hall);
    EXPECT_THAT(ada.types("racial"), HasSubstr("You don't know how."));
    EXPECT_TRUE(target_name.empty());
}

}  // namespace
