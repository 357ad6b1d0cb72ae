// Who the loopback server acts for: a connection acts only for the account
// it logged in as on that connection, a second login of an account sends
// the older connection the forced logout and closes it, and nobody is an
// operator unless the server was told so.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "tests/loopback/Requests.h"

using namespace engine;
using namespace zqtest::loopback;

namespace {

// The request is a function because the account's id is known only after a login at run time. The
// id says whose data is meant; which connection sends it is up to the test.
struct AccountCase {
    const char* what;
    std::function<Json(int64_t)> request;  // a request acting for the account
};

// Every script that reads or writes one player's data, acting for `idx`.
const AccountCase kForAccount[] = {
    {"save", [](int64_t idx) { return SaveOf(idx, 0, 99.0); }},
    {"settings read", [](int64_t idx) { return Doc({{"File", "./file/GetPlayerData"}, {"IDX", idx}}); }},
    {"settings upload", [](int64_t idx) { return SettingsOf(idx, "Sound", "0"); }},
    {"row write",
     [](int64_t idx) {
         Json doc = Doc({{"File", "./file/UpdateDB"}, {"DBFile", "UserDB"}});
         doc->Add("Query", Doc({{"_id", idx}}));
         doc->Add("UpdateData", Doc({{"Name", "taken"}}));
         return doc;
     }},
    {"whole row read",
     [](int64_t idx) {
         Json doc = Doc({{"File", "./file/GetDBFile"}, {"DBFile", "UserDB"}});
         doc->Add("Query", Doc({{"_id", idx}}));
         return doc;
     }},
    {"mail to keep",
     [](int64_t idx) {
         // There is no Query, so this would add a new mail for the account rather than change one;
         // Holdings sees it in the mail count.
         Json doc = Doc({{"File", "./file/UpdateDB"}, {"DBFile", "Mail"}});
         doc->Add("UpdateData", Doc({{"ReceiveId", idx}, {"Subject", "gift"}, {"Item", 302}, {"Count", 1000}}));
         return doc;
     }},
    {"login link",
     [](int64_t idx) { return Doc({{"File", "./file/ChangeLogin"}, {"IDX", idx}, {"ID", "thief"}, {"Type", "Guest"}}); }},
};

// What the account holds that any of those requests would change.
std::string Holdings(zqserver::TestServer& server, int64_t idx) {
    // Each write in the table would alter one part of this text: the save the inventory, the row
    // write the name, the upload the settings, the mail the count, the login link the owner of
    // "thief". The two reads alter nothing, so only their "fail" shows they were refused. The
    // inventory is used without a null check, so call this only once the account has a save.
    std::string out = server.Inventory(idx)->ToJson(false) + " " + server.User(idx)->Get("Name")->ToJson(false);
    for (auto& [k, v] : server.Settings(idx)) out += " " + k + "=" + v;
    out += " mail " + std::to_string(server.Collection("Mail").size());
    out += " thief " + std::to_string(server.AccountOf("thief"));
    return out;
}

}  // namespace

TEST(SessionTest, AConnectionActsOnlyForTheAccountItLoggedInAsOnThatConnection) {
    zqserver::TestServer server;
    ASSERT_TRUE(server.Start());
    // Held by pointer so that the test can close this connection halfway through while the others
    // stay open.
    auto owner = std::make_unique<zqtest::RawClient>(server.Port());
    const int64_t idx = LogIn(*owner, "Guest_owner");
    ASSERT_GT(idx, 0);
    // Gives the account an inventory for Holdings to read, with 5.0 in the same slot where the
    // "save" case writes 99.0, so a save that slipped through would show.
    ASSERT_EQ(ResultOf(owner->Ask(SaveOf(idx, 0, 5.0))), "ok");
    const std::string held = Holdings(server, idx);

    zqtest::RawClient other(server.Port());
    ASSERT_GT(LogIn(other, "Guest_other"), 0);
    zqtest::RawClient stranger(server.Port());  // never logs in
    for (const auto& c : kForAccount) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ResultOf(stranger.Ask(c.request(idx))), "fail") << "from a connection that never logged in";
        EXPECT_EQ(ResultOf(other.Ask(c.request(idx))), "fail") << "from a connection logged in as another account";
    }
    EXPECT_EQ(Holdings(server, idx), held);

    // the owner's connection closes: a connection that never logged in still acts for nobody
    owner.reset();
    // The server notices a close in its own time. Waiting until just other and stranger are left
    // makes sure the owner's session is really gone before the next connection tries.
    ASSERT_TRUE(server.WaitForOpenConnections(2));
    zqtest::RawClient after(server.Port());
    for (const auto& c : kForAccount) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ResultOf(after.Ask(c.request(idx))), "fail");
    }
    EXPECT_EQ(Holdings(server, idx), held);

    // logged in as the account again, the same requests go through
    ASSERT_EQ(LogIn(after, "Guest_owner"), idx);
    // The same requests now succeed, which shows that the earlier refusals came from the session
    // and not from badly formed requests. The login link comes last in the table and gives the
    // account another login, so nothing after this loop should log in as Guest_owner.
    for (const auto& c : kForAccount) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ResultOf(after.Ask(c.request(idx))), "ok");
    }
    // The "save" case has replaced the 5.0 stored at the start.
    EXPECT_EQ(Stored(server, idx, 0), 99.0);
}

