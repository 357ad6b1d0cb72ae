/*
 * Shows a drawn batch as a grid of icons, starts the next summon from the same window, and builds
 * the summon menu and the list of summon-level rewards. Show stores the batch, opens the window
 * and starts a wait that runs the caller's func once the rows are in. The buttons go through
 * Resummon, which either hands a batch size to GachaDlg's auto-repeat or checks the gems and
 * starts one summon. The kind is read from GachaDlg on each use, so captions, prices and sizes
 * follow that screen. Reward rows compare their level with the summon level and record each claim.
 */
#include "screens/summon/ResultViewDlg.h"

#include <string>
#include <utility>

#include "data/ZQCoinManager.h"
#include "data/ZQEnum.h"
#include "data/ZQGlobal.h"
#include "data/ZQInvenManager.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Text.h"
#include "lib/ZQLib.h"
#include "screens/summon/GachaDlg.h"
#include "ui/ScreenHooks.h"
#include "ui/ViewBuilder.h"

namespace {

void SetShown(const engine::Handle<engine::GameObject>& h, bool on) {
    if (auto* g = h.Get()) g->SetActive(on);
}

// Without a translator installed the key itself is the text, so keys must be readable as they
// stand.
std::string Tr(const std::string& s) { return ZQLib::g_Localize ? ZQLib::g_Localize(s) : s; }

// Falls back to 0, the weapon kind, when there is no summon screen, so Open can still fill its
// labels.
int Kind() {
    const GachaDlg* g = GachaDlg::Instance();
    return g ? g->m_nType() : 0;
}

// No coin manager reads as a balance of 0, which makes Resummon refuse a summon with a price above
// 0.
double Gems() {
    const ZQCoinManager* coins = ZQCoinManager::Instance();
    return coins ? coins->GetCoin(ZQEnum::COIN::GEM) : 0;
}

// The two numbered buttons' batch sizes: skill cards one size down.
int FirstSize(int kind) { return kind == GachaDlg::kSkill ? 1 : 11; }
// Captions, prices and handlers must all take their size from this pair, or a button would charge
// for another batch than it names. Kind 3 gives 1 and 11, the other kinds 11 and 33.
int SecondSize(int kind) { return kind == GachaDlg::kSkill ? 11 : 33; }

}  // namespace

void ResultViewDlg::Awake() {
    // the item list's alias, and a handle of its own
    WindowUI<InvenListUI>::_Instance = engine::Handle<InvenListUI>(this);
    s_Own = engine::Handle<ResultViewDlg>(this);
    for (auto& v : m_visible) SetShown(v, false);
    OnceFunction();
    SetShown(m_gAutoMask, false);
}

// A window still open from the last batch is closed first, so each batch goes through a full Open.
// The earlier wait is stopped before the new one starts, since two running at once would each call
// their own func.
void ResultViewDlg::Show(const std::vector<std::shared_ptr<ZQStruct::SLOTITEM>>& klist, CBFunction func) {
    if (bShow) Close();
    if (auto* list = m_gScrollList.Get()) list->m_Type = ScrollListUI::TYPE::NONE;
    m_kList = klist;
    Open();
    StopCoroutine("IRunExit");
    StartCoroutine(IRunExit(std::move(func)));
}

engine::Routine ResultViewDlg::IRunExit(CBFunction func) {
    // the rows come in after their delay; the next step waits for every shown one
    const float limit = m_fRowWaitLimit;
    // Counts from the first check, one frame after the start. With a limit of 10 and frames of
    // 0.02 s the wait gives up after about 500 frames.
    float waited = 0;
    co_await engine::NextFrame{};
    for (;;) {
        bool all = true;
        // Only active rows are asked for, and those without a list are skipped, as they would hold
        // up the wait. With no rows at all the first pass already ends it.
        for (auto* row : gameObject()->GetComponentsInChildren<SlotItemUI>(false)) {
            if (!row->m_gList) continue;
            if (!row->m_bCreated) all = false;
        }
        if (all) break;
        waited += engine::Time::deltaTime();
        // Giving up leaves the loop but still reaches func, so a row that fails to appear delays
        // the caller without blocking it.
        if (waited >= limit) {
            engine::Log::Warning("ResultViewDlg: rows still hidden after " + std::to_string(limit) + " s; going on");
            break;
        }
        co_await engine::NextFrame{};
    }
    co_await engine::NextFrame{};
    if (func) func();
}

