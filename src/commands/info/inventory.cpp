/*
 * Shows a character what he carries and wears, compares items, weighs up an opponent, and tells
 * who is near in the area or behind each exit. Lists are filtered through the visibility rules, so
 * the same command can give two characters different answers. The where and scan commands collect
 * their text first and send it once, while the equipment list goes out piece by piece. do_consider
 * turns four differences into numbers and looks up a sentence for each in the band tables. Apart
 * from the delay that do_scan sets, the commands here only read the game state.
 */
#include "commands/info/inventory.h"

#include <algorithm>
#include <climits>
#include <string>

#include "base/bands.h"
#include "base/colour.h"
#include "base/text.h"
#include "base/text_buffer.h"
#include "commands/info/look.h"
#include "world/output/act.h"
#include "world/output/send.h"
#include "world/records/area.h"
#include "world/records/char.h"
#include "world/records/descriptor.h"
#include "world/records/object.h"
#include "world/records/plane.h"
#include "world/records/room.h"
#include "world/records/world.h"
#include "world/rules/equipment.h"
#include "world/rules/finders.h"
#include "world/rules/stats.h"
#include "world/rules/trust.h"
#include "world/rules/visibility.h"
#include "world/tables/directions.h"
#include "world/tables/flag_lookup.h"
#include "world/tables/races.h"
#include "world/tables/wear_info.h"

