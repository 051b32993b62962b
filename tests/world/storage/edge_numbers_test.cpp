// Numbers at the ends of an int, as a hand-written area or a player file may
// hold them: reading, resetting, playing and quitting on them must compute
// nothing that overflows (the sanitizer build stops at the first that does).
#include <climits>
#include <functional>
#include <string>

#include "base/text.h"
#include "server/char_update.h"
#include "support/game_test.h"
#include "world/records/alloc.h"
#include "world/records/area.h"
#include "world/records/char.h"
#include "world/records/descriptor.h"
#include "world/records/object.h"
#include "world/records/world.h"
#include "world/rules/carrying.h"
#include "world/rules/instances.h"
#include "world/rules/resets.h"
#include "world/rules/stats.h"
#include "world/storage/password.h"
#include "world/storage/player_files.h"
#include "world/storage/record_schema.h"

namespace {

using testing::AllOf;
using testing::HasSubstr;

// Sends extreme numbers through the real paths: area text through the reader and the resets,
// player records through a save and a login. Most cases expect no particular result; they pass
// when everything runs through.
class EdgeNumbers : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        room(3001, "The Temple");
    }

    // Reads an area file and resets the area it held.
    static void read_area(const std::string& text) {
        // The reader takes its text from memory; the path is only a name for it.
        Reader in("area/edge.are", text);
        // A failed ASSERT leaves this helper but not the test that called it, so the caller goes
        // on with its next case.
        ASSERT_TRUE(load_file_stream(in, stored_types())) << text;
        Area* read = nullptr;
        // Ends on the last area of the list, because areas read by earlier cases are still there.
        // This relies on a newly read area standing at the end.
        for (Area& area : area_list) read = &area;
        ASSERT_TRUE(read);
        reset_area(*read);
        (void)area_reset_delay(*read);
    }

    // Saves a player made by `make`, then logs him in from the file.
    Client& log_in(const std::function<void(Char&)>& make) {
        // This record exists only to be written. It is freed before the login, so the character
        // who comes back is built from the file, and the numbers have passed through both writing
        // and reading.
        Char& ch = *new_char(true);
        ch.name = "Ada";
        ch.level = 5;
        ch.pcdata->password = password_hash("secret", "Ada");
        // Runs after the defaults, so a case may overwrite them, the level for instance.
        make(ch);
        // EXPECT and not ASSERT, since ASSERT can only be used in a function that returns nothing.
        EXPECT_TRUE(save_char_obj(ch));
        free_char(&ch);
        Client& client = connect();
        client.types("ada");
        client.types("secret");
        client.types("");
        return client;
    }

    // Every pool, purse and counter of the player at one value.
    static void every_point(Char& ch, int value) {
        // All fields get the same value, so that sums and differences between them are extreme
        // too.
        ch.hp = ch.maxhp = ch.move = ch.maxmove = value;
        ch.mana.fill(value);
        ch.maxmana.fill(value);
        ch.gold = ch.practice = ch.tnl = ch.align = ch.wimpy = value;
        ch.pcdata->bank = value;
    }

    static Obj& carried(Char& ch, std::string_view name, int weight, int level = 1) {
        // One prototype serves every carried object. It is made at the first call and stays linked
        // after the player is freed, so it is there when his file is read back.
        Object* proto = get_obj_index(9500);
        if (!proto) {
            proto = new_obj_index();
            proto->vnum = 9500;
            link_obj_index(*proto);
        }
        Obj& obj = *new_obj();
        obj.obj_index = proto;
        obj.name = obj.short_descr = name;
        obj.item_type = ITEM_TREASURE;
        obj.wear_flags.set(WEAR_TAKE);
        obj.level = level;
        // Level and weight are set before obj_to_char, so that whatever is reckoned on handing the
        // object over already meets the extreme values.
        obj.weight = weight;
        obj_to_char(obj, ch);
        return obj;
    }
};

// Builds a whole area file with one room. The vnum is passed as text, because cases use numbers
// such as 2147483648 that no int could carry here. The items are written before the room whose
// resets name them, and area_keys go inside the area's own record.
std::string edge_area(const std::string& items, const std::string& room_vnum, const std::string& resets,
                      const std::string& area_keys = "") {
    return "Area { Name \"Edge\"; " + area_keys + "};\n" + items + "Room { Vnum " + room_vnum +
           "; Name \"The edge\"; Resets {\n" + resets + "};\n};\neof\n";
}

