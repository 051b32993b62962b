// The object spells.
#include "combat/spells/objects.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "base/arith.h"
#include "base/format.h"
#include "base/random.h"
#include "base/text.h"
#include "combat/magic/casting.h"
#include "combat/magic/spell_call.h"
#include "combat/spells/protective.h"
#include "world/output/act.h"
#include "world/output/send.h"
#include "world/records/char.h"
#include "world/records/object.h"
#include "world/records/room.h"
#include "world/records/world.h"
#include "world/rules/affects.h"
#include "world/rules/carrying.h"
#include "world/rules/finders.h"
#include "world/rules/lookups.h"
#include "world/rules/placement.h"
#include "world/rules/stats.h"
#include "world/rules/trust.h"
#include "world/rules/visibility.h"
#include "world/tables/flag_lookup.h"
#include "world/tables/races.h"
#include "world/upcalls.h"

namespace {

// A mobile casts as if it had learned the spell to 85 percent.
constexpr int mobile_learned = 85;
// A worn item comes off its wearer first; false when it cannot.
bool take_off(Obj& obj) {
    // An item that isn't worn, or that has no carrier, counts as already off.
    if (!obj.worn() || !obj.carried_by) return true;
    // A removal that reports success still counts as a failure if it leaves the item deleted or
    // worn, so callers may go on using the item only after true.
    return remove_obj(*obj.carried_by, obj.wear_loc, true) && !obj.deleted && !obj.worn();
}

// An item that blows up in the caster's face: the caster takes the high
// explosive at the item's level once the item is gone.
void blow_up(Char& caster, Obj& obj) {
    // The level is read while the item still exists and held to 1 to 1000 for the spell.
    const int level = std::clamp(obj.level, 1, 1000);
    // The item is gone from here on, so callers return straight after blow_up and must not touch
    // it again.
    extract_obj(obj);
    // With no high explosive skill, or no function behind it, the caster loses the item and takes
    // no blast.
    if (gsn_high_explosive > 0 && skill_table[gsn_high_explosive].spell_fun)
        skill_table[gsn_high_explosive].spell_fun(gsn_high_explosive, level, caster, &caster);
}

// Picks the item type allowed, the size of the bonus and the affect changed. Armour and weapon
// enchantments can be cast again on the same item, while enhance refuses anything already flagged
// magic.
enum class Kind { armour, weapon, enhance };

// One row per spell; spell_enchant finds its row from the skill number and does nothing when there
// is none.
struct Enchantment {
    std::string_view spell;
    Kind kind;
    // Indexed brilliant good, evil, neutral, then plain good, evil, neutral.
    std::array<const char*, 6> messages;
};

constexpr Enchantment enchantments[] = {
    {"enchant armour",
     Kind::armour,
     {"$p shimmers with a &Ybrilliant &ygold&n aura!", "$p shimmers with a &Kbrilliant &Kblack&n aura!",
      "$p shimmers &Wbrilliantly!&n", "$p shimmers with a &ygolden&n aura.",
      "$p shimmers with a &Kblack&n aura.", "$p shimmers transparently."}},
    {"enchant weapon",
     Kind::weapon,
     {"$p glows a &Bbrilliant &bblue&n!", "$p glows a &Rbrilliant &rred&n!",
      "$p glows a &Ybrilliant&n &yyellow&n!", "$p glows &bblue&n.", "$p glows &rred&n.",
      "$p glows &yyellow&n."}},
    {"enhance armour",
     Kind::enhance,
     {"$p shimmers with a &Ybrilliant &ygold&n aura!", "$p shimmers with a &K&7brilliant &kblack&n aura!",
      "$p shines &Wbrilliantly!&n", "$p shimmers with a &ygolden&n aura.",
      "$p shimmers with a &k&7black&n aura.", "$p shimmers transparently."}},
};

// Whole-number division makes the bonus rise in steps. A weapon gets 0 below level 50, 1 from 50,
// 2 from 200 and 3 from 350; armour reaches its cap of 5 at level 550. A brilliant result is added
// afterwards, so it can pass these caps.
int base_bonus(Kind kind, int level) {
    switch (kind) {
        case Kind::armour: return std::min((level + 200) / 150, 5);
        case Kind::weapon: return std::min((level + 100) / 150, 3);
        case Kind::enhance: return 3 * std::min((level + 100) / 150, 3);
    }
    return 0;
}

// What earlier enchantments already give count against the score.
int existing_modifiers(Kind kind, const Obj& obj) {
    // The sum is kept wide so that many large modifiers can't overflow before it is cut back to an
    // int.
    long long total = 0;
    auto count = [&](const AffectList& list) {
        for (const Affect& af : list) {
            if (af.deleted) continue;
            // Enchanting lowers armour class and resilience, so those modifiers are negative and
            // are added, while hit and damage bonuses are positive and are subtracted. A weapon at
            // +3 to both loses 12 points of score, which makes each further casting riskier.
            if (kind == Kind::armour && af.location == APPLY_AC) total += af.modifier;
            if (kind == Kind::weapon && (af.location == APPLY_HITROLL || af.location == APPLY_DAMROLL))
                total -= 2LL * af.modifier;
            if (kind == Kind::enhance && af.location == APPLY_RESILIENCE) total += 2LL * af.modifier;
        }
    };
    // Both the item's own affects and those of its index count, so an item that starts out with
    // bonuses is harder to enchant too.
    count(obj.affected);
    if (obj.obj_index) count(obj.obj_index->affected);
    return saturate(total);
}

// The real-number part of the score, cut where an int ends.
int enchant_score(const Obj& obj, int level, int skill, int intelligence) {
    // The curve is 0 when item and spell levels match, gains at most a fifth of the spell level
    // for low items, and drops steeply for high ones. At spell level 100 an item ten levels lower
    // gives about +18, one ten levels higher about -255. The exponent is clamped so the power
    // stays finite.
    const double curve =
        (1.0 - std::pow(1.3, std::clamp(static_cast<long long>(obj.level) - level, -200LL, 200LL))) * level /
        5.0;
    // The clamp comes before the cast because converting a double outside the range of int is
    // undefined.
    return static_cast<int>(
        std::clamp(curve + skill + intelligence, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

// Folds a repeat casting into the permanent affect (duration -1) that the same spell left on the
// same location, so one entry grows instead of several piling up. If there is none, a new one is
// added at the item's present level.
void change_enchantment(Obj& obj, int sn, int location, int change) {
    for (Affect& af : obj.affected) {
        if (af.deleted || af.type != sn || af.location != location || af.duration != -1) continue;
        af.modifier += change;
        return;
    }
    affect_to_list(obj.affected, make_affect(sn, obj.level, -1, location, change));
}

// A row gives the spell a weapon will cast when it hits, the flag that marks it, and the texts for
// ruin and success.
struct Coating {
    std::string_view spell;
    const char* destroyed;
    std::string_view weapon_spell;
    ExtraFlag flag;
    const char* to_caster;  // none: `to_room` goes to everyone
    const char* to_room;
};

constexpr Coating coatings[] = {
    {"flame of god", "You anger your god and he destroys the weapon.\n\r", "flamestrike", EXTRA_HOLY,
     "You summon your god and $p burns with holy fire!", "$n summons $s god and $p burns with holy fire!"},
    {"ice weapon", "You fumble and the weapon shatters.\n\r", "freeze", EXTRA_GLOW,
     "You draw the heat from $p and coat it with magical ice!",
     "$n draws the heat from $p and covers it in magical ice!"},
    {"vampiric weapon", "You fumble and the weapon shatters.\n\r", "energy drain", EXTRA_DARK, nullptr,
     "$n give$% $p a a never-ending thirst for blood!"},
};

// Both ends are included. A slot holding a number outside 0 to 350, such as -1, prints nothing.
void identify_spells(Char& caster, const Obj& obj, int first, int last) {
    for (int i = first; i <= last; ++i) {
        const int sn = obj.value[static_cast<std::size_t>(i)];
        if (sn >= 0 && sn <= 350) ch_printf(caster, " '%s'", skill_table[static_cast<std::size_t>(sn)].name);
    }
}

// The meaning of the value slots depends on the item type, so each case reads them its own way;
// types without a case add no line.
void identify_values(Char& caster, const Obj& obj) {
    switch (obj.item_type) {
        case ITEM_SCROLL:
        case ITEM_POTION:
        case ITEM_PILL:
            ch_printf(caster, "Level %d spells of:", obj.value[0]);
            identify_spells(caster, obj, 1, 3);
            send_to_char(".\n\r", caster);
            break;
        case ITEM_WAND:
        case ITEM_STAFF:
            // Slot 1 is the full charge and slot 2 what is left, the same pair that
            // spell_recharge_item works on.
            ch_printf(caster, "Has %d(%d) charges of level %d", obj.value[1], obj.value[2], obj.value[0]);
            identify_spells(caster, obj, 3, 3);
            send_to_char(".\n\r", caster);
            break;
        case ITEM_WEAPON:
            // The average is rounded down, so 3 to 8 shows 5; the sum is widened first so that it
            // can't overflow.
            ch_printf(caster, "Damage is %d to %d (average %d).\n\r", obj.value[1], obj.value[2],
                      saturate((static_cast<long long>(obj.value[1]) + obj.value[2]) / 2));
            // This is the slot spell_weapon_coating fills. Zero means the weapon casts nothing,
            // and the upper bound keeps the table index in range.
            if (obj.value[0] > 0 && obj.value[0] < MAX_SKILL)
                ch_printf(caster, "Casts spell, %s, with every hit.\n\r",
                          skill_table[static_cast<std::size_t>(obj.value[0])].name);
            break;
        case ITEM_TREASURE:
            ch_printf(caster, "Treasure should be saleable for about %s.\n\r",
                      format_big_number(obj.value[0]));
            break;
        case ITEM_ARMOUR:
            ch_printf(caster, "Armour class is %d.\n\r", obj.value[0]);
            if (obj.value[1] < 0)
                send_to_char("A tag says 'one size fits all'.\n\r", caster);
            else
                ch_printf(caster, "A tag says that this is size %d.\n\r", obj.value[1]);
            break;
        case ITEM_CONTAINER:
            if (is_weightless(obj)) send_to_char("Container is a bag of holding.\n\r", caster);
            break;
        case ITEM_NPC_CORPSE:
            // The race number is clamped so that a bad value on a corpse can't index outside the
            // rows used here.
            ch_printf(caster, "Corpse is of the %s race.\n\r",
                      race_table[std::clamp(obj.value[0], 0, 40)].name);
            break;
        case ITEM_EXPLOSIVE: ch_printf(caster, "Explodes at a level of %d.\n\r", obj.value[0]); break;
        case ITEM_BOOK:
            ch_printf(caster, "Book teaches the skill/spell '%s'.\n\r",
                      skill_table[static_cast<std::size_t>(std::clamp(obj.value[0], 0, MAX_SKILL - 1))].name);
            break;
        default: break;
    }
}

// A carrier the caster can't see is not named, though an immortal is still told apart from a
// mortal. The view returned points into the carrier's own strings, so use it before they change.
std::string_view carrier_name(const Char& caster, const Char& carrier) {
    if (!can_see(caster, carrier)) return get_trust(carrier) < immortal_trust ? "someone" : "an immortal";
    return carrier.short_descr.empty() ? carrier.name.view() : carrier.short_descr.view();
}

// The first letter past any leading colour codes in capitals; the rest as it stands.
std::string raise_first(std::string text) {
    // Each colour code is an ampersand and one more character, so the index moves two at a time:
    // "&ya sword" becomes "&yA sword". Text that ends within its codes is left alone.
    std::size_t at = 0;
    while (at + 1 < text.size() && text[at] == '&') at += 2;
    // The cast to unsigned char is needed because toupper is undefined for negative values.
    if (at < text.size()) text[at] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[at])));
    return text;
}

}  // namespace

