// The score dungeon's rankings on the loopback server: rows carry the
// player's id and what the ranking and profile windows read, only players
// with a score are ranked, a score that is no number is refused, and the
// previous ranking is the ranking as it stood when the last period closed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/loopback/Requests.h"
#include "tests/support/TempDir.h"

using namespace engine;
using namespace zqtest::loopback;

namespace {

Json RowWrite(int64_t idx, Json data) {
    return Doc({{"File", "./file/UpdateDB"}, {"DBFile", "UserDB"}, {"Query", Doc({{"_id", idx}})},
                {"UpdateData", std::move(data)}});
}

Json Ask(zqtest::RawClient& c, const char* script) { return c.Ask(Doc({{"File", std::string("./file/") + script}})); }

// "Name:Rank" of every row, in order.
std::vector<std::string> Standing(const Json& reply) {
    std::vector<std::string> out;
    Json list = reply ? reply->Get("List") : nullptr;
    if (!list || !list->IsArray()) return {"<no List>"};
    for (const auto& row : list->Items())
        out.push_back(row->Get("Name")->AsText() + ":" + std::to_string(row->Get("Rank")->AsInt()));
    return out;
}

struct Player {
    std::unique_ptr<zqtest::RawClient> client;
    int64_t idx = 0;
};

Player Join(zqserver::TestServer& server, const std::string& name) {
    Player p{std::make_unique<zqtest::RawClient>(server.Port()), 0};
    Json reply = p.client->Ask(
        Doc({{"File", "./file/login"}, {"Type", "Guest"}, {"ID", "id-" + name}, {"Name", name}, {"Version", 10000}}));
    Json user = reply ? reply->Get("UserData") : nullptr;
    if (user && user->Get("_id")) p.idx = user->Get("_id")->AsInt();
    return p;
}

}  // namespace

TEST(RankingTest, RowsCarryThePlayersIdAndProfileAndRankOnlyScoredPlayers) {
    zqserver::TestServer server;
    ASSERT_TRUE(server.Start());
    Player ann = Join(server, "Ann"), bob = Join(server, "Bob"), cid = Join(server, "Cid"), dan = Join(server, "Dan");
    ASSERT_TRUE(ann.idx && bob.idx && cid.idx && dan.idx);
    // the game writes the score as text; a number is a score too
    ASSERT_EQ(ResultOf(ann.client->Ask(RowWrite(
                  ann.idx, Doc({{"DScore", "900"}, {"SelectWeapon", 3}, {"SelectAccess", 2}, {"Grade", "4"}})))),
              "ok");
    ASSERT_EQ(ResultOf(ann.client->Ask(SaveOf(ann.idx, 292, 42.0))), "ok");  // item 293: the level
    ASSERT_EQ(ResultOf(ann.client->Ask(SaveOf(ann.idx, 289, 77.0))), "ok");  // item 290: the stage
    ASSERT_EQ(ResultOf(bob.client->Ask(RowWrite(bob.idx, Doc({{"DScore", 1500}})))), "ok");
    ASSERT_EQ(ResultOf(cid.client->Ask(RowWrite(cid.idx, Doc({{"DScore", "900"}})))), "ok");

    Json reply = Ask(*dan.client, "DgRankinglist");
    ASSERT_EQ(ResultOf(reply), "ok");
    // equal scores share a rank; Dan has none and is not ranked
    EXPECT_EQ(Standing(reply), (std::vector<std::string>{"Bob:1", "Ann:2", "Cid:2"}));
    Json row = reply->Get("List")->At(1);
    EXPECT_EQ(row->Get("_id")->AsInt(), ann.idx);
    for (const auto& [key, want] : std::vector<std::pair<const char*, int64_t>>{
             {"weapon", 3}, {"Acessary", 2}, {"Grade", 4}, {"Level", 42}, {"Stage", 77}, {"DScore", 900}, {"Chai", 600}}) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(row->Get(key) && row->Get(key)->IsNumber());
        EXPECT_EQ(row->Get(key)->AsReal(), static_cast<double>(want));
    }
    EXPECT_EQ(reply->Get("List")->At(0)->Get("Chai")->AsReal(), 0);
    EXPECT_EQ(reply->Get("List")->At(2)->Get("Chai")->AsReal(), 0) << "level with the row above";

    zqtest::RawClient stranger(server.Port());
    EXPECT_EQ(ResultOf(Ask(stranger, "DgRankinglist")), "fail") << "only for a logged-in player";
}

