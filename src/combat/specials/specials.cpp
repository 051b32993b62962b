// The table of special functions, how one is called, and the combat, attack
// and death handlers with the mercenary's change of gear.
#include "combat/specials/specials.h"

#include <algorithm>
#include <array>
#include <bit>
#include <initializer_list>
#include <string>
#include <vector>

#include "base/arith.h"
#include "base/log.h"
#include "base/random.h"
#include "base/text.h"
#include "combat/fight/damage.h"
#include "combat/specials/spec_table.h"
#include "world/output/act.h"
#include "world/records/area.h"
#include "world/records/char.h"
#include "world/records/object.h"
#include "world/records/plane.h"
#include "world/records/room.h"
#include "world/records/world.h"
#include "world/rules/carrying.h"
#include "world/rules/equipment.h"
#include "world/rules/lookups.h"
#include "world/rules/placement.h"
#include "world/rules/visibility.h"
#include "world/storage/mapping.h"
#include "world/tables/races.h"
#include "world/tables/skills.h"
#include "world/tables/wear_info.h"
#include "world/upcalls.h"

namespace {

// Holds row 0, the number that stands for no special; row() refuses 0, so call_spec_fun never gets
// as far as this body.
bool spec_null(Char&, Char*, int, std::string_view) { return false; }

// Gives -1 both for an unknown name and for a skill without a spell function, so a caller needs
// one test before indexing skill_table. Index 0 also counts as not found.
int skill_number(std::string_view name) {
    const int sn = skill_lookup_exact(name);
    return sn > 0 && sn < MAX_SKILL && skill_table[sn].spell_fun ? sn : -1;
}

// Someone fighting the mobile, taken one in four as the room's people are walked.
Char* pick_opponent(Char& mob, bool must_see) {
    // The caller must have checked mob.in_room. The first opponent met is taken with a chance of
    // 1/4, the second 3/16, the third 9/64; a lone opponent is passed over three times in four,
    // and the result is then null.
    for (Char& ch : mob.in_room->people) {
        if (ch.fighting.get() != &mob || (must_see && !can_see(mob, ch))) continue;
        // The argument counts random bits, so 2 means one in four, not one in two.
        if (one_in(2)) return &ch;
    }
    return nullptr;
}

struct CastEntry {
    int min_level = 0;
    const char* spell = "";
};

// A spell of a caster's table and how many of its entries it fills.
struct CastChoice {
    int min_level;
    const char* spell;
    int entries = 1;
};

// A caster's table: each choice repeated over its entries, in order, filling
// exactly N entries, so that a draw of random bits weighs the choices.
template <std::size_t N>
consteval std::array<CastEntry, N> cast_table(std::initializer_list<CastChoice> choices) {
    // Sixteen entries take exactly 4 random bits and thirty-two take 5; any other kind of size
    // would leave entries that can't be drawn, or draws that wrap round and favour the first ones.
    static_assert(std::has_single_bit(N), "a draw of random bits must cover the table");
    std::array<CastEntry, N> table{};
    std::size_t filled = 0;
    for (const CastChoice& choice : choices)
        for (int i = 0; i < choice.entries; ++i) table.at(filled++) = {choice.min_level, choice.spell};
    // This runs only at compile time, so the throw becomes a build error for a table that is too
    // short; one that is too long already fails in at() above.
    if (filled != N) throw "the choices must fill the table";
    return table;
}

// Draws until an entry is within the mobile's level; the tables all hold a
// row of level 0, so a draw always ends.
template <std::size_t N>
const char* draw_spell(const Char& mob, const std::array<CastEntry, N>& table) {
    // bit_width(16) is 5, giving 4 bits for draws of 0 to 15; for 32 entries it gives 5 bits.
    constexpr int bits = std::bit_width(N) - 1;
    // Without this test the loop below would never end for a mobile whose level is under every
    // row, such as a negative one.
    if (std::none_of(table.begin(), table.end(),
                     [&](const CastEntry& e) { return e.min_level <= mob.level; }))
        return nullptr;
    // Redrawing, rather than stepping to a neighbour, keeps the weights of the entries in reach. A
    // cleric of level 10 reaches only blindness, hex and cause serious, and each comes up a third
    // of the time.
    for (;;) {
        const CastEntry& e = table[static_cast<std::size_t>(number_bits(bits)) % N];
        if (e.min_level <= mob.level) return e.spell;
    }
}

// The room is tested first because spec_can_speak accepts a mobile without one, while
// pick_opponent walks the room's people unchecked.
bool caster_may_act(Char& mob) { return mob.in_room && mob.position == POS_FIGHTING && spec_can_speak(mob); }

// The spell may be null, as draw_spell returns when nothing is within level. A caster aims only at
// opponents it can see, and the turn is lost when the walk picks nobody.
bool cast_from(Char& mob, const char* spell) {
    Char* victim = pick_opponent(mob, true);
    if (!victim || !spell) return false;
    return spec_cast(mob, spell, victim);
}

// Ten single entries and six of condemn make 16. From level 36 to 49 tangleweed is out of reach,
// so condemn takes 6 of 15 draws; from level 50 it takes 6 of 16.
constexpr auto cleric_spells = cast_table<16>({{0, "blindness"},
                                               {0, "hex"},
                                               {7, "cause serious"},
                                               {11, "faerie fire"},
                                               {23, "harm"},
                                               {25, "mute"},
                                               {26, "flamestrike"},
                                               {30, "earthquake"},
                                               {33, "dispel magic"},
                                               {50, "tangleweed"},
                                               {36, "condemn", 6}});

// Order doesn't matter to the odds, only levels and entry counts do. At level 28 there are 21
// entries in reach and 9 of them are acid blast, so it comes up three times in seven.
constexpr auto mage_spells = cast_table<32>({{0, "magic missile", 2},
                                             {5, "freeze"},
                                             {8, "faerie fire"},
                                             {8, "blindness"},
                                             {11, "weakness"},
                                             {14, "hex"},
                                             {15, "burn"},
                                             {19, "shock"},
                                             {25, "colour spray"},
                                             {26, "dispel magic", 2},
                                             {29, "lightning bolt", 2},
                                             {30, "blizzard"},
                                             {30, "inferno"},
                                             {35, "web"},
                                             {36, "ice lance"},
                                             {37, "fireball", 3},
                                             {38, "teleport"},
                                             {150, "disintegrate"},
                                             {28, "acid blast", 9}});

// At levels 25 and 26 disintegrate is still out of reach, so ultrablast fills 5 of the 15 usable
// entries.
constexpr auto psionic_spells = cast_table<16>({{0, "mind thrust"},
                                                {4, "psychic drain"},
                                                {6, "agitation"},
                                                {8, "psychic crush"},
                                                {9, "project force"},
                                                {13, "ego whip"},
                                                {14, "energy drain"},
                                                {17, "psionic blast", 2},
                                                {20, "detonate"},
                                                {27, "disintegrate"},
                                                {25, "ultrablast", 5}});

// The undead's tables; a vampire bites where others open a gate.
constexpr auto undead_spells = cast_table<16>({{0, "hex"},
                                               {3, "weaken"},
                                               {6, "freeze"},
                                               {9, "blindness"},
                                               {12, "poison"},
                                               {15, "energy drain"},
                                               {18, "harm"},
                                               {21, "teleport"},
                                               {24, "gate", 8}});
// Takes a copy, so undead_spells keeps its gates. The indexes rely on gate filling entries 8 to
// 15: three become bites and five stay gates. Adding or moving a row above gate means changing
// them too.
consteval std::array<CastEntry, 16> with_bites(std::array<CastEntry, 16> table) {
    for (std::size_t i = 8; i <= 10; ++i) table[i] = {24, "vampiric bite"};
    return table;
}
constexpr auto vampire_spells = with_bites(undead_spells);

// Lightning bolt appears twice, 2 entries and 11, so from level 90, with everything in reach, it
// comes up 13 times in 32. The breaths drawn here go through cast_from and so need a visible
// opponent, unlike those of the dragons.
constexpr auto god_spells = cast_table<32>({{0, "blindness"},
                                            {4, "freeze"},
                                            {7, "weaken"},
                                            {16, "colour spray"},
                                            {24, "energy drain"},
                                            {23, "lightning bolt", 2},
                                            {30, "fireball", 3},
                                            {32, "fire breath"},
                                            {32, "frost breath"},
                                            {32, "lightning breath"},
                                            {20, "flamestrike"},
                                            {20, "dispel magic"},
                                            {20, "acid blast"},
                                            {37, "detonate"},
                                            {45, "ultrablast"},
                                            {90, "disintegrate"},
                                            {30, "gas breath"},
                                            {25, "acid breath"},
                                            {23, "lightning bolt", 11}});

// The fighting casters that draw from one table.
template <const auto& Spells>
bool spec_cast_drawn(Char& mob, Char*, int, std::string_view) {
    // The table is a template argument so that each one yields a plain function that fits a
    // SpecFunction row. The state test comes first, so no random bits are spent by a mobile that
    // can't cast.
    return caster_may_act(mob) && cast_from(mob, draw_spell(mob, Spells));
}

bool spec_cast_judge(Char& mob, Char*, int, std::string_view) {
    return caster_may_act(mob) && cast_from(mob, "high explosive");
}
// A worn race apply may carry the race number past the table.
bool is_vampire(const Char& mob) { return !str_cmp(race_info(mob.race).name, "Vampire"); }
bool spec_cast_undead(Char& mob, Char*, int, std::string_view) {
    // The race is looked up on each call, so a mobile whose race changes also changes tables.
    return caster_may_act(mob) &&
           cast_from(mob, draw_spell(mob, is_vampire(mob) ? vampire_spells : undead_spells));
}

bool spec_cast_ghost(Char& mob, Char*, int, std::string_view) {
    if (!mob.in_room) {
        bug("Spec_cast_ghost: NULL in_room.");
        return false;
    }
    // Sunlight is tested before caster_may_act, so it destroys the ghost whatever its position or
    // power of speech. A room without a plane counts as dark.
    const Plane* plane = room_plane(mob.in_room);
    if (plane && plane->sunlight != 0) {
        // The fight is ended and the message sent while the mobile is still in its room;
        // extract_char must come last, and nothing may touch the mobile after it.
        stop_fighting(mob, true);
        act("A beam of sunlight strikes $n, destroying $m.", mob, {}, {}, TO_ROOM);
        extract_char(mob, true);
        return true;
    }
    return caster_may_act(mob) && cast_from(mob, draw_spell(mob, undead_spells));
}

// Breath needs no voice: muteness and a cone of silence don't stop it, only mind mist does. The
// opponent need not be visible either.
bool dragon_breath(Char& mob, std::string_view spell) {
    if (!mob.in_room || mob.position != POS_FIGHTING || mob.affected_by.has(AFF_MIND_MIST)) return false;
    Char* victim = pick_opponent(mob, false);
    if (!victim) return false;
    return spec_cast(mob, spell, victim);
}

// These are named arrays because a string literal can't be a template argument, while the address
// of a static array can.
constexpr char acid_breath[] = "acid breath";
constexpr char fire_breath[] = "fire breath";
constexpr char frost_breath[] = "frost breath";
constexpr char lightning_breath[] = "lightning breath";

template <const char* Spell>
bool spec_breath(Char& mob, Char*, int, std::string_view) {
    return dragon_breath(mob, Spell);
}
bool spec_breath_gas(Char& mob, Char*, int, std::string_view) {
    // With no victim the spell gets an empty target. No opponent is drawn, so the one in four walk
    // of the other breaths doesn't apply here.
    return mob.in_room && mob.position == POS_FIGHTING && spec_cast(mob, "gas breath", nullptr);
}
bool spec_breath_any(Char& mob, Char* actor, int trigger, std::string_view argument) {
    // Of the eight equal draws fire, gas and acid have one each, lightning has two, and 5, 6 and 7
    // fall to the default, giving frost three.
    switch (number_bits(3)) {
        case 0: return spec_breath<fire_breath>(mob, actor, trigger, argument);
        case 1:
        case 2: return spec_breath<lightning_breath>(mob, actor, trigger, argument);
        case 3: return spec_breath_gas(mob, actor, trigger, argument);
        case 4: return spec_breath<acid_breath>(mob, actor, trigger, argument);
        default: return spec_breath<frost_breath>(mob, actor, trigger, argument);
    }
}

bool bite_or_web(Char& mob, bool may_web) {
    Char* victim = mob.fighting.get();
    // The chance is twice the level in percent: about 20 in 100 at level 10, and certain from
    // level 50. The target is the one the mobile itself is fighting, not a draw from the room.
    if (mob.position != POS_FIGHTING || !victim || number_percent() > 2 * mob.level) return false;
    // A single bit: a spider webs half the time and bites the other half.
    if (may_web && one_in(1)) {
        act("You spin a web around $N!", mob, {}, victim, TO_CHAR);
        act("$n spins a web around you!", mob, {}, victim, TO_VICT);
        act("$n spins a web around $N!", mob, {}, victim, TO_NOTVICT);
        spec_cast(mob, "web", victim);
        return true;
    }
    act("You bite $N!", mob, {}, victim, TO_CHAR);
    act("$n bites you!", mob, {}, victim, TO_VICT);
    act("$n bites $N!", mob, {}, victim, TO_NOTVICT);
    // Sent after the messages, so that players read of the bite before its effect. The result is
    // ignored, and the handler reports true even if the spell name isn't found.
    spec_cast(mob, "poison", victim);
    return true;
}
bool spec_poison(Char& mob, Char*, int, std::string_view) { return bite_or_web(mob, false); }
bool spec_spider(Char& mob, Char*, int, std::string_view) { return bite_or_web(mob, true); }

bool spec_safe(Char& mob, Char*, int, std::string_view) {
    // The first word is the command that interpret runs; the rest is what the mobile says.
    spec_say(mob, "say You cannot hurt me weakling!");
    spec_say(mob, "say I am protected from your puny attacks.");
    return true;
}

// Mobiles blowing themselves up just now: the blast of another cannot kill
// them a second time.
std::vector<const Char*> exploding;

bool death_explode(Char& mob, Char*, int, std::string_view) {
    Room* room = mob.in_room;
    if (!room) return false;
    // From here to the erase below there must be no early return, or the list would keep a pointer
    // to a mobile that may be gone.
    exploding.push_back(&mob);
    act("$n reaches down to $s belt and presses a button.", mob, {}, {}, TO_ROOM);
    mob.position = POS_STANDING;
    spec_say(mob, "say HAH! You wont take me alive!");
    act("$n explodes violently!", mob, {}, {}, TO_ROOM);
    for (Char& ch : room->people) {
        // A blast can lead to the mobile's own removal or a change of room, so this is checked
        // before each new victim. It breaks rather than returns, so the erase still runs.
        if (mob.deleted || mob.in_room != room) break;
        // If A's blast kills B and B explodes in turn, this handler runs again inside A's loop; A
        // is on the list, so B's blast passes over it.
        if (&ch == &mob || std::find(exploding.begin(), exploding.end(), &ch) != exploding.end()) continue;
        spec_cast(mob, "high explosive", &ch);
    }
    // Each run removes the entry it added itself. The find must succeed, since erasing the end
    // iterator is undefined.
    exploding.erase(std::find(exploding.begin(), exploding.end(), &mob));
    return false;
}

bool death_ghost(Char& mob, Char*, int, std::string_view) {
    act("$n screams then swiftly dissipates.", mob, {}, {}, TO_ROOM);
    // The body takes each object off the list being walked, so the loop depends on mob.carrying
    // allowing removal of the current element.
    for (Obj& obj : mob.carrying) {
        if (obj.worn()) unequip_char(mob, obj);
        obj_from_char(obj);
        obj_to_room(obj, mob.in_room);
    }
    return true;
}

// A row's position is its special number, so inserting a row in the middle renumbers those after
// it. Row 0 and the empty last row are markers, which leaves 1 to 32 usable. A new row goes before
// the last one, and the array size grows with it.
constexpr std::array<SpecEntry, 34> spec_table{{
    {spec_null, "spec_null", 0, nullptr, 0},
    {spec_breath_any, "spec_breath_any", spec_fight, "$N has REALLY bad breath.", 25},
    {spec_breath<acid_breath>, "spec_breath_acid", spec_fight, "$N has REALLY bad breath.", 20},
    {spec_breath<fire_breath>, "spec_breath_fire", spec_fight, "$N has REALLY bad breath.", 20},
    {spec_breath<frost_breath>, "spec_breath_frost", spec_fight, "$N has REALLY bad breath.", 20},
    {spec_breath_gas, "spec_breath_gas", spec_fight, "$N has REALLY bad breath.", 20},
    {spec_breath<lightning_breath>, "spec_breath_lightning", spec_fight, "$N has REALLY bad breath.", 20},
    {spec_cast_adept, "spec_cast_adept", spec_timer, "$N looks kind and benevolent.", -40},
    {spec_cast_drawn<cleric_spells>, "spec_cast_cleric", spec_fight, "$N looks wise.", 20},
    {spec_cast_ghost, "spec_cast_ghost", spec_fight, "$N is slightly see through.", 20},
    {spec_cast_judge, "spec_cast_judge", spec_fight, "$N looks very stern.", 20},
    {spec_cast_drawn<mage_spells>, "spec_cast_mage", spec_fight, "$N looks very intelligent.", 30},
    {spec_cast_drawn<psionic_spells>, "spec_cast_psionicist", spec_fight,
     "$N has a penetrating gaze, as if $E can read your mind.", 35},
    {spec_cast_undead, "spec_cast_undead", spec_fight, "$N looks VERY old.", 30},
    {spec_executioner, "spec_executioner", spec_timer, "$N is wearing a black hood.", 0},
    {spec_fido, "spec_fido", spec_timer, "$N is hungry and will eat ANYTHING!!!", 0},
    {spec_guard, "spec_guard", spec_timer, "$N stands tall and proud, guarding all that is good.", 0},
    {spec_janitor, "spec_janitor", spec_timer, "$N looks neat and fussy.", 0},
    {spec_poison, "spec_poison", spec_fight, "$N has sharp fangs dripping poison.", 5},
    {spec_spider, "spec_spider", spec_fight, "$N has eight spidly legs and sharp fangs.", 8},
    {spec_repairman, "spec_repairman", spec_timer, "$N carries a toolbox and shows a bit of bum-crack.", 0},
    {spec_thief, "spec_thief", spec_timer, "$N is a shifty looking character.", 5},
    {spec_weevil, "spec_weevil", spec_timer, "$N will nick something and run away giggling.", 10},
    {spec_cast_drawn<god_spells>, "spec_cast_god", spec_fight, "$N controls all the power in the world.", 40},
    {spec_peacemaker, "spec_peacemaker", spec_timer, "$N proclaims $S distaste for battle.", -25},
    {spec_drunk, "spec_drunk", spec_timer, "$N's haunted eyes stare at you from beyond the grave.", 15},
    {spec_necro, "spec_necro", spec_timer, "$N's haunted eyes stare at you from beyond the grave.", 15},
    {spec_changeling, "spec_changeling", spec_timer, "$N's shape shimmer slightly as you look at it.", 25},
    {spec_deaf, "spec_deaf", spec_speech, "$N cleans $S ears and says 'WHATCHA SAY?'", 0},
    {spec_safe, "spec_safe", spec_attacked, "$N behaves as though $E has complete impunity.", 0},
    {spec_religion_recruit, "spec_religion_recruit", spec_speech, "$N's eyes show a religious fervour.", -30},
    {death_explode, "death_explode", spec_death, "$N looks a little volatile.", 10},
    {death_ghost, "death_ghost", spec_death, "$N is slightly see through.", 0},
    {nullptr, "", 0, nullptr, 0},
}};

// Null for 0, negatives, the closing row and beyond, so the accessors below can answer with a
// neutral value for any number.
const SpecEntry* row(int spec) {
    if (spec <= 0 || spec >= static_cast<int>(spec_table.size()) - 1) return nullptr;
    return &spec_table[static_cast<std::size_t>(spec)];
}

// Only pieces of one item type compare, and a tie keeps the worn one. Weapons go by the sum of
// value[1] and value[2]: 3 and 8 don't beat 2 and 9. The sum is widened so that large values can't
// overflow.
bool better_than(const Char& mob, const Obj& offered, const Obj& worn) {
    if (offered.item_type != worn.item_type) return false;
    if (offered.item_type == ITEM_WEAPON)
        return static_cast<long long>(offered.value[1]) + offered.value[2] >
               static_cast<long long>(worn.value[1]) + worn.value[2];
    // A negative value[1] fits anybody; otherwise it must lie within 10 of the mobile's size, so
    // 40 to 60 for a size of 50. Only the offered piece is tested for fit.
    const bool fits =
        offered.value[1] < 0 || (offered.value[1] >= mob.size - 10 && offered.value[1] <= mob.size + 10);
    return fits && offered.value[0] > worn.value[0];
}

bool is_gear(const Obj& obj) { return obj.item_type == ITEM_ARMOUR || obj.item_type == ITEM_WEAPON; }

}  // namespace

