/*
 * Runs trade with shopkeepers and pet shops, and supplies the price rule and the trader search
 * that the smiths use too. Dealing in goods starts with find_keeper, a thin wrapper over
 * find_trader, and get_cost then prices the object in either direction. Selling and valuing share
 * make_offer, so both go through one chain of refusals before any gold moves. Pet shops go by a
 * flag on the room instead and show their animals in the room beside. Gold spent in a shop raises
 * the economy of the area and gold paid out lowers it, while quest shops charge quest score and
 * leave the economy alone.
 */
#include "commands/objects/shops.h"

#include <algorithm>
#include <climits>
#include <string>

#include "base/arith.h"
#include "base/format.h"
#include "base/log.h"
#include "base/text.h"
#include "commands/society/groups.h"
#include "commands/talk/channels.h"
#include "commands/talk/say.h"
#include "world/output/act.h"
#include "world/output/send.h"
#include "world/records/area.h"
#include "world/records/char.h"
#include "world/records/mobile.h"
#include "world/records/plane.h"
#include "world/records/quest.h"
#include "world/records/room.h"
#include "world/records/world.h"
#include "world/rules/carrying.h"
#include "world/rules/finders.h"
#include "world/rules/instances.h"
#include "world/rules/lookups.h"
#include "world/rules/placement.h"
#include "world/rules/stats.h"
#include "world/rules/visibility.h"
#include "world/tables/skills.h"

