// The clock and the weather, the bank, the races, the top-ten tables, the
// last visit of a player, the dice and the quotations.
#include <algorithm>
#include <string>

#include "commands/command_test.h"
#include "commands/info/information.h"
#include "world/records/high.h"
#include "world/records/plane.h"
#include "world/records/sysinfo.h"
#include "world/rules/planes.h"
#include "world/storage/player_files.h"

using ::testing::AllOf;
using ::testing::AnyOf;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// The clock and weather commands reach the plane through the room's area, so the tests set fields
// of the plane and then run a command as Ada. She stands in a room of that area from the start.
// Both pointers refer to records made by helpers, and the fixture frees neither.
class Information : public CommandTest {
  protected:
    void SetUp() override {
        CommandTest::SetUp();
        plane = new_plane();
        plane->name = "surface";
        // Without this link the clock would tell the server's times alone, as the test that takes
        // the area away shows.
        area->plane = plane;
        ada = &walker("Ada", place(101, "The Long Hall"));
    }
    Plane* plane = nullptr;
    Player* ada = nullptr;
};

// The expected line is built from day_names and month_names, so it follows a change in those
// tables, unlike the test after it, which spells every name out.
TEST_F(Information, TheClockNamesDaysAndHoursAsPeopleSayThem) {
    plane->sky = SKY_CLOUDY;
    plane->month = 3;
    struct Case {
        int day;
        int hour;
        const char* shown;
    };
    // Days count from 0 and are shown from 1, so day 20 reads 21st and day 21 reads 22nd, while
    // day 10 must read 11th and not 11st. Hours 0 and 12 both read as 12 and differ in am and pm.
    for (const Case& c : {Case{0, 0, "It is 12 o'clock am, Day of %s, 1st the Month"},
                          Case{10, 12, "It is 12 o'clock pm, Day of %s, 11th the Month"},
                          Case{20, 13, "It is 1 o'clock pm, Day of %s, 21st the Month"},
                          Case{21, 11, "It is 11 o'clock am, Day of %s, 22nd the Month"}}) {
        plane->day = c.day;
        plane->hour = c.hour;
        // The first six characters, "It is ", are cut off and put back by the format. The "%s"
        // inside the argument is left as it stands, since format does not read its arguments as
        // formats, and it is replaced by the day's name below.
        const std::string expected = format("It is %s", std::string_view(c.shown).substr(6));
        std::string line = expected;
        // The week runs one ahead of the day number: day 0 takes name 1, day 10 takes 11 % 7 = 4
        // and day 20 takes 21 % 7 = 0.
        line.replace(line.find("%s"), 2, day_names[(c.day + 1) % 7]);
        EXPECT_THAT(run(*ada, do_time), HasSubstr(line)) << c.day;
    }
    // The plane still has the last row's day 21 and hour 11 under a cloudy sky, so no moon may be
    // mentioned.
    EXPECT_THAT(run(*ada, do_time),
                AllOf(HasSubstr(month_names[3]), HasSubstr("VerdaneMud started up"), Not(HasSubstr("moon"))));
    // The moon needs both a clear sky and a night hour, so sky and hour are changed together
    // before it is expected.
    plane->sky = SKY_CLOUDLESS;
    plane->hour = 22;
    plane->day = 4;  // (4 + 30) % 34 - 17 is -17: full
    EXPECT_THAT(run(*ada, do_time), HasSubstr("There is a full moon shining above."));
}

