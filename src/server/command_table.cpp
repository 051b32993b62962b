/*
 * Maps what a player types to a command: the first row in the table that the word begins and whose
 * level the trust reaches. The rows are constant data, and their order decides between names that
 * share a beginning. As the program starts, make_prefix_index turns every beginning of every name
 * into a key of a hash table, leaving out rows that could never win. find_command packs the word
 * in the same way and probes that table instead of walking the rows. Both sides must go on using
 * the same pack, slot_of and stepping, or words will no longer be found. command_words lists the
 * rows for other callers.
 */
#include "world/tables/command_table.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <map>
#include <vector>

#include "base/scan.h"
#include "base/text.h"
#include "building/admin/authority.h"
#include "building/admin/discipline.h"
#include "building/admin/intervention.h"
#include "building/admin/observation.h"
#include "building/admin/server_control.h"
#include "building/admin/set_commands.h"
#include "building/editors/editor_frame.h"
#include "building/editors/editor_help.h"
#include "building/editors/pose_editor.h"
#include "building/editors/resets.h"
#include "building/editors/scriptsave.h"
#include "combat/fight/damage.h"
#include "combat/fight/defences.h"
#include "combat/magic/casting.h"
#include "combat/magic/item_magic.h"
#include "combat/skills/combat_skills.h"
#include "combat/skills/holds.h"
#include "commands/info/help.h"
#include "commands/info/information.h"
#include "commands/info/inventory.h"
#include "commands/info/look.h"
#include "commands/info/practice.h"
#include "commands/info/reports.h"
#include "commands/info/score.h"
#include "commands/info/settings.h"
#include "commands/info/statistics.h"
#include "commands/info/who.h"
#include "commands/movement/doors.h"
#include "commands/movement/movement.h"
#include "commands/movement/positions.h"
#include "commands/movement/recall.h"
#include "commands/movement/stealth.h"
#include "commands/movement/throwing.h"
#include "commands/movement/tracking.h"
#include "commands/objects/burying.h"
#include "commands/objects/crafts.h"
#include "commands/objects/eating.h"
#include "commands/objects/herbalism.h"
#include "commands/objects/sacrifice.h"
#include "commands/objects/shops.h"
#include "commands/objects/smiths.h"
#include "commands/objects/taking.h"
#include "commands/objects/wearing.h"
#include "commands/society/clans.h"
#include "commands/society/groups.h"
#include "commands/society/quests.h"
#include "commands/society/religions.h"
#include "commands/society/services.h"
#include "commands/society/trade.h"
#include "commands/talk/auction.h"
#include "commands/talk/channels.h"
#include "commands/talk/languages.h"
#include "commands/talk/notes.h"
#include "commands/talk/say.h"
#include "progs/mob_commands.h"
#include "progs/prog_stat.h"
#include "server/alias.h"
#include "server/event_commands.h"
#include "server/socials.h"
#include "world/output/editor_commands.h"
#include "world/storage/storage_commands.h"
#include "world/upcalls.h"

