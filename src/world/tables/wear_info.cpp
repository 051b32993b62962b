/*
 * Holds one constant row per wear location, tying the flag an object must carry and the limbs a
 * body must have to the texts shown for that place. Code that knows a location number reaches its
 * row through `wear_info`, which turns a bad number into row 0, while code that goes through all
 * locations can read the table directly. Nothing here changes at run time, and the rows say
 * nothing about what a character already wears.
 */
#include "world/tables/wear_info.h"

namespace {

using Limbs = Flags<LimbFlag>;
using Wear = Flags<WearFlag>;

// Both neck rows share this set and differ only in the number in their labels, so a body with a
// head and torso has the limbs for two neck items.
constexpr Limbs neck{LIMB_TORSO, LIMB_HEAD};
// A grip is a hand together with its fingers. The left one serves holding, the shield and the
// left-hand wield, the right one holding and the right-hand wield. The two-handed row joins both
// sets, which makes four limb flags.
constexpr Limbs left_grip{LIMB_LEFT_HAND, LIMB_LEFT_FINGERS};
constexpr Limbs right_grip{LIMB_RIGHT_HAND, LIMB_RIGHT_FINGERS};
// Shared by the three rows that need only the left grip, so their wording stays the same.
constexpr const char* no_grip_left = "You don't have a left hand and fingers.";
constexpr const char* no_grip_right = "You don't have a right hand and fingers.";
// The two floating rows need no limb, so this text names none, unlike the refusals of rows that
// do.
constexpr const char* float_refusal = "You stupid, stupid monkey!";

}  // namespace

