/*
 * Carries out the commands that a program gives to its mobile. A line arrives already expanded,
 * with marks that tell the builder's own characters from inserted ones; its first word is matched
 * by prefix against a table, and the row's handler gets the rest. A handler reads its words, finds
 * characters, objects or rooms near the mobile or anywhere in the world, and reports bad input
 * through prog_bug instead of returning an error. A false result therefore means only that no row
 * matched, which lets a caller hand the line to the ordinary interpreter. Handlers can run further
 * commands, so a mobile or victim may be gone when such a call returns and is checked before it is
 * used again.
 */
#include "progs/mob_commands.h"

#include <algorithm>
#include <cstdint>

#include "base/format.h"
#include "base/log.h"
#include "base/text.h"
#include "combat/fight/rounds.h"
#include "combat/magic/casting.h"
#include "progs/field_setters.h"
#include "progs/language.h"
#include "progs/runner.h"
#include "progs/supermob.h"
#include "progs/triggers.h"
#include "progs/variables.h"
#include "world/output/act.h"
#include "world/output/send.h"
#include "world/records/descriptor.h"
#include "world/records/mobile.h"
#include "world/records/object.h"
#include "world/records/room.h"
#include "world/records/sysinfo.h"
#include "world/records/world.h"
#include "world/rules/carrying.h"
#include "world/rules/equipment.h"
#include "world/rules/events.h"
#include "world/rules/experience.h"
#include "world/rules/finders.h"
#include "world/rules/instances.h"
#include "world/rules/lookups.h"
#include "world/rules/nesting.h"
#include "world/rules/placement.h"
#include "world/rules/trust.h"
#include "world/rules/visibility.h"
#include "world/tables/directions.h"
#include "world/upcalls.h"

namespace {

using Handler = void (*)(Char& mob, std::string_view argument);

// Damage that starts no fight and shows no damage line.
constexpr int silent_damage = 1404;

// An empty name finds nobody: an absent role expands to nothing.
Char* char_here(Char& mob, std::string_view name) {
    return name.empty() ? nullptr : get_char_room(mob, name);
}
Char* char_anywhere(Char& mob, std::string_view name) {
    return name.empty() ? nullptr : get_char_world(mob, name);
}
Obj* obj_here(Char& mob, std::string_view name) { return name.empty() ? nullptr : get_obj_here(mob, name); }

// A program's line reaches its verb expanded, so the verbs that speak build
// their act format from the marks: the builder's own "$n" and "$N" work and
// his object and text codes insert nothing, while a "$" that a code inserted
// (a player's words, a name) is shown as typed.
std::string act_format(const MarkedText& line) {
    // The builder's "$n waves" passes through unchanged, his "$p" vanishes together with its
    // letter, and his "$$" stays "$$". A player's inserted "$n" becomes "$$n", which act shows as
    // "$n".
    const std::string& text = line.text;
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '$') {
            out += c;
            continue;
        }
        // Both characters must be the builder's for a code to count. A "$" of his followed by an
        // inserted "n" would otherwise join into "$n", and a "$" at the end of the line has no
        // letter to take. Only the "$" is consumed here, so the next character goes through the
        // loop in its own right.
        if (line.marked(i) || i + 1 >= text.size() || line.marked(i + 1)) {
            out += "$$";
            continue;
        }
        const char code = text[++i];
        if (std::string_view("pPtTd").find(code) != std::string_view::npos) continue;
        out += '$';
        out += code;
    }
    return out;
}

void mp_asound(Char& mob, const MarkedText& argument) {
    if (argument.text.empty()) return prog_bug(mob, "Mpasound - No argument.");
    Room* home = mob.in_room;
    if (!home) return;
    const std::string text = act_format(argument);
    // An exit that leads back into the same room is skipped, since the sound is meant for the
    // neighbours. Two exits to one neighbour give it the message twice.
    for (Exit* exit : home->exits) {
        if (!exit || !exit->to_room || exit->to_room == home) continue;
        // Cleared inside the loop, so that every room's message starts with the flag off, whatever
        // the previous act_from did to it.
        sysinfo.flags.clear(SYS_MOBTRIGGER);
        act_from(*exit->to_room, text, mob, {}, {}, TO_ROOM);
    }
}

void mp_at(Char& mob, const MarkedText& argument) {
    auto [where, command] = marked_argument(argument, true);
    if (where.empty() || command.text.empty())
        return prog_bug(mob, format("Mpat - Bad argument: %s %s.", where, command.text));
    Room* room = prog_location(mob, where);
    if (!room) return prog_bug(mob, format("Mpat - No such location: %s.", where));
    Room* original = mob.in_room;
    // Leaving the room can lose what the mobile rests on, so it is remembered here and put back
    // after the return.
    Obj* on = mob.on;
    if (!original) return;
    char_from_room(mob);
    char_to_room(mob, *room);
    // The program verbs are tried first with the marks intact, then the ordinary commands with
    // plain text. The verbs may nest, as in "at 3001 echo hello".
    if (!mpcommand_interpret_marked(mob, command)) interpret(mob, command.text);
    // The command may have destroyed the mobile, and then nothing is left to bring back. Otherwise
    // it returns to the first room even when the command itself moved it, so a goto inside an at
    // has no lasting effect.
    if (!mob.deleted && original) {
        char_from_room(mob);
        char_to_room(mob, *original);
        mob.on = on;
    }
}

