// The protective and enhancing spells.
#include "combat/spells/protective.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "base/log.h"
#include "base/random.h"
#include "combat/magic/spell_call.h"
#include "world/output/act.h"
#include "world/output/send.h"
#include "world/records/char.h"
#include "world/records/object.h"
#include "world/records/room.h"
#include "world/rules/affects.h"
#include "world/rules/stats.h"
#include "world/rules/trust.h"
#include "world/rules/visibility.h"
#include "world/tables/races.h"
#include "world/upcalls.h"

namespace {

// The standard spell duration.
constexpr int standard(int level) { return (level / 50 + 1) * 24; }

using Duration = int (*)(int level);
using Modifier = int (*)(int level, const Char& target);
// Refuses the spell with its own message to the caster; true when refused.
using Refusal = bool (*)(Char& caster, Char& target);

// What an affect changes and by how much, worked out at casting time from the level and the
// target. The defaults change nothing, which suits a ward that only sets a bit.
struct Bonus {
    Apply location = APPLY_NONE;
    Modifier modifier = [](int, const Char&) { return 0; };
};

// Decides whether the caster hears the row's ok_text after a success; when_other means only if the
// target is someone else.
enum class Ok { never, when_other, always };

// One spell that lays an affect (and perhaps a second, only when the first
// held) of its own skill number on its target.
struct Ward {
    // The skill's name, which ties the row to the number the spell is called with.
    std::string_view spell{};
    // Called once for each casting, so it may roll dice. The standard gives 24 up to level 49, 48
    // from level 50 and 72 from level 100.
    Duration duration = standard;
    Bonus first{};
    // Ignored unless has_second is set. It takes its duration and bits from the first affect.
    Bonus second{};
    bool has_second = false;
    // The default is only a placeholder; a row must set has_bit for its bit to count.
    AffectFlag bit = AFF_BLIND;
    bool has_bit = false;
    bool lore = true;  // a player caster's magic lore may lengthen it
    Ok ok = Ok::never;
    std::string_view ok_text = "Ok.\n\r";
    // This and to_caster may end their own line or not; tell picks the way to send them by that
    // ending.
    std::string_view to_target{};
    std::string_view to_room{};          // the target as actor, to everyone else
    std::string_view to_others{};        // the target as actor, the caster as $N, to the rest
    std::string_view to_caster{};        // on success
    // Sent even when the affect was not added, but not when the refusal below has stopped the
    // spell.
    std::string_view caster_whatever{};  // to the caster whatever the result
    // Runs before any duration or modifier is worked out, so a refused casting changes nothing.
    Refusal refused = nullptr;
};

constexpr Bonus bonus(Apply location, Modifier modifier) { return {location, modifier}; }

// The race number is clamped into the table, so a stray one such as -1 reads the first row instead
// of memory outside it.
int race_size(const Char& ch) { return race_table[std::clamp(ch.race, 0, race_count - 1)].size; }

// Together with too_hot this keeps burning hands and chill touch from lying on one character at
// once: each refuses while the other lasts.
bool too_cold(Char& caster, Char& target) {
    if (!is_affected(target, gsn_chill_touch)) return false;
    act("$N's hands are too cold for you to set them on fire.", caster, {}, target, TO_CHAR);
    return true;
}
bool too_hot(Char& caster, Char& target) {
    if (!is_affected(target, gsn_burning_hands)) return false;
    act("$N's hands are too hot to freeze like that.", caster, {}, target, TO_CHAR);
    return true;
}
// The undead are judged by the target's race, so a living caster can be refused on their account.
bool lifeless(Char& caster, Char& target) {
    if (!race_table[std::clamp(target.race, 0, race_count - 1)].race_flags.has(RACE_UNDEAD)) return false;
    act("$N lacks the life force required for this spell.", caster, {}, target, TO_CHAR);
    return true;
}

int level_ticks(int level) { return level; }
// The duration of the hand spells and of sense life: about a quarter of the level, rolled afresh
// at each casting, so level 40 gives roughly 10.
int hand_ticks(int level) { return number_fuzzy(level / 4); }

// Each row is one complete spell for spell_ward, and fields left out keep the defaults of Ward.
// Initialisers must follow the order in which the fields are declared. Divisions drop the
// remainder, so a formula such as l / 50 * 24 climbs in steps: 24 at level 50, still 24 at 99, and
// 48 at 100. Enlarge takes the target's size into account: size 100 at level 50 gains 100 * 50 /
// 50 + 1 = 101. Negative armour class is the better one.
const Ward wards[] = {
    {.spell = "adrenaline control",
     .duration = [](int l) { return std::max(0, l - 5); },  // never a lasting negative duration
     .first = bonus(APPLY_DEXTERITY, [](int, const Char&) { return 2; }),
     .second = bonus(APPLY_CONSTITUTION, [](int, const Char&) { return 2; }),
     .has_second = true,
     .to_target = "You have just had a huge adrenaline rush!\n\r",
     .to_room = "$n has just had an adrenaline rush!"},
    {.spell = "aid",
     .duration = [](int l) { return l / 50 * 24; },
     .first = bonus(APPLY_HP, [](int l, const Char&) { return number_range(3 * l, 4 * l); }),
     .ok = Ok::when_other,
     .to_target = "You feel the assistance of your god.\n\r",
     .to_room = "$n is now aided by the physical presence of $s god."},
    {.spell = "armour",
     .first = bonus(APPLY_AC, [](int, const Char&) { return -20; }),
     .ok = Ok::when_other,
     .to_target = "You feel someone protecting you.\n\r"},
    {.spell = "aura sight",
     .bit = AFF_AURA_SIGHT,
     .has_bit = true,
     .to_target = "You can now see a glowing nimbus surrounding everyone.\n\r",
     .to_room = "&g$n's eyes spin wildly then glow &Bblue&g."},
    {.spell = "bark skin",
     .duration = level_ticks,
     .first = bonus(APPLY_AC, [](int, const Char&) { return -30; }),
     .to_target = "Your skin forms a hard layer.\n\r",
     .to_room = "$n's skin turns to bark."},
    {.spell = "bless",
     .first = bonus(APPLY_HITROLL, [](int l, const Char&) { return l / 8; }),
     .second = bonus(APPLY_MAGIC_RESIST, [](int l, const Char&) { return l / 8; }),
     .has_second = true,
     .ok = Ok::when_other,
     .to_target = "You feel righteous.\n\r"},
    {.spell = "breathing",
     .duration = [](int) { return 24; },
     .bit = AFF_BREATHING,
     .has_bit = true,
     .to_target = "You no longer feel the need to breathe.\n\r",
     .to_room = "$n can now live without breathing."},
    {.spell = "combat mind",
     .first = bonus(APPLY_HITROLL, [](int l, const Char&) { return l / 6; }),
     .second = bonus(APPLY_AC, [](int l, const Char&) { return -(l / 2) - 5; }),
     .has_second = true,
     .ok = Ok::when_other,
     .ok_text = "OK.\n\r",
     .to_target = "You gain a keen understanding of battle tactics.\n\r"},
    {.spell = "concentration",
     .duration = [](int l) { return (l + 50) / 100 * 24; },
     .first = bonus(APPLY_HITROLL, [](int l, const Char&) { return -(l / 50) - 10; }),
     .bit = AFF_FAST_TALK,
     .has_bit = true,
     .to_caster = "You concentrate your energies into keeping you safe.\n\r"},
    {.spell = "fast talk",
     .duration = [](int l) { return (l + 50) / 100 * 12; },
     .first = bonus(APPLY_HITROLL, [](int, const Char&) { return -40; }),
     .bit = AFF_FAST_TALK,
     .has_bit = true,
     .to_target = "You prepare yourself to talk your way out of trouble.\n\r"},
    {.spell = "detect alignment",
     .duration = level_ticks,
     .bit = AFF_DETECT_EVIL,
     .has_bit = true,
     .ok = Ok::when_other,
     .to_target = "Your eyes tingle.\n\r"},
    {.spell = "detect hidden",
     .duration = level_ticks,
     .bit = AFF_DETECT_HIDDEN,
     .has_bit = true,
     .ok = Ok::when_other,
     .to_target = "Your awareness improves.\n\r"},
    {.spell = "detect invis",
     .duration = level_ticks,
     .bit = AFF_DETECT_INVIS,
     .has_bit = true,
     .ok = Ok::when_other,
     .to_target = "Your eyes tingle.\n\r"},
    {.spell = "magic awareness",
     .duration = level_ticks,
     .bit = AFF_DETECT_MAGIC,
     .has_bit = true,
     .ok = Ok::when_other,
     .to_target = "Your eyes tingle.\n\r"},
    {.spell = "displacement",
     .first = bonus(APPLY_AC, [](int l, const Char&) { return 4 - l; }),
     .to_target = "Your form shimmers, and you appear displaced.\n\r",
     .to_room = "$n shimmers and appears in a different location."},
    {.spell = "energy containment",
     .first = bonus(APPLY_MAGIC_RESIST, [](int l, const Char&) { return l / 5; }),
     .caster_whatever = "You can now absorb some forms of energy.\n\r"},
    {.spell = "enhanced strength",
     .duration = level_ticks,
     .first = bonus(APPLY_STRENGTH, [](int l, const Char&) { return l / 50 + 2; }),
     .to_target = "You are HUGE!\n\r"},
    {.spell = "enlarge",
     .first = bonus(APPLY_SIZE, [](int l, const Char& t) { return l * race_size(t) / 50 + 1; }),
     .to_target = "You feel yourself suddenly grow larger than before.\n\r",
     .to_room = "&g$n suddenly bulges outwards, growing rapidly."},
    {.spell = "shrink",
     .first = bonus(APPLY_SIZE,
                    [](int l, const Char& t) {
                        // The race's table size is used, not the present one, so other size
                        // affects do not feed into the result.
                        const int s = race_size(t);
                        // The result is the difference between the shrunken and the natural size:
                        // at level 50, size 100 becomes 5000 / 100 = 50, so the modifier is -50.
                        // With growing level the size nears zero but does not pass it.
                        return s * 50 / (l + 50) - s;
                    }),
     .to_target = "You feel yourself suddenly shrink down to nothing.\n\r",
     .to_room = "&g$n suddenly shrinks down to a small fraction of their original size."},
    {.spell = "flaming shield",
     .duration = [](int l) { return number_fuzzy(l / 8); },
     .bit = AFF_FLAMING,
     .has_bit = true,
     .to_target = "You are surrounded by a flaming shield.\n\r",
     .to_room = "$n is surrounded by a flaming shield."},
    {.spell = "flesh armour",
     .first = bonus(APPLY_RESILIENCE, [](int l, const Char&) { return -(l / 50) - 40; }),
     .to_target = "Your flesh turns to steel.\n\r",
     .to_others = "$n's flesh turns to steel."},
    {.spell = "fly",
     .bit = AFF_FLYING,
     .has_bit = true,
     .to_target = "Your feet rise off the ground.\n\r",
     .to_room = "$n's feet rise off the ground."},
    {.spell = "levitation",
     .duration = [](int l) { return l + 3; },
     .first = bonus(APPLY_BODY_PART, [](int, const Char&) { return 0; }),
     .bit = AFF_FLYING,
     .has_bit = true,
     .to_target = "Your feet rise off the ground.\n\r",
     .to_room = "$n's feet rise off the ground."},
    {.spell = "ghoul form",
     .duration = [](int l) { return l / 3; },
     .bit = AFF_GHOUL,
     .has_bit = true,
     .ok = Ok::when_other,
     .to_target = "You turn insubstantial.\n\r"},
    {.spell = "giant strength",
     .first = bonus(APPLY_STRENGTH, [](int l, const Char&) { return l / 50 + 2; }),
     .ok = Ok::when_other,
     .to_target = "You feel stronger.\n\r"},
    {.spell = "haste",
     .first = bonus(APPLY_DEXTERITY, [](int l, const Char&) { return l / 100 + 2; }),
     .bit = AFF_HASTE,
     .has_bit = true,
     .to_target = "You feel fast, VERY fast!",
     .to_room = "$n's motions speed up and start to blur."},
    {.spell = "heavenly guidance",
     .duration = [](int) { return 24; },
     .first = bonus(APPLY_SPEED, [](int, const Char&) { return 10; }),
     .bit = AFF_NEVER_MISS,
     .has_bit = true,
     .lore = false,
     .to_target = "You feel the hands of $g are guiding you.",
     .to_room = "$n now moves with supreme assurance."},
    {.spell = "holy armour",
     .first = bonus(APPLY_AC, [](int, const Char&) { return -30; }),
     .ok = Ok::always,
     .to_target = "You feel greatly protected.\n\r",
     .to_others = "$n is now armoured by a heavenly force."},
    {.spell = "holy aura",
     .first = bonus(APPLY_AC, [](int, const Char&) { return -40; }),
     .ok = Ok::always,
     .to_target = "You feel a holy aura surround you.\n\r",
     .to_others = "$N's god surrounds $n with a protective aura."},
    {.spell = "infravision",
     .duration = [](int l) { return 2 * l; },
     .bit = AFF_INFRARED,
     .has_bit = true,
     .to_target = "Your eyes glow red.\n\r",
     .to_room = "$n's eyes glow red.\n\r"},
    {.spell = "invis",
     .bit = AFF_INVISIBLE,
     .has_bit = true,
     .to_target = "You fade out of existence.\n\r",
     .to_room = "$n fades out of existence."},
    {.spell = "vanish",
     .bit = AFF_INVISIBLE,
     .has_bit = true,
     .to_target = "You fade out of existence.\n\r",
     .to_room = "$n fades out of existence."},
    {.spell = "mental barrier",
     .first = bonus(APPLY_AC, [](int, const Char&) { return -20; }),
     .to_target = "You erect a mental barrier around yourself.\n\r",
     .to_room = "$n erects a mental barrier around $mself."},
    {.spell = "phase shift",
     .bit = AFF_PASS_DOOR,
     .has_bit = true,
     .to_target = "You turn translucent.\n\r",
     .to_room = "$n turns translucent."},
    {.spell = "protection",
     .bit = AFF_PROTECT,
     .has_bit = true,
     .ok = Ok::when_other,
     .to_target = "You feel protected.\n\r"},
    // The affect carries the bit that the poison checks look for.
    {.spell = "resist poison",
     .bit = AFF_POISON_RESIST,
     .has_bit = true,
     .to_target = "You suddenly feel your metabolism increase in strength.",
     .to_room = "$n shudders as $e feels $s metabolism rate increase."},
    {.spell = "sanctuary",
     .duration = [](int l) { return number_fuzzy(l / 4); },
     .bit = AFF_SANCTUARY,
     .has_bit = true,
     .to_target = "You are surrounded by a white aura.\n\r",
     .to_room = "$n is surrounded by a white aura."},
    {.spell = "shield",
     .first = bonus(APPLY_AC, [](int, const Char&) { return -20; }),
     .to_target = "You are surrounded by a force shield.\n\r",
     .to_room = "$n is surrounded by a force shield."},
    {.spell = "stone skin",
     .first = bonus(APPLY_AC, [](int, const Char&) { return -40; }),
     .to_target = "Your skin turns to stone.\n\r",
     .to_room = "$n's skin turns to stone."},
    {.spell = "thought shield",
     .first = bonus(APPLY_AC, [](int, const Char&) { return -20; }),
     .to_target = "A shield forms around you.\n\r",
     .to_room = "A shield forms around $n."},
    {.spell = "shocking grasp",
     .duration = hand_ticks,
     .bit = AFF_MAGIC_HANDS,
     .has_bit = true,
     .to_target = "Your hands begin to crackle with electricity.\n\r",
     .to_room = "&g$n's hands begin to crackle with small sparks of &Welectricity&g."},
    {.spell = "dark claws",
     .duration = hand_ticks,
     .bit = AFF_MAGIC_HANDS,
     .has_bit = true,
     .to_target = "&gLong claws, dripping with venom, extend from your fingers.\n\r",
     .to_room = "&g$n grows claws, which drip caustic poison."},
    {.spell = "burning hands",
     .duration = hand_ticks,
     .first = bonus(APPLY_BODY_TEMP, [](int, const Char&) { return 5; }),
     .bit = AFF_MAGIC_HANDS,
     .has_bit = true,
     .to_target = "Your hands suddenly flare with extreme heat.\n\r",
     .to_room = "&g$n's hands begin to sizzle with &rfire&g.",
     .refused = too_cold},
    {.spell = "chill touch",
     .duration = hand_ticks,
     .first = bonus(APPLY_BODY_TEMP, [](int, const Char&) { return -5; }),
     .bit = AFF_MAGIC_HANDS,
     .has_bit = true,
     .to_target = "Heat slowly drains from your hands.\n\r",
     .to_room = "&g$n's hands become extremely &ccold&g.",
     .refused = too_hot},
    {.spell = "sense life",
     .duration = hand_ticks,
     .bit = AFF_SENSE_LIFE,
     .has_bit = true,
     .to_target = "You become acutely aware of the life force nearby.\n\r",
     .to_room = "$n looks around and calmly smiles.",
     .refused = lifeless},
};

// A text that ends its own line is sent as it stands; any other goes through
// `act`, with the other character as $N.
void tell(std::string_view text, Char& to, Char& other) {
    // Rows leave out the texts they do not need, and an empty one sends nothing.
    if (text.empty()) return;
    // Raw text goes out without expansion, so a text that uses codes such as $g must not end its
    // own line.
    if (text.ends_with("\n\r"))
        send_to_char(text, to);
    else
        act(text, to, {}, other, TO_CHAR);
}

// The modifier is worked out here, once for each affect, so a random one such as that of aid is
// fixed when the affect is made.
Affect affect_of(int sn, int level, int duration, const Bonus& b, Char& target) {
    return make_affect(sn, level, duration, b.location, b.modifier(level, target));
}

}  // namespace

