// Writes that fail, at once or half way through a file: the file on disk stays
// as it was, whoever asked for the save is told, and the game goes on.
#include <gmock/gmock.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>

#include "building/admin/server_control.h"
#include "commands/command_test.h"
#include "commands/talk/notes.h"
#include "platform/files.h"
#include "platform/signals.h"
#include "world/records/board.h"
#include "world/rules/save_all.h"
#include "world/storage/password.h"
#include "world/storage/player_files.h"
#include "world/storage/storage_commands.h"
#include "world/storage/system_files.h"
#include "world/upcalls.h"

namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;
namespace fs = std::filesystem;

// Every file under the folder with its contents, but the bug report.
std::map<std::string, std::string> snapshot(const fs::path& folder) {
    // Keys are paths relative to the folder, so two snapshots are equal only when the same files
    // hold the same bytes. A leftover or vanished file shows up just as a changed one does.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().filename() != "BUGS.TXT")
            files[fs::relative(entry.path(), folder).string()] = *platform::read_file(entry.path().string());
    return files;
}

// A file that cannot be read gives a marker instead of an error, so a lost file compares unequal
// to the text saved before.
std::string contents(const std::string& path) { return platform::read_file(path).value_or("<missing>"); }

// Picks the byte budget a test works with: none at all, or enough to start a file but not to
// finish it.
enum class Failure { at_once, half_way };

// Each test in this suite runs once per Failure. The usual order is to save once for a good file,
// change something, cut the budget, save again, and compare the file with the good one.
class WriteFailure : public CommandTest, public testing::WithParamInterface<Failure> {
  protected:
    void SetUp() override {
        CommandTest::SetUp();
        // The builder's test depends on these values: it saves area number 7 and looks for the
        // result in area/willow.are.
        area->file_name = "willow.are";
        area->name = "The Willow Marsh";
        area->vnum = 7;
    }
    void TearDown() override {
        // The budget is not part of the fixture, so it must be lifted here too: a test that stops
        // at a failed ASSERT never reaches its own reset, and the next test would inherit the
        // limit.
        platform::set_write_budget(-1);
        CommandTest::TearDown();
    }
    // From now on writes fail, at once or after half the file's bytes.
    void fail_writes(const std::string& path) {
        // The size is that of the file now on disk, so a good save has to come first. A file of
        // 901 bytes gives a budget of 450; a missing one would give 4, half the length of the
        // marker text.
        const long half = static_cast<long>(contents(path).size() / 2);
        platform::set_write_budget(GetParam() == Failure::at_once ? 0 : half);
    }
};

TEST_P(WriteFailure, APlayerIsToldAndKeepsHisLastSave) {
    Player& ada = walker("Ada", place(100));
    const std::string path = player_file_path("Ada");
    EXPECT_THAT(ada.types("save"), HasSubstr("Ok."));
    const std::string saved = contents(path);

    // The new gold makes the next save differ from the last, so an unchanged file shows that the
    // failed save left it alone and did not just write the same bytes again.
    ada.ch.gold = 12345;
    fail_writes(path);
    EXPECT_THAT(ada.types("save"),
                AllOf(HasSubstr("Your character could not be saved."), Not(HasSubstr("Ok."))));
    // A known password is stored first so that the command accepts "tulip" as the old one and gets
    // as far as saving.
    ada.ch.pcdata->password = password_hash("tulip", "Ada");
    EXPECT_THAT(ada.types("password tulip lantern"),
                AllOf(HasSubstr("Your character could not be saved."), Not(HasSubstr("Ok."))));
    EXPECT_EQ(contents(path), saved);
    // The failed save must also clear away its partial work beside the real file.
    EXPECT_FALSE(platform::file_exists(path + ".tmp"));

    platform::set_write_budget(-1);
    EXPECT_THAT(ada.types("say still here"), HasSubstr("still here"));
    EXPECT_THAT(ada.types("save"), HasSubstr("Ok."));
    // With the budget lifted the changed gold reaches the file, which proves that the comparison
    // above could have failed.
    EXPECT_NE(contents(path), saved);
}

