// The shop purchase road against the loopback server: the goods popup, the
// save, the payment (in a currency or by a rewarded ad), the delivery by mail
// and the sold-out mark; a purchase pays once however often it is pressed.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/ZQArrayManager.h"
#include "data/ZQCoinManager.h"
#include "data/ZQEnum.h"
#include "data/ZQGlobal.h"
#include "data/ZQTableManager.h"
#include "engine/Ads.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "lib/ZQLib.h"
#include "net/ZQADManager.h"
#include "screens/inven/InvenListUI.h"
#include "screens/inven/InvenSlot.h"
#include "screens/shop/ShopItemDlg.h"
#include "screens/shop/ShopSlot.h"
#include "tests/support/NetFixture.h"
#include "ui/ScrollListUI.h"

using engine::GameObject;
using engine::Json;

namespace {

// The shop window: it writes down the rows it is told were bought.
class ShopProbe : public BaseUI {
    ENGINE_COMPONENT(ShopProbe, BaseUI)
public:
    std::vector<int> bought;
    void OnBuy(int num) override { bought.push_back(num); }
};

using Row = std::map<std::string, int>;

constexpr int kGoods = 270;  // a goods record of the item sheet ("강화석 상자")
// Currencies are item records too, so a balance, a mail and a saved record can all be checked by
// the same id.
constexpr int kGem = ZQEnum::CoinItem(ZQEnum::COIN::GEM);
constexpr int kCube = ZQEnum::CoinItem(ZQEnum::COIN::CUBE);

class ShopTest : public zqtest::NetFixture {
protected:
    // The order matters: the records need the tables, the login gives the account whose inventory
    // and mail are checked, and Gems() writes to a record that GiveItems must have made.
    void SetUp() override {
        NetFixture::SetUp();
        Boot();
        ZQTableManager::Instance()->ReceiveCSV(engine::MakeObject());  // the packed sheets, then the tables
        ASSERT_TRUE(ZQArrayManager::Instance()->IsInit());
        idx = LoginAs("shopper");
        GiveItems(301);
        Gems(1000);
    }

    static ZQStruct::SLOTITEM* Rec(int id) { return ZQInvenManager::Instance()->GetItem(id); }
    // Writes the record directly. This does not mark it as changed for the next save: the
    // refused-payment test sets gems after a save, and the purchase that follows sends none.
    static void Gems(double n) { Rec(kGem)->SetItem(n, 0, 0); }
    static double GemsHeld() { return ZQCoinManager::Instance()->GetCoin(ZQEnum::COIN::GEM); }
    static ShopItemDlg* Popup() { return ShopItemDlg::Instance(); }
    static bool PopupShown() { return Popup() && Popup()->IsShow(); }
    static bool PressOK() { return engine::TestInput::Click("ShopItemDlg/View/PriceBtn"); }

