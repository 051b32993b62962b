#include "world/storage/boot.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/files.h"
#include "storage_fixture.h"
#include "world/records/area.h"
#include "world/records/room.h"
#include "world/records/world.h"
#include "world/storage/area_files.h"
#include "world/storage/record_schema.h"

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
        load_counts = {};
        area_last = nullptr;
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
};

TEST_F(BootTest, TheShippedWorldBootsAndSavesTheSameTwice) {
    boot_world();
    EXPECT_GE(area_list.size(), 5u);
    EXPECT_TRUE(get_room_index(3001));
    EXPECT_FALSE(booting);
    EXPECT_FALSE(logged("BUG:")) << "the shipped files read without a complaint";

    for (Area& area : area_list) ASSERT_TRUE(open_area(area));
    ASSERT_TRUE(save_area_list());
    const std::string first = area_texts();

    reset();
    boot_world();
    for (Area& area : area_list) ASSERT_TRUE(open_area(area));
    EXPECT_EQ(area_texts(), first);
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
