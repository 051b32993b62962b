// The keys of every record type that the files store, and the type table of
// the items that may stand in a file.
#pragma once

#include <span>

#include "world/storage/schema.h"

struct Affect;
struct Alias;
struct Area;
struct Char;
struct Clan;
struct Event;
struct ExDesc;
struct Exit;
struct GProg;
struct Help;
struct High;
struct HighEnt;
struct Mobile;
struct MudProg;
struct Note;
struct Obj;
struct Object;
struct PcData;
struct Plane;
struct Pose;
struct Religion;
struct Quest;
struct RelSkill;
struct Room;
struct Shop;
struct Social;
struct SysInfo;

const RecordType<Affect>& record_type(const Affect*);
const RecordType<Alias>& record_type(const Alias*);
const RecordType<Area>& record_type(const Area*);
const RecordType<Char>& record_type(const Char*);
const RecordType<Clan>& record_type(const Clan*);
const RecordType<Event>& record_type(const Event*);
const RecordType<ExDesc>& record_type(const ExDesc*);
const RecordType<Exit>& record_type(const Exit*);
const RecordType<GProg>& record_type(const GProg*);
const RecordType<Help>& record_type(const Help*);
const RecordType<High>& record_type(const High*);
const RecordType<HighEnt>& record_type(const HighEnt*);
const RecordType<Mobile>& record_type(const Mobile*);
const RecordType<MudProg>& record_type(const MudProg*);
const RecordType<Note>& record_type(const Note*);
const RecordType<Obj>& record_type(const Obj*);
const RecordType<Object>& record_type(const Object*);
const RecordType<PcData>& record_type(const PcData*);
const RecordType<Plane>& record_type(const Plane*);
const RecordType<Pose>& record_type(const Pose*);
const RecordType<Religion>& record_type(const Religion*);
const RecordType<Quest>& record_type(const Quest*);
const RecordType<RelSkill>& record_type(const RelSkill*);
const RecordType<Room>& record_type(const Room*);
const RecordType<Shop>& record_type(const Shop*);
const RecordType<Social>& record_type(const Social*);
const RecordType<SysInfo>& record_type(const SysInfo*);

// Every type that may open an item, in the order of the type table.
[[nodiscard]] std::span<const TypeRow> stored_types();

// What the readers have counted, for the memory report.
struct LoadCounts {
    int area = 0, room = 0, exit = 0, reset = 0, shop = 0, mob_index = 0, obj_index = 0, ed = 0, help = 0,
        mprog = 0, gprog = 0, social = 0, event = 0, clan = 0, religion = 0;
    int vnum_mob = 0, vnum_obj = 0, vnum_room = 0;
    // The "M" resets of the area file being read whose mobile exists, and
    // the sum of those mobiles' levels: the area's average level.
    int reset_mobiles = 0;
    long long reset_levels = 0;
};
extern LoadCounts load_counts;

// The area read last: the mobiles, objects, rooms, helps and programs read
// after it belong to it.
extern Area* area_last;

// Buried objects are stored with the room they lie in; while this is set
// the writer adds it.
extern bool writing_buried;

// The character's race and sex without what affects and worn objects add.
[[nodiscard]] int get_base_race(const Char& ch);
[[nodiscard]] int get_base_sex(const Char& ch);
