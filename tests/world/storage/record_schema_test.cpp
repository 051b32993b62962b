/*
 * Reads records from text, writes them back and compares the two, for areas, players and the
 * system record. Area tests go through load_text, which puts a file on disk and fills the global
 * lists of the world. Player tests hand a Reader to load_item instead; the character they get is
 * theirs, and they end it with release_loaded_char. Writing goes through write_item with the row
 * that record_type gives. The fixture empties the world around each test, but a test that changes
 * sysinfo must restore it itself.
 */
#include "world/storage/record_schema.h"

#include <gmock/gmock.h>

#include <fstream>
#include <functional>

#include "storage_fixture.h"
#include "world/records/area.h"
#include "world/records/char.h"
#include "world/records/clan.h"
#include "world/records/mobile.h"
#include "world/records/plane.h"
#include "world/records/quest.h"
#include "world/records/religion.h"
#include "world/records/room.h"
#include "world/records/sysinfo.h"
#include "world/records/world.h"
#include "world/storage/record_callbacks.h"
#include "world/tables/flag_lookup.h"
#include "world/tables/skills.h"

namespace {

using stored::release_loaded_char;
using testing::HasSubstr;
using testing::Not;

// Gives each test an empty world and zeroed load counters, so that vnums and counts from one test
// cannot disturb the next. The helpers turn the loaded world into text and text into a loaded
// world, which lets a test compare two saves.
class RecordSchemaTest : public StorageTest {
  protected:
    void SetUp() override {
        StorageTest::SetUp();
        clear_world();
        load_counts = {};
        // This names the area loaded last; a value kept from an earlier test would point to an
        // area no longer in the world.
        area_last = nullptr;
    }
    void TearDown() override {
        // The world is emptied first, while what the base fixture set up is still there.
        clear_world();
        StorageTest::TearDown();
    }

    // Every record of the world's lists, written as the area writer orders them.
    static std::string write_world() {
        // Global programs are not written here, so comparing two of these texts says nothing about
        // them. Nor is the closing eof written; a caller that loads the text again adds it.
        Writer out;
        for (const Area& area : area_list) {
            EXPECT_TRUE(write_item(out, record_type(&area), area));
            for (const Mobile& proto : area.mob_protos)
                EXPECT_TRUE(write_item(out, record_type(&proto), proto));
            for (const Object& proto : area.obj_protos)
                EXPECT_TRUE(write_item(out, record_type(&proto), proto));
            for (const Room& room : area.rooms) EXPECT_TRUE(write_item(out, record_type(&room), room));
        }
        return out.contents();
    }

    // Writes the text to a file in the current folder, replacing one of the same name, and loads
    // it as the stored types direct. The stream is a temporary that closes at the end of its
    // statement, so the whole text is on disk before the file is opened for reading.
    static FileLoad load_text(const std::string& name, const std::string& text) {
        std::ofstream(name) << text;
        return open_file_reading(name, stored_types());
    }
};

// Several values here are meant to change on loading: the flag "changed", the small first letter
// of Long, the capital in Short, and the two shop rates on the wrong side of 100. Room 9999 does
// not exist, and program type 20 is given as a bare number.
const char* const hand_written_area = R"(# written by hand
Area { Name "The Willow Marsh"; Age 20; Flags (hidden no-flood changed); Economy 5000; };
Mobile { Vnum 7001; Name "heron grey"; Short "a grey heron"; Long "a grey heron stands here.";
  Level 12; Act (sentinel); Sex (female);
  Shop { Trade [(food), (boat)]; Markup 90; Markdown 130; };
  MudProg { Type (speech_prog); Args "hello"; Comlist "say Croak."; };
  MudProg { Type 20; Args "fireball"; Comlist "say Hot."; };
};
Object { Vnum 7010; Name "reed pipe"; Short "A reed pipe"; Type (wand); Values [3, 3, 0, (.)];
  Affect { Location (hp); Modifier 5; Bits (flying); };
  ExDesc { Keyword "pipe"; Text "Holes run along it."; };
};
Room { Vnum 7000; Name "On the boardwalk"; Sector (swamp); Flags (dark indoors);
  Exit [ @(<dir> north) { ToRoom 7002; Flags (door closed); Key 7010; }, @(<dir> up) { ToRoom 9999; Desc "Mist."; } ];
  Resets {
    M 7001 1;
    E 7010 (rhold);
    # a comment between resets
    G 7010;
    R 0 "north up";
    O 7010;
  };
};
Room { Vnum 7002; Name "A reed bed"; Desc "Reeds.\nMore reeds."; };
eof
)";

