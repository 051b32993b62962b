/*
 * Lets religious orders hold areas for their religion, and gives followers prayer and granted
 * skills. An area records the order holding it, and the religion is always derived through that
 * order; a token object in the area's token room stands for the claim. Taking an area costs the
 * order karma and puts the token down, while overtaking destroys the token and only frees the
 * area, so winning it needs a separate take. place_religion_tokens rebuilds the tokens from the
 * recorded order and room. do_religion dispatches the subcommands, and do_pray and do_holypower
 * also stand as commands of their own.
 */
#include "commands/society/religions.h"

#include <string>

#include "base/arith.h"
#include "base/colour.h"
#include "base/log.h"
#include "base/random.h"
#include "base/text.h"
#include "base/text_buffer.h"
#include "combat/magic/casting.h"
#include "commands/info/help.h"
#include "commands/society/clans.h"
#include "commands/talk/channels.h"
#include "commands/talk/wiznet.h"
#include "world/output/act.h"
#include "world/output/send.h"
#include "world/records/area.h"
#include "world/records/char.h"
#include "world/records/clan.h"
#include "world/records/object.h"
#include "world/records/religion.h"
#include "world/records/room.h"
#include "world/records/world.h"
#include "world/rules/affects.h"
#include "world/rules/carrying.h"
#include "world/rules/events.h"
#include "world/rules/instances.h"
#include "world/rules/lookups.h"
#include "world/rules/placement.h"
#include "world/rules/resets.h"
#include "world/rules/stats.h"
#include "world/rules/trust.h"
#include "world/storage/area_files.h"
#include "world/tables/skills.h"
#include "world/upcalls.h"

