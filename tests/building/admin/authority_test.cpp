/*
 * Sends typed lines to the administrator commands and checks both the replies and the records
 * those lines change. The fixture's helpers write level, trust and the grant text straight into a
 * character, so a test can set up a rank without any command having to give it. A typed line goes
 * in through a player's connection, and the right to use it is judged on the player behind that
 * connection, even while another body is being played. Within a test the lines run in order on the
 * same players, so many expectations rest on the state an earlier line left behind.
 */
#include <algorithm>
#include <string>

#include "base/text.h"

#include "commands/command_test.h"
#include "world/tables/command_table.h"
#include "world/records/descriptor.h"
#include "world/rules/trust.h"
#include "world/tables/classes.h"

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

namespace {

class Authority : public CommandTest {
  protected:
    // Level and trust get the same value, so a test that needs them to differ must change one
    // afterwards. The grants are plain text, command names with blanks between them, and nothing
    // here checks that the names exist.
    Player& immortal(std::string_view name, int trust, std::string_view grants) {
        Player& p = player(name, hall);
        p.ch.level = p.ch.trust = trust;
        p.ch.pcdata->immskill = grants;
        return p;
    }
    // The immortal's connection now plays the body.
    void switch_into(Player& god, Char& body) {
        // The links must change together. The descriptor points to the body but remembers the
        // player as its original, the body points back to the descriptor, and the player's own
        // desc is cleared so that just one of the two characters claims the connection. The player
        // stays reachable through original, which is how grants are still found.
        god.ch.pcdata->switched = true;
        god.descriptor().character = &body;
        god.descriptor().original = &god.ch;
        body.desc = &god.descriptor();
        god.ch.desc = nullptr;
    }
    // The reply to a line without the blank line of the prompt after it.
    static std::string says(Player& who, std::string_view line) {
        // Cuts two characters only where the text ends in two line ends: "Ok.\n\r\n\r" becomes
        // "Ok.\n\r". A reply with another ending comes back whole, so exact comparisons show the
        // difference.
        std::string reply = who.types(line);
        if (reply.ends_with("\n\r\n\r")) reply.resize(reply.size() - 2);
        return reply;
    }
    // The highest level of the rows of a word.
    static int level_of(std::string_view word) {
        // A word can stand in several rows, so the maximum is kept. A word with no row gives -1,
        // which fails a lower bound instead of passing unnoticed.
        int level = -1;
        for (const Command& row : cmd_table)
            if (row.name == word) level = std::max(level, row.level);
        return level;
    }