TEST_F(RecordSchemaTest, AHandWrittenAreaLoadsAndSavesTheSameTwice) {
    ASSERT_EQ(load_text("marsh.are", hand_written_area), FileLoad::loaded);
    ASSERT_EQ(area_list.size(), 1u);
    const Area& area = *area_list.front();
    EXPECT_EQ(area.builders, "none");
    // The area gives no range of its own, so it grows with the vnums read: 7000 is the lowest, a
    // room, and 7010 the highest, the pipe.
    EXPECT_EQ(area.lvnum, 7000);
    EXPECT_EQ(area.uvnum, 7010);
    EXPECT_EQ(area.flags, (Flags<AreaFlag>{AREA_HIDDEN, AREA_NO_FLOOD}));  // changed is not read after boot

    const Mobile* heron = get_mob_index(7001);
    ASSERT_TRUE(heron);
    EXPECT_EQ(heron->long_descr, "A grey heron stands here.");
    // ACT_NPC is not in the text; loading adds it to every mobile's flags here.
    EXPECT_EQ(heron->act, (Flags<ActFlag>{ACT_NPC, ACT_SENTINEL}));
    ASSERT_TRUE(heron->shop);
    // The markup is raised to at least 100 and the markdown lowered to at most 100, so 90 and 130
    // both end at 100.
    EXPECT_EQ(heron->shop->markup, 100);
    EXPECT_EQ(heron->shop->markdown, 100);
    // The text names two trades; the slots left over hold -1, not 0.
    EXPECT_EQ(heron->shop->trade, (std::array<int, 5>{ITEM_FOOD, ITEM_BOAT, -1, -1, -1}));
    EXPECT_TRUE(heron->progtypes.has(PROG_SPEECH));

    const Object* pipe = get_obj_index(7010);
    ASSERT_TRUE(pipe);
    EXPECT_EQ(pipe->short_descr, "a reed pipe");
    EXPECT_EQ(pipe->value, (std::array<int, 4>{3, 3, 0, -1}));

    const Room* walk = get_room_index(7000);
    ASSERT_TRUE(walk);
    ASSERT_TRUE(walk->exits[DIR_NORTH]);
    EXPECT_EQ(walk->exits[DIR_NORTH]->to_vnum, 7002);
    EXPECT_EQ(walk->exits[DIR_NORTH]->exit_info, (Flags<ExitFlag>{EX_DOOR, EX_CLOSED}));
    ASSERT_TRUE(walk->exits[DIR_UP]);
    // M, E, G, R and O make five; the comment line between them is no reset.
    EXPECT_EQ(walk->resets.size(), 5u);
    EXPECT_EQ(walk->resets.back()->command, 'O');
    EXPECT_EQ(get_room_index(7002)->description, "Reeds.\n\rMore reeds.");
    EXPECT_EQ(load_counts.reset_mobiles, 1);
    EXPECT_EQ(load_counts.reset_levels, 12);

    const std::string first = write_world();
    // An exit to a room that is not loaded keeps its destination.
    EXPECT_THAT(first, HasSubstr("@(<dir> up) {\nDesc\t\"Mist.\";\nToRoom\t9999;\n}"));
    EXPECT_THAT(first, HasSubstr("Flags\t(hidden no-flood);"));
    EXPECT_THAT(first, HasSubstr("  E 7010 (\"rhold\");\n"));
    EXPECT_THAT(first, HasSubstr("  R 0 \"north up\";\n"));
    EXPECT_THAT(first, HasSubstr("Trade\t[(food), (boat)];"));
    EXPECT_THAT(first, Not(HasSubstr("Builders")));
    EXPECT_THAT(first, HasSubstr("Type\t20;")) << "a type without a word keeps its number";

    // Without emptying the world first, each vnum in the saved text would be taken already and the
    // file refused.
    clear_world();
    load_counts = {};
    ASSERT_EQ(load_text("again.are", first + "eof\n"), FileLoad::loaded);
    // The comparison is with the first save, not with the hand-written text, because loading has
    // already corrected some values and filled in others.
    EXPECT_EQ(write_world(), first);
    EXPECT_EQ(get_mob_index(7001)->mudprogs.back()->type, 20);
}