void damage_one(Char& mob, Char& victim, std::string_view amount_text) {
    if (&victim == &mob) return prog_bug(mob, "Mpdamage: trying to damage self.");
    // Text that is no number becomes -1 and so fails the same range test as a negative amount. 0
    // and 32000 are both accepted.
    const int amount = is_number(amount_text) ? atoi_sat(amount_text) : -1;
    if (amount < 0 || amount > 32000)
        return prog_bug(mob, format("Mpdamage: invalid (nonexistent?) argument: %s", amount_text));
    // A program's blow starts no fight, and ends the one the mobile was in.
    const bool was_fighting = mob.fighting != nullptr;
    // The blow may kill the victim, or the mobile in return, so the victim is not touched after
    // this call and the mobile only once its deleted flag has been read.
    damage(mob, victim, amount, silent_damage, -1);
    if (was_fighting && !mob.deleted) stop_fighting(mob, true);
}

void damage_named(Char& mob, std::string_view target, std::string_view amount) {
    Char* victim = char_here(mob, target);
    if (!victim) return prog_bug(mob, "Mpdamage: victim not in room.");
    damage_one(mob, *victim, amount);
}

void mp_damage(Char& mob, std::string_view argument) {
    auto [target, rest] = one_argument(argument, true);
    auto [amount, unused] = one_argument(rest, true);
    (void)unused;
    // Tested before the target, so "damage guard" is reported as a missing amount whether or not a
    // guard is present.
    if (amount.empty()) return prog_bug(mob, "Mpdamage: no damage amount given.");
    if (target != "all") return damage_named(mob, target, amount);
    if (!mob.in_room) return;
    // Each victim is held itself, never found again by a name: "ada" would
    // find adam, and a name holding a quote nobody. One who has left the
    // room or the world meanwhile is spared.
    Room& room = *mob.in_room;
    std::vector<Ref<Char>> victims;
    for (Char& ch : room.people)
        if (&ch != &mob && can_see(mob, ch)) victims.emplace_back(&ch);
    for (Ref<Char>& victim : victims) {
        // The mobile itself can die or be moved by what a blow sets off. The remaining victims are
        // then spared, because the command covers only the room where it began.
        if (mob.deleted || mob.in_room != &room) return;
        if (victim && !victim->deleted && victim->in_room == &room) damage_one(mob, *victim, amount);
    }
}

void mp_delay(Char& mob, std::string_view argument) {
    auto [who, rest] = one_argument(argument, true);
    auto [count, unused] = one_argument(rest, true);
    (void)unused;
    // With no words at all the mobile delays itself by 0 pulses: its wait is cleared, and a delay
    // program, if it has one, comes due one pulse later. "delay guard 12" sets the guard's wait to
    // 12 and its program 12 pulses ahead.
    Char* victim = who.empty() ? &mob : char_here(mob, who);
    if (!victim) return;
    const int pulses = count.empty() ? 0 : atoi_sat(count);
    if (pulses < 0 || (!count.empty() && !is_number(count)))
        return prog_bug(mob, format("Bad mp_delay argument: %s %s.", who, count));
    // A player has no delay program to wake, so the wait is all that he gets.
    if (!victim->is_npc()) {
        victim->wait = pulses;
        return;
    }
    if (is_supermob(*victim)) return prog_bug(mob, "Trying to delay supermob.");
    victim->wait = pulses;
    if (!victim->mob_index || !victim->mob_index->progtypes.has(PROG_DELAY)) return;
    // The limit is tested after the wait was set: a mobile with too many waiting programs still
    // waits, but no further event is queued for it.
    if (count_waits(victim->events) >= max_waiting_programs)
        return prog_bug(mob, "Too many waiting programs.");
    // Never in the same pulse: a delay program that delays again would fire for ever.
    if (Event* event = add_event_char(*victim, evt_mud_program, std::max(pulses, 1)))
        event->data[0] = PROG_DELAY;
}

void mp_dream(Char& mob, std::string_view argument) {
    auto [who, text] = one_argument(argument, true);
    Char* victim = char_anywhere(mob, who);
    if (!victim) return prog_bug(mob, "Mpdream: No such character");
    // Positions are ordered, and anything above sleeping is awake. Such a victim misses the dream
    // silently, which is no error of the program.
    if (victim->position > POS_SLEEPING) return;
    // This bypasses act, so a "$" in the text has no special meaning and needs no act_format.
    send_to_char(std::string(text) + "\n\r", *victim);
}

