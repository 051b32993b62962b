// The triggers of mobile programs that the clock fires, and the waiting
// programs it resumes. The triggers that the world fires are in world/upcalls.h.
#pragma once

struct Char;
struct Obj;
struct Room;
struct MprogWait;

void mob_time_trigger(Char& mob);
void hitprcnt_trigger(Char& mob);
void obj_time_trigger(Obj& obj);
int room_percent_trigger(Room& room, Char* actor, Obj* obj, Char* target, int type);
void room_time_trigger(Room& room, Char& actor);
// The act programs queued during the pass.
void run_act_prog_queue();

// The mobile that carries the programs of an object or a room, put where they
// are; none for an object in no room. Given back by `release_supermob`.
[[nodiscard]] Char* supermob_for_obj(Obj& obj);
[[nodiscard]] Char* supermob_for_room(Room& room);
void release_supermob();
// Goes on with a waiting program; `carrier` runs it for an object or a room.
void resume_prog_wait(MprogWait& wait, Char* carrier);
