// Regular expressions for the programs' regmatch and the string editor: a
// compiled pattern remembers its last match, and the engine keeps one
// pending error text, which the last error sets.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

// The whole match and nine groups.
inline constexpr int regexp_groups = 10;
// The matching work one compiled pattern may do over its whole life; past it
// every match fails with the error "pattern too complex", so that no pattern
// can stall the game by backtracking.
inline constexpr long regexp_step_limit = 1'000'000;

struct Regexp;
struct RegexpDeleter {
    void operator()(Regexp* prog) const;
};
using RegexpPtr = std::unique_ptr<Regexp, RegexpDeleter>;

// A non-zero flag makes "\(" and "\)" group, zero plain parentheses. None
// when the pattern is bad; the error text says why.
[[nodiscard]] RegexpPtr regexp_compile(std::string_view pattern, int flag);
// Finds the leftmost match in `subject`, whose start is where "^" matches.
[[nodiscard]] bool regexp_exec(Regexp& prog, std::string_view subject);
// Whether the pattern matches only at the start of its subject.
[[nodiscard]] bool regexp_anchored(const Regexp& prog);
// Where group n (0 the whole match) of the last match lies in its subject:
// the offsets of its first character and of the one after its last; none
// when the group took no part.
[[nodiscard]] std::optional<std::pair<std::size_t, std::size_t>> regexp_group(const Regexp& prog, int n);
// `source` with "&" replaced by the last match in `subject` and a backslash
// and digit by that group; none, with the error "line too long", when the
// result and its terminator would not fit in `room` bytes.
[[nodiscard]] std::optional<std::string> regsub(const Regexp& prog, std::string_view subject,
                                                std::string_view source, std::size_t room);

void regexp_error(std::string_view message);
// The pending error text, empty for none; taking it clears it.
[[nodiscard]] std::string take_regexp_error();
[[nodiscard]] bool regexp_error_pending();
