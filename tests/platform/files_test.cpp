#include "platform/files.h"

#include <gmock/gmock.h>
#include <unistd.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::IsEmpty;

// A folder of its own, holding "a" and "sub/b" with their old texts.
class FileBatchTest : public testing::Test {
  protected:
    void SetUp() override {
        std::string name = (fs::temp_directory_path() / "verdane-files-XXXXXX").string();
        ASSERT_TRUE(::mkdtemp(name.data()));
        folder_ = name;
        previous_ = fs::current_path();
        fs::current_path(folder_);
        ASSERT_TRUE(platform::make_directories("sub"));
        ASSERT_TRUE(platform::replace_file("a", "old a"));
        ASSERT_TRUE(platform::replace_file("sub/b", "old b"));
    }
    void TearDown() override {
        platform::set_write_budget(-1);
        fs::current_path(previous_);
        fs::remove_all(folder_);
    }
    static std::string text(const char* path) { return platform::read_file(path).value_or("<missing>"); }
    // The temporary files that are still lying about.
    std::vector<std::string> leftovers() const {
        std::vector<std::string> found;
        for (const auto& entry : fs::recursive_directory_iterator(folder_))
            if (entry.path().extension() == ".tmp") found.push_back(entry.path().filename().string());
        return found;
    }

  private:
    fs::path folder_;
    fs::path previous_;
};

TEST_F(FileBatchTest, TheFilesChangeOnlyAtTheCommit) {
    platform::FileBatch batch;
    ASSERT_TRUE(batch.add("a", "new a"));
    ASSERT_TRUE(batch.add("sub/b", "new b"));
    ASSERT_TRUE(batch.add("c", "first c"));
    ASSERT_TRUE(batch.add("c", "last c"));  // the later text wins
    EXPECT_EQ(text("a"), "old a");
    EXPECT_EQ(text("sub/b"), "old b");
    EXPECT_FALSE(platform::file_exists("c"));

    EXPECT_THAT(batch.commit(), IsEmpty());
    EXPECT_EQ(text("a"), "new a");
    EXPECT_EQ(text("sub/b"), "new b");
    EXPECT_EQ(text("c"), "last c");
    EXPECT_THAT(leftovers(), IsEmpty());
}

TEST_F(FileBatchTest, ABatchDroppedUncommittedChangesNothing) {
    {
        platform::FileBatch batch;
        ASSERT_TRUE(batch.add("a", "new a"));
    }
    EXPECT_EQ(text("a"), "old a");
    EXPECT_THAT(leftovers(), IsEmpty());
}

// A write that fails is refused at once; a file that cannot take the place of
// the old one is named by the commit. Either keeps its old text, and the rest
// of the batch is replaced all the same.
TEST_F(FileBatchTest, AFileThatFailsKeepsItsOldTextAndTheOthersGoAhead) {
    ASSERT_TRUE(platform::make_directories("d/in the way"));
    platform::FileBatch batch;
    platform::set_write_budget(3);
    EXPECT_FALSE(batch.add("a", "new a"));
    platform::set_write_budget(-1);
    ASSERT_TRUE(batch.add("d", "new d"));
    ASSERT_TRUE(batch.add("sub/b", "new b"));

    EXPECT_THAT(batch.commit(), ElementsAre("d"));
    EXPECT_EQ(text("a"), "old a");
    EXPECT_TRUE(fs::is_directory("d"));
    EXPECT_EQ(text("sub/b"), "new b");
    EXPECT_THAT(leftovers(), IsEmpty());
}

}  // namespace
