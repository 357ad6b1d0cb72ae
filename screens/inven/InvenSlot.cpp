/*
 * Runs one row of an inventory list: it dresses the row from its record and carries out what a
 * click means there. UpdateData stores the row's item number in m_nItemID, which several button
 * handlers use later, so a row has to be refreshed before they work. OnClick looks up the record,
 * makes it the global selection and passes it to RunKind, which picks a rule by the parent list's
 * kind. Most paid level-ups happen in the callback given to Pay. Holding the plus button repeats
 * OnClick through a coroutine until it is stopped.
 */
#include "screens/inven/InvenSlot.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/GamePlay.h"
#include "data/ZQCoinManager.h"
#include "data/ZQGlobal.h"
#include "data/ZQHeroManager.h"
#include "data/ZQInvenManager.h"
#include "data/ZQLocalization.h"
#include "data/ZQResourceManager.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "lib/ZQLib.h"
#include "net/FirebaseManager.h"
#include "screens/inven/InvenListUI.h"
#include "screens/quest/QuestReward.h"
#include "ui/MainUI.h"
#include "ui/NoticeMessage.h"
#include "ui/NoticeMessage3.h"
#include "ui/ScrollListUI.h"
#include "ui/TextColorbyParent.h"
#include "ui/ValueUI.h"
#include "ui/WindowRegistry.h"

using ZQEnum::COIN;
using ZQEnum::INVENTYPE;
using ZQStruct::SLOTITEM;
namespace Kind = ZQStruct::ItemKind;

namespace {

// The keys are readable sentences themselves, so returning the key still gives a usable notice.
std::string Translate(const std::string& key) {
    const ZQLocalization* loc = ZQLocalization::Instance();
    return loc ? loc->GetLanguage(key) : key;
}

ZQInvenManager* Inven() { return ZQInvenManager::Instance(); }

// The payment callbacks below capture this raw pointer, so a record has to live on in the
// inventory until its payment is settled. Rows are captured by handle instead, as they may go away
// sooner.
SLOTITEM* Record(int id) {
    ZQInvenManager* inven = Inven();
    return inven ? inven->GetItem(id) : nullptr;
}

// A record without a sheet row is of no kind, so callers need not test ItemData first.
bool IsKind(const SLOTITEM& rec, std::string_view kind) { return rec.ItemData() && rec.ItemData()->IsKind(kind); }

// The record's level has reached its sheet's top.
bool AtTop(const SLOTITEM& rec) { return rec.ItemData() && rec.NLevel() >= rec.ItemData()->MaxLevel; }
// The same for rules whose items may have no top (MaxLevel 0).
bool AtCap(const SLOTITEM& rec) {
    // With MaxLevel 0 and level 5, AtTop says the record is finished while this says it is not.
    // Use this one where 0 means there is no limit.
    return rec.ItemData() && rec.ItemData()->MaxLevel >= 1 && rec.NLevel() >= rec.ItemData()->MaxLevel;
}

// A price a payment may take: finite and not negative (a negative one would pay the player).
bool Payable(const SLOTITEM& rec, double price) {
    // The finite test also stops NaN and an overflowed price. Zero passes, so a free upgrade is
    // allowed.
    if (std::isfinite(price) && price >= 0) return true;
    engine::Log::Warning("item " + std::to_string(rec.NItem()) + ": price " + engine::Format("{0}", price) +
                         " refused");
    return false;
}

bool Pay(COIN coin, double amount, CallBackFunction done) {
    // Takes a positive amount and books it as a negative one. The result is false without a coin
    // manager; the companion upgrade below relies on it to decide whether to go on.
    ZQCoinManager* coins = ZQCoinManager::Instance();
    return coins && coins->AddCoin(coin, -amount, std::move(done));
}

double Balance(COIN coin) {
    const ZQCoinManager* coins = ZQCoinManager::Instance();
    return coins ? coins->GetCoin(coin) : 0;
}

// Reads the power at the moment of the call, so it belongs after the level has been raised.
void AttackToast(const char* text, SLOTITEM& rec) {
    if (auto* toast = NoticeMessage3::Instance()) toast->Show(text, rec.EquipPower());
}

GamePlay* Page() { return GamePlay::Instance(); }

}  // namespace

