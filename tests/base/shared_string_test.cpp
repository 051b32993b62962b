/*
 * Checks counted strings by comparing pointers: copies, and equal texts loaded from files while
 * the hash is active, have to share one chunk and count their holders. Empty and very long texts
 * live outside that space.
 */
#include "base/shared_string.h"

#include <gtest/gtest.h>

namespace {

TEST(SharedString, CopiesShareOneChunk) {
    SharedString a("a shared text");
    ASSERT_TRUE(in_string_space(a.c_str()));
    {
        SharedString b = a;
        EXPECT_EQ(b.c_str(), a.c_str());
        // The count falls back to 1 when b goes out of scope, so the chunk outlives the copy.
        EXPECT_EQ(string_references(a.c_str()), 2);
    }
    EXPECT_EQ(string_references(a.c_str()), 1);
}

TEST(SharedString, EmptyTextsAreTheOneConstant) {
    SharedString empty(""), none;
    EXPECT_EQ(empty.c_str(), str_empty);
    EXPECT_EQ(none.c_str(), str_empty);
    free_string(str_empty);  // ignored
}

TEST(SharedString, LongTextsLiveOnTheHeap) {
    const std::string long_text(20000, 'x');
    SharedString s(long_text);
    EXPECT_FALSE(in_string_space(s.c_str()));
    EXPECT_EQ(s.view(), long_text);
}

TEST(SharedString, BootHashSharesEqualTextsFromFiles) {
    set_string_hash_active(true);
    SharedString a = SharedString::from_file("The same description.");
    SharedString b = SharedString::from_file("The same description.");
    EXPECT_EQ(a.c_str(), b.c_str());
    // The second load adds a holder to the first chunk.
    EXPECT_EQ(string_references(a.c_str()), 2);
    free_string_hash();
}

}  // namespace
