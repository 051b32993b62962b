// What a connection receives: pending output in pieces, colour, the prompt
// and its codes, the pager and snooping.
#include <sys/socket.h>
#include <unistd.h>

#include <climits>
#include <random>
#include <string>
#include <vector>

#include "platform/net.h"
#include "server/connection.h"
#include "support/game_test.h"
#include "world/output/buffer.h"
#include "world/output/pager.h"
#include "world/output/prompt.h"
#include "world/output/send.h"
#include "world/records/area.h"
#include "world/records/char.h"
#include "world/records/descriptor.h"
#include "world/records/quest.h"
#include "world/records/room.h"
#include "world/records/trade.h"
#include "world/rules/placement.h"

using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

namespace {

void silent(Descriptor&, std::string_view) {}
void greets(Descriptor& d, std::string_view) { send_to_char("Hello.\n\r", *d.character); }

const ConState playing{"", silent, build_prompt, {}};
const ConState greeting{"", greets, build_prompt, {}};

class Output : public GameTest {
  protected:
    Player& ada() {
        Player& p = player("Ada", room(3001, "The Hall of Tests"));
        p.descriptor().connected = &playing;
        p.ch.pcdata->page = -1;
        p.ch.act.set(PLR_PROMPT);
        p.ch.pcdata->prompt = "<%hhp>";
        return p;
    }
    static std::string lines(int from, int to) {
        std::string text;
        for (int i = from; i <= to; ++i) text += format("This is line number %2d.\n\r", i);
        return text;
    }
};

TEST_F(Output, ALongTextLeavesAtOnceWithItsPrompt) {
    Player& p = ada();
    for (int i = 0; i < 10; ++i) send_to_char(std::string(10000, 'x'), p.ch);
    pulse();
    const std::string all = p.received();
    EXPECT_THAT(all, StartsWith("\n\rxxx"));
    EXPECT_THAT(all, EndsWith("x<20hp>"));
    EXPECT_EQ(all.size(), 100002u + 6);
}

TEST_F(Output, WhatTheSocketCannotTakeWaitsAndThePromptComesWithTheLast) {
    Player& p = ada();
    p.socket_buffer(4096);
    send_to_char(std::string(10000, 'x'), p.ch);
    pulse();
    const std::string first = p.received();
    EXPECT_EQ(first.size(), 4096u);
    EXPECT_THAT(first, StartsWith("\n\rxxx"));
    pulse();
    EXPECT_EQ(p.received().size(), 4096u);
    pulse();
    const std::string last = p.received();
    EXPECT_THAT(last, EndsWith("x<20hp>"));
    EXPECT_EQ(last.size(), 10002u - 2 * 4096 + 6);
}

TEST_F(Output, ABufferThatGrewForOneLongOutputShrinksOnceItIsSent) {
    Player& p = ada();
    const std::string& output = p.descriptor().output;
    send_to_char(std::string(1000, 'x'), p.ch);
    pulse();
    EXPECT_GE(output.capacity(), 1000u) << "an ordinary pass keeps its room";

    p.received();
    send_to_char(std::string(12000, 'y'), p.ch);
    pulse(4);
    EXPECT_EQ(p.received().size(), 12000u + 2 + 6);
    EXPECT_LE(output.capacity(), 2048u);
}

// A connection that needs more than that room every few passes keeps its
// buffer instead of growing and giving it back each time, up to a limit, and
// gives it back once those passes stop.
TEST_F(Output, ABufferThatOftenGrowsKeepsItsRoomWhileItIsNeeded) {
    Player& p = ada();
    const std::string& output = p.descriptor().output;
    auto pass = [&](std::size_t bytes) {
        send_to_char(std::string(bytes, 'x'), p.ch);
        pulse();
        EXPECT_EQ(p.received().size(), bytes + 2 + 6);
    };
    pass(3000);
    EXPECT_LE(output.capacity(), 2048u) << "once is given back";
    pass(3000);
    ASSERT_GT(output.capacity(), 2048u) << "twice within a few passes is kept";
    const char* kept = output.data();
    for (int i = 0; i < 5; ++i) {
        pulse(3);
        pass(3000);
        pass(100);
    }
    EXPECT_EQ(output.data(), kept) << "the same buffer, never grown again";
    for (int i = 0; i < 7; ++i) pass(100);
    EXPECT_GT(output.capacity(), 2048u);
    pass(100);
    EXPECT_LE(output.capacity(), 2048u) << "given back once the long passes stop";

    pass(12000);
    pass(12000);
    EXPECT_LE(output.capacity(), 2048u) << "beyond the limit it is given back however often";
}

TEST_F(Output, OnlyTextThatArrivesUnaskedBeginsOnANewLine) {
    Player& p = ada();
    p.descriptor().connected = &greeting;
    EXPECT_THAT(p.types("hi"), StartsWith("Hello.\n\r"));
    pulse();
    send_to_char("A bell rings.\n\r", p.ch);
    pulse();
    EXPECT_THAT(p.received(), StartsWith("\n\rA bell rings.\n\r"));
}

TEST_F(Output, ColourCodesBecomeAnsiOnlyForThoseWhoWantThem) {
    Player& p = ada();
    Client& guest = connect();
    guest.received();
    write_to_buffer(p.descriptor(), "&rHello&n");
    write_to_buffer(guest.descriptor(), "&rHello&n");
    pulse();
    EXPECT_THAT(p.received(), HasSubstr("\n\rHello<20hp>"));
    const std::string coloured = guest.received();
    EXPECT_THAT(coloured, HasSubstr("\033["));
    EXPECT_THAT(coloured, HasSubstr("Hello"));
}

TEST_F(Output, PromptCodesAreFilledIn) {
    struct Case {
        const char* prompt;
        const char* shown;
    } cases[] = {
        {"<%h/%Hhp>", "<20/30hp>"},
        {"%ma%mx", "40100x"},
        {"%v/%V", "90/100"},
        {"100%%", "100%"},
        {"%R", " "},
        {"%q%Q", "  "},
        {"end%", "end "},
        {"%a", "good"},
        {"%x", "12.05"},
        {"%r", "The Hall of Tests"},
        {"%Mf/%mw", "0/0"},
        {"%Z|%", " | "},
    };
    Player& p = ada();
    p.ch.hp = 20;
    p.ch.maxhp = 30;
    p.ch.mana = {40, 60, 0, 0, 0};
    p.ch.maxmana = {100, 0, 0, 0, 0};
    p.ch.move = 90;
    p.ch.align = 400;
    p.ch.tnl = 1205;
    for (const auto& c : cases) {
        p.ch.pcdata->prompt = c.prompt;
        p.received();
        EXPECT_EQ(p.types(""), c.shown) << c.prompt;
    }
    p.ch.hp = -7;
    p.ch.tnl = 123456;
    p.ch.pcdata->prompt = "%h %x";
    EXPECT_EQ(p.types(""), "-7 1234");
    p.ch.level = 300;
    p.ch.pcdata->prompt = "%R";
    EXPECT_EQ(p.types(""), "3001");
}

// The experience to the next level is written without the formatter: held to
// the format it stands for at every sign and size.
TEST_F(Output, ExperienceToLevelReadsAsItsFormat) {
    Player& p = ada();
    p.ch.pcdata->prompt = "%x";
    for (const int tnl :
         {0, 5, 99, 100, 1205, 9999, 10000, 123456, -5, -99, -100, -1205, -123456, INT_MAX, INT_MIN}) {
        p.ch.tnl = tnl;
        p.received();
        const std::string shown =
            tnl < 10000 ? format("%d.%2.2d", tnl / 100, tnl % 100) : format("%d", tnl / 100);
        EXPECT_EQ(p.types(""), shown) << tnl;
    }
}

// The prompt's numbers are written without the formatter too: held to "%d"
// at every sign and count of digits.
TEST_F(Output, APromptNumberReadsAsItsFormat) {
    Player& p = ada();
    p.ch.pcdata->prompt = "<%h>";
    constexpr int hps[] = {0,     1,      9,         10,         11,          42,           99,     100,
                           101,   250,    999,       1000,       1009,        4711,         9999,   10000,
                           65535, 100000, 999999999, 1000000000, INT_MAX,     -1,           -9,     -10,
                           -100,  -9999,  -10000,    -999999999, -1000000000, INT_MAX * -1, INT_MIN};
    for (const int hp : hps) {
        p.ch.hp = hp;
        p.received();
        EXPECT_EQ(p.types(""), format("<%d>", hp)) << hp;
    }
}

// Each code that can lack a value, once without it (a single space) and
// once with it. A player between quests still has a time on his record:
// the wait before the next one, which is no quest.
TEST_F(Output, ACodeWithoutAValueGivesASpace) {
    struct Case {
        const char* prompt;
        const char* without;
        const char* with;
    } cases[] = {
        {"<q%q>", "<q >", "<q7>"}, {"%t/%T", " / ", "50/60"}, {"%f", " ", "12"}, {"%R", " ", "3001"},
        {"%z", " ", "The Keep"},   {"%B", " ", "70%"},        {"%X", "0", "70"}, {"%F", " ", "the orc"},
        {"%C%c", "  ", "  "},      {"%Q%j", "  ", "  "},
    };
    Player& p = ada();
    Player& bea = player("Bea", room(3001));
    bea.ch.hp = 50;
    bea.ch.maxhp = 60;
    Player& orc = player("orc", room(3001));
    orc.ch.short_descr = "the orc";
    orc.ch.hp = 70;
    orc.ch.maxhp = 100;
    Area& keep = *new_area();
    keep.name = "The Keep";
    room(3001).area = &keep;
    p.ch.pcdata->quest = new_quest();
    p.ch.pcdata->quest->time = 7;

    const auto shows = [&](bool valued) {
        p.ch.pcdata->quest->type = valued ? 1 : 0;
        p.ch.leader = valued ? &bea.ch : nullptr;
        p.ch.pcdata->familiar = valued ? 12 : 0;
        p.ch.level = valued ? 300 : 5;
        p.ch.fighting = valued ? &orc.ch : nullptr;
        for (const auto& c : cases) {
            p.ch.pcdata->prompt = c.prompt;
            p.received();
            EXPECT_THAT(p.types(""), EndsWith(valued ? c.with : c.without))
                << c.prompt << (valued ? "" : " without");
        }
    };
    shows(false);
    shows(true);
    p.ch.fighting = nullptr;
}

TEST_F(Output, TheOpponentShowsInThePrompt) {
    struct Case {
        int hp;
        const char* prompt;
        const char* shown;
    } cases[] = {
        {70, "%B", "70%"},    {70, "%X", "70"},  {100, "%b", "++++++++++"}, {5, "%b", "\t      "},
        {0, "%F", "the orc"}, {-5, "%B", "-5%"}, {-5, "%X", "-5"},
    };
    Player& p = ada();
    Player& orc = player("orc", room(3001));
    orc.ch.short_descr = "the orc";
    orc.ch.maxhp = 100;
    for (const auto& c : cases) {
        p.ch.pcdata->prompt = c.prompt;
        p.ch.fighting = nullptr;
        EXPECT_EQ(p.types(""), c.prompt[1] == 'X' ? "0" : " ") << c.prompt << " without a fight";
        p.ch.fighting = &orc.ch;
        orc.ch.hp = c.hp;
        // The opponent's condition line comes before the prompt.
        EXPECT_THAT(p.types(""), testing::EndsWith(std::string("\n\r") + c.shown)) << c.prompt;
    }
}

TEST_F(Output, AVt100ScreenKeepsThePromptAndTheInputLineBelowTheText) {
    Player& p = ada();
    p.ch.act.set(PLR_VT100);
    p.ch.pcdata->page = 20;
    ASSERT_TRUE(vt100_init(p.descriptor()));
    pulse();
    EXPECT_THAT(p.received(), HasSubstr("\033[22;1H\033[2K\0337\033[1;1H\033[r\033[2J\033[1;20r\033[22;1H"));
    // The text on the last scrolling row, the status bar, the prompt on row 21, the cursor back on row 22.
    write_to_buffer(p.descriptor(), "A bell rings.\n\r");
    pulse();
    EXPECT_EQ(
        p.received(),
        "\0337\033[20;1H\033[2K\n\rA bell rings.\n\r\033[0;36m--------------========(\033[35m VerdaneMUD - "
        "Ada \033[36m)========--------------\033[21;1H\033[2K<20hp>\033[22;1H\0338");
}

// A prompt is written by the form it was read into when first seen, which a
// connection finds again by the text it holds. Held byte for byte to the
// blank line and the whole prompt converted at once, for prompts of random
// pieces (codes, colours, open ampersands, a closing "%"), of numbers alone,
// and two characters in random states, with colour and without and each tag,
// as prompts change, stay and come back, as another's prompts push a form out
// of the forms kept, at the length where the whole prompt is cut, and where
// the output reaches its limit.
TEST_F(Output, APromptWrittenByItsFormReadsAsTheWholePrompt) {
    constexpr std::string_view pieces[] = {
        "%h", "%H", "%m", "%M", "%ma", "%Mw", "%mx", "%v", "%V", "%x", "%g", "%w", "%a", "%r",  "%R",
        "%z", "%t", "%T", "%q", "%f",  "%B",  "%X",  "%b", "%F", "%Y", "%C", "%c", "%i", "%%",  "%",
        "&",  "&&", "&R", "&g", "&x",  "<",   ">",   "hp", " ",  "%&", "&%", "%Q", "&n", "%m&",
    };
    // The pieces of a prompt of numbers alone, values that may be nothing among them.
    constexpr std::string_view number_pieces[] = {
        "%h", "%H", "%m", "%M", "%v", "%V", "%x", "%w", "%R",
        "%t", "%T", "%q", "%f", "%X", "%%", "&R", "<",  "/",
    };
    Player& ada_player = ada();
    Player& bo = player("Bo", room(3001));
    Player& orc = player("orc", room(3001));
    orc.ch.maxhp = 100;
    ada_player.ch.pcdata->quest = new_quest();
    bo.ch.pcdata->quest = new_quest();
    Trade trade;
    std::mt19937 random(25);
    const auto pick = [&random](std::size_t n) { return static_cast<int>(random() % n); };
    const auto holds_for = [&](Player& p, std::string_view why) {
        Descriptor& d = p.descriptor();
        const std::string before = d.output;
        build_prompt(d);
        const std::string by_form = d.output;
        d.output = before;
        if (p.ch.act.has(PLR_BLANK) && !p.ch.act.has(PLR_VT100)) write_to_buffer(d, "\n\r");
        write_to_buffer(d, prompt_text(d, p.ch));
        EXPECT_EQ(by_form, d.output) << why << ": " << p.ch.pcdata->prompt.view();
    };
    std::vector<std::string> seen{"<%hhp>"};
    for (int round = 0; round < 6000; ++round) {
        Player& p = pick(3) == 0 ? bo : ada_player;
        Descriptor& d = p.descriptor();
        std::string prompt;
        if (pick(3) == 0) {
            prompt = seen[static_cast<std::size_t>(pick(seen.size()))];
        } else {
            const bool numbers = pick(3) == 0;
            for (int n = pick(10); n > 0; --n)
                prompt +=
                    numbers ? number_pieces[pick(std::size(number_pieces))] : pieces[pick(std::size(pieces))];
            seen.push_back(prompt);
        }
        // The text a connection holds stays in place for a quarter of the rounds.
        if (pick(4) != 0) p.ch.pcdata->prompt = prompt;
        p.ch.act.set(PLR_COLOUR, pick(2) == 0);
        p.ch.act.set(PLR_BLANK, pick(3) == 0);
        p.ch.act.set(PLR_VT100, pick(4) == 0);
        p.ch.act.set(PLR_AFK, pick(6) == 0);
        p.ch.act.set(PLR_BUSY, pick(8) == 0);
        p.ch.act.set(PLR_WIZINVIS, pick(8) == 0);
        p.ch.deaf.set(CHAN_MASTER, pick(8) == 0);
        p.ch.pcdata->trade = pick(8) == 0 ? &trade : nullptr;
        constexpr AffectFlag tagged[] = {AFF_SANCTUARY, AFF_INVISIBLE, AFF_SNEAK, AFF_HIDE};
        p.ch.affected_by = {};
        if (pick(3) == 0) p.ch.affected_by.set(tagged[pick(std::size(tagged))]);
        p.ch.pcdata->quest->type = pick(2);
        p.ch.pcdata->quest->time = pick(30);
        p.ch.pcdata->familiar = pick(2) == 0 ? 0 : 3002;
        p.ch.leader = pick(3) == 0 ? &orc.ch : nullptr;
        p.ch.hp = pick(200) - 50;
        p.ch.maxhp = pick(3) == 0 ? p.ch.hp : pick(20000);
        for (int& mana : p.ch.mana) mana = pick(4) == 0 ? 0 : pick(3000) - 100;
        for (int& mana : p.ch.maxmana) mana = pick(4) == 0 ? INT_MAX : pick(3000);
        p.ch.move = pick(500) - 20;
        p.ch.maxmove = pick(500);
        p.ch.wait = pick(3) == 0 ? 0 : pick(40);
        p.ch.tnl = pick(40000) - 10000;
        p.ch.gold = pick(3) == 0 ? INT_MIN + pick(10) : pick(2000000);
        p.ch.level = pick(2) == 0 ? 5 : 300;
        p.ch.align = pick(2000) - 1000;
        p.ch.fighting = pick(3) == 0 ? &orc.ch : nullptr;
        orc.ch.hp = pick(150) - 20;
        room(3001).name = pick(2) == 0 ? "The Hall of Tests" : "The &RRed&n Hall&";
        if (pick(8) == 0) {
            Room& to = room(pick(2) == 0 ? 3001 : 3002, "The Second Hall");
            char_from_room(p.ch);
            char_to_room(p.ch, to);
        }
        d.command_done = pick(2) == 0;
        d.output = pick(3) == 0 ? "" : "Some text.";
        holds_for(p, "random");
    }
    // A form pushed out of those kept while its connection still holds the
    // text: the slot it was read into holds another prompt's form.
    Player& p = ada_player;
    Descriptor& d = p.descriptor();
    const auto holds = [&](std::string_view why) { holds_for(p, why); };
    for (const bool ansi : {false, true}) {
        p.ch.act.set(PLR_COLOUR, ansi);
        bo.ch.act.set(PLR_COLOUR, ansi);
        p.ch.pcdata->prompt = "<%h/%H>";
        holds("held");
        for (int i = 0; i < 40; ++i) {
            bo.ch.pcdata->prompt = format("[%d %%v]", i);
            holds_for(bo, "pushing");
        }
        holds("pushed out");
    }
    p.ch.fighting = nullptr;
    p.ch.pcdata->trade = nullptr;
    // About the limit of 4096 bytes as typed, past which the whole is cut,
    // and about a kilobyte, past which a prompt of numbers is written as the others.
    std::vector<int> counts;
    for (int count = 990; count < 1030; ++count) counts.push_back(count);
    for (int count = 4080; count < 4100; ++count) counts.push_back(count);
    for (int count : counts) {
        p.ch.hp = 10 + count % 2;
        p.ch.pcdata->prompt = std::string(static_cast<std::size_t>(count), '#') + "%h";
        d.output.clear();
        holds("long");
    }
    // About the output's limit, past which a write is dropped: the blank
    // line may take it over, and then the prompt is dropped.
    p.ch.act.set(PLR_BLANK);
    p.ch.act.clear(PLR_VT100);
    for (const char* prompt : {"<%hhp %v>", "<%r>"}) {
        p.ch.pcdata->prompt = prompt;
        for (std::size_t size = output_limit - 3; size <= output_limit + 1; ++size) {
            d.output.assign(size, '.');
            holds("full");
        }
    }
}

// After a prompt the connection holds its text, to find its form by: a
// prompt emptied, typed anew or the same again, read as it stands each time.
TEST_F(Output, APromptChangedAfterItWasShownIsReadAsItNowStands) {
    Player& bo = player("Bo", room(3001));
    bo.descriptor().connected = &playing;
    bo.ch.act.set(PLR_PROMPT);
    EXPECT_EQ(bo.types(""), "\n\r");
    Player& p = ada();
    EXPECT_EQ(p.types(""), "<20hp>");
    p.ch.pcdata->prompt = "";
    EXPECT_EQ(p.types(""), "\n\r");
    p.ch.pcdata->prompt = "[%v]";
    EXPECT_EQ(p.types(""), "[100]");
    p.ch.pcdata->prompt = "[%v]";
    p.ch.move = 7;
    EXPECT_EQ(p.types(""), "[7]");
    p.ch.act.set(PLR_COLOUR);
    EXPECT_EQ(p.types(""), "\033[0;32m[7]\033[0;0m");
}

// A connection on a socket is sent its output by the socket's number: what
// the socket takes goes, the rest waits, and a peer that has gone ends it.
TEST_F(Output, ASocketIsSentWhatItTakesAndTheRestWaits) {
    int ends[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0, ends), 0);
    Descriptor& d = attach_descriptor(platform::socket_stream(ends[0]), "127.0.0.1");
    ASSERT_EQ(d.socket(), ends[0]);
    std::string all;
    for (int i = 0; all.size() < 4u << 20; ++i) all += format("Line %d of a long text.\n\r", i);
    d.output = all;
    ASSERT_TRUE(write_to_descriptor_nice(d));
    ASSERT_FALSE(d.output.empty()) << "the socket took it all";
    std::string got(all.size(), '\0');
    std::size_t read = 0;
    for (;;) {
        const ssize_t n = ::read(ends[1], got.data() + read, got.size() - read);
        if (n <= 0) break;
        read += static_cast<std::size_t>(n);
    }
    got.resize(read);
    EXPECT_EQ(got + d.output, all);
    ::close(ends[1]);
    EXPECT_FALSE(write_to_descriptor_nice(d));
    EXPECT_TRUE(d.output.empty());
    close_socket(d);
}

