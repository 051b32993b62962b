// Socials, the canned emotions, and the poses of each class.
#pragma once

#include <string_view>

#include "base/list.h"
#include "base/shared_string.h"

struct Social {
    ListLink<Social> link;  // its bucket of the social hash
    SharedString name;
    SharedString cna;  // to the actor, no argument
    SharedString ona;  // to the room, no argument
    SharedString cf;   // to the actor, a victim found
    SharedString of;   // to the others, a victim found
    SharedString vf;   // to the victim
    SharedString ca;   // to the actor, the actor as target
    SharedString oa;   // to the room, the actor as target
};

struct Pose {
    ListLink<Pose> link;
    SharedString to_char = "You pose.";
    SharedString to_room = "$n poses.";
};
using PoseList = List<Pose, &Pose::link>;

// The name is lower-cased and the social put into its bucket, which stays
// in ascending name order.
[[nodiscard]] Social* new_social(std::string_view name);
void free_social(Social* social);
[[nodiscard]] Pose* new_pose();
void free_pose(Pose* pose);
