/*
 * Runs the commands that list pending events and checks the text they send back. Each test sets up
 * an immortal allowed to use them and calls a command through told, which pulses once and returns
 * what the player received. Tests that queue events strip them again at the end.
 */
#include "server/event_commands.h"

#include "support/game_test.h"
#include "world/records/area.h"
#include "world/records/char.h"
#include "world/records/world.h"
#include "world/rules/events.h"

namespace {

using testing::HasSubstr;

class EventStat : public GameTest {
  protected:
    Player& immortal(Room& where) {
        Player& imm = player("Ida", where);
        imm.ch.level = imm.ch.trust = 900;
        // The names of the five commands tested here. Mo below has neither these nor the trust,
        // and is refused.
        imm.ch.pcdata->immskill = "mestat oestat restat aestat pestat";
        imm.ch.act.set(PLR_HOLYLIGHT);
        return imm;
    }
    // What the command told the player.
    std::string told(Player& who, void (*command)(Char&, std::string_view), std::string_view argument) {
        // The command is called directly, not looked up by name, so a refusal must come from the
        // command itself.
        command(who.ch, argument);
        pulse();
        return who.received();
    }
};

TEST_F(EventStat, RefusalsNameWhatIsMissing) {
    Player& ida = immortal(room(3001));
    EXPECT_THAT(told(ida, do_mestat, ""), HasSubstr("Mob event stat whom?"));
    EXPECT_THAT(told(ida, do_mestat, "nobody"), HasSubstr("They aren't here."));
    EXPECT_THAT(told(ida, do_oestat, ""), HasSubstr("Object event stat what?"));
    EXPECT_THAT(told(ida, do_oestat, "nothing"), HasSubstr("You can't find it."));
    EXPECT_THAT(told(ida, do_restat, "99999"), HasSubstr("You can't find that location."));
    // An argument that is no number gets the usage line; a number without an area gets its own
    // answer.
    EXPECT_THAT(told(ida, do_aestat, "north"), HasSubstr("Usage: aestat [area#]"));
    EXPECT_THAT(told(ida, do_aestat, "4711"), HasSubstr("That area doesn't exist."));
    EXPECT_THAT(told(ida, do_pestat, "nowhere"), HasSubstr("That plane doesn't exist."));

    Player& mortal = player("Mo", room(3001));
    EXPECT_THAT(told(mortal, do_mestat, "Ida"), HasSubstr("not authorized"));
}

TEST_F(EventStat, WithoutArgumentTheViewersOwnPlaceIsShown) {
    Room& hall = room(3001, "The Great Hall");
    Player& ida = immortal(hall);
    add_event_room(hall, evt_remove_cone_of_silence, 250);
    const std::string shown = told(ida, do_restat, "");
    EXPECT_THAT(shown, HasSubstr("Event stat for room The Great Hall [ 3001]"));
    EXPECT_THAT(shown, HasSubstr("Event Type: [remove cone of silence]"));
    // At 4 pulses a second, 250 pulses are 62.5 seconds, shown as 1:02 with the half dropped.
    EXPECT_THAT(shown, HasSubstr("Time:       [  1:02]"));

    Area& area = *new_area();
    area.name = "The Keep";
    hall.area = &area;
    // The hall's own event is still queued, but it doesn't count as one of its area.
    EXPECT_THAT(told(ida, do_aestat, ""), HasSubstr("Event stat for area The Keep.\n\rNo events here."));
    strip_all_events(hall.events);
}

TEST_F(EventStat, ACharactersEventsAreListedUnderItsName) {
    Player& ida = immortal(room(3001));
    Player& bo = player("Bo", room(3001));
    add_event_char(bo.ch, evt_stand_up, 8);
    // The small letters still find Bo, and a player shows 0 where a room shows its number.
    const std::string shown = told(ida, do_mestat, "bo");
    EXPECT_THAT(shown, HasSubstr("Event stat for character Bo [    0]"));
    EXPECT_THAT(shown, HasSubstr("Event Type: [stand up]"));
    strip_all_events(bo.ch.events);
}

}  // namespace
