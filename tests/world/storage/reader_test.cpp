/*
 * Feeds short texts to Reader and checks the values it returns, the character it leaves unread and
 * the lines it logs. Numbers, strings, words, skipped values and mapped values are tried with good
 * and bad input, and strings made by Writer are read back. Tests that go on after an expected
 * failure reset the error flag themselves, so that the next check starts clear.
 */
#include "world/storage/reader.h"

#include <gmock/gmock.h>

#include "storage_fixture.h"
#include "world/storage/mapping.h"
#include "world/storage/writer.h"

namespace {

using ReaderTest = StorageTest;

TEST_F(ReaderTest, NumbersJoinSaturateAndLeaveWhatFollows) {
    struct Case {
        const char* text;
        int value;
        int next;  // the character left for the next reader
    };
    // The bar adds: -3|1 is -3 + 1 = -2, where a bitwise or would give -3. A leading zero does not
    // mean octal, so 010 is ten. Hexadecimal fills all 32 bits, so 0xFFFFFFFF is -1, but a decimal
    // too large stops at the limit: 4294967297 would wrap round to 1. A blank after the number is
    // eaten, a tab is left.
    const Case cases[] = {
        {"1|2|4;", 7, ';'},
        {"-3|1;", -2, ';'},
        {"0x10;", 16, ';'},
        {"010;", 10, ';'},
        {"+5 ;", 5, ';'},
        {"0xFFFFFFFF;", -1, ';'},
        {"4294967297;", 2147483647, ';'},
        {"-99999999999;", -2147483647 - 1, ';'},
        {"  12\t;", 12, '\t'},
    };
    for (const Case& c : cases) {
        Reader in("numbers", c.text);
        bool error = false;
        EXPECT_EQ(in.number(error), c.value) << c.text;
        EXPECT_FALSE(error) << c.text;
        EXPECT_EQ(in.get(), c.next) << c.text;
    }
}

TEST_F(ReaderTest, ANumberThatIsNoneIsReportedWithItsLine) {
    Reader in("area/castle.are", "\n\n  sword;");
    bool error = false;
    EXPECT_EQ(in.number(error), bad_number);
    EXPECT_TRUE(error);
    EXPECT_TRUE(logged("FILE: area/castle.are LINE: 3"));
    EXPECT_TRUE(logged("Fread_number: bad format."));
    EXPECT_TRUE(logged("check for missing '~' in value[] fields."));
}

TEST_F(ReaderTest, StringsResolveTheirEscapes) {
    Reader in("strings", R"("a\tb\"c\\d\ae"  "line   \nnext\r"  "raw
joined" "")");
    bool error = false;
    // The escape \a stands for the two characters &*. An escaped \n gives a line feed and a
    // carriage return and drops the blanks before it, while \r gives nothing.
    EXPECT_EQ(in.string(error), "a\tb\"c\\d&*e");
    EXPECT_EQ(in.string(error), "line\n\rnext");
    EXPECT_EQ(in.string(error), "rawjoined");
    EXPECT_EQ(in.string(error), "");
    EXPECT_FALSE(error);
    // The bare line feed between "raw" and "joined" is dropped from the text but still counts as a
    // line.
    EXPECT_EQ(in.line(), 2);

    // An escaped line feed ends a line; an escaped carriage return is nothing.
    Reader ends("ends", "\"one  \\\ntwo\\\rthree\"");
    EXPECT_EQ(ends.string(error), "one\n\rtwothree");
}

TEST_F(ReaderTest, WrittenStringsReadBackUnchanged) {
    const std::string texts[] = {"plain", "two\n\rlines\n\r", "tab\there \"quoted\" back\\slash", "", "&*"};
    for (const auto& text : texts) {
        Writer out;
        out.string(text);
        Reader in("round", out.contents());
        bool error = false;
        EXPECT_EQ(in.string(error), text == "&*" ? "&*" : text) << out.contents();
    }
    // A bare line feed gains its carriage return; blanks before a line end are lost.
    Writer out;
    out.string("bare\nend   \n\r");
    Reader in("round", out.contents());
    bool error = false;
    EXPECT_EQ(in.string(error), "bare\n\rend\n\r");
}

TEST_F(ReaderTest, BadStringsAndWordsFail) {
    bool error = false;
    Reader unquoted("s", "plain");
    (void)unquoted.string(error);
    EXPECT_TRUE(error);
    EXPECT_TRUE(logged("Expecting a string, got p instead."));

    error = false;
    Reader open("s", "\"never closed");
    (void)open.string(error);
    EXPECT_TRUE(error);
    EXPECT_TRUE(logged("fread_string: EOF"));

    error = false;
    // Quotes let a word hold a blank and are not part of it. A tab ends a word, and so does the
    // end of the text; only the read after the last word fails.
    Reader words("w", "'two words' plain\tlast");
    EXPECT_EQ(words.word(error), "two words");
    EXPECT_EQ(words.word(error), "plain");
    EXPECT_EQ(words.word(error), "last");
    EXPECT_FALSE(error);
    (void)words.word(error);
    EXPECT_TRUE(error);

    error = false;
    // A word that is too long comes back empty, not cut short.
    Reader longword("w", std::string(300, 'x'));
    EXPECT_EQ(longword.word(error), "");
    EXPECT_TRUE(error);
    EXPECT_TRUE(logged("Fread_word: word too long."));
}

TEST_F(ReaderTest, UnknownValuesAreSkippedUnlessTheyCannotBe) {
    struct Case {
        const char* text;
        bool skipped;
    };
    // A list may end in a comma and a key may stand without a value, but a block inside a block
    // needs its own semicolon: "{ A { B 1; } }" fails where "{ A }" passes.
    const Case cases[] = {
        {"12; next", true},
        {"\"text\" ; next", true},
        {"(sentinel npc); next", true},
        {"[1, @3 (x), \"s\",]; next", true},
        {"[]; next", true},
        {"{ Key 1; # note\n Inner { Deep \"x\"; }; }; next", true},
        {"{}; next", true},
        {"{ A { B { C 1; }; }; D 2; }; next", true},
        {"{ A }; next", true},
        {"{ A { B 1; } }; next", false},
        {"{ A { B 1; };", false},
        {"-5; next", false},
        {"word; next", false},
        {"12 next", false},
    };
    for (const Case& c : cases) {
        Reader in("skip", c.text);
        EXPECT_EQ(in.skip_value(), c.skipped) << c.text;
        // After a successful skip the reader must stand behind the semicolon, so the next word is
        // read to prove it. Where it stands after a failure is not checked.
        if (c.skipped) {
            bool error = false;
            EXPECT_EQ(in.word(error), "next") << c.text;
        }
    }
    EXPECT_TRUE(logged("Unrecoverable error, no semicolon."));

    Reader junk("skip", "}");
    EXPECT_TRUE(junk.skip_value());
    // The brace stays unread, so whoever reads the enclosing block can still find its end.
    EXPECT_EQ(junk.get(), '}');
    EXPECT_TRUE(logged("'}' found, assuming that was just junk."));
}

// Reads one mapped value from text. The argument before is what the field holds already, which a
// mask may keep, and fallback is what an unknown word gives in a table of single values. The read
// is expected to succeed, so failing texts need a test of their own.
long long mapped(const char* text, const char* table, long long before = 0, long long fallback = 0) {
    Reader in("mapped", text);
    long long value = before;
    EXPECT_TRUE(read_value(in, value, table, fallback)) << text;
    return value;
}

TEST_F(ReaderTest, MappedValuesGoThroughTheirTable) {
    EXPECT_EQ(mapped("()", "act", 5), 0);
    EXPECT_EQ(mapped("(sentinel bogus scavenger)", "act"), 6);
    // These bits lie above the low 32, so a value kept in an int on the way would lose them.
    EXPECT_EQ(mapped("(calm sense-life)", "affect"), (1LL << 39) | (1LL << 40));
    EXPECT_EQ(mapped("(door LOCKED)", "exit"), 5);
    EXPECT_EQ(mapped("(bogus)", "exit", 3), 3);  // a mask keeps what it had
    // A table named in angle brackets takes the place of the one passed in, here "dir" instead of
    // "apply".
    EXPECT_EQ(mapped("(<dir> west)", "apply"), 3);
    EXPECT_EQ(mapped("(<wear> wield)", "skill"), 0x2000);  // "wear" is not "wear-loc"
    EXPECT_EQ(mapped("(\"Martial Artist\")", "class"), 4);
    EXPECT_EQ(mapped("(.)", "skill"), -1);
    EXPECT_EQ(mapped("(<skill> acid blast)", "apply"), skill_by_name("acid blast"));
    EXPECT_GT(skill_by_name("acid blast"), 0);
    EXPECT_EQ(mapped("(<race> nosuchrace)", "apply", 0, 7), 7);
    EXPECT_EQ(mapped("7;", "act", 1LL << 40), (1LL << 40) | 7);  // a plain number sets the low word
}

TEST_F(ReaderTest, OneValueWordsAreAllReadableAndUnknownOnesGiveTheDefault) {
    EXPECT_EQ(mapped("(\"pc corpse\")", "type", 0, 10), 18);
    EXPECT_EQ(mapped("(juggled)", "wear-loc", 0, 0), 31);
    EXPECT_EQ(mapped("(teapot)", "type", 0, 10), 10);
    EXPECT_EQ(mapped("(<nosuchtable> x)", "type", 0, 10), 10);
    // Words of bit tables that builders may not set count only while booting.
    EXPECT_EQ(mapped("(nosave afk)", "pcact"), 1LL << 25);
    // The flag is global, so it is put back to false once the one boot-time read is done.
    booting = true;
    EXPECT_EQ(mapped("(nosave afk)", "pcact"), (1LL << 25) | (1LL << 34));
    booting = false;
}

TEST_F(ReaderTest, MappedValuesThatCannotBeReadFail) {
    // Both are read without a table. The first still fails for its missing parenthesis, so the
    // words are collected before the table is looked at.
    const char* cases[] = {"(sentinel", "(x)"};
    for (const char* text : cases) {
        Reader in("mapped", text);
        long long value = 0;
        EXPECT_FALSE(read_value(in, value, nullptr, 0)) << text;
    }
    EXPECT_TRUE(logged("fread_mapped_value: EOF encountered on read."));
    EXPECT_TRUE(logged("fread_mapped_value: No table specified."));
    Reader huge("mapped", "(" + std::string(5000, 'a') + ")");
    long long value = 0;
    EXPECT_FALSE(read_value(huge, value, "act", 0));
}

std::string written(long long value, const char* table, bool with_table = false) {
    Writer out;
    write_mapped(out, value, table, with_table);
    return out.contents();
}

TEST_F(ReaderTest, MappedValuesAreWrittenAsTheirWords) {
    EXPECT_EQ(written(6, "act"), "(sentinel scavenger)");
    EXPECT_EQ(written(5, "extra"), "(glow dark)");
    EXPECT_EQ(written(0, "extra"), "()");
    // Zero gives empty parentheses unless the table has a word for it, as "area" has.
    EXPECT_EQ(written(0, "area"), "(none)");
    EXPECT_EQ(written(7, "type"), "(armour)");
    // A word with a blank is quoted here, but a skill name such as acid blast is not.
    EXPECT_EQ(written(18, "type", true), "(<type> \"pc corpse\")");
    EXPECT_EQ(written(0, "skill"), "(.)");
    EXPECT_EQ(written(skill_by_name("acid blast"), "skill", true), "(<skill> acid blast)");
    EXPECT_EQ(written(3, "bogus"), "(ERROR!!)");
    // A one-value number without a word stays a number.
    EXPECT_EQ(written(22, "class"), "22");
    EXPECT_EQ(written(99, "race"), "99");
}

}  // namespace
