/*
 * Checks the area list, the game's counters, the most killed mobiles and the memory report by
 * typing the commands as a player and matching the text that comes back. The fixture's helpers put
 * areas and mobile prototypes into the world's own list and hash, which the commands then read.
 * The counters are globals that the tests write before they type, so a test that needs a zero sets
 * it. Level and trust decide how much is shown, and they are raised within a test to compare both
 * views.
 */
#include "commands/info/statistics.h"

#include <string>

#include "support/game_test.h"
#include "world/records/area.h"
#include "world/records/char.h"
#include "world/records/clan.h"
#include "world/records/descriptor.h"
#include "world/records/mobile.h"
#include "world/records/plane.h"
#include "world/records/religion.h"
#include "world/records/sysinfo.h"
#include "world/records/world.h"

namespace {

using testing::AllOf;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;

// The helpers hand back references, so a test can go on to set fields such as flags or the order
// after the record has been linked.
class Statistics : public GameTest {
  protected:
    // The plane may be null, as in the mobdeath tests, which need an area just as a home for their
    // mobiles.
    Area& area(std::string_view name, int low, int high, Plane* plane) {
        Area& made = *new_area();
        made.name = name;
        made.low_level = low;
        made.high_level = high;
        // A whole number: 25 and 35 give the 30 that stands in brackets in the Temple's line.
        made.ave_level = (low + high) / 2;
        made.plane = plane;
        area_list.push_back(made);
        return made;
    }
    Plane& plane(std::string_view name) {
        Plane& made = *new_plane();
        made.name = name;
        return made;
    }
    Mobile& proto(Area& home, int vnum, std::string_view short_descr, int killed) {
        Mobile& made = *new_mob_index();
        made.vnum = vnum;
        made.area = &home;
        made.short_descr = short_descr;
        made.killed = killed;
        // Must come after the vnum is set, since the vnum picks the bucket that the prototype is
        // hung in.
        link_mob_index(made);
        return made;
    }
};

TEST_F(Statistics, AreasAreChosenByLevelRangeAndPlane) {
    Plane& surface = plane("surface");
    Plane& depths = plane("depths");
    area("Meadow", 1, 10, &surface);
    area("Caverns", 15, 40, &depths);
    area("Secret", 1, 250, &surface).flags.set(AREA_HIDDEN);
    Clan& order = *new_clan();
    order.religion = new_religion();
    order.religion->display = "the Lantern";
    area("Temple", 25, 35, &surface).order = &order;
    area("Fort", 50, 60, &surface).order = new_clan();  // an order that serves no religion

    struct Case {
        const char* argument;
        int found;
        const char* shown;
        const char* absent;
    };
    // One number picks the areas whose range holds it: 30 lies in Caverns (15-40) and Temple
    // (25-35). Two numbers pick the ranges that overlap theirs: 10 to 20 touches Meadow at 10 and
    // Caverns from 15 on, but not Temple. A word is matched with the start of a plane's name. The
    // hidden area isn't counted in any row.
    const Case cases[] = {
        {"", 4, "Meadow", "Secret"},
        {"30", 2, "Caverns", "Meadow"},
        {"10 20", 2, "Meadow", "Temple"},
        {"dep", 1, "Caverns", "Meadow"},
        {"1 30 surf", 2, "Temple", "Caverns"},
        {"all", 4, "Fort", "Secret"},  // a mortal's "all" is a plane that does not exist
    };
    Player& ada = player("Ada", room(3001));
    for (const Case& c : cases) {
        const std::string reply = ada.types(std::string("areas ") + c.argument);
        // This row is checked apart from the others, and its count and names aren't used.
        if (std::string_view(c.argument) == "all") {
            EXPECT_THAT(reply, HasSubstr("A total of 0 area(s) were found."));
            continue;
        }
        EXPECT_THAT(reply, AllOf(HasSubstr(format("A total of %d area(s) were found.", c.found)),
                                 HasSubstr(c.shown), Not(HasSubstr(c.absent))))
            << c.argument;
    }
    EXPECT_THAT(
        ada.types("areas 30"),
        HasSubstr("{  25-  35 [  30]} Temple                         [surface   ] {the Lantern}\n\r"));
    // The line ends right after the plane: the Fort has an order but no religion, so no braces
    // follow.
    EXPECT_THAT(ada.types("areas 55"), HasSubstr("[surface   ]\n\r"));

    // Now "all" is understood and the hidden area joins the other four.
    ada.ch.level = ada.ch.trust = 300;
    EXPECT_THAT(ada.types("areas all"), AllOf(HasSubstr("Secret"), HasSubstr("A total of 5 area(s)")));
}

TEST_F(Statistics, TheStatisticsShowTheCountersAndToTheHighestTheTraffic) {
    sysinfo.name = "Verdane";
    sysinfo.levels_gained = 7;
    sysinfo.mob_deaths = 3;
    Player& ada = player("Ada", room(3001));
    ada.ch.level = 20;
    // Four words lead to the same report. At level 20 it must leave out the traffic lines.
    for (const char* command : {"statistics", "sysinfo", "count", "uptime"}) {
        const std::string reply = ada.types(command);
        EXPECT_THAT(reply, AllOf(HasSubstr("VerdaneMUD Statistics:\n\rVerdane, Version 1.0 build 1 ()\n\r"),
                                 HasSubstr("Levels Gained:        7   Character deaths:         0\n\r"),
                                 HasSubstr("Mobile Deaths:        3\n\r"), Not(HasSubstr("Data"))))
            << command;
    }

    // Right after the boot no second has passed: the rate is still a number.
    ada.ch.level = ada.ch.trust = 900;
    // 3 * 1048576 bytes are 3.00Mb, or 3072Kb. Times 8 that is 24576 kilobits, the rate that one
    // full minute would give.
    bytes_sent = 3 * 1048576;
    bytes_received = 2048;
    EXPECT_THAT(ada.types("statistics"),
                AllOf(HasSubstr("Data transmitted [total/per minute]: 3.00Mb / 24576.00Kbps\n\r"),
                      HasSubstr("Data received [total/per minute]:    2.0")));  // and the line just typed
}

TEST_F(Statistics, MobdeathListsTheMostKilledInTwoColumns) {
    Player& ada = player("Ada", room(3001));
    ada.ch.level = 20;
    // The counter is global and the test above sets it to 3, so it is put back to zero here.
    sysinfo.mob_deaths = 0;
    EXPECT_THAT(ada.types("mobdeath"), AllOf(HasSubstr("Most frequently killed mobiles since startup:\n\r"
                                                       "Total number killed:    0.\n\r"),
                                             Not(HasSubstr("["))));

    Area& home = area("Meadow", 1, 10, nullptr);
    // Rat 0 has 20 kills, rat 1 has 19 and so on down to 10 for rat 10; rat 11 has none. The tie
    // shares 17 with rat 3 and comes after it, in fifth place. Ten names are shown, five to a
    // column, so the sixth, rat 4, stands beside the first, and rat 8 is the last to fit.
    for (int i = 0; i < 12; ++i) proto(home, 100 + i, format("rat %d", i), i < 11 ? 20 - i : 0);
    proto(home, 200, "a tie", 17);
    const std::string reply = ada.types("mobdeath");
    EXPECT_THAT(reply,
                HasSubstr("Rat 0                          [ 20] | Rat 4                          [ 16]\n\r"));
    EXPECT_THAT(reply,
                HasSubstr("A tie                          [ 17] | Rat 8                          [ 12]\n\r"));
    EXPECT_THAT(reply, AllOf(HasSubstr("Rat 8"), Not(HasSubstr("Rat 9")), Not(HasSubstr("Rat 11"))));
}

// Equal counts keep the order of the vnum hash, whose buckets are vnum
// modulo 1024: 1030 comes before 1010 there, though not by vnum or by area.
TEST_F(Statistics, MobdeathBreaksTiesInHashOrder) {
    Player& ada = player("Ada", room(3001));
    ada.ch.level = 20;
    Area& home = area("Meadow", 1, 10, nullptr);
    // The vole is linked first and has the lower vnum. The buckets alone put the mole ahead: 1030
    // falls in bucket 6 and 1010 in bucket 1010.
    proto(home, 1010, "a vole", 4);
    proto(home, 1030, "a mole", 4);
    const std::string reply = ada.types("mobdeath");
    EXPECT_LT(reply.find("A mole"), reply.find("A vole")) << reply;
}

TEST_F(Statistics, MemoryNeedsTheGrant) {
    Player& ada = player("Ada", room(3001));
    ada.ch.level = ada.ch.trust = 800;
    // Even level and trust of 800 don't open the report; the command's name has to stand in
    // immskill.
    EXPECT_THAT(ada.types("memory"), HasSubstr("Sorry, you are not authorized to use memory.\n\r"));
    ada.ch.pcdata->immskill = "memory";
    ada.ch.pcdata->page = -1;  // the whole report at once
    EXPECT_THAT(ada.types("memory"), AllOf(HasSubstr("----------- Permanent Memory -----------\n\r"),
                                           HasSubstr("Rooms       "), HasSubstr("Shared Strings   ")));
}

}  // namespace
