/*
 * Lets two players swap gold and objects through a pair of linked Trade records, one for each
 * party, reached from pcdata->trade. A player without a trade can offer or join; after that both
 * sides add items, both lock, and both agree. Gold leaves the purse when it is added and is held
 * in the record, while objects stay with their owner until the deal closes, so they are checked
 * again at that point. Ending a trade means settling the held gold, dropping both records with
 * their entries in filled_slots, and clearing the pointers to them.
 */
#include "commands/society/trade.h"

#include <array>
#include <climits>
#include <string>
#include <unordered_map>

#include "base/arith.h"
#include "base/text.h"
#include "combat/magic/casting.h"
#include "commands/info/look.h"
#include "world/output/act.h"
#include "world/output/send.h"
#include "world/records/char.h"
#include "world/records/object.h"
#include "world/records/trade.h"
#include "world/records/world.h"
#include "world/rules/carrying.h"
#include "world/rules/finders.h"
#include "world/rules/lookups.h"
#include "world/rules/stats.h"
#include "world/tables/skills.h"
#include "world/upcalls.h"

namespace {

constexpr std::string_view help_hint = "Type HELP TRADE to get more information on trading securely.\n\r";
// These are bits of Trade::flags. Agreement is set only while both sides are locked, and an unlock
// by either side clears it on both, so it cannot outlive a change to the offers.
constexpr int trade_locked = 1;
constexpr int trade_agreed = 2;

// Which slots were filled: a filled slot whose object was destroyed reads
// empty, yet it is lost rather than free.
std::unordered_map<const Trade*, std::array<bool, trade_slots>> filled_slots;

// A record without an entry in the map has had nothing put in yet, so all its slots read as free.
bool slot_filled(const Trade& t, int slot) {
    const auto it = filled_slots.find(&t);
    return it != filled_slots.end() && it->second[static_cast<std::size_t>(slot)];
}

// Keeps the reference and its flag in step, so items should not be written directly. Passing null
// frees the slot, whereas the destruction of an object leaves the flag set.
void fill_slot(Trade& t, int slot, Obj* obj) {
    t.items[static_cast<std::size_t>(slot)] = obj;
    filled_slots[&t][static_cast<std::size_t>(slot)] = obj != nullptr;
}

// The map is keyed by address, and an address may serve again for a later record. Without the
// erase a new trade could start with slots marked as filled.
Trade* make_record(Char& owner) {
    Trade* t = new_trade(owner);
    filled_slots.erase(t);
    return t;
}

// Pointers to the record are left alone: the caller has to clear the partner link and
// pcdata->trade wherever they outlive it.
void drop_record(Trade* t) {
    filled_slots.erase(t);
    free_trade(t);
}

// Gives a reference so that callers can also set or clear the pointer. pcdata must exist, which
// do_trade and withdraw_trade check for ch at the start.
Trade*& trade_of(Char& ch) { return ch.pcdata->trade; }

// Level 50 pays 50 * 2 + 100 = 200, both for offering and for joining.
int mana_to_trade(const Char& ch) { return saturate(ch.level * 2LL + 100); }

// Zeroing the held sum means that a second call pays out nothing.
void give_back_gold(Trade& t) {
    t.owner->gold = add_sat(t.owner->gold, t.gold);
    t.gold = 0;
}

// False for a reserved place. A named offer creates a record for the invited player before he
// accepts, and until then his own pointer is null or belongs to a different trade.
bool has_joined(const Trade& t) { return t.owner && t.owner->pcdata && t.owner->pcdata->trade == &t; }

// Ends the trade for both sides. Objects never left their owners, so only gold goes back. The
// records are gone afterwards, and a caller must return without using references to them.
void withdraw(Char& ch) {
    Trade* mine = trade_of(ch);
    send_to_char("&cYou withdraw from the trade.&n\n\r", ch);
    if (Trade* other = mine->partner) {
        // An invited player who has not joined put no gold in, and clearing his pointer could cut
        // him off from another trade.
        if (has_joined(*other)) {
            Char& partner = *other->owner;
            if (ch.in_room) act("&c$n withdraws from the trade.", ch, {}, partner, TO_VICT);
            give_back_gold(*other);
            trade_of(partner) = nullptr;
        }
        drop_record(other);
    }
    give_back_gold(*mine);
    drop_record(mine);
    trade_of(ch) = nullptr;
}

void open_trade(Char& ch, std::string_view argument) {
    // Tested before the word is read, so even a mistyped command needs the mana, though only an
    // offer or a join spends it.
    if (total_of_five(ch.mana) < mana_to_trade(ch))
        return send_to_char("You need some more mana in order to initiate a trade.\n\r", ch);
    Args args{argument};
    const std::string word = args.word();
    const std::string name = args.word();
    if (word == "offer") {
        spend_generic_mana(ch, mana_to_trade(ch));
        Trade* mine = make_record(ch);
        trade_of(ch) = mine;
        Char* victim = name.empty() ? nullptr : get_char_room(ch, name);
        // Naming another player in the room reserves the second place for him. Otherwise partner
        // stays null and the first to join takes the place.
        if (victim && !victim->is_npc() && victim->pcdata && victim != &ch) {
            Trade* reserved = make_record(*victim);
            mine->partner = reserved;
            reserved->partner = mine;
            return act("&c$n open$% an offer for a trade session with $N.", ch, {}, victim, TO_ALL);
        }
        return act("&c$n open$% an offer for a trade session.", ch, {}, {}, TO_ALL);
    }
    if (word == "join") {
        Char* victim = name.empty() ? nullptr : get_char_room(ch, name);
        if (!victim || victim->is_npc() || !victim->pcdata)
            return send_to_char("That person is not here.\n\r", ch);
        // This function runs only for a character without a trade, so trying to join oneself also
        // stops here.
        Trade* offer = trade_of(*victim);
        if (!offer) return send_to_char("They have not offered to trade.\n\r", ch);
        // Covers both a place reserved for someone else and one already taken, since either way
        // the partner record has another owner.
        if (offer->partner && offer->partner->owner != &ch)
            return act("&r$N has restricted the trade so you can't join.", ch, {}, victim, TO_CHAR);
        spend_generic_mana(ch, mana_to_trade(ch));
        // An open offer gets its second record only now; a reserved one already has it, linked
        // both ways.
        if (!offer->partner) {
            offer->partner = make_record(ch);
            offer->partner->partner = offer;
        }
        offer->partner->owner = &ch;
        trade_of(ch) = offer->partner;
        return act("&c$n join$% a trade session with $N.", ch, {}, victim, TO_ALL);
    }
    send_to_char(help_hint, ch);
}

// The viewer's own offer is searched after the partner's.
Obj* find_in_trade(Char& ch, std::string_view name) {
    Trade& mine = *trade_of(ch);
    if (Obj* obj = find_trade_item(*mine.partner, name)) return obj;
    return find_trade_item(mine, name);
}

void examine(Char& ch, std::string_view name) {
    Trade& mine = *trade_of(ch);
    Char& partner = *mine.partner->owner;
    if (name.empty()) {
        send_to_char("&mYour offer is as follows:\n\r", ch);
        show_trade(ch, mine);
        act("&m$N's offer is as follows:", ch, {}, partner, TO_CHAR);
        return show_trade(ch, *mine.partner);
    }
    Obj* obj = find_in_trade(ch, name);
    if (!obj) return send_to_char("You can't find that object.\n\r", ch);
    // An offered object stays in its owner's hands and may have moved since. The withdrawal frees
    // both records, so nothing may use mine after it.
    if (obj->carried_by != &ch && obj->carried_by != &partner) {
        send_to_char("Object moved, ending trade.\n\r", ch);
        send_to_char("An object moved, forcing an end to the trade.\n\r", partner);
        return withdraw(ch);
    }
    send_to_char("&gYou examine the object to determine its worth...&n\n\r", ch);
    examine_object(ch, *obj, name);
}

void identify(Char& ch, std::string_view name) {
    if (name.empty()) return send_to_char("Which item did you want to identify?\n\r", ch);
    Obj* obj = find_in_trade(ch, name);
    if (!obj) return send_to_char("You can't find that object.\n\r", ch);
    // Level 30 pays 30 * 2 + 50 = 110 from the purse; gold already put into the trade does not
    // count towards it.
    const int price = saturate(ch.level * 2LL + 50);
    if (ch.gold < price) return send_to_char("You have insufficient funds for identify.\n\r", ch);
    ch.gold -= price;
    send_to_char("&gYou examine the object to determine its worth...&n\n\r", ch);
    const int sn = skill_lookup("identify");
    if (sn > 0 && skill_table[static_cast<std::size_t>(sn)].spell_fun)
        skill_table[static_cast<std::size_t>(sn)].spell_fun(sn, spell_level(ch.level), ch, obj);
}

// Compares the objects themselves and not their names, so two of a kind can both be offered.
bool already_offered(const Trade& t, const Obj& obj) {
    for (const Ref<Obj>& item : t.items)
        if (item.get() == &obj) return true;
    return false;
}

void add_to_trade(Char& ch, std::string_view what) {
    Trade& mine = *trade_of(ch);
    Char& partner = *mine.partner->owner;
    if (is_number(what)) {
        const int amount = atoi_sat(what);
        if (amount <= 0 || amount > ch.gold)
            return send_to_char("You have insufficient funds for that.\n\r", ch);
        if (static_cast<long long>(mine.gold) + amount > INT_MAX)
            return send_to_char("That is more gold than can be held.\n\r", ch);
        // The gold leaves the purse at once, so it cannot be spent elsewhere while on offer. An
        // object, by contrast, is only noted in a slot.
        ch.gold -= amount;
        mine.gold += amount;
        ch_printf(ch, "&yYou add %d gold to your trade.&n\n\r", amount);
        return act(format("&y$n adds %d to $s trade.", amount), ch, {}, partner, TO_VICT);
    }
    Obj* obj = what.empty() ? nullptr : get_obj_carry(ch, what);
    if (!obj) return send_to_char("You can't find that item.\n\r", ch);
    // trade_items_present tests for contents again, because a container can be filled after it was
    // offered.
    if (!can_drop_obj(ch, *obj) || !obj->contains.empty())
        return send_to_char("You cannot offer that item.\n\r", ch);
    if (already_offered(mine, *obj)) return send_to_char("That item is already in the trade.\n\r", ch);
    for (int slot = 0; slot < trade_slots; ++slot) {
        if (slot_filled(mine, slot)) continue;
        fill_slot(mine, slot, obj);
        act("&gYou add $p to the trade.", ch, obj, {}, TO_CHAR);
        return act("&g$n adds $p to the trade.", ch, obj, partner, TO_VICT);
    }
    send_to_char("You have used all of your slots for items, sorry.\n\r", ch);
}

void remove_from_trade(Char& ch, std::string_view what) {
    Trade& mine = *trade_of(ch);
    Char& partner = *mine.partner->owner;
    if (is_number(what)) {
        const int amount = atoi_sat(what);
        if (amount <= 0 || amount > mine.gold) return send_to_char("You cannot remove that amount!\n\r", ch);
        // The purse may have grown since the gold was put in, so taking it back could exceed an
        // int.
        if (static_cast<long long>(ch.gold) + amount > INT_MAX)
            return send_to_char("That is more gold than can be held.\n\r", ch);
        mine.gold -= amount;
        ch.gold += amount;
        ch_printf(ch, "&yYou remove %d gold from your trade.&n\n\r", amount);
        return act(format("&y$n removes %d from $s trade.", amount), ch, {}, partner, TO_VICT);
    }
    Obj* obj = find_trade_item(mine, what);
    if (!obj) return send_to_char("You can't find that item.\n\r", ch);
    for (int slot = 0; slot < trade_slots; ++slot)
        if (mine.items[static_cast<std::size_t>(slot)].get() == obj) fill_slot(mine, slot, nullptr);
    act("&gYou remove $p from the trade.", ch, obj, {}, TO_CHAR);
    act("&g$n removes $p from the trade.", ch, obj, partner, TO_VICT);
}

void toggle_lock(Char& ch) {
    Trade& mine = *trade_of(ch);
    Char& partner = *mine.partner->owner;
    // Unlocking lifts only one's own lock but both agreements. If A has agreed and B unlocks, A
    // must agree afresh; yet B can change nothing until A unlocks as well, since is_locked looks
    // at both sides.
    if (mine.flags & trade_locked) {
        mine.flags &= ~(trade_locked | trade_agreed);
        mine.partner->flags &= ~trade_agreed;
        send_to_char("&GYou unlock the trade.&n\n\r", ch);
        return act("&G$n unlocks the trade.", ch, {}, partner, TO_VICT);
    }
    mine.flags |= trade_locked;
    send_to_char("&GYou lock the trade.&n\n\r", ch);
    act("&G$n locks the trade.", ch, {}, partner, TO_VICT);
}

// Gold the taker offers in return needs no subtraction here, as it has already left his purse.
bool gold_fits(const Char& taker, const Trade& given) {
    const long long after = static_cast<long long>(taker.gold) + given.gold;
    return after >= INT_MIN && after <= INT_MAX;
}

// Reached when the second party agrees. Both directions are checked before anything moves, so a
// failure leaves all objects in place and returns the gold. It also ends the trade, and the
// parties have to start again with a new offer.
void close_deal(Char& ch) {
    Trade* mine = trade_of(ch);
    Trade* theirs = mine->partner;
    Char& partner = *theirs->owner;
    bool done = trade_items_present(ch, partner) && trade_items_present(partner, ch);
    if (done && (!gold_fits(ch, *theirs) || !gold_fits(partner, *mine))) {
        send_to_char("That is more gold than can be held.\n\r", ch);
        send_to_char("That is more gold than can be held.\n\r", partner);
        done = false;
    }
    if (done) {
        // The taker comes first in this call, whereas trade_items_present expects the giver first.
        carry_out_trade(ch, partner);
        carry_out_trade(partner, ch);
        act("&GYou shake $N's hand and seal the deal.", ch, {}, partner, TO_CHAR);
        act("&G$n closes the deal, you shake $s hand and seal the deal.", ch, {}, partner, TO_VICT);
        act("&G$n has just closed the deal with $N.", ch, {}, partner, TO_NOTVICT);
    } else {
        give_back_gold(*mine);
        give_back_gold(*theirs);
    }
    drop_record(mine);
    drop_record(theirs);
    trade_of(ch) = nullptr;
    if (partner.pcdata && partner.pcdata->trade == theirs) trade_of(partner) = nullptr;
}

// The first agreement is stored as a flag, and repeating the command takes it back. The second is
// never stored: it closes the deal at once.
void agree(Char& ch) {
    Trade& mine = *trade_of(ch);
    Trade& theirs = *mine.partner;
    Char& partner = *theirs.owner;
    if (!(mine.flags & trade_locked) || !(theirs.flags & trade_locked))
        return send_to_char("&rBoth parties must lock the trade first.&n\n\r", ch);
    if (mine.flags & trade_agreed) {
        mine.flags &= ~trade_agreed;
        send_to_char("&GYou withdraw your agreement to the trade.&n\n\r", ch);
        return act("&G$n removes $s agreement to the trade.", ch, {}, partner, TO_VICT);
    }
    if (!(theirs.flags & trade_agreed)) {
        mine.flags |= trade_agreed;
        send_to_char("&GYou signify your agreement for this trade.&n\n\r", ch);
        return act("&G$n has agreed to the trade.", ch, {}, partner, TO_VICT);
    }
    close_deal(ch);
}

// One lock freezes both offers, so neither party can alter his side once the other has settled on
// it. The partner must be set.
bool is_locked(const Trade& t) { return (t.flags & trade_locked) || (t.partner->flags & trade_locked); }

void use_trade(Char& ch, std::string_view argument) {
    Args args{argument};
    const std::string word = args.word();
    const std::string rest(args.rest());
    // Handled before the partner check so that an offer nobody took up can still be cancelled.
    if (word == "withdraw" || word == "leave") return withdraw(ch);
    Trade& mine = *trade_of(ch);
    // The helpers called below follow mine.partner without testing it and rely on this line.
    if (!mine.partner) return send_to_char("No-one has accepted the offer of trade yet.\n\r", ch);
    const std::string name = Args{rest}.word();
    // str_prefix returns false on a match, so any beginning of "examine", "identify", "add" or
    // "remove" will do, and a lone "a" means add. The words withdraw, leave, lock, agree and
    // accept must be typed whole. No word at all shows both offers.
    if (word.empty() || !str_prefix(word, "examine")) return examine(ch, name);
    if (!str_prefix(word, "identify")) return identify(ch, name);
    const bool adding = !str_prefix(word, "add");
    if (adding || !str_prefix(word, "remove")) {
        if (is_locked(mine)) return send_to_char("&rYou cannot make a change to a locked trade.&n\n\r", ch);
        return adding ? add_to_trade(ch, name) : remove_from_trade(ch, name);
    }
    if (word == "lock") return toggle_lock(ch);
    if (word == "agree" || word == "accept") return agree(ch);
    send_to_char(help_hint, ch);
}

}  // namespace

