/*
 * Keeps named text values in two stores: a persistent list, and the locals held in the context of
 * one run. Persistent access goes through `persistent_list`, which sends a supermob to the list of
 * the object or room it stands for, so that nothing is left on the carrier. Names stay unique in
 * both stores because the setters overwrite a match before they add an entry.
 */
#include "progs/variables.h"

#include "base/log.h"
#include "base/text.h"
#include "progs/context.h"
#include "progs/supermob.h"
#include "world/records/mobile.h"
#include "world/records/room.h"

namespace {

int proto_vnum(const Char& mob) { return mob.mob_index ? mob.mob_index->vnum : 0; }

// Null, after a bug line, for a supermob that stands for nothing; readers then find no persistent
// value and writers do nothing.
MpVarList* persistent_list(Char& mob) {
    if (const SupermobSlot* slot = find_supermob(mob)) {
        if (slot->obj) return &slot->obj->variables;
        if (slot->room) return &slot->room->variables;
        bug("Mob %d was found to be supermob to nothing.", proto_vnum(mob));
        return nullptr;
    }
    // A supermob without a slot must not fall through to its own list, where a value would belong
    // to no object or room.
    if (is_supermob(mob)) {
        bug("Mob %d was found to be supermob to nothing.", proto_vnum(mob));
        return nullptr;
    }
    return &mob.variables;
}

MpVar* find(MpVarList& list, std::string_view name) {
    for (MpVar& var : list)
        if (!str_cmp(var.name.view(), name)) return &var;
    return nullptr;
}

}  // namespace

std::string get_mob_mpvar(Char& mob, std::string_view name) {
    MpVarList* list = persistent_list(mob);
    if (!list) return {};
    MpVar* var = find(*list, name);
    return var ? std::string(var->value.view()) : std::string();
}

bool has_mob_mpvar(Char& mob, std::string_view name) {
    MpVarList* list = persistent_list(mob);
    return list && find(*list, name);
}

// A persistent variable hides a local of the same name even when its value is empty.
std::string get_mpvar(const MprogContext& ctx, std::string_view name) {
    if (ctx.mob)
        if (MpVarList* list = persistent_list(*ctx.mob))
            if (MpVar* var = find(*list, name)) return std::string(var->value.view());
    for (const auto& [key, value] : ctx.locals)
        if (!str_cmp(key, name)) return value;
    return {};
}

void set_local_mpvar(MprogContext& ctx, std::string_view name, std::string_view value) {
    for (auto& [key, old] : ctx.locals)
        if (!str_cmp(key, name)) {
            old = value;
            return;
        }
    ctx.locals.insert(ctx.locals.begin(), {std::string(name), std::string(value)});
}

void delete_local_mpvar(MprogContext& ctx, std::string_view name) {
    for (auto it = ctx.locals.begin(); it != ctx.locals.end(); ++it)
        if (!str_cmp(it->first, name)) {
            // The erased iterator can't be stepped on, so the search has to end here.
            ctx.locals.erase(it);
            return;
        }
}

void free_local_mpvars(MprogContext& ctx) { ctx.locals.clear(); }

void set_mpvar(Char& mob, std::string_view name, std::string_view value) {
    MpVarList* list = persistent_list(mob);
    if (!list) return;
    if (MpVar* var = find(*list, name)) {
        var->value = value;
        return;
    }
    MpVar* var = new_mpvar();
    var->name = name;
    var->value = value;
    list->push_front(*var);
}

void delete_mpvar(Char& mob, std::string_view name) {
    MpVarList* list = persistent_list(mob);
    if (!list) return;
    MpVar* var = find(*list, name);
    if (!var) {
        bug("Mob %d: unknown variable '%s'.", proto_vnum(mob), name);
        return;
    }
    // Taken off the list before it is freed, so that the list never holds a freed entry.
    list->remove(*var);
    free_mpvar(var);
}
