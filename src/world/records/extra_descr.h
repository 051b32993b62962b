// An extra description: keywords and the text shown when one is looked at.
// A text that starts with a period is shown without it.
#pragma once

#include "base/list.h"
#include "base/shared_string.h"

struct ExDesc {
    ListLink<ExDesc> link;
    SharedString keyword;
    SharedString description;
};
using ExDescList = List<ExDesc, &ExDesc::link>;

[[nodiscard]] ExDesc* new_extra_descr();
void free_extra_descr(ExDesc* ed);
void free_extra_descr_list(ExDescList& list);
