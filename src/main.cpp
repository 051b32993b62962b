// The program's entry point: everything it does is the server's.
#include "server/startup.h"

int main(int argc, char** argv) { return run_server(argc, argv); }
