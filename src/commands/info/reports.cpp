/*
 * Takes players' bug, idea and typo reports, and handles quitting and saving. The three report
 * commands go through report to append_report, which writes one line to a file. do_quit asks
 * can_quit, lets quit_character settle, save and remove the character, and closes the connection
 * it gets back. That order matters: whatever quit_character changes on the player has to happen
 * before the save, and the connection must be remembered before he is taken out of the world.
 */
#include "commands/info/reports.h"

#include <cstdio>
#include <string>

#include "base/log.h"
#include "commands/info/information.h"
#include "commands/objects/burying.h"
#include "commands/society/trade.h"
#include "commands/talk/auction.h"
#include "commands/talk/channels.h"
#include "commands/talk/wiznet.h"
#include "world/output/act.h"
#include "world/output/buffer.h"
#include "world/output/send.h"
#include "world/output/string_editor.h"
#include "world/records/descriptor.h"
#include "world/records/quest.h"
#include "world/records/room.h"
#include "world/records/sysinfo.h"
#include "world/rules/carrying.h"
#include "world/rules/placement.h"
#include "world/rules/trust.h"
#include "world/storage/storage_commands.h"
#include "world/tables/classes.h"
#include "world/upcalls.h"

namespace {

// Written to quest->time when quitting breaks off a running quest.
constexpr int minutes_between_quests = 30;
// A player may keep objects up to this many levels above his trust.
constexpr int object_level_grace = 5;

// Thanks are given only when the line was written; append_report has already told a player about a
// failure, and a mobile gets no answer.
void report(Char& ch, std::string_view file_name, std::string_view text) {
    if (text.empty()) return send_to_char("The Implementors look at you quizzically.\n\r", ch);
    if (append_report(ch, file_name, text)) send_to_char("Ok.\tThanks.\n\r", ch);
}

// A type of 0 means no quest is running, and then the waiting time is left as it stands. The
// target is cleared along with the type so that the quest no longer refers to it.
void end_quest(Char& ch) {
    Quest* quest = ch.pcdata ? ch.pcdata->quest : nullptr;
    if (!quest || quest->type == 0) return;
    quest->type = 0;
    quest->target = std::monostate{};
    quest->time = minutes_between_quests;
}

void drop_objects_above_trust(Char& ch) {
    const int trust = get_trust(ch);
    for (Obj& obj : ch.carrying) {
        // With a trust of 20 an object of level 25 is kept and one of level 26 is dropped. The
        // subtraction is done in long long so that an extreme level cannot overflow.
        if (trust >= static_cast<long long>(obj.level) - object_level_grace) continue;
        obj_from_char(obj);
        obj_to_room(obj, ch.in_room);
        act("$p drops to the ground.", ch, &obj, nullptr, TO_ROOM);
    }
}

void announce_quit(Char& ch) {
    const std::string line = format("%s has quit.", ch.name);
    log_string("%s", line);
    wiznet_send(&ch, CHAN_LOGINS, get_trust(ch), line);
    // The info channel hears of ordinary players alone; an immortal's leaving goes to the log and
    // to wiznet, which is given his trust.
    if (get_trust(ch) < immortal_trust) send_on_channel(nullptr, line, CHAN_INFO, "info");
}

}  // namespace

bool append_report(Char& ch, std::string_view file_name, std::string_view text) {
    if (ch.is_npc() || text.empty()) return false;
    // A character in no room is reported under room 0.
    const int vnum = ch.in_room ? ch.in_room->vnum : 0;
    if (append_line(file_name, format("[%5d] %s: %s", vnum, ch.name, text))) return true;
    // perror prints the reason held in errno, so it has to follow the failed append before other
    // calls can replace it.
    std::perror(std::string(file_name).c_str());
    send_to_char("Could not open the file!\n\r", ch);
    return false;
}

void do_bug(Char& ch, std::string_view argument) { report(ch, "BUGS.TXT", argument); }
void do_idea(Char& ch, std::string_view argument) { report(ch, "ideas.txt", argument); }
void do_typo(Char& ch, std::string_view argument) { report(ch, "typos.txt", argument); }

void do_qui(Char& ch, std::string_view) {
    send_to_char("If you want to QUIT, you have to spell it out.\n\r", ch);
}

// The tests run in order and the first that fails gives the one message; a mobile is refused
// without any.
bool can_quit(Char& ch) {
    if (ch.is_npc()) return false;
    auto refuse = [&ch](std::string_view why) {
        send_to_char(why, ch);
        return false;
    };
    if (ch.desc && ch.desc->original)
        return refuse("You can't quit until you are back in your own body.\n\r");
    if (ch.act.has(PLR_BATTLE)) return refuse("Not right in the middle of a battle!\n\r");
    if (in_auction(ch)) return refuse("You can't quit while participating in an auction.\n\r");
    if (ch.position == POS_FIGHTING) return refuse("No way! You are fighting.\n\r");
    if (ch.position <= POS_INCAPACITATED) return refuse("You're not DEAD yet.\n\r");
    return true;
}

Descriptor* quit_character(Char& ch) {
    // Kept in a local because the link from the character is cut below, while the caller still
    // needs the connection to close it.
    Descriptor* d = ch.desc;
    end_quest(ch);
    if (ch.class_index == class_builder) do_asave(ch, "changed");
    if (d && d->edit_text) string_add(ch, "@");
    if (ch.pcdata && ch.pcdata->trade) do_trade(ch, "withdraw");
    do_call(ch, "all");
    // Done before the save, so that objects left on the floor are not also written to his file.
    drop_objects_above_trust(ch);
    do_quote(ch, "");

    send_to_char("\n\r", ch);
    act("$n has left the game.", ch, nullptr, nullptr, TO_ROOM);
    announce_quit(ch);
    // The escape codes reset the terminal and its scrolling region, giving the player back a full
    // screen.
    if (ch.act.has(PLR_VT100)) send_to_char("\033c\033[r", ch);
    // The farewell is written out now, as the connection may be closed as soon as this returns.
    if (d) (void)write_to_descriptor_nice(*d);

    // He leaves either way, but never believing he was saved when he was not.
    if (!save_char_obj(ch)) {
        send_to_char("Your character could not be saved.\n\r", ch);
        if (d) (void)write_to_descriptor_nice(*d);
    }
    extract_char(ch, true);
    // The connection lets go of the character only if it still holds this one.
    if (d && d->character == &ch) d->character = nullptr;
    ch.desc = nullptr;
    return d;
}

void do_quit(Char& ch, std::string_view) {
    if (!can_quit(ch)) return;
    if (Descriptor* d = quit_character(ch)) close_socket(*d);
}

void do_save(Char& ch, std::string_view) {
    if (ch.is_npc()) return;
    // This level limit applies to the command alone; quit_character saves at any level.
    if (ch.level < sysinfo.saveat)
        return ch_printf(ch, "You must get to level %d to be able to save.\n\r", sysinfo.saveat);
    if (save_char_obj(ch))
        send_to_char("Ok.\n\r", ch);
    else
        send_to_char("Your character could not be saved.\n\r", ch);
}
