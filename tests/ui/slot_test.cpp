// The list row view in the game scene: every kind of child view bound by its
// object name to the row's cells, the item of the row, the group-type view,
// the item panel and the other widgets that rows carry.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/FriendObject.h"
#include "battle/ZQHero.h"
#include "data/ZQArrayManager.h"
#include "data/ZQCoinManager.h"
#include "data/ZQGlobal.h"
#include "data/ZQHeroManager.h"
#include "data/ZQInvenManager.h"
#include "data/ZQResourceManager.h"
#include "data/ZQTableManager.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "engine/ui/Graphic.h"
#include "lib/ZQLib.h"
#include "tests/support/GameFixture.h"
#include "tests/support/ListFixture.h"
#include "ui/ActiveLinkUI.h"
#include "ui/ActiveUI.h"
#include "ui/CheckHideObjectUI.h"
#include "ui/CheckUseObjectUI.h"
#include "ui/ItemInfoUI.h"
#include "ui/SelectActiveUI.h"
#include "ui/ShowHideSlot.h"
#include "ui/TypeUI.h"
#include "ui/ValueUI.h"
#include "ui/ZQImage.h"
#include "ui/ZQText.h"

using namespace engine;
using namespace listtest;

namespace {

// Builds small lists in a booted game scene and checks what their rows and the widgets on them
// show. A test names the child objects of a row template, gives the list its data by delegates or
// a sheet, calls UpdateData and reads the children back by name. The object name chooses which
// cell a view takes and how it is turned into text, a sprite, a fill or a switch. Item records,
// coins and the selected loadout live in shared managers, so tests set the values they rely on
// before binding.
class SlotTest : public zqtest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // A fixed date makes the date cells give the same texts on any day the test runs.
        Device::SetLocalBase(MakeDate(2024, 6, 1));
        // The table and inventory managers are dereferenced right below, so the boot and one frame
        // have to come before them.
        BootToGame();
        Runtime::Step();
        ZQTableManager::Instance()->ReceiveCSV(MakeObject());
        ZQInvenManager::Instance()->AddJObject(MakeArray());
        // The hero's object name is what replaces @User in a cell, as the UserTitle case shows.
        ZQHero::Instance()->gameObject()->name("Tester");
        canvas = CreateUIObject("Canvas");
    }
    // The result of GetItem is dereferenced unchecked, so the id must have a record.
    static ZQStruct::SLOTITEM& Item(int id) { return *ZQInvenManager::Instance()->GetItem(id); }
    static GameObject* At(SlotItemUI* row, const std::string& name) { return ZQLib::FindChild(row->gameObject(), name); }
    template <class C>
    static C* View(SlotItemUI* row, const std::string& name) {
        // A missing child and a child without the component both give null.
        GameObject* g = At(row, name);
        return g ? g->GetComponent<C>() : nullptr;
    }
    // A dash stands for a missing child, a missing ZQImage and an image without a sprite alike.
    static std::string SpriteOf(SlotItemUI* row, const std::string& name) {
        auto* img = View<ZQImage>(row, name);
        return img && img->sprite() ? img->sprite()->name : std::string("-");
    }
    // The same dash rule for pictures held as textures in a RawImage.
    static std::string TextureOf(SlotItemUI* row, const std::string& name) {
        auto* raw = View<RawImage>(row, name);
        return raw && raw->texture() ? raw->texture()->name : std::string("-");
    }
    GameObject* canvas = nullptr;
};

// The window's delegates answer with the rows of a tab-separated table
// (a sheet would give rows keyed by ID, and these need an ID of 0).
void FromTable(ScrollListUI& l, const std::string& text) {
    // The delegates stay in the list after this function returns. Each captures the shared pointer
    // by value, which keeps the parsed table alive as long as one of them is.
    auto lines = std::make_shared<std::vector<std::vector<std::string>>>();
    for (const auto& line : Split(text, "\n", true)) lines->push_back(Split(line, "\t"));
    l.m_Type = ScrollListUI::TYPE::LIST;
    // The first line holds the column names, so it is not counted, and row r is found at line r +
    // 1.
    l.GetListCount = [lines] { return static_cast<int>(lines->size()) - 1; };
    l.GetListColumnCount = [lines] { return static_cast<int>((*lines)[0].size()); };
    l.GetListColumn = [lines](int c) { return (*lines)[0][static_cast<std::size_t>(c)]; };
    l.GetListValue = [lines](int r, int c) {
        const auto& row = (*lines)[static_cast<std::size_t>(r) + 1];
        // A line shorter than the header reads as empty cells at its end instead of running past
        // the vector.
        return static_cast<std::size_t>(c) < row.size() ? row[static_cast<std::size_t>(c)] : std::string();
    };
}

