/*
 * Turns a typed line into the lines that run, and lets players list, add and remove the aliases
 * that take part in it. `substitute_alias` tries in order the leading '|', a split at '|', the
 * player's alias for the first word and a run of direction letters; the first that applies wins.
 * Results of several lines go in front of the pending input and empty the current line, while a
 * plain alias overwrites the current line in place.
 */
#include "server/alias.h"

#include <algorithm>
#include <array>
#include <string>
#include <tuple>

#include "base/log.h"
#include "base/text.h"
#include "server/input.h"
#include "world/output/send.h"
#include "world/records/alias.h"
#include "world/records/char.h"
#include "world/records/descriptor.h"

namespace {

constexpr std::string_view direction_letters = "neswudNESWUD";
// Input put in front of what is pending keeps at most this many characters.
constexpr std::size_t expanded_input_limit = 1023;
constexpr int spam_repeats = 20;

// An empty text needs its own test: the search finds no foreign letter in it either.
bool is_walk(std::string_view text) {
    return !text.empty() && text.find_first_not_of(direction_letters) == std::string_view::npos;
}

// Each `separator` becomes a line break, and a line break ends the text.
std::string as_lines(std::string_view text, char separator) {
    std::string lines(text);
    std::replace(lines.begin(), lines.end(), separator, '\n');
    lines += '\n';
    return lines;
}

// Clearing the command line keeps the typed line from running in addition to its expansion.
void expand_into_input(Descriptor& d, std::string_view lines) {
    put_in_front(d, lines);
    d.command_line.clear();
}

Alias* find_alias(PcData& pcdata, std::string_view name) {
    for (Alias& alias : pcdata.alias)
        if (!str_cmp(alias.name, name)) return &alias;
    return nullptr;
}

// The expansion with %1 to %9, %* and %% filled in from the typed words.
std::string fill_codes(std::string_view expansion, std::string_view arguments) {
    std::array<std::string, 9> words;
    std::string_view rest = arguments;
    int count = 0;
    // Eight words are cut off singly and the ninth takes all that is left: with "a b c d e f g h i
    // j" typed, %8 is "h" and %9 is "i j". Codes without a word stay empty.
    while (count < 8) {
        auto [word, after] = one_argument(rest);
        if (word.empty()) break;
        words[count++] = std::move(word);
        rest = after;
    }
    if (count == 8 && !rest.empty()) words[8] = std::string(rest);

    std::string out;
    // The size is looked at between steps, so a word is filled in whole even when it crosses the
    // limit.
    for (std::size_t i = 0; i < expansion.size() && out.size() < expanded_input_limit; ++i) {
        if (expansion[i] != '%') {
            out += expansion[i];
            continue;
        }
        // A '%' at the very end has no code and is dropped; an unknown code vanishes with its '%',
        // so "50%x" gives "50".
        if (++i >= expansion.size()) break;
        const char code = expansion[i];
        if (code >= '1' && code <= '9')
            out += words[code - '1'];
        else if (code == '*')
            out += arguments;
        else if (code == '%')
            out += '%';
    }
    return out;
}

// The alias name stands in the expansion as a command word: at the start or
// after a '=', behind blanks only, and followed by a blank, a '=' or the end.
bool expands_to_itself(std::string_view name, std::string_view expansion) {
    std::size_t start = 0;
    while (start <= expansion.size()) {
        std::size_t end = expansion.find('=', start);
        if (end == std::string_view::npos) end = expansion.size();
        std::string_view command = expansion.substr(start, end - start);
        while (!command.empty() && command.front() == ' ') command.remove_prefix(1);
        // `str_prefix` is false on a match. The size test comes first, so the next character is
        // read only from a command longer than the name. For the name "k", "look=k orc" is caught
        // at its second command, while "kill orc" passes because 'i' follows the 'k'.
        if (!str_prefix(name, command) && (command.size() == name.size() || command[name.size()] == ' '))
            return true;
        start = end + 1;
    }
    return false;
}

void list_aliases(Char& ch) {
    send_to_char("&gYour aliases:&n\n\r", ch);
    if (ch.pcdata->alias.empty()) return send_to_char("None.\n\r", ch);
    const std::string rule = "&B" + std::string(79, '-') + "&n\n\r";
    std::string text = rule;
    for (const Alias& alias : ch.pcdata->alias)
        text += format("  &g%s&b : &y\"%s\"&n\n\r", alias.name, alias.command);
    text += rule;
    send_to_char(text, ch);
}

void add_alias(Char& ch, const std::string& name, std::string_view expansion) {
    // An alias is not replaced in place: it has to be removed first.
    if (find_alias(*ch.pcdata, name)) return send_to_char("That alias is allready used.\n\r", ch);
    if (name == "!" || name == "end_of_aliases") return send_to_char("Not allowed.\n\r", ch);
    if (expands_to_itself(name, expansion))
        return send_to_char("Watch for recursion in your aliases.\n\r", ch);

    Alias* alias = new_alias();
    alias->name = name;
    alias->command = expansion;
    // The kind is stored with the text, so code that changes `command` must work it out again, or
    // the line is expanded by the old kind.
    alias->type = alias_type(expansion);
    ch.pcdata->alias.push_front(*alias);
    ch_printf(ch, "&gAlias &c%s&g added successfully.&n\n\r", name);
}

void remove_alias(Char& ch, const std::string& name) {
    Alias* alias = find_alias(*ch.pcdata, name);
    if (!alias) return ch_printf(ch, "&gNo alias &c%s&g defined.&n\n\r", name);
    ch.pcdata->alias.remove(*alias);
    free_alias(alias);
    ch_printf(ch, "&gAlias &c%s&g removed.&n\n\r", name);
}

}  // namespace

