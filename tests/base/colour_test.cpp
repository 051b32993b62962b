#include "base/colour.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <string_view>

namespace {

constexpr std::size_t limit = 16380;
constexpr std::string_view overflow_notice = "\n\r\n\r***Output Overflow***\n\r";

bool shows_as_text(char code) { return code == '&' || code == '\\' || code == '-' || code == '!'; }

// The conversion one byte at a time, with the limit looked at before each
// byte or code: what every faster way of converting must write.
std::string convert_by_rule(std::string_view text, bool ansi) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (out.size() > limit) {
            out.resize(out.size() - 30);
            return out += overflow_notice;
        }
        if (text[i] != '&') {
            out += text[i];
        } else if (i + 1 == text.size()) {
            if (ansi) out += colour_sequence(0);
        } else {
            const int index = colour_code_index(text[++i]);
            if (ansi || index >= colour_code_index('&')) out += colour_sequence(index);
        }
    }
    return out;
}

int width_by_rule(std::string_view text) {
    int width = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&')
            ++width;
        else if (i + 1 < text.size())
            width += shows_as_text(text[++i]) ? 1 : 0;
    }
    return width;
}

std::string pad_by_rule(std::string_view text, int width) {
    std::size_t i = 0;
    int seen = 0;
    while (i < text.size() && seen < width) {
        if (text[i] != '&') {
            ++seen;
            ++i;
        } else if (i + 1 == text.size()) {
            break;
        } else {
            seen += shows_as_text(text[i + 1]) ? 1 : 0;
            i += 2;
        }
    }
    std::string out(text.substr(0, i));
    out += "&n";
    if (seen < width) out.append(static_cast<std::size_t>(width - seen), ' ');
    return out;
}

std::string center_by_rule(std::string_view text, int width) {
    const int length = width_by_rule(text);
    if (length >= width) return pad_by_rule(text, width);
    const int before = (width - length) / 2;
    return std::string(static_cast<std::size_t>(before), ' ') + std::string(text) +
           std::string(static_cast<std::size_t>(width - length - before), ' ');
}

// Converts onto a kept start, as the output of a connection already holds
// text, and checks the conversion, the width and the padding against the rules.
void expect_as_by_rule(std::string_view whole, const std::string& label) {
    // Read from a copy of exactly its size, so that the sanitizer sees a
    // block search that reads past the end.
    const auto copy = std::make_unique<char[]>(whole.size());
    whole.copy(copy.get(), whole.size());
    const std::string_view text(copy.get(), whole.size());
    for (const bool ansi : {true, false}) {
        std::string out = "kept";
        colour_convert(out, text, ansi);
        ASSERT_EQ(out, "kept" + convert_by_rule(text, ansi)) << label << (ansi ? " in colour" : " without");
    }
    ASSERT_EQ(colour_strlen(text), width_by_rule(text)) << label;
    if (text.size() > 200) return;
    for (const int width : {0, 1, 7, 16, 17, 40}) {
        std::string padded = "kept", centred = "kept";
        colour_pad_to(padded, text, width);
        colour_center_to(centred, text, width);
        ASSERT_EQ(padded, "kept" + pad_by_rule(text, width)) << label << " " << width;
        ASSERT_EQ(centred, "kept" + center_by_rule(text, width)) << label << " " << width;
    }
}

TEST(ColourConversion, WritesEachCodeAsItsSequence) {
    struct Case {
        std::string_view text;
        std::string_view ansi;
        std::string_view plain;
    } cases[] = {
        {"&rred&n", "\033[0;31mred\033[0;0m", "red"},
        {"&Gb&4g", "\033[1;32mb\033[44mg", "bg"},
        {"a&&b&\\c&-d&!e", "a&b\\c~d|e", "a&b\\c~d|e"},
        {"&/&*", "\n\a", "\n\a"},
        {"&x&Z&q", "\033[0;0m\033[0;0m\033[0;0m", ""},
        {"end&", "end\033[0;0m", "end"},
        {"&&&", "&\033[0;0m", "&"},
        {"&f&v&u", "\033[5m\033[7m\033[4m", ""},
    };
    for (const auto& c : cases) {
        std::string ansi, plain;
        colour_convert(ansi, c.text, true);
        colour_convert(plain, c.text, false);
        EXPECT_EQ(ansi, c.ansi) << c.text;
        EXPECT_EQ(plain, c.plain) << c.text;
    }
}

