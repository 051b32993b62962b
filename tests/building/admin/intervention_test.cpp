/*
 * Types commands that change the world for others (purge, load, force, repeat, battle, masscast,
 * echo, unaffect) through a player's own connection, then checks the reply, what bystanders hear
 * and the state of the records. The fixture supplies two rooms: the acting immortal starts in the
 * hall, and the yard stands for elsewhere when a test must show that a command reaches beyond her
 * room or stays inside it. What received() returns is only the text that came since it was last
 * called, so the order of those calls decides what a later check for missing text proves.
 * Characters and objects that a command removes are judged by their deleted mark, which can still
 * be read after the command.
 */
#include <fstream>
#include <string>

#include "base/random.h"
#include "building/admin/immortal_test.h"
#include "building/admin/intervention.h"
#include "combat/fight/death.h"
#include "world/records/descriptor.h"
#include "world/records/sysinfo.h"
#include "world/rules/equipment.h"
#include "world/rules/finders.h"
#include "world/rules/stats.h"
#include "world/storage/player_files.h"
#include "world/upcalls.h"

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

class Intervention : public ImmortalTest {
  protected:
    void SetUp() override {
        ImmortalTest::SetUp();
        hall = &place(3001, "The temple");
        yard = &place(3002, "The yard");
    }
    void TearDown() override {
        // The battle bounds are globals and outlive the fixture. A battle left open, such as the 1
        // to 30 one below, would still admit players in the next test.
        battle_low = battle_high = 0;
        ImmortalTest::TearDown();
    }
    // Trust is the level too, so a test that needs a limit to run into passes a lower figure: with
    // 900, a request for level 901 is refused.
    Player& god(std::string_view name = "Ida", int trust = 1000) {
        return immortal(name, *hall, trust,
                        "purge mload oload pload restore peace force repeat masscast battle echo recho send "
                        "unaffect");
    }
    // A player who saved in the yard and left the game.
    // A player who quit in the yard, carrying an object of the vnum when one is given.
    void absent_player(std::string_view name, int carried = 0) {
        Player& p = player(name, *yard);
        p.ch.level = 5;
        // Zero stands for no object, so 0 cannot be asked for as a vnum here.
        if (carried) (void)object_on(p.ch, carried, ITEM_TREASURE, "pebble");
        // A failed ASSERT leaves only this helper, not the test that called it. The save comes
        // after the level and the object are set, so that the file holds both.
        ASSERT_TRUE(save_char_obj(p.ch));
        (void)p.types("quit");
        // The quit is followed by a pulse so that the game can finish with the leaver before the
        // test goes on to look for him by name.
        pulse();
    }
    Room* hall = nullptr;
    Room* yard = nullptr;
};

// The three forms of purge: by keyword through "all.", the bare sweep of the room, and a single
// named target.
TEST_F(Intervention, PurgeSweepsMobilesAndObjectsButSparesPlayersAndCorpses) {
    Player& ida = god();
    Player& bob = player("Bob", *hall);
    Char& guard = mobile(3100, *hall, "guard");
    Char& rat = mobile(3101, *hall, "rat");
    // The sword bears the word "guard" among its names, so "all.guard" has to take an object as
    // well as the mobile, while the rat stays.
    Obj& sword = object_in(*hall, 3200, ITEM_WEAPON, "guard sword");
    Obj& corpse = object_in(*hall, 3201, ITEM_PC_CORPSE, "corpse");
    Obj& other_corpse = object_in(*hall, 3202, ITEM_PC_CORPSE, "corpse");

    (void)ida.types("purge all.guard");
    EXPECT_TRUE(guard.deleted);
    EXPECT_TRUE(sword.deleted);
    EXPECT_FALSE(rat.deleted);

    // The reply is kept because the warnings in it are counted below. By now only the rat is left
    // for the sweep to remove.
    const std::string reply = ida.types("purge");
    EXPECT_TRUE(rat.deleted);
    EXPECT_FALSE(corpse.deleted || other_corpse.deleted || bob.ch.deleted || ida.ch.deleted);
    // One warning is due for each corpse spared, so two corpses give two. Searching again from one
    // past the last hit finds the next one, and the loop ends at npos.
    std::size_t warnings = 0;
    for (std::size_t at = reply.find("purge them individually"); at != std::string::npos;
         at = reply.find("purge them individually", at + 1))
        ++warnings;
    EXPECT_EQ(warnings, 2u);
    EXPECT_THAT(bob.received(), HasSubstr("Ida purges the room!"));

    EXPECT_THAT(ida.types("purge bob"), HasSubstr("Not on PC's.\n\r"));
    EXPECT_THAT(ida.types("purge nothing"), HasSubstr("That isn't here.\n\r"));
    EXPECT_THAT(ida.types("purge corpse"), HasSubstr("Ok.\n\r"));
    // Both corpses answer to the same word, so the test does not say which one goes. Neither was
    // deleted after the sweep, so a mark found here comes from the named purge.
    EXPECT_TRUE(other_corpse.deleted || corpse.deleted);
}

