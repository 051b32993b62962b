/*
 * Handles snaring and untangling, charging into a neighbouring room, throwing objects through
 * exits, and pushing or dragging things and characters. do_throw carries an object next door and
 * hands one target to throw_hit, which deals the damage and may pass on to avenge_throw, where a
 * mobile throws back or gives chase. Push and drag share push_or_drag, which finds the target and
 * door and calls the object or character version. Steps and blows can move, kill or extract those
 * involved, so pointers and rooms are tested again after them.
 */
#include "commands/movement/throwing.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "base/arith.h"
#include "base/format.h"
#include "base/log.h"
#include "base/random.h"
#include "base/text.h"
#include "combat/fight/rounds.h"
#include "combat/fight/safety.h"
#include "combat/skills/combat_skills.h"
#include "commands/movement/movement.h"
#include "commands/talk/channels.h"
#include "commands/talk/say.h"
#include "world/output/act.h"
#include "world/output/send.h"
#include "world/records/char.h"
#include "world/records/mobile.h"
#include "world/records/object.h"
#include "world/records/room.h"
#include "world/rules/affects.h"
#include "world/rules/carrying.h"
#include "world/rules/finders.h"
#include "world/rules/stats.h"
#include "world/rules/trust.h"
#include "world/rules/visibility.h"
#include "world/tables/classes.h"
#include "world/tables/directions.h"
#include "world/tables/skills.h"
#include "world/upcalls.h"

