// The words of the world's flags and enumerations, and the tables that turn
// them into numbers and back. Each list of rows makes both an enum and its
// word table; row order matters where two words share a value (the first one
// is printed) and for lookups (the first match wins).
#pragma once

#include "base/flags.h"

// Turns one row into an enumerator and drops its word and settable mark. The value is
// parenthesised, so a negative one such as the -1 of CLASS_NONE goes in whole.
#define VERDANE_VALUE_ENUMERATOR(id, word, value, settable) id = (value),
// Makes a plain enum by passing the enumerator macro to the row list as its X. The enum is
// unscoped, so its names land in the surrounding scope and must differ from those of the other
// lists; the prefixes see to that. The int base holds the -1 of CLASS_NONE as well as material
// numbers up to 3000.
#define VERDANE_VALUE_ENUM(Name, ROWS) enum Name : int { ROWS(VERDANE_VALUE_ENUMERATOR) };

// The third column is a bit number, not a mask. Printing follows row order rather than bit order:
// with bits 9 and 12 set, no_portal comes out before cone_of_silence. Bit 10 belongs to
// ROOM_TEMP_SILENCE below, so a new row must not take it. The word flooded is accepted only while
// booting, though flag_string prints it at other times too.
#define ROOM_FLAGS_ROWS(X)                              \
    X(ROOM_DARK, "dark", 0, true)                       \
    X(ROOM_NO_MOB, "no_mob", 1, true)                   \
    X(ROOM_INDOORS, "indoors", 2, true)                 \
    X(ROOM_UNDERGROUND, "underground", 3, true)         \
    X(ROOM_PRIVATE, "private", 4, true)                 \
    X(ROOM_SAFE, "safe", 5, true)                       \
    X(ROOM_SOLITARY, "solitary", 6, true)               \
    X(ROOM_PET_SHOP, "pet_shop", 7, true)               \
    X(ROOM_NO_RECALL, "no_recall", 8, true)             \
    X(ROOM_NO_PORTAL, "no_portal", 12, true)            \
    X(ROOM_CONE_OF_SILENCE, "cone_of_silence", 9, true) \
    X(ROOM_ARENA, "arena", 13, true)                    \
    X(ROOM_FALL, "fall", 14, true)                      \
    X(ROOM_HOT, "hot", 15, true)                        \
    X(ROOM_COLD, "cold", 16, true)                      \
    X(ROOM_FORAGE, "forage", 17, true)                  \
    X(ROOM_FLOODED, "flooded", 18, false)
// The cone of silence spell's mark has no word, so it is never shown, typed or
// written to an area file: a save while it lasts must not make it lasting.
enum RoomFlag : std::uint8_t { ROOM_FLAGS_ROWS(VERDANE_FLAG_ENUMERATOR) ROOM_TEMP_SILENCE = 10 };
// The closing {} adds the row with an empty name at which rows_of stops. The registry lists this
// table as masks, so the lookups OR the row values: "dark indoors" gives 1 | 4 = 5.
inline constexpr FlagEntry room_flags[] = {ROOM_FLAGS_ROWS(VERDANE_MASK_ROW){}};

// These numbers index movement_loss in directions.h, which has 13 entries for 0 to 12. A new
// sector needs an entry there, and the limit of 12 in sector_move_cost must move with it;
// otherwise the new sector costs as much as swamp.
#define SECTOR_TABLE_ROWS(X)                  \
    X(SECT_INSIDE, "inside", 0, true)         \
    X(SECT_CITY, "city", 1, true)             \
    X(SECT_FIELD, "field", 2, true)           \
    X(SECT_FOREST, "forest", 3, true)         \
    X(SECT_HILLS, "hills", 4, true)           \
    X(SECT_MOUNTAIN, "mountain", 5, true)     \
    X(SECT_WATER, "water", 6, true)           \
    X(SECT_NOSWIM, "noswim", 7, true)         \
    X(SECT_UNDERWATER, "underwater", 8, true) \
    X(SECT_AIR, "air", 9, true)               \
    X(SECT_DESERT, "desert", 10, true)        \
    X(SECT_SPACE, "space", 11, true)          \
    X(SECT_SWAMP, "swamp", 12, true)
// Registered as a single value, so flag_value reads only the first word: "forest hills" gives 3.
// As an example of the numbers in use, a step from city (1) to mountain (5) costs 2 + 6 = 8
// movement points.
VERDANE_VALUE_ENUM(Sector, SECTOR_TABLE_ROWS)
inline constexpr FlagEntry sector_table[] = {SECTOR_TABLE_ROWS(VERDANE_BIT_ROW){}};

// The words quest (bit 3) and charged (bit 17) are not settable. After boot flag_value skips them
// like unknown words, so "quest glow" gives 1; while booting the same text gives 8 | 1 = 9.
// Printing ignores the mark and shows them either way.
#define EXTRA_FLAGS_ROWS(X)                         \
    X(EXTRA_GLOW, "glow", 0, true)                  \
    X(EXTRA_HUM, "hum", 1, true)                    \
    X(EXTRA_DARK, "dark", 2, true)                  \
    X(EXTRA_QUEST, "quest", 3, false)               \
    X(EXTRA_EVIL, "evil", 4, true)                  \
    X(EXTRA_INVIS, "invis", 5, true)                \
    X(EXTRA_MAGIC, "magic", 6, true)                \
    X(EXTRA_NODROP, "nodrop", 7, true)              \
    X(EXTRA_BLESS, "bless", 8, true)                \
    X(EXTRA_ANTI_GOOD, "anti-good", 9, true)        \
    X(EXTRA_ANTI_EVIL, "anti-evil", 10, true)       \
    X(EXTRA_ANTI_NEUTRAL, "anti-neutral", 11, true) \
    X(EXTRA_NOREMOVE, "noremove", 12, true)         \
    X(EXTRA_INVENTORY, "inventory", 13, true)       \
    X(EXTRA_POISONED, "poisoned", 14, true)         \
    X(EXTRA_VAMPIRE_BANE, "vampire-bane", 15, true) \
    X(EXTRA_HOLY, "holy", 16, true)                 \
    X(EXTRA_CHARGED, "charged", 17, false)          \
    X(EXTRA_SHARP, "sharp", 18, true)               \
    X(EXTRA_HORNED, "horned", 19, true)             \
    X(EXTRA_OWNER, "owner", 20, true)               \
    X(EXTRA_NO_CAST, "no-cast", 21, true)           \
    X(EXTRA_RUNED, "runed", 22, true)               \
    X(EXTRA_BURIED, "buried", 23, true)             \
    X(EXTRA_NO_ID, "no-id", 24, true)               \
    X(EXTRA_FRAGILE, "fragile", 25, true)
// The highest bit is 25, which fits the int that mask_value gathers. A list that needs bits from
// 32 up cannot be a mask table; it needs bit-number rows and the vector kind in the registry, as
// affect_flags has.
VERDANE_FLAG_ENUM(ExtraFlag, EXTRA_FLAGS_ROWS)
inline constexpr FlagEntry extra_flags[] = {EXTRA_FLAGS_ROWS(VERDANE_MASK_ROW){}};

// A set of bits, while WEAR_LOC_TABLE_ROWS below numbers single places, and the two numberings do
// not correspond: head is bit 4 here and place 1 there, and the one finger bit stands against two
// places, lfinger and rfinger.
#define WEAR_FLAGS_ROWS(X)                   \
    X(WEAR_TAKE, "take", 0, true)            \
    X(WEAR_FINGER, "finger", 1, true)        \
    X(WEAR_NECK, "neck", 2, true)            \
    X(WEAR_BODY, "body", 3, true)            \
    X(WEAR_HEAD, "head", 4, true)            \
    X(WEAR_LEGS, "legs", 5, true)            \
    X(WEAR_FEET, "feet", 6, true)            \
    X(WEAR_HANDS, "hands", 7, true)          \
    X(WEAR_ARMS, "arms", 8, true)            \
    X(WEAR_SHIELD, "shield", 9, true)        \
    X(WEAR_SHOULDERS, "shoulders", 10, true) \
    X(WEAR_WAIST, "waist", 11, true)         \
    X(WEAR_WRIST, "wrist", 12, true)         \
    X(WEAR_WIELD, "wield", 13, true)         \
    X(WEAR_DOUBLE, "double", 17, true)       \
    X(WEAR_HOLD, "hold", 14, true)           \
    X(WEAR_FACE, "face", 16, true)           \
    X(WEAR_FLOAT, "float", 15, true)         \
    X(WEAR_ANKLE, "ankle", 18, true)         \
    X(WEAR_HORNS, "horns", 19, true)         \
    X(WEAR_WINGS, "wings", 20, true)         \
    X(WEAR_EAR, "ear", 21, true)             \
    X(WEAR_NOSE, "nose", 22, true)
