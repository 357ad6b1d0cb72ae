// The request layer against the loopback server: the item save, the request
// documents, the reply closures, the mail chain, what the server refuses, and
// the quit box's save.
#include <gtest/gtest.h>

#include <vector>

#include "data/ZQGlobal.h"
#include "engine/Input.h"
#include "lib/ZQJSon.h"
#include "net/ZQMainGame.h"
#include "tests/support/NetFixture.h"
#include "tools/GameEditTool.h"

using namespace engine;
using N_STATE = ZQSocket::N_STATE;

namespace {

// Ready opens a session, Run turns an asynchronous request into a blocking step, and idx is the
// account number under which the tests look up the server's own tables to compare them with what
// was sent.
class RequestsTest : public zqtest::NetFixture {
protected:
    // Logged in with an inventory of 20 unchanged records.
    void Ready(const std::string& id = "Guest_7") {
        // The connection has to exist before the login and the login before the items. A failed
        // ASSERT leaves only this helper, so the test body would still run on, without its
        // inventory.
        Boot();
        idx = LoginAs(id);
        ASSERT_GT(idx, 0);
        GiveItems(20);
    }
    // The id is one more than the slot the server sees: Item(6) is saved as Slot 5 and Item(13) as
    // Slot 12.
    ZQStruct::SLOTITEM& Item(int id) { return *ZQInvenManager::Instance()->GetItem(id); }

    // Sends through `send` and pumps until its completion ran.
    template <class F>
    void Run(F send) {
        // The completion sets this local by reference, so it has to run while Pump is still
        // waiting. Callers capture `done` by copy, because their reply closure runs after `send`
        // has returned.
        bool done = false;
        send([&] { done = true; });
        ASSERT_TRUE(Pump([&] { return done; })) << "no reply";
    }

    int64_t idx = 0;
};

// Flattens a request's BSON to "path:type " in wire order, so one string comparison checks names,
// order and types together. The types are BSON's own: 1 double, 2 string, 3 document, 4 array, 18
// a 64-bit integer, so a whole-number IDX reads "IDX:18 ".
std::string Kinds(const zqserver::Request& r) {
    std::string out;
    // std::to_string takes the uint8_t as an int and prints 18; streaming the byte itself would
    // print a character.
    for (auto& [path, type] : zqserver::BsonElementTypes(r.bson)) out += path + ":" + std::to_string(type) + " ";
    return out;
}

}  // namespace

// The records are edited in the order 13, 6, 9 and must leave as slots 5, 8, 12, so the order of
// the list cannot come from the order of the edits.
TEST_F(RequestsTest, SaveSendsEveryChangedRecordOnceInSlotOrder) {
    Ready();
    Item(13).NCount(7.5);
    Item(6).NLevel(3);
    // The allowance is sent just for a record that has one and is back at 0 after the save;
    // records 9 and 13 have none, so their entries below lack the MaxValue element.
    Item(6).MaxValue = 250;
    Item(9).NUsed(2);
    // Init replaces what NUsed(2) stored, so the save has to carry 1002 as the plain integer it
    // was given. Without the mark set by hand on the next line the record would count as loaded,
    // not as changed.
    ZQInvenManager::Instance()->GetItem(9)->Init(1002, 4, 8, 9);  // raw use integer 1002, unchanged mark
    Item(9).m_bUpdated(true);
    Run([&](auto done) { Requests()->SaveGameData([done](const Json&) { done(); }); });

    auto req = Last("UpdateGameData");
    // NCount goes out as a double even when it is whole, the other counters as 64-bit integers.
    // MaxValue comes last in its record and Func last in the document.
    EXPECT_EQ(Kinds(req),
              "File:2 IDX:18 inven:4 "
              "inven.0:3 inven.0.Slot:18 inven.0.Item:18 inven.0.NCount:1 inven.0.NUsed:18 inven.0.NLevel:18 "
              "inven.0.MaxValue:1 "
              "inven.1:3 inven.1.Slot:18 inven.1.Item:18 inven.1.NCount:1 inven.1.NUsed:18 inven.1.NLevel:18 "
              "inven.2:3 inven.2.Slot:18 inven.2.Item:18 inven.2.NCount:1 inven.2.NUsed:18 inven.2.NLevel:18 "
              "Func:2 ");
    Json inven = req.document->Get("inven");
    EXPECT_EQ(inven->At(0)->Get("Slot")->AsInt(), 5);
    EXPECT_EQ(inven->At(0)->Get("MaxValue")->AsReal(), 250.0);
    EXPECT_EQ(inven->At(1)->Get("Slot")->AsInt(), 8);
    EXPECT_EQ(inven->At(1)->Get("NUsed")->AsInt(), 1002);
    EXPECT_EQ(inven->At(2)->Get("Slot")->AsInt(), 12);
    EXPECT_EQ(inven->At(2)->Get("NCount")->AsReal(), 7.5);
    EXPECT_EQ(Item(6).MaxValue, 0);
    EXPECT_EQ(req.document->Get("IDX")->AsInt(), idx);
    // The 20 records of GiveItems exist on the client alone; the server knows the three that were
    // saved.
    EXPECT_EQ(server->Inventory(idx)->Count(), 3u);

    // nothing changed: nothing sent, the callback never runs
    bool again = false;
    Requests()->SaveGameData([&](const Json&) { again = true; });
    // A condition that never holds runs Pump to its limit, which gives a wrong send or a late
    // callback time to show. Its false result is expected and ignored.
    Pump([] { return false; }, 10);
    EXPECT_FALSE(again);
    EXPECT_EQ(server->RequestCount("UpdateGameData"), 1u);

    // the next save of the same record carries no allowance
    Item(6).NLevel(4);
    Requests()->SaveGameData();
    // This save has no callback, so the test waits for the server's count; without that, Last
    // could still return the first save, which does have a MaxValue.
    ASSERT_TRUE(server->WaitForRequests("UpdateGameData", 2));
    EXPECT_FALSE(Last("UpdateGameData").document->Get("inven")->At(0)->Has("MaxValue"));
}