void ResultViewDlg::Open() {
    ScreenHooks::CheckClick();
    const int k = Kind();
    const bool skill = k == GachaDlg::kSkill;
    if (auto* t = m_kTexts[0].Get()) t->text(skill ? "1회" : "11회");
    if (auto* t = m_kTexts[1].Get()) t->text(skill ? "11회" : "33회");
    // Prices go to the first button set even for relics, whose own set has no price labels and
    // shows in its place.
    if (auto* t = m_kTextsPrice[0].Get()) t->text(std::to_string(ZQGlobal::GachaPrice(k, FirstSize(k))));
    if (auto* t = m_kTextsPrice[1].Get()) t->text(std::to_string(ZQGlobal::GachaPrice(k, SecondSize(k))));
    const bool relic = k == GachaDlg::kRelic;
    SetShown(m_gType[0], !relic);
    SetShown(m_gType[1], relic);
    SetGemText();
    InvenListUI::Open();
    BaseUI::m_gPopupUI = engine::Handle<BaseUI>(this);
}

void ResultViewDlg::Close() {
    InvenListUI::Close();
    BaseUI::m_gPopupUI = nullptr;
}

bool ResultViewDlg::IsAuto() const {
    const ZQButton* b = m_Auto.Get();
    return b && b->m_bShow();
}

void ResultViewDlg::SetAuto(bool on) {
    if (auto* b = m_Auto.Get()) {
        b->m_bShow(on);
        b->UpdateData();
    }
    if (!on) SetShown(m_gAutoMask, false);
}

// While auto-repeat is selected, leaving acts as a press on the toggle and the window stays open;
// with the toggle off, leaving closes it.
void ResultViewDlg::OnExit() {
    if (IsAuto()) {
        if (auto* b = m_Auto.Get()) b->ClickPlay();
        return;
    }
    OnClickClose();
}

// Auto-repeat is switched off before the summon screen closes. Stopping the coroutines also drops
// a row wait still running, so its func does not run after a close by the player.
void ResultViewDlg::OnClickClose() {
    if (auto* g = GachaDlg::Instance()) {
        g->OnAutoClose();
        g->Close();
    }
    StopAllCoroutines();
    Close();
}

// Selecting the toggle starts nothing. Its state is read by IsAuto at the next press of a numbered
// button, and that press starts the repeat.
void ResultViewDlg::OnAuto() { engine::Log::Info("오토시작"); }

void ResultViewDlg::OnAutoCancel() {
    engine::Log::Info("오토해제");
    if (auto* g = GachaDlg::Instance()) g->OnAutoClose();
    SetShown(m_gAutoMask, false);
}

void ResultViewDlg::SetGemText() {
    // Groups the thousands: 12345 shows as 12,345.
    if (auto* t = m_kGem.Get()) t->text(engine::Format("{0:#,0}", Gems()));
}

void ResultViewDlg::Resummon(int b, bool autoButton) {
    GachaDlg* gacha = GachaDlg::Instance();
    if (!gacha) return;
    // The price is not compared here on this path; the batch size goes straight to OnAuto. The
    // mask comes up with it and stays until OnAutoCancel or SetAuto(false) hides it.
    if (autoButton && IsAuto()) {
        gacha->OnAuto(b);
        SetShown(m_gAutoMask, true);
        return;
    }
    const int price = ZQGlobal::GachaPrice(gacha->m_nType(), b);
    // A balance equal to the price is enough: 300 gems pay for a price of 300.
    if (Gems() < price) {
        if (auto* m = m_kMessage.Get()) {
            // The label sits on a background built inactive, so the parent has to be switched on
            // for the text to be seen.
            if (auto* p = m->gameObject()->transform().parent()) p->gameObject()->SetActive(true);
            m->text(engine::Replace(Tr("{0} 부족합니다!"), "{0}", Tr("다이아")));
        }
        return;
    }
    SetGemText();
    // The callback runs later, perhaps after this window is gone, so it holds a handle and checks
    // it instead of keeping a raw pointer. It calls Close and not OnClickClose, which would close
    // the summon screen in the middle of the new batch.
    engine::Handle<ResultViewDlg> self(this);
    auto closeMe = [self] {
        if (auto* w = self.Get()) w->Close();
    };
    // Any size other than 1 or 11 ends up as a batch of 33, so a new size needs its own branch
    // here.
    if (b == 1) gacha->OnGacha1(closeMe);
    else if (b == 11) gacha->OnGacha11(closeMe);
    else gacha->OnGacha33(closeMe);
}

