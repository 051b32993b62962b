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

// Every `mark` among the sixteen bytes at `at`, one bit a byte from the
// lowest, each exact, by eight-byte words: the form for processors without a
// sixteen-byte comparison.
inline unsigned marks_16_by_words(const char* at, char mark) {
    static_assert(std::endian::native == std::endian::little);
    constexpr std::uint64_t ones = ~std::uint64_t{0} / 255;
    constexpr std::uint64_t low7 = ones * 0x7f;
    auto half = [mark](const char* from) {
        std::uint64_t chunk = 0;
        std::memcpy(&chunk, from, sizeof chunk);
        const std::uint64_t marks = chunk ^ (ones * static_cast<unsigned char>(mark));
        // The top bit of each byte that was the mark, without a borrow from
        // its neighbours, then the eight top bits gathered into one byte.
        const std::uint64_t found = ~(((marks & low7) + low7) | marks | low7);
        return static_cast<unsigned>(((found >> 7) * 0x0102040810204080u) >> 56);
    };
    return half(at) | half(at + 8) << 8;
}

// The same in one comparison where the processor has one: a block of text
// walked code by code reads and compares its bytes once.
inline unsigned marks_16(const char* at, char mark) {
#if defined(__SSE2__)
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, _mm_set1_epi8(mark))));
#else
    return marks_16_by_words(at, mark);
#endif
}

// How many of the sixteen bytes at `at` come before the first `mark`; 16 if none does.
inline std::size_t bytes_before_mark_16(const char* at, char mark) {
    const unsigned found = marks_16(at, mark);
    return found ? static_cast<std::size_t>(std::countr_zero(found)) : 16;
}