// Returns the first match in slot order. The reference to a destroyed object reads empty and is
// skipped, so such an item can no longer be removed by name.
Obj* find_trade_item(const Trade& party, std::string_view name) {
    if (name.empty()) return nullptr;
    for (const Ref<Obj>& item : party.items)
        if (item && is_name(name, item->name.view())) return item.get();
    return nullptr;
}

void show_trade(Char& viewer, const Trade& party) {
    std::string shown = format("&yGold: %d coins.&n\n\r", party.gold);
    for (const Ref<Obj>& item : party.items)
        if (item) shown += format("&gObject: %s&n\n\r", item->short_descr);
    send_to_char(shown, viewer);
    if (!party.owner) return;
    const std::string_view verb = &viewer == party.owner ? "have" : "has";
    // Agreement implies a lock, so only the further of the two states is shown.
    if (party.flags & trade_agreed)
        act("&G$N $t agreed to the trade.", viewer, verb, party.owner, TO_CHAR);
    else if (party.flags & trade_locked)
        act("&G$N $t set a lock on the trade.", viewer, verb, party.owner, TO_CHAR);
}

// Goes by the filled flags and not by the references alone: an empty reference in a filled slot
// means that the object was destroyed, which must cancel the trade instead of passing as a free
// slot.
bool trade_items_present(Char& giver, Char& taker) {
    const Trade& offer = *trade_of(giver);
    int count = 0;
    long long weight = 0;
    for (int slot = 0; slot < trade_slots; ++slot) {
        if (!slot_filled(offer, slot)) continue;
        Obj* obj = offer.items[static_cast<std::size_t>(slot)].get();
        if (!obj || obj->carried_by != &giver) {
            send_to_char("An item is missing, the trade must be cancelled.\n\r", giver);
            send_to_char("An item is missing, the trade must be cancelled.\n\r", taker);
            return false;
        }
        if (!obj->contains.empty()) {
            send_to_char("Containers must be empty for a trade, forcing withdrawal.\n\r", giver);
            send_to_char("Containers must be empty for a trade, forcing withdrawal.\n\r", taker);
            return false;
        }
        ++count;
        weight += get_obj_weight(*obj);
    }
    // The taker's present load counts in full, even what he is about to give. With room for 20
    // objects and 18 carried, he cannot receive 3, although he may be giving 5.
    if (taker.carry_number + count > can_carry_n(taker) || taker.carry_weight + weight > can_carry_w(taker)) {
        send_to_char("You can't carry the items!\n\r", taker);
        return false;
    }
    return true;
}

