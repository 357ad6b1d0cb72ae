// The mailbox and the rankings on the game page: a claim grants its goods
// once, on the server's "ok", with the coin flight of a currency; claim-all
// goes one mail after another; broadcasts come once; the ranking shows the
// player's rank and opens a profile.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "battle/GamePlay.h"
#include "data/ZQCoinManager.h"
#include "data/ZQGlobal.h"
#include "data/ZQHeroManager.h"
#include "data/ZQInvenManager.h"
#include "engine/Runtime.h"
#include "lib/ZQJSon.h"
#include "screens/mail/MailDlg.h"
#include "screens/ranking/RankingDlg.h"
#include "tests/support/ScreenFixture.h"
#include "ui/CoinMoveObject.h"
#include "ui/CoinMoveUI.h"
#include "ui/ValueUI.h"

namespace {

using engine::Json;
using engine::Runtime;
using ZQEnum::COIN;

// Builds a mail row with up to two items; the third is always empty. An id of 0 leaves "_id" out,
// which serves both for documents the server numbers itself and for rows that lack an id. The
// counts are JsonArg rather than int so that a test can pass text such as "lots".
Json Mail(int64_t id, int item1, engine::JsonArg count1, int item2 = 0, engine::JsonArg count2 = 0) {
    Json m = engine::MakeObject();
    if (id) m->Add("_id", id);
    m->Add("Subject", "gift");
    m->Add("Item1", item1);
    m->Add("Item1Count", std::move(count1));
    m->Add("Item2", item2);
    m->Add("Item2Count", std::move(count2));
    m->Add("Item3", 0);
    m->Add("Item3Count", 0);
    return m;
}

// Without a list the "List" key is left out altogether, which is the shape used to answer a claim.
Json Reply(const char* result, Json list = nullptr) {
    Json r = engine::MakeObject();
    r->Add("Result", result);
    if (list) r->Add("List", list);
    return r;
}

// Tests run in one of two ways. After BootToPage(true) a loopback server answers, and results are
// awaited with Pump. After BootToPage() the requests stay in held until the test replies through
// Answer, which lets it decide when an answer comes, or that it never does.
class MailTest : public zqtest::ScreenFixture {
protected:
    static double Gems() { return ZQCoinManager::Instance()->GetCoin(COIN::GEM); }
    // The coin kind of every burst in flight.
    static std::vector<int> Flights() {
        // One entry per playing burst, duplicates included, so comparing two results also reveals
        // an additional burst of a kind already in flight.
        std::vector<int> out;
        for (const auto& m : CoinMoveUI::Instance()->m_gLists)
            if (const CoinMoveObject* b = m.Get(); b && b->IsPlaying()) out.push_back(static_cast<int>(b->m_CoinType));
        return out;
    }
    MailDlg* OpenMailbox() {
        // Null covers both a button that could not be pressed and a dialog that did not show, so
        // callers need only one ASSERT_NE.
        if (!Press("GamePlay/View/MailBtn")) return nullptr;
        MailDlg* dlg = MailDlg::Instance();
        return dlg && dlg->IsShow() ? dlg : nullptr;
    }
    int Rows() const {
        const ScrollListUI* list = MailDlg::Instance()->m_gScrollList.Get();
        // -1 keeps a missing list apart from an empty box, so that a wait for Rows() == 0 cannot
        // pass by accident.
        return list ? list->GetCount() : -1;
    }