// Three goods rows; the row template holds a view for each name below.
const char* kRows =
    "ID\tItem\tNAME\tRanking\tCoinType\tPrice\tRegdate\tEnddate\tUserTitle\tBuyLimit\t코인유형\tCheck\tGrade\tFrame\tRate\t"
    "Item3\tItemID\tNew\tNeedItem\tBanner\tBuyBtn\tState\tCOUNT\n"
    "88\t\tFirst\t4\t2\t1500\t2024-05-06\t2025-07-06\t@User의 상점\t1\t1\ttrue\t3\tBk_Grade1\t0.25\t"
    "0\t\t1\t0\tNew\t0\t2\t5\n"
    "0\t26\tSecond\t3\t1\t0\t\t2024-06-03\t\t\t\tfalse\t1\t\t1\t"
    "1\t1\t0\t26\t\t1\t0\t0\n"
    "0\t\tThird\t\t3\t\t\t\t\t\t\t\t\t\t\t"
    "\t\t\t\t\t\t\t\n";

TEST_F(SlotTest, ARowBindsEachChildViewByObjectNameToItsCell) {
    ProbeButtons buttons;
    // Below the 1500 that the first row asks, so its price has to show as not affordable.
    ZQCoinManager::Instance()->SetCoin(ZQEnum::COIN::GOLD, 1000);
    // A use state of 1 selects entry B of the @use switch, and the count of 0 below becomes the 0
    // in the 0/1 of BuyLimit.
    Item(88).NUsed(1);
    Item(88).NCount(0);
    Built b = MakeList(
        canvas, {"NAME", "item", "Ranking", "PriceEX", "Regdate", "Enddate", "UserTitle", "BuyLimit", "Price", "Unbound"},
        [](GameObject& row) {
            // The marker text shows later whether binding wrote to the view or left it alone.
            ZQLib::FindChild(&row, "item")->GetComponent<ZQText>()->text("keep");
            ZQLib::FindChild(&row, "Unbound")->GetComponent<ZQText>()->text("keep");
            // Item1 has no column and Item3 has one, so the pair covers both ways of falling back
            // to the row's own ID.
            for (const char* n : {"Item1", "Item3", "CoinType", "icon_coin", "Check", "Grade", "Frame", "Plain"})
                CreateUIObject(n, &row)->AddComponent<ZQImage>();
            auto* rate = CreateUIObject("Rate", &row)->AddComponent<ZQImage>();
            // This view takes its cell as a fill amount, not as a picture name, so the image is
            // made a filled one.
            rate->type(Image::Type::Filled);
            for (const char* n : {"ItemID", "New", "NeedItem", "Banner"}) CreateUIObject(n, &row)->AddComponent<RawImage>();
            for (const char* n : {"BuyBtn", "OtherBtn"}) CreateUIObject(n, &row)->AddComponent<ProbeButton>();
            for (const char* n : {"State", "@use"}) {
                GameObject* g = CreateUIObject(n, &row);
                auto* type = g->AddComponent<TypeUI>();
                // The entries are picked by position from 0: a State cell of 2 shows C and a cell
                // of 0 shows A.
                for (const char* e : {"A", "B", "C"}) type->m_gObject.emplace_back(CreateUIObject(e, g));
            }
            GameObject* info = CreateUIObject("Info", &row);
            info->AddComponent<ItemInfoUI>();
            CreateUIObject("@title", info)->AddComponent<ZQText>();
            // a mark hidden while the rank text is empty, a group shown while COUNT is not 0
            GameObject* hider = CreateUIObject("Hider", &row);
            // The text wired here is the template's own child. The rows are checked one by one
            // below, and each must follow its own Ranking, not a shared one.
            hider->AddComponent<CheckHideObjectUI>()->m_kText = ZQLib::FindChild(&row, "Ranking")->GetComponent<ZQText>();
            auto* count = CreateUIObject("COUNT", &row)->AddComponent<ZQText>();
            count->m_kTextType = ZQText::TEXTTYPE::NUMBER;
            GameObject* user = CreateUIObject("User", &row);
            user->AddComponent<CheckUseObjectUI>()->m_kText = count;
            // The group's child is what gets switched, so the checks read U1 and not User itself.
            CreateUIObject("U1", user);
        },
        [&](ScrollListUI& l) { FromTable(l, kRows); });
    b.list->UpdateData(nullptr, true);
    const auto rows = Rows(b);
    ASSERT_EQ(rows.size(), 3u);
    // The expected text comes from the same library call for a date two days ahead. It is asserted
    // to be non-empty because an unbound view could otherwise pass as a match.
    const std::string soon = ZQLib::GetStringDateBefore(MakeDate(2024, 6, 3));
    ASSERT_FALSE(soon.empty());

    struct TextCase {
        int row;
        const char* view;
        std::string shows;
    };
    // PriceEX has no column and takes the Price cell: 1500 stays as it is, 0 turns into the word
    // for free, and an empty cell stays empty. The first row's Enddate is 400 days after the
    // pinned date, past the limit of 300.
    const std::vector<TextCase> texts{
        {0, "NAME", "First"},  // any other name: the cell
        {0, "Unbound", "keep"},  // no cell of the name: left alone
        {0, "item", "공격력 강화"},  // the title of the row's item
        {1, "item", "구리 반지 1"},  // "Item" stands in for an ID of 0
        {2, "item", "keep"},  // no item: left alone
        {0, "Ranking", "4"},
        {1, "Ranking", ""},  // the first three ranks show nothing
        {0, "PriceEX", "1500"},
        {1, "PriceEX", "무료"},
        {2, "PriceEX", ""},
        {0, "Regdate", "2024/05/06"},
        {0, "Enddate", "-"},  // more than 300 days off
        {1, "Enddate", soon},
        {0, "UserTitle", "Tester의 상점"},
        {0, "BuyLimit", "계정당 1회 구매가능(0/1)"},
        {0, "Price", "1500"},
        {2, "Price", ""},
    };
    for (const auto& c : texts) {
        SCOPED_TRACE(::testing::Message() << c.row << " " << c.view);
        EXPECT_EQ(TextOf(rows[c.row]->gameObject(), c.view), c.shows);
    }
    struct ImageCase {
        int row;
        const char* view;
        std::string sprite;
    };
    // The coin views turn a number into a picture name, 2 into dia and 1 into gold. CoinType and
    // icon_coin differ in the first row because icon_coin does not take the CoinType cell.
    const std::vector<ImageCase> images{
        {0, "Item1", "Icon_Enforce1"},  // no cell: the row's ID
        {0, "Item3", "Icon_Enforce1"},  // a cell of 0: the row's ID
        {1, "Item3", "Icon_sword1"},
        {2, "Item1", "-"},
        {0, "CoinType", "dia"},
        {1, "CoinType", "gold"},
        {0, "icon_coin", "gold"},
        {0, "Check", "Check"},
        {1, "Check", "UnCheck"},
        {0, "Grade", "Grade3"},
        {0, "Frame", "Bk_Grade1"},  // any other name: the picture the cell names
    };
    for (const auto& c : images) {
        SCOPED_TRACE(::testing::Message() << c.row << " " << c.view);
        EXPECT_EQ(SpriteOf(rows[c.row], c.view), c.sprite);
    }
    EXPECT_FLOAT_EQ(View<ZQImage>(rows[0], "Rate")->fillAmount(), 0.25f);
    EXPECT_FLOAT_EQ(View<ZQImage>(rows[1], "Rate")->fillAmount(), 1.0f);
    // The expected name is asked of the resource manager, so the cases do not depend on which
    // picture an item has in the tables.
    auto icon = [](int id) { return ZQResourceManager::Instance()->GetItemIcon(id)->name; };
    struct RawCase {
        int row;
        const char* view;
        std::string texture;
    };
    // There are two different blanks: ItemID and New fall back to Translucent, NeedItem and Banner
    // to Empty. A cell of 0 and an empty cell can both lead to one.
    const std::vector<RawCase> raws{
        {0, "ItemID", icon(88)},  // no cell: the row's ID
        {1, "ItemID", icon(1)},
        {2, "ItemID", "Translucent"},
        {0, "New", "New"},
        {1, "New", "Translucent"},
        {0, "NeedItem", "Empty"},
        {1, "NeedItem", icon(26)},
        {0, "Banner", "New"},
        {1, "Banner", "Empty"},
    };
    for (const auto& c : raws) {
        SCOPED_TRACE(::testing::Message() << c.row << " " << c.view);
        EXPECT_EQ(TextureOf(rows[c.row], c.view), c.texture);
    }
    // a button looks enabled only for a cell of exactly "0"; without a cell it is left alone
    EXPECT_FALSE(View<ProbeButton>(rows[0], "BuyBtn")->disabled);
    // The second row's cell is 1 and the third row's is empty; both count as disabled.
    EXPECT_TRUE(View<ProbeButton>(rows[1], "BuyBtn")->disabled);
    EXPECT_TRUE(View<ProbeButton>(rows[2], "BuyBtn")->disabled);
    EXPECT_EQ(View<ProbeButton>(rows[0], "OtherBtn")->looks, 0);
    // switches: the cell's entry, the record's use state for "@use"
    auto shownEntry = [&](SlotItemUI* r, const char* name) {
        std::string s;
        for (const auto& h : View<TypeUI>(r, name)->m_gObject)
            if (h->activeSelf()) s += h->name();
        return s;
    };
    EXPECT_EQ(shownEntry(rows[0], "State"), "C");
    EXPECT_EQ(shownEntry(rows[1], "State"), "A");
    EXPECT_EQ(shownEntry(rows[0], "@use"), "B");
    // The panel gets the row's resolved item, 26 from the Item column, not the ID of 0.
    EXPECT_EQ(TextOf(At(rows[1], "Info"), "@title"), "구리 반지 1");
    EXPECT_TRUE(At(rows[0], "Hider")->activeSelf());
    EXPECT_FALSE(At(rows[1], "Hider")->activeSelf());
    EXPECT_TRUE(At(rows[0], "U1")->activeSelf());
    EXPECT_FALSE(At(rows[1], "U1")->activeSelf());

    // a gold price shows red while the gold does not cover it, white once it does
    EXPECT_EQ(View<ZQText>(rows[0], "Price")->color(), Color(1, 0, 0));
    ZQCoinManager::Instance()->SetCoin(ZQEnum::COIN::GOLD, 2000);
    // The row is bound again to take up the new balance; 2000 covers the price of 1500.
    rows[0]->UpdateSlot();
    EXPECT_EQ(View<ZQText>(rows[0], "Price")->color(), Color::white());

    // a row without an item id keeps the item of the row shown before
    EXPECT_EQ(rows[0]->m_nItemID, 88);
    // The same row view is pointed at another data row, as happens when views are reused. The
    // third row has neither an ID nor an Item, so 88 stays; the second row's Item then gives 26.
    rows[0]->Create(b.list, 2);
    EXPECT_EQ(rows[0]->m_nItemID, 88);
    rows[0]->Create(b.list, 1);
    EXPECT_EQ(rows[0]->m_nItemID, 26);
}

