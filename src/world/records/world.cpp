/*
 * Keeps the world's global lists and the indexes that find records by vnum, id or unique key.
 * Rooms and prototypes sit in fixed hashes and also in their area's ordered list, while live
 * characters and objects sit in a world list, their prototype's instances and a map. The link and
 * add functions enter a record in all of its places, and the unlink and drop functions must run
 * while its area, prototype and id or key are unchanged, since they use those to find the places
 * again. Tearing the world down follows a fixed order, because records point at one another.
 */
#include "world/records/world.h"

#include <cctype>
#include <climits>
#include <unordered_map>

#include "world/records/alloc.h"
#include "world/records/sysinfo.h"
#include "world/upcalls.h"

CharList char_list;
ObjList obj_list;
List<Area, &Area::link> area_list;
List<Help, &Help::link> help_list;
SharedString greeting_text;
List<Shop, &Shop::link> shop_list;
List<Plane, &Plane::link> plane_list;
List<Exit, &Exit::link> exit_list;
List<Religion, &Religion::link> religion_list;
List<Clan, &Clan::link> clan_list;
List<High, &High::link> highest_list;
std::array<List<Social, &Social::link>, social_buckets> social_hash;
std::array<List<GProg, &GProg::link>, gprog_buckets> gprog_hash;
std::array<PoseList, pose_classes> pose_lists;

bool char_extracted = false;
bool obj_extracted = false;
List<Char, &Char::purge_link> chars_awaiting_purge;
List<Char, &Char::attack_link> chars_with_attack_lines;

// Safe to repeat: a character already on the list keeps its place, since its single attack link
// can hold it there only once.
void note_attack_lines(Char& ch) {
    if (!chars_with_attack_lines.contains(ch)) chars_with_attack_lines.push_back(ch);
}
void forget_attack_lines(Char& ch) { chars_with_attack_lines.remove(ch); }
List<Obj, &Obj::purge_link> objs_awaiting_purge;

namespace {

constexpr int vnum_buckets = 1024;

template <typename T, ListLink<T> T::*Link>
class VnumHash {
  public:
    [[nodiscard]] T* find(int vnum) const {
        // This guard also protects the index below: the remainder of a negative number is negative
        // in C++, and here it is not brought back into range as `bucket` does.
        if (vnum < 0) return nullptr;
        for (T& record : buckets_[vnum % vnum_buckets])
            if (record.vnum == vnum) return &record;
        return nullptr;
    }
    void add(T& record) { bucket(record.vnum).push_front(record); }
    bool remove(T& record) {
        auto& list = bucket(record.vnum);
        // An unlinked record is reported as false rather than removed, so a record that never
        // entered the hash can be passed in.
        if (!list.contains(record)) return false;
        list.remove(record);
        return true;
    }
    template <typename F>
    void each(F visit) const {
        for (const auto& list : buckets_)
            for (T& record : list) visit(record);
    }
    template <typename F>
    void drain(F free) {
        // The loop ends only because `free` takes the record out of its bucket; a function that
        // left it linked would be handed the same record again.
        for (auto& list : buckets_)
            while (T* record = list.front()) free(record);
    }

  private:
    List<T, Link>& bucket(int vnum) {
        // Brings a negative vnum into range too: -1 gives remainder -1, then 1023, so the record
        // can be stored and removed although `find` will not return it.
        return buckets_[((vnum % vnum_buckets) + vnum_buckets) % vnum_buckets];
    }
    std::array<List<T, Link>, vnum_buckets> buckets_;
};

VnumHash<Room, &Room::hash_link> room_index_hash;
VnumHash<Mobile, &Mobile::hash_link> mob_index_hash;
VnumHash<Object, &Object::hash_link> obj_index_hash;

std::unordered_map<int, Char*> chars_by_id;
std::unordered_map<int, Obj*> objs_by_key;

// Files list their records in vnum order, so the place is nearly always the end.
template <typename T, ListLink<T> T::*Link>
void insert_by_vnum(List<T, Link>& list, T& record) {
    // Walks back from the end past larger vnums, so a record with an equal vnum goes after those
    // already there. With 10, 20 and 30 listed, 25 stops at 20 and goes in before 30; if the walk
    // runs off the start, the record becomes the first.
    T* after = list.back();
    while (after && after->vnum > record.vnum) after = List<T, Link>::prev_of(*after);
    list.insert_before(after ? List<T, Link>::next_of(*after) : list.front(), record);
}

template <typename T, ListLink<T> T::*Link>
void remove_from_area(List<T, Link> Area::*list, T& record) {
    if (record.area) (record.area->*list).remove(record);
}

}  // namespace

int social_bucket(std::string_view name) {
    const unsigned char first =
        name.empty() ? 0 : static_cast<unsigned char>(std::tolower(static_cast<unsigned char>(name[0])));
    // A name starting with C or c gives 3; an empty name, a digit or a punctuation mark gives 0.
    return first >= 'a' && first <= 'z' ? first - 'a' + 1 : 0;
}

int gprog_bucket(int vnum) { return ((vnum % gprog_buckets) + gprog_buckets) % gprog_buckets; }
void link_mprog_global(GProg& prog) { gprog_hash[gprog_bucket(prog.vnum)].push_front(prog); }

void for_each_room_index(void (*visit)(Room& room)) { room_index_hash.each(visit); }

std::vector<const Mobile*> mob_indexes_in_hash_order() {
    std::vector<const Mobile*> protos;
    mob_index_hash.each([&](const Mobile& proto) { protos.push_back(&proto); });
    return protos;
}

