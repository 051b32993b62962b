// Running the program again in place, keeping the listening socket and the
// players' connections open across the change.
#pragma once

#include <string>
#include <vector>

namespace platform {

// Replaces the process with the same program and these arguments (the
// program name first). Returns only on failure, with the system's text.
[[nodiscard]] std::string restart_program(const std::vector<std::string>& arguments);

// Marks a socket to be kept (or not) by the restarted program.
void keep_across_restart(int socket, bool keep);

}  // namespace platform
