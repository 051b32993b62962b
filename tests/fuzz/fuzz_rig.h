// One world for a whole fuzzing run: the test rig's fixture made once,
// outside any test, with its protected helpers opened to the fuzz target.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "support/game_test.h"

// The world is taken down when the process exits, so that what is left
// at the end counts as a leak only when nothing could reach it.
template <typename Fixture>
class FuzzWorld final : public Fixture {
  public:
    static FuzzWorld& make() {
        static FuzzWorld* world = nullptr;
        world = new FuzzWorld;
        std::atexit([] { world->TearDown(); });
        return *world;
    }
    void TestBody() override {}

  private:
    FuzzWorld() { this->SetUp(); }
};

// The rig's world made once, with the shipped world copied into its folder and
// booted as the server boots it.
FuzzWorld<GameTest>& make_shipped_world();

// Drops what an input left behind in the folder (the bug report grows otherwise).
void forget_reports();

inline std::string_view as_text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}