namespace {

constexpr const char* dashes =
    "&B-------------------------------------------------------------------------------&n\n\r";

// The religion an area is held for; an order that serves none holds nothing.
Religion* holder_of(const Area& area) { return area.order ? area.order->religion : nullptr; }

// Counted afresh by walking the area list, so there is no stored total to keep in step when an
// area changes hands.
int areas_held(const Religion& religion) {
    int count = 0;
    for (const Area& area : area_list)
        if (holder_of(area) == &religion) ++count;
    return count;
}

// Only 1 to MAX_SKILL - 1 index the table; anything else gets a placeholder instead of a read out
// of bounds.
const char* skill_name(int sn) { return sn > 0 && sn < MAX_SKILL ? skill_table[sn].name.data() : "ERROR!"; }

// A token never decays nor is it taken by imps, and it does not glow.
Obj& make_token(Object& proto, Room& room, ItemType type) {
    Obj& token = create_object(&proto, 0);
    obj_to_room(token, &room);
    token.item_type = type;
    strip_events(token.events, evt_obj_decay);
    strip_events(token.events, evt_imp_grab);
    token.extra_flags.clear(EXTRA_GLOW);
    return token;
}

// Relies on do_religion having checked has_religion, so the character's own religion is non-null.
// Only an immortal's argument can select another; for others it is ignored.
void religion_info(Char& ch, std::string_view argument) {
    const bool immortal = get_trust(ch) >= immortal_trust;
    const Religion* religion = ch.pcdata->religion;
    TextBuffer out;
    if (immortal && !argument.empty()) {
        religion = religion_lookup(argument);
        if (!religion) return send_to_char("No such religion.\n\r", ch);
        out.printf("&cStatistics for the %s religion:\n\r", religion->name);
    } else {
        out.add("&cStatistics for your religion:\n\r");
    }
    out.printf("&gReligion:      &b[&c%s&b]&n\n\r", religion->display);
    out.printf("&gGod's Name:    &b[&c%s&b]&n\n\r", religion->god);
    out.printf("&gAlignment:     &b[&c%d - %d&b]&n\n\r", religion->alignmin, religion->alignmaxn);
    const Object* token = get_obj_index(religion->token);
    out.printf("&gToken:         &b[&c%d&b]&g %s&n\n\r", religion->token,
               token ? token->short_descr.str() : std::string("none"));
    if (!religion->relskill.empty()) {
        out.add("&gSkill           Rank\n\r&b=============== ============\n\r");
        for (const RelSkill& skill : religion->relskill)
            out.printf("&g%-15.15s %s&n\n\r", skill_name(skill.name),
                       clan_rank_name(skill.level, CLANTYPE_ORDER));
    }
    int count = 0;
    for (const Area& area : area_list) {
        // Past this test area.order is non-null, because holder_of could not otherwise have
        // matched a real religion. The heading waits for the first match, so a religion without
        // areas shows none.
        if (holder_of(area) != religion) continue;
        if (count == 0) out.add("&cOwned areas:&n\n\r");
        out.printf("&g%2d:  %s, %s order", ++count, area.name, area.order->display);
        if (immortal) out.printf(" &c(Token Room: %d)", area.tokenroom);
        out.add("&n\n\r");
    }
    send_to_char(out.text(), ch);
}

void list_religions(Char& ch) {
    if (religion_list.empty()) return send_to_char("No religions found.\n\r", ch);
    TextBuffer out;
    out.add("&cReligion        God\t        Alignments   Number of Areas\n\r");
    out.add(dashes);
    int count = 0;
    for (const Religion& religion : religion_list) {
        ++count;
        out.printf("&y%s&g %-12.12s %5d - %5d %5d&n\n\r", colour_pad(religion.display, 15), religion.god,
                   religion.alignmin, religion.alignmaxn, areas_held(religion));
    }
    out.add(dashes);
    out.printf("&g%d religions found on Verdane.&n\n\r", count);
    send_to_char(out.text(), ch);
}

// The refusals that taking and overtaking share; gives the priest's order.
Clan* priest_order(Char& ch) {
    // Membership is tested first, since the clan pointer is read straight after. A non-null result
    // also promises the callers a room, an area and a religion to dereference.
    if (!is_clan_member(ch) || ch.pcdata->clan->type != CLANTYPE_ORDER) {
        send_to_char("You aren't a member of a religious order.\n\r", ch);
        return nullptr;
    }
    if (ch.pcdata->clanrank < 4) {
        send_to_char("You aren't high enough in your order to do this.\n\r", ch);
        return nullptr;
    }
    Clan* order = ch.pcdata->clan;
    if (!ch.in_room || !ch.in_room->area) {
        send_to_char("You can't do that here.\n\r", ch);
        return nullptr;
    }
    if (!order->religion) {
        send_to_char("Your order serves no religion.\n\r", ch);
        return nullptr;
    }
    // Both taking and overtaking require the area to be emptied of mobiles first.
    if (ch.in_room->area->mobiles > 0) {
        ch_printf(ch, "There are still %d mobiles left in this area.\n\r", ch.in_room->area->mobiles);
        return nullptr;
    }
    return order;
}

// The text goes through $ codes such as $n and $g, so any $ in the area name is doubled to keep it
// from being read as one.
void announce_wrath(Char& ch, const Area& area) {
    send_on_channel(&ch, format("$n has shown %s&x the wrath of $g.", doubled(area.name, '$')), CHAN_INFO,
                    "info");
}

// Callers update the order and token room first, so the save sees the new state. The flag must be
// set before save_changed_areas, and the reset comes last.
void save_and_reset(Area& area) {
    area.flags.set(AREA_CHANGED);
    save_changed_areas();
    reset_area(area);
}

// All refusals come before the first change, so a failed attempt costs no karma and leaves the
// area as it was.
void religion_take(Char& ch) {
    Clan* order = priest_order(ch);
    if (!order) return;
    Religion& religion = *order->religion;
    Room& room = *ch.in_room;
    Area& area = *room.area;
    if (const Religion* holder = holder_of(area)) {
        // Religions are compared, not orders, so an area held by a sister order of the same
        // religion also counts as already controlled.
        if (holder == &religion) return send_to_char("Your religion already controls this area.\n\r", ch);
        send_to_char("Another religion controls this area already.\n\r", ch);
        return send_to_char("Destroy their token first by using 'overtake'.\n\r", ch);
    }
    if (order->karma < 50)
        return send_to_char("Your god refuses to grant anyone from your order that power.\n\r", ch);
    Object* proto = get_obj_index(religion.token);
    if (!proto) {
        bug("Bad token vnum %d for %s.\n\r", religion.token, religion.name);
        return send_to_char("Your religion doesn't have a token, sorry.\n\r", ch);
    }

    area.order = order;
    area.tokenroom = room.vnum;
    // The loss can exceed 50 for an order with high karma: at 1500, change_karma takes 53 and
    // leaves 1447.
    change_karma(*order, -50);
    save_and_reset(area);
    // Placed after the reset, and in the room whose vnum was recorded above, which is where
    // place_religion_tokens looks for it.
    make_token(*proto, room, ITEM_NPC_CORPSE);
    log_string("Religion: %s takes %s for %s.", ch.name, area.name, religion.name);
    wiznet_printf(&ch, CHAN_WIZCLAN, 0, "%s has taken %s for %s.", ch.name, area.name, religion.name);
    announce_wrath(ch, area);
}

// Leaves the area without a holder instead of passing it on; the priest's order must then use take
// and pay for it.
void religion_overtake(Char& ch) {
    Clan* order = priest_order(ch);
    if (!order) return;
    Room& room = *ch.in_room;
    Area& area = *room.area;
    Religion* holder = holder_of(area);
    if (!holder) return send_to_char("No need to overtake, no-one controls this area.\n\r", ch);
    if (holder == order->religion) return send_to_char("Your religion already controls this area.\n\r", ch);
    Obj* token = nullptr;
    // The token is recognised by its prototype's vnum and must lie in the priest's own room, not
    // just somewhere in the area.
    for (Obj& obj : room.contents)
        if (obj.obj_index && obj.obj_index->vnum == holder->token) {
            token = &obj;
            break;
        }
    if (!token) return send_to_char("You need to be at the controlling religions token to overtake.\n\r", ch);

    extract_obj(*token);
    // Used for the log and the announcement only; the character's own religion is preferred, and
    // the order's stands in when there is none.
    const Religion& own = ch.pcdata->religion ? *ch.pcdata->religion : *order->religion;
    log_string("Religion: %s overtaking %s for %s.", ch.name, area.name, own.name);
    wiznet_printf(&ch, CHAN_WIZCLAN, 0, "%s has taken %s from %s for %s.", ch.name, area.name, holder->name,
                  own.name);
    announce_wrath(ch, area);
    area.order = nullptr;
    // With the order cleared, place_religion_tokens skips this area and never looks up the -1.
    area.tokenroom = -1;
    save_and_reset(area);
}

// A granted skill serves from its rank up.
bool available(const RelSkill& skill, const Char& ch) { return ch.pcdata->clanrank >= skill.level; }

// Abbreviations match, and the first usable entry in list order wins. The range test comes before
// the table is indexed, so a returned skill number is valid for skill_table.
const RelSkill* find_granted(const RelSkillList& list, const Char& ch, std::string_view name) {
    for (const RelSkill& skill : list)
        if (available(skill, ch) && skill.name > 0 && skill.name < MAX_SKILL &&
            !str_prefix(name, skill_table[skill.name].name))
            return &skill;
    return nullptr;
}

// This affect keeps a skill number in its location field, so fatigue is tracked separately for
// each skill; do_holypower writes it that way.
bool is_fatigued(const Char& ch, int sn) {
    for (const Affect& af : ch.affected)
        if (af.type == gsn_religious_fatigue && af.location == sn) return true;
    return false;
}

// Does nothing if the spell is unknown or has no function.
void cast_on_self(Char& ch, std::string_view spell) {
    const int sn = skill_lookup_exact(spell);
    if (sn > 0 && skill_table[sn].spell_fun) skill_table[sn].spell_fun(sn, spell_level(ch.level), ch, &ch);
}

}  // namespace

