// The frame of the online editors: how a typed line reaches an editor's
// sub-commands and flag words, who may build where, and the lookups and
// shared rows that every editor uses.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "base/flags.h"
#include "world/records/char.h"
#include "world/records/descriptor.h"

struct Area;
struct Char;

// A sub-command, given the rest of the line after its word: true when it
// changed the open record, so that the frame marks its area changed.
using EditorCommand = bool (*)(Char& ch, std::string_view argument);

// What a move to another record came to: a record refused has been answered
// already and is not shown.
enum class Navigation { moved, nowhere, refused };

struct EditorRow {
    std::string_view word;
    EditorCommand command;
};

// What the frame needs to know of one editor. Each editor's file defines one
// and hands it to `run_editor` from its input function.
struct EditorKind {
    std::string_view state;               // its row in the connection-state table
    std::span<const EditorRow> commands;  // tried in order, the typed word a prefix of the row's
    void (*show)(Char& ch, std::string_view argument);
    // The area that guards the open record; none for the editors of records
    // without an area, which test no security and mark nothing.
    Area* (*area)(Char& ch) = nullptr;
    std::string_view refusal;  // sent on every line of a builder without security; empty: none
    // Moves the open record by an offset of vnums (or of area numbers). None:
    // the editor has no navigation.
    Navigation (*navigate)(Char& ch, int offset) = nullptr;
    std::string_view nowhere;          // sent when navigation finds nothing
    bool navigate_by_area = false;     // bare signs only, and only after the security test
    bool unsecured_interpret = false;  // a builder without security has his lines interpreted
    // Tries the editor's flag words on the whole line; true when one of its
    // tables took the line (the table's change is made and its line sent).
    bool (*flag_words)(Char& ch, std::string_view line) = nullptr;
};

// One typed line in an editor state.
void run_editor(Descriptor& d, std::string_view line, const EditorKind& kind);
// Puts the record in the editor: the connection enters the editor's state.
void enter_editor(Char& ch, EditRecord record, const EditorKind& kind);
// Opens the record in the editor: it enters it and the record is shown.
void open_editor(Char& ch, EditRecord record, const EditorKind& kind);
// Leaves the editor for the playing state; always false.
bool edit_done(Char& ch);

// Marks the area for the next area save; none marks nothing.
void mark_changed(Area* area);

// Whether the controlling character may build in the area (declared with the
// other upward calls in world/upcalls.h).
bool is_builder(const Char& ch, const Area* area);
// The area of what the character edits; else of the room it stands in.
[[nodiscard]] Area* get_editing_area(Char& ch);
[[nodiscard]] Area* get_area_data(int number);
[[nodiscard]] Area* get_vnum_area(int vnum);
// The area that takes a new record at the vnum: none, after telling the
// builder why, when no area holds the vnum or he may not build there. `tag`
// opens the editor's lines ("REdit").
[[nodiscard]] Area* area_for_new_vnum(Char& ch, int vnum, std::string_view tag);
// The area whose number the builder typed, when he may build there; none,
// after telling him why, otherwise. `syntax` answers a word that is no number.
[[nodiscard]] Area* buildable_area_numbered(Char& ch, std::string_view argument, std::string_view syntax);
// How many areas have a vnum in lower..upper, counted up to `enough`: an area
// inside the range and one that holds the range whole count alike.
[[nodiscard]] int areas_meeting(int lower, int upper, int enough);
// False when the range meets any area but one (the one being edited).
[[nodiscard]] bool area_range_free(int lower, int upper);

// The record open in the character's editor, or none.
template <typename Record>
[[nodiscard]] Record* edited(Char& ch);

// The "show" row of an editor: its display, changing nothing.
template <void (*show)(Char&, std::string_view)>
bool show_row(Char& ch, std::string_view argument) {
    show(ch, argument);
    return false;
}

// The shared rows of every editor table.
void show_olc_cmds(Char& ch, std::span<const EditorRow> table);
bool show_commands(Char& ch, std::string_view argument);
bool olc_delet(Char& ch, std::string_view argument);
bool olc_delete(Char& ch, std::string_view argument);
bool olc_help(Char& ch, std::string_view argument);
bool show_version(Char& ch, std::string_view argument);

// The prompt's "%C" and "%c" (declared with the other upward calls).
std::string olc_ed_vnum(Char& ch);
std::string olc_ed_name(Char& ch);

void do_aedit(Char& ch, std::string_view argument);
void do_redit(Char& ch, std::string_view argument);
void do_oedit(Char& ch, std::string_view argument);
void do_medit(Char& ch, std::string_view argument);
void do_sedit(Char& ch, std::string_view argument);
void do_hedit(Char& ch, std::string_view argument);
void do_reledit(Char& ch, std::string_view argument);
void do_cedit(Char& ch, std::string_view argument);
void do_pledit(Char& ch, std::string_view argument);
void do_gmpedit(Char& ch, std::string_view argument);

// The input handlers of the editor states, named in the connection-state table.
void aedit(Descriptor& d, std::string_view line);
void redit(Descriptor& d, std::string_view line);
void medit(Descriptor& d, std::string_view line);
void oedit(Descriptor& d, std::string_view line);
void hedit(Descriptor& d, std::string_view line);
void sedit(Descriptor& d, std::string_view line);
void reledit(Descriptor& d, std::string_view line);
void cedit(Descriptor& d, std::string_view line);
void poseedit(Descriptor& d, std::string_view line);
void pledit(Descriptor& d, std::string_view line);
void gmpedit(Descriptor& d, std::string_view line);

template <typename Record>
Record* edited(Char& ch) {
    if (!ch.desc) return nullptr;
    Record* const* record = std::get_if<Record*>(&ch.desc->edit_record);
    return record ? *record : nullptr;
}

// Whether the first word of the line is one of the table's words, settable or
// not: the flag words of an editor are tried only on such a line, so that an
// ordinary command that merely mentions a flag word changes nothing.
[[nodiscard]] bool names_flag_word(FlagTable table, std::string_view line);