namespace {

// The player behind the connection has asked to see numbers and flags.
bool detail_mode(Char& viewer) {
    if (!viewer.desc) return false;
    // The flag is read from the character get_original_char gives, which need not be the viewer; a
    // null there counts as no detail.
    const Char* original = get_original_char(viewer);
    return original && original->act.has(PLR_INFO);
}

// Falls back on the name when there is no short description. Both sides are made views so that the
// two branches have one type.
std::string shown_name(const Char& ch) {
    return capitalize(ch.short_descr.empty() ? std::string_view(ch.name) : std::string_view(ch.short_descr));
}

// Two objects fit the same place on a body when they share a wear flag beyond taking.
bool same_wear(const Obj& a, const Obj& b) {
    // Works on a copy, so the object keeps its own flags. Clearing the take flag on one side is
    // enough, as a shared flag must be set on both.
    Flags<WearFlag> places = a.wear_flags;
    places.clear(WEAR_TAKE);
    return places.any(b.wear_flags);
}

// Rows run from high to low, and the number is the lower bound of its sentence; the INT_MIN row
// takes whatever is left. The value is the victim's level less one's own: 3 lies between 2 and 5
// and gives "older and most probably, tougher".
constexpr Band level_bands[] = {
    {20, "The look in $N's eyes translates to instant death."},
    {10, "$N was beating up adventurers well before you were born."},
    {5, "$N has been around a lot longer than yourself."},
    {2, "$N is older and most probably, tougher."},
    {-1, "$N is vaguely of the same caliber as yourself."},
    {-4, "$N is less experienced but may still be a problem."},
    {-9, "$N is a little less experienced than yourself."},
    {INT_MIN, "$N is young and green when compared to you."},
};

// The value is the victim's hit points as a percentage of one's own: 450 against 300 is 150, which
// falls in the row of 126.
constexpr Band hit_bands[] = {
    {301, "$N could die and have more hit points than you!"},
    {201, "$N has way more hit points than you!"},
    {151, "$N has heaps more hit points than you."},
    {126, "$N has a fair bit more hit points than you."},
    {111, "$N has a little more hit points than you."},
    {91, "$N has about the same hit points as you."},
    {76, "$N has a little less hit points than you."},
    {61, "$N has a fair bit less hit points than you."},
    {41, "$N has a lot less hit points than you."},
    {21, "$N has very little hit points compared to you."},
    {INT_MIN, "$N doesn't really have any hit points to mention."},
};

// The value is one's own armour class less the victim's, times ten, divided by one's own level.
// Lower armour class is better, so a positive value speaks for the victim: 0 against -100 at level
// 50 gives 20, the row of 16.
constexpr Band armour_bands[] = {
    {101, "You are a walking magnet for weaponry."},
    {51, "You are walking around naked in comparison."},
    {31, "You are not very well armoured next to $N."},
    {16, "You are less armoured than $N."},
    {6, "You are slightly less armoured than $N."},
    {-4, "You are armoured to about the same degree as $N."},
    {-14, "You are a little better armoured than $N."},
    {-29, "You are well armoured compared to $N."},
    {-49, "You are strongly armoured in comparison to $N."},
    {-99, "You are plated in steel when compared to $N."},
    {INT_MIN, "You could stand motionless before $N would have a chance."},
};

// The sign is turned round from the tables above: a positive value favours the one who asks. A
// lead of 12 at level 40 gives 30, the row of 16.
constexpr Band strike_bands[] = {
    {101, "You can hit HEAPS harder than $N."},
    {51, "You can hit a good bit harder than $N."},
    {31, "You can hit harder than $N."},
    {16, "You can hit a little harder than $N."},
    {6, "You can hit a tiny bit harder than $N."},
    {-4, "You and $N hit with the same strength."},
    {-14, "$N hits a little harder than you."},
    {-29, "$N hits harder than you."},
    {-49, "$N hits a good bit harder than you."},
    {-99, "$N hits a lot harder than you."},
    {INT_MIN, "$N hits extremely hard when compared to you."},
};

bool sees_hidden_exits(const Char& ch) {
    // Either the affect or the race's own flag is enough.
    return ch.affected_by.has(AFF_DETECT_HIDDEN) || race_info(ch.race).race_flags.has(RACE_DETECT_HIDDEN);
}

// The character must be in a room, which do_where checks beforehand.
void where_is(Char& ch, int count, std::string_view name, TextBuffer& out) {
    Area* area = ch.in_room->area;
    for (Char& v : char_list) {
        if (v.deleted || !v.in_room || v.in_room->area != area) continue;
        // Hiding and sneaking characters are left out even when can_see would let them through.
        if (v.affected_by.has(AFF_HIDE) || v.affected_by.has(AFF_SNEAK)) continue;
        if (!can_see(ch, v) || !char_match_name(v, name)) continue;
        // Only characters that passed the tests above are counted. With a count of 2 the first
        // match lowers it to 1 and is passed over, and the second brings it to 0 and is printed; a
        // count of 1 or less takes the first.
        if (--count > 0) continue;
        out.printf("&g%-28s &y%s&n\n\r", shown_name(v), v.in_room->name);
        return;
    }
    out.printf("&gYou didn't find any %s.&n\n\r", name);
}

void where_players(Char& ch, TextBuffer& out) {
    Area* area = ch.in_room->area;
    // A room may have no area. The heading is then dropped, and the list below holds players whose
    // rooms have none either.
    if (area) {
        out.printf("&b{&c%4d&b-&c%4d &r[&y%4d&r]&b} &m%s &r[&y%-10s&r]&n\n\r&mPlayers near you:\n\r",
                   area->low_level, area->high_level, area->ave_level, colour_pad(area->name, 30),
                   area->plane ? std::string_view(area->plane->name) : std::string_view());
        if (!area->description.empty()) {
            std::string_view story = area->description;
            // A leading dot in the description is not shown to the player.
            if (story.starts_with('.')) story.remove_prefix(1);
            out.add("&w");
            out.add(story);
            out.add("&n");
        }
    }
    bool any = false;
    // Going through the connections rather than all characters leaves out players whose connection
    // is gone. Connections still at a login step are passed over too.
    for (Descriptor& d : descriptor_list) {
        if (d.in_state(CON_LOGIN_STEP) || !d.character) continue;
        Char& v = *d.character;
        if (v.is_npc() || !v.in_room || v.in_room->area != area || !can_see(ch, v)) continue;
        out.printf("&g%-28s &y%s&n\n\r", capitalize(v.name), v.in_room->name);
        any = true;
    }
    if (!any) out.add("&gNone&n\n\r");
}

}  // namespace

void do_inventory(Char& ch, std::string_view) {
    send_to_char("&mYou are carrying:&n\n\r", ch);
    show_obj_list(ch.carrying, ch, true, true);
}

