/*
 * Calls translate_speech() and drunk_speech() directly, without a channel in between, and then the
 * speak command. Both functions rewrite the text in place. translate_speech() also returns the
 * name of the language to be mentioned, or nothing when the speaker uses the common tongue.
 */
#include "commands/talk/languages.h"

#include "base/random.h"
#include "support/game_test.h"
#include "world/records/char.h"
#include "world/tables/skills.h"

namespace {

using testing::HasSubstr;

class Languages : public GameTest {};

TEST_F(Languages, DialectsRewriteByTheFirstMatchingRow) {
    Player& ada = player("Ada", room(3001));
    Player& bo = player("Bo", room(3001));
    struct Case {
        int language;
        std::string text;
        std::string heard;
    };
    // The rows show where matching takes place: "the" at the start turns into "da", but the last
    // "the", after a space, stays. A rewrite may change the length, as "Hello" to "oy" does.
    const Case cases[] = {
        {LANG_BAD, "the thing is the", "da fing is the"},  // " the" never applies
        {LANG_BAD, "Hello, my friend", "oy, me friend"},
        {LANG_BAD, "your", "yar"},
        {LANG_ARCHAIC, "are you cool", "art thou fantastic"},
    };
    for (const Case& c : cases) {
        ada.ch.pcdata->language = c.language;
        std::string text = c.text;
        EXPECT_TRUE(translate_speech(ada.ch, bo.ch, text).has_value());
        EXPECT_EQ(text, c.heard);
    }
}

TEST_F(Languages, ForeignLettersAreScrambledUnlessKnown) {
    Player& ada = player("Ada", room(3001));
    Player& bo = player("Bo", room(3001));
    ada.ch.pcdata->language = LANG_DWARVEN;
    std::string text = "ab &Yc Z";
    EXPECT_EQ(translate_speech(ada.ch, bo.ch, text).value_or(""), "Dwarven");
    // Each letter is replaced by the one at its place in the key: a is the 1st and gives d, b
    // gives w, c gives a, and Z, the last, gives B with its capital kept. The Y belongs to the
    // colour code &Y and is left alone.
    EXPECT_EQ(text, "dw &Ya B");  // the key is "dwarvenzyxu...cb"
    // A listener of this level understands without the skill, yet the language is still named.
    bo.ch.level = 250;
    text = "ab";
    EXPECT_EQ(translate_speech(ada.ch, bo.ch, text).value_or(""), "Dwarven");
    EXPECT_EQ(text, "ab");
    ada.ch.pcdata->language = LANG_COMMON;
    EXPECT_FALSE(translate_speech(ada.ch, bo.ch, text).has_value());
}

TEST_F(Languages, DrunkSpeechBySlurringLevel) {
    Player& ada = player("Ada", room(3001));
    const std::string sober = "ssss zzzz aaaa &&";
    std::string text = sober + " 1234567";
    ada.ch.pcdata->drunk = 8;  // level 2: no letter changes, yet digits do
    drunk_speech(text, ada.ch);
    EXPECT_TRUE(text.starts_with(sober));
    EXPECT_NE(text, sober + " 1234567");

    ada.ch.pcdata->drunk = 9;  // level 3: only s and z, and digits
    init_mm(1);
    bool changed = false;
    // Slurring is random, so a single try might leave the text as it was. What must hold is
    // checked on each try, and that something changes is asked once over all twenty. The fixed
    // seed makes the run repeatable.
    for (int i = 0; i < 20; ++i) {
        text = sober;
        drunk_speech(text, ada.ch);
        EXPECT_NE(text.find("aaaa"), std::string::npos);
        EXPECT_TRUE(text.ends_with(" &&"));  // a colour code stays
        changed = changed || text != sober;
    }
    EXPECT_TRUE(changed);

    ada.ch.pcdata->drunk = 1000;
    text = std::string(3000, 'q');
    drunk_speech(text, ada.ch);
    // Slurring can make a text longer, so its length has to be held to the limit.
    EXPECT_LE(text.size(), speech_limit);
}

TEST_F(Languages, SpeakChoosesAKnownLanguage) {
    Player& ada = player("Ada", room(3001));
    EXPECT_THAT(ada.types("speak"),
                HasSubstr("Your race can speak the following languages:\n\r    Common\n\r"));
    EXPECT_THAT(ada.types("speak klingon"), HasSubstr("That isn't a language."));
    EXPECT_THAT(ada.types("speak elven"), HasSubstr("You can't speak that yet."));
    // The skill is what opens the language: with it Elven joins the list and can be chosen, while
    // an unknown word was refused as no language at all.
    ada.ch.pcdata->skill[skill_lookup("elven language")] = 100;
    EXPECT_THAT(ada.types("speak"), HasSubstr("Common Elven"));
    EXPECT_THAT(ada.types("speak elven"), HasSubstr("You will now speak Elven."));
    EXPECT_EQ(ada.ch.pcdata->language, LANG_ELVEN);
}

}  // namespace
