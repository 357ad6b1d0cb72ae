/*
 * Runs the game page: starts stage runs, plays them one after another, settles their results and
 * answers the page's buttons. StagePlay stores kind, stage, time limit and callback in StageType,
 * NowStage, m_gTimer and SuccessFunction, then restarts the IPlay routine. IPlay drives the hero
 * until IsExit says stop, calls Success on a win, and falls back to an ordinary hunt. BuildView
 * creates the controls and fills the button, group and list arrays in an order that the handlers
 * index by number, so it has to come before Open, which starts the first run.
 */
#include "battle/GamePlay.h"

#include "lib/ZQWhole.h"
#include "ui/ViewBuilder.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/BossTitle.h"
#include "battle/CameraShake.h"
#include "battle/DigItem.h"
#include "battle/ZQHero.h"
#include "battle/ZQMobManager.h"
#include "battle/ZQSimob.h"
#include "battle/ZQSkillManager.h"
#include "battle/ZQStageManager.h"
#include "data/SLOTITEM.h"
#include "data/ZQArrayManager.h"
#include "data/ZQBgmManager.h"
#include "data/ZQCoinManager.h"
#include "data/ZQGlobal.h"
#include "data/ZQHeroManager.h"
#include "data/ZQInvenManager.h"
#include "data/ZQPlayerPrefs.h"
#include "data/ZQResourceManager.h"
#include "engine/Animation.h"
#include "engine/Camera.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/Tween.h"
#include "lib/ZQLib.h"
#include "net/ADMobmgr.h"
#include "net/FirebaseManager.h"
#include "net/ZQMainGame.h"
#include "net/ZQSocketManager.h"
#include "screens/inven/InvenListUI.h"
#include "screens/skill/ActiveSlot.h"
#include "screens/skill/SkillInfoSlot.h"
#include "ui/ZQButton.h"
#include "ui/WindowRegistry.h"
#include "ui/MapImageUI.h"
#include "ui/MessageBoxDlg.h"
#include "ui/NoticeMessage.h"
#include "ui/ScreenHooks.h"
#include "ui/ValueUI.h"
#include "ui/ZQShowUI.h"

using ZQEnum::COIN;
using ZQEnum::STAGETYPE;

namespace {

// The message handed to the menu buttons when StagePlay locks them for a special run.
constexpr const char* kMenuLocked = "전투 중에는 메뉴이동이 불가능합니다.";
// Has to match the number of names in kMenuButtons: a larger value would leave null names at the
// end of that array.
constexpr int kMenuGroups = 5;
constexpr int kLoadouts = 5;
constexpr int kHighlights = 3;
// The colour a loadout slot light has while no skill waits for a slot; StopHighlights returns to
// it after the pulsing.
const engine::Color kHighlightRest{0, 0, 0, 0.568f};

// The skill lists' rows beyond the default row's children.
struct SkillRows {
    // The row must already carry an InvenSlot, since the click is bound to that component; op is
    // the name of the slot's method, looked up as text.
    static engine::GameObject* RowButton(engine::GameObject& row, const char* name, const char* label,
                                         const char* op) {
        engine::GameObject* b = ViewTree::Button(row, name, label);
        b->GetComponent<ZQButton>()->ClickFunction.AddPersistentListener(row.GetComponent<InvenSlot>(), op);
        return b;
    }
    // cooldown or attacks, mana, and the equip button that says whether the loadout holds it
    static void Info(engine::GameObject& row) {
        // Used without a check, so this builder only fits rows built with a SkillInfoSlot, as
        // BuildView does for "SkillList".
        auto* slot = row.GetComponent<SkillInfoSlot>();
        slot->m_kText1 = engine::Handle<engine::Text>(ViewTree::Label(row, "Text1"));
        slot->m_kText2 = engine::Handle<engine::Text>(ViewTree::Label(row, "Text2"));
        slot->m_kText3 = engine::Handle<engine::Text>(ViewTree::Label(row, "Text3"));
        slot->m_kText4 = engine::Handle<engine::Text>(ViewTree::Label(row, "Text4"));
        engine::GameObject* equip = RowButton(row, "SkillEquipBtn", "슬롯장착", "OnSkillEquip");
        // The equip button's own label is kept in m_kEquip, so the slot can change the caption
        // later without searching for it.
        if (engine::Transform* label = equip->transform().Find("Label"))
            slot->m_kEquip = engine::Handle<engine::Text>(label->gameObject()->GetComponent<engine::Text>());
        RowButton(row, "SkillInfoBtn", "정보", "OnSkillInfo");
        RowButton(row, "SkillUpBtn", "강화", "OnSkillEnchant");
    }
    // the mark of a skill in the loadout
    static void Learned(engine::GameObject& row) {
        auto* flag = ViewTree::Node(row, "EquipFlag");
        flag->SetActive(false);
        // Needs a SkillSlot on the row, which is why BuildView pairs this builder with the
        // SkillInvenListUI list and not with the info rows.
        row.GetComponent<SkillSlot>()->m_gEquipFlag = engine::Handle<engine::GameObject>(flag);
    }
};

// An empty or expired handle is skipped, so the handlers below can switch parts of the view
// without checking that each one was built.
void SetShown(const engine::Handle<engine::GameObject>& h, bool on) {
    if (auto* obj = h.Get()) obj->SetActive(on);
}

void Sound(const char* name) {
    if (auto* res = ZQResourceManager::Instance()) res->Play2DSound(name);
}

double Coin(COIN c) {
    const auto* coins = ZQCoinManager::Instance();
    return coins ? coins->GetCoin(c) : 0;
}

void AddCoin(COIN c, double v) {
    if (auto* coins = ZQCoinManager::Instance()) coins->AddCoin(c, v);
}

// A balance as a whole number, without overflow on a damaged value.
int WholeCoin(COIN c) {
    const double v = Coin(c);
    // The range is checked before the conversion because casting such a double to int is
    // undefined: NaN, infinity and -5 give 0, and 3000000000 gives 2147483647.
    if (!std::isfinite(v) || v <= 0) return 0;
    return v >= 2147483647.0 ? 2147483647 : ZQWhole::ToInt(v);
}

// StageType is held as an int, so comparisons with the enum go through this.
int Kind(STAGETYPE t) { return static_cast<int>(t); }

void Banner(const engine::Handle<BossTitle>& h) {
    if (auto* b = h.Get()) b->Begin();
}

// The result event of a kind; nothing for those that log none.
const char* ResultEvent(int kind) {
    // An adventure gives nullptr here because IPlay names its result event itself, on a win as
    // well as on a defeat.
    switch (static_cast<STAGETYPE>(kind)) {
        case STAGETYPE::BOSS: return "Play_Boss_Result";
        case STAGETYPE::GRADE: return "Play_Character_Result";
        case STAGETYPE::FRIEND: return "Play_Colleague_Count";
        default: return nullptr;
    }
}

}  // namespace

// ================================================================== page ====

void GamePlay::Start() {
    // the menu shows once the page opens
    for (auto& b : m_gBtns)
        if (auto* btn = b.Get()) btn->gameObject()->SetActive(false);
}