// Whole answers of the clock, byte for byte as they were written before the
// answer was put together faster: the hours about noon and midnight, the
// days' endings, a month past the calendar's end, the three moons of a clear
// night, a cloudy one, a shutdown and a reboot, in colour and without.
TEST_F(Information, EveryClockReadsAsItAlwaysDid) {
    struct Case {
        // All of these are the raw numbers of the plane: day 0 is shown as the 1st, and month 0 is
        // the Month of Winter. A month outside the calendar is held to its nearest end, so 17
        // reads like 16 and -1 like 0.
        int day, hour, month, sky;
        // Zero stands for no planned stop and prints no line about one.
        std::time_t reboot;
        // With a time given, reboot_flag picks the word: true tells of a reboot, false of a
        // shutdown. Colour adds the escape codes and must leave the words alone.
        bool reboot_flag, colour;
        const char* told;
    };
    // The moon follows from (day + 30) % 34 - 17: day 4 gives -17 and is full, day 12 gives -9 and
    // day 9 gives -12, both half, and day 17 gives -4, the thin new moon. With the clear sky, 0,
    // the moon is out at hours 18, 19, 22 and 3 but not at 7 or 17; with sky 2 it stays away even
    // at hour 20.
    const Case cases[] = {
        {0, 0, 0, 1, 0, false, false,
         "\n\r"
         "It is 12 o'clock am, Day of the Bull, 1st the Month of Winter.\n\r"
         "VerdaneMud started up Thu 1/Jan/2026 12:00AM UTC\n\r"
         "The system time is Thu 1/Jan/2026 12:01AM UTC\n\r"
         "\n\r"},
        {0, 11, 3, 1, 0, false, true,
         "\n\r"
         "\033[0;32mIt is 11 o'clock am, Day of the Bull, 1st the Month of the Old Forces.\033[0;0m\n\r"
         "\033[0;35mVerdaneMud\033[0;32m started up Thu 1/Jan/2026 12:00AM UTC\n\r"
         "The system time is Thu 1/Jan/2026 12:02AM UTC\033[0;0m\n\r"
         "\n\r"},
        {1, 12, 16, 1, 0, false, false,
         "\n\r"
         "It is 12 o'clock pm, Day of Deception, 2nd the Month of the Great Evil.\n\r"
         "VerdaneMud started up Thu 1/Jan/2026 12:00AM UTC\n\r"
         "The system time is Thu 1/Jan/2026 12:03AM UTC\n\r"
         "\n\r"},
        {2, 13, 17, 1, 0, false, false,
         "\n\r"
         "It is 1 o'clock pm, Day of Thunder, 3rd the Month of the Great Evil.\n\r"
         "VerdaneMud started up Thu 1/Jan/2026 12:00AM UTC\n\r"
         "The system time is Thu 1/Jan/2026 12:04AM UTC\n\r"
         "\n\r"},
        {3, 23, -1, 1, 0, false, true,
         "\n\r"
         "\033[0;32mIt is 11 o'clock pm, Day of Freedom, 4th the Month of Winter.\033[0;0m\n\r"
         "\033[0;35mVerdaneMud\033[0;32m started up Thu 1/Jan/2026 12:00AM UTC\n\r"
         "The system time is Thu 1/Jan/2026 12:05AM UTC\033[0;0m\n\r"
         "\n\r"},
        {10, 12, 5, 1, 0, false, false,
         "\n\r"
         "It is 12 o'clock pm, Day of Freedom, 11th the Month of the Spring.\n\r"
         "VerdaneMud started up Thu 1/Jan/2026 12:00AM UTC\n\r"
         "The system time is Thu 1/Jan/2026 12:06AM UTC\n\r"
         "\n\r"},
        {20, 1, 6, 1, 0, false, false,
         "\n\r"
         "It is 1 o'clock am, Day of the Moon, 21st the Month of Nature.\n\r"
         "VerdaneMud started up Thu 1/Jan/2026 12:00AM UTC\n\r"
         "The system time is Thu 1/Jan/2026 12:07AM UTC\n\r"
         "\n\r"},
        {21, 6, 7, 1, 0, false, false,
         "\n\r"
         "It is 6 o'clock am, Day of the Bull, 22nd the Month of Futility.\n\r"
         "VerdaneMud started up Thu 1/Jan/2026 12:00AM UTC\n\r"
         "The system time is Thu 1/Jan/2026 12:08AM UTC\n\r"
         "\n\r"},
        {22, 7, 8, 0, 0, false, true,
         "\n\r"
         "\033[0;32mIt is 7 o'clock am, Day of Deception, 23rd the Month of the Dragon.\033[0;0m\n\r"
         "\033[0;35mVerdaneMud\033[0;32m started up Thu 1/Jan/2026 12:00AM UTC\n\r"
         "The system time is Thu 1/Jan/2026 12:09AM UTC\033[0;0m\n\r"
         "\n\r"},
        {4, 22, 9, 0, 0, false, false,
         "\n\r"
         "It is 10 o'clock pm, Day of the Great Gods, 5th the Month of the Sun.\n\r"
         "There is a full moon shining above.\n\r"
         "VerdaneMud started up Thu 1/Jan/2026 12:00AM UTC\n\r"
         "The system time is Thu 1/Jan/2026 12:10AM UTC\n\r"
         "\n\r"},
        {12, 3, 10, 0, 0, false, true,
         "\n\r"
         "\033[0;32mIt is 3 o'clock am, Day of the Sun, 13th the Month of the Heat.\033[0;0m\n\r"
         "\033[0;32mA half moon lends a pale glow to the night sky.\033[0;0m\n\r"
         "\033[0;35mVerdaneMud\033[0;32m started up Thu 1/Jan/2026 12:00AM UTC\n\r"
         "The system time is Thu 1/Jan/2026 12:11AM UTC\033[0;0m\n\r"
         "\n\r"},
        {17, 18, 11, 0, 0, false, false,
         "\n\r"
         "It is 6 o'clock pm, Day of Freedom, 18th the Month of the Battle.\n\r"
         "You can make out the thin sliver of the new moon above.\n\r"
         "VerdaneMud started up Thu 1/Jan/2026 12:00AM UTC\n\r"
         "The system time is Thu 1/Jan/2026 12:12AM UTC\n\r"
         "\n\r"},
        {30, 20, 12, 2, 0, false, false,
         "\n\r"
         "It is 8 o'clock pm, Day of Thunder, 31st the Month of the Dark Shades.\n\r"
         "VerdaneMud started up Thu 1/Jan/2026 12:00AM UTC\n\r"
         "The system time is Thu 1/Jan/2026 12:13AM UTC\n\r"
         "\n\r"},
        {33, 17, 13, 0, 0, false, false,
         "\n\r"
         "It is 5 o'clock pm, Day of the Sun, 34th the Month of the Shadows.\n\r"
         "VerdaneMud started up Thu 1/Jan/2026 12:00AM UTC\n\r"
         "The system time is Thu 1/Jan/2026 12:14AM UTC\n\r"
         "\n\r"},
        {8, 9, 2, 1, 1767229200, true, false,
         "\n\r"
         "It is 9 o'clock am, Day of Deception, 9th the Month of the Frost Giant.\n\r"
         "VerdaneMud started up Thu 1/Jan/2026 12:00AM UTC\n\r"
         "The system time is Thu 1/Jan/2026 12:15AM UTC\n\r"
         "Reboot will be at Thu 1/Jan/2026 1:00AM UTC\n\r"
         "\n\r"},
        {9, 19, 1, 0, 1767229200, false, true,
         "\n\r"
         "\033[0;32mIt is 7 o'clock pm, Day of Thunder, 10th the Month of the Winter Wolf.\033[0;0m\n\r"
         "\033[0;32mA half moon lends a pale glow to the night sky.\033[0;0m\n\r"
         "\033[0;35mVerdaneMud\033[0;32m started up Thu 1/Jan/2026 12:00AM UTC\n\r"
         "The system time is Thu 1/Jan/2026 12:16AM UTC\033[0;0m\n\r"
         "\033[0;31mShutdown will be at Thu 1/Jan/2026 1:00AM UTC\033[0;0m\n\r"
         "\n\r"},
        // The same hour of the same day again, without colour.
        {9, 19, 1, 0, 1767229200, false, false,
         "\n\r"
         "It is 7 o'clock pm, Day of Thunder, 10th the Month of the Winter Wolf.\n\r"
         "A half moon lends a pale glow to the night sky.\n\r"
         "VerdaneMud started up Thu 1/Jan/2026 12:00AM UTC\n\r"
         "The system time is Thu 1/Jan/2026 12:17AM UTC\n\r"
         "Shutdown will be at Thu 1/Jan/2026 1:00AM UTC\n\r"
         "\n\r"},
    };
    // The rows depend on their order, since the system time in each text is the count of steps
    // taken so far. The seventeenth row comes after 17 * 61 = 1037 seconds, or 17 minutes and 17
    // seconds, and reads 12:17AM. A row put in the middle moves the time of all rows after it.
    for (const Case& c : cases) {
        advance_ms(61'000);  // a new minute for every answer
        plane->day = c.day;
        plane->hour = c.hour;
        plane->month = c.month;
        plane->sky = c.sky;
        sysinfo.reboot_time = c.reboot;
        // The second argument sets or clears the flag, so a row does not inherit the value of the
        // row before it. The colour flag below is written in the same way.
        sysinfo.flags.set(SYS_REBOOT, c.reboot_flag);
        ada->ch.act.set(PLR_COLOUR, c.colour);
        // Equality on the whole answer also catches a doubled blank line or a missing colour
        // reset, which a search for a part would let through.
        EXPECT_EQ(run(*ada, do_time), c.told) << c.day << " " << c.hour;
    }
    // The last row left a shutdown time behind, which would add a line to the answer below.
    sysinfo.reboot_time = 0;
    ada->ch.in_room->area = nullptr;  // no plane: only the server's own times
    // The clock has not been moved since the last row, so the time is still 12:17AM, and that row
    // also left colour off.
    EXPECT_EQ(run(*ada, do_time),
              "\n\r"
              "VerdaneMud started up Thu 1/Jan/2026 12:00AM UTC\n\r"
              "The system time is Thu 1/Jan/2026 12:17AM UTC\n\r"
              "\n\r");
}

TEST_F(Information, WeatherOutdoorsAndTheRoomsWarmth) {
    plane->temperature = 0;
    Room& hall = *ada->ch.in_room;
    // Indoors the answer leaves out the sky and tells the warmth of the room, which is what the
    // loop below looks at.
    hall.flags.set(ROOM_INDOORS);
    // The room's warmth wavers by a few degrees; one degree has no plural.
    area->temp = -19;
    // The warmth is drawn anew at each call, so a single answer need not hit one degree. Forty
    // answers are gathered and one hit is enough, which makes the last check a matter of chance,
    // though a miss is unlikely.
    bool one_degree = false;
    for (int i = 0; i < 40; ++i) {
        const std::string told = run(*ada, do_weather);
        // The space before the 1 keeps "11 degrees" and "21 degrees" from being taken for the
        // wrong plural.
        EXPECT_THAT(told, AllOf(Not(HasSubstr("The sky is")), Not(HasSubstr(" 1 degrees"))));
        // The full stop and the line end are part of the search, so "1 degrees" cannot count as a
        // hit, and "about" shuts out "21 degree".
        one_degree = one_degree || told.find("about 1 degree.\n\r") != std::string::npos;
    }
    EXPECT_TRUE(one_degree);
    // The sky is told once the room is no longer marked as indoors and its sector is a field.
    hall.flags.clear(ROOM_INDOORS);
    hall.sector = SECT_FIELD;
    plane->sky = SKY_RAINING;
    // The plane's temperature is still 0 here, yet month 8 makes the wind warm. Direction -4 is
    // told as eastward and speed 60 as a gust.
    plane->month = 8;
    plane->wind_dir = -4;
    plane->wind_speed = 60;
    EXPECT_THAT(run(*ada, do_weather), HasSubstr("The sky is rainy and a warm eastward gust blows.\n\r"));
    // Month 0 and -30 degrees together turn the lightning sky into a blizzard and the wind icy.
    // The direction is left at -4, so the wind is still eastward, and speed 90 makes it a torrent.
    plane->month = 0;
    plane->sky = SKY_LIGHTNING;
    plane->temperature = -30;
    plane->wind_speed = 90;
    EXPECT_THAT(run(*ada, do_weather),
                HasSubstr("The sky is a blizzard of white and a icey eastward torrent blows."));
}

// Gold and bank are held as int, so an amount must be weighed against both before either is
// changed. An amount above zero is paid in, and one with a minus is taken out.
TEST_F(Information, TheBankTakesTypedAmountsWithoutWrapping) {
    // This has to run before the banker is made, since a banker in the room is what allows the
    // command.
    EXPECT_THAT(run(*ada, do_bank, "100"), HasSubstr("Sorry you cant do that here."));
    Char& banker = mobile(170, *ada->ch.in_room, "banker");
    banker.act.set(ACT_BANKER);
    struct Case {
        const char* argument;
        int gold_before;
        int bank_before;
        const char* answer;
        int gold_after;
        int bank_after;
    };
    // The letters k and b multiply by a thousand and by a thousand million, and a fraction is
    // taken with k: "-1.5k" draws 1500 of 2000 and leaves 500. "1.5" without a letter is no amount
    // and merely shows the balance, as "abc" does.
    for (const Case& c : {
             // Three refusals stand at the edges. "-0.5k" is 500 against a balance of 300. "3b" is
             // 3000000000, more than an int holds, and must not wrap into something payable. "1k"
             // on top of 2147483000 would make 2147484000, which is 353 over the largest int,
             // 2147483647.
             Case{"500k", 600000, 0, "You have deposited 500000 coins into your account.", 100000, 500000},
             Case{"-1.5k", 0, 2000, "You have withdrawn 1500 coins from your account.", 1500, 500},
             Case{"-all", 0, 300, "That leaves you with a total of 0 coins.", 300, 0},
             Case{"abc", 5, 300, "You currently have 300 coins in the bank.", 5, 300},
             Case{"1.5", 5, 300, "You currently have 300 coins in the bank.", 5, 300},
             Case{"-0.5k", 0, 300, "You can't withdraw that amount.", 0, 300},
             Case{"3b", 2000000000, 0, "You don't have enough money for that.", 2000000000, 0},
             Case{"1k", 5000, 2147483000, "That is more gold than can be held.", 5000, 2147483000},
             Case{"+all", 0, 10, "Try using numbers only please.\n\rYou can't withdraw that amount.", 0, 10},
         }) {
        // Both sums are written for every row, so no row builds on what an earlier one moved.
        ada->ch.gold = c.gold_before;
        ada->ch.pcdata->bank = c.bank_before;
        EXPECT_THAT(run(*ada, do_bank, c.argument), HasSubstr(c.answer)) << c.argument;
        // Both sides are checked after refusals too: a refused amount must leave the purse and the
        // account as they were.
        EXPECT_EQ(ada->ch.gold, c.gold_after) << c.argument;
        EXPECT_EQ(ada->ch.pcdata->bank, c.bank_after) << c.argument;
    }
}

TEST_F(Information, TheBankerAnswersHisOwnCustomer) {
    Char& banker = mobile(170, *ada->ch.in_room, "banker");
    banker.act.set(ACT_BANKER);
    // "Ada" is the beginning of "Adam", so an answer addressed by looking up a name could reach
    // the wrong one of the two.
    Player& adam = walker("Adam", *ada->ch.in_room);
    adam.ch.pcdata->bank = 77;
    ada->ch.pcdata->bank = 12;
    EXPECT_THAT(run(adam, do_bank), HasSubstr("You currently have 77 coins in the bank."));
    // Ada is in the same room, and Adam's balance must not appear in what she receives.
    EXPECT_THAT(ada->received(), Not(HasSubstr("77")));
    // Some gold is needed for "+all" to be a deposit, which is what the banker gives thanks for.
    ada->ch.gold = 10;
    EXPECT_THAT(run(*ada, do_bank, "+all"), HasSubstr("Thank you Ada, for using our facility."));
}

TEST_F(Information, RaceInformationKeepsNpcRacesToImmortals) {
    int npc_race = -1;
    // Takes the first race kept for NPCs, whatever its place in the table, so the test does not
    // depend on one race's name.
    for (int race = 0; race < race_count && npc_race < 0; ++race)
        if (race_table[race].race_flags.has(RACE_NPC_ONLY)) npc_race = race;
    // An ASSERT, since going on with -1 would read in front of the table.
    ASSERT_GE(npc_race, 0);
    const std::string npc_name = race_table[npc_race].name;
    EXPECT_THAT(run(*ada, do_raceinfo, npc_name), HasSubstr("You don't have permission."));
    EXPECT_THAT(run(*ada, do_raceinfo, "nosuchrace"), HasSubstr("That race doesn't exist."));
    // The trailing space in the search for the NPC race keeps a longer name that begins alike from
    // counting as that race.
    const std::string list = run(*ada, do_raceinfo);
    EXPECT_THAT(list, AllOf(HasSubstr("The races currently available for Verdane are:\n\rHuman "),
                            Not(HasSubstr(npc_name + " "))));
    EXPECT_THAT(run(*ada, do_raceinfo, "human"),
                AllOf(HasSubstr("Statistics for the Human race:\n\rHuman            STR(15)"),
                      HasSubstr("This race has a normal body temperature of 37 degrees."),
                      HasSubstr("This race can speak the following languages:\n\r    Common \n\r"),
                      Not(HasSubstr("Racial size"))));
    // From here on Ada is an immortal: the race refused above is now shown, and with it the racial
    // size that was left out of the answer on humans.
    ada->ch.level = 300;
    ada->ch.pcdata->page = -99;
    EXPECT_THAT(run(*ada, do_raceinfo, "list all"), HasSubstr("*" + npc_name));
    EXPECT_THAT(run(*ada, do_raceinfo, npc_name), HasSubstr("Racial size:"));
    ada->ch.pcdata->security = 1;
    const std::string names = run(*ada, do_raceinfo, "short");
    // The star means something different in the two lists: "list all" puts it before the NPC race,
    // while "short" puts it before Human and a space before the NPC race.
    EXPECT_THAT(names, AllOf(HasSubstr("*Human"), HasSubstr(" " + npc_name)));
    // Names stand four to a row and the last row may be partly filled, so the division rounds up:
    // 9 races would give (9 + 3) / 4 = 3 rows. The 2 is for the other lines of the answer.
    EXPECT_EQ(std::count(names.begin(), names.end(), '\n'), (race_count + 3) / 4 + 2);
}

TEST_F(Information, TheTopTenFirstAndAPurgeEmptiesEveryTable) {
    // Asked before any table is made, so there is nothing yet to show.
    EXPECT_THAT(run(*ada, do_highest), HasSubstr("Sorry, there is no highest list for that."));
    EXPECT_THAT(run(*ada, do_highest, "to"), HasSubstr("That was too short, try a longer word."));
    // Two tables are made so that the purge has to go past the first one.
    for (const char* type : {"TopTen", "Mage"}) {
        High& high = *new_high();
        high.type = type;
        HighEnt& best = *new_high_entry();
        best.name = "Ada";
        best.level = 40;
        best.sublevel = 3;
        // The table keeps the address of the entry, and a null pointer in slot 0 is how the check
        // after the purge knows an empty table.
        high.highent[0] = &best;
        highest_list.push_back(high);
    }
    const std::string top = run(*ada, do_highest);
    // Class and race were not set on the entry, so "Mag Human" is what their defaults print. The
    // line is compared with its padding, so the column widths count as well.
    EXPECT_THAT(top, AllOf(HasSubstr("/(Highest TopTen)\\"),
                           HasSubstr("| Ada                 Mag Human   40 (  3) |")));
    // The type is found whatever its case: "mage" reaches the table named "Mage".
    EXPECT_THAT(run(*ada, do_highest, "mage"), HasSubstr("/(Highest Mage)\\"));
    // Raised before the purge, which is asked for at this level and not at Ada's first one.
    ada->ch.level = 800;
    // The usage line is expected even though the purge is carried out.
    EXPECT_THAT(run(*ada, do_highest, "purge all"),
                AllOf(HasSubstr("Usage: high purge [all|list].\n\r"), HasSubstr("Purging high lists.")));
    // The tables stay in the list and lose their entries, so the plain command afterwards still
    // works but has no line for Ada.
    for (const High& high : highest_list) EXPECT_EQ(high.highent[0], nullptr);
    EXPECT_THAT(run(*ada, do_highest), Not(HasSubstr("| Ada")));
}

TEST_F(Information, LastReadsTheFileOfAnAbsentPlayer) {
    EXPECT_THAT(run(*ada, do_last), HasSubstr("Which person did you wish to know about?"));
    // Someone who is in the game is not looked up on file; the asker is sent to whois.
    walker("Bob", *ada->ch.in_room);
    EXPECT_THAT(run(*ada, do_last, "bob"), HasSubstr("Use the command: whois."));
    // A name with a digit is turned away as impossible, while "nobody" is a possible name that has
    // no file. The answer to the latter shows it with a capital.
    EXPECT_THAT(run(*ada, do_last, "x1"),
                HasSubstr("It is not possible that a character exists by that name."));
    EXPECT_THAT(run(*ada, do_last, "nobody"),
                HasSubstr("The histories of this world contain no reference to Nobody."));

    Player& cy = walker("Cyrus", place(102, "The Yard"));
    cy.ch.level = 12;
    // Something to carry, so that reading the file back has an object to make and to clear away
    // again.
    object_on(cy.ch, 120, ITEM_TRASH, "pebble");
    // The save must come before the extraction, since the file is all that is left of Cyrus
    // afterwards. It is an ASSERT because everything below needs that file.
    ASSERT_TRUE(save_char_obj(cy.ch));
    extract_char(cy.ch, true);
    pulse();
    // Counted after Cyrus and his pebble have gone and before the file is read, so a leftover from
    // the reading would show as a larger number.
    const std::size_t people = char_list.size();
    const std::size_t things = obj_list.size();
    // An hour goes by so that the time told can be told apart from the present one: it must be the
    // start time, when he was saved.
    advance_ms(3600 * 1000);
    pulse();
    const std::string told = run(*ada, do_last, "cyrus");
    EXPECT_THAT(told,
                AllOf(HasSubstr("Cyrus is a level 12 Human Mage.\n\r"),
                      HasSubstr(format("They were last seen on Verdane on %s", time_string(start_time)))));
    // Reading the file leaves neither the player nor what he carries in the world.
    EXPECT_EQ(char_list.size(), people);
    EXPECT_EQ(obj_list.size(), things);
}

TEST_F(Information, RandomRollsWithinItsBounds) {
    // A low bound above the high one is refused with the usage line, as is a word that is no
    // number.
    EXPECT_THAT(run(*ada, do_random, "10 5"), HasSubstr("Usage: random [low] [high]"));
    EXPECT_THAT(run(*ada, do_random, "ten"), HasSubstr("Usage: random [low] [high]"));
    EXPECT_THAT(run(*ada, do_random), HasSubstr("out of 0 to 100."));
    Player& bob = walker("Bob", *ada->ch.in_room);
    // With equal bounds the roll can have one result, so the whole sentence can be checked, both
    // for the one who rolls and for Bob who looks on.
    EXPECT_THAT(run(*ada, do_random, "7 7"), HasSubstr("to get 7 out of 7 to 7."));
    EXPECT_THAT(bob.received(), HasSubstr("Ada uses its random number generator to get 7 out of 7 to 7."));
    // The span between these bounds is 4000000000, more than an int can hold, so it must not be
    // worked out in one. The check covers the bounds as told, not the number drawn.
    EXPECT_THAT(run(*ada, do_random, "-2000000000 2000000000"),
                HasSubstr("out of -2000000000 to 2000000000."));
}

TEST_F(Information, QuoteGivesOneOfItsSayings) {
    // One saying is given at a time, so each alternative is a piece of a different one. A saying
    // added to the command needs a piece of its own here, or the test would fail now and then.
    EXPECT_THAT(run(*ada, do_quote), AnyOf(HasSubstr("altum viditur"), HasSubstr("Vinum"), HasSubstr("pig")));
}

}  // namespace
