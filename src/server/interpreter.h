// The command interpreter: one typed line for a character, from waking it
// up and logging the line to the handler of the command it names. `interpret`
// itself is declared with the upward calls, since programs call it too.
#pragma once

#include <string>

// What is being run now, for the report of a crash: the actor, its room and
// the line, with " (Finished)" once the handler has returned.
extern std::string last_command;