// Sorts alignment into three groups: 350 and above is 0, -350 and below is 1, and the rest, such
// as 349, is 2. The numbers are labels to compare for equality, not a ranking.
int alignment_band(const Char& ch) { return ch.align >= 350 ? 0 : ch.align <= -350 ? 1 : 2; }

// The test by which the divine and group spells decide whom the caster's god accepts; two
// characters at 350 and 1000 match, while 349 and 350 do not.
bool same_alignment_band(const Char& a, const Char& b) { return alignment_band(a) == alignment_band(b); }

// Carries out the table's spells. It finds the row by skill number, lets the row refuse, lays one
// or two affects, and then sends the texts. Nothing but caster_whatever is sent unless the first
// affect was added.
void spell_ward(int sn, int level, Char& caster, SpellTarget target) {
    const Ward* w = row_of_skill<Ward>(wards, sn);
    // A skill pointed at this function without a row in the table is logged, and the casting ends
    // there.
    if (!w) return bug("Spell_ward: no ward for sn %d.", sn);
    Char& victim = spell_victim(caster, target);
    // The refusal sends its own message, so nothing more is said here.
    if (w->refused && w->refused(caster, victim)) return;

    // Worked out once and used for both affects, so that a random duration is the same for the
    // two.
    const int duration = w->duration(level);
    Affect af = affect_of(sn, level, duration, w->first, victim);
    if (w->has_bit) af.bits.set(w->bit);
    // Passing no caster keeps magic lore out of the duration; heavenly guidance is the row that
    // asks for this.
    Char* lore = w->lore ? &caster : nullptr;
    const bool added = affect_to_char(victim, af, lore);
    // A refused first affect also rules out the second, so a target does not end up with only the
    // latter half of a spell.
    if (added && w->has_second) {
        Affect second = affect_of(sn, level, duration, w->second, victim);
        // The second affect would share the first one's bit. The rows with a second bonus are
        // adrenaline control, bless and combat mind, and none of them sets a bit, so for now the
        // copied set is empty.
        second.bits = af.bits;
        affect_to_char(victim, second, lore);
    }
    // This stands before the test of the result on purpose: energy containment tells its caster
    // the same thing either way.
    if (!w->caster_whatever.empty()) send_to_char(w->caster_whatever, caster);
    if (!added) return;

    if (w->ok == Ok::always || (w->ok == Ok::when_other && &caster != &victim))
        send_to_char(w->ok_text, caster);
    tell(w->to_target, victim, caster);
    // The target is the actor in both of these texts, so $n means the target and $N the caster.
    // The first also reaches the caster when someone else is the target; the second leaves the
    // caster out.
    if (!w->to_room.empty()) act(w->to_room, victim, {}, caster, TO_ROOM);
    if (!w->to_others.empty()) act(w->to_others, victim, {}, caster, TO_NOTVICT);
    // The roles are swapped here: the caster receives the text, and $N would name the target.
    tell(w->to_caster, caster, victim);
}

