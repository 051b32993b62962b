/*
 * Plays socials and poses, and gives a random reply to a word that is not understood. check_social
 * finds the social, applies the refusals and then looks for the target, first in the world and
 * then in the room; this separates no target, oneself, someone near and someone far away. Only a
 * near target can answer, through react, which may start a fight and so comes after the social has
 * been shown.
 */
#include "server/socials.h"

#include <array>
#include <string>

#include "base/random.h"
#include "base/text.h"
#include "combat/fight/rounds.h"
#include "world/output/act.h"
#include "world/output/send.h"
#include "world/records/char.h"
#include "world/records/social.h"
#include "world/records/world.h"
#include "world/rules/finders.h"
#include "world/rules/stats.h"

namespace {

// Each letter is put after an ampersand to make a colour code.
constexpr std::string_view reply_colours = "wbrgym";

// These are passed as an argument of the format and not as the format itself, so a percent sign in
// one would need no escaping. The final line break is added when one is sent, so an entry holds
// only the breaks inside its text.
constexpr std::string_view unknown_replies[] = {
    "Beg yours?",
    "Pardon me but I do not understand.",
    "Sorry are you speaking my language?",
    "Well, well, well, I never thought of it THAT way.",
    "WOW! Thats so obscure I've never heard of it.",
    "Would you like to rephrase that?",
    "Would you like fries with that?",
    "That particular command is a little outdated.",
    "Perhaps this time in English?",
    "Have you got your head screwed on the right way?",
    "Hang on, it will come to me any moment now...",
    "I am impressed by your ingenuity, that one stumps me completely!",
    "Perhaps if you typed it in BACKWARDS I might understand!",
    "Hey loser stop punching my button, I'll get REAL angry soon!",
    "I'm warning you, this is getting more than a little tiring.",
    "Have you been smoking some of that weed man?",
    "ARRGGHH! I'm a computer trapped inside the body of a computer!",
    "Oh No! The Blue Meanies are coming, the Blue Meanies!",
    "Oh well that's done it, you've ruined my concentration.",
    "WTF?!?",
    "I dont wish to know that!",
    "Yea... right!",
    "That was pure giberish.",
    "You can spank that monkey.",
    "&f&RFLOOB.&n",
    "Oh my god... he's wacked.",
    "You really have to get out more often.",
    "Oohh, about half past thirty.",
    "Mah nah mah nah! Do doo do do doo.",
    "And I thought these things smelt bad... from the outside.",
    "You want to do WHAT with a jar of cream and an armadillo?",
    "Your flubber is where?",
    "I can do that too... well i can!",
    "Lovely Spam.\n\rWonderfull Spam!\n\rLovely.\n\rLovely.\n\rLovely.",
    "Spam\n\rSpam\n\rSpam\n\rSpam\n\rSpam\n\rSpam\n\rSpam\n\rSpam",
    "And exactly WHY did the chicken cross the road then?",
    "Nurse, this man needs 100g adrenaline, STAT!",
    "If you saw what I see from here, you wouldn't be smiling.",
    "Did you see that pink elephant too?",
    "Are you offering me surrender?",
    "Hmm... exactly what to do with these loaves and fishes.",
    "Did you catch the number of that donkey cart?",
    "Who said that?",
    "Stop it! I can't take it anymore!",
    "She cannae take anymore cap'n!",
    "Ahem!  None of us are getting any younger here mate.",
    "I wonder where I put my Hindi translation dictionary...",
    "You seem depressed, here's a smiley face to brighten your day &k&3:)",
    "Do you know what 'loofnmad' means?\n\rWell neither do I, speak ENGLISH loser!",
    "Yes, isn't it terrible.  And how do you feel about that?",
    "No need to take it out on the computer!",
    "I'm warning you, if you keep this up I might loose my temper.",
    "No.  I don't think that is the meaning of life, keep trying.",
    "Tell me, are you kin to the monkey that typed out every play Shakespeare ever wrote?",
    "Checkmate!",
    "And?",
    "                              ?",
    "?",
    "Huh?",
    "D'oh!",
    "M'kay?",
    "Whazzat then?",
    "&MExqueeeeeeze Me?!?!?",
};

// The range includes both ends, so the upper one is the size less one.
char random_colour() { return reply_colours[number_range(0, static_cast<int>(reply_colours.size()) - 1)]; }

// The position refusals of a social; true when one was sent.
bool refused_by_position(Char& ch, const Social& social) {
    switch (ch.position) {
        case POS_DEAD: send_to_char("Lie still; you are DEAD.\n\r", ch); return true;
        case POS_MORTALLY_WOUNDED:
        case POS_INCAPACITATED: send_to_char("You are hurt far too badly for that.\n\r", ch); return true;
        case POS_STUNNED: send_to_char("You are too stunned to do that.\n\r", ch); return true;
        case POS_SLEEPING:
            // Snoring is the one social open to a sleeper: he gets his own line, and false lets
            // the social go on to the others as usual. Any other word is refused.
            if (social.name != "snore") {
                send_to_char("In your dreams, or what?\n\r", ch);
                return true;
            }
            send_to_char("You snore, zzzzZZZZzzzz.\n\r", ch);
            return false;
        default: return false;
    }
}

// Three texts for three audiences: the actor, the target and the rest of the room. The target must
// be in the room for the last two to make sense; react swaps the roles to send the same social
// back.
void perform_on(const Social& social, Char& ch, Char& victim) {
    act(social.cf, ch, {}, victim, TO_CHAR);
    act(social.vf, ch, {}, victim, TO_VICT);
    act(social.of, ch, {}, victim, TO_NOTVICT);
}

// An awake mobile that is not charmed answers a player's social.
void react(const Social& social, Char& ch, Char& mob) {
    // The comparison relies on the order of the positions: sleeping and everything below it rule
    // out an answer.
    if (ch.is_npc() || !mob.is_npc() || mob.affected_by.has(AFF_CHARM) || mob.position <= POS_SLEEPING)
        return;
    // Four random bits give 0 to 15. Of 16 rolls, one attacks, seven return the social, four slap,
    // two laugh, and 14 and 15 do nothing.
    const int roll = number_bits(4);
    if (roll == 0) {
        // A mobile of the same or a higher level, or one already fighting, lets this roll pass
        // without any answer.
        if (mob.level < ch.level && !mob.fighting) multi_hit(mob, ch, TYPE_UNDEFINED);
    } else if (roll <= 7) {
        perform_on(social, mob, ch);
    } else if (roll <= 11) {
        act("$n slap$% $N.", mob, {}, ch, TO_ALL);
    } else if (roll <= 13) {
        act("$n laugh$% in $O face.", mob, {}, ch, TO_ALL);
    }
}

}  // namespace

