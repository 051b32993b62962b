// The global program editor: programs kept once by vnum, which the program
// lists of rooms, objects and mobiles name by a global_prog entry.
#include <climits>
#include <string>

#include "base/format.h"
#include "base/text.h"
#include "base/text_buffer.h"
#include "building/editors/editor_frame.h"
#include "building/editors/prog_attach.h"
#include "commands/talk/wiznet.h"
#include "progs/runner.h"
#include "world/output/send.h"
#include "world/output/string_editor.h"
#include "world/records/area.h"
#include "world/records/char.h"
#include "world/records/descriptor.h"
#include "world/records/prog.h"
#include "world/records/world.h"
#include "world/rules/trust.h"
#include "world/tables/flag_lookup.h"

namespace {

// Declared ahead of its definition because gmpedit_create enters the editor through it, while the
// definition at the end needs the command table, which in turn names gmpedit_create.
extern const EditorKind gprog_editor;

// Prints nothing when no program is open. The script comes last, so it can run to any length below
// the fixed fields.
void gmpedit_show(Char& ch, std::string_view) {
    const GProg* prog = edited<GProg>(ch);
    if (!prog) return;
    TextBuffer buffer;
    buffer.printf("&b[&r%5d&b]&g Type: &b[&c%s&b]&n\n\r", prog->vnum,
                  flag_string(mudprogs_table, prog->type));
    // A program may have no area; it is then listed with -1 and "No Area" instead of following a
    // null pointer.
    if (prog->area)
        buffer.printf("&gArea:         &b[&c%4d&b]&m %s&n\n\r", prog->area->vnum, prog->area->name);
    else
        buffer.printf("&gArea:         &b[&c%4d&b]&m %s&n\n\r", -1, "No Area");
    buffer.printf("&gAllowed:      &b[&c%s&b]&n\n\r", flag_string(mor_flags, prog->allowed));
    buffer.printf("&gArguments(s): &w%s&n\n\r&gScript:\n\r&w", prog->args);
    buffer.add(prog->comlist);
    send_to_char(buffer.text(), ch);
    // Ends the white that &w opened just before the script, which carries no reset of its own.
    send_to_char("&n", ch);
}

// Makes a program and moves the builder into it. Permission, vnum, area, duplicate and descriptor
// are all tested before new_mprog_global runs, so a refusal leaves no half-made program behind.
// Keep new checks above that call.
bool gmpedit_create(Char& ch, std::string_view argument) {
    if (!may_use_mudprogs(ch)) return false;
    const std::string word = Args{argument}.word();
    // A word that is no number becomes 0 and fails the range test below, so "abc", "0" and "-5"
    // all get the same syntax line. INT_MAX itself is refused too.
    const int vnum = is_number(word) ? atoi_sat(word) : 0;
    if (vnum <= 0 || vnum >= INT_MAX) {
        ch_printf(ch, "Syntax:  create <0 < #vnum < %d>\n\r", INT_MAX);
        return false;
    }
    Area* area = area_for_new_vnum(ch, vnum, "GMPEdit");
    if (!area) return false;
    // Lookups go by vnum alone, so a second program with the same number could not be told from
    // the first.
    if (get_mprog_global(vnum)) {
        send_to_char("GMPEdit:  MudProg vnum already exists.\n\r", ch);
        return false;
    }
    if (!ch.desc) return false;

    GProg& prog = *new_mprog_global();
    // The fields are filled in before the program is linked, so a lookup can't meet it without its
    // vnum.
    prog.area = area;
    prog.vnum = vnum;
    prog.type = PROG_GLOBAL;
    link_mprog_global(prog);
    mark_changed(area);
    enter_editor(ch, &prog, gprog_editor);
    wiznet_printf(&ch, CHAN_CREATE, get_trust(ch), "%s has created a new mud program (%d).", ch.name, vnum);
    send_to_char("Mud Program Created.\n\r", ch);
    return true;
}

// The program keeps its old area when buildable_area_numbered gives none.
bool gmpedit_area(Char& ch, std::string_view argument) {
    GProg* prog = edited<GProg>(ch);
    if (!prog || !may_use_mudprogs(ch)) return false;
    Area* area = buildable_area_numbered(ch, argument, "Syntax:  area <#areavnum>\n\r");
    if (!area) return false;
    prog->area = area;
    mark_changed(area);
    send_to_char("GMPEdit:  Mud Program area set.\n\r", ch);
    return true;
}

// The whole argument is stored, spaces included, in place of the earlier one. An empty argument
// only prints the syntax, so this row can't clear the arguments.
bool gmpedit_arglist(Char& ch, std::string_view argument) {
    GProg* prog = edited<GProg>(ch);
    if (!prog || !may_use_mudprogs(ch)) return false;
    if (argument.empty()) {
        send_to_char("Syntax:  arglist <$name>\n\r", ch);
        return false;
    }
    prog->args = argument;
    send_to_char("Arguments to program set.\n\r", ch);
    return true;
}

// Reached by both "comlist" and "script". True means that the string editor was opened on the
// script, not that the script has changed.
bool gmpedit_comlist(Char& ch, std::string_view argument) {
    GProg* prog = edited<GProg>(ch);
    if (!prog || !may_use_mudprogs(ch)) return false;
    if (!argument.empty()) {
        send_to_char("Syntax:  script    - line edit\n\r", ch);
        return false;
    }
    string_edit(ch, prog->comlist);
    return true;
}

// Puts the permission test in front of the shared delete command.
bool gmpedit_delete(Char& ch, std::string_view argument) {
    if (!may_use_mudprogs(ch)) return false;
    return olc_delete(ch, argument);
}

constexpr EditorRow gmpedit_table[] = {
    {"area", gmpedit_area},
    {"arglist", gmpedit_arglist},
    {"arguments", gmpedit_arglist},
    {"comlist", gmpedit_comlist},
    {"create", gmpedit_create},
    {"delet", olc_delet},
    {"delete", gmpedit_delete},
    {"script", gmpedit_comlist},
    {"show", show_row<gmpedit_show>},
    {"?", olc_help},
    {"commands", show_commands},
    {"version", show_version},
    {"", nullptr},
};

Area* gmpedit_area_of(Char& ch) {
    const GProg* prog = edited<GProg>(ch);
    return prog ? prog->area : nullptr;
}

// Steps to the program whose vnum is exactly offset away and does not search past gaps: from 100
// with offset 1, a missing 101 gives nowhere even if 102 exists.
Navigation gmpedit_navigate(Char& ch, int offset) {
    const GProg* prog = edited<GProg>(ch);
    if (!prog) return Navigation::nowhere;
    // Added in long long, since INT_MAX plus 1 would overflow an int; the range test then makes
    // the cast back lossless.
    const long long vnum = static_cast<long long>(prog->vnum) + offset;
    if (vnum < INT_MIN || vnum > INT_MAX) return Navigation::nowhere;
    GProg* next = get_mprog_global(static_cast<int>(vnum));
    if (!next) return Navigation::nowhere;
    // Only the open record is swapped; the editor kind stays as it is.
    ch.desc->edit_record = next;
    return Navigation::moved;
}

// Tries the line as words of the type table, then of the owner table, so a word found in both sets
// the type. False means that the line set nothing as a flag word.
bool gmpedit_flag_words(Char& ch, std::string_view line) {
    GProg* prog = edited<GProg>(ch);
    if (!prog) return false;
    const bool type_word = names_flag_word(mudprogs_table, line);
    const bool owner_word = !type_word && names_flag_word(mor_flags, line);
    if (!type_word && !owner_word) return false;
    // True although nothing changes: the line did name a flag word, and false is the answer for
    // lines that do not.
    if (!may_use_mudprogs(ch)) return true;
    if (type_word) {
        const int value = flag_value(mudprogs_table, line);
        if (value == NO_FLAG) return false;
        // The type is replaced, as a program has one type, while the owner flags below are
        // toggled.
        prog->type = static_cast<ProgType>(value);
        send_to_char("Type set.\n\r", ch);
        return true;
    }
    const int value = flag_value(mor_flags, line);
    if (value == NO_FLAG) return false;
    // Exclusive or turns each named flag over: allowed bits 5 with value 4 give 1, and the same
    // word again gives 5. NO_FLAG has to be caught first, or its bits would be mixed in.
    prog->allowed = Flags<MorFlag>::from_bits(prog->allowed.bits() ^ static_cast<unsigned>(value));
    send_to_char("Allowed types set.\n\r", ch);
    return true;
}

const EditorKind gprog_editor{
    .state = "GMPEdit",
    .commands = gmpedit_table,
    .show = gmpedit_show,
    .area = gmpedit_area_of,
    .refusal = "",
    .navigate = gmpedit_navigate,
    .nowhere = "There is no mudprog there.\n\r",
    .unsecured_interpret = true,
    .flag_words = gmpedit_flag_words,
};

}  // namespace

void gmpedit(Descriptor& d, std::string_view line) { run_editor(d, line, gprog_editor); }

// Authority is asked of the original character, not of ch. The "create" word is taken before the
// argument is read as a vnum.
void do_gmpedit(Char& ch, std::string_view argument) {
    if (!authorized(get_original_char(ch), "gmpedit") || !ch.desc) return;
    auto [word, rest] = one_argument(argument, true);
    if (word == "create") {
        (void)gmpedit_create(ch, rest);
        return;
    }
    GProg* prog = get_mprog_global(atoi_sat(word));
    if (!prog) return send_to_char("GMPEdit: There is no mudprog to edit.\n\r", ch);
    open_editor(ch, prog, gprog_editor);
}
