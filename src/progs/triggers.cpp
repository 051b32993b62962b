/*
 * Picks the programs of a mobile, object or room that an event sets off, and runs them. A trigger
 * walks its owner's program list, lets effective_prog fetch the text of an own or global program,
 * and tests the arguments against the event: spoken text, a percent roll, the hour, hit points, an
 * object, an amount or a spell. Mobiles run their programs themselves; objects and rooms borrow a
 * supermob first and release it afterwards. Some triggers stop at the first program that fits,
 * others go on through the list until a limit stops the run.
 */
#include "progs/triggers.h"

#include <algorithm>
#include <cstdint>

#include "base/colour.h"
#include "base/log.h"
#include "base/random.h"
#include "base/regex.h"
#include "base/text.h"
#include "progs/context.h"
#include "progs/language.h"
#include "progs/runner.h"
#include "progs/supermob.h"
#include "progs/variables.h"
#include "world/records/area.h"
#include "world/records/mobile.h"
#include "world/records/object.h"
#include "world/records/plane.h"
#include "world/records/prog.h"
#include "world/records/room.h"
#include "world/records/world.h"
#include "world/rules/carrying.h"
#include "world/rules/instances.h"
#include "world/rules/placement.h"
#include "world/tables/skills.h"
#include "world/upcalls.h"
#include "world/vnums.h"

namespace {

// A phrase occurs at the start of a word and ends at a word's end.
bool phrase_in(std::string_view phrase, std::string_view text) {
    if (phrase.empty()) return false;
    // Goes on past hits inside a word. For "hi" in "this hi" the first hit is at 1, after a "t",
    // so the search resumes at 2 and finds the one at 5, which follows a blank and ends the text.
    // Punctuation does not end a word: "hi" is not found in "hi!".
    for (std::size_t at = str_str(text, phrase); at != std::string_view::npos;) {
        const std::size_t end = at + phrase.size();
        const bool starts = at == 0 || text[at - 1] == ' ';
        const bool ends = end >= text.size() || text[end] == ' ' || text[end] == '\n' || text[end] == '\r';
        if (starts && ends) return true;
        const std::size_t next = str_str(text.substr(at + 1), phrase);
        at = next == std::string_view::npos ? next : at + 1 + next;
    }
    return false;
}

// no lets the search go on to the next program; stop ends it for the whole list.
enum class Match { no, yes, stop };

// The first two characters of the list choose the test: "p " a phrase, "l " the whole line, "r "
// or "R " a regular expression. Without such a mark, one word of the list found in the text is
// enough.
Match args_match(std::string_view list, std::string_view full_text, MprogContext& ctx) {
    const std::string text(full_text.substr(0, max_line_length));
    if (list.starts_with("p ")) return phrase_in(list.substr(2), text) ? Match::yes : Match::no;
    if (list.starts_with("l ")) {
        // The text must end in this same line ending to match, so "l hello" fits "hello\n\r" but
        // not a bare "hello".
        const std::string line = std::string(list.substr(2)) + "\n\r";
        return !str_cmp(line, text) ? Match::yes : Match::no;
    }
    if (list.starts_with("r ") || list.starts_with("R ")) {
        std::string_view pattern = list.substr(2);
        while (!pattern.empty() && pattern.front() == ' ') pattern.remove_prefix(1);
        std::string subject = text.substr(0, text.find('\n'));
        auto prog = regexp_compile(pattern, 1);
        // A pattern that does not compile or does not match ends the search, so programs further
        // down the list are not tried.
        if (!prog || !regexp_exec(*prog, subject)) return Match::stop;
        for (int n = 0; n < 10; ++n) {
            auto part = regexp_group(*prog, n);
            // The first unset or empty group ends the loop: if group 1 is empty, r1 and the
            // variables after it are not set, even when group 2 has text.
            if (!part || part->second <= part->first) break;
            set_local_mpvar(ctx, "r" + std::to_string(n),
                            subject.substr(part->first, part->second - part->first));
        }
        return Match::yes;
    }
    Args words(list);
    while (!words.empty()) {
        const std::string word = words.word_as_typed();
        if (phrase_in(word, text)) return Match::yes;
    }
    return Match::no;
}

int owner_vnum_of_mob(const Char& mob) { return mob.mob_index ? mob.mob_index->vnum : 0; }

// Runs with the type's bit of the owner cleared, so that the program cannot
// fire the same trigger type of that owner again.
int run_guarded(Flags<ProgType>* types, int type, std::string_view comlist, Char& mob, Char* actor, Obj* obj,
                Char* vo) {
    const auto t = static_cast<ProgType>(type);
    // The bit is put back only if it was set on entry, so a nested run that finds it cleared
    // leaves it cleared for the outer run to restore.
    const bool had = types && types->has(t);
    if (had) types->clear(t);
    const int result = run_mprog(comlist, mob, actor, obj, vo, nullptr, {});
    if (had) types->set(t);
    return result;
}

int leading_number(std::string_view args) { return atoi_sat(trim_blanks(args)); }

}  // namespace

