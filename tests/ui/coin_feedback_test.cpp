// Coin feedback: gains burst from their source and fly to their counter
// from a pool of bursts, the kinds' looks, the one-shot flight of a
// template, and prices in gold that turn red while they cannot be paid.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "data/ZQCoinManager.h"
#include "data/ZQGlobal.h"
#include "data/ZQInvenManager.h"
#include "data/ZQTableManager.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/inven/InvenSlot.h"
#include "tests/support/GameFixture.h"
#include "ui/CoinMoveObject.h"
#include "ui/CoinMoveUI.h"
#include "ui/MainUI.h"
#include "ui/MoveCoinUI.h"
#include "ui/ScrollListUI.h"
#include "ui/TextGoldColor.h"
#include "ui/ValueUI.h"
#include "ui/ZQText.h"

using namespace engine;
using ZQEnum::COIN;

namespace {

float Dist(Vector3 a, Vector3 b) {
    const Vector3 d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

class CoinFeedbackTest : public zqtest::GameFixture {
protected:
    // The order matters: the boot creates the managers and the coin pool that the later lines
    // fetch, and the frame after it lets the scene start before the test data goes in. An empty
    // table and an empty inventory list are then fed in, and the balances a test relies on are set
    // through NCount.
    void SetUp() override {
        GameFixture::SetUp();
        BootToGame();
        Runtime::Step();
        ZQTableManager::Instance()->ReceiveCSV(MakeObject());
        ZQInvenManager::Instance()->AddJObject(MakeArray());
        ZQGlobal::g_bGameStart = true;
        coins = ZQCoinManager::Instance();
        flights = CoinMoveUI::Instance();
        ASSERT_NE(coins, nullptr);
        ASSERT_NE(flights, nullptr) << "the game scene holds the coin pool";
        // Tests reach members and counters by index, so the pool's shape is checked here. The
        // target column of the kinds test uses counters 0 to 4, which is why exactly five are
        // required.
        ASSERT_GE(flights->m_gLists.size(), 2u);
        ASSERT_EQ(flights->CoinUIList.size(), 5u);
        ui = MainUI::Instance()->gameObject();
    }
    void TearDown() override {
        // The flag is static and outlives the scene, so it is put back before the base class tears
        // the scene down.
        ZQGlobal::g_bGameStart = false;
        GameFixture::TearDown();
    }
    // Goes through the raw flights pointer, so it must not be called once the pool has been
    // destroyed.
    CoinMoveObject* Member(std::size_t i) { return flights->m_gLists[i].Get(); }
    // A source of a gain somewhere on the screen.
    GameObject* Source(const std::string& name, Vector2 at) {
        // The source is placed under the main UI in anchored coordinates, while the tests compare
        // world positions, so the two must not be mixed.
        GameObject* g = CreateUIObject(name, ui);
        g->GetComponent<RectTransform>()->anchoredPosition(at);
        return g;
    }
    // Steps until the member's coins are out (the flight has begun).
    void StepToCoins(CoinMoveObject* m) {
        // The first child stands for the whole burst, as the coins appear together. A failed
        // ASSERT leaves only this helper and not the calling test, which then runs on with a
        // failure already recorded.
        ASSERT_TRUE(RunUntil([&] { return m->gameObject()->children().front()->activeSelf(); }, 10));
    }
    ZQCoinManager* coins = nullptr;
    CoinMoveUI* flights = nullptr;
    GameObject* ui = nullptr;
};

}  // namespace

TEST_F(CoinFeedbackTest, AGainFliesFromItsSourceToItsCounterWhichShowsTheNewBalance) {
    // the gold target is a counter of the gold balance
    GameObject* counter = flights->CoinUIList[0].Get();
    counter->AddComponent<Text>();
    auto* view = counter->AddComponent<ValueUI>();
    // The counter reads the balance chosen by this string, so it has to be set before UpdateData
    // fills in the text.
    view->m_szValues = "Gold";
    ZQInvenManager::Instance()->GetItem(ZQEnum::CoinItem(COIN::GOLD))->NCount(1200);
    view->UpdateData();

    GameObject* from = Source("Reward", {-300, -500});
    ASSERT_TRUE(coins->AddCoin(COIN::GOLD, 500, nullptr, nullptr, from));
    // Taken with no step since AddCoin, so it is the frame in which the burst began. The duration
    // check at the end counts from here.
    const int64_t begun = Time::frameCount();
    CoinMoveObject* burst = Member(0);
    // All three checks hold without a step: AddCoin itself picks a member, gives it its target and
    // moves it onto the source.
    EXPECT_TRUE(burst->IsPlaying());
    EXPECT_EQ(burst->m_gTarget.Get(), counter);
    EXPECT_LT(Dist(burst->transform().position(), from->transform().position()), 1e-3f);

    StepToCoins(burst);
    for (const auto& coin : burst->gameObject()->children())
        EXPECT_EQ(coin->GetComponent<Image>()->sprite()->name, "gold");
    Runtime::Step(16);  // by the end of the flight every coin sits on the counter (80 x 80)
    for (const auto& coin : burst->gameObject()->children())
        EXPECT_LT(Dist(coin->transform().position(), counter->transform().position()), 10.0f);
    // 1200 + 500 = 1700. The test called UpdateData only for the old balance, so the new text
    // shows that the gain refreshes its counter by itself.
    EXPECT_EQ(counter->GetComponent<Text>()->text(), "1700");

    ASSERT_TRUE(RunUntil([&] { return !burst->IsPlaying(); }, 10));
    for (const auto& coin : burst->gameObject()->children()) EXPECT_FALSE(coin->activeSelf());
    // At 30 frames a second 0.1 s is 3 frames and 0.6 s is 18, so the member is taken for 22
    // frames in all.
    EXPECT_EQ(Time::frameCount() - begun, 3 + 18 + 1);  // 0.1 s, then 0.6 s, then the frame that ends it

    // a payment, a refusal and a gain without a source fly nothing
    ASSERT_TRUE(coins->AddCoin(COIN::GOLD, -1, nullptr, nullptr, from));
    // The balance is 1699 after the payment above, far below 1e12, so AddCoin refuses and returns
    // false.
    EXPECT_FALSE(coins->AddCoin(COIN::GOLD, -1e12, nullptr, nullptr, from));
    coins->AddCoin(COIN::GOLD, 1);
    EXPECT_FALSE(Member(0)->IsPlaying() && Member(1)->IsPlaying());
}

TEST_F(CoinFeedbackTest, APoolOfTwoFliesTwoOfThreeBurstsAndASourceGoneMeanwhileFliesNone) {
    // A copy of the handles. It keeps the third member reachable while the pool knows only two,
    // and restores the full list at the end.
    auto all = flights->m_gLists;
    flights->m_gLists.resize(2);
    GameObject* from = Source("Row", {0, 0});
    // No step lies between the three gains, so both members are still busy when the third one asks
    // for a burst.
    for (int i = 0; i < 3; ++i) coins->AddCoin(COIN::GEM, 1, nullptr, nullptr, from);
    EXPECT_TRUE(Member(0)->IsPlaying());
    EXPECT_TRUE(Member(1)->IsPlaying());
    EXPECT_FALSE(all[2]->IsPlaying()) << "the third is dropped, not queued";
    // Waiting until both members are free again shows that the dropped burst is not started late.
    ASSERT_TRUE(RunUntil([&] { return !Member(0)->IsPlaying() && !Member(1)->IsPlaying(); }, 40));
    EXPECT_FALSE(all[2]->IsPlaying());

    // a source removed by the success action starts nothing
    GameObject* doomed = Source("Doomed", {0, 0});
    // The success action runs inside AddCoin before any flight begins. The source was valid when
    // passed in but is gone afterwards, so AddCoin may not rely on it without looking again.
    coins->AddCoin(COIN::GEM, 1, [doomed] { Runtime::DestroyNow(*doomed); }, nullptr, doomed);
    EXPECT_FALSE(Member(0)->IsPlaying());
    flights->m_gLists = all;
}

TEST_F(CoinFeedbackTest, EachKindHasItsPictureRadiusAndTarget) {
    struct Case {
        COIN kind;
        const char* picture;  // nullptr: the children keep theirs
        float radius;         // 0: the member keeps its own
        int target;
    };
    const Case cases[] = {
        {COIN::STATSPOINT, nullptr, 0, 3},  // first: the member never ran, so 356
        {COIN::EXP, "exxp", 300, 3},      {COIN::GOLD, "gold", 350, 0},   {COIN::GEM, "dia", 30, 1},
        {COIN::EMERALD, "Emerald", 100, 2}, {COIN::CUBE, "Cube", 30, 3}, {COIN::TICKET, "TICKET", 30, 4},
        {COIN::DICE, "DICE", 30, 3},       {COIN::GOLDKEY, "GoldKey", 30, 3},
        {COIN::STAGE, nullptr, 0, 3},  // after GOLDKEY: its 30 stays
    };
    CoinMoveObject* m = Member(0);
    // With both the speed and its increase at zero no coin leaves its place, so the distance check
    // below measures the scatter alone. A burst also ends by its clock and not by arrival, or the
    // wait at the end of each row would fail.
    flights->m_fSpeed = flights->SpeedInc = 0;  // the coins stay where they were scattered
    // The radius expected of the member, carried from row to row. It starts at 356, becomes 300
    // with EXP, and is still the 30 of GOLDKEY when STAGE, which sets none, comes round.
    float radius = 356;
    GameObject* from = Source("From", {100, 100});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ZQEnum::ToName(c.kind)));
        // Read before Begin, because the flight may replace the sprites. A row without a picture
        // must still show this name afterwards: STAGE is expected to show the GoldKey left by the
        // row above it.
        std::string before = m->gameObject()->children().front()->GetComponent<Image>()->sprite()
                                 ? m->gameObject()->children().front()->GetComponent<Image>()->sprite()->name
                                 : "";
        // Starting the pool directly leaves the balances out of it, so a kind is tested for its
        // looks and target alone.
        flights->Begin(static_cast<int>(c.kind), from);
        EXPECT_EQ(m->m_gTarget.Get(), flights->CoinUIList[static_cast<std::size_t>(c.target)].Get());
        StepToCoins(m);
        if (c.radius > 0) radius = c.radius;
        EXPECT_EQ(m->Radius, radius);
        for (const auto& coin : m->gameObject()->children()) {
            auto sprite = coin->GetComponent<Image>()->sprite();
            EXPECT_EQ(sprite ? sprite->name : "", c.picture ? c.picture : before);
            // The burst sits on its source, so a coin's local position is its offset from the
            // source and must lie within the radius. The small margin is for rounding.
            EXPECT_LE(Dist(coin->transform().localPosition(), {0, 0, 0}), radius + 1e-3f);
        }
        // The next row expects member 0 again. Were it still flying, the pool would hand the burst
        // to another member.
        ASSERT_TRUE(RunUntil([&] { return !m->IsPlaying(); }, 40));
    }
}