// Because double (17) stands between wield and hold, a mask with all three prints "wield double
// hold". Moving a row changes the order of printed words but not the value that a word gives.
VERDANE_FLAG_ENUM(WearFlag, WEAR_FLAGS_ROWS)
inline constexpr FlagEntry wear_flags[] = {WEAR_FLAGS_ROWS(VERDANE_MASK_ROW){}};

// Row position and number differ: the row at index 3 is nose, whose value is 6. Search the table
// by value and do not index it with a LOC_ constant. The last word, juggled, is accepted only
// while booting, but 31 still prints as "juggled".
#define WEAR_LOC_TABLE_ROWS(X)                \
    X(LOC_NONE, "none", 0, true)              \
    X(LOC_HEAD, "head", 1, true)              \
    X(LOC_HORNS, "horns", 2, true)            \
    X(LOC_NOSE, "nose", 6, true)              \
    X(LOC_LEAR, "lear", 3, true)              \
    X(LOC_REAR, "rear", 4, true)              \
    X(LOC_FACE, "face", 5, true)              \
    X(LOC_NECK1, "neck1", 7, true)            \
    X(LOC_NECK2, "neck2", 8, true)            \
    X(LOC_SHOULDERS, "shoulders", 9, true)    \
    X(LOC_WINGS, "wings", 10, true)           \
    X(LOC_RFLOAT, "rfloat", 12, true)         \
    X(LOC_LFLOAT, "lfloat", 11, true)         \
    X(LOC_ARMS, "arms", 13, true)             \
    X(LOC_LWRIST, "lwrist", 14, true)         \
    X(LOC_RWRIST, "rwrist", 15, true)         \
    X(LOC_HANDS, "hands", 16, true)           \
    X(LOC_LFINGER, "lfinger", 17, true)       \
    X(LOC_RFINGER, "rfinger", 18, true)       \
    X(LOC_RWIELDED, "rwielded", 19, true)     \
    X(LOC_LWIELDED, "lwielded", 23, true)     \
    X(LOC_TWO_HANDED, "two-handed", 24, true) \
    X(LOC_LHOLD, "lhold", 20, true)           \
    X(LOC_RHOLD, "rhold", 21, true)           \
    X(LOC_SHIELD, "shield", 22, true)         \
    X(LOC_BODY, "body", 25, true)             \
    X(LOC_WAIST, "waist", 26, true)           \
    X(LOC_LEGS, "legs", 27, true)             \
    X(LOC_LANKLE, "lankle", 28, true)         \
    X(LOC_RANKLE, "rankle", 29, true)         \
    X(LOC_FEET, "feet", 30, true)             \
    X(LOC_JUGGLED, "juggled", 31, false)
// LOC_NONE is 0 and has a word of its own, so 0 is a proper result of a lookup. Test for failure
// against NO_FLAG (-99); a test for zero would take "none" for an unknown word.
VERDANE_VALUE_ENUM(WearLoc, WEAR_LOC_TABLE_ROWS)
inline constexpr FlagEntry wear_loc_table[] = {WEAR_LOC_TABLE_ROWS(VERDANE_BIT_ROW){}};

// The sphere applies follow the order of MAGIC_TABLE_ROWS: APPLY_AIR + SPHERE_FIRE is 26 + 2 = 28,
// APPLY_FIRE, and APPLY_MANA_AIR + SPHERE_FIRE is 31 + 2 = 33, APPLY_MANA_FIRE. The generic sphere
// (5) has no apply of its own, and 26 + 5 would land on mana-air.
#define APPLY_TABLE_ROWS(X)                        \
    X(APPLY_NONE, "none", 0, true)                 \
    X(APPLY_STRENGTH, "strength", 1, true)         \
    X(APPLY_DEXTERITY, "dexterity", 2, true)       \
    X(APPLY_INTELLIGENCE, "intelligence", 3, true) \
    X(APPLY_WISDOM, "wisdom", 4, true)             \
    X(APPLY_CONSTITUTION, "constitution", 5, true) \
    X(APPLY_SEX, "sex", 6, true)                   \
    X(APPLY_CLASS, "class", 7, true)               \
    X(APPLY_LEVEL, "level", 8, true)               \
    X(APPLY_AGE, "age", 9, true)                   \
    X(APPLY_HEIGHT, "height", 10, true)            \
    X(APPLY_WEIGHT, "weight", 11, true)            \
    X(APPLY_HP, "hp", 12, true)                    \
    X(APPLY_MOVE, "move", 13, true)                \
    X(APPLY_GOLD, "gold", 14, true)                \
    X(APPLY_EXPERIENCE, "experience", 15, true)    \
    X(APPLY_AC, "ac", 16, true)                    \
    X(APPLY_HITROLL, "hitroll", 17, true)          \
    X(APPLY_DAMROLL, "damroll", 18, true)          \
    X(APPLY_RACE, "race", 19, true)                \
    X(APPLY_RESILIENCE, "resilience", 20, true)    \
    X(APPLY_APPEARANCE, "appearance", 22, true)    \
    X(APPLY_BODY_TEMP, "body-temp", 21, true)      \
    X(APPLY_BODY_PART, "body-part", 23, true)      \
    X(APPLY_SPEED, "speed", 24, true)              \
    X(APPLY_SIZE, "size", 25, true)                \
    X(APPLY_AIR, "air", 26, true)                  \
    X(APPLY_EARTH, "earth", 27, true)              \
    X(APPLY_FIRE, "fire", 28, true)                \
    X(APPLY_SPIRIT, "spirit", 29, true)            \
    X(APPLY_WATER, "water", 30, true)              \
    X(APPLY_MANA_AIR, "mana-air", 31, true)        \
    X(APPLY_MANA_EARTH, "mana-earth", 32, true)    \
    X(APPLY_MANA_FIRE, "mana-fire", 33, true)      \
    X(APPLY_MANA_SPIRIT, "mana-spirit", 34, true)  \
    X(APPLY_MANA_WATER, "mana-water", 35, true)    \
    X(APPLY_MAGIC_RESIST, "magic-resist", 36, true)
// The numbers 0 to 36 are all taken, so the next free one is 37. The table apply_name_table
// repeats the numbers by hand with longer words; an apply added only here would print as "none"
// from that table.
VERDANE_VALUE_ENUM(Apply, APPLY_TABLE_ROWS)
inline constexpr FlagEntry apply_table[] = {APPLY_TABLE_ROWS(VERDANE_BIT_ROW){}};

// The bits run from 0 to 40 without a gap, though the rows are not in that order. As they pass 32,
// a whole set needs 64 bits, and an int holds only part of it.
#define AFFECT_FLAGS_ROWS(X)                        \
    X(AFF_BLIND, "blind", 0, true)                  \
    X(AFF_INVISIBLE, "invisible", 1, true)          \
    X(AFF_DETECT_EVIL, "detect-evil", 2, true)      \
    X(AFF_DETECT_INVIS, "detect-invis", 3, true)    \
    X(AFF_DETECT_MAGIC, "detect-magic", 4, true)    \
    X(AFF_DETECT_HIDDEN, "detect-hidden", 5, true)  \
    X(AFF_HOLD, "hold", 6, true)                    \
    X(AFF_SANCTUARY, "sanctuary", 7, true)          \
    X(AFF_FAERIE_FIRE, "faerie-fire", 8, true)      \
    X(AFF_INFRARED, "infrared", 9, true)            \
    X(AFF_MIND_MIST, "mind-mist", 10, true)         \
    X(AFF_FLYING, "flying", 18, true)               \
    X(AFF_PLAGUE, "plague", 30, true)               \
    X(AFF_POISON, "poison", 11, true)               \
    X(AFF_PROTECT, "protect", 12, true)             \
    X(AFF_SNEAK, "sneak", 14, true)                 \
    X(AFF_HIDE, "hide", 15, true)                   \
    X(AFF_SLEEP, "sleep", 16, true)                 \
    X(AFF_CHARM, "charm", 17, true)                 \
    X(AFF_PASS_DOOR, "pass-door", 19, true)         \
    X(AFF_BLEEDING, "bleeding", 21, true)           \
    X(AFF_MUTE, "mute", 22, true)                   \
    X(AFF_VAMP_BITE, "vamp-bite", 24, true)         \
    X(AFF_GHOUL, "ghoul", 25, true)                 \
    X(AFF_FLAMING, "flaming", 26, true)             \
    X(AFF_HASTE, "haste", 27, true)                 \
    X(AFF_FAST_TALK, "fast-talk", 28, true)         \
    X(AFF_WARP_FLESH, "warp-flesh", 29, true)       \
    X(AFF_BREATHING, "breathing", 23, true)         \
    X(AFF_AURA_SIGHT, "aura-sight", 20, true)       \
    X(AFF_POLYMORPH, "polymorph", 13, true)         \
    X(AFF_BERSERK, "berserk", 31, true)             \
    X(AFF_TAUNT, "taunt", 32, true)                 \
    X(AFF_NEVER_MISS, "never-miss", 33, true)       \
    X(AFF_MAGIC_HANDS, "magic-hands", 34, true)     \
    X(AFF_DARKNESS, "darkness", 35, true)           \
    X(AFF_POISON_RESIST, "poison-resist", 36, true) \
    X(AFF_CONFUSION, "confusion", 37, true)         \
    X(AFF_DEAD, "dead", 38, true)                   \
    X(AFF_CALM, "calm", 39, true)                   \
    X(AFF_SENSE_LIFE, "sense-life", 40, true)