// Gives the number that a roll of 0 to 1023 must stay under for a brilliant result. The arctangent
// keeps it between about 10 and 110, so even a hopeless score has a small chance and a superb one
// stays near one in ten. Level 100 with score 60 gives exactly 60.
int enchant_success_curve(int level, int score) {
    return static_cast<int>(std::atan(static_cast<double>(score) - 110 + level / 2.0) * 100 / 3.14 + 60);
}

// Despite its name, this is the bound under which the roll still succeeds, so a higher result is
// better for the caster. It is 0 below 110 - level, climbs along a cosine to 500 at score 110,
// then goes up point for point: 111 gives 501. From score 634 no roll can miss.
int enchant_failure_curve(int level, int score) {
    if (score > 110) return add_sat(score, 390);
    if (score < 110LL - level) return 0;
    const double curve = std::cos((score - 110) * 3.0 / (2.0 * std::max(level, 1))) * 350 + 150;
    return std::max(0, static_cast<int>(curve));
}

// Works out a score from levels, skill, intelligence and earlier enchantments, then makes one roll
// against both curves to choose between brilliant success, plain success, no effect, a wiped item
// and an explosion.
void spell_enchant(int sn, int level, Char& caster, SpellTarget target) {
    const Enchantment* e = row_of_skill<Enchantment>(enchantments, sn);
    Obj* obj = object_of(target);
    if (!e || !obj) return;
    // Mobiles may enhance armour but not enchant it or a weapon. Enhancing sets the magic flag, so
    // an item can't be enhanced twice while it keeps that flag.
    if (e->kind == Kind::enhance) {
        if (obj->item_type != ITEM_ARMOUR || obj->extra_flags.has(EXTRA_MAGIC))
            return send_to_char("That item cannot be enhanced.\n\r", caster);
    } else if (obj->item_type != (e->kind == Kind::armour ? ITEM_ARMOUR : ITEM_WEAPON) || caster.is_npc()) {
        return send_to_char("That item cannot be enchanted.\n\r", caster);
    }
    // Worn items must come off before anything is rolled; one that won't come off ends the spell
    // with the item unchanged.
    if (!take_off(*obj)) return;

    int bonus = base_bonus(e->kind, level);
    int score = enchant_score(*obj, level, learned_percent(caster, sn, mobile_learned), get_curr_int(caster));
    score = add_sat(score, existing_modifiers(e->kind, *obj));
    // A sage's hand wavers more; a wisdom past reach of the roll would waver for ever.
    for (int shakes = 0; shakes < 1000 && number_bits(7) < get_curr_wis(caster) * 3LL / 2; ++shakes)
        score = add_sat(score, number_range(-10, 10));

    const int roll = number_bits(10);
    const int fail = enchant_failure_curve(level, score);
    const bool brilliant = roll < enchant_success_curve(level, score);
    // The brilliant test comes first, so it can succeed even when the other bound is 0.
    if (brilliant) {
        bonus += e->kind == Kind::enhance ? 3 : 1;
        obj->extra_flags.set(EXTRA_GLOW);
    } else if (roll >= fail) {
        // The rest of the range is split by the same bound. At 500, rolls of 500 to 761 do
        // nothing, 762 to 918 wipe the item and 919 to 1023 blow it up. The cap of 1010 keeps the
        // top rolls explosive when the bound is high.
        if (roll < (fail + 1024) / 2) return send_to_char("Nothing seems to happen.\n\r", caster);
        if (roll < std::min((fail + 4096) / 5, 1010)) {
            obj->level = add_sat(obj->level, 1);
            // Only the item's own affects are lost; those held by its index remain.
            free_affect_list(obj->affected);
            obj->cost = 0;
            act("$p flares &Wbrightly&n then fades ... oh dear!", caster, obj, {}, TO_CHAR);
            act("$p flares &Wbrightly&n then fades.", caster, obj, {}, TO_ROOM);
            return;
        }
        act("$p shudders violently and then explodes!", caster, obj, {}, TO_ALL);
        return blow_up(caster, *obj);
    }

    // The band is 0 for good, 1 for evil and 2 for neutral, in the order of the messages. Good
    // casters bar evil, evil casters bar good, and neutral ones set both flags.
    const int band = alignment_band(caster);
    if (band != 1) obj->extra_flags.set(EXTRA_ANTI_EVIL);
    if (band != 0) obj->extra_flags.set(EXTRA_ANTI_GOOD);
    const int message = (brilliant ? 0 : 3) + band;
    act(e->messages[static_cast<std::size_t>(message)], caster, obj, {}, TO_ALL);

    // This flag also makes later enhance and transmute spells refuse the item.
    obj->extra_flags.set(EXTRA_MAGIC);
    switch (e->kind) {
        case Kind::armour: change_enchantment(*obj, sn, APPLY_AC, -(bonus + 1)); break;
        case Kind::weapon:
            change_enchantment(*obj, sn, APPLY_HITROLL, bonus + 1);
            change_enchantment(*obj, sn, APPLY_DAMROLL, bonus + 1);
            break;
        case Kind::enhance: change_enchantment(*obj, sn, APPLY_RESILIENCE, -(bonus + 5)); break;
    }
    // Raised last, so a new affect records the level from before the casting. A plain success
    // costs more levels than a brilliant one: a weapon at spell level 200 gains +3 and two levels,
    // or +4 and one level when brilliant. Casters of level 500 and up add none.
    if (caster.level < 500) obj->level += brilliant ? 1 : 1 + bonus / 2;
}

