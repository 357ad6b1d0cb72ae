// What an item row's click does, against the loopback server: each action
// pays through the currency manager, refuses a shortage or a limit without
// taking anything, and reaches the server with the next save. Holding a row
// repeats its click.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "data/SLOTITEM.h"
#include "data/ZQArrayManager.h"
#include "data/ZQCoinManager.h"
#include "data/ZQGlobal.h"
#include "data/ZQHeroManager.h"
#include "data/ZQInvenManager.h"
#include "data/ZQTableManager.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/ui/TestInput.h"
#include "engine/ui/Text.h"
#include "lib/ZQJSon.h"
#include "lib/ZQLib.h"
#include "screens/dungeon/Dungion1Dlg.h"
#include "screens/equip/WeaponUpDlg.h"
#include "screens/friend/FriendDlg.h"
#include "screens/inven/InvenListUI.h"
#include "screens/inven/InvenSlot.h"
#include "screens/skill/SkillinfoDlg.h"
#include "tests/support/NetFixture.h"
#include "ui/ValueUI.h"

using engine::GameObject;
using engine::Json;
using ZQEnum::COIN;
using ZQEnum::INVENTYPE;
using ZQStruct::SLOTITEM;

namespace {

// Fixture for clicks on item rows. SetUp logs a guest in, receives the tables and fills the
// inventory, so the tests can set up records directly, fetch a row through Row, click it and
// compare both the client's record and the server's copy through Saved. The list is built on the
// first Row call and shared by later calls in the same test.
class InvenRowsTest : public zqtest::NetFixture {
protected:
    void SetUp() override {
        NetFixture::SetUp();
        Boot();
        // The id is kept because Saved looks up the server's inventory by it. A fatal failure in
        // SetUp keeps the test body from running, so no test works with an id of 0 or below.
        idx = LoginAs("Guest_rows");
        ASSERT_GT(idx, 0);
        ZQTableManager::Instance()->ReceiveCSV(engine::MakeObject());
        ASSERT_TRUE(ZQArrayManager::Instance()->IsInit());
        ZQInvenManager::Instance()->AddJObject(engine::MakeArray());
        canvas = engine::CreateUIObject("Canvas");
        // Messages logged while booting and logging in are dropped, so a Contains check in a test
        // sees what the test itself caused.
        engine::Log::Clear();
    }

    // Gives the live record, not a copy: a SetItem through this reference changes what the row and
    // the save read. The id has to exist, as the pointer is dereferenced unchecked.
    static SLOTITEM& Rec(int id) { return *ZQInvenManager::Instance()->GetItem(id); }
    static double Coin(COIN c) { return ZQCoinManager::Instance()->GetCoin(c); }
    static void SetCoin(COIN c, double v) { ZQCoinManager::Instance()->SetCoin(c, v); }

    // A list of the kind, shown; its row of `item`.
    InvenSlot* Row(INVENTYPE kind, int item) {
        // The kind given to Build counts only on the first call. Later calls keep the list and
        // switch it through Show, which is why it is closed first: showing again then builds the
        // new rows.
        if (!list) list = invenview::Build(*canvas, "Items", kind);
        list->Close();
        list->Show(static_cast<int>(kind));
        // The rows are looked up only after a few frames, which gives the list time to create and
        // fill them.
        engine::Runtime::Step(3);
        // Inactive slots are passed over, whatever item id they carry, so the result is a row that
        // is on show.
        for (SlotItemUI* s : list->m_gScrollList->GetSlotList())
            if (s->gameObject()->activeSelf() && s->m_nItemID == item) return static_cast<InvenSlot*>(s);
        // This records a failure but does not stop the test, hence the null checks most callers
        // make before using the row.
        ADD_FAILURE() << "no row of item " << item;
        return nullptr;
    }

