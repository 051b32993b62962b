// Wiznet: notices for immortals in real time, each under a kind that they
// switch on and off.
#pragma once

#include <string_view>

#include "base/format.h"
#include "world/tables/flags.h"

struct Char;

// To every playing immortal of at least `min_trust` who listens to the kind;
// `ch` is the character the notice is about, or none.
void wiznet_send(Char* ch, ChannelFlag kind, int min_trust, std::string_view text);

// Hangs wiznet on the log: every log line under "log", every bug report under "debug".
void send_log_to_wiznet();

template <typename... Args>
void wiznet_printf(Char* ch, ChannelFlag kind, int min_trust, FormatString<std::type_identity_t<Args>...> fmt,
                   const Args&... args) {
    const std::string text = format<Args...>(fmt, args...);
    wiznet_send(ch, kind, min_trust, std::string_view(text).substr(0, 4096));
}
