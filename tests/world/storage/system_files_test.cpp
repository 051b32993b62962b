/*
 * Saves and loads bans, bad names, clans, socials, buried objects and areas through real files,
 * with the world's global lists as source and result. Some tests fill the lists, save, empty them
 * and load again; others write a file by hand and load that. A failed save is staged by putting a
 * folder that is not empty where the file should go, since a file cannot replace it. The tests
 * then check the records, the flags that mark unsaved areas, the log and what the player was told.
 */
#include "world/storage/system_files.h"

#include <filesystem>
#include <fstream>

#include "base/format.h"
#include "platform/files.h"
#include "support/game_test.h"
#include "world/records/area.h"
#include "world/records/clan.h"
#include "world/records/descriptor.h"
#include "world/records/help.h"
#include "world/records/mobile.h"
#include "world/records/object.h"
#include "world/records/room.h"
#include "world/records/sysinfo.h"
#include "world/records/world.h"
#include "world/rules/instances.h"
#include "world/rules/placement.h"
#include "world/storage/area_files.h"
#include "world/storage/record_schema.h"
#include "world/storage/storage_commands.h"
#include "world/upcalls.h"

namespace {

using testing::HasSubstr;

class SystemFiles : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        std::filesystem::create_directories("system");
        std::filesystem::create_directories("area");
        // A global pointer, cleared so that no test starts with one left by an earlier test.
        area_last = nullptr;
    }
    void TearDown() override {
        // Both lists are global, so entries left here would be counted by the next test.
        // remove_name takes the entry off its list, which is what brings front() to null and ends
        // the loop.
        for (NameList* list : {&ban_list, &badname_list})
            while (NameEntry* entry = list->front()) remove_name(*list, *entry);
        GameTest::TearDown();
    }
    static std::vector<std::string> names(const NameList& list) {
        std::vector<std::string> out;
        for (const NameEntry& entry : list) out.push_back(entry.name.str());
        return out;
    }
    // Runs a pulse first, so that output still waiting for the player is delivered before it is
    // read.
    std::string said(Player& who) {
        pulse();
        return who.received();
    }
    // An area of the world, not yet saved, with that flag.
    static Area& add_area(std::string_view name, std::string_view file_name, AreaFlag flag) {
        Area* area = new_area("area");
        area->name = name;
        // The bare name, without a folder: dunes.are is saved as area/dunes.are but stands in
        // AREA.LST as dunes.are.
        area->file_name = file_name;
        area->flags.set(flag);
        area_list.push_back(*area);
        return *area;
    }
    // At the end of the list, as a file read in that order would not put it.
    static void add(NameList& list, std::string_view name) {
        push_name(list, name);
        // push_name puts the new entry at the front, so front() is the one just made. It is
        // unlinked before it goes to the back, because it can hold only one place in the list.
        NameEntry& entry = *list.front();
        list.remove(entry);
        list.push_back(entry);
    }
};

// Saving follows the list from front to back, while loading puts each entry at the front, so one
// trip through the file turns the order round. The quotes inside the second bad name have to
// survive the trip as well.
TEST_F(SystemFiles, BansAndBadNamesReadBackReversed) {
    add(ban_list, "evil.example");
    add(ban_list, "10.0.0.");
    // Also writes the ban file, which load_bans reads below once the list has been emptied.
    ban_update();
    add(badname_list, "Fred");
    add(badname_list, "odd \"name\"");
    save_badnames();
    while (NameEntry* entry = ban_list.front()) remove_name(ban_list, *entry);
    while (NameEntry* entry = badname_list.front()) remove_name(badname_list, *entry);

    load_bans();
    load_badnames();
    EXPECT_THAT(names(ban_list), testing::ElementsAre("10.0.0.", "evil.example"));
    EXPECT_THAT(names(badname_list), testing::ElementsAre("odd \"name\"", "Fred"));
    // A ban matches part of a site's name, whatever the case of its letters.
    EXPECT_TRUE(is_banned_site("mail.EVIL.example"));
    EXPECT_FALSE(is_banned_site("good.example"));
}