    // ---- offline: the requests are held and answered by the test ----
    // The held requests of a script ("UpdateDB" on "Mail" for a claim).
    std::vector<std::size_t> Held(const std::string& script, const char* dbfile = nullptr) const {
        // Returns positions rather than requests, because the same index finds the request in
        // held->sent and its callback in held->replies. Answered requests stay in sent, so the
        // size of the result counts everything sent so far, not what is still waiting.
        std::vector<std::size_t> out;
        for (std::size_t i = 0; i < held->sent.size(); ++i) {
            const Json& d = held->sent[i];
            if (ZQJSon::GetString(d, "File") != "./file/" + script) continue;
            // Without a dbfile, requests on any collection match.
            if (dbfile && ZQJSon::GetString(d, "DBFile") != dbfile) continue;
            out.push_back(i);
        }
        return out;
    }
    std::vector<std::size_t> Claims() const { return Held("UpdateDB", "Mail"); }
    // Reads the "_id" in the claim's query without checks, so i should come from Claims().
    int64_t ClaimedId(std::size_t i) const { return held->sent[i]->Get("Query")->Get("_id")->AsInt(); }
    // Answers held request i; a list request the answer led to gets the
    // box's rows again.
    void Answer(std::size_t i, const Json& reply) {
        // An index past the end is allowed and answers no request, leaving only the list part
        // below to run. OpenWith relies on this.
        if (i < held->replies.size()) {
            // The callback is moved out and its slot cleared before it runs, because it may send
            // another request and so change held->replies. The explicit nullptr matters too: a
            // moved-from function is not guaranteed to be empty, and an empty slot is what marks a
            // request as answered.
            RECEIVEFUCION cb = std::move(held->replies[i]);
            held->replies[i] = nullptr;
            if (cb) cb(reply);
        }
        // Held is evaluated after the callback has run, so a list request made by that answer is
        // included. It is evaluated only once, so requests sent by relist itself wait for the next
        // Answer.
        for (std::size_t l : Held("dlgreceive"))
            if (held->replies[l]) {
                Json list = engine::MakeArray();
                // Each reply gets clones, so whatever the dialog does to its rows leaves rows_
                // untouched. Claimed mails are not taken out of rows_ and therefore appear in the
                // next list again.
                for (const Json& r : rows_) list->Push(r->Clone());
                RECEIVEFUCION relist = std::move(held->replies[l]);
                held->replies[l] = nullptr;
                relist(Reply("ok", list));
            }
    }
    // The mailbox open offline with these rows.
    MailDlg* OpenWith(const std::vector<Json>& rows) {
        rows_ = rows;
        MailDlg* dlg = OpenMailbox();
        if (!dlg || Held("dlgreceive").empty()) return nullptr;
        // sent.size() is no valid index, so this answers just the waiting list request, with rows_
        // set above.
        Answer(held->sent.size(), nullptr);
        Runtime::Step();
        return dlg;
    }
    // What each offline list request is answered with; OpenWith replaces it.
    std::vector<Json> rows_;
};

TEST_F(MailTest, AGemMailPaysOnceOnTheServersOkFliesItsGemsAndLeavesTheBox) {
    BootToPage(true);
    const int64_t id = server->AddDocument("Mail", [&] {
        // The id of 0 leaves the numbering to the server, and ReceiveId addresses the mail to the
        // logged-in player.
        Json m = Mail(0, ZQEnum::CoinItem(COIN::GEM), 500);
        m->Add("ReceiveId", account);
        return m;
    }());
    ASSERT_GT(id, 0);
    MailDlg* dlg = OpenMailbox();
    ASSERT_NE(dlg, nullptr);
    ASSERT_TRUE(Pump([&] { return Rows() == 1; }));
    const double before = Gems();
    ASSERT_TRUE(Press("MailSlot#1/RewardBtn"));
    EXPECT_EQ(Gems(), before) << "nothing before the server's answer";
    EXPECT_TRUE(dlg->IsClaiming());
    // Waits for any change instead of for +500, so that a wrong amount fails on the next line with
    // its value rather than as a bare timeout.
    ASSERT_TRUE(Pump([&] { return Gems() != before; }));
    EXPECT_EQ(Gems(), before + 500);
    // Read straight after the grant, before more frames run, since a burst counts only while it is
    // playing. The search below allows for other bursts in flight.
    const std::vector<int> flying = Flights();
    EXPECT_NE(std::find(flying.begin(), flying.end(), static_cast<int>(COIN::GEM)), flying.end());
    EXPECT_EQ(server->Collection("Mail").at(0)->Get("Use")->AsText(), "1");
    // the box asks again and the game is saved with the new balance
    ASSERT_TRUE(Pump([&] { return Rows() == 0; }));
    const int gemSlot = ZQInvenManager::Instance()->GetItem(ZQEnum::CoinItem(COIN::GEM))->m_nSlot;
    // The save reaches the server some time after the grant. Until the gem record is there with
    // the new balance the lambda returns false and Pump goes on.
    ASSERT_TRUE(Pump([&] {
        const Json inven = server->Inventory(account);
        for (const auto& rec : inven->Items())
            if (rec->Get("Slot")->AsInt() == gemSlot) return rec->Get("NCount")->AsReal() == before + 500;
        return false;
    }));
    // Leaves time for the repeated list and the save to settle; a second grant of the same mail
    // would show as before + 1000.
    Runtime::Step(60);
    EXPECT_EQ(Gems(), before + 500);

    // closing the box clears the badge
    ValueUI::g_bMailflag = true;
    // The flag was raised by hand just before, so only this Close can account for it being down
    // afterwards.
    dlg->Close();
    EXPECT_FALSE(ValueUI::g_bMailflag);
}

TEST_F(MailTest, ABroadcastIsClaimedOncePerPlayerAndRaisesTheKnownId) {
    BootToPage(true);
    // as an operator's broadcast arrives
    const int64_t broadcast = server->AddDocument("AllMail", Mail(0, ZQEnum::CoinItem(COIN::GEM), 100));
    ZQHeroManager* profile = ZQHeroManager::Instance();
    // Starting from 0 makes the broadcast newer than anything the player knows, whatever the boot
    // left here.
    profile->AllMailID = 0;
    MailDlg* dlg = OpenMailbox();
    ASSERT_NE(dlg, nullptr);
    ASSERT_TRUE(Pump([&] { return Rows() == 1; }));
    EXPECT_EQ(profile->AllMailID, broadcast);
    // The list's own parameters have to carry the new id too, as a later request built from them
    // would otherwise still name the old one.
    EXPECT_NE(dlg->m_gScrollList->m_szDBParam.find(std::to_string(broadcast)), std::string::npos);
    const double before = Gems();
    ASSERT_TRUE(Press("MailSlot#1/RewardBtn"));
    // Both conditions are needed: the row has to be gone and the claim finished before the balance
    // is read and the box closed.
    ASSERT_TRUE(Pump([&] { return Rows() == 0 && !dlg->IsClaiming(); }));
    EXPECT_EQ(Gems(), before + 100);
    // a device that lost the id asks from 0 again: the broadcast does not come back
    dlg->Close();
    // With the local id lost, only the server's memory of the claim can keep the broadcast away.
    profile->AllMailID = 0;
    ASSERT_NE(OpenMailbox(), nullptr);
    // The three list requests are the first opening, the repeat after the claim and this
    // reopening.
    ASSERT_TRUE(server->WaitForRequests("dlgreceive", 3));
    Runtime::Step(30);
    // Rows() == 0 also holds before the list has arrived. AllMailID coming back from 0 shows that
    // the answer was processed, which gives the empty box below its meaning.
    ASSERT_TRUE(Pump([&] { return profile->AllMailID == broadcast; }));
    EXPECT_EQ(Rows(), 0);
    EXPECT_EQ(Gems(), before + 100);
}

TEST_F(MailTest, AWeaponMailGivesTheWeaponWithoutAFlight) {
    BootToPage();
    const ZQInvenManager* inven = ZQInvenManager::Instance();
    ASSERT_FALSE(inven->Weapon.empty());
    ZQStruct::SLOTITEM& weapon = *inven->Weapon[0];
    const double owned = weapon.NCount();
    MailDlg* dlg = OpenWith({Mail(7, weapon.NItem(), 1)});
    ASSERT_NE(dlg, nullptr);
    ASSERT_TRUE(Press("MailSlot#1/RewardBtn"));
    ASSERT_EQ(Claims().size(), 1u);
    // Taken before the answer and compared afterwards instead of expecting an empty list, because
    // bursts from elsewhere may already be playing.
    const std::vector<int> flying = Flights();
    Answer(Claims()[0], Reply("ok"));
    EXPECT_EQ(weapon.NCount(), owned + 1);
    EXPECT_EQ(Flights(), flying);
}

TEST_F(MailTest, AClaimWaitsForItsAnswerAndARefusedOrLostOneGrantsNothing) {
    BootToPage();
    const int gem = ZQEnum::CoinItem(COIN::GEM);
    MailDlg* dlg = OpenWith({Mail(5, gem, 500)});
    ASSERT_NE(dlg, nullptr);
    const double before = Gems();

    // a second press while the claim waits sends nothing
    ASSERT_TRUE(Press("MailSlot#1/RewardBtn"));
    // Press still succeeds, since the button is there; what shows that the press was ignored is
    // the claim count staying at 1.
    ASSERT_TRUE(Press("MailSlot#1/RewardBtn"));
    ASSERT_EQ(Claims().size(), 1u);
    EXPECT_EQ(ClaimedId(Claims()[0]), 5);
    // A refusal also ends the wait, so the next press may send a new claim at once.
    Answer(Claims()[0], Reply("fail"));
    EXPECT_EQ(Gems(), before) << "the server said the mail was claimed already";

    // a claim whose answer never comes grants nothing; after the wait the row can be tried again
    ASSERT_TRUE(Press("MailSlot#1/RewardBtn"));
    ASSERT_EQ(Claims().size(), 2u);
    // Thirty frames are counted for each unit of kReplyWait. Stopping two frames short keeps the
    // claim pending, so the press below has to be ignored; the three frames after it pass the
    // limit by one. With a wait of 10 that would be 298 frames, then 301.
    Runtime::Step(static_cast<int>(MailDlg::kReplyWait * 30) - 2);
    ASSERT_TRUE(Press("MailSlot#1/RewardBtn"));
    EXPECT_EQ(Claims().size(), 2u);
    Runtime::Step(3);
    EXPECT_EQ(Gems(), before);
    ASSERT_TRUE(Press("MailSlot#1/RewardBtn"));
    ASSERT_EQ(Claims().size(), 3u);
    // Index 2 is the third claim. The second never gets its answer, so 500 gems in total means
    // that only the answered claim paid.
    Answer(Claims()[2], Reply("ok"));
    EXPECT_EQ(Gems(), before + 500);
}

TEST_F(MailTest, AMailThatCannotPayInFullIsRefusedAndStaysUnclaimed) {
    BootToPage();
    const int gem = ZQEnum::CoinItem(COIN::GEM);
    // Each row has a single defect. In the first the gem part is valid and only item 99999 is
    // unknown, so paying what is possible would show as 10 gems; the mail has to be refused whole.
    const struct Case {
        const char* what;
        Json mail;
    } cases[] = {
        {"an item without a record", Mail(1, gem, 10, 99999, 1)},
        {"a count of 0", Mail(2, gem, 0)},
        {"a negative count", Mail(3, gem, -500)},
        {"a count that is no number", Mail(4, gem, "lots")},
        {"a count of NaN", Mail(5, gem, "NaN")},
    };
    std::vector<Json> rows;
    // Rows are pushed in case order, so the index passed to Reward also names the case.
    for (const Case& c : cases) rows.push_back(c.mail);
    MailDlg* dlg = OpenWith(rows);
    ASSERT_NE(dlg, nullptr);
    const double before = Gems();
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
        SCOPED_TRACE(cases[i].what);
        dlg->Reward(i, nullptr);
        // The refusal has to come before the request: once the server had marked the mail as used,
        // the player could not claim it later.
        EXPECT_TRUE(Claims().empty());
        EXPECT_FALSE(dlg->IsClaiming());
    }
    EXPECT_EQ(Gems(), before);
}

