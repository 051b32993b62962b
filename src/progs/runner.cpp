/*
 * Runs the text of a program line by line on behalf of a mobile. run_mprog fills a context with
 * the roles, run_mprog_ctx adds a random player and calls parse, which keeps a stack of open if
 * and while frames and passes other lines to prog_command for expansion and execution. A "wait"
 * ends the run and stores text, frames, locals and roles in an event; resume_prog_wait later
 * enters parse again at the next line. The depth, the statement count and the stop flag are shared
 * by nested runs, and NestedCall must bracket each level to keep them right.
 */
#include "progs/runner.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "base/log.h"
#include "base/random.h"
#include "base/regex.h"
#include "base/text.h"
#include "progs/language.h"
#include "progs/mob_commands.h"
#include "progs/supermob.h"
#include "progs/triggers.h"
#include "progs/variables.h"
#include "world/records/mobile.h"
#include "world/records/object.h"
#include "world/records/prog.h"
#include "world/records/room.h"
#include "world/records/world.h"
#include "world/rules/events.h"
#include "world/rules/visibility.h"
#include "world/upcalls.h"

namespace {

// Number of NestedCall objects now alive, whether opened by parse or by a number function.
int depth = 0;
// Counted across the outermost run and whatever it calls, so splitting work into sub-programs does
// not gain a program more statements.
long statements = 0;
// Once set, each open parse returns before its next line; it is cleared when the outermost level
// closes.
bool stopped = false;

// Reports once and stops every open run.
void stop_all(Char& mob, std::string_view why) {
    if (!stopped) prog_bug(mob, why);
    stopped = true;
}

// The lines of a text: comments and blank lines get no entry.
std::vector<std::string_view> split_lines(std::string_view text) {
    // The entries are views into the given text, which must outlive them. As skipped lines get no
    // entry, stored and reported line numbers are positions in this list, and a saved position
    // fits the same text alone.
    std::vector<std::string_view> lines;
    std::size_t i = 0;
    bool first = true;
    while (i < text.size()) {
        // Skipping white space also swallows empty lines and the indentation of later lines; the
        // first line keeps its leading blanks.
        if (!first)
            while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        first = false;
        if (i >= text.size()) break;
        std::size_t end = text.find('\n', i);
        if (end == std::string_view::npos) end = text.size();
        std::size_t k = i;
        while (k < end && (text[k] == ' ' || text[k] == '\t')) ++k;
        if (k < end && text[k] != '#') lines.push_back(text.substr(i, end - i));
        i = end + 1;
        if (end == text.size()) break;
    }
    return lines;
}

// Looking at the top frame is enough, because a frame is opened or switched on only while the one
// below it runs, and "break" switches off all frames from the top down to the loop.
bool executing(const std::vector<CondFrame>& stack) { return stack.empty() || stack.back().executing; }
bool below_executing(const std::vector<CondFrame>& stack) {
    return stack.size() < 2 || stack[stack.size() - 2].executing;
}

// The value of an expression given as an expanded line's rest.
int value_of(const MarkedText& rest, MprogContext& ctx) { return eval_expr(rest, ctx); }

// Hangs the rest of the run on an event. The owner is the object or room that a supermob stands
// for, otherwise the mobile itself, and each owner may hold fewer than max_waiting_programs waits
// before another is added. When no event results, the remainder of the program is dropped, since
// parse returns after this call either way.
void schedule_wait(std::string_view text, MprogContext& ctx, std::vector<CondFrame>& stack, int resume_line,
                   int pulses) {
    Char& mob = *ctx.mob;
    Event* event = nullptr;
    EventList* owner_events = nullptr;
    if (const SupermobSlot* slot = find_supermob(mob)) {
        if (slot->obj) {
            owner_events = &slot->obj->events;
            if (count_waits(*owner_events) < max_waiting_programs)
                event = add_event_obj(*slot->obj, evt_prog_wait, pulses);
        } else if (slot->room) {
            owner_events = &slot->room->events;
            if (count_waits(*owner_events) < max_waiting_programs)
                event = add_event_room(*slot->room, evt_prog_wait, pulses);
        } else {
            prog_bug(mob, "Cannot register 'wait' event.");
            return;
        }
    } else if (is_supermob(mob)) {
        prog_bug(mob, "Cannot register 'wait' event.");
        return;
    } else {
        owner_events = &mob.events;
        if (count_waits(*owner_events) < max_waiting_programs)
            event = add_event_char(mob, evt_prog_wait, pulses);
    }
    if (!event) {
        // Tells the full list, which is reported, from an event that could not be added for
        // another reason, which ends quietly.
        if (owner_events && count_waits(*owner_events) >= max_waiting_programs)
            prog_bug(mob, "Too many waiting programs.");
        return;
    }
    auto* wait = new MprogWait;
    wait->text = text;
    // The locals move into the wait, so the free_local_mpvars that run_mprog does after this run
    // finds none left to free.
    wait->context.locals = std::move(ctx.locals);
    ctx.locals.clear();
    wait->context.actor = ctx.actor.get();
    wait->context.obj = ctx.obj.get();
    wait->context.vo_char = ctx.vo_char.get();
    wait->context.vo_obj = ctx.vo_obj.get();
    wait->context.rndm = ctx.rndm.get();
    // A supermob is not remembered as the mobile of the run: resume_prog_wait must then be handed
    // a carrier, or it returns without doing anything.
    wait->context.mob = find_supermob(mob) ? nullptr : &mob;
    wait->cond_stack = stack;
    wait->line = resume_line;
    // The event carries the raw pointer from here on; free_mprog_wait is the matching delete.
    event->wait = wait;
}

void regmatch(const MarkedText& line, MprogContext& ctx) {
    auto [pattern, subject] = one_argument(line.text, true);
    auto prog = regexp_compile(pattern, 1);
    const bool matched = prog && regexp_exec(*prog, subject);
    // All ten variables, r0 to r9, are set or deleted on each call, so no part of an earlier match
    // survives a failed one or an empty group.
    for (int n = 0; n < 10; ++n) {
        const std::string name = "r" + std::to_string(n);
        std::optional<std::pair<std::size_t, std::size_t>> part;
        if (matched) part = regexp_group(*prog, n);
        if (part && part->second > part->first)
            set_local_mpvar(ctx, name, subject.substr(part->first, part->second - part->first));
        else
            delete_local_mpvar(ctx, name);
    }
}

// Takes a line whose codes are already expanded. "sub", "local" and "regmatch" are handled here,
// "cmd" goes straight to the ordinary commands, and other lines are offered to the mob commands
// before the ordinary ones.
void run_command_line(const MarkedText& line, MprogContext& ctx) {
    Char& mob = *ctx.mob;
    const std::string& text = line.text;
    if (!str_prefix("sub ", text)) {
        // A supermob may not run sub-programs, whether or not it has a slot; the slot only serves
        // to name the object or room in the report.
        if (const SupermobSlot* slot = find_supermob(mob)) {
            if (slot->obj)
                bug("Supermob for object %d: calling 'sub'",
                    slot->obj->obj_index ? slot->obj->obj_index->vnum : 0);
            else if (slot->room)
                bug("Supermob for room %d: calling 'sub'", slot->room->vnum);
            else
                bug("Supermob is calling 'sub' on it's own!");
            return;
        }
        if (is_supermob(mob)) {
            bug("Supermob is calling 'sub' on it's own!");
            return;
        }
        const int value = run_sub_prog(mob, ctx.actor, std::string_view(text).substr(4));
        // The caller's program reads the sub-program's result from the local variable "subreturn",
        // which the next "sub" overwrites.
        set_local_mpvar(ctx, "subreturn", std::to_string(value));
        return;
    }
    if (!str_prefix("local ", text)) {
        auto [name, value] = one_argument(std::string_view(text).substr(6), false);
        set_local_mpvar(ctx, name, value);
        return;
    }
    if (!str_prefix("regmatch ", text)) {
        regmatch(line.substr(9), ctx);
        return;
    }
    // "cmd" hands the rest to the ordinary commands, past the mob commands' names.
    if (auto [word, rest] = one_argument(text, true); word == "cmd") return interpret(mob, rest);
    if (!mpcommand_interpret_marked(mob, line)) interpret(mob, text);
}

// A role code that stands alone as a mob command's target and names nobody
// becomes an empty quoted word, so that the words after it keep their places
// and the command finds no one instead of the next word's owner.
std::string hold_absent_target(std::string_view line, MprogContext& ctx) {
    auto [word, rest] = one_argument(line, true);
    if (!mob_command_takes_target(word)) return std::string(line);
    std::size_t end = 0;
    while (end < rest.size() && rest[end] != ' ') ++end;
    const std::string_view target = rest.substr(0, end);
    // Two shapes pass: "$" with a letter, and "$#" with a letter. Longer words, such as a code
    // with text attached, are left alone.
    if (target.size() < 2 || target.size() > 3 || target[0] != '$') return std::string(line);
    if (target.size() == 3 && target[1] != '#') return std::string(line);
    if (std::string_view("ntropNTROPi").find(target.back()) == std::string_view::npos)
        return std::string(line);
    if (!expand_mprog_vars(MarkedText(target), ctx).text.empty()) return std::string(line);
    // The length of the tail gives the place where the target starts. If $n names nobody, "word $n
    // 5" becomes "word '' 5", and 5 stays the second argument.
    const std::size_t at = line.size() - rest.size();
    return std::string(line.substr(0, at)) + "''" + std::string(rest.substr(end));
}

}  // namespace