TEST(RankingTest, AScoreThatIsNoFiniteNumberOfZeroOrMoreIsRefused) {
    zqserver::TestServer server;
    ASSERT_TRUE(server.Start());
    Player ann = Join(server, "Ann");
    ASSERT_EQ(ResultOf(ann.client->Ask(RowWrite(ann.idx, Doc({{"DScore", "900"}})))), "ok");
    const JsonArg bad[] = {"nan", "inf", "-5", "12abc", "", -1.0, true};
    for (const auto& score : bad) {
        Json data = MakeObject();
        data->Add("DScore", score);
        SCOPED_TRACE(data->ToJson(false));
        EXPECT_EQ(ResultOf(ann.client->Ask(RowWrite(ann.idx, data))), "fail");
        EXPECT_EQ(server.User(ann.idx)->Get("DScore")->AsText(), "900") << "the row keeps its score";
    }
    EXPECT_EQ(Standing(Ask(*ann.client, "DgRankinglist")), (std::vector<std::string>{"Ann:1"}));
}

TEST(RankingTest, ThePreviousRankingIsTheRankingWhenTheLastPeriodClosed) {
    zqtest::TempDir dir;
    zqserver::TestServer::Options options;
    options.db = (dir.path / "players.db").string();
    std::vector<std::string> kept;
    {
        zqserver::TestServer server(options);
        ASSERT_TRUE(server.Start());
        Player ann = Join(server, "Ann"), bob = Join(server, "Bob");
        ASSERT_EQ(ResultOf(ann.client->Ask(RowWrite(ann.idx, Doc({{"DScore", "100"}})))), "ok");
        ASSERT_EQ(ResultOf(bob.client->Ask(RowWrite(bob.idx, Doc({{"DScore", "200"}})))), "ok");
        Json before = Ask(*ann.client, "Dg2Rankinglist");
        ASSERT_EQ(ResultOf(before), "ok");
        EXPECT_EQ(before->Get("List")->Count(), 0u) << "no period has closed yet";

        server.CloseRankingPeriod();
        ASSERT_EQ(ResultOf(ann.client->Ask(RowWrite(ann.idx, Doc({{"DScore", "300"}})))), "ok");
        EXPECT_EQ(Standing(Ask(*ann.client, "Dg2Rankinglist")), (std::vector<std::string>{"Bob:1", "Ann:2"}));
        EXPECT_EQ(Standing(Ask(*ann.client, "DgRankinglist")), (std::vector<std::string>{"Ann:1", "Bob:2"}));

        // a new server day closes the period too; the same day again does not
        server.SetDay(2);
        ASSERT_EQ(ResultOf(bob.client->Ask(RowWrite(bob.idx, Doc({{"DScore", "400"}})))), "ok");
        server.SetDay(2);
        kept = Standing(Ask(*bob.client, "Dg2Rankinglist"));
        EXPECT_EQ(kept, (std::vector<std::string>{"Ann:1", "Bob:2"}));
        EXPECT_TRUE(server.Collection("Mail").empty());
    }
    // a server on the same file answers the same previous ranking
    zqserver::TestServer again(options);
    ASSERT_TRUE(again.Start());
    Player ann = Join(again, "Ann");
    EXPECT_EQ(Standing(Ask(*ann.client, "Dg2Rankinglist")), kept);
}
