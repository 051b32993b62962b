// Skill numbers: the row a name finds, and the globals that hold the numbers
// of the rows the code names.
#include <cctype>

#include "base/log.h"
#include "base/text.h"
#include "world/tables/skills.h"

namespace {

bool same_letter(char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
}

}  // namespace

int skill_lookup(std::string_view name) {
    if (name.empty()) return -1;
    for (int sn = 0; sn < MAX_SKILL; ++sn) {
        std::string_view row = skill_table[sn].name;
        if (same_letter(row.front(), name.front()) && !str_prefix(name, row)) return sn;
    }
    return -1;
}

void assign_gsns() {
    log_string("Assigning global skill numbers.");
    for (int sn = 0; sn < MAX_SKILL; ++sn)
        if (int* gsn = skill_table[sn].pgsn) *gsn = sn;
}