TEST_F(CoinFeedbackTest, LaterCoinsCloseInFasterByTheirPlaceInTheBurst) {
    CoinMoveObject* m = Member(0);
    // With no scatter every coin has the same starting point, so the distance covered depends only
    // on its place in the list.
    m->Radius = 0;  // a kind without a row keeps it: every coin starts on the source
    GameObject* from = Source("From", {0, -600});
    const Vector3 origin = from->transform().position();
    flights->Begin(static_cast<int>(COIN::STATSPOINT), from);
    StepToCoins(m);  // the coins are out and made their first move
    const Vector3 target = flights->CoinUIList[3]->transform().position();
    const auto& coinList = m->gameObject()->children();
    const float n = static_cast<float>(coinList.size());
    for (std::size_t i = 0; i < coinList.size(); ++i) {
        // The factor rises from 0.7 for the first coin to just under 1 for the last. With 10
        // coins, coin 0 gets 0.7, coin 5 gets 0.85 and coin 9 gets 0.97.
        const float factor = 0.7f + 0.3f * static_cast<float>(i) / n;
        // A move covers this share of the way still to go. At a frame time of 1/30 s, coin 0
        // covers 0.7 / 30, about 0.023, times the speed.
        const float k = Time::deltaTime() * factor * flights->m_fSpeed;  // no extra rate yet
        // Dividing the way made by the whole way gives the share itself, so the check holds
        // wherever the source and the counter lie on the screen.
        EXPECT_NEAR(Dist(coinList[i]->transform().position(), origin) / Dist(target, origin), k, 1e-4f) << i;
    }
}

