// What a player is shown of a room, whole and byte for byte: the look, the
// look after a step, the exits in both forms and the inventory, for viewers
// who see differently, in a lit hall full of people and in a dark cellar.
#include <iterator>
#include <string>

#include "base/random.h"
#include "commands/command_test.h"
#include "commands/info/inventory.h"
#include "commands/info/look.h"
#include "world/records/object.h"
#include "world/records/plane.h"
#include "world/rules/placement.h"

namespace {

// Builds one fixed scene, a hall with objects, people and exits above a dark cellar, and compares
// the complete text each kind of viewer gets with a stored copy. SetUp makes the scene,
// transcript() runs the look, exits and inventory commands in both rooms, and the main test goes
// through viewers and views side by side, turning the same player into each viewer in turn.
// Creation order is part of the expected text, because rooms and inventories list the newest first
// and one view prints object numbers. A change to the scene therefore changes several stored views
// at once.
class RoomViews : public CommandTest {
  protected:
    void SetUp() override {
        CommandTest::SetUp();
        plane = new_plane();
        plane->name = "surface";
        // A clear night, the moon a sliver: a room without its own light is dark.
        plane->hour = 22;
        plane->sunlight = 0;
        plane->sky = 0;
        plane->day = 4;
        plane->month = 3;
        // The night set up above reaches the rooms through their area.
        area->plane = plane;

        hall = &place(101, "The Long Hall");
        hall->flags.set(ROOM_INDOORS);
        // The leading dot is not shown: the views begin at "Tapestries". The colour codes around
        // "red" become escape sequences for viewers with colour and vanish for the others.
        hall->description = ".Tapestries hang along the &rred&x walls.\n\r";
        Room& walk = place(102, "A Covered Walk", SECT_CITY);
        walk.flags.set(ROOM_INDOORS);
        cellar = &place(103, "A Cellar");
        // This flag is what makes the cellar "pitch black" to ordinary viewers, and the exit
        // leading down to it "Too dark to tell".
        cellar->flags.set(ROOM_DARK);
        cellar->description = "Barrels stand in rows.\n\r";
        // Colour codes inside a room name test the exits list, where the name stands within a
        // coloured line: the reset after "Yard" is followed by the line's own reset.
        Room& yard = place(104, "The &gYard&x");
        yard.flags.set(ROOM_INDOORS);
        Room& road = place(105, "A Road", SECT_CITY);
        exit(*hall, 0, walk);
        // A closed door shows in one form only: the short line has "east->closed", while the long
        // list leaves east out. The road's name therefore appears in no view.
        door(*hall, 1, road, "gate");
        exit(*hall, 2, yard);
        exit(*hall, 5, *cellar);
        // The hidden way west appears in no view, not even for the viewer who detects the hidden
        // or the immortal with holylight. If "west" turns up in a transcript, the hiding of exits
        // has changed.
        exit(*hall, 3, walk).exit_info.set(EX_HIDDEN);
        exit(*cellar, 4, *hall);

        // First object made, so it is number 000001 in the immortal's view and last in the list of
        // things on the floor. An object added before it would shift every number printed there,
        // up to 000009 for the note.
        Obj& bed = object_in(*hall, 130, ITEM_FURNITURE, "bed");
        // The value is a set of bits, and this one bit is what words the cook's line as sleeping
        // "in" a bed.
        bed.value[0] = 1 << FURN_SLEEP_IN;
        // Two equal swords, so that the viewers who combine lines get "( 2) A sword lies here."
        // once and the others get the line twice.
        for (int i = 0; i < 2; ++i) object_in(*hall, 131, ITEM_WEAPON, "sword").condition = 1000;
        // Seen only by the viewer who detects the invisible and the one with holylight, each time
        // marked "(Invis)". A trust of 500 alone does not reveal it.
        object_in(*hall, 132, ITEM_TRASH, "gem").extra_flags.set(EXTRA_INVIS);
        Obj& lamp = object_in(*hall, 133, ITEM_LIGHT, "lamp");
        lamp.value[2] = 10;
        // Each flag answers to a different eye: "(Glowing)" shows to all who can see the hall,
        // "(Magical)" only with magic sight and "(Red Aura)" only with the detection of evil.
        // Holylight adds neither of the last two.
        lamp.extra_flags = {EXTRA_GLOW, EXTRA_MAGIC, EXTRA_EVIL};

        // The guard keeps the defaults, so his line is his own long description. The reference is
        // kept because the duelist needs someone to fight.
        Char& guard = mobile(120, *hall, "guard");
        mobile(121, *hall, "cook").position = POS_SLEEPING;
        // The newest arrival stands at the front of the list, so this is the cook made one line
        // above. Making another person in between would put the wrong one on the bed.
        hall->people.front()->on = &bed;
        // Shown with "(Hide)" to the viewer who detects the hidden and to the one with holylight,
        // and left out for the rest.
        mobile(122, *hall, "thief").affected_by.set(AFF_HIDE);
        Char& ghost = mobile(123, *hall, "ghost");
        ghost.affected_by.set(AFF_INVISIBLE);
        // Evil enough for a "(Red Aura)", but the ghost must first be seen through its
        // invisibility. Only the viewer with both detections gets "(Invis) (Red Aura)"; holylight
        // gives "(Invis)" alone.
        ghost.align = -800;
        Char& duelist = mobile(124, *hall, "duelist");
        // The opponent's name in "fighting the guard" comes from this pointer. The guard is not
        // set to fight back and is still shown standing.
        duelist.fighting = &guard;
        duelist.position = POS_FIGHTING;
        // The marks pile up by viewer: "(Glowing)" for everyone who sees the hall, and "(White
        // Aura)" added for the one with aura sight and magic sight.
        duelist.affected_by = {AFF_SANCTUARY, AFF_FAERIE_FIRE};
        // Good enough for a "(Blue Aura)", which both the detection of evil and aura sight bring
        // out.
        duelist.align = 500;
        Char& moth = mobile(125, *hall, "moth");
        // Without a long description the line has to be put together from the name and the state,
        // here "The moth is floating in mid-air."
        moth.long_descr = "";
        moth.affected_by.set(AFF_FLYING);

        Player& bea = walker("Bea", *hall);
        // The title brings its own leading space and colour. The brief viewer gets "Bea is here."
        // without it; the others read "Bea the Bold is here."
        bea.ch.pcdata->title = " the &cBold&x";
        bea.ch.act.set(PLR_AFK);
        Player& zed = walker("Zed", *hall);
        // Together with the flag below this hides Zed from the viewers of trust 0. At trust 300,
        // equal to his own, he is seen without a mark, and at 500 he is seen marked "(Wizinvis)".
        zed.ch.trust = 300;
        zed.ch.act.set(PLR_WIZINVIS);
        // Printed before the name, and the colour it opens runs on over "Zed", since the string
        // does not close it.
        zed.ch.pcdata->immname = "&W[Keeper]";
        zed.ch.position = POS_RESTING;

        // In the dark the rat is given away by its glowing red eyes, while the bat stays
        // unnoticed. Sensing life reports 1 other lifeform, the one whose eyes have not been
        // shown. Infravision shows both animals by their lines, though the room is still called
        // pitch black.
        mobile(126, *cellar, "rat").affected_by.set(AFF_INFRARED);
        mobile(127, *cellar, "bat");

        // The looker is last to enter and is never listed in his own view.
        viewer = &walker("Ada", *hall);
        // Half the rings' condition, which adds "[Good]" to the line. At 1000 the rings carry no
        // such word.
        object_on(viewer->ch, 134, ITEM_ARMOUR, "cloak").condition = 500;
        // Equal like the swords, to give the inventory a pair to combine as well.
        for (int i = 0; i < 2; ++i) object_on(viewer->ch, 135, ITEM_TREASURE, "ring").condition = 1000;
        // Leads the inventory where it can be seen, being the newest. For the others the list
        // simply starts at the rings, with no hint that something is missing.
        object_on(viewer->ch, 136, ITEM_TRASH, "note").extra_flags.set(EXTRA_INVIS);
    }