// A missing end marker is reported in BUGS.TXT but costs no entries: both bans are in force.
TEST_F(SystemFiles, ABanFileWithoutItsEndLoadsEveryBan) {
    std::ofstream("system/ban.txt") << "Ban \"a.example\";\nBan \"b.example\";\n";
    load_bans();
    EXPECT_EQ(ban_list.size(), 2u);
    EXPECT_THAT(platform::read_file("BUGS.TXT").value_or(""), HasSubstr("Unusual entry in ban file"));
}

TEST_F(SystemFiles, AFileThatFailsPartWayIsKeptAside) {
    std::ofstream("system/clans.txt") << "Clan { Name \"Larks\"; };\nClan { Motto \"no name\"; };\n"
                                         "Clan { Name \"Owls\"; };\neof\n";
    load_system_file("system/clans.txt");
    ASSERT_EQ(clan_list.size(), 1u);
    EXPECT_EQ(clan_list.front()->name, "Larks");
    EXPECT_TRUE(platform::file_exists("system/clans.txt.bad"));

    std::ofstream("system/socials.txt") << "Social { Name \"nod\"; };\nSocial { CNA \"no name\"; };\n";
    load_system_file("system/socials.txt");
    EXPECT_TRUE(find_social("nod"));
    // The refused social was not put on the list, so getting rid of it must not log a complaint
    // that it is missing there.
    EXPECT_THAT(logged(), testing::Not(testing::Contains(HasSubstr("Social not on the list."))));
}

TEST_F(SystemFiles, BuriedObjectsReturnToTheirRoomsWithTheirContents) {
    Room& grave = room(3005, "A graveyard");
    Object* corpse_proto = new_obj_index();
    corpse_proto->vnum = 11;
    // The saved objects name their prototypes by vnum, so both prototypes must be linked before
    // the load can find them.
    link_obj_index(*corpse_proto);
    Object* ring_proto = new_obj_index();
    ring_proto->vnum = 60;
    link_obj_index(*ring_proto);

    Obj* corpse = new_obj();
    corpse->obj_index = corpse_proto;
    corpse->name = "corpse Ada";
    corpse->unique_key = 900;
    // Place is kept on both sides, the object's own pointer and the holder's list, and both are
    // set by hand here. The ring is tied to the corpse in the same way.
    corpse->in_room = &grave;
    grave.contents.push_front(*corpse);
    add_to_obj_list(*corpse);
    Obj* ring = new_obj();
    ring->obj_index = ring_proto;
    ring->name = "ring";
    ring->unique_key = 901;
    ring->in_obj = corpse;
    corpse->contains.push_back(*ring);
    add_to_obj_list(*ring);
    save_buried_items();

    // The ring goes first, while the corpse that holds it still exists.
    free_obj(ring);
    free_obj(corpse);
    ASSERT_TRUE(grave.contents.empty());
    // Sets the key counter back below the stored keys 900 and 901. Loading must raise it past the
    // highest, to 902, or a new object could get a key already in use.
    sysinfo.obj_key = 1;
    load_system_file("system/buried.txt");
    ASSERT_EQ(grave.contents.size(), 1u);
    const Obj& back = *grave.contents.front();
    EXPECT_EQ(back.name, "corpse Ada");
    ASSERT_EQ(back.contains.size(), 1u);
    EXPECT_EQ(back.contains.front()->name, "ring");
    // A nested object has to be on the global list too, not only inside its container.
    EXPECT_TRUE(obj_list.contains(*back.contains.front()));
    EXPECT_EQ(sysinfo.obj_key, 902);  // stored keys are not handed out again
}

// A buried object whose room is gone rests in the temple; with no carrier
// its level bars nothing.
TEST_F(SystemFiles, ABuriedObjectWhoseRoomIsGoneRestsInTheTemple) {
    // The temple must exist before the load, since the urn's own room, 99999, does not.
    Room& temple = room(3001, "The Temple");
    Object* proto = new_obj_index();
    proto->vnum = 11;
    link_obj_index(*proto);
    std::ofstream("system/buried.txt")
        << "Obj { Vnum 11; Key 950; Name \"urn\"; Level 900; InRoom 99999; };\neof\n";
    load_system_file("system/buried.txt");
    ASSERT_EQ(temple.contents.size(), 1u);
    EXPECT_EQ(temple.contents.front()->name, "urn");
    EXPECT_TRUE(obj_list.contains(*temple.contents.front()));
}

