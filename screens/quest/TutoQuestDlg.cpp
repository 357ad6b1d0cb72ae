#include "screens/quest/TutoQuestDlg.h"

#include "data/ZQInvenManager.h"
#include "tools/GameEditTool.h"
#include "ui/ViewBuilder.h"
#include "ui/ZQButton.h"

bool TutoQuestDlg::IsTuto() {
    if (GameEditTool::IsSuperUser()) return false;
    auto* inven = ZQInvenManager::Instance();
    auto* rec = inven ? inven->GetItem(310) : nullptr;
    return rec && rec->NLevel() < 2;
}

ZQStruct::SLOTITEM* TutoQuestDlg::m_Item() const {
    // a position off the chain is no quest
    if (m_point < 0 || static_cast<std::size_t>(m_point) >= m_List.size()) return nullptr;
    return m_List[static_cast<std::size_t>(m_point)].get();
}

bool TutoQuestDlg::IsTutoOpen(int item) const {
    if (GameEditTool::IsSuperUser()) return true;
    const ZQStruct::SLOTITEM* cur = m_Item();
    return cur && cur->NItem() >= item;
}

void TutoQuestDlg::SetFinger(engine::GameObject* target, std::function<void()> callback) {
    if (!target) return;
    if (m_kFingerTarget.Get() != target) PutBack();
    if (engine::GameObject* layer = m_gFinger.Get(); layer && target->parent() != layer) {
        m_kFingerTarget = engine::Handle<engine::GameObject>(target);
        m_kFingerParent = engine::Handle<engine::GameObject>(target->parent());
        m_nFingerIndex = target->transform().GetSiblingIndex();
        layer->SetActive(true);
        target->SetParent(layer);
        target->transform().SetAsLastSibling();
    }
    if (auto* button = target->GetComponentInChildren<ZQButton>(true)) button->CBClickFunction = std::move(callback);
}

engine::GameObject* TutoQuestDlg::PutBack() {
    engine::GameObject* target = m_kFingerTarget.Get();
    m_kFingerTarget = nullptr;
    if (!target) return nullptr;
    engine::GameObject* parent = m_kFingerParent.Get();
    m_kFingerParent = nullptr;
    if (parent) {
        target->SetParent(parent);
        target->transform().SetSiblingIndex(m_nFingerIndex);
    }
    return target;
}

void TutoQuestDlg::ResetFinger() {
    engine::GameObject* target = PutBack();
    if (engine::GameObject* layer = m_gFinger.Get()) layer->SetActive(false);
    if (!target) return;
    if (auto* button = target->GetComponent<ZQButton>()) button->ResetTogle();
}

void TutoQuestDlg::BuildView(engine::GameObject& root) {
    ViewBuilder<TutoQuestDlg> v(root);
    v.Node("View").Visible();
    // over the bar: a lifted target sits on it above everything else of the window
    v.Node("Finger").Bind(&TutoQuestDlg::m_gFinger).Active(false);
}

ENGINE_NO_METHODS(TutoQuestDlg)
