#include "server/login.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "server/creation.h"
#include "support/game_test.h"
#include "world/output/buffer.h"
#include "world/records/area.h"
#include "world/records/char.h"
#include "world/records/descriptor.h"
#include "world/records/mobile.h"
#include "world/records/sysinfo.h"
#include "world/records/world.h"
#include "world/rules/carrying.h"
#include "world/rules/instances.h"
#include "world/storage/password.h"
#include "world/storage/player_files.h"
#include "world/tables/races.h"

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// What a client without colour support makes of the text.
std::string plain(std::string text) {
    for (std::size_t at; (at = text.find('\x1b')) != std::string::npos;)
        text.erase(at, text.find('m', at) - at + 1);
    return text;
}

class Login : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        room(3001, "The Temple");
        sysinfo.flags.clear(SYS_WIZLOCK);
        sysinfo.numlock = 0;
    }
    void TearDown() override {
        sysinfo.flags.clear(SYS_WIZLOCK);
        sysinfo.numlock = 0;
        GameTest::TearDown();
    }
    // A player in the game whose connection was lost.
    Char& link_dead(std::string_view name, std::string_view password) {
        Player& p = player(name, room(3001));
        p.ch.pcdata->password = password_hash(password, name);
        p.hang_up();
        pulse();
        return p.ch;
    }
};

TEST_F(Login, NamesThatAreRefused) {
    struct Case {
        const char* name;
        bool good;
    };
    const Case cases[] = {
        {"Ab", false},
        {"Abe", true},
        {"Ili", false},
        {"ILLI", false},
        {"'Neil", false},
        {"O'Neil", true},
        {"Mary-Ann", true},
        {"Ann3", false},
        {"None", false},
        {"all", false},
        {"Self", false},
        {"Abcdefghijklmnopqrst", true},
        {"Abcdefghijklmnopqrstu", false},
        {"Guard", false},
    };
    Area& area = *new_area();
    area_list.push_back(area);
    Mobile& guard = *new_mob_index();
    guard.name = "guard";
    area.mob_protos.push_back(guard);
    for (const Case& c : cases) EXPECT_EQ(check_parse_name(c.name), c.good) << c.name;
}

TEST_F(Login, AnEmptyNameOrABadOneAtTheFirstPrompt) {
    Client& client = connect();
    EXPECT_THAT(plain(client.types("x")),
                HasSubstr("That name is not good, try another.\n\rYour name sir? "));
    plain(client.types(""));
    EXPECT_TRUE(client.closed());
}

