/*
 * Checks who hears an acted message and in what words, by comparing the output waiting on each
 * connection with exact text. Tests call act, act_from or act_string; after the first two they
 * drain the output, since text left over would be read as the next call's answer. Bug lines from
 * refused or malformed messages are collected through a log hook, so that tests can count them.
 * The last test holds act_string to a second, plainer builder of messages over thousands of random
 * formats.
 */
#include "world/output/act.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <deque>
#include <map>
#include <random>

#include "base/log.h"
#include "world/records/char.h"
#include "world/records/descriptor.h"
#include "world/records/object.h"
#include "world/records/room.h"
#include "world/records/sysinfo.h"
#include "world/tables/races.h"

using ::testing::HasSubstr;

namespace {

// A room with an orc, a guard and an onlooker, each with a connection
// whose pending output is what they were told.
class Act : public ::testing::Test {
  protected:
    void SetUp() override {
        sysinfo.flags.set(SYS_MOBTRIGGER);
        orc = add("orc", "the orc", SEX_MALE);
        guard = add("guard", "the guard", SEX_FEMALE);
        onlooker = add("Ada", "", SEX_FEMALE);
        sword.short_descr = "a rusty sword";
        // The hook captures nothing, so it reaches the lines through the static bugs(). They
        // outlive a single test, hence the clear that follows.
        set_log_hooks({.on_bug = [](std::string_view line) { bugs().emplace_back(line); }});
        bugs().clear();
    }
    void TearDown() override {
        set_log_hooks({});
        // Members are destroyed in reverse order, people before room, so everyone leaves the
        // room's list while both still exist.
        for (Char& ch : people) room.people.remove(ch);
    }

    // Links character and descriptor both ways, because act finds the output through the character
    // and the output code may need the way back.
    Char* add(const char* name, const char* short_descr, Sex sex) {
        Char& ch = people.emplace_back();
        Descriptor& d = connections.emplace_back();
        ch.name = name;
        ch.parts = humanoid_parts;  // eyes to see with
        ch.short_descr = short_descr;
        ch.sex = sex;
        ch.desc = &d;
        d.character = &ch;
        d.command_done = true;  // what follows is an answer, not news after a prompt
        ch.in_room = &room;
        room.people.push_front(ch);
        return &ch;
    }
    // Takes the text out as it reads it, so a second call reports only what came after the first.
    static std::string heard(const Char* ch) {
        std::string out = ch->desc->output;
        ch->desc->output.clear();
        return out;
    }
    static std::vector<std::string>& bugs() {
        static std::vector<std::string> lines;
        return lines;
    }