// Brings the page to life in a fixed order: controls visible, weapon in the hero's hand, first
// hunt started, then the battle button and the stored loadout tab clicked. The hunt comes before
// the clicks and popups, so StageType and NowStage are already set when those handlers run.
void GamePlay::Open() {
    for (auto& b : m_gBtns)
        if (auto* btn = b.Get()) btn->gameObject()->SetActive(true);
    if (auto* img = m_kBkImage.Get()) img->gameObject()->SetActive(true);
    for (auto& i : m_kBkImages)
        if (auto* img = i.Get()) img->gameObject()->SetActive(true);
    PageUI<GamePlay>::Open();

    if (auto* bgm = ZQBgmManager::Instance()) bgm->PlayStage();
    Sound("UI_게임시작시");
    if (auto* hero = ZQHero::Instance()) {
        const std::string weapon = ZQHero::SelectedWeaponName();
        if (!weapon.empty()) hero->AttachWeapon(weapon);
    }
    const auto* profile = ZQHeroManager::Instance();
    // Without a profile the stage is 0, which IPlay raises to 1 when it has a stage list.
    StagePlay(profile ? profile->StageNumber() : 0, STAGETYPE::STAGE, nullptr);
    if (!m_gBtns.empty())
        if (auto* battle = m_gBtns[0].Get()) battle->ClickPlay();
    for (auto& o : m_gBkCancel) SetShown(o, false);
    // All the tabs are cleared first, so that just the one for SelectSkill is clicked into the
    // selected state; a stored number outside the tabs selects none.
    for (auto& t : m_SelectSkillbtn)
        if (auto* tab = t.Get()) tab->m_bShow(false);
    const int select = profile ? profile->SelectSkill : 0;
    if (select >= 0 && static_cast<std::size_t>(select) < m_SelectSkillbtn.size())
        if (auto* tab = m_SelectSkillbtn[static_cast<std::size_t>(select)].Get()) tab->ClickPlay();
    if (m_bToday) ScreenHooks::OpenDayCheck();
    if (auto* ad = ADMobmgr::Instance()) ad->Begin();
    RefreshSkillLists();
    ScreenHooks::OpenTutoQuest();
}

// There is nothing beneath this page to return to, so closing it asks the main game object to
// quit.
void GamePlay::Close() {
    if (auto* root = ZQMainGame::Instance()) root->Quit();
}

void GamePlay::Restart() {
    bShow = false;
    engine::SceneManager::LoadScene("LoadGame");
}

// The hook answers false when it could not open a window, which is logged so the click does not
// vanish silently; ranking and mail work the same way.
void GamePlay::OnOption() {
    if (!ScreenHooks::OpenOption()) engine::Log::Error("GamePlay: no settings window to open");
}

void GamePlay::OnRanking() {
    if (!ScreenHooks::OpenRanking()) engine::Log::Error("GamePlay: no ranking window to open");
}

void GamePlay::OnMail() {
    if (!ScreenHooks::OpenMail()) engine::Log::Error("GamePlay: no mailbox to open");
}

// Shows one menu group and hides the others. The m_Objects indexes come from BuildView: 0 is the
// list area, 1 the menu body and 2 the dungeon body. StagePlay also calls this with 0 to bring the
// battle group forward before a special run.
void GamePlay::OnMenu(int num) {
    // With no groups built, any number from 0 up passes this check, so the size is tested again
    // before the group is shown.
    if (num < 0 || (!m_gGroups.empty() && static_cast<std::size_t>(num) >= m_gGroups.size())) {
        engine::Log::Warning("GamePlay.OnMenu: no menu group " + std::to_string(num));
        return;
    }
    // the menu's lists only: the loadout bars are lists too and must stay open
    if (num == 2)
        for (auto& h : InvenLists)
            if (InvenListUI* list = h.Get(); list && list->IsShow()) list->Close();
    SetShown(m_gMenuOutline, true);
    m_nBtnNumber = num;
    SetShown(gskillActive, true);
    // Everything is hidden first and the wanted parts are shown afterwards, so nothing of the
    // previous group stays visible whichever one was open.
    for (auto& o : m_Objects) SetShown(o, false);
    for (auto& g : m_gGroups) SetShown(g, false);
    if (static_cast<std::size_t>(num) < m_gGroups.size()) SetShown(m_gGroups[static_cast<std::size_t>(num)], true);
    if (m_Objects.size() > 1) SetShown(m_Objects[1], true);
    // Group 4 needs the dungeon body on top of the common body. Group 3 is the one that goes
    // without the loadout bar, which was switched on for all of them above.
    if (num == 4 && m_Objects.size() > 2) SetShown(m_Objects[2], true);
    if (num == 3) SetShown(gskillActive, false);
    const auto* profile = ZQHeroManager::Instance();
    const int select = profile ? profile->SelectSkill : 0;
    if (select >= 0 && static_cast<std::size_t>(select) < m_SelectSkillbtn.size())
        if (auto* tab = m_SelectSkillbtn[static_cast<std::size_t>(select)].Get()) tab->ClickPlay();
}

// The counterpart of OnMenu: the menu outline and the loadout bar go away and the list area takes
// their place, with its first list brought up to date.
void GamePlay::OnHideClick() {
    SetShown(m_gMenuOutline, false);
    if (!m_Objects.empty()) {
        SetShown(m_Objects[0], true);
        if (auto* area = m_Objects[0].Get()) {
            auto lists = area->GetComponentsInChildren<InvenListUI>(false);
            if (!lists.empty()) lists.front()->UpdateData();
        }
    }
    SetShown(gskillActive, false);
}

// Selects the battle button, entry 0 of m_gBtns. IPlay calls this when a special run begins and
// OnResetBtn when it ends, so the two have to stay a pair.
void GamePlay::OnWarBtn() {
    if (m_gBtns.empty()) return;
    if (auto* battle = m_gBtns[0].Get()) {
        battle->m_bShow(true);
        battle->ClickPlay();
    }
}

void GamePlay::OnResetBtn() {
    if (m_gBtns.empty()) return;
    if (auto* battle = m_gBtns[0].Get()) {
        battle->m_bShow(false);
        battle->ClickPlay();
    }
}

// Fights the boss of the stage now being hunted, which may lie below the player's furthest
// progress.
void GamePlay::OnBossMap() { StagePlay(NowStage[0], STAGETYPE::BOSS, nullptr); }

// Pays for one level and hands out what comes with it. The price is that of the next level, so a
// level 9 character pays GetExp(10). It is read once, before any balance changes, and nothing is
// taken unless every check passes.
void GamePlay::OnLevelUP() {
    const auto* table = ZQArrayManager::Instance();
    const int level = WholeCoin(COIN::LEVEL);
    const double cost = table ? table->GetExp(level + 1) : 0;
    // past the end of the sheet the cost reads 0 or less: never free
    if (!table || !(cost > 0) || !std::isfinite(cost) || table->GetExpRate(level, Coin(COIN::EXP)) < 1) {
        Sound("UI_재화부족");
        return;
    }
    AddCoin(COIN::EXP, -cost);
    AddCoin(COIN::STATSPOINT, ZQGlobal::g_StatsCount);
    AddCoin(COIN::LEVEL, 1);
    // Reads the level back after the increase, so the slot rule is tested against the level just
    // reached, not the one just left.
    if (IsActiveSkillPlus(WholeCoin(COIN::LEVEL))) {
        if (auto* inven = ZQInvenManager::Instance()) inven->AddActiveSkill();
        NoticeMessage::Show("스킬 장착 슬롯이 추가되었습니다");
    }
    if (auto* inven = ZQInvenManager::Instance()) inven->Quest_Add(0);
    UpdateLevelUPEvent();
    Sound("UI_캐릭터_레벨업");
}

