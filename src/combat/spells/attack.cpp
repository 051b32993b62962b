/*
 * Turns a cast into an amount and hands it to `damage` through `strike`. Most amounts come from
 * `spell_damage`, by level and power, while the breaths take theirs from the caster's current
 * health. Spells that share one function find their row in a constant table by skill number, and
 * do nothing without a row. Room spells go through `strike_room` or, when the rest of the area
 * must hear them too, walk `char_list` themselves. A blow can remove the victim or the caster or
 * move them, so code that goes on after one tests `deleted` and `in_room` again.
 */
#include "combat/spells/attack.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "base/arith.h"
#include "base/random.h"
#include "combat/fight/safety.h"
#include "combat/magic/casting.h"
#include "combat/magic/spell_call.h"
#include "combat/spells/offensive.h"
#include "combat/spells/room_walk.h"
#include "world/output/act.h"
#include "world/output/send.h"
#include "world/records/area.h"
#include "world/records/char.h"
#include "world/records/object.h"
#include "world/records/plane.h"
#include "world/records/room.h"
#include "world/records/world.h"
#include "world/rules/affects.h"
#include "world/rules/carrying.h"
#include "world/rules/equipment.h"
#include "world/rules/stats.h"
#include "world/tables/races.h"
#include "world/upcalls.h"

