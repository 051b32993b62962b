// Taking a room or a prototype out of the world with all that depends on it:
// its instances, the resets that would load it again, the editors open on
// it and the quests after it. Also the editors' "delete" rows.
#include "building/editors/deleting.h"

#include <algorithm>
#include <variant>

#include "base/text.h"
#include "building/editors/editor_frame.h"
#include "commands/society/quests.h"
#include "progs/triggers.h"
#include "world/output/send.h"
#include "world/records/area.h"
#include "world/records/descriptor.h"
#include "world/records/extra_descr.h"
#include "world/records/help.h"
#include "world/records/mobile.h"
#include "world/records/object.h"
#include "world/records/prog.h"
#include "world/records/quest.h"
#include "world/records/room.h"
#include "world/records/social.h"
#include "world/records/world.h"
#include "world/rules/placement.h"
#include "world/upcalls.h"
#include "world/vnums.h"

namespace {

// The rooms and prototypes that the code itself names: without them the
// server cannot run its programs, its spells or its deaths.
constexpr int named_rooms[] = {vnum::limbo, vnum::battle_arena, vnum::immortal_room, vnum::temple};
constexpr int named_mobiles[] = {vnum::supermob,   vnum::gate_demon, vnum::undead_first, 12, 13,
                                 vnum::undead_last};
constexpr int named_objects[] = {
    vnum::lost_object,
    vnum::money_one,
    vnum::money_some,
    vnum::npc_corpse,
    vnum::pc_corpse,
    vnum::heart,
    vnum::guts,
    vnum::teeth,
    vnum::soiled,
    vnum::made_food,
    vnum::light_ball,
    vnum::spring,
    vnum::portal,
    vnum::nexus_gate,
    26,
    27,
    28,
    29,
    30,
    31,
    32,
    33,
    34,
    35,
    vnum::forage_last,
    vnum::whetstone,
    vnum::blood,
    vnum::pill,
    vnum::seed,
    vnum::bandage,
    vnum::dimension_door,
    vnum::spiritual_hammer,
    vnum::angel_bound,
    vnum::severed_head,
    vnum::poison_powder,
};

template <std::size_t N>
bool named(const int (&vnums)[N], int vnum) {
    return std::find(std::begin(vnums), std::end(vnums), vnum) != std::end(vnums);
}

// Where players go when the room they are in is deleted.
Room* refuge_room(const Room* leaving) {
    for (int vnum : {vnum::immortal_room, vnum::temple, vnum::limbo})
        if (Room* room = get_room_index(vnum); room && room != leaving) return room;
    return nullptr;
}

bool text_within(const Descriptor& d, std::span<const std::byte> record) {
    const auto* at = reinterpret_cast<const std::byte*>(d.edit_text);
    return d.edit_text && std::less_equal<>()(record.data(), at) &&
           std::less<>()(at, record.data() + record.size());
}

// Every other connection that has the record open in an editor, or one of
// its texts in the string editor, stops and is told why.
// The connection whose "delete" is running: it leaves its editor by itself.
const Descriptor* deleter = nullptr;

template <typename Record>
void close_editors_of(const Record& record) {
    for (Descriptor& d : descriptor_list) {
        if (&d == deleter || !d.character) continue;
        const Record* const* open = std::get_if<Record*>(&d.edit_record);
        const bool editing = open && *open == &record;
        if (!editing && !text_within(d, std::as_bytes(std::span{&record, 1}))) continue;
        send_to_char("The record you were editing has been deleted.\n\r", *d.character);
        end_editing_of(record);
        if (editing) edit_done(*d.character);
    }
}

void close_prog_editors(const MudProgList& progs) {
    progs.for_each_raw([](const MudProg& prog) { close_text_editors(prog); });
}

void close_ed_editors(const ExDescList& descriptions) {
    descriptions.for_each_raw([](const ExDesc& ed) { close_text_editors(ed); });
}

// Players whose quest is after what is being deleted give it up.
template <typename Matches>
void give_up_quests(Matches matches) {
    for (Char& ch : char_list) {
        if (ch.is_npc() || !ch.pcdata || !ch.pcdata->quest || !ch.in_room) continue;
        Quest& quest = *ch.pcdata->quest;
        if (quest.type > 0 && matches(quest.target)) do_quest(ch, "giveup");
    }
}

void free_reset_of(Room& room, Reset& reset) {
    unlink_reset(room, reset);
    free_reset(&reset);
    mark_changed(room.area);
}

const Mobile* deleting_mobile = nullptr;
const Object* deleting_object = nullptr;

// A mobile's resets are its "M", the items given or worn by it, and what is
// put into those items; an "O" after them starts a different object.
void drop_mobile_resets(Room& room) {
    const int vnum = deleting_mobile->vnum;
    bool mobile_removed = false;
    bool item_removed = false;
    for (Reset& reset : room.resets) {
        switch (reset.command) {
            case 'M':
                mobile_removed = reset.first_arg == vnum;
                if (mobile_removed) free_reset_of(room, reset);
                break;
            case 'E':
            case 'G':
                item_removed = mobile_removed;
                if (item_removed) free_reset_of(room, reset);
                break;
            case 'O': item_removed = false; break;
            case 'P':
                if (mobile_removed && item_removed) free_reset_of(room, reset);
                break;
            default: break;
        }
    }
}

void drop_object_resets(Room& room) {
    const int vnum = deleting_object->vnum;
    for (Reset& reset : room.resets) {
        const bool loads =
            reset.first_arg == vnum && std::string_view("EGOP").find(reset.command) != std::string_view::npos;
        if (loads || (reset.command == 'P' && reset.second_arg == vnum)) free_reset_of(room, reset);
    }
}

// The extracted instances wait for the purge; they no longer point at the
// prototype, which goes at once.
template <typename Proto, typename Instance>
void detach_instances(Proto& proto, Proto* Instance::*index) {
    while (Instance* instance = proto.instances.front()) {
        proto.instances.remove(*instance);
        instance->*index = nullptr;
    }
}

// What goes with a prototype once its instances and resets are gone: the
// editors open on it or its texts, and the prototype itself.
template <typename Proto, typename Instance>
void free_prototype(Proto& proto, Proto* Instance::*index, void (*free)(Proto*)) {
    close_editors_of(proto);
    close_prog_editors(proto.mudprogs);
    if constexpr (requires { proto.extra_descr; }) close_ed_editors(proto.extra_descr);
    mark_changed(proto.area);
    detach_instances(proto, index);
    free(&proto);
}

// The belongings of a player read from his file and not yet in the game
// become what his file will give when it is read again: the lost object.
void forget_prototype(ObjContents& objects, const Object& object) {
    for (Obj& obj : objects) {
        forget_prototype(obj.contains, object);
        if (obj.obj_index != &object) continue;
        Object* lost = get_obj_index(vnum::lost_object);
        obj.obj_index = lost == &object ? nullptr : lost;
    }
}

bool refuse_deletion(Char& ch) {
    deleter = nullptr;
    send_to_char("You can't delete that.\n\r", ch);
    return false;
}

}  // namespace

