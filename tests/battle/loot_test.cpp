// Loot: drops on the ground layer, pick-up when the hero passes or touches
// it, the loot feed's rows, and the boss's coin burst.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/AddCoinUI.h"
#include "battle/CoinBomb.h"
#include "battle/CoinSlotUI.h"
#include "battle/DigItem.h"
#include "battle/DropCoinUI.h"
#include "battle/DropItem.h"
#include "battle/DropItemSlotUI.h"
#include "battle/GamePlay.h"
#include "battle/Pool_Lifetime.h"
#include "battle/ZQMob.h"
#include "battle/ZQMobManager.h"
#include "data/ZQHeroManager.h"
#include "data/ZQInvenManager.h"
#include "engine/Audio.h"
#include "engine/Camera.h"
#include "engine/Device.h"
#include "engine/Rigidbody2D.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/StageFixture.h"

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using ZQEnum::COIN;
using ZQEnum::STAGETYPE;

namespace {

// The hero stands at world x 0 and stays there; tests bring loot to it by moving the ground. Loot
// can be collected in two ways, by falling behind the hero or by touching the reach object, and
// the setup keeps the second one out of play unless a test asks for it.
class LootTest : public zqtest::StageFixture {
protected:
    // The stage must be shown before its ground object is fetched. The audio log is cleared only
    // after that, so sounds made during setup do not count in a test.
    void SetUp() override {
        StageFixture::SetUp();
        // With sound switched on, a count of 0 in a test means that the pick-up itself was silent.
        ZQGlobal::g_bSoundOn = true;
        feed = DropCoinUI::Instance();
        ASSERT_NE(feed, nullptr);
        ASSERT_EQ(feed->m_gItems.size(), 30u);
        stage->Show(1, STAGETYPE::STAGE);
        ground = stage->GetStageTransform();
        ASSERT_NE(ground, nullptr);
        hero->Show(true);
        hero->transform().position({0, 0, 0});
        reach = hero->gameObject()->transform().Find("DigItem")->gameObject();
        // out of reach unless a test moves it
        reach->transform().localPosition({-50, 0, 0});
        engine::Audio::Reset();
        Frames(1);
    }

    // The loot objects given out now, by template name.
    std::vector<DropItem*> OpenLoot(const std::string& name) const {
        // Empty handles and closed objects are skipped, and a name the pool does not know gives an
        // empty list. For templates that carry no DropItem, such as effects, only the size of the
        // result is meaningful.
        std::vector<DropItem*> out;
        if (auto it = pool->m_Pool.find(name); it != pool->m_Pool.end())
            for (const auto& h : it->second.m_List)
                if (h.Get() && !h->IsClose()) out.push_back(h->GetComponent<DropItem>());
        return out;
    }
    // Returns the last open object in pool order, or nullptr if nothing was dropped. Since the
    // pool reuses closed objects in place, that is surely the new one only while no other loot of
    // the same name is open.
    DropItem* DropOne(float x, COIN coin, double amount, const std::string& name) {
        feed->DropCoin(x, coin, amount);
        auto open = OpenLoot(name);
        return open.empty() ? nullptr : open.back();
    }
    // Rows come in the order of m_gItems, not by age.
    std::vector<DropItemSlotUI*> Shown() const {
        std::vector<DropItemSlotUI*> out;
        for (const auto& h : feed->m_gItems)
            if (h.Get() && h->gameObject()->activeSelf()) out.push_back(h.Get());
        return out;
    }
    // Counts plays since the last Audio::Reset whose clip name matches exactly.
    static int Sounds(const std::string& clip) {
        int n = 0;
        for (const auto& p : engine::Audio::Plays()) n += p.clip == clip ? 1 : 0;
        return n;
    }
    // Scrolls the ground so that world x moves by dx.
    void Scroll(float dx) {
        // Loot is a child of the ground, so it moves along by dx, while the hero keeps its place.
        Vector3 p = ground->transform().position();
        ground->transform().position({p.x + dx, p.y, p.z});
    }

