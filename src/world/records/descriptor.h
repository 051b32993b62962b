// A network connection: its stream, its input waiting to be cut into lines,
// its pending output, the pager, and the connection state it is in. The
// states are rows of a table that the login code fills; this header only
// says what a row holds.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "base/flags.h"
#include "base/list.h"
#include "base/shared_string.h"
#include "platform/net.h"

struct Char;
struct Descriptor;
struct IdentQuery;
struct Area;
struct Room;
struct Mobile;
struct Object;
struct Help;
struct Social;
struct Pose;
struct Religion;
struct Clan;
struct Plane;
struct GProg;

enum ConFlag : std::uint8_t {
    CON_LOGIN_STEP = 0,   // closing frees the character instead of leaving it link-dead
    CON_NO_ALIAS = 1,     // lines are not alias-expanded
    CON_NOT_PLAYING = 2,  // left out of messages to all players, channels and the who list
    CON_RAW_INPUT = 3,    // leading blanks of a line are kept
    CON_SECRET = 4,       // a password is typed: lines are taken as typed and never remembered
};

using StateHandler = void (*)(Descriptor& d, std::string_view line);
using PromptHandler = void (*)(Descriptor& d);

struct ConState {
    const char* name = "";           // the playing state has the empty name
    StateHandler handler = nullptr;  // none: lines are dropped
    PromptHandler prompt = nullptr;  // none: no prompt
    Flags<ConFlag> flags;
};

// The connection states, defined by the login code; a row with no name ends it.
extern const std::span<const ConState> con_state_table;
// The row of that name, ignoring case, or none.
[[nodiscard]] const ConState* get_con_state(std::string_view name);

// What an online-creation editor has open.
using EditRecord = std::variant<std::monostate, Area*, Room*, Mobile*, Object*, Help*, Social*, Pose*,
                                Religion*, Clan*, Plane*, GProg*>;

// Raw input is held up to this many bytes; a longer flood closes the connection.
inline constexpr std::size_t input_limit = 1014;
// A typed line keeps at most this many characters.
inline constexpr std::size_t line_limit = 254;
// Pending output above this closes the connection: its client does not read.
inline constexpr std::size_t output_limit = 1 << 20;

// What a pass's read of a connection's socket found: the connection goes on,
// or the read ended it, to be told and closed at the connection's turn.
enum class ReadEnd : std::uint8_t { open, flooded, hung_up, failed, no_stream };

// Each record starts on a cache line, and its first line holds what every walk
// of the connections reads, down to the length of the pending output: the
// loop and the updates walk them all several times a pulse, and by then the
// sockets' work has pushed the records out of the cache. The typed line and
// the input come next, so that a connection with no input costs one line more.
// The third line holds the rest of what reading and sending read (the body
// that rules the settings, the stream, the snooper, the pager, the editor and
// the count of input the server put in front), so that each costs those
// three lines; sending reads the socket's number and the prompt's form from
// the fourth, and no stream.
struct alignas(64) Descriptor {
    ListLink<Descriptor> link;  // descriptor_list, newest first
    Char* character = nullptr;
    const ConState* connected = nullptr;
    std::uint32_t poll_slot = no_slot;  // its place in this pass's poll
    bool command_done : 1 = false;
    // Whether the last turn left a line or input to run, or the socket was read
    // since: a pass finds a connection with neither from this line alone.
    bool lines_waiting : 1 = true;
    bool prompt_ready = true;
    std::uint8_t telnet_state = 0;     // where a telnet command sequence in the input stands
    ReadEnd read_end = ReadEnd::open;  // what this pass's read of the socket found
    std::string output;                // pending output, what the socket did not take yet

    std::string command_line;
    std::string input_buffer;

    Char* original = nullptr;  // the player's own body while switched
    std::unique_ptr<platform::Stream> stream;
    Descriptor* snoop_by = nullptr;
    std::size_t page_point = no_page;   // the next character the pager shows
    SharedString* edit_text = nullptr;  // the string editor's target
    std::uint32_t snooped = 0;          // bytes at the front of `output` a snooper was already shown
    // How many bytes at the front of `input_buffer` the server put there itself (expanded
    // aliases, split lines, walks, the rest of a count); the input limit counts only the bytes
    // behind them, which the client sent. The input never holds more than a few kilobytes.
    std::uint32_t expanded_input = 0;

    int large_output_pulse = -1;  // the last pulse whose output went beyond the room an ordinary pass keeps
    int socket_handle = -1;  // the stream's socket or -1, set and cleared with it: asking needs no stream
    int repeat_count = 0;
    // The prompt text last written through a form, and that form's stamp (0: none): the
    // reference keeps the text's address from being given to another text while held, so the
    // next prompt whose text lies at the same address finds its form without reading it.
    std::uint32_t prompt_form = 0;
    SharedString prompt_seen;
    std::string last_line;
    IdentQuery* ident = nullptr;
    SharedString host;    // the peer's name, or its dotted address until the name is known
    std::string address;  // the peer's dotted address
    SharedString page_text;
    EditRecord edit_record;
    std::uint64_t serial = 0;  // tells a reused record from the one a late name lookup asked for

    static constexpr std::size_t no_page = static_cast<std::size_t>(-1);
    static constexpr std::uint32_t no_slot = static_cast<std::uint32_t>(-1);

    // The bytes of the input that came from the client, as the input limit counts them.
    [[nodiscard]] std::size_t typed_input() const {
        return input_buffer.size() - std::min<std::size_t>(expanded_input, input_buffer.size());
    }

    // The character whose settings rule the connection: the own body while switched.
    [[nodiscard]] Char* controller() const { return original ? original : character; }
    [[nodiscard]] int socket() const { return socket_handle; }
    [[nodiscard]] bool in_state(ConFlag flag) const { return connected && connected->flags.has(flag); }
    [[nodiscard]] bool playing() const { return connected && *connected->name == '\0'; }
    [[nodiscard]] bool paging() const { return page_point != no_page; }
};

using DescriptorList = List<Descriptor, &Descriptor::link>;
extern DescriptorList descriptor_list;

// Server-wide values that the world reads: set at start and by the shutdown commands.
extern int control_socket;  // the listening socket, handed on by a restart in place
extern int server_port;
extern std::time_t boot_time;
extern bool shutdown_flag;
extern std::uint64_t bytes_sent;
extern std::uint64_t bytes_received;
