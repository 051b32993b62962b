// The steps that the object and the mobile editor share: the prototype open
// in the editor, moving to another, making one at a typed vnum, the entry
// command, and the rows that set a number, a text or a flag word.
#pragma once

#include <climits>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "base/flags.h"
#include "base/text.h"
#include "building/editors/editor_frame.h"
#include "building/editors/field_rules.h"
#include "world/output/send.h"
#include "world/records/area.h"
#include "world/rules/lookups.h"
#include "world/rules/trust.h"
#include "world/tables/flag_lookup.h"
#include "world/tables/flags.h"

class TextBuffer;

// What the shared steps need to know of one kind of prototype.
template <typename Proto>
struct PrototypeKind {
    std::string_view tag;      // opens the editor's lines: "OEdit"
    std::string_view command;  // the entry command's word, for its grant
    Proto* (*lookup)(int vnum);
    Proto* (*make)();
    void (*link)(Proto& proto);
    const EditorKind& editor;
    // The editor's own create, run by "<command> create <vnum>".
    bool (*create)(Char& ch, std::string_view argument);
    // What a clone takes from the prototype open in the editor, and its answer.
    void (*copy)(Proto& proto, const Proto& source);
    std::string_view cloned;
    std::string_view taken;    // the vnum has a prototype already
    std::string_view unknown;  // the entry command names a vnum without one
    std::string_view no_default;
    int default_vnum;  // what a bare command opens
};

// A display with every "&x" made "&w", so that no text of a prototype hides the rest.
[[nodiscard]] std::string unhide_colour(std::string text);
// The first lines of a prototype's display: its vnum, name and area.
void show_proto_heading(TextBuffer& out, int vnum, std::string_view name, const Area* area);

// The vnum `offset` away from `vnum`, when there is one.
[[nodiscard]] std::optional<int> offset_vnum(int vnum, int offset);
// The vnum typed for a create or clone; none, after the syntax line, when it
// cannot be one.
[[nodiscard]] std::optional<int> typed_new_vnum(Char& ch, std::string_view argument, bool clone);

// The rules of the fields that both prototype editors have.
inline constexpr NumberRule level_rule{.syntax = "Syntax:  level <#lvl>\n\r",
                                       .done = "Level set.\n\r",
                                       .lowest = 0,
                                       .highest = 1000,
                                       .out_of_range = "Range is 0 to 1000.\n\r"};
inline constexpr NumberRule repop_rule{.syntax = "Syntax:  repop <#repop>\n\r",
                                       .done = "Repop chance set.\n\r",
                                       .lowest = 0,
                                       .highest = 1000,
                                       .out_of_range = "Range is 0 to 1000.\n\r",
                                       .read = parse_big_number};

// A table of flag words that a line may name: `take` makes its change and is
// true when the table took the line, which is then answered with `line`.
template <typename Proto>
struct FlagWords {
    bool (*take)(Proto& proto, std::string_view line);
    std::string_view line;
};

template <typename Proto>
[[nodiscard]] Area* edited_proto_area(Char& ch) {
    const Proto* proto = edited<Proto>(ch);
    return proto ? proto->area : nullptr;
}

template <typename Proto, void (*show)(Char&, const Proto&)>
void show_edited_proto(Char& ch, std::string_view) {
    if (const Proto* proto = edited<Proto>(ch)) show(ch, *proto);
}

template <typename Proto, Proto* (*lookup)(int)>
Navigation navigate_protos(Char& ch, int offset) {
    const Proto* proto = edited<Proto>(ch);
    if (!proto) return Navigation::nowhere;
    const std::optional<int> vnum = offset_vnum(proto->vnum, offset);
    Proto* target = vnum ? lookup(*vnum) : nullptr;
    if (!target) return Navigation::nowhere;
    ch.desc->edit_record = target;
    return Navigation::moved;
}

// A new prototype at the vnum the builder typed, in the area that holds it,
// open in the editor: none, after telling why, when the vnum cannot take one.
template <typename Proto>
Proto* new_prototype(Char& ch, std::string_view argument, bool clone, const PrototypeKind<Proto>& kind) {
    const std::optional<int> vnum = typed_new_vnum(ch, argument, clone);
    if (!vnum) return nullptr;
    Area* area = area_for_new_vnum(ch, *vnum, kind.tag);
    if (!area) return nullptr;
    if (kind.lookup(*vnum)) {
        send_to_char(kind.taken, ch);
        return nullptr;
    }
    Proto* proto = kind.make();
    proto->vnum = *vnum;
    proto->area = area;
    kind.link(*proto);
    // The new area is saved even when the editor had another one open.
    area->flags.set(AREA_CHANGED);
    if (ch.desc) ch.desc->edit_record = proto;
    return proto;
}

// A copy of the open prototype at the typed vnum, open in the editor.
template <typename Proto>
bool clone_prototype(Char& ch, std::string_view argument, const PrototypeKind<Proto>& kind) {
    const Proto* source = edited<Proto>(ch);
    if (!source) return false;
    Proto* proto = new_prototype(ch, argument, true, kind);
    if (!proto) return false;
    kind.copy(*proto, *source);
    send_to_char(kind.cloned, ch);
    return true;
}

// The entry command: "<command> <vnum>" opens that prototype, "<command>
// create <vnum>" makes one, and a bare command opens the kind's default.
template <typename Proto>
void enter_proto_editor(Char& ch, std::string_view argument, const PrototypeKind<Proto>& kind) {
    if (!ch.desc || !authorized(get_original_char(ch), kind.command)) return;
    auto [word, rest] = one_argument(argument);
    if (!word.empty() && !is_number(word) && !str_prefix(word, "create")) {
        if (kind.create(ch, rest)) open_editor(ch, edited<Proto>(ch), kind.editor);
        return;
    }
    const bool named = is_number(word);
    Proto* proto = kind.lookup(named ? atoi_sat(word) : kind.default_vnum);
    if (!proto) return send_to_char(named ? kind.unknown : kind.no_default, ch);
    open_editor(ch, proto, kind.editor);
}

// The editor's flag words: the first table that takes the line.
template <typename Proto>
bool take_flag_words(Char& ch, std::span<const FlagWords<Proto>> tables, std::string_view line) {
    Proto* proto = edited<Proto>(ch);
    if (!proto) return false;
    for (const FlagWords<Proto>& words : tables) {
        if (!words.take(*proto, line)) continue;
        send_to_char(words.line, ch);
        return true;
    }
    return false;
}

// A table of single values whose word opens the line sets the field through `apply`.
template <typename Proto, const FlagTable& table, void (*apply)(Proto&, int)>
bool set_word(Proto& proto, std::string_view line) {
    if (!names_flag_word(table, line)) return false;
    const int value = flag_value(table, line);
    if (value == NO_FLAG) return false;
    apply(proto, value);
    return true;
}

// A table of flags whose word opens the line toggles every flag the line names.
template <typename Proto, typename E, Flags<E> Proto::*field, const FlagTable& table>
bool toggle_words(Proto& proto, std::string_view line) {
    if (!names_flag_word(table, line)) return false;
    std::uint64_t bits = 0;
    if (flag_value(table, line, bits) == NO_FLAG) return false;
    // A mask table gives its mask in the low word.
    if (!is_vector(table)) bits &= 0xffffffffu;
    proto.*field = Flags<E>::from_bits((proto.*field).bits() ^ bits);
    return true;
}
