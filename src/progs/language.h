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
    void append(std::string_view part, bool from_code) {
        text += part;
        inserted.resize(text.size(), from_code);
    }
    [[nodiscard]] MarkedText substr(std::size_t from, std::size_t count = std::string::npos) const;
    [[nodiscard]] bool marked(std::size_t i) const { return i < inserted.size() && inserted[i]; }
};

// The longest program line after expansion.
inline constexpr std::size_t max_line_length = 255;

// Expands up to the first line end, cut at 255 characters.
[[nodiscard]] MarkedText expand_mprog_vars(const MarkedText& text, MprogContext& ctx);
[[nodiscard]] std::string strfunc(std::string_view call, MprogContext& ctx);
[[nodiscard]] std::string string_arg(const MarkedText& arg, MprogContext& ctx);
[[nodiscard]] std::string get_num_args(std::string_view text, std::string_view spec);
// The position of the bracket that closes the one at `pos`; npos when none.
// A character that is no bracket is its own closer.
[[nodiscard]] std::size_t match_bracket(std::string_view text, std::size_t pos);

[[nodiscard]] int eval_expr(std::string_view text, MprogContext& ctx);
[[nodiscard]] int numfunc(std::string_view call, MprogContext& ctx);

// A call NAME(A, B, C, D) split into its name and arguments; false on a syntax error.
struct FunctionCall {
    std::string name;
    std::vector<std::string> args;  // always four
};
[[nodiscard]] bool split_call(std::string_view call, FunctionCall& out);
// The call's four arguments with the run's codes expanded; an empty argument stays empty.
[[nodiscard]] std::vector<MarkedText> expand_call_args(const FunctionCall& call, MprogContext& ctx);

// The flag table that a registry keyword names, none for a keyword without one.
[[nodiscard]] const FlagTableInfo* find_flag_table(std::string_view keyword);
