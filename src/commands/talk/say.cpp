/*
 * Carries say, tell, reply and emote from the speaker to those who hear them. do_say hands the
 * line to say_to_room, which translates it separately for each waking listener and then lets
 * mobiles, the room and its objects react. Reactions may speak in turn and re-enter do_say, so
 * say_depth and reactions_left are shared by the whole chain. Tell and reply make their own checks
 * and meet in deliver_tell, which also records whom the victim's next reply goes to.
 */
#include "commands/talk/say.h"

#include <cctype>
#include <string>

#include "base/colour.h"
#include "base/text.h"
#include "combat/specials/specials.h"
#include "commands/talk/languages.h"
#include "progs/triggers.h"
#include "world/output/act.h"
#include "world/output/send.h"
#include "world/records/mobile.h"
#include "world/records/room.h"
#include "world/records/sysinfo.h"
#include "world/rules/finders.h"
#include "world/rules/speech.h"
#include "world/rules/trust.h"
#include "world/tables/races.h"

namespace {

// Mobiles that answer each other's speech would talk for ever: one say typed
// by a player (or started by a mobile on its own) lets at most this many
// listeners react, however deep their answers go; later lines are still heard.
constexpr int reactions_per_say = 100;
// How many calls of do_say are running inside one another; 0 means the next one starts a new
// chain.
int say_depth = 0;
int reactions_left = 0;

// Spends one reaction from the chain's budget. Call it last in a condition, so that something
// which would not react anyway costs nothing.
bool take_reaction() {
    if (reactions_left <= 0) return false;
    --reactions_left;
    return true;
}

bool is_silenced(const Room* room) { return room && is_silenced_room(*room); }

// Tells the character why nothing is heard, so a caller only has to return.
bool mouth_shut(Char& ch) {
    if (!cannot_speak(ch)) return false;
    send_to_char("Your lips move but no sound comes out.\n\r", ch);
    return true;
}

// The speaker's flags are looked at for players only, but a silenced room around the victim stops
// mobiles' tells too.
bool tells_blocked(const Char& ch, const Char& victim) {
    if (!ch.is_npc() && (ch.act.has(PLR_SILENCE) || ch.act.has(PLR_NO_TELL))) return true;
    return is_silenced(victim.in_room);
}

// Say and emote lines reach the room without setting off act programs.
void quiet_act(std::string_view format, Char& ch, ActArg arg1, ActArg arg2, int type) {
    sysinfo.flags.clear(SYS_MOBTRIGGER);
    act(format, ch, arg1, arg2, type);
}

// Expects the bracket as the last character and looks at what stands before it: ":)" matches by
// its colon, ":-)" by the dash and the colon. A lone ")" is too short for either test.
bool smiley_before(std::string_view text) {
    const std::size_t n = text.size();
    if (n >= 2 && text[n - 2] == ':') return true;
    return n >= 3 && text[n - 2] == '-' && text[n - 3] == ':';
}

// A verb of speech, with the line the listeners hear it in.
struct SpeechVerb {
    const char* verb;
    const char* heard;  // "&c$n %ss '$t&n&c'", the verb put in
};
constexpr SpeechVerb exclaim{"exclaim", "&c$n exclaims '$t&n&c'"};
constexpr SpeechVerb ask{"ask", "&c$n asks '$t&n&c'"};
constexpr SpeechVerb frown{"frown", "&c$n frowns '$t&n&c'"};
constexpr SpeechVerb smile{"smile", "&c$n smiles '$t&n&c'"};
constexpr SpeechVerb plain_say{"say", "&c$n says '$t&n&c'"};

// The text must not be empty, since back() needs a character; do_say turns empty speech away. "oh
// no :(" gives frown, while "see you (later)" stays a plain say.
const SpeechVerb& speech_verb(std::string_view text) {
    switch (text.back()) {
        case '!': return exclaim;
        case '?': return ask;
        case '(': return smiley_before(text) ? frown : plain_say;
        case ')': return smiley_before(text) ? smile : plain_say;
        default: return plain_say;
    }
}

bool hears_speech_function(const Char& listener) {
    return (spec_flags(listener.spec_fun) & spec_speech) != 0;
}

// The speech as programs match it, without its colour codes: made when the
// first program hears it, since most speech meets none.
class TriggerText {
  public:
    // Keeps only a view, so the typed text must outlive this object.
    explicit TriggerText(std::string_view typed) : typed_(typed) {}
    const std::string& get() {
        if (!made_) text_ = strip_colour(typed_), made_ = true;
        return text_;
    }

