/*
 * Switches among a list of objects by hiding them all and then activating the chosen one; empty
 * handles are skipped.
 */
#include "ui/TypeUI.h"

ENGINE_NO_METHODS(TypeUI)

void TypeUI::Awake() { HideAll(); }

void TypeUI::HideAll() {
    for (auto& h : m_gObject)
        if (auto* g = h.Get()) g->SetActive(false);
}

void TypeUI::Show(int num) {
    HideAll();
    if (num < 0 || static_cast<std::size_t>(num) >= m_gObject.size()) return;
    if (auto* g = m_gObject[static_cast<std::size_t>(num)].Get()) g->SetActive(true);
}
