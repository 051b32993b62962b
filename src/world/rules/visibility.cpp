/*
 * Decides sight as a chain of early returns in which the first matching rule wins, so the order of
 * the tests matters. can_see and can_see_obj share the small predicates for holylight, blindness,
 * darkness and detection; darkness comes from room_light, which reads the room, its sector and its
 * plane's sun and sky. Some answers roll dice, so the same question asked twice may differ.
 */
#include "world/rules/visibility.h"

#include <algorithm>
#include <cstdlib>

#include "base/arith.h"
#include "base/random.h"
#include "world/records/area.h"
#include "world/records/char.h"
#include "world/records/plane.h"
#include "world/records/room.h"
#include "world/rules/trust.h"
#include "world/tables/races.h"

namespace {

// Holylight, or a mobile whose program is running, sees through everything.
bool sees_all(const Char& ch) {
    // Mobiles and players keep different flags in the same act field, so is_npc must pick the flag
    // before it is tested.
    return ch.is_npc() ? ch.act.has(ACT_MUDPROG_ERROR) : ch.act.has(PLR_HOLYLIGHT);
}

bool cannot_see_at_all(const Char& ch) { return ch.affected_by.has(AFF_BLIND) || !ch.parts.has(LIMB_EYES); }

bool sees_in_dark(const Char& ch) {
    const Flags<RacePerm> race = race_info(ch.race).race_flags;
    return race.has(RACE_INFRAVISION) || race.has(RACE_DARK_SIGHT) || ch.affected_by.has(AFF_INFRARED);
}

bool in_the_dark(const Char& ch) { return ch.in_room && room_is_dark(*ch.in_room) && !sees_in_dark(ch); }

bool detects_invisible(const Char& ch) {
    return race_info(ch.race).race_flags.has(RACE_DETECT_INVIS) || ch.affected_by.has(AFF_DETECT_INVIS);
}

bool wizinvis(const Char& ch) { return !ch.is_npc() && ch.act.has(PLR_WIZINVIS); }

// Sets the light against 3d6, so 18 or more finds a hider for certain and 2 or less does not. The
// affect's 35 and the race's 25 do not add up; a light of -25 with the affect leaves 10 against
// the roll.
bool finds_hidden(const Char& ch) {
    int light = ch.in_room ? room_light(*ch.in_room) : 0;
    if (ch.affected_by.has(AFF_DETECT_HIDDEN))
        light += 35;
    else if (race_info(ch.race).race_flags.has(RACE_DETECT_HIDDEN))
        light += 25;
    return light >= dice(3, 6);
}

}  // namespace

bool can_see(const Char& ch, const Char& victim) {
    if (victim.deleted) return false;
    if (&ch == &victim) return true;
    if (ch.is_npc() && !victim.is_npc()) {
        if (wizinvis(victim)) return false;
        // At equal levels the bound is 95; a mobile 20 levels above the player rolls against 75.
        if (victim.position == POS_MEDITATING && number_percent() < victim.level - ch.level + 95)
            return false;
    }
    // Tested before sees_all, so holylight does not reveal a wizinvis player of higher trust.
    if (wizinvis(victim) && get_trust(ch) < get_trust(victim)) return false;
    if (sees_all(ch)) return true;
    if (cannot_see_at_all(ch)) return false;
    if (in_the_dark(ch)) return false;
    // A dead victim skips the buried, invisible and hidden tests below; blindness and darkness
    // have already counted.
    if (victim.position == POS_DEAD) return true;
    if (victim.is_npc() && victim.act.has(ACT_BURIED)) return false;
    // Detection reaches three levels up: a viewer of level 20 finds an invisible victim of level
    // 23 but not one of 24.
    if (victim.affected_by.has(AFF_INVISIBLE) && (!detects_invisible(ch) || ch.level < victim.level - 3))
        return false;
    // Fighting gives away a hider, but comes too late to reveal an undetected invisible victim.
    if (victim.fighting) return true;
    if (victim.affected_by.has(AFF_HIDE) && !finds_hidden(ch)) return false;
    return true;
}

bool can_see_obj(const Char& ch, const Obj& obj) {
    if (obj.deleted) return false;
    if (sees_all(ch)) return true;
    if (cannot_see_at_all(ch)) return false;
    if (obj.extra_flags.has(EXTRA_BURIED)) return false;
    // Placed before the darkness and invisibility tests, so such a light is seen in a dark room.
    if (obj.item_type == ITEM_LIGHT && obj.value[2] != 0) return true;
    if (in_the_dark(ch)) return false;
    if (obj.extra_flags.has(EXTRA_INVIS) && !detects_invisible(ch)) return false;
    return true;
}

int room_light(const Room& room) {
    int light = room.light;
    if (room.flags.has(ROOM_DARK)) light -= 40;
    if (room.flags.has(ROOM_UNDERGROUND)) return light - 15;
    if (room.sector == SECT_INSIDE || room.sector == SECT_CITY) light += 15;
    const Plane* plane = room_plane(&room);
    if (!plane) return light;
    switch (plane->sunlight) {
        case 3: return light - 10;
        case 1: return light + 8;
        case 2: return light + 32;
        case 0:
            // At night a clear sky lets the moon through, by the day of the month.
            if (plane->sky != 0) return light - 36;
            // The moon adds 0 to 18. On day 0 it gives 15, a net of -21; on day 19 it gives 0, a
            // net of -36.
            return light + std::abs((plane->day + 30) % 34 - 15) - 36;
        default: return light;
    }
}

bool room_is_dark(const Room& room) {
    if (room.flags.has(ROOM_INDOORS)) return false;
    return room_light(room) < 0;
}

// Counts no further than the rule needs, so that a crowded room costs a step
// into it no more than an empty one.
bool room_is_private(const Room& room) {
    const bool solitary = room.flags.has(ROOM_SOLITARY);
    if (!solitary && !room.flags.has(ROOM_PRIVATE)) return false;
    int people = 0;
    for ([[maybe_unused]] const Char& ch : room.people)
        if (++people > 1) break;
    return people > 1 || (solitary && people >= 1);
}

int room_temperature(const Room& room) {
    // An area file may hold any temperature: the sums are kept wide and only
    // a result beyond an int is cut, at its end.
    long long t = room.area ? room.area->temp : 0;
    const Plane* plane = room_plane(&room);
    if (plane && !room.flags.has(ROOM_UNDERGROUND)) t += plane->temperature;
    if (room.flags.has(ROOM_HOT)) t += 40;
    if (room.flags.has(ROOM_COLD)) t -= 40;
    // The hot and cold flags come before the sector's scaling: in water a sum of 70 drops to 35,
    // and flooding then halves that to 17.
    switch (room.sector) {
        case SECT_MOUNTAIN: t -= 10; break;
        case SECT_WATER:
        case SECT_NOSWIM:
        case SECT_UNDERWATER: t /= 2; break;
        case SECT_AIR: t = t * 3 / 2; break;
        case SECT_DESERT: t += 15; break;
        case SECT_SPACE: t -= 32; break;
        default: break;
    }
    if (room.flags.has(ROOM_FLOODED)) t /= 2;
    // The dice shift the result by -2 to 2.
    return saturate(t + dice(2, 3) - 4);
}
