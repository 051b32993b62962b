// Looking: object lines and their combining, character lines, the room view
// and its automatic form, looking into things and at directions, exits.
#include <string>

#include "base/random.h"
#include "commands/command_test.h"
#include "commands/info/look.h"
#include "world/rules/equipment.h"
#include "world/rules/placement.h"
#include "world/rules/visibility.h"

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// The tests run the commands as typed, or call the functions that show a line or a list directly
// where one piece of the view is in question.
class Look : public CommandTest {
  protected:
    Room& hall() { return place(101, "The Long Hall"); }
};

TEST_F(Look, IdenticalLinesAreCountedOnlyForThoseWhoCombine) {
    Room& hall = this->hall();
    Player& ada = walker("Ada", hall);
    for (int i = 0; i < 3; ++i) object_on(ada.ch, 110, ITEM_WEAPON, "sword");
    object_on(ada.ch, 111, ITEM_ARMOUR, "shield");
    // Lines are combined when their text is the same, and the condition is part of the text, so
    // all objects get the same one. At 1000 no condition tag is added.
    for (Obj& obj : ada.ch.carrying) obj.condition = 1000;

    ada.ch.act.set(PLR_COMBINE);
    ada.received();
    show_obj_list(ada.ch.carrying, ada.ch, true, true);
    const std::string combined = heard(ada);
    // The count takes five columns, "( 3) ", and a single object gets five spaces in its place, so
    // the names line up.
    EXPECT_THAT(combined, AllOf(HasSubstr("( 3) a sword\n\r"), HasSubstr("     a shield\n\r")));

    ada.ch.act.clear(PLR_COMBINE);
    show_obj_list(ada.ch.carrying, ada.ch, true, true);
    const std::string plain = heard(ada);
    // Without combining there is no count at all, and equal objects repeat their line.
    EXPECT_THAT(plain, Not(HasSubstr("(")));
    EXPECT_THAT(plain, HasSubstr("a sword\n\ra sword\n\ra sword\n\r"));
}

TEST_F(Look, ObjectLinesShowConditionTagsAndTheDefaultColour) {
    Room& hall = this->hall();
    Player& ada = walker("Ada", hall);
    Obj& cloak = object(112, ITEM_ARMOUR, "cloak");
    // The name carries a colour of its own. Its &x must come out as &g, the colour of the whole
    // line, or the rest of the name would lose that colour.
    cloak.short_descr = "a &rred&x cloak";
    struct Case {
        int condition;
        const char* tag;
    };
    // The rows sit at the steps between tags: 99 and 100, 399 and 400, 949 and 950. From 950 up
    // there is no tag.
    const Case cases[] = {
        {99, " &y[Terrible]"},   {100, " &y[Very Bad]"},  {399, " &y[Bad]"}, {400, " &y[Good]"},
        {799, " &y[Very Good]"}, {949, " &y[Excellent]"}, {950, ""}};
    for (const Case& c : cases) {
        cloak.condition = c.condition;
        std::string line;
        // The line is built in the caller's string, so every row starts with an empty one.
        EXPECT_EQ(format_obj_line(line, cloak, ada.ch, true), std::string("&ga &rred&g cloak") + c.tag + "&n")
            << c.condition;
    }
    std::string tagged;
    cloak.extra_flags = {EXTRA_GLOW, EXTRA_HUM};
    // With false as the last argument the line uses the long description. The tags come before it,
    // each in its own colour, and the text returns to &g after them. The condition was left at
    // 950, so it adds nothing.
    EXPECT_EQ(format_obj_line(tagged, cloak, ada.ch, false),
              "&G(Glowing) &y(Humming) &gA cloak lies here.&n");
}

