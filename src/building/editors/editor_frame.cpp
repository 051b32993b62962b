// How a typed line reaches an editor, who may build where, and the texts
// and lookups that every editor shares.
#include "building/editors/editor_frame.h"

#include <cstdint>
#include <variant>
#include <vector>

#include "base/format.h"
#include "base/text.h"
#include "world/output/send.h"
#include "world/records/area.h"
#include "world/records/help.h"
#include "world/records/mobile.h"
#include "world/records/object.h"
#include "world/records/plane.h"
#include "world/records/prog.h"
#include "world/records/religion.h"
#include "world/records/room.h"
#include "world/records/social.h"
#include "world/records/world.h"
#include "world/tables/flag_lookup.h"
#include "world/upcalls.h"

namespace {

// The editor whose line is being run: "commands" lists its table.
const EditorKind* running_kind = nullptr;

// Sets running_kind for the life of the object and then puts the former value back, on every way
// out of run_editor. A line that leads into run_editor again therefore leaves the outer editor's
// kind in place when the inner call returns. It can't be copied, since each copy would restore the
// pointer once more.
class RunningKind {
  public:
    explicit RunningKind(const EditorKind& kind) : previous_(running_kind) { running_kind = &kind; }
    ~RunningKind() { running_kind = previous_; }
    RunningKind(const RunningKind&) = delete;
    RunningKind& operator=(const RunningKind&) = delete;

  private:
    const EditorKind* previous_;
};

// Judges the controller of the connection, not d.character, and an NPC controller never counts as
// frozen.
bool is_frozen(const Descriptor& d) {
    const Char* who = d.controller();
    return who && !who->is_npc() && who->act.has(PLR_FROZEN);
}

// A navigation word: a bare sign, or a signed number.
bool navigation_offset(std::string_view word, int& offset) {
    // The empty test comes first because front() on an empty view is undefined.
    if (word.empty() || (word.front() != '+' && word.front() != '-')) return false;
    if (word.size() == 1) {
        offset = word.front() == '+' ? 1 : -1;
        return true;
    }
    if (!is_number(word)) return false;
    // The plus is dropped before the conversion and the minus is kept, so "+5" gives 5 and "-5"
    // gives -5.
    offset = atoi_sat(word.front() == '+' ? word.substr(1) : word);
    return true;
}

// A row that opened a text in the string editor marked its area before the
// text was written; the area is marked again when that editor ends, so that
// what was written meanwhile is saved too, though an area save ran between.
struct OpenText {
    // The address finds the entries of a connection and the serial tells whether it is still the
    // same one: string_editing_ended drops an entry with another serial without marking its area.
    const Descriptor* d;
    std::uint64_t serial;
    Area* area;
};
std::vector<OpenText> open_texts;

// The area the record had before the line, and the one it has after (a
// create or a move may have put it elsewhere).
void mark_after_change(Descriptor& d, Char& ch, const EditorKind& kind, Area* before) {
    // Both areas are marked because a record that moved has changed the area it left as well as
    // the one it came to. kind.area is called untested here, so the caller must have checked that
    // the editor has one.
    mark_changed(before);
    Area* after = kind.area(ch);
    mark_changed(after);
    // Only a row that left a text open in the string editor needs the second marking when that
    // editor ends.
    if (d.edit_text && after) open_texts.push_back({&d, d.serial, after});
}

// Needs kind.navigate to be set. run_editor tests that pointer before it takes a word for
// navigation.
void move_record(Char& ch, int offset, const EditorKind& kind) {
    switch (kind.navigate(ch, offset)) {
        case Navigation::moved: return kind.show(ch, "");
        case Navigation::nowhere: return send_to_char(kind.nowhere, ch);
        case Navigation::refused: return;
    }
}

std::string first_word(std::string_view text) { return one_argument(text, false).first; }

// Gathers the call operators of several lambdas in one object, so that std::visit picks the one
// for the type held. A lambda that names the pointer type wins over a generic one with auto.
template <class... Visitors>
struct Overloaded : Visitors... {
    using Visitors::operator()...;
};
// clang 14 does not deduce an aggregate's arguments by itself.
template <class... Visitors>
Overloaded(Visitors...) -> Overloaded<Visitors...>;

}  // namespace

