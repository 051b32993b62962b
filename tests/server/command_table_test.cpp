#include "world/tables/command_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "base/text.h"
#include "commands/info/settings.h"
#include "commands/movement/movement.h"
#include "commands/society/clans.h"
#include "commands/talk/say.h"

namespace {

TEST(CommandTable, HoldsEveryRowInOrder) {
    ASSERT_EQ(cmd_table.size(), 352u);
    EXPECT_STREQ(cmd_table.front().name, "north");
    EXPECT_STREQ(cmd_table.back().name, "scriptsave");
    EXPECT_STREQ(cmd_table.data()[cmd_table.size()].name, "");  // the row that ends lists
    for (const Command& row : cmd_table) EXPECT_NE(row.handler, nullptr) << row.name;
}

TEST(CommandTable, AbbreviationsTakeTheFirstRowWithinTrust) {
    struct Case {
        const char* word;
        int trust;
        const char* found;  // none when empty
    };
    const Case cases[] = {
        {"n", 0, "north"},   {"o", 0, "open"},      {"or", 0, "order"}, {"s", 0, "south"},
        {"sa", 0, "say"},    {"'", 0, "'"},         {"imm", 0, ""},     {"imm", 300, "immtalk"},
        {"sla", 650, "sla"}, {"slay", 650, "slay"}, {"zzz", 1000, ""},  {"chameleon", 0, "chameleon power"},
        {"", 1000, ""},
    };
    for (const Case& c : cases) {
        const Command* row = find_command(c.word, c.trust);
        EXPECT_STREQ(row ? row->name : "", c.found) << c.word << " at " << c.trust;
    }
}

// The lookup reads only the rows of the word's first letter; it must find
// the row a walk of the whole table finds, for every prefix of every name.
TEST(CommandTable, TheLookupFindsWhatAWalkOfTheTableFinds) {
    auto walk = [](std::string_view word, int trust) -> const Command* {
        for (const Command& row : cmd_table)
            if (row.name[0] == word[0] && row.level <= trust && !str_prefix(word, row.name)) return &row;
        return nullptr;
    };
    for (const Command& row : cmd_table)
        for (std::size_t length = 1; row.name[length - 1] != '\0'; ++length)
            for (const int trust : {0, 5, 300, 1000}) {
                const std::string word(row.name, length);
                EXPECT_EQ(find_command(word, trust), walk(word, trust)) << word << " at " << trust;
            }
    // Words no row begins with: longer than any name of their letter, in capitals, or signs.
    for (const std::string_view word : {"lookaround", "LOOK", "Look", "x1", "'x", "zzzzzzzzzzzzzzzz"})
        for (const int trust : {0, 1000}) EXPECT_EQ(find_command(word, trust), walk(word, trust)) << word;
}

TEST(CommandTable, PunctuationAndTwinRowsShareHandlers) {
    EXPECT_EQ(find_command("'", 0)->handler, &do_say);
    EXPECT_EQ(find_command("take", 0)->handler, find_command("get", 0)->handler);
    EXPECT_EQ(find_command("color", 0)->handler, &do_colour);
    // A second row of the same name is never found by the lookup.
    std::set<std::string> seen;
    for (const Command& row : cmd_table) {
        if (!seen.insert(row.name).second) {
            EXPECT_NE(find_command(row.name, 1000), &row) << row.name;
        }
    }
    EXPECT_EQ(find_command("north", 0)->handler, &do_north);
}

TEST(CommandTable, PositionsLevelsAndLogging) {
    const Command* say = find_command("say", 0);
    EXPECT_EQ(say->position, POS_SLEEPING);
    EXPECT_EQ(find_command("north", 0)->position, POS_STANDING);
    EXPECT_EQ(find_command("buy", 0)->position, POS_SITTING);
    EXPECT_EQ(find_command("affects", 0)->position, POS_STUNNED);
    EXPECT_EQ(find_command("password", 0)->log, LogMode::never);
    EXPECT_EQ(find_command("delete", 2)->log, LogMode::never);
    EXPECT_EQ(find_command("force", 900)->log, LogMode::always);
    EXPECT_EQ(find_command("pose", 1), nullptr);
    EXPECT_EQ(find_command("test", 1000)->level, 1000);
    int second_order = 0;
    for (const Command& row : cmd_table)
        if (std::string_view(row.name) == "order") ++second_order;
    EXPECT_EQ(second_order, 2);
}

}  // namespace
