/*
 * Carries a line from a character, or from the system, to each connection that may hear it. The
 * commands mostly pick a channel and a verb; send_on_channel checks the speaker, echoes the line
 * to him, slurs it if he is drunk and then walks descriptor_list, with hears as the filter and
 * deliver as the last step. Patterns are expanded in two stages: fill_pattern replaces the percent
 * marks, then act the dollar marks. The deaf flags are shared state, toggled by commands and
 * cleared by speaking.
 */
#include "commands/talk/channels.h"

#include <algorithm>
#include <optional>

#include "base/format.h"
#include "base/text.h"
#include "commands/society/clans.h"
#include "commands/talk/languages.h"
#include "world/output/act.h"
#include "world/output/send.h"
#include "world/records/char.h"
#include "world/records/clan.h"
#include "world/records/descriptor.h"
#include "world/records/room.h"
#include "world/rules/trust.h"
#include "world/rules/visibility.h"
#include "world/tables/flag_lookup.h"
#include "world/tables/races.h"

namespace {

// How a channel reads. In the patterns "%v" stands for the verb, "%V" for
// the verb with an "s", "%l" for the language, "%w" for the speaker's name
// and "%t" for the spoken text, each put in as plain text.
struct ChannelStyle {
    // The speaker reads echo when translate_speech reports no language and echo_in_language when
    // it names one; the others read heard, to which deliver adds the language.
    ChannelFlag channel;
    std::string_view echo;
    std::string_view echo_in_language;
    std::string_view heard;
};

constexpr ChannelStyle channel_styles[] = {
    {CHAN_CLAN, "&K%v(%w&K) '$t&n&K'&n", "&K%v(%w&K) '$t&n&K', in %l.", "&K%v($n) '$t&n&K'"},
    {CHAN_GRATZ, "&gYou congratulate $t&n", "&gYou congratulate $t&n&g, in %l.", "&g$n congratulates $t"},
    {CHAN_SENIOR, "&m[$n] $t", "&m[$n] $t, in $T", "&m[$n] $t"},
    {CHAN_YELL, "&rYou yell '%t&n&r'&n", "&rYou yell '$t&n&r', in %l.", "&r$n yells '$t&n&r'"},
    {CHAN_AUCTION, "&rAUCTION: $t", "&rAUCTION: $t", "&rAUCTION: $t"},
    {CHAN_IMMTALK, "&c$n: $t", "&c$n: $t, in $T", "&c$n: $t"},
    {CHAN_MUSIC, "&mYou music '$t&n&m'&n", "&mYou music '$t&n&m', in %l.", "&m$n musics '$t&n&m'"},
    {CHAN_QUESTION, "&bYou %v '$t&n&b'&n", "&bYou %v '$t&n&b', in %l.", "&b$n %Vs '$t&n&b'"},
    {CHAN_SHOUT, "&YYou shout '$t&n&Y'&n", "&YYou shout '$t&n&Y', in %l.", "&Y$n shouts '$t&n&Y'"},
};
constexpr ChannelStyle other_channel = {CHAN_CHAT, "&yYou %v '$t&n&y'&n", "&yYou %v '$t&n&y', in %l.",
                                        "&y$n %Vs '$t&n&y'"};

const ChannelStyle& style_of(ChannelFlag channel) {
    for (const ChannelStyle& style : channel_styles)
        if (style.channel == channel) return style;
    return other_channel;
}

// A text used as a format where only the actor's name and god may expand. A
// name that the caller put in as plain text has its "$" doubled, and keeps it.
std::string act_names_only(std::string_view text) {
    // A '$' before n, g or another '$' is copied with its partner, and any other is doubled so
    // that act prints it: '$n pays 5$' becomes '$n pays 5$$', and '$t' becomes '$$t'.
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        out += text[i];
        if (text[i] != '$') continue;
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        if (next == 'n' || next == 'g' || next == '$')
            out += text[++i];
        else
            out += '$';
    }
    return out;
}

struct Fill {
    std::string_view verb;
    std::string_view language;
    std::string_view name;
    std::string_view text;
};

