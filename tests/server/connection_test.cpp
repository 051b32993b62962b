// Opening and closing connections: bans, what those who watched a closed
// connection are told, and the count of players online.
#include <atomic>
#include <chrono>
#include <thread>

#include "platform/net_lookup.h"
#include "server/connection.h"
#include "support/game_test.h"
#include "world/output/send.h"
#include "world/records/char.h"
#include "world/records/descriptor.h"
#include "world/records/sysinfo.h"
#include "world/records/world.h"
#include "world/rules/placement.h"
#include "world/storage/system_files.h"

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

// An immortal playing a mobile who loses the link goes back to his own body
// first: that is the one left link-dead, and the mobile is free again.
TEST_F(Connection, ASwitchedImmortalWhoLosesTheLinkIsLeftInHisOwnBody) {
    Room& hall = room(3001);
    auto& ilse = player("Ilse", hall);
    auto& bo = player("Bo", hall);
    Char& crow = *new_char(false);
    crow.name = crow.short_descr = "a crow";
    add_to_char_list(crow);
    char_to_room(crow, hall);
    Descriptor& d = ilse.descriptor();
    d.original = &ilse.ch;
    d.character = &crow;
    crow.desc = &d;
    ilse.ch.desc = nullptr;
    ilse.ch.pcdata->switched = true;
    bo.received();

    ilse.hang_up();
    pulse(2);
    EXPECT_FALSE(ilse.ch.pcdata->switched);
    EXPECT_EQ(crow.desc, nullptr);
    EXPECT_EQ(ilse.ch.desc, nullptr);
    EXPECT_THAT(bo.received(), HasSubstr("Ilse has lost"));
}

class Bans : public GameTest {
  protected:
    void ban(std::string_view site) {
        entry_.name = site;
        ban_list.push_front(entry_);
    }
    void TearDown() override {
        ban_list.remove(entry_);
        GameTest::TearDown();
    }

  private:
    NameEntry entry_;
};

TEST_F(Bans, ABannedAddressIsTurnedAwayAtOnce) {
    ban("10.0.0.9");
    Client& guest = connect("10.0.0.9");
    EXPECT_TRUE(guest.closed());
    EXPECT_EQ(guest.received(), "Your site has been banned from this Mud.\n\r");
    EXPECT_EQ(sysinfo.online, 0);
}

// The name server answers only once the test lets it, so the connection is
// surely open before its name is known.
std::atomic<bool> name_released{false};
std::string evil_name(std::uint32_t) {
    while (!name_released) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return "host.EVIL.example";
}

TEST_F(Bans, ASiteBannedByNameGoesWhenItsNameArrives) {
    name_released = false;
    platform::set_name_resolver(evil_name);
    ban("evil.example");
    Client& guest = connect("10.0.0.7");
    ASSERT_FALSE(guest.closed());  // the name is not known yet
    guest.received();
    name_released = true;
    for (int i = 0; i < 400 && !guest.closed(); ++i) {
        pulse();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));  // the name is looked up on a thread
    }
    EXPECT_TRUE(guest.closed());
    EXPECT_THAT(guest.received(), HasSubstr("Your site has been banned from this Mud.\n\r"));
}

}  // namespace
