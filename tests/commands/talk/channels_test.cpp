/*
 * Checks who hears what on the talk channels, in two areas: the hall and the yard share one, the
 * far marsh lies in the other. A player types a channel command and gets the echo as the result of
 * types(), while listeners are asked through received(). Announcements, wiznet lines and log lines
 * are sent by direct calls, with a pulse() to deliver them before anyone is asked. Whether a line
 * arrives depends on the listener's deaf bits, position, room, area and trust, and its text may
 * change on the way through language, drink and stripped codes.
 */
#include "commands/talk/channels.h"

#include "base/log.h"
#include "commands/play_fixture.h"
#include "commands/talk/wiznet.h"
#include "world/records/area.h"
#include "world/records/char.h"
#include "world/records/clan.h"
#include "world/records/room.h"
#include "world/tables/races.h"
#include "world/tables/skills.h"

namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

class Channels : public Play {
  protected:
    Channels() {
        // The areas and rooms are built by the member initialisers, and here they are tied
        // together. Yell compares areas, so hall and yard must point at the same one.
        hall.area = &keep;
        yard.area = &keep;
        far.area = &marsh;
    }
    Area& keep = *new_area();
    Area& marsh = *new_area();
    Room& hall = room(3001, "The Hall");
    Room& yard = room(3002, "The Yard");
    Room& far = room(3100, "A Far Marsh");

    // Above the levels that the channel commands ask for.
    Player& talker(std::string_view name, Room& where) {
        Player& p = player(name, where);
        p.ch.level = 20;
        return p;
    }
};

TEST_F(Channels, ChatReachesEveryoneAndTheSpeakerReadsHisEcho) {
    Player& ada = talker("Ada", hall);
    Player& bo = talker("Bo", far);
    // Bo is both asleep and in another area, and chat is stopped by neither.
    bo.ch.position = POS_SLEEPING;
    EXPECT_THAT(ada.types("chat hello all"), HasSubstr("You chat 'hello all'"));
    EXPECT_THAT(bo.received(), HasSubstr("Ada chats 'hello all'"));
}

TEST_F(Channels, ShoutAndYellWakeNobodyAndYellStaysInTheArea) {
    Player& ada = talker("Ada", hall);
    Player& near = talker("Cy", yard);
    Player& away = talker("Di", far);
    Player& asleep = talker("Ed", yard);
    // Ed sleeps in the yard, within reach of a yell, so his silence can come from nothing but his
    // sleep.
    asleep.ch.position = POS_SLEEPING;

    EXPECT_THAT(ada.types("yell help"), HasSubstr("You yell 'help'"));
    EXPECT_THAT(near.received(), HasSubstr("Ada yells 'help'"));
    EXPECT_THAT(away.received(), Not(HasSubstr("yells")));
    EXPECT_THAT(asleep.received(), Not(HasSubstr("yells")));

    EXPECT_THAT(ada.types("shout hey"), HasSubstr("You shout 'hey'"));
    // A shout also costs the speaker a delay of at least 12.
    EXPECT_GE(ada.ch.wait, 12);
    EXPECT_THAT(away.received(), HasSubstr("Ada shouts 'hey'"));
    EXPECT_THAT(asleep.received(), Not(HasSubstr("shouts")));
}

TEST_F(Channels, TogglesAndTheMasterBit) {
    Player& ada = talker("Ada", hall);
    Player& bo = talker("Bo", hall);
    // Question and answer share one bit.
    EXPECT_THAT(bo.types("answer"), HasSubstr("Answer channel turned off."));
    EXPECT_THAT(ada.types("question why?"), HasSubstr("You question 'why?'"));
    EXPECT_THAT(bo.received(), Not(HasSubstr("why")));
    EXPECT_THAT(bo.types("question"), HasSubstr("Question channel turned on."));

    // The deaf switch works on top of the bits of the single channels: chat itself was never
    // turned off, yet "one" does not arrive.
    EXPECT_THAT(bo.types("deaf"), HasSubstr("You now ignore all channels."));
    ada.types("chat one");
    EXPECT_THAT(bo.received(), Not(HasSubstr("one")));
    // Speaking is allowed and turns the channels back on.
    bo.types("chat back");
    ada.types("chat two");
    EXPECT_THAT(bo.received(), HasSubstr("Ada chats 'two'"));
}