// An unknown name gives 0, the same answer as "spec_null", so a caller can't tell the two apart by
// the number.
int spec_lookup(std::string_view name) {
    for (std::size_t i = 0; i + 1 < spec_table.size(); ++i)
        if (!str_cmp(name, spec_table[i].name)) return static_cast<int>(i);
    return 0;
}

std::string_view spec_name(int spec) {
    // Unlike row(), this accepts 0, so each number from 0 to 32 turns into a name that spec_lookup
    // turns back into the same number.
    if (spec < 0 || spec >= static_cast<int>(spec_table.size()) - 1) return {};
    return spec_table[static_cast<std::size_t>(spec)].name;
}

int spec_flags(int spec) {
    const SpecEntry* entry = row(spec);
    return entry ? entry->trigger_flags : 0;
}

const char* spec_look_line(int spec) {
    const SpecEntry* entry = row(spec);
    return entry ? entry->look_line : nullptr;
}

// May be negative: spec_cast_adept gives -40. Zero covers both a row without an adjustment and a
// number without a row.
int spec_exp_percent(int spec) {
    const SpecEntry* entry = row(spec);
    return entry ? entry->xp_percent : 0;
}

bool call_spec_fun(int spec, Char& mob, Char* actor, int trigger, std::string_view argument) {
    const SpecEntry* entry = row(spec);
    // A mobile already marked deleted gets no handler call, even if its number is valid.
    if (!entry || !entry->function || mob.deleted) return false;
    return entry->function(mob, actor, trigger, argument);
}

