// Closing a connection: what those who watched it are told, and what
// becomes of its character.
#include "server/connection.h"
#include "support/game_test.h"
#include "world/output/send.h"
#include "world/records/char.h"
#include "world/records/descriptor.h"
#include "world/records/sysinfo.h"

using ::testing::HasSubstr;

namespace {

class Connection : public GameTest {};

TEST_F(Connection, ClosingEndsEverySnoopThroughIt) {
    auto& ada = player("Ada", room(3001));
    auto& bo = player("Bo", room(3001));
    auto& cy = player("Cy", room(3001));
    ada.descriptor().snoop_by = &bo.descriptor();
    bo.descriptor().snoop_by = &cy.descriptor();
    close_socket(bo.descriptor());
    pulse();
    EXPECT_EQ(ada.descriptor().snoop_by, nullptr);
    EXPECT_THAT(cy.received(), HasSubstr("Your victim has left the game.\n\r"));
}

TEST_F(Connection, PendingOutputGoesOutBeforeTheClose) {
    auto& ada = player("Ada", room(3001));
    write_to_buffer(ada.descriptor(), "Farewell.\n\r");
    close_socket(ada.descriptor());
    EXPECT_THAT(ada.received(), HasSubstr("Farewell.\n\r"));
    EXPECT_TRUE(ada.closed());
    EXPECT_EQ(ada.ch.desc, nullptr);
}

TEST_F(Connection, TheCountOnlineFollowsConnectionsAndKeepsItsHighMark) {
    Client& first = connect();
    connect();
    EXPECT_EQ(sysinfo.online, 2);
    first.hang_up();
    pulse();
    EXPECT_EQ(sysinfo.online, 1);
    EXPECT_EQ(sysinfo.max_online, 2);
}

}  // namespace
