// Score and the other displays of a character's own state.
#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "base/colour.h"
#include "base/format.h"
#include "commands/command_test.h"
#include "commands/info/score.h"
#include "world/records/clan.h"
#include "world/records/descriptor.h"
#include "world/records/religion.h"
#include "world/rules/affects.h"
#include "world/rules/stats.h"

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// Fixture for the score, condition, affects, worth and report commands. The world and its helpers
// come from CommandTest: a test makes players with walker, writes their fields directly, and
// matches the text that run brings back. ScoreSheet and ScoreConverted derive from it, so hall()
// serves their tests too.
class Score : public CommandTest {
  protected:
    // The room number is fixed, and WorthAndReport calls this twice and expects Bea to hear what
    // Ada reports. Both calls therefore have to put the players in one room.
    Room& hall() { return place(101, "The Long Hall"); }
};

// The rows about fighting depend on level alone: one player is reused and nothing but her level
// changes between sheets. Attack, damage and resistance come at 15, speed at 50.
TEST_F(Score, FightingRowsComeWithLevel) {
    Player& ada = walker("Ada", hall());
    // One level and what its sheet must hold. The flag attack stands for three labels at once,
    // since attack rating, damage bonus and magic resistance appear together; speed has a
    // threshold of its own.
    struct Case {
        int level;
        bool attack;
        bool speed;
    };
    // The levels stand in pairs at each side of a threshold: 14 and 15 for the first rows, 49 and
    // 50 for speed. A threshold moved by one level fails a case.
    for (const Case& c :
         {Case{14, false, false}, Case{15, true, false}, Case{49, true, false}, Case{50, true, true}}) {
        ada.ch.level = c.level;
        const std::string sheet = run(ada, do_score);
        // Comparing the outcome of the search with the flag checks absence as well as presence. At
        // level 14 the label must not be found, at level 15 it must.
        EXPECT_EQ(sheet.find("Attack Rating") != std::string::npos, c.attack) << c.level;
        EXPECT_EQ(sheet.find("Damage Bonus") != std::string::npos, c.attack) << c.level;
        EXPECT_EQ(sheet.find("Magic Resistance") != std::string::npos, c.attack) << c.level;
        // The space after the word belongs to the label, as in "Speed -25."; the value follows it.
        EXPECT_EQ(sheet.find("Speed ") != std::string::npos, c.speed) << c.level;
    }
}

// Adept classes fill a row in twos, so three of them need two rows: Cleric and Thief share the
// first, and Warrior stands alone on the second.
TEST_F(Score, AdeptClassesGoTwoToARow) {
    Player& ada = walker("Ada", hall());
    // Class 0 is the mage, which the heading "Original Class: Mage" below confirms.
    ada.ch.class_index = 0;
    // The slots are indexed by class: 0 Mage, 1 Cleric, 2 Thief, 3 Warrior. Slot 0 agrees with
    // class_index by holding MULTI_FIRST, and the next three are the adepts looked for below.
    ada.ch.pcdata->multiclass = {MULTI_FIRST, MULTI_ADEPT, MULTI_ADEPT, MULTI_ADEPT, MULTI_NONE};
    const std::string sheet = run(ada, do_score);
    EXPECT_THAT(sheet, HasSubstr("Original Class: Mage"));
    const std::size_t cleric = sheet.find("Adept: Cleric");
    const std::size_t thief = sheet.find("Adept: Thief");
    const std::size_t warrior = sheet.find("Adept: Warrior");
    // An ASSERT, because the position goes into iterator arithmetic below; npos added to begin()
    // would point far outside the sheet.
    ASSERT_NE(warrior, std::string::npos);
    // Rows end in "\n\r", so each row end holds one '\n' and counting that character counts rows.
    // None between Cleric and Thief means that they share a row.
    EXPECT_EQ(std::count(sheet.begin() + cleric, sheet.begin() + thief, '\n'), 0);
    // Exactly one row end: Warrior is on the very next row, with no blank or border between.
    EXPECT_EQ(std::count(sheet.begin() + thief, sheet.begin() + warrior, '\n'), 1);
}

// Checks whole sentences, full stop included, first at a level that shows the phrase alone and
// then at one that adds the number in brackets.
TEST_F(Score, AlignmentAndArmourPhrasesMeetAtTheirEdges) {
    Player& ada = walker("Ada", hall());
    // Below level 10 the sheet gives no numbers for alignment and armour, so the full stop comes
    // straight after the phrase.
    ada.ch.level = 5;
    struct Case {
        int align;
        const char* phrase;
    };
    // Values at the very edges: -900 is still satanic and -899 already demonic, 100 is the highest
    // neutral value and -100 the highest base one. The scale is thus not symmetric about zero,
    // neutral running from -99 to 100.
    for (const Case& c :
         {Case{-900, "You are satanic."}, Case{-899, "You are demonic."}, Case{901, "You are angelic."},
          Case{100, "You are neutral."}, Case{-100, "You are base."}}) {
        ada.ch.align = c.align;
        // The sentence can match in one piece because this player reads without colour. In a
        // coloured sheet an escape sequence would stand between "are " and a phrase such as
        // "satanic".
        EXPECT_THAT(run(ada, do_score), HasSubstr(c.phrase)) << c.align;
    }
    // From here on the numbers are expected: level 20 is past the point where the sheet starts to
    // show them.
    ada.ch.level = 20;
    ada.ch.align = 0;
    EXPECT_THAT(run(ada, do_score), HasSubstr("You are neutral [0]."));
    // Asked of get_ac, since the number shown is not the armour field itself: the second sheet of
    // ScoreSheet sets armour to -640 and reads [-647].
    const int ac = get_ac(ada.ch);
    EXPECT_THAT(run(ada, do_score), HasSubstr(format(" [%d].", ac)));
}

// The alignment's phrase, alone and with its value, centred beside the
// statistics at each side of every floor of its scale.
TEST_F(Score, AlignmentPhrasesAreCentredAtEveryFloor) {
    Player& ada = walker("Ada", hall());
    // A floor is the lowest alignment that still earns its phrase; below is the phrase one point
    // further down. The phrases carry their colour codes, which count for nothing in the centring
    // but must not upset it.
    struct Floor {
        int floor;
        const char* phrase;
        const char* below;
    };
    // The rows form a chain: the below of one row is the phrase of the next. A phrase inside the
    // scale is so tested at its top and at its bottom; kind, for example, at 200 from the 201 row
    // and at 101 from its own. Keep the chain whole when a floor is moved or added.
    const Floor floors[] = {{901, "&Wangelic", "&wsaintly"},   {701, "&wsaintly", "&wdevout"},
                            {501, "&wdevout", "&wgood"},       {351, "&wgood", "honorable"},
                            {201, "honorable", "kind"},        {101, "kind", "neutral"},
                            {-99, "neutral", "base"},          {-199, "base", "mean"},
                            {-349, "mean", "&revil"},          {-499, "&revil", "&rfiendish"},
                            {-699, "&rfiendish", "&rdemonic"}, {-899, "&rdemonic", "&Rsatanic"}};
    // One level at each side of 10, to take both forms of the sentence: without the value at 5,
    // with it at 20.
    for (const int level : {5, 20}) {
        ada.ch.level = level;
        for (const Floor& f : floors) {
            // Two checks for each floor: the floor itself with its own phrase, then one point less
            // with the phrase below. For the row at 701 these are 701 saintly and 700 devout.
            for (const auto& [align, phrase] :
                 {std::pair{f.floor, f.phrase}, std::pair{f.floor - 1, f.below}}) {
                ada.ch.align = align;
                // The sentence as a text of codes. At level 20 and alignment 901 it is "You are
                // &Wangelic &y[901]&g."; at level 5 it stops after the phrase.
                const std::string piece = level < 10 ? format("You are %s.", phrase)
                                                     : format("You are %s &y[%d]&g.", phrase, align);
                std::string shown;
                // The column beside the statistics is 47 characters wide between its bars. "You
                // are neutral [0]." takes 20 of them and leaves 27, which fall as 13 before and 14
                // after. The bar is added after centring so that it takes no part in the width,
                // and the last argument has to yield plain text, for the sheet it is matched
                // against is plain.
                colour_convert(shown, colour_center(piece, 47) + "&b|", false);
                // Bars on both sides pin the padding. Without them a sentence shifted by one
                // column would still be found.
                EXPECT_THAT(run(ada, do_score), HasSubstr("|" + shown)) << level << " " << align;
            }
        }
    }
}

// Experience is kept in hundredths of a point, and tnl holds what is still missing to the next
// level. The sheet shows the level's need less tnl, with two decimals, over the need in whole
// points.
TEST_F(Score, ExperienceIsShownInWholePointsAndHundredths) {
    Player& ada = walker("Ada", hall());
    // Asked for rather than written as a number, since the need varies with the character: the
    // expected sheets further down show 1000, 2221, 2776 and 6168 points.
    const int per_level = exp_per_level(ada.ch);
    // Leaves 770 hundredths earned, which must read 7.70. With a need of 100000 hundredths tnl
    // becomes 99230 and the row reads 7.70/1000.
    ada.ch.tnl = per_level - 770;
    EXPECT_THAT(run(ada, do_score), HasSubstr(format("Experience     7.70/%4d", per_level / 100)));
}