// ------------------------------------------------------------------ binding

SLOTITEM* InvenSlot::GetItem() const {
    // Asks the list for the item now in this row instead of using m_nItemID, which dates from the
    // last UpdateData.
    const ScrollListUI* list = m_gList.Get();
    return list ? Record(list->GetInt(m_nNumber, "Item")) : nullptr;
}

InvenListUI* InvenSlot::ParentList() const {
    // Tries three ways: without a list it searches up from the row, then it takes the owner set by
    // InvenListUI::UpdateData, and last it searches up from the list's own object.
    const ScrollListUI* list = m_gList.Get();
    if (!list) return GetComponentInParent<InvenListUI>();
    if (auto* w = dynamic_cast<InvenListUI*>(list->m_kParentUI.Get())) return w;
    return list->gameObject()->GetComponentInParent<InvenListUI>();
}

bool InvenSlot::UpdateData() {
    ScrollListUI* list = m_gList.Get();
    const int id = list ? list->GetInt(m_nNumber, "Item") : 0;
    // Stored before any early return, so a row that has become blank holds 0 and its buttons no
    // longer act on the former item.
    m_nItemID = id;
    SLOTITEM* rec = Record(id);
    if (engine::GameObject* empty = m_gEmpty.Get()) {
        // The overlay is hidden first and then shown again by whichever rule applies, since a
        // reused row may still carry it from its last item. A blank row stops here with false and
        // skips the rest.
        empty->SetActive(false);
        if (id == 0) {
            empty->SetActive(true);
            return false;
        }
        if (rec) {
            const InvenListUI* parent = ParentList();
            // A relic is covered when a click could not try an upgrade: it is at its top level, or
            // too few copies are owned, such as 1 of 3.
            if (parent && parent->NType == INVENTYPE::RELICE && (AtTop(*rec) || rec->NCount() < rec->MaxCount()))
                empty->SetActive(true);
            if (rec->NUsed() == 0) empty->SetActive(true);
        }
    }
    // Runs before the special texts and colours below, so that what they set is what remains.
    SlotItemUI::UpdateData();
    const int level = list ? list->GetInt(m_nNumber, "Level") : 0;
    for (engine::Text* t : GetComponentsInChildren<engine::Text>(true)) {
        const std::string& name = t->gameObject()->name();
        if (engine::EqualsIgnoreCase(name, "ReliceRate")) {
            // The rate is a fraction and the cast cuts off decimals: 0.125 shows as "12%".
            t->text(std::to_string(static_cast<int>(ZQGlobal::GetReliceRate(level) * 100.0f)) + "%");
        } else if (engine::EqualsIgnoreCase(name, "Powername") && rec) {
            t->color(ZQGlobal::GetAddPowerColor(id >= 169 && id <= 189, static_cast<ZQEnum::OPTIONPOWER>(rec->NLevel()),
                                                static_cast<int>(rec->NCount())));
        }
    }
    for (engine::RawImage* raw : GetComponentsInChildren<engine::RawImage>(true))
        if (engine::EqualsIgnoreCase(raw->gameObject()->name(), "RenderTexture"))
            if (ZQResourceManager* res = ZQResourceManager::Instance()) raw->texture(res->GetRenderTexture(id));
    // Has to follow the loop that colours "Powername": these texts copy their parent's colour and
    // would otherwise take the old one.
    for (TextColorbyParent* marker : GetComponentsInChildren<TextColorbyParent>(true)) {
        auto* text = marker->GetComponent<engine::Text>();
        engine::GameObject* up = marker->gameObject()->parent();
        const auto* parentText = up ? up->GetComponent<engine::Text>() : nullptr;
        if (text && parentText) text->color(parentText->color());
    }
    return true;
}

void InvenSlot::OnDisable() {
    // A row hidden while its button is held may get no release, and the repeat would go on
    // clicking; stopping the coroutines ends it.
    StopAllCoroutines();
    SlotItemUI::OnDisable();
}

void InvenSlot::OnDestroy() {
    // Goes through the whole inventory because a row may have been tied to several records while
    // it was reused. A record left out would keep a pointer to a dead view.
    if (ZQInvenManager* inven = Inven())
        for (const auto& rec : inven->m_nInvenDB)
            if (rec) rec->RemoveSlotUI(this);
}

