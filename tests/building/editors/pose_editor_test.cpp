/*
 * Types builder commands as one player and checks both the replies and the pose and plane records
 * behind them. The first two tests read poses through the outer command, which leaves no editor
 * open; the other two enter an editor, change a record there and leave with "done" before the
 * outer command is typed to open a record again. Poses sit in pose_lists under the same index as
 * their class in class_table, so index 0 stands for the mage throughout.
 */
#include "building/editors/pose_editor.h"

#include "building/editors/builder_fixture.h"
#include "world/records/help.h"
#include "world/records/plane.h"
#include "world/rules/lookups.h"
#include "world/tables/classes.h"

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

class PoseEditor : public EditorTest {
  protected:
    // Three poses for the mage, numbered from 1 in list order.
    void mage_poses() {
        // Each pose goes in at the front, so the texts are given backwards and the list ends up as
        // first, second, third.
        for (const char* text : {"third", "second", "first"}) {
            Pose& pose = *new_pose();
            pose.to_char = std::string("You ") + text;
            pose.to_room = std::string("$n ") + text;
            pose_lists[0].push_front(pose);
        }
    }
};

TEST_F(PoseEditor, StatisticsPairTheClassesOnALine) {
    mage_poses();
    const std::string shown = ida.types("poseset");
    std::string pair = class_table[0].name;
    // A name fills 15 columns and its count follows, so the second class starts right after the
    // mage's 3 on the same line.
    pair.resize(15, ' ');
    pair += "    3  ";
    pair += class_table[1].name;
    EXPECT_THAT(
        shown,
        AllOf(HasSubstr("Pose statistics for all classes.\n\r[Class         ] [#]  [Class         ] [#]\n\r"),
              HasSubstr(pair)));
    // Index 22 is even and so falls in the left column; the line break straight after its count
    // shows that it has no partner on the right.
    std::string last = class_table[22].name;
    last.resize(15, ' ');
    EXPECT_THAT(shown, HasSubstr(last + "    0  \n\r====================  ====================\n\r"));
    EXPECT_EQ(ida.types("poseset show t"), shown);
}

TEST_F(PoseEditor, ListingsCountFromTheStartAndStopAtTheLastPose) {
    mage_poses();
    // An unknown word after the command is answered with this help text, so the topic has to exist
    // before the "dance" case runs.
    Help& topic = *new_help();
    topic.name = "POSESET";
    topic.text = "Poses are chosen at random.\n\r";
    const struct {
        const char* line;
        const char* shown;
    } cases[] = {
        {"poseset show mag 0",
         "Pose number 0 for the Mage class:\n\r  TO_CHAR: You first\n\r  TO_ROOM: $n first\n\r"},
        {"poseset show m 2 9", "Pose number 3 for the Mage class:\n\r  TO_CHAR: You third"},
        {"poseset show mage 2 60", "Usage: poseset show <class> <start#> <end#>\n\r"},
        {"poseset show mage 3 2", "Usage: poseset show <class> <start#> <end#>\n\r"},
        {"poseset show mage 4", "That pose wasn't found.\n\r"},
        {"poseset show mage two", "Please specify the number of a pose to show.\n\r"},
        {"poseset show nobody 1", "That class doesn't exist.\n\r"},
        {"poseset dance", "Poses are chosen at random."},
    };
    for (const auto& c : cases) EXPECT_THAT(ida.types(c.line), HasSubstr(c.shown)) << c.line;
    // A start without an end shows one pose, so asking for 2 must not run on to the third.
    EXPECT_THAT(ida.types("poseset show mage 2"), Not(HasSubstr("third")));
}

TEST_F(PoseEditor, ANewPoseComesFirstAndIsEditedInPlace) {
    mage_poses();
    (void)ida.types("poseset create mage");
    EXPECT_EQ(state(), "PoseEdit");
    // The new pose takes number 1 with its default texts, which pushes the three older ones up by
    // one.
    EXPECT_THAT(ida.types("poseset show mage 1"),
                HasSubstr("TO_CHAR: You pose.\n\r  TO_ROOM: $n poses.\n\r"));
    std::string mage = class_table[0].name;
    mage.resize(15, ' ');
    EXPECT_THAT(ida.types("poseset"), HasSubstr(mage + "    4"));

    EXPECT_THAT(ida.types("c You twirl."), HasSubstr("Value set.\n\r"));
    EXPECT_THAT(ida.types("toroom $n twirls at $N."), HasSubstr("Illegal act string.\n\r"));
    EXPECT_THAT(ida.types("room"), HasSubstr("Syntax:  toroom <$message>\n\r"));
    // The refused toroom text has left the default in place, while the accepted one shows.
    EXPECT_THAT(ida.types(""), HasSubstr("TO_CHAR: You twirl.\n\rTO_ROOM: $n poses.\n\r"));
    EXPECT_THAT(ida.types("create nobody"), HasSubstr("Usage: create <class-name>\n\r"));
    // The three mage poses and the created one make four; the failed create added nothing.
    EXPECT_EQ(pose_lists[0].size(), 4u);

    (void)ida.types("done");
    // Counting the new pose as 1 and "You first" as 2, number 3 is now "You second".
    EXPECT_THAT(ida.types("poseset edit mage 3"), HasSubstr("TO_CHAR: You second"));
    EXPECT_EQ(state(), "PoseEdit");
}

TEST_F(PoseEditor, PlanesAreMadeFoundAndRenamed) {
    EXPECT_THAT(ida.types("pledit create Dream Realm"), HasSubstr("PlEdit: Plane created.\n\r"));
    EXPECT_EQ(state(), "PlEdit");
    EXPECT_THAT(ida.types("minimum 250"), HasSubstr("PlEdit: Plane minimum level set.\n\r"));
    EXPECT_THAT(ida.types("minimum"), HasSubstr("Syntax: minimum <#min>\n\r"));
    (void)ida.types("done");
    EXPECT_THAT(ida.types("pledit dream"),
                AllOf(HasSubstr("Plane:       [Dream Realm]"), HasSubstr("Minimum Lvl: [250]")));

    Plane& dream = *plane_lookup("dream");
    // The area must point at the plane before the rename, or there would be no area for the rename
    // to mark as changed.
    area.plane = &dream;
    EXPECT_THAT(ida.types("name Dream"), HasSubstr("PlEdit: Plane name set.\n\r"));
    EXPECT_TRUE(area.flags.has(AREA_CHANGED)) << "areas store their plane by name";
    (void)ida.types("create Dreamlands");
    // Both "Dream" and "Dreamlands" begin with the word looked up, so comparing addresses tells
    // which of the two was found.
    EXPECT_EQ(plane_lookup("dream"), &dream) << "an exact name wins over a newer longer one";
    (void)ida.types("done");
    EXPECT_THAT(ida.types("pledit nowhere"), HasSubstr("PlEdit: There is no plane to edit.\n\r"));
}

}  // namespace
