// Summons on the game scene: what a batch pays and grants for every kind and
// size, the ad summons and their daily limit, the tutorial's fixed batch, the
// summon level, the reveal's timing and skip, auto-repeat, and the result
// window with its re-summon buttons and the summon-level rewards.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "battle/GamePlay.h"
#include "data/ZQCoinManager.h"
#include "data/ZQEnum.h"
#include "data/ZQGlobal.h"
#include "data/ZQInvenManager.h"
#include "data/ZQPlayerPrefs.h"
#include "net/ZQADManager.h"
#include "engine/Ads.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/ui/TestInput.h"
#include "screens/quest/TutoQuestDlg.h"
#include "screens/shop/ShopItemDlg.h"
#include "screens/shop/WeaponRateDlg.h"
#include "screens/summon/GachaDlg.h"
#include "screens/summon/ResultViewDlg.h"
#include "tests/support/ScreenFixture.h"

using ZQEnum::COIN;
using ZQStruct::SLOTITEM;

namespace {

// Runs summons on a booted game page and checks them through their effects. A case sets gems, ad
// counters or records, triggers GachaDlg, then compares inventory counts from before and after
// with m_kSlotList, the list of the batch that ResultViewDlg also displays. The grant happens with
// the summon itself, while the reveal only plays afterwards, so many checks need no time to pass
// and the timing cases advance it with Seconds and Frames. The dialogs and managers are shared
// instances, so cases that loop over batches call Finish to end one reveal before the next begins.
class SummonTest : public zqtest::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        BootToPage();
        // The fixed seed keeps a run repeatable. Apart from the tutorial's fixed batch, no case
        // names the ids it expects to draw; they compare grants with the list instead.
        engine::Device::Seed(20);
        coins = ZQCoinManager::Instance();
        inven = ZQInvenManager::Instance();
        gacha = GachaDlg::Instance();
        result = ResultViewDlg::Own();
        // A fatal failure in SetUp keeps the test body from running, so the cases can use these
        // pointers without checking them again.
        ASSERT_TRUE(coins && inven && gacha && result);
        // the tutorial bar is past its weapon quest unless a case puts it there
        if (auto* tuto = TutoQuestDlg::Instance()) tuto->m_point = 0;
    }

    double Gems() const { return coins->GetCoin(COIN::GEM); }
    void SetGems(double n) { coins->SetCoin(COIN::GEM, n); }
    // Counts of every summonable record (weapons to skill cards, ids 1-87).
    std::map<int, double> Owned() const {
        // Holds an entry for each id from 1 to 87, even at count 0, which is why
        // ExpectGrantedIsListed can call before.at(id) without a missing key.
        std::map<int, double> m;
        for (int id = 1; id <= 87; ++id) m[id] = inven->GetItem(id)->NCount();
        return m;
    }
    std::map<int, int> Listed() const {
        std::map<int, int> m;
        // Repeats add up: a batch that lists item 8 four times gives 8 -> 4. Ids that were not
        // drawn get no entry.
        for (const auto& r : gacha->m_kSlotList) ++m[r->NItem()];
        return m;
    }
    // What the batch granted equals what it lists.
    void ExpectGrantedIsListed(const std::map<int, double>& before) const {
        std::map<int, int> listed = Listed();
        const std::map<int, double> after = Owned();
        // Walks the owned ids rather than the listed ones, so a grant that the list leaves out
        // fails too. With 5 owned before and two listed, 7 must be owned after; with none listed
        // the count must stay 5.
        for (const auto& [id, n] : after) {
            const int want = listed.count(id) ? listed[id] : 0;
            EXPECT_EQ(n - before.at(id), want) << "item " << id;
        }
    }
    // For the summon-rate records the count is the number of items summoned of that kind, so a
    // difference between two readings gives a batch's size.
    double Rate(int id) const { return inven->GetItem(id)->NCount(); }
    void Finish() {
        // The order matters: a skip ends the reveal and brings up the result window, so that
        // window is closed last. It also puts the time scale and the pause flag back for the next
        // batch.
        gacha->OnSkip();
        gacha->Close();
        result->Close();
    }

    ZQCoinManager* coins = nullptr;
    ZQInvenManager* inven = nullptr;
    GachaDlg* gacha = nullptr;
    ResultViewDlg* result = nullptr;
};

