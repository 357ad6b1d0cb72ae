// Balances: payments refused when not covered, gains counted into the save
// allowance, mail rewards and the per-minute element stones.
#include <gtest/gtest.h>

#include "battle/GamePlay.h"
#include "data/ZQArrayManager.h"
#include "data/ZQCoinManager.h"
#include "data/ZQGlobal.h"
#include "data/ZQInvenManager.h"
#include "data/ZQTableManager.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "tests/support/GameFixture.h"

using ZQEnum::COIN;
using ZQStruct::SLOTITEM;

namespace {

// Checks how balances change through payments, gains, item rewards and the minute routine, by
// writing inventory records directly and reading them back after calls on the coin manager. SetUp
// boots the game, runs a frame, loads the tables from an empty reply and then builds the inventory
// from an empty list; the tests rely on the records this leaves behind. Time passes only through
// Runtime::Step, with 30 frames counted as one second.
class CoinsTest : public zqtest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        BootToGame();
        engine::Runtime::Step();
        ZQTableManager::Instance()->ReceiveCSV(engine::MakeObject());
        ZQInvenManager::Instance()->AddJObject(engine::MakeArray());
        coins = ZQCoinManager::Instance();
        ASSERT_NE(coins, nullptr);
    }
    // Returns the live inventory record, so tests can both seed and inspect it. The lookup result
    // is dereferenced unchecked, so this is usable only once SetUp has built the inventory.
    SLOTITEM& Coin(COIN c) { return *ZQInvenManager::Instance()->GetItem(ZQEnum::CoinItem(c)); }
    ZQCoinManager* coins = nullptr;
};

// Stands for a view that redraws on balance changes; the count shows how often it was told.
struct Listener : engine::Component {
    ENGINE_COMPONENT(Listener, engine::Component)
    int calls = 0;
    void Refresh() { ++calls; }
};
ENGINE_NO_METHODS(Listener)

}  // namespace

TEST_F(CoinsTest, APaymentMustBeCoveredAndAGainCountsTwiceForTheSave) {
    Coin(COIN::GOLD).NCount(100);
    Coin(COIN::GOLD).MaxValue = 0;
    int failed = 0, paid = 0;
    // One more than the balance of 100: the payment must be refused whole, with the balance
    // untouched and only the failure callback run.
    EXPECT_FALSE(coins->AddCoin(COIN::GOLD, -101, [&] { ++paid; }, [&] { ++failed; }));
    EXPECT_EQ(Coin(COIN::GOLD).NCount(), 100);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(paid, 0);
    EXPECT_TRUE(engine::Log::Contains("[골드] 부족합니다!"));
    // Paying the exact balance is allowed and leaves 0, so the limit is "not below zero".
    EXPECT_TRUE(coins->AddCoin(COIN::GOLD, -100, [&] { ++paid; }));
    EXPECT_EQ(Coin(COIN::GOLD).NCount(), 0);
    EXPECT_EQ(Coin(COIN::GOLD).MaxValue, 0);  // a payment leaves the allowance alone
    EXPECT_TRUE(Coin(COIN::GOLD).m_bUpdated());

    coins->AddCoin(COIN::GOLD, 50);
    // A gain of 50 raises the allowance by 100, and the next one brings it to 200, while the
    // balance itself grows by 50 each time.
    EXPECT_EQ(Coin(COIN::GOLD).MaxValue, 100);
    coins->AddCoin(COIN::GOLD, 50);
    EXPECT_EQ(Coin(COIN::GOLD).MaxValue, 200);

    auto* view = engine::GameObject::Create("view")->AddComponent<Listener>();
    coins->AddEvent(ZQListener::Of(view, &Listener::Refresh));
    int ran = 0;
    EXPECT_TRUE(coins->AddCoin(COIN::GEM, 0, [&] { ++ran; }));  // nothing changes, but views hear of it
    EXPECT_EQ(view->calls, 1);
    EXPECT_EQ(ran, 1);
}

