// The server's own regular expressions: "regmatch", "r " trigger lists and
// the editor's replace. A small backtracking matcher whose work is bounded,
// so that no pattern a player can type stalls the game.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct Regexp;

// With a non-zero flag "\(" and "\)" group and plain parentheses are
// ordinary; with zero it is the other way round. None after an error.
[[nodiscard]] std::unique_ptr<Regexp, void (*)(Regexp*)> regexp_compile(std::string_view pattern, int flag);
// True on a match; the parts are then read with `regexp_group`.
[[nodiscard]] bool regexp_exec(Regexp& prog, std::string_view subject);
// Part n of the last match (0 the whole, 1..9 groups); none when it took no part.
[[nodiscard]] std::optional<std::string_view> regexp_group(const Regexp& prog, int n);
// The template with "&" and "\1".."\9" replaced by the parts of the last
// match; none (and the error set) when the result would exceed `size`
// characters with its terminating NUL.
[[nodiscard]] std::optional<std::string> regsub(const Regexp& prog, std::string_view source,
                                                std::size_t size);
// The engine's error text: the last one set wins.
void regexp_error(std::string_view message);
[[nodiscard]] const std::string& regexp_error_text();