void spell_weapon_coating(int sn, int level, Char& caster, SpellTarget target) {
    Obj* obj = object_of(target);
    const Coating* c = row_of_skill<Coating>(coatings, sn);
    if (!obj || caster.is_npc() || !c) return;
    if (obj->item_type != ITEM_WEAPON) return send_to_char("That isn't a weapon.\n\r", caster);
    // With spell level 100, skill 80 and an item of level 120, the score is 20 less the roll:
    // rolls up to 20 coat the weapon, 21 to 70 do nothing, and higher ones destroy it.
    const int score =
        saturate(static_cast<long long>(level) + learned_percent(caster, sn, mobile_learned) / 2 -
                 obj->level - number_percent());
    if (score < -50) {
        send_to_char(c->destroyed, caster);
        return extract_obj(*obj);
    }
    if (score < 0) return send_to_char("Nothing much happens.\n\r", caster);
    // The weapon holds one spell at a time, so a new coating replaces whatever it cast before.
    obj->value[0] = skill_lookup(c->weapon_spell);
    obj->extra_flags.set(c->flag);
    if (!c->to_caster) return act(c->to_room, caster, obj, {}, TO_ALL);
    act(c->to_caster, caster, obj, {}, TO_CHAR);
    act(c->to_room, caster, obj, {}, TO_ROOM);
}

