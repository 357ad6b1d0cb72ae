// The equipment window and the stat reset over the sample item sheet:
// fusing five copies into one of the next item, browsing the kind, leaving
// the fusion view, equipping (saved to the player's row as decimal text and
// read back), and a reset that refunds the stat levels for gems.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/ZQHero.h"
#include "data/SLOTITEM.h"
#include "data/ZQArrayManager.h"
#include "data/ZQCoinManager.h"
#include "data/ZQEnum.h"
#include "data/ZQHeroManager.h"
#include "data/ZQInvenManager.h"
#include "data/ZQTableManager.h"
#include "engine/Analytics.h"
#include "engine/Json.h"
#include "engine/Runtime.h"
#include "engine/ui/TestInput.h"
#include "lib/ZQJSon.h"
#include "screens/equip/StatClearDlg.h"
#include "screens/equip/WeaponUpDlg.h"
#include "tests/support/GameFixture.h"
#include "tests/support/NetFixture.h"
#include "ui/NotiManager.h"
#include "ui/ValueUI.h"

using engine::Runtime;
using ZQStruct::SLOTITEM;

namespace {

// Record of an item id by reference. There is no null check, so the id must exist, which holds
// only after the records were built by Prepare or a login.
SLOTITEM& Rec(int id) { return *ZQInvenManager::Instance()->GetItem(id); }
double Coin(ZQEnum::COIN c) { return ZQCoinManager::Instance()->GetCoin(c); }
// Writes the balance straight into the coin's item record, where it is the count, the first
// argument of SetItem. The second is the level.
void SetCoin(ZQEnum::COIN c, double n) { Rec(ZQEnum::CoinItem(c)).SetItem(n, 0, 0); }

// Texts of all toasts still alive on screen, in child order; empty when there is no NotiManager.
std::vector<std::string> Toasts() {
    std::vector<std::string> out;
    if (auto* spawner = NotiManager::Instance())
        for (auto& c : spawner->gameObject()->children())
            if (c->name() == "Toast" && c->activeSelf() && !c->IsDestroyed())
                out.push_back(c->GetComponentInChildren<engine::Text>()->text());
    return out;
}

// Reads the first label of a group. The group must not be empty, as front() is undefined on an
// empty vector.
std::string Text(const std::vector<engine::Handle<ZQText>>& t) { return t.front()->text(); }

// The tables come first because the records are built over them. The empty array means no saved
// rows, so every test starts from default records. A failing ASSERT here returns from this helper
// only; the calling test goes on.
void Prepare() {
    ZQTableManager::Instance()->ReceiveCSV(engine::MakeObject());
    ASSERT_TRUE(ZQArrayManager::Instance()->IsInit());
    ZQInvenManager::Instance()->AddJObject(engine::MakeArray());
}

class EquipTest : public zqtest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        BootToGame();
        Runtime::Step();
        Prepare();
        dlg = WeaponUpDlg::Instance();
        ASSERT_NE(dlg, nullptr);
    }
    // The window on item id, as a row of the weapon or accessory list opens it.
    void ShowOn(int id) {
        // The window takes its item from this global, so it has to be set before Show. Ids 1 to 25
        // are weapons (kind 0) and those from 26 on are accessories (kind 1).
        ValueUI::g_SelectSlotItem = &Rec(id);
        dlg->Show(id > 25 ? 1 : 0);
        Runtime::Step();
    }
    // 0 stands for no current item, so a comparison fails cleanly instead of dereferencing null.
    static int Current() { return WeaponUpDlg::Current() ? WeaponUpDlg::Current()->NItem() : 0; }

    WeaponUpDlg* dlg = nullptr;
};

}  // namespace