// True just at the level where the next skill slot opens. The test is for equality, so it has to
// be asked at every level: if the next slot opens at 20, asking at 19 or 21 gives false.
bool GamePlay::IsActiveSkillPlus(int level) const {
    const auto* profile = ZQHeroManager::Instance();
    const auto* table = ZQArrayManager::Instance();
    // A count of 9 may still grow to 10; from 10 on no further slot is offered.
    if (!profile || !table || profile->ActiveSkillCount > 9) return false;
    return level == table->GetSkillADDLevel(profile->ActiveSkillCount);
}

// Switches auto-skill on or off. Either an owned pass or a timer other than 0 is enough; with
// neither, m_bAutoPlay is left alone.
void GamePlay::OnAutoPlay() {
    auto* inven = ZQInvenManager::Instance();
    const bool owned = inven && inven->IsAutoSkillUser();
    const bool timed = ZQLib::ConvertInt(ZQPlayerPrefs::GetString("AutoSkillTimer")) != 0;
    if (!owned && !timed) {
        // auto-skill stays off; the offer of timed auto-skill opens instead
        engine::Log::Info("GamePlay.OnAutoPlay: no auto-skill pass");
        ScreenHooks::OpenAutoSkill();
        return;
    }
    auto* profile = ZQHeroManager::Instance();
    if (!profile) return;
    profile->m_bAutoPlay = !profile->m_bAutoPlay;
    // The flag was flipped just above, so it now holds the wanted state, and the skill manager is
    // started or stopped to agree with it.
    if (auto* skills = ZQSkillManager::Instance()) {
        if (profile->m_bAutoPlay)
            skills->AutoPlay();
        else
            skills->StopAutoPlay();
    }
    UpdateSubUI();
}

// The loadout is changed locally first and then reported, so the lists refresh at once without
// waiting for an answer from the server.
void GamePlay::OnSkillSelect(int num) {
    auto* inven = ZQInvenManager::Instance();
    if (!inven) return;
    inven->SelectSkill(num);
    if (auto* sock = ZQSocketManager::Instance()) sock->UpdateUser("SelectSkill", num);
    RefreshSkillLists();
}

void GamePlay::OnSkillReset() {
    // The answer may come after the page is gone, so the callback holds a handle and looks the
    // page up again instead of keeping this.
    engine::Handle<GamePlay> self(this);
    MessageBoxDlg::Ask(
        [self] {
            if (auto* skills = ZQSkillManager::Instance()) skills->OnSkillReset();
            if (auto* page = self.Get()) page->RefreshSkillLists();
        },
        nullptr, "스킬 초기화", "초기화 하시겠습니가?");
}

// First half of equipping a skill: remembers the item, shows the cancel control and lets the slot
// lights pulse. It ends in OnSkillEquipEnd when a slot is chosen, or in OnActiveCancel.
void GamePlay::OnSkillEquipBegin(const std::shared_ptr<ZQStruct::SLOTITEM>& Item) {
    for (auto& o : m_gBkCancel) SetShown(o, true);
    m_SkillWaitItem = Item;
    // The pulse has no end of its own (-1 loops), so each way out of the equip mode has to go
    // through StopHighlights.
    for (auto& h : m_kBkSkillActive)
        if (auto* img = h.Get()) engine::DOColor(img, {0.9f, 0.9f, 0.9f, 1}, 0.6f).SetLoops(-1, engine::LoopType::Yoyo);
}

// Second half: puts the waiting skill into slot nSlot. Without a waiting skill it just hides the
// cancel control, so a slot can be tapped outside the equip mode with no effect on the loadout.
void GamePlay::OnSkillEquipEnd(int nSlot) {
    for (auto& o : m_gBkCancel) SetShown(o, false);
    if (!m_SkillWaitItem) return;
    // A shared copy keeps the item alive for the server callback, even if OnActiveCancel clears
    // m_SkillWaitItem in the meantime.
    auto item = m_SkillWaitItem;
    item->StartSkill();
    if (auto* inven = ZQInvenManager::Instance()) inven->UpdateActiveSkill(nSlot, item);
    auto* sock = ZQSocketManager::Instance();
    if (!sock) return;
    engine::Handle<GamePlay> self(this);
    // The rest happens on the server's answer: until then the skill still counts as waiting and
    // the lights go on pulsing. The save comes last, after the item and the lists are up to date.
    sock->UpdateActiveSkill([self, item](const engine::Json&) {
        GamePlay* page = self.Get();
        if (!page) return;
        item->UpdateUI();
        page->m_SkillWaitItem.reset();
        page->RefreshSkillLists(3);
        page->StopHighlights();
        if (auto* s = ZQSocketManager::Instance()) s->SaveGameData();
    });
}

void GamePlay::OnActiveCancel() {
    for (auto& o : m_gBkCancel) SetShown(o, false);
    m_SkillWaitItem.reset();
    StopHighlights();
}

void GamePlay::StopHighlights() {
    for (auto& h : m_kBkSkillActive)
        if (auto* img = h.Get()) {
            // The tween is stopped before the colour is set; a running one would overwrite the
            // resting colour on its next step.
            engine::DOTween::Kill(img);
            img->color(kHighlightRest);
        }
}

// Leaves a special run early and goes back to the hunt at the player's progress, COIN::STAGE,
// instead of the stage hunted before.
void GamePlay::OnDugionExit() {
    // Has to come before StagePlay, which overwrites StageType: afterwards an adventure could no
    // longer be recognised and its ticket would not be returned.
    if (StageType == Kind(STAGETYPE::ADVENTURE)) AddCoin(COIN::TICKET, 1);
    StagePlay(WholeCoin(COIN::STAGE), STAGETYPE::STAGE, nullptr);
    OnResetBtn();
    m_bAdAuto = false;
}

// Brings the page's numbers and pictures up to date after a change of state. IPlay calls it at the
// start of each run, once the stage, hero and skills have been reset.
void GamePlay::UpdateSubUI() {
    RefreshMapImages();
    ScreenHooks::RefreshShopTabs();
    for (auto* v : gameObject()->GetComponentsInChildren<ValueUI>(false)) v->UpdateData();
    for (auto* s : gameObject()->GetComponentsInChildren<ZQShowUI>(false)) s->UpdateData();
}

void GamePlay::OnSummon() { ScreenHooks::OpenSummons(); }
void GamePlay::OnWeaponRate() { ScreenHooks::ShowWeaponRate(0); }
// The summon handlers differ in the count they pass: 0 for this one, then 1, 11 and 33, with num
// handed on as it came from the button.
void GamePlay::OnGachaAD(int num) { ScreenHooks::Summon(num, 0); }
void GamePlay::OnGacha1(int num) { ScreenHooks::Summon(num, 1); }
void GamePlay::OnGacha11(int num) { ScreenHooks::Summon(num, 11); }
void GamePlay::OnGacha33(int num) { ScreenHooks::Summon(num, 33); }
void GamePlay::OnGacha(int num) { ScreenHooks::ShowGacha(num); }

