/*
 * Keeps a fixed table of boards in memory, each backed by a file under notes/, and runs the
 * commands that compose, post, read and remove notes. A player's unfinished note hangs on
 * pcdata->note until post_note has appended it to the board's file; then the board's list owns it.
 * Removal changes memory first, rewrites the whole file, and is undone if that fails. Reading is
 * tracked as one time per board and player: a note stamped later is new. note_is_for decides who
 * may see a note, for listing, reading and announcing alike. load_notes fills the lists and
 * settles which files may be rewritten.
 */
#include "commands/talk/notes.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "base/format.h"
#include "base/log.h"
#include "base/text.h"
#include "platform/files.h"
#include "world/output/send.h"
#include "world/output/string_editor.h"
#include "world/records/board.h"
#include "world/records/char.h"
#include "world/records/clan.h"
#include "world/records/descriptor.h"
#include "world/records/religion.h"
#include "world/rules/lookups.h"
#include "world/rules/trust.h"
#include "world/storage/reader.h"
#include "world/storage/record_schema.h"
#include "world/storage/schema.h"
#include "world/storage/writer.h"
#include "world/upcalls.h"

namespace {

// Checked where "note +" adds a line: 3800 characters so far and a line of 100 make 3900, and the
// line is refused.
constexpr std::size_t note_text_limit = 3895;
constexpr std::time_t seconds_per_day = 86400;
// The largest time the database reader gives back; a later expiry would be
// read as an earlier one.
constexpr std::time_t latest_time = std::time_t{1} << 40;
constexpr const char* dash_line =
    "&B-------------------------------------------------------------------------------&n\n\r";

// A row's place is the board's number, which also indexes untouchable, a player's current_board
// and the player's last-read times. Moving a row would therefore pair a player's read times with
// another board. The first string is the file name as well, so renaming a board points it at a
// different file.
std::array<Board, board_count> boards = {{
    {"general", "General discussion board", 0, 2, "all", "", 21, false, {}},
    {"personal", "Personal messages", 0, 1, "", "all", 28, false, {}},
    {"immortal", "Messages from Immortals", 0, 500, "", "", 60, false, {}},
    {"quest", "Questing announcements/info", 0, 50, "", "", 21, false, {}},
    {"religion", "Religion messages", 0, 5, "religion", "all", 21, false, {}},
    {"clan", "Clan messages", 0, 5, "clan order guild", "all", 21, false, {}},
    {"ideas", "Suggestions for improvements", 0, 2, "", "", 60, false, {}},
    {"bugs", "Typos, bugs, errors", 0, 1, "", "", 60, false, {}},
}};

// Boards whose file exists but could not be read at boot: their files are
// left as they are rather than overwritten with what little was read.
std::array<bool, board_count> untouchable{};

// The bare path is the live file; loading adds ".old" for expired notes and ".bad" for a copy of a
// damaged file.
std::string board_path(const Board& board) { return std::string("notes/") + board.name; }

// The stored number is clamped before it indexes the table: a value of 50 gives the last board,
// and -3 the first. The character must have pcdata.
Board& current_board(const Char& ch) {
    return boards[static_cast<std::size_t>(std::clamp(ch.pcdata->current_board, 0, board_count - 1))];
}
// Gives a reference, so that callers move the time by assigning to it. The board must be one of
// the table's own, since board_number's -1 would index far outside the array.
std::time_t& last_read(Char& ch, const Board& board) {
    return ch.pcdata->board[static_cast<std::size_t>(board_number(board))];
}

// Splits the recipients as command arguments are split, so a quoted name with a blank stays one
// word. It stops at the first empty word, and a text without words gives an empty list.
std::vector<std::string> recipient_words(std::string_view to) {
    std::vector<std::string> words;
    for (auto [word, rest] = one_argument(to); !word.empty(); std::tie(word, rest) = one_argument(rest))
        words.push_back(std::move(word));
    return words;
}

// Words joined by single blanks; a word with a blank in it is quoted, so
// that it reads back as one word.
std::string join_words(const std::vector<std::string>& words) {
    // For example, the words bob and clan-Red Hand become: bob 'clan-Red Hand'.
    std::string out;
    for (const std::string& word : words) {
        if (!out.empty()) out += ' ';
        out += word.find(' ') == std::string::npos ? word : "'" + word + "'";
    }
    return out;
}

bool is_immortal_word(std::string_view word) {
    return word == "immortal" || word == "immortals" || word == "imm" || word == "immort";
}

// str_cmp answers false when the names match, hence the negation. Authorship rests on the name
// alone.
bool is_sender(const Char& ch, const Note& note) { return !str_cmp(note.sender.view(), ch.name.view()); }

// The note at a position on the board, counted from 1.
Note* note_at(Board& board, int position) {
    // Counts notes the reader may not see too, as list_notes does, so callers must still ask
    // note_is_for. Zero, a negative number or one past the end gives null.
    int n = 0;
    for (Note& note : board.notes)
        if (++n == position) return &note;
    return nullptr;
}

void write_note(Writer& out, const Note& note) {
    write_item(out, record_type(&note), note);
    out.text("\n");
}

// Adds one record to the end of a file without rewriting the notes before it. The directory is
// made first, so that the first note can be stored where none exists yet. False means the file did
// not take the note.
bool append_note(const std::string& path, const Note& note) {
    Writer out(false);
    write_note(out, note);
    platform::make_directories("notes");
    return platform::append_to_file(path, out.contents());
}

// Any editor still working on the note's text is stopped before the memory goes, or it would write
// into a freed note. Callers first take the note off its board or out of pcdata->note.
void discard_note(Note& note) {
    end_editing_of(note);
    free_note(&note);
}

// The next board after the current one that the character may read; false
// after the last.
bool move_on(Char& ch) {
    // The search does not wrap round to the first board, so repeated "note read" ends at the last
    // readable one.
    for (int b = ch.pcdata->current_board + 1; b < board_count; ++b) {
        if (get_trust(ch) < boards[static_cast<std::size_t>(b)].read_level) continue;
        ch.pcdata->current_board = b;
        return true;
    }
    return false;
}

void list_notes(Char& ch, Board& board) {
    std::string text = format("&gListing of the %s board:\n\r", board.name);
    text += dash_line;
    int position = 0;
    int seen = 0;
    int total = 0;
    // Copied once, since listing does not mark anything as read.
    const std::time_t last = last_read(ch, board);
    for (Note& note : board.notes) {
        // Counted before the visibility test, so the printed number is the one that "note read"
        // and "note remove" take. If notes 1 and 3 of three are visible, the list shows 1 and 3
        // and ends with 2/3.
        ++position;
        ++total;
        if (!note_is_for(ch, note)) continue;
        ++seen;
        // The writer's own notes are not flagged as new.
        const bool fresh = note.stamp > last && !is_sender(ch, note);
        text += format("&b[&c%3d%s&b] &r%s: &y%s&n\n\r", position, fresh ? "&rN" : " ", note.sender.view(),
                       note.subject.view());
    }
    text += format("%d/%d visible notes on this board.&n\n\r", seen, total);
    send_to_char(text, ch);
}

// Without a number it shows the first unread note in board order; show_note then moves the
// last-read time, so repeating the command steps through the board.
void read_notes(Char& ch, Board& board, std::string_view argument) {
    std::time_t& last = last_read(ch, board);
    // str_prefix is false when the first text begins the second, so "n" and "ne" also mean next.
    if (argument.empty() || !str_prefix(argument, "next")) {
        int position = 0;
        for (Note& note : board.notes) {
            ++position;
            if (note.stamp > last && !is_sender(ch, note) && note_is_for(ch, note)) {
                show_note(ch, note, position);
                return;
            }
        }
        // Nothing unread is left, so the time jumps to now. The reference still belongs to the
        // board just finished, even after move_on has changed the current one.
        last = current_time;
        std::string text = "&gNo new notes in this board";
        if (move_on(ch)) text += format("; changed to &c%s&g board", current_board(ch).name);
        text += ".&n\n\r";
        send_to_char(text, ch);
        return;
    }
    // Goes only as far as the newest note the character may see, whereas "note catchup" sets the
    // time to now.
    if (!str_cmp(argument, "all")) {
        for (const Note& note : board.notes)
            if (note_is_for(ch, note)) last = std::max(last, note.stamp);
        send_to_char("&gAll notes caught up.&n\n\r", ch);
        return;
    }
    if (!is_number(argument)) {
        send_to_char("Note read which number?\n\r", ch);
        return;
    }
    const int position = atoi_sat(argument);
    Note* note = note_at(board, position);
    // A hidden note gets the same answer as one that does not exist.
    if (!note || !note_is_for(ch, *note)) {
        send_to_char("No such note.\n\r", ch);
        return;
    }
    show_note(ch, *note, position);
}

// Run after the note is on the board. It goes through connections rather than characters, so only
// those connected are told.
void announce_post(const Note& note) {
    const std::string text = "Just before your dog kills him,\n\r the postman says: " +
                             format("&g'I have a note here from %s&g'.&n\n\r", note.sender.view());
    for (Descriptor& d : descriptor_list) {
        if (!d.character || d.in_state(CON_LOGIN_STEP)) continue;
        // While a player controls another body, d.original is the player's own. The note is
        // matched against that one, but the message goes to the body in use.
        Char& body = d.original ? *d.original : *d.character;
        if (!body.deleted && note_is_for(body, note)) send_to_char(text, *d.character);
    }
}

// Checks and completes the recipients, stamps the note, writes it to the file, and only then moves
// it to the board. A refusal on the way leaves the note in progress, with the recipients as
// completed so far.
void post_note(Char& ch, Board& board) {
    Note* note = ch.pcdata->note;
    if (!note) {
        send_to_char("You have no note in progress.\n\r", ch);
        return;
    }
    if (get_trust(ch) < board.write_level) {
        send_to_char("You can't post notes on this board.\n\r", ch);
        return;
    }
    if (note->to.empty()) {
        note->to = *board.force_to ? board.force_to : "all";
        ch_printf(ch, "Default recipient '&g%s&n' chosen.\n\r", note->to.view());
    }
    // The forced recipients are added before the forbidden ones are looked for, so that the test
    // sees the whole list.
    if (*board.force_to && !is_name(board.force_to, note->to.view())) {
        note->to = std::string(note->to.view()) + " " + board.force_to;
        ch_printf(ch, "Included mandatory recipient(s) '&g%s&n'.\n\r", board.force_to);
    }
    if (*board.forbid_to && is_name(board.forbid_to, note->to.view())) {
        ch_printf(ch, "The recipient may not include '&y%s&n'.\n\r", board.forbid_to);
        return;
    }
    // Done before storing, because a bare "religion" or "clan" would reach members of any religion
    // or any clan of that type, not just the writer's.
    expand_note_recipients(ch);
    // Tested a second time because a text that holds no words comes back empty from the expansion.
    if (note->to.empty()) {
        send_to_char("You need to provide a recipient (name, all, or immortal).\n\r", ch);
        return;
    }
    if (note->subject.empty()) {
        send_to_char("You need to provide a subject.\n\r", ch);
        return;
    }
    // Whoever still edits its text stops before the note belongs to the board.
    end_editing_of(*note);
    // Kept so that a failed post can restore it. A restored 0 lets the next attempt reckon the
    // default expiry from its own time.
    const std::time_t expire = note->expire;
    // Date, stamp and expiry are part of the stored record, so they are set before the append.
    // With purge_days at 21 the default expiry lies 21 * 86400 = 1814400 seconds ahead.
    note->date = time_string(current_time);
    note->stamp = current_time;
    if (note->expire == 0)
        note->expire = std::min<std::time_t>(current_time + board.purge_days * seconds_per_day, latest_time);
    // A note the file did not take is not posted: left on the board it would
    // be lost at the next boot, and the writer would not know it.
    if (!append_note(board_path(board), *note)) {
        std::perror(board.name);
        note->date = "";
        note->stamp = 0;
        note->expire = expire;
        send_to_char("Your note could not be posted; it is still yours to post again.\n\r", ch);
        return;
    }
    // The list links this same note rather than a copy. The player's pointer is cleared next, or a
    // later "note clear" would free a note that the board still holds.
    board.notes.push_back(*note);
    ch.pcdata->note = nullptr;
    announce_post(*note);
    ch_printf(ch, "Note posted.  This note will expire %s.\n\r", time_string(note->expire));
}

void remove_numbered(Char& ch, Board& board, std::string_view argument) {
    if (!is_number(argument)) {
        send_to_char("Note remove which number?\n\r", ch);
        return;
    }
    Note* note = note_at(board, atoi_sat(argument));
    if (!note || !note_is_for(ch, *note)) {
        send_to_char("No such note.\n\r", ch);
        return;
    }
    // On success the note may have been freed, so it must not be used after this call.
    if (!note_remove(ch, *note)) return send_to_char("The board could not be saved; the note stays.\n\r", ch);
    send_to_char("Ok.\n\r", ch);
}

// Reading one board's file at boot: notes past their expiry go to the
// archive, the rest onto the board in the file's order.
Board* loading = nullptr;

// Called by load_file_stream for a "Note" record. It has no board parameter, so load_notes must
// point loading at the board first.
ItemLoad load_board_note(Reader& in) {
    Note* note = load_item(in, record_type(static_cast<const Note*>(nullptr)));
    if (!note) return ItemLoad::bad_item;
    // A note expiring exactly now is kept. An expired one is freed only once the archive has it;
    // if the append fails, it goes onto the board instead of being lost.
    if (note->expire < current_time) {
        if (append_note(board_path(*loading) + ".old", *note)) {
            free_note(note);
            // The board's file still holds the archived note, so list and file now differ.
            loading->changed = true;
            return ItemLoad::added;
        }
        bug("Load_notes: couldn't open arch boards for writing.");
    }
    loading->notes.push_back(*note);
    return ItemLoad::added;
}

constexpr TypeRow board_rows[] = {{"Note", load_board_note}};

}  // namespace

