// The clock and the weather, the bank, the races, the top-ten tables, the
// last visit of a player, the dice and the quotations.
#include <algorithm>
#include <string>

#include "commands/command_test.h"
#include "commands/info/information.h"
#include "world/records/high.h"
#include "world/records/plane.h"
#include "world/rules/planes.h"
#include "world/storage/player_files.h"

using ::testing::AllOf;
using ::testing::AnyOf;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

class Information : public CommandTest {
  protected:
    void SetUp() override {
        CommandTest::SetUp();
        plane = new_plane();
        plane->name = "surface";
        area->plane = plane;
        ada = &walker("Ada", place(101, "The Long Hall"));
    }
    Plane* plane = nullptr;
    Player* ada = nullptr;
};

TEST_F(Information, TheClockNamesDaysAndHoursAsPeopleSayThem) {
    plane->sky = SKY_CLOUDY;
    plane->month = 3;
    struct Case {
        int day;
        int hour;
        const char* shown;
    };
    for (const Case& c : {Case{0, 0, "It is 12 o'clock am, Day of %s, 1st the Month"},
                          Case{10, 12, "It is 12 o'clock pm, Day of %s, 11th the Month"},
                          Case{20, 13, "It is 1 o'clock pm, Day of %s, 21st the Month"},
                          Case{21, 11, "It is 11 o'clock am, Day of %s, 22nd the Month"}}) {
        plane->day = c.day;
        plane->hour = c.hour;
        const std::string expected = format("It is %s", std::string_view(c.shown).substr(6));
        std::string line = expected;
        line.replace(line.find("%s"), 2, day_names[(c.day + 1) % 7]);
        EXPECT_THAT(run(*ada, do_time), HasSubstr(line)) << c.day;
    }
    EXPECT_THAT(run(*ada, do_time),
                AllOf(HasSubstr(month_names[3]), HasSubstr("VerdaneMud started up"), Not(HasSubstr("moon"))));
    plane->sky = SKY_CLOUDLESS;
    plane->hour = 22;
    plane->day = 4;  // (4 + 30) % 34 - 17 is -17: full
    EXPECT_THAT(run(*ada, do_time), HasSubstr("There is a full moon shining above."));
}

TEST_F(Information, WeatherOutdoorsAndTheRoomsWarmth) {
    plane->temperature = 0;
    Room& hall = *ada->ch.in_room;
    hall.flags.set(ROOM_INDOORS);
    // The room's warmth wavers by a few degrees; one degree has no plural.
    area->temp = -19;
    bool one_degree = false;
    for (int i = 0; i < 40; ++i) {
        const std::string told = run(*ada, do_weather);
        EXPECT_THAT(told, AllOf(Not(HasSubstr("The sky is")), Not(HasSubstr(" 1 degrees"))));
        one_degree = one_degree || told.find("about 1 degree.\n\r") != std::string::npos;
    }
    EXPECT_TRUE(one_degree);
    hall.flags.clear(ROOM_INDOORS);
    hall.sector = SECT_FIELD;
    plane->sky = SKY_RAINING;
    plane->month = 8;
    plane->wind_dir = -4;
    plane->wind_speed = 60;
    EXPECT_THAT(run(*ada, do_weather), HasSubstr("The sky is rainy and a warm eastward gust blows.\n\r"));
    plane->month = 0;
    plane->sky = SKY_LIGHTNING;
    plane->temperature = -30;
    plane->wind_speed = 90;
    EXPECT_THAT(run(*ada, do_weather),
                HasSubstr("The sky is a blizzard of white and a icey eastward torrent blows."));
}

