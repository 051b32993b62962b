// Building the world from its files before the first connection.
#pragma once

#include "base/shared_string.h"

// The prompt every new player starts with.
extern SharedString default_prompt;

// Reads the system record, the system files and every area of the area
// list, links the world, resets every area and loads what lies in it.
void boot_world();