// Marks and allowance may be cleared only by a save that really leaves. If a failed attempt
// cleared them, the change would stay on the client and never be stored.
TEST_F(RequestsTest, ASaveThatCannotLeaveKeepsItsMarksForTheNextConnection) {
    Ready();
    Item(3).NCount(11);
    Item(3).MaxValue = 5;
    // ERROR keeps the save from leaving and also starts the reconnection, so pumping frames is
    // enough to get back to CONNECTED.
    Sock()->NetState(N_STATE::ERROR);
    Requests()->SaveGameData();
    EXPECT_TRUE(Item(3).m_bUpdated());
    EXPECT_EQ(Item(3).MaxValue, 5);
    ASSERT_TRUE(Pump([] { return State() == N_STATE::CONNECTED; }));
    // The record is not touched again after the failed save: slot 2 with its allowance of 5 can be
    // in this document only because both were kept.
    Run([&](auto done) { Requests()->SaveGameData([done](const Json&) { done(); }); });
    Json entry = Last("UpdateGameData").document->Get("inven")->At(0);
    EXPECT_EQ(entry->Get("Slot")->AsInt(), 2);
    EXPECT_EQ(entry->Get("MaxValue")->AsReal(), 5.0);
    EXPECT_FALSE(Item(3).m_bUpdated());
}

// The client's flag decides whether the SuperUser element is written; whether it is accepted
// depends on the account the server has for the session. The same flag therefore ends in "ok" for
// the operator and in "fail" for Guest_8.
TEST_F(RequestsTest, OperatorSavesCarrySuperUserAndThePlayerCannotSendIt) {
    Ready("operator");
    GameEditTool::Instance()->SuperUser = true;
    Item(2).NCount(1);
    Json reply;
    Run([&](auto done) { Requests()->SaveGameData([&, done](const Json& r) { reply = r; done(); }); });
    EXPECT_EQ(ZQJSon::GetString(reply, "Result"), "ok");
    auto types = zqserver::BsonElementTypes(Last("UpdateGameData").bson);
    // types[3] is read below, so a shorter document must stop the test here. File and IDX take the
    // first two places, which puts SuperUser third, as a 64-bit integer, ahead of the records.
    ASSERT_GE(types.size(), 4u);
    EXPECT_EQ(types[2], (std::pair<std::string, uint8_t>{"SuperUser", 0x12}));
    EXPECT_EQ(types[3].first, "inven");

    // a player session sending the same is refused
    Runtime::Reset();
    // Ready boots a second time within one test, so the engine and the server's scripted behaviour
    // go back to their start first. The flag is then set for the new session.
    server->ClearBehaviour();
    Ready("Guest_8");
    GameEditTool::Instance()->SuperUser = true;
    Item(2).NCount(1);
    Run([&](auto done) { Requests()->SaveGameData([&, done](const Json& r) { reply = r; done(); }); });
    EXPECT_EQ(ZQJSon::GetString(reply, "Result"), "fail");
}

