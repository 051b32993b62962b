/*
 * Follows an object prototype through its editor: creation, cloning, numbers, flag words, texts,
 * extra descriptions, affects, reset search and an attached program. Most tests start from
 * editing(), which creates prototype 150 and leaves it open, and then check the reply to each
 * typed line together with the record given by blade(). Lines that open a text entry, such as ed
 * add and mpadd, take over the input until a lone @, so a test has to close them before its next
 * editor command. The last test steps outside the editor and checks that a change to the prototype
 * reaches an object already lying in a room.
 */
#include "building/editors/object_editor.h"

#include <string>

#include "base/format.h"

#include "building/editors/builder_fixture.h"
#include "world/output/act.h"
#include "world/records/object.h"
#include "world/records/sysinfo.h"
#include "world/rules/carrying.h"
#include "world/rules/instances.h"
#include "world/tables/skills.h"
#include "world/upcalls.h"
#include "world/vnums.h"

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

class ObjectEditor : public PrototypeEditing {
  protected:
    // A builder with prototype 150 open in the editor.
    Player& editing() {
        Player& bea = builder();
        (void)bea.types("oedit create 150");
        return bea;
    }
    // Dereferences the lookup, so prototype 150 must exist; before that, tests call get_obj_index
    // themselves.
    Object& blade() { return *get_obj_index(150); }
};

TEST_F(ObjectEditor, CreateMakesAndOpensAPrototypeInTheArea) {
    Player& bea = builder();
    EXPECT_THAT(bea.types("oedit"), HasSubstr("OEdit:  There is no default object to edit.\n\r"));
    EXPECT_THAT(bea.types("oedit 150"), HasSubstr("OEdit:  That vnum does not exist.\n\r"));

    const std::string made = bea.types("oedit create 150");
    // The area's vnum comes from the fixture, so the expected line is built with the same width of
    // five that the display uses.
    EXPECT_THAT(made, AllOf(HasSubstr("Object Created.\n\r"), HasSubstr("[  150] Name: [no name]"),
                            HasSubstr(format("Area:         [%5d] The Copper Hills", hills.vnum))));
    ASSERT_NE(get_obj_index(150), nullptr);
    EXPECT_EQ(blade().area, &hills);
    EXPECT_TRUE(hills.flags.has(AREA_CHANGED));
    EXPECT_EQ(edited<Object>(bea.ch), &blade());
    EXPECT_EQ(bea.descriptor().connected, get_con_state("OEdit"));
    EXPECT_THAT(bea.types("create 150"), HasSubstr("OEdit:  Object vnum already exists.\n\r"));

    (void)bea.types("create 152");
    // From 152 a bare - means 151, where there is nothing. Vacant vnums are not skipped, so
    // getting back to 150 takes -2.
    EXPECT_THAT(bea.types("-"), HasSubstr("There is no object there.\n\r"));
    EXPECT_THAT(bea.types("-2"), HasSubstr("[  150] Name:"));
    EXPECT_EQ(edited<Object>(bea.ch), &blade());
}

TEST_F(ObjectEditor, AnEntryCommandWithoutAConnectionDoesNothing) {
    Player& bea = builder();
    // The connection is kept aside and put back before the check, so that the fixture has its
    // player whole again.
    Descriptor* connection = bea.ch.desc;
    bea.ch.desc = nullptr;
    // Called directly, since a typed line would have to arrive through the connection just taken
    // away.
    do_oedit(bea.ch, "create 150");
    bea.ch.desc = connection;
    EXPECT_EQ(get_obj_index(150), nullptr);
}