    DropCoinUI* feed = nullptr;
    GameObject* ground = nullptr;
    GameObject* reach = nullptr;
};

}  // namespace

TEST_F(LootTest, EachLootKindLandsAtItsHeightAndDepthOnTheGroundLayerWithItsAmount) {
    struct Case {
        COIN coin;
        const char* name;
        float height, depth;
    };
    const Case cases[] = {{COIN::EXP, "DropExp", 0.4f, 1.2f}, {COIN::GOLD, "DropGold", 1.3f, 0.0f},
                          {COIN::CUBE, "DropQube", 0.4f, -2.2f}};
    for (const auto& c : cases) {
        DropItem* item = DropOne(3, c.coin, 1234567, c.name);
        ASSERT_NE(item, nullptr) << c.name;
        GameObject* loot = item->gameObject();
        EXPECT_EQ(loot->parent(), ground) << c.name << " scrolls with the ground";
        // Place and velocity are read before any frame runs, so neither gravity nor the pop has
        // changed them yet.
        const Vector3 at = loot->transform().position();
        EXPECT_FLOAT_EQ(at.x, 3) << c.name;
        EXPECT_FLOAT_EQ(at.y, c.height) << c.name;
        EXPECT_FLOAT_EQ(at.z, c.depth) << c.name;
        EXPECT_EQ(item->m_Coin, c.coin);
        EXPECT_EQ(item->m_val, 1234567);
        EXPECT_EQ(loot->layer(), engine::LayerMask::NameToLayer("DropItem"));
        // it pops up and forward
        auto* body = loot->GetComponent<engine::Rigidbody2D>();
        ASSERT_NE(body, nullptr);
        EXPECT_FLOAT_EQ(body->velocity().x, 1);
        EXPECT_FLOAT_EQ(body->velocity().y, 2);
    }
    // ground-borne: it rides along when the ground scrolls
    DropItem* gold = OpenLoot("DropGold").back();
    Frames(20);
    const float x = gold->transform().position().x;
    Scroll(-1.5f);
    // No frame runs between the scroll and this check, so the whole change in x comes from the
    // parent's move and none from physics.
    EXPECT_NEAR(gold->transform().position().x, x - 1.5f, 1e-4);
}

TEST_F(LootTest, NothingIsDroppedForAZeroAmountAnotherCurrencyOrWhileCombatIsFrozen) {
    const int before = Clones();
    feed->DropCoin(3, COIN::GOLD, 0);
    feed->DropCoin(3, COIN::EXP, 0.4);  // a whole amount of 0
    feed->DropCoin(3, COIN::GEM, 50);
    feed->DropCoin(3, COIN::DICE, 1);
    // Only the call itself is frozen. The frames that follow run with the flag cleared, so a drop
    // that was merely postponed would still show up in the count.
    ZQGlobal::g_GameStop = true;
    feed->DropCoin(3, COIN::GOLD, 50);
    ZQGlobal::g_GameStop = false;
    Frames(3);
    EXPECT_EQ(Clones(), before);
    EXPECT_TRUE(Shown().empty());
}

TEST_F(LootTest, LootThatTheHeroPassesIsCollectedIntoTheFeedWithoutTheSound) {
    DropItem* item = DropOne(2, COIN::GOLD, 1234567, "DropGold");
    ASSERT_NE(item, nullptr);
    // Six frames are 0.2 s, time for the 0.1 s check to run while the loot is still ahead.
    Frames(6);
    EXPECT_FALSE(item->GetComponent<Pool_Lifetime>()->IsClose()) << "still ahead of the hero";
    EXPECT_TRUE(Shown().empty());
    // Loot at x 2.3, for example, is shifted by -2.8 and ends at -0.5, behind the hero at 0
    // whatever distance the pop carried it.
    Scroll(-(item->transform().position().x + 0.5f));  // now just behind the hero
    Frames(4);                                          // the next check, at most 0.1 s later
    EXPECT_TRUE(item->GetComponent<Pool_Lifetime>()->IsClose());
    EXPECT_EQ(item->gameObject()->parent(), pool->gameObject()) << "back in the pool";
    auto rows = Shown();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->m_kPrice->text(), "1234567");
    ASSERT_TRUE(rows[0]->m_kItem->sprite());
    EXPECT_EQ(rows[0]->m_kItem->sprite()->name, res->GetSprite("gold")->name);
    EXPECT_EQ(OpenLoot("effect_gold").size(), 1u) << "the pick-up flash";
    EXPECT_EQ(Sounds("UI_장비소환_02"), 0);
}

