/*
 * Edits one help entry at a time, held as the record open in the builder's editor. do_hedit
 * creates an entry or finds one by keyword, checks the builder's right to its area and opens it;
 * hedit then hands typed lines to run_editor together with help_editor, the constant that joins
 * the command table, the display and the area lookup. The rows fetch the open entry afresh through
 * edited and give up when there is none, except create, which makes an entry and switches the
 * editor to it. New entries take the area of the room the builder stands in, so the room matters
 * both for entering the editor and for creating.
 */
#include "building/editors/help_editor.h"

#include <cstdlib>
#include <string>

#include "base/text.h"
#include "building/editors/editor_frame.h"
#include "building/editors/field_rules.h"
#include "commands/info/help.h"
#include "commands/talk/wiznet.h"
#include "world/output/send.h"
#include "world/output/string_editor.h"
#include "world/records/area.h"
#include "world/records/room.h"
#include "world/records/world.h"
#include "world/rules/trust.h"

namespace {

Area* room_area(const Char& ch) { return ch.in_room ? ch.in_room->area : nullptr; }

// Null stands both for no open entry and for an entry without an area.
Area* help_area(Char& ch) {
    const Help* help = edited<Help>(ch);
    return help ? help->area : nullptr;
}

void hedit_show(Char& ch, std::string_view) {
    const Help* help = edited<Help>(ch);
    if (!help) return;
    std::string text;
    format_to(text, "&gKeyword(s): &b[&c%s&b]&n\n\r", help->name);
    if (help->area)
        format_to(text, "&gArea:       &b[&c%4d&b]&m %s&n\n\r", help->area->vnum, help->area->name);
    else
        format_to(text, "&gArea:       &b[&c%4d&b]&m %s&n\n\r", -1, "No Area");
    format_to(text, "&gLevel:      &b[&c%4d&b]&n\n\r&gText:\n\r&w", help->level);
    std::string_view body = help->text;
    // One leading dot is left out of the display: ".  Fire" shows as "  Fire" and "..x" as ".x".
    // Only the view is shortened; the stored text keeps its dot.
    if (body.starts_with('.')) body.remove_prefix(1);
    // Appended rather than formatted, so percent signs or braces in the text are shown as typed.
    text += body;
    send_to_char(text, ch);
    send_to_char("&n", ch);
}

// The area comes from the room, not from the argument. Rights and syntax are tested before
// new_help, so a refused command adds no entry.
bool hedit_create(Char& ch, std::string_view argument) {
    Area* area = room_area(ch);
    if (!ch.desc || !is_builder(ch, area)) {
        send_to_char("SEdit:  You can't edit this area.\n\r", ch);
        return false;
    }
    // The first word is the level and all the rest is the keyword list: "10 fire ball" gives level
    // 10 and keywords "FIRE BALL".
    auto [level, keywords] = one_argument(argument);
    if (!is_number(level) || keywords.empty()) {
        send_to_char("Syntax:  create <#level> <keyword(s)>\n\r", ch);
        return false;
    }
    Help* help = new_help();
    help->area = area;
    area->flags.set(AREA_CHANGED);
    help->level = atoi_sat(level);
    help->name = str_upper(keywords);
    help->text = "";
    enter_editor(ch, help, help_editor);
    wiznet_printf(&ch, CHAN_CREATE, get_trust(ch), "%s has created a new help %s.", ch.name, help->name);
    send_to_char("HEdit:  New help created.\n\r", ch);
    // Must come after enter_editor, because hedit_show prints the entry that is open in the
    // editor.
    hedit_show(ch, "");
    return true;
}

// Serves both "keywords" and "name". The new list replaces the old one, so words to be kept must
// be typed again.
bool hedit_keywords(Char& ch, std::string_view argument) {
    Help* help = edited<Help>(ch);
    if (!help) return false;
    if (argument.empty()) {
        send_to_char("Syntax:  keyword <$keywords>\n\r", ch);
        return false;
    }
    help->name = str_upper(argument);
    send_to_char("Keyword(s) set.\n\r", ch);
    return true;
}

// Serves both "level" and "trust" and reads only the first word. The rule sets no bounds, so
// negative levels are accepted; find_help allows for them.
bool hedit_level(Char& ch, std::string_view argument) {
    Help* help = edited<Help>(ch);
    return help && set_number(ch, help->level, Args(argument).word(),
                              {.syntax = "Syntax:  trust <#level>\n\r", .done = "Trust level set.\n\r"});
}

// A named constant with static storage, because long_text_row takes the syntax line as a reference
// template argument, which a string literal can't be.
constexpr std::string_view text_syntax = "Syntax:  text    - line edit\n\r";

bool hedit_harea(Char& ch, std::string_view argument) {
    Help* help = edited<Help>(ch);
    if (!help) return false;
    Area* area = buildable_area_numbered(ch, argument, "Syntax:  harea <#areavnum>\n\r");
    if (!area) return false;
    help->area = area;
    area->flags.set(AREA_CHANGED);
    send_to_char("HEdit:  Help area set.\n\r", ch);
    return true;
}

// "all" lifts only the area filter; the trust filter still holds. The result is false even after a
// full list, as nothing was changed.
bool hedit_hlist(Char& ch, std::string_view argument) {
    const Help* edited_help = edited<Help>(ch);
    if (!edited_help) return false;
    const bool all = !str_cmp(trim_blanks(argument), "all");
    const int trust = get_trust(ch);
    std::string text;
    for (const Help& help : help_list) {
        // Compares pointers, so an open entry without an area lists the other entries that have
        // none.
        if (!all && help.area != edited_help->area) continue;
        if (help.level > trust) continue;
        format_to(text, ">%s\n\r", help.name);
    }
    send_to_char(text, ch);
    return false;
}

// The text row needs no function of its own: on_record fetches the open entry, and long_text_row
// passes its text member on to edit_long_text.
constexpr EditorRow hedit_table[] = {
    {"create", hedit_create},     {"delet", olc_delet},
    {"delete", olc_delete},       {"show", show_row<hedit_show>},
    {"harea", hedit_harea},       {"hlist", hedit_hlist},
    {"keywords", hedit_keywords}, {"level", hedit_level},
    {"name", hedit_keywords},     {"text", on_record<Help, long_text_row<Help, &Help::text, text_syntax>>},
    {"trust", hedit_level},       {"?", olc_help},
    {"commands", show_commands},  {"version", show_version},
};

// The count-th help the builder's trust may read whose keywords match.
Help* find_help(Char& ch, std::string_view argument) {
    const auto [wanted, keywords] = number_argument(argument);
    const int trust = get_trust(ch);
    int count = 0;
    for (Help& help : help_list) {
        // A negative level counts by its size: -60 needs a trust of 60 here, whereas hedit_hlist
        // compares the level as it stands.
        if (std::abs(help.level) > trust) continue;
        // The count rises only on a match. With wanted at 2, the first match makes it 1 and is
        // passed over, and the second is returned. A wanted number below 1 finds nothing.
        if (help_keyword_match(keywords, help.name) && ++count == wanted) return &help;
    }
    return nullptr;
}

}  // namespace

