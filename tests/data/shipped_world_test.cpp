// The world shipped in data/ must load through the server's own readers
// without a single complaint, and hold what the rules name by number and by
// topic. Each check loads the world in a child process of its own, so that
// the other tests keep an empty world.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "base/log.h"
#include "base/text.h"
#include "platform/files.h"
#include "world/records/area.h"
#include "world/records/help.h"
#include "world/records/plane.h"
#include "world/records/room.h"
#include "world/records/social.h"
#include "world/records/world.h"
#include "world/rules/lookups.h"
#include "world/rules/resets.h"
#include "world/rules/visibility.h"
#include "world/storage/record_schema.h"
#include "world/storage/schema.h"
#include "world/tables/command_table.h"
#include "world/tables/directions.h"
#include "world/tables/races.h"
#include "world/vnums.h"

namespace {

namespace fs = std::filesystem;

// data/ beside the tests folder that holds this file.
fs::path shipped_world() { return fs::path(__FILE__).parent_path().parent_path().parent_path() / "data"; }

// What went wrong, written to the error output for the parent to show.
int problems = 0;
void problem(const std::string& text) {
    std::fprintf(stderr, "%s\n", text.c_str());
    ++problems;
}
// The copy of the world that a check works in, so that the files it writes
// (the bug report among them) stay out of the source tree.
fs::path working_copy;
[[noreturn]] void finish() {
    if (!working_copy.empty()) {
        fs::current_path(fs::temp_directory_path());
        fs::remove_all(working_copy);
    }
    std::exit(problems == 0 ? 0 : 1);
}

std::vector<std::string> area_files() {
    std::ifstream list(shipped_world() / "area" / "AREA.LST");
    std::vector<std::string> files;
    for (std::string word; list >> word && word[0] != '$';) files.push_back(word);
    return files;
}

// Reads every file the boot reads, in its order, and reports every complaint.
void load_world() {
    working_copy =
        fs::temp_directory_path() / ("verdane-shipped-world-" + std::to_string(std::random_device{}()));
    fs::remove_all(working_copy);
    fs::copy(shipped_world(), working_copy, fs::copy_options::recursive);
    fs::current_path(working_copy);
    set_log_hooks({.on_bug = [](std::string_view line) { problem(std::string(line)); }});
    booting = true;
    const auto load = [](const std::string& path) {
        if (open_file_reading(path, stored_types()) != FileLoad::loaded) problem("failed to load " + path);
    };
    load("SYSINFO.TXT");
    for (const char* file :
         {"system/religion.txt", "system/clans.txt", "system/planes.txt", "system/socials.txt"})
        load(file);
    const auto files = area_files();
    if (files.empty()) problem("no area files listed");
    for (const auto& file : files) load("area/" + file);
    for (const char* file : {"system/highest.txt", "system/buried.txt"}) load(file);
    booting = false;
}

// The first help that a reader of that trust gets for the topic.
const Help* first_help(std::string_view topic, int trust = 1000) {
    for (const Help& help : help_list) {
        if (std::abs(help.level) > trust) continue;
        for (auto [keyword, rest] = one_argument(help.name); !keyword.empty();
             std::tie(keyword, rest) = one_argument(rest))
            if (is_name(topic, keyword)) return &help;
    }
    return nullptr;
}

// A topic that the code shows by name must find an entry that carries the
// topic itself as a keyword, not one that merely begins like it.
void expect_own_help(std::string_view topic, int trust = 1000) {
    const Help* help = first_help(topic, trust);
    if (!help) return problem("no help for " + std::string(topic));
    for (auto [keyword, rest] = one_argument(help->name); !keyword.empty();
         std::tie(keyword, rest) = one_argument(rest))
        if (!str_cmp(keyword, topic)) return;
    problem("help " + std::string(topic) + " finds " + std::string(std::string_view(help->name)));
}

void check_fixed_records() {
    for (int vnum : {2, 3, 4, 700, 3001, 3024, 3025})
        if (!get_room_index(vnum)) problem("no room " + std::to_string(vnum));
    for (int vnum : {3, 10, 11, 12, 13, 14})
        if (!get_mob_index(vnum)) problem("no mobile " + std::to_string(vnum));
    struct Kind {
        int vnum;
        ItemType type;
        bool take;
    };
    for (const Kind& kind :
         {Kind{1, ITEM_TRASH, false},      Kind{2, ITEM_MONEY, true},       Kind{3, ITEM_MONEY, true},
          Kind{10, ITEM_NPC_CORPSE, true}, Kind{11, ITEM_PC_CORPSE, false}, Kind{13, ITEM_FOOD, true},
          Kind{20, ITEM_FOOD, true},       Kind{21, ITEM_LIGHT, true},      Kind{22, ITEM_FOUNTAIN, false},
          Kind{23, ITEM_PORTAL, false},    Kind{24, ITEM_PORTAL, false},    Kind{26, ITEM_FOOD, true},
          Kind{36, ITEM_FOOD, true},       Kind{39, ITEM_PILL, true},       Kind{44, ITEM_PORTAL, false},
          Kind{45, ITEM_WEAPON, true},     Kind{50, ITEM_LIMB, true},       Kind{63, ITEM_LIMB, true},
          Kind{3700, ITEM_WEAPON, true},   Kind{3701, ITEM_WEAPON, true},   Kind{3702, ITEM_WEAPON, true},
          Kind{3703, ITEM_WEAPON, true},   Kind{3704, ITEM_WEAPON, true},   Kind{3707, ITEM_ARMOUR, true},
          Kind{3708, ITEM_ARMOUR, true},   Kind{3718, ITEM_ARMOUR, true},   Kind{3726, ITEM_LIGHT, true}}) {
        const Object* proto = get_obj_index(kind.vnum);
        const std::string name = "object " + std::to_string(kind.vnum);
        if (!proto) {
            problem("no " + name);
            continue;
        }
        if (proto->item_type != kind.type) problem(name + " has the wrong type");
        if (proto->wear_flags.has(WEAR_TAKE) != kind.take) problem(name + " has the wrong take");
        if (proto->level > 6) problem(name + " is above level 6");
    }
    for (int vnum : {37, 38, 42, 43, 46, 8903})
        if (!get_obj_index(vnum)) problem("no object " + std::to_string(vnum));
    if (const Object* corpse = get_obj_index(11); corpse && std::string_view(corpse->name) != "corpse")
        problem("the player corpse is not named corpse");
    if (const Object* pile = get_obj_index(3);
        pile && std::string_view(pile->short_descr).find("%d") == std::string_view::npos)
        problem("the pile of coins has no amount in its short description");
    if (const Room* shop = get_room_index(3024); shop && !shop->flags.has(ROOM_PET_SHOP))
        problem("room 3024 is no pet shop");
}

void check_helps() {
    for (const char* topic :
         {"summary",        "contents",       "new hero",   "multi-class", "religion",
          "trade",          "Zarn",           "wizlist",    "note",        "OLCEXIT",
          "poseset",        "scriptsave",     "repeat",     "ITEM_LIGHT",  "ITEM_SCROLL_POTION_PILL",
          "ITEM_STAFF",     "ITEM_WEAPON",    "ITEM_MONEY", "ITEM_ARMOUR", "ITEM_FURNITURE",
          "ITEM_CONTAINER", "ITEM_DRINK",     "ITEM_FOOD",  "ITEM_CORPSE", "ITEM_FOUNTAIN",
          "ITEM_PORTAL",    "ITEM_EXPLOSIVE", "ITEM_LIMB",  "ITEM_BOOK",   "ITEM_GEM"})
        expect_own_help(topic);
    // What a new character, of trust 1, is shown at creation.
    for (const char* topic : {"motd", "Mage", "Cleric", "Thief", "Warrior", "Martial Artist"})
        expect_own_help(topic, 1);
    expect_own_help("imotd", 250);
    for (int race = 0; race < race_count; ++race)
        if (race_is_choosable(race)) expect_own_help(race_table[race].name, 1);
    for (const Command& command : cmd_table)
        if (*command.name && !first_help(command.name))
            problem(std::string("no help for the command ") + command.name);
    if (help_list.empty()) return problem("no helps");
    const std::string_view greeting = help_list.front()->text;
    if (greeting.find("name") == std::string_view::npos || greeting.find('?') == std::string_view::npos)
        problem("the greeting does not ask for a name");
}

// Every room meant for mortals is reached from the temple and leads back to
// it, through exits and through the portals that lie in rooms.
void check_paths() {
    static std::map<int, std::set<int>> ways;
    for_each_room_index([](Room& room) {
        auto& out = ways[room.vnum];
        for (const Exit* exit : room.exits)
            if (exit && exit->to_vnum > 0) out.insert(exit->to_vnum);
        for (const Reset& reset : room.resets) {
            const Object* proto = reset.command == 'O' ? get_obj_index(reset.first_arg) : nullptr;
            if (proto && proto->item_type == ITEM_PORTAL) out.insert(proto->value[0]);
        }
    });
    const auto spread = [](bool forward) {
        std::set<int> seen{vnum::temple};
        for (std::vector<int> todo{vnum::temple}; !todo.empty();) {
            const int at = todo.back();
            todo.pop_back();
            for (const auto& [from, to] : ways)
                for (int next : to) {
                    const int step = forward ? (from == at ? next : -1) : (next == at ? from : -1);
                    if (step > 0 && seen.insert(step).second) todo.push_back(step);
                }
        }
        return seen;
    };
    const std::set<int> reached = spread(true), leave = spread(false);
    const std::set<int> not_for_mortals{2, 4, 700,
                                        3025};  // the void, the battle tent, the immortals, the kennels
    for (const auto& [vnum, out] : ways) {
        if (vnum < 100 && vnum != 3) continue;
        if (not_for_mortals.contains(vnum)) continue;
        if (!reached.contains(vnum)) problem("room " + std::to_string(vnum) + " cannot be reached");
        if (!leave.contains(vnum)) problem("room " + std::to_string(vnum) + " cannot be left");
        for (int to : out)
            if (!get_room_index(to))
                problem("room " + std::to_string(vnum) + " leads to no room " + std::to_string(to));
    }
}

// A social whose word a mortal's command takes first can never be used.
void check_socials() {
    bool snore = false;
    for (const auto& bucket : social_hash)
        for (const Social& social : bucket) {
            const std::string_view name = social.name;
            snore |= name == "snore";
            if (const Command* command = find_command(name, 1))
                problem("the social " + std::string(name) + " is taken by the command " + command->name);
            for (const SharedString* text : {&social.cna, &social.ona})
                if (std::string_view(*text).find("$N") != std::string_view::npos)
                    problem("the social " + std::string(name) + " names a victim when there is none");
        }
    if (!snore) problem("no social snore");
}

void check_counts() {
    if (load_counts.room < 90) problem("fewer than 90 rooms");
    if (load_counts.social < 60) problem("fewer than 60 socials");
}

void check_poses() {
    set_log_hooks({.on_bug = [](std::string_view line) { problem(std::string(line)); }});
    for (const char* who :
         {"Mag", "Cle", "Thi", "War", "Mar", "Sor", "Wlk", "Ill", "Ran", "Psi", "Bis", "Jes",
          "Pal", "Mon", "Asn", "Cru", "Nin", "Kni", "Sam", "Mys", "Bld", "Ang", "Dum"}) {
        const std::string path = (shipped_world() / "system" / "poses" / who).string();
        auto text = platform::read_file(path);
        if (!text) {
            problem("no pose file " + path);
            continue;
        }
        Reader in{path, std::move(*text)};
        int poses = 0;
        for (const TypeRow* type = nullptr; next_item(in, stored_types(), type) == NextItem::item;) {
            Pose* pose = std::string_view(type->name) == "Pose"
                             ? load_item(in, record_type(static_cast<const Pose*>(nullptr)))
                             : nullptr;
            if (!pose) {
                problem("a bad item in " + path);
                break;
            }
            record_type(static_cast<const Pose*>(nullptr)).release(pose);
            ++poses;
        }
        if (poses == 0) problem("no poses in " + path);
    }
}

// A newcomer's way from the Hall to the Yard and its practice hall, as the
// Hall's board and the guide tell it, must be lit on a cloudy night by the
// lights of its rooms alone: one who died there walks back without his own.
void check_the_way_at_night() {
    fix_exits();
    for (Area& area : area_list) reset_area(area);
    for (Plane& plane : plane_list) {
        plane.sunlight = 0;
        plane.sky = 1;
    }
    const int way[] = {DIR_SOUTH, DIR_SOUTH, DIR_WEST,  DIR_WEST,  DIR_WEST,
                       DIR_WEST,  DIR_WEST,  DIR_SOUTH, DIR_NORTH, DIR_NORTH};
    const Room* room = get_room_index(vnum::temple);
    for (int dir : way) {
        const Exit* exit = room ? room->exits[dir] : nullptr;
        if (!exit || !exit->to_room) return problem("the way to the Yard is broken");
        room = exit->to_room;
        if (room_is_dark(*room)) problem("room " + std::to_string(room->vnum) + " is dark at night");
    }
}

// Runs the check in a child process and ends it with the verdict.
[[noreturn]] void run(void (*check)(), bool with_world = true) {
    if (with_world) load_world();
    check();
    finish();
}

TEST(ShippedWorld, EveryFileTheBootReadsLoadsWithoutAComplaint) {
    EXPECT_EXIT(run(check_counts), ::testing::ExitedWithCode(0), "");
}

TEST(ShippedWorld, HoldsWhatTheRulesNameByNumber) {
    EXPECT_EXIT(run(check_fixed_records), ::testing::ExitedWithCode(0), "");
}

TEST(ShippedWorld, EveryRoomForMortalsCanBeReachedAndLeft) {
    EXPECT_EXIT(run(check_paths), ::testing::ExitedWithCode(0), "");
}

TEST(ShippedWorld, AnswersEveryTopicTheCodeShowsAndEveryCommand) {
    EXPECT_EXIT(run(check_helps), ::testing::ExitedWithCode(0), "");
}

TEST(ShippedWorld, EverySocialCanBeUsed) {
    EXPECT_EXIT(run(check_socials), ::testing::ExitedWithCode(0), "");
}

TEST(ShippedWorld, TheNewcomersWayIsLitAtNight) {
    EXPECT_EXIT(run(check_the_way_at_night), ::testing::ExitedWithCode(0), "");
}

TEST(ShippedWorld, EveryClassHasAFileOfPoses) {
    EXPECT_EXIT(run(check_poses, false), ::testing::ExitedWithCode(0), "");
}

}  // namespace