TEST_F(Channels, RefusedSpeakers) {
    Player& ada = talker("Ada", hall);
    ada.ch.act.set(PLR_SILENCE);
    EXPECT_THAT(ada.types("chat hi"), HasSubstr("You can't chat."));
    // Each bar is lifted before the next is set, so that every refusal has a single possible
    // cause.
    ada.ch.act.clear(PLR_SILENCE);
    hall.flags.set(ROOM_CONE_OF_SILENCE);
    EXPECT_THAT(ada.types("chat hi"), HasSubstr("Your lips move but no sound comes out."));
    hall.flags.clear(ROOM_CONE_OF_SILENCE);
    EXPECT_THAT(ada.types("clantalk hi"), HasSubstr("You belong to neither clan, guild nor order."));
    EXPECT_THAT(ada.types("immtalk hi"), Not(HasSubstr("Ada: hi")));
}

TEST_F(Channels, BusyPlayersAndSilencedRoomsHearNothingNotEvenInfo) {
    Player& bo = talker("Bo", hall);
    Player& cy = talker("Cy", far);
    Player& di = talker("Di", yard);
    bo.ch.act.set(PLR_BUSY);
    // This replaces the whole flag set of the room with the single bit 0x400. Cy, standing there,
    // hears nothing, while Di in the yard shows that the announcement did go out.
    far.flags = Flags<RoomFlag>::from_bits(0x400);
    // There is no speaker, so nobody gets an echo, and without a typed command the pulse below is
    // needed to deliver the line.
    send_on_channel(nullptr, "The gates open.", CHAN_INFO, "INFO");
    pulse();
    EXPECT_THAT(bo.received(), Not(HasSubstr("gates")));
    EXPECT_THAT(cy.received(), Not(HasSubstr("gates")));
    EXPECT_THAT(di.received(), HasSubstr("INFO: The gates open."));
}

TEST_F(Channels, ImmortalChannelsByTrust) {
    Player& ida = talker("Ida", hall);
    ida.ch.level = ida.ch.trust = 900;
    ida.ch.pcdata->immskill = "immtalk seniortalk";
    Player& low = talker("Lo", hall);
    // 250 and 251 are the two sides of the limit for hearing immtalk. Seniortalk asks for more
    // than 251, so Mi hears the first channel and misses the second.
    low.ch.trust = 250;
    Player& mid = talker("Mi", hall);
    mid.ch.trust = 251;
    EXPECT_THAT(ida.types("immtalk hail"), HasSubstr("Ida: hail"));
    EXPECT_THAT(low.received(), Not(HasSubstr("hail")));
    EXPECT_THAT(mid.received(), HasSubstr("Ida: hail"));
    EXPECT_THAT(ida.types("seniortalk quiet"), HasSubstr("[Ida] quiet"));
    EXPECT_THAT(mid.received(), Not(HasSubstr("quiet")));
}

TEST_F(Channels, ForeignTonguesDrinkAndCodesInNames) {
    Player& ada = talker("Ada", hall);
    Player& bo = talker("Bo", hall);
    ada.ch.pcdata->language = LANG_ELVEN;
    // The skill makes Ada a speaker of Elven, and her own echo stays readable. Bo lacks it, and
    // for him b and c turn into l and v, the second and third letters of "elven".
    ada.ch.pcdata->skill[skill_lookup("elven language")] = 100;
    EXPECT_THAT(ada.types("chat Abc"), HasSubstr("You chat 'Abc', in Elven."));
    // A listener who knows no Elven reads it scrambled, with the key of the word.
    EXPECT_THAT(bo.received(), HasSubstr("Ada chats '%lv', in Elven."));

    ada.ch.pcdata->language = LANG_COMMON;
    // Slurring is done for the listeners, while the speaker's echo keeps the words as typed. The
    // language goes back to common first, so that a changed text can come from nothing but the
    // drink.
    ada.ch.pcdata->drunk = 1000;
    EXPECT_THAT(ada.types("chat sss"), HasSubstr("You chat 'sss'"));
    EXPECT_THAT(bo.received(), AllOf(HasSubstr("Ada chats '"), Not(HasSubstr("Ada chats 'sss'"))));
    ada.ch.pcdata->drunk = 0;

    // A mortal cannot send the newline code; a displayed name's codes stay text.
    ada.types("chat a&/b");
    EXPECT_THAT(bo.received(), HasSubstr("Ada chats 'ab'"));
    Clan& clan = *new_clan();
    clan.name = "Wolves";
    // Clantalk needs a clan on both ends, the speaker to be let in and the listener to be reached.
    for (Player* p : {&ada, &bo}) p->ch.pcdata->clan = &clan, p->ch.pcdata->clanrank = 2;
    // The displayed name now holds something that looks like a code. It has to be put in as plain
    // text: if the finished line were expanded again, the $p would be replaced or lost.
    ada.ch.short_descr = "Ada $p";
    EXPECT_THAT(ada.types("clantalk howl"), HasSubstr("Clan(Ada $p) 'howl'"));
    EXPECT_THAT(bo.received(), HasSubstr("Clan(Ada $p) 'howl'"));
    // An announcement with a speaker expands only the speaker and his god.
    send_on_channel(&ada.ch, "$n takes the Vale of $p!", CHAN_INFO, "INFO");
    pulse();
    EXPECT_THAT(bo.received(), HasSubstr("Ada $p takes the Vale of $p!"));
    free_clan_data(&clan);
}

