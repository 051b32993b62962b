/*
 * Exercises the event functions on top of the world clock: adding, moving, firing, stripping,
 * saving, showing and copying events. Events hang on the list of their actor and also wait in the
 * queue, which event_update runs against sysinfo.pulse. Delays passed in are relative, while
 * `when` is an absolute pulse, and get_event_time turns it back into a delay. The queue, the clock
 * and the log hook are shared by the whole program, so the fixture resets them around each test.
 */
#include "world/rules/events.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/log.h"
#include "base/text_buffer.h"
#include "world/records/sysinfo.h"
#include "world/records/world.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

// Lives outside the fixture so that the log hook, which captures nothing, can reach it. SetUp
// empties it.
std::vector<std::string> logged;

// A world with one mobile and one object at pulse 1000; logged lines are kept.
class Events : public testing::Test {
  protected:
    void SetUp() override {
        clear_world();
        reset_event_queue();
        assign_event_types();
        // Absolute times in the tests count from here: a delay of 5 is due at 1005.
        sysinfo.pulse = 1000;
        logged.clear();
        set_log_hooks({.on_log = [](std::string_view text) { logged.emplace_back(text); }});
        mob = new_char(false);
        obj = new_obj();
    }
    void TearDown() override {
        // The events go before the records they act on, so none is left pointing at a freed actor.
        strip_all_events(mob->events);
        strip_all_events(obj->events);
        release_char(mob);
        free_obj(obj);
        reset_event_queue();
        clear_world();
        set_log_hooks({});
    }

    // Runs the queue for the next pulse.
    void pulse() {
        // The clock moves first, because event_update fires what is due up to the current pulse.
        ++sysinfo.pulse;
        event_update();
    }

    Char* mob = nullptr;
    Obj* obj = nullptr;
};

TEST_F(Events, ANonStackableTypeMovesItsEventAndAStackableOneAddsAnother) {
    Event* first = add_event_char(*mob, evt_stand_up, 5);
    first->data[0] = 7;
    // The same event comes back with its data kept and its time replaced: 20 pulses from now, not
    // 5 and not 25.
    Event* again = add_event_char(*mob, evt_stand_up, 20);
    EXPECT_EQ(first, again);
    EXPECT_EQ(again->data[0], 7);
    EXPECT_EQ(mob->events.size(), 1u);
    EXPECT_EQ(get_event_time(mob->events, evt_stand_up), 20);

    // A stackable type gets a new event for each call, even with the same delay, so 1 + 2 = 3. A
    // type that is not on the list reads as -1.
    add_event_char(*mob, evt_regeneration, 4);
    add_event_char(*mob, evt_regeneration, 4);
    EXPECT_EQ(mob->events.size(), 3u);
    EXPECT_EQ(get_event_time(mob->events, evt_char_fall), -1);

    strip_events(mob->events, evt_regeneration);
    EXPECT_EQ(mob->events.size(), 1u);
}

TEST_F(Events, AnExtractedRecordGetsNoEvent) {
    mob->deleted = true;
    obj->deleted = true;
    EXPECT_EQ(add_event_char(*mob, evt_stand_up, 5), nullptr);
    EXPECT_EQ(add_event_obj(*obj, evt_explode, 5), nullptr);
    // set_timer returns nothing to check, so the empty list below shows that it, too, added no
    // event.
    set_timer(*obj, 10);
    EXPECT_TRUE(mob->events.empty());
    EXPECT_TRUE(obj->events.empty());
}

TEST_F(Events, EveryDueEventFiresAndNoneAddedAfterTheUpdateIsLost) {
    // Events without a type have no callback: firing only frees them.
    add_event_char(*mob, -1, 1);
    pulse();
    EXPECT_TRUE(mob->events.empty());

    // No delay after this pulse's update has run: it waits for the next one.
    add_event_char(*mob, -1, 0);
    // The clock has not moved since the last update, so this pulse has already fired and the event
    // stays.
    event_update();
    EXPECT_EQ(mob->events.size(), 1u);
    pulse();
    EXPECT_TRUE(mob->events.empty());

    // Pulses that were skipped are caught up.
    add_event_char(*mob, -1, 3);
    // The event is due at 1005 and the clock jumps from 1002 to 1012, past it.
    sysinfo.pulse += 10;
    event_update();
    EXPECT_TRUE(mob->events.empty());
}

TEST_F(Events, APastTimeIsLoggedAndMovedToTheNextPulse) {
    Event* late = add_event_char(*mob, evt_stand_up, -5);
    // 1000 - 5 would be 995, which has passed. The next pulse is 1001.
    EXPECT_EQ(late->when, 1001);
    EXPECT_THAT(logged, ElementsAre(HasSubstr("Adding event after time: stand up")));
}

TEST_F(Events, ATimerIsOneEventThatMoves) {
    set_timer(*obj, 0);
    // A timer of 0 is logged and replaced by 4 pulses.
    EXPECT_EQ(get_event_time(obj->events, evt_obj_decay), 4);
    EXPECT_THAT(logged, ElementsAre(HasSubstr("set_timer called with pulses=0")));
    set_timer(*obj, 300);
    set_imp_timer(*obj);
    set_imp_timer(*obj);
    // The decay event moved from 4 to 300 and the second imp call added nothing, which leaves one
    // event of each kind. The imp delay is random, so only its range is checked.
    EXPECT_EQ(obj->events.size(), 2u);
    EXPECT_EQ(get_event_time(obj->events, evt_obj_decay), 300);
    const int imp = get_event_time(obj->events, evt_imp_grab);
    EXPECT_GE(imp, 1200);
    EXPECT_LE(imp, 1600);
}