    // GoogleTest builds a new fixture for each test, so the room is placed again before every test
    // body.
    Room& hall = place(3001, "The hall");
};

TEST_F(Authority, GrantsAreTextContainmentJudgedOnTheOwnPlayer) {
    Player& ida = immortal("Ida", 1000, "mstat wizhelp");
    // Ida was never given "at", yet it is listed, because the letters "at" occur inside "mstat".
    // Goto occurs nowhere in her text and is refused below.
    EXPECT_EQ(says(ida, "wizhelp"), "wizhelp    mstat      at         \n\r");
    EXPECT_THAT(ida.types("goto 3001"), HasSubstr("Sorry, you are not authorized to use goto.\n\r"));

    // Switched into a rat, Ida keeps her own list, and her refusals reach her.
    Char& rat = mobile(150, hall, "rat");
    switch_into(ida, rat);
    EXPECT_THAT(ida.types("wizhelp"), HasSubstr("mstat"));
    EXPECT_THAT(ida.types("wizinvis"), Not(HasSubstr("vanish")));
    EXPECT_THAT(ida.types("users"), HasSubstr("Sorry, you are not authorized to use users.\n\r"));

    // A lesser player's body lends none of its grants.
    Player& bob = immortal("Bob", 300, "users");
    // Takes the switch back by hand, link by link, before the next body is entered. If rat.desc
    // kept its value, two bodies would claim the same descriptor.
    ida.descriptor().character = &ida.ch;
    ida.descriptor().original = nullptr;
    ida.ch.desc = &ida.descriptor();
    rat.desc = nullptr;
    // Bob's own connection has to go before Ida's can take its place in his body. The pulse lets
    // the server deal with the hang-up.
    bob.hang_up();
    pulse();
    switch_into(ida, bob.ch);
    EXPECT_EQ(get_original_char(bob.ch), &ida.ch);
    // Bob's text holds "users" and Ida's does not, so a true result here would mean that the
    // body's grants had been read.
    EXPECT_FALSE(authorized(get_original_char(bob.ch), "users"));
}

TEST_F(Authority, ImtlsetGrantsWithinBothTrustsAndNeverTheGuardRows) {
    Player& ida = immortal("Ida", 1000, "imtlset");
    Player& una = immortal("Una", 900, "");
    // Ida has trust 1000 and Una 900, so the lower of the two, 900, is the upper limit for what
    // "all" may hand out.
    const std::string listing = ida.types("imtlset una + all");
    EXPECT_THAT(listing, StartsWith("Immortal skills set for Una:\n\r"));
    const std::string granted(una.ch.pcdata->immskill.view());
    // The blank after each name makes sure that the full word was granted, not just a longer name
    // beginning with it.
    EXPECT_THAT(granted, AllOf(HasSubstr("reboot "), HasSubstr("shutdown "), HasSubstr("advance ")));
    for (Args words{granted}; !words.empty();) {
        const std::string word = words.word();
        // This bound also catches a granted word that has no row at all, since its level comes
        // back as -1.
        EXPECT_GE(level_of(word), 250) << word;
        EXPECT_LE(level_of(word), 900) << word;
        // Whole words are compared, because a search through the text would find "reboo" inside
        // "reboot" and fail for the wrong reason.
        for (const char* never : {"reboo", "shutdow", "copyove", "sla", "punload", ":", "]", "?", "<"})
            EXPECT_NE(word, never);
    }
    EXPECT_EQ(granted.find("imtlset"), std::string::npos);

    EXPECT_THAT(ida.types("imtlset ida"), HasSubstr("Immortal skills set for Ida:"));
    // Zoe equals Ida in trust. Without the grant she is refused the command itself; once she has
    // it, the same target is refused because of rank. The two checks are separate, and the grant
    // comes first.
    Player& zoe = immortal("Zoe", 1000, "");
    EXPECT_THAT(zoe.types("imtlset ida"), HasSubstr("Sorry, you are not authorized to use imtlset.\n\r"));
    zoe.ch.pcdata->immskill = "imtlset";
    // Ida could look at her own list above, but a peer may not change it.
    EXPECT_THAT(zoe.types("imtlset ida + goto"),
                HasSubstr("You may not imtlset your peer nor your superior.\n\r"));
}

TEST_F(Authority, ImtlsetAddsAndRemovesSingleWords) {
    Player& ida = immortal("Ida", 1000, "imtlset");
    Player& una = immortal("Una", 900, "recho");  // as written by hand, without the last blank
    // The steps build on each other, and the last column is the whole list after each one. The
    // first step shows two things: a blank is put in after the hand-written "recho", and "echo"
    // counts as new although "recho" contains it, so adding compares whole words. Removing ignores
    // case, and "- ECHO" leaves "recho" alone. A refused step leaves the list as it was.
    struct {
        const char* line;
        const char* reply;
        const char* list;
    } steps[] = {
        {"imtlset una + echo", "echo        recho", "recho echo "},
        {"imtlset una + echo", "That skill has already been set.\n\r", "recho echo "},
        {"imtlset una + reboo", "That is not an immskill.\n\r", "recho echo "},
        {"imtlset una + nosuchword", "That is not an immskill.\n\r", "recho echo "},
        {"imtlset una - goto", "That Immskill is not set.\n\r", "recho echo "},
        {"imtlset una - ECHO", "recho", "recho "},
        {"imtlset una - all", "All Immskills have been deleted.\n\r", ""},
        {"imtlset nobody", "They aren't here.\n\r", ""},
    };
    for (const auto& step : steps) {
        EXPECT_THAT(ida.types(step.line), HasSubstr(step.reply)) << step.line;
        // Compared exactly, so the blank that ends a stored list is part of the expectation.
        EXPECT_EQ(una.ch.pcdata->immskill.view(), step.list) << step.line;
    }
    // An empty list shows no row, not even the punctuation rows.
    EXPECT_EQ(says(ida, "imtlset una"), "Immortal skills set for Una:\n\r");
    EXPECT_THAT(ida.types("imtlset"), HasSubstr("or:     imtlset <victim>\n\r"));
}

TEST_F(Authority, TrustAndAdvanceNeedALesserVictim) {
    Player& low = immortal("Lorn", 850, "trust");
    Player& vic = immortal("Vic", 900, "advance");
    Player& ida = immortal("Ida", 1000, "trust advance");
    Player& bob = player("Bob", hall);
    // The upper limit depends on the caller. Lorn at 850 is stopped at 401 and may give 400, while
    // Ida at 1000 gives 1000 further down.
    EXPECT_THAT(low.types("trust bob 401"), HasSubstr("Trust within range 1 to 400.\n\r"));
    (void)low.types("trust bob 400");
    EXPECT_EQ(bob.ch.trust, 400);
    // Both callers rank below Ida, 850 and 900 against 1000. Her trust is read afterwards to show
    // that a failed command changed nothing.
    EXPECT_THAT(low.types("trust ida 1"), HasSubstr("You failed.\n\r"));
    EXPECT_THAT(vic.types("advance ida 1"), HasSubstr("You failed.\n\r"));
    EXPECT_EQ(ida.ch.trust, 1000);
    EXPECT_THAT(ida.types("trust bob x"), HasSubstr("Syntax: trust <char> <level>.\n\r"));
    EXPECT_THAT(ida.types("trust zed 5"), HasSubstr("That player is not here.\n\r"));
    // Bob still stands at 400 here and so is a lesser victim. Once this line has run he is Ida's
    // equal, so further trust lines aimed at him would need another caller.
    EXPECT_THAT(ida.types("trust bob 1000"), Not(HasSubstr("range")));
    EXPECT_EQ(bob.ch.trust, 1000);
}

TEST_F(Authority, AdvanceToTheSameLevelResetsAndRaisesAgain) {
    Player& ida = immortal("Ida", 1000, "advance");
    Player& bob = player("Bob", hall);
    bob.ch.level = 5;
    bob.ch.trust = 300;
    bob.ch.pcdata->skill[10] = 75;
    // A target equal to the present level takes the lowering path: Bob is reset and then raised
    // back to 5. His level looks untouched, but the skill goes from 75 to 0 and the trust from 300
    // to 0.
    EXPECT_THAT(ida.types("advance bob 5"), HasSubstr("Lowering a player's level!\n\r"));
    EXPECT_EQ(bob.ch.level, 5);
    EXPECT_EQ(bob.ch.pcdata->skill[10], 0);
    EXPECT_EQ(bob.ch.trust, 0);
    EXPECT_THAT(bob.received(), AllOf(HasSubstr("NNNNOOOO"), HasSubstr("You raise some levels!!! "),
                                      HasSubstr(" spirit, "), HasSubstr(" water.\n\r")));
    EXPECT_THAT(ida.types("advance bob 9"), HasSubstr("Raising a player's level!\n\r"));
    EXPECT_EQ(bob.ch.level, 9);

    // These run while Bob has no sublevel, which is why "level 5" gets the usage text. 251 is the
    // first value past the top of the range.
    struct {
        const char* line;
        const char* reply;
    } refusals[] = {
        {"advance bob", "Syntax: advance <char> <level>\n\r"},
        {"advance bob 251", "Advance within range 1 to 250.\n\r"},
        {"advance bob level 5", "Usage: advance <character> [sublevel|level] <level>\n\r"},
        {"advance zed 5", "That player is not here.\n\r"},
    };
    for (const auto& r : refusals) EXPECT_THAT(ida.types(r.line), HasSubstr(r.reply)) << r.line;

    // With a sublevel set, a bare number is ambiguous and the caller has to name which one is
    // meant. Level 12 is refused although it is above 9, and sublevel 3 is refused because it
    // equals the present one. Sublevel 6 is accepted and leaves the level at 9.
    bob.ch.sublevel = 3;
    EXPECT_THAT(ida.types("advance bob 12"), HasSubstr("please specify level or sublevel"));
    EXPECT_THAT(ida.types("advance bob level 12"), HasSubstr("you may only demote them"));
    EXPECT_THAT(ida.types("advance bob sublevel 3"), HasSubstr("you may only demote them"));
    EXPECT_THAT(ida.types("advance bob sublevel 6"), HasSubstr("Raising a player's level!\n\r"));
    EXPECT_EQ(bob.ch.sublevel, 6);
    EXPECT_EQ(bob.ch.level, 9);
}

TEST_F(Authority, AvatarKeepsTheTrustItHad) {
    Player& ida = immortal("Ida", 900, "avatar");
    // With the trust field at zero, only the level of 900 can supply her rank. The command must
    // therefore keep that rank before it lowers the level, or she would end up with the trust of a
    // level 50 player.
    ida.ch.trust = 0;
    EXPECT_THAT(ida.types("avatar 50"), HasSubstr("You are now level 50!\n\r"));
    EXPECT_EQ(ida.ch.level, 50);
    EXPECT_EQ(get_trust(ida.ch), 900);
    // Numbers out of range are clamped, not refused: 2000 becomes her trust of 900 and -3 becomes
    // 1. No argument at all also gives 900, while a word that is not a number gets the usage text.
    EXPECT_EQ(says(ida, "avatar 2000"),
              "You are now level 900!\n\r (Note: the range is 1 to your trust level)\n\r");
    EXPECT_THAT(ida.types("avatar -3"), HasSubstr("You are now level 1!\n\r"));
    EXPECT_THAT(ida.types("avatar"), HasSubstr("You are now level 900!\n\r"));
    EXPECT_THAT(ida.types("avatar high"), HasSubstr("Usage: avatar <level> [special]\n\r"));

    (void)ida.types("avatar 3 special");
    EXPECT_EQ(ida.ch.level, 3);
    // "special" also refits the body to the new level, with hit points filled up to a maximum
    // above 20.
    EXPECT_EQ(ida.ch.hp, ida.ch.maxhp);
    EXPECT_GT(ida.ch.maxhp, 20);
}

TEST_F(Authority, BuilderMakesABuilderAndAnAreaOnAFreeRange) {
    Player& ida = immortal("Ida", 1000, "builder");
    Player& bob = player("Bob", hall);
    EXPECT_THAT(ida.types("builder bob newarea 500 600"), HasSubstr("You can't create an area.\n\r"));
    // The first attempt failed for want of security. From here on a refusal comes from the range
    // itself.
    ida.ch.pcdata->security = 5;
    // Covers a lower end that is no number, reversed ends, zero, and 65536, one more than 16 bits
    // hold. For "50 250" both ends lie outside 100..199, so a check of the ends alone would miss
    // the overlap; "150 300" begins inside the area.
    struct {
        const char* range;
        const char* reply;
    } refusals[] = {
        {"x 600", "<lvnum> and <uvnum> must be numbers.\n\r"},
        {"600 500", "Invalid number range.\n\r"},
        {"0 10", "Invalid number range.\n\r"},
        {"500 65536", "Invalid number range.\n\r"},
        {"50 250", "Range includes another area.\n\r"},  // swallows the area 100..199 whole
        {"150 300", "Range includes another area.\n\r"},
    };
    for (const auto& r : refusals)
        EXPECT_THAT(ida.types(std::string("builder bob newarea ") + r.range), HasSubstr(r.reply)) << r.range;
    // Refused attempts must not leave Bob half promoted.
    EXPECT_EQ(bob.ch.trust, 0);

    EXPECT_THAT(ida.types("builder bob newarea 500 600"), HasSubstr("Area Created.\n\rOk.\n\r"));
    // A new area goes to the end of the list, so back() is the one just made.
    const Area& made = *area_list.back();
    EXPECT_EQ(made.lvnum, 500);
    EXPECT_EQ(made.uvnum, 600);
    // The area takes the security of its maker, 5, whereas Bob himself receives 1 below.
    EXPECT_EQ(made.security, 5);
    EXPECT_EQ(made.builders.view(), "Bob");
    EXPECT_EQ(bob.ch.trust, 400);
    EXPECT_EQ(bob.ch.class_index, class_builder);
    EXPECT_EQ(bob.ch.pcdata->security, 1);
    EXPECT_THAT(bob.ch.pcdata->immskill.view(),
                AllOf(StartsWith("aedit redit"), HasSubstr("immtalk flaglookup")));
    // The first success gave Bob trust 400, which now bars him from being made a builder again.
    EXPECT_THAT(ida.types("builder bob"), HasSubstr("They are too high level for you to make builder.\n\r"));
}

TEST_F(Authority, WiznetSwitchesKindsOfTheOwnPlayer) {
    Player& ida = immortal("Ida", 800, "wiznet");
    const std::string listing = ida.types("wiznet");
    // At trust 800 the logs and debug kinds are left out of the listing, though "+ALL" below still
    // sets the debug bit.
    EXPECT_THAT(listing, AllOf(StartsWith("[ Keyword  ] Option\n\r[-wiznet   ] Wiznet is off.\n\r"),
                               HasSubstr("[-create   ]"), Not(HasSubstr("logs")), Not(HasSubstr("debug"))));
    EXPECT_EQ(says(ida, "wiznet +ALL"), "ALL is now ON.\n\r");
    // For these kinds a set bit in deaf means that the kind is on. "+ALL" sets the debug bit but
    // leaves ticks out, and "-clan" clears its bit again.
    EXPECT_TRUE(ida.ch.deaf.has(CHAN_DEBUG));
    EXPECT_FALSE(ida.ch.deaf.has(CHAN_TICKS));
    EXPECT_EQ(says(ida, "wiznet -clan"), "Clan is now OFF.\n\r");
    EXPECT_FALSE(ida.ch.deaf.has(CHAN_WIZCLAN));
    EXPECT_THAT(ida.types("wiznet"), HasSubstr("[+WIZNET   ] Wiznet is on.\n\r"));
    // A signed word that matches no option and a word without a sign get different replies.
    EXPECT_EQ(says(ida, "wiznet +tick"), "Wiznet: config which option?\n\r");
    EXPECT_EQ(says(ida, "wiznet ticks"), "Wiznet: config -option or +option?\n\r");
}

TEST_F(Authority, PresenceCommands) {
    Player& ida = immortal("Ida", 1000, "bamfin bamfout holylight wizinvis immname wizify");
    Player& bob = player("Bob", hall);
    // With nothing set, a default text is shown. In both cases the player's name is put in front,
    // so "bursts in!" reads "Ida bursts in!".
    EXPECT_EQ(says(ida, "bamfin"), "Your bamfin is now set as:\n\r   Ida appears in a swirling mist.\n\r");
    EXPECT_EQ(says(ida, "bamfin bursts in!"), "Your bamfin is now set as:\n\r   Ida bursts in!\n\r");
    // 61 characters is one past the limit.
    EXPECT_THAT(ida.types("bamfout " + std::string(61, 'x')), HasSubstr("No more than 60 characters"));
    (void)ida.types("bamfin none");
    EXPECT_TRUE(ida.ch.pcdata->bamfin.view().empty());

    EXPECT_EQ(says(ida, "holylight"), "Holy light mode on.\n\r");
    EXPECT_THAT(ida.types("wizinvis"), HasSubstr("You slowly vanish into thin air.\n\r"));
    EXPECT_THAT(bob.received(), HasSubstr("slowly fades into thin air."));
    EXPECT_TRUE(ida.ch.act.has(PLR_WIZINVIS));

    EXPECT_THAT(ida.types("immname bob &RBob the Brave"), HasSubstr("That might be a little too long.\n\r"));
    EXPECT_THAT(ida.types("immname bob &RBob"), HasSubstr("Bob's immname is set to:\n\r   Bob.\n\r"));
    EXPECT_EQ(says(ida, "immname bob clear"), "Immname cleared.\n\r");
    // Raising Bob to Ida's own trust turns a command that worked a moment ago into a refusal.
    bob.ch.trust = 1000;
    EXPECT_EQ(says(ida, "immname bob Hero"), "That person can't get an immname.\n\r");

    (void)ida.types("wizify bob");
    EXPECT_TRUE(bob.ch.act.has(PLR_WIZBIT));
    EXPECT_THAT(bob.received(), HasSubstr("has wizified you!"));
}

TEST_F(Authority, GrantCountsInHundredthsWithoutOverflow) {
    Player& ida = immortal("Ida", 1000, "grant");
    Player& bob = player("Bob", hall);
    bob.ch.tnl = 100000;
    EXPECT_EQ(says(ida, "grant bob 3"), "Ok.\n\r");
    EXPECT_THAT(bob.received(), HasSubstr("Ida has granted you 3 experience!\n\r"));
    // Experience is kept in hundredths, so granting 3 takes 300 off what Bob still needs.
    EXPECT_EQ(bob.ch.tnl, 100000 - 300);
    (void)ida.types("grant bob 99999999999");
    // The number typed is beyond 32 bits even before it is multiplied by 100. Wrapped round, it
    // could become negative or small; gaining a level shows that it stayed a large positive
    // amount.
    EXPECT_GE(bob.ch.level, 2);
    EXPECT_THAT(ida.types("grant bob lots"), HasSubstr("Usage: grant <character> <experience>\n\r"));
    EXPECT_THAT(ida.types("grant zed 5"), HasSubstr("You can't find that person.\n\r"));
}

}  // namespace
