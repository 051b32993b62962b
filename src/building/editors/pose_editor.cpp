/*
 * Edits two kinds of record online: the poses of a class, and the planes that areas lie on.
 * do_poseset and do_pledit check the grant, find or make the record and open the editor on it with
 * the matching EditorKind. From then on poseedit and pledit pass the descriptor's lines to
 * run_editor, and the kind supplies the table of rows. Rows that show or change a record fetch it
 * through edited and stop when there is none. Poses are numbered from 1 by their place in the
 * class's list.
 */
#include "building/editors/pose_editor.h"

#include <string>

#include "base/text.h"
#include "building/editors/editor_frame.h"
#include "building/editors/field_rules.h"
#include "building/editors/social_editor.h"
#include "world/output/send.h"
#include "world/records/area.h"
#include "world/records/plane.h"
#include "world/records/world.h"
#include "world/rules/lookups.h"
#include "world/rules/trust.h"
#include "world/tables/classes.h"
#include "world/upcalls.h"

namespace {

// The most poses one listing shows beyond its first.
constexpr long long listing_span = 50;

// A class by its three letters, exactly, or by a prefix of its name, tried
// class by class; -1 for none.
int pose_class(std::string_view word) {
    // An empty word could otherwise count as a prefix of the first class's name.
    if (word.empty()) return -1;
    for (int c = 0; c < pose_classes; ++c) {
        const ClassInfo& row = class_table[static_cast<std::size_t>(c)];
        // Both tests run on one class before the next is tried, so an earlier class whose name
        // starts with the word wins over a later one whose three letters match exactly.
        if (!str_cmp(word, row.who_name) || !str_prefix(word, row.name)) return c;
    }
    return -1;
}

// The index isn't checked here: callers pass a loop counter below pose_classes, or a result of
// pose_class after turning -1 away.
PoseList& poses_of(int c) { return pose_lists[static_cast<std::size_t>(c)]; }

// The pose at a number counted from 1; a number below 1 gives the first.
Pose* find_pose(int c, long long number) {
    // For number 3 the test sees 1, 2 and 3 and returns the third pose. A number past the end, or
    // an empty list, gives null.
    long long at = 1;
    for (Pose& pose : poses_of(c))
        if (at++ >= number) return &pose;
    return nullptr;
}

void pose_statistics(Char& ch) {
    std::string text = "Pose statistics for all classes.\n\r";
    text += "[Class         ] [#]  [Class         ] [#]\n\r";
    text += "====================  ====================\n\r";
    for (int c = 0; c < pose_classes; ++c) {
        format_to(text, "%-15s %4d", class_table[static_cast<std::size_t>(c)].name,
                  static_cast<int>(poses_of(c).size()));
        // Two classes share a row: class 0 ends with spaces and class 1 ends the line.
        text += c % 2 == 0 ? "  " : "\n\r";
    }
    // Ends the last row when the number of classes is odd; when it is even this leaves a blank
    // line.
    text += "\n\r";
    text += "====================  ====================\n\r";
    send_to_char(text, ch);
}

void pose_listing(Char& ch, std::string_view class_word, Args& args) {
    const int c = pose_class(class_word);
    if (c < 0) return send_to_char("That class doesn't exist.\n\r", ch);
    const std::string start_word = args.word();
    if (!is_number(start_word)) return send_to_char("Please specify the number of a pose to show.\n\r", ch);
    const long long start = atoi_sat(start_word);
    Pose* pose = find_pose(c, start);
    if (!pose) return send_to_char("That pose wasn't found.\n\r", ch);
    // Without a number after the start, the range is that one pose.
    const long long end = is_number(args.rest()) ? atoi_sat(args.rest()) : start;
    // From 10, an end of 60 is accepted and 61 is not. The sums are done in long long, so a start
    // near the top of int doesn't overflow here.
    if (end < start || end > start + listing_span)
        return send_to_char("Usage: poseset show <class> <start#> <end#>\n\r", ch);

    const char* class_name = class_table[static_cast<std::size_t>(c)].name;
    std::string text;
    long long count = 0;
    bool started = false;
    for (Pose& each : poses_of(c)) {
        // The first pose is recognised by its address, so the listing begins exactly where
        // find_pose stopped.
        if (&each == pose) started = true;
        if (!started) continue;
        // For 3 to 5 the difference is 2: counts 0, 1 and 2 are printed and count 3 stops the
        // loop. A shorter list just ends early.
        if (count > end - start) break;
        format_to(text, "Pose number %d for the %s class:\n\r", static_cast<int>(start + count), class_name);
        format_to(text, "  TO_CHAR: %s\n\r", each.to_char);
        format_to(text, "  TO_ROOM: %s\n\r", each.to_room);
        ++count;
    }
    send_to_char(text, ch);
}

void pose_open(Char& ch, Args& args) {
    const int c = pose_class(args.word());
    if (c < 0) return send_to_char("That class doesn't exist.\n\r", ch);
    // All that follows the class must be one number, so extra words are refused.
    if (!is_number(args.rest())) return send_to_char("Please specify the number of a pose to show.\n\r", ch);
    Pose* pose = find_pose(c, atoi_sat(args.rest()));
    if (!pose) return send_to_char("That pose wasn't found.\n\r", ch);
    open_editor(ch, pose, pose_editor);
}

bool poseedit_create(Char& ch, std::string_view argument) {
    const int c = pose_class(Args(argument).word());
    // Tested before new_pose, so a refused create leaves no pose behind. It serves both the
    // editor's create row and "poseset create".
    if (c < 0 || !ch.desc) {
        send_to_char("Usage: create <class-name>\n\r", ch);
        return false;
    }
    Pose* pose = new_pose();
    // The new pose becomes number 1 of its class, and each older one moves up: the former number 4
    // is now 5.
    poses_of(c).push_front(*pose);
    enter_editor(ch, pose, pose_editor);
    return true;
}

// Used directly as the kind's display and, wrapped in show_row, as the "show" row.
void poseedit_show(Char& ch, std::string_view) {
    const Pose* pose = edited<Pose>(ch);
    if (!pose) return;
    std::string text;
    format_to(text, "TO_CHAR: %s\n\r", pose->to_char);
    format_to(text, "TO_ROOM: %s\n\r", pose->to_room);
    send_to_char(text, ch);
}

// The member pointer picks the message to set, so tochar and toroom differ just in field and
// syntax line. The result of sedit_set_message becomes the row's own.
bool set_pose_message(Char& ch, std::string_view argument, SharedString Pose::*field, const char* syntax) {
    Pose* pose = edited<Pose>(ch);
    if (!pose) return false;
    if (argument.empty()) {
        send_to_char(syntax, ch);
        return false;
    }
    return sedit_set_message(ch, argument, pose->*field, false);
}

bool poseedit_tochar(Char& ch, std::string_view argument) {
    return set_pose_message(ch, argument, &Pose::to_char, "Syntax:  tochar <$message>\n\r");
}

bool poseedit_toroom(Char& ch, std::string_view argument) {
    return set_pose_message(ch, argument, &Pose::to_room, "Syntax:  toroom <$message>\n\r");
}

constexpr EditorRow poseedit_table[] = {
    {"char", poseedit_tochar},   {"create", poseedit_create}, {"delet", olc_delet},
    {"delete", olc_delete},      {"room", poseedit_toroom},   {"show", show_row<poseedit_show>},
    {"tochar", poseedit_tochar}, {"toroom", poseedit_toroom}, {"?", olc_help},
    {"commands", show_commands}, {"version", show_version},
};

bool pledit_create(Char& ch, std::string_view argument) {
    if (argument.empty() || !ch.desc) {
        send_to_char("Syntax: create <plane name>\n\r", ch);
        return false;
    }
    Plane* plane = new_plane();
    // The whole argument is the name, spaces included.
    plane->name = argument;
    enter_editor(ch, plane, plane_editor);
    send_to_char("PlEdit: Plane created.\n\r", ch);
    return true;
}

void pledit_show(Char& ch, std::string_view) {
    const Plane* plane = edited<Plane>(ch);
    if (!plane) return;
    std::string text;
    format_to(text, "&gPlane:       &b[&c%s&b]&n\n\r", plane->name);
    format_to(text, "&gMinimum Lvl: &b[&c%d&b]&n\n\r", plane->minimum);
    send_to_char(text, ch);
}

bool pledit_minimum(Char& ch, std::string_view argument) {
    Plane* plane = edited<Plane>(ch);
    // Without an open plane the && ends in false before set_number is reached. Just the first word
    // of the argument is read as the level.
    return plane && set_number(ch, plane->minimum, Args(argument).word(),
                               {.syntax = "Syntax: minimum <#min>\n\r",
                                .done = "PlEdit: Plane minimum level set.\n\r"});
}

// Areas name their plane in their files, so a renamed plane's areas are
// written again.
bool pledit_name(Char& ch, std::string_view argument) {
    Plane* plane = edited<Plane>(ch);
    if (!plane) return false;
    if (argument.empty()) {
        send_to_char("Syntax: name <$plane name>\n\r", ch);
        return false;
    }
    plane->name = argument;
    // Areas are matched by the plane's address, not its name, so they are still found after the
    // name has changed.
    for (Area& area : area_list)
        if (area.plane == plane) area.flags.set(AREA_CHANGED);
    send_to_char("PlEdit: Plane name set.\n\r", ch);
    return true;
}

constexpr EditorRow pledit_table[] = {
    {"create", pledit_create}, {"delet", olc_delet},
    {"delete", olc_delete},    {"minimum", pledit_minimum},
    {"name", pledit_name},     {"show", show_row<pledit_show>},
    {"?", olc_help},           {"commands", show_commands},
    {"version", show_version},
};

}  // namespace

