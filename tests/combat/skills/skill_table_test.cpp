/*
 * Checks the skill table as data: its name lookup, row order, global numbers, target kinds, flags,
 * class levels and damage nouns. No fight is set up; the tests read skill_table and skill_lookup
 * directly. One test writes shared state, resetting the global skill numbers before assign_gsns()
 * fills them again. Several checks go by row number, so adding, moving or renaming a row means
 * updating the expectations here as well.
 */
#include "world/tables/skills.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// Because lookup takes the first row that a word begins, this fails when an earlier name starts
// with the whole of a later one. "awe" in row 12 must stand before "awen" in row 13, or looking up
// "awe" would return 13.
TEST(SkillTable, EveryNameReadsBackAsItsOwnRow) {
    for (int sn = 0; sn < MAX_SKILL; ++sn)
        EXPECT_EQ(skill_lookup(skill_table[sn].name), sn) << skill_table[sn].name;
}

TEST(SkillTable, LookupTakesTheFirstRowTheWordBegins) {
    // Case is ignored and the word may be shorter than the name but not longer, so "acid blast x"
    // finds nothing. "magic" gives 155, magic lore, because that row comes before magic awareness
    // at 160. "lightning bolt" stops at 152, and one more letter is needed to reach the trap in
    // row 332.
    const std::pair<std::string_view, int> cases[] = {
        {"r", 0},
        {"re", 0},
        {"res", 0},
        {"rec", 191},
        {"", -1},
        {"zz", -1},
        {".", -1},
        {"FIRE", 102},
        {"magic", 155},
        {"ma", 155},
        {"ventri", 228},
        {"HAND OF zeth", 126},
        {"awe", 12},
        {"awen", 13},
        {"shock", 207},
        {"lightning bolt", 152},
        {"lightning bolt t", 332},
        {"two-h", 312},
        {"acid blast x", -1},
    };
    for (auto [word, sn] : cases) EXPECT_EQ(skill_lookup(word), sn) << '"' << word << '"';
}

// Other code knows rows by these numbers, so the order must not drift.
TEST(SkillTable, RowsStandWhereTheOrderPutsThem) {
    // A sample spread over the table. An inserted or removed row shifts everything after it, so
    // the first mismatch shows roughly where the change was made.
    const std::pair<std::string_view, int> rows[] = {
        {"acid blast", 1},
        {"adrenaline control", 3},
        {"animate dead", 7},
        {"astral", 10},
        {"awen", 13},
        {"boost", 22},
        {"channel", 33},
        {"charge weapon", 36},
        {"claim item", 39},
        {"cone of silence", 47},
        {"create water", 54},
        {"decay", 63},
        {"delayed effect", 64},
        {"destroy cursed", 65},
        {"dimension door", 72},
        {"dispel magic", 74},
        {"enchant armour", 85},
        {"enhance armour", 90},
        {"everlight", 94},
        {"flame of god", 106},
        {"flood", 110},
        {"gate", 118},
        {"glamour", 122},
        {"hand of Zeth", 126},
        {"holy weapon", 138},
        {"identify", 142},
        {"know alignment", 150},
        {"locate object", 154},
        {"magic lore", 155},
        {"magic awareness", 160},
        {"mana balm", 162},
        {"mercy", 170},
        {"nexus", 175},
        {"polymorph other", 180},
        {"portal", 181},
        {"quicken", 190},
        {"resurrect", 199},
        {"scry", 202},
        {"spiritual hammer", 213},
        {"story", 215},
        {"summon", 216},
        {"teleport", 220},
        {"transmute", 223},
        {"vampiric weapon", 226},
        {"ventriloquism", 228},
        {"word of recall", 235},
        {"atemi", 236},
        {"backhand", 238},
        {"peek", 281},
        {"whirlwind", 318},
        {"vampiric bite", 319},
        {"racial fatigue", 322},
        {"quest improvement", 325},
        {"dart trap", 326},
        {"race tail", 333},
        {"axe proficiency", 334},
        {"staff proficiency", 340},
        {"archaic language", 341},
        {"varthan language", 350},
    };
    for (auto [name, sn] : rows) EXPECT_EQ(skill_table[sn].name, name) << sn;
}

// Turns a row name into the spelling of its global: lower case, with spaces and hyphens as
// underscores. "two-handed weapons" becomes "two_handed_weapons", and "hand of Zeth" becomes
// "hand_of_zeth".
std::string global_name(std::string_view row) {
    std::string name;
    for (char c : row) name += c == ' ' || c == '-' ? '_' : static_cast<char>(std::tolower(c));
    return name;
}