TEST_F(Look, CharacterLinesFollowThePosition) {
    Room& hall = this->hall();
    Player& ada = walker("Ada", hall);
    Char& guard = mobile(120, hall);
    Obj& bed = object_in(hall, 113, ITEM_FURNITURE, "bed");
    struct Case {
        Position position;
        bool on_bed;
        // Goes into the bed's value 0 as a set of bits, one for each way of using the furniture.
        int bed_bits;
        const char* line;
    };
    // The bits choose the preposition: with the sleep-in bit the guard sleeps in the bed, and with
    // no bit set it falls back to "at". A sitting guard reads as resting, and a fighting one
    // without an opponent fights thin air.
    const Case cases[] = {
        {POS_STANDING, false, 0, "The guard stands here.\n\r"},
        {POS_SITTING, false, 0, "The guard is resting here.\n\r"},
        {POS_SLEEPING, true, 1 << FURN_SLEEP_IN, "The guard is sleeping in a bed.\n\r"},
        {POS_SLEEPING, true, 0, "The guard is sleeping at a bed.\n\r"},
        {POS_RESTING, true, 1 << FURN_REST_AT, "The guard is resting at a bed.\n\r"},
        {POS_FIGHTING, false, 0, "The guard is here, fighting thin air??\n\r"},
        {POS_STUNNED, false, 0, "The guard is lying here stunned.\n\r"},
    };
    for (const Case& c : cases) {
        guard.position = c.position;
        // Taken back to null in the rows without a bed, so the furniture of one row does not turn
        // up in the next.
        guard.on = c.on_bed ? &bed : nullptr;
        bed.value[0] = c.bed_bits;
        ada.received();
        show_char_line(guard, ada.ch);
        EXPECT_THAT(heard(ada), HasSubstr(c.line));
    }
}

// Most lines carry no tag, and the rows are asked only when one may show:
// each kind of tag still shows, whether it is the victim or the viewer that
// brings it, and a line without one stays bare.
TEST_F(Look, EachKindOfTagShowsOnTheCharacterLine) {
    Room& hall = this->hall();
    Player& ada = walker("Ada", hall);
    Player& bea = walker("Bea", hall);
    Char& guard = mobile(120, hall);
    struct Case {
        const char* tag;
        Char* victim;
        // A plain function pointer is enough, since the lambdas capture nothing. The viewer is
        // passed along because some tags depend on what she can detect.
        void (*set)(Char& victim, Char& viewer);
    };
    // The first two rows change nothing and check the bare line of a player and of a mobile. The
    // red aura needs an evil victim and a viewer who detects evil; the obedient tag needs a
    // charmed victim and a viewer with aura sight. The invisible and hiding rows give Ada no
    // detection, yet a line is expected: show_char_line prints whom it is given.
    const Case cases[] = {
        {"", &bea.ch, [](Char&, Char&) {}},
        {"", &guard, [](Char&, Char&) {}},
        {"Entwined in a web, ", &bea.ch, [](Char& v, Char&) { v.affected_by.set(AFF_HOLD); }},
        {"(Invis) ", &guard, [](Char& v, Char&) { v.affected_by.set(AFF_INVISIBLE); }},
        {"(Hide) ", &bea.ch, [](Char& v, Char&) { v.affected_by.set(AFF_HIDE); }},
        {"(Glowing) ", &guard, [](Char& v, Char&) { v.affected_by.set(AFF_FAERIE_FIRE); }},
        {"(Red Aura) ", &guard,
         [](Char& v, Char& viewer) {
             v.align = -500;
             viewer.affected_by.set(AFF_DETECT_EVIL);
         }},
        {"(Obedient) ", &guard,
         [](Char& v, Char& viewer) {
             v.affected_by.set(AFF_CHARM);
             viewer.affected_by.set(AFF_AURA_SIGHT);
         }},
        {"(Buried) ", &guard, [](Char& v, Char&) { v.act.set(ACT_BURIED); }},
        {"(OUTLAW) ", &bea.ch, [](Char& v, Char&) { v.act.set(PLR_OUTLAW); }},
        {"(BATTLE) ", &bea.ch, [](Char& v, Char&) { v.act.set(PLR_BATTLE); }},
        {"<AFK> ", &bea.ch, [](Char& v, Char&) { v.act.set(PLR_AFK); }},
        {"<BUSY> ", &bea.ch, [](Char& v, Char&) { v.act.set(PLR_BUSY); }},
    };
    for (const Case& c : cases) {
        Char& victim = *c.victim;
        // The same two victims serve all rows, so their flags and alignment, and Ada's affects,
        // are copied here and put back at the end of the row. Otherwise the tags would pile up
        // from row to row.
        const auto affects = victim.affected_by;
        const auto acts = victim.act;
        const int align = victim.align;
        const auto sight = ada.ch.affected_by;
        c.set(victim, ada.ch);
        ada.received();
        show_char_line(victim, ada.ch);
        const std::string line = heard(ada);
        const std::string bare = &victim == &guard ? "The guard stands here." : "Bea is here.";
        if (*c.tag)
            EXPECT_THAT(line, HasSubstr(c.tag)) << c.tag;
        else
            EXPECT_THAT(line, HasSubstr("\n\r" + bare)) << bare;
        victim.affected_by = affects;
        victim.act = acts;
        victim.align = align;
        ada.ch.affected_by = sight;
    }
    // A player without a connection.
    Descriptor* link = bea.ch.desc;
    // The pointer is put back as soon as the line has been shown, before the check, so Bea lacks a
    // connection for that one call.
    bea.ch.desc = nullptr;
    ada.received();
    show_char_line(bea.ch, ada.ch);
    bea.ch.desc = link;
    EXPECT_THAT(heard(ada), HasSubstr("(Linkdead) Bea"));
}

