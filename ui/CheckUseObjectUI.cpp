#include "ui/CheckUseObjectUI.h"

#include "engine/GameObject.h"

ENGINE_NO_METHODS(CheckUseObjectUI)

void CheckUseObjectUI::UpdateData() {
    const ZQText* t = m_kText.Get();
    if (!t) return;
    const bool show = t->GetNumber() != 0;
    // a copy: showing a child cannot change the list, but its hooks may move objects
    const auto children = gameObject()->children();
    for (const auto& c : children) c->SetActive(show);
}
