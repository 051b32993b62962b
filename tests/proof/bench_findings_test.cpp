// Faults the benchmark found: what was mended for speed must keep its rules.
#include <gtest/gtest.h>

#include <vector>

#include "base/shared_string.h"

namespace {

// A full string space remembers that a size does not fit, so that the boot
// of a large world does not walk the whole space for every text; a freed
// chunk must make room again at once.
TEST(BenchFindings, AFullStringSpaceTakesTextsAgainOnceAChunkIsFree) {
    const std::string big(16000, 'b');
    std::vector<SharedString> texts;
    while (in_string_space(texts.emplace_back(big + std::to_string(texts.size())).c_str())) {}
    texts.pop_back();
    EXPECT_FALSE(in_string_space(SharedString(big).c_str()));
    EXPECT_FALSE(in_string_space(SharedString(big).c_str()));

    texts.erase(texts.begin() + 3);
    EXPECT_TRUE(in_string_space(SharedString(big).c_str()));
}

}  // namespace
