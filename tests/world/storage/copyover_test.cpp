#include "world/storage/copyover.h"

#include <gmock/gmock.h>

#include <fstream>

#include "platform/files.h"
#include "storage_fixture.h"
#include "world/records/descriptor.h"

namespace {

using CopyoverTest = StorageTest;

TEST_F(CopyoverTest, AListOfNobodyIsReadAndRemoved) {
    std::ofstream(copyover_file) << "-1\n";
    recover_connections();
    EXPECT_FALSE(platform::file_exists(copyover_file));
    EXPECT_TRUE(descriptor_list.empty());
    EXPECT_TRUE(logged("Copyover recovery initiated"));
}

TEST_F(CopyoverTest, AListWithoutItsEndStopsAtTheEndOfTheFile) {
    std::ofstream(copyover_file) << "";
    recover_connections();
    EXPECT_TRUE(descriptor_list.empty());
}

TEST_F(CopyoverTest, WithoutTheListTheServerStops) {
    EXPECT_EXIT(recover_connections(), testing::ExitedWithCode(1), "Copyover file not found. Exitting.");
}

}  // namespace
