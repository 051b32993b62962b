/*
 * Runs the storage schema on three small record types in place of the game's own. Field tables tie
 * keys to members and say what an absent key gives; a record type adds how to make, destroy, check
 * and take over a record. The tests feed text through a Reader, one block by read_chest or a whole
 * file by open_file_reading, then look at the members, the logged lines or the text from
 * write_chest. Gem and Lid sit inside Chest, which covers lists and nested blocks. StorageTest
 * gives every test an empty folder and an empty log.
 */
#include "world/storage/schema.h"

#include <gmock/gmock.h>

#include <fstream>
#include <sstream>

#include "platform/files.h"
#include "storage_fixture.h"
#include "world/tables/flags.h"

// Small records of the tests' own, one of each kind of field.
struct Gem {
    // The list threads gems through this member and does not delete them, which is why Chest's
    // destructor has to.
    ListLink<Gem> link;
    SharedString name;
    int carats = 0;
    bool deleted = false;
};
struct Lid {
    int hinges = 0;
};
// Owns its lid and gems through plain pointers, so the tests hand a chest on by unique_ptr or
// reference, never by value.
struct Chest {
    SharedString label;
    SharedString owner;
    int weight = 0;
    int sector = 0;
    Flags<ActFlag> act;
    Flags<ExitFlag> lock;
    std::array<int, 4> values{};
    std::time_t stamp = 0;
    Lid* lid = nullptr;
    List<Gem, &Gem::link> gems;
    int age = 0;
    int doubled = 0;  // written as twice its value, read back halved

    ~Chest() {
        delete lid;
        // A gem is unlinked before it is deleted, because its link lies inside the memory that
        // goes away. front() gives null once the list is empty, which ends the loop.
        while (Gem* gem = gems.front()) {
            gems.remove(*gem);
            delete gem;
        }
    }
};

// The pointer's type alone picks the overload: the definitions below leave the parameter unnamed,
// so a null pointer serves.
const RecordType<Gem>& record_type(const Gem*);
const RecordType<Lid>& record_type(const Lid*);
const RecordType<Chest>& record_type(const Chest*);

namespace {

// Counts the chests handed to chest_type's last function. It lives as long as the program, so a
// test that reads it sets it to zero first.
int chests_added = 0;

// A gem without a Name is refused, and one without Carats loads with 1, not the 0 the member
// starts with.
constexpr Field<Gem> gem_fields[] = {
    {"Name", at<&Gem::name>, {.mandatory = true}},
    {"Carats", at<&Gem::carats>, {.fallback = 1}},
};
constexpr Field<Lid> lid_fields[] = {
    {"Hinges", at<&Lid::hinges>, {.fallback = 2}},
};
// The fallback wins over the member's initial value: a new Chest weighs 0, but a block without
// Weight loads as 10. On writing, a field equal to its default is left out, except Values, which
// is written even when all four numbers are -1.
constexpr Field<Chest> chest_fields[] = {
    {"Label", at<&Chest::label>, {.mandatory = true}},
    {"Owner", at<&Chest::owner>, {.text = "nobody"}},
    {"Weight", at<&Chest::weight>, {.fallback = 10}},
    {"Sector", at<&Chest::sector>, {.fallback = 2, .table = "sector"}},
    {"Act", at<&Chest::act>, {.fallback = 1, .table = "act"}},
    {"Lock", at<&Chest::lock>, {.table = "exit"}},
    {"Values", at<&Chest::values>, {.fallback = -1}},
    {"Stamp", at<&Chest::stamp>},
    {"Lid", at<&Chest::lid>},
    {"Gem", at<&Chest::gems>},
    {"Age", at<&Chest::age>, {.fallback = 15, .time = true}},
    {"Doubled",
     at<&Chest::doubled>,
     {.value = [](const Chest& chest) -> long long { return chest.doubled * 2; },
      .fix =
          [](Chest& chest) {
              // Has to undo the value function exactly, or the number would drift with each save
              // and load: 3 in memory is written as 6, and the 6 read back is halved to 3.
              chest.doubled /= 2;
              return true;
          }}},
};

// The last function picks out records that are not to be saved, here a gem named paste. The two
// nulls mean that a gem has neither a check of its own nor a function to take it over.
constexpr RecordType<Gem> gem_type{"Gem",
                                   gem_fields,
                                   [] { return new Gem; },
                                   [](Gem* gem) { delete gem; },
                                   nullptr,
                                   nullptr,
                                   [](const Gem& gem) { return gem.name == "paste"; }};
constexpr RecordType<Lid> lid_type{"Lid", lid_fields, [] { return new Lid; }, [](Lid* lid) { delete lid; }};
// The check refuses a chest of negative weight even when all its keys were read well. The function
// after it receives finished chests from open_file_reading.
constexpr RecordType<Chest> chest_type{"Chest",
                                       chest_fields,
                                       [] { return new Chest; },
                                       [](Chest* chest) { delete chest; },
                                       [](Chest& chest) { return chest.weight >= 0; },
                                       [](Chest& chest) {
                                           // The chest belongs to this function once it is called.
                                           // Only the count outlives it, so nothing may use the
                                           // chest afterwards.
                                           ++chests_added;
                                           delete &chest;
                                           return true;
                                       }};

// The section headers that next_item and open_file_reading accept here; another word, such as
// Barrel, fails the file.
constexpr TypeRow test_items[] = {type_row<Chest>("Chest")};

}  // namespace

