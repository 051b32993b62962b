// The command interpreter: one typed line for a character, from waking it
// up and logging the line to the handler of the command it names. `interpret`
// and `last_command` are declared with the upward calls, since programs use them too.
#pragma once

#include "world/upcalls.h"