// ------------------------------------------------------------------ clicks

void InvenSlot::OnClick() {
    SlotItemUI::OnClick();
    SLOTITEM* rec = GetItem();
    // Set before RunKind, which may open a window: lists of kind SELECTITEM and the merge kinds
    // read this selection to find their item. A blank row clears it.
    ValueUI::g_SelectSlotItem = rec;
    // State 3 marks something new, as OnSkillLearn sets it. The first click settles it: weapons,
    // accessories and relics go to 1, skills to 2.
    if (rec && rec->NUsed() == 3) {
        if (IsKind(*rec, Kind::Weapon) || IsKind(*rec, Kind::Accessory) || IsKind(*rec, Kind::Relic))
            rec->NUsed(1);
        else if (IsKind(*rec, Kind::Skill))
            rec->NUsed(2);
    }
    // RunKind answers whether this row should be redrawn. False comes from branches that were
    // refused, opened a window or refreshed something larger themselves.
    if (RunKind(rec)) UpdateSlot();
}

bool InvenSlot::RunKind(SLOTITEM* rec) {
    InvenListUI* parent = ParentList();
    if (!parent) return true;
    const INVENTYPE kind = parent->NType;
    const int id = m_nItemID;
    // The row may be gone by the time a payment calls back, and the handle then gives null instead
    // of a dangling pointer.
    engine::Handle<InvenSlot> self(this);

    if (kind == INVENTYPE::ENFORCE && rec) {
        if (AtTop(*rec)) {
            NoticeMessage::Show(kTopLevel);
            return false;
        }
        // The fraction is dropped before paying: a price of 12.9 charges 12.
        const double price = std::trunc(rec->NPrice());
        if (!Payable(*rec, price)) return false;
        Pay(COIN::GOLD, price, [self, rec] {
            // Just the effect depends on the row; the level below rises even if the row has gone.
            if (InvenSlot* row = self.Get())
                if (EffectUI* fx = row->m_EffectUI.Get()) fx->ShowEffect();
            rec->NLevel(rec->NLevel() + 1);
            ZQInvenManager* inven = Inven();
            switch (rec->NItem()) {
                case 88:
                    if (inven) inven->LoofQuest_Add(7);
                    AttackToast("강화 : 공격력", *rec);
                    break;
                case 89:
                    if (inven) inven->LoofQuest_Add(8);
                    break;
                case 90:
                    if (inven) inven->LoofQuest_Add(9);
                    break;
                default: break;
            }
        });
    }
    if (kind == INVENTYPE::USERGRADEPOWER && rec) {
        // Flips between states 1 and 2 and leaves 0 and 3 untouched, so an option in state 0
        // cannot be switched on by a click.
        if (rec->NUsed() == 1) rec->NUsed(2);
        else if (rec->NUsed() == 2) rec->NUsed(1);
        windows::Refresh("OptionPowerDlg");
        return false;
    }
    if (kind == INVENTYPE::STATS && rec) {
        if (AtTop(*rec)) {
            NoticeMessage::Show(kTopLevel);
            return false;
        }
        Pay(COIN::STATSPOINT, 1, [rec] {
            rec->NLevel(rec->NLevel() + 1);
            if (rec->NItem() == 95) AttackToast("성장 : 공격력", *rec);
        });
    }
    if (kind == INVENTYPE::RELICE && rec) {
        if (AtTop(*rec)) {
            NoticeMessage::Show(kTopLevel);
            return false;
        }
        const std::string title = Translate(rec->ItemData()->m_szTitle);
        if (rec->NCount() >= rec->MaxCount()) {
            // One copy is spent before the roll, so a failed try costs it as well. The rate is
            // read at the level before the rise.
            rec->NCount(rec->NCount() - 1);
            if (ZQGlobal::IsRate(ZQGlobal::GetReliceRate(rec->NLevel()))) {
                rec->NLevel(rec->NLevel() + 1);
                // A plain replacement, so stray braces in a translated text cannot raise a
                // FormatError as they could in engine::Format.
                NoticeMessage::Show(engine::Replace(Translate("[{0}]강화에 성공하였습니다"), "{0}", title));
                if (ZQInvenManager* inven = Inven()) inven->Quest_Add(2);
            } else {
                NoticeMessage::Show(engine::Replace(Translate("[{0}]강화에 실패하였습니다"), "{0}", title));
            }
        } else {
            NoticeMessage::Show(engine::Replace(Translate("[{0}]유물이 부족합니다"), "{0}", title));
        }
    }
    if ((kind == INVENTYPE::WEAPON || kind == INVENTYPE::ACCESSORY) && rec) {
        windows::Open("WeaponUpDlg", kind == INVENTYPE::ACCESSORY ? 1 : 0);
        return false;
    }
    if (kind == INVENTYPE::SELECTITEM && rec) {
        // AtCap rather than AtTop, so an item whose sheet gives no top level can be raised without
        // end.
        if (AtCap(*rec)) {
            NoticeMessage::Show(kTopLevel);
            return false;
        }
        const double price = rec->NPrice();
        if (!Payable(*rec, price)) return false;
        Pay(COIN::CUBE, price, [rec] {
            rec->NLevel(rec->NLevel() + 1);
            const bool weapon = IsKind(*rec, Kind::Weapon);
            if (weapon || IsKind(*rec, Kind::Accessory))
                if (ZQInvenManager* inven = Inven()) inven->Quest_Add(1);
            if (weapon) AttackToast("공격력 증가!", *rec);
        });
    }
    // Needs no record: the row starts the stage for the hero's present grade, or grade 0 without a
    // hero manager.
    if (kind == INVENTYPE::GRADE) {
        if (GamePlay* page = Page()) {
            const ZQHeroManager* hero = ZQHeroManager::Instance();
            page->StagePlay(hero ? hero->Grade() : 0, ZQEnum::STAGETYPE::GRADE, nullptr);
        }
        return false;
    }
    if (kind == INVENTYPE::FRIENDJOB) windows::Open("FriendJobDlg", id);
    if (kind == INVENTYPE::FRIEND) {
        if (rec && rec->NUsed() != 0) windows::Open("FriendDlg", id);
        return false;
    }
    // The second test lets a list with the SKILLINVENSUB number open the skill window whatever its
    // kind is.
    if (kind == INVENTYPE::SKILL || parent->m_nUINumber == BaseUI::UINUMBER::SKILLINVENSUB) {
        windows::Open("SkillinfoDlg", id);
        return false;
    }
    if (kind >= INVENTYPE::FRIENDINFO1 && kind <= INVENTYPE::FRIENDINFO4 && rec) {
        // Level 100 is a fixed limit on top of the sheet's, so it also holds for an item with
        // MaxLevel 0.
        if (rec->NLevel() >= 100 || AtCap(*rec)) {
            NoticeMessage::Show("최대 레벨입니다!");
            return false;
        }
        const double price = rec->NPrice();
        if (!Payable(*rec, price)) return false;
        const int item = rec->NItem();
        // The second cost is three times the price for the last of each companion's three items
        // and twice for the others: at price 50 that is 150 or 100.
        const double second = price * (item == 141 || item == 144 || item == 147 || item == 150 ? 3 : 2);
        const COIN other = static_cast<COIN>(rec->ItemData()->CoinType);
        // both balances are checked before either is paid; a short one shows its own notice
        const bool same = other == COIN::EMERALD;
        // If both costs are in emeralds they are added up: price 50 with a second cost of 100
        // needs 150. Testing them one by one would pass a balance of 120.
        if (Balance(COIN::EMERALD) < price + (same ? second : 0)) {
            Pay(COIN::EMERALD, price + (same ? second : 0), nullptr);
            return true;
        }
        if (!same && Balance(other) < second) {
            Pay(other, second, nullptr);
            return true;
        }
        const int companion = 107 + (static_cast<int>(kind) - static_cast<int>(INVENTYPE::FRIENDINFO1));
        // The second payment is tried once the first has succeeded, and the level rises when both
        // have. The order of the two operands matters.
        if (Pay(COIN::EMERALD, price, nullptr) && Pay(other, second, nullptr)) {
            rec->NLevel(rec->NLevel() + 1);
            if (SLOTITEM* c = Record(companion)) {
                c->NCount(c->NCount() + 1);
                // Each upgrade adds one to the companion's own count. With a MaxCount of 10, the
                // tenth upgrade sets the count back to 0 and gives the companion a level, up to
                // 100.
                if (c->NCount() >= c->MaxCount()) {
                    c->NCount(0);
                    c->NLevel(std::min(100, c->NLevel() + 1));
                }
            }
        }
    }
    if (kind >= INVENTYPE::FRIENDGRADEPOWER1 && kind <= INVENTYPE::FRIENDGRADEPOWER4 && rec) {
        if (rec->NUsed() == 1) rec->NUsed(2);
        else if (rec->NUsed() == 2) rec->NUsed(1);
        parent->UpdateData();
        return false;
    }
    if (kind == INVENTYPE::MAP1) windows::Open("AdventureSubDlg", id);
    if (kind == INVENTYPE::MAP2) {
        if (id == 160) windows::Open("Dungion1Dlg");
        else if (id == 161) windows::Open("Dungion2Dlg");
        else if (id == 162) windows::Open("Dungion3Dlg");
        return false;
    }
    return true;
}