namespace {

// Casts another row's spell function on the same target, as a bundle does.
void cast_row(std::string_view spell, int level, Char& caster, Char& victim) {
    // The spell is found by name, so a renamed skill breaks its callers at run time and not at
    // compile time. An unknown name, or a skill without a function, is logged and skipped.
    const int sn = skill_lookup(spell);
    if (sn <= 0 || !skill_table[sn].spell_fun) return bug("Cast_row: no spell %s.", spell);
    // The function is called straight from the table with the other row's number, so its affect is
    // filed as if that spell had been cast by itself.
    skill_table[sn].spell_fun(sn, level, caster, &victim);
}

}  // namespace

void spell_chaos_shield(int sn, int level, Char& caster, SpellTarget target) {
    Char& victim = spell_victim(caster, target);
    // The shield is for evil targets only; even a neutral alignment of 0 is turned away. It is the
    // target's alignment that counts, not the caster's.
    if (victim.align >= 0) return act("$N is too &Bgood&x for that!", caster, {}, victim, TO_CHAR);
    // The 25 points of armour class do not grow with level, but the duration does. Without the
    // affect, no ritual is shown.
    if (!affect_to_char(victim, make_affect(sn, level, level, APPLY_AC, -25), &caster)) return;
    if (&victim == &caster) {
        act("You perform a ritual sacrifice, and are cloaked in darkness.", caster, {}, {}, TO_CHAR);
        act("$n performs a ritual sacrifice, and $e is cloaked in darkness.", caster, {}, {}, TO_ROOM);
    } else {
        act("$n perform$% a ritual sacrifice, and $N is cloaked in darkness.", caster, {}, victim, TO_ALL);
    }
}