void GamePlay::RefreshMapImages() {
    for (auto* map : gameObject()->GetComponentsInChildren<MapImageUI>(true)) map->UpdateData();
}

void GamePlay::SetAlramMail() {
    ValueUI::g_bMailflag = true;
    if (auto* alert = m_gMailAlram.Get()) alert->UpdateData();
}

// num is the list's place in InvenLists, in the order BuildView adds them: 0 for "InvenList", 1
// for "SkillList", 2 for "MapList". Other numbers are ignored.
void GamePlay::UpdateInvenUI(int num) {
    if (num < 0 || static_cast<std::size_t>(num) >= InvenLists.size()) return;
    if (auto* list = InvenLists[static_cast<std::size_t>(num)].Get()) list->UpdateData();
}

void GamePlay::OnGradeAddPower() {
    const auto* profile = ZQHeroManager::Instance();
    // m_SelectGradePower counts from 1 and the window's argument from 0, so 3 opens entry 2;
    // without a profile entry 0 opens.
    windows::Open("OptionPowerDlg", (profile ? profile->m_SelectGradePower : 1) - 1);
}

void GamePlay::OnQuest() { windows::Open("QuestDlg"); }
void GamePlay::OnMapList() { windows::Open("MapListDlg"); }

void GamePlay::OnADBuff() { windows::Open("ScrollADDlg"); }
void GamePlay::OnMerge() { windows::Open("SkillCardDlg"); }
void GamePlay::OnSkillLearn() { windows::Open("SkillCardLearnDlg"); }

// The three dungeon handlers go back to menu group 0 first, so the dungeon group is no longer open
// behind the window.
void GamePlay::OnDungion1() {
    OnMenu(0);
    windows::Open("Dungion1Dlg");
}

void GamePlay::OnDungion2() {
    OnMenu(0);
    windows::Open("Dungion2Dlg");
}

void GamePlay::OnDungion3() {
    OnMenu(0);
    windows::Open("Dungion3Dlg");
}

// Updates at most count lists from the front. The size is checked too, so a count above the number
// of lists built is harmless.
void GamePlay::RefreshSkillLists(std::size_t count) {
    for (std::size_t i = 0; i < m_kActiveSkillUI.size() && i < count; ++i)
        if (auto* list = m_kActiveSkillUI[i].Get()) list->UpdateData();
}

// A listener equal to one already stored is dropped, so subscribing again when a window reopens
// does not make it run twice per level.
void GamePlay::AddLevelUPEvent(const ZQListener& action) {
    for (auto& l : UpdateLevelUPDateFunc)
        if (l == action) return;
    UpdateLevelUPDateFunc.push_back(action);
}

// A listener added during the round is first called at the next level-up, and entries without a
// call are skipped.
void GamePlay::UpdateLevelUPEvent() {
    // walk a copy: a listener may subscribe others while we notify
    auto list = UpdateLevelUPDateFunc;
    for (auto& l : list)
        if (l.call) l.call();
}

// ============================================================ stage runs ====

bool GamePlay::StagePlay(int stage, STAGETYPE Type, std::function<void()> _successFunction) {
    // Sets up a run and starts it. False means it was refused with the current run left untouched;
    // true means the old run was dropped, and _successFunction will be called if the new one is
    // won.
    ScreenHooks::CheckClick();
    // the fight under the cover is frozen: a run started there would only
    // spend its time limit and be dropped when the cover is slid away
    if (ScreenHooks::PowerSavingShown()) {
        engine::Log::Info("no run starts while the power-saving screen covers the game page");
        return false;
    }
    switch (Type) {
        case STAGETYPE::ADVENTURE: FirebaseManager::LogEvent("Play_Adventure_Count"); break;
        case STAGETYPE::FRIEND: FirebaseManager::LogEvent("Play_Colleague_Count"); break;
        case STAGETYPE::GRADE: FirebaseManager::LogEvent("Play_Character_Count"); break;
        default: break;
    }
    auto* bgm = ZQBgmManager::Instance();
    if (Type == STAGETYPE::BOSS) {
        if (bgm) bgm->PlayBoss();
        FirebaseManager::LogEvent("Play_Boss_Count", "스테이지", std::to_string(stage));
    } else if (bgm) {
        bgm->PlayStage();
    }
    // A hunt leaves the menu usable. Any other kind first returns to the battle group and then
    // locks the buttons, so no other menu group can be left open during the fight.
    if (Type == STAGETYPE::STAGE) {
        for (auto& b : m_gBtns)
            if (auto* btn = b.Get()) btn->SetDisable(false);
    } else {
        OnMenu(0);
        for (auto& b : m_gBtns)
            if (auto* btn = b.Get()) btn->SetDisable(true, kMenuLocked);
    }
    // Replaces the callback of a run that was still going, which is therefore never called for a
    // run that got interrupted.
    SuccessFunction = std::move(_successFunction);
    m_fTimer = 0;
    // StageType is set before NStageType() is asked, because the index for NowStage depends on the
    // kind.
    StageType = Kind(Type);
    NowStage[static_cast<std::size_t>(NStageType())] = stage;
    // A hunt gets 0, which IsExit and GetTimer both take to mean no limit.
    m_gTimer = Type == STAGETYPE::STAGE  ? 0.0f
               : Type == STAGETYPE::BOSS ? static_cast<float>(ZQGlobal::BOSSTIME)
                                         : static_cast<float>(ZQGlobal::ADVENTURETIME);
    const auto* table = ZQArrayManager::Instance();
    // Read here, ahead of the routine, because the companion lookup below needs FriendItem. IPlay
    // reads the row again once the stage number has been brought into range.
    m_kStageData = table ? table->GetStageData(stage, Type) : ZQStruct::STAGEDATA{};
    RefreshMapImages();
    m_kFriendItem.reset();
    if (auto* inven = ZQInvenManager::Instance(); inven && inven->GetItem(m_kStageData.FriendItem)) {
        // Ids count from 1 and the array from 0, so companion 108 is read at index 107. GetItem is
        // asked first, so the index is used just for an item that exists.
        m_kFriendItem = inven->m_nInvenDB[static_cast<std::size_t>(m_kStageData.FriendItem - 1)];
        // an owned companion is never awarded again, so its grade stays
        if (m_kFriendItem->NUsed() != 0) m_kFriendItem.reset();
    }
    // The stop has to come first, or it would end the new run as well. It also ends fades, boss
    // intros and run-outs left from the old one.
    StopAllCoroutines();
    StartCoroutine("IPlay");
    return true;
}

