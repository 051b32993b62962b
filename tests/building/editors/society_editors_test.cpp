/*
 * Tests the religion and clan editors by typing commands as a high-level character and reading
 * both the replies and the records. Most tests create or open a record, take it from the
 * descriptor with edited, and run a list of commands against it in order. New records are found
 * through the global religion and clan lists. Editor input that matches no field command falls
 * through to the ordinary game commands.
 */
#include <string>

#include "building/editors/editor_frame.h"
#include "support/game_test.h"
#include "world/records/char.h"
#include "world/records/clan.h"
#include "world/records/descriptor.h"
#include "world/records/object.h"
#include "world/records/religion.h"
#include "world/records/world.h"

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// One typed line and a piece of text that its reply must contain. The rest of the reply is not
// checked.
struct Exchange {
    const char* line;
    const char* reply;
};

class SocietyEditors : public GameTest {
  protected:
    // The members below are initialised before this body runs, so ida can be used here.
    SocietyEditors() {
        ida.ch.level = ida.ch.trust = 1000;
        ida.ch.pcdata->immskill = "reledit cedit";
        ida.ch.pcdata->page = -1;
    }
    // All lines go to the same open record, so a later one sees what the earlier ones changed. The
    // typed line is added to a failure to show which one it was.
    void expect_replies(std::initializer_list<Exchange> exchanges) {
        for (const Exchange& e : exchanges) EXPECT_THAT(ida.types(e.line), HasSubstr(e.reply)) << e.line;
    }

    // Must be declared before ida, since members are initialised in this order and she is placed
    // in this room.
    Room& temple = room(3001, "The Temple");
    Player& ida = player("Ida", temple);
};

TEST_F(SocietyEditors, CreateOpensANewReligion) {
    EXPECT_THAT(ida.types("reledit sunfolk"), HasSubstr("RelEdit: There is no religion to edit.\n\r"));
    EXPECT_THAT(ida.types("reledit create"), HasSubstr("Religion created.\n\r"));
    Religion* made = edited<Religion>(ida.ch);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(religion_list.back(), made);
    EXPECT_STREQ(ida.descriptor().connected->name, "RelEdit");
    EXPECT_EQ(ida.types(""),
              "Name:          [new religion] \n\rGod's Name:    [GOD]\n\rAlignment:     [0 - 0]\n\r"
              "Sacrifice:     [none]\n\rToken:         [0] none\n\r\n\r");
    (void)ida.types("done");
    EXPECT_TRUE(ida.descriptor().playing());
    // The record is found by the start of its name, whatever the case.
    EXPECT_THAT(ida.types("reledit NEW"), HasSubstr("[new religion]"));
    EXPECT_EQ(edited<Religion>(ida.ch), made);
}

TEST_F(SocietyEditors, ReligionFields) {
    Object& sun = *new_obj_index();
    sun.vnum = 3050;
    sun.short_descr = "a sun disc";
    link_obj_index(sun);
    (void)ida.types("reledit create");
    Religion& r = *edited<Religion>(ida.ch);
    // Shortened commands such as god and al are mixed in on purpose. Equal bounds like 0 0 are a
    // valid range, 100 -100 is refused because the upper bound is lower, and -1001 lies just
    // outside the limits.
    expect_replies({
        {"name", "Syntax:   name <$name>\n\r"},
        {"name Sunfolk", "Name set.\n\r"},
        {"display &YSunfolk", "Display name set.\n\r"},
        {"godname", "Syntax:   godname <$name>\n\r"},
        {"god Helia", "God name set.\n\r"},
        {"alignment 100 -100", "RelEdit:\t Upper must be larger then lower.\n\r"},
        {"alignment -1001 0", "RelEdit: vnum must be between -1000 and 1000.\n\r"},
        {"alignment x 5", "Syntax:  align <#lower> <#upper>\n\r"},
        {"alignment 0 0", "Alignment range set.\n\r"},
        {"al 350 1000", "Alignment range set.\n\r"},
        {"token x", "Syntax:  token <#ovnum>\n\r"},
        {"token 3999", "RelEdit:\t Object vnum does not exist.\n\r"},
        {"token 3050", "Token object set.\n\r"},
        {"bless heal", "Sacrificial Event toggled.\n\r"},
    });
    EXPECT_EQ(std::string_view(r.name), "Sunfolk");
    EXPECT_EQ(std::string_view(r.god), "Helia");
    // The last accepted range counts. The refused ones and the earlier 0 0 have left nothing
    // behind.
    EXPECT_EQ(r.alignmin, 350);
    EXPECT_EQ(r.alignmaxn, 1000);
    EXPECT_EQ(r.token, 3050);
    EXPECT_TRUE(r.sacrifice.has(SAC_BLESS) && r.sacrifice.has(SAC_HEAL));
    (void)ida.types("say bless us");
    // The line was spoken and not read as a list of events. Had bless been toggled again, the flag
    // would now be off.
    EXPECT_TRUE(r.sacrifice.has(SAC_BLESS));
    EXPECT_THAT(ida.types("show"), AllOf(HasSubstr("[Sunfolk] Sunfolk\n\r"), HasSubstr("[3050] a sun disc"),
                                         HasSubstr("[bless heal]")));
}