void mp_echo(Char& mob, const MarkedText& argument) {
    if (argument.text.empty()) return prog_bug(mob, "echo - called w/o argument.");
    act(act_format(argument), mob, {}, {}, TO_ROOM);
}

// An echo to the one named first in the argument, or to those around him.
void echo_about(Char& mob, const MarkedText& argument, std::string_view verb, int to) {
    // The marks of the remaining text survive the split, which act_format needs to tell the
    // builder's codes from inserted ones. `verb` serves only the error messages, `to` picks who
    // hears the line.
    auto [who, text] = marked_argument(argument, true);
    if (who.empty() || text.text.empty()) return prog_bug(mob, format("%s - No argument.", verb));
    Char* victim = char_here(mob, who);
    if (!victim) return prog_bug(mob, format("%s - victim does not exist: %s.", verb, who));
    act(act_format(text), mob, {}, victim, to);
}

void mp_echoat(Char& mob, const MarkedText& argument) { echo_about(mob, argument, "echoat", TO_VICT); }

void mp_echoaround(Char& mob, const MarkedText& argument) {
    echo_about(mob, argument, "echoaround", TO_NOTVICT);
}

void force_one(Char& mob, Char& victim, const MarkedText& command, bool quiet) {
    // A loud force is like a command the victim typed: it goes straight to the interpreter,
    // without trying the program verbs first, and its output reaches the player.
    if (!quiet) return interpret(victim, command.text);
    Descriptor* d = victim.desc;
    // Without a descriptor the victim sees none of the command's output. It must be given back on
    // every path where the victim survives, or the player would stay cut off from his character.
    victim.desc = nullptr;
    if (!mpcommand_interpret_marked(victim, command)) interpret(victim, command.text);
    if (victim.deleted) {
        // The victim quit while detached: its connection ends as for a typed quit.
        if (d) {
            // Unlinked before closing, so that close_socket does not reach the deleted character
            // through the descriptor.
            d->character = nullptr;
            close_socket(*d);
        }
        return;
    }
    victim.desc = d;
    (void)mob;
}

void mp_force(Char& mob, const MarkedText& argument, bool quiet) {
    auto [who, command] = marked_argument(argument, true);
    if (who.empty() || command.text.empty())
        return prog_bug(mob, format("Mp[q]force - Bad syntax: %s %s.", who, command.text));
    if (who == "all") {
        if (!mob.in_room) return;
        // The list is fixed before anyone acts, since a forced command may move or destroy people
        // and change room.people during the walk. One who has walked out meanwhile is still
        // forced; only the deleted are passed over.
        std::vector<Ref<Char>> victims;
        for (Char& ch : mob.in_room->people)
            if (&ch != &mob && get_trust(ch) < get_trust(mob) && can_see(mob, ch)) victims.emplace_back(&ch);
        for (Ref<Char>& victim : victims)
            if (victim && !victim->deleted) force_one(mob, *victim, command, quiet);
        return;
    }
    Char* victim = char_here(mob, who);
    if (!victim) return prog_bug(mob, "Mp[q]force - No such victim.");
    if (victim == &mob) return prog_bug(mob, "Mp[q]force - Forcing oneself.");
    // A named victim is measured against the immortal level, not against the mobile's own trust as
    // "all" does, so a mobile can force a player of higher trust than its own by name as long as
    // he is a mortal.
    if (get_trust(*victim) >= immortal_trust) return prog_bug(mob, "Mp[q]force - Victim is an immortal.");
    force_one(mob, *victim, command, quiet);
}

void mp_goto(Char& mob, std::string_view argument) {
    auto [where, rest] = one_argument(argument, true);
    (void)rest;
    if (where.empty()) return prog_bug(mob, "Mpgoto - No argument.");
    // Looked up before anything changes: a bad place leaves the mobile where it stands, with its
    // fight going on.
    Room* room = prog_location(mob, where);
    if (!room) return prog_bug(mob, format("Mpgoto - No such location: %s.", where));
    if (mob.fighting) stop_fighting(mob, true);
    if (mob.in_room) char_from_room(mob);
    char_to_room(mob, *room);
}

void mp_junk(Char& mob, std::string_view argument) {
    auto [what, rest] = one_argument(argument, true);
    (void)rest;
    if (what.empty()) return prog_bug(mob, "Mpjunk - No argument.");
    if (what == "all" || what.starts_with("all.")) {
        // "all.sword" leaves "sword" after its four leading characters are cut. "all" leaves an
        // empty name, which the loop takes as everything, and so does a bare "all.".
        const std::string_view name = what == "all" ? std::string_view() : std::string_view(what).substr(4);
        // The loop extracts the very object it stands on, so it depends on the list's iteration
        // bearing the removal of the current item.
        for (Obj& obj : mob.carrying) {
            if (!name.empty() && !is_name(name, obj.name.view())) continue;
            if (obj.worn()) unequip_char(mob, obj);
            extract_obj(obj);
        }
        return;
    }
    // Worn things are searched before carried ones, and a worn one is taken off before it is
    // destroyed. When neither search finds anything the command ends without a report.
    if (Obj* worn = get_obj_wear(mob, what)) {
        unequip_char(mob, *worn);
        return extract_obj(*worn);
    }
    if (Obj* carried = get_obj_carry(mob, what)) extract_obj(*carried);
}

