/*
 * Ties the world's records to their stored form through constant tables. A Field array pairs each
 * key with a member or a callback, and a RecordType joins that array to the functions run over a
 * record's life. The tables are private to this unit: generic code gets one through the
 * record_type overload for its type, or goes over the whole set with stored_types. A new type
 * therefore needs four entries: a field array, a RecordType, an overload and a row. As constexpr
 * objects the tables are ready before any dynamic initialisation and never change.
 */
#include "world/storage/record_schema.h"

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
#include "world/records/world.h"
#include "world/storage/record_callbacks.h"
#include "world/vnums.h"

// This and the next two stand outside the unnamed namespace and so have external linkage: the
// whole program shares one copy of each.
LoadCounts load_counts;
// Null until something assigns it, so code that follows it must allow for the time before the
// first area.
Area* area_last = nullptr;
// One flag for the whole program that outlives any single call: whoever sets it must clear it on
// each way out, or the next write still sees it set.
bool writing_buried = false;

namespace {

using namespace stored;

// Nested under the key "Affect" in Char, Obj and Object, so a changed key here changes the stored
// form of all three. Name and Duration fall back to -1 and not to zero, which keeps a missing
// value apart from a real 0.
constexpr Field<Affect> affect_fields[] = {
    {"Name", at<&Affect::type>, {.fallback = -1, .table = "skill"}},
    {"Duration", at<&Affect::duration>, {.fallback = -1}},
    {"Level", at<&Affect::level>},
    {"Location", at<&Affect::location>, {.table = "apply"}},
    {"Modifier", at<&Affect::modifier>},
    {"Bits", at<&Affect::bits>, {.table = "affect"}},
};

// Neither key is mandatory, so the table alone does not vouch for a complete pair; fix_alias,
// which runs once the block is read, is the place where both can be judged together.
constexpr Field<Alias> alias_fields[] = {
    {"Name", at<&Alias::name>},
    {"Command", at<&Alias::command>},
};

// Options are designated initialisers, which C++ accepts only in the order the members are
// declared: fallback, table, mandatory, read, write, is_default, fix, as the tables here show.
// Plane and Order have a read and a write callback, and the two must agree on the form of the
// value. Flags has only a value callback: stored_area_flags decides what goes out, while reading
// takes the general way into the member.
constexpr Field<Area> area_fields[] = {
    {"Name", at<&Area::name>, {.mandatory = true}},
    {"Plane", at<&Area::plane>, {.read = read_area_plane, .write = write_area_plane}},
    {"Builders", at<&Area::builders>, {.text = "none"}},
    {"Repop", at<&Area::repop>},
    {"Age", at<&Area::age>, {.fallback = 15}},
    {"LVnum", at<&Area::lvnum>},
    {"UVnum", at<&Area::uvnum>},
    {"Security", at<&Area::security>, {.fallback = 10}},
    {"Recall", at<&Area::recall>, {.fallback = vnum::temple}},
    {"Temp", at<&Area::temp>},
    {"Flags", at<&Area::flags>, {.table = "area", .value = stored_area_flags}},
    {"Order", at<&Area::order>, {.read = read_area_order, .write = write_area_order}},
    {"TokenRoom", at<&Area::tokenroom>, {.fallback = -1}},
    {"Economy", at<&Area::economy>},
    {"Desc", at<&Area::description>},
};

// The live character differs from the stored one. Race, Sex, Played, MaxHp, MaxMove, Gold and Act
// are written from a value callback, not from the member: with 500 gold in the purse and 200 put
// up in an open trade, stored_gold gives 700. MaxMana hands the whole writing to its callback
// instead. Pos and Parts have tests of their own, so a plain comparison with the fallback does not
// settle whether they are at their default. InRoom and Obj are computed, with no member behind
// them, and so depend wholly on their callbacks.
constexpr Field<Char> char_fields[] = {
    {"Name", at<&Char::name>, {.mandatory = true}},
    {"Level", at<&Char::level>, {.mandatory = true}},
    {"Trust", at<&Char::trust>},
    {"SubLevel", at<&Char::sublevel>},
    {"Race", at<&Char::race>, {.table = "race", .value = base_race_value}},
    {"Class", at<&Char::class_index>, {.table = "class"}},
    {"ShortDesc", at<&Char::short_descr>},
    {"LongDesc", at<&Char::long_descr>},
    {"Desc", at<&Char::description>},
    {"Sex", at<&Char::sex>, {.table = "sex", .value = base_sex_value}},
    {"InRoom",
     computed<Char>,
     {.read = read_char_room, .write = write_char_room, .is_default = char_room_not_stored}},
    {"Recall", at<&Char::recall>, {.fallback = -1, .fix = check_char_recall}},
    {"Played", at<&Char::played>, {.time = true, .value = played_value}},
    {"Hp", at<&Char::hp>},
    {"MaxHp", at<&Char::maxhp>, {.value = perm_max_hit_value}},
    {"Mana", at<&Char::mana>},
    {"MaxMana", at<&Char::maxmana>, {.write = write_perm_max_mana}},
    {"Move", at<&Char::move>},
    {"MaxMove", at<&Char::maxmove>, {.value = perm_max_move_value}},
    {"Gold", at<&Char::gold>, {.value = stored_gold}},
    {"Tnl", at<&Char::tnl>, {.fallback = 1000}},
    {"Pos",
     at<&Char::position>,
     {.fallback = POS_STANDING, .table = "position", .is_default = position_is_default}},
    {"Prac", at<&Char::practice>},
    {"Align", at<&Char::align>},
    {"Wimpy", at<&Char::wimpy>},
    {"Deaf", at<&Char::deaf>, {.table = "channel"}},
    {"Parts", at<&Char::parts>, {.table = "limbs", .is_default = char_parts_is_default}},
    {"Damaged", at<&Char::damaged>, {.table = "limbs"}},
    {"Act", at<&Char::act>, {.table = "pcact", .value = stored_player_act}},
    {"Affect", at<&Char::affected>, {.write = write_char_affects, .is_default = char_has_no_affects}},
    {"Event", at<&Char::events>},
    {"PcData",
     at<&Char::pcdata>,
     {.mandatory = true, .read = read_pcdata}},  // a player without it is corrupt
    {"Obj",
     computed<Char>,
     {.read = read_carried, .write = write_carried, .is_default = carries_nothing_stored}},
};

// Religion goes through callbacks both ways, because the member refers to another record and not
// to a plain value. Class falls back to -1, so a clan without one is kept apart from class 0.
// RelSkill uses the same nested type as Religion does, so a change to that type touches both.
constexpr Field<Clan> clan_fields[] = {
    {"Name", at<&Clan::name>, {.mandatory = true}},
    {"Display", at<&Clan::display>},
    {"Motto", at<&Clan::motto>},
    {"Desc", at<&Clan::description>},
    {"Rules", at<&Clan::rules>},
    {"Overlord", at<&Clan::overlord>},
    {"Chiefs", at<&Clan::chiefs>},
    {"Enemies", at<&Clan::enemies>},
    {"Type", at<&Clan::type>, {.table = "clan"}},
    {"Heroes", at<&Clan::heroes>},
    {"Members", at<&Clan::members>},
    {"Kills", at<&Clan::kills>},
    {"Deaths", at<&Clan::deaths>},
    {"Recall", at<&Clan::recall>, {.fallback = vnum::temple}},
    {"Religion", at<&Clan::religion>, {.read = read_clan_religion, .write = write_clan_religion}},
    {"Class", at<&Clan::class_index>, {.fallback = -1, .table = "class"}},
    {"Karma", at<&Clan::karma>},
    {"RelSkill", at<&Clan::relskill>},
};

// Nested in Char and in Obj. When is marked as a time and written from event_when_value, so the
// number in the file is worked out at the moment of writing and need not equal the member.
constexpr Field<Event> event_fields[] = {
    {"When", at<&Event::when>, {.time = true, .value = event_when_value}},
    {"Type", at<&Event::type>, {.table = "event"}},
    {"Flags", at<&Event::flags>, {.table = "evextra"}},
    {"Text", at<&Event::text>},
    {"Data", at<&Event::data>},
};

// Nested in Obj, Object and Room. Keyword is mandatory and Text is not: a description may be
// empty, but it needs a word to be found by.
constexpr Field<ExDesc> exdesc_fields[] = {
    {"Keyword", at<&ExDesc::keyword>, {.mandatory = true}},
    {"Text", at<&ExDesc::description>},
};

// ToRoom fills to_vnum, a number and not a pointer, so an exit can be read before the room it
// leads to exists. Key and ToRoom fall back to -1, which keeps "none" apart from vnum 0.
constexpr Field<Exit> exit_fields[] = {
    {"Desc", at<&Exit::description>},
    {"Keyword", at<&Exit::keyword>},
    {"Key", at<&Exit::key>, {.fallback = -1}},
    {"ToRoom", at<&Exit::to_vnum>, {.fallback = -1}},
    {"Flags", at<&Exit::flags>, {.table = "exit"}},
};

// A program that stands on its own, so unlike MudProg it has a mandatory Vnum and joins the world
// itself. Its Type matters beyond this record: resolve_progtypes gives it to programs that refer
// to this one.
constexpr Field<GProg> gprog_fields[] = {
    {"Vnum", at<&GProg::vnum>, {.mandatory = true}},
    {"Type", at<&GProg::type>, {.table = "mudprogs"}},
    {"Allowed", at<&GProg::allowed>, {.table = "mor"}},
    {"Args", at<&GProg::args>},
    {"Comlist", at<&GProg::comlist>},
};

constexpr Field<Help> help_fields[] = {
    {"Level", at<&Help::level>},
    {"Name", at<&Help::name>, {.mandatory = true}},
    {"Text", at<&Help::text>, {.mandatory = true}},
};

// HighEnt has a write callback but no read callback, so write_high_entries must put out entries
// that the general way of reading a HighEnt accepts.
constexpr Field<High> high_fields[] = {
    {"Type", at<&High::type>},
    {"HighEnt", at<&High::highent>, {.write = write_high_entries}},
};

// Holds the name, levels, class and race as values and no link to a character, so an entry stays
// readable after that character is gone.
constexpr Field<HighEnt> highent_fields[] = {
    {"Name", at<&HighEnt::name>},
    {"Level", at<&HighEnt::level>},
    {"SubLevel", at<&HighEnt::sublevel>},
    {"Class", at<&HighEnt::class_index>, {.table = "class"}},
    {"Race", at<&HighEnt::race>, {.table = "race"}},
};

// "Affected" is a set of flags from the affect table, not the list of Affect records that Char,
// Obj and Object keep under "Affect"; the keys are one ending apart and not interchangeable. Parts
// falls back to -1 but is judged by mobile_parts_is_default, so changing that number alone does
// not change what counts as default. Act falls back to 1, not 0.
constexpr Field<Mobile> mobile_fields[] = {
    {"Vnum", at<&Mobile::vnum>, {.mandatory = true}},
    {"Name", at<&Mobile::name>, {.mandatory = true}},
    {"Short", at<&Mobile::short_descr>, {.mandatory = true}},
    {"Long", at<&Mobile::long_descr>, {.mandatory = true}},
    {"Desc", at<&Mobile::description>},
    {"Level", at<&Mobile::level>, {.fallback = 1}},
    {"Align", at<&Mobile::align>},
    {"Repop", at<&Mobile::repop>, {.fallback = 1000}},
    {"Class", at<&Mobile::class_index>, {.fallback = -1, .table = "class"}},
    {"Act", at<&Mobile::act>, {.fallback = 1, .table = "act"}},
    {"Affected", at<&Mobile::affected_by>, {.table = "affect"}},
    {"Sex", at<&Mobile::sex>, {.table = "sex"}},
    {"Race", at<&Mobile::race>, {.table = "race"}},
    {"Parts", at<&Mobile::parts>, {.fallback = -1, .table = "limbs", .is_default = mobile_parts_is_default}},
    {"Specfun", at<&Mobile::spec_fun>, {.read = read_spec_fun, .write = write_spec_fun}},
    {"Shop", at<&Mobile::shop>},
    {"MudProg", at<&Mobile::mudprogs>},
};

// Nested in Mobile, Object and Room. Type falls back to -1, so a program without one is not taken
// for the type numbered 0. Where a program refers to a global one, resolve_progtypes can take the
// type only once that GProg exists, so the order of loading matters.
constexpr Field<MudProg> mudprog_fields[] = {
    {"Type", at<&MudProg::type>, {.fallback = -1, .table = "mudprogs"}},
    {"Args", at<&MudProg::args>},
    {"Comlist", at<&MudProg::comlist>},
};

// Only Sender and To are mandatory; a note without a subject or text is still a complete record.
constexpr Field<Note> note_fields[] = {
    {"Sender", at<&Note::sender>, {.mandatory = true}},
    {"Date", at<&Note::date>},
    {"Stamp", at<&Note::stamp>},
    {"Expire", at<&Note::expire>},
    {"To", at<&Note::to>, {.mandatory = true}},
    {"Subject", at<&Note::subject>},
    {"Text", at<&Note::text>},
};

// An object in the world, where Object is its prototype. Vnum stands for the obj_index member and
// needs callbacks to turn the number into the prototype and back. The fallbacks are constants and
// are not taken from that prototype: Cost falls back to 300 whatever the prototype costs. "Desc"
// fills long_descr, which Object stores as "Long". The last key, "Obj", holds further objects of
// this same type, so reading and writing recurse as deep as the containers are nested.
constexpr Field<Obj> obj_fields[] = {
    {"Vnum", at<&Obj::obj_index>, {.mandatory = true, .read = read_obj_vnum, .write = write_obj_vnum}},
    {"Key", at<&Obj::unique_key>, {.mandatory = true, .fix = raise_obj_key}},
    {"Name", at<&Obj::name>, {.mandatory = true}},
    {"Short", at<&Obj::short_descr>},
    {"Desc", at<&Obj::long_descr>},
    {"Action", at<&Obj::action_desc>},
    {"Required", at<&Obj::required>, {.fallback = -1, .table = "skill"}},
    {"Extra", at<&Obj::extra_flags>, {.table = "extra"}},
    {"Wear", at<&Obj::wear_flags>, {.table = "wear"}},
    {"Location", at<&Obj::wear_loc>, {.table = "wear-loc"}},
    {"Type", at<&Obj::item_type>, {.fallback = ITEM_TRASH, .table = "type"}},
    {"Level", at<&Obj::level>, {.fallback = 250}},
    {"Weight", at<&Obj::weight>, {.fallback = 1}},
    {"Cost", at<&Obj::cost>, {.fallback = 300}},
    {"Condition", at<&Obj::condition>, {.fallback = 1000}},
    {"Affect", at<&Obj::affected>, {.write = write_obj_affects, .is_default = obj_has_no_affects}},
    {"ExDesc", at<&Obj::extra_descr>},
    {"Event", at<&Obj::events>},
    {"Values", at<&Obj::value>, {.table = "skill", .write = write_obj_values_of}},
    {"InRoom",
     at<&Obj::in_room>,
     {.read = read_obj_room, .write = write_obj_room, .is_default = obj_room_not_stored}},
    {"Obj",
     computed<Obj>,
     {.read = read_contents, .write = write_contents, .is_default = contains_nothing_stored}},
};

// Shares many keys with Obj, but the two tables are separate and a change to one does not reach
// the other. Level, Weight and Condition fall back to the same 250, 1 and 1000 in both, while Cost
// has a fallback only in Obj.
constexpr Field<Object> object_fields[] = {
    {"Vnum", at<&Object::vnum>, {.mandatory = true}},
    {"Name", at<&Object::name>},
    {"Short", at<&Object::short_descr>},
    {"Long", at<&Object::long_descr>},
    {"Action", at<&Object::action_desc>},
    {"Level", at<&Object::level>, {.fallback = 250}},
    {"Cost", at<&Object::cost>},
    {"Weight", at<&Object::weight>, {.fallback = 1}},
    {"Repop", at<&Object::repop>, {.fallback = 1000}},
    {"Type", at<&Object::item_type>, {.fallback = ITEM_TRASH, .table = "type"}},
    {"Wear", at<&Object::wear_flags>, {.table = "wear"}},
    {"Extra", at<&Object::extra_flags>, {.table = "extra"}},
    {"Material", at<&Object::material>, {.fallback = 100, .table = "material"}},
    {"Condition", at<&Object::condition>, {.fallback = 1000}},
    {"Required", at<&Object::required>, {.fallback = -1, .table = "skill"}},
    {"Values", at<&Object::value>, {.table = "skill", .write = write_object_values_of}},
    {"Affect", at<&Object::affected>, {.write = write_object_affects, .is_default = object_has_no_affects}},
    {"ExDesc", at<&Object::extra_descr>},
    {"MudProg", at<&Object::mudprogs>},
};

// Stands inside a Char block and holds no name of its own. Password is the one mandatory key. The
// five abilities fall back to 15, and Thirst and Full to 1000, so a missing key does not leave
// them at zero. MultiClass and Skill have write callbacks only, so what those put out must suit
// the general reading of the field.
constexpr Field<PcData> pcdata_fields[] = {
    {"Title", at<&PcData::title>},
    {"Prompt", at<&PcData::prompt>},
    {"Password", at<&PcData::password>, {.mandatory = true}},
    {"ImmName", at<&PcData::immname>},
    {"Bamfin", at<&PcData::bamfin>},
    {"Bamfout", at<&PcData::bamfout>},
    {"Setmin", at<&PcData::setmin>},
    {"Setmout", at<&PcData::setmout>},
    {"Immskill", at<&PcData::immskill>},
    {"Familiar", at<&PcData::familiar>},
    {"Bounty", at<&PcData::bounty>},
    {"Killed", at<&PcData::killed>},
    {"Died", at<&PcData::died>},
    {"Strength", at<&PcData::strength>, {.fallback = 15}},
    {"Intelligence", at<&PcData::intelligence>, {.fallback = 15}},
    {"Wisdom", at<&PcData::wisdom>, {.fallback = 15}},
    {"Dexterity", at<&PcData::dexterity>, {.fallback = 15}},
    {"Constitution", at<&PcData::constitution>, {.fallback = 15}},
    {"Magic", at<&PcData::magic>},
    {"Thirst", at<&PcData::thirst>, {.fallback = 1000}},
    {"Full", at<&PcData::full>, {.fallback = 1000}},
    {"Drunk", at<&PcData::drunk>},
    {"Bank", at<&PcData::bank>},
    {"Page", at<&PcData::page>, {.fallback = 20}},
    {"Security", at<&PcData::security>},
    {"Language", at<&PcData::language>, {.table = "language"}},
    {"Quest", at<&PcData::quest>},
    {"Board", at<&PcData::board>},
    {"Religion", at<&PcData::religion>, {.read = read_pc_religion, .write = write_pc_religion}},
    {"Clan", at<&PcData::clan>, {.read = read_pc_clan, .write = write_pc_clan}},
    {"ClanRank", at<&PcData::clanrank>},
    {"MultiClass", at<&PcData::multiclass>, {.table = "class", .write = write_multiclass}},
    {"Skill", at<&PcData::skill>, {.table = "skill", .write = write_skills}},
    {"Alias", at<&PcData::alias>},
};

constexpr Field<Plane> plane_fields[] = {
    {"Name", at<&Plane::name>, {.mandatory = true}},
    {"Minimum", at<&Plane::minimum>, {.fallback = 1000}},
};

constexpr Field<Pose> pose_fields[] = {
    {"Char", at<&Pose::to_char>},
    {"Room", at<&Pose::to_room>},
};

// With neither limit given, the range is -1000 to 1000. The key is spelled "AlignMaxn", like its
// member; a corrected spelling would no longer match files that hold the old one.
constexpr Field<Religion> religion_fields[] = {
    {"Name", at<&Religion::name>, {.mandatory = true}},
    {"Display", at<&Religion::display>},
    {"God", at<&Religion::god>},
    {"AlignMin", at<&Religion::alignmin>, {.fallback = -1000}},
    {"AlignMaxn", at<&Religion::alignmaxn>, {.fallback = 1000}},
    {"Token", at<&Religion::token>, {.fallback = -1}},
    {"Sacrifice", at<&Religion::sacrifice>, {.table = "sacrifice"}},
    {"RelSkill", at<&Religion::relskill>},
};

constexpr Field<Quest> quest_fields[] = {
    {"Time", at<&Quest::time>},
    {"Score", at<&Quest::score>},
};

// Nested in Clan and in Religion. Name is looked up in the skill table and is mandatory, since a
// level means nothing without its skill.
constexpr Field<RelSkill> relskill_fields[] = {
    {"Name", at<&RelSkill::name>, {.table = "skill", .mandatory = true}},
    {"Level", at<&RelSkill::level>, {.fallback = 10}},
};

// Exit carries a fix callback at the level of the room: check_exits gets the whole Room and can
// judge the exits together, which fix_exit, given one Exit, cannot. Resets is computed and rests
// on its three callbacks, so a change to the form written by write_resets needs the same change in
// read_resets.
constexpr Field<Room> room_fields[] = {
    {"Vnum", at<&Room::vnum>, {.mandatory = true}},
    {"Name", at<&Room::name>},
    {"Desc", at<&Room::description>},
    {"Flags", at<&Room::flags>, {.table = "room"}},
    {"Sector", at<&Room::sector>, {.table = "sector"}},
    {"Exit",
     at<&Room::exits>,
     {.table = "dir", .write = write_exits, .is_default = has_no_exits, .fix = check_exits}},
    {"ExDesc", at<&Room::extra_descr>},
    {"Resets", computed<Room>, {.read = read_resets, .write = write_resets, .is_default = has_no_resets}},
    {"MudProg", at<&Room::mudprogs>},
};

// Nested in Mobile under "Shop". Trade falls back to -1, so an unused entry is kept apart from the
// item type numbered 0. Open gives no fallback, while Close falls back to 23.
constexpr Field<Shop> shop_fields[] = {
    {"Trade", at<&Shop::trade>, {.fallback = -1, .table = "type", .write = write_trades}},
    {"Markup", at<&Shop::markup>, {.fallback = 150}},
    {"Markdown", at<&Shop::markdown>},
    {"Open", at<&Shop::open>},
    {"Close", at<&Shop::close>, {.fallback = 23}},
};

constexpr Field<Social> social_fields[] = {
    {"Name", at<&Social::name>, {.mandatory = true}},
    {"CNA", at<&Social::cna>},
    {"ONA", at<&Social::ona>},
    {"CF", at<&Social::cf>},
    {"OF", at<&Social::of>},
    {"VF", at<&Social::vf>},
    {"CA", at<&Social::ca>},
    {"OA", at<&Social::oa>},
};

// Hour and Minute have a read callback but no member and no write callback: they are taken from a
// file, and this table offers nothing to write them back from.
constexpr Field<SysInfo> sysinfo_fields[] = {
    {"Name", at<&SysInfo::name>},
    {"Version", at<&SysInfo::version>, {.fallback = 1}},
    {"Minor", at<&SysInfo::minor>},
    {"Build", at<&SysInfo::build>, {.fallback = 1}},
    {"Date", at<&SysInfo::date>},
    {"Platform", at<&SysInfo::platform>},
    {"SaveAt", at<&SysInfo::saveat>, {.fallback = 2}},
    {"File", at<&SysInfo::file>},
    {"Dictionary", at<&SysInfo::dictionary>},
    {"Numlock", at<&SysInfo::numlock>},
    {"Flags", at<&SysInfo::flags>, {.table = "sysinfo"}},
    {"Hour", computed<SysInfo>, {.read = read_reboot_hour}},
    {"Minute", computed<SysInfo>, {.read = read_reboot_minute}},
};

// Each type: its field table, how a record is made and given back, and its
// callbacks after reading, on joining the world and when a list is written.
constexpr RecordType<Affect> affect_type{"Affect",    affect_fields, new_affect,
                                         free_affect, nullptr,       refuse_affect};
// After the name and the fields come four functions: make, release, fix and add. A nullptr in the
// fix place means the type has no such step. A refuse_ function in the add place marks a type that
// lives only inside another, as an alias does inside PcData.
constexpr RecordType<Alias> alias_type{"Alias", alias_fields, new_alias, free_alias, fix_alias, refuse_alias};
constexpr RecordType<Area> area_type{"Area", area_fields, make_area, free_area, fix_area, add_area};
// fix_char runs after the whole block has been read, so it can compare fields with one another
// whatever order they came in.
constexpr RecordType<Char> char_type{"Char", char_fields, make_char, release_loaded_char, fix_char, add_char};
constexpr RecordType<Clan> clan_type{"Clan", clan_fields, new_clan, free_clan_data, nullptr, add_clan};
// The optional seventh function is asked when a list is written; an event for which
// leave_out_event returns true is passed over. Types that give six arguments leave that member at
// its default.
constexpr RecordType<Event> event_type{"Event",   event_fields, make_event,     release_event,
                                       fix_event, refuse_event, leave_out_event};
constexpr RecordType<ExDesc> exdesc_type{"ExDesc",         exdesc_fields, new_extra_descr,
                                         free_extra_descr, fix_exdesc,    refuse_exdesc};
constexpr RecordType<Exit> exit_type{"Exit", exit_fields, new_exit, free_exit, fix_exit, refuse_exit};
// Made by the function for global programs and not by new_mprog, which serves the nested MudProg;
// make and release must stay a matching pair.
constexpr RecordType<GProg> gprog_type{"GProg",       gprog_fields, new_mprog_global,
                                       release_gprog, fix_gprog,    add_gprog};
constexpr RecordType<Help> help_type{"Help", help_fields, new_help, free_help, fix_help, add_help};
constexpr RecordType<High> high_type{"High", high_fields, new_high, free_high, nullptr, add_high};
constexpr RecordType<HighEnt> highent_type{"HighEnt",       highent_fields, new_high_entry,
                                           free_high_entry, nullptr,        refuse_highent};
constexpr RecordType<Mobile> mobile_type{"Mobile",       mobile_fields, new_mob_index,
                                         release_mobile, fix_mobile,    add_mobile};
constexpr RecordType<MudProg> mudprog_type{"MudProg",  mudprog_fields, new_mprog,
                                           free_mprog, fix_mudprog,    refuse_mudprog};
constexpr RecordType<Note> note_type{"Note", note_fields, new_note, free_note, nullptr, refuse_note};
// carries_nothing_stored and contains_nothing_stored must agree with leave_out_obj: a sack whose
// two objects are both left out has to count as holding nothing stored.
constexpr RecordType<Obj> obj_type{"Obj",   obj_fields, new_obj,      release_loaded_obj,
                                   fix_obj, add_obj,    leave_out_obj};
constexpr RecordType<Object> object_type{"Object",       object_fields, new_obj_index,
                                         release_object, fix_object,    add_object};
// Refused on its own because it belongs to a Char, whose table reads it through read_pcdata.
constexpr RecordType<PcData> pcdata_type{"PcData",       pcdata_fields, make_pcdata,
                                         release_pcdata, nullptr,       refuse_pcdata};
constexpr RecordType<Plane> plane_type{"Plane", plane_fields, new_plane, free_plane, nullptr, add_plane};
constexpr RecordType<Pose> pose_type{"Pose", pose_fields, new_pose, free_pose, nullptr, refuse_pose};
constexpr RecordType<Religion> religion_type{"Religion",         religion_fields, new_religion,
                                             free_religion_data, nullptr,         add_religion};
constexpr RecordType<Quest> quest_type{"Quest", quest_fields, new_quest, free_quest, fix_quest, refuse_quest};
constexpr RecordType<RelSkill> relskill_type{"RelSkill",          relskill_fields, new_religion_skill,
                                             free_religion_skill, nullptr,         refuse_relskill};
constexpr RecordType<Room> room_type{"Room", room_fields, new_room_index, release_room, fix_room, add_room};
constexpr RecordType<Shop> shop_type{"Shop", shop_fields, new_shop, free_shop, fix_shop, refuse_shop};
constexpr RecordType<Social> social_type{"Social",       social_fields, make_social,
                                         release_social, nullptr,       add_social};
constexpr RecordType<SysInfo> sysinfo_type{"SysInfo",       sysinfo_fields, make_sysinfo,
                                           release_sysinfo, fix_sysinfo,    add_sysinfo};

}  // namespace

