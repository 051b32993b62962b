/*
 * Handles juggling, offering objects to a god, learning from books and stealing. An offering is
 * consumed first, and then a draw limited by the player's religion picks the reward, with gold as
 * the fallback. A theft computes a chance and ends in one of three helpers: caught, gold taken or
 * object taken. Object programs, shouts and fights can remove or move a character or object in
 * mid-command, so the code tests the deleted flags, the carrier and the room again after such
 * calls. Those tests need to stay directly behind the calls they follow.
 */
#include "commands/objects/sacrifice.h"

#include <algorithm>
#include <climits>
#include <string>

#include "base/arith.h"
#include "base/format.h"
#include "base/log.h"
#include "base/random.h"
#include "base/text.h"
#include "combat/fight/rounds.h"
#include "combat/fight/safety.h"
#include "combat/fight/wounds.h"
#include "combat/skills/combat_skills.h"
#include "combat/spells/special_attack.h"
#include "commands/info/practice.h"
#include "commands/objects/wearing.h"
#include "commands/society/clans.h"
#include "commands/talk/channels.h"
#include "world/output/act.h"
#include "world/output/send.h"
#include "world/records/area.h"
#include "world/records/char.h"
#include "world/records/clan.h"
#include "world/records/mobile.h"
#include "world/records/object.h"
#include "world/records/religion.h"
#include "world/records/room.h"
#include "world/records/world.h"
#include "world/rules/affects.h"
#include "world/rules/carrying.h"
#include "world/rules/equipment.h"
#include "world/rules/events.h"
#include "world/rules/experience.h"
#include "world/rules/finders.h"
#include "world/rules/instances.h"
#include "world/rules/lookups.h"
#include "world/rules/placement.h"
#include "world/rules/stats.h"
#include "world/rules/visibility.h"
#include "world/tables/races.h"
#include "world/tables/skills.h"
#include "world/upcalls.h"
#include "world/vnums.h"

