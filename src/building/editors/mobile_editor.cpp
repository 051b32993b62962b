/*
 * Lets a builder edit a mobile prototype and its shop line by line. do_medit opens the editor and
 * medit passes later input to run_editor, with mobile_editor naming the command table, the display
 * and the flag words. Handlers wrapped in on_record get the open prototype and change it in place.
 * They check their input before writing, and return true when the prototype changed and false when
 * it did not. mobile_kind gives the shared prototype code what it needs to create, clone and look
 * up mobiles.
 */
#include "building/editors/mobile_editor.h"

#include <climits>
#include <cstdint>
#include <string>

#include "base/colour.h"
#include "base/text.h"
#include "base/text_buffer.h"
#include "building/editors/prog_attach.h"
#include "building/editors/prototype_editing.h"
#include "commands/talk/wiznet.h"
#include "world/output/send.h"
#include "world/output/string_editor.h"
#include "world/records/area.h"
#include "world/records/mobile.h"
#include "world/records/room.h"
#include "world/records/world.h"
#include "world/rules/lookups.h"
#include "world/rules/trust.h"
#include "world/storage/mapping.h"
#include "world/tables/classes.h"
#include "world/tables/flag_lookup.h"
#include "world/tables/races.h"
#include "world/upcalls.h"
#include "world/vnums.h"

