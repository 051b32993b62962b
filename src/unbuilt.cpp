// Functions whose real homes are not written yet.
#include "server/startup.h"

#include "base/log.h"

int run_server(int, char**) {
    log_string("The server is not built yet.");
    return 1;
}

// The names the file format takes from the game's tables, until those tables
// are built: flag tables by registry keyword; no skills, races, liquids or
// event types yet.
#include "base/text.h"
#include "world/storage/mapping.h"
#include "world/tables/flags.h"

namespace {
struct RegistryRow {
    const char* keyword;
    FlagTable words;
    MapKind kind;
};
const RegistryRow registry_stand_in[] = {
    {"room", room_flags, MapKind::mask},
    {"sector", sector_table, MapKind::value},
    {"extra", extra_flags, MapKind::mask},
    {"wear", wear_flags, MapKind::mask},
    {"wear-loc", wear_loc_table, MapKind::value},
    {"apply", apply_table, MapKind::value},
    {"affect", affect_flags, MapKind::vector},
    {"act", act_flags, MapKind::vector},
    {"evextra", evextra_flags, MapKind::mask},
    {"type", item_type_table, MapKind::value},
    {"materials", materials_table, MapKind::value},
    {"exit", exit_flags, MapKind::mask},
    {"sex", sex_table, MapKind::value},
    {"limbs", limbs_flags, MapKind::mask},
    {"class", class_name_table, MapKind::value},
    {"mudprogs", mudprogs_table, MapKind::value},
    {"area", area_flags, MapKind::mask},
    {"dir", dir_table, MapKind::value},
    {"clan", clan_type_table, MapKind::value},
    {"magic", magic_table, MapKind::value},
    {"sacrifice", sacrifice_flags, MapKind::mask},
    {"pcact", pcact_flags, MapKind::vector},
    {"channel", channel_flags, MapKind::mask},
    {"weapon", weapon_table, MapKind::value},
    {"container", container_flags, MapKind::mask},
    {"furniture", furniture_flags, MapKind::mask},
    {"mor", mor_flags, MapKind::mask},
    {"sysinfo", sysinfo_flags, MapKind::mask},
    {"apply-name", apply_name_table, MapKind::value},
    {"wear-loc-long", wear_loc_long_table, MapKind::value},
    {"raceperm", raceperm_flags, MapKind::mask},
    {"language", language_table, MapKind::value},
    {"position", position_table, MapKind::value},
};
}  // namespace

std::optional<MappingTable> flag_table_by_keyword(std::string_view prefix) {
    for (const RegistryRow& row : registry_stand_in)
        if (!str_prefix(prefix, row.keyword)) return MappingTable{row.kind, row.words};
    return std::nullopt;
}
int skill_by_name(std::string_view) { return -1; }
std::string_view skill_name(int) { return {}; }
int race_by_name(std::string_view) { return -1; }
std::string_view race_name(int) { return {}; }
int liquid_by_name(std::string_view) { return -1; }
std::string_view liquid_name(int) { return {}; }
int event_by_name(std::string_view) { return -1; }
std::string_view event_name(int) { return {}; }
