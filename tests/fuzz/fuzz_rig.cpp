#include "fuzz/fuzz_rig.h"

#include <sanitizer/lsan_interface.h>

#include <cstdlib>
#include <filesystem>

#include "platform/files.h"
#include "world/storage/boot.h"

namespace {

// The rig's folders go to memory where the machine has it: the saves of a
// run sync every file, which on a disk would make the run crawl.
const bool folders_in_memory = [] {
    if (!std::getenv("TMPDIR") && std::filesystem::is_directory("/dev/shm"))
        ::setenv("TMPDIR", "/dev/shm", 0);
    return true;
}();

}  // namespace

FuzzWorld<GameTest>& make_shipped_world() {
    FuzzWorld<GameTest>& world = FuzzWorld<GameTest>::make();
    namespace fs = std::filesystem;
    fs::copy(fs::path(VERDANE_SOURCE_DIR) / "data", fs::current_path(),
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    // What the boot makes lives as long as the process, as in the server:
    // it is no leak of an input.
    __lsan_disable();
    boot_world();
    __lsan_enable();
    forget_reports();
    return world;
}

void forget_reports() {
    platform::remove_file("BUGS.TXT");
    platform::remove_file("SHUTDOWN.TXT");
}
