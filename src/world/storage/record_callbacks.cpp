#include "world/storage/record_callbacks.h"

#include <cctype>

#include "base/colour.h"
#include "base/text.h"
#include "world/records/world.h"
#include "world/rules/affects.h"
#include "world/rules/carrying.h"
#include "world/rules/equipment.h"
#include "world/rules/events.h"
#include "world/rules/stats.h"
#include "world/rules/trust.h"
#include "world/storage/mapping.h"
#include "world/storage/record_schema.h"
#include "world/vnums.h"

namespace stored {
namespace {

int reboot_hour = 0;
int reboot_minute = 0;

std::string upper_first(std::string_view text) {
    std::string copy(text);
    if (!copy.empty()) copy[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(copy[0])));
    return copy;
}

std::string lower_first(std::string_view text) {
    std::string copy(text);
    if (!copy.empty()) copy[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(copy[0])));
    return copy;
}

bool refuse(std::string_view message) {
    bug("%s", message);
    return false;
}

// A stored name: an exact name wins, else the first that begins with it.
template <typename List>
auto* find_named(const List& list, std::string_view name) {
    decltype(&*list.begin()) prefix = nullptr;
    for (auto& record : list) {
        if (!str_cmp(name, record.name)) return &record;
        if (!prefix && !str_prefix(name, record.name)) prefix = &record;
    }
    return name.empty() ? nullptr : prefix;
}

template <typename Record>
bool read_named(Reader& in, Record*& target, const auto& list) {
    bool error = false;
    const std::string name = in.string(error);
    if (error) return false;
    target = find_named(list, name);
    return true;
}

void set_area_vnum_range(int vnum) {
    Area* area = area_last;
    if (!area) return;
    if (area->lvnum == 0 || area->uvnum == 0) area->lvnum = area->uvnum = vnum;
    area->lvnum = std::min(area->lvnum, vnum);
    area->uvnum = std::max(area->uvnum, vnum);
}

const Char* outermost_carrier(const Obj& obj) {
    const Obj* top = &obj;
    while (top->in_obj) top = top->in_obj;
    return top->carried_by;
}

// The modifiers at one apply location, of the character's affects and of
// the affects of what he wears.
int applied_at(const Char& ch, int location) {
    int total = 0;
    for (const Affect& affect : ch.affected)
        if (affect.location == location) total += affect.modifier;
    for (const Obj& obj : ch.carrying) {
        if (!obj.worn()) continue;
        for (const Affect& affect : obj.affected)
            if (affect.location == location) total += affect.modifier;
        if (obj.obj_index)
            for (const Affect& affect : obj.obj_index->affected)
                if (affect.location == location) total += affect.modifier;
    }
    return total;
}

void join_obj_list(Obj& obj) {
    add_to_obj_list(obj);
    activate_obj_events(obj);
    for (Obj& inner : obj.contains) join_obj_list(inner);
}

void write_affect_block(Writer& out, const Affect& affect) {
    out.text("{\n");
    if (affect.type >= 1 && affect.type <= highest_stored_skill) {
        out.text("Name\t");
        write_mapped(out, affect.type, "skill", false);
        out.text(";\n");
    }
    if (affect.duration >= 0) out.printf("Duration\t%d;\n", affect.duration);
    if (affect.level != 0) out.printf("Level\t%d;\n", affect.level);
    if (affect_location_is_skill(affect.type)) {
        out.text("Location\t");
        write_mapped(out, affect.location, "skill", true);
        out.text(";\n");
        // The modifier of a delayed effect is the spell's level.
        if (affect.modifier != 0) out.printf("Modifier\t%d;\n", affect.modifier);
        out.text("}");
        return;
    }
    if (affect.location != 0) {
        out.text("Location\t");
        write_mapped(out, affect.location, "apply", false);
        out.text(";\n");
    }
    if (affect.modifier != 0) {
        out.text("Modifier\t");
        if (affect.location == APPLY_BODY_PART)
            write_mapped(out, affect.modifier, "limbs", true);
        else
            out.number(affect.modifier);
        out.text(";\n");
    }
    if (!affect.bits.empty()) {
        out.text("Bits\t");
        write_mapped(out, static_cast<long long>(affect.bits.bits()), "affect", false);
        out.text(";\n");
    }
    out.text("}");
}