    // A shop list of these rows under the game's UI; its rows are shop rows.
    ShopSlot* MakeShop(std::vector<Row> rowsIn) {
        // Kept in the fixture because the list's callbacks read the rows later, whenever a cell is
        // bound, long after the argument is gone.
        rows = std::move(rowsIn);
        auto tree = engine::BuildTemplate("Shop", [&](GameObject& root) {
            engine::RectTransform::Of(&root)->sizeDelta({1080, 1920});
            shop = nullptr;
            root.AddComponent<ShopProbe>();
            GameObject* listObj = engine::CreateUIObject("List", &root);
            engine::RectTransform::Of(listObj)->sizeDelta({300, 600});
            auto* l = listObj->AddComponent<ScrollListUI>();
            l->m_Type = ScrollListUI::TYPE::LIST;
            GameObject* content = engine::CreateUIObject("Content", listObj);
            auto* grid = content->AddComponent<engine::GridLayoutGroup>();
            grid->cellSize({300, 100});
            grid->constraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
            grid->constraintCount(1);
            GameObject* tmpl = engine::CreateUIObject("Row", content);
            engine::RectTransform::Of(tmpl)->sizeDelta({300, 100});
            tmpl->AddComponent<ShopSlot>();
        });
        // The list works on a live copy of the template, so shop and list are looked up in the
        // copy; pointers taken while building would lead to the template's own objects.
        GameObject* live = engine::Instantiate(*tree, engine::CreateUIObject("ShopCanvas"));
        shop = live->GetComponent<ShopProbe>();
        list = ZQLib::FindChild(live, "List")->GetComponent<ScrollListUI>();
        list->m_kParentUI = shop;
        // The callbacks and the parent must be set before UpdateData, which asks them for the
        // size, the columns and the cells.
        list->GetListCount = [this] { return static_cast<int>(rows.size()); };
        list->GetListColumnCount = [] { return static_cast<int>(Columns().size()); };
        list->GetListColumn = [](int c) { return Columns()[static_cast<std::size_t>(c)]; };
        list->GetListValue = [this](int r, int c) {
            const Row& row = rows[static_cast<std::size_t>(r)];
            auto it = row.find(Columns()[static_cast<std::size_t>(c)]);
            // A column the row leaves out reads as "0", so a test row names just the fields it
            // cares about.
            return std::to_string(it == row.end() ? 0 : it->second);
        };
        list->UpdateData(nullptr, false);
        engine::Runtime::Step(2);
        return Slot(0);
    }
    // Hidden rows are skipped, since they may still carry a number. The cast holds because the row
    // template built in MakeShop has a ShopSlot. Null when no shown row has this number.
    ShopSlot* Slot(int row) const {
        for (SlotItemUI* s : list->GetSlotList())
            if (s->m_nNumber == row && s->gameObject()->activeSelf()) return static_cast<ShopSlot*>(s);
        return nullptr;
    }
    // Count, names and cell lookup all go through this one list, so a column's index means the
    // same to each of the callbacks.
    static const std::vector<std::string>& Columns() {
        static const std::vector<std::string> c = {"ID",     "Price",      "CoinType", "BuyLimit", "GoldKey",
                                                   "Item1",  "Item1Count", "Item2",    "Item2Count", "DayMail",
                                                   "지속기간"};
        return c;
    }
    // A record changed since the last save, so the purchase's save goes out.
    static void ChangeSomething() { Rec(5)->NCount(Rec(5)->NCount() + 1); }
    // Buys the row through its popup; true once the purchase is over.
    bool Buy(int row = 0) {
        ShopSlot* s = Slot(row);
        if (!s) return false;
        s->OnBuy();
        if (!PopupShown() || !PressOK()) return false;
        return Pump([&] { return !s->IsBuying(); });
    }
    // In the order the server holds them, and with the first item of each mail only.
    std::vector<std::pair<int, int>> Mails() const {
        std::vector<std::pair<int, int>> out;
        for (const Json& m : server->Collection("Mail"))
            out.emplace_back(static_cast<int>(m->Get("Item1")->AsInt()), static_cast<int>(m->Get("Item1Count")->AsInt()));
        return out;
    }
    // Waits for at least n mails, then runs five more frames and asks for exactly n, so a mail
    // delivered twice fails instead of arriving unnoticed after the check.
    bool MailsArrive(std::size_t n) {
        return Pump([&] { return server->Collection("Mail").size() >= n; }) &&
               (engine::Runtime::Step(5), server->Collection("Mail").size() == n);
    }

    int64_t idx = 0;
    std::vector<Row> rows;
    // These two belong to the shop made last; MakeShop replaces them.
    ShopProbe* shop = nullptr;
    ScrollListUI* list = nullptr;
};

// One purchase sells it out. It costs 200 gems and should bring two mails: three cubes, and the
// two gold keys on their own.
const Row kCubeBox = {{"ID", kGoods}, {"Price", 200}, {"CoinType", 2}, {"BuyLimit", 1}, {"GoldKey", 2},
                      {"Item1", kCube}, {"Item1Count", 3}};

}  // namespace

ENGINE_NO_METHODS(ShopProbe)

