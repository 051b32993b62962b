/*
 * Carries out the punishments an immortal can lay on a player, and keeps the lists of banned names
 * and sites. A command asks authorized about the player behind the caller before it changes
 * anything, then takes words off the argument with Args and looks up its target. Four flag
 * commands share toggle_flag and differ only in a constant row of texts and settings. Toading
 * splits a player from his connection by way of Descriptor::original, and denying uses that same
 * link to bring him back before he is put out. Most changes are reported to other immortals
 * through notify.
 */
#include "building/admin/discipline.h"

#include <string>

#include "base/format.h"
#include "base/log.h"
#include "base/text.h"
#include "commands/info/reports.h"
#include "commands/talk/auction.h"
#include "world/output/act.h"
#include "world/output/send.h"
#include "world/records/char.h"
#include "world/records/descriptor.h"
#include "world/records/mobile.h"
#include "world/records/room.h"
#include "world/records/sysinfo.h"
#include "world/records/world.h"
#include "world/rules/carrying.h"
#include "world/rules/equipment.h"
#include "world/rules/finders.h"
#include "world/rules/instances.h"
#include "world/rules/placement.h"
#include "world/rules/trust.h"
#include "world/rules/visibility.h"
#include "world/storage/player_files.h"
#include "world/storage/system_files.h"
#include "world/upcalls.h"

