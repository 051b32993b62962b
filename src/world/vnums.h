// Every vnum that the code itself needs. A world's own data may give these
// rooms, objects and mobiles any contents; the numbers are fixed.
#pragma once

namespace vnum {

// Rooms.
inline constexpr int limbo = 2;            // the void: where the lost and the loading wait
inline constexpr int arena = 3;            // where "arena" sends a fighter
inline constexpr int battle_arena = 4;     // where a battle's fighters gather
inline constexpr int immortal_room = 700;  // immortals' start, and the refuge from a deleted room
inline constexpr int temple = 3001;        // the default recall and start room

// Mobiles.
inline constexpr int default_mobile = 1;  // what a bare mobile editor command opens
inline constexpr int supermob = 3;        // runs the programs of objects and rooms
inline constexpr int gate_demon = 10;     // answers the gate spell
inline constexpr int risen_corpse = 11;   // a corpse that comes alive; the first kind of undead
inline constexpr int undead_first = 11;   // the kinds of raised undead run from here
inline constexpr int undead_last = 14;

// Objects.
inline constexpr int default_object = 1;  // what a bare object editor command opens
inline constexpr int lost_object = 1;     // stands in for a stored object whose prototype is gone
inline constexpr int money_one = 2;       // a single coin
inline constexpr int money_some = 3;      // a pile of coins
inline constexpr int npc_corpse = 10;
inline constexpr int pc_corpse = 11;
inline constexpr int heart = 13;  // the body pieces that a death leaves
inline constexpr int guts = 14;
inline constexpr int teeth = 15;
inline constexpr int soiled = 16;
inline constexpr int made_food = 20;  // conjured food, and the steaks of a carved corpse
inline constexpr int light_ball = 21;
inline constexpr int spring = 22;
inline constexpr int portal = 23;
inline constexpr int nexus_gate = 24;
inline constexpr int forage_first = 26;  // foraged food: this plus the room's sector
inline constexpr int forage_last = 36;   // and the desert's
inline constexpr int whetstone = 37;
inline constexpr int blood = 38;  // the pool a bleeding character leaves
inline constexpr int pill = 39;   // harvested from plants
inline constexpr int seed = 42;
inline constexpr int bandage = 43;
inline constexpr int dimension_door = 44;
inline constexpr int spiritual_hammer = 45;
inline constexpr int angel_bound = 46;  // an Angel cannot take it off
inline constexpr int severed_head = 50;
// A new character's gear.
inline constexpr int newcomer_vest = 3707;  // for a class without sphere points
inline constexpr int newcomer_robe = 3708;  // for one with them
inline constexpr int newcomer_shield = 3718;
inline constexpr int newcomer_light = 3726;  // a floating light
inline constexpr int poison_powder = 8903;

}  // namespace vnum
