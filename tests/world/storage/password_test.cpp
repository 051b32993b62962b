/*
 * Checks that a password hash takes eight characters of the password and two of the salt, that
 * unusual salts are made usable, and that fixed passwords give known results. Hashes made here go
 * back into password_matches, so the two functions must agree that the salt stands first.
 */
#include "world/storage/password.h"

#include <gtest/gtest.h>

namespace {

TEST(PasswordHash, OnlyTheFirstEightCharactersCountAndTheSaltLeads) {
    const std::string hash = password_hash("lanterns", "Tamsin");
    ASSERT_EQ(hash.size(), 13u);
    EXPECT_EQ(hash.substr(0, 2), "Ta");
    EXPECT_EQ(password_hash("lanternsAndMore", "Ta"), hash);
    EXPECT_NE(password_hash("lanterns", "Ro"), hash);
    EXPECT_TRUE(password_matches("lanterns", hash));
    EXPECT_FALSE(password_matches("lantern", hash));
}

TEST(PasswordHash, NamesWithApostrophesAndShortHashesAreHandled) {
    const std::string hash = password_hash("shamrock", "O'Neil");
    ASSERT_EQ(hash.size(), 13u);
    // The apostrophe gives way to a dot. Below, "-" becomes a dot and is padded with another, so
    // it hashes like "..".
    EXPECT_EQ(hash.substr(0, 2), "O.");
    EXPECT_TRUE(password_matches("shamrock", hash));
    EXPECT_EQ(password_hash("x", "-"), password_hash("x", ".."));
    // An empty stored hash matches nothing, not even an empty password.
    EXPECT_FALSE(password_matches("", ""));
    EXPECT_FALSE(password_matches("shamrock", hash.substr(0, 12)));
}

// Files written elsewhere hold hashes of the standard algorithm; these are its results.
TEST(PasswordHash, HashesAreThoseOfTheStandardAlgorithm) {
    const struct {
        const char* password;
        const char* salt;
        const char* hash;
    } cases[] = {
        {"test", "aa", "aaqPiZY5xR5l."},        {"lanterns", "Ta", "TaP6DBm.43Pr2"},
        {"marigold", "Do", "DoOdsn67u9bLI"},    {"", "..", "..X8NBuQ4l6uQ"},
        {"abcdefghXYZ", "zz", "zzcHgwjUppv8U"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(password_hash(c.password, c.salt), c.hash) << c.password;
        EXPECT_TRUE(password_matches(c.password, c.hash)) << c.password;
    }
}

}  // namespace
