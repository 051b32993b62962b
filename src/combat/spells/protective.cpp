// The protective and enhancing spells.
#include "combat/spells/protective.h"

#include <algorithm>
#include <string_view>

#include "base/log.h"
#include "base/random.h"
#include "world/output/act.h"
#include "world/output/send.h"
#include "world/records/char.h"
#include "world/records/room.h"
#include "world/rules/affects.h"
#include "world/rules/stats.h"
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

struct Bonus {
    Apply location = APPLY_NONE;
    Modifier modifier = [](int, const Char&) { return 0; };
};

enum class Ok { never, when_other, always };

// One spell that lays an affect (and perhaps a second, only when the first
// held) of its own skill number on its target.
struct Ward {
    std::string_view spell{};
    Duration duration = standard;
    Bonus first{};
    Bonus second{};
    bool has_second = false;
    AffectFlag bit = AFF_BLIND;
    bool has_bit = false;
    bool lore = true;  // a player caster's magic lore may lengthen it
    Ok ok = Ok::never;
    std::string_view ok_text = "Ok.\n\r";
    std::string_view to_target{};
    std::string_view to_room{};          // the target as actor, to everyone else
    std::string_view to_others{};        // the target as actor, the caster as $N, to the rest
    std::string_view to_caster{};        // on success
    std::string_view caster_whatever{};  // to the caster whatever the result
    Refusal refused = nullptr;
};

constexpr Bonus bonus(Apply location, Modifier modifier) { return {location, modifier}; }

int race_size(const Char& ch) { return race_table[std::clamp(ch.race, 0, race_count - 1)].size; }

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
bool lifeless(Char& caster, Char& target) {
    if (!race_table[std::clamp(target.race, 0, race_count - 1)].race_flags.has(RACE_UNDEAD)) return false;
    act("$N lacks the life force required for this spell.", caster, {}, target, TO_CHAR);
    return true;
}

int level_ticks(int level) { return level; }
int hand_ticks(int level) { return number_fuzzy(level / 4); }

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
                        const int s = race_size(t);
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

const Ward* ward_of(int sn) {
    if (sn < 1 || sn >= MAX_SKILL) return nullptr;
    for (const Ward& w : wards)
        if (w.spell == skill_table[sn].name) return &w;
    return nullptr;
}

// A text that ends its own line is sent as it stands; any other goes through
// `act`, with the other character as $N.
void tell(std::string_view text, Char& to, Char& other) {
    if (text.empty()) return;
    if (text.ends_with("\n\r"))
        send_to_char(text, to);
    else
        act(text, to, {}, other, TO_CHAR);
}

Affect affect_of(int sn, int level, int duration, const Bonus& b, Char& target) {
    Affect af;
    af.type = sn;
    af.level = level;
    af.duration = duration;
    af.location = b.location;
    af.modifier = b.modifier(level, target);
    return af;
}

}  // namespace

Char& spell_victim(Char& caster, SpellTarget target) {
    Char** victim = std::get_if<Char*>(&target);
    return victim && *victim ? **victim : caster;
}

bool same_alignment_band(const Char& a, const Char& b) {
    const auto band = [](const Char& ch) { return ch.align >= 350 ? 1 : ch.align <= -350 ? -1 : 0; };
    return band(a) == band(b);
}

void spell_ward(int sn, int level, Char& caster, SpellTarget target) {
    const Ward* w = ward_of(sn);
    if (!w) return bug("Spell_ward: no ward for sn %d.", sn);
    Char& victim = spell_victim(caster, target);
    if (w->refused && w->refused(caster, victim)) return;

    const int duration = w->duration(level);
    Affect af = affect_of(sn, level, duration, w->first, victim);
    if (w->has_bit) af.bits.set(w->bit);
    Char* lore = w->lore ? &caster : nullptr;
    const bool added = affect_to_char(victim, af, lore);
    if (added && w->has_second) {
        Affect second = affect_of(sn, level, duration, w->second, victim);
        second.bits = af.bits;
        affect_to_char(victim, second, lore);
    }
    if (!w->caster_whatever.empty()) send_to_char(w->caster_whatever, caster);
    if (!added) return;

    if (w->ok == Ok::always || (w->ok == Ok::when_other && &caster != &victim))
        send_to_char(w->ok_text, caster);
    tell(w->to_target, victim, caster);
    if (!w->to_room.empty()) act(w->to_room, victim, {}, caster, TO_ROOM);
    if (!w->to_others.empty()) act(w->to_others, victim, {}, caster, TO_NOTVICT);
    tell(w->to_caster, caster, victim);
}