const RecordType<Gem>& record_type(const Gem*) { return gem_type; }
const RecordType<Lid>& record_type(const Lid*) { return lid_type; }
const RecordType<Chest>& record_type(const Chest*) { return chest_type; }

namespace {

using SchemaTest = StorageTest;

// Takes a bare block that starts at its brace, with no Chest header. A refused block gives null.
// The caller owns the result, which works only because load_block does not pass it to chest_type's
// last function, where it would be deleted.
std::unique_ptr<Chest> read_chest(std::string_view text) {
    Reader in("chest.txt", std::string(text));
    return std::unique_ptr<Chest>(load_block(in, chest_type));
}

std::string write_chest(const Chest& chest) {
    Writer out;
    EXPECT_TRUE(write_item(out, chest_type, chest));
    return out.contents();
}

// One Gem key takes two blocks and a later Gem key adds to the same list, hence ruby, opal, jade.
// In Values, 1 goes to index 0 and @3 jumps to index 3, where the word up from the dir table gives
// 4; indexes 1 and 2 get the fallback -1.
TEST_F(SchemaTest, AHandWrittenBlockLoadsInAnyOrderCaseAndLayout) {
    const auto chest = read_chest(R"({ # the keys in any order and case, several on one line
        gem { Name "ruby"; Carats 3; } { Name "opal"; };   WEIGHT 0x20; label "oak";
        # a comment line among the keys
        Sector (forest); act (npc sentinel); Lock (door closed);
        Values [ 1, @3 (<dir> up), ]; Stamp 123456;
        Lid { Hinges 4; };
        Gem { Name "jade"; };
        Doubled 8;
    })");
    ASSERT_TRUE(chest);
    EXPECT_EQ(chest->label, "oak");
    EXPECT_EQ(chest->owner, "nobody");
    EXPECT_EQ(chest->weight, 32);
    EXPECT_EQ(chest->sector, SECT_FOREST);
    // The fixture sets booting to false, so the word npc is dropped. The field's fallback is
    // ACT_NPC as well, but a key that is present replaces it instead of adding to it.
    EXPECT_EQ(chest->act, Flags<ActFlag>{ACT_SENTINEL});  // npc is a word of files read at boot
    EXPECT_EQ(chest->lock, (Flags<ExitFlag>{EX_DOOR, EX_CLOSED}));
    EXPECT_EQ(chest->values, (std::array<int, 4>{1, -1, -1, 4}));
    EXPECT_EQ(chest->stamp, 123456);
    ASSERT_TRUE(chest->lid);
    EXPECT_EQ(chest->lid->hinges, 4);
    std::vector<std::string> gems;
    for (const Gem& gem : chest->gems) gems.push_back(gem.name.str() + "/" + std::to_string(gem.carats));
    EXPECT_THAT(gems, testing::ElementsAre("ruby/3", "opal/1", "jade/1"));
    EXPECT_EQ(chest->age, 15);
    EXPECT_EQ(chest->doubled, 4);
}

