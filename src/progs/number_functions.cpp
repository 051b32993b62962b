/*
 * Works out the integer value of one function call in a program's expression. numfunc checks and
 * splits the call, picks a target from the first argument (the running mobile, a role, or a
 * character or object found by name) and then expands the arguments. It answers rolls, time, area,
 * room and exit questions itself. Anything else goes to character_function, object_function and
 * any_function in that order, and the first that returns true has set the result. Failures come
 * back as -99, which parse in runner.cpp takes for an unreadable condition, so a function should
 * not use -99 as an ordinary answer.
 */
#include <algorithm>
#include <cstdint>

#include "base/log.h"
#include "base/random.h"
#include "base/text.h"
#include "progs/context.h"
#include "progs/language.h"
#include "progs/runner.h"
#include "progs/triggers.h"
#include "progs/variables.h"
#include "world/records/area.h"
#include "world/records/mobile.h"
#include "world/records/object.h"
#include "world/records/plane.h"
#include "world/records/room.h"
#include "world/rules/finders.h"
#include "world/rules/lookups.h"
#include "world/rules/stats.h"
#include "world/rules/trust.h"
#include "world/rules/visibility.h"
#include "world/tables/directions.h"
#include "world/tables/flag_lookup.h"
#include "world/tables/races.h"
#include "world/tables/skills.h"
#include "world/upcalls.h"

namespace {

// Saturates instead of wrapping when a 64-bit sum or quotient is narrowed: 3,000,000,000 becomes
// 2,147,483,647.
int clamp64(std::int64_t v) { return static_cast<int>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX)); }

// The sphere a word names exactly; "generic" reads as the last sphere, any other word as the first.
int sphere_of(std::string_view word) {
    // The scan covers MANA_SLOTS names but the index is capped at sphere_count - 1, so a name
    // found in a later slot still gives an index within the spheres that the mana totals add up.
    for (int i = 0; i < MANA_SLOTS; ++i)
        if (!str_cmp(word, sphere_names[static_cast<std::size_t>(i)])) return std::min(i, sphere_count - 1);
    return 0;
}

// Counts by kind: 0 takes everybody, 1 mobiles, 2 players. Characters marked deleted are left out,
// and a null room gives -99 rather than 0, so that "no room" and "empty room" stay apart.
int people_in(const Room* room, int which) {
    if (!room) return -99;
    int count = 0;
    room->people.for_each_raw([&](const Char& ch) {
        if (ch.deleted) return;
        if (which == 0 || (which == 1 && ch.is_npc()) || (which == 2 && !ch.is_npc())) ++count;
    });
    return count;
}