void prog_bug(Char& mob, std::string_view text) {
    // A supermob's own vnum would say nothing about the faulty program, so the description given
    // to it when it was borrowed names the object or room instead.
    if (is_supermob(mob)) {
        const std::string_view who =
            mob.description.empty() ? std::string_view("(unknown)") : mob.description.view();
        bug("[*%s*] %s.", who, text);
    } else if (mob.is_npc()) {
        bug("[*Mob %d*] %s", owner_vnum_of_mob(mob), text);
    } else {
        bug("[*Player*] %s", text);
    }
}

// For a global program the type and arguments tested are those of the global record, not of the
// entry that refers to it. On true, out holds views into the program's own strings, which is why
// the triggers copy comlist into a std::string before running it. On false, out is left as it was.
bool effective_prog(const MudProg& prog, int type, EffectiveProg& out) {
    if (prog.type == PROG_GLOBAL) {
        const GProg* global = resolve_mprog_global(prog);
        if (!global || global->type != type) return false;
        out = {global->args.view(), global->comlist.view()};
        return true;
    }
    if (prog.type != type) return false;
    out = {prog.args.view(), prog.comlist.view()};
    return true;
}

// Searches from the given program onwards, so a caller can pass the one after the last match to
// continue. The arguments are expanded first, so they may contain variables. A match leaves
// "trigger", and for a pattern r0 and up, in ctx; the program must therefore run with that same
// ctx to see them.
const MudProg* match_trigger_args(std::string_view text, const MudProg* from, MprogContext& ctx, int type) {
    for (const MudProg* prog = from; prog; prog = MudProgList::next_of(*prog)) {
        EffectiveProg eff;
        if (!effective_prog(*prog, type, eff)) continue;
        const std::string list = expand_mprog_vars(MarkedText(eff.args), ctx).text;
        const Match m = args_match(list, text, ctx);
        if (m == Match::stop) return nullptr;
        if (m == Match::yes) {
            set_local_mpvar(ctx, "trigger", text.substr(0, 4095));
            return prog;
        }
    }
    return nullptr;
}

namespace {

void run_text_programs(std::string_view text, const MudProgList& progs, MprogContext& ctx) {
    // Colour codes would otherwise break up words and hide a phrase from the match.
    const std::string plain = strip_colour(text);
    for (const MudProg* prog = match_trigger_args(plain, progs.front(), ctx, PROG_SPEECH); prog;) {
        EffectiveProg eff;
        if (!effective_prog(*prog, PROG_SPEECH, eff)) break;
        run_mprog_ctx(std::string(eff.comlist), ctx);
        // Must come before the next match, which sets variables for the following program; without
        // it that program would also see those of the one just run.
        free_local_mpvars(ctx);
        if (prog_run_stopped() || ctx.mob->deleted) break;
        const MudProg* next = MudProgList::next_of(*prog);
        prog = next ? match_trigger_args(plain, next, ctx, PROG_SPEECH) : nullptr;
    }
}

}  // namespace

void mob_text_trigger(std::string_view text, Char& mob, Char& actor) {
    if (!mob.is_npc() || !mob.mob_index || mob.deleted) return;
    MprogContext ctx;
    ctx.mob = &mob;
    ctx.actor = &actor;
    run_text_programs(text, mob.mob_index->mudprogs, ctx);
}

