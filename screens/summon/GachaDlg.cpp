/*
 * Draws, charges, grants and reveals batches of summoned items. A request sets the kind first;
 * then Paid or OnGachaAD waits for the gems or the ad reward, Take writes the draws into the
 * inventory and m_kSlotList, and PlayGacha shows them one by one. The items are granted before the
 * animation starts, so skipping it loses nothing. Auto mode leaves the animation out: the result
 * window's callback starts the next paid round for as long as m_bAuto is set. A running reveal
 * holds the time scale, the UI pause and m_bPlaying together, and they have to be released
 * together.
 */
#include "screens/summon/GachaDlg.h"

#include <array>
#include <string>
#include <utility>

#include "data/ZQArrayManager.h"
#include "data/ZQCoinManager.h"
#include "data/ZQEnum.h"
#include "data/ZQGlobal.h"
#include "data/ZQInvenManager.h"
#include "data/ZQPlayerPrefs.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "net/FirebaseManager.h"
#include "net/ZQADManager.h"
#include "screens/quest/TutoQuestDlg.h"
#include "screens/shop/WeaponRateDlg.h"
#include "screens/summon/ResultViewDlg.h"
#include "ui/MainUI.h"
#include "ui/NoticeMessage.h"
#include "ui/ScreenHooks.h"
#include "ui/ViewBuilder.h"

using ZQStruct::SLOTITEM;

namespace {

struct KindText {
    const char* title;
    const char* title2;
    const char* shop;
};
// The kind number is the index into this table, so the rows must stay in the order of the kind
// constants.
constexpr std::array<KindText, GachaDlg::kKinds> kKindText = {{
    {"무기소환", "공격력증가", "Shop_Weapon"},
    {"악세서리 소환", "체력증가", "Shop_Accessories"},
    {"유물소환", "", "Shop_Relic"},
    {"스킬카드소환", "", "Shop_Skill"},
}};

// Guards the table lookups, since a kind can come from other screens through the hooks.
bool IsKind(int k) { return k >= 0 && k < GachaDlg::kKinds; }

void SetShown(const engine::Handle<engine::GameObject>& h, bool on) {
    if (auto* g = h.Get()) g->SetActive(on);
}

// The analytics count of a paid batch: relics and skill cards count one size down.
const char* PaidCountText(int kind, int n) {
    const bool small = kind == GachaDlg::kRelic || kind == GachaDlg::kSkill;
    if (n == 33) return small ? "11회" : "33회";
    if (n == 11) return small ? "1회" : "11회";
    return "1회";
}

// Names the stored values of one kind's ad summon: limit counts the ads used, count holds the next
// batch size and timer is set after each reward. The last one is the analytics event.
struct AdKeys {
    const char* limit;
    const char* count;  // null: always one card
    const char* timer;
    const char* event;
};
// Relics have no ad summon.
const AdKeys* AdKeysOf(int kind) {
    // The table is static because OnGachaAD keeps a pointer into it until the ad's reward arrives.
    static const AdKeys keys[] = {
        {"WeaponGachaADLimt", "WeaponGachaADCount", "WeaponGachaADTimer", "Shop_Ad_Weapon"},
        {"AcceryGachaADLimt", "AcceryGachaADCount", "AcceryGachaADTimer", "Shop_Ad_Accessories"},
        {"SkillGachaADLimt", nullptr, "SkillGachaADTimer", "Shop_Ad_Skill"},
    };
    if (kind == GachaDlg::kWeapon) return &keys[0];
    if (kind == GachaDlg::kAccessory) return &keys[1];
    if (kind == GachaDlg::kSkill) return &keys[2];
    return nullptr;
}

// The draws of a batch, made before anything is paid or granted: the summon
// level follows the batch's own count, as granting it one by one would.
std::vector<SLOTITEM*> Draw(int kind, int cnt) {
    std::vector<SLOTITEM*> picks;
    auto* inven = ZQInvenManager::Instance();
    auto* arrays = ZQArrayManager::Instance();
    // An empty result stands for a refused batch, and callers then neither charge nor grant.
    if (!inven || !arrays || cnt <= 0) return picks;
    // Only weapons and accessories have a summon level. The other kinds keep a null rate and stay
    // at level 1.
    const SLOTITEM* rate = nullptr;
    if (kind == GachaDlg::kWeapon) rate = inven->GetItem(GachaDlg::kWeaponRate);
    if (kind == GachaDlg::kAccessory) rate = inven->GetItem(GachaDlg::kAccessoryRate);
    // Level and count are local copies, so a trial draw changes nothing in the inventory.
    int level = rate ? rate->NLevel() : 1;
    double count = rate ? rate->NCount() : 0;
    const int maxLevel = rate && rate->ItemData() ? rate->ItemData()->MaxLevel : 0;
    const bool tutorial =
        kind == GachaDlg::kWeapon && TutoQuestDlg::Instance() && TutoQuestDlg::Instance()->IsWeaponQuest();
    for (int i = 1; i <= cnt; ++i) {
        SLOTITEM* rec = nullptr;
        switch (kind) {
            case GachaDlg::kWeapon:
                // During the weapon quest the result is fixed: a batch of 11 gives items 1 to 7
                // once each and then item 8 four times.
                rec = tutorial ? inven->GetItem(i <= 7 ? i : 8) : arrays->GetWeaponGacha(level);
                break;
            case GachaDlg::kAccessory: rec = arrays->GetAccessoryGacha(level); break;
            case GachaDlg::kRelic: rec = arrays->GetReliceGacha(); break;
            case GachaDlg::kSkill: rec = arrays->GetSkillGacha(); break;
            default: break;
        }
        if (!rec) {
            engine::Log::Warning("GachaDlg: no record to draw for kind " + std::to_string(kind) + " at summon level " +
                                 std::to_string(level) + "; the batch is refused");
            // One missing record drops the picks made so far, so a batch is drawn whole or not at
            // all.
            return {};
        }
        picks.push_back(rec);
        if (rate) {
            count += 1;
            // The level rises for the draws after the one that reaches the threshold. If level 1
            // ended at 100 and the count stood at 98, the second draw would reach 100 and the
            // third would use level 2. A maxLevel of 0 sets no upper bound.
            if (count >= ZQGlobal::GetRateLevelCount(level) && (maxLevel <= 0 || level < maxLevel)) ++level;
        }
    }
    return picks;
}

// Draws come as plain pointers, but the result list needs the inventory's shared ownership. The
// record is found again by its id, which starts at 1, and an id out of range gives null.
std::shared_ptr<SLOTITEM> Shared(const SLOTITEM& rec) {
    auto* inven = ZQInvenManager::Instance();
    const int id = rec.NItem();
    if (!inven || id < 1 || static_cast<std::size_t>(id) > inven->m_nInvenDB.size()) return nullptr;
    return inven->m_nInvenDB[static_cast<std::size_t>(id - 1)];
}

void RefreshMain() {
    if (auto* main = MainUI::Instance()) main->UpdateAllUI(false);
}

}  // namespace

