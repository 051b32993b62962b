// Functions whose real homes are not written yet.
#include "server/startup.h"

#include "base/log.h"

int run_server(int, char**) {
    log_string("The server is not built yet.");
    return 1;
}