// The absent target must be held before the expansion, since afterwards the code has vanished and
// the next word would have taken its place.
void prog_command(std::string_view line, MprogContext& ctx) {
    run_command_line(expand_mprog_vars(MarkedText(hold_absent_target(line, ctx)), ctx), ctx);
}

GProg* get_mprog_global(int vnum) {
    // Refused before the bucket is computed, because that value is cast to an unsigned index.
    if (vnum < 0) return nullptr;
    for (GProg& prog : gprog_hash[static_cast<std::size_t>(gprog_bucket(vnum))])
        if (prog.vnum == vnum) return &prog;
    return nullptr;
}

// Null has three causes: the program is not a global one, its argument is not a number (reported),
// or no global program has that vnum.
GProg* resolve_mprog_global(const MudProg& prog) {
    if (prog.type != PROG_GLOBAL) return nullptr;
    if (!is_number(prog.args.view())) {
        bug("Bad vnum for global prog (%s).", prog.args.view());
        return nullptr;
    }
    return get_mprog_global(atoi_sat(prog.args.view()));
}

void free_mprog_wait(MprogWait& wait) { delete &wait; }

// Continues a run that "wait" broke off. The carrier, when given, replaces the stored mobile; with
// no mobile left, or a deleted one, nothing runs. The random player chosen at the start is kept,
// because this goes to parse directly and not through run_mprog_ctx.
void resume_prog_wait(MprogWait& wait, Char* carrier) {
    MprogContext& ctx = wait.context;
    if (carrier) ctx.mob = carrier;
    if (!ctx.mob || ctx.mob->deleted) return;
    // Roles that left the world while the run waited are absent.
    if (ctx.actor && ctx.actor->deleted) ctx.actor = nullptr;
    if (ctx.vo_char && ctx.vo_char->deleted) ctx.vo_char = nullptr;
    if (ctx.rndm && ctx.rndm->deleted) ctx.rndm = nullptr;
    if (ctx.obj && ctx.obj->deleted) ctx.obj = nullptr;
    if (ctx.vo_obj && ctx.vo_obj->deleted) ctx.vo_obj = nullptr;
    // parse pushes and pops on the stack it is given, so it works on a copy and the stored frames
    // stay as they were.
    std::vector<CondFrame> stack = wait.cond_stack;
    const std::string text = wait.text;
    parse(text, ctx, &stack, wait.line);
    free_local_mpvars(ctx);
}

