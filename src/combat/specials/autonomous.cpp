// The special functions that run on their own clock or answer speech.
#include <algorithm>
#include <string>

#include "base/arith.h"
#include "base/format.h"
#include "base/log.h"
#include "base/random.h"
#include "base/text.h"
#include "combat/fight/damage.h"
#include "combat/fight/rounds.h"
#include "combat/specials/spec_table.h"
#include "world/output/act.h"
#include "world/output/send.h"
#include "world/records/char.h"
#include "world/records/mobile.h"
#include "world/records/object.h"
#include "world/records/religion.h"
#include "world/records/room.h"
#include "world/rules/carrying.h"
#include "world/rules/lookups.h"
#include "world/rules/placement.h"
#include "world/rules/stats.h"
#include "world/rules/trust.h"
#include "world/rules/visibility.h"
#include "world/tables/directions.h"
#include "world/upcalls.h"

namespace {

// Speech goes out as a typed "say" command, so others may react to it before it returns. That is
// why callers that act afterwards look at mob.deleted and the rooms again.
void say(Char& mob, std::string_view text) { spec_say(mob, format("say %s", text)); }

// The first other character the mobile sees that wins a draw of that many bits.
Char* pick_visible(Char& mob, int bits) {
    // Those early in the room list are favoured: with one bit the first visible character is taken
    // half the time, the second a quarter, the third an eighth. A full room can therefore still
    // give null. Mobiles can be returned too, so callers that want a player must check.
    for (Char& ch : mob.in_room->people)
        if (&ch != &mob && can_see(mob, ch) && one_in(bits)) return &ch;
    return nullptr;
}

// A thief's mark: a player below level 300 it sees, one in eight as the room is walked.
Char* pick_mark(Char& mob) {
    // Unlike pick_visible this passes over mobiles, so a result is always a player.
    for (Char& ch : mob.in_room->people) {
        if (ch.is_npc() || ch.level >= immortal_trust) continue;
        if (one_in(3) && can_see(mob, ch)) return &ch;
    }
    return nullptr;
}

// Only tells the victim and the onlookers; no gold moves and no fight starts.
void caught(Char& thief, Char& victim) {
    act("You discover $n's hands in your wallet!", thief, {}, &victim, TO_VICT);
    act("$N discovers $n's hands in $S wallet!", thief, {}, &victim, TO_NOTVICT);
}

void steal_gold(Char& thief, Char& victim) {
    // Takes 1 to 20 percent, and the thief keeps three quarters of it while the rest is lost. From
    // 1000 gold a roll of 10 takes 100 and gives the thief 75. A negative purse counts as empty,
    // and the sums are done wide so that large fortunes cannot overflow.
    const long long taken = static_cast<long long>(std::max(victim.gold, 0)) * number_range(1, 20) / 100;
    victim.gold -= static_cast<int>(taken);
    thief.gold = saturate(static_cast<long long>(thief.gold) + taken * 3 / 4);
}

// Moves the mobile to a random room; it stays put when no room fits.
bool jump_away(Char& mob) {
    // The target is chosen before the mobile leaves, so a failed search never leaves it without a
    // room.
    Room* to = spec_random_room();
    if (!to) return false;
    char_from_room(mob);
    char_to_room(mob, *to);
    return true;
}

// Relies on the position constants being ordered, with everything from meditating upward counting
// as awake.
bool idle_and_awake(const Char& mob) { return mob.position >= POS_MEDITATING && !mob.fighting; }

// Players above level 250 are passed over even when flagged as outlaws.
Char* first_outlaw(Char& mob) {
    for (Char& ch : mob.in_room->people)
        if (!ch.is_npc() && ch.level <= 250 && ch.act.has(PLR_OUTLAW)) return &ch;
    return nullptr;
}

// The message is sent after the move, so it is the new room that sees the arrival. The caller must
// already have a room in hand, and the mobile must be in one.
void travel_in_peace(Char& mob, Room& to) {
    char_from_room(mob);
    char_to_room(mob, to);
    act("$n has arrived on a mission of peace.", mob, {}, {}, TO_ROOM);
}

}  // namespace

