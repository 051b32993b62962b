// Boards and notes: recipients, posting with forced and forbidden words,
// reading, listing, removing, and the board files at boot.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "commands/command_test.h"
#include "commands/talk/notes.h"
#include "platform/files.h"
#include "world/records/board.h"
#include "world/records/clan.h"
#include "world/records/descriptor.h"
#include "world/upcalls.h"

using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// These are indexes for board_at() and current_board, counted from 0. The board command counts
// from 1, so general is index 0 here and number 1 there.
constexpr int general = 0;
constexpr int personal = 1;
constexpr int clan_board = 5;
constexpr int bugs = 7;

class Notes : public CommandTest {
  protected:
    void SetUp() override {
        CommandTest::SetUp();
        // The boards are global and would carry notes from test to test, so they are emptied on
        // both sides. The base class sets up first and tears down last, because the rooms and
        // players depend on it.
        clear_boards();
        hall = &place(101, "The Hall");
        ada = &walker("Ada", *hall);
        bea = &walker("Bea", *hall);
    }
    void TearDown() override {
        clear_boards();
        CommandTest::TearDown();
    }
    std::string note(Player& who, std::string_view line) { return run(who, do_note, line); }
    // Posts a complete note on the given board through the same commands a player would use. The
    // writer is left on that board afterwards, so a test that goes on with another one must set
    // current_board again.
    void write(Player& who, int board, std::string_view to, std::string_view subject) {
        who.ch.pcdata->current_board = board;
        note(who, std::string("to ") + std::string(to));
        note(who, std::string("subject ") + std::string(subject));
        note(who, "+ A line of text.");
        note(who, "post");
    }
    // A file that cannot be opened reads as an empty string. A check that some text is absent
    // therefore also passes when the file itself is missing.
    static std::string file(const std::string& path) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The note is on no board and belongs to the caller, who must hand it to free_note().
    static Note& make_note(std::string_view sender, std::string_view to) {
        Note* made = new_note();
        made->sender = sender;
        made->to = to;
        made->stamp = 1;
        return *made;
    }
    Room* hall = nullptr;
    Player* ada = nullptr;
    Player* bea = nullptr;
};

TEST_F(Notes, WhoANoteIsFor) {
    ada->ch.trust = 300;
    struct Case {
        const char* to;
        bool for_ada;
        bool for_bea;
    };
    // Ada has trust 300 and Bea is a mortal. The words are read from the left and the first that
    // fits decides: "!ada all" shuts Ada out, while in "all !ada" the "all" has already let her
    // in. Case does not matter. A number asks for at least that trust, so 250 reaches Ada and 0
    // reaches both. The clan words reach nobody here, since neither player has a clan.
    const Case cases[] = {
        {"all", true, true},        {"!ada all", false, true},
        {"all !ada", true, true},   {"bea", false, true},
        {"BEA", false, true},       {"imm", true, false},
        {"immortals", true, false}, {"250", true, false},
        {"0", true, true},          {"clan guild order", false, false},
    };
    for (const Case& c : cases) {
        Note& made = make_note("Cid", c.to);
        EXPECT_EQ(note_is_for(ada->ch, made), c.for_ada) << c.to;
        EXPECT_EQ(note_is_for(bea->ch, made), c.for_bea) << c.to;
        free_note(&made);
    }
    // The writer can see her own note whoever it is addressed to, and the sender's name is
    // compared without regard to case.
    Note& own = make_note("ada", "nobody");
    EXPECT_TRUE(note_is_for(ada->ch, own));
    free_note(&own);
}

TEST_F(Notes, PersonalNotesNeedNamedRecipients) {
    ada->ch.pcdata->current_board = personal;
    note(*ada, "subject Hello");
    // Without a recipient the post falls back on "all", which this board forbids, so the same
    // command both fills in the default and refuses it.
    std::string reply = note(*ada, "post");
    EXPECT_THAT(reply, HasSubstr("Default recipient 'all' chosen."));
    EXPECT_THAT(reply, HasSubstr("The recipient may not include 'all'."));
    // A name that merely begins with "all" is refused as well.
    note(*ada, "to allan");
    EXPECT_THAT(note(*ada, "post"), HasSubstr("The recipient may not include 'all'."));
    // A refused post must leave the note in progress, so that the writer can correct the recipient
    // and try again.
    EXPECT_NE(ada->ch.pcdata->note, nullptr);
    note(*ada, "to bea");
    // A lone "s" posts the note too.
    reply = note(*ada, "s");
    EXPECT_THAT(reply, HasSubstr("Note posted.  This note will expire"));
    EXPECT_EQ(ada->ch.pcdata->note, nullptr);
    EXPECT_EQ(board_unread_count(bea->ch, board_at(personal)), 1);
    EXPECT_THAT(bea->received(), HasSubstr("the postman says: 'I have a note here from Ada'."));
    // Posting writes the board file at once, without waiting for save_all_boards().
    EXPECT_THAT(file("notes/personal"), HasSubstr("Sender"));
}