TEST_F(LootTest, LootTouchedByTheHerosReachIsCollectedWithTheSound) {
    // At x 4 the loot is ahead of the hero, so the passing check cannot take it and only the touch
    // can.
    DropItem* item = DropOne(4, COIN::EXP, 18, "DropExp");
    ASSERT_NE(item, nullptr);
    Frames(1);
    reach->transform().position(item->transform().position());
    // The extra frames give the physics step time to report the overlap of the two shapes.
    Frames(2);
    EXPECT_TRUE(item->GetComponent<Pool_Lifetime>()->IsClose());
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0]->m_kPrice->text(), "18");
    EXPECT_EQ(Sounds("UI_장비소환_02"), 1);
    // the reach ignores shapes that are not loot
    auto* other = GameObject::Create("NotLoot");
    other->AddComponent<engine::BoxCollider2D>()->isTrigger(true);
    other->transform().position(reach->transform().position());
    Frames(2);
    EXPECT_EQ(Sounds("UI_장비소환_02"), 1);
}

// Loot keeps its amount of 500 while it lies in the pool. If the watch started as soon as the
// object was switched on, the old amount would be paid out again before the new one is set.
TEST_F(LootTest, AReusedLootObjectIsNotCollectedWithItsOldAmountBeforeItIsPlaced) {
    DropItem* item = DropOne(2, COIN::GOLD, 500, "DropGold");
    ASSERT_NE(item, nullptr);
    // closed by the stage clear where it lay, behind the hero's later place
    Scroll(-5);
    item->GetComponent<Pool_Lifetime>()->Close();
    item->transform().position({-3, 0, 0});
    EXPECT_FALSE(item->IsWatched());
    // the pool switches the same object on before anyone gives it an amount
    GameObject* again = pool->RunParticle(ground, {6, 1.3f, 0}, {1, 1, 1}, "DropGold", 60);
    ASSERT_EQ(again, item->gameObject());
    again->transform().position({-3, 0, 0});
    // Ten frames cover several 0.1 s checks with the object behind the hero, so a running watch
    // would have collected it by now.
    Frames(10);
    EXPECT_FALSE(item->GetComponent<Pool_Lifetime>()->IsClose()) << "no watch before the drop";
    EXPECT_TRUE(Shown().empty());
    // the drop gives it its amount; it is collected once the hero reaches it
    item->GetComponent<Pool_Lifetime>()->Close();
    DropItem* fresh = DropOne(3, COIN::GOLD, 7, "DropGold");
    ASSERT_EQ(fresh, item);
    Frames(6);
    EXPECT_TRUE(Shown().empty());
    Scroll(-10);
    Frames(4);
    ASSERT_EQ(Shown().size(), 1u);
    // Seven is the new amount; a leftover would read 500.
    EXPECT_EQ(Shown()[0]->m_kPrice->text(), "7");
}