bool write_affects(Writer& out, const AffectList& affects) {
    for (const Affect& affect : affects) {
        out.text("Affect\t");
        write_affect_block(out, affect);
        out.text(";\n");
    }
    return true;
}

bool no_affects(const AffectList& affects) {
    for (const Affect& affect : affects) {
        (void)affect;
        return false;
    }
    return true;
}

// The engine has written the first "Obj" key; each further object gets its own.
bool write_objects(Writer& out, const ObjContents& objects) {
    bool first = true;
    for (const Obj& obj : objects) {
        if (leave_out_obj(obj)) continue;
        if (!first) out.text(";\nObj\t");
        first = false;
        if (!write_block(out, record_type(&obj), obj)) return false;
    }
    return true;
}

bool nothing_stored(const ObjContents& objects) {
    for (const Obj& obj : objects)
        if (!leave_out_obj(obj)) return false;
    return true;
}

void free_objects(ObjContents& objects) {
    while (Obj* obj = objects.front()) {
        objects.remove(*obj);
        obj->carried_by = nullptr;
        obj->in_obj = nullptr;
        release_loaded_obj(obj);
    }
}

void write_value_slot(Writer& out, int value, const char* table, bool with_table) {
    if (table)
        write_mapped(out, value, table, with_table);
    else
        out.number(value);
}

void write_obj_values(Writer& out, int item_type, const std::array<int, 4>& value) {
    struct Slot {
        const char* table = nullptr;
        bool with_table = false;
    };
    const Slot number{}, skill{"skill"};
    std::array<Slot, 4> slots{number, number, number, number};
    switch (item_type) {
        case ITEM_SCROLL:
        case ITEM_POTION:
        case ITEM_PILL:
        case ITEM_PLANT: slots = {number, skill, skill, skill}; break;
        case ITEM_WAND:
        case ITEM_STAFF: slots[3] = skill; break;
        case ITEM_WEAPON: slots = {skill, number, number, Slot{"weapon", true}}; break;
        case ITEM_FURNITURE: slots[0] = {"furniture", true}; break;
        case ITEM_DRINK_CONTAINER:
        case ITEM_FOUNTAIN: slots[2] = {"liquid", true}; break;
        case ITEM_NPC_CORPSE:
        case ITEM_PC_CORPSE: slots[0] = {"race", true}; break;
        case ITEM_LIMB: slots[0] = {"limb", true}; break;
        case ITEM_BOOK: slots[0] = skill; break;
        case ITEM_GEM: slots[0] = {"magic", true}; break;
        default: break;
    }
    out.text("[");
    for (int i = 0; i < 4; ++i) {
        if (i) out.text(", ");
        // A limb's middle slots mean nothing and are always 0.
        const int v = item_type == ITEM_LIMB && (i == 1 || i == 2) ? 0 : value[static_cast<std::size_t>(i)];
        write_value_slot(out, v, slots[static_cast<std::size_t>(i)].table,
                         slots[static_cast<std::size_t>(i)].with_table);
    }
    out.text("]");
}

template <typename Array>
bool write_indexed(Writer& out, const Array& values, const char* table, int first_slot,
                   std::string_view between) {
    out.text("[");
    bool first = true;
    for (int i = first_slot; i < static_cast<int>(values.size()); ++i) {
        const int value = values[static_cast<std::size_t>(i)];
        if (value <= 0) continue;
        if (!first) out.text(between);
        first = false;
        out.text("@");
        write_mapped(out, i, table, true);
        out.printf(" %d", value);
    }
    out.text("]");
    return true;
}

Room* stored_room(int vnum) {
    if (Room* room = get_room_index(vnum)) return room;
    return get_room_index(vnum::temple);
}

bool temporary(const Exit& exit) { return exit.flags.has(EX_TEMPORARY) || exit.exit_info.has(EX_TEMPORARY); }

std::string direction_names(int mask) {
    std::string names;
    for (const FlagEntry& row : dir_flags) {
        if (!*row.name) break;
        if (mask & row.value) names += (names.empty() ? "" : " ") + std::string(row.name);
    }
    return names.empty() ? "none" : names;
}