void mark_changed(Area* area) {
    if (area) area->flags.set(AREA_CHANGED);
}

// Removes every entry of this connection whether or not its serial matches, so no entry is left to
// be used twice.
void string_editing_ended(const Descriptor& d) {
    std::erase_if(open_texts, [&d](const OpenText& open) {
        if (open.d != &d) return false;
        if (open.serial == d.serial) mark_changed(open.area);
        return true;
    });
}

void run_editor(Descriptor& d, std::string_view line, const EditorKind& kind) {
    if (!d.character) return;
    Char& ch = *d.character;
    // Tested before any word is looked at, so a frozen player can't even leave the editor with
    // "done".
    if (is_frozen(d)) return send_to_char("You're totally frozen!\n\r", ch);
    const RunningKind running(kind);

    // Read before any row runs, since a row may open another record and the area of the old one
    // could then no longer be found.
    Area* area = kind.area ? kind.area(ch) : nullptr;
    // The flag words and the interpreter need the line whole, with the word that is split off
    // below.
    const std::string full_line(line);
    auto [word, argument] = one_argument(full_line, true);
    // An editor without an area function asks for no security. One whose function finds no area is
    // refused, because is_builder is false for a null area.
    const bool secure = !kind.area || is_builder(ch, area);
    // The refusal doesn't end the line: showing the record, "done" and navigation by vnum still
    // work without security.
    if (!secure && !kind.refusal.empty()) send_to_char(kind.refusal, ch);

    if (word.empty()) return kind.show(ch, argument);
    if (word == "done") {
        edit_done(ch);
        return;
    }
    int offset = 0;
    const bool navigation = kind.navigate && navigation_offset(word, offset);
    // Stands ahead of the security test, so a builder may step through records he may not change.
    // Editors that navigate by area wait until after it.
    if (navigation && !kind.navigate_by_area) return move_record(ch, offset, kind);
    // Nothing past this point runs without security: the line goes to the interpreter or is
    // dropped, as the editor chose.
    if (!secure) {
        if (kind.unsecured_interpret) interpret(ch, full_line);
        return;
    }
    // Only "+" and "-" move here. In such an editor "+5" goes on to the rows, the flag words and
    // at last the interpreter.
    if (navigation && kind.navigate_by_area && word.size() == 1) return move_record(ch, offset, kind);

    // The first row that the typed word is a prefix of takes the line, so the order of the table
    // decides what a short word means. With rows "show" and "security" in that order, "s" runs
    // "show". An empty word ends the table.
    for (const EditorRow& row : kind.commands) {
        if (row.word.empty()) break;
        if (str_prefix(word, row.word)) continue;
        // The result only decides the marking. The line is used up by the row even when it
        // returned false.
        if (row.command(ch, argument) && kind.area) mark_after_change(d, ch, kind, area);
        return;
    }
    // Tried after the rows, so a sub-command wins over a flag word that it matches.
    if (kind.flag_words && kind.flag_words(ch, full_line)) {
        if (kind.area) mark_changed(area);
        return;
    }
    // A line that no row or flag word took is run as an ordinary game command, without leaving the
    // editor first.
    interpret(ch, full_line);
}

void enter_editor(Char& ch, EditRecord record, const EditorKind& kind) {
    if (!ch.desc) return;
    ch.desc->edit_record = record;
    ch.desc->connected = get_con_state(kind.state);
}

void open_editor(Char& ch, EditRecord record, const EditorKind& kind) {
    if (!ch.desc) return;
    enter_editor(ch, record, kind);
    kind.show(ch, "");
}