void close_text_editors_within(std::span<const std::byte> record) {
    for (Descriptor& d : descriptor_list)
        if (&d != deleter && d.character && text_within(d, record)) {
            send_to_char("The record you were editing has been deleted.\n\r", *d.character);
            end_editing_within(record.data(), record.data() + record.size());
        }
}

void unlink_reset(Room& room, Reset& reset) {
    if (room.resets.contains(reset)) room.resets.remove(reset);
}

void delete_room(Room& room) {
    Room* refuge = refuge_room(&room);
    for (Char& ch : room.people) {
        if (ch.is_npc()) {
            extract_char(ch, true);
        } else {
            char_from_room(ch);
            char_to_room(ch, refuge);
        }
    }
    for (Obj& obj : room.contents) extract_obj(obj);
    // Whoever would come back here (a link-dead player, one still logging in)
    // comes back to the refuge instead.
    for (Char& ch : char_list)
        if (ch.was_in_room == &room) ch.was_in_room = refuge;
    for (Descriptor& d : descriptor_list)
        if (Char* ch = d.character; ch && !in_game(*ch) && ch->saved_room == room.vnum)
            ch->saved_room = refuge ? refuge->vnum : -1;

    forget_room_act_programs(room);
    close_editors_of(room);
    close_prog_editors(room.mudprogs);
    close_ed_editors(room.extra_descr);
    for (Exit* exit : room.exits)
        if (exit) close_text_editors(*exit);
    for (Exit& entrance : room.entrances) {
        close_text_editors(entrance);
        if (entrance.from_room) mark_changed(entrance.from_room->area);
    }
    mark_changed(room.area);
    free_room_index(&room);
}

