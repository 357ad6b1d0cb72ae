/*
 * Moves card counts between the inventory's skill records and a list of crafting entries, then
 * turns placed cards into cards of the tier above. Placing only shifts numbers: the record's
 * SKCount drops by what the entry's SKCount gains, and NCount stays as it is until OnMerge spends
 * the cards. SyncWithInventory brings both sides back into balance, so it runs before the code
 * relies on a total: on opening, on a tab change, before automatic filling and before fusing.
 * RegCard, DelCard, OnAutoMerge and OnMerge then redraw through RefreshLists.
 */
#include "screens/skill/SkillCardDlg.h"

#include <algorithm>
#include <string>

#include "data/ZQGlobal.h"
#include "data/ZQInvenManager.h"
#include "data/ZQLocalization.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/ui/Controls.h"
#include "lib/ZQWhole.h"
#include "screens/skill/SkillCardResult.h"
#include "ui/NoticeMessage.h"
#include "ui/ViewBuilder.h"
#include "ui/ZQButton.h"
#include "ui/ZQImage.h"

using ZQStruct::SLOTITEM;

namespace {

constexpr int kTiers = 4;

std::string Translate(const std::string& key) {
    const ZQLocalization* loc = ZQLocalization::Instance();
    // The keys are the Korean texts themselves, so without a localization instance the window
    // still shows readable labels.
    return loc ? loc->GetLanguage(key) : key;
}

// "{0}스킬카드" with the tier's name.
std::string TierCards(int tier) {
    return engine::Format(Translate("{0}스킬카드"), Translate(ZQGlobal::GetItemGroupName(tier)));
}

// Converting the count in one place keeps totals, limits and free counts on the same whole number.
int Whole(const SLOTITEM& rec) { return ZQWhole::ToInt(rec.NCount()); }

// 0 marks a record without item data; it lies below the tiers 1 to 4.
int TierOf(const SLOTITEM& rec) { return rec.ItemData() ? rec.ItemData()->Group : 0; }

void Put(const engine::Handle<engine::Text>& h, const std::string& s) {
    if (auto* t = h.Get()) t->text(s);
}

// A card list: the item list of the kind, whose rows show the card with its
// held and free counts and one button.
ViewNode<SkillCardDlg> CardList(const ViewNode<SkillCardDlg>& parent, const std::string& name,
                                ZQEnum::INVENTYPE kind, const std::string& button, const std::string& label,
                                const std::string& op) {
    auto holder = parent.Node(name);
    auto* list = holder.Add<InvenListUI>();
    list->NType = kind;
    auto parts = holder.List<InvenSlot>("List", {.cellW = 900, .cellH = 160}, [&](ViewNode<SkillCardDlg>& row) {
        row.Image<ZQImage>("Item");
        row.Label("Title");
        row.Label("Count");
        row.Label("SCount");
        auto btn = row.Button(button, label);
        // The click goes to the row's own InvenSlot, by method name, so the slot can act on the
        // card it shows. The op string therefore names a method of InvenSlot, not of this window.
        btn.Get<ZQButton>()->ClickFunction.AddPersistentListener(row.Get<InvenSlot>(), op);
    });
    list->m_gScrollList = engine::Handle<ScrollListUI>(parts.scroll);
    list->m_visible = {engine::Handle<engine::GameObject>(&parts.list.obj())};
    return holder;
}

}  // namespace

// The sync comes before the base class opens the view, so nothing is drawn from entries whose
// cards were spent while the window was closed.
void SkillCardDlg::Open() {
    // the tier tab that comes on with the view clicks itself and rebuilds the rest
    SyncWithInventory();
    WindowUIX<SkillCardDlg>::Open();
}

// Counts cards, not entries: 3 of one skill and 2 of another give 5, enough for one fusion.
int SkillCardDlg::Placed() const {
    int placed = 0;
    for (const auto& e : m_kList) placed += e->SKCount;
    return placed;
}

// Works in two passes whose order matters: entries are first cut to what the records hold, then
// the free counts are derived from the cut entries. With 7 cards and 5 placed, spending 4
// elsewhere leaves 3, so the entry drops to 3 and the free count becomes 0.
void SkillCardDlg::SyncWithInventory() {
    ZQInvenManager* inven = ZQInvenManager::Instance();
    if (!inven) return;
    for (auto it = m_kList.begin(); it != m_kList.end();) {
        SLOTITEM* rec = inven->GetItem((*it)->NItem());
        // A vanished record counts as 0 and its entry is erased, which also guarantees rec is not
        // null at the Copy below. The number is worked out before Copy and written back after it,
        // so the entry keeps its placed count whatever Copy carries over.
        const int placed = std::min((*it)->SKCount, rec ? Whole(*rec) : 0);
        if (placed <= 0) {
            it = m_kList.erase(it);
            continue;
        }
        (*it)->Copy(*rec);
        (*it)->SKCount = placed;
        ++it;
    }
    // Goes over the skill records of all tiers, not just the shown one, so cards of a tier left by
    // a tab change become free too.
    for (const auto& r : inven->Skill) {
        if (!r) continue;
        const SLOTITEM* entry = GetItem(r->NItem());
        r->SKCount = std::max(0, Whole(*r) - (entry ? entry->SKCount : 0));
    }
}

