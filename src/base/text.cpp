/*
 * These helpers compare, recase, test and cut text byte by byte, without state between calls. The
 * comparisons fold ASCII case and build on one another: the infix and position searches try
 * str_prefix at each start, and str_suffix hands the tail to str_cmp. Command lines go through
 * peek_word, which returns views into the caller's text, and one_argument, which copies the word
 * and can lower it. A view that is returned lives only as long as the text it was cut from.
 */
#include "base/text.h"

#include <cctype>
#include <climits>

namespace {
// The server never changes the locale, so tolower and toupper move only the
// ASCII letters; done here without the library call, as every comparison of
// names runs through these.
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

bool str_cmp(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return true;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return true;
    return false;
}

// An empty `a` begins every text, so the result is then false.
bool str_prefix(std::string_view a, std::string_view b) {
    if (a.size() > b.size()) return true;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return true;
    return false;
}

bool str_infix(std::string_view a, std::string_view b) {
    // An empty `a` counts as found, even in an empty `b`.
    if (a.empty()) return false;
    if (a.size() > b.size()) return true;
    for (std::size_t start = 0; start + a.size() <= b.size(); ++start)
        if (!str_prefix(a, b.substr(start))) return false;
    return true;
}

bool str_suffix(std::string_view a, std::string_view b) {
    // The length test must come first: with a longer `a` the unsigned subtraction would wrap and
    // substr would throw.
    return !(a.size() <= b.size() && !str_cmp(a, b.substr(b.size() - a.size())));
}

// The roles are the reverse of str_infix: `a` is searched and `b` is sought. An empty `b` is found
// at 0.
std::size_t str_str(std::string_view a, std::string_view b) {
    if (b.size() > a.size()) return std::string_view::npos;
    for (std::size_t start = 0; start + b.size() <= a.size(); ++start)
        if (!str_prefix(b, a.substr(start))) return start;
    return std::string_view::npos;
}

void replace_all(std::string& text, std::string_view from, std::string_view to) {
    // The search resumes behind what was just written, so "a" made "aa" turns "ba" into "baa" and
    // stops. `from` must not be empty, as an empty one matches at every position.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

std::string doubled(std::string_view text, char mark) {
    std::string out;
    for (char c : text) {
        out += c;
        if (c == mark) out += mark;
    }
    return out;
}

// Lowers all but the first letter and the code letters, then raises the first letter behind the
// leading codes: "&RHELLO World" becomes "&RHello world".
std::string capitalize(std::string_view text) {
    std::string out(text);
    for (std::size_t i = 1; i < out.size(); ++i)
        if (out[i - 1] != '&') out[i] = lower(out[i]);
    std::size_t i = 0;
    while (i + 1 < out.size() && out[i] == '&') i += 2;
    if (i < out.size() && out[i] != '&') out[i] = upper(out[i]);
    return out;
}

std::string upper_first(std::string_view text) {
    std::string out(text);
    // The cast matters: toupper is undefined for negative values other than EOF, which a signed
    // char above 127 would give.
    if (!out.empty()) out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
    return out;
}

std::string upper_first_after_colour(std::string_view text) {
    std::string out(text);
    std::size_t i = 0;
    while (i + 1 < out.size() && out[i] == '&') i += 2;
    if (i < out.size()) out[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[i])));
    return out;
}

std::string lower_case(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = lower(c);
    return out;
}

std::string str_upper(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = upper(c);
    return out;
}

// Only a blank starts a new word, and the other letters keep their case: "o'neil the-third"
// becomes "O'neil The-third".
std::string capitalize_words(std::string_view text) {
    std::string out(text);
    bool at_start = true;
    for (char& c : out) {
        if (c == ' ')
            at_start = true;
        else if (at_start)
            c = upper(c), at_start = false;
    }
    return out;
}

// Strips blanks only; tabs and line ends stay.
std::string trim_blanks(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return std::string(text);
}

// Tests the form, not the range: digits of any length pass, and atoi_sat then limits the value. A
// sign with nothing after it passes as well.
bool is_number(std::string_view text) {
    if (text.empty()) return false;
    if (text.front() == '+' || text.front() == '-') text.remove_prefix(1);
    for (char c : text)
        if (!is_digit(c)) return false;
    return true;
}