namespace {

// The caller's own trust goes along as the level of the notice on CHAN_MISC.
void notify(Char& ch, std::string_view text) { wiznet_send(&ch, CHAN_MISC, get_trust(ch), text); }

// While the caller plays another body, notices should carry the player's name, so
// get_original_char is asked first; when it gives none, the name of ch itself serves.
std::string_view own_name(Char& ch) {
    const Char* own = get_original_char(ch);
    return own ? own->name.view() : ch.name.view();
}

// The player a command names: any refusal is told and gives none.
Char* player_named(Char& ch, std::string_view name, std::string_view whom) {
    if (name.empty()) {
        send_to_char(whom, ch);
        return nullptr;
    }
    Char* victim = get_char_world(ch, name);
    if (!victim) {
        send_to_char("They aren't here.\n\r", ch);
        return nullptr;
    }
    // Callers rely on this test: a character returned from here is a player, never a mobile.
    if (victim->is_npc()) {
        send_to_char("Not on NPC's.\n\r", ch);
        return nullptr;
    }
    return victim;
}

// Adds a trust test to player_named. Equal trust is refused too, so a caller of trust 60 can reach
// a player of 59 but not one of 60, and he can never name himself.
Char* lesser_player_named(Char& ch, std::string_view name, std::string_view whom) {
    Char* victim = player_named(ch, name, whom);
    // A null victim passes straight through, because player_named has already told the caller why.
    if (victim && get_trust(*victim) >= get_trust(ch)) {
        send_to_char("You failed.\n\r", ch);
        return nullptr;
    }
    return victim;
}

// A punishment flag that one command turns on and off, with its texts.
struct FlagToggle {
    // The command word that authorized is asked about; whom is the prompt shown when no name was
    // given.
    std::string_view word;
    std::string_view whom;
    PcActFlag flag;
    // The notices read "<immortal> <deed> <victim>.".
    std::string_view set_caller, set_victim, set_deed;
    // Decides whether the victim or the caller is told first when the flag goes on;
    // clear_victim_first does the same for taking it off.
    bool set_victim_first;
    std::string_view clear_caller, clear_victim, clear_deed;
    bool clear_victim_first;
    // When true, the victim's player file is written as soon as the flag changes.
    bool save;
};

// The rows are filled by position, so a field added to or moved within FlagToggle shifts the
// values in all four. The last two values are clear_victim_first and save: here the caller is told
// first on removal, and no file is written.
constexpr FlagToggle noemote_toggle{"noemote",
                                    "Noemote whom?\n\r",
                                    PLR_NO_EMOTE,
                                    "NO_EMOTE set.\n\r",
                                    "You can't emote!\n\r",
                                    "has set noemote for",
                                    true,
                                    "NO_EMOTE removed.\n\r",
                                    "You can emote again.\n\r",
                                    "has removed noemote for",
                                    false,
                                    false};
constexpr FlagToggle notell_toggle{"notell",
                                   "Notell whom?",
                                   PLR_NO_TELL,
                                   "NO_TELL set.\n\r",
                                   "You can't tell!\n\r",
                                   "has set notell for",
                                   false,
                                   "NO_TELL removed.\n\r",
                                   "You can tell again.\n\r",
                                   "has removed notell for",
                                   false,
                                   false};
constexpr FlagToggle silence_toggle{"silence",
                                    "Silence whom?\n\r",
                                    PLR_SILENCE,
                                    "SILENCE set.\n\r",
                                    "You can't use channels!\n\r",
                                    "has silenced",
                                    true,
                                    "SILENCE removed.\n\r",
                                    "You can use channels again.\n\r",
                                    "has unsilenced",
                                    true,
                                    false};
// The only row with save set, so a freeze or a thaw goes to the player file at once.
constexpr FlagToggle freeze_toggle{"freeze",
                                   "Freeze whom?\n\r",
                                   PLR_FROZEN,
                                   "&CFREEZE&r set.&n\n\r",
                                   "&rYou can't do &RANYthing!&n\n\r",
                                   "has frozen",
                                   false,
                                   "&CFREEZE&g removed.&n\n\r",
                                   "&gYou can play again.&n\n\r",
                                   "has thawed",
                                   false,
                                   true};

// Flips the row's flag on the named player, then tells both sides and the other immortals. The
// same command therefore both punishes and pardons, depending on the flag's state beforehand.
void toggle_flag(Char& ch, std::string_view argument, const FlagToggle& row) {
    if (!authorized(get_original_char(ch), row.word)) return;
    Char* victim = lesser_player_named(ch, Args{argument}.word(), row.whom);
    if (!victim) return;
    victim->act.toggle(row.flag);
    // Read after the toggle, so it is the new state: a player who was frozen gives false here and
    // gets the clear texts.
    const bool on = victim->act.has(row.flag);
    const std::string_view caller_text = on ? row.set_caller : row.clear_caller;
    const std::string_view victim_text = on ? row.set_victim : row.clear_victim;
    if (on ? row.set_victim_first : row.clear_victim_first) {
        send_to_char(victim_text, *victim);
        send_to_char(caller_text, ch);
    } else {
        send_to_char(caller_text, ch);
        send_to_char(victim_text, *victim);
    }
    notify(ch, format("%s %s %s.", own_name(ch), on ? row.set_deed : row.clear_deed, victim->name));
    // The flag stays changed in memory even if the write fails; the caller is only told which file
    // could not be written.
    if (row.save && !save_char_obj(*victim))
        ch_printf(ch, "Could not write %s.\n\r", player_file_path(victim->name));
}

// A player switched out of his body, or toaded into a mobile, gets it back.
void bring_home(Char& player) {
    // The function returns as soon as do_return has run, so the list is not walked any further
    // after the descriptor's links have changed. A player in his own body matches no descriptor
    // and nothing happens.
    for (Descriptor& d : descriptor_list)
        if (d.original == &player && d.character) return do_return(*d.character, "");
}

// Gives a pointer to the entry inside the list, not a copy, so that it can be handed to
// remove_name; null means the name is not listed. str_cmp yields zero on a match.
NameEntry* find_entry(NameList& list, std::string_view name) {
    for (NameEntry& entry : list)
        if (!str_cmp(entry.name, name)) return &entry;
    return nullptr;
}

}  // namespace

void do_noemote(Char& ch, std::string_view argument) { toggle_flag(ch, argument, noemote_toggle); }
void do_notell(Char& ch, std::string_view argument) { toggle_flag(ch, argument, notell_toggle); }
void do_silence(Char& ch, std::string_view argument) { toggle_flag(ch, argument, silence_toggle); }
void do_freeze(Char& ch, std::string_view argument) { toggle_flag(ch, argument, freeze_toggle); }