// Says whether the run is over, by the hero's death, an empty field or the time limit. It is more
// than a question: when the time is up it kills the hero, so a timeout is settled as a defeat.
bool GamePlay::IsExit(float fsec) {
    auto* hero = ZQHero::Instance();
    const auto* mobs = ZQMobManager::Instance();
    if (!hero || hero->m_bDieFlag || !mobs || mobs->GetMobCount() == 0) return true;
    if (StageType == Kind(STAGETYPE::STAGE)) return false;
    // With a limit of 30 the run goes on at 29.9 and ends at 30.
    if (m_gTimer == 0 || m_gTimer > fsec) return false;
    hero->SetMaxHP(0);
    hero->SetDie();
    return true;
}

float GamePlay::GetTimer() const {
    // without a limit the share would be 0/0
    if (m_gTimer <= 0) return 0.0f;
    // The share of time left, from 1 down to 0: with a limit of 60, 15 s played gives 0.75. The
    // inner min keeps it at 0 when the clock runs past the limit.
    return 1.0f - std::min(m_fTimer / m_gTimer, 1.0f);
}

// Pays out a won run according to StageType and then calls the starter's callback. A plain hunt
// matches none of the blocks, so for it only the callback can have an effect.
void GamePlay::Success() {
    if (StageType == Kind(STAGETYPE::BOSS)) {
        Banner(m_kClearTitle);
        // a boss won below the progress moves the hunt on, not the progress
        if (Coin(COIN::STAGE) == NowStage[0]) AddCoin(COIN::STAGE, 1);
        if (auto* inven = ZQInvenManager::Instance()) inven->LoofQuest_Add(0);
        // From here on StageType no longer says boss, so the blocks below are passed over. IPlay
        // keeps its own copy of the kind for the same reason.
        StageType = Kind(STAGETYPE::STAGE);
        // With progress 12, beating boss 12 makes both progress and hunt 13; beating boss 5 moves
        // the hunt to 6 and leaves the progress at 12.
        NowStage[0] += 1;
    }
    if (StageType == Kind(STAGETYPE::GRADE)) {
        if (auto* profile = ZQHeroManager::Instance()) {
            // Raised before it is sent and shown, so the server and the popup both get the new
            // grade: from 3 to 4 the popup shows "skin4".
            profile->Grade(profile->Grade() + 1);
            if (auto* sock = ZQSocketManager::Instance())
                sock->UpdateUser("Grade", std::to_string(profile->Grade()));
            if (auto* inven = ZQInvenManager::Instance()) inven->Quest_Add(5);
            ScreenHooks::ShowRewardPop(0, "승급 보상", "", "skin" + std::to_string(profile->Grade()), 0, 0, 0, [] {});
        }
    }
    if (StageType == Kind(STAGETYPE::ADVENTURE)) {
        Banner(m_kClearTitle);
        ScreenHooks::AdventureWon();
        if (auto mate = m_kFriendItem) {
            const int id = mate->NItem();
            if (auto* profile = ZQHeroManager::Instance()) profile->SetFriend(id);
            const int n = id == 110 ? 4 : id == 109 ? 3 : id == 108 ? 2 : 1;
            const auto* row = mate->ItemData();
            // the area's win is paid when the companion's popup closes
            if (!ScreenHooks::ShowRewardPop(n, row ? row->m_szTitle : std::string(), "", "skin1", 0, 0, 0,
                                            [] { ScreenHooks::AdventureSuccess(); }))
                ScreenHooks::AdventureSuccess();
            // Marks the companion as owned, which is what StagePlay checks to leave it out of
            // later adventures.
            mate->NUsed(1);
            m_kFriendItem.reset();
        } else {
            ScreenHooks::AdventureSuccess();
        }
    }
    if (StageType == Kind(STAGETYPE::FRIEND) || StageType == Kind(STAGETYPE::DUNGUN1)) Banner(m_kClearTitle);
    if (SuccessFunction) {
        // Moved out and cleared before the call, so a callback that starts another run can store
        // its own function without replacing the one being executed.
        auto fn = std::move(SuccessFunction);
        SuccessFunction = nullptr;
        fn();
    }
}