void spell_darkness(int sn, int level, Char& caster, SpellTarget target) {
    Char& victim = spell_victim(caster, target);
    // No location or modifier is given: the affect exists to carry the darkness bit, set on the
    // next line.
    Affect af = make_affect(sn, level, level);
    af.bits.set(AFF_DARKNESS);
    // No caster is passed, so magic lore does not lengthen the darkness.
    if (!affect_to_char(victim, af, nullptr)) return;
    if (&victim == &caster) {
        act("&g$n weaves an inpenetrable web of &Kdarkness&g around $mself.", caster, {}, {}, TO_ROOM);
        act("&gYou weave an inpenetrable web of &Kdarkness&g around yourself.", caster, {}, {}, TO_CHAR);
    } else {
        act("&g$n weave$% an inpenetrable web of &Kdarkness&g around $N.", caster, {}, victim, TO_ALL);
    }
}

void spell_divine_protection(int sn, int level, Char& caster, SpellTarget target) {
    Char& victim = spell_victim(caster, target);
    // Caster and target must fall into the same alignment group, so a neutral caster cannot
    // protect a good target.
    if (!same_alignment_band(caster, victim))
        return send_to_char("Your God doesn't like that person.\n\r", caster);
    const int duration = standard(level);
    // The resilience bonus below depends on this one being added. Both last the standard time, 48
    // at level 50, before magic lore.
    if (!affect_to_char(victim, make_affect(sn, level, duration, APPLY_AC, -50), &caster)) return;
    affect_to_char(victim, make_affect(sn, level, duration, APPLY_RESILIENCE, -50), &caster);
    act("$N's god makes $n invulnerable.", victim, {}, caster, TO_ROOM);
    if (&victim != &caster)
        act("$N asks $S god to make you invulnerable.", victim, {}, caster, TO_CHAR);
    else
        send_to_char("You ask your god to make you invulnerable.\n\r", caster);
}

