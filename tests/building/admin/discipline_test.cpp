/*
 * Checks the commands that restrain or remove players, through their replies, the flags and lists
 * they change and, for deny, the saved player file. One caller holds every grant that is needed,
 * so a refusal comes from the victim, the arguments or the rank, except where a second immortal
 * without grants is tried. Several tests repeat a command at once, since the second call must
 * either undo the first or find nothing left to do. Auction and system flags are global state,
 * which the tests set or read directly.
 */
#include <fstream>
#include <sstream>
#include <string>

#include "building/admin/immortal_test.h"
#include "commands/talk/auction.h"
#include "world/records/descriptor.h"
#include "world/records/sysinfo.h"
#include "world/rules/equipment.h"
#include "world/storage/player_files.h"
#include "world/storage/system_files.h"

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

class Discipline : public ImmortalTest {
  protected:
    void SetUp() override {
        ImmortalTest::SetUp();
        hall = &place(3001, "The temple");
    }
    // The two literals join into one text, so the blank after "allow" is needed to keep it apart
    // from "confiscate".
    Player& judge(int trust = 1000) {
        return immortal("Ida", *hall, trust,
                        "noemote notell silence freeze log deny disconnect pardon toad badname siteban allow "
                        "confiscate");
    }
    // A file that cannot be opened gives an empty string, so the searches made on the result fail
    // instead of throwing.
    static std::string file_of(std::string_view name) {
        std::ifstream in(player_file_path(name));
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Null until SetUp places the room, so the helpers may be used only from the test body on.
    Room* hall = nullptr;
};

TEST_F(Discipline, FlagTogglesGoBackAndForthWithTheirTexts) {
    Player& ida = judge();
    Player& bob = player("Bob", *hall);
    // Each command is typed twice, first to set the flag and then to clear it. Freeze answers the
    // caller with the same word both times, so only the victim's text and the flag itself tell the
    // two apart.
    struct Case {
        const char* command;
        PcActFlag flag;
        const char* set_caller;
        const char* set_victim;
        const char* cleared_caller;
        const char* cleared_victim;
    } cases[] = {
        {"noemote bob", PLR_NO_EMOTE, "NO_EMOTE set.", "You can't emote!", "NO_EMOTE removed.",
         "You can emote again."},
        {"notell bob", PLR_NO_TELL, "NO_TELL set.", "You can't tell!", "NO_TELL removed.",
         "You can tell again."},
        {"silence bob", PLR_SILENCE, "SILENCE set.", "You can't use channels!", "SILENCE removed.",
         "You can use channels again."},
        {"freeze bob", PLR_FROZEN, "FREEZE", "ANYthing!", "FREEZE", "You can play again."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        EXPECT_THAT(ida.types(c.command), HasSubstr(c.set_caller));
        EXPECT_THAT(bob.received(), HasSubstr(c.set_victim));
        EXPECT_TRUE(bob.ch.act.has(c.flag));
        EXPECT_THAT(ida.types(c.command), HasSubstr(c.cleared_caller));
        EXPECT_THAT(bob.received(), HasSubstr(c.cleared_victim));
        EXPECT_FALSE(bob.ch.act.has(c.flag));
    }
    (void)mobile(3100, *hall, "guard");
    EXPECT_THAT(ida.types("freeze guard"), HasSubstr("Not on NPC's.\n\r"));
    EXPECT_THAT(ida.types("freeze nobody"), HasSubstr("They aren't here.\n\r"));
    EXPECT_THAT(ida.types("notell"), HasSubstr("Notell whom?"));
    // Una matches Ida's trust of 1000, and equal rank is enough to make the command fail. Her own
    // attempt is stopped earlier, for lack of a grant.
    Player& una = immortal("Una", *hall, 1000, "");
    EXPECT_THAT(ida.types("silence una"), HasSubstr("You failed.\n\r"));
    EXPECT_THAT(una.types("silence bob"), HasSubstr("Sorry, you are not authorized to use silence.\n\r"));
}

TEST_F(Discipline, DenyThrowsOutEvenAFighterAndSavesTheFlag) {
    Player& ida = judge();
    Player& bob = player("Bob", *hall);
    Char& guard = mobile(3100, *hall, "guard");
    // Puts Bob in a fight, a state that must not keep him in the game when he is denied.
    bob.ch.fighting = &guard;
    bob.ch.position = POS_FIGHTING;
    Obj& lot = object(3200, ITEM_ARMOR, "shield");
    // Makes Bob the seller in a running auction. Throwing him out has to end the sale, shown by
    // auction_going falling to -1, and return the lot before his file is written.
    auction_item = &lot;
    auction_seller = &bob.ch;
    auction_going = 0;

    EXPECT_THAT(ida.types("deny bob"), HasSubstr("OK.\n\r"));
    EXPECT_TRUE(bob.closed());
    EXPECT_TRUE(bob.ch.deleted);
    EXPECT_EQ(auction_going, -1);
    // Read from disk, because the flag has to be in the saved record and not just on the character
    // who was thrown out.
    const std::string saved = file_of("Bob");
    EXPECT_THAT(saved, HasSubstr("denied"));
    EXPECT_THAT(saved, HasSubstr("shield"));  // the lot went home before the save
}

TEST_F(Discipline, DisconnectNamesAConnectionStillLoggingIn) {
    Player& ida = judge();
    Client& stranger = connect();
    // Someone still logging in has no character to name, so the socket number identifies the
    // connection.
    const std::string command = "disconnect " + std::to_string(stranger.descriptor().socket());
    EXPECT_THAT(ida.types(command), HasSubstr("Ok.\n\r"));
    pulse();
    EXPECT_TRUE(stranger.closed());
    EXPECT_THAT(ida.types("disconnect 999"), HasSubstr("No-one has that descriptor.\n\r"));

    Player& bob = player("Bob", *hall);
    // Bob's connection is gone but his character can still be found by name, which leads to a
    // different refusal from that for an unknown number.
    bob.hang_up();
    pulse();
    EXPECT_THAT(ida.types("disconnect bob"), HasSubstr("Bob doesn't have a descriptor."));
}

TEST_F(Discipline, ToadPutsTheVictimIntoAMobile) {
    Room& far = place(3010, "A far room");
    Player& ida = judge();
    Player& bob = player("Bob", far);
    (void)mobile(3100, *hall, "toad");
    EXPECT_THAT(ida.types("toad bob 3999"), HasSubstr("You can't find that mob.\n\r"));
    // A mobile number that does not exist must leave the player in his own body.
    EXPECT_EQ(bob.descriptor().character, &bob.ch);

    EXPECT_THAT(ida.types("toad bob 3100"), HasSubstr("You have turned Bob into the toad!"));
    // The descriptor now plays a new mobile. That mobile stands in the far room where Bob was,
    // while Bob's own body has been moved to Ida's hall.
    Char* toad = bob.descriptor().character;
    ASSERT_NE(toad, &bob.ch);
    EXPECT_TRUE(toad->is_npc());
    EXPECT_EQ(toad->in_room, &far);
    EXPECT_EQ(bob.ch.in_room, hall);
    // Bob still gets the text, since his connection moved with him into the mobile.
    EXPECT_THAT(bob.received(), HasSubstr("Ida has turned you into the toad!"));
    // Bob's body no longer has a descriptor, so a second try is refused.
    EXPECT_THAT(ida.types("toad bob 3100"), HasSubstr("Not on NPC's or those without descriptors.\n\r"));
}

TEST_F(Discipline, NameAndSiteListsCompareWithoutCase) {
    Player& ida = judge();
    EXPECT_THAT(ida.types("siteban Evil.Example"), HasSubstr("Ok.\n\r"));
    EXPECT_THAT(ida.types("siteban EVIL.example"), HasSubstr("That site is already banned!\n\r"));
    // Sites are stored in lower case, which is why the other spelling counted as a duplicate.
    EXPECT_THAT(ida.types("siteban"), HasSubstr("Banned sites:\n\revil.example\n\r"));
    // A longer host name that ends in the banned site is caught as well.
    EXPECT_TRUE(is_banned_site("host.evil.example"));
    EXPECT_THAT(ida.types("allow evil.example"), HasSubstr("Ok.\n\r"));
    EXPECT_THAT(ida.types("allow evil.example"), HasSubstr("Site is not banned.\n\r"));

    // Six names are enough to show the line break. The newest comes first and five fit on a line,
    // so "ann", entered first, falls to the second.
    for (const char* name : {"Ann", "Bea", "Cid", "Dot", "Eve", "Fay"})
        (void)ida.types(std::string("badname ") + name);
    EXPECT_THAT(ida.types("badname ann"), HasSubstr("That name is already banned!\n\r"));
    EXPECT_THAT(ida.types("badname"),
                HasSubstr("fay             eve             dot             cid             "
                          "bea            \n\rann             \n\r"));
    EXPECT_THAT(ida.types("badname remove Zed"), HasSubstr("The name zed isn't banned.\n\r"));
    EXPECT_THAT(ida.types("badname remove Cid"), HasSubstr("Unbanned the name cid.\n\r"));
    // Asked with a capital, to show that removal and lookup both ignore case.
    EXPECT_FALSE(is_bad_name("Cid"));
}

TEST_F(Discipline, ConfiscateTakesAWornWeaponOffFirst) {
    Player& ida = judge();
    Player& bob = player("Bob", *hall);
    Obj& sword = object_on(bob.ch, 3200, ITEM_WEAPON, "sword");
    // The sword is really worn, so the command has to free the wielding slot as well as move the
    // object. Otherwise the slot would still lead to a weapon that Ida carries.
    equip_char(bob.ch, sword, LOC_RWIELDED);
    EXPECT_THAT(ida.types("confiscate sword bob"), HasSubstr("Yoink!\n\r"));
    EXPECT_EQ(sword.carried_by, &ida.ch);
    EXPECT_FALSE(sword.worn());
    EXPECT_EQ(get_eq_char(bob.ch, LOC_RWIELDED), nullptr);
    EXPECT_THAT(bob.received(), HasSubstr("A sword has been confiscated by Ida!"));
    // The sword has already changed hands, so the same line finds nothing on Bob.
    EXPECT_THAT(ida.types("confiscate sword bob"), HasSubstr("They aren't carrying such an item.\n\r"));
    EXPECT_THAT(ida.types("confiscate sword ida"), HasSubstr("Why bother, feel you aren't in control?\n\r"));
    EXPECT_THAT(ida.types("confiscate sword"), HasSubstr("Confiscate what from whom?\n\r"));
}

TEST_F(Discipline, LogAllAndPardon) {
    Player& ida = judge();
    Player& bob = player("Bob", *hall);
    EXPECT_THAT(ida.types("log all"), HasSubstr("Log ALL on.\n\r"));
    // "log all" turns a system-wide flag on and off, unlike "log" with a name, which marks one
    // player.
    EXPECT_TRUE(sysinfo.flags.has(SYS_LOGALL));
    EXPECT_THAT(ida.types("log all"), HasSubstr("Log ALL off.\n\r"));
    EXPECT_THAT(ida.types("log ida"), HasSubstr("LOG set.\n\r"));  // no trust is compared
    bob.ch.act.set(PLR_OUTLAW);
    EXPECT_THAT(ida.types("pardon bob"), HasSubstr("OUTLAW flag removed.\n\r"));
    EXPECT_THAT(bob.received(), HasSubstr("You are no longer an OUTLAW.\n\r"));
    // The first pardon removed the flag. With nothing left to pardon, the command answers with its
    // syntax.
    EXPECT_THAT(ida.types("pardon bob"), HasSubstr("Syntax: pardon <character>.\n\r"));
}

}  // namespace
