/*
 * Covers the text helpers: comparing, cutting and wrapping words, formatting, random numbers, and
 * the two writers that build text in place, TextBuffer and DisplayText. The plain functions are
 * checked against expected results. The writers are checked against a simpler route to the same
 * text: each piece is formatted, padded or centred as a copy and then added, or the whole text of
 * codes is converted at once, and the bytes have to agree. Generators are seeded before use, so a
 * failing round can be repeated.
 */
#include "base/text.h"

#include <gtest/gtest.h>

#include <cctype>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "base/colour.h"
#include "base/format.h"
#include "base/random.h"
#include "base/text_buffer.h"

namespace {

TEST(Compare, TrueMeansTheTextsDiffer) {
    EXPECT_FALSE(str_cmp("North", "north"));
    EXPECT_TRUE(str_cmp("nort", "north"));
    // The part looked for comes first: an empty one begins any text, while "north" cannot begin
    // the shorter "no".
    EXPECT_FALSE(str_prefix("", "north"));
    EXPECT_FALSE(str_prefix("no", "North"));
    EXPECT_TRUE(str_prefix("north", "no"));
    EXPECT_FALSE(str_infix("ORC", "a big orc"));
    EXPECT_TRUE(str_infix("elf", "a big orc"));
    EXPECT_FALSE(str_suffix(".com", "host.example.COM"));
    // Unlike the comparisons above, this gives a place: "Big" starts at offset 2, with case
    // ignored.
    EXPECT_EQ(str_str("a Big orc", "big"), 2u);
}

// Case is folded without the library; it must agree with it for every byte.
TEST(Compare, CaseFoldingAgreesWithTheLibraryForEveryByte) {
    // The counter stays an int from 0 to 255, the range the library's functions take; a signed
    // char above 127 would reach them as a negative number.
    for (int c = 0; c < 256; ++c) {
        const std::string one(1, static_cast<char>(c));
        EXPECT_EQ(lower_case(one), std::string(1, static_cast<char>(std::tolower(c)))) << c;
        EXPECT_EQ(str_upper(one), std::string(1, static_cast<char>(std::toupper(c)))) << c;
        EXPECT_EQ(str_cmp(one, std::string(1, static_cast<char>(std::toupper(c)))), false) << c;
    }
}

TEST(Numbers, TestsAndArguments) {
    // A lone sign passes, so a true result does not promise that there is a digit to convert.
    EXPECT_TRUE(is_number("-"));
    EXPECT_FALSE(is_number(""));
    EXPECT_FALSE(is_number("12a"));
    EXPECT_TRUE(is_number_suffixed("2.5k"));
    // One suffix letter is accepted, and only at the very end.
    EXPECT_FALSE(is_number_suffixed("5kk"));
    EXPECT_FALSE(is_number_suffixed("5k3"));
    // The count is taken off only when a number stands before the dot: "x.sword" keeps its whole
    // text and counts as 1. A number too large for an int stops at the largest one, 2147483647.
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
    // A quoted word ends at its closing mark even with no blank after it, as in <word>x, and an
    // unclosed quote runs to the end of the text. Blanks before the word and before the rest are
    // dropped, but those at the end of the rest stay, as in "North ".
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
        // The peeked word keeps the case it was typed in, so it can equal the expected word byte
        // for byte only where that was not lowered.
        if (!c.lower) {
            EXPECT_EQ(typed, c.word) << c.text;
        }
        EXPECT_EQ(after, c.rest) << c.text;
    }
}

TEST(Capitalize, KeepsColourCodes) {
    // The letter of the code is passed over, so H is the first letter; the capitals after it are
    // lowered.
    EXPECT_EQ(capitalize("&rHELLO world"), "&rHello world");
    EXPECT_EQ(capitalize("text&"), "Text&");
}

TEST(UpperFirst, OnlyTheColourAwareFormSkipsLeadingCodes) {
    // The first byte here is the ampersand, which has no upper case, so nothing changes.
    EXPECT_EQ(upper_first("&rhello World"), "&rhello World");
    EXPECT_EQ(upper_first("hello World"), "Hello World");
    EXPECT_EQ(upper_first_after_colour("&r&Yhello World"), "&r&YHello World");
    EXPECT_EQ(upper_first_after_colour("&"), "&");
    EXPECT_EQ(upper_first(""), "");
}

TEST(WrapText, BreaksAtBlanksAndHyphensAndIndents) {
    // Adding " three" to "one two" would make 13 columns, one past the width. The indent counts
    // towards the width of later lines: "  four-five" takes 11, and " six" no longer fits.
    const std::string out = wrap_text("one two three four-five six", 12, 2);
    EXPECT_EQ(out, "one two\n\r  three\n\r  four-five\n\r  six\n\r");
    // The break after the hyphen leaves six letters without a blank, which are cut hard at five.
    EXPECT_EQ(wrap_text("ab-cdefgh", 5, 0), "ab-\n\rcdefg\n\rh\n\r");
    EXPECT_EQ(wrap_text("abcdefghij", 4, 0), "abcd\n\refgh\n\rij\n\r");
}

