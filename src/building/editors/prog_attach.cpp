// The program lists of rooms, objects and mobiles as the editors manage
// them: programs are numbered from 0 in list order.
#include "building/editors/prog_attach.h"

#include <algorithm>
#include <string>

#include "base/format.h"
#include "base/text.h"
#include "building/editors/deleting.h"
#include "building/editors/editor_frame.h"
#include "progs/runner.h"
#include "world/output/send.h"
#include "world/output/string_editor.h"
#include "world/records/char.h"
#include "world/records/descriptor.h"
#include "world/records/world.h"
#include "world/rules/trust.h"
#include "world/tables/flag_lookup.h"

namespace {

// Counts the number down to 0 along the list: for 2, the third program is returned. A negative
// number is turned away first, as counting down would never reach 0. Past the end the result is
// null.
MudProg* prog_at(MudProgList& list, int number) {
    if (number < 0) return nullptr;
    for (MudProg& prog : list)
        if (number-- == 0) return &prog;
    return nullptr;
}

std::string type_word(int type) { return flag_string(mudprogs_table, type); }

// Ties an editor, by the name of its state, to the owner bit a global program must allow there,
// and to the answer when it doesn't.
struct GlobalCheck {
    std::string_view state;
    MorFlag owner;
    const char* refusal;
};

constexpr GlobalCheck global_checks[] = {
    {"OEdit", MOR_OBJECT, "That prog isn't designed for objects.\n\r"},
    {"MEdit", MOR_MOB, "That prog isn't designed for mobs.\n\r"},
    {"REdit", MOR_ROOM, "That prog isn't designed for rooms.\n\r"},
};

// The type that a global program entry adds to the record, or -1 after
// telling why it may not be attached here.
int global_prog_type(Char& ch, std::string_view args) {
    if (!is_number(args)) {
        send_to_char("For a global prog, please specify a vnum.\n\r", ch);
        return -1;
    }
    const GProg* global = get_mprog_global(atoi_sat(args));
    if (!global) {
        send_to_char("That global prog doesn't exist.\n\r", ch);
        return -1;
    }
    // The one refusal here that sends no message: without a connected state there is no editor to
    // compare with.
    if (!ch.desc || !ch.desc->connected) return -1;
    // In the "OEdit" state, for example, a program whose allowed flags lack MOR_OBJECT is refused.
    // States without a row go straight on.
    for (const GlobalCheck& check : global_checks)
        if (check.state == ch.desc->connected->name && !global->allowed.has(check.owner)) {
            send_to_char(check.refusal, ch);
            return -1;
        }
    // This is the global program's own trigger, not PROG_GLOBAL, so olc_mpadd can hold it against
    // the list of allowed types.
    return global->type;
}

}  // namespace

// Programs are powerful: only trusted builders may attach or change them.
bool may_use_mudprogs(Char& ch) {
    // Security is read from the original character. Without pcdata the answer is no, and 6 is the
    // lowest security that passes.
    const Char* who = get_original_char(ch);
    if (who && who->pcdata && who->pcdata->security > 5) return true;
    send_to_char("You aren't authorised to use mudprogs.\n\r", ch);
    return false;
}

void olc_mpshow(Char& ch, MudProgList& list, std::string_view argument) {
    const std::string word = Args{argument}.word();
    // "short" must be typed in full; it lists all programs but leaves out their code.
    const bool brief = !word.empty() && word == "short";
    const bool one = is_number(word);
    if (!word.empty() && !brief && !one) return send_to_char("Syntax:  mpshow [number/'short']\n\r", ch);
    if (list.empty()) return send_to_char("Edit: There are no MudProgs here.\n\r", ch);

    const int wanted = one ? atoi_sat(word) : -1;
    std::string text;
    bool found = false;
    int number = 0;
    for (const MudProg& prog : list) {
        if (!one || number == wanted) {
            found = true;
            text += format("&c<%3d> &y%-20s", number, type_word(prog.type));
            text += format("&garg-&b[&y%s&b]&n\n\r", prog.args);
            if (!brief) text += format("&w%s&n\n\r", prog.comlist);
            if (one) break;
        }
        // Counts skipped programs too, so a number shown here is the one that mpedit and mpdelete
        // take.
        ++number;
    }
    if (one && !found) return send_to_char("Edit: MudProg not found.\n\r", ch);
    send_to_char(text, ch);
}

