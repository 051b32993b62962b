// Expressions, $-codes and the statements of the program language, run on a
// mobile as its triggers would run them.
#include "progs/language.h"

#include "prog_test.h"
#include "progs/variables.h"
#include "world/records/mobile.h"
#include "world/records/plane.h"
#include "world/tables/classes.h"
#include "world/tables/races.h"
#include "world/tables/skills.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// The fixture offers two ways in. eval() and expand() call the evaluator and the expander
// directly, while run_text() sends a whole program through the runner with the guard as its
// mobile. Effects of the second kind are read from what a player in the hall hears, from the
// returned number, or from the logged reports.
class Language : public ProgTest {
  protected:
    Room& hall = place(3001, "A hall");
    // The guard is placed in the hall while the fixture is being constructed, so hall has to be
    // declared above it. Both exist before SetUp() runs.
    Char& guard = mobile(1200, hall);

    // Only the mobile and the actor are filled in; the other roles keep their default values.
    MprogContext context(Char* actor = nullptr) {
        MprogContext ctx;
        ctx.mob = &guard;
        ctx.actor = actor;
        return ctx;
    }
    // Each call gets a fresh context, so locals do not carry over from one to the next. Variables
    // stored on the guard with set_mpvar() do.
    int eval(std::string_view text) {
        MprogContext ctx = context();
        return eval_expr(text, ctx);
    }
    std::string expand(std::string_view text, Char* actor = nullptr, std::string_view trigger = {}) {
        MprogContext ctx = context(actor);
        // The trigger has to be stored before the expansion, because word codes such as ${2} are
        // cut from it.
        set_local_mpvar(ctx, "trigger", trigger);
        return expand_mprog_vars(MarkedText(text), ctx).text;
    }
};

TEST_F(Language, ExpressionsFollowTheirOwnPrecedenceAndNeverFault) {
    // Rows that are easy to misread: 3 - 2 - 1 groups from the left, so it is 0 and not 2. 2 < 3 <
    // 1 compares the first answer, 1, with 1. A shift count wraps at 32, so 1 << 33 shifts by 1
    // and gives 2. Division by zero gives 0, a missing closing bracket is forgiven, and a surplus
    // one gives -99. A sum wraps round, but a literal too large for an int is held at the maximum.
    const struct {
        const char* text;
        int value;
    } cases[] = {
        {"1 + 2 * 3", 7},
        {"(1 + 2) * 3", 9},
        {"3 - 2 - 1", 0},
        {"1 && 0 || 1", 1},
        {"7 / 0", 0},
        {"7 % 0", 0},
        {"-7 / 2", -3},
        {"-7 % 2", -1},
        {"2 < 3 < 1", 0},
        {"1 | 2 == 3", 1},
        {"1 << 33", 2},
        {"-8 >> 1", -4},
        {"!5", 0},
        {"~0", -1},
        {"- -3", 3},
        {"5 = 5", 0},
        {"1 2", 2},
        {"1\r", 0},
        {"(1 + 2", 3},
        {"1 + 2)", -99},
        {"2147483647 + 1", INT32_MIN},
        {"-2147483647 - 1 == -2147483647 - 1", 1},
        {"99999999999", 2147483647},
    };
    for (const auto& c : cases) EXPECT_EQ(eval(c.text), c.value) << c.text;
}

TEST_F(Language, ExpressionsReadPersistentVariablesAndFunctions) {
    set_mpvar(guard, "count", "12");
    set_mpvar(guard, "mood", "angry");
    EXPECT_EQ(eval("count + 1"), 13);
    mark_log();
    // A variable whose text is no number counts as 0 and is reported, so this is 0 + 1. A name
    // that was never set, as in the line after the report, also counts as 0.
    EXPECT_EQ(eval("mood + 1"), 1);
    EXPECT_EQ(reports("Variable mood isn't a number."), 1);
    EXPECT_EQ(eval("nothing + 1"), 1);
    guard.hp = 17;
    // With no argument hp() means the mobile running the program, so both calls read the guard: 17
    // + 17.
    EXPECT_EQ(eval("hp() + hp($i)"), 34);
    EXPECT_EQ(eval("rand(1) + dice(20000, 6)"), 1 + 0);  // an illegal number counts as 0
    // The roll is kept in a variable so that both bounds are tested on the same roll.
    const int roll = eval("rand(3, 5)");
    EXPECT_GE(roll, 3);
    EXPECT_LE(roll, 5);
    // This range holds 2^32 values, which an int cannot count. The answer must be a roll and not
    // -99, the value that refused calls give.
    EXPECT_EQ(eval("rand(-2147483648, 2147483647) == -99"), 0);
    mark_log();
    EXPECT_EQ(eval("getskill($i, kick) + 1"), 1);
    EXPECT_EQ(reports("getskill: target character 'guard' NPC."), 1);
}

