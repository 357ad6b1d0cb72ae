/*
 * Runs a chain of guide quests as a small bar. Open collects the records and finds the current
 * one; IRun measures its progress every 0.3 seconds and marks a reached goal, OnReward pays for it
 * and NextData moves on. During the tutorial ITutoRun also points a finger at the button to press.
 * The two coroutines talk through the state: IRun asks for GUID or REWARD, button callbacks for
 * GUID2 or RESET, and ITutoRun carries these out and returns to NONE. A button pointed at is moved
 * onto this window's dark layer, so PutBack has to return it.
 */
#include "screens/quest/TutoQuestDlg.h"

#include <array>
#include <cmath>

#include "battle/GamePlay.h"
#include "battle/ZQHero.h"
#include "battle/ZQMobManager.h"
#include "data/ZQArrayManager.h"
#include "data/ZQCoinManager.h"
#include "data/ZQEnum.h"
#include "data/ZQHeroManager.h"
#include "data/ZQInvenManager.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "net/FirebaseManager.h"
#include "net/ZQSocketManager.h"
#include "screens/inven/InvenListUI.h"
#include "screens/inven/InvenSlot.h"
#include "tools/GameEditTool.h"
#include "ui/PopupUI.h"
#include "ui/PopupUI2.h"
#include "ui/ScreenHooks.h"
#include "ui/TutoMessageDlg.h"
#include "ui/ViewBuilder.h"
#include "ui/ZQButton.h"

using ZQEnum::COIN;
using ZQStruct::SLOTITEM;

namespace {

void SetShown(const engine::Handle<engine::GameObject>& h, bool on) {
    if (auto* g = h.Get()) g->SetActive(on);
}

// A missing coin manager reads as a balance of 0, so the goals and guides that depend on it just
// wait.
double Coin(COIN c) {
    const ZQCoinManager* coins = ZQCoinManager::Instance();
    return coins ? coins->GetCoin(c) : 0;
}

// Where each guide target is, under the game page. A list's row names its
// first row's upgrade button (for a weapon row, the one that opens the
// weapon window), looked up when the rows exist.
constexpr const char* kUpgradeRow = "View/Menu/Group1/InvenList";
// PlayGuidFinger addresses these by position: 1 to 3 for quests 306 to 308, 4 and 5 for the
// presses of 309, 6 to 8 for those of 310. An entry inserted or moved shifts the finger to the
// wrong button unless those numbers change too.
constexpr std::array<const char*, 9> kTargetPaths = {
    nullptr,                                                // the claim button, this window's own
    kUpgradeRow,                                            // 306: the attack upgrade
    "View/LevelUpBtn",                                      // 307
    "View/BossBtn",                                         // 308
    "View/Menu/SummonBtn",                                  // 309, first press
    "View/Menu/Group3/SummonPopup/View/Weapon/Gacha11Btn",  // 309, second press
    "View/Menu/InvenBtn",                                   // 310: the item lists,
    "View/Menu/Group1/Tabs/WeaponTab",                      // their weapons,
    kUpgradeRow,                                            // the first weapon's window
};

// Indexed by the quest number minus kFirstQuest, so the order has to follow the quest numbers.
constexpr std::array<const char*, 7> kTutoEvents = {"Tuto_1_Hunt",   "Tuto_2_Attack",  "Tuto_3_Levelup", "Tuto_4_Boss",
                                                    "Tuto_5_Weapon", "Tuto_6_Levelup", "Tuto_7_Levelup"};

}  // namespace

// The tutorial lasts until record 310 reaches level 2. Without that record, or for a super user,
// there is none.
bool TutoQuestDlg::IsTuto() {
    if (GameEditTool::IsSuperUser()) return false;
    auto* inven = ZQInvenManager::Instance();
    auto* rec = inven ? inven->GetItem(310) : nullptr;
    return rec && rec->NLevel() < 2;
}

// Null for an empty chain too, so callers check it. The pointer is borrowed from m_List, which
// Open rebuilds.
ZQStruct::SLOTITEM* TutoQuestDlg::m_Item() const {
    // a position off the chain is no quest
    if (m_point < 0 || static_cast<std::size_t>(m_point) >= m_List.size()) return nullptr;
    return m_List[static_cast<std::size_t>(m_point)].get();
}