TEST_F(CoinFeedbackTest, ABurstSwitchedOffMidFlightFreesItsMember) {
    CoinMoveObject* m = Member(0);
    flights->Begin(static_cast<int>(COIN::GOLD), Source("From", {0, 0}));
    StepToCoins(m);
    // Switching the object off stops the flight before it reaches its own end, so the clean-up
    // cannot be left to the flight's last frame. A member that stayed marked as playing would be
    // lost to the pool.
    m->gameObject()->SetActive(false);
    EXPECT_FALSE(m->IsPlaying());
    m->gameObject()->SetActive(true);
    // The coins were out when the object went off. They must be hidden again, or they would
    // reappear with it, frozen in mid-air.
    for (const auto& coin : m->gameObject()->children()) EXPECT_FALSE(coin->activeSelf());
    flights->Begin(static_cast<int>(COIN::GEM), Source("Again", {0, 0}));
    EXPECT_TRUE(m->IsPlaying()) << "the first member takes the next burst";
    ASSERT_TRUE(RunUntil([&] { return !m->IsPlaying(); }, 40));

    // a pool removed mid-flight (a restart) goes quietly
    flights->Begin(static_cast<int>(COIN::GOLD), Source("Last", {0, 0}));
    StepToCoins(m);
    // From here on flights and m must not be touched, as the pool's object is gone at once. The
    // checks below ask Instance() instead.
    Runtime::DestroyNow(*flights->gameObject());
    // 30 frames are longer than the 22 of a whole burst, so anything still running for the removed
    // pool would show up as an error in the log.
    Runtime::Step(30);
    EXPECT_EQ(CoinMoveUI::Instance(), nullptr);
    // A gain must still go through when there is no pool to fly its coins.
    coins->AddCoin(COIN::GOLD, 1, nullptr, nullptr, Source("NoPool", {0, 0}));
    EXPECT_EQ(Log::Count(LogLevel::Error), 0);
}

