/*
 * Keeps events in lists keyed by firing pulse. A list is erased once it empties, so a key in the
 * map means that something is due then. `remove` finds the list through `when`, so an event must
 * leave the wheel before that field changes.
 */
#include "world/rules/event_wheel.h"

#include <algorithm>

void EventWheel::insert(Event& event) {
    if (contains(event)) remove(event);
    if (event.when <= fired_through_) event.when = fired_through_ + 1;
    slots_[event.when].push_back(event);
    ++size_;
}

bool EventWheel::remove(Event& event) {
    if (!contains(event)) return false;
    auto slot = slots_.find(event.when);
    if (slot == slots_.end() || !slot->second.contains(event)) return false;
    slot->second.remove(event);
    if (slot->second.empty()) slots_.erase(slot);
    --size_;
    return true;
}

std::vector<int> EventWheel::due_pulses(int pulse) const {
    std::vector<int> due;
    // With 3 pulses elapsed and 50 slots, 3 lookups do; a longer gap, such as the first call with
    // `fired_through_` at INT_MIN, scans and sorts the slots instead. The 64-bit subtraction keeps
    // that gap from overflowing.
    const long long gap = static_cast<long long>(pulse) - fired_through_;
    if (gap <= static_cast<long long>(slots_.size())) {
        // The usual case: the pulses since the last call, one by one.
        for (long long when = static_cast<long long>(fired_through_) + 1; when <= pulse; ++when)
            if (slots_.contains(static_cast<int>(when))) due.push_back(static_cast<int>(when));
        return due;
    }
    for (const auto& [when, slot] : slots_)
        if (when <= pulse) due.push_back(when);
    std::sort(due.begin(), due.end());
    return due;
}

Event* EventWheel::first_at(int when) const {
    auto slot = slots_.find(when);
    return slot == slots_.end() ? nullptr : slot->second.front();
}

void EventWheel::clear() {
    for (auto& [when, slot] : slots_) slot.clear();
    slots_.clear();
    size_ = 0;
    fired_through_ = INT_MIN;
}