// The functions that read one number off a character target.
struct CharReading {
    // Compared exactly with a name that numfunc has already lower-cased, so a row written with a
    // capital would not be found.
    std::string_view name;
    // A plain function pointer, so a row's lambda cannot capture anything: a function that needs
    // the arguments or the context belongs in the else-if chain of character_function instead.
    int (*read)(const Char& ch);
};
// Searched before the else-if chain of character_function, so a row here wins over a branch of the
// same name. "hitprcnt" multiplies in 64 bits before dividing, so 45 of 60 hit points gives 75
// without overflow on large values, and a maximum of 0 or less gives 0. "level" answers with
// get_trust, not with the level field. Between -349 and 349 both "isgood" and "isevil" are 0.
constexpr CharReading char_readings[] = {
    {"ispc", [](const Char& ch) -> int { return !ch.is_npc(); }},
    {"uid", [](const Char& ch) -> int { return ch.id; }},
    {"isgood", [](const Char& ch) -> int { return ch.align >= 350; }},
    {"isevil", [](const Char& ch) -> int { return ch.align <= -350; }},
    {"isimmort", [](const Char& ch) -> int { return get_trust(ch) >= immortal_trust; }},
    {"ischarmed", [](const Char& ch) -> int { return ch.affected_by.has(AFF_CHARM); }},
    {"hitprcnt",
     [](const Char& ch) -> int { return ch.maxhp > 0 ? clamp64(std::int64_t{ch.hp} * 100 / ch.maxhp) : 0; }},
    {"inroom", [](const Char& ch) -> int { return ch.in_room ? ch.in_room->vnum : -99; }},
    {"isopen",
     [](const Char& ch) -> int {
         // Tested first because the clock is reached through the room: room, area, plane.
         if (!ch.in_room) return -99;
         // A player, a mobile without an index record or one without a shop ends up with a null
         // shop, which makes the answer 0, not -99.
         const Shop* shop = ch.is_npc() && ch.mob_index ? ch.mob_index->shop : nullptr;
         const Plane* plane = ch.in_room->area ? ch.in_room->area->plane : nullptr;
         // Both ends count: with open 6 and close 20, the shop is open at hour 6 and at hour 20,
         // and shut at 21.
         return shop && plane && plane->hour >= shop->open && plane->hour <= shop->close;
     }},
    {"sex", [](const Char& ch) -> int { return ch.sex; }},
    {"position", [](const Char& ch) -> int { return ch.position; }},
    {"level", [](const Char& ch) -> int { return get_trust(ch); }},
    {"wait", [](const Char& ch) -> int { return ch.wait; }},
    {"class", [](const Char& ch) -> int { return ch.class_index; }},
    {"race", [](const Char& ch) -> int { return ch.race; }},
    {"origclass", [](const Char& ch) -> int { return get_first_class(ch); }},
    {"goldamt", [](const Char& ch) -> int { return ch.gold; }},
    {"isflying",
     [](const Char& ch) -> int { return ch.parts.has(LIMB_WINGS) || ch.affected_by.has(AFF_FLYING); }},
    {"hp", [](const Char& ch) -> int { return ch.hp; }},
    {"maxhp", [](const Char& ch) -> int { return ch.maxhp; }},
    {"move", [](const Char& ch) -> int { return ch.move; }},
    {"maxmove", [](const Char& ch) -> int { return ch.maxmove; }},
    {"str", [](const Char& ch) -> int { return get_curr_str(ch); }},
    {"int", [](const Char& ch) -> int { return get_curr_int(ch); }},
    {"wis", [](const Char& ch) -> int { return get_curr_wis(ch); }},
    {"dex", [](const Char& ch) -> int { return get_curr_dex(ch); }},
    {"con", [](const Char& ch) -> int { return get_curr_con(ch); }},
};