int count_waits(const EventList& events) {
    int count = 0;
    events.for_each_raw([&](const Event& event) {
        if (event.type == evt_prog_wait || event.type == evt_mud_program) ++count;
    });
    return count;
}

// The depth is raised even when ok() will be false, because the destructor lowers it in either
// case. At depth 0 a new outermost run begins, so the count and the flag start afresh.
NestedCall::NestedCall() : ok_(!stopped) {
    if (depth == 0) {
        statements = 0;
        stopped = false;
        ok_ = true;
    }
    ++depth;
    if (ok_ && depth > max_prog_depth) {
        ok_ = false;
        stopped = true;
        bug("parse: nested too deep.");
    }
}

NestedCall::~NestedCall() {
    if (--depth == 0) stopped = false;
}

bool prog_run_stopped() { return stopped; }

// Starts a program for a trigger. The role pointers may be null, and a charmed mobile runs nothing
// and gives 0. The trigger's text is kept in the local variable "trigger", cut to 4095 characters.
int run_mprog(std::string_view comlist, Char& mob, Char* actor, Obj* obj, Char* vo_char, Obj* vo_obj,
              std::string_view text) {
    if (mob.affected_by.has(AFF_CHARM)) return 0;
    MprogContext ctx;
    ctx.mob = &mob;
    ctx.actor = actor;
    ctx.obj = obj;
    ctx.vo_char = vo_char;
    ctx.vo_obj = vo_obj;
    set_local_mpvar(ctx, "trigger", text.substr(0, 4095));
    const int result = run_mprog_ctx(comlist, ctx);
    free_local_mpvars(ctx);
    return result;
}

