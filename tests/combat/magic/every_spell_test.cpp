// Every castable row, cast by a player and by a mobile at the lowest and the
// highest level: nothing may crash, leak or leave the cast's free text set.
#include "combat/fight/fight_fixture.h"
#include "combat/magic/casting.h"

namespace {

class EverySpell : public FightTest {
  protected:
    void cast_all(bool as_mobile, int level) {
        for (int sn = 1; sn < MAX_SKILL; ++sn) {
            if (!skill_table[sn].spell_fun) continue;
            SCOPED_TRACE(skill_table[sn].name);
            Room& here = lit(5000 + sn, "A testing ground");
            Char& caster = as_mobile ? mob("sorcerer", here, level) : fighter("Ada", here, level).ch;
            caster.mana = {100000, 100000, 100000, 100000, 100000};
            if (!as_mobile) caster.pcdata->skill[sn] = 100;
            Char& orc = mob("orc", here, 20);
            Object& trinket = item_proto(9500 + sn, "trinket", "a trinket", ITEM_TREASURE);
            give(caster, trinket);
            std::string_view word;
            switch (skill_table[sn].target) {
                case TARGET_OFFENSIVE: word = "orc"; break;
                case TARGET_OBJECT: word = "trinket"; break;
                default: break;
            }
            target_name = std::string(word);
            do_cast(caster, sn, word);
            EXPECT_TRUE(target_name.empty());
            pulse(3);
            if (!orc.deleted) extract_char(orc, true);
            if (!caster.deleted) extract_char(caster, true);
            pulse();
        }
    }
};

TEST_F(EverySpell, ByAPlayerAtLevelOne) { cast_all(false, 1); }
TEST_F(EverySpell, ByAPlayerAtLevelFiveHundred) { cast_all(false, 500); }
TEST_F(EverySpell, ByAMobileAtLevelOne) { cast_all(true, 1); }
TEST_F(EverySpell, ByAMobileAtLevelFiveHundred) { cast_all(true, 500); }

}  // namespace