// '%' is tested before '=' because the expansion of kind 2 splits at '=' as well: "kill %1=look"
// is 2, "n=look" is 1 and "look" is 0. A walk such as "nnw" is 1, so that its line passes through
// the input again and is cut into steps there.
int alias_type(std::string_view expansion) {
    if (expansion.find('%') != std::string_view::npos) return 2;
    if (expansion.find('=') != std::string_view::npos || is_walk(expansion)) return 1;
    return 0;
}

bool substitute_alias(Descriptor& d, std::string_view typed) {
    Char* ch = d.controller();
    if (!ch) return false;
    // `typed` is most often the connection's own command line: every use of
    // it comes before that line is changed.
    const std::string_view line = typed;

    // Only the first '|' is dropped; the rest runs whole, with no split, alias or walk applied to
    // it.
    if (line.starts_with('|')) {
        d.command_line.erase(0, 1);
        return false;
    }
    if (line.find('|') != std::string_view::npos) {
        expand_into_input(d, as_lines(line, '|'));
        return true;
    }

    // Most players have no aliases: their lines are not cut into words here.
    Alias* alias = nullptr;
    std::string_view word, arguments;
    if (ch->pcdata && !ch->pcdata->alias.empty()) {
        std::tie(word, arguments) = peek_word(line);
        alias = find_alias(*ch->pcdata, word);
    }
    if (alias) {
        switch (alias->type) {
            case 0:  // the line itself becomes the expansion: no count, "!" or spam rule reads it again
                // The count goes up only when the last line was this same alias word in lower
                // case; once it reaches 20 the line becomes "quit" instead of the expansion.
                if (d.last_line == lower_case(word) && ++d.repeat_count >= spam_repeats) {
                    log_string("%s input spamming!", d.host);
                    write_to_buffer(d, "\n\r*** PUT A LID ON IT!!! ***\n\r");
                    d.command_line = "quit";
                } else {
                    d.command_line = alias->command.str();
                }
                return true;
            case 1: expand_into_input(d, as_lines(alias->command, '=')); return true;
            default: expand_into_input(d, as_lines(fill_codes(alias->command, arguments), '=')); return true;
        }
    }

    // A single letter is left to run as it stands; "nne" becomes three lines, "n", "n" and "e". An
    // alias named "see", also made of direction letters, has already won by now.
    if (line.size() >= 2 && is_walk(line)) {
        std::string steps;
        for (char letter : line) {
            steps += letter;
            steps += '\n';
        }
        expand_into_input(d, steps);
        return true;
    }
    return false;
}

void do_aliases(Char& ch, std::string_view argument) {
    if (ch.is_npc() || !ch.pcdata) return send_to_char("You cant!\n\r", ch);
    Args args(argument);
    if (args.empty()) return list_aliases(ch);
    const std::string name = args.word();
    // One word removes, more words add: "k" removes the alias k, "k kill orc" stores "kill orc"
    // under it.
    if (args.empty()) return remove_alias(ch, name);
    add_alias(ch, name, args.rest());
}
