// Ident queries: the reply that names the user, and the query's course
// beside the connection.
#include <optional>
#include <string>

#include "server/ident.h"
#include "support/game_test.h"
#include "world/records/descriptor.h"

namespace {

// A reply counts only if both ports match in this order and its fields are complete. An error
// reply gives a name in angle brackets, or the text after a leading X. In a user's name, blanks,
// tabs and '&' turn into '?', and the name is cut at 32 characters: 26 letters and 6 digits in the
// last case.
TEST(IdentReply, NamesTheUserOnlyForAGoodReplyToTheseTwoPorts) {
    struct Case {
        const char* reply;
        std::optional<std::string> user;
    } cases[] = {
        {"999 , 23 : USERID : UNIX : guest\r\n", "guest"},
        {"999,23:USERID:UNIX:guest\r\n", "guest"},
        {"999 , 23 : ERROR : NO-USER\r\n", "<nobody>"},
        {"999 , 23 : ERROR : HIDDEN-USER\r\n", "<hidden>"},
        {"999 , 23 : ERROR : XFOO\r\n", "FOO"},
        {"999 , 23 : ERROR : INVALID-PORT\r\n", "<error>"},
        {"999 , 23 : ERROR : BAD:PORT\r\n", std::nullopt},
        {"998 , 23 : USERID : UNIX : guest\r\n", std::nullopt},
        {"999 , 24 : USERID : UNIX : guest\r\n", std::nullopt},
        {"999 , 23 : USERID : UNIX guest\r\n", std::nullopt},
        {"999 , 23 : OTHER : UNIX : guest\r\n", std::nullopt},
        {"999 , 23 : USERID : \r\n", std::nullopt},
        {"garbage\r\n", std::nullopt},
        // A user is one plain word: it goes into the host, which must stay one.
        {"999 , 23 : USERID : UNIX : x 5 Root y\r\n", "x?5?Root?y"},
        {"999 , 23 : USERID : UNIX : &rred\tx\r\n", "?rred?x"},
        {"999 , 23 : USERID : UNIX : abcdefghijklmnopqrstuvwxyz0123456789\r\n",
         "abcdefghijklmnopqrstuvwxyz012345"},
    };
    for (const auto& c : cases) EXPECT_EQ(ident_user(c.reply, 999, 23), c.user) << c.reply;
}

class Ident : public GameTest {
  protected:
    IdentQuery& ask(Client& client, std::shared_ptr<Wire>& wire) {
        // The test keeps a share of the wire to play the ident service, while the stream made from
        // it goes to the query.
        wire = std::make_shared<Wire>();
        // The ports go in the other way round from ident_user: 23, 999 here is sent as "999,23".
        return open_ident(client.descriptor(), std::make_unique<MemoryStream>(wire), 23, 999);
    }
};

TEST_F(Ident, AReplySplitOverTwoPacketsPutsTheUserBeforeTheHost) {
    Client& guest = connect("10.1.2.3");
    std::shared_ptr<Wire> service;
    ask(guest, service);
    pulse();
    EXPECT_EQ(service->from_server, "999,23\r\n");
    service->to_server = "999 , 23 : USERID : UNIX : gu";
    pulse();
    // Half a reply changes nothing; the host is rewritten once the line end has come.
    EXPECT_EQ(guest.descriptor().host, "10.1.2.3");
    service->to_server = "est\r\n";
    pulse();
    EXPECT_EQ(guest.descriptor().host, "guest@10.1.2.3");
    EXPECT_TRUE(ident_list.empty());
    EXPECT_EQ(guest.descriptor().ident, nullptr);
}

TEST_F(Ident, AQueryEndsWithoutAnswerAtItsDeadlineOrTheEndOfTheStream) {
    Client& first = connect("10.1.2.3");
    std::shared_ptr<Wire> silent;
    ask(first, silent);
    pulse();
    silent->to_server = "999 , 23 : USE";  // and then nothing more, ever
    // The deadline is 120 seconds, at 4 pulses each. After 477 pulses in all the query still
    // waits, and after 485 it is gone.
    pulse(4 * 119);
    EXPECT_EQ(ident_list.size(), 1u);
    pulse(4 * 2);
    EXPECT_TRUE(ident_list.empty());

    Client& second = connect("10.1.2.4");
    std::shared_ptr<Wire> hangs_up;
    ask(second, hangs_up);
    pulse();
    // The name is complete but the line end is missing, so the reply is dropped when the stream
    // ends and the host stays as it was.
    hangs_up->to_server = "999 , 23 : USERID : UNIX : guest";
    hangs_up->hung_up = true;
    pulse(2);
    EXPECT_TRUE(ident_list.empty());
    EXPECT_EQ(second.descriptor().host, "10.1.2.4");
}

TEST_F(Ident, ClosingTheConnectionEndsItsQuery) {
    Client& guest = connect("10.1.2.3");
    std::shared_ptr<Wire> service;
    ask(guest, service);
    guest.hang_up();
    pulse();
    EXPECT_TRUE(ident_list.empty());
    // The query is gone by now; the wire can still be read because the test holds a share of it.
    EXPECT_TRUE(service->closed);
}

}  // namespace
