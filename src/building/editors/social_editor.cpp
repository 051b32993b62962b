/*
 * Edits the socials, which live in the hash buckets of social_hash rather than in an area.
 * do_sedit finds or creates the social and opens the editor on it; from then on sedit passes each
 * typed line to run_editor with the table of commands below. The message commands all come down to
 * sedit_set_message, which checks the text before storing it. A change of name goes through
 * refile, because the name decides the bucket and the place in it.
 */
#include "building/editors/social_editor.h"

#include <array>
#include <string>

#include "base/text.h"
#include "building/editors/editor_frame.h"
#include "commands/talk/wiznet.h"
#include "world/output/send.h"
#include "world/records/area.h"
#include "world/records/room.h"
#include "world/records/world.h"
#include "world/rules/trust.h"
#include "world/upcalls.h"

namespace {

// The letters that may follow "$" in a message with one character. The list below adds the
// capitals for the second one, so "$N" passes only where there is a victim.
constexpr std::string_view solo_codes = "nemsgo%$";
constexpr std::string_view victim_codes = "nNeEmMsSgGoO%$";

// One act message: the member of Social that holds it, whether a victim takes part, and the help
// shown when no text is typed.
struct MessageField {
    SharedString Social::*field;
    bool with_victim;
    const char* syntax;
};

// The position in this array is the Index of set_message in the command table. A row moved or
// inserted here makes those commands write to the wrong message unless their indexes move too.
constexpr std::array<MessageField, 7> message_fields = {{
    {&Social::cna, false, "Syntax:  cna <$char no arg>\n\r"},
    {&Social::ona, false, "Syntax:  ona <$others no arg>\n\r"},
    {&Social::cf, true, "Syntax:  cf <$char found>\n\r"},
    {&Social::of, true, "Syntax:  of <$others found>\n\r"},
    {&Social::vf, true, "Syntax:  vf <$victim found>\n\r"},
    {&Social::ca, false, "Syntax:  ca <$char auto>\n\r"},
    {&Social::oa, false, "Syntax:  oa <$others auto>\n\r"},
}};

// One handler is made for each message, with the row fixed at compile time, because a command row
// holds a plain function and has no room for an extra argument.
template <std::size_t Index>
bool set_message(Char& ch, std::string_view argument) {
    Social* social = edited<Social>(ch);
    if (!social) return false;
    const MessageField& row = message_fields[Index];
    if (argument.empty()) {
        send_to_char(row.syntax, ch);
        return false;
    }
    // The pointer to member picks the field in the social being edited, and the check and the
    // change are left to sedit_set_message.
    return sedit_set_message(ch, argument, social->*row.field, row.with_victim);
}

// Takes the social out of its bucket and files it again under its name, so
// that the bucket stays in name order.
void refile(Social& social, std::string_view name) {
    // The removal must come before the name changes, since the bucket is worked out from the old
    // name. After the change the search would go to another bucket and leave the social filed in
    // the old one.
    social_hash[social_bucket(social.name)].remove(social);
    social.name = lower_case(name);
    auto& bucket = social_hash[social_bucket(social.name)];
    Social* position = nullptr;
    // Keeps the first social with a larger name. In a bucket of "grin" and "grunt", "growl" goes
    // before "grunt". The position stays null when no name is larger, and a name equal to one
    // already there goes after it.
    bucket.for_each_raw([&](Social& other) {
        if (!position && other.name.view() > social.name.view()) position = &other;
    });
    bucket.insert_before(position, social);
}

bool sedit_create(Char& ch, std::string_view argument) {
    if (!ch.desc) return false;
    Social* social = new_social(argument);
    // Only the record is set here; opening the editor is left to do_sedit, which reads it back
    // from the descriptor.
    ch.desc->edit_record = social;
    wiznet_printf(&ch, CHAN_CREATE, get_trust(ch), "%s has created a social %s.", ch.name, social->name);
    send_to_char("SEdit:  Social created.\n\r", ch);
    if (social->name.view().find(' ') != std::string_view::npos)
        send_to_char("Be careful with spaces, they might stuff you up here.\n\r", ch);
    return true;
}

bool sedit_name(Char& ch, std::string_view argument) {
    Social* social = edited<Social>(ch);
    if (!social) return false;
    if (argument.empty()) {
        send_to_char("Syntax:  name <$name>\n\r", ch);
        return false;
    }
    // The name is never assigned directly, since that would leave the social in the bucket of its
    // old name.
    refile(*social, argument);
    send_to_char("Name set.\n\r", ch);
    return true;
}

void sedit_show(Char& ch, std::string_view) {
    const Social* social = edited<Social>(ch);
    if (!social) return;
    std::string text;
    format_to(text, "&gName          &b[&c%s&b]&n\n\r", social->name);
    format_to(text, "&gChar_No_Arg:  &w%s&n\n\r", social->cna);
    format_to(text, "&gOthers_No_Arg:&w%s&n\n\r", social->ona);
    format_to(text, "&gChar_Found:   &w%s&n\n\r", social->cf);
    format_to(text, "&gOthers_Found: &w%s&n\n\r", social->of);
    format_to(text, "&gVictim_Found: &w%s&n\n\r", social->vf);
    format_to(text, "&gChar_Auto:    &w%s&n\n\r", social->ca);
    format_to(text, "&gOthers_Auto:  &w%s&n\n\r", social->oa);
    send_to_char(text, ch);
}

// The long and the short form of each message command share one index, so both write the same
// field.
constexpr EditorRow sedit_table[] = {
    {"create", sedit_create},       {"delet", olc_delet},
    {"delete", olc_delete},         {"name", sedit_name},
    {"show", show_row<sedit_show>}, {"char_no_arg", set_message<0>},
    {"cna", set_message<0>},        {"others_no_arg", set_message<1>},
    {"ona", set_message<1>},        {"char_found", set_message<2>},
    {"cf", set_message<2>},         {"others_found", set_message<3>},
    {"of", set_message<3>},         {"victim_found", set_message<4>},
    {"vf", set_message<4>},         {"char_auto", set_message<5>},
    {"ca", set_message<5>},         {"others_auto", set_message<6>},
    {"oa", set_message<6>},         {"?", olc_help},
    {"commands", show_commands},    {"version", show_version},
};

}  // namespace