void mp_kill(Char& mob, std::string_view argument) {
    auto [who, rest] = one_argument(argument, true);
    (void)rest;
    if (who.empty()) return prog_bug(mob, "MpKill - no argument.");
    Char* victim = char_here(mob, who);
    if (!victim) return prog_bug(mob, format("MpKill - Victim not in room: %s.", who));
    if (victim == &mob) return prog_bug(mob, "MpKill - Bad victim to attack, self.");
    // Charm protects only the mobile's own master; it may still be sent against anyone else.
    if (mob.affected_by.has(AFF_CHARM) && mob.master.get() == victim)
        return prog_bug(mob, format("MpKill - Charmed mob attacking master: %s.", victim->name.view()));
    if (mob.position == POS_FIGHTING) return prog_bug(mob, "MpKill - Already fighting.");
    multi_hit(mob, *victim, TYPE_UNDEFINED);
}

void mp_mload(Char& mob, std::string_view argument) {
    auto [vnum, rest] = one_argument(argument, true);
    (void)rest;
    if (!is_number(vnum)) return prog_bug(mob, format("Mpmload - Bad vnum as arg: %s.", vnum));
    Mobile* proto = get_mob_index(atoi_sat(vnum));
    if (!proto) return prog_bug(mob, format("Mpmload - Bad mob vnum: %s.", vnum));
    // Tested before the mobile is made, because a new one would have no place to go.
    if (!mob.in_room) return;
    Char& made = create_mobile(proto);
    char_to_room(made, *mob.in_room);
}

void mp_oload(Char& mob, std::string_view argument) {
    Args args(argument);
    // The declarators are initialised from left to right, each finished before the next, so the
    // words come off the line in order: vnum, level, remainder.
    const std::string vnum = args.word(), level_text = args.word(), rest = std::string(args.rest());
    if (!is_number(vnum))
        return prog_bug(mob, format("Mpoload - Bad syntax: %s %s %s.", vnum, level_text, rest));
    int level = 0;
    if (!level_text.empty()) {
        if (!is_number(level_text))
            return prog_bug(mob, format("Mpoload - Bad syntax: arg2: %s.", level_text));
        level = atoi_sat(level_text);
        // A mobile cannot load an object above its own trust. A missing level skips this block and
        // stays 0.
        if (level < 0 || level > get_trust(mob))
            return prog_bug(mob, format("Mpoload - Bad level: %s.", level_text));
    }
    Object* proto = get_obj_index(atoi_sat(vnum));
    if (!proto) return prog_bug(mob, format("Mpoload - Bad vnum arg: %s.", vnum));
    Obj& obj = create_object(proto, level);
    // Every path gives the new object an owner or an end: what can be taken goes to the mobile,
    // the rest onto the floor, and with no room to put it in it is destroyed again.
    if (obj.wear_flags.has(WEAR_TAKE))
        obj_to_char(obj, mob);
    else if (mob.in_room)
        obj_to_room(obj, mob.in_room);
    else
        extract_obj(obj);
}

void mp_peace(Char& mob, std::string_view) {
    if (!mob.in_room) return;
    for (Char& ch : mob.in_room->people)
        if (ch.fighting) stop_fighting(ch, true);
    send_to_char("Ok.\n\r", mob);
}

// The immortal purge itself, run as the mobile; a mobile caller shows no room messages.
void mp_purge(Char& mob, std::string_view argument) { purge_target(mob, argument); }

void mp_set(Char& mob, std::string_view argument) {
    // The name keeps its case, and mp_unset reads it the same way, so a variable is deleted under
    // the spelling that set it. Everything after the name is the value, blanks between words
    // included.
    auto [name, value] = one_argument(argument, false);
    if (name.empty()) return prog_bug(mob, "Mpset - No variable name.");
    set_mpvar(mob, name, value);
}

void mp_unset(Char& mob, std::string_view argument) {
    auto [name, rest] = one_argument(argument, false);
    (void)rest;
    if (name.empty()) return prog_bug(mob, "Mpunset - No variable name.");
    delete_mpvar(mob, name);
}

void transfer_one(Char& mob, Char& victim, Room& room) {
    // Only someone who stands in a room can be moved out of one. The fight ends next, before the
    // two fighters are parted.
    if (!victim.in_room) return prog_bug(mob, "Mptransfer - Victim in Limbo.");
    if (victim.fighting) stop_fighting(victim, true);
    char_from_room(victim);
    char_to_room(victim, room);
}

