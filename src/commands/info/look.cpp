/*
 * Draws what a character sees: a room with its exits, objects and people, one person or thing, or
 * the inside of a container or portal. do_look picks the subject from the typed words, look_room
 * draws a whole room and look_at searches for a named thing. Room text gathers in a ViewText,
 * which sends it in batches, so code that sends directly while one holds text must flush it first
 * or its output comes out ahead. Tags before a line come from tables that pair a text with a test.
 * Look and examine programs run after their subject is shown, and the deleted mark is tested
 * before an object is used further.
 */
#include "commands/info/look.h"

#include <algorithm>
#include <array>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/arith.h"
#include "base/random.h"
#include "base/text.h"
#include "combat/specials/specials.h"
#include "commands/movement/tracking.h"
#include "commands/society/clans.h"
#include "progs/triggers.h"
#include "world/output/act.h"
#include "world/output/send.h"
#include "world/records/area.h"
#include "world/records/mobile.h"
#include "world/records/quest.h"
#include "world/records/room.h"
#include "world/records/world.h"
#include "world/rules/equipment.h"
#include "world/rules/finders.h"
#include "world/rules/instances.h"
#include "world/rules/stats.h"
#include "world/rules/trust.h"
#include "world/rules/visibility.h"
#include "world/tables/classes.h"
#include "world/tables/directions.h"
#include "world/tables/flag_lookup.h"
#include "world/tables/liquids.h"
#include "world/tables/races.h"
#include "world/tables/skills.h"
#include "world/tables/wear_info.h"
#include "world/upcalls.h"
#include "world/vnums.h"