TEST(SkillTable, BootGivesEveryGlobalTheNumberOfItsRow) {
// Builds the pointer and the expected name from one word, so the two cannot disagree. GSN(kick)
// gives the address of gsn_kick together with the text "kick".
#define GSN(name) std::pair<int*, std::string_view>(&gsn_##name, #name)
    // The list has to be complete: the count further down compares it with the rows that have a
    // global, so a new global needs a line here too.
    const std::pair<int*, std::string_view> globals[] = {
        GSN(awen),
        GSN(biofeedback),
        GSN(blindness),
        GSN(blink),
        GSN(breathing),
        GSN(brew),
        GSN(burn),
        GSN(burning_hands),
        GSN(chameleon_power),
        GSN(channel),
        GSN(charge),
        GSN(charm_person),
        GSN(chill_touch),
        GSN(continuous_effect),
        GSN(dark_claws),
        GSN(delayed_effect),
        GSN(domination),
        GSN(foci),
        GSN(fortitudes),
        GSN(golden_touch),
        GSN(hand_of_zeth),
        GSN(hex),
        GSN(high_explosive),
        GSN(invis),
        GSN(magic_lore),
        GSN(lucky_blow),
        GSN(mass_invis),
        GSN(mass_plague),
        GSN(mute),
        GSN(plague),
        GSN(poison),
        GSN(quicken),
        GSN(scribe),
        GSN(shocking_grasp),
        GSN(sleep),
        GSN(surge),
        GSN(swan_song),
        GSN(turn_undead),
        GSN(vanish),
        GSN(web),
        GSN(atemi),
        GSN(avoidance),
        GSN(backhand),
        GSN(backstab),
        GSN(barehanded_fighting),
        GSN(bash_door),
        GSN(berserk),
        GSN(bury_item),
        GSN(carve),
        GSN(catfall),
        GSN(circle),
        GSN(detect_traps),
        GSN(dirty_fighting),
        GSN(disable_traps),
        GSN(disarm),
        GSN(dodge),
        GSN(dual),
        GSN(elbow),
        GSN(engrave),
        GSN(enhanced_damage),
        GSN(fifth_attack),
        GSN(flashing_blades),
        GSN(forage),
        GSN(fourth_attack),
        GSN(haggle),
        GSN(headbutt),
        GSN(heighten_senses),
        GSN(herbalism),
        GSN(hide),
        GSN(impale),
        GSN(jab),
        GSN(juggle),
        GSN(kick),
        GSN(knee),
        GSN(lighten),
        GSN(meditation),
        GSN(mob_lore),
        GSN(modify_armour),
        GSN(movehidden),
        GSN(parry),
        GSN(peek),
        GSN(pick_lock),
        GSN(poison_weapon),
        GSN(ram),
        GSN(repair),
        GSN(rescue),
        GSN(retaliate),
        GSN(roundhouse_kick),
        GSN(scrolls),
        GSN(second_attack),
        GSN(shield_block),
        GSN(sharpen_weapon),
        GSN(slit_throat),
        GSN(smash),
        GSN(snapkick),
        GSN(snare),
        GSN(sneak),
        GSN(stake),
        GSN(stamina),
        GSN(staves),
        GSN(steal),
        GSN(stomp),
        GSN(strangle),
        GSN(study_books),
        GSN(taunt),
        GSN(third_attack),
        GSN(throw),
        GSN(throw_weapon),
        GSN(track),
        GSN(trip),
        GSN(two_handed_weapons),
        GSN(untangle),
        GSN(uppercut),
        GSN(wands),
        GSN(weapon_skill),
        GSN(whirlwind),
        GSN(vampiric_bite),
        GSN(clan_power),
        GSN(permanent_spell),
        GSN(racial_fatigue),
        GSN(religious_fatigue),
        GSN(weapon_spell),
        GSN(dart_trap),
        GSN(lightning_bolt_trap),
        GSN(race_tail),
    };
#undef GSN
    // The numbers are wiped first, so a value left by an earlier assignment cannot hide a global
    // that assign_gsns() skips.
    for (auto [global, name] : globals) *global = -1;
    assign_gsns();

    // Collects the assigned numbers; two globals sharing one row would make this set smaller than
    // the list.
    std::set<int> numbers;
    for (auto [global, name] : globals) {
        // An assertion, because the number is used as an index into the table on the next lines.
        ASSERT_TRUE(*global >= 0 && *global < MAX_SKILL) << name;
        EXPECT_EQ(global_name(skill_table[*global].name), name);
        // The link must hold in both directions: the global holds the row's number and the row
        // points back at that same global.
        EXPECT_EQ(skill_table[*global].pgsn, global) << name;
        numbers.insert(*global);
    }
    EXPECT_EQ(numbers.size(), std::size(globals));
    // Catches the opposite gap, a row that has a global which the list above leaves out.
    EXPECT_EQ(std::ranges::count_if(skill_table, [](const Skill& row) { return row.pgsn != nullptr; }),
              std::ssize(globals));
    EXPECT_EQ(gsn_quicken, 190);
    EXPECT_EQ(gsn_racial_fatigue, 322);
}

