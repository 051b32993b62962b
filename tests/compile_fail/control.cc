// Must compile: the same shapes used correctly, so the failures above are the ones meant.
#include "base/format.h"
#include "world/tables/flags.h"
int main() {
    Flags<ExitFlag> exit_flags;
    return static_cast<int>(format("%d %s", 1, "text").size()) + exit_flags.has(EX_DOOR);
}