// The constant false lets a row return this call directly without marking an area.
bool edit_done(Char& ch) {
    if (!ch.desc) return false;
    // With the record cleared, get_editing_area falls back to the room and the prompt texts become
    // a blank.
    ch.desc->edit_record = std::monostate{};
    ch.desc->connected = get_con_state("");
    return false;
}

bool is_builder(const Char& ch, const Area* area) {
    if (!area || !ch.desc) return false;
    // A character with player data is judged by itself. One without it is judged by the
    // connection's original character, and without that nobody may build.
    const Char* who = ch.pcdata ? &ch : ch.desc->original;
    if (!who || !who->pcdata) return false;
    // Enough security passes without a look at the names: in an area of security 5, a player with
    // 5 passes and one with 4 must be listed.
    if (who->pcdata->security >= area->security) return true;
    // Each pass takes one word off the front of the list, until nothing is left.
    for (std::string_view rest = area->builders; !rest.empty();) {
        auto [name, after] = one_argument(rest, true);
        rest = after;
        // "None" stands for an empty list and names nobody, even a player so called.
        if (name.empty() || name == "none") continue;
        if (name == "all" || !str_cmp(name, who->name)) return true;
    }
    return false;
}

// An open area, object, mobile or help decides the result alone: when its pointer is null the
// answer is no area, not the room's. The generic lambda gives the room's area for everything else.
Area* get_editing_area(Char& ch) {
    Area* room_area = ch.in_room ? ch.in_room->area : nullptr;
    if (!ch.desc) return room_area;
    return std::visit(Overloaded{
                          [](Area* area) { return area; },
                          [](Object* proto) { return proto ? proto->area : nullptr; },
                          [](Mobile* proto) { return proto ? proto->area : nullptr; },
                          [](Help* help) { return help ? help->area : nullptr; },
                          [room_area](auto&&) { return room_area; },
                      },
                      ch.desc->edit_record);
}

Area* get_area_data(int number) {
    for (Area& area : area_list)
        if (area.vnum == number) return &area;
    return nullptr;
}

// Both ends belong to the area, so one of 3000 to 3099 holds both 3000 and 3099. If ranges
// overlap, the first area in the list wins.
Area* get_vnum_area(int vnum) {
    for (Area& area : area_list)
        if (area.lvnum <= vnum && vnum <= area.uvnum) return &area;
    return nullptr;
}

Area* area_for_new_vnum(Char& ch, int vnum, std::string_view tag) {
    Area* area = get_vnum_area(vnum);
    if (!area)
        ch_printf(ch, "%s:  That vnum is not assigned an area.\n\r", tag);
    else if (!is_builder(ch, area))
        ch_printf(ch, "%s:  Vnum in an area you cannot build in.\n\r", tag);
    else
        return area;
    return nullptr;
}

Area* buildable_area_numbered(Char& ch, std::string_view argument, std::string_view syntax) {
    const std::string word = Args{argument}.word();
    Area* area = is_number(word) ? get_area_data(atoi_sat(word)) : nullptr;
    // The number test is repeated because a null area alone can't tell a word that is no number
    // from a number that no area has.
    if (!is_number(word))
        send_to_char(syntax, ch);
    else if (!area)
        send_to_char("No area there.\n\r", ch);
    else if (!is_builder(ch, area))
        send_to_char("You are not a builder for this area.\n\r", ch);
    else
        return area;
    return nullptr;
}

int areas_meeting(int lower, int upper, int enough) {
    int met = 0;
    // Two ranges meet when each starts no later than the other ends: 100 to 199 meets 150 to 250,
    // as 100 <= 250 and 150 <= 199. The count rises only for an area that meets, and the loop
    // stops once it reaches enough.
    for (const Area& area : area_list)
        if (area.lvnum <= upper && lower <= area.uvnum && ++met >= enough) break;
    return met;
}

// Any area whose range meets lower..upper counts, so that a new range may
// neither reach into another area nor swallow one whole.
bool area_range_free(int lower, int upper) { return areas_meeting(lower, upper, 2) < 2; }