// A successful mload and oload, then a refusal for an unknown vnum, for a word in place of a
// number and for a level above the caller's trust.
TEST_F(Intervention, LoadingMobilesAndObjects) {
    Player& ida = god("Ida", 900);
    Player& bob = player("Bob", *hall);
    (void)mobile(3100, *yard, "guard");
    Object& ring = obj_proto(3200, ITEM_TREASURE, "ring");
    // The take flag is what sets the ring apart from the bench: the ring ends up in Ida's
    // inventory, while the bench, which lacks the flag, is announced to the room.
    ring.wear_flags.set(WEAR_TAKE);
    (void)obj_proto(3201, ITEM_FURNITURE, "bench");

    EXPECT_THAT(ida.types("mload 3100"), HasSubstr("Ok.\n\r"));
    EXPECT_THAT(bob.received(), HasSubstr("Ida has created the guard!"));
    EXPECT_THAT(ida.types("mload 3999"), HasSubstr("No mob has that vnum.\n\r"));
    EXPECT_THAT(ida.types("mload guard"), HasSubstr("Syntax: mload <vnum>.\n\r"));

    (void)ida.types("oload 3200 20");
    ASSERT_NE(ida.ch.carrying.front(), nullptr);
    // Comparing the address of the prototype shows that the object was made from this very record
    // and not merely from one with the same name.
    EXPECT_EQ(ida.ch.carrying.front()->obj_index, &ring);
    EXPECT_GT(ida.ch.carrying.front()->level, 10);  // the level is drawn near the one asked
    // The line about the guard was already taken by the earlier received(), so nothing found here
    // means that the ring was loaded without a word to the room.
    EXPECT_THAT(bob.received(), Not(HasSubstr("has created")));
    (void)ida.types("oload 3201");
    EXPECT_THAT(bob.received(), HasSubstr("Ida has created a bench!"));
    // Ida's trust is 900, so 901 is the lowest level that must be refused.
    EXPECT_THAT(ida.types("oload 3200 901"), HasSubstr("Limited to your trust level.\n\r"));
    EXPECT_THAT(ida.types("oload 3200 x"), HasSubstr("Syntax: oload <vnum> <level>.\n\r"));
    EXPECT_THAT(ida.types("oload 3999"), HasSubstr("No object has that vnum.\n\r"));
}

