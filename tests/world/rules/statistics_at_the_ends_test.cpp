// The five statistics at the ends of an int, stored and added by affects, and
// a mobile's level at the ends (a mobile's statistics grow from it): the
// player plays every kind of command that reads a statistic. The sanitizer
// build stops at the first formula that overflows, divides by zero or reads
// past a table; the current statistic itself must come out as stored plus what
// the affects add, cut only where an int ends.
#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "base/arith.h"
#include "combat/fight/rounds.h"
#include "combat/magic/casting.h"
#include "commands/command_test.h"
#include "server/char_update.h"
#include "world/records/mobile.h"
#include "world/records/object.h"
#include "world/records/plane.h"
#include "world/rules/affects.h"
#include "world/rules/experience.h"
#include "world/rules/stats.h"
#include "world/tables/classes.h"
#include "world/vnums.h"

namespace {

// Builds a small world in which a player with extreme statistics can play nearly any command: two
// rooms with a door between, and the prototypes that deaths draw on. hero makes the player,
// refresh restores her before every line, and orc supplies a new opponent whenever one is needed.
class StatisticsAtTheEnds : public CommandTest {
  protected:
    void SetUp() override {
        CommandTest::SetUp();
        area->plane = new_plane();
        area->plane->hour = 12;
        hall = &place(vnum::temple, "The Temple");  // where the dead rise again
        hall->light = 10;
        yard = &place(102, "The Yard");
        // Direction 0 is the door that the lines call north; each case locks it again through
        // hall->exits[0].
        door(*hall, 0, *yard);
        (void)obj_proto(vnum::npc_corpse, ITEM_NPC_CORPSE, "corpse");
        (void)obj_proto(vnum::pc_corpse, ITEM_PC_CORPSE, "corpse");
        // Killing makes corpses, pieces and coins out of prototypes, so these must exist before
        // the first fight.
        for (const int v : {vnum::heart, vnum::guts, vnum::teeth, vnum::soiled})
            (void)obj_proto(v, ITEM_TRASH, "piece");
        (void)obj_proto(vnum::money_one, ITEM_MONEY, "coin");
        (void)obj_proto(vnum::money_some, ITEM_MONEY, "coins");
        // Both ends are included, so 14 limb prototypes are made.
        for (int part = 50; part <= 63; ++part) (void)obj_proto(part, ITEM_LIMB, "part");
    }

    // Every slot adept at level 250 with every skill learned, so that every
    // skill is rolled and learnt by use; each statistic stored at `stored`
    // and raised or lowered by `added` through a lasting affect.
    Player& hero(int class_index, int stored, int added) {
        Player& ada = walker("Ada", *hall);
        Char& ch = ada.ch;
        ch.level = 250;
        ch.class_index = class_index;
        PcData& pc = *ch.pcdata;
        pc.multiclass.fill(MULTI_ADEPT);
        // Starts at 1, so skill slot 0 stays unlearned.
        for (int sn = 1; sn < MAX_SKILL; ++sn) pc.skill[sn] = 100;
        pc.magic.fill(100);
        // The stored values are written directly, while the additions below go through
        // affect_to_char as they would in play. The two are kept apart so that the sum itself is
        // put to the test.
        pc.strength = pc.intelligence = pc.wisdom = pc.dexterity = pc.constitution = stored;
        for (const int location :
             {APPLY_STRENGTH, APPLY_INTELLIGENCE, APPLY_WISDOM, APPLY_DEXTERITY, APPLY_CONSTITUTION})
            (void)affect_to_char(ch, make_affect(0, 1, -1, location, added), nullptr);
        pc.familiar = 1000;
        pc.page = -1;  // long listings are not held back for the next line
        ch.practice = 1000;
        ch.gold = 1000000;
        // Comes last, so that the pools are full whatever the affects did to them.
        refresh(ch);
        return ada;
    }

    // Makes sure the next line is really played: enough mana and moves to pay for it, no wait left
    // to hold it back, and a position to act from. With hp already at INT_MAX, healing has to cope
    // with the end of an int as well.
    static void refresh(Char& ch) {
        ch.hp = ch.maxhp = INT_MAX;
        ch.move = ch.maxmove = 1000000;
        ch.mana.fill(1000000);
        ch.maxmana.fill(1000000);
        ch.wait = 0;
        // Gets the player up after lines such as sleep and rest. In a fight the position is left
        // alone, as it belongs to the fight.
        if (ch.position < POS_STANDING && !ch.fighting) ch.position = POS_STANDING;
    }

    // Called again with the same vnum and level when an orc dies or leaves the hall. The large hp
    // lets it stand through many blows.
    Char& orc(int vnum, int level) {
        Char& made = mobile(vnum, *hall, "orc", level);
        made.hp = made.maxhp = 1000000;
        return made;
    }