// Level and alignment are text as well, which also lets a case write a sum such as
// 2147483647|2147483647.
std::string mobile(const char* level, const char* align = "0") {
    return format(
        "Mobile { Vnum 9000; Name \"edge beast\"; Short \"an edge beast\"; Long \"An edge beast.\"; Level %s; Align %s; Class (warrior); };\n",
        level, align);
}
// The vnum is 9001, beside the mobile's 9000, so both can stand in one file and be named by the
// same resets.
std::string object(const char* level, const char* cost, const char* weight, const char* type, const char* v0,
                   const char* v1, const char* v2, const char* v3) {
    return format(
        "Object { Vnum 9001; Name \"edge stone\"; Short \"an edge stone\"; Level %s; Cost %s; Weight %s; "
        "Type (%s); Wear (take); Values [%s, %s, %s, %s]; };\n",
        level, cost, weight, type, v0, v1, v2, v3);
}

TEST_F(EdgeNumbers, AreaFilesReadAndReset) {
    // `what` names the case in a failure message, and `text` is the complete file, still with the
    // vnums of the 9000 range.
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"a room below an int loads a mobile", edge_area(mobile("5"), "-2147483649", "M 9000 1;")},
        {"a room above an int loads a mobile", edge_area(mobile("5"), "2147483648", "M 9000 1;")},
        {"the highest level and alignment",
         edge_area(mobile("2147483647", "2147483647"), "9000", "M 9000 1;")},
        {"the lowest level and alignment",
         edge_area(mobile("-2147483648", "-2147483648"), "9000", "M 9000 1;")},
        {"a summed level", edge_area(mobile("2147483647|2147483647"), "9000", "M 9000 1;")},
        {"a mobile's limit at the ends",
         edge_area(mobile("5"), "9000", "M 9000 -2147483648;\nM 9000 2147483647;")},
        {"an object at the top, given and worn",
         edge_area(mobile("5") + object("2147483647", "2147483647", "2147483647", "weapon", "2147483647",
                                        "2147483647", "2147483647", "2147483647"),
                   "9000", "M 9000 1;\nG 9001;\nE 9001 (\"rwielded\");\nO 9001;\nP 9001 9001;")},
        {"an object at the bottom, given and worn",
         edge_area(mobile("-2147483648") + object("-2147483648", "-2147483648", "-2147483648", "container",
                                                  "-2147483648", "-2147483648", "-2147483648", "-2147483648"),
                   "9000", "M 9000 1;\nG 9001;\nO 9001;\nP 9001 9001;")},
        {"wands, drinks and lights at the top",
         edge_area(
             object("1", "1", "1", "wand", "2147483647", "2147483647", "2147483647", "0") +
                 "Object { Vnum 9002; Name \"edge flask\"; Type (drink); Values [2147483647, 2147483647, 0, "
                 "0]; };\nObject { Vnum 9003; Name \"edge lamp\"; Type (light); Values [0, 0, 2147483647, 0]; "
                 "};\n",
             "9000", "O 9001;\nO 9002;\nO 9003;")},
        {"an area's age and economy at the ends",
         edge_area(mobile("5"), "9000", "M 9000 1;", "Age -2147483648; Economy 2147483647; ")},
    };
    int offset = 0;  // each case's vnums are its own: 9000 becomes 9100, 9200...
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text = c.text;
        // Works on the text alone: with an offset of 10 every \"900\" becomes \"910\", so 9000
        // turns into 9100 and 9001 into 9101, in records and resets alike. The world is not
        // cleared between cases, and a vnum used twice would be a duplicate. A new case must not
        // contain 900 in any other number.
        replace_all(text, "900", std::to_string(900 + offset));
        read_area(text);
        offset += 10;
        // Lets the game run on with what the reset has just placed.
        pulse();
    }
}

