/*
 * Moves the planes on by one hour per call of weather_update and tells awake players outdoors what
 * changed in the sky. The steps of advance_plane pass their results through the fields of Plane:
 * the clock sets the month that steers the pressure, the pressure decides the sky, and hour, sky
 * and pressure give the temperature. A step moved earlier would work from the previous hour's
 * values.
 */
#include "world/rules/weather.h"

#include <algorithm>
#include <string>

#include "base/log.h"
#include "base/random.h"
#include "world/output/send.h"
#include "world/records/descriptor.h"
#include "world/records/world.h"
#include "world/rules/planes.h"

namespace {

// One step between two skies, with its text for winter and for other months. The table pairs
// neighbouring states, as next_sky moves a known sky by one step at most.
struct SkyChange {
    int from;
    int to;
    const char* winter;
    const char* other;
};

constexpr SkyChange sky_changes[] = {
    {SKY_CLOUDLESS, SKY_CLOUDY, "&bA few &wsnow flakes&b drift down from the grey sky.&n\n\r",
     "&wClouds&b begin to build in the sky.&n\n\r"},
    {SKY_CLOUDY, SKY_RAINING, "&wIcy cold &Wsnow&b begins to fall.&n\n\r",
     "&bThe sky opens up and it starts &craining&b.&n\n\r"},
    {SKY_CLOUDY, SKY_CLOUDLESS, "&bThe &wsnow&b gradually lets up.&n\n\r",
     "&bThe &wclouds&b clear and &cblue sky&b shows through.&n\n\r"},
    {SKY_RAINING, SKY_LIGHTNING, "&bA churning &f&Wblizzard&n&b surrounds you.&n\n\r",
     "&bHuge bolts of &Wlightning&b &fflash&n&b in the sky.&n\n\r"},
    {SKY_RAINING, SKY_CLOUDY, "&bThe rain swiftly subsides, leaving leaden skies.&n\n\r",
     "&bThe &crain&b stops.&n\n\r"},
    {SKY_LIGHTNING, SKY_RAINING, "&bThe sheets of churning &wice&b slowly turns to a light mist.&n\n\r",
     "&bThe storm quietens and the &Wlightning&b stops.&n\n\r"},
};

struct HourChange {
    int hour;
    int sunlight;
    const char* message;
};

constexpr HourChange hour_changes[] = {
    {6, SUN_RISE, "&bThe &Ysun&b peeks over the eastern horizon.&n\n\r"},
    {7, SUN_LIGHT, "&bThe sky brightens into &yday&b.&n\n\r"},
    {19, SUN_SET, "&bThe &Ysun&b sinks below the western horizon.&n\n\r"},
    {20, SUN_DARK, "&KNight&b covers the land in a blanket of &Kdarkness&b.&n\n\r"},
};

// Sunlight changes at the four listed hours and is kept in the plane between them. The carries
// must run from hour to year, because each tests a field that the one before may have raised.
std::string advance_clock(Plane& plane) {
    std::string message;
    ++plane.hour;
    for (const HourChange& change : hour_changes)
        if (plane.hour == change.hour) {
            plane.sunlight = change.sunlight;
            message = change.message;
        }
    if (plane.hour >= hours_per_day) {
        plane.hour = 0;
        ++plane.day;
    }
    if (plane.day >= days_per_month) {
        plane.day = 0;
        ++plane.month;
    }
    if (plane.month >= months_per_year) {
        plane.month = 0;
        ++plane.year;
    }
    return message;
}

// The pull is 2 to 8 toward the target, and the two gust rolls differ by -10 to 10. The last
// change carries over, so a trend can build up, held to 12 a call. In month 3, from 1000 with a
// change of 4, a pull of 6 and equal gusts, the pressure goes to 1010.
void change_pressure(Plane& plane) {
    const int target = plane.month <= 8 ? 1016 : 986;
    const int pull = dice(1, 4) * (plane.mmhg < target ? 2 : -2);
    const int gust = dice(2, 6);
    plane.change = std::clamp(plane.change + pull + gust - dice(2, 6), -12, 12);
    plane.mmhg = std::clamp(plane.mmhg + plane.change, 960, 1040);
}

bool one_in_four() { return number_bits(2) == 0; }

// The sky's next state; the pressure decides, with some chance near the edges.
int next_sky(const Plane& plane) {
    // The limits differ by direction, so the sky does not flicker around one value: clouds form
    // for certain below 990, but clear from 1031 up, one time in four. At 980 a cloudy sky has one
    // chance in four of rain; at 969 it rains at once.
    const int mmhg = plane.mmhg;
    switch (plane.sky) {
        case SKY_CLOUDLESS:
            if (mmhg < 990 || (mmhg < 1010 && one_in_four())) return SKY_CLOUDY;
            return SKY_CLOUDLESS;
        case SKY_CLOUDY:
            if (mmhg < 970 || (mmhg < 990 && one_in_four())) return SKY_RAINING;
            if (mmhg >= 1031 && one_in_four()) return SKY_CLOUDLESS;
            return SKY_CLOUDY;
        case SKY_RAINING:
            if (mmhg < 970 && one_in_four()) return SKY_LIGHTNING;
            if (mmhg > 1030 || (mmhg > 1010 && one_in_four())) return SKY_CLOUDY;
            return SKY_RAINING;
        case SKY_LIGHTNING:
            if (mmhg > 1010 || (mmhg > 990 && one_in_four())) return SKY_RAINING;
            return SKY_LIGHTNING;
        default: bug("Weather_update: bad sky %d.", plane.sky); return SKY_CLOUDLESS;
    }
}

std::string change_sky(Plane& plane) {
    const int from = plane.sky;
    const int to = next_sky(plane);
    plane.sky = to;
    // An unknown sky has by now been replaced with cloudless; that passes without wind or text.
    if (to == from || from < SKY_CLOUDLESS || from > SKY_LIGHTNING) return {};
    // Relies on the sky constants rising from cloudless to lightning: a worse sky adds wind, a
    // better one takes it away.
    plane.wind_speed += to > from ? number_fuzzy(10) : -number_fuzzy(10);
    for (const SkyChange& change : sky_changes)
        if (change.from == from && change.to == to)
            return is_winter(plane.month) ? change.winter : change.other;
    return {};
}

bool hears_the_sky(const Descriptor& d, const Plane& plane) {
    if (d.in_state(CON_NOT_PLAYING) || !d.character) return false;
    const Char& ch = *d.character;
    if (ch.position <= POS_SLEEPING || !ch.in_room) return false;
    const Room& room = *ch.in_room;
    if (room.flags.any({ROOM_INDOORS, ROOM_UNDERGROUND, ROOM_FLOODED}) || room.sector == SECT_UNDERWATER)
        return false;
    // The busy flag comes from the controller, while position and room come from the character
    // being played.
    const Char* player = d.controller();
    if (player && player->act.has(PLR_BUSY)) return false;
    return room.area && room.area->plane == &plane;
}

void change_temperature(Plane& plane) {
    const int h = plane.hour;
    // Falls to -2 at hours 2 and 3, climbs to 4 at 14 and 15, and is back at 0 by 22. The figure
    // is built anew on each call, not added to the old one.
    int temperature = h <= 2 ? -h : h > 15 ? (23 - h) / 2 : h / 2 - 3;
    if (plane.sky == SKY_CLOUDLESS) temperature += number_fuzzy(3);
    if (plane.sky == SKY_RAINING) temperature -= number_fuzzy(5);
    if (plane.mmhg > 1020)
        temperature += number_range(2, 6);
    else if (plane.mmhg < 980)
        temperature -= number_range(2, 6);
    else
        temperature = number_fuzzy(temperature);
    plane.temperature = temperature;
}

}  // namespace

void advance_plane(Plane& plane) {
    std::string message = advance_clock(plane);
    plane.wind_dir += number_range(0, 2) - 1;
    change_pressure(plane);
    message += change_sky(plane);
    if (!message.empty())
        for (Descriptor& d : descriptor_list)
            if (hears_the_sky(d, plane)) send_to_char(message, *d.character);
    change_temperature(plane);
}

void weather_update() {
    for (Plane& plane : plane_list) advance_plane(plane);
}