TEST_F(CoinFeedbackTest, ATemplateFlightSendsItsCoinsOneAfterAnotherAndRemovesItself) {
    // 0 and 1 are the edge cases: both must fly the image itself and make no copy.
    for (int count : {0, 1, 4}) {
        SCOPED_TRACE(count);
        GameObject* holder = CreateUIObject("MoveCoin", ui);
        GameObject* visible = CreateUIObject("Coin", holder);
        GameObject* target = Source("Target", {0, 800});
        auto* flight = holder->AddComponent<MoveCoinUI>();
        flight->m_nCount = count;
        flight->m_gVisible = Handle<GameObject>(visible);
        flight->m_gTarget = Handle<GameObject>(target);
        // The handle turns false when the holder is destroyed, which a raw pointer cannot tell.
        // The loop below depends on it.
        Handle<GameObject> alive(holder);
        const Vector3 start = visible->transform().position();
        std::size_t most = 0;
        bool visibleMoved = false;
        // The flight should end by itself; 60 frames, or 2 s, is only the bound that keeps a
        // flight that never ends from hanging the test.
        for (int f = 0; f < 60 && alive; ++f) {
            Runtime::Step();
            // The step may have removed the holder together with its image, so neither may be read
            // before this check.
            if (!alive) break;
            most = std::max(most, holder->children().size());
            visibleMoved = visibleMoved || Dist(visible->transform().position(), start) > 1e-3f;
        }
        EXPECT_FALSE(alive) << "the holder removes itself";
        // The holder's children are the image plus its copies. A count of 4 gives three copies and
        // the image, so 4; counts of 0 and 1 both give 1.
        EXPECT_EQ(most, static_cast<std::size_t>(std::max(count, 1))) << "copies for all but the last";
        EXPECT_TRUE(visibleMoved) << "the image itself is the last coin";
    }
    EXPECT_EQ(Log::Count(LogLevel::Error), 0);
}