TEST_F(Output, TheStatusTagsComeFirst) {
    Player& p = ada();
    p.ch.act.set(PLR_AFK);
    p.ch.affected_by.set(AFF_SANCTUARY);
    EXPECT_EQ(p.types(""), "<AFK> %<20hp>");
}

TEST_F(Output, ThePagerShowsAScreenAtATime) {
    Player& p = ada();
    p.ch.pcdata->page = 20;
    send_to_char(lines(1, 35), p.ch);
    pulse();
    const std::string first = p.received();
    EXPECT_THAT(first, HasSubstr("line number 20."));
    EXPECT_THAT(first, Not(HasSubstr("line number 21.")));
    EXPECT_THAT(first, HasSubstr("[57%] Please type (c)ontinue, (r)efresh, (h)elp, (q)uit, or RETURN:"));

    const std::string down = p.types("d 5");
    EXPECT_THAT(down, StartsWith("This is line number  6."));
    EXPECT_THAT(down, HasSubstr("line number 25."));
    EXPECT_THAT(down, Not(HasSubstr("line number 26.")));
    EXPECT_THAT(p.types("d"), HasSubstr("D #\t- Page down '#' lines.\n\r"));
    EXPECT_THAT(p.types("r"), StartsWith("This is line number  6."));
    EXPECT_THAT(p.types("u 3"), StartsWith("This is line number  3."));
    EXPECT_THAT(p.types("b"), StartsWith("This is line number  1."));
    const std::string rest = p.types("c");
    EXPECT_THAT(rest, StartsWith("This is line number 21."));
    EXPECT_THAT(rest, EndsWith("line number 35.\n\r<20hp>"));
    EXPECT_FALSE(p.descriptor().paging());
}

