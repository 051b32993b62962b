/*
 * Plays two rival priests against each other, Ada for Solace through the order Lanterns and Bo for
 * Ember through Ashguard, who begin in the same room of one area. Commands are typed by one of
 * them, and the effects are read from the other's screen and from the area, order and religion
 * records. Karma is the shared currency: taking an area and calling a holy war spend it, and
 * donations restore it. Taking an area sets its order and token room and plants the religion's
 * token there; overtaking undoes all three, and the boot step plants tokens again from the saved
 * fields.
 */
#include "commands/society/religions.h"

#include <filesystem>

#include "combat/fight/death.h"
#include "combat/magic/casting.h"
#include "commands/play_fixture.h"
#include "commands/society/clans.h"
#include "platform/files.h"
#include "world/records/area.h"
#include "world/records/char.h"
#include "world/records/clan.h"
#include "world/records/religion.h"
#include "world/records/room.h"
#include "world/records/sysinfo.h"
#include "world/records/world.h"
#include "world/rules/stats.h"
#include "world/upcalls.h"

namespace {

using testing::AllOf;
using testing::Contains;
using testing::HasSubstr;
using testing::Not;

// The references are filled in the order declared, so the token records, religions, orders, rooms
// and players all exist when the constructor body ties them together.
class Religions : public Play {
  protected:
    Religions() {
        solace.name = "Solace";
        solace.display = "Solace";
        solace.god = "Lamplighter";
        solace.alignmin = 0;
        solace.alignmaxn = 1000;
        solace.token = lamp.vnum;
        ember.name = "Ember";
        ember.god = "Unquenched";
        ember.alignmin = -1000;
        ember.alignmaxn = 1000;
        ember.token = brazier.vnum;
        lanterns.name = "Lanterns";
        lanterns.type = CLANTYPE_ORDER;
        lanterns.religion = &solace;
        ashguard.name = "Ashguard";
        ashguard.type = CLANTYPE_ORDER;
        ashguard.religion = &ember;
        moor.name = "The Moor";
        area_list.push_back(moor);
        // Both rooms lie in the one area, which lets a test move a priest away from the token
        // without leaving the area.
        heath.area = tor.area = &moor;
        for (Player* p : {&ada, &bo}) p->ch.level = 20;
        ada.ch.pcdata->religion = &solace;
        bo.ch.pcdata->religion = &ember;
        // Rank 4 is enough to take an area, where 3 is refused. A holy war wants more, and the
        // tests raise the rank to 5 for it.
        set_clan_rank(ada.ch, lanterns, 4);
        set_clan_rank(bo.ch, ashguard, 4);
        // Taking an area costs 50, so each order can afford it; a test that needs a refusal lowers
        // the karma itself.
        lanterns.karma = ashguard.karma = 100;
    }

    // The vnum is set before the record is linked, since a religion knows its token by that number
    // alone.
    Object& token(int vnum, std::string_view short_descr) {
        Object& made = *new_obj_index();
        made.vnum = vnum;
        made.name = "token";
        made.short_descr = short_descr;
        link_obj_index(made);
        return made;
    }