    // Saves and reads back what the server keeps of the item's record.
    Json Saved(int item) {
        // The reply arrives while Pump runs, and the callback writes to this local by reference,
        // so the function has to wait here before it returns.
        bool stored = false;
        Requests()->SaveGameData([&](const Json& r) { stored = ZQJSon::GetString(r, "Result") == "ok"; });
        EXPECT_TRUE(Pump([&] { return stored; })) << "no save reply";
        // Read from the server's own store rather than from the client's record, so a match proves
        // that the change went through the save.
        const Json kept = server->Inventory(idx);
        // Entries without an "Item" field are skipped. With no entry for the item the result is
        // null, which SavedLevel turns into -1, a level no test expects.
        for (const auto& e : kept->Items())
            if (e->Get("Item") && e->Get("Item")->AsInt() == item) return e;
        return nullptr;
    }
    int SavedLevel(int item) {
        Json e = Saved(item);
        return e ? static_cast<int>(e->Get("NLevel")->AsInt()) : -1;
    }

    int64_t idx = 0;
    GameObject* canvas = nullptr;
    InvenListUI* list = nullptr;
};

}  // namespace

TEST_F(InvenRowsTest, AGoldLevelUpChargesTheWholeGoldOfItsPriceAndIsSaved) {
    SLOTITEM& attack = Rec(88);
    int level = 1;
    // Looks for a level whose price has a fraction above 0.2, well clear of rounding noise. For a
    // price of 12.5 the test would give the player 12 gold and expect that to be enough. If no
    // level qualifies, the loop ends at 400 and the assertion below stops the test.
    for (; level < 400; ++level) {
        // The arguments are count, level and used state, in that order, throughout these tests.
        attack.SetItem(0, level, 1);
        const double p = attack.NPrice();
        if (p - std::trunc(p) > 0.2) break;
    }
    ASSERT_LT(level, 400) << "a price with a fraction";
    const double whole = std::trunc(attack.NPrice());
    // The balance is the truncated price exactly. A click that compared or charged the fraction
    // too would be refused or would leave a balance other than 0.
    SetCoin(COIN::GOLD, whole);
    InvenSlot* row = Row(INVENTYPE::ENFORCE, 88);
    ASSERT_NE(row, nullptr);
    row->OnClick();
    EXPECT_EQ(attack.NLevel(), level + 1);
    EXPECT_EQ(Coin(COIN::GOLD), 0);
    // A click also makes its record the selected one, which other lists and windows read.
    EXPECT_EQ(ValueUI::g_SelectSlotItem, &attack);
    // short: the currency manager's notice, nothing changes
    row->OnClick();
    EXPECT_EQ(attack.NLevel(), level + 1);
    EXPECT_TRUE(engine::Log::Contains("부족합니다"));
    // The save comes after the refused second click, so the server's level shows one raise and not
    // two.
    EXPECT_EQ(SavedLevel(88), level + 1);

    // at the top only the notice
    attack.SetItem(0, attack.ItemData()->MaxLevel, 1);
    // Gold is plentiful here, so the level limit is the one thing left that can refuse the click.
    SetCoin(COIN::GOLD, 1e12);
    engine::Log::Clear();
    row->OnClick();
    EXPECT_EQ(Coin(COIN::GOLD), 1e12);
    EXPECT_TRUE(engine::Log::Contains(InvenSlot::kTopLevel));
}

TEST_F(InvenRowsTest, AStatPointRaisesAStat) {
    SLOTITEM& str = Rec(95);
    str.SetItem(0, 4, 1);
    // One point for two clicks: the first raises the stat from 4 to 5 and leaves 0 points, the
    // second has to be refused.
    SetCoin(COIN::STATSPOINT, 1);
    InvenSlot* row = Row(INVENTYPE::STATS, 95);
    ASSERT_NE(row, nullptr);
    row->OnClick();
    row->OnClick();
    EXPECT_EQ(str.NLevel(), 5);
    EXPECT_EQ(Coin(COIN::STATSPOINT), 0);
    EXPECT_EQ(SavedLevel(95), 5);
}