// The rows hold bit numbers, which vector_value shifts itself. "blind taunt" sets bits 0 and 32,
// yet the int that flag_value returns is 1, the low half. Code that needs bits 32 to 40 has to
// take the set through the overload with bits or with Flags.
VERDANE_FLAG_ENUM(AffectFlag, AFFECT_FLAGS_ROWS)
inline constexpr FlagEntry affect_flags[] = {AFFECT_FLAGS_ROWS(VERDANE_BIT_ROW){}};

// Bit 0 marks an NPC here and in PCACT_FLAGS_ROWS alike, and neither list lets its word be set
// after boot. The words delayed and !mudprog-error! are closed in the same way. Bit 14 has no row.
// The five prac bits follow the sphere order, so the one for spirit is 21 + SPHERE_SPIRIT = 24.
#define ACT_FLAGS_ROWS(X)                       \
    X(ACT_NPC, "npc", 0, false)                 \
    X(ACT_SENTINEL, "sentinel", 1, true)        \
    X(ACT_SCAVENGER, "scavenger", 2, true)      \
    X(ACT_AGGRESSIVE, "aggressive", 3, true)    \
    X(ACT_STAY_AREA, "stay_area", 4, true)      \
    X(ACT_WIMPY, "wimpy", 5, true)              \
    X(ACT_PET, "pet", 6, true)                  \
    X(ACT_TRAIN, "train", 7, true)              \
    X(ACT_PRACTICE, "practice", 8, true)        \
    X(ACT_GAMBLE, "gamble", 9, true)            \
    X(ACT_BANKER, "banker", 10, true)           \
    X(ACT_MERCENARY, "mercenary", 11, true)     \
    X(ACT_ASSIST, "assist", 12, true)           \
    X(ACT_BURIED, "buried", 13, true)           \
    X(ACT_RACIST, "racist", 15, true)           \
    X(ACT_HUNTER, "hunter", 16, true)           \
    X(ACT_QUESTMASTER, "questmaster", 17, true) \
    X(ACT_HEALER, "healer", 18, true)           \
    X(ACT_DELAYED, "delayed", 19, false)        \
    X(ACT_SMITH, "smith", 20, true)             \
    X(ACT_PRAC_AIR, "prac-air", 21, true)       \
    X(ACT_PRAC_EARTH, "prac-earth", 22, true)   \
    X(ACT_PRAC_FIRE, "prac-fire", 23, true)     \
    X(ACT_PRAC_SPIRIT, "prac-spirit", 24, true) \
    X(ACT_PRAC_WATER, "prac-water", 25, true)   \
    X(ACT_MUDPROG_ERROR, "!mudprog-error!", 26, false)
// Read as a vector although its highest bit is 26, so for now the int result of flag_value still
// carries the whole set. A flag numbered 32 or more would end that.
VERDANE_FLAG_ENUM(ActFlag, ACT_FLAGS_ROWS)
inline constexpr FlagEntry act_flags[] = {ACT_FLAGS_ROWS(VERDANE_BIT_ROW){}};

// The word loading can be read only while booting, so an editor that goes through flag_value
// cannot set it.
#define EVEXTRA_FLAGS_ROWS(X)                    \
    X(EVX_LOADING, "loading", 0, false)          \
    X(EVX_TEMP, "temp", 1, true)                 \
    X(EVX_DEATH_REMOVE, "death-remove", 2, true) \
    X(EVX_NO_QUIT, "no-quit", 3, true)           \
    X(EVX_STACKABLE, "stackable", 4, true)
// Row values are ORed as masks: "temp no-quit" gives 2 | 8 = 10.
VERDANE_FLAG_ENUM(EvExtraFlag, EVEXTRA_FLAGS_ROWS)
inline constexpr FlagEntry evextra_flags[] = {EVEXTRA_FLAGS_ROWS(VERDANE_MASK_ROW){}};

// Numbering starts at 1, so an item type of 0 prints as "none", while typing "none" matches no row
// and gives NO_FLAG. The spellings armour and armor share 7: both are understood, and the row that
// stands first decides which is printed.
#define ITEM_TYPE_TABLE_ROWS(X)                          \
    X(ITEM_LIGHT, "light", 1, true)                      \
    X(ITEM_SCROLL, "scroll", 2, true)                    \
    X(ITEM_WAND, "wand", 3, true)                        \
    X(ITEM_STAFF, "staff", 4, true)                      \
    X(ITEM_WEAPON, "weapon", 5, true)                    \
    X(ITEM_TREASURE, "treasure", 6, true)                \
    X(ITEM_ARMOUR, "armour", 7, true)                    \
    X(ITEM_ARMOR, "armor", 7, true)                      \
    X(ITEM_POTION, "potion", 8, true)                    \
    X(ITEM_FURNITURE, "furniture", 9, true)              \
    X(ITEM_TRASH, "trash", 10, true)                     \
    X(ITEM_CONTAINER, "container", 11, true)             \
    X(ITEM_DRINK_CONTAINER, "drink-container", 12, true) \
    X(ITEM_KEY, "key", 13, true)                         \
    X(ITEM_FOOD, "food", 14, true)                       \
    X(ITEM_MONEY, "money", 15, true)                     \
    X(ITEM_BOAT, "boat", 16, true)                       \
    X(ITEM_NPC_CORPSE, "npc corpse", 17, true)           \
    X(ITEM_PC_CORPSE, "pc corpse", 18, false)            \
    X(ITEM_FOUNTAIN, "fountain", 19, true)               \
    X(ITEM_PILL, "pill", 20, true)                       \
    X(ITEM_EXPLOSIVE, "explosive", 22, true)             \
    X(ITEM_PORTAL, "portal", 21, true)                   \
    X(ITEM_PLANT, "plant", 23, true)                     \
    X(ITEM_LIMB, "limb", 24, true)                       \
    X(ITEM_BOOK, "book", 25, true)                       \
    X(ITEM_GEM, "gem", 26, true)
// ITEM_ARMOUR and ITEM_ARMOR are equal, so a switch can have a case for only one of them. Two
// names contain a blank, and flag_lookup compares the whole name with one argument as one_argument
// cuts it, so a bare "npc" does not find "npc corpse".
VERDANE_VALUE_ENUM(ItemType, ITEM_TYPE_TABLE_ROWS)
inline constexpr FlagEntry item_type_table[] = {ITEM_TYPE_TABLE_ROWS(VERDANE_BIT_ROW){}};

