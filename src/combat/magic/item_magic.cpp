// Magic items: the item-casting core, brandish, zap, recite and quaff, and
// brewing and scribing spells into potions and scrolls.
#include "combat/magic/item_magic.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "base/arith.h"
#include "base/format.h"
#include "base/log.h"
#include "base/random.h"
#include "base/text.h"
#include "combat/fight/defences.h"
#include "combat/fight/rounds.h"
#include "combat/fight/safety.h"
#include "combat/magic/casting.h"
#include "world/output/act.h"
#include "world/output/send.h"
#include "world/records/char.h"
#include "world/records/object.h"
#include "world/records/room.h"
#include "world/rules/equipment.h"
#include "world/rules/finders.h"
#include "world/rules/placement.h"
#include "world/rules/speech.h"
#include "world/rules/stats.h"
#include "world/rules/trust.h"
#include "world/tables/skills.h"
#include "world/upcalls.h"

namespace {

// A floor under the user's wait, applied through std::max: a user already waiting 30 keeps 30,
// while one waiting 5 goes up to 24.
constexpr int MIN_USE_WAIT = 24;

// The range tests must come before the table lookup, since the number comes straight from an
// item's values and may lie outside skill_table.
bool bad_spell(int sn) { return sn < 0 || sn >= MAX_SKILL || !skill_table[sn].spell_fun; }

// Tells the user why when it refuses. An item may be up to three levels above its user: at level
// 10 an item of level 13 works and one of level 14 does not. The saturating add keeps a huge level
// from wrapping round to a negative one.
bool too_inexperienced(Char& ch, const Obj& obj) {
    if (add_sat(ch.level, 3) >= obj.level) return false;
    send_to_char("You are too inexperienced to use this.\n\r", ch);
    return true;
}

// A pet must be a mobile for the flag to count, but a charm takes away the will of players and
// mobiles alike.
bool without_free_will(const Char& ch) {
    return (ch.is_npc() && ch.act.has(ACT_PET)) || ch.affected_by.has(AFF_CHARM);
}

// What a failed roll does, by the kind of item.
struct Mishap {
    // A pointer rather than the number itself, so the skill number is read when the roll is made
    // and not when this table is initialised.
    int* gsn;
    const char* unable_char;
    const char* unable_room;
    const char* fizzle_char;
    const char* fizzle_room;
    const char* ruin_char;
    const char* ruin_room;
    const char* blaze;  // a charged item's last charge going
};

const Mishap staff_mishap{&gsn_staves,
                          "You are unable to invoke the power of $p.",
                          "$n is unable to invoke the power of $p.",
                          "You summon the power of $p, but it fizzles away.",
                          "$n summons the power of $p, but it fizzles away.",
                          "You can't control the power of $p, and it shatters!",
                          "$p shatters into tiny pieces!",
                          "$p blazes bright and is gone."};
const Mishap wand_mishap{&gsn_wands,
                         "You are unable to invoke the power of $p.",
                         "$n is unable to invoke the power of $p.",
                         "You summon the power of $p, but it fizzles away.",
                         "$n summons the power of $p, but it fizzles away.",
                         "You can't control the power of $p, and it explodes!",
                         "$p explodes into fragments!",
                         "$p blazes bright and is gone."};

// Destroys the item and hurts its user for as many points as the item had levels. The level is
// copied out first because the item must not be read once it is extracted.
void ruin(Char& ch, Obj& obj, int gsn) {
    const int level = obj.level;
    extract_obj(obj);
    damage(ch, ch, level, gsn, 0);
}

// The user's skill roll with a charged item; false when a mishap ended the use.
bool charged_roll(Char& ch, Obj& obj, const Mishap& m) {
    // Mobiles skip the roll, so no mishap can befall them here.
    if (ch.is_npc() || get_success(ch, *m.gsn, 100)) return true;
    // Three random bits give 0 to 7: four results in eight leave the item untouched, three waste a
    // charge, and only a 7 destroys the item and hurts the user.
    const int roll = number_bits(3);
    if (roll <= 3) {
        act(m.unable_char, ch, &obj, nullptr, TO_CHAR);
        act(m.unable_room, ch, &obj, nullptr, TO_ROOM);
    } else if (roll <= 6) {
        act(m.fizzle_char, ch, &obj, nullptr, TO_CHAR);
        act(m.fizzle_room, ch, &obj, nullptr, TO_ROOM);
        // The caller returns on a mishap without reaching consume(), so the wasted charge has to
        // be taken here. An item on its last charge drops from 1 to 0 and is destroyed at once.
        obj.value[2] = add_sat(obj.value[2], -1);
        if (obj.value[2] <= 0) {
            act(m.blaze, ch, &obj, nullptr, TO_CHAR);
            act(m.blaze, ch, &obj, nullptr, TO_ROOM);
            extract_obj(obj);
        }
    } else {
        act(m.ruin_char, ch, &obj, nullptr, TO_CHAR);
        act(m.ruin_room, ch, &obj, nullptr, TO_ROOM);
        ruin(ch, obj, *m.gsn);
    }
    return false;
}

// The counterpart of charged_roll() for scrolls, with the same odds. A scroll has no charges to
// lose, so the middle results (4 to 6) destroy it outright, and a 7 also hurts the reader. False
// means the recital is over, and the scroll may already be gone.
bool scroll_roll(Char& ch, Obj& scroll) {
    if (ch.is_npc() || get_success(ch, gsn_scrolls, 100)) return true;
    const int roll = number_bits(3);
    if (roll <= 3) {
        act("$n can't understand $p at all.", ch, &scroll, nullptr, TO_ALL);
    } else if (roll <= 6) {
        send_to_char("You must have said something incorrectly.\n\r", ch);
        act("$n must have said something incorrectly.", ch, nullptr, nullptr, TO_ROOM);
        act("$p blazes brightly, then is gone.", ch, &scroll, nullptr, TO_CHAR);
        act("$p blazes brightly and disappears.", ch, &scroll, nullptr, TO_ROOM);
        extract_obj(scroll);
    } else {
        act("You completely botch the recitation, and $p bursts into flames!!", ch, &scroll, nullptr,
            TO_CHAR);
        act("$p glows and then bursts into flame!", ch, &scroll, nullptr, TO_ROOM);
        ruin(ch, scroll, gsn_scrolls);
    }
    return false;
}

// Runs the item's use program, if it has one. It has to come before consume(), which may extract
// the item. The spells just cast may have removed the user, the item or the target, so all three
// are checked again, and a deleted target is passed on as none.
void use_trigger(Char& ch, Obj& obj, Char* target) {
    if (ch.deleted || obj.deleted || !obj.obj_index || !obj.obj_index->progtypes.has(PROG_USE)) return;
    obj_percent_trigger(&ch, obj, target && !target->deleted ? target : nullptr, PROG_USE);
}

// A mobile of its own will keeps its items; a charmed one or a pet uses them up.
void consume(Char& ch, Obj& obj) {
    // The use program may have removed either one, so this is tested again before the item is
    // touched.
    if (ch.deleted || obj.deleted) return;
    if (ch.is_npc() && !ch.affected_by.has(AFF_CHARM) && !ch.act.has(ACT_PET)) return;
    if (obj.item_type == ITEM_STAFF || obj.item_type == ITEM_WAND) {
        // An item that arrives here with no charges drops to -1 and is destroyed as well, so
        // trying an empty staff or wand uses it up. With 3 charges it goes to 2 and stays.
        obj.value[2] = add_sat(obj.value[2], -1);
        if (obj.value[2] > 0) return;
        const char* gone =
            obj.item_type == ITEM_STAFF ? "$p blazes bright and is gone." : "$p explodes into fragments.";
        act(gone, ch, &obj, nullptr, TO_CHAR);
        act(gone, ch, &obj, nullptr, TO_ROOM);
    }
    extract_obj(obj);
}

// The spells of a scroll or potion in turn; a later one is skipped when the
// user, the character or the object it aimed at is gone or no longer here.
void cast_slots(Obj& item, Char& ch, Char* victim, Obj* obj, std::string_view argument) {
    // The spells and their level are copied before the first cast, so the loop does not depend on
    // what a spell does to the item.
    const std::array<int, 3> spells{item.value[1], item.value[2], item.value[3]};
    const int level = item.value[0];
    Room* const where = ch.in_room;
    for (int sn : spells) {
        // If the user is gone or has moved, the remaining spells are dropped altogether. A missing
        // target only skips the current spell.
        if (ch.deleted || ch.in_room != where) return;
        if (victim && (victim->deleted || victim->in_room != where)) continue;
        // An object still counts as present if the user carries it or if it lies in the room where
        // the use began.
        if (obj && (obj->deleted || (obj->carried_by != &ch && obj->in_room != where))) continue;
        obj_cast_spell(sn, level, ch, victim, obj, argument);
    }
}

// Who a brandished staff reaches.
bool staff_reaches(const Char& user, const Char& other, int kind) {
    // Spells without a target and spells on oneself select the user alone, so they are cast once
    // and not once per person present. Offensive ones reach the other side: a player's staff
    // strikes mobiles and a mobile's strikes players. The rest go to the user's own side, the user
    // included.
    switch (kind) {
        case TARGET_IGNORE:
        case TARGET_SELF: return &other == &user;
        case TARGET_OFFENSIVE: return other.is_npc() != user.is_npc();
        default: return other.is_npc() == user.is_npc();
    }
}

// What sets brewing apart from scribing, so that craft() can serve both: the skill, the kind of
// blank item needed, the messages, and the spell that strikes the crafter on failure.
struct Craft {
    int* gsn;
    const char* refusal;
    const char* what_spell;
    ItemType item;
    const char* not_holding;
    // When set, only spells of the defensive and self kinds are accepted.
    bool defensive_only;
    const char* begins;
    const char* failure;
    // A spell name, looked up at the moment of failure. If no such spell can be cast, the item is
    // still lost but nothing strikes the crafter.
    std::string_view destruction;
};

const Craft brewing{&gsn_brew,
                    "You do not know how to brew potions.\n\r",
                    "Brew what spell?\n\r",
                    ITEM_POTION,
                    "You are not holding a vial.\n\r",
                    true,
                    "$n begins preparing a potion.",
                    "$p explodes violently!",
                    "acid blast"};
const Craft scribing{&gsn_scribe,
                     "You do not know how to scribe scrolls.\n\r",
                     "Scribe what spell?\n\r",
                     ITEM_SCROLL,
                     "You are not holding a parchment.\n\r",
                     false,
                     "$n begins writing a scroll.",
                     "$p bursts in flames!",
                     "fireball"};

// Checks the crafter, the spell and the blank in hand, makes the crafting rolls, and leaves the
// rest to imbue_spell(), which has its own tests for mana, concentration and whether the item
// survives. Passing the rolls here therefore does not yet mean success.
void craft(Char& ch, std::string_view argument, const Craft& c) {
    // Mobiles would pass the test and pay nothing, so they may not craft.
    if (ch.is_npc() || !ch.pcdata || *c.gsn <= 0 || !has_skill(ch, *c.gsn)) {
        send_to_char(c.refusal, ch);
        return;
    }
    while (!argument.empty() && argument.front() == ' ') argument.remove_prefix(1);
    // Everything after the leading spaces is taken as the spell name, so a name of several words
    // needs no quotes.
    if (argument.empty()) {
        send_to_char(c.what_spell, ch);
        return;
    }
    Obj* item = nullptr;
    // The blank must be held in either hand; one that is merely carried does not count. The first
    // match is used.
    for (Obj& obj : ch.carrying) {
        if (!obj.deleted && obj.item_type == c.item &&
            (obj.wear_loc == LOC_LHOLD || obj.wear_loc == LOC_RHOLD)) {
            item = &obj;
            break;
        }
    }
    if (!item) {
        send_to_char(c.not_holding, ch);
        return;
    }
    const int sn = skill_lookup(argument);
    if (sn < 0) {
        send_to_char("You don't know any spells by that name.\n\r", ch);
        return;
    }
    if (c.defensive_only && skill_table[sn].target != TARGET_DEFENSIVE &&
        skill_table[sn].target != TARGET_SELF) {
        send_to_char("You cannot brew that spell.\n\r", ch);
        return;
    }
    act(c.begins, ch, nullptr, nullptr, TO_ROOM);
    // The wait is set before the rolls, so a failed attempt costs as much time as a successful
    // one.
    ch.wait = std::max(ch.wait, skill_table[*c.gsn].beats);

    // Immortals skip both rolls. For the second, intelligence 18 and wisdom 18 give 90 + 54 - 104
    // = 40, so a percentage roll above 40 fails. At 13 and 13 the sum is 0 and no roll from 1 to
    // 100 can pass.
    if (get_trust(ch) < immortal_trust &&
        (number_percent() > get_success(ch, *c.gsn, 120) ||
         number_percent() > 5LL * get_curr_int(ch) + 3LL * get_curr_wis(ch) - 104)) {
        act(c.failure, ch, item, nullptr, TO_CHAR);
        act(c.failure, ch, item, nullptr, TO_ROOM);
        // The item goes before the blast is cast, so the spell finds it already extracted.
        extract_obj(*item);
        const int blast = skill_lookup(c.destruction);
        if (blast > 0 && skill_table[blast].spell_fun)
            skill_table[blast].spell_fun(blast, std::clamp(ch.level, 1, 500), ch, SpellTarget{&ch});
        return;
    }
    imbue_spell(sn, ch.level, ch, *item);
}

// How a staff or a wand is refused to a user without free will, and the
// name its bad spell is logged under.
struct ChargedUse {
    const char* no_will_to_user;
    const char* no_will_to_room;
    const char* logged_as;
};
constexpr ChargedUse brandishing{"You try to brandish $p, but you have no free will.",
                                 "$n tries to brandish $p, but has no free will.", "Do_brandish"};
constexpr ChargedUse zapping{"You try to zap $p, but you have no free will.",
                             "$n tries to zap $p, but has no free will.", "Do_zap"};

// The spell the item gives off, or -1 when the user has no will of his own
// (he and the room are told) or the item holds no castable spell (logged).
int willed_spell(Char& ch, Obj& item, const ChargedUse& use) {
    if (without_free_will(ch)) {
        act(use.no_will_to_user, ch, &item, nullptr, TO_CHAR);
        act(use.no_will_to_room, ch, &item, nullptr, TO_ROOM);
        return -1;
    }
    // Staves and wands hold one spell in value 3 and their charges in value 2, whereas scrolls and
    // potions use values 1 to 3 for spells. Value 0 is the spell level for all of them.
    const int sn = item.value[3];
    if (bad_spell(sn)) {
        bug("%s: bad sn %d.", use.logged_as, sn);
        return -1;
    }
    return sn;
}

}  // namespace

