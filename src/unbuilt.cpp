// Functions whose real homes are not written yet.
#include "server/startup.h"

#include "base/log.h"
#include "world/upcalls.h"

int run_server(int, char**) {
    log_string("The server is not built yet.");
    return 1;
}

void strip_all_events(EventList& events) { events.clear(); }
