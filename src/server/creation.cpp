#include "server/creation.h"

#include <array>
#include <cctype>
#include <cmath>
#include <string>

#include "base/arith.h"
#include "base/log.h"
#include "base/random.h"
#include "base/text.h"
#include "commands/info/help.h"
#include "commands/info/information.h"
#include "commands/info/settings.h"
#include "commands/talk/channels.h"
#include "commands/talk/wiznet.h"
#include "server/login.h"
#include "world/output/buffer.h"
#include "world/output/send.h"
#include "world/records/char.h"
#include "world/records/descriptor.h"
#include "world/records/object.h"
#include "world/records/sysinfo.h"
#include "world/records/world.h"
#include "world/rules/carrying.h"
#include "world/rules/equipment.h"
#include "world/rules/experience.h"
#include "world/rules/instances.h"
#include "world/rules/placement.h"
#include "world/rules/stats.h"
#include "world/storage/password.h"
#include "world/tables/classes.h"
#include "world/tables/flag_lookup.h"
#include "world/tables/races.h"
#include "world/tables/skills.h"
#include "world/vnums.h"

namespace {

constexpr std::string_view press_return = "\n\r&cPress Return to continue:&n\n\r";
constexpr std::string_view sex_question =
    "\n\r&gWhat sex would you prefer to be:\n\r(&yMale&g/&yFemale&g/&yNeutral&g) ? ";
constexpr int sphere_point_cost = 25;  // maximum mana per point of a sphere

struct Statistic {
    int PcData::*value;
};
// In the order of the rolls and of the race modifiers.
constexpr Statistic statistics[] = {
    {&PcData::strength},  {&PcData::intelligence}, {&PcData::wisdom},
    {&PcData::dexterity}, {&PcData::constitution},
};
// A class's prime attribute (1 strength, 2 dexterity, 3 intelligence, 4
// wisdom, 5 constitution) as an index of the statistics above.
constexpr int prime_statistic[] = {-1, 0, 3, 1, 2, 4};

struct SphereLook {
    const char* colour;
    const char* name;
};
constexpr SphereLook spheres[sphere_count] = {
    {"&c", "air"}, {"&y", "earth"}, {"&r", "fire"}, {"&w", "spirit"}, {"&b", "water"},
};

const ClassInfo& class_of(const Char& ch) { return class_info(ch.class_index); }
const RaceInfo& race_of(const Char& ch) { return race_info(ch.race); }

char first_letter(std::string_view line) {
    return line.empty() ? '\0' : static_cast<char>(std::tolower(static_cast<unsigned char>(line.front())));
}
// A blank line reaches the handlers as one space.
std::string_view typed(std::string_view line) { return line == " " ? std::string_view() : line; }

void ask_password_again(Descriptor& d) {
    write_to_buffer(d, echo_off_str);
    set_con_state(d, "getNewPasswd");
}

void show_class_list(Descriptor& d) {
    std::string text = "&gSelect a class [&y";
    for (int i = 0; i < base_class_count; ++i) {
        if (i) text += ' ';
        text += class_table[i].who_name;
    }
    text += "&g]:&n ";
    write_to_buffer(d, text);
    set_con_state(d, "getClass");
}

void show_race_list(Descriptor& d) {
    std::string text = "&gSelect a race from the following\n\r&y";
    int shown = 0;
    for (int i = 0; i < race_count; ++i) {
        if (!race_is_choosable(i)) continue;
        const RaceInfo& race = race_table[static_cast<std::size_t>(i)];
        if (shown % 4 == 0) text += "    ";
        text += format("%-18s", race.name);
        if (++shown % 4 == 0) text += "\n\r";
    }
    text += "\n\r&gYour choice:&n ";
    write_to_buffer(d, text);
    set_con_state(d, "getRace");
}

void send_points_left(Char& ch) {
    const int points = ch.practice;
    ch_printf(ch, "&gYou have %d point%s left to spend:&n ", points, points == 1 ? "" : "s");
}

void raise_sphere(Char& ch, int sphere, int by) {
    ch.pcdata->magic_bonus[sphere] += by;
    ch.maxmana[sphere] += by * sphere_point_cost;
    ch.mana[sphere] = ch.maxmana[sphere];
}

// The sphere a word names; "generic" is a word of the table but no sphere.
int sphere_of(std::string_view word) {
    const int value = flag_lookup(word, magic_table);
    return value >= 0 && value < sphere_count ? value : -1;
}

// The handlers of the words of the magic step; true when the points left are shown after.
using MagicHandler = bool (*)(Descriptor& d, Char& ch, std::string_view argument);

bool magic_list(Descriptor&, Char& ch, std::string_view) {
    show_magic_stats(ch);
    return false;
}

bool magic_add(Descriptor&, Char& ch, std::string_view argument) {
    const std::string word = Args(argument).word();
    if (!str_cmp(word, "all")) {
        if (ch.practice < sphere_count) {
            send_to_char("You don't have 5 points to spend.\n\r", ch);
            return true;
        }
        ch.practice -= sphere_count;
        for (int sphere = 0; sphere < sphere_count; ++sphere) raise_sphere(ch, sphere, 1);
        send_to_char("You increase all spheres by 1.\n\r", ch);
        return true;
    }
    const int sphere = sphere_of(word);
    if (sphere < 0) {
        send_to_char("You must choose the sphere or 'all':\n\r    air, earth, fire, spirit, water.\n\r", ch);
    } else if (ch.practice <= 0) {
        send_to_char("You have used up all your available points.\n\rType 'done' to go on.\n\r", ch);
    } else {
        --ch.practice;
        raise_sphere(ch, sphere, 1);
        ch_printf(ch, "You increase your %s skill by 1.\n\r", spheres[sphere].name);
    }
    return true;
}

bool magic_subtract(Descriptor&, Char& ch, std::string_view argument) {
    const int sphere = sphere_of(Args(argument).word());
    if (sphere < 0) {
        send_to_char("You must choose the sphere:\n\r    air, earth, fire, spirit or water.\n\r", ch);
    } else if (ch.pcdata->magic_bonus[sphere] == 0) {
        send_to_char("You are at the minimum value for that sphere.\n\r", ch);
    } else {
        ++ch.practice;
        raise_sphere(ch, sphere, -1);
        ch_printf(ch, "You decrease your %s skill by 1.\n\r", spheres[sphere].name);
    }
    return true;
}

bool magic_help(Descriptor&, Char& ch, std::string_view argument) {
    if (!argument.empty()) {
        do_help(ch, argument);
        return true;
    }
    send_to_char(
        "This section allows you to customise your magic ability.\n\r"
        "You can add or subtract from your skill in each sphere.\n\r"
        "Use 'add <sphere>' to add a magic point to a sphere.\n\r"
        "You can also use 'add all' to add to all spheres.\n\r"
        "Use 'subtract <sphere>' to take a point back.\n\r"
        "'list' shows your current magic, 'help' shows this help.\n\r"
        "Type 'done' when you are finished.\n\r",
        ch);
    return true;
}

bool magic_done(Descriptor& d, Char& ch, std::string_view) {
    if (ch.practice > 0) {
        send_to_char("But you have more points to spend!\n\r", ch);
        return false;
    }
    for (int sphere = 0; sphere < sphere_count; ++sphere) {
        ch.pcdata->magic[sphere] += ch.pcdata->magic_bonus[sphere];
        ch.pcdata->magic_bonus[sphere] = 0;
    }
    finish_new_player(d);
    return false;
}

bool magic_back(Descriptor& d, Char& ch, std::string_view) {
    roll_stats(ch);
    set_con_state(d, "reroll");
    return false;
}

struct MagicWord {
    const char* word;
    MagicHandler handler;
    bool whole = false;  // the word must be typed in full
};
constexpr MagicWord magic_words[] = {
    {"list", magic_list}, {"add", magic_add},   {"subtract", magic_subtract},
    {"help", magic_help}, {"done", magic_done}, {"back", magic_back, true},
};

// The statistics are accepted: the spheres start from the race's gifts.
void accept_statistics(Descriptor& d, Char& ch) {
    const RaceInfo& race = race_of(ch);
    for (int sphere = 0; sphere < sphere_count; ++sphere) {
        ch.mana[sphere] = ch.maxmana[sphere] = 50;
        int& magic = ch.pcdata->magic[sphere];
        magic = 2;
        ch.pcdata->magic_bonus[sphere] = 0;
        const int gift = race.mana_gain[sphere];
        const int half_gift = gift / 2;
        if (gift > 5)
            magic = static_cast<int>(2 + std::log(static_cast<double>(half_gift)));
        else if (gift < 0)
            magic -= std::min(2, -gift / 10);
    }
    const int points = class_of(ch).mana_factor;
    if (points == 0) return finish_new_player(d);
    ch.practice = points;
    show_magic_stats(ch);
    set_con_state(d, "magic");
}

Room* start_room(const Char& ch) {
    if (Room* room = get_room_index(class_of(ch).start_room)) return room;
    if (Room* room = get_room_index(vnum::temple)) return room;
    return get_room_index(vnum::limbo);
}

void learn(Char& ch, std::string_view skill, int percent) {
    const int sn = skill_lookup(skill);
    if (sn >= 0 && sn < MAX_SKILL) ch.pcdata->skill[static_cast<std::size_t>(sn)] = percent;
}

void outfit(Char& ch, int vnum, WearLoc where, int level) {
    Object* proto = get_obj_index(vnum);
    if (!proto) return bug("New player equipment: no object %d.", vnum);
    Obj& obj = create_object(proto, level);
    obj_to_char(obj, ch);
    equip_char(ch, obj, where);
}

}  // namespace

