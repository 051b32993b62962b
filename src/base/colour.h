// Colour codes: "&" and one character, turned into ANSI sequences or removed
// as text enters a connection's output; helpers measure and pad coloured
// text by the width a player sees.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

[[nodiscard]] int colour_code_index(char code);
[[nodiscard]] std::string_view colour_sequence(int index);
// Converts codes to ANSI (or drops them) and appends to `out`; stops after
// 16380 bytes with an overflow notice.
void colour_convert(std::string& out, std::string_view text, bool ansi);
[[nodiscard]] int colour_strlen(std::string_view text);
[[nodiscard]] std::string colour_pad(std::string_view text, int width);
[[nodiscard]] std::string colour_center(std::string_view text, int width);
// The same two appended to `out`, for a display built of many such pieces.
void colour_pad_to(std::string& out, std::string_view text, int width);
void colour_center_to(std::string& out, std::string_view text, int width);
// The same two done in place to what `out` holds after its first `from`
// bytes, so that a piece formatted onto the end of a text is centred or
// padded there without a copy.
void colour_pad_tail(std::string& out, std::size_t from, int width);
void colour_center_tail(std::string& out, std::size_t from, int width);
// Whether the text ends in an ampersand that begins no code of its own, which
// would pair with the first byte of anything written after it.
[[nodiscard]] bool colour_ends_open(std::string_view text);
[[nodiscard]] std::string colour_truncate(std::string_view text, int width);
[[nodiscard]] std::string strip_colour(std::string_view text);