TEST_F(SchemaTest, OnlyTheMandatoryKeysGiveEveryDefault) {
    const auto chest = read_chest("{ Label \"pine\"; }");
    ASSERT_TRUE(chest);
    EXPECT_EQ(chest->weight, 10);
    EXPECT_EQ(chest->sector, 2);
    EXPECT_EQ(chest->act, Flags<ActFlag>{ACT_NPC});
    EXPECT_TRUE(chest->lock.empty());
    EXPECT_EQ(chest->values, (std::array<int, 4>{-1, -1, -1, -1}));
    EXPECT_EQ(chest->lid, nullptr);
    EXPECT_TRUE(chest->gems.empty());
    EXPECT_EQ(write_chest(*chest), "Chest {\nLabel\t\"pine\";\nValues\t[-1, -1, -1, -1];\n};\n");
}

// Compares two saved texts, so a value that changes on its way through a file shows as a
// difference. The raw string keeps the backslash in the label, which leaves the escape for the
// Reader to resolve and the Writer to put back.
TEST_F(SchemaTest, SaveLoadSaveGivesTheSameText) {
    const auto chest =
        read_chest(R"({ Label "oak\nlid"; Owner "Ada"; Weight 0; Sector (city); Act (aggressive);
        Lock (locked); Values [7, 8, 9, 10]; Stamp 99; Lid {}; Gem { Name "ruby"; Carats 2; };
        Gem { Name "paste"; }; Age 20; Doubled 6; })");
    ASSERT_TRUE(chest);
    const std::string first = write_chest(*chest);
    EXPECT_THAT(first, testing::HasSubstr("Act\t(aggressive);\n"));  // the default bit alone is gone
    EXPECT_THAT(first, testing::HasSubstr("Lid\t{\n};\n"));
    EXPECT_THAT(first, testing::Not(testing::HasSubstr("paste")));  // left out by its type
    EXPECT_THAT(first, testing::HasSubstr("Doubled\t6;\n"));
    Reader in("again", first);
    const TypeRow* type = nullptr;
    // next_item consumes the header word and finds its row; load_item goes on from the same place
    // in the Reader, so the order matters.
    ASSERT_EQ(next_item(in, test_items, type), NextItem::item);
    std::unique_ptr<Chest> again(load_item(in, chest_type));
    ASSERT_TRUE(again);
    EXPECT_EQ(write_chest(*again), first);
}

// The unknown keys carry a string, a number, words, an array and a block. Skipping must end at the
// right semicolon, past the one inside Hinge's braces, or Weight would be lost. Junk has no value,
// yet the brace after it still closes the chest.
TEST_F(SchemaTest, UnknownKeysArePassedOver) {
    const auto chest = read_chest(R"({ Colour "red"; Label "ash"; Size 12; Shape (round); Marks [1, 2];
        Hinge { Pins 2; }; Weight 3; Junk })");
    ASSERT_TRUE(chest);
    EXPECT_EQ(chest->label, "ash");
    EXPECT_EQ(chest->weight, 3);
    EXPECT_TRUE(logged("Unknown key encountered 'Colour'."));
    EXPECT_TRUE(logged("'}' found, assuming that was just junk."));
}