TEST(SessionTest, ASecondLoginOfAnAccountLogsTheOlderConnectionOutAndGoesOn) {
    zqserver::TestServer server;
    ASSERT_TRUE(server.Start());
    zqtest::RawClient first(server.Port());
    const int64_t idx = LogIn(first, "Guest_twice");
    ASSERT_GT(idx, 0);
    zqtest::RawClient bystander(server.Port());
    ASSERT_GT(LogIn(bystander, "Guest_by"), 0);

    zqtest::RawClient second(server.Port());
    ASSERT_EQ(LogIn(second, "Guest_twice"), idx);
    // The logout arrives without a request, so it is read directly instead of through Ask. It has
    // to come before the close, or the older device would never learn why it was dropped.
    Json push = first.Read();
    ASSERT_TRUE(push) << "the older connection got nothing";
    EXPECT_EQ(push->ToJson(false), R"({"Msg":"ExitGame"})");
    EXPECT_TRUE(first.WaitClosed()) << "the older connection stays open";
    // Closing the older connection must not end the account's new session, so the second one saves
    // after the first is gone.
    EXPECT_EQ(ResultOf(second.Ask(SaveOf(idx, 3, 7.0))), "ok");
    EXPECT_EQ(Stored(server, idx, 3), 7.0);
    // another account's connection is left alone
    EXPECT_EQ(ResultOf(bystander.Ask(Doc({{"File", "./file/ping"}}))), "ok");
    // The logout goes to the older connection of that one account, not to everyone connected.
    EXPECT_TRUE(bystander.pushes.empty());
}

// Each case runs three operator requests: listing all users, writing another player's row and
// sending a broadcast. The login "operator" carries no rights by its name, even when some other id
// is named; only an id in the options does.
TEST(SessionTest, NobodyIsAnOperatorUnlessTheServerIsTold) {
    struct Case {
        const char* what;
        std::vector<std::string> operators;
        const char* login;
        const char* expected;
    } cases[] = {
        {"no operators named", {}, "operator", "fail"},
        {"another id named", {"boss"}, "operator", "fail"},
        {"the id named", {"boss"}, "boss", "ok"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The operators are part of the options a server is built with, so every case starts a
        // server of its own, which also keeps a block from one case out of the next.
        zqserver::TestServer::Options options;
        options.operators = c.operators;
        zqserver::TestServer server(options);
        ASSERT_TRUE(server.Start());
        zqtest::RawClient victim(server.Port());
        const int64_t victimIdx = LogIn(victim, "Guest_victim");
        zqtest::RawClient client(server.Port());
        ASSERT_GT(LogIn(client, c.login), 0);

        EXPECT_EQ(ResultOf(client.Ask(Doc({{"File", "./file/ListDBData"}, {"DBFile", "UserDB"}}))), c.expected);
        Json block = Doc({{"File", "./file/UpdateDB"}, {"DBFile", "UserDB"}});
        block->Add("Query", Doc({{"_id", victimIdx}}));
        block->Add("UpdateData", Doc({{"BlockUser", "1"}}));
        EXPECT_EQ(ResultOf(client.Ask(block)), c.expected);
        Json all = Doc({{"File", "./file/UpdateDB"}, {"DBFile", "AllMail"}});
        all->Add("UpdateData", Doc({{"Subject", "for everyone"}}));
        EXPECT_EQ(ResultOf(client.Ask(all)), c.expected);
        // Checks the effect as well as the answer: the victim's row has BlockUser exactly when the
        // write was answered "ok", so a refusal that still wrote the row would be caught.
        EXPECT_EQ(server.User(victimIdx)->Has("BlockUser"), std::string(c.expected) == "ok");
    }
}
