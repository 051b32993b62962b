#include "base/scan.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

// The block searches must find exactly the marks a walk finds, on either side
// of the eight-byte halves and at every size of a text's end, with bytes of
// every value around them.
TEST(Scan, BlockSearchesFindEveryMarkExactly) {
    for (unsigned pattern = 0; pattern < 4096; ++pattern) {
        std::string block(16, '\0');
        for (std::size_t i = 0; i < block.size(); ++i) {
            const unsigned pick = (pattern * 2654435761u >> (i % 24)) + i * 37;
            // Marks, their neighbours by one bit and any other byte.
            static constexpr char near[] = {'&', '&' ^ 1, '\xa6', '&' - 1, '%', '\0', '\x7f', '\xff'};
            block[i] = (pattern >> (i % 12)) & 1 ? near[pick % 8] : static_cast<char>(pick);
        }
        unsigned expected = 0;
        for (std::size_t i = 0; i < block.size(); ++i)
            if (block[i] == '&') expected |= 1u << i;
        EXPECT_EQ(marks_16(block.data(), '&'), expected) << pattern;
        EXPECT_EQ(marks_16_by_words(block.data(), '&'), expected) << pattern;
        std::uint64_t word = 0;
        std::memcpy(&word, block.data() + 3, sizeof word);
        EXPECT_EQ(marks_in_word_by_bits(word, '&'), (expected >> 3) & 0xff) << pattern;
        const std::size_t first = expected ? static_cast<std::size_t>(std::countr_zero(expected)) : 16;
        EXPECT_EQ(bytes_before_mark_16(block.data(), '&'), first) << pattern;
        EXPECT_EQ(bytes_before_mark(block.data(), '&'), std::min<std::size_t>(first, 8)) << pattern;
        // The end of a text, read without a byte past it: a copy of exactly
        // that size lets the sanitizer see any.
        for (std::size_t size = 0; size < 16; ++size) {
            const auto end = std::make_unique<char[]>(size);
            std::memcpy(end.get(), block.data() + 16 - size, size);
            EXPECT_EQ(marks_before_16(end.get(), size, '&'), expected >> (16 - size))
                << pattern << " " << size;
        }
    }
}

}  // namespace
