/*
 * Takes a connection from the name prompt into the game, and holds the table of states that a
 * connection can be in. `Descriptor::connected` points at a row of that table, and the handlers
 * here move a player on by setting the next state by name: name, then password or new-player
 * confirmation, then message of the day, then the unnamed playing state. `d.character` carries the
 * loaded character between the steps. Several helpers free it, replace it or close the connection,
 * so a handler must return as soon as one of them reports true.
 */
#include "server/login.h"

#include <cctype>
#include <string>

#include "base/log.h"
#include "base/text.h"
#include "building/admin/authority.h"
#include "building/editors/editor_frame.h"
#include "commands/info/help.h"
#include "commands/info/look.h"
#include "commands/talk/channels.h"
#include "commands/talk/notes.h"
#include "commands/talk/wiznet.h"
#include "server/connection.h"
#include "server/creation.h"
#include "world/output/act.h"
#include "world/output/buffer.h"
#include "world/output/prompt.h"
#include "world/output/send.h"
#include "world/records/char.h"
#include "world/records/descriptor.h"
#include "world/records/sysinfo.h"
#include "world/records/world.h"
#include "world/rules/highest.h"
#include "world/rules/instances.h"
#include "world/rules/placement.h"
#include "world/rules/trust.h"
#include "world/storage/password.h"
#include "world/storage/player_files.h"
#include "world/storage/system_files.h"
#include "world/upcalls.h"
#include "world/vnums.h"

