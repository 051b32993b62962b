/*
 * Checks how the four value slots of an object prototype are read, stored and displayed according
 * to its item type. Most tests plant a prototype with proto(), call set_obj_values through set(),
 * and compare the stored number with the text sent to the builder. An accepted argument is
 * answered by a confirmation followed by the new display, while a refused one must leave the slot
 * as it was. The display is also called directly, with numbers that lie outside its tables.
 */
#include "building/editors/item_values.h"

#include <string>

#include "base/text_buffer.h"
#include "building/editors/builder_fixture.h"
#include "world/records/object.h"

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

namespace {

class ItemValues : public PrototypeEditing {
  protected:
    // Linking makes the prototype findable by vnum, which the key tests need when a container
    // names another object.
    Object& proto(int vnum, ItemType type, std::string_view short_descr = "a thing") {
        Object& made = *new_obj_index();
        made.vnum = vnum;
        made.area = &hills;
        made.item_type = type;
        made.short_descr = short_descr;
        link_obj_index(made);
        return made;
    }

    // Sets a slot and gives what the builder was told.
    std::string set(Object& obj, int slot, std::string_view argument, bool expected = true) {
        // The return value tells whether the argument was taken as a change, which is not the same
        // as the slot having changed: see the key in UnusedSlotsChangeNothing.
        EXPECT_EQ(set_obj_values(bea.ch, obj, slot, argument), expected) << argument;
        // Output is read after a pulse has sent it. received() hands over what came since the last
        // read, so one call does not see the replies to an earlier one.
        pulse();
        return bea.received();
    }