    Obj& carried(Char& ch, int vnum, ItemType type, std::string_view name, Flags<WearFlag> wear, int weight) {
        Obj& made = object_on(ch, vnum, type, name);
        made.wear_flags = wear;
        // Added to whatever the caller gives, so that the things can be picked up again after
        // being dropped or thrown.
        made.wear_flags.set(WEAR_TAKE);
        made.weight = weight;
        made.cost = 100;
        return made;
    }

    Room* hall = nullptr;
    Room* yard = nullptr;
};

TEST_F(StatisticsAtTheEnds, EveryKindOfCommandIsPlayedOnSafely) {
    // Each row pairs a class, a stored value, an addition and a level for the orc. The first four
    // push both parts to the same end, so the sum must be cut; the last two pull them apart, so
    // that it passes close to zero or stays just above the bottom.
    const struct {
        const char* what;
        int class_index;
        int stored;
        int added;
        int orc_level;
    } cases[] = {
        {"all at the top against a mobile at the top", 3, INT_MAX, INT_MAX, INT_MAX},
        {"all at the bottom against a mobile at the bottom", 0, INT_MIN, INT_MIN, INT_MIN},
        {"a martial artist at the top against a mobile at the bottom", 4, INT_MAX, INT_MAX, INT_MIN},
        {"a thief at the bottom against a mobile at the top", 2, INT_MIN, INT_MIN, INT_MAX},
        {"stored at the top and taken to the bottom", 1, INT_MAX, INT_MIN, 50},
        {"stored at the bottom and raised to the top", 3, INT_MIN, INT_MAX, 50},
    };
    // Played out of a fight, then in one against the orc, then out of it again.
    const std::vector<std::string> before = {"score",
                                             "worth",
                                             "affects",
                                             "inventory",
                                             "equipment",
                                             "cast 'enchant weapon' dagger",
                                             "cast identify dagger",
                                             "get all",
                                             "wear all",
                                             "remove all",
                                             "wear all",
                                             "wield sword",
                                             "get stone",
                                             "drop stone",
                                             "put gem sack",
                                             "get gem sack",
                                             "list",
                                             "value gem",
                                             "buy ring",
                                             "sell gem",
                                             "practice",
                                             "practice kick 10",
                                             "practice cure 10",
                                             "train",
                                             "train str",
                                             "train con",
                                             "train hp",
                                             "cast cure",
                                             "cast heal",
                                             "cast 'mana balm'",
                                             "cast regeneration",
                                             "cast familiar"};
    // Played without leaving the fight between lines, so that skills meet an opponent who is
    // already striking back. The fight ends with flee, which may take the player out of the hall.
    const std::vector<std::string> fighting = {"cast fireball orc",
                                               "cast 'power word' orc",
                                               "kill orc",
                                               "kick orc",
                                               "bash orc",
                                               "trip orc",
                                               "backstab orc",
                                               "circle orc",
                                               "stomp orc",
                                               "impale orc",
                                               "headbutt orc",
                                               "snapkick orc",
                                               "ram orc",
                                               "throw orc",
                                               "strangle orc",
                                               "smash orc",
                                               "slit orc",
                                               "whirlwind",
                                               "disarm orc",
                                               "combo orc",
                                               "charge orc",
                                               "berserk",
                                               "juggle",
                                               "flee"};
    // The door is locked and trapped at the start of the case, so picking comes before opening. It
    // is not reset between the three rounds; later ones find it as the earlier ones left it.
    const std::vector<std::string> after = {"pick north",     "open north", "close north",
                                            "bashdoor north", "get stone",  "throw stone north",
                                            "sleep",          "rest",       "score"};
    // Four new numbers for every case, 150 to 173 over the six, so that no case inherits a
    // prototype with another's shop, class or level.
    int vnum = 150;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Player& ada = hero(c.class_index, c.stored, c.added);
        Char& ch = ada.ch;
        carried(ch, 120, ITEM_WEAPON, "sword", {WEAR_WIELD}, 5).value = {0, 5, 10, 3};
        carried(ch, 121, ITEM_ARMOUR, "shield", {WEAR_SHIELD}, 5).value[1] = -1;
        carried(ch, 122, ITEM_CONTAINER, "sack", {}, 1).value[0] = 100;
        carried(ch, 123, ITEM_TREASURE, "gem", {}, 1);
        hall->exits[0]->exit_info = {EX_DOOR, EX_CLOSED, EX_LOCKED, EX_TRAPPED};
        // Lies in the hall and is not carried, as the lines begin with getting it.
        Obj& stone = object_in(*hall, 124, ITEM_TRASH, "stone");
        stone.wear_flags = {WEAR_TAKE};
        stone.weight = 50;
        carried(ch, 126, ITEM_WEAPON, "dagger", {WEAR_WIELD}, 2).value = {0, 1, 4, 2};
        Char& keeper = mobile(vnum++, *hall, "keeper", 50);
        Shop* shop = new_shop();
        shop->markup = 150;
        shop->markdown = 50;
        // Treasure is the type of the gem, so the keeper will deal in it when the lines value and
        // sell it.
        shop->trade = {ITEM_TREASURE, 0, 0, 0, 0};
        // The shop hangs on the prototype and not on the keeper, another reason for a new vnum in
        // each case.
        keeper.mob_index->shop = shop;
        Obj& ring = object_on(keeper, 125, ITEM_TREASURE, "ring");
        ring.wear_flags = {WEAR_TAKE, WEAR_FINGER};
        ring.extra_flags.set(EXTRA_INVENTORY);
        ring.cost = 10;
        Char& teacher = mobile(vnum++, *hall, "teacher", 50);
        teacher.act.set(ACT_PRACTICE);
        Char& trainer = mobile(vnum++, *hall, "trainer", 50);
        trainer.act.set(ACT_TRAIN);
        const int orc_vnum = vnum++;
        Char* target = &orc(orc_vnum, c.orc_level);
        target->mob_index->class_index = target->class_index = 0;  // a mobile mage casts at the player too

        // The current value is the stored one plus what the affects add, up to
        // the class's cap, cut only where an int ends.
        const int cap = class_info(c.class_index).attr_prime == ATTR_STR ? 7 : 5;
        // Added as long long, so that the check itself cannot overflow. The cap limits a rise and
        // not a fall: INT_MAX with INT_MAX added is cut to INT_MAX, INT_MAX with INT_MIN added
        // gives -1, and INT_MIN with INT_MAX added ends 5 or 7 above INT_MIN, depending on the
        // class.
        EXPECT_EQ(get_curr_str(ch), saturate(static_cast<long long>(c.stored) + std::min(c.added, cap)));

        // Captures by reference, because target may be replaced in the middle of a list and the
        // code after it must see the new orc.
        auto play = [&](const std::vector<std::string>& lines, bool fight) {
            for (const std::string& line : lines) {
                SCOPED_TRACE(line);
                // Must come before refresh, which does not raise the position of somebody still
                // fighting.
                if (!fight) stop_fighting(ch, true);
                refresh(ch);
                if (target->deleted || target->in_room != hall) target = &orc(orc_vnum, c.orc_level);
                // Full strength again before every line, so that one strong blow does not end the
                // fight early.
                target->hp = target->maxhp;
                (void)ada.types(line);
                pulse(8);  // two rounds of a fight, with every blow and defence
                ASSERT_FALSE(ada.closed());
            }
        };
        for (int round = 0; round < 3; ++round) {  // the rolls fall differently each time
            play(before, false);
            play(fighting, true);
            play(after, false);
        }
        // An ASSERT inside the lambda leaves the lambda and not the test. Without this second
        // check a closed connection would be played on.
        ASSERT_FALSE(ada.closed());
        refresh(ch);
        for (int tick = 0; tick < 3; ++tick) {
            // One update for each way of resting, since recovery may depend on the position.
            ch.position = tick == 0 ? POS_SLEEPING : tick == 1 ? POS_MEDITATING : POS_RESTING;
            // Just above nothing and far below the maxima that refresh set, so that there is
            // something to recover and the gain really gets worked out.
            ch.hp = ch.move = 1;
            ch.mana.fill(1);
            char_update();
        }
        // Asked in both directions, so that the player's statistics and the orc's level each stand
        // on the saving side once.
        for (const char* spell : {"fireball", "hex", "sleep"}) {
            (void)saves_spell(250, *target, &ch, skill_lookup(spell));
            (void)saves_spell(250, ch, target, skill_lookup(spell));
        }
        // Called directly, so the gains of a level are worked out without earning any experience.
        advance_level(ch, false);
        // The last lines or updates may have left a fight going, and the player should not be in
        // one when she quits.
        stop_fighting(ch, true);
        (void)ada.types("quit");
        // The orc may have died already, and a deleted character must not be extracted again.
        if (!target->deleted) extract_char(*target, true);
        // The next case brings its own keeper, teacher and trainer. Old ones left in the hall
        // could answer its lines in their place.
        for (Char* helper : {&keeper, &teacher, &trainer}) extract_char(*helper, true);
        pulse();
    }
}

}  // namespace
