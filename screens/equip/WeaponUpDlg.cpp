/*
 * Drives the weapon and accessory window, which switches between an item view and a fusion view.
 * Both work on the record in ValueUI::g_SelectSlotItem, which OnPrev and OnNext move along the
 * item chain. Show sets the kind and opens the item view, OpenMerge works out a fusion count and
 * changes the view, and OnMergeWeapon turns copies into the next item. m_MergeCnt counts fusions,
 * not copies: each one uses up kCopiesPerFusion copies.
 */
#include "screens/equip/WeaponUpDlg.h"

#include <algorithm>
#include <string>

#include "data/ZQHeroManager.h"
#include "data/ZQInvenManager.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "net/FirebaseManager.h"
#include "net/ZQSocketManager.h"
#include "screens/inven/InvenSlot.h"
#include "ui/MainUI.h"
#include "ui/NoticeMessage.h"
#include "ui/ValueUI.h"
#include "ui/ViewBuilder.h"

namespace {

using ZQStruct::SLOTITEM;

// Cuts off any fraction, so only whole copies count toward a fusion.
int Copies(const SLOTITEM& item) { return static_cast<int>(item.NCount()); }

// Writes to the first text alone, and an empty vector is passed over.
void SetText(const std::vector<engine::Handle<ZQText>>& texts, const std::string& s) {
    if (!texts.empty())
        if (ZQText* t = texts.front().Get()) t->text(s);
}

void SetText(const engine::Handle<ZQText>& text, const char* s) {
    if (ZQText* t = text.Get()) t->text(s);
}

}  // namespace

SLOTITEM* WeaponUpDlg::Current() { return ValueUI::g_SelectSlotItem; }

// Picks an item list by its position among those found under the first visible object, and gives
// null past the end. Adding or moving a list in BuildView can therefore shift which list a number
// means.
InvenListUI* WeaponUpDlg::List(std::size_t n) const {
    if (m_visible.empty() || !m_visible.front()) return nullptr;
    auto lists = m_visible.front()->GetComponentsInChildren<InvenListUI>(true);
    return n < lists.size() ? lists[n] : nullptr;
}

// No separate flag holds the view: the active state of the fusion list is the state, so views must
// be switched through ShowList.
bool WeaponUpDlg::InFusion() const {
    const InvenListUI* fusion = FusionList();
    return fusion && fusion->gameObject()->activeSelf();
}

// Only one list is active at a time. The switch comes before the open or refresh, so the list
// being filled is already active.
void WeaponUpDlg::ShowList(bool fusion) {
    InvenListUI* main = MainList();
    InvenListUI* merge = FusionList();
    if (main) main->gameObject()->SetActive(!fusion);
    if (merge) merge->gameObject()->SetActive(fusion);
    if (InvenListUI* shown = fusion ? merge : main) {
        // A list that is not shown yet needs its full opening; one already shown only needs new
        // data.
        if (!shown->IsShow()) shown->Open();
        else shown->UpdateData();
    }
}

// Type 0 is weapons and 1 is accessories. Other values are refused before the kind, the titles or
// the selection change.
void WeaponUpDlg::Show(int Type) {
    if (Type != 0 && Type != 1) {
        engine::Log::Warning("WeaponUpDlg: no item kind " + std::to_string(Type));
        return;
    }
    if (MainUI* ui = MainUI::Instance()) ui->UpdateAllUI(false);
    m_nType = Type;
    if (Type == 0) {
        SetText(m_kTitle, "공격력증가");
        SetText(m_kSubTitle1, "공격력증가");
        SetText(m_kSubTitle2, "추가치명타데미지");
        SetText(m_kSubTitle3, "추가골드획득량");
    } else {
        SetText(m_kTitle, "체력/체력회복량증가");
        SetText(m_kSubTitle1, "체력/체력회복량증가");
        SetText(m_kSubTitle2, "전체마나/마나회복량");
        SetText(m_kSubTitle3, "추가경험치");
    }
    // The fusion list takes its kind here, before OpenMerge can show it, and so replaces the
    // weapon kind set in BuildView.
    if (InvenListUI* merge = m_kMergeUI.Get())
        merge->NType = Type == 0 ? ZQEnum::INVENTYPE::WEAPONMERGE : ZQEnum::INVENTYPE::ACCESSORYMERGE;
    // The window starts in the item view even if it was last left in fusion.
    ShowList(false);
    m_kPreSITEM = Current();
    Open();
}

// Starts from the most fusions the copies allow. The division drops the remainder, and no selected
// item gives 0.
void WeaponUpDlg::OpenMerge() {
    SLOTITEM* item = Current();
    // Remembers the selection that Close puts back when the fusion view is left.
    m_kPreSITEM = item;
    m_MergeCnt = item ? Copies(*item) / kCopiesPerFusion : 0;
    MergeUpdate();
    ShowList(true);
}

