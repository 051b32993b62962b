/*
 * Prints what a mobile, an object or the current room is, followed by its programs and variables.
 * Each command turns down a target that is absent or has no programs, builds its text in one
 * string, lets show_mpvars append to it and sends it once at the end. For mobiles and objects the
 * programs come from the shared index record and the variables from the single instance; a room
 * holds both itself.
 */
#include "progs/prog_stat.h"

#include "base/log.h"
#include "base/text.h"
#include "world/output/send.h"
#include "world/records/mobile.h"
#include "world/records/object.h"
#include "world/records/room.h"
#include "world/rules/finders.h"
#include "world/rules/lookups.h"

void do_mpstat(Char& ch, std::string_view argument) {
    // What follows the target's name is passed on untouched as the selector for show_mpvars.
    auto [name, selector] = one_argument(argument, true);
    if (name.empty()) return send_to_char("MobProg stat whom?\n\r", ch);
    Char* victim = get_char_world(ch, name);
    if (!victim) return send_to_char("They aren't here.\n\r", ch);
    if (!victim->is_npc()) return send_to_char("Only Mobiles can have Programs!\n\r", ch);
    if (!victim->mob_index || victim->mob_index->mudprogs.empty())
        return send_to_char("That Mobile has no Programs set.\n\r", ch);
    int mana = 0, maxmana = 0;
    // Adds up the whole mana array, whereas the "mana" program function stops at sphere_count.
    for (std::size_t s = 0; s < victim->mana.size(); ++s) {
        mana += victim->mana[s];
        maxmana += victim->maxmana[s];
    }
    std::string out = format("Name: %s.  Vnum: %d.\n\r", victim->name.view(), victim->mob_index->vnum);
    // No line end follows the long description in the format, so the "(none)" text brings its own.
    out += format("Short description: %s.\n\rLong  description: %s", victim->short_descr.view(),
                  victim->long_descr.empty() ? std::string_view("(none).\n\r") : victim->long_descr.view());
    out += format("Hp: %d/%d.  Mana: %d/%d.  Move: %d/%d. \n\r", victim->hp, victim->maxhp, mana, maxmana,
                  victim->move, victim->maxmove);
    out += format("Lv: %d.  Class: %d.  Align: %d.  Gold: %d.\n\r", victim->level, victim->class_index,
                  victim->align, victim->gold);
    show_mpvars(out, victim->mob_index->mudprogs, selector, victim->variables);
    send_to_char(out, ch);
}

void do_opstat(Char& ch, std::string_view argument) {
    auto [name, selector] = one_argument(argument, true);
    if (name.empty()) return send_to_char("ObjProg stat which?\n\r", ch);
    Obj* obj = get_obj_here(ch, name);
    if (!obj) return send_to_char("That isn't here.\n\r", ch);
    if (!obj->obj_index || obj->obj_index->mudprogs.empty())
        return send_to_char("That Object has no Programs set.\n\r", ch);
    std::string out =
        format("Name: %s.  Vnum: %d.\t Level: %d.\n\r", obj->name.view(), obj->obj_index->vnum, obj->level);
    out += format("Short description: %s.\n\r", obj->short_descr.view());
    show_mpvars(out, obj->obj_index->mudprogs, selector, obj->variables);
    send_to_char(out, ch);
}

void do_rpstat(Char& ch, std::string_view argument) {
    Room* room = ch.in_room;
    if (!room) return;
    // The room is always the one ch stands in, so no name is read and the whole argument, trimmed,
    // is the selector.
    if (room->mudprogs.empty()) return send_to_char("This room has no Programs set.\n\r", ch);
    std::string out = format("Name: %s.  Vnum: %d.\n\r", room->name.view(), room->vnum);
    show_mpvars(out, room->mudprogs, trim_blanks(argument), room->variables);
    send_to_char(out, ch);
}