namespace {

// Indexed by the number of the room's sector, so the order here has to follow that enumeration;
// sector_label keeps the index within 0 to 12.
constexpr std::array<std::string_view, 13> sector_labels = {
    "&w[inside]",     "&K[&wcity&K]",  "&y[&gfield&y]", "&g[forest]",     "&K[&ghills&K]",
    "&K[mountain]",   "&b[&cwater&b]", "&b[water]",     "&b[underwater]", "&c[air]",
    "&y[&Ydesert&y]", "&w[&Kspace&w]", "&G[&gswamp&G]",
};

// The player behind the viewer's connection has asked for the numbers.
bool detail_mode(Char& viewer) {
    // A viewer without a connection never gets the numbers. The flag is read from the original
    // character, not from the body being played, and only after ruling out a mobile, whose act
    // bits mean other things.
    if (!viewer.desc) return false;
    const Char* original = get_original_char(viewer);
    return original && !original->is_npc() && original->act.has(PLR_INFO);
}

// A line formatted for a character is cut here; one put together by hand is cut alike.
constexpr std::size_t formatted_line_limit = 4096;

// The head of each line of the full list of exits: the direction as
// "&c%-5s - &g" formats its capitalized name, made once.
const std::array<std::string, direction_count>& exit_heads() {
    // The static is filled on the first call and then reused. Names shorter than five letters are
    // padded, so a four-letter direction gets one extra space and the dashes line up.
    static const std::array<std::string, direction_count> heads = [] {
        std::array<std::string, direction_count> made;
        for (int door = 0; door < direction_count; ++door)
            made[door] = format("&c%-5s - &g", capitalize(dir_name[door]));
        return made;
    }();
    return heads;
}

// The directions' names, measured once.
constexpr std::array<std::string_view, direction_count> exit_words = [] {
    std::array<std::string_view, direction_count> words;
    for (int door = 0; door < direction_count; ++door) words[door] = std::string_view(dir_name[door]);
    return words;
}();
// Known at compile time because add_exit_line uses it to size a fixed array on the stack.
constexpr std::size_t longest_exit_word = [] {
    std::size_t longest = 0;
    for (std::string_view word : exit_words) longest = std::max(longest, word.size());
    return longest;
}();

// Declared ahead because draw_room calls both before their definitions further down.
void add_obj_list(ViewText& view, const ObjContents& list, Char& viewer, bool short_form, bool show_nothing);
void add_room_chars(ViewText& view, const List<Char, &Char::room_link>& people, Char& viewer);

// Holylight sees even without eyes.
bool sighted(const Char& ch) {
    // Holylight is a player's setting, so a mobile always needs working eyes. Without holylight
    // both conditions must hold: not blinded, and eyes among the body parts.
    return (!ch.is_npc() && ch.act.has(PLR_HOLYLIGHT)) ||
           (!ch.affected_by.has(AFF_BLIND) && ch.parts.has(LIMB_EYES));
}

bool has_race_flag(const Char& ch, RacePerm flag) { return race_info(ch.race).race_flags.has(flag); }

bool aura_sight(const Char& viewer) { return viewer.affected_by.has(AFF_AURA_SIGHT); }

bool alignment_sight(const Char& viewer) {
    return viewer.affected_by.has(AFF_DETECT_EVIL) || has_race_flag(viewer, RACE_DETECT_ALIGN) ||
           aura_sight(viewer);
}

// Characters without player data, and skill numbers of zero or less, count as unlearned. Callers
// here halve the result and compare a roll with it, so a value of 80 succeeds on rolls below 40.
int learned(const Char& ch, int sn) { return ch.pcdata && sn > 0 ? ch.pcdata->skill[sn] : 0; }

// Every "&x" that starts at `from` or later becomes "&g". An x is rarer in a
// line than an ampersand, so the x's are the ones looked for.
void green_for_default(std::string& text, std::size_t from = 0) {
    // The search starts one past `from`, so text[at - 1] never reaches back before `from`, and a
    // code whose ampersand stands exactly at `from` is still changed.
    for (std::size_t at = text.find('x', from + 1); at != std::string::npos; at = text.find('x', at + 1))
        if (text[at - 1] == '&') text[at] = 'g';
}

// Drops a single leading period; a second one is kept and an empty text comes back unchanged.
std::string_view skip_period(std::string_view text) {
    return !text.empty() && text.front() == '.' ? text.substr(1) : text;
}

std::string shown_name(const Char& ch) {
    return ch.short_descr.empty() ? ch.name.str() : ch.short_descr.str();
}

// A name the viewer may not see is only hinted at.
std::string seen_or_hinted(const Char& who, const Char& viewer) {
    // can_see may roll a number, so two calls for the same pair can give different names.
    if (can_see(viewer, who)) return shown_name(who);
    return get_trust(who) >= immortal_trust ? "an immortal" : "someone";
}

bool is_silenced(const Room& room) {
    return room.flags.has(ROOM_CONE_OF_SILENCE) || (room.flags.bits() & 0x400) != 0;
}

std::string_view sector_label(const Room& room) {
    // Flooding hides the normal terrain label, whatever the sector is.
    if (room.flags.has(ROOM_FLOODED)) return "&b...flooded...";
    const int sector = static_cast<int>(room.sector);
    // A sector outside the table falls back to entry 0 instead of reading past the array.
    return sector_labels[sector < 0 || sector > 12 ? 0 : sector];
}

// For an object the quest names one particular instance, so a second object of the same kind is
// not the target. get_if yields null when the quest's target is of another kind, which counts as
// no match.
bool quest_targets(const Char& viewer, const Obj& obj) {
    if (viewer.is_npc() || !viewer.pcdata || !viewer.pcdata->quest) return false;
    const auto* target = std::get_if<Ref<Obj>>(&viewer.pcdata->quest->target);
    return target && target->get() == &obj;
}

// For a mobile the quest names a prototype, so every mobile made from it matches, unlike the
// object form above that compares a single instance.
bool quest_targets(const Char& viewer, const Mobile* proto) {
    if (!proto || viewer.is_npc() || !viewer.pcdata || !viewer.pcdata->quest) return false;
    const auto* target = std::get_if<Mobile*>(&viewer.pcdata->quest->target);
    return target && *target == proto;
}

// The flags are meaningful only for ITEM_CONTAINER: the same value slot of a drink container holds
// the amount left. Callers check the item type first.
Flags<ContainerFlag> container_bits(const Obj& obj) {
    return Flags<ContainerFlag>::from_bits(static_cast<std::uint32_t>(obj.value[1]));
}

// One tag and the test that decides whether it is put before an object's line. The tests capture
// nothing, so they convert to plain function pointers and the table can be constexpr.
struct ObjTag {
    const char* text;
    bool (*shows)(const Obj& obj, Char& viewer);
};

// Tags appear in row order. The first two rows test opposite sides of quest_targets, so a quest
// object shows exactly one of them.
constexpr ObjTag obj_tags[] = {
    {"&B<TARGET> ",
     [](const Obj& o, Char& v) { return o.extra_flags.has(EXTRA_QUEST) && quest_targets(v, o); }},
    {"&b(Quest) ",
     [](const Obj& o, Char& v) { return o.extra_flags.has(EXTRA_QUEST) && !quest_targets(v, o); }},
    {"&w(Invis) ", [](const Obj& o, Char&) { return o.extra_flags.has(EXTRA_INVIS); }},
    {"&r(Red Aura) ",
     [](const Obj& o, Char& v) {
         // The affect alone reveals the aura, while the racial gift does so only for a viewer
         // whose own alignment is 350 or more.
         return o.extra_flags.has(EXTRA_EVIL) && (v.affected_by.has(AFF_DETECT_EVIL) ||
                                                  (has_race_flag(v, RACE_DETECT_ALIGN) && v.align >= 350));
     }},
    {"&c(Magical) ",
     [](const Obj& o, Char& v) {
         return o.extra_flags.has(EXTRA_MAGIC) && v.affected_by.has(AFF_DETECT_MAGIC);
     }},
    {"&G(Glowing) ", [](const Obj& o, Char&) { return o.extra_flags.has(EXTRA_GLOW); }},
    {"&y(Humming) ", [](const Obj& o, Char&) { return o.extra_flags.has(EXTRA_HUM); }},
    {"&w(Sharp) ", [](const Obj& o, Char&) { return o.extra_flags.has(EXTRA_SHARP); }},
    {"&W(CHARGED) ", [](const Obj& o, Char& v) { return o.extra_flags.has(EXTRA_CHARGED) && aura_sight(v); }},
    {"&m(Owner) ", [](const Obj& o, Char& v) { return o.extra_flags.has(EXTRA_OWNER) && aura_sight(v); }},
    {"&w&4(Runed)&n ", [](const Obj& o, Char&) { return o.extra_flags.has(EXTRA_RUNED); }},
    {"&k&2(Buried)&n ", [](const Obj& o, Char&) { return o.extra_flags.has(EXTRA_BURIED); }},
    // Rolled anew each time the line is made.
    {"&R<TRAPPED> ",
     [](const Obj& o, Char& v) {
         // The roll stands last, so a number is drawn only for a trapped container seen by a
         // player. A skill of 60 shows the tag on rolls below 30.
         return o.item_type == ITEM_CONTAINER && container_bits(o).has(CONT_TRAPPED) && !v.is_npc() &&
                number_percent() < learned(v, gsn_detect_traps) / 2;
     }},
};

// Bounds are exclusive at the top: 599 is still Good and 600 is Very Good. From 950 upwards the
// line carries no tag. Examination divides the same value by ten to get a percentage.
std::string_view condition_tag(int condition) {
    if (condition < 100) return " &y[Terrible]";
    if (condition < 200) return " &y[Very Bad]";
    if (condition < 400) return " &y[Bad]";
    if (condition < 600) return " &y[Good]";
    if (condition < 800) return " &y[Very Good]";
    if (condition < 950) return " &y[Excellent]";
    return "";
}

// The counterpart of ObjTag for people; the test gets the person shown first and the viewer
// second.
struct CharTag {
    std::string_view text;
    bool (*shows)(const Char& victim, Char& viewer);
};

// The racial form counts for players only; a mobile needs the affect itself.
bool has_sanctuary(const Char& ch) {
    return ch.affected_by.has(AFF_SANCTUARY) || (!ch.is_npc() && has_race_flag(ch, RACE_SANCTUARY));
}

// Rows print in this order, and more than one can show. A new row also needs a matching clause in
// may_show_char_tags, or it stays hidden whenever that shortcut answers false. The alignment
// bounds are whole numbers: -350 gives the red or black aura, while -349 gives no red one and
// makes a sanctuary white.
constexpr CharTag char_tags[] = {
    {"&gEntwined in a web, ", [](const Char& c, Char&) { return c.affected_by.has(AFF_HOLD); }},
    {"&B<TARGET> ", [](const Char& c, Char& v) { return c.is_npc() && quest_targets(v, c.mob_index); }},
    {"&C(Wizinvis) ",
     [](const Char& c, Char& v) { return player_with(c, PLR_WIZINVIS) && get_trust(c) < get_trust(v); }},
    {"&w&4(Linkdead)&n ", [](const Char& c, Char&) { return !c.is_npc() && !c.desc; }},
    {"&w(Invis) ", [](const Char& c, Char&) { return c.affected_by.has(AFF_INVISIBLE); }},
    {"&w&v(Hide)&n ", [](const Char& c, Char&) { return c.affected_by.has(AFF_HIDE); }},
    {"&r(Red Aura) ", [](const Char& c, Char& v) { return alignment_sight(v) && c.align < -349; }},
    {"&b(Blue Aura) ", [](const Char& c, Char& v) { return alignment_sight(v) && c.align >= 350; }},
    {"&M(Glowing) ", [](const Char& c, Char&) { return c.affected_by.has(AFF_FAERIE_FIRE); }},
    {"&m(Obedient) ", [](const Char& c, Char& v) { return aura_sight(v) && c.affected_by.has(AFF_CHARM); }},
    {"&w(Hazy Aura) ",
     [](const Char& c, Char& v) { return aura_sight(v) && c.affected_by.has(AFF_PASS_DOOR); }},
    {"&r&2(Pestilent Aura)&n ",
     [](const Char& c, Char& v) { return aura_sight(v) && c.affected_by.has(AFF_PLAGUE); }},
    {"&K(Black Aura) ",
     [](const Char& c, Char& v) { return aura_sight(v) && has_sanctuary(c) && c.align < -349; }},
    {"&W(White Aura) ",
     [](const Char& c, Char& v) { return aura_sight(v) && has_sanctuary(c) && c.align >= -349; }},
    {"&r&v(Flaming)&n ",
     [](const Char& c, Char& v) { return aura_sight(v) && c.affected_by.has(AFF_FLAMING); }},
    {"&g&v(Buried)&n ", [](const Char& c, Char&) { return c.is_npc() && c.act.has(ACT_BURIED); }},
    {"&R(OUTLAW) ", [](const Char& c, Char&) { return player_with(c, PLR_OUTLAW); }},
    {"&f&r(BATTLE)&n ", [](const Char& c, Char&) { return player_with(c, PLR_BATTLE); }},
    {"&g<AFK> ", [](const Char& c, Char&) { return player_with(c, PLR_AFK); }},
    {"&w<BUSY> ", [](const Char& c, Char&) { return player_with(c, PLR_BUSY); }},
    {"&R<ENEMY> ", [](const Char& c, Char& v) { return clan_at_war(c, v); }},
};

// False only when no row of `char_tags` can show: most people in a room wear
// no tag, and the rows would read parts of the record the line needs not.
// Each clause stands for the rows that read the same thing.
bool may_show_char_tags(const Char& victim, const Char& viewer) {
    // These four affects show to any viewer, so one test of the victim's bits covers their rows.
    // The aura and alignment rows depend on the viewer's sight and are let through as a group,
    // even if none of them then matches.
    constexpr Flags<AffectFlag> tagged_affects = {AFF_HOLD, AFF_INVISIBLE, AFF_HIDE, AFF_FAERIE_FIRE};
    // The victim's clan first: his line reads that part of his record anyway.
    if (victim.affected_by.any(tagged_affects) || aura_sight(viewer) || alignment_sight(viewer) ||
        (is_clan_member(victim) && is_clan_member(viewer)))
        return true;
    // Mobiles and players are split here because their act bits have different meanings. The
    // viewer's quest matters only for mobiles, as the target row looks at nothing else.
    if (victim.is_npc()) return victim.act.has(ACT_BURIED) || (is_player(viewer) && viewer.pcdata->quest);
    constexpr Flags<PcActFlag> tagged_settings = {PLR_WIZINVIS, PLR_OUTLAW, PLR_BATTLE, PLR_AFK, PLR_BUSY};
    // A player without a connection has to pass for the Linkdead row; the other rows left for
    // players read these settings.
    return !victim.desc || victim.act.player().any(tagged_settings);
}

// The phrases of a character on furniture, by the furniture's bits, in the order they are tried.
struct FurniturePhrase {
    FurnitureFlag bit;
    const char* phrase;
};
constexpr FurniturePhrase sleeping_on[] = {{FURN_SLEEP_IN, "is sleeping in %s."},
                                           {FURN_SLEEP_ON, "is sleeping on %s."}};
constexpr FurniturePhrase resting_on[] = {{FURN_REST_ON, "is resting on %s."},
                                          {FURN_REST_AT, "is resting at %s."}};
// Sitting is chosen by the same REST bits as resting; only the wording differs.
constexpr FurniturePhrase sitting_on[] = {{FURN_REST_ON, "is sitting on %s."},
                                          {FURN_REST_AT, "is sitting at %s."}};
constexpr FurniturePhrase standing_on[] = {{FURN_STAND_ON, "is standing on %s."},
                                           {FURN_STAND_AT, "is standing at %s."}};

// The array's length is deduced, so a table can gain rows without any change here. `otherwise` is
// used when none of the rows' bits is set and needs its own "%s" too.
template <std::size_t N>
void add_on_furniture(std::string& out, const Obj& furniture, const FurniturePhrase (&phrases)[N],
                      const char* otherwise) {
    const auto bits = Flags<FurnitureFlag>::from_bits(static_cast<std::uint32_t>(furniture.value[0]));
    std::string_view phrase = otherwise;
    // The first row that matches wins: furniture with both FURN_REST_ON and FURN_REST_AT is
    // described with "on".
    for (const FurniturePhrase& row : phrases)
        if (bits.has(row.bit)) {
            phrase = row.phrase;
            break;
        }
    // The "%s" has to be there: find would otherwise return npos, and npos + 2 wraps round to 1,
    // which would print most of the phrase twice.
    const std::size_t at = phrase.find("%s");
    out += phrase.substr(0, at);
    out += furniture.short_descr.view();
    out += phrase.substr(at + 2);
}

// The viewer is compared before the rooms, so someone fighting the viewer always reads "YOU!".
// Another opponent's name appears only while both fighters stand in the same room, and even then
// only as a hint if the viewer can't see him.
void add_fight_opponent(std::string& out, const Char& victim, const Char& viewer) {
    const Char* opponent = victim.fighting;
    if (!opponent) {
        out += "thin air??";
    } else if (opponent == &viewer) {
        out += "YOU!";
    } else if (opponent->in_room == victim.in_room) {
        out += seen_or_hinted(*opponent, viewer);
        out += ".";
    } else {
        out += "somone who left??";
    }
}

// Appends the rest of a sentence whose subject the caller has already written. Only sleeping,
// resting, sitting and standing take account of furniture; the worse states are described without
// it.
void add_position(std::string& out, const Char& victim, const Char& viewer) {
    const Obj* on = victim.on;
    switch (victim.position) {
        case POS_DEAD: out += "is DEAD!!"; return;
        case POS_MORTALLY_WOUNDED: out += "is mortally wounded."; return;
        case POS_INCAPACITATED: out += "is incapacitated."; return;
        case POS_STUNNED: out += "is lying here stunned."; return;
        case POS_SLEEPING:
            if (on) return add_on_furniture(out, *on, sleeping_on, "is sleeping at %s.");
            out += "is sleeping here.";
            return;
        case POS_MEDITATING: out += "is meditating here."; return;
        case POS_RESTING:
            if (on) return add_on_furniture(out, *on, resting_on, "is resting in %s.");
            out += "is resting here.";
            return;
        case POS_SITTING:
            if (on) return add_on_furniture(out, *on, sitting_on, "is sitting in %s.");
            out += "is resting here.";
            return;
        case POS_SMASHED:
        case POS_GETTING_UP: out += "is here struggling to get up."; return;
        case POS_FIGHTING: out += "is here, fighting "; return add_fight_opponent(out, victim, viewer);
        case POS_STANDING:
            if (on) return add_on_furniture(out, *on, standing_on, "is standing in %s.");
            // Wings or flight matter only when standing free, since the furniture case has already
            // returned. The || binds tighter than the ?:, so either one is enough to float.
            out += victim.parts.has(LIMB_WINGS) || victim.affected_by.has(AFF_FLYING)
                       ? "is floating in mid-air."
                       : "is here.";
            return;
    }
    // Reached by a position that has no case above, so the sentence is still completed.
    out += "is here.";
}

// The phrases carry the codes "$%" and "$s", so they must go through act or through the
// replacements in show_health before anyone reads them. A percentage below 10, including the -1
// used for a missing maximum, gets the last phrase.
std::string_view health_phrase(int percent) {
    if (percent >= 100) return "look$% perfectly fit";
    if (percent >= 90) return "is slightly scratched";
    if (percent >= 80) return "is looking a bit tattered around the edges";
    if (percent >= 70) return "has some cuts";
    if (percent >= 60) return "is beaten up pretty badly";
    if (percent >= 50) return "has many nasty wounds";
    if (percent >= 40) return "is bleeding freely";
    if (percent >= 30) return "is standing in a pool of $s own blood";
    if (percent >= 20) return "is leaking guts";
    if (percent >= 10) return "is well overdue to be put down";
    return "look$% like the walking dead";
}

// Called from show_char_look after a successful skill roll; the steps that find nothing to tell
// stay silent.
void show_mob_lore(Char& victim, Char& viewer) {
    // A negative index means no class, and must not reach the class table.
    if (victim.class_index >= 0)
        act("&r$N's eyes show the knowledge of a $t.&n", viewer, class_info(victim.class_index).name, &victim,
            TO_CHAR);
    // spec_look_line yields null when there is no line to show, so the result is tested before act
    // gets it.
    if (const char* line = spec_look_line(victim.spec_fun)) act(line, viewer, nullptr, &victim, TO_CHAR);
    if (victim.act.has(ACT_WIMPY)) act("$N is a bit of a wuss.", viewer, nullptr, &victim, TO_CHAR);
    ch_printf(viewer, "%s&n wears about a size %d.\n\r", capitalize(seen_or_hinted(victim, viewer)),
              get_size(victim));
    // Temperatures from -30 to 30 inclusive are unremarkable and print nothing.
    const int temperature = get_body_temperature(victim);
    if (temperature < -30)
        act("$N is cold-blooded.", viewer, nullptr, &victim, TO_CHAR);
    else if (temperature > 30)
        act("$N is warm blooded.", viewer, nullptr, &victim, TO_CHAR);
}

void show_health(Char& victim, Char& viewer) {
    // A maximum below 1 gives -1 instead of a division by zero. Multiplying by 100LL widens the
    // product so large hit points cannot overflow an int, and saturate brings the quotient back
    // into range. With 45 of 60 the result is 75, "has some cuts".
    const int percent = victim.maxhp < 1 ? -1 : saturate(victim.hp * 100LL / victim.maxhp);
    std::string line = "&c$n ";
    line += health_phrase(percent);
    if (detail_mode(viewer))
        line += format(". &w[#%d L%d %d/%dhp]&n\n\r", victim.id, victim.level, victim.hp, victim.maxhp);
    else
        line += ".&n\n\r";
    // The victim is the actor and the viewer the target, so "$n" names the one being looked at.
    if (&victim != &viewer) return act(line, victim, nullptr, &viewer, TO_VICT);
    // Looking at oneself, the line is spoken in the second person.
    for (auto [code, you] : {std::pair{"$n", "You"}, std::pair{"$%", ""}, std::pair{"$s", "your"}})
        if (const std::size_t at = line.find(code); at != std::string::npos) line.replace(at, 2, you);
    send_to_char(line + "&n\n\r", viewer);
}

// Sends each piece straight to the viewer, with no ViewText in between, so no view with gathered
// text should be open when it is called.
void show_equipment(Char& victim, Char& viewer) {
    bool any = false;
    for (int location = 1; location < wear_location_count; ++location) {
        Obj* first = get_eq_char(victim, location);
        // More than one object can share a location, so the walk goes on from the first one
        // through the carrying list and skips whatever is worn elsewhere.
        for (Obj* obj = first; obj; obj = ObjContents::next_of(*obj)) {
            if (obj->deleted || obj->wear_loc != location || !can_see_obj(viewer, *obj)) continue;
            // The heading waits for the first visible item. Someone whose gear is all unseen gets
            // no heading, so the viewer learns nothing of it.
            if (!any) act("&m$E is using:", viewer, nullptr, &victim, TO_CHAR);
            any = true;
            send_to_char(wear_info(location).eq_label, viewer);
            std::string line;
            send_to_char(format_obj_line(line, *obj, viewer, true), viewer);
            send_to_char("&n\n\r", viewer);
        }
    }
}

// Mobiles are never hindered by darkness here. The room is a parameter because the test is about
// the room being looked at.
bool in_the_dark(const Char& ch, const Room& room) {
    return !ch.is_npc() && !ch.act.has(PLR_HOLYLIGHT) && room_is_dark(room) &&
           !has_race_flag(ch, RACE_DARK_SIGHT);
}

// The line of exits after a room's title, closed ones marked, put together
// where it is short and taken in at once.
void add_exit_line(ViewText& view, const Room& room) {
    // The array holds the worst case: each direction present, with the longest name and closed.
    // The " none" text needs no room of its own, as it is written only when no exit is, and a
    // single direction's share is already longer.
    constexpr std::string_view head = "&c[Exits:", closed = "->closed", none = " none", tail = "]&n\n\r";
    std::array<char, head.size() + direction_count*(1 + longest_exit_word + closed.size()) + tail.size()>
        bytes;
    char* at = std::copy(head.begin(), head.end(), bytes.data());
    bool found = false;
    for (int door = 0; door < direction_count; ++door) {
        const Exit* exit = room.exits[door];
        // Exits that lead nowhere and hidden ones are skipped, so a room with only such exits
        // reads " none".
        if (!exit || !exit->to_room || exit->exit_info.has(EX_HIDDEN)) continue;
        found = true;
        *at++ = ' ';
        // A closed exit called north comes out as " north->closed", an open one as " north".
        at = std::copy(exit_words[door].begin(), exit_words[door].end(), at);
        if (exit->exit_info.has(EX_CLOSED)) at = std::copy(closed.begin(), closed.end(), at);
    }
    if (!found) at = std::copy(none.begin(), none.end(), at);
    at = std::copy(tail.begin(), tail.end(), at);
    view.add({bytes.data(), static_cast<std::size_t>(at - bytes.data())});
}

void add_exits(ViewText& view, Char& ch, const Room& room, bool automatic) {
    // check_blind sends its message directly, so text already gathered is flushed first to keep
    // the order. Its result is ignored because sighted has given the answer.
    if (!sighted(ch)) {
        view.flush();
        (void)check_blind(ch);
        return;
    }
    if (automatic) return add_exit_line(view, room);
    const bool detail = detail_mode(ch);
    std::string& text = view.line();
    text += "&cObvious exits:&g\n\r";
    bool found = false;
    for (int door = 0; door < direction_count; ++door) {
        const Exit* exit = room.exits[door];
        if (!exit || !exit->to_room || exit->exit_info.has(EX_HIDDEN)) continue;
        // The full list leaves closed exits out, whereas the automatic line shows them with a
        // mark.
        if (exit->exit_info.has(EX_CLOSED)) continue;
        found = true;
        // The destination's number is shown only in detail mode, padded to five places to keep the
        // column straight.
        if (detail) format_to(text, "&w[%5d] ", exit->to_room->vnum);
        text += exit_heads()[door];
        // Only the light in the far room counts here; the viewer's own dark sight or holylight
        // does not change the text.
        text +=
            room_is_dark(*exit->to_room) ? std::string_view("Too dark to tell") : exit->to_room->name.view();
        text += "&n\n\r";
    }
    if (!found) text += "None.\n\r";
    view.end_line();
}

// What a look at the room draws; false when the dark hides all but its people.
// Nothing runs here but drawing.
bool draw_room(Char& ch, Room& room, bool automatic) {
    // Text is sent when the view goes out of scope, on either return, so it has left the view
    // before look_room runs any program.
    ViewText view(ch);
    // People are still passed on in the dark, because add_room_chars may show glowing eyes or
    // count sensed life. Title, exits, description and objects are skipped.
    if (in_the_dark(ch, room)) {
        view.add("&KIt is pitch black ... &n\n\r");
        add_room_chars(view, room.people, ch);
        return false;
    }
    if (detail_mode(ch)) {
        std::string& title = view.line();
        // The string may already hold earlier lines, so the cut is measured from where this line
        // begins. The min keeps resize from padding a shorter line.
        const std::size_t start = title.size();
        format_to(title, "&b[&r%d&b] &y%s  %s &w[%s]&n\n\r", room.vnum, room.name, sector_label(room),
                  flag_string(room_flags, room.flags));
        title.resize(std::min(title.size(), start + formatted_line_limit));
        view.end_line();
    } else {
        std::string& title = view.line();
        const std::size_t start = title.size();
        title += "&y";
        title += room.name.view();
        title += "  ";
        title += sector_label(room);
        title += "&n\n\r";
        title.resize(std::min(title.size(), start + formatted_line_limit));
        view.end_line();
    }

    if (!ch.is_npc() && ch.act.has(PLR_AUTOEXIT)) add_exits(view, ch, room, true);

    // One roll covers all the doors: a success reveals every trapped one, a failure none.
    // Automatic looks never roll.
    if (!automatic && !ch.is_npc() && number_percent() < learned(ch, gsn_detect_traps) / 2)
        for (int door = 0; door < direction_count; ++door)
            if (room.exits[door] && room.exits[door]->exit_info.has(EX_TRAPPED)) {
                // act sends at once, so the title and exits gathered so far must go out ahead of
                // the warning.
                view.flush();
                act("&R<&rThe door to the $t is trapped&R>&n", ch, dir_name[door], nullptr, TO_CHAR);
            }

    // A deliberate look always shows the description. An automatic one shows it only to players
    // without PLR_BRIEF, and never to a mobile.
    if (!automatic || (!ch.is_npc() && !ch.act.has(PLR_BRIEF))) {
        std::string& text = view.line();
        text += "&w";
        text += skip_period(room.description);
        text += "&n";
        view.end_line();
    }
    if (is_silenced(room)) view.add("It seems eerily quiet.\n\r");

    // Objects come in the long form and without a "Nothing." line, so a bare room simply shows
    // none.
    add_obj_list(view, room.contents, ch, false, false);
    add_room_chars(view, room.people, ch);
    return true;
}

// The view of a room. A far view (through a portal) is drawn as seen from the
// far room, so its light decides what shows, but the looker is in no list
// there and stands back in his own room before any of its programs runs.
void look_room(Char& ch, Room& room, bool automatic, bool far_view) {
    // Only the character's pointer is changed, not the people lists of the two rooms. The drawing
    // code reads ch.in_room for its light, and the old value must be back before tracking or
    // programs can see the character.
    Room* const here = ch.in_room;
    ch.in_room = &room;
    const bool seen = draw_room(ch, room, automatic);
    ch.in_room = here;
    // Darkness ends the look here: neither tracking nor the room's look program runs.
    if (!seen) return;

    // Tracking goes on only after an automatic look at the room the character is really in;
    // peering through a portal must not advance it.
    if (automatic && !far_view && !ch.is_npc()) continue_tracking(ch);
    // For a far view this is the far room's program, though the looker is already back in his own
    // room.
    if (room.progtypes.has(PROG_LOOK)) room_percent_trigger(room, &ch, nullptr, nullptr, PROG_LOOK);
}

void look_area(Char& ch, const Room& room) {
    std::string text = "&gYou take a look at the the general lay of the land.\n\r&w";
    const Area* area = room.area;
    // A room without an area and an area without a description both get the stock sentence.
    if (area && !area->description.empty())
        text += skip_period(area->description);
    else
        text += "You find nothing of any real interest in the vicinity.\n\r";
    text += "&n";
    send_to_char(text, ch);
}

void look_inside(Char& ch, Obj& object) {
    Obj* obj = &object;
    // Cases that break reach the examine program at the end. A closed container and an item that
    // is no container return early and run none.
    switch (obj->item_type) {
        case ITEM_CONTAINER:
            if (container_bits(*obj).has(CONT_CLOSED)) return send_to_char("&gIt is closed.&n\n\r", ch);
            // An open container is listed just as a corpse is; only containers can be closed.
            [[fallthrough]];
        case ITEM_NPC_CORPSE:
        case ITEM_PC_CORPSE:
            act("&c$p contains:&n", ch, obj, nullptr, TO_CHAR);
            show_obj_list(obj->contains, ch, true, true);
            break;
        case ITEM_DRINK_CONTAINER: {
            // For drink containers value[1] is what is left and value[0] the capacity.
            const int left = obj->value[1];
            const int total = obj->value[0];
            if (left < 1) {
                send_to_char("&gIt is empty.&n\n\r", ch);
                break;
            }
            // The quarters use integer division. With a capacity of 10 the bounds are 2 and 7: 1
            // reads "less than half", 2 to 6 "about half", and 7 or more "more than half".
            const char* amount = left < total / 4       ? "less than half"
                                 : left < 3 * total / 4 ? "about half"
                                                        : "more than half";
            ch_printf(ch, "&gIt's %s full of a &y%s&g liquid.&n\n\r", amount,
                      liquid_info(obj->value[2]).colour);
            break;
        }
        case ITEM_FOUNTAIN:
            ch_printf(ch, "&gIt flows with %s&g liquid.\n\r", liquid_info(obj->value[2]).colour);
            break;
        case ITEM_PORTAL: {
            // value[0] names the destination room. The view opens only if that room exists, both
            // rooms have an area, and the areas lie on the same plane; otherwise the looker sees
            // only light. ch.in_room must be set, which the callers check through able_to_look.
            Room* target = get_room_index(obj->value[0]);
            const Area* here = ch.in_room->area;
            if (target && target->area && here && target->area->plane == here->plane)
                look_room(ch, *target, true, true);
            else
                send_to_char("A blinding &Wlight&N obscures your vision.\n\r", ch);
            break;
        }
        default: return send_to_char("That is not a container.\n\r", ch);
    }
    // Showing the inside can run a program, such as the far room's for a portal, so the deleted
    // mark is read before this one starts.
    if (!obj->deleted && obj->obj_index && obj->obj_index->progtypes.has(PROG_EXAMINE))
        obj_percent_trigger(&ch, *obj, nullptr, PROG_EXAMINE);
}

// The object is found by name only here; examine_object, which already has its object, goes to
// look_inside directly.
void look_in(Char& ch, std::string_view what) {
    if (what.empty()) return send_to_char("Look in what?\n\r", ch);
    Obj* obj = get_obj_here(ch, what);
    if (!obj) return send_to_char("You do not see that here.\n\r", ch);
    look_inside(ch, *obj);
}

// Programs belong to the prototype, so an object without one has nothing to run.
void run_obj_look_prog(Char& ch, Obj& obj) {
    if (obj.obj_index && obj.obj_index->progtypes.has(PROG_LOOK))
        obj_percent_trigger(&ch, obj, nullptr, PROG_LOOK);
}

// An extra description of the object or its prototype, or its own long
// description when its name matches (seen or not).
bool look_at_object(Char& ch, Obj& obj, std::string_view word) {
    // The object's own extra descriptions are tried before the prototype's, so a single instance
    // can override the shared text. True tells the caller to stop searching; false means the word
    // did not fit this object.
    if (can_see_obj(ch, obj)) {
        const char* text = get_extra_descr(word, obj.extra_descr);
        if (!text && obj.obj_index) text = get_extra_descr(word, obj.obj_index->extra_descr);
        if (text) {
            send_to_char(text, ch);
            run_obj_look_prog(ch, obj);
            return true;
        }
    }
    if (!obj_match_name(obj, word)) return false;
    send_to_char(obj.long_descr.str() + "\n\r", ch);
    run_obj_look_prog(ch, obj);
    return true;
}

void look_direction(Char& ch, const Room& room, std::string_view word) {
    // str_prefix answers false on a match, so the loop stops at the first direction the word
    // abbreviates. When several names begin alike, the earlier one in dir_name wins.
    int door = 0;
    while (door < direction_count && str_prefix(word, dir_name[door])) ++door;
    if (door == direction_count) return send_to_char("You do not see that here.\n\r", ch);
    const Exit* exit = room.exits[door];
    if (!exit) return send_to_char("Nothing special there.\n\r", ch);

    send_to_char(
        exit->description.empty() ? std::string_view("Nothing special there.\n\r") : exit->description.view(),
        ch);
    const std::string_view keyword = exit->keyword;
    // A keyword that is empty or starts with a space means there is no door to name, so its state
    // is not told.
    if (keyword.empty() || keyword.front() == ' ') return;
    // The order matters: a door can carry several of these flags at once, and being bashed
    // outranks being closed, which outranks merely being a door.
    if (exit->exit_info.has(EX_BASHED))
        act("The $d has been bashed from its hinges.", ch, nullptr, keyword, TO_CHAR);
    else if (exit->exit_info.has(EX_CLOSED))
        act("The $d is closed.", ch, nullptr, keyword, TO_CHAR);
    else if (exit->exit_info.has(EX_DOOR))
        act("The $d is open.", ch, nullptr, keyword, TO_CHAR);
}

void look_at(Char& ch, Room& room, std::string_view word) {
    // The search runs from people to the room's extra descriptions, objects on the floor, carried
    // objects and last the directions. A short word like "n" therefore reaches a direction only if
    // nothing earlier answers to it.
    if (Char* victim = get_char_room(ch, word)) {
        show_char_look(*victim, ch);
        if (!victim->deleted && victim->is_npc() && victim->mob_index &&
            victim->mob_index->progtypes.has(PROG_LOOK))
            mob_percent_trigger(*victim, &ch, nullptr, nullptr, PROG_LOOK);
        return;
    }
    if (const char* text = get_extra_descr(word, room.extra_descr)) {
        send_to_char(text, ch);
        if (room.progtypes.has(PROG_LOOK)) room_percent_trigger(room, &ch, nullptr, nullptr, PROG_LOOK);
        return;
    }
    // The function returns on the first match, so the list is not walked any further after an
    // object's look program has run.
    for (Obj& obj : room.contents)
        if (look_at_object(ch, obj, word)) return;
    for (Obj& obj : ch.carrying)
        if (look_at_object(ch, obj, word)) return;
    look_direction(ch, room, word);
}

// Once the gathered text grows past this many bytes, end_line sends the earlier lines and begins a
// new batch.
constexpr std::size_t gathered_limit = 4096;
// Counts the views alive now, so that only the outermost one takes the shared string. Neither
// variable is guarded, so views must be made on one thread.
int view_depth = 0;
// Kept between looks because clearing a string normally leaves its capacity, which spares the
// outermost view from growing a new one each time.
std::string kept_view;

// Ampersands pair up from the front of the run: "&&" is complete, while "&&&" leaves one over that
// would join the first character of the next line into a colour code.
bool ends_in_lone_ampersand(std::string_view line) {
    std::size_t ampersands = 0;
    while (ampersands < line.size() && line[line.size() - 1 - ampersands] == '&') ++ampersands;
    return ampersands % 2 == 1;
}

}  // namespace