namespace {

// Copies of one prototype a keeper may hold before do_sell stops adding to them. Starting from
// none, the third one sold is kept, while the fourth is paid for and destroyed.
constexpr int stock_per_prototype = 3;

// Gives none for players, for NPCs without a prototype and for prototypes without a shop record.
// The keeper search relies on this to tell a shopkeeper from anyone else in the room.
Shop* shop_of(const Char& keeper) {
    return keeper.is_npc() && keeper.mob_index ? keeper.mob_index->shop : nullptr;
}

bool is_quest_shop(const Char& keeper) { return keeper.act.has(ACT_QUESTMASTER); }

// A refusal the keeper tells the customer, who may answer him.
void tell(Char& keeper, Char& ch, std::string_view text, Obj* obj = nullptr) {
    act(text, keeper, obj, &ch, TO_VICT);
    ch.reply = &keeper;
}

// Compares prototypes rather than names, so a renamed copy still counts, and so does one the
// keeper wears.
int count_in_stock(const Char& keeper, const Obj& obj) {
    int n = 0;
    for (const Obj& held : keeper.carrying)
        if (held.obj_index == obj.obj_index) ++n;
    return n;
}

// Stock with this flag is copied for the buyer and stays with the keeper; other stock is handed
// over itself. get_cost also refuses to buy flagged objects from customers.
bool unlimited(const Obj& obj) { return obj.extra_flags.has(EXTRA_INVENTORY); }

// Why the trader will not work now, by the clock of the plane the room lies on; none while open.
const char* closed_reason(const Char& ch, const Shop& shop, const TraderKind& kind) {
    const Area* area = ch.in_room ? ch.in_room->area : nullptr;
    // Without an area or a plane there is no clock to go by, and the trader counts as open.
    if (!area || !area->plane) return nullptr;
    const int hour = area->plane->hour;
    // Hours that run past midnight: with open 20 and close 4, customers are turned away from 5 to
    // 19. The answer is the later text, since the shop opens again on the same day.
    if (shop.close < shop.open) return hour > shop.close && hour < shop.open ? kind.later : nullptr;
    // Daytime hours, with open 8 and close 18: hour 7 gives the later text, hour 19 the tomorrow
    // text, and at 8 and 18 themselves the shop trades.
    if (hour < shop.open) return kind.later;
    if (hour > shop.close) return kind.tomorrow;
    return nullptr;
}

// The words of "buy": an optional count, the item, and the keeper or pet name.
struct Order {
    long long count = 1;
    std::string item;
    std::string third;
};

// A leading number shifts the other words by one: "3 bread baker" gives count 3, item "bread" and
// third "baker", while "bread baker" gives the same item and keeper with count 1.
Order read_order(std::string_view argument) {
    auto [first, rest] = one_argument(argument);
    auto [second, after] = one_argument(rest);
    Order order;
    if (is_number_suffixed(first)) {
        order.count = parse_big_number(first);
        order.item = second;
        order.third = one_argument(after).first;
    } else {
        order.item = first;
        order.third = second;
    }
    return order;
}

Room* kennel_of(const Room& shop) { return room_beside(shop, 1); }

// Sells a new mobile built from the prototype of the kennel animal, which itself stays for the
// next buyer. The refusals all come before the gold is taken.
void buy_pet(Char& ch, std::string_view argument) {
    if (ch.is_npc()) return;
    Room* shop_room = ch.in_room;
    Room* kennel = kennel_of(*shop_room);
    if (!kennel) {
        bug("Do_buy: bad pet shop at vnum %d.", shop_room->vnum);
        return send_to_char("Sorry, you can't buy that here.\n\r", ch);
    }
    auto [first, rest] = one_argument(argument);
    auto [second, after] = one_argument(rest);
    auto [third, unused] = one_argument(after);
    // The pet is named as if the buyer stood in the kennel.
    ch.in_room = kennel;
    Char* pet = get_char_room(ch, first);
    // Has to be put back before any return or message, or the buyer would stay recorded in the
    // kennel without having been moved there.
    ch.in_room = shop_room;
    // The prototype is tested here because the sale creates the new pet from it.
    if (!pet || !pet->is_npc() || !pet->act.has(ACT_PET) || !pet->mob_index)
        return send_to_char("Sorry, you can't buy that here.\n\r", ch);
    if (ch.act.has(PLR_BOUGHT_PET)) return send_to_char("You already bought one pet this level.\n\r", ch);
    // Ten times the level squared, so a level 20 pet costs 4000. It is worked out in 64 bits; once
    // the buyer is known to afford it, it also fits the int it is cast to for payment.
    const long long price = 10LL * pet->level * pet->level;
    if (ch.gold < price) return send_to_char("You can't afford it.\n\r", ch);
    if (ch.level < pet->level) return send_to_char("You're not ready for this pet.\n\r", ch);

    ch.gold -= static_cast<int>(price);
    move_economy(shop_room, price);
    Char& bought = create_mobile(pet->mob_index);
    ch.act.set(PLR_BOUGHT_PET);
    bought.act.set(ACT_PET);
    bought.affected_by.set(AFF_CHARM);
    // The chosen name is added after the old keywords, not put in their place: "dog" with "Rex"
    // becomes "dog Rex".
    if (!third.empty()) bought.name = format("%s %s", bought.name, third);
    bought.description = format("%sA neck tag says 'I belong to %s'.\n\r", bought.description, ch.name);
    char_to_room(bought, *shop_room);
    add_follower(bought, ch);
    send_to_char("Enjoy your pet.\n\r", ch);
    act("$n bought $N as a pet.", ch, nullptr, &bought, TO_ROOM);
}

// A new piece of unlimited stock, with one level of what the stock item holds.
Obj& copy_of_stock(const Obj& item) {
    Obj& made = create_object(item.obj_index, item.level);
    // Whatever lies inside these inner objects is not copied from the stock item.
    for (const Obj& inside : item.contains) obj_to_obj(create_object(inside.obj_index, inside.level), made);
    return made;
}

// The checks run from the goods to the buyer's means, level and carrying limits, and payment comes
// after them, so a refusal leaves both sides as they were.
void buy_goods(Char& ch, std::string_view argument) {
    const Order order = read_order(argument);
    Char* keeper = find_keeper(ch, order.third);
    if (!keeper) return;
    const bool quest = is_quest_shop(*keeper);
    if (quest && ch.is_npc()) return;
    // The score is kept in the quest record, which the code below uses without testing it again.
    if (quest && (!ch.pcdata || !ch.pcdata->quest)) return;

    Obj* item = get_obj_carry(*keeper, order.item);
    const int price = item ? get_cost(*keeper, &ch, item, true) : 0;
    if (!item || price <= 0 || !can_see_obj(ch, *item))
        return tell(*keeper, ch, "&B$n tells you 'I don't sell that -- try 'list''.");
    if (order.count <= 0) return send_to_char("Buy how many?  Number must be more than 0.\n\r", ch);

    const long long currency = quest ? ch.pcdata->quest->score : ch.gold;
    // The count is 64 bits wide, so a big order does not wrap: 2000000 pieces at 5000 make
    // 10000000000, more than an int holds.
    const long long total = order.count * price;
    if (currency < total) {
        if (order.count == 1) return tell(*keeper, ch, "&B$n tells you 'You can't afford to buy $p'.", item);
        // Rounds down: 100 gold at 30 apiece affords 3.
        const long long affordable = currency / price;
        if (affordable == 0) return tell(*keeper, ch, "$n tells you, 'You can't even afford 1'.");
        return tell(*keeper, ch,
                    format("$n tells you, 'You can only afford %d of those!'", saturate(affordable)));
    }
    // Goods may be up to three levels above the buyer: at level 10 an object of level 13 is sold
    // and one of level 14 is not.
    if (add_sat(ch.level, 3) < item->level)
        return tell(*keeper, ch, "$n tells you 'You can't use $p yet'.", item);
    // Every piece takes a hand, even an empty bag.
    const long long pieces = std::max(get_obj_number(*item), 1);
    // A filled bag that counts as 4 objects, bought 5 times, needs room for 20.
    if (pieces * order.count + ch.carry_number > can_carry_n(ch))
        return send_to_char("You can't carry that many items.\n\r", ch);
    if (static_cast<long long>(get_obj_weight(*item)) * order.count + ch.carry_weight > can_carry_w(ch))
        return send_to_char("You can't carry that much weight.\n\r", ch);
    // Stock without the unlimited flag is one real object that changes hands, so there is nothing
    // to make a second piece from.
    if (order.count > 1 && !unlimited(*item))
        return tell(*keeper, ch, "$n tells you, 'Sorry - $p is something I have only one of'", item);

    const char* unit = quest ? "quest points" : "gold";
    const std::string each = format_big_number(price);
    if (order.count == 1) {
        act(format("&gYou buy $p for &y%s&g %s.", each, unit), ch, item, nullptr, TO_CHAR);
        act("&g$n buys $p.", ch, item, nullptr, TO_ROOM);
    } else {
        // The cast loses nothing, because each piece takes at least one hand and the carrying
        // check above has already bounded the count.
        const int count = static_cast<int>(order.count);
        act(format("$n buys %d * $p.", count), ch, item, nullptr, TO_ROOM);
        act(format("You buy %d * $p @ %s %s each.", count, each, unit), ch, item, nullptr, TO_CHAR);
    }
    // The check of means above keeps either balance from going below zero here.
    if (quest) {
        ch.pcdata->quest->score = saturate(ch.pcdata->quest->score - total);
    } else {
        ch.gold = saturate(ch.gold - total);
        move_economy(ch.in_room, total);
    }
    // The object itself moves to the buyer, so it must leave the keeper's list before it enters
    // another.
    if (!unlimited(*item)) {
        obj_from_char(*item);
        return obj_to_char(*item, ch);
    }
    for (long long i = 0; i < order.count; ++i) obj_to_char(copy_of_stock(*item), ch);
}

void list_pets(Char& ch) {
    Room* kennel = kennel_of(*ch.in_room);
    if (!kennel) {
        bug("Do_list: bad pet shop at vnum %d.", ch.in_room->vnum);
        return send_to_char("You can't do that here.\n\r", ch);
    }
    std::string out;
    for (Char& pet : kennel->people) {
        if (!pet.is_npc() || !pet.act.has(ACT_PET)) continue;
        // The heading comes with the first pet found, so a text that is still empty after the loop
        // means there were none.
        if (out.empty()) out = "&bPets for sale:\n\r";
        // The price buy_pet charges, saturated here so that it fits the %d of the row.
        out += format("&b[&m%2d&b] &y%8d&b - &c%s&n\n\r", pet.level, mul_sat(10LL * pet.level, pet.level),
                      pet.short_descr);
    }
    if (out.empty()) return send_to_char("Sorry, we're out of pets right now.\n\r", ch);
    // The rows themselves contain no &x, so it can come in only through a short description. It is
    // turned into the code the description started with.
    replace_all(out, "&x", "&c");
    send_to_char(out, ch);
}

// The first word filters the goods and the second names the keeper, so "list all baker" shows the
// whole stock of that baker.
void list_goods(Char& ch, std::string_view argument) {
    auto [filter, rest] = one_argument(argument);
    auto [name, unused] = one_argument(rest);
    Char* keeper = find_keeper(ch, name);
    if (!keeper) return;
    const bool everything = filter.empty() || !str_cmp(filter, "all");
    std::string out;
    for (Obj& obj : keeper->carrying) {
        if (obj.worn()) continue;
        // No customer is passed, so this is the price before haggling, and a player may be charged
        // a different one.
        const int price = get_cost(*keeper, nullptr, &obj, true);
        if (price < 0 || !can_see_obj(ch, obj) || (!everything && !is_name(filter, obj.name))) continue;
        if (out.empty()) out = "&b[&mLvl &rPrice&b]&y Item\n\r";
        out += format("&b[&m%3d &r%5s&b]&y %s.&n\n\r", obj.level, format_big_number(price),
                      capitalize(obj.short_descr));
    }
    if (out.empty())
        return send_to_char(
            filter.empty() ? "You can't buy anything here.\n\r" : "You can't buy that here.\n\r", ch);
    replace_all(out, "&x", "&y");
    send_to_char(out, ch);
}

// The steps that selling and valuing share: the object offered and its price,
// or none after the keeper's answer.
struct Offer {
    Char* keeper = nullptr;
    // Stays null after every refusal; callers test this field and need not look at the others.
    Obj* obj = nullptr;
    int price = 0;
};

struct OfferTexts {
    const char* no_item;
    const char* unseen;
    const char* useless;
    // When set, objects above level 250 are turned down.
    bool level_limit;
};

constexpr OfferTexts selling = {"Sell what?\n\r", "&B$n tells you 'I can't see that item'.",
                                "&B$n tells you 'That item would be of no use to me'", true};
constexpr OfferTexts valuing = {"Value what?\n\r",
                                "&B$n tells you 'You are offering me an imaginary object!?!?'.",
                                "&B$n tells you 'That would be of no use to me'", false};

// Changes nothing itself, which lets do_value use it freely. The keeper is looked up before the
// object because several of the refusals are spoken by him.
Offer make_offer(Char& ch, std::string_view argument, const OfferTexts& texts) {
    auto [what, rest] = one_argument(argument);
    auto [name, unused] = one_argument(rest);
    if (what.empty()) {
        send_to_char(texts.no_item, ch);
        return {};
    }
    Char* keeper = find_keeper(ch, name);
    if (!keeper) return {};
    Obj* obj = get_obj_carry(ch, what);
    if (!obj) {
        tell(*keeper, ch, "&B$n tells you 'You don't have that item'.");
        return {};
    }
    if (!can_drop_obj(ch, *obj)) {
        send_to_char("You can't let go of it.\n\r", ch);
        return {};
    }
    if (!can_see_obj(*keeper, *obj)) {
        tell(*keeper, ch, texts.unseen);
        return {};
    }
    const int price = get_cost(*keeper, &ch, obj, false);
    // Nothing or less means that he does not deal in this type, that he keeps a quest shop, or
    // that the copies he holds have halved the price away: 5 with three in stock goes 2, 1, 0.
    if (price <= 0 || (texts.level_limit && obj->level > 250)) {
        act("$n looks uninterested in $p.", *keeper, obj, &ch, TO_VICT);
        return {};
    }
    if (obj->extra_flags.has(EXTRA_POISONED)) {
        tell(*keeper, ch, "&B$n tells you 'I won't buy that!\t It's poisoned!'");
        return {};
    }
    if (obj->extra_flags.has(EXTRA_OWNER)) {
        tell(*keeper, ch, texts.useless);
        return {};
    }
    return {keeper, obj, price};
}

}  // namespace

