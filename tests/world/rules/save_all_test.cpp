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

    // Quitting is refused to these two, but they are saved all the same.
    Player& cy = player("Cy", hall);
    Player& di = player("Di", hall);
    cy.ch.level = di.ch.level = 5;
    cy.ch.act.set(PLR_BATTLE);
    di.ch.position = POS_INCAPACITATED;

    save_all_and_quit();
    for (const char* name : {"Ada", "Bob", "Cy", "Di"})
        EXPECT_TRUE(std::filesystem::exists(player_file_path(name))) << name;
}

}  // namespace
