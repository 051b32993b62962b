// The rig itself: a player's typed line runs through the real interpreter
// and comes back as what she was sent.
#include "support/game_test.h"
#include "world/records/char.h"

using ::testing::HasSubstr;

namespace {

class Rig : public GameTest {};

TEST_F(Rig, APlayerTypesAndReadsWhatSheWasSent) {
    auto& ada = player("Ada", room(3001, "The Hall of Tests"));
    EXPECT_THAT(ada.types("look"), HasSubstr("The Hall of Tests"));
    auto& bo = player("Bo", room(3001));
    EXPECT_THAT(ada.types("look"), HasSubstr("Bo"));
    EXPECT_EQ(bo.received(), "");
}

}  // namespace