namespace {

// A breath's strength comes from the breather's own health.
int breath_amount(const Char& caster) {
    // The floor of 10 keeps the range in order when health is tiny or negative: at 3 it would run
    // from 1 down to 0, at 10 it is 2 to 2. A breather with 800 health rolls 101 to 200.
    const int hp = std::max(caster.hp, 10);
    return number_range(hp / 8 + 1, hp / 4);
}

// A flooded room does not count as outdoors, even under open sky. `spell_call_lightning` asks this
// both of the caster's room and of the rooms where the flash is seen.
bool is_outdoors(const Room& room) {
    return !room.flags.has(ROOM_INDOORS) && !room.flags.has(ROOM_UNDERGROUND) &&
           !room.flags.has(ROOM_FLOODED) && room.sector != SECT_UNDERWATER;
}

enum class Breath { acid, fire, frost };

// The message an element leaves on a touched object; none for an object the
// element spares. Acid may also wear down armour.
const char* ruin_message(Breath breath, Char& victim, Obj& obj) {
    // The answer has three forms, and `ruin_belongings` depends on the difference: null spares the
    // object, an empty string damages it without a further line, and any other text is shown
    // before the damage.
    switch (breath) {
        case Breath::acid:
            switch (obj.item_type) {
                case ITEM_TREASURE: obj.cost = 0; return "$p is etched and ruined!";
                case ITEM_ARMOUR: {
                    // Armour already worn down to nothing gets no line and loses no more value,
                    // but the empty string still sends it on to be damaged.
                    if (obj.value[0] <= 0) return "";
                    act("$p is pitted and etched!", victim, &obj, {}, TO_CHAR);
                    // One time in four the armour loses a point. The wearer's figures are brought
                    // up to date straight after, since the object may be worn at this moment.
                    if (number_bits(2) == 0) --obj.value[0];
                    update_worn_armour(victim, obj);
                    obj.cost = 0;
                    return "";
                }
                case ITEM_FURNITURE:
                case ITEM_CONTAINER:
                case ITEM_PORTAL: return "$p fumes and dissolves!";
                default: return nullptr;
            }
        case Breath::fire:
            switch (obj.item_type) {
                case ITEM_SCROLL:
                case ITEM_FURNITURE:
                case ITEM_PLANT: return "$p crackles and burns!";
                case ITEM_WAND: return "$p sparks and sputters!";
                case ITEM_STAFF: return "$p smokes and chars!";
                case ITEM_POTION: return "$p bubbles and boils!";
                case ITEM_CONTAINER: return "$p ignites and burns!";
                case ITEM_FOOD:
                case ITEM_LIMB: return "$p blackens and crisps!";
                case ITEM_PILL: return "$p melts and drips!";
                default: return nullptr;
            }
        case Breath::frost:
            switch (obj.item_type) {
                case ITEM_CONTAINER:
                case ITEM_DRINK_CONTAINER:
                case ITEM_POTION: return "$p freezes and shatters!";
                default: return nullptr;
            }
    }
    // Every case above returns, so this is reached only by a value outside the enumeration.
    return nullptr;
}

void ruin_belongings(Breath breath, int sn, int level, Char& caster, Char& victim) {
    // The level serves as a percent chance: at level 30 a roll of 1 to 29 goes on, and above level
    // 100 every roll does. Only then is the victim's save rolled, and a save spares everything
    // carried.
    if (number_percent() >= level || saves_spell(level, victim, &caster, sn)) return;
    for (Obj& obj : victim.carrying) {
        // Each object has one chance in eight of being touched, rolled separately, so one breath
        // may ruin several things or none.
        if (obj.deleted || number_bits(3) != 0) continue;
        const char* message = ruin_message(breath, victim, obj);
        if (!message) continue;
        // The line comes before `damage_obj`, while the object it names is still whole.
        if (*message) act(message, victim, &obj, {}, TO_CHAR);
        damage_obj(&victim, obj, number_fuzzy(1));
        // The loop walks the victim's own list, so it must stop once damage to an object has led
        // to the victim's removal.
        if (victim.deleted) return;
    }
}

// Ties a spell's name to its element, so that one function can serve the three breaths.
struct RuiningBreath {
    std::string_view spell;
    Breath breath;
};

constexpr RuiningBreath ruining_breaths[] = {
    {"acid breath", Breath::acid},
    {"fire breath", Breath::fire},
    {"frost breath", Breath::frost},
};

// The lines of one element, written with `act` codes. When `victim_acts_for_others` is set, $n in
// `to_others` is the victim and $N the caster, the reverse of the other rows.
struct ElementPower {
    std::string_view spell;
    const char* to_caster;
    const char* to_victim;
    const char* to_others;
    bool victim_acts_for_others = false;  // the others' line is told from the victim's side
};

constexpr ElementPower element_powers[] = {
    {"air power", "&cYou summon the swift powers of air to pummel $N!",
     "&cThe air suddenly begins pounding on you from all sides!",
     "&c$N summons the swift powers of air to pummel $n!", true},
    {"earth power", "&yYou call upon the weighty earth powers to shatter $N!",
     "&yYour bones creak under the enormouse pressure of $o earth power!",
     "&y$n calls on earth powers and $N is crushed by $S own weight!"},
    {"fire power", "&rYou direct a raging fire power to turn $N into a pillar of fire!",
     "&rYou feel incredibile heat as $n uses $s fire power to incinerate you.",
     "&r$n summons a raging fire power to turn $N into a pillar of fire!"},
    {"spirit power", "&wYour subtle spirit power attacks $N's life force!",
     "&wYou suddenly feel a wave of intense pain from $o spirit power!",
     "&w$n gestures and $N screams in agony as his spirit is flayed!"},
    {"water power", "&b$N begins to dissolve under the onslaught of your water power!",
     "&bYou feel your entire body dissolving from $o water power!",
     "&b$O form begins to dissolve as $o water power attacks!"},
};

// A spell that strikes the whole room at one power, after its lines: to the
// room and then the caster, to everyone through `act`, or to the room as it
// stands.
struct RoomBlast {
    std::string_view spell;
    int power;
    const char* to_room = nullptr;
    const char* to_caster = nullptr;
    const char* to_all = nullptr;
    const char* room_text = nullptr;
};

// A line left out stays null and is skipped by `spell_room_blast`. The initialisers must keep the
// order in which the fields are declared.
constexpr RoomBlast room_blasts[] = {
    {.spell = "blizzard",
     .power = 5,
     .to_room = "$n calls churning ice from the sky!",
     .to_caster = "You call churning ice from the sky!"},
    {.spell = "inferno", .power = 5, .room_text = "Sheets of flame rage around the room!"},
    {.spell = "cyclone", .power = 7, .to_all = "$n summon$% a swirling cyclone to attack $s enemies."},
    {.spell = "hellfire", .power = 7, .to_all = "$n summon$% the fires of hell and set$% the room ablaze!"},
    {.spell = "wave of oblivion",
     .power = 7,
     .to_room = "$n pounds the room with a wave of &Kdarkness&x!",
     .to_caster = "You pound your enemies with a wave of &Kdarkness&x!"},
};

}  // namespace