// The first view alive borrows kept_view. One opened while it lives uses its own string, as
// sharing would clear text the outer view has not yet sent.
ViewText::ViewText(Char& viewer) : viewer_(viewer), text_(view_depth++ == 0 ? kept_view : own_) {
    text_.clear();
}

ViewText::~ViewText() {
    // Leaving scope is what delivers the last batch; no caller here has to flush just to finish.
    flush();
    --view_depth;
}

// Without a connection the text is dropped. It is cleared either way, so calling this twice sends
// nothing twice.
void ViewText::flush() {
    if (!text_.empty() && viewer_.desc) write_to_buffer(*viewer_.desc, text_);
    text_.clear();
}

void ViewText::end_line() {
    const std::string_view line = std::string_view(text_).substr(start_);
    // Such a line goes out by itself through send_to_char. Joined to others, a long line would
    // lose its own treatment, and a trailing ampersand would swallow the start of the next line.
    if (line.size() >= page_threshold || ends_in_lone_ampersand(line)) {
        // The line is only a window into text_, so it has to be copied before resize cuts it off.
        // Earlier lines are flushed ahead of it to keep the order.
        const std::string alone(line);
        text_.resize(start_);
        flush();
        send_to_char(alone, viewer_);
        return;
    }
    // The line that crosses the limit opens the next batch. With 4000 bytes waiting and a line of
    // 200, the total of 4200 exceeds 4096, so the 4000 are sent and the 200 stay.
    if (text_.size() > gathered_limit) {
        const std::string next(line);
        text_.resize(start_);
        flush();
        text_ = next;
    }
}

