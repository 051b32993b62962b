/*
 * Carries out the administrator commands that stop, restart, lock, schedule and save the running
 * game. Most handlers first pass get_original_char(ch) to authorized and return without output of
 * their own when it refuses. Reboot and shutdown end in stop_server, while copyover saves the
 * players, writes a list of connections and then starts a new program that takes over the sockets.
 * The locks, the nofight switch and the stop time live in the shared sysinfo record, so a change
 * applies to the whole game at once. The duplicate scan serves both a command and a caller that
 * has no character.
 */
#include "building/admin/server_control.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "base/arith.h"
#include "base/format.h"
#include "base/log.h"
#include "base/text.h"
#include "building/admin/authority.h"
#include "building/admin/intervention.h"
#include "platform/files.h"
#include "platform/net_restart.h"
#include "world/output/buffer.h"
#include "world/output/send.h"
#include "world/records/char.h"
#include "world/records/descriptor.h"
#include "world/records/object.h"
#include "world/records/room.h"
#include "world/records/sysinfo.h"
#include "world/records/world.h"
#include "world/rules/experience.h"
#include "world/rules/finders.h"
#include "world/rules/lookups.h"
#include "world/rules/save_all.h"
#include "world/rules/trust.h"
#include "world/storage/copyover.h"
#include "world/storage/player_files.h"
#include "world/upcalls.h"

