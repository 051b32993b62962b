// Magic items: staves, wands, scrolls and potions, and brewing and scribing.
#include "combat/magic/item_magic.h"

#include "combat/fight/fight_fixture.h"
#include "combat/spells/spell_fixture.h"
#include "world/upcalls.h"

using ::testing::HasSubstr;

namespace {

// Shared helpers for the item tests, most of which use "armour" because its affect on a character
// is easy to find afterwards.
class ItemMagic : public FightTest {
  protected:
    void SetUp() override {
        // An override replaces the base version, so the hall and the rest of the fight fixture
        // have to be set up from here before anything uses them.
        FightTest::SetUp();
        armour = skill_lookup("armour");
    }
    // Gives the character an item with its own prototype. The meaning of value depends on the
    // type: scrolls and potions keep the spell level in the first entry and up to three spell
    // numbers after it; wands and staves keep the charges left in value[2] and the spell in
    // value[3].
    Obj& magic_item(Char& ch, ItemType type, std::array<int, 4> value, int location = LOC_NONE,
                    std::string_view name = "item", std::string_view short_descr = "a magic item") {
        Object& o = item_proto(next_item_++, name, short_descr, type);
        o.wear_flags.set(WEAR_HOLD);
        o.value = value;
        Obj& obj = give(ch, o, location);
        // Set on the item as well as on its prototype, so that the item surely carries the numbers
        // of the test.
        obj.value = value;
        return obj;
    }
    int armour = 0;
    int next_item_ = 9100;
};

// The limit lies three levels above the drinker: a level 40 potion fails at level 36 and works at
// 37. The failed one is used up without leaving an affect.
TEST_F(ItemMagic, APotionTooHighLevelIsStillUsedUp) {
    Player& ada = fighter("Ada", *hall, 36);
    Obj& potion = magic_item(ada.ch, ITEM_POTION, {40, armour, 0, 0}, LOC_NONE, "potion", "a blue potion");
    potion.level = 40;
    EXPECT_THAT(ada.types("quaff potion"), HasSubstr("A blue potion is too high level for you."));
    EXPECT_TRUE(potion.deleted);
    EXPECT_EQ(affect_of(ada.ch, armour), nullptr);

    ada.ch.level = 37;
    Obj& second = magic_item(ada.ch, ITEM_POTION, {40, armour, 0, 0}, LOC_NONE, "potion", "a blue potion");
    second.level = 40;
    EXPECT_THAT(ada.types("quaff potion"), HasSubstr("You quaff a blue potion."));
    ASSERT_NE(affect_of(ada.ch, armour), nullptr);
    // The affect has the potion's level 40 and not the drinker's 37.
    EXPECT_EQ(affect_of(ada.ch, armour)->level, 40);
    EXPECT_TRUE(second.deleted);
}

TEST_F(ItemMagic, QuaffRefusals) {
    Player& ada = fighter("Ada", *hall);
    // Ada carries just a scroll, so the last two replies tell a name that matches nothing from one
    // that matches the wrong kind of item.
    magic_item(ada.ch, ITEM_SCROLL, {10, armour, 0, 0}, LOC_NONE, "scroll");
    EXPECT_THAT(ada.types("quaff"), HasSubstr("Quaff what?"));
    EXPECT_THAT(ada.types("quaff elixir"), HasSubstr("You do not have that potion."));
    EXPECT_THAT(ada.types("quaff scroll"), HasSubstr("You can quaff only potions."));
}

// A mobile keeps its potion unless it is charmed or a pet; either flag alone is enough for the
// potion to be used up. The spell takes hold in all three cases.
TEST_F(ItemMagic, OnlyAMobileOfItsOwnWillKeepsItsPotion) {
    struct Case {
        bool charmed;
        bool pet;
        bool used_up;
    } cases[] = {{false, false, false}, {true, false, true}, {false, true, true}};
    for (const Case& c : cases) {
        Char& orc = mob("orc", *hall);
        if (c.charmed) orc.affected_by.set(AFF_CHARM);
        if (c.pet) orc.act.set(ACT_PET);
        Obj& potion = magic_item(orc, ITEM_POTION, {10, armour, 0, 0}, LOC_NONE, "potion");
        do_quaff(orc, "potion");
        EXPECT_EQ(potion.deleted, c.used_up);
        EXPECT_NE(affect_of(orc, armour), nullptr);
        extract_char(orc, true);
    }
}

TEST_F(ItemMagic, ItemSpellLevelsAreKeptInBounds) {
    Player& ada = fighter("Ada", *hall);
    obj_cast_spell(armour, -50, ada.ch, &ada.ch, nullptr);
    ASSERT_NE(affect_of(ada.ch, armour), nullptr);
    // A level of -50 is raised to 1 before the spell is cast.
    EXPECT_EQ(affect_of(ada.ch, armour)->level, 1);
    obj_cast_spell(MAX_SKILL + 5, 10, ada.ch, &ada.ch, nullptr);
    // The logged 356 is MAX_SKILL + 5, so this text has to change along with the size of the skill
    // table.
    EXPECT_THAT(logged().back(), HasSubstr("Obj_cast_spell: bad sn 356."));
}

TEST_F(ItemMagic, ZapNeedsATargetAndAWand) {
    Player& ada = fighter("Ada", *hall);
    EXPECT_THAT(ada.types("zap"), HasSubstr("Zap whom or what?"));
    // The wand is looked for before the target: even a valid target gets the complaint about the
    // empty hand.
    EXPECT_THAT(ada.types("zap ada"), HasSubstr("You aren't holding a wand."));
    Obj& wand = magic_item(ada.ch, ITEM_WAND, {20, 2, 1, armour}, LOC_LHOLD, "wand", "a birch wand");
    // A missed target costs no charge. The wand has one left, and the zap below still needs it.
    EXPECT_THAT(ada.types("zap nobody"), HasSubstr("You can't find it."));
    ada.ch.pcdata->skill[gsn_wands] = 100;
    const std::string told = ada.types("zap ada");
    EXPECT_THAT(told, HasSubstr("You zap yourself with a birch wand."));
    EXPECT_NE(affect_of(ada.ch, armour), nullptr);
    // Its last charge used, the wand is gone.
    EXPECT_THAT(told, HasSubstr("A birch wand explodes into fragments."));
    EXPECT_TRUE(wand.deleted);
}

TEST_F(ItemMagic, AStaffReachesThoseItsSpellFits) {
    Player& ada = fighter("Ada", *hall);
    Player& bo = fighter("Bo", *hall);
    Char& orc = mob("orc", *hall);
    ada.ch.pcdata->skill[gsn_staves] = 100;
    // One charge is left, so this brandish has to work and use up the staff at the same time.
    Obj& staff = magic_item(ada.ch, ITEM_STAFF, {20, 3, 1, armour}, LOC_RHOLD, "staff", "an oak staff");
    const std::string told = ada.types("brandish");
    EXPECT_THAT(told, HasSubstr("You brandish an oak staff."));
    EXPECT_NE(affect_of(ada.ch, armour), nullptr);
    EXPECT_NE(affect_of(bo.ch, armour), nullptr);
    // The spell is a helpful one, so it reaches the two players and passes over the mobile.
    EXPECT_EQ(affect_of(orc, armour), nullptr);
    EXPECT_THAT(told, HasSubstr("An oak staff blazes bright and is gone."));
    EXPECT_TRUE(staff.deleted);
    EXPECT_GE(ada.ch.wait, 0);
}

TEST_F(ItemMagic, NoFreeWillNoUse) {
    Player& ada = fighter("Ada", *hall);
    ada.ch.affected_by.set(AFF_CHARM);
    Obj& staff = magic_item(ada.ch, ITEM_STAFF, {20, 3, 3, armour}, LOC_RHOLD, "staff", "an oak staff");
    EXPECT_THAT(ada.types("brandish"),
                HasSubstr("You try to brandish an oak staff, but you have no free will."));
    // The refusal comes before a charge is spent.
    EXPECT_EQ(staff.value[2], 3);
}

TEST_F(ItemMagic, ReciteNeedsAVoice) {
    Player& ada = fighter("Ada", *hall);
    Obj& scroll = magic_item(ada.ch, ITEM_SCROLL, {10, armour, 0, 0}, LOC_NONE, "scroll", "a scroll");
    EXPECT_THAT(ada.types("recite parchment"), HasSubstr("You do not have that scroll."));
    // In a silent room the scroll cannot be read aloud and must survive the attempt. The bit is
    // added and later masked out so that the hall's other flags stay.
    hall->flags = Flags<RoomFlag>::from_bits(hall->flags.bits() | 0x400);
    EXPECT_THAT(ada.types("recite scroll"), HasSubstr("Your lips move but no sound comes out."));
    EXPECT_FALSE(scroll.deleted);
    hall->flags = Flags<RoomFlag>::from_bits(hall->flags.bits() & ~0x400ULL);
    ada.ch.pcdata->skill[gsn_scrolls] = 100;
    EXPECT_THAT(ada.types("recite scroll"), HasSubstr("You recite a scroll."));
    EXPECT_NE(affect_of(ada.ch, armour), nullptr);
    EXPECT_TRUE(scroll.deleted);
}

// The editors store an action text with its own line end, so it goes out as stored.
TEST_F(ItemMagic, TheActionTextGoesOutAsStored) {
    Player& ada = fighter("Ada", *hall);
    ada.ch.pcdata->skill[gsn_scrolls] = 100;
    struct Case {
        ItemType type;
        const char* command;
        const char* said;
    } cases[] = {{ITEM_SCROLL, "recite item", "You recite a magic item.\n\r"},
                 {ITEM_POTION, "quaff item", "You quaff a magic item.\n\r"}};
    for (const Case& c : cases) {
        Obj& item = magic_item(ada.ch, c.type, {10, armour, 0, 0});
        item.action_desc = "It smells of rain.\n\r";
        // The match runs over three pieces without a gap: the line about the use, the stored text,
        // and the start of the spell's own message. An extra line end after the action text would
        // break it.
        EXPECT_THAT(ada.types(c.command), HasSubstr(std::string(c.said) + "It smells of rain.\n\rYou feel"))
            << c.command;
        // Clears the lag of the recital before the next command is typed.
        ada.ch.wait = 0;
    }
}

TEST_F(ItemMagic, BrewingAndScribingRefusals) {
    Player& ada = fighter("Ada", *hall, 50);
    Char& orc = mob("orc", *hall);
    Obj& flask = magic_item(orc, ITEM_POTION, {0, 0, 0, 0}, LOC_LHOLD, "vial", "an empty vial");
    // Called directly, since a mobile has no command line here. The vial must stay empty and in
    // hand.
    do_brew(orc, "armour");
    EXPECT_FALSE(flask.deleted);
    EXPECT_EQ(flask.value, (std::array<int, 4>{0, 0, 0, 0})) << "a mobile brews nothing";
    EXPECT_THAT(ada.types("brew armour"), HasSubstr("You do not know how to brew potions."));
    ada.ch.pcdata->skill[gsn_brew] = 100;
    ada.ch.pcdata->skill[gsn_scribe] = 100;
    EXPECT_THAT(ada.types("brew"), HasSubstr("Brew what spell?"));
    // Ada has the skill by now, so the empty hands are the reason for this refusal.
    EXPECT_THAT(ada.types("scribe armour"), HasSubstr("You are not holding a parchment."));
    // With a vial held, the two replies below can depend on the spell alone.
    magic_item(ada.ch, ITEM_POTION, {0, 0, 0, 0}, LOC_LHOLD, "vial", "an empty vial");
    EXPECT_THAT(ada.types("brew acid blast"), HasSubstr("You cannot brew that spell."));
    EXPECT_THAT(ada.types("brew qqq"), HasSubstr("You don't know any spells by that name."));
}

TEST_F(ItemMagic, ImbuingFillsTheFirstEmptySlot) {
    Player& ada = fighter("Ada", *hall, 50);
    ada.ch.trust = 300;
    ada.ch.pcdata->skill[armour] = 100;
    // The middle spell slot is filled already while the first is empty, which shows that the
    // search starts at the front and does not just append.
    Obj& scroll = magic_item(ada.ch, ITEM_SCROLL, {5, 0, armour, 0}, LOC_LHOLD, "parchment", "a parchment");
    scroll.level = 5;
    imbue_spell(armour, 50, ada.ch, scroll);
    // The first entry is the level of the spells in the scroll. It rises to 49 while the item's
    // own level becomes 50, so the two must not be taken for one number.
    EXPECT_EQ(scroll.value, (std::array<int, 4>{49, armour, armour, 0}));
    EXPECT_EQ(scroll.level, 50);
    EXPECT_EQ(scroll.short_descr.view(), "a scroll of armour, armour");
    // The item was called a parchment; its new name ends in "scroll" so that players can refer to
    // it by that word.
    EXPECT_THAT(std::string(scroll.name.view()), ::testing::EndsWith(" scroll"));
    // This call fills the last of the three slots, and the one after it finds none and is refused.
    imbue_spell(armour, 50, ada.ch, scroll);
    imbue_spell(armour, 50, ada.ch, scroll);
    EXPECT_THAT(heard(ada), HasSubstr("A scroll of armour, armour, armour cannot contain any more spells."));

    // A refused spell leaves a bought scroll's level alone.
    Obj& bought = magic_item(ada.ch, ITEM_SCROLL, {5, 0, 0, 0}, LOC_RHOLD, "scroll", "a scroll");
    bought.level = 5;
    // "kick" is a skill without a spell. The check has to come before either level is written, or
    // the scroll would be changed by a refused attempt.
    imbue_spell(skill_lookup("kick"), 50, ada.ch, bought);
    EXPECT_THAT(heard(ada), HasSubstr("That is not a spell."));
    EXPECT_EQ(bought.level, 5);
    EXPECT_EQ(bought.value[0], 5);
}

TEST_F(ItemMagic, ALaterSpellOfAnItemSkipsATargetTheFirstKilled) {
    // The orc is meant to die, and a death leaves a corpse that needs its prototype.
    corpse_protos();
    Player& ada = fighter("Ada", *hall, 50);
    ada.ch.pcdata->skill[gsn_scrolls] = 100;
    const int acid = skill_lookup("acid blast");
    // One recital may fail to kill, so up to ten are tried, each with a new orc at 1 hp and a new
    // scroll. The first kill settles the test.
    for (int i = 0; i < 10; ++i) {
        Char& orc = mob("orc", *hall, 1);
        orc.hp = 1;
        magic_item(ada.ch, ITEM_SCROLL, {50, acid, armour, 0}, LOC_NONE, "scroll", "a scroll");
        ada.ch.wait = 0;
        (void)ada.types("recite scroll orc");
        if (!orc.deleted) continue;
        // The dead orc is marked as deleted but can still be read, which lets the test see that
        // armour was never put on it.
        EXPECT_TRUE(orc.affected.empty()) << "the second spell found nobody to armour";
        return;
    }
    // Without this the test would pass even if no orc had died and nothing had been checked.
    ADD_FAILURE() << "no recital killed the orc";
}

}  // namespace