  private:
    std::string_view typed_;
    std::string text_;
    bool made_ = false;
};

// A player returns before the budget is touched, but a mobile spends a reaction even if it has
// neither a speech function nor a program. A speech function that answers true ends the matter;
// otherwise the mobile's program gets its chance.
void speech_reaction(Char& listener, Char& speaker, std::string_view typed, TriggerText& trigger) {
    if (!listener.is_npc() || !take_reaction()) return;
    if (hears_speech_function(listener) &&
        call_spec_fun(listener.spec_fun, listener, &speaker, spec_speech, typed))
        return;
    if (listener.mob_index && listener.mob_index->progtypes.has(PROG_SPEECH))
        mob_text_trigger(trigger.get(), listener, speaker);
}

void say_to_room(Char& ch, std::string_view text) {
    // A sleeper's words are replaced by a fixed mumble, and the return skips the reactions as
    // well.
    if (ch.position <= POS_SLEEPING) {
        send_to_char("You mumble something in your sleep.\n\r", ch);
        send_to_char("&cYou say 'MMumble MUMBLE mumph mrr'&n\n\r", ch);
        quiet_act("&c$n says 'MMumble MUMBLE mumph mrr'", ch, nullptr, nullptr, TO_ROOM);
        return;
    }
    const SpeechVerb& said = speech_verb(text);
    const char* verb = said.verb;

    // The speaker's own line is worked on in a copy, because the typed text is still needed for
    // the listeners and the programs.
    std::string own = std::string(text);
    drunk_speech(own, ch);
    if (const auto language = translate_speech(ch, ch, own))
        quiet_act(format("&cYou %s '$t&n&c', in %s.", verb, *language), ch, own, nullptr, TO_CHAR);
    else
        quiet_act("&cYou $t '$T&n&c'&n", ch, verb, own, TO_CHAR);

    // Built from the text as typed, so programs match the same words whatever language the speaker
    // uses.
    TriggerText trigger(text);
    std::string heard;  // what each listener hears, made anew for each in the same text
    // Held from the start because a reaction may move the speaker; the rest of the line still
    // belongs to the room it was spoken in.
    Room& room = *ch.in_room;
    for (Char& listener : room.people) {
        if (&listener == &ch || listener.position <= POS_SLEEPING) continue;
        heard.assign(text);
        if (const auto language = translate_speech(ch, listener, heard))
            quiet_act(format("&c$n %ss '$t&n&c', in %s.", verb, *language), ch, heard, &listener, TO_VICT);
        else
            quiet_act(said.heard, ch, heard, &listener, TO_VICT);
        speech_reaction(listener, ch, text, trigger);
        // A reaction may have removed the speaker, who must not be used for the remaining
        // listeners or programs.
        if (ch.deleted) return;
    }
    // The room and its objects come after the listeners and draw on the same budget, so a crowd of
    // mobiles can use it up before them.
    if (room.progtypes.has(PROG_SPEECH) && take_reaction()) room_text_trigger(trigger.get(), room, ch);
    for (Obj& obj : room.programmed) {
        // Asked again for each object, since the room's program or the object before may have
        // removed the speaker.
        if (ch.deleted) return;
        if (obj.obj_index && obj.obj_index->progtypes.has(PROG_SPEECH) && take_reaction())
            obj_text_trigger(trigger.get(), ch, obj);
    }
}

// The delivery shared by tell and reply, once the target is known to listen.
void deliver_tell(Char& ch, Char& victim, std::string text) {
    drunk_speech(text, ch);
    // The real position is kept because the victim counts as standing while the line is delivered.
    // A return added before it is put back would leave a sleeper on their feet.
    const Position position = victim.position;
    // An immortal's tell takes the waking form even when the victim sleeps; from others it arrives
    // as a dream.
    if (get_trust(ch) >= immortal_trust || position > POS_SLEEPING) {
        act("&BYou tell $N '$t&n&B'&b", ch, text, &victim, TO_CHAR);
        victim.position = POS_STANDING;
        act("&B$n tells you '$t&n&B'&n", ch, text, &victim, TO_VICT);
    } else {
        act("FYI, $E is currently asleep.", ch, nullptr, &victim, TO_CHAR);
        act("&BYou try to tell $N '$t&B'&n", ch, text, &victim, TO_CHAR);
        victim.position = POS_STANDING;
        act("&BYou dream of $n coming and telling you '$t&B'&n", ch, text, &victim, TO_VICT);
    }
    victim.position = position;
    // do_reply reads this, so a newer tell replaces the earlier partner.
    victim.reply = &ch;
}

}  // namespace