// ------------------------------------------------------------------ holding

void InvenSlot::OnButtonPress() {
    // Ends an earlier repeat first, or two presses without a release between them would click at
    // double speed.
    StopAllCoroutines();
    StartCoroutine("IPressRun");
}

void InvenSlot::OnButtonUp() { StopAllCoroutines(); }

engine::Routine InvenSlot::IPressRun() {
    // Clicks at once, so a short tap counts as one, then waits 0.4 s before repeating with pauses
    // of 0.01 s. The loop has no end of its own; it stops through StopAllCoroutines on release, on
    // a new press or when the row is disabled.
    OnClick();
    co_await engine::WaitForSeconds(0.4f);
    for (;;) {
        OnClick();
        co_await engine::WaitForSeconds(0.01f);
    }
}

// ------------------------------------------------------------------ row buttons

void InvenSlot::OnFriendJob() { windows::Open("FriendJobDlg", m_nItemID); }

void InvenSlot::OnSkillEnchant() {
    SLOTITEM* rec = GetItem();
    if (!rec || !rec->ItemData()) return;
    if (AtCap(*rec)) {
        NoticeMessage::Show(kTopLevel);
        return;
    }
    if (rec->NCount() < rec->MaxCount()) {
        NoticeMessage::Show(
            engine::Replace(Translate("{0} 스킬 카드가 부족합니다."), "{0}", Translate(rec->ItemData()->m_szTitle)));
        return;
    }
    // Read before the level rises, because MaxCount may change with the level. With 12 cards and a
    // need of 10, 2 remain.
    const double m = rec->MaxCount();
    const double price = rec->NPrice();
    if (!Payable(*rec, price)) return;
    engine::Handle<InvenSlot> self(this);
    Pay(COIN::EMERALD, price, [self, rec, m] {
        rec->NLevel(rec->NLevel() + 1);
        rec->NCount(rec->NCount() - m);
        // The count of record 358 serves as a running total of skill upgrades, whichever skill was
        // raised.
        SLOTITEM* total = Record(358);
        if (total) total->NCount(total->NCount() + 1);
        if (GamePlay* page = Page()) page->UpdateSubUI();
        if (ZQInvenManager* inven = Inven()) inven->Quest_Add(3);
        if (InvenSlot* row = self.Get())
            if (InvenListUI* list = row->ParentList()) list->UpdateData();
        FirebaseManager::LogEvent("Play_Skill_Upgrade", "스킬강화",
                                  total && total->ItemData() ? total->ItemData()->m_szTitle : std::string());
    });
}

