/*
 * Runs timed quests handed out by a questmaster mobile, and sells item improvements for the quest
 * points they earn. do_quest makes sure the character has a Quest record, then sends each
 * subcommand to its handler. Request rolls a reward and a kind, and a builder for that kind fills
 * in the target and adjusts the reward; complete, info and time later read that same record.
 * quest.type selects which alternative of quest.target is meaningful, so the two must change
 * together. quest.time is the time left while the type is nonzero, and the wait before the next
 * request while it is 0.
 */
#include "commands/society/quests.h"

#include <algorithm>
#include <climits>
#include <map>
#include <string>
#include <vector>

#include "base/arith.h"
#include "base/random.h"
#include "base/text.h"
#include "combat/fight/wounds.h"
#include "commands/talk/channels.h"
#include "commands/talk/say.h"
#include "world/output/act.h"
#include "world/output/send.h"
#include "world/records/area.h"
#include "world/records/char.h"
#include "world/records/mobile.h"
#include "world/records/object.h"
#include "world/records/quest.h"
#include "world/records/room.h"
#include "world/records/world.h"
#include "world/rules/carrying.h"
#include "world/rules/events.h"
#include "world/rules/finders.h"
#include "world/rules/instances.h"
#include "world/rules/lookups.h"
#include "world/rules/placement.h"
#include "world/rules/stats.h"
#include "world/rules/trust.h"
#include "world/tables/flag_lookup.h"
#include "world/tables/races.h"
#include "world/tables/skills.h"