// Compares item numbers, not positions: with 308 current, 308 is open and 309 is not. Without a
// current quest nothing is open, except for a super user.
bool TutoQuestDlg::IsTutoOpen(int item) const {
    if (GameEditTool::IsSuperUser()) return true;
    const ZQStruct::SLOTITEM* cur = m_Item();
    return cur && cur->NItem() >= item;
}

bool TutoQuestDlg::IsMask() const {
    const SLOTITEM* cur = m_Item();
    return IsTuto() && cur && cur->NItem() > 308;
}

// The mask follows the state from quest 309 on: shown while a request is pending, hidden again at
// NONE. Outside that part the mask is left as it is.
void TutoQuestDlg::m_nState(STATE s) {
    _state = s;
    if (IsMask()) SetShown(m_gMaskImage, s != STATE::NONE);
}

void TutoQuestDlg::Awake() {
    WindowUI<TutoQuestDlg>::Awake();
    SetShown(m_gFinger, false);
    // Lets other code open this bar through the hook without knowing its class.
    ScreenHooks::OpenTutoQuest.Set(*this, [](TutoQuestDlg& dlg) { dlg.Open(); });
}

// A button still lifted onto this window's layer belongs to the game page and has to go back
// before the window is gone.
void TutoQuestDlg::OnDestroy() { PutBack(); }

// Fills just the targets that are still empty, so it can be called again whenever rows may have
// appeared; Open and PlayGuidFinger both do.
void TutoQuestDlg::FindTargets() {
    engine::GameObject* self = gameObject();
    if (m_gClickObject.size() < kTargetPaths.size()) m_gClickObject.resize(kTargetPaths.size());
    if (auto* claim = self->transform().Find("View/Claimable/RewardBtn"); claim && !m_gClickObject[0])
        m_gClickObject[0] = engine::Handle<engine::GameObject>(claim->gameObject());
    GamePlay* page = engine::FindObjectOfType<GamePlay>(true);
    if (!page) return;
    for (std::size_t i = 1; i < kTargetPaths.size(); ++i) {
        // a lifted target is the one in use; a row that went is looked up again
        if (m_gClickObject[i]) continue;
        engine::Transform* t = page->transform().Find(kTargetPaths[i]);
        if (!t) continue;
        engine::GameObject* at = t->gameObject();
        // This compares pointers, not text. It works because those entries are the constant
        // itself; the same path typed out as a new literal might not match.
        if (kTargetPaths[i] == kUpgradeRow) {
            auto* list = at->GetComponentInChildren<ScrollListUI>(true);
            auto rows = at->GetComponentsInChildren<InvenSlot>(true);
            engine::Transform* up = rows.empty() ? nullptr : rows.front()->transform().Find("UpBtn");
            // The entry stays empty when the row does not exist yet, and the next call tries
            // again.
            if (!list || !up) continue;
            m_tutoScroll = engine::Handle<ScrollListUI>(list);
            at = up->gameObject();
        }
        m_gClickObject[i] = engine::Handle<engine::GameObject>(at);
    }
}

void TutoQuestDlg::Open() {
    SetShown(m_gFinger, false);
    SetShown(m_gBackGround, false);
    // the chain afresh, however often the bar opens
    m_List.clear();
    if (auto* inven = ZQInvenManager::Instance())
        for (const auto& rec : inven->m_nInvenDB)
            if (rec && rec->ItemData() && rec->ItemData()->type == "TutoQuest") m_List.push_back(rec);
    m_point = 0;
    // Searched from the end, so the last record in state 1 or 2 wins: states 0, 0, 1, 0 give
    // position 2. If none is in either state the chain starts at 0.
    for (int i = static_cast<int>(m_List.size()) - 1; i >= 0; --i) {
        const int used = m_List[static_cast<std::size_t>(i)]->NUsed();
        if (used == 1 || used == 2) {
            m_point = i;
            break;
        }
    }
    FindTargets();
    WindowUI<TutoQuestDlg>::Open();
    // The bar can be opened repeatedly; a second copy of the loop would measure and animate
    // everything twice.
    if (!m_cRun.IsRunning()) m_cRun = StartCoroutine(IRun());
    // The finger loop starts just when the tutorial is unfinished at this opening.
    if (IsTuto()) {
        FirebaseLog("Tuto_0_Gamestart");
        if (!m_cTutoRun.IsRunning()) m_cTutoRun = StartCoroutine(ITutoRun());
    }
}

