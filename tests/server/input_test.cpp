// How typed bytes become lines: editing, repeats, counts, spam, telnet.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "server/input.h"
#include "support/game_test.h"
#include "world/records/char.h"
#include "world/records/descriptor.h"

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using namespace std::string_view_literals;

namespace {

std::vector<std::string> lines_run;
void record_line(Descriptor&, std::string_view line) { lines_run.emplace_back(line); }

const ConState recording{"recording", record_line, nullptr, {CON_NO_ALIAS}};
const ConState password{"password", record_line, nullptr, {CON_LOGIN_STEP, CON_NO_ALIAS, CON_SECRET}};

class Input : public GameTest {
  protected:
    Player& typist() {
        lines_run.clear();
        Player& ada = player("Ada", room(3001));
        ada.descriptor().connected = &recording;
        ada.ch.act.set(PLR_NOLAG);  // every line of a pulse runs
        return ada;
    }
    // Sends the bytes and runs the lines they make.
    std::vector<std::string> lines_from(Player& who, std::string_view bytes) {
        lines_run.clear();
        who.sends(bytes);
        pulse(3);
        return lines_run;
    }
};

TEST_F(Input, LinesAreEditedAsTyped) {
    struct Case {
        const char* typed;
        std::vector<std::string> run;
    } cases[] = {
        {"look\n", {"look"}},
        {"   look\r\n", {"look"}},
        {"lx\book\n", {"look"}},
        {"\b\blook\n", {"look"}},
        {"lo\x01\x7fok\xe9\n", {"look"}},
        {"\n", {" "}},
        {"north\r\nsouth\n\r", {"north", "south"}},
    };
    Player& ada = typist();
    for (const auto& c : cases) EXPECT_EQ(lines_from(ada, c.typed), c.run) << c.typed;
    // Of every byte but a line end, a backspace, the telnet escape and the
    // bar that splits a line, a line keeps the printable ASCII ones.
    std::string every, kept;
    for (int c = 1; c < 255; ++c) {
        if (c == '\n' || c == '\r' || c == '\b' || c == '|') continue;
        every += static_cast<char>(c);
        if (c < 128 && std::isprint(c)) kept += static_cast<char>(c);
    }
    EXPECT_THAT(lines_from(ada, every + "\n"), ElementsAre(kept));
}

TEST_F(Input, BangRepeatsTheLastLineWhole) {
    Player& ada = typist();
    EXPECT_THAT(lines_from(ada, "say hi\n!\n!xyz\nn\n!\n"),
                ElementsAre("say hi", "say hi", "say hi", "n", "n"));
}

TEST_F(Input, ACountRunsTheRestThatManyTimes) {
    Player& ada = typist();
    EXPECT_THAT(lines_from(ada, "#3 look\n"), ElementsAre("look", "look", "look"));
    EXPECT_THAT(lines_from(ada, "#1 look\n"), ElementsAre("look"));
    EXPECT_THAT(lines_from(ada, "#0 look\n"), ElementsAre("look"));
    lines_from(ada, "#99 look\n");
    pulse(10);
    EXPECT_EQ(lines_run.size(), 50u);
    ada.received();
    EXPECT_THAT(lines_from(ada, "#x look\n"), ElementsAre("#x look"));
    EXPECT_THAT(ada.received(), HasSubstr("Remember to use the '#' properly.\n\r"));
}

TEST_F(Input, ARepeatedCountStaysWithinTheInput) {
    Player& ada = typist();
    const std::string long_line(240, 'x');
    std::string typed = "#50 ";
    typed += long_line;
    typed += "\n";
    lines_from(ada, typed);
    for (int i = 0; i < 10 && ada.descriptor().input_buffer.size(); ++i) pulse();
    EXPECT_EQ(lines_run.front(), long_line);
    EXPECT_LT(ada.descriptor().input_buffer.size(), 1024u);
}

TEST_F(Input, ALongLineIsCutAndWhatFollowsIsLost) {
    Player& ada = typist();
    std::string typed(300, 'a');
    typed += "\nlook\n";
    const auto run = lines_from(ada, typed);
    EXPECT_THAT(run, ElementsAre(std::string(254, 'a')));
    EXPECT_THAT(ada.received(), HasSubstr("Line too long.\n\r"));
}

// A line typed without a slip is taken as it stands; a byte in front that is
// dropped sends it through the editing instead, which must cut it the same.
TEST_F(Input, AnUneditedLineIsCutAsAnEditedOne) {
    Player& ada = typist();
    for (const std::size_t length : {1u, 253u, 254u, 255u, 400u}) {
        const std::string text = std::string(length - 1, 'a') + "z";
        std::vector<std::string> runs[2];
        std::string told[2];
        for (int edited = 0; edited < 2; ++edited) {
            ada.received();
            runs[edited] = lines_from(ada, (edited ? "\x01" : "") + text + "\nlook\n");
            told[edited] = ada.received();
        }
        EXPECT_EQ(runs[0], runs[1]) << length;
        EXPECT_EQ(told[0], told[1]) << length;
        EXPECT_EQ(runs[0].front(), text.substr(0, 254)) << length;
        EXPECT_EQ(told[0].find("Line too long.") != std::string::npos, length > 254) << length;
    }
}

// A line is searched for its end and its first slip eight bytes at a time;
// whatever the bytes and the length, it must be cut as the editing rule cuts
// it one byte at a time: leading blanks skipped, a backspace taking back the
// byte before it, every byte but printable ASCII dropped, 254 kept at most.
TEST_F(Input, EveryLineIsCutAsTheRuleCutsItByteByByte) {
    auto by_rule = [](std::string_view typed, bool& too_long) {
        std::size_t i = typed.find_first_not_of(" \t\v\f");
        std::string line;
        too_long = false;
        for (i = i == std::string_view::npos ? typed.size() : i; i < typed.size(); ++i) {
            if (line.size() == 254) {
                too_long = true;
                break;
            }
            if (typed[i] == '\b') {
                if (!line.empty()) line.pop_back();
            } else if (typed[i] >= ' ' && typed[i] <= '~') {
                line += typed[i];
            }
        }
        return line.empty() ? std::string(" ") : line;
    };
    // Letters mostly, so that most lines go unedited; no '!', '#' or '|',
    // which repeat, count and split.
    const std::string_view bytes = "abcdefghijklmnopqrstuvwxyzABCXYZ0189 ~\"'.,\t\b\x01\x1f\x7f\x80\xe9\xfe";
    Player& ada = typist();
    unsigned state = 2024;
    auto next = [&state] { return state = state * 1103515245 + 12345, (state >> 16) & 0x7fff; };
    for (int round = 0; round < 600; ++round) {
        const unsigned length = round < 300 ? round % 40 : next() % 300;
        const bool slips = next() % 3 == 0;  // else letters and blanks only
        std::string typed;
        for (unsigned i = 0; i < length; ++i) typed += bytes[next() % (slips ? bytes.size() : 38)];
        bool too_long = false;
        const std::string line = by_rule(typed, too_long);
        ada.received();
        const std::vector<std::string> run =
            too_long ? std::vector<std::string>{line} : std::vector<std::string>{line, "after"};
        EXPECT_EQ(lines_from(ada, typed + (round % 2 ? "\r\n" : "\n") + "after\n"), run) << round;
        EXPECT_EQ(ada.received().find("Line too long.") != std::string::npos, too_long) << round;
    }
}

TEST_F(Input, OnlyALineThatMayHoldTheKeylockPasswordIsForgotten) {
    struct Case {
        const char* typed;
        bool remembered;
    } cases[] = {
        {"keylock sesame", false},
        {"  KeyLock sesame", false},
        {"'keylock' sesame", false},
        {"<key> sesame", false},
        {"kEy", false},
        {"ke sesame", true},
        {"keyring", true},
        {"look", true},
        {"'look' keylock", true},
        {"' keylock", true},
        {"(k", true},
        {"kill keylock", true},
    };
    Player& ada = typist();
    for (const auto& c : cases) {
        lines_from(ada, "north\n");
        EXPECT_EQ(lines_from(ada, std::string(c.typed) + "\n!\n").back(), c.remembered ? c.typed : "north")
            << c.typed;
    }
}

TEST_F(Input, TelnetCommandsNeverReachALine) {
    Player& ada = typist();
    // An answer to the echo request, a window size with printable bytes, and an escaped 255.
    EXPECT_THAT(lines_from(ada, "\xff\xfd\x01lo\xff\xfa\x1f\x00\x50\x00\x41\xff\xf0ok\xff\xff\n"sv),
                ElementsAre("look"));
    // A sequence split across two reads.
    ada.sends("se\xff");
    pulse();
    EXPECT_THAT(lines_from(ada,
                           "\xfb\x22"
                           "cret\n"),
                ElementsAre("secret"));
}

TEST_F(Input, TheTwentySecondSameLineOfAMortalQuits) {
    Player& ada = typist();
    std::string flood;
    for (int i = 0; i < 22; ++i) flood += "look\n";
    const auto run = lines_from(ada, flood);
    ASSERT_EQ(run.size(), 22u);
    EXPECT_EQ(run[20], "look");
    EXPECT_EQ(run[21], "quit");
    EXPECT_THAT(ada.received(), HasSubstr("\n\r*** PUT A LID ON IT!!! ***\n\r"));

    Player& bo = typist();
    bo.ch.level = 300;
    std::string single;
    for (int i = 0; i < 30; ++i) single += "n\n";
    for (const auto& line : lines_from(bo, flood + single)) EXPECT_NE(line, "quit");
}

TEST_F(Input, PasswordsAreTakenAsTypedAndNeverRemembered) {
    Player& ada = typist();
    lines_from(ada, "look\n");
    ada.descriptor().connected = &password;
    EXPECT_THAT(lines_from(ada, "!bangs\n#2 x\n"), ElementsAre("!bangs", "#2 x"));
    ada.descriptor().connected = &recording;
    EXPECT_THAT(lines_from(ada, "!\n"), ElementsAre("look"));
    lines_from(ada, "keylock sesame\n");
    EXPECT_THAT(lines_from(ada, "!\n"), ElementsAre("look"));
}

TEST_F(Input, AKeylockedPlayerRunsNothingUntilThePasswordIsRight) {
    Player& ada = typist();
    ada.ch.act.set(PLR_KEYLOCK);
    ada.ch.pcdata->password = "AdieGf7xcI7hE";  // "sesame" with the salt "Ad"
    EXPECT_TRUE(lines_from(ada, "look\n").empty());
    EXPECT_THAT(ada.received(), HasSubstr("You are keylocked, type keylock <password> to unlock input.\n\r"));
    EXPECT_TRUE(lines_from(ada, "keylock wrong\n").empty());
    EXPECT_THAT(ada.received(), HasSubstr("Incorrect password, character will remain keylocked.\n\r"));
    EXPECT_TRUE(lines_from(ada, "keylock sesame\n").empty());
    EXPECT_THAT(ada.received(), HasSubstr("Keylock removed.\n\r"));
    EXPECT_THAT(lines_from(ada, "look\n"), ElementsAre("look"));
}

TEST_F(Input, AKeylockedPlayerLoggingBackInGivesThePasswordToTheLogin) {
    Player& ada = typist();
    ada.ch.act.set(PLR_KEYLOCK);
    ada.descriptor().connected = &password;
    EXPECT_THAT(lines_from(ada, "sesame\n"), ElementsAre("sesame"));
    EXPECT_TRUE(ada.ch.act.has(PLR_KEYLOCK));
}

// The input takes plain bytes in runs; this is the rule it keeps, one byte at
// a time: telnet sequences dropped, the client's bytes held to the input limit.
void take_byte_by_byte(Descriptor& d, std::string_view bytes) {
    enum : std::uint8_t { plain, after_iac, option, subnegotiation, subnegotiation_iac };
    for (const char byte : bytes) {
        const auto c = static_cast<unsigned char>(byte);
        switch (d.telnet_state) {
            case plain:
                if (c == 255)
                    d.telnet_state = after_iac;
                else if (d.typed_input() < input_limit)
                    d.input_buffer.push_back(byte);
                break;
            case after_iac:
                d.telnet_state = c == 250 ? subnegotiation : c >= 251 && c <= 254 ? option : plain;
                break;
            case option: d.telnet_state = plain; break;
            case subnegotiation:
                if (c == 255) d.telnet_state = subnegotiation_iac;
                break;
            case subnegotiation_iac: d.telnet_state = c == 240 ? plain : subnegotiation; break;
        }
    }
}

TEST(TakeInput, RunsOfBytesGoInAsByteByByte) {
    unsigned state = 777;
    auto next = [&state] { return state = state * 1103515245 + 12345, (state >> 16) & 0x7fff; };
    // Telnet bytes often, to meet every state; long chunks, to meet the limit.
    const char telnet[] = {'\xff', '\xfa', '\xf0', '\xfb', '\xfe', '\x01'};
    for (int round = 0; round < 200; ++round) {
        Descriptor fast, slow;
        fast.expanded_input = slow.expanded_input = next() % 2 ? next() % 600 : 0;
        fast.input_buffer = slow.input_buffer = std::string(fast.expanded_input + next() % 300, 'x');
        for (int chunk = 0; chunk < 20; ++chunk) {
            std::string bytes;
            const unsigned size = next() % (chunk % 5 == 0 ? 1200 : 40);
            for (unsigned i = 0; i < size; ++i)
                bytes.push_back(next() % 6 == 0 ? telnet[next() % 6] : static_cast<char>('a' + next() % 26));
            take_input(fast, bytes);
            take_byte_by_byte(slow, bytes);
            ASSERT_EQ(fast.input_buffer, slow.input_buffer) << round << " " << chunk;
            ASSERT_EQ(fast.telnet_state, slow.telnet_state) << round << " " << chunk;
            if (next() % 3 == 0) {  // a line taken out between reads
                const std::size_t cut = std::min<std::size_t>(next() % 100, fast.input_buffer.size());
                fast.input_buffer.erase(0, cut);
                slow.input_buffer.erase(0, cut);
                fast.expanded_input = slow.expanded_input =
                    fast.expanded_input > cut ? fast.expanded_input - cut : 0;
            }
        }
    }
}

}  // namespace

namespace {

// Whatever bytes arrive, every line that runs is short, printable 7-bit text.
TEST_F(Input, AnyBytesMakeOnlyShortPrintableLines) {
    Player& ada = typist();
    unsigned state = 12345;
    auto next = [&state] { return state = state * 1103515245 + 12345, (state >> 16) & 0xff; };
    for (int round = 0; round < 300 && !ada.closed(); ++round) {
        std::string noise;
        const unsigned size = next() % 200;
        for (unsigned i = 0; i < size; ++i)
            noise.push_back(static_cast<char>(next() % 4 == 0 ? '\n' : next()));
        lines_from(ada, noise);
        for (const std::string& line : lines_run) {
            EXPECT_LE(line.size(), 254u);
            for (const char c : line) EXPECT_TRUE(c >= ' ' && c < 127) << static_cast<int>(c);
        }
    }
}

}  // namespace