// The numbers are sparse and rise from 0 to 3000, so a new material can go in a gap without
// renumbering its neighbours. They are no use as indexes: an array by material number would need
// 3001 places for far fewer rows.
#define MATERIALS_TABLE_ROWS(X)                    \
    X(MAT_ETERNIUM, "eternium", 0, true)           \
    X(MAT_ADAMANTITE, "adamantite", 5, true)       \
    X(MAT_MITHRIL, "mithril", 10, true)            \
    X(MAT_DIAMOND, "diamond", 20, true)            \
    X(MAT_STEEL, "steel", 50, true)                \
    X(MAT_ENERGY, "energy", 51, true)              \
    X(MAT_FLAME, "flame", 52, true)                \
    X(MAT_ENAMEL, "enamel", 55, true)              \
    X(MAT_CRYSTAL, "crystal", 60, true)            \
    X(MAT_DRAGONSKIN, "dragonskin", 70, true)      \
    X(MAT_MARBLE, "marble", 80, true)              \
    X(MAT_CORUNDUM, "corundum", 100, true)         \
    X(MAT_QUARTZ, "quartz", 115, true)             \
    X(MAT_IRON, "iron", 120, true)                 \
    X(MAT_LODESTONE, "lodestone", 125, true)       \
    X(MAT_GRANITE, "granite", 130, true)           \
    X(MAT_OBSIDIAN, "obsidian", 135, true)         \
    X(MAT_SILVER, "silver", 140, true)             \
    X(MAT_AIR, "air", 150, true)                   \
    X(MAT_WATER, "water", 151, true)               \
    X(MAT_COPPER, "copper", 160, true)             \
    X(MAT_ELECTRUM, "electrum", 165, true)         \
    X(MAT_BRASS, "brass", 170, true)               \
    X(MAT_SANDSTONE, "sandstone", 172, true)       \
    X(MAT_PEWTER, "pewter", 175, true)             \
    X(MAT_LEAD, "lead", 180, true)                 \
    X(MAT_EBONY, "ebony", 200, true)               \
    X(MAT_BRONZE, "bronze", 220, true)             \
    X(MAT_PLATINUM, "platinum", 235, true)         \
    X(MAT_GOLD, "gold", 240, true)                 \
    X(MAT_ALUMINIUM, "aluminium", 250, true)       \
    X(MAT_FLINT, "flint", 255, true)               \
    X(MAT_TIN, "tin", 260, true)                   \
    X(MAT_WIRE, "wire", 262, true)                 \
    X(MAT_LAEN, "laen", 265, true)                 \
    X(MAT_RUBBER, "rubber", 270, true)             \
    X(MAT_SHELL, "shell", 275, true)               \
    X(MAT_HORN, "horn", 285, true)                 \
    X(MAT_CARBON, "carbon", 290, true)             \
    X(MAT_IVORY, "ivory", 300, true)               \
    X(MAT_POTTERY, "pottery", 305, true)           \
    X(MAT_HARD_LEATHER, "hard leather", 310, true) \
    X(MAT_BONE, "bone", 320, true)                 \
    X(MAT_LEATHER, "leather", 330, true)           \
    X(MAT_BAMBOO, "bamboo", 350, true)             \
    X(MAT_WOOD, "wood", 360, true)                 \
    X(MAT_CANVAS, "canvas", 370, true)             \
    X(MAT_KID_LEATHER, "kid leather", 380, true)   \
    X(MAT_SNAKESKIN, "snakeskin", 385, true)       \
    X(MAT_FUR, "fur", 400, true)                   \
    X(MAT_ICE, "ice", 410, true)                   \
    X(MAT_PLASTIC, "plastic", 420, true)           \
    X(MAT_HEMP, "hemp", 435, true)                 \
    X(MAT_CLAY, "clay", 440, true)                 \
    X(MAT_COAL, "coal", 445, true)                 \
    X(MAT_CORK, "cork", 450, true)                 \
    X(MAT_LINEN, "linen", 455, true)               \
    X(MAT_EARTH, "earth", 457, true)               \
    X(MAT_GUT, "gut", 460, true)                   \
    X(MAT_WOOL, "wool", 470, true)                 \
    X(MAT_COTTON, "cotton", 475, true)             \
    X(MAT_VELVET, "velvet", 485, true)             \
    X(MAT_SATIN, "satin", 490, true)               \
    X(MAT_SILK, "silk", 510, true)                 \
    X(MAT_LACE, "lace", 540, true)                 \
    X(MAT_ORGANIC, "organic", 560, true)           \
    X(MAT_FEATHERS, "feathers", 590, true)         \
    X(MAT_SPONGE, "sponge", 640, true)             \
    X(MAT_GLASS, "glass", 750, true)               \
    X(MAT_PORCELAIN, "porcelain", 820, true)       \
    X(MAT_WAX, "wax", 950, true)                   \
    X(MAT_PARCHMENT, "parchment", 980, true)       \
    X(MAT_PAPER, "paper", 1000, true)              \
    X(MAT_VELLUM, "vellum", 1010, true)            \
    X(MAT_SLIME, "slime", 2000, true)              \
    X(MAT_MUCUS, "mucus", 3000, true)
// A number between rows, such as 30, prints as "none". Zero does not, because it is eternium, so
// an unset material reads as that. Names are compared whole: "leather" gives 330 and cannot be
// taken for "hard leather" (310) or "kid leather" (380).
VERDANE_VALUE_ENUM(Material, MATERIALS_TABLE_ROWS)
inline constexpr FlagEntry materials_table[] = {MATERIALS_TABLE_ROWS(VERDANE_BIT_ROW){}};

// The words bashed and temporary are not settable: after boot they are ignored when typed, yet an
// exit that has these bits still shows them in flag_string.
#define EXIT_FLAGS_ROWS(X)                  \
    X(EX_DOOR, "door", 0, true)             \
    X(EX_CLOSED, "closed", 1, true)         \
    X(EX_LOCKED, "locked", 2, true)         \
    X(EX_BASHED, "bashed", 3, false)        \
    X(EX_BASHPROOF, "bashproof", 4, true)   \
    X(EX_PICKPROOF, "pickproof", 5, true)   \
    X(EX_HARDPICK, "hardpick", 6, true)     \
    X(EX_PASSPROOF, "passproof", 7, true)   \
    X(EX_TRAPPED, "trapped", 8, true)       \
    X(EX_HIDDEN, "hidden", 9, true)         \
    X(EX_EAT_KEY, "eat-key", 10, true)      \
    X(EX_TEMPORARY, "temporary", 11, false) \
    X(EX_NOSHADOW, "noshadow", 12, true)
// "door closed locked" gives 1 | 2 | 4 = 7. The bits are independent as far as the table goes;
// nothing here makes locked imply closed or closed imply door, so code that sets one must see to
// the others.
VERDANE_FLAG_ENUM(ExitFlag, EXIT_FLAGS_ROWS)
inline constexpr FlagEntry exit_flags[] = {EXIT_FLAGS_ROWS(VERDANE_MASK_ROW){}};

// Zero is neutral, so a zeroed value prints as "neutral" rather than "none". The values are
// distinct, which makes the row order of no consequence here.
#define SEX_TABLE_ROWS(X)            \
    X(SEX_MALE, "male", 1, true)     \
    X(SEX_FEMALE, "female", 2, true) \
    X(SEX_NEUTRAL, "neutral", 0, true)
VERDANE_VALUE_ENUM(Sex, SEX_TABLE_ROWS)
inline constexpr FlagEntry sex_table[] = {SEX_TABLE_ROWS(VERDANE_BIT_ROW){}};

// The nose and ears carry the late numbers 18 to 20 but stand after the eyes, so they print with
// the rest of the head. A new part can likewise take the next free bit, 21, and be placed where it
// reads well.
#define LIMBS_FLAGS_ROWS(X)                         \
    X(LIMB_TORSO, "torso", 0, true)                 \
    X(LIMB_HEAD, "head", 1, true)                   \
    X(LIMB_EYES, "eyes", 2, true)                   \
    X(LIMB_NOSE, "nose", 18, true)                  \
    X(LIMB_LEFT_EAR, "left-ear", 19, true)          \
    X(LIMB_RIGHT_EAR, "right-ear", 20, true)        \
    X(LIMB_LEFT_ARM, "left-arm", 3, true)           \
    X(LIMB_RIGHT_ARM, "right-arm", 4, true)         \
    X(LIMB_LEFT_HAND, "left-hand", 5, true)         \
    X(LIMB_RIGHT_HAND, "right-hand", 6, true)       \
    X(LIMB_LEFT_FINGERS, "left-fingers", 7, true)   \
    X(LIMB_RIGHT_FINGERS, "right-fingers", 8, true) \
    X(LIMB_LEFT_LEG, "left-leg", 9, true)           \
    X(LIMB_RIGHT_LEG, "right-leg", 10, true)        \
    X(LIMB_LEFT_FOOT, "left-foot", 11, true)        \
    X(LIMB_RIGHT_FOOT, "right-foot", 12, true)      \
    X(LIMB_TAIL, "tail", 13, true)                  \
    X(LIMB_HORNS, "horns", 14, true)                \
    X(LIMB_WINGS, "wings", 15, true)                \
    X(LIMB_LUNGS, "lungs", 16, true)                \
    X(LIMB_GILLS, "gills", 17, true)
// Bit numbers and masks are easy to confuse here: LIMB_NOSE is 18, while the word "nose" looks up
// as 1 << 18 = 262144, and "head nose" gives 2 | 262144 = 262146.
VERDANE_FLAG_ENUM(LimbFlag, LIMBS_FLAGS_ROWS)
inline constexpr FlagEntry limbs_flags[] = {LIMBS_FLAGS_ROWS(VERDANE_MASK_ROW){}};

