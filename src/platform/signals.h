// Signals: a write to a closed peer must not end the process, and SIGTERM
// or SIGINT asks the game to save and stop instead of killing it outright.
#pragma once

namespace platform {

// Ignores SIGPIPE and catches SIGTERM and SIGINT.
void install_signal_handlers();

// The stop signal received since the last call (SIGTERM or SIGINT), or 0.
[[nodiscard]] int take_stop_signal();
// True while a stop signal waits to be taken.
[[nodiscard]] bool stop_signal_pending();

// A descriptor that becomes readable when a stop signal arrives, so a
// wait on sockets wakes for it too. -1 before the handlers are installed.
[[nodiscard]] int stop_signal_handle();
void drain_stop_signal_handle();

}  // namespace platform