// Casts one spell from an item with no mana cost and no skill roll. The spell's target kind
// decides which of victim and obj is used and what stands in for a missing one, so callers may
// pass both or neither.
void obj_cast_spell(int sn, int level, Char& ch, Char* victim, Obj* obj, std::string_view argument) {
    // An empty spell slot holds 0, so this is the ordinary case for a partly filled scroll or
    // potion and is passed over without a log entry.
    if (sn < 1) return;
    if (sn >= MAX_SKILL || !skill_table[sn].spell_fun) {
        bug("Obj_cast_spell: bad sn %d.", sn);
        return;
    }
    // Area files may hold any spell level; the spells divide and loop by it.
    level = std::clamp(level, 1, 1000);
    const int kind = skill_table[sn].target;
    SpellTarget target;
    switch (kind) {
        case TARGET_IGNORE: break;
        case TARGET_OFFENSIVE:
            // With no victim given, an offensive spell goes to the user's current opponent, and
            // without one the cast is refused.
            if (!victim) victim = ch.fighting;
            if (!victim) {
                send_to_char("You can't find them.\n\r", ch);
                return;
            }
            // The safety test comes first, so a forbidden attack neither reaches check_killer()
            // nor casts anything.
            if (is_safe(ch, *victim)) return;
            check_killer(ch, *victim);
            target = victim;
            break;
        case TARGET_DEFENSIVE:
            if (!victim) victim = &ch;
            target = victim;
            break;
        case TARGET_SELF:
            // Whatever victim the caller passed is replaced by the user.
            victim = &ch;
            target = victim;
            break;
        case TARGET_OBJECT:
            if (!obj) {
                send_to_char("You can't find that.\n\r", ch);
                return;
            }
            victim = nullptr;
            target = obj;
            break;
        default: bug("Obj_cast_spell: bad target for sn %d.", sn); return;
    }
    // The text is global and is meant for this one cast, so it is set just before the spell
    // function runs and cleared right after it.
    target_name = std::string(argument);
    skill_table[sn].spell_fun(sn, level, ch, target);
    target_name.clear();

    // From here on it is the victim's answer to an attack. Spells of other kinds, a spell turned
    // on oneself and a user who did not survive provoke none.
    if (kind != TARGET_OFFENSIVE || victim == &ch || ch.deleted) return;
    // A follower does not strike back at its own master. The others do so only if they are still
    // here, alive and not already in a fight, since the spell may have changed any of that.
    if (victim->master.get() == &ch) return;
    if (victim->in_room == ch.in_room && !victim->deleted && !victim->fighting) multi_hit(*victim, ch, -1);
}