TEST_F(ShopTest, TheConfirmedPurchaseSavesThenPaysThenMailsTheGoodsAndIsSoldOut) {
    ShopSlot* slot = MakeShop({kCubeBox});
    ASSERT_NE(slot, nullptr);
    // Without a changed record the purchase would send no save, and the order of save and payment
    // could not be seen.
    ChangeSomething();

    // the popup shows the goods; closing it buys nothing
    slot->OnBuy();
    ASSERT_TRUE(PopupShown());
    EXPECT_EQ(Popup()->m_kTitle->text(), "강화석 상자");
    EXPECT_EQ(Popup()->m_kPrice->text(), ZQGlobal::GetPrice(200, ZQEnum::COIN::GEM));
    EXPECT_EQ(Popup()->m_kGoldKey->text(), "2");
    // A row with no running time uses the first layout, and its missing second item hides that
    // icon's whole cell.
    EXPECT_TRUE(Popup()->m_gList1->activeSelf());
    EXPECT_FALSE(Popup()->m_gList2->activeSelf());
    EXPECT_TRUE(Popup()->m_Icons[0]->gameObject()->parent()->activeSelf());
    EXPECT_FALSE(Popup()->m_Icons[1]->gameObject()->parent()->activeSelf());
    EXPECT_EQ(Popup()->m_Counts[0]->text(), "3");
    ASSERT_TRUE(engine::TestInput::Click("ShopItemDlg/View/CloseBtn"));
    EXPECT_FALSE(PopupShown());
    engine::Runtime::Step(10);
    // The save belongs to the confirmation, so opening and closing the popup must not send one.
    EXPECT_EQ(server->RequestCount("UpdateGameData"), 0u);
    EXPECT_FALSE(slot->IsBuying());

    // confirmed: the save goes out first; nothing is paid before its reply
    slot->OnBuy();
    ASSERT_TRUE(PressOK());
    EXPECT_FALSE(PopupShown());
    EXPECT_TRUE(slot->IsBuying());
    EXPECT_EQ(GemsHeld(), 1000);
    // a second press while it is under way opens nothing and pays nothing
    slot->OnBuy();
    EXPECT_FALSE(PopupShown());
    // Should the popup open after all, it is confirmed too, so that a double payment would show in
    // the balance below.
    if (PopupShown()) PressOK();
    ASSERT_TRUE(server->WaitForRequests("UpdateGameData", 1));
    // The save has reached the server but its reply has not been handled, so the window must not
    // have heard of a purchase yet.
    EXPECT_EQ(shop->bought, std::vector<int>{});
    ASSERT_TRUE(Pump([&] { return !slot->IsBuying(); }));

    EXPECT_EQ(GemsHeld(), 800);
    EXPECT_EQ(Rec(kGoods)->NCount(), 1);
    EXPECT_EQ(Rec(kGoods)->NUsed(), 1) << "a one-time purchase is sold out";
    EXPECT_EQ(shop->bought, std::vector<int>{0});
    EXPECT_EQ(ZQGlobal::g_strBuyMessage, "구매를 하였습니다!");
    // the save carried the record changed before the confirmation
    Json saved = server->Inventory(idx);
    ASSERT_NE(saved, nullptr);
    // One record alone: a save carries what changed, not the whole inventory, and the purchase
    // itself was not yet part of it.
    EXPECT_EQ(saved->Count(), 1u);
    // the bundle, then the gold keys, in the player's mailbox
    ASSERT_TRUE(MailsArrive(2));
    EXPECT_EQ(Mails(), (std::vector<std::pair<int, int>>{{kCube, 3}, {ZQEnum::CoinItem(ZQEnum::COIN::GOLDKEY), 2}}));
    // Paying and delivering send no second save here; the new balance waits for the next one.
    EXPECT_EQ(server->RequestCount("UpdateGameData"), 1u);
}

TEST_F(ShopTest, ARefusedPaymentDeliversNothingAndTheNextPurchaseCanGoOn) {
    ShopSlot* slot = MakeShop({kCubeBox});
    // 150 is below the price of 200, so the payment is what fails, after a save that succeeds.
    Gems(150);
    ChangeSomething();
    ASSERT_TRUE(Buy());
    EXPECT_EQ(server->RequestCount("UpdateGameData"), 1u) << "the save goes out before the payment";
    EXPECT_EQ(GemsHeld(), 150);
    EXPECT_EQ(Rec(kGoods)->NCount(), 0);
    EXPECT_EQ(Rec(kGoods)->NUsed(), 0);
    EXPECT_TRUE(shop->bought.empty()) << "the window hears of paid purchases only";
    EXPECT_TRUE(engine::Log::Contains("부족합니다"));
    EXPECT_FALSE(engine::Log::Contains("구입 완료"));
    // Time for a wrongly sent mail to arrive before the mailbox is called empty.
    engine::Runtime::Step(30);
    EXPECT_TRUE(server->Collection("Mail").empty());

    // with nothing changed since the save there is no reply to wait for
    Gems(250);
    ASSERT_TRUE(Buy());
    EXPECT_FALSE(slot->IsBuying());
    // Still the one save of the first attempt: with nothing to send, the purchase must go straight
    // to the payment instead of waiting for a reply that won't come.
    EXPECT_EQ(server->RequestCount("UpdateGameData"), 1u);
    EXPECT_EQ(GemsHeld(), 50);
    EXPECT_EQ(Rec(kGoods)->NCount(), 1);
    EXPECT_EQ(shop->bought, std::vector<int>{0});
    ASSERT_TRUE(MailsArrive(2));
}