    Player& bea = builder();
};

// One accepted argument. The reply must hold both told and shown, and the slot must hold stored.
struct Setting {
    ItemType type;
    int slot;
    const char* argument;
    int stored;
    const char* told;  // the slot's line, then something of the display
    const char* shown;
};

TEST_F(ItemValues, EachSlotReadsItsArgumentAsTheTypeSays) {
    // Numbers out of range are pulled to the nearest limit instead of being refused: for a book,
    // 150 becomes 100, -300 becomes -100, 250 becomes 200 and -5 becomes 0. An unknown spell or
    // corpse race is also accepted, and is stored as -1 and shown as none. Flag words combine, so
    // "closeable locked" stores 1 | 16 = 17.
    const Setting settings[] = {
        {ITEM_LIGHT, 2, "-1", -1, "HOURS OF LIGHT SET.", "[v2] Light:\tInfinite[-1]"},
        {ITEM_WAND, 1, "2k", 2000, "TOTAL NUMBER OF CHARGES SET.", "Charges Total:  [2000]"},
        {ITEM_SCROLL, 2, "no such spell", -1, "SPELL TYPE 2 SET.", "[v2] Spell:  none"},
        {ITEM_POTION, 1, "armour", skill_lookup("armour"), "SPELL TYPE 1 SET.", "[v1] Spell:  armour"},
        {ITEM_WEAPON, 3, "slash", WPN_SLASH, "WEAPON TYPE SET.", "Type:           slash"},
        {ITEM_DRINK_CONTAINER, 2, "milk", LIQ_MILK, "LIQUID TYPE SET.", "Liquid:       milk"},
        {ITEM_BOOK, 1, "150", 100, "PERCENTAGE GAIN PER STUDY SET.", "%age per study [100%]"},
        {ITEM_BOOK, 2, "-300", -100, "RELATIVE MAXIMUM", "Maximum %age 1 [-100%]"},
        {ITEM_BOOK, 3, "250", 200, "ABSOLUTE MAXIMUM", "Maximum %age 2 [200%]"},
        {ITEM_BOOK, 3, "-5", 0, "ABSOLUTE MAXIMUM", "Maximum %age 2 [0%]"},
        {ITEM_CONTAINER, 1, "closeable locked", 1 | 16, "CONTAINER TYPE SET.",
         "Flags:       [closeable locked]"},
        {ITEM_FURNITURE, 0, "rest-on", 8, "Furniture type: Flags set.", "Flags:        [rest-on]"},
        {ITEM_GEM, 0, "fire", SPHERE_FIRE, "Gem type: Sphere set.", "Magic Sphere:   [fire]"},
        {ITEM_NPC_CORPSE, 0, "no such race", -1, "CORPSE RACE SET.", "Corpse Race: [none]"},
        {ITEM_LIMB, 0, "head", 2, "LIMB VALUE SET.", "Limbs:      [head]"},
        {ITEM_MONEY, 0, "1.5k", 1500, "GOLD VALUE SET.", "Gold:   [1500]"},
    };
    int vnum = 110;
    for (const Setting& s : settings) {
        Object& obj = proto(vnum++, s.type);
        const std::string told = set(obj, s.slot, s.argument);
        EXPECT_EQ(obj.value[static_cast<std::size_t>(s.slot)], s.stored) << s.argument;
        EXPECT_THAT(told, AllOf(HasSubstr(s.told), HasSubstr(s.shown))) << s.argument;
    }
}

// One refused argument and a piece of the reply it must get.
struct Refusal {
    ItemType type;
    int slot;
    const char* argument;
    const char* told;
};

TEST_F(ItemValues, ARefusedArgumentLeavesTheSlotAlone) {
    // Gives the container row an object that exists but is not a key, so that its refusal differs
    // from that of 4242, which names nothing.
    proto(150, ITEM_TRASH, "a pebble");
    const Refusal refusals[] = {
        {ITEM_PORTAL, 0, "4242", "That room couldn't be found.\n\r"},
        {ITEM_CONTAINER, 2, "4242", "THERE IS NO SUCH ITEM.\n\r\n\r"},
        {ITEM_CONTAINER, 2, "150", "THAT ITEM IS NOT A KEY.\n\r\n\r"},
        {ITEM_FURNITURE, 0, "bouncy", "Furniture type: Bad furniture type '? furniture'.\n\r"},
        {ITEM_GEM, 0, "mud", "Gem type: Bad magic type '? magic'.\n\r"},
        {ITEM_LIMB, 0, "fin", "Invalid Limb.\n\r"},
        {ITEM_WEAPON, 3, "tickle", "(? weapon)"},
        {ITEM_DRINK_CONTAINER, 2, "nectar", "(? liquid)"},
        {ITEM_FOUNTAIN, 2, "nectar", "(? liquid)"},
    };
    int vnum = 110;
    for (const Refusal& r : refusals) {
        Object& obj = proto(vnum++, r.type);
        // Every slot starts at 7, so a stray 0 or -1 written by a refused setting would show.
        obj.value = {7, 7, 7, 7};
        EXPECT_THAT(set(obj, r.slot, r.argument, false), AllOf(HasSubstr(r.told), Not(HasSubstr("SET"))));
        EXPECT_EQ(obj.value[static_cast<std::size_t>(r.slot)], 7) << r.argument;
    }
}

TEST_F(ItemValues, KeysAndDestinationsShowWhatTheyName) {
    proto(150, ITEM_KEY, "a copper key");
    Object& chest = proto(151, ITEM_CONTAINER);
    EXPECT_THAT(set(chest, 2, "150"),
                AllOf(HasSubstr("CONTAINER KEY SET."), HasSubstr("Key:         a copper key [150]")));
    EXPECT_EQ(chest.value[2], 150);
    // Zero is accepted without a lookup and means that the container has no key.
    EXPECT_THAT(set(chest, 2, "0"), HasSubstr("Key:         none [0]"));
    EXPECT_EQ(chest.value[2], 0);

    Object& gate = proto(152, ITEM_PORTAL);
    EXPECT_THAT(set(gate, 0, "100"), AllOf(HasSubstr("Portal Destination: Successful change."),
                                           HasSubstr("Destination:  [100] A copper hall")));
    EXPECT_EQ(gate.value[0], 100);
}

TEST_F(ItemValues, PoisonTogglesWhateverIsTyped) {
    Object& flask = proto(150, ITEM_DRINK_CONTAINER);
    // Any number but zero counts as poisoned. The toggle takes 5 to 0 and then 0 to 1, so the old
    // 5 does not come back, and the word typed makes no difference.
    flask.value[3] = 5;
    EXPECT_THAT(set(flask, 3, "yes"), HasSubstr("Poisoned:     No"));
    EXPECT_EQ(flask.value[3], 0);
    EXPECT_THAT(set(flask, 3, "yes"), HasSubstr("POISON VALUE TOGGLED."));
    EXPECT_EQ(flask.value[3], 1);
}

TEST_F(ItemValues, UnusedSlotsChangeNothing) {
    Object& shield = proto(150, ITEM_ARMOUR);
    EXPECT_THAT(set(shield, 0, "12", false), Not(HasSubstr("SET")));
    EXPECT_EQ(shield.value[0], 0);
    // An empty argument sets nothing. The builder gets the answer of a help lookup instead.
    EXPECT_FALSE(oedit_values(bea.ch, shield, "", 1));
    pulse();
    EXPECT_THAT(bea.received(), HasSubstr("No help on that word"));

    // A type without slots takes any value silently, as a change.
    Object& key = proto(151, ITEM_KEY);
    EXPECT_THAT(set(key, 1, "12"), IsEmpty());
    EXPECT_EQ(key.value[1], 0);
}

TEST_F(ItemValues, TheDisplayNamesNoRowOutsideItsTable) {
    // All six displays collect in one buffer and are checked together. The rows mix values past
    // the end of a table, such as spell 99999, with negative ones such as -7. In the scroll, 0 is
    // a real row and shows as reserved, while -1 shows as none.
    TextBuffer out;
    show_obj_values(ITEM_STAFF, {10, 3, 2, 99999}, out);
    show_obj_values(ITEM_WEAPON, {-7, 1, 2, 400}, out);
    show_obj_values(ITEM_NPC_CORPSE, {41, 0, 0, 0}, out);
    show_obj_values(ITEM_FOUNTAIN, {0, 0, 31, 0}, out);
    show_obj_values(ITEM_SCROLL, {1, 0, -1, 0}, out);
    show_obj_values(ITEM_BOOK, {0, 0, 0, 0}, out);
    // The buffer still holds raw colour codes such as &y, which are gone from the text the builder
    // receives in the tests above.
    EXPECT_THAT(out.text(),
                AllOf(HasSubstr("Spell:          &ynone"), HasSubstr("Offensive spell:&ynone"),
                      HasSubstr("[&cv1&b]&g Spell:  &yreserved"), HasSubstr("[&cv2&b]&g Spell:  &ynone"),
                      HasSubstr("[&cv0&b]&g Spell:         &ynone"), HasSubstr("Type:           &ynone"),
                      HasSubstr("Corpse Race: &b[&cnone"), HasSubstr("Liquid:       &ynone")));
    TextBuffer nothing;
    show_obj_values(ITEM_TRASH, {1, 2, 3, 4}, nothing);
    EXPECT_THAT(nothing.text(), IsEmpty());
}

}  // namespace