// Table order settles an ambiguous word: "i" gives immortal, which stands before ideas.
int board_lookup(std::string_view word) {
    for (int b = 0; b < board_count; ++b)
        if (!str_prefix(word, boards[static_cast<std::size_t>(b)].name)) return b;
    return -1;
}

// Compares addresses, not names, so a copy of a board gives -1.
int board_number(const Board& board) {
    for (int b = 0; b < board_count; ++b)
        if (&boards[static_cast<std::size_t>(b)] == &board) return b;
    return -1;
}

// Makes no range check; callers test the number first.
Board& board_at(int number) { return boards[static_cast<std::size_t>(number)]; }

// Commands that change the draft call this first. It leaves an existing draft alone, so subject,
// text and recipients can be set in any order. The character must have pcdata.
void start_note(Char& ch) {
    if (ch.pcdata->note) return;
    Note* note = new_note();
    note->sender = ch.name;
    ch.pcdata->note = note;
}

// Takes the recipients from left to right, and the first word that decides ends the search. With
// "!bob all" Bob is shut out, while "all !bob" lets him in because "all" comes first. The sender
// gets through before any word is looked at.
bool note_is_for(const Char& ch, const Note& note) {
    if (is_sender(ch, note)) return true;
    const int trust = get_trust(ch);
    for (const std::string& word : recipient_words(note.to.view())) {
        if (word.size() > 1 && word[0] == '!' && !str_cmp(std::string_view(word).substr(1), ch.name.view()))
            return false;
        if (word == "all" || !str_cmp(word, ch.name.view())) return true;
        if (trust >= immortal_trust && is_immortal_word(word)) return true;
        // Mobiles can be reached by name, by "all" or by the immortal words, but not by the words
        // tested below.
        if (ch.is_npc() || !ch.pcdata) continue;
        const Religion* religion = ch.pcdata->religion;
        const Clan* clan = ch.pcdata->clan;
        if (word == "religion" && religion) return true;
        if (clan) {
            if ((word == "clan" || word == "clan-all") && clan->type == CLANTYPE_CLAN) return true;
            if ((word == "guild" || word == "guild-all") && clan->type == CLANTYPE_GUILD) return true;
            if ((word == "order" || word == "order-all") && clan->type == CLANTYPE_ORDER) return true;
        }
        const std::string_view view = word;
        // The prefix "religion-" is 9 characters long and "clan-" is 5; what follows must be the
        // whole name. The "clan-" form does not ask for the clan's type, so it serves guilds and
        // orders too.
        if (religion && view.starts_with("religion-") && !str_cmp(view.substr(9), religion->name.view()))
            return true;
        if (clan && view.starts_with("clan-") && !str_cmp(view.substr(5), clan->name.view())) return true;
        // A number is a least trust: "20" reaches a trust of 20 and above.
        if (is_number(word) && atoi_sat(word) <= trust) return true;
    }
    return false;
}

