#include "server/interpreter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <limits>
#include <string>
#include <vector>

#include "base/log.h"
#include "base/random.h"
#include "progs/prog_test.h"
#include "world/records/char.h"
#include "world/records/descriptor.h"
#include "world/records/mobile.h"
#include "world/records/room.h"
#include "world/records/sysinfo.h"
#include "world/tables/races.h"
#include "world/upcalls.h"

using ::testing::HasSubstr;

namespace {

std::vector<std::string> logged;

class Interpreter : public ::testing::Test {
  protected:
    void SetUp() override {
        init_mm(3);
        sysinfo.flags.set(SYS_MOBTRIGGER);
        temple.vnum = 3001;
        temple.name = "The Temple";
        for (Char* ch : {&ada, &bob}) {
            ch->in_room = &temple;
            ch->parts = humanoid_parts;  // eyes to see with
            temple.people.push_back(*ch);
        }
        ada.name = "Ada";
        ada.sex = SEX_FEMALE;
        ada.desc = &ada_link;
        ada_link.character = &ada;
        bob_link.character = &bob;
        ada_link.command_done = bob_link.command_done = true;
        bob.name = "Bob";
        bob.desc = &bob_link;
        logged.clear();
        set_log_hooks({.on_log = [](std::string_view text) { logged.emplace_back(text); }});
    }
    void TearDown() override {
        set_log_hooks({});
        temple.people.clear();
    }
    std::string types(std::string_view line) {
        ada_link.output.clear();
        interpret(ada, line);
        return ada_link.output;
    }