namespace {

// A row placed earlier wins over later ones for every beginning they share: "re" finds "rest" and
// only "rec" finds "recall", because "rest" stands first. An exact name has no precedence, so
// "fee" must stay before "feed" to be found at all. The cut-off names rest on this too: "shutdow"
// catches every shorter form, and only the whole word gets past it to do_shutdown. A field left
// out takes the default that Command gives it, and the fields must keep the order in which Command
// declares them. New rows go before the empty one at the end.
constexpr Command rows[] = {
    {.name = "north", .handler = do_north, .position = POS_STANDING},
    {.name = "east", .handler = do_east, .position = POS_STANDING},
    {.name = "south", .handler = do_south, .position = POS_STANDING},
    {.name = "west", .handler = do_west, .position = POS_STANDING},
    {.name = "up", .handler = do_up, .position = POS_STANDING},
    {.name = "down", .handler = do_down, .position = POS_STANDING},
    {.name = "affects", .handler = do_affects, .position = POS_STUNNED},
    {.name = "buy", .handler = do_buy, .position = POS_SITTING},
    {.name = "cast", .handler = do_cast, .position = POS_FIGHTING},
    {.name = "exits", .handler = do_exits, .position = POS_RESTING},
    {.name = "get", .handler = do_get, .position = POS_RESTING},
    {.name = "group", .handler = do_group, .position = POS_SLEEPING},
    {.name = "holypower", .handler = do_holypower, .position = POS_FIGHTING, .level = 5},
    {.name = "inventory", .handler = do_inventory},
    {.name = "immtalk", .handler = do_immtalk, .level = 300},
    {.name = "kill", .handler = do_kill, .position = POS_FIGHTING},
    {.name = "look", .handler = do_look, .position = POS_RESTING},
    {.name = "open", .handler = do_open, .position = POS_RESTING},
    {.name = "order", .handler = do_order, .position = POS_RESTING, .log = LogMode::always},
    {.name = "quaff", .handler = do_quaff, .position = POS_RESTING},
    {.name = "racial", .handler = do_racial, .position = POS_FIGHTING},
    {.name = "rest", .handler = do_rest, .position = POS_SLEEPING},
    {.name = "recall", .handler = do_recall, .position = POS_FIGHTING},
    {.name = "/", .handler = do_recall, .position = POS_FIGHTING},
    {.name = "seniortalk", .handler = do_seniortalk, .level = 800},
    {.name = "sit", .handler = do_sit, .position = POS_SLEEPING},
    {.name = "sleep", .handler = do_sleep, .position = POS_SLEEPING},
    {.name = "stand", .handler = do_stand, .position = POS_SLEEPING},
    {.name = "tell", .handler = do_tell, .position = POS_RESTING},
    {.name = "wake", .handler = do_wake, .position = POS_SLEEPING},
    {.name = "wear", .handler = do_wear, .position = POS_RESTING},
    {.name = "wield", .handler = do_wield, .position = POS_RESTING},
    {.name = "wizhelp", .handler = do_wizhelp, .level = 300},
    {.name = "areas", .handler = do_areas},
    {.name = "bug", .handler = do_bug},
    {.name = "color", .handler = do_colour},
    {.name = "colour", .handler = do_colour},
    {.name = "commands", .handler = do_commands},
    {.name = "compare", .handler = do_compare, .position = POS_RESTING},
    {.name = "consider", .handler = do_consider, .position = POS_RESTING},
    {.name = "credits", .handler = do_credits},
    {.name = "equipment", .handler = do_equipment},
    {.name = "examine", .handler = do_examine, .position = POS_RESTING},
    {.name = "help", .handler = do_help},
    {.name = "highest", .handler = do_highest, .position = POS_SLEEPING},
    {.name = "idea", .handler = do_idea},
    {.name = "magic", .handler = do_magic},
    {.name = "pagelength", .handler = do_pagelength},
    {.name = "quest", .handler = do_quest, .position = POS_RESTING},
    {.name = "raceinfo", .handler = do_raceinfo},
    {.name = "report", .handler = do_report},
    {.name = "read", .handler = do_read, .position = POS_RESTING},
    {.name = "scan", .handler = do_scan, .position = POS_RESTING},
    {.name = "score", .handler = do_score},
    {.name = "slist", .handler = do_slist},
    {.name = "socials", .handler = do_socials},
    {.name = "spells", .handler = do_spells, .position = POS_SLEEPING},
    {.name = "time", .handler = do_time},
    {.name = "typo", .handler = do_typo},
    {.name = "weather", .handler = do_weather, .position = POS_RESTING},
    {.name = "who", .handler = do_who},
    {.name = "whois", .handler = do_whois},
    {.name = "wizlist", .handler = do_wizlist},
    {.name = "backstab", .handler = do_backstab, .position = POS_STANDING},
    {.name = "berserk", .handler = do_berserk, .position = POS_FIGHTING},
    {.name = "bs", .handler = do_backstab, .position = POS_STANDING},
    {.name = "charge", .handler = do_charge, .position = POS_STANDING},
    {.name = "circle", .handler = do_circle, .position = POS_FIGHTING},
    {.name = "combo", .handler = do_combo, .position = POS_FIGHTING, .level = 10},
    {.name = "disarm", .handler = do_disarm, .position = POS_FIGHTING},
    {.name = "fee", .handler = do_fee, .position = POS_FIGHTING},
    {.name = "feed", .handler = do_feed, .position = POS_FIGHTING},
    {.name = "flee", .handler = do_flee, .position = POS_FIGHTING},
    {.name = "headbutt", .handler = do_headbutt, .position = POS_FIGHTING},
    {.name = "impale", .handler = do_impale, .position = POS_FIGHTING},
    {.name = "kick", .handler = do_kick, .position = POS_FIGHTING},
    {.name = "ram", .handler = do_ram, .position = POS_FIGHTING},
    {.name = "rescue", .handler = do_rescue, .position = POS_FIGHTING},
    {.name = "quicken", .handler = do_quicken, .position = POS_FIGHTING},
    {.name = "slit", .handler = do_slit, .position = POS_STANDING},
    {.name = "smash", .handler = do_smash, .position = POS_FIGHTING},
    {.name = "snapkick", .handler = do_snapkick, .position = POS_FIGHTING},
    {.name = "stake", .handler = do_stake, .position = POS_STANDING},
    {.name = "stomp", .handler = do_stomp, .position = POS_FIGHTING},
    {.name = "strangle", .handler = do_strangle, .position = POS_FIGHTING},
    {.name = "surge", .handler = do_surge, .position = POS_FIGHTING},
    {.name = "throw", .handler = do_throw, .position = POS_FIGHTING},
    {.name = "trip", .handler = do_trip, .position = POS_FIGHTING},
    {.name = "whirlwind", .handler = do_whirlwind, .position = POS_FIGHTING},
    {.name = "answer", .handler = do_answer, .position = POS_SLEEPING, .level = 3},
    {.name = "auction", .handler = do_auction, .position = POS_SLEEPING, .level = 3},
    {.name = "beep", .handler = do_beep, .position = POS_RESTING, .level = 20},
    {.name = "board", .handler = do_board, .position = POS_SLEEPING},
    {.name = "busy", .handler = do_busy, .position = POS_SLEEPING, .level = 20},
    {.name = "chat", .handler = do_chat, .position = POS_SLEEPING},
    {.name = ".", .handler = do_chat, .position = POS_SLEEPING},
    {.name = "congratulate", .handler = do_congratulate, .position = POS_SLEEPING, .level = 3},
    {.name = "deaf", .handler = do_deaf, .position = POS_SLEEPING},
    {.name = "emote", .handler = do_emote, .position = POS_RESTING},
    {.name = ",", .handler = do_emote, .position = POS_RESTING},
    {.name = "grtz", .handler = do_grtz, .position = POS_SLEEPING, .level = 3},
    {.name = "$", .handler = do_grtz, .position = POS_SLEEPING, .level = 3},
    {.name = "gtell", .handler = do_gtell},
    {.name = ";", .handler = do_gtell},
    {.name = "music", .handler = do_music, .position = POS_SLEEPING, .level = 3},
    {.name = "note", .handler = do_note, .position = POS_SLEEPING},
    {.name = "question", .handler = do_question, .position = POS_SLEEPING, .level = 3},
    {.name = "reply", .handler = do_reply, .position = POS_SLEEPING},
    {.name = "say", .handler = do_say, .position = POS_SLEEPING},
    {.name = "'", .handler = do_say, .position = POS_SLEEPING},
    {.name = "shout", .handler = do_shout, .position = POS_RESTING, .level = 3},
    {.name = "yell", .handler = do_yell, .position = POS_RESTING, .level = 3},
    {.name = "brandish", .handler = do_brandish, .position = POS_RESTING},
    {.name = "brew", .handler = do_brew, .position = POS_SITTING},
    {.name = "bury", .handler = do_bury, .position = POS_STANDING},
    {.name = "carve", .handler = do_carve, .position = POS_STANDING},
    {.name = "close", .handler = do_close, .position = POS_RESTING},
    {.name = "dig", .handler = do_dig, .position = POS_STANDING},
    {.name = "disable", .handler = do_disable, .position = POS_STANDING},
    {.name = "donate", .handler = do_donate, .position = POS_RESTING},
    {.name = "drink", .handler = do_drink, .position = POS_RESTING},
    {.name = "drop", .handler = do_drop, .position = POS_RESTING},
    {.name = "eat", .handler = do_eat, .position = POS_RESTING},
    {.name = "embalm", .handler = do_embalm, .position = POS_STANDING},
    {.name = "fill", .handler = do_fill, .position = POS_RESTING},
    {.name = "give", .handler = do_give, .position = POS_RESTING},
    {.name = "harvest", .handler = do_harvest, .position = POS_RESTING},
    {.name = "hold", .handler = do_hold, .position = POS_RESTING},
    {.name = "juggle", .handler = do_juggle, .position = POS_STANDING},
    {.name = "list", .handler = do_list, .position = POS_SITTING},
    {.name = "lock", .handler = do_lock, .position = POS_RESTING},
    {.name = "modify", .handler = do_modify, .position = POS_SITTING},
    {.name = "pick", .handler = do_pick, .position = POS_RESTING},
    {.name = "prepare", .handler = do_prepare, .position = POS_RESTING},
    {.name = "put", .handler = do_put, .position = POS_RESTING},
    {.name = "quaff", .handler = do_quaff, .position = POS_RESTING},
    {.name = "recite", .handler = do_recite, .position = POS_RESTING},
    {.name = "repair", .handler = do_repair, .position = POS_SITTING},
    {.name = "remove", .handler = do_remove, .position = POS_RESTING},
    {.name = "sell", .handler = do_sell, .position = POS_SITTING},
    {.name = "take", .handler = do_get, .position = POS_RESTING},
    {.name = "sacrifice", .handler = do_sacrifice, .position = POS_RESTING},
    {.name = "scribe", .handler = do_scribe, .position = POS_SITTING},
    {.name = "sharpen", .handler = do_sharpen, .position = POS_STANDING},
    {.name = "unlock", .handler = do_unlock, .position = POS_RESTING},
    {.name = "value", .handler = do_value, .position = POS_SITTING},
    {.name = "zap", .handler = do_zap, .position = POS_RESTING},
    {.name = "auto", .handler = do_auto},
    {.name = "autoexit", .handler = do_autoexit},
    {.name = "autogold", .handler = do_autogold},
    {.name = "autoloot", .handler = do_autoloot},
    {.name = "autosac", .handler = do_autosac},
    {.name = "autosplit", .handler = do_autosplit},
    {.name = "blank", .handler = do_blank},
    {.name = "brief", .handler = do_brief},
    {.name = "channels", .handler = do_channels},
    {.name = "combine", .handler = do_combine},
    {.name = "config", .handler = do_config},
    {.name = "description", .handler = do_description},
    {.name = "password", .handler = do_password, .log = LogMode::never},
    {.name = "prompt", .handler = do_prompt},
    {.name = "setmin", .handler = do_setmin},
    {.name = "setmout", .handler = do_setmout},
    {.name = "setname", .handler = do_setname},
    {.name = "title", .handler = do_title},
    {.name = "wimpy", .handler = do_wimpy},
    {.name = "clan", .handler = do_clan, .position = POS_STANDING, .level = 10},
    {.name = "clans", .handler = do_clans, .position = POS_STANDING, .level = 10},
    {.name = "clantalk", .handler = do_clantalk, .position = POS_SLEEPING, .level = 10},
    {.name = ")", .handler = do_clantalk, .position = POS_SLEEPING, .level = 10},
    {.name = "guild", .handler = do_guild, .position = POS_STANDING, .level = 10},
    {.name = "guilds", .handler = do_guilds, .position = POS_SLEEPING, .level = 10},
    {.name = "leave", .handler = do_leave, .level = 10, .log = LogMode::always},
    {.name = "order", .handler = do_clan, .position = POS_STANDING, .level = 10},
    {.name = "orders", .handler = do_orders, .position = POS_SLEEPING, .level = 10},
    {.name = "religion", .handler = do_religion, .level = 10},
    {.name = "afk", .handler = do_afk, .position = POS_SLEEPING},
    {.name = "aliases", .handler = do_aliases, .position = POS_SLEEPING},
    {.name = "appraise", .handler = do_appraise, .position = POS_SITTING},
    {.name = "arena", .handler = do_arena, .position = POS_STANDING},
    {.name = "bank", .handler = do_bank, .position = POS_STANDING},
    {.name = "bashdoor", .handler = do_bashdoor, .position = POS_STANDING},
    {.name = "battle", .handler = do_battle, .position = POS_STANDING, .log = LogMode::always},
    {.name = "battle", .handler = do_battle, .position = POS_STANDING, .level = 800, .log = LogMode::always},
    {.name = "become", .handler = do_become, .position = POS_SLEEPING, .level = 10, .log = LogMode::always},
    {.name = "blink", .handler = do_blink, .position = POS_SLEEPING},
    {.name = "bounty", .handler = do_bounty, .position = POS_SITTING, .level = 10},
    {.name = "call", .handler = do_call, .position = POS_SITTING},
    {.name = "chameleon power", .handler = do_chameleon_power, .position = POS_STANDING},
    {.name = "condition", .handler = do_condition, .position = POS_SLEEPING},
    {.name = "count", .handler = do_count, .level = 20},
    {.name = "drag", .handler = do_drag, .position = POS_STANDING, .level = 5},
    {.name = "delet", .handler = do_delet, .position = POS_STANDING, .level = 2, .log = LogMode::never},
    {.name = "delete", .handler = do_delete, .position = POS_STANDING, .level = 2, .log = LogMode::never},
    {.name = "enter", .handler = do_enter, .position = POS_STANDING},
    {.name = "engrave", .handler = do_engrave, .position = POS_STANDING},
    {.name = "focus", .handler = do_focus, .position = POS_RESTING, .level = 5},
    {.name = "follow", .handler = do_follow, .position = POS_RESTING},
    {.name = "forage", .handler = do_forage, .position = POS_STANDING},
    {.name = "heal", .handler = do_heal, .position = POS_RESTING},
    {.name = "heighten senses", .handler = do_heighten_senses, .position = POS_STANDING},
    {.name = "hide", .handler = do_hide, .position = POS_RESTING},
    {.name = "hire", .handler = do_hire, .position = POS_SITTING},
    {.name = "ispell", .handler = do_ispell, .position = POS_SLEEPING},
    {.name = "last", .handler = do_last, .position = POS_SLEEPING},
    {.name = "lighten", .handler = do_lighten, .position = POS_SITTING},
    {.name = "mobdeath", .handler = do_mobdeath, .position = POS_SLEEPING, .level = 20},
    {.name = "movehidden", .handler = do_movehidden, .position = POS_STANDING},
    {.name = "multiclas", .handler = do_multiclas, .position = POS_SLEEPING, .level = 50},
    {.name = "multiclass", .handler = do_multiclass, .position = POS_SLEEPING, .level = 50},
    {.name = "poison weapon", .handler = do_poison_weapon, .position = POS_SLEEPING},
    {.name = "pose", .handler = do_pose, .position = POS_STANDING, .level = 2},
    {.name = "practice", .handler = do_practice, .position = POS_SLEEPING},
    {.name = "pray", .handler = do_pray, .position = POS_STANDING, .level = 5},
    {.name = "push", .handler = do_push, .position = POS_STANDING, .level = 5},
    {.name = "qui", .handler = do_qui},
    {.name = "quit", .handler = do_quit},
    {.name = "random", .handler = do_random, .position = POS_RESTING},
    {.name = "save", .handler = do_save},
    {.name = "sleep", .handler = do_sleep, .position = POS_SLEEPING},
    {.name = "smith", .handler = do_smith, .position = POS_STANDING},
    {.name = "snare", .handler = do_snare, .position = POS_FIGHTING},
    {.name = "sneak", .handler = do_sneak, .position = POS_STANDING},
    {.name = "speak", .handler = do_speak, .position = POS_SLEEPING},
    {.name = "split", .handler = do_split, .position = POS_RESTING},
    {.name = "statistics", .handler = do_statistics, .level = 20},
    {.name = "steal", .handler = do_steal, .position = POS_STANDING},
    {.name = "study", .handler = do_study, .position = POS_STANDING},
    {.name = "sysinfo", .handler = do_sysinfo, .level = 20},
    {.name = "taunt", .handler = do_taunt, .position = POS_STANDING},
    {.name = "tend", .handler = do_tend, .position = POS_SITTING},
    {.name = "track", .handler = do_track, .position = POS_STANDING},
    {.name = "trade", .handler = do_trade, .position = POS_RESTING},
    {.name = "train", .handler = do_train, .position = POS_RESTING},
    {.name = "untangle", .handler = do_untangle, .position = POS_SITTING},
    {.name = "uptime", .handler = do_uptime, .level = 20},
    {.name = "visible", .handler = do_visible, .position = POS_SLEEPING},
    {.name = "wake", .handler = do_wake, .position = POS_SLEEPING},
    {.name = "where", .handler = do_where, .position = POS_RESTING},
    {.name = "worth", .handler = do_worth, .position = POS_SLEEPING},
    {.name = "mpcomm", .handler = do_mpcomm},
    {.name = "fileoutput", .handler = do_fileoutput, .level = 1000, .log = LogMode::always},
    {.name = "<", .handler = do_fileoutput, .level = 1000, .log = LogMode::always},
    {.name = "imtlset", .handler = do_imtlset, .level = 1000, .log = LogMode::always},
    {.name = "test", .handler = do_test, .level = 1000, .log = LogMode::always},
    {.name = "aestat", .handler = do_aestat, .level = 900},
    {.name = "advance", .handler = do_advance, .level = 900, .log = LogMode::always},
    {.name = "cedit", .handler = do_cedit, .level = 900},
    {.name = "confiscate", .handler = do_confiscate, .level = 900, .log = LogMode::always},
    {.name = "copyove", .handler = do_copyove, .level = 900},
    {.name = "copyover", .handler = do_copyover, .level = 900, .log = LogMode::always},
    {.name = "force", .handler = do_force, .level = 900, .log = LogMode::always},
    {.name = "grant", .handler = do_grant, .level = 900, .log = LogMode::always},
    {.name = "log", .handler = do_log, .level = 900, .log = LogMode::always},
    {.name = "mestat", .handler = do_mestat, .level = 900},
    {.name = "mset", .handler = do_mset, .level = 900, .log = LogMode::always},
    {.name = "numlock", .handler = do_numlock, .level = 900, .log = LogMode::always},
    {.name = "oestat", .handler = do_oestat, .level = 900},
    {.name = "pestat", .handler = do_pestat, .level = 900},
    {.name = "pledit", .handler = do_pledit, .level = 900},
    {.name = "pload", .handler = do_pload, .level = 900, .log = LogMode::always},
    {.name = "punload", .handler = do_punload, .level = 900},
    {.name = "reboo", .handler = do_reboo, .level = 900},
    {.name = "reboot", .handler = do_reboot, .level = 900, .log = LogMode::always},
    {.name = "reledit", .handler = do_reledit, .level = 900},
    {.name = "repeat", .handler = do_repeat, .position = POS_STANDING, .level = 900, .log = LogMode::always},
    {.name = "restat", .handler = do_restat, .level = 900},
    {.name = "shutdow", .handler = do_shutdow, .level = 900},
    {.name = "shutdown", .handler = do_shutdown, .level = 900, .log = LogMode::always},
    {.name = "sstime", .handler = do_sstime, .level = 900, .log = LogMode::always},
    {.name = "toad", .handler = do_toad, .level = 900, .log = LogMode::always},
    {.name = "wizlock", .handler = do_wizlock, .level = 900, .log = LogMode::always},
    {.name = "builder", .handler = do_builder, .level = 850, .log = LogMode::always},
    {.name = "hedit", .handler = do_hedit, .level = 850},
    {.name = "slookup", .handler = do_slookup, .level = 850},
    {.name = "sset", .handler = do_sset, .level = 850, .log = LogMode::always},
    {.name = "trust", .handler = do_trust, .level = 850, .log = LogMode::always},
    {.name = "wizify", .handler = do_wizify, .level = 850, .log = LogMode::always},
    {.name = "wsave", .handler = do_wsave, .level = 850, .log = LogMode::always},
    {.name = "allow", .handler = do_allow, .level = 800, .log = LogMode::always},
    {.name = "badname", .handler = do_badname, .level = 800, .log = LogMode::always},
    {.name = "deny", .handler = do_deny, .level = 800, .log = LogMode::always},
    {.name = "disconnect", .handler = do_disconnect, .level = 800, .log = LogMode::always},
    {.name = "dupefind", .handler = do_dupefind, .level = 800, .log = LogMode::always},
    {.name = "echo", .handler = do_echo, .level = 800, .log = LogMode::always},
    {.name = "freeze", .handler = do_freeze, .level = 800, .log = LogMode::always},
    {.name = "immname", .handler = do_immname, .level = 800, .log = LogMode::always},
    {.name = "ispell", .handler = do_ispell, .level = 800},
    {.name = "keylock", .handler = do_keylock, .level = 800, .log = LogMode::always},
    {.name = "masscast", .handler = do_masscast, .level = 800, .log = LogMode::always},
    {.name = "memory", .handler = do_memory, .level = 800},
    {.name = "mload", .handler = do_mload, .level = 800, .log = LogMode::always},
    {.name = "newlock", .handler = do_newlock, .level = 800, .log = LogMode::always},
    {.name = "noemote", .handler = do_noemote, .level = 800, .log = LogMode::always},
    {.name = "nofight", .handler = do_nofight, .level = 800, .log = LogMode::always},
    {.name = "nolag", .handler = do_nolag, .level = 800, .log = LogMode::always},
    {.name = "notell", .handler = do_notell, .level = 800, .log = LogMode::always},
    {.name = "oload", .handler = do_oload, .level = 800, .log = LogMode::always},
    {.name = "pardon", .handler = do_pardon, .level = 800, .log = LogMode::always},
    {.name = "poseset", .handler = do_poseset, .level = 800},
    {.name = "quote", .handler = do_quote, .level = 800},
    {.name = "return", .handler = do_return, .level = 800},
    {.name = "sedit", .handler = do_sedit, .level = 800},
    {.name = "silence", .handler = do_silence, .level = 800, .log = LogMode::always},
    {.name = "siteban", .handler = do_siteban, .level = 800, .log = LogMode::always},
    {.name = "snoop", .handler = do_snoop, .level = 800},
    {.name = "sstat", .handler = do_sstat, .level = 800, .log = LogMode::always},
    {.name = "switch", .handler = do_switch, .level = 800, .log = LogMode::always},
    {.name = "transfer", .handler = do_transfer, .level = 800, .log = LogMode::always},
    {.name = "users", .handler = do_users, .level = 800},
    {.name = "]", .handler = do_seniortalk, .level = 800},
    {.name = "avatar", .handler = do_avatar, .position = POS_SLEEPING, .level = 700, .log = LogMode::always},
    {.name = "mfind", .handler = do_mfind, .level = 700},
    {.name = "mpstat", .handler = do_mpstat, .level = 700},
    {.name = "mstat", .handler = do_mstat, .level = 700},
    {.name = "mwhere", .handler = do_mwhere, .level = 700},
    {.name = "ofind", .handler = do_ofind, .level = 700},
    {.name = "opstat", .handler = do_opstat, .level = 700},
    {.name = "oset", .handler = do_oset, .level = 700, .log = LogMode::always},
    {.name = "ostat", .handler = do_ostat, .level = 700},
    {.name = "owhere", .handler = do_owhere, .level = 700},
    {.name = "recho", .handler = do_recho, .level = 700, .log = LogMode::always},
    {.name = "restore", .handler = do_restore, .level = 700, .log = LogMode::always},
    {.name = "rpstat", .handler = do_rpstat, .level = 700},
    {.name = "rstat", .handler = do_rstat, .level = 700},
    {.name = "send", .handler = do_send, .level = 700, .log = LogMode::always},
    {.name = "unaffect", .handler = do_unaffect, .level = 700, .log = LogMode::always},
    {.name = "info", .handler = do_info, .level = 650},
    {.name = "peace", .handler = do_peace, .level = 650},
    {.name = "sla", .handler = do_sla, .level = 650},
    {.name = "slay", .handler = do_slay, .level = 650, .log = LogMode::always},
    {.name = "wizinvis", .handler = do_wizinvis, .level = 650},
    {.name = "at", .handler = do_at, .level = 500},
    {.name = "bamfin", .handler = do_bamfin, .level = 500},
    {.name = "bamfout", .handler = do_bamfout, .level = 500},
    {.name = "aedit", .handler = do_aedit, .level = 400},
    {.name = "alist", .handler = do_alist, .level = 400},
    {.name = "asave", .handler = do_asave, .level = 400},
    {.name = "exlist", .handler = do_exlist, .level = 400},
    {.name = "flaglookup", .handler = do_flaglookup, .level = 400},
    {.name = "?", .handler = do_flaglookup, .level = 400},
    {.name = "gmpedit", .handler = do_gmpedit, .level = 400},
    {.name = "goto", .handler = do_goto, .level = 400},
    {.name = "medit", .handler = do_medit, .level = 400},
    {.name = "oedit", .handler = do_oedit, .level = 400},
    {.name = "purge", .handler = do_purge, .level = 400},
    {.name = "redit", .handler = do_redit, .level = 400},
    {.name = "resets", .handler = do_resets, .level = 400},
    {.name = "holylight", .handler = do_holylight, .level = 300},
    {.name = "wiznet", .handler = do_wiznet, .level = 300},
    {.name = ":", .handler = do_immtalk, .level = 300},
    {.name = "scriptsave", .handler = do_scriptsave, .level = 400},
    {},
};

}  // namespace

