// The game loop: one pass a pulse, four pulses a second, paced on a
// monotonic clock. With nobody connected the server naps until a client
// comes, and the world stands still meanwhile.
#pragma once

// Runs until `shutdown_flag` is set.
void game_loop(int listener);

// One pass without the nap or the sleep: poll, take in the clients waiting
// (when the listener is not -1), read, run lines, update the world, write.
void run_pulse(int listener);

// Refreshes `current_time` from the calendar clock.
void refresh_clock();