TEST_F(Events, DeathRemovesOnlyWhatTheEffectiveFlagsSay) {
    add_event_char(*mob, evt_swan_song, 10);
    add_event_char(*mob, evt_char_fall, 10)->flags.set(EVX_DEATH_REMOVE);  // inverts the default
    add_event_char(*mob, evt_mercenary, 10);
    // The swan song goes by its type's default and the mercenary stays by its own. The fall would
    // go by default, but the flag set on this event turns that round.
    strip_death_events(mob->events);
    EXPECT_EQ(get_event_time(mob->events, evt_swan_song), -1);
    EXPECT_EQ(get_event_time(mob->events, evt_char_fall), 10);
    EXPECT_EQ(get_event_time(mob->events, evt_mercenary), 10);
}

TEST_F(Events, ASavedDelayRunsFromTheMomentOfLoading) {
    Event* drown = add_event_char(*mob, evt_char_drown, 40);
    Event* stand = add_event_char(*mob, evt_stand_up, 40);
    EXPECT_TRUE(event_is_saved(*drown));
    // What is saved is the delay left, 40, not the absolute 1040, which would mean nothing after
    // the clock has changed.
    EXPECT_EQ(event_saved_when(*drown), 40);
    EXPECT_FALSE(event_is_saved(*stand));

    // As the player file gives it back, much later.
    Char* loaded = new_char(true);
    Event* read = new_event();
    read->type = evt_char_drown;
    read->when = event_saved_when(*drown);
    // While this flag is set, `when` holds a delay instead of a pulse. event_saved_when then
    // returns it as it is, without subtracting the clock.
    read->flags.set(EVX_LOADING);
    loaded->events.push_front(*read);
    EXPECT_TRUE(event_is_saved(*read));
    EXPECT_EQ(event_saved_when(*read), 40);

    sysinfo.pulse = 90000;
    // Turns the stored 40 into pulse 90040 and clears the flag, after which the event counts like
    // any other.
    activate_char_events(*loaded);
    EXPECT_EQ(get_event_time(loaded->events, evt_char_drown), 40);
    EXPECT_FALSE(read->flags.has(EVX_LOADING));
    strip_all_events(loaded->events);
    release_char(loaded);
}

TEST_F(Events, TheDisplayShowsTimeFlagsDataAndText) {
    TextBuffer empty;
    show_events(empty, mob->events);
    EXPECT_EQ(empty.text(), "&gNo events here.&n\n\r");

    Event* event = add_event_char(*mob, evt_stand_up, 250);
    event->data = {1, -2, 3, 4};
    // Four pulses make a second, so 250 pulses are 62 whole seconds, shown as 1:02.
    EXPECT_EQ(event_time_string(*event), "stand up               1:02");
    TextBuffer shown;
    show_events(shown, mob->events);
    EXPECT_EQ(shown.text(),
              "&w{ &gEvent Type: &b[&cstand up&b]&n\n\r"
              "  &gTime:       &b[&c  1&b:&c02&b]&n\n\r"
              "  &gFlags:      &b[&ctemp death-remove&b]&n\n\r"
              "  &gData:       &b[&c1, -2, 3, 4&b]&n\n\r"
              "&w}&n\n\r");
    event->text = "a note";
    TextBuffer with_text;
    show_events(with_text, mob->events);
    EXPECT_THAT(with_text.text(), HasSubstr("  &gText:\n\r    &wa note&n&w }&n\n\r"));
}

TEST_F(Events, ACopyKeepsItsStateAndTheWorldHasNoCopies) {
    Event* event = add_event_char(*mob, evt_regeneration, 4);
    event->data = {100, 1000, 0, 0};
    event->text = "x";
    // The copy is a separate event with its own delay of 8, but has the same actor, data and text.
    Event* copy = duplicate_event(*event, 8);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, event);
    EXPECT_EQ(copy->data, event->data);
    EXPECT_EQ(copy->text.view(), "x");
    EXPECT_EQ(copy->actor_as<Char>(), mob);

    Event* world = add_event_world(-1, 5);
    // A world event has no character or object to attach a copy to, so the result is null and the
    // reason is logged.
    EXPECT_EQ(duplicate_event(*world, 5), nullptr);
    EXPECT_THAT(logged, Contains(HasSubstr("duplicate_event: wrong actor type.")));
}

TEST_F(Events, TheTableNamesEveryTypeOnce) {
    // These numbers are also positions in event_table. A row added or moved ahead of one of them
    // shifts it, and this test notices.
    EXPECT_EQ(evt_pick_lock, 0);
    EXPECT_EQ(evt_plant_die, 14);
    EXPECT_EQ(evt_area_reset, 28);
    EXPECT_STREQ(event_table[event_type_count].name, "");
    EXPECT_STREQ(event_table[evt_plant_grow].name, event_table[evt_plant_die].name);
}

}  // namespace
