// Taking the connections back after a restart in place: copyover.txt names
// each socket that was handed over with its player and host.
#pragma once

inline constexpr const char* copyover_file = "copyover.txt";

// Reads copyover.txt, removes it, and brings every player listed back into
// the game on his socket. Without the file the server stops.
void recover_connections();