void mp_transfer(Char& mob, std::string_view argument) {
    Args args(argument);
    const std::string who = args.word(), where = args.word(), rest = std::string(args.rest());
    if (who.empty()) return prog_bug(mob, format("Mptransfer - Bad syntax: %s %s %s.", who, where, rest));
    // Without a place the victims come to the mobile. Only a place that was named is tested for
    // being private; the mobile's own room is not.
    Room* room = mob.in_room;
    if (!where.empty()) {
        room = prog_location(mob, where);
        if (!room) return prog_bug(mob, format("Mptransfer - No such location: %s.", where));
        if (room_is_private(*room))
            return prog_bug(mob, format("Mptransfer - Private room: vnum %d.", room->vnum));
    }
    if (!room) return;
    if (who == "all") {
        std::vector<Ref<Char>> victims;
        // Everyone past the login, a builder in an editor too.
        for (Descriptor& d : descriptor_list)
            if (!d.in_state(CON_LOGIN_STEP) && d.character && d.character != &mob && d.character->in_room &&
                can_see(mob, *d.character))
                victims.emplace_back(d.character);
        // Held as references, so one who was destroyed by an earlier transfer is passed over.
        for (Ref<Char>& victim : victims)
            if (victim && !victim->deleted) transfer_one(mob, *victim, *room);
        return;
    }
    Char* victim = char_anywhere(mob, who);
    if (!victim) return prog_bug(mob, format("Mptransfer - No such person %s.", who));
    transfer_one(mob, *victim, *room);
}

void mp_trigger(Char& mob, std::string_view argument) {
    auto [who, rest] = one_argument(argument, true);
    Char* target = char_here(mob, who);
    // The room is searched first, so of two mobiles with the same name the one at hand is
    // triggered. An empty name finds nobody in either search and ends in the report below.
    if (!target) target = char_anywhere(mob, who);
    if (!target || !target->is_npc() || target == &mob || trim_blanks(rest).empty())
        return prog_bug(mob, "Bad arguments to mptrigger mob.");
    run_sub_prog(*target, &mob, rest);
}

void mp_otransfer(Char& mob, std::string_view argument) {
    Args args(argument);
    const std::string what = args.word(), kind = args.word(), target = args.word();
    if (what.empty() || kind.empty())
        return prog_bug(mob, format("Otransfer - Bad syntax: %s %s %s.", what, kind, target));
    Obj* obj = obj_here(mob, what);
    if (!obj) return prog_bug(mob, format("Otransfer - No such object %s.", what));
    // Takes the object out of whatever holds it, which must happen before it is placed anew, or
    // two holders would list it. The branches below call it only after their target has passed its
    // tests, so a failed command leaves the object where it was.
    auto take_away = [&mob, &what](Obj& o) {
        if (o.carried_by) {
            // Taken off first, while the wearer is still known through carried_by.
            if (o.worn()) unequip_char(*o.carried_by, o);
            obj_from_char(o);
        } else if (o.in_obj) {
            obj_from_obj(o);
        } else if (o.in_room) {
            obj_from_room(o);
        } else {
            prog_bug(mob, format("Otransfer - Obj [%s] not anywhere.", what));
        }
    };
    auto to_room = [&](Room& room) {
        take_away(*obj);
        obj_to_room(*obj, &room);
        strip_events(obj->events, evt_imp_grab);
    };
    // str_prefix is false on a match, so any beginning of the word will do: "c ada" gives the
    // object to ada, "o chest" puts it into the chest.
    if (!str_prefix(kind, "character")) {
        Char* ch = char_anywhere(mob, target);
        if (!ch) return prog_bug(mob, format("Otransfer - No such character: %s.", target));
        take_away(*obj);
        obj_to_char(*obj, *ch);
    } else if (!str_prefix(kind, "object")) {
        Obj* into = obj_here(mob, target);
        if (!into) return prog_bug(mob, format("Otransfer - No such object: %s.", target));
        // Climbs from the target through its holders. To put a chest into a bag that lies in that
        // chest, the walk goes bag, then chest, and meets the object being moved: the two would
        // hold each other and hang in no place at all.
        for (Obj* up = into; up; up = up->in_obj)
            if (up == obj) return prog_bug(mob, "Otransfer - Object inside itself.");
        if (!nest_fits(*obj, *into)) return prog_bug(mob, "Otransfer - Objects nested too deep.");
        take_away(*obj);
        obj_to_obj(*obj, *into);
    } else {
        // Any kind word but these three names the place itself.
        const std::string& where = !str_prefix(kind, "room") ? target : kind;
        Room* room = prog_location(mob, where);
        if (!room) return prog_bug(mob, format("Otransfer - No such location: %s.", where));
        to_room(*room);
    }
}

void mp_burrow(Char& mob, std::string_view) {
    if (mob.is_npc()) mob.act.set(ACT_BURIED);
}