// Three steps of trust are tried against a Zed who hides from those below him: equal, lower and
// higher.
TEST_F(Look, WizinvisImmortalsAreTaggedOrHiddenByTrust) {
    Room& hall = this->hall();
    Player& ada = walker("Ada", hall);
    Player& zed = walker("Zed", hall);
    ada.ch.trust = 300;
    zed.ch.trust = 300;
    zed.ch.act.set(PLR_WIZINVIS);
    ada.received();
    show_room_chars(hall.people, ada.ch);
    const std::string equal = heard(ada);
    EXPECT_THAT(equal, HasSubstr("Zed"));
    // With 300 on both sides Ada sees him, but she is not told that he is hidden.
    EXPECT_THAT(equal, Not(HasSubstr("(Wizinvis)")));

    // Zed is now above Ada's 300, so his line must vanish altogether.
    zed.ch.trust = 400;
    show_room_chars(hall.people, ada.ch);
    EXPECT_THAT(heard(ada), Not(HasSubstr("Zed")));
    // The tag appears once Ada stands above him, 500 against 400.
    ada.ch.trust = 500;
    show_room_chars(hall.people, ada.ch);
    EXPECT_THAT(heard(ada), HasSubstr("(Wizinvis) Zed"));
}

TEST_F(Look, BriefPlayersSkipTheDescriptionOnlyWhenMoved) {
    Room& hall = this->hall();
    Player& ada = walker("Ada", hall);
    // As with help texts, the leading period is there to be dropped from the display.
    hall.description = ".Tapestries hang along the walls.\n\r";
    ada.ch.act.set(PLR_BRIEF);
    // A typed look gives the description in spite of the brief flag, since the player asked for
    // it.
    const std::string typed = run(ada, do_look);
    EXPECT_THAT(typed, AllOf(HasSubstr("The Long Hall  [inside]"), HasSubstr("Tapestries hang")));
    EXPECT_THAT(typed, Not(HasSubstr(".Tapestries")));
    // The auto_look argument marks the look that follows a move, and there the flag takes effect.
    const std::string moved = run(ada, do_look, auto_look);
    EXPECT_THAT(moved, HasSubstr("The Long Hall"));
    EXPECT_THAT(moved, Not(HasSubstr("Tapestries")));
}