void GachaDlg::Awake() {
    PopupWindow<GachaDlg>::Awake();
    // Other screens ask for a summon through this hook without knowing this class. The count
    // selects the way: 0 for an ad, 1, 11 or 33 for gems. False reports a request that was not
    // recognised.
    ScreenHooks::Summon.Set(*this, [](GachaDlg& dlg, int kind, int count) {
        if (!IsKind(kind)) return false;
        // The kind has to be set before the calls below, because they read it from _nType.
        dlg.m_nType(kind);
        switch (count) {
            case 0: dlg.OnGachaAD(nullptr); return true;
            case 1: dlg.OnGacha1(nullptr); return true;
            case 11: dlg.OnGacha11(nullptr); return true;
            case 33: dlg.OnGacha33(nullptr); return true;
            default: return false;
        }
    });
    ScreenHooks::ShowGacha.Set(*this, [](GachaDlg& dlg, int kind) {
        if (!IsKind(kind)) return false;
        dlg.Show(kind, [] {});
        return true;
    });
}

// Only a reveal of this window is undone; otherwise the pause may belong to another screen.
void GachaDlg::OnDestroy() {
    // the scene goes: its time scale and pause must not outlive it
    if (m_bPlaying) {
        engine::Time::timeScale(1);
        ZQGlobal::g_bUIPause = false;
    }
}

// A number that is no kind is stored too but leaves the titles alone; the summon functions check
// the kind again before they use it.
void GachaDlg::m_nType(int v) {
    _nType = v;
    if (!IsKind(v)) return;
    if (auto* t = m_kTitle.Get()) t->text(kKindText[static_cast<std::size_t>(v)].title);
    if (auto* t = m_kTitle2.Get()) t->text(kKindText[static_cast<std::size_t>(v)].title2);
}

void GachaDlg::ShowEffect(bool on) {
    if (IsKind(_nType) && static_cast<std::size_t>(_nType) < m_gEffect.size())
        SetShown(m_gEffect[static_cast<std::size_t>(_nType)], on);
}