int run_mprog_ctx(std::string_view comlist, MprogContext& ctx) {
    Char& mob = *ctx.mob;
    if (mob.affected_by.has(AFF_CHARM)) return 0;
    if (mob.deleted) return 0;
    Char* chosen = nullptr;
    int count = 0;
    if (mob.in_room)
        for (Char& ch : mob.in_room->people) {
            if (ch.is_npc() || ch.level >= 997 || !can_see(mob, ch)) continue;
            // Picks one visible player below level 997 with equal chances in a single walk: the
            // first is taken for certain, the second replaces it with chance 1/2, the third with
            // 1/3. With nobody suitable the role stays null.
            if (number_range(0, count++) == 0) chosen = &ch;
        }
    ctx.rndm = chosen;
    // A nested run on the same mobile finds the flag already set and leaves it, so only the run
    // that set it clears it.
    const bool was_marked = mob.act.has(ACT_MUDPROG_ERROR);
    mob.act.set(ACT_MUDPROG_ERROR);
    // The run holds its own copy: the program may be edited or freed meanwhile.
    const std::string text(comlist);
    const int result = parse(text, ctx, nullptr, 0);
    if (!was_marked) mob.act.clear(ACT_MUDPROG_ERROR);
    return result;
}

// Interprets the text from the zero-based entry first_line on, with an empty stack or the frames
// saved by a wait. The result is 1 until "retval" or "return" changes it, and an error in the
// program ends the run with the result so far.
int parse(std::string_view text, MprogContext& ctx, std::vector<CondFrame>* given, int first_line) {
    NestedCall nested;
    Char& mob = *ctx.mob;
    if (!nested.ok()) {
        if (depth > max_prog_depth) stop_all(mob, "parse: nested too deep.");
        return 1;
    }
    const std::vector<std::string_view> lines = split_lines(text);
    std::vector<CondFrame> own;
    std::vector<CondFrame>& stack = given ? *given : own;
    int result = 1;
    bool after_condition = false;
    for (std::size_t index = static_cast<std::size_t>(std::max(first_line, 0)); index < lines.size();
         ++index) {
        // Checked before each line because the previous command may have removed the mobile or hit
        // a limit in a nested run.
        if (stopped || mob.deleted) return result;
        if (++statements > max_prog_statements) {
            stop_all(mob, "parse: program runs too long.");
            return result;
        }
        const int line_no = static_cast<int>(index) + 1;
        MarkedText line(lines[index].substr(0, max_line_length));
        MarkedWord first = marked_argument(line, true);
        std::string& word = first.word;
        MarkedText& rest = first.rest;
        bool expanded = false;
        // The word read again is dispatched whoever wrote it: text that a code
        // inserted is never expanded again, so each pass only shortens the line.
        while (word == "eval") {
            if (++statements > max_prog_statements) {
                stop_all(mob, "parse: program runs too long.");
                return result;
            }
            line = expand_mprog_vars(rest, ctx);
            // Remembered so that the line goes to run_command_line directly; a second expansion
            // would treat codes inside inserted text as the program's own.
            expanded = true;
            first = marked_argument(line, true);
        }
        // "or" counts as a condition just when it directly follows an "if" or another "or";
        // anywhere else it falls through and is run as a command.
        const bool was_condition = after_condition;
        after_condition = false;
        const bool run = executing(stack);
        // Whether the statement's condition holds; none, once told, when it cannot be read.
        auto condition = [&](const MarkedText& expression,
                             std::string_view statement) -> std::optional<bool> {
            const int v = eval_expr(expression, ctx);
            // eval_expr reports failure as -99, so this value ends the program instead of counting
            // as true.
            if (v == -99) {
                prog_bug(mob, format("parse: bad %s statement, line %d.", statement, line_no));
                return std::nullopt;
            }
            return v != 0;
        };
        // The frame of an if (no passes) or a while (one); a frame that does not run holds false.
        auto open_frame = [&](std::string_view statement, int passes) {
            // In a skipped block the condition is not evaluated, but a false frame is still pushed
            // so that the matching "endif" or "endwhile" has something to close.
            const std::optional<bool> holds = run ? condition(rest, statement) : false;
            if (!holds) return false;
            stack.push_back({*holds, false, passes, static_cast<int>(index)});
            return true;
        };
        if (word == "if") {
            if (!open_frame("if", 0)) return result;
            after_condition = true;
        } else if (word == "or" && was_condition) {
            after_condition = true;
            // Evaluated only while the condition is still false and the enclosing block runs, so a
            // true "if" spares the later "or" lines.
            if (!stack.empty() && !stack.back().executing && below_executing(stack)) {
                const std::optional<bool> holds = condition(rest, "or");
                if (!holds) return result;
                if (*holds) stack.back().executing = true;
            }
        } else if (word == "else") {
            if (!stack.empty() && stack.back().passes) {
                prog_bug(mob, format("parse: else found, endwhile expected, line %d.", line_no));
                return result;
            }
            if (stack.empty()) {
                prog_bug(mob, format("parse: else found without if, line %d.", line_no));
                return result;
            }
            // Taken off first, so that executing(stack) answers for the enclosing block.
            CondFrame frame = stack.back();
            stack.pop_back();
            if (executing(stack)) {
                auto [next, cond] = marked_argument(rest, true);
                // Once a branch has run, taken keeps all later "else" and "else if" branches of
                // the chain off.
                if (frame.executing || frame.taken) {
                    frame.taken = true;
                    frame.executing = false;
                } else if (next == "if") {
                    const std::optional<bool> holds = condition(cond, "else if");
                    if (!holds) return result;
                    // The new frame replaces the old one rather than nesting in it, so a single
                    // "endif" closes the whole chain.
                    frame = {*holds, false, 0, static_cast<int>(index)};
                } else {
                    frame.executing = true;
                }
            } else {
                frame.executing = false;
            }
            stack.push_back(frame);
        } else if (word == "endif") {
            if (!stack.empty() && stack.back().passes) {
                prog_bug(mob, format("parse: endif found, endwhile expected, line %d", line_no));
                return result;
            }
            if (stack.empty()) {
                prog_bug(mob, format("parse: endif found without if, line %d.", line_no));
                return result;
            }
            stack.pop_back();
        } else if (word == "while") {
            // Starting at 1 also marks the frame as a loop: "if" frames hold 0, and the checks for
            // a wrong closing word rely on that.
            if (!open_frame("while", 1)) return result;
        } else if (word == "endwhile") {
            if (stack.empty() || !stack.back().passes) {
                prog_bug(mob, format("parse: endwhile found, else/endif expected, line %d.", line_no));
                return result;
            }
            CondFrame loop = stack.back();
            stack.pop_back();
            if (loop.executing) {
                const auto at = static_cast<std::size_t>(loop.line);
                // The frame's line is looked up again in the list, and a frame saved by a wait
                // might not match the text.
                if (at >= lines.size() || one_argument(lines[at], true).first != "while") {
                    prog_bug(mob, format("parse: while expected, program must have changed, line %d.",
                                         loop.line + 1));
                    return result;
                }
                const std::optional<bool> holds =
                    condition(MarkedText(one_argument(lines[at], true).second), "while");
                if (!holds) return result;
                if (*holds) {
                    // passes starts at 1 and rises with each repeat, so the body runs at most 63
                    // times; if the condition still holds after that, the program ends.
                    if (loop.passes >= 63) {
                        prog_bug(mob, format("parse: looping too much, line %d.", loop.line + 1));
                        return result;
                    }
                    ++loop.passes;
                    stack.push_back(loop);
                    // The loop's own increment then moves to the line after "while", the first of
                    // the body.
                    index = at;
                }
            }
        } else if (word == "break") {
            if (run) {
                int count = 1;
                if (!trim_blanks(rest.text).empty()) {
                    count = value_of(rest, ctx);
                    if (count == -99) {
                        prog_bug(mob, format("parse: bad number for break, line %d.", line_no));
                        return result;
                    }
                }
                // Switches frames off from the innermost outwards, counting down at loops alone.
                // "break 2" inside while, if, while turns off all three, and the lines up to their
                // closing words are skipped.
                for (std::size_t k = stack.size(); k-- > 0 && count > 0;) {
                    stack[k].executing = false;
                    if (stack[k].passes) --count;
                }
            }
        } else if (word == "wait") {
            if (run) {
                MarkedText what = rest;
                // Pulses per unit: 4 for seconds, also when no unit is named, and 120 for ticks.
                // "wait 3" asks for 12 pulses and "wait ticks 2" for 240, before number_fuzzy
                // varies them.
                int unit = 4;
                if (!str_prefix("ticks ", what.text)) {
                    unit = 120;
                    what = what.substr(6);
                } else if (!str_prefix("seconds ", what.text)) {
                    what = what.substr(8);
                } else if (!str_prefix("sec ", what.text)) {
                    what = what.substr(4);
                }
                const int v = eval_expr(what, ctx);
                if (v < 0 || v == -99) {
                    prog_bug(mob, format("parse: bad wait statement, line %d.", line_no));
                    return result;
                }
                // Multiplied in 64 bits and capped at 1,000,000 before narrowing; the outer max
                // keeps the delay at 1 pulse or more.
                const std::int64_t pulses = std::clamp<std::int64_t>(std::int64_t{v} * unit, 0, 1'000'000);
                // line_no is the index plus one, which as a zero-based position is the line after
                // the "wait": entry 4 waits, entry 5 resumes.
                schedule_wait(text, ctx, stack, line_no, std::max(1, number_fuzzy(static_cast<int>(pulses))));
                // The caller gets its result now, so a "retval" or "return" placed after a "wait"
                // no longer reaches it.
                return result;
            }
        } else if (word == "halt") {
            if (run) return result;
        } else if (word == "retval") {
            // Sets the result and carries on, while "return" also ends the run and "halt" ends it
            // with whatever was set before.
            if (run) result = value_of(rest, ctx);
        } else if (word == "return") {
            if (run) {
                if (!trim_blanks(rest.text).empty()) result = value_of(rest, ctx);
                return result;
            }
        } else if (run) {
            if (expanded)
                run_command_line(line, ctx);
            else
                prog_command(line.text, ctx);
        }
    }
    return result;
}
