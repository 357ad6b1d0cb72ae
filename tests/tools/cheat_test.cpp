// The cheat panel's grants on a logged-in player, and the operator flag that
// every scene starts without.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "data/SLOTITEM.h"
#include "data/ZQCoinManager.h"
#include "data/ZQInvenManager.h"
#include "engine/Runtime.h"
#include "tests/loopback/Requests.h"
#include "tests/support/ScreenFixture.h"
#include "tools/GameEditTool.h"
#include "tools/cheat/ChitDlg.h"

using engine::GameObject;
using ZQEnum::COIN;

namespace {

class CheatTest : public zqtest::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        BootToPage(true, "cheater");
        // Created after the login, so its grants act on the player's loaded records and reach the
        // server.
        chit = GameObject::Create("ChitDlg")->AddComponent<ChitDlg>();
    }
    // n is the total since the server started, not a number of new saves. Callers read the count
    // first and ask for one more; a count of 7 before a grant means waiting for 8. Further saves
    // do no harm, as the test is "at least".
    bool SavedUpTo(std::size_t n) {
        return Pump([&] { return server->RequestCount("UpdateGameData") >= n; });
    }
    ChitDlg* chit = nullptr;
};

TEST_F(CheatTest, EachCurrencyGrantAddsABillionAndSavesAtOnceWithoutTheOperatorKey) {
    auto* coins = ZQCoinManager::Instance();
    ASSERT_TRUE(SavedUpTo(0));
    // A condition that never holds turns Pump into a plain wait of exactly five frames, and its
    // false result is ignored.
    Pump([] { return false; }, 5);
    const struct {
        void (*grant)(ChitDlg&);
        COIN coin;
    } cases[] = {
        {[](ChitDlg& d) { d.OnGold(); }, COIN::GOLD},     {[](ChitDlg& d) { d.OnEmerald(); }, COIN::EMERALD},
        {[](ChitDlg& d) { d.OnQube(); }, COIN::CUBE},     {[](ChitDlg& d) { d.OnDice(); }, COIN::DICE},
        {[](ChitDlg& d) { d.OnWind(); }, COIN::WIND},     {[](ChitDlg& d) { d.OnWater(); }, COIN::WATER},
        {[](ChitDlg& d) { d.OnLand(); }, COIN::LAND},     {[](ChitDlg& d) { d.OnFire(); }, COIN::FIRE},
        {[](ChitDlg& d) { d.OnTicket(); }, COIN::TICKET}, {[](ChitDlg& d) { d.OnGold(); }, COIN::GOLD},
    };
    // Gold stands first and last in the table, so its second grant starts from a raised balance:
    // from g it goes to g + 1e9 and ends at g + 2e9.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(ZQEnum::ToName(c.coin)));
        const double before = coins->GetCoin(c.coin);
        // Taken before the grant, since a count read afterwards could already include the save
        // being waited for.
        const std::size_t saves = server->RequestCount("UpdateGameData");
        c.grant(*chit);
        // Checked before any frame runs, so the balance must change inside the grant. Exact
        // comparison works because doubles hold whole numbers exactly up to 2^53, far above these
        // sums.
        EXPECT_EQ(coins->GetCoin(c.coin), before + 1e9);
        ASSERT_TRUE(SavedUpTo(saves + 1));
        EXPECT_FALSE(server->RequestsOf("UpdateGameData").back().document->Has("SuperUser"));
    }
    // the two gold grants together
    EXPECT_EQ(zqtest::loopback::Stored(*server, account, ZQEnum::CoinItem(COIN::GOLD) - 1), coins->GetCoin(COIN::GOLD));
    const std::size_t saves = server->RequestCount("UpdateGameData");
    chit->OnExp();
    EXPECT_TRUE(SavedUpTo(saves + 1));
}

