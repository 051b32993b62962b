/*
 * Takes a builder through the mobile editor: creating and cloning prototypes, typing flag words
 * and fields, keeping a shop, and searching an area's resets. Most tests begin with editing(),
 * which leaves prototype 120 open, then type commands and look at the record through smith().
 * Refused lines matter as much as accepted ones, so checks often confirm that a refusal left the
 * old value or created nothing.
 */
#include "building/editors/mobile_editor.h"

#include <string>

#include "building/editors/builder_fixture.h"
#include "world/records/mobile.h"
#include "world/tables/races.h"

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

class MobileEditor : public PrototypeEditing {
  protected:
    // A builder with prototype 120 open in the editor.
    Player& editing() {
        Player& bea = builder();
        (void)bea.types("medit create 120");
        return bea;
    }
    // Looks the prototype up afresh and dereferences the result, so 120 must have been created
    // first. It keeps giving 120 even after the editor has moved on to a clone.
    Mobile& smith() { return *get_mob_index(120); }
};

TEST_F(MobileEditor, CreateGivesAHumanBodyAndNoClass) {
    Player& bea = builder();
    EXPECT_THAT(bea.types("medit"), HasSubstr("MEdit:  There is no default mobile to edit.\n\r"));
    // Editing a vnum does not create it; that takes the create command below.
    EXPECT_THAT(bea.types("medit 120"), HasSubstr("MEdit:  That vnum does not exist.\n\r"));
    const std::string made = bea.types("medit create 120");
    EXPECT_THAT(made, AllOf(HasSubstr("Mobile Created.\n\r"), HasSubstr("[  120] Name: [no name]"),
                            HasSubstr("Class:       [none]"), HasSubstr("Act:          [npc]")));
    ASSERT_NE(get_mob_index(120), nullptr);
    EXPECT_EQ(smith().parts.bits(), 1908735u);
    // -1 stands for no class and is what the display shows as [none].
    EXPECT_EQ(smith().class_index, -1);
    EXPECT_EQ(smith().act, Flags<ActFlag>{ACT_NPC});
    EXPECT_EQ(smith().area, &hills);
    EXPECT_TRUE(hills.flags.has(AREA_CHANGED));
    EXPECT_EQ(bea.descriptor().connected, get_con_state("MEdit"));
    EXPECT_THAT(bea.types("create 120"), HasSubstr("MEdit:  Mobile vnum already exists.\n\r"));
    EXPECT_THAT(bea.types("create 900"), HasSubstr("MEdit:  That vnum is not assigned an area.\n\r"));
}

TEST_F(MobileEditor, FlagWordsAndTheRaceLine) {
    Player& bea = editing();
    // Empties the body first, so that the match below can come from nothing but the race, which
    // brings its own body parts with it.
    smith().parts = {};
    EXPECT_THAT(bea.types("OGRE"), HasSubstr("Race set.\n\r"));
    EXPECT_EQ(smith().race, race_lookup_exact("ogre"));
    EXPECT_EQ(smith().parts, race_info(smith().race).body_parts);
    // The race must be the whole line, in either case of letters. With another word after it, the
    // line does not set the race.
    EXPECT_THAT(bea.types("ogre tail"), Not(HasSubstr("Race set.")));
    EXPECT_THAT(bea.types("tail"), HasSubstr("Body part flag toggled.\n\r"));
    // Compared with the race's own tail bit, so the check holds whether or not that race has a
    // tail.
    EXPECT_EQ(smith().parts.has(LIMB_TAIL), !race_info(smith().race).body_parts.has(LIMB_TAIL));

    EXPECT_THAT(bea.types("female"), HasSubstr("Sex set.\n\r"));
    EXPECT_EQ(smith().sex, SEX_FEMALE);
    EXPECT_THAT(bea.types("sentinel aggressive"), HasSubstr("Act flag toggled.\n\r"));
    EXPECT_TRUE(smith().act.has(ACT_SENTINEL) && smith().act.has(ACT_AGGRESSIVE));
    (void)bea.types("npc");
    (void)bea.types("say sentinel");
    // Typing "npc" does not take that flag off, unlike the other act words, which toggle. "say
    // sentinel" starts with a word that is no flag, so sentinel stays set.
    EXPECT_TRUE(smith().act.has(ACT_NPC) && smith().act.has(ACT_SENTINEL));
    EXPECT_THAT(bea.types("sense-life"), HasSubstr("Affect flag toggled.\n\r"));
    EXPECT_TRUE(smith().affected_by.has(AFF_SENSE_LIFE));
}