// The pattern becomes an act format; the name and the text in it come out as written.
std::string fill_pattern(std::string_view pattern, const Fill& fill) {
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '%' || i + 1 >= pattern.size()) {
            out += pattern[i];
            continue;
        }
        switch (pattern[++i]) {
            // Both marks put in the bare verb; the 's' in '%Vs' is a letter of the pattern itself,
            // so 'answer' gives 'answers'.
            case 'v':
            case 'V': out += fill.verb; break;
            case 'l': out += fill.language; break;
            // The result is read by act as a format, so a '$' in the name or text is doubled. Verb
            // and language go in unchanged and must hold none.
            case 'w': out += doubled(fill.name, '$'); break;
            case 't': out += doubled(fill.text, '$'); break;
            default: out += '%', out += pattern[i];
        }
    }
    return out;
}

void toggle_channel(Char& ch, ChannelFlag channel, std::string_view verb) {
    if (ch.deaf.has(channel)) {
        ch.deaf.clear(channel);
        // The master flag blocks every channel in hears, so without this the channel would stay
        // silent after being turned on.
        ch.deaf.clear(CHAN_MASTER);
        ch_printf(ch, "%s channel turned on.\n\r", capitalize(verb));
    } else {
        ch.deaf.set(channel);
        ch_printf(ch, "%s channel turned off.\n\r", capitalize(verb));
    }
}

void echo_to_speaker(Char& ch, std::string_view text, ChannelFlag channel, std::string_view verb) {
    const ChannelStyle& style = style_of(channel);
    std::string copy(text);
    std::optional<std::string_view> language;
    // The speaker is his own listener here, so he reads his words in dialect, or scrambled if he
    // does not know the language he has set. Auction lines are echoed as they stand.
    if (channel != CHAN_AUCTION) language = translate_speech(ch, ch, copy);
    // Fill holds only views, so the name needs a variable that lives until the pattern is filled.
    const std::string name = shown_name(ch, ch);
    const Fill fill{verb, language.value_or(""), name, text};
    const std::string format = fill_pattern(language ? style.echo_in_language : style.echo, fill);
    act(format, ch, copy, language ? ActArg(*language) : ActArg(), TO_CHAR);
}

// The character whose settings rule the connection, and whether it hears at all.
bool hears(const Descriptor& d, const Char* speaker, ChannelFlag channel) {
    if (d.in_state(CON_NOT_PLAYING) || !d.character) return false;
    const Char& listener = *d.character;
    // The two can differ: flags, trust, clan and the silenced room are taken from the controller,
    // while area and position are read from the character on the connection.
    const Char& owner = *d.controller();
    if (&listener == speaker) return false;
    if (owner.deaf.has(channel)) return false;
    if (owner.in_room && is_silenced_room(*owner.in_room)) return false;
    if (!owner.is_npc() && owner.act.has(PLR_BUSY)) return false;
    if (owner.deaf.has(CHAN_MASTER)) return false;
    if (channel == CHAN_SENIOR && get_trust(owner) < 800) return false;
    // Here the bound itself is shut out: trust 250 does not hear and 251 does, while on the senior
    // channel 800 is already enough.
    if (channel == CHAN_IMMTALK && get_trust(owner) <= 250) return false;
    if (channel == CHAN_YELL && speaker &&
        (!listener.in_room || !speaker->in_room || listener.in_room->area != speaker->in_room->area))
        return false;
    if (channel == CHAN_CLAN && speaker) {
        const Clan* own = owner.pcdata ? owner.pcdata->clan : nullptr;
        const Clan* theirs = speaker->pcdata ? speaker->pcdata->clan : nullptr;
        if (own != theirs) return false;
    }
    if ((channel == CHAN_SHOUT || channel == CHAN_YELL) && listener.position <= POS_SLEEPING) return false;
    return listener.in_room != nullptr;
}

void deliver(Char& speaker, Char& listener, std::string_view heard, std::string_view pattern) {
    // Each listener needs a fresh copy, because whether the words are scrambled depends on who
    // listens.
    std::string copy(heard);
    std::string line(pattern);
    if (const auto language = translate_speech(speaker, listener, copy))
        line += format(", in %s.", *language);
    act(line, speaker, copy, listener, TO_VICT);
}

}  // namespace

std::string shown_name(const Char& viewer, const Char& ch) {
    if (!can_see(viewer, ch)) return get_trust(ch) >= immortal_trust ? "an immortal" : "someone";
    return ch.short_descr.empty() ? ch.name.str() : ch.short_descr.str();
}

