#include "world/storage/boot.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "platform/files.h"
#include "storage_fixture.h"
#include "world/records/area.h"
#include "world/records/plane.h"
#include "world/records/room.h"
#include "world/records/world.h"
#include "world/storage/area_files.h"
#include "world/storage/record_schema.h"
#include "world/storage/system_files.h"

namespace {

namespace fs = std::filesystem;

class BootTest : public StorageTest {
  protected:
    void SetUp() override {
        StorageTest::SetUp();
        const char* source = std::getenv("VERDANE_SOURCE_DIR");
        ASSERT_TRUE(source);
        fs::copy(fs::path(source) / "data", ".", fs::copy_options::recursive);
        reset();
    }
    void TearDown() override {
        reset();
        StorageTest::TearDown();
    }
    static void reset() {
        clear_world();
        // The world's clearing leaves the name lists that a boot reads.
        for (NameList* list : {&ban_list, &badname_list})
            while (NameEntry* entry = list->front()) remove_name(*list, *entry);
        load_counts = {};
        area_last = nullptr;
    }

    // Writes an area file and lists it after the shipped ones.
    static void add_area_file(std::string_view name, std::string_view text) {
        std::ofstream(fs::path("area") / name) << text;
        std::string list = platform::read_file("area/AREA.LST").value_or("");
        list.insert(list.rfind('$'), std::string(name) + "\n");
        std::ofstream("area/AREA.LST") << list;
    }

    // Every area file, without its header's date line and without the economy,
    // which each boot's resets draw on; areas with shuffled exits are left out.
    static std::string area_texts() {
        std::string all;
        for (const Area& area : area_list) {
            const std::string contents = platform::read_file(area_file_path(area)).value_or("");
            // A maze's exits are shuffled again by every boot's resets.
            if (contents.find("\n  R ") != std::string::npos) continue;
            std::istringstream text(contents);
            for (std::string line; std::getline(text, line);)
                if (!line.starts_with("-Date ") && !line.starts_with("Economy\t")) all += line + "\n";
        }
        return all;
    }
    // The system files that keep their order, without the header's date line
    // (bans, forbidden names, planes and poses reverse at every load; the
    // object key moves with every object the resets make).
    static std::string system_texts() {
        std::string all;
        for (const char* name : {"religion.txt", "clans.txt", "socials.txt", "highest.txt", "buried.txt"}) {
            const fs::path entry = fs::path("system") / name;
            std::istringstream text(platform::read_file(entry.string()).value_or(""));
            all += entry.string() + "\n";
            for (std::string line; std::getline(text, line);)
                if (!line.starts_with("-Date ")) all += line + "\n";
        }
        return all;
    }
    static std::string saved_texts() { return area_texts() + system_texts(); }
};

TEST_F(BootTest, TheShippedWorldBootsAndSavesTheSameTwice) {
    boot_world();
    EXPECT_GE(area_list.size(), 5u);
    EXPECT_TRUE(get_room_index(3001));
    EXPECT_FALSE(booting);
    EXPECT_FALSE(logged("BUG:")) << "the shipped files read without a complaint";

    for (Area& area : area_list) ASSERT_TRUE(open_area(area));
    EXPECT_THAT(save_system_files(), testing::IsEmpty());
    const std::string first = saved_texts();

    reset();
    boot_world();
    for (Area& area : area_list) ASSERT_TRUE(open_area(area));
    EXPECT_THAT(save_system_files(), testing::IsEmpty());
    EXPECT_EQ(saved_texts(), first);
}

// Programs that stand for a global program are checked once every area is
// read: one named by no number, and one whose program no file holds.
TEST_F(BootTest, GlobalProgramReferencesThatNameNothingAreReported) {
    add_area_file("refs.are",
                  "Area { Name \"Refs\"; };\n"
                  "Room { Vnum 60001; MudProg { Type 0; Args \"abc\"; } { Type 0; Args "
                  "\"60999\"; }; };\n");
    boot_world();
    EXPECT_TRUE(logged("Bad vnum for global prog (abc)."));
    EXPECT_TRUE(logged("WARNING: Global Mud Program doesn't exist yet: abc."));
    EXPECT_TRUE(logged("WARNING: Global Mud Program doesn't exist yet: 60999."));
}

// What one area's file names may stand in a later file: a token room, and the
// global program a room's program stands for; an area naming no known plane
// lies on "unfinished", made when the plane file has none.
TEST_F(BootTest, WhatALaterAreaHoldsIsFoundAfterTheLastFile) {
    add_area_file("first.are",
                  "Area { Name \"First\"; Plane \"Nowhere\"; TokenRoom 60101; };\n"
                  "Room { Vnum 60001; MudProg { Type 0; Args \"60900\"; }; };\n");
    add_area_file("second.are",
                  "Area { Name \"Second\"; };\nRoom { Vnum 60101; };\n"
                  "GProg { Vnum 60900; Type (speech_prog); Args \"hello\"; "
                  "Comlist \"say hi\\n\"; };\n");
    std::ofstream("system/planes.txt") << "Plane { Name \"Gloaming\"; };\neof\n";

    boot_world();
    const Area* first = nullptr;
    for (const Area& area : area_list)
        if (area.name == "First") first = &area;
    ASSERT_TRUE(first);
    EXPECT_EQ(first->tokenroom, 60101);
    EXPECT_TRUE(get_room_index(60001)->progtypes.has(PROG_SPEECH));
    EXPECT_FALSE(logged("Global Mud Program doesn't exist yet"));
    ASSERT_TRUE(first->plane);
    EXPECT_EQ(first->plane->name, "unfinished");
    EXPECT_EQ(first->plane->minimum, 1000);
}

// An area's token room is one of its own rooms, which its file holds after
// the area's own record: a conquest survives the boot.
TEST_F(BootTest, ATokenRoomOfTheAreasOwnFileIsKept) {
    add_area_file("held.are", "Area { Name \"Held\"; TokenRoom 60001; };\nRoom { Vnum 60001; };\n");
    boot_world();
    const Room* room = get_room_index(60001);
    ASSERT_TRUE(room && room->area);
    EXPECT_EQ(room->area->tokenroom, 60001);
    EXPECT_FALSE(logged("Room vnum 60001 doesn't exist."));
}

TEST_F(BootTest, WithoutTheSystemRecordTheServerStops) {
    fs::remove("SYSINFO.TXT");
    EXPECT_EXIT(boot_world(), testing::ExitedWithCode(1), "SYSINFO.TXT");
}

TEST_F(BootTest, ABrokenAreaFileStopsTheBoot) {
    std::ofstream("area/again.are") << "Area { Name \"Again\"; };\nRoom { Vnum 2; };\n";
    std::ofstream("area/AREA.LST") << "limbo.are\nagain.are\n$\n";
    EXPECT_EXIT(boot_world(), testing::ExitedWithCode(1), "dbrwf_room\\(FIX\\): vnum 2 duplicated.");
}

}  // namespace