// the window's refresh rebuilds both lists
void SkillCardDlg::RefreshLists() { UpdateData(); }

void SkillCardDlg::UpdateData() {
    Put(SkillTextInfo, TierCards(m_Group));
    // Shows how many cards the placed ones would give; the division drops the rest, so 12 placed
    // cards show 2.
    Put(SkillTextInfoCount, std::to_string(Placed() / kCardsPerFusion));
    WindowUIX<SkillCardDlg>::UpdateData();
}

void SkillCardDlg::OnBtn(int num) {
    if (num < 0 || num >= kTiers) {
        engine::Log::Warning("skill cards: no tier tab " + std::to_string(num));
        return;
    }
    m_Group = num + 1;
    // Emptying the slots before the sync is what gives the cards back: without an entry, a
    // record's free count becomes its whole count again.
    m_kList.clear();
    SyncWithInventory();
    // This title names the tier a fusion gives, one above the cards that are placed.
    Put(Skillcardtitlle, TierCards(m_Group + 1));
    if (auto* l = m_kSkillCardList.Get()) l->UpdateData();
    if (auto* l = m_kInvenList.Get()) {
        if (auto* scroll = l->m_gScrollList.Get()) {
            // The row filter compares Group with the tier's name rather than its number, and
            // leaves out records without cards.
            scroll->m_szCondition = engine::Format("Group = {0} && Count > 0", ZQGlobal::GetItemGroupName(m_Group));
            l->UpdateData();
            // 1 is the top of the scroll range. It is set after the list update, so the new tier's
            // rows start from the first one.
            if (auto* rect = scroll->GetComponent<engine::ScrollRect>()) rect->verticalNormalizedPosition(1);
        }
    }
    UpdateData();
}

// The pointer is borrowed from m_kList and is valid only while the entry stays in it, so don't
// keep it across an erase or clear.
SLOTITEM* SkillCardDlg::GetItem(int id) const {
    for (const auto& e : m_kList)
        if (e->NItem() == id) return e.get();
    return nullptr;
}

// Only adds to the crafting side. The caller must already have taken ncount off the record's
// SKCount, as SkillCardRegDlg does, or the cards would count as both free and placed until the
// next sync.
void SkillCardDlg::RegCard(const ItemPtr& sItem, int ncount) {
    if (!sItem || ncount <= 0) return;
    if (SLOTITEM* entry = GetItem(sItem->NItem())) {
        entry->SKCount += ncount;
    } else {
        // The entry has to be a separate object, because SKCount means placed here and free on the
        // record.
        auto copy = std::make_shared<SLOTITEM>();
        copy->Copy(*sItem);
        copy->SKCount = ncount;
        m_kList.push_back(std::move(copy));
    }
    RefreshLists();
}

void SkillCardDlg::DelCard(int id) {
    // Placing merges by item id, so a card has at most one entry and erasing the first match takes
    // out all of its placed cards.
    auto it = std::find_if(m_kList.begin(), m_kList.end(), [id](const ItemPtr& e) { return e->NItem() == id; });
    if (it == m_kList.end()) return;
    m_kList.erase(it);
    // every card of the record is free again, as many as it holds now
    if (ZQInvenManager* inven = ZQInvenManager::Instance())
        if (SLOTITEM* rec = inven->GetItem(id)) rec->SKCount = Whole(*rec);
    RefreshLists();
}

void SkillCardDlg::OnAutoMerge() {
    ZQInvenManager* inven = ZQInvenManager::Instance();
    if (!inven) return;
    SyncWithInventory();
    const auto cards = inven->GetSkillItem(m_Group);
    int total = 0;
    // Adds up whole counts, not free ones. The two agree when filling starts, since the slots have
    // to be empty by then.
    for (const auto& r : cards) total += Whole(*r);
    if (total < kCardsPerFusion) {
        NoticeMessage::Show(Translate("재료가 부족합니다!"));
        return;
    }
    if (!m_kList.empty()) {
        NoticeMessage::Show(Translate("제작 슬롯이 비어있어야 합니다!"));
        return;
    }
    // Integer division rounds down to full fusions: 13 cards give 13 / 5 * 5 = 10.
    const int target = total / kCardsPerFusion * kCardsPerFusion;
    int placed = 0;
    // Moves one card from the record's free count to its entry, so the sum of both stays the same.
    auto take = [&](const ItemPtr& r) {
        if (SLOTITEM* entry = GetItem(r->NItem())) {
            ++entry->SKCount;
        } else {
            auto copy = std::make_shared<SLOTITEM>();
            copy->Copy(*r);
            copy->SKCount = 1;
            m_kList.push_back(std::move(copy));
        }
        --r->SKCount;
        ++placed;
    };
    // one card of each record in turn, so the tier's skills are spent evenly
    for (const auto& r : cards) {
        // Each record adds one new entry in this first pass, so the number of entries is also the
        // number of cards placed.
        if (static_cast<int>(m_kList.size()) >= target) break;
        if (r->SKCount > 0) take(r);
    }
    // Each pass places at most one more card per record, and the pass limit bounds the loop.
    // Records of 4, 1 and 8 with a target of 10 stand at 1, 1, 1 after the first round and end at
    // 4, 1, 5.
    for (int pass = 0; placed < target && pass < 1000; ++pass)
        for (const auto& r : cards) {
            if (placed >= target) break;
            if (r->SKCount > 0) take(r);
        }
    RefreshLists();
}

