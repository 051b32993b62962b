// The extra descriptions of rooms and objects as builders change them: the
// one a keyword finds, and the editors' "ed" actions.
#pragma once

#include <string_view>

#include "world/records/extra_descr.h"

struct Char;

// The first description whose keywords include the typed ones, or none.
[[nodiscard]] ExDesc* find_extra_descr(ExDescList& list, std::string_view keywords);

// "add" opens a new description of the keyword in the string editor; "edit",
// "delete" and "format" work on the one the keyword finds, else the builder
// is sent `not_found`. True when the list or a text changed or was opened.
bool change_extra_descr(Char& ch, ExDescList& list, std::string_view action, std::string_view keyword,
                        std::string_view not_found);
