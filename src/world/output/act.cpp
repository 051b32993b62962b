/*
 * Turns one format with "$" codes into a separate line for each recipient, queues it on his
 * connection and offers it to act programs on the way. act requires the actor to be in a room and
 * passes on to act_from, which picks the recipients with receives. For each one deliver calls
 * write_act_string, where CodeFiller finds the words for a code and Message gathers the bytes.
 * act_from reads SYS_MOBTRIGGER before it delivers and sets it again afterwards, so the flag, once
 * cleared, mutes the triggers of one message. act_string does the same formatting and delivers
 * nothing.
 */
#include "world/output/act.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "base/log.h"
#include "base/text.h"
#include "world/output/send.h"
#include "world/records/char.h"
#include "world/records/descriptor.h"
#include "world/records/mobile.h"
#include "world/records/object.h"
#include "world/records/religion.h"
#include "world/records/room.h"
#include "world/records/sysinfo.h"
#include "world/rules/trust.h"
#include "world/rules/visibility.h"
#include "world/upcalls.h"

namespace {

// One formatted message holds at most this many bytes, its ending included.
constexpr std::size_t message_limit = 4096;
constexpr std::string_view message_end = "&n\n\r";
// 4096 less the 4 bytes of the ending leaves 4092 for text, so the ending fits even after a
// message was cut short.
constexpr std::size_t text_limit = message_limit - message_end.size();
constexpr std::string_view bad_code_mark = " <@@@> ";

constexpr std::string_view subject_pronoun[] = {"it", "he", "she"};
constexpr std::string_view object_pronoun[] = {"it", "him", "her"};
constexpr std::string_view possessive_pronoun[] = {"its", "his", "her"};

// A sex outside the tables is pulled to the nearest end, so 5 reads as "she" and no index leaves
// the three entries.
int pronoun_index(const Char& ch) { return std::clamp(static_cast<int>(ch.sex), 0, 2); }

std::string_view seen_name(const Char& who, const Char* to) {
    if (to && !can_see(*to, who)) return get_trust(who) >= immortal_trust ? "an immortal" : "someone";
    return who.short_descr.empty() ? who.name.view() : who.short_descr.view();
}

// The capitalized name lives in `scratch`, so the view returned is good only until the caller
// reuses or drops that string.
std::string_view god_of(const Char& who, std::string& scratch) {
    if (who.is_npc() || !who.pcdata || !who.pcdata->religion) return "God";
    return scratch = capitalize(who.pcdata->religion->god.view());
}

std::string_view seen_object(const Obj& obj, const Char* to) {
    if (to && !can_see_obj(*to, obj)) return "something";
    return obj.short_descr.view();
}

// The text a code stands for, or none for a bad code or a missing argument.
// A text that no argument holds as it stands is made in `scratch`.
class CodeFiller {
  public:
    // Only references to the arguments and a view of the format are kept, so a filler must not
    // outlive the call that supplied them.
    CodeFiller(std::string_view format, Char* to, Char& ch, const ActArg& arg1, const ActArg& arg2, int type)
        : format_(format), to_(to), ch_(ch), arg1_(arg1), arg2_(arg2), type_(type) {}

