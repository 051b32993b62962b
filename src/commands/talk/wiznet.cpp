/*
 * Builds one tagged line per notice and walks the descriptor list, sending it to the connections
 * that pass the trust, channel and visibility tests. The log hooks feed the same path with no
 * actor, so their lines skip the visibility test.
 */
#include "commands/talk/wiznet.h"

#include <string>

#include "base/log.h"
#include "world/output/send.h"
#include "world/records/char.h"
#include "world/records/descriptor.h"
#include "world/rules/trust.h"
#include "world/rules/visibility.h"

namespace {

struct WiznetTag {
    ChannelFlag kind;
    const char* tag;
};

constexpr WiznetTag wiznet_tags[] = {
    {CHAN_LOGINS, "&b[LOGIN]&c "}, {CHAN_DEATHS, "&y[DEATH]&c "},   {CHAN_LEVELS, "&b[LEVEL]&c "},
    {CHAN_TICKS, "&y[TICK]&c "},   {CHAN_COMMANDS, "&m[COMMAND] "}, {CHAN_MISC, "&w[MISC] "},
    {CHAN_CREATE, "&g[CREATE] "},  {CHAN_WIZCLAN, "&r{CLAN} "},     {CHAN_DEBUG, "&r<<&R!&r>> "},
};

// Log lines and the switch itself have no tag of their own.
std::string_view tag_of(ChannelFlag kind) {
    for (const WiznetTag& row : wiznet_tags)
        if (row.kind == kind) return row.tag;
    return "&c ";
}

// Trust comes from the character being played, the switches from the descriptor's controller. A
// set bit in deaf means the kind is wanted here, and CHAN_WIZNET must be set beside it.
bool listens(const Descriptor& d, ChannelFlag kind, int min_trust, const Char* actor) {
    if (d.in_state(CON_NOT_PLAYING) || !d.character) return false;
    const Char& ch = *d.character;
    const int trust = get_trust(ch);
    if (trust < immortal_trust || trust < min_trust) return false;
    const Char& owner = *d.controller();
    if (!owner.deaf.has(kind) || !owner.deaf.has(CHAN_WIZNET)) return false;
    if (&ch == actor) return false;
    return !actor || can_see(ch, *actor);
}

}  // namespace

void wiznet_send(Char* ch, ChannelFlag kind, int min_trust, std::string_view text) {
    std::string line = "&c&4[WIZNET]&n";
    line += tag_of(kind);
    line += text;
    line += "&n\n\r";
    // listens rejects a descriptor without a character, which makes the dereference valid.
    for (Descriptor& d : descriptor_list)
        if (listens(d, kind, min_trust, ch)) send_to_char(line, *d.character);
}

// The two thresholds differ: a trust of 950 passes the 900 for bug reports but not the 1000 for
// log lines.
void send_log_to_wiznet() {
    // Only the highest immortals read the whole log; bug reports reach those who mend data.
    set_log_hooks({
        .on_log = [](std::string_view text) { wiznet_send(nullptr, CHAN_LOG, 1000, text); },
        .on_bug = [](std::string_view line) { wiznet_send(nullptr, CHAN_DEBUG, 900, line); },
    });
}
