// A world for mobile programs: mobiles, objects and rooms given programs,
// the supermob's prototype and parking room, and helpers that run a text.
#pragma once

#include <string>
#include <string_view>

#include "commands/command_test.h"
#include "progs/context.h"
#include "progs/runner.h"
#include "world/records/mobile.h"
#include "world/records/prog.h"
#include "world/records/room.h"
#include "world/rules/placement.h"
#include "world/upcalls.h"
#include "world/vnums.h"

class ProgTest : public CommandTest {
  protected:
    void SetUp() override {
        CommandTest::SetUp();
        place(vnum::limbo, "The void");
        Mobile* proto = new_mob_index();
        proto->vnum = vnum::supermob;
        proto->area = area;
        proto->name = "supermob";
        proto->short_descr = "the supermob";
        link_mob_index(*proto);
        init_supermob();
    }

    static void add_prog(MudProgList& list, Flags<ProgType>& types, ProgType type, std::string_view args,
                         std::string_view comlist) {
        MudProg* prog = new_mprog();
        prog->type = type;
        prog->args = args;
        prog->comlist = comlist;
        list.push_back(*prog);
        types.set(type);
    }
    // As the editor adds it: the rooms where instances stand or lie hear of it.
    static void give_prog(Char& mob, ProgType type, std::string_view args, std::string_view comlist) {
        add_prog(mob.mob_index->mudprogs, mob.mob_index->progtypes, type, args, comlist);
        note_command_programs(*mob.mob_index);
    }
    static void give_prog(Obj& obj, ProgType type, std::string_view args, std::string_view comlist) {
        add_prog(obj.obj_index->mudprogs, obj.obj_index->progtypes, type, args, comlist);
        note_floor_programs(*obj.obj_index);
    }
    static void give_prog(Room& room, ProgType type, std::string_view args, std::string_view comlist) {
        add_prog(room.mudprogs, room.progtypes, type, args, comlist);
    }

    // Runs a program text on the mobile as a trigger would.
    static int run_text(Char& mob, std::string_view text, Char* actor = nullptr,
                        std::string_view trigger = {}) {
        return run_mprog(text, mob, actor, nullptr, nullptr, nullptr, trigger);
    }

    // Bug reports logged from now on that hold the text.
    [[nodiscard]] int reports(std::string_view text) const {
        int count = 0;
        for (std::size_t i = logged_at_; i < logged().size(); ++i)
            if (logged()[i].find(text) != std::string::npos) ++count;
        return count;
    }
    void mark_log() { logged_at_ = logged().size(); }

  private:
    std::size_t logged_at_ = 0;
};
