// The time wheel behind the event queue: one list of events per firing pulse.
//
// Inserting and removing an event costs the same however many are pending,
// events due at one pulse fire in the order they were inserted, and an event
// can never be scheduled for a pulse that has already fired: it waits for the
// next one instead, so an event that re-adds itself with no delay cannot keep
// one call of `fire_due` busy for ever.
#pragma once

#include <climits>
#include <cstddef>
#include <unordered_map>
#include <vector>

#include "world/records/event.h"

class EventWheel {
  public:
    EventWheel() = default;
    EventWheel(const EventWheel&) = delete;
    EventWheel& operator=(const EventWheel&) = delete;

    // Files the event under its `when`, first raised past the last pulse fired.
    void insert(Event& event);
    // Takes the event out; false when it was not in the wheel.
    bool remove(Event& event);
    [[nodiscard]] static bool contains(const Event& event) { return event.wheel_link.linked(); }

    // Takes out, in order, every event due at `pulse` or before that has not
    // fired yet, and hands each to `fire`, which may insert and remove events
    // freely. Events inserted meanwhile are due after `pulse`.
    template <typename Fire>
    void fire_due(int pulse, Fire&& fire) {
        if (pulse <= fired_through_) return;
        const std::vector<int> due = due_pulses(pulse);
        fired_through_ = pulse;
        for (int when : due)
            while (Event* event = first_at(when)) {
                remove(*event);
                fire(*event);
            }
    }

    // The last pulse fired; nothing can be scheduled at or before it.
    [[nodiscard]] int fired_through() const { return fired_through_; }
    // A clock that was set back (a new game loop) has fired nothing from `pulse` on.
    void follow_clock(int pulse) {
        if (pulse < fired_through_) fired_through_ = pulse - 1;
    }
    [[nodiscard]] std::size_t size() const { return size_; }
    // Forgets every event (they stay on their actors' lists) and the pulses fired.
    void clear();

  private:
    using Slot = List<Event, &Event::wheel_link>;

    [[nodiscard]] std::vector<int> due_pulses(int pulse) const;
    [[nodiscard]] Event* first_at(int when) const;

    std::unordered_map<int, Slot> slots_;
    int fired_through_ = INT_MIN;
    std::size_t size_ = 0;
};
