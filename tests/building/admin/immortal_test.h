// A small world for the immortal commands: the rooms, prototypes and players
// of the command tests, and immortals granted the commands they are to type.
#pragma once

#include <string_view>

#include "commands/command_test.h"
#include "world/records/char.h"

class ImmortalTest : public CommandTest {
  protected:
    Player& immortal(std::string_view name, Room& where, int trust, std::string_view grants) {
        Player& p = player(name, where);
        p.ch.level = p.ch.trust = trust;
        p.ch.pcdata->immskill = grants;
        return p;
    }
};