// Moves one side's offer only, so a deal needs a call in each direction. It checks nothing itself
// and relies on the tests in close_deal.
void carry_out_trade(Char& taker, Char& giver) {
    Trade& offer = *trade_of(giver);
    for (Ref<Obj>& item : offer.items) {
        Obj* obj = item.get();
        if (!obj) continue;
        act("&g$n give$% $p to $N.", giver, obj, taker, TO_ALL);
        obj_from_char(*obj);
        obj_to_char(*obj, taker);
    }
    if (offer.gold > 0) {
        act("&g$n give$% some gold to $N.", giver, {}, taker, TO_ALL);
        taker.gold = add_sat(taker.gold, offer.gold);
        offer.gold = 0;
    }
}

void withdraw_trade(Char& ch) {
    if (!ch.pcdata) return;
    if (ch.pcdata->trade) withdraw(ch);
    // An offer reserved for him stays open to anyone else.
    for (Char& other : char_list) {
        if (other.is_npc() || !other.pcdata || !other.pcdata->trade) continue;
        Trade& offer = *other.pcdata->trade;
        // The trade ch took part in is already gone, so a record he still owns is a place he never
        // took up. It holds no gold and can simply be dropped; the null partner then makes the
        // offer open again.
        if (offer.partner && offer.partner->owner == &ch) {
            drop_record(offer.partner);
            offer.partner = nullptr;
        }
    }
}

void do_trade(Char& ch, std::string_view argument) {
    if (ch.is_npc() || !ch.pcdata) return;
    if (!trade_of(ch)) return open_trade(ch, argument);
    use_trade(ch, argument);
}