TEST_F(Notes, MissingRecipientOrSubjectKeepTheNote) {
    EXPECT_THAT(note(*ada, "post"), HasSubstr("You have no note in progress."));
    note(*ada, "to bea");
    EXPECT_THAT(note(*ada, "post"), HasSubstr("You need to provide a subject."));
    // The refused post above had already added "all", the general board's own recipient, before it
    // found the subject missing. The addition stays on the note.
    EXPECT_THAT(note(*ada, "show"), HasSubstr("To: bea all"));
    EXPECT_THAT(note(*ada, "clear"), HasSubstr("Note cleared."));
    EXPECT_EQ(ada->ch.pcdata->note, nullptr);
    EXPECT_THAT(note(*ada, "frobnicate"), HasSubstr("Huh?\t Type 'help note' for usage."));
}

TEST_F(Notes, ClanNotesReachTheWritersClanByName) {
    Clan* clan = new_clan();
    clan->name = "Red Hand";
    clan->type = CLANTYPE_CLAN;
    ada->ch.pcdata->clan = clan;
    bea->ch.pcdata->clan = clan;
    Player& hand = walker("Hand", *hall);
    ada->ch.level = bea->ch.level = 5;
    // The lambda runs the three commands inside one run(), so the reply holds the output of all of
    // them, including the notice about the added recipients.
    const std::string reply = run(*ada, [](Char& ch, std::string_view) {
        ch.pcdata->current_board = clan_board;
        do_note(ch, "to cid");
        do_note(ch, "subject Meeting");
        do_note(ch, "post");
    });
    EXPECT_THAT(reply, HasSubstr("Included mandatory recipient(s) 'clan order guild'."));
    Note* posted = board_at(clan_board).notes.front();
    ASSERT_NE(posted, nullptr);
    // The bare word "clan" is replaced by the name of the writer's clan, because by itself it
    // would not say which clan is meant. The quotes keep the two words of "Red Hand" together as
    // one recipient. Ada has no order or guild, so those words stay as they are.
    EXPECT_EQ(posted->to.view(), "cid 'clan-Red Hand' order guild");
    EXPECT_TRUE(note_is_for(bea->ch, *posted));
    // The player Hand shares a word with the clan's name but is no member. Were the quoted name
    // split at its space, this note would reach that player.
    EXPECT_FALSE(note_is_for(hand.ch, *posted));
}

TEST_F(Notes, ReadingListingAndOwnNotes) {
    write(*ada, general, "all", "First");
    pulse();
    write(*bea, general, "all", "Second");
    // The own note counts as unread, but neither list nor read marks it.
    EXPECT_EQ(board_unread_count(ada->ch, board_at(general)), 2);
    const std::string list = note(*ada, "list");
    EXPECT_THAT(list, HasSubstr("Listing of the general board:"));
    // The list leaves the N off Ada's own note and puts it on Bea's, even though the count above
    // includes both.
    EXPECT_THAT(list, HasSubstr("[  1 ] Ada: First"));
    EXPECT_THAT(list, HasSubstr("[  2N] Bea: Second"));
    EXPECT_THAT(list, HasSubstr("2/2 visible notes on this board."));
    // Without a number, read goes to the next unread note and passes over the reader's own, hence
    // the second. That also moves Ada's mark past the first, and the count falls from 2 to 0.
    EXPECT_THAT(note(*ada, "read"), HasSubstr("Subject: Second"));
    EXPECT_EQ(board_unread_count(ada->ch, board_at(general)), 0);
    EXPECT_THAT(note(*ada, "read 1"), HasSubstr("Subject: First"));
    EXPECT_THAT(note(*ada, "read 9"), HasSubstr("No such note."));
    EXPECT_THAT(note(*ada, "read first"), HasSubstr("Note read which number?"));
    // When the board has nothing new, "read n" moves the reader on to the next board instead of
    // failing.
    EXPECT_THAT(note(*ada, "read n"), HasSubstr("No new notes in this board; changed to personal board."));
    EXPECT_EQ(ada->ch.pcdata->current_board, personal);
}

