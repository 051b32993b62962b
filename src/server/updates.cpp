/*
 * Drives the game's periodic work: each call of update_handler is one pulse, which runs the
 * events, programs, aggression and shutdown check and counts down to the rarer jobs. Characters
 * and objects are removed in two steps. They wait on a purge list, marked as deleted, and
 * purge_extracted frees them at the tick, so their records outlast the pulse's other work.
 */
#include "server/updates.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "base/log.h"
#include "base/random.h"
#include "building/admin/authority.h"
#include "commands/talk/auction.h"
#include "commands/talk/wiznet.h"
#include "progs/triggers.h"
#include "server/char_update.h"
#include "world/output/send.h"
#include "world/records/descriptor.h"
#include "world/records/quest.h"
#include "world/records/sysinfo.h"
#include "world/records/world.h"
#include "world/rules/events.h"
#include "world/rules/instances.h"
#include "world/rules/save_all.h"
#include "world/rules/weather.h"
#include "world/storage/system_files.h"

// All four start at 0, so the first call of update_handler finds each of them due and sets its
// first real interval.
int pulse_point = 0;
int pulse_auction = 0;
int pulse_area_save = 0;
int pulse_quest = 0;

namespace {

void tick() {
    wiznet_send(nullptr, CHAN_TICKS, 800, "Update tick.");
    // A new length is drawn each time, so ticks come at uneven intervals of 60 to 180 pulses.
    pulse_point = number_range(60, 180);
    weather_update();
    purge_extracted();
}

void area_save_countdown() {
    if (--pulse_area_save <= 0) {
        wiznet_send(nullptr, CHAN_TICKS, 400, "Dump Area pulse (OLC)");
        pulse_area_save = pulse_area_save_interval;
        (void)save_system_files();  // a file that fails is logged and kept as it was
    } else if (pulse_area_save == 5) {
        // On the way down the count passes 10 and then 5, so the duplicate keys are reported
        // first, then the warning, then the save.
        wiznet_send(nullptr, CHAN_TICKS, 700, "Area dump incoming...");
    } else if (pulse_area_save == 10) {
        report_duplicate_keys(nullptr);
    }
}

// The waiting records that are in the world's list, in its order (newest
// first), which is the order the purge frees them in. Those outside it (a
// player read from his file) wait on.
template <typename T, ListLink<T> T::*Link, ListLink<T> T::*Waiting>
std::vector<T*> in_list_order(const List<T, Waiting>& waiting, const List<T, Link>& list) {
    // The pointers are copied out first because the callers take records off the waiting list as
    // they go.
    std::vector<T*> records;
    waiting.for_each_raw([&](T& record) {
        if (list.contains(record)) records.push_back(&record);
    });
    // A higher listed number means a later arrival, so the newest sorts first.
    std::sort(records.begin(), records.end(), [](const T* a, const T* b) { return a->listed > b->listed; });
    return records;
}

void purge_characters() {
    for (Char* ch : in_list_order(chars_awaiting_purge, char_list)) {
        // Taken off the waiting list before anything is freed, so that the list never holds a
        // freed record.
        chars_awaiting_purge.remove(*ch);
        for (Affect* affect = ch->affected.front(); affect;) {
            // The next affect is read before this one is freed, as its link goes with it.
            Affect* after = AffectList::next_of(*affect);
            // A character who stays loses only the affects marked as deleted; one who is deleted
            // loses them all before his own record is freed.
            if (affect->deleted || ch->deleted) {
                ch->affected.remove(*affect);
                free_affect(affect);
            }
            affect = after;
        }
        if (ch->deleted) free_char(ch);
    }
}

// Only a character's affects are ever removed while he stays, so the
// objects that wait are all extracted ones.
void purge_objects() {
    for (Obj* obj : in_list_order(objs_awaiting_purge, obj_list)) {
        objs_awaiting_purge.remove(*obj);
        if (!obj->deleted) continue;
        free_extra_descr_list(obj->extra_descr);
        for (Affect* affect = obj->affected.front(); affect;) {
            Affect* after = AffectList::next_of(*affect);
            obj->affected.remove(*affect);
            free_affect(affect);
            affect = after;
        }
        free_obj(obj);
    }
}

void announce_shutdown(const char* word) {
    const std::string line = format("%s by system.\n\r", word);
    send_to_all_char(line);
    log_string("%s", line);
}

}  // namespace