TEST_F(LootTest, LootLeftForItsLifetimeDisappearsWithoutAFeedRow) {
    // At x 30 the loot stays far ahead of the hero, so only its 60 s lifetime can end it: open at
    // 59.5 s, closed at 60.5 s.
    DropItem* item = DropOne(30, COIN::CUBE, 2, "DropQube");
    ASSERT_NE(item, nullptr);
    Seconds(59.5f);
    EXPECT_FALSE(item->GetComponent<Pool_Lifetime>()->IsClose());
    Seconds(1);
    EXPECT_TRUE(item->GetComponent<Pool_Lifetime>()->IsClose());
    EXPECT_TRUE(Shown().empty());
    // a stage clear closes it silently too
    item = DropOne(30, COIN::CUBE, 2, "DropQube");
    stage->ClearObject();
    Frames(2);
    EXPECT_TRUE(item->GetComponent<Pool_Lifetime>()->IsClose());
    EXPECT_TRUE(Shown().empty());
}

// Each later gain pushes the older rows one anchor further and lowers their m_nLevel by one, from
// 8 down to 5 after three pushes. Position and scale run on separate timers, so they are checked
// at different frames.
TEST_F(LootTest, FeedRowsArePushedFromAnchorToAnchorFadeAndClose) {
    feed->AddCoin(COIN::GOLD, 1);
    DropItemSlotUI* first = Shown().at(0);
    auto* rect = engine::RectTransform::Of(first->gameObject());
    EXPECT_EQ(rect->anchoredPosition(), feed->GetPos(0));
    EXPECT_EQ(first->m_nLevel, 8);
    for (int step = 1; step <= 3; ++step) {
        Frames(1);
        feed->AddCoin(COIN::EXP, step);
        EXPECT_EQ(first->m_nLevel, 8 - step);
        // Counted from the push, 2 frames (0.07 s) are mid-move, 4 frames (0.13 s) have the
        // position done but not the scale, and 7 frames (0.23 s) have both done.
        Frames(2);  // the position takes 0.1 s, the scale 0.2 s
        EXPECT_NE(rect->anchoredPosition(), feed->GetPos(step));
        Frames(2);
        EXPECT_EQ(rect->anchoredPosition(), feed->GetPos(step)) << "step " << step;
        EXPECT_NE(first->transform().localScale().x, feed->GetScale(step));
        Frames(3);
        EXPECT_FLOAT_EQ(first->transform().localScale().x, feed->GetScale(step)) << "step " << step;
    }
    // the newest row starts at anchor 0, at full scale
    DropItemSlotUI* newest = Shown().back();
    EXPECT_EQ(engine::RectTransform::Of(newest->gameObject())->anchoredPosition(), feed->GetPos(0));
    // fade in over 0.2 s, out over 2 s, then off and back to white
    Seconds(0.3f);
    // The row is about 0.53 s old: 0.2 s of fading in, then 0.33 s of the 2 s fade-out, which
    // leaves an alpha near 0.83.
    EXPECT_GT(newest->m_kPrice->color().a, 0.8f);
    Seconds(2.1f);
    EXPECT_TRUE(Shown().empty());
    // A closed row gets its colour and scale back because the same object is used for a later
    // gain.
    EXPECT_EQ(newest->m_kBkimage->color(), engine::Color::white());
    EXPECT_FLOAT_EQ(newest->transform().localScale().x, 1);
}

// A full feed drops the message and does not queue it, but the loot object must still close, or it
// would stay watched on the ground.
TEST_F(LootTest, ASixthGainWhileFiveRowsShowIsNotShownButItsLootIsStillCollected) {
    for (int i = 1; i <= 5; ++i) feed->AddCoin(COIN::GOLD, i);
    ASSERT_EQ(Shown().size(), 5u);
    DropItem* item = DropOne(1, COIN::GOLD, 6, "DropGold");
    ASSERT_NE(item, nullptr);
    Scroll(-3);
    Frames(4);
    EXPECT_TRUE(item->GetComponent<Pool_Lifetime>()->IsClose());
    auto rows = Shown();
    ASSERT_EQ(rows.size(), 5u);
    for (auto* row : rows) EXPECT_NE(row->m_kPrice->text(), "6");
    // only the first five rows are ever used
    for (std::size_t i = 5; i < feed->m_gItems.size(); ++i) EXPECT_FALSE(feed->m_gItems[i]->gameObject()->activeSelf());
    // once they close the feed takes gains again
    Seconds(2.5f);
    feed->AddCoin(COIN::GOLD, 9);
    EXPECT_EQ(Shown().size(), 1u);
}

