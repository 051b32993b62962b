// Every record's free list, and what making and freeing one involves.
#include "world/records/alloc.h"

#include <cctype>
#include <string>

#include "base/format.h"
#include "base/log.h"
#include "base/pool.h"
#include "base/random.h"
#include "platform/files.h"
#include "world/records/alias.h"
#include "world/records/board.h"
#include "world/records/quest.h"
#include "world/records/sysinfo.h"
#include "world/records/trade.h"
#include "world/records/world.h"
#include "world/upcalls.h"

namespace {

// Pools outlive every list that may still link their records at exit.
template <typename T>
Pool<T>& pool() {
    // Each T gets its own pool, made on first use and never deleted.
    static Pool<T>* records = new Pool<T>;
    return *records;
}

// A record goes back to its pool; a string editor open on one of its texts
// stops first, so that nothing writes into the freed field.
template <typename T>
void give_back(T* record) {
    // Null is let through, so the one-line free functions accept it too; free_high relies on this
    // for empty entries.
    if (!record) return;
    end_editing_of(*record);
    pool<T>().release(record);
}

// Raised by new_help and new_social and not lowered on freeing, so they count what was made, not
// what is left.
long helps_made = 0;
long socials_made = 0;

// Frees every record of a list through its own free function.
template <typename T, ListLink<T> T::*Link, typename Free>
void free_each(List<T, Link>& list, Free free) {
    // The link lives inside the record, so a record leaves the list before it is freed. The list
    // ends up empty.
    while (T* record = list.front()) {
        list.remove(*record);
        free(record);
    }
}

// Hours 0 to 4 and 20 to 23 give 0, hour 5 gives 1, hours 6 to 18 give 2 and hour 19 gives 3.
int sunlight_at(int hour) {
    if (hour < 5 || hour > 19) return 0;
    if (hour == 5) return 1;
    if (hour == 19) return 3;
    return 2;
}

// Lower pressure gives a higher value, and each limit belongs to the lower band: 980 gives 3, 981
// gives 2, 1020 gives 1 and 1021 gives 0.
int sky_at(int mmhg) {
    if (mmhg <= 980) return 3;
    if (mmhg <= 1000) return 2;
    if (mmhg <= 1020) return 1;
    return 0;
}

bool area_file_taken(std::string_view folder, const std::string& file_name) {
    // Both places are checked, because an area in memory may not have a file yet and a file may
    // belong to no loaded area.
    for (const Area& area : area_list)
        if (area.file_name.view() == file_name) return true;
    return platform::file_exists(std::string(folder) + "/" + file_name);
}

}  // namespace

Reset* new_reset() { return pool<Reset>().make(); }
void free_reset(Reset* reset) { give_back(reset); }

Area* new_area(std::string_view area_folder) {
    Area* area = pool<Area>().make();
    for (Plane& plane : plane_list)
        if (plane.name == "unfinished") {
            // With no plane of that name the area keeps the plane that make() gave it.
            area->plane = &plane;
            break;
        }
    // Read after make(), so the new area is counted too: a count of 1 gives vnum 0.
    area->vnum = static_cast<int>(pool<Area>().fresh()) - 1;
    // The count shrinks when an area is deleted: never reuse a name in use.
    for (int n = area->vnum;; ++n) {
        // Only the file name moves on when a name is taken: with vnum 12 and area12.are in use,
        // the area gets area13.are and keeps vnum 12.
        std::string file_name = format("area%d.are", n);
        if (!area_file_taken(area_folder, file_name)) {
            area->file_name = file_name;
            break;
        }
    }
    return area;
}

void free_area(Area* area) {
    if (!area) return;
    strip_all_events(area->events);
    area_list.remove(*area);
    give_back(area);
}

Exit* new_exit() {
    Exit* exit = pool<Exit>().make();
    exit_list.push_front(*exit);
    return exit;
}

// Keeps to_room and the rooms' entrances lists in agreement, which free_room_index needs to find
// the exits leading into a room. Setting to_room directly would leave the exit in the old room's
// list. A null room just detaches the exit.
void set_exit_destination(Exit& exit, Room* room) {
    if (exit.to_room) exit.to_room->entrances.remove(exit);
    exit.to_room = room;
    if (room) room->entrances.push_front(exit);
}