// The number in the name is the button's, not always the batch's: for skill cards this one draws 1
// and OnGacha33 draws 11.
void ResultViewDlg::OnGacha11() { Resummon(FirstSize(Kind()), true); }
void ResultViewDlg::OnGacha33() { Resummon(SecondSize(Kind()), true); }
// The relic set's single summon. It passes false, so it draws once even with auto-repeat selected.
void ResultViewDlg::OnGacha1() { Resummon(1, false); }

namespace {

// Both result windows list a batch as a grid of square item icons.
template <class W, class M>
void IconGrid(const ViewNode<W>& view, float cell, int columns, M list) {
    typename ViewNode<W>::ListLayout layout;
    layout.cellW = cell;
    layout.cellH = cell;
    layout.columns = columns;
    view.List("List", layout, [](ViewNode<W>& row) { row.template Image<ZQImage>("Icon"); }).list.Bind(list);
}

}  // namespace

// Handlers are bound by name, and the names used here are in the ENGINE_METHODS table at the end;
// renaming one means changing both places. Index 0 and 1 of the label arrays are the slots Open
// fills with the first and the second batch size.
void ResultViewDlg::BuildView(engine::GameObject& root) {
    ViewBuilder<ResultViewDlg> v(root);
    auto view = v.Image("View").Visible();
    IconGrid(view, 200, 5, &ResultViewDlg::m_gScrollList);
    view.Label("Gem").Bind(&ResultViewDlg::m_kGem);
    auto set0 = view.Node("Buttons").Into(&ResultViewDlg::m_gType, 0);
    auto first = set0.Button("Gacha11Btn", "").Click("OnGacha11");
    first.Label("Count").Into(&ResultViewDlg::m_kTexts, 0);
    first.Label("Price").Into(&ResultViewDlg::m_kTextsPrice, 0);
    auto second = set0.Button("Gacha33Btn", "").Click("OnGacha33");
    second.Label("Count").Into(&ResultViewDlg::m_kTexts, 1);
    second.Label("Price").Into(&ResultViewDlg::m_kTextsPrice, 1);
    // Starts hidden; Open shows either this set or the other according to the kind.
    auto set1 = view.Node("RelicButtons").Into(&ResultViewDlg::m_gType, 1).Active(false);
    set1.Button("Gacha1Btn", "1회").Click("OnGacha1");
    set1.Button("Gacha11Btn", "11회").Click("OnGacha11");
    // the toggle alone in its group: a second press turns it off
    auto autoGroup = view.Node("AutoGroup");
    autoGroup.Button("AutoBtn", "오토").Bind(&ResultViewDlg::m_Auto).Click("OnAuto").With([&v](engine::GameObject& g) {
        auto* b = g.GetComponent<ZQButton>();
        b->m_nLayer = 1;
        b->m_bToggle = true;
        // The toggle starts unselected, so the first summon after building is a single one unless
        // the player selects it.
        b->m_bShow(false);
        b->HideClickFunction.AddPersistentListener(&v.window(), "OnAutoCancel");
    });
    view.Image("AutoMask").Bind(&ResultViewDlg::m_gAutoMask).Active(false);
    view.Button("ExitBtn", "닫기").Click("OnExit");
    view.Image("MessageBk").Active(false).Label("Message").Bind(&ResultViewDlg::m_kMessage);
}

void ResultMiniViewDlg::BuildView(engine::GameObject& root) {
    ViewBuilder<ResultMiniViewDlg> v(root);
    auto view = v.Node("View").Visible();
    IconGrid(view, 160, 6, &ResultMiniViewDlg::m_gScrollList);
}

// ---- summon-level rewards ----

ZQStruct::SLOTITEM* SummonSlot::RewardRecord(bool weapons, int level) {
    // only levels 2 to 9 have a reward record
    if (level < 2 || level > 9) return nullptr;
    // The two blocks of records follow each other without overlap: weapon levels 2 to 9 are items
    // 359 to 366, accessory levels 2 to 9 are items 367 to 374. A wider level range would run one
    // block into the other.
    auto* inven = ZQInvenManager::Instance();
    return inven ? inven->GetItem(level + (weapons ? 357 : 365)) : nullptr;
}

// Compares the whole condition text, so it must stay the same as the one SummonsDlg::BuildView
// sets. Anything else, a missing list included, counts as accessories.
bool SummonSlot::IsWeaponList() const {
    const ScrollListUI* list = m_gList.Get();
    return list && list->m_szCondition == "Type=1";
}