void show_olc_cmds(Char& ch, std::span<const EditorRow> table) {
    std::string text;
    int count = 0;
    for (const EditorRow& row : table) {
        if (row.word.empty()) break;
        text += format("%-15.15s", row.word);
        if (++count % 5 == 0) text += "\n\r";
    }
    // Closes a partly filled last line. Seven words get a break after the fifth and one here,
    // while ten already end with theirs.
    if (count % 5 != 0) text += "\n\r";
    send_to_char(text, ch);
}

bool show_commands(Char& ch, std::string_view) {
    // running_kind is null except while run_editor is at work, so a call from elsewhere lists
    // nothing.
    if (!running_kind || !ch.desc || !ch.desc->connected) return false;
    // The character's connection must still be in the state of the running editor, or the table
    // would belong to another one.
    if (str_cmp(ch.desc->connected->name, running_kind->state)) return false;
    show_olc_cmds(ch, running_kind->commands);
    return false;
}

// No generic lambda stands here, so a new kind of EditRecord doesn't compile until it is given a
// text. std::visit wants one return type from all of them, which is why those with a bare literal
// name std::string.
std::string olc_ed_vnum(Char& ch) {
    if (!ch.desc) return " ";
    return std::visit(
        Overloaded{
            [](std::monostate) -> std::string { return " "; },
            [](Area* area) { return format("%d", area ? area->vnum : 0); },
            [&ch](Room*) { return format("%d", ch.in_room ? ch.in_room->vnum : 0); },
            [](Object* proto) { return format("%d", proto ? proto->vnum : 0); },
            [](Mobile* proto) { return format("%d", proto ? proto->vnum : 0); },
            [](Social* social) { return social ? std::string(social->name) : "<none>"; },
            [](Help* help) { return help ? std::string(help->name) : "<none>"; },
            [](Religion* religion) { return religion ? std::string(religion->name) : "<none>"; },
            [](Clan* clan) { return clan ? std::string(clan->name) : "<none>"; },
            [](Pose*) -> std::string { return "--"; },
            [](Plane* plane) { return plane ? std::string(plane->name) : "--"; },
            [](GProg* prog) { return format("%d", prog ? prog->vnum : 0); },
        },
        ch.desc->edit_record);
}

// Rooms, objects, mobiles and helps give only the first word of their names, and a program gives
// its type. The room is the one the character stands in, not the pointer held in the record.
std::string olc_ed_name(Char& ch) {
    if (!ch.desc) return " ";
    return std::visit(Overloaded{
                          [](std::monostate) -> std::string { return " "; },
                          [](Area* area) { return area ? std::string(area->name) : ""; },
                          [&ch](Room*) { return ch.in_room ? first_word(ch.in_room->name) : ""; },
                          [](Object* proto) { return proto ? first_word(proto->name) : ""; },
                          [](Mobile* proto) { return proto ? first_word(proto->name) : ""; },
                          [](Social* social) { return social ? std::string(social->name) : ""; },
                          [](Help* help) { return help ? first_word(help->name) : ""; },
                          [](Religion* religion) { return religion ? std::string(religion->name) : ""; },
                          [](Clan* clan) { return clan ? std::string(clan->name) : ""; },
                          [](Pose*) -> std::string { return "<some pose>"; },
                          [](Plane* plane) { return plane ? std::string(plane->name) : ""; },
                          [](GProg* prog) { return prog ? flag_string(mudprogs_table, prog->type) : "--"; },
                      },
                      ch.desc->edit_record);
}

// Wants the whole flag word, unlike the rows of an editor, which take a prefix.
bool names_flag_word(FlagTable table, std::string_view line) {
    const std::string word = first_word(line);
    if (word.empty()) return false;
    for (const FlagEntry& entry : table) {
        if (!*entry.name) break;
        if (!str_cmp(word, entry.name)) return true;
    }
    return false;
}