void obj_text_trigger(std::string_view text, Char& actor, Obj& obj) {
    if (obj.deleted || !obj.obj_index) return;
    // A null here means nothing was borrowed, so the return skips the release. Otherwise this one
    // supermob serves all matching programs of the object.
    Char* carrier = supermob_for_obj(obj);
    if (!carrier) return;
    MprogContext ctx;
    ctx.mob = carrier;
    ctx.actor = &actor;
    ctx.obj = &obj;
    run_text_programs(text, obj.obj_index->mudprogs, ctx);
    release_supermob();
}

void room_text_trigger(std::string_view text, Room& room, Char& actor) {
    Char* carrier = supermob_for_room(room);
    if (!carrier) return;
    MprogContext ctx;
    ctx.mob = carrier;
    ctx.actor = &actor;
    run_text_programs(text, room.mudprogs, ctx);
    release_supermob();
}

// Runs the first program whose roll succeeds and returns its result, or -99 if none ran. Each
// program of the type gets a fresh roll, so with two at 50 the second has its chance only when the
// first has failed.
int mob_percent_trigger(Char& mob, Char* actor, Obj* obj, Char* target, int type) {
    if (!mob.mob_index || mob.deleted) return -99;
    for (const MudProg& prog : mob.mob_index->mudprogs) {
        EffectiveProg eff;
        if (!effective_prog(prog, type, eff)) continue;
        if (number_percent() >= leading_number(eff.args)) continue;
        // The flags belong to the prototype, so while the program runs the bit is off for all
        // mobiles that share it.
        return run_guarded(&mob.mob_index->progtypes, type, std::string(eff.comlist), mob, actor, obj,
                           target);
    }
    return -99;
}

int obj_percent_trigger(Char* actor, Obj& obj, Char* target, int type) {
    if (!obj.obj_index || obj.deleted) return -99;
    for (const MudProg& prog : obj.obj_index->mudprogs) {
        EffectiveProg eff;
        if (!effective_prog(prog, type, eff)) continue;
        const int roll = number_percent();
        const int number = leading_number(eff.args);
        // A roll equal to the number passes for an own program but not for a global one: at 50, a
        // roll of 50 runs the first kind and skips the second. The roll comes before the
        // borrowing, so a failed one takes no supermob.
        if (prog.type == PROG_GLOBAL ? roll >= number : roll > number) continue;
        Char* carrier = supermob_for_obj(obj);
        if (!carrier) return -99;
        const int result = run_guarded(&obj.obj_index->progtypes, type, std::string(eff.comlist), *carrier,
                                       actor, &obj, target);
        release_supermob();
        return result;
    }
    return -99;
}

// Unlike the mobile and object versions, this goes on after a run, so several programs can fire.
// The result is that of the last one run, or 1 if none was.
int room_percent_trigger(Room& room, Char* actor, Obj* obj, Char* target, int type) {
    int result = 1;
    for (const MudProg& prog : room.mudprogs) {
        EffectiveProg eff;
        if (!effective_prog(prog, type, eff)) continue;
        const int roll = number_percent();
        const int number = leading_number(eff.args);
        if (prog.type == PROG_GLOBAL ? roll >= number : roll > number) continue;
        Char* carrier = supermob_for_room(room);
        if (!carrier) break;
        result = run_guarded(&room.progtypes, type, std::string(eff.comlist), *carrier, actor, obj, target);
        release_supermob();
        if (prog_run_stopped()) break;
    }
    return result;
}

bool time_prog_match(std::string_view list, const Plane* plane) {
    while (!list.empty() && std::isspace(static_cast<unsigned char>(list.front()))) list.remove_prefix(1);
    if (list.empty() || !plane) return false;
    // One character other than a digit or blank rejects the whole list: "6 18" matches at hours 6
    // and 18, while "6,18" is reported and matches at no hour.
    for (char c : list)
        if (!std::isdigit(static_cast<unsigned char>(c)) && c != ' ') {
            bug("Invalid argument to time_prog.");
            return false;
        }
    Args words(list);
    while (!words.empty())
        if (atoi_sat(words.word()) == plane->hour) return true;
    return false;
}