TEST_F(CoinsTest, MailRewardsAndTheAllElementToken) {
    for (COIN c : {COIN::OPTION, COIN::FIRE, COIN::LAND, COIN::WATER, COIN::WIND}) {
        Coin(c).NCount(0);
        Coin(c).MaxValue = 0;
    }
    // The OPTION item pays 5 to itself and to the four elements, but only its own allowance moves.
    coins->AddGoodsByItem(ZQEnum::CoinItem(COIN::OPTION), 5);
    for (COIN c : {COIN::OPTION, COIN::FIRE, COIN::LAND, COIN::WATER, COIN::WIND}) EXPECT_EQ(Coin(c).NCount(), 5);
    EXPECT_EQ(Coin(COIN::OPTION).MaxValue, 5);  // once, not twice
    EXPECT_EQ(Coin(COIN::FIRE).MaxValue, 0);

    // a timed good counts its days from today, and a running one adds up
    ZQGlobal::DAYCOUNT = 100;
    auto& booster = *ZQInvenManager::Instance()->GetItem(378);
    booster.DAYCOUNT(0);
    coins->AddGoodsByItem(378, 30);
    // Today is day 100 and the good is not running, so 30 days end on day 130. The next 7 extend
    // that end to 137; counting from today again would give 107.
    EXPECT_EQ(booster.DAYCOUNT(), 130);
    coins->AddGoodsByItem(378, 7);
    EXPECT_EQ(booster.DAYCOUNT(), 137);
    // Neither an item id of 0 nor an amount of 0 may change anything.
    coins->AddGoodsByItem(0, 5);
    coins->AddGoodsByItem(378, 0);
    EXPECT_EQ(booster.DAYCOUNT(), 137);
}

TEST_F(CoinsTest, ElementStonesComeEveryMinuteOfTheNormalHunt) {
    EXPECT_EQ(ZQCoinManager::StonesPerMinute(1999), 2);
    EXPECT_EQ(ZQCoinManager::StonesPerMinute(2000), 4);

    const double before = Coin(COIN::WIND).NCount();
    auto* page = GamePlay::Instance();
    ASSERT_NE(page, nullptr);
    // Seventy seconds is longer than the paying interval, so a routine that ignored the page's
    // visibility would have paid by now.
    engine::Runtime::Step(30 * 70);  // the page is not shown: nothing is paid
    EXPECT_EQ(Coin(COIN::WIND).NCount(), before);

    page->m_bShow(true);
    page->StageType = 0;
    // Earned before the routine has had a frame to open its window, so these 40 must not appear in
    // the per-minute figure, which is expected to be 25 and not 65.
    coins->AddCoinByMob(COIN::GOLD, 40);
    engine::Runtime::Step(2);
    coins->AddCoinByMob(COIN::GOLD, 25);  // gained during the window
    coins->AddMobCount();
    page->m_bShow(false);               // leaving mid-minute still pays that minute
    engine::Runtime::Step(30 * 60);
    const int stage = static_cast<int>(Coin(COIN::STAGE).NCount());
    const double g =
        ZQCoinManager::StonesPerMinute(ZQArrayManager::Instance()->GetStageData(stage, ZQEnum::STAGETYPE::STAGE).MintoExp);
    // With a rate of 0 the balance checks below would pass even if nothing were paid.
    ASSERT_GT(g, 0);
    EXPECT_EQ(Coin(COIN::WIND).NCount(), before + g);
    // Only a lower bound, because the FIRE balance was not recorded beforehand as WIND was.
    EXPECT_GE(Coin(COIN::FIRE).NCount(), g);
    EXPECT_EQ(coins->GetCoinbyMin(COIN::GOLD), 25);
    EXPECT_EQ(coins->GetMobCountMin(), 1);
    engine::Runtime::Step(30 * 70);  // the next minute waits for the hunt
    EXPECT_EQ(Coin(COIN::WIND).NCount(), before + g);
}