TEST_F(InvenRowsTest, ARelicEnhancementUsesARelicAndSucceedsByItsLevelsChance) {
    SLOTITEM& relic = Rec(51);
    relic.SetItem(1000, 0, 1);
    InvenSlot* row = Row(INVENTYPE::RELICE, 51);
    ASSERT_NE(row, nullptr);
    // The text component is kept and read again further down, after the level has been changed.
    auto* rate = ZQLib::FindChild(row->gameObject(), "ReliceRate")->GetComponent<engine::Text>();
    EXPECT_EQ(rate->text(), "100%");
    for (int i = 0; i < 5; ++i) row->OnClick();
    EXPECT_EQ(relic.NLevel(), 5) << "a chance of 1 - level/70 near level 0";
    EXPECT_EQ(relic.NCount(), 995);

    // A fixed seed makes the 200 draws the same on each run, so the bounds below cannot fail now
    // and then by chance.
    engine::Device::Seed(19);
    int wins = 0;
    const int tries = 200;
    for (int i = 0; i < tries; ++i) {
        // Reset before each try, because a success would raise the level and so lower the chance
        // of the next one. It also puts the count back to 1000, so each click has to leave 999.
        relic.SetItem(1000, 35, 1);
        row->OnClick();
        wins += relic.NLevel() == 36 ? 1 : 0;
        EXPECT_EQ(relic.NCount(), 999) << "a failure still uses the relic";
    }
    // At level 35 the chance is 1 - 35/70 = 0.5, so about 100 of the 200 tries should win. The
    // bounds accept 81 to 119.
    EXPECT_GT(wins, tries * 0.4);
    EXPECT_LT(wins, tries * 0.6);
    relic.SetItem(1000, 35, 1);
    // The last click may have left level 35 or 36, so the record is reset and the row refreshed
    // before its text is compared with the 50% of level 35.
    row->UpdateData();
    EXPECT_EQ(rate->text(), "50%");

    // too few relics: the notice, the overlay, nothing used
    relic.SetItem(0, 3, 1);
    engine::Log::Clear();
    row->OnClick();
    EXPECT_EQ(relic.NLevel(), 3);
    EXPECT_TRUE(engine::Log::Contains("유물이 부족합니다"));
    EXPECT_TRUE(row->m_gEmpty->activeSelf());
}

TEST_F(InvenRowsTest, ACubeLevelUpStopsAtTheTopBeforeTakingCubes) {
    SLOTITEM& weapon = Rec(3);
    // A used state of 3 marks the weapon as new; the click below turns it into 1, owned, besides
    // raising the level.
    weapon.SetItem(1, 2, 3);
    // This kind lists the selected record, so the selection has to be made before Row shows the
    // list.
    ValueUI::g_SelectSlotItem = &weapon;
    InvenSlot* row = Row(INVENTYPE::SELECTITEM, 3);
    ASSERT_NE(row, nullptr);
    // Read at level 2, before the click, since the price belongs to the level being left.
    const double price = weapon.NPrice();
    SetCoin(COIN::CUBE, price);
    row->OnClick();
    EXPECT_EQ(weapon.NUsed(), 1) << "a new weapon is owned once clicked";
    EXPECT_EQ(weapon.NLevel(), 3);
    EXPECT_EQ(Coin(COIN::CUBE), 0);
    EXPECT_EQ(SavedLevel(3), 3);

    weapon.SetItem(1, weapon.ItemData()->MaxLevel, 1);
    // With cubes to spare, an unchanged balance shows that the limit is checked before payment.
    SetCoin(COIN::CUBE, 1e9);
    engine::Log::Clear();
    row->OnClick();
    EXPECT_EQ(Coin(COIN::CUBE), 1e9);
    EXPECT_TRUE(engine::Log::Contains(InvenSlot::kTopLevel));
}