TEST_F(LootTest, ALongHuntReusesTheSameLootObjectsAndFeedRows) {
    // One kill takes 20 frames: the loot lands, is scrolled behind the hero and collected, and the
    // ground then goes back so that each kill starts from the same place.
    auto oneKill = [&](int i) {
        feed->DropCoin(2, COIN::EXP, i);
        feed->DropCoin(2, COIN::GOLD, i);
        Frames(10);
        Scroll(-5);  // the hero runs past them
        Frames(10);
        Scroll(5);
    };
    // The first kills let pool and feed grow to what overlapping effects and rows need. The 3 s
    // wait closes everything, so the counts taken next are a steady level that 200 more kills must
    // not raise.
    for (int i = 1; i <= 5; ++i) oneKill(i);
    Seconds(3);
    const int warm = Clones();
    const std::size_t children = feed->gameObject()->children().size();
    for (int i = 1; i <= 200; ++i) oneKill(i);
    Seconds(3);
    EXPECT_EQ(Clones(), warm);
    EXPECT_EQ(Open(), 0);
    EXPECT_EQ(feed->gameObject()->children().size(), children);
}

// ---------------------------------------------------------------- coin burst

namespace {

class CoinBombTest : public LootTest {
protected:
    // The boss stands at x 6 because its world x goes into the coins' push. Seeding comes last, so
    // that random draws made during setup do not shift the burst's own.
    void SetUp() override {
        LootTest::SetUp();
        bomb = CoinBomb::Instance();
        ASSERT_NE(bomb, nullptr);
        dir = bomb->m_gDir.Get();
        ASSERT_NE(dir, nullptr);
        ASSERT_FALSE(dir->activeSelf());
        boss = GameObject::Create("Boss");
        boss->transform().position({6, 0, 0});
        engine::Device::Seed(7);
    }
    engine::Rigidbody2D* Body(int i) const {
        return dir->children().at(static_cast<std::size_t>(i))->GetComponent<engine::Rigidbody2D>();
    }
    Vector3 Coin(int i) const { return dir->children().at(static_cast<std::size_t>(i))->transform().position(); }

    CoinBomb* bomb = nullptr;
    GameObject* dir = nullptr;
    GameObject* boss = nullptr;
};

}  // namespace

TEST_F(CoinBombTest, ABurstFliesStopsAndIsDrawnIntoTheHeroThenHides) {
    bomb->Play(boss);
    EXPECT_TRUE(dir->activeSelf());
    EXPECT_EQ(dir->transform().position(), boss->transform().position());
    Frames(1);
    const int n = static_cast<int>(dir->children().size());
    ASSERT_GT(n, 0);
    for (int i = 0; i < n; ++i) {
        ASSERT_NE(Body(i), nullptr);
        EXPECT_TRUE(Body(i)->simulated());
        // the impulse: a random push plus the target's world x, and up
        EXPECT_GE(Body(i)->velocity().x, 4 + 6 - 0.5f);
        EXPECT_LE(Body(i)->velocity().x, 12 + 6 + 0.01f);
    }
    Seconds(1.05f);  // past the free flight: stopped, still simulated
    for (int i = 0; i < n; ++i) {
        EXPECT_TRUE(Body(i)->simulated());
        EXPECT_NEAR(Body(i)->velocity().x, 0, 1e-4);
    }
    // past the pause the bodies stop simulating and the pull begins
    int frames = 0;
    // The limit of 30 frames keeps a burst that never leaves the simulation from hanging the test;
    // the assertion after the loop then fails instead.
    while (Body(0)->simulated() && frames < 30) {
        Frames(1);
        ++frames;
    }
    ASSERT_FALSE(Body(0)->simulated());
    // Each frame leaves e^(-0.4), about 0.67, of the distance to the hero, however far away the
    // coin is.
    const float before = (Coin(0) - hero->GetPosition()).Magnitude();
    Frames(1);
    const float after = (Coin(0) - hero->GetPosition()).Magnitude();
    // about a third of the way per frame: 1 - e^(-12/30)
    EXPECT_NEAR(after / before, std::exp(-12.0f / 30.0f), 0.02f);
    // the hero moves: the coins follow it
    hero->transform().position({-2, 1, 0});
    // Twenty frames leave e^(-8), about 0.0003, of the gap, so the coins are practically on the
    // hero's new place.
    Frames(20);
    EXPECT_LT((Coin(0) - hero->GetPosition()).Magnitude(), 0.05f);
    // hidden the first frame more than 1 s after the pull began
    Frames(8);
    EXPECT_TRUE(dir->activeSelf());
    Frames(3);
    EXPECT_FALSE(dir->activeSelf());
}