// Uses the held staff on a whole group. Refusals come before the wait is set and so cost no time.
// A mishap ends the use early, without the use program or consume(), because charged_roll() has
// already settled what the staff loses.
void do_brandish(Char& ch, std::string_view) {
    Obj* staff = get_eq_by_type(ch, ITEM_STAFF, true);
    if (!staff) {
        send_to_char("You aren't holding a staff.\n\r", ch);
        return;
    }
    const int sn = willed_spell(ch, *staff, brandishing);
    if (sn < 0 || too_inexperienced(ch, *staff)) return;
    ch.wait = std::max(ch.wait, MIN_USE_WAIT);

    // An empty staff skips the roll and the spells but still goes on to the use program and to
    // consume().
    if (staff->value[2] > 0) {
        const int kind = skill_table[sn].target;
        if (kind < TARGET_IGNORE || kind > TARGET_SELF) {
            bug("Do_brandish: bad target for sn %d.", sn);
            return;
        }
        act("You brandish $p.", ch, staff, nullptr, TO_CHAR);
        act("$n brandishes $p.", ch, staff, nullptr, TO_ROOM);
        if (!charged_roll(ch, *staff, staff_mishap)) return;
        Room* const where = ch.in_room;
        // The targets are gathered before the first cast because a spell may kill or move people
        // and so change the room's list while it is being walked. Each is then checked again just
        // before its turn.
        std::vector<Char*> reached;
        if (where)
            for (Char& other : where->people)
                if (!other.deleted && staff_reaches(ch, other, kind)) reached.push_back(&other);
        for (Char* other : reached) {
            // The remaining targets are spared once the user is gone or elsewhere. This return
            // also bypasses the use program and consume().
            if (ch.deleted || ch.in_room != where) return;
            if (other->deleted || other->in_room != where) continue;
            obj_cast_spell(sn, staff->value[0], ch, other, nullptr);
        }
    }
    use_trigger(ch, *staff, nullptr);
    consume(ch, *staff);
}

