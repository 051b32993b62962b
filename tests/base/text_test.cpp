#include "base/text.h"

#include <gtest/gtest.h>

#include <cctype>
#include <iterator>
#include <random>

#include "base/colour.h"
#include "base/format.h"
#include "base/random.h"
#include "base/text_buffer.h"

namespace {

TEST(Compare, TrueMeansTheTextsDiffer) {
    EXPECT_FALSE(str_cmp("North", "north"));
    EXPECT_TRUE(str_cmp("nort", "north"));
    EXPECT_FALSE(str_prefix("", "north"));
    EXPECT_FALSE(str_prefix("no", "North"));
    EXPECT_TRUE(str_prefix("north", "no"));
    EXPECT_FALSE(str_infix("ORC", "a big orc"));
    EXPECT_TRUE(str_infix("elf", "a big orc"));
    EXPECT_FALSE(str_suffix(".com", "host.example.COM"));
    EXPECT_EQ(str_str("a Big orc", "big"), 2u);
}

// Case is folded without the library; it must agree with it for every byte.
TEST(Compare, CaseFoldingAgreesWithTheLibraryForEveryByte) {
    for (int c = 0; c < 256; ++c) {
        const std::string one(1, static_cast<char>(c));
        EXPECT_EQ(lower_case(one), std::string(1, static_cast<char>(std::tolower(c)))) << c;
        EXPECT_EQ(str_upper(one), std::string(1, static_cast<char>(std::toupper(c)))) << c;
        EXPECT_EQ(str_cmp(one, std::string(1, static_cast<char>(std::toupper(c)))), false) << c;
    }
}

TEST(Numbers, TestsAndArguments) {
    EXPECT_TRUE(is_number("-"));
    EXPECT_FALSE(is_number(""));
    EXPECT_FALSE(is_number("12a"));
    EXPECT_TRUE(is_number_suffixed("2.5k"));
    EXPECT_FALSE(is_number_suffixed("5kk"));
    EXPECT_FALSE(is_number_suffixed("5k3"));
    struct Case {
        const char* text;
        int count;
        const char* rest;
    } cases[] = {{"2.sword", 2, "sword"},
                 {"sword", 1, "sword"},
                 {"x.sword", 1, "x.sword"},
                 {"-1.sword", -1, "sword"},
                 {"99999999999.a", 2147483647, "a"}};
    for (const auto& c : cases) {
        auto [count, rest] = number_argument(c.text);
        EXPECT_EQ(count, c.count) << c.text;
        EXPECT_EQ(rest, c.rest) << c.text;
    }
}

TEST(OneArgument, QuotesAndCase) {
    struct Case {
        const char* text;
        bool lower;
        const char* word;
        const char* rest;
    } cases[] = {
        {"   Word", true, "word", ""},
        {"\"Two Words\" 12", false, "Two Words", "12"},
        {"<word>x", false, "word", "x"},
        {"'alone", true, "alone", ""},
        {"'two words' third", true, "two words", "third"},
        {"", true, "", ""},
        {"LoOk\t  North ", true, "look", "North "},
    };
    for (const auto& c : cases) {
        auto [word, rest] = one_argument(c.text, c.lower);
        EXPECT_EQ(word, c.word) << c.text;
        EXPECT_EQ(rest, c.rest) << c.text;
        // The uncopied cut finds the same word as typed, and the same rest.
        auto [typed, after] = peek_word(c.text);
        EXPECT_FALSE(str_cmp(typed, c.word)) << c.text;
        if (!c.lower) {
            EXPECT_EQ(typed, c.word) << c.text;
        }
        EXPECT_EQ(after, c.rest) << c.text;
    }
}

TEST(Capitalize, KeepsColourCodes) {
    EXPECT_EQ(capitalize("&rHELLO world"), "&rHello world");
    EXPECT_EQ(capitalize("text&"), "Text&");
}

TEST(UpperFirst, OnlyTheColourAwareFormSkipsLeadingCodes) {
    EXPECT_EQ(upper_first("&rhello World"), "&rhello World");
    EXPECT_EQ(upper_first("hello World"), "Hello World");
    EXPECT_EQ(upper_first_after_colour("&r&Yhello World"), "&r&YHello World");
    EXPECT_EQ(upper_first_after_colour("&"), "&");
    EXPECT_EQ(upper_first(""), "");
}

TEST(WrapText, BreaksAtBlanksAndHyphensAndIndents) {
    const std::string out = wrap_text("one two three four-five six", 12, 2);
    EXPECT_EQ(out, "one two\n\r  three\n\r  four-five\n\r  six\n\r");
    EXPECT_EQ(wrap_text("ab-cdefgh", 5, 0), "ab-\n\rcdefg\n\rh\n\r");
    EXPECT_EQ(wrap_text("abcdefghij", 4, 0), "abcd\n\refgh\n\rij\n\r");
}

TEST(Format, PrintfConversions) {
    EXPECT_EQ(format("%5d|%-5s|%.2s|%c|%%", 42, std::string_view("ab"), "xyz", 'q'), "   42|ab   |xy|q|%");
    EXPECT_EQ(format("%u %x", -1, static_cast<short>(-1)), "4294967295 ffff");
    EXPECT_EQ(format("%-*s|", 4, "a"), "a   |");
    EXPECT_EQ(format("%.1f", 2.25), "2.2");
    EXPECT_EQ(format("%-4d|%3d|%05d|%*d|%+d|%.3d", -7, 1234, 42, -3, 5, 8, 9), "-7  |1234|00042|5  |+8|009");
    EXPECT_EQ(format("%05d|%-05d|%6.3d|%2.2d|%.0d|%-6.3d|", -42, -42, -7, 5, 0, 12),
              "-0042|-42  |  -007|05||012   |");
    EXPECT_EQ(format("%d %i", -9223372036854775807LL - 1, 0), "-9223372036854775808 0");
    // Plain runs are scanned eight bytes at a time: every length around that.
    const FormatArg seven[] = {FormatArg(7LL), FormatArg(std::string_view("s"))};
    for (std::size_t length = 0; length < 40; ++length) {
        const std::string run(length, 'a');
        std::string out;
        vformat_to(out, run + "%d" + run + "%s" + run + "%%" + run, seven, 2);
        EXPECT_EQ(out, run + "7" + run + "s" + run + "%" + run) << length;
    }
}

TEST(Random, SameSeedSameSequenceAndExactRanges) {
    init_mm(12345);
    const int first = number_mm();
    init_mm(12345);
    EXPECT_EQ(number_mm(), first);
    EXPECT_EQ(number_range(5, 5), 5);
    EXPECT_EQ(number_range(5, 3), 5);
    for (int i = 0; i < 200; ++i) {
        const int n = number_range(0, 2);
        EXPECT_TRUE(n >= 0 && n <= 2);
        EXPECT_GE(number_fuzzy(1), 1);
        const int p = number_percent();
        EXPECT_TRUE(p >= 1 && p <= 100);
    }
    EXPECT_EQ(dice(3, 0), 0);
    EXPECT_EQ(dice(3, 1), 3);
    const long long wide = number_range_wide(0, 3'000'000'000LL);
    EXPECT_TRUE(wide >= 0 && wide <= 3'000'000'000LL);
    EXPECT_LE(dice(2'000'000'000, 2), 20000);
}

TEST(TextBuffer, GrowsByClassesAndOverflowsOnce) {
    EXPECT_EQ(get_buf_size(4097), 8192);
    EXPECT_EQ(get_buf_size(32704), 32704);
    EXPECT_EQ(get_buf_size(32705), -1);
    TextBuffer buffer(4096);
    buffer.add(std::string(20000, 'a'));
    EXPECT_EQ(buffer.size(), 32704);
    buffer.add(std::string(15000, 'b'));
    EXPECT_TRUE(buffer.overflowed());
    EXPECT_EQ(buffer.text().size(), 20000u);
}

// Lines and pieces are written onto the end of the text and taken back when
// they may not stand: the same text, size and closing as adding a copy.
// A restarted buffer grows and closes as a new one does, however large the
// one before grew.
TEST(TextBuffer, WrittenPiecesStandAsAddedCopies) {
    TextBuffer written(64);
    const std::string long_line(5000, 'x');
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1) written.restart(64);
        TextBuffer added(64);
        for (int round = 0; round < 400; ++round) {
            const std::string name = "&r" + std::string(static_cast<std::size_t>(round % 90), 'n') + "&n";
            const std::string line = format("%d: %s|", round, name);
            EXPECT_EQ(written.printf("%d: %s|", round, name), static_cast<int>(line.size()));
            added.add(line);
            written.add_centered(name, 40 + round % 50);
            added.add(colour_center(name, 40 + round % 50));
            written.add_padded(name, round % 70);
            added.add(colour_pad(name, round % 70));
            written.format_centered(30 + round % 60, "&y%d&n %s", round, name);
            added.add(colour_center(format("&y%d&n %s", round, name), 30 + round % 60));
            written.format_padded(round % 80, "%s &c%d", name, -round);
            added.add(colour_pad(format("%s &c%d", name, -round), round % 80));
            if (round % 50 == 7) {
                EXPECT_EQ(written.printf("%s", long_line), 5000);  // too long a line: not added
            }
            // Numbers between fixed texts, one of which ends in an ampersand
            // that the number after it makes a code of.
            static const NumberLine measured({"You have &y", "&g and &y", "&g."}, {{}, {.width = 4}});
            static const NumberLine open({"&y", "&n / &", " left"}, {{.width = 5}, {.precision = 3}});
            const long long large = static_cast<long long>(round) * round * 997 - 50000;
            written.center_numbers(10 + round % 40, measured, {large, round - 300});
            added.add(
                colour_center(format("You have &y%d&g and &y%4d&g.", large, round - 300), 10 + round % 40));
            written.center_numbers(20 + round % 40, open, {round * 37 - 5000, -round});
            added.add(
                colour_center(format("&y%5d&n / &%.3d left", round * 37 - 5000, -round), 20 + round % 40));
            written.add_numbers(open, {round, round - 200});
            added.add(format("&y%5d&n / &%.3d left", round, round - 200));
            written.printf("%s", "");
            ASSERT_EQ(written.text(), added.text()) << pass << " " << round;
            ASSERT_EQ(written.size(), added.size()) << pass << " " << round;
            ASSERT_EQ(written.overflowed(), added.overflowed()) << pass << " " << round;
        }
        EXPECT_TRUE(written.overflowed());
    }
}

}  // namespace