namespace {

// One kind of gift that takes from the caster what it gives the target: the statistic it moves,
// how to read the caster's present value, how much a level moves, and the four texts.
struct Sharing {
    Apply location;
    int (*stat)(const Char&);
    int (*amount)(int level);
    std::string_view to_self, too_weak, to_caster, to_target;
};

// Wisdom moves one point for each 25 levels, up to 5: level 60 gives 2, and level 125 reaches the
// limit.
const Sharing empowering = {APPLY_WISDOM,
                            get_curr_wis,
                            [](int l) { return std::min(l / 25, 5); },
                            "You allready share a deep spiritual link with them.\n\r",
                            "You feel nothing, the link fades.\n\r",
                            "You empower $N with your wisdom.",
                            "$n shares a piece of $s wisdom with you."};
// Strength moves in three steps: 1 up to level 19, 2 from level 20, and 3 from level 30.
const Sharing strengthening = {APPLY_STRENGTH,
                               get_curr_str,
                               [](int l) { return l >= 30   ? 3
                                                  : l >= 20 ? 2
                                                            : 1; },
                               "You can't share strength with yourself.\n\r",
                               "You are too weak to share your strength.\n\r",
                               "You share your strength with $N.",
                               "$n shares $s strength with you."};

// Gives the target a bonus and the caster an equal loss, both filed under the same spell number.
// The caster cannot be the target, as the two would then cancel out.
void share(const Sharing& how, int sn, int level, Char& caster, Char& victim) {
    if (&victim == &caster) return send_to_char(how.to_self, caster);
    // The caster needs at least 6 in the statistic. As neither gift takes more than 5, at least 1
    // is left.
    if (how.stat(caster) <= 5) return send_to_char(how.too_weak, caster);
    const int amount = how.amount(level);
    // The caster pays only when the target's bonus was added, so a refused gift costs nothing.
    if (affect_to_char(victim, make_affect(sn, level, level, how.location, amount), &caster))
        affect_to_char(caster, make_affect(sn, level, level, how.location, -amount), &caster);
    act(how.to_caster, caster, {}, victim, TO_CHAR);
    act(how.to_target, caster, {}, victim, TO_VICT);
}

}  // namespace