// Accepts one dot and one size letter, with no digit after the letter: "1.5m" passes, "5m2" and
// "1.2.3" do not. The value is not worked out here.
bool is_number_suffixed(std::string_view text) {
    if (text.empty()) return false;
    if (text.front() == '+' || text.front() == '-') text.remove_prefix(1);
    bool dot = false, suffix = false;
    for (char c : text) {
        if (c == '.') {
            if (dot) return false;
            dot = true;
        } else if (is_digit(c)) {
            if (suffix) return false;
        } else if (std::string_view("kKmMbBtT").find(c) != std::string_view::npos) {
            if (suffix) return false;
            suffix = true;
        } else {
            return false;
        }
    }
    return true;
}

bool is_vowel(char c) { return std::string_view("aeiou").find(lower(c)) != std::string_view::npos; }

int atoi_sat(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && is_space(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && is_digit(text[i]); ++i) {
        value = value * 10 + (text[i] - '0');
        // Held at 2147483648 on each step, so the next multiplication cannot overflow however many
        // digits follow. The one above INT_MAX is kept for negative numbers: "-99999999999" ends
        // as INT_MIN, and without the sign as INT_MAX.
        if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative) value = -value;
    return value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : static_cast<int>(value);
}

std::pair<int, std::string_view> number_argument(std::string_view text) {
    const auto dot = text.find('.');
    // Only the first dot divides, so "2.big.sword" gives 2 and "big.sword". is_number refuses an
    // empty text, so ".sword" stays whole with the count 1.
    if (dot != std::string_view::npos && is_number(text.substr(0, dot)))
        return {atoi_sat(text.substr(0, dot)), text.substr(dot + 1)};
    return {1, text};
}

// With 'long sword' orc the word is long sword and the rest is orc. A quote that is not closed
// runs to the end of the text, and a line of blanks gives two empty views.
std::pair<std::string_view, std::string_view> peek_word(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    // The quotes that may hold a word, and what closes each.
    char closer = 0;
    if (i < text.size()) {
        switch (text[i]) {
            case '\'': closer = '\''; break;
            case '"': closer = '"'; break;
            case '%': closer = '%'; break;
            case '(': closer = ')'; break;
            case '[': closer = ']'; break;
            case '{': closer = '}'; break;
            case '<': closer = '>'; break;
            default: break;
        }
        if (closer) ++i;
    }
    // The word's closer or blank is dropped with it.
    const std::size_t begin = i;
    if (closer)
        while (i < text.size() && text[i] != closer) ++i;
    else
        while (i < text.size() && !is_space(text[i])) ++i;
    const std::string_view word = text.substr(begin, i - begin);
    // Steps over the closer or the blank that ended the word; at the end of the text there is
    // nothing to step over.
    if (i < text.size()) ++i;
    while (i < text.size() && is_space(text[i])) ++i;
    return {word, text.substr(i)};
}

std::pair<std::string, std::string_view> one_argument(std::string_view text, bool lower_word) {
    const auto [typed, rest] = peek_word(text);
    std::string word(typed);
    if (lower_word)
        for (char& c : word) c = lower(c);
    return {std::move(word), rest};
}

// Width is counted in bytes, so colour codes take up room as well.
std::string wrap_text(std::string_view text, int width, int indent) {
    std::string out;
    bool first = true;
    while (!text.empty()) {
        // At least one character of room, even when the indent reaches the width, so that each
        // pass shortens the text and the loop ends.
        const std::size_t room = static_cast<std::size_t>(std::max(1, first ? width : width - indent));
        std::size_t take = text.size(), skip = 0;
        if (text.size() > room) {
            take = room;  // a word longer than the line is cut at the width
            // Looks back from the character just past the line, so a word that fills the width
            // exactly still fits. "hello world" at width 8 finds the blank at 5: "hello" is taken,
            // the blank is skipped, and "world" starts the next line.
            for (std::size_t back = room; back > 0; --back) {
                if (is_space(text[back])) {
                    take = back, skip = 1;
                    break;
                }
                // Nothing is skipped after a hyphen: "well-known" at width 6 becomes "well-" and
                // "known".
                if (text[back - 1] == '-') {  // the hyphen ends the line
                    take = back;
                    break;
                }
            }
        }
        if (!first) out.append(static_cast<std::size_t>(std::max(0, indent)), ' ');
        out.append(text.substr(0, take));
        out += "\n\r";
        text.remove_prefix(std::min(text.size(), take + skip));
        first = false;
    }
    while (!out.empty() && is_space(out.back())) out.pop_back();
    // The loop above has removed the last line end along with trailing white space, so the result
    // ends in exactly one; an empty text gives just that.
    return out + "\n\r";
}