TEST(Format, PrintfConversions) {
    EXPECT_EQ(format("%5d|%-5s|%.2s|%c|%%", 42, std::string_view("ab"), "xyz", 'q'), "   42|ab   |xy|q|%");
    // The argument's own size decides the digits: a short of -1 gives ffff, not ffffffff.
    EXPECT_EQ(format("%u %x", -1, static_cast<short>(-1)), "4294967295 ffff");
    EXPECT_EQ(format("%-*s|", 4, "a"), "a   |");
    // 2.25 is exact in binary, so this is a true tie and goes to the even digit.
    EXPECT_EQ(format("%.1f", 2.25), "2.2");
    // A negative starred width means left-aligned: -3 pads the 5 to three columns on the right.
    EXPECT_EQ(format("%-4d|%3d|%05d|%*d|%+d|%.3d", -7, 1234, 42, -3, 5, 8, 9), "-7  |1234|00042|5  |+8|009");
    // Zero padding goes between the sign and the digits, and a minus flag switches it off. A
    // precision counts digits without the sign, and a precision of 0 writes nothing for the value
    // 0.
    EXPECT_EQ(format("%05d|%-05d|%6.3d|%2.2d|%.0d|%-6.3d|", -42, -42, -7, 5, 0, 12),
              "-0042|-42  |  -007|05||012   |");
    // The smallest value has no positive counterpart in its type, so it cannot be written by
    // negating it first. It is spelled as a subtraction for the same reason.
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
    // A range given backwards returns its first bound.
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
    // The upper bound lies above the largest 32-bit int, so a result narrowed to one could fall
    // outside the range.
    const long long wide = number_range_wide(0, 3'000'000'000LL);
    EXPECT_TRUE(wide >= 0 && wide <= 3'000'000'000LL);
    // Two billion dice would give at least two billion, so this bound holds only if the number of
    // dice is capped.
    EXPECT_LE(dice(2'000'000'000, 2), 20000);
}

TEST(TextBuffer, GrowsByClassesAndOverflowsOnce) {
    // A size just past one class takes the next; 32704 is the largest, and anything above it is
    // refused with -1.
    EXPECT_EQ(get_buf_size(4097), 8192);
    EXPECT_EQ(get_buf_size(32704), 32704);
    EXPECT_EQ(get_buf_size(32705), -1);
    TextBuffer buffer(4096);
    buffer.add(std::string(20000, 'a'));
    EXPECT_EQ(buffer.size(), 32704);
    buffer.add(std::string(15000, 'b'));
    // 20000 and 15000 bytes exceed 32704, so the second text is dropped whole and the first stays
    // as it was.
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
                // The length is returned even though the line is dropped, so the result does not
                // tell whether the text was added.
                EXPECT_EQ(written.printf("%s", long_line), 5000);  // too long a line: not added
            }
            // Numbers between fixed texts, one of which ends in an ampersand
            // that the number after it makes a code of.
            static const NumberLine measured({"You have &y", "&g and &y", "&g."}, {{}, {.width = 4}});
            // The third digit group makes up a code with the ampersand before it, or its minus
            // sign does: -7 is written -007 and gives "&-", which shows as one column. The width
            // therefore cannot be worked out from the fixed texts alone.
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
        // The four centred pieces alone take at least 40, 30, 10 and 20 bytes a round, so 400
        // rounds write over 40000 bytes, past the largest buffer. The later rounds thus also
        // compare what happens after it closes.
        EXPECT_TRUE(written.overflowed());
    }
}

// A display written converted, piece by piece, reads as its text of codes
// converted at once, in both colour settings, whatever the pieces: fixed
// texts, texts that vary, centred and padded pieces, lines of numbers
// measured or not. It is kept unless a piece followed an open ampersand or
// the text grew past the length it can be sure of.
TEST(DisplayText, ConvertedPieceByPieceReadsAsTheTextConvertedWhole) {
    std::mt19937 rng(7);
    auto below = [&](std::size_t n) { return static_cast<std::size_t>(rng() % n); };
    const std::vector<std::string> bits = {"ab",  " ",  "&",  "&&",  "&x",
                                           "&r",  "&Y", "&n", "&-",  "&/",
                                           "&\\", "&*", "x",  "&&&", "plain words run on",
                                           "|"};
    // Joins up to the given number of random bits. Where an open end is not allowed, a z is added,
    // which turns the last ampersand into a complete code.
    auto text = [&](std::size_t most, bool may_end_open) {
        std::string made;
        for (std::size_t i = below(most + 1); i > 0; --i) made += bits[below(bits.size())];
        while (!may_end_open && colour_ends_open(made)) made += "z";
        return made;
    };
    const FixedText fixed[] = {FixedText("&w- - -&K=> &b(--&n\n\r"), FixedText(" &b|&r"), FixedText("plain"),
                               FixedText("&&"), FixedText("")};
    const FixedText open_fixed("&r ends &");
    static const NumberLine measured({" &b|&m Strength &c", " &m(&c", "&m)  &b|&g"},
                                     {{.width = 3}, {.width = 2}});
    static const NumberLine plain({"You have ", " hours."}, {{}});
    static const NumberLine fields({"", "&g.&c", ""}, {{.width = 6}, {.width = 2, .precision = 2}});
    static const NumberLine open_inside({"&y", "&n / &", " left"}, {{.width = 5}, {.precision = 3}});
    static const NumberLine open_end({"&y", " and &"}, {{}});
    int kept_rounds = 0;
    for (int round = 0; round < 600; ++round) {
        const bool ansi = round % 2 == 0;
        TextBuffer codes(4096);
        // Both displays get the same calls: this one keeps the codes as the reference, the other
        // converts as it goes, onto text that is already there.
        DisplayText as_codes(codes);
        std::string out = "before ";
        DisplayText converted(out, ansi);
        // Set once a piece written as it stands ends in an open ampersand. The display must then
        // be given up even if nothing follows that piece.
        bool spoiled = false;
        // Most rounds stay short; some run past the length the display can be sure of.
        const std::size_t pieces = round % 10 == 9 ? 400 : 1 + below(40);
        for (std::size_t i = 0; i < pieces; ++i) {
            // Random values are drawn outside the function passed in, since it runs twice and
            // would otherwise give the two displays different pieces.
            const auto both = [&](auto write) {
                write(as_codes);
                write(converted);
            };
            const int width = static_cast<int>(below(60));
            const long long value = static_cast<long long>(rng() % 2000001) - 1000000;
            // Pieces that end open are few, so that most displays are kept.
            constexpr int closed[] = {0, 2, 3, 4, 5, 6, 7, 8, 9};
            // One time in 25 the choice is 1 or 10, the two pieces that surely end open; 10 has no
            // case of its own and falls to the default.
            switch (below(25) == 0 ? 1 + 9 * below(2) : closed[below(std::size(closed))]) {
                case 0: {
                    const FixedText& piece = fixed[below(std::size(fixed))];
                    both([&](DisplayText& d) { d.add(piece); });
                    break;
                }
                case 1:
                    both([&](DisplayText& d) { d.add(open_fixed); });
                    spoiled = true;
                    break;
                case 2: {
                    const std::string piece = text(6, below(3) == 0);
                    both([&](DisplayText& d) { d.add(piece); });
                    spoiled = spoiled || colour_ends_open(piece);
                    break;
                }
                case 3: {
                    // An open end does no harm here: a narrower text gets at least one blank
                    // behind it, and one that fills the width is closed with a code.
                    const std::string piece = text(8, true);
                    both([&](DisplayText& d) { d.add_centered(piece, width); });
                    break;
                }
                case 4: {
                    const std::string piece = text(5, true);
                    both([&](DisplayText& d) { d.format_centered(width, "&y%d&n %s", value, piece); });
                    break;
                }
                case 5: {
                    const std::string piece = text(5, true);
                    both([&](DisplayText& d) { d.format_padded(width, "%s &c%d", piece, value); });
                    break;
                }
                case 6: both([&](DisplayText& d) { d.add_numbers(measured, {value, value / 1000}); }); break;
                case 7: {
                    const NumberLine& line = below(2) ? plain : fields;
                    both([&](DisplayText& d) { d.center_numbers(width, line, {value, value % 100}); });
                    break;
                }
                case 8:
                    both([&](DisplayText& d) { d.center_numbers(width, open_inside, {value, -value}); });
                    break;
                case 9:
                    // The ampersand in this line is completed by the number after it, within the
                    // same piece, so the display is not spoiled.
                    both([&](DisplayText& d) { d.add_numbers(open_inside, {value, value / 7}); });
                    // Centred or cut, a line ends in a blank or a code.
                    both([&](DisplayText& d) { d.center_numbers(width, open_end, {value}); });
                    break;
                default:
                    both([&](DisplayText& d) { d.add_numbers(open_end, {value}); });
                    spoiled = true;
                    break;
            }
        }
        ASSERT_TRUE(as_codes.finish());
        const bool kept = converted.finish();
        // The length that counts is that of the text with its codes, not of the converted output.
        EXPECT_EQ(kept, !spoiled && codes.text().size() <= DisplayText::longest_converted) << round;
        // The output of a display that was given up is not compared.
        if (!kept) continue;
        ++kept_rounds;
        std::string whole = "before ";
        colour_convert(whole, codes.text(), ansi);
        ASSERT_EQ(out, whole) << round;
    }
    // Without this the test would still pass if nearly every display were given up and hardly any
    // output compared.
    EXPECT_GT(kept_rounds, 200);
}

}  // namespace