void expand_note_recipients(Char& ch) {
    Note* note = ch.pcdata->note;
    if (!note) return;
    // Only the bare words change: for a writer in the clan Red Hand, "bob clan" becomes "bob
    // 'clan-Red Hand'", quoted by join_words so that it reads back whole. Without a religion or
    // clan the word stays as it is.
    std::vector<std::string> words = recipient_words(note->to.view());
    for (std::string& word : words) {
        if (word == "religion" && ch.pcdata->religion)
            word = "religion-" + std::string(ch.pcdata->religion->name.view());
        else if (word == "clan" && ch.pcdata->clan)
            word = "clan-" + std::string(ch.pcdata->clan->name.view());
    }
    note->to = join_words(words);
}

int board_visible_count(const Char& ch, const Board& board) {
    if (!ch.pcdata || get_trust(ch) < board.read_level) return -1;
    int count = 0;
    for (const Note& note : board.notes)
        if (note_is_for(ch, note)) ++count;
    return count;
}

int board_unread_count(const Char& ch, const Board& board) {
    if (!ch.pcdata || get_trust(ch) < board.read_level) return -1;
    // Read directly because last_read needs a character it may change.
    const std::time_t last = ch.pcdata->board[static_cast<std::size_t>(board_number(board))];
    int count = 0;
    for (const Note& note : board.notes)
        if (note.stamp > last && note_is_for(ch, note)) ++count;
    return count;
}

