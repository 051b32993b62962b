/*
 * Turns words into flag values and amounts, and amounts and programs back into text, and makes
 * coins. The flag, name and number tests call plain functions on literal input. The listing and
 * money tests first build the records those functions read: programs and variables in local lists,
 * and coin prototypes linked into the world.
 */
#include "world/rules/lookups.h"

#include <gtest/gtest.h>

#include "base/log.h"
#include "rules_fixture.h"
#include "world/records/event.h"
#include "world/records/prog.h"
#include "world/rules/events.h"
#include "world/tables/flag_lookup.h"
#include "world/vnums.h"

namespace {

TEST(NamedFlagValue, TablesByPrefixOfTheRegistryOrTheirOwnLookups) {
    booting = false;
    EXPECT_EQ(named_flag_value("wear", "head"), 0x10);  // "wear", not "wear-loc"
    EXPECT_EQ(named_flag_value("wear-loc", "head"), 1);
    EXPECT_EQ(named_flag_value("a", "strength"), 1);  // "apply" comes first
    EXPECT_EQ(named_flag_value("LIMBS", "tail"), 0x2000);
    EXPECT_EQ(named_flag_value("sp", "anything"), NO_FLAG);  // "spec" has no table
    EXPECT_EQ(named_flag_value("liq", "water"), NO_FLAG);    // only the whole name has a lookup
    EXPECT_EQ(named_flag_value("nowhere", "dark"), NO_FLAG);
    // A liquid needs its whole name in either case, and a miss gives 0, not NO_FLAG. A race is
    // found by a prefix such as "dro", and a miss gives -1.
    EXPECT_EQ(named_flag_value("liquid", "Milk"), 10);
    EXPECT_EQ(named_flag_value("liquid", "mil"), 0);
    EXPECT_EQ(named_flag_value("race", "dro"), 2);
    EXPECT_EQ(named_flag_value("race", "nobody"), -1);
    // The -1 that event_lookup returns for an unknown event reaches the caller as NO_FLAG.
    EXPECT_EQ(named_flag_value("event", "no such event"), NO_FLAG);
    EXPECT_EQ(event_lookup("no such event"), -1);
    const int plant = event_lookup("PLANT DIE");  // two rows share the name: the first wins
    // The index is used on event_table next, so the test must stop here if the lookup failed with
    // -1.
    ASSERT_GT(plant, 0);
    EXPECT_STREQ(event_table[plant].name, "plant die");
    EXPECT_STREQ(event_table[plant + 1].name, "plant die");
    EXPECT_EQ(event_type_entry("plant die"), &event_table[plant]);
    EXPECT_EQ(named_flag_value("event", "plant die"), plant);

    std::uint64_t pcact = 0;
    // The two words set bits 25 and 32. The returned value has only bit 25; the full set is in the
    // 64-bit third argument.
    EXPECT_EQ(named_flag_value("pcact", "nolag afk", pcact), 1 << 25);
    EXPECT_EQ(pcact, (1ull << 32) | (1ull << 25));
}

TEST(IsName, EveryWordMustBeginSomeName) {
    // The order of the words does not matter, but each must begin some name: "dag" begins none, so
    // "sw dag" fails although "sw" fits.
    EXPECT_TRUE(is_name("sw lon", "long sword steel"));
    EXPECT_FALSE(is_name("sw dag", "long sword steel"));
    EXPECT_TRUE(is_name("SWORD", "long sword"));
    EXPECT_TRUE(is_name("", "anything"));
    // Prefixes work one way only: a word longer than the name does not match it.
    EXPECT_FALSE(is_name("swords", "sword"));
    // Quotes hold several words together, so "long sw" is compared as one prefix of "long sword".
    EXPECT_TRUE(is_name("'long sw'", "'long sword' blade"));
}

TEST(BigNumbers, ParsedWithSuffixesAndFractions) {
    // A fraction needs digits on both sides of the point and a suffix: "1.5k" is 1500, but "1.5",
    // ".5k" and "1.k" give -1. So does a value too large for an int: "2b" fits, "3b" does not, and
    // "4294967297" would become 1 if cut to 32 bits. The sign covers the fraction too, so "-0.5k"
    // is -500.
    const struct {
        const char* text;
        int value;
    } cases[] = {
        {"1.5k", 1500},     {"2.25m", 2250000}, {"1.05k", 1050},    {"3x", -1},     {"k", -1},
        {"12", 12},         {"7K ", 7000},      {"2b", 2000000000}, {"3b", -1},     {"5t", -1},
        {"4294967297", -1}, {".5k", -1},        {"1.k", -1},        {"1.2.3k", -1}, {"0.001k", 1},
        {"-1.5k", -1500},   {"-0.5k", -500},    {"+2k", 2000},      {"1.5", -1},    {"-k", -1},
        {"-", -1},          {"1.-5k", -1},
    };
    for (const auto& c : cases) EXPECT_EQ(parse_big_number(c.text), c.value) << c.text;
}

TEST(BigNumbers, WideAmountsSaturateAndUnreadableTextIsNone) {
    EXPECT_EQ(parse_big_amount("3b"), 3000000000LL);
    EXPECT_EQ(parse_big_amount("-2147483648"), -2147483648LL);
    // Amounts stop at 10 to the 18th on either side. These digits alone exceed 64 bits, so the
    // limit has to hold while they are being read, before the suffix is applied.
    EXPECT_EQ(parse_big_amount("99999999999999999999999t"), 1000000000000000000LL);
    EXPECT_EQ(parse_big_amount("-99999999999999999999999"), -1000000000000000000LL);
    EXPECT_EQ(parse_big_amount("1.5"), std::nullopt);
    EXPECT_EQ(parse_big_amount("k"), std::nullopt);
}

TEST(BigNumbers, FormattedToFourCharactersAndAGroup) {
    // Numbers below 5000 are written out. Above that, digits are cut and not rounded, so 5678
    // gives "5.67K", and a minus sign comes on top of the four characters.
    const struct {
        int n;
        const char* text;
    } cases[] = {
        {0, "0"},
        {1234, "1234"},
        {4999, "4999"},
        {5000, "5.00K"},
        {5678, "5.67K"},
        {123456, "123K"},
        {12345678, "12.3M"},
        {1000000, "1000K"},
        {-5678, "-5.67K"},
        {2147483647, "2147M"},
        {-2147483647 - 1, "-2147M"},
    };
    // The lowest int is written as a subtraction because 2147483648 is no int literal. For the
    // same reason it has no positive counterpart that an int could hold.
    for (const auto& c : cases) EXPECT_EQ(format_big_number(c.n), c.text) << c.n;
}

class ProgramListing : public testing::Test {
  protected:
    void SetUp() override {
        add(PROG_GREET, "80", "say hello");
        add(PROG_SPEECH, "p ouch", "say careful");
        MpVar* var = new_mpvar();
        var->name = "mood";
        var->value = "grim";
        vars.push_back(*var);
    }
    // The records come from new_mprog and new_mpvar and are only linked into these lists, so they
    // are handed back here after each test.
    void TearDown() override {
        free_mprog_list(progs);
        free_mpvar_list(vars);
    }
    void add(ProgType type, const char* args, const char* text) {
        MudProg* prog = new_mprog();
        prog->type = type;
        prog->args = args;
        prog->comlist = text;
        progs.push_back(*prog);
    }
    MudProgList progs;
    MpVarList vars;
};

TEST_F(ProgramListing, AllOneOrBrief) {
    std::string out;
    // With no argument the programs are listed with their text, then the variables. A number picks
    // one program by its index and leaves the variables out; "short" keeps them but drops the
    // program text.
    show_mpvars(out, progs, "", vars);
    EXPECT_EQ(out,
              "[  0] greet_prog          arg-[80]\n\rsay hello\n\r"
              "[  1] speech_prog         arg-[p ouch]\n\rsay careful\n\r"
              "Variables:\n\rmood = grim\n\r");

    out = "";
    show_mpvars(out, progs, "1", vars);
    EXPECT_EQ(out, "[  1] speech_prog         arg-[p ouch]\n\rsay careful\n\r");

    out = "";
    show_mpvars(out, progs, "short", vars);
    EXPECT_EQ(out,
              "[  0] greet_prog          arg-[80]\n\r[  1] speech_prog         arg-[p ouch]\n\r"
              "Variables:\n\rmood = grim\n\r");

    // The header is there to show that a failed search replaces the text gathered so far and does
    // not add to it.
    out = "header\n\r";
    show_mpvars(out, progs, "7", vars);
    EXPECT_EQ(out, "No such Program found.\n\r");
}

class Money : public RulesTest {
  protected:
    void SetUp() override {
        RulesTest::SetUp();
        // Both prototypes must be linked before create_money is called, as each coin or pile is an
        // instance of one of them.
        for (int vnum : {vnum::money_one, vnum::money_some}) {
            Object* proto = new_obj_index();
            proto->vnum = vnum;
            proto->item_type = ITEM_MONEY;
            link_obj_index(*proto);
        }
    }
};

TEST_F(Money, OneCoinOrAPileOfWords) {
    Obj& coin = create_money(1);
    EXPECT_EQ(coin.obj_index->vnum, vnum::money_one);
    EXPECT_EQ(coin.value[0], 1);
    // An amount of 0 also gives the single coin.
    EXPECT_EQ(create_money(0).obj_index->vnum, vnum::money_one);

    Obj& pile = create_money(11);
    EXPECT_EQ(pile.obj_index->vnum, vnum::money_some);
    EXPECT_EQ(pile.value[0], 11);
    // Eleven is the first amount with this wording; 10 is still "a few gold coins".
    EXPECT_EQ(std::string_view(pile.short_descr), "a small pile of gold coins");
    EXPECT_EQ(std::string_view(pile.long_descr), "A small pile of gold coins sits gleaming on the ground.");
    EXPECT_EQ(std::string_view(create_money(10).short_descr), "a few gold coins");
    EXPECT_EQ(std::string_view(create_money(20000000).short_descr), "a pitiful few million gold coins");
}

}  // namespace