namespace {}  // namespace

void mob_time_trigger(Char& mob) {
    if (!mob.mob_index) return;
    for (const MudProg& prog : mob.mob_index->mudprogs) {
        EffectiveProg eff;
        if (!effective_prog(prog, PROG_TIME, eff) || !time_prog_match(eff.args, room_plane(mob.in_room)))
            continue;
        run_mprog(std::string(eff.comlist), mob, nullptr, nullptr, nullptr, nullptr, {});
        // The program may have removed its own mobile, which must then run nothing more.
        if (mob.deleted || prog_run_stopped()) return;
    }
}

void obj_time_trigger(Obj& obj) {
    if (!obj.obj_index) return;
    // The hour comes from the plane of the prototype's area, wherever the object is now; mobiles
    // and rooms go by the plane of the room itself.
    const Plane* plane = obj.obj_index->area ? obj.obj_index->area->plane : nullptr;
    for (const MudProg& prog : obj.obj_index->mudprogs) {
        EffectiveProg eff;
        if (!effective_prog(prog, PROG_TIME, eff) || !time_prog_match(eff.args, plane)) continue;
        Char* carrier = supermob_for_obj(obj);
        if (!carrier) return;
        run_mprog(std::string(eff.comlist), *carrier, nullptr, &obj, nullptr, nullptr, {});
        release_supermob();
        if (obj.deleted || prog_run_stopped()) return;
    }
}

void room_time_trigger(Room& room, Char& actor) {
    for (const MudProg& prog : room.mudprogs) {
        EffectiveProg eff;
        if (!effective_prog(prog, PROG_TIME, eff) || !time_prog_match(eff.args, room_plane(&room))) continue;
        Char* carrier = supermob_for_room(room);
        if (!carrier) return;
        run_mprog(std::string(eff.comlist), *carrier, &actor, nullptr, nullptr, nullptr, {});
        release_supermob();
        if (prog_run_stopped()) return;
    }
}

void hitprcnt_trigger(Char& mob) {
    if (!mob.mob_index) return;
    // Widened to 64 bits because hp times 100 can overflow an int, and divided by at least 1 in
    // case maxhp is 0. With 45 of 60 the result is 75.
    const auto percent = static_cast<int>(std::int64_t{mob.hp} * 100 / std::max(mob.maxhp, 1));
    // The first program with a number above the percentage runs, and no other. At 20 percent, a
    // list of 50 then 25 runs the 50 one, so lower numbers must be listed first to be reached.
    for (const MudProg& prog : mob.mob_index->mudprogs) {
        EffectiveProg eff;
        if (!effective_prog(prog, PROG_HITPRCNT, eff) || leading_number(eff.args) <= percent) continue;
        run_mprog(std::string(eff.comlist), mob, mob.fighting, nullptr, nullptr, nullptr, {});
        return;
    }
}

// Calls a program by name: the first word of text selects it and the remainder is handed to it as
// its text. A global program is found by the arguments of the mobile's own entry, not those of the
// global record, so effective_prog would not do here. Returns 0 when no name fits.
int run_sub_prog(Char& mob, Char* actor, std::string_view text) {
    if (!mob.mob_index) return 0;
    auto [name, rest] = one_argument(text, true);
    for (const MudProg& prog : mob.mob_index->mudprogs) {
        std::string_view comlist;
        if (prog.type == PROG_SUB && !str_cmp(prog.args.view(), name)) {
            comlist = prog.comlist.view();
        } else if (prog.type == PROG_GLOBAL && !str_cmp(prog.args.view(), name)) {
            const GProg* global = resolve_mprog_global(prog);
            if (!global || global->type != PROG_SUB) continue;
            comlist = global->comlist.view();
        } else {
            continue;
        }
        return run_mprog(std::string(comlist), mob, actor, nullptr, nullptr, nullptr, rest);
    }
    return 0;
}