void con_confirm_name(Descriptor& d, std::string_view line) {
    switch (first_letter(typed(line))) {
        case 'y':
            write_to_buffer(d, format("&gGive me a password for %s:&n %s", d.character->name, echo_off_str));
            return set_con_state(d, "getNewPasswd");
        case 'n':
            write_to_buffer(d, "Ok, what IS it, then? ");
            free_char(d.character);
            d.character = nullptr;
            return set_con_state(d, "getName");
        default: write_to_buffer(d, "&rPlease type Yes or No?&n ");
    }
}

void con_get_new_passwd(Descriptor& d, std::string_view line) {
    Char& ch = *d.character;
    if (line.size() < 5)
        return write_to_buffer(d, "&rPassword must be at least five characters long.&g\n\rPassword: ");
    const std::string hash = password_hash(line, ch.name);
    if (hash.empty() || hash.find('~') != std::string::npos)
        return write_to_buffer(d, "&rNew password not acceptable, try again.\n\r&gPassword: ");
    ch.pcdata->password = hash;
    write_to_buffer(d, "&gPlease retype password:&n ");
    set_con_state(d, "confirmPasswd");
}

void con_confirm_passwd(Descriptor& d, std::string_view line) {
    if (!password_matches(line, d.character->pcdata->password)) {
        write_to_buffer(d, "Passwords don't match.\n\rRetype password: ");
        return set_con_state(d, "getNewPasswd");
    }
    write_to_buffer(d, echo_on_str);
    write_to_buffer(d, sex_question);
    set_con_state(d, "getSex");
}