void spell_empowerment(int sn, int level, Char& caster, SpellTarget target) {
    share(empowering, sn, level, caster, spell_victim(caster, target));
}

void spell_share_strength(int sn, int level, Char& caster, SpellTarget target) {
    share(strengthening, sn, level, caster, spell_victim(caster, target));
}

void spell_resist_element(int sn, int level, Char& caster, SpellTarget target) {
    Char& victim = spell_victim(caster, target);
    // One function serves both kinds of resistance; the ice flag on the skill's row decides which
    // way the temperature goes.
    const bool ice = skill_table[sn].flags.has(SKF_ICE);
    // The size is the same either way: level 50 gives -35 for ice and +35 for fire.
    const int modifier = ice ? -(level / 5) - 25 : level / 5 + 25;
    if (!affect_to_char(victim, make_affect(sn, level, level / 2 + 5, APPLY_BODY_TEMP, modifier), &caster))
        return;
    if (&victim == &caster && ice) {
        act("$n creates a barrier of ice around $mself.", caster, {}, {}, TO_ROOM);
        send_to_char("You create a barrier of ice around yourself.\n\r", caster);
    } else if (&victim == &caster) {
        act("$n erects a screen of flames around $mself.", caster, {}, {}, TO_ROOM);
        send_to_char("You erect a screen of flames around yourself.\n\r", caster);
    } else if (ice) {
        // On another target the texts tell how the room now feels to a changed body: one cooled by
        // ice finds it hot, and one warmed by fire finds it cold.
        act("$n is now sweating profusely in the extreme heat.", victim, {}, {}, TO_ROOM);
        send_to_char("You now find that the room is way too hot.\n\r", victim);
    } else {
        act("$n is now shivering uncontrollably in the cold.", victim, {}, {}, TO_ROOM);
        send_to_char("You now find that the room is way too cold.\n\r", victim);
    }
}

void spell_biofeedback(int, int level, Char& caster, SpellTarget target) {
    // Needing 30 hit points for a cost of 25 means the caster is left with at least 5, so the
    // spell cannot kill.
    if (caster.hp < 30) return send_to_char("Your body couldn't handle that strain.\n\r", caster);
    caster.hp -= 25;
    // The hit points are already spent, and they stay spent if the sanctuary is not added. The
    // affect belongs to the sanctuary skill, so a plain sanctuary and this one count as the same
    // spell.
    cast_row("Sanctuary", level, caster, spell_victim(caster, target));
}

void spell_detect_poison(int, int, Char& caster, SpellTarget target) {
    Obj* obj = object_of(target);
    if (!obj) return;
    // Only food and drink can be judged. Any other item gets the harmless answer, whatever its
    // values hold.
    if (obj->item_type != ITEM_DRINK_CONTAINER && obj->item_type != ITEM_FOOD)
        return send_to_char("It doesn't look poisoned.\n\r", caster);
    // The fourth value marks poison for food and drink alike; anything but zero counts.
    send_to_char(obj->value[3] ? "You smell poisonous fumes.\n\r" : "It looks very delicious.\n\r", caster);
}

namespace {

// One spell that casts six others in turn, named by their skills.
struct Bundle {
    std::string_view spell;
    // A pointer, so that the skill number is read when the spell is cast and not when this table
    // is built.
    int* marker;
    std::array<std::string_view, 6> members;
};

// Each member is also a row of the wards above, and the names must match the skill names, since
// cast_row looks them up. The list is the casting order. If all of awen takes hold, armour, holy
// armour and holy aura together lower armour class by 20 + 30 + 40 = 90.
const Bundle bundles[] = {
    {"awen", &gsn_awen, {"bless", "armour", "holy armour", "holy aura", "protection", "sanctuary"}},
    {"foci", &gsn_foci, {"giant strength", "phase shift", "shield", "fly", "stone skin", "haste"}},
    {"fortitudes",
     &gsn_fortitudes,
     {"thought shield", "mental barrier", "combat mind", "displacement", "flesh armour",
      "energy containment"}},
};

}  // namespace