TEST_F(ShopTest, APurchaseWhoseSaveIsRefusedOrBrokenOffFailsAndTheButtonWorksAgain) {
    Row row = kCubeBox;
    row["BuyLimit"] = 0;
    ShopSlot* slot = MakeShop({row});
    struct Case {
        const char* name;
        std::function<void()> breakSave;
    } cases[] = {
        {"the server cannot keep the save", [&] { server->FailStoreWriteAfter(0); }},
        {"the connection drops as the save arrives", [&] { server->CloseOnRequest("UpdateGameData"); }},
    };
    std::size_t saves = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set up before the press, so it hits the save this purchase sends.
        c.breakSave();
        ChangeSomething();
        slot->OnBuy();
        ASSERT_TRUE(PressOK());
        // A save that fails is still counted as a request, so the expected number grows with each
        // case.
        ASSERT_TRUE(server->WaitForRequests("UpdateGameData", ++saves));
        ASSERT_TRUE(Pump([&] { return !slot->IsBuying(); })) << "the purchase stays under way";
        // Turns the store failure off again; in the second case it was not on, and the call
        // changes nothing.
        server->FailStoreWriteAfter(-1);
        EXPECT_EQ(GemsHeld(), 1000) << "nothing is paid for a save the server does not have";
        EXPECT_EQ(Rec(kGoods)->NCount(), 0);
        EXPECT_TRUE(shop->bought.empty());
        // The dropped connection has to be back and greeted before the login below can be sent.
        ASSERT_TRUE(Pump([&] { return Sock()->IsSettled() && Sock()->IsGreeted(); }));
        // the server acts for the account only on a connection that logged in as it
        ASSERT_EQ(LoginAs("shopper"), idx);
    }
    // the button works again: the records of the lost save go out with this one
    EXPECT_TRUE(Rec(5)->m_bUpdated());
    ASSERT_TRUE(Buy());
    EXPECT_EQ(server->RequestCount("UpdateGameData"), saves + 1);
    EXPECT_EQ(GemsHeld(), 800);
    EXPECT_EQ(Rec(kGoods)->NCount(), 1);
    EXPECT_EQ(shop->bought, std::vector<int>{0});
    ASSERT_TRUE(MailsArrive(2));
}

