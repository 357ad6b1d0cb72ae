/*
 * Fills the card acquisition table, lets the player take its cards, and shows the summon chances
 * by tier. Card is the common path for drawing and tapping: it reads a cell's title, finds the
 * item number and fetches the inventory record. Whether a card was taken is read from that record,
 * so the row keeps no state of its own; OnBtn changes the record and UpdateData then hides the
 * icon. The chance popup counts its numbers from the draw function itself.
 */
#include "screens/skill/CardAddSlot.h"

#include <string>

#include "data/ZQArrayManager.h"
#include "data/ZQCoinManager.h"
#include "data/ZQGlobal.h"
#include "data/ZQInvenManager.h"
#include "data/ZQLocalization.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "ui/NoticeMessage.h"
#include "ui/ScrollListUI.h"
#include "ui/ViewBuilder.h"
#include "ui/ZQButton.h"

using ZQStruct::SLOTITEM;

namespace {

// The position in this array is the element number given to Card and OnBtn, and the name is the
// table column that is read, so number 2 reads "Wind".
constexpr const char* kColumns[CardAddSlot::kElements] = {"Fire", "Water", "Wind", "Land"};

// Without a coin manager the level counts as 0, so rows that ask for level 1 or more stay covered.
int HeroLevel() {
    const ZQCoinManager* coins = ZQCoinManager::Instance();
    return coins ? static_cast<int>(coins->GetCoin(ZQEnum::COIN::LEVEL)) : 0;
}

}  // namespace

SLOTITEM* CardAddSlot::Card(int num) const {
    const ScrollListUI* list = m_gList.Get();
    const ZQArrayManager* tables = ZQArrayManager::Instance();
    ZQInvenManager* inven = ZQInvenManager::Instance();
    // The range test guards kColumns, which is indexed with num just below.
    if (!list || !tables || !inven || num < 0 || num >= kElements) return nullptr;
    const std::string title = list->GetString(m_nNumber, kColumns[num]);
    if (title.empty()) return nullptr;
    const int id = tables->GetItemNumberbytitle(title);
    // Item numbers in use are above 0, so anything else counts as not found and ends in null like
    // an empty cell.
    return id > 0 ? inven->GetItem(id) : nullptr;
}

bool CardAddSlot::Reached() const {
    const ScrollListUI* list = m_gList.Get();
    // The row's own level is enough: a row for level 30 opens at 30, not 31. Without a list the
    // row counts as not reached.
    return list && HeroLevel() >= list->GetInt(m_nNumber, "Level");
}

bool CardAddSlot::UpdateData() {
    SlotItemUI::UpdateData();
    if (auto* cover = m_gEmpty.Get()) cover->SetActive(!Reached());
    for (int i = 0; i < kElements; ++i) {
        const auto n = static_cast<std::size_t>(i);
        ZQImage* icon = RImage[n].Get();
        // Each icon is hidden first and shown again only for a card that exists, is not taken and
        // has item data. That clears what an earlier update left behind, and the title goes with
        // it as the icon's child.
        if (icon) icon->gameObject()->SetActive(false);
        const SLOTITEM* card = Card(i);
        if (!card || Taken(*card) || !card->ItemData()) continue;
        if (icon) {
            icon->gameObject()->SetActive(true);
            icon->SetImageByID(card->NItem());
        }
        if (auto* t = kText[n].Get()) t->text(card->ItemData()->m_szTitle);
    }
    return true;
}

