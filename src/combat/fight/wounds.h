// What a blow looks like and leaves behind: damage lines with their
// experience, the opponent's condition, wounds, severed parts and worn armour.
#pragma once

#include <string>
#include <string_view>

struct Char;
struct Obj;

// One row of the body-part table: the parts it takes and what is left of them.
struct BodyPart {
    int percent;  // cumulative; 0 ends the table
    int parts;    // bits of the limbs flags
    int vnum;     // the severed piece
    const char* to_victim;
    const char* to_room;
};
inline constexpr int body_part_count = 20;
extern const BodyPart body_part_table[body_part_count];

void dam_message(Char& ch, Char& victim, int dam, int dt, int location);
// Empty for a negative amount, else the experience of a blow in points.
[[nodiscard]] std::string format_xp_gain(int hundredths);
void wound_check(Char& ch, Char& victim, int dam, int location, int dt);
void sever_part(Char& ch, Char& victim, const BodyPart& row);
void damage_armor(Char& ch, Char& victim);

// A corpse or body piece of that prototype at the level, or none (logged)
// when the world lacks the prototype.
[[nodiscard]] Obj* create_piece(int vnum, int level);
// A builder's text with the name in place of its first "%s"; the rest stays.
[[nodiscard]] std::string fill_name(std::string_view text, std::string_view name);
// What a body is called: a player's name, a mobile's short description.
[[nodiscard]] std::string_view body_name(const Char& ch);