// Blesses a low-level player the mobile happens to notice. The special functions here return true
// when the mobile used its turn and false when it did nothing.
bool spec_cast_adept(Char& mob, Char*, int, std::string_view) {
    if (!mob.in_room || (mob.position != POS_FIGHTING && mob.position != POS_STANDING) || mob.fighting ||
        !spec_can_speak(mob))
        return false;
    Char* victim = pick_visible(mob, 1);
    // The player must be at least 18 levels below: an adept of level 40 helps up to level 22. When
    // the draw falls on a mobile, the turn is given up rather than drawn again.
    if (!victim || victim->is_npc() || victim->level > mob.level - 18) return false;
    struct Blessing {
        const char* words;
        const char* spell;
    };
    static constexpr Blessing blessings[] = {
        {"$n utters the word 'kcud'.", "armour"},
        {"$n utters the word 'eseeg'.", "bless"},
        {"$n utters the word 'nekcihc'.", "cure blindness"},
        {"$n utters the word 'yekrut'.", "cure"},
        {"$n utters the words 'liauq'.", "cure poison"},
        {"$n utters the words 'naws'.", "endurance"},
        {"$n utters the words 'lwof'.", "combat mind"},
    };
    const int pick = number_bits(3);
    // Three bits give 0 to 7 and the table has seven rows, so one turn in eight passes without a
    // spell. This test also keeps the index inside the table and must change along with the number
    // of rows.
    if (pick >= 7) return false;
    act(blessings[pick].words, mob, {}, {}, TO_ROOM);
    return spec_cast(mob, blessings[pick].spell, victim);
}

// Shouts, then attacks the first outlaw in the room. The return is true even if the attack is
// dropped, because the shout was made.
bool spec_executioner(Char& mob, Char*, int, std::string_view) {
    if (!mob.in_room || !idle_and_awake(mob)) return false;
    Char* victim = first_outlaw(mob);
    if (!victim) return false;
    do_shout(mob, format("%s is an OUTLAW!  PROTECT THE INNOCENT!  MORE BLOOOOD!!!", victim->name));
    // A shout can set off reactions, so the mobile must still exist and the outlaw still be in the
    // same room before blows are dealt.
    if (!mob.deleted && victim->in_room == mob.in_room) multi_hit(mob, *victim, TYPE_UNDEFINED);
    return true;
}

// An outlaw always comes before a brawler. Without one, the guard attacks the fighter of lowest
// alignment, mobile or player, whichever side began the fight.
bool spec_guard(Char& mob, Char*, int, std::string_view) {
    if (!mob.in_room || !idle_and_awake(mob)) return false;
    Char* outlaw = nullptr;
    Char* brawler = nullptr;
    // Also the upper bound: fighters aligned at 300 or more are never picked. Among fighters at
    // 200, -500 and 350 the one at -500 is chosen, and on a tie the first in the room stays.
    int lowest = 300;
    for (Char& ch : mob.in_room->people) {
        if (ch.level > 250) continue;
        if (!ch.is_npc() && ch.act.has(PLR_OUTLAW)) {
            outlaw = &ch;
            // The search can end here because a brawler no longer matters once an outlaw is found.
            break;
        }
        if (ch.fighting && ch.fighting.get() != &mob && ch.align < lowest) {
            lowest = ch.align;
            brawler = &ch;
        }
    }
    if (outlaw) {
        do_shout(mob, format("%s is an OUTLAW!\t PROTECT THE INNOCENT!!\t BANZAI!!", outlaw->name));
        if (!mob.deleted && outlaw->in_room == mob.in_room) multi_hit(mob, *outlaw, TYPE_UNDEFINED);
        return true;
    }
    if (!brawler) return false;
    act("$n screams 'PROTECT THE INNOCENT!!  BANZAI!!", mob, {}, {}, TO_ROOM);
    multi_hit(mob, *brawler, TYPE_UNDEFINED);
    return true;
}

// Robs one player per turn. Being caught costs the thief nothing but the gold it would have had.
bool spec_thief(Char& mob, Char*, int, std::string_view) {
    if (!mob.in_room || mob.position != POS_STANDING) return false;
    Char* victim = pick_mark(mob);
    if (!victim) return false;
    // Sleepers, players up to level 5 and those who cannot see the thief never notice. At equal
    // levels a roll above 32 catches it; a thief 20 levels higher is caught only above 52.
    if (victim->position > POS_SLEEPING && victim->level > 5 && can_see(*victim, mob) &&
        number_percent() + victim->level - mob.level > 32)
        caught(mob, *victim);
    else
        steal_gold(mob, *victim);
    return true;
}