void do_zap(Char& ch, std::string_view argument) {
    auto [word, rest] = one_argument(argument);
    // With no name given the wand is aimed at the current opponent, so a bare command works only
    // in a fight.
    if (word.empty() && !ch.fighting) {
        send_to_char("Zap whom or what?\n\r", ch);
        return;
    }
    Obj* wand = get_eq_by_type(ch, ITEM_WAND, true);
    if (!wand) {
        send_to_char("You aren't holding a wand.\n\r", ch);
        return;
    }
    if (too_inexperienced(ch, *wand)) return;
    Char* victim = nullptr;
    Obj* obj = nullptr;
    if (!word.empty()) {
        // People are searched before objects, so a character hides an object that answers to the
        // same name. Once past this block either victim or obj is set, which the messages below
        // depend on.
        victim = get_char_room(ch, word);
        if (!victim) obj = get_obj_here(ch, word);
        if (!victim && !obj) {
            send_to_char("You can't find it.\n\r", ch);
            return;
        }
    } else {
        victim = ch.fighting;
    }
    const int sn = willed_spell(ch, *wand, zapping);
    if (sn < 0) return;
    ch.wait = std::max(ch.wait, MIN_USE_WAIT);

    if (wand->value[2] > 0) {
        if (obj) {
            act("You zap $P with $p.", ch, wand, obj, TO_CHAR);
            act("$n zaps $P with $p.", ch, wand, obj, TO_ROOM);
        } else if (victim == &ch) {
            act("You zap yourself with $p.", ch, wand, nullptr, TO_CHAR);
            act("$n zaps $mself with $p.", ch, wand, nullptr, TO_ROOM);
        } else {
            act("You zap $N with $p.", ch, wand, victim, TO_CHAR);
            act("$n zaps $N with $p.", ch, wand, victim, TO_ROOM);
        }
        if (!charged_roll(ch, *wand, wand_mishap)) return;
        // Both pointers are handed over; the spell's target kind may still reject the choice, for
        // instance an object under an offensive spell when the user has no opponent.
        obj_cast_spell(sn, wand->value[0], ch, victim, obj, argument);
    }
    use_trigger(ch, *wand, victim);
    consume(ch, *wand);
}