void spell_bundle(int sn, int level, Char& caster, SpellTarget target) {
    // Compares the numbers behind the markers, so the skill numbers must be assigned before the
    // first casting.
    const auto bundle = std::find_if(std::begin(bundles), std::end(bundles),
                                     [sn](const Bundle& b) { return *b.marker == sn; });
    if (bundle == std::end(bundles)) return bug("Spell_bundle: no bundle for sn %d.", sn);
    Char& victim = spell_victim(caster, target);
    // Only awen asks whether the caster's god accepts the target, and it asks before any member is
    // cast.
    if (bundle->marker == &gsn_awen && !same_alignment_band(caster, victim))
        return send_to_char("Your God doesn't like that person.\n\r", caster);
    // Each member goes through its own spell, with its own duration, refusal and messages, so one
    // that fails does not hold up those after it.
    for (std::string_view member : bundle->members) {
        // Checked again before each member, in case an earlier one led to the end of either
        // character.
        if (caster.deleted || victim.deleted) return;
        cast_row(member, level, caster, victim);
    }
    // The bundle leaves an affect of its own, without bonus or bit, so that the target also counts
    // as affected by the bundle's number.
    affect_to_char(victim, make_affect(sn, level, standard(level)), &caster);
}

namespace {

// The caster's group in its room, the caster among them, as a list taken
// before anything is done to them.
std::vector<Char*> group_here(Char& caster) {
    std::vector<Char*> group;
    // A caster outside any room has no group here, so the group spells simply find nobody.
    if (!caster.in_room) return group;
    // The list holds pointers to the characters themselves, so what a spell changes in one member
    // is seen when later members are tested.
    for (Char& ch : caster.in_room->people)
        if (in_same_group(ch, caster)) group.push_back(&ch);
    return group;
}

}  // namespace

// Each member gets the ordinary bless: level 40 gives 40 / 8 = 5 hitroll and 5 magic resistance.
// The affects therefore carry the number of bless, not of this spell.
void spell_mass_bless(int, int level, Char& caster, SpellTarget) {
    // The deleted flags are read on every pass, as the list was drawn up beforehand and a casting
    // may have changed them.
    for (Char* member : group_here(caster))
        if (!member->deleted && !caster.deleted && can_see(caster, *member))
            cast_row("bless", level, caster, *member);
    send_to_char("You have bestowed your blessing on your group.\n\r", caster);
}

void spell_mass_invis(int sn, int level, Char& caster, SpellTarget) {
    for (Char* member : group_here(caster)) {
        // A member the caster cannot see is passed over. The caster gets the closing message even
        // if nobody was changed.
        if (!can_see(caster, *member)) continue;
        // The duration is a flat 24 at any level, though magic lore may lengthen it.
        Affect af = make_affect(sn, level, 24);
        af.bits.set(AFF_INVISIBLE);
        if (!affect_to_char(*member, af, &caster)) continue;
        send_to_char("You slowly fade out of existence.\n\r", *member);
        act("$n slowly fades out of existence.", *member, {}, {}, TO_ROOM);
    }
    send_to_char("Ok.\n\r", caster);
}

// Unlike the mass blessing and mass invisibility, this does not ask whether the caster can see the
// member.
void spell_inertial_barrier(int sn, int level, Char& caster, SpellTarget) {
    for (Char* member : group_here(caster)) {
        Affect af = make_affect(sn, level, standard(level));
        // The same bit that the protection ward sets, here filed under the barrier's own number.
        af.bits.set(AFF_PROTECT);
        if (!affect_to_char(*member, af, &caster)) continue;
        act("An inertial barrier forms around $n.", *member, {}, {}, TO_ROOM);
        send_to_char("An inertial barrier forms around you.\n\r", *member);
    }
}

void spell_intellect_fortress(int sn, int level, Char& caster, SpellTarget) {
    for (Char* member : group_here(caster)) {
        // The bonus and duration are the same at every level: 40 points of armour class for 24. A
        // member who does not receive it gets no message.
        if (!affect_to_char(*member, make_affect(sn, level, 24, APPLY_AC, -40), &caster)) continue;
        send_to_char("A virtual fortress forms around you.\n\r", *member);
        // The member is passed as both actor and victim, so $N names the one being shielded while
        // the text goes to the others in the room.
        act("A virtual fortress forms around $N.", *member, {}, *member, TO_ROOM);
    }
}

void spell_faith_shield(int sn, int level, Char& caster, SpellTarget) {
    // The members are gathered before anyone is shielded, because the strength of the shield
    // depends on how many there are.
    std::vector<Char*> sheltered;
    for (Char* member : group_here(caster))
        if (can_see(caster, *member) && same_alignment_band(caster, *member)) sheltered.push_back(member);
    // Each sheltered member adds 5 points for everyone, held between 10 and 100: one member gives
    // -10, four give -20, and twenty or more give -100. The size is cast to int first, since an
    // unsigned count multiplied by -5 would wrap to a huge number.
    const int modifier = std::clamp(-5 * static_cast<int>(sheltered.size()), -100, -10);
    act("You surround your group in the protection of $g.", caster, {}, {}, TO_CHAR);
    // The duration climbs in steps of 50 levels: level 50 gives 24 and level 100 gives 48. The
    // caster stays the actor in the message, so the god named is the caster's.
    for (Char* member : sheltered)
        if (affect_to_char(*member, make_affect(sn, level, level / 50 * 24, APPLY_AC, modifier), &caster))
            act("$o faith in $g shelters you from harm.", caster, {}, *member,
                member == &caster ? TO_CHAR : TO_VICT);
}

