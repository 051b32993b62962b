// Act programs (matched at once, run from a queue each pulse), greeting and
// leaving programs, and the command programs that see typed lines first.
#include <deque>
#include <memory>

#include "base/colour.h"
#include "base/log.h"
#include "base/random.h"
#include "base/text.h"
#include "progs/context.h"
#include "progs/language.h"
#include "progs/runner.h"
#include "progs/supermob.h"
#include "progs/triggers.h"
#include "progs/variables.h"
#include "world/output/act.h"
#include "world/records/mobile.h"
#include "world/records/object.h"
#include "world/records/prog.h"
#include "world/records/room.h"
#include "world/records/world.h"
#include "world/tables/directions.h"
#include "world/tables/flag_lookup.h"
#include "world/upcalls.h"

namespace {

// A matched act program waiting for its turn. The owner that is set depends on the queue it goes
// to; ctx.mob stays null until drain picks who runs it.
struct ActProgEntry {
    Ref<Char> mob_owner;
    Ref<Obj> obj_owner;
    Room* room_owner = nullptr;
    int room_vnum = 0;
    std::string comlist;  // its own copy, so that an edit cannot pull it away
    MprogContext ctx;
};

using ActQueue = std::deque<std::unique_ptr<ActProgEntry>>;
ActQueue mob_act_queue, obj_act_queue, room_act_queue;
// The queue being drained takes no new matches.
const ActQueue* draining = nullptr;

// Tests the text against the list and, on a match, builds an entry with the roles and a copy of
// the commands. Returns null when nothing matches or effective_prog turns the program down. The
// caller must still set the owner, since drain skips an entry without one.
std::unique_ptr<ActProgEntry> match_act(std::string_view text, const MudProgList& progs, Char& matcher,
                                        Char& actor, Obj* obj, Char* vo_char, Obj* vo_obj) {
    auto entry = std::make_unique<ActProgEntry>();
    MprogContext& ctx = entry->ctx;
    ctx.mob = &matcher;
    ctx.actor = &actor;
    ctx.obj = obj;
    ctx.vo_char = vo_char;
    ctx.vo_obj = vo_obj;
    const MudProg* prog =
        match_trigger_args(strip_colour(text.substr(0, max_line_length)), progs.front(), ctx, PROG_ACT);
    EffectiveProg eff;
    if (!prog || !effective_prog(*prog, PROG_ACT, eff)) return nullptr;
    entry->comlist = eff.comlist;
    // The matcher served the test alone. This is a raw pointer, unlike the other roles, so it must
    // not be kept while the entry waits in the queue.
    ctx.mob = nullptr;
    return entry;
}

void push(ActQueue& queue, std::unique_ptr<ActProgEntry> entry) {
    if (!entry || draining == &queue) return;
    // Newest first: matches A, B and C leave the queue as C, B, A.
    queue.push_front(std::move(entry));
}

void drain(ActQueue& queue, int kind) {
    ActQueue taken;
    taken.swap(queue);
    draining = &queue;
    for (auto& entry : taken) {
        if (kind == 0) {
            Char* mob = entry->mob_owner;
            if (!mob || mob->deleted) continue;
            entry->ctx.mob = mob;
            run_mprog_ctx(entry->comlist, entry->ctx);
        } else if (kind == 1) {
            Obj* obj = entry->obj_owner;
            if (!obj || obj->deleted) continue;
            Char* carrier = supermob_for_obj(*obj);
            if (!carrier) continue;
            entry->ctx.mob = carrier;
            run_mprog_ctx(entry->comlist, entry->ctx);
            release_supermob();
        } else {
            // The room is looked up again by number and compared with the remembered pointer, so
            // an entry whose room has gone or been replaced by another record is skipped without
            // reading through the old pointer.
            Room* room = get_room_index(entry->room_vnum);
            if (!room || room != entry->room_owner) continue;
            Char* carrier = supermob_for_room(*room);
            if (!carrier) continue;
            entry->ctx.mob = carrier;
            run_mprog_ctx(entry->comlist, entry->ctx);
            release_supermob();
        }
    }
    // Matches queued here while it drained are dropped.
    queue.clear();
    draining = nullptr;
}

}  // namespace