// Goes through the asave arguments one after another with the same builder and areas, so each step
// starts from the flags and files the one before it left.
TEST_F(SystemFiles, AsaveWritesTheAreaThenAListOfFilesThatExist) {
    auto& bea = player("Bea", room(3001));
    bea.ch.trust = 600;
    bea.ch.pcdata->immskill = "asave";
    bea.ch.pcdata->security = 9;
    Area* built = &add_area("Dunes", "dunes.are", AREA_CHANGED);
    add_area("Nowhere", "nowhere.are", AREA_FINISHED);

    do_asave(bea.ch, "changed");
    EXPECT_THAT(said(bea), HasSubstr("dunes.are"));
    EXPECT_FALSE(built->flags.has(AREA_CHANGED));
    EXPECT_EQ(platform::read_file("area/AREA.LST"), "dunes.are\n$\n");  // the finished area has no file

    built->flags.set(AREA_CHANGED);
    std::filesystem::remove("area/dunes.are");
    // The inner folder keeps area/dunes.are from being empty, so the save cannot put a file in its
    // place.
    std::filesystem::create_directories("area/dunes.are/blocked");
    // With the argument area, the record being edited decides which area is saved.
    bea.ch.desc->edit_record = built;
    do_asave(bea.ch, "area");
    EXPECT_THAT(said(bea), HasSubstr("Could not write area/dunes.are."));
    // The flag may be cleared only after a successful write; otherwise a later save would pass the
    // area by and the changes would be lost.
    EXPECT_TRUE(built->flags.has(AREA_CHANGED));

    // A help being edited saves its own area, not the one the builder stands in.
    Area& shore = add_area("Shore", "shore.are", AREA_CHANGED);
    Help* tide = new_help();
    tide->area = &shore;
    bea.ch.desc->edit_record = tide;
    do_asave(bea.ch, "area");
    EXPECT_THAT(said(bea), HasSubstr("Area saved."));
    EXPECT_TRUE(platform::file_exists("area/shore.are"));
    EXPECT_FALSE(shore.flags.has(AREA_CHANGED));

    // Switched into a mobile, she is still the builder and hears the save.
    Mobile* crab_proto = new_mob_index();
    crab_proto->vnum = 150;
    link_mob_index(*crab_proto);
    Char& crab = create_mobile(crab_proto);
    char_to_room(crab, *bea.ch.in_room);
    // A switched player has one descriptor: character is the body in use, original is the builder,
    // and the builder's own desc is null. The command comes from the crab, so the rights have to
    // be found through original.
    bea.descriptor().character = &crab;
    bea.descriptor().original = &bea.ch;
    crab.desc = &bea.descriptor();
    bea.ch.desc = nullptr;
    shore.flags.set(AREA_CHANGED);
    // Dunes is still marked changed and its file still blocked, so this pass meets an area it
    // cannot write as well as one it can.
    do_asave(crab, "changed");
    EXPECT_THAT(said(bea), HasSubstr("shore.are"));
    EXPECT_FALSE(shore.flags.has(AREA_CHANGED));
    // Undoes the switch on both sides before the builder gives further commands, so that the crab
    // is not left pointing at her descriptor.
    bea.descriptor().character = &bea.ch;
    bea.descriptor().original = nullptr;
    bea.ch.desc = &bea.descriptor();
    crab.desc = nullptr;

    do_asave(bea.ch, "");
    EXPECT_THAT(said(bea), HasSubstr("asave changed   - saves all changed zones"));
    do_asave(bea.ch, "4242");
    EXPECT_THAT(said(bea), HasSubstr("That area does not exist."));
}