void mp_grant(Char& mob, std::string_view argument) {
    auto [who, rest] = one_argument(argument, true);
    auto [amount, unused] = one_argument(rest, true);
    (void)unused;
    if (!is_number(amount)) return prog_bug(mob, "grant: called with no arguments");
    Char* victim = who.empty() ? nullptr : get_char_world(mob, who);
    if (!victim) return prog_bug(mob, "grant: can't find player to grant.");
    // The messages show whole points and gain_exp gets hundredths: 50 is passed on as 5000.
    // 30000000 would make 3000000000, beyond the range of int, and is held at 2147483647.
    const int points = atoi_sat(amount);
    ch_printf(*victim, "%s has granted you %d experience!\n\r", mob.name.view(), points);
    wiznet_send(&mob, CHAN_LEVELS, get_trust(mob),
                format("%s has just granted %s %d experience (mp_grant).", mob.name.view(),
                       victim->name.view(), points));
    // Experience is kept in hundredths: a large grant must not wrap round.
    gain_exp(*victim,
             static_cast<int>(std::clamp<std::int64_t>(std::int64_t{points} * 100, INT32_MIN, INT32_MAX)));
}

enum class Lid { open, close, lock, unlock };

void change_lid(Char& mob, std::string_view argument, Lid how) {
    // Indexed by the value of Lid, so the two lists must keep the same order.
    static constexpr const char* verbs[] = {"open", "close", "lock", "unlock"};
    const char* verb = verbs[static_cast<int>(how)];
    auto [word, rest] = one_argument(argument, true);
    (void)rest;
    if (word.empty()) return prog_bug(mob, format("Trying to %s nothingness.", verb));
    // A door wins over an object of the same name. door_named finds nothing for a mobile in no
    // room, so mob.in_room may be used freely inside this block.
    if (Exit* exit = door_named(mob, word)) {
        if (how == Lid::lock && !exit->exit_info.has(EX_CLOSED))
            return prog_bug(mob, "Trying to lock an open door.");
        if (how == Lid::unlock && !exit->exit_info.has(EX_CLOSED)) return;
        // The other side changes with it when it leads back here.
        Exit* back = nullptr;
        // An Exit does not tell its direction, so the slot that holds it is looked up and the
        // opposite slot of the next room is taken: for a door to the north, the south exit beyond.
        // With no destination the loop does not run and there is no other side.
        for (std::size_t door = 0; door < direction_count && exit->to_room; ++door)
            if (mob.in_room->exits[door] == exit)
                back = exit->to_room->exits[static_cast<std::size_t>(rev_dir[door])];
        // The opposite exit may lead to a third room; it is then a different door and must keep
        // its state.
        if (back && back->to_room != mob.in_room) back = nullptr;
        for (Exit* side : {exit, back}) {
            if (!side) continue;
            switch (how) {
                case Lid::open: side->exit_info.clear(EX_CLOSED); break;
                case Lid::close: side->exit_info.set(EX_CLOSED); break;
                case Lid::lock: side->exit_info.set(EX_LOCKED); break;
                case Lid::unlock: side->exit_info.clear(EX_LOCKED); break;
            }
        }
        return;
    }
    // May be null, and `container` is then false. Each case below tests for the missing object
    // first, so that the report says what is really wrong, and only then looks at its lid.
    Obj* obj = get_obj_here(mob, word);
    const bool container = obj && obj->item_type == ITEM_CONTAINER;
    switch (how) {
        case Lid::open:
            if (!obj) return prog_bug(mob, format("Couldn't open a '%s'.", word));
            if (!container) return prog_bug(mob, format("Trying to open a non-container '%s'.", word));
            if (!lid(*obj).has(CONT_CLOSEABLE))
                return prog_bug(mob, format("Trying to open a non-closable '%s'.", word));
            return set_lid(*obj, CONT_CLOSED, false);
        case Lid::close:
            if (!obj) return prog_bug(mob, format("Couldn't close a '%s'.", word));
            if (!container || !lid(*obj).has(CONT_CLOSEABLE))
                return prog_bug(mob, format("Trying to close a non-closable '%s'.", word));
            return set_lid(*obj, CONT_CLOSED, true);
        case Lid::lock:
            if (!obj) return prog_bug(mob, format("Trying to lock non-existant '%s'", word));
            if (!container) return prog_bug(mob, format("Trying to lock a non-container '%s'.", word));
            if (!lid(*obj).has(CONT_CLOSED))
                return prog_bug(mob, format("Trying to lock an open container '%s'.", word));
            // A negative value[2] marks a container that cannot be locked.
            if (obj->value[2] < 0)
                return prog_bug(mob, format("Trying to lock an unlockable container '%s'.", word));
            return set_lid(*obj, CONT_LOCKED, true);
        case Lid::unlock:
            if (!obj) return prog_bug(mob, format("Trying to unlock non-existant '%s'.", word));
            if (!container) return prog_bug(mob, format("Trying to unlock a non-container '%s'.", word));
            // An open or already unlocked container is left alone without a report, as an open
            // door is above.
            if (lid(*obj).has(CONT_CLOSED) && lid(*obj).has(CONT_LOCKED)) set_lid(*obj, CONT_LOCKED, false);
            return;
    }
}