TEST_F(InvenRowsTest, ACompanionPowerTakesBothCurrenciesOrNeither) {
    SLOTITEM& power = Rec(141);
    SLOTITEM& wind = Rec(107);
    power.SetItem(0, 2, 1);
    wind.SetItem(0, 1, 1);
    const double price = power.NPrice();
    ASSERT_GT(price, 0);
    const auto other = static_cast<COIN>(power.ItemData()->CoinType);
    // Were both currencies the same, the second SetCoin below would overwrite the first balance
    // and the test would prove nothing.
    ASSERT_NE(other, COIN::EMERALD);
    InvenSlot* row = Row(INVENTYPE::FRIENDINFO1, 141);
    ASSERT_NE(row, nullptr);

    // the second currency short by one: nothing is taken
    SetCoin(COIN::EMERALD, price);
    // This power costs its price in emeralds and three times that in its other currency. The
    // emeralds are exact and the other is one short, so a click that paid in emeralds first would
    // show up as a missing balance.
    SetCoin(other, 3 * price - 1);
    row->OnClick();
    EXPECT_EQ(power.NLevel(), 2);
    EXPECT_EQ(Coin(COIN::EMERALD), price);
    EXPECT_EQ(Coin(other), 3 * price - 1);
    EXPECT_EQ(ZQCoinManager::Instance()->GetCoin(COIN::EMERALD), price);
    EXPECT_TRUE(engine::Log::Contains("부족합니다"));

    // Only the short currency is topped up. The emeralds are those the refused click left, so the
    // balance of 0 after this click also confirms that nothing was taken before.
    SetCoin(other, 3 * price);
    row->OnClick();
    EXPECT_EQ(power.NLevel(), 3);
    EXPECT_EQ(Coin(COIN::EMERALD), 0);
    EXPECT_EQ(Coin(other), 0);
    EXPECT_EQ(wind.NCount(), 1) << "the companion gains a step";
    EXPECT_EQ(SavedLevel(141), 3);

    // the second power costs twice its price in its currency
    SLOTITEM& second = Rec(140);
    second.SetItem(0, 2, 1);
    const double p2 = second.NPrice();
    SetCoin(COIN::EMERALD, p2);
    SetCoin(static_cast<COIN>(second.ItemData()->CoinType), 2 * p2);
    Row(INVENTYPE::FRIENDINFO1, 140)->OnClick();
    EXPECT_EQ(second.NLevel(), 3);
    EXPECT_EQ(Coin(COIN::EMERALD), 0);

    power.SetItem(0, 100, 1);
    SetCoin(COIN::EMERALD, 1e9);
    // The shortage notice from the earlier click is cleared, then the level limit has to answer
    // with its own notice and leave the emeralds alone.
    engine::Log::Clear();
    Row(INVENTYPE::FRIENDINFO1, 141)->OnClick();
    EXPECT_EQ(Coin(COIN::EMERALD), 1e9);
    EXPECT_TRUE(engine::Log::Contains("최대 레벨입니다!"));
}

TEST_F(InvenRowsTest, OptionRowsToggleBetweenOnAndOff) {
    // Chooses which set of options the list shows, so it has to be set before Row. Item 169
    // belongs to set 1.
    ZQHeroManager::Instance()->m_SelectGradePower = 1;
    SLOTITEM& option = Rec(169);
    option.SetItem(0, 1, 1);
    InvenSlot* row = Row(INVENTYPE::USERGRADEPOWER, 169);
    ASSERT_NE(row, nullptr);
    row->OnClick();
    EXPECT_EQ(option.NUsed(), 2);
    // The click asks for the option window by name; the absence of this message means that the
    // window was found.
    EXPECT_FALSE(engine::Log::Contains("window OptionPowerDlg is not there")) << "the option window refreshes";
    row->OnClick();
    EXPECT_EQ(option.NUsed(), 1);
    // a companion option set refreshes its own list
    SLOTITEM& companion = Rec(190);
    // Starts in state 2, so this single click covers the way back to 1, the opposite of the first
    // click above.
    companion.SetItem(0, 1, 2);
    Row(INVENTYPE::FRIENDGRADEPOWER1, 190)->OnClick();
    EXPECT_EQ(companion.NUsed(), 1);
    EXPECT_EQ(Saved(190)->Get("NUsed")->AsInt(), 1);
}

