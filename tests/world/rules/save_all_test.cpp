#include "world/rules/save_all.h"

#include <filesystem>

#include "support/game_test.h"
#include "world/records/char.h"
#include "world/storage/player_files.h"

namespace {

using SaveAll = GameTest;

TEST_F(SaveAll, EveryPlayerLeftInTheWorldIsSaved) {
    Room& hall = room(3001);
    Player& ada = player("Ada", hall);
    Player& bob = player("Bob", hall);
    ada.ch.level = bob.ch.level = 5;
    bob.hang_up();  // his link drops; he stays in the world
    pulse(2);
    ASSERT_EQ(bob.ch.desc, nullptr);

    save_all_and_quit();
    EXPECT_TRUE(std::filesystem::exists(player_file_path("Ada")));
    EXPECT_TRUE(std::filesystem::exists(player_file_path("Bob")));
}

}  // namespace