// The copies must cover one fusion more than now chosen: going from 2 to 3 needs three times
// kCopiesPerFusion.
void WeaponUpDlg::MergePlus() {
    const SLOTITEM* item = Current();
    if (!item || Copies(*item) < kCopiesPerFusion * (m_MergeCnt + 1)) return;
    ++m_MergeCnt;
    MergeUpdate();
}

void WeaponUpDlg::MergeMinus() {
    if (m_MergeCnt <= 0) return;
    --m_MergeCnt;
    MergeUpdate();
}

// The first text shows the copies used up; the other two show the number of fusions, which is also
// the number of items gained.
void WeaponUpDlg::MergeUpdate() {
    SetText(MergeCntText1, engine::Format("({0})", kCopiesPerFusion * m_MergeCnt));
    SetText(MergeCntText2, engine::Format("({0})", m_MergeCnt));
    SetText(MergeCntText3, engine::Format("{0}", m_MergeCnt));
}

void WeaponUpDlg::OnMergeWeapon() {
    SLOTITEM* item = Current();
    m_kPreSITEM = item;
    // Logged before the checks, so a refused attempt is recorded too, with the count chosen at
    // that moment.
    FirebaseManager::LogEvent("Equip_Weapon_Fusion", m_nType == 1 ? "악세 융합" : "무기 융합",
                              std::to_string(m_MergeCnt));
    ZQInvenManager* inven = ZQInvenManager::Instance();
    // True exactly when fewer than one fusion is chosen.
    if (kCopiesPerFusion * m_MergeCnt < kCopiesPerFusion) {
        NoticeMessage::Show("융합재료가 부족합니다!");
    } else if (SLOTITEM* next = item && inven ? inven->GetNextLeveItem(item->NItem()) : nullptr) {
        // the copies may have gone since the count was chosen
        const int n = std::min(m_MergeCnt, Copies(*item) / kCopiesPerFusion);
        if (n < m_MergeCnt)
            engine::Log::Warning("WeaponUpDlg: " + std::to_string(m_MergeCnt) + " fusions chosen, copies for " +
                                 std::to_string(n));
        // Copies are taken and items given by the same n, so a count that had to be lowered never
        // gives more than was paid for.
        item->NCount(item->NCount() - kCopiesPerFusion * n);
        // The choice moves to the most that the remaining copies allow, ready for another fusion.
        m_MergeCnt = Copies(*item) / kCopiesPerFusion;
        next->NCount(next->NCount() + n);
        // Quest progress rises once for each fusion and not once for each press; n = 0 adds none.
        for (int i = 0; i < n; ++i) {
            inven->DayQuest_Add(5);
            inven->LoofQuest_Add(6);
            inven->Quest_Add(4);
        }
    }
    UpdateData();
}

// At the start of the chain there is no previous item, so the selection and the count stay and
// only the refresh runs.
void WeaponUpDlg::OnPrev() {
    const ZQInvenManager* inven = ZQInvenManager::Instance();
    SLOTITEM* item = Current();
    if (SLOTITEM* prev = item && inven ? inven->GetPrevLeveItem(item->NItem()) : nullptr) {
        ValueUI::g_SelectSlotItem = prev;
        m_MergeCnt = Copies(*prev) / kCopiesPerFusion;
    }
    UpdateData();
}

// The stop at the last items applies to browsing alone; OnMergeWeapon does not check it. It also
// returns without a refresh.
void WeaponUpDlg::OnNext() {
    SLOTITEM* item = Current();
    // the last item of each kind is reached by fusion only
    if (item && (item->NItem() == 24 || item->NItem() == 49)) return;
    const ZQInvenManager* inven = ZQInvenManager::Instance();
    if (SLOTITEM* next = item && inven ? inven->GetNextLeveItem(item->NItem()) : nullptr) {
        ValueUI::g_SelectSlotItem = next;
        // The count belongs to the selected item, so it is worked out anew whenever the selection
        // moves.
        m_MergeCnt = Copies(*next) / kCopiesPerFusion;
    }
    UpdateData();
}

