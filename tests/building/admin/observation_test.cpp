/*
 * Types the commands with which immortals move about, watch others and look up records, and
 * compares the replies with a small world built for each test. Many checks match the listing down
 * to its column spacing, so a change of layout fails here even when the data are right. Several
 * results depend on the order in which things were made, because the numbered searches meet newer
 * mobiles and objects first. Connections are part of what is tested: snoop and switch are judged
 * by the links between descriptors and characters, not just by the replies.
 */
#include <string>

#include "base/format.h"
#include "commands/command_test.h"
#include "world/records/area.h"
#include "world/records/char.h"
#include "world/records/descriptor.h"
#include "world/records/mobile.h"
#include "world/records/room.h"
#include "world/records/world.h"

using ::testing::AllOf;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

class Observation : public CommandTest {
  protected:
    Player& immortal(std::string_view name, Room& where, int trust = 1000) {
        Player& p = player(name, where);
        p.ch.level = p.ch.trust = trust;
        // These are the commands most tests need. A test of another command replaces the whole
        // string, and from then on its immortal has only what the new one names.
        p.ch.pcdata->immskill = "transfer at goto snoop switch users return";
        p.ch.pcdata->page = -1;  // long listings arrive whole
        return p;
    }
};

// "All" has to act as the keyword even though a player bears that name, and nobody may be moved
// twice.
TEST_F(Observation, TransferAllMovesEachVisiblePlayerOnce) {
    Player& ida = immortal("Ida", room(3001));
    Player& all = player("All", room(3002));
    Player& bob = player("Bob", room(3003));
    // Bobby's name begins with Bob's, so an abbreviated match could confuse the two.
    Player& bobby = player("Bobby", room(3004));

    const std::string reply = ida.types("transfer all");
    EXPECT_EQ(&*all.ch.in_room, &room(3001));
    EXPECT_EQ(&*bob.ch.in_room, &room(3001));
    EXPECT_EQ(&*bobby.ch.in_room, &room(3001));
    EXPECT_EQ(&*ida.ch.in_room, &room(3001));
    // One "Ok." is due for each player moved: All, Bob and Bobby make three. Ida, who is already
    // there, must not add a fourth.
    std::size_t oks = 0;
    for (std::size_t at = reply.find("Ok.\n\r"); at != std::string::npos; at = reply.find("Ok.\n\r", at + 1))
        ++oks;
    EXPECT_EQ(oks, 3u);
    EXPECT_THAT(bob.received(), HasSubstr("Ida has transferred you."));

    EXPECT_THAT(ida.types("transfer bob 3999"), HasSubstr("No such location.\n\r"));
    EXPECT_THAT(ida.types("transfer nobody"), HasSubstr("They aren't here.\n\r"));
    EXPECT_THAT(ida.types("transfer"), HasSubstr("Transfer whom (and where)?\n\r"));
    EXPECT_THAT(ida.types("transfer bob 3002"), HasSubstr("Ok.\n\r"));
    // An explicit vnum sends Bob there instead of to Ida's room.
    EXPECT_EQ(&*bob.ch.in_room, &room(3002));
}

TEST_F(Observation, AtRunsTheCommandThereAndComesBack) {
    Player& ida = immortal("Ida", room(3001));
    Player& bob = player("Bob", room(3002));
    (void)ida.types("at 3002 say hello");
    // Bob is in the other room, so he can hear this only if the command really ran there. The next
    // check shows that Ida was brought back.
    EXPECT_THAT(bob.received(), HasSubstr("hello"));
    EXPECT_EQ(&*ida.ch.in_room, &room(3001));
    EXPECT_THAT(ida.types("at 3002"), HasSubstr("At where what?\n\r"));
    EXPECT_THAT(ida.types("at 3999 look"), HasSubstr("No such location.\n\r"));

    // A command that ends the caller leaves nobody to bring back.
    (void)ida.types("at 3002 quit");
    // The record can still be read after the quit, and the empty room shows that the caller was
    // not put back into it. The pulse comes last, once these checks are done.
    EXPECT_TRUE(ida.ch.deleted);
    EXPECT_TRUE(room(3001).people.empty());
    pulse();
}