namespace {

// Counts weapons in the air only; the two wielded ones come on top.
constexpr int most_juggled = 3;

// The range test guards the table index, so an unknown skill adds no wait. A longer wait already
// running is kept.
void raise_wait(Char& ch, int sn) {
    if (sn > 0 && sn < MAX_SKILL) ch.wait = std::max(ch.wait, skill_table[sn].beats);
}

// Asked after an object program has run, since the program may have destroyed either one or taken
// the object away.
bool ready(const Char& ch, const Obj& obj) { return !ch.deleted && !obj.deleted && obj.carried_by == &ch; }

// Casts the spell of that name from the god, the player as caster and target.
void god_casts(Char& ch, std::string_view spell, int level) {
    // An unknown name, or a skill without a spell function, does nothing and says nothing.
    const int sn = skill_lookup(spell);
    if (sn > 0 && sn < MAX_SKILL && skill_table[sn].spell_fun)
        skill_table[sn].spell_fun(sn, spell_level(level), ch, &ch);
}

// The values double as SacrificeFlag numbers, because draw_reward casts its roll straight to that
// type. The order must match the flags, and reward_plague must stay last, since it is the upper
// bound of the draw.
enum Reward {
    reward_gold = 0,
    reward_bless,
    reward_hex,
    reward_armour,
    reward_heal,
    reward_dispel_evil,
    reward_blind,
    reward_bamf,
    reward_mana,
    reward_food,
    reward_water,
    reward_drunk,
    reward_raise,
    reward_plague,
};

// Rolls 0 to 15. Rolls 14 and 15, and rewards the religion doesn't grant, become gold. A character
// that isn't a player, or has no religion, gets gold too, which is why sacrifice_reward can use
// pcdata in the other cases without a test.
int draw_reward(const Char& ch) {
    const int drawn = number_bits(4);
    if (!is_player(ch) || !ch.pcdata->religion || drawn > reward_plague) return reward_gold;
    return ch.pcdata->religion->sacrifice.has(static_cast<SacrificeFlag>(drawn)) ? drawn : reward_gold;
}

// Only the corpse of a known race rises; the template must exist.
Mobile* raising_template(const Obj& obj) {
    // value[0] is the race index of the corpse. Checking its range here is what lets raise_corpse
    // look the race up directly.
    if (obj.item_type != ITEM_NPC_CORPSE || obj.value[0] < 0 || obj.value[0] >= race_count) return nullptr;
    Mobile* proto = get_mob_index(vnum::risen_corpse);
    if (!proto) bug("Sacrifice_reward: no mobile prototype %d.", vnum::risen_corpse);
    return proto;
}

void raise_corpse(Char& ch, Mobile& proto, int level, int race) {
    act("$n tries to sacrifice the corpse but it's alive.", ch, nullptr, nullptr, TO_ROOM);
    send_to_char("Oh No! It lives!\n\r", ch);
    const int usual = proto.level;
    // The shared prototype is changed only while the mobile is built from it, then put back, or
    // later mobiles from it would inherit the shift. A prototype of level 5 and an offering of
    // level 30 give 5 + 25 = 30.
    proto.level = add_sat(proto.level, level - 5);
    Char& risen = create_mobile(&proto);
    proto.level = usual;
    const char* race_name = race_info(race).name;
    risen.name = fill_name(risen.name.view(), race_name);
    risen.short_descr = fill_name(risen.short_descr.view(), race_name);
    risen.long_descr = fill_name(risen.long_descr.view(), race_name);
    // No gold comes with the risen corpse, so raising it isn't a source of money.
    risen.gold = 0;
    // It must stand in the room before it can be seen rising or strike.
    char_to_room(risen, ch.in_room);
    act("$n rises from the ground and attacks!", risen, nullptr, nullptr, TO_ROOM);
    // For a level 30 offering this is 15 * 30 + 300 = 750, varied by the fuzz and then multiplied
    // by 4, so around 3000.
    const int delay = number_fuzzy_percent(mul_sat(15, level) + 300, 12) * 4;
    multi_hit(risen, ch, TYPE_UNDEFINED);
    // The opening round can already kill it, and a deleted character must not get a new event.
    if (!risen.deleted) add_event_char(risen, event_lookup("gate demon"), delay);
}

void give_gold_reward(Char& ch, int level) {
    // One time in eight the level counts double, so a level 10 offering pays around 20 instead of
    // 10.
    if (number_bits(3) == 0) {
        send_to_char("Your god smiles on you.\n\r", ch);
        level = mul_sat(level, 2);
    }
    const int amount = std::max(0, number_fuzzy(level));
    // Compared in long long before the addition, so the purse can't overflow. The offering is
    // already gone by then and nothing is paid.
    if (ch.gold + static_cast<long long>(amount) > INT_MAX)
        return send_to_char("That is more gold than can be held.\n\r", ch);
    ch.gold += amount;
    ch_printf(ch, "&yGod gives you %d gold coin%s for your sacrifice.&n\n\r", amount, amount == 1 ? "" : "s");
}

void sacrifice_reward(Char& ch, Obj& obj) {
    // Copied at the start because the rewards are sized by it after a program may have altered the
    // object and extraction has removed it.
    const int level = obj.level;
    act("$n sacrifices $p to $g.", ch, &obj, nullptr, TO_ROOM);
    if (is_player(ch) && ch.pcdata->clan && ch.pcdata->clan->type == CLANTYPE_ORDER &&
        obj.item_type == ITEM_NPC_CORPSE)
        change_karma(*ch.pcdata->clan, 1);
    if (has_program(obj, PROG_SAC)) {
        // A program result of zero stops here: the object is not extracted and no reward is drawn,
        // though the message and the karma have already been given.
        if (obj_percent_trigger(&ch, obj, nullptr, PROG_SAC) == 0) return;
        // The program may have removed the player or taken him out of the world, and the rewards
        // need him in a room.
        if (ch.deleted || !ch.in_room) return;
    }
    // The object goes before the reward, so a fight or a transfer can't leave it behind to be
    // offered again. Its type and value[0] are still read further down, which relies on an
    // extracted object staying readable.
    if (!obj.deleted) extract_obj(obj);

    int reward = draw_reward(ch);
    Mobile* risen = reward == reward_raise ? raising_template(obj) : nullptr;
    // A raise without a usable race or template turns into gold, so the raise case below can
    // dereference risen.
    if (reward == reward_raise && !risen) reward = reward_gold;
    switch (reward) {
        case reward_gold: return give_gold_reward(ch, level);
        case reward_bless:
            act("A light shines down on $n.", ch, nullptr, nullptr, TO_ROOM);
            return god_casts(ch, "bless", std::min(level / 2, 30));
        case reward_hex:
            act("A dark cloud surrounds $n.", ch, nullptr, nullptr, TO_ROOM);
            send_to_char("You feel unclean.\n\r", ch);
            // The hitroll penalty grows by one for each 20 levels and stops at -10: level 60 gives
            // -(2 + 3) = -5.
            affect_to_char(ch,
                           make_affect(gsn_hex, 0, std::min(level / 2, 10), APPLY_HITROLL,
                                       std::max(-(2 + level / 20), -10), {}),
                           nullptr);
            return;
        case reward_armour:
            act("A light shines down on $n.", ch, nullptr, nullptr, TO_ROOM);
            return god_casts(ch, "armour", std::min(level / 2, 40));
        case reward_heal:
            act("A light shines down on $n.", ch, nullptr, nullptr, TO_ROOM);
            return god_casts(ch, "cure", std::min(level / 2, 30));
        case reward_dispel_evil:
            act("A ball of fire falls from the heavens upon $n.", ch, nullptr, nullptr, TO_ROOM);
            // Unlike god_casts, this call doesn't make the player his own attacker.
            return condemn_without_caster(skill_lookup("condemn"), std::min(level / 2, 30), ch);
        case reward_blind:
            act("A very bright light shines down on $n", ch, nullptr, nullptr, TO_ROOM);
            send_to_char("You are struck blind!\n\r", ch);
            affect_to_char(ch,
                           make_affect(gsn_blindness, 0, std::min(level / 2, 10), APPLY_NONE, 0, {AFF_BLIND}),
                           nullptr);
            return;
        case reward_bamf:
            act("$n disappears suddenly.", ch, nullptr, nullptr, TO_ROOM);
            send_to_char("You have been transferred.\n\r", ch);
            // The player is now elsewhere, which the loop in do_sacrifice notices before it takes
            // another object.
            return char_to_random_room(ch);
        case reward_mana: send_to_char("You feel a strong burst of power.\n\r", ch); return mana_gain(ch);
        case reward_food:
            act("$n's God provides for $m.", ch, nullptr, nullptr, TO_ROOM);
            send_to_char("God provides for you.\n\r", ch);
            return god_casts(ch, "create food", std::min(level / 2, 20));
        case reward_water:
            act("$n's God provides for $m.", ch, nullptr, nullptr, TO_ROOM);
            send_to_char("God provides for you.\n\r", ch);
            // Sets the value outright instead of adding to it, so repeated rewards don't pile up.
            ch.pcdata->thirst = 96;
            return;
        case reward_drunk:
            act("$n's God makes fun for $m.", ch, nullptr, nullptr, TO_ROOM);
            send_to_char("You feel a little light headed.\n\r", ch);
            // Adds 5 for each level, at most 300 for one offering: level 20 adds 100. The sum
            // saturates instead of wrapping.
            ch.pcdata->drunk = add_sat(ch.pcdata->drunk, std::min(mul_sat(5, level), 300));
            return;
        case reward_raise: return raise_corpse(ch, *risen, level, obj.value[0]);
        case reward_plague:
            act("A dark cloud surrounds $n.", ch, nullptr, nullptr, TO_ROOM);
            send_to_char("You feel cold and you shiver.\n\r", ch);
            // The strength loss is a tenth of the level, at most 5: level 35 costs 3, and below
            // level 10 it is zero.
            affect_to_char(ch,
                           make_affect(gsn_plague, 0, std::min(level / 2, 20), APPLY_STRENGTH,
                                       -std::min(level / 10, 5), {AFF_PLAGUE}),
                           nullptr);
            return;
        default: return;
    }
}

// A player's corpse with its owner's gear still in it is nobody's offering.
bool guarded_corpse(const Obj& obj) { return obj.item_type == ITEM_PC_CORPSE && !obj.contains.empty(); }

// Of eight equal outcomes, four leave the book intact, three turn it to dust and one makes it
// explode.
void study_fails(Char& ch, Obj& book) {
    switch (number_bits(3)) {
        case 0:
        case 1:
        case 2:
        case 3: return act("$n can't understand $p at all.", ch, &book, nullptr, TO_ALL);
        case 4:
        case 5:
        case 6:
            act("$n must have said something incorrectly.", ch, &book, nullptr, TO_ALL);
            act("$p disolves to dust in your hands.", ch, &book, nullptr, TO_CHAR);
            act("$p suddenly disolves into fine dust.", ch, &book, nullptr, TO_ROOM);
            return extract_obj(book);
        default: {
            act("$n must have triggered something, $p suddenly explodes!", ch, &book, nullptr, TO_ALL);
            // Read before the book is extracted. A level 20 book does 40, dealt by the reader to
            // himself.
            const int harm = mul_sat(book.level, 2);
            extract_obj(book);
            damage(ch, ch, harm, gsn_study_books, 0);
        }
    }
}

// Names what a theft is after: either the gold flag is set or obj points at the item. do_steal
// fills in one of them before it rolls.
struct Loot {
    bool gold = false;
    Obj* obj = nullptr;
};

// Handles words such as "2.sword". Only objects the thief can see and whose name matches are
// counted, so hidden ones don't shift the numbering. Worn and carried objects are searched alike,
// and too high a number gives null.
Obj* nth_visible(Char& ch, Char& victim, std::string_view word) {
    auto [number, name] = number_argument(word);
    int count = 0;
    for (Obj& obj : victim.carrying)
        if (can_see_obj(ch, obj) && obj_match_name(obj, name) && ++count == number) return &obj;
    return nullptr;
}

void caught_stealing(Char& ch, Char& victim) {
    send_to_char("Oops.\n\r", ch);
    act("$n tried to steal from you.\n\r", ch, nullptr, &victim, TO_VICT);
    act("$n tried to steal from $N.\n\r", ch, nullptr, &victim, TO_NOTVICT);
    // Built once, because the log line below repeats the shout word for word.
    const std::string shout = format("%s is a bloody thief!", ch.name);
    do_shout(victim, shout);
    // Shouting runs a full command, so both sides are checked again before anyone strikes.
    if (ch.deleted || victim.deleted) return;
    // A mobile, or a player whose clan is at war with the thief's in both directions, simply
    // fights back. The experience loss and the outlaw flag are for the remaining players.
    if (victim.is_npc() || (clan_at_war(ch, victim) && clan_at_war(victim, ch))) {
        if (victim.in_room == ch.in_room) multi_hit(victim, ch, TYPE_UNDEFINED);
        return;
    }
    send_to_char("You can't PK!  You lose 1000 exps.\n\r", ch);
    gain_exp(ch, -100000);
    log_string("%s", shout);
    // A thief who is already an outlaw has lost the experience again, but needs no new flag,
    // message or save.
    if (ch.act.has(PLR_OUTLAW)) return;
    ch.act.set(PLR_OUTLAW);
    send_to_char("*** You are now an OUTLAW!! ***\n\r", ch);
    if (!save_char_obj(ch)) bug("Do_steal: could not save %s.", ch.name);
}

void take_gold(Char& ch, Char& victim) {
    // Takes 1 to 10 percent, rounded down: 7 percent of 250 is 17. A victim with fewer than 10
    // coins yields nothing, since even 10 percent of 9 rounds to zero.
    const long long amount = static_cast<long long>(number_range(1, 10)) * victim.gold / 100;
    if (amount <= 0) return send_to_char("You couldn't get any gold.\n\r", ch);
    // Tested before either purse changes, so a refusal leaves both as they were.
    if (ch.gold + amount > INT_MAX) return send_to_char("That is more gold than can be held.\n\r", ch);
    victim.gold -= static_cast<int>(amount);
    ch.gold += static_cast<int>(amount);
    // Coins taken from a mobile also leave the economy of the area; those taken from a player
    // don't.
    if (victim.is_npc() && ch.in_room && ch.in_room->area)
        ch.in_room->area->economy = add_sat(ch.in_room->area->economy, -amount);
    ch_printf(ch, "Bingo!\t You got %d gold coins.\n\r", static_cast<int>(amount));
}

void take_obj(Char& ch, Char& victim, Obj& obj) {
    // The level limit is three above the thief's own, so level 20 can take an object of level 23
    // but not 24. This and the two carrying limits come before the first change, so a refusal
    // leaves the object with its owner.
    if (!can_drop_obj(ch, obj) || obj.extra_flags.has(EXTRA_INVENTORY) || obj.level > add_sat(ch.level, 3))
        return send_to_char("You can't pry it away.\n\r", ch);
    if (ch.carry_number >= can_carry_n(ch)) return send_to_char("You have your hands full.\n\r", ch);
    if (static_cast<long long>(get_obj_weight(obj)) + ch.carry_weight > can_carry_w(ch))
        return send_to_char("You can't carry that much weight.\n\r", ch);
    if (obj.worn()) {
        send_to_char("Very daring, and you got it!\n\r", ch);
        // A worn object must come off the victim before it leaves his inventory.
        unequip_char(victim, obj);
    }
    obj_from_char(obj);
    obj_to_char(obj, ch);
    send_to_char("Ok.\n\r", ch);
}

}  // namespace