void WeaponUpDlg::OnEquip() {
    ZQInvenManager* inven = ZQInvenManager::Instance();
    ZQHeroManager* hero = ZQHeroManager::Instance();
    SLOTITEM* item = Current();
    if (!inven || !hero || !item) return;
    const bool access = m_nType == 1;
    const ZQInvenManager::ItemList& list = access ? inven->Accessory : inven->Weapon;
    // The hero selects by position in the list, not by item number, so the record is looked up by
    // its address.
    int index = -1;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == item) {
            index = static_cast<int>(i);
            break;
        }
    // Reached when the selected record is not in the list of the current kind, such as an
    // accessory while weapons are shown.
    if (index < 0) return;
    if (item->NUsed() == 0) {
        engine::Log::Info("WeaponUpDlg: item " + std::to_string(item->NItem()) + " is not owned, not equipped");
        return;
    }
    if (access) hero->SelectAccess(index);
    else hero->SelectWeapon(index);
    // The socket manager gets the same index under the matching field name; without one, the
    // choice is made only locally.
    if (auto* sock = ZQSocketManager::Instance())
        sock->UpdateUser(access ? "SelectAccess" : "SelectWeapon", std::to_string(index));
}

// The fusion texts are not part of the base refresh, so they are written again after it.
void WeaponUpDlg::UpdateData() {
    WindowUIX<WeaponUpDlg>::UpdateData();
    MergeUpdate();
}

// In the fusion view the first close only leads back to the item view; closing again from there
// closes the window.
void WeaponUpDlg::Close() {
    if (!InFusion()) {
        WindowUIX<WeaponUpDlg>::Close();
        return;
    }
    // Restored before ShowList, so the item list is refreshed with the right record.
    ValueUI::g_SelectSlotItem = m_kPreSITEM;
    ShowList(false);
}

void WeaponUpDlg::BuildView(engine::GameObject& root) {
    ViewBuilder<WeaponUpDlg> v(root);
    auto view = v.Image("View").Visible();
    view.Label("Title").Bind(&WeaponUpDlg::m_kTitle);
    view.Label("SubTitle1").Bind(&WeaponUpDlg::m_kSubTitle1);
    view.Label("SubTitle2").Bind(&WeaponUpDlg::m_kSubTitle2);
    view.Label("SubTitle3").Bind(&WeaponUpDlg::m_kSubTitle3);

    // an item list of this window: its rows are item rows of the shown records
    auto itemList = [](ViewNode<WeaponUpDlg>& at, const std::string& name, ZQEnum::INVENTYPE kind) {
        auto holder = at.Node(name);
        auto* list = holder.Add<InvenListUI>();
        list->NType = kind;
        auto parts = holder.List<InvenSlot>("List", {.cellW = 1000, .cellH = 240}, [](auto& row) {
            row.Image("Icon");
            row.Label("Title");
            row.Label("Level");
            row.Label("MaxCount");
            row.Label("EquipPower");
            row.Label("Price");
        });
        // Ties the InvenListUI to the scroll list and the list object just built for it.
        list->m_gScrollList = engine::Handle<ScrollListUI>(parts.scroll);
        list->m_visible = {engine::Handle<engine::GameObject>(&parts.list.obj())};
        return holder;
    };
    // Built ahead of the fusion list, and List tells the two apart by position.
    auto mainList = itemList(view, "MainList", ZQEnum::INVENTYPE::SELECTITEM);
    mainList.Button("PrevBtn", "이전").Click("OnPrev");
    mainList.Button("NextBtn", "다음").Click("OnNext");
    mainList.Button("EquipBtn", "장착").Click("OnEquip");
    mainList.Button("MergeBtn", "융합").Click("OpenMerge");

    auto merge = itemList(view, "MergeList", ZQEnum::INVENTYPE::WEAPONMERGE);
    // Starts inactive, so InFusion is false until OpenMerge is pressed.
    merge.Bind(&WeaponUpDlg::m_kMergeUI).Active(false);
    // Index 0 is the slot that SetText writes to.
    merge.Label("MergeCnt1", "(0)").Into(&WeaponUpDlg::MergeCntText1, 0);
    merge.Label("MergeCnt2", "(0)").Into(&WeaponUpDlg::MergeCntText2, 0);
    merge.Label("MergeCnt3", "0").Into(&WeaponUpDlg::MergeCntText3, 0);
    merge.Button("MinusBtn", "-").Click("MergeMinus");
    merge.Button("PlusBtn", "+").Click("MergePlus");
    merge.Button("FuseBtn", "융합하기").Click("OnMergeWeapon");

    view.Button("CloseBtn", "닫기").Click("OnExit");
}

ENGINE_METHODS(WeaponUpDlg, ENGINE_METHOD(WeaponUpDlg, Show), ENGINE_METHOD(WeaponUpDlg, OpenMerge),
               ENGINE_METHOD(WeaponUpDlg, MergePlus), ENGINE_METHOD(WeaponUpDlg, MergeMinus),
               ENGINE_METHOD(WeaponUpDlg, OnMergeWeapon), ENGINE_METHOD(WeaponUpDlg, OnPrev),
               ENGINE_METHOD(WeaponUpDlg, OnNext), ENGINE_METHOD(WeaponUpDlg, OnEquip))