// A round trip: load from the file, release with a save, and load again to read back what the
// release wrote.
TEST_F(Intervention, PloadAndPunloadAnAbsentPlayer) {
    absent_player("Bob", 3202);
    Player& ida = god();
    EXPECT_THAT(ida.types("pload bob"), HasSubstr("You have pulled Bob from the pattern!\n\r"));
    // Bob is looked up by name because the record he had before quitting is not the one that pload
    // built from the file.
    Char* bob = get_char_world(ida.ch, "bob");
    ASSERT_NE(bob, nullptr);
    EXPECT_EQ(bob->in_room, hall);
    // He stands beside Ida now, but the yard he saved in is remembered separately from the room he
    // was pulled to.
    EXPECT_EQ(bob->was_in_room, yard);
    EXPECT_EQ(bob->desc, nullptr);
    ASSERT_NE(bob->carrying.front(), nullptr);
    EXPECT_TRUE(in_game(*bob->carrying.front()));  // what he carries comes into the world with him
    EXPECT_THAT(ida.types("pload bob"), HasSubstr("That person is already connected!\n\r"));

    // The gold is changed only in memory. If punload did not write the file, the second pload
    // would bring back the old sum and the check for 1234 would fail.
    bob->gold = 1234;
    EXPECT_THAT(ida.types("punload bob"), HasSubstr("You have released Bob back to the Pattern."));
    EXPECT_TRUE(bob->deleted);
    EXPECT_THAT(ida.types("pload bob nosave"), HasSubstr("pulled"));
    // The old pointer leads to the released record, which is marked deleted, so Bob has to be
    // looked up anew.
    bob = get_char_world(ida.ch, "bob");
    ASSERT_NE(bob, nullptr);
    EXPECT_EQ(bob->gold, 1234);  // saved by the release
    EXPECT_TRUE(bob->act.has(PLR_NOSAVE));

    // Cid has a live connection, unlike the loaded Bob, and punload must leave such a player in
    // the game.
    Player& cid = player("Cid", *hall);
    EXPECT_THAT(ida.types("punload cid"), HasSubstr("I don't think that would be a good idea...\n\r"));
    EXPECT_FALSE(cid.ch.deleted);
    (void)mobile(3100, *hall, "guard");
    // A mobile in the same room does not count as a target: the reply is the one for somebody
    // absent.
    EXPECT_THAT(ida.types("punload guard"), HasSubstr("They aren't here.\n\r"));
}

TEST_F(Intervention, PloadRefusesBadNamesBrokenFilesAndNamesInUse) {
    Player& ida = god();
    // An unknown name, a name with path characters and an unreadable file all get this same
    // answer.
    const std::string unknown = "Load Who? Are you sure? I can't seem to find them.\n\r";
    EXPECT_THAT(ida.types("pload nobody"), HasSubstr(unknown));
    EXPECT_THAT(ida.types("pload ../ida"), HasSubstr(unknown));
    EXPECT_THAT(ida.types("pload"), HasSubstr("Load who?\n\r"));

    // An ofstream does not create missing directories, so the parent is made first. The unnamed
    // stream on the next line closes at the end of its statement, which puts the text on disk
    // before pload reads it.
    std::filesystem::create_directories(std::filesystem::path(player_file_path("Dora")).parent_path());
    std::ofstream(player_file_path("Dora")) << "#PLAYER\nthis is not a player file\n";
    EXPECT_THAT(ida.types("pload dora"), HasSubstr(unknown));
    // A load that fails part of the way must not leave a half-built character in the world.
    EXPECT_EQ(get_char_world(ida.ch, "dora"), nullptr);

    absent_player("Bob");
    // The client gives only the name, so Bob is not yet playing, and still his name must count as
    // taken.
    Client& returning = connect();
    (void)returning.types("Bob");  // now at the password prompt, with his file read
    EXPECT_THAT(ida.types("pload bob"), HasSubstr("That person is already connected!\n\r"));
}

