// Say, tell, reply and emote, as speaker and listeners read them.
#include <string>

#include "commands/command_test.h"
#include "commands/talk/say.h"

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// Runs the speech commands and looks for expected phrases in what the speaker gets back and in
// what listeners receive. run() drives a player's command and returns the speaker's side, while
// received() or heard() gives the listener's side. Speakers and listeners share room 101 for say
// and emote, and stand in different rooms where a tell has to cross the world. Flags, position,
// trust and the reply pointer are set directly on the records and carry over between lines of a
// test, so the order of the steps matters.
class Speech : public CommandTest {
  protected:
    Room& hall() { return place(101, "The Long Hall"); }
};

TEST_F(Speech, TheLastCharactersChooseTheVerb) {
    Player& ada = walker("Ada", hall());
    Player& bea = walker("Bea", hall());
    struct Case {
        const char* text;
        const char* speaker;
        const char* room;
    };
    // A lone ')' is no smile: "fine :-)" smiles, but "(aside)" ends in the same character and is
    // plainly said. The one-character ")" covers a text too short to hold a whole smiley.
    const Case cases[] = {
        {"hello!", "You exclaim 'hello!'", "Ada exclaims 'hello!'"},
        {"why?", "You ask 'why?'", "Ada asks 'why?'"},
        {"oh no :(", "You frown 'oh no :('", "Ada frowns 'oh no :('"},
        {"fine :-)", "You smile 'fine :-)'", "Ada smiles 'fine :-)'"},
        {"(aside)", "You say '(aside)'", "Ada says '(aside)'"},
        {")", "You say ')'", "Ada says ')'"},
    };
    for (const Case& c : cases) {
        EXPECT_THAT(run(ada, do_say, c.text), HasSubstr(c.speaker));
        EXPECT_THAT(bea.received(), HasSubstr(c.room));
    }
}

TEST_F(Speech, MobilesSpeakToTheRoomLikePlayers) {
    Room& hall = this->hall();
    Player& ada = walker("Ada", hall);
    Char& guard = mobile(120, hall);
    // The guard is a Char rather than a Player, so the command is called directly instead of
    // through run().
    do_say(guard, "Halt!");
    EXPECT_THAT(heard(ada), HasSubstr("The guard exclaims 'Halt!'"));
}

TEST_F(Speech, MuteSilencedAndSleepingSpeakers) {
    Room& hall = this->hall();
    Player& ada = walker("Ada", hall);
    Player& bea = walker("Bea", hall);
    EXPECT_THAT(run(ada, do_say), HasSubstr("Say what?"));
    ada.ch.position = POS_SLEEPING;
    const std::string mumbled = run(ada, do_say, "secrets");
    EXPECT_THAT(mumbled, AllOf(HasSubstr("You mumble something in your sleep."),
                               HasSubstr("You say 'MMumble MUMBLE mumph mrr'")));
    // The listener must get the mumble in place of the real words, so a sleeper gives nothing
    // away.
    EXPECT_THAT(bea.received(),
                AllOf(HasSubstr("Ada says 'MMumble MUMBLE mumph mrr'"), Not(HasSubstr("secrets"))));
    // Ada stands again so that the next refusals come from the room's flag and not from sleep.
    ada.ch.position = POS_STANDING;
    hall.flags.set(ROOM_CONE_OF_SILENCE);
    EXPECT_THAT(run(ada, do_say, "hi"), HasSubstr("Your lips move but no sound comes out."));
    EXPECT_THAT(run(ada, do_tell, "bea hi"), HasSubstr("Your lips move but no sound comes out."));
    // Mute gives the same refusal as the cone, so the cone has to go first for the next check to
    // prove anything.
    hall.flags.clear(ROOM_CONE_OF_SILENCE);
    ada.ch.affected_by.set(AFF_MUTE);
    EXPECT_THAT(run(ada, do_say, "hi"), HasSubstr("Your lips move but no sound comes out."));
    EXPECT_THAT(run(ada, do_emote, "waves"), HasSubstr("Ada waves."));  // emotes need no voice
}

