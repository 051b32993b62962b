// Text for players: everything a connection receives passes through
// `write_to_buffer`, which turns colour codes into ANSI (or drops them) and
// adds the text to the pending output; long texts go to the pager.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "base/format.h"

struct Char;
struct Descriptor;

void write_to_buffer(Descriptor& d, std::string_view text);
// The output that `write_to_buffer` converts its text into, the line break
// that text after a prompt begins with already written, and in `ansi`
// whether codes become colour; null where the text would be dropped. For a
// display written there already converted.
[[nodiscard]] std::string* output_for(Descriptor& d, bool& ansi);

// Shorter texts never page, whatever their number of lines.
inline constexpr std::size_t page_threshold = 600;
// Whether a text of `page_threshold` characters or more goes to the pager.
[[nodiscard]] bool pages_long_text(const Descriptor& d);

// Nothing for an empty text or a character without a connection. A text of
// `page_threshold` characters or more is paged when the player has a page length.
void send_to_char(std::string_view text, Char& ch);

// Formats into at most 4096 bytes, then sends as `send_to_char` does.
template <typename... Args>
void ch_printf(Char& ch, FormatString<std::type_identity_t<Args>...> fmt, const Args&... args) {
    // Formatted into a text kept for the purpose, as most lines of most
    // commands are: sending calls no formatting back.
    static std::string text;
    text.clear();
    format_to<Args...>(text, fmt, args...);
    send_to_char(std::string_view(text).substr(0, 4096), ch);
}

// To the character of every connection that is in the game.
void send_to_all_char(std::string_view text);
