// The skill table: one constant row for every skill, spell, affect-only entry,
// trap, weapon proficiency and language. A skill is known everywhere by its
// skill number, the index of its row; row 0 "reserved" stands for no skill.
#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <variant>

#include "base/flags.h"
#include "world/tables/flags.h"

struct Char;
struct Obj;

inline constexpr int MAX_SKILL = 351;
// One level per class, in class-table order, "Dummy" (22) last.
inline constexpr int SKILL_LEVEL_COLUMNS = 23;
// The level of a class that never gets the skill. Immortal-only rows use 800 and 900.
inline constexpr int SKILL_LEVEL_NEVER = 500;

// What a spell function receives, by its row's target kind.
enum TargetKind : int {
    TARGET_IGNORE = 0,     // nothing: the spell reads `target_name` or acts on the room
    TARGET_OFFENSIVE = 1,  // a character to attack
    TARGET_DEFENSIVE = 2,  // a character in the room, the caster by default
    TARGET_SELF = 3,       // the caster (an immortal may name another)
    TARGET_OBJECT = 4,     // an object the caster carries
};

// A spell's target: nothing, a character or an object.
using SpellTarget = std::variant<std::monostate, Char*, Obj*>;
// `level` is the casting level (1..500 for a cast). A spell reports nothing back.
using SpellFunction = void (*)(int sn, int level, Char& caster, SpellTarget target);
// The level a spell is cast at from a stored level (a mobile's, an object's):
// held to a million either way, which no world reaches, so that the spells'
// formulas stay inside an int.
[[nodiscard]] constexpr int spell_level(long long level) {
    return static_cast<int>(level < -1000000 ? -1000000 : level > 1000000 ? 1000000 : level);
}

// The sphere costs follow `magic_table`: the five spheres, then the generic
// slot, which any sphere may pay.
inline constexpr int MANA_SLOTS = 6;
inline constexpr std::array<std::string_view, MANA_SLOTS> sphere_names = {"air",    "earth", "fire",
                                                                          "spirit", "water", "generic"};
inline constexpr std::array<std::string_view, MANA_SLOTS> sphere_colours = {"&c", "&y", "&r",
                                                                            "&w", "&b", "&g"};

struct Skill {
    std::string_view name;  // unique, words separated by blanks; looked up by prefix
    std::array<int, SKILL_LEVEL_COLUMNS> skill_level{};
    // Null for every row that is not castable. The magic code fills in the
    // functions of the castable rows as it builds each spell.
    SpellFunction spell_fun = nullptr;
    TargetKind target = TARGET_IGNORE;
    Position minimum_position = POS_STANDING;
    int* pgsn = nullptr;                      // the row's skill-number global, if it has one
    int beats = 0;                            // the wait in pulses that using the skill sets
    std::array<int, MANA_SLOTS> mana{};       // base cost per sphere, then the generic slot
    std::string_view noun_damage;             // the damage noun when the skill is the damage type
    std::optional<std::string_view> msg_off;  // told when the last affect of the skill wears off
    // Bit 0 (no word) marks most rows without an attack; no rule reads it.
    Flags<SkillFlag> flags;
    int rating = 0;  // learning difficulty: the larger, the rarer a gain from use
};

extern const std::array<Skill, MAX_SKILL> skill_table;

// The skill number of the first row, in table order, that the name begins
// (case-blind); -1 for an empty name or no match. Callers treat 0 as no skill.
[[nodiscard]] int skill_lookup(std::string_view name);

// Stores every row's number in its skill-number global; boot calls it before
// any file is read.
void assign_gsns();

// The skill-number globals, each holding the number of the row it is named for.
inline int gsn_awen, gsn_biofeedback, gsn_blindness, gsn_blink, gsn_breathing, gsn_brew, gsn_burn,
    gsn_burning_hands, gsn_chameleon_power, gsn_channel, gsn_charge, gsn_charm_person, gsn_chill_touch,
    gsn_continuous_effect, gsn_dark_claws, gsn_delayed_effect, gsn_domination, gsn_foci, gsn_fortitudes,
    gsn_golden_touch, gsn_hand_of_zeth, gsn_hex, gsn_high_explosive, gsn_invis, gsn_magic_lore,
    gsn_lucky_blow, gsn_mass_invis, gsn_mass_plague, gsn_mute, gsn_plague, gsn_poison, gsn_quicken,
    gsn_scribe, gsn_shocking_grasp, gsn_sleep, gsn_surge, gsn_swan_song, gsn_turn_undead, gsn_vanish, gsn_web;
inline int gsn_atemi, gsn_avoidance, gsn_backhand, gsn_backstab, gsn_barehanded_fighting, gsn_bash_door,
    gsn_berserk, gsn_bury_item, gsn_carve, gsn_catfall, gsn_circle, gsn_detect_traps, gsn_dirty_fighting,
    gsn_disable_traps, gsn_disarm, gsn_dodge, gsn_dual, gsn_elbow, gsn_engrave, gsn_enhanced_damage,
    gsn_fifth_attack, gsn_flashing_blades, gsn_forage, gsn_fourth_attack, gsn_haggle, gsn_headbutt,
    gsn_heighten_senses, gsn_herbalism, gsn_hide, gsn_impale, gsn_jab, gsn_juggle, gsn_kick, gsn_knee,
    gsn_lighten, gsn_meditation, gsn_mob_lore, gsn_modify_armour, gsn_movehidden, gsn_parry, gsn_peek,
    gsn_pick_lock, gsn_poison_weapon, gsn_ram, gsn_repair, gsn_rescue, gsn_retaliate, gsn_roundhouse_kick,
    gsn_scrolls, gsn_second_attack, gsn_shield_block, gsn_sharpen_weapon, gsn_slit_throat, gsn_smash,
    gsn_snapkick, gsn_snare, gsn_sneak, gsn_stake, gsn_stamina, gsn_staves, gsn_steal, gsn_stomp,
    gsn_strangle, gsn_study_books, gsn_taunt, gsn_third_attack, gsn_throw, gsn_throw_weapon, gsn_track,
    gsn_trip, gsn_two_handed_weapons, gsn_untangle, gsn_uppercut, gsn_wands, gsn_weapon_skill, gsn_whirlwind;
inline int gsn_vampiric_bite, gsn_clan_power, gsn_permanent_spell, gsn_racial_fatigue, gsn_religious_fatigue,
    gsn_weapon_spell, gsn_dart_trap, gsn_lightning_bolt_trap, gsn_race_tail;