TEST_F(Login, ANewPlayerIsCreatedAndEntersTheGame) {
    Client& client = connect();
    EXPECT_THAT(plain(client.types("zed")), HasSubstr("New Player.\n\rDid I get that right, Zed [Yes/No]? "));
    EXPECT_THAT(plain(client.types("maybe")), HasSubstr("Please type Yes or No? "));
    std::string reply = plain(client.types("yes"));
    EXPECT_THAT(reply, HasSubstr("Give me a password for Zed: "));
    EXPECT_THAT(reply, HasSubstr(echo_off_str));
    EXPECT_THAT(plain(client.types("four")), HasSubstr("Password must be at least five characters long."));
    EXPECT_THAT(plain(client.types("!bangs")), HasSubstr("Please retype password: "));
    EXPECT_THAT(plain(client.types("!bang")), HasSubstr("Passwords don't match.\n\rRetype password: "));
    plain(client.types("!bangs"));
    reply = plain(client.types("!bangs"));
    EXPECT_THAT(reply, HasSubstr(echo_on_str));
    EXPECT_THAT(reply, HasSubstr("What sex would you prefer to be:"));

    EXPECT_THAT(plain(client.types("x")), HasSubstr("That's not a sex.\n\rWhat IS your sex? "));
    EXPECT_THAT(plain(client.types("f")), HasSubstr("Press Return to continue:"));
    EXPECT_THAT(plain(client.types("")), HasSubstr("Select a class [Mag Cle Thi War Mar]: "));
    EXPECT_THAT(plain(client.types("mage")), HasSubstr("That's not a class.\n\rWhat IS your class? "));
    EXPECT_THAT(plain(client.types("war")), HasSubstr("Are you sure you want this class? "));
    plain(client.types("y"));
    reply = plain(client.types(""));
    EXPECT_THAT(reply, HasSubstr("Select a race from the following\n\r    Human"));
    EXPECT_THAT(plain(client.types("xyz")), HasSubstr("That is not a race.\n\rWhat IS your race? "));
    EXPECT_THAT(plain(client.types("human")), HasSubstr("Are you sure you want this race? "));
    reply = plain(client.types("y"));
    EXPECT_THAT(reply, HasSubstr("Rerolling character stats..."));
    EXPECT_THAT(reply, HasSubstr("Strength       "));
    EXPECT_THAT(reply, HasSubstr("Are you happy with these stats? "));
    plain(client.types("n"));
    plain(client.types("y"));  // a Warrior has no sphere points: straight to the message of the day
    EXPECT_EQ(client.descriptor().connected, get_con_state("readMOTD"));
    reply = plain(client.types(""));
    EXPECT_THAT(reply, HasSubstr("Welcome to VerdaneMUD.  May your visit here be ... Different."));

    Char& zed = *client.descriptor().character;
    EXPECT_EQ(client.descriptor().connected, get_con_state(""));
    EXPECT_EQ(zed.level, 1);
    EXPECT_EQ(zed.sex, SEX_FEMALE);
    EXPECT_EQ(zed.class_index, CLASS_WARRIOR);
    EXPECT_GT(zed.practice, 400);  // the first level adds its practices
    EXPECT_GE(zed.gold, 5500);
    EXPECT_EQ(zed.in_room, get_room_index(3001));
    EXPECT_EQ(zed.pcdata->title, " the Human Warrior");
    EXPECT_TRUE(password_matches("!bangs", zed.pcdata->password));
}

// A world without the starting things: the kit that has no prototype is
// skipped with a report, and without the temple the newcomer starts in limbo.
TEST_F(Login, ANewPlayerStartsInAWorldWithoutHisKitOrTheTemple) {
    free_room_index(&room(3001));
    Room& limbo = room(2, "Limbo");
    Char& zed = *new_char(true);
    zed.name = "Zed";
    zed.class_index = CLASS_WARRIOR;
    add_to_char_list(zed);
    start_new_player(zed);
    EXPECT_EQ(zed.in_room, &limbo);
    EXPECT_EQ(zed.level, 1);
    EXPECT_THAT(logged(), Contains(HasSubstr("New player equipment: no object")));
}

TEST_F(Login, BackAtTheSexQuestionHidesThePasswordAgain) {
    Client& client = connect();
    plain(client.types("zed"));
    plain(client.types("y"));
    plain(client.types("secret"));
    plain(client.types("secret"));
    const std::string reply = plain(client.types("back"));
    EXPECT_THAT(reply, HasSubstr("Please enter your new password:"));
    EXPECT_THAT(reply, HasSubstr(echo_off_str));
    EXPECT_EQ(client.descriptor().connected, get_con_state("getNewPasswd"));
}

TEST_F(Login, StepsBack) {
    Client& client = connect();
    plain(client.types("zed"));
    EXPECT_THAT(plain(client.types("no")), HasSubstr("Ok, what IS it, then? "));
    EXPECT_EQ(client.descriptor().character, nullptr);
    for (const char* line : {"zed", "y", "secret", "secret", "n", "", "thi", "y", "", "troll"})
        client.types(line);
    plain(client.types("y"));
    EXPECT_EQ(client.descriptor().connected, get_con_state("reroll"));
    EXPECT_THAT(plain(client.types("back")), Not(HasSubstr("Select a class")));
    EXPECT_THAT(plain(client.types("whatever")), HasSubstr("Select a class [Mag Cle Thi War Mar]: "));
    EXPECT_THAT(plain(client.types("back")), HasSubstr("What sex would you prefer to be:"));
}