void mob_act_trigger(std::string_view text, Char& recipient, Char& actor, Obj* obj, Char* victim) {
    if (!recipient.is_npc() || !recipient.mob_index || !recipient.mob_index->progtypes.has(PROG_ACT)) return;
    // Mobiles of one prototype do not set off each other's act programs, which keeps two copies
    // from answering one another without end.
    if (actor.is_npc() && actor.mob_index == recipient.mob_index) return;
    if (draining == &mob_act_queue) return;
    auto entry = match_act(text, recipient.mob_index->mudprogs, recipient, actor, obj, victim, nullptr);
    if (!entry) return;
    entry->mob_owner = &recipient;
    push(mob_act_queue, std::move(entry));
}

void room_act_trigger(std::string_view text, Room& room, Char& actor, Obj* obj, const ActArg& arg2) {
    Char* vo_char = arg2.character();
    Obj* vo_obj = arg2.object();
    if (room.progtypes.has(PROG_ACT) && draining != &room_act_queue) {
        auto entry = match_act(text, room.mudprogs, actor, actor, obj, vo_char, vo_obj);
        if (entry) {
            entry->room_owner = &room;
            entry->room_vnum = room.vnum;
            push(room_act_queue, std::move(entry));
        }
    }
    if (draining == &obj_act_queue) return;
    for (Obj& thing : room.programmed) {
        if (!thing.obj_index || !thing.obj_index->progtypes.has(PROG_ACT)) continue;
        // The match reads the act's own roles; the run is the object's.
        auto entry = match_act(text, thing.obj_index->mudprogs, actor, actor, obj, vo_char, vo_obj);
        if (!entry) continue;
        entry->ctx.obj = &thing;
        entry->obj_owner = &thing;
        push(obj_act_queue, std::move(entry));
    }
}

void run_act_prog_queue() {
    // The order decides when a knock-on match runs: one that a mobile's program causes in the
    // object or room queue runs in this same call, while one that a room's program causes in the
    // mobile queue waits for the next.
    drain(mob_act_queue, 0);
    drain(obj_act_queue, 1);
    drain(room_act_queue, 2);
}

// Drops waiting entries that point at this room. Drain compares that pointer, and a new room at
// the same address and number would otherwise pass for the old one.
void forget_room_act_programs(const Room& room) {
    std::erase_if(room_act_queue, [&room](const auto& entry) { return entry->room_owner == &room; });
}

// Runs the greeting or leaving programs of one source, the first non-null of mob, obj and room.
// The result is false if a program returned 0 and true otherwise, also when there is no source or
// no supermob to run its programs.
bool greet_leave_trigger(Char& actor, Char* mob, Room* room, Obj* obj, int door, int type) {
    const MudProgList* progs = nullptr;
    Char* runner = nullptr;
    bool took = false;
    if (mob) {
        if (!mob->mob_index) return true;
        progs = &mob->mob_index->mudprogs;
        runner = mob;
    } else if (obj) {
        if (!obj->obj_index || !(runner = supermob_for_obj(*obj))) return true;
        progs = &obj->obj_index->mudprogs;
        took = true;
    } else if (room) {
        if (!(runner = supermob_for_room(*room))) return true;
        progs = &room->mudprogs;
        took = true;
    } else {
        bug("greet_leave_trigger: no source for programs.");
        return true;
    }
    const std::string_view direction =
        door >= 0 && door < direction_count ? dir_name[static_cast<std::size_t>(door)] : "";
    bool consent = true;
    for (const MudProg& prog : *progs) {
        EffectiveProg eff;
        if (!effective_prog(prog, type, eff)) continue;
        auto [percent, rest] = one_argument(eff.args, true);
        // The first argument is a chance in percent: with 30, a roll of 30 runs the program and 31
        // skips it.
        if (number_percent() > atoi_sat(percent)) continue;
        MprogContext ctx;
        ctx.mob = runner;
        ctx.actor = &actor;
        ctx.obj = obj;
        const std::string dirs = trim_blanks(expand_mprog_vars(MarkedText(rest), ctx).text);
        // An empty direction list fits whatever the door. Otherwise the list becomes a bit mask:
        // for door 2 the bit tested is 1 << 2, or 4, and a negative door never fits.
        if (!dirs.empty()) {
            const int bits = flag_value(FlagTable(dir_flags), dirs);
            if (bits == NO_FLAG || door < 0 || !(bits & (1 << door))) continue;
        }
        set_local_mpvar(ctx, "trigger", direction);
        // A refusal does not end the loop; later programs still run, but cannot turn consent back
        // to true.
        if (run_mprog_ctx(std::string(eff.comlist), ctx) == 0) consent = false;
        if (runner->deleted || actor.deleted || prog_run_stopped()) break;
    }
    if (took) release_supermob();
    return consent;
}