// Everything is checked before new_mprog is called, so a refusal leaves the list as it was.
int olc_mpadd(Char& ch, MudProgList& list, std::string_view argument, std::span<const ProgType> allowed) {
    if (!may_use_mudprogs(ch)) return -1;
    Args args{argument};
    const std::string position = args.word();
    const std::string event = args.word();
    const std::string_view rest = args.rest();
    if (position.empty() || !is_number(position) || event.empty() || rest.empty()) {
        send_to_char("Syntax:\tmpadd <#num> <event> <args>.\n\r", ch);
        return -1;
    }
    const int value = flag_lookup(event, mudprogs_table);
    if (value == NO_FLAG) {
        send_to_char("Edit: invalid mudprog event '? MPROG'\n\r", ch);
        return -1;
    }
    // For a global entry, value stays PROG_GLOBAL and is stored in the program, while type is the
    // trigger behind it, which is checked below and returned for the record's progtypes.
    const int type = value == PROG_GLOBAL ? global_prog_type(ch, rest) : value;
    if (type < 0) return -1;
    if (std::find(allowed.begin(), allowed.end(), static_cast<ProgType>(type)) == allowed.end()) {
        std::string text = "Edit: that MudProg is used in a different context.\n\rYou can use:";
        for (ProgType kind : allowed) text += " " + type_word(kind);
        send_to_char(text + ".\n\r", ch);
        return -1;
    }

    MudProg& prog = *new_mprog();
    prog.type = static_cast<ProgType>(value);
    prog.args = rest;
    const int at = atoi_sat(position);
    // Finds the program to insert after. With three programs, position 2 gives index 1 and the new
    // one becomes number 2; position 9 is cut to 3 and appends it as number 3. Position 0 or an
    // empty list gives null, which means the front.
    MudProg* after = at > 0 ? prog_at(list, std::min<int>(at, static_cast<int>(list.size())) - 1) : nullptr;
    if (!after)
        list.push_front(prog);
    else
        list.insert_before(MudProgList::next_of(*after), prog);

    if (value == PROG_GLOBAL)
        send_to_char(
            "Global programs don't require any code, but feel\n\rfree to add any comments if you want.\n\r",
            ch);
    // The program is already in the list when its text is opened for writing, global ones
    // included.
    string_edit(ch, prog.comlist);
    return type;
}

bool olc_mpdelete(Char& ch, MudProgList& list, std::string_view argument) {
    if (!may_use_mudprogs(ch)) return false;
    const std::string word = Args{argument}.word();
    if (word.empty() || !is_number(word)) {
        send_to_char("Syntax:\tmpdelete [#number]\n\r", ch);
        return false;
    }
    const int number = atoi_sat(word);
    if (number < 0) {
        send_to_char("Edit: Only non-negative MudProg-numbers allowed.\n\r", ch);
        return false;
    }
    if (list.empty()) {
        send_to_char("Edit:  Non-existant MudProg.\n\r", ch);
        return false;
    }
    MudProg* prog = prog_at(list, number);
    if (!prog) {
        send_to_char("Edit: No such MudProg.\n\r", ch);
        return false;
    }
    // string_edit works on the program's own comlist, so text editors are closed while the program
    // still exists; then it leaves the list, and last it is freed.
    close_text_editors(*prog);
    list.remove(*prog);
    free_mprog(prog);
    send_to_char("Edit: MudProg removed.\n\r", ch);
    return true;
}

bool olc_mpedit(Char& ch, MudProgList& list, std::string_view argument) {
    if (!may_use_mudprogs(ch)) return false;
    Args args{argument};
    const std::string word = args.word();
    if (word.empty() || !is_number(word)) {
        send_to_char(
            "Syntax:\tmprog <number>\t\t- edit body\n\rSyntax:\tmprog <number> [arguments]   - args\n\r", ch);
        return false;
    }
    MudProg* prog = prog_at(list, atoi_sat(word));
    if (!prog) {
        send_to_char("That one doesn't exist.\n\r", ch);
        return false;
    }
    // A number alone opens the code. With more text, that text replaces the arguments, and type
    // and code stay as they are.
    if (args.empty()) {
        string_edit(ch, prog->comlist);
        return true;
    }
    prog->args = args.rest();
    send_to_char("Argument to MudProg changed.\n\r", ch);
    return true;
}

bool olc_gmplist(Char& ch, std::string_view argument) {
    const Area* area = get_editing_area(ch);
    // A program is listed when its allowed flags share at least one bit with this filter. A word
    // that mor_flags doesn't know gives NO_FLAG, and then nothing is listed.
    const int filter = argument.empty() ? 7 : flag_value(mor_flags, argument);
    std::string text;
    if (filter != NO_FLAG)
        for (const auto& bucket : gprog_hash)
            for (const GProg& prog : bucket)
                if (prog.area == area && (prog.allowed.bits() & static_cast<unsigned>(filter)))
                    text += format("&b[&r%5d&b]&g %s: %s\n\r", prog.vnum, type_word(prog.type), prog.args);
    send_to_char(text, ch);
    // False, as in mpshow_row: a listing changes no record.
    return false;
}