TEST_F(RequestsTest, DocumentsOfTheRequestsAreTheGamesOwn) {
    Ready();
    auto* profile = ZQHeroManager::Instance();
    auto* inven = ZQInvenManager::Instance();

    // the selected loadout skips missing records and item 0
    profile->SelectSkill = 2;
    // Four positions: the first record, a null pointer, a default record whose item is 0, and the
    // fifth record. Two survive, giving [1,5]. SelectSkill counts from 0 and the column from 1, so
    // 2 is written to Activeskill3.
    inven->ActiveSkill = {inven->m_nInvenDB[0], nullptr, std::make_shared<ZQStruct::SLOTITEM>(), inven->m_nInvenDB[4]};
    Run([&](auto done) { Requests()->UpdateActiveSkill([done](const Json&) { done(); }); });
    Json data = Last("UpdateDB").document->Get("UpdateData");
    EXPECT_EQ(data->ToJson(false), R"({"Activeskill3":[1,5]})");
    EXPECT_EQ(Last("UpdateDB").document->Get("Query")->ToJson(false), "{\"_id\":" + std::to_string(idx) + "}");

    // CheckMail asks for "Use" as the whole number 0; UseMail writes the text "1"
    bool unread = true;
    // The flag starts as true, so the false of an empty mailbox proves that the callback set it.
    Run([&](auto done) { Requests()->CheckMail([&, done](bool ok) { unread = ok; done(); }); });
    EXPECT_FALSE(unread);
    EXPECT_EQ(Kinds(Last("GetDBFile")), "File:2 DBFile:2 select:2 Query:3 Query.ReceiveId:18 Query.Use:18 Func:2 ");
    Run([&](auto done) { Requests()->SendMail("상품", 42, 3, 30, done); });
    Run([&](auto done) { Requests()->CheckMail([&, done](bool ok) { unread = ok; done(); }); });
    EXPECT_TRUE(unread);
    // SendMail was given no receiver: the row carries the account number of the player who sent
    // it.
    Json mail = server->Collection("Mail").at(0);
    EXPECT_EQ(mail->Get("ReceiveId")->AsInt(), idx);
    EXPECT_TRUE(mail->Get("DeleteDay")->IsDate());
    // the claim's answer reaches the caller: "ok" once, then refused
    std::vector<bool> claims;
    // The second pass claims a mail that is already used. The caller learns this from the false
    // alone, so an item may be handed out only on true.
    for (int i = 0; i < 2; ++i)
        Run([&](auto done) { Requests()->UseMail(mail->Get("_id"), [&, done](bool ok) { claims.push_back(ok); done(); }); });
    EXPECT_EQ(claims, (std::vector<bool>{true, false}));
    // The claim changes the type of Use as well as its value, so the row no longer matches the
    // whole number 0 that the next CheckMail asks for.
    EXPECT_EQ(server->Collection("Mail").at(0)->Get("Use")->AsText(), "1");
    Run([&](auto done) { Requests()->CheckMail([&, done](bool ok) { unread = ok; done(); }); });
    EXPECT_FALSE(unread);

    // a whole-number column, no callback: "Func" all the same, the reply consumed
    std::size_t waiting = Sock()->m_FuctionList.size();
    Requests()->UpdateUser("SelectSkill", 3);
    ASSERT_TRUE(server->WaitForRequests("UpdateDB", 4));
    EXPECT_TRUE(Last("UpdateDB").document->Has("Func"));
    // Back at the count from before the call: the reply to a request without a callback must still
    // take its entry off the list, or the list would grow with each such write.
    ASSERT_TRUE(Pump([&] { return Sock()->m_FuctionList.size() == waiting; }));
    EXPECT_EQ(server->User(idx)->Get("SelectSkill")->AsInt(), 3);

    // the list script: "File" and "IDX" only
    Run([&](auto done) { Requests()->SendDlg("dlgreceive", "", [done](const Json&) { done(); }); });
    EXPECT_EQ(Kinds(Last("dlgreceive")), "File:2 IDX:18 Func:2 ");

    // a name that exists
    bool taken = false;
    // True means that the name was found and is taken, so a caller choosing a new name goes on
    // with false. Tester is the name this session's account has.
    Run([&](auto done) { Requests()->CheckName("Tester", [&, done](bool ok) { taken = ok; done(); }); });
    EXPECT_TRUE(taken);
    Run([&](auto done) { Requests()->CheckName("Nobody", [&, done](bool ok) { taken = ok; done(); }); });
    EXPECT_FALSE(taken);

    // the daily gem record and the attendance days
    ZQGlobal::DAYCOUNT = 12;
    // The call passes just the count; the day comes from ZQGlobal::DAYCOUNT at the time of
    // sending, so it has to be set first.
    Run([&](auto done) { Requests()->MakeDayGem(5, done); });
    EXPECT_EQ(server->Collection("DayGem").at(0)->ToJson(false),
              R"({"_id":2,"UserID":)" + std::to_string(idx) + R"(,"Count":5,"DAYCOUNT":12})");
    profile->DailyReward = {2, 1, 0};
    Requests()->UpdateDailyData();
    // The number counts the UpdateDB requests of the whole test, so one added above shifts it.
    // Unlike UpdateUser without a callback, the daily data leaves without a Func and therefore
    // gets no entry in the reply list.
    ASSERT_TRUE(server->WaitForRequests("UpdateDB", 7));
    EXPECT_FALSE(Last("UpdateDB").document->Has("Func"));
}

