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
#include "building/editors/pose_editor.h"
#include "building/editors/resets.h"
#include "combat/fight/damage.h"
#include "combat/fight/defences.h"
#include "combat/fight/rounds.h"
#include "combat/fight/safety.h"
#include "combat/magic/casting.h"
#include "combat/magic/item_magic.h"
#include "combat/skills/combat_skills.h"
#include "combat/skills/holds.h"
#include "combat/specials/specials.h"
#include "commands/info/information.h"
#include "commands/info/inventory.h"
#include "commands/info/look.h"
#include "commands/info/practice.h"
#include "commands/info/settings.h"
#include "commands/info/who.h"
#include "commands/movement/positions.h"
#include "commands/movement/recall.h"
#include "commands/movement/stealth.h"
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
#include "commands/talk/wiznet.h"
#include "progs/mob_commands.h"
#include "progs/prog_stat.h"
#include "progs/regex.h"
#include "progs/triggers.h"
#include "server/event_commands.h"
#include "world/output/act.h"
#include "world/output/editor_commands.h"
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

void show_condition(Char&) {}
void web_struggle(Char&) {}
// No program waits until the program interpreter makes them.
void free_mprog_wait(MprogWait&) {}
// What the clock calls in the fight, the programs and the commands until they are built.
void raw_kill(Char&, Char& victim) {
    strip_death_events(victim.events);
    if (victim.is_npc()) return extract_char(victim, true);
    victim.hp = std::max(victim.hp, 1);
    victim.position = POS_RESTING;
}
void update_pos(Char&) {}
void stop_fighting_room(Char& ch, bool both) { stop_fighting(ch, both); }
void room_violence_update(Room&) {}
std::string damage_verb(int) { return "hit"; }
std::string format_damage_number(const Char& viewer, int amount) {
    return get_trust(viewer) >= 300 ? format(" &r<%d>&n", amount) : std::string();
}
void juggle_check(Char&) {}
void do_mpcast(Char&, std::string_view) {}
// Takes the generic cost from the spheres in turn, until the magic code is built.
void spend_generic_mana(Char& ch, int amount) {
    for (int& pool : ch.mana) {
        const int taken = std::min(pool, amount);
        pool -= taken;
        amount -= taken;
    }
}
// An object's close look, until looking can show one where it lies.
void examine_object(Char& ch, Obj& obj) { do_examine(ch, format("#o%d", obj.unique_key)); }
int spec_flags(int) { return 0; }
void run_spec_fun(Char&, Char*, int, std::string_view) {}
void report_duplicate_keys(Char*) {}
void mob_time_trigger(Char&) {}
void hitprcnt_trigger(Char&) {}
void obj_time_trigger(Obj&) {}
int room_percent_trigger(Room&, Char*, Obj*, Char*, int) { return 1; }
void room_time_trigger(Room&, Char&) {}
void run_act_prog_queue() {}
Char* supermob_for_obj(Obj&) { return nullptr; }
Char* supermob_for_room(Room&) { return nullptr; }
void release_supermob() {}
void resume_prog_wait(MprogWait&, Char*) {}
// Locations by vnum only, until the immortal commands are built.
Room* find_location(Char&, std::string_view argument) {
    return is_number(argument) ? get_room_index(atoi_sat(argument)) : nullptr;
}

// What the connections need of the world until its owners build it.
std::string olc_ed_vnum(Char&) { return {}; }
std::string olc_ed_name(Char&) { return {}; }
void place_religion_tokens() {}
bool is_builder(const Char& ch, const Area* area) {
    const Char* who = ch.desc && ch.desc->original ? ch.desc->original : &ch;
    if (!area || !ch.desc || who->is_npc() || !who->pcdata) return false;
    if (who->pcdata->security >= area->security) return true;
    for (std::string_view rest = area->builders; !rest.empty();) {
        auto [word, after] = one_argument(rest, false);
        rest = after;
        if (!str_cmp(word, who->name) || !str_cmp(word, "all")) return true;
    }
    return false;
}
void remove_from_clan(Char&) {}
void init_supermob() {}
bool damage(Char&, Char&, int, int, int) { return false; }
void stop_fighting(Char& ch, bool) { ch.fighting = nullptr; }
int spec_lookup(std::string_view) { return 0; }
int change_karma(Clan& order, int amount) { return order.karma += amount; }
void prog_bug(Char&, std::string_view text) { bug("%s", text); }
int mob_percent_trigger(Char&, Char*, Obj*, Char*, int) { return -99; }
int obj_percent_trigger(Char*, Obj&, Char*, int) { return -99; }
void putin_trigger(Char&, Obj&, Obj&) {}
void give_trigger(Char&, Char&, Obj&) {}
void bribe_trigger(Char&, Char&, int) {}
bool greet_leave_trigger(Char&, Char*, Room*, Obj*, int, int) { return true; }
void mob_text_trigger(std::string_view, Char&, Char&) {}
void obj_text_trigger(std::string_view, Char&, Obj&) {}
void room_text_trigger(std::string_view, Room&, Char&) {}
bool call_spec_fun(int, Char&, Char*, int, std::string_view) { return false; }
const char* spec_look_line(int) { return nullptr; }
const char* clan_rank_name(int, int) { return "none"; }