// The count leaves out the empty last row, so code that walks the span never meets a row without a
// name.
const std::span<const Command> cmd_table{rows, std::size(rows) - 1};

// The lookup's index keeps a row's place and level in sixteen bits, and the
// number of rows that share a beginning in twelve.
static_assert(std::size(rows) <= 4096);
// make_prefix_index narrows each level to sixteen bits with a cast that would silently change a
// larger value. A level of 40000 would come out negative and open the command to everyone, so such
// a row stops the build here.
static_assert(std::ranges::all_of(rows, [](const Command& row) {
    return row.level >= -32768 && row.level <= 32767;
}));

namespace {

// Eight is the number of bytes in the 64-bit number that pack returns; the two have to change
// together.
constexpr std::size_t packed_letters = 8;
// The length a slot gives the words of more than eight letters.
constexpr std::size_t long_word = packed_letters + 1;

// The first eight bytes of a text in a number, the first byte lowest; zero
// where the text is shorter.
std::uint64_t first_eight(std::string_view text) {
    // Copying memory into a number puts the first byte lowest only on a little-endian machine. The
    // byte loop for short texts would work on either kind, the two copying branches would not, and
    // the three must agree because a name and a word may take different ones.
    static_assert(std::endian::native == std::endian::little);
    const char* at = text.data();
    const std::size_t n = text.size();
    std::uint64_t word = 0;
    // The length picks a branch that reads only bytes inside the text. A view need not end in a
    // zero byte and may lie at the very end of its memory, so reading eight bytes of a shorter
    // text is not allowed.
    if (n >= 8) {
        std::memcpy(&word, at, 8);
    } else if (n >= 4) {
        // Two words of four that overlap in the middle.
        std::uint32_t low = 0, high = 0;
        std::memcpy(&low, at, 4);
        // For the six letters of "shutdo", low holds "shut" and high holds "utdo", which is then
        // shifted up by 16 bits to the places of the third to sixth letters. The "ut" held by both
        // lands on itself, and the OR leaves it as it was. With four letters the shift is 0 and
        // both halves are the same; with seven it is 24.
        std::memcpy(&high, at + n - 4, 4);
        word = low | static_cast<std::uint64_t>(high) << (8 * (n - 4));
    } else {
        // Handles up to three letters, and gives 0 for an empty text. The cast to unsigned char
        // matters for bytes of 0x80 and above: a signed char would spread its sign over all the
        // higher bytes of the number.
        for (std::size_t i = 0; i < n; ++i)
            word |= static_cast<std::uint64_t>(static_cast<unsigned char>(at[i])) << (8 * i);
    }
    return word;
}

// The first eight letters of a text packed into a number, the first as it
// stands and the rest case folded: a word and a name agree in their first n
// letters, as a lookup compares them, when their packings agree in the low n
// bytes. The capitals are found in all eight bytes at once.
std::uint64_t pack(std::string_view text) {
    // All ones divided by 255 is a 1 in each byte, and times 0x80 that is the top bit of each
    // byte, the place where the marks for capitals are kept.
    constexpr std::uint64_t tops = ~std::uint64_t{0} / 255 * 0x80;
    const std::uint64_t word = first_eight(text);
    // A byte is marked when it is at least 'A', not beyond 'Z', and below 0x80, which ~word sees
    // to. The last mask takes the mark from the first byte, so "LOOK" packs as "Look" and "lOOK"
    // as "look". A word that starts with a capital therefore does not match a name that starts
    // with the small letter.
    const std::uint64_t capitals =
        bytes_at_least(word, 'A') & ~bytes_at_least(word, 'Z' + 1) & ~word & tops & ~std::uint64_t{0x80};
    // A capital and its small letter differ by 0x20 alone, 'A' being 0x41 and 'a' 0x61, and 0x80
    // moved down two bits is 0x20. The marks sit only in top bits, so the shift cannot carry one
    // into a neighbouring byte.
    return word | capitals >> 2;  // each capital's top bit moved down to the bit of its small letter
}

// Every word that a lookup can match begins some row's name. A slot holds,
// for one such beginning of up to eight letters, the rows a lookup of it can
// find, in the table's order: the first row it begins, then each later one
// whose level is below that of every row before it (a trust that reaches any
// other reaches an earlier row too), so that the first within the trust is
// the row the walk of the table finds. The words of more than eight letters
// share a slot for their first eight, which holds every row of nine letters
// or more that begins with them, each compared beyond the eight.
struct Slot {
    // Shorter beginnings leave zeros in the high bytes. The letters do not identify a slot by
    // themselves: a beginning of exactly eight letters and the shared slot for longer words can
    // hold the same eight, and only the length, 8 or 9, tells them apart.
    std::uint64_t letters = 0;
    std::uint16_t row = 0;          // the first row, by its place in the table
    // Kept here as a copy, so that a lookup can refuse a row for want of trust without reading the
    // row.
    std::int16_t level = 0;         // and its level
    std::uint16_t first_later = 0;  // where the rows after it begin in `later`
    // The first row is not counted, so 0 means that the beginning leads to one row only. Twelve
    // bits reach 4095, which the limit on the table's size covers.
    std::uint16_t more : 12 = 0;    // and how many there are
    std::uint16_t length : 4 = 0;   // of the word, up to `long_word`; 0 for an empty slot
};
// The fields fill sixteen bytes without padding, four slots to a cache line of 64 bytes. Widening
// one of them breaks this, and the lookup would then touch more memory.
static_assert(sizeof(Slot) == 16);

// A row that a beginning can also find, with its level beside it for the same reason as in the
// slot. While the index is being built, the first row of each beginning is held in this form too.
struct LaterRow {
    std::uint16_t row;
    std::int16_t level;
};

// The slots in a table open to linear probing, half full at most, so that a
// lookup reads one slot for the common words: a few to a cache line, and the
// rows themselves only once found.
struct PrefixIndex {
    // The number of slots is a power of two and mask is one less, so that an AND can take the
    // place of a remainder and wrap a probe from the last slot to the first.
    std::vector<Slot> slots;
    // The further rows of all slots, one run after another in the order the slots were filled. A
    // slot finds its run by first_later and more. The offset has sixteen bits, so the total must
    // stay within that; one name adds nine entries at most.
    std::vector<LaterRow> later;
    std::size_t mask = 0;
};

// Gives the slot where the search for a key starts. The product is taken from bit 32 up because
// its lowest bits depend on the first letters alone. Different keys may still start at the same
// slot, for example two that differ only in their length, so whoever calls this must compare
// letters and length and step onward on a mismatch.
std::size_t slot_of(std::uint64_t letters, std::size_t length, std::size_t mask) {
    return static_cast<std::size_t>(((letters ^ (length << 58)) * 0x9e3779b97f4a7c15ULL) >> 32) & mask;
}

// Works in two passes: it first gathers the rows of each beginning in a sorted map, because the
// number of beginnings must be known before the table can be sized, and then lays them out as
// slots and runs. It reads cmd_table and so has to run after that is set up, which the constant
// rows and their place further up ensure.
PrefixIndex make_prefix_index() {
    // Each beginning of a name with the rows it begins, in the table's order.
    struct Key {
        std::uint64_t letters;
        std::size_t length;
        // The order serves only to make the map work and to fill the slots in the same sequence
        // each time. It decides which of two colliding keys gets the nearer slot, never which row
        // a lookup returns.
        bool operator<(const Key& other) const {
            return letters != other.letters ? letters < other.letters : length < other.length;
        }
    };
    std::map<Key, std::vector<LaterRow>> rows_of;
    // Walking the table from its start is what puts the rows of each beginning in the table's
    // order; the test on the last stored level below depends on it.
    for (std::size_t i = 0; i < cmd_table.size(); ++i) {
        const std::string_view name = cmd_table[i].name;
        // Neither cast can lose anything, since the assertions on the table bound both the number
        // of rows and the levels.
        const LaterRow row{static_cast<std::uint16_t>(i), static_cast<std::int16_t>(cmd_table[i].level)};
        // "goto" adds the four keys "g", "go", "got" and "goto". A name of more than eight letters
        // stops at eight here, and the line after the loop adds its ninth key.
        for (std::size_t n = 1; n <= std::min(name.size(), packed_letters); ++n) {
            // Take "ss": "sstime" comes first with level 900, then "sset" with 850 and "sstat"
            // with 800, and each is lower than the one before, so all three are kept. For "imm",
            // "immtalk" with 300 is kept and "immname" with 800 dropped, since a trust of 800
            // would already stop at the earlier row.
            std::vector<LaterRow>& rows = rows_of[{pack(name.substr(0, n)), n}];
            // A row of no lower level than one before it is never found by this beginning.
            if (rows.empty() || row.level < rows.back().level) rows.push_back(row);
        }
        // No level test here, because rows in this slot can differ after the eighth letter.
        // "multiclas" and "multiclass" both need 50 and share "multicla"; dropping the second as
        // no lower than the first would leave the full word without a row. The levels in such a
        // slot may thus stand in any order.
        if (name.size() >= long_word) rows_of[{pack(name), long_word}].push_back(row);
    }
    PrefixIndex built;
    // For 1000 beginnings this would give 2048 slots. At least half of them stay empty, which
    // keeps the probes short and ensures that every search meets an empty slot and ends.
    const std::size_t size = std::bit_ceil(2 * rows_of.size());
    // The new slots start with length 0, and that is what marks them as empty for the loop below
    // and for the lookup.
    built.slots.resize(size);
    built.mask = size - 1;
    for (const auto& [key, rows] : rows_of) {
        // Starts at the key's own slot and moves on, past the end to the beginning, until one is
        // empty. No key is ever taken out again, so there is never a gap between the place where a
        // key's search starts and the place where it lies.
        std::size_t at = slot_of(key.letters, key.length, built.mask);
        while (built.slots[at].length != 0) at = (at + 1) & built.mask;
        Slot& slot = built.slots[at];
        slot.letters = key.letters;
        // Each key was made together with its first row, so the list is not empty and front() is
        // valid.
        slot.row = rows.front().row;
        slot.level = rows.front().level;
        // Must be read before this key's rows are added below, as the present end of `later` is
        // where its run will begin. For "ss" the slot itself holds "sstime", more becomes 2, and
        // "sset" and "sstat" go into the run.
        slot.first_later = static_cast<std::uint16_t>(built.later.size());
        slot.more = static_cast<std::uint16_t>(rows.size() - 1);
        slot.length = static_cast<std::uint16_t>(key.length);
        built.later.insert(built.later.end(), rows.begin() + 1, rows.end());
    }
    return built;
}

// Made as the program starts, from the table that the compiler laid out.
const PrefixIndex prefix_index = make_prefix_index();

}  // namespace