Religion* religion_lookup(std::string_view name) {
    if (name.empty()) return nullptr;
    for (Religion& religion : religion_list)
        if (is_name(name, religion.name)) return &religion;
    return nullptr;
}

// The guard to pass before reading ch.pcdata->religion.
bool has_religion(const Char& ch) { return !ch.is_npc() && ch.pcdata && ch.pcdata->religion; }

void place_religion_tokens() {
    for (Area& area : area_list) {
        if (!area.order) continue;
        const Religion* religion = area.order->religion;
        Room* room = get_room_index(area.tokenroom);
        Object* proto = religion ? get_obj_index(religion->token) : nullptr;
        // A bad area loses its holder; the others keep theirs.
        if (!room || room->area != &area) {
            bug("Token room bad for area %s(%d) - %d.\n\r", area.name, area.vnum, area.tokenroom);
        } else if (!religion) {
            bug("Order %s of area %s serves no religion.", area.order->name, area.name);
        } else if (!proto) {
            bug("Bad token vnum %d for %s.\n\r", religion->token, religion->name);
        } else {
            make_token(*proto, *room, ITEM_PC_CORPSE);
            continue;
        }
        area.order = nullptr;
    }
}

// Makes extremes costly on both sides of zero: far from it, losses grow and gains shrink. A loss
// of 50 at karma 1500 becomes 50 + 1500 / 500 = 53, and a gain of 10 at 3000 becomes 7. Returns
// the resulting karma, unchanged for a clan that is not an order.
int change_karma(Clan& order, int amount) {
    if (order.type != CLANTYPE_ORDER) {
        bug("Modifying karma on a clan/guild.");
        return order.karma;
    }
    const int karma = order.karma;
    if (amount < 0) {
        if (karma < -1000)
            amount += karma / 1000;
        else if (karma > 500)
            amount -= karma / 500;
        amount = std::min(amount, 0);
    } else {
        if (karma < -2000)
            amount += karma / 2000;
        else if (karma > 1000)
            amount -= karma / 1000;
        // Keeps a small gain from turning into a loss: 2 at karma 5000 would come to -3, and
        // becomes 0.
        amount = std::max(amount, 0);
    }
    order.karma = add_sat(order.karma, amount);
    return order.karma;
}