// The condition command tells of food, drink and drunkenness, then lists missing parts and damaged
// parts under separate headings. A part that is both goes with the missing ones.
TEST_F(Score, ConditionListsMissingPartsApartFromDamagedOnes) {
    Player& ada = walker("Ada", hall());
    // Three values that each call up a sentence of their own. Full and thirst count down towards
    // need: 1000 is stuffed full, while 0 thirst is totally dehydrated.
    ada.ch.pcdata->full = 1000;
    ada.ch.pcdata->thirst = 0;
    ada.ch.pcdata->drunk = 300;
    // The eyes are gone from the body and also stand in the damaged set below. They are expected
    // under the missing parts, and the damaged heading must be followed directly by the left arm.
    ada.ch.parts.clear(LIMB_EYES);
    ada.ch.damaged = {LIMB_EYES, LIMB_LEFT_ARM};
    const std::string told = run(ada, do_condition);
    EXPECT_THAT(told, AllOf(HasSubstr("You are stuffed full of food."),
                            HasSubstr("You feel totally dehydrated."), HasSubstr("You are merry as a lord."),
                            HasSubstr("You are missing the following parts:\n\r\teyes\n\r"),
                            HasSubstr("The following body parts have been damaged:\n\r\tleft-arm\n\r")));
}

// An enchantment sits on the character as an affect like another, yet the affects command passes
// over it. Its presence alone still gives the answer for a character with none.
TEST_F(Score, EnchantmentsAreNoAffects) {
    Player& ada = walker("Ada", hall());
    // Carries a type and a duration but no bits, unlike the haste further down.
    Affect enchant;
    enchant.type = skill_lookup("enchant armour");
    enchant.duration = 5;
    affect_to_char(ada.ch, enchant, nullptr);
    // Must hold although an affect was just put on her: the command cannot decide by whether her
    // list of affects is empty.
    EXPECT_THAT(run(ada, do_affects), HasSubstr("You have no magical affects."));
    Affect haste;
    haste.type = skill_lookup("haste");
    haste.duration = 5;
    haste.bits.set(AFF_HASTE);
    // The enchantment is still on her, so the two now stand together, and the haste alone must
    // turn the answer round.
    affect_to_char(ada.ch, haste, nullptr);
    // The heading and the denial exclude each other, hence the Not beside the expected text.
    EXPECT_THAT(run(ada, do_affects), AllOf(HasSubstr("You are affected by:"), Not(HasSubstr("no magical"))));
}

// Covers the bamf rows for a player with one bamf set and one not, and then for a mobile's body
// that an immortal has switched into. An unset bamf is written as "Not set." and its row stays.
TEST_F(Score, AnImmortalSeesHisBamfsAndABodyWithoutThemShowsNotSet) {
    // The local name hides the method from its own initialiser onwards, so the call needs this->
    // to reach hall().
    Room& hall = this->hall();
    Player& ida = walker("Ida", hall);
    // Trust and PLR_INFO go together wherever this file expects the bamf rows.
    ida.ch.trust = 300;
    ida.ch.act.set(PLR_INFO);
    // The other message, bamfout, is left alone, so a single sheet shows the set and the unset
    // form.
    ida.ch.pcdata->bamfin = "Ida steps out of the air.";
    EXPECT_THAT(run(ida, do_score),
                AllOf(HasSubstr("Bamfin:  Ida steps out of the air."), HasSubstr("Bamfout: Not set.")));

    // Switched into a mobile, she reads that body's sheet, which has no bamfs to show.
    Char& rat = mobile(150, hall, "rat");
    // A switch is made of four links that must agree: the descriptor points to the rat as its
    // character and to Ida as its original, the rat points to the descriptor, and Ida's own body
    // has none. With that, output for the rat reaches Ida's connection.
    ida.descriptor().character = &rat;
    ida.descriptor().original = &ida.ch;
    rat.desc = &ida.descriptor();
    ida.ch.desc = nullptr;
    // The result is dropped on purpose: the call takes away what Ida has received so far, so that
    // the check below reads the rat's sheet and not her own earlier one.
    ida.received();
    // Called directly, as run is given a Player and the rat is a bare Char. The pulse that follows
    // sends the output on before it is read.
    do_score(rat, "");
    pulse();
    EXPECT_THAT(ida.received(), AllOf(HasSubstr("Bamfin:  Not set."), HasSubstr("Bamfout: Not set.")));
    // Undoes the switch link by link, so that the descriptor and Ida's body belong together again
    // and the rat keeps no pointer to a connection that is not its own.
    ida.descriptor().character = &ida.ch;
    ida.descriptor().original = nullptr;
    ida.ch.desc = &ida.descriptor();
    rat.desc = nullptr;
}

// Worth shows the money on hand with the bank's in brackets. Report tells the room what it tells
// the player, in the third person.
TEST_F(Score, WorthAndReport) {
    Player& ada = walker("Ada", hall());
    Player& bea = walker("Bea", hall());
    // Expected as "Gold:  42(7)": 42 carried and 7 in the bank. Two different values show that the
    // places are not exchanged.
    ada.ch.gold = 42;
    ada.ch.pcdata->bank = 7;
    EXPECT_THAT(run(ada, do_worth),
                HasSubstr("Level: 10(0)  Practices: 300  Quest points:   0\tGold:  42(7)."));
    ada.ch.hp = 15;
    // Hundredths again: 1234 is reported as 12, the fraction being dropped.
    ada.ch.tnl = 1234;
    EXPECT_THAT(run(ada, do_report), HasSubstr("You report: 15/20 hp 500/100 mana 100/100 mv 12 tnl."));
    // Bea runs nothing herself; her text comes from sharing the hall with Ada. Ada is told "You
    // report", Bea reads "Ada reports" with the same figures.
    EXPECT_THAT(bea.received(), HasSubstr("Ada reports: 15/20 hp 500/100 mana 100/100 mv 12 tnl."));
}

}  // namespace

namespace {

// Whole sheets, byte for byte as a player receives them, so that the sheet's
// faster building is held to what it always wrote: a young player in colour,
// a fighter of many classes who is hungry and thirsty without it, and an
// immortal with his bamfs and a long name in the footer.
class ScoreSheet : public Score {
  protected:
    // Makes one of three characters and returns all that the player receives for score, prompt
    // included. The index is also the place of the expected text in sheets, so a case and its text
    // must be changed together.
    std::string sheet(int which) {
        Player& p = walker(which == 2 ? "Idalwenthorn" : "Ada", hall());
        // With the prompt on, the text ends in "<20hp>", which follows the last row of the sheet
        // and has no line end. The sheets of varied_sheet come without one.
        p.ch.act.set(PLR_PROMPT);
        // The %h becomes the current hit points and the letters after it stay, so 20 hit points
        // give "<20hp>".
        p.ch.pcdata->prompt = "<%hhp>";
        p.ch.pcdata->page = -1;  // the whole sheet at once
        switch (which) {
            // Level 5 lies below the levels for numbers and fighting rows, so this is the shortest
            // form: armour and alignment without brackets, and neither ratings nor resistance.
            case 0:
                p.ch.act.set(PLR_COLOUR);
                p.ch.level = 5;
                // Lies between the floors -899 and -699, which makes it demonic.
                p.ch.align = -720;
                // Seven digits of gold against two in the bank: the padding of each sentence must
                // follow the length of its number.
                p.ch.gold = 1234567;
                p.ch.pcdata->bank = 89;
                break;
            // Without colour the same rows come as bare text, so in this sheet the columns can be
            // counted directly.
            case 1:
                p.ch.act.clear(PLR_COLOUR);
                p.ch.level = 60;
                // A sublevel other than zero is added to the level as "60(  3)"; a zero one leaves
                // the brackets out, as in the sheet before.
                p.ch.sublevel = 3;
                p.ch.class_index = 0;
                p.ch.pcdata->multiclass = {MULTI_FIRST, MULTI_ADEPT, MULTI_ADEPT, MULTI_ADEPT, MULTI_NONE};
                // Both at zero give "You are thirsty." and "You are hungry.", which share one row
                // with "You are drunk."
                p.ch.pcdata->full = p.ch.pcdata->thirst = 0;
                // The drink also tells on the ratings: the expected text has Speed -25 and
                // Resilience 1000 (975). With 300 in the first of the varied sheets the figures
                // are -30 and 970.
                p.ch.pcdata->drunk = 250;
                p.ch.position = POS_RESTING;
                // Seven hours and five seconds, kept in seconds. The sheet gives whole hours, so
                // the five seconds vanish and "7 hours" remains.
                p.ch.played = 7 * 3600 + 5;
                p.ch.armour = -640;
                break;
            // Level 20 lies between the thresholds of 15 and 50: attack rating and damage bonus
            // share a row by themselves, without speed.
            case 2:
                p.ch.act.set(PLR_COLOUR);
                p.ch.act.set(PLR_INFO);
                p.ch.trust = 300;
                p.ch.level = 20;
                p.ch.pcdata->bamfin = "&YIdalwenthorn&n steps out of the air.";
                // The heading turns "&x" into its own colour, so "Wandering" appears after
                // \033[0;35m, while "&n" is kept as a reset.
                p.ch.pcdata->title = " the &xWandering&n Keeper of Long Names";
                // The footer takes the short description where the heading takes the name. These
                // 27 visible characters fill all the room between the arrows, so the brackets
                // "(--" and "--)" that frame a shorter name, 19 characters wide inside, give way
                // to it. The "&x" takes the footer's bright blue.
                p.ch.short_descr = "&xIdalwenthorn the Long-Named";
                break;
        }
        return run(p, do_score);
    }