TEST_F(SlotTest, TheGroupTypeViewFollowsTheRowOrElseItsWindow) {
    int n = 1;
    Built b = MakeList(canvas, {"NAME"}, [](GameObject& row) {
        auto* slot = row.GetComponent<SlotItemUI>();
        // The order matters: the group type picks an entry by its position in this vector.
        for (const char* g : {"G1", "G2", "G3"}) slot->m_gGroupType.emplace_back(CreateUIObject(g, &row));
    });
    b.list->m_Type = ScrollListUI::TYPE::LIST;
    // With only the count answered, the row has no cells, and nothing but the group type can
    // switch the entries.
    b.list->GetListCount = [&] { return n; };
    auto shown = [&] {
        std::string s;
        for (const auto& h : Rows(b)[0]->m_gGroupType)
            if (h->activeSelf()) s += h->name();
        return s;
    };
    b.list->UpdateData(nullptr, false);
    EXPECT_EQ(shown(), "G1");  // the window's group 1
    // The window counts groups from 1, so 3 is the third entry, and 0 further down selects none.
    b.owner->m_nGroupType = 3;
    Rows(b)[0]->UpdateData();
    EXPECT_EQ(shown(), "G3");
    b.owner->m_nGroupType = 0;
    Rows(b)[0]->UpdateData();
    EXPECT_EQ(shown(), "");
    // The row's own type counts from 0, unlike the window's, so 1 shows G2. It also wins over the
    // window, whose type is still 0.
    Rows(b)[0]->m_nGType = 1;
    Rows(b)[0]->UpdateData();
    EXPECT_EQ(shown(), "G2");
    // Past the three entries, so nothing is shown and nothing is indexed out of range.
    Rows(b)[0]->m_nGType = 7;
    Rows(b)[0]->UpdateData();
    EXPECT_EQ(shown(), "");
}