void GachaDlg::ShowPlaying(bool playing) {
    SetShown(m_HideUI, !playing);
    SetShown(m_ShowUI, playing);
}

// Switches the menus, backgrounds and effects of all kinds off before turning on those of the
// chosen one, so nothing of the kind shown before remains. The intro started at the end holds the
// UI pause until IStart runs OnSkip.
void GachaDlg::Show(int nType, CBFunction func) {
    for (auto& m : m_gMenu) SetShown(m, false);
    for (auto& b : m_gBkImage) SetShown(b, false);
    for (auto& e : m_gEffect) SetShown(e, false);
    if (IsKind(nType)) {
        const auto k = static_cast<std::size_t>(nType);
        if (k < m_gMenu.size()) SetShown(m_gMenu[k], true);
        if (k < m_gBkImage.size()) SetShown(m_gBkImage[k], true);
        if (k < m_gEffect.size()) SetShown(m_gEffect[k], true);
    }
    ZQGlobal::g_bUIPause = true;
    m_bPlaying = true;
    ShowPlaying(false);
    if (auto* t = m_kCount.Get()) t->text("");
    m_nType(nType);
    Open();
    StopCoroutine("IStart");
    StartCoroutine(IStart(std::move(func)));
}

engine::Routine GachaDlg::IStart(CBFunction func) {
    co_await engine::WaitForSeconds(WaitTime);
    // The callback runs before OnSkip, so anything it changes is in place when the result is
    // listed.
    if (func) func();
    ShowEffect(false);
    // OnSkip stops all coroutines of this window, this one included, so it has to be the last
    // step.
    OnSkip();
}

// The one place where draws reach the inventory. It makes its own draw, so picks from an earlier
// trial draw are not the ones granted.
bool GachaDlg::Take(int kind, int cnt) {
    std::vector<SLOTITEM*> picks = Draw(kind, cnt);
    // Leaves before the list is cleared, so a refused batch keeps the previous result.
    if (picks.empty()) return false;
    m_kSlotList.clear();
    auto* inven = ZQInvenManager::Instance();
    for (SLOTITEM* rec : picks) {
        // Handles an item's first arrival. Skill cards are left out because NUsed 0 means not
        // learned for them, and a card alone doesn't teach the skill. If a batch holds the same
        // item twice, the second draw finds NUsed set and logs nothing.
        if (kind != kSkill && rec->NUsed() == 0) {
            rec->NUsed(3);
            const std::string title = rec->ItemData() ? rec->ItemData()->m_szTitle : std::string();
            if (kind == kWeapon) FirebaseManager::LogEvent("Equip_Weapon", "무기", title);
            if (kind == kAccessory) FirebaseManager::LogEvent("Equip_Accessories", "악세세리", title);
            if (kind == kRelic) FirebaseManager::LogEvent("Equip_Relic", "유물", title);
        }
        // Counts each draw by itself, so an item drawn three times gains three.
        rec->NCount(rec->NCount() + 1);
        if (auto p = Shared(*rec)) m_kSlotList.push_back(p);
        // Id 0 stands for a kind without a summon level. For the others the rate record gains one
        // per draw, the same steps Draw assumed when it moved the level along.
        const int rateId = kind == kWeapon ? kWeaponRate : kind == kAccessory ? kAccessoryRate : 0;
        if (SLOTITEM* rate = rateId && inven ? inven->GetItem(rateId) : nullptr) rate->NCount(rate->NCount() + 1);
    }
    return true;
}

bool GachaDlg::TakeWeapon(int cnt) { return Take(kWeapon, cnt); }
bool GachaDlg::TakeAccery(int cnt) { return Take(kAccessory, cnt); }
bool GachaDlg::TakeRelice(int cnt) { return Take(kRelic, cnt); }
bool GachaDlg::TakeSkill(int cnt) { return Take(kSkill, cnt); }