TEST_F(ObjectEditor, CreateAndCloneRefuseVnumsTheBuilderCannotTake) {
    Player& bea = editing();
    Area& keep = area("The Bronze Keep", 200, 299);
    // This security keeps Bea out of the new area until its builders name her further down. Vnum
    // 250 lies in its range, while 5000 lies in no area.
    keep.security = 9;
    EXPECT_THAT(bea.types("create 0"), HasSubstr("Syntax:  create <0 < #vnum < 2147483647>\n\r"));
    // Both ends of the range are excluded, the largest int as well as 0.
    EXPECT_THAT(bea.types("create 2147483647"), HasSubstr("Syntax:  create <0 < #vnum < 2147483647>\n\r"));
    EXPECT_THAT(bea.types("clone"), HasSubstr("Syntax:  clone <0 < #vnum < 2147483647>\n\r"));
    EXPECT_THAT(bea.types("create 5000"), HasSubstr("OEdit:  That vnum is not assigned an area.\n\r"));
    EXPECT_THAT(bea.types("clone 250"), HasSubstr("OEdit:  Vnum in an area you cannot build in.\n\r"));
    EXPECT_EQ(get_obj_index(250), nullptr);

    // The area of a clone is saved even though the editor had another open.
    keep.builders = "Bea";
    EXPECT_THAT(bea.types("clone 250"), HasSubstr("Object Cloned.\n\r"));
    EXPECT_TRUE(keep.flags.has(AREA_CHANGED));
}

TEST_F(ObjectEditor, CloneCopiesTheLooksButNotTheHistory) {
    // The lines below give the original a value of its own for each thing compared later. "weapon"
    // has to come before "v3 slash": slots are read by type, and changing the type sets them back
    // to zero. The lone @ closes the text that "ed add" opened, so that the clone command reaches
    // the editor.
    Player& bea = editing();
    (void)bea.types("name copper blade");
    (void)bea.types("weapon");
    (void)bea.types("v3 slash");
    (void)bea.types("glow");
    (void)bea.types("cost 2.5k");
    (void)bea.types("condition 50");
    (void)bea.types("repop 300");
    (void)bea.types("addaffect hitroll 2");
    (void)bea.types("ed add runes");
    (void)bea.types("@");

    EXPECT_THAT(bea.types("clone 151"), HasSubstr("Object Cloned.\n\r"));
    const Object& copy = *get_obj_index(151);
    EXPECT_EQ(edited<Object>(bea.ch), &copy);
    EXPECT_EQ(copy.name.view(), "copper blade");
    EXPECT_EQ(copy.item_type, ITEM_WEAPON);
    EXPECT_EQ(copy.value[3], WPN_SLASH);
    EXPECT_TRUE(copy.extra_flags.has(EXTRA_GLOW));
    EXPECT_EQ(copy.cost, 2500);
    // Condition is stored in tenths of a percent, so the 50 typed for the original is 500 there,
    // while the copy starts at the full 1000. The repop chance likewise goes back to 1000 instead
    // of the 300 typed.
    EXPECT_EQ(copy.condition, 1000);
    EXPECT_EQ(copy.repop, 1000);
    // Affects and extra descriptions stay with the original; the copy starts without either.
    EXPECT_TRUE(copy.affected.empty());
    EXPECT_TRUE(copy.extra_descr.empty());
}

TEST_F(ObjectEditor, NumbersAreCheckedBeforeTheyAreStored) {
    Player& bea = editing();
    // The rows run in order on one object, and a refused row expects what the last accepted one
    // stored: cost stays 2500 through "cost lots" and "cost -5". Cost takes suffixes, so 2.5k is
    // 2500, but weight does not. Condition is typed in percent and stored times ten, so 150
    // becomes 1500 with a warning. A condition too large for an int ends at 2147483647 and does
    // not wrap round.
    const TypedNumber<Object> fields[] = {
        {"cost 2.5k", "Cost set.\n\r", &Object::cost, 2500},
        {"cost lots", "Syntax:  cost <number with k/m/t suffix>\n\r", &Object::cost, 2500},
        {"cost -5", "You may not set negative cost.\n\r", &Object::cost, 2500},
        {"weight 2k", "Syntax:  weight <#weight>\n\r", &Object::weight, 0},
        {"weight -1", "You may not set negative weight.\n\r", &Object::weight, 0},
        {"weight 12", "Weight set.\n\r", &Object::weight, 12},
        {"condition 150",
         "OEdit:  [WARNING] setting condition higher than 100 isn't a good idea.\n\rCondition set.",
         &Object::condition, 1500},
        {"condition -1", "You may not set negative condition.\n\r", &Object::condition, 1500},
        {"condition 99999999999", "Condition set.", &Object::condition, 2147483647},
        {"level 1001", "Range is 0 to 1000.\n\r", &Object::level, 0},
        {"level 40", "Level set.\n\r", &Object::level, 40},
        {"level x", "Syntax:  level <#lvl>\n\r", &Object::level, 40},
        {"repop 1001", "Range is 0 to 1000.\n\r", &Object::repop, 1000},
        {"repop 250", "Repop chance set.\n\r", &Object::repop, 250},
        {"required no such skill", "Skill not found.\n\r", &Object::required, 0},
        {"required armour", "Required Skill set.\n\r", &Object::required, skill_lookup("armour")},
    };
    expect_numbers(bea, blade(), fields);
}