// Command handlers, by the header that declares them: each does nothing until built.
// building/admin/authority.h
void do_wizhelp(Char&, std::string_view) {}
void do_battle(Char&, std::string_view) {}
void do_fileoutput(Char&, std::string_view) {}
void do_imtlset(Char&, std::string_view) {}
void do_advance(Char&, std::string_view) {}
void do_copyove(Char&, std::string_view) {}
void do_grant(Char&, std::string_view) {}
void do_punload(Char&, std::string_view) {}
void do_reboo(Char&, std::string_view) {}
void do_repeat(Char&, std::string_view) {}
void do_shutdow(Char&, std::string_view) {}
void do_builder(Char&, std::string_view) {}
void do_trust(Char&, std::string_view) {}
void do_wizify(Char&, std::string_view) {}
void do_badname(Char&, std::string_view) {}
void do_dupefind(Char&, std::string_view) {}
void do_immname(Char&, std::string_view) {}
void do_return(Char&, std::string_view) {}
void do_siteban(Char&, std::string_view) {}
void do_avatar(Char&, std::string_view) {}
void do_wizinvis(Char&, std::string_view) {}
void do_bamfin(Char&, std::string_view) {}
void do_bamfout(Char&, std::string_view) {}
void do_holylight(Char&, std::string_view) {}
void do_wiznet(Char&, std::string_view) {}
// building/admin/discipline.h
void do_confiscate(Char&, std::string_view) {}
void do_log(Char&, std::string_view) {}
void do_toad(Char&, std::string_view) {}
void do_allow(Char&, std::string_view) {}
void do_deny(Char&, std::string_view) {}
void do_disconnect(Char&, std::string_view) {}
void do_freeze(Char&, std::string_view) {}
void do_noemote(Char&, std::string_view) {}
void do_notell(Char&, std::string_view) {}
void do_pardon(Char&, std::string_view) {}
void do_silence(Char&, std::string_view) {}
// building/admin/intervention.h
void do_force(Char&, std::string_view) {}
void do_pload(Char&, std::string_view) {}
void do_echo(Char&, std::string_view) {}
void do_masscast(Char&, std::string_view) {}
void do_mload(Char&, std::string_view) {}
void do_oload(Char&, std::string_view) {}
void do_recho(Char&, std::string_view) {}
void do_restore(Char&, std::string_view) {}
void do_send(Char&, std::string_view) {}
void do_unaffect(Char&, std::string_view) {}
void do_peace(Char&, std::string_view) {}
void do_purge(Char&, std::string_view) {}
// building/admin/observation.h
void do_snoop(Char&, std::string_view) {}
void do_sstat(Char&, std::string_view) {}
void do_switch(Char&, std::string_view) {}
void do_transfer(Char&, std::string_view) {}
void do_users(Char&, std::string_view) {}
void do_mfind(Char&, std::string_view) {}
void do_mstat(Char&, std::string_view) {}
void do_mwhere(Char&, std::string_view) {}
void do_ofind(Char&, std::string_view) {}
void do_ostat(Char&, std::string_view) {}
void do_owhere(Char&, std::string_view) {}
void do_rstat(Char&, std::string_view) {}
void do_at(Char&, std::string_view) {}
void do_goto(Char&, std::string_view) {}
// building/admin/server_control.h
void do_test(Char&, std::string_view) {}
void do_copyover(Char&, std::string_view) {}
void do_numlock(Char&, std::string_view) {}
void do_reboot(Char&, std::string_view) {}
void do_shutdown(Char&, std::string_view) {}
void do_sstime(Char&, std::string_view) {}
void do_wizlock(Char&, std::string_view) {}
void do_wsave(Char&, std::string_view) {}
void do_keylock(Char&, std::string_view) {}
void do_newlock(Char&, std::string_view) {}
void do_nofight(Char&, std::string_view) {}
void do_nolag(Char&, std::string_view) {}
void do_info(Char&, std::string_view) {}
// building/admin/set_commands.h
void do_mset(Char&, std::string_view) {}
void do_slookup(Char&, std::string_view) {}
void do_sset(Char&, std::string_view) {}
void do_oset(Char&, std::string_view) {}
// building/editors/editor_frame.h
void do_cedit(Char&, std::string_view) {}
void do_pledit(Char&, std::string_view) {}
void do_reledit(Char&, std::string_view) {}
void do_hedit(Char&, std::string_view) {}
void do_sedit(Char&, std::string_view) {}
void do_aedit(Char&, std::string_view) {}
void do_gmpedit(Char&, std::string_view) {}
void do_medit(Char&, std::string_view) {}
void do_oedit(Char&, std::string_view) {}
void do_redit(Char&, std::string_view) {}
// building/editors/editor_help.h
void do_flaglookup(Char&, std::string_view) {}
// building/editors/pose_editor.h
void do_poseset(Char&, std::string_view) {}
// building/editors/resets.h
void do_alist(Char&, std::string_view) {}
void do_exlist(Char&, std::string_view) {}
void do_resets(Char&, std::string_view) {}
// combat/fight/damage.h
void do_flee(Char&, std::string_view) {}
// combat/fight/defences.h
void do_quaff(Char&, std::string_view) {}
void do_brandish(Char&, std::string_view) {}
void do_recite(Char&, std::string_view) {}
void do_zap(Char&, std::string_view) {}
// combat/magic/casting.h
void do_cast(Char&, std::string_view) {}
void do_racial(Char&, std::string_view) {}
void do_quicken(Char&, std::string_view) {}
void do_surge(Char&, std::string_view) {}
// combat/magic/item_magic.h
void do_brew(Char&, std::string_view) {}
void do_scribe(Char&, std::string_view) {}
// combat/skills/combat_skills.h
void do_kill(Char&, std::string_view) {}
void do_backstab(Char&, std::string_view) {}
void do_berserk(Char&, std::string_view) {}
void do_circle(Char&, std::string_view) {}
void do_disarm(Char&, std::string_view) {}
void do_fee(Char&, std::string_view) {}
void do_headbutt(Char&, std::string_view) {}
void do_impale(Char&, std::string_view) {}
void do_kick(Char&, std::string_view) {}
void do_ram(Char&, std::string_view) {}
void do_rescue(Char&, std::string_view) {}
void do_slit(Char&, std::string_view) {}
void do_smash(Char&, std::string_view) {}
void do_snapkick(Char&, std::string_view) {}
void do_stomp(Char&, std::string_view) {}
void do_trip(Char&, std::string_view) {}
void do_whirlwind(Char&, std::string_view) {}
void do_blink(Char&, std::string_view) {}
void do_taunt(Char&, std::string_view) {}
void do_tend(Char&, std::string_view) {}
void do_sla(Char&, std::string_view) {}
// combat/skills/holds.h
void do_combo(Char&, std::string_view) {}
void do_feed(Char&, std::string_view) {}
void do_stake(Char&, std::string_view) {}
void do_strangle(Char&, std::string_view) {}
void do_slay(Char&, std::string_view) {}
// commands/info/information.h
void do_credits(Char&, std::string_view) {}
void do_highest(Char&, std::string_view) {}
void do_raceinfo(Char&, std::string_view) {}
void do_time(Char&, std::string_view) {}
void do_weather(Char&, std::string_view) {}
void do_wizlist(Char&, std::string_view) {}
void do_bank(Char&, std::string_view) {}
void do_last(Char&, std::string_view) {}
void do_random(Char&, std::string_view) {}
void do_quote(Char&, std::string_view) {}
// commands/info/settings.h
void do_colour(Char&, std::string_view) {}
void do_commands(Char&, std::string_view) {}
void do_pagelength(Char&, std::string_view) {}
void do_socials(Char&, std::string_view) {}
void do_busy(Char&, std::string_view) {}
void do_auto(Char&, std::string_view) {}
void do_autoexit(Char&, std::string_view) {}
void do_autogold(Char&, std::string_view) {}
void do_autoloot(Char&, std::string_view) {}
void do_autosac(Char&, std::string_view) {}
void do_autosplit(Char&, std::string_view) {}
void do_blank(Char&, std::string_view) {}
void do_brief(Char&, std::string_view) {}
void do_channels(Char&, std::string_view) {}
void do_combine(Char&, std::string_view) {}
void do_config(Char&, std::string_view) {}
void do_description(Char&, std::string_view) {}
void do_password(Char&, std::string_view) {}
void do_prompt(Char&, std::string_view) {}
void do_title(Char&, std::string_view) {}
void do_wimpy(Char&, std::string_view) {}
void do_afk(Char&, std::string_view) {}
// commands/objects/burying.h
void do_bury(Char&, std::string_view) {}
void do_dig(Char&, std::string_view) {}
void do_donate(Char&, std::string_view) {}
void do_call(Char&, std::string_view) {}
// commands/objects/crafts.h
void do_carve(Char&, std::string_view) {}
void do_modify(Char&, std::string_view) {}
void do_sharpen(Char&, std::string_view) {}
void do_engrave(Char&, std::string_view) {}
void do_lighten(Char&, std::string_view) {}
void do_poison_weapon(Char&, std::string_view) {}
// commands/objects/eating.h
void do_drink(Char&, std::string_view) {}
void do_eat(Char&, std::string_view) {}
void do_fill(Char&, std::string_view) {}
// commands/objects/herbalism.h
void do_embalm(Char&, std::string_view) {}
void do_harvest(Char&, std::string_view) {}
void do_prepare(Char&, std::string_view) {}
void do_forage(Char&, std::string_view) {}
// commands/objects/sacrifice.h
void do_sacrifice(Char&, std::string_view) {}
void do_steal(Char&, std::string_view) {}
void do_study(Char&, std::string_view) {}
// commands/objects/smiths.h
void do_repair(Char&, std::string_view) {}
void do_appraise(Char&, std::string_view) {}
void do_smith(Char&, std::string_view) {}
// commands/society/clans.h
void do_clan(Char&, std::string_view) {}
void do_clans(Char&, std::string_view) {}
void do_guild(Char&, std::string_view) {}
void do_guilds(Char&, std::string_view) {}
void do_leave(Char&, std::string_view) {}
void do_orders(Char&, std::string_view) {}
// commands/society/quests.h
void do_quest(Char&, std::string_view) {}
// commands/society/religions.h
void do_holypower(Char&, std::string_view) {}
void do_religion(Char&, std::string_view) {}
void do_pray(Char&, std::string_view) {}
// progs/mob_commands.h
void do_mpcomm(Char&, std::string_view) {}
// progs/prog_stat.h
void do_mpstat(Char&, std::string_view) {}
void do_opstat(Char&, std::string_view) {}
void do_rpstat(Char&, std::string_view) {}
// server/socials.h
// The special functions of mobiles, until they are built.
#include "world/storage/mapping.h"
std::string_view spec_name(int) { return {}; }

