// The connections in the order of descriptor_list, held in an array for the
// passes of a pulse. Each pass meets every record after the sockets' work has
// pushed it out of the cache; a walk of the list learns where the next record
// lies only from the one before it, while a walk of the array asks for records
// several steps ahead, and for their characters' lines, before it needs them.
#pragma once

#include <cstddef>
#include <vector>

#include "world/records/char.h"
#include "world/records/descriptor.h"

class PulseOrder {
  public:
    // The line of a character that a pass reads first.
    enum class CharLine : std::size_t { none, first, second };

    // The pulse's first walk of the whole list takes the order as it goes;
    // until `end_pulse` the other passes walk what it took.
    void begin_pulse() {
        order_.clear();
        front_ = descriptor_list.front();
        taken_ = true;
    }
    void add(Descriptor& d) { order_.push_back(&d); }
    // Before closed records are given back, which the array would still hold.
    void end_pulse() {
        order_.clear();
        taken_ = false;
    }

    // Visits every connection in the list, in its order, as a walk of the list
    // would: one that left (during this walk too) is passed over, and one that
    // joined stands at the list's head, so the order is taken again. Outside a
    // pulse the order is taken afresh each time. Not to be nested.
    template <typename Visit>
    void walk(CharLine line, Visit&& visit) {
        if (!taken_ || descriptor_list.front() != front_) take();
        const std::size_t count = order_.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (i + record_ahead < count) __builtin_prefetch(order_[i + record_ahead]);
            // Its record was asked for some steps ago; a closed one is still
            // held until the pulse ends, so reading it is safe.
            if (line != CharLine::none && i + character_ahead < count) {
                if (const Char* ch = order_[i + character_ahead]->character)
                    __builtin_prefetch(reinterpret_cast<const char*>(ch) +
                                       (line == CharLine::second ? alignof(Char) : 0));
            }
            Descriptor& d = *order_[i];
            if (descriptor_list.contains(d)) visit(d);
        }
    }

  private:
    static constexpr std::size_t record_ahead = 8;
    static constexpr std::size_t character_ahead = 4;

    void take() {
        order_.clear();
        for (Descriptor* d = descriptor_list.front(); d; d = DescriptorList::next_of(*d)) order_.push_back(d);
        front_ = descriptor_list.front();
    }

    std::vector<Descriptor*> order_;
    const Descriptor* front_ = nullptr;
    bool taken_ = false;
};

extern PulseOrder pulse_order;
