// The search for the next marked byte in a text, several bytes at a time: the
// formatter looks for '%' and the colour conversion for '&' through every
// text the game writes.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// How many of the eight bytes at `at` come before the first `mark`; 8 if none
// does. The lowest byte found is exact; higher ones may be false, and are
// never used.
inline std::size_t bytes_before_mark(const char* at, char mark) {
    static_assert(std::endian::native == std::endian::little);
    constexpr std::uint64_t ones = ~std::uint64_t{0} / 255;
    std::uint64_t chunk = 0;
    std::memcpy(&chunk, at, sizeof chunk);
    const std::uint64_t marks = chunk ^ (ones * static_cast<unsigned char>(mark));
    const std::uint64_t found = (marks - ones) & ~marks & (ones * 0x80);
    return found ? static_cast<std::size_t>(std::countr_zero(found)) / 8 : 8;
}

// The same over sixteen bytes, in one comparison where the processor has one.
inline std::size_t bytes_before_mark_16(const char* at, char mark) {
#if defined(__SSE2__)
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    const auto found = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, _mm_set1_epi8(mark))));
    return found ? static_cast<std::size_t>(std::countr_zero(found)) : 16;
#else
    const std::size_t first = bytes_before_mark(at, mark);
    return first < 8 ? first : 8 + bytes_before_mark(at + 8, mark);
#endif
}