// A thief that flees from fights and leaves the room after each successful theft.
bool spec_weevil(Char& mob, Char*, int, std::string_view) {
    if (!mob.in_room) return false;
    if (mob.fighting) {
        do_flee(mob, "");
        return true;
    }
    if (mob.position != POS_STANDING) return false;
    Char* victim = pick_mark(mob);
    if (!victim) {
        // With nobody to rob it moves on in three turns out of eight, on a draw of 0, 1 or 2.
        if (number_bits(3) >= 3) return false;
        jump_away(mob);
        return true;
    }
    // The chance of being noticed is a flat 32 percent here; levels play no part beyond the
    // minimum, unlike in spec_thief. A weevil that is caught stays where it is.
    if (victim->position > POS_SLEEPING && victim->level > 5 && number_percent() <= 32 &&
        can_see(*victim, mob)) {
        caught(mob, *victim);
        return true;
    }
    steal_gold(mob, *victim);
    // Sent before the jump, while the mobile is still in the robbed room. Only characters with a
    // connection are told.
    for (Char& ch : mob.in_room->people)
        if (ch.desc) send_to_char("You hear a chittering noise.\n\r", ch);
    jump_away(mob);
    return true;
}

// Eats one mobile's corpse per turn; corpses of players are left alone.
bool spec_fido(Char& mob, Char*, int, std::string_view) {
    if (!mob.in_room || mob.position <= POS_SLEEPING) return false;
    for (Obj& corpse : mob.in_room->contents) {
        if (corpse.item_type != ITEM_NPC_CORPSE) continue;
        act("$n savagely devours a corpse.", mob, {}, {}, TO_ROOM);
        // What the corpse held is moved to the floor before the corpse is removed, so the loot
        // stays in the room.
        for (Obj& inside : corpse.contains) {
            obj_from_obj(inside);
            obj_to_room(inside, mob.in_room);
        }
        extract_obj(corpse);
        // Leaving at once also means the walk over the room's contents does not continue from the
        // corpse just extracted.
        return true;
    }
    return false;
}

bool spec_janitor(Char& mob, Char*, int, std::string_view) {
    if (!mob.in_room || mob.position <= POS_SLEEPING) return false;
    for (Obj& trash : mob.in_room->contents) {
        if (!trash.wear_flags.has(WEAR_TAKE) || !can_see_obj(mob, trash)) continue;
        // Drink containers and trash are taken at any price, everything else only below a cost of
        // 10.
        if (trash.item_type != ITEM_DRINK_CONTAINER && trash.item_type != ITEM_TRASH && trash.cost >= 10)
            continue;
        act("$n picks up some trash.", mob, {}, {}, TO_ROOM);
        obj_from_room(trash);
        obj_to_char(trash, mob);
        return true;
    }
    return false;
}

// Raises one corpse in the room, of a mobile or a player. There is no test of position, so the
// mobile does this in any state.
bool spec_necro(Char& mob, Char*, int, std::string_view) {
    if (!mob.in_room) return false;
    Obj* chosen = nullptr;
    int seen = 0;
    // Picks evenly in a single walk without counting first: the nth corpse replaces the choice
    // with a chance of one in n. With three corpses the first is kept with 1 x 1/2 x 2/3 = 1/3,
    // the same as the other two.
    for (Obj& obj : mob.in_room->contents)
        if ((obj.item_type == ITEM_NPC_CORPSE || obj.item_type == ITEM_PC_CORPSE) &&
            number_range(0, seen++) == 0)
            chosen = &obj;
    if (!chosen) return false;
    animate_corpse(mob, *chosen, -1, -1);
    return true;
}

bool spec_repairman(Char& mob, Char*, int, std::string_view) {
    if (!mob.in_room || mob.position <= POS_SLEEPING) return false;
    // One random direction is tried per turn, so a bashed door may wait several turns for its
    // repair.
    const int door = number_door();
    Exit* exit = mob.in_room->exits[static_cast<std::size_t>(door)];
    if (!exit || !exit->exit_info.has(EX_BASHED)) return false;
    exit->exit_info.clear(EX_BASHED);
    act("You repair the $d.", mob, {}, exit->keyword, TO_CHAR);
    act("$n repairs the $d.", mob, {}, exit->keyword, TO_ROOM);
    Room* beyond = exit->to_room;
    Exit* back =
        beyond ? beyond->exits[static_cast<std::size_t>(rev_dir[static_cast<std::size_t>(door)])] : nullptr;
    // A door has an exit on each side with its own flags. The far one is mended only if it leads
    // back to this room, so an exit going elsewhere is not touched.
    if (back && back->to_room == mob.in_room) {
        back->exit_info.clear(EX_BASHED);
        for (Char& ch : beyond->people)
            act("The $d is set back on its hinges.", ch, {}, back->keyword, TO_CHAR);
    }
    return true;
}