TEST_F(SocietyEditors, GrantedSkillsAreShownFromOneButDeletedFromZero) {
    (void)ida.types("reledit create");
    expect_replies({
        {"addskill 1 bless", "Skill added.\n\r"},
        {"addskill 2 armour", "Skill added.\n\r"},
        {"addskill 6 bless", "RelEdit: Level range from 0 to 5.\n\r"},
        {"addskill 1 nosuchskill", "RelEdit: addskill <#level> <$skill>\n\r"},
        {"addskill one bless", "RelEdit: addskill <#level> <$skill>\n\r"},
    });
    const std::string sheet = ida.types("show");
    // Armour was added second but is shown first, so its number on the sheet is 1 while delskill
    // knows it as 0.
    EXPECT_THAT(sheet, HasSubstr("[  1] armour          ( 2)"));
    EXPECT_THAT(sheet, HasSubstr("[  2] bless           ( 1)"));
    // With two skills the valid numbers are 0 and 1, so 2 is already too high. The short form del
    // means delete and not delskill, so del 0 only asks for confirmation. Removing 0 takes armour
    // away and bless moves up to 1 on the sheet.
    expect_replies({
        {"dels x", "Syntax:  delskill <#skill>\n\r"},
        {"dels -1", "Only non-negative skill-numbers allowed.\n\r"},
        {"dels 2", "RelEdit: Non-existant skill.\n\r"},
        {"del 0", "Are you really sure you want to do this?\n\r"},
        {"delete confirm", "You can't delete that.\n\r"},
        {"delskill 0", "Skill removed.\n\r"},
    });
    EXPECT_THAT(ida.types("show"), AllOf(HasSubstr("[  1] bless"), Not(HasSubstr("armour"))));
}

TEST_F(SocietyEditors, ClanFields) {
    Religion& faith = *new_religion();
    faith.name = "Sunfolk";
    // Only needs to exist, so that recall 3002 is accepted while 3999 is refused.
    room(3002, "Clan Hall");
    EXPECT_THAT(ida.types("cedit create"), HasSubstr("Clan created.\n\r"));
    Clan& c = *edited<Clan>(ida.ch);
    EXPECT_EQ(clan_list.back(), &c);
    // The short form r reaches recall, and rules needs at least ru. Refused lines leave the fields
    // alone, so the checks below see only the accepted values.
    expect_replies({
        {"name Ravens", "Name set.\n\r"},
        {"motto", "Syntax:  motto <$motto>\n\r"},
        {"motto wings over all", "Clan motto set.\n\r"},
        {"r 3001 x", "Syntax:  recall <#rvnum>\n\r"},
        {"recall 3999", "CEdit:  Room vnum does not exist.\n\r"},
        {"recall 3002", "Recall set.\n\r"},
        {"religion", "Syntax:  religion <$religion>\n\r"},
        {"religion moonfolk", "No such religion.\n\r"},
        {"religion sunfolk", "Religion set.\n\r"},
        {"class none", "Syntax:  class <class name>\n\r"},
        {"class baker", "CEdit: No such class.\n\r"},
        {"class paladin", "Class set.\n\r"},
        {"story now", "Syntax:  desc    - line editor\n\r"},
        {"ru x", "Syntax:  rules    - line editor\n\r"},
        {"guild", "Clan type changed to guild.\n\r"},
        {"addskill 9 bless", "Cedit: Level range from 0 to 5.\n\r"},
        {"delskill 0", "Cedit: Non-existant skill.\n\r"},
    });
    // The first letter is raised when the motto is stored.
    EXPECT_EQ(std::string_view(c.motto), "Wings over all");
    EXPECT_EQ(c.recall, 3002);
    EXPECT_EQ(c.religion, &faith);
    EXPECT_EQ(c.class_index, CLASS_PALADIN);
    EXPECT_EQ(c.type, CLANTYPE_GUILD);

    (void)ida.types("ru");
    // The line editor works directly on the clan's own rules field, so the addresses must match.
    EXPECT_EQ(ida.descriptor().edit_text, &c.rules);
}