void mp_open(Char& mob, std::string_view argument) { change_lid(mob, argument, Lid::open); }
void mp_close(Char& mob, std::string_view argument) { change_lid(mob, argument, Lid::close); }
void mp_lock(Char& mob, std::string_view argument) { change_lid(mob, argument, Lid::lock); }
void mp_unlock(Char& mob, std::string_view argument) { change_lid(mob, argument, Lid::unlock); }

// A digit, or a word whose first letter names a direction; -1 for a bad letter.
int passage_door(std::string_view word) {
    if (word.empty()) return -1;
    // A number is not checked against the number of directions, so callers must do that before
    // they use it as an index.
    if (std::isdigit(static_cast<unsigned char>(word[0]))) return atoi_sat(word);
    return direction_by_letter(word[0]);
}

void mp_open_passage(Char& mob, std::string_view argument) {
    Args args(argument);
    const std::string from = args.word(), to = args.word(), dir = args.word();
    if (from.empty() || to.empty() || dir.empty())
        return prog_bug(mob, format("Mpopenpassage - Bad syntax '%s' '%s' %s", from, to, dir));
    if (!is_number(from) || !is_number(to))
        return prog_bug(mob, format("MpOpenPassage - Bad syntax: %s %s ...", from, to));
    Room* source = get_room_index(atoi_sat(from));
    Room* target = get_room_index(atoi_sat(to));
    if (!source || !target)
        return prog_bug(mob, format("MpOpenPassage - Bad room vnums: %d - %d", atoi_sat(from), atoi_sat(to)));
    const int door = passage_door(dir);
    // A bad letter gives -1 and is reported as a bad direction. A word that starts with a digit
    // goes on to the range test, whose message can name the number.
    if (door < 0 && !std::isdigit(static_cast<unsigned char>(dir[0])))
        return prog_bug(mob, "mpopenpassage: Bad direction.");
    if (door < 0 || door >= direction_count)
        return prog_bug(mob, format("mpopenpassage: invalid exit number %d.", door));
    if (Exit* old = source->exits[static_cast<std::size_t>(door)]) {
        // Opening a passage twice is harmless and silent: the first one stays, even if the second
        // call names another target. A permanent exit is never replaced.
        if (old->exit_info.has(EX_TEMPORARY) || old->flags.has(EX_TEMPORARY)) return;
        return prog_bug(mob, "MpOpenPassage - Exit exists");
    }
    // The passage runs one way, since only the source room gets an exit; the way back needs a
    // second command. The new exit stays in the room's slot until mp_close_passage frees it.
    Exit* exit = new_exit();
    exit->from_room = source;
    exit->to_vnum = target->vnum;
    exit->key = -1;
    // The mark goes into both flag fields, while the tests for a temporary exit accept either.
    // Without it the passage could not be closed again.
    exit->exit_info.set(EX_TEMPORARY);
    exit->flags.set(EX_TEMPORARY);
    set_exit_destination(*exit, target);
    source->exits[static_cast<std::size_t>(door)] = exit;
}

void mp_close_passage(Char& mob, std::string_view argument) {
    Args args(argument);
    const std::string where = args.word(), dir = args.word();
    if (where.empty() || dir.empty())
        return prog_bug(mob, format("mp_close_passage: illegal arguments: %s %s", where, dir));
    Room* room = is_number(where) ? get_room_index(atoi_sat(where)) : nullptr;
    if (!room) return prog_bug(mob, format("mp_close_passage: couldn't find room '%s'!", where));
    const int door = passage_door(dir);
    if (door < 0 && !std::isdigit(static_cast<unsigned char>(dir[0])))
        return prog_bug(mob, "mpclosepassage: Bad direction.");
    // A number past the last direction yields no exit here instead of an index outside the array,
    // and ends in the same report as a permanent or absent exit.
    Exit* exit = door >= 0 && door < direction_count ? room->exits[static_cast<std::size_t>(door)] : nullptr;
    if (!exit || !(exit->exit_info.has(EX_TEMPORARY) || exit->flags.has(EX_TEMPORARY)))
        return prog_bug(mob, format("mpclosepassage: exit %d from %d isn't temporary.", door, room->vnum));
    // The slot is emptied before the exit is freed, so the room never points to a freed exit.
    room->exits[static_cast<std::size_t>(door)] = nullptr;
    free_exit(exit);
}

void mp_qforce(Char& mob, const MarkedText& argument) { mp_force(mob, argument, true); }
void mp_force_loud(Char& mob, const MarkedText& argument) { mp_force(mob, argument, false); }

// The verbs that speak, or pass a command on, take the line with its marks.
using MarkedHandler = void (*)(Char& mob, const MarkedText& argument);

// Each row sets exactly one of the two handlers; the interpreter calls `marked` when it is there
// and `handler` otherwise.
struct MobCommand {
    std::string_view word;
    Handler handler = nullptr;
    MarkedHandler marked = nullptr;
    bool names_target = true;  // its first word is a character, object or place
};

