/*
 * Commands here change characters, objects and rooms directly, outside the ordinary course of
 * play. A command asks for authority before it parses its words and finds its targets; do_battle
 * alone lets an unauthorized player go on, as a fighter. do_repeat sends another command line
 * through interpret at many places, with Visit carrying the caller out and home, while the shared
 * variable repeating stops one repeat inside another. do_pload and do_punload work as a pair
 * through was_in_room, which holds the room a pulled player goes back to. The arena bounds
 * battle_low and battle_high are set by one form of battle and read by the joining form.
 */
#include "building/admin/intervention.h"

#include <string>
#include <vector>

#include "base/format.h"
#include "base/text.h"
#include "combat/fight/damage.h"
#include "combat/fight/death.h"
#include "combat/magic/casting.h"
#include "world/output/act.h"
#include "world/output/send.h"
#include "world/records/char.h"
#include "world/records/descriptor.h"
#include "world/records/mobile.h"
#include "world/records/object.h"
#include "world/records/room.h"
#include "world/records/sysinfo.h"
#include "world/records/world.h"
#include "world/rules/affects.h"
#include "world/rules/carrying.h"
#include "world/rules/equipment.h"
#include "world/rules/events.h"
#include "world/rules/finders.h"
#include "world/rules/instances.h"
#include "world/rules/placement.h"
#include "world/rules/stats.h"
#include "world/rules/trust.h"
#include "world/rules/visibility.h"
#include "world/storage/player_files.h"
#include "world/tables/races.h"
#include "world/tables/skills.h"
#include "world/upcalls.h"

namespace {

// Authority belongs to the player, not to the body he is acting through, so an immortal switched
// into a mobile is judged by his own grants.
bool allowed(Char& ch, std::string_view command) { return authorized(get_original_char(ch), command); }

// Announcements name the player behind a borrowed body. A mobile that nobody plays has no such
// player and falls back to its own name.
std::string_view own_name(Char& ch) {
    const Char* own = get_original_char(ch);
    return own ? own->name.view() : ch.name.view();
}

// A character is taken out of its present room before it enters the next, so that it never stands
// in two lists of people. One that is in no room goes straight in.
void move_to(Char& ch, Room& room) {
    if (ch.in_room) char_from_room(ch);
    char_to_room(ch, room);
}

// The room to come back to after acting elsewhere: the one left, unless a
// command deleted it meanwhile, then the immortals' room.
Room* room_to_return_to(Room* left) {
    if (left && get_room_index(left->vnum) == left) return left;
    return get_room_index(vnum::immortal_room);
}

// Acting elsewhere and coming back, onto the furniture left if it is still there.
class Visit {
  public:
    // Home and furniture are noted once, before the first move. Each later run_at therefore
    // returns to the same place, however many rooms one Visit goes through.
    explicit Visit(Char& ch) : ch_(ch), home_(ch.in_room) { furniture_ = ch.on.get(); }
    void run_at(Room& room, std::string_view command) {
        move_to(ch_, room);
        interpret(ch_, command);
        // The command may have ended the character itself, and then nobody is left to bring home.
        if (ch_.deleted) return;
        Room* back = room_to_return_to(home_);
        if (!back) return;
        move_to(ch_, *back);
        // The seat is given back only in the very room that was left, and only if the object still
        // exists and still lies there. In the immortals' room, the fallback, the character is left
        // without it.
        if (back == home_ && furniture_ && !furniture_->deleted && furniture_->in_room == back)
            ch_.on = furniture_.get();
    }