// Codes and lone ampersands at every place around the sixteen-byte blocks
// the conversion and the width step through, bytes that follow no code
// included, and texts without any.
TEST(ColourConversion, EveryCodeAtEveryPlaceOfABlock) {
    const std::string_view codes[] = {"",
                                      "&",
                                      "&&",
                                      "&r",
                                      "&R",
                                      "&x",
                                      "&Z",
                                      "&/",
                                      "&-",
                                      "&!",
                                      "&\\",
                                      "&5",
                                      "&u",
                                      "&*",
                                      "&&&",
                                      "&&r",
                                      "&r&g",
                                      "&\xff",
                                      std::string_view("&\0", 2)};
    for (std::size_t before = 0; before <= 34; ++before)
        for (const std::string_view code : codes)
            for (const std::size_t after : {0, 1, 7, 8, 15, 16, 17}) {
                const std::string text =
                    std::string(before, 'a') + std::string(code) + std::string(after, 'b');
                expect_as_by_rule(
                    text, std::to_string(before) + "+" + std::string(code) + "+" + std::to_string(after));
            }
}

// Random texts, from a code every byte or two to a code every few hundred,
// of every size up to and past the limit: the short ones take the unchecked
// path, the long ones the checked one, and the dense long ones overflow.
TEST(ColourConversion, RandomTextsDenseAndSparseMatchTheRule) {
    const std::string_view codes[] = {"&r", "&n", "&B", "&&", "&/", "&-", "&x", "&Z", "&", "&7", "&!", "&K"};
    std::mt19937 rng(2026);
    auto random_text = [&](std::size_t size, unsigned gap) {
        std::string text;
        while (text.size() < size) {
            const unsigned plain = std::uniform_int_distribution<unsigned>(0, gap)(rng);
            for (unsigned i = 0; i < plain; ++i) {
                const auto byte = static_cast<char>(std::uniform_int_distribution<int>(' ', '~')(rng));
                text += byte == '&' ? '.' : byte;
            }
            text += codes[std::uniform_int_distribution<std::size_t>(0, std::size(codes) - 1)(rng)];
        }
        text.resize(size);
        return text;
    };
    for (const unsigned gap : {0u, 1u, 3u, 6u, 20u, 300u}) {
        for (int round = 0; round < 60; ++round) {
            const auto size = std::uniform_int_distribution<std::size_t>(0, 5000)(rng);
            expect_as_by_rule(random_text(size, gap),
                              "gap " + std::to_string(gap) + " size " + std::to_string(size));
        }
        // About where the unchecked path ends, and past the limit.
        for (const std::size_t size :
             {4678u, 4679u, 4680u, 4681u, 6000u, 9000u, 16379u, 16381u, 16400u, 20000u})
            expect_as_by_rule(random_text(size, gap),
                              "gap " + std::to_string(gap) + " size " + std::to_string(size));
    }
}

// The conversion gathers its output in pieces of a kilobyte and adds each to
// the output: texts whose codes carry the output across a piece's end at
// every place, written onto outputs that already hold text and have room for
// all, some or none of it.
TEST(ColourConversion, OutputCrossingItsPiecesAtEveryPlace) {
    const std::string_view units[] = {"&R", "&&", "&r&g", "ab&5", "&-"};
    for (const std::string_view unit : units)
        for (std::size_t lead = 0; lead < 24; ++lead) {
            std::string text(lead, 'p');
            while (text.size() < 1400) text += unit;
            text += "&n\n\r";
            for (const std::size_t held : {std::size_t{0}, std::size_t{1000}, std::size_t{3000}})
                for (const bool ansi : {true, false}) {
                    std::string out(held, 'o');
                    if (held == 3000) out.reserve(held + 4 * text.size());
                    colour_convert(out, text, ansi);
                    ASSERT_EQ(out, std::string(held, 'o') + convert_by_rule(text, ansi))
                        << unit << " " << lead << " " << held << (ansi ? " in colour" : " without");
                }
        }
}

// Around the limit: the notice replaces the last thirty bytes written once
// more than the limit stands, whether plain bytes or a sequence crossed it.
TEST(ColourConversion, OverflowNearTheLimit) {
    for (std::size_t plain = limit - 12; plain <= limit + 2; ++plain)
        for (const std::string_view tail : {"", "a", "&", "&r", "&&", "&rb", "&r&g&b", "bb&&"}) {
            const std::string text = std::string(plain, 'p') + std::string(tail);
            expect_as_by_rule(text, std::to_string(plain) + "+" + std::string(tail));
        }
}