namespace {

// Bounds every index into Shop::trade, both when a slot is set and when the shop is shown, so it
// must not exceed the size of that array. The syntax texts spell the range out as 0-4 and have to
// be changed along with it.
inline constexpr int trade_slots = 5;

// A value of a one-value table: its first word (quotes allowed), else the
// whole text, so that "martial artist" needs no quotes.
int stat_word(FlagTable table, std::string_view text) {
    // NO_FLAG comes back only when both readings fail, so callers need to test for nothing else.
    const int value = flag_value(table, text);
    return value != NO_FLAG ? value : flag_lookup(trim_blanks(text), table);
}

constexpr NumberRule alignment_rule{.syntax = "Syntax:  alignment <#align>\n\r",
                                    .done = "Alignment set.\n\r"};
constexpr TextRule short_rule{.syntax = "Syntax:  short <#short>\n\r", .done = "Short description set.\n\r"};
// The ending matters to show_mobile_proto, which prints the Description heading straight after
// this text without a line break of its own.
constexpr TextRule long_rule{.syntax = "Syntax:  long <$long>\n\r",
                             .done = "Long description set.\n\r",
                             .capitalised = true,
                             .ending = "\n\r"};

bool medit_class(Char& ch, Mobile& proto, std::string_view argument) {
    if (argument.empty()) {
        send_to_char("Syntax:  class <class name/'none'>\n\r", ch);
        return false;
    }
    const int class_index = stat_word(class_name_table, argument);
    if (class_index == NO_FLAG) {
        send_to_char("MEdit:  No such class.\n\r", ch);
        return false;
    }
    // Written only after the lookup succeeded, so an unknown name leaves the old class in place. A
    // negative index is displayed as "none".
    proto.class_index = class_index;
    send_to_char("Class set.\n\r", ch);
    return true;
}

constexpr std::string_view desc_syntax = "Syntax:  desc    - line edit\n\r";

bool medit_spec(Char& ch, Mobile& proto, std::string_view argument) {
    if (argument.empty()) {
        send_to_char("Syntax:  spec <special function>\n\r", ch);
        return false;
    }
    // str_cmp gives zero for equal texts, hence the negation. Clearing is handled before the
    // lookup, and spec_fun 0 also makes show_mobile_proto leave the line out.
    if (!str_cmp(argument, "none")) {
        proto.spec_fun = 0;
        send_to_char("Spec removed.\n\r", ch);
        return true;
    }
    // Row 0 is the function that does nothing; the lookup gives 0 for no match too.
    const int spec = spec_lookup(argument);
    // A result of 0 is ambiguous, so the typed text is compared with the name of row 0. Only when
    // they differ was there no match; typing that name itself is accepted and stores 0.
    if (spec == 0 && str_cmp(argument, spec_name(0))) {
        send_to_char("MEdit:  No such special function.\n\r", ch);
        return false;
    }
    proto.spec_fun = spec;
    send_to_char("Spec set.\n\r", ch);
    return true;
}

// Lists where the mobile's own area loads it, by walking the resets of each room. It only reads,
// so it returns false even when it finds something, and it ignores its argument.
bool medit_rsfind(Char& ch, Mobile& proto, std::string_view) {
    TextBuffer out(4096);
    int count = 0;
    if (const Area* area = proto.area) {
        for (const Room& room : area->rooms) {
            // Rooms whose vnum lies outside the area's range are left out, even though they hang
            // on its list.
            if (room.vnum < area->lvnum || room.vnum > area->uvnum) continue;
            for (const Reset& reset : room.resets) {
                if (reset.command != 'M' || reset.first_arg != proto.vnum) continue;
                out.printf("&m[%5d]&y%s &gnumber: %3d", room.vnum, colour_pad(room.name, 19),
                           reset.second_arg);
                // Two entries share a line.
                out.add(++count % 2 ? ", " : ".&n\n\r");
            }
        }
    }
    // An odd count means the last line is still open: with three entries the third left only a
    // comma behind it.
    if (count % 2) out.add("&n\n\r");
    send_to_char(count ? out.text() : "This mobile has no resets in this area.\n\r", ch);
    return false;
}

// Gives the mobile's shop, making one and entering it in shop_list on first use. Since the call
// itself creates a shop, medit_shop makes it only after the input has passed its checks; otherwise
// a mistyped command would turn the mobile into a shopkeeper.
Shop& shop_of(Mobile& proto) {
    if (!proto.shop) {
        proto.shop = new_shop();
        shop_list.push_back(*proto.shop);
    }
    return *proto.shop;
}

constexpr std::string_view shop_syntax =
    "Syntax:  shop hours <#opening> <#closing>\n\r         shop profit <#buying%> <#selling%>\n\r"
    "         shop type <#0-4> <item type>\n\r         shop delete <#0-4>\n\r";

// The shop's settings that are typed as two numbers.
struct ShopPair {
    std::string_view action;
    std::string_view syntax;
    int Shop::*first;
    int Shop::*second;
    std::string_view done;
};

constexpr ShopPair shop_pairs[] = {
    {"hours", "Syntax:  shop hours <#opening> <#closing>\n\r", &Shop::open, &Shop::close,
     "Shop hours set.\n\r"},
    {"profit", "Syntax:  shop profit <#buying%> <#selling%>\n\r", &Shop::markup, &Shop::markdown,
     "Shop profit set.\n\r"},
};

// Splits off two words and keeps the remainder as the last argument, so an item type may consist
// of several words. For "type 2 weapon" the action is "type", first is "2" and second is "weapon".
bool medit_shop(Char& ch, Mobile& proto, std::string_view argument) {
    auto [action, after_action] = one_argument(argument);
    auto [first, second] = one_argument(after_action);
    if (action.empty()) {
        send_to_char(shop_syntax, ch);
        return false;
    }
    for (const ShopPair& pair : shop_pairs) {
        // The whole word has to match; an abbreviation such as "prof" ends at the general syntax
        // text.
        if (action != pair.action) continue;
        if (!is_number(first) || !is_number(second)) {
            send_to_char(pair.syntax, ch);
            return false;
        }
        Shop& shop = shop_of(proto);
        // The row picks the fields: "profit 120 80" stores 120 in markup and 80 in markdown.
        shop.*pair.first = atoi_sat(first);
        shop.*pair.second = atoi_sat(second);
        send_to_char(pair.done, ch);
        return true;
    }
    if (action == "type") {
        if (!is_number(first) || second.empty()) {
            send_to_char("Syntax:  shop type <#0-4> <item type>\n\r", ch);
            return false;
        }
        const int slot = atoi_sat(first);
        // This must come before the cast to an unsigned index below, which would turn a negative
        // slot into a huge one. Slots 0 to 4 pass.
        if (slot < 0 || slot >= trade_slots) {
            ch_printf(ch, "REdit:  May sell %d items max.\n\r", trade_slots);
            return false;
        }
        const int type = stat_word(item_type_table, second);
        if (type == NO_FLAG) {
            send_to_char("REdit:  That type of item is not known (? type).\n\r", ch);
            return false;
        }
        shop_of(proto).trade[static_cast<std::size_t>(slot)] = type;
        send_to_char("Shop type set.\n\r", ch);
        return true;
    }
    if (action == "delete") {
        if (!proto.shop) {
            send_to_char("REdit:  Non-existant shop.\n\r", ch);
            return false;
        }
        free_shop(proto.shop);
        // show_mobile_proto and shop_of both test this pointer, so it must not keep pointing at
        // the freed shop. After this, a new setting starts a fresh shop.
        proto.shop = nullptr;
        send_to_char("Shop deleted.\n\r", ch);
        return true;
    }
    send_to_char(shop_syntax, ch);
    return false;
}

// The trigger types that mobile programs may have.
constexpr ProgType mobile_triggers[] = {
    PROG_GLOBAL,   PROG_SUB,   PROG_ACT,   PROG_SPEECH,  PROG_RAND,   PROG_GREET, PROG_ALL_GREET,
    PROG_LEAVE,    PROG_TIME,  PROG_REPOP, PROG_COMMAND, PROG_LOOK,   PROG_FIGHT, PROG_DEATH,
    PROG_HITPRCNT, PROG_ENTRY, PROG_GIVE,  PROG_BRIBE,   PROG_ATTACK, PROG_DELAY,
};

// What a clone takes from the prototype open in the editor.
void copy_mobile(Mobile& proto, const Mobile& source) {
    // Vnum and area are not copied, so the clone keeps its own identity. The shop is not taken
    // over either, which keeps two prototypes from pointing at one Shop.
    proto.name = source.name;
    proto.short_descr = source.short_descr;
    proto.long_descr = source.long_descr;
    proto.description = source.description;
    proto.spec_fun = source.spec_fun;
    proto.level = source.level;
    proto.act = source.act;
    proto.affected_by = source.affected_by;
    proto.race = source.race;
    proto.sex = source.sex;
    proto.parts = source.parts;
    proto.align = source.align;
    proto.class_index = source.class_index;
}

// Declared ahead because mobile_kind refers to medit_create, which in turn uses mobile_kind.
bool medit_create(Char& ch, std::string_view argument);

// What the shared prototype functions need to know about mobiles: how to find, make and link one,
// which editor to open, what to copy and which messages to send.
const PrototypeKind<Mobile> mobile_kind{
    .tag = "MEdit",
    .command = "medit",
    .lookup = get_mob_index,
    .make = new_mob_index,
    .link = link_mob_index,
    .editor = mobile_editor,
    .create = medit_create,
    .copy = copy_mobile,
    .cloned = "Mobile Cloned.\n\r",
    .taken = "MEdit:  Mobile vnum already exists.\n\r",
    .unknown = "MEdit:  That vnum does not exist.\n\r",
    .no_default = "MEdit:  There is no default mobile to edit.\n\r",
    .default_vnum = vnum::default_mobile,
};

bool medit_clone(Char& ch, std::string_view argument) { return clone_prototype(ch, argument, mobile_kind); }

bool medit_create(Char& ch, std::string_view argument) {
    Mobile* proto = new_prototype(ch, argument, false, mobile_kind);
    // Without a new prototype there is nothing to fill in or announce.
    if (!proto) return false;
    // Starting values for a fresh mobile: a humanoid body, no class, and ACT_NPC as its only act
    // flag. A later race word replaces the body parts.
    proto->parts = humanoid_parts;
    proto->class_index = -1;
    proto->act = {ACT_NPC};
    wiznet_printf(&ch, CHAN_CREATE, get_trust(ch), "%s has created a new mobile (%d).", ch.name, proto->vnum);
    send_to_char("Mobile Created.\n\r", ch);
    return true;
}

// Setting a race also replaces the body parts with those of the race, so limbs toggled earlier are
// lost; set the race first and adjust the limbs afterwards. A negative lookup result returns false
// and leaves the prototype untouched.
bool take_race(Mobile& proto, std::string_view line) {
    const int race = race_lookup_exact(line);
    if (race < 0) return false;
    proto.race = race;
    proto.parts = race_info(race).body_parts;
    return true;
}

// These named constants exist to be template arguments of set_word and toggle_words below.
constexpr FlagTable act_words{act_flags};
constexpr FlagTable affect_words{affect_flags};
constexpr FlagTable limbs_words{limbs_flags};

constexpr FlagTable sex_words{sex_table};

// The number is cast unchecked, so the values in sex_table have to be values of Sex.
void apply_sex(Mobile& proto, int sex) { proto.sex = static_cast<Sex>(sex); }

// Each row pairs a function that tries the typed line on the prototype with the message for
// success. Sex and race replace the old value, while the other three rows toggle flags and leave
// the rest of the set alone.
constexpr FlagWords<Mobile> mobile_flag_tables[] = {
    {set_word<Mobile, sex_words, apply_sex>, "Sex set.\n\r"},
    {take_race, "Race set.\n\r"},
    {toggle_words<Mobile, ActFlag, &Mobile::act, act_words>, "Act flag toggled.\n\r"},
    {toggle_words<Mobile, AffectFlag, &Mobile::affected_by, affect_words>, "Affect flag toggled.\n\r"},
    {toggle_words<Mobile, LimbFlag, &Mobile::parts, limbs_words>, "Body part flag toggled.\n\r"},
};

bool mobile_flag_words(Char& ch, std::string_view line) {
    return take_flag_words<Mobile>(ch, mobile_flag_tables, line);
}

// Handlers that work on the open prototype go through on_record; the bare ones, such as
// medit_clone, take just the character and the text. "delet" has a handler separate from that of
// "delete".
constexpr EditorRow medit_table[] = {
    {"alignment", on_record<Mobile, number_row<Mobile, &Mobile::align, alignment_rule>>},
    {"class", on_record<Mobile, medit_class>},
    {"clone", medit_clone},
    {"create", medit_create},
    {"delet", olc_delet},
    {"delete", olc_delete},
    {"desc", on_record<Mobile, long_text_row<Mobile, &Mobile::description, desc_syntax>>},
    {"level", on_record<Mobile, number_row<Mobile, &Mobile::level, level_rule>>},
    {"long", on_record<Mobile, text_row<Mobile, &Mobile::long_descr, long_rule>>},
    {"gmplist", olc_gmplist},
    {"mpshow", on_record<Mobile, mpshow_row<Mobile>>},
    {"mpadd", on_record<Mobile, mpadd_row<Mobile, mobile_triggers>>},
    {"mpdelete", on_record<Mobile, mpdelete_row<Mobile>>},
    {"mpedit", on_record<Mobile, mpedit_row<Mobile>>},
    {"name", on_record<Mobile, text_row<Mobile, &Mobile::name, name_rule>>},
    {"repop", on_record<Mobile, number_row<Mobile, &Mobile::repop, repop_rule>>},
    {"rsfind", on_record<Mobile, medit_rsfind>},
    {"shop", on_record<Mobile, medit_shop>},
    {"short", on_record<Mobile, text_row<Mobile, &Mobile::short_descr, short_rule>>},
    {"show", show_row<show_edited_proto<Mobile, show_mobile_proto>>},
    {"spec", on_record<Mobile, medit_spec>},
    {"?", olc_help},
    {"commands", show_commands},
    {"version", show_version},
};

// The caller must make sure that the mobile has a shop, as the pointer is used without a test.
void show_shop(const Mobile& proto, TextBuffer& out) {
    const Shop& shop = *proto.shop;
    out.printf(
        "&gShop data for &b[&r%5d&b]&g:&n\n\r\t&gMarkup for purchaser: &b[&c%d%%&b]&n\n\r\t&gMarkdown for seller:  "
        "&b[&c%d%%&b]&n\n\r",
        proto.vnum, shop.markup, shop.markdown);
    out.printf("\t&gHours: &c%d&g to &c%d&g.&n\n\r", shop.open, shop.close);
    for (int slot = 0; slot < trade_slots; ++slot) {
        const int type = shop.trade[static_cast<std::size_t>(slot)];
        // A type of zero or less counts as an unused slot and is not listed.
        if (type <= 0) continue;
        if (slot == 0) {
            out.add("\t&gNumber Trades Type&n\n\r");
            out.add("\t&B------ -----------&n\n\r");
        }
        out.printf("\t&b[&c%4d&b]&n &y%s&n\n\r", slot, flag_string(item_type_table, type));
    }
}

}  // namespace