TEST_F(EquipTest, FourteenCopiesFuseIntoTwoOfTheNextItemAndLeaveFour) {
    Rec(3).SetItem(14, 1, 1);
    Rec(4).SetItem(1, 1, 1);
    // The quest counter may already hold a value, so the test compares the growth and not the
    // total.
    const double fusedQuest = Rec(249).NCount();  // repeating quest 6
    ShowOn(3);
    EXPECT_EQ(dlg->m_kTitle->text(), "공격력증가");
    ASSERT_TRUE(engine::TestInput::Click("WeaponUpDlg/View/MainList/MergeBtn"));
    EXPECT_TRUE(dlg->InFusion());
    // Opening the fusion view preselects the most that can be made: 14 / 5 = 2.
    EXPECT_EQ(dlg->m_MergeCnt, 2);
    dlg->MergePlus();
    EXPECT_EQ(dlg->m_MergeCnt, 2) << "15 copies make 3";
    // The first label shows the copies used up, 2 * 5 = 10, and the second the items made from
    // them.
    EXPECT_EQ(Text(dlg->MergeCntText1), "(10)");
    EXPECT_EQ(Text(dlg->MergeCntText2), "(2)");
    EXPECT_EQ(Text(dlg->MergeCntText3), "2");

    // Clears events logged while opening the window, so the last one found below comes from the
    // fusion.
    engine::Analytics::Reset();
    ASSERT_TRUE(engine::TestInput::Click("WeaponUpDlg/View/MergeList/FuseBtn"));
    // 14 - 10 = 4 copies stay, and the next item goes from 1 to 1 + 2 = 3.
    EXPECT_EQ(Rec(3).NCount(), 4);
    EXPECT_EQ(Rec(4).NCount(), 3);
    EXPECT_EQ(dlg->m_MergeCnt, 0);
    EXPECT_EQ(Text(dlg->MergeCntText3), "0");
    EXPECT_EQ(Rec(249).NCount() - fusedQuest, 2) << "the fusion quests count each item made";
    EXPECT_TRUE(Rec(3).m_bUpdated());
    auto events = engine::Analytics::Events();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().name, "Equip_Weapon_Fusion");
    EXPECT_EQ(events.back().param, "무기 융합");
    // The amount is logged as text; std::get would throw if the event held a number.
    EXPECT_EQ(std::get<std::string>(events.back().value), "2");

    // no fusion chosen: the notice, nothing moves
    dlg->MergeMinus();
    EXPECT_EQ(dlg->m_MergeCnt, 0);
    dlg->MergePlus();
    EXPECT_EQ(dlg->m_MergeCnt, 0) << "four copies make none";
    dlg->OnMergeWeapon();
    EXPECT_EQ(Rec(3).NCount(), 4);
    EXPECT_EQ(Rec(4).NCount(), 3);
    auto toasts = Toasts();
    EXPECT_NE(std::find(toasts.begin(), toasts.end(), "융합재료가 부족합니다!"), toasts.end());
}

TEST_F(EquipTest, TheLastItemOfAKindIsMadeByFusionAndNeverSteppedOnto) {
    struct Fuse {
        int id, copies, chosen;
        // 24 and 49 fuse into the last item of their kinds, 25 and 50. Item 25 is itself the last
        // weapon and 26 is already an accessory, so its ten copies must stay and nothing is made.
        int left, made;  // of id, of id + 1
    } fuses[] = {{24, 10, 2, 0, 2}, {49, 7, 1, 2, 1}, {25, 10, 2, 10, 0}};
    for (const Fuse& f : fuses) {
        SCOPED_TRACE(f.id);
        Rec(f.id).SetItem(f.copies, 1, 1);
        Rec(f.id + 1).SetItem(0, 0, 0);
        ShowOn(f.id);
        dlg->OpenMerge();
        // Set directly, past the plus button's own limit, so that OnMergeWeapon has to refuse item
        // 25 by itself.
        dlg->m_MergeCnt = f.chosen;
        dlg->OnMergeWeapon();
        EXPECT_EQ(Rec(f.id).NCount(), f.left);
        EXPECT_EQ(Rec(f.id + 1).NCount(), f.made);
        if (f.made > 0) {
            EXPECT_EQ(Rec(f.id + 1).NUsed(), 1) << "what fusion makes is owned";
        }
        dlg->Close();
    }

    // Stepping stays inside the kind and stops one short of its last item: 48 goes to 49, but 49
    // stays and so does 24. Going back stops at the first item, 1 or 26, so 26 never leads to
    // weapon 25.
    struct Step {
        int from;
        bool next;
        int to;
    } steps[] = {{24, true, 24}, {49, true, 49}, {25, true, 25},  {1, false, 1}, {26, false, 26},
                 {5, true, 6},   {5, false, 4},  {27, false, 26}, {48, true, 49}};
    for (const Step& s : steps) {
        SCOPED_TRACE(std::to_string(s.from) + (s.next ? " next" : " prev"));
        ShowOn(s.from);
        if (s.next) dlg->OnNext();
        else dlg->OnPrev();
        EXPECT_EQ(Current(), s.to);
    }
}

TEST_F(EquipTest, ClosingTheFusionViewGoesBackToTheItemItWasEnteredWith) {
    Rec(10).SetItem(12, 1, 1);
    ShowOn(10);
    dlg->OpenMerge();
    dlg->OnNext();
    dlg->OnNext();
    // Two steps move the view from 10 to 12, so returning to 10 below shows that the entry item
    // was remembered.
    ASSERT_EQ(Current(), 12);
    ASSERT_TRUE(engine::TestInput::Click("WeaponUpDlg/View/CloseBtn"));
    EXPECT_TRUE(dlg->IsShow()) << "the first close leaves the fusion view only";
    EXPECT_FALSE(dlg->InFusion());
    EXPECT_TRUE(dlg->MainList()->gameObject()->activeSelf());
    EXPECT_EQ(Current(), 10);
    dlg->OnEscKey();
    EXPECT_FALSE(dlg->IsShow());
}