void update_handler() {
    event_update();

    // char_update runs when the count reaches 2, two calls ahead of the tick, so the two never
    // share a pulse.
    if (--pulse_point <= 0)
        tick();
    else if (pulse_point == 2)
        char_update();

    if (--pulse_auction <= 0) {
        pulse_auction = pulse_auction_interval;
        auction_update();
    }

    area_save_countdown();

    if (--pulse_quest <= 0) {
        pulse_quest = pulse_quest_interval;
        quest_update();
    }

    run_act_prog_queue();
    aggr_update();
    shutdown_update();
    attack_message_update();
}

void shutdown_update() {
    // Zero or less means that no shutdown is planned.
    if (sysinfo.reboot_time <= 0) return;
    const char* word = sysinfo.flags.has(SYS_REBOOT) ? "Reboot" : "Shutdown";
    const std::time_t left = sysinfo.reboot_time - current_time;
    const int seconds = static_cast<int>(left);

    if (left == 225)
        send_to_all_char(
            format("First Warning!\n\r%s in %d minutes or %d seconds.\n\r", word, seconds / 60, seconds));
    else if (left == 150)
        send_to_all_char(
            format("Second Warning!\n\r%s in %d minutes or %d seconds.\n\r", word, seconds / 60, seconds));
    else if (left == 10)
        send_to_all_char(format("Final Warning!\n\r%s in 10 seconds.\n\r", word));

    // The final second still counts as time left; the shutdown begins once the planned time has
    // passed.
    if (left >= 0) return;
    announce_shutdown(word);
    save_all_and_quit();
    // The note is written for a shutdown but not for a reboot. If it cannot be written, the
    // failure is reported and the shutdown goes on. The system's error text is printed before bug
    // is called, since logging could change errno.
    if (!sysinfo.flags.has(SYS_REBOOT) && !append_line("SHUTDOWN.TXT", "Shutdown by System")) {
        std::fprintf(stderr, "SHUTDOWN.TXT: %s\n", std::strerror(errno));
        bug("Could not open the Shutdown file!");
    }
    shutdown_flag = true;
}

void quest_update() {
    for (Descriptor& d : descriptor_list) {
        if (d.in_state(CON_LOGIN_STEP) || !d.character) continue;
        // The quest is the controlling player's, while the messages go to the character the
        // connection is attached to, which may be a different one.
        Char* player = d.controller();
        if (!player->pcdata || !player->pcdata->quest) continue;
        Quest& quest = *player->pcdata->quest;
        // One counter has two uses: with a type set it is the time left for the quest, and with
        // type 0 the wait before the next.
        if (quest.time <= 0) continue;
        Char& listener = *d.character;

        if (--quest.time > 0) {
            // The reward shrinks as time passes: a draw of 9 turns 200 into 180.
            quest.reward = number_fuzzy(9) * quest.reward / 10;
            if (quest.time <= 3 && quest.type != 0)
                send_to_char("Better hurry, you are almost out of time for your quest.\n\r", listener);
        } else if (quest.type == 0) {
            send_to_char("You may now quest again.\n\r", listener);
        } else {
            send_to_char("You have run out of time for your quest.\n\r", listener);
            // Failing clears the target and starts a wait of 30 updates, which the type 0 branch
            // above ends.
            quest.target = std::monostate{};
            quest.type = 0;
            quest.time = 30;
        }
    }
}

void purge_extracted() {
    if (char_extracted) purge_characters();
    if (obj_extracted) purge_objects();
    // Cleared only after both purges, so that a tick with nothing newly extracted skips the lists.
    char_extracted = obj_extracted = false;
}
