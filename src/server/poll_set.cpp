/*
 * Keeps the poller's slots and an array of connection pointers in step, so that one slot number
 * serves for both. A joining connection is only queued, and a leaving one opens a gap at once. The
 * next prepare settles both: it fills the gaps, appends whoever is still queued, or builds
 * everything anew when the listener has changed.
 */
#include "server/poll_set.h"

#include <algorithm>

#include "world/records/descriptor.h"

PollSet poll_set;

void PollSet::join(Descriptor& d) {
    d.poll_slot = Descriptor::no_slot;
    if (d.socket() < 0)
        ++socketless_;
    else
        joining_.push_back(&d);
}

void PollSet::leave(Descriptor& d) {
    if (d.socket() < 0) {
        if (socketless_ > 0) --socketless_;
        return;
    }
    // No slot means the connection is still queued, so it has to come off the queue before its
    // pointer goes stale.
    if (d.poll_slot == Descriptor::no_slot) {
        std::erase(joining_, &d);
        return;
    }
    poller_.vacate(d.poll_slot);
    owners_[d.poll_slot] = nullptr;
    gaps_.push_back(d.poll_slot);
    d.poll_slot = Descriptor::no_slot;
}

void PollSet::place(Descriptor& d, std::size_t slot) {
    if (slot == owners_.size()) {
        owners_.push_back(&d);
        poller_.add(d.socket(), true, true);
    } else {
        owners_[slot] = &d;
        poller_.put(slot, d.socket(), true, true);
    }
    d.poll_slot = static_cast<std::uint32_t>(slot);
}

// What the connections that left held is taken by those that join, and
// otherwise by the last connections, so the slots stay packed.
void PollSet::fill_gaps() {
    while (!gaps_.empty()) {
        const std::size_t gap = gaps_.back();
        gaps_.pop_back();
        if (!joining_.empty()) {
            place(*joining_.back(), gap);
            joining_.pop_back();
            continue;
        }
        while (owners_.size() > first_ && !owners_.back()) owners_.pop_back();
        // With the listener in slot 0, connections in 1, 3 and 4 and a gap at 2, the one in 4
        // moves to 2.
        if (gap >= owners_.size()) continue;  // a gap at the end, dropped with it
        Descriptor& last = *owners_.back();
        owners_.pop_back();
        place(last, gap);
    }
    while (owners_.size() > first_ && !owners_.back()) owners_.pop_back();
}

void PollSet::rebuild(int listener) {
    poller_.clear();
    owners_.clear();
    joining_.clear();
    gaps_.clear();
    socketless_ = 0;
    if (listener >= 0) {
        poller_.add(listener, true, false);
        owners_.push_back(nullptr);
    }
    // This is 1 with a listener and 0 without; trimming stops here, so the listener's null owner
    // is not dropped as a gap.
    first_ = owners_.size();
    for (Descriptor& d : descriptor_list) {
        if (d.socket() < 0)
            ++socketless_;
        else
            place(d, owners_.size());
    }
    listener_ = listener;
    built_ = true;
}

void PollSet::prepare(int listener) {
    if (!built_ || listener != listener_) return rebuild(listener);
    poller_.keep(owners_.size());  // the ident queries of the last pass
    fill_gaps();
    poller_.keep(owners_.size());
    for (Descriptor* d : joining_) place(*d, owners_.size());
    joining_.clear();
}