// The page's main loop. Each round prepares the stage and hero, fights until IsExit, settles the
// result and resets the state to a hunt. StagePlay interrupts it by stopping the page's routines
// and starting it anew.
engine::Routine GamePlay::IPlay() {
    // one run after the other in this one routine: a run never waits on the next
    for (;;) {
        if (auto* cam = engine::Camera::main()) {
            cam->transform().position({0, ZQGlobal::CameraHeight, -10});
            // Stored right after the move, so CameraStartPos holds the camera's place for this run
            // and not where the last one left it.
            ZQGlobal::CameraStartPos = cam->transform().position();
        }
        const auto type = static_cast<STAGETYPE>(StageType);
        // Taken once per round, because Success may change StageType during it and the result must
        // be recorded for the slot that was played.
        const auto k = static_cast<std::size_t>(NStageType());
        const auto* table = ZQArrayManager::Instance();
        // past the list (the last boss won) the last stage goes on; 0 or below
        // has no row either, and an empty line-up would be a win every frame
        if (const auto* list = table ? table->GetStageInfo(type) : nullptr; list && !list->empty()) {
            const int last = static_cast<int>(list->size());
            // With 300 stages in the list, 301 becomes 300. The value is written back, so the next
            // round and the boss button use it too.
            if (NowStage[k] > last) {
                NowStage[k] = last;
            } else if (NowStage[k] < 1) {
                if (NowStage[k] != 0)
                    engine::Log::Warning("GamePlay: no stage " + std::to_string(NowStage[k]) + " of kind " +
                                         std::to_string(StageType) + "; stage 1 is played");
                NowStage[k] = 1;
            }
        }
        // The stage is shown before the hero and the skills are reset, so those resets apply to
        // the new line-up.
        if (auto* stage = ZQStageManager::Instance()) stage->Show(NowStage[k], type);
        m_kStageData = table ? table->GetStageData(NowStage[k], type) : ZQStruct::STAGEDATA{};
        const bool warmode = type != STAGETYPE::STAGE;
        if (warmode) {
            if (auto* ad = ADMobmgr::Instance()) ad->Hide();
            OnWarBtn();
        } else if (auto* bgm = ZQBgmManager::Instance()) {
            bgm->PlayStage();
        }
        if (auto* hero = ZQHero::Instance()) {
            // the line-up is laid out from the world origin, where the hero stands
            hero->transform().position({0, 0, 0});
            hero->m_fDist = 0;
            // asked again each frame: the popup may be gone by the next one
            if (hero->m_bDieFlag && ScreenHooks::OpenDie())
                while (ScreenHooks::DieHolds()) co_await engine::NextFrame();
        }
        // Looked up again, since frames may have passed while the death popup was open.
        if (auto* hero = ZQHero::Instance()) {
            hero->ResetPower();
            // the old line-up is gone; basic swings never empty the hit
            // list, and an idle hunt would keep every mob it ever struck
            hero->ClearDetect();
        }
        // a new run starts every skill off its cooldown
        if (auto* skills = ZQSkillManager::Instance()) skills->InitData();
        UpdateSubUI();

        // Three ways in: DUNGUN3 shows its black cover, a boss run waits for the intro to finish,
        // and the others start fighting while the picture fades in beside them.
        if (type == STAGETYPE::DUNGUN3) {
            SetShown(m_gBlack, true);
        } else if (type == STAGETYPE::BOSS) {
            co_await BossApear();
        } else {
            StartCoroutine(FadeIn());
        }

        // The clock starts after the death popup and a boss run's intro, so neither uses up the
        // time limit.
        const double fStartTime = engine::Time::timeAsDouble();
        const float f1 = engine::Time::realtimeSinceStartup();
        // Cleared for each run, so an adventure can show its boss intro again.
        m_ADBoss = false;
        RefreshSkillLists();
        if (OnRunBegin) OnRunBegin();

        for (;;) {
            if (ZQGlobal::g_GameStop) {
                co_await engine::NextFrame();
                continue;
            }
            // A difference from the start and not a sum of frame times, so frames in which this
            // routine was waiting for a swing or a skill are counted as well.
            m_fTimer = static_cast<float>(engine::Time::timeAsDouble() - fStartTime);
            if (IsExit(m_fTimer)) break;
            auto* mobs = ZQMobManager::Instance();
            auto* hero = ZQHero::Instance();
            if (!mobs || !hero) {
                co_await engine::NextFrame();
                continue;
            }
            if (!m_ADBoss && StageType == Kind(STAGETYPE::ADVENTURE)) {
                ZQObject* near = mobs->Find(2);
                if (near && near->m_bBoss) {
                    // Set before the wait, so the intro plays once per run. Unlike in a boss run,
                    // the clock is already going and the intro's time counts towards the limit.
                    m_ADBoss = true;
                    hero->SetMusuk(3);
                    co_await BossApear();
                    // The hero may have gone during the intro; if so, the loop goes round and
                    // IsExit ends the run.
                    hero = ZQHero::Instance();
                    if (!hero) continue;
                }
            }
            if (mobs->Find(0)) {
                // While m_bPlayed is set no new swing is started, and the routine just looks again
                // in the next frame.
                if (hero->m_bPlayed) {
                    co_await engine::NextFrame();
                } else {
                    const float t = hero->AttackPlay();
                    const float delay = hero->GetAttackSpeedDelay();
                    // The swing's length is divided by the speed value: 1.2 s at 2 waits 0.6 s. At
                    // 0 or below the plain length is used, which avoids a division by zero.
                    co_await engine::WaitForSeconds(delay > 0 ? t / delay : t);
                    if (auto* skills = ZQSkillManager::Instance()) co_await skills->WaitSkill();
                    co_await engine::NextFrame();
                }
            } else {
                // Nothing to strike: hero and background run on towards the next mobs. In DUNGUN3
                // the hero stands still and waits.
                if (StageType != Kind(STAGETYPE::DUNGUN3)) {
                    hero->Run();
                    if (auto* stage = ZQStageManager::Instance()) stage->BkRun();
                }
                co_await engine::NextFrame();
            }
        }

        engine::Log::Info(engine::Format("클리어시간: {0}", engine::Time::realtimeSinceStartup() - f1));
        // Started beside the settlement, so the hero runs out smoothly while the result is being
        // worked out.
        StartCoroutine(IMoveRun(1));
        // Kind and stage are copied before Success, which turns a boss run into a hunt and raises
        // NowStage[0]; the record and the events need the values that were played.
        const int kind = StageType;
        const int played = NowStage[k];
        const auto* mobs = ZQMobManager::Instance();
        // Decided by the mobs alone: an empty field is a win, even if the hero fell at the same
        // moment.
        const bool victory = !mobs || mobs->GetMobCount() == 0;
        RunRecord record{kind, played, victory, m_fTimer};
        if (!victory) {
            if (const char* ev = ResultEvent(kind)) FirebaseManager::LogEvent(ev, "결과", "패");
            Banner(m_kDefeatTitle);
            m_bAdAuto = false;
            if (OnRunEnd) OnRunEnd(record);
            co_await engine::WaitForSeconds(2);
            // A lost adventure gives its ticket back, after the banner has had its 2 s.
            if (kind == Kind(STAGETYPE::ADVENTURE)) {
                FirebaseManager::LogEvent("Play_Adventure_Result", "결과", "패");
                AddCoin(COIN::TICKET, 1);
            }
        } else {
            Success();
            if (const char* ev = kind == Kind(STAGETYPE::ADVENTURE) ? "Play_Adventure_Result" : ResultEvent(kind))
                FirebaseManager::LogEvent(ev, "결과", "승");
            if (OnRunEnd) OnRunEnd(record);
            co_await engine::WaitForSeconds(1);
        }
        // The score is sent after a win and after a defeat alike, with 0 if the boss object is no
        // longer there.
        if (kind == Kind(STAGETYPE::DUNGUN3))
            if (auto* sock = ZQSocketManager::Instance()) {
                const ZQSimob* boss = ZQSimob::Instance();
                sock->UpdateUser("DScore", std::to_string(boss ? boss->GetScore() : 0));
            }
        // After a defeat the callback was never used; left in place, it would be called when the
        // following hunt is won.
        SuccessFunction = nullptr;
        for (auto& b : m_gBtns)
            if (auto* btn = b.Get()) btn->SetDisable(false);
        if (warmode) OnResetBtn();
        // The loop goes on as a hunt from whatever NowStage holds. A won hunt does not change it
        // here, so the same stage is played again.
        StageType = Kind(STAGETYPE::STAGE);
        // the next run is a hunt: no stale countdown from the special run
        m_gTimer = 0;
        m_fTimer = 0;
    }
}

// Lets the hero run on for up to fsec seconds after a fight. It stops early when the hero is gone
// or m_fDist is 0, which is also what IPlay sets for the next run.
engine::Routine GamePlay::IMoveRun(float fsec) {
    const double start = engine::Time::timeAsDouble();
    auto* hero = ZQHero::Instance();
    if (!hero || hero->m_bDieFlag) co_return;
    for (;;) {
        hero = ZQHero::Instance();
        if (!hero || hero->m_fDist == 0 || engine::Time::timeAsDouble() - start > fsec) co_return;
        // Scaled by the frame time, so the distance does not depend on the frame rate: speed 4
        // over a 0.02 s frame adds 0.08.
        hero->m_fDist += hero->GetSpeed() * engine::Time::deltaTime();
        if (auto* stage = ZQStageManager::Instance()) stage->BkRun();
        co_await engine::NextFrame();
    }
}

engine::Routine GamePlay::BossApear() {
    if (auto* shake = CameraShake::Instance()) shake->Close();
    const auto* mobs = ZQMobManager::Instance();
    engine::GameObject* boss = mobs ? mobs->FindBoss() : nullptr;
    if (!boss) co_return;
    engine::Handle<engine::GameObject> bossHandle(boss);
    // Copied before the loop, so the camera can stay on the spot even if the boss disappears
    // during the intro.
    const float bossX = boss->transform().position().x;
    if (engine::GameObject* bar = ZQLib::FindChild(boss, "HPbar")) bar->SetActive(false);
    Banner(m_kBossTitle);
    Sound("UI_보스전진입");
    StartCoroutine(FadeIn2());
    const double start = engine::Time::timeAsDouble();
    while (engine::Time::timeAsDouble() - start <= 2.5) {
        if (auto* cam = engine::Camera::main()) {
            const float z = cam->transform().localPosition().z;
            // Set again in each frame for the whole intro, keeping the camera's own z so that only
            // the view's place changes.
            cam->transform().position({bossX, ZQGlobal::CameraHeight, z});
        }
        co_await engine::NextFrame();
    }
    if (auto* cam = engine::Camera::main()) {
        const float z = cam->transform().localPosition().z;
        cam->transform().position({0.2f, ZQGlobal::CameraHeight, z});
        // The camera now rests at a different x than at the start of the run, so the stored start
        // position has to follow it.
        ZQGlobal::CameraStartPos = cam->transform().position();
    }
}