void GachaDlg::Paid(int n, CallBackFunction cbfunc) {
    // A summon by hand ends auto mode.
    m_bAuto = false;
    // The kind is kept for the callback, since _nType may have changed by the time the payment is
    // done.
    const int kind = _nType;
    const int price = ZQGlobal::GachaPrice(kind, n);
    auto* coins = ZQCoinManager::Instance();
    if (!IsKind(kind) || price <= 0 || !coins) {
        engine::Log::Warning("GachaDlg: no summon of " + std::to_string(n) + " for kind " + std::to_string(kind));
        return;
    }
    // the draw comes first: a batch that cannot be drawn is not paid for
    if (Draw(kind, n).empty()) return;
    // The callback holds a handle instead of this, so it can tell when the window has been
    // destroyed in the meantime.
    engine::Handle<GachaDlg> self(this);
    coins->AddCoin(ZQEnum::COIN::GEM, -price, [self, kind, n, cbfunc] {
        GachaDlg* dlg = self.Get();
        if (!dlg) return;
        dlg->Take(kind, n);
        RefreshMain();
        // Tells PlayGacha that the batch is already granted; without it the items would be given
        // twice.
        dlg->m_bRevealTaken = true;
        dlg->PlayGacha(n);
        if (cbfunc) cbfunc();
        FirebaseManager::LogEvent(kKindText[static_cast<std::size_t>(kind)].shop, "뽑기회수", PaidCountText(kind, n));
    });
}

void GachaDlg::OnGacha1(CallBackFunction cbfunc) { Paid(1, std::move(cbfunc)); }
void GachaDlg::OnGacha11(CallBackFunction cbfunc) { Paid(11, std::move(cbfunc)); }
void GachaDlg::OnGacha33(CallBackFunction cbfunc) { Paid(33, std::move(cbfunc)); }

void GachaDlg::OnGachaAD(CallBackFunction cbfunc) {
    m_bAuto = false;
    const int kind = _nType;
    const AdKeys* keys = AdKeysOf(kind);
    if (!keys) {
        engine::Log::Warning("GachaDlg: kind " + std::to_string(kind) + " has no ad summon");
        return;
    }
    // The stored number starts at 0, so 0, 1 and 2 pass and the fourth attempt is turned away.
    if (ZQPlayerPrefs::GetInt(keys->limit) > 2) {
        NoticeMessage::Show("하루 제한 횟수를 초과하였습니다!");
        return;
    }
    auto* ads = ZQADManager::Instance();
    if (!ads) return;
    engine::Handle<GachaDlg> self(this);
    // the kind is the one asked for, whatever the screen shows when the reward comes
    ads->RewardShow([self, kind, keys, cbfunc] {
        GachaDlg* dlg = self.Get();
        if (!dlg) return;
        int size = 1;
        // The batch grows with each ad: an unset value gives 11 and stores 12, the next gives 12
        // and stores 13, up to 33, where it stays. Kinds without a count key get one card.
        if (keys->count) {
            size = ZQPlayerPrefs::GetInt(keys->count);
            if (size < 12) size = 11;
        }
        // A refused draw returns before anything is stored, so it uses up neither the limit nor
        // the timer.
        if (!dlg->Take(kind, size)) return;
        if (keys->count && size <= 32) ZQPlayerPrefs::SetInt(keys->count, size + 1);
        const int used = ZQPlayerPrefs::GetInt(keys->limit);
        ZQPlayerPrefs::SetInt(keys->timer, 3600);
        ZQPlayerPrefs::SetInt(keys->limit, used + 1);
        // The screen may have moved to another kind while the ad ran; effects and titles must fit
        // the granted batch.
        dlg->m_nType(kind);
        dlg->m_bRevealTaken = true;
        dlg->PlayGacha(size);
        if (cbfunc) cbfunc();
        FirebaseManager::LogEvent(keys->event, "뽑기회수", keys->count ? std::to_string(used) : std::string("1회"));
    });
}

void GachaDlg::PlayGacha(int cnt) {
    // the batch is in the inventory before the reveal shows it
    if (!m_bRevealTaken && !Take(_nType, cnt)) return;
    m_bRevealTaken = false;
    Open();
    m_nCount = cnt;
    StopCoroutine("IPlayGacha");
    // Started by name, which is why IPlayGacha stands in the method table at the end.
    StartCoroutine("IPlayGacha");
}