// A removal the board file did not take is not made: the remover is told, and
// the board stays as the file has it, in memory and at the next boot.
TEST_P(WriteFailure, ANoteRemovedOnAFullDiskStays) {
    // Board 0 must hold nothing but this test's notes, since they are removed by number and
    // compared as a whole.
    clear_boards();
    Player& ada = walker("Ada", place(100));
    Player& bea = walker("Bea", place(100));
    for (const char* subject : {"First", "Second", "Third"}) {
        ada.types("note to bea cat");
        ada.types(std::string("note subject ") + subject);
        ada.types("note + A line of the note.");
        ASSERT_THAT(ada.types("note post"), HasSubstr("Note posted."));
    }
    const std::string path = "notes/general";
    const std::string posted = contents(path);
    // Lists the addressees beside each subject, because a removal may take away only a reader's
    // name and leave the note itself on the board.
    const auto subjects = [] {
        std::string all;
        for (const Note& note : board_at(0).notes)
            all += std::string(note.subject.view()) + "/" + std::string(note.to.view()) + " ";
        return all;
    };
    const std::string before = subjects();

    fail_writes(path);
    // Both the writer and an addressee try, as their removals change different things. Nothing may
    // change for either, so number 2 still means the second note for the next one.
    for (Player* remover : {&ada, &bea}) {
        EXPECT_THAT(remover->types("note remove 2"),
                    AllOf(HasSubstr("The board could not be saved; the note stays."), Not(HasSubstr("Ok."))));
        EXPECT_EQ(subjects(), before);
        EXPECT_EQ(contents(path), posted);
    }
    platform::set_write_budget(-1);
    // Memory is emptied before loading, so what is compared next can only have come from the file.
    clear_boards();
    load_notes();
    EXPECT_EQ(subjects(), before);

    // The order matters. Bea's removal leaves the note on the board, so it is still number 2 when
    // Ada, who wrote it, removes it whole. Had Ada gone first, Bea's number 2 would have been the
    // third note.
    EXPECT_THAT(bea.types("note remove 2"), HasSubstr("Ok."));
    EXPECT_THAT(ada.types("note remove 2"), HasSubstr("Ok."));
    clear_boards();
    load_notes();
    EXPECT_EQ(subjects(), "First/bea cat all Third/bea cat all ");
    clear_boards();
}

TEST_P(WriteFailure, AQuitThatCannotSaveSaysSo) {
    Player& ada = walker("Ada", place(100));
    const std::string path = player_file_path("Ada");
    // Gives the file something to lose, and a size for the half way budget to be taken from.
    ASSERT_TRUE(save_char_obj(ada.ch));
    const std::string saved = contents(path);
    ada.ch.gold = 12345;
    fail_writes(path);
    EXPECT_THAT(ada.types("quit"), HasSubstr("Your character could not be saved.\n\r"));
    // The failed save does not hold the player back: the connection closes and the file keeps the
    // state from before the gold changed.
    EXPECT_TRUE(ada.closed());
    EXPECT_EQ(contents(path), saved);
}

// At shutdown one who may not quit is saved where he stands, and told when that fails.
TEST_P(WriteFailure, AShutdownTellsWhomItCouldNotSave) {
    Player& ada = walker("Ada", place(100));
    // The battle flag makes the quit refuse, which leads the shutdown to the case tested here:
    // saving a player who stays in the game.
    ada.ch.act.set(PLR_BATTLE);
    const std::string path = player_file_path("Ada");
    ASSERT_TRUE(save_char_obj(ada.ch));
    fail_writes(path);
    save_all_and_quit();
    platform::set_write_budget(-1);
    EXPECT_THAT(ada.received(), AllOf(HasSubstr("Not right in the middle of a battle!"),
                                      HasSubstr("Your character could not be saved.\n\r")));
}

TEST_P(WriteFailure, ABuilderIsToldAndTheAreaFileStays) {
    // The room belongs to the fixture's area and is linked into the world, so saving that area
    // writes it out; its name is the mark looked for in the file.
    Room& bank = *new_room_index();
    bank.vnum = 100;
    bank.area = area;
    bank.name = "A muddy bank";
    link_room_index(bank);
    Player& bo = walker("Bo", bank);
    bo.ch.pcdata->immskill = "asave";
    bo.ch.pcdata->security = 9;
    // This first save is meant to succeed. The check on the room's name below makes sure that the
    // file really holds the room before it is compared later.
    run(bo, do_asave, "7");
    const std::string path = "area/willow.are";
    const std::string saved = contents(path);
    ASSERT_THAT(saved, HasSubstr("A muddy bank"));

    // Without a new name the second save would carry the same text, and an unchanged file would
    // prove nothing.
    bank.name = "A flooded bank";
    fail_writes(path);
    EXPECT_THAT(run(bo, do_asave, "7"), HasSubstr("Could not write area/willow.are."));
    EXPECT_EQ(contents(path), saved);
    EXPECT_THAT(bo.types("say and on"), HasSubstr("and on"));
}

TEST_P(WriteFailure, TheSystemFilesStayWholeAndWsaveNamesThem) {
    Player& root = walker("Root", place(100));
    root.ch.pcdata->immskill = "wsave";
    EXPECT_THAT(run(root, do_wsave, ""), HasSubstr("Done.\n\r"));
    // Taken after a full successful save, so the files are there and up to date, and any
    // difference later comes from the failed run.
    const auto before = snapshot(folder());
    ASSERT_FALSE(before.empty());
    // Many files are written here, so half the size of one of them would not do; 20 bytes stand
    // for the write that breaks off part way.
    platform::set_write_budget(GetParam() == Failure::at_once ? 0 : 20);
    const std::string told = run(root, do_wsave, "");
    platform::set_write_budget(-1);
    EXPECT_EQ(snapshot(folder()), before);
    // Both files are named in one run, so the first failure does not keep the command from trying
    // the others. These two are reported to the player, while the files below are looked for in
    // the log.
    EXPECT_THAT(told, AllOf(HasSubstr("Could not write system/religion.txt.\n\r"),
                            HasSubstr("Could not write system/unique.key.\n\r"), Not(HasSubstr("Done."))));
    for (const char* line :
         {"Cannot open religion file.", "Cannot open clan file.", "Cannot open planes file.",
          "Cannot open social file.", "Couldn't open highest file."})
        EXPECT_TRUE(std::ranges::any_of(logged(), [&](const std::string& l) {
            // Searches within each logged line, as the message need not be the whole of it.
            return l.find(line) != l.npos;
        })) << line;
}