namespace {

constexpr Flags<ConFlag> login_flags{CON_LOGIN_STEP, CON_NO_ALIAS, CON_NOT_PLAYING};
// The same flags as a plain login step plus `CON_SECRET`, for the states whose typed line is a
// password.
constexpr Flags<ConFlag> password_flags{CON_LOGIN_STEP, CON_NO_ALIAS, CON_NOT_PLAYING, CON_SECRET};
constexpr Flags<ConFlag> editor_flags{CON_RAW_INPUT};

// The names are keys: `set_con_state` finds a row by its name and `check_playing` compares against
// two of them, so a renamed row needs its strings changed everywhere. The first row, with the
// empty name, is the playing state. The last two named rows give no handler, and the empty row at
// the end lies outside `con_state_table`.
constexpr ConState states[] = {
    {.name = "", .handler = con_playing, .prompt = build_prompt, .flags = {}},
    {.name = "AEdit", .handler = aedit, .prompt = build_prompt, .flags = editor_flags},
    {.name = "REdit", .handler = redit, .prompt = build_prompt, .flags = editor_flags},
    {.name = "MEdit", .handler = medit, .prompt = build_prompt, .flags = editor_flags},
    {.name = "OEdit", .handler = oedit, .prompt = build_prompt, .flags = editor_flags},
    {.name = "HEdit", .handler = hedit, .prompt = build_prompt, .flags = editor_flags},
    {.name = "SEdit", .handler = sedit, .prompt = build_prompt, .flags = editor_flags},
    {.name = "RelEdit", .handler = reledit, .prompt = build_prompt, .flags = editor_flags},
    {.name = "CEdit", .handler = cedit, .prompt = build_prompt, .flags = editor_flags},
    {.name = "PoseEdit", .handler = poseedit, .prompt = build_prompt, .flags = editor_flags},
    {.name = "PlEdit", .handler = pledit, .prompt = build_prompt, .flags = editor_flags},
    {.name = "GMPEdit", .handler = gmpedit, .prompt = build_prompt, .flags = editor_flags},
    {.name = "getName", .handler = con_get_name, .flags = login_flags},
    {.name = "getOldPasswd", .handler = con_get_old_passwd, .flags = password_flags},
    {.name = "confirmName", .handler = con_confirm_name, .flags = login_flags},
    {.name = "getNewPasswd", .handler = con_get_new_passwd, .flags = password_flags},
    {.name = "confirmPasswd", .handler = con_confirm_passwd, .flags = password_flags},
    {.name = "getSex", .handler = con_get_sex, .flags = login_flags},
    {.name = "displayClass", .handler = con_display_class, .flags = login_flags},
    {.name = "getClass", .handler = con_get_class, .flags = login_flags},
    {.name = "confirmClass", .handler = con_confirm_class, .flags = login_flags},
    {.name = "displayRace", .handler = con_display_race, .flags = login_flags},
    {.name = "getRace", .handler = con_get_race, .flags = login_flags},
    {.name = "confirmRace", .handler = con_confirm_race, .flags = login_flags},
    {.name = "reroll", .handler = con_reroll, .flags = login_flags},
    {.name = "magic", .handler = con_magic, .flags = login_flags},
    {.name = "readMOTD", .handler = con_read_motd, .flags = login_flags},
    {.name = "copyoverRecover", .flags = login_flags},
    {.name = "disconnect", .flags = login_flags},
    {},
};

// Names that other texts use as words of their own: "none" stands for an
// area without builders, "all" and "self" for targets.
constexpr std::string_view reserved_names[] = {"none", "all", "self"};
constexpr std::size_t longest_name = 20;

// Compares the whole name field of every mobile prototype in every area, which makes this the
// costliest name test; `check_parse_name` leaves it until last.
bool is_mobile_name(std::string_view name) {
    for (const Area& area : area_list)
        for (const Mobile& proto : area.mob_protos)
            if (!str_cmp(proto.name, name)) return true;
    return false;
}

// An empty name would also give true, but `check_parse_name` has tested the length by then.
// "Illil" is refused, while "Lilia" passes because of its "a".
bool only_i_and_l(std::string_view name) {
    for (char c : name)
        if (c != 'i' && c != 'I' && c != 'l' && c != 'L') return false;
    return true;
}

void refuse_locked(Descriptor& d, Char& ch) {
    send_to_char("The game is locked to your level character.\n\r\n\r", ch);
    if (ch.level == 0) {
        send_to_char("New characters are now temporarily in email ", ch);
        send_to_char("registration mode.\n\r\n\r", ch);
        send_to_char("Please email <implementor addr here> to ", ch);
        send_to_char("register your character.\n\r\n\r", ch);
        send_to_char("One email address per character please.\n\r", ch);
        send_to_char("Thank you, VerdaneMud Staff.\n\r\n\r", ch);
    }
    close_socket(d);
}

// True when a lock keeps the character out (the connection is then closed).
bool locked_out(Descriptor& d, Char& ch) {
    // This flag passes both locks, whatever the character's level or trust.
    if (ch.act.has(PLR_WIZBIT)) return false;
    if (sysinfo.flags.has(SYS_WIZLOCK) && get_trust(ch) < 250) {
        send_to_char("&rThe game is wizlocked.&n\n\r", ch);
        close_socket(d);
        return true;
    }
    // Zero turns the level lock off, so it can't be used to bar level 0 alone. With `numlock` at
    // 5, levels 0 to 5 are kept out and level 6 gets in.
    if (sysinfo.numlock != 0 && ch.level <= sysinfo.numlock) {
        refuse_locked(d, ch);
        return true;
    }
    return false;
}

void show_motd(Char& ch) {
    // The player's own `page` value is set aside while the text is shown and put back afterwards,
    // so that the 20 doesn't stay in his record.
    const int page = ch.pcdata->page;
    ch.pcdata->page = 20;
    do_help(ch, get_trust(ch) < 250 ? "motd" : "imotd");
    ch.pcdata->page = page;
}

// The room his file named; without one the temple, or the immortals' room for an immortal.
Room* entry_room(const Char& ch, Room* saved) {
    if (saved) return saved;
    // For a mortal this already looks up the temple, so the second lookup matters for an immortal
    // whose room is missing. Limbo comes last, and the result may still be null, which
    // `con_read_motd` must test.
    if (Room* room = get_room_index(get_trust(ch) >= immortal_trust ? vnum::immortal_room : vnum::temple))
        return room;
    if (Room* room = get_room_index(vnum::temple)) return room;
    return get_room_index(vnum::limbo);
}

void announce_new_notes(Char& ch) {
    bool any = false;
    for (int board = 0; board < board_count; ++board) {
        const int count = unread_notes(ch, board);
        if (count <= 0) continue;
        any = true;
        ch_printf(ch, "&mYou have %d new %s note%s.&n\n\r", count, board_name(board), count == 1 ? "" : "s");
    }
    if (!any) send_to_char("&mYou have no new notes.&n\n\r", ch);
}

// Any other connection that holds the body lets go of it: an immortal
// switched out of it returns first.
void release_body(Descriptor& d, Char& body) {
    for (Descriptor& holder : descriptor_list) {
        if (&holder == &d || (holder.original != &body && holder.character != &body)) continue;
        // `original` is set while an immortal is switched into another body, so here `body` is the
        // one he left. He is returned while the holder's pointers are still in place, since the
        // lines below clear them.
        if (holder.original == &body) {
            write_to_buffer(holder, "Someone wants their character back.\n\r");
            if (holder.character) do_return(*holder.character, "");
        }
        // The links are cut in both directions before the socket closes, so that the closing finds
        // no character on this connection and `body` is free for its new one.
        if (holder.character && holder.character->desc == &holder) holder.character->desc = nullptr;
        if (body.desc == &holder) body.desc = nullptr;
        holder.character = nullptr;
        holder.original = nullptr;
        close_socket(holder);
    }
}

}  // namespace