template <int Power>
void spell_bolt(int sn, int level, Char& caster, SpellTarget target) {
    if (Char* victim = victim_of(target)) strike(caster, *victim, spell_damage(level, Power), sn);
}
// The template's body is visible only here, so each power that the header points to needs its own
// line in this list. A new `spell_bolt` power without one fails at link time.
template void spell_bolt<2>(int, int, Char&, SpellTarget);
template void spell_bolt<3>(int, int, Char&, SpellTarget);
template void spell_bolt<4>(int, int, Char&, SpellTarget);
template void spell_bolt<5>(int, int, Char&, SpellTarget);
template void spell_bolt<6>(int, int, Char&, SpellTarget);
template void spell_bolt<8>(int, int, Char&, SpellTarget);
template void spell_bolt<9>(int, int, Char&, SpellTarget);

void strike(Char& caster, Char& victim, int amount, int sn) { damage(caster, victim, amount, sn, 0); }

// Tells whom a room spell passes over. Mobiles spare one another, so a mobile's spell can reach
// only players, and `is_safe` has the last word on those who remain.
bool room_spell_spares(Char& caster, Char& person) {
    if (person.deleted || &person == &caster) return true;
    if (caster.is_npc() && person.is_npc()) return true;
    return is_safe(caster, person);
}

// Counts the level in three bands: half the power for each level up to `low`, the full power from
// there to `cap`, and a single point beyond. At power 4 `low` is 20 and `cap` is 36, so level 60
// gives 18 + 24 + 64 + 40 = 146, and the roll is 73 to 146.
int spell_damage(int level, int power) {
    int low = 5 * power;
    int cap = low + static_cast<int>(std::pow(power + 2.5, 1.5));
    // Powers of 9 and more replace the computed bounds with fixed, higher ones.
    // `spell_element_power`, at power 11, therefore stays in the lowest band up to level 150:
    // level 40 gives 46 + 220 = 266.
    if (power == 9) {
        low = 95;
        cap = 150;
    } else if (power >= 10) {
        low = 150;
        cap = 250;
    }
    int base = 4 * power + 2;
    // The bands are taken from the top down, and `level` is cut to the bound after each, so that
    // no level is counted twice.
    if (level > cap) {
        base += level - cap;
        level = cap;
    }
    if (level > low) {
        base += (level - low) * power;
        level = low;
    }
    base += level * power / 2;
    // One cast in 64 doubles the base before the roll, which raises the lower end of the range as
    // well as the upper.
    if (number_bits(6) == 0) base *= 2;
    return number_range(base >> 1, base);
}

void spell_power_word(int sn, int level, Char& caster, SpellTarget target) {
    Char* victim = victim_of(target);
    if (!victim) return;
    // Intelligence adds to a power 9 roll: at level 50 with intelligence 20 the bonus is 50 * 40 /
    // 25 = 80. The sum is made in a wider type and brought back into an int by `saturate`.
    strike(
        caster, *victim,
        saturate(spell_damage(level, 9) + static_cast<long long>(level) * (get_curr_int(caster) + 20LL) / 25),
        sn);
}

void spell_ballistic_attack(int sn, int level, Char& caster, SpellTarget target) {
    Char* victim = victim_of(target);
    if (!victim) return;
    // Told before the blow, while the victim is sure to be there to be named.
    act("$n chuckle$% as a stone strikes $N.", caster, {}, victim, TO_ALL);
    strike(caster, *victim, spell_damage(level, 4), sn);
}