// A dropped call must not even open the connection. Requests open it on demand, so a state still
// at NOT_CONNECT shows that nothing was handed to the transport.
TEST_F(RequestsTest, LoginWithoutAnIdSendsNothing) {
    Boot();
    bool ran = false;
    Requests()->Login("Guest", "", "Tester", [&](const Json&) { ran = true; });
    EXPECT_TRUE(Log::Contains("ID가 없다!"));
    EXPECT_EQ(State(), N_STATE::NOT_CONNECT);
    // With item 0 and nobody logged in the mail is dropped as well, and its completion does not
    // run, so a caller must not wait for it.
    Requests()->SendMail("x", 0, 1, 30, [&] { ran = true; });
    EXPECT_EQ(State(), N_STATE::NOT_CONNECT);
    EXPECT_FALSE(ran);
}

TEST_F(RequestsTest, OkFlagsAreExactAndListsArePassedOn) {
    Ready();
    // "OK" is not "ok"
    server->Silent("ChangeLogin");
    bool linked = true, answered = false;
    // linked starts as true, so the false checked below has to come from this closure.
    Requests()->ChangeLogin("G_1234", "Google", [&](bool ok) {
        linked = ok;
        answered = true;
    });
    // The server keeps silent for this script and the test answers in its place. The reply finds
    // the closure through the Func id copied from the request that just arrived.
    ASSERT_TRUE(server->WaitForRequests("ChangeLogin", 1));
    Json reply = MakeObject();
    reply->Add("Func", Last("ChangeLogin").document->Get("Func")->AsText());
    reply->Add("Result", "OK");
    server->Push(reply);
    ASSERT_TRUE(Pump([&] { return answered; }));
    EXPECT_FALSE(linked);

    // the server's own answer
    server->Silent("ChangeLogin", false);
    Run([&](auto done) { Requests()->ChangeLogin("G_1234", "Google", [&, done](bool ok) { linked = ok; done(); }); });
    EXPECT_TRUE(linked);
    // Linking gives the account another login id and leaves its number alone: G_1234 now leads to
    // the same idx.
    EXPECT_EQ(server->AccountOf("G_1234"), idx);

    // the database lookup's object, and a list that players may not read
    Json found;
    Run([&](auto done) {
        Json q = MakeObject();
        q->Add("_id", idx);
        // A refusal leaves found null, and the ASSERT after Run stops the test before it is
        // dereferenced.
        Requests()->FindDBData("UserDB", "", q, [&, done](bool ok, const Json& d) {
            found = ok ? d : nullptr;
            done();
        });
    });
    ASSERT_TRUE(found);
    EXPECT_EQ(found->Get("Name")->AsText(), "Tester");
    bool listed = true;
    Json list = MakeNull();
    Run([&](auto done) {
        Requests()->ListDBData("UserDB", nullptr, [&, done](bool ok, const Json& l) {
            listed = ok;
            list = l;
            done();
        }, "", 0, 30);
    });
    // A refused listing still calls back, with false and no list, so callers have to look at the
    // flag before they use the list.
    EXPECT_FALSE(listed);
    EXPECT_FALSE(list);
}