namespace {

// Draws of a vnum, a room or a material stop here: a world may hold nothing that fits.
constexpr int max_draws = 10000;
// Charged after a completed quest and after giving one up alike; the shorter wait below applies
// when the master had nothing to offer.
constexpr int minutes_after_quest = 30;
constexpr int minutes_after_no_quest = 5;

// type_identity_t keeps the format parameter out of template deduction, so Args comes from the
// values alone and a plain string literal can convert to FormatString.
template <typename... Args>
void master_says(Char& master, FormatString<std::type_identity_t<Args>...> fmt, const Args&... args) {
    do_say(master, format<Args...>(fmt, args...));
}

// A drawn number need not belong to anything, so callers test the lookup for null and draw again.
int random_vnum() { return number_range(100, 65536); }

// Leaves the record idle: with type 0, time_report reads the minutes as the wait before the next
// quest. The score is deliberately outside this reset, as earned points outlive the quest.
void end_quest(Quest& quest, int minutes) {
    quest.target = std::monostate{};
    quest.type = 0;
    quest.reward = 0;
    quest.time = minutes;
}

// Also wipes the reward that quest_request rolled before it knew whether a quest could be built.
void no_quest(Char& ch, Char& master, Quest& quest) {
    master_says(master, "Sorry %s, I don't have any quests for you at the moment.", ch.name);
    end_quest(quest, minutes_after_no_quest);
}

// Samples by rejection: vnums are drawn until one names a glowing prototype of level 250 or lower.
// Gives null once the draws run out.
Object* draw_quest_object() {
    for (int draw = 0; draw < max_draws; ++draw) {
        Object* proto = get_obj_index(random_vnum());
        if (proto && proto->level <= 250 && proto->extra_flags.has(EXTRA_GLOW)) return proto;
    }
    return nullptr;
}

// The area's level range is widened by 2 at both ends: a level 20 character gets areas whose low
// level is at most 22 and whose high level is at least 18. A returned room has a non-null area,
// which object_quest relies on when it names the place.
Room* draw_quest_room(const Char& ch) {
    for (int draw = 0; draw < max_draws; ++draw) {
        Room* room = get_room_index(random_vnum());
        if (!room || !room->area) continue;
        const Area& area = *room->area;
        if (area.low_level <= ch.level + 2 && area.high_level >= ch.level - 2 && !area.flags.has(AREA_HIDDEN))
            return room;
    }
    return nullptr;
}

// The level window runs from one below the character up to, but not including, level + min(level /
// 3, 10). Level 30 accepts 29 to 39, level 60 accepts 59 to 69, and level 2 accepts only 1, since
// 2 / 3 is 0. The area test goes by trust instead of level.
bool fits_mobile_quest(const Char& ch, const Mobile& proto) {
    if (proto.level < ch.level - 1 || proto.level >= ch.level + std::min(ch.level / 3, 10)) return false;
    return proto.area && proto.area->low_level <= get_trust(ch) + 2 && !proto.area->flags.has(AREA_HIDDEN);
}

// The first instance, in character-list order, standing where it may be fought.
Char* huntable_instance(Mobile& proto) {
    for (Char& mob : proto.instances)
        if (mob.in_room && !mob.in_room->flags.has(ROOM_SAFE)) return &mob;
    return nullptr;
}

// Returns false before the master has said a word if no prototype or room turns up, so the caller
// can still have him refuse. Nothing is created until both are known.
bool object_quest(Char& ch, Char& master, Quest& quest, int minutes) {
    Object* proto = draw_quest_object();
    Room* room = proto ? draw_quest_room(ch) : nullptr;
    if (!room) return false;
    master_says(master, "Well %s, I would like you to retrieve an item that I lost recently.", ch.name);
    master_says(master, "I lost %s&x somewhere near %s&x.", proto->short_descr, room->name);
    master_says(master, "That is a place somewhere in %s&x.", room->area->name);
    master_says(master, "Can you get that for me please?");
    Obj& obj = create_object(proto, ch.level);
    obj_to_room(obj, room);
    // Both delays grow with the time granted: a 20 minute quest gives 2 * 20 + 5 = 45 ticks here
    // and (2 * 20 + 6) * 120 = 5520 for the grab event.
    set_timer_ticks(obj, 2 * minutes + 5);
    add_event_obj(obj, evt_imp_grab, (2 * minutes + 6) * 120);
    obj.extra_flags.set(EXTRA_GLOW);
    obj.extra_flags.set(EXTRA_QUEST);
    // The target is this one object, not its prototype, so another copy of the same item does not
    // complete the quest. Readers must check the Ref for null, as the object may be gone by then.
    quest.target = Ref<Obj>(&obj);
    return true;
}

// On failure this sends its own message and ends the quest, unlike object_quest and
// material_quest, so the caller must not refuse a second time.
bool mobile_quest(Char& ch, Char& master, Quest& quest) {
    for (int draw = 0; draw < max_draws; ++draw) {
        Mobile* proto = get_mob_index(random_vnum());
        if (!proto || proto->instances.empty() || !fits_mobile_quest(ch, *proto)) continue;
        // The prototype's level has passed, but a hunt also needs a living instance outside safe
        // rooms. That instance supplies the room for the hint, and its in_room is known to be
        // non-null.
        Char* mob = huntable_instance(*proto);
        if (!mob) continue;
        master_says(master, "%s my friend, I have a grim task for you.", ch.name);
        master_says(master, "My dire enemy, %s&x, has thwarted me for too long.", proto->short_descr);
        master_says(master, "Seem them out near %s&x and kill them for me if you please.",
                    mob->in_room->name);
        master_says(master, "That is a place somewhere in %s.",
                    mob->in_room->area ? mob->in_room->area->name.str() : std::string("the world"));
        // The prototype is stored, so the quest is not tied to the instance used for the hint. The
        // reward, however, is scaled by that instance's own level, and the difference passed may
        // be negative.
        quest.target = proto;
        quest.reward = compound_scale(quest.reward, 5, mob->level - ch.level);
        return true;
    }
    send_to_char("Bummer, no mobs your level.\n\r", ch);
    end_quest(quest, minutes_after_no_quest);
    return false;
}

// Cannot fail, so it returns nothing. Table percentages are running totals, and a row's own weight
// is its difference from the row before: totals of 10 and 25 give the second row 15. The reward is
// multiplied by 8 / weight, so a weight of 4 doubles it and 16 halves it; max keeps a weight of 0
// from dividing by zero.
void limb_quest(Char& ch, Char& master, Quest& quest) {
    const int row = number_range(0, body_part_count - 1);
    const int weight = body_part_table[row].percent - (row > 0 ? body_part_table[row - 1].percent : 0);
    quest.reward = mul_sat(quest.reward, 8) / std::max(weight, 1);
    // Two five-sided dice less 3 put the minimum between 1 below and 7 above the character: 19 to
    // 27 at level 20.
    const QuestGoal goal{body_part_table[row].parts, ch.level + dice(2, 5) - 3};
    quest.target = goal;
    master_says(master, "%s, my studies require me to study particular limbs.", ch.name);
    master_says(master, "Please would you find me a limb that has: %s.",
                flag_string(limbs_flags, goal.value));
    master_says(master, "Could you make the limb at least level %d?", goal.minimum);
}

// No living instance is needed here, because only the prototype's race and level go into the goal;
// a corpse of that race from another mobile serves as well. Failure is reported and cleaned up
// here, as in mobile_quest.
bool corpse_quest(Char& ch, Char& master, Quest& quest) {
    for (int draw = 0; draw < max_draws; ++draw) {
        Mobile* proto = get_mob_index(random_vnum());
        if (!proto || !fits_mobile_quest(ch, *proto)) continue;
        master_says(master, "%s, can you please find me a %s corpse?", ch.name, race_info(proto->race).name);
        master_says(master, "I find that my books do not give me sufficient information on these.");
        master_says(master, "I would like to do a post mortem examination of one.");
        quest.target = QuestGoal{proto->race, proto->level};
        master_says(master, "Please make the corpse of at least level %d.", proto->level);
        // Widened to long long so the product below cannot overflow an int. With a reward of 9000
        // and a race base of 1000 the result is 3000 + 1000 * 9000 / 2000 = 7500.
        const long long reward = quest.reward;
        quest.reward = saturate(reward / 3 + race_exp_base(proto->race) * reward / 2000);
        return true;
    }
    send_to_char("Bummer, no mobs your level.\n\r", ch);
    end_quest(quest, minutes_after_no_quest);
    return false;
}

// The first object of each material in the object list that is below the level.
std::map<int, Obj*> materials_found(int below_level) {
    // emplace leaves an existing key alone, which is what keeps the first object of each material.
    // The map holds plain pointers, so it is good only while no object is extracted.
    std::map<int, Obj*> found;
    for (Obj& obj : obj_list)
        if (obj.obj_index && obj.level < below_level) found.emplace(obj.obj_index->material, &obj);
    return found;
}

// Climbs out of nested containers first, because the carrier or room is looked up on the outermost
// object.
void material_hint(Char& ch, Obj& found) {
    Obj* outer = &found;
    while (outer->in_obj) outer = outer->in_obj;
    if (outer->carried_by)
        ch_printf(ch, "To start, you can find some carried by %s&x.\n\r", shown_name(ch, *outer->carried_by));
    else
        ch_printf(ch, "For starters, you can find some in %s&x.\n\r",
                  outer->in_room ? outer->in_room->name.str() : std::string("somewhere"));
}

// Asks only for materials that some object more than 10 levels below the character already has,
// and uses that object for the hint. Returns false without a word when nothing fits, leaving the
// refusal to quest_request.
bool material_quest(Char& ch, Char& master, Quest& quest) {
    // One less than the table size, so the last row of materials_table is never drawn.
    constexpr int rows = static_cast<int>(std::size(materials_table)) - 1;
    const std::map<int, Obj*> found = materials_found(ch.level - 10);
    for (int draw = 0; draw < max_draws && !found.empty(); ++draw) {
        const FlagEntry& material = materials_table[number_range(0, rows - 1)];
        const auto hit = found.find(material.value);
        if (hit == found.end()) continue;
        const long long reward = quest.reward;
        // Lower material values pay more. The factor is (200 - 1.5 * v) / 100: double at 0, 1.4 at
        // 40, so 10000 becomes 14000, and one half at 100. The cap at 100 keeps it from sinking
        // further.
        const long long v = std::min(material.value, 100);
        quest.reward = saturate((reward * 200 - reward * 3 * v / 2) / 100);
        master_says(master, "%s, I have need of a quantity of %s.", ch.name, material.name);
        // Three six-sided dice set the weight, 3 to 18, and the reward is multiplied by (t + 8) /
        // 15. A weight of 7 leaves it unchanged; a weight of 10 turns 14000 into 16800.
        const int t = dice(3, 6);
        quest.reward = saturate(static_cast<long long>(quest.reward) * (t + 8) / 15);
        quest.target = QuestGoal{material.value, t};
        master_says(master, "I need you to fetch more than %dKg of this material.", t);
        material_hint(ch, *hit->second);
        master_says(master, "Then I would be able to construct a device I'm working on.");
        return true;
    }
    return false;
}

void quest_request(Char& ch, Char& master) {
    Quest& quest = *ch.pcdata->quest;
    // One test covers both cases, since time counts down a running quest as well as the wait after
    // one.
    if (quest.time >= 1) return send_to_char("You can't ask for a quest right now.\n\r", ch);
    const int kind = number_range(0, 5);
    const int minutes = number_range(10, 30);
    // The last argument is 20 minus the minutes: 10 for the shortest limit, 0 at 20 minutes and
    // -10 for the longest.
    const int base = compound_scale(10000, 5, 20 - minutes);
    // Must be set before the switch, as the builders scale quest.reward in place. A base of 10000
    // gives 8000 to 12000; 6LL makes the upper bound a long long product, which saturate brings
    // back to an int.
    quest.reward = number_range(base * 4 / 5, saturate(base * 6LL / 5));
    quest.target = std::monostate{};

    bool given = false;
    // Kinds 2 and 4 have already explained and cleaned up their own failure, hence the direct
    // returns. Kinds 1 and 5 only report false and share the refusal below, where kind 0 also ends
    // up because it has no case.
    switch (kind) {
        case 1: given = object_quest(ch, master, quest, minutes); break;
        case 2:
            if (!mobile_quest(ch, master, quest)) return;
            given = true;
            break;
        case 3:
            limb_quest(ch, master, quest);
            given = true;
            break;
        case 4:
            if (!corpse_quest(ch, master, quest)) return;
            given = true;
            break;
        case 5: given = material_quest(ch, master, quest); break;
        default: break;
    }
    if (!given) return no_quest(ch, master, quest);
    master_says(master, "I would be most grateful if you would do this for me.");
    master_says(master, "I'll give you %d minutes to complete this quest.", minutes);
    // Time and type are written last, once a target exists; the nonzero type is what makes the
    // other subcommands treat the quest as running.
    quest.time = minutes;
    quest.type = kind;
}

// The carried objects that prove the quest done, or none when it is not.
std::vector<Obj*> quest_proof(Char& ch, const Quest& quest) {
    // Null when the target holds another alternative, and then kinds 3 to 5 find no proof.
    const QuestGoal* goal = std::get_if<QuestGoal>(&quest.target);
    std::vector<Obj*> proof;
    if (quest.type == 1) {
        const auto* ref = std::get_if<Ref<Obj>>(&quest.target);
        Obj* target = ref ? ref->get() : nullptr;
        if (target && !target->deleted && target->carried_by == &ch) proof.push_back(target);
        return proof;
    }
    if (!goal) return proof;
    int weight = 0;
    for (Obj& obj : ch.carrying) {
        switch (quest.type) {
            case 3:
                // Every wanted bit must be present, but extra ones are allowed: for a goal of 5, a
                // limb with 7 passes and one with 4 does not.
                if (obj.item_type == ITEM_LIMB && obj.level >= goal->minimum &&
                    (obj.value[0] & goal->value) == goal->value)
                    return {&obj};
                break;
            case 4:
                if (obj.item_type == ITEM_NPC_CORPSE && obj.level >= goal->minimum &&
                    obj.value[0] == goal->value)
                    return {&obj};
                break;
            case 5:
                // Worn objects are left out, so completing the quest never consumes equipment in
                // use. The break leaves only the switch, and the loop goes on to the next object.
                if (obj.worn() || !obj.obj_index || obj.obj_index->material != goal->value) break;
                proof.push_back(&obj);
                // Objects are gathered in carrying order until the minimum is reached, and only
                // those are handed over. With a minimum of 10 and weights 4, 5, 3 and 8, the first
                // three go and the last stays.
                weight = add_sat(weight, obj.weight);
                if (weight >= goal->minimum) return proof;
                break;
            default: break;
        }
    }
    // A pile that falls short is dropped here, so the caller extracts nothing from an unfinished
    // quest.
    return {};
}

// Kinds 1, 3, 4 and 5 are proved by carried objects, which are used up. A kill quest has none:
// type 2 is refused, and type -1 stands for one already done.
void quest_complete(Char& ch, Char& master) {
    Quest& quest = *ch.pcdata->quest;
    if (quest.type < -1 || quest.type == 0 || quest.type > 5)
        return send_to_char("You aren't questing at the moment.\n\r", ch);
    bool done = quest.type == -1;
    if (quest.type != 2 && quest.type != -1) {
        // The proof is collected in full before extraction starts, so ch.carrying is not altered
        // while quest_proof walks it.
        const std::vector<Obj*> proof = quest_proof(ch, quest);
        done = !proof.empty();
        for (Obj* obj : proof) extract_obj(*obj);
    }
    if (!done) return master_says(master, "But you haven't completed the quest!");
    // A reward of 10000 gives 10 plus a roll of 2 to 10, less 5: between 7 and 15 points.
    const int points = quest.reward / 1000 + dice(2, 5) - 5;
    master_says(master, "Thank you very much %s.", ch.name);
    master_says(master, "For that I'll give you %d quest points and %d gold.", points, quest.reward);
    // The payment has to come before end_quest, which sets the reward to 0.
    ch.gold = add_sat(ch.gold, quest.reward);
    quest.score = add_sat(quest.score, points);
    end_quest(quest, minutes_after_quest);
}

// Needs no questmaster. A target that does not match the type breaks out of the switch to the
// closing message instead of being read.
void quest_info(Char& ch) {
    const Quest& quest = *ch.pcdata->quest;
    const QuestGoal* goal = std::get_if<QuestGoal>(&quest.target);
    switch (quest.type) {
        case 1: {
            const auto* ref = std::get_if<Ref<Obj>>(&quest.target);
            Obj* target = ref ? ref->get() : nullptr;
            if (!target || target->deleted) return send_to_char("Your quest item is gone.\n\r", ch);
            return act("&gYou are sent to get $p.", ch, target, {}, TO_CHAR);
        }
        // A finished kill still carries its prototype in the target, so it is described in the
        // same words as an open one.
        case 2:
        case -1:
            if (const auto* proto = std::get_if<Mobile*>(&quest.target); proto && *proto)
                return act("&gYou are sent to kill $t.", ch, (*proto)->short_descr, {}, TO_CHAR);
            break;
        case 3:
            if (!goal) break;
            ch_printf(ch, "&gYou are sent to find a limb of at least level %d.&n\n\r", goal->minimum);
            return ch_printf(ch, "&gIt must contain the limbs: %s.&n\n\r",
                             flag_string(limbs_flags, goal->value));
        case 4:
            if (!goal) break;
            return ch_printf(ch, "&gYou are sent to find a %s corpse of at least level %d.&n\n\r",
                             race_info(goal->value).name, goal->minimum);
        case 5:
            if (!goal) break;
            return ch_printf(ch, "&gYou are sent to get %dKg of %s.&n\n\r", goal->minimum,
                             flag_string(materials_table, goal->value));
        default: break;
    }
    send_to_char("You aren't questing at the moment.\n\r", ch);
}

// The item is sought in the master's inventory, not the player's. The spell runs at the master's
// level but with the player as its character argument.
void quest_identify(Char& ch, Char& master, std::string_view argument) {
    const std::string name = Args{argument}.word();
    Obj* obj = name.empty() ? nullptr : get_obj_carry(master, name);
    if (!obj) return master_says(master, "I don't carry that item.");
    master_says(master, "The %s item has these properties:", obj->short_descr);
    const int sn = skill_lookup_exact("identify");
    if (sn > 0 && skill_table[sn].spell_fun)
        skill_table[sn].spell_fun(sn, spell_level(master.level), ch, obj);
}

// One thing quest points can buy: the words that name it (the second may be null), the base price,
// and the furthest modifier allowed. The limit is a function because some depend on the object's
// level: at level 50, armour class stops at -25 and hitroll at 5.
struct Improvement {
    const char* words[2];
    Apply location;
    int price;
    int (*limit)(const Obj& obj);
};

constexpr Improvement improvements[] = {
    {{"ac", nullptr}, APPLY_AC, 10, [](const Obj& o) { return o.level / -2; }},
    {{"attackroll", "hitroll"}, APPLY_HITROLL, 25, [](const Obj& o) { return o.level / 10; }},
    {{"damroll", nullptr}, APPLY_DAMROLL, 20, [](const Obj& o) { return o.level / 10; }},
    {{"str", "strength"}, APPLY_STRENGTH, 50, [](const Obj&) { return 2; }},
    {{"int", "intelligence"}, APPLY_INTELLIGENCE, 50, [](const Obj&) { return 2; }},
    {{"wis", "wisdom"}, APPLY_WISDOM, 50, [](const Obj&) { return 2; }},
    {{"dex", "dexterity"}, APPLY_DEXTERITY, 50, [](const Obj&) { return 2; }},
    {{"con", "constitution"}, APPLY_CONSTITUTION, 50, [](const Obj&) { return 2; }},
    {{"resilience", nullptr}, APPLY_RESILIENCE, 100, [](const Obj&) { return -10; }},
};

// Armour class and resilience are better the lower they go.
bool improves_down(int location) { return location == APPLY_AC || location == APPLY_RESILIENCE; }

// Matches whole words only, as str_cmp returns zero on equality. The result points into the static
// table and stays valid.
const Improvement* improvement_named(std::string_view word) {
    for (const Improvement& row : improvements)
        for (const char* name : row.words)
            if (name && !word.empty() && !str_cmp(word, name)) return &row;
    return nullptr;
}

// Every point already bought raises the price, with a rate of 100 for the same location and 10 for
// others. Buying str on an item with +2 str and -3 ac from earlier improvements sends 50 through
// rate 100 with amount 2, then rate 10 with amount 3. Affects from other sources are ignored.
int improvement_price(const Obj& obj, const Improvement& row, int sn) {
    int price = row.price;
    for (const Affect& af : obj.affected) {
        if (af.type != sn) continue;
        const int amount = improves_down(af.location) ? -af.modifier : af.modifier;
        price = compound_scale(price, af.location == row.location ? 100 : 10, amount);
    }
    return price;
}

void quest_improve(Char& ch, std::string_view argument) {
    Args args{argument};
    const std::string object_name = args.word();
    const std::string location_word = args.word();
    // Any third word turns the command into a price enquiry, which returns before the score is
    // checked or the object changed.
    const bool appraise = !args.word().empty();
    Obj* obj = object_name.empty() ? nullptr : get_obj_carry(ch, object_name);
    if (!obj) {
        if (!object_name.empty() && get_obj_wear(ch, object_name))
            return send_to_char("Take it off first.\n\r", ch);
        return send_to_char("Usage: quest improve <object> <type>\n\r", ch);
    }
    const Improvement* row = improvement_named(location_word);
    if (!row) {
        send_to_char("Locations are: ac, attackroll, damroll, str, int, wis, dex, con, resilience.\n\r", ch);
        return send_to_char("Use: 'quest improve <obj> <loc> appraise' for costs.\n\r", ch);
    }
    const int sn = skill_lookup_exact("quest improvement");
    const int price = improvement_price(*obj, *row, sn);
    const bool down = improves_down(row->location);
    const std::string word = flag_string(apply_table, row->location);
    if (appraise)
        return ch_printf(ch, "Cost to %s %s by 1 point: %d qp.\n\r", down ? "decrease" : "increase", word,
                         price);
    Quest& quest = *ch.pcdata->quest;
    if (quest.score < price) return send_to_char("You can't afford that improvement.\n\r", ch);

    Affect* existing = nullptr;
    // Improvements to one location share a single affect that grows, so its modifier doubles as
    // the count of points bought, which improvement_price depends on.
    for (Affect& af : obj->affected)
        if (af.type == sn && af.location == row->location) {
            existing = &af;
            break;
        }
    if (existing) {
        const int limit = row->limit(*obj);
        if (down ? existing->modifier <= limit : existing->modifier >= limit)
            return send_to_char("That item cannot be improved further.\n\r", ch);
        existing->modifier += down ? -1 : 1;
    } else {
        Affect* af = new_affect();
        af->type = sn;
        af->level = obj->level;
        af->duration = -1;
        af->location = row->location;
        af->modifier = down ? -1 : 1;
        obj->affected.push_front(*af);
    }
    // Paid last, after every refusal has had its chance to return.
    quest.score -= price;
    ch_printf(ch, "&gYou paid &y%d&g qp to improve &y%s&g.&n\n\r", price, word);
}

void time_report(Char& ch, const Quest& quest) {
    const bool questing = quest.type != 0;
    if (quest.time > 1)
        return questing
                   ? ch_printf(ch, "You have %d minutes left to complete the quest.\n\r", quest.time)
                   : ch_printf(ch, "You have %d minutes left before you can quest again.\n\r", quest.time);
    if (quest.time == 1)
        return send_to_char(questing ? "You have less than a minute to complete the quest.\n\r"
                                     : "You have less than a minute before you can quest again.\n\r",
                            ch);
    send_to_char("You aren't on a quest!\n\r", ch);
}

// The wait is as long as after a completed quest. The old reward stays in the record, harmlessly,
// until the next request overwrites it.
void give_up(Char& ch, Quest& quest) {
    if (quest.type == 0) return send_to_char("But you aren't questing!\n\r", ch);
    quest.target = std::monostate{};
    quest.type = 0;
    quest.time = minutes_after_quest;
    send_to_char("Ok, giving up on this quest :(\n\r", ch);
}

Char* find_master(Char& ch) {
    for (Char& mob : ch.in_room->people)
        if (mob.is_npc() && mob.act.has(ACT_QUESTMASTER)) return &mob;
    return nullptr;
}

}  // namespace