int unread_notes(Char& ch, int board) {
    // Tested here because board_at would index outside the table. The -1 is the same answer as for
    // a board the character may not read.
    if (board < 0 || board >= board_count) return -1;
    return board_unread_count(ch, board_at(board));
}

std::string_view board_name(int board) {
    if (board < 0 || board >= board_count) return {};
    return board_at(board).name;
}

void show_note(Char& ch, Note& note, int number) {
    std::string text = dash_line;
    text += format("&b[&c%3d&b]\t&bTo: &c%s\n\r", number, note.to.view());
    text += format("&bDate: &c%s&b  &bSender: &c%s\n\r", note.date.view(), note.sender.view());
    text += format("&rSubject: &y%s\n\r", note.subject.view());
    text += dash_line;
    text += note.text.view();
    text += "&n";
    send_to_char(text, ch);
    // The time moved belongs to the current board, so the note should come from there. The maximum
    // keeps an older note from turning later ones unread again. With a time of 100 and notes
    // stamped 110, 120 and 130, showing the third sets 130, and "note read" passes over the first
    // two.
    std::time_t& last = last_read(ch, current_board(ch));
    last = std::max(last, note.stamp);
}

// A sender, or someone who is the only recipient, deletes the note. For others just their own name
// is dropped: Bob removing a note to "bob alice" leaves it to "alice".
bool note_remove(Char& ch, Note& note) {
    std::vector<std::string> kept;
    for (std::string& word : recipient_words(note.to.view()))
        if (str_cmp(word, ch.name.view())) kept.push_back(std::move(word));
    Board& board = current_board(ch);
    // A change the board file did not take is taken back, so that the board
    // stays what the next boot will read.
    if (!is_sender(ch, note) && !kept.empty()) {
        const SharedString to = note.to;
        note.to = join_words(kept);
        if (save_board(board)) return true;
        note.to = to;
        return false;
    }
    if (!board.notes.contains(note)) {
        bug("Note_remove: pnote not found.");
        return true;
    }
    // The successor is looked up while the note is still linked, so that a failed save can put it
    // back in the same place with its number unchanged.
    Note* after = board.notes.next_of(note);
    board.notes.remove(note);
    if (!save_board(board)) {
        board.notes.insert_before(after, note);
        return false;
    }
    // Freed only after the file has been rewritten, since until then the note may have to go back.
    discard_note(note);
    return true;
}