TEST_F(MobileEditor, SpecAndClassNameTheirRows) {
    Player& bea = editing();
    EXPECT_THAT(bea.types("spec"), HasSubstr("Syntax:  spec <special function>\n\r"));
    EXPECT_THAT(bea.types("spec spec_breath_fire"), HasSubstr("Spec set.\n\r"));
    EXPECT_THAT(bea.types("show"), HasSubstr("Spec fun:     [spec_breath_fire]"));
    EXPECT_THAT(bea.types("spec spec_juggle_knives"), HasSubstr("MEdit:  No such special function.\n\r"));
    // The unknown name leaves the earlier function in place; SPEC_NULL is the way to remove it,
    // stored as 0 and left out of the display.
    EXPECT_NE(smith().spec_fun, 0);
    EXPECT_THAT(bea.types("spec SPEC_NULL"), HasSubstr("Spec set.\n\r"));
    EXPECT_EQ(smith().spec_fun, 0);
    EXPECT_THAT(bea.types("show"), Not(HasSubstr("Spec fun:")));

    // The class name is the whole rest of the line, so a name of two words needs no quotes.
    EXPECT_THAT(bea.types("class martial artist"), HasSubstr("Class set.\n\r"));
    EXPECT_EQ(smith().class_index, CLASS_MARTIAL_ARTIST);
    EXPECT_THAT(bea.types("class jongleur"), HasSubstr("MEdit:  No such class.\n\r"));
    EXPECT_THAT(bea.types("class none"), HasSubstr("Class set.\n\r"));
    EXPECT_EQ(smith().class_index, -1);
}

TEST_F(MobileEditor, NumbersAndTexts) {
    Player& bea = editing();
    // A row holds the line typed, the reply, the field and the value it must have afterwards. The
    // rows build on each other: "repop 2k" is refused because this field takes no suffix, and the
    // default of 1000 remains.
    const TypedNumber<Mobile> numbers[] = {
        {"level 1001", "Range is 0 to 1000.\n\r", &Mobile::level, 0},
        {"level 30", "Level set.\n\r", &Mobile::level, 30},
        {"alignment -2000", "Alignment set.\n\r", &Mobile::align, -2000},
        {"repop 2k", "Syntax:  repop <#repop>\n\r", &Mobile::repop, 1000},
        {"repop -3", "Range is 0 to 1000.\n\r", &Mobile::repop, 1000},
    };
    expect_numbers(bea, smith(), numbers);
    EXPECT_THAT(bea.types("long a smith hammers here."), HasSubstr("Long description set.\n\r"));
    // The first letter is raised and a line end added to what was typed.
    EXPECT_EQ(smith().long_descr.view(), "A smith hammers here.\n\r");
    EXPECT_THAT(bea.types("short"), HasSubstr("Syntax:  short <#short>\n\r"));
    EXPECT_THAT(bea.types("desc now"), HasSubstr("Syntax:  desc    - line edit\n\r"));
    // With a word after it, desc is answered by its syntax and no text entry opens.
    EXPECT_EQ(bea.descriptor().edit_text, nullptr);
    (void)bea.types("desc");
    EXPECT_EQ(bea.descriptor().edit_text, &smith().description);
}