void con_get_sex(Descriptor& d, std::string_view line) {
    Char& ch = *d.character;
    line = typed(line);
    if (!line.empty() && !str_prefix(line, "back")) {
        write_to_buffer(d, "Please enter your new password:");
        return ask_password_again(d);
    }
    switch (first_letter(line)) {
        case 'm': ch.sex = SEX_MALE; break;
        case 'f': ch.sex = SEX_FEMALE; break;
        case 'n': ch.sex = SEX_NEUTRAL; break;
        case 'h':
            return write_to_buffer(
                d, "It's all aesthetic, what would you prefer to be?\n\rIt's up to you (M/F/N): ");
        default: return write_to_buffer(d, "That's not a sex.\n\rWhat IS your sex? ");
    }
    write_to_buffer(d, press_return);
    set_con_state(d, "displayClass");
}

void con_display_class(Descriptor& d, std::string_view) { show_class_list(d); }

void con_get_class(Descriptor& d, std::string_view line) {
    Char& ch = *d.character;
    line = typed(line);
    if (line.empty()) return show_class_list(d);
    if (!str_cmp(line, "back")) {
        write_to_buffer(d, sex_question);
        return set_con_state(d, "getSex");
    }
    if (!str_cmp(line, "help")) {
        write_to_buffer(d,
                        "Here you choose your class, just type the name,\n\r"
                        "of the class you want to choose.  If you want to\n\r"
                        "choose another sex, type 'back'\n\r"
                        "Type 'help <subject>' to get help on any subject.\n\r"
                        "Press anter on an empty line to show a list of races.\n\r");
        return show_class_list(d);
    }
    if (!str_prefix("help ", line)) {
        do_help(ch, line.substr(5));
        return write_to_buffer(d, "Your class now? ");
    }
    for (int i = 0; i < base_class_count; ++i) {
        if (str_prefix(line, class_table[i].who_name)) continue;
        ch.class_index = i;
        write_to_buffer(d, "\n\r");
        do_help(ch, class_table[i].name);
        write_to_buffer(d, "&gAre you sure you want this class?&n ");
        return set_con_state(d, "confirmClass");
    }
    write_to_buffer(d, "That's not a class.\n\rWhat IS your class? ");
}