// Reads up to three spells off a carried scroll. The target is looked up before the recital, and
// the wait is set only after silence and lack of free will have been ruled out, so those refusals
// cost neither time nor scroll.
void do_recite(Char& ch, std::string_view argument) {
    auto [word, rest] = one_argument(argument);
    Obj* scroll = get_obj_carry(ch, word);
    if (!scroll) {
        send_to_char("You do not have that scroll.\n\r", ch);
        return;
    }
    if (scroll->item_type != ITEM_SCROLL) {
        send_to_char("You can recite only scrolls.\n\r", ch);
        return;
    }
    if (too_inexperienced(ch, *scroll)) return;
    Char* victim = nullptr;
    Obj* obj = nullptr;
    if (!rest.empty()) {
        const std::string named = one_argument(rest).first;
        // Both a character and an object are looked up because the scroll's spells may differ in
        // target kind; obj_cast_spell() picks the fitting one for each.
        victim = get_char_room(ch, named);
        obj = get_obj_here(ch, named);
    } else {
        // With no target named, the opponent comes first and otherwise the reader, so out of
        // combat an offensive spell on the scroll is aimed at the reader.
        victim = ch.fighting ? ch.fighting.get() : &ch;
    }
    if (cannot_speak(ch)) {
        send_to_char("Your lips move but no sound comes out.\n\r", ch);
        return;
    }
    if (without_free_will(ch)) {
        act("$n tries to recite $p, but has no free will.", ch, scroll, nullptr, TO_ALL);
        return;
    }
    ch.wait = std::max(ch.wait, MIN_USE_WAIT);
    act("$n recite$% $p.", ch, scroll, nullptr, TO_ALL);
    if (!scroll->action_desc.empty()) send_to_char(scroll->action_desc, ch);
    // After a mishap the scroll may be extracted, so nothing below may touch it.
    if (!scroll_roll(ch, *scroll)) return;
    cast_slots(*scroll, ch, victim, obj, rest);
    use_trigger(ch, *scroll, victim);
    consume(ch, *scroll);
}