// The functions that read a character target; false when the name is none of them.
bool character_function(const std::string& name, Char& ch, const std::vector<MarkedText>& args,
                        MprogContext& ctx, int& out) {
    // The running mobile, used for reports and for looking up names; ch is the character being
    // asked about and is often somebody else.
    Char& mob = *ctx.mob;
    if (const auto* row = std::ranges::find(char_readings, name, &CharReading::name);
        row != std::end(char_readings))
        out = row->read(ch);
    else if (name == "mana" || name == "maxmana") {
        // The bare names add up the first sphere_count slots and must be tested before the prefix
        // branches below, which would otherwise take "mana" as a sphere name of no letters. In
        // those branches "maxmana", "mana" and "magic" are cut off by their lengths 7, 4 and 5,
        // and the remainder goes to sphere_of.
        std::int64_t sum = 0;
        for (int s = 0; s < sphere_count; ++s)
            sum += name == "mana" ? ch.mana[static_cast<std::size_t>(s)]
                                  : ch.maxmana[static_cast<std::size_t>(s)];
        out = clamp64(sum);
    } else if (name.starts_with("maxmana"))
        out = ch.maxmana[static_cast<std::size_t>(sphere_of(name.substr(7)))];
    else if (name.starts_with("mana"))
        out = ch.mana[static_cast<std::size_t>(sphere_of(name.substr(4)))];
    else if (name.starts_with("magic"))
        out = get_magic(ch, sphere_of(name.substr(5)));
    else if (name == "isoutlaw") {
        // Mobiles keep their own ACT_ flags in the same act field (runner.cpp sets
        // ACT_MUDPROG_ERROR there), so a PLR_ flag means something on players alone.
        if (ch.is_npc()) {
            prog_bug(mob, "checking outlaw on NPC.");
            out = -99;
        } else {
            out = ch.act.has(PLR_OUTLAW);
        }
    } else if (name == "getskill" || name == "getsuccess") {
        // An empty name is turned into -1 here, so it is reported as a bad skill without asking
        // skill_lookup.
        const int sn = args[1].text.empty() ? -1 : skill_lookup(args[1].text);
        if (sn < 0) {
            prog_bug(mob, format("Bad skill name '%s' for '%s'.", args[1].text, name));
            out = -99;
        } else if (name == "getsuccess") {
            // The third argument is a modifier held between 0 and 500, with 100 when it is not a
            // number: "250" stays 250, "900" becomes 500, "abc" becomes 100. This branch stands
            // before the NPC test, so "getsuccess" also works on mobiles.
            const std::string& given = args[2].text;
            const int modifier = is_number(given) ? std::clamp(atoi_sat(given), 0, 500) : 100;
            out = get_success(ch, sn, modifier);
        } else if (ch.is_npc() || !ch.pcdata) {
            prog_bug(mob, format("%s: target character '%s' NPC.", name, ch.name));
            out = -99;
        } else {
            // Learned skills are kept in pcdata, which is why a target without it was turned away
            // above.
            out = ch.pcdata->skill[static_cast<std::size_t>(sn)];
        }
    } else if (name == "isfight" || name == "cansee" || name == "isfollow") {
        // Stays null when no second character was given, which the answers below read as
        // "anybody". A name that finds nobody is a different case and ends with -99.
        Char* other = nullptr;
        if (!args[1].text.empty()) {
            other = get_char_world(mob, args[1].text);
            if (!other) {
                out = -99;
                // True although the answer is -99: the name was recognised, and false would send
                // numfunc on to the other function groups.
                return true;
            }
        }
        // With no second character, "isfight" asks whether ch fights at all, while "cansee" turns
        // round and asks whether the running mobile sees ch. "isfollow" needs the master in the
        // same room as ch, whoever was named.
        if (name == "isfight")
            out = other ? ch.fighting.get() == other : ch.fighting.get() != nullptr;
        else if (name == "cansee")
            out = other ? can_see(ch, *other) : can_see(mob, ch);
        else
            out = ch.master && ch.master->in_room == ch.in_room && (!other || ch.master.get() == other);
    } else if (name == "isaffected" || name == "bodypart") {
        std::uint64_t bits = 0;
        const bool affect = name == "isaffected";
        const int v = named_flag_value(affect ? "affect" : "limbs", args[1].text, bits);
        if (v == NO_FLAG || args[1].text.empty()) {
            out = -99;
        } else {
            const std::uint64_t have = affect ? ch.affected_by.bits() : ch.parts.bits();
            // One shared bit is enough, so when several flags are named the answer is 1 as soon as
            // ch has one of them.
            out = (have & bits) != 0;
        }
    } else if (name == "variable") {
        out = atoi_sat(get_mob_mpvar(ch, string_arg(args[1], ctx)));
    } else if (name == "sub") {
        // Arguments 1 to 3 are joined by blanks into one call text, so args must hold at least
        // four entries. The sub-program runs with ch as its mobile and keeps the actor of the
        // calling run.
        std::string text = args[1].text + " " + args[2].text + " " + args[3].text;
        out = run_sub_prog(ch, ctx.actor, text);
    } else {
        return false;
    }
    return true;
}

// Tried after character_function declined or there was no character, so where both know a name, as
// with "uid", the character's answer wins.
bool object_function(const std::string& name, Obj& obj, const std::vector<MarkedText>& args,
                     MprogContext& ctx, int& out) {
    if (name == "uid")
        out = obj.unique_key;
    else if (name == "objtype")
        out = obj.item_type;
    else if (name == "objval") {
        const std::string& a = args[1].text;
        // The first character alone decides: "2" and "2x" both read value 2, while "4" or an empty
        // text is reported and gives -99.
        if (a.empty() || a[0] < '0' || a[0] > '3') {
            prog_bug(*ctx.mob, format("bad argument to '%s': %s", name, a));
            out = -99;
        } else {
            out = obj.value[static_cast<std::size_t>(a[0] - '0')];
        }
    } else {
        return false;
    }
    return true;
}

