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

// The top bit of each of the eight bytes of `word` whose low seven bits
// stand at `least` or above (below 0x80), by arithmetic on those bits, which
// carries into no other byte; the bytes' own top bits are the caller's to weigh.
inline std::uint64_t bytes_at_least(std::uint64_t word, unsigned char least) {
    constexpr std::uint64_t ones = ~std::uint64_t{0} / 255;
    constexpr std::uint64_t tops = ones * 0x80;
    return ((word & ~tops) + ones * (0x80u - least)) & tops;
}

// Every `mark` among the eight bytes of `word`, one bit a byte from the
// lowest, each exact, by arithmetic on the word: the form for processors
// without a byte comparison of their own.
inline unsigned marks_in_word_by_bits(std::uint64_t word, char mark) {
    static_assert(std::endian::native == std::endian::little);
    constexpr std::uint64_t ones = ~std::uint64_t{0} / 255;
    constexpr std::uint64_t low7 = ones * 0x7f;
    const std::uint64_t marks = word ^ (ones * static_cast<unsigned char>(mark));
    // The top bit of each byte that was the mark, without a borrow from its
    // neighbours, then the eight top bits gathered into one byte.
    const std::uint64_t found = ~(((marks & low7) + low7) | marks | low7);
    return static_cast<unsigned>(((found >> 7) * 0x0102040810204080u) >> 56);
}

inline unsigned marks_in_word(std::uint64_t word, char mark) {
#if defined(__SSE2__)
    const __m128i chunk = _mm_cvtsi64_si128(static_cast<long long>(word));
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, _mm_set1_epi8(mark)))) & 0xff;
#else
    return marks_in_word_by_bits(word, mark);
#endif
}

// Every `mark` among the sixteen bytes at `at`, one bit a byte from the
// lowest, each exact, by eight-byte words: the form for processors without a
// sixteen-byte comparison.
inline unsigned marks_16_by_words(const char* at, char mark) {
    std::uint64_t low = 0, high = 0;
    std::memcpy(&low, at, sizeof low);
    std::memcpy(&high, at + 8, sizeof high);
    return marks_in_word(low, mark) | marks_in_word(high, mark) << 8;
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

// Copies the sixteen bytes at `from` to `to` and finds every `mark` among
// them as marks_16 does, reading them once.
inline unsigned copy_16_and_mark(char* to, const char* from, char mark) {
#if defined(__SSE2__)
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to), chunk);
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, _mm_set1_epi8(mark))));
#else
    std::memcpy(to, from, 16);
    return marks_16_by_words(from, mark);
#endif
}

// Every `mark` among the `size` bytes at `at`, fewer than sixteen, without
// reading past them: two words that overlap in the middle, or for the
// shortest, the first, middle and last bytes. The end of a text, where a
// byte at a time would be the dearest step of all.
inline unsigned marks_before_16(const char* at, std::size_t size, char mark) {
    auto word_at = [at](std::size_t from, std::size_t width) {
        std::uint64_t word = 0;
        std::memcpy(&word, at + from, width);
        return word;
    };
    if (size >= 8)
        return marks_in_word(word_at(0, 8), mark) | marks_in_word(word_at(size - 8, 8), mark) << (size - 8);
    if (size >= 4)
        return (marks_in_word(word_at(0, 4), mark) & 0xf) | (marks_in_word(word_at(size - 4, 4), mark) & 0xf)
                                                                << (size - 4);
    if (size == 0) return 0;
    return static_cast<unsigned>(at[0] == mark) | static_cast<unsigned>(at[size / 2] == mark) << (size / 2) |
           static_cast<unsigned>(at[size - 1] == mark) << (size - 1);
}

// How many of the sixteen bytes at `at` come before the first `mark`; 16 if none does.
inline std::size_t bytes_before_mark_16(const char* at, char mark) {
    const unsigned found = marks_16(at, mark);
    return found ? static_cast<std::size_t>(std::countr_zero(found)) : 16;
}
