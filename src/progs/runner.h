// The statement interpreter of mobile programs, the guard that bounds how
// deep and how long programs may run, and the store of global programs.
#pragma once

#include <string_view>
#include <vector>

#include "progs/context.h"
#include "progs/language.h"
#include "world/records/event.h"

struct MudProg;
struct GProg;

// The most nested runs and function calls, and the most statements one
// outermost run executes with all that it calls.
inline constexpr int max_prog_depth = 32;
inline constexpr long max_prog_statements = 100'000;

// One level of nesting for the life of the object; !ok() when the run has
// gone too deep or was stopped, and then nothing more should run.
class NestedCall {
  public:
    NestedCall();
    ~NestedCall();
    NestedCall(const NestedCall&) = delete;
    NestedCall& operator=(const NestedCall&) = delete;
    [[nodiscard]] bool ok() const { return ok_; }

  private:
    bool ok_;
};
// True once a limit stopped every open run, until the outermost one ends.
[[nodiscard]] bool prog_run_stopped();

int run_mprog(std::string_view comlist, Char& mob, Char* actor, Obj* obj, Char* vo_char, Obj* vo_obj,
              std::string_view text);
int run_mprog_ctx(std::string_view comlist, MprogContext& ctx);
// With no stack and line 0 a program starts; a resumed wait passes its own.
int parse(std::string_view text, MprogContext& ctx, std::vector<CondFrame>* stack, int first_line);
void prog_command(std::string_view line, MprogContext& ctx);

[[nodiscard]] bool mpcommand_interpret(Char& mob, std::string_view line);
// The same for an expanded line, whose marks tell the verbs that speak which
// "$" is the builder's own.
[[nodiscard]] bool mpcommand_interpret_marked(Char& mob, const MarkedText& line);

// An owner with this many waiting or delayed programs gets no more.
inline constexpr int max_waiting_programs = 256;
[[nodiscard]] int count_waits(const EventList& events);

[[nodiscard]] GProg* get_mprog_global(int vnum);
[[nodiscard]] GProg* resolve_mprog_global(const MudProg& prog);

struct Exit;
struct Room;
// The room a location word names: a room vnum, or the room of a character
// or object of that name (an object's outermost holder's); none otherwise.
[[nodiscard]] Room* prog_location(Char& mob, std::string_view name);
// The door of the mobile's room named by a direction (or its prefix) or by
// the door's keyword; none when no door answers.
[[nodiscard]] Exit* door_named(Char& mob, std::string_view word);
