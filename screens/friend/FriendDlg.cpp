/*
 * Shows one of four companions with its powers, prices and element damage, all drawn from the
 * inventory records that the single index m_nFriendNumber selects. Show() sets that index from an
 * item id and opens the window; OnLeft() and OnRight() move it once CheckFriend() agrees.
 * UpdateData() turns the index into list types, record ids and an icon, and fills the labels from
 * them. BuildView() makes the controls and ties them to the handlers by name, and a promotion is
 * handed to FriendJobDlg as an item id.
 */
#include "screens/friend/FriendDlg.h"

#include <string>

#include "data/ZQInvenManager.h"
#include "data/ZQResourceManager.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "lib/ZQLib.h"
#include "ui/ViewBuilder.h"
#include "ui/WindowRegistry.h"

namespace {

// One row per companion, indexed by m_nFriendNumber, so the rows must follow the item ids from
// kFirstFriend: row 0 belongs to item 107, row 3 to item 110.
struct FriendRow {
    int element;  // the element-damage record
    const char* caption;
    // The first of three consecutive record ids: 139 covers 139, 140 and 141, and the next row
    // starts at 142.
    int firstPower;
    const char* icon;
};
constexpr FriendRow kRows[FriendDlg::kFriends] = {
    {111, "바람속성데미지", 139, "PROPETY3"},
    {112, "대지속성데미지", 142, "PROPETY4"},
    {113, "불속성데미지", 145, "PROPETY1"},
    {114, "물속성데미지", 148, "PROPETY2"},
};

// Falls back to the text itself while no localizer is installed.
std::string Tr(const std::string& s) { return ZQLib::g_Localize ? ZQLib::g_Localize(s) : s; }

// The result can be null, so callers test it before use.
ZQStruct::SLOTITEM* Record(int id) {
    const ZQInvenManager* inven = ZQInvenManager::Instance();
    return inven ? inven->GetItem(id) : nullptr;
}

}  // namespace

void FriendDlg::Show(const ZQStruct::SLOTITEM& sItem) {
    const int id = sItem.NItem();
    // Item 109 gives index 2. An id outside 107 to 110 leaves the index alone, and the window
    // still opens.
    if (id >= kFirstFriend && id < kFirstFriend + kFriends) m_nFriendNumber = id - kFirstFriend;
    Open();
}

void FriendDlg::Show(int item) {
    const ZQStruct::SLOTITEM* rec = Record(item);
    if (!rec) {
        engine::Log::Warning("FriendDlg: no item " + std::to_string(item));
        return;
    }
    Show(*rec);
}

bool FriendDlg::CheckFriend(int num) const {
    // Must wrap exactly as OnLeft() and OnRight() do: -1 becomes 3 and asks for item 110, while 4
    // asks for item 107. Otherwise the companion checked would differ from the one shown next.
    if (num < 0) num = kFriends - 1;
    const int id = num < kFriends ? kFirstFriend + num : kFirstFriend;
    const ZQStruct::SLOTITEM* rec = Record(id);
    // FriendJobDlg reads the same NUsed() as the grade, so an owned companion has a grade other
    // than 0.
    return rec && rec->NUsed() != 0;
}

void FriendDlg::OnLeft() {
    // A neighbour that is not owned stops the step; it is not skipped to reach an owned one beyond
    // it.
    if (!CheckFriend(m_nFriendNumber - 1)) return;
    m_nFriendNumber = m_nFriendNumber == 0 ? kFriends - 1 : m_nFriendNumber - 1;
    UpdateData();
}

void FriendDlg::OnRight() {
    if (!CheckFriend(m_nFriendNumber + 1)) return;
    m_nFriendNumber = m_nFriendNumber >= kFriends - 1 ? 0 : m_nFriendNumber + 1;
    UpdateData();
}

void FriendDlg::UpdateData() {
    // a number from outside never indexes past the table
    if (m_nFriendNumber < 0 || m_nFriendNumber >= kFriends) m_nFriendNumber = 0;
    const int n = m_nFriendNumber;
    const FriendRow& row = kRows[n];
    // Index 2 gives FRIENDINFO1 + 2, which relies on the enum values being consecutive and in
    // companion order. The type is set before the refreshes below so that they work on the new
    // companion.
    if (auto* list = m_kInvenListUI.Get())
        list->NType = static_cast<ZQEnum::INVENTYPE>(static_cast<int>(ZQEnum::INVENTYPE::FRIENDINFO1) + n);
    if (auto* lines = m_kOptionPowerUI.Get())
        lines->SetType(static_cast<ZQEnum::INVENTYPE>(static_cast<int>(ZQEnum::INVENTYPE::FRIENDGRADEPOWER1) + n));
    WindowUIX<FriendDlg>::UpdateData();

    // what the power rows charge: twice the price, three times for the third
    const double factors[3] = {2, 2, 3};
    const engine::Handle<ZQText>* prices[3] = {&m_Price_1, &m_Price_2, &m_Price_3};
    for (int p = 0; p < 3; ++p) {
        ZQStruct::SLOTITEM* power = Record(row.firstPower + p);
        // A record price of 100 shows as 200, 200 and 300; a missing record shows 0.
        if (ZQText* t = prices[p]->Get()) t->text(engine::ToText(factors[p] * (power ? power->NPrice() : 0.0)));
    }
    ZQStruct::SLOTITEM* element = Record(row.element);
    if (ZQText* t = m_Status.Get())
        t->text(engine::Format("{0}{1:0.0}%", Tr(row.caption), element ? element->EquipPower() : 0.0));
    std::shared_ptr<engine::Sprite> icon;
    if (auto* res = ZQResourceManager::Instance()) icon = res->GetSprite(row.icon);
    for (auto* coin : {&m_Coin_1, &m_Coin_2, &m_Coin_3})
        if (engine::Image* img = coin->Get()) img->sprite(icon);
    if (auto* list = m_kInvenListUI.Get()) list->UpdateData();
}

