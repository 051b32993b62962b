// Functions whose real homes are not written yet.
#include "server/startup.h"

#include "base/log.h"
#include "world/records/event.h"
#include "world/tables/skills.h"

int run_server(int, char**) {
    log_string("The server is not built yet.");
    return 1;
}

int skill_lookup(std::string_view) { return -1; }

extern const EventType event_table[];
const EventType event_table[] = {{}};