// Last group in the chain, called with ch, obj or both null, so each use of them is tested first.
// Returning false here makes numfunc report an unknown function.
bool any_function(const std::string& name, Char* ch, Obj* obj, const std::vector<MarkedText>& args,
                  MprogContext& ctx, int& out) {
    Char& mob = *ctx.mob;
    if (name == "vnum") {
        // A plain name can find both a character and an object; the object's number is then
        // preferred, the reverse of the order that "uid" follows.
        if (obj && obj->obj_index)
            out = obj->obj_index->vnum;
        else if (ch && ch->mob_index)
            out = ch->mob_index->vnum;
        else
            out = -99;
        return true;
    }
    if (name == "isvar") {
        out = has_mob_mpvar(mob, args[0].text);
        return true;
    }
    if (name == "strcmp" || name == "strprefix" || name == "strinfix" || name == "strkey" ||
        name == "strlen") {
        // A nonzero answer means "yes", so "strcmp" gives 1 for equal texts, unlike the C
        // function. The first text is the one sought in the second, and an empty first text gives
        // 0 for "strprefix", "strinfix" and "strkey".
        const std::string a = string_arg(args[0], ctx), b = string_arg(args[1], ctx);
        if (name == "strcmp")
            out = !str_cmp(a, b);
        else if (name == "strprefix")
            out = !a.empty() && !str_prefix(a, b);
        else if (name == "strinfix")
            out = !a.empty() && !str_infix(a, b);
        else if (name == "strlen")
            out = static_cast<int>(a.size());
        else {
            // The words of a may stand in b in another order, but one word that is_name does not
            // accept makes the whole answer 0.
            Args words(a);
            bool all = !a.empty();
            while (!words.empty()) {
                const std::string w = words.word();
                if (!is_name(w, b)) all = false;
            }
            out = all;
        }
        return true;
    }
    if (name == "slookup") {
        // The index is passed on as skill_lookup gives it; a miss is not turned into -99, and the
        // same goes for the two lookups below.
        out = skill_lookup(string_arg(args[0], ctx));
        return true;
    }
    if (name == "speclookup") {
        out = spec_lookup(string_arg(args[0], ctx));
        return true;
    }
    if (name == "racelookup") {
        out = race_lookup(string_arg(args[0], ctx));
        return true;
    }
    // Three spellings lead here: the table as first argument of "table" or "lookup", the table
    // after "table-", or the table's own name as the function. "table-affect" loses 6 characters
    // and leaves "affect", and its flag words move up to argument 0. Since the test comes last, a
    // table cannot hide a function handled earlier.
    if (name == "table" || name == "lookup" || name.starts_with("table-") || find_flag_table(name)) {
        std::string keyword, words;
        if (name == "table" || name == "lookup") {
            keyword = string_arg(args[0], ctx);
            words = string_arg(args[1], ctx);
        } else {
            keyword = name.starts_with("table-") ? name.substr(6) : name;
            words = string_arg(args[0], ctx);
        }
        const FlagTableInfo* info = find_flag_table(keyword);
        if (!info) return false;
        out = flag_value(info->table, words);
        if (out == NO_FLAG) out = -99;
        return true;
    }
    return false;
}

}  // namespace