  private:
    Char& ch_;
    Room* home_;
    Ref<Obj> furniture_;
};

// The command-table check of force: no row the caller could not reach himself.
bool beyond_own_trust(Char& ch, std::string_view command) {
    // The word is matched as an abbreviation, and one matching row above the caller's trust is
    // enough to refuse it, even if a lower row matches too. With rows of level 10 and 400 that
    // both begin with the typed word, a caller of trust 300 is refused. An empty word matches
    // nothing and passes.
    const std::string word = Args{command}.word();
    if (word.empty()) return false;
    for (const CommandWord& row : command_words())
        if (row.name[0] == word[0] && !str_prefix(word, row.name) && row.level > get_trust(ch)) return true;
    return false;
}

// Brings hit points, mana and movement to their maximum and stops bleeding. Lost body parts come
// back only when asked for, as the full set of the victim's race.
void restore_one(Char& victim, bool parts) {
    victim.hp = victim.maxhp;
    victim.mana = victim.maxmana;
    victim.move = victim.maxmove;
    victim.affected_by.clear(AFF_BLEEDING);
    const RaceInfo& race = race_info(victim.race);
    if (parts) victim.parts = race.body_parts;
    if (!victim.is_npc() && victim.pcdata) {
        // Hunger and thirst are kept in tenths of the unit the race table uses: a max_full of 48
        // is stored as 480, which mstat shows as 48 again.
        victim.pcdata->full = race.max_full * 10;
        victim.pcdata->thirst = race.max_thirst * 10;
    }
    // The position is worked out last, so that it follows from the restored hit points and not
    // from the old ones.
    update_pos(victim);
}

// A message given by the caller takes the place of his name in the notice. Without one, act fills
// in $n, and closing_colour decides whether the text ends with the colour reset.
void tell_restored(Char& ch, Char& victim, const std::string* message, bool closing_colour) {
    if (message) return ch_printf(victim, "&g%s has restored you.&n\n\r", *message);
    act(closing_colour ? "&g$n has restored you.&n" : "&g$n has restored you.", ch, {}, &victim, TO_VICT);
}

// The kinds of target that repeat acts for.
enum class RepeatKind { none, all, gods, mortals, mobs, everywhere };

// A repeat inside a repeat runs its command for every pair of targets, and
// each further one multiplies again: a line of them would hold the game for
// hours. The inner one is refused, and the outer one then stops, so that the
// refusal is told once rather than at every target.
enum class Repeating { no, yes, nested };
// Stays at no while nothing is being repeated. do_repeat sets yes around its loop, an inner
// do_repeat turns that into nested, the loops give up when they see nested, and the outer
// do_repeat puts no back.
Repeating repeating = Repeating::no;
constexpr std::string_view crash_refusal = "Are you trying to crash the MUD or something?\n\r";

// The words have to match in full, without abbreviation. Anything else gives none, which do_repeat
// answers with the help text.
RepeatKind repeat_kind(std::string_view word) {
    if (word == "all") return RepeatKind::all;
    if (word == "gods") return RepeatKind::gods;
    if (word == "mortals") return RepeatKind::mortals;
    if (word == "mobs") return RepeatKind::mobs;
    if (word == "everywhere") return RepeatKind::everywhere;
    return RepeatKind::none;
}

// Mobiles match mobs and nothing else, and players never match mobs. The kind everywhere matches
// no character at all, because repeat_in_rooms takes rooms for it without looking at who is
// inside.
bool of_kind(const Char& victim, RepeatKind kind) {
    if (victim.deleted) return false;
    if (victim.is_npc()) return kind == RepeatKind::mobs;
    switch (kind) {
        case RepeatKind::all: return true;
        case RepeatKind::gods: return get_trust(victim) >= immortal_trust;
        case RepeatKind::mortals: return get_trust(victim) < immortal_trust;
        default: return false;
    }
}

// The rooms are collected before any command runs, so a command that makes or deletes rooms does
// not disturb the walk itself. The callback captures nothing and reaches the vector through a
// static pointer, which is cleared before the vector is handed back.
std::vector<Room*> rooms_in_hash_order() {
    static std::vector<Room*>* collecting = nullptr;
    std::vector<Room*> rooms;
    collecting = &rooms;
    for_each_room_index([](Room& room) { collecting->push_back(&room); });
    collecting = nullptr;
    return rooms;
}

// Every # in the line is replaced, not just the first: "give sword #" with the target "Anna"
// becomes "give sword Anna".
std::string with_targets(std::string_view command, std::string_view target) {
    std::string text;
    for (const char c : command) {
        if (c == '#')
            text += target;
        else
            text += c;
    }
    return text;
}

// Runs the command once for each matching character, in that character's room and with its name
// put in for #. do_repeat refuses # together with mobs or everywhere, so the targets met here are
// players.
void repeat_for_characters(Char& ch, RepeatKind kind, std::string_view command) {
    Visit visit(ch);
    for (Char& victim : char_list) {
        // Tested again before each target, because the command just run may have deleted the
        // caller or tried to start another repeat.
        if (ch.deleted || repeating == Repeating::nested) return;
        // The caller is passed over, and so are characters in no room or in a private one.
        if (&victim == &ch || !victim.in_room || room_is_private(*victim.in_room) || !of_kind(victim, kind))
            continue;
        // A line too long to have been typed is not run.
        const std::string text = with_targets(command, char_target_name(victim));
        // The limit is tested after the names are put in, since a line that was short enough as
        // typed can grow past it with each # replaced.
        if (text.size() > line_limit) continue;
        visit.run_at(*victim.in_room, text);
    }
}

// Runs the command once for each room that qualifies, not once for each character: three mortals
// standing together bring one run.
void repeat_in_rooms(Char& ch, RepeatKind kind, std::string_view command) {
    Visit visit(ch);
    for (Room* room : rooms_in_hash_order()) {
        if (ch.deleted || repeating == Repeating::nested) return;
        if (get_room_index(room->vnum) != room) continue;  // deleted meanwhile
        // For everywhere a room is taken from the start, empty or not. For the other kinds
        // somebody of that kind, other than the caller, has to be there.
        bool taken = kind == RepeatKind::everywhere;
        for (const Char& there : room->people)
            if (!taken && &there != &ch && of_kind(there, kind)) taken = true;
        // Privacy is asked just before the visit, because earlier commands may have changed who is
        // in the room.
        if (taken && !room_is_private(*room)) visit.run_at(*room, command);
    }
}

void join_battle(Char& own) {
    Room* arena = get_room_index(vnum::battle_arena);
    // Both bounds at zero mean that no battle is open. Otherwise they are inclusive: with 10 and
    // 20, levels 10 and 20 may join and level 21 may not.
    const bool open = battle_low != 0 || battle_high != 0;
    if (!open || !arena || own.level < battle_low || own.level > battle_high)
        return send_to_char("Sorry you cannot currently join a battle.\n\r", own);
    // The fight is ended before the move, so that no one goes on fighting an opponent in another
    // room.
    if (own.fighting) stop_fighting(own, true);
    move_to(own, *arena);
    do_look(own, "|illi|");
}

// Everybody in the room is counted, mobiles included.
int people_in(const Room& room) {
    int count = 0;
    for (const Char& there : room.people) {
        (void)there;
        ++count;
    }
    return count;
}

// Scatters everyone in the arena over random rooms and marks the players among them as fighters.
// It needs at least two people there.
void start_battle(Char& ch) {
    Room* arena = get_room_index(vnum::battle_arena);
    Room* temple = get_room_index(vnum::temple);
    if (!arena || people_in(*arena) < 2) {
        send_to_char("There aren't enough people for a battle.\n\r", ch);
        // With too few people, whoever stands first in the arena is sent to the temple instead of
        // waiting on. If there is no arena room, waiting stays null and nobody is moved.
        if (Char* waiting = arena ? arena->people.front() : nullptr; waiting && temple)
            move_to(*waiting, *temple);
        return;
    }
    send_to_all_char("&gBATTLE started!&n\n\r");
    // Each move takes the fighter out of the arena, so the next one is then at the front. Taking
    // the front each time avoids walking a list that is being emptied.
    while (Char* fighter = arena->people.front()) {
        char_to_random_room(*fighter);
        // With no room to draw, a fighter starts from the temple.
        if (fighter->in_room == arena && temple && temple != arena) move_to(*fighter, *temple);
        if (!fighter->is_npc()) fighter->act.set(PLR_BATTLE);
        // A fighter who could not be moved out would be at the front again for ever, so the loop
        // ends here.
        if (fighter->in_room == arena) break;
    }
}

void set_battle_bounds(Char& ch, std::string_view low_word, std::string_view high_word) {
    if (sysinfo.flags.has(SYS_HOLYWAR))
        return send_to_char("A Holy War rages at the moment, leave it for a bit.\n\r", ch);
    if (!is_number(low_word) || !is_number(high_word))
        return send_to_char("Maybe you should specify level limits for the battle.\n\r", ch);
    const int low = atoi_sat(low_word);
    const int high = atoi_sat(high_word);
    // Both bounds have to lie from 1 to 299. A pair such as 5 and 400 is refused and leaves the
    // bounds in force as they were.
    const auto fits = [](int level) { return level >= 1 && level <= 299; };
    if (fits(low) && fits(high)) {
        battle_low = low;
        battle_high = high;
        send_to_all_char(
            format("&Y%s has opened a battle for levels %d to %d!&n\n\r", own_name(ch), low, high));
        return;
    }
    // Refused bounds open nothing; both zero still close the battle.
    if (low == 0 && high == 0) battle_low = battle_high = 0;
    send_to_char("Please make these positive integers!", ch);
}

// A name held by a player in the game or by any connection, even one still logging in.
bool name_in_use(std::string_view name) {
    for (const Char& other : char_list)
        if (!other.deleted && !other.is_npc() && !str_cmp(other.name, name)) return true;
    // Both characters of a connection are looked at, because a switched immortal is held as
    // original while character is the body he plays.
    for (const Descriptor& d : descriptor_list)
        for (const Char* held : {d.character, d.original})
            if (held && !held->is_npc() && !str_cmp(held->name, name)) return true;
    return false;
}

// A player read from his file on a connection of its own, or none when the
// file is missing or could not be read.
Char* read_absent_player(std::string_view name) {
    // The loader needs a connection to write to, so it gets one that lives no longer than this
    // function.
    Descriptor scratch;
    const bool found = load_char_obj(scratch, name);
    Char* loaded = scratch.character;
    if (!loaded) return nullptr;
    // The character outlives scratch, so its pointer to that connection has to be cut before the
    // function returns.
    loaded->desc = nullptr;
    // An unreadable file still gives a character, and its notice on the connection.
    if (!found || !scratch.output.empty()) {
        // The caller learns of a failure through null alone and could not free the half-read
        // character, so it is released here.
        release_read_char(loaded);
        return nullptr;
    }
    return loaded;
}

}  // namespace

