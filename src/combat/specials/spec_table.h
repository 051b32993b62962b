// The rows of the special functions and the helpers their handlers share.
#pragma once

#include <string_view>

#include "base/random.h"

struct Char;
struct Room;

// A handler: the mobile, who set it off (if anybody), the occasion and its text.
using SpecFunction = bool (*)(Char& mob, Char* actor, int trigger, std::string_view argument);

struct SpecEntry {
    SpecFunction function = nullptr;
    const char* name = "";
    int trigger_flags = 0;
    const char* look_line = nullptr;
    int xp_percent = 0;
};

// A chance of one in 2, 4 or 8: one, two or three random bits all zero.
[[nodiscard]] inline bool one_in(int bits) { return number_bits(bits) == 0; }

// Casts the named spell at the mobile's level; false when no skill has that name.
bool spec_cast(Char& mob, std::string_view spell, Char* victim);
// Says, shouts or yells as the mobile.
void spec_say(Char& mob, std::string_view text);
// Mobiles with speech on their tongue: not muted, not mind-misted, no mute
// race and no cone of silence.
[[nodiscard]] bool spec_can_speak(const Char& mob);
// A room picked evenly among those a wandering mobile may enter, or none.
[[nodiscard]] Room* spec_random_room();

// The handlers of the autonomous and speech rows.
bool spec_cast_adept(Char& mob, Char* actor, int trigger, std::string_view argument);
bool spec_executioner(Char& mob, Char* actor, int trigger, std::string_view argument);
bool spec_guard(Char& mob, Char* actor, int trigger, std::string_view argument);
bool spec_thief(Char& mob, Char* actor, int trigger, std::string_view argument);
bool spec_weevil(Char& mob, Char* actor, int trigger, std::string_view argument);
bool spec_fido(Char& mob, Char* actor, int trigger, std::string_view argument);
bool spec_janitor(Char& mob, Char* actor, int trigger, std::string_view argument);
bool spec_necro(Char& mob, Char* actor, int trigger, std::string_view argument);
bool spec_repairman(Char& mob, Char* actor, int trigger, std::string_view argument);
bool spec_peacemaker(Char& mob, Char* actor, int trigger, std::string_view argument);
bool spec_class_hunter(Char& mob, Char* actor, int trigger, std::string_view argument);
bool spec_deaf(Char& mob, Char* actor, int trigger, std::string_view argument);
bool spec_religion_recruit(Char& mob, Char* actor, int trigger, std::string_view argument);
bool spec_changeling(Char& mob, Char* actor, int trigger, std::string_view argument);
bool spec_drunk(Char& mob, Char* actor, int trigger, std::string_view argument);