TEST_F(Look, InTheDarkOnlyLifeIsSensed) {
    Room& hall = this->hall();
    Player& ada = walker("Ada", hall);
    hall.flags.set(ROOM_DARK);
    // Two mobiles and Ada are in the room, so the count of 2 shows that she does not count
    // herself.
    mobile(120, hall);
    mobile(120, hall);
    ada.ch.affected_by.set(AFF_SENSE_LIFE);
    const std::string seen = run(ada, do_look);
    EXPECT_THAT(seen, AllOf(HasSubstr("It is pitch black ... "),
                            HasSubstr("You sense the presence of 2 other lifeforms.")));
    EXPECT_THAT(seen, Not(HasSubstr("The Long Hall")));
    // The darkness is checked before the word, so a guard standing there is not described.
    EXPECT_THAT(run(ada, do_look, "guard"), HasSubstr("It is pitch black ... "));
}

TEST_F(Look, AWordIsACharacterAThingOrADirection) {
    Room& hall = this->hall();
    Player& ada = walker("Ada", hall);
    Room& road = place(102, "A Road");
    // Exits are numbered: 2 is south and 4 is up. A single letter is enough to look that way.
    exit(hall, 2, road).description = "A road leads south.\n\r";
    exit(hall, 4, road).description = "A hatch opens in the ceiling.\n\r";
    EXPECT_THAT(run(ada, do_look, "s"), HasSubstr("A road leads south."));
    EXPECT_THAT(run(ada, do_look, "u"), HasSubstr("A hatch opens"));
    object_in(hall, 110, ITEM_WEAPON, "sword");
    EXPECT_THAT(run(ada, do_look, "sword"), HasSubstr("A sword lies here."));
    // There is no exit west, yet the word is a known direction, so the answer differs from the one
    // for a word that fits nothing.
    EXPECT_THAT(run(ada, do_look, "west"), HasSubstr("Nothing special there."));
    EXPECT_THAT(run(ada, do_look, "unicorn"), HasSubstr("You do not see that here."));
}

TEST_F(Look, LookingIntoThings) {
    Room& hall = this->hall();
    Player& ada = walker("Ada", hall);
    ada.ch.act.set(PLR_COMBINE);
    Obj& chest = object_in(hall, 114, ITEM_CONTAINER, "chest");
    Obj& ghost = object(115, ITEM_TRASH, "ghost");
    ghost.extra_flags.set(EXTRA_INVIS);
    // The chest is not empty, but Ada cannot see what it holds, so she must be told "Nothing." all
    // the same. The padding before that word belongs to the combined list, which is why she has
    // the combine flag.
    obj_to_obj(ghost, chest);
    EXPECT_THAT(run(ada, do_look, "in chest"), HasSubstr("     Nothing.\n\r"));
    // A container's value 1 holds its state as bits. The closed bit keeps the contents from being
    // listed.
    chest.value[1] = (1 << CONT_CLOSEABLE) | (1 << CONT_CLOSED);
    EXPECT_THAT(run(ada, do_look, "in chest"), HasSubstr("It is closed."));

    Obj& flask = object_on(ada.ch, 116, ITEM_DRINK_CONTAINER, "flask");
    // Value 0 is what the flask can hold and value 1 what is in it: 4 of 20 is a fifth, so less
    // than half. At 0 it is told as empty.
    flask.value[0] = 20;
    flask.value[1] = 4;
    EXPECT_THAT(run(ada, do_look, "in flask"), HasSubstr("It's less than half full of a"));
    flask.value[1] = 0;
    EXPECT_THAT(run(ada, do_look, "in flask"), HasSubstr("It is empty."));

    // A portal names its far room by number, and no room in this test was made with this one, so
    // the view is blocked.
    object_in(hall, 117, ITEM_PORTAL, "portal").value[0] = 99999;
    EXPECT_THAT(run(ada, do_look, "in portal"), HasSubstr("obscures your vision."));
    EXPECT_THAT(run(ada, do_look, "in"), HasSubstr("Look in what?"));
    EXPECT_THAT(run(ada, do_look, "in sword"), HasSubstr("You do not see that here."));
}