TEST_F(InvenRowsTest, ASkillIsEnchantedWithItsCardsAndEmeraldsAndLearnedWithItsMaterials) {
    SLOTITEM& skill = Rec(63);
    skill.SetItem(0, 1, 2);
    // Exactly the number of cards one enchantment takes, so the count has to end at 0.
    skill.NCount(skill.MaxCount());
    const double cards = skill.NCount();
    // Item 358 counts enchantments. Its value is read beforehand, so the check is for a rise of
    // one whatever it starts from.
    const double total = Rec(358).NCount();
    SetCoin(COIN::EMERALD, skill.NPrice());
    InvenSlot* row = Row(INVENTYPE::SKILL, 63);
    ASSERT_NE(row, nullptr);
    row->OnSkillEnchant();
    EXPECT_EQ(skill.NLevel(), 2);
    EXPECT_EQ(skill.NCount(), 0);
    (void)cards;
    EXPECT_EQ(Rec(358).NCount(), total + 1);
    EXPECT_EQ(Coin(COIN::EMERALD), 0);
    // Showing the list again may rebuild its rows, so the row is fetched anew instead of using the
    // old pointer.
    row = Row(INVENTYPE::SKILL, 63);
    row->OnSkillEnchant();
    EXPECT_EQ(skill.NLevel(), 2);
    EXPECT_TRUE(engine::Log::Contains("스킬 카드가 부족합니다"));
    EXPECT_EQ(SavedLevel(63), 2);

    // 79 needs three cards of 63 and 100 fire stones (which it does not take)
    SLOTITEM& learn = Rec(79);
    learn.SetItem(2, 0, 1);
    skill.SetItem(3, 2, 2);
    // One stone below the 100 needed, while the three cards of 63 are there, so the stones alone
    // hold the learning back.
    SetCoin(COIN::FIRE, 99);
    InvenSlot* lrow = Row(INVENTYPE::SKILL, 79);
    ASSERT_NE(lrow, nullptr);
    lrow->OnSkillLearn(0);
    EXPECT_TRUE(engine::Log::Contains("재료가 부족합니다"));
    engine::Log::Clear();
    lrow->OnSkillLearn(1);  // the button's value is stale: the stones are short
    EXPECT_EQ(learn.NUsed(), 1);
    EXPECT_EQ(skill.NCount(), 3);
    SetCoin(COIN::FIRE, 100);
    // Learning takes three cards of 63 and one of the skill's own two, sets the used state to 3
    // and the level to 1. The stones are only checked, so 100 remain.
    lrow->OnSkillLearn(1);
    EXPECT_EQ(learn.NUsed(), 3);
    EXPECT_EQ(learn.NLevel(), 1);
    EXPECT_EQ(learn.NCount(), 1);
    EXPECT_EQ(skill.NCount(), 0);
    EXPECT_EQ(Coin(COIN::FIRE), 100);
    // learned already: never back to level 1
    learn.SetItem(5, 4, 3);
    // The materials are complete again, so only the learned state can stop this call. Otherwise
    // level 4 would drop to 1 and the cards would be lost.
    skill.SetItem(3, 2, 2);
    lrow->OnSkillLearn(1);
    EXPECT_EQ(learn.NLevel(), 4);
    EXPECT_EQ(skill.NCount(), 3);
    EXPECT_EQ(Saved(79)->Get("NUsed")->AsInt(), 3);
}

