// The switches of config and its shortcuts, the page length, wimpy, the
// password, title and description, and the channel, command and social lists.
#include <string>

#include "commands/command_test.h"
#include "commands/info/settings.h"
#include "world/storage/password.h"

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// Each test starts with a new Ada, alone in a room of her own. The base SetUp runs first, before
// walker and place are used. Within a test the same Ada takes command after command, so what one
// line sets is still there for the next.
class Settings : public CommandTest {
  protected:
    void SetUp() override {
        CommandTest::SetUp();
        ada = &walker("Ada", place(101, "The Long Hall"));
    }
    // Null until SetUp has run, which googletest does before a test body starts, so the tests use
    // it without a check. The fixture borrows the player and doesn't delete it.
    Player* ada = nullptr;
};

TEST_F(Settings, ConfigSwitchesByWholeWords) {
    struct Case {
        const char* argument;
        const char* answer;
    };
    // The cases run in order on one player. The second undoes the first and shows that capitals
    // don't matter. A word without a sign and a cut word such as "+auto" are both refused, with
    // different answers. Colour and nobeep are left on for the checks below.
    for (const Case& c : {Case{"+autoexit", "Autoexit is now ON."}, Case{"-AUTOEXIT", "Autoexit is now OFF."},
                          Case{"+color", "Color is now ON."}, Case{"autoexit", "Config -option or +option?"},
                          Case{"+auto", "Config which option?"}, Case{"+nobeep", "Nobeep is now ON."}})
        EXPECT_THAT(run(*ada, do_config, c.argument), HasSubstr(c.answer)) << c.argument;
    EXPECT_TRUE(ada->ch.act.has(PLR_COLOUR));
    EXPECT_TRUE(ada->ch.act.has(PLR_NOBEEP));
    // With no argument the switches are listed: a plus and capitals for one that is on, a minus
    // and small letters for one that is off. Autoexit is off here because the second case cleared
    // it.
    const std::string list = run(*ada, do_config);
    EXPECT_THAT(
        list,
        AllOf(HasSubstr("[ Keyword    ] Option\n\r[-autoexit   ] You don't automatically see exits.\n\r"),
              HasSubstr("[+COLOUR     ] You receive ANSI colour codes.\n\r"),
              HasSubstr("[+NOBEEP     ] Other players cannot beep you.\n\r"),
              HasSubstr("Pagelength: 20 lines.\n\r"), Not(HasSubstr("NOLAG"))));
}

TEST_F(Settings, ShortcutsToggleTheirOwnSwitch) {
    // The answer depends on the state the last call left, so the same shortcut must say ON and
    // then OFF.
    EXPECT_THAT(run(*ada, do_autoexit), HasSubstr("Autoexit is now ON."));
    EXPECT_THAT(run(*ada, do_autoexit), HasSubstr("Autoexit is now OFF."));
    EXPECT_THAT(run(*ada, do_brief), HasSubstr("Brief is now ON."));
    EXPECT_TRUE(ada->ch.act.has(PLR_BRIEF));
    // The list shows BRIEF with a plus because the shortcut two lines up set the same bit that the
    // list reads.
    EXPECT_THAT(run(*ada, do_auto), HasSubstr("[+BRIEF      ] You see brief descriptions."));
}

TEST_F(Settings, ColourAndBusyObeyOnAndOff) {
    // Starts from a known state. The bare command then turns colour on, "on" must leave it on
    // instead of toggling it, and the next bare command turns it off.
    ada->ch.act.clear(PLR_COLOUR);
    run(*ada, do_colour);
    EXPECT_TRUE(ada->ch.act.has(PLR_COLOUR));
    run(*ada, do_colour, "on");
    EXPECT_TRUE(ada->ch.act.has(PLR_COLOUR));
    EXPECT_THAT(run(*ada, do_colour), HasSubstr("Aww shucks you dont want colour."));
    EXPECT_FALSE(ada->ch.act.has(PLR_COLOUR));
    // Ada isn't busy yet, so "off" has nothing to clear and must still not act as a toggle. The
    // bare command after it marks her busy.
    EXPECT_THAT(run(*ada, do_busy, "off"), HasSubstr("You are no longer marked as busy."));
    EXPECT_THAT(run(*ada, do_busy), HasSubstr("Ok, you are now marked as busy."));
}

TEST_F(Settings, AwayFromKeyboardIsToldToTheRoom) {
    // Bob has to stand in Ada's own room, since the notices are told there.
    Player& bob = walker("Bob", *ada->ch.in_room);
    EXPECT_THAT(run(*ada, do_afk), HasSubstr("You are now away from keyboard."));
    EXPECT_THAT(bob.received(), HasSubstr("Ada has left its keyboard."));
    EXPECT_THAT(run(*ada, do_afk), HasSubstr("You are back at your keyboard."));
    EXPECT_THAT(bob.received(), HasSubstr("Ada has returned to its keyboard."));
}

