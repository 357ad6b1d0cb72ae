// A list fed by a server script of the loopback server: it asks once per
// build, shows the rows of the reply, and ignores a reply that finds it hidden.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Json.h"
#include "engine/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/ListFixture.h"
#include "tests/support/NetFixture.h"

using namespace engine;
using namespace listtest;

namespace {

class ListServerTest : public zqtest::NetFixture {
protected:
    Built RankingList() {
        return MakeList(CreateUIObject("Canvas"), {"Name", "DScore"}, {}, [](ScrollListUI& l) {
            l.m_Type = ScrollListUI::TYPE::DB;
            l.m_szValues = "DgRankinglist";
            l.m_szDBParam = R"({"Limit":30})";
        });
    }
    // Every reply sent before this one has been handled once it returns.
    void Drain() {
        bool done = false;
        Requests()->GetTopRanking([&](const Json&) { done = true; });
        ASSERT_TRUE(Pump([&] { return done; }));
    }

    const Json rows = ParseJson(R"([{"Rank":1,"Name":"Ann","DScore":900,"_id":7},
                                    {"Rank":2,"Name":"Bob","DScore":800,"_id":8},
                                    {"Rank":3,"Name":"Cid","DScore":700,"_id":9}])");
};

TEST_F(ListServerTest, AServerListShowsTheRowsOfTheReplyToItsScript) {
    Boot();
    Connect();
    Built b = RankingList();

    // before a login the server refuses: no rows, the error is noted
    b.list->UpdateData(nullptr, true);
    ASSERT_TRUE(Pump([&] { return b.list->m_bDbError; }));
    EXPECT_EQ(b.list->GetCount(), 0);
    EXPECT_TRUE(CallsOf({"ReceiveDB"}).empty());

    const int64_t idx = LoginAs("lister");
    server->SetListRows("DgRankinglist", rows);
    Calls().clear();
    b.list->UpdateData(nullptr, true);
    // nothing shows until the reply: the cursor finds no row view
    EXPECT_EQ(Calls(), std::vector<std::string>{"EmptySlot"});
    EXPECT_TRUE(ShownTexts(b, "Name").empty());
    ASSERT_TRUE(Pump([&] { return b.list->GetCount() == 3; }));
    Runtime::Step(2);
    EXPECT_EQ(ShownTexts(b, "Name"), (std::vector<std::string>{"Ann", "Bob", "Cid"}));
    EXPECT_EQ(ShownTexts(b, "DScore"), (std::vector<std::string>{"900", "800", "700"}));
    EXPECT_EQ(CallsOf({"ReceiveDB"}).size(), 1u);
    EXPECT_FALSE(b.list->m_bDbError);
    EXPECT_TRUE(b.list->IsSendOK());

    zqserver::Request asked = Last("DgRankinglist");
    EXPECT_EQ(asked.document->Get("File")->AsText(), "./file/DgRankinglist");
    EXPECT_EQ(asked.document->Get("Limit")->AsInt(), 30);
    EXPECT_EQ(asked.document->Get("IDX")->AsInt(), idx);

    // a reply that adds no row marks the end of the server's data
    server->SetListRows("DgRankinglist", MakeArray());
    b.list->UpdateData(nullptr, true);
    ASSERT_TRUE(Pump([&] { return b.list->IsSendOK(); }));
    EXPECT_TRUE(ScrollListUI::m_bDBEndTask);
    EXPECT_TRUE(b.emptyBox->activeSelf());
}

TEST_F(ListServerTest, AReplyThatArrivesAfterTheListWasHiddenDoesNothing) {
    Boot();
    Connect();
    LoginAs("hider");
    server->SetListRows("DgRankinglist", rows);
    Built b = RankingList();

    b.list->UpdateData(nullptr, true);
    b.list->gameObject()->SetActive(false);
    Drain();
    ASSERT_EQ(server->RequestCount("DgRankinglist"), 1u);
    EXPECT_EQ(b.list->GetCount(), 0);
    EXPECT_TRUE(CallsOf({"ReceiveDB"}).empty());

    b.list->gameObject()->SetActive(true);
    Runtime::Step(3);
    EXPECT_TRUE(ShownTexts(b, "Name").empty());
    // the request stays outstanding: asking again sends nothing until the next build
    EXPECT_FALSE(b.list->IsSendOK());
    b.list->AddListDB();
    Drain();
    EXPECT_EQ(server->RequestCount("DgRankinglist"), 1u);

    b.list->UpdateData(nullptr, true);
    ASSERT_TRUE(Pump([&] { return b.list->GetCount() == 3; }));
    EXPECT_EQ(server->RequestCount("DgRankinglist"), 2u);
    EXPECT_EQ(CallsOf({"ReceiveDB"}).size(), 1u);
}

}  // namespace
