/*
 * Checks how connections are taken up again after a restart from a list in a file. A line of the
 * list holds a socket number, a player's name and a host, and -1 ends it.
 */
#include "world/storage/copyover.h"

#include <gmock/gmock.h>

#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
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
    // The empty file has no -1, so reading must also end where the file does.
    recover_connections();
    EXPECT_TRUE(descriptor_list.empty());
}

// A player whose file is corrupt is lost in the restart, not brought back
// as a level-0 character without a password.
TEST_F(CopyoverTest, ACorruptPlayerFileIsLostInTheRestart) {
    int ends[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
    std::filesystem::create_directories("player/b");
    std::ofstream("player/b/Bram") << "Char { Level 3; };\n";
    // ends[0] plays the player's open connection; ends[1] is his side, where the answer is read.
    std::ofstream(copyover_file) << ends[0] << " Bram 10.0.0.1\n-1\n";
    recover_connections();
    EXPECT_TRUE(descriptor_list.empty());
    std::string told;
    char chunk[512];
    // MSG_DONTWAIT keeps the loop from hanging once everything sent has been read.
    for (ssize_t got; (got = ::recv(ends[1], chunk, sizeof chunk, MSG_DONTWAIT)) > 0;)
        told.append(chunk, static_cast<std::size_t>(got));
    ::close(ends[1]);
    EXPECT_THAT(told, testing::HasSubstr("Somehow, your character was lost in the copyover. Sorry."));
    EXPECT_THAT(told, testing::Not(testing::HasSubstr("Copyover recovery complete.")));
}

TEST_F(CopyoverTest, WithoutTheListTheServerStops) {
    // The call ends the process, so it runs in a child whose exit code and error output are
    // matched.
    EXPECT_EXIT(recover_connections(), testing::ExitedWithCode(1), "Copyover file not found. Exitting.");
}

}  // namespace