// A const object is private to its source file by default; the extern declaration in the header
// makes this one visible to others.
const EditorKind social_editor{
    .state = "SEdit", .commands = sedit_table, .show = sedit_show, .refusal = "", .nowhere = ""};

bool sedit_set_message(Char& ch, std::string_view text, SharedString& field, bool with_victim) {
    const std::string_view allowed = with_victim ? victim_codes : solo_codes;
    // Looks at the character after each "$". In "$n waves at $N." both codes are checked, and the
    // second is refused without a victim. A "$" at the very end has nothing after it and is
    // refused too; the length test comes first so that the index stays inside the text.
    for (std::size_t at = text.find('$'); at != std::string_view::npos; at = text.find('$', at + 1)) {
        if (at + 1 >= text.size() || allowed.find(text[at + 1]) == std::string_view::npos) {
            send_to_char("Illegal act string.\n\r", ch);
            return false;
        }
    }
    // Reached only when every code has passed, so a refused text leaves the old message in place.
    field = text;
    send_to_char("Value set.\n\r", ch);
    return true;
}

void sedit(Descriptor& d, std::string_view line) { run_editor(d, line, social_editor); }

void do_sedit(Char& ch, std::string_view argument) {
    if (!authorized(get_original_char(ch), "sedit") || !ch.desc) return;
    Area* here = ch.in_room ? ch.in_room->area : nullptr;
    if (!is_builder(ch, here)) return send_to_char("You can't edit socials here.\n\r", ch);

    auto [word, rest] = one_argument(argument);
    if (word == "create") {
        // sedit_create returns false only without a descriptor, and then there is no record to
        // open.
        if (!sedit_create(ch, rest)) return;
        here->flags.set(AREA_CHANGED);
        return open_editor(ch, ch.desc->edit_record, social_editor);
    }
    // An empty word skips the lookup and ends in the same message as an unknown name.
    Social* social = word.empty() ? nullptr : find_social(word);
    if (!social) return ch_printf(ch, "SEdit:  Can't find the %s social.\n\r", word);
    open_editor(ch, social, social_editor);
}