TEST_F(SlotTest, RowWidgetsFollowTheirCellTextOrShowing) {
    // two groups switched by a cell, followed each time the row is shown
    const char* sheet = "ID\tSOLD\n1\t1\n2\t0\n";
    MakeTables(canvas, "Sold", sheet);
    Built b = MakeList(
        canvas, {},
        [](GameObject& row) {
            GameObject* g = CreateUIObject("Switch", &row);
            auto* s = g->AddComponent<ShowHideSlot>();
            // The sheet's column is written SOLD, so the name is matched without regard to case.
            s->m_szColumn = "sold";
            s->m_gShowtrue.emplace_back(CreateUIObject("Sold", g));
            s->m_gShowfalse.emplace_back(CreateUIObject("OnSale", g));
            // An empty handle in a group has to be passed over when the group is switched.
            s->m_gShowfalse.emplace_back(nullptr);
        },
        [](ScrollListUI& l) { l.m_szValues = "Sold"; });
    // Two digits per row, Sold first and OnSale second, so 10 means that only Sold is showing.
    auto groups = [&](int r) {
        GameObject* row = Rows(b)[static_cast<std::size_t>(r)]->gameObject();
        return std::to_string(ZQLib::FindChild(row, "Sold")->activeSelf()) +
               std::to_string(ZQLib::FindChild(row, "OnSale")->activeSelf());
    };
    b.list->UpdateData(nullptr, false);
    // the first showing of a new row ends with both groups hidden by its start
    Runtime::Step();
    EXPECT_EQ(groups(1), "00");
    // Showing the row once more, now that its start is over, lets the cell decide: 1 gives 10 and
    // 0 gives 01.
    b.list->UpdateData(nullptr, false);
    EXPECT_EQ(groups(0), "10");
    EXPECT_EQ(groups(1), "01");

    // a link sets its targets whenever it is shown
    GameObject* a = CreateUIObject("A", canvas);
    GameObject* linkObj = CreateUIObject("Link", canvas);
    // Switched off before the component is added, so that its first showing comes after the target
    // has been set.
    linkObj->SetActive(false);
    auto* link = linkObj->AddComponent<ActiveLinkUI>();
    link->m_gTarget.emplace_back(a);
    linkObj->SetActive(true);
    EXPECT_FALSE(a->activeSelf());
    // Setting the flag changes nothing by itself; the link has to go off and on again to apply it.
    link->Activeflag = true;
    linkObj->SetActive(false);
    linkObj->SetActive(true);
    EXPECT_TRUE(a->activeSelf());

    // the tab of the selected loadout presets itself
    ProbeButtons buttons;
    ZQHeroManager::Instance()->SelectSkill = 2;
    GameObject* tabs = CreateUIObject("Tabs", canvas);
    // The tabs stay off until all four exist and one is hidden, so the choice is made over the
    // complete set.
    tabs->SetActive(false);
    std::vector<ProbeButton*> tab;
    for (int i = 0; i < 4; ++i) tab.push_back(CreateUIObject("Tab" + std::to_string(i), tabs)->AddComponent<ProbeButton>());
    tab[1]->gameObject()->SetActive(false);  // hidden tabs are not counted
    tabs->AddComponent<SelectActiveUI>();
    tabs->SetActive(true);
    // Tab1 is hidden, which leaves Tab0, Tab2 and Tab3 as positions 0, 1 and 2. The selected
    // loadout 2 therefore falls on Tab3.
    EXPECT_EQ(std::vector<bool>({tab[0]->firstSelect, tab[1]->firstSelect, tab[2]->firstSelect, tab[3]->firstSelect}),
              std::vector<bool>({false, false, false, true}));
}