// Leaves out the empty row that ends the array, so a search that finds nothing stops at the last
// named state.
const std::span<const ConState> con_state_table{states, std::size(states) - 1};

const ConState* get_con_state(std::string_view name) {
    for (const ConState& state : con_state_table)
        if (!str_cmp(state.name, name)) return &state;
    return nullptr;
}

// An unknown name leaves `connected` null, and `check_playing` passes over such a connection.
void set_con_state(Descriptor& d, std::string_view name) { d.connected = get_con_state(name); }

void con_playing(Descriptor& d, std::string_view line) {
    if (d.character) interpret(*d.character, line);
}

bool check_parse_name(std::string_view name) {
    if (name.size() < 3 || name.size() > longest_name) return false;
    if (is_bad_name(name)) return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        // `std::isalpha` is undefined for negative values, which a plain `char` above 127 can
        // give.
        const unsigned char c = static_cast<unsigned char>(name[i]);
        if (std::isalpha(c)) continue;
        // An apostrophe or hyphen may stand anywhere but first: "O'Neil" passes, "-Bob" does not.
        if (i == 0 || (c != '\'' && c != '-')) return false;
    }
    if (only_i_and_l(name)) return false;
    for (std::string_view reserved : reserved_names)
        if (!str_cmp(name, reserved)) return false;
    return !is_mobile_name(name);
}

// Only a body that no connection plays can be taken: one whose link was
// lost, or an immortal's left behind while he is switched into another.
bool check_reconnect(Descriptor& d, std::string_view name, bool take_over) {
    // Works in two modes. Before the password is given, `take_over` is false and the body in play
    // is left as it is; its current password is copied to the fresh character, so that the prompt
    // tests against that one rather than the file's. With `take_over` true, the fresh character is
    // freed and the connection gets the body itself, so a caller's pointer to the old character is
    // dead afterwards.
    Char* fresh = d.character;
    for (Char& ch : char_list) {
        if (&ch == fresh || ch.is_npc() || ch.desc || str_cmp(ch.name, name)) continue;
        if (!take_over) {
            fresh->pcdata->password = ch.pcdata->password;
            return true;
        }
        release_body(d, ch);
        free_char(fresh);
        d.character = &ch;
        ch.desc = &d;
        ch.pcdata->idle_timer = 0;
        send_to_char("&gReconnecting.&n\n\r", ch);
        act("&b$n has reconnected.", ch, {}, {}, TO_ROOM);
        log_string("%s (%s) reconnected.", ch.name, d.host);
        set_con_state(d, "");
        return true;
    }
    return false;
}

bool check_playing(Descriptor& d, std::string_view name) {
    for (Descriptor& other : descriptor_list) {
        if (&other == &d || !other.character || !other.connected) continue;
        // Someone still at the password prompt has proved nothing yet.
        const std::string_view state = other.connected->name;
        // The states after these do count, including those of character creation: while one
        // connection is at "confirmName" for Bob, a second one that types Bob is sent back to the
        // name prompt.
        if (state == "getName" || state == "getOldPasswd") continue;
        // A switched immortal counts under his own name, not that of the body he is using.
        const Char* body = other.original ? other.original : other.character;
        if (body->deleted || str_cmp(body->name, name)) continue;
        write_to_buffer(d, "They are allready playing.\n\rName: ");
        set_con_state(d, "getName");
        // The character loaded for the refused name is dropped here, so after a true result the
        // caller must not touch it.
        if (d.character) {
            free_char(d.character);
            d.character = nullptr;
        }
        return true;
    }
    return false;
}