// Apart from none, each number is the index of the class's row in the array of classes.cpp, and
// the numbers 5 to 19 must also agree with combined_class: Thief (2) and Warrior (3) give 5 + 10 +
// 3 - 3 = 15, Crusader. Reordering either list alone would give characters the numbers of another
// class.
#define CLASS_NAME_TABLE_ROWS(X)                       \
    X(CLASS_NONE, "none", -1, true)                    \
    X(CLASS_MAGE, "Mage", 0, true)                     \
    X(CLASS_CLERIC, "Cleric", 1, true)                 \
    X(CLASS_THIEF, "Thief", 2, true)                   \
    X(CLASS_WARRIOR, "Warrior", 3, true)               \
    X(CLASS_MARTIAL_ARTIST, "Martial Artist", 4, true) \
    X(CLASS_SORCEROR, "Sorceror", 5, true)             \
    X(CLASS_WARLOCK, "Warlock", 6, true)               \
    X(CLASS_ILLUSIONIST, "Illusionist", 7, true)       \
    X(CLASS_RANGER, "Ranger", 8, true)                 \
    X(CLASS_PSIONICIST, "Psionicist", 9, true)         \
    X(CLASS_BISHOP, "Bishop", 10, true)                \
    X(CLASS_JESTER, "Jester", 11, true)                \
    X(CLASS_PALADIN, "Paladin", 12, true)              \
    X(CLASS_MONK, "Monk", 13, true)                    \
    X(CLASS_ASSASSIN, "Assassin", 14, true)            \
    X(CLASS_CRUSADER, "Crusader", 15, true)            \
    X(CLASS_NINJA, "Ninja", 16, true)                  \
    X(CLASS_KNIGHT, "Knight", 17, true)                \
    X(CLASS_SAMURAI, "Samurai", 18, true)              \
    X(CLASS_MYSTIC, "Mystic", 19, true)                \
    X(CLASS_BUILDER, "Builder", 20, true)              \
    X(CLASS_ANGEL, "Angel", 21, true)
// CLASS_NONE is -1 and a valid answer, which NO_FLAG (-99) stays clear of, so test for exactly
// NO_FLAG and not for a negative number. Do not hand -1 to class_info expecting an empty row, for
// it falls back to row 0. Row 22 of the class array has no word here, so 22 prints as "none".
VERDANE_VALUE_ENUM(ClassId, CLASS_NAME_TABLE_ROWS)
inline constexpr FlagEntry class_name_table[] = {CLASS_NAME_TABLE_ROWS(VERDANE_BIT_ROW){}};

// The row hitprcnt_prog (14) stands before death_prog (13), and number 20 has no row, so positions
// in the list are not the numbers. With single values that differ, this order has no effect on
// lookups or printing.
#define MUDPROGS_TABLE_ROWS(X)                   \
    X(PROG_GLOBAL, "global_prog", 0, true)       \
    X(PROG_SUB, "sub_prog", 1, true)             \
    X(PROG_ACT, "act_prog", 2, true)             \
    X(PROG_SPEECH, "speech_prog", 3, true)       \
    X(PROG_RAND, "rand_prog", 4, true)           \
    X(PROG_GREET, "greet_prog", 5, true)         \
    X(PROG_ALL_GREET, "all_greet_prog", 6, true) \
    X(PROG_LEAVE, "leave_prog", 7, true)         \
    X(PROG_TIME, "time_prog", 8, true)           \
    X(PROG_REPOP, "repop_prog", 9, true)         \
    X(PROG_LOOK, "look_prog", 10, true)          \
    X(PROG_COMMAND, "command_prog", 11, true)    \
    X(PROG_FIGHT, "fight_prog", 12, true)        \
    X(PROG_HITPRCNT, "hitprcnt_prog", 14, true)  \
    X(PROG_DEATH, "death_prog", 13, true)        \
    X(PROG_ENTRY, "entry_prog", 15, true)        \
    X(PROG_GIVE, "give_prog", 16, true)          \
    X(PROG_BRIBE, "bribe_prog", 17, true)        \
    X(PROG_ATTACK, "attack_prog", 18, true)      \
    X(PROG_DELAY, "delay_prog", 19, true)        \
    X(PROG_WEAR, "wear_prog", 21, true)          \
    X(PROG_REMOVE, "remove_prog", 22, true)      \
    X(PROG_SAC, "sac_prog", 23, true)            \
    X(PROG_EXAMINE, "examine_prog", 24, true)    \
    X(PROG_USE, "use_prog", 25, true)            \
    X(PROG_GET, "get_prog", 26, true)            \
    X(PROG_DROP, "drop_prog", 27, true)          \
    X(PROG_DAMAGE, "damage_prog", 28, true)      \
    X(PROG_REPAIR, "repair_prog", 29, true)      \
    X(PROG_OPEN, "open_prog", 30, true)          \
    X(PROG_CLOSE, "close_prog", 31, true)        \
    X(PROG_LOOT, "loot_prog", 32, true)          \
    X(PROG_PUTIN, "putin_prog", 33, true)        \
    X(PROG_SLEEP, "sleep_prog", 34, true)        \
    X(PROG_REST, "rest_prog", 35, true)
// One value, not a set: flag_value stops after the first word, so "act_prog rand_prog" gives 2.
// The suffix is part of the word, and "act" alone gives NO_FLAG.
VERDANE_VALUE_ENUM(ProgType, MUDPROGS_TABLE_ROWS)
inline constexpr FlagEntry mudprogs_table[] = {MUDPROGS_TABLE_ROWS(VERDANE_BIT_ROW){}};

// The first four words are not settable, so after boot flag_value leaves them out. Note that
// verbose-save (bit 3) is closed while verbose (bit 4) is open; whole-word comparison keeps the
// two apart.
#define AREA_FLAGS_ROWS(X)                         \
    X(AREA_CHANGED, "changed", 0, false)           \
    X(AREA_ADDED, "added", 1, false)               \
    X(AREA_LOADING, "loading", 2, false)           \
    X(AREA_VERBOSE_SAVE, "verbose-save", 3, false) \
    X(AREA_VERBOSE, "verbose", 4, true)            \
    X(AREA_DELETED, "deleted", 5, true)            \
    X(AREA_HIDDEN, "hidden", 6, true)              \
    X(AREA_FINISHED, "finished", 7, true)          \
    X(AREA_SENTINEL, "sentinel", 8, true)          \
    X(AREA_NO_FLOOD, "no-flood", 9, true)
// The extra "none" row gives the word a value of 0. While booting, "none" therefore counts as a
// known word and reads as an empty mask rather than as NO_FLAG; after boot the row is not settable
// and the word is unknown. In flag_string the row matches only a value of zero and does not
// disturb the printing of other masks.
VERDANE_FLAG_ENUM(AreaFlag, AREA_FLAGS_ROWS)
inline constexpr FlagEntry area_flags[] = {FlagEntry{"none", 0, false}, AREA_FLAGS_ROWS(VERDANE_MASK_ROW){}};

// Lookups want the whole word, so "n" does not find "north" by itself and needs its own row. The
// long words must stay ahead of the letters, since printing a direction stops at the first row
// with its number: 0 comes out as "north", not "n".
#define DIR_TABLE_ROWS(X)          \
    X(DIR_NORTH, "north", 0, true) \
    X(DIR_EAST, "east", 1, true)   \
    X(DIR_SOUTH, "south", 2, true) \
    X(DIR_WEST, "west", 3, true)   \
    X(DIR_UP, "up", 4, true)       \
    X(DIR_DOWN, "down", 5, true)   \
    X(DIR_N, "n", 0, true)         \
    X(DIR_E, "e", 1, true)         \
    X(DIR_S, "s", 2, true)         \
    X(DIR_W, "w", 3, true)         \
    X(DIR_U, "u", 4, true)         \
    X(DIR_D, "d", 5, true)
// The values index dir_name and rev_dir in directions.h: rev_dir[DIR_UP] is rev_dir[4] = 5,
// DIR_DOWN. They also agree with direction_by_letter, where 'u' is found at position 4. The letter
// constants equal the long ones, so a switch may name only one of each pair.
VERDANE_VALUE_ENUM(Direction, DIR_TABLE_ROWS)
inline constexpr FlagEntry dir_table[] = {DIR_TABLE_ROWS(VERDANE_BIT_ROW){}};

// Zero is an ordinary type, so a clan type left at 0 prints as "clan". Only numbers outside 0 to 2
// come out as "none".
#define CLAN_TYPE_TABLE_ROWS(X)         \
    X(CLANTYPE_CLAN, "clan", 0, true)   \
    X(CLANTYPE_ORDER, "order", 1, true) \
    X(CLANTYPE_GUILD, "guild", 2, true)
VERDANE_VALUE_ENUM(ClanType, CLAN_TYPE_TABLE_ROWS)
inline constexpr FlagEntry clan_type_table[] = {CLAN_TYPE_TABLE_ROWS(VERDANE_BIT_ROW){}};

// The order of the first five spheres is repeated by the applies from 26 and from 31 and by the
// prac bits from 21. A sphere inserted among them would break that match, and one added at the end
// would still find no room in those runs.
#define MAGIC_TABLE_ROWS(X)             \
    X(SPHERE_AIR, "air", 0, true)       \
    X(SPHERE_EARTH, "earth", 1, true)   \
    X(SPHERE_FIRE, "fire", 2, true)     \
    X(SPHERE_SPIRIT, "spirit", 3, true) \
    X(SPHERE_WATER, "water", 4, true)   \
    X(SPHERE_GENERIC, "generic", 5, true)
