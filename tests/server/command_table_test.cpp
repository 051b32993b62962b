#include "world/tables/command_table.h"

#include <gtest/gtest.h>

#include <cctype>
#include <limits>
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

// The lookup reads a prefix index; it must find the row a walk of the whole
// table finds, for every beginning of every name at every trust where the
// answer can change, written in any case, and for words a little longer or
// wrong only past the eighth letter.
TEST(CommandTable, TheLookupFindsWhatAWalkOfTheTableFinds) {
    auto walk = [](std::string_view word, int trust) -> const Command* {
        for (const Command& row : cmd_table)
            if (row.name[0] == word[0] && row.level <= trust && !str_prefix(word, row.name)) return &row;
        return nullptr;
    };
    std::set<int> trusts = {std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
    for (const Command& row : cmd_table) trusts.insert({row.level - 1, row.level});
    std::set<std::string> words = {"lookaround", "x1",        "'x",       "zzzzzzzzzzzzzzzz",
                                   "\xe9",       "inventorz", "multiclaz"};
    for (const Command& row : cmd_table) {
        const std::string name = row.name;
        words.insert(str_upper(name));  // a first letter in capitals matches nothing
        for (std::size_t length = 1; length <= name.size(); ++length) {
            std::string word = name.substr(0, length);
            words.insert(word);
            words.insert(word + "x");
            word[length - 1] = static_cast<char>(std::toupper(static_cast<unsigned char>(word[length - 1])));
            words.insert(word);  // a later one matches as a small one
        }
    }
    int compared = 0;
    for (const std::string& word : words)
        for (const int trust : trusts) {
            ASSERT_EQ(find_command(word, trust), walk(word, trust)) << word << " at " << trust;
            ++compared;
        }
    EXPECT_GT(compared, 50000);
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