// world/upcalls.h: the triggers of the mobile programs find no program yet.
void mob_act_trigger(std::string_view, Char&, Char&, Obj*, Char*) {}
void room_act_trigger(std::string_view, Room&, Char&, Obj*, const ActArg&) {}
bool command_trigger(Char&, std::string_view, std::string_view) { return false; }
// combat/fight/rounds.h: no fight starts yet.
void multi_hit(Char&, Char&, int) {}
// combat/fight/safety.h, combat/skills/combat_skills.h: anyone may be attacked; nobody is thrown.
bool is_safe(Char&, Char&) { return false; }
bool throw_person(Char&, std::string_view) { return false; }
// commands/society/clans.h: membership only.
bool is_clan_member(const Char& ch) { return ch.pcdata && ch.pcdata->clan && ch.pcdata->clanrank > 1; }
bool clan_at_war(const Char&, const Char&) { return false; }
// commands/info/settings.h
void set_title(Char& ch, std::string_view title) {
    if (ch.pcdata) ch.pcdata->title = title;
}
// building/editors/editor_frame.h: the editor states.
void aedit(Descriptor&, std::string_view) {}
void redit(Descriptor&, std::string_view) {}
void medit(Descriptor&, std::string_view) {}
void oedit(Descriptor&, std::string_view) {}
void hedit(Descriptor&, std::string_view) {}
void sedit(Descriptor&, std::string_view) {}
void reledit(Descriptor&, std::string_view) {}
void cedit(Descriptor&, std::string_view) {}
void poseedit(Descriptor&, std::string_view) {}
void pledit(Descriptor&, std::string_view) {}
void gmpedit(Descriptor&, std::string_view) {}