TEST_F(RequestsTest, MailChainStopsAtTheFirstMissingItemThenMailsTheGoldKeys) {
    Ready();
    bool finished = false;
    // After the 3 come pairs of item and count: 5 and 1, 0 and 0, 7 and 1, 0 and 0. The chain
    // mails item 5, stops at the first 0 and so never reaches 7; the 3 leaves last, as three of
    // item 300.
    Requests()->SendMail("상품", 3, 5, 1, 0, 0, 7, 1, 0, 0, 30, [&] { finished = true; });
    ASSERT_TRUE(server->WaitForRequests("UpdateDB", 1));
    EXPECT_EQ(Last("UpdateDB").document->Get("UpdateData")->Get("Item1")->AsInt(), 5);
    // the gold keys leave in the frame the chain ends; Func one frame later
    const int sent = ZQSocket::SendPacket;
    // Pump has to stop in the very frame in which the second mail is sent. One frame more and the
    // completion would have run, and the check that it has not would fail.
    ASSERT_TRUE(Pump([&] { return ZQSocket::SendPacket == sent + 1; }));
    EXPECT_FALSE(finished);
    ASSERT_TRUE(server->WaitForRequests("UpdateDB", 2));
    Json gold = Last("UpdateDB").document->Get("UpdateData");
    EXPECT_EQ(gold->Get("Item1")->AsInt(), 300);
    EXPECT_EQ(gold->Get("Item1Count")->AsInt(), 3);
    Runtime::Step();
    EXPECT_TRUE(finished);
    Pump([] { return false; }, 10);
    EXPECT_EQ(server->RequestCount("UpdateDB"), 2u) << "item 7 is never mailed";

    // no first item: only the gold-key mail, then Func
    finished = false;
    // The first pair is 0, so the 9 in the second pair is not mailed either, and the gold keys are
    // the one mail sent.
    Requests()->SendMail("상품", 3, 0, 0, 9, 1, 0, 0, 0, 0, 30, [&] { finished = true; });
    ASSERT_TRUE(Pump([&] { return finished; }, 5));
    ASSERT_TRUE(server->WaitForRequests("UpdateDB", 3));
    EXPECT_EQ(Last("UpdateDB").document->Get("UpdateData")->Get("Item1")->AsInt(), 300);
}