void do_religion(Char& ch, std::string_view argument) {
    // Handled ahead of the membership test so that anyone may see the list.
    if (!str_cmp(trim_blanks(argument), "list")) return list_religions(ch);
    if (!has_religion(ch)) return send_to_char("You don't belong to a religion.\n\r", ch);
    Args args{argument};
    const std::string word = args.word();
    if (!str_prefix(word, "info")) return religion_info(ch, args.rest());
    if (!str_prefix(word, "holypower") || !str_prefix(word, "power")) return do_holypower(ch, args.rest());
    if (!str_prefix(word, "list")) return list_religions(ch);
    // Leave, overtake and take must be typed in full, whereas the subcommands above accept
    // abbreviations.
    if (word == "leave") return do_leave(ch, "religion");
    if (word == "overtake") return religion_overtake(ch);
    if (word == "take") return religion_take(ch);
    do_help(ch, "religion");
}

void do_pray(Char& ch, std::string_view argument) {
    if (!has_religion(ch)) return send_to_char("You don't know who to pray to.\n\r", ch);
    const Religion& religion = *ch.pcdata->religion;
    act("&g$n get$% down on $s knees and pray$% to $g.", ch, {}, {}, TO_ALL);
    if (!argument.empty()) ch_printf(ch, "&gYou pray '%s&n&g'&n\n\r", argument);
    // The prayer reaches the first character bearing the god's name, if one is in the list; the
    // outcome below does not depend on it.
    for (Char& god : char_list)
        if (!str_cmp(god.name, religion.god)) {
            ch_printf(god, "&g<PRAYER:%s> %s&n\n\r", ch.name, argument);
            break;
        }
    // A rank 1 follower is shunned one time in four, whatever the alignment. Otherwise an
    // alignment within the religion's range, ends included, earns the blessing, and anyone else is
    // struck by the bolt.
    const bool shunned = ch.pcdata->clanrank == 1 && number_bits(2) == 0;
    const bool accepted = ch.align >= religion.alignmin && ch.align <= religion.alignmaxn;
    cast_on_self(ch, !shunned && accepted ? "prayer" : "lightning bolt");
}

// Needs both an order and a religion, with at least one of them granting skills. The religion's
// list is searched before the order's, so it wins when an abbreviation fits both.
void do_holypower(Char& ch, std::string_view argument) {
    const Clan* order = !ch.is_npc() && ch.pcdata ? ch.pcdata->clan : nullptr;
    if (!order || order->type != CLANTYPE_ORDER || !has_religion(ch) ||
        (ch.pcdata->religion->relskill.empty() && order->relskill.empty()))
        return send_to_char("You don't know how.\n\r", ch);
    const Religion& religion = *ch.pcdata->religion;
    Args args{argument};
    const std::string name = args.word();
    if (name.empty() || name == "help") {
        std::string shown = "&gYou have access to the religious skill(s):\n\r";
        for (const RelSkillList* list : {&religion.relskill, &order->relskill})
            for (const RelSkill& skill : *list)
                if (available(skill, ch)) shown += format("    '&y%s&g'\n\r", skill_name(skill.name));
        return send_to_char(shown, ch);
    }
    const RelSkill* granted = find_granted(religion.relskill, ch, name);
    if (!granted) granted = find_granted(order->relskill, ch, name);
    if (!granted) return ch_printf(ch, "%s hasn't given you that power.\n\r", religion.god);
    const int sn = granted->name;
    if (get_trust(ch) < immortal_trust && is_fatigued(ch, sn))
        return ch_printf(ch, "%s doesn't favour you at this point.\n\r", religion.god);

    act("&c$n calls upon $g.&n", ch, {}, {}, TO_ROOM);
    const Skill& skill = skill_table[sn];
    const std::string rest(args.rest());
    // Spells that read more than a target find the whole rest of the line.
    target_name = rest;
    // Marks the use as granted for the length of the call only, and is taken off again below.
    ch.pcdata->state_flags |= STATE_GRANTED_USE;
    // Spells are cast directly with the first word as target. Other skills run as a typed command,
    // with the name quoted so that one of several words stays together.
    if (skill.spell_fun)
        do_cast(ch, sn, one_argument(rest).first);
    else
        interpret(ch, format("\"%s\" %s", skill.name, rest));
    target_name.clear();
    // The skill may have removed the character, so this must be checked before pcdata is touched
    // again. target_name is cleared earlier, so it is reset on this path too.
    if (ch.deleted || !ch.pcdata) return;
    ch.pcdata->state_flags &= ~STATE_GRANTED_USE;

    Affect fatigue;
    fatigue.type = gsn_religious_fatigue;
    fatigue.level = 250;
    fatigue.location = sn;
    // The scaling argument is 0 at level 25, positive below and negative above; the 10 is added
    // after scaling.
    fatigue.duration = compound_scale(20, 5, 25 - ch.level) + 10;
    affect_to_char(ch, fatigue, nullptr);
    ch.wait = 2;
}
