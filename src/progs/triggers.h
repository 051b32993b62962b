// The triggers of mobile programs that commands and the clock fire, and the
// waiting programs they resume. The triggers that the world fires are in
// world/upcalls.h.
#pragma once

#include <string_view>

struct Char;
struct Obj;
struct Room;
struct MprogWait;

void mob_time_trigger(Char& mob);
void hitprcnt_trigger(Char& mob);
void obj_time_trigger(Obj& obj);
// Every room program of the type whose percentage passes; 1 when none ran.
int room_percent_trigger(Room& room, Char* actor, Obj* obj, Char* target, int type);
void room_time_trigger(Room& room, Char& actor);
// Speech programs, on a text without colour codes.
void mob_text_trigger(std::string_view text, Char& mob, Char& actor);
void obj_text_trigger(std::string_view text, Char& actor, Obj& obj);
void room_text_trigger(std::string_view text, Room& room, Char& actor);
// Greeting and leaving programs of exactly one source: a mobile, a room or an
// object. False when a program that ran vetoed the step.
bool greet_leave_trigger(Char& actor, Char* mob, Room* room, Obj* obj, int door, int type);
// The act programs queued during the pass.
void run_act_prog_queue();
// Drops the act programs queued for a room that leaves the world, so that none
// runs in a room made later at its vnum.
void forget_room_act_programs(const Room& room);

// The mobile that carries the programs of an object or a room, put where they
// are; none for an object in no room. Given back by `release_supermob`.
[[nodiscard]] Char* supermob_for_obj(Obj& obj);
[[nodiscard]] Char* supermob_for_room(Room& room);
void release_supermob();
// Goes on with a waiting program; `carrier` runs it for an object or a room.
void resume_prog_wait(MprogWait& wait, Char* carrier);

// The program text and argument list that an entry stands for when a
// trigger of the type looks at it; none when it is no candidate.
struct MudProg;
struct MprogContext;
struct EffectiveProg {
    std::string_view args;
    std::string_view comlist;
};
[[nodiscard]] bool effective_prog(const MudProg& prog, int type, EffectiveProg& out);
// The first entry from `from` on whose argument list matches the text; it
// sets the locals "trigger" (and "r0".."r9") of the context.
[[nodiscard]] const MudProg* match_trigger_args(std::string_view text, const MudProg* from, MprogContext& ctx,
                                                int type);
int run_sub_prog(Char& mob, Char* actor, std::string_view text);