// For a mobile, counts those ahead of it in the room that answer to the same word. With one other
// guard ahead of it, before is 1 and the result is "2.guard".
std::string char_target_name(const Char& ch) {
    if (!ch.is_npc()) return ch.name.str();
    const std::string word = Args{ch.name}.word();
    if (word.empty()) return {};
    int before = 0;
    if (ch.in_room)
        for (const Char& other : ch.in_room->people) {
            // The count stops at the mobile itself, so the number depends on the order of the
            // room's list and holds only as long as that order does.
            if (&other == &ch) break;
            if (char_match_name(other, word)) ++before;
        }
    return format("%d.%s", before + 1, word);
}

// Works in two ways: a plain name removes one mobile or object, while an empty argument, "all",
// "mob", "obj" or "all.name" sweeps the room. Players are never removed by either.
void purge_target(Char& ch, std::string_view argument) {
    if (!ch.in_room) return;
    Room& room = *ch.in_room;
    const bool quiet = ch.is_npc();
    const std::string word = Args{argument}.word();
    const bool sweep =
        word.empty() || word == "all" || word == "mob" || word == "obj" || word.starts_with("all.");
    if (!sweep) {
        // Characters are tried before objects, so a name that fits both reaches the character, and
        // a player found this way ends the command.
        if (Char* victim = get_char_room(ch, word)) {
            if (!victim->is_npc()) return send_to_char("Not on PC's.\n\r", ch);
            if (!quiet) act("$n purges $N.", ch, {}, victim, TO_NOTVICT);
            send_to_char("Ok.\n\r", ch);
            return extract_char(*victim, true);
        }
        Obj* obj = get_obj_list(ch, word, room.contents);
        if (!obj) return send_to_char("That isn't here.\n\r", ch);
        if (!quiet) act("$n purges $p!", ch, obj, {}, TO_ROOM);
        send_to_char("Ok.\n\r", ch);
        return extract_obj(*obj);
    }

    // "all.guard" leaves "guard" as a filter. For the other sweeping words the filter stays empty,
    // which lets everything of the chosen sort through.
    const std::string name = word.starts_with("all.") ? word.substr(4) : std::string();
    // The word "obj" skips the mobiles and "mob" skips the objects below; the remaining forms go
    // through both lists.
    if (word != "obj")
        for (Char& victim : room.people)
            if (victim.is_npc() && &victim != &ch && (name.empty() || char_match_name(victim, name)))
                extract_char(victim, true);
    if (word != "mob")
        for (Obj& obj : room.contents) {
            if (!name.empty() && !obj_match_name(obj, name)) continue;
            // A sweep leaves players' corpses where they are, with a warning for each. Named
            // singly, a corpse takes the other path above and is removed.
            if (obj.item_type == ITEM_PC_CORPSE) {
                send_to_char("Make sure of purging pc corpses, purge them individually.\n\r", ch);
                continue;
            }
            extract_obj(obj);
        }
    send_to_char("Ok.\n\r", ch);
    if (!quiet) act("$n purges the room!", ch, {}, {}, TO_ROOM);
}

