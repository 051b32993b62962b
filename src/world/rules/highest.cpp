/*
 * Keeps ranking tables sorted by level and then sublevel, strongest first, with empty places at
 * the end. For each table that concerns the player, place_in compares the place he holds with the
 * one he deserves, and insert_at or remove_place shifts the entries. Entries are found by name and
 * hold their own level and class, so they go stale until he is placed again.
 */
#include "world/rules/highest.h"

#include <string>
#include <string_view>

#include "base/format.h"
#include "base/text.h"
#include "world/output/send.h"
#include "world/records/char.h"
#include "world/records/high.h"
#include "world/records/world.h"
#include "world/rules/trust.h"
#include "world/tables/classes.h"
#include "world/tables/races.h"

namespace {

constexpr std::string_view overall_table = "TopTen";
constexpr int lowest_entered_level = 5;
constexpr int untabled_trust = 500;

bool concerns(const High& high, const Char& ch) {
    // The trust test applies to the overall table only; class and race tables take any player who
    // gets this far.
    if (high.type == overall_table) return get_trust(ch) < immortal_trust;
    return !str_cmp(high.type, class_info(ch.class_index).name) ||
           !str_cmp(high.type, race_info(ch.race).name);
}

// The place the character deserves: before the first entry below him, or
// level with him and no higher in sublevel.
int position_for(const High& high, const Char& ch) {
    int pos = 0;
    for (; pos < high_places; ++pos) {
        const HighEnt* entry = high.highent[pos];
        // A tie goes to the character: at level 50, sublevel 3, he passes 60 and 50/5 and stops at
        // 50/3. With nobody below him the loop ends at high_places, which is no place.
        if (!entry || entry->level < ch.level || (entry->level == ch.level && entry->sublevel <= ch.sublevel))
            break;
    }
    return pos;
}

int own_place(const High& high, const Char& ch) {
    for (int i = 0; i < high_places && high.highent[i]; ++i)
        if (!str_cmp(high.highent[i]->name, ch.name)) return i;
    return -1;
}

void fill_entry(HighEnt& entry, const Char& ch) {
    entry.name = ch.name;
    entry.level = ch.level;
    entry.sublevel = ch.sublevel;
    entry.class_index = ch.class_index;
    entry.race = ch.race;
}

void remove_place(High& high, int place) {
    free_high_entry(high.highent[place]);
    for (int i = place; i + 1 < high_places; ++i) high.highent[i] = high.highent[i + 1];
    // Without this the last two slots would share one entry, and insert_at would free it while it
    // is still in use.
    high.highent[high_places - 1] = nullptr;
}

// Frees the entry at `drop` (the own old one, or the tenth) and puts a new
// one for the character at `pos`, moving those between one place down.
void insert_at(High& high, int pos, int drop, const Char& ch) {
    // Needs pos <= drop. With drop 5 and pos 2, entry 5 is freed, 4, 3 and 2 move down one, and
    // place 2 gets the new one.
    if (high.highent[drop]) free_high_entry(high.highent[drop]);
    for (int i = drop; i > pos; --i) high.highent[i] = high.highent[i - 1];
    high.highent[pos] = new_high_entry();
    fill_entry(*high.highent[pos], ch);
}

std::string rank_line(int pos) {
    if (pos == 0) return "You are now the highest";
    const int rank = pos + 1;
    return format("You are now the %d%s highest", rank, rank == 2 ? "nd" : rank == 3 ? "rd" : "th");
}

void tell_rise(Char& ch, const High& high, int pos, bool& congratulated) {
    if (!congratulated) ch_printf(ch, "Congratulations %s!\n\r", ch.name);
    congratulated = true;
    if (high.type == overall_table)
        send_to_char(rank_line(pos) + " character overall.\n\r", ch);
    else
        ch_printf(ch, "%s %s overall.\n\r", rank_line(pos), high.type);
}

void place_in(High& high, Char& ch, bool& congratulated) {
    int own = own_place(high, ch);
    int pos = position_for(high, ch);
    if (own >= 0 && own < pos) {
        // He stands higher than he now deserves (a lost level): he enters again, quietly.
        remove_place(high, own);
        // The entries below have moved up, so the place is worked out again; the last slot is now
        // null, so one is always found.
        pos = position_for(high, ch);
        insert_at(high, pos, high_places - 1, ch);
        return;
    }
    if (pos >= high_places) return;
    if (own == pos) return fill_entry(*high.highent[pos], ch);

    tell_rise(ch, high, pos, congratulated);
    // Dropping his own old entry keeps him from standing in the table twice.
    insert_at(high, pos, own >= 0 ? own : high_places - 1, ch);
}

bool table_exists(std::string_view type, bool exact) {
    for (const High& high : highest_list)
        if (exact ? high.type == type : !str_cmp(high.type, type)) return true;
    return false;
}

void make_table(std::string_view type, const Char& ch) {
    High& high = *new_high();
    high.type = type;
    high.highent[0] = new_high_entry();
    fill_entry(*high.highent[0], ch);
    highest_list.push_back(high);
}

}  // namespace

void update_top_ten(Char& ch) {
    if (ch.is_npc() || get_trust(ch) >= untabled_trust || ch.level < lowest_entered_level) return;

    bool congratulated = false;
    for (High& high : highest_list)
        if (concerns(high, ch)) place_in(high, ch, congratulated);

    // Missing tables are made after the walk, so a player who starts one gets no message for it.
    if (!table_exists(overall_table, true)) make_table(overall_table, ch);
    const std::string_view class_name = class_info(ch.class_index).name;
    if (!table_exists(class_name, false)) make_table(class_name, ch);
    const std::string_view race_name = race_info(ch.race).name;
    if (!table_exists(race_name, false)) make_table(race_name, ch);
}