void juggle_catch(Char& ch, Obj& obj) {
    // Does nothing if the object has meanwhile left the air or changed hands, so a late call does
    // no harm.
    if (obj.wear_loc != LOC_JUGGLED || obj.carried_by != &ch) return;
    act("$n smoothly catches $p.", ch, &obj, nullptr, TO_ROOM);
    act("You grab $p carefully.", ch, &obj, nullptr, TO_CHAR);
    unequip_char(ch, obj);
    // Runs last because a remove program may destroy the object the messages still name. Its
    // result isn't used, so it can't prevent the catch.
    if (has_program(obj, PROG_REMOVE)) obj_percent_trigger(&ch, obj, nullptr, PROG_REMOVE);
}

// Ends juggling in two steps: juggle_check gets its turn first, then whatever is still in the air
// returns to the inventory. Someone below fighting position is left alone.
void stop_juggling(Char& ch) {
    if (ch.position < POS_FIGHTING) return;
    juggle_check(ch);
    // juggle_check may have killed the juggler or knocked him down, so the same conditions are
    // tested again.
    if (ch.deleted || ch.position < POS_FIGHTING) return;
    bool any = false;
    // Looks before it speaks, so the message appears once and only if something is still in the
    // air.
    for (Obj& obj : ch.carrying)
        if (obj.wear_loc == LOC_JUGGLED) any = true;
    if (!any) return;
    send_to_char("You stop juggling.\n\r", ch);
    for (Obj& obj : ch.carrying)
        if (obj.wear_loc == LOC_JUGGLED) unequip_char(ch, obj);
}