void do_purge(Char& ch, std::string_view argument) {
    if (!allowed(ch, "purge")) return;
    purge_target(ch, argument);
}

void do_mload(Char& ch, std::string_view argument) {
    if (!allowed(ch, "mload")) return;
    const std::string word = Args{argument}.word();
    if (!is_number(word)) return send_to_char("Syntax: mload <vnum>.\n\r", ch);
    Mobile* proto = get_mob_index(atoi_sat(word));
    if (!proto) return send_to_char("No mob has that vnum.\n\r", ch);
    if (!ch.in_room) return;
    Char& mob = create_mobile(proto);
    // The mobile is put in the room before the announcements, so that act finds it there when it
    // names $N to the onlookers.
    char_to_room(mob, *ch.in_room);
    wiznet_send(&ch, CHAN_CREATE, get_trust(ch),
                format("%s has created mobile %s&g (%d).", ch.name, mob.short_descr, proto->vnum));
    send_to_char("Ok.\n\r", ch);
    act("$n has created $N!", ch, {}, &mob, TO_ROOM);
}

void do_oload(Char& ch, std::string_view argument) {
    if (!allowed(ch, "oload")) return;
    constexpr std::string_view syntax = "Syntax: oload <vnum> <level>.\n\r";
    Args args{argument};
    const std::string vnum = args.word();
    const std::string level_word = args.word();
    if (!is_number(vnum)) return send_to_char(syntax, ch);
    // Without a second word the object is made at level 0. A given level has to lie between 0 and
    // the caller's trust.
    int level = 0;
    if (!level_word.empty()) {
        if (!is_number(level_word)) return send_to_char(syntax, ch);
        level = atoi_sat(level_word);
        if (level < 0 || level > get_trust(ch)) return send_to_char("Limited to your trust level.\n\r", ch);
    }
    Object* proto = get_obj_index(atoi_sat(vnum));
    if (!proto) return send_to_char("No object has that vnum.\n\r", ch);
    Obj& obj = create_object(proto, level);
    // What can be picked up goes to the caller's inventory. Anything else is set down in the room,
    // loses its evt_imp_grab event and is announced to those present.
    if (obj.wear_flags.has(WEAR_TAKE)) {
        obj_to_char(obj, ch);
    } else {
        obj_to_room(obj, ch.in_room);
        strip_events(obj.events, evt_imp_grab);
        act("$n has created $p!", ch, &obj, {}, TO_ROOM);
    }
    wiznet_send(&ch, CHAN_CREATE, get_trust(ch),
                format("%s has created object %s&g (%d).", ch.name, obj.short_descr, proto->vnum));
    send_to_char("Ok.\n\r", ch);
}