// Returns true when the character can see, and sends the message only when he can't, so callers
// can return at once on false.
bool check_blind(Char& ch) {
    if (sighted(ch)) return true;
    send_to_char("You can't see a thing!\n\r", ch);
    return false;
}

std::string& format_obj_line(std::string& out, const Obj& obj, Char& viewer, bool short_form) {
    // Built in a string of its own, so the colour replacement below cannot touch what the caller
    // already has in `out`, to which the result is appended.
    std::string line;
    // Shows the last six digits of the key, padded with zeros: 12345678 appears as 345678. Both
    // detail mode and immortal trust are needed.
    if (detail_mode(viewer) && get_trust(viewer) >= immortal_trust)
        line += format("&w[%6.6d] ", obj.unique_key % 1000000);
    for (const ObjTag& tag : obj_tags)
        if (tag.shows(obj, viewer)) line += tag.text;
    line += "&g";
    if (short_form) {
        line += obj.short_descr.view();
        line += condition_tag(obj.condition);
    } else {
        line += obj.long_descr.view();
    }
    // A return to the default colour inside a description would lose the line's green, so those
    // codes are turned into green before the final "&n" is added.
    green_for_default(line);
    line += "&n";
    out += line;
    return out;
}

namespace {

void add_obj_list(ViewText& view, const ObjContents& list, Char& viewer, bool short_form, bool show_nothing) {
    if (!viewer.desc || list.empty()) return;
    // Mobiles always get the combined list; the player setting is read only for players.
    const bool combine = viewer.is_npc() || viewer.act.has(PLR_COMBINE);

    std::vector<std::pair<std::string, int>> lines;
    // Points at the first place a line appeared, so repeats raise that entry's count and the list
    // keeps the order of the contents.
    std::unordered_map<std::string, std::size_t> seen;  // a line's place in `lines`
    for (const Obj& obj : list) {
        if (obj.worn() || !can_see_obj(viewer, obj)) continue;
        std::string line;
        format_obj_line(line, obj, viewer, short_form);
        // Objects are combined when their finished lines are equal, tags and condition included.
        // Two alike containers can thus stay apart if the trap roll succeeds for only one of them.
        if (combine) {
            if (auto found = seen.find(line); found != seen.end()) {
                ++lines[found->second].second;
                continue;
            }
            // The line must be copied into the map before the move below empties it.
            seen.emplace(line, lines.size());
        }
        lines.emplace_back(std::move(line), 1);
    }

    std::string& text = view.line();
    for (const auto& [line, count] : lines) {
        // The count takes as many columns as the five spaces: three alike give "( 3) ", so the
        // names stay aligned.
        if (combine) text += count == 1 ? std::string("     ") : format("&c(%2d) ", count);
        text += line;
        text += "\n\r";
    }
    // Reached when the list holds objects but all of them are worn or unseen.
    if (lines.empty() && show_nothing) {
        if (combine) text += "     ";
        text += "&gNothing.&n\n\r";
    }
    // The whole list counts as one line, so a list of page_threshold bytes or more is sent on its
    // own.
    view.end_line();
}

// Whether can_see, asked again of the same two, must answer as it did: it
// rolls only for a hidden victim and for a mobile that looks at one who
// meditates, and nothing else it reads changes while a line is made.
bool sight_is_settled(const Char& viewer, const Char& victim) {
    return !victim.affected_by.has(AFF_HIDE) && !(viewer.is_npc() && victim.position == POS_MEDITATING);
}

// `seen`: the viewer is known to see the victim, where asking again could
// roll no number.
void add_char_line(ViewText& view, Char& victim, Char& viewer, bool seen = false) {
    // The text may hold lines of other people already; `start` limits the colour replacement at
    // the end to this one.
    std::string& line = view.line();
    const std::size_t start = line.size();
    if (may_show_char_tags(victim, viewer))
        for (const CharTag& tag : char_tags)
            if (tag.shows(victim, viewer)) line += tag.text;
    line += "&g";  // as "&x", which the default colour below would make green

    // A mobile whose prototype sleeps is meant to be seen asleep, so its long description fits
    // even though it is not standing.
    const bool asleep_by_nature =
        victim.is_npc() && victim.mob_index && victim.mob_index->affected_by.has(AFF_SLEEP);
    if ((victim.position == POS_STANDING || asleep_by_nature) && !victim.long_descr.empty()) {
        // Only a colour reset follows, so the long description has to bring its own line end.
        line += victim.long_descr.view();
        line += "&n";
    } else {
        if (!victim.is_npc() && victim.pcdata && !victim.pcdata->immname.empty()) {
            line += victim.pcdata->immname.view();
            line += " ";
        }
        // When `seen` is false can_see is asked again, and its roll may now fail, which gives
        // "Someone" for a person the caller has just seen.
        if (!seen && !can_see(viewer, victim))
            line += "Someone";
        else if (victim.is_npc())
            line += capitalize(victim.short_descr);
        else
            line += victim.name.view();
        // Titles are left out for a player who has chosen PLR_BRIEF.
        if (!victim.is_npc() && victim.pcdata && !player_with(viewer, PLR_BRIEF))
            line += victim.pcdata->title.view();
        line += "&g ";
        add_position(line, victim, viewer);
        line += "&n\n\r";
    }
    green_for_default(line, start);
    view.end_line();
}

void add_room_chars(ViewText& view, const List<Char, &Char::room_link>& people, Char& viewer) {
    int lifeforms = 0;
    for (Char& victim : people) {
        if (&victim == &viewer) continue;
        // Someone of higher trust who is wizinvis is passed over altogether, so he is not given
        // away by glowing eyes or by the count of lifeforms.
        if (player_with(victim, PLR_WIZINVIS) && get_trust(victim) > get_trust(viewer)) continue;
        if (victim.is_npc() && victim.mob_index && victim.mob_index->vnum == vnum::supermob) continue;
        if (can_see(viewer, victim)) {
            add_char_line(view, victim, viewer, sight_is_settled(viewer, victim));
            continue;
        }
        // The light is taken from viewer.in_room, which look_room has set to the far room during a
        // far view.
        const bool dark = viewer.in_room && room_is_dark(*viewer.in_room);
        // An unseen person gives either the eyes or one to the count, never both. The eyes need
        // darkness and a victim with infrared sight; sensing life works in any light.
        if (dark && (victim.affected_by.has(AFF_INFRARED) || has_race_flag(victim, RACE_INFRAVISION)))
            view.add("You see glowing &rred&n eyes watching YOU!\n\r");
        else if (viewer.affected_by.has(AFF_SENSE_LIFE))
            ++lifeforms;
    }
    if (lifeforms > 0) {
        format_to(view.line(), "&cYou sense the presence of %d other lifeforms.&n\n\r", lifeforms);
        view.end_line();
    }
}

}  // namespace

