#include "world/rules/save_all.h"

#include "world/output/buffer.h"
#include "world/output/send.h"
#include "world/records/char.h"
#include "world/records/descriptor.h"
#include "world/records/world.h"
#include "world/upcalls.h"

void settle_goods() {
    auction_return_lot();
    for (Char& ch : char_list)
        if (!ch.is_npc() && !ch.deleted) withdraw_trade(ch);
}

void save_all_and_quit() {
    settle_goods();
    for (Descriptor& d : descriptor_list) {
        Char* ch = d.character;
        if (!ch || d.in_state(CON_LOGIN_STEP)) {
            close_socket(d);
            continue;
        }
        interpret(*ch, ch->position == POS_FIGHTING ? "save" : "quit");
    }
    // Quitting is refused to some and never reaches the link-dead; the
    // system files come last, after every player has called back his goods.
    // Who is still connected (quitting was refused him) hears of a file that
    // fails here; for the rest and the system files the log names it.
    for (Char& ch : char_list)
        if (!ch.is_npc() && !save_char_obj(ch) && ch.desc) {
            send_to_char("Your character could not be saved.\n\r", ch);
            (void)write_to_descriptor_nice(*ch.desc);
        }
    (void)save_system_files();
}