void do_board(Char& ch, std::string_view argument) {
    if (ch.is_npc() || !ch.pcdata) return;
    const int trust = get_trust(ch);
    if (argument.empty()) {
        std::string text =
            "\n\r&B-----------------------------[ &WBULLETIN BOARDS&B ]-------------------------------&x\n\r";
        int shown = 0;
        for (int b = 0; b < board_count; ++b) {
            const Board& board = board_at(b);
            if (trust < board.read_level) continue;
            const int unread = board_unread_count(ch, board);
            text += format("&g[%2d] %c%c %s%4d/%4d  &c%s%-12s&g - %s\n\r", ++shown, 'R',
                           trust < board.write_level ? ' ' : 'W', unread > 0 ? "&r" : "&g", unread,
                           board_visible_count(ch, board), b == ch.pcdata->current_board ? "&B*&c" : " ",
                           board.name, board.long_name);
        }
        text += dash_line;
        send_to_char(text, ch);
        return;
    }
    int number = -1;
    if (is_number(argument)) {
        const int n = atoi_sat(argument);
        // Typed numbers count from 1 and the table from 0, so 3 selects index 2. Anything out of
        // range leaves -1.
        if (n >= 1 && n <= board_count) number = n - 1;
    } else {
        number = board_lookup(argument);
    }
    // The sign must be tested first, because board_at does not check it. A board above the
    // character's trust is refused as if it did not exist.
    if (number < 0 || board_at(number).read_level > trust) {
        send_to_char("No such board.\n\r", ch);
        return;
    }
    ch.pcdata->current_board = number;
    const Board& board = board_at(number);
    ch_printf(ch, "&gCurrent board changed to &c%s&g. You can %s here.\n\r", board.name,
              trust < board.write_level ? "only read" : "both read and write");
}