TEST_F(Intervention, ForceRestoreAndPeace) {
    Player& ida = god("Ida", 900);
    Player& bob = player("Bob", *hall);
    // Una has the same trust as Ida, 900. Equal trust is enough to be passed over by "force all"
    // and refused when named.
    Player& una = immortal("Una", *hall, 900, "");
    (void)ida.types("force all say hi there");
    // Una stands in the room as the listener: she hears Bob obey, while neither she nor Ida has
    // been made to speak.
    EXPECT_THAT(una.received(),
                AllOf(HasSubstr("Bob says"), Not(HasSubstr("Una says")), Not(HasSubstr("Ida says"))));
    // The command to be forced is checked against Ida's own grants, which do not include this one,
    // before Bob comes into it.
    EXPECT_THAT(ida.types("force bob imtlset anything"), HasSubstr("You can't even do that yourself!\n\r"));
    EXPECT_THAT(ida.types("force una say no"), HasSubstr("Maybe if you asked nicely...\n\r"));
    EXPECT_THAT(ida.types("force ida say me"), HasSubstr("Feeling a little out of control?\n\r"));
    EXPECT_THAT(ida.types("force bob"), HasSubstr("Force whom to do what?\n\r"));

    Char& guard = mobile(3100, *hall, "guard");
    // Both start far below their maximum, and Bob with no thirst points, so that the checks after
    // the restore cannot pass by themselves.
    guard.hp = 1;
    bob.ch.hp = 1;
    bob.ch.pcdata->thirst = 0;
    (void)bob.received();
    (void)ida.types("restore all mobs message The gods");
    // The word "mobs" brings the guard in along with the players, and what follows "message" takes
    // the place of Ida's name in the text.
    EXPECT_EQ(guard.hp, guard.maxhp);
    EXPECT_EQ(bob.ch.hp, bob.ch.maxhp);
    EXPECT_GT(bob.ch.pcdata->thirst, 0);
    EXPECT_THAT(bob.received(), HasSubstr("The gods has restored you."));
    EXPECT_THAT(ida.types("restore bob message"), HasSubstr("You need to put a message here.\n\r"));

    guard.act.set(ACT_AGGRESSIVE);
    guard.fighting = &bob.ch;
    // The fight is linked from both sides, and peace has to undo both links. The aggressive flag
    // must go too, or the guard would be free to start again.
    bob.ch.fighting = &guard;
    EXPECT_THAT(ida.types("peace"), HasSubstr("Ok.\n\r"));
    EXPECT_FALSE(guard.fighting || bob.ch.fighting);
    EXPECT_FALSE(guard.act.has(ACT_AGGRESSIVE));
}

TEST_F(Intervention, RepeatRunsFromEachTargetsRoom) {
    Player& ida = god();
    Player& una = immortal("Una", *yard, 400, "");
    Player& bob = player("Bob", *yard);
    Room& far = place(3003, "The far room");
    // Two guards with the same name in one room serve twice: for the numbering of targets and for
    // the single visit to a room.
    Char& guard = mobile(3100, far, "guard");
    Char& second = mobile(3100, far, "guard");

    (void)ida.types("repeat gods say hello #");
    // Bob stands in the yard with Una, so hearing her name in place of "#" proves that the command
    // ran there and not in the hall.
    EXPECT_THAT(bob.received(), HasSubstr("hello Una"));
    EXPECT_EQ(ida.ch.in_room, hall);
    EXPECT_THAT(ida.types("repeat mobs say #"), HasSubstr("Cannot use FOR MOBS with the # thingie.\n\r"));
    EXPECT_THAT(ida.types("repeat all quit"), HasSubstr("Are you trying to crash the MUD or something?\n\r"));
    // Nested, each repeat would multiply the other's work: the inner one is
    // refused, once, for the outer one stops there; the next repeat is taken again.
    const std::string refusal = "Are you trying to crash the MUD or something?\n\r";
    const std::string nested = ida.types("repeat everywhere repeat everywhere say deep");
    // The first and last places agree when the text occurs once, but also when it is missing, as
    // both are then npos. The next check rules that out.
    EXPECT_EQ(nested.find(refusal), nested.rfind(refusal));
    EXPECT_THAT(nested, HasSubstr(refusal));
    EXPECT_THAT(nested, Not(HasSubstr("deep")));
    EXPECT_THAT(ida.types("repeat all repeat"), HasSubstr(refusal));
    // A refusal must not leave the guard against nesting switched on, or this plain repeat would
    // be turned away too.
    EXPECT_THAT(ida.types("repeat gods say again #"), HasSubstr("again Una"));

    EXPECT_EQ(char_target_name(una.ch), "Una");
    EXPECT_EQ(char_target_name(second), "1.guard");  // the newer one stands first in the room
    EXPECT_EQ(char_target_name(guard), "2.guard");

    // Without "#", a room with a target is visited once, however many it holds.
    Player& cid = player("Cid", far);
    (void)ida.types("repeat mobs say visiting");
    // The text is stored once because a second received() would no longer contain it.
    const std::string heard = cid.received();
    EXPECT_EQ(heard.find("visiting"), heard.rfind("visiting"));
    EXPECT_THAT(heard, HasSubstr("visiting"));
    EXPECT_EQ(ida.ch.in_room, hall);
}

