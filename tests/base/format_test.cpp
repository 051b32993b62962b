#include "base/format.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

// A literal format is walked by the pieces it was read into when it was
// checked; reading its text as it goes must write the same bytes.
template <typename... Args>
void expect_same_as_text(FormatString<std::type_identity_t<Args>...> fmt, const Args&... args) {
    const std::string walked = format<Args...>(fmt, args...);
    const FormatArg erased[sizeof...(Args) + 1] = {make_format_arg(args)..., FormatArg(0LL)};
    std::string read = "kept";
    vformat_to(read, fmt.text(), erased, sizeof...(Args));
    EXPECT_EQ("kept" + walked, read) << fmt.text();
}

TEST(Format, PiecesWriteWhatTheTextWrites) {
    expect_same_as_text("");
    expect_same_as_text("plain text only");
    expect_same_as_text("%%");
    expect_same_as_text("100%% sure, %d%% done %%%%", 7);
    expect_same_as_text("%d%d%d", 1, -2, 3);
    expect_same_as_text("[%5d|%-5d|%05d|%-05d|%.3d|%6.3d|%.0d|%2.2d]", 42, -42, -42, 7, 5, -7, 0, 9);
    expect_same_as_text("[%+d|% d|%#x|%+05d|% -6d]", 5, 5, 255, -3, 12);
    expect_same_as_text("%ld %lld %hd %zd %hhd", 1L, -2LL, static_cast<short>(3), std::size_t{4}, 'a');
    expect_same_as_text("%u %x %X %o", -1, static_cast<short>(-1), 48879, 8);
    expect_same_as_text("%c|%3c|%-3c|", 'q', 'r', 's');
    expect_same_as_text("%s|%8s|%-8s|%.2s|%8.2s|%-8.2s|%.0s|", "text", "text", "text", "text", "text", "text",
                        "text");
    expect_same_as_text("%*d|%-*d|%*d|%.*d|%*.*d|%.*s|", 6, 1, 6, 2, -6, 3, 4, 5, 7, 3, 6, -1, "whole");
    expect_same_as_text("%*s|%*s|", -5, "ab", 0, "ab");
    expect_same_as_text("%.1f %8.3e %g %E %G %-9.2f|", 2.25, 1234.5, 0.0001, 3.0, 1e20, -1.5);
    expect_same_as_text("&c%-5s - &g%s&n\n\r", "North", "A room");
    expect_same_as_text(" &b|&g Experience&c%6d&g.&c%2.2d&g/&c%4d &b|&g", 123, 4, 5000);
    expect_same_as_text("%d %i", -9223372036854775807LL - 1, 9223372036854775807LL);
    // Accepted by the check, read oddly by both: a width after a star is the letter.
    expect_same_as_text("%*5d|", 3, 4);
    // Wide conversions and long texts, past the room the writer first makes.
    const std::string long_text(5000, 't');
    expect_same_as_text("%300d|%-250s|%.200d|%*s|%s|%-40c|%040d", -1, "x", 7, 500, "y", long_text, 'c', -12);
    // Plain runs around conversions, at every length near the searches' blocks.
    for (std::size_t length = 0; length < 40; ++length) {
        const std::string run(length, 'a');
        expect_same_as_text("%s%d%s%%%s", run, 7, run, run);
    }
}

// Random formats, read into pieces at run time as a literal is at compile
// time, against the text read as it goes: flags, widths and precisions given
// or starred, length letters, every conversion, "%%" and lone '%'s, too few
// arguments.
TEST(Format, PiecesOfRandomFormatsWriteWhatTheTextWrites) {
    std::mt19937 random(25);
    auto one_of = [&](std::string_view letters) { return letters[random() % letters.size()]; };
    for (int round = 0; round < 20000; ++round) {
        std::string fmt;
        std::vector<FormatArg> args;
        const int conversions = static_cast<int>(random() % 6);
        for (int c = 0; c < conversions; ++c) {
            for (auto n = random() % 10; n > 0; --n) fmt += one_of("ab &x-*.09");
            if (random() % 3 == 0) fmt += "%%";
            fmt += '%';
            for (auto n = random() % 3; n > 0; --n) fmt += one_of("-+ #0");
            if (random() % 4 == 0) {
                fmt += '*';
                args.emplace_back(static_cast<long long>(random() % 40) - 20);
            } else if (random() % 2 == 0) {
                fmt += std::to_string(random() % 30);
            }
            if (random() % 3 == 0) {
                fmt += '.';
                if (random() % 4 == 0) {
                    fmt += '*';
                    args.emplace_back(static_cast<long long>(random() % 20) - 5);
                } else if (random() % 2 == 0) {
                    fmt += std::to_string(random() % 12);
                }
            }
            for (auto n = random() % 3; n > 0; --n) fmt += one_of("hlzjt");
            const char letter = one_of("diuxXocsfegEG");
            fmt += letter;
            if (letter == 's') {
                args.emplace_back(std::string_view(random() % 2 ? "hello" : "a%&b"));
            } else if (std::string_view("fegEG").find(letter) != std::string_view::npos) {
                args.emplace_back(static_cast<double>(random() % 100000) / 7.0);
            } else {
                FormatArg arg(static_cast<long long>(random() * 2654435761ULL) >> (random() % 60));
                arg.bytes = static_cast<unsigned char>(1u << (random() % 4));
                args.push_back(arg);
            }
        }
        if (random() % 5 == 0) fmt += one_of("%-*.l");
        if (random() % 8 == 0 && !args.empty()) args.pop_back();

        format_detail::Piece pieces[8];
        ASSERT_TRUE(format_detail::describe(fmt, pieces)) << fmt;
        std::string walked = "kept", read = "kept";
        vformat_to(walked, fmt, pieces, args.data(), args.size());
        vformat_to(read, fmt, args.data(), args.size());
        ASSERT_EQ(walked, read) << fmt;
    }
}

// A decimal written in place takes the bytes "%*.*d" writes, and writes them.
TEST(Format, DecimalsInPlaceWriteWhatTheFormatterWrites) {
    const long long values[] = {
        0, 7, -7, 42, -42, 99, 100, -100, 12345, -99999, 1234567890123LL, -9223372036854775807LL - 1};
    const DecimalField fields[] = {{},
                                   {.width = 3},
                                   {.width = 6},
                                   {.width = 2, .precision = 2},
                                   {.precision = 0},
                                   {.precision = 5},
                                   {.width = 8, .precision = 4}};
    for (const long long value : values) {
        for (const DecimalField field : fields) {
            // A width of 0 pads nothing, as none does.
            const std::string expected = format("%*.*d", std::max(field.width, 0), field.precision, value);
            char written[64];
            const char* const end = write_decimal(written, value, field);
            EXPECT_EQ(decimal_length(value, field), expected.size()) << expected;
            EXPECT_EQ(std::string(written, static_cast<std::size_t>(end - written)), expected);
        }
    }
}

}  // namespace