void spell_charge_weapon(int sn, int level, Char& caster, SpellTarget target) {
    Obj* obj = object_of(target);
    if (!obj || caster.is_npc()) return;
    if (obj->item_type != ITEM_WEAPON) return send_to_char("That item cannot be charged.\n\r", caster);
    if (!take_off(*obj)) return;
    // Each level the spell has over the item adds 2 to the top of the roll. Skill 80 and ten
    // levels give 100, but only 20 for a weapon already charged, so charging again is far more
    // likely to explode.
    const int x = learned_percent(caster, sn, mobile_learned) + (level - obj->level) * 2;
    int c = number_range(1, obj->extra_flags.has(EXTRA_CHARGED) ? x / 5 : x);
    // Adding 25 lifts even a roll of 1 to 26, past both the explosion and the inert result.
    if (caster.level >= 500 || level >= 500) c += 25;
    if (c <= 1) {
        act("&r$p absorbs too much energy, it explodes in a blinding flash!", caster, obj, {}, TO_ALL);
        return blow_up(caster, *obj);
    }
    if (c <= 11) return act("$p sits there, inert.", caster, obj, {}, TO_CHAR);
    obj->extra_flags.set(EXTRA_CHARGED);
    act("&gA fine web of &Celectricity&g covers $p momentarily.", caster, obj, {}, TO_ALL);
}

