// Functions whose real homes are not written yet.
#include "server/startup.h"

#include <span>
#include <string>
#include <vector>

#include "base/log.h"
#include "building/admin/authority.h"
#include "building/admin/discipline.h"
#include "building/admin/intervention.h"
#include "building/admin/observation.h"
#include "building/admin/server_control.h"
#include "building/admin/set_commands.h"
#include "building/editors/editor_frame.h"
#include "building/editors/editor_help.h"
#include "building/editors/prog_attach.h"
#include "combat/fight/damage.h"
#include "combat/fight/defences.h"
#include "combat/fight/rounds.h"
#include "combat/magic/casting.h"
#include "combat/magic/item_magic.h"
#include "combat/skills/combat_skills.h"
#include "combat/skills/holds.h"
#include "combat/specials/specials.h"
#include "commands/info/look.h"
#include "commands/society/clans.h"
#include "commands/society/groups.h"
#include "commands/society/quests.h"
#include "commands/society/religions.h"
#include "commands/society/services.h"
#include "commands/society/trade.h"
#include "commands/talk/auction.h"
#include "commands/talk/channels.h"
#include "commands/talk/languages.h"
#include "commands/talk/wiznet.h"
#include "server/command_table.h"
#include "server/event_commands.h"
#include "world/output/act.h"
#include "world/output/editor_commands.h"
#include "world/output/send.h"
#include "world/output/string_editor.h"
#include "world/records/area.h"
#include "world/records/char.h"
#include "world/records/clan.h"
#include "world/records/descriptor.h"
#include "world/records/event.h"
#include "world/records/object.h"
#include "world/records/room.h"
#include "world/records/sysinfo.h"
#include "world/records/world.h"
#include "world/rules/carrying.h"
#include "world/rules/events.h"
#include "world/rules/lookups.h"
#include "world/rules/placement.h"
#include "world/rules/trust.h"
#include "world/storage/player_files.h"
#include "world/storage/storage_commands.h"
#include "world/storage/system_files.h"
#include "world/upcalls.h"

// What the clock calls in the fight, the programs and the commands until they are built.
// An object's close look, until looking can show one where it lies.
void examine_object(Char& ch, Obj& obj) { do_examine(ch, format("#o%d", obj.unique_key)); }

// Command handlers, by the header that declares them: each does nothing until built.
// combat/fight/defences.h
// combat/magic/casting.h
// combat/magic/item_magic.h
// server/socials.h

// What the fight asks of magic, special functions and juggling until they are built.