TEST_F(Language, NumberFunctionsAnswerForEveryRowOfTheirTable) {
    Player& ada = walker("Ada", hall);
    const int kick = skill_lookup("kick");
    ASSERT_GE(kick, 0);
    ada.ch.pcdata->skill[static_cast<std::size_t>(kick)] = 50;
    Char& keeper = mobile(1210, hall, "keeper");
    keeper.mob_index->shop = new_shop();
    // The closing hour still counts as open: with hours 8 to 20 the shop answers 1 at hour 20 and
    // 0 at 21. The hour comes from the plane of the room's area, hence the links set below.
    keeper.mob_index->shop->open = 8;
    keeper.mob_index->shop->close = 20;
    Plane& plane = *new_plane();
    plane.hour = 20;
    hall.area = area;
    area->plane = &plane;
    Room& yard = place(3002, "A yard");
    mobile(1211, yard, "crow");
    mobile(1212, yard, "sparrow");
    // A variable with the actor's name tells quoted from bare arguments. "$n" in quotes is the
    // text Ada, while bare $n becomes Ada and is then read as a variable, giving ranger. Here
    // strcmp answers 1 for equal texts.
    set_mpvar(guard, "Ada", "ranger");
    MprogContext ctx = context(&ada.ch);
    const struct {
        const char* call;
        int value;
    } cases[] = {
        {"strcmp(\"$n\", \"Ada\")", 1},
        {"strcmp($n, \"ranger\")", 1},
        {"strcmp($n, \"Ada\")", 0},
        {"racelookup(\"elf\")", race_lookup("elf")},
        {"racelookup(\"nosuch\")", -1},
        {"isopen(keeper)", 1},
        {"isopen($i)", 0},
        {"isopen($n)", 0},
        {"getsuccess($n, kick, 0)", 0},
        {"getsuccess($n, nosuch)", -99},
        {"inroom($n)", 3001},
        {"people(3002)", 2},
        {"mobs()", 2},
        {"isnpc($i)", -99},
    };
    for (const auto& c : cases) EXPECT_EQ(numfunc(c.call, ctx), c.value) << c.call;
    EXPECT_GE(numfunc("getsuccess($n, kick, 500)", ctx), 50);
    plane.hour = 21;
    EXPECT_EQ(numfunc("isopen(keeper)", ctx), 0);
    // The table above already made this bad call once, so the log is marked again to count a
    // single report.
    mark_log();
    EXPECT_EQ(numfunc("getsuccess($n, nosuch)", ctx), -99);
    EXPECT_EQ(reports("Bad skill name 'nosuch' for 'getsuccess'."), 1);
}

TEST_F(Language, CodesExpandRolesWordsAndValues) {
    Player& joe = walker("Joe", hall);
    joe.ch.pcdata->title = "the Brave";
    EXPECT_EQ(expand("$n waves at $N.", &joe.ch), "Joe waves at Joe the Brave.");
    // A role that nobody fills expands to nothing and leaves the text around it alone.
    EXPECT_EQ(expand("Hi $n!"), "Hi !");
    EXPECT_EQ(expand("$#n", &joe.ch), std::to_string(joe.ch.id));
    // The upper bound of a range is left out: ${2-4} takes words 2 and 3 with the space after
    // them, and ${2-3} is word 2 alone. ${3+} runs to the end.
    EXPECT_EQ(expand("${2}|${2-4}|${3+}|${2-3}", nullptr, "give sword to guard"),
              "sword|sword to |to guard|sword");
    EXPECT_EQ(expand("$[1+2] $(name($n))", &joe.ch), "3 Joe");
    EXPECT_EQ(expand("price \\$5"), "price $5");
    mark_log();
    // An unknown code is reported and drops the rest of the line, so " b" is lost as well.
    EXPECT_EQ(expand("a $q b"), "a ");
    EXPECT_EQ(reports("bad $var"), 1);
    EXPECT_EQ(expand("cut at the end $"), "cut at the end ");
    EXPECT_EQ(expand(std::string(400, 'x')).size(), max_line_length);
}