TEST_F(Settings, PageLengthBounds) {
    struct Case {
        const char* argument;
        const char* answer;
        int page;
    };
    // The third value is the length stored after the case. 19 is the lowest accepted; 18 and a
    // word that is no number get the same refusal and the length is 19 after both. 61 is
    // complained about, yet 60 is stored. "off" stores -99, and an empty argument brings back 20.
    for (const Case& c :
         {Case{"19", "Page pause set to 19 lines.", 19},
          Case{"18", "Less than 19 lines of paged text is not allowed.", 19},
          Case{"abc", "Less than 19 lines of paged text is not allowed.", 19},
          Case{"61", "I don't know of a screen that is larger than 60 lines!", 60},
          Case{"off", "Page pause set to -99 lines.", -99}, Case{"", "Page pause set to 20 lines.", 20}}) {
        EXPECT_THAT(run(*ada, do_pagelength, c.argument), HasSubstr(c.answer)) << c.argument;
        EXPECT_EQ(ada->ch.pcdata->page, c.page) << c.argument;
    }
    // A VT100 screen needs a pager, so a negative length is refused and the 20 from the last case
    // stays.
    ada->ch.act.set(PLR_VT100);
    EXPECT_THAT(run(*ada, do_pagelength, "-1"), HasSubstr("You can't have no pager with vt100."));
    EXPECT_EQ(ada->ch.pcdata->page, 20);
}

TEST_F(Settings, WimpyStaysWithinTheHitPoints) {
    // Set before the bare command, which then picks 20. It is also the upper bound: 101 is one too
    // many. The three refused values must leave the 20 as it was.
    ada->ch.maxhp = 100;
    EXPECT_THAT(run(*ada, do_wimpy), HasSubstr("Wimpy set to 20 hit points."));
    EXPECT_THAT(run(*ada, do_wimpy, "101"), HasSubstr("Such cowardice ill becomes you."));
    EXPECT_THAT(run(*ada, do_wimpy, "-1"), HasSubstr("Your courage exceeds your wisdom."));
    EXPECT_THAT(run(*ada, do_wimpy, "lots"), HasSubstr("Get it right, number only please."));
    EXPECT_EQ(ada->ch.wimpy, 20);
}

TEST_F(Settings, AWrongOldPasswordCostsTime) {
    // The password is kept as a hash that is made with the name as well, so the test stores one
    // just as a player would have it.
    ada->ch.pcdata->password = password_hash("secret", "Ada");
    ada->ch.act.set(PLR_NOLAG);
    EXPECT_THAT(run(*ada, do_password, "secret"), HasSubstr("Syntax: password <old> <new>."));
    ada->received();
    do_password(ada->ch, "wrong better");
    // The answer speaks of 10 seconds and the wait is 40, so four units make a second. PLR_NOLAG
    // was set above to show that a wrong guess takes it away.
    EXPECT_EQ(ada->ch.wait, 40);
    EXPECT_FALSE(ada->ch.act.has(PLR_NOLAG));
    EXPECT_THAT(heard(*ada),
                AllOf(HasSubstr("Wrong password.\tWait 10 seconds."), HasSubstr("Removing no_lag flag.")));
    // Clears the delay of the wrong guess, so that the next tries start without one.
    ada->ch.wait = 0;
    // "four" has four letters, one below the least length, so the old password must still hold for
    // the line that follows.
    EXPECT_THAT(run(*ada, do_password, "secret four"), HasSubstr("at least five characters long."));
    EXPECT_THAT(run(*ada, do_password, "secret Better"), HasSubstr("Ok."));
    EXPECT_TRUE(password_matches("Better", ada->ch.pcdata->password));
}

TEST_F(Settings, TitlesGetABlankBeforeALetter) {
    // The blank is stored as part of the title, and so is the colour reset "&n" at its end. A
    // title that starts with a comma gets no blank, so it sits right against the name.
    EXPECT_THAT(run(*ada, do_title, "the Bold"), HasSubstr("You are now titled as:\n\r    Ada the Bold\n\r"));
    EXPECT_EQ(std::string(ada->ch.pcdata->title), " the Bold&n");
    run(*ada, do_title, ", of the Hills");
    EXPECT_EQ(std::string(ada->ch.pcdata->title), ", of the Hills&n");
    run(*ada, do_title, std::string(80, 'x'));
    EXPECT_EQ(ada->ch.pcdata->title.size(), 53u);  // a blank, fifty letters, the colour reset
}