void con_get_name(Descriptor& d, std::string_view line) {
    const std::string typed = trim_blanks(line);
    if (typed.empty()) return close_socket(d);
    std::string name = typed;
    // Typing "bob" loads and greets "Bob".
    name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    if (!check_parse_name(name))
        return write_to_buffer(d, "&rThat name is not good, try another.&c\n\rYour name sir?&n ");

    // `d.character` is used at once even when no file was found, so loading must leave a character
    // there in both cases; `found` just tells an old one from a new one.
    const bool found = load_char_obj(d, name);
    Char& ch = *d.character;
    if (ch.act.has(PLR_DENIED)) {
        log_string("Denying access to %s (%s).", name, d.host);
        send_to_char("&rYou are denied access.\n\r", ch);
        send_to_char("Log on with a new character and see an immortal\n\r", ch);
        send_to_char("and they will help you.&n\n\r", ch);
        return close_socket(d);
    }
    if (!vt100_init(d)) return close_socket(d);

    // A character still in the game without a connection skips the locks, so a lost link can be
    // picked up again while the game is locked. He also gets the password prompt when no file was
    // found for him.
    const bool in_game = check_reconnect(d, name, false);
    if (!in_game && locked_out(d, ch)) return;
    if (check_playing(d, name)) return;

    if (found || in_game) {
        write_to_buffer(d, "&cWhat's the magic word?&n ");
        write_to_buffer(d, echo_off_str);
        return set_con_state(d, "getOldPasswd");
    }
    write_to_buffer(d, format("&BNew Player.&g\n\rDid I get that right, %s [&cYes&g/&cNo&g]?&n ", name));
    set_con_state(d, "confirmName");
}

void con_get_old_passwd(Descriptor& d, std::string_view line) {
    Char* ch = d.character;
    // One wrong password closes the connection; there is no second try at this prompt.
    if (!password_matches(line, ch->pcdata->password)) {
        send_to_char("&rWrong password.&n\n\r", *ch);
        log_string("Failed login for name '%s' from %s.", ch->name, d.host);
        wiznet_printf(ch, CHAN_LOGINS, 800, "Failed login for name '%s' from %s.", ch->name, d.host);
        return close_socket(d);
    }
    write_to_buffer(d, echo_on_str);

    // Whoever plays the character, or has already given its password, keeps it.
    const std::string name = ch->name.str();
    // Both tests are repeated because things may have changed since the name was typed. If two
    // connections wait at the password prompt for Bob, the first to answer moves on to "readMOTD",
    // and the second is then stopped here. The name was copied to a string because it must outlive
    // the character, which is freed before the file is loaded again.
    if (check_playing(d, name)) return;
    if (check_reconnect(d, name, true)) return;

    // The file may have changed while the password was typed: enter with what it holds now.
    free_char(ch);
    d.character = nullptr;
    load_char_obj(d, name);
    ch = d.character;

    log_string("%s (%s) has connected.", ch->name, d.host);
    show_motd(*ch);
    set_con_state(d, "readMOTD");
}

void con_read_motd(Descriptor& d, std::string_view) {
    Char& ch = *d.character;
    // Any line typed, even an empty one, brings the player in. The character has to be put in a
    // room before the entry message and the look further down, which both depend on where he is.
    Room* saved = enter_game(ch);
    set_con_state(d, "");
    ++sysinfo.logins;
    send_to_char("\n\r&gWelcome to &mVerdaneMUD&g.  May your visit here be ... &cDifferent&g.&n\n\r", ch);

    if (ch.level == 0) {
        start_new_player(ch);
    } else if (Room* room = entry_room(ch, saved)) {
        char_to_room(ch, *room);
    } else {
        bug("Con_read_motd: no room for %s.", ch.name);
    }

    // A wizinvisible or invisible character enters without a message to the room, but the notice
    // on the logins channel goes out regardless. The public one depends on trust alone: 699 is
    // announced, 700 is not.
    if (!ch.act.has(PLR_WIZINVIS) && !ch.affected_by.has(AFF_INVISIBLE))
        act("&b###$n has entered the game.", ch, {}, {}, TO_ROOM);
    const std::string notice = format("%s has entered the game.", ch.name);
    wiznet_send(&ch, CHAN_LOGINS, get_trust(ch), notice);
    if (get_trust(ch) < 700) send_on_channel(nullptr, notice, CHAN_INFO, "INFO");

    do_look(ch, "|illi|");
    send_to_char("\n\r", ch);
    update_top_ten(ch);
    announce_new_notes(ch);
}