// Gives the first row of the table that the word begins and whose level is no higher than the
// trust, or null. With "ss", a trust of 900 gets "sstime", 850 gets "sset", 800 gets "sstat" and
// 799 nothing. Positions and logging are left to the caller. It reads an index built during static
// initialisation, so it must not be called from another static object's constructor that may run
// earlier.
const Command* find_command(std::string_view word, int trust) {
    // An empty word would pack to 0 with length 0, exactly what an empty slot holds, and the probe
    // would take that slot for a match and offer the first row of the table.
    if (word.empty()) return nullptr;
    const PrefixIndex& index = prefix_index;
    const std::uint64_t letters = pack(word);
    // Words of nine letters and more all count as nine, the same key that their names were stored
    // under.
    const std::size_t length = std::min(word.size(), long_word);
    std::size_t at = slot_of(letters, length, index.mask);
    // Both parts are compared, since neighbouring slots may hold other keys that started from the
    // same place or were pushed along.
    while (index.slots[at].letters != letters || index.slots[at].length != length) {
        // The builder would have used this empty slot for the key, so reaching it proves that no
        // name begins with the word.
        if (index.slots[at].length == 0) return nullptr;
        at = (at + 1) & index.mask;
    }
    const Slot& slot = index.slots[at];
    // Tests one candidate and gives its row or null. It applies to the slot's own row and to those
    // in the run, which differ only in where the place and level are kept.
    auto found = [&](std::uint16_t place, int level) -> const Command* {
        const Command& row = cmd_table[place];
        // Comes before the comparison, so a row out of the character's reach costs no look at its
        // name.
        if (level > trust) return nullptr;
        // A longer word is compared beyond the eight letters the slot matched.
        if (length < long_word) return &row;
        const std::string_view name = row.name;
        // str_prefix gives false when the first text does begin the second, hence the negation.
        // Both texts have at least nine letters here, so cutting off eight is within bounds. For
        // "multiclass" the rest is "ss": it does not begin the "s" of "multiclas", that row is
        // passed over, and the next one matches.
        return !str_prefix(word.substr(packed_letters), name.substr(packed_letters)) ? &row : nullptr;
    };
    // The slot's own row comes earliest in the table, so it has to be tried before the run.
    if (const Command* row = found(slot.row, slot.level)) return row;
    // The run is in the table's order, so the first that passes is the answer. For short words the
    // levels fall along the run, and this finds the highest one that the trust reaches.
    for (std::size_t i = slot.first_later, end = i + slot.more; i < end; ++i)
        if (const Command* row = found(index.later[i].row, index.later[i].level)) return row;
    // The word does begin a name, but none within the trust. The caller gets the same null as for
    // an unknown word and cannot tell the two apart.
    return nullptr;
}

// Copies name and level of each row in the table's order. Names that occur twice and the cut-off
// ones such as "shutdow" are included, and nothing is held back by level, so the caller has to
// compare the levels before showing the list to a player.
std::vector<CommandWord> command_words() {
    std::vector<CommandWord> words;
    words.reserve(cmd_table.size());
    for (const Command& row : cmd_table) words.push_back({row.name, row.level});
    return words;
}