// generic is a sphere in the enum but has no apply and no prac bit, so a loop over things that
// come one to a sphere should stop at SPHERE_WATER (4).
VERDANE_VALUE_ENUM(Sphere, MAGIC_TABLE_ROWS)
inline constexpr FlagEntry magic_table[] = {MAGIC_TABLE_ROWS(VERDANE_BIT_ROW){}};

// Several events may be joined in one mask: "food water" gives 512 | 1024 = 1536. The bits run
// from 0 to 13 in row order, so words print in the order of their bits.
#define SACRIFICE_FLAGS_ROWS(X)                \
    X(SAC_GOLD, "gold", 0, true)               \
    X(SAC_BLESS, "bless", 1, true)             \
    X(SAC_HEX, "hex", 2, true)                 \
    X(SAC_ARMOUR, "armour", 3, true)           \
    X(SAC_HEAL, "heal", 4, true)               \
    X(SAC_DISPEL_EVIL, "dispel-evil", 5, true) \
    X(SAC_BLIND, "blind", 6, true)             \
    X(SAC_BAMF, "bamf", 7, true)               \
    X(SAC_MANA, "mana", 8, true)               \
    X(SAC_FOOD, "food", 9, true)               \
    X(SAC_WATER, "water", 10, true)            \
    X(SAC_DRUNK, "drunk", 11, true)            \
    X(SAC_RAISE, "raise", 12, true)            \
    X(SAC_PLAGUE, "plague", 13, true)
// Some of these words, such as blind and water, occur in other tables with other values, so a
// number means something only together with the table it was looked up in.
VERDANE_FLAG_ENUM(SacrificeFlag, SACRIFICE_FLAGS_ROWS)
inline constexpr FlagEntry sacrifice_flags[] = {SACRIFICE_FLAGS_ROWS(VERDANE_MASK_ROW){}};

// The rows are arranged mostly by word, not by number, and this is the order in which flags print:
// bits 3 and 25 come out as "afk autoexit". Bits 0 to 34 are all taken, so a new flag takes 35.
// The words !npc!, moved and nosave are not settable after boot.
#define PCACT_FLAGS_ROWS(X)                     \
    X(PLR_NPC, "!npc!", 0, false)               \
    X(PLR_AFK, "afk", 25, true)                 \
    X(PLR_AUTOEXIT, "autoexit", 3, true)        \
    X(PLR_AUTOGOLD, "autogold", 24, true)       \
    X(PLR_AUTOLOOT, "autoloot", 4, true)        \
    X(PLR_AUTOSAC, "autosac", 5, true)          \
    X(PLR_AUTOSPLIT, "autosplit", 26, true)     \
    X(PLR_BATTLE, "battle", 2, true)            \
    X(PLR_BATTLESELF, "battleself", 30, true)   \
    X(PLR_BATTLEOTHER, "battleother", 29, true) \
    X(PLR_BLANK, "blank", 6, true)              \
    X(PLR_BOUGHT_PET, "bought-pet", 1, true)    \
    X(PLR_BRIEF, "brief", 7, true)              \
    X(PLR_BUSY, "busy", 28, true)               \
    X(PLR_COLOUR, "colour", 8, true)            \
    X(PLR_COMBINE, "combine", 9, true)          \
    X(PLR_DENIED, "denied", 20, true)           \
    X(PLR_FROZEN, "frozen", 21, true)           \
    X(PLR_HOLYLIGHT, "holylight", 12, true)     \
    X(PLR_INFO, "info", 33, true)               \
    X(PLR_KEYLOCK, "keylock", 23, true)         \
    X(PLR_LOGGED, "logged", 19, true)           \
    X(PLR_MOVED, "moved", 17, false)            \
    X(PLR_NO_EMOTE, "no-emote", 16, true)       \
    X(PLR_NO_TELL, "no-tell", 18, true)         \
    X(PLR_NOBEEP, "nobeep", 27, true)           \
    X(PLR_NOLAG, "nolag", 32, true)             \
    X(PLR_NOSAVE, "nosave", 34, false)          \
    X(PLR_OUTLAW, "outlaw", 22, true)           \
    X(PLR_PROMPT, "prompt", 10, true)           \
    X(PLR_SILENCE, "silence", 15, true)         \
    X(PLR_TELNETGA, "telnetga", 11, true)       \
    X(PLR_VT100, "vt100", 31, true)             \
    X(PLR_WIZBIT, "wizbit", 14, true)           \
    X(PLR_WIZINVIS, "wizinvis", 13, true)
// nolag (32), info (33) and nosave (34) lie above the low word, so the table is registered as a
// vector and holds bit numbers. "info" alone makes flag_value return 0, which still differs from
// NO_FLAG; the bit itself arrives only in the 64-bit set.
VERDANE_FLAG_ENUM(PcActFlag, PCACT_FLAGS_ROWS)
inline constexpr FlagEntry pcact_flags[] = {PCACT_FLAGS_ROWS(VERDANE_BIT_ROW){}};

// Several channel words, such as clan and info, also name flags or values elsewhere with other
// numbers: info is bit 8 here but bit 33 for players. Use the enumerator of the matching list.
#define CHANNEL_FLAGS_ROWS(X)              \
    X(CHAN_MASTER, "master", 0, true)      \
    X(CHAN_AUCTION, "auction", 1, true)    \
    X(CHAN_CHAT, "chat", 2, true)          \
    X(CHAN_IMMTALK, "immtalk", 3, true)    \
    X(CHAN_MUSIC, "music", 4, true)        \
    X(CHAN_QUESTION, "question", 5, true)  \
    X(CHAN_SHOUT, "shout", 6, true)        \
    X(CHAN_YELL, "yell", 7, true)          \
    X(CHAN_INFO, "info", 8, true)          \
    X(CHAN_SENIOR, "senior", 9, true)      \
    X(CHAN_GRATZ, "gratz", 10, true)       \
    X(CHAN_CLAN, "clan", 11, true)         \
    X(CHAN_WIZNET, "wiznet", 12, true)     \
    X(CHAN_LOG, "log", 13, true)           \
    X(CHAN_LOGINS, "logins", 14, true)     \
    X(CHAN_DEATHS, "deaths", 15, true)     \
    X(CHAN_LEVELS, "levels", 16, true)     \
    X(CHAN_TICKS, "ticks", 17, true)       \
    X(CHAN_COMMANDS, "commands", 18, true) \
    X(CHAN_MISC, "misc", 19, true)         \
    X(CHAN_CREATE, "create", 20, true)     \
    X(CHAN_WIZCLAN, "wizclan", 21, true)   \
    X(CHAN_DEBUG, "debug", 22, true)
// The registry marks the table hidden, which concerns lists shown to editors. Lookups take no
// notice: flag_table_info still finds it from "chan", and kind_of still reads it as masks, so
// "chat music" gives 4 | 16 = 20.
VERDANE_FLAG_ENUM(ChannelFlag, CHANNEL_FLAGS_ROWS)
inline constexpr FlagEntry channel_flags[] = {CHANNEL_FLAGS_ROWS(VERDANE_MASK_ROW){}};

// Zero is a real entry, so a weapon type that was not set prints as "hit". The first number
// without a word is 18, which prints as "none".
#define WEAPON_TABLE_ROWS(X)              \
    X(WPN_HIT, "hit", 0, true)            \
    X(WPN_SLICE, "slice", 1, true)        \
    X(WPN_STAB, "stab", 2, true)          \
    X(WPN_SLASH, "slash", 3, true)        \
    X(WPN_WHIP, "whip", 4, true)          \
    X(WPN_CLAW, "claw", 5, true)          \
    X(WPN_BLAST, "blast", 6, true)        \
    X(WPN_POUND, "pound", 7, true)        \
    X(WPN_CRUSH, "crush", 8, true)        \
    X(WPN_RIP, "rip", 9, true)            \
    X(WPN_BITE, "bite", 10, true)         \
    X(WPN_PIERCE, "pierce", 11, true)     \
    X(WPN_SUCTION, "suction", 12, true)   \
    X(WPN_CHOP, "chop", 13, true)         \
    X(WPN_RAKE, "rake", 14, true)         \
    X(WPN_BLUDGEON, "bludgeon", 15, true) \
    X(WPN_STING, "sting", 16, true)       \
    X(WPN_MAUL, "maul", 17, true)
// A weapon has one of these, so the values are plain numbers that must not be ORed: stab (2) |
// slice (1) would be 3, which is slash.
VERDANE_VALUE_ENUM(WeaponType, WEAPON_TABLE_ROWS)
inline constexpr FlagEntry weapon_table[] = {WEAPON_TABLE_ROWS(VERDANE_BIT_ROW){}};