void free_exit(Exit* exit) {
    if (!exit) return;
    exit_list.remove(*exit);
    set_exit_destination(*exit, nullptr);
    // Slots holding the exit become null, so the room keeps no pointer to a released record. An
    // exit without from_room is reported and still freed.
    if (Room* from = exit->from_room) {
        for (Exit*& slot : from->exits)
            if (slot == exit) slot = nullptr;
    } else {
        bug("Exit with no return adress for in_room.");
    }
    give_back(exit);
}

ExDesc* new_extra_descr() { return pool<ExDesc>().make(); }
void free_extra_descr(ExDesc* ed) { give_back(ed); }
void free_extra_descr_list(ExDescList& list) { free_each(list, free_extra_descr); }

Room* new_room_index() { return pool<Room>().make(); }

// Frees the room's own exits first, then those leading in. The second loop ends because free_exit
// takes each exit out of entrances through set_exit_destination. An exit from the room to itself
// is already gone from both places after the first loop.
void free_room_index(Room* room) {
    if (!room) return;
    free_mprog_list(room->mudprogs);
    for (Exit* exit : room->exits)
        if (exit) {
            // free_exit clears the slot through from_room and reports an exit that has none, so it
            // is set here first.
            exit->from_room = room;
            free_exit(exit);
        }
    // Neighbours keep no exit into a room that is gone.
    while (Exit* entrance = room->entrances.front()) free_exit(entrance);
    free_extra_descr_list(room->extra_descr);
    free_each(room->resets, free_reset);
    strip_all_events(room->events);
    free_mpvar_list(room->variables);
    // A room that was not listed is reported but released all the same.
    if (!unlink_room_index(*room)) bug("Trying to free a room not on the list.");
    give_back(room);
}

Affect* new_affect() { return pool<Affect>().make(); }
void free_affect(Affect* affect) { give_back(affect); }
void free_affect_list(AffectList& list) { free_each(list, free_affect); }

Shop* new_shop() { return pool<Shop>().make(); }
void free_shop(Shop* shop) {
    // free_mob_index passes the shop pointer unchecked, so a mobile without a shop ends here.
    if (!shop) return;
    shop_list.remove(*shop);
    give_back(shop);
}

Object* new_obj_index() { return pool<Object>().make(); }

// The programs, affects and extra descriptions belong to the prototype and go before it, while its
// lists can still be reached.
void free_obj_index(Object* proto) {
    if (!proto) return;
    free_mprog_list(proto->mudprogs);
    free_affect_list(proto->affected);
    free_extra_descr_list(proto->extra_descr);
    if (!unlink_obj_index(*proto)) bug("Trying to free an object not on the list.");
    give_back(proto);
}

Mobile* new_mob_index() { return pool<Mobile>().make(); }

void free_mob_index(Mobile* proto) {
    if (!proto) return;
    free_mprog_list(proto->mudprogs);
    free_shop(proto->shop);
    if (!unlink_mob_index(*proto)) bug("Trying to free a mob not on the list.");
    give_back(proto);
}

MudProg* new_mprog() { return pool<MudProg>().make(); }
void free_mprog(MudProg* prog) { give_back(prog); }
void free_mprog_list(MudProgList& progs) { free_each(progs, free_mprog); }

GProg* new_mprog_global() { return pool<GProg>().make(); }

void free_mprog_global(GProg* prog) {
    if (!prog) return;
    // The bucket follows from vnum, so the number must not change while the program is linked. A
    // program missing from its bucket is reported and not released, unlike the other records here
    // that report a missing link.
    auto& bucket = gprog_hash[gprog_bucket(prog->vnum)];
    if (!bucket.contains(*prog)) {
        bug("Disconnected global prog passed to free_mprog_global.");
        return;
    }
    bucket.remove(*prog);
    give_back(prog);
}

MpVar* new_mpvar() { return pool<MpVar>().make(); }
void free_mpvar(MpVar* var) { give_back(var); }
void free_mpvar_list(MpVarList& vars) { free_each(vars, free_mpvar); }