namespace {

constexpr int charge_cost = 100;
// The tests use <=, so 25 move points are too few and 26 leave 1.
constexpr int shove_cost = 25;

// The direction a letter names (n, e, s, w, u, d in any case), or -1.
int direction_letter(std::string_view word) {
    // Taking the front of an empty view is undefined, hence this test. Only the first letter
    // counts, so any word beginning with n means north.
    if (word.empty()) return -1;
    return direction_by_letter(word.front());
}

// A negative door would turn into a huge index here and in back_door, so callers reject -1 first.
const char* dir_word(int door) { return dir_name[static_cast<std::size_t>(door)]; }
int back_door(int door) { return rev_dir[static_cast<std::size_t>(door)]; }

// An exit that leads nowhere counts as no exit, so callers may follow to_room without another
// test.
Exit* exit_of(Room* room, int door) {
    if (!room) return nullptr;
    Exit* exit = room->exits[static_cast<std::size_t>(door)];
    return exit && exit->to_room ? exit : nullptr;
}

bool gone(const Char& ch) { return ch.deleted || ch.position == POS_DEAD || !ch.in_room; }

// Tells a victim taken from the current fight without a name (unnamed) from the opponent named
// outright and from anyone else in the room. It decides the kind of roll, the length of the hold
// and whether the victim strikes back.
enum class SnareCase { bystander, opponent, unnamed };

void snare_succeeds(Char& ch, Char& victim, int extra) {
    // The old snare goes first, so holds do not stack. At level 40 the new one lasts 40 / 8 + 1 =
    // 6 for an opponent and 8 for a bystander, whose extra is 3.
    strip_spell_group(victim, gsn_snare);
    const Affect af{.type = gsn_snare, .duration = ch.level / 8 + extra, .bits = {AFF_HOLD}};
    act("You have ensnared $M!", ch, nullptr, victim, TO_CHAR);
    act("$n has ensnared you!", ch, nullptr, victim, TO_VICT);
    act("$n has ensnared $N.", ch, nullptr, victim, TO_NOTVICT);
    affect_to_char(victim, af, nullptr);
}

void snare_fails(Char& ch, Char& victim, SnareCase which) {
    if (which == SnareCase::unnamed) {
        act("You failed to ensnare $M.  Uh oh!", ch, nullptr, victim, TO_CHAR);
        act("$n tried to ensnare you!  Get $m!", ch, nullptr, victim, TO_VICT);
    } else {
        act("You failed to ensnare $M.\t Uh oh!", ch, nullptr, victim, TO_CHAR);
        act("$n tried to ensnare you!\tGet $m!", ch, nullptr, victim, TO_VICT);
    }
    act("$n attempted to ensnare $N, but failed!", ch, nullptr, victim, TO_NOTVICT);
}

bool snare_roll(Char& ch, SnareCase which) {
    // For mobiles there is no chance involved: a charmed one fails and any other succeeds.
    if (ch.is_npc()) return !charmed(ch);
    if (which == SnareCase::unnamed) return number_percent() < ch.pcdata->skill[gsn_snare];
    return get_success(ch, gsn_snare, 100) != 0;
}

void land(Obj& obj, Room* room) {
    // Placed first because obj_explode is given only the object and no room. Callers return
    // straight after land, as the object may not outlast it.
    obj_to_room(obj, room);
    if (obj.item_type == ITEM_EXPLOSIVE) obj_explode(obj);
}

int thrown_damage(Char& ch, const Obj& obj) {
    if (obj.item_type == ITEM_WEAPON) {
        int d = number_range(obj.value[1], obj.value[2]);
        // Only logs the odd range; the damage stands.
        if (d > 100000) bug("Throw_hit basic_dam range > 100000 from %d to %d", obj.value[1], obj.value[2]);
        // An object with a requirement does two thirds of its roll: 30 becomes 20.
        if (obj.required > 0) d = d * 2 / 3;
        return d;
    }
    // Anything but a weapon rolls between half and one and a half times its weight, capped at
    // twice the thrower's level. A weight of 20 rolls 10 to 30, and a level 10 thrower gets at
    // most 20 of it.
    return std::min(number_range(obj.weight / 2, saturate(obj.weight * 3LL / 2)), mul_sat(ch.level, 2));
}

// The hit roll of a thrown object: the target's armour and size, whether it
// sees what comes, and the thrower's level, aim and luck.
int throw_aim(Char& ch, Char& victim, const Obj& obj) {
    long long t = get_ac(victim) - 100;
    t += (get_size(ch) - get_size(victim)) / 2;
    if (!can_see_obj(victim, obj)) t += 50;
    // A class index below 0 has no table row, so it takes a fixed factor.
    const int factor = ch.class_index < 0 ? 400 : class_info(ch.class_index).hit_factor;
    t = (t * 100 + static_cast<long long>(ch.level) * factor) / 100;
    // Armour, size and level can only pull the result down; the two rolls below lift it. With
    // armour 50, equal sizes, the object seen, level 20 and factor 400, t goes from -50 to 30 and
    // is cut to -1. A hitroll of 10 then adds up to 65 and the level up to 90, so the result lies
    // between -1 and 154.
    t = std::min<long long>(t, -1);
    t += number_range(0, saturate(get_hitroll(ch) * 6LL + 5));
    t += number_range(0, saturate(ch.level * 4LL + 10));
    // The clamp keeps the value within int before the cast.
    return static_cast<int>(std::clamp<long long>(t, -1000000000, 1000000000));
}

// What a victim that saw the throw does: throws back, or runs after the thrower.
void avenge_throw(Char& ch, Char& victim, Obj& obj, int back) {
    // The blow may have cost the object its place or its existence, so it is picked up only if it
    // still lies in the victim's room.
    const bool obj_here = !obj.deleted && obj.in_room == victim.in_room;
    // A sentinel stays at its post and can only throw the object back. The name is quoted so that
    // several words stay one argument for do_throw.
    if (victim.act.has(ACT_SENTINEL)) {
        if (!obj_here) return;
        obj_from_room(obj);
        obj_to_char(obj, victim);
        do_throw(victim, format("'%s' %s", obj.name.view(), dir_word(back)));
        return;
    }
    // Two random bits, so three times in four the victim runs without stopping for the object.
    if (number_bits(2) != 0 || !obj_here) {
        act("$n screams and runs $T.", victim, nullptr, dir_word(back), TO_ROOM);
    } else {
        obj_from_room(obj);
        obj_to_char(obj, victim);
        act("$n picks up $p and runs $T.", victim, &obj, dir_word(back), TO_ROOM);
    }
    // Run as a typed command. The victim may be stopped, moved elsewhere or killed on the way,
    // hence the tests that follow.
    interpret(victim, dir_word(back));
    if (gone(victim) || ch.deleted) return;
    // The thrower may have left meanwhile, or the victim may not have got through; then it only
    // yells.
    if (victim.in_room == ch.in_room) {
        act("$N has just arrived and $E is not happy.", ch, nullptr, &victim, TO_CHAR);
        act("$N has arrived and $E is after $n with a vengeance.", ch, nullptr, &victim, TO_NOTVICT);
        multi_hit(victim, ch, -1);
    } else {
        do_yell(victim, format("Hey %s, where did you go?", ch.name.view()));
    }
}

bool forbids_shoving(const Room& room) {
    return room.flags.has(ROOM_SAFE) || room.flags.has(ROOM_PRIVATE) || room.flags.has(ROOM_SOLITARY) ||
           room.flags.has(ROOM_NO_RECALL);
}

bool is_service_mobile(const Char& victim) {
    if (!victim.is_npc()) return false;
    return victim.act.has(ACT_TRAIN) || victim.act.has(ACT_PRACTICE) || victim.act.has(ACT_BANKER) ||
           (victim.mob_index && victim.mob_index->shop);
}

// Whether the victim gives way; every test must pass.
bool budges(Char& ch, Char& victim, bool drag) {
    if (get_trust(ch) < immortal_trust) return false;
    if (is_service_mobile(victim) || forbids_shoving(*victim.in_room)) return false;
    if (ch.in_room->flags.has(ROOM_NO_RECALL)) return false;
    // A push needs a standing victim and a drag one who is not standing; the other two
    // combinations are refused.
    if (drag == (victim.position == POS_STANDING)) return false;
    if (is_safe(ch, victim)) return false;
    // One try in four fails here whatever the levels.
    if (number_bits(2) == 0) return false;
    // A level 30 character can shift victims up to level 34.
    if (victim.level >= ch.level + 5) return false;
    return victim.is_npc() || victim.level < 250;
}

void shove_object(Char& ch, Obj& obj, int door, std::string_view verb) {
    Room* from = ch.in_room;
    Exit* exit = exit_of(from, door);
    if (!exit) {
        ch_printf(ch, "Alas, you cannot %s in that direction.\n\r", verb);
        return;
    }
    // Below immortal trust the room must allow shoving, the roll must not exceed 75 and the object
    // must be one that can be taken. Higher trust skips all three tests.
    if (get_trust(ch) < immortal_trust &&
        (forbids_shoving(*from) || number_percent() > 75 || !obj.wear_flags.has(WEAR_TAKE))) {
        send_to_char("It won't budge.\n\r", ch);
        return;
    }
    // A passproof exit stops an object even when it is open.
    if (exit->exit_info.has(EX_CLOSED) || exit->exit_info.has(EX_PASSPROOF)) {
        act("You cannot $t it through the $d.", ch, verb, exit->keyword, TO_CHAR);
        act("$n decides to $t $P around!", ch, verb, &obj, TO_ROOM);
        return;
    }
    act("You attempt to $T $p out of the room.", ch, &obj, verb, TO_CHAR);
    act("$n is attempting to $T $p out of the room.", ch, &obj, verb, TO_ROOM);
    // The limit is twice what the character can carry: with 100, a weight of 200 passes and 201
    // does not.
    if (get_obj_weight(obj) > 2 * can_carry_w(ch)) {
        act("$p is too heavy to $T.\n\r", ch, &obj, verb, TO_CHAR);
        act("$n attempts to $T $p, but it is too heavy.\n\r", ch, &obj, verb, TO_ROOM);
        return;
    }
    if (ch.move <= shove_cost) {
        ch_printf(ch, "You are too tired to %s anything around!\n\r", verb);
        return;
    }
    // Taken before the drag, because the character's own step changes ch.in_room.
    Room* to = exit->to_room;
    if (verb == "drag") {
        do_move(ch, door);
        // If the character did not get out, the object stays and no move points are charged for
        // the drag.
        if (ch.deleted || ch.in_room == from) return;
    }
    // The step's programs may have taken the object away.
    if (obj.deleted || obj.in_room != from) return;
    ch.move -= shove_cost;
    send_to_char("You succeed!\n\r", ch);
    act("$n succeeds!", ch, nullptr, nullptr, TO_ROOM);
    obj_from_room(obj);
    obj_to_room(obj, to);
}

void shove_character(Char& ch, Char& victim, int door, std::string_view verb) {
    if (&victim == &ch) {
        act("You $t yourself about the room and look very silly.", ch, verb, nullptr, TO_CHAR);
        act("$n decides to be silly and $t $mself about the room.", ch, verb, nullptr, TO_ROOM);
        return;
    }
    Room* from = victim.in_room;
    Exit* exit = exit_of(from, door);
    if (!exit) {
        ch_printf(ch, "Alas, you cannot %s them that way.\n\r", verb);
        return;
    }
    // A victim who passes doors can be shoved through a closed one, unless the exit is passproof.
    const bool slips_through = victim.affected_by.has(AFF_PASS_DOOR) && !exit->exit_info.has(EX_PASSPROOF);
    if (exit->exit_info.has(EX_CLOSED) && !slips_through) {
        act("You try to $t them through the $d.", ch, verb, exit->keyword, TO_CHAR);
        act("$n decides to $t you around!", ch, verb, &victim, TO_VICT);
        act("$n decides to $t $N around!", ch, verb, &victim, TO_NOTVICT);
        return;
    }
    act("You attempt to $t $N out of the room.", ch, verb, &victim, TO_CHAR);
    act("$n is attempting to $t you out of the room!", ch, verb, &victim, TO_VICT);
    act("$n is attempting to $t $N out of the room.", ch, verb, &victim, TO_NOTVICT);
    const bool drag = verb == "drag";
    if (!budges(ch, victim, drag)) {
        send_to_char("They won't budge.\n\r", ch);
        return;
    }
    // One mobile in four that would give way protests and attacks first. Both the speech and the
    // blows can change who is alive and where, so the shove goes on only if the victim is still in
    // the same room.
    if (victim.is_npc() && number_bits(2) == 0) {
        do_say(victim, "Hey don't push me around!");
        if (gone(victim) || ch.deleted) return;
        multi_hit(victim, ch, -1);
        if (gone(victim) || gone(ch) || victim.in_room != from) return;
    }
    if (ch.move <= shove_cost) {
        ch_printf(ch, "You are too tired to %s anybody around!\n\r", verb);
        return;
    }
    ch.move -= shove_cost;
    send_to_char("You succeed!\n\r", ch);
    act("$n succeeds!", ch, nullptr, nullptr, TO_ROOM);
    // When dragging, the character goes first and the victim follows; a push moves the victim
    // alone. The victim goes through do_move too, so their step obeys the same rules as any other.
    if (drag) {
        do_move(ch, door);
        if (ch.deleted) return;
    }
    if (!gone(victim) && victim.in_room == from) do_move(victim, door);
}

void push_or_drag(Char& ch, std::string_view argument, std::string_view verb) {
    auto [word, rest] = one_argument(argument);
    auto direction = one_argument(rest).first;
    // Objects win: a character is looked for only when nothing lying in the room matches the word.
    Obj* obj = word.empty() || !ch.in_room ? nullptr : get_obj_list(ch, word, ch.in_room->contents);
    Char* victim = obj || word.empty() ? nullptr : get_char_room(ch, word);
    if (direction.empty() || (!obj && !victim)) {
        ch_printf(ch, "%s whom or what where?\n\r", capitalize(verb));
        return;
    }
    int door = -1;
    // Any beginning of a direction will do, and the first match in table order is kept, so "no"
    // gives north.
    for (int d = 0; d < direction_count && door < 0; ++d)
        if (!str_prefix(direction, dir_word(d))) door = d;
    if (door < 0) {
        ch_printf(ch, "Alas, you cannot %s in that direction.\n\r", verb);
        return;
    }
    if (obj)
        shove_object(ch, *obj, door, verb);
    else
        shove_character(ch, *victim, door, verb);
}

}  // namespace