int direction_mask(std::string_view text) {
    int mask = 0;
    while (!text.empty()) {
        auto [word, rest] = one_argument(text, false);
        text = rest;
        for (const FlagEntry& row : dir_flags) {
            if (!*row.name) break;
            if (!str_cmp(word, row.name)) mask |= row.value;
        }
    }
    return mask;
}

std::string_view wear_loc_name(int location) {
    for (const FlagEntry& row : wear_loc_table) {
        if (!*row.name) break;
        if (row.value == location) return row.name;
    }
    return "none";
}

bool read_reset_line(Reader& in, Room& room, int command) {
    bool error = false;
    Reset* reset = new_reset();
    reset->command = static_cast<char>(command);
    reset->first_arg = in.number(error);
    if (!error) {
        switch (command) {
            case 'E': {
                long long location = LOC_NONE;
                error = !read_value(in, location, "wear-loc", bad_number);
                reset->second_arg = static_cast<int>(location);
                break;
            }
            case 'G':
            case 'O': break;
            case 'M':
            case 'P': reset->second_arg = in.number(error); break;
            case 'R':
                if (reset->first_arg == 0) reset->second_arg = direction_mask(in.string(error));
                break;
            default: bug("Load_resets: bad command '%c'.", static_cast<char>(command)); error = true;
        }
    }
    if (error) {
        free_reset(reset);
        return false;
    }
    if (in.letter() != ';') {
        in.unget();
        bug("Loading resets without ';'");
    }
    room.resets.push_back(*reset);
    ++load_counts.reset;
    return true;
}

// Resets that can never work are logged, and those that would misbehave dropped.
void check_resets(Room& room) {
    bool mobile_before = false;
    for (Reset& reset : room.resets) {
        bool drop = false;
        switch (reset.command) {
            case 'E':
                if (!mobile_before) bug("Reset: No mob to equip in 'E'.");
                if (reset.second_arg == bad_number) {
                    bug("Reset: Bad equip location.");
                    drop = true;
                }
                break;
            case 'M':
                mobile_before = true;
                if (const Mobile* proto = get_mob_index(reset.first_arg)) {
                    load_counts.reset_levels += proto->level;
                    ++load_counts.reset_mobiles;
                } else {
                    bug("Reset: Mob %d doesn't yet exist.\n\r", reset.first_arg);
                }
                break;
            case 'R':
                if (reset.first_arg < 0 || reset.first_arg > 6) {
                    bug("Reset: Bad randomising of exits %d,%d.", reset.first_arg, reset.second_arg);
                    drop = true;
                }
                break;
            default: break;
        }
        if (drop) {
            room.resets.remove(reset);
            free_reset(&reset);
        }
    }
}

std::string short_of_obj(int vnum) {
    const Object* proto = get_obj_index(vnum);
    return proto ? strip_colour(proto->short_descr) : std::string("(unknown)");
}

std::string short_of_mob(int vnum) {
    const Mobile* proto = get_mob_index(vnum);
    return proto ? strip_colour(proto->short_descr) : std::string("(unknown)");
}

void write_reset_comment(Writer& out, const Reset& reset) {
    switch (reset.command) {
        case 'E':
            out.printf("#\tequip %s %s.\n", short_of_obj(reset.first_arg), wear_loc_name(reset.second_arg));
            break;
        case 'O': out.printf("# %s to room.\n", short_of_obj(reset.first_arg)); break;
        case 'G': out.printf("#\t%s to inventory.\n", short_of_obj(reset.first_arg)); break;
        case 'R':
            if (reset.first_arg)
                out.printf("# Randomise %d exits.\n", reset.first_arg);
            else
                out.printf("# Randomise exits %s.\n", direction_names(reset.second_arg));
            break;
        case 'M': out.printf("# %s to room.\n", short_of_mob(reset.first_arg)); break;
        case 'P':
            out.printf("# %s inside %s.\n", short_of_obj(reset.first_arg), short_of_obj(reset.second_arg));
            break;
        default: break;
    }
}

}  // namespace

bool refuse_affect(Affect&) { return refuse("Trying to add an affect to the world on its own."); }

bool fix_alias(Alias& alias) {
    const std::string_view command = alias.command;
    const bool walk = !command.empty() && command.find_first_not_of("neswudNESWUD") == std::string_view::npos;
    if (command.find('%') != std::string_view::npos)
        alias.type = 2;
    else if (command.find('=') != std::string_view::npos || walk)
        alias.type = 1;
    else
        alias.type = 0;
    return true;
}
bool refuse_alias(Alias&) { return refuse("Trying to add an alias to the world on its own."); }