// Several words are shared with EXIT_FLAGS_ROWS under other bits: closed is bit 3 here and bit 1
// for an exit, and pickproof is bit 1 here and bit 5 there. A mask from one table must not be
// tested with the flags of the other.
#define CONTAINER_FLAGS_ROWS(X)               \
    X(CONT_CLOSEABLE, "closeable", 0, true)   \
    X(CONT_PICKPROOF, "pickproof", 1, true)   \
    X(CONT_HARDPICK, "hardpick", 2, true)     \
    X(CONT_CLOSED, "closed", 3, true)         \
    X(CONT_LOCKED, "locked", 4, true)         \
    X(CONT_TRAPPED, "trapped", 5, true)       \
    X(CONT_WEIGHTLESS, "weightless", 6, true) \
    X(CONT_HUNGRY, "hungry", 7, true)         \
    X(CONT_HOLEY, "holey", 8, true)           \
    X(CONT_EAT_KEY, "eat-key", 9, true)
// "closeable closed locked" gives 1 | 8 | 16 = 25. The same mask read with the exit table would
// come out as "door bashed bashproof".
VERDANE_FLAG_ENUM(ContainerFlag, CONTAINER_FLAGS_ROWS)
inline constexpr FlagEntry container_flags[] = {CONTAINER_FLAGS_ROWS(VERDANE_MASK_ROW){}};

// The bits form three groups of three: stand, rest and sleep, each with on, in and at. The number
// is 3 * group + preposition, so rest-at is 3 * 1 + 2 = 5. A new preposition added at the end
// would break this pattern.
#define FURNITURE_FLAGS_ROWS(X)           \
    X(FURN_STAND_ON, "stand-on", 0, true) \
    X(FURN_STAND_IN, "stand-in", 1, true) \
    X(FURN_STAND_AT, "stand-at", 2, true) \
    X(FURN_REST_ON, "rest-on", 3, true)   \
    X(FURN_REST_IN, "rest-in", 4, true)   \
    X(FURN_REST_AT, "rest-at", 5, true)   \
    X(FURN_SLEEP_ON, "sleep-on", 6, true) \
    X(FURN_SLEEP_IN, "sleep-in", 7, true) \
    X(FURN_SLEEP_AT, "sleep-at", 8, true)
// One piece of furniture may allow several uses: "stand-on sleep-on" gives 1 | 64 = 65.
VERDANE_FLAG_ENUM(FurnitureFlag, FURNITURE_FLAGS_ROWS)
inline constexpr FlagEntry furniture_flags[] = {FURNITURE_FLAGS_ROWS(VERDANE_MASK_ROW){}};

// The words mob and mobile are two names for bit 0, so typing either or both gives the same mask:
// "mob mobile room" gives 1 | 1 | 4 = 5.
#define MOR_FLAGS_ROWS(X)            \
    X(MOR_MOB, "mob", 0, true)       \
    X(MOR_MOBILE, "mobile", 0, true) \
    X(MOR_OBJECT, "object", 1, true) \
    X(MOR_ROOM, "room", 2, true)
// MOR_MOB and MOR_MOBILE are the same number and cannot both be cases of one switch.
VERDANE_FLAG_ENUM(MorFlag, MOR_FLAGS_ROWS)
inline constexpr FlagEntry mor_flags[] = {MOR_FLAGS_ROWS(VERDANE_MASK_ROW){}};

// The words nofight and mobtrigger are not settable, so after boot a typed word does not reach
// these bits through flag_value, although flag_string shows them. HolyWar keeps its capitals when
// printed, while lookups ignore case and accept "holywar".
#define SYSINFO_FLAGS_ROWS(X)                 \
    X(SYS_REBOOT, "reboot", 0, true)          \
    X(SYS_LOGALL, "logall", 1, true)          \
    X(SYS_NOFIGHT, "nofight", 2, false)       \
    X(SYS_WIZLOCK, "wizlock", 3, true)        \
    X(SYS_MOBTRIGGER, "mobtrigger", 4, false) \
    X(SYS_VERBOSE, "verbose", 5, true)        \
    X(SYS_SAVEALL, "saveall", 6, true)        \
    X(SYS_ISPELL, "ispell", 7, true)          \
    X(SYS_FORTUNES, "fortunes", 8, true)      \
    X(SYS_HOLYWAR, "HolyWar", 9, true)        \
    X(SYS_NOCPULIMIT, "nocpulimit", 10, true) \
    X(SYS_LOGNOHELP, "lognohelp", 11, true)
// Hidden in the registry like the channels, and read as masks: "wizlock saveall" gives 8 | 64 =
// 72.
VERDANE_FLAG_ENUM(SysFlag, SYSINFO_FLAGS_ROWS)
inline constexpr FlagEntry sysinfo_flags[] = {SYSINFO_FLAGS_ROWS(VERDANE_MASK_ROW){}};

// Words for the Apply numbers as they read in a sentence. The table is written out by hand because
// the enum already exists, so its numbers must be kept equal to those of APPLY_TABLE_ROWS: 16 is
// "ac" there and "armour class" here. The rows follow another order, with the magic entries after
// damage roll, which does not matter to a search by value.
inline constexpr FlagEntry apply_name_table[] = {
    {"none", 0, true},          {"strength", 1, true},
    {"dexterity", 2, true},     {"intelligence", 3, true},
    {"wisdom", 4, true},        {"constitution", 5, true},
    {"sex", 6, true},           {"class", 7, true},
    {"level", 8, true},         {"age", 9, true},
    {"height", 10, true},       {"weight", 11, true},
    {"hp", 12, true},           {"move", 13, true},
    {"gold", 14, true},         {"experience", 15, true},
    {"armour class", 16, true}, {"attack roll", 17, true},
    {"damage roll", 18, true},  {"air magic", 26, true},
    {"earth magic", 27, true},  {"fire magic", 28, true},
    {"spirit magic", 29, true}, {"water magic", 30, true},
    {"air mana", 31, true},     {"earth mana", 32, true},
    {"fire mana", 33, true},    {"spirit mana", 34, true},
    {"water mana", 35, true},   {"magic resistance", 36, true},
    {"race", 19, true},         {"resilience", 20, true},
    {"appearance", 22, true},   {"body temperature", 21, true},
    {"body parts", 23, true},   {"speed", 24, true},
    {"size", 25, true},         {},
};

// Phrases for the WearLoc numbers, also kept in step by hand: 23 is lwielded there and "wielded in
// the left hand" here. The phrases contain blanks, so the table serves printing better than
// reading words. Number 31 is marked settable here but not in wear_loc_table.
inline constexpr FlagEntry wear_loc_long_table[] = {
    {"in the inventory", 0, true},
    {"on the head", 1, true},
    {"on the horns", 2, true},
    {"on the nose", 6, true},
    {"on the left ear", 3, true},
    {"on the right ear", 4, true},
    {"over the face", 5, true},
    {"around the neck (1)", 7, true},
    {"around the neck (2)", 8, true},
    {"about the shoulders", 9, true},
    {"on the wings", 10, true},
    {"floating above left shoulder", 11, true},
    {"floating above right shoulder", 12, true},
    {"on the arms", 13, true},
    {"on the left wrist", 14, true},
    {"on the right wrist", 15, true},
    {"on the hands", 16, true},
    {"on the left finger", 17, true},
    {"on the right finger", 18, true},
    {"wielded in right hand", 19, true},
    {"held in the left hand", 20, true},
    {"held in the right hand", 21, true},
    {"as a shield", 22, true},
    {"wielded in the left hand", 23, true},
    {"wielded two-handed", 24, true},
    {"on the body", 25, true},
    {"around the waist", 26, true},
    {"on the left ankle", 28, true},
    {"on the right ankle", 29, true},
    {"on the legs", 27, true},
    {"on the feet", 30, true},
    {"juggled over the head", 31, true},
    {},
};

// Words mix underscores and hyphens, and the lookup compares them as they stand: "No-Sun" is found
// and "No_Sun" is not, though the case of letters does not matter. Bits 0 to 16 are all used, with
// Swim (2) placed near the end.
#define RACEPERM_FLAGS_ROWS(X)                           \
    X(RACE_NPC_ONLY, "NPC_Only", 0, true)                \
    X(RACE_NO_BREATHING, "No_Breathing", 1, true)        \
    X(RACE_PASSDOOR, "Passdoor", 3, true)                \
    X(RACE_INFRAVISION, "Infravision", 4, true)          \
    X(RACE_DETECT_ALIGN, "Detect_Align", 5, true)        \
    X(RACE_DETECT_INVIS, "Detect_Invis", 6, true)        \
    X(RACE_DETECT_HIDDEN, "Detect_Hidden", 7, true)      \
    X(RACE_PROTECTION, "Protection", 8, true)            \
    X(RACE_SANCTUARY, "Sanctuary", 9, true)              \
    X(RACE_NO_WIELD_WEAPON, "No_Wield_Weapon", 10, true) \
    X(RACE_MUTE, "Mute", 11, true)                       \
    X(RACE_NO_SUN, "No-Sun", 12, true)                   \
    X(RACE_DUAL_WIELD, "Dual_Wield", 13, true)           \
    X(RACE_NO_POISON, "No-Poison", 15, true)             \
    X(RACE_DARK_SIGHT, "Dark_Sight", 14, true)           \
    X(RACE_SWIM, "Swim", 2, true)                        \
    X(RACE_UNDEAD, "Undead", 16, true)