    Room temple;
    Char ada, bob;
    Descriptor ada_link, bob_link;
};

TEST_F(Interpreter, RunsTheHandlerAndRecordsTheLine) {
    EXPECT_EQ(types("  look  around"), "You do not see that here.\n\r");
    EXPECT_EQ(last_command, "[    0] Ada in [ 3001] The Temple: look  around (Finished)");
    // Numbers pad to five as printf's %5d pads them, and run past it.
    for (const auto& [vnum, shown] : {std::pair{123456, "[123456]"}, std::pair{-42, "[  -42]"}}) {
        temple.vnum = vnum;
        types("look");
        EXPECT_EQ(last_command, format("[    0] Ada in %s The Temple: look (Finished)", shown));
    }
    EXPECT_EQ(types(""), "");
}

// The record is written without the formatter; it must read as the format
// writes it, for players and mobiles, numbers of every width and no room.
TEST_F(Interpreter, TheLastCommandReadsAsItsFormatWritesIt) {
    Mobile proto;
    proto.vnum = 0;
    Char& mob = bob;
    mob.act.set(ACT_NPC);
    mob.mob_index = &proto;
    mob.short_descr = "a lean grey cat";
    const struct {
        Char* who;
        int vnum;
        int room_vnum;
        bool in_room;
    } cases[] = {
        {&ada, 0, 3001, true},
        {&ada, 0, 0, true},
        {&ada, 0, 99999, true},
        {&ada, 0, 100000, true},
        {&ada, 0, 1234567, true},
        {&ada, 0, -7, true},
        {&ada, 0, std::numeric_limits<int>::min(), true},
        {&ada, 0, std::numeric_limits<int>::max(), true},
        {&ada, 0, 3001, false},
        {&mob, 42, 3001, true},
        {&mob, 120345, 10, true},
        {&mob, -3, 3001, false},
    };
    for (const auto& c : cases) {
        proto.vnum = c.vnum;
        temple.vnum = c.room_vnum;
        c.who->in_room = c.in_room ? &temple : nullptr;
        interpret(*c.who, "time  of day");
        const std::string_view name = c.who->is_npc() ? c.who->short_descr.view() : c.who->name.view();
        EXPECT_EQ(last_command, format("[%5d] %s in [%5d] %s: %s (Finished)", c.who->is_npc() ? c.vnum : 0,
                                       name, c.in_room ? c.room_vnum : 0,
                                       c.in_room ? "The Temple" : "(not in a room)", "time  of day"));
        c.who->in_room = &temple;
    }
    mob.mob_index = nullptr;
}

TEST_F(Interpreter, PositionsRefuseCommands) {
    struct Case {
        Position position;
        const char* line;
        const char* reply;
        bool refused = true;
    };
    const Case cases[] = {
        {POS_SLEEPING, "north", "In your dreams, or what?\n\r"},
        {POS_SITTING, "north", "Nah... You feel too relaxed...\n\r"},
        {POS_RESTING, "buy", "Nah... You feel too relaxed...\n\r"},
        {POS_FIGHTING, "north", "No way!  You are still fighting!\n\r"},
        {POS_STUNNED, "say hi", "You are too stunned to do that.\n\r"},
        {POS_INCAPACITATED, "look", "You are hurt far too bad for that.\n\r"},
        {POS_DEAD, "affects", "Lie still; you are DEAD.\n\r"},
        {POS_SLEEPING, "say", "Say what?\n\r", false},
    };
    for (const Case& c : cases) {
        ada.position = c.position;
        last_command.clear();
        EXPECT_EQ(types(c.line), c.reply) << c.line << " at " << c.position;
        EXPECT_EQ(last_command.empty(), c.refused) << c.line;
    }
}

TEST_F(Interpreter, AnyLineStirsTheCharacter) {
    ada.position = POS_MEDITATING;
    ada.affected_by.set(AFF_HIDE);
    ada.act.set(PLR_AFK);
    types("xyzzy");
    EXPECT_EQ(ada.position, POS_RESTING);
    EXPECT_FALSE(ada.affected_by.has(AFF_HIDE));
    EXPECT_FALSE(ada.act.has(PLR_AFK));
    EXPECT_EQ(bob_link.output, "Ada has returned to her keyboard.\n\r");

    ada.act.set(PLR_FROZEN);
    last_command.clear();
    EXPECT_EQ(types("look"), "You're totally frozen!\n\r");
    EXPECT_EQ(last_command, "");
}

TEST_F(Interpreter, SignsAreCommandsOfTheirOwn) {
    types("'hello there");
    EXPECT_THAT(last_command, HasSubstr(": 'hello there (Finished)"));
    types(",waves");
    EXPECT_THAT(last_command, HasSubstr(": ,waves (Finished)"));
}

TEST_F(Interpreter, WordsBeyondTrustEndInAReply) {
    const std::string reply = types("immtalk hello");
    EXPECT_GT(reply.size(), 2u);
    EXPECT_TRUE(reply.ends_with("\n\r"));
    ada.trust = 300;
    EXPECT_EQ(types("immtalk hello"), "");
    EXPECT_THAT(last_command, HasSubstr("immtalk hello"));
}

TEST_F(Interpreter, SecretsStayOutOfLogsSnoopsAndRepeats) {
    Descriptor watcher;
    Char immortal;
    watcher.character = &immortal;
    watcher.command_done = true;
    ada_link.snoop_by = &watcher;
    ada.act.set(PLR_LOGGED);
    ada_link.last_line = "password old secret";
    types("password old secret");
    EXPECT_EQ(watcher.output, "<%Ada:XXXXXXXX XXXXXXXX XXXXXXXX%>\n\r");
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_THAT(logged[0], HasSubstr("LOG Ada: XXXXXXXX XXXXXXXX XXXXXXXX"));
    EXPECT_EQ(ada_link.last_line, "");
    EXPECT_EQ(last_command.find("secret"), std::string::npos);

    // Keylock shows its word alone; "delete" is beyond a first-level player,
    // and what follows it is still his password.
    const struct {
        int trust;
        const char* line;
        const char* snooped;
    } secrets[] = {
        {800, "keylock hunter2", "<%Ada:keylock%>\n\r"},
        {1, "delete hunter2", "<%Ada:XXXXXXXX XXXXXXXX XXXXXXXX%>\n\r"},
    };
    for (const auto& c : secrets) {
        ada.level = ada.trust = c.trust;
        watcher.output.clear();
        ada_link.last_line = c.line;
        types(c.line);
        EXPECT_EQ(watcher.output, c.snooped) << c.line;
        EXPECT_EQ(logged.back().find("hunter2"), std::string::npos) << c.line;
        EXPECT_EQ(ada_link.last_line, "") << c.line;
    }
}

TEST_F(Interpreter, AlwaysLoggedRowsAndLogAll) {
    ada.trust = 900;
    types("force bob smile");
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_THAT(logged[0], HasSubstr("LOG Ada: force bob smile"));
    types("look");
    EXPECT_EQ(logged.size(), 1u);
    sysinfo.flags.set(SYS_LOGALL);
    types("look");
    sysinfo.flags.clear(SYS_LOGALL);
    EXPECT_EQ(logged.size(), 2u);
}

// The command word is cut in one pass over the line, and folded on the stack
// unless it is long; a command program must see the word and the argument
// as the rule cuts them: a word of letters, digits or a quoted phrase is the
// line's first argument, lower-cased, and else the first sign alone.
class InterpreterWords : public ProgTest {};

TEST_F(InterpreterWords, ProgramsSeeTheWordAndArgumentAsTheRuleCutsThem) {
    Room& hall = place(3001, "A hall");
    Char& guard = mobile(3100, hall);
    Player& ada = player("Ada", hall);
    const std::string long_word = "AbcdefghijKlmnopqrstUvwxyzabcdEfghij";  // more than the stack keeps
    const std::string lines[] = {
        "LOOK",
        "Look  at   me",
        "sAy Hello There",
        "'hello there",
        ",waves",
        "\"Quoted Phrase\" Rest",
        "\"unclosed quote",
        "a1B2 c3",
        "x",
        ".   chat",
        long_word.substr(0, 32) + " thirty-two",
        long_word.substr(0, 33) + " thirty-three",
        long_word + "   and the rest",
    };
    auto by_rule = [](std::string_view line) -> std::pair<std::string, std::string> {
        if (std::isalnum(static_cast<unsigned char>(line.front())) || line.front() == '"') {
            const auto [word, rest] = one_argument(line);
            return {word, std::string(rest)};
        }
        std::string_view rest = line.substr(1);
        while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
        return {std::string(1, line.front()), std::string(rest)};
    };
    std::string words;
    for (const std::string& line : lines) words += "(" + by_rule(line).first + ") ";
    give_prog(guard, PROG_COMMAND, words, "echoat $n [$*]");
    for (const std::string& line : lines) {
        const auto [word, rest] = by_rule(line);
        EXPECT_THAT(ada.types(line), HasSubstr("[(" + word + ") " + rest + "]")) << line;
    }
}

}  // namespace