    Room room;
    // A deque leaves its elements in place as it grows at the end, so the pointers taken by add
    // stay valid. A vector could move them.
    std::deque<Char> people;
    std::deque<Descriptor> connections;
    Char* orc = nullptr;
    Char* guard = nullptr;
    Char* onlooker = nullptr;
    Obj sword;
};

// One format serves three readers: $% is empty for the actor ("You slap") and "s" for the others
// ("slaps"), while $N turns into "you" for the victim.
TEST_F(Act, EachRecipientReadsItsOwnVersion) {
    act("$n slap$% $N.", *orc, {}, guard, TO_ALL);
    EXPECT_EQ(heard(orc), "You slap the guard.\n\r");
    EXPECT_EQ(heard(guard), "The orc slaps you.\n\r");
    EXPECT_EQ(heard(onlooker), "The orc slaps the guard.\n\r");
}

TEST_F(Act, RecipientTypes) {
    struct Case {
        int type;
        bool orc, guard, onlooker;
    };
    // TO_VISIBLE matches TO_ROOM here because everyone can see the orc; the blind onlooker in a
    // later test tells them apart.
    const Case cases[] = {
        {TO_ROOM, false, true, true},  {TO_NOTVICT, false, false, true}, {TO_VICT, false, true, false},
        {TO_CHAR, true, false, false}, {TO_ALL, true, true, true},       {TO_VISIBLE, false, true, true},
    };
    for (const Case& c : cases) {
        act("x", *orc, {}, guard, c.type);
        EXPECT_EQ(!heard(orc).empty(), c.orc) << c.type;
        EXPECT_EQ(!heard(guard).empty(), c.guard) << c.type;
        EXPECT_EQ(!heard(onlooker).empty(), c.onlooker) << c.type;
    }
}

// The first letter is raised on delivery, which is why "x" is heard as "X".
TEST_F(Act, SleepersHearOnlyWhatIsMeantForThem) {
    guard->position = POS_SLEEPING;
    act("x", *orc, {}, guard, TO_ROOM);
    EXPECT_EQ(heard(guard), "");
    act("x", *orc, {}, guard, TO_VICT);
    EXPECT_EQ(heard(guard), "X\n\r");
}

// Codes for the victim follow the reader as well: $M is "her" to the onlooker but "you" to the
// guard, and $O goes from "the guard's" to "your".
TEST_F(Act, PronounsPossessivesAndOwners) {
    act("$e hits $M with $s fist in $O face.", *orc, {}, guard, TO_NOTVICT);
    EXPECT_EQ(heard(onlooker), "He hits her with his fist in the guard's face.\n\r");
    act("$e hits $M with $s fist in $O face.", *orc, {}, guard, TO_VICT);
    EXPECT_EQ(heard(guard), "He hits you with his fist in your face.\n\r");
    onlooker->short_descr = "";
    act("$n nods.", *onlooker, {}, {}, TO_CHAR);
    EXPECT_EQ(heard(onlooker), "Ada nods.\n\r");  // $n in TO_CHAR is the name
}

TEST_F(Act, ObjectsTextsAndDoors) {
    act("$n drops $p; $T.", *orc, &sword, "clang", TO_CHAR);
    EXPECT_EQ(heard(orc), "The orc drops a rusty sword; clang.\n\r");
    // $d takes the first word of the text in lower case, so "Gate north" gives "gate"; an empty
    // text falls back to "door".
    act("The $d opens.", *orc, {}, "Gate north", TO_CHAR);
    EXPECT_EQ(heard(orc), "The gate opens.\n\r");
    act("The $d opens.", *orc, {}, "", TO_CHAR);
    EXPECT_EQ(heard(orc), "The door opens.\n\r");
}

TEST_F(Act, ANameKeepsTheColourOfTheFormatAfterIt) {
    orc->short_descr = "&gorc&x";
    // The format's colour is r when $n is met. The name's own "&x" becomes "&r", a second "&r"
    // follows the inserted text, and the third is the one written in the format.
    EXPECT_EQ(act_string("&rThe $n&r growls.", onlooker, *orc, {}, {}, TO_ROOM),
              "&rThe &gorc&r&r&r growls.&n\n\r");
    // With no colour in the format the hand-back is "&n". It follows even $%, which inserts
    // nothing for the actor.
    EXPECT_EQ(act_string("$n slap$% $N.", orc, *orc, {}, guard, TO_ALL), "You&n slap&n the guard&n.&n\n\r");
    // A literal ampersand before an x is not the colour hand-back.
    EXPECT_EQ(act_string("&c'$t'", onlooker, *orc, "a&&xb c&xd", {}, TO_ROOM), "&c'a&&xb c&cd&c'&n\n\r");
}

// Each case must leave the marker in the text and exactly two lines in the bug log, so the log is
// emptied before every call.
TEST_F(Act, MissingWrongAndBadCodesAreMarked) {
    struct Case {
        const char* format;
        ActArg arg1, arg2;
    };
    const Case cases[] = {
        {"$N waves.", {}, {}},        // no victim
        {"$N waves.", {}, "a text"},  // a text where a victim belongs
        {"$p glows.", {}, {}},        // no object
        {"$p glows.", "a text", {}},  // a text where an object belongs
        {"$T waves.", {}, guard},     // a victim where a text belongs
        {"$q waves.", {}, {}},        // no such code
    };
    for (const Case& c : cases) {
        bugs().clear();
        act(c.format, *orc, c.arg1, c.arg2, TO_CHAR);
        EXPECT_THAT(heard(orc), HasSubstr(" <@@@> ")) << c.format;
        EXPECT_EQ(bugs().size(), 2u) << c.format;
    }
}

TEST_F(Act, UnseenActorsAndObjects) {
    onlooker->affected_by.set(AFF_BLIND);
    act("$n picks up $p.", *orc, &sword, {}, TO_ROOM);
    EXPECT_EQ(heard(onlooker), "Someone picks up something.\n\r");
    // Trust changes only the word for an actor who can't be seen: "Someone" becomes "An immortal"
    // for the same blind onlooker.
    orc->trust = 300;
    act("$n waves.", *orc, {}, {}, TO_ROOM);
    EXPECT_EQ(heard(onlooker), "An immortal waves.\n\r");
    // TO_VISIBLE drops a reader who can't see the actor instead of hiding the name.
    act("$n waves.", *orc, {}, {}, TO_VISIBLE);
    EXPECT_EQ(heard(onlooker), "");
}

// The first two calls together log one bug line and the call without a room adds the second; none
// of the three reaches a reader.
TEST_F(Act, RefusedCalls) {
    act("", *orc, {}, {}, TO_ALL);
    act("$n hides.", *orc, {}, {}, TO_VICT);
    EXPECT_EQ(bugs().size(), 1u);
    orc->in_room = nullptr;
    act("$n hides.", *orc, {}, {}, TO_ALL);
    EXPECT_EQ(bugs().size(), 2u);
    orc->in_room = &room;
    EXPECT_EQ(heard(orc) + heard(guard) + heard(onlooker), "");
}

TEST_F(Act, AMessageStaysWithinItsBuffer) {
    const std::string huge(10000, 'a');
    const std::string text = act_string("$t", orc, *orc, huge, {}, TO_CHAR);
    // 4092 bytes of text and the four closing bytes "&n\n\r" make 4096, so the cut never takes the
    // colour reset or the line end.
    EXPECT_EQ(text.size(), 4096u);
    EXPECT_TRUE(text.ends_with("&n\n\r"));
    // A dollar sign at the very end has no code after it and is marked like an unknown one.
    act("oops $", *orc, {}, {}, TO_CHAR);
    EXPECT_THAT(heard(orc), HasSubstr(" <@@@> "));
}

TEST_F(Act, TheActorOrTheVictimHearsOnlyWhereHeIsListed) {
    Room elsewhere;
    // Drawn as if he stood in another room, the actor is in no list there.
    orc->in_room = &elsewhere;
    act("x", *orc, {}, {}, TO_CHAR);
    orc->in_room = &room;
    act_from(elsewhere, "x", *orc, {}, {}, TO_CHAR);
    EXPECT_EQ(heard(orc), "");
    act_from(elsewhere, "x", *orc, {}, guard, TO_VICT);  // the victim's own room counts
    EXPECT_EQ(heard(guard), "X\n\r");

    // An actor who is his own victim gets nothing from TO_VICT.
    act("x", *orc, {}, orc, TO_VICT);
    EXPECT_EQ(heard(orc), "");
    // A deleted victim is skipped though still in the room's list, while the dead one below still
    // hears what is meant for him.
    guard->deleted = true;
    act("x", *orc, {}, guard, TO_VICT);
    guard->deleted = false;
    EXPECT_EQ(heard(guard), "");
    guard->position = POS_DEAD;
    act("x", *orc, {}, guard, TO_VICT);
    EXPECT_EQ(heard(guard), "X\n\r");
    orc->position = POS_SLEEPING;
    act("x", *orc, {}, {}, TO_CHAR);
    EXPECT_EQ(heard(orc), "X\n\r");
}

// The codes read the way the message has always been built: a byte at a
// time, a code's text with its "&x" handed back to the format's colour, all
// cut at the buffer's end. Random formats and arguments are held to that.
std::string built_a_byte_at_a_time(std::string_view format, const std::map<char, std::string>& fills) {
    std::string out;
    // Drops single bytes once 4092 are held, so a colour pair or an inserted text may be cut in
    // the middle.
    auto append = [&out](std::string_view text) {
        for (char c : text)
            if (out.size() < 4092) out += c;
    };
    char colour = 'n';
    for (std::size_t i = 0; i < format.size(); ++i) {
        // Whatever byte follows an ampersand becomes the current colour, even a second ampersand:
        // "&&$e" with "he" gives "&&he&&". A lone ampersand at the end is dropped.
        if (format[i] == '&') {
            if (i + 1 >= format.size()) break;
            colour = format[++i];
            append(format.substr(i - 1, 2));
            continue;
        }
        if (format[i] != '$') {
            append(format.substr(i, 1));
            continue;
        }
        // The byte after the dollar sign is used up even when it is no code, so the ampersand in
        // "$&" starts no colour. At the end of the format '\0' stands in, which no fill has.
        const char code = i + 1 < format.size() ? format[++i] : '\0';
        const auto fill = fills.find(code);
        if (fill == fills.end()) {
            append(" <@@@> ");
            continue;
        }
        const std::string& text = fill->second;
        std::string inserted;
        // Reads ampersands in pairs, so in "&&x" the first two belong together and the x is plain
        // text. With colour c, "a&&xb c&xd" becomes "a&&xb c&cd". An ampersand that ends the text
        // is copied alone.
        for (std::size_t j = 0; j < text.size(); ++j) {
            if (text[j] != '&' || j + 1 >= text.size()) {
                inserted += text[j];
                continue;
            }
            const char next = text[++j];
            inserted += '&';
            inserted += next == 'x' ? colour : next;
        }
        inserted += '&';
        inserted += colour;
        append(inserted);
    }
    // Added past the limit that append keeps, so a message cut short still ends properly.
    out += "&n\n\r";
    // Colour pairs at the start are stepped over to find the letter to raise: in "&rthe orc" the
    // index stops at 2 and gives "&rThe orc".
    std::size_t i = 0;
    while (i + 1 < out.size() && out[i] == '&') i += 2;
    if (i < out.size()) out[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[i])));
    return out;
}