// Writes the full bar and the folded one together, so folding needs no refresh. Progress loses its
// fraction: 3.7 of 10 reads "(3/10)".
void TutoQuestDlg::UpdateData() {
    WindowUI<TutoQuestDlg>::UpdateData();
    const SLOTITEM* cur = m_Item();
    if (!cur) return;
    const std::string title = cur->ItemData() ? cur->ItemData()->m_szTitle : std::string();
    for (auto* t : {m_Title.Get(), m_Title2.Get()})
        if (t) t->text(title);
    if (auto* t = m_Count.Get())
        t->text(engine::Format("({0}/{1})", static_cast<long long>(cur->NCount()), cur->MaxCount()));
    const std::string reward = engine::Format("X{0}", static_cast<long long>(cur->NPrice()));
    for (auto* t : {m_Reward.Get(), m_Reward2.Get()})
        if (t) t->text(reward);
}

// Turns the game's state into progress, chosen by the goal word in the record's row, which has to
// match these strings exactly. Most goals copy a current value and so can also fall. The monster,
// weapon-equip and promotion goals set 1 once their condition holds and are not lowered here
// afterwards. An unknown word leaves the progress alone.
void TutoQuestDlg::UpdateQuest() {
    SLOTITEM* cur = m_Item();
    if (!cur || !cur->ItemData()) return;
    const std::string& goal = cur->ItemData()->szGroup;
    auto* inven = ZQInvenManager::Instance();
    auto* profile = ZQHeroManager::Instance();
    // A missing manager, a short list or an empty entry counts as level 0.
    auto enforce = [inven](std::size_t i) -> double {
        return inven && i < inven->Enforce.size() && inven->Enforce[i] ? inven->Enforce[i]->NLevel() : 0;
    };
    if (goal == "몬스터") {
        // Reached as soon as the mob rate drops below 1.
        if (auto* mobs = ZQMobManager::Instance(); mobs && mobs->GetMobRate() < 1) cur->NCount(1);
    } else if (goal == "공격력") {
        cur->NCount(enforce(0));
    } else if (goal == "체력") {
        cur->NCount(enforce(1));
    } else if (goal == "체력 회복량") {
        cur->NCount(enforce(2));
    } else if (goal == "치명타") {
        cur->NCount(enforce(3));
    } else if (goal == "치명타확률") {
        cur->NCount(enforce(4));
    } else if (goal == "레벨업") {
        if (auto* hero = ZQHero::Instance()) cur->NCount(hero->NLevel());
    } else if (goal == "스테이지") {
        cur->NCount(std::trunc(Coin(COIN::STAGE)));
    } else if (goal == "모험") {
        cur->NCount(std::trunc(Coin(COIN::ADVENTURE)));
    } else if (goal == "무기소환") {
        // Adds up the whole counts of the weapons in use: counts of 3 and 2.5 give 3 + 2 = 5.
        double n = 0;
        if (inven)
            for (const auto& w : inven->Weapon)
                if (w && w->NUsed() > 0) n += std::trunc(w->NCount());
        cur->NCount(n);
    } else if (goal == "무기장착") {
        // Weapon numbers below 2 do not count as having equipped one.
        if (profile && profile->SelectWeapon() >= 2) cur->NCount(1);
    } else if (goal == "스킬") {
        int n = 0;
        if (inven)
            for (const auto& s : inven->Skill)
                if (s && s->NUsed() > 1) ++n;
        cur->NCount(n);
    } else if (goal == "승급") {
        if (auto* hero = ZQHero::Instance(); hero && hero->GetGrade() >= 2) cur->NCount(1);
    } else if (goal == "슬롯") {
        if (profile) cur->NCount(profile->ActiveSkillCount);
    } else if (goal == "광고") {
        // The ad counter starts again at 0 with each paid claim, so an ad goal counts from the
        // last claim on.
        cur->NCount(ADCount);
    }
}