// The order of rows is the location number, from 0 for the inventory to 31 for juggling. An extra
// row stops the build, but a dropped one does not: the rows after it move up one number and the
// last becomes a blank default. Several rows may carry one flag, as the ears do at 3 and 4, so a
// flag alone does not settle the location. Labels are padded while compiling: "<floating over left
// shoulder>" has 29 characters and gains one blank, its right-hand twin has exactly 30 and gains
// none. A longer label would push its column out of line.
const std::array<WearInfo, wear_location_count> wear_info_table = {{
    {{}, {}, "", "", "", ""},
    {Wear{WEAR_HEAD}, Limbs{LIMB_HEAD}, "You don't have a head.", "<worn on head>",
     "&bYou wear $p on your head.", "&b$n wears $p on $s head."},
    {Wear{WEAR_HORNS}, Limbs{LIMB_HORNS}, "You don't have any horns.", "<worn on horns>",
     "&bYou wear $p on your horns.", "&b$n wears $p on $s horns."},
    {Wear{WEAR_EAR}, Limbs{LIMB_LEFT_EAR}, "You don't have a left ear.", "<worn through left ear>",
     "&bYou stick $p through your left ear.", "&b$n sticks $p through $s left ear."},
    {Wear{WEAR_EAR}, Limbs{LIMB_RIGHT_EAR}, "You don't have a right ear.", "<worn through right ear>",
     "&bYou stick $p through your right ear.", "&b$n sticks $p through $s right ear."},
    {Wear{WEAR_FACE}, Limbs{LIMB_HEAD}, "You don't have a head.", "<worn on face>",
     "&bYou put $p on your face.", "&b$n puts $p on $s face."},
    {Wear{WEAR_NOSE}, Limbs{LIMB_NOSE}, "You don't have a nose.", "<worn on nose>",
     "&bYou wear $p on your nose.", "&b$n wears $p on $s nose."},
    {Wear{WEAR_NECK}, neck, "You don't have a head and body.", "<worn on neck (1)>",
     "&bYou slip $p over your head.", "&b$n slips $p over $s head."},
    {Wear{WEAR_NECK}, neck, "You don't have a head and body.", "<worn on neck (2)>",
     "&bYou slip $p over your head.", "&b$n slips $p over $s head."},
    {Wear{WEAR_SHOULDERS}, Limbs{LIMB_TORSO}, "You don't have a body.", "<worn about shoulders>",
     "&bYou arrange $p around your shoulders.", "&b$n arranges $p around $s shoulders."},
    {Wear{WEAR_WINGS}, Limbs{LIMB_WINGS}, "You don't have any wings.", "<worn on wings>",
     "&bYou wear $p on your wings.", "&b$n wears $p on $s wings."},
    {Wear{WEAR_FLOAT},
     {},
     float_refusal,
     "<floating over left shoulder>",
     "&bYou release $p to float over your left shoulder.",
     "&b$n releases $p to float over $s left shoulder."},
    {Wear{WEAR_FLOAT},
     {},
     float_refusal,
     "<floating over right shoulder>",
     "&bYou release $p to float over your right shoulder.",
     "&b$n releases $p to float over $s right shoulder."},
    {Wear{WEAR_ARMS}, Limbs{LIMB_LEFT_ARM, LIMB_RIGHT_ARM}, "You don't have any arms.", "<worn on arms>",
     "&bYou wear $p on your arms.", "&b$n wears $p on $s arms."},
    {Wear{WEAR_WRIST}, Limbs{LIMB_LEFT_ARM}, "You don't have a left arm.", "<worn on left wrist>",
     "&bYou clasp $p around your left wrist.", "&b$n clasps $p around $s left wrist."},
    {Wear{WEAR_WRIST}, Limbs{LIMB_RIGHT_ARM}, "You don't have a right arm.", "<worn on right wrist>",
     "&bYou clasp $p around your right wrist.", "&b$n clasps $p around $s right wrist."},
    {Wear{WEAR_HANDS}, Limbs{LIMB_LEFT_HAND, LIMB_RIGHT_HAND}, "You don't have a left and right hand.",
     "<worn on hands>", "&bYou slip your hands into $p.", "&b$n slip your hands into $p."},
    {Wear{WEAR_FINGER}, Limbs{LIMB_LEFT_FINGERS}, "You don't have any left hand fingers.",
     "<worn on left finger>", "&bYou slip $p into a finger on your left hand.",
     "&b$n slips $p onto a finger on $s left hand."},
    {Wear{WEAR_FINGER}, Limbs{LIMB_RIGHT_FINGERS}, "You don't have any right hand fingers.",
     "<worn on right finger>", "&bYou slip $p onto a finger on your right hand.",
     "&b$n slips $p onto a finger on $s right hand."},
    {Wear{WEAR_WIELD}, right_grip, no_grip_right, "<wielded in right hand>",
     "&bYou wield $p in your right hand.", "&b$n wields $p in $s right hand."},
    {Wear{WEAR_HOLD}, left_grip, no_grip_left, "<held in left hand>", "&bYou hold $p in your left hand.",
     "&b$n holds $p in $s left hand."},
    {Wear{WEAR_HOLD}, right_grip, no_grip_right, "<held in right hand>", "&bYou hold $p in your right hand.",
     "&b$n holds $p in $s right hand."},
    {Wear{WEAR_SHIELD}, left_grip, no_grip_left, "<worn as a shield>", "&bYou wear $p in your shield hand.",
     "&b$n wears $p in $s shield hand."},
    {Wear{WEAR_WIELD}, left_grip, no_grip_left, "<wielded in left hand>", "&bYou wield $p in your left hand.",
     "&b$n wields $p in $s left hand."},
    {Wear{WEAR_DOUBLE}, left_grip | right_grip, "You don't have enough hands and fingers.",
     "<wielded two-handed>", "&bYou wield $p in both hands, ururur.",
     "&b$n wields $p two-handed, pretty impressive eh?"},
    {Wear{WEAR_BODY}, Limbs{LIMB_TORSO}, "You don't have a body.", "<worn on body>",
     "&bYou wear $p on your body.", "&b$n wears $p on $s body."},
    {Wear{WEAR_WAIST}, Limbs{LIMB_TORSO}, "You don't have a body.", "<worn about waist>",
     "&bYou wrap $p around your waist.", "&b$n wraps $p around $s waist."},
    {Wear{WEAR_LEGS}, Limbs{LIMB_LEFT_LEG, LIMB_RIGHT_LEG}, "You don't have any legs.", "<worn on legs>",
     "&bYou slip your legs into $p.", "&b$n slips $s legs into $p."},
    {Wear{WEAR_ANKLE}, Limbs{LIMB_LEFT_LEG, LIMB_LEFT_FOOT}, "You don't have a left leg or foot.",
     "<worn on left ankle>", "&bYou clasp $p around your left ankle.",
     "&b$n clasps $p around $s left ankle."},
    {Wear{WEAR_ANKLE}, Limbs{LIMB_RIGHT_LEG, LIMB_RIGHT_FOOT}, "You don't have a right leg or foot.",
     "<worn on right ankle>", "&bYou clasp $p around your right ankle.",
     "&b$n clasps $p around $s right ankle."},
    {Wear{WEAR_FEET}, Limbs{LIMB_LEFT_FOOT, LIMB_RIGHT_FOOT}, "You don't have any feet.", "<worn on feet>",
     "&bYou wear $p on your feet.", "&b$n wears $p on $s feet."},
    {{},
     Limbs{LIMB_LEFT_FOOT, LIMB_RIGHT_FOOT},
     "You are a hopeless juggler.",
     "<whirling above the head>",
     "&bYou toss $p up and begin to juggle it nervously.",
     "&b$n throws $p in the air juggling it easily."},
}};

const WearInfo& wear_info(int location) {
    // Valid numbers run from 0 to 31, so both -1 and 32 give row 0. That row has no flag, no limbs
    // and empty messages, but its label is still 30 blanks between colour codes, so testing the
    // label for emptiness does not reveal a bad number. The reference points into the constant
    // table and stays valid for the whole run.
    return wear_info_table[location >= 0 && location < wear_location_count ? location : 0];
}