TEST_F(Observation, GotoOfALesserImmortalNeedsTheArea) {
    room(3002, "The far hall");
    // With trust 400 the immortal is turned away from the area, while Ida's 1000 opens the same
    // room below.
    Player& low = immortal("Lia", room(3001), 400);
    EXPECT_THAT(low.types("goto 3002"), HasSubstr("You can't go to that area.\n\r"));
    EXPECT_EQ(&*low.ch.in_room, &room(3001));

    Player& ida = immortal("Ida", room(3001));
    Player& bob = player("Bob", room(3001));
    const std::string reply = ida.types("goto 3002");
    EXPECT_EQ(&*ida.ch.in_room, &room(3002));
    // Ida has set no text of her own yet, so Bob sees the standard one.
    EXPECT_THAT(bob.received(), HasSubstr("Ida leaves in a swirling mist."));
    ida.ch.pcdata->bamfin = "bursts in!";
    (void)ida.types("goto bob");
    // A text that ends in its own punctuation must not get a full stop added after it.
    EXPECT_THAT(bob.received(), AllOf(HasSubstr("Ida bursts in!"), Not(HasSubstr("bursts in!."))));
    EXPECT_THAT(ida.types("goto"), HasSubstr("Goto where?\n\r"));
}

// The field snoop_by belongs to the one watched and points to the watcher, so a descriptor has
// room for one watcher at a time.
TEST_F(Observation, SnoopRefusesLoopsAndEqualTrust) {
    Player& ida = immortal("Ida", room(3001));
    Player& una = immortal("Una", room(3001), 900);
    Player& bob = player("Bob", room(3001));
    EXPECT_THAT(una.types("snoop bob"), HasSubstr("Ok.\n\r"));
    EXPECT_EQ(bob.descriptor().snoop_by, &una.descriptor());
    // Ida outranks Una, but rank does not help: Bob already has a watcher.
    EXPECT_THAT(ida.types("snoop bob"), HasSubstr("Busy already.\n\r"));
    EXPECT_THAT(una.types("snoop ida"), HasSubstr("You failed.\n\r"));
    // This makes a chain, Ida watching Una and Una watching Bob, which is allowed because it does
    // not close into a ring.
    EXPECT_THAT(ida.types("snoop una"), HasSubstr("Ok.\n\r"));
    // Una snoops Bob and is snooped by Ida: Bob may not be made to watch Ida.
    bob.ch.level = bob.ch.trust = 950;
    bob.ch.pcdata->immskill = "snoop";
    // The links are now set by hand: Bob watches Una, and Una watches Ida. Una's descriptor
    // therefore has a watcher when Bob asks for her. His level was raised to 950, above her 900,
    // so that rank is not the reason for the refusal.
    bob.descriptor().snoop_by = nullptr;
    una.descriptor().snoop_by = &bob.descriptor();
    ida.descriptor().snoop_by = &una.descriptor();
    EXPECT_THAT(bob.types("snoop una"), HasSubstr("Busy already.\n\r"));
    EXPECT_THAT(ida.types("snoop self"), HasSubstr("Cancelling all snoops.\n\r"));
}