const EditorKind pose_editor{
    .state = "PoseEdit", .commands = poseedit_table, .show = poseedit_show, .refusal = "", .nowhere = ""};
const EditorKind plane_editor{
    .state = "PlEdit", .commands = pledit_table, .show = pledit_show, .refusal = "", .nowhere = ""};

void poseedit(Descriptor& d, std::string_view line) { run_editor(d, line, pose_editor); }
void pledit(Descriptor& d, std::string_view line) { run_editor(d, line, plane_editor); }

void do_poseset(Char& ch, std::string_view argument) {
    // The grant is looked up on get_original_char(ch), while answers and editing go through ch.
    if (!authorized(get_original_char(ch), "poseset")) return;
    Args args(argument);
    const std::string action = args.word();
    // Any prefix will do, so "s" means show, and a bare "poseset" gives the statistics.
    if (action.empty() || !str_prefix(action, "show")) {
        const std::string what = args.word();
        // "table" is tried before the classes, so a class whose name begins with "t" needs enough
        // letters to differ from it.
        if (what.empty() || !str_prefix(what, "table")) return pose_statistics(ch);
        return pose_listing(ch, what, args);
    }
    if (!str_prefix(action, "edit")) {
        if (!ch.desc) return;
        return pose_open(ch, args);
    }
    if (!str_prefix(action, "create")) {
        if (!ch.desc) return;
        (void)poseedit_create(ch, args.rest());
        return;
    }
    do_help(ch, "poseset");
}

void do_pledit(Char& ch, std::string_view argument) {
    if (!authorized(get_original_char(ch), "pledit") || !ch.desc) return;
    auto [word, rest] = one_argument(argument);
    // "create" must be typed in full; a shorter form is looked up as a plane's name.
    if (word == "create") {
        (void)pledit_create(ch, rest);
        return;
    }
    // A bare command skips the lookup and gets the same answer as an unknown plane.
    Plane* plane = word.empty() ? nullptr : plane_lookup(word);
    if (!plane) return send_to_char("PlEdit: There is no plane to edit.\n\r", ch);
    open_editor(ch, plane, plane_editor);
}
