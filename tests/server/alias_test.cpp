/*
 * Checks how a typed line turns into commands and how players manage their aliases. One player,
 * her data and her descriptor are tied together by plain pointers, without a running server. The
 * tests define aliases through told(), which gives back the reply, and then pass lines through
 * expand(), which shows both places a result can go: the command line, or the front of the input
 * buffer. Both helpers work on the same descriptor, so each clears the part it reads.
 */
#include "server/alias.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "world/records/alias.h"
#include "world/records/char.h"
#include "world/records/descriptor.h"

using ::testing::HasSubstr;

namespace {

class Aliases : public ::testing::Test {
  protected:
    void SetUp() override {
        ada.name = "Ada";
        ada.pcdata = &pcdata;
        ada.desc = &d;
        d.character = &ada;
        d.command_done = true;
    }
    void TearDown() override {
        // An alias leaves the list before it is freed, so the list never points at freed memory;
        // an empty list gives null and ends the loop.
        while (Alias* alias = pcdata.alias.front()) {
            pcdata.alias.remove(*alias);
            free_alias(alias);
        }
    }

    // Runs the line as the game loop does; gives what it became: the line
    // left to run and the input put in front.
    std::string expand(std::string_view line, bool* changed = nullptr) {
        d.command_line = line;
        const bool result = substitute_alias(d, d.command_line);
        if (changed) *changed = result;
        // The bar separates the two: "kill goblin|" is a command to run now, "|n\ns\n" is nothing
        // to run and two lines waiting as input.
        std::string out = d.command_line + "|" + d.input_buffer;
        d.input_buffer.clear();
        return out;
    }
    std::string told(std::string_view command) {
        d.output.clear();
        do_aliases(ada, command);
        return d.output;
    }

    PcData pcdata;
    Char ada;
    Descriptor d;
};

TEST_F(Aliases, LinesSplitAndWalk) {
    struct Case {
        const char* line;
        bool changed;
        const char* result;
    };
    // A leading bar switches splitting off and is itself dropped, which does not count as a
    // change. A run of letters is walked only if each is a direction: "nnwu" becomes four lines,
    // "nnx" stays whole, and so does a single "n".
    const Case cases[] = {
        {"n|get all|s", true, "|n\nget all\ns\n"},
        {"|n|s", false, "n|s|"},
        {"nnwu", true, "|n\nn\nw\nu\n"},
        {"n", false, "n|"},
        {"nnx", false, "nnx|"},
        {"look", false, "look|"},
    };
    for (const Case& c : cases) {
        bool changed = false;
        EXPECT_EQ(expand(c.line, &changed), c.result) << c.line;
        EXPECT_EQ(changed, c.changed) << c.line;
    }
}

TEST_F(Aliases, TheThreeKindsExpand) {
    told("go nnee");
    told("k kill goblin");
    told("gg get %1=give %1 %2");
    // Covers the special marks: %* is the whole argument with its capitals kept, %% a single
    // percent sign, while %x and %9 give nothing, hence the space left at the end.
    told("all say %* 100%% %x%9");
    ASSERT_EQ(pcdata.alias.size(), 4u);
    EXPECT_EQ(expand("go"), "|nnee\n");  // the next round walks it
    // A plain alias ignores what is typed after it, so "orc" is lost.
    EXPECT_EQ(expand("k orc"), "kill goblin|");
    EXPECT_EQ(expand("gg sword guard"), "|get sword\ngive sword guard\n");
    EXPECT_EQ(expand("gg sword"), "|get sword\ngive sword \n");
    EXPECT_EQ(expand("all Hello There"), "|say Hello There 100% \n");
}

TEST_F(Aliases, InputInFrontIsCutAndStillEndsALine) {
    // The buffer already holds 901 characters. The alias adds up to 205 more, 200 line ends and
    // "look" with its own, which would make 1106; the result is cut to 1023 and its last character
    // must still end the line.
    d.input_buffer.assign(900, 'x');
    d.input_buffer += '\n';
    std::string many = "many ";
    many.append(200, '=');
    many += "look";
    told(many);
    d.command_line = "many";
    EXPECT_TRUE(substitute_alias(d, d.command_line));
    EXPECT_EQ(d.input_buffer.size(), 1023u);
    EXPECT_EQ(d.input_buffer.back(), '\n');
    told("star %*%*%*%*%*%*%*%*%*%*%*%*%*%*%*%*%*%*%*%*%*%*%*%*%*%*%*%*%*%*%*%*%*%*%*%*%*%*%*%*");
    // Here one expansion is too long by itself: six copies of the 200 letters already pass 1023.
    d.command_line = "star ";
    d.command_line.append(200, 'y');
    d.input_buffer.clear();
    EXPECT_TRUE(substitute_alias(d, d.command_line));
    EXPECT_EQ(d.input_buffer.size(), 1023u);
    EXPECT_EQ(d.input_buffer.back(), '\n');
}

TEST_F(Aliases, RepeatingAPlainAliasIsSpam) {
    told("k kill goblin");
    d.last_line = "k";
    // Nineteen repeats go through; the twentieth is turned into "quit".
    for (int i = 1; i < 20; ++i) EXPECT_EQ(expand("k"), "kill goblin|");
    EXPECT_EQ(expand("k"), "quit|");
    EXPECT_THAT(d.output, HasSubstr("*** PUT A LID ON IT!!! ***"));
}

TEST_F(Aliases, AddListAndRemove) {
    EXPECT_EQ(told(""), "Your aliases:\n\rNone.\n\r");
    // The name is put in lower case and the extra space dropped, but the text keeps its capitals.
    EXPECT_EQ(told("K  kill Goblin"), "Alias k added successfully.\n\r");
    EXPECT_THAT(told(""), HasSubstr("  k : \"kill Goblin\"\n\r"));
    // A name in use is refused with new text, not replaced; the name alone removes it.
    EXPECT_EQ(told("k look"), "That alias is allready used.\n\r");
    EXPECT_EQ(told("k"), "Alias k removed.\n\r");
    EXPECT_EQ(told("k"), "No alias k defined.\n\r");
    EXPECT_TRUE(pcdata.alias.empty());
}

TEST_F(Aliases, RefusedNames) {
    struct Case {
        const char* command;
        const char* reply;
    };
    // Recursion is looked for in each command of the text, past spaces and in any case, but by
    // whole words: "foobar" does not count as "foo".
    const Case cases[] = {
        {"foo foo", "Watch for recursion in your aliases.\n\r"},
        {"foo look=foo", "Watch for recursion in your aliases.\n\r"},
        {"foo foo=look", "Watch for recursion in your aliases.\n\r"},
        {"foo look =  FOO bar", "Watch for recursion in your aliases.\n\r"},
        {"! look", "Not allowed.\n\r"},
        {"end_of_aliases look", "Not allowed.\n\r"},
        {"foo foobar", "Alias foo added successfully.\n\r"},
    };
    for (const Case& c : cases) EXPECT_EQ(told(c.command), c.reply) << c.command;
    EXPECT_EQ(alias_type("get %1"), 2);
    EXPECT_EQ(alias_type("n=s"), 1);
    EXPECT_EQ(alias_type("nnee"), 1);
    EXPECT_EQ(alias_type("kill goblin"), 0);
}

TEST_F(Aliases, MobilesHaveNone) {
    Char mob;
    mob.act.set(ACT_NPC);
    // The mobile borrows the descriptor only so that the refusal can be read.
    mob.desc = &d;
    do_aliases(mob, "x y");
    EXPECT_EQ(d.output, "You cant!\n\r");
}

}  // namespace
