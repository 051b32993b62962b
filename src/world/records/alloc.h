// The record counts that the memory report shows: records ever taken from a
// fresh block, every help and social made, and the characters and objects
// in use now.
#pragma once

#include <cstddef>

struct RecordCounts {
    std::size_t resets = 0;
    std::size_t areas = 0;
    std::size_t exits = 0;
    std::size_t extra_descrs = 0;
    std::size_t rooms = 0;
    std::size_t affects = 0;
    std::size_t shops = 0;
    std::size_t obj_indexes = 0;
    std::size_t mob_indexes = 0;
    std::size_t mprogs = 0;
    std::size_t gprogs = 0;
    std::size_t poses = 0;
    std::size_t religions = 0;
    std::size_t clans = 0;
    std::size_t helps = 0;
    std::size_t socials = 0;
    std::size_t chars_in_use = 0;
    std::size_t objs_in_use = 0;
};

[[nodiscard]] RecordCounts record_counts();