Social* new_social(std::string_view name) {
    Social* social = pool<Social>().make();
    ++socials_made;
    std::string lower(name);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    social->name = lower;
    auto& bucket = social_hash[social_bucket(lower)];
    // Keeps the bucket sorted by lower-case name: with "bow" and "grin" in it, "cackle" goes
    // before "grin". The walk does not stop at a hit, so the !position test keeps the first
    // greater name. An equal name is not greater, so a duplicate goes after the existing one.
    Social* position = nullptr;
    bucket.for_each_raw([&](Social& other) {
        if (!position && other.name.view() > std::string_view(lower)) position = &other;
    });
    bucket.insert_before(position, *social);
    return social;
}

void free_social(Social* social) {
    if (!social) return;
    // Looks in the bucket of the current name, so a social renamed while linked may not be found.
    auto& bucket = social_hash[social_bucket(social->name)];
    if (bucket.contains(*social))
        bucket.remove(*social);
    else
        bug("Social not on the list.");
    give_back(social);
}

Pose* new_pose() { return pool<Pose>().make(); }
void free_pose(Pose* pose) { give_back(pose); }

Help* new_help() {
    Help* help = pool<Help>().make();
    ++helps_made;
    help_list.push_back(*help);
    return help;
}

void free_help(Help* help) {
    if (!help) return;
    if (help_list.contains(*help))
        help_list.remove(*help);
    else
        bug("Help not on the list.");
    give_back(help);
}

Quest* new_quest() { return pool<Quest>().make(); }

void free_quest(Quest* quest) {
    if (!quest) return;
    // An unknown type is only logged; the quest is released either way.
    if (quest->type > 5) bug("Freeing a quest with unknown quest %d.", quest->type);
    give_back(quest);
}

Religion* new_religion() {
    Religion* religion = pool<Religion>().make();
    religion_list.push_back(*religion);
    return religion;
}

void free_religion_data(Religion* religion) {
    if (!religion) return;
    free_each(religion->relskill, free_religion_skill);
    if (religion_list.contains(*religion))
        religion_list.remove(*religion);
    else
        bug("free_religion_data: religion not on list.");
    give_back(religion);
}

RelSkill* new_religion_skill() { return pool<RelSkill>().make(); }
void free_religion_skill(RelSkill* skill) { give_back(skill); }

Clan* new_clan() {
    Clan* clan = pool<Clan>().make();
    clan_list.push_back(*clan);
    return clan;
}

void free_clan_data(Clan* clan) {
    if (!clan) return;
    // Clans hold the same skill records as religions, so both use one free function.
    free_each(clan->relskill, free_religion_skill);
    if (clan_list.contains(*clan))
        clan_list.remove(*clan);
    else
        bug("free_clan_data: clan not on list.");
    give_back(clan);
}

Alias* new_alias() { return pool<Alias>().make(); }
void free_alias(Alias* alias) { give_back(alias); }

Plane* new_plane() {
    Plane* plane = pool<Plane>().make();
    plane->hour = number_range(0, 23);
    plane->day = number_range(0, 34);
    plane->month = number_range(0, 16);
    plane->year = number_bits(30);
    // Derived from the hour drawn above, so the two agree from the start.
    plane->sunlight = sunlight_at(plane->hour);
    plane->change = 0;
    // Months 7 to 12 draw a pressure from 961 to 1010, the others from 961 to 1040. Since sky_at
    // gives 0 only above 1020, a plane made in those months never starts with sky 0.
    const bool summer = plane->month >= 7 && plane->month <= 12;
    plane->mmhg = 960 + (summer ? number_range(1, 50) : number_range(1, 80));
    plane->sky = sky_at(plane->mmhg);
    plane_list.push_front(*plane);
    return plane;
}

void free_plane(Plane* plane) {
    if (!plane) return;
    strip_all_events(plane->events);
    if (plane_list.contains(*plane))
        plane_list.remove(*plane);
    else
        bug("free_plane: plane not on list.");
    give_back(plane);
}

HighEnt* new_high_entry() { return pool<HighEnt>().make(); }
void free_high_entry(HighEnt* entry) { give_back(entry); }
High* new_high() { return pool<High>().make(); }