    // More characters, each sheet in colour: the cases that take the other
    // branches of every row.
    std::string varied_sheet(int which) {
        // The this-> is needed because the reference being declared already hides the method of
        // the same name.
        Room& hall = this->hall();
        // The 17 letters of the longer name still fit the bracketed footer, with one space on
        // either side of them.
        Player& p = walker(which == 1 ? "Bartholomewandrin" : "Cyra", hall);
        p.ch.act.set(PLR_COLOUR);
        // No prompt is set up here, so these texts end with the line end that follows the sheet.
        p.ch.pcdata->page = -1;
        switch (which) {
            // The braces give the case a scope of its own. Without them the jump to a later label
            // would pass over initialised references, which C++ does not allow.
            case 0: {
                // A clan and a religion with codes, a second class and an
                // aspiration, drunk, dying and fighting, below nothing.
                Clan& clan = *new_clan();
                // The name begins with a vowel, and the row reads "You are an Owls of the Ash clan
                // Recruit.", 40 characters centred in a column of 44.
                clan.name = "Owls of the Ash";
                p.ch.pcdata->clan = &clan;
                // Shown by its title and not as a number: rank 2 reads Recruit.
                p.ch.pcdata->clanrank = 2;
                Religion& faith = *new_religion();
                faith.name = "flame";
                // The sheet shows the display text and not the name. Its colours run on into the
                // row, so a reset and the row's own green are expected before the word "religion".
                faith.display = "&YThe Bright &rFlame";
                p.ch.pcdata->religion = &faith;
                p.ch.level = 55;
                p.ch.sublevel = 7;
                p.ch.class_index = 0;
                // Each state goes to a different place: the first class and the second share a
                // row, the adept Warrior has a row to himself, and the aspiration to Thief becomes
                // a sentence below the classes.
                p.ch.pcdata->multiclass = {MULTI_FIRST, MULTI_SECOND, MULTI_ASPIRING, MULTI_ADEPT,
                                           MULTI_NONE};
                p.ch.pcdata->drunk = 300;
                // Brings the row "It is only a matter of time before you die!!", which comes
                // between the drunkenness and the position.
                p.ch.affected_by.set(AFF_DEAD);
                p.ch.position = POS_FIGHTING;
                // The minus sign has to fit into the column: "    -5" is six characters wide, just
                // as "    20" is.
                p.ch.hp = -5;
                p.ch.gold = -3;
                // Within good, which runs from 351 to 500.
                p.ch.align = 400;
                p.ch.pcdata->killed = 12;
                // Seven digits beside the two of killed make the centring of a row with two
                // coloured numbers depend on both lengths.
                p.ch.pcdata->died = 1234567;
                // A hundred hours, for a third digit in the age row.
                p.ch.played = 100 * 3600;
                break;
            }
            case 1:
                // A title with codes too long for the heading, a long name,
                // meditating, and a lone adept.
                p.ch.level = 250;
                // Class 2 is the thief, in step with the MULTI_FIRST in slot 2 on the next line.
                // The one adept is the mage in slot 0, so the second half of his row is blank.
                p.ch.class_index = 2;
                p.ch.pcdata->multiclass = {MULTI_ADEPT, MULTI_NONE, MULTI_FIRST, MULTI_NONE, MULTI_NONE};
                // The heading has 67 visible columns. Name and title run past them, so the text is
                // cut in the middle of "beyond" after its b, and race and class no longer appear.
                // Codes are not counted in the 67, and a reset follows the cut.
                p.ch.pcdata->title =
                    " &xthe &RRed-Handed&x, Warden of the Seven &GGreen&x Gates beyond the Hills";
                // Expected as "You are resting.": score sets a meditating character resting, and
                // the sheet already shows the new position.
                p.ch.position = POS_MEDITATING;
                p.ch.align = -1000;
                break;
            // Reaches the rows that differ for a mobile: Mob in place of a class, and "--" for the
            // killed and died counts.
            case 2: {
                // A mobile's sheet read by the immortal switched into it.
                p.ch.trust = 300;
                p.ch.act.set(PLR_INFO);
                Char& rat = mobile(151, hall, "rat", 60);
                // The heading shows the name "rat", the footer this description. There "&x"
                // becomes the footer's bright blue both times, while "&y" keeps its yellow.
                rat.short_descr = "&xa &yyellow&x rat";
                rat.position = POS_STUNNED;
                // The same four links as in the bamf test: character and original on the
                // descriptor, and the desc of each body. Trust and PLR_INFO were set on the player
                // and not on the rat, and the bamf rows are still expected.
                p.descriptor().character = &rat;
                p.descriptor().original = &p.ch;
                rat.desc = &p.descriptor();
                p.ch.desc = nullptr;
                // Empties what the player has received, since the text returned here is compared
                // whole and may hold nothing but the sheet.
                p.received();
                do_score(rat, "");
                pulse();
                std::string told = p.received();
                p.descriptor().character = &p.ch;
                p.descriptor().original = nullptr;
                p.ch.desc = &p.descriptor();
                rat.desc = nullptr;
                // Returns from inside the case, for the run at the end of the method would write
                // the player's own sheet and not the rat's.
                return told;
            }
            // The 16000 codes of two bytes make 32000 bytes, which with the nine of " arrives."
            // would still fit the limit of 32704 alone. The rows before them have used up the
            // difference, so the text ends right after the bar that opens the bamf row, and no
            // footer follows.
            case 3: {
                // A bamf of many codes: the buffer overflows near the end.
                p.ch.trust = 300;
                p.ch.act.set(PLR_INFO);
                std::string codes;
                for (int i = 0; i < 16000; ++i) codes += "&r";
                p.ch.pcdata->bamfin = codes + " arrives.";
                break;
            }
            // The 17000 codes make 34000 bytes, more than the whole limit, so the title cannot fit
            // whatever comes before it. The expected text stops within the heading, after the
            // slashes and the first colour.
            case 4: {
                // A title of codes alone: the buffer overflows at the heading.
                std::string codes;
                for (int i = 0; i < 17000; ++i) codes += "&g";
                p.ch.pcdata->title = codes;
                break;
            }
            // Reached with index 5. The name ends in '&' and the title begins with 'x', so "&x"
            // exists only once the two are joined; recoding name and title apart would miss it.
            default:
                // An ampersand ending the name and an x starting the title
                // make a code between them.
                p.ch.name = "Cyra&";
                // The recoding replaces "&x" by "&m" without regard to a doubled ampersand. So
                // "&&x" becomes "&&m", which prints as a literal "&m". The '&' that ends the title
                // likewise meets the "&m" the heading puts before ", a Human Mage.", and that too
                // prints as "&m".
                p.ch.pcdata->title = "x, who writes &&x and &x&&xx&";
                break;
        }
        return run(p, do_score);
    }
};

// The expected texts, in the order of the cases in sheet(). Adjacent literals join into one string
// and a comma ends each sheet, so a comma lost between two would merge them and leave the last
// entry null. Rows end in "\n\r", in that order. Padding counts visible characters and not the
// \033[...m sequences, so lining up the columns of the source says nothing about a coloured row.
constexpr const char* sheets[3] = {
    "\n\r"
    "\033[0;37m_____.---------------------------------------------------------------._____\033[0;0m\n\r"
    "\033[1;30m \\\\\\\033[0;35m                        Ada\033[0;35m, a Human Mage.                         \033[1;30m///\033[0;0m\n\r"
    " \033[1;30m_>>>\033[0;37m-----------------\033[1;30m=> \033[0;34m(----------\033[1;34m[\033[1;30mX\033[1;34m]\033[0;34m----------)\033[1;30m <=\033[0;37m-----------------\033[1;30m<<<_\033[0;0m\n\r"
    " \033[0;34m|\033[0;32m Level \033[0;36m                 5 \033[0;34m|\033[0;32m      You are 17 years old (0 hours).       \033[0;34m|\033[0;0m\n\r"
    " \033[0;34m|\033[0;32m Experience\033[0;36m  1000\033[0;32m.\033[0;36m00\033[0;32m/\033[0;36m1000 \033[0;34m|\033[0;32m          You follow no religion.           \033[0;34m|\033[0;0m\n\r"
    " \033[0;34m|\033[0;32m Hit Points \033[0;36m    20\033[0;32m/\033[0;36m    20 \033[0;34m|\033[0;32m       You aren't a member of a clan.       \033[0;34m|\033[0;0m\n\r"
    " \033[0;34m|\033[0;32m Mana \033[0;36m         500\033[0;32m/\033[0;36m   100 \033[0;34m|-------\033[1;34m[\033[1;30mX\033[1;34m]\033[0;34m----------) \033[1;30m<=\033[0;37m---------------- - - -\033[0;0m\n\r"
    " \033[0;34m|\033[0;32m Movement \033[0;36m     100\033[0;32m/\033[0;36m   100 \033[0;34m|\033[0;32m      You have \033[0;33m1234567\033[0;32m gold on hand.        \033[0;34m|\033[0;0m\n\r"
    "\033[0;37m- - - ----------------\033[1;30m=> \033[0;34m(--'\033[0;32m      Your bank account has \033[0;33m89\033[0;32m gold.        \033[0;34m|\033[0;0m\n\r"
    " \033[0;34m|\033[0;35m Strength    \033[0;36m 15 \033[0;35m(\033[0;36m15\033[0;35m)  \033[0;34m|\033[0;32m      You can practice another \033[0;33m300\033[0;32m times.      \033[0;34m|\033[0;0m\n\r"
    " \033[0;34m|\033[0;35m Intelligence\033[0;36m 15 \033[0;35m(\033[0;36m15\033[0;35m)  \033[0;34m|\033[0;32m     You flee from combat at \033[0;33m0\033[0;32m hitpoints.      \033[0;34m|\033[0;0m\n\r"
    " \033[0;34m|\033[0;35m Wisdom      \033[0;36m 15 \033[0;35m(\033[0;36m15\033[0;35m)  \033[0;34m|\033[0;32m      You have killed \033[0;33m0\033[0;32m and died \033[0;33m0\033[0;32m times.      \033[0;34m|\033[0;0m\n\r"
    " \033[0;34m|\033[0;35m Dexterity   \033[0;36m 15 \033[0;35m(\033[0;36m15\033[0;35m)  \033[0;34m|\033[0;32m                You are naked.                 \033[0;34m|\033[0;0m\n\r"
    " \033[0;34m|\033[0;35m Constitution\033[0;36m 15 \033[0;35m(\033[0;36m15\033[0;35m)  \033[0;34m|\033[0;32m               You are \033[0;31mdemonic.                \033[0;34m|\033[0;0m\n\r"
    "\033[0;37m- - - ----------------\033[1;30m=> \033[0;34m(----------\033[1;34m[\033[1;30mX\033[1;34m]\033[0;34m----------) \033[1;30m<=\033[0;37m---------------- - - -\033[0;0m\n\r"
    " \033[0;34m|\033[0;31m             You are carrying \033[0;33m0\033[0;31m/\033[0;33m54\033[0;31m items and \033[0;33m0\033[0;31m/\033[0;33m248\033[0;31m weight.             \033[0;34m|\033[0;0m\n\r"
    " \033[0;34m|\033[0;31m                           You are standing.                           \033[0;34m|\033[0;0m\n\r"
    "\033[0;37m- - - ----------------\033[1;30m=>\033[0;34m (--\033[1;34m        Ada        \033[0;34m--) \033[1;30m<=\033[0;37m---------------- - - -\033[0;0m\n\r"
    "\033[0;32m<20hp>\033[0;0m",
    "\n\r"
    "_____.---------------------------------------------------------------._____\n\r"
    " \\\\\\                        Ada, a Human Mage.                         ///\n\r"
    " _>>>-----------------=> (----------[X]----------) <=-----------------<<<_\n\r"
    " | Level            60(  3) |      You are 17 years old (7 hours).       |\n\r"
    " | Experience  6168.00/6168 |          You follow no religion.           |\n\r"
    " | Hit Points     20/    20 |       You aren't a member of a clan.       |\n\r"
    " | Mana          500/   100 |-------[X]----------) <=---------------- - - -\n\r"
    " | Movement      100/   100 |         You have 0 gold on hand.           |\n\r"
    "- - - ----------------=> (--'      Your bank account has 0 gold.         |\n\r"
    " | Strength     15 (15)  |      You can practice another 300 times.      |\n\r"
    " | Intelligence 15 (15)  |     You flee from combat at 0 hitpoints.      |\n\r"
    " | Wisdom       15 (15)  |      You have killed 0 and died 0 times.      |\n\r"
    " | Dexterity    15 (15)  |        You are indestructable [-647].         |\n\r"
    " | Constitution 15 (15)  |             You are neutral [0].              |\n\r"
    "- - - ----------------=> (----------[X]----------) <=---------------- - - -\n\r"
    " | Original Class: Mage                                                   |\n\r"
    " | Adept: Cleric                      Adept: Thief                       |\n\r"
    " | Adept: Warrior                                                        |\n\r"
    "- - - ----------------=> (----------[X]----------) <=---------------- - - -\n\r"
    " |             You are carrying 0/54 items and 0/248 weight.             |\n\r"
    " |   Attack Rating 29.        Damage Bonus 1.           Speed -25.       |\n\r"
    " |  Magic Resistance 0.    Resilience 1000 (975)    Body Temp. 37 (37)   |\n\r"
    " |       You are drunk.      You are thirsty.      You are hungry.       |\n\r"
    " |                           You are resting.                            |\n\r"
    "- - - ----------------=> (--        Ada        --) <=---------------- - - -\n\r"
    "<20hp>",
    "\n\r"
    "\033[0;37m_____.---------------------------------------------------------------._____\033[0;0m\n\r"
    "\033[1;30m \\\\\\\033[0;35m  Idalwenthorn the \033[0;35mWandering\033[0;0m Keeper of Long Names\033[0;35m, a Human Mage.   \033[1;30m///\033[0;0m\n\r"
    " \033[1;30m_>>>\033[0;37m-----------------\033[1;30m=> \033[0;34m(----------\033[1;34m[\033[1;30mX\033[1;34m]\033[0;34m----------)\033[1;30m <=\033[0;37m-----------------\033[1;30m<<<_\033[0;0m\n\r"
    " \033[0;34m|\033[0;32m Level \033[0;36m                20 \033[0;34m|\033[0;32m      You are 17 years old (0 hours).       \033[0;34m|\033[0;0m\n\r"
    " \033[0;34m|\033[0;32m Experience\033[0;36m  1000\033[0;32m.\033[0;36m00\033[0;32m/\033[0;36m1000 \033[0;34m|\033[0;32m          You follow no religion.           \033[0;34m|\033[0;0m\n\r"
    " \033[0;34m|\033[0;32m Hit Points \033[0;36m    20\033[0;32m/\033[0;36m    20 \033[0;34m|\033[0;32m       You aren't a member of a clan.       \033[0;34m|\033[0;0m\n\r"
    " \033[0;34m|\033[0;32m Mana \033[0;36m         500\033[0;32m/\033[0;36m   100 \033[0;34m|-------\033[1;34m[\033[1;30mX\033[1;34m]\033[0;34m----------) \033[1;30m<=\033[0;37m---------------- - - -\033[0;0m\n\r"
    " \033[0;34m|\033[0;32m Movement \033[0;36m     100\033[0;32m/\033[0;36m   100 \033[0;34m|\033[0;32m         You have \033[0;33m0\033[0;32m gold on hand.           \033[0;34m|\033[0;0m\n\r"
    "\033[0;37m- - - ----------------\033[1;30m=> \033[0;34m(--'\033[0;32m      Your bank account has \033[0;33m0\033[0;32m gold.         \033[0;34m|\033[0;0m\n\r"
    " \033[0;34m|\033[0;35m Strength    \033[0;36m 15 \033[0;35m(\033[0;36m15\033[0;35m)  \033[0;34m|\033[0;32m      You can practice another \033[0;33m300\033[0;32m times.      \033[0;34m|\033[0;0m\n\r"
    " \033[0;34m|\033[0;35m Intelligence\033[0;36m 15 \033[0;35m(\033[0;36m15\033[0;35m)  \033[0;34m|\033[0;32m     You flee from combat at \033[0;33m0\033[0;32m hitpoints.      \033[0;34m|\033[0;0m\n\r"
    " \033[0;34m|\033[0;35m Wisdom      \033[0;36m 15 \033[0;35m(\033[0;36m15\033[0;35m)  \033[0;34m|\033[0;32m      You have killed \033[0;33m0\033[0;32m and died \033[0;33m0\033[0;32m times.      \033[0;34m|\033[0;0m\n\r"
    " \033[0;34m|\033[0;35m Dexterity   \033[0;36m 15 \033[0;35m(\033[0;36m15\033[0;35m)  \033[0;34m|\033[0;32m              You are naked \033[0;33m[93]\033[0;32m.              \033[0;34m|\033[0;0m\n\r"
    " \033[0;34m|\033[0;35m Constitution\033[0;36m 15 \033[0;35m(\033[0;36m15\033[0;35m)  \033[0;34m|\033[0;32m             You are neutral \033[0;33m[0]\033[0;32m.              \033[0;34m|\033[0;0m\n\r"
    "\033[0;37m- - - ----------------\033[1;30m=> \033[0;34m(----------\033[1;34m[\033[1;30mX\033[1;34m]\033[0;34m----------) \033[1;30m<=\033[0;37m---------------- - - -\033[0;0m\n\r"
    " \033[0;34m|\033[0;31m             You are carrying \033[0;33m0\033[0;31m/\033[0;33m54\033[0;31m items and \033[0;33m0\033[0;31m/\033[0;33m248\033[0;31m weight.             \033[0;34m|\033[0;0m\n\r"
    " \033[0;34m|\033[0;31m         Attack Rating \033[0;33m14\033[0;31m.                   Damage Bonus \033[0;33m1\033[0;31m.           \033[0;34m|\033[0;0m\n\r"
    " \033[0;34m|\033[0;31m  Magic Resistance \033[0;33m0\033[0;31m.    Resilience \033[0;33m1000 \033[0;31m(\033[0;33m1000\033[0;31m)   Body Temp. \033[0;33m37\033[0;31m (\033[0;33m37\033[0;31m)   \033[0;34m|\033[0;0m\n\r"
    " \033[0;34m|\033[0;31m                           You are standing.                           \033[0;34m|\033[0;0m\n\r"
    "\033[0;37m- - - ----------------\033[1;30m=> \033[0;34m(----------\033[1;34m[\033[1;30mX\033[1;34m]\033[0;34m----------) \033[1;30m<=\033[0;37m---------------- - - -\033[0;0m\n\r"
    " \033[0;34m|\033[0;32m \033[0;32mBamfin:  \033[1;33mIdalwenthorn\033[0;0m steps out of the air.\033[0;0m                           \033[0;34m|\033[0;0m\n\r"
    " \033[0;34m|\033[0;32m \033[0;32mBamfout: Not set.\033[0;0m                                                     \033[0;34m|\033[0;0m\n\r"
    "\033[0;37m- - - ----------------\033[1;30m=>\033[1;34m\033[1;34mIdalwenthorn the Long-Named\033[0;0m\033[1;30m<=\033[0;37m---------------- - - -\033[0;0m\n\r"
    "\033[0;32m<20hp>\033[0;0m",
};

// Compares each text as a whole, so any change in a colour, a space or the order of rows shows up
// here. A sheet altered on purpose needs its literal altered with it.
TEST_F(ScoreSheet, EverySheetIsWrittenAsItAlwaysWas) {
    // The characters are made one after another in the same world, and the earlier ones stay in
    // the hall. The index in the message tells which of them differs.
    for (int which = 0; which < 3; ++which) EXPECT_EQ(sheet(which), sheets[which]) << which;
}

// Written before the sheet was built in place, as the ones above.
constexpr const char* varied_sheets[6] =
    {
        "\n\r"
        "\033[0;37m_____.---------------------------------------------------------------._____\033[0;0m\n\r"
        "\033[1;30m \\\\\\\033[0;35m                        Cyra\033[0;35m, a Human Mage.                        \033[1;30m///\033[0;0m\n\r"
        " \033[1;30m_>>>\033[0;37m-----------------\033[1;30m=> \033[0;34m(----------\033[1;34m[\033[1;30mX\033[1;34m]\033[0;34m----------)\033[1;30m <=\033[0;37m-----------------\033[1;30m<<<_\033[0;0m\n\r"
        " \033[0;34m|\033[0;32m Level \033[0;36m           55\033[0;32m(\033[0;36m  7\033[0;32m) \033[0;34m|\033[0;32m     You are 17 years old (100 hours).      \033[0;34m|\033[0;0m\n\r"
        " \033[0;34m|\033[0;32m Experience\033[0;36m  2776\033[0;32m.\033[0;36m00\033[0;32m/\033[0;36m2776 \033[0;34m|\033[0;32m You follow the \033[1;33mThe Bright \033[0;31mFlame\033[0;0m\033[0;32m religion.  \033[0;34m|\033[0;0m\n\r"
        " \033[0;34m|\033[0;32m Hit Points \033[0;36m    -5\033[0;32m/\033[0;36m    20 \033[0;34m|\033[0;32m  You are an Owls of the Ash clan Recruit.  \033[0;34m|\033[0;0m\n\r"
        " \033[0;34m|\033[0;32m Mana \033[0;36m         500\033[0;32m/\033[0;36m   100 \033[0;34m|-------\033[1;34m[\033[1;30mX\033[1;34m]\033[0;34m----------) \033[1;30m<=\033[0;37m---------------- - - -\033[0;0m\n\r"
        " \033[0;34m|\033[0;32m Movement \033[0;36m     100\033[0;32m/\033[0;36m   100 \033[0;34m|\033[0;32m        You have \033[0;33m-3\033[0;32m gold on hand.           \033[0;34m|\033[0;0m\n\r"
        "\033[0;37m- - - ----------------\033[1;30m=> \033[0;34m(--'\033[0;32m      Your bank account has \033[0;33m0\033[0;32m gold.         \033[0;34m|\033[0;0m\n\r"
        " \033[0;34m|\033[0;35m Strength    \033[0;36m 15 \033[0;35m(\033[0;36m15\033[0;35m)  \033[0;34m|\033[0;32m      You can practice another \033[0;33m300\033[0;32m times.      \033[0;34m|\033[0;0m\n\r"
        " \033[0;34m|\033[0;35m Intelligence\033[0;36m 15 \033[0;35m(\033[0;36m15\033[0;35m)  \033[0;34m|\033[0;32m     You flee from combat at \033[0;33m0\033[0;32m hitpoints.      \033[0;34m|\033[0;0m\n\r"
        " \033[0;34m|\033[0;35m Wisdom      \033[0;36m 15 \033[0;35m(\033[0;36m15\033[0;35m)  \033[0;34m|\033[0;32m  You have killed \033[0;33m12\033[0;32m and died \033[0;33m1234567\033[0;32m times.   \033[0;34m|\033[0;0m\n\r"
        " \033[0;34m|\033[0;35m Dexterity   \033[0;36m 15 \033[0;35m(\033[0;36m15\033[0;35m)  \033[0;34m|\033[0;32m              You are naked \033[0;33m[93]\033[0;32m.              \033[0;34m|\033[0;0m\n\r"
        " \033[0;34m|\033[0;35m Constitution\033[0;36m 15 \033[0;35m(\033[0;36m15\033[0;35m)  \033[0;34m|\033[0;32m              You are \033[0;37mgood \033[0;33m[400]\033[0;32m.              \033[0;34m|\033[0;0m\n\r"
        "\033[0;37m- - - ----------------\033[1;30m=> \033[0;34m(----------\033[1;34m[\033[1;30mX\033[1;34m]\033[0;34m----------) \033[1;30m<=\033[0;37m---------------- - - -\033[0;0m\n\r"
        " \033[0;34m|\033[0;35m Original Class: \033[0;36mMage\033[0;35m\033[0;0m               \033[0;35mSecond Class: \033[0;36mCleric\033[0;0m               \033[0;34m|\033[0;0m\n\r"
        " \033[0;34m|\033[0;35m \033[0;35mAdept: \033[0;36mWarrior\033[0;0m                     \033[0;0m                                   \033[0;34m|\033[0;0m\n\r"
        "\033[0;37m- - - ----------------\033[1;30m=> \033[0;34m(----------\033[1;34m[\033[1;30mX\033[1;34m]\033[0;34m----------) \033[1;30m<=\033[0;37m---------------- - - -\033[0;0m\n\r"
        " \033[0;34m|\033[0;31m                  You are aspiring to become a Thief.                  \033[0;34m|\033[0;0m\n\r"
        " \033[0;34m|\033[0;31m             You are carrying \033[0;33m0\033[0;31m/\033[0;33m54\033[0;31m items and \033[0;33m0\033[0;31m/\033[0;33m248\033[0;31m weight.             \033[0;34m|\033[0;0m\n\r"
        " \033[0;34m|\033[0;31m   Attack Rating \033[0;33m22\033[0;31m.        Damage Bonus \033[0;33m1\033[0;31m.           Speed \033[0;33m-30\033[0;31m.       \033[0;34m|\033[0;0m\n\r"
        " \033[0;34m|\033[0;31m  Magic Resistance \033[0;33m0\033[0;31m.    Resilience \033[0;33m1000 \033[0;31m(\033[0;33m970\033[0;31m)    Body Temp. \033[0;33m37\033[0;31m (\033[0;33m37\033[0;31m)   \033[0;34m|\033[0;0m\n\r"
        " \033[0;34m|\033[0;31m                            You are drunk.                             \033[0;34m|\033[0;0m\n\r"
        " \033[0;34m|\033[1;31m            It is only a matter of time before you die!!               \033[0;34m|\033[0;0m\n\r"
        " \033[0;34m|\033[0;31m                           You are fighting.                           \033[0;34m|\033[0;0m\n\r"
        "\033[0;37m- - - ----------------\033[1;30m=>\033[0;34m (--\033[1;34m       Cyra        \033[0;34m--) \033[1;30m<=\033[0;37m---------------- - - -\033[0;0m\n\r"
        "\n\r",
        "\n\r"
        "\033[0;37m_____.---------------------------------------------------------------._____\033[0;0m\n\r"
        "\033[1;30m \\\\\\\033[0;35mBartholomewandrin \033[0;35mthe \033[1;31mRed-Handed\033[0;35m, Warden of the Seven \033[1;32mGreen\033[0;35m Gates b\033[0;0m\033[1;30m///\033[0;0m\n\r"
        " \033[1;30m_>>>\033[0;37m-----------------\033[1;30m=> \033[0;34m(----------\033[1;34m[\033[1;30mX\033[1;34m]\033[0;34m----------)\033[1;30m <=\033[0;37m-----------------\033[1;30m<<<_\033[0;0m\n\r"
        " \033[0;34m|\033[0;32m Level \033[0;36m               250 \033[0;34m|\033[0;32m      You are 17 years old (0 hours).       \033[0;34m|\033[0;0m\n\r"
        " \033[0;34m|\033[0;32m Experience\033[0;36m  2221\033[0;32m.\033[0;36m00\033[0;32m/\033[0;36m2221 \033[0;34m|\033[0;32m          You follow no religion.           \033[0;34m|\033[0;0m\n\r"
        " \033[0;34m|\033[0;32m Hit Points \033[0;36m    20\033[0;32m/\033[0;36m    20 \033[0;34m|\033[0;32m       You aren't a member of a clan.       \033[0;34m|\033[0;0m\n\r"
        " \033[0;34m|\033[0;32m Mana \033[0;36m         500\033[0;32m/\033[0;36m   100 \033[0;34m|-------\033[1;34m[\033[1;30mX\033[1;34m]\033[0;34m----------) \033[1;30m<=\033[0;37m---------------- - - -\033[0;0m\n\r"
        " \033[0;34m|\033[0;32m Movement \033[0;36m     100\033[0;32m/\033[0;36m   100 \033[0;34m|\033[0;32m         You have \033[0;33m0\033[0;32m gold on hand.           \033[0;34m|\033[0;0m\n\r"
        "\033[0;37m- - - ----------------\033[1;30m=> \033[0;34m(--'\033[0;32m      Your bank account has \033[0;33m0\033[0;32m gold.         \033[0;34m|\033[0;0m\n\r"
        " \033[0;34m|\033[0;35m Strength    \033[0;36m 15 \033[0;35m(\033[0;36m15\033[0;35m)  \033[0;34m|\033[0;32m      You can practice another \033[0;33m300\033[0;32m times.      \033[0;34m|\033[0;0m\n\r"
        " \033[0;34m|\033[0;35m Intelligence\033[0;36m 15 \033[0;35m(\033[0;36m15\033[0;35m)  \033[0;34m|\033[0;32m     You flee from combat at \033[0;33m0\033[0;32m hitpoints.      \033[0;34m|\033[0;0m\n\r"
        " \033[0;34m|\033[0;35m Wisdom      \033[0;36m 15 \033[0;35m(\033[0;36m15\033[0;35m)  \033[0;34m|\033[0;32m      You have killed \033[0;33m0\033[0;32m and died \033[0;33m0\033[0;32m times.      \033[0;34m|\033[0;0m\n\r"
        " \033[0;34m|\033[0;35m Dexterity   \033[0;36m 15 \033[0;35m(\033[0;36m15\033[0;35m)  \033[0;34m|\033[0;32m              You are naked \033[0;33m[93]\033[0;32m.              \033[0;34m|\033[0;0m\n\r"
        " \033[0;34m|\033[0;35m Constitution\033[0;36m 15 \033[0;35m(\033[0;36m15\033[0;35m)  \033[0;34m|\033[0;32m           You are \033[1;31msatanic \033[0;33m[-1000]\033[0;32m.            \033[0;34m|\033[0;0m\n\r"
        "\033[0;37m- - - ----------------\033[1;30m=> \033[0;34m(----------\033[1;34m[\033[1;30mX\033[1;34m]\033[0;34m----------) \033[1;30m<=\033[0;37m---------------- - - -\033[0;0m\n\r"
        " \033[0;34m|\033[0;35m Original Class: \033[0;36mThief\033[0;35m\033[0;0m                                                  \033[0;34m|\033[0;0m\n\r"
        " \033[0;34m|\033[0;35m \033[0;35mAdept: \033[0;36mMage\033[0;0m                        \033[0;0m                                   \033[0;34m|\033[0;0m\n\r"
        "\033[0;37m- - - ----------------\033[1;30m=> \033[0;34m(----------\033[1;34m[\033[1;30mX\033[1;34m]\033[0;34m----------) \033[1;30m<=\033[0;37m---------------- - - -\033[0;0m\n\r"
        " \033[0;34m|\033[0;31m             You are carrying \033[0;33m0\033[0;31m/\033[0;33m54\033[0;31m items and \033[0;33m0\033[0;31m/\033[0;33m248\033[0;31m weight.             \033[0;34m|\033[0;0m\n\r"
        " \033[0;34m|\033[0;31m   Attack Rating \033[0;33m167\033[0;31m.       Damage Bonus \033[0;33m1\033[0;31m.            Speed \033[0;33m0\033[0;31m.        \033[0;34m|\033[0;0m\n\r"
        " \033[0;34m|\033[0;31m  Magic Resistance \033[0;33m0\033[0;31m.    Resilience \033[0;33m1000 \033[0;31m(\033[0;33m1000\033[0;31m)   Body Temp. \033[0;33m37\033[0;31m (\033[0;33m37\033[0;31m)   \033[0;34m|\033[0;0m\n\r"
        " \033[0;34m|\033[0;31m                           You are resting.                            \033[0;34m|\033[0;0m\n\r"
        "\033[0;37m- - - ----------------\033[1;30m=>\033[0;34m (--\033[1;34m Bartholomewandrin \033[0;34m--) \033[1;30m<=\033[0;37m---------------- - - -\033[0;0m\n\r"
        "\n\r",
        "\n\r"
        "\033[0;37m_____.---------------------------------------------------------------._____\033[0;0m\n\r"
        "\033[1;30m \\\\\\\033[0;35m                         rat\033[0;35m, a Human Mob.                         \033[1;30m///\033[0;0m\n\r"
        " \033[1;30m_>>>\033[0;37m-----------------\033[1;30m=> \033[0;34m(----------\033[1;34m[\033[1;30mX\033[1;34m]\033[0;34m----------)\033[1;30m <=\033[0;37m-----------------\033[1;30m<<<_\033[0;0m\n\r"
        " \033[0;34m|\033[0;32m Level \033[0;36m                59 \033[0;34m|\033[0;32m      You are 74 years old (0 hours).       \033[0;34m|\033[0;0m\n\r"
        " \033[0;34m|\033[0;32m Experience\033[0;36m -9000\033[0;32m.\033[0;36m00\033[0;32m/\033[0;36m1000 \033[0;34m|\033[0;32m          You follow no religion.           \033[0;34m|\033[0;0m\n\r"
        " \033[0;34m|\033[0;32m Hit Points \033[0;36m  4993\033[0;32m/\033[0;36m  4993 \033[0;34m|\033[0;32m       You aren't a member of a clan.       \033[0;34m|\033[0;0m\n\r"
        " \033[0;34m|\033[0;32m Mana \033[0;36m         100\033[0;32m/\033[0;36m   100 \033[0;34m|-------\033[1;34m[\033[1;30mX\033[1;34m]\033[0;34m----------) \033[1;30m<=\033[0;37m---------------- - - -\033[0;0m\n\r"
        " \033[0;34m|\033[0;32m Movement \033[0;36m    4993\033[0;32m/\033[0;36m  4993 \033[0;34m|\033[0;32m        You have \033[0;33m69\033[0;32m gold on hand.           \033[0;34m|\033[0;0m\n\r"
        "\033[0;37m- - - ----------------\033[1;30m=> \033[0;34m(--'\033[0;32m      Your bank account has \033[0;33m0\033[0;32m gold.         \033[0;34m|\033[0;0m\n\r"
        " \033[0;34m|\033[0;35m Strength    \033[0;36m 15 \033[0;35m(\033[0;36m19\033[0;35m)  \033[0;34m|\033[0;32m      You can practice another \033[0;33m300\033[0;32m times.      \033[0;34m|\033[0;0m\n\r"
        " \033[0;34m|\033[0;35m Intelligence\033[0;36m 15 \033[0;35m(\033[0;36m19\033[0;35m)  \033[0;34m|\033[0;32m     You flee from combat at \033[0;33m0\033[0;32m hitpoints.      \033[0;34m|\033[0;0m\n\r"
        " \033[0;34m|\033[0;35m Wisdom      \033[0;36m 15 \033[0;35m(\033[0;36m19\033[0;35m)  \033[0;34m|\033[0;32m     You have killed \033[0;33m--\033[0;32m and died \033[0;33m--\033[0;32m times.     \033[0;34m|\033[0;0m\n\r"
        " \033[0;34m|\033[0;35m Dexterity   \033[0;36m 15 \033[0;35m(\033[0;36m19\033[0;35m)  \033[0;34m|\033[0;32m        You are hard as a rock \033[0;33m[-450]\033[0;32m.         \033[0;34m|\033[0;0m\n\r"
        " \033[0;34m|\033[0;35m Constitution\033[0;36m 15 \033[0;35m(\033[0;36m19\033[0;35m)  \033[0;34m|\033[0;32m             You are neutral \033[0;33m[0]\033[0;32m.              \033[0;34m|\033[0;0m\n\r"
        "\033[0;37m- - - ----------------\033[1;30m=> \033[0;34m(----------\033[1;34m[\033[1;30mX\033[1;34m]\033[0;34m----------) \033[1;30m<=\033[0;37m---------------- - - -\033[0;0m\n\r"
        " \033[0;34m|\033[0;31m             You are carrying \033[0;33m0\033[0;31m/\033[0;33m60\033[0;31m items and \033[0;33m0\033[0;31m/\033[0;33m434\033[0;31m weight.             \033[0;34m|\033[0;0m\n\r"
        " \033[0;34m|\033[0;31m   Attack Rating \033[0;33m70\033[0;31m.        Damage Bonus \033[0;33m33\033[0;31m.           Speed \033[0;33m6\033[0;31m.        \033[0;34m|\033[0;0m\n\r"
        " \033[0;34m|\033[0;31m  Magic Resistance \033[0;33m0\033[0;31m.    Resilience \033[0;33m1000 \033[0;31m(\033[0;33m1000\033[0;31m)   Body Temp. \033[0;33m37\033[0;31m (\033[0;33m37\033[0;31m)   \033[0;34m|\033[0;0m\n\r"
        " \033[0;34m|\033[0;31m                           You are \033[0;33mstunned\033[0;31m.                            \033[0;34m|\033[0;0m\n\r"
        "\033[0;37m- - - ----------------\033[1;30m=> \033[0;34m(----------\033[1;34m[\033[1;30mX\033[1;34m]\033[0;34m----------) \033[1;30m<=\033[0;37m---------------- - - -\033[0;0m\n\r"
        " \033[0;34m|\033[0;32m \033[0;32mBamfin:  Not set.\033[0;0m                                                     \033[0;34m|\033[0;0m\n\r"
        " \033[0;34m|\033[0;32m \033[0;32mBamfout: Not set.\033[0;0m                                                     \033[0;34m|\033[0;0m\n\r"
        "\033[0;37m- - - ----------------\033[1;30m=>\033[0;34m (--\033[1;34m   \033[1;34ma \033[0;33myellow\033[1;34m rat    \033[0;34m--) \033[1;30m<=\033[0;37m---------------- - - -\033[0;0m\n\r"
        "\n\r",
        "\n\r"
        "\033[0;37m_____.---------------------------------------------------------------._____\033[0;0m\n\r"
        "\033[1;30m \\\\\\\033[0;35m                        Cyra\033[0;35m, a Human Mage.                        \033[1;30m///\033[0;0m\n\r"
        " \033[1;30m_>>>\033[0;37m-----------------\033[1;30m=> \033[0;34m(----------\033[1;34m[\033[1;30mX\033[1;34m]\033[0;34m----------)\033[1;30m <=\033[0;37m-----------------\033[1;30m<<<_\033[0;0m\n\r"
        " \033[0;34m|\033[0;32m Level \033[0;36m                10 \033[0;34m|\033[0;32m      You are 17 years old (0 hours).       \033[0;34m|\033[0;0m\n\r"
        " \033[0;34m|\033[0;32m Experience\033[0;36m  1000\033[0;32m.\033[0;36m00\033[0;32m/\033[0;36m1000 \033[0;34m|\033[0;32m          You follow no religion.           \033[0;34m|\033[0;0m\n\r"
        " \033[0;34m|\033[0;32m Hit Points \033[0;36m    20\033[0;32m/\033[0;36m    20 \033[0;34m|\033[0;32m       You aren't a member of a clan.       \033[0;34m|\033[0;0m\n\r"
        " \033[0;34m|\033[0;32m Mana \033[0;36m         500\033[0;32m/\033[0;36m   100 \033[0;34m|-------\033[1;34m[\033[1;30mX\033[1;34m]\033[0;34m----------) \033[1;30m<=\033[0;37m---------------- - - -\033[0;0m\n\r"
        " \033[0;34m|\033[0;32m Movement \033[0;36m     100\033[0;32m/\033[0;36m   100 \033[0;34m|\033[0;32m         You have \033[0;33m0\033[0;32m gold on hand.           \033[0;34m|\033[0;0m\n\r"
        "\033[0;37m- - - ----------------\033[1;30m=> \033[0;34m(--'\033[0;32m      Your bank account has \033[0;33m0\033[0;32m gold.         \033[0;34m|\033[0;0m\n\r"
        " \033[0;34m|\033[0;35m Strength    \033[0;36m 15 \033[0;35m(\033[0;36m15\033[0;35m)  \033[0;34m|\033[0;32m      You can practice another \033[0;33m300\033[0;32m times.      \033[0;34m|\033[0;0m\n\r"
        " \033[0;34m|\033[0;35m Intelligence\033[0;36m 15 \033[0;35m(\033[0;36m15\033[0;35m)  \033[0;34m|\033[0;32m     You flee from combat at \033[0;33m0\033[0;32m hitpoints.      \033[0;34m|\033[0;0m\n\r"
        " \033[0;34m|\033[0;35m Wisdom      \033[0;36m 15 \033[0;35m(\033[0;36m15\033[0;35m)  \033[0;34m|\033[0;32m      You have killed \033[0;33m0\033[0;32m and died \033[0;33m0\033[0;32m times.      \033[0;34m|\033[0;0m\n\r"
        " \033[0;34m|\033[0;35m Dexterity   \033[0;36m 15 \033[0;35m(\033[0;36m15\033[0;35m)  \033[0;34m|\033[0;32m                You are naked.                 \033[0;34m|\033[0;0m\n\r"
        " \033[0;34m|\033[0;35m Constitution\033[0;36m 15 \033[0;35m(\033[0;36m15\033[0;35m)  \033[0;34m|\033[0;32m             You are neutral \033[0;33m[0]\033[0;32m.              \033[0;34m|\033[0;0m\n\r"
        "\033[0;37m- - - ----------------\033[1;30m=> \033[0;34m(----------\033[1;34m[\033[1;30mX\033[1;34m]\033[0;34m----------) \033[1;30m<=\033[0;37m---------------- - - -\033[0;0m\n\r"
        " \033[0;34m|\033[0;31m             You are carrying \033[0;33m0\033[0;31m/\033[0;33m54\033[0;31m items and \033[0;33m0\033[0;31m/\033[0;33m248\033[0;31m weight.             \033[0;34m|\033[0;0m\n\r"
        " \033[0;34m|\033[0;31m                           You are standing.                           \033[0;34m|\033[0;0m\n\r"
        "\033[0;37m- - - ----------------\033[1;30m=> \033[0;34m(----------\033[1;34m[\033[1;30mX\033[1;34m]\033[0;34m----------) \033[1;30m<=\033[0;37m---------------- - - -\033[0;0m\n\r"
        " \033[0;34m|\033[0;32m \n\r",
        "\n\r"
        "\033[0;37m_____.---------------------------------------------------------------._____\033[0;0m\n\r"
        "\033[1;30m \\\\\\\033[0;35m\n\r",
        "\n\r"
        "\033[0;37m_____.---------------------------------------------------------------._____\033[0;0m\n\r"
        "\033[1;30m \\\\\\\033[0;35m           Cyra\033[0;35m, who writes &m and \033[0;35m&mx&m, a Human Mage.            \033[1;30m///\033[0;0m\n\r"
        " \033[1;30m_>>>\033[0;37m-----------------\033[1;30m=> \033[0;34m(----------\033[1;34m[\033[1;30mX\033[1;34m]\033[0;34m----------)\033[1;30m <=\033[0;37m-----------------\033[1;30m<<<_\033[0;0m\n\r"
        " \033[0;34m|\033[0;32m Level \033[0;36m                10 \033[0;34m|\033[0;32m      You are 17 years old (0 hours).       \033[0;34m|\033[0;0m\n\r"
        " \033[0;34m|\033[0;32m Experience\033[0;36m  1000\033[0;32m.\033[0;36m00\033[0;32m/\033[0;36m1000 \033[0;34m|\033[0;32m          You follow no religion.           \033[0;34m|\033[0;0m\n\r"
        " \033[0;34m|\033[0;32m Hit Points \033[0;36m    20\033[0;32m/\033[0;36m    20 \033[0;34m|\033[0;32m       You aren't a member of a clan.       \033[0;34m|\033[0;0m\n\r"
        " \033[0;34m|\033[0;32m Mana \033[0;36m         500\033[0;32m/\033[0;36m   100 \033[0;34m|-------\033[1;34m[\033[1;30mX\033[1;34m]\033[0;34m----------) \033[1;30m<=\033[0;37m---------------- - - -\033[0;0m\n\r"
        " \033[0;34m|\033[0;32m Movement \033[0;36m     100\033[0;32m/\033[0;36m   100 \033[0;34m|\033[0;32m         You have \033[0;33m0\033[0;32m gold on hand.           \033[0;34m|\033[0;0m\n\r"
        "\033[0;37m- - - ----------------\033[1;30m=> \033[0;34m(--'\033[0;32m      Your bank account has \033[0;33m0\033[0;32m gold.         \033[0;34m|\033[0;0m\n\r"
        " \033[0;34m|\033[0;35m Strength    \033[0;36m 15 \033[0;35m(\033[0;36m15\033[0;35m)  \033[0;34m|\033[0;32m      You can practice another \033[0;33m300\033[0;32m times.      \033[0;34m|\033[0;0m\n\r"
        " \033[0;34m|\033[0;35m Intelligence\033[0;36m 15 \033[0;35m(\033[0;36m15\033[0;35m)  \033[0;34m|\033[0;32m     You flee from combat at \033[0;33m0\033[0;32m hitpoints.      \033[0;34m|\033[0;0m\n\r"
        " \033[0;34m|\033[0;35m Wisdom      \033[0;36m 15 \033[0;35m(\033[0;36m15\033[0;35m)  \033[0;34m|\033[0;32m      You have killed \033[0;33m0\033[0;32m and died \033[0;33m0\033[0;32m times.      \033[0;34m|\033[0;0m\n\r"
        " \033[0;34m|\033[0;35m Dexterity   \033[0;36m 15 \033[0;35m(\033[0;36m15\033[0;35m)  \033[0;34m|\033[0;32m                You are naked.                 \033[0;34m|\033[0;0m\n\r"
        " \033[0;34m|\033[0;35m Constitution\033[0;36m 15 \033[0;35m(\033[0;36m15\033[0;35m)  \033[0;34m|\033[0;32m             You are neutral \033[0;33m[0]\033[0;32m.              \033[0;34m|\033[0;0m\n\r"
        "\033[0;37m- - - ----------------\033[1;30m=> \033[0;34m(----------\033[1;34m[\033[1;30mX\033[1;34m]\033[0;34m----------) \033[1;30m<=\033[0;37m---------------- - - -\033[0;0m\n\r"
        " \033[0;34m|\033[0;31m             You are carrying \033[0;33m0\033[0;31m/\033[0;33m54\033[0;31m items and \033[0;33m0\033[0;31m/\033[0;33m248\033[0;31m weight.             \033[0;34m|\033[0;0m\n\r"
        " \033[0;34m|\033[0;31m                           You are standing.                           \033[0;34m|\033[0;0m\n\r"
        "\033[0;37m- - - ----------------\033[1;30m=>\033[0;34m (--\033[1;34m       Cyra\033[0;0m       \033[0;34m--) \033[1;30m<=\033[0;37m---------------- - - -\033[0;0m\n\r"
        "\n\r"};

// Does for the six varied characters what the test above does for the three, and also watches the
// log: an overflow must be reported, and a sheet that fits must leave the log as it was.
TEST_F(ScoreSheet, VariedCharactersSheetsAreWrittenAsTheyAlwaysWere) {
    for (int which = 0; which < 6; ++which) {
        // Taken before the sheet is made. The log goes on growing through the loop, so the length
        // marks where this character's lines begin.
        const std::size_t before = logged().size();
        EXPECT_EQ(varied_sheet(which), varied_sheets[which]) << which;
        // The fourth and fifth overflow the buffer, which says so once.
        const std::vector<std::string> complaints(logged().begin() + static_cast<long>(before),
                                                  logged().end());
        // Counting from zero, the overflowing cases are 3 and 4. Just one line is expected from
        // each, although the sheet still had rows to add after the first that did not fit.
        EXPECT_EQ(complaints.size(), which == 3 || which == 4 ? 1u : 0u) << which;
        // Runs zero times for the sheets that fit; for the other two it holds the wording, with
        // the limit in bytes, to the log.
        for (const std::string& line : complaints)
            EXPECT_THAT(line, HasSubstr("add_buf: the buffer cannot grow beyond 32704 bytes.")) << which;
    }
}

}  // namespace

