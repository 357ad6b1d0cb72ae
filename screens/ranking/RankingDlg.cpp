/*
 * Fills the ranking popup from the server's reply and opens a profile window for a chosen row.
 * BuildView sets up a list of type DB whose row template carries a RankingSlot, ReceiveDB reads
 * the player's own rank back from that list, and OnButtonClick turns a row's fields into a call to
 * UserInfoDlg::Show. The profile's item panels take the row's weapon and accessory numbers as
 * positions in the viewer's inventory lists.
 */
#include "screens/ranking/RankingDlg.h"

#include <algorithm>
#include <cstddef>

#include "battle/SpineAttach.h"
#include "data/ZQGlobal.h"
#include "data/ZQHeroManager.h"
#include "data/ZQInvenManager.h"
#include "data/ZQLocalization.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "ui/ScreenHooks.h"
#include "ui/ViewBuilder.h"
#include "ui/ZQButton.h"

namespace {

// The item id at an index of one of the viewer's lists; 0 outside it.
int ItemAt(const ZQInvenManager::ItemList& list, int index) {
    // The negative test comes first, so the cast to size_t never sees a negative index; a null
    // entry counts as absent. In a list of three, index 2 reads the last item and index 3 gives 0.
    if (index < 0 || static_cast<std::size_t>(index) >= list.size() || !list[static_cast<std::size_t>(index)]) return 0;
    return list[static_cast<std::size_t>(index)]->NItem();
}

}  // namespace

void RankingDlg::Open() {
    if (auto* list = m_gScrollList.Get()) list->SetCusor(0);
    PopupWindow<RankingDlg>::Open();
}

// The base class gets the reply first, because the rank is then read from the list and not from
// jData.
void RankingDlg::ReceiveDB(const engine::Json& jData) {
    PopupWindow<RankingDlg>::ReceiveDB(jData);
    const ZQLocalization* lang = ZQLocalization::Instance();
    // This text stays when no row matches the profile; without a localization object the key
    // itself is shown.
    std::string mine = lang ? lang->GetLanguage("순위밖") : std::string("순위밖");
    const ZQHeroManager* profile = ZQHeroManager::Instance();
    // Rows without an _id are skipped before the comparison. The scan does not stop at a match, so
    // with duplicate ids the last row's rank is shown.
    if (const ScrollListUI* list = m_gScrollList.Get(); list && profile)
        for (int i = 0; i < list->GetCount(); ++i)
            if (list->IsRecord(i, "_id") && list->GetInt(i, "_id") == profile->ID)
                mine = engine::Format("{0}", list->GetString(i, "Rank"));
    if (ZQText* t = MyRank.Get()) t->text(mine);
}

// The base handler gets the click in every case, even when the row has no data or the profile
// window is absent.
void RankingDlg::OnButtonClick(int num) {
    const ScrollListUI* list = m_gScrollList.Get();
    UserInfoDlg* info = UserInfoDlg::Instance();
    if (list && list->IsData(num)) {
        if (info) {
            // a row without a grade is a player of the first grade, as the login takes it
            const int grade = std::max(list->GetInt(num, "Grade"), 1);
            // The skin name follows the adjusted grade: grade 3 gives "skin3", while 0 or a
            // negative grade gives "skin1".
            info->Show(list->GetString(num, "Name"), list->GetInt(num, "weapon"), list->GetInt(num, "Acessary"),
                       "skin" + std::to_string(grade), list->GetInt(num, "Rank"), grade, list->GetInt(num, "Stage"),
                       list->GetInt(num, "Level"));
        } else {
            engine::Log::Error("RankingDlg: no profile window to open");
        }
    }
    PopupWindow<RankingDlg>::OnButtonClick(num);
}

void RankingDlg::Awake() {
    PopupWindow<RankingDlg>::Awake();
    // Ties the hook to this instance, so whoever fires it can open the ranking without knowing the
    // class.
    ScreenHooks::OpenRanking.Set(*this, [](RankingDlg& dlg) { dlg.Open(); });
}