Area* make_area() { return new_area(); }

bool fix_area(Area& area) {
    area.vnum = load_counts.area++;
    if (const Reader* in = reading_now()) {
        std::string_view name = in->name();
        if (name.starts_with("area/")) name.remove_prefix(5);
        area.file_name = name;
    }
    area.players = 0;
    area.low_level = 1000;
    area.high_level = 0;
    if (!area.plane) area.plane = find_named(plane_list, "unfinished");
    if (area.order && area.order->type != CLANTYPE_ORDER) {
        bug("Religious order not found or not an order.");
        area.order = nullptr;
    }
    return true;
}

bool add_area(Area& area) {
    area_list.push_back(area);
    area_last = &area;
    return true;
}

Char* make_char() { return new_char(true); }

void release_loaded_char(Char* ch) {
    if (!ch) return;
    free_objects(ch->carrying);
    release_char(ch);
}

bool fix_char(Char& ch) {
    ch.logon = current_time;
    if (ch.parts.empty())
        ch.parts = Flags<LimbFlag>::from_bits(static_cast<std::uint32_t>(race_body_parts(ch.race)));
    for (Event& event : ch.events) event.actor = &ch;
    return true;
}

bool add_char(Char& ch) { return ch.in_room != nullptr; }

bool add_clan(Clan&) {
    ++load_counts.clan;
    return true;
}

Event* make_event() { return new_event(); }
void release_event(Event* event) { free_event(event); }

bool fix_event(Event& event) {
    event.flags.set(EVX_LOADING);
    ++load_counts.event;
    return true;
}
bool refuse_event(Event&) { return refuse("Trying to add an event to the world on its own."); }

bool leave_out_event(const Event& event) { return !event_is_saved(event); }

bool fix_exdesc(ExDesc&) {
    ++load_counts.ed;
    return true;
}
bool refuse_exdesc(ExDesc&) { return refuse("Trying to add an extra description to the world on its own."); }

bool fix_exit(Exit& exit) {
    ++load_counts.exit;
    exit.exit_info = exit.flags;
    return true;
}
bool refuse_exit(Exit&) { return refuse("Trying to add an exit to the world on its own."); }

bool fix_gprog(GProg& prog) {
    ++load_counts.gprog;
    prog.area = area_last;
    return true;
}

bool add_gprog(GProg& prog) {
    for (const GProg& other : gprog_hash[static_cast<std::size_t>(gprog_bucket(prog.vnum))])
        if (other.vnum == prog.vnum)
            return refuse(format("dbrwf_gprog(FIX): vnum %d duplicated.", prog.vnum));
    link_mprog_global(prog);
    set_area_vnum_range(prog.vnum);
    return true;
}

bool fix_help(Help& help) {
    ++load_counts.help;
    help.area = area_last;
    if (greeting_text.empty()) greeting_text = help.text;
    return true;
}
bool add_help(Help&) { return true; }

bool add_high(High& high) {
    highest_list.push_back(high);
    return true;
}
bool refuse_highent(HighEnt&) {
    return refuse("Trying to add a single entry of the highest table to the world.");
}

bool fix_mobile(Mobile& proto) {
    ++load_counts.mob_index;
    proto.act.set(ACT_NPC);
    proto.area = area_last;
    proto.long_descr = upper_first(proto.long_descr);
    proto.description = upper_first(proto.description);
    if (proto.race < 0) proto.race = 0;
    if (static_cast<int>(proto.parts.bits() & 0xffffffffu) == -1)
        proto.parts = Flags<LimbFlag>::from_bits(static_cast<std::uint32_t>(race_body_parts(proto.race)));
    set_area_vnum_range(proto.vnum);
    if (area_last) {
        area_last->low_level = std::min(area_last->low_level, proto.level);
        area_last->high_level = std::max(area_last->high_level, proto.level);
    }
    resolve_progtypes(proto.mudprogs, proto.progtypes, false);
    return true;
}

bool add_mobile(Mobile& proto) {
    if (get_mob_index(proto.vnum))
        return refuse(format("dbrwf_mob_index(FIX): vnum %d duplicated.", proto.vnum));
    link_mob_index(proto);
    load_counts.vnum_mob = std::max(load_counts.vnum_mob, proto.vnum);
    ++kill_entry(proto.level).number;
    return true;
}

