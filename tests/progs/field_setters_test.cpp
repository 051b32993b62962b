// The programs' mset and oset: the fields they share with the immortals'
// set commands, and value expressions in place of plain numbers.
#include "progs/field_setters.h"

#include "prog_test.h"
#include "world/records/clan.h"
#include "world/records/quest.h"
#include "world/rules/stats.h"
#include "world/tables/skills.h"

namespace {

class FieldSetters : public ProgTest {
  protected:
    Room& hall = place(3001, "A hall");
    Char& guard = mobile(1200, hall);
};

TEST_F(FieldSetters, ValueExpressionsAndThePlayerFields) {
    Player& ada = walker("Ada", hall);
    ada.ch.pcdata->multiclass = {MULTI_FIRST, 0, 0, 0, 0};
    ada.ch.pcdata->quest = new_quest();
    Clan& clan = *new_clan();
    clan.name = "Ravens";
    mark_log();
    run_text(guard,
             "mset ada gold 2k\nmset ada practice strlen(four)\nmset ada qscore 12\n"
             "mset ada multi thief aspire\nmset ada clan ravens\nmset ada clanrank 6\nmset ada clanrank 4\n"
             "mset ada title the Bold");
    EXPECT_EQ(ada.ch.gold, 2000);
    EXPECT_EQ(ada.ch.practice, 4);
    ASSERT_NE(ada.ch.pcdata->quest, nullptr);
    EXPECT_EQ(ada.ch.pcdata->quest->score, 12);
    EXPECT_EQ(ada.ch.pcdata->multiclass[2], MULTI_ASPIRING);
    EXPECT_EQ(ada.ch.pcdata->clan, &clan);
    EXPECT_EQ(ada.ch.pcdata->clanrank, 2);
    EXPECT_EQ(reports("mset clanrank: bad clan rank 6."), 1);
    EXPECT_EQ(reports("mset clanrank: too many cheiftans."), 1);
    EXPECT_EQ(ada.ch.pcdata->title.view(), " the Bold");

    ada.ch.affected_by.set(AFF_POLYMORPH);
    const Sex sex = ada.ch.sex;
    mark_log();
    run_text(guard, "mset ada sex female\nmset ada clan nowhere\nmset ada multi bard clear");
    EXPECT_EQ(ada.ch.sex, sex);
    EXPECT_EQ(reports("mset: invalid sex."), 0);
    EXPECT_EQ(reports("mset clan: non-existant clan."), 1);
    EXPECT_EQ(reports("mset multi: bad class name bard"), 1);
}

// A mobile's title goes to the title setter, which reports it; an object's
// required skill is whatever the word looks up, none when it names no skill.
TEST_F(FieldSetters, TitleOfAnyCharacterAndTheSkillAnObjectRequires) {
    Obj& sword = object_on(guard, 150, ITEM_WEAPON, "sword");
    mark_log();
    run_text(guard, "mset self title the Grim\noset sword required kick");
    EXPECT_EQ(reports("Set_title: NPC."), 1);
    EXPECT_EQ(reports("unknown field"), 0);
    EXPECT_EQ(sword.required, skill_lookup("kick"));
    mark_log();
    run_text(guard, "oset sword required nosuch");
    EXPECT_EQ(sword.required, -1);
    EXPECT_EQ(reports("oset"), 0);
}

// A program's refusals of a full rank come before its test of the rank held.
TEST_F(FieldSetters, ARankAlreadyHeldIsStillRefusedWhenFull) {
    Player& ada = walker("Ada", hall);
    Clan& clan = *new_clan();
    clan.name = "Ravens";
    set_clan_rank(ada.ch, clan, 5);
    mark_log();
    run_text(guard, "mset ada clanrank 5");
    EXPECT_EQ(reports("mest clanrank: already an overlord."), 1);
    EXPECT_EQ(ada.ch.pcdata->clanrank, 5);
}

}  // namespace
