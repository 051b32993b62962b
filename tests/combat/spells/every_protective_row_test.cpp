/*
 * Walks the whole skill table and casts each row whose function is in a fixed set, checking only
 * that nobody dies and that the number of rows is as expected. Rows are picked by function and not
 * by name, so one function can account for many rows. The same player, mobile and loaf serve all
 * casts, so effects pile up from one cast to the next.
 */
#include <set>

#include "combat/fight/fight_fixture.h"
#include "combat/magic/casting.h"
#include "combat/spells/healing.h"
#include "combat/spells/protective.h"

namespace {

class EveryRow : public FightTest {};

// Every protective and healing row, cast by a player and by a mobile at the
// lowest and the highest level, twice over, on another and on itself.
TEST_F(EveryRow, EveryProtectiveAndHealingRowCastsWithoutHarm) {
    // A new protective or healing function must be added here by hand, or its rows are passed over
    // without a failure. The total at the end changes with it.
    const std::set<SpellFunction> ours = {spell_ward,
                                          spell_chaos_shield,
                                          spell_darkness,
                                          spell_divine_protection,
                                          spell_empowerment,
                                          spell_share_strength,
                                          spell_resist_element,
                                          spell_biofeedback,
                                          spell_boost,
                                          spell_hog,
                                          spell_familiar,
                                          spell_detect_poison,
                                          spell_bundle,
                                          spell_mass_bless,
                                          spell_mass_invis,
                                          spell_inertial_barrier,
                                          spell_intellect_fortress,
                                          spell_faith_shield,
                                          spell_warcry,
                                          spell_cure,
                                          spell_heal,
                                          spell_divinity,
                                          spell_golden_touch,
                                          spell_medicine,
                                          spell_psychic_healing,
                                          spell_complete_healing,
                                          spell_mass_heal,
                                          spell_endurance,
                                          spell_mana_balm,
                                          spell_lend_health,
                                          spell_regeneration,
                                          spell_feast,
                                          spell_lay_hands,
                                          spell_cure_blindness,
                                          spell_cure_poison,
                                          spell_exorcise,
                                          spell_cell_adjustment,
                                          spell_reparation,
                                          spell_remove_hex,
                                          spell_remove_silence,
                                          spell_bind_flesh,
                                          spell_mend_flesh,
                                          spell_prayer};
    Player& ada = fighter("Ada", *hall);
    Char& imp = mob("imp", *hall);
    Object& bread = item_proto(4200, "bread", "a loaf", ITEM_FOOD);
    Obj& loaf = give(ada.ch, bread);
    int rows = 0;
    for (int sn = 1; sn < MAX_SKILL; ++sn) {
        const Skill& row = skill_table[sn];
        if (!ours.contains(row.spell_fun)) continue;
        ++rows;
        // Two levels, two casters and two targets make eight casts a row. When the imp casts, both
        // targets are the imp itself, so it never aims at the player.
        for (int level : {1, 500})
            for (Char* caster : {&ada.ch, &imp})
                for (Char* target : {&imp, caster}) {
                    // The argument is a global that spells read, so it is set again before each
                    // cast in case the last one changed it. Its two words serve spells that look
                    // for a name as well as those that expect a choice.
                    target_name = "imp good";
                    SpellTarget aim = target;
                    // Rows that work on an object get the loaf and rows without a target get an
                    // empty one, since a character would be the wrong kind of target for either.
                    if (row.target == TARGET_OBJECT) aim = &loaf;
                    if (row.target == TARGET_IGNORE) aim = {};
                    row.spell_fun(sn, level, *caster, aim);
                    // Lets the game advance one step, so that trouble left behind by a cast shows
                    // up while its row is still known.
                    pulse();
                    // Stops at once, because the next cast would otherwise use a character that
                    // has been removed.
                    ASSERT_FALSE(ada.ch.deleted || imp.deleted) << row.name;
                }
    }
    // The global outlives this test, so it is emptied for those that follow.
    target_name.clear();
    // The count catches a row that was pointed at another function, which the loop alone would
    // skip in silence.
    EXPECT_EQ(rows, 92) << "a row lost its spell";
}

}  // namespace