void spell_holy_weapon(int, int level, Char& caster, SpellTarget target) {
    Obj* obj = object_of(target);
    if (!obj) return;
    // The item may be up to five levels above the spell; any type of item is accepted.
    if (level < add_sat(obj->level, -5))
        return send_to_char("Alas, you can do nothing for this item.\n\r", caster);
    // The flags are rebuilt from nothing, so curses, alignment bars and the magic flag all go, and
    // the item can be enhanced or transmuted again. Only the rune and owner marks carry over,
    // beside the new holy flag.
    Flags<ExtraFlag> kept{EXTRA_HOLY};
    for (ExtraFlag flag : {EXTRA_RUNED, EXTRA_OWNER})
        if (obj->extra_flags.has(flag)) kept.set(flag);
    obj->extra_flags = kept;
    act("$p flares with power as $n's god answers $s call.", caster, obj, {}, TO_ROOM);
    act("$p flares with power as god answers your call.", caster, obj, {}, TO_CHAR);
}

void spell_harmonise(int sn, int, Char& caster, SpellTarget target) {
    Obj* obj = object_of(target);
    if (!obj) return;
    constexpr ExtraFlag discord[] = {EXTRA_EVIL, EXTRA_ANTI_GOOD, EXTRA_ANTI_EVIL, EXTRA_ANTI_NEUTRAL};
    // An item with none of these flags is turned away before the roll, so it can't be ruined by a
    // failure.
    if (std::none_of(std::begin(discord), std::end(discord),
                     [&](ExtraFlag f) { return obj->extra_flags.has(f); }))
        return send_to_char("Nothing happens.\n\r", caster);
    // Equal levels give 33 percent, scaled by skill. A caster 100 levels above the item with skill
    // 80 gets 46.2 * 0.8, just under 37.
    const double chance = ((static_cast<double>(caster.level) - obj->level) * 33 / 250.0 + 33) *
                          learned_percent(caster, sn, mobile_learned) / 100;
    // Mobiles never pass this test, so their casting always ends in the ruin below.
    if (!caster.is_npc() && number_percent() < chance) {
        for (ExtraFlag f : discord) obj->extra_flags.clear(f);
        return act("$p hums briefly, then lies quiet.", caster, obj, {}, TO_ALL);
    }
    obj->extra_flags.set(EXTRA_NODROP);
    // Take is the only wear flag left, so the item can be picked up but has no place to be worn,
    // and it can't be dropped either.
    obj->wear_flags = Flags<WearFlag>{WEAR_TAKE};
    obj->cost = 0;
    act("$p blazes brightly, then turns grey.", caster, obj, {}, TO_ALL);
}