void do_pload(Char& ch, std::string_view argument) {
    if (!allowed(ch, "pload")) return;
    Args args{argument};
    std::string name = args.word();
    if (name.empty()) return send_to_char("Load who?\n\r", ch);
    name = capitalize(name);
    constexpr std::string_view unknown = "Load Who? Are you sure? I can't seem to find them.\n\r";
    // Only a name that a player could have leads to a file.
    if (player_file_path(name).empty()) return send_to_char(unknown, ch);
    // Asked before the file is read, as a second copy of a player already in the game would
    // otherwise appear beside the first.
    if (name_in_use(name)) return send_to_char("That person is already connected!\n\r", ch);
    // A caller in no room has nowhere to put the player, so this is settled before a character is
    // read that would have to be released again.
    if (!ch.in_room) return;
    Char* loaded = read_absent_player(name);
    if (!loaded) return send_to_char(unknown, ch);

    Room* saved = enter_game(*loaded);
    // The room the player would have entered is kept for do_punload. A room already remembered on
    // the character is not overwritten.
    if (saved && !loaded->was_in_room) loaded->was_in_room = saved;
    char_to_room(*loaded, *ch.in_room);
    ch_printf(ch, "You have pulled %s from the pattern!\n\r", loaded->name);
    act("$n has pulled $N from the pattern!", ch, {}, loaded, TO_ROOM);
    if (args.word() == "nosave") loaded->act.set(PLR_NOSAVE);
}

