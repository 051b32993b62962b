// Affects on characters: applying and taking back their modifiers and bits,
// adding them with the rules for stacking and magic lore, stripping them by
// skill and spell group, and describing them.
//
// What an affect does to the world around its holder (darkening the room,
// dropping weapons grown too heavy, falling, struggling in a web) happens only
// while the holder stands in a room; a character being loaded has none.
#pragma once

#include <string>

#include "world/records/object.h"

struct Char;

// An affect of skill `type` that no list holds yet, ready to be added.
[[nodiscard]] inline Affect make_affect(int type, int level, int duration, int location = APPLY_NONE,
                                        int modifier = 0, Flags<AffectFlag> bits = {}) {
    Affect af;
    af.type = type;
    af.level = level;
    af.duration = duration;
    af.location = location;
    af.modifier = modifier;
    af.bits = bits;
    return af;
}

// Puts a pooled copy of the affect at the head of an object's or a
// prototype's list; an object's affects change nothing until it is worn.
inline void affect_to_list(AffectList& list, const Affect& af) {
    Affect& added = *new_affect();
    added = af;
    list.push_front(added);
}

// Applies (add) or takes back one affect's effect; its place in a list is not touched.
void affect_modify(Char& ch, const Affect& af, bool add);
// Adds a copy; false when a like permanent affect already holds.
bool affect_to_char(Char& ch, const Affect& af, Char* caster);
// Takes the affect back and marks it deleted; the purge frees it.
void affect_remove(Char& ch, Affect& af);
// Adds an affect, folding a like one into it.
void affect_join(Char& ch, Affect af);
// Removes every affect of the same type and location.
void affect_strip_match(Char& ch, const Affect& af);
// Removes every affect of a skill (a group spell's members first) and tells
// the holder once that it wore off.
void strip_spell_group(Char& ch, int sn);
[[nodiscard]] bool is_affected(const Char& ch, int sn);

// A player drops the wielded weapons that have grown too heavy to hold.
void check_weapon_weight(Char& ch);

// One line describing an affect, ending in ".&n\n\r".
[[nodiscard]] std::string affect_describe(const Affect& af, bool with_details, bool with_bits);