// Looks for a player to calm or bless, and otherwise may wander off to another room.
bool spec_peacemaker(Char& mob, Char*, int, std::string_view) {
    if (!mob.in_room || !idle_and_awake(mob) || !spec_can_speak(mob)) return false;
    Char* target = pick_visible(mob, 1);
    if (!target || target->is_npc()) {
        // Draws of 5, 6 and 7 go on, so without a player the mobile speaks of leaving in three
        // turns out of eight. It counts as a turn used even if no room was found.
        if (number_bits(3) < 5) return false;
        say(mob, "I must keep the peace elsewhere.");
        if (Room* to = spec_random_room(); to && !mob.deleted && mob.in_room) travel_in_peace(mob, *to);
        return true;
    }
    // A fighting target leads to peace only half the time; otherwise the mobile goes on to the
    // blessings below as if there were no fight.
    if (target->fighting && one_in(1)) {
        say(mob, "There shall be no more fighting!");
        if (!mob.deleted && mob.in_room) (void)mpcommand_interpret(mob, "peace");
        return true;
    }
    // Of eight draws three give armour, two bless and one endurance. The remaining two send the
    // mobile away, and if no room is found then, the turn ends quietly.
    const int pick = number_bits(3);
    if (pick <= 2) {
        act("$n utters the word 'ecaep'.", mob, {}, {}, TO_ROOM);
        spec_cast(mob, "armour", target);
    } else if (pick <= 4) {
        act("$n utters the word 'ycrem'.", mob, {}, {}, TO_ROOM);
        spec_cast(mob, "bless", target);
    } else if (pick == 5) {
        act("$n utters the words 'evol'.", mob, {}, {}, TO_ROOM);
        spec_cast(mob, "endurance", target);
    } else if (Room* to = spec_random_room()) {
        act("$n leaves on a mission of peace.", mob, {}, {}, TO_ROOM);
        send_to_char("You leave to help someplace else.\n\r", mob);
        travel_in_peace(mob, *to);
    }
    return true;
}

bool spec_class_hunter(Char& mob, Char*, int, std::string_view) {
    if (!mob.in_room || mob.fighting) return false;
    Char* victim = nullptr;
    // Takes the first character for whom none of the three class values is 2. The mobile is not
    // skipped, so if it comes first and fits, the next test ends the turn.
    for (Char& ch : mob.in_room->people)
        if (ch.class_index != 2 && get_first_class(ch) != 2 && get_second_class(ch) != 2) {
            victim = &ch;
            break;
        }
    if (!victim || victim == &mob || get_trust(*victim) >= immortal_trust || victim->level > mob.level + 7)
        return false;
    static constexpr const char* taunts[] = {"Time to die...", "Cabrone...", "Welcome to your fate...",
                                             "Ever dance with the devil...", "On our turf eh..."};
    const int pick = number_bits(3);
    // Draws 0 to 4 choose from the five taunts, and 5 to 7 all give the last line, which is
    // therefore heard three times in eight.
    say(mob, pick <= 4 ? taunts[pick] : "Death to is the true end...");
    // The taunt may have been answered, so both are checked again before the backstab.
    if (!mob.deleted && victim->in_room == mob.in_room)
        multi_hit(mob, *victim, skill_lookup_exact("backstab"));
    return true;
}

bool spec_deaf(Char& mob, Char* actor, int, std::string_view) {
    // Two deaf mobiles answer each other until the say that began it has
    // stirred as many listeners as one say may.
    if (!actor) return false;
    const char* what = number_bits(1) == 0 ? "WATCHA SAY" : "COME AGAIN";
    // Any sex other than male or female gets the third form.
    const char* whom = actor->sex == SEX_MALE ? "SONNY" : actor->sex == SEX_FEMALE ? "LASS" : "MATE";
    say(mob, format("%s, %s?", what, whom));
    return true;
}