// Opens a view for this list alone; its destructor sends the text as the function returns.
void show_obj_list(const ObjContents& list, Char& viewer, bool short_form, bool show_nothing) {
    ViewText view(viewer);
    add_obj_list(view, list, viewer, short_form, show_nothing);
}

void show_char_line(Char& victim, Char& viewer) {
    ViewText view(viewer);
    add_char_line(view, victim, viewer);
}

void show_room_chars(const List<Char, &Char::room_link>& people, Char& viewer) {
    ViewText view(viewer);
    add_room_chars(view, people, viewer);
}

void show_char_look(Char& victim, Char& viewer) {
    act("$n looks at $N.", viewer, nullptr, &victim, TO_VISIBLE);
    act(format("&g$N is of the %s race.&n\n\r", race_info(victim.race).name), viewer, nullptr, &victim,
        TO_CHAR);

    // The roll is made only when a player looks at a mobile. A skill of 70 succeeds on rolls below
    // 35.
    if (victim.is_npc() && !viewer.is_npc() && number_percent() < learned(viewer, gsn_mob_lore) / 2)
        show_mob_lore(victim, viewer);

    if (!victim.description.empty())
        send_to_char("&w" + victim.description.str(), viewer);
    else
        act("You see nothing special about $M.", viewer, nullptr, &victim, TO_CHAR);

    show_health(victim, viewer);
    show_equipment(victim, viewer);

    // Nobody peeks at himself, and mobiles never do, so no peek attempt is made for them.
    if (&victim == &viewer || viewer.is_npc()) return;
    if (get_success(viewer, gsn_peek, 100)) {
        send_to_char("\n\r&yYou peek at the inventory:&n\n\r", viewer);
        // add_obj_list skips worn objects, so nothing from the equipment shown above is repeated
        // here.
        show_obj_list(victim.carrying, viewer, true, true);
    }
}