// Fades the cover from black to clear over FadeInTime and then switches it off. The handle is
// asked again after each wait, because the cover may be destroyed in between.
engine::Routine GamePlay::FadeIn() {
    auto* img = m_kBkImage.Get();
    if (!img) co_return;
    engine::Handle<engine::Image> cover(img);
    img->gameObject()->SetActive(true);
    img->color({0, 0, 0, 1});
    const double start = engine::Time::timeAsDouble();
    for (;;) {
        co_await engine::NextFrame();
        img = cover.Get();
        if (!img) co_return;
        const float t = static_cast<float>(engine::Time::timeAsDouble() - start);
        // Tested before the division below, so a FadeInTime of 0 ends the fade instead of dividing
        // by zero. Halfway through, the alpha is 0.5.
        if (t >= FadeInTime) {
            co_await engine::NextFrame();
            if (auto* c = cover.Get()) c->gameObject()->SetActive(false);
            co_return;
        }
        img->color({0, 0, 0, 1 - t / FadeInTime});
    }
}

// The intro's own fade: black for 0.5 s, then clear within 0.4 s, so it is over well before the
// 2.5 s camera hold ends. Here the cover stays switched on and is only made transparent.
engine::Routine GamePlay::FadeIn2() {
    engine::Handle<engine::Image> cover(m_kBkImage.Get());
    if (auto* img = cover.Get()) img->color({0, 0, 0, 1});
    co_await engine::WaitForSeconds(0.5f);
    const double start = engine::Time::timeAsDouble();
    for (;;) {
        auto* img = cover.Get();
        if (!img) co_return;
        const float t = static_cast<float>(engine::Time::timeAsDouble() - start);
        if (t >= 0.4f) {
            img->color({0, 0, 0, 0});
            co_return;
        }
        // At 0.1 s into the fade the alpha is 0.75.
        img->color({0, 0, 0, 1 - t / 0.4f});
        co_await engine::NextFrame();
    }
}

// ================================================================== view ====

void GamePlay::BuildBanners(engine::GameObject& parent) {
    m_kBossTitle = engine::Handle<BossTitle>(BossTitle::Build(parent, "BossTitle"));
    m_kClearTitle = engine::Handle<BossTitle>(BossTitle::Build(parent, "ClearTitle"));
    m_kDefeatTitle = engine::Handle<BossTitle>(BossTitle::Build(parent, "DefeatTitle"));
}

// Builds the page's controls and the hero. Handlers are bound by method name, and the order in
// which the arrays are filled is part of the contract with the handlers above.
void GamePlay::BuildView(engine::GameObject& root) {
    ViewBuilder<GamePlay> v(root);
    GamePlay* w = &v.window();
    auto view = v.Node("View").Visible();
    view.Image("BkImage").Bind(&GamePlay::m_kBkImage).Active(false)->GetComponent<engine::Image>()->color({0, 0, 0, 0});
    view.Node("Black").Bind(&GamePlay::m_gBlack).Active(false);
    // The places 0, 1 and 2 of m_Objects are fixed numbers in OnMenu and OnHideClick, so these
    // nodes cannot trade indexes.
    view.Node("ListArea").Into(&GamePlay::m_Objects, 0).Active(false);

    auto menu = view.Node("Menu").Bind(&GamePlay::m_gMenuOutline);
    menu.Node("Body").Into(&GamePlay::m_Objects, 1);
    menu.Node("DungeonBody").Into(&GamePlay::m_Objects, 2).Active(false);
    // The order gives each button its OnMenu number and its place in m_gBtns; "BattleBtn" has to
    // stay first, as Open, OnWarBtn and OnResetBtn use entry 0.
    static const char* const kMenuButtons[kMenuGroups] = {"BattleBtn", "InvenBtn", "SkillBtn", "SummonBtn",
                                                          "DungeonBtn"};
    for (int i = 0; i < kMenuGroups; ++i) {
        menu.Node("Group" + std::to_string(i)).Into(&GamePlay::m_gGroups, static_cast<std::size_t>(i)).Active(i == 0);
        auto btn = menu.Button(kMenuButtons[i], kMenuButtons[i]).Click("OnMenu", i);
        w->m_gBtns.emplace_back(btn.Get<ZQButton>());
    }

    // the menu groups' item lists; a tab shows its kind on the group's list
    struct Tab {
        const char* name;
        ZQEnum::INVENTYPE kind;
    };
    // Fills an existing menu group with one list and a bar of tabs that switch what it shows. The
    // first tab's kind is what the list starts with, so tabs must not be empty.
    auto lists = [&](int group, const char* name, std::initializer_list<Tab> tabs,
                     void (*skillRow)(engine::GameObject&) = nullptr) {
        ViewNode<GamePlay> body = menu.Adopt(*w->m_gGroups[static_cast<std::size_t>(group)].Get());
        InvenListUI* list = skillRow ? invenview::Build<InvenListUI, SkillInfoSlot>(body.obj(), name,
                                                                                   tabs.begin()->kind, 1000, 160, skillRow)
                                     : invenview::Build(body.obj(), name, tabs.begin()->kind);
        // Taken before the list is added, so it is that list's own place and the tabs can pass it
        // to UpdateInvenUI.
        const int index = static_cast<int>(w->InvenLists.size());
        w->InvenLists.emplace_back(list);
        auto bar = body.Node("Tabs");
        for (const Tab& t : tabs) {
            auto tab = bar.Button(t.name, t.name);
            // Each tab gets two listeners: one tells the list which kind to show, the other asks
            // the page to refresh that same list.
            tab.Get<ZQButton>()->ClickFunction.AddPersistentListener(list, "Show", static_cast<int>(t.kind));
            tab.Click("UpdateInvenUI", index);
        }
        return body;
    };
    using ZQEnum::INVENTYPE;
    auto inven = lists(1, "InvenList",
                       {{"EnforceTab", INVENTYPE::ENFORCE}, {"StatsTab", INVENTYPE::STATS}, {"GradeTab", INVENTYPE::GRADE},
                        {"WeaponTab", INVENTYPE::WEAPON}, {"AccessoryTab", INVENTYPE::ACCESSORY},
                        {"RelicTab", INVENTYPE::RELICE}, {"FriendTab", INVENTYPE::FRIEND},
                        {"FriendJobTab", INVENTYPE::FRIENDJOB}});
    inven.Button("GradeAddPowerBtn", "승급 능력").Click("OnGradeAddPower");
    auto skill = lists(2, "SkillList", {{"SkillTab", INVENTYPE::SKILL}}, &SkillRows::Info);
    // Kept outside InvenLists, so it does not shift the list numbers and OnMenu does not close it
    // along with the others.
    w->m_kSkillInvenUI = engine::Handle<SkillInvenListUI>(invenview::Build<SkillInvenListUI, SkillSlot>(
        skill.obj(), "SkillInvenList", INVENTYPE::SKILL, 1000, 160, &SkillRows::Learned));
    skill.Button("MergeBtn", "합성").Click("OnMerge");
    skill.Button("SkillLearnBtn", "습득").Click("OnSkillLearn");
    // the card acquisition table opens from here (the scene wires it)
    skill.Button("CardAddBtn", "스킬카드 획득");
    auto dungeon = lists(4, "MapList", {{"DungeonTab", INVENTYPE::MAP2}, {"AdventureTab", INVENTYPE::MAP1}});
    // Both names are put together from the number: i = 2 gives the button "Dungion2Btn" and the
    // handler "OnDungion2", which must exist under exactly that name.
    for (int i = 1; i <= 3; ++i)
        dungeon.Button("Dungion" + std::to_string(i) + "Btn", "던전 " + std::to_string(i))
            .Click("OnDungion" + std::to_string(i));

    // the stage map is a menu button: locked with the others during special runs
    w->m_gBtns.emplace_back(view.Button("MapBtn", "지도").Click("OnMapList").Get<ZQButton>());
    view.Button("QuestBtn", "퀘스트").Click("OnQuest");
    view.Button("ADBuffBtn", "버프").Click("OnADBuff");
    view.Button("LevelUpBtn", "레벨업").Click("OnLevelUP");
    view.Button("AutoSkillBtn", "자동").Click("OnAutoPlay");
    view.Button("BossBtn", "보스").Click("OnBossMap");
    view.Button("HideBtn", "닫기").Click("OnHideClick");
    view.Button("OptionBtn", "설정").Click("OnOption");
    view.Button("RankingBtn", "랭킹").Click("OnRanking");
    view.Button("MailBtn", "우편").Click("OnMail");

    auto skills = view.Node("SkillActive").Bind(&GamePlay::gskillActive);
    for (int i = 0; i < kLoadouts; ++i) {
        // Captions count from 1 and loadouts from 0: the tab labelled 1 selects loadout 0.
        auto tab = skills.Button("SkillTab" + std::to_string(i), std::to_string(i + 1)).Click("OnSkillSelect", i);
        tab.Get<ZQButton>()->m_nLayer = 1;
        w->m_SelectSkillbtn.emplace_back(tab.Get<ZQButton>());
    }
    for (int i = 0; i < kHighlights; ++i) {
        auto* img = skills.Image("SlotLight" + std::to_string(i)).Get<engine::Image>();
        img->color(kHighlightRest);
        w->m_kBkSkillActive.emplace_back(img);
    }
    // Starts hidden, because there is something to cancel only between OnSkillEquipBegin and the
    // end of the equip mode.
    skills.Button("CancelBtn", "취소").Click("OnActiveCancel").Into(&GamePlay::m_gBkCancel, 0).Active(false);
    skills.Button("ResetBtn", "초기화").Click("OnSkillReset");
    w->m_kActiveSkillUI.emplace_back(ActiveSlot::BuildBar(skills.obj(), "ActiveSkillList"));

    engine::GameObject* heroObject = engine::GameObject::Create("Hero", &root);
    auto* hero = heroObject->AddComponent<ZQHero>();
    // The body hangs on a child of the hero, so the stun clip plays on that child while the hero's
    // own transform stays free for its place in the stage.
    auto* visible = engine::GameObject::Create("Visible", heroObject);
    hero->m_visible = engine::Handle<engine::GameObject>(visible);
    hero->m_WeaponAttach = engine::Handle<SpineAttach>(AddHeroBody(*visible));
    // a mob's stun attack shakes the hero
    auto* shake = visible->AddComponent<engine::Animation>();
    shake->AddClip(engine::Resources::Load<engine::AnimationClip>("Clips/Stun"), "Stun");
    hero->m_Ani = engine::Handle<engine::Animation>(shake);
    // the hero reaches for loot
    DigItem::AddTo(*heroObject);
}