TEST(Colour, WidthsPaddingAndConversion) {
    EXPECT_EQ(colour_strlen("&rred&n"), 3);
    EXPECT_EQ(colour_strlen("a&&b"), 3);
    EXPECT_EQ(colour_strlen("&/"), 0);
    EXPECT_EQ(colour_pad("&gab", 5), "&gab&n   ");
    EXPECT_EQ(colour_center("ab", 7), "  ab   ");
    EXPECT_EQ(colour_truncate("&rabcdef", 3), "&rabc&n");
    EXPECT_EQ(colour_pad("&&x", 1), "&&&n");
    EXPECT_EQ(colour_truncate("ab&", 5), "ab&n");
    EXPECT_EQ(colour_pad("ab&", 3), "ab&n ");
    EXPECT_EQ(strip_colour("&Y50&&&n"), "50&");
    std::string plain, ansi;
    colour_convert(plain, "&rA&n&/B", false);
    EXPECT_EQ(plain, "A\nB");
    colour_convert(ansi, "x&", true);
    EXPECT_EQ(ansi, "x\033[0;0m");
}

// Short texts take a path without the overflow checks; it must write what
// the byte-at-a-time rule writes, up to the longest text it takes.
TEST(Colour, ConversionMatchesTheRuleByteForByte) {
    const std::string_view pieces[] = {"&",  "&r",  "&&", "&x", "&-",         "&/",
                                       "&!", "&\\", "&Z", "a",  "plain text "};
    for (unsigned seed = 1; seed <= 8; ++seed) {
        std::string text;
        for (unsigned pick = seed; text.size() < 2400; pick = pick * 1103515245u + 12345u)
            text += pieces[(pick >> 16) % std::size(pieces)];
        for (const bool ansi : {true, false})
            for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{37}, text.size()}) {
                std::string out = "kept";
                colour_convert(out, std::string_view(text).substr(0, size), ansi);
                EXPECT_EQ(out, "kept" + convert_by_rule(std::string_view(text).substr(0, size), ansi))
                    << seed << ansi << size;
            }
        // Texts without codes, which go in whole: every length near the searches' blocks.
        const std::string plain(80, static_cast<char>('a' + seed));
        for (std::size_t size = 0; size < plain.size(); ++size) {
            std::string out = "kept";
            colour_convert(out, std::string_view(plain).substr(0, size), seed % 2 == 0);
            EXPECT_EQ(out, "kept" + plain.substr(0, size)) << seed << size;
        }
        // The width counts plain runs eight bytes at a time: every length of the text.
        for (std::size_t size = 0; size < 80; ++size) {
            const std::string_view start = std::string_view(text).substr(0, size);
            EXPECT_EQ(colour_strlen(start), static_cast<int>(strip_colour(start).size())) << seed << size;
        }
    }
    // Longer texts take the checked path; here the output stays below the limit.
    std::string dense;
    for (int i = 0; i < 2500; ++i) dense += "&r&&";
    std::string out;
    colour_convert(out, dense, false);
    EXPECT_EQ(out, convert_by_rule(dense, false));
    out.clear();
    std::string ampersands;
    for (int i = 0; i < 2500; ++i) ampersands += "&&";
    colour_convert(out, ampersands, true);
    EXPECT_EQ(out, std::string(2500, '&'));
}

TEST(Colour, OverflowCutsAtTheSameByte) {
    const std::string whole(16381, 'a');
    std::string out = "kept";
    colour_convert(out, whole, true);
    EXPECT_EQ(out, "kept" + whole);
    out = "kept";
    colour_convert(out, whole + "&rb", true);
    EXPECT_EQ(out, "kept" + std::string(16351, 'a') + "\n\r\n\r***Output Overflow***\n\r");
    // A text without codes is cut at the same byte as one with them.
    out = "kept";
    colour_convert(out, whole + "a", false);
    EXPECT_EQ(out, "kept" + std::string(16351, 'a') + "\n\r\n\r***Output Overflow***\n\r");
}

// Centring and padding in place, after a text already written, give what
// appending the centred or padded copy gives: codes, doubled and lone
// ampersands, texts wider than the width and every width up to past them.
TEST(Colour, CentringAndPaddingInPlaceWriteWhatTheCopiesWrite) {
    std::mt19937 random(7);
    const std::string_view units[] = {"a", " ", "&r", "&&", "&x", "&/", "&-", "xyz", "&"};
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        for (auto n = random() % 24; n > 0; --n) text += units[random() % std::size(units)];
        const int width = static_cast<int>(random() % 40);
        std::string centred = "kept&", padded = "kept&";
        colour_center_to(centred, text, width);
        colour_pad_to(padded, text, width);
        std::string in_place = "kept&" + text;
        colour_center_tail(in_place, 5, width);
        ASSERT_EQ(in_place, centred) << text << " " << width;
        in_place = "kept&" + text;
        colour_pad_tail(in_place, 5, width);
        ASSERT_EQ(in_place, padded) << text << " " << width;
    }
}

}  // namespace