void spell_control_flames(int sn, int level, Char& caster, SpellTarget target) {
    Char* victim = victim_of(target);
    if (!victim) return;
    // A light in either floating slot is enough; the spell is refused only when both are empty.
    if (!get_eq_char(caster, LOC_LFLOAT) && !get_eq_char(caster, LOC_RFLOAT)) {
        send_to_char("You must be carrying a floating light source.\n\r", caster);
        return;
    }
    strike(caster, *victim, spell_damage(level, 4), sn);
}

// Fuller health takes more of the acid; the sums are wide, since health and
// damage both run large, and a target without health takes none.
void spell_acid_blast(int sn, int level, Char& caster, SpellTarget target) {
    Char* victim = victim_of(target);
    if (!victim) return;
    std::int64_t amount = 0;
    // At full health the victim takes four thirds of the roll, at half health two thirds: a roll
    // of 150 becomes 200 or 100. Multiplying before dividing keeps the fraction from being lost.
    if (victim->maxhp > 0) amount = std::int64_t{spell_damage(level, 7)} * victim->hp * 4 / victim->maxhp / 3;
    // Negative health would give a negative amount, so it is raised to 0. The strike is still made
    // with 0.
    strike(caster, *victim, saturate(std::max<std::int64_t>(amount, 0)), sn);
}

void spell_element_power(int sn, int level, Char& caster, SpellTarget target) {
    const ElementPower* power = row_of_skill<ElementPower>(element_powers, sn);
    Char* victim = victim_of(target);
    if (!power || !victim) return;
    act(power->to_caster, caster, {}, victim, TO_CHAR);
    act(power->to_victim, caster, {}, victim, TO_VICT);
    // Swapping the two characters swaps what $n and $N stand for, which is how the "air power" row
    // is written.
    if (power->victim_acts_for_others)
        act(power->to_others, *victim, {}, &caster, TO_NOTVICT);
    else
        act(power->to_others, caster, {}, victim, TO_NOTVICT);
    strike(caster, *victim, spell_damage(level, 11), sn);
}

void spell_ruining_breath(int sn, int level, Char& caster, SpellTarget target) {
    const RuiningBreath* row = row_of_skill<RuiningBreath>(ruining_breaths, sn);
    Char* victim = victim_of(target);
    if (!row || !victim) return;
    // The belongings suffer before the blow lands, while the victim still carries them. Losing
    // them may already have removed either party, hence the test before the strike.
    ruin_belongings(row->breath, sn, level, caster, *victim);
    if (victim->deleted || caster.deleted) return;
    strike(caster, *victim, breath_amount(caster), sn);
}
// Unlike the ruining breaths it has no use for the level, since nothing here but the caster's
// health sets the amount.
void spell_lightning_breath(int sn, int, Char& caster, SpellTarget target) {
    if (Char* victim = victim_of(target)) strike(caster, *victim, breath_amount(caster), sn);
}

void spell_gas_breath(int sn, int level, Char& caster, SpellTarget) {
    // The room is remembered before anyone is struck, so that the poison can be held back from a
    // person whom the blow has killed or sent elsewhere.
    Room* room = caster.in_room;
    strike_room(caster, [&](Char& person) {
        // The amount is rolled anew for each person from the caster's health at that moment, so
        // health lost during the breath weakens what follows.
        strike(caster, person, breath_amount(caster), sn);
        if (!person.deleted && !caster.deleted && person.in_room == room)
            spell_poison(gsn_poison, level, caster, &person);
    });
}

void spell_room_blast(int sn, int level, Char& caster, SpellTarget) {
    const RoomBlast* blast = row_of_skill<RoomBlast>(room_blasts, sn);
    if (!blast) return;
    if (blast->to_room) act(blast->to_room, caster, {}, {}, TO_ROOM);
    if (blast->to_caster) act(blast->to_caster, caster, {}, {}, TO_CHAR);
    if (blast->to_all) act(blast->to_all, caster, {}, {}, TO_ALL);
    // `send_to_room` needs a room to refer to, so this line is skipped for a caster who is
    // nowhere.
    if (blast->room_text && caster.in_room) send_to_room(blast->room_text, *caster.in_room);
    // Each person gets a separate roll at the row's power; the room does not share one amount.
    strike_room(caster, [&](Char& person) { strike(caster, person, spell_damage(level, blast->power), sn); });
}