bool spec_religion_recruit(Char& mob, Char* actor, int, std::string_view argument) {
    // str_infix is false when the phrase is found, so the mobile stays silent only if both phrases
    // are missing; either one is enough.
    if (str_infix("recruit me", argument) && str_infix("would like to join", argument)) return false;
    // The first word of the mobile's name decides which religion it recruits for, so renaming the
    // mobile can change or break this. A name that fits none is logged each time someone asks.
    Religion* religion = religion_lookup(one_argument(mob.name, false).first);
    if (!religion) {
        bug("Invalid name for mob %d: %s", mob.mob_index ? mob.mob_index->vnum : 0, mob.name);
        return false;
    }
    if (!actor || actor->is_npc() || !actor->pcdata) return false;
    if (actor->pcdata->religion) {
        say(mob, "You cannot worship two masters.");
        return true;
    }
    // Both limits are included: an alignment equal to alignmin or alignmaxn is still accepted.
    if (actor->align < religion->alignmin || actor->align > religion->alignmaxn) {
        say(mob, "You are unsuitable for this religion.");
        return true;
    }
    say(mob, format("So you want to join the %s religion, %s?", religion->name, actor->name));
    say(mob, "Very well, welcome to the joys of religion!");
    actor->pcdata->religion = religion;
    wiznet_send(
        nullptr, CHAN_MISC, get_trust(*actor),
        format("%s has recruited %s to the %s religion.", mob.short_descr, actor->name, religion->name));
    return true;
}

bool spec_changeling(Char& mob, Char*, int, std::string_view) {
    if (!mob.in_room) return false;
    Char* model = nullptr;
    // Each visible character has one chance in four, and the first to win is final. If that is a
    // mobile or has immortal trust, no change happens this turn.
    for (Char& ch : mob.in_room->people)
        if (can_see(mob, ch) && one_in(2)) {
            model = &ch;
            break;
        }
    if (!model || model->is_npc() || get_trust(*model) >= immortal_trust) return false;
    // Shown before any field is changed, so the room reads the mobile's old name beside that of
    // its model.
    act("$n slowly morphs into a perfect semblance of $N.", mob, {}, model, TO_ALL);
    // The player's name is added to the old keywords instead of replacing them, so the mobile
    // still answers to both.
    mob.name = format("%s %s", mob.name, model->name);
    mob.short_descr = model->short_descr.view().empty() ? model->name : model->short_descr;
    mob.sex = model->sex;
    mob.class_index = model->class_index;
    mob.race = model->race;
    mob.hitroll = model->hitroll;
    mob.damroll = model->damroll;
    mob.speed = model->speed;
    mob.armour = model->armour;
    mob.parts = model->parts;
    mob.damaged = model->damaged;
    // Removes the special function from this mobile, so it changes once and keeps that shape.
    mob.spec_fun = 0;
    return true;
}

bool spec_drunk(Char& mob, Char*, int, std::string_view) {
    if (!mob.in_room || !idle_and_awake(mob)) return false;
    Char* target = pick_visible(mob, 1);
    if (!target || target->is_npc()) return false;
    // Passes the target along so that lines with $N can name it; lines without it ignore the
    // target.
    auto room_sees = [&](const char* line) { act(line, mob, {}, target, TO_ROOM); };
    // Four bits give sixteen equal draws. Burping holds two of them, and the default line stands
    // for 15.
    switch (number_bits(4)) {
        case 0: room_sees("$n pukes"); break;
        case 1: room_sees("Oooohh noooo $n has begon to sing !!"); break;
        case 2: room_sees("$n sings 'Ole Ole Ole'."); break;
        case 3: say(mob, "*hic*"); break;
        case 4: room_sees("$n hiccups"); break;
        case 5: room_sees("$n tries to hit $N but falls to the ground."); break;
        case 6:
        case 7: room_sees("$n burps"); break;
        case 8: room_sees("$n orders another bottle of beer."); break;
        case 9: say(mob, "Ohh i feel so sick..."); break;
        // Goes to spec_say directly, because the helper would put "say" in front of the yell
        // command.
        case 10: spec_say(mob, "yell I'm so drunk I'm sober"); break;
        case 11: say(mob, "En we gaan nog niet naar huis..."); break;
        case 12: room_sees("$n pukes all over $N."); break;
        case 13:
            say(mob, "If you want a drink...");
            say(mob, "You'll need to order one... Hahaha");
            break;
        case 14: say(mob, "Hey guys... buy me a beer will you...*hic*"); break;
        default: say(mob, "Hey you bar-dude gimme another beer will ya"); break;
    }
    return true;
}