void do_snare(Char& ch, std::string_view argument) {
    // Charged before any test, so a wrong name costs the delay too.
    ch.wait = std::max(ch.wait, skill_table[gsn_snare].beats);
    auto [name, rest] = one_argument(argument);
    Char* victim = nullptr;
    SnareCase which = SnareCase::unnamed;
    if (name.empty()) {
        victim = ch.fighting;
        if (!victim) {
            send_to_char("Ensnare whom?\n\r", ch);
            return;
        }
    } else {
        victim = get_char_room(ch, name);
        if (!victim) {
            send_to_char("They aren't here.\n\r", ch);
            return;
        }
        if (!ch.is_npc() && !victim->is_npc()) {
            send_to_char("You can't ensnare another player.\n\r", ch);
            return;
        }
        which = victim == ch.fighting.get() ? SnareCase::opponent : SnareCase::bystander;
        // In a fight only the present opponent may be named.
        if (which == SnareCase::bystander && ch.fighting) {
            send_to_char("Take care of the person you are fighting first!\n\r", ch);
            return;
        }
    }
    if (snare_roll(ch, which))
        snare_succeeds(ch, *victim, which == SnareCase::bystander ? 3 : 1);
    else
        snare_fails(ch, *victim, which);
    // An opponent is already fighting, so only a bystander answers the attempt, whether it held or
    // not.
    if (which != SnareCase::bystander || gone(*victim) || ch.deleted) return;
    // A charmed mobile's master takes the blame, but is struck only if present in the same room.
    Char* target = ch.is_npc() && charmed(ch) && ch.master ? ch.master.get() : &ch;
    if (!gone(*target) && target->in_room == victim->in_room) multi_hit(*victim, *target, -1);
}

