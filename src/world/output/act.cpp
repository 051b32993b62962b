#include "world/output/act.h"

#include <algorithm>
#include <cctype>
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
constexpr std::string_view bad_code_mark = " <@@@> ";

constexpr std::string_view subject_pronoun[] = {"it", "he", "she"};
constexpr std::string_view object_pronoun[] = {"it", "him", "her"};
constexpr std::string_view possessive_pronoun[] = {"its", "his", "her"};

int pronoun_index(const Char& ch) { return std::clamp(static_cast<int>(ch.sex), 0, 2); }

std::string seen_name(const Char& who, const Char* to) {
    if (to && !can_see(*to, who)) return get_trust(who) >= immortal_trust ? "an immortal" : "someone";
    return who.short_descr.empty() ? who.name.str() : who.short_descr.str();
}

std::string god_of(const Char& who) {
    if (who.is_npc() || !who.pcdata || !who.pcdata->religion) return "God";
    return capitalize(who.pcdata->religion->god.view());
}

std::string seen_object(const Obj& obj, const Char* to) {
    if (to && !can_see_obj(*to, obj)) return "something";
    return obj.short_descr.str();
}

// The text a code stands for, or none for a bad code or a missing argument.
class CodeFiller {
  public:
    CodeFiller(std::string_view format, Char* to, Char& ch, const ActArg& arg1, const ActArg& arg2, int type)
        : format_(format), to_(to), ch_(ch), arg1_(arg1), arg2_(arg2), type_(type) {}

    std::optional<std::string> fill(char code) const {
        const bool second = code >= 'A' && code <= 'Z';
        const ActArg& arg = second ? arg2_ : arg1_;
        switch (code) {
            case '$': return "$";
            case '%': return to_ == &ch_ ? "" : "s";
            case 'n': return name(ch_, type_ != TO_CHAR);
            case 'e': return pronoun(ch_, subject_pronoun, "you");
            case 'm': return pronoun(ch_, object_pronoun, "you");
            case 's': return pronoun(ch_, possessive_pronoun, "your");
            case 'o': return owner(ch_);
            case 'g': return god_of(ch_);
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
                if (code == 'O') return owner(*victim);
                return god_of(*victim);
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
                return std::string(*text);
            }
            case 'd': {
                const std::string_view* text = arg2_.text();
                std::string word = text ? one_argument(*text).first : std::string();
                return word.empty() ? "door" : word;
            }
            default:
                bug("Act: bad code %d.", static_cast<int>(code));
                bug("Bad act string:      %s", format_);
                return std::nullopt;
        }
    }

  private:
    std::string name(const Char& who, bool you_allowed) const {
        if (you_allowed && to_ == &who) return "you";
        return seen_name(who, to_);
    }
    std::string pronoun(const Char& who, const std::string_view (&table)[3], std::string_view you) const {
        return std::string(to_ == &who ? you : table[pronoun_index(who)]);
    }
    std::string owner(const Char& who) const { return to_ == &who ? "your" : seen_name(who, to_) + "'s"; }
    std::optional<std::string> missing(char code, int which) const {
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

// Appends as much of the text as the message has room for.
void append_limited(std::string& out, std::string_view text) {
    const std::size_t room = message_limit - message_end.size();
    if (out.size() >= room) return;
    out.append(text.substr(0, room - out.size()));
}

void raise_first_letter(std::string& out) {
    std::size_t i = 0;
    while (i + 1 < out.size() && out[i] == '&') i += 2;
    if (i < out.size()) out[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[i])));
}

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

}  // namespace

std::string act_string(std::string_view format, Char* to, Char& ch, const ActArg& arg1, const ActArg& arg2,
                       int type) {
    const CodeFiller filler(format, to, ch, arg1, arg2, type);
    std::string out;
    char colour = 'n';
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c == '&') {
            if (i + 1 >= format.size()) break;
            colour = format[++i];
            append_limited(out, {&format[i - 1], 2});
            continue;
        }
        if (c != '$') {
            append_limited(out, {&c, 1});
            continue;
        }
        const char code = i + 1 < format.size() ? format[++i] : '\0';
        std::optional<std::string> text = filler.fill(code);
        if (!text) {
            append_limited(out, bad_code_mark);
            continue;
        }
        // A name's own "&x" hands the colour back to the format's. Codes are
        // read in pairs, so that "&&x" stays a literal ampersand and an x.
        std::string inserted;
        for (std::size_t j = 0; j < text->size(); ++j) {
            const char ch = (*text)[j];
            if (ch != '&' || j + 1 >= text->size()) {
                inserted += ch;
                continue;
            }
            const char next = (*text)[++j];
            inserted += '&';
            inserted += next == 'x' ? colour : next;
        }
        inserted += '&';
        inserted += colour;
        append_limited(out, inserted);
    }
    out += message_end;
    raise_first_letter(out);
    return out;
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
    Obj* obj = victim ? nullptr : arg1.object();
    Room* room = &origin;
    if (type == TO_VICT) {
        if (!victim) {
            bug("Bad act string (NULL vch with TO_VICT): %s", format);
            return;
        }
        room = victim->in_room;
        if (!room) return;
    }

    const bool triggers = sysinfo.flags.has(SYS_MOBTRIGGER);
    if (triggers && type != TO_CHAR && type != TO_VICT && !room->people.empty() &&
        room_has_act_programs(origin))
        room_act_trigger(act_string(format, nullptr, ch, arg1, arg2, TO_ALL), origin, ch, obj, arg2);

    for (Char& to : room->people) {
        if (to.position <= POS_SLEEPING && type != TO_VICT && type != TO_CHAR) continue;
        if (!to.desc && !triggers) continue;
        if (!receives(to, ch, victim, type)) continue;
        const bool trigger = triggers && has_act_programs(to);
        if (!to.desc && !trigger) continue;
        const std::string text = act_string(format, &to, ch, arg1, arg2, type);
        if (trigger) mob_act_trigger(text, to, ch, obj, victim);
        if (to.desc) write_to_buffer(*to.desc, text);
    }
    sysinfo.flags.set(SYS_MOBTRIGGER);
}

void send_to_room(std::string_view text, Room& room) {
    for (Char& to : room.people)
        if (to.desc) act(text, to, {}, {}, TO_CHAR);
}