TEST_F(Speech, TellsFindTheirTargetOrSayWhyNot) {
    Room& hall = this->hall();
    Room& yard = place(102, "The Yard");
    Player& ada = walker("Ada", hall);
    Player& bea = walker("Bea", yard);
    // The porter is out of reach in another room while the guard beside Ada is found, yet Bea, a
    // player, is reached in that same yard.
    mobile(120, yard, "porter");
    mobile(121, hall, "guard");
    EXPECT_THAT(run(ada, do_tell, "nobody hi"), HasSubstr("They aren't here."));
    EXPECT_THAT(run(ada, do_tell, "porter hi"), HasSubstr("They aren't here."));
    EXPECT_THAT(run(ada, do_tell, "guard hi"), HasSubstr("The guard is link dead."));
    EXPECT_THAT(run(ada, do_tell, "bea"), HasSubstr("Tell whom what?"));

    EXPECT_THAT(run(ada, do_tell, "bea the gate is open"), HasSubstr("You tell Bea 'the gate is open'"));
    EXPECT_THAT(bea.received(), HasSubstr("Ada tells you 'the gate is open'"));
    // This pointer is what a later reply from Bea follows back to Ada.
    EXPECT_EQ(bea.ch.reply, &ada.ch);

    ada.ch.act.set(PLR_NO_TELL);
    EXPECT_THAT(run(ada, do_tell, "bea again"), HasSubstr("Your message didn't get through."));
}

TEST_F(Speech, ASleeperDreamsOfAMortalsTell) {
    Player& ada = walker("Ada", hall());
    Player& bea = walker("Bea", place(102, "The Yard"));
    bea.ch.sex = SEX_FEMALE;
    bea.ch.position = POS_SLEEPING;
    const std::string told = run(ada, do_tell, "bea wake up");
    EXPECT_THAT(
        told, AllOf(HasSubstr("FYI, she is currently asleep."), HasSubstr("You try to tell Bea 'wake up'")));
    EXPECT_THAT(bea.received(), HasSubstr("You dream of Ada coming and telling you 'wake up'"));
    EXPECT_EQ(bea.ch.position, POS_SLEEPING);

    // With trust 300 the tell arrives in its ordinary form instead of as a dream, but it still
    // leaves the sleeper asleep.
    ada.ch.trust = 300;
    EXPECT_THAT(run(ada, do_tell, "bea now"), HasSubstr("You tell Bea 'now'"));
    EXPECT_THAT(bea.received(), HasSubstr("Ada tells you 'now'"));
    EXPECT_EQ(bea.ch.position, POS_SLEEPING);
}

TEST_F(Speech, RepliesGoBackToTheLastTeller) {
    Player& ada = walker("Ada", hall());
    Player& bea = walker("Bea", place(102, "The Yard"));
    // Nobody has told Bea anything yet, so even a reply with text has no target.
    EXPECT_THAT(run(bea, do_reply, "hello?"), HasSubstr("They aren't here."));
    run(ada, do_tell, "bea ping");
    EXPECT_THAT(run(bea, do_reply), HasSubstr("Reply what?"));
    ada.ch.sex = SEX_FEMALE;
    // Being AFK does not hold the reply back: Ada still receives it, and Bea gets a note besides.
    ada.ch.act.set(PLR_AFK);
    const std::string replied = run(bea, do_reply, "pong");
    EXPECT_THAT(replied, AllOf(HasSubstr("You tell Ada 'pong'"), HasSubstr("Just so you know, she is AFK.")));
    EXPECT_THAT(ada.received(), HasSubstr("Bea tells you 'pong'"));
}

TEST_F(Speech, EmotesEndInAPeriodAfterALetter) {
    Player& ada = walker("Ada", hall());
    Player& bea = walker("Bea", hall());
    EXPECT_THAT(run(ada, do_emote), HasSubstr("Emote what?"));
    EXPECT_THAT(run(ada, do_emote, "bows"), HasSubstr("Ada bows."));
    EXPECT_THAT(bea.received(), HasSubstr("Ada bows."));
    // Only a final letter earns the added period: "bows" becomes "bows.", while a closing digit or
    // question mark stays as typed.
    EXPECT_THAT(run(ada, do_emote, "counts to 3"), AllOf(HasSubstr("Ada counts to 3"), Not(HasSubstr("3."))));
    EXPECT_THAT(run(ada, do_emote, "asks, why?"), Not(HasSubstr("?.")));
    ada.ch.act.set(PLR_NO_EMOTE);
    EXPECT_THAT(run(ada, do_emote, "sulks"), HasSubstr("You can't show your emotions."));
}

}  // namespace