// The extern declaration in the header gives this constant external linkage; a const at namespace
// scope would otherwise be local to the file.
const EditorKind help_editor{.state = "HEdit",
                             .commands = hedit_table,
                             .show = hedit_show,
                             .area = help_area,
                             .refusal = "HEdit: Insufficient security to modify area.\n\r",
                             .nowhere = "",
                             .unsecured_interpret = true};

void hedit(Descriptor& d, std::string_view line) { run_editor(d, line, help_editor); }

// Rights are tested twice: on the room's area before anything else, then on the entry's own area,
// because find_help searches the whole list and not just this area.
void do_hedit(Char& ch, std::string_view argument) {
    if (!authorized(get_original_char(ch), "hedit") || !ch.desc) return;
    Area* here = room_area(ch);
    if (!is_builder(ch, here)) return send_to_char("You can't edit helps here.\n\r", ch);

    // The split serves only to spot "create"; find_help gets the whole argument, so several
    // keywords reach it together.
    auto [word, rest] = one_argument(argument);
    if (word == "create") {
        (void)hedit_create(ch, rest);
        return;
    }
    Help* help = find_help(ch, argument);
    if (!help) return send_to_char("HEdit: There is no help to edit.\n\r", ch);
    if (!is_builder(ch, help->area)) {
        send_to_char("That help is in an area you can't edit.\n\r", ch);
        if (help->area)
            return ch_printf(ch, "You need to be able to edit the area: [%4d] %s\n\r", help->area->vnum,
                             help->area->name);
        return ch_printf(ch, "You need to be able to edit the area: [%4d] %s\n\r", -1, "No Area");
    }
    open_editor(ch, help, help_editor);
}
