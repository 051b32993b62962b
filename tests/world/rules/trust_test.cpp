/*
 * Checks how much authority a character acts with, following a switched body back to its player,
 * and how grants and field lengths are judged.
 */
#include "world/rules/trust.h"

#include "rules_fixture.h"
#include "world/records/descriptor.h"

namespace {

using Trust = RulesTest;

TEST_F(Trust, LevelsTrustAndTheSwitchedImmortal) {
    Room& hall = room();
    Char& newbie = player("Newbie", hall, 0);
    EXPECT_EQ(get_trust(newbie), 1);
    Char& dragon = mobile("dragon", hall, 260);
    // A mobile's level counts only up to 249; an explicit trust replaces it, even a lower one.
    EXPECT_EQ(get_trust(dragon), 249);
    dragon.trust = 5;
    EXPECT_EQ(get_trust(dragon), 5);

    Char& god = player("God", hall, 300);
    Char& body = mobile("rat", hall, 1);
    Descriptor d;
    d.character = &body;
    d.original = &god;
    body.desc = &d;
    EXPECT_EQ(get_trust(body), 300);
    EXPECT_EQ(get_original_char(body), &god);
    EXPECT_EQ(get_original_char(god), &god);
    // Cuts the link before the local d goes out of scope.
    body.desc = nullptr;
    EXPECT_EQ(get_original_char(body), nullptr);
}

TEST_F(Trust, GrantsAreTextContainment) {
    Room& hall = room();
    Char& judge = player("Judge", hall, 300);
    judge.pcdata->immskill = "banish freeze";
    EXPECT_TRUE(authorized(&judge, "ban"));
    EXPECT_TRUE(authorized(&judge, "FREEZE"));
    EXPECT_FALSE(authorized(&judge, "purge"));
    Char& guard = mobile("guard", hall);
    EXPECT_FALSE(authorized(&guard, "ban"));
    EXPECT_FALSE(authorized(nullptr, "ban"));

    EXPECT_FALSE(check_field_length(judge, std::string(60, 'x')));
    // True means too long: 60 characters still fit.
    EXPECT_TRUE(check_field_length(judge, std::string(61, 'x')));
}

}  // namespace