void do_punload(Char& ch, std::string_view argument) {
    // Shares the pload grant: whoever may pull a player in may also let him go.
    if (!allowed(ch, "pload")) return;
    Char* victim = get_char_world(ch, trim_blanks(argument));
    if (!victim || victim->is_npc()) return send_to_char("They aren't here.\n\r", ch);
    // Only a player without a connection may be released, so nobody who is really playing is made
    // to quit by this command.
    if (victim->desc || !can_quit(*victim))
        return send_to_char("I don't think that would be a good idea...\n\r", ch);
    // The player goes back to his remembered room before he quits, so that he does not leave the
    // game from the caller's room. The field is emptied first, as it has done its work.
    if (Room* remembered = victim->was_in_room) {
        victim->was_in_room = nullptr;
        move_to(*victim, *remembered);
    }
    act("You have released $N back to the Pattern.", ch, {}, victim, TO_CHAR);
    act("$n has released $N back to the Pattern.", ch, {}, victim, TO_ROOM);
    // Quitting comes last, because both messages above still need the victim to exist.
    do_quit(*victim, "");
}

void do_restore(Char& ch, std::string_view argument) {
    if (!allowed(ch, "restore")) return;
    Args args{argument};
    const std::string who = args.word();
    if (who.empty()) {
        send_to_char("Syntax: restore <char|all> [mobs|parts]\n\r", ch);
        return send_to_char("also: restore <...> [...] message <message>\n\r", ch);
    }
    bool mobs = false, parts = false, has_message = false;
    std::string message;
    // Options may come in any order and unknown words are passed over. "message" takes the rest of
    // the line, so in "restore all message be well parts" the word parts belongs to the text.
    while (!args.empty()) {
        const std::string option = args.word();
        if (option == "mobs") mobs = true;
        if (option == "parts") parts = true;
        if (option == "message" || option == "mesg") {
            has_message = true;
            message = trim_blanks(args.rest());
            if (message.empty()) return send_to_char("You need to put a message here.\n\r", ch);
            break;
        }
    }
    const std::string* shown = has_message ? &message : nullptr;

    if (who != "all") {
        Char* victim = get_char_world(ch, who);
        if (!victim) return send_to_char("They aren't here.\n\r", ch);
        restore_one(*victim, parts);
        tell_restored(ch, *victim, shown, false);
        return send_to_char("Ok.\n\r", ch);
    }
    // Players are always restored, the caller among them; mobiles only with the mobs option.
    for (Char& victim : char_list) {
        if (victim.is_npc() && !mobs) continue;
        restore_one(victim, parts);
        tell_restored(ch, victim, shown, true);
    }
    send_to_char("&bAww...how sweet &Y:)&b . . . Done.&n\n\r", ch);
}

void do_peace(Char& ch, std::string_view) {
    if (!allowed(ch, "peace") || !ch.in_room) return;
    for (Char& there : ch.in_room->people) {
        if (there.fighting) stop_fighting(there, true);
        // Ending the fights would not last if an aggressive mobile could begin again, so the flag
        // is cleared on each mobile present. Its prototype is left alone.
        if (there.is_npc()) there.act.clear(ACT_AGGRESSIVE);
    }
    send_to_char("Ok.\n\r", ch);
}

void do_force(Char& ch, std::string_view argument) {
    if (!allowed(ch, "force")) return;
    const auto [who, rest] = one_argument(argument);
    const std::string command = trim_blanks(rest);
    if (who.empty() || command.empty()) return send_to_char("Force whom to do what?\n\r", ch);
    // The victim runs the command, but the caller's trust decides whether it may be asked for, so
    // force gives no way to a command above his own level.
    if (beyond_own_trust(ch, command)) return send_to_char("You can't even do that yourself!\n\r", ch);

    if (who == "all") {
        for (Char& victim : char_list) {
            // The caller is left out without a test of his own, since his trust is never below
            // itself.
            if (victim.is_npc() || get_trust(victim) >= get_trust(ch)) continue;
            act("$n forces you to '$t'.", ch, command, &victim, TO_VICT);
            interpret(victim, command);
        }
        return send_to_char("Ok.\n\r", ch);
    }
    Char* victim = get_char_world(ch, who);
    if (!victim) return send_to_char("They aren't here.\n\r", ch);
    if (victim == &ch) return send_to_char("Feeling a little out of control?\n\r", ch);
    if (get_trust(*victim) >= get_trust(ch)) return send_to_char("Maybe if you asked nicely...\n\r", ch);
    act("$n forces you to '$t'.", ch, command, victim, TO_VICT);
    interpret(*victim, command);
    send_to_char("Ok.\n\r", ch);
}