// Read as masks: "Swim Undead" gives 4 | 65536 = 65540. They print as "Swim Undead" too, since
// both the rows and the bits stand in that order.
VERDANE_FLAG_ENUM(RacePerm, RACEPERM_FLAGS_ROWS)
inline constexpr FlagEntry raceperm_flags[] = {RACEPERM_FLAGS_ROWS(VERDANE_MASK_ROW){}};

// The values from Faerie on are themselves powers of two, already shifted, unlike the bit numbers
// of the flag lists. Common is 0 and so adds no bit: a test such as value & LANG_COMMON is false
// for any value.
#define LANGUAGE_TABLE_ROWS(X)                \
    X(LANG_COMMON, "Common", 0, true)         \
    X(LANG_FAERIE, "Faerie", 1, true)         \
    X(LANG_DWARVEN, "Dwarven", 2, true)       \
    X(LANG_ORCISH, "Orcish", 4, true)         \
    X(LANG_ELVEN, "Elven", 8, true)           \
    X(LANG_VARTHAN, "Varthan", 16, true)      \
    X(LANG_ASTRAL, "Astral", 32, true)        \
    X(LANG_ELEMENTAL, "Elemental", 64, true)  \
    X(LANG_GIBBERISH, "Gibberish", 128, true) \
    X(LANG_BAD, "Bad", 256, true)             \
    X(LANG_ARCHAIC, "Archaic", 512, true)
// Despite those values the registry treats the table as a single value. "Elven" gives 8, but
// "Elven Orcish" also gives 8, because the second word is not read, and printing 8 | 4 = 12 finds
// no row and gives "none".
VERDANE_VALUE_ENUM(Language, LANGUAGE_TABLE_ROWS)
inline constexpr FlagEntry language_table[] = {LANGUAGE_TABLE_ROWS(VERDANE_BIT_ROW){}};

// The numbers rise from dead to standing, and a command names the lowest position that may use it,
// so the order carries meaning: a position inserted in the wrong place would open or close
// commands. Fighting (10) is not settable, so after boot the word is not accepted.
#define POSITION_TABLE_ROWS(X)                            \
    X(POS_DEAD, "dead", 0, true)                          \
    X(POS_MORTALLY_WOUNDED, "mortallly wounded", 1, true) \
    X(POS_INCAPACITATED, "incapacitated", 2, true)        \
    X(POS_STUNNED, "stunned", 3, true)                    \
    X(POS_SLEEPING, "sleeping", 4, true)                  \
    X(POS_MEDITATING, "meditating", 5, true)              \
    X(POS_RESTING, "resting", 6, true)                    \
    X(POS_SITTING, "sitting", 7, true)                    \
    X(POS_SMASHED, "smashed", 8, true)                    \
    X(POS_GETTING_UP, "getting up", 9, true)              \
    X(POS_FIGHTING, "fighting", 10, false)                \
    X(POS_STANDING, "standing", 11, true)
// Zero is dead, so a position left at zero prints as "dead" and not "none". Command uses the same
// zero as its default, which as a lowest position shuts out nobody.
VERDANE_VALUE_ENUM(Position, POSITION_TABLE_ROWS)
inline constexpr FlagEntry position_table[] = {POSITION_TABLE_ROWS(VERDANE_BIT_ROW){}};

// The numbers 0 to 30 have no gap and follow the rows. Some words join their parts with a hyphen
// and others with a blank, such as "dark-ale" and "white wine", and a lookup has to be given the
// same form.
#define LIQUID_WORD_TABLE_ROWS(X)                        \
    X(LIQ_WATER, "water", 0, true)                       \
    X(LIQ_BEER, "beer", 1, true)                         \
    X(LIQ_WINE, "wine", 2, true)                         \
    X(LIQ_ALE, "ale", 3, true)                           \
    X(LIQ_DARK_ALE, "dark-ale", 4, true)                 \
    X(LIQ_WHISKY, "whisky", 5, true)                     \
    X(LIQ_LEMONADE, "lemonade", 6, true)                 \
    X(LIQ_FIREBREATHER, "firebreather", 7, true)         \
    X(LIQ_LOCAL_SPECIALTY, "local-specialty", 8, true)   \
    X(LIQ_SLIME_MOLD_JUICE, "slime-mold-juice", 9, true) \
    X(LIQ_MILK, "milk", 10, true)                        \
    X(LIQ_TEA, "tea", 11, true)                          \
    X(LIQ_COFFEE, "coffee", 12, true)                    \
    X(LIQ_BLOOD, "blood", 13, true)                      \
    X(LIQ_SALT_WATER, "salt-water", 14, true)            \
    X(LIQ_COLA, "cola", 15, true)                        \
    X(LIQ_URINE, "urine", 16, true)                      \
    X(LIQ_FRUIT_JUICE, "fruit-juice", 17, true)          \
    X(LIQ_TURPENTINE, "turpentine", 18, true)            \
    X(LIQ_TABASCO_SAUCE, "tabasco-sauce", 19, true)      \
    X(LIQ_ABSINTH, "absinth", 20, true)                  \
    X(LIQ_BRANDY, "brandy", 21, true)                    \
    X(LIQ_SCHNAPPS, "schnapps", 22, true)                \
    X(LIQ_ORANGE_JUICE, "orange juice", 23, true)        \
    X(LIQ_SHERRY, "sherry", 24, true)                    \
    X(LIQ_RUM, "rum", 25, true)                          \
    X(LIQ_PORT, "port", 26, true)                        \
    X(LIQ_VODKA, "vodka", 27, true)                      \
    X(LIQ_WHITE_WINE, "white wine", 28, true)            \
    X(LIQ_ROOT_BEER, "root beer", 29, true)              \
    X(LIQ_CHAMPAGNE, "champagne", 30, true)
// The registry's "liquid" row has an empty table and does not point here, so kind_of takes this
// one for masks. Look words up with flag_lookup, which ignores the kind: "wine" gives 2. Through
// flag_value, "beer wine" would be ORed to 3, the number of ale.
VERDANE_VALUE_ENUM(Liquid, LIQUID_WORD_TABLE_ROWS)
inline constexpr FlagEntry liquid_word_table[] = {LIQUID_WORD_TABLE_ROWS(VERDANE_BIT_ROW){}};

// The bit numbers equal the Direction values, so 1 << DIR_EAST is the mask of DIRF_EAST, 2. Keep
// the two lists in the same order. There are no one-letter words here, so "n" is unknown to this
// table.
#define DIR_FLAGS_ROWS(X)           \
    X(DIRF_NORTH, "north", 0, true) \
    X(DIRF_EAST, "east", 1, true)   \
    X(DIRF_SOUTH, "south", 2, true) \
    X(DIRF_WEST, "west", 3, true)   \
    X(DIRF_UP, "up", 4, true)       \
    X(DIRF_DOWN, "down", 5, true)
// Not in the registry, but kind_of reads such tables as masks, which is the right kind here:
// "north down" gives 1 | 32 = 33.
VERDANE_FLAG_ENUM(DirFlag, DIR_FLAGS_ROWS)
inline constexpr FlagEntry dir_flags[] = {DIR_FLAGS_ROWS(VERDANE_MASK_ROW){}};

// Numbering starts at bit 1, so bit 0 has no word and a mask of 1 prints as "none". The lowest
// mask that a word can give is therefore 2, for magic.
#define SKILL_FLAGS_ROWS(X)                  \
    X(SKF_MAGIC, "magic", 1, true)           \
    X(SKF_FIRE, "fire", 2, true)             \
    X(SKF_ICE, "ice", 3, true)               \
    X(SKF_NO_RESIL, "no-resil", 4, true)     \
    X(SKF_MOB_ACTION, "mob-action", 5, true) \
    X(SKF_ENCHANT, "enchant", 6, true)       \
    X(SKF_WEAPON, "weapon", 7, true)         \
    X(SKF_DODGEABLE, "dodgeable", 8, true)
// Also unregistered and read as masks by default, so flag_value works on it: "fire ice" gives 4 |
// 8 = 12. As no registry keyword leads here, flag_table_info cannot return it.
VERDANE_FLAG_ENUM(SkillFlag, SKILL_FLAGS_ROWS)
inline constexpr FlagEntry skill_flags[] = {SKILL_FLAGS_ROWS(VERDANE_MASK_ROW){}};