TEST_F(Observation, SwitchAndReturn) {
    Player& ida = immortal("Ida", room(3001));
    Player& una = immortal("Una", room(3001), 900);
    Player& bob = player("Bob", room(3002));
    // Dropping the connection leaves Bob's body in the game without a descriptor, which makes it
    // free to be entered. The assertion makes sure of that before any switch is tried.
    bob.hang_up();
    pulse();
    ASSERT_EQ(bob.ch.desc, nullptr);

    EXPECT_THAT(una.types("switch ida"), HasSubstr("Character in use.\n\r"));
    EXPECT_THAT(ida.types("switch bob"), HasSubstr("Ok.\n\r"));
    // The connection now drives Bob, while the mark that she is switched stays on Ida's own
    // record.
    EXPECT_EQ(ida.descriptor().character, &bob.ch);
    EXPECT_TRUE(ida.ch.pcdata->switched);
    // Ida's body has lost its descriptor to Bob, so the check for a character in use would no
    // longer protect it. The mark on her record has to.
    EXPECT_THAT(una.types("switch ida"), HasSubstr("Not switched immortals, they might return.\n\r"));
    EXPECT_THAT(ida.types("switch una"), HasSubstr("You are already switched.\n\r"));
    EXPECT_THAT(ida.types("return"), HasSubstr("You return to your original body.\n\r"));
    // Returning must restore both sides: the descriptor points to Ida again and her mark is gone.
    EXPECT_EQ(ida.descriptor().character, &ida.ch);
    EXPECT_FALSE(ida.ch.pcdata->switched);
    EXPECT_THAT(ida.types("return"), HasSubstr("You aren't switched.\n\r"));
    bob.ch.level = bob.ch.trust = 950;  // a link-dead superior stays out of reach
    EXPECT_THAT(una.types("switch bob"), HasSubstr("You failed.\n\r"));
}

TEST_F(Observation, UsersCountsTheConnectionsItShows) {
    Player& ida = immortal("Ida", room(3001));
    (void)connect();
    // The second connection has not given a name yet. It is still listed, as anonymous, and
    // counted, which makes two.
    const std::string reply = ida.types("users");
    EXPECT_THAT(reply,
                AllOf(HasSubstr("*Anonymous*  : "), HasSubstr("         Ida : "), HasSubstr("2 users\n\r")));
}

// Prototypes are found across areas and sorted by vnum, not by the order in which the areas were
// added.
TEST_F(Observation, MfindListsPrototypesOfEveryAreaInVnumOrder) {
    Player& ida = immortal("Ida", room(3001));
    ida.ch.pcdata->immskill = "mfind ofind";
    Area& high = *new_area();
    Area& low = *new_area();
    // The area with the high vnum goes into the list first. A walk from area to area would show
    // 65000 before 12 and fail the check.
    area_list.push_back(high);
    area_list.push_back(low);
    const struct {
        Area& home;
        int vnum;
        const char* name;
    } protos[] = {{high, 65000, "grey wolf"}, {low, 10, "brown rat"}, {low, 12, "grey rat"}};
    for (const auto& p : protos) {
        Mobile& made = *new_mob_index();
        made.vnum = p.vnum;
        made.area = &p.home;
        made.name = p.name;
        made.short_descr = format("a %s", p.name);
        // Linking comes last, when the vnum it is filed under has been set.
        link_mob_index(made);
    }
    // "Grey" fits vnums 12 and 65000 and leaves out the brown rat. The descriptions are stored
    // with a small "a" and listed with a capital.
    EXPECT_THAT(ida.types("mfind grey"), AllOf(HasSubstr("[   12] A grey rat\n\r"
                                                         "[65000] A grey wolf\n\r"),
                                               Not(HasSubstr("brown"))));
    EXPECT_THAT(ida.types("mfind all"), HasSubstr("[   10] A brown rat\n\r[   12]"));
    EXPECT_THAT(ida.types("mfind g"), HasSubstr("That name is too short, try a longer one.\n\r"));
    EXPECT_THAT(ida.types("ofind sword"), HasSubstr("Nothing like that in hell, earth, or heaven.\n\r"));
    EXPECT_THAT(ida.types("mfind"), HasSubstr("Mfind whom?\n\r"));
}