namespace {

// A sheet is written straight into the output, converted as it goes, unless
// the player pages; a page longer than the sheet shows it whole, converted
// at once from its text of codes as every sheet once was. The two must
// read alike for every kind of character.
class ScoreConverted : public Score {
  protected:
    // Writes the same character's sheet by both roads: the paged text goes out through the
    // reference, the directly written one is the result. Nothing else may change between the two
    // runs, or the comparison means nothing. The one change score makes itself, meditating to
    // resting, shows in the first sheet already, so the second agrees. The page is left at -1.
    std::string both_ways(Player& p, std::string& paged) {
        // Far more lines than a sheet has, so the pager is used but never stops to wait in the
        // middle.
        p.ch.pcdata->page = 10000;
        paged = run(p, do_score);
        p.ch.pcdata->page = -1;
        return run(p, do_score);
    }
};

// Draws 400 characters and requires both roads to give the same text for each. No expected text is
// written down, so what is tested is agreement between the two, while the literals above hold the
// content.
TEST_F(ScoreConverted, RandomCharactersReadAsTheirSheetsConvertedWhole) {
    Room& hall = this->hall();
    // One player serves all the rounds. Whatever a round sets stays for the next, which is why the
    // loop sets or clears each flag it draws and leaves none to chance.
    Player& p = walker("Ada", hall);
    // The seed is fixed and the standard prescribes the numbers mt19937 yields, so a round makes
    // the same character on each run and a failing round can be repeated. Adding, removing or
    // moving a draw changes the characters that come after it.
    std::mt19937 rng(25);
    // A number from 0 to n - 1. The n has to be positive, as zero would be a division by zero. The
    // remainder favours small values very slightly, which does not matter here.
    auto below = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    // Pieces of names and titles: codes, escapes, lone ampersands and the
    // "&x" that the heading and the footer recode.
    const std::vector<std::string> bits = {"Ada", " the ", "Wandering", "&",   "&&",     "&x",  "x",
                                           "&r",  "&Y",    "&n",        "&-",  "&/",     "&\\", "&!",
                                           "&*",  "&u",    "&&x",       "&x&", "-Named", "!"};
    // Joins from 0 to most pieces with nothing between them, so codes also arise across the seams:
    // "&" followed by "x" reads as "&x", and "&" followed by "&r" as an escaped ampersand and an
    // r.
    auto text = [&](int most) {
        std::string made;
        // The count is drawn once, in the initialiser, and then runs down to zero; a draw of 0
        // gives an empty text.
        for (int i = below(most + 1); i > 0; --i)
            made += bits[static_cast<std::size_t>(below(int(bits.size())))];
        return made;
    };
    // Mostly the levels at either side of a change: 9 and 10 for the numbers in brackets, 14 and
    // 15 for the first fighting rows, 49 and 50 for speed.
    constexpr int levels[] = {1, 5, 9, 10, 14, 15, 19, 20, 49, 50, 60, 249, 250, 251, 300};
    // Drawn from for drink, food and thirst alike: nothing, next to nothing, and the 250 and 1000
    // that the tests above use.
    constexpr int fills[] = {0, 1, 250, 1000};
    // Made once, before the loop. The rounds change the texts of the clan and the religion and
    // decide whether the player points to them.
    Clan& clan = *new_clan();
    Religion& faith = *new_religion();
    for (int round = 0; round < 400; ++round) {
        Char& ch = p.ch;
        PcData& pc = *ch.pcdata;
        if (below(2))
            ch.act.set(PLR_COLOUR);
        else
            ch.act.clear(PLR_COLOUR);
        ch.level = levels[below(int(std::size(levels)))];
        // Two rounds in three have no sublevel and so no brackets; the rest draw from 0 to 39.
        ch.sublevel = below(3) == 0 ? below(40) : 0;
        // From -1 to 4: the five class slots and also a value that belongs to none of them.
        ch.class_index = below(6) - 1;
        // Taken by reference so that the slot itself is written. The states are drawn without
        // regard to class_index or to each other, so several slots may hold the same one and a
        // first class may be lacking.
        for (int& state : pc.multiclass) state = below(3) == 0 ? below(5) : MULTI_NONE;
        // The + 1 brings POS_STANDING itself into the range, as below leaves out its bound. The
        // meditating position, which score changes, may come up here.
        ch.position = static_cast<Position>(below(POS_STANDING + 1));
        pc.drunk = fills[below(4)];
        pc.full = fills[below(4)];
        pc.thirst = fills[below(4)];
        if (below(5) == 0)
            ch.affected_by.set(AFF_DEAD);
        else
            ch.affected_by.clear(AFF_DEAD);
        // From -1200 to 1200, well past the outer floors at 901 and -899, so both ends of the
        // scale are drawn beyond their edges.
        ch.align = below(2401) - 1200;
        // From -1250 to 249, wide enough for the bare and the very well armoured.
        ch.armour = below(1500) - 1250;
        // Three sizes, equally likely: zero down to -999, under a hundred, or anything below two
        // thousand million, which still fits a 32-bit int. Together they vary the length of the
        // number and its sign.
        ch.gold = below(3) == 0 ? -below(1000) : below(2) ? below(100) : below(2000000000);
        pc.bank = below(100000);
        pc.killed = below(5000);
        // Zero or negative in about a third of the rounds, down to -9, to take the row with and
        // without a minus sign.
        pc.died = below(3) == 0 ? -below(10) : below(100);
        ch.practice = below(400) - 50;
        ch.wimpy = below(300);
        // Drawn apart from maxhp, so the current value may be negative or above the maximum. The
        // row has to be written the same way by both roads even then.
        ch.hp = below(40000) - 1000;
        ch.maxhp = below(40000);
        ch.move = below(20000);
        // Up to 1999999 seconds, which is 555 whole hours.
        ch.played = below(2000000);
        // May be below zero, for more experience than the level needs, or above the need, for a
        // negative amount earned. The rat's sheet above shows such a negative amount.
        ch.tnl = below(2000000) - 1000;
        // One name in four is made of pieces. It may be empty, or end in an ampersand that joins
        // with the start of the title.
        ch.name = below(4) == 0 ? text(4) : std::string("Ada");
        // No space is put before the title, so its first piece stands directly against the name
        // and the two can form a code together.
        pc.title = text(6);
        clan.name = below(3) == 0 ? std::string("Owls of the Ash") : text(4);
        // A null pointer is the character without a clan, and the religion below is treated alike.
        // Each is present in about one round in three, independently of the other.
        pc.clan = below(3) == 0 ? &clan : nullptr;
        faith.name = "flame";
        // The display text is made of pieces since that is what the sheet prints; the name can
        // stay the same.
        faith.display = text(4);
        pc.religion = below(3) == 0 ? &faith : nullptr;
        // Drawn apart from PLR_INFO, so that trust and flag also come singly and not only in the
        // pair that shows the bamf rows.
        ch.trust = below(3) == 0 ? 300 : 0;
        if (below(2))
            ch.act.set(PLR_INFO);
        else
            ch.act.clear(PLR_INFO);
        pc.bamfin = text(8);
        // Up to 30 pieces, far more than a row can hold, so that both roads must cut the text at
        // the same place; the shorter bamfin more often fits and needs padding.
        pc.bamfout = text(30);
        ch.short_descr = below(2) ? text(5) : std::string();
        // Kept before the sheets are written, because score itself changes the position of a
        // character who meditates.
        const Position position = ch.position;
        std::string paged;
        const std::string written = both_ways(p, paged);
        // Stops at the first difference; the round in the message is enough to find the character
        // again, the seed being fixed.
        ASSERT_EQ(written, paged) << round;
        // A meditating character is set resting by either.
        EXPECT_EQ(ch.position, position == POS_MEDITATING ? POS_RESTING : position) << round;
    }
}

// A sheet that might reach the conversion's limit is written as a text of
// codes: sheets on both sides of that length, and long enough to be cut,
// read as converted whole.
TEST_F(ScoreConverted, LongSheetsReadAsTheirSheetsConvertedWhole) {
    // Only the bamf's length changes from one sheet to the next. Colour must be on for the codes
    // to become escape sequences, and trust with PLR_INFO brings the row that holds them.
    Player& p = walker("Ida", hall());
    p.ch.act.set(PLR_COLOUR);
    p.ch.act.set(PLR_INFO);
    p.ch.trust = 300;
    // Remembers whether any sheet was long enough to be cut. Without it the test could pass with
    // all its sheets short of the limit and prove nothing about cutting.
    bool cut = false;
    // About 1050 codes bring the text of codes to the length where the sheet
    // stops being written converted; about 1750 bring it past the cut.
    for (int codes = 400; codes < 2200; codes += codes >= 950 && codes < 1150 ? 1 : 50) {
        // The count goes up by 50 from 400 to 950, by one from there to 1150, and by 50 again up
        // to 2150. The single steps cover the stretch where the way of writing changes, so that
        // the exact length at which it does is met without being named here.
        std::string bamf;
        // A code is two bytes as text and seven as the sequence \033[0;31m. So 1050 codes are 2100
        // bytes of text but 7350 once converted, which is why the length after conversion is what
        // a long bamf drives up.
        for (int i = 0; i < codes; ++i) bamf += "&r";
        p.ch.pcdata->bamfin = bamf + " arrives.";
        std::string paged;
        const std::string written = both_ways(p, paged);
        // A plain truth test, so that a failure prints the number of codes and not two sheets of
        // many thousand bytes each.
        ASSERT_TRUE(written == paged) << codes;
        // Once true it stays true. Looking in one text is enough, since the line before has shown
        // that the two are equal.
        cut = cut || written.find("***Output Overflow***") != std::string::npos;
    }
    // The sweep must have gone past the limit at least once. If the limit is raised, the upper
    // bound of the loop has to rise with it.
    EXPECT_TRUE(cut);
}

}  // namespace