void do_doas(Char& ch, std::string_view argument) {
    if (!allowed(ch, "doas") || !ch.desc) return;
    const auto [who, rest] = one_argument(argument);
    const std::string command = trim_blanks(rest);
    if (who.empty() || command.empty()) return send_to_char("Doas who exactly what?\n\r", ch);
    Char* victim = get_char_world(ch, who);
    if (!victim) return send_to_char("They aren't here.\n\r", ch);
    if (victim == &ch) return send_to_char("Aye aye, right away!\n\r", ch);
    if (get_trust(*victim) >= get_trust(ch)) return send_to_char("Do it yourself!\n\r", ch);
    if (Args{command}.word() == "quit") return send_to_char("Sorry, no can do, that is _bad_.\n\r", ch);
    if (beyond_own_trust(ch, command)) return send_to_char("You can't even do that yourself!\n\r", ch);

    act("$n assumes control, you type '$t'.", ch, command, victim, TO_VICT);
    // For the length of one command the victim holds the caller's connection, so what the command
    // sends to the victim reaches the caller. His own desc is null meanwhile, which keeps one
    // connection from belonging to two bodies.
    Descriptor* lent = ch.desc;
    Descriptor* own = victim->desc;
    victim->desc = lent;
    ch.desc = nullptr;
    interpret(*victim, command);
    ch.desc = lent;
    victim->desc = own;
}

void do_repeat(Char& ch, std::string_view argument) {
    // Asks the body itself and not the player behind it, unlike allowed, which the neighbouring
    // commands use.
    if (!authorized(&ch, "repeat")) return;
    // Reached when the repeated command is itself a repeat. Marking it nested makes the outer loop
    // stop before its next target.
    if (repeating != Repeating::no) {
        repeating = Repeating::nested;
        return send_to_char(crash_refusal, ch);
    }
    const auto [word, rest] = one_argument(argument);
    const std::string command = trim_blanks(rest);
    const RepeatKind kind = repeat_kind(word);
    if (kind == RepeatKind::none || command.empty()) return do_help(ch, "repeat");
    if (!str_prefix("quit", command)) return send_to_char(crash_refusal, ch);
    // The # decides the way of working: with it the command runs once for each player, without it
    // once for each room.
    const bool numbered = command.find('#') != std::string::npos;
    if (numbered && kind == RepeatKind::everywhere)
        return send_to_char("Cannot use FOR EVERYWHERE with the # thingie.\n\r", ch);
    if (numbered && kind == RepeatKind::mobs)
        return send_to_char("Cannot use FOR MOBS with the # thingie.\n\r", ch);
    repeating = Repeating::yes;
    if (numbered)
        repeat_for_characters(ch, kind, command);
    else
        repeat_in_rooms(ch, kind, command);
    // Set back whichever way the loop ended, since otherwise each later repeat would be taken for
    // a nested one.
    repeating = Repeating::no;
}

void do_masscast(Char& ch, std::string_view argument) {
    if (!allowed(ch, "masscast")) return;
    const std::string name = trim_blanks(argument);
    const int sn = name.empty() ? -1 : skill_lookup(name);
    // Number 0 is refused along with a failed lookup, and the table is read only after that test
    // has passed.
    if (sn <= 0 || !skill_table[static_cast<std::size_t>(sn)].spell_fun)
        return send_to_char("What spell was that?", ch);
    const Skill& spell = skill_table[static_cast<std::size_t>(sn)];
    if (spell.target != TARGET_DEFENSIVE && spell.target != TARGET_SELF)
        return send_to_char("Defensive spells only please.\n\r", ch);
    Room* home = ch.in_room;
    if (!home) return;
    // The level is that of the player behind the body, so a switched immortal casts with his own
    // strength.
    const Char* own = get_original_char(ch);
    const int level = own ? own->level : ch.level;

    // The caller leaves his room for the whole round. He is put into each target's room just long
    // enough to speak the spell, and is in no room in between.
    char_from_room(ch);
    for (Descriptor& d : descriptor_list) {
        Char* target = d.character;
        if (d.in_state(CON_LOGIN_STEP) || !target || target->is_npc() || !target->pcdata || target->deleted ||
            target == &ch)
            continue;
        if (Room* there = target->in_room) {
            char_to_room(ch, *there);
            say_spell(ch, sn);
            char_from_room(ch);
        }
        // The flag is raised for this one call and lowered straight after it. The second test of
        // pcdata is there because the spell may have taken the player's data away.
        target->pcdata->state_flags |= STATE_GRANTED_USE;
        spell.spell_fun(sn, spell_level(level), *target, SpellTarget{target});
        if (target->pcdata) target->pcdata->state_flags &= ~STATE_GRANTED_USE;
    }
    char_to_room(ch, *home);
    send_to_char("&gOk.&n\n\r", ch);
    wiznet_send(&ch, CHAN_MISC, get_trust(ch), format("%s masscast the spell %s.", own_name(ch), spell.name));
}