namespace {

// Whether the character may look at all; otherwise he is told why not.
bool able_to_look(Char& ch) {
    // With no connection there is no one to tell, and with no room nothing to see, so this fails
    // silently. Callers rely on it before they dereference ch.in_room.
    if (!ch.desc || !ch.in_room) return false;
    // Relies on the order of the position values: whatever sorts below POS_SLEEPING is too badly
    // off to see.
    if (ch.position < POS_SLEEPING) {
        send_to_char("&yYou can't see anything but stars!  See how pretty!&n\n\r", ch);
        return false;
    }
    if (ch.position == POS_SLEEPING) {
        send_to_char("&gYou can't see anything, you're sleeping!\t &bZzz&g.&n\n\r", ch);
        return false;
    }
    return check_blind(ch);
}

// What examining adds to the look; `look_inside` shows a container's contents.
template <typename LookInside>
void show_examination(Char& ch, Obj& obj, LookInside look_inside) {
    // An object without a prototype is described with material 0. The callback lets do_examine go
    // through the whole look command again, while examine_object uses the object it already holds.
    ch_printf(ch, "&gThis item mainly consists of: %s\n\r",
              flag_string(materials_table, obj.obj_index ? obj.obj_index->material : 0));
    // The stored condition counts in tenths of a percent. The figure is blurred on purpose by a
    // random step: 750 gives 75, then something from 65 to 85 before number_fuzzy, so repeated
    // examinations can differ.
    const int condition = obj.condition / 10;
    ch_printf(ch, "Item condition is about %d%%&n\n\r",
              number_fuzzy(number_range(condition - 10, condition + 10)));

    switch (obj.item_type) {
        case ITEM_ARMOUR:
            // A negative value[1] marks armour without a fixed size.
            if (obj.value[1] < 0)
                send_to_char("A little tag says 'one size fits all'.\n\r", ch);
            else
                ch_printf(ch, "A little tag says 'size %d'.\n\r", obj.value[1]);
            break;
        case ITEM_CONTAINER:
        case ITEM_DRINK_CONTAINER:
        case ITEM_NPC_CORPSE:
        case ITEM_PC_CORPSE:
        case ITEM_PORTAL:
            send_to_char("When you look inside, you see:\n\r", ch);
            look_inside();
            break;
        default: break;
    }
    // The callback may have run programs, so the deleted mark is read first. The sum saturates
    // rather than overflowing. At level 10 an object of level 13 passes and one of level 14 brings
    // the message.
    if (!obj.deleted && add_sat(ch.level, 3) < obj.level)
        send_to_char("&gYou would need more experience to use this item.\n\r", ch);
}

}  // namespace

