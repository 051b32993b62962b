// The callbacks of the record schema: what each type does after its block
// was read, on joining the world and when a list is written, and the fields
// that are read, written or tested in a way of their own.
#pragma once

#include "world/records/area.h"
#include "world/records/board.h"
#include "world/records/char.h"
#include "world/records/clan.h"
#include "world/records/help.h"
#include "world/records/high.h"
#include "world/records/mobile.h"
#include "world/records/plane.h"
#include "world/records/quest.h"
#include "world/records/religion.h"
#include "world/records/room.h"
#include "world/records/social.h"
#include "world/records/sysinfo.h"
#include "world/storage/reader.h"
#include "world/storage/writer.h"

namespace stored {

// Logs the message and refuses: a record that may only stand nested.
bool refuse(std::string_view message);
// The room of a stored vnum, or the temple when it is gone.
Room* stored_room(int vnum);
// An object read from a file, with everything inside it, joins the world's
// lists, is counted by its prototype and its events start.
void enter_world(Obj& obj);

// Type callbacks.
bool refuse_affect(Affect&);
bool fix_alias(Alias& alias);
bool refuse_alias(Alias&);
Area* make_area();
bool fix_area(Area& area);
bool add_area(Area& area);
Char* make_char();
void release_loaded_char(Char* ch);
bool fix_char(Char& ch);
bool add_char(Char& ch);
bool add_clan(Clan&);
Event* make_event();
void release_event(Event* event);
bool fix_event(Event& event);
bool refuse_event(Event&);
bool leave_out_event(const Event& event);
bool fix_exdesc(ExDesc&);
bool refuse_exdesc(ExDesc&);
bool fix_exit(Exit& exit);
bool refuse_exit(Exit&);
bool fix_gprog(GProg& prog);
bool add_gprog(GProg& prog);
bool fix_help(Help& help);
bool add_help(Help&);
bool add_high(High& high);
bool refuse_highent(HighEnt&);
bool fix_mobile(Mobile& proto);
bool add_mobile(Mobile& proto);
bool fix_mudprog(MudProg&);
bool refuse_mudprog(MudProg&);
bool refuse_note(Note&);
void release_loaded_obj(Obj* obj);
bool fix_obj(Obj& obj);
bool add_obj(Obj& obj);
bool leave_out_obj(const Obj& obj);
bool fix_object(Object& proto);
bool add_object(Object& proto);
PcData* make_pcdata();
void release_pcdata(PcData* pcdata);
bool refuse_pcdata(PcData&);
bool add_plane(Plane&);
bool refuse_pose(Pose&);
bool add_religion(Religion&);
bool fix_quest(Quest& quest);
bool refuse_quest(Quest&);
bool refuse_relskill(RelSkill&);
bool fix_room(Room& room);
bool add_room(Room& room);
bool fix_shop(Shop& shop);
bool refuse_shop(Shop&);
Social* make_social();
void release_social(Social* social);
void release_gprog(GProg* prog);
void release_mobile(Mobile* proto);
void release_object(Object* proto);
void release_room(Room* room);
bool add_social(Social& social);
SysInfo* make_sysinfo();
void release_sysinfo(SysInfo* record);
bool fix_sysinfo(SysInfo& record);
bool add_sysinfo(SysInfo& record);

// Field callbacks.
bool read_area_plane(Reader& in, Area& area);
bool write_area_plane(Writer& out, const Area& area);
long long stored_area_flags(const Area& area);
bool read_area_order(Reader& in, Area& area);
bool write_area_order(Writer& out, const Area& area);
long long base_race_value(const Char& ch);
long long base_sex_value(const Char& ch);
bool read_char_room(Reader& in, Char& ch);
bool write_char_room(Writer& out, const Char& ch);
bool char_room_not_stored(const Char& ch);
bool check_char_recall(Char& ch);
long long played_value(const Char& ch);
long long perm_max_hit_value(const Char& ch);
// The purse with the gold put up in an open trade, which is still his.
long long stored_gold(const Char& ch);
// The player flags but the holy war's mark: the war itself is not stored.
long long stored_player_act(const Char& ch);
long long perm_max_move_value(const Char& ch);
bool write_perm_max_mana(Writer& out, const Char& ch);
bool position_is_default(const Char& ch);
bool char_parts_is_default(const Char& ch);
bool write_char_affects(Writer& out, const Char& ch);
bool char_has_no_affects(const Char& ch);
bool read_pcdata(Reader& in, Char& ch);
bool read_carried(Reader& in, Char& ch);
bool write_carried(Writer& out, const Char& ch);
bool carries_nothing_stored(const Char& ch);
bool read_clan_religion(Reader& in, Clan& clan);
bool write_clan_religion(Writer& out, const Clan& clan);
long long event_when_value(const Event& event);
bool write_high_entries(Writer& out, const High& high);
bool mobile_parts_is_default(const Mobile& proto);
bool read_spec_fun(Reader& in, Mobile& proto);
bool write_spec_fun(Writer& out, const Mobile& proto);
bool read_obj_vnum(Reader& in, Obj& obj);
bool write_obj_vnum(Writer& out, const Obj& obj);
bool raise_obj_key(Obj& obj);
bool write_obj_affects(Writer& out, const Obj& obj);
bool obj_has_no_affects(const Obj& obj);
bool write_obj_values_of(Writer& out, const Obj& obj);
bool read_obj_room(Reader& in, Obj& obj);
bool write_obj_room(Writer& out, const Obj& obj);
bool obj_room_not_stored(const Obj& obj);
bool read_contents(Reader& in, Obj& obj);
bool write_contents(Writer& out, const Obj& obj);
bool contains_nothing_stored(const Obj& obj);
bool write_object_values_of(Writer& out, const Object& proto);
bool write_object_affects(Writer& out, const Object& proto);
bool object_has_no_affects(const Object& proto);
bool read_pc_religion(Reader& in, PcData& pcdata);
bool write_pc_religion(Writer& out, const PcData& pcdata);
bool read_pc_clan(Reader& in, PcData& pcdata);
bool write_pc_clan(Writer& out, const PcData& pcdata);
bool write_multiclass(Writer& out, const PcData& pcdata);
bool write_skills(Writer& out, const PcData& pcdata);
bool write_exits(Writer& out, const Room& room);
bool has_no_exits(const Room& room);
bool check_exits(Room& room);
bool read_resets(Reader& in, Room& room);
bool write_resets(Writer& out, const Room& room);
bool has_no_resets(const Room& room);
bool write_trades(Writer& out, const Shop& shop);
bool read_reboot_hour(Reader& in, SysInfo&);
bool read_reboot_minute(Reader& in, SysInfo&);

// A character read from a file enters the world: he and everything he
// carries join the world's lists, their prototypes count them and their
// events start. Putting him in a room is the caller's.
void enter_world(Char& ch);

// Sets the trigger bits of a record's programs; a reference to a global
// program takes that program's type, and one that does not exist yet is
// passed over, with a warning when `warn` is set.
void resolve_progtypes(const MudProgList& progs, Flags<ProgType>& progtypes, bool warn);

}  // namespace stored
