// A rig whose world is ready before the test's own members are made, so a
// fixture can hold its rooms and players as members.
#pragma once

#include "support/game_test.h"

class Play : public GameTest {
  protected:
    Play() { GameTest::SetUp(); }
    void SetUp() override {}
};