void con_confirm_class(Descriptor& d, std::string_view line) {
    write_to_buffer(d, press_return);
    set_con_state(d, first_letter(typed(line)) == 'y' ? "displayRace" : "displayClass");
}

void con_display_race(Descriptor& d, std::string_view) { show_race_list(d); }

void con_get_race(Descriptor& d, std::string_view line) {
    Char& ch = *d.character;
    line = typed(line);
    if (line.empty()) return show_race_list(d);
    if (!str_cmp(line, "back")) return show_class_list(d);
    if (!str_cmp(line, "help")) {
        return write_to_buffer(d,
                               "This is where you choose which race your character will be.\n\r"
                               "Choose carefully this is an important choice.\n\r"
                               "Type 'help <subject>' to get help on any subject.\n\r"
                               "Press anter on an empty line to show a list of races.\n\r"
                               "So, what will it be then?");
    }
    if (!str_prefix("help ", line)) {
        do_help(ch, line.substr(5));
        return write_to_buffer(d, "Your race again? ");
    }
    for (int i = 0; i < race_count; ++i) {
        const RaceInfo& race = race_table[static_cast<std::size_t>(i)];
        if (!race_is_choosable(i) || str_prefix(line, race.name)) continue;
        ch.race = i;
        write_to_buffer(d, "\n\r");
        do_help(ch, race.name);
        write_to_buffer(d, "\n\r");
        do_raceinfo(ch, race.name);
        write_to_buffer(d, "&gAre you sure you want this race?&n ");
        return set_con_state(d, "confirmRace");
    }
    write_to_buffer(d, "That is not a race.\n\rWhat IS your race? ");
}

void con_confirm_race(Descriptor& d, std::string_view line) {
    if (first_letter(typed(line)) == 'y') {
        roll_stats(*d.character);
        return set_con_state(d, "reroll");
    }
    write_to_buffer(d, press_return);
    set_con_state(d, "displayRace");
}

void con_reroll(Descriptor& d, std::string_view line) {
    Char& ch = *d.character;
    line = typed(line);
    if (!str_cmp(line, "back")) return set_con_state(d, "displayClass");
    if (!str_cmp(line, "help")) {
        return write_to_buffer(d,
                               "Here you get to decide on a little randomisation for your character.\n\r"
                               "Just say yes when you like the stats you see.\n\r"
                               "If you don't know what they are try the helps and just choose it\n\r"
                               "when the left number (actual) is about the same as the right number "
                               "(average)\n\r"
                               "Are they ok? ");
    }
    if (!str_prefix("help ", line)) {
        do_help(ch, line.substr(5));
        return write_to_buffer(d, "Are you happy with these? ");
    }
    if (first_letter(line) == 'y') return accept_statistics(d, ch);
    roll_stats(ch);
}

void con_magic(Descriptor& d, std::string_view line) {
    Char& ch = *d.character;
    Args args(typed(line));
    const std::string word = args.word();
    for (const MagicWord& row : magic_words) {
        if (row.whole ? str_cmp(word, row.word) : str_prefix(word, row.word)) continue;
        if (row.handler(d, ch, args.rest())) send_points_left(ch);
        return;
    }
    send_points_left(ch);
}