TEST_F(Observation, OstatShowsWhereAnObjectIsAndWhatItHolds) {
    Player& ida = immortal("Ida", room(3001));
    ida.ch.pcdata->immskill = "ostat";
    Player& bob = player("Bob", room(3001));
    Obj& bag = object_on(bob.ch, 120, ITEM_CONTAINER, "bag");
    Obj& gem = object(121, ITEM_TREASURE, "gem");
    // The gem lies in the bag and the bag is on Bob, so the two listings must name different
    // holders.
    obj_to_obj(gem, bag);
    gem.value = {1, 2, 3, 4};
    // The condition is kept in tenths of a percent: 987 is shown as 98.7%.
    gem.condition = 987;
    gem.short_descr = "a &xdull&n gem";

    const std::string bag_stat = ida.types("ostat bag");
    // A carried object is in no room itself, so the room reads 0 although Bob stands in 3001.
    EXPECT_THAT(bag_stat, AllOf(HasSubstr("Carried By: Bob        In Room [    0] In Object: (none)\n\r"),
                                HasSubstr("Vnum:          [  120]")));
    const std::string gem_stat = ida.types("ostat gem");
    // Only the direct holder is named: the gem shows the bag and not Bob, who carries the bag.
    EXPECT_THAT(gem_stat, AllOf(HasSubstr("Carried By: (none)     In Room [    0] In Object: a bag\n\r"),
                                HasSubstr("Condition:       98.7%"), HasSubstr("Values: 1 2 3 4\n\r"),
                                HasSubstr("Type: treasure")));
    EXPECT_THAT(ida.types("ostat"), HasSubstr("Ostat what?\n\r"));
    EXPECT_THAT(ida.types("ostat sword"), HasSubstr("Nothing like that in hell, earth, or heaven.\n\r"));
}

TEST_F(Observation, MstatOfAMobileAndOfAPlayer) {
    Player& ida = immortal("Ida", room(3001));
    ida.ch.pcdata->immskill = "mstat";
    (void)mobile(150, room(3001), "guard", 7);
    (void)mobile(150, room(3002), "guard", 7);
    const std::string guard = ida.types("mstat guard");
    // Two guards were made from prototype 150, hence the number 2, and the one described is the
    // one in Ida's room. Lines that concern players alone, such as "Full:", must be missing.
    EXPECT_THAT(guard, AllOf(HasSubstr("Mobile: guard, a Human Mob\n\r"),
                             HasSubstr("Vnum: [       150]   Number:     2   Room:  [3001]"),
                             HasSubstr("Timer:    -1\n\r"), Not(HasSubstr("Full:"))));
    Player& bob = player("Bob", room(3001));
    bob.ch.pcdata->full = 44;
    const std::string stat = ida.types("mstat bob");
    // A player has no prototype, so the vnum reads 0 and the number 1.
    EXPECT_THAT(stat, AllOf(HasSubstr("Player: Bob"), HasSubstr("Vnum: [         0]   Number:     1"),
                            HasSubstr("Full:       4"), HasSubstr("Act:           [")));
    EXPECT_THAT(ida.types("mstat"), HasSubstr("Mstat whom?\n\r"));
    EXPECT_THAT(ida.types("mstat nobody"), HasSubstr("They aren't here.\n\r"));
}

TEST_F(Observation, SstatPairsTheKnownSkills) {
    Player& ida = immortal("Ida", room(3001));
    ida.ch.pcdata->immskill = "sstat";
    Player& bob = player("Bob", room(3001));
    // Three is the smallest count that gives both a full row of two and a last row with one.
    for (int sn : {2, 5, 9}) bob.ch.pcdata->skill[sn] = 40;
    const std::string stat = ida.types("sstat bob");
    // Between the two separators: a full pair, then the third alone.
    const std::string rule(79, '-');
    const std::size_t top = stat.find(rule);
    const std::size_t bottom = stat.find(rule, top + 1);
    // This covers a missing first separator too: top would be npos, top + 1 wraps round to 0, and
    // the second search fails as well.
    ASSERT_NE(bottom, std::string::npos);
    // Two is the length of the line end after the separator. With top at 100 and bottom at 300,
    // the text starts at 181 and is 119 long, so it stops just before the second separator.
    const std::string skills = stat.substr(top + rule.size() + 2, bottom - top - rule.size() - 2);
    const std::size_t line_end = skills.find("\n\r");
    EXPECT_THAT(skills.substr(0, line_end), HasSubstr("40% | "));
    // The skill left over stands alone, without a bar that would announce a second column.
    EXPECT_THAT(skills.substr(line_end + 2), AllOf(EndsWith("40%\n\r"), Not(HasSubstr("|"))));
    EXPECT_THAT(stat, HasSubstr("Bob has 300 practice sessions left.\n\r"));
    EXPECT_THAT(ida.types("sstat"), HasSubstr("Sstat whom\n\r?"));
    (void)mobile(150, room(3001));
    EXPECT_THAT(ida.types("sstat guard"), HasSubstr("Not on NPC's.\n\r"));
}