bool fix_mudprog(MudProg&) {
    ++load_counts.mprog;
    return true;
}
bool refuse_mudprog(MudProg&) { return refuse("Trying to add a mudprog to the world on its own."); }
bool refuse_note(Note&) { return refuse("Notes shouldn't be added to the world in this way."); }

void release_loaded_obj(Obj* obj) {
    if (!obj) return;
    free_objects(obj->contains);
    free_obj(obj);
}

// A stored object counts as an instance of its prototype at once; it joins
// obj_list only when its carrier enters the world, or its room takes it.
bool fix_obj(Obj& obj) {
    if (obj.obj_index) ++obj.obj_index->count;
    for (Event& event : obj.events) event.actor = &obj;
    return true;
}

// A buried object joins the world in the room it was stored in.
bool add_obj(Obj& obj) {
    if (!obj.in_room) return refuse("Trying to insert an object into a non-existant room.");
    Room* room = obj.in_room;
    obj.in_room = nullptr;
    obj_to_room(obj, room);
    strip_events(obj.events, evt_imp_grab);
    join_obj_list(obj);
    return true;
}

bool leave_out_obj(const Obj& obj) {
    if (obj.deleted || obj.item_type == ITEM_KEY) return true;
    const Char* carrier = outermost_carrier(obj);
    return carrier && get_trust(*carrier) < obj.level - 5;
}

bool fix_object(Object& proto) {
    ++load_counts.obj_index;
    proto.area = area_last;
    proto.short_descr = lower_first(proto.short_descr);
    proto.long_descr = upper_first(proto.long_descr);
    resolve_progtypes(proto.mudprogs, proto.progtypes, false);
    return true;
}

bool add_object(Object& proto) {
    if (get_obj_index(proto.vnum))
        return refuse(format("dbrwf_obj_index(FIX): vnum %d duplicated.", proto.vnum));
    link_obj_index(proto);
    load_counts.vnum_obj = std::max(load_counts.vnum_obj, proto.vnum);
    set_area_vnum_range(proto.vnum);
    return true;
}

PcData* make_pcdata() { return new PcData; }
void release_pcdata(PcData* pcdata) { delete pcdata; }
bool refuse_pcdata(PcData&) { return refuse("Adding pcdata to the world on its own."); }
bool add_plane(Plane&) { return true; }
bool refuse_pose(Pose&) { return refuse("Poses shouldn't be added to the world in this way."); }

bool add_religion(Religion&) {
    ++load_counts.religion;
    return true;
}

bool fix_quest(Quest& quest) {
    quest.type = 0;
    quest.target = {};
    return true;
}
bool refuse_quest(Quest&) { return refuse("Quests shouldn't be added to the world in this way."); }
bool refuse_relskill(RelSkill&) { return refuse("Trying to add a religion skill to the world on its own."); }

bool fix_room(Room& room) {
    ++load_counts.room;
    room.area = area_last;
    for (Exit* exit : room.exits)
        if (exit) exit->from_room = &room;
    resolve_progtypes(room.mudprogs, room.progtypes, false);
    return true;
}

bool add_room(Room& room) {
    if (get_room_index(room.vnum)) return refuse(format("dbrwf_room(FIX): vnum %d duplicated.", room.vnum));
    link_room_index(room);
    load_counts.vnum_room = std::max(load_counts.vnum_room, room.vnum);
    set_area_vnum_range(room.vnum);
    return true;
}

bool fix_shop(Shop& shop) {
    shop.markup = std::max(shop.markup, 100);
    shop.markdown = std::min(shop.markdown, 100);
    ++load_counts.shop;
    return true;
}
bool refuse_shop(Shop&) { return refuse("Trying to add a shop to the world on its own."); }

// A social goes into its bucket once its name is known.
Social* make_social() {
    Social* social = new_social("");
    social_hash[static_cast<std::size_t>(social_bucket(""))].remove(*social);
    return social;
}

bool add_social(Social& social) {
    const std::string name = lower_case(social.name);
    social.name = name;
    auto& bucket = social_hash[static_cast<std::size_t>(social_bucket(name))];
    Social* position = nullptr;
    bucket.for_each_raw([&](Social& other) {
        if (!position && other.name.view() > std::string_view(name)) position = &other;
    });
    bucket.insert_before(position, social);
    ++load_counts.social;
    return true;
}