// Measures first, then compares. State 2 is what OnReward asks for, so a quest cannot be claimed
// before this has seen its goal reached.
bool TutoQuestDlg::CheckData() {
    UpdateQuest();
    SLOTITEM* cur = m_Item();
    if (!cur || cur->NCount() < cur->MaxCount()) return false;
    cur->NUsed(2);
    return true;
}

// Either popup being open counts; IRun waits a frame at a time until both are closed.
bool TutoQuestDlg::CheckPopup() const {
    const PopupUI* p1 = PopupUI::Instance();
    const PopupUI2* p2 = PopupUI2::Instance();
    return (p1 && p1->IsPopUp()) || (p2 && p2->IsPopUp());
}

// Entry 0 is the look with the claim button and entry 1 the progress look, in the order BuildView
// stores them.
void TutoQuestDlg::ShowLook(bool claimable) {
    if (m_gObject.size() > 0) SetShown(m_gObject[0], claimable);
    if (m_gObject.size() > 1) SetShown(m_gObject[1], !claimable);
}

engine::Routine TutoQuestDlg::IRun() {
    // These two flags make each change act once, although the loop passes many times in the same
    // condition. Reaching the goal clears one and falling short clears the other, so the next
    // change is noticed again.
    bool claimShown = false, unfinishedShown = false;
    engine::Handle<TutoQuestDlg> self(this);
    for (;;) {
        while (CheckPopup()) co_await engine::NextFrame{};
        // In the tutorial progress is not judged while a request is pending, so this loop cannot
        // replace a state that ITutoRun has yet to handle.
        if (m_nState() == STATE::NONE || !IsTuto()) {
            if (CheckData()) {
                unfinishedShown = false;
                if (!claimShown) {
                    claimShown = true;
                    if (auto* a = m_kAni.Get()) a->Play();
                    const SLOTITEM* cur = m_Item();
                    // Just rows of Grade 1 get the finger on the claim button. The guide step
                    // returns to 0 with it, so the next quest's guide begins at its first press.
                    if (cur && cur->ItemData() && cur->ItemData()->Grade == 1) {
                        m_nState(STATE::REWARD);
                        m_nGuidPoint = 0;
                    }
                }
                ShowLook(true);
            } else {
                claimShown = false;
                if (!unfinishedShown) {
                    unfinishedShown = true;
                    if (auto* bk = m_kBkImage.Get()) bk->color({0, 0, 0, 0.3f});
                    if (auto* a = m_kAni.Get()) a->Stop();
                    const SLOTITEM* cur = m_Item();
                    const std::string info = cur && cur->ItemData() ? cur->ItemData()->szInfo : std::string();
                    TutoMessageDlg* msg = TutoMessageDlg::Instance();
                    // With an info text the finger waits for the message's callback; without a
                    // text or a message window it is asked for right away.
                    if (!info.empty() && msg) {
                        msg->Show(info, 300, [self] {
                            if (auto* d = self.Get()) d->m_nState(STATE::GUID);
                        });
                    } else {
                        m_nState(STATE::GUID);
                    }
                }
                ShowLook(false);
            }
        }
        // Redrawn on every pass, also while progress is not being judged.
        UpdateData();
        co_await engine::WaitForSeconds(0.3f);
    }
}

engine::Routine TutoQuestDlg::ITutoRun() {
    engine::Handle<TutoQuestDlg> self(this);
    for (;;) {
        if (m_nState() == STATE::GUID) {
            // False means the quest cannot be guided yet, for example for lack of gold. The state
            // stays GUID, so the same step is tried again 0.2 seconds later.
            if (!PlayGuidFinger()) {
                co_await engine::WaitForSeconds(0.2f);
                continue;
            }
        } else if (m_nState() == STATE::GUID2) {
            // The pressed button goes back to its page before the step advances, and the pause
            // gives the screen it opened time to appear before the next target is looked up.
            ResetFinger();
            ++m_nGuidPoint;
            co_await engine::WaitForSeconds(0.3f);
            if (!PlayGuidFinger()) {
                co_await engine::WaitForSeconds(0.2f);
                continue;
            }
        }
        if (m_nState() == STATE::REWARD) {
            engine::GameObject* claim = m_gClickObject.empty() ? nullptr : m_gClickObject[0].Get();
            // Pressing the claim button asks for RESET, and a later pass then puts the button back
            // into the bar.
            SetFinger(claim, [self] {
                if (auto* d = self.Get()) d->m_nState(STATE::RESET);
            });
        } else if (m_nState() == STATE::RESET) {
            ResetFinger();
        }
        // The request is handled, which lets IRun judge progress again. The next state comes from
        // IRun or from the press of the button.
        m_nState(STATE::NONE);
        co_await engine::WaitForSeconds(0.2f);
    }
}