// The drinker is the victim of every spell in the potion. Unlike the other uses this one has no
// skill roll, no test of free will and no added wait.
void do_quaff(Char& ch, std::string_view argument) {
    auto [word, rest] = one_argument(argument);
    if (word.empty()) {
        send_to_char("Quaff what?\n\r", ch);
        return;
    }
    Obj* potion = get_obj_carry(ch, word);
    if (!potion) {
        send_to_char("You do not have that potion.\n\r", ch);
        return;
    }
    if (potion->item_type != ITEM_POTION) {
        send_to_char("You can quaff only potions.\n\r", ch);
        return;
    }
    act("You quaff $p.", ch, potion, nullptr, TO_CHAR);
    act("$n quaffs $p.", ch, potion, nullptr, TO_ROOM);
    if (!potion->action_desc.empty()) send_to_char(potion->action_desc, ch);
    // A potion too strong for the drinker casts nothing but is still drunk: the use program runs
    // and consume() follows as usual.
    if (add_sat(ch.level, 3) < potion->level)
        act("$p is too high level for you.", ch, potion, nullptr, TO_CHAR);
    else
        cast_slots(*potion, ch, &ch, nullptr, rest);
    use_trigger(ch, *potion, nullptr);
    consume(ch, *potion);
}

void do_brew(Char& ch, std::string_view argument) { craft(ch, argument, brewing); }
void do_scribe(Char& ch, std::string_view argument) { craft(ch, argument, scribing); }

