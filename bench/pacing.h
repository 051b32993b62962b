// The pacing between the bench and what it measures (the game, the floor):
// words and bytes over pipes, read whole. Plain system calls only, since the
// floor links nothing of the game's.
#pragma once

#include <unistd.h>

#include <cstddef>

inline bool read_whole(int fd, void* into, std::size_t size) {
    auto* at = static_cast<char*>(into);
    while (size > 0) {
        const ssize_t n = ::read(fd, at, size);
        if (n <= 0) return false;
        at += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}