TEST_F(Intervention, BattleBoundsJoiningAndStart) {
    place(vnum::battle_arena, "The arena");
    Player& ida = god();
    Player& bob = player("Bob", *hall);
    Player& cid = player("Cid", *yard);
    // Level 20 lies above the upper bound of the first battle opened below and inside the 1 to 30
    // of the second.
    bob.ch.level = cid.ch.level = 20;

    EXPECT_THAT(bob.types("battle"), HasSubstr("Sorry you cannot currently join a battle.\n\r"));
    EXPECT_THAT(ida.types("battle 0 50"), HasSubstr("Please make these positive integers!"));
    // The refused bounds must not be stored even in part, so the upper one is still 0.
    EXPECT_EQ(battle_high, 0);
    (void)ida.types("battle 10 5");
    // The bounds are taken as typed. From 10 to 5 holds no level at all, so the battle is
    // announced and Bob still cannot join.
    EXPECT_EQ(battle_low, 10);
    EXPECT_THAT(bob.received(), HasSubstr("Ida has opened a battle for levels 10 to 5!"));
    EXPECT_THAT(bob.types("battle"), HasSubstr("Sorry you cannot currently join a battle.\n\r"));
    (void)ida.types("battle 1 30");
    EXPECT_THAT(ida.types("battle start"), HasSubstr("There aren't enough people for a battle.\n\r"));
    (void)bob.types("battle");
    EXPECT_EQ(bob.ch.in_room->vnum, vnum::battle_arena);
    (void)cid.types("battle");
    (void)ida.types("battle start");
    // The start moves the fighters out of the arena but keeps their battle flag, which marks them
    // as taking part.
    EXPECT_NE(bob.ch.in_room->vnum, vnum::battle_arena);
    EXPECT_NE(cid.ch.in_room->vnum, vnum::battle_arena);
    EXPECT_TRUE(bob.ch.act.has(PLR_BATTLE) && cid.ch.act.has(PLR_BATTLE));
    (void)ida.types("battle 0 0");
    // Two zeros together close the battle, although a single zero, as in "0 50", is refused.
    EXPECT_EQ(battle_low, 0);
    EXPECT_EQ(battle_high, 0);

    Char& guard = mobile(3100, *hall, "guard");
    do_battle(guard, "1 2");  // a mobile nobody plays has nobody to send
    EXPECT_EQ(battle_low, 0);
}

// With no room to draw, the fighters start from the temple, whatever the dice say.
TEST_F(Intervention, ABattleWithNoRoomToDrawStartsAtTheTemple) {
    Area& void_area = *new_area();
    area_list.push_back(void_area);
    // Hiding all the areas, the new one included, leaves the draw without a room to choose.
    for (Area& each : area_list) each.flags.set(AREA_HIDDEN);
    auto void_room = [&void_area](int vnum) -> Room& {
        Room& made = *new_room_index();
        made.vnum = vnum;
        made.area = &void_area;
        // The vnum is set before linking, since the index finds rooms by it.
        link_room_index(made);
        return made;
    };
    void_room(vnum::battle_arena);
    Room& high = void_room(vnum::immortal_room);
    Player& ida = god();
    char_from_room(ida.ch);
    char_to_room(ida.ch, high);
    Player& bob = player("Bob", *hall);
    Player& cid = player("Cid", *yard);
    bob.ch.level = cid.ch.level = 20;
    (void)ida.types("battle 1 30");
    for (unsigned seed = 1; seed <= 16; ++seed) {
        // Fixed seeds vary the dice from round to round and still let a failure be repeated. The
        // seed is printed with the failed check.
        init_mm(seed);
        for (Player* p : {&bob, &cid}) {
            // The start of a round leaves this flag set, so it is cleared before the two join
            // again.
            p->ch.act.clear(PLR_BATTLE);
            (void)p->types("battle");
        }
        (void)ida.types("battle start");
        EXPECT_EQ(bob.ch.in_room, hall) << seed;
        EXPECT_EQ(cid.ch.in_room, hall) << seed;
    }
}