// True means the step is dealt with, also when the quest has no guide; false asks ITutoRun to try
// again.
bool TutoQuestDlg::PlayGuidFinger() {
    const SLOTITEM* cur = m_Item();
    if (!cur) return true;
    // the item lists make their rows once shown: a row missing at the opening is found now
    FindTargets();
    engine::Handle<TutoQuestDlg> self(this);
    auto target = [this](std::size_t i) -> engine::GameObject* {
        return i < m_gClickObject.size() ? m_gClickObject[i].Get() : nullptr;
    };
    // Builds the callback for a press. It holds a handle, since the button belongs to another
    // window and may be pressed after this one is gone.
    auto then = [self](STATE s) {
        return [self, s] {
            if (auto* d = self.Get()) d->m_nState(s);
        };
    };
    switch (cur->NItem()) {
        case 306:
            // Exactly 2 gold is not enough yet; the finger waits for more.
            if (!(Coin(COIN::GOLD) > 2)) return false;
            // the upgrade rows sit on the item lists' group, under its first
            // tab: shown, so the row pointed at is the attack's and works
            if (GamePlay* page = GamePlay::Instance()) {
                page->OnMenu(1);
                if (!page->InvenLists.empty())
                    if (InvenListUI* lists = page->InvenLists.front().Get())
                        lists->Show(static_cast<int>(ZQEnum::INVENTYPE::ENFORCE));
            }
            // Scrolled to the start, since the target is the button of the first row.
            if (auto* list = m_tutoScroll.Get()) list->NCursor(0);
            SetFinger(target(1), then(STATE::RESET));
            return true;
        case 307: {
            const auto* arrays = ZQArrayManager::Instance();
            const auto* hero = ZQHero::Instance();
            // Waits until the experience fills the whole bar, a rate of 1, so that the button
            // pointed at can be used.
            if (!arrays || !hero || arrays->GetExpRate(hero->NLevel(), Coin(COIN::EXP)) < 1) return false;
            SetFinger(target(2), then(STATE::RESET));
            return true;
        }
        case 308: SetFinger(target(3), then(STATE::RESET)); return true;
        case 309:
            // Step 0 points at entry 4 and its press asks for GUID2; step 1 points at entry 5 and
            // its press ends the guide. The floor of 0 keeps a negative step from wrapping to a
            // huge index.
            if (Coin(COIN::GEM) >= 500)
                SetFinger(target(4 + static_cast<std::size_t>(std::max(0, m_nGuidPoint))),
                          then(m_nGuidPoint == 1 ? STATE::RESET : STATE::GUID2));
            return true;
        case 310:
            // Three presses: steps 0, 1 and 2 point at entries 6, 7 and 8, and the last one asks
            // for RESET instead of another step. A step beyond the table gives no target, which
            // SetFinger ignores.
            SetFinger(target(6 + static_cast<std::size_t>(std::max(0, m_nGuidPoint))),
                      then(m_nGuidPoint == 2 ? STATE::RESET : STATE::GUID2));
            return true;
        default: return true;
    }
}