TEST_F(MobileEditor, ShopsAreMadeOnFirstUseAndDeletedWhole) {
    Player& bea = editing();
    EXPECT_THAT(bea.types("shop"), HasSubstr("Syntax:  shop hours <#opening> <#closing>\n\r"
                                             "         shop profit <#buying%> <#selling%>\n\r"
                                             "         shop type <#0-4> <item type>\n\r"
                                             "         shop delete <#0-4>\n\r"));
    EXPECT_THAT(bea.types("shop delete 0"), HasSubstr("REdit:  Non-existant shop.\n\r"));
    // Trade slots run from 0 to 4, so 5 and -1 are both refused.
    EXPECT_THAT(bea.types("shop type 5 armour"), HasSubstr("REdit:  May sell 5 items max.\n\r"));
    EXPECT_THAT(bea.types("shop type -1 armour"), HasSubstr("REdit:  May sell 5 items max.\n\r"));
    EXPECT_THAT(bea.types("shop type 2 sausage"),
                HasSubstr("REdit:  That type of item is not known (? type).\n\r"));
    // None of the refused lines may leave an empty shop behind.
    EXPECT_EQ(smith().shop, nullptr);

    // The first accepted shop command makes the shop, and the later ones fill in the same one.
    EXPECT_THAT(bea.types("shop type 2 armour"), HasSubstr("Shop type set.\n\r"));
    (void)bea.types("shop type 3 weapon");
    EXPECT_THAT(bea.types("shop profit 90 120"), HasSubstr("Shop profit set.\n\r"));
    EXPECT_THAT(bea.types("shop hours 6 20"), HasSubstr("Shop hours set.\n\r"));
    ASSERT_NE(smith().shop, nullptr);
    EXPECT_TRUE(shop_list.contains(*smith().shop));
    std::string shown = bea.types("show");
    EXPECT_THAT(shown,
                AllOf(HasSubstr("Markup for purchaser: [90%]"), HasSubstr("Markdown for seller:  [120%]"),
                      HasSubstr("Hours: 6 to 20."), HasSubstr("[   2] armour"), HasSubstr("[   3] weapon"),
                      Not(HasSubstr("Number Trades Type"))));
    (void)bea.types("shop type 0 light");
    // The heading is printed with slot 0. With just slots 2 and 3 filled, as above, the rows come
    // without it.
    EXPECT_THAT(bea.types("show"), HasSubstr("Number Trades Type\n\r\t------ -----------\n\r\t[   0] light"));

    // The whole shop goes, slots 0 and 2 included, although the command names slot 3. It must also
    // leave shop_list.
    EXPECT_THAT(bea.types("shop delete 3"), HasSubstr("Shop deleted.\n\r"));
    EXPECT_EQ(smith().shop, nullptr);
    EXPECT_TRUE(shop_list.empty());
}

TEST_F(MobileEditor, CloneKeepsNoShop) {
    Player& bea = editing();
    (void)bea.types("name burly smith");
    (void)bea.types("ogre");
    (void)bea.types("shop hours 6 20");
    (void)bea.types("repop 10");
    EXPECT_THAT(bea.types("clone 121"), HasSubstr("Mobile Cloned.\n\r"));
    const Mobile& copy = *get_mob_index(121);
    // Cloning moves the editor to the copy, so the show at the end is of 121.
    EXPECT_EQ(edited<Mobile>(bea.ch), &copy);
    EXPECT_EQ(copy.name.view(), "burly smith");
    EXPECT_EQ(copy.race, smith().race);
    EXPECT_EQ(copy.parts, smith().parts);
    EXPECT_EQ(copy.shop, nullptr);
    // The original was set to 10, but a clone starts at the default repop chance, as a new
    // prototype does.
    EXPECT_EQ(copy.repop, 1000);
    EXPECT_THAT(bea.types("show"), Not(HasSubstr("Shop data")));
}

TEST_F(MobileEditor, ResetSearchPutsTwoEntriesOnALine) {
    Player& bea = editing();
    EXPECT_THAT(bea.types("rsfind"), HasSubstr("This mobile has no resets in this area.\n\r"));
    // Room 100 is the fixture's hall; the other two are made here. Three rooms give one full line
    // and one left over.
    for (int vnum : {100, 101, 102}) {
        Room& where = vnum == 100 ? *hall : room_in(hills, vnum, "A smithy");
        Reset& reset = *new_reset();
        reset.command = 'M';
        // For an M reset the first argument is the vnum of the mobile, and the second is what the
        // search prints as number.
        reset.first_arg = 120;
        reset.second_arg = 2;
        where.resets.push_back(reset);
    }
    // The first entry on a line ends in a comma and the second in a full stop and a line end, so
    // an odd last entry keeps its comma.
    EXPECT_THAT(bea.types("rsfind"),
                HasSubstr("[  100]A copper hall       number:   2, [  101]A smithy            "
                          "number:   2.\n\r[  102]A smithy            number:   2, \n\r"));
}

}  // namespace
