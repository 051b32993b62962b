/*
 * Changes a character's position among standing, sitting, resting, sleeping and meditating, and
 * puts them on or takes them off furniture. Sitting and resting share settle_on_furniture, which
 * refuses or records the chosen piece in ch.on, and then switch on the current position; standing
 * and sleeping run their own checks. tell_room reads ch.on to choose between the plain text and
 * the furniture text, so ch.on must be settled before that call. Waking somebody else ends in
 * do_stand on the victim.
 */
#include "commands/movement/positions.h"

#include <algorithm>
#include <string>
#include <tuple>

#include "base/text.h"
#include "commands/objects/sacrifice.h"
#include "progs/triggers.h"
#include "world/output/act.h"
#include "world/output/send.h"
#include "world/records/char.h"
#include "world/records/object.h"
#include "world/records/room.h"
#include "world/rules/carrying.h"
#include "world/rules/finders.h"
#include "world/rules/stats.h"
#include "world/tables/skills.h"

namespace {

// The flags are bit numbers, not masks: a value[0] of 5 (binary 101) has bits 0 and 2 set. The
// item type is not tested here, so a caller must already know that the object is furniture.
bool has_bit(const Obj& furniture, FurnitureFlag bit) { return (furniture.value[0] >> bit) & 1; }

bool has_any(const Obj& obj, std::initializer_list<FurnitureFlag> bits) {
    // The type test comes first, so that value[0] is read as furniture flags on furniture alone.
    if (obj.item_type != ITEM_FURNITURE) return false;
    return std::any_of(bits.begin(), bits.end(), [&obj](FurnitureFlag bit) { return has_bit(obj, bit); });
}

bool can_stand_on(const Obj& obj) { return has_any(obj, {FURN_STAND_ON, FURN_STAND_IN, FURN_STAND_AT}); }
bool can_rest_on(const Obj& obj) { return has_any(obj, {FURN_REST_ON, FURN_REST_IN, FURN_REST_AT}); }
bool can_sleep_on(const Obj& obj) { return has_any(obj, {FURN_SLEEP_ON, FURN_SLEEP_IN, FURN_SLEEP_AT}); }

// Someone already on the piece is not refused, so they can change position on a full one. With
// value[1] at 2 and two users, a third character is turned away while either of the two may go
// from sitting to resting.
bool is_full(const Char& ch, const Obj& furniture) {
    return ch.on.get() != &furniture && count_users(furniture) >= furniture.value[1];
}

// Which of three texts fits the furniture's preposition: on, at, in.
enum Place { PLACE_ON, PLACE_AT, PLACE_IN };

// When several bits are set, on wins over at, and at over in. PLACE_IN is also the fallback, so
// the answer holds only after can_stand_on has found one of the three bits.
Place stand_place(const Obj& obj) {
    return has_bit(obj, FURN_STAND_ON) ? PLACE_ON : has_bit(obj, FURN_STAND_AT) ? PLACE_AT : PLACE_IN;
}
Place rest_place(const Obj& obj) {
    return has_bit(obj, FURN_REST_ON) ? PLACE_ON : has_bit(obj, FURN_REST_AT) ? PLACE_AT : PLACE_IN;
}
// The order differs from the two functions above: in wins over on, and at is the fallback. Call it
// only after can_sleep_on has passed.
Place sleep_place(const Obj& obj) {
    return has_bit(obj, FURN_SLEEP_IN) ? PLACE_IN : has_bit(obj, FURN_SLEEP_ON) ? PLACE_ON : PLACE_AT;
}

// The texts are filled by position in braces, so each list must keep the order on, at, in.
struct PlaceTexts {
    const char* on;
    const char* at;
    const char* in;
    [[nodiscard]] const char* pick(Place place) const {
        return place == PLACE_ON ? on : place == PLACE_AT ? at : in;
    }
};

// The furniture a position command names: "on", "in" or "at" may come
// first; a missing name finds nothing.
Obj* named_furniture(Char& ch, std::string_view argument) {
    auto [word, rest] = one_argument(argument);
    // For "on bed" the first word is dropped and "bed" is looked up; "on" alone leaves the word
    // empty and gives null. The search covers the room's contents, not what the character carries.
    if (word == "on" || word == "in" || word == "at") std::tie(word, rest) = one_argument(rest);
    if (word.empty() || !ch.in_room) return nullptr;
    return get_obj_list(ch, word, ch.in_room->contents);
}

// A room's program may refuse a rest or a sleep; false when it did, or
// when the program took the character away.
bool room_allows(Char& ch, ProgType type) {
    // The room is remembered from before the program runs, so that the last test can tell whether
    // the character was moved. Without it the caller would go on to change the position and send
    // its text in another room. A room without a program of this type allows everything.
    Room* room = ch.in_room;
    if (!room || !room->progtypes.has(type)) return true;
    const int result = room_percent_trigger(*room, &ch, nullptr, nullptr, type);
    return result != 0 && !ch.deleted && ch.in_room == room;
}

// The furniture checks that sitting and resting share; false when refused.
bool settle_on_furniture(Char& ch, std::string_view argument) {
    if (ch.affected_by.has(AFF_DEAD)) {
        send_to_char("You can't rest until you die.\n\r", ch);
        return false;
    }
    if (ch.position == POS_FIGHTING) {
        send_to_char("Not while you're fighting!\n\r", ch);
        return false;
    }
    // Without an argument the piece already in use is checked again; if there is none, the
    // character settles on the ground and the furniture tests are skipped.
    Obj* furniture = ch.on.get();
    if (!argument.empty()) {
        furniture = named_furniture(ch, argument);
        if (!furniture) {
            send_to_char("You don't see that here.\n\r", ch);
            return false;
        }
    }
    if (furniture) {
        if (!can_rest_on(*furniture)) {
            send_to_char("You can't rest on that.\n\r", ch);
            return false;
        }
        if (is_full(ch, *furniture)) {
            act("There's no more room on $p.", ch, furniture, nullptr, TO_CHAR);
            return false;
        }
        // Both callers read ch.on right after this to find the preposition, so it has to be set
        // here.
        ch.on = furniture;
    }
    // Juggling stops only once the checks have passed; a refusal above leaves it going.
    stop_juggling(ch);
    return true;
}

// A line to the whole room: the plain one without furniture, else the one
// of the furniture's preposition.
void tell_room(Char& ch, const char* plain, const PlaceTexts& placed, Place place, ActArg arg2 = {}) {
    // The piece comes from ch.on and not from a parameter, so callers set or clear ch.on first.
    // arg2 supplies the $T of a text that has one, as in do_sit.
    Obj* furniture = ch.on.get();
    if (furniture)
        act(placed.pick(place), ch, furniture, arg2, TO_ALL);
    else
        act(plain, ch, nullptr, arg2, TO_ALL);
}

}  // namespace