void roll_stats(Char& ch) {
    send_to_char("\n\r&cRerolling character stats...&n\n\r", ch);
    const StatMods& mods = race_of(ch).stat_mod;
    const std::array<int, 5> normal{15 + mods.strength, 15 + mods.intelligence, 15 + mods.wisdom,
                                    15 + mods.dexterity, 15 + mods.constitution};
    for (std::size_t i = 0; i < std::size(statistics); ++i) {
        ch.pcdata->*statistics[i].value = normal[i];
    }
    const int prime = static_cast<int>(class_of(ch).attr_prime);
    if (prime >= 1 && prime <= 5) ++(ch.pcdata->*statistics[prime_statistic[prime]].value);
    for (int i = 0; i < 5; ++i) {
        ++(ch.pcdata->*statistics[number_range(0, 4)].value);
        --(ch.pcdata->*statistics[number_range(0, 4)].value);
    }
    std::string text;
    for (std::size_t i = 0; i < std::size(statistics); ++i) {
        const int value = ch.pcdata->*statistics[i].value;
        const char* colour = value < normal[i] ? "&r" : "&g";
        switch (i) {
            case 0:
                text += format("&bStrength       %s%2d (racial normal %2d)&n\n\r", colour, value, normal[i]);
                break;
            case 1:
                text += format("&bIntelligence   %s%2d (racial normal %2d)&n\n\r", colour, value, normal[i]);
                break;
            case 2:
                text += format("&bWisdom         %s%2d (racial normal %2d)&n\n\r", colour, value, normal[i]);
                break;
            case 3:
                text += format("&bDexterity      %s%2d (racial normal %2d)&n\n\r", colour, value, normal[i]);
                break;
            default:
                text += format("&bConstitution   %s%2d (racial normal %2d)&n\n\r", colour, value, normal[i]);
        }
    }
    text += "&gAre you happy with these stats?&n ";
    send_to_char(text, ch);
}

void show_magic_stats(Char& ch) {
    std::string text = "&gYour current magic statistics are:\n\rSphere    Skill  Mana\n\r";
    for (int sphere = 0; sphere < sphere_count; ++sphere)
        text += format("%s%-9s %3d %6d\n\r", spheres[sphere].colour, spheres[sphere].name,
                       get_magic(ch, sphere), ch.maxmana[sphere]);
    text += "\n\r&cCommands: list, add, subtract, help, done.\n\r";
    send_to_char(text, ch);
    send_points_left(ch);
}

void finish_new_player(Descriptor& d) {
    Char& ch = *d.character;
    ++sysinfo.new_chars;
    log_string("%s (%s) new player.", ch.name, d.host);
    wiznet_printf(&ch, CHAN_LOGINS, 0, "%s (%s) new player.", ch.name, d.host);
    send_on_channel(nullptr, format("Please welcome %s to the game!", ch.name), CHAN_INFO, "INFO");
    send_to_char("\n\r", ch);
    ch.pcdata->page = 20;
    do_help(ch, "motd");
    set_con_state(d, "readMOTD");
}

void start_new_player(Char& ch) {
    if (Room* room = start_room(ch))
        char_to_room(ch, *room);
    else
        bug("New player %s has no room to start in.", ch.name);

    if (ch.class_index == CLASS_THIEF) learn(ch, "dagger pro", 75);
    if (ch.class_index == CLASS_WARRIOR) learn(ch, "short sword pro", 75);

    const RaceInfo& race = race_of(ch);
    ch.level = 1;
    ch.tnl = saturate(static_cast<long long>(race_exp_base(ch.race)) * 100);
    ch.parts = race.body_parts;
    ch.align = race.alignment;
    ch.gold = number_fuzzy(3) * number_fuzzy(4) * number_fuzzy(5) * 9 + 5500;

    ch.hp = ch.maxhp = 20;
    ch.mana = ch.maxmana;
    ch.move = ch.maxmove = 100;
    ch.practice = 400;
    set_title(ch, format("the %s %s", race.name, class_of(ch).name));
    ch.pcdata->prompt = "<%h/%Hhp %m/%Mm %v/%Vmv %xtnl> ";
    ch.pcdata->full = ch.pcdata->thirst = 10000;

    const ClassInfo& cls = class_of(ch);
    outfit(ch, vnum::newcomer_light, LOC_LFLOAT, 0);
    outfit(ch, cls.mana_factor > 0 ? vnum::newcomer_robe : vnum::newcomer_vest, LOC_BODY, 0);
    outfit(ch, vnum::newcomer_shield, LOC_SHIELD, 0);
    outfit(ch, cls.weapon_vnum, LOC_RWIELDED, 1);

    advance_level(ch, false);
}