SysInfo* make_sysinfo() {
    reboot_hour = reboot_minute = 0;
    return new SysInfo;
}
void release_sysinfo(SysInfo* record) { delete record; }

bool fix_sysinfo(SysInfo& record) {
    long long delay = reboot_hour * 3600LL + reboot_minute * 60LL;
    if (delay > 0) {
        if (delay <= 300) delay += 300;
        record.reboot_time = current_time + delay;
    }
    reboot_hour = reboot_minute = 0;
    return true;
}

bool add_sysinfo(SysInfo& record) {
    sysinfo = record;
    file_format_version = sysinfo.file ? sysinfo.file : 1;
    delete &record;
    return true;
}

bool read_area_plane(Reader& in, Area& area) { return read_named(in, area.plane, plane_list); }
bool write_area_plane(Writer& out, const Area& area) {
    out.string(area.plane->name);
    return true;
}

long long stored_area_flags(const Area& area) {
    const Flags<AreaFlag> kept{AREA_VERBOSE, AREA_DELETED, AREA_HIDDEN, AREA_SENTINEL, AREA_NO_FLOOD};
    return static_cast<long long>((area.flags & kept).bits());
}

bool read_area_order(Reader& in, Area& area) { return read_named(in, area.order, clan_list); }
bool write_area_order(Writer& out, const Area& area) {
    out.string(area.order->name);
    return true;
}

long long base_race_value(const Char& ch) { return get_base_race(ch); }
long long base_sex_value(const Char& ch) { return get_base_sex(ch); }

bool read_char_room(Reader& in, Char& ch) {
    bool error = false;
    const int vnum = in.number(error);
    if (error) return false;
    ch.in_room = stored_room(vnum);
    return true;
}

bool write_char_room(Writer& out, const Char& ch) {
    const Room* room = ch.in_room->vnum == vnum::limbo && ch.was_in_room ? ch.was_in_room : ch.in_room;
    out.number(room->vnum);
    return true;
}

bool check_char_recall(Char& ch) {
    if (ch.recall != -1 && !get_room_index(ch.recall)) {
        bug("Room vnum %d doesn't exist.", ch.recall);
        ch.recall = -1;
    }
    return true;
}

long long played_value(const Char& ch) { return ch.played + (current_time - ch.logon); }
long long perm_max_hit_value(const Char& ch) { return get_perm_max_hit(ch); }
long long perm_max_move_value(const Char& ch) { return get_perm_max_move(ch); }

bool write_perm_max_mana(Writer& out, const Char& ch) {
    out.text("[");
    for (int sphere = 0; sphere < sphere_count; ++sphere) {
        if (sphere) out.text(", ");
        out.number(get_perm_max_mana(ch, sphere));
    }
    out.text("]");
    return true;
}
bool position_is_default(const Char& ch) {
    return ch.position == POS_STANDING || ch.position == POS_FIGHTING;
}
bool char_parts_is_default(const Char& ch) {
    return static_cast<int>(ch.parts.bits() & 0xffffffffu) == race_body_parts(get_base_race(ch));
}
bool write_char_affects(Writer& out, const Char& ch) { return write_affects(out, ch.affected); }
bool char_has_no_affects(const Char& ch) { return no_affects(ch.affected); }

bool read_pcdata(Reader& in, Char& ch) {
    if (!ch.pcdata) return false;
    return read_block_into(in, record_type(ch.pcdata), *ch.pcdata);
}

bool read_carried(Reader& in, Char& ch) {
    Obj* obj = load_block(in, record_type(static_cast<const Obj*>(nullptr)));
    if (!obj) return false;
    ch.carrying.push_back(*obj);
    obj->carried_by = &ch;
    return true;
}
bool write_carried(Writer& out, const Char& ch) { return write_objects(out, ch.carrying); }
bool carries_nothing_stored(const Char& ch) { return nothing_stored(ch.carrying); }

bool read_clan_religion(Reader& in, Clan& clan) { return read_named(in, clan.religion, religion_list); }
bool write_clan_religion(Writer& out, const Clan& clan) {
    out.string(clan.religion->name);
    return true;
}