TEST_F(Settings, APromptKeepsItsTrailingBlanks) {
    // The line is sent whole, command word included, so both blanks after the ">" must survive the
    // splitting of the line. They are stored before the colour reset.
    EXPECT_THAT(ada->types("prompt <%hhp>  "), HasSubstr("Ok."));
    EXPECT_EQ(std::string(ada->ch.pcdata->prompt), "<%hhp>  &n");
    // "all" isn't taken as text: it stands for a ready-made prompt, which is stored without a
    // reset.
    ada->types("prompt all ");
    EXPECT_EQ(std::string(ada->ch.pcdata->prompt), "<%h/%Hhp %m/%Mm %v/%Vmv %xtnl> ");

    // The reset put after the text is no code: a "%" typed at the end gives a blank.
    (void)ada->types("prompt end%");
    // With this flag set, an empty line is enough to bring the prompt, so the reply ends with it.
    ada->ch.act.set(PLR_PROMPT);
    EXPECT_THAT(ada->types(""), testing::EndsWith("end "));
}

TEST_F(Settings, DescriptionsAreReplacedOrExtended) {
    EXPECT_THAT(run(*ada, do_description), HasSubstr("Your description is:\n\r( None ).\n\r"));
    run(*ada, do_description, "Tall.");
    // A leading plus adds a line instead of replacing the text, and the blanks after the plus are
    // dropped. Each line is stored with its own line end.
    EXPECT_THAT(run(*ada, do_description, "+   Dark."), HasSubstr("Tall.\n\rDark.\n\r"));
    // The two lines already take 14 characters, so 4090 more would make 4104. The addition is
    // refused as a whole and the old text stays.
    EXPECT_THAT(run(*ada, do_description, "+" + std::string(4090, 'x')), HasSubstr("Description too long."));
    EXPECT_EQ(std::string(ada->ch.description), "Tall.\n\rDark.\n\r");
}

TEST_F(Settings, ChannelSwitchesAndTheirList) {
    EXPECT_THAT(run(*ada, do_channels, "chat"), HasSubstr("Channels -channel or +channel?"));
    EXPECT_THAT(run(*ada, do_channels, "+nothing"), HasSubstr("Set or clear which channel?"));
    EXPECT_THAT(run(*ada, do_channels, "-chat"), HasSubstr("Ok."));
    // The bits work the other way round: a set bit in deaf means that the channel is off, so
    // "-chat" sets it and a plus clears it.
    EXPECT_TRUE(ada->ch.deaf.has(CHAN_CHAT));
    run(*ada, do_channels, "-clan");
    EXPECT_TRUE(ada->ch.deaf.has(CHAN_CLAN));
    // "clan" and "clantalk" name the same bit, so this undoes the line above.
    run(*ada, do_channels, "+clantalk");
    EXPECT_FALSE(ada->ch.deaf.has(CHAN_CLAN));
    // Chat is still off and so stands in small letters. The clan channel is on again but isn't
    // shown to Ada, and neither is the immortals' one.
    const std::string list = run(*ada, do_channels);
    EXPECT_THAT(
        list,
        AllOf(HasSubstr("Channels:\n\r[+AUCTION   ] Automated auction channel.\n\r[-chat      ] Main"),
              Not(HasSubstr("IMMTALK")), Not(HasSubstr("CLANTALK")), HasSubstr("MASTER SWITCH: ON\n\r")));
    // A silenced player gets this notice in place of the channel list.
    ada->ch.act.set(PLR_SILENCE);
    EXPECT_THAT(run(*ada, do_channels), HasSubstr("You are silenced."));
}

TEST_F(Settings, TheCommandListStopsAtTheTrust) {
    // -99 is what "pagelength off" stores. Without a pager the whole list arrives in one answer,
    // so a missing name is really missing and not on a later page.
    ada->ch.pcdata->page = -99;
    const std::string list = run(*ada, do_commands);
    EXPECT_THAT(list, AllOf(HasSubstr("north          "), HasSubstr("config"), Not(HasSubstr("quote"))));
}

}  // namespace

namespace {

// The commands are reached as typed, abbreviations included.
TEST_F(Settings, TypedLinesReachTheDisplays) {
    ada->ch.pcdata->page = -99;
    struct Case {
        const char* line;
        const char* answer;
    };
    // Each answer must be certain on a new player in a bare room: "random 3 3" can draw nothing
    // but 3, and scan finds no exits because the room was made without any.
    for (const Case& c :
         {Case{"who", "players found]"}, Case{"whois ada", "Ada"}, Case{"inventory", "You are carrying:"},
          Case{"equipment", "You are using:"}, Case{"config +brief", "Brief is now ON."},
          Case{"channels", "MASTER SWITCH"}, Case{"practice", "practice sessions left."},
          Case{"slist", "Abilities available"}, Case{"time", "The system time is"},
          Case{"weather", "The room seems to be about"}, Case{"bank", "Sorry you cant do that here."},
          Case{"raceinfo", "The races currently"}, Case{"random 3 3", "to get 3 out of 3 to 3."},
          Case{"scan", "This room has no exits!"}, Case{"where", "Players near you:"},
          Case{"title the Bold", "Ada the Bold"}})
        EXPECT_THAT(ada->types(c.line), HasSubstr(c.answer)) << c.line;
}

}  // namespace
