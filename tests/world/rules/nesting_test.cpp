// Containers nest only so deep: every way into a container stops at the
// limit, and player files nested past it are refused, never followed down.
// Run under the sanitizers, a walk that recursed without bound would
// overflow the stack here.
#include "world/rules/nesting.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "base/format.h"
#include "combat/fight/death.h"
#include "commands/objects/taking.h"
#include "progs/prog_test.h"
#include "world/records/descriptor.h"
#include "world/storage/player_files.h"
#include "world/storage/record_callbacks.h"

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

constexpr int sack_vnum = 150;

class Nesting : public ProgTest {
  protected:
    void SetUp() override {
        ProgTest::SetUp();
        Object& sack = obj_proto(sack_vnum, ITEM_CONTAINER, "sack");
        sack.wear_flags = {WEAR_TAKE};
        sack.value[0] = 1000000;
        sack.weight = 1;
        obj_proto(vnum::npc_corpse, ITEM_NPC_CORPSE, "corpse").short_descr = "the corpse of %s";
    }
    Obj& sack() {
        Obj& made = object(sack_vnum, ITEM_CONTAINER, "sack");
        made.value[0] = 1000000;
        made.weight = 1;
        return made;
    }
    // A sack holding `height` sacks, each inside the one before, carried by
    // the character; made as no command could, past the limit too.
    Obj& nest(Char& ch, int height) {
        Obj* outer = &sack();
        for (int i = 0; i < height; ++i) {
            Obj& next = sack();
            obj_to_obj(*outer, next);
            outer = &next;
        }
        obj_to_char(*outer, ch);
        return *outer;
    }
    static int deepest_in_world() {
        int deepest = 0;
        for (const Obj& obj : obj_list) deepest = std::max(deepest, containers_around(obj));
        return deepest;
    }

    Room& hall = place(3001, "A hall");
};

// The builder's program of the report: each run loads a sack and puts the
// older one into it, far past the limit. The puts past it are refused, and
// the nest it leaves saves and reads back whole.
TEST_F(Nesting, TheBuildersProgramStopsAtTheLimitAndItsNestSaves) {
    Char& builder = mobile(1200, hall, "builder", 100);
    for (int run = 0; run < 3 * max_nesting; ++run) run_text(builder, "oload 150\nput 2.sack 1.sack");
    EXPECT_EQ(deepest_in_world(), max_nesting);

    Player& ada = walker("Ada", hall);
    ada.ch.level = 300;
    Obj* outer = nullptr;
    for (Obj& obj : builder.carrying)
        if (nest_height(obj) == max_nesting) outer = &obj;
    ASSERT_NE(outer, nullptr);
    obj_from_char(*outer);
    obj_to_char(*outer, ada.ch);
    EXPECT_THAT(ada.types("save"), HasSubstr("Ok."));

    Descriptor d;
    (void)load_char_obj(d, "Ada");
    EXPECT_FALSE(d.character->act.has(PLR_DENIED));
    ASSERT_EQ(d.character->carrying.size(), 1u);
    EXPECT_EQ(nest_height(*d.character->carrying.front()), max_nesting);
    stored::release_loaded_char(d.character);
}

TEST_F(Nesting, APutIntoAContainerStopsAtTheLimit) {
    Player& ada = walker("Ada", hall);
    Obj& full = nest(ada.ch, max_nesting - 1);
    Obj& bag = sack();
    obj_to_char(bag, ada.ch);
    EXPECT_THAT(run(ada, do_put, "2.sack 1.sack"), HasSubstr("You put a sack in a sack."));
    EXPECT_EQ(full.in_obj, &bag);
    EXPECT_EQ(nest_height(bag), max_nesting);

    Obj& last = sack();
    obj_to_char(last, ada.ch);
    EXPECT_THAT(run(ada, do_put, "2.sack 1.sack"), HasSubstr("It won't fit."));
    EXPECT_EQ(bag.carried_by, &ada.ch);
    EXPECT_THAT(run(ada, do_put, "all 1.sack"), Not(HasSubstr("You put")));
    EXPECT_EQ(bag.carried_by, &ada.ch);
    // Smaller nests still go in.
    Obj& small = sack();
    obj_to_char(small, ada.ch);
    EXPECT_THAT(run(ada, do_put, "1.sack 2.sack"), HasSubstr("You put a sack in a sack."));
    EXPECT_EQ(small.in_obj, &last);
}