void do_say(Char& ch, std::string_view argument) {
    if (argument.empty()) return send_to_char("Say what?\n\r", ch);
    if (!ch.in_room || mouth_shut(ch)) return;

    // Refilled by the outermost say only. An answer spoken from a program arrives with say_depth
    // at 1 or more and uses what is left of the 100.
    if (say_depth == 0) reactions_left = reactions_per_say;
    ++say_depth;
    say_to_room(ch, argument);
    // Must be reached after each increment: a depth stuck above 0 would stop the refill, and
    // mobiles would fall silent once the budget ran out.
    --say_depth;
}

void do_tell(Char& ch, std::string_view argument) {
    if (mouth_shut(ch)) return;
    Args args{argument};
    const std::string name = args.word();
    const std::string_view text = args.rest();

    Char* victim = name.empty() ? nullptr : get_char_world(ch, name);
    // Players are found anywhere, mobiles only in the speaker's own room.
    if (!victim || (victim->is_npc() && victim->in_room != ch.in_room))
        return send_to_char("They aren't here.\n\r", ch);
    if (tells_blocked(ch, *victim)) return send_to_char("Your message didn't get through.\n\r", ch);

    // Without a connection the victim can still answer through a speech function. That is tried
    // before the test for empty text, so the function may be given an empty line.
    if (!victim->desc) {
        if ((spec_flags(victim->spec_fun) & spec_speech) != 0 &&
            call_spec_fun(victim->spec_fun, *victim, &ch, spec_speech, text))
            act("&BYou tell $N '$t&n&B'&b", ch, text, victim, TO_CHAR);
        else
            act("$N is link dead.", ch, nullptr, victim, TO_CHAR);
        return;
    }
    if (text.empty()) return send_to_char("Tell whom what?\n\r", ch);

    deliver_tell(ch, *victim, std::string(text));
    if (player_with(*victim, PLR_AFK)) act("&gJust so you know, $E is AFK.&n", ch, nullptr, victim, TO_CHAR);
    if (player_with(*victim, PLR_BUSY))
        act("&gJust so you know, $E is &nBUSY&g.&n", ch, nullptr, victim, TO_CHAR);
}

void do_reply(Char& ch, std::string_view argument) {
    if (mouth_shut(ch)) return;
    // Uses the character stored by the last tell without a search by name, so a mobile partner may
    // be in another room.
    Char* victim = ch.reply;
    if (!victim) return send_to_char("They aren't here.\n\r", ch);
    if (tells_blocked(ch, *victim)) return send_to_char("Your message didn't get through.\n\r", ch);
    if (argument.empty()) return send_to_char("Reply what?\n\r", ch);
    if (!victim->desc) return act("$N is link dead.", ch, nullptr, victim, TO_CHAR);

    deliver_tell(ch, *victim, std::string(argument));
    if (player_with(*victim, PLR_AFK)) act("Just so you know, $E is AFK.", ch, nullptr, victim, TO_CHAR);
}

void do_emote(Char& ch, std::string_view argument) {
    if (player_with(ch, PLR_NO_EMOTE)) return send_to_char("You can't show your emotions.\n\r", ch);
    if (argument.empty()) return send_to_char("Emote what?\n\r", ch);

    std::string text(argument);
    // A full stop is added after a letter: "waves" becomes "waves.", but "waves!" stays. The cast
    // is needed because isalpha is undefined for negative character values.
    if (std::isalpha(static_cast<unsigned char>(text.back()))) text += ".";
    quiet_act("&y$n $T", ch, nullptr, text, TO_ROOM);
    quiet_act("&y$n $T", ch, nullptr, text, TO_CHAR);
}