void do_juggle(Char& ch, std::string_view argument) {
    if (!ch.is_npc() && !has_skill(ch, gsn_juggle))
        return send_to_char("You'd better not try to juggle dangerous implements just yet.\n\r", ch);
    if (argument.empty()) return send_to_char("You want to juggle what?\n\r", ch);
    if (!ch.is_npc() && ch.affected_by.has(AFF_GHOUL))
        return send_to_char("You may not wear, wield, or hold anything in ghoul form.\n\r", ch);
    // Only what the juggler carries in his pack can go up; nothing on the floor or on the body.
    Obj* obj = get_obj_carry(ch, argument);
    if (!obj) return send_to_char("You can't find it.\n\r", ch);
    if (obj->extra_flags.has(EXTRA_NOREMOVE) || obj->extra_flags.has(EXTRA_NODROP) ||
        obj->item_type != ITEM_WEAPON)
        return act("$p is too clumsy to juggle.\n\r", ch, obj, nullptr, TO_CHAR);
    if (!may_use(ch, *obj)) return;

    int juggled = 0;
    // Totals the new weapon, those already in the air and, further down, both wielded ones.
    long long weight = get_obj_weight(*obj);
    for (Obj& held : ch.carrying)
        if (held.wear_loc == LOC_JUGGLED) ++juggled, weight += get_obj_weight(held);
    if (juggled >= most_juggled)
        return send_to_char("You are testing your skills to the limit, no more.\n\r", ch);
    // The weapons in hand are a condition for starting and add to the weight, but not to the count
    // of three.
    Obj* right = get_eq_char(ch, LOC_RWIELDED);
    Obj* left = get_eq_char(ch, LOC_LWIELDED);
    if (!right || !left) return send_to_char("You have to have a weapon in each hand to start.\n\r", ch);
    weight += get_obj_weight(*right) + get_obj_weight(*left);
    // The limit is two thirds of a value scaled by how far strength lies from 15. The cast comes
    // before the multiplication so that doubling can't overflow.
    if (weight > static_cast<long long>(compound_scale(15, 10, get_curr_str(ch) - 15LL)) * 2 / 3)
        return send_to_char("You can't hold that much weight aloft.\n\r", ch);

    // A wear program can forbid the toss by returning zero.
    if (has_program(*obj, PROG_WEAR) && obj_percent_trigger(&ch, *obj, nullptr, PROG_WEAR) == 0) return;
    // Even an approving program may have destroyed the weapon, given it away or put it on, and
    // then it must not be equipped again.
    if (!ready(ch, *obj) || obj->worn()) return;
    act("&bYou toss $p up and begin to juggle it nervously.", ch, obj, nullptr, TO_CHAR);
    act("&b$n throws $p in the air juggling it easily.", ch, obj, nullptr, TO_ROOM);
    // Several objects can share this location, which is why the code here finds them by walking
    // the inventory.
    equip_char(ch, *obj, LOC_JUGGLED);
    raise_wait(ch, gsn_juggle);
}