void do_note(Char& ch, std::string_view argument) {
    if (ch.is_npc() || !ch.pcdata) return;
    auto [command, rest] = one_argument(argument);
    if (command.empty()) command = "read";
    Board& board = current_board(ch);
    const int trust = get_trust(ch);
    if (command == "list") return list_notes(ch, board);
    if (command == "read") return read_notes(ch, board, rest);
    if (command == "write" || command == "edit") {
        start_note(ch);
        string_edit(ch, ch.pcdata->note->text);
        return;
    }
    // Below immortal trust the command falls through to the "Huh?" at the end.
    if (command == "expire" && trust >= immortal_trust) {
        if (!is_number(rest)) {
            send_to_char("Note expire which number of days?\n\r", ch);
            return;
        }
        start_note(ch);
        // The upper bound of 2^30 days keeps the product, about 9.3e13 seconds, well inside 64
        // bits; latest_time then caps the sum. Zero days gives the present time rather than 0, so
        // post_note does not replace it with the default.
        const long long days = std::clamp(std::atoll(std::string(rest).c_str()), 0LL, 1LL << 30);
        ch.pcdata->note->expire = std::min<std::time_t>(current_time + days * seconds_per_day, latest_time);
        send_to_char("Expiry time set.\n\r", ch);
        return;
    }
    if (command == "+") {
        start_note(ch);
        Note& note = *ch.pcdata->note;
        if (note.text.view().size() + rest.size() > note_text_limit) {
            send_to_char("Note too long.\n\r", ch);
            return;
        }
        note.text = std::string(note.text.view()) + std::string(rest) + "\n\r";
        send_to_char("Line appended to note.\n\r", ch);
        return;
    }
    if (command == "subject") {
        start_note(ch);
        ch.pcdata->note->subject = rest;
        send_to_char("Subject set.\n\r", ch);
        return;
    }
    if (command == "to") {
        start_note(ch);
        ch.pcdata->note->to = rest;
        send_to_char("Note recipient(s) set.\n\r", ch);
        return;
    }
    if (command == "catchup") {
        if (trust < board.write_level) {
            send_to_char("You can't ignore the notes on this board.\n\r", ch);
            return;
        }
        // Goes to the present time, past notes the character cannot see as well.
        last_read(ch, board) = current_time;
        send_to_char("All messages skipped.\n\r", ch);
        return;
    }
    if (command == "clear") {
        if (Note* note = ch.pcdata->note) {
            // Cleared before the note is freed, so that the player does not keep a pointer to
            // freed memory.
            ch.pcdata->note = nullptr;
            discard_note(*note);
        }
        send_to_char("Note cleared.\n\r", ch);
        return;
    }
    if (command == "show") {
        Note* note = ch.pcdata->note;
        if (!note) {
            send_to_char("You have no note in progress.\n\r", ch);
            return;
        }
        // A draft has no date until it is posted, so one is lent for the display and taken away
        // again. The number 0 is not a board position, as those start at 1.
        note->date = "now";
        show_note(ch, *note, 0);
        note->date = "";
        return;
    }
    // Shortened forms of "send" post too, down to a bare "s".
    if (command == "post" || !str_prefix(command, "send")) return post_note(ch, board);
    if (command == "remove") return remove_numbered(ch, board, rest);
    send_to_char("Huh?\t Type 'help note' for usage.\n\r", ch);
}