void run_spec_fun(Char& mob, Char* actor, int trigger, std::string_view argument) {
    (void)call_spec_fun(mob.spec_fun, mob, actor, trigger, argument);
}

// True means that the spell function was called, not that the spell had any effect. The only tests
// of position, room or speech are those the handler made beforehand.
bool spec_cast(Char& mob, std::string_view spell, Char* victim) {
    const int sn = skill_number(spell);
    if (sn < 0) return false;
    // A null victim must become an empty SpellTarget rather than one holding a null pointer. The
    // call may kill, so handlers that go on afterwards have to check the mobile again.
    skill_table[sn].spell_fun(sn, spell_level(mob.level), mob, victim ? SpellTarget{victim} : SpellTarget{});
    return true;
}

void spec_say(Char& mob, std::string_view command_line) { interpret(mob, command_line); }

bool spec_can_speak(const Char& mob) {
    if (mob.affected_by.has(AFF_MUTE) || mob.affected_by.has(AFF_MIND_MIST)) return false;
    // The race number can lie outside the table, so it is bounded before indexing; such a race
    // counts as able to speak.
    if (mob.race >= 0 && mob.race < race_count &&
        race_table[static_cast<std::size_t>(mob.race)].race_flags.has(RACE_MUTE))
        return false;
    // A silence spell marks the room for a while with a bit of its own.
    constexpr std::uint64_t temporary_silence = 0x400;
    // A mobile in no room is not silenced, which is why callers that need a room test for it
    // themselves.
    return !(mob.in_room && (mob.in_room->flags.has(ROOM_CONE_OF_SILENCE) ||
                             (mob.in_room->flags.bits() & temporary_silence)));
}