TEST_F(MailTest, ClaimAllSendsEachMarkAfterThePreviousAnswerAndSkipsRowsWithoutAnId) {
    BootToPage();
    const int gem = ZQEnum::CoinItem(COIN::GEM);
    // The amounts 1, 10 and 100 make each total show which mails have paid. The row without an id
    // is worth 1000, so paying it by mistake could not be confused with any expected sum.
    MailDlg* dlg = OpenWith({Mail(11, gem, 1), Mail(0, gem, 1000), Mail(12, gem, 10), Mail(13, gem, 100)});
    ASSERT_NE(dlg, nullptr);
    const double before = Gems();
    // Counted before the run, so that the checks below see only list requests made during or after
    // it.
    const std::size_t lists = Held("dlgreceive").size();
    ASSERT_TRUE(Press("MailDlg/View/AllRewardBtn"));
    const double expected[] = {1, 11, 111};
    const int64_t ids[] = {11, 12, 13};
    for (std::size_t n = 0; n < 3; ++n) {
        SCOPED_TRACE(n);
        // Twenty frames without an answer give the run ample time to send a further mark if it did
        // not wait.
        Runtime::Step(20);
        ASSERT_EQ(Claims().size(), n + 1) << "one mark at a time";
        EXPECT_EQ(ClaimedId(Claims()[n]), ids[n]);
        // A fresh list in the middle of the run could shift the rows while the dialog is still
        // working through them.
        EXPECT_EQ(Held("dlgreceive").size(), lists) << "the rows stay as counted";
        Answer(Claims()[n], Reply("ok"));
        EXPECT_EQ(Gems(), before + expected[n]);
    }
    Runtime::Step(2);
    EXPECT_FALSE(dlg->IsClaimingAll());
    // One request for the whole run, not one for each mail.
    EXPECT_EQ(Held("dlgreceive").size(), lists + 1) << "the box asks again at the end";
}