TEST_F(Notes, RemovingTakesOneselfOffOrDeletes) {
    // The board adds "all" when the note is posted, so it is stored as "bea cid all". Bea's
    // removal takes out her own name and leaves "cid all" for the others.
    write(*ada, general, "bea cid", "Two readers");
    write(*bea, bugs, "ada", "Only Ada");
    // Writing the second note left Bea on the bugs board, so she has to be put back before she
    // removes anything here.
    bea->ch.pcdata->current_board = general;
    EXPECT_THAT(note(*bea, "remove"), HasSubstr("Note remove which number?"));
    EXPECT_THAT(note(*bea, "remove 1"), HasSubstr("Ok."));
    EXPECT_EQ(board_at(general).notes.front()->to.view(), "cid all");
    EXPECT_THAT(file("notes/general"), HasSubstr("\"cid all\""));
    // A clan's name of two words stays one recipient.
    board_at(general).notes.front()->to = "bea 'clan-Red Hand' all";
    note(*bea, "remove 1");
    EXPECT_EQ(board_at(general).notes.front()->to.view(), "'clan-red hand' all");
    // Addressed only to Ada: gone from the board and its file, though Bea wrote it.
    EXPECT_THAT(file("notes/bugs"), HasSubstr("Only Ada"));
    ada->ch.pcdata->current_board = bugs;
    EXPECT_THAT(note(*ada, "remove 1"), HasSubstr("Ok."));
    // Once the last recipient is taken off, the note itself is deleted, and front() of the emptied
    // board is null.
    EXPECT_EQ(board_at(bugs).notes.front(), nullptr);
    EXPECT_THAT(file("notes/bugs"), Not(HasSubstr("Only Ada")));
    EXPECT_THAT(note(*ada, "remove 5"), HasSubstr("No such note."));
}

TEST_F(Notes, TheTextHasALimit) {
    // Each appended line also stores a line end of two characters: 3890 + 2 is 3892, then 3892 + 1
    // + 2 is 3895. An empty line is still taken at that size, and after it even a single letter is
    // refused.
    note(*ada, "+ " + std::string(3890, 'x'));
    EXPECT_EQ(ada->ch.pcdata->note->text.view().size(), 3892u);
    EXPECT_THAT(note(*ada, "+ a"), HasSubstr("Line appended to note."));  // 3892 + 1
    EXPECT_EQ(ada->ch.pcdata->note->text.view().size(), 3895u);
    EXPECT_THAT(note(*ada, "+"), HasSubstr("Line appended to note."));
    EXPECT_THAT(note(*ada, "+ b"), HasSubstr("Note too long."));
}

TEST_F(Notes, ExpiryIsForImmortalsAndStaysInTheFile) {
    // A mortal gets the same answer as for an unknown word, so the command does not show itself.
    EXPECT_THAT(note(*ada, "expire 3"), HasSubstr("Huh?"));
    ada->ch.trust = 300;
    EXPECT_THAT(note(*ada, "expire"), HasSubstr("Note expire which number of days?"));
    // So many days would come to about 8.6e16 seconds, so the time is cut down to 2 to the power
    // of 40, the largest expiry asked for here. An ordinary value is added to the present time:
    // two days are 172800 seconds.
    EXPECT_THAT(note(*ada, "expire 999999999999"), HasSubstr("Expiry time set."));
    EXPECT_EQ(ada->ch.pcdata->note->expire, std::time_t{1} << 40);
    const std::time_t now = current_time;
    EXPECT_THAT(note(*ada, "expire 2"), HasSubstr("Expiry time set."));
    EXPECT_EQ(ada->ch.pcdata->note->expire, now + 2 * 86400);
}

TEST_F(Notes, TheBoardList) {
    write(*bea, general, "all", "News");
    const std::string list = run(*ada, do_board);
    EXPECT_THAT(list, HasSubstr("[ BULLETIN BOARDS ]"));
    // The star marks the reader's current board, and RW or R tells whether she may write there or
    // just read. A mortal can read the immortal board but not post on it.
    EXPECT_THAT(list, HasSubstr("[ 1] RW    1/   1  *general      - General discussion board"));
    EXPECT_THAT(list, HasSubstr("[ 3] R     0/   0   immortal     - Messages from Immortals"));
    EXPECT_THAT(run(*ada, do_board, "9"), HasSubstr("No such board."));
    // A board can be chosen by the beginning of its name as well as by its number.
    EXPECT_THAT(run(*ada, do_board, "imm"),
                HasSubstr("Current board changed to immortal. You can only read here."));
    EXPECT_THAT(run(*ada, do_board, "2"), HasSubstr("You can both read and write here."));
}

