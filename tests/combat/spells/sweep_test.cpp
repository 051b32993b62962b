// Every attack and offensive affect row, cast by a player and by a mobile at
// the lowest and the highest casting level, against a fresh mobile.
#include <string_view>

#include "../fight/fight_fixture.h"

namespace {

// Each name has to match a row of skill_table that has a spell function and a mana cost. The 63
// names make 63 x 2 levels x 2 casters = 252 casts. A new attack or offensive affect is swept once
// its name is added here.
constexpr std::string_view rows[] = {"inflict pain",
                                     "magic missile",
                                     "mind thrust",
                                     "burn",
                                     "psychic crush",
                                     "cause agony",
                                     "harm",
                                     "high explosive",
                                     "project force",
                                     "flamestrike",
                                     "shock",
                                     "lightning bolt",
                                     "fireball",
                                     "ice lance",
                                     "psionic blast",
                                     "agitation",
                                     "power word",
                                     "ballistic attack",
                                     "control flames",
                                     "acid blast",
                                     "air power",
                                     "earth power",
                                     "fire power",
                                     "spirit power",
                                     "water power",
                                     "acid breath",
                                     "fire breath",
                                     "frost breath",
                                     "lightning breath",
                                     "gas breath",
                                     "blizzard",
                                     "inferno",
                                     "cyclone",
                                     "hellfire",
                                     "wave of oblivion",
                                     "meteor swarm",
                                     "ultrablast",
                                     "colour spray",
                                     "earthquake",
                                     "call lightning",
                                     "blindness",
                                     "confusion",
                                     "hex",
                                     "ego whip",
                                     "faerie fire",
                                     "fear",
                                     "mind mist",
                                     "mute",
                                     "plague",
                                     "psychic drain",
                                     "warp flesh",
                                     "weaken",
                                     "drain heat",
                                     "freeze",
                                     "poison",
                                     "charm person",
                                     "domination",
                                     "sleep",
                                     "lullaby",
                                     "mass plague",
                                     "web",
                                     "tangleweed",
                                     "vampiric bite"};

// Adds nothing to FightTest; a type of its own keeps these casts in a suite apart from the other
// sweep.
class SpellSweep : public FightTest {};

// Neither damage nor affects are checked. A cast passes when the function returns and its caster
// is not marked deleted, whatever becomes of the orc.
TEST_F(SpellSweep, EveryRowCastsAtBothEndsOfTheLevelsByPlayersAndMobiles) {
    // Needed before the first cast: a level 500 attack can kill the level 5 orc, and a death makes
    // a corpse from these prototypes.
    corpse_protos();
    // Goes up by one per cast, from 4000 to 4251, so every cast has an arena to itself and no
    // earlier victim is caught in a spell that strikes the whole room.
    int vnum = 4000;
    for (std::string_view name : rows) {
        const int sn = skill_lookup(name);
        // Must stop the test, since sn is used as an index into skill_table right after. Index 0
        // counts as not found too.
        ASSERT_GT(sn, 0) << name;
        const Skill& row = skill_table[sn];
        ASSERT_NE(row.spell_fun, nullptr) << name;
        // The cost may lie in any of the five mana pools, so the sum is tested: a row with 0, 0,
        // 15, 0, 0 passes, one with five zeros fails. This is an EXPECT, so a free row is reported
        // and still cast.
        EXPECT_TRUE(row.mana[0] + row.mana[1] + row.mana[2] + row.mana[3] + row.mana[4] > 0) << name;
        for (int level : {1, 500}) {
            for (bool by_mobile : {false, true}) {
                Room& arena = lit(vnum++, "An arena");
                Player& ada = fighter("Ada", arena, level);
                // With the mobile as caster, Ada stays in the arena as a bystander.
                Char& caster = by_mobile ? mob("mage", arena, level) : ada.ch;
                Char& orc = mob("orc", arena, 5);
                // A row that ignores its target gets an empty one, as the spell then finds its own
                // victims; the others get the orc.
                row.spell_fun(sn, level, caster,
                              row.target == TARGET_IGNORE ? SpellTarget{} : SpellTarget{&orc});
                // Unlike in the sweep of the rule spells, a mobile caster has to survive as well.
                // The flag is read before pulse() lets the game move on.
                EXPECT_FALSE(caster.deleted) << name << " at " << level;
                pulse();
                // Empties what Ada has been sent; the text itself is not checked.
                ada.received();
            }
        }
    }
}

}  // namespace