// A window that counts its opens and closes.
class CountingWindow : public BaseUI {
    ENGINE_COMPONENT(CountingWindow, BaseUI)
public:
    // The overrides count and do not call BaseUI, so the numbers are the calls received, whether
    // or not the window was open.
    int opens = 0, closes = 0;
    void Open() override { ++opens; }
    void Close() override { ++closes; }
};
ENGINE_NO_METHODS(CountingWindow)

TEST_F(SlotTest, AnActiveUIOpensItsWindowAFrameAfterItShowsDuringPlayAndClosesItWhenItGoes) {
    GameObject* holder = CreateUIObject("Holder", canvas);
    // The window child is added while the holder is off, so it is in place when ActiveUI is first
    // shown.
    holder->SetActive(false);
    holder->AddComponent<ActiveUI>();
    auto* w = CreateUIObject("Window", holder)->AddComponent<CountingWindow>();

    ZQGlobal::g_bGameStart = false;
    holder->SetActive(true);
    Runtime::Step(2);
    EXPECT_EQ(w->opens, 0);
    holder->SetActive(false);
    // Close is called on hiding even though Open never was, so a window must bear being closed
    // while not open.
    EXPECT_EQ(w->closes, 1);

    ZQGlobal::g_bGameStart = true;
    holder->SetActive(true);
    // Nothing is open yet in the same frame; the call comes with the next Step.
    EXPECT_EQ(w->opens, 0);
    Runtime::Step();
    EXPECT_EQ(w->opens, 1);
    // its parent going away hides it too, and closes the window
    canvas->SetActive(false);
    // activeSelf is the holder's own flag. It is turned off here too, so switching the canvas back
    // on would not by itself show the holder again.
    EXPECT_FALSE(holder->activeSelf());
    EXPECT_EQ(w->closes, 2);
}