void do_untangle(Char& ch, std::string_view argument) {
    if (!ch.is_npc() && !has_skill(ch, gsn_untangle)) {
        send_to_char("You aren't nimble enough.\n\r", ch);
        return;
    }
    auto [name, rest] = one_argument(argument);
    // Without a name the character works on their own bonds.
    Char* target = &ch;
    if (!name.empty() && !(target = get_char_room(ch, name))) {
        send_to_char("They aren't here.\n\r", ch);
        return;
    }
    if (!target->affected_by.has(AFF_HOLD)) {
        send_to_char("They don't seem to be stuck at all.\n\r", ch);
        return;
    }
    const bool freed = ch.is_npc() ? !charmed(ch) : get_success(ch, gsn_untangle, 100) != 0;
    if (!freed) {
        send_to_char("You fail to free them from the tangle.\n\r", ch);
        return;
    }
    for (int sn : {gsn_snare, gsn_strangle, gsn_web}) strip_spell_group(*target, sn);
    // Clearing the bit after the three affects are stripped frees the target even if something
    // else had set it.
    target->affected_by.clear(AFF_HOLD);
    act(target == &ch ? "$n untangle$% $mself." : "$n untangle$% $n.", ch, nullptr, target, TO_ALL);
}

void do_charge(Char& ch, std::string_view argument) {
    if (ch.is_npc()) return;
    // From level 250 on, the skill is not required to try.
    if (ch.level < 250 && !has_skill(ch, gsn_charge)) {
        send_to_char("Maybe you should learn how first.\n\r", ch);
        return;
    }
    if (argument.empty()) {
        send_to_char("Which way to go?\n\r", ch);
        return;
    }
    if (!pay_stamina(ch, charge_cost)) return;
    const int door = direction_letter(argument);
    if (door < 0) {
        send_to_char("Please specify a direction.\n\r", ch);
        return;
    }
    act("You charge $t", ch, dir_word(door), nullptr, TO_CHAR);
    act("$n screams a battle cry and charges $t.", ch, dir_word(door), nullptr, TO_ROOM);
    Room* from = ch.in_room;
    // The step is run as a typed command, so it can fail or lead elsewhere; an unchanged room ends
    // the charge.
    interpret(ch, dir_word(door));
    if (ch.deleted || !ch.in_room || ch.in_room == from) return;
    Room* room = ch.in_room;
    // The side of arrival is the reverse of the way taken: charging north, one comes in from the
    // south.
    act("$n charges in from the $t.", ch, dir_word(back_door(door)), nullptr, TO_ROOM);
    if (!get_success(ch, gsn_charge, 100)) {
        send_to_char("You lose your nerve.\n\r", ch);
        act("$n starts to charge but loses $s nerve.", ch, nullptr, nullptr, TO_ROOM);
        return;
    }
    // Each blow may kill, move or extract anyone; the list is taken first.
    std::vector<Char*> targets;
    for (Char& mob : room->people)
        if (mob.is_npc() && !mob.deleted) targets.push_back(&mob);
    for (Char* mob : targets) {
        // The charger is tested again before each target, since an earlier fight may have killed
        // or moved them.
        if (gone(ch) || ch.in_room != room) return;
        if (mob->deleted || mob->in_room != room || is_affected(*mob, gsn_biofeedback) || is_safe(ch, *mob))
            continue;
        // The target is knocked down and delayed before the blows fall, so they land on someone
        // already off their feet.
        mob->position = POS_SMASHED;
        mob->wait = 24;
        multi_hit(ch, *mob, gsn_charge);
    }
}

