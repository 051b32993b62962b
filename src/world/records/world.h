// The world's global lists, the vnum lookups, and the one place that clears
// every reference to a character or object leaving the world.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "base/list.h"
#include "world/records/area.h"
#include "world/records/char.h"
#include "world/records/clan.h"
#include "world/records/help.h"
#include "world/records/high.h"
#include "world/records/mobile.h"
#include "world/records/object.h"
#include "world/records/plane.h"
#include "world/records/prog.h"
#include "world/records/religion.h"
#include "world/records/room.h"
#include "world/records/social.h"

using CharList = List<Char, &Char::link>;
using ObjList = List<Obj, &Obj::link>;

extern CharList char_list;                 // every character, newest first
extern ObjList obj_list;                   // every object instance, newest first
extern List<Area, &Area::link> area_list;  // in load order
extern List<Help, &Help::link> help_list;  // in file order
// What every new connection is greeted with: the text of the first help read
// at boot, kept apart so that editing or deleting that help online changes it not.
extern SharedString greeting_text;
extern List<Shop, &Shop::link> shop_list;
extern List<Plane, &Plane::link> plane_list;  // newest first
extern List<Exit, &Exit::link> exit_list;     // every exit
extern List<Religion, &Religion::link> religion_list;
extern List<Clan, &Clan::link> clan_list;
extern List<High, &High::link> highest_list;

// Socials by first letter: bucket 1..26 for a..z, 0 for anything else; each
// bucket in ascending order of the lower-case names.
inline constexpr int social_buckets = 27;
extern std::array<List<Social, &Social::link>, social_buckets> social_hash;
[[nodiscard]] int social_bucket(std::string_view name);

inline constexpr int gprog_buckets = 16;
extern std::array<List<GProg, &GProg::link>, gprog_buckets> gprog_hash;
[[nodiscard]] int gprog_bucket(int vnum);
void link_mprog_global(GProg& prog);

// The poses of each class, in file order.
inline constexpr int pose_classes = 23;
extern std::array<PoseList, pose_classes> pose_lists;

// Prototypes and rooms by vnum; a negative vnum names nothing.
[[nodiscard]] Room* get_room_index(int vnum);
[[nodiscard]] Mobile* get_mob_index(int vnum);
[[nodiscard]] Object* get_obj_index(int vnum);
// The room `step` vnums from this one (a pet shop's kennel follows it); none
// past either end of an int.
[[nodiscard]] Room* room_beside(const Room& room, int step);

// Enter a record into its vnum hash and, when its `area` is set, into the
// area's list in vnum order; unlinking reports whether it was there.
void link_room_index(Room& room);
void link_mob_index(Mobile& proto);
void link_obj_index(Object& proto);
bool unlink_room_index(Room& room);
// Every room of the hash, bucket by bucket.
void for_each_room_index(void (*visit)(Room& room));
// Every mobile prototype of the hash, bucket by bucket.
[[nodiscard]] std::vector<const Mobile*> mob_indexes_in_hash_order();
bool unlink_mob_index(Mobile& proto);
bool unlink_obj_index(Object& proto);

// Put a character or object into the world's list, newest first, and into
// its prototype's instances in the same order.
void add_to_char_list(Char& ch);
void add_to_obj_list(Obj& obj);
// In the game: on the world's list and not extracted. A character read from
// his file (at the login, for a look at his record) stands outside it with
// everything he carries, whatever his fields say, until he enters the game.
[[nodiscard]] inline bool in_game(const Char& ch) { return !ch.deleted && char_list.contains(ch); }
[[nodiscard]] inline bool in_game(const Obj& obj) { return !obj.deleted && obj_list.contains(obj); }
// Characters by id and objects by unique key, among those in the lists;
// extracted ones too, until the purge frees them.
[[nodiscard]] Char* char_by_id(int id);
// Take a character or object out of its lists and indexes again.
void drop_from_char_list(Char& ch);
void drop_from_obj_list(Obj& obj);
[[nodiscard]] Obj* obj_by_key(int key);

// A character or object leaves the world for good: every reference held
// to it elsewhere is cleared here, once.
void forget_char(Char& ch);
void forget_obj(Obj& obj);

// The characters and objects being extracted wait for the purge, and so do
// the characters holding a removed affect, so that the purge looks at these
// alone. The flags say whether the purge of each kind is due.
extern bool char_extracted;
extern bool obj_extracted;
extern List<Char, &Char::purge_link> chars_awaiting_purge;
extern List<Obj, &Obj::purge_link> objs_awaiting_purge;
inline void await_purge(Char& ch) {
    if (!chars_awaiting_purge.contains(ch)) chars_awaiting_purge.push_back(ch);
}
inline void await_purge(Obj& obj) {
    if (!objs_awaiting_purge.contains(obj)) objs_awaiting_purge.push_back(obj);
}

// The characters whose attack lines may be due: every one that fights with
// a count of blows at 0 or more, or holds experience not yet shown, is here
// (and some that no longer do, until the next flush looks at them).
extern List<Char, &Char::attack_link> chars_with_attack_lines;

// Frees every record of the world and resets the counters, as before a boot.
void clear_world();
