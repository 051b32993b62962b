// Notes and boards: the eight fixed boards, the notes posted on them with
// their recipients, and what each player has read.
#pragma once

#include <string_view>

struct Board;
struct Char;
struct Note;

// The first board whose name begins the word, 0..7; -1 for none.
[[nodiscard]] int board_lookup(std::string_view word);
// A board's place in the table, 0..7; -1 for one not in it.
[[nodiscard]] int board_number(const Board& board);
[[nodiscard]] Board& board_at(int number);

// The player's note in progress, made when there is none.
void start_note(Char& ch);
[[nodiscard]] bool note_is_for(const Char& ch, const Note& note);
// The note in progress addressed to the writer's own religion and clan by name.
void expand_note_recipients(Char& ch);
// -1 below the board's reading level, else the notes the character may see
// (and of those the ones newer than what it has read).
[[nodiscard]] int board_visible_count(const Char& ch, const Board& board);
[[nodiscard]] int board_unread_count(const Char& ch, const Board& board);
// Shows a note and moves the current board's last-read time up to it.
void show_note(Char& ch, Note& note, int number);
// Takes the character off the recipients, or deletes the note; false, with
// the note as it was, when the board file could not be rewritten.
[[nodiscard]] bool note_remove(Char& ch, Note& note);
// False when the file could not be written; the old one is then kept whole.
// A board whose file could not be read at boot is left alone.
[[nodiscard]] bool save_board(Board& board);
// Every note of every board freed, as when the world is cleared.
void clear_boards();

// The notes of a board that the player has not read yet, and the board's name.
[[nodiscard]] int unread_notes(Char& ch, int board);
[[nodiscard]] std::string_view board_name(int board);

void do_board(Char& ch, std::string_view argument);
void do_note(Char& ch, std::string_view argument);
