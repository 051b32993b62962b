#include "world/output/buffer.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/net.h"
#include "world/output/prompt.h"
#include "world/output/send.h"
#include "world/records/char.h"
#include "world/records/descriptor.h"
#include "world/records/sysinfo.h"
#include "world/upcalls.h"

namespace {

constexpr std::size_t piece_size = 2048;
// The room a connection keeps between passes.
constexpr std::size_t small_output = 2048;
// A connection whose output goes beyond that room again within these many
// passes keeps up to `kept_output`, rather than growing and giving back its
// buffer every few passes.
constexpr int regular_passes = 8;
constexpr std::size_t kept_output = 8192;

void report_send_error(const platform::Stream& stream, const char* what) {
    std::fprintf(stderr, "%s: %s\n", what, stream.error_text().c_str());
}

// Sends what the connection's socket takes, by its number where it has one,
// so that the stream's record is not read for every send.
long send_output(Descriptor& d, std::string_view bytes) {
    if (d.socket_handle < 0) {
        const long taken = d.stream->write(bytes);
        if (taken < 0) report_send_error(*d.stream, "write_to_descriptor_nice");
        return taken;
    }
    int error = 0;
    const long taken = platform::send_some(d.socket_handle, bytes, error);
    if (taken < 0) std::fprintf(stderr, "write_to_descriptor_nice: %s\n", std::strerror(error));
    return taken;
}

}  // namespace

bool process_output(Descriptor& d) {
    if (d.character && d.character->fighting) show_condition(*d.character);
    // Output that the socket could not take all of waits for the next pass;
    // the snooper was shown it already and sees only what came since.
    const std::size_t shown = std::min<std::size_t>(d.snooped, d.output.size());
    if (d.snoop_by && d.output.size() > shown) {
        const std::string watched = d.output.substr(shown);
        Descriptor& snooper = *d.snoop_by;
        write_to_buffer(snooper, "&c<%SNOOP%>&n\n\r");
        write_to_buffer(snooper, watched);
        write_to_buffer(snooper, "&c<%SNOOP%>&n\n\r");
    }
    const Char* controller = d.controller();
    if (controller && controller->act.has(PLR_VT100))
        process_output_vt100(d);
    else
        show_prompt(d);
    const bool sent = d.output.empty() || write_to_descriptor_nice(d);
    // Written only when it changes, as the pass's other marks are.
    const auto waiting = static_cast<std::uint32_t>(std::min<std::size_t>(d.output.size(), UINT32_MAX));
    if (d.snooped != waiting) d.snooped = waiting;
    return sent;
}

bool write_to_descriptor(platform::Stream& stream, std::string_view text) {
    while (!text.empty()) {
        const long sent = stream.write(text.substr(0, piece_size));
        if (sent < 0) {
            report_send_error(stream, "Write_to_descriptor");
            return false;
        }
        if (sent == 0) return true;
        bytes_sent += static_cast<std::uint64_t>(sent);
        text.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
}

bool write_to_descriptor_nice(Descriptor& d) {
    if (!d.stream) {
        d.output.clear();
        return false;
    }
    // All that the socket takes goes now. The socket never blocks, so this
    // holds nobody else up, and a client that reads keeps pace with whatever
    // the game tells it; one that does not is closed at `output_limit`.
    const bool large = d.output.size() > small_output;
    std::size_t sent = 0;
    while (sent < d.output.size()) {
        const long taken = send_output(d, std::string_view(d.output).substr(sent));
        if (taken < 0) {
            d.output.clear();
            return false;
        }
        if (taken == 0) break;
        sent += static_cast<std::size_t>(taken);
        bytes_sent += static_cast<std::uint64_t>(taken);
    }
    d.output.erase(0, sent);
    if (d.prompt_ready != d.output.empty()) d.prompt_ready = d.output.empty();
    // Between passes a connection keeps room for an ordinary pass and no more:
    // what one long listing needed is given back once it is sent, or every
    // buffer would keep the largest output it ever carried. Only a connection
    // that needs more every few passes keeps a little more.
    if (d.output.empty() && d.output.capacity() > small_output) {
        const bool regular =
            d.large_output_pulse >= 0 && sysinfo.pulse - d.large_output_pulse <= regular_passes;
        if (!regular || d.output.capacity() > kept_output) {
            std::string small;
            small.reserve(small_output);
            d.output.swap(small);
        }
    }
    if (large) d.large_output_pulse = sysinfo.pulse;
    return true;
}

OutputBlocks output_blocks() {
    OutputBlocks blocks;
    for (const Descriptor& d : descriptor_list) {
        if (d.output.capacity() < small_output) continue;
        ++blocks.count;
        blocks.bytes += static_cast<long>(d.output.capacity());
    }
    return blocks;
}