// The other ways into a container: a corpse, whose too deep nest falls
// beside it, and a program's otransfer, which is refused.
TEST_F(Nesting, CorpsesAndProgramsNestNoDeeper) {
    Char& victim = mobile(1201, hall, "victim");
    victim.gold = 0;
    object_on(victim, 151, ITEM_TREASURE, "gem");
    Obj& deep = nest(victim, max_nesting);
    Obj& shallow = nest(victim, max_nesting - 1);
    make_corpse(victim);
    EXPECT_EQ(deep.in_room, &hall);
    ASSERT_NE(shallow.in_obj, nullptr);
    EXPECT_EQ(shallow.in_obj->item_type, ITEM_NPC_CORPSE);
    EXPECT_LE(deepest_in_world(), max_nesting);

    Char& guard = mobile(1200, hall);
    Obj& held = nest(guard, max_nesting);
    obj_from_room(deep);
    obj_to_char(deep, guard);
    mark_log();
    run_text(guard, "otransfer 1.sack object 2.sack");
    EXPECT_EQ(reports("Otransfer - Objects nested too deep."), 1);
    EXPECT_EQ(held.carried_by, &guard);
    EXPECT_EQ(deep.carried_by, &guard);
}

// A file nested past the limit, by hand or by a writer elsewhere, is
// refused with a line in the log, as a corrupt one is: the reader stops at
// the limit and never follows the nest down. A value of a key it does not
// know is passed over however deep its blocks nest.
TEST_F(Nesting, APlayerFileNestedPastTheLimitIsRefused) {
    Player& ada = walker("Ada", hall);
    ada.ch.level = 5;
    nest(ada.ch, 0);
    ASSERT_TRUE(save_char_obj(ada.ch));
    std::stringstream saved;
    saved << std::ifstream("player/a/Ada").rdbuf();
    const std::string text = saved.str();
    const std::string::size_type sack_key = text.find("Obj\t{");
    ASSERT_NE(sack_key, std::string::npos);
    // The file with a nest of blocks, each opened by `open`, before its sack.
    auto nested = [&](std::string_view open) {
        constexpr int far_past = 30000;
        std::string deep = text.substr(0, sack_key);
        for (int i = 0; i < far_past; ++i) deep += open;
        for (int i = 0; i < far_past; ++i) deep += "};\n";
        return deep + text.substr(sack_key);
    };
    std::filesystem::create_directories("player/b");
    std::filesystem::create_directories("player/c");
    std::ofstream("player/b/Bob") << nested("Junk\t{\n");
    std::ofstream("player/c/Cat") << nested("Obj\t{\nVnum\t150;\n");

    Descriptor bob;
    (void)load_char_obj(bob, "Bob");
    EXPECT_FALSE(bob.character->act.has(PLR_DENIED));
    EXPECT_EQ(bob.character->carrying.size(), 1u);
    stored::release_loaded_char(bob.character);

    Descriptor cat;
    EXPECT_TRUE(load_char_obj(cat, "Cat"));
    EXPECT_TRUE(cat.character->act.has(PLR_DENIED));
    EXPECT_THAT(logged(),
                Contains(HasSubstr(format("Objects nested more than %d containers deep.", max_nesting))));
    stored::release_loaded_char(cat.character);
}

// What the world cannot hold is not written either: a save of a nest past
// the limit fails and keeps the file before it.
TEST_F(Nesting, ASaveOfANestPastTheLimitFailsAndKeepsTheOldFile) {
    Player& ada = walker("Ada", hall);
    ada.ch.level = 5;
    Obj& at_limit = nest(ada.ch, max_nesting);
    ASSERT_TRUE(save_char_obj(ada.ch));
    obj_from_char(at_limit);
    Obj& past = sack();
    obj_to_obj(at_limit, past);
    obj_to_char(past, ada.ch);
    mark_log();
    EXPECT_FALSE(save_char_obj(ada.ch));
    EXPECT_EQ(reports(format("Objects nested more than %d containers deep.", max_nesting)), 1);

    Descriptor d;
    (void)load_char_obj(d, "Ada");
    ASSERT_EQ(d.character->carrying.size(), 1u);
    EXPECT_EQ(nest_height(*d.character->carrying.front()), max_nesting);
    stored::release_loaded_char(d.character);
}

}  // namespace