    // Everything the viewer is shown in the hall and, looking, in the cellar,
    // and the next random number, so that a look that draws more or fewer
    // shows too.
    std::string transcript() {
        // The commands run in a fixed order on one player, who must be standing in the hall at the
        // start and is put back there at the end.
        Char& ch = viewer->ch;
        std::string out;
        // Each part is headed by its name between bars, so that a mismatch in the long string can
        // be traced to one command.
        const auto section = [&](const char* name, Handler handler, std::string_view argument) {
            out += "|";
            out += name;
            out += "|";
            out += run(*viewer, handler, argument);
        };
        section("look", do_look, "");
        // The argument makes this the look that follows a step. It differs from the first section
        // only for the brief viewer, who loses the description here but still gets it on a look he
        // types himself.
        section("moved", do_look, auto_look);
        section("exits", do_exits, "");
        // The same argument turns the list of exits into the single bracketed line.
        section("autoexits", do_exits, auto_look);
        section("inventory", do_inventory, "");
        // He leaves the hall before he enters the cellar, so that he stands in one room at a time.
        char_from_room(ch);
        char_to_room(ch, *cellar);
        section("cellar", do_look, "");
        section("cellar exits", do_exits, "");
        // Without the way back, the next viewer's first sections would show the cellar.
        char_from_room(ch);
        char_to_room(ch, *hall);
        // Drawn last, so that each number used up by the commands above changes it. The loop does
        // not start the generator again between viewers, so a viewer added in the middle also
        // shifts the draws expected after it.
        out += "|draw|" + std::to_string(number_range(0, 999999));
        return out;
    }