void SkillCardDlg::OnMerge() {
    ZQInvenManager* inven = ZQInvenManager::Instance();
    if (!inven) return;
    SyncWithInventory();
    const int placed = Placed();
    // Only full groups of five are fused. With 7 placed the notice asks for 5 - 7 % 5 = 3 more,
    // with none placed for 5.
    if (placed < kCardsPerFusion || placed % kCardsPerFusion != 0) {
        NoticeMessage::Show(
            engine::Format(Translate("재료{0} 추가시 합성가능"), kCardsPerFusion - placed % kCardsPerFusion));
        RefreshLists();
        return;
    }
    // At least five cards are placed here, so the list has a front entry. It speaks for the others
    // because a tab change empties the slots.
    const int next = TierOf(*m_kList.front()) + 1;
    if (inven->GetSkillItem(next).empty()) {
        // nothing to give: the cards stay where they are
        engine::Log::Warning("skill cards: tier " + std::to_string(next) + " has no skills to fuse into");
        return;
    }
    // The cards are spent only after the checks above have passed. The sync capped each entry at
    // its record's whole count, so no more than that is taken.
    for (const auto& e : m_kList)
        if (SLOTITEM* rec = inven->GetItem(e->NItem())) rec->NCount(rec->NCount() - e->SKCount);
    // every 5 cards give one card: each round draws distinct skills, so a
    // skill comes twice only once every skill of the tier has had one
    std::vector<ItemPtr> results;
    // With 40 cards placed, 8 are due; if the next tier has 6 skills, a round can give at most 6
    // and another has to follow. An empty round ends the loop, which would otherwise never finish.
    for (int left = placed / kCardsPerFusion; left > 0;) {
        auto round = inven->RandomSkillItemAddCount(next, left);
        if (round.empty()) break;
        left -= static_cast<int>(round.size());
        results.insert(results.end(), round.begin(), round.end());
    }
    if (auto* result = SkillCardResult::Instance()) result->Show(results);
    // The placed cards are spent now, so their entries go before the sync; otherwise it would
    // subtract them from the free counts a second time.
    m_kList.clear();
    SyncWithInventory();
    RefreshLists();
}

void SkillCardDlg::BuildView(engine::GameObject& root) {
    ViewBuilder<SkillCardDlg> v(root);
    auto view = v.Image("View").Visible();
    view.Label("Skillcardtitlle").Bind(&SkillCardDlg::Skillcardtitlle);
    view.Label("SkillTextInfo").Bind(&SkillCardDlg::SkillTextInfo);
    view.Label("SkillTextInfoCount").Bind(&SkillCardDlg::SkillTextInfoCount);
    for (int i = 0; i < kTiers; ++i) {
        auto tab = view.Button("TierBtn" + std::to_string(i), ZQGlobal::GetItemGroupName(i + 1)).Click("OnBtn", i);
        tab.Get<ZQButton>()->m_nLayer = 1;
        tab.Get<ZQButton>()->m_bFirstSelect = i == 0;
    }
    // the player's cards of the tier; a row's button puts some in
    CardList(view, "CardList", ZQEnum::INVENTYPE::SKILL, "RegBtn", "등록", "OnSkillCardRegDlg")
        .Bind(&SkillCardDlg::m_kInvenList);
    // the crafting slots; a row's button takes its cards out again
    CardList(view, "SelectList", ZQEnum::INVENTYPE::SKILLCARDSELECT, "DelBtn", "해제", "OnSkillMergeDel")
        .Bind(&SkillCardDlg::m_kSkillCardList);
    view.Button("AutoBtn", "자동 등록").Click("OnAutoMerge");
    view.Button("MergeBtn", "합성").Click("OnMerge");
    // the summon's tier chances (the scene wires it)
    view.Button("RateBtn", "확률");
    view.Button("CloseBtn", "닫기").Click("Close");
}

// The buttons find their methods by name, so OnBtn, OnAutoMerge and OnMerge must be in this table
// for the clicks wired above to reach them.
ENGINE_METHODS(SkillCardDlg, ENGINE_METHOD(SkillCardDlg, OnBtn), ENGINE_METHOD(SkillCardDlg, DelCard),
               ENGINE_METHOD(SkillCardDlg, OnAutoMerge), ENGINE_METHOD(SkillCardDlg, OnMerge))