Social* find_social(std::string_view word) {
    // str_prefix returns false when the word does begin the name, hence the negation. The first
    // match in the bucket wins, so the bucket's order decides what a short word means.
    for (Social& social : social_hash[social_bucket(word)])
        if (!str_prefix(word, social.name)) return &social;
    return nullptr;
}

bool check_social(Char& ch, std::string_view word, std::string_view argument) {
    Social* social = find_social(word);
    if (!social) return false;
    if (!ch.is_npc() && ch.act.has(PLR_NO_EMOTE)) {
        send_to_char("You are anti-social!\n\r", ch);
        return true;
    }
    if (refused_by_position(ch, *social)) return true;

    // Only the first word of the argument names the target; the rest is ignored.
    const std::string target = Args(argument).word();
    if (target.empty()) {
        act(social->cna, ch, {}, {}, TO_CHAR);
        act(social->ona, ch, {}, {}, TO_ROOM);
        return true;
    }
    // The world is searched before the room so that a player elsewhere can be reached. The result
    // also settles whether the target is the actor himself.
    Char* victim = get_char_world(ch, target);
    if (!victim) {
        send_to_char("They aren't here.\n\r", ch);
        return true;
    }
    if (victim == &ch) {
        act(social->ca, ch, {}, ch, TO_CHAR);
        act(social->oa, ch, {}, ch, TO_ROOM);
        return true;
    }
    // The name is looked up again because the match from the world may stand elsewhere while
    // another of that name is in the room. When there is one here, the social goes to that one and
    // the first match is dropped.
    Char* near = get_char_room(ch, target);
    if (!near) {
        // A mobile in another room counts as absent, so only players are reached from afar.
        if (victim->is_npc()) {
            send_to_char("They aren't here.\n\r", ch);
            return true;
        }
        // Nobody moves: a social across the world is only two lines.
        if (!social->cf.empty()) act("From far away, " + social->cf.str(), ch, {}, victim, TO_CHAR);
        // An empty text is skipped, or the opening words would be sent alone.
        if (!social->vf.empty()) act("From far away, " + social->vf.str(), ch, {}, victim, TO_VICT);
        return true;
    }
    perform_on(*social, ch, *near);
    react(*social, ch, *near);
    return true;
}

void unknown_command(Char& ch) {
    const auto& reply = unknown_replies[number_range(0, static_cast<int>(std::size(unknown_replies)) - 1)];
    ch_printf(ch, "&%c%s&n\n\r", random_colour(), reply);
}

void do_pose(Char& ch, std::string_view) {
    // The class indexes pose_lists directly, so one out of range must stop here.
    if (ch.is_npc() || ch.class_index < 0 || ch.class_index >= pose_classes) return;
    // A slot of -1 is passed over below. The first and second class are added only when both are
    // valid; otherwise the character's own class stands alone.
    std::array<int, 3> classes{ch.class_index, -1, -1};
    const int first = get_first_class(ch);
    const int second = get_second_class(ch);
    if (first >= 0 && second >= 0 && first < pose_classes && second < pose_classes)
        classes = {ch.class_index, first, second};

    // Counting all the lists together gives each pose the same weight, however the poses are
    // divided among the classes.
    int count = 0;
    for (int c : classes)
        if (c >= 0) count += static_cast<int>(pose_lists[c].size());
    if (count == 0) return send_to_char("You pose for camera, no-one's looking.\n\r", ch);

    // The draw is counted down across the lists. With 3, 2 and 4 poses and a draw of 5, the fifth
    // pose brings n to 0, which is the second one of the second list.
    int n = number_range(1, count);
    for (int c : classes) {
        if (c < 0) continue;
        for (Pose& pose : pose_lists[c]) {
            if (--n > 0) continue;
            // Drawn once, so that the actor and the room see the same colour.
            const char colour = random_colour();
            act(format("&%c%s", colour, pose.to_char), ch, {}, {}, TO_CHAR);
            act(format("&%c%s", colour, pose.to_room), ch, {}, {}, TO_ROOM);
            return;
        }
    }
}
