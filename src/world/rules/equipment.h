// Wearing and taking off objects: the wear slots, the armour and affects an
// object gives its wearer, and the light it gives the room.
#pragma once

#include "world/tables/flags.h"

struct Char;
struct Obj;

void equip_char(Char& ch, Obj& obj, int location);
void unequip_char(Char& ch, Obj& obj);
// Wears an object read from a player file at its stored location: armour,
// slot and affects, without the checks and messages of putting it on.
void restore_equipment(Char& ch, Obj& obj);
// After a player's objects were read straight into `carrying`: the carried
// count and weight, and every stored wear location worn again as above.
void settle_possessions(Char& ch);

[[nodiscard]] Obj* get_eq_char(const Char& ch, int location);
// The object held in the left hand, else (with also_right) in the right,
// when it is of the item type.
[[nodiscard]] Obj* get_eq_by_type(const Char& ch, ItemType type, bool also_right);
[[nodiscard]] int apply_ac(const Char& ch, const Obj& obj, int location);

// After a worn armour's value changed (acid pitted it): the wearer's armour
// follows, so that taking it off still gives back what it gives.
void update_worn_armour(Char& ch, Obj& obj);

// After a worn object's light changed (a light burnt out): the room gets
// the difference, so that leaving still takes back what is given.
void update_worn_light(Char& ch, Obj& obj);

// The light an object gives its room, worn and on the floor.
[[nodiscard]] int worn_light(const Obj& obj);
[[nodiscard]] int floor_light(const Obj& obj);