TEST_F(SlotTest, ACooldownRunsItsFillDownThenPopsAndRunsItsCallback) {
    GameObject* rowObj = CreateUIObject("Row", canvas);
    auto* row = rowObj->AddComponent<SlotItemUI>();
    // Without a Cooltime child there is nothing to run down; the call reports that in the log and
    // the test goes on.
    row->BeginTime(1, nullptr, nullptr);
    EXPECT_TRUE(Log::Contains("Cooltime 이미지가 없습니다!"));

    GameObject* cool = CreateUIObject("Cooltime", rowObj);
    auto* img = cool->AddComponent<Image>();
    img->type(Image::Type::Filled);
    // A start value other than 1 shows that BeginTime itself fills the image.
    img->fillAmount(0.2f);
    GameObject* visible = CreateUIObject("visible", cool);
    visible->SetActive(false);
    // the time left under "visible", told by the caller and polled every 0.1 s
    GameObject* leftObj = CreateUIObject("Left", visible);
    auto* leftText = leftObj->AddComponent<Text>();
    auto* left = leftObj->AddComponent<ValueUI>();
    // A value name is given as well, but once BeginTime has passed on the caller's function, the
    // text comes from that.
    left->m_szValues = "골드";
    left->m_bAutoUpdated = true;
    ZQGlobal::g_bGameStart = true;
    int asked = 0;
    int closed = 0;
    float scaleAtClose = 0;
    // The scale is noted inside the callback, which shows at what point of the pop it runs: at
    // 1.3, before the image is back at 1.
    row->BeginTime(1, [&] {
        ++closed;
        scaleAtClose = cool->transform().localScale().x;
    }, [&] { return "left " + std::to_string(++asked); });
    EXPECT_FLOAT_EQ(img->fillAmount(), 1);
    EXPECT_TRUE(visible->activeSelf());
    EXPECT_FLOAT_EQ(left->m_fDelay, 0.1f);
    // 12 frames are 0.4 s. The next 3 add the 0.1 s of one refresh and bring the total to half of
    // the one-second cooldown, hence the fill of 0.5.
    Runtime::Step(12);
    const int before = asked;
    Runtime::Step(3);
    EXPECT_EQ(leftText->text(), "left " + std::to_string(asked));
    EXPECT_EQ(asked - before, 1) << "one refresh each 0.1 s";
    EXPECT_NEAR(img->fillAmount(), 0.5f, 0.05f);
    // Half a second of fill is left and then the pop, so 60 frames are more than enough.
    ASSERT_TRUE(RunUntil([&] { return closed > 0; }, 60));
    EXPECT_EQ(img->fillAmount(), 0);
    EXPECT_FLOAT_EQ(scaleAtClose, 1.3f);
    EXPECT_FALSE(visible->activeSelf());
    Runtime::Step(10);
    EXPECT_FLOAT_EQ(cool->transform().localScale().x, 1);
    // Checked again after the pop has ended, to see that the callback is not repeated.
    EXPECT_EQ(closed, 1);
}