int numfunc(const MarkedText& call, MprogContext& ctx) {
    Char& mob = *ctx.mob;
    if (call.text.empty()) {
        prog_bug(mob, "null number function");
        return -99;
    }
    if (call_open(call) == std::string::npos) {
        prog_bug(mob, "number function syntax error");
        return -99;
    }
    FunctionCall fc;
    if (!split_call(call, fc)) {
        prog_bug(mob, "number func syntax error");
        return -99;
    }
    // Must live until the return: expanding the arguments can evaluate further calls or run
    // sub-programs, and all of them count towards the same depth limit. When the run is already
    // stopped, the call gives -99 without another report.
    NestedCall nested;
    if (!nested.ok()) return -99;
    const std::string name = lower_case(fc.name);
    const std::string& first = fc.args[0].text;
    // A role is the builder's code: one that a code inserted names nobody.
    const bool builders_first = !fc.args[0].any_marked(0, first.size());
    // Answered from the unexpanded text and before any lookup, so a program can ask about an
    // absent role: a known role held by nobody gives 0, an unknown letter gives -99 and a report.
    if (name == "exist") {
        const Role role = role_of(first.size() >= 2 && builders_first ? first[1] : 0, mob, ctx);
        if (!role.known) {
            prog_bug(mob, format("bad argument to '%s'", fc.name));
            return -99;
        }
        return role.ch || role.obj;
    }
    Char* ch = nullptr;
    Obj* obj = nullptr;
    bool chosen = false;
    if (first.empty()) {
        ch = &mob;
        chosen = true;
    } else if (first.size() == 2 && first[0] == '$' && builders_first) {
        const Role role = role_of(first[1], mob, ctx);
        if (!role.known) {
            prog_bug(mob, format("bad argument to '%s'", fc.name));
            return -99;
        }
        // Set even when the role holds nobody, which keeps the name lookup below from finding
        // somebody else in its place.
        chosen = true;
        ch = role.ch;
        obj = role.obj;
    }
    // Done after the role test, because "$n" must be seen as a code here; once expanded it would
    // be plain text, and the target would be searched for by name.
    const std::vector<MarkedText> args = expand_call_args(fc, ctx);
    // Only a name is looked up, and only by the functions that can use a target.
    const bool data_first = name == "rand" || name == "dice" || name == "time" || name.starts_with("str") ||
                            name == "isexit" || name == "isclear" || name == "islocked" || name == "isvar" ||
                            name.starts_with("table") || name == "lookup" || name == "slookup" ||
                            name == "speclookup" || name == "racelookup";
    if (!chosen && !data_first && !args[0].text.empty()) {
        ch = get_char_world(mob, args[0].text);
        obj = get_obj_here(mob, args[0].text);
    }
    const std::string& a0 = args[0].text;
    const std::string& a1 = args[1].text;
    if (name == "rand") {
        // No argument rolls 1 to 100, one number n rolls 1 to n, and n below 1 counts as 1. Two
        // numbers roll from the first to the second; with 5 and 3 the range is empty and the
        // answer is 5.
        if (a1.empty()) {
            const std::int64_t n = a0.empty() ? 100 : (is_number(a0) ? atoi_sat(a0) : 100);
            return static_cast<int>(number_range_wide(1, std::max<std::int64_t>(n, 1)));
        }
        if (is_number(a1)) {
            const std::int64_t a = is_number(a0) ? atoi_sat(a0) : 0, b = atoi_sat(a1);
            return b < a ? static_cast<int>(a) : static_cast<int>(number_range_wide(a, b));
        }
        return static_cast<int>(number_range_wide(1, 100));
    }
    if (name == "dice") {
        if (!is_number(a0) || !is_number(a1)) return -99;
        const int n = atoi_sat(a0);
        if (n > 10000) return -99;
        return dice(n, atoi_sat(a1));
    }
    const Area* area = mob.in_room ? mob.in_room->area : nullptr;
    if (name == "time") {
        if (!area || !area->plane) return -99;
        const Plane& plane = *area->plane;
        if (!str_cmp(a0, "day")) return plane.day;
        if (!str_cmp(a0, "month")) return plane.month;
        if (!str_cmp(a0, "year")) return plane.year;
        return plane.hour;
    }
    if (name == "economy") return area ? area->economy : -99;
    if (name == "mobinarea") return area ? area->mobiles : -99;
    if (name == "playerinarea") return area ? area->players : -99;
    if (name == "timeskilled") return mob.mob_index ? mob.mob_index->killed : 0;
    if (name == "people" || name == "mobs" || name == "players") {
        const int which = name == "people" ? 0 : name == "mobs" ? 1 : 2;
        // A character's room comes first, then an object's; the argument is read as a place when
        // it found neither. If all this yields no room, as for an object lying in none, the
        // running mobile's room is counted.
        const Room* room = ch ? ch->in_room : obj ? obj->in_room : nullptr;
        if (!room && !ch && !obj && !a0.empty()) room = prog_location(mob, a0);
        return people_in(room ? room : mob.in_room, which);
    }
    if (name == "isexit" || name == "isclear" || name == "islocked") {
        if (!mob.in_room) return -99;
        const Exit* exit = door_named(mob, a0);
        if (name == "isexit") return exit != nullptr;
        // A missing exit gives 0 for "isclear" and "islocked" alike, so 0 from "isclear" does not
        // prove that there is a closed door; "isexit" tells the two apart.
        if (!exit) return 0;
        return name == "isclear" ? !exit->exit_info.has(EX_CLOSED) : exit->exit_info.has(EX_LOCKED);
    }
    if (name == "findchar") return ch != nullptr;
    if (name == "findobj") {
        if (a1.empty()) return obj != nullptr;
        return ch && get_obj_list(mob, a1, ch->carrying) != nullptr;
    }
    int out = 0;
    if (ch && character_function(name, *ch, args, ctx, out)) return out;
    if (obj && object_function(name, *obj, args, ctx, out)) return out;
    if (any_function(name, ch, obj, args, ctx, out)) return out;
    prog_bug(mob, format("unknown function '%s'", fc.name));
    return -99;
}