namespace {

// Highest level do_numlock accepts, itself included: 250 passes, 251 is refused.
constexpr int max_numlock = 250;

// The save comes before the flag is raised, so the stop is not requested until save_all_and_quit
// has returned.
void stop_server() {
    save_all_and_quit();
    shutdown_flag = true;
}

// Stores the level unchecked, so the range is the caller's duty: do_numlock tests it first and
// do_newlock passes a constant 1. The notice goes out at the trust of ch.
void set_numlock(Char& ch, int level) {
    sysinfo.numlock = level;
    wiznet_send(&ch, CHAN_MISC, get_trust(ch), format("%s has set numlock to %d.", ch.name, level));
}

// The restart file holds the host as one word; an ident user may hold blanks.
std::string one_word_host(std::string_view host) {
    // Replaces each blank one for one, so the length stays the same: "joe smith@host" becomes
    // "joe?smith@host".
    std::string word(host);
    // The cast matters: a char above 127 may be negative, and isspace is undefined for negative
    // values other than EOF.
    for (char& c : word)
        if (std::isspace(static_cast<unsigned char>(c))) c = '?';
    return word;
}

// A moment already past shows as 0 rather than as a negative time. Minutes are rounded down while
// the seconds stay exact: 375 prints "6 minutes (375 seconds)".
void show_minutes(Char& ch, std::string_view label, std::time_t seconds) {
    const int left = seconds > 0 ? static_cast<int>(seconds) : 0;
    ch_printf(ch, "%s%d minutes (%d seconds).\n\r", label, left / 60, left);
}

// Setting a time and asking for it show the same warnings; only the last label differs.
void show_schedule(Char& ch, std::string_view stop_label) {
    // The stop time is absolute, so the remainder is worked out afresh here. With 600 seconds left
    // the lines show 375, 450 and 600 seconds; with 120 left both warnings are already past and
    // show 0.
    const std::time_t left = sysinfo.reboot_time - current_time;
    show_minutes(ch, "1st warning:  ", left - 225);
    show_minutes(ch, "2nd warning:  ", left - 150);
    show_minutes(ch, stop_label, left);
}

// Where an object really is: its carrier or room, through its containers.
std::string whereabouts(const Obj& obj, bool colour_after_carrier) {
    // Climbs to the outermost container, because the carrier or room is read from there. A gem in
    // a pouch in a carried sack is reported with the sack's carrier, but still under the gem's own
    // description.
    const Obj* outer = &obj;
    while (outer->in_obj) outer = outer->in_obj;
    if (outer->carried_by)
        return colour_after_carrier
                   ? format("-- %s&n carried by %s&n.", obj.short_descr, outer->carried_by->name)
                   : format("-- %s&n carried by %s.", obj.short_descr, outer->carried_by->name);
    // An outermost object with neither carrier nor room is reported as "somewhere", which also
    // avoids reading through a null room.
    return format("-- %s&n in %s&n.", obj.short_descr,
                  outer->in_room ? std::string_view(outer->in_room->name) : std::string_view("somewhere"));
}

// Every pair of live objects with the same key and prototype, in list order:
// grouping first keeps the scan linear in the world.
int scan_duplicates() {
    // Returns the number of pairs, not of objects: three copies with the same key and prototype
    // give 3 pairs, four give 6. Both objects of a pair are logged under one key line. Objects
    // marked deleted are left out before grouping.
    std::vector<const Obj*> live;
    for (const Obj& obj : obj_list)
        if (!obj.deleted) live.push_back(&obj);
    std::map<std::pair<int, const Object*>, std::vector<std::size_t>> groups;
    std::vector<std::size_t> place(live.size());
    // Notes each object's position within its group. For objects A, B, A the groups are {0, 2} and
    // {1}, and place becomes 0, 0, 1.
    for (std::size_t i = 0; i < live.size(); ++i) {
        auto& group = groups[{live[i]->unique_key, live[i]->obj_index}];
        place[i] = group.size();
        group.push_back(i);
    }
    int found = 0;
    for (std::size_t i = 0; i < live.size(); ++i) {
        const auto& group = groups[{live[i]->unique_key, live[i]->obj_index}];
        // Starting just after the object's own place reports each pair once and never pairs an
        // object with itself.
        for (std::size_t k = place[i] + 1; k < group.size(); ++k) {
            ++found;
            log_string("Item duplication (key %d):", live[i]->unique_key);
            log_string("%s", whereabouts(*live[i], false));
            log_string("%s", whereabouts(*live[group[k]], true));
        }
    }
    return found;
}

// A connection that plays goes into the restart file; any other is closed.
bool stays_through_restart(Descriptor& d) { return d.controller() && !d.in_state(CON_LOGIN_STEP); }

// Everyone the new process will read back is saved first, then the system
// files; the paths that could not be written. A player whose file fails is
// told, since the new process would bring back his old one.
std::vector<std::string> save_before_restart() {
    // Players without a descriptor are saved by the first loop, those on a connection that stays
    // by the second. A failure does not end either loop, so the remaining players are still saved
    // and the caller gets the full list of failed paths.
    std::vector<std::string> failed;
    for (Char& player : char_list)
        if (!player.is_npc() && !player.deleted && !player.desc && !save_char_obj(player))
            failed.push_back(player_file_path(player.name));
    for (Descriptor& d : descriptor_list) {
        if (!stays_through_restart(d)) continue;
        Char& player = *d.controller();
        // The raise has to precede the save below, so that the file holds level 2. advance_level
        // runs while the level is still 1. Nothing here takes the level back if the copyover is
        // later abandoned.
        if (player.level == 1) {
            write_to_buffer(d,
                            "Since you are level one, and level one characters do not save...\n\r"
                            "\tYou gain a free level!\n\r");
            advance_level(player, true);
            player.level += 1;
        }
        if (save_char_obj(player)) continue;
        failed.push_back(player_file_path(player.name));
        write_to_buffer(d, "Your character could not be saved.\n\r");
    }
    // The paths are moved out of the temporary list, which lives until the loop ends.
    for (std::string& path : save_system_files()) failed.push_back(std::move(path));
    return failed;
}

// The restart file: a line for each connection that stays, then the end mark.
std::string restart_lines() {
    // Each line holds socket number, player name and host, as in "7 Bob some?host". The filter is
    // the same one hand_over_connections uses, so the connections listed are the ones kept open.
    std::string lines;
    for (Descriptor& d : descriptor_list)
        if (stays_through_restart(d))
            lines += format("%d %s %s\n", d.socket(), d.controller()->name, one_word_host(d.host));
    return lines + "-1\n";
}

// Each connection is either kept for the new process, its player warned, or closed.
void hand_over_connections(Char& ch) {
    for (Descriptor& d : descriptor_list) {
        if (!stays_through_restart(d)) {
            // The notice has to be written before close_socket, and is skipped when the connection
            // has no stream.
            if (d.stream)
                (void)write_to_descriptor(*d.stream,
                                          "\n\rSorry, we are rebooting. Come back in a few minutes.\n\r");
            close_socket(d);
            continue;
        }
        if (d.socket() >= 0) platform::keep_across_restart(d.socket(), true);
        (void)write_to_descriptor_nice(d);
        // A failed write is ignored on purpose of order: by now the connection is already listed
        // in the restart file.
        if (d.stream)
            (void)write_to_descriptor(
                *d.stream, format("\n\r <-+| COPYOVER by %s - please remain seated! |+->\n\r", ch.name));
    }
}

}  // namespace