TEST_F(Login, AMageSpendsSpherePoints) {
    Client& client = connect();
    for (const char* line : {"zed", "y", "secret", "secret", "m", "", "mag", "y", "", "elf", "y"})
        client.types(line);
    std::string reply = plain(client.types("y"));
    EXPECT_THAT(reply, HasSubstr("Your current magic statistics are:"));
    EXPECT_THAT(reply, HasSubstr("You have 10 points left to spend: "));
    Char& zed = *client.descriptor().character;
    EXPECT_EQ(zed.pcdata->magic, (std::array<int, 5>{3, 2, 2, 3, 3}));

    EXPECT_THAT(plain(client.types("add all")),
                HasSubstr("You increase all spheres by 1.\n\rYou have 5 points"));
    EXPECT_THAT(plain(client.types("subtract air")), HasSubstr("You decrease your air skill by 1."));
    EXPECT_THAT(plain(client.types("subtract air")),
                HasSubstr("You are at the minimum value for that sphere."));
    EXPECT_THAT(plain(client.types("add generic")), HasSubstr("You must choose the sphere or 'all':"));
    EXPECT_THAT(plain(client.types("sub generic")), HasSubstr("You must choose the sphere:"));
    EXPECT_THAT(plain(client.types("add all")),
                HasSubstr("You increase all spheres by 1.\n\rYou have 1 point left"));
    EXPECT_THAT(plain(client.types("add all")), HasSubstr("You don't have 5 points to spend."));
    EXPECT_THAT(plain(client.types("done")), HasSubstr("But you have more points to spend!"));
    EXPECT_THAT(plain(client.types("")), HasSubstr("Sphere    Skill  Mana"));
    EXPECT_THAT(plain(client.types("add fire")), HasSubstr("You increase your fire skill by 1."));
    EXPECT_THAT(plain(client.types("add fire")), HasSubstr("You have used up all your available points."));
    plain(client.types("done"));
    EXPECT_EQ(client.descriptor().connected, get_con_state("readMOTD"));
    EXPECT_EQ(zed.pcdata->magic, (std::array<int, 5>{4, 4, 5, 5, 5}));
    EXPECT_EQ(zed.maxmana[2], 50 + 3 * 25);
}

TEST_F(Login, LocksKeepMortalsOut) {
    sysinfo.flags.set(SYS_WIZLOCK);
    Client& first = connect();
    EXPECT_THAT(plain(first.types("zed")), HasSubstr("The game is wizlocked."));
    EXPECT_TRUE(first.closed());

    sysinfo.flags.clear(SYS_WIZLOCK);
    sysinfo.numlock = 5;
    Client& second = connect();
    const std::string reply = plain(second.types("zed"));
    EXPECT_THAT(reply, HasSubstr("The game is locked to your level character."));
    EXPECT_THAT(reply, HasSubstr("One email address per character please."));
    EXPECT_TRUE(second.closed());
}

TEST_F(Login, ANameBeingCreatedIsInUse) {
    Client& first = connect();
    plain(first.types("zed"));
    Client& second = connect();
    EXPECT_THAT(plain(second.types("zed")), HasSubstr("They are allready playing.\n\rName: "));
    EXPECT_EQ(second.descriptor().character, nullptr);
    EXPECT_EQ(second.descriptor().connected, get_con_state("getName"));
}

TEST_F(Login, TheOwnerOfALinkDeadCharacterTakesItOver) {
    Char& ada = link_dead("Ada", "secret");
    ASSERT_EQ(ada.desc, nullptr);
    Player& bob = player("Bob", room(3001));
    bob.ch.parts = humanoid_parts;
    bob.received();

    Client& client = connect();
    std::string reply = plain(client.types("ada"));
    EXPECT_THAT(reply, HasSubstr("What's the magic word? "));
    EXPECT_THAT(reply, HasSubstr(echo_off_str));

    // Somebody idling at the password prompt keeps nobody out.
    Client& idler = connect();
    EXPECT_THAT(plain(idler.types("ada")), HasSubstr("What's the magic word? "));

    reply = plain(client.types("secret"));
    EXPECT_THAT(reply, HasSubstr(echo_on_str));
    EXPECT_THAT(reply, HasSubstr("Reconnecting."));
    EXPECT_EQ(client.descriptor().character, &ada);
    EXPECT_EQ(ada.desc, &client.descriptor());
    pulse();
    EXPECT_THAT(bob.received(), HasSubstr("Ada has reconnected."));
}