TEST_F(CoinBombTest, ASecondBossDeathRestartsTheBurstFromTheNewBoss) {
    bomb->Play(boss);
    Seconds(0.5f);
    auto* second = GameObject::Create("Boss2");
    second->transform().position({-4, 2, 0});
    bomb->Play(second);
    EXPECT_EQ(dir->transform().position(), second->transform().position());
    for (std::size_t i = 0; i < dir->children().size(); ++i)
        EXPECT_EQ(dir->children()[i]->transform().localPosition(), Vector3{}) << "back at the container";
    // it runs its full length again from now
    Seconds(2.0f);
    // The first burst would have ended at most 2.4 s after its own start, which is 1.9 s after the
    // second Play. Coins still showing at 2.0 s prove that the timing began again.
    EXPECT_TRUE(dir->activeSelf());
    Seconds(0.4f);
    EXPECT_FALSE(dir->activeSelf());
}

TEST_F(LootTest, AKilledMobDropsItsYieldsAndABossSpreadsThemOverSevenDropsWithACoinBurst) {
    ZQInvenManager::Instance()->AddJObject(engine::MakeArray());  // no buff or bonus: every factor at 1
    GamePlay* page = GamePlay::Instance();
    ASSERT_NE(page, nullptr);
    page->NowStage[0] = 1;
    struct Case {
        STAGETYPE kind;
        std::size_t drops;
    };
    // An ordinary mob leaves one drop of each kind with the full yield, a boss seven drops with a
    // seventh each.
    for (const Case c : {Case{STAGETYPE::STAGE, 1}, Case{STAGETYPE::BOSS, 7}}) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        page->StageType = static_cast<int>(c.kind);
        stage->Show(1, c.kind);
        // Showing a stage can replace its ground, so the pointer from SetUp is renewed for each
        // kind.
        ground = stage->GetStageTransform();
        const ZQStruct::STAGEDATA rec = table->GetStageData(1, c.kind);
        auto* mob = dynamic_cast<ZQMob*>(ZQMobManager::Instance()->m_kMoblist.at(0).Get());
        ASSERT_NE(mob, nullptr);
        mob->SetDie();
        const auto gold = OpenLoot("DropGold");
        const auto exp = OpenLoot("DropExp");
        ASSERT_EQ(gold.size(), c.drops);
        ASSERT_EQ(exp.size(), c.drops);
        const bool boss = c.kind == STAGETYPE::BOSS;
        // The boss's share is cut to a whole number per drop: a yield of 100 would give seven
        // drops of 14.
        for (auto* g : gold) EXPECT_EQ(g->m_val, boss ? static_cast<int64_t>(rec.bossgold / 7) : static_cast<int64_t>(rec.Gold));
        for (auto* e : exp) EXPECT_EQ(e->m_val, boss ? static_cast<int64_t>(rec.bossexp / 7) : static_cast<int64_t>(rec.Exp));
        if (boss) {
            // Seven drops 0.11 apart have six gaps between the first and the last, 0.66 in all.
            EXPECT_NEAR(gold.back()->transform().position().x - gold.front()->transform().position().x, 6 * 0.11f, 1e-3);
            EXPECT_TRUE(CoinBomb::Instance()->m_gDir->activeSelf());
        }
        // Closes this round's loot, so the next kind is counted from zero and reuses the same
        // objects.
        stage->ClearObject();
        Frames(1);
    }
}

