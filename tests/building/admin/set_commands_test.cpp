/*
 * Checks the commands that let an immortal overwrite fields of characters, objects and skills, and
 * the expression parser that turns typed values into numbers. A typical test types a line as Ida,
 * matches the reply, then reads the record directly, so that a refused value is also shown to have
 * changed nothing. Where a field has a derived total, such as the carrier's load or a clan's
 * member count, the total is checked along with it. One long table sets extreme numbers and then
 * has the holder play on with them.
 */
#include <climits>
#include <string>
#include <vector>

#include "building/admin/immortal_test.h"
#include "progs/field_setters.h"
#include "world/records/clan.h"
#include "world/records/descriptor.h"
#include "world/rules/carrying.h"
#include "world/rules/equipment.h"
#include "world/rules/events.h"
#include "world/rules/stats.h"
#include "world/tables/classes.h"
#include "world/tables/flag_lookup.h"
#include "world/upcalls.h"
#include "world/vnums.h"

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// The room is made after the base SetUp has run, and setter() dereferences hall, so call it from a
// test body and not from a constructor.
class SetCommands : public ImmortalTest {
  protected:
    void SetUp() override {
        ImmortalTest::SetUp();
        hall = &place(3001, "The temple");
    }
    // A lower trust can be passed to test limits that depend on rank. The four command names must
    // be listed, since an immortal is refused commands missing from that list.
    Player& setter(int trust = 1000) { return immortal("Ida", *hall, trust, "mset oset sset slookup"); }
    Room* hall = nullptr;
};