TEST_F(ShopTest, TheLimitMarksTheGoodsSoldOutAtItsCountAndAboveIt) {
    struct Case {
        const char* name;
        int limit;
        double held;  // purchases counted before
        // The state is checked after the count has gone up. DAY_5 starting at 2 reaches 3, 4 and
        // 5, giving 0, 0, 1; DAY_2 starting at 4 is past its count at once and gives 1 each time.
        std::vector<int> soldOut;  // after each of three purchases
    } cases[] = {
        {"BUY_1", 1, 0, {1, 1, 1}},  {"NONE", 0, 0, {0, 0, 0}},  {"DAY_3", 7, 0, {0, 0, 1}},
        {"BUY_3", 2, 0, {0, 0, 1}},  {"DAY_2 past its count", 9, 4, {1, 1, 1}},
        {"DAY_5", 11, 2, {0, 0, 1}}, {"DAY_10 past its count", 6, 12, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Row row = kCubeBox;
        row["BuyLimit"] = c.limit;
        row["Price"] = 1;
        MakeShop({row});
        Rec(kGoods)->SetItem(c.held, 0, 0);
        std::vector<int> seen;
        for (int i = 0; i < 3; ++i) {
            // OnBuy on the row doesn't look at the sold-out mark, so all three purchases go
            // through and the count rises by 3 in every case.
            ASSERT_TRUE(Buy());
            seen.push_back(Rec(kGoods)->NUsed());
        }
        EXPECT_EQ(seen, c.soldOut);
        EXPECT_EQ(Rec(kGoods)->NCount(), c.held + 3);
        // Removes this case's shop, as the next one builds its own with another limit.
        engine::Destroy(list->gameObject()->parent());
    }
}

TEST_F(ShopTest, DayGemsGoInTheirOwnMailAndTimedGoodsRunThirtyDaysFromTheirEnd) {
    ZQGlobal::DAYCOUNT = 100;
    Row row = {{"ID", kGoods}, {"Price", 10}, {"CoinType", 2}, {"DayMail", 1}, {"지속기간", 30},
               {"Item1", kCube}, {"Item1Count", 4}, {"Item2", kGem}, {"Item2Count", 50}};
    ShopSlot* slot = MakeShop({row});
    slot->OnBuy();
    EXPECT_TRUE(Popup()->m_gList2->activeSelf()) << "the timed goods layout";
    EXPECT_FALSE(Popup()->m_gList1->activeSelf());
    ASSERT_TRUE(PressOK());
    ASSERT_TRUE(Pump([&] { return !slot->IsBuying(); }));
    // Bought on day 100 with 30 days to run, so the end is day 130.
    EXPECT_EQ(Rec(kGoods)->DAYCOUNT(), 130);
    // The day gems leave two traces, an entry of their own in DayGem and a mail, next to the mail
    // for the cubes.
    ASSERT_TRUE(Pump([&] { return server->Collection("DayGem").size() == 1 && server->Collection("Mail").size() == 2; }));
    EXPECT_EQ(server->Collection("DayGem").at(0)->Get("Count")->AsInt(), 50);
    std::vector<std::pair<int, int>> mails = Mails();
    // The order of the two mails is not part of the rule here, so they are sorted before
    // comparing.
    std::sort(mails.begin(), mails.end());
    EXPECT_EQ(mails, (std::vector<std::pair<int, int>>{{kGem, 50}, {kCube, 4}})) << "the bundle carries no day gems";

    // bought again while it runs: thirty more days from its end
    ZQGlobal::DAYCOUNT = 110;
    ASSERT_TRUE(Buy());
    // Counted from the old end, 130 + 30 = 160; counting from today would give 140 and lose the 20
    // days still left.
    EXPECT_EQ(Rec(kGoods)->DAYCOUNT(), 160);
}

TEST_F(ShopTest, AdvertisementPaidGoodsComeWithTheRewardOnlyAndAreSavedAfterTheDelivery) {
    Row ad = kCubeBox;
    ad["CoinType"] = static_cast<int>(ZQEnum::COIN::AD);
    ad["BuyLimit"] = 0;
    // No gold keys, so each delivery is a single mail.
    ad["GoldKey"] = 0;
    GiveItems(381);  // up to the ad pass
    Gems(1000);
    ShopSlot* slot = MakeShop({ad});
    ASSERT_NE(ZQADManager::Instance(), nullptr);
    // The ad must be loaded before the purchase, which has nothing to show otherwise.
    ASSERT_TRUE(Pump([] { return ZQADManager::Instance()->IsLoaded(); }));

    // closed before the end: the save went out, nothing else happens
    engine::Ads::SetOutcome(engine::AdOutcome::ClosedEarly);
    ChangeSomething();
    ASSERT_TRUE(Buy());
    EXPECT_EQ(server->RequestCount("UpdateGameData"), 1u);
    // The row's purchase ends once the ad is handed over, so Buy() returning true says nothing yet
    // about the reward.
    EXPECT_FALSE(slot->IsBuying()) << "the row is free while the ad plays";
    ASSERT_TRUE(Pump([] { return ZQADManager::Instance()->IsLoaded(); })) << "closed, and the next ad is loaded";
    engine::Runtime::Step(30);
    EXPECT_EQ(engine::Ads::Shows(), 1);
    EXPECT_EQ(Rec(kGoods)->NCount(), 0);
    EXPECT_TRUE(shop->bought.empty());
    EXPECT_TRUE(server->Collection("Mail").empty());
    EXPECT_EQ(GemsHeld(), 1000) << "an ad costs no currency";

    // watched to the end: the goods, the mail, and a save that carries them
    engine::Ads::SetOutcome(engine::AdOutcome::WatchedToEnd);
    ASSERT_TRUE(Buy());
    // The goods come with the reward, after Buy() has returned, so they have to be waited for
    // separately.
    ASSERT_TRUE(Pump([&] { return Rec(kGoods)->NCount() == 1; }));
    EXPECT_EQ(shop->bought, std::vector<int>{0});
    EXPECT_TRUE(engine::Log::Contains("구매를 하였습니다!"));
    ASSERT_TRUE(MailsArrive(1));
    EXPECT_EQ(Mails(), (std::vector<std::pair<int, int>>{{kCube, 3}}));
    // Nothing was changed before this purchase, so the second save is the one made after the
    // delivery.
    ASSERT_TRUE(server->WaitForRequests("UpdateGameData", 2));
    ASSERT_TRUE(Pump([&] {
        const Json saved = server->Inventory(idx);
        // There may be no stored inventory yet; the poll just tries again.
        if (!saved) return false;
        for (const Json& e : saved->Items())
            if (e->Get("Item")->AsInt() == kGoods) return e->Get("NCount")->AsInt() == 1;
        return false;
    }));

    // the ad pass: no ad, the goods at once after the save's reply
    Rec(377)->NCount(1);
    ASSERT_TRUE(Buy());
    // Checked without waiting: with the pass the goods are in before the purchase counts as over.
    EXPECT_EQ(Rec(kGoods)->NCount(), 2);
    // Still the two ads from above, so the pass owner was shown none.
    EXPECT_EQ(engine::Ads::Shows(), 2);
    EXPECT_TRUE(engine::Log::Contains("광고제거효과가 적용 되었습니다."));
    EXPECT_EQ(shop->bought, (std::vector<int>{0, 0}));
}

TEST_F(ShopTest, BadRowsOpenNothing) {
    Row negative = kCubeBox;
    negative["Price"] = -500;
    Row noRecord = kCubeBox;
    // An id without an inventory record, so there is nowhere to count the purchase.
    noRecord["ID"] = 5000;
    MakeShop({negative, noRecord});
    for (int r : {0, 1}) {
        SCOPED_TRACE(r);
        Slot(r)->OnBuy();
        EXPECT_FALSE(PopupShown());
    }
    EXPECT_TRUE(engine::Log::Contains("price -500"));
    EXPECT_EQ(GemsHeld(), 1000);
}

TEST_F(ShopTest, AnItemListBindsEachRowToTheRecordItShowsOnce) {
    auto tree = engine::BuildTemplate("Items", [](GameObject& root) {
        auto* w = root.AddComponent<InvenListUI>();
        GameObject* listObj = engine::CreateUIObject("List", &root);
        w->m_gScrollList = listObj->AddComponent<ScrollListUI>();
        listObj->GetComponent<ScrollListUI>()->m_Type = ScrollListUI::TYPE::NONE;
        GameObject* content = engine::CreateUIObject("Content", listObj);
        auto* grid = content->AddComponent<engine::GridLayoutGroup>();
        grid->cellSize({300, 100});
        grid->constraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
        grid->constraintCount(1);
        engine::CreateUIObject("Row", content)->AddComponent<InvenSlot>();
    });
    auto* items = engine::Instantiate(*tree, engine::CreateUIObject("ItemsCanvas"))->GetComponent<InvenListUI>();
    // The inventory array starts at 0 and ids at 1, so entries 6 and 8 are the records 7 and 9.
    items->m_kList = {ZQInvenManager::Instance()->m_nInvenDB[6], ZQInvenManager::Instance()->m_nInvenDB[8]};
    items->UpdateData();
    // The second update must reuse the rows, not add two more.
    items->UpdateData();
    engine::Runtime::Step(2);
    std::vector<int> shown;
    for (SlotItemUI* s : items->m_gScrollList->GetSlotList())
        if (s->gameObject()->activeSelf()) shown.push_back(s->m_nItemID);
    EXPECT_EQ(shown, (std::vector<int>{7, 9}));

    // a change of a record refreshes its row: the row re-reads its cell
    SlotItemUI* second = items->m_gScrollList->GetSlot(1);
    ASSERT_NE(second, nullptr);
    // Spoils the shown id by hand, so the 9 can come back only if marking the record makes the row
    // read its cell again.
    second->m_nItemID = 0;
    Rec(9)->m_bUpdated(true);
    EXPECT_EQ(second->m_nItemID, 9);

    // an emptied item list shows no rows
    items->m_kList.clear();
    items->UpdateData();
    EXPECT_EQ(items->m_gScrollList->GetCount(), 0);
}