void spell_warcry(int sn, int level, Char& caster, SpellTarget) {
    act("&g$n roar$% a defiant cry!", caster, {}, {}, TO_ALL);
    // Short but growing: level 100 gives a duration of 5, and the modifier below is then 7 for
    // both hitroll and damroll.
    const int duration = level / 50 + 3;
    const int modifier = level / 50 + 5;
    for (Char* member : group_here(caster)) {
        // A member of another alignment group is left out, and the caster is told so once for each
        // of them.
        if (!same_alignment_band(caster, *member)) {
            send_to_char("Your God doesn't like that person.\n\r", caster);
            continue;
        }
        if (!affect_to_char(*member, make_affect(sn, level, duration, APPLY_HITROLL, modifier), nullptr))
            continue;
        // The damage bonus is tried only after the hit bonus took hold, and the member is told
        // only when both did.
        if (!affect_to_char(*member, make_affect(sn, level, duration, APPLY_DAMROLL, modifier), nullptr))
            continue;
        send_to_char("You feel more confident of your success in battle.\n\r", *member);
        act("$N looks more confident of $s success in battle.", *member, {}, *member, TO_ROOM);
    }
}

namespace {

// Immortal gifts are logged and told to wiznet, but for a granted use on oneself.
void log_gift(std::string_view gift, Char& caster, Char& victim) {
    // Skipped only when all three hold: the caster is the target, has player data, and carries
    // this state flag. A gift to anyone else is recorded whatever the flags.
    if (&caster == &victim && victim.pcdata && (victim.pcdata->state_flags & 0x4)) return;
    const std::string line = format("%s casting %s on %s.", caster.name, gift, victim.name);
    log_string("%s", line);
    // The log gets the whole line, while the channel gets at most its first 4096 characters. The
    // view does not copy the text, so the string must live until the call returns.
    wiznet_send(&caster, CHAN_MISC, get_trust(caster), std::string_view(line).substr(0, 4096));
}

}  // namespace

void spell_boost(int sn, int level, Char& caster, SpellTarget target) {
    Char& victim = spell_victim(caster, target);
    // Five separate affects of +10 share one spell number and a duration of 24. The first one
    // refused ends the loop, and those already added remain.
    for (Apply location :
         {APPLY_CONSTITUTION, APPLY_DEXTERITY, APPLY_WISDOM, APPLY_INTELLIGENCE, APPLY_STRENGTH})
        if (!affect_to_char(victim, make_affect(sn, level, 24, location, 10), nullptr)) break;
    act("You have invested $N with divine prescence!", caster, {}, victim, TO_CHAR);
    send_to_char("You feel totally boosted!\n\r", victim);
    act("$N has been invested with divine prescence by $n!", caster, {}, victim, TO_NOTVICT);
    log_gift("BOOST", caster, victim);
}

void spell_hog(int sn, int level, Char& caster, SpellTarget target) {
    Char& victim = spell_victim(caster, target);
    // The two affects are independent: the damage bonus is tried even if the hit bonus was not
    // added. Neither depends on the level.
    affect_to_char(victim, make_affect(sn, level, 24, APPLY_HITROLL, 2000), nullptr);
    affect_to_char(victim, make_affect(sn, level, 24, APPLY_DAMROLL, 2000), nullptr);
    if (&victim != &caster) act("You have given $N Hand Of God.", caster, {}, victim, TO_CHAR);
    send_to_char("Your hands FLARE with power!\n\r", victim);
    log_gift("HOG", caster, victim);
}

// A mobile has no familiar to call.
void spell_familiar(int, int level, Char& caster, SpellTarget) {
    if (!caster.pcdata || caster.is_npc()) return;
    // Zero or less means there is no familiar at present. The branches differ only in their
    // messages; the same strength is set below in both cases.
    if (caster.pcdata->familiar <= 0) {
        send_to_char("You gesture dramatically and a small demon appears.\n\r", caster);
        act("$n waves $s arms about and conjures up a familiar.", caster, {}, {}, TO_ROOM);
    } else {
        send_to_char("You summon forces to replenish your fading familiar.\n\r", caster);
        act("$n summons forces to heal $s familiar.", caster, {}, {}, TO_ROOM);
    }
    // The new value replaces the old one and is not added to it, so casting again does not pile up
    // strength. At level 50 the base is 700 plus 1 to 100, and intelligence enters as its distance
    // from 20: 18 gives -2 and 23 gives 3. The sums are done in 64 bits, so a high level cannot
    // overflow them.
    caster.pcdata->familiar = compound_scale(14LL * level + number_percent(), 5, get_curr_int(caster) - 20LL);
}