engine::Routine GachaDlg::IPlayGacha() {
    ShowEffect(true);
    ZQGlobal::g_bUIPause = true;
    m_bPlaying = true;
    co_await engine::WaitForSeconds(5);
    // The time scale changes only after the opening wait, so the effect plays its five seconds at
    // the scale it started with.
    engine::Time::timeScale(TimeScaledata);
    ShowPlaying(true);
    m_nNowCount = 0;
    // Works on a copy, because another Take may replace m_kSlotList while this coroutine waits
    // between frames.
    const auto batch = m_kSlotList;
    for (const auto& rec : batch) {
        // The flag lives on the heap and is shared with the callback, so a late callback stays
        // valid even if this coroutine has been stopped.
        auto done = std::make_shared<bool>(false);
        // Without an animation or a record the item counts as shown at once, so the wait below
        // cannot hang.
        if (auto* fx = m_gGachaEffect.Get(); fx && rec) fx->Begin(rec->NItem(), [done] { *done = true; });
        else *done = true;
        while (!*done) co_await engine::NextFrame{};
        ++m_nNowCount;
        if (auto* t = m_kCount.Get()) t->text(engine::Format("{0}/{1}", m_nNowCount, m_nCount));
    }
    // Pause and time scale are released before the result window opens, so it runs at normal
    // speed.
    EndReveal();
    if (auto* result = ResultViewDlg::Own()) result->SetAuto(false);
    ListResult();
    ShowPlaying(false);
}

void GachaDlg::EndReveal() {
    ShowEffect(false);
    ZQGlobal::g_bUIPause = false;
    m_bPlaying = false;
    engine::Time::timeScale(1);
}

void GachaDlg::ListResult() {
    auto* result = ResultViewDlg::Own();
    if (!result) return;
    engine::Handle<GachaDlg> self(this);
    // The callback leads to PlayAuto, which does nothing unless auto mode is on, so the same
    // listing serves single summons as well.
    result->Show(m_kSlotList, [self] {
        if (GachaDlg* dlg = self.Get()) dlg->PlayAuto(0);
    });
}

void GachaDlg::OnSkip() {
    ShowPlaying(false);
    m_bExit = true;
    // Ends the intro, a running reveal and a waiting auto round alike.
    StopAllCoroutines();
    // The item animation runs coroutines of its own, which the call above doesn't reach.
    if (auto* fx = m_gGachaEffect.Get()) {
        fx->StopAllCoroutines();
        fx->gameObject()->SetActive(false);
    }
    EndReveal();
    // Lists the whole batch, including items whose animation was still to come.
    ListResult();
}

void GachaDlg::OnAuto(int cnt) {
    m_bAuto = true;
    m_nCount = cnt;
    PlayAuto(0);
}

void GachaDlg::PlayAuto(float fWait) {
    if (!m_bAuto) return;
    // Stops a round that is still waiting, so that two rounds don't run side by side.
    StopCoroutine("IAutoPlay");
    StartCoroutine(IAutoPlay(fWait));
}

engine::Routine GachaDlg::IAutoPlay(float fWait) {
    engine::Time::timeScale(TimeScaledata);
    const int kind = _nType;
    const int n = m_nCount;
    const int price = ZQGlobal::GachaPrice(kind, n);
    auto* coins = ZQCoinManager::Instance();
    // A round without a price or a possible draw ends auto mode before any gems are spent.
    if (price <= 0 || !coins || Draw(kind, n).empty()) {
        m_bAuto = false;
        co_return;
    }
    bool paid = false;
    // The result is read right after the call, so only a callback run inside AddCoin counts as
    // payment. If it isn't called, auto mode ends.
    coins->AddCoin(ZQEnum::COIN::GEM, -price, [&paid] { paid = true; });
    if (!paid) {
        m_bAuto = false;
        co_return;
    }
    // paid and granted together: the waits below only pace the listing
    Take(kind, n);
    RefreshMain();
    co_await engine::WaitForSeconds(0.5f);
    // The callback below passes 1, so later rounds wait 1.5 seconds in all while the first waits
    // 0.5, both measured in scaled time.
    co_await engine::WaitForSeconds(fWait);
    // Close may have ended auto mode during the waits. The batch is in the inventory by then and
    // only its listing is dropped.
    if (!m_bAuto) co_return;
    auto* result = ResultViewDlg::Own();
    if (!result) co_return;
    engine::Handle<GachaDlg> self(this);
    // Keeps the chain going: the result window's callback starts the next paid round, until
    // m_bAuto is cleared or a payment fails.
    result->Show(m_kSlotList, [self] {
        if (GachaDlg* dlg = self.Get()) dlg->PlayAuto(1);
    });
}

void GachaDlg::Close() {
    engine::Time::timeScale(1);
    // Ends the auto chain, since PlayAuto and a waiting round both check this flag.
    m_bAuto = false;
    // The pause is lifted only if this window set it, while the time scale goes back to 1 in any
    // case, because auto rounds change it without m_bPlaying.
    if (m_bPlaying) {
        ZQGlobal::g_bUIPause = false;
        m_bPlaying = false;
    }
    ShowEffect(false);
    PopupWindow<GachaDlg>::Close();
}

