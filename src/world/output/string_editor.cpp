/*
 * Lets a character write a long text line by line straight into a record's text field. string_edit
 * stores the field's address in the connection's edit_text, string_add sends each typed line to
 * the text, a dot command or the finish, and stop_editing clears the pointer. That pointer is the
 * shared state and must not outlive its record, so end_editing_within drops it for fields inside a
 * given memory range. Builders are charged for the old text on opening and paid for the whole text
 * on finishing.
 */
#include "world/output/string_editor.h"

#include <cctype>
#include <functional>
#include <optional>
#include <string>

#include "base/arith.h"
#include "base/format.h"
#include "base/regex.h"
#include "base/text.h"
#include "world/output/editor_commands.h"
#include "world/output/send.h"
#include "world/records/board.h"
#include "world/records/char.h"
#include "world/records/descriptor.h"
#include "world/rules/experience.h"
#include "world/tables/classes.h"
#include "world/upcalls.h"

namespace {

// Builders earn 0.17 experience points for each character they write.
constexpr long long builder_pay = 17;
constexpr std::size_t raw_show_limit = 4096;

constexpr std::string_view banner =
    "  &w--<[====]>--<[ &bString Editor&w ]>--<[====]>--\n\r"
    "     [ &g Type &r.h&g on a new line for help. &w ]\n\r"
    "     [ &r@&g or &r~&g on a blank line to finish.&w ]\n\r"
    "  --<[===================================]>--&n\n\r";

constexpr std::string_view help_text =
    "StrEdit help (commands on blank line):\n\r"
    ".c\t\t - clear string so far \n\r"
    ".d<xnum>\t - delete line number <xnum>\n\r"
    ".e <command>\t - external command\n\r"
    ".f\t\t - format (word wrap) string\n\r"
    ".h\t\t - get help (this info)\n\r"
    ".i<num> <str>\t - insert string at line <num>\n\r"
    ".r 'old' 'new'\t - replace a substring\n\r"
    ".ra 'old' 'new' - replace ALL substrings\n\r"
    ".rr 'pat' 'str' - replace using regular expressions\n\r"
    "\t\t   (requires '' or \"\",\n\r"
    "\t\t   use $^ for end of line)\n\r"
    ".s[n]\t\t - show string so far\n\r"
    ".l[n]\t\t - show with line numbers\n\r"
    "\t\t   (.sn or .ln shows raw colour codes)\n\r"
    "@\t\t - end string\n\r";

// A builder is paid for what he writes, but not for his own description or note.
bool pays_builder(const Char& ch, const SharedString& field) {
    // Fields are told apart by address, not by content. With no pcdata or no note the field cannot
    // be the builder's own note, so it pays.
    if (ch.class_index != class_builder || &field == &ch.description) return false;
    return !(ch.pcdata && ch.pcdata->note && &field == &ch.pcdata->note->text);
}

// In hundredths of a point: 200 characters give 200 * 17 = 3400, shown as 34.00. Opening that text
// costs 3400 and finishing it at 300 characters pays 5100, a gain of 17.00.
long long builder_amount(const SharedString& field) {
    return static_cast<long long>(field.size()) * builder_pay;
}

// Turns each $^ into a line end, so "one$^two" becomes "one\n\rtwo". The loop's step drops the
// copied part and the two marker characters.
std::string with_line_ends(std::string_view text) {
    std::string out;
    for (std::size_t at; (at = text.find("$^")) != std::string_view::npos; text.remove_prefix(at + 2))
        out.append(text.substr(0, at)).append("\n\r");
    return out.append(text);
}

// Where line n begins: after the (n - 1)th line feed and a carriage return
// that follows it; none when the text is empty or shorter.
std::optional<std::size_t> line_start(std::string_view text, int n) {
    if (text.empty()) return std::nullopt;
    std::size_t pos = 0;
    for (int line = 1; line < n; ++line) {
        const std::size_t feed = text.find('\n', pos);
        if (feed == std::string_view::npos) return std::nullopt;
        pos = feed + 1;
        if (pos < text.size() && text[pos] == '\r') ++pos;
    }
    return pos;
}

// The pointer is cleared before the upcall, so code run from there already sees a connection that
// is not editing.
void stop_editing(Descriptor& d) {
    d.edit_text = nullptr;
    string_editing_ended(d);
}

// A whole line of text for the field, unless the text would grow too long.
void append_line(Char& ch, Descriptor& d, SharedString& field, std::string_view line) {
    // Reaching the limit ends the editing as well as dropping the line; the text so far stays in
    // the field.
    if (field.size() + line.size() >= edit_text_limit) {
        send_to_char("String too long, last line skipped.\n\r", ch);
        return stop_editing(d);
    }
    field = field.str().append(line).append("\n\r");
}

void delete_line(Char& ch, SharedString& field, std::string_view number) {
    if (!is_number(number)) return send_to_char("Usage: .d<xnumber>\n\r", ch);
    const int n = atoi_sat(number);
    if (n < 0) return send_to_char(".d<xnumber> : Try using a positive number.\n\r", ch);
    const std::string text = field.str();
    const auto start = line_start(text, n);
    if (!start) return send_to_char("The string isn't that long.\n\r", ch);
    std::size_t end = text.find('\n', *start);
    end = end == std::string::npos ? text.size() : end + 1;
    if (end < text.size() && text[end] == '\r') ++end;
    field = text.substr(0, *start) + text.substr(end);
    send_to_char("Line deleted.\n\r", ch);
}

void insert_line(Char& ch, SharedString& field, std::string_view number, std::string_view line) {
    if (!is_number(number)) return send_to_char("Usage: .i<linenum> <string>\n\r", ch);
    const std::string text = field.str();
    const auto start = line_start(text, atoi_sat(number));
    if (!start) return send_to_char("The string isn't that long.\n\r", ch);
    // The 2 is the line end added below. Unlike in append_line, a refusal leaves the editor open.
    if (text.size() + line.size() + 2 >= edit_text_limit)
        return send_to_char("The string became too long.\n\r", ch);
    field = text.substr(0, *start) + std::string(line) + "\n\r" + text.substr(*start);
    send_to_char("Line Inserted.\n\r", ch);
}

void list_lines(Char& ch, std::string_view text, bool raw) {
    std::string listing = "1  : ";
    int line = 1;
    for (char c : text) {
        if (c == '\r') continue;
        if (c == '\n') {
            listing += "\n\r";
            format_to(listing, "%-3d: ", ++line);
        } else {
            listing += c;
            if (raw && c == '&') listing += '&';
        }
    }
    // The number of the empty line after the last line end is not shown.
    const std::size_t last_return = listing.rfind('\r');
    // Cuts from the last return on, and the message below puts that return back. An empty text has
    // no return, so its lone "1  : " is dropped.
    listing.resize(last_return == std::string::npos ? 0 : last_return);
    send_to_char("String so far:\n\r" + listing + "\r&n", ch);
}

void format_text(Char& ch, SharedString& field) {
    std::string formatted = format_string(field);
    if (formatted.size() > 12283) return send_to_char("The string became too long.\n\r", ch);
    field = formatted;
    send_to_char("String formatted.\n\r", ch);
}

void replace_text(Char& ch, SharedString& field, std::string_view options, std::string_view argument) {
    auto [old_text, rest] = one_argument(argument, false);
    auto [new_text, ignored] = one_argument(rest, false);
    if (old_text.empty()) return send_to_char("usage:  .r[a][r] \"old string\" \"new string\"\n\r", ch);
    const std::string old_part = with_line_ends(old_text);
    const std::string new_part = with_line_ends(new_text);
    const std::string flags = lower_case(options.substr(0, 3));
    const bool all = flags.find('a') != std::string::npos;
    const bool regex = flags.find('r') != std::string::npos;

    // Without the letter a, the plain form replaces the first match in the text, but the regular
    // expression replaces the first match in each line.
    const int count = regex ? string_regex_replace(field, old_part, new_part, all)
                            : string_replace(field, old_part, new_part, all);
    if (count > 0)
        return ch_printf(ch, "Replaced %d lot%s of '&g%s&n' with '&y%s&n'.\n\r", count, count >= 2 ? "s" : "",
                         old_part, new_part);
    if (count == 0) return send_to_char("No pattern matching that was found.\n\r", ch);
    if (regex && regexp_error_pending()) return ch_printf(ch, "REGEX error: %s.\n\r", take_regexp_error());
    send_to_char("The string became too long.\n\r", ch);
}

void end_string(Char& ch, Descriptor& d, SharedString& field) {
    if (pays_builder(ch, field)) {
        const long long amount = builder_amount(field);
        ch_printf(ch, "&YYou receive %d.%2.2d experience points.&n\n\r", amount / 100, amount % 100);
        gain_exp(ch, saturate(amount));
    }
    stop_editing(d);
}

// The first word carries letter and option: in ".i3 hello" the letter is i, the option 3 and the
// argument hello. A lone dot gives letter 0.
void dot_command(Char& ch, Descriptor& d, SharedString& field, std::string_view line) {
    auto [word, argument] = one_argument(line, false);
    const char letter =
        word.size() > 1 ? static_cast<char>(std::tolower(static_cast<unsigned char>(word[1]))) : 0;
    const std::string_view option = std::string_view(word).substr(std::min<std::size_t>(word.size(), 2));
    switch (letter) {
        case 'c': field = ""; return send_to_char("String cleared.\n\r", ch);
        case 'd': return delete_line(ch, field, option);
        // interpret is the last step, so nothing here uses the field after a command that may have
        // ended the editing.
        case 'e': send_to_char("External Command:\n\r", ch); return interpret(ch, argument);
        case 'f': return format_text(ch, field);
        case 'h': return send_to_char(help_text, ch);
        case 'i': return insert_line(ch, field, option, argument);
        case 'l': return list_lines(ch, field, !option.empty() && std::tolower(option[0]) == 'n');
        case 'p': return send_to_char("ISpell has been disabled on this server.\n\r", ch);
        case 'r': return replace_text(ch, field, option, argument);
        case 's':
            if (!option.empty() && std::tolower(option[0]) == 'n')
                return send_to_char(doubled(field, '&').substr(0, raw_show_limit), ch);
            return send_to_char("String so far:\n\r" + field.str(), ch);
        // An unknown letter or a lone dot adds the argument without the first word: ". hello" adds
        // hello.
        default: return append_line(ch, d, field, argument);
    }
}

}  // namespace