void do_sacrifice(Char& ch, std::string_view argument) {
    if (argument.empty() || !str_cmp(argument, ch.name.view())) {
        send_to_char("God appreciates your offer and may accept it later.\n\r", ch);
        return act("$n offers $mself to $s God, who graciously declines.", ch, nullptr, nullptr, TO_ROOM);
    }
    if (!ch.in_room) return;
    std::string_view name = argument;
    // "all" takes everything suitable and "all.sword" takes swords. The size test makes sure a
    // name follows the dot, so a bare "all." is treated as an ordinary object name.
    const bool all = !str_cmp(argument, "all") || (argument.size() > 4 && !str_prefix("all.", argument));
    if (!all) {
        Obj* obj = get_obj_list(ch, argument, ch.in_room->contents);
        if (!obj) return send_to_char("You can't find it.\n\r", ch);
        if (!obj->wear_flags.has(WEAR_TAKE) || guarded_corpse(*obj))
            return act("$p is not an acceptable sacrifice.", ch, obj, nullptr, TO_CHAR);
        return sacrifice_reward(ch, *obj);
    }
    name = argument.size() > 4 ? argument.substr(4) : std::string_view{};
    Room* room = ch.in_room;
    bool found = false;
    // Offered objects leave this list while it is being walked, so the loop depends on a list that
    // allows removal during iteration.
    for (Obj& obj : room->contents) {
        // A reward may have killed the player or moved him to another room, and then the rest of
        // this room is no longer his to offer.
        if (ch.deleted || ch.in_room != room) return;
        if (!name.empty() && !obj_match_name(obj, name)) continue;
        // Buried things are out of reach, and a player's corpse keeps his gear.
        if (!obj.wear_flags.has(WEAR_TAKE) || obj.extra_flags.has(EXTRA_BURIED) || guarded_corpse(obj))
            continue;
        found = true;
        sacrifice_reward(ch, obj);
    }
    if (found || ch.deleted) return;
    if (name.empty()) return send_to_char("You can't find anything to sacrifice.\n\r", ch);
    act("You can't find any $T to sacrifice.", ch, nullptr, name, TO_CHAR);
}