// Big bodies make big targets.
void spell_meteor_swarm(int sn, int level, Char& caster, SpellTarget) {
    act("$n calls a rain of stones from the heavens!", caster, {}, {}, TO_ROOM);
    act("You call stones from the heavens to strike your enemies!", caster, {}, {}, TO_CHAR);
    strike_room(caster, [&](Char& person) {
        // The size factor is (size / 3 + 20) / 80: size 60 halves the roll and size 180 takes all
        // of it. The multiplication comes first, since 40 / 80 alone would be 0 in whole numbers.
        strike(caster, person, spell_damage(level, 8) * (get_size(person) / 3 + 20) / 80, sn);
    });
}

void spell_ultrablast(int sn, int, Char& caster, SpellTarget) {
    strike_room(caster, [&](Char& person) { strike(caster, person, breath_amount(caster), sn); });
}

// The creatures of the dark are less hurt by light but blinded the same.
void spell_colour_spray(int sn, int level, Char& caster, SpellTarget) {
    if (caster.in_room)
        send_to_room("Multi-coloured shards of light spray around the room!", *caster.in_room);
    strike_room(caster, [&](Char& person) {
        // The save wards off only the blindness and its -4 to hit; the damage below lands either
        // way.
        if (!saves_spell(level, person, &caster, sn))
            affect_to_char(person, make_affect(sn, level, 5, APPLY_HITROLL, -4, {AFF_BLIND}), nullptr);
        const bool shuns_sun = race_info(person.race).race_flags.has(RACE_NO_SUN);
        strike(caster, person, shuns_sun ? spell_damage(level, 4) : spell_damage(level + 5, 5), sn);
    });
}

void spell_earthquake(int sn, int level, Char& caster, SpellTarget) {
    send_to_char("The earth trembles beneath your feet!\n\r", caster);
    act("$n makes the earth tremble and shiver.", caster, {}, {}, TO_ROOM);
    Room* room = caster.in_room;
    if (!room) return;
    // The walk covers everyone in the world, not just the room, so that people elsewhere in the
    // area feel the tremor.
    for (Char& ch : char_list) {
        // Tested on every step, since an earlier strike may have led to the caster's death or
        // departure. The spell then ends for everyone not yet reached.
        if (caster.deleted || caster.in_room != room) return;
        if (ch.deleted || !ch.in_room) continue;
        if (ch.in_room == room) {
            if (!room_spell_spares(caster, ch)) strike(caster, ch, spell_damage(level, 4), sn);
        } else if (ch.in_room->area == room->area) {
            send_to_char("The earth trembles and shivers.\n\r", ch);
        }
    }
}

void spell_call_lightning(int sn, int level, Char& caster, SpellTarget) {
    Room* room = caster.in_room;
    if (!room) return;
    if (!is_outdoors(*room)) {
        send_to_char("You must be out of doors.\n\r", caster);
        return;
    }
    const Plane* plane = room_plane(room);
    // Weather belongs to the plane, and a room without one counts as having fair weather. Both
    // refusals come before any message to the room, so a failed cast is seen by the caster alone.
    if (!plane || plane->sky < 2) {
        send_to_char("You need bad weather.\n\r", caster);
        return;
    }
    send_to_char("God's lightning strikes your foes!\n\r", caster);
    act("$n calls God's lightning to strike $s foes!", caster, {}, {}, TO_ROOM);
    for (Char& ch : char_list) {
        if (caster.deleted || caster.in_room != room) return;
        if (ch.deleted || !ch.in_room) continue;
        if (ch.in_room == room) {
            if (!room_spell_spares(caster, ch)) strike(caster, ch, spell_damage(level, 6), sn);
        } else if (ch.in_room->area == room->area && is_outdoors(*ch.in_room) && ch.position > POS_SLEEPING) {
            send_to_char("Lightning flashes in the sky.\n\r", ch);
        }
    }
}