TEST_F(Language, TextThatACodeInsertedIsNeverExpandedAgain) {
    Player& ada = walker("Ada", hall);
    // This variable is the bait: if the player's ${secret} were expanded a second time, the guard
    // would say "hidden".
    set_mpvar(guard, "secret", "hidden");
    // The player's words reach the program through $* and ${1}.
    run_text(guard, "eval say ${1}\nsay $*\neval $*", &ada.ch, "${secret} $[hp($i)] eval $*");
    const std::string said = heard(ada);
    EXPECT_THAT(said, HasSubstr("'${secret}'"));
    EXPECT_THAT(said, HasSubstr("'${secret} $[hp($i)] eval $*'"));
    EXPECT_THAT(said, Not(HasSubstr("hidden")));
}

TEST_F(Language, AStatementWordReadAgainIsDispatched) {
    Player& ada = walker("Ada", hall);
    give_prog(guard, PROG_SUB, "prize", "say prize given");
    // The statement word itself comes from a variable. With "x 7" the eval line becomes "if 7 >
    // 5", and it must open a block that the plain else and endif then belong to.
    const char* const choose = "local op if\neval ${op} ${2} > 5\nsay big\nelse\nsay small\nendif";
    const struct {
        const char* program;
        const char* trigger;
        const char* said;
    } cases[] = {
        {choose, "x 7", "big"},
        {choose, "x 3", "small"},
        {"${2+}\nsay [${x}]", "say local x 5", "[5]"},
        {"${2+}", "please sub prize now", "prize given"},
        {"eval $*", "eval eval say ${x} $[1+1]", "${x} $[1+1]"},
    };
    for (const auto& c : cases) {
        // Earlier output is dropped so that a row can match only what its own program said.
        ada.received();
        run_text(guard, c.program, &ada.ch, c.trigger);
        EXPECT_THAT(heard(ada), HasSubstr(std::string("'") + c.said + "'"))
            << c.program << " / " << c.trigger;
    }
}

// What a player says reaches a function once, as a value: through table(),
// an eval'd condition or an expression, his codes and calls are never run.
TEST_F(Language, APlayersCodesReachNoFunctionTwice) {
    Player& ada = walker("Ada", hall);
    // The sub program is an alarm: its words are heard only if some part of the player's text was
    // run as a call.
    give_prog(guard, PROG_SUB, "prize", "say prize given");
    const struct {
        const char* program;
        const char* trigger;
    } cases[] = {
        {"echo Class <$(table(class, class(${2})))>", "class $[sub($i,prize)]"},
        {"eval if hp(${2}) > 0\nsay alive\nendif", "x $[sub($i,prize)]"},
        {"eval if ${2} > 0\nsay positive\nendif", "x sub($i,prize)"},
        {"eval if strlen(${2}) > 0\nsay long\nendif", "x a,$[sub($i,prize)]"},
        {"eval eval say \\$[${2}]", "x sub($i,prize)"},
    };
    for (const auto& c : cases) {
        run_text(guard, c.program, &ada.ch, c.trigger);
        EXPECT_THAT(heard(ada), Not(HasSubstr("prize given"))) << c.program << " / " << c.trigger;
    }
    // An inserted "$n" is a name like any other, not the builder's role code.
    run_text(guard, "eval if hp(${2}) > 0\nsay alive\nendif", &ada.ch, "x $n");
    // Read as a role code, $n would be Ada, whose hit points are above 0, and the guard would say
    // 'alive'.
    EXPECT_THAT(heard(ada), Not(HasSubstr("'alive'")));
    // The builder's own calls around the player's words still work.
    ada.received();
    run_text(guard, "echo Class <$(table(class, class(${2})))>\neval if hp(${2}) > 0\nsay alive\nendif",
             &ada.ch, "class ada");
    const std::string seen = heard(ada);
    EXPECT_THAT(seen, HasSubstr(std::string("Class <") + class_table[ada.ch.class_index].name + ">"));
    EXPECT_THAT(seen, HasSubstr("'alive'"));
}