TEST_F(SchemaTest, BrokenBlocksAreRefusedWithTheirMessage) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Values holds four numbers, so indexes run from 0 to 3: a fifth number in a row lands on 4,
    // and @9 goes straight to 9. A gem without its Name fails the whole chest, not the gem alone.
    const Case cases[] = {
        {"Label \"x\"; }", "load_complex_block: no starting '{' character."},
        {"{ Weight 3; }", "Problem in Chest section, MAND field Label missing."},
        {"{ Label \"x\" Weight 3; }", "load_complex_block: missing ';' character."},
        {"{ Label \"x\"; Weight", "Error reading key Weight."},
        {"{ Label \"x\";", "load_complex_block: EOF reached."},
        {"{ Label \"x\"; Odd -4; }", "Unrecoverable error, no semicolon."},
        {"{ Label \"x\"; Values 4; }", "Expecting an array for Values."},
        {"{ Label \"x\"; Values [1 2]; }", "Expecting an end of array for Values."},
        {"{ Label \"x\"; Values [1, 2, 3, 4, 5]; }", "Array index 4 out of range for Values."},
        {"{ Label \"x\"; Values [@9 1]; }", "Array index 9 out of range for Values."},
        {"{ Label \"x\"; Gem { Carats 2; }; }", "Problem in Gem section, MAND field Name missing."},
        {"{ Label \"x\"; Weight -1; }", ""},  // refused by the type's own check
    };
    for (const Case& c : cases) {
        // Without this, a line logged for an earlier case could pass for the message of this one.
        lines().clear();
        EXPECT_FALSE(read_chest(c.text)) << c.text;
        EXPECT_TRUE(!*c.message || logged(c.message)) << c.text;
    }
}

// A failure ends the file but does not undo what came before: the first two chests are counted,
// the third lacks its Label, and the fourth is not reached.
TEST_F(SchemaTest, AFileLoadsItsItemsUntilOneFails) {
    chests_added = 0;
    {
        std::ofstream("chests.txt") << "# This file has been autogenerated, you can edit this online.\n"
                                       "-Version 3;\n-Date 1700000000;\n\n"
                                       "Chest { Label \"one\"; };\n\nchest {Label \"two\";};\n"
                                       "Chest { Weight 1; };\nChest { Label \"never\"; };\neof\n";
    }
    EXPECT_EQ(open_file_reading("chests.txt", test_items), FileLoad::failed);
    EXPECT_EQ(chests_added, 2);
    EXPECT_TRUE(logged("FILE: chests.txt LINE: 8"));
    EXPECT_TRUE(logged("read_next_item: error reading item"));

    chests_added = 0;
    { std::ofstream("ends.txt") << "Chest { Label \"one\"; };"; }
    // The text may stop without an eof word, as long as the last item is complete.
    EXPECT_EQ(open_file_reading("ends.txt", test_items), FileLoad::loaded);
    EXPECT_EQ(chests_added, 1);

    { std::ofstream("empty.txt") << "-Version 1;\n-Date 5;\n\nEOF\n"; }
    EXPECT_EQ(open_file_reading("empty.txt", test_items), FileLoad::loaded);

    { std::ofstream("other.txt") << "Barrel { };\n"; }
    EXPECT_EQ(open_file_reading("other.txt", test_items), FileLoad::failed);
    EXPECT_TRUE(logged("Read unknown section header: Barrel"));

    { std::ofstream("nosemi.txt") << "Chest { Label \"one\"; }\nChest"; }
    // Here the second Chest stands where the first one's semicolon is due, so this is a failure
    // and not an early end.
    EXPECT_EQ(open_file_reading("nosemi.txt", test_items), FileLoad::failed);
    EXPECT_TRUE(logged("read_next_item: missing ';' character."));

    EXPECT_EQ(open_file_reading("missing.txt", test_items), FileLoad::not_opened);
    EXPECT_TRUE(logged("Cannot open file for reading 'missing.txt'."));
}

TEST_F(SchemaTest, AFailedWriteKeepsTheOldFile) {
    Writer first(true);
    first.text("old\n");
    ASSERT_TRUE(save_file("system/chests.txt", first));  // the folder is made
    Writer second(true);
    second.text(std::string(10000, 'x'));
    // A budget of 100 falls far short of the 10000 characters, so the save breaks off. The old
    // text has to survive that, which rules out writing straight over the old file.
    platform::set_write_budget(100);
    EXPECT_FALSE(save_file("system/chests.txt", second));
    // The limit is lifted again so that it does not reach later writes.
    platform::set_write_budget(-1);
    EXPECT_EQ(platform::read_file("system/chests.txt"), first.contents());
    EXPECT_TRUE(logged("Could not write system/chests.txt."));
    EXPECT_THAT(first.contents(), testing::StartsWith("# This file has been autogenerated, you can edit this "
                                                      "online.\n-Version 1;\n-Date "));
}

}  // namespace
