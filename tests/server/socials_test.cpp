/*
 * Builds a tiny world of two rooms and four characters by hand, runs social commands, unknown
 * commands and poses in it, and compares what each connected character was sent. The fixture owns
 * the characters, descriptors and socials and links them into the game's global lists, which
 * outlive a test, so they have to be unlinked again afterwards. Output piles up in a descriptor
 * until a test reads it, and reading empties it, so a check sees only what came since the previous
 * read.
 */
#include "server/socials.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "base/random.h"
#include "world/records/char.h"
#include "world/records/descriptor.h"
#include "world/records/room.h"
#include "world/records/social.h"
#include "world/records/sysinfo.h"
#include "world/records/world.h"
#include "world/tables/races.h"

using ::testing::HasSubstr;

namespace {

class Socials : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fixed seed makes the reactions, replies and poses drawn at random come out the same on
        // each run.
        init_mm(7);
        sysinfo.flags.set(SYS_MOBTRIGGER);
        ada = add("Ada", hall, true);
        bob = add("Bob", hall, true);
        cy = add("Cy", yard, true);
        orc = add("orc", hall, false);
        orc->act.set(ACT_NPC);
        orc->level = 1;
        ada->level = 5;
        ada->sex = SEX_FEMALE;
        // The order matters: "smile" goes in before "smirk", so the prefix "smi", which fits both,
        // finds "smile".
        social("smile", "You smile.", "$n smiles.", "You smile at $N.", "$n smiles at $N.",
               "$n smiles at you.", "You smile at yourself.", "$n smiles at $mself.");
        social("smirk", "You smirk.", "$n smirks.", "", "", "", "", "");
        social("snore", "Zzz.", "$n snores loudly.", "", "", "", "", "");
        social("2cool", "Cool.", "", "", "", "", "", "");
    }
    void TearDown() override {
        // Runs while the deques still hold their elements. A character or social left linked would
        // leave the next test walking over destroyed objects.
        for (Char& ch : people) {
            ch.in_room->people.remove(ch);
            char_list.remove(ch);
        }
        for (auto& bucket : social_hash) bucket.clear();
    }

    // A character added with connected false gets no descriptor here, so heard() must not be
    // called on it until a test supplies one.
    Char* add(const char* name, Room& room, bool connected) {
        Char& ch = people.emplace_back();
        ch.name = name;
        ch.parts = humanoid_parts;  // eyes to see with
        if (connected) {
            ch.desc = &connections.emplace_back();
            ch.desc->command_done = true;
            ch.desc->character = &ch;
        }
        ch.in_room = &room;
        room.people.push_back(ch);
        add_to_char_list(ch);
        return &ch;
    }
    void social(const char* name, const char* cna, const char* ona, const char* cf, const char* of,
                const char* vf, const char* ca, const char* oa) {
        Social& s = socials.emplace_back();
        s.name = name;
        s.cna = cna;
        s.ona = ona;
        s.cf = cf;
        s.of = of;
        s.vf = vf;
        s.ca = ca;
        s.oa = oa;
        social_hash[social_bucket(name)].push_back(s);
    }
    static std::string heard(Char* ch) {
        std::string out = ch->desc->output;
        ch->desc->output.clear();
        return out;
    }

    Room hall, yard;
    // Deques, because emplace_back leaves earlier elements where they are: the pointers below and
    // the links in the rooms and global lists stay valid as more are added.
    std::deque<Char> people;
    std::deque<Descriptor> connections;
    std::deque<Social> socials;
    Char *ada = nullptr, *bob = nullptr, *cy = nullptr, *orc = nullptr;
};

TEST_F(Socials, FindTakesTheFirstOfItsBucket) {
    EXPECT_EQ(find_social("smi")->name, "smile");
    // The fourth letter rules out "smile". "smiles" below finds nothing, as a typed word may be
    // shorter than the name but not longer.
    EXPECT_EQ(find_social("smir")->name, "smirk");
    EXPECT_EQ(find_social("2")->name, "2cool");
    EXPECT_EQ(find_social("smiles"), nullptr);
    // False means that no social has this name; a social that is found but refused still gives
    // true.
    EXPECT_FALSE(check_social(*ada, "frown", ""));
}

TEST_F(Socials, TheThreeTargets) {
    EXPECT_TRUE(check_social(*ada, "smile", ""));
    EXPECT_EQ(heard(ada), "You smile.\n\r");
    EXPECT_EQ(heard(bob), "Ada smiles.\n\r");

    check_social(*ada, "smile", "bob");
    EXPECT_EQ(heard(ada), "You smile at Bob.\n\r");
    EXPECT_EQ(heard(bob), "Ada smiles at you.\n\r");

    // The room's line has $mself, which turns into "herself" because SetUp made Ada female.
    check_social(*ada, "smile", "self");
    EXPECT_EQ(heard(ada), "You smile at yourself.\n\r");
    EXPECT_EQ(heard(bob), "Ada smiles at herself.\n\r");

    check_social(*ada, "smile", "nobody");
    EXPECT_EQ(heard(ada), "They aren't here.\n\r");
}

