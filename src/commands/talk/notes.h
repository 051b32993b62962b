// Notes and boards.
#pragma once

#include <string_view>

struct Char;

// The notes of a board that the player has not read yet, and the board's name.
[[nodiscard]] int unread_notes(Char& ch, int board);
[[nodiscard]] std::string_view board_name(int board);

void do_board(Char& ch, std::string_view argument);
void do_note(Char& ch, std::string_view argument);