// Answers the unfinished word with a hint and stops nothing. It asks for the same right as the
// full command.
void do_reboo(Char& ch, std::string_view) {
    if (!authorized(get_original_char(ch), "reboot")) return;
    send_to_char("If you want to REBOOT, spell it out.\n\r", ch);
}

void do_shutdow(Char& ch, std::string_view) {
    if (!authorized(get_original_char(ch), "shutdown")) return;
    send_to_char("If you want to SHUTDOWN, spell it out.\n\r", ch);
}

void do_copyove(Char& ch, std::string_view) {
    send_to_char("If you want to COPYOVER, spell it out.\n\r", ch);
}

// Differs from do_shutdown in leaving no line in SHUTDOWN.TXT; both announce the stop first and
// then call stop_server.
void do_reboot(Char& ch, std::string_view) {
    if (!authorized(get_original_char(ch), "reboot")) return;
    do_echo(ch, format("Reboot by %s.", ch.name));
    stop_server();
}

void do_shutdown(Char& ch, std::string_view) {
    if (!authorized(get_original_char(ch), "shutdown")) return;
    const std::string line = format("Shutdown by %s.", ch.name);
    // A failed write is reported but does not cancel the shutdown. errno is read before any other
    // call can change it.
    if (!append_line("SHUTDOWN.TXT", line)) {
        std::fprintf(stderr, "SHUTDOWN.TXT: %s\n", std::strerror(errno));
        send_to_char("Could not open the file!\n\r", ch);
    }
    do_echo(ch, line + "\n\r");
    stop_server();
}

// Works in stages: test the file, save, write the list, hand over connections, restart. A failure
// in the first three returns with all connections untouched; once hand_over_connections has run,
// those that do not stay are closed even if the restart fails.
void do_copyover(Char& ch, std::string_view argument) {
    if (!authorized(get_original_char(ch), "copyover")) return;
    if (one_argument(argument).first != "force") {
        send_to_char("Under windoze, copyover doesn't really work.\n\r", ch);
        send_to_char("If you want to copyover anyway type: copyover force\n\r", ch);
        return;
    }
    // Writing an empty file first shows whether the path is writable before any player is saved or
    // raised a level.
    if (!platform::replace_file(copyover_file, "")) {
        send_to_char("Copyover file not writeable, aborted.\n\r", ch);
        log_string("Could not write to copyover file: %s", copyover_file);
        std::fprintf(stderr, "do_copyover: open_file: %s\n", std::strerror(errno));
        return;
    }
    settle_goods();
    // One unwritten file is enough to give up, and each failed path is named to the caller.
    if (const std::vector<std::string> failed = save_before_restart(); !failed.empty()) {
        for (const std::string& path : failed) ch_printf(ch, "Could not write %s.\n\r", path);
        send_to_char("&RCopyover FAILED!&n\n\r", ch);
        return;
    }

    // Nobody is warned or turned away until the list the new process reads is written.
    if (!platform::replace_file(copyover_file, restart_lines())) {
        ch_printf(ch, "Could not write %s.\n\r", copyover_file);
        std::fprintf(stderr, "do_copyover: open_file: %s\n", std::strerror(errno));
        return send_to_char("&RCopyover FAILED!&n\n\r", ch);
    }
    hand_over_connections(ch);
    // This text is reported when control_socket is negative and no restart is tried; otherwise the
    // result of restart_program replaces it.
    std::string failure = "no listening socket to hand over";
    if (control_socket >= 0) {
        // Flushes all open output streams, since text still in this process's buffers would not
        // pass to the new program.
        std::fflush(nullptr);
        platform::keep_across_restart(control_socket, true);
        // The new program receives the port and the listening socket's number as text: port 4000
        // and socket 5 give "4000 copyover 5". If the call returns, the restart is treated as
        // failed, so the mark on the listening socket is taken back and the reason printed.
        failure = platform::restart_program(
            {"verdane", format("%d", server_port), "copyover", format("%d", control_socket)});
        platform::keep_across_restart(control_socket, false);
    }
    std::fprintf(stderr, "do_copyover: execl: %s\n", failure.c_str());
    send_to_char("&RCopyover FAILED!&n\n\r", ch);
}