TEST_F(RecordSchemaTest, EveryExitButAProgramsPassageIsWritten) {
    Room* room = new_room_index();
    room->vnum = 40;
    Exit* lost = new_exit();
    lost->to_vnum = 99999;  // an area that is not loaded
    lost->description = "A road into the fog.";
    room->exits[DIR_EAST] = lost;
    Exit* passage = new_exit();
    passage->to_vnum = 41;
    passage->flags.set(EX_TEMPORARY);
    // Neither destination is loaded, 41 no more than 99999, so only the temporary mark can explain
    // why this exit is left out.
    room->exits[DIR_DOWN] = passage;
    Writer out;
    ASSERT_TRUE(write_item(out, record_type(room), *room));
    EXPECT_THAT(out.contents(),
                HasSubstr("@(<dir> east) {\nDesc\t\"A road into the fog.\";\nToRoom\t99999;\n}"));
    EXPECT_THAT(out.contents(), Not(HasSubstr("down")));
    passage->flags.clear(EX_TEMPORARY);
    lost->flags.set(EX_TEMPORARY);
    // The slot is emptied before the exit is freed; otherwise the room would keep a dangling
    // pointer through the second write and its own release.
    room->exits[DIR_EAST] = nullptr;
    free_exit(lost);
    Writer again;
    ASSERT_TRUE(write_item(again, record_type(room), *room));
    EXPECT_THAT(again.contents(), HasSubstr("@(<dir> down)"));
    // The room was never linked into the world, so emptying the world would not find it, and the
    // test must free it.
    free_room_index(room);
}

// The cone of silence lasts until its event ends it; a save meanwhile must not
// bring it back at every boot.
TEST_F(RecordSchemaTest, ASilencedRoomSavesWithoutItsSilence) {
    Room* room = new_room_index();
    room->vnum = 40;
    room->flags.set(ROOM_DARK);
    room->flags.set(ROOM_TEMP_SILENCE);
    Writer out;
    ASSERT_TRUE(write_item(out, record_type(room), *room));
    EXPECT_THAT(out.contents(), HasSubstr("Flags\t(dark);"));
    // The flag is still set in memory; its word is left out when the flags are turned into text,
    // too.
    EXPECT_EQ(flag_string(room_flags, room->flags.bits()), "dark");
    free_room_index(room);
}

TEST_F(RecordSchemaTest, ADuplicatedVnumStopsTheFile) {
    const std::string text =
        "Area { Name \"A\"; };\nRoom { Vnum 10; };\nRoom { Vnum 10; Name \"second\"; };\nRoom { Vnum 11; };\n";
    EXPECT_EQ(load_text("dup.are", text), FileLoad::failed);
    EXPECT_TRUE(logged("dbrwf_room(FIX): vnum 10 duplicated."));
    EXPECT_TRUE(logged("load_file_stream: Object couldn't be added to the world."));
    // The first room 10 stays as it was read, without a name, and the refused one does not
    // overwrite it. Loading stops there, so room 11 is never reached.
    EXPECT_EQ(get_room_index(10)->name, "");
    EXPECT_EQ(get_room_index(11), nullptr);
}

// A record given back because its vnum is taken, or because its block failed,
// never joined a list, and nothing says it was missing from one.
TEST_F(RecordSchemaTest, ARefusedRecordGoesBackQuietly) {
    // The first four repeat a vnum, once for each kind of record. The last two fail on their own:
    // a room whose name is a number, read after an exit was already attached, and a mobile with
    // nothing but a vnum and a name.
    const char* const refused[] = {
        "Room { Vnum 10; };\nRoom { Vnum 10; };\n",
        "Mobile { Vnum 10; Name \"a\"; Short \"a\"; Long \"a\"; };\n"
        "Mobile { Vnum 10; Name \"b\"; Short \"b\"; Long \"b\"; };\n",
        "Object { Vnum 10; };\nObject { Vnum 10; };\n",
        "GProg { Vnum 10; };\nGProg { Vnum 10; };\n",
        "Room { Vnum 10; Exit [ @(<dir> north) { ToRoom 11; } ]; Name 5; };\n",
        "Mobile { Vnum 10; Name \"a\"; };\n",
    };
    for (const char* items : refused) {
        clear_world();
        // Old log lines are dropped, so a message found below belongs to this text alone.
        lines().clear();
        EXPECT_EQ(load_text("refused.are", std::string("Area { Name \"A\"; };\n") + items), FileLoad::failed)
            << items;
        EXPECT_FALSE(logged("not on the list")) << items;
        EXPECT_FALSE(logged("Disconnected global prog")) << items;
    }
}