void do_quest(Char& ch, std::string_view argument) {
    // The helpers dereference pcdata, quest and in_room unchecked; this guard and the creation
    // below are what allow it.
    if (ch.is_npc() || !ch.pcdata || !ch.in_room) return;
    if (!ch.pcdata->quest) ch.pcdata->quest = new_quest();
    Quest& quest = *ch.pcdata->quest;
    Args args{argument};
    const std::string word = args.word();

    if (word == "info") return quest_info(ch);
    if (word == "improve") return quest_improve(ch, args.rest());
    if (word == "score" || word == "points")
        return ch_printf(ch, "&gYou have %d quest points.&n\n\r", quest.score);
    if (word == "time") return time_report(ch, quest);
    if (word == "cancel" || word == "giveup") return give_up(ch, quest);
    if (word != "request" && word != "complete" && word != "identify")
        return send_to_char(
            "Syntax: quest <option> <args>\n\rOptions: REQUEST, COMPLETE, INFO, SCORE, TIME, CANCEL, IMPROVE\n\r",
            ch);

    // Only request, complete and identify get this far and need a questmaster present; everything
    // above works anywhere. Unknown words are already gone, so the last line can assume identify.
    Char* master = find_master(ch);
    if (!master) return send_to_char("You can't do that here.\n\r", ch);
    if (word == "request") return quest_request(ch, *master);
    if (word == "complete") return quest_complete(ch, *master);
    quest_identify(ch, *master, args.rest());
}