TEST_F(SocietyEditors, EnemiesAreWholeNames) {
    (void)ida.types("cedit create");
    Clan& c = *edited<Clan>(ida.ch);
    // None stands for an empty list. The first enemy replaces it, and it comes back when the last
    // one is removed.
    c.enemies = "None";
    EXPECT_THAT(ida.types("enemies"), HasSubstr("Syntax:  enemies All          -toggles all\n\r"));
    EXPECT_THAT(ida.types("enemies fire"), HasSubstr("Enemy added.\n\r"));
    EXPECT_EQ(std::string_view(c.enemies), "Fire");
    EXPECT_THAT(ida.types("enemies FIRE"), HasSubstr("Enemy removed.\n\r"));
    EXPECT_EQ(std::string_view(c.enemies), "None");

    (void)ida.types("enemies firebrand");
    (void)ida.types("enemies no");
    // Neither fire in Firebrand nor no in None may count as a match. Adding fire gives "Firebrand
    // No Fire", and the second no then removes only the whole word No.
    EXPECT_EQ(std::string_view(c.enemies), "Firebrand No");
    (void)ida.types("enemies fire");
    (void)ida.types("enemies no");
    EXPECT_EQ(std::string_view(c.enemies), "Firebrand Fire");
}

TEST_F(SocietyEditors, ALeaderTakesOverFromAnOnlineOne) {
    Clan& c = *new_clan();
    c.name = "Ravens";
    Player& ada = player("Ada", temple);
    (void)ida.types("cedit ravens");
    EXPECT_THAT(ida.types("leader"), HasSubstr("Syntax:   leader <$name>\n\r"));
    EXPECT_THAT(ida.types("leader nobody"), HasSubstr("You can't find them.\n\r"));
    // Adam is not in the game yet, and the online Ada must not be taken for him.
    EXPECT_THAT(ida.types("leader adam"), HasSubstr("You can't find them.\n\r"));
    // The clan has no overlord so far, so nobody has to step down first.
    EXPECT_THAT(ida.types("leader ada"), HasSubstr("Leader set.\n\r"));
    EXPECT_EQ(std::string_view(c.overlord), "Ada");
    EXPECT_EQ(ada.ch.pcdata->clan, &c);
    EXPECT_EQ(ada.ch.pcdata->clanrank, 5);

    Player& adam = player("Adam", temple);
    c.overlord = "Adamant";  // gone from the game: Adam must not stand in for him
    EXPECT_THAT(ida.types("leader adam"),
                HasSubstr("You must have the old leader logged on (use pload).\n\r"));
    EXPECT_EQ(adam.ch.pcdata->clan, nullptr);

    // Ada is online, so the handover can go through: she drops from rank 5 to 4 and moves to the
    // chiefs, and Adam takes her place.
    c.overlord = "Ada";
    EXPECT_THAT(ida.types("leader adam"), HasSubstr("Leader set.\n\r"));
    EXPECT_EQ(std::string_view(c.overlord), "Adam");
    EXPECT_EQ(ada.ch.pcdata->clanrank, 4);
    EXPECT_EQ(std::string_view(c.chiefs), "Ada");
    EXPECT_EQ(adam.ch.pcdata->clanrank, 5);
    // The old leader is let go before the new one rises: no overlord over another.
    for (const std::string& line : logged()) EXPECT_EQ(line.find("increased to overlord"), std::string::npos);
}

TEST_F(SocietyEditors, EntriesNeedTheirGrant) {
    // Level and trust are still 1000, so the refusals come from the missing grants alone.
    ida.ch.pcdata->immskill = "goto";
    EXPECT_THAT(ida.types("reledit create"), HasSubstr("Sorry, you are not authorized to use reledit.\n\r"));
    EXPECT_THAT(ida.types("cedit create"), HasSubstr("Sorry, you are not authorized to use cedit.\n\r"));
    // The refusal has to come before a record is made, or an empty one would be left in the list.
    EXPECT_TRUE(religion_list.empty());
    EXPECT_TRUE(clan_list.empty());
}

}  // namespace