// Matches part of a text, first in the Text objects found and then in the log, so a message counts
// as shown even when no Text object carries it.
bool Shows(const std::string& text) {
    for (auto* t : engine::FindObjectsOfType<engine::Text>())
        if (t->text().find(text) != std::string::npos) return true;
    return engine::Log::Contains(text);
}

}  // namespace

TEST_F(SummonTest, APaidBatchPaysItsPriceAndGrantsExactlyWhatItLists) {
    struct Case {
        int kind, n, price;
    };
    // Eleven items cost ten single prices and thirty-three cost thirty: for kind 0 that is 50, 500
    // and 1500, for kind 3 it is 300, 3000 and 9000.
    const Case cases[] = {{0, 1, 50},  {0, 11, 500},  {0, 33, 1500},  {1, 1, 50},  {1, 11, 500},  {1, 33, 1500},
                          {2, 1, 500}, {2, 11, 5000}, {2, 33, 15000}, {3, 1, 300}, {3, 11, 3000}, {3, 33, 9000}};
    for (const Case& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind) + " x" + std::to_string(c.n));
        // The odd 7 gems must survive the payment. For kind 0 x11 the balance goes from 507 to 7,
        // so a wrong price shows, and so does a balance merely emptied.
        SetGems(c.price + 7);
        const auto before = Owned();
        // Read before the summon, because the two records keep growing through the loop. Kinds 2
        // and 3 must raise neither of them.
        const double w = Rate(GachaDlg::kWeaponRate), a = Rate(GachaDlg::kAccessoryRate);
        int started = 0;
        gacha->m_nType(c.kind);
        // n is 1, 11 or 33, so exactly one of the three calls runs. The callback must have run
        // once by the time the call returns, as no frame passes before started is checked.
        if (c.n == 1) gacha->OnGacha1([&] { ++started; });
        if (c.n == 11) gacha->OnGacha11([&] { ++started; });
        if (c.n == 33) gacha->OnGacha33([&] { ++started; });
        EXPECT_EQ(Gems(), 7);
        EXPECT_EQ(started, 1);
        ASSERT_EQ(gacha->m_kSlotList.size(), static_cast<std::size_t>(c.n));
        ExpectGrantedIsListed(before);
        EXPECT_EQ(Rate(GachaDlg::kWeaponRate) - w, c.kind == 0 ? c.n : 0);
        EXPECT_EQ(Rate(GachaDlg::kAccessoryRate) - a, c.kind == 1 ? c.n : 0);
        Finish();
    }
    // short of gems: nothing paid, nothing drawn
    SetGems(49);
    // 49 gems are one short of the cheapest batch of kind 0.
    gacha->m_nType(0);
    const auto before = Owned();
    // A copy of the last batch's list, so the comparison below proves that a refused summon leaves
    // the old result standing.
    const auto last = gacha->m_kSlotList;
    gacha->OnGacha1(nullptr);
    EXPECT_EQ(Gems(), 49);
    EXPECT_EQ(Owned(), before);
    EXPECT_EQ(gacha->m_kSlotList, last);
}