// The reply is chosen after the toggle and so describes the new state.
void do_wizlock(Char& ch, std::string_view) {
    if (!authorized(get_original_char(ch), "wizlock")) return;
    sysinfo.flags.toggle(SYS_WIZLOCK);
    send_to_char(sysinfo.flags.has(SYS_WIZLOCK) ? "Game wizlocked.\n\r" : "Game un-wizlocked.\n\r", ch);
}

// Without a word it only reports the setting. Accepted levels run from 0 to 250, where 0 opens the
// game; a word that is not a number is read as 0.
void do_numlock(Char& ch, std::string_view argument) {
    if (!authorized(get_original_char(ch), "numlock")) return;
    const auto [word, rest] = one_argument(argument);
    if (word.empty()) {
        ch_printf(ch, "Current numlock setting is:  %d.\n\r", sysinfo.numlock);
        return;
    }
    const int level = is_number(word) ? atoi_sat(word) : 0;
    if (level < 0 || level > max_numlock) {
        ch_printf(ch, "Level must be between 0 and %d.\n\r", max_numlock);
        return;
    }
    if (level > 0)
        ch_printf(ch, "Game numlocked to levels %d and below.\n\r", level);
    else
        send_to_char("Game now open to all levels.\n\r", ch);
    set_numlock(ch, level);
}

// Sets the lock to 1 whatever it was, so a lock of 20 is lowered to 1. The old setting is shown
// first when there was one.
void do_newlock(Char& ch, std::string_view) {
    if (!authorized(get_original_char(ch), "newlock")) return;
    if (sysinfo.numlock > 0) {
        ch_printf(ch, "Game numlocked to levels %d and below.\n\r", sysinfo.numlock);
        send_to_char("Changing to: ", ch);
    }
    send_to_char("Game locked to new characters.\n\r", ch);
    set_numlock(ch, 1);
}

// The word "reboot" flips between reboot and shutdown without touching the time. Otherwise a
// positive number sets the time, 0 turns it off, and no word or a negative number shows the
// schedule.
void do_sstime(Char& ch, std::string_view argument) {
    if (!authorized(get_original_char(ch), "sstime")) return;
    const auto [word, rest] = one_argument(argument);
    const bool reboot = sysinfo.flags.has(SYS_REBOOT);
    if (word == "reboot") {
        sysinfo.flags.toggle(SYS_REBOOT);
        ch_printf(ch, "Reboot is %s.\n\r", sysinfo.flags.has(SYS_REBOOT) ? "on" : "off");
        wiznet_send(&ch, CHAN_MISC, get_trust(ch),
                    format("%s has just changed autoreboot settings.", ch.name));
        return;
    }
    // A missing word becomes -1 and so shares the report branch with negative numbers, leaving 0
    // free to mean off.
    const int minutes = word.empty() ? -1 : parse_big_number(word);
    if (minutes < 0) {
        if (sysinfo.reboot_time <= 0) {
            send_to_char("Automatic reboot/shutdown:  off.\n\r", ch);
            return;
        }
        show_schedule(ch, reboot ? "Reboot:\t " : "Shutdown:\t    ");
        return;
    }
    if (minutes == 0) {
        sysinfo.reboot_time = 0;
        ch_printf(ch, "Auto%s is now off.\n\r", reboot ? "reboot" : "shutdown");
        wiznet_send(&ch, CHAN_MISC, get_trust(ch), format("%s removed autoreboot/shutdown.", ch.name));
        return;
    }
    // Counted in 64 bits: many minutes of seconds do not fit an int.
    const long long later = static_cast<long long>(current_time) + 60LL * minutes;
    // Must be stored before show_schedule, which reads it back. An argument of 10 stores
    // current_time plus 600.
    sysinfo.reboot_time = static_cast<std::time_t>(later);
    show_schedule(ch, reboot ? "Reboot:\t     " : "Shutdown:\t");
    wiznet_send(&ch, CHAN_MISC, get_trust(ch), format("%s has changed reboot/shutdown time.", ch.name));
}

