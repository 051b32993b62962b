// Starting and stopping the server process.
#pragma once

// Reads the port from the command line, boots the world and runs the game
// loop until shutdown; returns the process exit code.
int run_server(int argc, char** argv);