TEST_F(Notes, BootArchivesExpiredNotesAndKeepsDamagedFiles) {
    write(*ada, general, "all", "Old news");
    write(*ada, general, "all", "Fresh news");
    // New notes go to the end of the board, so the front one is "Old news". Its expiry is put into
    // the past and saved, and clearing and loading then act as a restart. Loading is what moves
    // the expired note to the archive; the save after it drops the note from the board file.
    board_at(general).notes.front()->expire = current_time - 1;
    save_all_boards();
    clear_boards();
    load_notes();
    save_all_boards();
    ASSERT_NE(board_at(general).notes.front(), nullptr);
    EXPECT_EQ(board_at(general).notes.front()->subject.view(), "Fresh news");
    EXPECT_THAT(file("notes/general.old"), HasSubstr("Old news"));
    EXPECT_THAT(file("notes/general"), Not(HasSubstr("Old news")));

    // A damaged file is copied aside before it is rewritten with what was read.
    const std::string damaged = file("notes/general") + "Note { Sender \"Cid\"; To";
    ASSERT_TRUE(platform::replace_file("notes/general", damaged));
    clear_boards();
    load_notes();
    save_all_boards();
    EXPECT_EQ(file("notes/general.bad"), damaged);
    EXPECT_THAT(file("notes/general"), HasSubstr("Fresh news"));

    // The broken tail is gone from the board file, so a later note does not follow it.
    write(*ada, general, "all", "Later news");
    clear_boards();
    load_notes();
    std::vector<std::string> subjects;
    for (const Note& kept : board_at(general).notes) subjects.emplace_back(kept.subject.view());
    EXPECT_THAT(subjects, testing::ElementsAre("Fresh news", "Later news"));
    // The second load met a clean board file, so the earlier copy was not overwritten.
    EXPECT_EQ(file("notes/general.bad"), damaged);
    // A note that cannot reach the archive stays on its board.
    board_at(general).notes.front()->expire = current_time - 1;
    save_all_boards();
    clear_boards();
    std::filesystem::remove("notes/general.old");
    // A directory now has the archive's name, so opening it for writing fails. The expired note
    // must then stay on the board, because dropping it would lose the one copy left.
    std::filesystem::create_directory("notes/general.old");
    load_notes();
    ASSERT_NE(board_at(general).notes.front(), nullptr);
    EXPECT_EQ(board_at(general).notes.front()->subject.view(), "Fresh news");
}

TEST_F(Notes, ClearingOrPostingEndsTheEditingOfTheText) {
    // Opening the editor sets edit_text on the descriptor. Clearing the note takes away the text
    // being edited, so edit_text must become null with it, or the player's next typed lines would
    // go to a note that no longer exists.
    note(*ada, "write");
    ASSERT_NE(ada->descriptor().edit_text, nullptr);
    note(*ada, "clear");
    EXPECT_EQ(ada->descriptor().edit_text, nullptr);

    // Edit opens the editor as write does. Posting hands the note over to the board, and an editor
    // left open could go on changing it there.
    note(*ada, "edit");
    note(*ada, "subject Draft");
    ASSERT_NE(ada->descriptor().edit_text, nullptr);
    EXPECT_THAT(note(*ada, "post"), HasSubstr("Note posted."));
    EXPECT_EQ(ada->descriptor().edit_text, nullptr);
}

TEST_F(Notes, PlayedOverTheConnection) {
    // Here the lines pass through the connection and the command interpreter, where the other
    // tests mostly call do_note directly.
    ada->types("note to bea");
    ada->types("note subject Supper");
    ada->types("note + At the inn, at six.");
    EXPECT_THAT(ada->types("note post"), HasSubstr("Note posted."));
    EXPECT_THAT(bea->types("board"), HasSubstr("[ 1] RW    1/   1  *general"));
    // With no argument the command shows Bea the note waiting for her.
    const std::string shown = bea->types("note");
    EXPECT_THAT(shown, HasSubstr("To: bea all"));
    EXPECT_THAT(shown, HasSubstr("Subject: Supper"));
    EXPECT_THAT(shown, HasSubstr("At the inn, at six."));
}

TEST_F(Notes, ThePostmanSkipsThoseStillLoggingIn) {
    Client& newcomer = connect();
    // The newcomer has given a name but is not yet in the game. The postman goes through the
    // connections, and this one must be passed over although the note is for "all".
    newcomer.types("Cid");
    newcomer.received();
    write(*ada, general, "all", "Hello");
    EXPECT_THAT(bea->received(), HasSubstr("I have a note here from Ada"));
    EXPECT_THAT(newcomer.received(), Not(HasSubstr("postman")));
}

}  // namespace