// A global program moved online to another area keeps its vnum; reading it
// back must not stretch that area's range over its neighbours.
TEST_F(RecordSchemaTest, AGlobalProgramDoesNotWidenASetRange) {
    // The program's 900 lies far outside 100 to 199. A range that grew with each vnum, as it does
    // for an area that sets none, would end at 900.
    const std::string text =
        "Area { Name \"A\"; LVnum 100; UVnum 199; };\nRoom { Vnum 150; };\n"
        "GProg { Vnum 900; Type (speech_prog); Args \"hello\"; Comlist \"say hi\\n\"; };\n";
    ASSERT_EQ(load_text("gprog.are", text), FileLoad::loaded);
    EXPECT_EQ(area_last->lvnum, 100);
    EXPECT_EQ(area_last->uvnum, 199);
}

TEST_F(RecordSchemaTest, BadResetsAreLoggedAndTheHarmfulOnesDropped) {
    const std::string text =
        "Area { Name \"A\"; };\nRoom { Vnum 10; Resets { E 5 (nowhere); M 99 1; R 9; G 4; }; };\n";
    ASSERT_EQ(load_text("resets.are", text), FileLoad::loaded);
    EXPECT_TRUE(logged("Reset: No mob to equip in 'E'."));
    EXPECT_TRUE(logged("Reset: Bad equip location."));
    EXPECT_TRUE(logged("Reset: Mob 99 doesn't yet exist."));
    EXPECT_TRUE(logged("Reset: Bad randomising of exits 9,0."));
    std::string kept;
    for (const Reset& reset : get_room_index(10)->resets) kept += reset.command;
    // The E has no mobile before it and an unknown place, and the R a number out of range, so both
    // go. The M stays although mobile 99 is missing, and so does the G after it.
    EXPECT_EQ(kept, "MG");
}

// Makes a prototype and links it, so that loading finds it by its vnum. It must exist before a
// player's objects of that vnum are read. Once linked it belongs to the world, and the tests do
// not free it.
Object& prototype(int vnum, ItemType type) {
    Object* proto = new_obj_index();
    proto->vnum = vnum;
    proto->item_type = type;
    link_obj_index(*proto);
    return *proto;
}

// Adds a new object to the end of the list. The list does not tell whether a character or a
// container owns it, so the caller sets carried_by or in_obj. The key is 40 plus the number of
// objects already there: the first in a list gets 40, the second 41, and keys repeat between
// lists.
Obj& give(ObjContents& list, Object& proto, std::string_view name, int level = 10) {
    Obj* obj = new_obj();
    obj->required = -1;
    obj->obj_index = &proto;
    obj->item_type = proto.item_type;
    obj->name = name;
    obj->level = level;
    obj->unique_key = 40 + static_cast<int>(list.size());
    list.push_back(*obj);
    return *obj;
}