void do_equipment(Char& ch, std::string_view) {
    send_to_char("&mYou are using:&n\n\r", ch);
    bool any = false;
    // Location 0 is left out and the rest are shown in numerical order.
    for (int location = 1; location < wear_location_count; ++location) {
        auto show = [&](Obj& obj) {
            send_to_char(wear_info(location).eq_label, ch);
            if (can_see_obj(ch, obj)) {
                std::string line;
                format_obj_line(line, obj, ch, true);
                line += "\n\r";
                send_to_char(line, ch);
            } else {
                send_to_char("something.\n\r", ch);
            }
            // Set for unseen items as well: they appear as "something.", so the closing "Nothing."
            // would be false.
            any = true;
        };
        Obj* first = get_eq_char(ch, location);
        if (!first) continue;
        show(*first);
        // Several objects can share one location, but get_eq_char gives only one. The walk waits
        // until it has passed that object and then shows the later ones, each with the same label.
        bool after = false;
        for (Obj& obj : ch.carrying) {
            if (&obj == first) {
                after = true;
                continue;
            }
            if (after && !obj.deleted && obj.wear_loc == location) show(obj);
        }
    }
    if (!any) send_to_char("Nothing.\n\r", ch);
}

void do_compare(Char& ch, std::string_view argument) {
    auto [first_word, rest] = one_argument(argument);
    const std::string second_word = one_argument(rest).first;
    if (first_word.empty()) return send_to_char("Compare what to what?\n\r", ch);
    Obj* first = get_obj_carry(ch, first_word);
    if (!first) return send_to_char("You do not have that item.\n\r", ch);

    Obj* second = nullptr;
    if (!second_word.empty()) {
        second = get_obj_carry(ch, second_word);
        if (!second) {
            // When nothing carried fits, the worn items are searched with the number lowered by
            // one: "3.ring" is looked up as "2.ring", while "1.ring" or a plain "ring" keeps its
            // 1.
            auto [count, name] = number_argument(second_word);
            if (count > 1) --count;
            second = get_obj_wear(ch, format("%d.%s", count, name));
            if (!second) return send_to_char("You do not have that item.\n\r", ch);
            if (!same_wear(*first, *second)) return send_to_char("They are not comparable items.\n\r", ch);
        }
    } else {
        // Without a second word the first visible worn item of the same type that shares a wear
        // place is taken.
        for (Obj& obj : ch.carrying) {
            if (obj.deleted || !obj.worn() || !can_see_obj(ch, obj)) continue;
            if (obj.item_type == first->item_type && same_wear(*first, obj)) {
                second = &obj;
                break;
            }
        }
        if (!second) return send_to_char("You aren't wearing anything comparable.\n\r", ch);
    }

    // Both words can lead to the same object, which would otherwise be reported as equal to
    // another one.
    if (first == second)
        return act("You compare $p to itself.  It looks about the same.", ch, first, second, TO_CHAR);
    // Only two weapons or two pieces of armour have figures that can be set against each other.
    if (first->item_type != second->item_type ||
        (first->item_type != ITEM_WEAPON && first->item_type != ITEM_ARMOUR))
        return act("You can't compare $p and $P.", ch, first, second, TO_CHAR);
    // A weapon counts as value[1] plus value[2], added in 64 bits so that large values cannot
    // overflow: 2 and 8 make 10. Armour counts as value[0] alone.
    auto worth = [](const Obj& obj) {
        return obj.item_type == ITEM_WEAPON ? static_cast<long long>(obj.value[1]) + obj.value[2]
                                            : obj.value[0];
    };
    const long long a = worth(*first);
    const long long b = worth(*second);
    const bool equipped = second->worn();
    const char* text =
        a == b  ? (equipped ? "$p and $P (equipped) look about the same." : "$p and $P look about the same.")
        : a > b ? (equipped ? "$p looks better than $P (equipped)." : "$p looks better than $P.")
                : (equipped ? "$p looks worse than $P (equipped)." : "$p looks worse than $P.");
    act(text, ch, first, second, TO_CHAR);
}

void do_where(Char& ch, std::string_view argument) {
    if (!check_blind(ch) || !ch.in_room) return;
    const std::string wanted = trim_blanks(argument);
    // A leading number picks one of several matches, as in "2.guard"; with no name left the nearby
    // players are listed instead.
    auto [count, name] = number_argument(wanted);
    TextBuffer out;
    const std::string word(name);
    if (!word.empty())
        where_is(ch, count, word, out);
    else
        where_players(ch, out);
    send_to_char(out.text(), ch);
}

