// The loopback server's mail: a claim answers "ok" only for the player's own
// mail while it is unclaimed, broadcasts reach each player once whatever the
// device says it has seen, and the list script serves the mailbox unless
// asked for the user search.
#include <gtest/gtest.h>

#include <string>

#include "tests/loopback/Requests.h"

using namespace engine;
using namespace zqtest::loopback;

namespace {

// Builds a claim: an UpdateDB write on Mail that names the mail by its _id and carries nothing but
// Use. The default is the text "1"; passing the number 1 gives a claim the server refuses, so the
// type counts as well as the value.
Json ClaimOf(JsonArg id, JsonArg use = "1") {
    Json doc = Doc({{"File", "./file/UpdateDB"}, {"DBFile", "Mail"}});
    doc->Add("Query", Doc({{"_id", std::move(id)}}));
    doc->Add("UpdateData", Doc({{"Use", std::move(use)}}));
    return doc;
}

// allMail is the newest broadcast id the device says it has seen; the tests pass 0, as a device
// that remembers none.
Json ListOf(int64_t allMail) { return Doc({{"File", "./file/dlgreceive"}, {"AllMail", allMail}}); }

// A null reply, a missing List and a List that is no array all count as 0 rows, so 0 alone does
// not show that the request succeeded. Where that matters, check ResultOf as well.
std::size_t Rows(const Json& reply) {
    Json list = reply ? reply->Get("List") : nullptr;
    return list && list->IsArray() ? list->Count() : 0;
}

}  // namespace

TEST(MailServerTest, AClaimIsOkOnceAndOnlyForTheReceiversOwnMail) {
    zqserver::TestServer server;
    ASSERT_TRUE(server.Start());
    zqtest::RawClient player(server.Port());
    const int64_t idx = LogIn(player, "Guest_mail");
    zqtest::RawClient other(server.Port());
    ASSERT_GT(LogIn(other, "Guest_other"), 0);
    // The mail goes straight into the collection, unclaimed and addressed to the first player. It
    // is the only one there, so mail + 100 below names no mail.
    const int64_t mail = server.AddDocument("Mail", Doc({{"ReceiveId", idx}, {"Item1", 285}, {"Item1Count", 500}}));
    ASSERT_GT(mail, 0);

    // The order matters: every request that must fail for its own sake runs while the mail is
    // still unclaimed. After "the claim" any further one would fail anyway, which is what the last
    // row checks.
    struct Case {
        const char* what;
        zqtest::RawClient* client;
        Json request;
        const char* expected;
    } cases[] = {
        {"another player's claim", &other, ClaimOf(mail), "fail"},
        {"a write of the goods", &player, [&] {
             // The valid Use stays in place, so only the extra Item1Count can be the reason for
             // the refusal.
             Json d = ClaimOf(mail);
             d->Get("UpdateData")->Add("Item1Count", 5000);
             return d;
         }(), "fail"},
        {"a claim as a number", &player, ClaimOf(mail, 1), "fail"},
        {"a claim by another key", &player, [&] {
             // ReceiveId does match this player's mail, yet a claim has to name the mail by _id.
             Json d = ClaimOf(mail);
             d->Set("Query", Doc({{"ReceiveId", idx}}));
             return d;
         }(), "fail"},
        {"a claim of no mail", &player, ClaimOf(mail + 100), "fail"},
        {"the claim", &player, ClaimOf(mail), "ok"},
        {"the same claim again", &player, ClaimOf(mail), "fail"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ResultOf(c.client->Ask(c.request)), c.expected);
    }
    // A refused write must leave nothing behind: the count is still 500, not the 5000 asked for.
    // The claimed mail stays stored with Use "1" and only drops out of the list.
    Json stored = server.Collection("Mail").at(0);
    EXPECT_EQ(stored->Get("Use")->AsText(), "1");
    EXPECT_EQ(stored->Get("Item1Count")->AsInt(), 500);
    EXPECT_EQ(Rows(player.Ask(ListOf(0))), 0u);
}