TEST_F(RecordSchemaTest, APlayerSavesAndLoadsWithEverythingHeCarries) {
    Room* temple = new_room_index();
    temple->vnum = 3001;
    link_room_index(*temple);
    Object& bag_proto = prototype(100, ITEM_CONTAINER);
    Object& gem_proto = prototype(101, ITEM_GEM);
    Object& key_proto = prototype(102, ITEM_KEY);

    current_time = 100000;
    Char* ada = new_char(true);
    ada->name = "Ada";
    ada->level = 20;
    ada->in_room = temple;
    // Time played is what was stored plus this session: 50 + 600 gives the 650 expected below.
    ada->logon = current_time - 600;
    ada->played = 50;
    ada->race = 3;
    ada->position = POS_FIGHTING;
    ada->parts = Flags<LimbFlag>::from_bits(0x1D1FFF);
    ada->pcdata->password = "Adx1y2z3w4v5u";
    ada->pcdata->quest = new_quest();
    ada->pcdata->clanrank = 4;
    ada->pcdata->skill[0] = 75;  // set by sset all, never written
    Alias* alias = new_alias();
    alias->name = "gohome";
    alias->command = "nsew";
    ada->pcdata->alias.push_back(*alias);
    Affect* affect = new_affect();
    affect->type = -1;
    // The affect adds 2 to the race. The file must hold the race without it, 3 - 2 = 1, or each
    // load would add it once more.
    affect->location = APPLY_RACE;
    affect->modifier = 2;
    affect->duration = 5;
    ada->affected.push_back(*affect);
    Obj& bag = give(ada->carrying, bag_proto, "bag");
    Obj& gem = give(bag.contains, gem_proto, "gem");
    // The key stands between two gems, so leaving it out must not lose the shard that follows.
    give(bag.contains, key_proto, "key");
    give(bag.contains, gem_proto, "shard");
    give(ada->carrying, key_proto, "brass key");
    give(ada->carrying, gem_proto, "crown", 260);  // too high for his trust
    for (Obj& obj : ada->carrying) obj.carried_by = ada;
    for (Obj& obj : bag.contains) obj.in_obj = &bag;
    EXPECT_EQ(gem.in_obj, &bag);

    Writer out(true);
    ASSERT_TRUE(write_item(out, record_type(ada), *ada));
    out.text("\neof\n\n");
    const std::string first = out.contents();
    EXPECT_THAT(first,
                HasSubstr("Race\t(" + std::string(race_name(1)) + ");"));  // without what the affect adds
    EXPECT_THAT(first, HasSubstr("Played\t650;"));                         // counting this session
    EXPECT_THAT(first, Not(HasSubstr("Pos\t")));
    EXPECT_THAT(first, HasSubstr("ClanRank\t4;"));
    EXPECT_THAT(first, HasSubstr("Skill\t[];"));
    // Only small letters are searched for. The line that stores an object's own key begins with a
    // capital, so this finds just the names "key" and "brass key".
    EXPECT_THAT(first, Not(HasSubstr("key")));
    EXPECT_THAT(first, Not(HasSubstr("crown")));
    EXPECT_THAT(first, HasSubstr("Duration\t5;"));

    // The original goes before the text is read, so the loaded character cannot lean on anything
    // of hers.
    release_loaded_char(ada);
    Reader in("player/a/Ada", first);
    const TypeRow* type = nullptr;
    // This passes over the header and reads the type word, which leaves the reader at the block
    // where load_item begins.
    ASSERT_EQ(next_item(in, stored_types(), type), NextItem::item);
    ASSERT_STREQ(type->name, "Char");
    Char* back = load_item(in, record_type(static_cast<const Char*>(nullptr)));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->saved_room, temple->vnum);
    EXPECT_EQ(back->pcdata->clanrank, 4);
    EXPECT_EQ(back->pcdata->alias.front()->type, 1);
    std::string contents;
    for (const Obj& obj : back->carrying) {
        contents += obj.name.str() + "(";
        for (const Obj& inner : obj.contains) contents += inner.name.str() + " ";
        contents += ")";
    }
    // The order within the bag is kept, and the keys and the crown are gone because they were
    // never written.
    EXPECT_EQ(contents, "bag(gem shard )");

    // These values make the second save come out like the first: a session of 0 seconds on top of
    // 650 gives 650 again, and race 3 less the affect's 2 gives race 1.
    back->logon = current_time;
    back->played = 650;
    back->race = 3;  // the affect applied again
    Writer again(true);
    ASSERT_TRUE(write_item(again, record_type(back), *back));
    again.text("\neof\n\n");
    EXPECT_EQ(again.contents(), first);
    release_loaded_char(back);
}