// Stands outside the unnamed namespace, and the extern declaration in the header gives this const
// external linkage, so other sources can name it.
const EditorKind mobile_editor{
    .state = "MEdit",
    .commands = medit_table,
    .show = show_edited_proto<Mobile, show_mobile_proto>,
    .area = edited_proto_area<Mobile>,
    .refusal = "MEdit: Insufficient security to modify area.\n\r",
    .navigate = navigate_protos<Mobile, get_mob_index>,
    .nowhere = "There is no mobile there.\n\r",
    .unsecured_interpret = true,
    .flag_words = mobile_flag_words,
};

// Collects the whole display in one buffer and sends it once at the end.
void show_mobile_proto(Char& ch, const Mobile& proto) {
    TextBuffer out(4096);
    show_proto_heading(out, proto.vnum, proto.name, proto.area);
    out.printf("&gLevel:        &b[&c%5d&b]&g            Race:        &b[&c%s&b]&n\n\r", proto.level,
               race_info(proto.race).name);
    out.printf("&gRepop:        &b[&c%4d&b/&c1000&b]&g        Class:       &b[&c%s&b]&n\n\r", proto.repop,
               proto.class_index < 0 ? "none" : class_info(proto.class_index).name);
    out.printf("&gAlign:        &b[&c%5d&b]&g            Sex:         &b[&c%s&b]&n\n\r", proto.align,
               proto.sex == SEX_MALE     ? "male"
               : proto.sex == SEX_FEMALE ? "female"
                                         : "neutral");
    out.printf("&gAct:          &b[&c%s&b]&n\n\r", flag_string(act_flags, proto.act));
    // Flag lists can grow long, so these two are wrapped. The visible label up to and including
    // the bracket takes 15 columns, the same number that wrap_text is given.
    out.add(wrap_text(
        format("&gAffected by:  &b[&c%s&b]&n\n\r", flag_string(affect_flags, proto.affected_by)), 79, 15));
    out.add(
        wrap_text(format("&gBody Parts:   &b[&c%s&b]&n\n\r", flag_string(limbs_flags, proto.parts)), 79, 15));
    if (proto.spec_fun) out.printf("&gSpec fun:     &b[&c%s&b]&n\n\r", spec_name(proto.spec_fun));
    out.add("&gShort descr:  &w");
    out.add(proto.short_descr);
    out.add("\n\r&gLong descr:\n\r&w");
    out.add(proto.long_descr);
    out.add("&n&gDescription:\n\r&w");
    out.add(proto.description);
    out.add("&n");
    if (proto.shop) show_shop(proto, out);
    send_to_char(unhide_colour(out.text()), ch);
}

// Handles one line typed while the editor is open.
void medit(Descriptor& d, std::string_view line) { run_editor(d, line, mobile_editor); }

// Uses mobile_kind rather than mobile_editor, because entering may involve finding or creating a
// prototype first.
void do_medit(Char& ch, std::string_view argument) { enter_proto_editor(ch, argument, mobile_kind); }
