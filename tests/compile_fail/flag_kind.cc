// Must not compile: a room flag tested on an exit's flags.
#include "world/tables/flags.h"
int main() {
    Flags<ExitFlag> exit_flags;
    return exit_flags.has(ROOM_DARK);
}