// With an argument the character gets up onto the named piece; without one they leave whatever
// they were on. `position` is a working copy that steers the switch, and ch.position is written
// only in the branches that succeed.
void do_stand(Char& ch, std::string_view argument) {
    Position position = ch.position;
    Obj* furniture = nullptr;
    if (!argument.empty()) {
        if (position == POS_FIGHTING) {
            send_to_char("Maybe you should finish fighting first?\n\r", ch);
            return;
        }
        furniture = named_furniture(ch, argument);
        if (!furniture) {
            send_to_char("You don't see that here.\n\r", ch);
            return;
        }
        if (!can_stand_on(*furniture)) {
            send_to_char("You can't seem to find a place to stand.\n\r", ch);
            return;
        }
        if (is_full(ch, *furniture)) {
            act("There's no room to stand on $p.", ch, furniture, nullptr, TO_CHAR);
            return;
        }
        ch.on = furniture;
        // A standing character who names a piece would otherwise be told that they already stand.
        // Treating every position but sleeping as resting leads to the branch that steps onto the
        // piece, while a sleeper still meets the AFF_SLEEP test. Fighting was turned away above.
        if (position != POS_SLEEPING) position = POS_RESTING;
    }
    // Without furniture the value is not used for a text, because ch.on is cleared before
    // tell_room and the plain line is chosen.
    const Place place = furniture ? stand_place(*furniture) : PLACE_ON;
    switch (position) {
        case POS_SLEEPING:
            if (ch.affected_by.has(AFF_SLEEP)) {
                send_to_char("You can't wake up!\n\r", ch);
                return;
            }
            ch.position = POS_STANDING;
            // This has to precede tell_room, which would otherwise name the piece the character
            // has just left.
            if (!furniture) ch.on = nullptr;
            tell_room(ch, "&g$n wake$% and stand$% up.",
                      {"$n wake$% and stand$% on $p.", "$n wake$% and stand$% at $p.",
                       "&g$n wake$% and stand$% in $p."},
                      place);
            return;
        case POS_RESTING:
        case POS_SITTING:
            ch.position = POS_STANDING;
            if (!furniture) ch.on = nullptr;
            tell_room(ch, "&g$n stand$% up.&n",
                      {"$n stand$% on $p.", "$n stand$% at $p.", "&g$n stand$% in $p."}, place);
            return;
        case POS_SMASHED:
        // Reached only without an argument, since naming furniture turned these positions into
        // resting above. ch.on stays as it was.
        case POS_GETTING_UP:
            ch.position = POS_STANDING;
            act("&y$n manage$% to stand.", ch, nullptr, nullptr, TO_ALL);
            return;
        case POS_FIGHTING: send_to_char("You are already fighting!\n\r", ch); return;
        case POS_STANDING: send_to_char("You are already standing.\n\r", ch); return;
        default: return;
    }
}

