/*
 * Checks the pattern matcher step by step: a pattern is compiled, run against a subject, and its
 * groups are then read or put into a replacement. Match positions stay with the compiled pattern
 * as offsets, so the subject has to be handed in again to read them. A step that fails says so in
 * its result and leaves a message for take_regexp_error.
 */
#include "base/regex.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The text of part n of the last match, "-" when it took no part.
std::string part(const Regexp& prog, std::string_view subject, int n) {
    auto span = regexp_group(prog, n);
    return span ? std::string(subject.substr(span->first, span->second - span->first)) : "-";
}

struct Case {
    const char* pattern;
    // With 1 a group is written \( \), and a bare ( or + stands for itself; with 0 a bare ( opens
    // a group.
    int flag;
    const char* subject;
    bool matches;
    const char* whole;
    const char* group1;
};

TEST(Regexp, MatchesLeftmostWithGroups) {
    const Case cases[] = {
        {"\\(ab*\\)c", 1, "xabbc", true, "abbc", "abb"},
        {"(ab)", 1, "ab", false, "", ""},
        {"(ab)", 1, "x(ab)", true, "(ab)", ""},
        {"(ab)*c", 0, "ababc", true, "ababc", "ab"},
        {"a+", 1, "aa", false, "", ""},
        {"a+", 1, "a+", true, "a+", ""},
        {"\\<the\\>", 1, "the cat", true, "the", ""},
        {"\\<the\\>", 1, "a the", true, "the", ""},
        {"\\<the\\>", 1, "other", false, "", ""},
        {"\\<the\\>", 1, "them", false, "", ""},
        {"^abc", 1, "xabc", false, "", ""},
        {"abc$", 1, "xabc", true, "abc", ""},
        {"abc$", 1, "abcx", false, "", ""},
        {"[^a-c]", 1, "", false, "", ""},
        {"[]x]*", 1, "]x]y", true, "]x]", ""},
        {"cat|dog", 1, "hotdog", true, "dog", ""},
    };
    for (const Case& c : cases) {
        auto prog = regexp_compile(c.pattern, c.flag);
        ASSERT_TRUE(prog) << c.pattern;
        EXPECT_EQ(regexp_exec(*prog, c.subject), c.matches) << c.pattern << " " << c.subject;
        if (!c.matches) continue;
        EXPECT_EQ(part(*prog, c.subject, 0), c.whole) << c.pattern;
        // An empty group1 means that the group is not checked, not that it must be empty.
        if (*c.group1) {
            EXPECT_EQ(part(*prog, c.subject, 1), c.group1) << c.pattern;
        }
    }
    auto any = regexp_compile(".*", 1);
    ASSERT_TRUE(regexp_exec(*any, ""));
    EXPECT_EQ(part(*any, "", 0), "");
}

TEST(Regexp, RefusesBadPatterns) {
    const std::pair<const char*, const char*> cases[] = {
        {"x\\{2\\}", "sorry, unimplemented operator"},
        {"a**", "nested *"},
        {"*a", "* follows nothing"},
        {"[z-a]", "invalid [] range"},
        {"[ab", "unmatched []"},
        {"a]", "internal disaster"},
        {"\\(ab", "unmatched ()"},
        {"ab\\)", "unmatched ()"},
        {"\\(\\)*", "* operand could be empty"},
        {"\\(a\\)\\(a\\)\\(a\\)\\(a\\)\\(a\\)\\(a\\)\\(a\\)\\(a\\)\\(a\\)\\(a\\)", "too many ()"},
    };
    for (const auto& [pattern, error] : cases) {
        EXPECT_FALSE(regexp_compile(pattern, 1)) << pattern;
        EXPECT_EQ(take_regexp_error(), error) << pattern;
    }
}

TEST(Regexp, GivesUpOnPatternsThatWouldTakeForever) {
    auto prog = regexp_compile("\\(a*\\)*\\(a*\\)*\\(a*\\)*b", 1);
    if (!prog) {
        // Starred groups that may be empty are refused outright: also bounded.
        EXPECT_EQ(take_regexp_error(), "* operand could be empty");
    }
    // The subject has no b, so every way of sharing sixty letters among twelve stars fails, and
    // only a budget ends the search in reasonable time.
    auto slow = regexp_compile("a*a*a*a*a*a*a*a*a*a*a*a*b", 1);
    ASSERT_TRUE(slow);
    EXPECT_FALSE(regexp_exec(*slow, std::string(60, 'a')));
    EXPECT_EQ(take_regexp_error(), "pattern too complex");
    // The budget is the pattern's for its whole life.
    EXPECT_FALSE(regexp_exec(*slow, "b"));
}

TEST(Regexp, SubstitutesMatchedParts) {
    auto prog = regexp_compile("\\(b\\)", 1);
    ASSERT_TRUE(regexp_exec(*prog, "abc"));
    // The & gives the whole match, \1 the group and \& a plain ampersand: x, b, y, b, &. The a and
    // c around the match are not part of the result.
    EXPECT_EQ(regsub(*prog, "abc", "x&y\\1\\&", 100).value_or("-"), "xbyb&");
    // The result would be the four bytes xbyb, so a limit equal to the length already refuses it.
    EXPECT_FALSE(regsub(*prog, "abc", "x&y\\1", 4));
    EXPECT_EQ(take_regexp_error(), "line too long");
    // A subject cut short after the match no longer holds the group.
    EXPECT_FALSE(regsub(*prog, "a", "\\1", 100));
    // The group was found at offsets 1 to 2 of "abc", past the end of the one-byte subject given
    // here.
    EXPECT_EQ(take_regexp_error(), "damaged match string");
}

}  // namespace
