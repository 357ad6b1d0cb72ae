#pragma once
#include <memory>
#include <vector>

#include "data/SLOTITEM.h"
#include "screens/inven/InvenListUI.h"
#include "ui/WindowUIX.h"

// What a card fusion gave.
class SkillCardResult : public WindowUIX<SkillCardResult> {
    ENGINE_COMPONENT(SkillCardResult, WindowUIX<SkillCardResult>)
public:
    engine::Handle<InvenListUI> m_kInven;

    // The list shows exactly these records.
    void Show(const std::vector<std::shared_ptr<ZQStruct::SLOTITEM>>& ss);

    static void BuildView(engine::GameObject& root);
};