void do_look(Char& ch, std::string_view argument) {
    if (!able_to_look(ch)) return;

    Room& room = *ch.in_room;
    // The look after every step, and the bare look, as the words below would read them.
    if (argument.empty() || argument == auto_look) return look_room(ch, room, !argument.empty(), false);
    Args args{argument};
    const std::string first = args.word();
    const std::string second = args.word();

    // Still needed after the shortcut above, for an argument that is not empty but yields no word,
    // or yields auto_look only once it is split.
    if (first.empty() || first == auto_look) return look_room(ch, room, !first.empty(), false);
    // Tested after the room looks because draw_room handles darkness itself and still shows people
    // there; any closer look stops here.
    if (in_the_dark(ch, room)) return send_to_char("&KIt is pitch black ... &n\n\r", ch);
    // Both words must be typed in full, and they are tested before the search, so they win over a
    // thing of the same name.
    if (first == "area") return look_area(ch, room);
    if (first == "in") return look_in(ch, second);
    look_at(ch, room, first);
}

void do_read(Char& ch, std::string_view argument) { do_look(ch, argument); }

void do_exits(Char& ch, std::string_view argument) {
    if (!ch.in_room) return;
    ViewText view(ch);
    // With auto_look this gives the one-line form, otherwise the full list. A character who can't
    // see is told so by add_exits.
    add_exits(view, ch, *ch.in_room, argument == auto_look);
}

