/*
 * Shows the records handed to it in a grid of five columns, by filling the list component directly
 * instead of having it collect items of a kind.
 */
#include "screens/skill/SkillCardResult.h"

#include "ui/ViewBuilder.h"
#include "ui/ZQImage.h"

void SkillCardResult::Show(const std::vector<std::shared_ptr<ZQStruct::SLOTITEM>>& ss) {
    if (auto* list = m_kInven.Get()) {
        // With kind NONE the list keeps to the records assigned next.
        list->NType = ZQEnum::INVENTYPE::NONE;
        // Copies the vector but shares the records; a skill drawn twice keeps both of its places.
        list->m_kList = ss;
    }
    if (IsShow()) UpdateData();
    else Open();
}

void SkillCardResult::BuildView(engine::GameObject& root) {
    ViewBuilder<SkillCardResult> v(root);
    auto view = v.Image("View").Visible();
    view.Label("Title", "합성 결과");
    auto holder = view.Node("ResultList");
    auto* list = holder.Add<InvenListUI>();
    holder.Bind(&SkillCardResult::m_kInven);
    auto parts = holder.List<InvenSlot>("List", {.cellW = 200, .cellH = 240, .columns = 5}, [](auto& row) {
        row.template Image<ZQImage>("Item");
        row.Label("Title");
    });
    list->m_gScrollList = engine::Handle<ScrollListUI>(parts.scroll);
    list->m_visible = {engine::Handle<engine::GameObject>(&parts.list.obj())};
    view.Button("OKBtn", "확인").Click("Close");
}

ENGINE_NO_METHODS(SkillCardResult)