// progs/regex.h: literals, ".", "*", "^" and "$" only, no groups, until the
// program language brings the real engine.
struct Regexp {
    struct Atom {
        char c = 0;
        bool any = false;
        bool star = false;
    };
    std::vector<Atom> atoms;
    bool anchored = false;
    bool at_end = false;
    long steps_left = regexp_step_limit;
    std::optional<std::pair<std::size_t, std::size_t>> match;
};
void RegexpDeleter::operator()(Regexp* prog) const { delete prog; }
namespace {
std::string regexp_pending;
bool regexp_match_here(Regexp& r, std::size_t ai, std::string_view s, std::size_t si, std::size_t& end) {
    if (--r.steps_left < 0) return false;
    if (ai == r.atoms.size()) {
        if (r.at_end && si != s.size()) return false;
        end = si;
        return true;
    }
    const Regexp::Atom& a = r.atoms[ai];
    auto fits = [&](std::size_t i) { return i < s.size() && (a.any || s[i] == a.c); };
    if (!a.star) return fits(si) && regexp_match_here(r, ai + 1, s, si + 1, end);
    std::size_t n = si;
    while (fits(n)) ++n;
    for (std::size_t k = n + 1; k-- > si;)
        if (regexp_match_here(r, ai + 1, s, k, end) || r.steps_left < 0) return r.steps_left >= 0;
    return false;
}
}  // namespace
RegexpPtr regexp_compile(std::string_view pattern, int) {
    RegexpPtr prog(new Regexp);
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '^' && i == 0) {
            prog->anchored = true;
        } else if (c == '$' && i + 1 == pattern.size()) {
            prog->at_end = true;
        } else if (c == '*') {
            if (prog->atoms.empty()) return regexp_error("* follows nothing"), nullptr;
            if (prog->atoms.back().star) return regexp_error("nested *"), nullptr;
            prog->atoms.back().star = true;
        } else if (c == '\\' && i + 1 < pattern.size()) {
            const char next = pattern[++i];
            if (next != '(' && next != ')') prog->atoms.push_back({next, false, false});
        } else {
            prog->atoms.push_back({c, c == '.', false});
        }
    }
    return prog;
}
bool regexp_exec(Regexp& prog, std::string_view subject) {
    prog.match.reset();
    for (std::size_t start = 0; start <= subject.size(); ++start) {
        std::size_t end = 0;
        if (regexp_match_here(prog, 0, subject, start, end)) {
            prog.match = std::pair{start, end};
            return true;
        }
        if (prog.steps_left < 0) return regexp_error("too complex"), false;
        if (prog.anchored) break;
    }
    return false;
}
bool regexp_anchored(const Regexp& prog) { return prog.anchored; }
std::optional<std::pair<std::size_t, std::size_t>> regexp_group(const Regexp& prog, int n) {
    return n == 0 ? prog.match : std::nullopt;
}
std::optional<std::string> regsub(const Regexp& prog, std::string_view subject, std::string_view source,
                                  std::size_t room) {
    std::string out;
    for (std::size_t i = 0; i < source.size(); ++i) {
        if (source[i] == '&' && prog.match) {
            out += subject.substr(prog.match->first, prog.match->second - prog.match->first);
        } else if (source[i] == '\\' && i + 1 < source.size()) {
            const char next = source[++i];
            if (next == '0' && prog.match)
                out += subject.substr(prog.match->first, prog.match->second - prog.match->first);
            else if (next == '\\' || next == '&')
                out += next;
            else if (next < '1' || next > '9')
                out += {'\\', next};
        } else if (source[i] != '&') {
            out += source[i];
        }
    }
    if (out.size() + 1 > room) return regexp_error("line too long"), std::nullopt;
    return out;
}
void regexp_error(std::string_view message) { regexp_pending = message; }
std::string take_regexp_error() { return std::exchange(regexp_pending, std::string()); }
bool regexp_error_pending() { return !regexp_pending.empty(); }