void spell_recharge_item(int sn, int, Char& caster, SpellTarget target) {
    Obj* obj = object_of(target);
    if (!obj) return;
    const bool gem = obj->item_type == ITEM_GEM;
    // A gem's slot 0 is the sphere whose mana it stores; the bounds check must pass before it
    // indexes the caster's mana below.
    if ((!gem && obj->item_type != ITEM_WAND && obj->item_type != ITEM_STAFF) ||
        (gem && (obj->value[0] < 0 || obj->value[0] >= sphere_count)))
        return send_to_char("That item cannot be recharged.\n\r", caster);
    long long amount = static_cast<long long>(obj->value[1]) - obj->value[2];
    if (gem) amount = std::min<long long>(amount, caster.mana[static_cast<std::size_t>(obj->value[0])]);
    // The roll reaches half as far again as the shortfall and is then cut back, so a full recharge
    // is fairly common: with 10 missing, 10 to 15 out of 0 to 15 all give 10.
    amount = std::min(amount, number_range_wide(0, amount * 3 / 2));
    // Gems are judged by their own level, wands and staves by the level of the spell inside.
    const long long chance = (static_cast<long long>(caster.level) - (gem ? obj->level : obj->value[0])) * 3 +
                             learned_percent(caster, sn, mobile_learned) / 2;
    // The amount must be above zero, so an item with nothing missing goes on to the explosion
    // whatever the chance.
    if (number_percent() < chance && amount > 0) {
        obj->value[2] = saturate(obj->value[2] + amount);
        // The full charge is set to the new total, so a partial recharge lowers it for good: 4 of
        // 10 plus 3 becomes 7 of 7.
        obj->value[1] = obj->value[2];
        ++obj->level;
        obj->cost = 1;
        return act("$p shines brightly, then returns to normal.", caster, obj, {}, TO_ALL);
    }
    act("$p shines brightly, then explodes into fragments!", caster, obj, {}, TO_ALL);
    extract_obj(*obj);
    damage(caster, caster, caster.maxhp / 16, sn, 0);
}