TEST_F(Language, ConditionsAndLoops) {
    Player& ada = walker("Ada", hall);
    // In the second row the inner "or 1" lies in a skipped block and must not turn the outer if
    // true. In the third a single endif closes the whole else-if chain. In the last, "break 2"
    // leaves both loops at once.
    const struct {
        const char* program;
        const char* said;
    } cases[] = {
        {"if 0\nor 1\nsay yes\nendif", "yes"},
        {"if 0\nif 0\nor 1\nsay no\nendif\nelse\nsay outer\nendif", "outer"},
        {"if 1\nelse if 1\nsay x\nendif\nsay done", "done"},
        {"if 0\nelse if 0\nelse\nsay y\nendif", "y"},
        {"# a comment\n\n   \nset n 0\nwhile n < 3\nset n $[n + 1]\nendwhile\nsay $[n]", "3"},
        {"set n 0\nwhile 1\nwhile 1\nbreak 2\nendwhile\nendwhile\nsay out", "out"},
    };
    for (const auto& c : cases) {
        ada.received();
        run_text(guard, c.program, &ada.ch);
        EXPECT_THAT(heard(ada), HasSubstr(std::string("'") + c.said + "'")) << c.program;
    }
    // retval only stores the result and the program goes on; halt ends it, so the 6 is not
    // reached. A bare return gives 1.
    EXPECT_EQ(run_text(guard, "retval 5\nhalt\nretval 6"), 5);
    EXPECT_EQ(run_text(guard, "return"), 1);
    EXPECT_EQ(run_text(guard, "return 0\nsay never"), 0);
}

TEST_F(Language, RunsAreBoundedInLengthAndDepth) {
    mark_log();
    run_text(guard, "while 1\nendwhile");
    EXPECT_EQ(reports("parse: looping too much, line 1."), 1);

    // Nested loops stay under 63 passes each but would run for hours.
    std::string nested;
    // Each inner counter is set to 0 inside the loop around it, so the innermost body would run
    // 60^5 times, about 778 million. Only a bound on the whole run can stop that.
    for (int i = 0; i < 5; ++i)
        nested += "set l" + std::to_string(i) + " 0\nwhile l" + std::to_string(i) + " < 60\nset l" +
                  std::to_string(i) + " $[l" + std::to_string(i) + " + 1]\n";
    for (int i = 0; i < 5; ++i) nested += "endwhile\n";
    run_text(guard, nested);
    EXPECT_EQ(reports("parse: program runs too long."), 1);

    // A sub program that calls itself.
    give_prog(guard, PROG_SUB, "again", "sub again\nsay after");
    run_text(guard, "sub again");
    EXPECT_EQ(reports("parse: nested too deep."), 1);

    // A program runs again normally afterwards.
    EXPECT_EQ(run_text(guard, "retval 3"), 3);
}

TEST_F(Language, LocalsAndRegmatch) {
    Player& ada = walker("Ada", hall);
    run_text(guard, "local greeting hello there\nsay ${greeting}", &ada.ch);
    EXPECT_THAT(heard(ada), HasSubstr("'hello there'"));
    // The program text holds two backslashes before each bracket, and one is taken off before
    // matching, leaving \( and \) to mark the group. r0 is the whole match, r1 the group, and r2
    // is empty because there is no second group.
    run_text(guard, "regmatch \\\\(a*\\\\)b xaab\nsay [${r0}] [${r1}] [${r2}]", &ada.ch);
    EXPECT_THAT(heard(ada), HasSubstr("'[aab] [aa] []'"));
}

TEST_F(Language, ACharmedMobileRunsNothing) {
    guard.affected_by.set(AFF_CHARM);
    // A charmed mobile's program is refused before its first statement, so the result is 0 and not
    // 7.
    EXPECT_EQ(run_text(guard, "retval 7"), 0);
}

TEST_F(Language, IsvarReadsTheListThatSetWrites) {
    Obj& orb = object_in(hall, 150, ITEM_TRASH, "orb");
    give_prog(orb, PROG_LOOK, "100", "set seen yes\nif isvar(seen)\nretval 9\nendif");
    Player& ada = walker("Ada", hall);
    EXPECT_EQ(obj_percent_trigger(&ada.ch, orb, nullptr, PROG_LOOK), 9);
    // The list is checked first because front() on an empty one is undefined.
    ASSERT_FALSE(orb.variables.empty());
    EXPECT_EQ(orb.variables.front()->value.view(), "yes");
}

}  // namespace