// Lifts the target onto the dark layer, puts the finger on it and hooks its button. A null target
// changes nothing.
void TutoQuestDlg::SetFinger(engine::GameObject* target, std::function<void()> callback) {
    if (!target) return;
    // There is room to remember one parent and index, so an earlier target goes back before
    // another is lifted.
    if (m_gTarget.Get() != target) PutBack();
    engine::GameObject* layer = m_gBackGround.Get();
    // A target already on the layer is not lifted again; that would record the layer as its home
    // and lose the real parent.
    if (layer && target->parent() != layer) {
        m_gTarget = engine::Handle<engine::GameObject>(target);
        m_kParent = engine::Handle<engine::GameObject>(target->parent());
        m_nFingerIndex = target->transform().GetSiblingIndex();
        layer->SetActive(true);
        // Read before the move, so the finger lands where the button stood on its page.
        const engine::Vector3 at = target->transform().position();
        target->SetParent(layer);
        target->transform().SetAsLastSibling();
        if (auto* finger = m_gFinger.Get()) {
            finger->SetActive(true);
            finger->transform().position(at);
        }
    }
    // Hooked even if the target was already lifted, so the press always leads to the newest
    // request.
    if (auto* button = target->GetComponentInChildren<ZQButton>(true)) button->CBClickFunction = std::move(callback);
}

// Can be called with nothing lifted: it then returns null. If the old parent is gone, the target
// stays where it is and is still returned.
engine::GameObject* TutoQuestDlg::PutBack() {
    engine::GameObject* target = m_gTarget.Get();
    m_gTarget = nullptr;
    if (!target) return nullptr;
    engine::GameObject* parent = m_kParent.Get();
    m_kParent = nullptr;
    if (parent) {
        target->SetParent(parent);
        // The index counts among the children of the current parent, so it is restored after the
        // move; otherwise the button would end up in another place in its row or menu.
        target->transform().SetSiblingIndex(m_nFingerIndex);
    }
    return target;
}

void TutoQuestDlg::ResetFinger() {
    // Taken before PutBack, which clears it; the row is needed below for its refresh.
    engine::GameObject* parent = m_kParent.Get();
    engine::GameObject* target = PutBack();
    SetShown(m_gBackGround, false);
    SetShown(m_gFinger, false);
    if (!target) return;
    if (auto* button = target->GetComponent<ZQButton>()) button->ResetTogle();
    // A list row redraws its button after the guide; a parent that is no row needs nothing.
    if (auto* row = parent ? parent->GetComponent<InvenSlot>() : nullptr) row->UpdateData();
}

void TutoQuestDlg::CheckFirebase() {
    const SLOTITEM* cur = m_Item();
    if (!cur) return;
    FirebaseManager::LogEvent("Play_Mission", cur->ItemData() ? cur->ItemData()->m_szTitle : std::string(), "1");
    const int id = cur->NItem();
    // The range check guards the table: with kFirstQuest + 2 the third name is logged, and quests
    // past the seventh log just the general event above.
    if (id >= kFirstQuest && id < kFirstQuest + static_cast<int>(kTutoEvents.size()))
        FirebaseLog(kTutoEvents[static_cast<std::size_t>(id - kFirstQuest)]);
}

void TutoQuestDlg::FirebaseLog(const std::string& sz) {
    FirebaseManager::LogEvent(sz);
    engine::Log::Info("firebase " + sz);
}

// Pays for the current quest. The records change in the payment's callback, so a press without the
// coin manager leaves the quest claimable.
void TutoQuestDlg::OnReward() {
    SLOTITEM* cur = m_Item();
    if (!cur || cur->NUsed() != 2) return;
    auto* coins = ZQCoinManager::Instance();
    if (!coins) return;
    // Logged while the position still names the claimed quest; the callback moves it on.
    CheckFirebase();
    // the claimed record is the one paid for, whatever becomes current before the payment ends
    const auto claimed = m_List[static_cast<std::size_t>(m_point)];
    engine::Handle<TutoQuestDlg> self(this);
    coins->AddCoin(
        COIN::GEM, cur->NPrice(),
        [self, claimed] {
            TutoQuestDlg* d = self.Get();
            if (!d) return;
            ADCount = 0;
            // The claimed record is reset before the next one is opened. In a chain that comes
            // back to the same record, the other order would close the quest just opened.
            claimed->NUsed(0);
            claimed->NLevel(claimed->NLevel() + 1);
            claimed->NCount(0);
            d->NextData();
            SLOTITEM* next = d->m_Item();
            if (next) next->NUsed(1);
            d->UpdateData();
            if (auto* bk = d->m_kBkImage.Get()) bk->color({0, 0, 0, 0.3f});
            if (auto* a = d->m_kAni.Get()) a->Stop();
            d->ShowLook(false);
            // Saved after both records have their new states, so a reload finds the next quest as
            // the current one.
            if (auto* sock = ZQSocketManager::Instance()) sock->SaveGameData();
            // Quest 310 is the last one guided. The finger is cleared first, because once its loop
            // is stopped no later pass would put a lifted button back.
            if (next && next->NItem() == 311) {
                d->ResetFinger();
                d->StopCoroutine(d->m_cTutoRun);
            }
        },
        nullptr, m_gGem.Get());
}