// Builds the banners under a holder of their own, apart from BuildView. The page must already
// exist beneath parent; otherwise the holder comes back empty and the banner calls do nothing.
engine::GameObject* GamePlay::CreateBanners(engine::GameObject& parent) {
    auto* banners = engine::CreateUIObject("Banners", &parent);
    if (auto* page = parent.GetComponentInChildren<GamePlay>(true)) page->BuildBanners(*banners);
    return banners;
}

// The methods that can be reached by name. Buttons bound with Click and the
// StartCoroutine("IPlay") call refer to them as text, so a renamed or new handler has to be
// changed here as well.
ENGINE_METHODS(GamePlay, ENGINE_METHOD(GamePlay, Restart), ENGINE_METHOD(GamePlay, OnMenu),
               ENGINE_METHOD(GamePlay, OnOption), ENGINE_METHOD(GamePlay, OnRanking), ENGINE_METHOD(GamePlay, OnMail),
               ENGINE_METHOD(GamePlay, OnHideClick), ENGINE_METHOD(GamePlay, OnWarBtn),
               ENGINE_METHOD(GamePlay, OnResetBtn), ENGINE_METHOD(GamePlay, OnBossMap),
               ENGINE_METHOD(GamePlay, OnLevelUP), ENGINE_METHOD(GamePlay, OnAutoPlay),
               ENGINE_METHOD(GamePlay, OnSkillSelect), ENGINE_METHOD(GamePlay, OnSkillReset),
               ENGINE_METHOD(GamePlay, OnActiveCancel),
               ENGINE_METHOD(GamePlay, OnDugionExit), ENGINE_METHOD(GamePlay, UpdateSubUI),
               ENGINE_METHOD(GamePlay, OnSummon), ENGINE_METHOD(GamePlay, OnWeaponRate),
               ENGINE_METHOD(GamePlay, OnGachaAD), ENGINE_METHOD(GamePlay, OnGacha1),
               ENGINE_METHOD(GamePlay, OnGacha11), ENGINE_METHOD(GamePlay, OnGacha33),
               ENGINE_METHOD(GamePlay, OnGacha), ENGINE_METHOD(GamePlay, OnChattingBtn),
               ENGINE_METHOD(GamePlay, OnSkillGachaAD),
               ENGINE_METHOD(GamePlay, UpdateInvenUI), ENGINE_METHOD(GamePlay, OnGradeAddPower),
               ENGINE_METHOD(GamePlay, OnQuest), ENGINE_METHOD(GamePlay, OnADBuff),
               ENGINE_METHOD(GamePlay, OnMapList), ENGINE_METHOD(GamePlay, OnMerge),
               ENGINE_METHOD(GamePlay, OnSkillLearn), ENGINE_METHOD(GamePlay, OnDungion1),
               ENGINE_METHOD(GamePlay, OnDungion2), ENGINE_METHOD(GamePlay, OnDungion3), ENGINE_METHOD(GamePlay, IPlay),
               ENGINE_METHOD(GamePlay, IMoveRun), ENGINE_METHOD(GamePlay, BossApear),
               ENGINE_METHOD(GamePlay, FadeIn), ENGINE_METHOD(GamePlay, FadeIn2))