TEST_F(MailTest, ClaimAllStopsWhenAnAnswerDoesNotCome) {
    BootToPage();
    const int gem = ZQEnum::CoinItem(COIN::GEM);
    MailDlg* dlg = OpenWith({Mail(21, gem, 1), Mail(22, gem, 10)});
    ASSERT_NE(dlg, nullptr);
    const double before = Gems();
    ASSERT_TRUE(Press("MailDlg/View/AllRewardBtn"));
    // Five frames past the reply limit, so the run has to have given up by now.
    Runtime::Step(static_cast<int>(MailDlg::kReplyWait * 30) + 5);
    EXPECT_FALSE(dlg->IsClaimingAll());
    EXPECT_EQ(Claims().size(), 1u);
    EXPECT_EQ(Gems(), before);
    // Had the run merely been delayed, the claim for mail 22 would turn up within these frames.
    Runtime::Step(60);
    EXPECT_EQ(Claims().size(), 1u) << "the second mail waits for the next try";
}

TEST_F(MailTest, TheBuyActionClaimsAsTheRowsButtonDoes) {
    BootToPage();
    MailDlg* dlg = OpenWith({Mail(31, ZQEnum::CoinItem(COIN::GEM), 50)});
    ASSERT_NE(dlg, nullptr);
    const double before = Gems();
    dlg->OnBuy(0);
    // The message is set at once, before the claim is answered; the gems themselves still wait for
    // the "ok".
    EXPECT_EQ(ZQGlobal::g_strBuyMessage, "다이아를 받았습니다!");
    ASSERT_EQ(Claims().size(), 1u);
    Answer(Claims()[0], Reply("ok"));
    EXPECT_EQ(Gems(), before + 50);
}