// The order decides what a short word means, as the first match wins: "e" is echo, "un" is unlock
// and only "uns" reaches unset. A word that begins a longer one must stand before it: were echoat
// above echo, a fully typed "echo" would run echoat.
constexpr MobCommand mob_command_table[] = {
    {"asound", nullptr, mp_asound, false},
    {"at", nullptr, mp_at},
    {"burrow", mp_burrow, nullptr, false},
    {"cast", do_mpcast},
    {"close", mp_close},
    {"damage", mp_damage},
    {"delay", mp_delay},
    {"delete", mp_unset, nullptr, false},
    {"dream", mp_dream},
    {"echo", nullptr, mp_echo, false},
    {"echoat", nullptr, mp_echoat},
    {"echoaround", nullptr, mp_echoaround},
    {"force", nullptr, mp_force_loud},
    {"goto", mp_goto},
    {"grant", mp_grant},
    {"junk", mp_junk},
    {"kill", mp_kill},
    {"lock", mp_lock},
    {"mload", mp_mload},
    {"mset", do_mpmset},
    {"oload", mp_oload},
    {"open", mp_open},
    {"oset", do_mposet},
    {"otransfer", mp_otransfer},
    {"passageclose", mp_close_passage},
    {"passageopen", mp_open_passage},
    {"peace", mp_peace, nullptr, false},
    {"purge", mp_purge},
    {"qforce", nullptr, mp_qforce},
    {"set", mp_set, nullptr, false},
    {"transfer", mp_transfer},
    {"trigger", mp_trigger},
    {"unlock", mp_unlock},
    {"unset", mp_unset, nullptr, false},
};

// The first row whose word begins with the typed word; none for "cmd".
const MobCommand* find_mob_command(std::string_view word) {
    // An empty word would otherwise be a prefix of the first row. The comparison respects case, so
    // the word must arrive in lower case, as marked_argument delivers it.
    if (word.empty() || word == "cmd") return nullptr;
    for (const MobCommand& row : mob_command_table)
        if (row.word.front() == word.front() && row.word.starts_with(word)) return &row;
    return nullptr;
}

}  // namespace

bool mob_command_takes_target(std::string_view word) {
    const MobCommand* row = find_mob_command(word);
    // An unknown word gives false, just like a known verb that takes no target.
    return row && row->names_target;
}

bool mpcommand_interpret_marked(Char& mob, const MarkedText& line) {
    auto [word, rest] = marked_argument(line, true);
    const MobCommand* row = find_mob_command(word);
    if (!row) return false;
    // Written before the handler runs, so if the program dies inside it, last_command still names
    // the mobile, the room and the command. A nested command replaces the record with its own.
    last_command =
        format("MP[%5d] %s in [%5d] %s: %s %s", mob.is_npc() && mob.mob_index ? mob.mob_index->vnum : 0,
               mob.is_npc() ? mob.short_descr : mob.name, mob.in_room ? mob.in_room->vnum : 0,
               mob.in_room ? mob.in_room->name.view() : "(not in a room)", word, rest.text);
    if (row->marked)
        row->marked(mob, rest);
    else
        row->handler(mob, rest.text);
    // The mobile may be deleted by now, so nothing of it is read after the handler. The result is
    // true even when the handler reported bad input.
    last_command += " (Finished)";
    return true;
}

// The plain text turns into a MarkedText without any marks, so every "$" in it counts as the
// builder's own.
bool mpcommand_interpret(Char& mob, std::string_view line) { return mpcommand_interpret_marked(mob, line); }

void do_mpcomm(Char& ch, std::string_view argument) {
    // A charmed character runs nothing on a program's behalf: its master would.
    if (ch.affected_by.has(AFF_CHARM)) return;
    if (ch.desc) return send_to_char("You commune with the mobiles, how boring.\n\r", ch);
    if (!mpcommand_interpret(ch, argument)) prog_bug(ch, "bad mpcommand");
}

Room* prog_location(Char& mob, std::string_view name) {
    if (name.empty()) return nullptr;
    // A number is only ever a room's vnum; it is not tried as a name, and the result is null when
    // no such room exists.
    if (is_number(name)) return get_room_index(atoi_sat(name));
    // Characters come before objects. One who is found but stands in no room gives null, and the
    // objects are not searched then.
    if (Char* ch = char_anywhere(mob, name)) return ch->in_room;
    if (Obj* obj = get_obj_world(mob, name)) return obj_room(*obj);
    return nullptr;
}

Exit* door_named(Char& mob, std::string_view word) {
    if (!mob.in_room) return nullptr;
    for (int door = 0; door < direction_count; ++door) {
        Exit* exit = mob.in_room->exits[static_cast<std::size_t>(door)];
        if (!exit || !exit->exit_info.has(EX_DOOR)) continue;
        // Either the beginning of a direction or a keyword will do: "n" finds a door to the north,
        // "gate" one with that keyword. The first direction that matches wins, and an exit without
        // a door is never returned.
        if (!str_prefix(word, dir_name[static_cast<std::size_t>(door)]) ||
            is_name(word, exit->keyword.view()))
            return exit;
    }
    return nullptr;
}