TEST_F(EquipTest, TheStatResetRefundsTheStatLevelsForGemsAndRefusesANoOpReset) {
    auto* reset = StatClearDlg::Instance();
    ASSERT_NE(reset, nullptr);
    reset->Open();
    EXPECT_EQ(reset->m_ktext->text(), "3000");
    auto& stats = ZQInvenManager::Instance()->Stats;
    ASSERT_EQ(stats.size(), 7u);

    // nothing to refund: no gems taken
    SetCoin(ZQEnum::COIN::GEM, 5000);
    reset->OnClick();
    EXPECT_EQ(Coin(ZQEnum::COIN::GEM), 5000);
    EXPECT_TRUE(reset->IsShow());

    stats[0]->SetItem(1, 3, 1);
    stats[4]->SetItem(1, 5, 1);
    // too few gems: the shortage notice, the levels stay
    SetCoin(ZQEnum::COIN::GEM, 2999);
    reset->OnClick();
    EXPECT_EQ(stats[0]->NLevel(), 3);
    EXPECT_EQ(Coin(ZQEnum::COIN::GEM), 2999);

    SetCoin(ZQEnum::COIN::GEM, 5000);
    SetCoin(ZQEnum::COIN::STATSPOINT, 1);
    ASSERT_TRUE(engine::TestInput::Click("StatClearDlg/View/OKBtn"));
    // 5000 - 3000 leaves 2000 gems, and the levels 3 + 5 = 8 are added to the one point already
    // held, giving 9.
    EXPECT_EQ(Coin(ZQEnum::COIN::GEM), 2000);
    EXPECT_EQ(Coin(ZQEnum::COIN::STATSPOINT), 9);
    for (const auto& s : stats) EXPECT_EQ(s->NLevel(), 0);
    EXPECT_TRUE(stats[4]->m_bUpdated());
    EXPECT_FALSE(reset->IsShow());
}

namespace {

// Runs the equipment window against the loopback server, so what it saves can be read from the
// player's row and loaded again.
class EquipSaveTest : public zqtest::NetFixture {
protected:
    // Logs in and takes the player's row as the game does.
    void Enter(const std::string& id) {
        // The reply arrives while Pump runs, so done marks its arrival. The manager is updated
        // inside the callback, and its ID is valid only after the wait.
        bool done = false;
        Requests()->Login("Guest", id, "Tester", [&](const engine::Json& reply) {
            done = true;
            if (engine::Json user = reply->Get("UserData")) ZQHeroManager::Instance()->UpdateUserData(user);
        });
        ASSERT_TRUE(Pump([&] { return done; }));
        idx = ZQHeroManager::Instance()->ID;
        ZQHero::Instance()->m_nID = static_cast<int>(idx);
    }
    int64_t idx = 0;
};

}  // namespace

TEST_F(EquipSaveTest, EquippingWritesTheIndexAsTextTheHeroWearsItAndALoginReadsItBack) {
    Boot();
    Prepare();
    Enter("wearer");
    ASSERT_GT(idx, 0);
    auto* dlg = WeaponUpDlg::Instance();
    auto* hero = ZQHeroManager::Instance();

    // an accessory not owned is not equipped
    Rec(29).SetItem(0, 0, 0);
    ValueUI::g_SelectSlotItem = &Rec(29);
    dlg->Show(1);
    dlg->OnEquip();
    EXPECT_EQ(hero->SelectAccess(), 0);

    Rec(29).SetItem(1, 1, 1);
    ASSERT_TRUE(engine::TestInput::Click("WeaponUpDlg/View/MainList/EquipBtn"));
    // The saved index counts from 0 within the kind: accessory 29 - 26 = 3, and further down
    // weapon 3 - 1 = 2.
    EXPECT_EQ(hero->SelectAccess(), 3);
    // NUsed is 2 for the item being worn, against 1 for one that is merely owned.
    EXPECT_EQ(Rec(29).NUsed(), 2);
    ASSERT_TRUE(Pump([&] { return !server->RequestsOf("UpdateDB").empty(); }));
    // The request being seen does not yet mean the row has changed, so the stored value is awaited
    // separately.
    ASSERT_TRUE(Pump([&] { return ZQJSon::GetString(server->User(idx), "SelectAccess") == "3"; }));
    EXPECT_TRUE(server->User(idx)->Get("SelectAccess")->IsText()) << "decimal text, as the game writes it";

    Rec(3).SetItem(1, 1, 1);
    ValueUI::g_SelectSlotItem = &Rec(3);
    dlg->Show(0);
    dlg->OnEquip();
    EXPECT_EQ(hero->SelectWeapon(), 2);
    EXPECT_EQ(zqtest::WornBy(*ZQHero::Instance()).weapon, Rec(3).ItemData()->szname);
    ASSERT_TRUE(Pump([&] { return ZQJSon::GetString(server->User(idx), "SelectWeapon") == "2"; }));

    // the next login reads the text back; it builds the records anew
    dlg->Close();
    // The global points at a record that the next login replaces, so it is cleared first.
    ValueUI::g_SelectSlotItem = nullptr;
    // With both selections zeroed, the 3 and 2 expected after the login can come only from the
    // server's row.
    hero->SelectAccess(0);
    hero->SelectWeapon(0);
    Enter("wearer");
    EXPECT_EQ(hero->SelectAccess(), 3);
    EXPECT_EQ(hero->SelectWeapon(), 2);
}