// A field is left out when what would be written is its default, not when the
// field in memory is: a new player has played for this session, a body turned
// into race or sex 0 keeps its own, and a delayed spell keeps its level.
TEST_F(RecordSchemaTest, WhatIsWrittenDecidesWhetherAFieldIsLeftOut) {
    // Builds an affect for the cases below; the character whose list it is pushed on owns it from
    // then on.
    auto affect = [](int type, int location, int modifier) {
        Affect* af = new_affect();
        af->type = type;
        af->location = location;
        af->modifier = modifier;
        af->duration = 3;
        return af;
    };
    const struct {
        const char* what;
        std::function<void(Char&)> make;
        std::string written;
    } cases[] = {
        {"a new player", [](Char& ch) { ch.logon = current_time - 30; }, "Played\t30;"},
        {"turned into race 0",
         [&](Char& ch) {
             // What is written is 0 - (-2) = 2, so the line must appear although the field in
             // memory is 0.
             ch.race = 0;
             ch.affected.push_back(*affect(-1, APPLY_RACE, -2));
         },
         "Race\t(" + std::string(race_name(2)) + ");"},
        {"turned into sex 0",
         [&](Char& ch) {
             // The sex written is 0 - (-1) = 1, again not the 0 in memory.
             ch.sex = SEX_NEUTRAL;
             ch.affected.push_back(*affect(-1, APPLY_SEX, -1));
         },
         "\nSex\t("},
        {"a delayed spell",
         [&](Char& ch) {
             // Here location holds a skill number and modifier the level of the spell, so the
             // modifier must be written as it is and not treated as a bonus to some statistic.
             ch.affected.push_back(*affect(gsn_delayed_effect, skill_by_name("acid blast"), 30));
         },
         "Modifier\t30;"},
        {"a continuous spell",
         [&](Char& ch) {
             ch.affected.push_back(*affect(gsn_continuous_effect, skill_by_name("acid blast"), 45));
         },
         "Modifier\t45;"},
    };
    // The cases read the clock when they run, not when the table is built, so setting it here is
    // early enough.
    current_time = 100000;
    for (const auto& c : cases) {
        Char* ch = new_char(true);
        ch->name = "Ada";
        ch->level = 5;
        ch->logon = current_time;
        ch->pcdata->quest = new_quest();
        // This runs last so that a case can override the values above: a logon moved back 30
        // seconds gives the 30 played.
        c.make(*ch);
        Writer out;
        EXPECT_TRUE(write_item(out, record_type(ch), *ch)) << c.what;
        EXPECT_THAT(out.contents(), HasSubstr(c.written)) << c.what;
        release_loaded_char(ch);
    }
}

// A stored name is a whole name: "red" is the plane "red", even when "red
// dragons" comes first in the list; a name that only begins one still finds it.
TEST_F(RecordSchemaTest, AStoredNameFindsTheRecordOfExactlyThatName) {
    Plane* red = new_plane();
    red->name = "red";
    Plane* dragons = new_plane();  // the newest plane stands first
    dragons->name = "red dragons";
    // Among clans and religions the longer name is made first, the reverse of the planes, so an
    // exact name is tried in both orders of making.
    Clan* dawn = new_clan();
    dawn->name = "larks of dawn";
    Clan* larks = new_clan();
    larks->name = "larks";
    Religion* flame = new_religion();
    flame->name = "flame eternal";
    Religion* flame_only = new_religion();
    flame_only->name = "flame";

    ASSERT_EQ(load_text("named.are",
                        "Area { Name \"A\"; Plane \"red\"; };\nArea { Name \"B\"; Plane \"red d\"; };\n"),
              FileLoad::loaded);
    EXPECT_EQ(area_list.front()->plane, red);
    // No plane is called "red d", so the search falls back to the one whose name begins that way.
    EXPECT_EQ(area_list.back()->plane, dragons);

    Reader in("player/w/Wren",
              "Char { Name \"Wren\"; Level 9; PcData { Password \"Wrxxxxxxxxxxx\"; Clan \"larks\"; "
              "Religion \"flame\"; }; };");
    const TypeRow* type = nullptr;
    ASSERT_EQ(next_item(in, stored_types(), type), NextItem::item);
    Char* wren = load_item(in, record_type(static_cast<const Char*>(nullptr)));
    ASSERT_TRUE(wren);
    EXPECT_EQ(wren->pcdata->clan, larks);
    EXPECT_EQ(wren->pcdata->religion, flame_only);
    release_loaded_char(wren);
}

