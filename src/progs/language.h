// The text side of the program language: $-code expansion, string and
// number functions, and expressions. Text that a code inserted is marked,
// so that it is never expanded again nor read as a call.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct MprogContext;
struct FlagTableInfo;

// A text and, for each character, whether a code inserted it.
struct MarkedText {
    std::string text;
    std::vector<bool> inserted;

    MarkedText() = default;
    MarkedText(std::string_view plain) : text(plain), inserted(plain.size(), false) {}  // NOLINT
    MarkedText(const std::string& plain) : MarkedText(std::string_view(plain)) {}       // NOLINT
    MarkedText(const char* plain) : MarkedText(std::string_view(plain)) {}              // NOLINT
    void append(std::string_view part, bool from_code) {
        text += part;
        inserted.resize(text.size(), from_code);
    }
    void append(const MarkedText& part) {
        text += part.text;
        inserted.insert(inserted.end(), part.inserted.begin(), part.inserted.end());
    }
    [[nodiscard]] MarkedText substr(std::size_t from, std::size_t count = std::string::npos) const;
    // The part of this text that `rest`, a view of its end, holds.
    [[nodiscard]] MarkedText tail(std::string_view rest) const { return substr(text.size() - rest.size()); }
    [[nodiscard]] bool marked(std::size_t i) const { return i < inserted.size() && inserted[i]; }
    [[nodiscard]] bool any_marked(std::size_t from, std::size_t count) const;
};

// The first word as one_argument reads it, and the rest with its marks.
struct MarkedWord {
    std::string word;
    MarkedText rest;
};
[[nodiscard]] MarkedWord marked_argument(const MarkedText& line, bool lower);

// The longest program line after expansion.
inline constexpr std::size_t max_line_length = 255;

// Expands up to the first line end, cut at 255 characters.
[[nodiscard]] MarkedText expand_mprog_vars(const MarkedText& text, MprogContext& ctx);
[[nodiscard]] std::string strfunc(const MarkedText& call, MprogContext& ctx);
[[nodiscard]] std::string string_arg(const MarkedText& arg, MprogContext& ctx);
[[nodiscard]] std::string get_num_args(std::string_view text, std::string_view spec);
// The position of the bracket that closes the one at `pos`; npos when none.
// A character that is no bracket is its own closer. Brackets that a code
// inserted neither open nor close.
[[nodiscard]] std::size_t match_bracket(const MarkedText& text, std::size_t pos);

[[nodiscard]] int eval_expr(const MarkedText& text, MprogContext& ctx);
[[nodiscard]] int numfunc(const MarkedText& call, MprogContext& ctx);

// A call NAME(A, B, C, D) split into its name and arguments. Only the
// builder's own text makes a call: the name and its "(" must be his, and an
// inserted comma or bracket separates nothing.
struct FunctionCall {
    std::string name;
    std::vector<MarkedText> args;  // always four
};
// Where the call's "(" stands; npos when the text holds no call of the builder's.
[[nodiscard]] std::size_t call_open(const MarkedText& call);
// False when the argument list does not end.
[[nodiscard]] bool split_call(const MarkedText& call, FunctionCall& out);
// The call's four arguments with the run's codes expanded; an empty argument stays empty.
[[nodiscard]] std::vector<MarkedText> expand_call_args(const FunctionCall& call, MprogContext& ctx);

// The flag table that a registry keyword names, none for a keyword without one.
[[nodiscard]] const FlagTableInfo* find_flag_table(std::string_view keyword);