TEST_F(ObjectEditor, AffectsAreNumberedAsShownAndCheckedAgainstTheirTables) {
    Player& bea = editing();
    // With no affects at all the reply differs from the one for a number past the end of a list,
    // which is tried further down.
    EXPECT_THAT(bea.types("delaffect 0"), HasSubstr("OEdit:  Non-existant affect.\n\r"));
    EXPECT_THAT(bea.types("addaffect hitroll"), HasSubstr("Syntax:  addaffect <location> <#mod>\n\r"));
    EXPECT_THAT(bea.types("addaffect luck 2"), HasSubstr("OEdit:  Invalid value.  '? apply'\n\r"));
    EXPECT_THAT(bea.types("addaffect hitroll 2"), HasSubstr("Affect added.\n\r"));
    // The location has to be a name from the apply table; a bare number is refused like an unknown
    // word.
    EXPECT_THAT(bea.types("addspell armour 999 1"), HasSubstr("OEdit:  Invalid value.  '? apply'\n\r"));
    EXPECT_THAT(bea.types("addspell nothing ac 1"), HasSubstr("OEdit:  Invalid spell name.\n\r"));
    EXPECT_THAT(bea.types("addspell armour ac wobbly"),
                HasSubstr("Syntax:  addspell <type> <location> <#mod> [bits]"));
    EXPECT_THAT(bea.types("addspell armour ac -10 sparkly"),
                HasSubstr("OEdit:  Invalid value.  '? affect'\n\r"));
    EXPECT_THAT(bea.types("addspell armour ac -10 sanctuary"), HasSubstr("Spell effect added.\n\r"));
    // This is a spell that exists but is not aimed at a character, and a permanent effect needs
    // one that is.
    EXPECT_THAT(bea.types("addperm charge weapon"),
                HasSubstr("OEdit:  Please use a character targeted spell.\n\r"));
    EXPECT_THAT(bea.types("addperm armour"), HasSubstr("Permanent spell effect added.\n\r"));
    // Three lines were accepted, so three affects exist; the refused ones added nothing.
    ASSERT_EQ(blade().affected.size(), 3u);

    const std::string shown = bea.types("show");
    // The newest affect is shown first. The hitroll line was typed first and has moved to number
    // 2.
    EXPECT_THAT(shown, AllOf(HasSubstr("[  0] armour        permanent spell."),
                             HasSubstr("[  1] armour        ac         -10 sanctuary"),
                             HasSubstr("[  2] none          hitroll      2 none")));

    // Valid numbers are 0 to 2 here, so 3 is one past the end.
    EXPECT_THAT(bea.types("delaffect 3"), HasSubstr("No such affect.\n\r"));
    EXPECT_THAT(bea.types("delaffect -1"), HasSubstr("Only non-negative affect-numbers allowed.\n\r"));
    EXPECT_THAT(bea.types("delaffect 1"), HasSubstr("Affect removed.\n\r"));
    // delaffect goes by the numbers shown. Once 1 is gone the hitroll affect moves from 2 to 1, so
    // numbers must be read again after a removal.
    EXPECT_THAT(bea.types("show"),
                AllOf(Not(HasSubstr("sanctuary")), HasSubstr("[  1] none          hitroll")));
}