TEST_F(Look, APortalShowsTheFarRoomWithoutMovingTheLooker) {
    Room& hall = this->hall();
    Player& ada = walker("Ada", hall);
    Room& garden = place(103, "A Walled Garden");
    mobile(120, garden);
    // The portal leads to the garden, whose name and guard must then appear as they would to
    // someone standing in it.
    object_in(hall, 117, ITEM_PORTAL, "portal").value[0] = garden.vnum;
    const std::string seen = run(ada, do_look, "in portal");
    EXPECT_THAT(seen, AllOf(HasSubstr("A Walled Garden"), HasSubstr("The guard stands here.")));
    // Ada's own pointer and the hall's list of people have to agree that she is still there; one
    // without the other would leave her half moved.
    EXPECT_EQ(ada.ch.in_room, &hall);
    EXPECT_TRUE(hall.people.contains(ada.ch));

    // The far room's darkness hides its people as if the looker stood there.
    garden.flags.set(ROOM_DARK);
    ada.ch.affected_by.set(AFF_SENSE_LIFE);
    const std::string dark = run(ada, do_look, "in portal");
    // The guard is counted and Ada is not, though the dark is told as if she were in the garden.
    EXPECT_THAT(dark, AllOf(HasSubstr("It is pitch black ... "),
                            HasSubstr("You sense the presence of 1 other lifeforms.")));
    EXPECT_THAT(dark, Not(HasSubstr("The guard stands here.")));
    EXPECT_EQ(ada.ch.in_room, &hall);
}

TEST_F(Look, TheCloseLookShowsWhatIsWornAndHealth) {
    Room& hall = this->hall();
    Player& ada = walker("Ada", hall);
    Char& guard = mobile(120, hall);
    // Chooses the pronoun in "He is using:", which the order check at the end also searches for.
    guard.sex = SEX_MALE;
    guard.hp = guard.maxhp / 2;
    Obj& helm = object(113, ITEM_ARMOUR, "helm");
    // Full condition keeps a tag from following the name, so the worn line can be matched up to
    // its line end.
    helm.condition = 1000;
    // The helm goes to the guard first and is then put on, the same order as for any worn object.
    obj_to_char(helm, guard);
    equip_char(guard, helm, LOC_HEAD);
    const std::string seen = run(ada, do_look, "guard");
    EXPECT_THAT(seen, AllOf(HasSubstr("The guard is of the Human race."),
                            HasSubstr("The guard has many nasty wounds."), HasSubstr("He is using:"),
                            HasSubstr("<worn on head>                a helm\n\r")));
    // Health comes before the list of equipment.
    EXPECT_LT(seen.find("nasty wounds"), seen.find("He is using:"));
}

TEST_F(Look, LookingAtOneselfShowsHealthButNoPeek) {
    Room& hall = this->hall();
    Player& ada = walker("Ada", hall);
    // The skill is at its full 100, so the missing peek is due to looking at oneself and not to a
    // failed or unlearned skill.
    ada.ch.pcdata->skill[gsn_peek] = 100;
    const std::string seen = run(ada, do_look, "self");
    EXPECT_THAT(seen, HasSubstr("You look perfectly fit."));
    EXPECT_THAT(seen, Not(HasSubstr("peek")));
}

TEST_F(Look, ExaminingLooksThenTellsMore) {
    Room& hall = this->hall();
    Player& ada = walker("Ada", hall);
    EXPECT_THAT(run(ada, do_examine), HasSubstr("Examine what?"));
    EXPECT_THAT(run(ada, do_examine, "unicorn"), HasSubstr("You don't see that here."));
    Obj& vest = object_on(ada.ch, 118, ITEM_ARMOUR, "vest");
    // Value 1 of armour is its size as the tag tells it; -1, further down, stands for one that
    // fits all.
    vest.value[1] = 3;
    // Level 14 is just beyond Ada and 13 is not, so the two looks at the vest stand on either side
    // of the limit.
    vest.level = 14;
    const std::string vest_seen = run(ada, do_examine, "vest");
    EXPECT_THAT(vest_seen,
                AllOf(HasSubstr("A vest lies here."), HasSubstr("This item mainly consists of: "),
                      HasSubstr("Item condition is about "), HasSubstr("A little tag says 'size 3'."),
                      HasSubstr("You would need more experience to use this item.")));
    vest.value[1] = -1;
    vest.level = 13;
    const std::string again = run(ada, do_examine, "vest");
    EXPECT_THAT(again, HasSubstr("A little tag says 'one size fits all'."));
    EXPECT_THAT(again, Not(HasSubstr("more experience")));
    object_in(hall, 114, ITEM_CONTAINER, "chest");
    const std::string chest = run(ada, do_examine, "chest");
    EXPECT_THAT(chest, AllOf(HasSubstr("When you look inside, you see:"), HasSubstr("A chest contains:")));
    // Ada does not have the combine flag here, and it was with that flag that an empty list said
    // "Nothing." in the test of looking into things.
    EXPECT_THAT(chest, Not(HasSubstr("Nothing.")));  // an empty list says nothing at all
}