void GachaDlg::BuildView(engine::GameObject& root) {
    ViewBuilder<GachaDlg> v(root);
    auto view = v.Image("View").Visible();
    for (std::size_t k = 0; k < kKinds; ++k) {
        const std::string n = std::to_string(k);
        view.Image("Bk" + n).Into(&GachaDlg::m_gBkImage, k).Active(false);
    }
    view.Label("Title").Bind(&GachaDlg::m_kTitle);
    view.Label("Title2").Bind(&GachaDlg::m_kTitle2);
    // what shows between reveals: the menus of each kind
    auto idle = view.Node("HideUI").Bind(&GachaDlg::m_HideUI);
    for (std::size_t k = 0; k < kKinds; ++k) {
        auto menu = idle.Node("Menu" + std::to_string(k)).Into(&GachaDlg::m_gMenu, k).Active(false);
        // The menu buttons don't call the window directly: a click goes to this component with the
        // kind as its argument, from there to ScreenHooks::Summon, and so to the handler set in
        // Awake.
        auto* shop = menu.Add<Shop1Function>();
        const int kind = static_cast<int>(k);
        const auto button = [&](const char* name, const char* label, const char* op) {
            menu.Button(name, label).With([shop, op, kind](engine::GameObject& g) {
                g.GetComponent<ZQButton>()->ClickFunction.AddPersistentListener(shop, op, engine::MethodArg(kind));
            });
        };
        button("Gacha1Btn", "1회", "OnGacha1");
        button("Gacha11Btn", "11회", "OnGacha11");
        // Relics get neither the batch of 33 nor an ad button; AdKeysOf has no entry for them
        // either.
        if (kind != kRelic) button("Gacha33Btn", "33회", "OnGacha33");
        if (kind != kRelic) button("GachaADBtn", "광고", "OnGachaAD");
        button("HelpBtn", "확률", "OnHelp");
    }
    idle.Button("CloseBtn", "닫기").Click("Close");
    // the reveal: its counter, the one-item animation and the skip
    auto playing = view.Node("ShowUI").Bind(&GachaDlg::m_ShowUI).Active(false);
    playing.Label("Count").Bind(&GachaDlg::m_kCount);
    playing.Button("SkipBtn", "스킵").Click("OnSkip");
    for (std::size_t k = 0; k < kKinds; ++k)
        view.Node("Effect" + std::to_string(k)).Into(&GachaDlg::m_gEffect, k).Active(false);
    auto reveal = view.Node("GachaEffect");
    auto* fx = reveal.Add<PlayGachaUI>();
    reveal.Bind(&GachaDlg::m_gGachaEffect);
    auto target = reveal.Node("Target");
    fx->m_Target = engine::Handle<engine::RectTransform>(engine::RectTransform::Of(&target.obj()));
    fx->m_TargetCircle = engine::Handle<engine::GameObject>(&target.Node("Circle").obj());
    fx->m_Item = engine::Handle<ZQImage>(target.Image<ZQImage>("Item").Get<ZQImage>());
    // Switched off last, once its parts are wired.
    reveal.Active(false);
}

void Shop1Function::OnGacha1(int num) { ScreenHooks::Summon(num, 1); }
void Shop1Function::OnGacha11(int num) { ScreenHooks::Summon(num, 11); }
void Shop1Function::OnGacha33(int num) { ScreenHooks::Summon(num, 33); }
// A count of 0 is the hook's sign for an ad summon.
void Shop1Function::OnGachaAD(int num) { ScreenHooks::Summon(num, 0); }
void Shop1Function::OnHelp() {
    if (auto* rate = WeaponRateDlg::Instance()) rate->Open();
}

ENGINE_METHODS(GachaDlg, ENGINE_METHOD(GachaDlg, Close), ENGINE_METHOD(GachaDlg, OnSkip),
               ENGINE_METHOD(GachaDlg, OnSummon1), ENGINE_METHOD(GachaDlg, OnSummon11),
               ENGINE_METHOD(GachaDlg, OnSummon33), ENGINE_METHOD(GachaDlg, OnSummonAD),
               ENGINE_METHOD(GachaDlg, IPlayGacha))
ENGINE_METHODS(Shop1Function, ENGINE_METHOD(Shop1Function, OnGacha1), ENGINE_METHOD(Shop1Function, OnGacha11),
               ENGINE_METHOD(Shop1Function, OnGacha33), ENGINE_METHOD(Shop1Function, OnGachaAD),
               ENGINE_METHOD(Shop1Function, OnHelp))