void spell_transmute(int, int level, Char& caster, SpellTarget target) {
    Obj* obj = object_of(target);
    if (!obj) return;
    // The first word of the typed target names the item, so it is dropped and the next one gives
    // the direction.
    const std::string word = one_argument(one_argument(target_name).second).first;
    if (obj->extra_flags.has(EXTRA_MAGIC))
        return send_to_char("The molecules are bound tightly by a strong force.\n\r", caster);
    const bool heavier = word == "heavier";
    if (!heavier && word != "lighter")
        return send_to_char("Please specify 'heavier' or 'lighter'.\n\r", caster);
    const int material = obj->obj_index ? obj->obj_index->material : 0;
    // A higher material number makes success easier. Material 30 with intelligence 20 and wisdom
    // 16 succeeds on rolls up to 48.
    if (number_percent() >
        material + (static_cast<long long>(get_curr_int(caster)) + get_curr_wis(caster)) / 2)
        return send_to_char("The tough material resists your manipulation.\n\r", caster);
    const int change = level / 100 + 2;
    // The loss is held to the weight the item has, so it can't go below zero. At level 250 the
    // change is 4.
    obj_adjust_weight(*obj, heavier ? change : -std::min(change, std::max(obj->weight, 0)));
    obj->extra_flags.set(EXTRA_MAGIC);
    act("$n moulds $p and makes it $T.", caster, obj, word, TO_ROOM);
    act("You mould $p and make it $T.", caster, obj, word, TO_CHAR);
}

void spell_claim_item(int, int, Char& caster, SpellTarget target) {
    Obj* obj = object_of(target);
    if (!obj) return;
    if (obj->extra_flags.has(EXTRA_OWNER))
        return send_to_char("You can't claim an item allready claimed.\n\r", caster);
    obj->extra_flags.set(EXTRA_OWNER);
    // The owner's name in braces goes at the end of the keywords, where spell_gift_item later
    // looks for it.
    obj->name = format("%s {%s}", obj->name, caster.name);
    act("$n claims $p for $s own.", caster, obj, {}, TO_ROOM);
    act("You claim $p for your own.", caster, obj, {}, TO_CHAR);
}

void spell_gift_item(int, int, Char& caster, SpellTarget target) {
    Obj* obj = object_of(target);
    if (!obj) return;
    const std::string recipient_name = trim_blanks(one_argument(target_name).second);
    Char* recipient = recipient_name.empty() ? nullptr : get_char_world(caster, recipient_name);
    if (!recipient || recipient->is_npc()) return send_to_char("You cant find that person.\n\r", caster);
    if (recipient == &caster) return send_to_char("HAH! that was certainly worth the mana!\n\r", caster);
    // Only the marked owner may give the item away; the flag itself stays set, and just the name
    // in the mark changes.
    if (!obj_is_owner_marked(caster, *obj)) {
        send_to_char("You don't own that particular item.\n\r", caster);
        return send_to_char("Hence you cannot make a gift of it.\n\r", caster);
    }
    // The leading space and closing brace are part of the mark, so a longer name that starts the
    // same way doesn't match.
    const std::string mark = format(" {%s}", caster.name);
    std::string_view keywords = obj->name.view();
    // Tries the mark at every space and cuts the keywords there, dropping anything after it. With
    // no match they stay whole and the new mark is simply appended.
    for (std::size_t at = keywords.find(' '); at != std::string_view::npos; at = keywords.find(' ', at + 1)) {
        if (!str_prefix(mark, keywords.substr(at))) {
            keywords = keywords.substr(0, at);
            break;
        }
    }
    obj->name = format("%s {%s}", keywords, recipient->name);
    act("$N has gifted you with $p.", *recipient, obj, caster, TO_CHAR);
    act("$n has gifted $p to $N.", caster, obj, *recipient, TO_NOTVICT);
    act("You gift $p to $N.", caster, obj, *recipient, TO_CHAR);
}

void spell_glamour(int, int, Char& caster, SpellTarget target) {
    Obj* obj = object_of(target);
    if (!obj) return;
    const std::string text = trim_blanks(one_argument(target_name).second);
    if (text.empty()) return send_to_char("You must specify a name for the item.\n\r", caster);
    // The old description is copied because the message shows both names. Only the short
    // description changes; the keywords, with any owner mark, stay as they were.
    const std::string old = obj->short_descr.str();
    act("$n change$% $t into $T with a flick of $s wrist.", caster, old, text, TO_ALL);
    obj->short_descr = text;
}