// A null room, or one outside any area, is passed over. Positive amounts raise the economy and
// negative ones lower it.
void move_economy(const Room* room, long long amount) {
    if (room && room->area) room->area->economy = add_sat(room->area->economy, amount);
}

Char* find_trader(Char& ch, std::string_view name, const TraderKind& kind) {
    Char* trader = nullptr;
    if (ch.in_room)
        for (Char& rch : ch.in_room->people)
            if (kind.shop(rch) && (name.empty() || char_match_name(rch, name))) {
                trader = &rch;
                break;
            }
    // The search stops at the first match, and if that one is charmed the customer hears the same
    // answer as when no trader is there.
    if (!trader || trader->affected_by.has(AFF_CHARM)) {
        send_to_char("You can't do that here.\n\r", ch);
        return nullptr;
    }
    if (!ch.is_npc() && ch.act.has(PLR_OUTLAW)) {
        do_say(*trader, "OUTLAWs are not welcome!");
        do_shout(*trader, format("%s the OUTLAW is over here!", ch.name));
        return nullptr;
    }
    // The shop pointer can be used without a test because the search accepted this trader only
    // when kind.shop gave one.
    if (const char* reason = closed_reason(ch, *kind.shop(*trader), kind)) {
        do_say(*trader, reason);
        return nullptr;
    }
    if (!can_see(*trader, ch)) {
        do_say(*trader, kind.unseen);
        return nullptr;
    }
    return trader;
}