// Raises the level of the record it leaves, then looks for the next one that may still be played.
void TutoQuestDlg::NextData() {
    if (SLOTITEM* cur = m_Item()) cur->NLevel(cur->NLevel() + 1);
    const int n = static_cast<int>(m_List.size());
    if (n == 0) return;
    for (;;) {
        ++m_point;
        if (m_point >= n) {
            // past the end: the loop part of the chain, untested
            m_point = m_nLoopStart >= 0 && m_nLoopStart < n ? m_nLoopStart : 0;
            return;
        }
        const SLOTITEM* rec = m_List[static_cast<std::size_t>(m_point)].get();
        const int max = rec->ItemData() ? rec->ItemData()->MaxLevel : 0;
        // A MaxLevel of 0 means no limit. With a limit of 1, a record at level 1 is passed over
        // and the search goes on.
        if (max <= 0 || rec->NLevel() < max) return;
    }
}

// Entry 0 is the full bar and entry 1 the folded one; exactly one is shown after either toggle.
void TutoQuestDlg::OnToggle1() {
    if (m_visible.size() > 0) SetShown(m_visible[0], true);
    if (m_visible.size() > 1) SetShown(m_visible[1], false);
}

void TutoQuestDlg::OnToggle2() {
    if (m_visible.size() > 0) SetShown(m_visible[0], false);
    if (m_visible.size() > 1) SetShown(m_visible[1], true);
}

void TutoQuestDlg::BuildView(engine::GameObject& root) {
    ViewBuilder<TutoQuestDlg> v(root);
    auto view = v.Node("View").Visible(0);
    view.Add<engine::Animation>();
    view.Bind(&TutoQuestDlg::m_kAni);
    view.Image("BkImage").Bind(&TutoQuestDlg::m_kBkImage);
    view.Label("Title").Bind(&TutoQuestDlg::m_Title);
    view.Label("Count").Bind(&TutoQuestDlg::m_Count);
    view.Label("Reward").Bind(&TutoQuestDlg::m_Reward);
    view.Node("Gem").Bind(&TutoQuestDlg::m_gGem);
    // The names Claimable and RewardBtn form the path FindTargets searches, so renaming either
    // leaves the claim button without a finger.
    auto claimable = view.Node("Claimable").Into(&TutoQuestDlg::m_gObject, 0).Active(false);
    claimable.Button("RewardBtn", "받기").Click("OnReward");
    view.Node("Progress").Into(&TutoQuestDlg::m_gObject, 1);
    view.Button("FoldBtn", "-").Click("OnToggle2");
    // the folded bar
    auto folded = v.Node("View2").Visible(1).Active(false);
    folded.Label("Title").Bind(&TutoQuestDlg::m_Title2);
    folded.Label("Reward").Bind(&TutoQuestDlg::m_Reward2);
    folded.Button("UnfoldBtn", "+").Click("OnToggle1");
    v.Image("Mask").Bind(&TutoQuestDlg::m_gMaskImage).Active(false);
    // a lifted target sits on the dark layer, the finger over it
    v.Image("BackGround").Bind(&TutoQuestDlg::m_gBackGround).Active(false);
    // Starts hidden, as do the mask and the dark layer; SetFinger shows the finger together with
    // that layer.
    v.Image("Finger").Bind(&TutoQuestDlg::m_gFinger).Active(false);
}

ENGINE_METHODS(TutoQuestDlg, ENGINE_METHOD(TutoQuestDlg, OnReward), ENGINE_METHOD(TutoQuestDlg, OnToggle1),
               ENGINE_METHOD(TutoQuestDlg, OnToggle2))