void spell_identify(int, int, Char& caster, SpellTarget target) {
    Obj* obj = object_of(target);
    if (!obj) return;
    // The roll runs from 0 to 31, so intelligence 20 fails 11 times in 32 and 32 or more never
    // fails, except on items flagged against it.
    if (obj->extra_flags.has(EXTRA_NO_ID) || get_curr_int(caster) < number_bits(5))
        return send_to_char("You don't seem to gain any insights.\n\r", caster);
    ch_printf(caster, "Object '%s' is type %s.\n\r", obj->name, flag_string(item_type_table, obj->item_type));
    ch_printf(caster, "Extra flags: %s.\n\r", flag_string(extra_flags, obj->extra_flags));
    ch_printf(caster, "Weight is %d, value is %d, level is %d.\n\r", obj->weight, obj->cost, obj->level);
    if (obj->required > 0 && obj->required < MAX_SKILL)
        ch_printf(caster, "Requires skill: %s\n\r",
                  skill_table[static_cast<std::size_t>(obj->required)].name);
    ch_printf(caster, "This item mainly consists of: %s\n\r",
              flag_string(materials_table, obj->obj_index ? obj->obj_index->material : 0));
    ch_printf(caster, "Item condition is about %d%%\n\r", number_fuzzy(obj->condition / 10));
    identify_values(caster, *obj);
    // Affects from the index come first, then those the item has gained itself, such as
    // enchantments.
    if (obj->obj_index)
        for (const Affect& af : obj->obj_index->affected)
            if (!af.deleted) send_to_char(affect_describe(af, true, false), caster);
    for (const Affect& af : obj->affected)
        if (!af.deleted) send_to_char(affect_describe(af, true, false), caster);
}

void spell_locate_object(int, int, Char& caster, SpellTarget) {
    const auto [first, name] = number_argument(target_name);
    const int wanted = std::max(first, 1);
    // The listing starts at the wanted match and holds 75 at most: starting from 76, it stops at
    // 150. The wide type keeps a huge number from overflowing.
    const long long limit = static_cast<long long>(wanted) + 74;
    std::string found;
    long long matches = 0;
    for (Obj& obj : obj_list) {
        // Objects the caster can't see don't count, so the numbering differs from one caster to
        // another.
        if (!can_see_obj(caster, obj) || !obj_match_name(obj, name)) continue;
        if (++matches < wanted) continue;
        // Follows nested containers outwards, since only the outermost object has a carrier or a
        // room to report.
        const Obj* outer = &obj;
        while (outer->in_obj) outer = outer->in_obj;
        std::string line;
        if (outer->carried_by)
            line = format("%s&n carried by %s&n.\n\r", obj.short_descr,
                          carrier_name(caster, *outer->carried_by));
        else
            line = format("%s&n in %s&n.\n\r", obj.short_descr,
                          outer->in_room ? outer->in_room->name.view() : std::string_view{"somewhere"});
        found += raise_first(line);
        if (matches >= limit) break;
    }
    // No match at all and too few matches to reach the wanted number get different messages; the
    // limit note is added after the list instead of replacing it.
    if (matches == 0)
        found = "Nothing like that in hell, earth, or heaven.\n\r";
    else if (matches >= limit)
        found += "--Limit of 75 objects reached--\n\r";
    else if (matches < wanted)
        found = "No objects found in that range.\n\r";
    send_to_char(found, caster);
}

void spell_destroy_cursed(int, int, Char& caster, SpellTarget target) {
    Char& victim = spell_victim(caster, target);
    bool destroyed = false;
    for (Obj& obj : victim.carrying) {
        // Worn cursed items are spared; only those loose in the inventory are destroyed.
        if (obj.deleted || obj.worn() || !obj.extra_flags.has(EXTRA_NODROP)) continue;
        // Both messages go out before the item is extracted because they still need to name it.
        act("You convulse as you toss $p to the ground, destroying it.", victim, &obj, {}, TO_CHAR);
        act("$n convulses as $e tosses $p to the ground, destroying it.", victim, &obj, {}, TO_ROOM);
        extract_obj(obj);
        destroyed = true;
    }
    if (destroyed && &caster != &victim) send_to_char("Ok.\n\r", caster);
}