void do_examine(Char& ch, std::string_view argument) {
    const std::string word = Args{argument}.word();
    if (word.empty()) return send_to_char("Examine what?\n\r", ch);
    // The object is fixed before the look, so the rest of the examination concerns it even if the
    // look matches a person or something else by the same word.
    Obj* obj = get_obj_here(ch, word);
    if (!obj) return send_to_char("You don't see that here.\n\r", ch);

    do_look(ch, argument);
    // The look may have run a program that removed the object.
    if (obj->deleted) return;
    // "examine chest" becomes "look in chest", so the name is searched a second time and all the
    // checks of do_look apply again.
    show_examination(ch, *obj, [&] { do_look(ch, "in " + std::string(argument)); });
}

// As with examine's own looks, a viewer who cannot see is told so each time and
// still reads what his hands can tell.
void examine_object(Char& ch, Obj& obj, std::string_view word) {
    // The order matters: able_to_look must succeed before ch.in_room is dereferenced for the
    // light.
    const auto can_look_here = [&ch] {
        if (!able_to_look(ch)) return false;
        if (!in_the_dark(ch, *ch.in_room)) return true;
        send_to_char("&KIt is pitch black ... &n\n\r", ch);
        return false;
    };
    // The result is ignored: if the word does not fit the object, nothing is shown here and the
    // examination still follows.
    if (can_look_here()) look_at_object(ch, obj, word);
    if (obj.deleted) return;
    show_examination(ch, obj, [&] {
        if (can_look_here()) look_inside(ch, obj);
    });
}