// A player file of a character that is not in the game.
void write_player(std::string_view name, std::string_view password, int gold, int level = 5,
                  bool wizbit = false) {
    Char& ch = *new_char(true);
    ch.name = name;
    ch.level = level;
    ch.gold = gold;
    ch.act.set(PLR_WIZBIT, wizbit);
    ch.pcdata->password = password_hash(password, name);
    ASSERT_TRUE(save_char_obj(ch));
    free_char(&ch);
}

TEST_F(Login, TheFileIsReadAgainAfterThePassword) {
    write_player("Ada", "secret", 10);
    Client& client = connect();
    EXPECT_THAT(plain(client.types("ada")), HasSubstr("What's the magic word? "));
    write_player("Ada", "secret", 99);  // saved meanwhile, as by the body in the game
    client.types("secret");
    ASSERT_EQ(client.descriptor().connected, get_con_state("readMOTD"));
    EXPECT_EQ(client.descriptor().character->gold, 99);
    client.types("");
    EXPECT_EQ(client.descriptor().character->in_room, get_room_index(3001));
}

// The copy read at the name prompt is nobody's to save: a drop there leaves
// the file as the player in the game last saved it.
TEST_F(Login, ADropAtThePasswordPromptSavesNothing) {
    write_player("Ada", "secret", 10);
    Client& idler = connect();
    EXPECT_THAT(plain(idler.types("ada")), HasSubstr("What's the magic word? "));
    write_player("Ada", "secret", 99);  // saved meanwhile, as by the body in the game
    idler.hang_up();
    pulse(2);
    Client& ada = connect();
    ada.types("ada");
    ada.types("secret");
    EXPECT_EQ(ada.descriptor().character->gold, 99);
}

// What a player wore and carried when he quit is his again when he comes back.
TEST_F(Login, WhatWasWornAndCarriedComesBack) {
    Char& ch = *new_char(true);
    ch.name = "Ada";
    ch.level = 5;
    ch.pcdata->password = password_hash("secret", "Ada");
    for (const char* name : {"lantern", "cloak"}) {
        Obj& obj = *new_obj();
        obj.name = obj.short_descr = name;
        obj.item_type = ITEM_TRASH;
        obj.level = 1;
        obj.wear_flags.set(WEAR_TAKE);
        obj_to_char(obj, ch);
    }
    ASSERT_TRUE(save_char_obj(ch));
    free_char(&ch);

    Client& client = connect();
    client.types("ada");
    client.types("secret");
    client.types("");
    Char& back = *client.descriptor().character;
    EXPECT_EQ(back.carry_number, 2);
    const std::string seen = plain(client.types("inventory"));
    EXPECT_THAT(seen, HasSubstr("lantern"));
    EXPECT_THAT(seen, HasSubstr("cloak"));
}