TEST_F(InvenRowsTest, AQuestClaimPaysAClaimableQuestOnce) {
    auto* inven = ZQInvenManager::Instance();
    const auto& db = inven->m_nInvenDB;
    GameObject* holder = engine::CreateUIObject("Quests", canvas);
    auto* quests = invenview::Build(*holder, "QuestList", INVENTYPE::NONE);
    // In this table used is 1 for a claimable quest, 2 for a claimed daily one and 0 for one still
    // to be done. A repeating quest gives up the count it was paid for (12 becomes 2), while an
    // achievement keeps its count and moves up a level.
    struct Case {
        const char* name;
        int item;
        double count;
        int level, used;
        bool pays;
        int usedAfter, levelAfter;
        double countAfter;
    } cases[] = {
        {"repeating at two and a half goals", 243, 12, 0, 1, true, 0, 1, 2},
        {"repeating not done", 243, 3, 0, 0, false, 0, 0, 3},
        {"daily", 238, 600, 0, 1, true, 2, 0, 600},
        {"daily claimed", 238, 600, 0, 2, false, 2, 0, 600},
        {"achievement past two goals", 253, 12, 1, 1, true, 1, 2, 12},
        {"achievement at its last goal", 253, 5, 1, 1, true, 0, 2, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SLOTITEM& q = Rec(c.item);
        q.SetItem(c.count, c.level, c.used);
        const auto coin = static_cast<COIN>(q.ItemData()->CoinType);
        // Read before the press, because a claim can change the level and the price with it.
        const double price = q.NPrice();
        // Starting from 0 makes the balance after the press equal to what was paid.
        SetCoin(coin, 0);
        quests->Close();
        // Records lie at their id minus one, so index 236 is item 237. It takes slot 0 and the
        // quest under test slot 1, the slot fetched below.
        quests->Show({db[static_cast<std::size_t>(236)], db[static_cast<std::size_t>(c.item - 1)]}, nullptr);
        engine::Runtime::Step(3);
        auto* row = static_cast<InvenSlot*>(quests->m_gScrollList->GetSlot(1));
        ASSERT_NE(row, nullptr);
        // Item 237 counts claimed daily quests. It carries over from case to case, so only its
        // change is compared: one more when 238 pays, none otherwise.
        const double allDone = Rec(237).NCount();
        row->OnQuestBtn();
        EXPECT_EQ(Coin(coin), c.pays ? price : 0);
        EXPECT_EQ(q.NUsed(), c.usedAfter);
        EXPECT_EQ(q.NLevel(), c.levelAfter);
        EXPECT_EQ(q.NCount(), c.countAfter);
        if (c.item == 238) {
            EXPECT_EQ(Rec(237).NCount(), allDone + (c.pays ? 1 : 0));
        }
        // a second press pays nothing more
        const double after = Coin(coin);
        // An achievement left at state 1 is still claimable for its next goal, so a second press
        // would rightly pay again. That case is left out.
        if (c.usedAfter != 1) {
            row->OnQuestBtn();
            EXPECT_EQ(Coin(coin), after);
        }
    }
    // the quest's state reaches the server
    EXPECT_EQ(Saved(243)->Get("NCount")->AsReal(), 3);
}

TEST_F(InvenRowsTest, HoldingARowClicksAtOnceAfterFourTenthsThenEveryFrameUntilReleased) {
    SLOTITEM& attack = Rec(88);
    attack.SetItem(0, 1, 1);
    SetCoin(COIN::GOLD, 1e15);
    InvenSlot* row = Row(INVENTYPE::ENFORCE, 88);
    ASSERT_NE(row, nullptr);
    // The press goes to the row's button child, which passes it on as clicks of the row.
    GameObject* up = ZQLib::FindChild(row->gameObject(), "UpBtn");
    ASSERT_NE(up, nullptr);
    ASSERT_TRUE(engine::TestInput::Press(up));
    EXPECT_EQ(attack.NLevel(), 2) << "at the press";
    // Twelve frames make 0.4 s, so a frame is 1/30 s. Eleven of them come to about 0.37 s, just
    // short of the first repeat.
    engine::Runtime::Step(11);
    EXPECT_EQ(attack.NLevel(), 2) << "nothing more before 0.4 s";
    engine::Runtime::Step(1);
    EXPECT_EQ(attack.NLevel(), 3) << "at 0.4 s";
    engine::Runtime::Step(10);
    EXPECT_EQ(attack.NLevel(), 13) << "once a frame, however short the step";
    ASSERT_TRUE(engine::TestInput::Release(up));
    // Frames are run after the release too, as a repeat that went on would only show with time
    // passing.
    engine::Runtime::Step(10);
    EXPECT_EQ(attack.NLevel(), 13);

    // held at the top: one more level, then only the notice
    const int top = attack.ItemData()->MaxLevel;
    // The press itself reaches the top. The hold then lasts 20 frames, past the 12 before
    // repeating begins, so the later repeats meet the level limit.
    attack.SetItem(0, top - 1, 1);
    const double gold = Coin(COIN::GOLD);
    ASSERT_TRUE(engine::TestInput::Press(up));
    engine::Runtime::Step(20);
    ASSERT_TRUE(engine::TestInput::Release(up));
    EXPECT_EQ(attack.NLevel(), top);
    EXPECT_LT(Coin(COIN::GOLD), gold);
    EXPECT_TRUE(engine::Log::Contains(InvenSlot::kTopLevel));
}

TEST_F(InvenRowsTest, RowsOfOtherWindowsGoThroughTheRegistry) {
    // the equipment window is in the scene: a weapon row opens it on its weapon
    Rec(2).SetItem(1, 1, 1);
    Row(INVENTYPE::WEAPON, 2)->OnClick();
    ASSERT_NE(WeaponUpDlg::Instance(), nullptr);
    EXPECT_TRUE(WeaponUpDlg::Instance()->IsShow());
    // The window works on the live record that the row showed, which is why addresses are
    // compared.
    EXPECT_EQ(WeaponUpDlg::Current(), &Rec(2));
    WeaponUpDlg::Instance()->Close();
    // and the skill information window on a skill row's skill
    Rec(63).SetItem(1, 1, 1);
    Row(INVENTYPE::SKILL, 63)->OnClick();
    ASSERT_NE(SkillinfoDlg::Instance(), nullptr);
    EXPECT_TRUE(SkillinfoDlg::Instance()->IsShow());
    EXPECT_EQ(ValueUI::g_SelectSlotItem, &Rec(63));
    SkillinfoDlg::Instance()->Close();
    // an owned companion's row opens the companion window on that companion
    Rec(109).SetItem(1, 1, 1);
    Row(INVENTYPE::FRIEND, 109)->OnClick();
    ASSERT_NE(FriendDlg::Instance(), nullptr);
    EXPECT_TRUE(FriendDlg::Instance()->IsShow());
    // Companions are the items 107 to 110 and are numbered from 0, so 109 gives 109 - 107 = 2.
    EXPECT_EQ(FriendDlg::Instance()->m_nFriendNumber, 2);
    FriendDlg::Instance()->Close();
    // the dungeon rows open their dungeon's window
    Rec(160).SetItem(1, 1, 1);
    Row(INVENTYPE::MAP2, 160)->OnClick();
    ASSERT_NE(Dungion1Dlg::Instance(), nullptr);
    EXPECT_TRUE(Dungion1Dlg::Instance()->IsShow());
    Dungion1Dlg::Instance()->Close();
    // not owned: the overlay, and no companion window
    Rec(108).SetItem(0, 0, 0);
    engine::Log::Clear();
    InvenSlot* row = Row(INVENTYPE::FRIEND, 108);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->m_gEmpty->activeSelf());
    row->OnClick();
    // The window still exists from the companion opened above and was closed there, so this tells
    // whether the click on the unowned one opened it again.
    EXPECT_FALSE(FriendDlg::Instance()->IsShow());
}