void do_log(Char& ch, std::string_view argument) {
    if (!authorized(get_original_char(ch), "log")) return;
    const std::string name = Args{argument}.word();
    // Tested before any lookup, so this word always means the game-wide switch and never a player.
    if (name == "all") {
        sysinfo.flags.toggle(SYS_LOGALL);
        const bool on = sysinfo.flags.has(SYS_LOGALL);
        send_to_char(on ? "Log ALL on.\n\r" : "Log ALL off.\n\r", ch);
        notify(ch, format("%s has %s log for the entire MUD.", own_name(ch), on ? "set" : "removed"));
        return;
    }
    // Trust is not compared here, so a caller may also log himself or a player of his own rank.
    Char* victim = player_named(ch, name, "Log whom?\n\r");
    if (!victim) return;
    victim->act.toggle(PLR_LOGGED);
    const bool on = victim->act.has(PLR_LOGGED);
    send_to_char(on ? "LOG set.\n\r" : "LOG removed.\n\r", ch);
    notify(ch, format("%s has %s log for %s.", own_name(ch), on ? "set" : "removed", victim->name));
}

void do_deny(Char& ch, std::string_view argument) {
    if (!authorized(get_original_char(ch), "deny")) return;
    Char* victim = lesser_player_named(ch, Args{argument}.word(), "Deny whom?\n\r");
    if (!victim) return;
    notify(ch, format("%s has denied %s!", ch.name, victim->name));
    victim->act.set(PLR_DENIED);
    send_to_char("You are denied access!\n\r", *victim);
    send_to_char("OK.\n\r", ch);
    // Level 1 becomes 2, while a player of level 2 or more keeps his level. It is done before
    // quit_character takes him out of the game.
    if (victim->level < 2) victim->level = 2;

    // Out he goes, whatever holds him here: a fight, a battle, the auction or another body.
    bring_home(*victim);
    if (victim->fighting) stop_fighting(*victim, true);
    victim->act.clear(PLR_BATTLE);
    // A seller's lot is handed back through auction_return_lot. The next line tests auction_going
    // afresh, since returning the lot may have changed it.
    if (auction_going >= 0 && auction_seller.get() == victim) auction_return_lot();
    // Only the bidder is cleared here; the auction itself is left running.
    if (auction_going >= 0 && auction_bidder.get() == victim) auction_bidder = nullptr;
    // The last use of victim: all messages and changes to him must come before this call. It may
    // give no descriptor, and then there is no connection to close.
    if (Descriptor* d = quit_character(*victim)) close_socket(*d);
}

void do_disconnect(Char& ch, std::string_view argument) {
    if (!authorized(get_original_char(ch), "disconnect")) return;
    const std::string word = Args{argument}.word();
    if (word.empty()) return send_to_char("Disconnect whom?\n\r", ch);
    // Zero stands for "look up by name". So "12" seeks descriptor 12, while "bob" and also "0" go
    // to get_char_world.
    const int socket = is_number(word) ? atoi_sat(word) : 0;
    Char* victim = nullptr;
    if (socket == 0) {
        victim = get_char_world(ch, word);
        if (!victim) return send_to_char("They aren't here.\n\r", ch);
        if (!victim->desc) return act("$N doesn't have a descriptor.", ch, {}, victim, TO_CHAR);
    }
    for (Descriptor& d : descriptor_list) {
        // With a victim the descriptor is matched by identity, otherwise by its socket number.
        if (victim ? victim->desc != &d : d.socket() != socket) continue;
        // A switched player is named by his own name rather than his body's, and a connection with
        // no character yet is shown as anonymous. The name has to be read before close_socket, and
        // the return after it keeps the loop from stepping on from a closed descriptor.
        const Char* named = d.original ? d.original : d.character;
        notify(ch, format("%s closing link to %s.", ch.name, named ? named->name.view() : "*Anonymous*"));
        close_socket(d);
        return send_to_char("Ok.\n\r", ch);
    }
    if (!victim) return send_to_char("No-one has that descriptor.\n\r", ch);
    // Reached only when the victim has a descriptor that is missing from descriptor_list, which
    // means the two disagree, so it is logged as a bug.
    bug("Do_disconnect: desc not found.");
    send_to_char("Descriptor not found!\n\r", ch);
}

