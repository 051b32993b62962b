// Rewriting a whole text for the string editor: plain and regular-expression
// replacement, and re-flowing into lines.
#include <cctype>
#include <string>
#include <vector>

#include "base/colour.h"
#include "base/regex.h"
#include "world/output/string_editor.h"

namespace {

// The plain replacement's work area, less room for one line end.
constexpr std::size_t replace_limit = 12283;
// The regular-expression replacement writes into this many bytes, a terminator included.
constexpr std::size_t regex_room = 4096;
constexpr int format_width = 77;
// A word too long for a line is cut after this many characters and a hyphen.
constexpr int cut_word_at = 75;

bool is_blank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// The output of a regular-expression replacement, bounded by its room.
class RegexOutput {
  public:
    [[nodiscard]] bool copy(std::string_view text) {
        if (text_.size() + text.size() + 1 > regex_room) {
            regexp_error("Ran out of space");
            return false;
        }
        text_ += text;
        return true;
    }
    [[nodiscard]] bool substitute(const Regexp& prog, std::string_view subject, std::string_view source) {
        auto written = regsub(prog, subject, source, regex_room - text_.size());
        if (!written) return false;
        text_ += *written;
        return true;
    }
    [[nodiscard]] const std::string& text() const { return text_; }

  private:
    std::string text_;
};

// Replaces in one line; false when the output ran out of room or matching failed.
bool replace_in_line(Regexp& prog, std::string_view line, std::string_view replacement, bool all,
                     RegexOutput& out, int& count) {
    std::size_t pos = 0;
    for (bool first = true; pos <= line.size() && (first || (all && !regexp_anchored(prog))); first = false) {
        const std::string_view rest = line.substr(pos);
        if (!regexp_exec(prog, rest)) {
            if (regexp_error_pending()) return false;
            break;
        }
        const auto [start, end] = *regexp_group(prog, 0);
        if (!out.copy(rest.substr(0, start)) || !out.substitute(prog, rest, replacement)) return false;
        ++count;
        if (end > start) {
            pos += end;
            continue;
        }
        // An empty match lets one character through, so that the search moves on.
        if (start >= rest.size()) {
            pos = line.size();
            break;
        }
        if (!out.copy(rest.substr(start, 1))) return false;
        pos += start + 1;
    }
    return out.copy(line.substr(std::min(pos, line.size())));
}

}  // namespace

int string_replace(SharedString& field, std::string_view old, std::string_view replacement, bool all) {
    if (old.empty()) return 0;
    const std::string text = field.str();
    std::string out;
    int count = 0;
    std::size_t pos = 0;
    for (std::size_t at; (at = text.find(old, pos)) != std::string::npos;) {
        out.append(text, pos, at - pos).append(replacement);
        pos = at + old.size();
        ++count;
        if (out.size() > replace_limit) return -1;
        if (!all) break;
    }
    if (count == 0) return 0;
    out.append(text, pos);
    if (out.size() > replace_limit) return -1;
    field = out;
    return count;
}

int string_regex_replace(SharedString& field, std::string_view pattern, std::string_view replacement,
                         bool all) {
    (void)take_regexp_error();  // a program's old error must not pass for ours
    const std::string text = field.str();
    if (text.size() > edit_text_limit) {
        regexp_error("String too long");
        return -1;
    }
    RegexpPtr prog = regexp_compile(pattern, 1);
    if (!prog) return -1;

    RegexOutput out;
    int count = 0;
    std::size_t line_start = 0;
    for (std::size_t feed; (feed = text.find('\n', line_start)) != std::string::npos;) {
        const std::string_view line = std::string_view(text).substr(line_start, feed - line_start);
        if (!replace_in_line(*prog, line, replacement, all, out, count) || !out.copy("\n\r")) return -1;
        line_start = feed + 1;
        if (line_start < text.size() && text[line_start] == '\r') ++line_start;
    }
    // A last line without its line end is kept as it is.
    if (!out.copy(std::string_view(text).substr(line_start))) return -1;
    if (count > 0) field = out.text();
    return count;
}

std::string format_string(std::string_view text) {
    std::string out;
    int column = 0;
    bool capitalise = true;
    int pending_feeds = 0;
    // After the last white space of this line: where the input goes on and
    // where the output is cut back to when the line is full.
    std::size_t resume_input = std::string::npos;
    std::size_t cut_output = 0;
    bool capitalise_at_resume = false;
    // For each visible column of this line: where its character was read and
    // written, and whether a capital was due before it.
    struct Column {
        std::size_t read_at;
        std::size_t written_at;
        bool capitalise;
    };
    std::vector<Column> columns;

    auto new_line = [&] {
        column = 0;
        pending_feeds = 1;
        resume_input = std::string::npos;
        columns.clear();
    };

    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c == '&') {
            const std::string_view code = text.substr(i, 2);
            if (colour_strlen(code) > 0) {
                columns.push_back({i, out.size(), capitalise});
                ++column;
            }
            out += code;
            i += code.size();
            pending_feeds = 0;
        } else if (is_blank(c)) {
            ++i;
            if (c == '\r') continue;
            if (c == '\n' && pending_feeds != 0) {
                for (int n = 0; n < pending_feeds; ++n) out += "\n\r";
                new_line();
                capitalise = true;
                continue;
            }
            if (c == '\n') pending_feeds = 2;
            if (out.empty() || !is_blank(out.back())) out += capitalise ? "  " : " ";
            std::size_t blanks = out.size();
            while (blanks > 0 && out[blanks - 1] == ' ') --blanks;
            if (blanks < out.size() && column > 0) {
                resume_input = i;
                cut_output = blanks;
                capitalise_at_resume = capitalise;
            }
            continue;
        } else {
            columns.push_back({i, out.size(), capitalise});
            if (capitalise && std::isalpha(static_cast<unsigned char>(c))) {
                out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
                capitalise = false;
            } else {
                out += c;
            }
            ++column;
            if (c == '.' || c == '?' || c == '!') capitalise = true;
            pending_feeds = 0;
            ++i;
        }

        if (column < format_width) continue;
        // The words after the cut are read again on the new line, as they were first read.
        if (resume_input != std::string::npos) {
            out.resize(cut_output);
            i = resume_input;
            capitalise = capitalise_at_resume;
        } else {
            const Column& cut = columns[cut_word_at];
            out.resize(cut.written_at);
            out += '-';
            i = cut.read_at;
            capitalise = cut.capitalise;
        }
        out += "\n\r";
        new_line();
    }

    while (!out.empty() && is_blank(out.back())) out.pop_back();
    out += "\n\r";
    return out;
}
