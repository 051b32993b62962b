// Text helpers shared by every command: case-blind comparisons, number tests,
// and cutting words off a typed line.
//
// The comparisons keep the game's old convention: they return true when the
// texts do NOT match, so `if (!str_cmp(a, b))` reads "if a is b".
#pragma once

#include <string>
#include <string_view>
#include <utility>

[[nodiscard]] bool str_cmp(std::string_view a, std::string_view b);
[[nodiscard]] bool str_prefix(std::string_view a, std::string_view b);  // false when a begins b
[[nodiscard]] bool str_infix(std::string_view a, std::string_view b);   // false when a is inside b
[[nodiscard]] bool str_suffix(std::string_view a, std::string_view b);  // false when a ends b
// The position in a where b first occurs ignoring case, or npos.
[[nodiscard]] std::size_t str_str(std::string_view a, std::string_view b);

[[nodiscard]] std::string capitalize(std::string_view text);  // colour codes kept
// The text with its first character upper-cased, and nothing else changed.
[[nodiscard]] std::string upper_first(std::string_view text);
// The same for the first letter after the leading colour codes ("&x" pairs).
[[nodiscard]] std::string upper_first_after_colour(std::string_view text);
[[nodiscard]] std::string lower_case(std::string_view text);
// The text with every `mark` written twice, so that a reader of codes ('$' for act,
// '&' for colour) shows it as written.
[[nodiscard]] std::string doubled(std::string_view text, char mark);
// Every `from` in the text made `to`, left to right; what a replacement writes is not searched again.
void replace_all(std::string& text, std::string_view from, std::string_view to);
[[nodiscard]] std::string str_upper(std::string_view text);
[[nodiscard]] std::string capitalize_words(std::string_view text);
[[nodiscard]] std::string trim_blanks(std::string_view text);
[[nodiscard]] bool is_number(std::string_view text);
[[nodiscard]] bool is_number_suffixed(std::string_view text);
[[nodiscard]] bool is_vowel(char c);
// Decimal text to int, saturating; junk after the digits is ignored, like atoi.
[[nodiscard]] int atoi_sat(std::string_view text);

// "2.sword" gives {2, "sword"}; "sword" and "x.sword" give {1, the whole text}.
[[nodiscard]] std::pair<int, std::string_view> number_argument(std::string_view text);

// Cuts the first word (quoted words allowed: '' "" %% () [] {} <>) off `text`.
// Returns the word and the rest with its leading white space skipped.
[[nodiscard]] std::pair<std::string, std::string_view> one_argument(std::string_view text, bool lower = true);
// The same cut without a copy: the word as typed, a view into `text`, for a
// caller that only compares it, ignoring case.
[[nodiscard]] std::pair<std::string_view, std::string_view> peek_word(std::string_view text);

// `text` broken into lines of `width`, continuation lines indented.
[[nodiscard]] std::string wrap_text(std::string_view text, int width, int indent);

// A cursor over a typed line: each word() cuts one argument off the front.
class Args {
  public:
    explicit Args(std::string_view line) : rest_(skip_blanks(line)) {}
    std::string word() {  // lower-cased
        auto [word, rest] = one_argument(rest_, true);
        rest_ = rest;
        return word;
    }
    std::string word_as_typed() {
        auto [word, rest] = one_argument(rest_, false);
        rest_ = rest;
        return word;
    }
    [[nodiscard]] std::string_view rest() const { return rest_; }
    [[nodiscard]] bool empty() const { return rest_.empty(); }

  private:
    static std::string_view skip_blanks(std::string_view s) {
        while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
        return s;
    }
    std::string_view rest_;
};