TEST_F(CoinFeedbackTest, AGoldPriceTurnsRedWhileTheWholeBalanceFallsShort) {
    auto* inven = ZQInvenManager::Instance();
    int goldItem = 0, gemItem = 0;
    // Looks up one item sold for gold (CoinType 1) and one sold for gems (CoinType 2) in the
    // loaded tables, so the test does not depend on fixed ids. Ids without a record or without
    // item data are skipped.
    for (int id = 1; id < 2048 && (!goldItem || !gemItem); ++id) {
        const auto* r = inven->GetItem(id);
        if (!r || !r->ItemData()) continue;
        if (r->ItemData()->CoinType == 1 && !goldItem) goldItem = id;
        if (r->ItemData()->CoinType == 2 && !gemItem) gemItem = id;
    }
    ASSERT_NE(goldItem, 0);

    GameObject* listObject = CreateUIObject("List", ui);
    auto* list = listObject->AddComponent<ScrollListUI>();
    list->m_Type = ScrollListUI::TYPE::NONE;
    Json rows = MakeArray();
    // The third row names item 0, which stands for no item, so its price has no currency to
    // compare with.
    for (int id : {goldItem, gemItem, 0}) {
        Json row = MakeObject();
        row->Add("ITEM", std::to_string(id));
        rows->Push(row);
    }
    list->m_jsData = rows;
    // Builds the chain the price colour follows: the label sits in a slot, the slot's number picks
    // a row of the list, and the row's ITEM gives the currency. TextGoldColor goes on last, so
    // that text, colour and slot are in place when it is enabled.
    auto price = [&](int rowNumber) {
        GameObject* slot = CreateUIObject("Row", listObject);
        slot->AddComponent<InvenSlot>()->m_nNumber = rowNumber;
        GameObject* label = CreateUIObject("Price", slot);
        auto* text = label->AddComponent<ZQText>();
        text->text("999");
        // Green is neither of the two colours the widget sets, so a label that is still green was
        // never touched.
        text->color(Color{0, 1, 0, 1});
        label->AddComponent<TextGoldColor>();
        return text;
    };
    ZQText* gold = price(0);
    ZQText* gem = price(1);
    ZQText* none = price(2);
    const Color red{1, 0, 0, 1}, white{1, 1, 1, 1}, green{0, 1, 0, 1};

    // The balance is cut to 999 and the price is 999, so it can just be paid.
    inven->GetItem(ZQEnum::CoinItem(COIN::GOLD))->NCount(999.9);
    // 7 frames are 0.233 s, just short of the first look; the 2 more below make 0.3 s and pass it.
    Runtime::Step(7);
    EXPECT_EQ(gold->color(), green) << "the first look comes 0.25 s after enabling";
    Runtime::Step(2);
    EXPECT_EQ(gold->color(), white);
    // Cut to 998, one short of the price. Rounding up to 999 would wrongly leave the label white.
    inven->GetItem(ZQEnum::CoinItem(COIN::GOLD))->NCount(998.99);
    // 8 frames are 0.267 s, longer than the 0.25 s between looks, so at least one look falls into
    // them.
    Runtime::Step(8);
    EXPECT_EQ(gold->color(), red);
    inven->GetItem(ZQEnum::CoinItem(COIN::GOLD))->NCount(999.5);
    // Compared as they stand, 999.5 is below 999.7 and the label would be red. Cut, both are 999
    // and the price can be paid.
    gold->text("999.7");  // both sides are cut to whole numbers
    Runtime::Step(8);
    EXPECT_EQ(gold->color(), white);
    EXPECT_EQ(gem->color(), green) << "other currencies keep their colour";
    EXPECT_EQ(none->color(), green);
}
