#include "world/storage/boot.h"

SharedString default_prompt;

void boot_db() {}