// A file read at the name prompt is no one's to reach: not the immortals'
// listings, nor its owner calling his things while someone else holds his
// name at the prompt. When he enters, each thing is in the world once.
TEST_F(Login, WhatAFileReadAtTheLoginHoldsIsOutOfReach) {
    Object& proto = *new_obj_index();
    proto.vnum = 60;
    proto.name = "trinket";
    proto.short_descr = "a trinket";
    link_obj_index(proto);
    {
        Char& ch = *new_char(true);
        ch.name = "Ada";
        ch.level = 5;
        ch.pcdata->password = password_hash("secret", "Ada");
        Obj& trinket = create_object(&proto, 1);
        trinket.name = "trinket {Ada}";
        trinket.extra_flags.set(EXTRA_OWNER);
        obj_to_char(trinket, ch);
        ASSERT_TRUE(save_char_obj(ch));
        free_obj(&trinket);
        free_char(&ch);
    }
    ASSERT_EQ(proto.count, 0);
    Player& ida = player("Ida", room(3001));
    ida.ch.level = ida.ch.trust = 1000;
    ida.ch.pcdata->immskill = "owhere";

    Client& idler = connect();
    EXPECT_THAT(plain(idler.types("ada")), HasSubstr("What's the magic word? "));
    EXPECT_THAT(ida.types("owhere trinket"), HasSubstr("Nothing like that in hell, earth, or heaven."));
    EXPECT_EQ(proto.count, 0);

    Client& ada = connect();
    ada.types("ada");
    ada.types("secret");
    ada.types("");
    ada.types("call all");
    Char& body = *ada.descriptor().character;
    EXPECT_EQ(body.carry_number, 1);
    EXPECT_EQ(proto.count, 1);
    EXPECT_THAT(ida.types("owhere trinket"), HasSubstr("[ 1] a trinket carried by Ada at [3001]."));
    // A name in play is refused after its file was read: the copy goes again
    // without touching the index that finds the real trinket by its key.
    const Obj& held = *body.carrying.front();
    EXPECT_THAT(plain(connect().types("ada")), HasSubstr("They are allready playing."));
    EXPECT_EQ(obj_by_key(held.unique_key), &held);
    EXPECT_THAT(plain(idler.types("secret")), HasSubstr("They are allready playing.\n\rName: "));
}

TEST_F(Login, TheFirstRightPasswordWins) {
    write_player("Ada", "secret", 10);
    Client& first = connect();
    Client& second = connect();
    first.types("ada");
    second.types("ada");  // an idler at the prompt keeps nobody out
    first.types("secret");
    EXPECT_EQ(first.descriptor().connected, get_con_state("readMOTD"));
    EXPECT_THAT(plain(second.types("secret")), HasSubstr("They are allready playing.\n\rName: "));
    EXPECT_EQ(second.descriptor().connected, get_con_state("getName"));
}

TEST_F(Login, LocksLetTheWizbitAndHigherLevelsPass) {
    write_player("Ada", "secret", 0, 3);
    write_player("Bea", "secret", 0, 6);
    write_player("Cal", "secret", 0, 3, true);
    sysinfo.numlock = 5;
    Client& ada = connect();
    EXPECT_THAT(plain(ada.types("ada")), HasSubstr("The game is locked to your level character."));
    EXPECT_TRUE(ada.closed());
    for (const char* name : {"bea", "cal"})
        EXPECT_THAT(plain(connect().types(name)), HasSubstr("What's the magic word?"));
    sysinfo.numlock = 0;
    sysinfo.flags.set(SYS_WIZLOCK);
    EXPECT_THAT(plain(connect().types("cal")), HasSubstr("What's the magic word?"));
}

// The refusal is read as it stands: the stand-in character has no colour flag.
TEST_F(Login, ACorruptFileIsRefusedInPlainText) {
    std::filesystem::create_directories("player/b");
    std::ofstream("player/b/Bram") << "Char { Level 3; };\n";
    Client& client = connect();
    const std::string reply = client.types("bram");
    EXPECT_THAT(reply,
                HasSubstr("**********\n\rYou are denied access.\n\rLog on with a new character and see "
                          "an immortal\n\rand they will help you.\n\r"));
    EXPECT_EQ(reply.find('\x1b'), std::string::npos);
    EXPECT_TRUE(client.closed());
}

TEST_F(Login, AWrongPasswordEndsTheConnection) {
    link_dead("Ada", "secret");
    Client& client = connect();
    plain(client.types("Ada"));
    EXPECT_THAT(plain(client.types("guess")), HasSubstr("Wrong password."));
    EXPECT_TRUE(client.closed());
}

TEST_F(Login, StatesAreFoundByName) {
    EXPECT_EQ(get_con_state("")->handler, &con_playing);
    EXPECT_EQ(get_con_state("GETNAME")->handler, &con_get_name);
    EXPECT_TRUE(get_con_state("getOldPasswd")->flags.has(CON_SECRET));
    EXPECT_TRUE(get_con_state("AEdit")->flags.has(CON_RAW_INPUT));
    EXPECT_EQ(get_con_state("nowhere"), nullptr);
    EXPECT_EQ(con_state_table.size(), 29u);
}

}  // namespace
