/*
 * Checks the lookup command that lists the words an editor accepts, reached as "?" or
 * "flaglookup", and the version banner. Most tests type a line as an immortal with the one grant
 * needed and compare the listing that comes back. The spell test picks its examples from the skill
 * table itself, so it does not depend on particular spells.
 */
#include "building/editors/editor_help.h"

#include <string>

#include "building/editors/editor_frame.h"
#include "support/game_test.h"
#include "world/records/char.h"
#include "world/records/sysinfo.h"
#include "world/tables/skills.h"

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

namespace {

// Moves on one character after each find, so overlapping matches count too: "aa" occurs twice in
// "aaa".
std::size_t count_of(const std::string& text, std::string_view part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// The first castable spell of the kind, or none.
std::string_view spell_of(TargetKind kind) {
    // Goes by table order and passes over entries named "reserved" or without a spell function.
    for (const Skill& skill : skill_table)
        if (skill.spell_fun && skill.target == kind && skill.name != "reserved") return skill.name;
    return {};
}

class EditorHelp : public GameTest {
  protected:
    EditorHelp() {
        ida.ch.level = ida.ch.trust = 400;
        ida.ch.pcdata->immskill = "flaglookup";
        ida.ch.pcdata->page = -1;  // long listings come whole
    }
    Player& ida = player("Ida", room(3001));
};

TEST_F(EditorHelp, TheIndexNamesTheVisibleTables) {
    const std::string index = ida.types("?");
    EXPECT_THAT(index, HasSubstr("Syntax:  ? [command]\n\r\n\r[command]\t[description]\n\r"));
    EXPECT_THAT(index, HasSubstr("Room       -Room attributes.\n\r"));
    EXPECT_THAT(index, HasSubstr("Wear-loc-l -Possible locations"));
    // Each row sets its description off with " -", so this counts the rows.
    EXPECT_EQ(count_of(index, " -"), 32u);
    for (const char* hidden : {"Channel", "Mor ", "Sysinfo", "Position"})
        EXPECT_THAT(index, Not(HasSubstr(hidden))) << hidden;
    EXPECT_THAT(ida.types("? zz"), HasSubstr("[command]\t[description]"));
}

// Words are padded to 19 characters, four to a row. "mor" is found here although the index hides
// it, and "type" accepts both spellings of armour but leaves out the player's corpse.
TEST_F(EditorHelp, ATableListsItsSettableWordsInFours) {
    EXPECT_THAT(
        ida.types("flaglookup mor"),
        HasSubstr("mob                mobile             object             room               \n\r"));
    const std::string types = ida.types("? type");
    EXPECT_THAT(types, AllOf(HasSubstr("armour "), HasSubstr("armor "), Not(HasSubstr(" pc corpse"))));
    // Prefixes follow the registry's order.
    EXPECT_THAT(ida.types("? s"), HasSubstr("inside             city"));
    EXPECT_THAT(ida.types("? l"), HasSubstr("torso"));  // limbs comes before liquid
}

TEST_F(EditorHelp, SpellsByTargetKind) {
    EXPECT_THAT(ida.types("? spells"),
                HasSubstr("Syntax:  ? spells [ignore/attack/defend/self/object/all]\n\r"));
    EXPECT_THAT(ida.types("? spells zz"),
                HasSubstr("Syntax:  ? spell [ignore/attack/defend/self/object/all]\n\r"));
    const std::string_view attack = spell_of(TARGET_OFFENSIVE);
    const std::string_view defend = spell_of(TARGET_DEFENSIVE);
    // An empty name would be found in any text and make the checks below meaningless, so the test
    // is skipped unless both kinds exist.
    if (attack.empty() || defend.empty()) GTEST_SKIP() << "no castable spells of both kinds yet";
    EXPECT_THAT(ida.types("? spells at"),
                AllOf(HasSubstr(std::string(attack)), Not(HasSubstr(std::string(defend)))));
    // A bare "a" lists both kinds, though "attack" begins with it too; "at" is needed to narrow
    // the list.
    EXPECT_THAT(ida.types("? spells a"),
                AllOf(HasSubstr(std::string(attack)), HasSubstr(std::string(defend))));
}

// The heading mentions the prefix 'spec_', and the names under it are listed without it.
TEST_F(EditorHelp, SpecialFunctionsAndLiquids) {
    const std::string specs = ida.types("? spec");
    EXPECT_THAT(
        specs,
        HasSubstr("Preceed special functions with 'spec_'\n\r\n\rnull                     breath_any"));
    EXPECT_THAT(specs, Not(HasSubstr("spec_breath")));
    const std::string liquids = ida.types("? liquid");
    EXPECT_THAT(liquids, HasSubstr("Name                 Color          Proof Full Thirst\n\r"));
    EXPECT_THAT(liquids, HasSubstr("water "));
    EXPECT_EQ(count_of(liquids, "\n\r") - 1, 32u + 1u);
}

// One grant covers both words: the refusal of "?" names flaglookup, and the long form must not
// show a room flag either.
TEST_F(EditorHelp, BothWordsNeedTheGrant) {
    ida.ch.pcdata->immskill = "goto";
    EXPECT_THAT(ida.types("?"), AllOf(HasSubstr("Sorry, you are not authorized to use flaglookup.\n\r"),
                                      Not(HasSubstr("[command]"))));
    EXPECT_THAT(ida.types("flaglookup room"), Not(HasSubstr("dark")));
}

// The banner reads the date from the shared sysinfo record, so it is set before the call.
TEST_F(EditorHelp, TheBannerNamesTheEditorsAndTheDate) {
    sysinfo.date = "Midsummer";
    EXPECT_FALSE(show_version(ida.ch, ""));
    pulse();
    const std::string banner = ida.received();
    EXPECT_THAT(banner, HasSubstr("Verdane Online Creation [Version 1.0]\n\r     "));
    EXPECT_THAT(banner, HasSubstr("\n\r     (Midsummer)\n\r"));
}

}  // namespace