TEST_F(Channels, WiznetNeedsTheSwitchTheKindAndTrust) {
    Player& ida = talker("Ida", hall);
    ida.ch.level = ida.ch.trust = 900;
    Player& mo = talker("Mo", hall);
    // For wiznet a set deaf bit switches the lines on. Mo has both bits but lacks the trust; Ida
    // has the trust and the kind but not yet the CHAN_WIZNET switch. So the first line reaches
    // neither of them.
    mo.ch.deaf.set(CHAN_WIZNET);
    mo.ch.deaf.set(CHAN_DEATHS);
    ida.ch.deaf.set(CHAN_DEATHS);
    wiznet_send(nullptr, CHAN_DEATHS, 0, "Rat died.");
    pulse();
    EXPECT_THAT(ida.received(), Not(HasSubstr("Rat died.")));
    EXPECT_THAT(mo.received(), Not(HasSubstr("Rat died.")));

    ida.ch.deaf.set(CHAN_WIZNET);
    // One line should arrive and three should not. The debug line is of a kind Ida has not
    // switched on, the next names her as its character and so passes her by, and the last asks for
    // trust 1000 when she has 900.
    wiznet_printf(nullptr, CHAN_DEATHS, 0, "%s died.", "Rat");
    wiznet_send(nullptr, CHAN_DEBUG, 0, "Nothing.");
    wiznet_send(&ida.ch, CHAN_DEATHS, 0, "Ida died.");
    wiznet_send(nullptr, CHAN_DEATHS, 1000, "Too high.");
    pulse();
    const std::string seen = ida.received();
    EXPECT_THAT(seen, HasSubstr("[WIZNET][DEATH] Rat died."));
    EXPECT_THAT(seen,
                AllOf(Not(HasSubstr("Nothing.")), Not(HasSubstr("Ida died.")), Not(HasSubstr("Too high."))));
}

TEST_F(Channels, LogLinesReachTrustThousandAndBugReportsNineHundred) {
    // This connects the log to wiznet and has to come before the lines are logged.
    send_log_to_wiznet();
    Player& ida = talker("Ida", hall);
    Player& root = talker("Root", hall);
    ida.ch.level = ida.ch.trust = 900;
    root.ch.level = root.ch.trust = 1000;
    for (Player* imm : {&ida, &root})
        for (ChannelFlag kind : {CHAN_WIZNET, CHAN_LOG, CHAN_DEBUG}) imm->ch.deaf.set(kind);
    log_string("Root: notell ada");
    bug("Obj_to_room: null room.");
    pulse();
    EXPECT_THAT(root.received(), AllOf(HasSubstr("[WIZNET] Root: notell ada"),
                                       HasSubstr("[WIZNET]<<!>> [*****] BUG: Obj_to_room: null room.")));
    const std::string seen = ida.received();
    EXPECT_THAT(seen, HasSubstr("<<!>> [*****] BUG: Obj_to_room: null room."));
    EXPECT_THAT(seen, Not(HasSubstr("notell")));
}

}  // namespace
