// Every castable row, cast by a player and by a mobile at the lowest and the
// highest level: through the cast command, then straight at each kind of
// target the row takes. Nothing may crash, leak, leave the cast's free text
// set, or remove a caster; a spell that is not an attack harms nobody.
#include <algorithm>
#include <climits>
#include <string_view>
#include <vector>

#include "combat/fight/fight_fixture.h"
#include "combat/magic/casting.h"
#include "world/rules/affects.h"

namespace {

struct Caster {
    bool mobile;
    int level;
    int statistics = 15;  // a player's five, stored and added by an affect
};

class EverySpell : public FightTest, public ::testing::WithParamInterface<Caster> {
  protected:
    void SetUp() override {
        FightTest::SetUp();
        corpse_protos();
    }

    Char& make_caster(Room& here) {
        const auto [mobile, level, statistics] = GetParam();
        Char& caster = mobile ? mob("sorcerer", here, level) : fighter("Ada", here, level).ch;
        caster.mana = {100000, 100000, 100000, 100000, 100000};
        if (caster.pcdata && statistics != 15) {
            PcData& pc = *caster.pcdata;
            pc.strength = pc.intelligence = pc.wisdom = pc.dexterity = pc.constitution = statistics;
            for (const int location :
                 {APPLY_STRENGTH, APPLY_INTELLIGENCE, APPLY_WISDOM, APPLY_DEXTERITY, APPLY_CONSTITUTION})
                (void)affect_to_char(caster, make_affect(0, 1, -1, location, statistics), nullptr);
        }
        return caster;
    }

    static void clear_away(Char& ch) {
        if (!ch.deleted) extract_char(ch, true);
    }

    // The cast command, with a target word of the row's kind.
    void cast_by_command(int sn) {
        Room& here = lit(next_vnum++, "A testing ground");
        Char& caster = make_caster(here);
        if (caster.pcdata) caster.pcdata->skill[sn] = 100;
        Char& orc = mob("orc", here, 20);
        give(caster, item_proto(next_vnum++, "trinket", "a trinket", ITEM_TREASURE));
        std::string_view word;
        if (skill_table[sn].target == TARGET_OFFENSIVE) word = "orc";
        if (skill_table[sn].target == TARGET_OBJECT) word = "trinket";
        target_name = std::string(word);
        do_cast(caster, sn, word);
        EXPECT_TRUE(target_name.empty());
        pulse(3);
        clear_away(orc);
        clear_away(caster);
        pulse();
    }

    // The spell function itself, at every target its kind allows: each sort
    // of object for an object spell, else a mobile, a player and the caster.
    void cast_directly(int sn) {
        const Skill& row = skill_table[sn];
        Room& here = lit(next_vnum++, "An arena");
        Char& caster = make_caster(here);
        Char& orc = mob("orc", here, 5);
        Char& bob = GetParam().mobile ? fighter("Bob", here, 5).ch : caster;
        std::vector<SpellTarget> aims;
        if (row.target == TARGET_OBJECT) {
            aims.emplace_back(&weapon(caster, 3, 1, 4, LOC_NONE));
            aims.emplace_back(&give(caster, item_proto(next_vnum++, "bread", "a loaf", ITEM_FOOD)));
            aims.emplace_back(&give(caster, item_proto(next_vnum++, "trinket", "a trinket", ITEM_TREASURE)));
        } else if (row.target == TARGET_IGNORE) {
            aims.emplace_back();
        } else {
            aims.emplace_back(&orc);
            if (row.target != TARGET_OFFENSIVE) aims.insert(aims.end(), {&bob, &caster});
        }
        const bool harmless = row.target != TARGET_OFFENSIVE && row.target != TARGET_IGNORE &&
                              !std::ranges::count(hurts_by_design, std::string_view(row.name));
        for (const SpellTarget& aim : aims) {
            if (caster.deleted || orc.deleted || bob.deleted) break;
            target_name = "orc north";
            row.spell_fun(sn, GetParam().level, caster, aim);
            target_name.clear();
            pulse();
            EXPECT_FALSE(caster.deleted);
            EXPECT_FALSE(harmless && (orc.deleted || bob.deleted));
        }
        clear_away(orc);
        if (&bob != &caster) clear_away(bob);
        clear_away(caster);
        pulse();
    }

    // Rows that take a willing target and still do it harm.
    static constexpr std::string_view hurts_by_design[] = {"gotterdammerung", "vampiric bite"};

    int next_vnum = 5000;
};

TEST_P(EverySpell, CastsEveryRowWithoutHarm) {
    int castable = 0;
    for (int sn = 1; sn < MAX_SKILL; ++sn) {
        const Skill& row = skill_table[sn];
        if (!row.spell_fun) continue;
        ++castable;
        SCOPED_TRACE(row.name);
        EXPECT_GT(row.mana[0] + row.mana[1] + row.mana[2] + row.mana[3] + row.mana[4], 0);
        cast_by_command(sn);
        cast_directly(sn);
    }
    EXPECT_EQ(castable, 225) << "a row gained or lost its spell";
}

INSTANTIATE_TEST_SUITE_P(PlayersAndMobiles, EverySpell,
                         ::testing::Values(Caster{false, 1}, Caster{false, 500}, Caster{true, 1},
                                           Caster{true, 500}, Caster{false, 500, INT_MAX},
                                           Caster{false, 500, INT_MIN}),
                         [](const auto& info) {
                             const int s = info.param.statistics;
                             return std::string(info.param.mobile ? "Mobile" : "Player") + "AtLevel" +
                                    std::to_string(info.param.level) +
                                    (s == 15 ? ""
                                     : s > 0 ? "WithTopStatistics"
                                             : "WithBottomStatistics");
                         });

}  // namespace