// ---- rankings ----

Json RankRow(int64_t id, int rank, const char* name, int grade) {
    Json r = engine::MakeObject();
    r->Add("_id", id);
    r->Add("Rank", rank);
    r->Add("Name", name);
    r->Add("weapon", 0);
    r->Add("Acessary", 0);
    r->Add("Grade", grade);
    // Level and stage are derived from the rank, so each field has a value of its own and a mix-up
    // shows: rank 1 gives level 41 and stage 99, the numbers expected in the profile below.
    r->Add("Level", 40 + rank);
    r->Add("Stage", 100 - rank);
    return r;
}

TEST_F(MailTest, TheRankingShowsThePlayersRankOrOutOfRankAndARowOpensTheProfile) {
    BootToPage(true);
    struct Case {
        const char* what;
        bool mine;
        const char* shown;
    } cases[] = {{"without the player's row", false, "순위밖"}, {"with it", true, "2"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Json rows = engine::MakeArray();
        // An id that is not the player's, so this row alone leaves the player out of the ranking.
        rows->Push(RankRow(account + 1000, 1, "first", 3));
        if (c.mine) rows->Push(RankRow(account, 2, "me", 0));
        server->SetListRows(RankingDlg::kScript, rows);
        // Taken before the press, so that the wait below is for the request of this opening and
        // not for the one from the previous round.
        const std::size_t asked = server->RequestCount(RankingDlg::kScript);
        ASSERT_TRUE(Press("GamePlay/View/RankingBtn"));
        RankingDlg* dlg = RankingDlg::Instance();
        ASSERT_TRUE(dlg && dlg->IsShow());
        ASSERT_TRUE(Pump([&] { return server->RequestCount(RankingDlg::kScript) > asked && dlg->MyRank->text() != ""; }));
        ASSERT_TRUE(Pump([&] { return dlg->m_gScrollList->GetCount() == (c.mine ? 2 : 1); }));
        EXPECT_EQ(dlg->MyRank->text(), c.shown);
        // Cleared for the next round: the wait above takes any non-empty text as the new answer
        // and would otherwise accept the old one.
        dlg->MyRank->text("");
        if (c.mine) {
            ASSERT_TRUE(Press("RankSlot#1/InfoBtn"));
            UserInfoDlg* info = UserInfoDlg::Instance();
            ASSERT_TRUE(info && info->IsShow());
            EXPECT_EQ(info->m_kName->text(), "first");
            EXPECT_EQ(info->m_kRank->text(), "1");
            EXPECT_EQ(info->m_kStage->text(), "99");
            EXPECT_EQ(info->m_kLevel->text(), "41");
            EXPECT_EQ(info->m_kGrade->text(), ZQGlobal::GetGradeName(3));
            EXPECT_EQ(info->m_kTear->text(), ZQGlobal::GetGradeName(3));
            // If the name were empty, the two comparisons above would also pass on blank labels.
            EXPECT_FALSE(ZQGlobal::GetGradeName(3).empty());
            EXPECT_EQ(zqtest::WornBy(*info->m_kUser.Get()).skin, "skin3");
            info->Close();
            // a row without a grade wears the first grade's skin
            ASSERT_TRUE(Press("RankSlot#2/InfoBtn"));
            EXPECT_EQ(zqtest::WornBy(*info->m_kUser.Get()).skin, "skin1");
            // The grade label falls back like the skin: the row carries grade 0 but shows the name
            // of grade 1.
            EXPECT_EQ(info->m_kGrade->text(), ZQGlobal::GetGradeName(1));
            info->Close();
        }
        dlg->Close();
    }
}

}  // namespace