void do_throw(Char& ch, std::string_view argument) {
    auto [word, rest] = one_argument(argument);
    if (word.empty()) {
        send_to_char("Throw what or who?\n\r", ch);
        return;
    }
    // Only a fighter, or one who names someone here, might mean to throw a person.
    if ((ch.fighting || get_char_room(ch, word)) && throw_person(ch, argument)) return;
    // A fighter may throw a person but not an object, so this comes after throw_person has
    // declined.
    if (ch.fighting) {
        send_to_char("No way!\n\r", ch);
        return;
    }
    if (word == "all") {
        send_to_char("You can't throw everything at once.\n\r", ch);
        return;
    }
    Obj* obj = get_obj_carry(ch, word);
    if (!obj) {
        send_to_char("You do not have that item.\n\r", ch);
        return;
    }
    if (!can_drop_obj(ch, *obj)) {
        send_to_char("You can't let go of it.\n\r", ch);
        return;
    }
    const int door = direction_letter(one_argument(rest).first);
    if (door < 0) {
        send_to_char("Which way was that?\n\r", ch);
        return;
    }
    const int strength = exp_curve_15(get_curr_str(ch));
    const long long weight = get_obj_weight(*obj);
    long long s = strength - weight;
    // With strength 60, weight 10 and a success of 100 this gives 50 * 100 / 10 = 500. Only a
    // weight above the strength makes it negative: 40 against 50 gives -20, which a weapon's extra
    // 40 lifts to 20. The divisor is at least 1 for weightless objects, and the wide type holds
    // the product.
    s = hold_wide(static_cast<__int128>(s) * get_success(ch, gsn_throw_weapon, 100) /
                  std::max<long long>(weight, 1));
    if (obj->item_type == ITEM_WEAPON) s += strength;
    s += number_percent();
    // From here the object belongs to nobody, so every branch below has to put it into a room.
    obj_from_char(*obj);
    Room* here = ch.in_room;
    if (s < 0) {
        send_to_char("You try to throw it, but it's too heavy to throw.\n\r", ch);
        act("$n tries to throw $p but $e fumbles and drops it.\n\r", ch, obj, nullptr, TO_ROOM);
        obj_to_room(*obj, here);
        return;
    }
    act("$n throw$% $p $T.", ch, obj, dir_word(door), TO_ALL);
    Exit* exit = exit_of(here, door);
    if (!exit || exit->exit_info.has(EX_CLOSED)) {
        act(exit ? "$p thuds into a door." : "$p thuds into the wall.", ch, obj, nullptr, TO_ALL);
        land(*obj, here);
        return;
    }
    Room* there = exit->to_room;
    obj_to_room(*obj, there);
    // Built while the object surely exists, since an explosion below may end it.
    const std::string arrival = format("%s flys in from the %s and lands at your feet.\n\r",
                                       capitalize(obj->short_descr.view()), dir_word(back_door(door)));
    for (Char& person : there->people) send_to_char(arrival, person);
    if (obj->item_type == ITEM_EXPLOSIVE) {
        obj_explode(*obj);
        return;
    }
    std::vector<Char*> targets;
    for (Char& person : there->people)
        if (!person.deleted && !is_safe(ch, person)) targets.push_back(&person);
    // Needed before the draw, whose upper bound would be -1 for an empty list.
    if (targets.empty()) return;
    Char* victim = targets[static_cast<std::size_t>(number_range(0, static_cast<int>(targets.size()) - 1))];
    // The reversed door is the way from the victim's room towards the thrower.
    throw_hit(ch, *victim, *obj, back_door(door));
}

