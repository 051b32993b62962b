/*
 * Drives a plane's clock and weather one hour at a time and checks both the plane's new state and
 * the text that players receive. SetUp links one plane to one area, outdoors() puts rooms into
 * that area, and a test sets the plane just short of the event it wants before calling
 * advance_plane. Where text is expected, pulse() has to run before received() is read.
 */
#include "world/rules/weather.h"

#include "support/game_test.h"
#include "world/records/area.h"
#include "world/records/char.h"
#include "world/records/plane.h"
#include "world/records/world.h"
#include "world/rules/planes.h"

namespace {

using testing::HasSubstr;
using testing::Not;

// Plane and area start calm, so that a change in a test comes from the fields the test itself
// sets.
class Weather : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        plane = new_plane();
        settle(*plane);
        area = new_area();
        area->plane = plane;
    }

    // A calm day in spring: no sky change is possible at this pressure.
    static void settle(Plane& p) {
        p.hour = 10;
        p.day = 3;
        p.month = 6;
        p.sky = SKY_CLOUDY;
        p.mmhg = 1000;
        p.change = 0;
    }

    // Without an area of its own the room joins the fixture's, and so lies under the plane that
    // the tests advance.
    Room& outdoors(int vnum, Area* in = nullptr) {
        Room& r = room(vnum);
        r.area = in ? in : area;
        r.sector = SECT_FIELD;
        return r;
    }

    Plane* plane = nullptr;
    Area* area = nullptr;
};

TEST_F(Weather, TheCalendarRollsOverIntoANewYear) {
    plane->hour = 23;
    plane->day = 34;
    plane->month = 16;
    plane->year = 700;
    // One hour carries through every field: hours run 0 to 23, days 0 to 34 and months 0 to 16,
    // all counted from zero.
    advance_plane(*plane);
    EXPECT_EQ(plane->hour, 0);
    EXPECT_EQ(plane->day, 0);
    EXPECT_EQ(plane->month, 0);
    EXPECT_EQ(plane->year, 701);
}

TEST_F(Weather, OnlyTheAwakeOutdoorsOnThePlaneSeeTheSunrise) {
    Player& field = player("Ada", outdoors(100));
    Room& hall = outdoors(101);
    hall.flags.set(ROOM_INDOORS);
    Player& inside = player("Bo", hall);
    Room& lake = outdoors(102);
    lake.sector = SECT_UNDERWATER;
    Player& diver = player("Cy", lake);
    Player& sleeper = player("Di", outdoors(103));
    sleeper.ch.position = POS_SLEEPING;
    Player& busy = player("Ed", outdoors(104));
    busy.ch.act.set(PLR_BUSY);
    Area* elsewhere = new_area();
    elsewhere->plane = new_plane();
    Player& stranger = player("Fi", outdoors(105, elsewhere));

    plane->hour = 5;
    advance_plane(*plane);
    pulse();
    EXPECT_EQ(plane->sunlight, SUN_RISE);
    EXPECT_THAT(field.received(), HasSubstr("peeks over the eastern horizon"));
    // Each of the five is shut out for a different reason: indoors, under water, asleep, busy, or
    // on another plane.
    for (Player* deaf : {&inside, &diver, &sleeper, &busy, &stranger})
        EXPECT_THAT(deaf->received(), Not(HasSubstr("eastern horizon"))) << deaf->ch.name.view();
}

TEST_F(Weather, LowPressureAlwaysBringsClouds) {
    Player& field = player("Ada", outdoors(100));
    plane->sky = SKY_CLOUDLESS;
    plane->mmhg = 960;
    plane->change = -12;
    const int wind = plane->wind_speed;
    advance_plane(*plane);
    pulse();
    EXPECT_EQ(plane->sky, SKY_CLOUDY);
    EXPECT_GT(plane->wind_speed, wind);
    EXPECT_THAT(field.received(), HasSubstr("begin to build in the sky"));
}

TEST_F(Weather, TheFuzzedTemperatureIsNeverBelowOne) {
    plane->hour = 1;  // two o'clock: a base of -2
    advance_plane(*plane);
    // The floor is applied after the fuzz, so the result is exactly 1 whatever the roll.
    EXPECT_EQ(plane->temperature, 1);
}

TEST_F(Weather, AnImpossibleSkyIsReportedAndCleared) {
    plane->sky = 9;
    advance_plane(*plane);
    EXPECT_EQ(plane->sky, SKY_CLOUDLESS);
}

}  // namespace