int SummonSlot::RowLevel() const {
    const ScrollListUI* list = m_gList.Get();
    // Level 0 has no reward record, so a row without a list can't be claimed.
    return list ? list->GetInt(m_nNumber, "Level") : 0;
}

namespace {
int SummonLevel(bool weapons) {
    auto* inven = ZQInvenManager::Instance();
    const ZQStruct::SLOTITEM* rate =
        inven ? inven->GetItem(weapons ? GachaDlg::kWeaponRate : GachaDlg::kAccessoryRate) : nullptr;
    // A missing record counts as level 0, which keeps every row of level 1 or higher locked.
    return rate ? rate->NLevel() : 0;
}
}  // namespace

// A row is locked, claimable or claimed. At summon level 4 the row of level 5 shows the locked
// mark, while the row of level 4 shows the button or the claimed mark by its record's NUsed. A
// reached level outside 2 to 9 shows none of the three.
bool SummonSlot::UpdateData() {
    SetShown(m_gNotUse, false);
    const bool weapons = IsWeaponList();
    const int level = RowLevel();
    if (SummonLevel(weapons) < level) {
        SetShown(m_gNotUse, true);
        SetShown(m_gUseObject[0], false);
        SetShown(m_gUseObject[1], false);
    } else if (const ZQStruct::SLOTITEM* rec = RewardRecord(weapons, level)) {
        const bool claimed = rec->NUsed() != 0;
        SetShown(m_gUseObject[0], !claimed);
        SetShown(m_gUseObject[1], claimed);
    } else {
        SetShown(m_gUseObject[0], false);
        SetShown(m_gUseObject[1], false);
    }
    return SlotItemUI::UpdateData();
}

void SummonSlot::OnClick() {
    const bool weapons = IsWeaponList();
    const int level = RowLevel();
    // Level, claim and summon level are looked up again at the press instead of relying on what
    // UpdateData last drew.
    ZQStruct::SLOTITEM* reward = RewardRecord(weapons, level);
    // the button is the only way here, but a stale row must not pay twice
    if (!reward || reward->NUsed() != 0 || SummonLevel(weapons) < level) {
        engine::Log::Warning("SummonSlot: level " + std::to_string(level) + " reward refused");
        return;
    }
    const ScrollListUI* list = m_gList.Get();
    auto* inven = ZQInvenManager::Instance();
    ZQStruct::SLOTITEM* item = list && inven ? inven->GetItem(list->GetInt(m_nNumber, "Item")) : nullptr;
    if (!item) {
        engine::Log::Warning("SummonSlot: level " + std::to_string(level) + " names no item");
        return;
    }
    int count = list->GetInt(m_nNumber, "count");
    // A count of 0 in the table pays one item.
    if (count == 0) count = 1;
    if (count < 0) {
        engine::Log::Warning("SummonSlot: negative reward count refused");
        return;
    }
    const int gem = ZQEnum::CoinItem(ZQEnum::COIN::GEM);
    // Gems are a balance of the coin manager, so they are added there; other items, and gems when
    // there is no coin manager, raise the item's own count.
    if (auto* coins = ZQCoinManager::Instance(); coins && item->NItem() == gem)
        coins->AddCoin(ZQEnum::COIN::GEM, count);
    else item->NCount(item->NCount() + count);
    // Set after the payment and before the redraw: the refusals above leave the reward open to
    // claim, and UpdateData needs the new value to swap the button for the claimed mark.
    reward->NUsed(1);
    UpdateData();
    SlotItemUI::OnClick();
}

