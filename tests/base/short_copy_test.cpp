#include "base/short_copy.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Every length the overlapping moves treat apart, and past them: exactly the
// bytes asked for arrive, and none beside them is touched.
TEST(ShortCopy, CopiesExactlyTheBytesAskedFor) {
    std::string from;
    for (int i = 0; i < 48; ++i) from += static_cast<char>('A' + i % 26);
    for (std::size_t n = 0; n <= 40; ++n) {
        std::string to(48, '.');
        copy_short(to.data() + 4, from.data(), n);
        EXPECT_EQ(to, std::string(4, '.') + from.substr(0, n) + std::string(44 - n, '.')) << n;
    }
}

}  // namespace