TEST(SkillTable, TargetKindsOfTheSpellsAndTheLaterRows) {
    // One counter for each target kind, indexed by the kind itself. Row 0 is skipped, and the
    // expected counts add up to the 235 rows visited: 61 + 62 + 65 + 30 + 17. Changing the kind of
    // a single row therefore upsets two of them.
    int kinds[5] = {};
    for (int sn = 1; sn <= 235; ++sn) ++kinds[skill_table[sn].target];
    EXPECT_EQ(kinds[TARGET_IGNORE], 61);
    EXPECT_EQ(kinds[TARGET_OFFENSIVE], 62);
    EXPECT_EQ(kinds[TARGET_DEFENSIVE], 65);
    EXPECT_EQ(kinds[TARGET_SELF], 30);
    EXPECT_EQ(kinds[TARGET_OBJECT], 17);

    // The exceptions among the rows from 236 on. A row there that is not named here has to be
    // TARGET_IGNORE, so a new skill with another kind must be added.
    const std::pair<std::string_view, TargetKind> later[] = {
        {"kick", TARGET_OFFENSIVE},          {"stake", TARGET_OFFENSIVE},
        {"weapon spell", TARGET_OFFENSIVE},  {"quest improvement", TARGET_OFFENSIVE},
        {"vampiric bite", TARGET_DEFENSIVE}, {"heighten senses", TARGET_SELF},
        {"lighten", TARGET_OBJECT},          {"poison weapon", TARGET_OBJECT},
    };
    for (int sn = 236; sn < MAX_SKILL; ++sn) {
        // The search compares only the name in each pair; reaching the end of the list means that
        // the row is not an exception.
        auto special =
            std::ranges::find(later, skill_table[sn].name, &std::pair<std::string_view, TargetKind>::first);
        TargetKind expected = special == std::end(later) ? TARGET_IGNORE : special->second;
        EXPECT_EQ(skill_table[sn].target, expected) << skill_table[sn].name;
    }
}

// Spells whose rules depend on how the caster's target is found.
TEST(SkillTable, SpellsHaveTheTargetKindTheirRulesNeed) {
    // Names are resolved through skill_lookup, which returns -1 for an unknown word. Each one must
    // therefore exist in the table, since the result is used as an index straight away.
    const std::pair<TargetKind, std::vector<std::string_view>> kinds[] = {
        {TARGET_OBJECT,
         {"charge weapon", "claim item", "enchant armour", "enchant weapon", "enhance armour", "flame of god",
          "gift item", "glamour", "harmonise", "holy weapon", "ice weapon", "identify", "recharge item",
          "transmute", "vampiric weapon", "create water", "detect poison"}},
        {TARGET_DEFENSIVE,
         {"awe", "continuous effect", "delayed effect", "destroy cursed", "dispel magic", "gate",
          "know alignment", "polymorph other", "lend health", "golden touch", "reparation", "bind flesh",
          "mend flesh", "empowerment", "share strength"}},
        {TARGET_SELF, {"change sex", "teleport", "word of recall", "gotterdammerung", "prayer"}},
        {TARGET_OFFENSIVE,
         {"magic missile", "acid breath", "air power", "blindness", "charm person", "condemn",
          "dancing weapon", "earth bind", "gale", "hand of Zeth", "soul blast", "turn undead", "web",
          "tangleweed"}},
        {TARGET_IGNORE,
         {"astral", "locate object", "summon", "blizzard", "gas breath", "earthquake", "call lightning",
          "mass heal", "feast", "faith shield", "warcry", "mass plague", "ventriloquism"}},
    };
    for (const auto& [kind, names] : kinds)
        for (std::string_view name : names) EXPECT_EQ(skill_table[skill_lookup(name)].target, kind) << name;
}