// An area's file holds the records that belong to it, in vnum order, whatever
// its range says: a narrowed range destroys nothing, and the widest range
// costs no walk over the numbers it spans.
TEST_F(SystemFiles, AnAreaWritesItsOwnRecordsWhateverItsRange) {
    Area& dunes = add_area("Dunes", "dunes.are", AREA_CHANGED);
    dunes.lvnum = 100;
    dunes.uvnum = 2147483646;
    // Linked out of order, so that vnum order in the file must come from the writer. 70 and 20 lie
    // below the range that starts at 100, and the last is its upper end.
    for (int vnum : {70, 20, 2147483646}) {
        Room* room = new_room_index();
        room->vnum = vnum;
        room->area = &dunes;
        room->name = format("Dune %d", vnum);
        link_room_index(*room);
    }
    Mobile* crab = new_mob_index();
    crab->vnum = 5;
    crab->area = &dunes;
    crab->name = crab->short_descr = crab->long_descr = "crab";
    link_mob_index(*crab);
    ASSERT_TRUE(open_area(dunes));
    const std::string text = platform::read_file("area/dunes.are").value_or("");
    // Gives the position in the file, so a smaller number means written earlier. Dune 20 cannot be
    // mistaken for Dune 2147483646, which differs at the second digit.
    const auto at = [&](std::string_view what) { return text.find(what); };
    EXPECT_NE(at("Vnum\t5;"), std::string::npos);
    ASSERT_NE(at("Dune 20"), std::string::npos);
    EXPECT_LT(at("Dune 20"), at("Dune 70"));
    EXPECT_LT(at("Dune 70"), at("Dune 2147483646"));
}

// The automatic save writes the areas before the list that names only areas
// whose files exist, and an area whose file cannot be replaced stays changed.
TEST_F(SystemFiles, TheAutomaticSaveListsANewAreaAndKeepsAFailedOneChanged) {
    auto& ada = player("Ada", room(3001));
    const Area& fresh = add_area("Dunes", "dunes.are", AREA_ADDED);
    const Area& blocked = add_area("Marsh", "marsh.are", AREA_CHANGED);
    std::filesystem::create_directories("area/marsh.are/in the way");

    // The result names the files that could not be saved. One blocked area must not keep the
    // others, the area list or the system files from being written.
    EXPECT_THAT(save_system_files(), testing::ElementsAre("area/marsh.are"));
    EXPECT_THAT(platform::read_file("area/dunes.are").value_or(""), HasSubstr("Dunes"));
    // The new area had no file before this save, so it can be listed only if its file was written
    // first.
    EXPECT_THAT(platform::read_file("area/AREA.LST").value_or(""), testing::StartsWith("dunes.are\n"));
    EXPECT_FALSE(fresh.flags.has(AREA_ADDED));
    EXPECT_TRUE(blocked.flags.has(AREA_CHANGED));
    EXPECT_THAT(logged(), testing::Contains(HasSubstr("Could not write area/marsh.are.")));
    EXPECT_TRUE(platform::file_exists("system/clans.txt"));
    EXPECT_THAT(said(ada), testing::ContainsRegex("A gentle breeze comes from the east.*\n\r"
                                                  "After the breeze all seems calm."));
}

// A file the savers wrote whole but that cannot take the place of the old
// one is told in its saver's own words too.
TEST_F(SystemFiles, AFileThatCannotBeReplacedLogsItsSaversLine) {
    std::filesystem::create_directories("system/clans.txt/in the way");
    std::filesystem::create_directories("system/poses/Mag/in the way");
    // Only these two paths are blocked, but the check allows for other failures in the result.
    EXPECT_THAT(save_system_files(), testing::IsSupersetOf({"system/clans.txt", "system/poses/Mag"}));
    EXPECT_THAT(logged(), testing::Contains(HasSubstr("Cannot open clan file.")));
    EXPECT_THAT(logged(),
                testing::Contains(HasSubstr("Bad pose table filename for class Mage: system/poses/Mag")));
    // The planes file is not blocked, so its saver's line must stay out of the log; the lines
    // belong to the files that failed.
    EXPECT_THAT(logged(), testing::Not(testing::Contains(HasSubstr("Cannot open planes file."))));
}

}  // namespace
