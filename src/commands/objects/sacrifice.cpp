#include "commands/objects/sacrifice.h"

#include <string>

#include "base/text.h"
#include "combat/skills/combat_skills.h"
#include "world/output/act.h"
#include "world/output/send.h"
#include "world/records/char.h"
#include "world/records/object.h"
#include "world/rules/carrying.h"
#include "world/rules/equipment.h"
#include "world/rules/finders.h"
#include "world/rules/stats.h"
#include "world/tables/skills.h"
#include "world/upcalls.h"

namespace {

constexpr int most_juggled = 3;

bool has_program(const Obj& obj, ProgType type) {
    return obj.obj_index && obj.obj_index->progtypes.has(type);
}

void raise_wait(Char& ch, int sn) {
    if (sn > 0 && sn < MAX_SKILL) ch.wait = std::max(ch.wait, skill_table[sn].beats);
}

bool ready(const Char& ch, const Obj& obj) { return !ch.deleted && !obj.deleted && obj.carried_by == &ch; }

// The wearing checks of level and skill, with their messages.
bool may_use(Char& ch, Obj& obj) {
    if (obj.extra_flags.has(EXTRA_BURIED)) {
        send_to_char("You cant very well wear a buried item.\n\r", ch);
        return false;
    }
    if (obj.item_type != ITEM_LIMB && ch.level < obj.level - 3) {
        ch_printf(ch, "You must be level %d to use this object.\n\r", obj.level - 3);
        act("$n tries to use $p, but is too inexperienced.", ch, &obj, nullptr, TO_ROOM);
        return false;
    }
    if (obj.required >= 1 && !has_skill(ch, obj.required)) {
        send_to_char("You need a skill to use this item.\n\r", ch);
        act("$n tries to wear $p but lacks the skill.", ch, &obj, nullptr, TO_ROOM);
        return false;
    }
    return true;
}

}  // namespace

void juggle_catch(Char& ch, Obj& obj) {
    if (obj.wear_loc != LOC_JUGGLED || obj.carried_by != &ch) return;
    act("$n smoothly catches $p.", ch, &obj, nullptr, TO_ROOM);
    act("You grab $p carefully.", ch, &obj, nullptr, TO_CHAR);
    unequip_char(ch, obj);
    if (has_program(obj, PROG_REMOVE)) obj_percent_trigger(&ch, obj, nullptr, PROG_REMOVE);
}

void stop_juggling(Char& ch) {
    if (ch.position < POS_FIGHTING) return;
    juggle_check(ch);
    if (ch.deleted || ch.position < POS_FIGHTING) return;
    bool any = false;
    for (Obj& obj : ch.carrying)
        if (obj.wear_loc == LOC_JUGGLED) any = true;
    if (!any) return;
    send_to_char("You stop juggling.\n\r", ch);
    for (Obj& obj : ch.carrying)
        if (obj.wear_loc == LOC_JUGGLED) unequip_char(ch, obj);
}

void do_juggle(Char& ch, std::string_view argument) {
    if (!ch.is_npc() && !has_skill(ch, gsn_juggle))
        return send_to_char("You'd better not try to juggle dangerous implements just yet.\n\r", ch);
    if (argument.empty()) return send_to_char("You want to juggle what?\n\r", ch);
    if (!ch.is_npc() && ch.affected_by.has(AFF_GHOUL))
        return send_to_char("You may not wear, wield, or hold anything in ghoul form.\n\r", ch);
    // Only what the juggler carries in his pack can go up; nothing on the floor or on the body.
    Obj* obj = get_obj_carry(ch, argument);
    if (!obj) return send_to_char("You can't find it.\n\r", ch);
    if (obj->extra_flags.has(EXTRA_NOREMOVE) || obj->extra_flags.has(EXTRA_NODROP) ||
        obj->item_type != ITEM_WEAPON)
        return act("$p is too clumsy to juggle.\n\r", ch, obj, nullptr, TO_CHAR);
    if (!may_use(ch, *obj)) return;

    int juggled = 0;
    long long weight = get_obj_weight(*obj);
    for (Obj& held : ch.carrying)
        if (held.wear_loc == LOC_JUGGLED) ++juggled, weight += get_obj_weight(held);
    if (juggled >= most_juggled)
        return send_to_char("You are testing your skills to the limit, no more.\n\r", ch);
    Obj* right = get_eq_char(ch, LOC_RWIELDED);
    Obj* left = get_eq_char(ch, LOC_LWIELDED);
    if (!right || !left) return send_to_char("You have to have a weapon in each hand to start.\n\r", ch);
    weight += get_obj_weight(*right) + get_obj_weight(*left);
    if (weight > static_cast<long long>(compound_scale(15, 10, get_curr_str(ch) - 15)) * 2 / 3)
        return send_to_char("You can't hold that much weight aloft.\n\r", ch);

    if (has_program(*obj, PROG_WEAR) && obj_percent_trigger(&ch, *obj, nullptr, PROG_WEAR) == 0) return;
    if (!ready(ch, *obj) || obj->worn()) return;
    act("&bYou toss $p up and begin to juggle it nervously.", ch, obj, nullptr, TO_CHAR);
    act("&b$n throws $p in the air juggling it easily.", ch, obj, nullptr, TO_ROOM);
    equip_char(ch, *obj, LOC_JUGGLED);
    raise_wait(ch, gsn_juggle);
}
