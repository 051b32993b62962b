#include "world/storage/player_files.h"

#include <filesystem>
#include <fstream>

#include "platform/files.h"
#include "support/game_test.h"
#include "world/records/char.h"
#include "world/records/clan.h"
#include "world/records/descriptor.h"
#include "world/records/object.h"
#include "world/records/room.h"
#include "world/records/trade.h"
#include "world/records/world.h"
#include "world/rules/affects.h"
#include "world/rules/equipment.h"
#include "world/rules/events.h"
#include "world/storage/password.h"
#include "world/storage/record_callbacks.h"
#include "world/storage/storage_commands.h"
#include "world/upcalls.h"

namespace {

using testing::AllOf;
using testing::Contains;
using testing::HasSubstr;
using testing::Not;

class PlayerFiles : public GameTest {
  protected:
    // A character read into a connection of the test's own, freed with it.
    struct Loaded {
        Descriptor d;
        bool found = false;
        ~Loaded() {
            if (d.character) stored::release_loaded_char(d.character);
        }
    };
    std::unique_ptr<Loaded> load(std::string_view name) {
        auto loaded = std::make_unique<Loaded>();
        loaded->found = load_char_obj(loaded->d, name);
        return loaded;
    }
    static Obj& carry(Char& ch, int vnum, std::string_view name) {
        Object* proto = get_obj_index(vnum);
        if (!proto) {
            proto = new_obj_index();
            proto->vnum = vnum;
            link_obj_index(*proto);
        }
        Obj* obj = new_obj();
        obj->obj_index = proto;
        obj->name = name;
        obj->required = -1;
        obj->carried_by = &ch;
        ch.carrying.push_back(*obj);
        return *obj;
    }
};

TEST_F(PlayerFiles, APlayerComesBackAsHeWasSaved) {
    auto& ada = player("Ada", room(3001));
    ada.ch.level = 5;
    ada.ch.gold = 1234;
    ada.ch.pcdata->password = "Adabcdefghijk";
    carry(ada.ch, 50, "lantern");
    carry(ada.ch, 51, "cloak");
    ASSERT_TRUE(save_char_obj(ada.ch));
    ASSERT_TRUE(platform::file_exists("player/a/Ada"));

    const auto back = load("ada");
    EXPECT_TRUE(back->found);
    Char& ch = *back->d.character;
    EXPECT_EQ(ch.name, "ada");  // the name as typed
    EXPECT_EQ(ch.desc, &back->d);
    EXPECT_EQ(ch.gold, 1234);
    ASSERT_EQ(ch.carrying.size(), 2u);
    EXPECT_EQ(ch.carrying.front()->name, "lantern");
}

// Read is not entered: till he enters the game, the copy his file gave stands
// in no room and nothing he carries is on a list or counted, so nobody can
// reach it, and what he carries is not in the world twice.
TEST_F(PlayerFiles, WhatAFileHoldsJoinsTheWorldOnlyOnEntry) {
    auto& ada = player("Ada", room(3001));
    ada.ch.level = 5;
    Obj& bag = carry(ada.ch, 50, "bag");
    Obj& gem = *new_obj();
    gem.obj_index = get_obj_index(50);
    gem.name = "gem";
    bag.contains.push_back(gem);
    gem.in_obj = &bag;
    add_event_char(ada.ch, evt_char_drown, 40);
    ASSERT_TRUE(save_char_obj(ada.ch));
    const int count = get_obj_index(50)->count;

    const auto back = load("Ada");
    Char& ch = *back->d.character;
    Obj& read_bag = *ch.carrying.front();
    Obj& read_gem = *read_bag.contains.front();
    EXPECT_EQ(ch.in_room, nullptr);
    EXPECT_EQ(ch.saved_room, 3001);
    EXPECT_FALSE(in_game(ch));
    EXPECT_FALSE(obj_list.contains(read_bag));
    EXPECT_FALSE(obj_list.contains(read_gem));
    EXPECT_EQ(get_obj_index(50)->count, count);
    EXPECT_EQ(get_obj_index(50)->instances.size(), 0u);
    ASSERT_EQ(ch.events.size(), 1u);
    EXPECT_TRUE(ch.events.front()->flags.has(EVX_LOADING));  // not on the wheel: it cannot fire

    EXPECT_EQ(enter_game(ch), &room(3001));
    EXPECT_FALSE(ch.events.front()->flags.has(EVX_LOADING));
    EXPECT_EQ(get_event_time(ch.events, evt_char_drown), 40);
    EXPECT_TRUE(in_game(ch));
    EXPECT_TRUE(in_game(read_bag));
    EXPECT_TRUE(in_game(read_gem));
    EXPECT_EQ(get_obj_index(50)->count, count + 2);
    EXPECT_EQ(obj_list.front(), &read_bag);  // as the file gave them: the container after its contents
}

// The file holds the statistics without what affects and worn objects add,
// so a load that did not apply them again would lose worn gear and bonuses.
TEST_F(PlayerFiles, WornObjectsAndAffectsAreAppliedAgainOnLoading) {
    auto& ada = player("Ada", room(3001));
    ada.ch.level = 5;
    ada.ch.pcdata->password = "Adabcdefghijk";
    Obj& jerkin = carry(ada.ch, 52, "jerkin");
    jerkin.item_type = ITEM_ARMOUR;
    jerkin.value[0] = 2;
    equip_char(ada.ch, jerkin, LOC_BODY);
    Affect sight{};
    sight.type = 1;
    sight.duration = 9;
    sight.location = APPLY_HP;
    sight.modifier = 20;
    sight.bits.set(AFF_DETECT_INVIS);
    affect_to_char(ada.ch, sight, nullptr);
    const int maxhp = ada.ch.maxhp, armour = ada.ch.armour;
    ASSERT_TRUE(save_char_obj(ada.ch));

    const auto back = load("Ada");
    Char& ch = *back->d.character;
    ASSERT_EQ(ch.carrying.size(), 1u);
    EXPECT_EQ(get_eq_char(ch, LOC_BODY), ch.carrying.front());
    EXPECT_EQ(ch.armour, armour);
    EXPECT_EQ(ch.maxhp, maxhp);
    EXPECT_TRUE(ch.affected_by.has(AFF_DETECT_INVIS));
    EXPECT_EQ(ch.saved_room, 3001);
}

// Loading wears again only what may be worn: what his alignment now rejects
// stays in his pack, and nothing falls anywhere while he stands in no room.
TEST_F(PlayerFiles, WhatHisAlignmentNowRejectsStaysInHisPack) {
    auto& ada = player("Ada", room(3001));
    ada.ch.level = 5;
    Obj& halo = carry(ada.ch, 53, "halo");
    halo.extra_flags.set(EXTRA_ANTI_EVIL);
    equip_char(ada.ch, halo, LOC_HEAD);
    ASSERT_EQ(get_eq_char(ada.ch, LOC_HEAD), &halo);
    ada.ch.align = -1000;
    ASSERT_TRUE(save_char_obj(ada.ch));

    const auto back = load("Ada");
    Char& ch = *back->d.character;
    ASSERT_EQ(ch.carrying.size(), 1u);
    EXPECT_EQ(ch.carrying.front()->name, "halo");
    EXPECT_EQ(ch.carrying.front()->wear_loc, LOC_NONE);
    EXPECT_EQ(get_eq_char(ch, LOC_HEAD), nullptr);
    EXPECT_EQ(ch.carry_number, 1);
    EXPECT_EQ(ch.in_room, nullptr);
}

// A holy war is not stored: a player who kept its mark could never quit again.
TEST_F(PlayerFiles, TheMarkOfAHolyWarIsNotSaved) {
    auto& ada = player("Ada", room(3001));
    ada.ch.level = 5;
    ada.ch.act.set(PLR_BATTLE);
    ada.ch.act.set(PLR_NOLAG);
    ada.ch.act.set(PLR_NOBEEP);
    ASSERT_TRUE(save_char_obj(ada.ch));
    const auto back = load("Ada");
    EXPECT_FALSE(back->d.character->act.has(PLR_BATTLE));
    EXPECT_TRUE(back->d.character->act.has(PLR_NOLAG));
    EXPECT_TRUE(back->d.character->act.has(PLR_NOBEEP));
}

// Gold put up in an open trade is out of the purse but still his: a save
// during the trade keeps it, and one after withdrawing does not count it twice.
TEST_F(PlayerFiles, GoldOfferedInATradeIsSavedOnce) {
    auto& ada = player("Ada", room(3001));
    ada.ch.level = 5;
    ada.ch.gold = 100;
    Trade* trade = new_trade(ada.ch);
    ada.ch.pcdata->trade = trade;
    trade->gold = 40;
    ada.ch.gold -= 40;
    ASSERT_TRUE(save_char_obj(ada.ch));
    EXPECT_EQ(load("Ada")->d.character->gold, 100);

    ada.ch.gold += trade->gold;
    ada.ch.pcdata->trade = nullptr;
    free_trade(trade);
    ASSERT_TRUE(save_char_obj(ada.ch));
    EXPECT_EQ(load("Ada")->d.character->gold, 100);
}

TEST_F(PlayerFiles, ANewNameGetsAFreshPlayer) {
    const auto fresh = load("Nobody");
    EXPECT_FALSE(fresh->found);
    const Char& ch = *fresh->d.character;
    EXPECT_EQ(ch.pcdata->setmin, "enters from the");
    EXPECT_EQ(ch.pcdata->magic, (std::array<int, 5>{2, 2, 2, 2, 2}));
    EXPECT_TRUE(ch.act.has(PLR_AUTOEXIT));
    EXPECT_TRUE(ch.pcdata->quest);
}

TEST_F(PlayerFiles, NamesThatAreNoPlayerNamesHaveNoFile) {
    EXPECT_EQ(player_file_path("tamsin"), "player/t/Tamsin");
    EXPECT_EQ(player_file_path("O'neil"), "player/o/O'neil");
    EXPECT_EQ(player_file_path("../x"), "");
    EXPECT_EQ(player_file_path("copyover.txt"), "");
    EXPECT_FALSE(load("../x")->found);
}

TEST_F(PlayerFiles, ACorruptFileIsRefusedAndAnUnreadableOneIsNoNewName) {
    std::filesystem::create_directories("player/b");
    std::ofstream("player/b/Bram") << "Char { Level 3; };\n";
    const auto bram = load("Bram");
    EXPECT_TRUE(bram->found);
    EXPECT_TRUE(bram->d.character->act.has(PLR_DENIED));
    EXPECT_THAT(bram->d.output, HasSubstr("file were corrupted since you last played."));
    // A plain log line: a player's broken file is no fault of the server's.
    EXPECT_THAT(logged(), Contains("Load_char_obj:  Bram section PLAYER corrupt.\n\r"));

    std::ofstream("player/b/Bess") << "Char { Name \"Bess\"; Level 3; };\n";  // no player data
    EXPECT_TRUE(load("Bess")->d.character->act.has(PLR_DENIED));

    // Player data without a quest record is whole: the quest starts afresh.
    std::ofstream("player/b/Bryn")
        << "Char { Name \"Bryn\"; Level 3; PcData { Password \"Brxxxxxxxxxxx\"; }; };\n";
    const auto bryn = load("Bryn");
    EXPECT_FALSE(bryn->d.character->act.has(PLR_DENIED));
    EXPECT_NE(bryn->d.character->pcdata->quest, nullptr);

    std::filesystem::create_directories("player/b/Bo");  // there, but no file to read
    const auto bo = load("Bo");
    EXPECT_TRUE(bo->found);
    EXPECT_TRUE(bo->d.character->act.has(PLR_DENIED));
}

TEST_F(PlayerFiles, WhoIsNotSavedAndWhatCannotBeWritten) {
    auto& low = player("Lowly", room(3001));
    low.ch.level = 1;
    EXPECT_TRUE(save_char_obj(low.ch));
    EXPECT_FALSE(platform::file_exists("player/l/Lowly"));

    auto& cara = player("Cara", room(3001));
    cara.ch.level = 10;
    std::ofstream("player") << "not a folder";
    EXPECT_FALSE(save_char_obj(cara.ch));
}

TEST_F(PlayerFiles, ASwitchedImmortalIsSavedInHisOwnBody) {
    auto& imm = player("Ilse", room(3001));
    imm.ch.level = 300;
    Char* body = new_char(false);
    body->name = "a crow";
    Descriptor& d = imm.descriptor();
    d.original = &imm.ch;
    d.character = body;
    body->desc = &d;
    EXPECT_TRUE(save_char_obj(*body));
    d.character = &imm.ch;
    d.original = nullptr;
    release_char(body);
    EXPECT_TRUE(platform::file_exists("player/i/Ilse"));
}

TEST_F(PlayerFiles, DeletingNeedsThePasswordAndRemovesTheFile) {
    auto& dora = player("Dora", room(3001));
    dora.ch.level = 5;
    dora.ch.pcdata->password = password_hash("marigold", "Dora");
    ASSERT_TRUE(save_char_obj(dora.ch));

    do_delet(dora.ch, "");
    do_delete(dora.ch, "tulip");
    pulse();
    const std::string said = dora.received();
    EXPECT_THAT(said, HasSubstr("Are you INSANE?!?"));
    EXPECT_THAT(said, HasSubstr("That password is incorrect."));
    EXPECT_TRUE(platform::file_exists("player/d/Dora"));

    dora.ch.act.set(PLR_BATTLE);  // quitting would be refused; deleting is not
    do_delete(dora.ch, "marigold");
    pulse();
    EXPECT_FALSE(platform::file_exists("player/d/Dora"));
    EXPECT_TRUE(dora.closed());
}

// Deleting settles what quitting settles: his clan no longer counts him nor
// names him its leader.
TEST_F(PlayerFiles, DeletingTakesHimOutOfHisClan) {
    Clan& larks = *new_clan();
    larks.name = "larks";
    auto& dora = player("Dora", room(3001));
    dora.ch.level = 5;
    dora.ch.pcdata->password = password_hash("marigold", "Dora");
    set_clan_rank(dora.ch, larks, 5);
    ASSERT_EQ(larks.members, 1);
    ASSERT_EQ(larks.overlord, "Dora");
    do_delete(dora.ch, "marigold");
    pulse();
    EXPECT_TRUE(dora.closed());
    EXPECT_EQ(larks.members, 0);
    EXPECT_EQ(larks.overlord, "");
}

// A file that cannot be removed would let him log in again: he stays and is told.
TEST_F(PlayerFiles, ADeletionWhoseFileStaysIsRefused) {
    auto& dora = player("Dora", room(3001));
    dora.ch.level = 5;
    dora.ch.pcdata->password = password_hash("marigold", "Dora");
    std::filesystem::create_directories("player/d/Dora/in the way");
    do_delete(dora.ch, "marigold");
    pulse();
    EXPECT_THAT(dora.received(),
                AllOf(HasSubstr("Your character could not be deleted.\n\r"), Not(HasSubstr("PISS OFF"))));
    EXPECT_FALSE(dora.closed());
}

}  // namespace