TEST(MailServerTest, ABroadcastReachesEachPlayerOnceEvenFromAnOldDevice) {
    zqserver::TestServer::Options options;
    options.operators = {"Guest_op"};
    zqserver::TestServer server(options);
    ASSERT_TRUE(server.Start());
    zqtest::RawClient op(server.Port());
    ASSERT_GT(LogIn(op, "Guest_op"), 0);
    // Without a Query this adds a new AllMail document; the _id it gets is what players are later
    // told as AllMailID.
    Json send = Doc({{"File", "./file/UpdateDB"}, {"DBFile", "AllMail"}});
    send->Add("UpdateData", Doc({{"Subject", "event"}, {"Item1", 285}, {"Item1Count", 100}}));
    ASSERT_EQ(ResultOf(op.Ask(send)), "ok");
    const int64_t broadcast = server.Collection("AllMail").at(0)->Get("_id")->AsInt();

    // Both accounts log in for the first time after the broadcast was sent, and it still has to
    // reach them.
    for (const char* login : {"Guest_a", "Guest_b"}) {
        SCOPED_TRACE(login);
        zqtest::RawClient player(server.Port());
        const int64_t idx = LogIn(player, login);
        Json first = player.Ask(ListOf(0));
        ASSERT_EQ(Rows(first), 1u);
        EXPECT_EQ(first->Get("AllMailID")->AsInt(), broadcast);
        // What the player sees is a copy of their own, with their ReceiveId and its own _id, so it
        // is claimed like any other mail.
        Json copy = first->Get("List")->At(0);
        EXPECT_EQ(copy->Get("ReceiveId")->AsInt(), idx);
        EXPECT_EQ(copy->Get("Item1Count")->AsInt(), 100);
        // a device that forgot the newest id it was told gets no second copy
        EXPECT_EQ(Rows(player.Ask(ListOf(0))), 1u);
        // nor by rewinding its row
        Json rewind = Doc({{"File", "./file/UpdateDB"}, {"DBFile", "UserDB"}});
        rewind->Add("Query", Doc({{"_id", idx}}));
        rewind->Add("UpdateData", Doc({{"AllMail", 0}}));
        EXPECT_EQ(ResultOf(player.Ask(rewind)), "fail");
        EXPECT_EQ(ResultOf(player.Ask(ClaimOf(copy->Get("_id")))), "ok");
        EXPECT_EQ(ResultOf(player.Ask(ClaimOf(copy->Get("_id")))), "fail");
        // The device still says 0 and its copy is claimed, but no new copy is made; the server
        // goes by the AllMail kept in the user's row, which the refused rewind did not lower.
        Json after = player.Ask(ListOf(0));
        EXPECT_EQ(Rows(after), 0u);
        EXPECT_EQ(after->Get("AllMailID")->AsInt(), broadcast);
        EXPECT_EQ(server.User(idx)->Get("AllMail")->AsInt(), broadcast);
    }
    EXPECT_EQ(server.Collection("AllMail").size(), 1u);
    // Each of the two players asked for the list three times, and six requests still made just two
    // copies, which remain stored after their claims.
    EXPECT_EQ(server.Collection("Mail").size(), 2u);
}

TEST(MailServerTest, TheListScriptLeavesTheUserSearchToTheOperatorTool) {
    zqserver::TestServer::Options options;
    options.operators = {"Guest_op"};
    zqserver::TestServer server(options);
    ASSERT_TRUE(server.Start());
    // The operator and the plain player get the same answers, so the refusal hangs on the
    // collection asked for and not on who asks.
    for (const char* login : {"Guest_op", "Guest_player"}) {
        SCOPED_TRACE(login);
        zqtest::RawClient client(server.Port());
        ASSERT_GT(LogIn(client, login), 0);
        Json search = client.Ask(Doc({{"File", "./file/dlgreceive"}, {"DBFile", "UserDB"}}));
        EXPECT_EQ(ResultOf(search), "fail");
        EXPECT_EQ(Rows(search), 0u);
        // any other collection, or none, is the mailbox
        EXPECT_EQ(ResultOf(client.Ask(Doc({{"File", "./file/dlgreceive"}, {"DBFile", "Mail"}}))), "ok");
        EXPECT_EQ(ResultOf(client.Ask(ListOf(0))), "ok");
    }
}