    // SetUp fills these pointers anew for each test, and the fixture never deletes what they point
    // to.
    Plane* plane = nullptr;
    Room* hall = nullptr;
    Room* cellar = nullptr;
    Player* viewer = nullptr;
};

// One kind of viewer: a name to print when the comparison fails, and the change that makes the
// player into him. The change is a plain function pointer, so the lambdas in the table cannot
// capture anything.
struct Viewer {
    const char* who;
    void (*make)(Char& ch);
};

// Matched with views by position alone. An entry inserted, removed or moved here needs the same
// done there.
const Viewer viewers[] = {
    {"a plain mortal", [](Char&) {}},
    {"in colour, with exits and combined lines",
     [](Char& ch) {
         // Exits put a bracketed line under the room's name. Combining gives every object line a
         // five-character front, either a count such as "( 2) " or five spaces, which is why the
         // single bed is indented.
         ch.act = Flags<PcActFlag>{PLR_COLOUR, PLR_AUTOEXIT, PLR_COMBINE};
     }},
    {"brief, with exits",
     [](Char& ch) {
         // Brief does two things: the description goes from the look after a step, and Bea loses
         // her title. The line of exits stays in both looks.
         ch.act = Flags<PcActFlag>{PLR_BRIEF, PLR_AUTOEXIT};
     }},
    {"blind", [](Char& ch) { ch.affected_by.set(AFF_BLIND); }},
    {"seeing the invisible, the hidden, life and evil",
     [](Char& ch) {
         // Four senses in one view, each with something to find: the gem, ghost and note, then the
         // thief, the bat in the cellar, and the marks for good and evil.
         ch.affected_by = {AFF_DETECT_INVIS, AFF_DETECT_HIDDEN, AFF_SENSE_LIFE, AFF_DETECT_EVIL};
     }},
    {"with infravision, in colour and combined",
     [](Char& ch) {
         // Changes nothing in the hall. Its effect is in the cellar, where the two animals are
         // named.
         ch.affected_by.set(AFF_INFRARED);
         // Combined but without the line of exits, so the two settings are shown not to depend on
         // each other. The exits commands still answer as usual.
         ch.act = Flags<PcActFlag>{PLR_COLOUR, PLR_COMBINE};
     }},
    {"an immortal with holylight and numbers, in colour",
     [](Char& ch) {
         // Equal to Zed's trust, the lowest in the table that brings him into view.
         ch.trust = 300;
         // Holylight lights the cellar, description and all, though the exit down still reads "Too
         // dark to tell". The numbers appear on the room, the objects and the long list of exits,
         // but not on people. Combining is off, so each sword shows its own number.
         ch.act = Flags<PcActFlag>{PLR_HOLYLIGHT, PLR_INFO, PLR_COLOUR, PLR_AUTOEXIT};
     }},
    {"a greater immortal, combined",
     [](Char& ch) {
         // The highest trust, but no holylight: Zed appears, while the gem, the ghost, the thief
         // and the cellar stay as dark as for a mortal. It keeps what trust gives apart from what
         // the flag gives.
         ch.trust = 500;
         ch.act = Flags<PcActFlag>{PLR_COMBINE};
     }},
    {"with aura sight and magic sight, in colour",
     [](Char& ch) {
         // These two bring out "(Magical)" on the lamp and both auras on the duelist, yet the
         // lamp's evil goes unmarked and the ghost unseen.
         ch.affected_by = {AFF_AURA_SIGHT, AFF_DETECT_MAGIC};
         // Neither combining nor numbers, so the object lines begin at the margin, unlike in the
         // first view in colour.
         ch.act = Flags<PcActFlag>{PLR_COLOUR};
     }},
    {"asleep", [](Char& ch) { ch.position = POS_SLEEPING; }},
};

// As each viewer was shown them before the room's drawing was made faster.
const char* const views[] = {
    // a plain mortal
    "|look|\n\r"
    "The Long Hall  [inside]\n\r"
    "Tapestries hang along the red walls.\n\r"
    "(Glowing) A lamp lies here.\n\r"
    "A sword lies here.\n\r"
    "A sword lies here.\n\r"
    "A bed lies here.\n\r"
    "<AFK> Bea the Bold is here.\n\r"
    "The moth is floating in mid-air.\n\r"
    "(Glowing) The duelist is here, fighting the guard.\n\r"
    "The cook is sleeping in a bed.\n\r"
    "The guard stands here.\n\r"
    "\n\r"
    "|moved|\n\r"
    "The Long Hall  [inside]\n\r"
    "Tapestries hang along the red walls.\n\r"
    "(Glowing) A lamp lies here.\n\r"
    "A sword lies here.\n\r"
    "A sword lies here.\n\r"
    "A bed lies here.\n\r"
    "<AFK> Bea the Bold is here.\n\r"
    "The moth is floating in mid-air.\n\r"
    "(Glowing) The duelist is here, fighting the guard.\n\r"
    "The cook is sleeping in a bed.\n\r"
    "The guard stands here.\n\r"
    "\n\r"
    "|exits|\n\r"
    "Obvious exits:\n\r"
    "North - A Covered Walk\n\r"
    "South - The Yard\n\r"
    "Down  - Too dark to tell\n\r"
    "\n\r"
    "|autoexits|\n\r"
    "[Exits: north east->closed south down]\n\r"
    "\n\r"
    "|inventory|\n\r"
    "You are carrying:\n\r"
    "a ring\n\r"
    "a ring\n\r"
    "a cloak [Good]\n\r"
    "\n\r"
    "|cellar|\n\r"
    "It is pitch black ... \n\r"
    "You see glowing red eyes watching YOU!\n\r"
    "\n\r"
    "|cellar exits|\n\r"
    "Obvious exits:\n\r"
    "Up    - The Long Hall\n\r"
    "\n\r"
    "|draw|217606",
    // in colour, with exits and combined lines
    "|look|\n\r"
    "\033[0;33mThe Long Hall  \033[0;37m[inside]\033[0;0m\n\r"
    "\033[0;36m[Exits: north east->closed south down]\033[0;0m\n\r"
    "\033[0;37mTapestries hang along the \033[0;31mred\033[0;0m walls.\n\r"
    "\033[0;0m     \033[1;32m(Glowing) \033[0;32mA lamp lies here.\033[0;0m\n\r"
    "\033[0;36m( 2) \033[0;32mA sword lies here.\033[0;0m\n\r"
    "     \033[0;32mA bed lies here.\033[0;0m\n\r"
    "\033[0;32m<AFK> \033[0;32mBea the \033[0;36mBold\033[0;32m\033[0;32m is here.\033[0;0m\n\r"
    "\033[0;32mThe moth\033[0;32m is floating in mid-air.\033[0;0m\n\r"
    "\033[1;35m(Glowing) \033[0;32mThe duelist\033[0;32m is here, fighting the guard.\033[0;0m\n\r"
    "\033[0;32mThe cook\033[0;32m is sleeping in a bed.\033[0;0m\n\r"
    "\033[0;32mThe guard stands here.\n\r"
    "\033[0;0m\n\r"
    "|moved|\n\r"
    "\033[0;33mThe Long Hall  \033[0;37m[inside]\033[0;0m\n\r"
    "\033[0;36m[Exits: north east->closed south down]\033[0;0m\n\r"
    "\033[0;37mTapestries hang along the \033[0;31mred\033[0;0m walls.\n\r"
    "\033[0;0m     \033[1;32m(Glowing) \033[0;32mA lamp lies here.\033[0;0m\n\r"
    "\033[0;36m( 2) \033[0;32mA sword lies here.\033[0;0m\n\r"
    "     \033[0;32mA bed lies here.\033[0;0m\n\r"
    "\033[0;32m<AFK> \033[0;32mBea the \033[0;36mBold\033[0;32m\033[0;32m is here.\033[0;0m\n\r"
    "\033[0;32mThe moth\033[0;32m is floating in mid-air.\033[0;0m\n\r"
    "\033[1;35m(Glowing) \033[0;32mThe duelist\033[0;32m is here, fighting the guard.\033[0;0m\n\r"
    "\033[0;32mThe cook\033[0;32m is sleeping in a bed.\033[0;0m\n\r"
    "\033[0;32mThe guard stands here.\n\r"
    "\033[0;0m\n\r"
    "|exits|\n\r"
    "\033[0;36mObvious exits:\033[0;32m\n\r"
    "\033[0;36mNorth - \033[0;32mA Covered Walk\033[0;0m\n\r"
    "\033[0;36mSouth - \033[0;32mThe \033[0;32mYard\033[0;0m\033[0;0m\n\r"
    "\033[0;36mDown  - \033[0;32mToo dark to tell\033[0;0m\n\r"
    "\n\r"
    "|autoexits|\n\r"
    "\033[0;36m[Exits: north east->closed south down]\033[0;0m\n\r"
    "\n\r"
    "|inventory|\n\r"
    "\033[0;35mYou are carrying:\033[0;0m\n\r"
    "\033[0;36m( 2) \033[0;32ma ring\033[0;0m\n\r"
    "     \033[0;32ma cloak \033[0;33m[Good]\033[0;0m\n\r"
    "\n\r"
    "|cellar|\n\r"
    "\033[1;30mIt is pitch black ... \033[0;0m\n\r"
    "You see glowing \033[0;31mred\033[0;0m eyes watching YOU!\n\r"
    "\n\r"
    "|cellar exits|\n\r"
    "\033[0;36mObvious exits:\033[0;32m\n\r"
    "\033[0;36mUp    - \033[0;32mThe Long Hall\033[0;0m\n\r"
    "\n\r"
    "|draw|84670",
    // brief, with exits
    "|look|\n\r"
    "The Long Hall  [inside]\n\r"
    "[Exits: north east->closed south down]\n\r"
    "Tapestries hang along the red walls.\n\r"
    "(Glowing) A lamp lies here.\n\r"
    "A sword lies here.\n\r"
    "A sword lies here.\n\r"
    "A bed lies here.\n\r"
    "<AFK> Bea is here.\n\r"
    "The moth is floating in mid-air.\n\r"
    "(Glowing) The duelist is here, fighting the guard.\n\r"
    "The cook is sleeping in a bed.\n\r"
    "The guard stands here.\n\r"
    "\n\r"
    "|moved|\n\r"
    "The Long Hall  [inside]\n\r"
    "[Exits: north east->closed south down]\n\r"
    "(Glowing) A lamp lies here.\n\r"
    "A sword lies here.\n\r"
    "A sword lies here.\n\r"
    "A bed lies here.\n\r"
    "<AFK> Bea is here.\n\r"
    "The moth is floating in mid-air.\n\r"
    "(Glowing) The duelist is here, fighting the guard.\n\r"
    "The cook is sleeping in a bed.\n\r"
    "The guard stands here.\n\r"
    "\n\r"
    "|exits|\n\r"
    "Obvious exits:\n\r"
    "North - A Covered Walk\n\r"
    "South - The Yard\n\r"
    "Down  - Too dark to tell\n\r"
    "\n\r"
    "|autoexits|\n\r"
    "[Exits: north east->closed south down]\n\r"
    "\n\r"
    "|inventory|\n\r"
    "You are carrying:\n\r"
    "a ring\n\r"
    "a ring\n\r"
    "a cloak [Good]\n\r"
    "\n\r"
    "|cellar|\n\r"
    "It is pitch black ... \n\r"
    "You see glowing red eyes watching YOU!\n\r"
    "\n\r"
    "|cellar exits|\n\r"
    "Obvious exits:\n\r"
    "Up    - The Long Hall\n\r"
    "\n\r"
    "|draw|934353",
    // blind
    "|look|\n\r"
    "You can't see a thing!\n\r"
    "\n\r"
    "|moved|\n\r"
    "You can't see a thing!\n\r"
    "\n\r"
    "|exits|\n\r"
    "You can't see a thing!\n\r"
    "\n\r"
    "|autoexits|\n\r"
    "You can't see a thing!\n\r"
    "\n\r"
    "|inventory|\n\r"
    "You are carrying:\n\r"
    "Nothing.\n\r"
    "\n\r"
    "|cellar|\n\r"
    "You can't see a thing!\n\r"
    "\n\r"
    "|cellar exits|\n\r"
    "You can't see a thing!\n\r"
    "\n\r"
    "|draw|455622",
    // seeing the invisible, the hidden, life and evil
    "|look|\n\r"
    "The Long Hall  [inside]\n\r"
    "Tapestries hang along the red walls.\n\r"
    "(Red Aura) (Glowing) A lamp lies here.\n\r"
    "(Invis) A gem lies here.\n\r"
    "A sword lies here.\n\r"
    "A sword lies here.\n\r"
    "A bed lies here.\n\r"
    "<AFK> Bea the Bold is here.\n\r"
    "The moth is floating in mid-air.\n\r"
    "(Blue Aura) (Glowing) The duelist is here, fighting the guard.\n\r"
    "(Invis) (Red Aura) The ghost stands here.\n\r"
    "(Hide) The thief stands here.\n\r"
    "The cook is sleeping in a bed.\n\r"
    "The guard stands here.\n\r"
    "\n\r"
    "|moved|\n\r"
    "The Long Hall  [inside]\n\r"
    "Tapestries hang along the red walls.\n\r"
    "(Red Aura) (Glowing) A lamp lies here.\n\r"
    "(Invis) A gem lies here.\n\r"
    "A sword lies here.\n\r"
    "A sword lies here.\n\r"
    "A bed lies here.\n\r"
    "<AFK> Bea the Bold is here.\n\r"
    "The moth is floating in mid-air.\n\r"
    "(Blue Aura) (Glowing) The duelist is here, fighting the guard.\n\r"
    "(Invis) (Red Aura) The ghost stands here.\n\r"
    "(Hide) The thief stands here.\n\r"
    "The cook is sleeping in a bed.\n\r"
    "The guard stands here.\n\r"
    "\n\r"
    "|exits|\n\r"
    "Obvious exits:\n\r"
    "North - A Covered Walk\n\r"
    "South - The Yard\n\r"
    "Down  - Too dark to tell\n\r"
    "\n\r"
    "|autoexits|\n\r"
    "[Exits: north east->closed south down]\n\r"
    "\n\r"
    "|inventory|\n\r"
    "You are carrying:\n\r"
    "(Invis) a note\n\r"
    "a ring\n\r"
    "a ring\n\r"
    "a cloak [Good]\n\r"
    "\n\r"
    "|cellar|\n\r"
    "It is pitch black ... \n\r"
    "You see glowing red eyes watching YOU!\n\r"
    "You sense the presence of 1 other lifeforms.\n\r"
    "\n\r"
    "|cellar exits|\n\r"
    "Obvious exits:\n\r"
    "Up    - The Long Hall\n\r"
    "\n\r"
    "|draw|26397",
    // with infravision, in colour and combined
    "|look|\n\r"
    "\033[0;33mThe Long Hall  \033[0;37m[inside]\033[0;0m\n\r"
    "\033[0;37mTapestries hang along the \033[0;31mred\033[0;0m walls.\n\r"
    "\033[0;0m     \033[1;32m(Glowing) \033[0;32mA lamp lies here.\033[0;0m\n\r"
    "\033[0;36m( 2) \033[0;32mA sword lies here.\033[0;0m\n\r"
    "     \033[0;32mA bed lies here.\033[0;0m\n\r"
    "\033[0;32m<AFK> \033[0;32mBea the \033[0;36mBold\033[0;32m\033[0;32m is here.\033[0;0m\n\r"
    "\033[0;32mThe moth\033[0;32m is floating in mid-air.\033[0;0m\n\r"
    "\033[1;35m(Glowing) \033[0;32mThe duelist\033[0;32m is here, fighting the guard.\033[0;0m\n\r"
    "\033[0;32mThe cook\033[0;32m is sleeping in a bed.\033[0;0m\n\r"
    "\033[0;32mThe guard stands here.\n\r"
    "\033[0;0m\n\r"
    "|moved|\n\r"
    "\033[0;33mThe Long Hall  \033[0;37m[inside]\033[0;0m\n\r"
    "\033[0;37mTapestries hang along the \033[0;31mred\033[0;0m walls.\n\r"
    "\033[0;0m     \033[1;32m(Glowing) \033[0;32mA lamp lies here.\033[0;0m\n\r"
    "\033[0;36m( 2) \033[0;32mA sword lies here.\033[0;0m\n\r"
    "     \033[0;32mA bed lies here.\033[0;0m\n\r"
    "\033[0;32m<AFK> \033[0;32mBea the \033[0;36mBold\033[0;32m\033[0;32m is here.\033[0;0m\n\r"
    "\033[0;32mThe moth\033[0;32m is floating in mid-air.\033[0;0m\n\r"
    "\033[1;35m(Glowing) \033[0;32mThe duelist\033[0;32m is here, fighting the guard.\033[0;0m\n\r"
    "\033[0;32mThe cook\033[0;32m is sleeping in a bed.\033[0;0m\n\r"
    "\033[0;32mThe guard stands here.\n\r"
    "\033[0;0m\n\r"
    "|exits|\n\r"
    "\033[0;36mObvious exits:\033[0;32m\n\r"
    "\033[0;36mNorth - \033[0;32mA Covered Walk\033[0;0m\n\r"
    "\033[0;36mSouth - \033[0;32mThe \033[0;32mYard\033[0;0m\033[0;0m\n\r"
    "\033[0;36mDown  - \033[0;32mToo dark to tell\033[0;0m\n\r"
    "\n\r"
    "|autoexits|\n\r"
    "\033[0;36m[Exits: north east->closed south down]\033[0;0m\n\r"
    "\n\r"
    "|inventory|\n\r"
    "\033[0;35mYou are carrying:\033[0;0m\n\r"
    "\033[0;36m( 2) \033[0;32ma ring\033[0;0m\n\r"
    "     \033[0;32ma cloak \033[0;33m[Good]\033[0;0m\n\r"
    "\n\r"
    "|cellar|\n\r"
    "\033[1;30mIt is pitch black ... \033[0;0m\n\r"
    "\033[0;32mThe bat stands here.\n\r"
    "\033[0;0m\033[0;32mThe rat stands here.\n\r"
    "\033[0;0m\n\r"
    "|cellar exits|\n\r"
    "\033[0;36mObvious exits:\033[0;32m\n\r"
    "\033[0;36mUp    - \033[0;32mThe Long Hall\033[0;0m\n\r"
    "\n\r"
    "|draw|569996",
    // an immortal with holylight and numbers, in colour
    "|look|\n\r"
    "\033[0;34m[\033[0;31m101\033[0;34m] \033[0;33mThe Long Hall  \033[0;37m[inside] \033[0;37m[indoors]\033[0;0m\n\r"
    "\033[0;36m[Exits: north east->closed south down]\033[0;0m\n\r"
    "\033[0;37mTapestries hang along the \033[0;31mred\033[0;0m walls.\n\r"
    "\033[0;0m\033[0;37m[000005] \033[1;32m(Glowing) \033[0;32mA lamp lies here.\033[0;0m\n\r"
    "\033[0;37m[000004] \033[0;37m(Invis) \033[0;32mA gem lies here.\033[0;0m\n\r"
    "\033[0;37m[000003] \033[0;32mA sword lies here.\033[0;0m\n\r"
    "\033[0;37m[000002] \033[0;32mA sword lies here.\033[0;0m\n\r"
    "\033[0;37m[000001] \033[0;32mA bed lies here.\033[0;0m\n\r"
    "\033[0;32m\033[1;37m[Keeper] Zed\033[0;32m is resting here.\033[0;0m\n\r"
    "\033[0;32m<AFK> \033[0;32mBea the \033[0;36mBold\033[0;32m\033[0;32m is here.\033[0;0m\n\r"
    "\033[0;32mThe moth\033[0;32m is floating in mid-air.\033[0;0m\n\r"
    "\033[1;35m(Glowing) \033[0;32mThe duelist\033[0;32m is here, fighting the guard.\033[0;0m\n\r"
    "\033[0;37m(Invis) \033[0;32mThe ghost stands here.\n\r"
    "\033[0;0m\033[0;37m\033[7m(Hide)\033[0;0m \033[0;32mThe thief stands here.\n\r"
    "\033[0;0m\033[0;32mThe cook\033[0;32m is sleeping in a bed.\033[0;0m\n\r"
    "\033[0;32mThe guard stands here.\n\r"
    "\033[0;0m\n\r"
    "|moved|\n\r"
    "\033[0;34m[\033[0;31m101\033[0;34m] \033[0;33mThe Long Hall  \033[0;37m[inside] \033[0;37m[indoors]\033[0;0m\n\r"
    "\033[0;36m[Exits: north east->closed south down]\033[0;0m\n\r"
    "\033[0;37mTapestries hang along the \033[0;31mred\033[0;0m walls.\n\r"
    "\033[0;0m\033[0;37m[000005] \033[1;32m(Glowing) \033[0;32mA lamp lies here.\033[0;0m\n\r"
    "\033[0;37m[000004] \033[0;37m(Invis) \033[0;32mA gem lies here.\033[0;0m\n\r"
    "\033[0;37m[000003] \033[0;32mA sword lies here.\033[0;0m\n\r"
    "\033[0;37m[000002] \033[0;32mA sword lies here.\033[0;0m\n\r"
    "\033[0;37m[000001] \033[0;32mA bed lies here.\033[0;0m\n\r"
    "\033[0;32m\033[1;37m[Keeper] Zed\033[0;32m is resting here.\033[0;0m\n\r"
    "\033[0;32m<AFK> \033[0;32mBea the \033[0;36mBold\033[0;32m\033[0;32m is here.\033[0;0m\n\r"
    "\033[0;32mThe moth\033[0;32m is floating in mid-air.\033[0;0m\n\r"
    "\033[1;35m(Glowing) \033[0;32mThe duelist\033[0;32m is here, fighting the guard.\033[0;0m\n\r"
    "\033[0;37m(Invis) \033[0;32mThe ghost stands here.\n\r"
    "\033[0;0m\033[0;37m\033[7m(Hide)\033[0;0m \033[0;32mThe thief stands here.\n\r"
    "\033[0;0m\033[0;32mThe cook\033[0;32m is sleeping in a bed.\033[0;0m\n\r"
    "\033[0;32mThe guard stands here.\n\r"
    "\033[0;0m\n\r"
    "|exits|\n\r"
    "\033[0;36mObvious exits:\033[0;32m\n\r"
    "\033[0;37m[  102] \033[0;36mNorth - \033[0;32mA Covered Walk\033[0;0m\n\r"
    "\033[0;37m[  104] \033[0;36mSouth - \033[0;32mThe \033[0;32mYard\033[0;0m\033[0;0m\n\r"
    "\033[0;37m[  103] \033[0;36mDown  - \033[0;32mToo dark to tell\033[0;0m\n\r"
    "\n\r"
    "|autoexits|\n\r"
    "\033[0;36m[Exits: north east->closed south down]\033[0;0m\n\r"
    "\n\r"
    "|inventory|\n\r"
    "\033[0;35mYou are carrying:\033[0;0m\n\r"
    "\033[0;37m[000009] \033[0;37m(Invis) \033[0;32ma note\033[0;0m\n\r"
    "\033[0;37m[000008] \033[0;32ma ring\033[0;0m\n\r"
    "\033[0;37m[000007] \033[0;32ma ring\033[0;0m\n\r"
    "\033[0;37m[000006] \033[0;32ma cloak \033[0;33m[Good]\033[0;0m\n\r"
    "\n\r"
    "|cellar|\n\r"
    "\033[0;34m[\033[0;31m103\033[0;34m] \033[0;33mA Cellar  \033[0;37m[inside] \033[0;37m[dark]\033[0;0m\n\r"
    "\033[0;36m[Exits: up]\033[0;0m\n\r"
    "\033[0;37mBarrels stand in rows.\n\r"
    "\033[0;0m\033[0;32mThe bat stands here.\n\r"
    "\033[0;0m\033[0;32mThe rat stands here.\n\r"
    "\033[0;0m\n\r"
    "|cellar exits|\n\r"
    "\033[0;36mObvious exits:\033[0;32m\n\r"
    "\033[0;37m[  101] \033[0;36mUp    - \033[0;32mThe Long Hall\033[0;0m\n\r"
    "\n\r"
    "|draw|162682",
    // a greater immortal, combined
    "|look|\n\r"
    "The Long Hall  [inside]\n\r"
    "Tapestries hang along the red walls.\n\r"
    "     (Glowing) A lamp lies here.\n\r"
    "( 2) A sword lies here.\n\r"
    "     A bed lies here.\n\r"
    "(Wizinvis) [Keeper] Zed is resting here.\n\r"
    "<AFK> Bea the Bold is here.\n\r"
    "The moth is floating in mid-air.\n\r"
    "(Glowing) The duelist is here, fighting the guard.\n\r"
    "The cook is sleeping in a bed.\n\r"
    "The guard stands here.\n\r"
    "\n\r"
    "|moved|\n\r"
    "The Long Hall  [inside]\n\r"
    "Tapestries hang along the red walls.\n\r"
    "     (Glowing) A lamp lies here.\n\r"
    "( 2) A sword lies here.\n\r"
    "     A bed lies here.\n\r"
    "(Wizinvis) [Keeper] Zed is resting here.\n\r"
    "<AFK> Bea the Bold is here.\n\r"
    "The moth is floating in mid-air.\n\r"
    "(Glowing) The duelist is here, fighting the guard.\n\r"
    "The cook is sleeping in a bed.\n\r"
    "The guard stands here.\n\r"
    "\n\r"
    "|exits|\n\r"
    "Obvious exits:\n\r"
    "North - A Covered Walk\n\r"
    "South - The Yard\n\r"
    "Down  - Too dark to tell\n\r"
    "\n\r"
    "|autoexits|\n\r"
    "[Exits: north east->closed south down]\n\r"
    "\n\r"
    "|inventory|\n\r"
    "You are carrying:\n\r"
    "( 2) a ring\n\r"
    "     a cloak [Good]\n\r"
    "\n\r"
    "|cellar|\n\r"
    "It is pitch black ... \n\r"
    "You see glowing red eyes watching YOU!\n\r"
    "\n\r"
    "|cellar exits|\n\r"
    "Obvious exits:\n\r"
    "Up    - The Long Hall\n\r"
    "\n\r"
    "|draw|135132",
    // with aura sight and magic sight, in colour
    "|look|\n\r"
    "\033[0;33mThe Long Hall  \033[0;37m[inside]\033[0;0m\n\r"
    "\033[0;37mTapestries hang along the \033[0;31mred\033[0;0m walls.\n\r"
    "\033[0;0m\033[0;36m(Magical) \033[1;32m(Glowing) \033[0;32mA lamp lies here.\033[0;0m\n\r"
    "\033[0;32mA sword lies here.\033[0;0m\n\r"
    "\033[0;32mA sword lies here.\033[0;0m\n\r"
    "\033[0;32mA bed lies here.\033[0;0m\n\r"
    "\033[0;32m<AFK> \033[0;32mBea the \033[0;36mBold\033[0;32m\033[0;32m is here.\033[0;0m\n\r"
    "\033[0;32mThe moth\033[0;32m is floating in mid-air.\033[0;0m\n\r"
    "\033[0;34m(Blue Aura) \033[1;35m(Glowing) \033[1;37m(White Aura) \033[0;32mThe duelist\033[0;32m is here, fighting the guard.\033[0;0m\n\r"
    "\033[0;32mThe cook\033[0;32m is sleeping in a bed.\033[0;0m\n\r"
    "\033[0;32mThe guard stands here.\n\r"
    "\033[0;0m\n\r"
    "|moved|\n\r"
    "\033[0;33mThe Long Hall  \033[0;37m[inside]\033[0;0m\n\r"
    "\033[0;37mTapestries hang along the \033[0;31mred\033[0;0m walls.\n\r"
    "\033[0;0m\033[0;36m(Magical) \033[1;32m(Glowing) \033[0;32mA lamp lies here.\033[0;0m\n\r"
    "\033[0;32mA sword lies here.\033[0;0m\n\r"
    "\033[0;32mA sword lies here.\033[0;0m\n\r"
    "\033[0;32mA bed lies here.\033[0;0m\n\r"
    "\033[0;32m<AFK> \033[0;32mBea the \033[0;36mBold\033[0;32m\033[0;32m is here.\033[0;0m\n\r"
    "\033[0;32mThe moth\033[0;32m is floating in mid-air.\033[0;0m\n\r"
    "\033[0;34m(Blue Aura) \033[1;35m(Glowing) \033[1;37m(White Aura) \033[0;32mThe duelist\033[0;32m is here, fighting the guard.\033[0;0m\n\r"
    "\033[0;32mThe cook\033[0;32m is sleeping in a bed.\033[0;0m\n\r"
    "\033[0;32mThe guard stands here.\n\r"
    "\033[0;0m\n\r"
    "|exits|\n\r"
    "\033[0;36mObvious exits:\033[0;32m\n\r"
    "\033[0;36mNorth - \033[0;32mA Covered Walk\033[0;0m\n\r"
    "\033[0;36mSouth - \033[0;32mThe \033[0;32mYard\033[0;0m\033[0;0m\n\r"
    "\033[0;36mDown  - \033[0;32mToo dark to tell\033[0;0m\n\r"
    "\n\r"
    "|autoexits|\n\r"
    "\033[0;36m[Exits: north east->closed south down]\033[0;0m\n\r"
    "\n\r"
    "|inventory|\n\r"
    "\033[0;35mYou are carrying:\033[0;0m\n\r"
    "\033[0;32ma ring\033[0;0m\n\r"
    "\033[0;32ma ring\033[0;0m\n\r"
    "\033[0;32ma cloak \033[0;33m[Good]\033[0;0m\n\r"
    "\n\r"
    "|cellar|\n\r"
    "\033[1;30mIt is pitch black ... \033[0;0m\n\r"
    "You see glowing \033[0;31mred\033[0;0m eyes watching YOU!\n\r"
    "\n\r"
    "|cellar exits|\n\r"
    "\033[0;36mObvious exits:\033[0;32m\n\r"
    "\033[0;36mUp    - \033[0;32mThe Long Hall\033[0;0m\n\r"
    "\n\r"
    "|draw|678936",
    // asleep
    "|look|\n\r"
    "You can't see anything, you're sleeping!	 Zzz.\n\r"
    "\n\r"
    "|moved|\n\r"
    "You can't see anything, you're sleeping!	 Zzz.\n\r"
    "\n\r"
    "|exits|\n\r"
    "Obvious exits:\n\r"
    "North - A Covered Walk\n\r"
    "South - The Yard\n\r"
    "Down  - Too dark to tell\n\r"
    "\n\r"
    "|autoexits|\n\r"
    "[Exits: north east->closed south down]\n\r"
    "\n\r"
    "|inventory|\n\r"
    "You are carrying:\n\r"
    "a ring\n\r"
    "a ring\n\r"
    "a cloak [Good]\n\r"
    "\n\r"
    "|cellar|\n\r"
    "You can't see anything, you're sleeping!	 Zzz.\n\r"
    "\n\r"
    "|cellar exits|\n\r"
    "Obvious exits:\n\r"
    "Up    - The Long Hall\n\r"
    "\n\r"
    "|draw|743220",

};

// One player plays all the viewers in the same scene, so nothing but the four fields reset here
// may differ between rounds.
TEST_F(RoomViews, EveryViewerSeesWhatHeAlwaysSaw) {
    // Stops the build when the tables differ in length, which would otherwise send the loop past
    // the end of views. It cannot tell whether the entries are in the same order.
    static_assert(std::size(viewers) == std::size(views));
    for (std::size_t i = 0; i < std::size(viewers); ++i) {
        Char& ch = viewer->ch;
        // Back to a plain mortal before each change, or the traits would add up from one viewer to
        // the next: the blind one would leave the rest blind. A new viewer that touches any other
        // field needs that field reset here too.
        ch.act = CharAct{};
        ch.affected_by = {};
        ch.trust = 0;
        ch.position = POS_STANDING;
        // Must follow the resets, which would wipe out what it sets.
        viewers[i].make(ch);
        // Compared whole, so a single space or colour code out of place fails, and the viewer's
        // name is printed with the difference.
        EXPECT_EQ(transcript(), views[i]) << viewers[i].who;
    }
}

// A line long enough to be paged on its own still is, with the lines before
// and after it where they always were.
TEST_F(RoomViews, ALongDescriptionIsPagedAsItAlwaysWas) {
    std::string description;
    for (int line = 1; line <= 30; ++line)
        description += "Line " + std::to_string(line) + " of the tapestry.\n\r";
    hall->description = description;
    // After the 20 lines the lamp, the sleepers and the rest follow directly, so the paging holds
    // back only the end of the description and not what comes after it. The viewer is as SetUp
    // left him, without colour, combining or a line of exits.
    EXPECT_EQ(run(*viewer, do_look),
              "\n\r"
              "The Long Hall  [inside]\n\r"
              "Line 1 of the tapestry.\n\r"
              "Line 2 of the tapestry.\n\r"
              "Line 3 of the tapestry.\n\r"
              "Line 4 of the tapestry.\n\r"
              "Line 5 of the tapestry.\n\r"
              "Line 6 of the tapestry.\n\r"
              "Line 7 of the tapestry.\n\r"
              "Line 8 of the tapestry.\n\r"
              "Line 9 of the tapestry.\n\r"
              "Line 10 of the tapestry.\n\r"
              "Line 11 of the tapestry.\n\r"
              "Line 12 of the tapestry.\n\r"
              "Line 13 of the tapestry.\n\r"
              "Line 14 of the tapestry.\n\r"
              "Line 15 of the tapestry.\n\r"
              "Line 16 of the tapestry.\n\r"
              "Line 17 of the tapestry.\n\r"
              "Line 18 of the tapestry.\n\r"
              "Line 19 of the tapestry.\n\r"
              "Line 20 of the tapestry.\n\r"
              "(Glowing) A lamp lies here.\n\r"
              "A sword lies here.\n\r"
              "A sword lies here.\n\r"
              "A bed lies here.\n\r"
              "<AFK> Bea the Bold is here.\n\r"
              "The moth is floating in mid-air.\n\r"
              "(Glowing) The duelist is here, fighting the guard.\n\r"
              "The cook is sleeping in a bed.\n\r"
              "The guard stands here.\n\r"
              "\n\r");
}

}  // namespace
