/*
 * Drives the social editor through typed commands and checks the replies, the open record and the
 * lookup by name. Creating a social also opens it, so the tests change fields at once and then
 * look at the record itself. Leaving with done goes back to ordinary commands, where sedit can
 * open a social again.
 */
#include "building/editors/social_editor.h"

#include "building/editors/builder_fixture.h"
#include "server/socials.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

class SocialEditor : public EditorTest {
  protected:
    // Relies on create leaving the new social open. If the descriptor holds another kind of
    // record, std::get throws and the test fails here.
    Social& open(std::string_view name) {
        (void)ida.types(std::string("sedit create ") + std::string(name));
        return *std::get<Social*>(ida.descriptor().edit_record);
    }
};

TEST_F(SocialEditor, CreateLowerCasesTheNameWarnsOfBlanksAndOpensTheSocial) {
    const std::string reply = ida.types("sedit create Big Hug");
    EXPECT_THAT(reply, HasSubstr("SEdit:  Social created.\n\r"));
    EXPECT_THAT(reply, HasSubstr("Be careful with spaces, they might stuff you up here.\n\r"));
    EXPECT_THAT(reply, HasSubstr("Name          [big hug]"));
    EXPECT_EQ(state(), "SEdit");
    EXPECT_NE(find_social("big hug"), nullptr);
    // Socials belong to no area, yet creating one marks the area ida stands in as changed.
    EXPECT_TRUE(area.flags.has(AREA_CHANGED));

    // Also works from inside the editor: the open record moves from big hug to wave.
    EXPECT_THAT(ida.types("create wave"), Not(HasSubstr("Be careful")));
    EXPECT_EQ(std::get<Social*>(ida.descriptor().edit_record)->name.view(), "wave");
}

TEST_F(SocialEditor, MessagesAcceptOnlyTheCodesOfTheirForm) {
    Social& social = open("nod");
    const struct {
        const char* line;
        bool accepted;
    } cases[] = {
        {"cna You nod.", true},
        {"cna $n nods at $N.", false},
        {"cf You nod at $N.", true},
        {"vf $n nods at $M, $E.", true},
        {"of $t", false},
        {"ca $s own $$n", true},
        {"oa $n nods $", false},
        {"ona $n $$", false},
        {"ch $n shrugs.", true},
    };
    // Which codes are allowed depends on the field: $N is refused in cna, where there is no
    // victim, but accepted in cf. A lone $ at the end is refused too.
    for (const auto& c : cases)
        EXPECT_THAT(ida.types(c.line), HasSubstr(c.accepted ? "Value set.\n\r" : "Illegal act string.\n\r"))
            << c.line;
    EXPECT_EQ(social.cna.view(), "$n shrugs.") << "ch is char_no_arg";
    EXPECT_EQ(social.ona.view(), "") << "a refused message leaves the field";
    EXPECT_THAT(ida.types("vf"), HasSubstr("Syntax:  vf <$victim found>\n\r"));
}

TEST_F(SocialEditor, ARenamedSocialIsFoundUnderItsNewName) {
    Social& social = open("alpha");
    (void)open("omega");
    // Opening omega moved the editor away from alpha, so it is pointed back before the rename.
    ida.descriptor().edit_record = &social;
    EXPECT_THAT(ida.types("name Zeta"), HasSubstr("Name set.\n\r"));
    // The new name sorts after omega and the old one before it, so a lookup that relies on order
    // must follow the change.
    EXPECT_EQ(find_social("zeta"), &social);
    EXPECT_EQ(find_social("alpha"), nullptr);
    EXPECT_EQ(find_social("omega")->name.view(), "omega");
    EXPECT_THAT(ida.types("name"), HasSubstr("Syntax:  name <$name>\n\r"));
    (void)ida.types("done");

    (void)ida.types("sedit zeta");
    EXPECT_THAT(ida.types("delete confirm"), HasSubstr("Ok.\n\r"));
    EXPECT_EQ(find_social("zeta"), nullptr);
    EXPECT_NE(find_social("omega"), nullptr);
}

TEST_F(SocialEditor, TheCommandNeedsABuilderAndAKnownSocial) {
    EXPECT_THAT(ida.types("sedit frown"), HasSubstr("SEdit:  Can't find the frown social.\n\r"));
    (void)open("frown");
    (void)ida.types("done");
    // The start of a name is enough to find a social.
    EXPECT_THAT(ida.types("sedit fro"), HasSubstr("Name          [frown]"));
    (void)ida.types("done");

    area.builders = "None";
    EXPECT_THAT(ida.types("sedit frown"), HasSubstr("You can't edit socials here.\n\r"));
    EXPECT_EQ(state(), "");
    ida.ch.pcdata->immskill = "";
    EXPECT_THAT(ida.types("sedit frown"), Not(HasSubstr("socials")));
}

}  // namespace