Char* find_keeper(Char& ch, std::string_view name) {
    // The lambda captures nothing, so it converts to the plain function pointer that TraderKind
    // stores.
    static constexpr TraderKind keeper{.shop = [](const Char& rch) -> const Shop* { return shop_of(rch); },
                                       .later = "Sorry, come back later.",
                                       .tomorrow = "Sorry, come back tomorrow.",
                                       .unseen = "I don't trade with folks I can't see."};
    return find_trader(ch, name, keeper);
}

// Builds the price in steps: a base value, the shop's percentage softened by haggling, a cut for
// copies already in stock, and for wands and staffs the share of charges left. With 3 of 9
// charges, a price of 900 becomes 300.
int get_cost(Char& keeper, Char* customer, Obj* obj, bool buy) {
    const Shop* shop = shop_of(keeper);
    if (!obj || !shop || (!buy && unlimited(*obj))) return 0;
    long long haggle = 100;
    if (customer && !customer->is_npc()) {
        // The haggle figure is the percentage of the shop's margin that remains: a skill result of
        // 60 leaves 100 - 40 = 60, and one of 150 or more leaves none.
        const int skill = get_success(*customer, gsn_haggle, 300);
        // Never below nothing: a shop must not sell under its price nor pay over it.
        haggle = std::clamp(100LL - 2LL * skill / 3, 0LL, 100LL);
    }
    const long long base = obj->item_type == ITEM_TREASURE ? obj->value[0] : obj->cost;
    long long price = 0;
    if (buy) {
        // With markup 150 and haggle 60, the margin of 50 shrinks to 30 and the customer pays 130
        // percent of the base.
        price = ((shop->markup - 100LL) * haggle / 100 + 100) * base / 100;
    } else {
        if (is_quest_shop(keeper)) return -1;
        // With markdown 50 and haggle 60, the margin of -50 shrinks to -30 and the keeper pays 70
        // percent of the base. The price stays 0 unless his trade list has the object's type.
        const long long factor = (shop->markdown - 100LL) * haggle / 100 + 100;
        if (std::find(shop->trade.begin(), shop->trade.end(), static_cast<int>(obj->item_type)) !=
            shop->trade.end())
            price = factor * base / 100;
        // Each copy he already holds halves the price, so 400 with two in stock becomes 100.
        for (const Obj& held : keeper.carrying)
            if (held.obj_index == obj->obj_index) price /= 2;
    }
    // Charges left over charges made; an object made with none keeps its price.
    if ((obj->item_type == ITEM_WAND || obj->item_type == ITEM_STAFF) && obj->value[1] != 0)
        price = static_cast<long long>(saturate(price)) * obj->value[2] / obj->value[1];
    return saturate(price);
}