    std::optional<std::string_view> fill(char code, std::string& scratch) const {
        // The case of the letter picks the argument for the p and t codes: "$p" reads arg1 and
        // "$P" reads arg2.
        const bool second = code >= 'A' && code <= 'Z';
        const ActArg& arg = second ? arg2_ : arg1_;
        switch (code) {
            case '$': return "$";
            // The verb ending: "$n nod$%." reads "You nod." to the actor and "Bob nods." to the
            // others.
            case '%': return to_ == &ch_ ? "" : "s";
            // Under TO_CHAR the actor reads his own name instead of "you"; send_to_room relies on
            // this. The pronoun codes have no such exception.
            case 'n': return name(ch_, type_ != TO_CHAR);
            case 'e': return pronoun(ch_, subject_pronoun, "you");
            case 'm': return pronoun(ch_, object_pronoun, "you");
            case 's': return pronoun(ch_, possessive_pronoun, "your");
            case 'o': return owner(ch_, scratch);
            case 'g': return god_of(ch_, scratch);
            case 'N':
            case 'E':
            case 'M':
            case 'S':
            case 'O':
            case 'G': {
                Char* victim = arg2_.character();
                if (!victim) return missing(code, 2);
                if (code == 'N') return name(*victim, type_ != TO_VICT);
                if (code == 'E') return pronoun(*victim, subject_pronoun, "you");
                if (code == 'M') return pronoun(*victim, object_pronoun, "you");
                if (code == 'S') return pronoun(*victim, possessive_pronoun, "your");
                if (code == 'O') return owner(*victim, scratch);
                return god_of(*victim, scratch);
            }
            case 'p':
            case 'P': {
                Obj* obj = arg.object();
                if (!obj) return missing(code, second ? 2 : 1);
                return seen_object(*obj, to_);
            }
            case 't':
            case 'T': {
                const std::string_view* text = arg.text();
                if (!text) return missing(code, second ? 2 : 1);
                return *text;
            }
            case 'd': {
                // Although a small letter, this code reads arg2. Only the first word of the text
                // is used, and a missing or empty text becomes "door".
                const std::string_view* text = arg2_.text();
                scratch = text ? one_argument(*text).first : std::string();
                return scratch.empty() ? std::string_view("door") : std::string_view(scratch);
            }
            default:
                // An unknown code is logged with its format, and the empty result makes
                // write_act_string put a visible mark in its place and carry on.
                bug("Act: bad code %d.", static_cast<int>(code));
                bug("Bad act string:      %s", format_);
                return std::nullopt;
        }
    }

  private:
    std::string_view name(const Char& who, bool you_allowed) const {
        if (you_allowed && to_ == &who) return "you";
        return seen_name(who, to_);
    }
    std::string_view pronoun(const Char& who, const std::string_view (&table)[3],
                             std::string_view you) const {
        return to_ == &who ? you : table[pronoun_index(who)];
    }
    std::string_view owner(const Char& who, std::string& scratch) const {
        if (to_ == &who) return "your";
        scratch = seen_name(who, to_);
        // The view is taken after the ending is added, because growing the string may move its
        // bytes.
        return scratch += "'s";
    }
    std::optional<std::string_view> missing(char code, int which) const {
        if (which == 2)
            bug("Act: missing arg2 for code %d.", static_cast<int>(code));
        else
            bug("Act: missing arg1 for code %d.", static_cast<int>(code));
        bug("Bad act string:  %s", format_);
        return std::nullopt;
    }

    std::string_view format_;
    Char* to_;
    Char& ch_;
    const ActArg& arg1_;
    const ActArg& arg2_;
    int type_;
};

// A message as it is built, in a buffer of the most it may hold, so that
// each piece is a copy and a count; what finds no room is left out.
class Message {
  public:
    // `bytes` must point to at least message_limit bytes, which the caller owns and keeps alive
    // while the finished view is in use.
    explicit Message(char* bytes) : bytes_(bytes) {}
    void append(std::string_view text) {
        // size_ stays within text_limit while text is added, so this subtraction cannot wrap; a
        // piece that is too long is cut to what fits.
        const std::size_t n = std::min(text.size(), text_limit - size_);
        if (n == 0) return;
        std::memcpy(bytes_ + size_, text.data(), n);
        size_ += n;
    }
    void append(char c) {
        if (size_ < text_limit) bytes_[size_++] = c;
    }
    // The message with its ending and its first letter raised.
    std::string_view finish() {
        // Call this once and last: size_ now counts the ending too, and append depends on size_
        // being no more than text_limit.
        std::memcpy(bytes_ + size_, message_end.data(), message_end.size());
        size_ += message_end.size();
        // Colour pairs in front are stepped over, so in "&rsomeone" the letter raised is the "s"
        // at index 2, not the colour code.
        std::size_t i = 0;
        while (i + 1 < size_ && bytes_[i] == '&') i += 2;
        // The server keeps the C locale, where only the ASCII letters have capitals.
        if (i < size_ && bytes_[i] >= 'a' && bytes_[i] <= 'z')
            bytes_[i] = static_cast<char>(bytes_[i] - 'a' + 'A');
        return {bytes_, size_};
    }