void string_edit(Char& ch, SharedString& field) {
    if (!ch.desc) return;
    send_to_char(banner, ch);
    send_to_char(field, ch);
    // The empty test must come first, because back() needs a character. Text not ending in a
    // return gets a line end.
    if (field.empty() || field.view().back() != '\r') send_to_char("\n\r", ch);
    if (pays_builder(ch, field) && !field.empty()) {
        const long long amount = builder_amount(field);
        ch_printf(ch, "&YYou lose %d.%2.2d experience points.&n\n\r", amount / 100, amount % 100);
        gain_exp(ch, saturate(-amount));
    }
    ch.desc->edit_text = &field;
}

void string_add(Char& ch, std::string_view line) {
    if (!ch.desc || !ch.desc->edit_text) return;
    Descriptor& d = *ch.desc;
    SharedString& field = *d.edit_text;
    // The first character decides, and the rest of such a line is dropped. An empty line matches
    // neither test and adds an empty line to the text.
    if (!line.empty() && (line.front() == '@' || line.front() == '~')) return end_string(ch, d, field);
    if (!line.empty() && line.front() == '.') return dot_command(ch, d, field, line);
    append_line(ch, d, field, line);
}

void end_editing_within(const std::byte* begin, const std::byte* end) {
    for (Descriptor& d : descriptor_list) {
        const auto* at = reinterpret_cast<const std::byte*>(d.edit_text);
        // The range includes begin but not end. std::less and std::less_equal order even pointers
        // into unrelated objects, for which the plain operators promise no order.
        if (d.edit_text && std::less_equal<>()(begin, at) && std::less<>()(at, end)) stop_editing(d);
    }
}

void do_ispell(Char& ch, std::string_view) {
    send_to_char("ISpell has been disabled on this system.\n\r", ch);
}