void do_buy(Char& ch, std::string_view argument) {
    if (one_argument(argument).first.empty()) return send_to_char("Buy what?\n\r", ch);
    if (!ch.in_room) return;
    // The flag covers the whole room: buying there is a pet sale and no keeper is looked for.
    if (ch.in_room->flags.has(ROOM_PET_SHOP)) return buy_pet(ch, argument);
    buy_goods(ch, argument);
}

void do_list(Char& ch, std::string_view argument) {
    if (!ch.in_room) return;
    if (ch.in_room->flags.has(ROOM_PET_SHOP)) return list_pets(ch);
    list_goods(ch, argument);
}

void do_sell(Char& ch, std::string_view argument) {
    const Offer offer = make_offer(ch, argument, selling);
    if (!offer.obj) return;
    // Tested before anything changes hands, and in 64 bits, because an int sum would overflow
    // before the comparison could catch it.
    if (ch.gold + static_cast<long long>(offer.price) > INT_MAX)
        return send_to_char("That is more gold than can be held.\n\r", ch);
    Obj& obj = *offer.obj;
    act(format("&gYou sell $p for &y%s&g gold piece%s.", format_big_number(offer.price),
               offer.price == 1 ? "" : "s"),
        ch, &obj, nullptr, TO_CHAR);
    act("&g$n sells $p.", ch, &obj, nullptr, TO_ROOM);
    ch.gold += offer.price;
    move_economy(ch.in_room, -static_cast<long long>(offer.price));
    // Counted while the object is still with the seller, so it is not among the copies. The gold
    // is already paid; destroying the object just keeps the stock from growing.
    if (obj.item_type == ITEM_TRASH || count_in_stock(*offer.keeper, obj) >= stock_per_prototype)
        return extract_obj(obj);
    obj_from_char(obj);
    obj_to_char(obj, *offer.keeper);
}

void do_value(Char& ch, std::string_view argument) {
    // Goes through the same chain as do_sell but without the level limit, then names the price and
    // leaves gold and object where they are.
    const Offer offer = make_offer(ch, argument, valuing);
    if (!offer.obj) return;
    tell(*offer.keeper, ch, format("&B$n tells you 'I'll give you %d gold coins for $p'.", offer.price),
         offer.obj);
}
