/*
 * Answers a player's request for help by walking help_list once, counting the entries that his
 * trust allows and whose keywords match. The number taken from the argument selects one of those
 * matches, or lists them all when it is 0. Output gathers in a buffer, and if that is still empty
 * at the end the player is told so and the word may be logged.
 */
#include "commands/info/help.h"

#include <cctype>
#include <cstdlib>
#include <string>

#include "base/text.h"
#include "base/text_buffer.h"
#include "commands/info/reports.h"
#include "world/output/send.h"
#include "world/records/sysinfo.h"
#include "world/records/world.h"
#include "world/rules/lookups.h"
#include "world/rules/trust.h"

namespace {

constexpr std::string_view rule =
    "&B-------------------------------------------------------------------------------&n\n\r";

// The cast is needed because isalpha is undefined for negative char values. Empty text passes.
bool only_letters(std::string_view text) {
    for (char c : text)
        if (!std::isalpha(static_cast<unsigned char>(c))) return false;
    return true;
}

}  // namespace

bool help_keyword_match(std::string_view word, std::string_view keywords) {
    std::string_view rest = keywords;
    while (!rest.empty()) {
        auto [keyword, after] = one_argument(rest);
        // If one_argument gives no keyword and consumes nothing, the loop would never end without
        // this break.
        if (keyword.empty() && after.size() == rest.size()) break;
        rest = after;
        if (!keyword.empty() && is_name(word, keyword)) return true;
    }
    return false;
}

void do_help(Char& ch, std::string_view argument) {
    const std::string_view topic = argument.empty() ? std::string_view("summary") : argument;
    const auto [wanted, word] = number_argument(topic);

    TextBuffer text;
    int matches = 0;
    for (const Help& help : help_list) {
        // The sign of the level is a marker, so trust is compared with its size. Entries the
        // reader may not see aren't counted, and the numbering has no gaps.
        if (get_trust(ch) < std::abs(help.level) || !help_keyword_match(word, help.name)) continue;
        ++matches;
        if (wanted == 0) {
            text.printf("&b  %d&g: %s&n\n\r", matches, help.name);
            continue;
        }
        if (matches != wanted) continue;
        // A negative level suppresses the heading, and so does asking for imotd.
        if (help.level >= 0 && str_cmp(topic, "imotd")) {
            text.add("&c");
            text.add(help.name);
            text.add("\n\r");
            text.add(rule);
        }
        // One leading dot is dropped from the body: ".  Text" is shown as "  Text".
        const std::string_view body = help.text;
        text.add(!body.empty() && body.front() == '.' ? body.substr(1) : body);
        break;
    }
    // A number beyond the last match also leaves the buffer empty: asking for the third of two
    // gets the no-help answer.
    if (!text.text().empty()) return send_to_char(text.text(), ch);

    if (sysinfo.flags.has(SYS_LOGNOHELP) && only_letters(word)) append_report(ch, "nohelp.txt", word);
    send_to_char("&gNo help on that word, try 'help contents'.&n\n\r", ch);
}