void do_study(Char& ch, std::string_view argument) {
    if (!is_player(ch)) return send_to_char("You can't learn anything more than you already know.\n\r", ch);
    // Cleared before the checks, so a refused attempt drops the state as well.
    ch.pcdata->state_flags &= ~STATE_GRANTED_USE;
    Obj* book = argument.empty() ? nullptr : get_obj_carry(ch, argument);
    if (!book) return send_to_char("You do not have that scroll.\n\r", ch);
    if (book->item_type != ITEM_BOOK) return send_to_char("You can study only books.\n\r", ch);
    // A reader may go three levels beyond his own: level 10 can study a level 13 book.
    if (add_sat(ch.level, 3) < book->level)
        return send_to_char("You are too inexperienced to use this.\n\r", ch);
    // The refusals above cost no time; from here on the reader pays, even for blank pages.
    raise_wait(ch, gsn_study_books);
    act("$n concentrate$% hard on learning from $p.", ch, book, nullptr, TO_ALL);
    if (!book->action_desc.empty()) send_to_char(book->action_desc, ch);
    const int sn = book->value[0];
    if (sn <= 0 || sn >= MAX_SKILL)
        return act("The pages all seem to be blank!", ch, nullptr, nullptr, TO_CHAR);
    if (get_success(ch, gsn_study_books, 80) == 0) return study_fails(ch, *book);

    // A reference into the player's skill array, so the assignment below stores the gain directly.
    int& learned = ch.pcdata->skill[static_cast<std::size_t>(sn)];
    // value[2] is the base ceiling, raised by the adept percentage if the reader has the skill,
    // and value[3] caps the result. With 20, 60 and 75 the ceiling is 80 cut to 75.
    long long ceiling = book->value[2];
    if (has_skill(ch, sn)) ceiling += skill_adept_percent(ch, sn);
    ceiling = std::min<long long>(ceiling, book->value[3]);
    // value[1] limits the gain from one book. With a ceiling of 75, 70 learned and a limit of 10,
    // the room is 5. If nothing is left to learn, the book is kept.
    const long long room = std::min<long long>(ceiling - learned, book->value[1]);
    if (room <= 0) return act("You can't learn any more from $p.", ch, book, nullptr, TO_CHAR);
    // Intelligence 18 and wisdom 16 give a roll of 1 to 26.
    const int roll =
        number_range(1, saturate(static_cast<long long>(get_curr_int(ch)) + get_curr_wis(ch) / 2));
    const std::string_view skill = skill_table[static_cast<std::size_t>(sn)].name;
    act(roll < room ? "&BWith some difficulty, you manage to learn about $T from $p."
                    : "&BYou study $p and learn a little about $T!",
        ch, book, skill, TO_CHAR);
    // The gain is the smaller of roll and room: with a room of 5, a roll of 3 adds 3 and a roll of
    // 8 adds 5.
    learned = add_sat(learned, std::min<long long>(roll, room));
    act("$n appears to have gleaned some knowledge from $p.", ch, book, nullptr, TO_ROOM);
    // A successful reading uses the book up.
    extract_obj(*book);
}

