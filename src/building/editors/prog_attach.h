// The sub-commands that manage the mud programs of a room, object or mobile
// prototype, and the listing of an area's global programs.
#pragma once

#include <span>
#include <string_view>

#include "world/records/prog.h"
#include "world/tables/flags.h"

struct Char;

void olc_mpshow(Char& ch, MudProgList& list, std::string_view argument);
// The trigger type to mark in the record's `progtypes`, or -1 when nothing was added.
int olc_mpadd(Char& ch, MudProgList& list, std::string_view argument, std::span<const ProgType> allowed);
bool olc_mpdelete(Char& ch, MudProgList& list, std::string_view argument);
bool olc_mpedit(Char& ch, MudProgList& list, std::string_view argument);
bool olc_gmplist(Char& ch, std::string_view argument);

// Whether the builder's own security admits him to programs (above 5); he
// is told when not.
[[nodiscard]] bool may_use_mudprogs(Char& ch);
