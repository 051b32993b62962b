// The delete command: a player removes his file and leaves the game for good.
#include <algorithm>
#include <cstdio>

#include "base/log.h"
#include "base/text.h"
#include "platform/files.h"
#include "world/output/act.h"
#include "world/output/send.h"
#include "world/output/string_editor.h"
#include "world/records/char.h"
#include "world/records/descriptor.h"
#include "world/records/high.h"
#include "world/records/world.h"
#include "world/rules/placement.h"
#include "world/rules/trust.h"
#include "world/storage/password.h"
#include "world/storage/player_files.h"
#include "world/storage/storage_commands.h"
#include "world/tables/classes.h"
#include "world/tables/races.h"
#include "world/upcalls.h"

namespace {

// The player's place in the top-ten lists that could hold him: the others
// move up one, and the last place is empty.
void leave_top_ten(const Char& ch) {
    const std::string_view class_name =
        class_table[static_cast<std::size_t>(std::clamp(ch.class_index, 0, class_count - 1))].name;
    const std::string_view race = race_info(ch.race).name;
    for (High& high : highest_list) {
        if (str_cmp(high.type, "TopTen") && str_cmp(high.type, class_name) && str_cmp(high.type, race))
            continue;
        auto& places = high.highent;
        for (std::size_t i = 0; i < places.size(); ++i) {
            HighEnt* entry = places[i];
            if (!entry || entry->level <= 0 || str_cmp(entry->name, ch.name)) continue;
            free_high_entry(entry);
            for (std::size_t j = i; j + 1 < places.size(); ++j) places[j] = places[j + 1];
            places.back() = nullptr;
            break;
        }
    }
}

}  // namespace

void do_delet(Char& ch, std::string_view) { send_to_char("&RAre you INSANE?!?&n\n\r", ch); }

void do_delete(Char& ch, std::string_view argument) {
    if (ch.is_npc() || !ch.pcdata) return;
    if (!password_matches(trim_blanks(argument), ch.pcdata->password))
        return send_to_char("That password is incorrect.\n\r", ch);
    if (ch.position == POS_FIGHTING) return send_to_char("No way! You are fighting.\n\r", ch);
    if (ch.position <= POS_INCAPACITATED) return send_to_char("You're not DEAD yet.\n\r", ch);
    // Unlike quitting, an auction or a battle holds nobody back: the auction
    // lets go of a bidder or seller who leaves the world.
    // A file that stays would bring him back at the next login, so he is told
    // and stays in the game rather than told farewell.
    const std::string path = player_file_path(ch.name);
    const bool exists = !path.empty() && platform::file_exists(path);
    if (exists && !platform::remove_file(path)) {
        std::perror(path.c_str());
        return send_to_char("Your character could not be deleted.\n\r", ch);
    }
    string_add(ch, "@");

    send_to_char("PISS OFF!!!\n\r", ch);
    send_to_char("   [We will miss you badly.]\n\r\n\r", ch);
    act("$n has finally succumbed to sanity and has deleted.", ch, {}, {}, TO_ROOM);
    const std::string notice = format("%s has finally succumbed to sanity and has deleted.", ch.name);
    log_string("%s", notice);
    wiznet_send(&ch, CHAN_LOGINS, get_trust(ch), notice);
    if (get_trust(ch) < immortal_trust) send_on_channel(nullptr, notice, CHAN_INFO, "INFO");

    if (!exists) send_to_char("No need to concern yourself, you don't really exist.\n\r", ch);
    leave_top_ten(ch);
    withdraw_trade(ch);
    remove_from_clan(ch);

    Descriptor* d = ch.desc;
    extract_char(ch, true);
    if (d) close_socket(*d);
}
