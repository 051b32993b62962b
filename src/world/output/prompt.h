// The prompt after a connection's output: the player's own prompt text with
// its codes filled in, the pager's and the editor's prompts, and the VT100
// split screen that keeps the prompt and the input line at the bottom.
#pragma once

#include <string>

struct Char;
struct Descriptor;

void show_prompt(Descriptor& d);
// The prompt handler of the playing and editor states.
void build_prompt(Descriptor& d);
// The player's prompt text with its tags and codes filled in, before colour
// conversion: what build_prompt sends, the whole at once.
[[nodiscard]] const std::string& prompt_text(Descriptor& d, Char& ch);
// Sets the split screen up; false when the connection failed on the way and must be closed.
[[nodiscard]] bool vt100_init(Descriptor& d);
void process_output_vt100(Descriptor& d);