void do_battle(Char& ch, std::string_view argument) {
    // The arena takes players: a mobile that no immortal plays has nobody to send.
    Char* own = get_original_char(ch);
    if (!own) return;
    Args args{argument};
    const std::string first = args.word();
    // A player without the battle grant joins whatever he types, so "battle start" from him is a
    // request to fight.
    if (first.empty() || !authorized(own, "battle")) return join_battle(*own);
    if (first == "start") return start_battle(ch);
    set_battle_bounds(ch, first, args.word());
}

void do_echo(Char& ch, std::string_view argument) {
    if (!allowed(ch, "echo")) return;
    if (argument.empty()) return send_to_char("Echo what?\n\r", ch);
    send_to_all_char(std::string(argument) + "\n\r");
}

void do_recho(Char& ch, std::string_view argument) {
    if (!allowed(ch, "recho")) return;
    if (argument.empty()) return send_to_char("Recho what?\n\r", ch);
    const std::string text = std::string(argument) + "\n\r";
    // The last test matters for a caller in no room: two null rooms are equal, and without it the
    // text would reach others who are in no room either.
    for (Descriptor& d : descriptor_list)
        if (!d.in_state(CON_NOT_PLAYING) && d.character && d.character->in_room == ch.in_room && ch.in_room)
            send_to_char(text, *d.character);
}

void do_send(Char& ch, std::string_view argument) {
    if (!allowed(ch, "send")) return;
    const auto [who, message] = one_argument(argument);
    if (who.empty()) return send_to_char("Usage: send <character> <message>\n\r", ch);
    // A number means a connection by its socket, so "send 12 hello" writes to connection 12 even
    // if no character is attached to it. Any other word is looked up as a character.
    const int socket = is_number(who) ? atoi_sat(who) : -1;
    Char* victim = nullptr;
    if (socket < 0) {
        victim = get_char_world(ch, who);
        if (!victim) return send_to_char("You can't find that person.\n\r", ch);
    }
    for (Descriptor& d : descriptor_list) {
        if (victim ? victim->desc != &d : d.socket() != socket) continue;
        // A recipient of equal or higher trust is told who wrote. One of lower trust sees the bare
        // text, with no sign of its source.
        if (victim && get_trust(*victim) >= get_trust(ch))
            act("&b$N has just sent you the message:", *victim, {}, &ch, TO_CHAR);
        write_to_buffer(d, std::string(message) + "\n\r");
        return;
    }
}

void do_unaffect(Char& ch, std::string_view argument) {
    Char* own = get_original_char(ch);
    if (!authorized(own, "unaffect")) return;
    const std::string name = Args{argument}.word();
    if (name.empty()) return send_to_char("Usage: unaffect <character>\n\r", *own);
    Char* victim = get_char_world(*own, name);
    if (!victim || victim->is_npc()) return send_to_char("They aren't here.\n\r", *own);
    // Equipment comes off first and the affects go next, so that the reset of the stats below
    // starts from a body that carries neither.
    for (Obj& obj : victim->carrying)
        if (obj.worn()) unequip_char(*victim, obj);
    for (Affect& af : victim->affected)
        if (!af.deleted) affect_remove(*victim, af);
    reset_char_stats(*victim);
    victim->parts = race_info(victim->race).body_parts;
    wiznet_send(&ch, CHAN_MISC, get_trust(ch), format("%s has cleared %s's affects.", ch.name, victim->name));
    send_to_char("Your affects have been cleared.\n\r", *victim);
    send_to_char("Ok.\n\r", *own);
}
