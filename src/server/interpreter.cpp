#include "server/interpreter.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

#include "base/format.h"
#include "base/log.h"
#include "base/short_copy.h"
#include "base/text.h"
#include "commands/talk/wiznet.h"
#include "server/socials.h"
#include "world/output/act.h"
#include "world/output/send.h"
#include "world/records/char.h"
#include "world/records/descriptor.h"
#include "world/records/mobile.h"
#include "world/records/room.h"
#include "world/records/sysinfo.h"
#include "world/rules/affects.h"
#include "world/rules/trust.h"
#include "world/tables/command_table.h"
#include "world/tables/skills.h"
#include "world/upcalls.h"

std::string last_command;

namespace {

constexpr std::string_view hidden_line = "XXXXXXXX XXXXXXXX XXXXXXXX";

struct PositionRefusal {
    Position position;
    const char* message;
};
constexpr PositionRefusal position_refusals[] = {
    {POS_DEAD, "Lie still; you are DEAD.\n\r"},
    {POS_MORTALLY_WOUNDED, "You are hurt far too bad for that.\n\r"},
    {POS_INCAPACITATED, "You are hurt far too bad for that.\n\r"},
    {POS_STUNNED, "You are too stunned to do that.\n\r"},
    {POS_SLEEPING, "In your dreams, or what?\n\r"},
    {POS_MEDITATING, "Nah... You feel too relaxed...\n\r"},
    {POS_RESTING, "Nah... You feel too relaxed...\n\r"},
    {POS_SITTING, "Nah... You feel too relaxed...\n\r"},
    {POS_SMASHED, "Nah... You feel too relaxed...\n\r"},
    {POS_GETTING_UP, "Nah... You feel too relaxed...\n\r"},
    {POS_FIGHTING, "No way!  You are still fighting!\n\r"},
};

void refuse_position(Char& ch) {
    for (const PositionRefusal& refusal : position_refusals)
        if (refusal.position == ch.position) return send_to_char(refusal.message, ch);
}

bool is_logged(const Char& ch) {
    return (!ch.is_npc() && ch.act.has(PLR_LOGGED)) || sysinfo.flags.has(SYS_LOGALL);
}

void tell_immortals(Char& ch, std::string_view text) {
    wiznet_send(&ch, CHAN_COMMANDS, std::max(800, get_trust(ch)), text);
}

// Wakes a meditating character, brings one out of hiding and back from AFK.
void stir(Char& ch) {
    if (ch.position == POS_MEDITATING) ch.position = POS_RESTING;
    if (ch.affected_by.has(AFF_HIDE) && !is_affected(ch, gsn_movehidden)) ch.affected_by.clear(AFF_HIDE);
    if (!ch.is_npc() && ch.act.has(PLR_AFK)) {
        ch.act.clear(PLR_AFK);
        if (ch.in_room) act("&b$n has returned to $s keyboard.", ch, {}, {}, TO_ROOM);
    }
}

// The C locale's classes, which the server never changes, without a call for each byte.
bool is_blank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool is_letter_or_digit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

char folded(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// A line cut into its command word, lower-cased (kept on the stack unless
// it is long), and the argument after it, as typed. The word is a word of
// letters, digits or a quoted phrase, or else one sign alone.
class TypedCommand {
  public:
    explicit TypedCommand(std::string_view line) {
        if (line.front() == '"') {
            const auto [typed, rest] = peek_word(line);
            argument_ = rest;
            size_ = typed.size();
            fold(typed);
            return;
        }
        // A word of letters or digits ends at the first blank, which goes
        // with the blanks after it, as `peek_word` cuts it; read here and
        // folded in one pass.
        std::size_t end = 1;
        room_[0] = folded(line.front());
        if (is_letter_or_digit(line.front())) {
            const std::size_t kept = std::min(line.size(), room_.size());
            for (; end < kept && !is_blank(line[end]); ++end) room_[end] = folded(line[end]);
            if (end == kept)
                while (end < line.size() && !is_blank(line[end])) ++end;
        }
        size_ = end;
        if (size_ > room_.size()) long_ = lower_case(line.substr(0, end));
        while (end < line.size() && is_blank(line[end])) ++end;
        argument_ = line.substr(end);
    }
    [[nodiscard]] std::string_view word() const {
        return size_ <= room_.size() ? std::string_view(room_.data(), size_) : std::string_view(long_);
    }
    [[nodiscard]] std::string_view argument() const { return argument_; }

  private:
    void fold(std::string_view typed) {
        if (size_ > room_.size())
            long_ = lower_case(typed);
        else
            for (std::size_t i = 0; i < size_; ++i) room_[i] = folded(typed[i]);
    }

    std::array<char, 32> room_;
    std::size_t size_ = 0;
    std::string long_;
    std::string_view argument_;
};

// The row named "keylock", whose lines show only its word in the logs. The
// lookup finds only the first row of a name, and a row it found is named so
// when it is this one.
const Command* keylock_row() {
    static const Command* const row = [] {
        for (const Command& command : cmd_table)
            if (std::string_view(command.name) == "keylock") return &command;
        return static_cast<const Command*>(nullptr);
    }();
    return row;
}

// A vnum as printf's "%5d" writes it, written backwards from the end of
// `field` over the blanks that pad it.
std::string_view padded_vnum(std::array<char, 16>& field, int vnum) {
    char* const end = field.data() + field.size();
    std::memcpy(end - 8, "        ", 8);
    const long long value = vnum;
    const auto magnitude = static_cast<unsigned long long>(value < 0 ? -value : value);
    format_detail::write_digits(end, magnitude);
    char* at = end - format_detail::digit_count(magnitude);
    if (vnum < 0) *--at = '-';
    at = std::min(at, end - 5);
    return {at, static_cast<std::size_t>(end - at)};
}

// Written over the last one in place, as "[%5d] %s in [%5d] %s: %s" would
// write it, without the formatter: this runs for every command.
void describe(std::string& out, const Char& ch, std::string_view line) {
    std::array<char, 16> vnum_field, room_field;
    const std::string_view vnum =
        padded_vnum(vnum_field, ch.is_npc() && ch.mob_index ? ch.mob_index->vnum : 0);
    const std::string_view who = ch.is_npc() ? ch.short_descr.view() : ch.name.view();
    const std::string_view room_vnum = padded_vnum(room_field, ch.in_room ? ch.in_room->vnum : 0);
    const std::string_view room_name = ch.in_room ? ch.in_room->name.view() : "(not in a room)";
    constexpr std::size_t signs = 12;  // "[", "] ", " in [", "] " and ": "
    out.resize(signs + vnum.size() + who.size() + room_vnum.size() + room_name.size() + line.size());
    char* at = out.data();
    auto put = [&at](std::string_view text) {
        copy_short(at, text.data(), text.size());
        at += text.size();
    };
    put("[");
    put(vnum);
    put("] ");
    put(who);
    put(" in [");
    put(room_vnum);
    put("] ");
    put(room_name);
    put(": ");
    put(line);
}

}  // namespace

void interpret(Char& ch, std::string_view line) {
    while (!line.empty() && is_blank(line.front())) line.remove_prefix(1);
    if (line.empty()) return;

    stir(ch);
    if (!ch.is_npc() && ch.act.has(PLR_FROZEN)) return send_to_char("You're totally frozen!\n\r", ch);

    const TypedCommand cut(line);
    const std::string_view word = cut.word(), argument = cut.argument();
    const Command* row = find_command(word, get_trust(ch));
    // A word that names a password command beyond the player's level is as
    // secret as one within it: what follows it is still a password.
    const Command* named = row ? row : find_command(word, std::numeric_limits<int>::max());
    const bool secret = named && named->log == LogMode::never;
    // A password must never reach a program, the log, a snooper or the "!" repeat.
    std::string_view logline = secret ? hidden_line : line;
    if (row && row == keylock_row()) logline = row->name;
    const bool replaced = secret || (logline.data() != line.data() && logline != line);
    if (replaced && ch.desc) ch.desc->last_line.clear();

    if (!secret && command_trigger(ch, word, argument)) {
        if (is_logged(ch)) {
            const std::string text = format("LOG %s: %s %s", ch.name, word, argument);
            log_string("%s", text);
            tell_immortals(ch, text);
        }
        return;
    }

    if (is_logged(ch) || (row && row->log == LogMode::always)) {
        log_string("LOG %s: %s", ch.name, logline);
        tell_immortals(ch, logline);
    }
    if (ch.desc && ch.desc->snoop_by)
        write_to_buffer(*ch.desc->snoop_by, format("&c<%%%s:%s%%>\n\r", ch.name, logline));

    if (!row) {
        if (!check_social(ch, word, argument)) unknown_command(ch);
        return;
    }
    if (ch.position < row->position) return refuse_position(ch);

    describe(last_command, ch, logline);
    row->handler(ch, argument);
    last_command += " (Finished)";
}