// Each case draws twice. The first round finds a record that draws can reach, which is then marked
// as equipped and raised to level 5; the second shows what a draw does to it.
TEST_F(CheatTest, EquipmentDrawsCountAThousandAndLeaveEveryDrawnRecordOwnedAtLevelOne) {
    auto* inven = ZQInvenManager::Instance();
    const struct {
        void (*draw)(ChitDlg&);
        ZQInvenManager::ItemList ZQInvenManager::*list;
        int counter;
    } cases[] = {
        {[](ChitDlg& d) { d.OnWeapon(); }, &ZQInvenManager::Weapon, 259},
        {[](ChitDlg& d) { d.OnAcessary(); }, &ZQInvenManager::Accessory, 260},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.counter);
        auto& list = inven->*c.list;
        ASSERT_FALSE(list.empty());
        // a first round shows which records the draws reach
        c.draw(*chit);
        ZQStruct::SLOTITEM* equipped = nullptr;
        // With several drawn records, the last one in the list is kept.
        for (auto& rec : list)
            if (rec->NCount() > 0) equipped = rec.get();
        ASSERT_NE(equipped, nullptr);
        equipped->NUsed(2);
        equipped->NLevel(5);

        // Both snapshots are keyed by record address, so the comparison below relies on the list
        // keeping its record objects through the second draw.
        std::map<ZQStruct::SLOTITEM*, double> before;
        std::set<ZQStruct::SLOTITEM*> wasEquipped;
        for (auto& rec : list) {
            before[rec.get()] = rec->NCount();
            if (rec->NUsed() == 2) wasEquipped.insert(rec.get());
        }
        ZQStruct::SLOTITEM* counter = inven->GetItem(c.counter);
        const double counted = counter->NCount();
        c.draw(*chit);
        EXPECT_EQ(counter->NCount(), counted + 1000);
        double drawn = 0;
        for (auto& rec : list) {
            // An unchanged count means the record was not drawn, so its level and use are not
            // judged. One going from 3 to 7 adds 4 to the sum, must be at level 1, and keeps use 2
            // only if it had it before.
            if (rec->NCount() == before[rec.get()]) continue;
            drawn += rec->NCount() - before[rec.get()];
            EXPECT_EQ(rec->NLevel(), 1) << rec->NItem();
            EXPECT_EQ(rec->NUsed(), wasEquipped.count(rec.get()) ? 2 : 1) << rec->NItem();
        }
        // The gains over this one list must make up the whole thousand, so no draw may land in
        // another list.
        EXPECT_EQ(drawn, 1000);
        // Without this, an equipped record missed by the second round would be skipped above and
        // its rules would go untested.
        EXPECT_GT(equipped->NCount(), before[equipped]) << "the equipped record was not drawn again";
        EXPECT_TRUE(equipped->m_bUpdated());
    }
}

TEST_F(CheatTest, RelicSkillAndCompanionGrants) {
    auto* inven = ZQInvenManager::Instance();
    auto total = [](const ZQInvenManager::ItemList& list) {
        double n = 0;
        for (auto& r : list) n += r->NCount();
        return n;
    };
    const double relics = total(inven->Relics), skills = total(inven->Skill);
    chit->OnRelice();
    chit->OnSkill();
    EXPECT_EQ(total(inven->Relics), relics + 10);
    EXPECT_EQ(total(inven->Skill), skills + 10);

    chit->OnAllSkill();
    for (auto& r : inven->Skill) EXPECT_EQ(r->NUsed(), 2) << r->NItem();
    // The grant adds one to each skill on top of the earlier ten: with 20 skill records the total
    // ends 30 above the start.
    EXPECT_EQ(total(inven->Skill), skills + 10 + static_cast<double>(inven->Skill.size()));

    // Fatal, because the loop below indexes the first four companions directly.
    ASSERT_GE(inven->Friend.size(), 4u);
    chit->OnFriend();
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(inven->Friend[i]->NUsed(), 1) << i;
}

TEST_F(CheatTest, TheOperatorFlagIsOffAtTheStartOfAScene) {
    // set on the object before its start, as a scene's value would be
    auto* tool = GameObject::Create("GameEditTool2")->AddComponent<GameEditTool>();
    tool->SuperUser = true;
    // The first frame after creation starts the component, and that start must clear the flag set
    // above.
    engine::Runtime::Step();
    EXPECT_FALSE(tool->SuperUser);
    EXPECT_FALSE(GameEditTool::IsSuperUser());
}

}  // namespace