// The requests go through the game's own request layer, so what is tested is the server's
// judgement, not a check on the client.
TEST_F(RequestsTest, TheServerRefusesWhatNoPlayerMayDo) {
    Ready();
    const int64_t other = idx + 1;  // an account number that is not this player's
    struct Case {
        const char* what;
        std::function<void(RECEIVEFUCION)> send;
    };
    auto query = [](const char* key, JsonArg v) {
        Json q = MakeObject();
        q->Add(key, std::move(v));
        return q;
    };
    auto data = [](const char* key, JsonArg v) {
        Json d = MakeObject();
        d->Add(key, std::move(v));
        return d;
    };
    // The cases hold closures, so a request is built and sent only when its turn comes, after the
    // refusal count was read.
    const Case cases[] = {
        {"another player's row", [&](RECEIVEFUCION f) { Requests()->UpdateDBData("UserDB", query("_id", other), data("Name", "x"), f); }},
        {"BlockUser from a player", [&](RECEIVEFUCION f) { Requests()->UpdateDBData("UserDB", query("_id", idx), data("BlockUser", "1"), f); }},
        {"SuperUser from a player", [&](RECEIVEFUCION f) { Requests()->UpdateDBData("UserDB", query("_id", idx), data("SuperUser", 1), f); }},
        {"AllMail insert", [&](RECEIVEFUCION f) { Requests()->UpdateDBData("AllMail", nullptr, data("Subject", "x"), f); }},
        {"$ query key", [&](RECEIVEFUCION f) {
             Json q = MakeObject();
             q->Add("Name", query("$ne", ""));
             // This callback has another signature, so it is wrapped and passes on an empty
             // object. Without a Result in it the text check below is skipped, and the refusal
             // count alone decides the case.
             Requests()->FindDBData("UserDB", "Name", q, [f](bool, const Json&) { f(MakeObject()); });
         }},
        {"$ query key in a write", [&](RECEIVEFUCION f) { Requests()->UpdateDBData("Mail", query("$where", "1"), data("Use", "1"), f); }},
        {"another player's save", [&](RECEIVEFUCION f) {
             // SaveGameData takes no account number, so a save under another one has to be put
             // together by hand and given to Send.
             Json doc = MakeObject();
             doc->Add("File", "./file/UpdateGameData");
             doc->Add("IDX", other);
             Json e = MakeObject();
             e->Add("Slot", 0); e->Add("Item", 1); e->Add("NCount", 1.0); e->Add("NUsed", 0); e->Add("NLevel", 0);
             Json list = MakeArray();
             list->Push(e);
             doc->Add("inven", list);
             Requests()->Send(doc, f);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::size_t refused = server->Refusals().size();
        Json reply;
        Run([&](auto done) { c.send([&, done](const Json& r) { reply = r; done(); }); });
        // Exactly one more: a request let through and one refused twice would both fail here.
        EXPECT_EQ(server->Refusals().size(), refused + 1);
        if (reply && reply->Has("Result")) {
            EXPECT_EQ(reply->Get("Result")->AsText(), "fail");
        }
    }
    // A "fail" in the reply is not enough; the tables must show that nothing was written before
    // the refusal.
    EXPECT_EQ(server->User(idx)->Get("Name")->AsText(), "Tester");
    EXPECT_FALSE(server->User(idx)->Has("BlockUser"));
    EXPECT_TRUE(server->Collection("AllMail").empty());
}

TEST_F(RequestsTest, SettingsAreFetchedAndMergedOnUpload) {
    Ready();
    // The second upload names one key: DamageFlag keeps its "0", and the other key changes from
    // "2" to "3" in its old place. An upload can therefore carry just what changed.
    Requests()->UpdatePlayerData({{"DamageFlag", "0"}, {"수련동굴", "2"}});
    Requests()->UpdatePlayerData({{"수련동굴", "3"}});
    ASSERT_TRUE(server->WaitForRequests("UpdatePlayerData", 2));
    EXPECT_EQ(server->Settings(idx),
              (std::vector<std::pair<std::string, std::string>>{{"DamageFlag", "0"}, {"수련동굴", "3"}}));
    Json pdata;
    Run([&](auto done) { Requests()->GetPlayerData([&, done](const Json& r) { pdata = r->Get("PData"); done(); }); });
    EXPECT_EQ(pdata->ToJson(false), R"([{"key":"DamageFlag","value":"0"},{"key":"수련동굴","value":"3"}])");
}

TEST_F(RequestsTest, SaveAndQuitLetsTheSaveLeaveBeforeTheConnectionCloses) {
    Ready();
    Item(4).NCount(99);
    Sock()->Close();  // the quit's save opens the connection itself
    Input::PressKey(KeyCode::Escape);
    Runtime::Step();
    ASSERT_TRUE(zqtest::BoxShown());
    EXPECT_EQ(zqtest::BoxTitle(), "저장후 종료");
    ASSERT_TRUE(zqtest::PressBox("OKBtn"));
    ASSERT_TRUE(Pump([] { return Application::QuitRequested(); }, 90));
    Runtime::Step();
    // The save needs the connection and the greeting first, and a close before its bytes had left
    // would lose the 99. Its arrival, together with no connection left open, shows the order was
    // kept.
    ASSERT_TRUE(server->WaitForRequests("UpdateGameData", 1));
    EXPECT_EQ(Last("UpdateGameData").document->Get("inven")->At(0)->Get("NCount")->AsReal(), 99.0);
    EXPECT_TRUE(server->WaitForOpenConnections(0));
    EXPECT_EQ(State(), N_STATE::NOT_CONNECT);
}
