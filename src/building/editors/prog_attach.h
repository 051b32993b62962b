// The sub-commands that manage the mud programs of a room, object or mobile
// prototype, and the listing of an area's global programs.
#pragma once

#include <span>
#include <string_view>
#include <type_traits>

#include "world/records/object.h"
#include "world/records/prog.h"
#include "world/rules/carrying.h"
#include "world/rules/placement.h"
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

// The program rows of an editor, for a record with `mudprogs` and `progtypes`.
template <typename Record>
bool mpshow_row(Char& ch, Record& record, std::string_view argument) {
    olc_mpshow(ch, record.mudprogs, argument);
    return false;
}

template <typename Record, const auto& allowed>
bool mpadd_row(Char& ch, Record& record, std::string_view argument) {
    const int type = olc_mpadd(ch, record.mudprogs, argument, allowed);
    if (type < 0) return false;
    record.progtypes.set(static_cast<ProgType>(type));
    if constexpr (std::is_same_v<Record, Object>) note_floor_programs(record);
    if constexpr (std::is_same_v<Record, Mobile>) note_command_programs(record);
    return true;
}

template <typename Record>
bool mpdelete_row(Char& ch, Record& record, std::string_view argument) {
    return olc_mpdelete(ch, record.mudprogs, argument);
}

template <typename Record>
bool mpedit_row(Char& ch, Record& record, std::string_view argument) {
    return olc_mpedit(ch, record.mudprogs, argument);
}