void InvenSlot::OnSkillEquip() {
    ZQInvenManager* inven = Inven();
    // Item numbers start at 1, so a blank row's 0 is turned away here. The database is read
    // directly because the record is passed on as a shared pointer, which Record does not give.
    if (!inven || m_nItemID < 1 || static_cast<std::size_t>(m_nItemID) > inven->m_nInvenDB.size()) return;
    const auto& rec = inven->m_nInvenDB[static_cast<std::size_t>(m_nItemID - 1)];
    // the skill lists show every skill: one not learned never reaches the loadout
    if (!rec || rec->NUsed() == 0) {
        engine::Log::Info("skill " + std::to_string(m_nItemID) + " is not learned: not placed");
        return;
    }
    if (GamePlay* page = Page()) page->OnSkillEquipBegin(rec);
    windows::Close("SkillinfoDlg");
}

void InvenSlot::OnSkillMergeDel() {
    windows::Call("SkillCardDlg", "DelCard", m_nItemID);
    if (MainUI* ui = MainUI::Instance()) ui->UpdateAllUI(true);
}

void InvenSlot::OnSkillCardRegDlg() { windows::Open("SkillCardRegDlg", m_nItemID); }

void InvenSlot::OnSkillInfo() { windows::Open("SkillinfoDlg", m_nItemID); }