// Adds one spell to the first open slot of a potion or scroll, at three times the spell's mana
// cost. It may fail at two stages: lost concentration spares the item and takes half the mana,
// while a failed enchantment takes all the mana and the item with it.
void imbue_spell(int sn, int level, Char& ch, Obj& obj) {
    if (sn <= 0 || sn >= MAX_SKILL || !skill_table[sn].spell_fun) {
        send_to_char("That is not a spell.\n\r", ch);
        return;
    }
    // A gap in the slots is filled first; the survival chance goes by how many
    // spells the item already holds.
    int filled = 0;
    int slot = 0;
    // With values 5, 0 and 9 the open slot is 2 and two spells are counted as held. A negative
    // value counts as open, just like 0.
    for (int i = 1; i <= 3; ++i) {
        if (obj.value[i] > 0)
            ++filled;
        else if (slot == 0)
            slot = i;
    }
    if (slot == 0) {
        act("$p cannot contain any more spells.", ch, &obj, nullptr, TO_CHAR);
        return;
    }
    std::array<int, 5> cost{};
    // The product is formed in 64 bits and then cut back to int, so a very large cost cannot
    // overflow.
    for (int s = 0; s < 5; ++s) cost[s] = saturate(3LL * skill_cost(ch, sn, s));
    if (!ch.is_npc()) {
        // All five pools are checked before any is charged, so a shortage in the last one leaves
        // the others untouched.
        for (int s = 0; s < 5; ++s) {
            if (ch.mana[s] < cost[s]) {
                send_to_char("You don't have enough mana.\n\r", ch);
                return;
            }
        }
    }
    if (!get_success(ch, sn, 100)) {
        send_to_char("You lost your concentration.\n\r", ch);
        // A base cost of 10 in one sphere makes a full price of 30, of which 15 is lost here. The
        // item is still unchanged at this point.
        for (int s = 0; s < 5; ++s) ch.mana[s] -= cost[s] / 2;
        return;
    }
    for (int s = 0; s < 5; ++s) ch.mana[s] -= cost[s];
    obj.value[slot] = sn;
    // The item has one level for all its spells, so each new spell resets it for the earlier ones
    // too. A level 30 crafter leaves an item of level 30 that casts at 29; level 1 stores 0, which
    // obj_cast_spell() raises to 1.
    if (level > 0) {
        obj.level = level;
        obj.value[0] = level - 1;
    }

    const std::string_view kind = obj.item_type == ITEM_POTION ? "potion" : "scroll";
    // Indexed by the spells held before this one: the base chance is 80 for the first, 25 for the
    // second and 10 for the third, then adjusted by how far intelligence lies from 15. Immortals
    // are exempt from the roll.
    constexpr std::array<int, 3> survival{80, 25, 10};
    const int chance =
        compound_scale(survival[static_cast<std::size_t>(std::min(filled, 2))], 3, get_curr_int(ch) - 15LL);
    if (get_trust(ch) < immortal_trust && number_percent() > chance) {
        ch_printf(ch, "The magic enchantment has failed --- the %s vanishes.\n\r", kind);
        // Spells imbued earlier are lost together with the item.
        extract_obj(obj);
        return;
    }
    std::string names;
    for (int i = 1; i <= 3; ++i) {
        const int held = obj.value[i];
        // Slots may hold numbers that were not put there by this function, so the range is tested
        // before the name is read from the table.
        if (held <= 0 || held >= MAX_SKILL) continue;
        if (!names.empty()) names += ", ";
        names += skill_table[held].name;
    }
    // The description is rebuilt from all the slots each time, so it lists the earlier spells
    // along with the new one, in slot order and separated by commas.
    obj.short_descr = format("a %s of %s", kind, names);
    if (str_infix(kind, obj.name.view())) obj.name = format("%s %s", obj.name.view(), kind);
    ch_printf(ch, "You have imbued a new spell to the %s.\n\r", kind);
}