TEST_F(RecordSchemaTest, AContainerOfKeysAloneWritesNoObjectKey) {
    Object& bag_proto = prototype(100, ITEM_CONTAINER);
    Object& key_proto = prototype(102, ITEM_KEY);
    Char* bob = new_char(true);
    bob->name = "Bob";
    bob->level = 5;
    Obj& bag = give(bob->carrying, bag_proto, "bag");
    bag.carried_by = bob;
    give(bag.contains, key_proto, "key");
    Writer out;
    ASSERT_TRUE(write_item(out, record_type(bob), *bob));
    // The 40 is the key that give() hands to the first object in a list. The name follows it
    // directly, with no block for the contents in between.
    EXPECT_THAT(out.contents(), HasSubstr("Obj\t{\nVnum\t100;\nKey\t40;\nName\t\"bag\";"));
    EXPECT_THAT(out.contents(), Not(HasSubstr("Vnum\t102")));
    // The first five characters, which hold the type word, are cut off because load_item starts at
    // the block; elsewhere next_item reads that word.
    Reader in("player/b/Bob", out.contents().substr(5));
    Char* back = load_item(in, record_type(static_cast<const Char*>(nullptr)));
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->carrying.front()->contains.empty());
    release_loaded_char(back);
    release_loaded_char(bob);
}

TEST_F(RecordSchemaTest, AHandWrittenPlayerFileLoadsWithWordsBuildersMayNotSet) {
    Object& corpse = prototype(11, ITEM_PC_CORPSE);
    (void)corpse;
    const std::string text = R"(Char { Name "Wren"; Level 9; Pos (fighting);
        PcData { Password "Wrxxxxxxxxxxx"; Clan "nobody"; ClanRank 2;
            Skill [@(<skill> no such skill at all) 50, @(<skill> acid blast) 40, ]; };
        Obj { Vnum 11; Key 7; Name "corpse"; Type ("pc corpse"); Location (juggled); };
    };)";
    Reader in("player/w/Wren", text);
    const TypeRow* type = nullptr;
    ASSERT_EQ(next_item(in, stored_types(), type), NextItem::item);
    Char* wren = load_item(in, record_type(static_cast<const Char*>(nullptr)));
    ASSERT_TRUE(wren);
    EXPECT_EQ(wren->position, POS_FIGHTING);
    // The unknown skill before it costs only its own element; the rest of the array is still read.
    EXPECT_EQ(wren->pcdata->skill[static_cast<std::size_t>(skill_by_name("acid blast"))], 40);
    EXPECT_TRUE(logged("Unknown index in the array Skill; its element is skipped."));
    // A clan that does not exist leaves the pointer null, but the rank stored beside it is kept.
    EXPECT_EQ(wren->pcdata->clan, nullptr);
    EXPECT_EQ(wren->pcdata->clanrank, 2);
    ASSERT_EQ(wren->carrying.size(), 1u);
    EXPECT_EQ(wren->carrying.front()->item_type, ITEM_PC_CORPSE);
    // The object read has key 7, so the counter moves to 7 + 1 = 8, and a new object cannot be
    // given the same key.
    EXPECT_EQ(sysinfo.obj_key, 8);  // raised above the stored key
    release_loaded_char(wren);
    sysinfo = SysInfo{};
}

TEST_F(RecordSchemaTest, TheSystemRecordTakesItsRebootTime) {
    // The reboot time is counted from the clock at loading, so the clock is set before the file is
    // read.
    current_time = 5000;
    ASSERT_EQ(load_text("SYSINFO.TXT",
                        "SysInfo { Name \"Verdane\"; Hour 0; Minute 2; SaveAt 3; File 4; "
                        "Flags (verbose); };\neof\n"),
              FileLoad::loaded);
    EXPECT_EQ(sysinfo.name, "Verdane");
    EXPECT_EQ(sysinfo.saveat, 3);
    EXPECT_EQ(sysinfo.reboot_time, 5000 + 420);
    EXPECT_TRUE(sysinfo.flags.has(SYS_VERBOSE));
    EXPECT_EQ(file_format_version, 4);
    // Without a File key the headers carry its default, 0.
    ASSERT_EQ(load_text("SYSINFO.TXT", "SysInfo { Name \"Verdane\"; };\n"), FileLoad::loaded);
    EXPECT_THAT(Writer(true).contents(), HasSubstr("\n-Version 0;\n"));
    sysinfo = SysInfo{};
    // The File key sets this global and new headers carry it, so it is put back for the tests that
    // follow.
    file_format_version = 1;
}

}  // namespace