// The argument only selects the overload and is never looked at, so a typed null pointer will do:
// record_type(static_cast<const Obj*>(nullptr)) gives obj_type. A bare nullptr would fit every
// overload and not compile. The reference stays valid for the whole run, since the tables have
// static storage.
const RecordType<Affect>& record_type(const Affect*) { return affect_type; }
const RecordType<Alias>& record_type(const Alias*) { return alias_type; }
const RecordType<Area>& record_type(const Area*) { return area_type; }
const RecordType<Char>& record_type(const Char*) { return char_type; }
const RecordType<Clan>& record_type(const Clan*) { return clan_type; }
const RecordType<Event>& record_type(const Event*) { return event_type; }
const RecordType<ExDesc>& record_type(const ExDesc*) { return exdesc_type; }
const RecordType<Exit>& record_type(const Exit*) { return exit_type; }
const RecordType<GProg>& record_type(const GProg*) { return gprog_type; }
const RecordType<Help>& record_type(const Help*) { return help_type; }
const RecordType<High>& record_type(const High*) { return high_type; }
const RecordType<HighEnt>& record_type(const HighEnt*) { return highent_type; }
const RecordType<Mobile>& record_type(const Mobile*) { return mobile_type; }
const RecordType<MudProg>& record_type(const MudProg*) { return mudprog_type; }
const RecordType<Note>& record_type(const Note*) { return note_type; }
const RecordType<Obj>& record_type(const Obj*) { return obj_type; }
const RecordType<Object>& record_type(const Object*) { return object_type; }
const RecordType<PcData>& record_type(const PcData*) { return pcdata_type; }
const RecordType<Plane>& record_type(const Plane*) { return plane_type; }
const RecordType<Pose>& record_type(const Pose*) { return pose_type; }
const RecordType<Religion>& record_type(const Religion*) { return religion_type; }
const RecordType<Quest>& record_type(const Quest*) { return quest_type; }
const RecordType<RelSkill>& record_type(const RelSkill*) { return relskill_type; }
const RecordType<Room>& record_type(const Room*) { return room_type; }
const RecordType<Shop>& record_type(const Shop*) { return shop_type; }
const RecordType<Social>& record_type(const Social*) { return social_type; }
const RecordType<SysInfo>& record_type(const SysInfo*) { return sysinfo_type; }

