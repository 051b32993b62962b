// A lit arena of rooms for fights: players and mobiles made by hand, the
// corpse and body-piece prototypes, weapons, and a seeded dice.
#pragma once

#include <string>
#include <string_view>

#include "base/format.h"
#include "support/game_test.h"
#include "world/records/char.h"
#include "world/records/mobile.h"
#include "world/records/object.h"
#include "world/records/room.h"
#include "world/records/world.h"
#include "world/rules/carrying.h"
#include "world/rules/equipment.h"
#include "world/rules/instances.h"
#include "world/rules/placement.h"
#include "world/tables/races.h"
#include "world/tables/skills.h"

// Players who die in these tests wake in hall, so a death that must be told apart from its
// aftermath is staged in yard.
class FightTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        assign_gsns();
        hall = &lit(3001, "The Temple");
        yard = &lit(3100, "The Yard");
    }

    Room& lit(int vnum, std::string_view name) {
        Room& r = room(vnum, name);
        r.light = 10;
        r.flags.set(ROOM_INDOORS);
        return r;
    }

    Player& fighter(std::string_view name, Room& where, int level = 10) {
        Player& p = player(name, where);
        p.ch.level = level;
        p.ch.parts = humanoid_parts;
        p.ch.hp = p.ch.maxhp = 100;
        return p;
    }

    // Takes a fresh vnum on each call, so two prototypes may share a name. The short description
    // is derived: "rat" becomes "the rat", which death messages and corpse names then show.
    Mobile& proto(std::string_view name, int level) {
        Mobile& m = *new_mob_index();
        m.vnum = next_mob_++;
        m.name = name;
        m.short_descr = std::string("the ") + std::string(name);
        m.level = level;
        m.parts = humanoid_parts;
        link_mob_index(m);
        return m;
    }

    Char& mob(std::string_view name, Room& where, int level = 10) { return spawn(proto(name, level), where); }

    Char& spawn(Mobile& m, Room& where) {
        Char& ch = create_mobile(&m);
        char_to_room(ch, where);
        // These overwrite whatever create_mobile gave, so a test starts from known figures. The
        // class is left as made; a test that depends on it sets class_index itself.
        ch.level = m.level;
        ch.gold = 0;
        ch.hp = ch.maxhp = 100;
        return ch;
    }

    Object& item_proto(int vnum, std::string_view name, std::string_view short_descr, ItemType type) {
        Object& o = *new_obj_index();
        o.vnum = vnum;
        o.name = name;
        o.short_descr = short_descr;
        // The description goes in as an argument, not as the format, so a corpse's own %s survives
        // and can still be filled when a death names the body.
        o.long_descr = format("%s lies here.", short_descr);
        o.item_type = type;
        o.wear_flags.set(WEAR_TAKE);
        link_obj_index(o);
        return o;
    }

    // The corpses and pieces that deaths leave.
    void corpse_protos() {
        money_protos();
        item_proto(vnum::npc_corpse, "corpse", "the corpse of %s", ITEM_NPC_CORPSE);
        item_proto(vnum::pc_corpse, "corpse", "the corpse of %s", ITEM_PC_CORPSE);
        for (int v : {vnum::heart, vnum::guts, vnum::teeth, vnum::soiled})
            item_proto(v, "piece", "a piece of %s", ITEM_TRASH);
        for (int v = 50; v <= 63; ++v) item_proto(v, "part", "a part of %s", ITEM_LIMB);
    }

    void money_protos() {
        item_proto(vnum::money_one, "coin", "a gold coin", ITEM_MONEY);
        item_proto(vnum::money_some, "coins", "%d gold coins", ITEM_MONEY);
    }

    Obj& give(Char& ch, Object& o, int location = LOC_NONE) {
        Obj& obj = create_object(&o, 1);
        obj_to_char(obj, ch);
        if (location != LOC_NONE) equip_char(ch, obj, location);
        return obj;
    }

    Obj& weapon(Char& ch, int type, int low, int high, int location = LOC_RWIELDED) {
        Object& o = item_proto(next_obj_++, "blade", "a blade", ITEM_WEAPON);
        o.wear_flags.set(WEAR_WIELD);
        // Set on the prototype before give() makes the object from it. The first value is the
        // spell number that weapon_spell_proc reads, and 0 casts nothing.
        o.value = {0, low, high, type};
        return give(ch, o, location);
    }

    // What the player was told, once the pulse has sent it.
    std::string heard(Player& p) {
        // The pulse also moves the game on, and a round of a running fight may fall in it, so
        // check exact hit points before calling this.
        pulse();
        return p.received();
    }

    static bool in_room(const Room& r, int vnum) {
        for (const Obj& obj : r.contents)
            if (obj.obj_index && obj.obj_index->vnum == vnum) return true;
        return false;
    }
    static const Obj* find_in(const Room& r, int vnum) {
        for (const Obj& obj : r.contents)
            if (obj.obj_index && obj.obj_index->vnum == vnum) return &obj;
        return nullptr;
    }

    Room* hall = nullptr;
    Room* yard = nullptr;

  private:
    // Both counts start at 5000 afresh, since each test gets its own fixture object, and stay
    // clear of the vnums around 4000 that tests pick by hand.
    int next_mob_ = 5000;
    int next_obj_ = 5000;
};