void SummonPopup::BuildView(engine::GameObject& root) {
    ViewBuilder<SummonPopup> v(root);
    auto view = v.Node("View").Visible();
    // a section per kind; its buttons pick the kind, then summon
    static const char* const kSections[GachaDlg::kKinds] = {"Weapon", "Accessory", "Relic", "Skill"};
    // The loop index is both the section's name and the kind passed to the shop, so the names must
    // keep the order of GachaDlg's kind constants.
    for (int kind = 0; kind < GachaDlg::kKinds; ++kind) {
        auto section = view.Node(kSections[kind]);
        auto* shop = section.Add<Shop1Function>();
        const auto button = [&](const char* name, const char* label, const char* op) {
            // Shop, method name and kind are copied into the inner lambda, and the kind is stored
            // with the listener, so each button keeps the kind of its own section.
            section.Button(name, label).With([shop, op, kind](engine::GameObject& g) {
                g.GetComponent<ZQButton>()->ClickFunction.AddPersistentListener(shop, op, engine::MethodArg(kind));
            });
        };
        button("Gacha1Btn", "1회", "OnGacha1");
        button("Gacha11Btn", "11회", "OnGacha11");
        // Relics are offered in batches of 1 and 11 only, without the ad summon.
        if (kind != GachaDlg::kRelic) {
            button("Gacha33Btn", "33회", "OnGacha33");
            button("GachaADBtn", "광고", "OnGachaAD");
        }
        section.Button("HelpBtn", "확률").With([shop](engine::GameObject& g) {
            g.GetComponent<ZQButton>()->ClickFunction.AddPersistentListener(shop, "OnHelp");
        });
    }
}

void SummonsDlg::Awake() {
    PopupWindow<SummonsDlg>::Awake();
    // Lets other screens open this window through the hook without knowing its class.
    ScreenHooks::OpenSummons.Set(*this, [](SummonsDlg& dlg) { dlg.Open(); });
}

void SummonsDlg::UpdateData() {
    // Inactive lists are included, so a reward list that is hidden at the moment is refreshed as
    // well.
    for (auto* list : gameObject()->GetComponentsInChildren<ScrollListUI>(true)) {
        list->m_kParentUI = engine::Handle<BaseUI>(this);
        list->UpdateData(nullptr, true);
    }
}

void SummonsDlg::BuildView(engine::GameObject& root) {
    ViewBuilder<SummonsDlg> v(root);
    auto view = v.Image("View").Visible();
    // the summon-level rewards of both kinds
    for (int weapons = 1; weapons >= 0; --weapons) {
        typename ViewNode<SummonsDlg>::ListLayout layout;
        layout.cellH = 160;
        auto parts = view.List(weapons ? "WeaponRewards" : "AccessoryRewards", layout, [](ViewNode<SummonsDlg>& row) {
            row.Node("NotUse").Active(false);
            row.Button("ClaimBtn", "받기");
            row.Image("Claimed").Active(false);
        });
        parts.scroll->m_szValues = "Tarnwick - 소환레벨보상";
        // This text also tells each row its kind, through SummonSlot::IsWeaponList.
        parts.scroll->m_szCondition = weapons ? "Type=1" : "Type=2";
        // the row template is a reward row
        engine::GameObject& tmpl = parts.row.obj();
        // SummonSlot is itself a SlotItemUI, so the plain one is removed at once; otherwise the
        // row would carry two and a lookup could find the wrong one.
        if (auto* plain = tmpl.GetComponent<SlotItemUI>()) engine::Runtime::DestroyNow(*plain);
        auto* slot = tmpl.AddComponent<SummonSlot>();
        // The three names must match the children made in the row lambda above, as the result of
        // Find is used without a null check.
        slot->m_gNotUse = engine::Handle<engine::GameObject>(tmpl.transform().Find("NotUse")->gameObject());
        slot->m_gUseObject[0] = engine::Handle<engine::GameObject>(tmpl.transform().Find("ClaimBtn")->gameObject());
        slot->m_gUseObject[1] = engine::Handle<engine::GameObject>(tmpl.transform().Find("Claimed")->gameObject());
        // The list must be pointed at the new component, since the plain row component has just
        // been destroyed.
        parts.scroll->m_kTemplate = engine::Handle<SlotItemUI>(slot);
    }
    view.Button("CloseBtn", "닫기").Click("Close");
}

ENGINE_METHODS(ResultViewDlg, ENGINE_METHOD(ResultViewDlg, OnClickClose), ENGINE_METHOD(ResultViewDlg, OnAuto),
               ENGINE_METHOD(ResultViewDlg, OnAutoCancel), ENGINE_METHOD(ResultViewDlg, OnGacha11),
               ENGINE_METHOD(ResultViewDlg, OnGacha33), ENGINE_METHOD(ResultViewDlg, OnGacha1),
               ENGINE_METHOD(ResultViewDlg, OnExit), )
ENGINE_NO_METHODS(ResultMiniViewDlg)
ENGINE_NO_METHODS(SummonSlot)
ENGINE_NO_METHODS(SummonPopup)
ENGINE_METHODS(SummonsDlg, ENGINE_METHOD(SummonsDlg, Close))