namespace {

// Compares a trigger word with the typed command. A bar marks the shortest accepted form: for
// no|rth the head is "no" and the whole is "north", so "no" and "nort" match while "n" and
// "northern" do not. Without a bar the full word is needed.
bool command_word_matches(std::string_view word, std::string_view command) {
    if (const std::size_t bar = word.find('|'); bar != std::string_view::npos) {
        const std::string_view head = word.substr(0, bar);
        std::string whole(head);
        whole += word.substr(bar + 1);
        if (!str_prefix(head, command) && !str_prefix(command, whole)) return true;
    }
    return !str_cmp(word, command);
}

// Runs the command programs of one list that match; true when one took the command.
bool command_prog_match(const MudProgList& progs, Flags<ProgType>& types, std::string_view text,
                        MprogContext& ctx) {
    const std::string command = lower_case(one_argument(text, true).first);
    for (const MudProg& prog : progs) {
        EffectiveProg eff;
        if (!effective_prog(prog, PROG_COMMAND, eff)) continue;
        const std::string list = expand_mprog_vars(MarkedText(eff.args), ctx).text;
        const std::string comlist(eff.comlist);
        Args words(list);
        while (!words.empty()) {
            const std::string word = words.word();
            if (!command_word_matches(word, command)) continue;
            // With the flag off, command_trigger passes this list by, so a command the program
            // makes a player enter cannot set the program off again. The flag must be back on
            // before the function returns. For a mobile or object it belongs to the prototype, so
            // other copies are passed by too.
            types.clear(PROG_COMMAND);
            set_local_mpvar(ctx, "trigger", text);
            const int result = run_mprog_ctx(comlist, ctx);
            free_local_mpvars(ctx);
            types.set(PROG_COMMAND);
            if (result) return true;
            if (prog_run_stopped()) return false;
        }
    }
    return false;
}

}  // namespace

// Offers a player's command to programs in a fixed order: the room, its mobiles, its programmed
// objects, then what the player wears. The first to take it ends the search with true; false
// leaves the command untaken.
bool command_trigger(Char& ch, std::string_view word, std::string_view argument) {
    if (ch.is_npc() || !ch.in_room) return false;
    // Nearly every command meets no program at all, so the text a program
    // sees is made only once one is found.
    std::string text;
    auto typed = [&]() -> const std::string& {
        if (text.empty()) text = format("(%s) %s", word, argument);
        return text;
    };
    Room& room = *ch.in_room;
    if (room.progtypes.has(PROG_COMMAND)) {
        if (Char* carrier = supermob_for_room(room)) {
            MprogContext ctx;
            ctx.mob = carrier;
            ctx.actor = &ch;
            const bool taken = command_prog_match(room.mudprogs, room.progtypes, typed(), ctx);
            release_supermob();
            if (taken) return true;
        }
    }
    // Most rooms hold nobody whose prototype has ever had a command program.
    if (room.command_mobiles > 0) {
        for (Char& mob : room.people) {
            if (!mob.is_npc() || !mob.mob_index || !mob.mob_index->progtypes.has(PROG_COMMAND)) continue;
            MprogContext ctx;
            ctx.mob = &mob;
            ctx.actor = &ch;
            if (command_prog_match(mob.mob_index->mudprogs, mob.mob_index->progtypes, typed(), ctx))
                return true;
        }
    }
    auto try_object = [&](Obj& obj) {
        if (!obj.obj_index || !obj.obj_index->progtypes.has(PROG_COMMAND)) return false;
        Char* carrier = supermob_for_obj(obj);
        if (!carrier) return false;
        MprogContext ctx;
        ctx.mob = carrier;
        ctx.actor = &ch;
        ctx.obj = &obj;
        const bool taken =
            command_prog_match(obj.obj_index->mudprogs, obj.obj_index->progtypes, typed(), ctx);
        release_supermob();
        return taken;
    };
    // An empty list is not walked: the walk would register itself with it.
    if (!room.programmed.empty())
        for (Obj& obj : room.programmed)
            if (try_object(obj)) return true;
    if (!ch.carrying.empty())
        for (Obj& obj : ch.carrying)
            if (obj.worn() && try_object(obj)) return true;
    return false;
}
