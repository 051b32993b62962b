// Sending a connection's pending output: once a pass the loop adds the
// opponent's condition, copies the output to a snooper, adds the prompt and
// sends what the socket takes; the rest waits for the next pass.
#pragma once

#include <string_view>

struct Descriptor;

namespace platform {
class Stream;
}

// Telnet: the client stops echoing (a password follows), echoes again, and the go-ahead after a prompt.
inline constexpr std::string_view echo_off_str = "\xff\xfb\x01";
inline constexpr std::string_view echo_on_str = "\xff\xfc\x01";
inline constexpr std::string_view go_ahead_str = "\xff\xf9";

// False when the connection failed and must be closed.
[[nodiscard]] bool process_output(Descriptor& d);

// Sends a short text at once, outside the pending output; false on a send error.
bool write_to_descriptor(platform::Stream& stream, std::string_view text);

// Sends as much of the pending output as the socket takes without blocking; false on a send error.
[[nodiscard]] bool write_to_descriptor_nice(Descriptor& d);

// For the memory statistics: the pending outputs that outgrew a small
// buffer of 2048 bytes, and the bytes reserved for them.
struct OutputBlocks {
    int count = 0;
    long bytes = 0;
};
[[nodiscard]] OutputBlocks output_blocks();