// The new process would read the old files back, so a restart in place that
// cannot save everyone stops before it hands anyone over.
TEST_P(WriteFailure, ARestartInPlaceThatCannotSaveStops) {
    Player& root = walker("Root", place(100));
    root.ch.level = 20;
    root.ch.pcdata->immskill = "copyover";
    ASSERT_TRUE(save_char_obj(root.ch));
    fail_writes(player_file_path("Root"));
    const std::string told = run(root, do_copyover, "force");
    platform::set_write_budget(-1);
    // The missing "please remain seated" shows that the restart stopped before its announcement,
    // not merely that it reported an error afterwards.
    EXPECT_THAT(told, AllOf(HasSubstr("Your character could not be saved.\n\r"),
                            HasSubstr("Could not write " + player_file_path("Root") + ".\n\r"),
                            HasSubstr("Copyover FAILED!"), Not(HasSubstr("please remain seated"))));
    EXPECT_THAT(root.types("say still here"), HasSubstr("still here"));
}

// A note goes onto the board whole or not at all: a note the file did not
// take stays with its writer, and the file stays as it was for the next one.
TEST_P(WriteFailure, ANoteIsPostedWholeOrNotAtAll) {
    clear_boards();
    Player& ada = walker("Ada", place(100));
    Player& bea = walker("Bea", place(100));
    const auto write = [&](std::string_view subject) {
        ada.types("note to all");
        ada.types("note subject " + std::string(subject));
        for (int line = 0; line < 37; ++line)
            ada.types("note + Line " + std::to_string(line) + " of the note.");
    };
    write("First");
    ASSERT_THAT(ada.types("note post"), HasSubstr("Note posted."));
    const std::string path = "notes/general";
    const std::string posted = contents(path);
    (void)bea.received();

    write("Second");
    fail_writes(path);
    EXPECT_THAT(ada.types("note post"),
                AllOf(HasSubstr("Your note could not be posted"), Not(HasSubstr("Note posted."))));
    platform::set_write_budget(-1);
    EXPECT_EQ(contents(path), posted);
    EXPECT_EQ(board_at(0).notes.size(), 1U);
    // Bea's earlier messages were taken before the failed post, so an announcement found here
    // could only be for a note that never reached the board.
    EXPECT_THAT(bea.received(), Not(HasSubstr("I have a note here")));
    ASSERT_NE(ada.ch.pcdata->note, nullptr);
    EXPECT_THAT(ada.ch.pcdata->note->text.view(), HasSubstr("Line 36 of the note."));

    // The note is posted again without retyping, which works only because the failure left it with
    // its writer.
    EXPECT_THAT(ada.types("note post"), HasSubstr("Note posted."));
    write("Third");
    EXPECT_THAT(ada.types("note post"), HasSubstr("Note posted."));
    // Reading the file back shows what it really holds: a note written in part or twice would
    // upset the list of three subjects.
    clear_boards();
    load_notes();
    std::vector<std::string> subjects;
    for (const Note& note : board_at(0).notes) subjects.emplace_back(note.subject.view());
    EXPECT_THAT(subjects, testing::ElementsAre("First", "Second", "Third"));
    EXPECT_FALSE(platform::file_exists(path + ".bad"));
    clear_boards();
}

INSTANTIATE_TEST_SUITE_P(Proof, WriteFailure, testing::Values(Failure::at_once, Failure::half_way));

// The system's own limit: past it a write fails with EFBIG and the process
// is sent SIGXFSZ, which must not end the server.
class FileSizeLimit : public CommandTest {};

TEST_F(FileSizeLimit, FailsTheSaveButNotTheServer) {
    Player& ada = walker("Ada", place(100));
    const std::string path = player_file_path("Ada");
    ASSERT_TRUE(save_char_obj(ada.ch));
    const std::string saved = contents(path);
    ada.ch.gold = 999;

    // The limit and the signal handlers are set in a child only. An ordinary process cannot raise
    // its hard limit again, so the tests that follow would be stuck with it.
    const pid_t child = ::fork();
    if (child == 0) {
        // Must come before the save, since the default action of SIGXFSZ ends the process.
        platform::install_signal_handlers();
        // Soft and hard limit are both half the good file: one of 600 bytes lets the child write
        // 300.
        const rlimit limit{saved.size() / 2, saved.size() / 2};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // The exit code carries the verdict: 0 when the save failed and the file is unchanged, 1
        // when the save claimed success, 2 when it failed but the file changed. Using _exit skips
        // the cleanup of the test program copied from the parent.
        const bool written = save_char_obj(ada.ch);
        ::_exit(written ? 1 : contents(path) == saved ? 0 : 2);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Tells a child killed by a signal from one that ended by itself; only the latter has an exit
    // code to read.
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