namespace {
// note_fitting receives nothing but the room, so it leaves its finds here for spec_random_room to
// read.
std::vector<Room*> fitting_rooms;
void note_fitting(Room& room) {
    // Both ends of the vnum range are included.
    if (room.vnum >= 100 && room.vnum <= 65536 && !room.flags.has(ROOM_NO_MOB) &&
        !room.flags.has(ROOM_SOLITARY))
        fitting_rooms.push_back(&room);
}
}  // namespace

Room* spec_random_room() {
    // The list outlives the call, so it is emptied first; otherwise rooms would pile up from
    // earlier calls, and old pointers with them.
    fitting_rooms.clear();
    for_each_room_index(note_fitting);
    if (fitting_rooms.empty()) return nullptr;
    // number_range includes both ends, hence the size less one. The list isn't empty here, so the
    // range is never reversed.
    return fitting_rooms[static_cast<std::size_t>(
        number_range(0, static_cast<int>(fitting_rooms.size()) - 1))];
}

void mob_swap_gear(Char& mob) {
    // Wearing everything comes first, so the loop only has to deal with what is still unworn
    // afterwards.
    do_wear(mob, "all");
    for (Obj& obj : mob.carrying) {
        // The deleted flag is read for each object, because the commands and messages on the way
        // may end the mobile.
        if (obj.worn() || mob.deleted) continue;
        if (!is_gear(obj)) {
            act("$n drop$% $p in distaste.", mob, &obj, {}, TO_ALL);
            obj_from_char(obj);
            obj_to_room(obj, mob.in_room);
            continue;
        }
        for (int loc = 0; loc < 32; ++loc) {
            const Flags<WearFlag> bit = wear_info(loc).wear_bit;
            // The level limit is three above the mobile's own: a mobile of level 20 may take a
            // piece of level 23 but not 24. The saturating sum keeps a huge level from wrapping
            // round.
            if (bit.empty() || !obj.wear_flags.any(bit) || obj.level > add_sat(mob.level, 3)) continue;
            // Location 0 and those from single_wear_slots up yield null and are skipped, as are
            // empty slots: this loop only replaces pieces and never fills a gap.
            Obj* worn = loc > 0 && loc < single_wear_slots ? get_eq_char(mob, loc) : nullptr;
            if (!worn || (is_gear(*worn) && !better_than(mob, obj, *worn))) continue;
            act("&b$n take$% $p off and swap$% it for $P.", mob, worn, &obj, TO_ALL);
            // The old piece must leave the slot before the new one is put there. It goes to the
            // room rather than back to the pack, so the walk can't meet it again and swap once
            // more.
            unequip_char(mob, *worn);
            obj_from_char(*worn);
            obj_to_room(*worn, mob.in_room);
            equip_char(mob, obj, loc);
            // The object is worn now, so trying further locations would equip it twice.
            break;
        }
    }
}
