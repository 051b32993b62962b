/*
 * Drives the event wheel directly with small events and checks which ones fire at a given pulse
 * and in what order. The fixture owns the events in a deque, inserts them into the wheel and
 * records the first data word of those that fire. Due pulse comes first in the order, then
 * insertion, and a pulse that has fired is closed to new events.
 */
#include "world/rules/event_wheel.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "world/records/object.h"

namespace {

// Events named by their first data word, and the order in which they fired.
class Wheel : public ::testing::Test {
  protected:
    Event& event(int name, int when) {
        Event& e = events.emplace_back();
        e.data[0] = name;
        e.when = when;
        wheel.insert(e);
        return e;
    }
    std::vector<int> fire(int pulse) {
        std::vector<int> fired;
        wheel.fire_due(pulse, [&](Event& e) { fired.push_back(e.data[0]); });
        return fired;
    }

    // Adding at the end of a deque leaves references to its elements valid, so events already
    // handed out by event() stay where they are.
    std::deque<Event> events;
    EventWheel wheel;
};

TEST_F(Wheel, FiresDueEventsInInsertionOrderAndKeepsLaterOnes) {
    event(1, 10);
    event(2, 10 + 256);
    event(3, 10);
    event(4, 9);
    // Event 4 went in last but is due at 9, so it comes before the two due at 10. Event 2 is 256
    // pulses later and must wait.
    EXPECT_EQ(fire(10), (std::vector<int>{4, 1, 3}));
    EXPECT_EQ(wheel.size(), 1u);
    EXPECT_TRUE(fire(11).empty());
    EXPECT_EQ(fire(266), (std::vector<int>{2}));
}

TEST_F(Wheel, CatchesUpOnEveryPulseItMissed) {
    event(1, 5);
    event(2, 3);
    event(3, 4000);
    EXPECT_EQ(fire(1000), (std::vector<int>{2, 1}));
    EXPECT_EQ(fire(5000), (std::vector<int>{3}));
}

TEST_F(Wheel, NothingLandsOnAPulseThatHasFired) {
    fire(20);
    Event& late = event(1, 20);
    EXPECT_EQ(late.when, 21);
    event(2, 7);
    // Pulses 20 and 7 are both past, so both events moved to 21 and keep their order of insertion.
    EXPECT_EQ(fire(21), (std::vector<int>{1, 2}));
}

TEST_F(Wheel, AnEventReAddedWhileFiringWaitsForTheNextPulse) {
    event(1, 30);
    std::vector<int> fired;
    int repeats = 0;
    auto again = [&](Event& e) {
        fired.push_back(e.data[0]);
        // Bounds the test: if a re-added event fired again within the same pulse, the loop would
        // end after five insertions.
        if (++repeats > 5) return;
        e.when = 30;  // "no delay"
        wheel.insert(e);
    };
    wheel.fire_due(30, again);
    EXPECT_EQ(fired.size(), 1u);
    EXPECT_EQ(events.front().when, 31);
    wheel.fire_due(31, again);
    EXPECT_EQ(fired.size(), 2u);
}

TEST_F(Wheel, AFiringEventMayRemoveTheOthersDueWithIt) {
    event(1, 50);
    Event& second = event(2, 50);
    event(3, 50);
    std::vector<int> fired;
    wheel.fire_due(50, [&](Event& e) {
        fired.push_back(e.data[0]);
        if (e.data[0] == 1) {
            // Event 2 is due in the pulse being fired but has not had its turn. Removal succeeds
            // now, and fails later because it is no longer in the wheel.
            EXPECT_TRUE(wheel.remove(second));
        }
    });
    EXPECT_EQ(fired, (std::vector<int>{1, 3}));
    EXPECT_FALSE(wheel.remove(second));
    EXPECT_EQ(wheel.size(), 0u);
}

TEST_F(Wheel, AClockSetBackStartsAfresh) {
    fire(500);
    wheel.follow_clock(500);  // the same clock: nothing changes
    EXPECT_EQ(wheel.fired_through(), 500);
    // Without this the wheel would count pulse 3 as fired long ago and move the event to 501.
    wheel.follow_clock(3);
    event(1, 3);
    EXPECT_EQ(fire(3), (std::vector<int>{1}));
}

}  // namespace