    Object& lamp = token(3750, "a golden lamp");
    Object& brazier = token(3751, "a brazier of coals");
    Religion& solace = *new_religion();
    Religion& ember = *new_religion();
    Clan& lanterns = *new_clan();
    Clan& ashguard = *new_clan();
    Area& moor = *new_area();
    Room& heath = room(3001, "The Heath");
    Room& tor = room(3002, "The Tor");
    Player& ada = player("Ada", heath);
    Player& bo = player("Bo", heath);
};

TEST_F(Religions, KarmaBendsTowardTheMiddle) {
    struct Case {
        int karma, amount, change;
    };
    // The third number is the change that really happens, not the karma reached: 600 with -10 ends
    // at 589, and 2000 with 10 ends at 2008. In these rows a gain comes out equal or smaller and a
    // loss equal or larger, until at 5000 a gain of 2 is worth nothing.
    const Case cases[] = {
        {600, -10, -11},   {2000, 10, 8}, {0, 10, 10},     {-3000, 5, 4},
        {-1500, -10, -11}, {5000, 2, 0},  {-5000, -2, -7}, {100, -50, -50},
    };
    for (const Case& c : cases) {
        // Each row starts from its own karma, so the result of the row before has no influence.
        lanterns.karma = c.karma;
        EXPECT_EQ(change_karma(lanterns, c.amount), c.karma + c.change) << c.karma << " " << c.amount;
    }
    // This clan is not made an order, so the call must return the old 7 and leave a line in the
    // log.
    Clan& band = *new_clan();
    band.karma = 7;
    EXPECT_EQ(change_karma(band, 5), 7);
    EXPECT_THAT(logged(), Contains(HasSubstr("Modifying karma on a clan/guild.")));
}

// The area's name is the builder's text: only the announcement's own codes expand.
TEST_F(Religions, ATakenAreasNameIsAnnouncedAsWritten) {
    // The name holds the same kind of codes as the announcement's template. Bo must see them
    // letter for letter, with only the real actor and god filled in.
    moor.name = "$n's $t Moor";
    lanterns.karma = 100;
    ada.types("religion take");
    EXPECT_THAT(bo.received(), HasSubstr("Ada has shown $n's $t Moor the wrath of Lamplighter."));
}

TEST_F(Religions, PriestsTakeAnAreaAndRivalsOvertakeIt) {
    // One mobile left is enough to refuse, even though karma and rank would do.
    moor.mobiles = 1;
    EXPECT_THAT(ada.types("religion take"), HasSubstr("There are still 1 mobiles left in this area."));
    moor.mobiles = 0;
    lanterns.karma = 40;
    EXPECT_THAT(ada.types("religion take"),
                HasSubstr("Your god refuses to grant anyone from your order that power."));
    lanterns.karma = 100;
    // Overtaking applies only to an area that some order holds.
    EXPECT_THAT(bo.types("religion overtake"), HasSubstr("No need to overtake, no-one controls this area."));

    EXPECT_THAT(bo.types("look"), Not(HasSubstr("golden lamp")));
    // Taking the area writes its file straight away, so the directory and the file name must be
    // there before the command is typed.
    std::filesystem::create_directories("area");
    moor.file_name = "moor.are";
    moor.flags.clear(AREA_ADDED);  // as an area read from its file
    ada.types("religion take");
    // The conquest reaches the area's file at once.
    EXPECT_THAT(platform::read_file("area/moor.are").value_or(""), HasSubstr("TokenRoom"));
    EXPECT_THAT(bo.received(), HasSubstr("Ada has shown The Moor the wrath of Lamplighter."));
    EXPECT_EQ(moor.order, &lanterns);
    EXPECT_EQ(moor.tokenroom, heath.vnum);
    // The price is 50 out of 100.
    EXPECT_EQ(lanterns.karma, 50);
    ASSERT_FALSE(heath.contents.empty());
    // The reference is kept so that the later overtaking can be seen on this very object, through
    // its deleted mark.
    Obj& planted = *heath.contents.front();
    EXPECT_EQ(planted.obj_index, &lamp);
    EXPECT_EQ(planted.item_type, ITEM_NPC_CORPSE);
    // The holder and the rival get different refusals: one has nothing to gain, the other must
    // remove the token first.
    EXPECT_THAT(ada.types("religion take"), HasSubstr("Your religion already controls this area."));
    EXPECT_THAT(bo.types("religion take"), HasSubstr("Destroy their token first by using 'overtake'."));
    EXPECT_THAT(ada.types("religion"), HasSubstr(" 1:  The Moor,  order"));

    // Bo leaves the token's room but not the area, and that is enough for a refusal. The character
    // is taken out of the old room before being put in the new one.
    char_from_room(bo.ch);
    char_to_room(bo.ch, tor);
    EXPECT_THAT(bo.types("religion overtake"),
                HasSubstr("You need to be at the controlling religions token"));
    char_from_room(bo.ch);
    char_to_room(bo.ch, heath);
    bo.types("religion overtake");
    // Overtaking frees the area but does not hand it to the victor, who still has to take it. The
    // token room goes back to -1, meaning none.
    EXPECT_EQ(moor.order, nullptr);
    EXPECT_EQ(moor.tokenroom, -1);
    EXPECT_TRUE(planted.deleted);
    EXPECT_EQ(ashguard.karma, 100);  // overtaking costs nothing

    // The area is free by now, so rank is what stands in the way.
    bo.ch.pcdata->clanrank = 3;
    EXPECT_THAT(bo.types("religion take"), HasSubstr("You aren't high enough in your order to do this."));
    // The new clan is made an order but given no religion. Its type is set through the player's
    // record, which points to it once the rank has been given.
    set_clan_rank(bo.ch, *new_clan(), 4);
    bo.ch.pcdata->clan->type = CLANTYPE_ORDER;
    EXPECT_THAT(bo.types("religion take"), HasSubstr("Your order serves no religion."));
    // Rank 5 gets past the rank check of the holy war, so the missing religion is what answers.
    bo.ch.pcdata->clanrank = 5;
    EXPECT_THAT(bo.types("clan holywar"), HasSubstr("Your order serves no religion."));
    EXPECT_THAT(bo.types("clan initiate ada"), HasSubstr("Your order serves no religion."));
    // The refused initiation must leave Ada in her own order.
    EXPECT_EQ(ada.ch.pcdata->clan, &lanterns);
}

TEST_F(Religions, TokensAreBackAtBootAndABadAreaSparesTheRest) {
    Area& downs = *new_area();
    downs.name = "The Downs";
    area_list.push_back(downs);
    Room& barrow = room(3100, "A Barrow");
    // The barrow belongs to the Downs, so of the two areas that name it as their token room only
    // the Downs has a valid claim.
    barrow.area = &downs;
    moor.order = &lanterns;
    moor.tokenroom = barrow.vnum;  // a room of another area
    downs.order = &ashguard;
    downs.tokenroom = barrow.vnum;
    // An order that serves no religion holds no area either.
    Area& fen = *new_area();
    fen.name = "The Fen";
    area_list.push_back(fen);
    Room& pool = room(3200, "A Pool");
    pool.area = &fen;
    Clan& lost = *new_clan();
    lost.name = "Lost";
    lost.type = CLANTYPE_ORDER;
    fen.order = &lost;
    fen.tokenroom = pool.vnum;
    // The Moor was listed first, by the fixture, so the bad entry comes before the good one and
    // the step has to carry on past it.
    place_religion_tokens();
    EXPECT_EQ(fen.order, nullptr);
    EXPECT_TRUE(pool.contents.empty());
    EXPECT_THAT(logged(), Contains(HasSubstr("Order Lost of area The Fen serves no religion.")));
    // A claim that cannot be honoured is dropped from the area as well as logged.
    EXPECT_EQ(moor.order, nullptr);
    EXPECT_THAT(logged(), Contains(HasSubstr("Token room bad for area The Moor(")));
    EXPECT_EQ(downs.order, &ashguard);
    ASSERT_FALSE(barrow.contents.empty());
    // The token is Ember's, not Solace's, although the Moor named this room too.
    EXPECT_EQ(barrow.contents.front()->obj_index, &brazier);
    EXPECT_EQ(barrow.contents.front()->item_type, ITEM_PC_CORPSE);
}

TEST_F(Religions, PrayersReachTheGodByHisWholeName) {
    Player& god = player("Lamplighter", tor);
    // This name is the beginning of the god's name, so a match on a prefix would deliver the
    // prayer here as well.
    Player& near = player("Lamplight", tor);
    const std::string prayed = ada.types("pray keep the light");
    EXPECT_THAT(prayed, HasSubstr("You get down on your knees and pray to Lamplighter."));
    EXPECT_THAT(prayed, HasSubstr("You pray 'keep the light'"));
    EXPECT_THAT(bo.received(), HasSubstr("Ada gets down on its knees and prays to Lamplighter."));
    EXPECT_THAT(god.received(), HasSubstr("<PRAYER:Ada> keep the light"));
    EXPECT_THAT(near.received(), Not(HasSubstr("PRAYER")));
    god.ch.level = 5;
    // The god's own player follows no religion now, so there is nobody to pray to.
    god.ch.pcdata->religion = nullptr;
    EXPECT_THAT(god.types("pray"), HasSubstr("You don't know who to pray to."));
}

TEST_F(Religions, HolyPowerGrantsByRankOnceAFatigue) {
    // Ember grants no skills, so Bo has none to call on.
    EXPECT_THAT(bo.types("holypower"), HasSubstr("You don't know how."));
    // The level of a granted skill is measured against rank in the order. Ada has rank 4, so kick
    // at 4 is hers and hide at 5 is not; her character level of 20 would have allowed both.
    RelSkill& kick = *new_religion_skill();
    kick.name = skill_lookup("kick");
    kick.level = 4;
    RelSkill& hide = *new_religion_skill();
    hide.name = skill_lookup("hide");
    hide.level = 5;
    solace.relskill.push_back(kick);
    solace.relskill.push_back(hide);
    const std::string list = ada.types("holypower");
    EXPECT_THAT(list, AllOf(HasSubstr("You have access to the religious skill(s):\n\r    'kick'\n\r"),
                            Not(HasSubstr("'hide'"))));
    EXPECT_THAT(ada.types("holypower hide"), HasSubstr("Lamplighter hasn't given you that power."));
    // An abbreviation finds the skill.
    EXPECT_THAT(ada.types("holypower ki"), Not(HasSubstr("hasn't given")));
    EXPECT_THAT(bo.received(), HasSubstr("Ada calls upon Lamplighter."));
    // The flag marks a granted use only while the command runs and must be gone when it ends,
    // whatever the skill did.
    EXPECT_EQ(ada.ch.pcdata->state_flags & STATE_GRANTED_USE, 0);
    // The first use leaves a fatigue that blocks the second, and a trust of 300 passes over it.
    EXPECT_THAT(ada.types("holypower kick"), HasSubstr("Lamplighter doesn't favour you at this point."));
    ada.ch.trust = 300;
    EXPECT_THAT(ada.types("holypower kick"), Not(HasSubstr("doesn't favour")));
}

TEST_F(Religions, HolyPowerCastsAnUnlearnedSpellWithTheWholeLine) {
    RelSkill& voice = *new_religion_skill();
    voice.name = skill_lookup("ventriloquism");
    voice.level = 2;
    solace.relskill.push_back(voice);
    // Every pool is filled, so a lack of mana cannot be what stops the spell.
    for (int& pool : ada.ch.mana) pool = 1000;
    // A skill of zero shows that the grant alone allows the cast.
    ada.ch.pcdata->skill[voice.name] = 0;
    // The first word picks the spell by abbreviation and the second names who seems to speak; the
    // rest must arrive whole.
    ada.types("holypower ventri guard the gate is open");
    EXPECT_THAT(bo.received(), HasSubstr("the gate is open"));
    // Words left in target_name would outlast the command, so it must be empty again, as the flag
    // must be cleared.
    EXPECT_TRUE(target_name.empty());
    EXPECT_EQ(ada.ch.pcdata->state_flags & STATE_GRANTED_USE, 0);
}

TEST_F(Religions, TheListAndTheInfo) {
    const std::string list = ada.types("religion list");
    EXPECT_THAT(list, HasSubstr("Solace          Lamplighter      0 -  1000     0\n\r"));
    EXPECT_THAT(list, HasSubstr("2 religions found on Verdane."));
    const std::string info = ada.types("religion");
    EXPECT_THAT(info, HasSubstr("Statistics for your religion:\n\r"));
    EXPECT_THAT(info, HasSubstr("Token:         [3750] a golden lamp\n\r"));
    // Bo asks about Solace but is shown his own religion; only with trust does the name he gives
    // count.
    EXPECT_THAT(bo.types("religion info solace"), HasSubstr("Statistics for your religion:"));
    bo.ch.trust = 300;
    EXPECT_THAT(bo.types("religion info solace"), HasSubstr("Statistics for the Solace religion:"));
    EXPECT_THAT(bo.types("religion info nothing"), HasSubstr("No such religion."));
    EXPECT_THAT(bo.types("religion leave"),
                HasSubstr("You have just forsaken Unquenched to strike out on your own."));
    EXPECT_EQ(bo.ch.pcdata->religion, nullptr);
    // Leaving the religion does not take him out of the order.
    EXPECT_EQ(bo.ch.pcdata->clan, &ashguard);
}

TEST_F(Religions, AHolyWarNeedsInfidelsAndDonationsFeedKarma) {
    EXPECT_THAT(ada.types("clan holywar"),
                HasSubstr("You may rant and rave, but no-one will take any notice."));
    set_clan_rank(ada.ch, lanterns, 5);
    lanterns.karma = 100;
    // With Bo converted nobody is left to fight, and the refusal must come before any flag is set.
    bo.ch.pcdata->religion = &solace;  // every order member follows Solace
    EXPECT_THAT(ada.types("clan holywar"), HasSubstr("Sadly, there are no infidels to burn."));
    EXPECT_FALSE(sysinfo.flags.has(SYS_HOLYWAR));
    EXPECT_FALSE(bo.ch.act.has(PLR_BATTLE));
    bo.ch.pcdata->religion = &ember;
    // A level range other than zero means a battle is under way. It is set back below, since it
    // would block the next call too.
    battle_low = 5;
    battle_high = 30;
    EXPECT_THAT(ada.types("clan holywar"), HasSubstr("Everyone is a little too occupied with a battle."));
    EXPECT_FALSE(sysinfo.flags.has(SYS_HOLYWAR));
    battle_low = battle_high = 0;
    EXPECT_THAT(ada.types("clan holywar"),
                HasSubstr("All those heathens will feel the wrath of Lamplighter!"));
    EXPECT_THAT(bo.received(), HasSubstr("Ada has declared that Lanterns are on a Holy War!"));
    EXPECT_TRUE(sysinfo.flags.has(SYS_HOLYWAR));
    EXPECT_TRUE(bo.ch.act.has(PLR_BATTLE) && ada.ch.act.has(PLR_BATTLE));
    // The war uses up the whole 100, so the donation further down counts up from zero.
    EXPECT_EQ(lanterns.karma, 0);
    EXPECT_THAT(ada.types("clan holywar"), HasSubstr("A Holy War already rages all around you!"));

    EXPECT_THAT(ada.types("clan donate"), HasSubstr("Usage: order donate <amount> gold|quest"));
    EXPECT_THAT(ada.types("clan donate 0 gold"), HasSubstr("How generous of you!"));
    // An amount with a letter after it is read as a sum and refused for lack of gold, not for bad
    // usage.
    EXPECT_THAT(ada.types("clan donate 3b gold"), HasSubstr("You aren't carrying that much gold."));
    ada.ch.gold = 5000;
    EXPECT_THAT(ada.types("clan donate 4000 gold"), HasSubstr("Your donation is much appreciated!"));
    EXPECT_EQ(ada.ch.gold, 1000);
    EXPECT_EQ(lanterns.karma, 2);  // 4000 / (20 x 100)
    EXPECT_THAT(ada.types("clan donate 5 quest"), HasSubstr("You don't quite have that much."));
    bo.ch.pcdata->clanrank = 2;
    EXPECT_THAT(bo.types("clan donate 5 gold"), HasSubstr("Please redirect donations to a Priest."));
}

}  // namespace