void InvenSlot::OnSkillLearn(int num) {
    // num is the value the button carried; 0 means the row showed the skill as not learnable.
    if (num == 0) {
        NoticeMessage::Show("재료가 부족합니다");
        return;
    }
    SLOTITEM* rec = GetItem();
    if (!rec || !rec->ItemData()) return;
    const ZQStruct::SKILLDATA* skill = rec->ItemData()->SkillData.get();
    // A second press finds the state 3 set below, or the 2 that a click makes of it, and stops
    // before materials are spent twice.
    if (rec->NUsed() >= 2) {
        engine::Log::Info("skill " + std::to_string(rec->NItem()) + " is learned already");
        return;
    }
    // the button's value is only what the row showed: the rule is checked again
    if (InvenListUI::Cell(*rec, 35) != "1") {
        NoticeMessage::Show("재료가 부족합니다");
        return;
    }
    rec->NUsed(3);
    rec->NLevel(1);
    if (rec->NCount() > 0) rec->NCount(rec->NCount() - 1);
    const std::string title = rec->ItemData()->m_szTitle;
    FirebaseManager::LogEvent("Play_Skill", "스킬배우기", title);
    NoticeMessage::Show(engine::Replace(Translate("[{0}]스킬을 배웠습니다!"), "{0}", Translate(title)));
    if (ZQInvenManager* inven = Inven()) inven->LoofQuest_Add(4);
    windows::Refresh("SkillCardLearnDlg");
    if (!skill) return;
    // Counts stop at 0: taking 3 from 2 leaves 0, not -1. An item number of 0 or less means there
    // is nothing to take.
    auto use = [](int item, int count) {
        if (item <= 0) return;
        if (SLOTITEM* r = Record(item)) r->NCount(std::max(0.0, r->NCount() - count));
    };
    use(skill->NeedItem, skill->NeedItemCount);
    use(skill->NeedItem2, skill->NeedItemCount2);
}

void InvenSlot::OnQuestBtn() {
    // The row is redrawn whether or not the claim succeeded.
    QuestBtn();
    UpdateData();
}

bool InvenSlot::QuestBtn() {
    // the one claim rule, shared with the quest window's claim-all
    SLOTITEM* rec = GetItem();
    return rec && QuestReward::Claim(*rec, ZQLib::FindChild(gameObject(), "CoinType"));
}

// These names are used as text elsewhere: DefaultRow wires the press and release handlers by name,
// and StartCoroutine finds IPressRun the same way. Renaming a method means changing those strings
// too.
ENGINE_METHODS(InvenSlot, ENGINE_METHOD(InvenSlot, OnButtonPress), ENGINE_METHOD(InvenSlot, OnButtonUp),
               ENGINE_METHOD(InvenSlot, IPressRun), ENGINE_METHOD(InvenSlot, OnFriendJob),
               ENGINE_METHOD(InvenSlot, OnSkillEnchant), ENGINE_METHOD(InvenSlot, OnSkillEquip),
               ENGINE_METHOD(InvenSlot, OnSkillMergeDel), ENGINE_METHOD(InvenSlot, OnSkillCardRegDlg),
               ENGINE_METHOD(InvenSlot, OnSkillInfo), ENGINE_METHOD(InvenSlot, OnSkillLearn),
               ENGINE_METHOD(InvenSlot, OnQuestBtn))
ENGINE_NO_METHODS(OPowerSlot)