TEST_F(SlotTest, TheItemPanelShowsTheStateFieldsOfWeaponAccessorySkillAndQuestRecords) {
    GameObject* panel = CreateUIObject("Panel", canvas);
    auto* info = panel->AddComponent<ItemInfoUI>();
    GameObject* used = CreateUIObject("Used", panel);
    info->m_gUsed = used;
    // Names beginning with @ are fields of the record. Other is no such field and has to keep its
    // dash.
    const std::vector<std::string> names{"@title", "@use", "@grade", "@group", "@info", "@level", "@EquipPower",
                                         "@HoldPower1", "@HoldPower2", "@HoldPower3", "@price", "@Count",
                                         "@MaxCount", "Other"};
    for (const auto& n : names) CreateUIObject(n, panel)->AddComponent<ZQText>()->text("-");
    for (const char* n : {"@Cooltime", "@CountRate"}) {
        auto* img = CreateUIObject(n, panel)->AddComponent<ZQImage>();
        img->type(Image::Type::Filled);
        // A fill no case expects, so a value read later must have been written by the panel.
        img->fillAmount(0.9f);
    }
    for (const char* n : {"@item", "@ColorBk", "@backimage"}) CreateUIObject(n, panel)->AddComponent<ZQImage>();
    auto text = [&](const char* n) { return TextOf(panel, n); };
    auto fill = [&](const char* n) { return ZQLib::FindChild(panel, n)->GetComponent<ZQImage>()->fillAmount(); };
    auto sprite = [&](const char* n) {
        auto* img = ZQLib::FindChild(panel, n)->GetComponent<ZQImage>();
        return img->sprite() ? img->sprite()->name : std::string("-");
    };

    // a weapon in use
    ZQStruct::SLOTITEM& sword = Item(1);
    // The state is shown as its plain number in @use and also switches the Used mark on.
    sword.NUsed(2);
    sword.NLevel(3);
    sword.NCount(12345);
    info->UpdateData(1);
    // @Count gives the bare number while @MaxCount groups the digits and adds the maximum.
    const std::map<std::string, std::string> weapon{
        {"@title", "나무 검 1"}, {"@use", "2"}, {"@grade", "1"}, {"@group", "일반"}, {"@info", "장착 시 공격력 증가"},
        {"@level", "Lv.3"}, {"@EquipPower", "10"}, {"@HoldPower1", "3"}, {"@HoldPower2", "0.5"},
        {"@HoldPower3", "0.5"}, {"@price", ToText(sword.NPrice())}, {"@Count", "12345"},
        {"@MaxCount", "12,345/5"},  // the count over the maximum
        {"Other", "-"}};
    for (const auto& [n, v] : weapon) EXPECT_EQ(text(n.c_str()), v) << n;
    EXPECT_TRUE(used->activeSelf());
    EXPECT_EQ(sprite("@item"), "Icon_sword1");
    EXPECT_EQ(sprite("@backimage"), "Bk_Grade1");
    EXPECT_EQ(ZQLib::FindChild(panel, "@ColorBk")->GetComponent<ZQImage>()->color(), ZQGlobal::GetItemGroupColor(1));
    // 12345 of 5 would be far above 1; the fill stops at full.
    EXPECT_FLOAT_EQ(fill("@CountRate"), 1.0f);

    // an accessory not owned
    Item(26).NUsed(0);
    info->UpdateData(26);
    EXPECT_EQ(text("@title"), "구리 반지 1");
    EXPECT_EQ(text("@use"), "0");
    EXPECT_EQ(text("@level"), "Lv.0");
    // A use state of 0 hides the mark that the weapon before it had switched on, so the panel
    // clears what an earlier record left.
    EXPECT_FALSE(used->activeSelf());
    EXPECT_EQ(sprite("@item"), "Icon_Accessory1");

    // a skill half way through its 6 s cooldown
    ZQStruct::SLOTITEM& slash = Item(63);
    slash.NUsed(2);
    slash.StartSkill();
    // 90 frames are 3 s of the 6 s, so half of the cooldown fill is left.
    Runtime::Step(90);
    info->UpdateData(63);
    EXPECT_EQ(text("@title"), "불꽃 베기");
    EXPECT_EQ(text("@EquipPower"), "120");
    EXPECT_EQ(sprite("@backimage"), "Bk_Skill1");
    EXPECT_NEAR(fill("@Cooltime"), 0.5f, 0.01f);

    // a quest record: its count against its goal
    ZQStruct::SLOTITEM& quest = Item(253);
    quest.NLevel(3);
    quest.NCount(6);
    info->UpdateData(253);
    EXPECT_EQ(text("@title"), "플레이어 레벨업 달성");
    EXPECT_EQ(text("@Count"), "6");
    EXPECT_EQ(text("@MaxCount"), "6/15");
    // 6 of 15 is 0.4, below the limit that the weapon's count ran into.
    EXPECT_FLOAT_EQ(fill("@CountRate"), 0.4f);

    // an id without a record leaves the panel as it was
    info->UpdateData(4000);
    // The title is still the quest's, so an unknown id neither blanks the fields nor stops the
    // panel.
    EXPECT_EQ(text("@title"), "플레이어 레벨업 달성");
    // shown as a variant, hidden without a refill
    GameObject* v0 = CreateUIObject("V0", panel);
    info->m_gObject = {v0, CreateUIObject("V1", panel)};
    // The first argument picks the variant by position, which hides V0, and the last is the item
    // to show.
    info->Show(1, true, 1);
    EXPECT_FALSE(v0->activeSelf());
    EXPECT_EQ(text("@title"), "나무 검 1");
    // Item 26 is passed along, but hiding comes without filling, so the sword's title remains.
    info->Show(0, false, 26);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(text("@title"), "나무 검 1");
}

}  // namespace