// Each name is given here a second time, apart from the one in the RecordType, and nothing in this
// function compares them; a renamed type has to be changed in both places.
std::span<const TypeRow> stored_types() {
    // Static because the span returned below owns nothing: with an automatic array it would point
    // at dead storage. The rows are built once, on the first call, and later calls share them.
    static const TypeRow types[] = {
        type_row<Affect>("Affect"), type_row<Alias>("Alias"),       type_row<Area>("Area"),
        type_row<Char>("Char"),     type_row<Clan>("Clan"),         type_row<Event>("Event"),
        type_row<ExDesc>("ExDesc"), type_row<Exit>("Exit"),         type_row<GProg>("GProg"),
        type_row<Help>("Help"),     type_row<High>("High"),         type_row<HighEnt>("HighEnt"),
        type_row<Mobile>("Mobile"), type_row<MudProg>("MudProg"),   type_row<Note>("Note"),
        type_row<Obj>("Obj"),       type_row<Object>("Object"),     type_row<PcData>("PcData"),
        type_row<Plane>("Plane"),   type_row<Pose>("Pose"),         type_row<Religion>("Religion"),
        type_row<Quest>("Quest"),   type_row<RelSkill>("RelSkill"), type_row<Room>("Room"),
        type_row<Shop>("Shop"),     type_row<Social>("Social"),     type_row<SysInfo>("SysInfo"),
    };
    return types;
}
