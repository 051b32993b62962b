#include "server/interpreter.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "base/log.h"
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

// A word of letters, digits or a quoted phrase, or else one sign alone; as typed.
std::pair<std::string_view, std::string_view> cut_command(std::string_view line) {
    if (is_letter_or_digit(line.front()) || line.front() == '"') return peek_word(line);
    std::string_view rest = line.substr(1);
    while (!rest.empty() && is_blank(rest.front())) rest.remove_prefix(1);
    return {line.substr(0, 1), rest};
}

// Written over the last one in place, so that a command costs no allocation for it.
void describe(std::string& out, const Char& ch, std::string_view line) {
    const int vnum = ch.is_npc() && ch.mob_index ? ch.mob_index->vnum : 0;
    const std::string_view who = ch.is_npc() ? ch.short_descr.view() : ch.name.view();
    const int room_vnum = ch.in_room ? ch.in_room->vnum : 0;
    const std::string_view room_name = ch.in_room ? ch.in_room->name.view() : "(not in a room)";
    // As "[%5d] %s in [%5d] %s: %s" writes it, without the formatter: this
    // runs for every command.
    auto number = [&out](int value) {
        char digits[16];
        const auto written = std::to_chars(digits, digits + sizeof digits, value);
        const auto length = static_cast<std::size_t>(written.ptr - digits);
        if (length < 5) out.append(5 - length, ' ');
        out.append(digits, length);
    };
    out.clear();
    out += '[';
    number(vnum);
    out += "] ";
    out += who;
    out += " in [";
    number(room_vnum);
    out += "] ";
    out += room_name;
    out += ": ";
    out += line;
}

}  // namespace

void interpret(Char& ch, std::string_view line) {
    while (!line.empty() && is_blank(line.front())) line.remove_prefix(1);
    if (line.empty()) return;

    stir(ch);
    if (!ch.is_npc() && ch.act.has(PLR_FROZEN)) return send_to_char("You're totally frozen!\n\r", ch);

    const auto [typed, argument] = cut_command(line);
    const std::string word = lower_case(typed);
    const Command* row = find_command(word, get_trust(ch));
    // A word that names a password command beyond the player's level is as
    // secret as one within it: what follows it is still a password.
    const Command* named = row ? row : find_command(word, std::numeric_limits<int>::max());
    const bool secret = named && named->log == LogMode::never;
    // A password must never reach a program, the log, a snooper or the "!" repeat.
    std::string_view logline = secret ? hidden_line : line;
    if (row && std::string_view(row->name) == "keylock") logline = row->name;
    if ((secret || logline != line) && ch.desc) ch.desc->last_line.clear();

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