TEST_F(SummonTest, AdBatchesGrowToThirtyThreeAndTheFourthOfADayIsRefused) {
    inven->GetItem(ZQEnum::ToInt(ZQEnum::GITEM::AD_Delete))->NCount(1);  // the ad pass pays at once
    gacha->m_nType(0);
    // Each ad batch is one larger than the one before. WeaponGachaADCount holds the size of the
    // next batch: after the 11 it reads 12, after the 12 it reads 13.
    const int sizes[] = {11, 12, 13};
    for (int size : sizes) {
        const auto before = Owned();
        gacha->OnGachaAD(nullptr);
        EXPECT_EQ(gacha->m_kSlotList.size(), static_cast<std::size_t>(size));
        ExpectGrantedIsListed(before);
        EXPECT_EQ(ZQPlayerPrefs::GetInt("WeaponGachaADCount"), size + 1);
        // The second and third rounds start while this timer still reads 3600 and grant all the
        // same, so here it is the daily limit alone that refuses a batch.
        EXPECT_EQ(ZQPlayerPrefs::GetInt("WeaponGachaADTimer"), 3600);
        Finish();
    }
    // The key is spelled this way in the stored preferences; a test with another spelling would
    // read a different entry.
    EXPECT_EQ(ZQPlayerPrefs::GetInt("WeaponGachaADLimt"), 3);
    const auto before = Owned();
    gacha->OnGachaAD(nullptr);
    EXPECT_TRUE(Shows("하루 제한 횟수를 초과하였습니다!"));
    EXPECT_EQ(Owned(), before);

    // the next day, from a stored 33
    ZQPlayerPrefs::SetInt("WeaponGachaADLimt", 0);
    // The stored count is used as the batch size and stops growing at 33. Two rounds are run to
    // show that neither the batch nor the stored value goes on to 34, and two stay within the
    // daily limit of three.
    ZQPlayerPrefs::SetInt("WeaponGachaADCount", 33);
    for (int i = 0; i < 2; ++i) {
        gacha->OnGachaAD(nullptr);
        EXPECT_EQ(gacha->m_kSlotList.size(), 33u);
        EXPECT_EQ(ZQPlayerPrefs::GetInt("WeaponGachaADCount"), 33);
        Finish();
    }
    // skill cards: one card, no count key
    gacha->m_nType(3);
    // Skill cards keep a daily counter of their own: it reads 1 here although the weapon counter
    // has already been raised twice since its reset.
    gacha->OnGachaAD(nullptr);
    EXPECT_EQ(gacha->m_kSlotList.size(), 1u);
    EXPECT_EQ(ZQPlayerPrefs::GetInt("SkillGachaADLimt"), 1);
}