namespace {

// Accepts the object's complete name string, the word "all", or its prototype's vnum, so "1203"
// fits an object made from prototype 1203. Part of a name is not enough.
bool object_matches(std::string_view args, const Obj& obj) {
    const std::string list = trim_blanks(args);
    if (!str_cmp(list, obj.name.view())) return true;
    auto [first, rest] = one_argument(list, true);
    (void)rest;
    if (first == "all") return true;
    return is_number(first) && obj.obj_index && atoi_sat(first) == obj.obj_index->vnum;
}

}  // namespace

void give_trigger(Char& mob, Char& actor, Obj& obj) {
    if (!mob.is_npc() || !mob.mob_index || !mob.mob_index->progtypes.has(PROG_GIVE) || obj.deleted) return;
    for (const MudProg& prog : mob.mob_index->mudprogs) {
        EffectiveProg eff;
        if (!effective_prog(prog, PROG_GIVE, eff) || !object_matches(eff.args, obj)) continue;
        run_mprog(std::string(eff.comlist), mob, &actor, &obj, nullptr, nullptr, {});
        return;
    }
}

void bribe_trigger(Char& mob, Char& actor, int amount) {
    if (!mob.is_npc() || !mob.mob_index || !mob.mob_index->progtypes.has(PROG_BRIBE) || amount <= 0) return;
    Object* proto = get_obj_index(vnum::money_some);
    if (!proto) return;
    Obj& money = create_object(proto, 0);
    // The prototype's text names the amount with one "%d".
    std::string text(proto->short_descr.view());
    if (const std::size_t at = text.find("%d"); at != std::string::npos)
        text.replace(at, 2, std::to_string(amount));
    money.short_descr = text;
    money.value[0] = amount;
    // The money becomes an object before the programs are looked at, so it is in the mobile's
    // inventory even if no program accepts the amount. The next line takes the same amount off its
    // gold, stopping at 0.
    obj_to_char(money, mob);
    mob.gold = std::max(0, mob.gold - amount);
    // The first program asking no more than the amount runs, and no other. With 100 listed before
    // 500, a bribe of 600 runs the 100 one, so larger sums must come first.
    for (const MudProg& prog : mob.mob_index->mudprogs) {
        EffectiveProg eff;
        if (!effective_prog(prog, PROG_BRIBE, eff) || leading_number(eff.args) > amount) continue;
        run_mprog(std::string(eff.comlist), mob, &actor, &money, nullptr, nullptr, {});
        return;
    }
}

void putin_trigger(Char& ch, Obj& container, Obj& obj) {
    if (obj.deleted || !container.obj_index || !container.obj_index->progtypes.has(PROG_PUTIN)) return;
    for (const MudProg& prog : container.obj_index->mudprogs) {
        EffectiveProg eff;
        if (!effective_prog(prog, PROG_PUTIN, eff) || !object_matches(eff.args, obj)) continue;
        Char* carrier = supermob_for_obj(container);
        if (!carrier) return;
        // The container is the program's main object, and what was put in is passed as the second
        // one.
        run_mprog(std::string(eff.comlist), *carrier, &ch, &container, nullptr, &obj, {});
        release_supermob();
        return;
    }
}

int spell_trigger(Char& mob, Char& actor, int sn) {
    // sn is used as an index into skill_table, so it is checked against both ends first.
    if (!mob.mob_index || sn < 0 || sn >= MAX_SKILL) return -99;
    const std::string_view spell = skill_table[static_cast<std::size_t>(sn)].name;
    for (const MudProg& prog : mob.mob_index->mudprogs) {
        EffectiveProg eff;
        if (!effective_prog(prog, 20, eff)) continue;
        Args words(eff.args);
        while (!words.empty()) {
            const std::string word = words.word();
            // A word may be shortened: "fire" fits a spell called "fireball". An empty word is
            // skipped, since it would be a prefix of every spell name. The full spell name goes to
            // the program as its text.
            if (!word.empty() && !str_prefix(word, spell))
                return run_mprog(std::string(eff.comlist), mob, &actor, nullptr, nullptr, nullptr, spell);
        }
    }
    return -99;
}