Room* get_room_index(int vnum) { return room_index_hash.find(vnum); }
Mobile* get_mob_index(int vnum) { return mob_index_hash.find(vnum); }
Object* get_obj_index(int vnum) { return obj_index_hash.find(vnum); }

Room* room_beside(const Room& room, int step) {
    // Added in a wider type, because a step past the largest int would overflow before it could be
    // tested.
    const long long vnum = static_cast<long long>(room.vnum) + step;
    return vnum < INT_MIN || vnum > INT_MAX ? nullptr : get_room_index(static_cast<int>(vnum));
}

void link_room_index(Room& room) {
    room_index_hash.add(room);
    if (room.area) insert_by_vnum(room.area->rooms, room);
}

void link_mob_index(Mobile& proto) {
    mob_index_hash.add(proto);
    if (proto.area) insert_by_vnum(proto.area->mob_protos, proto);
}

void link_obj_index(Object& proto) {
    obj_index_hash.add(proto);
    if (proto.area) insert_by_vnum(proto.area->obj_protos, proto);
}

bool unlink_room_index(Room& room) {
    remove_from_area(&Area::rooms, room);
    return room_index_hash.remove(room);
}

bool unlink_mob_index(Mobile& proto) {
    remove_from_area(&Area::mob_protos, proto);
    return mob_index_hash.remove(proto);
}

bool unlink_obj_index(Object& proto) {
    remove_from_area(&Area::obj_protos, proto);
    return obj_index_hash.remove(proto);
}

void add_to_char_list(Char& ch) {
    // The number only grows while the program runs, and clearing the world does not restart it, so
    // a later listing has a higher one. Objects count separately.
    static std::uint64_t listings = 0;
    ch.listed = ++listings;
    char_list.push_front(ch);
    if (ch.mob_index) ch.mob_index->instances.push_front(ch);
    // A second character with the same id takes over the entry; the first stays on the list but is
    // no longer found by id.
    chars_by_id[ch.id] = &ch;
}

void add_to_obj_list(Obj& obj) {
    static std::uint64_t listings = 0;
    obj.listed = ++listings;
    obj_list.push_front(obj);
    if (obj.obj_index) obj.obj_index->instances.push_front(obj);
    objs_by_key[obj.unique_key] = &obj;
}

void drop_from_char_list(Char& ch) {
    char_list.remove(ch);
    if (ch.mob_index) ch.mob_index->instances.remove(ch);
    // The entry is erased only if it still points to this character, so dropping an older one does
    // not hide a newer one with the same id.
    if (auto it = chars_by_id.find(ch.id); it != chars_by_id.end() && it->second == &ch)
        chars_by_id.erase(it);
}

void drop_from_obj_list(Obj& obj) {
    obj_list.remove(obj);
    if (obj.obj_index) obj.obj_index->instances.remove(obj);
    // The same care as for characters: a key may by now belong to another object.
    if (auto it = objs_by_key.find(obj.unique_key); it != objs_by_key.end() && it->second == &obj)
        objs_by_key.erase(it);
}

Char* char_by_id(int id) {
    auto it = chars_by_id.find(id);
    return it == chars_by_id.end() ? nullptr : it->second;
}

Obj* obj_by_key(int key) {
    auto it = objs_by_key.find(key);
    return it == objs_by_key.end() ? nullptr : it->second;
}

// The record itself is not freed or unlinked here; holders of a `Ref` to it read null from now on.
void forget_char(Char& ch) {
    ch.referrers.forget();
    ch.attackers.clear();
}
void forget_obj(Obj& obj) { obj.referrers.forget(); }

// The waiting lists are emptied first, while the records holding their links still exist. Objects
// and characters go before rooms, which must be empty when freed, and before the prototypes whose
// instance lists they are on. Rooms take their own exits with them, so the exit loop frees what is
// left. Areas follow the rooms, since unlinking a room reaches into its area's list.
void clear_world() {
    chars_awaiting_purge.clear();
    chars_with_attack_lines.clear();
    objs_awaiting_purge.clear();
    while (Obj* obj = obj_list.front()) free_obj(obj);
    while (Char* ch = char_list.front()) release_char(ch);
    room_index_hash.drain(free_room_index);
    while (Exit* exit = exit_list.front()) free_exit(exit);
    mob_index_hash.drain(free_mob_index);
    obj_index_hash.drain(free_obj_index);
    while (Shop* shop = shop_list.front()) free_shop(shop);
    while (Help* help = help_list.front()) free_help(help);
    greeting_text = SharedString();
    for (auto& bucket : social_hash)
        while (Social* social = bucket.front()) free_social(social);
    for (auto& bucket : gprog_hash)
        while (GProg* prog = bucket.front()) free_mprog_global(prog);
    for (auto& poses : pose_lists)
        while (Pose* pose = poses.front()) {
            // Unlinked here before it is freed, so that the next look at the front finds another
            // pose.
            poses.remove(*pose);
            free_pose(pose);
        }
    while (Area* area = area_list.front()) free_area(area);
    while (Plane* plane = plane_list.front()) free_plane(plane);
    while (Clan* clan = clan_list.front()) free_clan_data(clan);
    while (Religion* religion = religion_list.front()) free_religion_data(religion);
    while (High* high = highest_list.front()) free_high(high);
    clear_boards();
    chars_by_id.clear();
    objs_by_key.clear();
    char_extracted = obj_extracted = false;
    // Assigning a fresh record puts the id and key counters back to 1 along with the
    // configuration.
    sysinfo = SysInfo{};
    kill_table = {};
}