TEST_F(SlotTest, ACompanionRowShowsTheItemsIconAndOneCopyOfItsParticle) {
    Templates::Register("Particle/FriendGlowTest", [](GameObject& root) {
        // The odd place and scale are there to be reset; a copy that kept them would be off its
        // row and twice as large.
        root.transform().localPosition({5, 6, 7});
        root.transform().localScale({2, 2, 2});
        GameObject::Create("Spark", &root);
    });
    // The particle name is written into the shared record of item 107 and leaves out the folder
    // that the template is registered under.
    ZQArrayManager::Instance()->m_kGItemdata[107]->m_szParticle = "FriendGlowTest";
    Built b = MakeList(
        canvas, {"NAME"},
        [](GameObject& row) {
            GameObject* view = GameObject::Create("Friend", &row);
            auto* f = view->AddComponent<FriendObject>();
            f->m_kSprite = view->AddComponent<SpriteRenderer>();
            // The particle copy is hung under this child, so the checks below count the children
            // here.
            f->m_gDir = GameObject::Create("Dir", view);
        },
        [&](ScrollListUI& l) { FromTable(l, "ID\tNAME\n107\tA\n108\tB\n0\tC\n"); });
    b.list->UpdateData(nullptr, true);
    Runtime::Step(2);
    auto views = [&](int r) { return Rows(b)[static_cast<std::size_t>(r)]->GetComponentInChildren<FriendObject>(); };
    auto particles = [&](int r) {
        std::vector<GameObject*> out;
        // A destroyed child may still be in the list for a while, so it is left out of the count.
        for (const auto& c : views(r)->m_gDir->children())
            if (!c->IsDestroyed()) out.push_back(c.get());
        return out;
    };
    const std::string icon = ZQArrayManager::Instance()->GetItemData(107)->sziconname;
    // An empty name would make the sprite comparison below say little, so it is ruled out first.
    ASSERT_FALSE(icon.empty());
    ASSERT_NE(views(0)->m_kSprite->sprite(), nullptr);
    EXPECT_EQ(views(0)->m_kSprite->sprite()->name, icon);
    ASSERT_EQ(particles(0).size(), 1u);
    GameObject* glow = particles(0)[0];
    EXPECT_EQ(glow->transform().localPosition(), Vector3(0, 0, 0));
    EXPECT_EQ(glow->transform().localScale(), Vector3(1, 1, 1));
    // The child shows that the whole template was copied and not just its root.
    EXPECT_TRUE(glow->transform().Find("Spark"));
    // 108 has no particle: its icon only
    EXPECT_EQ(views(1)->m_kSprite->sprite()->name, ZQArrayManager::Instance()->GetItemData(108)->sziconname);
    EXPECT_TRUE(particles(1).empty());

    // bound again: still one particle; a row of no item leaves its view as it was
    b.list->UpdateSlot();
    // The frame lets the removal of the former copy finish before the children are counted.
    Runtime::Step();
    EXPECT_EQ(particles(0).size(), 1u);
    // Binding again replaces the particle with a new copy, so a pointer to it must not be kept
    // across updates.
    EXPECT_NE(particles(0)[0], glow);
    // The id 0 names no item, so the call ends without adding a particle.
    views(2)->Create(0);
    EXPECT_EQ(particles(2).size(), 0u);
}
