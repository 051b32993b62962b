// The world shipped in data/ must load through the server's own readers
// without a single complaint: every file the boot reads, in the boot's order.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/log.h"
#include "platform/files.h"
#include "world/storage/record_schema.h"
#include "world/storage/schema.h"

namespace {

namespace fs = std::filesystem;

// data/ beside the tests folder that holds this file.
fs::path shipped_world() { return fs::path(__FILE__).parent_path().parent_path().parent_path() / "data"; }

class ShippedWorld : public ::testing::Test {
  protected:
    void SetUp() override {
        previous_ = fs::current_path();
        fs::current_path(shipped_world());
        set_log_hooks({.on_bug = [](std::string_view line) { logged().emplace_back(line); }});
        booting = true;
    }
    void TearDown() override {
        booting = false;
        set_log_hooks({});
        fs::current_path(previous_);
    }
    static std::vector<std::string>& logged() {
        static std::vector<std::string> lines;
        return lines;
    }
    static std::string complaints() {
        std::string all;
        for (const auto& line : logged()) all += line + "\n";
        return all;
    }
    static void load(const std::string& path) {
        EXPECT_EQ(open_file_reading(path, stored_types()), FileLoad::loaded) << path;
    }

  private:
    fs::path previous_;
};

std::vector<std::string> area_files() {
    std::ifstream list("area/AREA.LST");
    std::vector<std::string> files;
    for (std::string word; list >> word && word[0] != '$';) files.push_back(word);
    return files;
}

TEST_F(ShippedWorld, EveryFileTheBootReadsLoadsWithoutAComplaint) {
    load("SYSINFO.TXT");
    for (const char* file :
         {"system/religion.txt", "system/clans.txt", "system/planes.txt", "system/socials.txt"})
        load(file);
    const auto files = area_files();
    ASSERT_FALSE(files.empty());
    for (const auto& file : files) load("area/" + file);
    for (const char* file : {"system/highest.txt", "system/buried.txt"}) load(file);
    EXPECT_EQ(complaints(), "");
    EXPECT_GE(load_counts.room, 90);
    EXPECT_GE(load_counts.help, 200);
    EXPECT_GE(load_counts.social, 60);
}

TEST_F(ShippedWorld, EveryPoseFileHoldsPosesOnly) {
    for (const char* who :
         {"Mag", "Cle", "Thi", "War", "Mar", "Sor", "Wlk", "Ill", "Ran", "Psi", "Bis", "Jes",
          "Pal", "Mon", "Asn", "Cru", "Nin", "Kni", "Sam", "Mys", "Bld", "Ang", "Dum"}) {
        const std::string path = std::string("system/poses/") + who;
        auto text = platform::read_file(path);
        ASSERT_TRUE(text) << path;
        Reader in{path, std::move(*text)};
        int poses = 0;
        for (;;) {
            const TypeRow* type = nullptr;
            const NextItem next = next_item(in, stored_types(), type);
            if (next != NextItem::item) {
                EXPECT_EQ(next, NextItem::end) << path;
                break;
            }
            ASSERT_STREQ(type->name, "Pose") << path;
            Pose* pose = load_item(in, record_type(static_cast<const Pose*>(nullptr)));
            ASSERT_NE(pose, nullptr) << path;
            record_type(static_cast<const Pose*>(nullptr)).release(pose);
            ++poses;
        }
        EXPECT_GT(poses, 0) << path;
    }
    EXPECT_EQ(complaints(), "");
}

}  // namespace