  private:
    char* bytes_;
    std::size_t size_ = 0;
};

// A code's text, where a "&x" of its own hands the colour back to the
// format's. Codes are read in pairs, so that "&&x" stays a literal ampersand
// and an x.
void append_inserted(Message& out, std::string_view text, char colour) {
    // `from` is the first byte not yet copied. With colour 'r', "a&xb" gives "a&", "r", "b" and
    // then "&r", so the format's colour also holds after the inserted text.
    std::size_t from = 0;
    for (std::size_t j = text.find('&'); j != std::string_view::npos && j + 1 < text.size();
         j = text.find('&', j + 2)) {
        if (text[j + 1] != 'x') continue;
        out.append(text.substr(from, j + 1 - from));
        out.append(colour);
        from = j + 2;
    }
    out.append(text.substr(from));
    out.append('&');
    out.append(colour);
}

bool is_plain(char c) { return c != '&' && c != '$'; }

// A player has no prototype; asking whether he is one first spares a look
// at a part of his record that delivering the line does not read.
bool has_act_programs(const Char& ch) {
    return ch.is_npc() && ch.mob_index && ch.mob_index->progtypes.has(PROG_ACT);
}

bool room_has_act_programs(const Room& room) {
    if (room.progtypes.has(PROG_ACT)) return true;
    for (const Obj& obj : room.programmed)
        if (obj.obj_index && obj.obj_index->progtypes.has(PROG_ACT)) return true;
    return false;
}

// TO_VICT reaches nobody when the actor is his own victim, and an unknown type reaches nobody at
// all.
bool receives(const Char& to, const Char& ch, const Char* victim, int type) {
    switch (type) {
        case TO_CHAR: return &to == &ch;
        case TO_VICT: return &to == victim && victim != &ch;
        case TO_ROOM: return &to != &ch;
        case TO_NOTVICT: return &to != &ch && &to != victim;
        case TO_ALL: return true;
        case TO_VISIBLE: return &to != &ch && can_see(to, ch);
        default: return false;
    }
}

std::string_view write_act_string(Message& message, std::string_view format, Char* to, Char& ch,
                                  const ActArg& arg1, const ActArg& arg2, int type) {
    // One scratch string serves every code in the format. That works because append_inserted
    // copies the text into the message before the next fill can overwrite it.
    const CodeFiller filler(format, to, ch, arg1, arg2, type);
    std::string scratch;
    char colour = 'n';
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (is_plain(c)) {
            std::size_t end = i + 1;
            while (end < format.size() && is_plain(format[end])) ++end;
            message.append(format.substr(i, end - i));
            // Plain text is copied a run at a time; the loop's own increment then lands on the
            // character that ended the run.
            i = end - 1;
            continue;
        }
        if (c == '&') {
            // A lone "&" at the very end has no colour letter and is dropped.
            if (i + 1 >= format.size()) break;
            colour = format[++i];
            message.append(format.substr(i - 1, 2));
            continue;
        }
        // A "$" at the very end becomes the code '\0', which fill reports and refuses like any
        // other bad code.
        const char code = i + 1 < format.size() ? format[++i] : '\0';
        if (const std::optional<std::string_view> text = filler.fill(code, scratch))
            append_inserted(message, *text, colour);
        else
            message.append(bad_code_mark);
    }
    return message.finish();
}

// Each recipient's text is written into a buffer kept for the purpose; an
// act set off while one is being delivered (a bug told to the immortals)
// takes a buffer of its own.
class RecipientText {
  public:
    RecipientText() {
        if (depth_++ > 0) own_.resize(message_limit);
    }
    // A copy would lower depth_ a second time when destroyed, and a later nested act could then be
    // given the kept buffer while it is in use.
    RecipientText(const RecipientText&) = delete;
    RecipientText& operator=(const RecipientText&) = delete;
    ~RecipientText() { --depth_; }
    char* bytes() { return own_.empty() ? kept_ : own_.data(); }

  private:
    static inline int depth_ = 0;
    static inline char kept_[message_limit];
    std::string own_;
};