void do_pardon(Char& ch, std::string_view argument) {
    if (!authorized(get_original_char(ch), "pardon")) return;
    constexpr std::string_view syntax = "Syntax: pardon <character>.\n\r";
    Char* victim = player_named(ch, Args{argument}.word(), syntax);
    if (!victim) return;
    // A player who is not an outlaw is left as he is, and the caller sees the syntax line again.
    if (!victim->act.has(PLR_OUTLAW)) return send_to_char(syntax, ch);
    victim->act.clear(PLR_OUTLAW);
    send_to_char("OUTLAW flag removed.\n\r", ch);
    send_to_char("You are no longer an OUTLAW.\n\r", *victim);
}

void do_toad(Char& ch, std::string_view argument) {
    if (!authorized(get_original_char(ch), "toad")) return;
    Args args{argument};
    const std::string name = args.word();
    if (name.empty()) return send_to_char("Usage: TOAD <char> <mob-vnum>\n\r", ch);
    Char* victim = get_char_world(ch, name);
    if (!victim || !victim->in_room) return send_to_char("They aren't here.\n\r", ch);
    if (victim->is_npc() || !victim->desc)
        return send_to_char("Not on NPC's or those without descriptors.\n\r", ch);
    // A body that somebody else plays is no longer the victim's own connection.
    if (get_trust(*victim) >= get_trust(ch) || victim->desc->original)
        return send_to_char("You failed.\n\r", ch);
    const std::string vnum = trim_blanks(args.rest());
    // Text that is not a number and a number without a mobile both end up as null and get the same
    // refusal. This is the last check, so no mobile is created for a toading that is then refused.
    Mobile* proto = is_number(vnum) ? get_mob_index(atoi_sat(vnum)) : nullptr;
    if (!proto) return send_to_char("You can't find that mob.\n\r", ch);

    Char& toad = create_mobile(proto);
    toad.gold = 0;
    // Taken before victim->desc is cleared below. The four links must change together: the
    // descriptor now plays the toad and remembers the player in original, the toad points back at
    // the descriptor, and the player has none. bring_home later finds him through original.
    Descriptor& d = *victim->desc;
    victim->pcdata->switched = true;
    d.character = &toad;
    d.original = victim;
    toad.desc = &d;
    victim->desc = nullptr;

    if (victim->fighting) stop_fighting(*victim, true);
    // Kept from before the move, so the toad appears where the player stood while his empty body
    // goes to the temple. If he is already there, or that room does not exist, the body stays put.
    Room* room = victim->in_room;
    char_to_room(toad, *room);
    if (Room* home = get_room_index(vnum::temple); home && home != room) {
        char_from_room(*victim);
        char_to_room(*victim, *home);
    }

    // Sent to the toad, because the player's connection is attached to it by now.
    ch_printf(toad, "&r%s has turned you into %s!\n\r", ch.name, toad.short_descr);
    ch_printf(ch, "&gYou have turned %s into %s!\n\r", victim->name, toad.short_descr);
    notify(ch, format("%s has turned %s into %s.", own_name(ch), victim->name, toad.short_descr));
}