long long event_when_value(const Event& event) { return event_saved_when(event); }

bool write_high_entries(Writer& out, const High& high) {
    out.text("[");
    for (std::size_t i = 0; i < high.highent.size() && high.highent[i]; ++i) {
        if (i) out.text(", ");
        if (!write_block(out, record_type(high.highent[i]), *high.highent[i])) return false;
    }
    out.text("]");
    return true;
}

bool mobile_parts_is_default(const Mobile& proto) {
    return static_cast<int>(proto.parts.bits() & 0xffffffffu) == race_body_parts(proto.race);
}

bool read_spec_fun(Reader& in, Mobile& proto) {
    bool error = false;
    const std::string name = in.string(error);
    if (error) return false;
    proto.spec_fun = spec_by_name(name);
    return true;
}
bool write_spec_fun(Writer& out, const Mobile& proto) {
    out.string(spec_name(proto.spec_fun));
    return true;
}

bool read_obj_vnum(Reader& in, Obj& obj) {
    long long vnum = 0;
    if (!read_value(in, vnum, nullptr, 0)) return false;
    obj.obj_index = get_obj_index(static_cast<int>(vnum));
    if (!obj.obj_index) {
        bug("Can't find object index for vnum %d.", static_cast<int>(vnum));
        obj.obj_index = get_obj_index(1);
    }
    return true;
}
bool write_obj_vnum(Writer& out, const Obj& obj) {
    out.number(obj.obj_index ? obj.obj_index->vnum : 1);
    return true;
}

bool raise_obj_key(Obj& obj) {
    if (obj.unique_key >= sysinfo.obj_key && obj.unique_key < max_unique_number)
        sysinfo.obj_key = obj.unique_key + 1;
    return true;
}

bool write_obj_affects(Writer& out, const Obj& obj) { return write_affects(out, obj.affected); }
bool obj_has_no_affects(const Obj& obj) { return no_affects(obj.affected); }
bool write_obj_values_of(Writer& out, const Obj& obj) {
    write_obj_values(out, obj.item_type, obj.value);
    return true;
}

bool read_obj_room(Reader& in, Obj& obj) {
    bool error = false;
    const int vnum = in.number(error);
    if (error) return false;
    obj.in_room = stored_room(vnum);
    return true;
}
bool write_obj_room(Writer& out, const Obj& obj) {
    out.number(obj.in_room->vnum);
    return true;
}
bool obj_room_not_stored(const Obj& obj) { return !writing_buried || !obj.in_room; }

bool read_contents(Reader& in, Obj& obj) {
    Obj* inner = load_block(in, record_type(&obj));
    if (!inner) return false;
    obj.contains.push_back(*inner);
    inner->in_obj = &obj;
    return true;
}
bool write_contents(Writer& out, const Obj& obj) { return write_objects(out, obj.contains); }
bool contains_nothing_stored(const Obj& obj) { return nothing_stored(obj.contains); }

bool write_object_values_of(Writer& out, const Object& proto) {
    write_obj_values(out, proto.item_type, proto.value);
    return true;
}
bool write_object_affects(Writer& out, const Object& proto) { return write_affects(out, proto.affected); }
bool object_has_no_affects(const Object& proto) { return no_affects(proto.affected); }

bool read_pc_religion(Reader& in, PcData& pcdata) { return read_named(in, pcdata.religion, religion_list); }
bool write_pc_religion(Writer& out, const PcData& pcdata) {
    out.string(pcdata.religion->name);
    return true;
}
bool read_pc_clan(Reader& in, PcData& pcdata) { return read_named(in, pcdata.clan, clan_list); }
bool write_pc_clan(Writer& out, const PcData& pcdata) {
    out.string(pcdata.clan->name);
    return true;
}

bool write_multiclass(Writer& out, const PcData& pcdata) {
    return write_indexed(out, pcdata.multiclass, "class", 0, ", ");
}
// Slot 0 is no skill: it is never written.
bool write_skills(Writer& out, const PcData& pcdata) {
    return write_indexed(out, pcdata.skill, "skill", 1, ",\n");
}