void do_sit(Char& ch, std::string_view argument) {
    if (!settle_on_furniture(ch, argument)) return;
    // Sitting has no flags of its own; the rest flags decide both whether the piece will do and
    // which preposition is used.
    const Place place = ch.on ? rest_place(*ch.on) : PLACE_ON;
    switch (ch.position) {
        case POS_SLEEPING:
        case POS_RESTING: {
            if (ch.affected_by.has(AFF_SLEEP)) {
                send_to_char("You can't wake up!\n\r", ch);
                return;
            }
            // The room's program is asked before the position is written, so a refusal leaves the
            // character as they were.
            if (!room_allows(ch, PROG_REST)) return;
            // Picked before the position is overwritten, or it would always be "sit". It fills the
            // $T of the texts below.
            const char* verb = ch.position == POS_SLEEPING ? "wake" : "sit";
            ch.position = POS_SITTING;
            tell_room(
                ch, "&g$n $T$% up and sit$%.&n",
                {"$n $T$% up and sit$% on $p.", "$n $T$% up and sit$% at $p.", "$n $T$% up and sit$% in $p."},
                place, verb);
            return;
        }
        case POS_SITTING: send_to_char("You are already sitting.\n\r", ch); return;
        case POS_STANDING:
            if (!room_allows(ch, PROG_REST)) return;
            ch.position = POS_SITTING;
            tell_room(ch, "&g$n sit$% down.", {"$n sit$% on $p.", "$n sit$% at $p.", "$n sit$% in $p."},
                      place);
            return;
        // Positions not listed are passed over without a message; a fighter was already answered
        // in settle_on_furniture.
        default: return;
    }
}

// Follows the same path as do_sit: furniture first, then the preposition, then a switch on the
// current position. Each real change asks the room's PROG_REST program before writing the
// position, while a repeated rest is answered without running it.
void do_rest(Char& ch, std::string_view argument) {
    if (!settle_on_furniture(ch, argument)) return;
    const Place place = ch.on ? rest_place(*ch.on) : PLACE_ON;
    switch (ch.position) {
        case POS_SLEEPING:
            if (ch.affected_by.has(AFF_SLEEP)) {
                send_to_char("You can't wake up!\n\r", ch);
                return;
            }
            if (!room_allows(ch, PROG_REST)) return;
            ch.position = POS_RESTING;
            tell_room(ch, "&g$n wake$% up and rest$%.&n",
                      {"$n wake$% up and rest$% on $p.", "$n wake$% up and rest$% at $p.",
                       "$n wake$% up and rest$% in $p."},
                      place);
            return;
        case POS_RESTING: send_to_char("You are already resting.\n\r", ch); return;
        case POS_SITTING:
            if (!room_allows(ch, PROG_REST)) return;
            ch.position = POS_RESTING;
            tell_room(ch, "&g$n rest$%.",
                      {"$n recline$% back on $p.", "$n recline$% back at $p.", "$n reclines back in $p."},
                      place);
            return;
        case POS_STANDING:
            if (!room_allows(ch, PROG_REST)) return;
            ch.position = POS_RESTING;
            tell_room(
                ch, "&g$n sit$% down and rest$%.&n",
                {"$n sit$% on $p and rest$%.", "$n sit$% at $p and rest$%.", "$n sit$% in $p and rest$%."},
                place);
            return;
        default: return;
    }
}