void do_nofight(Char& ch, std::string_view) {
    if (!authorized(get_original_char(ch), "nofight")) return;
    sysinfo.flags.toggle(SYS_NOFIGHT);
    const bool on = sysinfo.flags.has(SYS_NOFIGHT);
    send_to_char(on ? "Game no_fighted.\n\r" : "Game un-no_fighted.\n\r", ch);
    // The final E stands in the format string, so the halves "TRU" and "FALS" come out as TRUE and
    // FALSE.
    wiznet_send(&ch, CHAN_MISC, get_trust(ch),
                format("%s setting nofight to %sE.", ch.name, on ? "TRU" : "FALS"));
}

// Saves the system files but no players. "Done." appears only when no path failed.
void do_wsave(Char& ch, std::string_view) {
    if (!authorized(get_original_char(ch), "wsave")) return;
    send_to_char("Saving all game databases.\n\r", ch);
    const std::vector<std::string> failed = save_system_files();
    for (const std::string& path : failed) ch_printf(ch, "Could not write %s.\n\r", path);
    if (failed.empty()) send_to_char("Done.\n\r", ch);
}

// The first word is the setting and the rest names the target; without a name the target is ch.
// "on" and "off" set and clear the flag, and anything else, an empty argument included, toggles
// it.
void do_nolag(Char& ch, std::string_view argument) {
    if (!authorized(get_original_char(ch), "nolag")) return;
    const auto [setting, rest] = one_argument(argument);
    const std::string name = trim_blanks(rest);
    Char* victim = &ch;
    // The lookup runs only when a name was given, so victim keeps pointing at ch otherwise. A null
    // result ends here, before victim is used.
    if (!name.empty() && !(victim = get_char_world(ch, name))) {
        send_to_char("Usage: nolag <on/off> <victim>\n\r", ch);
        return;
    }
    // The flag is for players, so a non-player target is left unchanged and no message is sent.
    if (victim->is_npc()) return;
    if (setting == "on")
        victim->act.set(PLR_NOLAG);
    else if (setting == "off")
        victim->act.clear(PLR_NOLAG);
    else
        victim->act.toggle(PLR_NOLAG);
    const bool self = victim == &ch;
    if (victim->act.has(PLR_NOLAG))
        send_to_char(self ? "You no longer get lagged.\n\r" : "They no longer get lagged.\n\r", ch);
    else
        send_to_char(self ? "You now lag normally.\n\r" : "They now lag normally.\n\r", ch);
}

void do_keylock(Char& ch, std::string_view) {
    if (!authorized(get_original_char(ch), "keylock")) return;
    // The flag goes on the character get_original_char returns, while the messages go to ch; the
    // two can differ.
    Char* own = get_original_char(ch);
    send_to_char("Ok, keylocking your character.\n\r", ch);
    send_to_char("You will have to enter your password to unlock input.\n\r", ch);
    own->act.set(PLR_KEYLOCK);
}

// "on" sets the flag whatever its state; any other argument, or none, toggles it. The reply reads
// the flag afterwards.
void do_info(Char& ch, std::string_view argument) {
    if (!authorized(get_original_char(ch), "info")) return;
    Char* own = get_original_char(ch);
    if (one_argument(argument).first == "on")
        own->act.set(PLR_INFO);
    else
        own->act.toggle(PLR_INFO);
    send_to_char(own->act.has(PLR_INFO) ? "You will now see additional game info.\n\r"
                                        : "You now wont see additional info.\n\r",
                 ch);
}

// Called by the periodic scan without a character: then only the log hears of it.
void report_duplicate_keys(Char* ch) {
    // The flag covers just the scan and is cleared afterwards without regard to its earlier state.
    // The pairs themselves go to the log; a character is told only the count.
    sysinfo.flags.set(SYS_NOCPULIMIT);
    const int found = scan_duplicates();
    sysinfo.flags.clear(SYS_NOCPULIMIT);
    if (ch) ch_printf(*ch, "%d duplications found.\n\r", found);
}

void do_dupefind(Char& ch, std::string_view) {
    if (authorized(get_original_char(ch), "dupefind")) report_duplicate_keys(&ch);
}

void do_fileoutput(Char& ch, std::string_view) {
    send_to_char("Fileoutput isn't available on this platform.\n\r", ch);
}

void do_test(Char& ch, std::string_view argument) {
    send_to_char("You test the MUD code.\n\r", ch);
    Char* victim = get_char_room(ch, one_argument(argument).first);
    // When no character is found, the message above is all that happens. The result of damage is
    // discarded.
    if (victim) (void)damage(*victim, ch, 0, 702, 19);
}
