// The monkey: in the shipped world, mortals, a builder, an implementor and a
// charmed pet type commands drawn from the command table, the editors and the
// mob commands, with arguments drawn from the names around them, edge numbers,
// act and format codes and long words, while they fight, die, quit, drop their
// links and ticks pass. After every pulse the world's links must agree, and
// every player file written must load again.
//
// VERDANE_MONKEY_COMMANDS sets how many commands are typed (a long run: two
// million, under the sanitizers), VERDANE_MONKEY_SEED repeats a failed run.
#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "platform/files.h"
#include "progs/runner.h"
#include "server/updates.h"
#include "support/game_test.h"
#include "world/records/char.h"
#include "world/records/descriptor.h"
#include "world/records/world.h"
#include "world/rules/carrying.h"
#include "world/rules/placement.h"
#include "world/storage/boot.h"
#include "world/storage/player_files.h"
#include "world/tables/command_table.h"
#include "world/upcalls.h"
#include "world/vnums.h"

namespace {

namespace fs = std::filesystem;

long env_number(const char* name, long fallback) {
    const char* text = std::getenv(name);
    return text ? std::atol(text) : fallback;
}

// Commands that would end or replace the process, or wipe the files the
// monkey checks: the rest of the table is fair game.
bool spared(std::string_view name) {
    for (std::string_view word : {"shutdown", "reboot", "copyover", "hotboot", "delete", "mudconfig"})
        if (word.starts_with(name) || name.starts_with(word)) return true;
    return false;
}

constexpr const char* editor_words[] = {"redit", "medit",  "oedit", "aedit", "hedit", "sedit",
                                        "done",  "create", "name",  "desc",  "flags", "show",
                                        "?",     "vnum",   "exit",  "reset"};
constexpr const char* mob_commands[] = {"mpecho",   "mpechoat",  "mpechoaround", "mpmload",    "mpoload",
                                        "mppurge",  "mpgoto",    "mpat",         "mptransfer", "mpforce",
                                        "mpdamage", "mpslay",    "mpjunk",       "mpkill",     "mpasound",
                                        "mppeace",  "mprestore", "mpopen"};
// The set commands' numeric fields, given numbers at and near the ends of an int.
constexpr const char* oset_fields[] = {"value0", "value1", "value2",   "value3",    "level",   "weight",
                                       "cost",   "timer",  "imptimer", "condition", "required"};
constexpr const char* mset_fields[] = {"gold", "hp",    "move",     "practice",  "align",
                                       "str",  "con",   "level",    "sublevel",  "thirst",
                                       "full", "drunk", "mana air", "magic fire"};
constexpr const char* edge_numbers[] = {"2147483647",  "-2147483648", "2147483642",
                                        "-2147483647", "1000000",     "-1"};
constexpr const char* odd_words[] = {"$n",         "$N",          "$t",    "$p",  "$$",   "%s", "%d",
                                     "%n",         "&r",          "~",     "'",   "\"",   "0",  "-1",
                                     "2147483647", "-2147483648", "99999", "all", "all.", "2."};

class Monkey : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        const char* source = std::getenv("VERDANE_SOURCE_DIR");
        ASSERT_TRUE(source);
        fs::copy(fs::path(source) / "data", ".", fs::copy_options::recursive);
        boot_world();
        seed_ = static_cast<unsigned>(env_number("VERDANE_MONKEY_SEED", std::random_device{}()));
        random_.seed(seed_);
        for (const Command& row : cmd_table)
            if (*row.name && !spared(row.name)) commands_.push_back(row.name);
    }

    int pick(int below) { return std::uniform_int_distribution<int>(0, below - 1)(random_); }
    template <typename T, std::size_t N>
    T pick_of(const T (&rows)[N]) {
        return rows[pick(static_cast<int>(N))];
    }

    Player& enter(int kind) {
        const std::string name = "Monk" + std::string(1, static_cast<char>('a' + next_name_ % 26)) +
                                 std::string(1, static_cast<char>('a' + next_name_ / 26 % 26));
        ++next_name_;
        Player& who = player(name, *get_room_index(vnum::temple));
        who.ch.level = kind == 2 ? 1000 : kind == 1 ? 900 : 1 + pick(50);
        who.ch.hp = who.ch.maxhp = 200;
        if (kind == 1) {
            who.ch.pcdata->immskill = "redit medit oedit aedit hedit sedit asave goto";
            who.ch.pcdata->security = 9;
        }
        if (kind == 0 && pick(3) == 0) {
            for (Char& mob : who.ch.in_room->people)
                if (mob.is_npc() && !mob.master) {
                    mob.affected_by.set(AFF_CHARM);
                    add_follower(mob, who.ch);
                    break;
                }
        }
        return who;
    }

    // A word of the world around: a name in the room or in hand, else an odd word or a long one.
    std::string argument(const Char& ch) {
        std::vector<std::string> names;
        if (ch.in_room) {
            for (const Char& other : ch.in_room->people) names.emplace_back(Args{other.name}.word());
            for (const Obj& obj : ch.in_room->contents) names.emplace_back(Args{obj.name}.word());
        }
        for (const Obj& obj : ch.carrying) names.emplace_back(Args{obj.name}.word());
        switch (pick(5)) {
            case 0: return pick_of(odd_words);
            case 1: return std::string(static_cast<std::size_t>(100 + pick(400)), 'w');
            default:
                return names.empty() ? "self"
                                     : names[static_cast<std::size_t>(pick(static_cast<int>(names.size())))];
        }
    }

    std::string line_for(const Char& ch, bool builder) {
        std::string line;
        if (builder && pick(3) == 0)
            line = pick_of(editor_words);
        else
            line = commands_[static_cast<std::size_t>(pick(static_cast<int>(commands_.size())))];
        for (int words = pick(4); words > 0; --words) line += " " + argument(ch);
        return line;
    }

    // An implementor's oset or mset of a number at the edge, on something around him.
    std::string set_line(const Char& ch) {
        if (pick(2) == 0)
            return format("oset %s %s %s", argument(ch), pick_of(oset_fields), pick_of(edge_numbers));
        return format("mset %s %s %s", argument(ch), pick_of(mset_fields), pick_of(edge_numbers));
    }

    // A mobile of the room runs a mob command as a program would.
    void mob_acts(Char& near) {
        if (!near.in_room) return;
        for (Char& mob : near.in_room->people)
            if (mob.is_npc()) {
                const std::string text =
                    std::string(pick_of(mob_commands)) + " " + argument(mob) + " " + argument(mob);
                run_mprog(text, mob, &near, nullptr, nullptr, nullptr, "");
                return;
            }
    }

    unsigned seed_ = 0;
    std::mt19937 random_;
    std::vector<std::string> commands_;
    int next_name_ = 0;
};