void delete_mob_index(Mobile& mobile) {
    give_up_quests([&mobile](const QuestTarget& target) {
        const Mobile* const* proto = std::get_if<Mobile*>(&target);
        return proto && *proto == &mobile;
    });
    for (Char& mob : mobile.instances) extract_char(mob, true);
    deleting_mobile = &mobile;
    for_each_room_index(drop_mobile_resets);
    deleting_mobile = nullptr;

    free_prototype(mobile, &Char::mob_index, free_mob_index);
}

void delete_obj_index(Object& object) {
    give_up_quests([&object](const QuestTarget& target) {
        const Ref<Obj>* obj = std::get_if<Ref<Obj>>(&target);
        return obj && *obj && (*obj)->obj_index == &object;
    });
    for (Obj& obj : obj_list)
        if (obj.obj_index == &object) extract_obj(obj);
    for (Descriptor& d : descriptor_list)
        if (Char* ch = d.character; ch && !in_game(*ch)) forget_prototype(ch->carrying, object);
    deleting_object = &object;
    for_each_room_index(drop_object_resets);
    deleting_object = nullptr;

    free_prototype(object, &Obj::obj_index, free_obj_index);
}

bool olc_delet(Char& ch, std::string_view) {
    send_to_char("Are you really sure you want to do this?\n\r", ch);
    return false;
}

bool olc_delete(Char& ch, std::string_view argument) {
    if (!ch.desc || !ch.desc->connected) return false;
    if (str_cmp(Args{argument}.word(), "confirm")) {
        send_to_char("Please type 'delete confirm' to delete this.\n\r", ch);
        return false;
    }
    const std::string_view state = ch.desc->connected->name;
    deleter = ch.desc;
    if (state == "REdit") {
        Room* room = ch.in_room;
        Room* refuge = refuge_room(room);
        if (!room || !refuge || named(named_rooms, room->vnum)) return refuse_deletion(ch);
        char_from_room(ch);
        char_to_room(ch, refuge);
        delete_room(*room);
    } else if (state == "OEdit") {
        Object* proto = edited<Object>(ch);
        if (!proto || named(named_objects, proto->vnum)) return refuse_deletion(ch);
        delete_obj_index(*proto);
    } else if (state == "MEdit") {
        Mobile* proto = edited<Mobile>(ch);
        if (!proto || named(named_mobiles, proto->vnum)) return refuse_deletion(ch);
        delete_mob_index(*proto);
    } else if (state == "SEdit") {
        Social* social = edited<Social>(ch);
        if (!social) return refuse_deletion(ch);
        close_editors_of(*social);
        free_social(social);
    } else if (state == "HEdit") {
        Help* help = edited<Help>(ch);
        if (!help) return refuse_deletion(ch);
        close_editors_of(*help);
        free_help(help);
    } else if (state == "GMPEdit") {
        GProg* prog = edited<GProg>(ch);
        if (!prog) return refuse_deletion(ch);
        send_to_char("Warning, this can cause some programs not to work.\n\r", ch);
        close_editors_of(*prog);
        mark_changed(prog->area);
        free_mprog_global(prog);
    } else {
        return refuse_deletion(ch);
    }
    deleter = nullptr;
    edit_done(ch);
    send_to_char("Ok.\n\r", ch);
    return true;
}