TEST_F(SummonTest, AnAdSummonGrantsWhatItListsOnlyForARewardAndTheKindAskedFor) {
    auto* ads = ZQADManager::Instance();
    ASSERT_NE(ads, nullptr);
    struct Case {
        const char* name;
        bool fill;
        engine::AdOutcome outcome;
        bool granted;
    };
    // What decides the grant is whether a reward arrives, at once or late. In the last row no ad
    // is filled, so its outcome never comes into play.
    const Case cases[] = {{"watched", true, engine::AdOutcome::WatchedToEnd, true},
                          {"early", true, engine::AdOutcome::ClosedEarly, false},
                          {"late", true, engine::AdOutcome::EarnedLate, true},
                          {"nofill", false, engine::AdOutcome::WatchedToEnd, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::AdSettings settings;
        settings.fill = c.fill;
        settings.outcome = c.outcome;
        // Even added together the two delays make 3 seconds, which fits in the 5 seconds waited
        // below, so the late reward has arrived before the checks.
        settings.watchDelay = 1;
        settings.lateDelay = 2;
        engine::Ads::Configure(settings);
        // The ad is loaded again after Configure so that the new settings apply to it, and half a
        // second is given for the load.
        ads->ReloadAd();
        Seconds(0.5f);
        // Both counters are reset for each row. Otherwise the watched ads would use up the day's
        // limit and raise the size; a stored count of 0 gives the first batch of 11.
        ZQPlayerPrefs::SetInt("WeaponGachaADLimt", 0);
        ZQPlayerPrefs::SetInt("WeaponGachaADCount", 0);
        const double gems = Gems();
        const auto before = Owned();
        const double weapons = Rate(GachaDlg::kWeaponRate), accessories = Rate(GachaDlg::kAccessoryRate);
        gacha->m_nType(0);
        gacha->OnGachaAD(nullptr);
        // the screen moves on to accessories before the reward comes
        gacha->m_nType(1);
        // The reward comes during this wait, with the screen already on kind 1. The batch must
        // still be weapons, so the kind has to be fixed when the ad is asked for and not read when
        // it pays.
        Seconds(5);
        EXPECT_EQ(Gems(), gems) << "an ad costs no gems";
        if (c.granted) {
            ASSERT_EQ(gacha->m_kSlotList.size(), 11u);
            ExpectGrantedIsListed(before);
            EXPECT_EQ(Rate(GachaDlg::kWeaponRate) - weapons, 11) << "weapons, the kind asked for";
            EXPECT_EQ(Rate(GachaDlg::kAccessoryRate), accessories);
            EXPECT_EQ(ZQPlayerPrefs::GetInt("WeaponGachaADLimt"), 1);
        } else {
            // Without a reward the attempt is not charged against the daily limit either.
            EXPECT_EQ(Owned(), before);
            EXPECT_EQ(ZQPlayerPrefs::GetInt("WeaponGachaADLimt"), 0);
        }
        Finish();
    }
    // the other kinds with an ad summon, watched to the end
    engine::Ads::Configure({});
    // Accessories start at 11 like weapons, while skill cards give one. Kind 2 is not among the ad
    // summons.
    for (const auto& [kind, size] : {std::pair{1, 11u}, std::pair{3, 1u}}) {
        SCOPED_TRACE("kind " + std::to_string(kind));
        ads->ReloadAd();
        Seconds(0.5f);
        const auto before = Owned();
        gacha->m_nType(kind);
        gacha->OnGachaAD(nullptr);
        Seconds(1);
        EXPECT_EQ(gacha->m_kSlotList.size(), size);
        ExpectGrantedIsListed(before);
        Finish();
    }
}

TEST_F(SummonTest, TheTutorialWeaponQuestFixesTheBatchAndStillRaisesTheSummonCount) {
    TutoQuestDlg* tuto = TutoQuestDlg::Instance();
    ASSERT_TRUE(tuto && tuto->m_List.size() > 4);
    // m_point is an index into the quest chain, not an item id: 309 - 305 = 4. That is why the
    // list must hold more than four records.
    tuto->m_point = 309 - TutoQuestDlg::kFirstQuest;
    ASSERT_TRUE(tuto->IsWeaponQuest());
    SetGems(500);
    gacha->m_nType(0);
    const double count = Rate(GachaDlg::kWeaponRate);
    gacha->OnGacha11(nullptr);
    std::vector<int> ids;
    for (const auto& r : gacha->m_kSlotList) ids.push_back(r->NItem());
    // The fixed batch is items 1 to 7 once each and item 8 four times, 7 + 4 = 11. The order is
    // part of the check.
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 8, 8, 8}));
    EXPECT_EQ(Rate(GachaDlg::kWeaponRate) - count, 11);
}

TEST_F(SummonTest, TheHundredthAndFiveHundredthWeaponRaiseTheSummonLevel) {
    SLOTITEM* rate = inven->GetItem(GachaDlg::kWeaponRate);
    rate->NLevel(1);
    // Starting at 98, the first weapon makes 99 and leaves level 1, the second makes 100 and gives
    // level 2.
    rate->NCount(98);
    gacha->TakeWeapon(1);
    EXPECT_EQ(rate->NLevel(), 1);
    gacha->TakeWeapon(1);
    EXPECT_EQ(rate->NLevel(), 2) << "the 100th weapon";
    // 489 + 11 = 500, so the threshold is met only by the last weapon of the batch.
    rate->NCount(489);
    gacha->TakeWeapon(11);
    EXPECT_EQ(rate->NLevel(), 3) << "the 500th weapon, within a batch";
}