TEST_F(Output, LeavingThePagerOrHavingNoneShowsTheRest) {
    Player& p = ada();
    p.ch.pcdata->page = 20;
    send_to_char(lines(1, 35), p.ch);
    pulse();
    p.types("q");
    EXPECT_FALSE(p.descriptor().paging());
    EXPECT_EQ(p.types(""), "<20hp>");

    p.ch.pcdata->page = -1;
    send_to_char(lines(1, 35), p.ch);
    pulse();
    EXPECT_THAT(p.received(), HasSubstr("line number 35."));
}

TEST_F(Output, APagedTextWithoutLineFeedsCountsAsAllShown) {
    Player& p = ada();
    p.descriptor().page_text = std::string(700, 'x');
    p.descriptor().page_point = 10;
    EXPECT_EQ(pager_percent(p.descriptor()), 100);
}

TEST_F(Output, ASnooperSeesTheOutputBetweenMarkers) {
    Player& p = ada();
    Player& bo = player("Bo", room(3001));
    p.descriptor().snoop_by = &bo.descriptor();
    const std::string text(3000, 'y');
    write_to_buffer(p.descriptor(), text);
    pulse(2);
    const std::string seen = bo.received();
    const std::string expected = "<%SNOOP%>\n\r\n\r" + text + "<%SNOOP%>\n\r";
    EXPECT_THAT(seen, HasSubstr(expected));
}

}  // namespace

TEST_F(Output, ASnooperSeesOutputThatWaitsForASlowReaderOnlyOnce) {
    Player& p = ada();
    Player& bo = player("Bo", room(3001));
    p.descriptor().snoop_by = &bo.descriptor();
    p.socket_buffer(4096);
    write_to_buffer(p.descriptor(), std::string(10000, 'y'));
    for (int i = 0; i < 4; ++i) {
        pulse();
        p.received();
    }
    const std::string seen = bo.received();
    EXPECT_EQ(std::count(seen.begin(), seen.end(), 'y'), 10000);
}