TEST_F(Look, ExitsInBothForms) {
    Room& hall = this->hall();
    Player& ada = walker("Ada", hall);
    Room& road = place(102, "A Road");
    Room& cellar = place(104, "A Cellar");
    cellar.flags.set(ROOM_DARK);
    exit(hall, 0, road);
    door(hall, 1, road);
    exit(hall, 5, cellar);
    // Hidden from a viewer without detection, so west is missing from both forms.
    exit(hall, 3, road).exit_info.set(EX_HIDDEN);
    // The short form does tell of the closed door, marked as such, and gives the directions in the
    // order of their numbers, 0, 1 and 5, not in the order they were made.
    EXPECT_THAT(run(ada, do_exits, auto_look), HasSubstr("[Exits: north east->closed down]"));
    const std::string full = run(ada, do_exits);
    EXPECT_THAT(full, AllOf(HasSubstr("Obvious exits:\n\r"), HasSubstr("North - A Road"),
                            HasSubstr("Down  - Too dark to tell")));
    // The full form leaves the closed door out altogether. The dark cellar is listed, but without
    // its name.
    EXPECT_THAT(full, Not(HasSubstr("East")));

    // Taken out of the hall before being put into the cellar, so that Ada is in one room's list at
    // a time.
    char_from_room(ada.ch);
    char_to_room(ada.ch, cellar);
    // The exit made above leads one way, so the cellar has none of its own. Both forms answer
    // there although the cellar is dark.
    EXPECT_THAT(run(ada, do_exits, auto_look), HasSubstr("[Exits: none]\n\r"));
    EXPECT_THAT(run(ada, do_exits), HasSubstr("Obvious exits:\n\rNone.\n\r"));
}

// A room's view asks again whether the viewer sees a character, for his name,
// only where the answer rolls a number: the rolls stay those of asking twice.
TEST_F(Look, ARoomViewRollsAsItAlwaysDid) {
    Room& hall = this->hall();
    Player& ada = walker("Ada", hall);
    Player& bea = walker("Bea", hall);
    bea.ch.position = POS_RESTING;
    ada.ch.affected_by.set(AFF_DETECT_HIDDEN);  // finds her whatever the roll
    for (const bool hidden : {false, true}) {
        bea.ch.affected_by.set(AFF_HIDE, hidden);
        // With a fixed seed the next number drawn tells how many were used before it. The view
        // runs once and a number is taken, then the seed is set again and the same is done with
        // bare calls of can_see.
        init_mm(7);
        show_room_chars(hall.people, ada.ch);
        const int after_view = number_mm();
        init_mm(7);
        // For a hidden Bea the view asks twice, once for the line and once for the name, so two
        // rolls are matched. When she is not hidden the answer needs no roll, and one call stands
        // for the view. The results are thrown away, as the rolls are all that counts.
        for (int ask = 0; ask < (hidden ? 2 : 1); ++ask) (void)can_see(ada.ch, bea.ch);
        // A mismatch means that the view has drawn more or fewer numbers, which would shift every
        // later roll made from the same seed.
        EXPECT_EQ(after_view, number_mm()) << hidden;
    }
}

}  // namespace