TEST(ValueExpressions, NumbersLookupsAndSuffixes) {
    // This is a plain TEST without the fixture, so the set-up call is made here, ahead of the
    // skill lookups in the table.
    assign_gsns();
    // A k suffix multiplies by a thousand, so "1.5k" is 1500. Inside the brackets blanks count:
    // strlen(a b) is 3. Skill, race and flag rows take their expected number from the game's own
    // lookup, so reordering those tables doesn't break them. Failure is nullopt and not 0, which
    // lets callers tell a bad word from a real zero.
    const struct {
        const char* text;
        std::optional<int> value;
    } cases[] = {
        {"42", 42},
        {"-12", -12},
        {"5k", 5000},
        {"1.5k", 1500},
        {"strlen(abc)", 3},
        {"  STRLEN(a b)", 3},
        {"slookup(fireball)", skill_lookup("fireball")},
        {"race(elf)", race_lookup("elf")},
        {"day(the Sun)", 6},
        {"month(Nature)", 6},
        {"extra(glow)", flag_value(extra_flags, "glow")},
        {"sex(female)", 2},
        {"race (elf)", std::nullopt},  // the blank belongs to the name
        {"strlen(abc", std::nullopt},
        {"slookup(no such thing)", std::nullopt},
        {"extra(bogus)", std::nullopt},
        {"day(Sunday)", std::nullopt},
        {"abc", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(parse_lookup_value(c.text), c.value) << c.text;
}

TEST_F(SetCommands, MsetNumbersKeepTheirRangesAndRefuseWords) {
    Player& ida = setter();
    Player& bob = player("Bob", *hall);
    // An hp value far from the new maximum shows that "mset hp" changes maxhp and leaves the
    // current hit points alone.
    bob.ch.hp = 7;
    EXPECT_THAT(ida.types("mset bob hp 500"), Not(HasSubstr("Syntax")));
    EXPECT_EQ(bob.ch.maxhp, 500);
    EXPECT_EQ(bob.ch.hp, 7);
    EXPECT_THAT(ida.types("mset bob hp 2000000"), HasSubstr("Hp range is -10 to 1 million hit points.\n\r"));

    // Neither a plain word nor a lookup that finds nothing may be stored as 0, so the gold is
    // remembered and compared after both refusals.
    const int gold = bob.ch.gold;
    EXPECT_THAT(ida.types("mset bob gold abc"), HasSubstr("Value must be numeric.\n\r"));
    EXPECT_THAT(ida.types("mset bob gold slookup(nothing at all)"), HasSubstr("Value must be numeric.\n\r"));
    EXPECT_EQ(bob.ch.gold, gold);
    (void)ida.types("mset bob gold 1.5k");
    EXPECT_EQ(bob.ch.gold, 1500);

    (void)ida.types("mset bob thirst 4");
    // Thirst is stored in tenths of the typed unit: 4 becomes 40, and the -1 accepted for Ida
    // below becomes -10. Bob, a mortal, is refused the same -1.
    EXPECT_EQ(bob.ch.pcdata->thirst, 40);
    EXPECT_THAT(ida.types("mset bob thirst -1"), HasSubstr("Thirst range is 0 to 250.\n\r"));
    EXPECT_THAT(ida.types("mset ida thirst -1"), Not(HasSubstr("range")));
    EXPECT_EQ(ida.ch.pcdata->thirst, -10);

    EXPECT_THAT(ida.types("mset bob security 11"), HasSubstr("That is too high a trust for you to set.\n\r"));
    (void)ida.types("mset bob security 10");
    // 10 is the highest security this setter can hand out; 11 was refused just before.
    EXPECT_EQ(bob.ch.pcdata->security, 10);

    (void)ida.types("mset bob manafire 300");
    // Fire is slot 2 of maxmana. The bare word "mana" names no slot, so it is answered with a
    // question instead of picking one.
    EXPECT_EQ(bob.ch.maxmana[2], 300);
    EXPECT_THAT(ida.types("mset bob mana 300"), HasSubstr("Please specify which sphere, ie 'mana air'.\n\r"));
    (void)ida.types("mset bob 'magic water' 60");
    // The quotes keep the two-word field name together as one argument; water is slot 4.
    EXPECT_EQ(bob.ch.pcdata->magic[4], 60);

    // The ceiling is 50 for the class's prime attribute and 40 for the others, so the expected
    // message is worked out from whatever class Bob was given.
    const int prime_high = class_info(bob.ch.class_index).attr_prime == ATTR_STR ? 50 : 40;
    EXPECT_THAT(ida.types("mset bob str 99"),
                HasSubstr(format("Strength range is 3 to %d.\n\r", prime_high)));
    EXPECT_THAT(ida.types("mset bob level 5"),
                HasSubstr("Syntax: mset"));  // a player's level is not set here
    // With the value left out the syntax is shown, not a change to zero.
    EXPECT_THAT(ida.types("mset bob hp"), HasSubstr("Syntax: mset"));
}

TEST_F(SetCommands, MsetClassSexAndTexts) {
    Player& ida = setter();
    Player& bob = player("Bob", *hall);
    const int warrior = class_by_word("warrior");
    // A class missing from the tables would give a negative index; the test stops here rather than
    // compare against it.
    ASSERT_GE(warrior, 0);
    (void)ida.types("mset bob class mage");
    (void)ida.types("mset bob class warrior");
    // Mage was set first, so this proves a real change even if Bob started out as a warrior.
    EXPECT_EQ(bob.ch.class_index, warrior);
    (void)ida.types("mset bob class 0");
    // Class numbers are taken as well as names, and 0 is a valid class, not "none".
    EXPECT_EQ(bob.ch.class_index, 0);
    EXPECT_THAT(ida.types("mset bob class 23"), HasSubstr("That isn't a class.\n\r"));
    EXPECT_THAT(ida.types("mset bob class -1"), HasSubstr("-1 only on mobiles.\n\r"));
    Char& guard = mobile(3100, *hall, "guard");
    (void)ida.types("mset guard class 2");
    (void)ida.types("mset guard class -1");
    // -1 stands for no class and is allowed on mobiles alone. The guard was given class 2 first so
    // that the -1 has something to replace.
    EXPECT_EQ(guard.class_index, -1);

    (void)ida.types("mset bob sex female");
    EXPECT_EQ(bob.ch.sex, SEX_FEMALE);
    EXPECT_THAT(ida.types("mset bob sex 3"), HasSubstr("Sex range is 0 to 2.\n\r"));
    // A polymorphed character's sex can't be changed, so the reply asks to wait and the earlier
    // value survives.
    bob.ch.affected_by.set(AFF_POLYMORPH);
    EXPECT_THAT(ida.types("mset bob sex male"), HasSubstr("Try again later.\n\r"));
    EXPECT_EQ(bob.ch.sex, SEX_FEMALE);

    (void)ida.types("mset guard short a guard (on duty)");
    // Free text keeps its brackets and is not run through the value parser.
    EXPECT_EQ(guard.short_descr.view(), "a guard (on duty)");
    (void)ida.types("mset guard long A guard waits.");
    // The long description gets its line end added by the command, while the word "clear" empties
    // it with no line end left over.
    EXPECT_EQ(guard.long_descr.view(), "A guard waits.\n\r");
    (void)ida.types("mset guard long clear");
    EXPECT_EQ(guard.long_descr.view(), "");
    EXPECT_THAT(ida.types("mset guard spec no_such_function"), HasSubstr("No such spec fun.\n\r"));
    // 61 characters is one over the limit.
    EXPECT_THAT(ida.types("mset guard short " + std::string(61, 'x')),
                HasSubstr("No more than 60 characters"));
}

TEST_F(SetCommands, MsetMulticlassAndClanRanks) {
    Player& ida = setter();
    Player& bob = player("Bob", *hall);
    bob.ch.class_index = 0;
    // Slot 0 is marked as the first class, and the sublevel is non-zero so that its reset can be
    // seen. From here the replies depend on order: thief takes the aspiring place, so cleric can't
    // aspire as well but can still be made adept. Mage answers for slot 0, which can't be cleared
    // by name.
    bob.ch.pcdata->multiclass = {MULTI_FIRST, 0, 0, 0, 0};
    bob.ch.sublevel = 3;
    EXPECT_THAT(ida.types("mset bob multi thief aspire"), HasSubstr("Aspiring set.\n\r"));
    EXPECT_THAT(ida.types("mset bob multi cleric aspire"), HasSubstr("You can't set that now.\n\r"));
    EXPECT_THAT(ida.types("mset bob multi cleric adept"), HasSubstr("Adept set.\n\r"));
    EXPECT_THAT(ida.types("mset bob multi mage clear"), HasSubstr("You can't clear first or second classes"));
    EXPECT_THAT(ida.types("mset bob multi thief clear"), HasSubstr("Multi-class cleared.\n\r"));
    // Clearing the class Bob aspired to also discards the progress made towards it, so sublevel
    // drops from 3 to 0.
    EXPECT_EQ(bob.ch.sublevel, 0);
    EXPECT_THAT(ida.types("mset bob multi thief dance"),
                HasSubstr("You can only set clear, aspire or adept.\n\r"));
    EXPECT_THAT(ida.types("mset bob multi bard clear"),
                HasSubstr("You can't set multiclass for that class.\n\r"));
    EXPECT_THAT(ida.types("mset bob multi all clear"), HasSubstr("All multiclassing cleared.\n\r"));
    // "all clear" goes further than clearing by name: the first-class mark is wiped too, leaving
    // five zeros.
    EXPECT_EQ(bob.ch.pcdata->multiclass, (std::array<int, 5>{}));

    Clan& clan = *new_clan();
    clan.name = "Ravens";
    // Rank needs a clan, so the same line gets a different refusal here than it does once Bob has
    // joined.
    EXPECT_THAT(ida.types("mset bob clanrank 2"), HasSubstr("They don't belong to a clan.\n\r"));
    EXPECT_THAT(ida.types("mset bob clan ravens"), HasSubstr("Clan set.\n\r"));
    EXPECT_EQ(clan.members, 1);
    EXPECT_THAT(ida.types("mset bob clanrank 2"), HasSubstr("You can't change that person's rank.\n\r"));
    EXPECT_THAT(ida.types("mset bob clanrank 6"), HasSubstr("Range is from 0 to 5.\n\r"));
    EXPECT_THAT(ida.types("mset bob clanrank 3"), HasSubstr("You may have only 1 "));
    EXPECT_THAT(ida.types("mset bob clanrank 4"), HasSubstr("You need to have 9 "));
    EXPECT_THAT(ida.types("mset bob clanrank 5"), HasSubstr("Clan rank set.\n\r"));
    // Rank 5 records Bob's name as the clan's overlord. The member count stays at 1, because a
    // change of rank is not another joining.
    EXPECT_EQ(clan.overlord.view(), "Bob");
    EXPECT_EQ(clan.members, 1);
    // Rank 0 takes Bob out of the clan. Three things must change together: his clan pointer, the
    // member count and the overlord's name, which would otherwise go on naming someone who has
    // left.
    EXPECT_THAT(ida.types("mset bob clanrank 0"), HasSubstr("Ok.\n\r"));
    EXPECT_EQ(bob.ch.pcdata->clan, nullptr);
    EXPECT_EQ(clan.members, 0);
    EXPECT_TRUE(clan.overlord.empty());
}

TEST_F(SetCommands, SsetBoundsAndMasters) {
    Player& ida = setter(900);
    Player& bob = player("Bob", *hall);
    const int sn = skill_lookup("fireball");
    (void)ida.types("sset bob fireball 150");
    // 150 is the top value accepted for a single skill; 151 is refused.
    EXPECT_EQ(bob.ch.pcdata->skill[static_cast<std::size_t>(sn)], 150);
    EXPECT_THAT(ida.types("sset bob fireball 151"), HasSubstr("Value range is 0 to 100.\n\r"));
    EXPECT_THAT(ida.types("sset bob fireball lots"), HasSubstr("Value must be numeric.\n\r"));
    EXPECT_THAT(ida.types("sset bob nosuchskill 5"), HasSubstr("No such skill or spell.\n\r"));

    (void)ida.types("sset bob all 80");
    // Row 0 is left out and unnamed rows are skipped. "all 80" gives 80 to skills Bob's class can
    // use and 1 to the rest, so the expected value is chosen row by row.
    for (int i = 1; i < MAX_SKILL; ++i) {
        if (skill_table[static_cast<std::size_t>(i)].name.empty()) continue;
        EXPECT_EQ(bob.ch.pcdata->skill[static_cast<std::size_t>(i)], can_use_skill(bob.ch, i) ? 80 : 1) << i;
    }

    // Una's 850 is below Ida's 900. That bars her from "all", and also from setting Ida's skills.
    Player& una = immortal("Una", *hall, 850, "sset");
    EXPECT_THAT(una.types("sset bob all 50"), HasSubstr("Only Masters may sset all.\n\r"));
    EXPECT_THAT(una.types("sset ida fireball 50"),
                HasSubstr("You may not sset your peer nor your superior.\n\r"));
}

TEST_F(SetCommands, OsetFlagsWeightAndTimers) {
    Player& ida = setter();
    Player& bob = player("Bob", *hall);
    Obj& gem = object_on(bob.ch, 3200, ITEM_TREASURE, "gem");
    gem.weight = 4;
    // Only the difference counts: going from 4 to 10 must add 6 to the load of whoever carries the
    // gem.
    const int carried = bob.ch.carry_weight;
    (void)ida.types("oset gem weight 10");
    EXPECT_EQ(gem.weight, 10);
    EXPECT_EQ(bob.ch.carry_weight, carried + 6);

    // A flag word toggles, so typing it twice ends where it began, while a number replaces the
    // whole set. The flag is put back by hand before the 0 so that there is something to clear.
    EXPECT_THAT(ida.types("oset gem extra glow"), HasSubstr("Object extra flag toggled.\n\r"));
    EXPECT_TRUE(gem.extra_flags.has(EXTRA_GLOW));
    (void)ida.types("oset gem extra glow");
    EXPECT_FALSE(gem.extra_flags.has(EXTRA_GLOW));
    gem.extra_flags.set(EXTRA_GLOW);
    EXPECT_THAT(ida.types("oset gem extra 0"), HasSubstr("Object extra flags set.\n\r"));
    EXPECT_TRUE(gem.extra_flags.empty());
    EXPECT_THAT(ida.types("oset gem extra bogus"), HasSubstr("Value must be numeric.\n\r"));
    EXPECT_TRUE(gem.extra_flags.empty());

    EXPECT_THAT(ida.types("oset gem condition 50"), HasSubstr("Item condition set.\n\r"));
    // Condition is kept in tenths, so 50 is stored as 500.
    EXPECT_EQ(gem.condition, 500);
    EXPECT_THAT(ida.types("oset gem condition 201"), HasSubstr("Invalid condition.\n\r"));
    (void)ida.types("oset gem v2 slookup(fireball)");
    // The short field name v2 reaches value[2], and a lookup expression works wherever a number
    // does.
    EXPECT_EQ(gem.value[2], skill_lookup("fireball"));
    EXPECT_THAT(ida.types("oset gem required fireball"), HasSubstr("Required skill set.\n\r"));
    EXPECT_EQ(gem.required, skill_lookup("fireball"));

    EXPECT_THAT(ida.types("oset gem timer 2000000000"), HasSubstr("Timer set.\n\r"));
    // Two thousand million must not wrap round to a negative time on its way into the event queue.
    // Timer 0 then removes the decay event, which get_event_time reports as -1.
    EXPECT_GT(get_event_time(gem.events, evt_obj_decay), 0);
    (void)ida.types("oset gem timer 0");
    EXPECT_EQ(get_event_time(gem.events, evt_obj_decay), -1);
    EXPECT_THAT(ida.types("oset gem long A gem glints."), HasSubstr("Object long description set.\n\r"));
    EXPECT_EQ(gem.long_descr.view(), "A gem glints.\n\r");
    EXPECT_THAT(ida.types("oset gem colour red"), HasSubstr("Syntax: oset"));
    EXPECT_THAT(ida.types("oset nothing v0 1"),
                HasSubstr("Nothing like that in hell, earth, or heaven.\n\r"));
}

// Numbers at the ends of an int, set by hand and then played on: nothing the
// game computes from them afterwards may overflow (the sanitizer build stops).
TEST_F(SetCommands, EdgeNumbersArePlayedOnSafely) {
    // Rows give the immortal's lines first and the holder's afterwards. Going from the lowest
    // weight to the highest is a step of 4294967295, which a 32-bit int can't hold, so a load
    // updated by the difference needs wider arithmetic.
    const struct {
        const char* what;
        std::vector<std::string> set;   // typed by the immortal
        std::vector<std::string> play;  // then typed by the holder
        // Rows that leave the weight out expect the gem to weigh 0. The type is wider than int so
        // that both extremes can be written without conversion trouble.
        long long weight = 0;           // the gem's weight once set
    } cases[] = {
        {"the highest weight",
         {"oset gem weight 2147483642", "oset sack weight 2147483647"},
         {"put gem sack", "score"},
         2147483642},
        {"the lowest weight", {"oset gem weight -2147483648"}, {"inventory", "drop gem", "get gem"}, INT_MIN},
        {"from the lowest weight to the highest and back",
         {"oset gem weight -2147483648", "oset gem weight 2147483647", "oset gem weight -2147483648"},
         {"score"},
         INT_MIN},
        {"a capacity at the ends", {"oset sack value0 -2147483648"}, {"put gem sack", "get gem sack"}},
        {"the lowest level", {"oset gem level -2147483648"}, {"wear gem", "quit"}},
        {"the highest level", {"oset gem level 2147483647"}, {"wear gem", "quit"}},
        {"the highest cost", {"oset gem cost 2147483647"}, {"drop gem", "sacrifice gem"}},
        {"the lowest cost", {"oset gem cost -2147483648"}, {"drop gem", "sacrifice gem"}},
        {"timers at the top", {"oset gem timer 2147483647", "oset gem imptimer 2147483647"}, {"inventory"}},
        {"gold at the top", {"mset bob gold 2147483647", "mset ida gold 2147483647"}, {"give 1000 gold ida"}},
        {"gold at the bottom", {"mset bob gold -2147483648"}, {"give 1 gold ida", "score"}},
        {"a weapon at the top",
         {"oset sword value1 2147483647", "oset sword value2 2147483647"},
         {"wield sword", "kill guard", "look guard"}},
        {"a weapon at the bottom",
         {"oset sword value1 -2147483648", "oset sword value2 -2147483648"},
         {"wield sword", "kill guard", "look guard"}},
        {"armour at the top", {"oset vest value0 2147483647"}, {"wear vest", "remove vest"}},
        {"a size at the top", {"oset vest value1 2147483647"}, {"wear vest"}},
        {"armour at the bottom", {"oset vest value0 -2147483648"}, {"wear vest", "remove vest"}},
        {"a drink at the ends",
         {"oset flask value0 -2147483648", "oset flask value1 2147483647"},
         {"drink flask", "fill flask"}},
    };
    (void)mobile(3300, *hall);
    // These prototypes are in place before any row runs, so corpses, body parts and coins have
    // something to be made from when play calls for them.
    for (const int vnum : {vnum::npc_corpse, vnum::heart, vnum::guts, vnum::teeth, vnum::soiled,
                           vnum::money_one, vnum::money_some})
        (void)obj_proto(vnum, ITEM_TRASH, "piece");
    for (int part = 50; part <= 63; ++part) (void)obj_proto(part, ITEM_LIMB, "part");
    // Ida and Bob are made anew for each row and both quit at its end; the guard was made once and
    // is shared by the rows.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Player& ida = setter();
        Player& bob = player("Bob", *hall);
        Obj& gem = object_on(bob.ch, 3200, ITEM_TREASURE, "gem");
        // Being takeable and wearable on a finger lets the gem be picked up again and worn, as
        // some rows do.
        gem.wear_flags.set(WEAR_TAKE);
        gem.wear_flags.set(WEAR_FINGER);
        Obj& sack = object_on(bob.ch, 3201, ITEM_CONTAINER, "sack");
        sack.value[0] = 100;
        Obj& sword = object_on(bob.ch, 3202, ITEM_WEAPON, "sword");
        sword.wear_flags.set(WEAR_WIELD);
        (void)object_on(bob.ch, 3203, ITEM_DRINK_CONTAINER, "flask");
        Obj& vest = object_on(bob.ch, 3204, ITEM_ARMOUR, "vest");
        vest.wear_flags.set(WEAR_BODY);
        vest.value[1] = -1;  // fits anyone
        // Taken before the immortal's lines, while the vest is not worn, this is the figure armour
        // must come back to.
        const int armour = bob.ch.armour;
        for (const std::string& line : c.set) (void)ida.types(line);
        // Checked before Bob plays, since his lines may sacrifice the gem or take him out of the
        // game.
        EXPECT_EQ(gem.weight, c.weight);
        for (const std::string& line : c.play) (void)bob.types(line);
        pulse(24);  // two rounds of a fight
        long long weight = 0;
        // Some rows have Bob quit, and his character must not be read after that.
        if (!bob.closed()) {
            // The load is added up afresh from what Bob holds and compared with the running total.
            // The sum is a long long because two items near the top of an int already exceed it.
            for (const Obj& obj : bob.ch.carrying) weight += get_obj_weight(obj);
            EXPECT_EQ(bob.ch.carry_weight, weight);
            // Adding and then removing an extreme armour value must cancel out exactly. A vest
            // still worn says nothing about that, so it is skipped.
            if (!vest.worn()) {
                EXPECT_EQ(bob.ch.armour, armour);
            }
            // The fight is ended first so that Bob quits out of combat and the next row can start
            // with a new Bob.
            stop_fighting(bob.ch, true);
            (void)bob.types("quit");
        }
        (void)ida.types("quit");
    }
}

TEST_F(SetCommands, OsetEdOpensTheStringEditorOnTheObjectsOwnText) {
    Player& ida = setter();
    Obj& gem = object_on(ida.ch, 3200, ITEM_TREASURE, "gem");
    (void)ida.types("oset gem ed runes");
    // The assertion guards the dereferences below: "ed" has to have created an entry for a keyword
    // the gem didn't have.
    ASSERT_NE(gem.extra_descr.front(), nullptr);
    EXPECT_EQ(gem.extra_descr.front()->keyword.view(), "runes");
    // The editor holds the address of the gem's own description, not of a copy, so edits land in
    // the object directly.
    EXPECT_EQ(ida.descriptor().edit_text, &gem.extra_descr.front()->description);
}

TEST_F(SetCommands, SlookupShowsARowAndItsClassLevels) {
    Player& ida = setter();
    const int sn = skill_lookup("fireball");
    const std::string shown = ida.types("slookup fireball");
    EXPECT_THAT(shown, AllOf(HasSubstr(format("Sn: [%5d] Skill/spell: 'fireball'", sn)),
                             HasSubstr("Target type:  [offensive ]"), HasSubstr("Spell Func.:  ["),
                             HasSubstr("Damage Verb:  fireball"), HasSubstr("Wear Off Msg: !Fireball!")));
    // Class levels are listed by the short class name; fireball shows 22 with a star for class 0.
    EXPECT_THAT(shown, HasSubstr(format("%s:  22*", class_table[0].who_name)));
    // A number without a skill and an unknown word are told apart by their replies.
    EXPECT_THAT(ida.types("slookup 351"), HasSubstr("I can't find that skill.\n\r"));
    EXPECT_THAT(ida.types("slookup zzzz"), HasSubstr("No such skill or spell.\n\r"));
    // The full list starts at row 0 and goes straight on to row 1.
    EXPECT_THAT(ida.types("slookup all"),
                HasSubstr(format("Sn: %4d Skill/spell: '%s'\n\rSn:    1 ", 0, skill_table[0].name)));
}

}  // namespace