TEST_F(Socials, FromFarAwayNobodyMoves) {
    check_social(*ada, "smile", "cy");
    EXPECT_EQ(heard(ada), "From far away, You smile at Cy.\n\r");
    EXPECT_EQ(heard(cy), "From far away, Ada smiles at you.\n\r");
    EXPECT_EQ(heard(bob), "");
    EXPECT_EQ(ada->in_room, &hall);
    // Ada was added first. Taking her out and appending her again would leave Bob in front.
    EXPECT_EQ(hall.people.front(), ada);  // still where she stood in the list

    // Only a player is reached from afar; the actor may be anybody.
    Char* hermit = add("hermit", yard, false);
    hermit->act.set(ACT_NPC);
    check_social(*ada, "smile", "hermit");
    EXPECT_EQ(heard(ada), "They aren't here.\n\r");
    // Cy shares the yard with the hermit, so his silence shows that nothing was sent there before
    // the refusal.
    EXPECT_EQ(heard(cy), "");

    // The orc stays a mobile; the descriptor only makes his own copy of the text readable.
    orc->desc = &connections.emplace_back();
    orc->desc->command_done = true;
    orc->desc->character = orc;
    check_social(*orc, "smile", "cy");
    EXPECT_EQ(heard(orc), "From far away, You smile at Cy.\n\r");
    EXPECT_EQ(heard(cy), "From far away, orc smiles at you.\n\r");
}

TEST_F(Socials, RefusalsByPositionAndFlag) {
    struct Case {
        Position position;
        const char* word;
        const char* reply;
    };
    // Sleep stops "smile" but lets "snore" through: its reply is a line about snoring followed by
    // the social's own "Zzz." from SetUp.
    const Case cases[] = {
        {POS_DEAD, "smile", "Lie still; you are DEAD.\n\r"},
        {POS_INCAPACITATED, "smile", "You are hurt far too badly for that.\n\r"},
        {POS_STUNNED, "smile", "You are too stunned to do that.\n\r"},
        {POS_SLEEPING, "smile", "In your dreams, or what?\n\r"},
        {POS_SLEEPING, "snore", "You snore, zzzzZZZZzzzz.\n\rZzz.\n\r"},
    };
    for (const Case& c : cases) {
        ada->position = c.position;
        EXPECT_TRUE(check_social(*ada, c.word, ""));
        EXPECT_EQ(heard(ada), c.reply) << c.word << " " << c.position;
    }
    // Standing again, so that only the flag can be the reason for the refusal.
    ada->position = POS_STANDING;
    ada->act.set(PLR_NO_EMOTE);
    check_social(*ada, "smile", "");
    EXPECT_EQ(heard(ada), "You are anti-social!\n\r");
}

TEST_F(Socials, OnlyAnAwakeFreeMobileReacts) {
    std::string all;
    // One reaction at most is expected from a draw, so 200 tries are gathered before looking for
    // all three.
    for (int i = 0; i < 200; ++i) {
        check_social(*ada, "smile", "orc");
        all += heard(ada);
    }
    for (const char* reaction :
         {"Orc smiles at you.\n\r", "Orc slaps you.\n\r", "Orc laughs in your face.\n\r"})
        EXPECT_NE(all.find(reaction), std::string::npos) << reaction;

    // The plus turns each lambda into a plain function pointer. Without it the two would have
    // different types and could not share one list.
    for (auto setup : {+[](Char& mob) { mob.affected_by.set(AFF_CHARM); },
                       +[](Char& mob) {
                           // The orc is still charmed from the first round; clearing that leaves
                           // sleep as the only thing holding him back.
                           mob.affected_by.clear(AFF_CHARM);
                           mob.position = POS_SLEEPING;
                       }}) {
        setup(*orc);
        all.clear();
        for (int i = 0; i < 100; ++i) {
            check_social(*ada, "smile", "orc");
            all += heard(ada);
        }
        // The search minds case: Ada's own line says "orc", while a reaction starts with "Orc".
        EXPECT_EQ(all.find("Orc"), std::string::npos);
    }
}

TEST_F(Socials, UnknownCommandsGetAColouredReply) {
    for (int i = 0; i < 50; ++i) {
        unknown_command(*ada);
        const std::string reply = heard(ada);
        // The line end alone is two characters, so a longer reply has some text before it.
        EXPECT_GT(reply.size(), 2u);
        EXPECT_TRUE(reply.ends_with("\n\r"));
    }
}

TEST_F(Socials, PosesOfTheClassAndItsMulticlasses) {
    PcData pcdata;
    ada->pcdata = &pcdata;
    ada->class_index = 0;
    // No pose has been filed yet, so the stock line is the answer.
    do_pose(*ada, "");
    EXPECT_EQ(heard(ada), "You pose for camera, no-one's looking.\n\r");

    Pose mage, warrior;
    mage.to_char = "Sparks fly from your fingers.";
    mage.to_room = "Sparks fly from $n's fingers.";
    warrior.to_char = "You flex.";
    warrior.to_room = "$n flexes.";
    pose_lists[0].push_back(mage);
    pose_lists[3].push_back(warrior);
    // The places above zero, 0 and 3, are the numbers of the two lists just filled, and 40 poses
    // must show one from each.
    pcdata.multiclass = {4, 0, 0, 3, 0};
    std::string all;
    for (int i = 0; i < 40; ++i) {
        do_pose(*ada, "");
        all += heard(ada);
    }
    EXPECT_NE(all.find("Sparks fly from your fingers.\n\r"), std::string::npos);
    EXPECT_NE(all.find("You flex.\n\r"), std::string::npos);
    EXPECT_NE(heard(bob).find("Ada"), std::string::npos);
    // The lists are global and pcdata is a local variable, so both are undone before the test
    // returns.
    pose_lists[0].clear();
    pose_lists[3].clear();
    ada->pcdata = nullptr;
}

}  // namespace
