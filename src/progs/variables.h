// Program variables: the locals of one run, and the persistent ones of a
// mobile, or of the object or room that a supermob stands for.
#pragma once

#include <string>
#include <string_view>

struct Char;
struct MprogContext;

// The persistent variable first, then the local one; empty when neither.
[[nodiscard]] std::string get_mpvar(const MprogContext& ctx, std::string_view name);
[[nodiscard]] std::string get_mob_mpvar(Char& mob, std::string_view name);
[[nodiscard]] bool has_mob_mpvar(Char& mob, std::string_view name);
void set_local_mpvar(MprogContext& ctx, std::string_view name, std::string_view value);
void delete_local_mpvar(MprogContext& ctx, std::string_view name);
void free_local_mpvars(MprogContext& ctx);
void set_mpvar(Char& mob, std::string_view name, std::string_view value);
void delete_mpvar(Char& mob, std::string_view name);
