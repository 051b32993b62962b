// Name matching and the small lookups that many commands share: skills and
// planes by name, program listings, and the texts of large numbers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "world/records/prog.h"

struct EventType;
struct Obj;
struct Plane;

// True when every word of `text` begins some word of `names`, ignoring
// case; an empty text matches any name.
[[nodiscard]] bool is_name(std::string_view text, std::string_view names);

// The value of `text` in the table named by (a prefix of) `table_name`, as the
// database reader maps its words; NO_FLAG when nothing names it. "skill",
// "race", "liquid" and "event" go to their own lookups by name. The overload
// with `bits` also stores a set as flag_value does.
[[nodiscard]] int named_flag_value(std::string_view table_name, std::string_view text);
int named_flag_value(std::string_view table_name, std::string_view text, std::uint64_t& bits);

// Event types by whole name, ignoring case: the first such row, or -1 / none.
[[nodiscard]] int event_lookup(std::string_view name);
[[nodiscard]] const EventType* event_type_entry(std::string_view name);

// The first skill named exactly `name`, ignoring case; -1 for none.
[[nodiscard]] int skill_lookup_exact(std::string_view name);
// The plane named `name`, else the first whose name it begins; case-blind.
[[nodiscard]] Plane* plane_lookup(std::string_view name);

// Gold as an object, at the head of obj_list and nowhere yet: one coin, or a
// pile whose words grow with the amount. Nothing or less makes one coin.
[[nodiscard]] Obj& create_money(int amount);

// At most four significant characters and a group letter: 1234, 5.67K, 12.3M.
[[nodiscard]] std::string format_big_number(int n);
// A number as typed: an optional sign, digits, and an optional k, m, b or t
// suffix with a fraction before it ("-1.5k"); the sign covers the fraction.
// None for unreadable text; values beyond any purse stop at 10^18.
[[nodiscard]] std::optional<long long> parse_big_amount(std::string_view text);
// The same within an int; -1 when unreadable or beyond 32 bits.
[[nodiscard]] int parse_big_number(std::string_view text);

// Appends the listing of a record's programs and variables: everything for an
// empty selector, one program for a number, programs without text otherwise.
// A number that names no program replaces the whole text with a refusal.
void show_mpvars(std::string& out, const MudProgList& programs, std::string_view selector,
                 const MpVarList& variables);