void free_high(High* high) {
    if (!high) return;
    highest_list.remove(*high);
    // The loop takes each slot by reference, so clearing it leaves no pointer to a released entry.
    for (HighEnt*& entry : high->highent) {
        free_high_entry(entry);
        entry = nullptr;
    }
    give_back(high);
}

Note* new_note() { return pool<Note>().make(); }
void free_note(Note* note) { give_back(note); }

Trade* new_trade(Char& owner) {
    Trade* trade = pool<Trade>().make();
    trade->owner = &owner;
    return trade;
}
void free_trade(Trade* trade) { give_back(trade); }

PcData* new_pcdata() { return pool<PcData>().make(); }
void free_pcdata(PcData* pcdata) { give_back(pcdata); }

// A new character has either pcdata or the ACT_NPC flag, not both. It is not put into a room here.
Char* new_char(bool is_player) {
    Char* ch = pool<Char>().make();
    ch->logon = current_time;
    if (is_player)
        ch->pcdata = new_pcdata();
    else
        ch->act.set(ACT_NPC);
    ch->id = next_char_id();
    return ch;
}

// Takes the character off the lists that may still reach it before releasing what it owns. The
// record itself goes last, since each step reads from it.
void release_char(Char* ch) {
    if (!ch) return;
    drop_from_char_list(*ch);
    chars_awaiting_purge.remove(*ch);
    forget_attack_lines(*ch);
    if (ch->in_room) {
        ch->in_room->people.remove(*ch);
        ch->in_room->mobiles.remove(*ch);
    }
    strip_all_events(ch->events);
    free_affect_list(ch->affected);
    free_mpvar_list(ch->variables);
    // The quest and aliases are reached through pcdata, so they go before it. Characters without
    // pcdata skip this.
    if (PcData* pcdata = ch->pcdata) {
        free_quest(pcdata->quest);
        free_each(pcdata->alias, free_alias);
        free_pcdata(pcdata);
    }
    give_back(ch);
}

Obj* new_obj() { return pool<Obj>().make(); }

void free_obj(Obj* obj) {
    if (!obj) return;
    // Must run before drop_from_obj_list, because being listed decides whether the prototype's
    // count goes down. An unlisted object leaves the count alone.
    if (obj_list.contains(*obj) && obj->obj_index) --obj->obj_index->count;
    drop_from_obj_list(*obj);
    objs_awaiting_purge.remove(*obj);
    if (obj->in_room) {
        obj->in_room->contents.remove(*obj);
        obj->in_room->programmed.remove(*obj);
    }
    if (obj->carried_by) obj->carried_by->carrying.remove(*obj);
    if (obj->in_obj) obj->in_obj->contains.remove(*obj);
    // Objects inside are not freed with their container; they just stop pointing at it.
    obj->contains.for_each_raw([](Obj& inside) { inside.in_obj = nullptr; });
    strip_all_events(obj->events);
    free_affect_list(obj->affected);
    free_extra_descr_list(obj->extra_descr);
    free_mpvar_list(obj->variables);
    give_back(obj);
}

// Most figures come from fresh(), but helps and socials use the counters above, and characters and
// objects report in_use(). The named initialisers must follow the order of the fields in
// RecordCounts.
RecordCounts record_counts() {
    return {
        .resets = pool<Reset>().fresh(),
        .areas = pool<Area>().fresh(),
        .exits = pool<Exit>().fresh(),
        .extra_descrs = pool<ExDesc>().fresh(),
        .rooms = pool<Room>().fresh(),
        .affects = pool<Affect>().fresh(),
        .shops = pool<Shop>().fresh(),
        .obj_indexes = pool<Object>().fresh(),
        .mob_indexes = pool<Mobile>().fresh(),
        .mprogs = pool<MudProg>().fresh(),
        .gprogs = pool<GProg>().fresh(),
        .poses = pool<Pose>().fresh(),
        .religions = pool<Religion>().fresh(),
        .clans = pool<Clan>().fresh(),
        .helps = static_cast<std::size_t>(helps_made),
        .socials = static_cast<std::size_t>(socials_made),
        .chars_in_use = pool<Char>().in_use(),
        .objs_in_use = pool<Obj>().in_use(),
    };
}