// The links of every room, character and object agree, and weights add up.
std::string broken_link() {
    for (const Char& ch : char_list) {
        if (ch.in_room && !ch.in_room->people.contains(ch))
            return format("%s is not among his room's people", ch.name);
        if (ch.fighting && !ch.fighting->attackers.contains(ch))
            return format("%s fights %s but is not among his attackers", ch.name, ch.fighting->name);
        std::string stray;
        ch.attackers.for_each_raw([&](const Char& attacker) {
            if (stray.empty() && attacker.fighting.get() != &ch)
                stray = format("%s is among the attackers of %s but fights another", attacker.name, ch.name);
        });
        if (!stray.empty()) return stray;
        long long weight = 0;
        for (const Obj& obj : ch.carrying) {
            if (obj.carried_by != &ch)
                return format("%s carries %s, which names another carrier", ch.name, obj.name);
            weight += get_obj_weight(obj);
        }
        if (weight != ch.carry_weight)
            return format("%s carries %d weight by his count and %d by his objects", ch.name, ch.carry_weight,
                          weight);
    }
    for (const Obj& obj : obj_list) {
        const int places = (obj.in_room != nullptr) + (obj.carried_by != nullptr) + (obj.in_obj != nullptr);
        if (places > 1) return format("%s is in %d places", obj.name, places);
        if (obj.in_room && !obj.in_room->contents.contains(obj))
            return format("%s is not in its room", obj.name);
        if (obj.carried_by && !obj.carried_by->carrying.contains(obj))
            return format("%s is not in its carrier's hands", obj.name);
        if (obj.in_obj && !obj.in_obj->contains.contains(obj))
            return format("%s is not in its container", obj.name);
        for (const Obj& inside : obj.contains)
            if (inside.in_obj != &obj)
                return format("%s lies in %s, which it does not name", inside.name, obj.name);
    }
    return {};
}

// The file of a player who has left loads again, whole.
std::string unloadable(const std::string& name) {
    if (!platform::file_exists(player_file_path(name))) return {};
    Descriptor scratch;
    load_char_obj(scratch, name);
    Char* ch = scratch.character;
    const bool whole = ch && !ch->act.has(PLR_DENIED);
    if (ch) {
        ch->desc = nullptr;
        release_read_char(ch);
    }
    return whole ? std::string{} : format("the file of %s does not load", name);
}

TEST_F(Monkey, TheWorldHoldsTogether) {
    const long commands = env_number("VERDANE_MONKEY_COMMANDS", 3000);
    SCOPED_TRACE(testing::Message() << "VERDANE_MONKEY_SEED=" << seed_);
    std::vector<Player*> players;
    std::vector<std::string> names;
    std::vector<int> ids;
    for (int kind : {0, 0, 0, 0, 1, 2}) {
        players.push_back(&enter(kind));
        names.push_back(std::string(players.back()->ch.name));
        ids.push_back(players.back()->ch.id);
    }

    for (long typed = 0; typed < commands;) {
        for (std::size_t i = 0; i < players.size(); ++i) {
            Player*& who = players[i];
            // A character may leave the world with his connection still open (sent back
            // to the name prompt, say): that client is done with as well.
            const bool gone = !char_by_id(ids[i]);
            if (gone && !who->closed()) who->hang_up();
            if (who->closed() || gone) {
                ASSERT_EQ(unloadable(names[i]), "") << "after " << typed << " commands";
                const int kind = i == 4 ? 1 : i == 5 ? 2 : 0;
                who = &enter(kind);
                names[i] = std::string(who->ch.name);
                ids[i] = who->ch.id;
            }
            switch (pick(200)) {
                case 0: who->hang_up(); break;
                case 1: who->sends("quit\n"); break;
                case 2: mob_acts(who->ch); break;
                default:
                    who->sends((i == 5 && pick(10) == 0 ? set_line(who->ch) : line_for(who->ch, i == 4)) +
                               "\n");
            }
            ++typed;
        }
        if (pick(50) == 0) pulse_point = 1;  // a tick
        pulse();
        for (Player* who : players) (void)who->received();
        ASSERT_EQ(broken_link(), "") << "after " << typed << " commands";
    }
}

}  // namespace
