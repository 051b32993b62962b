/*
 * Resolves a typed argument against lists of characters or objects, as far as the searcher can see
 * them. A "#" number is tried first; otherwise the argument splits into a count and a name, and a
 * list is walked until enough visible matches have gone by. The wider finders try near places
 * before the world, where a number goes through an index instead of a walk. The two name tests at
 * the end ignore visibility.
 */
#include "world/rules/finders.h"

#include <optional>

#include "base/text.h"
#include "world/records/room.h"
#include "world/records/world.h"
#include "world/rules/lookups.h"
#include "world/rules/visibility.h"

namespace {

// "#12", or "#c12" with the kind's letter in either case: the number, or
// nothing when the argument has no number sign. Anything that is not a
// positive number names nobody and gives 0.
std::optional<int> unique_number(std::string_view argument, char letter) {
    if (argument.empty() || argument.front() != '#') return std::nullopt;
    argument.remove_prefix(1);
    // Setting bit 0x20 makes an upper-case ASCII letter lower-case, so "#C12" passes for 'c'; a
    // letter of the other kind stays and fails the number test below.
    if (!argument.empty() && (argument.front() | 0x20) == letter) argument.remove_prefix(1);
    if (argument.empty() || !is_number(argument) || argument.front() == '-' || argument.front() == '+')
        return 0;
    return std::max(atoi_sat(argument), 0);
}

// Any count goes with "self": "2.self" is still the searcher.
bool is_self(int count, std::string_view name) { return count == 0 || !str_cmp(name, "self"); }

template <typename People>
Char* find_char(Char& ch, std::string_view argument, const People& people, bool only_in_rooms) {
    if (auto id = unique_number(argument, 'c')) {
        if (*id <= 0) return nullptr;
        for (Char& rch : people)
            if (rch.id == *id && (!only_in_rooms || rch.in_room)) return can_see(ch, rch) ? &rch : nullptr;
        return nullptr;
    }
    auto [count, name] = number_argument(argument);
    int seen = 0;
    for (Char& rch : people) {
        if (only_in_rooms && !rch.in_room) continue;
        if (!can_see(ch, rch) || !is_name(name, rch.name)) continue;
        // Only visible matches count, so "2.guard" passes over a hidden guard; a count of zero or
        // less is never reached and ends in null.
        if (++seen == count) return &rch;
    }
    return nullptr;
}

template <typename Objects, typename Filter>
Obj* find_obj(Char& ch, std::string_view argument, const Objects& objects, Filter wanted) {
    if (auto key = unique_number(argument, 'o')) {
        if (*key <= 0) return nullptr;
        for (Obj& obj : objects)
            if (obj.unique_key == *key && wanted(obj) && can_see_obj(ch, obj)) return &obj;
        return nullptr;
    }
    auto [count, name] = number_argument(argument);
    if (count <= 0) return nullptr;
    int seen = 0;
    for (Obj& obj : objects) {
        if (!wanted(obj) || !can_see_obj(ch, obj) || !is_name(name, obj.name)) continue;
        if (++seen == count) return &obj;
    }
    return nullptr;
}

constexpr auto any_obj = [](const Obj&) { return true; };

}  // namespace

Char* get_char_room(Char& ch, std::string_view argument) {
    if (!unique_number(argument, 'c')) {
        auto [count, name] = number_argument(argument);
        // Comes before the room test, so a searcher who is in no room can still name himself.
        if (is_self(count, name)) return &ch;
    }
    if (!ch.in_room) return nullptr;
    return find_char(ch, argument, ch.in_room->people, false);
}

Char* get_char_world(Char& ch, std::string_view argument) {
    if (Char* found = get_char_room(ch, argument)) return found;
    // Ids are unique: the index finds the one character a walk would.
    if (auto id = unique_number(argument, 'c')) {
        Char* found = *id > 0 ? char_by_id(*id) : nullptr;
        return found && found->in_room && can_see(ch, *found) ? found : nullptr;
    }
    // With one guard in the room, "2.guard" fails there and then gives the second visible one in
    // char_list, the room's guard included.
    return find_char(ch, argument, char_list, true);
}

Obj* get_obj_list(Char& ch, std::string_view argument, const ObjContents& list) {
    return find_obj(ch, argument, list, any_obj);
}

Obj* get_obj_carry(Char& ch, std::string_view argument) {
    return find_obj(ch, argument, ch.carrying, [](const Obj& obj) { return !obj.worn(); });
}

Obj* get_obj_wear(Char& ch, std::string_view argument) {
    return find_obj(ch, argument, ch.carrying, [](const Obj& obj) { return obj.worn(); });
}

// Each place counts on its own: with one sword on the floor and one carried, "2.sword" finds
// neither.
Obj* get_obj_here(Char& ch, std::string_view argument) {
    if (ch.in_room)
        if (Obj* obj = get_obj_list(ch, argument, ch.in_room->contents)) return obj;
    if (Obj* obj = get_obj_carry(ch, argument)) return obj;
    return get_obj_wear(ch, argument);
}

Obj* get_obj_world(Char& ch, std::string_view argument) {
    if (Obj* obj = get_obj_here(ch, argument)) return obj;
    if (auto key = unique_number(argument, 'o')) {
        Obj* found = *key > 0 ? obj_by_key(*key) : nullptr;
        return found && can_see_obj(ch, *found) ? found : nullptr;
    }
    return find_obj(ch, argument, obj_list, any_obj);
}

bool char_match_name(const Char& ch, std::string_view argument) {
    // A malformed number arrives as 0, and the test for a positive id keeps it from matching an id
    // of 0.
    if (auto id = unique_number(argument, 'c')) return *id > 0 && *id == ch.id;
    return is_name(argument, ch.name);
}

bool obj_match_name(const Obj& obj, std::string_view argument) {
    if (auto key = unique_number(argument, 'o')) return *key > 0 && *key == obj.unique_key;
    return is_name(argument, obj.name);
}