void CardAddSlot::OnBtn(int num) {
    SLOTITEM* card = Card(num);
    if (!card) return;
    // the buttons sit under the cover and on the icons, but a tap is checked again
    if (!Reached()) {
        engine::Log::Info("card table: row not reached, card " + std::to_string(card->NItem()) + " stays");
        return;
    }
    if (Taken(*card)) {
        engine::Log::Info("card table: card " + std::to_string(card->NItem()) + " was taken already");
        return;
    }
    // This step makes Taken true for the card, which holds from a raw value of 10 on, while 9
    // still counts as free. It has to come before UpdateData, which hides the icon by that test,
    // and it stops a second tap from adding another copy.
    card->UpdateUsedValue(10);
    card->NCount(card->NCount() + 1);  // marks the record for the next save
    UpdateData();
    const ZQLocalization* loc = ZQLocalization::Instance();
    const std::string text = "스킬카드를 획득하였습니다!";
    // Without the localization manager the untranslated text is shown, so the player still gets
    // the notice.
    NoticeMessage::Show(loc ? loc->GetLanguage(text) : text);
}

void SkillCardAddDlg::BuildView(engine::GameObject& root) {
    ViewBuilder<SkillCardAddDlg> v(root);
    auto view = v.Image("View").Visible();
    view.Label("Title", "스킬카드 획득");
    auto parts = view.List<CardAddSlot>("CardList", {.cellW = 1000, .cellH = 220, .rowName = "CardSlot"},
                                        [](ViewNode<SkillCardAddDlg>& row) {
                                            auto* slot = row.Get<CardAddSlot>();
                                            row.Label("Level");
                                            for (int i = 0; i < CardAddSlot::kElements; ++i) {
                                                const auto n = static_cast<std::size_t>(i);
                                                auto icon = row.Image<ZQImage>("Card" + std::to_string(i));
                                                slot->RImage[n] = engine::Handle<ZQImage>(icon.Get<ZQImage>());
                                                auto take = icon.Button("TakeBtn", "");
                                                // The element number is bound to the button as its
                                                // argument, so one OnBtn serves all four.
                                                take.Get<ZQButton>()->ClickFunction.AddPersistentListener(
                                                    slot, "OnBtn", i);
                                                // the title goes with its icon
                                                slot->kText[n] = engine::Handle<engine::Text>(
                                                    ViewTree::Label(icon.obj(), "Text" + std::to_string(i)));
                                            }
                                            // over the icons: a row not reached takes no tap
                                            auto cover = row.Image("Empty").Active(false);
                                            // Starts hidden; UpdateData sets it on each pass from
                                            // the hero's level.
                                            slot->m_gEmpty = engine::Handle<engine::GameObject>(&cover.obj());
                                        });
    parts.scroll->m_Type = ScrollListUI::TYPE::TABLE;
    parts.scroll->m_szValues = "Tarnwick - 스킬카드획득";
    parts.list.Bind(&SkillCardAddDlg::m_gScrollList);
    view.Button("CloseBtn", "닫기").Click("Close");
}

void SkillRateDlg::BuildView(engine::GameObject& root) {
    ViewBuilder<SkillRateDlg> v(root);
    auto view = v.Image("View").Visible();
    view.Label("Title", "스킬카드 확률");
    // the skill-card summon's tier draw: a roll of 0-99 split by tier
    int shares[5] = {};
    // Each roll from 0 to 99 is tried once, so a tier's count is already its percentage: one that
    // is hit by 25 rolls reads 25%. The popup therefore follows any change to SkillSplit.
    for (int r = 0; r < 100; ++r) {
        // Results outside 1 to 4 are not counted; index 0 stays unused so that a tier number can
        // serve as the index.
        const int tier = ZQArrayManager::SkillSplit(r);
        if (tier >= 1 && tier <= 4) ++shares[tier];
    }
    for (int tier = 1; tier <= 4; ++tier)
        view.Label("Rate" + std::to_string(tier),
                   engine::Format("{0} {1}%", ZQGlobal::GetItemGroupName(tier), shares[tier]));
    view.Button("CloseBtn", "닫기").Click("Close");
}

ENGINE_METHODS(CardAddSlot, ENGINE_METHOD(CardAddSlot, OnBtn))
ENGINE_NO_METHODS(SkillCardAddDlg)
ENGINE_NO_METHODS(SkillRateDlg)