TEST_F(ObjectEditor, FlagWordsCountOnlyAtTheStartOfTheLine) {
    Player& bea = editing();
    // Filled first to show that a new type clears all four slots, since a value means something
    // else under another type.
    blade().value = {1, 2, 3, 4};
    EXPECT_THAT(bea.types("container"), HasSubstr("Type set.\n\r"));
    EXPECT_EQ(blade().item_type, ITEM_CONTAINER);
    EXPECT_EQ(blade().value, (std::array<int, 4>{}));
    // A name of two words needs quotes to be read as one. The player's corpse is still not
    // accepted as a type, while the other one is.
    EXPECT_THAT(bea.types("'pc corpse'"), Not(HasSubstr("Type set.")));
    EXPECT_EQ(blade().item_type, ITEM_CONTAINER);
    EXPECT_THAT(bea.types("'npc corpse'"), HasSubstr("Type set.\n\r"));

    // Several flag words on one line are all toggled.
    EXPECT_THAT(bea.types("glow hum"), HasSubstr("Extra flag toggled.\n\r"));
    EXPECT_TRUE(blade().extra_flags.has(EXTRA_GLOW) && blade().extra_flags.has(EXTRA_HUM));
    (void)bea.types("say a glow and a hum");
    // Glow was on before this line, so a toggle by a word in the middle of it would have switched
    // it off.
    EXPECT_TRUE(blade().extra_flags.has(EXTRA_GLOW));
    EXPECT_THAT(bea.types("take hold"), HasSubstr("Wear flag toggled.\n\r"));
    EXPECT_TRUE(blade().wear_flags.has(WEAR_TAKE) && blade().wear_flags.has(WEAR_HOLD));
}

TEST_F(ObjectEditor, TextsAndTheShow) {
    Player& bea = editing();
    EXPECT_THAT(bea.types("name"), HasSubstr("Syntax:  name <$name>\n\r"));
    EXPECT_THAT(bea.types("long a blade lies here."), HasSubstr("Long description set.\n\r"));
    // The first letter is raised, but no line end is added, unlike the long description of a
    // mobile.
    EXPECT_EQ(blade().long_descr.view(), "A blade lies here.");
    EXPECT_THAT(bea.types("short"), HasSubstr("Syntax:  short <$short>\n\r"));
    EXPECT_THAT(bea.types("show"), Not(HasSubstr("Action:")));
    EXPECT_THAT(bea.types("action swings $p."), HasSubstr("Action description set.\n\r"));
    // Besides the capital, the action gets a colour reset and a line end, so a colour used in it
    // does not run on into later text.
    EXPECT_EQ(blade().action_desc.view(), "Swings $p.&n\n\r");
    EXPECT_THAT(bea.types("show"), HasSubstr("Action:\n\rSwings $p."));
    // Without an argument this command clears the text, where name and short answer with their
    // syntax. The display leaves out the heading while the text is empty.
    EXPECT_THAT(bea.types("action"), HasSubstr("Action description cleared.\n\r"));
    EXPECT_TRUE(blade().action_desc.empty());

    // A code that would hide the rest of the display shows as plain white.
    bea.ch.act.set(PLR_COLOUR);
    blade().short_descr = "a &xdark&n blade";
    EXPECT_THAT(bea.types("show"), HasSubstr("a \033[0;37mdark"));
}