void send_on_channel(Char* ch, std::string_view text, ChannelFlag channel, std::string_view verb) {
    // Comes before the silence checks, so a character who may not speak can still switch a channel
    // on or off.
    if (ch && text.empty()) return toggle_channel(*ch, channel, verb);
    std::string spoken(text);
    if (ch) {
        if (!ch->is_npc() && ch->act.has(PLR_SILENCE)) return ch_printf(*ch, "You can't %s.\n\r", verb);
        if (cannot_speak(*ch)) return send_to_char("Your lips move but no sound comes out.\n\r", *ch);
        if (channel != CHAN_INFO) {
            // Speaking switches the channel back on for the speaker, since hears would otherwise
            // keep the answers from him.
            ch->deaf.clear(channel);
            ch->deaf.clear(CHAN_MASTER);
        }
        // Below trust 700 each '&/' becomes '&n', so 'a&/b' turns into 'a&nb'. The length does not
        // change, and the search can go on from the same spot.
        if (get_trust(*ch) < 700)
            for (std::size_t at = spoken.find("&/"); at != std::string::npos; at = spoken.find("&/", at))
                spoken[at + 1] = 'n';
        if (channel != CHAN_INFO) echo_to_speaker(*ch, spoken, channel, verb);
    }

    std::string heard = spoken;
    // Slurred once and after the echo: the speaker reads his words unslurred, and all listeners
    // start from the same slurred text.
    if (ch && channel != CHAN_INFO) drunk_speech(heard, *ch);
    // On INFO the text itself becomes the act format, so its dollar signs are restricted first. On
    // other channels it travels as the argument behind '$t', and a '$' in it needs no doubling
    // here.
    const std::string format = channel == CHAN_INFO
                                   ? act_names_only(heard)
                                   : fill_pattern(style_of(channel).heard, {verb, {}, {}, {}});
    for (Descriptor& d : descriptor_list) {
        if (!hears(d, ch, channel)) continue;
        Char& listener = *d.character;
        if (ch)
            deliver(*ch, listener, heard, format);
        else
            act("&MINFO: $t", listener, heard, {}, TO_CHAR);
    }
}

void do_chat(Char& ch, std::string_view argument) { send_on_channel(&ch, argument, CHAN_CHAT, "chat"); }
void do_music(Char& ch, std::string_view argument) { send_on_channel(&ch, argument, CHAN_MUSIC, "music"); }
void do_question(Char& ch, std::string_view argument) {
    send_on_channel(&ch, argument, CHAN_QUESTION, "question");
}
// Shares the question channel, so without a text either command flips the same flag.
void do_answer(Char& ch, std::string_view argument) {
    send_on_channel(&ch, argument, CHAN_QUESTION, "answer");
}
void do_yell(Char& ch, std::string_view argument) { send_on_channel(&ch, argument, CHAN_YELL, "yell"); }
void do_congratulate(Char& ch, std::string_view argument) {
    send_on_channel(&ch, argument, CHAN_GRATZ, "congratulate");
}
void do_grtz(Char& ch, std::string_view argument) { do_congratulate(ch, argument); }

void do_shout(Char& ch, std::string_view argument) {
    send_on_channel(&ch, argument, CHAN_SHOUT, "shout");
    // Applies even when the shout was refused or only toggled the channel. A longer wait is kept:
    // 5 becomes 12, 20 stays 20.
    ch.wait = std::max(ch.wait, 12);
}

void do_immtalk(Char& ch, std::string_view argument) {
    if (!authorized(get_original_char(ch), "immtalk")) return;
    send_on_channel(&ch, argument, CHAN_IMMTALK, "immtalk");
}

void do_seniortalk(Char& ch, std::string_view argument) {
    if (!authorized(get_original_char(ch), "seniortalk")) return;
    send_on_channel(&ch, argument, CHAN_SENIOR, "seniortalk");
}

void do_clantalk(Char& ch, std::string_view argument) {
    // Has to come first, because the clan is dereferenced below to get the verb.
    if (!is_clan_member(ch)) return send_to_char("You belong to neither clan, guild nor order.\n\r", ch);
    send_on_channel(&ch, argument, CHAN_CLAN, flag_string(clan_type_table, ch.pcdata->clan->type));
}

void do_deaf(Char& ch, std::string_view) {
    if (ch.deaf.has(CHAN_MASTER)) {
        ch.deaf.clear(CHAN_MASTER);
        return send_to_char("You no longer ignore channels.\n\r", ch);
    }
    // The flags of the single channels are left alone, so lifting the master flag brings back the
    // earlier selection.
    ch.deaf.set(CHAN_MASTER);
    send_to_char("You now ignore all channels.\n\r", ch);
}