void do_consider(Char& ch, std::string_view argument) {
    const std::string name = one_argument(argument).first;
    if (name.empty()) return send_to_char("Consider killing whom?\n\r", ch);
    Char* victim = get_char_room(ch, name);
    if (!victim) return send_to_char("They're not here.\n\r", ch);
    // Other players can be weighed up only when they carry the outlaw flag.
    if (!victim->is_npc() && !victim->act.has(PLR_OUTLAW))
        return send_to_char("The gods do not accept this type of sacrifice.\n\r", ch);

    // A considerer without hit points or level still gets an answer.
    const long long own_hp = std::max(ch.hp, 1);
    const long long own_level = std::max(ch.level, 1);
    // Keeps the results within int for the band lookup. The lower limit stays one above INT_MIN,
    // the bound of the last row.
    auto clamp = [](long long n) {
        return static_cast<int>(std::clamp<long long>(n, INT_MIN + 1LL, INT_MAX));
    };
    const int d = victim->level - ch.level;
    // Multiplying by 100LL widens the product before the division, so many hit points do not
    // overflow.
    const int h = clamp(victim->hp * 100LL / own_hp);
    const int a = clamp((static_cast<long long>(get_ac(ch)) - get_ac(*victim)) * 10 / own_level);
    // A point of speed weighs twice as much as a point of hitroll or damroll. Two points more
    // speed and three less damroll leave a lead of 1.
    const long long strike = 2LL * (get_speed(ch) - get_speed(*victim)) + get_hitroll(ch) -
                             get_hitroll(*victim) + get_damroll(ch) - get_damroll(*victim);
    const int s = clamp(strike * 100 / own_level);
    for (const char* line :
         {band_of(level_bands, d), band_of(hit_bands, h), band_of(armour_bands, a), band_of(strike_bands, s)})
        act(line, ch, nullptr, victim, TO_CHAR);
}

void do_scan(Char& ch, std::string_view) {
    if (!check_blind(ch) || !ch.in_room) return;
    const bool detail = detail_mode(ch);
    std::string out;
    bool any = false;
    for (int door = 0; door < direction_count; ++door) {
        const Exit* exit = ch.in_room->exits[door];
        if (!exit || !exit->to_room) continue;
        // A hidden exit is left out without a hint; if no other exit is shown, the room is
        // reported as having none.
        if (exit->exit_info.has(EX_HIDDEN) && !sees_hidden_exits(ch)) continue;
        any = true;
        // A closed door keeps back both the darkness note and the people beyond, and shows its
        // keyword instead.
        const bool closed = exit->exit_info.has(EX_CLOSED);
        std::string part =
            format("&g%s you see:&n%s%s%s%s\n\r", capitalize(dir_name[door]),
                   !closed && room_is_dark(*exit->to_room) ? " (Room is dark)" : "", detail ? " &y[" : "",
                   detail ? flag_string(exit_flags, exit->exit_info) : "", detail ? "]&n" : "");
        if (!ch.is_npc() && !ch.act.has(PLR_BRIEF)) part += exit->description;
        if (closed) {
            part += format("    &g-%s &m[closed]&g\n\r", exit->keyword);
            if (detail && exit->key > 0) part += format("    &g-door key &m[%d]&g\n\r", exit->key);
        } else {
            bool someone = false;
            for (Char& v : exit->to_room->people) {
                // People who cannot be seen do not count, so a room holding only them is reported
                // as empty.
                if (v.deleted || !can_see(ch, v)) continue;
                part += format("    &g-%s&n&g.\n\r", v.short_descr.empty() ? std::string_view(v.name)
                                                                           : std::string_view(v.short_descr));
                someone = true;
            }
            if (!someone) part += "    &g-&y[empty]&g.\n\r";
        }
        // Descriptions and names may bring in &x codes; turning them into &g lets the text after
        // them go on in the colour of the scan.
        replace_all(part, "&x", "&g");
        out += part;
    }
    out += "&n";
    if (!any) out = "&gThis room has no exits!&n\n\r";
    send_to_char(out, ch);
    // Raises the delay to at least 4 but never shortens a longer one: 0 becomes 4, and 10 stays
    // 10.
    ch.wait = std::max(ch.wait, 4);
}