TEST_F(Intervention, MasscastOnlyDefensiveSpellsOnEveryPlayer) {
    Player& ida = god();
    Player& bob = player("Bob", *yard);
    EXPECT_THAT(ida.types("masscast fireball"), HasSubstr("Defensive spells only please.\n\r"));
    EXPECT_THAT(ida.types("masscast"), HasSubstr("What spell was that?"));
    // Read before the defensive spell is cast, this shows that the refused attempts put nothing on
    // Bob.
    EXPECT_TRUE(bob.ch.affected.empty());
    EXPECT_THAT(ida.types("masscast armour"), HasSubstr("Ok."));
    EXPECT_FALSE(bob.ch.affected.empty());
    // The caster is left out, and Bob was reached in the yard without Ida ending up anywhere but
    // the hall.
    EXPECT_TRUE(ida.ch.affected.empty());
    EXPECT_EQ(ida.ch.in_room, hall);
    // The bit must not be left on a player once the spell has been cast on him.
    EXPECT_EQ(bob.ch.pcdata->state_flags & STATE_GRANTED_USE, 0);
}

TEST_F(Intervention, EchoesAndSend) {
    Player& ida = god();
    Player& bob = player("Bob", *hall);
    Player& cid = player("Cid", *yard);
    (void)ida.types("recho The floor shakes.");
    EXPECT_THAT(bob.received(), HasSubstr("The floor shakes.\n\r"));
    // The same words must be missing in the yard: recho stays in the room, while echo below
    // reaches Cid as well.
    EXPECT_THAT(cid.received(), Not(HasSubstr("shakes")));
    (void)ida.types("echo Thunder rolls.");
    EXPECT_THAT(cid.received(), HasSubstr("Thunder rolls.\n\r"));
    (void)ida.types("send cid psst");
    // Cid gets the bare text, without a line telling that somebody sent it.
    EXPECT_THAT(cid.received(), AllOf(HasSubstr("psst\n\r"), Not(HasSubstr("has just sent"))));
    (void)bob.types("nothing");
    EXPECT_THAT(ida.types("send nobody hi"), HasSubstr("You can't find that person.\n\r"));
    EXPECT_THAT(ida.types("echo"), HasSubstr("Echo what?\n\r"));
}

TEST_F(Intervention, UnaffectStripsAffectsAndEquipment) {
    Player& ida = god();
    Player& bob = player("Bob", *hall);
    (void)ida.types("masscast armour");
    ASSERT_FALSE(bob.ch.affected.empty());
    Obj& sword = object_on(bob.ch, 3200, ITEM_WEAPON, "sword");
    equip_char(bob.ch, sword, LOC_RWIELDED);
    EXPECT_THAT(ida.types("unaffect bob"), HasSubstr("Ok.\n\r"));
    // Stripped affects may stay in the list with only their deleted mark set, so the live ones are
    // counted instead of asking whether the list is empty.
    int left = 0;
    for (const Affect& af : bob.ch.affected) left += af.deleted ? 0 : 1;
    EXPECT_EQ(left, 0);
    EXPECT_FALSE(sword.worn());
    // The sword is taken off but not away: it goes back to Bob's inventory.
    EXPECT_EQ(sword.carried_by, &bob.ch);
    EXPECT_THAT(bob.received(), HasSubstr("Your affects have been cleared.\n\r"));
    EXPECT_THAT(ida.types("unaffect"), HasSubstr("Usage: unaffect <character>\n\r"));
}

}  // namespace