TEST_F(ObjectEditor, ExtraDescriptions) {
    Player& bea = editing();
    // The full syntax answers both a bare ed and an unknown subcommand. A known subcommand without
    // its keyword gets its own single line.
    const char* syntax =
        "Syntax:  ed add <keyword\n\r         ed delete <keyword>\n\r         ed edit <keyword>\n\r"
        "         ed format <keyword>\n\r";
    EXPECT_THAT(bea.types("ed"), HasSubstr(syntax));
    EXPECT_THAT(bea.types("ed carve runes"), HasSubstr(syntax));
    EXPECT_THAT(bea.types("ed add"), HasSubstr("Syntax:  ed add <keyword>\n\r"));
    (void)bea.types("ed add runes");
    // Adding a description goes straight into its text entry, so the next two lines are text and
    // its end, not commands.
    EXPECT_NE(bea.descriptor().edit_text, nullptr);
    (void)bea.types("the runes   spell   a name.");
    (void)bea.types("@");
    EXPECT_EQ(bea.descriptor().edit_text, nullptr);
    ASSERT_EQ(blade().extra_descr.size(), 1u);
    EXPECT_THAT(bea.types("show"), HasSubstr("Ex desc kwd:  [runes]"));
    EXPECT_THAT(bea.types("ed format runes"), HasSubstr("Extra description formatted.\n\r"));
    // Formatting closed up the runs of blanks and raised the first letter; the text had been typed
    // as "the runes   spell   a name."
    EXPECT_THAT(blade().extra_descr.front()->description.view(), HasSubstr("The runes spell a name."));
    EXPECT_THAT(bea.types("ed edit glyphs"), HasSubstr("OEdit:  Extra description keyword not found.\n\r"));
    EXPECT_THAT(bea.types("ed delete runes"), HasSubstr("Extra description deleted.\n\r"));
    EXPECT_TRUE(blade().extra_descr.empty());
}

TEST_F(ObjectEditor, ResetSearchNamesTheMobileOfTheLastMReset) {
    Player& bea = editing();
    EXPECT_THAT(bea.types("rsfind"), HasSubstr("This object has no resets in this area.\n\r"));

    Mobile& smith = *new_mob_index();
    smith.vnum = 120;
    smith.short_descr = "the smith";
    // The search prints the mobile's name from its vnum, so the prototype has to be linked to be
    // found.
    link_mob_index(smith);
    Room& forge = room_in(hills, 101, "The forge");
    // What the numbers mean depends on the command: for G and O the first is the object, for M it
    // is the mobile, and for P the second is the object to put it into.
    auto add_reset = [](Room& room, char command, int first, int second) {
        Reset& reset = *new_reset();
        reset.command = command;
        reset.first_arg = first;
        reset.second_arg = second;
        room.resets.push_back(reset);
    };
    // Order decides the result. This G comes before any M reset, so nobody is there to receive the
    // object and the search reports room 100. In the forge the M comes first, and the G after it
    // is credited to that mobile.
    add_reset(*hall, 'G', 150, 0);
    add_reset(*hall, 'O', 150, 0);
    add_reset(forge, 'M', 120, 1);
    add_reset(forge, 'G', 150, 0);
    // No object has vnum 4242, so the search reports a bad target for this one.
    add_reset(forge, 'P', 150, 4242);

    const std::string found = bea.types("rsfind");
    EXPECT_THAT(found, AllOf(HasSubstr("No last mobile - Room 100.\n\r"),
                             HasSubstr("[  100]A copper hall        into room."),
                             HasSubstr("[  101]The forge            in the inventory     M[  120] the smith"),
                             HasSubstr("Put Object - Bad To Object 4242.\n\r")));
}

// A room keeps its acting objects apart, so that an act need not look at
// every object on the floor: one added in the editor answers at once for the
// instances already lying there.
TEST_F(ObjectEditor, AnActProgramAddedAnswersForInstancesAlreadyOnTheFloor) {
    // The room and the prototype are both in place before init_supermob is called.
    room(vnum::limbo, "The void");
    (void)mob_proto(hills, vnum::supermob, "supermob");
    init_supermob();
    Player& bea = editing();
    // Security 5 is refused for mud programs in the global program tests, so Bea is given more
    // than that here.
    bea.ch.pcdata->security = 6;
    // The object has to be on the floor before the program is added, for otherwise the test would
    // cover a fresh arrival and not one already lying there.
    obj_to_room(create_object(&blade(), 1), hall);
    (void)bea.types("mpadd 0 act_prog p waves.");
    (void)bea.types("echo The blade shines.");
    (void)bea.types("@");
    sysinfo.flags.set(SYS_MOBTRIGGER);
    // The program waits for "waves.", which this message contains. Bea is the one acting, and she
    // hears the answer because the echo goes to the room she stands in.
    act("$n waves.", bea.ch, {}, {}, TO_ROOM);
    pulse();
    EXPECT_THAT(bea.received(), HasSubstr("The blade shines."));
}

}  // namespace