// Writes the whole list in board order, which becomes the order and numbering after the next load.
// For an untouchable board it answers true without writing, so a removal there holds in memory
// only.
bool save_board(Board& board) {
    const int number = board_number(board);
    if (number < 0 || untouchable[static_cast<std::size_t>(number)]) return true;
    Writer out(true);
    for (const Note& note : board.notes) write_note(out, note);
    return save_file(board_path(board), out);
}

void clear_boards() {
    for (Board& board : boards) {
        while (Note* note = board.notes.front()) {
            // Unlinked before it is freed, which also makes front() move on to the next note.
            board.notes.remove(*note);
            discard_note(*note);
        }
        board.changed = false;
    }
    // The marks go too, so that a new load_notes judges the files afresh.
    untouchable = {};
}

void save_all_boards() {
    // A failed write is passed over so that the remaining boards still get their turn.
    for (Board& board : boards) (void)save_board(board);
}

// Adds to whatever the lists hold, so a second call without clear_boards between would double the
// notes.
void load_notes() {
    for (std::size_t b = 0; b < boards.size(); ++b) {
        Board& board = boards[b];
        const std::string path = board_path(board);
        bool missing = false;
        auto text = platform::read_file(path, &missing);
        if (!text) {
            bug("Couldn't open board for reading");
            // A missing file leaves the board writable, and the first save creates it. One that
            // exists but cannot be read is barred from rewriting.
            untouchable[b] = !missing;
            continue;
        }
        // The reader takes the text over, so a copy is kept for the ".bad" file, which needs the
        // contents as they were before parsing.
        std::string copy = *text;
        Reader in{path, std::move(*text)};
        in.version = file_format_version;
        loading = &board;
        const bool whole = load_file_stream(in, board_rows);
        loading = nullptr;
        // What follows the damage would be lost when the board is rewritten.
        if (!whole && !platform::replace_file(path + ".bad", copy)) bug("Could not write %s.bad.", path);
    }
}