void do_badname(Char& ch, std::string_view argument) {
    if (ch.is_npc() || !authorized(get_original_char(ch), "badname")) return;
    Args args{argument};
    std::string name = args.word();
    // The word acts as a keyword only when another word follows; alone it is handled like any
    // other name.
    if (name == "remove" && !args.empty()) {
        name = args.word();
        NameEntry* entry = find_entry(badname_list, name);
        if (!entry) return ch_printf(ch, "The name %s isn't banned.\n\r", name);
        remove_name(badname_list, *entry);
        ch_printf(ch, "Unbanned the name %s.\n\r", name);
        notify(ch, format("%s removing the ban on the name %s.", ch.name, name));
        return;
    }
    if (name.empty()) {
        std::string listing = "Banned character names:\n\r";
        int count = 0;
        // Five names fill a row. With 7 names the break comes after the fifth, and the remainder
        // of 2 makes the line below the loop add the last one; with 10 the second row has already
        // ended itself.
        for (const NameEntry& entry : badname_list)
            listing += format("%-15s%s", entry.name, ++count % 5 == 0 ? "\n\r" : " ");
        if (count % 5 != 0) listing += "\n\r";
        return send_to_char(listing, ch);
    }
    if (find_entry(badname_list, name)) return send_to_char("That name is already banned!\n\r", ch);
    push_name(badname_list, name);
    notify(ch, format("%s banning the name %s", ch.name, name));
    ch_printf(ch, "Banned the name %s.\n\r", name);
}

void do_siteban(Char& ch, std::string_view argument) {
    // The word checked is "ban", not the command's own name.
    if (ch.is_npc() || !authorized(get_original_char(ch), "ban")) return;
    const std::string site = Args{argument}.word();
    if (site.empty()) {
        std::string listing = "Banned sites:\n\r";
        for (const NameEntry& entry : ban_list) listing += format("%s\n\r", entry.name);
        return send_to_char(listing, ch);
    }
    if (find_entry(ban_list, site)) return send_to_char("That site is already banned!\n\r", ch);
    push_name(ban_list, site);
    notify(ch, format("%s setting siteban on %s", ch.name, site));
    send_to_char("Ok.\n\r", ch);
    // The site is already on the list in memory, so a failed write leaves the ban standing and
    // only warns the caller.
    if (!ban_update()) ch_printf(ch, "Could not write %s.\n\r", "system/ban.txt");
}

void do_allow(Char& ch, std::string_view argument) {
    if (!authorized(get_original_char(ch), "allow")) return;
    const std::string site = Args{argument}.word();
    if (site.empty()) return send_to_char("Remove which site from the ban list?\n\r", ch);
    NameEntry* entry = find_entry(ban_list, site);
    if (!entry) return send_to_char("Site is not banned.\n\r", ch);
    // The entry must not be used after this; the notice below prints from site, which is a
    // separate string.
    remove_name(ban_list, *entry);
    send_to_char("Ok.\n\r", ch);
    if (!ban_update()) ch_printf(ch, "Could not write %s.\n\r", "system/ban.txt");
    notify(ch, format("%s allowing site %s.", ch.name, site));
}

void do_confiscate(Char& ch, std::string_view argument) {
    if (!authorized(get_original_char(ch), "confiscate")) return;
    Args args{argument};
    const std::string what = args.word();
    // All the remaining text is the target's name, unlike the single word taken for the item.
    const std::string whom = trim_blanks(args.rest());
    if (what.empty() || whom.empty()) return send_to_char("Confiscate what from whom?\n\r", ch);
    Char* victim = get_char_world(ch, whom);
    if (!victim) return send_to_char("They aren't here.\n\r", ch);
    // Comes before the trust test, which would otherwise catch the caller too, as his trust equals
    // his own.
    if (victim == &ch) return send_to_char("Why bother, feel you aren't in control?\n\r", ch);
    if (get_trust(*victim) >= get_trust(ch)) return send_to_char("Maybe if you asked nicely...\n\r", ch);
    Obj* obj = get_obj_list(ch, what, victim->carrying);
    if (!obj) return send_to_char("They aren't carrying such an item.\n\r", ch);
    // The victim gets this message only if he can see the caller, whom it names. Otherwise the
    // item goes without a word to him.
    if (can_see(*victim, ch)) act("$p has been confiscated by $N!", *victim, obj, &ch, TO_CHAR);
    // A worn item is taken off first, then removed from the victim, then given to the caller, so
    // that it is never still equipped on someone who no longer carries it.
    if (obj->worn()) unequip_char(*victim, *obj);
    obj_from_char(*obj);
    obj_to_char(*obj, ch);
    send_to_char("Yoink!\n\r", ch);
}