TEST_F(Information, TheBankTakesTypedAmountsWithoutWrapping) {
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
    for (const Case& c : {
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
        ada->ch.gold = c.gold_before;
        ada->ch.pcdata->bank = c.bank_before;
        EXPECT_THAT(run(*ada, do_bank, c.argument), HasSubstr(c.answer)) << c.argument;
        EXPECT_EQ(ada->ch.gold, c.gold_after) << c.argument;
        EXPECT_EQ(ada->ch.pcdata->bank, c.bank_after) << c.argument;
    }
}

TEST_F(Information, TheBankerAnswersHisOwnCustomer) {
    Char& banker = mobile(170, *ada->ch.in_room, "banker");
    banker.act.set(ACT_BANKER);
    Player& adam = walker("Adam", *ada->ch.in_room);
    adam.ch.pcdata->bank = 77;
    ada->ch.pcdata->bank = 12;
    EXPECT_THAT(run(adam, do_bank), HasSubstr("You currently have 77 coins in the bank."));
    EXPECT_THAT(ada->received(), Not(HasSubstr("77")));
    ada->ch.gold = 10;
    EXPECT_THAT(run(*ada, do_bank, "+all"), HasSubstr("Thank you Ada, for using our facility."));
}

TEST_F(Information, RaceInformationKeepsNpcRacesToImmortals) {
    int npc_race = -1;
    for (int race = 0; race < race_count && npc_race < 0; ++race)
        if (race_table[race].race_flags.has(RACE_NPC_ONLY)) npc_race = race;
    ASSERT_GE(npc_race, 0);
    const std::string npc_name = race_table[npc_race].name;
    EXPECT_THAT(run(*ada, do_raceinfo, npc_name), HasSubstr("You don't have permission."));
    EXPECT_THAT(run(*ada, do_raceinfo, "nosuchrace"), HasSubstr("That race doesn't exist."));
    const std::string list = run(*ada, do_raceinfo);
    EXPECT_THAT(list, AllOf(HasSubstr("The races currently available for Verdane are:\n\rHuman "),
                            Not(HasSubstr(npc_name + " "))));
    EXPECT_THAT(run(*ada, do_raceinfo, "human"),
                AllOf(HasSubstr("Statistics for the Human race:\n\rHuman            STR(15)"),
                      HasSubstr("This race has a normal body temperature of 37 degrees."),
                      HasSubstr("This race can speak the following languages:\n\r    Common \n\r"),
                      Not(HasSubstr("Racial size"))));
    ada->ch.level = 300;
    ada->ch.pcdata->page = -99;
    EXPECT_THAT(run(*ada, do_raceinfo, "list all"), HasSubstr("*" + npc_name));
    EXPECT_THAT(run(*ada, do_raceinfo, npc_name), HasSubstr("Racial size:"));
    ada->ch.pcdata->security = 1;
    const std::string names = run(*ada, do_raceinfo, "short");
    EXPECT_THAT(names, AllOf(HasSubstr("*Human"), HasSubstr(" " + npc_name)));
    EXPECT_EQ(std::count(names.begin(), names.end(), '\n'), (race_count + 3) / 4 + 2);
}

TEST_F(Information, TheTopTenFirstAndAPurgeEmptiesEveryTable) {
    EXPECT_THAT(run(*ada, do_highest), HasSubstr("Sorry, there is no highest list for that."));
    EXPECT_THAT(run(*ada, do_highest, "to"), HasSubstr("That was too short, try a longer word."));
    for (const char* type : {"TopTen", "Mage"}) {
        High& high = *new_high();
        high.type = type;
        HighEnt& best = *new_high_entry();
        best.name = "Ada";
        best.level = 40;
        best.sublevel = 3;
        high.highent[0] = &best;
        highest_list.push_back(high);
    }
    const std::string top = run(*ada, do_highest);
    EXPECT_THAT(top, AllOf(HasSubstr("/(Highest TopTen)\\"),
                           HasSubstr("| Ada                 Mag Human   40 (  3) |")));
    EXPECT_THAT(run(*ada, do_highest, "mage"), HasSubstr("/(Highest Mage)\\"));
    ada->ch.level = 800;
    EXPECT_THAT(run(*ada, do_highest, "purge all"),
                AllOf(HasSubstr("Usage: high purge [all|list].\n\r"), HasSubstr("Purging high lists.")));
    for (const High& high : highest_list) EXPECT_EQ(high.highent[0], nullptr);
    EXPECT_THAT(run(*ada, do_highest), Not(HasSubstr("| Ada")));
}

TEST_F(Information, LastReadsTheFileOfAnAbsentPlayer) {
    EXPECT_THAT(run(*ada, do_last), HasSubstr("Which person did you wish to know about?"));
    walker("Bob", *ada->ch.in_room);
    EXPECT_THAT(run(*ada, do_last, "bob"), HasSubstr("Use the command: whois."));
    EXPECT_THAT(run(*ada, do_last, "x1"),
                HasSubstr("It is not possible that a character exists by that name."));
    EXPECT_THAT(run(*ada, do_last, "nobody"),
                HasSubstr("The histories of this world contain no reference to Nobody."));

    Player& cy = walker("Cyrus", place(102, "The Yard"));
    cy.ch.level = 12;
    object_on(cy.ch, 120, ITEM_TRASH, "pebble");
    ASSERT_TRUE(save_char_obj(cy.ch));
    extract_char(cy.ch, true);
    pulse();
    const std::size_t people = char_list.size();
    const std::size_t things = obj_list.size();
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
    EXPECT_THAT(run(*ada, do_random, "10 5"), HasSubstr("Usage: random [low] [high]"));
    EXPECT_THAT(run(*ada, do_random, "ten"), HasSubstr("Usage: random [low] [high]"));
    EXPECT_THAT(run(*ada, do_random), HasSubstr("out of 0 to 100."));
    Player& bob = walker("Bob", *ada->ch.in_room);
    EXPECT_THAT(run(*ada, do_random, "7 7"), HasSubstr("to get 7 out of 7 to 7."));
    EXPECT_THAT(bob.received(), HasSubstr("Ada uses its random number generator to get 7 out of 7 to 7."));
    EXPECT_THAT(run(*ada, do_random, "-2000000000 2000000000"),
                HasSubstr("out of -2000000000 to 2000000000."));
}

TEST_F(Information, QuoteGivesOneOfItsSayings) {
    EXPECT_THAT(run(*ada, do_quote), AnyOf(HasSubstr("altum viditur"), HasSubstr("Vinum"), HasSubstr("pig")));
}

}  // namespace