void FriendDlg::OnOptionPower() {
    if (auto* lines = m_kOptionPowerUI.Get()) lines->UpdateData();
}

void FriendDlg::OnButtonClick(int num) {
    UpdateData();
    WindowUIX<FriendDlg>::OnButtonClick(num);
}

void FriendDlg::OnGradeInfo() { windows::Open("FriendGradeInfoDlg"); }

void FriendDlg::OnFriendJob() {
    // Worked out before Close(), so the id is that of the companion on view when the button was
    // pressed.
    const int item = kFirstFriend + m_nFriendNumber;
    Close();
    windows::Open("FriendJobDlg", item);
}

void FriendDlg::BuildView(engine::GameObject& root) {
    ViewBuilder<FriendDlg> v(root);
    auto view = v.Image("View").Visible();
    view.Label("Title", "동료 정보");
    view.Label("Status").Bind(&FriendDlg::m_Status);
    view.Button("LeftBtn", "<").Click("OnLeft");
    view.Button("RightBtn", ">").Click("OnRight");

    auto prices = view.Node("Prices");
    // Pairs each price label with its coin image; the order must match the prices array in
    // UpdateData(), where the third has the higher factor.
    const std::pair<engine::Handle<ZQText> FriendDlg::*, engine::Handle<engine::Image> FriendDlg::*> lines[] = {
        {&FriendDlg::m_Price_1, &FriendDlg::m_Coin_1},
        {&FriendDlg::m_Price_2, &FriendDlg::m_Coin_2},
        {&FriendDlg::m_Price_3, &FriendDlg::m_Coin_3}};
    for (int i = 0; i < 3; ++i) {
        auto line = prices.Node("Price" + std::to_string(i + 1));
        line.Image("Coin").Bind(lines[i].second);
        line.Label("Value", "0").Bind(lines[i].first);
    }

    // the companion and its powers: a row click upgrades a power
    InvenListUI* list = invenview::Build(view.obj(), "FriendInven", ZQEnum::INVENTYPE::FRIENDINFO1);
    // The list is built outside the view builder, so it is adopted before its handle is bound.
    // FRIENDINFO1 is a starting type that UpdateData() replaces.
    view.Adopt(*list->gameObject()).Bind(&FriendDlg::m_kInvenListUI);

    auto select = view.Node("OptionPower");
    auto* opts = select.Add<OptionPowerUI>();
    opts->NType = ZQEnum::INVENTYPE::FRIENDGRADEPOWER1;
    select.Bind(&FriendDlg::m_kOptionPowerUI);
    auto parts = select.List<OPowerSlot>("List", {.cellW = 1000, .cellH = 120}, [](auto& row) {
        row.Label("Title");
        row.Label("Powername");
        row.Label("EquipPower");
        row.Label("Use");
    });
    // These handles belong to the option component and not to the window, so they are filled by
    // hand instead of through Bind().
    opts->m_gScrollList = engine::Handle<ScrollListUI>(parts.scroll);
    opts->m_visible = {engine::Handle<engine::GameObject>(&parts.list.obj())};
    opts->m_Text1 = engine::Handle<ZQText>(select.Label("OpenCount", "x0").Get<ZQText>());
    opts->m_Text2 = engine::Handle<ZQText>(select.Label("Price", "x0").Get<ZQText>());
    auto reroll = select.Button("RerollBtn", "변경");
    // The press goes to opts, while Click() is used for the buttons this window handles.
    reroll.Get<ZQButton>()->ClickFunction.AddPersistentListener(opts, "OnClick");
    opts->m_btn = engine::Handle<engine::GameObject>(&reroll.obj());
    view.Button("OptionPowerBtn", "옵션").Click("OnOptionPower");
    view.Button("GradeInfoBtn", "등급 정보").Click("OnGradeInfo");
    view.Button("JobBtn", "승급").Click("OnFriendJob");
    view.Button("CloseBtn", "닫기").Click("OnExit");
}

// Show() is overloaded, so the cast is needed to pick the version taking an item id. The other
// names must match the strings given to Click() in BuildView().
ENGINE_METHODS(FriendDlg, ::engine::BindMethod("Show", static_cast<void (FriendDlg::*)(int)>(&FriendDlg::Show)),
               ENGINE_METHOD(FriendDlg, OnLeft), ENGINE_METHOD(FriendDlg, OnRight),
               ENGINE_METHOD(FriendDlg, OnOptionPower), ENGINE_METHOD(FriendDlg, OnGradeInfo),
               ENGINE_METHOD(FriendDlg, OnFriendJob))
