// The combined attack lines: one line a pulse for each fighter, summing its
// blows, to the fighters and onlookers who asked for them.
#include <algorithm>
#include <string>

#include "base/text.h"
#include "combat/fight/damage.h"
#include "server/updates.h"
#include "world/output/send.h"
#include "world/records/descriptor.h"
#include "world/records/world.h"
#include "world/rules/trust.h"
#include "world/rules/visibility.h"
#include "world/upcalls.h"

namespace {

// Where a viewer stands in the fight; it chooses both the wording and the player flag that asks
// for the line.
enum class Seat { attacker, victim, onlooker };

// One attacker's blows summed since its last report, read once so that every viewer's line rests
// on the same figures. `mark` closes the sentence.
struct Tally {
    int count;
    int damage;
    std::string verb;
    char mark;
};

// A name as the viewer sees it.
std::string shown_name(const Char& ch, const Char& viewer) {
    // An unseen character is hidden by name but not by rank: its trust decides between the two
    // words.
    if (!can_see(viewer, ch)) return get_trust(ch) < immortal_trust ? "someone" : "an immortal";
    return ch.short_descr.empty() ? ch.name.str() : ch.short_descr.str();
}

// The clamp keeps the index inside the table: a sex of 7 would read "her", a negative one "it".
const char* pronoun(const Char& ch) {
    static constexpr const char* objective[] = {"it", "him", "her"};
    return objective[std::clamp(static_cast<int>(ch.sex), 0, 2)];
}

// Builds the whole line for one viewer. Damage of 0 or less gets a wording without count, verb or
// mark. A fighter who is its own victim is handled before the seats are told apart, since it fills
// two of them at once.
std::string line_for(Seat seat, const Tally& tally, const Char& attacker, const Char& victim, Char& viewer) {
    const bool self = &attacker == &victim;
    const std::string number = format_damage_number(viewer, tally.damage);
    const std::string who = shown_name(attacker, viewer);
    const std::string whom = shown_name(victim, viewer);
    if (tally.damage <= 0) {
        if (self) {
            return seat == Seat::onlooker
                       ? format("%s&n's attacks haven't hurt %s!%s\n\r", who, pronoun(attacker), number)
                       : format("Your attacks haven't hurt you!%s\n\r", number);
        }
        switch (seat) {
            case Seat::attacker: return format("Your attacks haven't hurt %s&n!%s\n\r", whom, number);
            case Seat::victim: return format("%s&n's attacks haven't hurt you!%s\n\r", who, number);
            case Seat::onlooker: return format("%s&n's attacks haven't hurt %s&n!%s\n\r", who, whom, number);
        }
    }
    const char* plural = tally.count >= 2 ? "s" : "";
    const std::string& verb = tally.verb;
    if (self) {
        return seat == Seat::onlooker
                   ? format("%s&n's %d attack%s %s %s%c%s\n\r", who, tally.count, plural, verb,
                            pronoun(attacker), tally.mark, number)
                   : format("Your %d attack%s %s you%c%s\n\r", tally.count, plural, verb, tally.mark, number);
    }
    switch (seat) {
        case Seat::attacker:
            return format("Your %d attack%s %s %s&n%c%s\n\r", tally.count, plural, verb, whom, tally.mark,
                          number);
        case Seat::victim:
            return format("%s&n's %d attack%s %s you%c%s\n\r", who, tally.count, plural, verb, tally.mark,
                          number);
        // The onlooker's line is the return below the switch, which also gives the function a
        // return on every path.
        case Seat::onlooker: break;
    }
    return format("%s&n's %d attack%s %s %s&n%c%s\n\r", who, tally.count, plural, verb, whom, tally.mark,
                  number);
}

// The caller must have checked that the attacker is fighting: the pointer is followed at once.
void report_attacks(Room& room, Char& attacker) {
    Char& victim = *attacker.fighting;
    // Verb and mark follow from the sum, not from single blows: two blows of 60 are described as
    // 120 and end in '!', while a sum of exactly 100 ends in '.'.
    const Tally tally{attacker.attack_count, attacker.attack_damage, damage_verb(attacker.attack_damage),
                      attacker.attack_damage > 100 ? '!' : '.'};
    for (Char& viewer : room.people) {
        if (!viewer.desc || viewer.position <= POS_SLEEPING) continue;
        // The flags are read from the connection's controller, but the line goes to the body that
        // stands in the room.
        const Char* player = viewer.desc->controller();
        // The attacker is tested first, so someone fighting itself takes that seat.
        const Seat seat = &viewer == &attacker ? Seat::attacker
                          : &viewer == &victim ? Seat::victim
                                               : Seat::onlooker;
        const PcActFlag wanted = seat == Seat::onlooker ? PLR_BATTLEOTHER : PLR_BATTLESELF;
        if (!player || !player->act.has(wanted)) continue;
        send_to_char(upper_first_after_colour(line_for(seat, tally, attacker, victim, viewer)), viewer);
    }
    // -1 means nothing to report. A count of 0 would still give a "haven't hurt" line, as the
    // flush takes everything from 0 up. The reset comes even when no viewer asked for the line.
    attacker.attack_count = -1;
    attacker.attack_damage = 0;
}

// `attack_exp` counts hundredths. Below 2500 two decimals are shown, padded with a zero: 1234
// reads 12.34 and 1205 reads 12.05. From 2500 on they are cut off, so 2575 reads 25.
void report_experience(Room& room) {
    for (Char& ch : room.people) {
        if (!ch.desc || ch.desc->in_state(CON_LOGIN_STEP) || ch.attack_exp <= 0) continue;
        const Char* player = ch.desc->controller();
        if (!player || !player->act.has(PLR_VT100)) continue;
        if (ch.attack_exp < 2500)
            send_to_char(format("&gYou gained %d.%2.2d experience that round.&n\n\r", ch.attack_exp / 100,
                                ch.attack_exp % 100),
                         ch);
        else
            send_to_char(format("&gYou gained %d experience that round.&n\n\r", ch.attack_exp / 100), ch);
    }
    // Cleared for everyone, shown or not, so that unreported experience is not added to a later
    // round and the room counts as quiet again.
    for (Char& ch : room.people) ch.attack_exp = 0;
}

// Negative experience counts too: it is never shown, but the flush still has to set it back to 0.
bool has_attack_lines(const Char& ch) { return (ch.fighting && ch.attack_count >= 0) || ch.attack_exp != 0; }

// Whether flushing the room would say or change anything.
bool has_attack_messages(const Room& room) {
    for (const Char& ch : room.people)
        if (has_attack_lines(ch)) return true;
    return false;
}

// Drops those that have nothing left to show; whether anyone is left.
bool any_attack_lines() {
    // The current entry is removed during the walk, so the list type must allow that.
    for (Char& ch : chars_with_attack_lines)
        if (!has_attack_lines(ch)) chars_with_attack_lines.remove(ch);
    return !chars_with_attack_lines.empty();
}

}  // namespace

// Attack lines come before experience, so players read the blows first and then what they gained.
// Each report resets its own counters, which makes a second call in the same pulse silent.
void flush_attack_messages(Room& room) {
    for (Char& attacker : room.people)
        if (attacker.fighting && attacker.attack_count >= 0) report_attacks(room, attacker);
    report_experience(room);
}

// Only rooms that hold the character of a playing connection are flushed; tallies in other rooms
// stay as they are.
void attack_message_update() {
    // Outside a fight nobody has a line to show, and no room need be looked at.
    if (!any_attack_lines()) return;
    // A room flushed once has nothing left to say, so a second player in it
    // finds it quiet; most rooms are quiet from the start.
    for (Descriptor& d : descriptor_list)
        if (!d.in_state(CON_NOT_PLAYING) && d.character && d.character->in_room &&
            has_attack_messages(*d.character->in_room))
            flush_attack_messages(*d.character->in_room);
}