void RankingDlg::BuildView(engine::GameObject& root) {
    ViewBuilder<RankingDlg> v(root);
    auto view = v.Image("View").Visible();
    view.Label("Title", "랭킹");
    view.Label("MyRank").Bind(&RankingDlg::MyRank);
    typename ViewNode<RankingDlg>::ListLayout layout;
    layout.cellH = 160;
    layout.rowName = "RankSlot";
    auto parts = view.List("List", layout, [](ViewNode<RankingDlg>& row) {
        row.Label("Rank");
        row.Label("Name");
        row.Label("Stage");
        row.Label("Level");
        row.Button("InfoBtn", "정보");
    });
    parts.list.Bind(&RankingDlg::m_gScrollList);
    parts.scroll->m_Type = ScrollListUI::TYPE::DB;
    parts.scroll->m_szValues = kScript;
    parts.scroll->WAITCOUNT = 0;
    engine::GameObject& tmpl = parts.row.obj();
    // The plain slot goes before RankingSlot is added, or the row would hold two SlotItemUI
    // components and a lookup by the base type could find the wrong one.
    if (auto* plain = tmpl.GetComponent<SlotItemUI>()) engine::Runtime::DestroyNow(*plain);
    auto* slot = tmpl.AddComponent<RankingSlot>();
    // The template handle has to name the new slot, since the plain one is destroyed by now.
    parts.scroll->m_kTemplate = engine::Handle<SlotItemUI>(slot);
    // The listener is given by name, so the string must match the method listed for RankingSlot in
    // ENGINE_METHODS.
    if (auto* btn = tmpl.transform().Find("InfoBtn"))
        if (auto* b = btn->gameObject()->GetComponent<ZQButton>()) b->ClickFunction.AddPersistentListener(slot, "OnInfoBtn");
    view.Button("CloseBtn", "닫기").Click("Close");
}

// Fills the labels, panels and figure before Open, so the window appears with this player's
// values. Each part is skipped when its handle is empty.
void UserInfoDlg::Show(const std::string& szname, int weapon, int Acessary, const std::string& skin, int Ranking,
                       int Grade, int Stage, int level) {
    if (ZQText* t = m_kName.Get()) t->text(szname);
    if (ZQText* t = m_kRank.Get()) t->text(std::to_string(Ranking));
    if (ZQText* t = m_kStage.Get()) t->text(std::to_string(Stage));
    if (ZQText* t = m_kLevel.Get()) t->text(std::to_string(level));
    // The grade's name goes to two labels, m_kGrade and m_kTear.
    const std::string title = ZQGlobal::GetGradeName(Grade);
    if (ZQText* t = m_kGrade.Get()) t->text(title);
    if (ZQText* t = m_kTear.Get()) t->text(title);
    // the panels show the viewer's own records of those items
    if (const ZQInvenManager* inven = ZQInvenManager::Instance()) {
        // The number is a position, not an item id: weapon 2 passes the id of the viewer's third
        // weapon, and a position outside the list passes 0.
        if (ItemInfoUI* p = m_Item1.Get()) p->UpdateData(ItemAt(inven->Weapon, weapon));
        if (ItemInfoUI* p = m_Item2.Get()) p->UpdateData(ItemAt(inven->Accessory, Acessary));
    }
    if (ZQUser* figure = m_kUser.Get()) {
        // Set ahead of Create, so the weapon choice is already in place when the figure is built.
        figure->SelectWeapon = weapon;
        figure->Create(skin, 100, 100, 100);
    }
    ++g_nShown;
    Open();
}

void UserInfoDlg::BuildView(engine::GameObject& root) {
    ViewBuilder<UserInfoDlg> v(root);
    auto view = v.Image("View").Visible();
    view.Label("Name").Bind(&UserInfoDlg::m_kName);
    view.Label("Rank").Bind(&UserInfoDlg::m_kRank);
    view.Label("Tear").Bind(&UserInfoDlg::m_kTear);
    view.Label("Grade").Bind(&UserInfoDlg::m_kGrade);
    view.Label("Stage").Bind(&UserInfoDlg::m_kStage);
    view.Label("Level").Bind(&UserInfoDlg::m_kLevel);
    for (int i = 1; i <= 2; ++i) {
        auto panel = view.Node("Item" + std::to_string(i), 300, 300);
        panel.Add<ItemInfoUI>();
        panel.Image("@item");
        panel.Label("@title");
        panel.Label("@level");
        // The first pass binds the weapon panel and the second the accessory panel, the order Show
        // fills them in.
        panel.Bind(i == 1 ? &UserInfoDlg::m_Item1 : &UserInfoDlg::m_Item2);
    }
    auto figure = view.Node("User", 400, 600);
    // The body comes first because it yields the attach point that ZQUser needs for its weapon.
    SpineAttach* attach = AddHeroBody(figure.obj());
    figure.Add<ZQUser>()->m_WeaponAttach = engine::Handle<SpineAttach>(attach);
    figure.Bind(&UserInfoDlg::m_kUser);
    view.Button("CloseBtn", "닫기").Click("Close");
}

ENGINE_METHODS(RankingDlg, ENGINE_METHOD(RankingDlg, Close))
ENGINE_METHODS(RankingSlot, ENGINE_METHOD(RankingSlot, OnInfoBtn))
ENGINE_METHODS(UserInfoDlg, ENGINE_METHOD(UserInfoDlg, Close))