TEST_F(LootTest, TheCoinGainListKeepsTheNewestFiveAndFadesEachSlot) {
    auto* list = GameObject::Create("AddCoinUI")->AddComponent<AddCoinUI>();
    for (int i = 0; i < 5; ++i) {
        auto* slot = engine::CreateUIObject("Slot" + std::to_string(i), list->gameObject())->AddComponent<CoinSlotUI>();
        auto* bk = slot->gameObject()->AddComponent<engine::Image>();
        // A colour other than white shows whether the fade changes only alpha and keeps the slot's
        // own red, green and blue.
        bk->color({0.2f, 0.3f, 0.4f, 1});
        slot->m_kBkImage = engine::Handle<engine::Image>(bk);
        slot->m_kCoin = engine::Handle<engine::Image>(
            engine::CreateUIObject("Coin", slot->gameObject())->AddComponent<engine::Image>());
        slot->m_kTPrice = engine::Handle<engine::Text>(
            engine::CreateUIObject("Price", slot->gameObject())->AddComponent<engine::Text>());
        list->m_kCoins.emplace_back(slot);
    }
    // The first frame comes only after all handles are set, so the slots wake with their images
    // and texts in place.
    Frames(1);
    EXPECT_EQ(list->m_kCoins[0]->m_kBkImage->color().a, 0) << "a slot starts transparent";
    // Six gains go into a list of five, so 100 falls out. The data runs from oldest to newest,
    // while the slots show the newest first: 600 in slot 0 and 200 in slot 4.
    for (int i = 1; i <= 6; ++i) list->AddCoin(COIN::GOLD, i * 100);
    ASSERT_EQ(list->m_kData.size(), 5u);
    EXPECT_EQ(list->m_kData.front()->val, 200) << "the oldest went";
    EXPECT_EQ(list->m_kCoins[0]->m_kTPrice->text(), "600");
    EXPECT_EQ(list->m_kCoins[4]->m_kTPrice->text(), "200");
    Seconds(1);
    const engine::Color bk = list->m_kCoins[0]->m_kBkImage->color();
    // Half the alpha is gone after 1 s of a 2 s fade, while the coin icon is still fully opaque.
    EXPECT_NEAR(bk.a, 0.5f, 0.05f);
    EXPECT_FLOAT_EQ(bk.r, 0.2f) << "the colour stays the remembered one";
    EXPECT_EQ(list->m_kCoins[0]->m_kCoin->color().a, 1);
    Seconds(1.1f);
    EXPECT_EQ(list->m_kCoins[0]->m_kBkImage->color().a, 0);
    EXPECT_EQ(list->m_kCoins[0]->m_kTPrice->color().a, 0);
    // its drop twin places loot lower and nearer
    list->DropCoin(3, COIN::GOLD, 5);
    ASSERT_EQ(OpenLoot("DropGold").size(), 1u);
    const Vector3 at = OpenLoot("DropGold")[0]->transform().position();
    EXPECT_FLOAT_EQ(at.y, 0.5f);
    EXPECT_FLOAT_EQ(at.z, -2.2f);
    // The earlier drop is still open, so a count that stays at 1 shows that a zero amount and a
    // gem leave nothing on the ground.
    list->DropCoin(3, COIN::GOLD, 0);
    list->DropCoin(3, COIN::GEM, 5);
    EXPECT_EQ(OpenLoot("DropGold").size(), 1u);
}