void throw_hit(Char& ch, Char& victim, Obj& obj, int back) {
    if (gone(victim)) return;
    act("$n is hit by the flying object.", victim, nullptr, nullptr, TO_ROOM);
    send_to_char("You are hit by the flying object.\n\r", victim);
    const int t = throw_aim(ch, victim, obj);
    int d = thrown_damage(ch, obj);
    // Five random bits, so a horned object doubles its damage one time in 32.
    if (obj.extra_flags.has(EXTRA_HORNED) && number_bits(5) == 0) d = saturate(2LL * d);
    // Aim and damroll count for a tenth each: an aim of 150, an object roll of 20 and a damroll of
    // 30 make 15 + 20 + 3 = 38.
    long long dam = t / 10 + static_cast<long long>(d) + get_damroll(ch) / 10;
    if (obj.extra_flags.has(EXTRA_CHARGED)) {
        // Adds a tenth of the damage for each point of intelligence: at 20, the 38 above becomes
        // 38 + 76 = 114. The charge is spent unless the thrower is level 800 or more.
        dam = hold_wide(dam + static_cast<__int128>(get_curr_int(ch)) * dam / 10);
        if (ch.level < 800) obj.extra_flags.clear(EXTRA_CHARGED);
    }
    damage(ch, victim, saturate(std::max(dam, 0LL)), gsn_throw_weapon, 0);
    if (gone(victim)) return;
    // Any fight between the two that damage set off is ended here; a chase starts its own later.
    stop_fighting(victim, false);
    if (!ch.deleted) stop_fighting(ch, false);
    // A mobile thrower gets no answer beyond the yell. That also ends the exchange when a sentinel
    // throws an object back.
    if (ch.is_npc() || ch.deleted || !can_see(victim, ch)) {
        do_yell(victim, "Who threw that!");
        return;
    }
    do_yell(victim, format("I saw you throw that, %s!", ch.name.view()));
    // Players and victims in another fight do not retaliate, and the yell is followed by a fresh
    // test of both sides.
    if (!victim.is_npc() || victim.fighting || gone(victim) || ch.deleted) return;
    avenge_throw(ch, victim, obj, back);
}

// The verb is both the word shown in the texts and the value compared with "drag", so its spelling
// decides the behaviour.
void do_push(Char& ch, std::string_view argument) { push_or_drag(ch, argument, "push"); }
void do_drag(Char& ch, std::string_view argument) { push_or_drag(ch, argument, "drag"); }
