// Every travel, object, creation, influence and special attack row, cast by
// a player and by a mobile at the lowest and the highest casting level, with
// a mobile, an object or nothing as the target, as the row's kind asks.
#include <string_view>

#include "../fight/fight_fixture.h"
#include "combat/magic/casting.h"

namespace {

// The test looks each name up with skill_lookup, so it has to match a row of skill_table that has
// a spell function. A name that fails stops the whole test and is printed in the message. The 70
// names make 70 x 2 levels x 2 casters = 280 casts.
constexpr std::string_view rows[] = {"astral",
                                     "decay",
                                     "dimension door",
                                     "mercy",
                                     "nexus",
                                     "planeshift",
                                     "portal",
                                     "resurrect",
                                     "scry",
                                     "shadow door",
                                     "summon",
                                     "teleport",
                                     "transport",
                                     "word of recall",
                                     "charge weapon",
                                     "claim item",
                                     "destroy cursed",
                                     "enchant armour",
                                     "enchant weapon",
                                     "enhance armour",
                                     "flame of god",
                                     "gift item",
                                     "glamour",
                                     "harmonise",
                                     "holy weapon",
                                     "ice weapon",
                                     "identify",
                                     "locate object",
                                     "recharge item",
                                     "transmute",
                                     "vampiric weapon",
                                     "animate dead",
                                     "army of darkness",
                                     "cone of silence",
                                     "control weather",
                                     "create food",
                                     "create spring",
                                     "create water",
                                     "everdark",
                                     "everlight",
                                     "flood",
                                     "gate",
                                     "spiritual hammer",
                                     "awe",
                                     "calm",
                                     "change sex",
                                     "continuous effect",
                                     "delayed effect",
                                     "destroy life",
                                     "dispel magic",
                                     "glitterdust",
                                     "incite brawl",
                                     "know alignment",
                                     "polymorph other",
                                     "story",
                                     "ventriloquism",
                                     "condemn",
                                     "death field",
                                     "detonate",
                                     "disintegrate",
                                     "energy drain",
                                     "soul blast",
                                     "gale",
                                     "holylight",
                                     "dancing weapon",
                                     "gotterdammerung",
                                     "hand of Zeth",
                                     "cream pie",
                                     "earth bind",
                                     "turn undead"};

// Adds nothing to FightTest; a type of its own gives these casts their own suite name.
class RuleSpellSweep : public FightTest {};

// No effect of a spell is checked here. A cast passes when the function returns and a player who
// cast it is not marked deleted.
TEST_F(RuleSpellSweep, EveryRowCastsAtBothEndsByPlayersAndMobiles) {
    corpse_protos();
    // Goes up by one per cast, so the arenas take 4000 to 4279 and no cast meets the characters or
    // objects an earlier one left in its room.
    int vnum = 4000;
    for (std::string_view name : rows) {
        const int sn = skill_lookup(name);
        // This must be an ASSERT, since the next line uses sn as an index into skill_table. Index
        // 0 counts as not found as well.
        ASSERT_GT(sn, 0) << name;
        const Skill& row = skill_table[sn];
        ASSERT_NE(row.spell_fun, nullptr) << name;
        for (int level : {1, 500}) {
            for (bool by_mobile : {false, true}) {
                Room& arena = lit(vnum++, "An arena");
                // Ada is made even when the mobile casts; she is then a bystander in the same
                // room.
                Player& ada = fighter("Ada", arena, level);
                Char& caster = by_mobile ? mob("mage", arena, level) : ada.ch;
                Char& orc = mob("orc", arena, 5);
                // LOC_NONE leaves the weapon carried instead of wielded. Being on the caster, it
                // is at hand for the rows that work on an object.
                Obj& rod = weapon(caster, 3, 1, 4, LOC_NONE);
                SpellTarget target;
                // A row that ignores its target keeps the empty SpellTarget, and a row of any kind
                // other than these two gets the orc.
                if (row.target == TARGET_OBJECT)
                    target = &rod;
                else if (row.target != TARGET_IGNORE)
                    target = &orc;
                // Free text of the cast line, which some spells read in place of the target. Its
                // two words serve both a spell that looks for a name and one that looks for a
                // direction, as gale does.
                target_name = "orc north";
                row.spell_fun(sn, level, caster, target);
                target_name.clear();
                // A mobile caster may be gone after its own spell, so the deleted flag counts
                // against the player alone. It is read before pulse() lets the game move on.
                EXPECT_FALSE(caster.deleted && &caster == &ada.ch) << name << " at " << level;
                pulse();
                // The text is dropped on purpose; reading it empties what Ada has been sent.
                ada.received();
            }
        }
    }
}

}  // namespace