bool write_exits(Writer& out, const Room& room) {
    out.text("[ ");
    bool first = true;
    for (int dir = 0; dir < direction_count; ++dir) {
        const Exit* exit = room.exits[static_cast<std::size_t>(dir)];
        if (!exit || temporary(*exit)) continue;
        if (!first) out.text(",");
        first = false;
        out.text(" @");
        write_mapped(out, dir, "dir", true);
        out.text(" ");
        if (!write_block(out, record_type(exit), *exit)) return false;
    }
    out.text(" ]");
    return true;
}

bool has_no_exits(const Room& room) {
    for (const Exit* exit : room.exits)
        if (exit && !temporary(*exit)) return false;
    return true;
}

bool check_exits(Room& room) {
    for (Exit* exit : room.exits) {
        if (!exit) continue;
        exit->from_room = &room;
        if (exit->key >= 1 && !get_obj_index(exit->key))
            bug("Warning: door with key %d that doesn't exist.", exit->key);
    }
    return true;
}

bool read_resets(Reader& in, Room& room) {
    if (in.letter() != '{') {
        bug("dbrwf_room_resets[READ]: no '{' found.");
        return false;
    }
    for (;;) {
        const int c = in.letter();
        if (c == end_of_file) {
            bug("dbrwf_room_resets[READ]: eof reached.");
            return false;
        }
        if (c == '}') break;
        if (c == '#') {
            in.to_eol();
            continue;
        }
        if (!read_reset_line(in, room, std::toupper(c))) return false;
    }
    check_resets(room);
    return true;
}

bool write_resets(Writer& out, const Room& room) {
    out.text("{\n");
    // "asave ... verbose" selects the commented form for one save.
    const bool verbose =
        sysinfo.flags.has(SYS_VERBOSE) || (room.area && room.area->flags.has(AREA_VERBOSE_SAVE));
    for (const Reset& reset : room.resets) {
        if (reset.command == 'D') continue;
        if (verbose) write_reset_comment(out, reset);
        switch (reset.command) {
            case 'E':
                out.printf("  E %d (\"%s\");\n", reset.first_arg, wear_loc_name(reset.second_arg));
                break;
            case 'G':
            case 'O': out.printf("  %c %d;\n", reset.command, reset.first_arg); break;
            case 'R':
                if (reset.first_arg) {
                    out.printf("  %c %d;\n", reset.command, reset.first_arg);
                } else {
                    out.printf("  %c %d ", reset.command, reset.first_arg);
                    out.string(direction_names(reset.second_arg));
                    out.text(";\n");
                }
                break;
            default: out.printf("  %c %d %d;\n", reset.command, reset.first_arg, reset.second_arg);
        }
    }
    out.text("}");
    return true;
}

bool has_no_resets(const Room& room) { return room.resets.empty(); }

bool write_trades(Writer& out, const Shop& shop) {
    out.text("[");
    bool first = true;
    for (const int type : shop.trade) {
        if (type <= 0) continue;
        if (!first) out.text(", ");
        first = false;
        write_mapped(out, type, "type", false);
    }
    out.text("]");
    return true;
}

bool read_reboot_hour(Reader& in, SysInfo&) {
    bool error = false;
    reboot_hour = in.number(error);
    return !error;
}
bool read_reboot_minute(Reader& in, SysInfo&) {
    bool error = false;
    reboot_minute = in.number(error);
    return !error;
}

void resolve_progtypes(const MudProgList& progs, Flags<ProgType>& progtypes, bool warn) {
    for (const MudProg& prog : progs) {
        if (prog.type != PROG_GLOBAL) {
            progtypes.set(prog.type);
            continue;
        }
        const int vnum = atoi_sat(prog.args);
        const GProg* global = nullptr;
        for (const GProg& candidate : gprog_hash[static_cast<std::size_t>(gprog_bucket(vnum))])
            if (candidate.vnum == vnum) global = &candidate;
        if (global)
            progtypes.set(global->type);
        else if (warn)
            bug("WARNING: Global Mud Program doesn't exist yet: %s.", prog.args);
    }
}

void join_world_from_file(Char& ch) {
    for (Obj& obj : ch.carrying) join_obj_list(obj);
    activate_char_events(ch);
}

}  // namespace stored

int get_base_race(const Char& ch) { return ch.race - stored::applied_at(ch, APPLY_RACE); }
int get_base_sex(const Char& ch) { return static_cast<int>(ch.sex) - stored::applied_at(ch, APPLY_SEX); }