void deliver(RecipientText& buffer, Char& to, std::string_view format, Char& ch, const ActArg& arg1,
             const ActArg& arg2, Obj* obj, Char* victim, int type, bool trigger) {
    Message message(buffer.bytes());
    const std::string_view text = write_act_string(message, format, &to, ch, arg1, arg2, type);
    // `text` views the buffer, and the trigger may set off further acts. They find depth_ above
    // zero and use buffers of their own, so the line is still whole when it is queued below.
    if (trigger) mob_act_trigger(text, to, ch, obj, victim);
    if (to.desc) write_to_buffer(*to.desc, text);
}

}  // namespace

std::string act_string(std::string_view format, Char* to, Char& ch, const ActArg& arg1, const ActArg& arg2,
                       int type) {
    char bytes[message_limit];
    Message message(bytes);
    // The result must be a copy, because the message is only a view of the local array.
    return std::string(write_act_string(message, format, to, ch, arg1, arg2, type));
}

void act(std::string_view format, Char& ch, ActArg arg1, ActArg arg2, int type) {
    if (format.empty()) return;
    if (!ch.in_room) {
        bug("Act: null ch->in_room: %s", format);
        return;
    }
    act_from(*ch.in_room, format, ch, arg1, arg2, type);
}

void act_from(Room& origin, std::string_view format, Char& ch, ActArg arg1, ActArg arg2, int type) {
    if (format.empty()) return;
    Char* victim = arg2.character();
    // A character in arg2 takes precedence: triggers are then given the victim and no object, even
    // if arg1 holds one.
    Obj* obj = victim ? nullptr : arg1.object();
    Room* room = &origin;
    if (type == TO_VICT) {
        if (!victim) {
            bug("Bad act string (NULL vch with TO_VICT): %s", format);
            return;
        }
        // A TO_VICT message follows the victim to the room he is in, which need not be the actor's
        // or `origin`.
        room = victim->in_room;
        if (!room) return;
    }

    // Read once and kept, because any act set off during delivery sets the flag again when it ends
    // and would otherwise change the rest of this message.
    const bool triggers = sysinfo.flags.has(SYS_MOBTRIGGER);
    RecipientText buffer;
    if (type == TO_CHAR || type == TO_VICT) {
        // One recipient, whom a walk of the room would meet once if he stands
        // there, whatever his position.
        Char& to = type == TO_CHAR ? ch : *victim;
        // For TO_CHAR the room is still `origin`, so an actor heard from a room he does not stand
        // in gets no line of his own.
        if (room->people.contains(to) && !to.deleted && receives(to, ch, victim, type)) {
            const bool trigger = triggers && has_act_programs(to);
            if (to.desc || trigger) deliver(buffer, to, format, ch, arg1, arg2, obj, victim, type, trigger);
        }
        sysinfo.flags.set(SYS_MOBTRIGGER);
        return;
    }

    // The room's programs get one text with no viewer, so nothing in it is hidden. TO_CHAR and
    // TO_VICT messages have returned by now and never reach them.
    if (triggers && !room->people.empty() && room_has_act_programs(origin))
        room_act_trigger(act_string(format, nullptr, ch, arg1, arg2, TO_ALL), origin, ch, obj, arg2);

    for (Char& to : room->people) {
        if (to.position <= POS_SLEEPING) continue;
        // The cheap tests come before receives, which may have to work out visibility; someone
        // with neither a connection nor a possible trigger has no use for the line.
        if (!to.desc && !triggers) continue;
        if (!receives(to, ch, victim, type)) continue;
        const bool trigger = triggers && has_act_programs(to);
        if (!to.desc && !trigger) continue;
        deliver(buffer, to, format, ch, arg1, arg2, obj, victim, type, trigger);
    }
    sysinfo.flags.set(SYS_MOBTRIGGER);
}

void send_to_room(std::string_view text, Room& room) {
    // Each recipient is passed as the actor of his own message. As the text is read as a format, a
    // literal dollar sign in it must be written "$$".
    for (Char& to : room.people)
        if (to.desc) act(text, to, {}, {}, TO_CHAR);
}