TEST_F(Act, RandomMessagesAreBuiltAsByteByByte) {
    // The name holds a colour, a hand-back and a literal "&&x", the three cases the builder must
    // tell apart.
    orc->short_descr = "&gorc&x &&x";
    // A fixed seed gives the same rounds on each run, so a mismatch can be repeated.
    std::mt19937 rng(7);
    auto pick = [&rng](const auto& pieces, std::size_t count) {
        std::string text;
        for (std::size_t i = 0; i < count; ++i) text += pieces[rng() % std::size(pieces)];
        return text;
    };
    // A bad code is told to the log, so only a few rounds have one.
    constexpr std::string_view pieces[] = {"a",  "b",  " ",  "&",  "x",  "&&", "$$", "$%", "$n", "$N",
                                           "$e", "$E", "$m", "$M", "$s", "$S", "$o", "$O", "$t"};
    constexpr std::string_view bad_pieces[] = {"$q", "$", "$&", "$ "};
    constexpr std::string_view said_pieces[] = {"a", "b", " ", "&", "x"};
    for (int round = 0; round < 3000; ++round) {
        // Pieces are one byte each, so a long text has at most 3000 bytes: one $t can't fill the
        // buffer alone, but the two put in front below can.
        const std::string said = pick(said_pieces, rng() % 4 == 0 ? 1 + rng() % 3000 : rng() % 12);
        std::string format = pick(pieces, rng() % 24);
        if (round % 10 == 0) format = "$t$t" + format;  // past the buffer's end
        if (round % 50 == 0) format += pick(bad_pieces, 1);
        // Even rounds are read by the actor and odd ones by the onlooker; the fills must match
        // that reader, since $n, $e, $m, $s, $o and $% differ between them.
        const bool own = round % 2 == 0;
        const std::map<char, std::string> fills =
            own ? std::map<char, std::string>{{'$', "$"},    {'%', ""},          {'n', "you"},
                                              {'e', "you"},  {'m', "you"},       {'s', "your"},
                                              {'o', "your"}, {'N', "the guard"}, {'E', "she"},
                                              {'M', "her"},  {'S', "her"},       {'O', "the guard's"},
                                              {'t', said}}
                : std::map<char, std::string>{{'$', "$"},
                                              {'%', "s"},
                                              {'n', orc->short_descr.str()},
                                              {'e', "he"},
                                              {'m', "him"},
                                              {'s', "his"},
                                              {'o', orc->short_descr.str() + "'s"},
                                              {'N', "the guard"},
                                              {'E', "she"},
                                              {'M', "her"},
                                              {'S', "her"},
                                              {'O', "the guard's"},
                                              {'t', said}};
        Char* to = own ? orc : onlooker;
        ASSERT_EQ(act_string(format, to, *orc, said, guard, TO_ROOM), built_a_byte_at_a_time(format, fills))
            << format << " | " << said;
    }
}

}  // namespace