void do_steal(Char& ch, std::string_view argument) {
    if (ch.is_npc()) return send_to_char("That, you cannot do.\n\r", ch);
    auto [what, rest] = one_argument(argument);
    auto [whom, unused] = one_argument(rest);
    if (what.empty() || whom.empty()) return send_to_char("Steal what from whom?\n\r", ch);
    Char* victim = get_char_room(ch, whom);
    if (!victim) return send_to_char("They aren't here.\n\r", ch);
    if (victim == &ch) return send_to_char("Instant success, you steal everything!\n\r", ch);
    if (is_safe(ch, *victim)) return send_to_char("You cannot steal from them.\n\r", ch);
    // Charged before the target is looked up, so a word that matches nothing costs the same time
    // as a real try.
    raise_wait(ch, gsn_steal);

    // Starts from the level difference with a swing of 10 either way, then adds skill and
    // circumstances. A level 30 thief with skill 60 against a sleeping level 25 victim has 5 + 60
    // + 25 = 90 before the swing.
    long long chance = ch.level - victim->level + number_range(-10, 10);
    if (victim->position <= POS_SLEEPING) chance += 25;
    if (is_player(ch)) chance += ch.pcdata->skill[static_cast<std::size_t>(gsn_steal)];
    if (ch.affected_by.has(AFF_SNEAK)) chance += 5;
    if (!can_see(ch, *victim)) chance += 10;

    Loot loot;
    // Shortenings such as "c" or "coin" mean gold, while "gold" must be typed in full. The earlier
    // test for an empty word matters, since an empty prefix would match "coins".
    if (!str_prefix(what, "coins") || !str_cmp(what, "gold")) {
        loot.gold = true;
        chance = chance * 12 / 10;
    } else {
        loot.obj = nth_visible(ch, *victim, what);
        if (!loot.obj) return send_to_char("You can't find it.\n\r", ch);
        // From a chance of 90, a worn object leaves 27, a carried one 72, and gold above makes
        // 108, which no percent roll exceeds.
        chance = loot.obj->worn() ? chance * 3 / 10 : chance * 8 / 10;
    }
    // A player can be robbed only if he is an outlaw at least five levels below the thief: level
    // 30 may rob an outlaw of level 25. With other players the attempt counts as caught whatever
    // the chance.
    const bool open_target =
        victim->is_npc() || (victim->act.has(PLR_OUTLAW) && add_sat(victim->level, 5) <= ch.level);
    if (!open_target || number_percent() > chance) return caught_stealing(ch, *victim);
    if (loot.gold) return take_gold(ch, *victim);
    take_obj(ch, *victim, *loot.obj);
}