TEST_F(SummonTest, TheRevealWaitsThenShowsEachItemFasterAndEndsAtNormalSpeed) {
    SetGems(50);
    gacha->m_nType(0);
    gacha->OnGacha1(nullptr);
    // Taken right after the summon, before any time passes, so the comparison at the end shows
    // that the reveal itself adds nothing.
    const auto granted = Owned();
    EXPECT_TRUE(ZQGlobal::g_bUIPause);
    // The opening wait lasts 5 seconds. 4.9 is just before its end and still at normal speed; the
    // next 0.2 reaches 5.1, where the faster scale must be on.
    Seconds(4.9f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.4f);
    EXPECT_FALSE(result->IsShow());
    // one item: 0.4 + 0.4 + 2 s of game time at 1.4
    Seconds(2.8f / 1.4f + 0.2f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FALSE(ZQGlobal::g_bUIPause);
    EXPECT_TRUE(result->IsShow());
    EXPECT_EQ(result->m_kList, gacha->m_kSlotList);
    EXPECT_EQ(Owned(), granted) << "the reveal only shows";
}

TEST_F(SummonTest, ASkipAtAnyMomentLeavesTheBatchGrantedAndTheGameRunning) {
    // 0 and 3 fall in the five-second wait, 6 and 12 after the time scale has changed. From either
    // side a skip must restore the scale and the pause flag and open the result window.
    for (float at : {0.0f, 3.0f, 6.0f, 12.0f}) {
        SCOPED_TRACE(at);
        SetGems(500);
        gacha->m_nType(1);
        const auto before = Owned();
        gacha->OnGacha11(nullptr);
        Seconds(at);
        gacha->OnSkip();
        Frames(2);
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
        EXPECT_FALSE(ZQGlobal::g_bUIPause);
        EXPECT_TRUE(result->IsShow());
        EXPECT_EQ(result->m_kList.size(), 11u);
        ExpectGrantedIsListed(before);
        Finish();
    }
}

TEST_F(SummonTest, AutoRepeatRunsWhileTheGemsLastAndEscapeStopsItBeforeClosing) {
    // Three batches of 11 cost 1500 and leave 100 gems, too few for a fourth. The refused payment
    // is what ends the auto-repeat, so no extra stop is called.
    SetGems(1600);
    gacha->m_nType(0);
    gacha->Show(0, nullptr);
    const double count = Rate(GachaDlg::kWeaponRate);
    gacha->OnAuto(11);
    Seconds(30);
    EXPECT_EQ(Gems(), 100);
    EXPECT_EQ(Rate(GachaDlg::kWeaponRate) - count, 33) << "three batches";
    EXPECT_FALSE(gacha->m_bAuto) << "the fourth payment was refused";

    // Escape while auto runs: auto off, the result window stays
    SetGems(100000);
    // The result window is put over the summon window and both are told that auto is on, the state
    // a player would see between two batches.
    result->Show(gacha->m_kSlotList, nullptr);
    result->SetAuto(true);
    gacha->OnAuto(11);
    Frames(1);
    engine::TestInput::Escape();
    Frames(1);
    EXPECT_FALSE(gacha->m_bAuto);
    EXPECT_TRUE(result->IsShow());
    EXPECT_TRUE(gacha->IsShow());
    // The balance is read only after these 3 seconds, so a batch that was still under way at the
    // Escape is not mistaken for a new one.
    Seconds(3);
    const double gems = Gems();
    Seconds(3);
    EXPECT_EQ(Gems(), gems) << "no batch after auto went off";
    // With auto already off, one further Escape closes both windows.
    engine::TestInput::Escape();
    Frames(1);
    EXPECT_FALSE(result->IsShow());
    EXPECT_FALSE(gacha->IsShow());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(SummonTest, TheResultButtonsFollowTheKindAndAShortBalanceShowsTheMessage) {
    struct Case {
        int kind;
        const char *first, *firstPrice, *second, *secondPrice;
    };
    // The buttons go by position: for skill cards the first is 1 at 300 and the second 11 at 3000,
    // for weapons they are 11 at 500 and 33 at 1500.
    const Case cases[] = {{3, "1회", "300", "11회", "3000"}, {0, "11회", "500", "33회", "1500"}};
    for (const Case& c : cases) {
        gacha->m_nType(c.kind);
        result->Show(gacha->m_kSlotList, nullptr);
        EXPECT_EQ(result->m_kTexts[0]->text(), c.first);
        EXPECT_EQ(result->m_kTextsPrice[0]->text(), c.firstPrice);
        EXPECT_EQ(result->m_kTexts[1]->text(), c.second);
        EXPECT_EQ(result->m_kTextsPrice[1]->text(), c.secondPrice);
        result->Close();
    }
    // skill cards: the first button repeats one-card batches
    SetGems(299);
    gacha->m_nType(3);
    result->Show(gacha->m_kSlotList, nullptr);
    const auto before = Owned();
    // OnGacha11 handles the first button, so for kind 3 it draws a single card for 300. With 299
    // gems it is refused and shows the message; with 300 it pays down to 0.
    result->OnGacha11();
    EXPECT_EQ(Gems(), 299);
    EXPECT_EQ(Owned(), before);
    EXPECT_TRUE(result->m_kMessage->gameObject()->activeInHierarchy());
    EXPECT_EQ(result->m_kMessage->text(), "다이아 부족합니다!");
    SetGems(300);
    result->OnGacha11();
    EXPECT_EQ(Gems(), 0);
    EXPECT_EQ(gacha->m_kSlotList.size(), 1u);
}

TEST_F(SummonTest, ALevelRewardRowShowsItsThreeStatesAndPaysOnce) {
    // a weapon reward row of level 5 (reward record 362), paying 3 of item 287 or, with count 0, one
    ScrollListUI* list = nullptr;
    SummonSlot* row = nullptr;
    auto* dlg = OpenWindow("SummonsDlg");
    ASSERT_NE(dlg, nullptr);
    // Passing true includes inactive objects, so the list is found even when its tab is not the
    // one shown.
    for (auto* s : dlg->gameObject()->GetComponentsInChildren<ScrollListUI>(true))
        if (s->m_szCondition == "Type=1") list = s;
    ASSERT_NE(list, nullptr);
    // The row number is tested before GetInt so that a row without a record is never looked up.
    // The template is left out because it is only the pattern for the rows.
    for (auto* r : list->gameObject()->GetComponentsInChildren<SummonSlot>(true))
        if (r->m_nNumber >= 0 && list->GetInt(r->m_nNumber, "Level") == 5 && r != list->m_kTemplate.Get()) row = r;
    ASSERT_NE(row, nullptr) << "the reward sheet has a level-5 weapon row";
    SLOTITEM* rate = inven->GetItem(GachaDlg::kWeaponRate);
    SLOTITEM* reward = inven->GetItem(362);
    const int item = list->GetInt(row->m_nNumber, "Item");
    int count = list->GetInt(row->m_nNumber, "count");
    // A count of 0 in the sheet stands for one item, and the amount expected below has to follow
    // the same rule.
    if (count == 0) count = 1;
    reward->NUsed(0);

    rate->NLevel(4);
    // Setting the level does not redraw the row, so UpdateData is called after each change.
    // OnClick needs no such call: the row shows its claimed state straight after it.
    row->UpdateData();
    EXPECT_TRUE(row->m_gNotUse->activeSelf());
    EXPECT_FALSE(row->m_gUseObject[0]->activeSelf());
    EXPECT_FALSE(row->m_gUseObject[1]->activeSelf());
    const double had = inven->GetItem(item)->NCount();
    row->OnClick();
    EXPECT_EQ(inven->GetItem(item)->NCount(), had) << "below the level nothing pays";

    rate->NLevel(5);
    row->UpdateData();
    EXPECT_FALSE(row->m_gNotUse->activeSelf());
    EXPECT_TRUE(row->m_gUseObject[0]->activeSelf());
    row->OnClick();
    EXPECT_EQ(inven->GetItem(item)->NCount(), had + count);
    EXPECT_EQ(reward->NUsed(), 1);
    EXPECT_FALSE(row->m_gUseObject[0]->activeSelf());
    EXPECT_TRUE(row->m_gUseObject[1]->activeSelf());
    // The reward record's NUsed is 1 by now, and this blocks a second payment although the level
    // is still high enough.
    row->OnClick();
    EXPECT_EQ(inven->GetItem(item)->NCount(), had + count) << "claimed once";
}

TEST_F(SummonTest, TheRateTableKeepsItsLevelBetweenOneAndTenAndAcrossReopening) {
    auto* rate = WeaponRateDlg::Instance();
    ASSERT_NE(rate, nullptr);
    page->OnWeaponRate();
    ASSERT_TRUE(rate->IsShow());
    // At level 1 a step back has no effect, so the two steps forward below end at 3.
    rate->OnPrev();
    EXPECT_EQ(rate->m_Level, 1);
    rate->OnNext();
    rate->OnNext();
    // The blank at the end belongs to the displayed text, and the comparison is exact.
    EXPECT_EQ(rate->m_text->text(), "장비 소환 레벨 3 ");
    EXPECT_EQ(rate->m_gScrollList1->m_szCondition, "level=3");
    EXPECT_EQ(rate->m_gScrollList2->m_szCondition, "level=3");
    // Twelve steps from level 3 would lead to 15; the level stops at 10.
    for (int i = 0; i < 12; ++i) rate->OnNext();
    EXPECT_EQ(rate->m_Level, 10);
    rate->OnMenu(3);
    EXPECT_EQ(rate->m_text->text(), "스킬카드 레벨 10 ");
    rate->OnMenu(7);
    EXPECT_EQ(rate->m_text->text(), "스킬카드 레벨 10 ") << "an unknown tab keeps the title";
    rate->Close();
    rate->Open();
    EXPECT_EQ(rate->m_Level, 10) << "reopening keeps the level viewed";
}

TEST_F(SummonTest, TheGoodsPopupShowsOnlyRealGoodsInItsLayoutAndBuysOncePerShow) {
    auto* dlg = ShopItemDlg::Instance();
    ASSERT_NE(dlg, nullptr);
    const SLOTITEM& product = *inven->GetItem(270);
    int bought = 0;
    const auto slotsShown = [&] {
        int n = 0;
        // A slot is the parent of its icon. activeSelf ignores whether the layout around it is
        // hidden, so one good counts twice, once in each layout.
        for (const auto* icons : {&dlg->m_Icons, &dlg->m_Icons2})
            for (const auto& i : *icons) n += i->gameObject()->parent()->activeSelf() ? 1 : 0;
        return n;
    };
    dlg->Show(false, COIN::GEM, "200", 0, product, {}, {}, "", [&] { ++bought; });
    EXPECT_EQ(slotsShown(), 0) << "no goods, no slot";
    EXPECT_TRUE(dlg->m_gList1->activeSelf());
    engine::TestInput::Escape();
    Frames(1);
    EXPECT_FALSE(dlg->IsShow());
    EXPECT_EQ(bought, 0) << "closed without OK";

    dlg->Show(true, COIN::GEM, "200", 0, product, {287}, {5}, "", [&] { ++bought; });
    EXPECT_TRUE(dlg->m_gList2->activeSelf()) << "a duration: the second layout";
    EXPECT_FALSE(dlg->m_gList1->activeSelf());
    EXPECT_EQ(slotsShown(), 2) << "the good's slot in both layouts";
    EXPECT_EQ(dlg->m_Counts2[0]->text(), "5");
    // The second OnOK must do nothing: the purchase callback runs once for each Show, even on a
    // double press.
    dlg->OnOK();
    dlg->OnOK();
    EXPECT_EQ(bought, 1);
}