// Checks run in the order position, furniture, room program, and ch.on is set only when all have
// passed, so a refusal leaves the character on the old piece.
void do_sleep(Char& ch, std::string_view argument) {
    if (ch.affected_by.has(AFF_DEAD)) {
        send_to_char("You can't rest until you die.\n\r", ch);
        return;
    }
    stop_juggling(ch);
    switch (ch.position) {
        case POS_SLEEPING: send_to_char("You are already sleeping.\n\r", ch); return;
        case POS_FIGHTING: send_to_char("&rNot while you're fighting!&n\n\r", ch); return;
        case POS_SMASHED:
        case POS_GETTING_UP:
            // Someone knocked down may go to sleep where they lie, but not while they still have
            // an opponent.
            if (ch.fighting) {
                send_to_char("That could be a bad idea right now.\n\r", ch);
                return;
            }
            break;
        case POS_RESTING:
        case POS_SITTING:
        case POS_STANDING: break;
        default: return;
    }
    if (argument.empty() && !ch.on) {
        // The text goes out before the position changes, so the character still counts as awake
        // while act runs. The furniture branch below keeps the same order.
        act("&g$n fall$% fast sleep$%.&n", ch, nullptr, nullptr, TO_ALL);
        ch.position = POS_SLEEPING;
        return;
    }
    // A bare command sleeps on the piece already in use. An unknown name and an unsuitable piece
    // get the same refusal.
    Obj* furniture = argument.empty() ? ch.on.get() : named_furniture(ch, argument);
    if (!furniture || !can_sleep_on(*furniture)) {
        send_to_char("You can't sleep on that!\n\r", ch);
        return;
    }
    if (is_full(ch, *furniture)) {
        act("There's no more room on $p.", ch, furniture, nullptr, TO_CHAR);
        return;
    }
    if (!room_allows(ch, PROG_SLEEP)) return;
    ch.on = furniture;
    static constexpr PlaceTexts to_sleeper{"You go to sleep on $p.", "You go to sleep at $p.",
                                           "You go to sleep in $p."};
    static constexpr PlaceTexts to_room{"$n goes to sleep on $p.", "$n goes to sleep at $p.",
                                        "$n goes to sleep in $p."};
    const Place place = sleep_place(*furniture);
    act(to_sleeper.pick(place), ch, furniture, nullptr, TO_CHAR);
    act(to_room.pick(place), ch, furniture, nullptr, TO_ROOM);
    ch.position = POS_SLEEPING;
}

void do_wake(Char& ch, std::string_view argument) {
    auto [name, rest] = one_argument(argument);
    // Without a name the command means getting up oneself.
    if (name.empty()) {
        do_stand(ch, argument);
        return;
    }
    // This and the test on the victim below rely on the order of the Position values: everything
    // up to POS_SLEEPING counts as not awake.
    if (ch.position <= POS_SLEEPING) {
        send_to_char("You are asleep yourself!\n\r", ch);
        return;
    }
    Char* victim = get_char_room(ch, name);
    if (!victim) {
        send_to_char("They aren't here.\n\r", ch);
        return;
    }
    if (victim->position > POS_SLEEPING) {
        act("$N is already awake.", ch, nullptr, victim, TO_CHAR);
        return;
    }
    // Tested here as well as in do_stand, so that the waker learns of the failure and neither is
    // told of a waking that does not happen.
    if (victim->affected_by.has(AFF_SLEEP)) {
        act("&rYou can't wake $M!&n", ch, nullptr, victim, TO_CHAR);
        return;
    }
    act("&gYou wake $M.&n", ch, nullptr, victim, TO_CHAR);
    act("&g$n wakes you.&n", ch, nullptr, victim, TO_VICT);
    // The empty argument makes the victim leave their furniture and stand, with do_stand sending
    // the text to the room.
    do_stand(*victim, {});
}

void do_focus(Char& ch, std::string_view) {
    if (ch.is_npc() || !has_skill(ch, gsn_meditation)) {
        send_to_char("You lack the ability to meditate.\n\r", ch);
        return;
    }
    // Meditation is entered only from resting or sitting, and the furniture in use is kept.
    if (ch.position != POS_RESTING && ch.position != POS_SITTING) {
        send_to_char("You must be resting first.\n\r", ch);
        return;
    }
    act("$n hums softly in an attempt to find inner peace.", ch, nullptr, nullptr, TO_ROOM);
    send_to_char("You try to concentrate on nothing...\n\r", ch);
    if (get_success(ch, gsn_meditation, 100)) ch.position = POS_MEDITATING;
    // The delay is charged whether or not the attempt succeeded. The larger value wins: with beats
    // of 12, a wait of 4 becomes 12 and a wait of 30 stays 30.
    ch.wait = std::max(ch.wait, skill_table[gsn_meditation].beats);
}