TEST_F(Observation, MwhereAndOwhereCountFromTheNumberGiven) {
    Player& ida = immortal("Ida", room(3001));
    ida.ch.pcdata->immskill = "mwhere owhere";
    (void)mobile(150, room(3001), "guard");
    (void)mobile(150, room(3002), "guard");
    // The newer guard, in 3002, is met first and counts as number one, so the listing starts with
    // the older one in 3001. The total still counts both.
    const std::string from_second = ida.types("mwhere 2.guard");
    EXPECT_THAT(from_second, AllOf(HasSubstr("[  150] the guard                    [ 3001] "),
                                   Not(HasSubstr("[ 3002]")), HasSubstr("2 mobiles found.\n\r")));
    // Two letters are too few, while a long enough name that fits nothing gets a different answer.
    EXPECT_THAT(ida.types("mwhere gu"), HasSubstr("That name is too short, try a longer one.\n\r"));
    EXPECT_THAT(ida.types("mwhere dragon"), HasSubstr("You didn't find any dragon."));

    Player& bob = player("Bob", room(3001));
    (void)object_in(room(3002), 130, ITEM_WEAPON, "sword");
    (void)object_on(bob.ch, 130, ITEM_WEAPON, "sword");
    (void)object_in(room(3003), 130, ITEM_WEAPON, "sword");
    const std::string swords = ida.types("owhere 2.sword");
    // The newest sword, in 3003, is number 1 and is skipped. Bob's is 2 and the oldest, in 3002,
    // is 3: the numbers go on from the one asked for.
    EXPECT_THAT(swords,
                AllOf(HasSubstr("[ 2] a sword carried by Bob at [3001].\n\r"),
                      HasSubstr("[ 3] a sword in A quiet room at [3002].\n\r"), Not(HasSubstr("[ 1]"))));
    // Ida cannot see Bob any more, so the sword he carries must not give away where he is.
    bob.ch.affected_by.set(AFF_INVISIBLE);
    EXPECT_THAT(ida.types("owhere 2.sword"), Not(HasSubstr("carried by")));
    EXPECT_THAT(ida.types("owhere axe"), HasSubstr("Nothing like that in hell, earth, or heaven.\n\r"));
    EXPECT_THAT(ida.types("owhere"), HasSubstr("Syntax:\towhere <object>.\n\r"));
}

TEST_F(Observation, RstatShowsAnyRoomThatIsNotPrivate) {
    Player& ida = immortal("Ida", place(3001, "The hall"));
    ida.ch.pcdata->immskill = "rstat";
    Room& den = place(3002, "The hermit's den");
    EXPECT_THAT(ida.types("rstat 3002"), HasSubstr("The hermit's den"));
    // Without an argument the room described is the one Ida stands in.
    EXPECT_THAT(ida.types("rstat"), HasSubstr("The hall"));
    EXPECT_THAT(ida.types("rstat 3999"), HasSubstr("No such location.\n\r"));
    // The same room was shown above. What makes it private now is the flag together with Hob
    // inside.
    den.flags.set(ROOM_SOLITARY);
    (void)player("Hob", den);
    EXPECT_THAT(ida.types("rstat 3002"), HasSubstr("That room is private right now.\n\r"));
}

}  // namespace