TEST_F(EdgeNumbers, PlayerFilesLoadPlayAndQuit) {
    const struct {
        const char* what;
        std::function<void(Char&)> make;
        // Cases that leave this out get -1, which means that the weight is not checked.
        long long carried = -1;  // the weight he carries, when the case fixes it
    } cases[] = {
        {"two objects of the highest weight",
         [](Char& ch) {
             // The two weights add up to 4294967294, twice what an int holds, so the total has to
             // be kept in a wider type. The next case does the same downwards, to -4294967296.
             carried(ch, "stone", INT_MAX);
             carried(ch, "rock", INT_MAX);
         },
         2LL * INT_MAX},
        {"objects of the lowest weight",
         [](Char& ch) {
             carried(ch, "feather", INT_MIN);
             carried(ch, "down", INT_MIN);
         },
         2LL * INT_MIN},
        {"an object of the lowest level", [](Char& ch) { carried(ch, "relic", 1, INT_MIN); }},
        {"an object of the highest level", [](Char& ch) { carried(ch, "relic", 1, INT_MAX); }},
        {"points at the top", [](Char& ch) { every_point(ch, INT_MAX); }},
        {"points at the bottom", [](Char& ch) { every_point(ch, INT_MIN); }},
        {"a level and trust at the top", [](Char& ch) { ch.level = ch.trust = ch.sublevel = INT_MAX; }},
        {"statistics at the ends",
         [](Char& ch) {
             // Both ends are mixed in one character, so that rules which combine several
             // statistics meet them together.
             ch.pcdata->strength = ch.pcdata->dexterity = INT_MAX;
             ch.pcdata->intelligence = ch.pcdata->constitution = INT_MIN;
             ch.pcdata->magic.fill(INT_MAX);
             ch.pcdata->thirst = ch.pcdata->full = INT_MIN;
             ch.pcdata->drunk = INT_MAX;
         }},
        {"affects at the ends",
         [](Char& ch) {
             // Each location gets three affects. Added in this order, the sum passes the top of an
             // int at the second one, 4294967294, although all three together, 2147483646, would
             // fit again. A running total kept in an int would therefore overflow on the way.
             for (const int location :
                  {APPLY_STRENGTH, APPLY_HITROLL, APPLY_SEX, APPLY_RACE, APPLY_AIR, APPLY_HP})
                 for (const int modifier : {INT_MAX, INT_MAX, INT_MIN}) {
                     Affect& af = *new_affect();
                     af.location = location;
                     af.modifier = modifier;
                     // The duration takes the same extremes, so counting it down is tried at both
                     // ends too.
                     af.duration = modifier;
                     ch.affected.push_back(af);
                 }
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case logs in under the same name, so its save replaces the file of the case
        // before, and the player has to quit at the end of each round.
        Client& ada = log_in(c.make);
        ASSERT_TRUE(ada.descriptor().character);
        Char& back = *ada.descriptor().character;
        if (c.carried != -1) {
            // Compared after the login, so this is the weight reckoned anew from the objects in
            // the file.
            EXPECT_EQ(back.carry_weight, c.carried);
        }
        // Showing, listing and writing again all use the extreme values; the replies themselves
        // are not examined.
        for (const char* line : {"score", "inventory", "save"}) (void)ada.types(line);
        // Called directly, so that the periodic update certainly runs on this character before he
        // quits.
        char_update();
        (void)ada.types("quit");
    }
}

TEST_F(EdgeNumbers, AStoredStatisticPastAMillionIsShownAndUsedAsStored) {
    Client& ada = log_in([](Char& ch) {
        ch.pcdata->strength = 2000000;
        ch.pcdata->page = -1;  // the whole sheet at once
        ch.pcdata->dexterity = INT_MAX;
        Affect& af = *new_affect();
        af.location = APPLY_DEXTERITY;
        // The true sum is 2147483647 + 3 = 2147483650, which no int holds.
        af.modifier = 3;
        af.duration = -1;
        ch.affected.push_back(af);
    });
    // Stops here if the login failed, since the next line follows the pointer.
    ASSERT_TRUE(ada.descriptor().character);
    const Char& back = *ada.descriptor().character;
    // The stored value comes back whole: no class limit pulls it down.
    EXPECT_EQ(get_curr_str(back), 2000000);
    EXPECT_EQ(get_curr_dex(back), INT_MAX);  // raised past the top, cut where an int ends
    // Both figures on a line of the sheet must be printed in full, neither shortened nor wrapped
    // into a negative number.
    EXPECT_THAT(ada.types("score"), AllOf(HasSubstr("| Strength    2000000 (2000000)  |"),
                                          HasSubstr("| Dexterity   2147483647 (2147483647)  |")));
    (void)ada.types("quit");
}

}  // namespace