// The resist spells tell cold from heat by the ice flag; equipment applies enchantments directly.
TEST(SkillTable, FlagsThatSpellsRead) {
    // Both directions are checked: the cold pair must carry the flag and the fire pair must not,
    // or the two kinds of resistance could not be told apart.
    for (std::string_view name : {"cold barrier", "resist cold"})
        EXPECT_TRUE(skill_table[skill_lookup(name)].flags.has(SKF_ICE)) << name;
    for (std::string_view name : {"fire screen", "resist fire"})
        EXPECT_FALSE(skill_table[skill_lookup(name)].flags.has(SKF_ICE)) << name;

    std::set<std::string_view> enchantments;
    for (const Skill& row : skill_table)
        if (row.flags.has(SKF_ENCHANT)) enchantments.insert(row.name);
    // The whole set is compared, so an extra row with the flag fails just as a missing one does.
    EXPECT_EQ(enchantments,
              (std::set<std::string_view>{"enchant armour", "enchant weapon", "enhance armour"}));
}

// A combined class numbered from its base classes a <= b as 5 + 5a + b - a(a+1)/2.
std::vector<std::pair<int, std::pair<int, int>>> combined_classes() {
    // Pairs run with b starting at a, so a class joined with itself counts too. The numbers have
    // no gaps: base 0 with 0 to 4 gives 5 to 9, 1 with 1 gives 5 + 5 + 1 - 1 = 10, and 4 with 4
    // gives 5 + 20 + 4 - 10 = 19.
    std::vector<std::pair<int, std::pair<int, int>>> classes;
    for (int a = 0; a < 5; ++a)
        for (int b = a; b < 5; ++b) classes.push_back({5 + 5 * a + b - a * (a + 1) / 2, {a, b}});
    return classes;
}

// The rule is an upper bound: a combined class may learn a skill sooner than both of its parents,
// but not later than the earlier one.
TEST(SkillTable, CombinedClassesKeepWhatBothParentsLearn) {
    for (const Skill& row : skill_table)
        for (auto [combined, parent] : combined_classes())
            EXPECT_LE(row.skill_level[combined],
                      std::min(row.skill_level[parent.first], row.skill_level[parent.second]))
                << row.name << " for class " << combined;

    // The row that mixes the most parents: each combined class takes the earlier one.
    const std::array<int, SKILL_LEVEL_COLUMNS> channel = {12, 19, 500, 500, 36, 12,  12, 12, 12, 12, 19, 19,
                                                          19, 19, 500, 500, 36, 500, 36, 36, 1,  1,  500};
    EXPECT_EQ(skill_table[skill_lookup("channel")].skill_level, channel);
}

TEST(SkillTable, EachBaseClassLearnsSomethingAtOneAndEveryFewLevels) {
    for (int cls = 0; cls < 5; ++cls) {
        // The set sorts the levels and drops repeats, so the loop below walks upward and measures
        // the wait between one level with something new and the next.
        std::set<int> levels;
        for (const Skill& row : skill_table) levels.insert(row.skill_level[cls]);
        EXPECT_TRUE(levels.contains(1)) << cls;
        int last = 1;
        for (int level : levels) {
            if (level > 50) break;
            // From level 1 a next skill at 4 passes and one at 5 fails. Levels above 50 are left
            // out by the break.
            EXPECT_LE(level - last, 3) << "class " << cls << " waits from " << last << " to " << level;
            last = level;
        }
        // The gap check cannot see a class that simply stops learning early, so the last level
        // reached must be 48 or more.
        EXPECT_GE(last, 48) << cls;
    }
}

TEST(SkillTable, ImmortalRowsStayOutOfMortalHands) {
    for (std::string_view name : {"destroy life", "polymorph other", "gotterdammerung", "hog",
                                  "continuous effect", "mass plague", "boost"}) {
        const Skill& row = skill_table[skill_lookup(name)];
        // All columns are tested, the base and combined classes and the remaining ones alike; a
        // single level below 800 fails the row.
        EXPECT_TRUE(std::ranges::all_of(row.skill_level, [](int level) { return level >= 800; })) << name;
    }
}

TEST(SkillTable, AttackRowsHaveSpheresToResistAndANoun) {
    for (const Skill& row : skill_table) {
        // Only rows flagged SKF_MAGIC are held to this, and the traps and the weapon spell are
        // exempt.
        if (!row.flags.has(SKF_MAGIC) || row.name.ends_with("trap") || row.name == "weapon spell") continue;
        // The range ends just before SPHERE_GENERIC, so a cost in the generic sphere alone does
        // not count; at least one earlier sphere must have a cost above zero.
        EXPECT_TRUE(std::any_of(row.mana.begin(), row.mana.begin() + SPHERE_GENERIC, [](int m) {
            return m > 0;
        })) << row.name;
        EXPECT_FALSE(row.noun_damage.empty()) << row.name;
    }
}

}  // namespace
