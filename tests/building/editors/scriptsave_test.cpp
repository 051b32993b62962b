/*
 * Checks that an area written out as a builder script holds the right commands, and that typing
 * those commands back makes the same records again. The early tests build records by hand, call
 * area_script with a dialect and a vnum shift, and look for exact fragments of its text. The last
 * two feed the script line by line through ida's command input, so there the writer is held
 * against the real editors instead of expected text. Writer, editors and assertions meet in the
 * game's index tables, where records are found by vnum.
 */
#include "building/editors/scriptsave.h"

#include <fstream>
#include <sstream>

#include "building/editors/builder_fixture.h"
#include "world/records/mobile.h"
#include "world/records/object.h"
#include "world/rules/placement.h"
#include "world/storage/mapping.h"
#include "world/tables/flag_lookup.h"
#include "world/tables/skills.h"

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

namespace {

// Adds record makers to EditorTest, whose area holds vnums 100 to 199 and whose hall is room 100.
// With a shift of 100 the written vnums therefore start at 200.
class Scriptsave : public EditorTest {
  protected:
    // Links the prototype as soon as its vnum, type and area are set. The tests fill in the other
    // fields through the returned reference afterwards, so it must refer to the linked record
    // itself and not to a copy.
    Object& object(int vnum, ItemType type) {
        Object& proto = *new_obj_index();
        proto.vnum = vnum;
        proto.item_type = type;
        proto.area = &area;
        link_obj_index(proto);
        return proto;
    }
    // A class_index of -1 means no class. A test that wants a class line in the script has to set
    // the index itself.
    Mobile& mobile(int vnum) {
        Mobile& proto = *new_mob_index();
        proto.vnum = vnum;
        proto.area = &area;
        proto.class_index = -1;
        link_mob_index(proto);
        return proto;
    }
    // Makes one side only. A door that can be seen from both rooms takes a second call with the
    // rooms swapped and the opposite direction.
    Exit& door(Room& from, int dir, Room& to) {
        Exit& made = exit(from, dir, to);
        made.flags.set(EX_DOOR);
        return made;
    }
    // Types every line of the script, as a builder replaying it would.
    void replay(std::string_view lines) {
        // Blank lines are typed too, as empty input. A newline at the very end adds no extra empty
        // line, because nothing is left of the view by then.
        while (!lines.empty()) {
            const std::size_t end = lines.find('\n');
            (void)ida.types(lines.substr(0, end));
            // Without a final newline find returns npos, and npos + 1 wraps to 0, which would
            // remove nothing and loop forever. The whole remainder is dropped instead.
            lines.remove_prefix(end == std::string_view::npos ? lines.size() : end + 1);
        }
    }
    // A file that can't be opened gives an empty string, so a script that was never written shows
    // up as a failed text match in the calling test.
    static std::string file_text(const char* path) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

// The refused cases each fail one check: 250 is not a multiple of 100, no area has number 42, and
// area 7 exists but lists no builder. The last case writes the dialect in capitals and names the
// current area by the word area.
TEST_F(Scriptsave, TheCommandChecksDialectAreaBuilderAndShift) {
    Area& far = make_area(7, "Far Isles", 700, 799);
    far.builders = "None";
    const struct {
        const char* line;
        const char* reply;
    } cases[] = {
        {"scriptsave kelmira area shift 250", "Make the vnum shift a multiple of 100 please.\n\r"},
        {"scriptsave verdane 42", "Non-existant area.\n\r"},
        {"scriptsave verdane 7", "You are not a builder for this area.\n\r"},
        {"scriptsave VERDANE area", "Area saved.\n\r"},
    };
    // The order matters, since the last case is the one that writes the file read just below.
    for (const auto& c : cases) EXPECT_THAT(ida.types(c.line), HasSubstr(c.reply)) << c.line;
    EXPECT_THAT(file_text("Test.are.olc"), StartsWith("aedit\nname Test Vale\nvnum 100 199\nplane none\n"));

    (void)ida.types("scriptsave verdane 1 sideways 300");
    // Had the 300 been taken as a shift, the line would read vnum 400 499.
    EXPECT_THAT(file_text("Test.are.olc"), HasSubstr("vnum 100 199\n")) << "only the word shift shifts";
    // Without the command's grant the same line that saved the area above no longer does so,
    // although ida is still a builder here.
    ida.ch.pcdata->immskill = "";
    EXPECT_THAT(ida.types("scriptsave verdane area"), Not(HasSubstr("Area saved.")));
}

TEST_F(Scriptsave, AnUnwritableFileIsReported) {
    // The folder doesn't exist, so opening the file fails. The builder gets a reply and the log
    // gets a line of its own.
    area.file_name = "missing/folder/vale";
    EXPECT_THAT(ida.types("scriptsave verdane area"), HasSubstr("Could not open the file!\n\r"));
    EXPECT_THAT(logged().back(), HasSubstr("Cannot open area file {1}."));
}

// With a shift of -200 the range 100 to 199 becomes -100 to -1, while recall stays 105. The repop
// text loses its line end, since it is written on a command line. AREA_HIDDEN is written but
// AREA_CHANGED is not, and the object and mobile sections are opened and closed even when they
// have nothing to hold.
TEST_F(Scriptsave, TheAreaSectionMovesEveryVnumButTheRecall) {
    area.recall = 105;
    area.repop = "Birds sing.\n\r";
    area.temp = 12;
    area.flags.set(AREA_HIDDEN);
    area.flags.set(AREA_CHANGED);
    EXPECT_THAT(
        area_script(area, ScriptDialect::verdane, -200),
        StartsWith("aedit\nname Test Vale\nvnum -100 -1\nrecall 105\nplane none\nrepop Birds sing.\ntemp 12\n"
                   "hidden\ndone\n\noedit\ndone\n\nmedit\ndone\n\nredit\n"));
    // The same area in the other dialect has no repop, temp or hidden line: done follows the plane
    // directly.
    EXPECT_THAT(area_script(area, ScriptDialect::kelmira, 0),
                StartsWith("aedit\nname Test Vale\nvnum 100 199\nrecall 105\nplane none\ndone\n\n"));
}

TEST_F(Scriptsave, ObjectsWriteTheirValuesAsTheEditorReadsThem) {
    Object& chest = object(110, ITEM_CONTAINER);
    chest.name = "chest";
    chest.value = {50, 0, 0, 0};
    Object& wand = object(111, ITEM_WAND);
    wand.value = {10, 3, 2, 0};
    Object& bread = object(112, ITEM_FOOD);
    bread.value = {6, 0, 0, 0};
    bread.repop = 500;
    Object& skin = object(113, ITEM_DRINK_CONTAINER);
    skin.value = {10, 5, 0, 1};
    Affect& glow = *new_affect();
    // The type of an affect picks its command. Here -1 gives a plain addaffect,
    // gsn_permanent_spell gives addperm, and a real skill number gives addspell.
    glow.type = -1;
    glow.location = APPLY_HITROLL;
    glow.modifier = 2;
    chest.affected.push_back(glow);
    // This has to run before gsn_permanent_spell is read below, or the affect would not carry the
    // number that the writer compares with.
    assign_gsns();
    const int blindness = skill_lookup("blindness");
    Affect& perm = *new_affect();
    perm.type = gsn_permanent_spell;
    // For a permanent spell the location field holds the skill number and not an apply type, which
    // is why it is written as addperm blindness.
    perm.location = blindness;
    wand.affected.push_back(perm);
    Affect& spell = *new_affect();
    spell.type = blindness;
    spell.location = APPLY_HITROLL;
    spell.modifier = -1;
    spell.bits.set(AFF_BLIND);
    wand.affected.push_back(spell);

    const std::string verdane = area_script(area, ScriptDialect::verdane, 100);
    // Object 110 is created as 110 + 100 = 210. Fields that were never filled in are written with
    // their placeholder texts.
    EXPECT_THAT(
        verdane,
        HasSubstr("oedit\ncreate 210\nname chest\nshort (no short description)\nlong (no description)\n"
                  "level 0\nweight 0\n'container\nnone\nnone\n"));
    // Only a key that is set moves with the shift. Moving the 0 as well would give 100, which
    // could name a real object.
    EXPECT_THAT(verdane, HasSubstr("v0 50\nv1 none\nv2 0\naddaffect hitroll 2\n")) << "no key stays no key";
    // The wand's fourth value is 0, so its spell is written as none and not as a number.
    EXPECT_THAT(verdane, HasSubstr("v0 10\nv1 3\nv2 2\nv3 none\naddperm blindness\n"
                                   "addspell 'blindness' hitroll -1 blind\n"));
    EXPECT_THAT(verdane, HasSubstr("repop 500\n'food\nnone\nnone\n"));
    // The next create follows v0 at once, which proves that nothing else was written for the
    // bread.
    EXPECT_THAT(verdane, HasSubstr("v0 6\ncreate 213\n")) << "unpoisoned food writes no v3";
    // Liquid 0 is written by its name. The space before v2 is part of the expected text, so the
    // match fails if it is trimmed.
    EXPECT_THAT(verdane, HasSubstr("v0 10\nv1 5\n v2 water\nv3 1\n"));

    const std::string kelmira = area_script(area, ScriptDialect::kelmira, 100);
    // In this dialect the key slot moves even when it is 0, so 0 + 100 comes out as 100.
    EXPECT_THAT(kelmira, HasSubstr("v0 50\nv1 none\nv2 100\n"));
    // The bread has a v3 line here even though its value is 0, unlike in the verdane text.
    EXPECT_THAT(kelmira, HasSubstr("v0 6\nv3 0\n"));
    // The spell affect turns into a plain addaffect here, without its spell name and its blind
    // bit.
    EXPECT_THAT(kelmira, HasSubstr("addperm blindness\naddaffect hitroll -1\n"));
}

TEST_F(Scriptsave, MobilesWriteTheirClassSpecialAndShop) {
    Mobile& guard = mobile(120);
    guard.spec_fun = 2;
    guard.description = "A stern guard.\n\r";
    Mobile& sage = mobile(121);
    sage.class_index = 1;
    sage.parts = Flags<LimbFlag>::from_bits(static_cast<std::uint64_t>(race_body_parts(sage.race)));
    sage.shop = new_shop();
    // Trade slots are numbered from 0 in the script, so the 5 in the second slot becomes shop type
    // 1 weapon. The empty slots after it write no line, and shop profit follows directly.
    sage.shop->trade = {0, 5, 0, 0, 0};

    const std::string verdane = area_script(area, ScriptDialect::verdane, 0);
    const std::string spec = std::string(spec_name(2));
    // The description sits between desc, which opens the line editor, and a lone @, which closes
    // it.
    EXPECT_THAT(verdane,
                HasSubstr("long (no long description)\ndesc\nA stern guard.\n@\nlevel 0\nalign 0\n"));
    EXPECT_THAT(verdane, HasSubstr("\nspec " + spec + "\n"));
    EXPECT_THAT(verdane, AllOf(HasSubstr("\nclass "),
                               HasSubstr("shop type 1 weapon\nshop profit 100 100\nshop hours 0 23\n")));
    const std::size_t guard_at = verdane.find("create 120"), sage_at = verdane.find("create 121");
    // Mobiles are written in vnum order, so the text from create 120 up to create 121 is the
    // guard's alone. The sage's class line can't hide a wrong one in there.
    EXPECT_EQ(verdane.substr(guard_at, sage_at - guard_at).find("class"), std::string::npos);

    const std::string kelmira = area_script(area, ScriptDialect::kelmira, 0);
    EXPECT_THAT(kelmira, AllOf(HasSubstr("\nspecfun " + spec + "\n"), Not(HasSubstr("class "))));
}

TEST_F(Scriptsave, RoomsWriteResetsAndEachDoorOnceFromTheLowerRoom) {
    Room& yard = room_in(area, 101, "A yard");
    Room& lane = room_in(area, 102, "A lane");
    door(hall, 0, yard);
    door(yard, 2, hall);
    // Only the lane's side is made, and its key moves with the shift from 110 to 210.
    door(lane, 1, hall).key = 110;
    reset(hall, 'M', 120, -1);
    reset(hall, 'E', 110, LOC_NOSE);
    reset(hall, 'P', 111, 110);
    // The 5 is a set of direction bits: 1 for north (direction 0) plus 4 for south (direction 2),
    // written as rand 0 north south.
    reset(hall, 'R', 0, 5);

    const std::string verdane = area_script(area, ScriptDialect::verdane, 100);
    // Vnums move in the resets, but the limit of -1 and the wear place do not. The P reset moves
    // both its object and its container, giving 211 in 210.
    EXPECT_THAT(verdane,
                HasSubstr("redit\ncreate 200\ngoto 200\nname A quiet hall\ndesc\n@\nnone\ninside\n"
                          "reset 1000 mob 220 -1\nreset 1000 obj 210 nose\nreset 1000 obj 211 in 210\n"
                          "reset 1000 rand 0 north south\ncreate 201\n"));
    // The exits of all rooms come first and the door lines follow in a second pass. The yard's
    // south door gets no line, because it is the door already written from the lower room, 200.
    EXPECT_THAT(verdane, HasSubstr("goto 200\nnorth room 201\ngoto 201\nsouth room 200\ngoto 202\n"
                                   "east room 200\neast key 210\ngoto 200\nnorth door\ndone\n\n"));

    const std::string kelmira = area_script(area, ScriptDialect::kelmira, 100);
    // The limit of -1 is written as 0 in this dialect, and the R reset is left out.
    EXPECT_THAT(kelmira, AllOf(HasSubstr("reset 1000 mob 220 0\n"), Not(HasSubstr("rand"))));
    // Here the door line comes straight after its exit, with no second pass.
    EXPECT_THAT(kelmira, HasSubstr("goto 200\nnorth room 201\nnorth door\ngoto 201\n"));
}

TEST_F(Scriptsave, NoTextCanRunCommandsOrEndItsEditorEarly) {
    const std::string long_line(5000, 'x');
    std::string description = long_line;
    // Each piece tests one danger: a line starting with a dot would be taken as an editor command,
    // one starting with @ would close the editor, and the last has no line end, so the closing @
    // could end up on the same line.
    description += "\n\r.s/x/y/\n\r@ the end\n\rno line end";
    hall.name = "Hall | purge";
    hall.description = description;
    ExDesc& sign = *new_extra_descr();
    sign.keyword = "sign";
    sign.description = "~Keep out~";
    hall.extra_descr.push_back(sign);
    Mobile& ghost = mobile(120);
    // The long command takes a single line. Unless the break is turned into a space, "floats
    // here." would be typed as a command of its own.
    ghost.long_descr = "A ghost\n\rfloats here.\n\r";

    const std::string script = area_script(area, ScriptDialect::verdane, 0);
    std::string written = "desc\n";
    // The 5000 characters must come out as one line, neither cut nor wrapped. The two dangerous
    // lines get a leading space, and a newline is added before the closing @.
    written += long_line;
    written += "\n .s/x/y/\n @ the end\nno line end\n@\n";
    EXPECT_THAT(script, HasSubstr(written));
    // The bar at the front keeps the one inside the name from splitting the line, so purge stays
    // part of the text.
    EXPECT_THAT(script, HasSubstr("\n|name Hall | purge\n"));
    // The tildes around the text are dropped.
    EXPECT_THAT(script, HasSubstr("ed add sign\nKeep out\n@\n"));
    EXPECT_THAT(script, HasSubstr("long A ghost floats here.\ndesc\n"));
}

// The object and mobile sections, typed into the editors, make the same
// prototypes a hundred vnums up.
TEST_F(Scriptsave, TheObjectAndMobileSectionsRebuildThePrototypes) {
    // The shifted vnums fall into this area's range, so the copies belong to it and not to the
    // area they came from.
    Area& copy = make_area(2, "Copy", 200, 299);
    ida.ch.pcdata->security = 9;
    assign_gsns();
    (void)object(1, ITEM_TRASH);  // the defaults that the bare entry commands open
    (void)mobile(1);
    (void)object(105, ITEM_KEY);
    Object& chest = object(110, ITEM_CONTAINER);
    chest.name = "chest oak";
    chest.short_descr = "an oak chest";
    chest.long_descr = "An oak chest stands here.";
    // The third value is the key's vnum. Key 105 is written before chest 110, so 205 already
    // exists when the chest's line names it.
    chest.value = {50, 1, 105, 0};
    chest.weight = 20;
    chest.cost = 300;
    chest.action_desc = "The lid creaks.&n\n\r";
    chest.wear_flags.set(WEAR_TAKE);
    Object& wand = object(111, ITEM_WAND);
    wand.value = {10, 3, 2, skill_lookup("blindness")};
    wand.repop = 400;
    ExDesc& rune = *new_extra_descr();
    rune.keyword = "rune";
    rune.description = "A rune of binding.\n\r";
    wand.extra_descr.push_back(rune);
    Object& gaff = object(112, ITEM_WEAPON);
    gaff.value = {0, 2, 7, flag_value(weapon_table, "pierce")};
    Mobile& keeper = mobile(120);
    keeper.name = "keeper";
    keeper.description = "A keeper of keys.\n\r";
    keeper.level = 12;
    keeper.align = -300;
    keeper.shop = new_shop();
    keeper.shop->trade = {5, 0, 0, 0, 0};
    keeper.shop->markup = 120;

    const std::string script = area_script(area, ScriptDialect::verdane, 100);
    // Cuts out the object and mobile sections. The area section before them and the rooms after
    // them are not typed in this test.
    const std::size_t from = script.find("oedit\n"), to = script.find("redit\n");
    replay(std::string_view(script).substr(from, to - from));

    const Object* chest_copy = get_obj_index(210);
    ASSERT_NE(chest_copy, nullptr);
    EXPECT_EQ(chest_copy->area, &copy);
    EXPECT_EQ(chest_copy->name.view(), "chest oak");
    EXPECT_EQ(chest_copy->long_descr.view(), "An oak chest stands here.");
    EXPECT_EQ(chest_copy->item_type, ITEM_CONTAINER);
    // The key moved from 105 to 205 and the other values stayed as they were.
    EXPECT_EQ(chest_copy->value, (std::array<int, 4>{50, 1, 205, 0}));
    EXPECT_EQ(chest_copy->wear_flags, chest.wear_flags);
    EXPECT_EQ(chest_copy->cost, 300);
    EXPECT_EQ(chest_copy->action_desc.view(), "The lid creaks.&n\n\r");
    const Object* wand_copy = get_obj_index(211);
    ASSERT_NE(wand_copy, nullptr);
    // The spell is written by name and must be looked up again to the same skill number.
    EXPECT_EQ(wand_copy->value, wand.value);
    EXPECT_EQ(wand_copy->repop, 400);
    ASSERT_EQ(wand_copy->extra_descr.size(), 1u);
    EXPECT_EQ(wand_copy->extra_descr.front()->description.view(), "A rune of binding.\n\r");
    const Object* gaff_copy = get_obj_index(212);
    ASSERT_NE(gaff_copy, nullptr);
    EXPECT_EQ(gaff_copy->value[1], 2) << "the damage range comes along";
    EXPECT_EQ(gaff_copy->value[2], 7);
    EXPECT_EQ(gaff_copy->value[3], gaff.value[3]);
    const Mobile* keeper_copy = get_mob_index(220);
    ASSERT_NE(keeper_copy, nullptr);
    EXPECT_EQ(keeper_copy->description.view(), "A keeper of keys.\n\r");
    EXPECT_EQ(keeper_copy->level, 12);
    EXPECT_EQ(keeper_copy->align, -300);
    EXPECT_EQ(keeper_copy->act, keeper.act);
    EXPECT_EQ(keeper_copy->parts, keeper.parts);
    EXPECT_EQ(keeper_copy->class_index, -1);
    ASSERT_NE(keeper_copy->shop, nullptr);
    EXPECT_EQ(keeper_copy->shop->trade, keeper.shop->trade);
    EXPECT_EQ(keeper_copy->shop->markup, 120);
    // An empty state means that ida is in no editor, so each section's done closed what its entry
    // command had opened.
    EXPECT_EQ(state(), "");
}

// The whole script, typed by a builder standing in another area, makes the
// rooms again a hundred vnums up, with their exits, doors and resets.
TEST_F(Scriptsave, TheRoomSectionRebuildsRoomsExitsAndResets) {
    Area& copy = make_area(2, "Copy", 200, 299);
    // Room 250 lies in the copy's range but clear of 200 and 201, which the script creates.
    Room& landing = room_in(copy, 250, "A landing");
    ida.ch.pcdata->security = 9;
    // The script enters four editors and also uses resets and goto, so ida needs a grant for each.
    ida.ch.pcdata->immskill = "aedit redit oedit medit resets goto";
    (void)object(1, ITEM_TRASH);
    (void)mobile(1);
    Object& lamp = object(110, ITEM_LIGHT);
    lamp.wear_flags.set(WEAR_TAKE);
    Mobile& guard = mobile(120);
    guard.name = "guard";
    Room& yard = room_in(area, 101, "A yard");
    hall.description = "Old stones.\n\r";
    hall.flags.set(ROOM_INDOORS);
    yard.sector = SECT_FIELD;
    ExDesc& stones = *new_extra_descr();
    stones.keyword = "stones";
    stones.description = "Grey.\n\r";
    hall.extra_descr.push_back(stones);
    Exit& north = door(hall, 0, yard);
    north.keyword = "gate";
    door(yard, 2, hall);
    reset(hall, 'M', 120, 2);
    reset(hall, 'G', 110, 0);
    reset(yard, 'O', 110, 0);
    // The script starts with a bare aedit, which opens the area ida stands in. Left in the hall
    // she would change the original area and not the copy.
    char_from_room(ida.ch);
    char_to_room(ida.ch, landing);

    // The script is a temporary, but it lives until replay returns, so the view into it stays
    // valid.
    replay(area_script(area, ScriptDialect::verdane, 100));

    EXPECT_EQ(state(), "");
    // The area section was typed too, so the copy has taken over the original's name.
    EXPECT_EQ(copy.name.view(), "Test Vale");
    EXPECT_EQ(copy.lvnum, 200);
    Room* hall_copy = get_room_index(200);
    Room* yard_copy = get_room_index(201);
    ASSERT_NE(hall_copy, nullptr);
    ASSERT_NE(yard_copy, nullptr);
    EXPECT_EQ(hall_copy->area, &copy);
    EXPECT_EQ(hall_copy->name.view(), "A quiet hall");
    EXPECT_EQ(hall_copy->description.view(), "Old stones.\n\r");
    EXPECT_EQ(hall_copy->flags, hall.flags);
    EXPECT_EQ(yard_copy->sector, SECT_FIELD);
    ASSERT_EQ(hall_copy->extra_descr.size(), 1u);
    EXPECT_EQ(hall_copy->extra_descr.front()->description.view(), "Grey.\n\r");
    const Exit* north_copy = hall_copy->exits[0];
    const Exit* south_copy = yard_copy->exits[2];
    ASSERT_NE(north_copy, nullptr);
    ASSERT_NE(south_copy, nullptr);
    // The exits must lead to the new rooms. A link back to 100 or 101 would mean that the shift
    // missed them.
    EXPECT_EQ(north_copy->to_room, yard_copy);
    EXPECT_EQ(south_copy->to_room, hall_copy);
    EXPECT_EQ(north_copy->keyword.view(), "gate");
    EXPECT_TRUE(north_copy->flags.has(EX_DOOR));
    // The script holds a door line for the north side only, so this flag shows that the editor
    // sets the far side as well. That needs both exits in place before the door lines are typed.
    EXPECT_TRUE(south_copy->flags.has(EX_DOOR));

    // Puts the resets of both rooms into one string, so a single comparison covers their order,
    // commands, shifted vnums and limits.
    std::string resets;
    for (const Room* room : {hall_copy, yard_copy})
        for (const Reset& r : room->resets)
            resets += format("%c %d %d;", r.command, r.first_arg, r.second_arg);
    EXPECT_EQ(resets, "M 220 2;G 210 0;O 210 0;");
}

}  // namespace
